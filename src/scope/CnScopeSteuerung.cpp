// The scope driven from the keyboard and the mouse wheel of its host, the
// marks callers put on curves, and the cursor entry points.
#include <sivrane/Farbtabellen.h>

#include <algorithm>

#include "scope/CnScope.h"

namespace {

// Maps keys and wheel turns to the scale operations and gives callers access to the marks and
// details of curves. With separate y scales, a y step or zoom goes to the pane that SteuerPane
// names. Marks are reached in two stages: the id picks a curve or the shared carrier of marks,
// then a position or an index picks the mark.
constexpr int kAchseX = 1;
constexpr int kAchseY = 2;
constexpr int kAchseZ = 4;
constexpr int kAlle = kAchseX | kAchseY | kAchseZ;

// COLORREF keeps red in the lowest byte, ARGB keeps blue there, so the two change places: RGB(255,
// 128, 0) with alpha 0xC8 becomes 0xC8FF8000.
COLORREF MitAlpha(COLORREF farbe, unsigned alpha) {
  return (alpha << 24) | (GetRValue(farbe) << 16) | (GetGValue(farbe) << 8) | GetBValue(farbe);
}

}  // namespace

// ---- keyboard and wheel

int CnScope::SteuerPane() const { return m_globaleY ? -1 : FokusPane(); }

bool CnScope::Tastatursteuerung(UINT taste) {
  // Escape is used up just in edit mode; otherwise it ends in the default branch and returns
  // false.
  if (m_editMode && taste == VK_ESCAPE) {
    for (unsigned i = 0; i < m_aktivePanes; ++i)
      m_panes[i]->EditierenBeenden(false);
    return true;
  }
  const int p = SteuerPane();
  // 12 and 221 are VK_CLEAR and VK_OEM_6, the lowest and highest codes in the switch. A new case
  // outside them needs wider limits.
  if (taste < 12 || taste > 221)
    return false;
  switch (taste) {
  case VK_CLEAR:
  case VK_HOME:
  case VK_NUMPAD5:
    AutoscaleAusfuehren(kAlle, -1);
    return true;
  case VK_PRIOR:
    // Moves by a whole screen: with 8 divisions of 5, 0 … 40 becomes -40 … 0.
    SkalaSchrittAusfuehren(kAchseY, -m_teilungY, p);
    return true;
  case VK_NEXT:
    SkalaSchrittAusfuehren(kAchseY, m_teilungY, p);
    return true;
  case VK_END:
    SkalaPositionAusfuehren(kAchseX, 0.0);
    // For y the position is the upper end, so passing the full height puts the lower end at 0.
    SkalaPositionAusfuehren(kAchseY, m_teilungY * YStep());
    return true;
  case VK_LEFT:
    SkalaSchrittAusfuehren(kAchseX, -1, -1);
    return true;
  case VK_UP:
    SkalaSchrittAusfuehren(kAchseY, 1, p);
    return true;
  case VK_RIGHT:
    SkalaSchrittAusfuehren(kAchseX, 1, -1);
    return true;
  case VK_DOWN:
    SkalaSchrittAusfuehren(kAchseY, -1, p);
    return true;
  case 'A':
    SkalaSchrittAusfuehren(kAchseZ, -1, -1);
    return true;
  case 'D':
    AutoscaleAusfuehren(kAchseZ, -1);
    return true;
  case 'E':
    // SkalaPositionAusfuehren does not compute data ranges itself, so the z maximum must be
    // refreshed before it is passed on.
    GlobalesMinMaxBerechnen();
    SkalaPositionAusfuehren(kAchseZ, m_z.datenMax);
    return true;
  case 'I':
  case VK_OEM_PERIOD:
    SkalaZoomAusfuehren(kAchseX, 0, -1, false);
    return true;
  case 'O':
  case VK_OEM_COMMA:
    SkalaZoomAusfuehren(kAchseX, 1, -1, false);
    return true;
  case 'Q':
    SkalaSchrittAusfuehren(kAchseZ, 1, -1);
    return true;
  case 'S':
    SkalaZoomAusfuehren(kAchseZ, 1, -1, false);
    return true;
  case 'W':
    SkalaZoomAusfuehren(kAchseZ, 0, -1, false);
    return true;
  case VK_MULTIPLY:
  case VK_OEM_2:
    AutoscaleAusfuehren(kAchseY, p);
    return true;
  case VK_ADD:
  case VK_OEM_PLUS:
  case VK_OEM_6:
    SkalaZoomAusfuehren(kAchseY, 0, p, false);
    return true;
  case VK_SUBTRACT:
  case VK_OEM_MINUS:
  case VK_OEM_4:
    SkalaZoomAusfuehren(kAchseY, 1, p, false);
    return true;
  case VK_DIVIDE:
    AutoscaleAusfuehren(kAchseX, -1);
    return true;
  default:
    return false;
  }
}

bool CnScope::MausradSteuerung(UINT tasten, bool runter, CPoint /*punkt*/) {
  const int achse = m_zAchse ? kAchseZ : kAchseY;
  const int p = SteuerPane();
  const int s = runter ? -1 : 1;
  const bool shift = (tasten & MK_SHIFT) != 0;
  const bool ctrl = (tasten & MK_CONTROL) != 0;
  // Both keys together must be tested first, or the branch for Ctrl alone would take them.
  if (ctrl && shift)
    SkalaZoomAusfuehren(kAchseX, runter ? 1 : 0, -1, false);
  else if (ctrl)
    SkalaZoomAusfuehren(achse, runter ? 1 : 0, p, false);
  else if (shift)
    SkalaSchrittAusfuehren(kAchseX, s, -1);
  else
    SkalaSchrittAusfuehren(achse, s, p);
  return true;
}

