/*
 * Runs the scale strip of one axis (0 is x, 1 is y, 2 is z): number labels, unit, scroll bar and
 * four zoom buttons. The scope holds the scale values; this code turns them into texts and
 * positions, and hands scrolling, buttons and menu commands back to the scope as calls. Anordnen
 * places the windows and then calls BeschriftungAktualisieren, which fills in the texts for its
 * axis. That step also sets m_faktor, m_stellen and m_einheit, which the cursor texts use later.
 * Label texts are kept apart from their windows, so BeschriftungDrucken can print them from
 * memory.
 */
#include "scope/ScaleArea.h"

#include <dovrane/DateTimeFormat.h>
#include <dovrane/LibMgr.h>
#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>

#include <cmath>
#include <cwchar>

#include "scope/CnScope.h"
#include "scope/Legende.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"
#include "resource.h"

namespace {

// Creates the font on the first call and leaves an existing one alone, so controls that already
// use it keep a valid handle.
void ScaleSchrift(CFont& schrift, int hoehe, const wchar_t* name) {
  if (!schrift.GetSafeHandle())
    schrift.CreateFont(hoehe, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                       CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, name);
}

// Does nothing for a window not yet created, which lets the layout code run for controls that this
// axis never makes.
void ScaleBewegen(CWnd& fenster, const CRect& rect) {
  if (fenster.GetSafeHwnd())
    fenster.MoveWindow(&rect, TRUE);
}

void ScaleZeigen(CWnd& fenster, bool an) {
  if (fenster.GetSafeHwnd() && (fenster.IsWindowVisible() != FALSE) != an)
    fenster.ShowWindow(an ? SW_SHOWNA : SW_HIDE);
}

// Copies the text into the caller's buffer of 128 characters.
wchar_t* ScaleKopieren(wchar_t* puffer, const CString& text) {
  // wcsncpy writes no terminator when the text fills the space, so the last place is set by hand.
  // Longer texts are cut to kTextPuffer - 1 characters.
  wcsncpy(puffer, text.GetString(), CnScaleArea::kTextPuffer - 1);
  puffer[CnScaleArea::kTextPuffer - 1] = L'\0';
  return puffer;
}

}  // namespace

IMPLEMENT_DYNAMIC(CnScaleArea, CnScopeTeilWnd)

BEGIN_MESSAGE_MAP(CnScaleArea, CnScopeTeilWnd)
  ON_WM_HSCROLL()
  ON_WM_VSCROLL()
  ON_WM_RBUTTONDOWN()
  ON_WM_CTLCOLOR()
END_MESSAGE_MAP()

CnScaleArea::CnScaleArea(CnScope* scope, int achse)
    : m_scope(scope),
      m_achse(achse),
      m_zeile(::GetSystemMetrics(SM_CYHSCROLL)),
      m_knopf(::GetSystemMetrics(SM_CXHSCROLL)),
      m_inBenutzung(achse == 0 ? 9 : achse == 1 ? 5 : 0) {
  // No window exists yet, so this only prepares the texts; Create adds the label windows. The
  // counts are the starting capacity; only the y axis enlarges it later.
  BeschriftungenAnlegen(achse == 0 ? 19 : achse == 1 ? 60 : 1);
}

CnScaleArea::~CnScaleArea() {
  // The label windows are children: they go with the area, then their objects.
  if (GetSafeHwnd())
    DestroyWindow();
  m_beschriftungen.clear();
}

// Replaces all labels and gives them their number as a first text. When the area already has a
// window, the label windows are made at once, at zero size, so a layout pass has to follow.
void CnScaleArea::BeschriftungenAnlegen(int anzahl) {
  m_beschriftungen.clear();
  m_beschriftungen.resize(static_cast<std::size_t>(anzahl));
  for (int i = 0; i < anzahl; ++i) {
    Beschriftung& b = m_beschriftungen[static_cast<std::size_t>(i)];
    b.text.Format(L"%d", i + 1);
    if (GetSafeHwnd())
      BeschriftungsFensterErzeugen(b, i);
  }
}

void CnScaleArea::BeschriftungsFensterErzeugen(Beschriftung& b, int nummer) {
  const DWORD ausrichtung = m_achse == 1 ? SS_LEFT : SS_CENTER;
  // The z axis keeps m_inBenutzung at 0, yet its single label has to show, hence the separate
  // test.
  const bool sichtbar = m_achse == 2 || nummer < m_inBenutzung;
  b.fenster = std::make_unique<CStatic>();
  b.fenster->Create(b.text, WS_CHILD | ausrichtung | SS_NOPREFIX | (sichtbar ? WS_VISIBLE : 0), CRect(0, 0, 0, 0),
                    this);
  // The fonts must exist by now, so Create makes them before it makes the labels.
  b.fenster->SetFont(m_achse == 2 ? &m_schmal10 : &m_arial11, FALSE);
}

