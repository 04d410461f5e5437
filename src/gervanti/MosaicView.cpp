/*
 * Keeps a mosaic of tiles, lays them out, paints them and turns mouse input into events for the
 * owner's handler. The layout gives each active tile its rectangle and index; painting, hit tests
 * and tooltips all work from those stored values, so they follow new tiles only after the next
 * layout. Painting runs a pending layout first and then draws through GDI+ into a buffer. The zoom
 * target is the state that ties the rest together: while it is set, the other tiles fade, the
 * scope is hidden and gets no input, and a timer counts the animation down to its closing event.
 */
#include "gervanti/MosaicView.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <scope/CnScope.h>
#include <sivrane/Farbtabellen.h>

#include <gdiplus.h>

#include <algorithm>
#include <cwchar>

namespace gp = Gdiplus;

// Defined here so that the header needs no GDI+. The arrays are indexed by the layout's font
// class, 0 to 2. These are GDI+ objects, so GDI+ must be running from the view's construction
// until its destructor has deleted them.
struct CMosaicView::Gdi {
  gp::FontFamily familie{L"Arial"};
  std::unique_ptr<gp::Font> fett[3];
  std::unique_ptr<gp::Font> normal[3];
  gp::StringFormat format;
  gp::SolidBrush weiss{gp::Color(255, 255, 255, 255)};
  gp::SolidBrush schwarz{gp::Color(255, 0, 0, 0)};
  Gdi() {
    const float groessen[3] = {10, 14, 20};
    for (int i = 0; i < 3; ++i) {
      fett[i] = std::make_unique<gp::Font>(&familie, groessen[i], gp::FontStyleBold, gp::UnitPixel);
      normal[i] = std::make_unique<gp::Font>(&familie, groessen[i], gp::FontStyleRegular, gp::UnitPixel);
    }
    format.SetAlignment(gp::StringAlignmentCenter);
  }
};

namespace {

// Copies at most the field's length less its terminator.
template <size_t N>
void TextKopieren(wchar_t (&feld)[N], const wchar_t* text) {
  // wcsncpy writes no terminator when the text fills the count, hence the explicit one below. A
  // text of 120 characters in a field of 100 keeps its first 99; null becomes the empty string.
  wcsncpy(feld, text ? text : L"", N - 1);
  feld[N - 1] = 0;
}

// A null key is stored as six times -1, the same as a tile's initial key.
void ClavisKopieren(int (&ziel)[6], const int* clavis) {
  for (int i = 0; i < 6; ++i)
    ziel[i] = clavis ? clavis[i] : -1;
}

// Colour indices 33 to 38 name colours of the scope palette.
constexpr int kScopeFarben[6] = {25, 7, 24, 18, 12, 19};

// Weighted brightness in thousandths, so the limit corresponds to 100 of 255. RGB(200, 0, 0) gives
// 59800 and counts as dark, which means white text; RGB(0, 200, 0) gives 117400 and gets black
// text.
bool Dunkel(COLORREF c) { return 299 * GetRValue(c) + 587 * GetGValue(c) + 114 * GetBValue(c) < 100000; }

gp::Color MitAlpha(COLORREF c, int alpha) {
  return gp::Color(static_cast<BYTE>(std::clamp(alpha, 0, 255)), GetRValue(c), GetGValue(c), GetBValue(c));
}

}  // namespace

IMPLEMENT_DYNCREATE(CMosaicView, CView)

BEGIN_MESSAGE_MAP(CMosaicView, CView)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONUP()
  ON_WM_ERASEBKGND()
  ON_WM_SIZE()
  ON_WM_TIMER()
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, OnToolTipText)
  ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTA, 0, 0xFFFF, OnToolTipText)
  ON_WM_KEYUP()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CMosaicView::CMosaicView() : m_gdi(new Gdi), m_scope(std::make_unique<CnScope>()) {}

