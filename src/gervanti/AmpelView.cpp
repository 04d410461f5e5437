/*
 * Paints a list of results as tiles and turns a double click back into the mode of the tile under
 * it. NeueErgebnisse stores the owner's pointer and requests a repaint; OnDraw then computes grid
 * and fonts from the client area before it paints the fields one by one. The grid numbers stay in
 * members, and mode_from_point reads them, so a click is resolved against the last painted layout.
 * The list must therefore outlive its use here, or be replaced by null.
 */
#include "gervanti/AmpelView.h"

#include <sivrane/StandaloneFrame.h>

#include <cmath>

namespace {

// Slots of the brush and pen arrays: light red, green, yellow, grey, orange,
// magenta, blue. The result colour index has another order.
constexpr COLORREF kFuellung[7] = {RGB(255, 100, 100), RGB(0, 255, 0),   RGB(255, 255, 0), RGB(210, 210, 210),
                                   RGB(255, 160, 0),   RGB(255, 0, 200), RGB(0, 0, 255)};
constexpr COLORREF kRand[7] = {RGB(180, 0, 0),   RGB(0, 150, 0),   RGB(150, 120, 0), RGB(150, 150, 150),
                               RGB(180, 120, 0), RGB(180, 0, 120), RGB(0, 0, 180)};
constexpr int kGrau = 3;

// The slot picks brush, pen and base colour together; glanz is the highlight in the middle of the
// tile.
struct FeldFarbe {
  int slot;
  COLORREF glanz;
};

// By result colour index; 0 and every value outside 1 to 6 is grey.
FeldFarbe FarbeVon(int farbe) {
  switch (farbe) {
    case 1: return {1, RGB(180, 255, 100)};
    case 2: return {2, RGB(255, 255, 200)};
    case 3: return {4, RGB(255, 240, 180)};
    case 4: return {0, RGB(255, 230, 150)};
    case 5: return {5, RGB(255, 128, 255)};
    case 6: return {6, RGB(200, 200, 255)};
    default: return {kGrau, RGB(240, 240, 255)};
  }
}

TRIVERTEX Ecke(int x, int y, COLORREF farbe) {
  TRIVERTEX v{};
  v.x = x;
  v.y = y;
  // TRIVERTEX channels have 16 bits, so the 8-bit value goes into the high byte: 255 becomes
  // 0xFF00.
  v.Red = static_cast<COLOR16>(GetRValue(farbe) << 8);
  v.Green = static_cast<COLOR16>(GetGValue(farbe) << 8);
  v.Blue = static_cast<COLOR16>(GetBValue(farbe) << 8);
  v.Alpha = 0;
  return v;
}

}  // namespace

IMPLEMENT_DYNCREATE(CAmpelView, CView)

BEGIN_MESSAGE_MAP(CAmpelView, CView)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_MOUSEACTIVATE()
END_MESSAGE_MAP()

CAmpelView::CAmpelView() {
  for (int i = 0; i < 7; ++i) {
    m_farben[i] = kFuellung[i];
    m_pinsel[i].CreateSolidBrush(kFuellung[i]);
    m_stifte[i].CreatePen(PS_SOLID, 1, kRand[i]);
  }
  m_schattenStift.CreatePen(PS_SOLID, 2, RGB(50, 50, 50));
  // The fonts must exist for the starting height, because LayoutBerechnen builds none when its
  // candidate equals m_schriftHoehe.
  SchriftErzeugen(m_schrift, m_schriftHoehe, false, L"Arial Black");
  SchriftErzeugen(m_schriftKursiv, m_schriftHoehe, true, L"Arial Black");
  SchriftErzeugen(m_schriftKlein, m_schriftHoehe * 3 / 4, false, L"Calibri Light");
  FindeMaxText();
}

// Pens, brushes and fonts release their GDI handles themselves; the result list stays with its
// owner.
CAmpelView::~CAmpelView() = default;

void CAmpelView::SchriftErzeugen(CFont& font, int hoehe, bool kursiv, const wchar_t* name) {
  font.DeleteObject();
  // Negative: the character height, without the internal leading.
  font.CreateFont(-hoehe, 0, 0, 0, FW_NORMAL, kursiv ? TRUE : FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                  CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_DONTCARE, name);
}

int CAmpelView::Felder() const { return m_ergebnisse ? static_cast<int>(m_ergebnisse->size()) : 0; }

void CAmpelView::NeueErgebnisse(std::list<ModeErgebnis_t>* ergebnisse) {
  m_ergebnisse = ergebnisse;
  FindeMaxText();
  // Results may arrive before the window exists, and Invalidate needs a window.
  if (m_hWnd)
    Invalidate();
}