BOOL CnScaleArea::Create(CnScope* scope, CWnd* parent, const CRect& rect) {
  m_scope = scope;
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  if (!StaticErzeugen(parent, rect, kFensterId, m_achse != 2))
    return FALSE;
  // The scope's own measures replace the system metrics that the constructor started with.
  m_zeile = scope->m_beschriftungHoehe;
  m_knopf = scope->m_buttonBreite;
  // Right edge of the label column: a band of 100 with a margin of 5 and a row of 17 leaves 77.
  m_spalteRechts = scope->m_yBand - scope->m_skalaRand1 - m_zeile - 1;
  ScaleSchrift(m_arial11, 11, L"Arial");
  ScaleSchrift(m_schmal11, 11, L"Arial Narrow");
  ScaleSchrift(m_schmal9, 9, L"Arial Narrow");
  ScaleSchrift(m_schmal10, 10, L"Arial Narrow");

  m_bildlauf.Create(WS_CHILD | WS_VISIBLE | (m_achse == 0 ? SBS_HORZ : SBS_VERT), CRect(0, 0, 0, 0), this,
                    kBildlaufId);
  // Positions are thousandths of the data range; BildlaufAktualisieren and Bildlauf convert with
  // the same 1000.
  m_bildlauf.SetScrollRange(0, 1000, FALSE);

  // The z area's fourth button moves its scale to the top of the data.
  const UINT ids[4] = {kZoomRein, kZoomRaus, kZoomAuto, m_achse == 2 ? kZOben : kZoomNull};
  const UINT null = m_achse == 0 ? IDI_SCOPE_ZOOM_NULL_X : m_achse == 1 ? IDI_SCOPE_ZOOM_NULL_Y : IDI_SCOPE_ZOOM_OBEN;
  const UINT icons[4] = {IDI_SCOPE_ZOOM_REIN, IDI_SCOPE_ZOOM_RAUS, IDI_SCOPE_ZOOM_AUTO, null};
  for (int i = 0; i < 4; ++i) {
    m_knoepfe[i].Create(L"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON | BS_ICON, CRect(0, 0, 0, 0), this, ids[i]);
    // Shared icons belong to the system and need no DestroyIcon.
    auto icon = static_cast<HICON>(
        ::LoadImageW(ScopeDLL.hResource, MAKEINTRESOURCEW(icons[i]), IMAGE_ICON, 16, 16, LR_SHARED));
    m_knoepfe[i].SetIcon(icon);
  }

  for (std::size_t i = 0; i < m_beschriftungen.size(); ++i)
    BeschriftungsFensterErzeugen(m_beschriftungen[i], static_cast<int>(i));
  m_ersterWertText = L"0";
  m_ersterWert.Create(L"0", WS_CHILD | WS_VISIBLE | SS_NOPREFIX | (m_achse == 2 ? SS_CENTER : SS_LEFT),
                      CRect(0, 0, 0, 0), this);
  m_ersterWert.SetFont(m_achse == 2 ? &m_schmal10 : &m_arial11, FALSE);
  const wchar_t* name = m_achse == 0 ? L"x" : m_achse == 1 ? L"y" : L"z";
  m_einheit = name;
  const DWORD einheitStil = m_achse == 0 ? SS_RIGHT : m_achse == 1 ? SS_LEFT : SS_CENTER;
  m_einheitFenster.Create(name, WS_CHILD | WS_VISIBLE | SS_NOPREFIX | einheitStil, CRect(0, 0, 0, 0), this);
  m_einheitFenster.SetFont(m_achse == 2 ? &m_schmal10 : &m_arial11, FALSE);
  // Only the y axis has a unit per pane. These windows start hidden, and YSichtbarkeit decides
  // when they show.
  if (m_achse == 1)
    for (CStatic& p : m_paneEinheit) {
      p.Create(L"y", WS_CHILD | SS_LEFT | SS_NOPREFIX, CRect(0, 0, 0, 0), this);
      p.SetFont(&m_arial11, FALSE);
    }
  // A child of the unit window, so its rectangle counts from there. It holds the raised exponent
  // that EinheitSetzen shows for level units.
  m_hochzahl.Create(L"", WS_CHILD | SS_LEFT | SS_NOPREFIX, CRect(13, -3, 35, 7), &m_einheitFenster);
  m_hochzahl.SetFont(&m_schmal10, FALSE);

  m_tooltip.Create(this);
  m_tooltip.Activate(TRUE);
  // The tools start with an empty area, because the buttons have no place yet; ToolRechteck sets
  // it after each move.
  const CRect leer(0, 0, 0, 0);
  m_tooltip.AddTool(this, ScopeStringLaden(IDS_SCOPE_ZOOM_REIN), &leer, kZoomRein);
  m_tooltip.AddTool(this, ScopeStringLaden(IDS_SCOPE_ZOOM_RAUS), &leer, kZoomRaus);
  m_tooltip.AddTool(this, ScopeStringLaden(m_achse == 0 ? IDS_SCOPE_AUTOSKALA_X : IDS_SCOPE_AUTOSKALA_Y), &leer,
                    kZoomAuto);
  m_tooltip.AddTool(this, ScopeStringLaden(m_achse == 2 ? IDS_SCOPE_ZUM_SKALENENDE : IDS_SCOPE_SKALA_AB_NULL), &leer,
                    ids[3]);
  // The text is only a placeholder until ZBeschriften writes the real range and unit.
  if (m_achse == 2)
    for (UINT tool : {kLabelTool, kErsterWertTool, kEinheitTool})
      m_tooltip.AddTool(this, L"[0, 1] z", &leer, static_cast<UINT_PTR>(tool));
  return TRUE;
}

LRESULT CnScaleArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  TooltipWeitergeben(m_tooltip, message, wParam, lParam);
  return CnScopeTeilWnd::WindowProc(message, wParam, lParam);
}

// Static controls are drawn without a background of their own, so the area shows through. The
// brush is a stock object and must not be deleted.
HBRUSH CnScaleArea::OnCtlColor(CDC* dc, CWnd* fenster, UINT farbArt) {
  if (farbArt == CTLCOLOR_STATIC) {
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH));
  }
  return CnScopeTeilWnd::OnCtlColor(dc, fenster, farbArt);
}

// The tools are registered on the area, not on the control, so the screen rectangle is converted
// to the area's client coordinates. Call it after the control was moved, or the tip stays at the
// old place.
void CnScaleArea::ToolRechteck(UINT_PTR id, CWnd& fenster) {
  if (!m_tooltip.GetSafeHwnd() || !fenster.GetSafeHwnd())
    return;
  CRect r;
  fenster.GetWindowRect(&r);
  ScreenToClient(&r);
  m_tooltip.SetToolRect(this, id, &r);
}

// ---- number texts

int CnScaleArea::Nachkommastellen(int exponent, double mantisse, double& faktor, int& praefix, bool ohnePraefix) {
  // Picks a power of 1000 to pull out of the numbers and returns the decimals that remain.
  // Exponent -4 gives factor 1e3, prefix -1 and one decimal, so 0.0001 reads 0.1 in thousandths.
  // Exponent 7 gives factor 1e-6, prefix 2 and no decimals. The unit must later be shifted by 3 *
  // praefix to match.
  faktor = 1.0;
  praefix = 0;
  int d = exponent < 0 ? -exponent : 0;
  if (!ohnePraefix) {
    if (d >= 12) {
      faktor = 1e12, praefix = -4, d -= 12;
    } else if (d >= 9) {
      faktor = 1e9, praefix = -3, d -= 9;
    } else if (d >= 6) {
      faktor = 1e6, praefix = -2, d -= 6;
    } else if (d >= 3) {
      faktor = 1e3, praefix = -1, d -= 3;
    } else if (exponent >= 12) {
      faktor = 1e-12, praefix = 4;
    } else if (exponent >= 9) {
      faktor = 1e-9, praefix = 3;
    } else if (exponent >= 6) {
      faktor = 1e-6, praefix = 2;
    } else if (exponent >= 3) {
      faktor = 1e-3, praefix = 1;
    }
  }
  // Steps of 1.5 and 1.2 put every other label between whole numbers.
  if ((mantisse == 1.5 || mantisse == 1.2) &&
      (exponent <= 0 || exponent == 3 || exponent == 6 || exponent == 9))
    ++d;
  // With mantissa 1.5 and exponent 0 the labels run 1.5, 3.0, 4.5, so one decimal is returned
  // instead of none.
  return d;
}

