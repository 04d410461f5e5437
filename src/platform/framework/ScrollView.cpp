/*
 * Scrolls a view over a drawing larger than its window, or stretches the drawing to fit the
 * window. Sizes come in logical units and are turned into pixels once; m_posDev holds the scroll
 * position in pixels, and the bars, the wheel and ScrollToPosition all change it through
 * OnScrollBy. UpdateBars decides which bars are needed and pulls the position back into range when
 * the sizes or the window change. OnPrepareDC then shifts or scales the device context to match,
 * so drawing code keeps to logical coordinates.
 */
#include "framework/ScrollView.h"

#include <algorithm>
#include <cstdlib>

#include "framework/Dc.h"

IMPLEMENT_DYNAMIC(CScrollView, CView)

BEGIN_MESSAGE_MAP(CScrollView, CView)
  ON_WM_SIZE()
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

const SIZE CScrollView::sizeDefault = {0, 0};

CScrollView::CScrollView() = default;

CScrollView::~CScrollView() = default;

// The sizes are converted once: the bars and every step work in pixels.
// Heights come out negative in the modes whose y grows upwards; they are
// lengths.
void CScrollView::SetScrollSizes(int nMapMode, SIZE sizeTotal, const SIZE& sizePage,
                                 const SIZE& sizeLine) {
  // Set before the conversion below, which reads the mode from the member.
  m_nMapMode = nMapMode;
  m_bScaleToFit = false;
  m_totalLog = CSize(std::max(0L, sizeTotal.cx), std::max(0L, sizeTotal.cy));
  POINT sizes[3] = {{m_totalLog.cx, m_totalLog.cy}, {sizePage.cx, sizePage.cy}, {sizeLine.cx, sizeLine.cy}};
  if (m_nMapMode != MM_TEXT && m_nMapMode != 0) {
    ConvertThroughScreen(sizes, 3, true);
    for (POINT& size : sizes)
      size = POINT{std::abs(size.x), std::abs(size.y)};
    // A zero step stays zero: the defaults below take over.
    if (sizePage.cx <= 0)
      sizes[1].x = 0;
    // The sign is tested on the logical size, since abs has already made a negative step positive.
    if (sizePage.cy <= 0)
      sizes[1].y = 0;
    if (sizeLine.cx <= 0)
      sizes[2].x = 0;
    if (sizeLine.cy <= 0)
      sizes[2].y = 0;
  }
  m_totalDev = CSize(std::max(0L, sizes[0].x), std::max(0L, sizes[0].y));
  // A missing page step is a tenth of the total and a missing line step a tenth of the page: a
  // width of 2000 gives 200 and 20. A width of 50 gives a page of 5 and a line of 1, as a line
  // step of 0 would never move.
  m_pageDev = CSize(sizes[1].x, sizes[1].y);
  if (m_pageDev.cx <= 0)
    m_pageDev.cx = m_totalDev.cx / 10;
  if (m_pageDev.cy <= 0)
    m_pageDev.cy = m_totalDev.cy / 10;
  m_lineDev = CSize(sizes[2].x, sizes[2].y);
  if (m_lineDev.cx <= 0)
    m_lineDev.cx = std::max(1L, m_pageDev.cx / 10);
  if (m_lineDev.cy <= 0)
    m_lineDev.cy = std::max(1L, m_pageDev.cy / 10);
  // Before the window exists the sizes are only stored; OnSize sets up the bars later.
  if (m_hWnd) {
    UpdateBars();
    Invalidate();
  }
}

// At least 1 each way, because the total becomes the window extent, which must not be zero. The
// pixel sizes are zero, so UpdateBars finds no bar necessary and hides both.
void CScrollView::SetScaleToFitSize(SIZE sizeTotal) {
  m_bScaleToFit = true;
  m_nMapMode = MM_ANISOTROPIC;
  m_totalLog = CSize(std::max(1L, sizeTotal.cx), std::max(1L, sizeTotal.cy));
  m_totalDev = m_pageDev = m_lineDev = CSize(0, 0);
  m_posDev = CPoint(0, 0);
  if (m_hWnd) {
    UpdateBars();
    Invalidate();
  }
}

// A screen context has its origins at zero, so the conversion only scales and, in the metric and
// English modes, turns the y axis round.
void CScrollView::ConvertThroughScreen(POINT* points, int count, bool toDevice) const {
  HDC screen = ::GetDC(nullptr);
  ::SetMapMode(screen, m_nMapMode);
  if (toDevice)
    ::LPtoDP(screen, points, count);
  else
    ::DPtoLP(screen, points, count);
  ::SetMapMode(screen, MM_TEXT);
  ::ReleaseDC(nullptr, screen);
}

// In the modes whose y grows upwards a view scrolled down reports a negative y, and
// ScrollToPosition takes it back in the same form.
CPoint CScrollView::GetScrollPosition() const {
  if (m_bScaleToFit)
    return CPoint(0, 0);
  POINT pt = m_posDev;
  if (m_nMapMode != MM_TEXT && m_nMapMode != 0)
    ConvertThroughScreen(&pt, 1, false);
  return CPoint(pt);
}

