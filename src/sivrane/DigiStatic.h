// A static control that shows its text as lit and unlit segments of a
// seven- or fourteen-segment display, drawn with GDI through a memory
// context; it can round the segment ends, follow colour schemes, keep a
// corner free for a button and shape its window to the segments.
#pragma once

#include <framework/framework.h>

#include "sivrane/DigiChar.h"

class SIVRANE_API CDigiStatic : public CStatic {
  DECLARE_DYNAMIC(CDigiStatic)
public:
  enum ColorScheme { Green = 0, Yellow = 1, Amber = 2, Red = 3, Blue = 4, LcdGrey = 5 };

  CDigiStatic();
  ~CDigiStatic() override;
  CDigiStatic(const CDigiStatic&) = delete;
  CDigiStatic& operator=(const CDigiStatic&) = delete;

  // "?" stands for the control's own window text.
  void SetText(LPCWSTR lpszText);
  const CString& GetText() const { return m_strText; }
  template <class... Args>
  void Format(LPCWSTR lpszFormat, const Args&... args) {
    CString text;
    text.Format(lpszFormat, args...);
    SetText(text);
  }
  // The pattern is a string of the current resource module.
  template <class... Args>
  void Format(UINT nFormatId, const Args&... args) {
    CString text;
    text.Format(nFormatId, args...);
    SetText(text);
  }

  void SetColor(COLORREF crOff, COLORREF crOn);
  COLORREF GetOffColor() const { return m_crOff; }
  COLORREF GetOnColor() const { return m_crOn; }
  COLORREF GetBkColor() const { return m_crBack; }
  // The previous background colour.
  COLORREF SetBkColor(COLORREF crBack);
  void SetColorScheme(ColorScheme scheme);

  // 0 when the two sets overlap (nothing changes), else 1.
  int ModifyDigiStyle(DWORD dwRemove, DWORD dwAdd);
  DWORD GetDigiStyle() const { return m_dwStyle; }
  void SetDrawImmediately(bool bImmediately);
  void SetTransparent(bool bTransparent);
  // A rectangle whose size stays free of drawing at the bottom-left corner;
  // null gives the corner back.
  void SetButtonRect(const CRect* pRect);

protected:
  void BuildString();
  void DoInvalidate();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);

  // The work of OnPaint on any target context: the button corner is kept out
  // of the target, the digits are drawn through a memory context, and in
  // transparent mode the segments' region becomes the window's region.
  void PaintTo(CDC& target);
  // Background and segments over the rectangle; the area of the drawn
  // segments is added to pShape when it is given.
  void DrawDigits(CDC& dc, const CRect& rect, CRgn* pShape);

  CArray<DigiStatic::CDigiChar, const DigiStatic::CDigiChar&> m_chars;
  CString m_strText;
  bool m_bRebuild = false;
  COLORREF m_crOff = RGB(0, 0x50, 0);
  COLORREF m_crOn = RGB(0, 0xFF, 0);
  COLORREF m_crBack = RGB(0, 0x1E, 0x50);
  DWORD m_dwStyle = DigiStatic::kStyleProportional | DigiStatic::kStyleSoftEdges;
  bool m_bDrawImmediately = false;
  bool m_bTransparent = false;
  CRect m_rcButton;

  DECLARE_MESSAGE_MAP()
};