// The buffer must hold kTextPuffer characters. With decimals the number is padded to a least
// width; without, it is cut towards zero and large values get a thin space before the last three
// digits.
wchar_t* CnScaleArea::WertText(double wert, wchar_t* puffer, int stellen, const wchar_t* suffix) {
  if (!suffix)
    suffix = L"";
  CString text;
  if (stellen > 0) {
    CString format;
    // Builds the format at run time: two decimals give a format of width 5 and precision 2,
    // followed by the suffix.
    format.Format(L"%%%d.%df%%s", stellen + 3, stellen);
    text.Format(format, wert, suffix);
  } else {
    // Beyond int the label is meaningless anyway; clamp rather than overflow.
    const double t = std::trunc(wert);
    // The negated comparison also catches NaN, which would be undefined to convert; it ends up at
    // the lower bound.
    const int n = !(t > -2147483647.0) ? -2147483647 : t > 2147483647.0 ? 2147483647 : static_cast<int>(t);
    // 10000 stays in one piece, while 12345 becomes 12 and 345 with the thin space between.
    // Negative numbers take the first branch and are never split.
    if (n <= 10000)
      text.Format(L"%d%s", n, suffix);
    else
      text.Format(L"%d\u2009%03d%s", n / 1000, n % 1000, suffix);
  }
  return ScaleKopieren(puffer, text);
}

// Cuts to three decimals after adding a tenth of a unit, which absorbs small errors of computed
// steps: 2.49995 becomes 2.5, but 0.0024 becomes 0.002. Magnitudes up to 0.0001 and NaN come back
// unchanged.
double CnScaleArea::AufTausendstel(double wert) {
  const double betrag = std::fabs(wert);
  if (!(betrag > 0.0001))
    return wert;
  const double gerundet = std::trunc(betrag * 1000.0 + 0.1) * 0.001;
  return wert < 0.0 ? -gerundet : gerundet;
}

// Both limits belong to the smaller format: 90 still counts in seconds, 5400 still in minutes and
// seconds.
const wchar_t* CnScaleArea::ZeitEinheit(double datenMax) {
  if (datenMax <= 90.0)
    return L"s";
  if (datenMax <= 5400.0)
    return L"m:s";
  return L"h:m:s";
}

// Uses the factor, decimals and unit of the last labelling with one decimal more, so the cursor
// reads finer than the scale. Before the first labelling these values do not fit the axis.
wchar_t* CnScaleArea::CursorWertText(double wert, wchar_t* puffer, bool mitEinheit) const {
  WertText(wert * m_faktor, puffer, m_stellen + 1, L"");
  if (mitEinheit) {
    // The number is copied out first, because the longer text is written back into the same
    // buffer.
    CString text = puffer;
    text += L" ";
    text += m_einheit;
    ScaleKopieren(puffer, text);
  }
  return puffer;
}

// Expects a value already scaled, as m_faktor is not applied here. Below 100 it adds one decimal:
// with m_stellen at 1, 42.5 gets two and 250 gets one.
wchar_t* CnScaleArea::KurzWertText(double wert, wchar_t* puffer) const {
  return WertText(wert, puffer, m_stellen + (std::fabs(wert) < 100.0 ? 1 : 0), L"");
}

// ---- labels

const CString& CnScaleArea::BeschriftungsText(int i) const {
  // The function returns a reference, so the empty text for a bad index has to outlive the call.
  static const CString leer;
  return i >= 0 && i < Kapazitaet() ? m_beschriftungen[static_cast<std::size_t>(i)].text : leer;
}

int CnScaleArea::BeschriftungsOffset(int i) const {
  return i >= 0 && i < Kapazitaet() ? m_beschriftungen[static_cast<std::size_t>(i)].offset : 0;
}

CWnd* CnScaleArea::BeschriftungsFenster(int i) const {
  return i >= 0 && i < Kapazitaet() ? m_beschriftungen[static_cast<std::size_t>(i)].fenster.get() : nullptr;
}

// Sets the text only when it differs, which spares a repaint of the many labels that stay the same
// while scrolling.
void CnScaleArea::FensterText(CWnd& fenster, const CString& text) {
  if (!fenster.GetSafeHwnd())
    return;
  CString alt;
  fenster.GetWindowText(alt);
  if (alt != text)
    fenster.SetWindowText(text);
}

// The text is stored even without a window, since printing and BeschriftungsText read it from
// here.
void CnScaleArea::TextSetzen(Beschriftung& b, const CString& text) {
  b.text = text;
  if (b.fenster)
    FensterText(*b.fenster, text);
}

void CnScaleArea::BeschriftungAktualisieren() {
  if (!m_scope)
    return;
  if (m_achse == 0)
    XBeschriften();
  else if (m_achse == 1)
    YBeschriften();
  else
    ZBeschriften();
  // One redraw for all: the labels are transparent, so the area behind them must be erased or old
  // digits would show through.
  if (GetSafeHwnd())
    RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
}

void CnScaleArea::XLabelAnzahlAnpassen() {
  // Ten divisions give nine labels, because the scale start has a window of its own and the end
  // gets none. The capacity caps the count.
  const int anzahl = std::max(0, std::min(m_scope->m_teilungX - 1, Kapazitaet()));
  m_inBenutzung = anzahl;
  for (int i = 0; i < Kapazitaet(); ++i)
    if (CWnd* f = BeschriftungsFenster(i))
      ScaleZeigen(*f, i < anzahl);
}

// Takes factor, decimals and prefix from the scale step first; the texts and the unit below depend
// on them.
void CnScaleArea::XBeschriften() {
  CnScope& s = *m_scope;
  m_zeitachse = s.m_xZeitachse;
  int praefix = 0;
  m_stellen = Nachkommastellen(s.m_x.exponent, s.m_x.mantisse, m_faktor, praefix, m_zeitachse);
  const wchar_t* suffix = praefix == 0 && s.m_xEinheit.unit() == cuDegree ? L"\u00B0" : L"";
  // Labels that come into use now may never have been placed, so a grown count triggers a new
  // layout. An empty m_rect means that Anordnen has not run, and it will do the placing.
  const int alt = m_inBenutzung;
  XLabelAnzahlAnpassen();
  if (m_inBenutzung > alt && !m_rect.IsRectEmpty())
    XBeschriftungAnordnen(m_rect.Width());
  wchar_t puffer[kTextPuffer];
  auto text = [&](double wert) {
    if (!m_zeitachse)
      return CString(WertText(wert * m_faktor, puffer, m_stellen, suffix));
    CString t = DateTimeFormat::SecondsToDHMS(wert, static_cast<unsigned>(m_stellen), s.m_x.datenMax);
    return t + suffix;
  };
  m_ersterWertText = text(s.m_x.min);
  FensterText(m_ersterWert, m_ersterWertText);
  // Label 0 stands one step after the start: with a start of 10 and a step of 5 the texts are 15,
  // 20, 25.
  for (int i = 0; i < m_inBenutzung; ++i)
    TextSetzen(m_beschriftungen[static_cast<std::size_t>(i)], text(s.m_x.min + (i + 1) * s.m_x.Schritt()));
  if (m_zeitachse) {
    m_zeitEinheit = ZeitEinheit(s.m_x.datenMax);
    m_einheit = m_zeitEinheit;
  } else {
    CMeasuringUnit einheit(s.m_xEinheit);
    // The numbers were divided by the same power that the unit gains: prefix 1 turns 2000 V into 2
    // kV.
    einheit.exponent(static_cast<std::int16_t>(einheit.exponent() + 3 * praefix));
    m_einheit = einheit.prefixunit(true);
  }
  FensterText(m_einheitFenster, m_einheit);
  // A unit of five or more characters switches to the narrow font to fit its space.
  if (m_einheitFenster.GetSafeHwnd())
    m_einheitFenster.SetFont(m_einheit.GetLength() < 5 ? &m_arial11 : &m_schmal11, TRUE);
  BildlaufAktualisieren(s.m_x.datenMin, s.m_x.datenMax, s.m_x.min, s.m_x.max);
}

