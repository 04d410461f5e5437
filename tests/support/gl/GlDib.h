// The pictures OpenGL renders in tests: a bottom-up 32-bit DIB section (the
// only kind GL draws into correctly: it writes its rows bottom-up whatever
// the sign of biHeight, and 24-bit sections come out garbled), read in window
// coordinates with y down.
#pragma once

#include <windows.h>

#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>

namespace gltest {

class CGlDib {
public:
  // A new section of width x height pixels, owned, filled with black.
  CGlDib(int width, int height) {
    if (width < 1 || height < 1)
      throw std::invalid_argument("a GL picture needs at least 1 x 1 pixels, not " + std::to_string(width) +
                                  " x " + std::to_string(height));
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = height;  // bottom-up: the last row first
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    if (!m_bitmap || !bits)
      throw std::runtime_error("CreateDIBSection failed for " + std::to_string(width) + " x " +
                               std::to_string(height) + " pixels");
    m_owned = true;
    m_width = width;
    m_height = height;
    m_bits = static_cast<std::uint32_t*>(bits);
  }

  // A section the caller made and keeps; refused unless it is a bottom-up
  // 32-bit DIB section.
  explicit CGlDib(HBITMAP section) : m_bitmap(section) {
    DIBSECTION dib{};
    if (!section || ::GetObjectW(section, sizeof(dib), &dib) != sizeof(dib) || !dib.dsBm.bmBits)
      throw std::invalid_argument("the bitmap is no DIB section");
    if (dib.dsBmih.biBitCount != 32)
      throw std::invalid_argument("GL renders correctly only into 32-bit sections, not " +
                                  std::to_string(dib.dsBmih.biBitCount) + "-bit ones");
    m_width = dib.dsBm.bmWidth;
    m_height = dib.dsBm.bmHeight;
    m_bits = static_cast<std::uint32_t*>(dib.dsBm.bmBits);
    if (m_height > 1 && IsTopDown())
      throw std::invalid_argument("GL writes its rows bottom-up: a top-down section would hold the picture "
                                  "upside down");
  }

  ~CGlDib() {
    if (m_owned)
      ::DeleteObject(m_bitmap);
  }
  CGlDib(const CGlDib&) = delete;
  CGlDib& operator=(const CGlDib&) = delete;

  int Width() const { return m_width; }
  int Height() const { return m_height; }
  // The section, e.g. for SaveTestPicture; it stays this object's.
  HBITMAP Bitmap() const { return m_bitmap; }
  // The bytes in blue, green, red, unused order, bottom row first (what
  // glReadPixels with GL_BGRA_EXT writes).
  std::uint32_t* Bits() const { return m_bits; }

  // The colour of the pixel at x, y (y down from the top), or 0xFFFFFFFF
  // outside the picture.
  COLORREF Pixel(int x, int y) const {
    ::GdiFlush();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
      return 0xFFFFFFFF;
    return At(x, y);
  }

  // Pixels in the rectangle (clipped to the picture) whose red, green and
  // blue each differ from the colour's by at most tolerance.
  int CountColour(COLORREF colour, const RECT& area, int tolerance = 0) const {
    const LONG left = area.left < 0 ? 0 : area.left, top = area.top < 0 ? 0 : area.top;
    const LONG right = area.right > m_width ? m_width : area.right;
    const LONG bottom = area.bottom > m_height ? m_height : area.bottom;
    ::GdiFlush();
    int n = 0;
    for (LONG y = top; y < bottom; ++y)
      for (LONG x = left; x < right; ++x) {
        const COLORREF c = At(x, y);
        n += std::abs(GetRValue(c) - GetRValue(colour)) <= tolerance &&
             std::abs(GetGValue(c) - GetGValue(colour)) <= tolerance &&
             std::abs(GetBValue(c) - GetBValue(colour)) <= tolerance;
      }
    return n;
  }
  int CountColour(COLORREF colour, int tolerance = 0) const {
    return CountColour(colour, RECT{0, 0, m_width, m_height}, tolerance);
  }

private:
  // Whether GDI's top row is the first in memory. GetObject reports the
  // height of a top-down section as positive, so GDI is asked: it paints
  // the top-left pixel, which is put back as it was.
  bool IsTopDown() const {
    const HDC dc = ::CreateCompatibleDC(nullptr);
    const HGDIOBJ old = dc ? ::SelectObject(dc, m_bitmap) : nullptr;
    if (!old) {
      if (dc)
        ::DeleteDC(dc);
      throw std::invalid_argument("the section cannot be selected into a device context (is it selected elsewhere?)");
    }
    ::GdiFlush();
    std::uint32_t& first = m_bits[0];
    const std::uint32_t kept = first;
    const COLORREF probe = (kept & 0xFFFFFF) == 0x123456 ? RGB(0x65, 0x43, 0x21) : RGB(0x56, 0x34, 0x12);
    ::SetPixelV(dc, 0, 0, probe);
    ::GdiFlush();
    const std::uint32_t painted =
        (std::uint32_t{GetRValue(probe)} << 16) | (std::uint32_t{GetGValue(probe)} << 8) | GetBValue(probe);
    const bool topDown = (first & 0xFFFFFF) == painted;
    first = kept;
    ::SelectObject(dc, old);
    ::DeleteDC(dc);
    return topDown;
  }

  COLORREF At(int x, int y) const {
    const std::uint32_t v = m_bits[static_cast<std::size_t>(m_height - 1 - y) * m_width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }

  HBITMAP m_bitmap = nullptr;
  bool m_owned = false;
  int m_width = 0;
  int m_height = 0;
  std::uint32_t* m_bits = nullptr;
};

}  // namespace gltest
