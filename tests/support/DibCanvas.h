// Test helpers for drawing checks: a memory device context over a 32-bit
// top-down DIB whose pixels the test reads directly, and a count of the
// process's GDI objects for leak checks.
#pragma once

#include <framework/framework.h>

#include <cstdint>

// A width x height canvas filled with one colour; Pixel gives the colour
// value (0x00BBGGRR) of a pixel, or 0xFFFFFFFF outside.
class DibCanvas {
public:
  DibCanvas(int width, int height, COLORREF fill = RGB(255, 255, 255))
      : m_width(width), m_height(height) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;  // top-down: row 0 first
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    m_bits = static_cast<uint32_t*>(bits);
    dc.CreateCompatibleDC(nullptr);
    m_old = SelectObject(dc.m_hDC, m_bitmap);
    Fill(fill);
  }
  ~DibCanvas() {
    SelectObject(dc.m_hDC, m_old);
    dc.DeleteDC();
    DeleteObject(m_bitmap);
  }
  DibCanvas(const DibCanvas&) = delete;
  DibCanvas& operator=(const DibCanvas&) = delete;

  void Fill(COLORREF colour) {
    GdiFlush();
    for (int i = 0; i < m_width * m_height; ++i)
      m_bits[i] = ToDib(colour);
  }
  COLORREF Pixel(int x, int y) const {
    GdiFlush();
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
      return 0xFFFFFFFF;
    const uint32_t v = m_bits[y * m_width + x];
    return RGB((v >> 16) & 0xFF, (v >> 8) & 0xFF, v & 0xFF);
  }
  // Number of pixels in [x0, x1) x [y0, y1) that are not the given colour.
  int CountOther(int x0, int y0, int x1, int y1, COLORREF colour) const {
    int n = 0;
    for (int y = y0; y < y1; ++y)
      for (int x = x0; x < x1; ++x)
        n += Pixel(x, y) != colour;
    return n;
  }
  int Width() const { return m_width; }
  int Height() const { return m_height; }
  HBITMAP Bitmap() const { return m_bitmap; }

  CDC dc;

private:
  static uint32_t ToDib(COLORREF c) {
    return (uint32_t{GetRValue(c)} << 16) | (uint32_t{GetGValue(c)} << 8) | GetBValue(c);
  }
  int m_width;
  int m_height;
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
  uint32_t* m_bits = nullptr;
};

// A width x height rectangle of screen pixels as a metafile frame (0.01 mm).
inline CRect ScreenPixelsAsMetafileFrame(int width, int height) {
  HDC screen = GetDC(nullptr);
  const CRect frame(0, 0, MulDiv(width, GetDeviceCaps(screen, HORZSIZE) * 100, GetDeviceCaps(screen, HORZRES)),
                    MulDiv(height, GetDeviceCaps(screen, VERTSIZE) * 100, GetDeviceCaps(screen, VERTRES)));
  ReleaseDC(nullptr, screen);
  return frame;
}

// GDI objects the process holds. GetGuiResources answers where the system
// implements it; Wine does not, and there the used entries of the process's
// GDI handle table (reachable from the process environment block, as on
// Windows) are counted instead.
inline long CountGdiObjects() {
  SetLastError(0);
  const DWORD n = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
  if (n != 0 || GetLastError() != ERROR_CALL_NOT_IMPLEMENTED)
    return static_cast<long>(n);
  struct HandleEntry {
    uint64_t object;
    uint32_t owner;
    uint16_t unique;
    uint8_t type;
    uint8_t flags;
    uint64_t user;
  };
  static_assert(sizeof(HandleEntry) == 24);
  const char* peb = nullptr;
  asm("movq %%gs:0x60, %0" : "=r"(peb));  // the process environment block
  const auto* table = *reinterpret_cast<HandleEntry* const*>(peb + 0xF8);  // GdiSharedHandleTable
  if (!table)
    return -1;
  long used = 0;
  for (int i = 0; i < 0x10000; ++i)
    used += table[i].type != 0;
  return used;
}
