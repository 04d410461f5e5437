/*
 * Draws a resizable rectangle, finds the part under a point and runs the mouse drag that changes
 * it. HandleRect places the handle squares for both Draw and HitTest, so what is seen is what can
 * be hit. Track asks HitTest once which part was grabbed, then pumps messages itself and rebuilds
 * m_rect from its starting value on each move. Drawing and hit testing work on a normalised copy,
 * so m_rect may be inverted during a drag.
 */
#include "framework/Tracker.h"

#include "framework/Dc.h"
#include "framework/Gdi.h"
#include "framework/Wnd.h"

namespace {

// The parts' cursors, in the order of the hit codes.
const LPCWSTR kTrackerCursors[] = {IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENWSE, IDC_SIZENESW, IDC_SIZENS,
                                   IDC_SIZEWE,   IDC_SIZENS,   IDC_SIZEWE,   IDC_SIZEALL};

}  // namespace

CRect CRectTracker::HandleRect(int hit) const {
  CRect r(m_rect);
  r.NormalizeRect();
  const int n = m_nHandleSize;
  // Outside handles lie beyond the edge, inside ones within it.
  const bool outside = (m_nStyle & resizeOutside) != 0;
  const int left = outside ? r.left - n : r.left;
  const int right = outside ? r.right : r.right - n;
  const int top = outside ? r.top - n : r.top;
  const int bottom = outside ? r.bottom : r.bottom - n;
  // Centres the handle on the edge: for a rectangle 10,10 to 50,40 and size 7, midX is 10 + 33 / 2
  // = 26 and midY is 10 + 23 / 2 = 21.
  const int midX = r.left + (r.Width() - n) / 2;
  const int midY = r.top + (r.Height() - n) / 2;
  CPoint at;
  switch (hit) {
    case hitTopLeft: at = CPoint(left, top); break;
    case hitTopRight: at = CPoint(right, top); break;
    case hitBottomRight: at = CPoint(right, bottom); break;
    case hitBottomLeft: at = CPoint(left, bottom); break;
    case hitTop: at = CPoint(midX, top); break;
    case hitRight: at = CPoint(right, midY); break;
    case hitBottom: at = CPoint(midX, bottom); break;
    default: at = CPoint(left, midY); break;
  }
  return CRect(at.x, at.y, at.x + n, at.y + n);
}

void CRectTracker::GetTrueRect(LPRECT lpTrueRect) const {
  CRect r(m_rect);
  r.NormalizeRect();
  // Outside handles and the hatched border fill the same band, so both together still grow the
  // rectangle only once. Inside handles add nothing.
  if (m_nStyle & (resizeOutside | hatchedBorder))
    r.InflateRect(m_nHandleSize, m_nHandleSize);
  *lpTrueRect = r;
}

int CRectTracker::HitTest(CPoint point) const {
  if (m_nStyle & (resizeInside | resizeOutside)) {
    // Handles go before the inside, which would otherwise swallow the resizeInside ones. Where
    // handles of a small rectangle overlap, the lowest code wins, so corners beat edges. The loop
    // needs the codes 0 to 7 to stay contiguous.
    for (int hit = hitTopLeft; hit <= hitLeft; ++hit) {
      CRect handle = HandleRect(hit);
      if (handle.PtInRect(point))
        return hit;
    }
  }
  CRect inside(m_rect);
  inside.NormalizeRect();
  if (m_nStyle & hatchedBorder)  // the border grips the rectangle too
    inside.InflateRect(m_nHandleSize, m_nHandleSize);
  return inside.PtInRect(point) ? hitMiddle : hitNothing;
}

BOOL CRectTracker::SetCursor(CWnd* pWnd, UINT nHitTest) const {
  if (nHitTest != HTCLIENT || !pWnd)
    return FALSE;
  CPoint point;
  ::GetCursorPos(&point);
  pWnd->ScreenToClient(&point);
  const int hit = HitTest(point);
  // hitNothing is -1 and must not reach the array; the other codes, 0 to 8, match its nine
  // cursors.
  if (hit < 0)
    return FALSE;
  ::SetCursor(::LoadCursorW(nullptr, kTrackerCursors[hit]));
  return TRUE;
}