// The deletion has to stand in this file, where Gdi is a complete type.
CMosaicView::~CMosaicView() { delete m_gdi; }

// The scope's windows are children of the view: painting the view must
// leave them alone.
BOOL CMosaicView::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CView::PreCreateWindow(cs);
}

BOOL CMosaicView::Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
                         CWnd* pParentWnd, UINT nID, CCreateContext* pContext) {
  if (!CView::Create(lpszClassName, lpszWindowName, dwStyle, rect, pParentWnd, nID, pContext))
    return FALSE;
  EnableToolTips(TRUE);
  CRect client;
  GetClientRect(&client);
  m_scope->Create(this, client);
  // The scope starts hidden; the layout shows it once a tile has been chosen to host it.
  m_scope->WerdeUnsichtbar();
  m_scope->HintergrundfarbeSetzen(RGB(255, 255, 255));
  m_scope->GitterfarbeSetzen(RGB(192, 192, 192));
  return TRUE;
}

// ---------------------------------------------------------------------------
// Tiles

// A spare tile is reused from the end of the reservoir; only an empty
// reservoir makes a new one. A reused tile keeps its rectangle and key.
CMosaicView::Mosaikstein* CMosaicView::NeuerMosaikstein() {
  Mosaikstein* stein = m_steine.Nehmen();
  stein->Spalte = -1;
  stein->Zeile = -1;
  // 0 means not yet numbered: the layout counts from 1. Taking a tile does not request a layout,
  // so the owner calls LayoutErneuern after filling the mosaic.
  stein->Index = 0;
  // 0 is a real colour, so a new tile is drawn unless its owner sets a negative one.
  stein->Farbe = 0;
  stein->Fokus = false;
  stein->Gesperrt = false;
  stein->Wert1 = 0;
  stein->Wert2 = 0;
  stein->Text1[0] = 0;
  stein->Text2[0] = 0;
  stein->Tooltip[0] = 0;
  return stein;
}

// A null text leaves the empty string set by NeuerMosaikstein. The key is written even when null,
// because a reused tile still carries its former one.
CMosaicView::Mosaikstein* CMosaicView::NeuenSteinSetzen(int spalte, int zeile, const wchar_t* text1,
                                                        const wchar_t* text2, int wert1, int wert2,
                                                        const int* clavis) {
  Mosaikstein* stein = NeuerMosaikstein();
  stein->Spalte = spalte;
  stein->Zeile = zeile;
  if (text1)
    TextKopieren(stein->Text1, text1);
  if (text2)
    TextKopieren(stein->Text2, text2);
  stein->Wert1 = wert1;
  stein->Wert2 = wert2;
  ClavisKopieren(stein->Clavis, clavis);
  return stein;
}

// The tile exists but is not drawn until its owner gives it a colour.
CMosaicView::Mosaikstein* CMosaicView::NeuenSteinVorbereiten(int spalte, int zeile, int wert1, int wert2,
                                                             const int* clavis) {
  Mosaikstein* stein = NeuenSteinSetzen(spalte, zeile, nullptr, nullptr, wert1, wert2, clavis);
  stein->Farbe = -1;
  return stein;
}

// The fixed first row and column are reset too, so the owner sets them again for each filling.
// m_scopeSichtbar stays as it is: if no new scope tile is named, the next layout sees it, saves
// the scope's settings and hides the scope.
void CMosaicView::AlleSteineInDenVorrat() {
  m_scopeStein = nullptr;
  m_steine.AlleZurueck();
  m_ersteZeileFix = false;
  m_ersteSpalteFix = false;
}

template <class Passt>
CMosaicView::Mosaikstein* CMosaicView::Finde(Passt passt) const {
  // A linear search in the order of the active tiles; with several matches the first one wins.
  for (Mosaikstein* s : m_steine.Aktiv())
    if (passt(*s))
      return s;
  return nullptr;
}