void CnScaleArea::YLabelAnzahlAnpassen() {
  // All panes share one label array. Eight panes of ten divisions need 72 labels, more than the 60
  // made at the start, and so force a new array.
  const int noetig = std::max(0, m_scope->m_teilungY - 1) * static_cast<int>(m_scope->m_aktivePanes);
  if (noetig > Kapazitaet()) {
    // Set before the labels are made, because their windows take their visibility from this count.
    m_inBenutzung = noetig;
    for (Beschriftung& b : m_beschriftungen)
      if (b.fenster && b.fenster->GetSafeHwnd())
        b.fenster->DestroyWindow();
    // The new windows have no position; both callers lay them out right afterwards.
    BeschriftungenAnlegen(noetig);
    return;
  }
  m_inBenutzung = noetig;
}

// Treats zero panes as one, so that the buttons and the scroll bar still get a sensible lower end.
int CnScaleArea::UntersteDesPanes() const {
  const CnScope& s = *m_scope;
  const int n = static_cast<int>(std::max(1u, s.m_aktivePanes));
  return s.PanePosition(n - 1) + s.m_paneHoehe - s.m_paneLuecke;
}

void CnScaleArea::YBeschriften() {
  CnScope& s = *m_scope;
  int globalPraefix = 0;
  double globalFaktor = 1.0;
  // The common scale is worked out even when each pane has its own, because m_stellen and m_faktor
  // describe it for the cursor texts.
  const int globalStellen = Nachkommastellen(s.m_y.exponent, s.m_y.mantisse, globalFaktor, globalPraefix, false);
  m_stellen = globalStellen;
  m_faktor = globalFaktor;
  const wchar_t* suffix = globalPraefix == 0 && s.m_yEinheit.unit() == cuDegree ? L"\u00B0" : L"";
  const int alt = Kapazitaet();
  YLabelAnzahlAnpassen();
  // Has to precede the texts: it also reaches labels that YLabelAnzahlAnpassen has just replaced.
  if (Kapazitaet() != alt || !m_rect.IsRectEmpty())
    YBeschriftungAnordnen(m_rect.Width() - s.m_skalaRand1, m_rect.Height());

  wchar_t puffer[kTextPuffer];
  // With separate scales there is no common start value, so the field stays empty.
  m_ersterWertText = s.m_globaleY ? CString(WertText(s.m_y.min * globalFaktor, puffer, globalStellen, L"")) : CString();
  FensterText(m_ersterWert, m_ersterWertText);
  const int teilung = s.m_teilungY;
  const int n = static_cast<int>(s.m_aktivePanes);
  int praefix = globalPraefix;
  for (int p = 0; p < n; ++p) {
    int stellen = globalStellen;
    double faktor = globalFaktor;
    praefix = globalPraefix;
    const CnScope::Achse_t& a = s.m_paneY[p];
    if (!s.m_globaleY)
      stellen = Nachkommastellen(a.exponent, a.mantisse, faktor, praefix, false);
    // Start and step are rounded after scaling, so that the error does not grow over the labels of
    // a pane.
    const double schritt = AufTausendstel(a.mantisse * a.dekade * faktor);
    const double start = AufTausendstel(a.min * faktor);
    // A spectrogram running across the pane has no y values to label.
    const bool leer = s.m_durchlaufRichtung == 1 && s.PaneIstSpektrogramm(p);
    // Blocks count from the bottom pane up, and labels within a block from the bottom too. With
    // three panes of five divisions, pane 0 has block 2 and labels 8 to 11. YBeschriftungAnordnen
    // and BeschriftungDrucken use the same numbering, so change them together.
    const int block = n - 1 - p;
    for (int j = 1; j < teilung; ++j) {
      const std::size_t e = static_cast<std::size_t>(block * (teilung - 1) + j - 1);
      if (e < m_beschriftungen.size())
        TextSetzen(m_beschriftungen[e], leer ? CString() : CString(WertText(start + j * schritt, puffer, stellen, suffix)));
    }
    EinheitSetzen(m_paneEinheit[p], s.m_paneYEinheit[p], praefix);
    // EinheitSetzen leaves its result in m_einheit; it is saved here for printing before the next
    // pane overwrites it.
    m_paneEinheitText[p] = m_einheit;
  }
  // Runs after the loop on purpose: m_einheit must end up holding the unit of the whole area.
  EinheitSetzen(m_einheitFenster, s.m_yEinheit, praefix);
  YSichtbarkeit();
  BildlaufAktualisieren(s.m_y.datenMin, s.m_y.datenMax, s.m_y.min, s.m_y.max);
}

void CnScaleArea::ZBeschriften() {
  CnScope& s = *m_scope;
  int praefix = 0;
  m_stellen = Nachkommastellen(s.m_z.exponent, s.m_z.mantisse, m_faktor, praefix, false);
  wchar_t puffer[kTextPuffer];
  const CString maximum = WertText(s.m_z.max * m_faktor, puffer, m_stellen, L"");
  const CString minimum = WertText(s.m_z.min * m_faktor, puffer, m_stellen, L"");
  // The z axis has one label, for the upper end; the lower end goes into m_ersterWert.
  TextSetzen(m_beschriftungen[0], maximum);
  m_ersterWertText = minimum;
  FensterText(m_ersterWert, minimum);
  CMeasuringUnit einheit(s.m_zEinheit);
  einheit.exponent(static_cast<std::int16_t>(einheit.exponent() + 3 * praefix));
  m_einheit = einheit.prefixunit(true);
  FensterText(m_einheitFenster, m_einheit);
  // The strip is narrow, so its three text fields all repeat the full range as a tip, in the form
  // [0, 5] V.
  if (m_tooltip.GetSafeHwnd()) {
    CString tip;
    tip.Format(L"[%s, ", minimum.GetString());
    tip += maximum + L"] " + m_einheit;
    for (UINT tool : {kLabelTool, kErsterWertTool, kEinheitTool})
      m_tooltip.UpdateTipText(tip, this, static_cast<UINT_PTR>(tool));
  }
  BildlaufAktualisieren(s.m_z.datenMin, s.m_z.datenMax, s.m_z.min, s.m_z.max);
}