void CScrollView::GetDeviceScrollSizes(int& nMapMode, SIZE& sizeTotal, SIZE& sizePage,
                                       SIZE& sizeLine) const {
  nMapMode = m_nMapMode;
  sizeTotal = m_totalDev;
  sizePage = m_pageDev;
  sizeLine = m_lineDev;
}

// The bars are judged on the client area without them: one bar can make the
// other necessary by the room it takes.
void CScrollView::UpdateBars() {
  // Showing or hiding a bar changes the client area and sends WM_SIZE, which comes back here
  // through OnSize. The flag stops that inner call.
  if (!m_hWnd || m_bInsideUpdate)
    return;
  m_bInsideUpdate = true;
  CRect client;
  GetClientRect(&client);
  const int vBar = ::GetSystemMetrics(SM_CXVSCROLL);
  const int hBar = ::GetSystemMetrics(SM_CYHSCROLL);
  // Adds back the room that the bars now shown take from the client area.
  CSize room(client.Width() + (m_barsShown.cy ? vBar : 0), client.Height() + (m_barsShown.cx ? hBar : 0));
  bool needH = m_totalDev.cx > room.cx;
  bool needV = m_totalDev.cy > room.cy;
  // For a drawing of 290 by 250 in a room of 300 by 200 with bars of 17, only the height is too
  // large at first. The vertical bar then leaves a width of 283, so the horizontal bar is needed
  // too.
  if (needV && !needH)
    needH = m_totalDev.cx > room.cx - vBar;
  if (needH && !needV)
    needV = m_totalDev.cy > room.cy - hBar;
  if (needV)
    room.cx -= vBar;
  if (needH)
    room.cy -= hBar;

  const CPoint last(needH ? m_totalDev.cx - room.cx : 0, needV ? m_totalDev.cy - room.cy : 0);
  const CPoint pos(std::clamp(m_posDev.x, 0L, std::max(0L, last.x)),
                   std::clamp(m_posDev.y, 0L, std::max(0L, last.y)));
  // Happens when the window grows or the drawing shrinks near its end: with a total of 1000 and
  // the room going from 300 to 400, position 700 becomes 600 and the picture moves by 100 pixels.
  if (pos != m_posDev) {
    ::ScrollWindowEx(m_hWnd, m_posDev.x - pos.x, m_posDev.y - pos.y, nullptr, nullptr, nullptr,
                     nullptr, SW_INVALIDATE | SW_ERASE);
    m_posDev = pos;
  }
  for (int bar : {SB_HORZ, SB_VERT}) {
    const bool need = bar == SB_HORZ ? needH : needV;
    if (need) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_PAGE | SIF_POS | SIF_RANGE;
      // The range includes its last value, and the bar stops at nMax - nPage + 1. A total of 1000
      // and a page of 300 give 999 - 300 + 1 = 700, the same limit as last.
      info.nMax = (bar == SB_HORZ ? m_totalDev.cx : m_totalDev.cy) - 1;
      info.nPage = static_cast<UINT>(bar == SB_HORZ ? room.cx : room.cy);
      info.nPos = bar == SB_HORZ ? pos.x : pos.y;
      ::SetScrollInfo(m_hWnd, bar, &info, TRUE);
    }
    ::ShowScrollBar(m_hWnd, bar, need);
  }
  // OnScrollBy moves only in directions marked here, and the next UpdateBars works out the room
  // from it.
  m_barsShown = CSize(needH ? 1 : 0, needV ? 1 : 0);
  m_bInsideUpdate = false;
}

void CScrollView::ScrollToPosition(POINT pt) {
  if (m_bScaleToFit)
    return;
  if (m_nMapMode != MM_TEXT && m_nMapMode != 0)
    ConvertThroughScreen(&pt, 1, true);
  // A point outside the drawing is brought to the nearest end by OnScrollBy.
  OnScrollBy(CSize(pt.x - m_posDev.x, pt.y - m_posDev.y), TRUE);
}

// Returns whether the position changes, or would change when bDoScroll is FALSE; in that case
// nothing is moved.
BOOL CScrollView::OnScrollBy(CSize sizeScroll, BOOL bDoScroll) {
  CRect client;
  GetClientRect(&client);
  // Without a bar in a direction the drawing fits there, and its position stays put.
  if (!m_barsShown.cx)
    sizeScroll.cx = 0;
  if (!m_barsShown.cy)
    sizeScroll.cy = 0;
  // The client area already leaves out the bars shown, so no width is taken off for them here.
  const CPoint last(std::max(0L, m_totalDev.cx - client.Width()),
                    std::max(0L, m_totalDev.cy - client.Height()));
  const CPoint pos(std::clamp(m_posDev.x + sizeScroll.cx, 0L, last.x),
                   std::clamp(m_posDev.y + sizeScroll.cy, 0L, last.y));
  if (pos == m_posDev)
    return FALSE;
  if (bDoScroll) {
    ::ScrollWindowEx(m_hWnd, m_posDev.x - pos.x, m_posDev.y - pos.y, nullptr, nullptr, nullptr,
                     nullptr, SW_INVALIDATE | SW_ERASE);
    // The scrolled window is only invalidated above, so the new position is in place when WM_PAINT
    // later calls OnPrepareDC.
    m_posDev = pos;
    if (m_barsShown.cx)
      ::SetScrollPos(m_hWnd, SB_HORZ, pos.x, TRUE);
    if (m_barsShown.cy)
      ::SetScrollPos(m_hWnd, SB_VERT, pos.y, TRUE);
  }
  return TRUE;
}