CMosaicView::Mosaikstein* CMosaicView::SteinBei(int spalte, int zeile) const {
  return Finde([&](const Mosaikstein& s) { return s.Spalte == spalte && s.Zeile == zeile; });
}

CMosaicView::Mosaikstein* CMosaicView::SteinBeiIndex(int index) const {
  return Finde([&](const Mosaikstein& s) { return s.Index == index; });
}

CMosaicView::Mosaikstein* CMosaicView::SteinInSpaltePlus(int spalte, int wert2) const {
  return Finde([&](const Mosaikstein& s) { return s.Spalte == spalte && s.Wert2 == wert2; });
}

CMosaicView::Mosaikstein* CMosaicView::SteinInZeilePlus(int zeile, int wert2) const {
  return Finde([&](const Mosaikstein& s) { return s.Zeile == zeile && s.Wert2 == wert2; });
}

// Left and top edges belong to a tile, right and bottom edges to the next.
CMosaicView::Mosaikstein* CMosaicView::MosaikHitTest(CPoint point) const {
  const auto x = static_cast<float>(point.x);
  const auto y = static_cast<float>(point.y);
  return Finde([&](const Mosaikstein& s) {
    const MosaikLayout::Rechteck& r = s.Rechteck;
    return x >= r.x && x < r.x + r.breite && y >= r.y && y < r.y + r.hoehe;
  });
}

void CMosaicView::AlleFokusWeg() {
  for (Mosaikstein* s : m_steine.Aktiv())
    s->Fokus = false;
}

// The old focus goes in any case, so null or a blocked tile leaves the mosaic without focus.
// Nothing is repainted here; that is up to the caller.
bool CMosaicView::MosaiksteinFokus(Mosaikstein* stein) {
  AlleFokusWeg();
  if (!stein || stein->Gesperrt)
    return false;
  stein->Fokus = true;
  return true;
}

// Callers in this class do this as their last step, so the handler finds focus and zoom state
// already updated.
void CMosaicView::Melden(Mosaikstein* stein, unsigned event, unsigned wert) {
  if (m_handler)
    m_handler(stein, event, wert);
}

// The output colour is left untouched when the result is false. Scope colours are looked up by
// their distance from the end of the summer table: index 35 takes entry 2 of kScopeFarben, which
// is 24. Anything above 38 gets a fixed pale blue.
bool CMosaicView::SteinFarbe(int farbe, COLORREF& rgb) {
  if (farbe < 0)
    return false;
  if (farbe < Farbtabellen::kAnzahlFarben)
    rgb = Farbtabellen::FarbenSommerRGB[farbe];
  else if (farbe <= 38)
    rgb = Farbtabellen::ScopeFarbe(kScopeFarben[farbe - Farbtabellen::kAnzahlFarben]);
  else
    rgb = RGB(192, 192, 255);
  return true;
}

// ---------------------------------------------------------------------------
// Layout

CRect CMosaicView::PixelRechteck(const Mosaikstein& stein) const {
  const MosaikLayout::Rechteck& r = stein.Rechteck;
  // Right and bottom are truncated from the sum, not added up from truncated parts. With x 10.6
  // and width 20.7 the right edge is 31, where 10 + 20 would give 30 and open a gap to the next
  // tile.
  return CRect(static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.x + r.breite),
               static_cast<int>(r.y + r.hoehe));
}

