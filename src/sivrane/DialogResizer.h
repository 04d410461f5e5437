// Keeps the child controls of a resizable dialog, page or sheet anchored
// while the window changes its size, forbids shrinking below the initial
// size and can keep the window rectangle in the Preference sea.
#pragma once

#include <framework/framework.h>

#include <map>

#include "sivrane/Edges.h"

class SIVRANE_API CDialogResizer {
public:
  // Bit 1: the width may change, bit 2: the height may change.
  enum resize_dims_t : unsigned {
    RESIZE_NONE = 0,
    RESIZE_WIDTH = 1,
    RESIZE_HEIGHT = 2,
    RESIZE_BOTH = 3,
  };

  // The dialog window must exist. An empty name stores nothing.
  CDialogResizer(CWnd* dialog, const wchar_t* name);
  ~CDialogResizer();
  CDialogResizer(const CDialogResizer&) = delete;
  CDialogResizer& operator=(const CDialogResizer&) = delete;

  void PositionChild(UINT controlId, CEdges edges, const CRect* rect = nullptr);
  void PositionChild(CWnd* child, CEdges edges, const CRect* rect = nullptr);
  // Factors in 1/10000 of the growth: left, top, right, bottom.
  void PositionChild(UINT controlId, const CRect& factors, const CRect* rect = nullptr);
  void PositionChild(CWnd* child, const CRect& factors, const CRect* rect = nullptr);

  void RepositionChild(UINT controlId, const CSize* move = nullptr, const CSize* growth = nullptr,
                       bool scaled = false);
  void RepositionChild(CWnd* child, const CSize* move = nullptr, const CSize* growth = nullptr,
                       bool scaled = false);

  void OnSize();
  void SetMinumumSize(CSize size);
  void OnGetMinMaxInfo(MINMAXINFO* limits, resize_dims_t dims) const;
  void RestoreStoredPosition();

  // For tests and owners: what the resizer holds.
  CRect InitialRect() const { return m_initialRect; }
  CRect LastRect() const { return m_lastRect; }

private:
  struct Child {
    CRect rect;  // client coordinates at the initial size
    int factors[4];  // left, top, right, bottom
  };

  void Record(HWND child, const int factors[4], const CRect* rect);
  void SeaLookup(bool store);

  std::map<HWND, Child> m_children;
  CRect m_initialRect;
  CRect m_lastRect;
  CString m_name;
  CWnd* m_dialog;
};