// ---- marks

CnScopeCurve* CnScope::MarkenKurve(std::int64_t id) const {
  // -2 stands for the carrier of marks that belong to no curve; other negative ids find nothing.
  if (id == -2)
    return m_markenTraeger;
  return id < 0 ? nullptr : m_kurven->Finde(id);
}

CnScopeMarke* CnScope::MarkeBei(std::int64_t id, float x) const {
  CnScopeCurve* k = MarkenKurve(id);
  return k ? k->FindeMarke(x) : nullptr;
}

void CnScope::MarkeFaerben(CnScopeMarke* marke, int farbIndex) {
  // An index beyond the palette counts as none: the curve's colour stays.
  if (!marke || farbIndex < 0 || farbIndex >= kFarben)
    return;
  marke->farbe = Farbtabellen::ScopeFarbe(farbIndex);
  marke->farbeArgb = MitAlpha(marke->farbe, 0xC8);
}

void CnScope::KurvenMarkeSetzen(std::int64_t id, float x1, float x2, const wchar_t* text, int stil, int farbIndex) {
  if (CnScopeCurve* k = MarkenKurve(id))
    MarkeFaerben(k->BereichsMarkeSetzen(std::min(x1, x2), std::max(x1, x2), text, stil), farbIndex);
}

void CnScope::KurvenMarkeSetzen(std::int64_t id, float x, const wchar_t* text, int stil, int farbIndex) {
  if (CnScopeCurve* k = MarkenKurve(id))
    MarkeFaerben(k->PositionsMarkeSetzen(x, text, stil), farbIndex);
}

namespace {

void MarkeAendern(CnScopeMarke* marke, float a, float b) {
  // Equal ends make a position mark, different ones a range: 4 and 2 give art 2 with x1 = 2 and x2
  // = 4.
  marke->art = a == b ? 1 : 2;
  marke->x1 = std::min(a, b);
  marke->x2 = std::max(a, b);
}

}  // namespace

bool CnScope::KurvenMarkeAendernIdx(std::int64_t id, int index, float a, float b) {
  CnScopeCurve* k = MarkenKurve(id);
  // The sign is tested before the cast, which would turn -1 into a huge index.
  CnScopeMarke* marke = k && index >= 0 ? k->MarkeNr(static_cast<std::size_t>(index)) : nullptr;
  if (!marke)
    return false;
  MarkeAendern(marke, a, b);
  return true;
}

bool CnScope::KurvenMarkeAendernPos(std::int64_t id, float x, float a, float b) {
  CnScopeMarke* marke = MarkeBei(id, x);
  if (!marke)
    return false;
  MarkeAendern(marke, a, b);
  return true;
}

bool CnScope::KurvenMarkeBeschriften(std::int64_t id, float x, const wchar_t* text) {
  CnScopeMarke* marke = MarkeBei(id, x);
  if (!marke)
    return false;
  marke->TextSetzen(text);
  return true;
}

bool CnScope::KurvenMarkeFarbeSetzen(std::int64_t id, float x, COLORREF farbe, unsigned alpha) {
  CnScopeMarke* marke = MarkeBei(id, x);
  if (!marke)
    return false;
  marke->farbe = farbe;
  marke->farbeArgb = (alpha << 24) | farbe;
  return true;
}

bool CnScope::KurvenMarkeLoeschen(std::int64_t id, float x) {
  CnScopeCurve* k = MarkenKurve(id);
  return k && k->MarkeLoeschen(x);
}

void CnScope::KurvenMarkenAlleLoeschen(std::int64_t id) {
  if (id >= 0) {
    if (CnScopeCurve* k = m_kurven->Finde(id))
      k->MarkenLoeschen();
    return;
  }
  // Reached with a negative id: -2 clears the carrier alone, any other the carrier and all curves.
  m_markenTraeger->MarkenLoeschen();
  if (id == -2)
    return;
  for (POSITION pos = m_kurven->GetHeadPosition(); pos;)
    static_cast<CnScopeCurve*>(m_kurven->GetNext(pos))->MarkenLoeschen();
}

// MarkeAendern sets fields without repainting, so a caller makes the change visible through this.
void CnScope::MarkierungenAktualisieren() { PanesPositionGeaendert(); }

// ---- cursors

void CnScope::KurvenInfoZeigen(CnScopeCurve* kurve, float x) {
  if (!kurve)
    return;
  if (m_kurveninfoMelden) {
    // The message carries the id rather than a pointer, and x loses its fraction: 3.7 arrives as
    // 3.
    PostMessageToParentView(WM_SCOPE_KURVENINFO, static_cast<WPARAM>(kurve->m_id),
                            static_cast<LPARAM>(static_cast<int>(x)));
    return;
  }
  if (kurve->m_pDaten) {
    m_infoDialog->KurveSetzenBei(kurve->m_id, kurve->m_pDaten, kurve->m_zusatzName, x, kurve->m_pDaten->GetValue(x));
    m_infoDialog->Zeigen();
  }
}