void CMosaicView::MosaiksteineVerteilen(int breite, int hoehe) {
  // Starting at 0 means that an empty mosaic, or one whose tiles are still at -1, is laid out as a
  // single cell.
  int maxSpalte = 0;
  int maxZeile = 0;
  for (const Mosaikstein* s : m_steine.Aktiv()) {
    maxSpalte = std::max(maxSpalte, s->Spalte);
    maxZeile = std::max(maxZeile, s->Zeile);
  }
  const MosaikLayout::Raster raster = MosaikLayout::Berechnen(static_cast<float>(breite), static_cast<float>(hoehe),
                                                              maxSpalte, maxZeile, m_ersteSpalteFix, m_ersteZeileFix);
  m_einzug = raster.einzug;
  // Indices are handed out anew by each layout, so one is valid only until the next.
  int index = 1;
  for (Mosaikstein* s : m_steine.Aktiv()) {
    s->Index = index++;
    s->Rechteck = MosaikLayout::SteinRechteck(raster, s->Spalte, s->Zeile);
  }
  m_schriftKlasse = raster.schriftKlasse;

  // The handle is checked because the view's first WM_SIZE arrives during CView::Create, before
  // the scope's windows are made.
  if (m_scopeStein && m_scope->PanesWindow()->GetSafeHwnd()) {
    // The inset in whole pixels: a fraction moves nothing.
    CRect platz = PixelRechteck(*m_scopeStein);
    // A negative inset makes InflateRect shrink the rectangle: -2.5 becomes -2 and takes two
    // pixels off each side.
    const int einzug = static_cast<int>(m_einzug);
    platz.InflateRect(einzug, einzug);
    m_scope->OnSize(platz);
    m_scopeSichtbar = true;
    // During a zoom the scope is only placed; OnTimer shows it at the end. The style check avoids
    // showing it again at every layout.
    if (!m_zoomZiel && !(m_scope->PanesWindow()->GetStyle() & WS_VISIBLE))
      m_scope->WerdeSichtbar();
  } else if (m_scopeSichtbar) {
    // The scope has lost its tile: its settings are stored under the current prefix before it
    // disappears.
    ScopePrefsSpeichern(true);
    m_scope->WerdeUnsichtbar();
    m_scopeSichtbar = false;
  }
  m_layoutNoetig = false;
}

void CMosaicView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  MosaiksteineVerteilen(cx, cy);
}

// ---------------------------------------------------------------------------
// Drawing

BOOL CMosaicView::OnEraseBkgnd(CDC*) { return TRUE; }

void CMosaicView::OnDraw(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  // LayoutErneuern only sets the flag, so several changes to the tiles cost one layout, made at
  // the next paint.
  if (m_layoutNoetig)
    MosaiksteineVerteilen(client.Width(), client.Height());
  Zeichnen(*pDC, client.Width(), client.Height());
}

// Everything goes through a buffer of the client's size, so the window
// never shows a half-drawn mosaic.
void CMosaicView::Zeichnen(CDC& dc, int breite, int hoehe) {
  if (breite <= 0 || hoehe <= 0)
    return;
  CDC puffer;
  puffer.CreateCompatibleDC(&dc);
  CBitmap bild;
  bild.CreateCompatibleBitmap(&dc, breite, hoehe);
  CBitmap* alt = puffer.SelectObject(&bild);
  puffer.FillSolidRect(0, 0, breite, hoehe, m_hintergrund);
  {
    // The inner block ends the Graphics object before GDI copies from the same device context, so
    // that all GDI+ output has reached the bitmap.
    gp::Graphics g(puffer.m_hDC);
    g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
    for (const Mosaikstein* s : m_steine.Aktiv())
      MosaiksteinZeichnen(&g, *s);
    if (m_zoomZiel)
      ZoomRahmenZeichnen(&g);
  }
  dc.BitBlt(0, 0, breite, hoehe, &puffer, 0, 0, SRCCOPY);
  // The bitmap is destroyed before its device context, being declared after it, and must not be
  // selected at that point.
  puffer.SelectObject(alt);
}

