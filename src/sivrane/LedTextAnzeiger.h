// A text drawn as LED segments into a rectangle of a GDI+ graphics object,
// aligned left, centred or right; a plain object without a window, used by
// the digital value displays.
#pragma once

#include <framework/framework.h>

#include "sivrane/DigiChar.h"

namespace Gdiplus {
class Graphics;
}

class SIVRANE_API CLedTextAnzeiger {
public:
  CLedTextAnzeiger();
  ~CLedTextAnzeiger();
  CLedTextAnzeiger(const CLedTextAnzeiger&) = delete;
  CLedTextAnzeiger& operator=(const CLedTextAnzeiger&) = delete;

  // Builds the characters with the style of this moment; the same text
  // again builds nothing.
  void SetText(const CString& text);
  const CString& GetText() const { return m_strText; }
  void SetColors(COLORREF crOn, COLORREF crOff, COLORREF crBack);
  // 0 centred, 64 left, 128 right; other values are ignored.
  void SetTextAlign(unsigned align);
  void Always14Sement(bool bAlways);
  void ShowOffSegments(bool bShow);
  void SetExtraSpacing(unsigned units);
  DWORD GetStyle() const { return m_dwStyle; }
  // Width of the text in grid units, the extra spacing between characters included.
  unsigned TextWidht() const { return m_nTextWidth; }
  unsigned GetCharCount() const { return m_nChars; }
  const DigiStatic::CDigiChar* GetChar(unsigned index) const {
    return index < m_nChars ? m_ppChars[index] : nullptr;
  }

  void DrawTextW(Gdiplus::Graphics& graphics, const CRect& rect);

protected:
  void BuildString(const CString& text);
  void FreeCharArray();

  DWORD m_dwStyle = DigiStatic::kStyleProportional;
  COLORREF m_crOff = RGB(0, 0x50, 0);
  COLORREF m_crOn = RGB(0, 0xFF, 0);
  COLORREF m_crBack = RGB(0, 0x1E, 0x50);  // kept; the background is the caller's
  unsigned m_nExtraSpacing = 0;
  CString m_strText;
  DigiStatic::CDigiChar** m_ppChars = nullptr;
  unsigned m_nChars = 0;
  unsigned m_nCapacity = 20;
  unsigned m_nTextWidth = 0;
};
