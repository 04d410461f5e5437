/*
 * Shows a colour-index image in a child window and draws selection, marker and crosshair over it
 * at paint time, so the pixels themselves stay untouched. Marker and crosshair are kept as
 * fractions of the client area last painted, which lets them follow a new window size or a
 * stretched target. PaintClient serves both the screen and WM_PRINTCLIENT. Mouse messages are
 * passed on to virtual hooks, which derived images override.
 */
#include "belqora/dib/DibWindow.h"

#include <cmath>

#include "belqora/LibResources.h"
#include "belqora/dib/Dib.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CDibWindow, CWnd)
  ON_WM_PAINT()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
END_MESSAGE_MAP()

namespace {

// round(v) and trunc(v) as the drawing rules use them.
int RoundHalfUp(float v) { return static_cast<int>(v + 0.5f); }
int Trunc(float v) { return static_cast<int>(v); }

}  // namespace

CDibWindow::CDibWindow() : CDibArea(false) {}

// The window goes after the area: the area's members are plain memory, the
// window may still be told of its end.
CDibWindow::~CDibWindow() {
  // Done in the destructor's body, while both base classes still exist, so messages sent during
  // the destruction find a whole object.
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CDibWindow::Create(CWnd* parent, const CRect& rect, DWORD style, UINT id) {
  CString className;
  // Registration reports failure by throwing, and the catcher has to delete the exception. The
  // class name then stays empty and the window is created with a null class name. CS_DBLCLKS is
  // needed for double clicks to arrive at all.
  try {
    className = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, ::LoadCursorW(nullptr, IDC_CROSS),
                                    static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)), nullptr);
  } catch (CResourceException* error) {
    error->Delete();
    AfxMessageBox(LoadModuleString(IDS_BQ_DIBWINDOW_CLASS_ERROR));
  }
  // Set before Resize, because OnResized keeps the left and top edges and works out the other two
  // from the image size.
  m_windowRect = rect;
  const BOOL created = CWnd::Create(className.IsEmpty() ? nullptr : className.GetString(), L"DibWindow", style,
                                    rect, parent, id);
  // Without grow the image stays within its capacity, at first 600 x 400, even if the window is
  // larger. This also runs when the window could not be created.
  Resize(rect.Size(), false);
  return created;
}

void CDibWindow::SetCrossHair(CPoint point, bool vertical, bool horizontal) {
  m_crossPoint = point;
  // In a client area last painted 600 wide, x = 150 is kept as 0.25 and is drawn at 200 once the
  // width is 800. Before the first paint the extent is 0 and the fraction becomes 0.
  m_crossFractionX = Fraction(point.x, m_lastClient.Width());
  m_crossFractionY = Fraction(point.y, m_lastClient.Height());
  m_crossVertical = vertical;
  m_crossHorizontal = horizontal;
}

void CDibWindow::SetMarkerPoint(CPoint point, bool shown) {
  m_markerPoint = point;
  m_markerFractionX = Fraction(point.x, m_lastClient.Width());
  m_markerFractionY = Fraction(point.y, m_lastClient.Height());
  m_markerShown = shown;
}

void CDibWindow::FillTestPattern(int offset, int kind, int divisor) {
  if (divisor == 0)
    divisor = 1;
  const int w = m_size.cx;
  const int h = m_size.cy;
  if (kind < 0 || kind > 3) {
    FillRamp();
    return;
  }
  for (int y = 0; y < h; ++y) {
    BYTE* row = m_bits + static_cast<std::size_t>(y) * m_stride;
    // Buffer rows count from the bottom, so kind 1 needs the row number turned round to count from
    // the top.
    const int fromTop = h - 1 - y;
    for (int x = 0; x < w; ++x) {
      int q = 0;
      switch (kind) {
        case 0:
          q = (w + offset - x) / divisor;
          break;
        case 1:
          q = (fromTop + offset) / divisor;
          break;
        case 2:
          q = (offset + x) / divisor;
          break;
        default:
          q = (y + offset) / divisor;
          break;
      }
      // The remainder of a negative quotient is made non-negative: an
      // index is 0-31 whatever the offset.
      int index = q % 32;
      // With kind 2, offset -50 and divisor 10, column 0 gives the quotient -5, whose remainder -5
      // becomes 27.
      if (index < 0)
        index += 32;
      row[x] = static_cast<BYTE>(index);
    }
  }
}