void CMosaicView::MosaiksteinZeichnen(void* grafik, const Mosaikstein& stein) {
  COLORREF farbe = 0;
  // The scope's own window covers its tile. Leaving here also skips the focus frame, so an undrawn
  // tile never shows one.
  if (!SteinFarbe(stein.Farbe, farbe) || IstScopeStein(&stein))
    return;
  gp::Graphics& g = *static_cast<gp::Graphics*>(grafik);
  const MosaikLayout::Rechteck& r = stein.Rechteck;
  // The inset is negative, so d is the positive margin: with -2, a tile 100 wide is filled over
  // 96.
  const float d = -m_einzug;
  const gp::RectF innen(r.x + d, r.y + d, r.breite - 2 * d, r.hoehe - 2 * d);
  const bool ziel = m_zoomZiel == &stein;
  gp::SolidBrush fuellung(MitAlpha(farbe, ziel || !m_zoomZiel ? 255 : m_alpha));
  g.FillRectangle(&fuellung, innen);

  if (!m_zoomZiel || ziel) {
    // Five percent stay free above and below. For an inner area from 0 to 100 the text runs from 5
    // to 95; with both texts present, the first gets 5 to 50 and the second 50 to 95. A single
    // text has the full height.
    gp::RectF text(innen.X, innen.Y + 0.05f * innen.Height, innen.Width, 0.9f * innen.Height);
    const gp::Brush* pinsel = Dunkel(farbe) ? &m_gdi->weiss : &m_gdi->schwarz;
    const int k = std::clamp(m_schriftKlasse, 0, 2);
    if (stein.Text1[0]) {
      gp::RectF oben = text;
      if (stein.Text2[0]) {
        oben.Height = text.Height / 2;
        text.Y += oben.Height;
        text.Height -= oben.Height;
      }
      g.DrawString(stein.Text1, -1, m_gdi->fett[k].get(), oben, &m_gdi->format, pinsel);
    }
    if (stein.Text2[0])
      g.DrawString(stein.Text2, -1, m_gdi->normal[k].get(), text, &m_gdi->format, pinsel);
  }
  if (stein.Fokus) {
    gp::Pen rahmen(gp::Color(255, 0, 0, 100), 2);
    g.DrawRectangle(&rahmen, gp::RectF(r.x, r.y, r.breite, r.hoehe));
  }
}

// A frame that grows out of the target (or shrinks onto it) while the
// others fade.
void CMosaicView::ZoomRahmenZeichnen(void* grafik) {
  gp::Graphics& g = *static_cast<gp::Graphics*>(grafik);
  const MosaikLayout::Rechteck& r = m_zoomZiel->Rechteck;
  // While alpha falls from 230 to 5, a growing frame moves from 10 to 122.5 pixels outside the
  // target, and a shrinking one from 115 down to 2.5.
  const float x = m_zoomWaechst ? static_cast<float>(250 - m_alpha) / 2 : static_cast<float>(m_alpha) / 2;
  gp::Pen rahmen(MitAlpha(RGB(50, 50, 150), m_alpha), 2);
  g.DrawRectangle(&rahmen, gp::RectF(r.x - x, r.y - x, r.breite + 2 * x, r.hoehe + 2 * x));
}

// Paints one tile straight to the window without waiting for WM_PAINT, using the rectangle of the
// last layout.
void CMosaicView::SteinNeuZeichnen(Mosaikstein* stein) {
  if (!stein || !m_hWnd)
    return;
  const MosaikLayout::Rechteck& r = stein->Rechteck;
  // The focus frame's pen is 2 wide and centred on the edge, so it reaches one pixel outside the
  // tile. The extra pixel at right and bottom makes up for truncation.
  CRect platz(static_cast<int>(r.x) - 1, static_cast<int>(r.y) - 1, static_cast<int>(r.x + r.breite) + 2,
              static_cast<int>(r.y + r.hoehe) + 2);
  CClientDC fenster(this);
  CDC puffer;
  puffer.CreateCompatibleDC(&fenster);
  CBitmap bild;
  bild.CreateCompatibleBitmap(&fenster, platz.Width(), platz.Height());
  CBitmap* alt = puffer.SelectObject(&bild);
  {
    gp::Graphics g(puffer.m_hDC);
    g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
    // Shifts client coordinates into the small buffer, so the tile is drawn with its normal
    // rectangle.
    g.TranslateTransform(static_cast<float>(-platz.left), static_cast<float>(-platz.top));
    g.FillRectangle(&m_gdi->weiss, gp::RectF(r.x - 1, r.y - 1, r.breite + 2, r.hoehe + 2));
    MosaiksteinZeichnen(&g, *stein);
  }
  fenster.BitBlt(platz.left, platz.top, platz.Width(), platz.Height(), &puffer, 0, 0, SRCCOPY);
  puffer.SelectObject(alt);
}