// Writes the unit to the window and stores its text in m_einheit as well. Only the area's own unit
// window has the raised exponent beside it; the pane windows get plain text.
void CnScaleArea::EinheitSetzen(CWnd& ziel, const CMeasuringUnit& einheit, int praefix) {
  const bool flaeche = &ziel == &m_einheitFenster;
  CMeasuringUnit e(einheit);
  if (praefix != 0 && e.is_db()) {
    if (flaeche) {
      // A level keeps its unit; the power of ten stands above it.
      FensterText(ziel, L"10    " + e.prefixunit(false));
      CString hoch;
      hoch.Format(L"%d", 3 * praefix);
      FensterText(m_hochzahl, hoch);
      ScaleZeigen(m_hochzahl, true);
    }
    // Even when the window shows a power of ten, m_einheit gets the form with the exponent worked
    // in, because cursor and print texts have no raised digit.
    e.exponent(static_cast<std::int16_t>(e.exponent() + 3 * praefix));
    m_einheit = e.prefixunit(true);
    if (!flaeche)
      FensterText(ziel, m_einheit);
    return;
  }
  if (praefix != 0)
    e.exponent(static_cast<std::int16_t>(e.exponent() + 3 * praefix));
  m_einheit = e.prefixunit(false);
  FensterText(ziel, m_einheit);
  // Takes away the raised exponent that an earlier level unit may have left.
  if (flaeche) {
    FensterText(m_hochzahl, CString());
    ScaleZeigen(m_hochzahl, false);
  }
}

// ---- layout

void CnScaleArea::Anordnen(const CRect& rect) {
  Bewegen(rect);
  // Remembered because the labelling code lays out again by itself; a filled m_rect also tells it
  // that a layout exists.
  m_rect = rect;
  if (!m_scope)
    return;
  m_spalteRechts = m_scope->m_yBand - m_scope->m_skalaRand1 - m_zeile - 1;
  const int w = rect.Width();
  const int h = rect.Height();
  if (m_achse == 0)
    XAnordnen(w, h - m_scope->m_skalaRand2);
  else if (m_achse == 1)
    YAnordnen(w - m_scope->m_skalaRand1, h);
  else
    ZAnordnen(w, h);
  // Comes last, since it may add labels that need the rectangle and column set above.
  BeschriftungAktualisieren();
}

// The fourth button sits at the left end, the other three at the right, the scroll bar between.
// With w = 400 and buttons of 17, the bar ends at 349 and the buttons start at 349, 366 and 383.
void CnScaleArea::XAnordnen(int w, int h) {
  const int einzug = m_scope->m_paneEinzug;
  const int zeile = m_zeile;
  const int b = m_knopf;
  ScaleBewegen(m_bildlauf, CRect(einzug + b, h - zeile, w - 3 * b, h));
  ScaleBewegen(m_knoepfe[3], CRect(einzug, h - zeile, einzug + b, h));
  for (int i = 0; i < 3; ++i)
    ScaleBewegen(m_knoepfe[i], CRect(w - (3 - i) * b, h - zeile, w - (2 - i) * b, h));
  for (int i = 0; i < 4; ++i)
    ToolRechteck(m_knoepfe[i].GetDlgCtrlID(), m_knoepfe[i]);
  XLabelAnzahlAnpassen();
  XBeschriftungAnordnen(w);
}

// Each label is one step wide and starts half a step early, so its centre falls on its grid line:
// with a width of 500, ten divisions and no inset, label 0 spans 25 to 75 around 50.
void CnScaleArea::XBeschriftungAnordnen(int w) {
  const int einzug = m_scope->m_paneEinzug;
  const double schritt = static_cast<double>(w) / std::max(1, m_scope->m_teilungX);
  const int halb = static_cast<int>(schritt / 2);
  ScaleBewegen(m_ersterWert, CRect(einzug, 1, einzug + halb, 1 + m_zeile));
  for (int i = 0; i < m_inBenutzung; ++i) {
    Beschriftung& b = m_beschriftungen[static_cast<std::size_t>(i)];
    // The product is rounded, not the step, so that fractions do not add up across the scale.
    b.offset = einzug + halb + static_cast<int>(std::lrint(i * schritt));
    if (b.fenster)
      ScaleBewegen(*b.fenster, CRect(b.offset, 1, b.offset + static_cast<int>(schritt), 1 + m_zeile));
  }
  ScaleBewegen(m_einheitFenster, CRect(w - static_cast<int>(0.6 * schritt), 1, w, 1 + m_zeile));
}

void CnScaleArea::YAnordnen(int w, int h) {
  const int b = m_knopf;
  // The four buttons are stacked so that the last one ends level with the lowest pane; the scroll
  // bar fills what is above them.
  const int unten = UntersteDesPanes() - 4 * b;
  ScaleBewegen(m_bildlauf, CRect(w - m_zeile, m_scope->m_stapelRand, w, unten));
  for (int i = 0; i < 4; ++i) {
    ScaleBewegen(m_knoepfe[i], CRect(w - m_zeile, unten + i * b, w, unten + (i + 1) * b));
    ToolRechteck(m_knoepfe[i].GetDlgCtrlID(), m_knoepfe[i]);
  }
  YLabelAnzahlAnpassen();
  YBeschriftungAnordnen(w, h);
}

void CnScaleArea::YBeschriftungAnordnen(int w, int h) {
  const CnScope& s = *m_scope;
  const int teilung = std::max(1, s.m_teilungY);
  const int n = static_cast<int>(s.m_aktivePanes);
  const int zeile = m_zeile;
  // Height that all labels would need in one row each. At h = 900 and rows of 17 with ten
  // divisions, five panes need 850, over 810, and count as crowded; eight need 1360, over 1200,
  // and count as very crowded.
  const int bedarf = teilung * n * zeile;
  m_gedraengt = bedarf > 9 * h / 10;
  m_sehrGedraengt = bedarf > 4 * h / 3;
  const int hoehe = zeile + (m_gedraengt ? 0 : 2);
  // With the legend out of the way the labels may reach up to the scroll bar; otherwise they stop
  // where the legend begins.
  const int rechts = s.m_legendeBeiseite ? w - zeile - 2 : m_spalteRechts;
  CFont* schrift = m_gedraengt ? &m_schmal9 : &m_arial11;
  for (int block = 0; block < n; ++block) {
    const int p = n - 1 - block;
    const int oben = s.PanePosition(p);
    const double schritt = static_cast<double>(s.m_paneHoehe - s.m_paneLuecke) / teilung;
    for (int j = teilung - 2; j >= 0; --j) {
      // Here j counts grid lines from the top while the array counts from the bottom, hence the
      // reversal: with five divisions, j = 3 is the first label of its block.
      const std::size_t e = static_cast<std::size_t>(block * (teilung - 1) + (teilung - 2 - j));
      if (e >= m_beschriftungen.size())
        continue;
      Beschriftung& b = m_beschriftungen[e];
      // Centres the text on the grid line j + 1 steps below the pane's top, two pixels lower.
      b.offset = oben + static_cast<int>(schritt) - zeile / 2 + 2 + static_cast<int>(std::lrint(j * schritt));
      if (b.fenster) {
        ScaleBewegen(*b.fenster, CRect(2, b.offset, rechts, b.offset + hoehe));
        b.fenster->SetFont(schrift, FALSE);
      }
    }
    ScaleBewegen(m_paneEinheit[p], CRect(2, oben, rechts, oben + zeile));
  }
  const int unten = UntersteDesPanes();
  ScaleBewegen(m_ersterWert, CRect(2, unten - zeile, rechts, unten));
  ScaleBewegen(m_einheitFenster, CRect(2, 0, rechts, zeile));
  ScaleBewegen(m_hochzahl, CRect(13, -3, 35, 7));
  // Needed here because the crowding flags have just changed.
  YSichtbarkeit();
}