// The longest name is chosen by character count, not by drawn width, and the first of equals wins.
// The bars add some margin on both sides when the text is measured. The second line, Zusatz, plays
// no part in the fit.
void CAmpelView::FindeMaxText() {
  if (!m_ergebnisse || m_ergebnisse->empty()) {
    m_maxText = L"|X|";
    return;
  }
  const CString* laengster = &m_ergebnisse->front().Name;
  for (const ModeErgebnis_t& e : *m_ergebnisse)
    if (e.Name.GetLength() > laengster->GetLength())
      laengster = &e.Name;
  m_maxText.Format(L"|%s|", laengster->GetString());
}

void CAmpelView::LayoutBerechnen(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  m_breite = client.Width();
  m_hoehe = client.Height();
  const AmpelLayout::Raster raster = AmpelLayout::RasterBerechnen(Felder(), m_breite, m_hoehe);
  m_spalten = raster.spalten;
  m_zellBreite = raster.zellBreite;
  m_zellHoehe = raster.zellHoehe;

  // A cell height of 50 gives candidate 40. If the text is too large at that size, the fit tries
  // 36, then 32, and so on. After such a shrink the stored height differs from the candidate, so
  // the next paint fits again.
  const int kandidat = static_cast<int>(0.8f * m_zellHoehe);
  if (kandidat == m_schriftHoehe)
    return;
  CFont* alt = nullptr;
  m_schriftHoehe = AmpelLayout::SchriftHoeheAnpassen(kandidat, m_zellBreite, m_zellHoehe, [&](int hoehe) {
    SchriftErzeugen(m_schrift, hoehe, false, L"Arial Black");
    CFont* vorher = pDC->SelectObject(&m_schrift);
    // Only the first selection hands back the context's own font; later ones would hand back a
    // trial font.
    if (!alt)
      alt = vorher;
    return static_cast<SIZE>(pDC->GetTextExtent(m_maxText));
  });
  if (alt)
    pDC->SelectObject(alt);
  SchriftErzeugen(m_schriftKursiv, m_schriftHoehe, true, L"Arial Black");
  SchriftErzeugen(m_schriftKlein, m_schriftHoehe * 3 / 4, false, L"Calibri Light");
}

void CAmpelView::OnDraw(CDC* pDC) {
  if (!m_ergebnisse || m_ergebnisse->empty())
    return;
  // Must come before the tiles: EinFeldMalen takes cell sizes and fonts from the members set here.
  LayoutBerechnen(pDC);
  pDC->SetBkMode(TRANSPARENT);
  const int n = Felder();
  const int zeilen = AmpelLayout::Zeilen(n, m_spalten);
  int zeile = 0;
  int spalte = 0;
  for (const ModeErgebnis_t& e : *m_ergebnisse) {
    // Italics mark a field that was measured but still has colour index 0, which sets it apart
    // from a grey field not yet measured.
    const bool kursiv = e.Gemessen && e.Farbe == 0;
    EinFeldMalen(pDC, zeile, spalte, e.Name, e.Zusatz, e.Farbe, kursiv);
    // This order must match IndexAusPunkt, or clicks hit the wrong field. Five fields in two
    // columns take three rows; filled by columns, the fourth field lands in row 0, column 1, and
    // the hit test computes 0 + 3 * 1 = 3.
    if (Zeilenweise) {
      if (++spalte >= m_spalten) {
        spalte = 0;
        ++zeile;
      }
    } else if (++zeile >= zeilen) {
      zeile = 0;
      ++spalte;
    }
  }
}

