/*
 * Wraps a pixel buffer owned by the caller in a bitmap header and colour table, and draws it with
 * DrawDib. The owner writes colours through ColorTable(), calls CreatePalette to turn them into a
 * logical palette, realizes that in the target DC and then paints. Paint keeps the image's own
 * size, PaintStretched fits it to a rectangle, and both end in Draw.
 */
#include "belqora/dib/Dib.h"

#include <cstring>
#include <vector>

IMPLEMENT_DYNCREATE(CDib, CObject)

namespace {

constexpr std::size_t kInfoBytes = sizeof(BITMAPINFOHEADER) + 256 * sizeof(RGBQUAD);

}  // namespace

CDib::CDib() { m_drawDib = DrawDibOpen(); }

// The default constructor runs first and opens the DrawDib handle. Since it has then completed,
// the destructor still closes that handle if the allocation below throws.
CDib::CDib(const CSize& size) : CDib() {
  auto* block = new BYTE[kInfoBytes];
  std::memset(block, 0, kInfoBytes);
  m_info = reinterpret_cast<BITMAPINFO*>(block);
  // Tells the destructor to free the block as the BYTE array it was allocated as, not as a
  // BITMAPINFO.
  m_infoAllocation = 1;
  BITMAPINFOHEADER& header = m_info->bmiHeader;
  header.biSize = sizeof(BITMAPINFOHEADER);
  header.biWidth = size.cx;
  header.biHeight = size.cy;  // bottom-up
  header.biPlanes = 1;
  header.biBitCount = 8;
  header.biCompression = BI_RGB;
  header.biClrUsed = 256;
  header.biClrImportant = 256;
}

CDib::~CDib() {
  if (m_drawDib)
    DrawDibClose(m_drawDib);
  if (m_palette)
    DeleteObject(m_palette);
  if (m_object)
    DeleteObject(m_object);
  if (m_infoAllocation == 1)
    delete[] reinterpret_cast<BYTE*>(m_info);
  else if (m_infoAllocation == 2 && m_global) {
    GlobalUnlock(m_global);
    GlobalFree(m_global);
  }
  if (m_bitsAllocation == 1)
    delete[] m_bits;
}

// Only the pointer is kept, and an earlier buffer is not freed. The buffer must outlive its use
// here, with rows padded to four bytes as the bitmap format demands.
void CDib::SetBits(const CSize& size, BYTE* pixels) {
  SetSize(size);
  m_bits = pixels;
}

void CDib::SetSize(const CSize& size) {
  if (!m_info)
    return;
  m_info->bmiHeader.biWidth = size.cx;
  m_info->bmiHeader.biHeight = size.cy;
}

RGBQUAD* CDib::ColorTable() { return m_info ? m_info->bmiColors : nullptr; }

bool CDib::CreatePalette() {
  // The palette is a snapshot of the colour table, so it is made anew on each call; without a new
  // call, changed colours would not reach it.
  if (m_palette) {
    DeleteObject(m_palette);
    m_palette = nullptr;
  }
  if (!m_info || m_paletteColors == 0)
    return false;
  std::vector<BYTE> block(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(m_paletteColors));
  auto* palette = reinterpret_cast<LOGPALETTE*>(block.data());
  palette->palVersion = 0x300;
  palette->palNumEntries = static_cast<WORD>(m_paletteColors);
  for (int i = 0; i < m_paletteColors; ++i) {
    const RGBQUAD& quad = m_info->bmiColors[i];
    palette->palPalEntry[i] = PALETTEENTRY{quad.rgbRed, quad.rgbGreen, quad.rgbBlue, 0};
  }
  m_palette = ::CreatePalette(palette);
  return m_palette != nullptr;
}

void CDib::RealizePalette(CDC* dc, bool background) {
  if (!m_palette || !dc)
    return;
  ::SelectPalette(dc->GetSafeHdc(), m_palette, background ? TRUE : FALSE);
  ::RealizePalette(dc->GetSafeHdc());
}

bool CDib::Draw(CDC* dc, int x, int y, int width, int height) {
  // Both callers check m_info and dc first, since they are used here without a test. A bitmap
  // without pixels draws nothing and still counts as success.
  HDC hdc = dc->GetSafeHdc();
  if (m_palette)
    ::SelectPalette(hdc, m_palette, TRUE);
  const LONG imageWidth = m_info->bmiHeader.biWidth;
  const LONG imageHeight = m_info->bmiHeader.biHeight;
  if (!m_bits || !m_drawDib)
    return true;
  DrawDibDraw(m_drawDib, hdc, x, y, width, height, &m_info->bmiHeader, m_bits, 0, 0, imageWidth, imageHeight, 0);
  return true;
}

// The picture lies at the rectangle's top-left corner in its own size,
// whatever the DC's mapping: the corner in device units, drawn in MM_TEXT.
bool CDib::Paint(CDC* dc, const CRect& rect) {
  if (!m_info || !dc)
    return false;
  HDC hdc = dc->GetSafeHdc();
  POINT corners[2] = {{rect.left, rect.top}, {rect.right, rect.bottom}};
  ::LPtoDP(hdc, corners, 2);
  // Drawing adds the viewport origin again, so it is taken off here. With an origin of (100, 50)
  // and the corner at device point (110, 60), Draw gets (10, 10) and the picture lands at (110,
  // 60).
  POINT origin{};
  ::GetViewportOrgEx(hdc, &origin);
  const int mode = ::SetMapMode(hdc, MM_TEXT);
  // A width and height of -1 make DrawDib use the bitmap's own size, so the rectangle's right and
  // bottom edges have no effect.
  const bool drawn = Draw(dc, corners[0].x - origin.x, corners[0].y - origin.y, -1, -1);
  ::SetMapMode(hdc, mode);
  return drawn;
}

bool CDib::PaintStretched(CDC* dc, const CRect& rect) {
  if (!m_info || !dc)
    return false;
  return Draw(dc, rect.left, rect.top, rect.Width(), rect.Height());
}