void CDibWindow::PaintStretched(CDC* dc, CRect rect, bool edge) {
  // The image goes first so that the marker lies on top. Selection and crosshair are not part of a
  // stretched picture.
  CDibArea::PaintStretched(dc, rect, edge);
  if (m_markerShown)
    DrawMarker(dc, rect);
}

void CDibWindow::OnResized(const CSize& size) {
  m_windowRect.right = m_windowRect.left + size.cx;
  m_windowRect.bottom = m_windowRect.top + size.cy;
}

void CDibWindow::OnLeftDown(UINT, CPoint) {
  // The cursor belongs to the window class, so other windows of the same class change with it.
  // OnLeftUp brings back the cross; an override that leaves out this version must see to the
  // cursor itself.
  if (GetSafeHwnd())
    ::SetClassLongPtrW(GetSafeHwnd(), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(::LoadCursorW(nullptr, IDC_SIZEALL)));
}

void CDibWindow::OnLeftUp(UINT, CPoint) {
  if (GetSafeHwnd())
    ::SetClassLongPtrW(GetSafeHwnd(), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(::LoadCursorW(nullptr, IDC_CROSS)));
}

// The qualified name makes this a non-virtual call: a double click restores the cursor but does
// not run a derived class's OnLeftUp.
void CDibWindow::OnLeftDblClk(UINT flags, CPoint point) { CDibWindow::OnLeftUp(flags, point); }

void CDibWindow::OnRightDown(UINT, CPoint) {}

CDibWindow::MarkerGeometry CDibWindow::MarkerAt(const CRect& target) const {
  // The centre is relative to the target's top-left corner. For a client area 600 wide and a
  // target 1200 wide, the scale is 2, the radius 14 and a fraction of 0.25 gives cx = 300. Only
  // the width sets the scale, so the marker stays a circle when the target's proportions differ.
  MarkerGeometry g{};
  g.scale = m_lastClient.Width() > 0 ? static_cast<float>(target.Width()) / m_lastClient.Width() : 1.0f;
  g.radius = RoundHalfUp(7.0f * g.scale);
  g.cx = RoundHalfUp(target.Width() * m_markerFractionX);
  g.cy = RoundHalfUp(target.Height() * m_markerFractionY);
  return g;
}

// The pixels under the marker's box: box row y shows buffer row
// height - 1 - y, because the buffer is bottom-up.
COLORREF CDibWindow::MarkerPenColor(const CRect& target) const {
  const MarkerGeometry g = MarkerAt(target);
  long long sum = 0;
  long long count = 0;
  // The box is 2 * radius + 1 pixels on each side, 15 x 15 for a radius of 7. Parts outside the
  // image are skipped and not counted, so they do not darken the mean.
  for (int y = g.cy - g.radius; y < g.cy + g.radius + 1; ++y) {
    if (y < 0 || y >= m_size.cy)
      continue;
    const BYTE* row = m_bits + static_cast<std::size_t>(m_size.cy - 1 - y) * m_stride;
    for (int x = g.cx - g.radius; x < g.cx + g.radius + 1; ++x) {
      if (x < 0 || x >= m_size.cx)
        continue;
      const RGBQUAD& colour = m_colorTable[row[x]];
      sum += colour.rgbRed + colour.rgbGreen + colour.rgbBlue;
      ++count;
    }
  }
  if (count == 0)
    return RGB(0, 0, 0);
  // Compares the mean of all colour components with 120. A box filled with (0, 0, 180) has the
  // mean 60 and gets a white pen; one filled with (255, 130, 90) has 158 and gets a black one.
  return sum / (3 * count) < 120 ? RGB(255, 255, 255) : RGB(0, 0, 0);
}

