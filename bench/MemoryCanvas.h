// A memory device context over a 32-bit top-down bitmap of a given size,
// as the flicker-free painting of the views has, for benchmarks of paints.
#pragma once

#include <framework/framework.h>

namespace bench {

class MemoryCanvas {
public:
  MemoryCanvas(int width, int height) {
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = width;
    bmi.bmiHeader.biHeight = -height;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    m_bitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc.CreateCompatibleDC(nullptr);
    m_old = SelectObject(dc.m_hDC, m_bitmap);
  }
  ~MemoryCanvas() {
    SelectObject(dc.m_hDC, m_old);
    dc.DeleteDC();
    DeleteObject(m_bitmap);
  }
  MemoryCanvas(const MemoryCanvas&) = delete;
  MemoryCanvas& operator=(const MemoryCanvas&) = delete;

  CDC dc;

private:
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_old = nullptr;
};

}  // namespace bench
