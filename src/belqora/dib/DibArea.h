// An image of colour indices (one byte a pixel, rows bottom-up) with its
// bitmap, one of eight colour maps, resizing within a capacity, drawing 1:1
// or stretched, and hooks (fill, resize, mouse) for derived images such as
// the spectrogram and its colour-scale bar.
#pragma once

#include <framework/FrameworkWindows.h>

class CDib;

class BELQORA_API CDibArea {
public:
  explicit CDibArea(bool colourScale = false);
  virtual ~CDibArea();
  CDibArea(const CDibArea&) = delete;
  CDibArea& operator=(const CDibArea&) = delete;

  virtual void Paint(CDC* dc, CRect rect, bool edge);
  virtual void PaintStretched(CDC* dc, CRect rect, bool edge);
  virtual void OnResized(const CSize& size);
  virtual void FillImage();
  virtual void OnMouseMove(UINT flags, int x, int y);
  virtual void OnLeftDown(UINT flags, CPoint point);
  virtual void OnLeftUp(UINT flags, CPoint point);
  virtual void OnLeftDblClk(UINT flags, CPoint point);

  // Colour mode 0-7 (others show Standard) into indices 0-32 of the table;
  // does not repaint.
  void SetColorMap(int mode);
  bool ChooseUserColorTable();
  void Resize(CSize size, bool grow);

  const CSize& ImageSize() const { return m_size; }
  int Stride() const { return m_stride; }
  const CSize& Capacity() const { return m_capacity; }
  int ColorMode() const { return m_colorMode; }
  bool IsColorScale() const { return m_colorScale != 0; }
  CDib* Dib() const { return m_dib; }
  BYTE* Bits() const { return m_bits; }
  RGBQUAD* ColorTable() const { return m_colorTable; }
  // The pixel of column x in buffer row y (row 0 at the bottom).
  BYTE& Pixel(int x, int y) { return m_bits[static_cast<std::size_t>(y) * m_stride + x]; }
  BYTE Pixel(int x, int y) const { return m_bits[static_cast<std::size_t>(y) * m_stride + x]; }

protected:
  static int StrideOf(int width) { return (width + 3) & ~3; }
  // The diagonal ramp of ordinary areas.
  void FillRamp();
  void PrepareDrawing(CDC* dc, const CRect& rect, bool edge);

  CSize m_size;
  int m_stride = 0;
  int m_colorMode = 1;
  int m_colorScale = 0;
  CDib* m_dib = nullptr;
  BYTE* m_bits = nullptr;
  CSize m_capacity;
  RGBQUAD* m_colorTable = nullptr;
};