// ---------------------------------------------------------------------------
// Zoom

void CMosaicView::ZoomAufStein(Mosaikstein* stein) {
  if (!stein)
    return;
  m_zoomZiel = stein;
  // Each tick takes off 25, so nine ticks draw the values from 205 down to 5 and the tenth ends
  // the zoom.
  m_alpha = 230;
  // The tile at column 0, row 0 gets the shrinking frame, all others the growing one.
  m_zoomWaechst = stein->Spalte != 0 || stein->Zeile != 0;
  // m_scopeSichtbar remains set although the window is hidden; it tells OnTimer to bring the scope
  // back.
  if (m_scopeSichtbar)
    m_scope->WerdeUnsichtbar();
  if (m_hWnd) {
    Invalidate();
    SetTimer(kZoomTimer, 15, nullptr);
  }
}

void CMosaicView::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kZoomTimer) {
    CView::OnTimer(nIDEvent);
    return;
  }
  m_alpha -= 25;
  if (m_alpha > 0) {
    if (m_zoomZiel)
      Invalidate();
    return;
  }
  // The target is remembered and the zoom fully ended before the event, so the handler sees no
  // running zoom and can start another.
  Mosaikstein* ziel = m_zoomZiel;
  m_alpha = 255;
  m_zoomZiel = nullptr;
  KillTimer(kZoomTimer);
  if (m_scopeSichtbar && m_scopeStein)
    m_scope->WerdeSichtbar();
  Invalidate();
  Melden(ziel, 1, 0);
}

// ---------------------------------------------------------------------------
// Mouse and keys

// Every tile loses the focus; the one under the point takes it unless it is
// blocked. The tile that took it, or null.
CMosaicView::Mosaikstein* CMosaicView::FokusAufPunkt(CPoint point) {
  Mosaikstein* stein = MosaikHitTest(point);
  return MosaiksteinFokus(stein) ? stein : nullptr;
}

void CMosaicView::OnLButtonUp(UINT nFlags, CPoint point) {
  // Keyboard focus is needed for OnKeyUp and OnMouseWheel to reach the view.
  SetFocus();
  if (Mosaikstein* stein = FokusAufPunkt(point)) {
    Invalidate();
    Melden(stein, 2, nFlags);
    return;
  }
  Invalidate();
  // Only reached when no tile took the focus, so a click on the scope's tile is passed to the
  // panes only if that tile is blocked.
  if (ScopeSichtbar()) {
    // The scope's panes take their mouse messages in screen coordinates.
    CPoint bildschirm = point;
    ClientToScreen(&bildschirm);
    for (CWnd* pane = m_scope->PanesWindow()->GetWindow(GW_CHILD); pane; pane = pane->GetWindow(GW_HWNDNEXT))
      pane->SendMessage(WM_LBUTTONUP, nFlags, MAKELPARAM(bildschirm.x, bildschirm.y));
  }
  CView::OnLButtonUp(nFlags, point);
}

// Windows sends a button-up before and after the double click, so the owner normally gets event 2,
// then 0, then 2 again.
void CMosaicView::OnLButtonDblClk(UINT nFlags, CPoint point) {
  Mosaikstein* stein = FokusAufPunkt(point);
  Invalidate();
  if (stein)
    Melden(stein, 0, nFlags);
}

void CMosaicView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (ScopeSichtbar() && m_scope->Tastatursteuerung(nChar))
    return;
  CView::OnKeyUp(nChar, nRepCnt, nFlags);
}