void CAmpelView::EinFeldMalen(CDC* pDC, int zeile, int spalte, const CString& text1, const CString& text2, int farbe,
                              bool kursiv) {
  CRect r;
  r.left = static_cast<int>(static_cast<float>(spalte) * m_zellBreite);
  r.top = static_cast<int>(static_cast<float>(zeile) * m_zellHoehe);
  r.right = static_cast<int>(static_cast<float>(r.left) + m_zellBreite);
  r.bottom = static_cast<int>(static_cast<float>(r.top) + m_zellHoehe);
  // Leaves a gap between neighbouring tiles and room for the shadow, which sits one pixel further
  // right and down.
  r.DeflateRect(1, 1);
  // m is the full width and height of the corner ellipse, so the corner radius is m / 2. A cell of
  // 200 x 50 gives m = 10 and a radius of 5.
  const int m = static_cast<int>(0.2f * (m_zellBreite < m_zellHoehe ? m_zellBreite : m_zellHoehe));
  const FeldFarbe f = FarbeVon(farbe);

  // The shadow uses whatever brush the context holds.
  CPen* altStift = pDC->SelectObject(&m_schattenStift);
  r.OffsetRect(1, 1);
  pDC->RoundRect(&r, CPoint(m, m));
  r.OffsetRect(-1, -1);
  pDC->SelectObject(&m_stifte[f.slot]);
  CBrush* altPinsel = pDC->SelectObject(&m_pinsel[f.slot]);
  pDC->RoundRect(&r, CPoint(m, m));

  const int u = m / 2;
  const COLORREF basis = m_farben[f.slot];
  // Points 0 to 3 form the top edge, 4 and 5 the highlight line, 6 to 9 the bottom edge. The outer
  // points are inset by the corner radius, which keeps the gradient inside the rounded outline.
  TRIVERTEX p[10] = {
      Ecke(r.left + u, r.top + u, basis),           Ecke(r.left + 2 * m, r.top + u, basis),
      Ecke(r.right - 2 * m, r.top + u, basis),      Ecke(r.right - u, r.top + u, basis),
      Ecke(r.left + 2 * m, r.top + 2 * m, f.glanz), Ecke(r.right - 2 * m, r.top + 2 * m, f.glanz),
      Ecke(r.left + u, r.bottom - u, basis),        Ecke(r.left + 2 * m, r.bottom - u, basis),
      Ecke(r.right - 2 * m, r.bottom - u, basis),   Ecke(r.right - u, r.bottom - u, basis)};
  // The two rectangles fade from base to highlight and back down the middle; the six triangles,
  // three on each side, carry the fade out to the left and right edges.
  GRADIENT_RECT rechtecke[2] = {{1, 5}, {4, 8}};
  GRADIENT_TRIANGLE dreiecke[6] = {{0, 1, 4}, {2, 3, 5}, {0, 4, 6}, {5, 3, 9}, {4, 6, 7}, {5, 8, 9}};
  pDC->GradientFill(p, 10, rechtecke, 2, GRADIENT_FILL_RECT_V);
  pDC->GradientFill(p, 10, dreiecke, 6, GRADIENT_FILL_TRIANGLE);

  r.OffsetRect(0, -1);
  CFont* altSchrift = pDC->SelectObject(kursiv ? &m_schriftKursiv : &m_schrift);
  if (!text2.IsEmpty()) {
    // The first line sits at the bottom of the upper half and the second at the top of the lower
    // half, so the two meet in the middle of the tile.
    const int halb = static_cast<int>(m_zellHoehe / 2);
    CRect oben(r.left, r.top, r.right, r.top + halb);
    pDC->DrawText(text1, &oben, DT_CENTER | DT_SINGLELINE | DT_BOTTOM);
    CRect unten = oben;
    unten.OffsetRect(0, 1 + halb);
    pDC->SelectObject(&m_schriftKlein);
    pDC->DrawText(text2, &unten, DT_CENTER | DT_SINGLELINE | DT_TOP);
  } else {
    pDC->DrawText(text1, &r, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
  }
  // Puts the caller's objects back, so that the context does not keep this view's font, pen or
  // brush selected.
  pDC->SelectObject(altSchrift);
  pDC->SelectObject(altStift);
  pDC->SelectObject(altPinsel);
}

// Returns the Mode stored in the field, not its position. An index of 0 or more implies a list
// with entries, so the pointer needs no check of its own.
int CAmpelView::mode_from_point(CPoint point) const {
  const int n = Felder();
  const int index = AmpelLayout::IndexAusPunkt(n, m_spalten, Zeilenweise, m_breite, m_hoehe, point.x, point.y);
  if (index < 0)
    return -1;
  auto it = m_ergebnisse->begin();
  std::advance(it, index);
  return it->Mode;
}

void CAmpelView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!m_benutzer) {
    CView::OnLButtonDblClk(nFlags, point);
    return;
  }
  // Double clicks beside the fields are reported too, with mode -1.
  m_benutzer->MausLDoppelKlick(nFlags, point, mode_from_point(point));
}

int CAmpelView::OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message) {
  // A click in a frame other than ours (or one holding ours) does not activate the view.
  CFrameWnd* frame = GetParentFrame();
  // MA_NOACTIVATE still lets the mouse message through, so the click itself is not lost.
  if (pDesktopWnd != frame && !(pDesktopWnd && frame && pDesktopWnd->IsChild(frame)))
    return MA_NOACTIVATE;
  return CView::OnMouseActivate(pDesktopWnd, nHitTest, message);
}
