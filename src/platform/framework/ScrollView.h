// CScrollView: a view whose drawing is larger than its window. It keeps the
// drawing's size, a page and a line step, shows a scroll bar only for a
// direction that does not fit, scrolls by the bars, the keyboard's bar
// codes and the mouse wheel, and moves the drawing's origin in OnPrepareDC.
#pragma once

#include <windows.h>

#include "framework/Geometry.h"
#include "framework/View.h"

class FRAMEWORK_API CScrollView : public CView {
  DECLARE_DYNAMIC(CScrollView)
public:
  CScrollView();
  ~CScrollView() override;

  // Zero sizes: a page of a tenth of the drawing, a line of a tenth of a page.
  static const SIZE sizeDefault;

  // The drawing's size, page and line steps in pixels, for drawing in the
  // mapping mode MM_TEXT (the mode OnPrepareDC sets).
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  CSize GetTotalSize() const { return m_totalDev; }
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

  // The drawing's point at the window's top left corner.
  CPoint GetScrollPosition() const { return m_posDev; }
  CPoint GetDeviceScrollPosition() const { return m_posDev; }
  // Scrolls so that the point is at the top left, as far as the drawing goes.
  void ScrollToPosition(POINT pt);

  // The mapping mode and, on the screen, the origin moved by the scroll
  // position; then the view's own preparation.
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  // Scrolls by the amount, as far as the drawing goes; FALSE when it could
  // not move. bDoScroll FALSE only says whether it could.
  virtual BOOL OnScrollBy(CSize sizeScroll, BOOL bDoScroll = TRUE);

protected:
  void OnSize(UINT nType, int cx, int cy);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  // Vertically while the vertical bar shows, else horizontally; the
  // system's lines per notch (a page for page scrolling).
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);

  // Shows the bars the client area needs and sets their ranges and
  // positions (the position is kept inside the new range).
  void UpdateBars();

  int m_nMapMode = 0;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_posDev;

  DECLARE_MESSAGE_MAP()

private:
  int ScrollStep(int bar, UINT nSBCode) const;
  bool m_bInsideUpdate = false;
  CSize m_barsShown;  // 1 where a bar is shown (cx horizontal, cy vertical)
};