BOOL CMosaicView::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  if (!ScopeSichtbar())
    return CView::OnMouseWheel(nFlags, zDelta, pt);
  // A negative delta means the wheel was turned towards the user. The point is in screen
  // coordinates, as WM_MOUSEWHEEL delivers it.
  m_scope->MausradSteuerung(nFlags, zDelta < 0, pt);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Tooltips

BOOL CMosaicView::PreTranslateMessage(MSG* pMsg) { return CView::PreTranslateMessage(pMsg); }

// The result and uId are both the tile's index, which OnToolTipText gets back as idFrom to find
// the tile. Since indices start at 1, none collides with -1, the answer for no tooltip.
INT_PTR CMosaicView::OnToolHitTest(CPoint point, TOOLINFOW* pTI) const {
  const Mosaikstein* stein = MosaikHitTest(point);
  if (!stein || !stein->Tooltip[0])
    return -1;
  if (pTI) {
    pTI->hwnd = m_hWnd;
    pTI->uId = static_cast<UINT_PTR>(stein->Index);
    pTI->rect = PixelRechteck(*stein);
    pTI->lpszText = LPSTR_TEXTCALLBACKW;
  }
  return stein->Index;
}

// The request's own buffer holds 79 characters and the terminator.
BOOL CMosaicView::OnToolTipText(UINT, NMHDR* pNMHDR, LRESULT* pResult) {
  if (!pNMHDR)
    return FALSE;
  const Mosaikstein* stein = SteinBeiIndex(static_cast<int>(pNMHDR->idFrom));
  const wchar_t* text = stein ? stein->Tooltip : L"";
  constexpr int kZeichen = 80;
  if (pNMHDR->code == TTN_NEEDTEXTA) {
    auto* info = reinterpret_cast<NMTTDISPINFOA*>(pNMHDR);
    const int laenge = static_cast<int>(wcsnlen(text, kZeichen - 1));
    // The length excludes the terminator, so the conversion writes none. If it fails, for instance
    // because the multibyte text does not fit, it returns 0 and the tooltip becomes empty.
    const int n = ::WideCharToMultiByte(CP_THREAD_ACP, 0, text, laenge, info->szText, kZeichen - 1, nullptr, nullptr);
    info->szText[std::clamp(n, 0, kZeichen - 1)] = 0;
    info->lpszText = info->szText;
  } else {
    auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
    wcsncpy(info->szText, text, kZeichen - 1);
    info->szText[kZeichen - 1] = 0;
    info->lpszText = info->szText;
  }
  if (pResult)
    *pResult = 0;
  return TRUE;
}

// ---------------------------------------------------------------------------
// Scope preferences

void CMosaicView::SetScopePrefResName(const wchar_t* name) { TextKopieren(m_prefName, name); }

// Formed with %u: the old C runtime knows no size prefix.
CString CMosaicView::ScopePrefSchluessel() const {
  CString schluessel;
  schluessel.Format(L"%s-%u", m_prefName, m_prefIndex);
  return schluessel;
}

void CMosaicView::SelectScopePrefs(unsigned index) {
  // Saving comes first, while the curves are still registered and the prefix still names the old
  // index. Selecting the current index again saves and removes the curves but loads nothing.
  ScopePrefsSpeichern(true);
  m_scope->AlleKurvenAbmelden();
  if (index != m_prefIndex) {
    m_prefIndex = index;
    ScopePrefsSpeichern(false);
  }
}

// True stores, false loads, both under the prefix formed from the current name and index. Without
// a Preference sea nothing happens.
void CMosaicView::ScopePrefsSpeichern(bool speichern) {
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (!sea)
    return;
  const CString schluessel = ScopePrefSchluessel();
  if (speichern)
    m_scope->EinstellungenSpeichern(sea, schluessel);
  else
    m_scope->EinstellungenLaden(sea, schluessel);
}