void CDibWindow::DrawMarker(CDC* dc, const CRect& target) {
  const MarkerGeometry g = MarkerAt(target);
  // A scale of 1 gives width 1 and a scale of 1.8 gives 2. A scale of 0.5 gives 0, which GDI draws
  // one pixel wide.
  const int penWidth = Trunc(g.scale + 0.3f);
  HDC hdc = dc->GetSafeHdc();
  HPEN pen = ::CreatePen(PS_INSIDEFRAME, penWidth, MarkerPenColor(target));
  // The old pen is kept because the new one has to be out of the DC before it can be deleted.
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  const int cx = target.left + g.cx;
  const int cy = target.top + g.cy;
  // Arc with the same start and end point draws the full circle and leaves its inside unfilled, so
  // the image shows through. The box's right and bottom edges are exclusive, hence the + 1.
  const int r = g.radius;
  ::Arc(hdc, cx - r, cy - r, cx + r + 1, cy + r + 1, cx - r, cy, cx - r, cy);
  // The offset of the ring's diagonal points, radius / sqrt(2): a radius of 7 gives 4.95 + 0.4,
  // cut to 5. The four spokes run from there inwards and stop short of the centre by the pen
  // width.
  const int d = Trunc(std::sqrt(static_cast<float>(r * r) / 2.0f) + 0.4f);
  const int p = penWidth;
  const int spokes[4][2] = {{-1, -1}, {-1, 1}, {1, -1}, {1, 1}};
  for (const auto& s : spokes) {
    ::MoveToEx(hdc, cx + s[0] * d, cy + s[1] * d, nullptr);
    ::LineTo(hdc, cx + s[0] * p, cy + s[1] * p);
  }
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
}

void CDibWindow::DrawCrossHair(CDC* dc, const CRect& client) {
  const int width = client.Width();
  const int height = client.Height();
  const int x = RoundHalfUp(width * m_crossFractionX);
  const int y = RoundHalfUp(height * m_crossFractionY);
  HDC hdc = dc->GetSafeHdc();
  // GDI draws dashes only for pens up to one pixel wide; a larger m_crossWidth gives a solid line.
  HPEN pen = ::CreatePen(PS_DASH, m_crossWidth, m_crossColor);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  // A line at position 0 is left out, which also hides the crosshair while its fraction is 0.
  if (m_crossVertical && x >= 1 && x < width) {
    ::MoveToEx(hdc, x, 0, nullptr);
    ::LineTo(hdc, x, height);
  }
  if (m_crossHorizontal && y >= 1 && y < height) {
    ::MoveToEx(hdc, 0, y, nullptr);
    ::LineTo(hdc, width, y);
  }
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
}

void CDibWindow::PaintClient(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  // Stored before DrawMarker runs, because MarkerAt divides by this width; on the window itself
  // the scale is therefore 1.
  m_lastClient = client;
  m_dib->CreatePalette();
  m_dib->RealizePalette(dc, false);
  m_dib->Paint(dc, client);
  if (m_selectionShown) {
    // A rectangle dragged up or to the left has its edges swapped and is put in order first.
    // DrawFocusRect inverts pixels, so it must be drawn once over the fresh image; a second call
    // would erase it.
    m_selection.NormalizeRect();
    ::DrawFocusRect(dc->GetSafeHdc(), &m_selection);
  }
  if (m_markerShown)
    DrawMarker(dc, client);
  if (m_crossVertical || m_crossHorizontal)
    DrawCrossHair(dc, client);
}

void CDibWindow::OnPaint() {
  // The constructor of CPaintDC calls BeginPaint, which validates the update region; without it
  // WM_PAINT would keep coming.
  CPaintDC dc(this);
  PaintClient(&dc);
}

// Pictures of the window (and printing of it) get what the screen shows.
LRESULT CDibWindow::OnPrintClient(WPARAM wParam, LPARAM) {
  // FromHandle may return a temporary object, so the pointer must not be kept beyond this message.
  CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (dc)
    PaintClient(dc);
  return 0;
}

// The hook is called virtually, so that a derived image gets the move.
void CDibWindow::OnMouseMove(UINT flags, CPoint point) {
  OnMouseMove(flags, static_cast<int>(point.x), static_cast<int>(point.y));
}
// This handler and those below only forward, so a derived image overrides the hooks and needs no
// message map entries of its own.
void CDibWindow::OnLButtonDown(UINT flags, CPoint point) { OnLeftDown(flags, point); }
void CDibWindow::OnLButtonUp(UINT flags, CPoint point) { OnLeftUp(flags, point); }
void CDibWindow::OnLButtonDblClk(UINT flags, CPoint point) { OnLeftDblClk(flags, point); }
void CDibWindow::OnRButtonDown(UINT flags, CPoint point) { OnRightDown(flags, point); }
