// The see-through child window that a cover module lays over another module
// on a page: it draws only a frame, hands the mouse to its owner module in
// per mille of its client area, switches and confines the cursor while a
// point is dragged, and forwards the commands of the owner's context menu.
#pragma once

#include <framework/FrameworkWindows.h>

class CGCoverWindow;

class BELQORA_API CWCoverWindow : public CWnd {
public:
  // The context menu's commands.
  static constexpr UINT kCmdProperties = 32771;
  static constexpr UINT kCmdNewPoint = 32772;
  static constexpr UINT kCmdDeletePoint = 32773;
  static constexpr UINT kCmdMirage = 32774;
  static constexpr UINT kCmdEditPoint = 32775;
  static constexpr UINT kCmdSpectrogram = 32776;
  static constexpr UINT kCmdSections = 32777;
  // The frame's colour.
  static constexpr COLORREF kFrameColour = RGB(200, 0, 180);

  CWCoverWindow() = default;
  ~CWCoverWindow() override;
  CWCoverWindow(const CWCoverWindow&) = delete;
  CWCoverWindow& operator=(const CWCoverWindow&) = delete;

  void SetOwner(CGCoverWindow* owner) { m_owner = owner; }
  CGCoverWindow* Owner() const { return m_owner; }

  BOOL Create(CWnd* parent, const CRect& rect, DWORD style, UINT id);

  // 0 the default cursor, free; 1 the move cursor, 2 the north-south sizing
  // cursor, both confined to the client area; other modes as 0.
  void CursorModusSetzen(int mode);
  // A client point into per mille of the client area, in place; 0 for an
  // extent of 0.
  void InPromille(CPoint& point);

  const CRect& CreationRect() const { return m_rect; }
  HCURSOR DefaultCursor() const { return m_defaultCursor; }
  HCURSOR MoveCursor() const { return m_moveCursor; }

protected:
  void OnPaint();
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
  void OnRButtonDown(UINT flags, CPoint point);
  void OnProperties();
  void OnNewPoint();
  void OnDeletePoint();
  void OnMirage();
  void OnEditPoint();
  void OnSpectrogram();
  void OnSections();
  DECLARE_MESSAGE_MAP()

private:
  void PaintFrame(CDC* dc);
  void SetClassCursor(HCURSOR cursor);

  CRect m_rect;
  HCURSOR m_defaultCursor = nullptr;
  HCURSOR m_moveCursor = nullptr;
  CGCoverWindow* m_owner = nullptr;
};
