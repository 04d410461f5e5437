// The button row under the y scale area.
#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScaleArea.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"

IMPLEMENT_DYNAMIC(CnScaleButtonArea, CnScopeTeilWnd)

namespace {

struct ButtonArt {
  const wchar_t* text;
  UINT icon;
  UINT tooltip;
  bool umschalter;  // a push-like check box
};

// The order of the rows is binding: Create gives row i the id kEinstellungen + i, and Nr turns an
// id back into that index. A row moved without its id would get another button's icon, tooltip and
// command.
const ButtonArt kButtons[CnScaleButtonArea::kAnzahl] = {
    {L"Einstellungen", IDI_SCOPE_BTN_EINSTELLUNGEN, IDS_SCOPE_KURVENEINSTELLUNGEN, true},
    {L"Optionen", IDI_SCOPE_BTN_OPTIONEN, IDS_SCOPE_OPTIONEN, true},
    {L"Legende", IDI_SCOPE_BTN_LEGENDE, IDS_SCOPE_LEGENDE_SEITE, true},
    {L"Kurvendaten", IDI_SCOPE_BTN_KURVENDATEN, IDS_SCOPE_CURSORS, true},
    {L"Standbild", IDI_SCOPE_BTN_STANDBILD, IDS_SCOPE_STANDBILD, true},
    {L"Skala merken", IDI_SCOPE_BTN_SKALA_MERKEN, IDS_SCOPE_SKALA_MERKEN, false},
    {L"Skala setzen", IDI_SCOPE_BTN_SKALA_SETZEN, IDS_SCOPE_SKALA_SETZEN, false},
    {L"Autoscale", IDI_SCOPE_BTN_AUTOSCALE, IDS_SCOPE_AUTOSCALE, false},
};

// Valid only for ids from kEinstellungen upward; a smaller id wraps round in the unsigned
// subtraction and gives a huge index.
constexpr std::size_t Nr(UINT id) { return id - CnScaleButtonArea::kEinstellungen; }

}  // namespace

// Works from its arguments alone and touches no window. The full layout of two rows of four is
// laid down first, then the flags move or hide single buttons, so the order of the blocks below
// matters.
std::array<CnScaleButtonArea::Platz, CnScaleButtonArea::kAnzahl> CnScaleButtonArea::Plaetze(
    CPoint untenRechts, bool reduziert, bool legendeBeiseite, bool cursorButton) {
  // Place k of a row counts from the right; the upper row lies h higher.
  auto unten = [&](int k) {
    // The extra 1 leaves a one pixel gap between neighbours. If kBreite were 20 and the corner lay
    // at x = 100, place 0 would span 80 to 100 and place 1 would span 59 to 79.
    const int rechts = untenRechts.x - k * (kBreite + 1);
    return CRect(rechts - kBreite, untenRechts.y - kHoehe, rechts, untenRechts.y);
  };
  auto oben = [&](int k) {
    CRect r = unten(k);
    r.OffsetRect(0, -kHoehe);
    return r;
  };
  std::array<Platz, kAnzahl> p;
  p[Nr(kEinstellungen)].rect = unten(0);
  p[Nr(kOptionen)].rect = unten(1);
  p[Nr(kSkalaSetzen)].rect = unten(2);
  p[Nr(kSkalaMerken)].rect = unten(3);
  p[Nr(kAutoscale)].rect = oben(3);
  p[Nr(kStandbild)].rect = oben(2);
  p[Nr(kKurvendaten)].rect = oben(1);
  p[Nr(kLegende)].rect = oben(0);

  // The reduced layout wins over the other two flags: only Autoscale stays, in the corner, and the
  // early return keeps the later blocks from showing anything again.
  if (reduziert) {
    for (Platz& platz : p)
      platz.gezeigt = false;
    p[Nr(kAutoscale)] = {unten(0), true};
    return p;
  }
  // Four buttons remain here as a block of two by two: Autoscale and Legende above, Optionen and
  // Einstellungen below.
  if (!legendeBeiseite) {
    p[Nr(kAutoscale)].rect = oben(1);
    p[Nr(kLegende)].rect = oben(0);
    for (UINT id : {kStandbild, kSkalaMerken, kSkalaSetzen, kKurvendaten})
      p[Nr(id)].gezeigt = false;
  }
  // Kurvendaten takes the corner from Einstellungen and is shown even if the block above has just
  // hidden it. Einstellungen moves to oben(1), which Kurvendaten has left; without the legend at
  // the side Autoscale already sits there, so Einstellungen is hidden instead.
  if (cursorButton) {
    p[Nr(kKurvendaten)] = {unten(0), true};
    if (legendeBeiseite)
      p[Nr(kEinstellungen)].rect = oben(1);
    else
      p[Nr(kEinstellungen)].gezeigt = false;
  }
  return p;
}

