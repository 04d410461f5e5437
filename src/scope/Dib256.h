// CDib256: an image of one palette index per pixel in the layout of a
// device-independent bitmap, so that it paints with one call and writes as a
// ".bmp" file with two writes. The spectrogram panes fill it row by row,
// shift it to scroll and paint it stretched or 1:1.
#pragma once

#include <framework/framework.h>

#include <cstddef>

class SCOPE_API CDib256 {
public:
  CDib256();
  // Copies headers, palette, sizes and the relevant rectangle, and the
  // pixels into a buffer of its own, so that each image frees only its own.
  CDib256(const CDib256& other);
  CDib256& operator=(const CDib256& other);
  ~CDib256();

  // False for a zero size or a size whose pixel bytes do not fit the header;
  // an unchanged size keeps the pixels, a larger one grows the buffer.
  bool Resize(unsigned width, unsigned height);
  // RGB colours (red in the low byte); at most 256 are taken.
  void SetColorTable(const COLORREF* farben, unsigned anzahl);
  void ColorFill(BYTE index);
  void DuplicateFirstRow(unsigned n);
  // Rings of the palette around the bottom-left corner; needs a set colour.
  void CreateTestImage(int a, int b);
  // True when the drawing call reported more than zero lines.
  bool CopyToDevice(CDC* dc) const;
  bool PaintToDevice(CDC* dc, const CRect& ziel) const;
  // False without pixels or when the file cannot be written.
  bool WriteToFile(const wchar_t* pfad) const;

  unsigned Width() const { return static_cast<unsigned>(m_info.biWidth); }
  unsigned Height() const { return static_cast<unsigned>(m_info.biHeight); }
  // The colours set; 256 when none are counted.
  unsigned NumColors() const { return m_info.biClrImportant ? m_info.biClrImportant : 256; }
  // Rows count from the bottom of the picture; null without pixels.
  BYTE* PixelRow(unsigned y) { return m_pixel ? m_pixel + static_cast<std::size_t>(y) * m_stride : nullptr; }
  const BYTE* PixelRow(unsigned y) const {
    return m_pixel ? m_pixel + static_cast<std::size_t>(y) * m_stride : nullptr;
  }
  // Rows 0 … height − n − 1 move to rows n and up in one move: the picture
  // moves up by n rows and the lowest n rows keep their old content.
  void ShiftImage(unsigned n);
  void SetRelevantRect(int left, int top, int right, int bottom) { m_relevant.SetRect(left, top, right, bottom); }
  void ResetRelevantRect() { m_relevant.SetRectEmpty(); }

  unsigned Stride() const { return m_stride; }
  const BITMAPFILEHEADER& FileHeader() const { return m_datei; }
  const BITMAPINFOHEADER& InfoHeader() const { return m_info; }
  const RGBQUAD* ColorTable() const { return m_farben; }
  std::size_t Capacity() const { return m_kapazitaet; }

private:
  void KopfInPuffer();
  const BITMAPINFO* Info() const { return reinterpret_cast<const BITMAPINFO*>(m_puffer); }

  BITMAPFILEHEADER m_datei;
  BITMAPINFOHEADER m_info;
  RGBQUAD m_farben[256];
  DWORD m_farbTabelle = sizeof(RGBQUAD) * 256;
  BYTE* m_puffer = nullptr;  // information header, colour table, pixels
  BYTE* m_pixel = nullptr;
  std::size_t m_kapazitaet = 0;
  unsigned m_stride = 0;
  CRect m_relevant;
};