void CnScaleArea::YSichtbarkeit() {
  if (!GetSafeHwnd())
    return;
  const CnScope& s = *m_scope;
  // At least two, since teilung - 1 is used as a divisor below.
  const int teilung = std::max(2, s.m_teilungY);
  for (int e = 0; e < Kapazitaet(); ++e) {
    CWnd* f = BeschriftungsFenster(e);
    if (!f)
      continue;
    // When crowded only the lowest, the middle and the top label stay.
    const int j = teilung - 2 - e % (teilung - 1);
    // With ten divisions and a very crowded strip, the labels with j = 8, 4 and 0 stay.
    const bool behalten = !m_sehrGedraengt || j == teilung - 2 || j == teilung / 2 - 1 || j == 0;
    ScaleZeigen(*f, e < m_inBenutzung && behalten);
  }
  for (unsigned p = 0; p < 12; ++p)
    ScaleZeigen(m_paneEinheit[p], !m_sehrGedraengt && !s.m_globaleY && p < s.m_aktivePanes);
  ScaleZeigen(m_ersterWert, !m_gedraengt && s.m_globaleY);
  // Takes over from the pane units when those have no room, and serves the common scale.
  ScaleZeigen(m_einheitFenster, m_sehrGedraengt || s.m_globaleY);
}

void CnScaleArea::ZAnordnen(int w, int h) {
  const int b = m_knopf;
  const int links = (w - m_zeile) / 2;
  const int unten = UntersteDesPanes() - 4 * b;
  ScaleBewegen(m_bildlauf, CRect(links, m_scope->m_stapelRand, links + m_zeile, unten));
  for (int i = 0; i < 4; ++i) {
    ScaleBewegen(m_knoepfe[i], CRect(links, unten + i * b, links + m_zeile, unten + (i + 1) * b));
    ToolRechteck(m_knoepfe[i].GetDlgCtrlID(), m_knoepfe[i]);
  }
  // The three texts stand below the panes, beside the x band, in rows of 11 pixels: maximum, unit,
  // minimum.
  const int oben = h - m_scope->m_xBand;
  CWnd* texte[3] = {BeschriftungsFenster(0), &m_einheitFenster, &m_ersterWert};
  const UINT tools[3] = {kLabelTool, kEinheitTool, kErsterWertTool};
  for (int i = 0; i < 3; ++i) {
    if (!texte[i])
      continue;
    ScaleBewegen(*texte[i], CRect(1, oben + 1 + 11 * i, w - 1, oben + 1 + 11 * (i + 1)));
    ToolRechteck(static_cast<UINT_PTR>(tools[i]), *texte[i]);
  }
}

// Puts each legend in the column right of the y labels, its lower edge level with its pane.
// Legends are siblings of this area, not children, so the band's own corner is added to the
// coordinates. Null entries are passed over.
void CnScaleArea::LegendenAnordnen(CnLegende** legenden) {
  if (!legenden || !m_scope)
    return;
  const CnScope& s = *m_scope;
  const CRect& band = s.m_rYSkala;
  const int spalte = s.m_yBand - s.m_skalaRand1 - m_zeile - 1;
  for (unsigned p = 0; p < s.m_aktivePanes; ++p) {
    CnLegende* l = legenden[p];
    if (!l)
      continue;
    // The height comes from the legend's current row count, so call this again after the legends
    // were updated.
    const int unten = band.top + s.PanePosition(static_cast<int>(p)) + s.m_paneHoehe - s.m_paneLuecke;
    l->Bewegen(CRect(band.left + spalte + 1, unten - l->BenoetigteHoehe(), band.left + spalte - 1 + s.m_legendenBand,
                     unten));
  }
}

// ---- scroll bar and scrolling

void CnScaleArea::BildlaufAktualisieren(double datenMin, double datenMax, double skalaMin, double skalaMax) {
  const double spanne = datenMax - datenMin;
  // Written so that NaN fails too; an empty data range leaves the bar as it was and avoids the
  // division below.
  if (!(spanne >= 1e-20) || !m_bildlauf.GetSafeHwnd())
    return;
  const double f = 1000.0 / spanne;
  auto stelle = [f, datenMin](double wert) {
    const double v = (wert - datenMin) * f;
    // Clamped before the conversion, so that far scales stay in range.
    return static_cast<int>(std::lrint(v < 0.0 ? 0.0 : v > 1000.0 ? 1000.0 : v));
  };
  const int a = stelle(skalaMin);
  const int b = stelle(skalaMax);
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 1000;
  info.nPage = static_cast<UINT>(std::max(0, b - a));
  // A vertical bar has its zero at the top, where the large values are. Data 0 to 200 with a scale
  // of 50 to 100 give a = 250, b = 500 and a page of 250; the position is 250 horizontally and 500
  // vertically.
  info.nPos = m_achse == 0 ? a : 1000 - b;
  m_bildlauf.SetScrollInfo(&info, TRUE);
}

void CnScaleArea::OnHScroll(UINT code, UINT pos, CScrollBar* /*bar*/) { Bildlauf(code, pos, true); }

void CnScaleArea::OnVScroll(UINT code, UINT pos, CScrollBar* /*bar*/) { Bildlauf(code, pos, false); }

