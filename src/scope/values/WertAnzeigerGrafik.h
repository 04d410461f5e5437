// Small GDI+ and GDI helpers the value displays share: a graphics object on
// the pane's dc, colours, rectangles and a text drawn in one colour.
// Internal: only this library's own files include it.
#pragma once

#include <framework/framework.h>

#include <gdiplus.h>

#include <cwchar>

namespace WertAnzeigerGrafik {

namespace gp = Gdiplus;

// A GDI+ graphics object on the dc, anti-aliased unless told otherwise.
class Grafik : public gp::Graphics {
public:
  explicit Grafik(CDC* pDC, gp::SmoothingMode modus = gp::SmoothingModeAntiAlias) : gp::Graphics(pDC->GetSafeHdc()) {
    SetSmoothingMode(modus);
  }
};

inline gp::Color GpFarbe(DWORD argb) { return gp::Color(argb); }
inline gp::Color MitAlpha(DWORD argb, BYTE alpha) { return gp::Color((argb & 0x00FFFFFF) | (DWORD{alpha} << 24)); }
// A GDI colour value as an opaque GDI+ colour.
inline DWORD AusGdi(COLORREF c, BYTE alpha = 255) {
  return (DWORD{alpha} << 24) | (DWORD{GetRValue(c)} << 16) | (DWORD{GetGValue(c)} << 8) | GetBValue(c);
}
inline gp::RectF RechteckF(const CRect& r) {
  return gp::RectF(static_cast<float>(r.left), static_cast<float>(r.top), static_cast<float>(r.Width()),
                   static_cast<float>(r.Height()));
}
inline gp::Rect RechteckI(const CRect& r) { return gp::Rect(r.left, r.top, r.Width(), r.Height()); }

// A GDI font of the face and character height (in pixels).
inline BOOL SchriftErzeugen(CFont& font, LPCWSTR face, int weight, int hoehe, bool kursiv = false) {
  LOGFONTW lf{};
  lf.lfHeight = -hoehe;
  lf.lfWeight = weight;
  lf.lfItalic = kursiv ? TRUE : FALSE;
  lf.lfCharSet = DEFAULT_CHARSET;
  wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
  return font.CreateFontIndirect(&lf);
}

// Fills the ellipse in the rectangle with a path gradient from the centre
// colour to the surround colour.
inline void KreisVerlaufFuellen(gp::Graphics& g, const gp::RectF& kreis, DWORD mitte, DWORD rand) {
  gp::GraphicsPath pfad;
  pfad.AddEllipse(kreis);
  gp::PathGradientBrush pinsel(&pfad);
  pinsel.SetCenterColor(GpFarbe(mitte));
  gp::Color umgebung = GpFarbe(rand);
  int anzahl = 1;
  pinsel.SetSurroundColors(&umgebung, &anzahl);
  g.FillPath(&pinsel, &pfad);
}

// Draws the text in the rectangle with the font, transparent, in one colour.
// A font of null keeps the one selected; the text is not copied.
inline void TextZeichnen(CDC* pDC, CFont* font, LPCWSTR text, CRect rect, UINT format, COLORREF farbe) {
  CFont* alt = font ? pDC->SelectObject(font) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(farbe);
  pDC->DrawText(text, -1, &rect, format);
  if (alt)
    pDC->SelectObject(alt);
}

}  // namespace WertAnzeigerGrafik
