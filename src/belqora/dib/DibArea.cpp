/*
 * Keeps a buffer of colour indices, its bitmap and its colour map in step while the image is
 * resized, recoloured and drawn. Resize settles size, buffer, stride and header first and then
 * calls the virtual hooks OnResized and FillImage, so derived images fill a consistent buffer. The
 * area owns both buffer and bitmap; the bitmap only points at the pixels, and m_colorTable points
 * into the bitmap's own header.
 */
#include "belqora/dib/DibArea.h"

#include <algorithm>
#include <cstring>

#include "belqora/dib/ColorTables.h"
#include "belqora/dib/Dib.h"
#include "belqora/dib/UserColorTableFile.h"

namespace {

BYTE* NewBuffer(int stride, int height) {
  const std::size_t bytes = static_cast<std::size_t>(stride) * static_cast<std::size_t>(height);
  auto* buffer = new BYTE[bytes];
  std::memset(buffer, 0, bytes);
  return buffer;
}

}  // namespace

CDibArea::CDibArea(bool colourScale)
    : m_size(colourScale ? 50 : 600, 400), m_colorScale(colourScale ? 1 : 0) {
  m_capacity = m_size;
  m_stride = StrideOf(m_size.cx);
  // The pixels start as index 0, the lowest value colour. FillImage is not called here, because a
  // virtual call from this constructor could not reach a derived override.
  m_bits = NewBuffer(m_stride, m_size.cy);
  m_dib = new CDib(m_size);
  // Only the 33 colours of a map are in use.
  m_dib->Header()->biClrUsed = ColorTables::kColorCount;
  m_dib->Header()->biClrImportant = ColorTables::kColorCount;
  // Must come before SetColorMap, which skips filling the colours while this pointer is null. It
  // stays valid when the buffer grows, since the CDib object is kept.
  m_colorTable = m_dib->ColorTable();
  SetColorMap(ColorTables::Standard);
  m_dib->SetBits(m_size, m_bits);
}

CDibArea::~CDibArea() {
  delete m_dib;
  delete[] m_bits;
}

void CDibArea::SetColorMap(int mode) {
  m_colorMode = mode;
  // Has to happen before the fill, which copies the user table as it stands. On the first use in
  // the process this may open a file dialog.
  if (mode == ColorTables::UserDefined)
    ColorTables::ConsultUserColorTableOnce();
  if (m_colorTable)
    ColorTables::FillColorMap(mode, m_colorTable);
}

// Changes only the shared user table; this image keeps its colours until SetColorMap runs again.
bool CDibArea::ChooseUserColorTable() { return ColorTables::ChooseUserColorTableFile(); }

void CDibArea::Resize(CSize size, bool grow) {
  if (size.cx <= 0 || size.cy <= 0 || size == m_size)
    return;
  m_size = size;
  // Without grow, the request is cut to the capacity: an ordinary new area asked for 700 x 300
  // becomes 600 x 300. With grow, each side doubles until it fits, so 1300 x 300 raises the
  // capacity to 2400 x 400.
  if (!grow) {
    m_size.cx = std::min(m_size.cx, m_capacity.cx);
    m_size.cy = std::min(m_size.cy, m_capacity.cy);
  } else if (m_size.cx > m_capacity.cx || m_size.cy > m_capacity.cy) {
    delete[] m_bits;
    m_bits = nullptr;
    while (m_capacity.cx < m_size.cx)
      m_capacity.cx *= 2;
    while (m_capacity.cy < m_size.cy)
      m_capacity.cy *= 2;
    m_bits = NewBuffer(StrideOf(m_capacity.cx), m_capacity.cy);
    // The bitmap still points at the freed buffer until this call.
    m_dib->SetBits(m_size, m_bits);
    SetColorMap(m_colorMode);
  }
  // The stride follows the current width, not the capacity: a width of 50 gives 52. Old pixels no
  // longer line up after a change of width, hence the refill below.
  m_stride = StrideOf(m_size.cx);
  m_dib->SetSize(m_size);
  OnResized(m_size);
  FillImage();
}

// The edge and the palette both ways of drawing need.
void CDibArea::PrepareDrawing(CDC* dc, const CRect& rect, bool edge) {
  if (edge) {
    CRect around = rect;
    around.InflateRect(2, 2);
    ::DrawEdge(dc->GetSafeHdc(), &around, EDGE_SUNKEN, BF_RECT);
  }
  // Made again for each drawing, because the colour table can change without notice to the
  // palette.
  m_dib->CreatePalette();
  m_dib->RealizePalette(dc, false);
}

void CDibArea::Paint(CDC* dc, CRect rect, bool edge) {
  if (!dc)
    return;
  PrepareDrawing(dc, rect, edge);
  m_dib->Paint(dc, rect);
}

void CDibArea::PaintStretched(CDC* dc, CRect rect, bool edge) {
  if (!dc)
    return;
  PrepareDrawing(dc, rect, edge);
  m_dib->PaintStretched(dc, rect);
}

void CDibArea::OnResized(const CSize&) {}

void CDibArea::FillRamp() {
  const int w = m_size.cx;
  const int h = m_size.cy;
  for (int y = 0; y < h; ++y) {
    BYTE* row = m_bits + static_cast<std::size_t>(y) * m_stride;
    // At 600 x 400 the bottom-left pixel gets 0 and the top-right one 32 * 998 / 1000 = 31, so the
    // no-data index 32 is never written.
    for (int x = 0; x < w; ++x)
      row[x] = static_cast<BYTE>((32 * (x + y) / (w + h)) % 32);
  }
}

// A colour-scale bar runs from the lowest colour (left or bottom) to the
// highest along its longer side; other areas show a diagonal ramp.
void CDibArea::FillImage() {
  const int w = m_size.cx;
  const int h = m_size.cy;
  if (!m_colorScale) {
    FillRamp();
    return;
  }
  for (int y = 0; y < h; ++y) {
    BYTE* row = m_bits + static_cast<std::size_t>(y) * m_stride;
    // A new bar is 50 x 400, so it runs upwards: row 0 gets 0 and row 399 gets 32 * 399 / 400 =
    // 31. A square bar runs from left to right.
    for (int x = 0; x < w; ++x)
      row[x] = static_cast<BYTE>(w >= h ? 32 * x / w : 32 * y / h);
  }
}

void CDibArea::OnMouseMove(UINT, int, int) {}

void CDibArea::OnLeftDown(UINT, CPoint) {}

void CDibArea::OnLeftUp(UINT, CPoint) {}

void CDibArea::OnLeftDblClk(UINT, CPoint) {}