void CnScaleArea::Bildlauf(UINT code, UINT pos, bool waagerecht) {
  CnScope& s = *m_scope;
  const int achse = AchsenCode();
  const CnScope::Achse_t& a = m_achse == 0 ? s.m_x : m_achse == 1 ? s.m_y : s.m_z;
  const double spanne = a.datenMax - a.datenMin;
  // The reverse of BildlaufAktualisieren: the position stands for the lower scale end on a
  // horizontal bar and for the upper one on a vertical bar. For data 0 to 200, position 500 means
  // 100 either way, and 250 means 50 or 150.
  const double wert = waagerecht ? a.datenMin + pos * spanne / 1000.0 : a.datenMax - pos * spanne / 1000.0;
  // Up a vertical bar is towards larger values, as right is on a horizontal one.
  const int richtung = waagerecht ? 1 : -1;
  const int seite = waagerecht ? s.m_teilungX : s.m_teilungY;
  // The left and right codes have the same values as up and down, so one switch serves both kinds
  // of bar.
  switch (code) {
    case SB_LINELEFT:
      s.SkalaSchrittAusfuehren(achse, -richtung, -1);
      break;
    case SB_LINERIGHT:
      s.SkalaSchrittAusfuehren(achse, richtung, -1);
      break;
    case SB_PAGELEFT:
      s.SkalaSchrittAusfuehren(achse, -richtung * seite, -1);
      break;
    case SB_PAGERIGHT:
      s.SkalaSchrittAusfuehren(achse, richtung * seite, -1);
      break;
    case SB_THUMBTRACK:
      s.SkalaPositionAusfuehrenScroll(achse, wert);
      break;
    // Sent when the thumb is let go. The message is only posted, so the view handles it after the
    // new position was set.
    case SB_THUMBPOSITION:
      s.PostMessageToParentView(WM_SCOPE_SCHIEBER, static_cast<WPARAM>(achse), 0);
      s.SkalaPositionAusfuehren(achse, wert);
      break;
    case SB_LEFT:
      s.SkalaPositionAusfuehren(achse, waagerecht ? a.datenMin : a.datenMax);
      break;
    default:
      break;
  }
}

// ---- buttons and context menu

BOOL CnScaleArea::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Buttons and menu entries arrive here alike. The test works on id ranges, so a new command must
  // lie within one of them to be handled.
  if ((id >= kZoomRein && id <= kZOben) || (id >= kCmdEinstellungen && id <= kCmdBesitzer)) {
    KommandoAusfuehren(id);
    return TRUE;
  }
  return CnScopeTeilWnd::OnCommand(wParam, lParam);
}

void CnScaleArea::OnRButtonDown(UINT /*flags*/, CPoint punkt) {
  // Hosts send the point of their own client area to every child.
  if (!m_scope || !m_scope->PunktImFenster(punkt, this))
    return;
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  CMenu menue;
  if (!menue.LoadMenu(kMenue))
    return;
  CMenu* popup = menue.GetSubMenu(0);
  if (!popup)
    return;
  KontextMenueVorbereiten(*popup);
  // The point counts from the parent window, not from this one, so the parent has to convert it.
  m_scope->m_parent->ClientToScreen(&punkt);
  popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, punkt.x, punkt.y, this);
}

void CnScaleArea::KontextMenueVorbereiten(CMenu& menue) const {
  const CnScope& s = *m_scope;
  auto haken = [&menue](UINT id, bool an) { menue.CheckMenuItem(id, MF_BYCOMMAND | (an ? MF_CHECKED : MF_UNCHECKED)); };
  auto grau = [&menue](UINT id, bool grau) { menue.EnableMenuItem(id, MF_BYCOMMAND | (grau ? MF_GRAYED : MF_ENABLED)); };
  haken(kCmdTreppe, s.m_treppe == 1);
  haken(kCmdMausPosition, s.m_mausMarkieren);
  haken(kCmdKontinuierlichY, s.m_kontinuierlichY);
  grau(kCmdKontinuierlichY, s.m_statisch);
  const UINT texte[3] = {IDS_SCOPE_ABSOLUTE_X, IDS_SCOPE_ZENTRIERTER_Y_ZOOM, IDS_SCOPE_GLOBALE_Y};
  const bool an[3] = {s.m_absX, s.m_yZoomZentriert, s.m_globaleY};
  // One menu entry serves three different switches; m_popupFunktion selects which.
  // KommandoAusfuehren must use the same numbering.
  if (s.m_popupFunktion >= 0 && s.m_popupFunktion <= 2) {
    const int v = s.m_popupFunktion;
    menue.ModifyMenu(kCmdVariante, MF_BYCOMMAND | MF_STRING, kCmdVariante, ScopeStringLaden(texte[v]));
    // Set after ModifyMenu, which replaces the state of the entry along with its text.
    haken(kCmdVariante, an[v]);
    grau(kCmdVariante, v == 0 && !s.m_absXMoeglich);
  }
  if (s.m_besitzerFunktion)
    menue.ModifyMenu(kCmdBesitzer, MF_BYCOMMAND | MF_STRING, kCmdBesitzer, s.m_besitzerText);
  else
    menue.RemoveMenu(kCmdBesitzer, MF_BYCOMMAND);
  grau(kCmdPapier, s.m_ownerView == nullptr);
}

void CnScaleArea::KommandoAusfuehren(UINT id) {
  CnScope& s = *m_scope;
  const int achse = AchsenCode();
  switch (id) {
    case kZoomRein:
      s.SkalaZoomAusfuehren(achse, 0, -1, false);
      break;
    case kZoomRaus:
      s.SkalaZoomAusfuehren(achse, 1, -1, false);
      break;
    case kZoomAuto:
      s.AutoscaleAusfuehren(achse, -1);
      break;
    case kZoomNull:
      s.SkalaPositionUrsprungAusfuehren(achse);
      break;
    // Passes the z axis code directly, as only the z area has this button.
    case kZOben:
      s.SkalaPositionAusfuehren(4, s.m_z.datenMax);
      break;
    case kCmdEinstellungen:
      s.EinstellDialogZeigen();
      break;
    case kCmdOptionen:
      s.OptionenDialogZeigen();
      break;
    case kCmdBesitzer:
      if (s.m_besitzerFunktion)
        s.m_besitzerFunktion();
      break;
    case kCmdTreppe:
      s.TreppenDarstellung(s.m_treppe != 1);
      break;
    case kCmdVariante:
      if (s.m_popupFunktion == 0) {
        // Changes the scope's field directly, so the redraw and the update of the settings pages
        // have to be started here.
        s.m_absX = !s.m_absX;
        s.KurvenNeuMalen();
        s.m_sheet->UpdatePages();
      } else if (s.m_popupFunktion == 1) {
        s.m_yZoomZentriert = !s.m_yZoomZentriert;
      } else if (s.m_popupFunktion == 2) {
        s.GlobaleYAchseSetzen(!s.m_globaleY);
      }
      break;
    case kCmdMausPosition:
      s.MausPositionMarkieren(!s.m_mausMarkieren);
      break;
    case kCmdKontinuierlichY:
      s.m_kontinuierlichY = !s.m_kontinuierlichY;
      s.m_sheet->UpdatePages();
      break;
    case kCmdPapier:
      s.DruckenAuslosesn();
      break;
    case kCmdGrafikDatei:
    case kCmdGrafikAblage: {
      CString pfad;
      // Only the file command asks for a path, and cancelling ends it. For the other one pfad
      // stays empty when it reaches GrafikExport.
      if (id == kCmdGrafikDatei && !s.GrafikDateiDialogMitTexten(pfad))
        break;
      CString fehler;
      if (!s.GrafikExport(pfad, fehler, 100))
        AfxMessageBox(fehler, MB_OK | MB_ICONEXCLAMATION);
      break;
    }
    case kCmdExcel:
      Excel();
      break;
    default:
      break;
  }
}

