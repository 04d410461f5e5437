// CXHeaderCtrl: the column header of CXListCtrl. It paints itself flat and
// uses each item's image index as a mark: an empty, checked, mixed or
// crossed check box, or a sort arrow; it can report a column click as soon
// as the button goes down.
#pragma once

#include <framework/framework.h>

class CXListCtrl;

// Marks of a header item (its image index while no image list is used).
enum XHeaderMark {
  XHEADER_NONE = 0,
  XHEADER_UNCHECKED = 1,
  XHEADER_CHECKED = 2,
  XHEADER_MIXED = 3,
  XHEADER_CROSSED = 4,
  XHEADER_SORT_DOWN = 5,  // ascending sort
  XHEADER_SORT_UP = 6,    // descending sort
};

class SIVRANE_API CXHeaderCtrl : public CHeaderCtrl {
  DECLARE_DYNCREATE(CXHeaderCtrl)
public:
  CXHeaderCtrl();
  ~CXHeaderCtrl() override;

  // Owner-drawn items (HDF_OWNERDRAW): draws nothing.
  virtual void DrawOwnerItem(LPDRAWITEMSTRUCT lpDrawItemStruct);
  // One item, in the rectangle already narrowed by the spacing.
  virtual void DrawHeaderItem(CDC* pDC, CRect rect, LPHDITEMW pItem);

  // Paints the whole header into the given device context.
  void PaintTo(CDC* pDC);

  CXListCtrl* m_pListCtrl = nullptr;
  int m_nTextAlign = -1;  // DT_LEFT, DT_CENTER, DT_RIGHT; -1: the item's format
  COLORREF m_crText;
  bool m_bDividers = true;
  bool m_bDoubleBuffer = true;
  int m_nSpacing = 6;
  bool m_bUseImageList = false;
  bool m_bDirectColumnClick = false;
  CSize m_sizeImage{0, 0};

protected:
  // The mark or image at the left of the rectangle; returns the width used.
  int DrawMark(CDC* pDC, const CRect& rect, int image);
  int DrawBitmap(CDC* pDC, CRect& rect, HBITMAP bitmap);
  void ReadColors();

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  LRESULT OnSetImageList(WPARAM wParam, LPARAM lParam);
  LRESULT OnSysColorChange(WPARAM wParam, LPARAM lParam);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);

  COLORREF m_crHighlight;
  COLORREF m_crShadow;
  COLORREF m_crFace;
  COLORREF m_crButtonText;

  DECLARE_MESSAGE_MAP()
};