void CRectTracker::Draw(CDC* pDC) const {
  // The mapping, origins, colours and modes changed below are all undone by the one RestoreDC at
  // the end.
  const int saved = pDC->SaveDC();
  pDC->SetMapMode(MM_TEXT);
  pDC->SetViewportOrg(0, 0);
  pDC->SetWindowOrg(0, 0);
  CRect r(m_rect);
  r.NormalizeRect();

  if (m_nStyle & (solidLine | dottedLine)) {
    // dottedLine wins when both line flags are set. Width 0 gives a pen one pixel wide.
    CPen pen(m_nStyle & dottedLine ? PS_DOT : PS_SOLID, 0, RGB(0, 0, 0));
    CPen* oldPen = pDC->SelectObject(&pen);
    CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
    pDC->SetBkMode(OPAQUE);
    pDC->SetBkColor(RGB(255, 255, 255));
    // Rectangle leaves out its right and bottom coordinates, so the line runs just outside r: for
    // 10 to 50 it covers columns 9 and 50.
    pDC->Rectangle(r.left - 1, r.top - 1, r.right + 1, r.bottom + 1);
    // The old objects go back before pen leaves its scope, since GDI does not delete a pen that is
    // still selected.
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
  if (m_nStyle & (hatchedBorder | hatchInside)) {
    CBrush hatch;
    hatch.CreateHatchBrush(HS_BDIAGONAL, RGB(0, 0, 0));
    pDC->SetBkMode(TRANSPARENT);
    if (m_nStyle & hatchInside)
      pDC->FillRect(&r, &hatch);
    if (m_nStyle & hatchedBorder) {
      // Four bands around the rectangle, none over it.
      const int n = m_nHandleSize;
      // The top and bottom bands include the corners, the side bands only the height between them,
      // so no spot is filled twice.
      const CRect bands[] = {CRect(r.left - n, r.top - n, r.right + n, r.top),
                             CRect(r.left - n, r.bottom, r.right + n, r.bottom + n),
                             CRect(r.left - n, r.top, r.left, r.bottom),
                             CRect(r.right, r.top, r.right + n, r.bottom)};
      for (const CRect& band : bands)
        pDC->FillRect(&band, &hatch);
    }
  }
  // Drawn last so that the handles lie on top of the hatching.
  if (m_nStyle & (resizeInside | resizeOutside)) {
    for (int hit = hitTopLeft; hit <= hitLeft; ++hit) {
      const CRect handle = HandleRect(hit);
      pDC->FillSolidRect(&handle, RGB(0, 0, 0));
    }
  }
  pDC->RestoreDC(saved);
}

void CRectTracker::DrawTrackerRect(LPCRECT lpRect, CWnd* pWndClipTo, CDC* pDC, CWnd*) {
  CRect r(lpRect);
  r.NormalizeRect();
  if (pWndClipTo) {
    CRect clip;
    pWndClipTo->GetClientRect(&clip);
    r.IntersectRect(&r, &clip);
  }
  // DrawFocusRect inverts pixels, so a second call with the same rectangle erases the first.
  if (!r.IsRectEmpty())
    ::DrawFocusRect(pDC->m_hDC, &r);
}

// Positions come from the messages, not from the cursor: the loop follows
// what the window is told, so posted moves replay exactly.
BOOL CRectTracker::Track(CWnd* pWnd, CPoint point, BOOL bAllowInvert, CWnd* pWndClipTo) {
  if (!pWnd || !pWnd->m_hWnd)
    return FALSE;
  const int hit = HitTest(point);
  if (hit < 0)
    return FALSE;
  HWND hWnd = pWnd->m_hWnd;
  ::SetCapture(hWnd);
  if (::GetCapture() != hWnd)
    return FALSE;
  CWnd* drawIn = pWndClipTo ? pWndClipTo : pWnd;
  CClientDC dc(drawIn);

  // Each move adds the whole distance from the start to this copy, so rounding or skipped moves
  // cannot build up an error; cancelling restores it.
  const CRect before(m_rect);
  CRect shown;
  bool outlineShown = false;
  auto showOutline = [&](const CRect& r) {
    if (outlineShown)
      DrawTrackerRect(&shown, pWndClipTo, &dc, pWnd);
    shown = r;
    DrawTrackerRect(&shown, pWndClipTo, &dc, pWnd);
    outlineShown = true;
  };
  auto removeOutline = [&] {
    if (outlineShown)
      DrawTrackerRect(&shown, pWndClipTo, &dc, pWnd);
    outlineShown = false;
  };

  BOOL changed = FALSE;
  bool done = false;
  while (!done) {
    MSG msg;
    if (::GetCapture() != hWnd) {  // someone took the mouse away
      m_rect = before;
      break;
    }
    // No window filter: other windows of the thread keep getting their messages during the drag.
    const BOOL got = ::GetMessageW(&msg, nullptr, 0, 0);
    if (got <= 0) {
      // GetMessage has taken WM_QUIT off the queue, so it is posted again for the outer loop to
      // end on.
      if (got == 0)
        ::PostQuitMessage(static_cast<int>(msg.wParam));
      m_rect = before;
      break;
    }
    switch (msg.message) {
      case WM_MOUSEMOVE:
      case WM_LBUTTONUP: {
        // With the mouse captured, positions left of or above the client area are negative. The
        // cast to short keeps the sign: 0xFFFB is -5, not 65531.
        CPoint at(static_cast<short>(LOWORD(msg.lParam)), static_cast<short>(HIWORD(msg.lParam)));
        if (msg.hwnd != hWnd) {
          ::ClientToScreen(msg.hwnd, &at);
          ::ScreenToClient(hWnd, &at);
        }
        const CSize delta(at.x - point.x, at.y - point.y);
        CRect r(before);
        if (hit == hitMiddle) {
          r.OffsetRect(delta);
        } else {
          // A corner passes one horizontal and one vertical test, an edge just one. Dragging
          // hitTopRight by (10, -5) adds 10 to right and takes 5 from top.
          if (hit == hitTopLeft || hit == hitBottomLeft || hit == hitLeft)
            r.left += delta.cx;
          if (hit == hitTopRight || hit == hitBottomRight || hit == hitRight)
            r.right += delta.cx;
          if (hit == hitTopLeft || hit == hitTopRight || hit == hitTop)
            r.top += delta.cy;
          if (hit == hitBottomLeft || hit == hitBottomRight || hit == hitBottom)
            r.bottom += delta.cy;
        }
        m_rect = r;
        if (msg.message == WM_MOUSEMOVE) {
          showOutline(r);
        } else {
          if (!bAllowInvert)
            m_rect.NormalizeRect();
          changed = m_rect != before;
          done = true;
        }
        break;
      }
      case WM_KEYDOWN:
        if (msg.wParam == VK_ESCAPE) {
          m_rect = before;
          done = true;
        }
        break;
      case WM_RBUTTONDOWN:
        m_rect = before;
        done = true;
        break;
      default:
        ::DispatchMessageW(&msg);
        break;
    }
  }
  // Every way out of the loop comes through here, while dc is still open to erase the last
  // outline.
  removeOutline();
  // Released only if still held, so that a window that took the capture meanwhile keeps it.
  if (::GetCapture() == hWnd)
    ::ReleaseCapture();
  return changed;
}
