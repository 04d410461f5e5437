// CScrollView: a view whose drawing is larger than its window. It keeps the
// drawing's size, a page and a line step, shows a scroll bar only for a
// direction that does not fit, scrolls by the bars, the keyboard's bar
// codes and the mouse wheel, and moves the drawing's origin in OnPrepareDC.
// The drawing is measured in the logical units of its mapping mode (pixels
// in MM_TEXT, 0.1 mm in MM_LOMETRIC, 0.01 inch in MM_LOENGLISH, ...); the
// bars and the position on the screen are pixels. A scale-to-fit view has
// no bars: its drawing is stretched over the client area.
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

  // The drawing's size, page and line steps in logical units of the mapping
  // mode (the mode OnPrepareDC sets; a fixed mode, not MM_ISOTROPIC or
  // MM_ANISOTROPIC), converted to pixels once through a screen context of
  // the mode. Ends scale-to-fit.
  void SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage = sizeDefault,
                      const SIZE& sizeLine = sizeDefault);
  // No bars: on the screen the size (logical units, y down) is stretched
  // over the client area (MM_ANISOTROPIC).
  void SetScaleToFitSize(SIZE sizeTotal);
  // The drawing's size in logical units.
  CSize GetTotalSize() const { return m_totalLog; }
  // Mode, and the sizes in pixels.
  void GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage, SIZE& sizeLine) const;

  // The drawing's point at the window's top left corner, in logical units
  // (y below zero in the metric and English modes); (0, 0) when fitted.
  CPoint GetScrollPosition() const;
  // The same in pixels.
  CPoint GetDeviceScrollPosition() const { return m_posDev; }
  // Scrolls so that the logical point is at the top left, as far as the
  // drawing goes.
  void ScrollToPosition(POINT pt);

  // On the screen the mapping mode and the origin moved by the scroll
  // position (no extents: a fixed mode has its own), or the fitted mapping;
  // when printing the mode alone. Then the view's own preparation.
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
  bool m_bScaleToFit = false;
  CSize m_totalLog;
  CSize m_totalDev;
  CSize m_pageDev;
  CSize m_lineDev;
  CPoint m_posDev;

  DECLARE_MESSAGE_MAP()

private:
  // Logical to device and back through a screen context of the mode.
  void ConvertThroughScreen(POINT* points, int count, bool toDevice) const;
  int ScrollStep(int bar, UINT nSBCode) const;
  bool m_bInsideUpdate = false;
  CSize m_barsShown;  // 1 where a bar is shown (cx horizontal, cy vertical)
};