BOOL CnScaleButtonArea::Create(CWnd* parent, const CRect& rect) {
  if (!StaticErzeugen(parent, rect, 400, true))
    return FALSE;
  CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
  m_tooltip.Create(this);
  for (std::size_t i = 0; i < kAnzahl; ++i) {
    const ButtonArt& art = kButtons[i];
    // An auto check box flips its own check mark on a click, so ButtonsAktualisieren has to set it
    // to the scope's real state afterwards.
    const DWORD stil = WS_CHILD | WS_VISIBLE | BS_ICON | (art.umschalter ? BS_AUTOCHECKBOX | BS_PUSHLIKE : BS_PUSHBUTTON);
    // All buttons start at the same spot; Anordnen at the end gives them their places.
    m_buttons[i].Create(art.text, stil, CRect(0, 0, kBreite, kHoehe), this, kEinstellungen + static_cast<UINT>(i));
    HICON icon = static_cast<HICON>(
        ::LoadImageW(ScopeDLL.hResource, MAKEINTRESOURCEW(art.icon), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    m_buttons[i].SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (m_tooltip.GetSafeHwnd())
      m_tooltip.AddTool(&m_buttons[i], ScopeStringLaden(art.tooltip));
  }
  Anordnen(rect);
  return TRUE;
}

// Moves the window in any case, but places the buttons only once a scope is set and the buttons
// exist. Button 0 is created first and stands for the whole row in that test.
void CnScaleButtonArea::Anordnen(const CRect& rect) {
  Bewegen(rect);
  if (!GetSafeHwnd() || !m_scope || !m_buttons[0].GetSafeHwnd())
    return;
  const CnScope& s = *m_scope;
  // The corner comes from the scope's own measures and margins, not from rect, so these must be up
  // to date before the call.
  const CPoint untenRechts(s.YsaBreite() - s.m_skalaRand1, s.m_xBand - s.m_skalaRand2);
  const auto plaetze = Plaetze(untenRechts, s.m_reduziert, s.m_legendeBeiseite, s.m_cursorButtonLayout);
  for (std::size_t i = 0; i < kAnzahl; ++i) {
    m_buttons[i].MoveWindow(&plaetze[i].rect, FALSE);
    m_buttons[i].ShowWindow(plaetze[i].gezeigt ? SW_SHOW : SW_HIDE);
  }
  ButtonsAktualisieren();
}

// Skala setzen can be pressed only while the scope holds a valid remembered scaling.
void CnScaleButtonArea::MerkenAnzeigen() {
  m_gemerkt = m_scope && m_scope->GemerkteSkalierung().gueltig;
  if (m_buttons[Nr(kSkalaSetzen)].GetSafeHwnd())
    m_buttons[Nr(kSkalaSetzen)].EnableWindow(m_gemerkt);
}

// Takes every check mark from the scope's state and none from the buttons, so it can be called at
// any time and as often as needed.
void CnScaleButtonArea::ButtonsAktualisieren() {
  if (!m_scope || !m_buttons[0].GetSafeHwnd())
    return;
  const CnScope& s = *m_scope;
  const bool sheetOffen = s.m_sheet && s.m_sheet->IsOpen();
  Button(kEinstellungen).SetCheck(sheetOffen ? BST_CHECKED : BST_UNCHECKED);
  const bool besitzer = static_cast<bool>(s.m_besitzerFunktion);
  // Einstellungen and Optionen both reflect the same open sheet. With an owner function Optionen
  // is a plain trigger and stays unchecked.
  Button(kOptionen).SetCheck(!besitzer && sheetOffen ? BST_CHECKED : BST_UNCHECKED);
  if (m_tooltip.GetSafeHwnd()) {
    CSwitchResourceDefault ressourcen(ScopeDLL.hResource);
    m_tooltip.UpdateTipText(besitzer ? s.m_besitzerText : ScopeStringLaden(IDS_SCOPE_OPTIONEN), &Button(kOptionen));
  }
  Button(kLegende).SetCheck(s.m_legendeBeiseite ? BST_CHECKED : BST_UNCHECKED);
  Button(kStandbild).SetCheck(s.m_eingefroren ? BST_CHECKED : BST_UNCHECKED);
  const bool cursorDialog = s.m_cursorVerwalter && s.m_cursorVerwalter->DialogSichtbar();
  Button(kKurvendaten).SetCheck(cursorDialog ? BST_CHECKED : BST_UNCHECKED);
  MerkenAnzeigen();
}

// Needs a scope, as m_scope is dereferenced unchecked; OnCommand tests it before the call.
void CnScaleButtonArea::Ausfuehren(UINT id) {
  CnScope& s = *m_scope;
  switch (id) {
    case kEinstellungen:
      s.EinstellDialogZeigen();
      break;
    case kOptionen:
      if (s.m_besitzerFunktion) {
        s.m_besitzerFunktion();
        Button(kOptionen).SetCheck(BST_UNCHECKED);
      } else {
        s.OptionenDialogZeigen();
      }
      break;
    case kLegende:
      // The new state is the opposite of the scope's, not the button's, since the button has
      // already flipped itself.
      s.LegendeZeigen(!s.m_legendeBeiseite);
      break;
    case kKurvendaten:
      s.DatenbeobachtungZeigen();
      break;
    case kStandbild:
      if (s.StatischeKurven()) {
        // Static curves cannot freeze: the button saves the picture instead.
        Button(kStandbild).SetCheck(BST_UNCHECKED);
        if (s.m_xSkala && s.m_xSkala->GetSafeHwnd())
          s.m_xSkala->SendMessage(WM_COMMAND, CnScaleArea::kCmdGrafikDatei, 0);
      } else {
        s.Einfrieren(!s.IstEingefroren());
      }
      break;
    case kSkalaMerken:
      s.SkalaMerken();
      break;
    case kSkalaSetzen:
      s.SkalaWiederherstellen();
      break;
    case kAutoscale:
      s.AutoscaleAusfuehren(7, -1);
      break;
    default:
      return;
  }
  // Brings the self-flipped check boxes back in line, also when the command changed nothing, such
  // as a dialog that did not open.
  ButtonsAktualisieren();
}

BOOL CnScaleButtonArea::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // Without a scope the button commands go to the base class like foreign ids.
  if (id >= kEinstellungen && id <= kAutoscale && m_scope) {
    Ausfuehren(id);
    return TRUE;
  }
  return CnScopeTeilWnd::OnCommand(wParam, lParam);
}

LRESULT CnScaleButtonArea::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  TooltipWeitergeben(m_tooltip, message, wParam, lParam);
  return CnScopeTeilWnd::WindowProc(message, wParam, lParam);
}