void CnScaleArea::Excel() {
  CnScope& s = *m_scope;
  // Checked before the file dialog, so the user is not asked for a name when there is nothing to
  // write.
  if (s.m_kurven->IsEmpty()) {
    AfxMessageBox(ScopeStringLaden(IDS_SCOPE_KEINE_DATEN), MB_OK | MB_ICONINFORMATION);
    return;
  }
  CString vorgabe;
  vorgabe.Format(L"%s.htm", s.m_titel.GetString());
  CString pfad;
  if (!CExcelFileHelper::AskForHtmlFilename(pfad, vorgabe))
    return;
  FileIO::CAtomicTextFile datei(CUnicodeFile::CodePageUtf16);
  CString fehler;
  if (!datei.Open(pfad)) {
    ScopeStringFormatieren(fehler, IDS_SCOPE_FEHLER_OEFFNEN, pfad);
    AfxMessageBox(fehler, MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  s.ExcelHtmlExport(datei, -1, 0);
  // The export counts as done only when Commit succeeds; a failure shows the same message as a
  // failed opening.
  if (!datei.Commit()) {
    ScopeStringFormatieren(fehler, IDS_SCOPE_FEHLER_OEFFNEN, pfad);
    AfxMessageBox(fehler, MB_OK | MB_ICONEXCLAMATION);
  }
}

// ---- printed labels

void CnScaleArea::BeschriftungDrucken(CDC* dc, int pane, CRect& rect, int schriftHoehe) {
  // Prints the stored texts of an x or y axis, so the labels must be up to date before the call.
  // It also takes the space it used off the caller's rect, leaving the part for the curves.
  if (!dc || !m_scope || m_achse == 2)
    return;
  const CnScope& s = *m_scope;
  const int altModus = dc->SetBkMode(TRANSPARENT);
  // Without a given font height it takes a forty-fifth of the picture: 900 pixels give 20.
  const int hoehe = schriftHoehe != 0 ? schriftHoehe : static_cast<int>(std::lrint(rect.Height() / 45.0));
  CFont schrift;
  schrift.CreateFont(hoehe, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, DEFAULT_CHARSET, OUT_DEFAULT_PRECIS,
                     CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH | FF_SWISS, L"Calibri");
  CFont* altSchrift = dc->SelectObject(&schrift);
  // The sample text sets one fixed column width, so the curve area does not shift with the actual
  // numbers.
  const CSize band = dc->GetTextExtent(L"[0123456]");
  const int wt = band.cx;
  const int ht = band.cy;
  const COLORREF altFarbe = dc->GetTextColor();
  auto zeichnen = [dc](const CString& text, CRect r, UINT format, COLORREF farbe) {
    dc->SetTextColor(farbe);
    dc->DrawText(text, &r, format | DT_SINGLELINE | DT_NOPREFIX);
  };
  // A light shadow with a full stop under the black text keeps labels
  // readable on any background.
  auto doppelt = [&](const CString& text, const CRect& r, UINT format) {
    zeichnen(text + L".", r, format, RGB(0xFA, 0xFA, 0xFA));
    zeichnen(text, r, format, RGB(0, 0, 0));
  };
  if (m_achse == 1) {
    const int n = static_cast<int>(s.m_aktivePanes);
    const int teilung = std::max(1, s.m_teilungY);
    const int links = rect.right - wt;
    const CString& einheit = s.m_globaleY || pane < 0 || pane >= 12 ? m_einheit : m_paneEinheitText[pane];
    doppelt(einheit, CRect(links, rect.top, rect.right, rect.top + ht), DT_LEFT | DT_TOP);
    zeichnen(m_ersterWertText, CRect(links, rect.bottom - ht, rect.right, rect.bottom), DT_LEFT | DT_BOTTOM,
             RGB(0, 0, 0));
    if (pane >= 0 && pane < n) {
      const double schritt = static_cast<double>(rect.Height()) / teilung;
      const int block = n - 1 - pane;
      for (int j = 1; j < teilung; ++j) {
        const std::size_t e = static_cast<std::size_t>(block * (teilung - 1) + j - 1);
        if (e >= m_beschriftungen.size())
          break;
        // Measured from the bottom, matching the order of the labels in the block.
        const int y = rect.bottom - static_cast<int>(std::lrint(j * schritt));
        doppelt(m_beschriftungen[e].text, CRect(links, y - ht / 2, rect.right, y - ht / 2 + ht), DT_LEFT | DT_TOP);
      }
    }
    // Takes the label column off the right side: with a right edge of 600 and wt = 60 the curves
    // end at 536.
    rect.right -= wt + 4;
  } else {
    // Narrowed only for the time being, so that the x steps match a curve area whose right side
    // lost the y column. The width is given back at the end, and just the height of the text row
    // stays taken.
    rect.right -= wt + 4;
    const CRect zeile(rect.left, rect.bottom - ht, rect.right, rect.bottom);
    CRect tiefer = zeile;
    tiefer.OffsetRect(0, 1);
    zeichnen(m_ersterWertText, tiefer, DT_LEFT | DT_TOP, RGB(0xFA, 0xFA, 0xFA));
    zeichnen(m_ersterWertText, zeile, DT_LEFT | DT_TOP, RGB(0, 0, 0));
    const double schritt = static_cast<double>(rect.Width()) / std::max(1, s.m_teilungX);
    for (int i = 0; i < m_inBenutzung; ++i) {
      // Starts at i + 1 because the scale start was already printed at the left edge.
      const int x = rect.left + static_cast<int>(std::lrint((i + 1) * schritt));
      zeichnen(m_beschriftungen[static_cast<std::size_t>(i)].text, CRect(x - wt, zeile.top, x + wt, zeile.bottom),
               DT_CENTER | DT_TOP, RGB(0, 0, 0));
    }
    zeichnen(m_einheit, CRect(rect.right - wt, zeile.top, rect.right, zeile.bottom), DT_RIGHT | DT_TOP,
             RGB(0, 0, 0));
    rect.right += wt + 4;
    rect.bottom -= ht + 1;
  }
  dc->SetTextColor(altFarbe);
  // The local font has to be out of the device context before it is destroyed on return.
  dc->SelectObject(altSchrift);
  dc->SetBkMode(altModus);
}