void CScrollView::OnPrepareDC(CDC* pDC, CPrintInfo* pInfo) {
  if (m_bScaleToFit) {
    // The mode comes first, since GDI ignores extents set in the modes with a fixed scale.
    pDC->SetMapMode(MM_ANISOTROPIC);
    pDC->SetWindowExt(m_totalLog);
    if (pDC->IsPrinting()) {
      // On paper the drawing fills the printable page.
      pDC->SetViewportExt(pDC->GetDeviceCaps(HORZRES), pDC->GetDeviceCaps(VERTRES));
    } else {
      CRect client;
      GetClientRect(&client);
      // A window shrunk to nothing still gets an extent of 1, as zero is not allowed.
      pDC->SetViewportExt(std::max(1, client.Width()), std::max(1, client.Height()));
    }
  } else {
    if (m_nMapMode)
      pDC->SetMapMode(m_nMapMode);
    // At position 120 the origin is -120, so pixel 120 of the drawing lands at the window's edge.
    // Paper starts at the drawing's origin wherever the view is scrolled to.
    if (!pDC->IsPrinting())
      pDC->SetViewportOrg(-m_posDev.x, -m_posDev.y);
  }
  CView::OnPrepareDC(pDC, pInfo);
}

void CScrollView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  UpdateBars();
  if (m_bScaleToFit)
    Invalidate();  // the whole drawing stretches with the window
}

// The change of position one bar code asks for.
int CScrollView::ScrollStep(int bar, UINT nSBCode) const {
  const bool horizontal = bar == SB_HORZ;
  const int line = horizontal ? m_lineDev.cx : m_lineDev.cy;
  const int page = horizontal ? m_pageDev.cx : m_pageDev.cy;
  const int pos = horizontal ? m_posDev.x : m_posDev.y;
  switch (nSBCode) {
    case SB_LINEUP:
      return -line;
    case SB_LINEDOWN:
      return line;
    case SB_PAGEUP:
      return -page;
    case SB_PAGEDOWN:
      return page;
    case SB_TOP:
      return -pos;
    case SB_BOTTOM:
      // Goes past the last position by the height or width of the window; OnScrollBy cuts it back.
      return (horizontal ? m_totalDev.cx : m_totalDev.cy) - pos;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
      // The 32-bit track position, not the 16 bits of the message.
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_TRACKPOS;
      ::GetScrollInfo(m_hWnd, bar, &info);
      // The result is a difference, as for the other codes, because OnScrollBy adds it to the
      // position.
      return info.nTrackPos - pos;
    }
    // Codes such as SB_ENDSCROLL move nothing.
    default:
      return 0;
  }
}

void CScrollView::OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar) {  // a scroll bar control of the view, not its own bar
    CView::OnHScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  // nPos is not used: ScrollStep asks the bar itself for the thumb's position.
  OnScrollBy(CSize(ScrollStep(SB_HORZ, nSBCode), 0));
}

void CScrollView::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  if (pScrollBar) {
    CView::OnVScroll(nSBCode, nPos, pScrollBar);
    return;
  }
  OnScrollBy(CSize(0, ScrollStep(SB_VERT, nSBCode)));
}

// With Shift or Ctrl the wheel means something else to the view's users, so
// it goes on (to the parent) unscrolled.
BOOL CScrollView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // The wheel moves the view sideways only when there is no vertical bar.
  const bool vertical = m_barsShown.cy != 0;
  if ((nFlags & (MK_SHIFT | MK_CONTROL)) || (!vertical && !m_barsShown.cx))
    return CView::OnMouseWheel(nFlags, zDelta, pt);
  // Stays 3 if the system does not answer.
  UINT lines = 3;
  ::SystemParametersInfoW(SPI_GETWHEELSCROLLLINES, 0, &lines, 0);
  const int page = vertical ? m_pageDev.cy : m_pageDev.cx;
  int step;
  if (lines == WHEEL_PAGESCROLL) {
    step = zDelta > 0 ? -page : page;
  } else {
    // A notch towards the user is -120: with 3 lines of 20 pixels the step is 60 down. The limit
    // below cuts it to one page, so no text is skipped in a low window with a small page step.
    step = ::MulDiv(-zDelta, static_cast<int>(lines), WHEEL_DELTA) * (vertical ? m_lineDev.cy : m_lineDev.cx);
    if (page > 0 && std::abs(step) > page)
      step = step < 0 ? -page : page;
  }
  const BOOL moved = OnScrollBy(vertical ? CSize(0, step) : CSize(step, 0));
  // Paints at once, so that the picture keeps up with a wheel turned quickly.
  if (moved)
    UpdateWindow();
  return moved;
}
