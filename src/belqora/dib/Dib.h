// An 8-bit device-independent bitmap over pixels that belong to someone
// else: its header and 256-entry colour table, a logical palette made from
// that table, and drawing through Video for Windows' DrawDib.
#pragma once

#include <framework/FrameworkWindows.h>

#include <vfw.h>

class BELQORA_API CDib : public CObject {
  DECLARE_DYNCREATE(CDib)

public:
  CDib();
  explicit CDib(const CSize& size);
  ~CDib() override;
  CDib(const CDib&) = delete;
  CDib& operator=(const CDib&) = delete;

  void SetBits(const CSize& size, BYTE* pixels);
  void SetSize(const CSize& size);
  RGBQUAD* ColorTable();

  bool CreatePalette();
  void RealizePalette(CDC* dc, bool background);
  bool Paint(CDC* dc, const CRect& rect);
  bool PaintStretched(CDC* dc, const CRect& rect);

  BITMAPINFO* BitmapInfo() const { return m_info; }
  BITMAPINFOHEADER* Header() const { return m_info ? &m_info->bmiHeader : nullptr; }
  BYTE* Bits() const { return m_bits; }
  HPALETTE Palette() const { return m_palette; }

private:
  bool Draw(CDC* dc, int x, int y, int width, int height);

  BITMAPINFO* m_info = nullptr;  // 40 + 256 * 4 bytes
  BYTE* m_bits = nullptr;        // not owned
  HPALETTE m_palette = nullptr;
  HGDIOBJ m_object = nullptr;
  HGLOBAL m_global = nullptr;
  int m_infoAllocation = 0;  // 1 heap array, 2 global memory
  int m_bitsAllocation = 0;  // 1 heap array, else not owned
  int m_reserved = 0;
  int m_paletteColors = 256;
  HDRAWDIB m_drawDib = nullptr;
};
