/*
 * Lists a scope's curves and passes changes of pane, colour and visibility to the scope at once,
 * without waiting for Apply. The page remembers one curve as a pointer together with its id; a
 * list click or a cell change picks it, and the spin and the colour button act on it. Gemerkt has
 * to check the pair before a later handler uses the pointer, because curves can go away while the
 * sheet is open. A pane change rebuilds the list, since the rows are ordered by pane. Panes count
 * from 0 in the curve and from 1 on screen.
 */
#include "scope/ScopePropsKurven.h"

#include <sivrane/Farbtabellen.h>

#include <algorithm>
#include <cwchar>

#include "resource.h"
#include "scope/CnScope.h"
#include "scope/ScopeModule.h"
#include "scope/ScopeStrings.h"

namespace {

constexpr COLORREF kSchwarz = RGB(0, 0, 0);
constexpr COLORREF kWeiss = RGB(255, 255, 255);
// Beyond this many curves the list leaves background curves out and lists
// at most 61 rows of the first pane and 25 of every other.
constexpr int kVolleListe = 144;
// FillList compares the count before adding the row and skips only when it is greater, so a limit
// of 60 lets the 61st row in.
constexpr int kGrenzeErstesPane = 60;
constexpr int kGrenzeAnderePanes = 24;

// Rows of even panes on "White / Invisible", of odd panes on "Near White".
COLORREF PaneSchattierung(unsigned pane) { return CnScope::RgbFarbe(pane % 2 == 0 ? 32 : 27); }

// Takes zero-based panes: -1 becomes 0, and kPanes becomes kPanes - 1.
int PaneBegrenzen(int pane) { return std::clamp(pane, 0, CnScope::kPanes - 1); }

}  // namespace

IMPLEMENT_DYNAMIC(CnScopePropsKurven, CPropertyPage3d)

BEGIN_MESSAGE_MAP(CnScopePropsKurven, CPropertyPage3d)
  ON_NOTIFY(NM_CLICK, IDC_SPK_LISTE, OnListClick)
  ON_NOTIFY(UDN_DELTAPOS, IDC_SPK_SPIN, OnPaneSpin)
  ON_BN_CLICKED(IDC_SPK_FARBE, OnColourButton)
END_MESSAGE_MAP()

CnScopePropsKurven::CnScopePropsKurven() : CPropertyPage3d(ScopeDLL, IDD_SCOPE_PROPS_KURVEN) {
  // The list is a member of the page, so the captured pointer is valid for as long as the list can
  // call back.
  m_liste.SetCellChangedCallback([this](int row, int column) { OnCellChanged(row, column); });
}

CnScopePropsKurven::~CnScopePropsKurven() = default;

void CnScopePropsKurven::DoDataExchange(CDataExchange* pDX) {
  CPropertyPage3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_SPK_LISTE, m_liste);
  DDX_Control(pDX, IDC_SPK_SPIN, m_spin);
  DDX_Control(pDX, IDC_SPK_FARBE, m_farbe);
  DDX_Text(pDX, IDC_SPK_NAME, m_name);
  DDX_Text(pDX, IDC_SPK_PANE, m_pane);
}

BOOL CnScopePropsKurven::OnInitDialog() {
  CPropertyPage3d::OnInitDialog();
  m_liste.AddColumn(ScopeStringLaden(IDS_SCOPE_SPALTE_KURVE), LVCFMT_LEFT, 100);
  m_liste.AddColumn(ScopeStringLaden(IDS_SCOPE_SPALTE_FARBE), LVCFMT_CENTER, 30);
  m_liste.AddColumn(ScopeStringLaden(IDS_SCOPE_SPALTE_PANE), LVCFMT_CENTER, 30);
  m_liste.AddColumn(ScopeStringLaden(IDS_SCOPE_SPALTE_ZEIGEN), LVCFMT_LEFT, 30);
  m_liste.SetFullRowSelect();
  m_liste.AutosizeColumnWidth(-1);
  // Given backwards, so that the up arrow moves a curve to an upper pane.
  m_spin.SetBuddy(GetDlgItem(IDC_SPK_PANE));
  m_spin.SetRange(CnScope::kPanes, 1);
  m_farbe.SetPalette(Farbtabellen::ScopeFarbenPalette());
  m_farbe.SetColumnsNumber(8);
  m_farbe.SetColor(Farbtabellen::ScopeFarbe(26));
  if (GetSafeHwnd())
    FillList();
  // The members outlast the window, so a curve may already be remembered when the controls are
  // created anew.
  if (Gemerkt())
    KurveInSteuerelemente();
  return TRUE;
}

void CnScopePropsKurven::Refresh() {
  if (!GetSafeHwnd())
    return;
  // Called for its side effect: a curve that is gone is forgotten before m_kurve is tested below.
  Gemerkt();
  FillList();
  if (m_kurve)
    KurveInSteuerelemente();
  else
    UpdateData(FALSE);
}

// Curve records are pooled: a curve unregistered since it was remembered
// may have left its record to another one, so the id decides.
CnScopeCurve* CnScopePropsKurven::Gemerkt() {
  // The remembered record is never read here, only its address compared. If curve 7 is gone and
  // its record now holds curve 9, looking up 7 does not give this address, and the pointer is
  // dropped.
  if (m_kurve && (!m_scope || m_scope->FindeKurve(m_kurveId) != m_kurve))
    m_kurve = nullptr;
  return m_kurve;
}

// The id is copied now, while the record still belongs to this curve; read later, it could be
// another curve's.
void CnScopePropsKurven::Merken(CnScopeCurve* kurve) {
  m_kurve = kurve;
  m_kurveId = kurve ? kurve->m_id : 0;
}

void CnScopePropsKurven::FillList() {
  if (!m_scope || !m_liste.GetSafeHwnd())
    return;
  Gemerkt();
  m_liste.DeleteAllItems();
  m_liste.SetBatchInsertMode(true);
  int anzahl[CnScope::kPanes] = {};
  CnScopeCurveList& kurven = m_scope->DieKurvenListe();
  // A scope with 144 curves is still listed in full; the selection starts with the 145th.
  const bool auswahl = kurven.GetCount() > kVolleListe;
  for (POSITION pos = kurven.GetHeadPosition(); pos;) {
    auto* kurve = static_cast<CnScopeCurve*>(kurven.GetNext(pos));
    // Limited because it indexes anzahl; a higher pane number is counted and shaded with the last
    // pane.
    const unsigned pane = std::min<unsigned>(kurve->m_pane, CnScope::kPanes - 1);
    if (auswahl) {
      if (kurve->m_pDaten && kurve->m_pDaten->HasDisplayMode(CVisDataItem::dmBackground))
        continue;
      if (anzahl[pane] > (pane == 0 ? kGrenzeErstesPane : kGrenzeAnderePanes))
        continue;
    }
    // Counted only after both filters, so curves left out use up none of the pane's rows.
    ++anzahl[pane];
    // The row goes before the first one of a higher pane, else to the end, so curves of one pane
    // keep the scope's order. Curves on panes 0, 2, 1 give the rows 0, 1, 2: the third finds pane
    // 2 at row 1 and is inserted there.
    int zeile = m_liste.GetItemCount();
    for (int i = 0; i < m_liste.GetItemCount(); ++i) {
      const CnScopeCurve* k = m_liste.GetItemDataPtr(i);
      if (k && k->m_pane > kurve->m_pane) {
        zeile = i;
        break;
      }
    }
    const wchar_t* name = kurve->m_pDaten ? kurve->m_pDaten->Name() : L"";
    zeile = m_liste.InsertItem(zeile, name ? name : L"", kurve);
    if (zeile < 0)
      continue;
    const COLORREF schattierung = PaneSchattierung(pane);
    m_liste.SetItemColors(zeile, kSpalteKurve, kSchwarz, schattierung, kWeiss);
    m_liste.SetItemText(zeile, kSpalteFarbe, L" ", kSchwarz, kurve->m_farbe);
    wchar_t nummer[16];
    // Shown from 1; OnCellChanged takes the 1 off again.
    std::swprintf(nummer, 16, L"%u", kurve->m_pane + 1);
    m_liste.SetItemText(zeile, kSpaltePane, nummer, kSchwarz, schattierung);
    m_liste.SetEdit(zeile, kSpaltePane, true);
    m_liste.SetCheckbox(zeile, kSpalteZeigen, kurve->m_sichtbar ? 1 : 0);
    m_liste.SetItemColors(zeile, kSpalteZeigen, kSchwarz, schattierung);
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(-1);
  // Deleting the rows lost the selection, so the remembered curve is looked up again. It can be
  // missing when the list shows only a selection of the curves.
  const int gemerkt = m_kurve ? m_liste.FindDataItemPtr(m_kurve) : -1;
  if (gemerkt >= 0)
    m_liste.SetCurSel(gemerkt, true);
}

void CnScopePropsKurven::KurveInSteuerelemente() {
  if (!m_kurve || !GetSafeHwnd())
    return;
  m_name = m_kurve->m_pDaten && m_kurve->m_pDaten->Name() ? m_kurve->m_pDaten->Name() : L"";
  m_pane = static_cast<int>(m_kurve->m_pane) + 1;
  UpdateData(FALSE);
  m_spin.SetPos(m_pane);
  m_farbe.SetColor(m_kurve->m_farbe);
}

void CnScopePropsKurven::OnListClick(NMHDR* /*pNMHDR*/, LRESULT* pResult) {
  *pResult = 0;
  // A click that leaves no row selected keeps the curve remembered before.
  if (CnScopeCurve* kurve = m_liste.GetSelectedItemDataPtr()) {
    Merken(kurve);
    KurveInSteuerelemente();
  }
}

// Expects a zero-based pane already limited by the caller. The scope comes first because FillList
// reads the pane from the curve. The view is sent the id and not the pointer, since the record may
// have passed to another curve by the time a posted message is handled.
void CnScopePropsKurven::PaneGewechselt(CnScopeCurve* kurve, int pane) {
  m_scope->KurvenPaneSetzen(kurve, static_cast<unsigned>(pane));
  FillList();
  m_scope->PostMessageToParentView(WM_SCOPE_KURVE_PANE, static_cast<WPARAM>(kurve->m_id), pane);
}

// The step is taken here: the spin itself is refused and shows the pane
// the curve then has, which stays 1 … 12.
void CnScopePropsKurven::OnPaneSpin(NMHDR* pNMHDR, LRESULT* pResult) {
  *pResult = 1;
  if (!Gemerkt())
    return;
  const auto* schritt = reinterpret_cast<const NMUPDOWN*>(pNMHDR);
  // The cast keeps the sum signed: from pane 0 a delta of -1 gives -1, which is limited to 0, and
  // the curve stays where it is.
  PaneGewechselt(m_kurve, PaneBegrenzen(static_cast<int>(m_kurve->m_pane) + schritt->iDelta));
  KurveInSteuerelemente();
}

void CnScopePropsKurven::OnColourButton() {
  if (!Gemerkt())
    return;
  COLORREF farbe = m_farbe.GetColor();
  if (farbe == static_cast<COLORREF>(-1))
    farbe = m_farbe.GetAutomaticColor();
  const unsigned index = Farbtabellen::ScopeFarbIndex(farbe);
  m_scope->KurvenFarbeSetzen(m_kurve, index);
  // Colour does not affect the row order, so one cell is repainted instead of refilling the list.
  // It takes the colour from the curve after the setter and so shows what the scope stored, not
  // what the button holds.
  const int zeile = m_liste.FindDataItemPtr(m_kurve);
  if (zeile >= 0) {
    m_liste.SetItemColors(zeile, kSpalteFarbe, kSchwarz, m_kurve->m_farbe);
    m_liste.UpdateSubItem(zeile, kSpalteFarbe);
  }
  m_scope->PostMessageToParentView(WM_SCOPE_KURVE_FARBE, static_cast<WPARAM>(m_kurve->m_id), index);
}

void CnScopePropsKurven::OnCellChanged(int row, int column) {
  CnScopeCurve* kurve = m_liste.GetItemDataPtr(row);
  if (!kurve || !m_scope)
    return;
  Merken(kurve);
  if (column == kSpalteZeigen) {
    kurve->m_sichtbar = m_liste.GetCheckbox(row, column) == 1;
    if (kurve->m_sichtbar)
      m_scope->DieKurvenListe().Verschieben(kurve, 1);
    m_scope->AktivePanesAnpassen();
    m_scope->KurvenNeuMalen();
    m_scope->LegendenNeuMalen(static_cast<int>(kurve->m_pane));
  } else if (column == kSpaltePane) {
    const CString text = m_liste.GetItemText(row, column);
    // The text "3" gives pane 2. Text that is no number makes wcstol return 0, and the resulting
    // -1 is limited to pane 0. The list is rebuilt inside this call, so row must not be used after
    // it.
    PaneGewechselt(kurve, PaneBegrenzen(static_cast<int>(std::wcstol(text.GetString(), nullptr, 10)) - 1));
    KurveInSteuerelemente();
  }
}

void CnScopePropsKurven::OnCancel() { CPropertyPage3d::OnCancel(); }

BOOL CnScopePropsKurven::OnApply() {
  // Pane, colour and visibility have already reached the scope, so all that is left is to check
  // that the fields convert.
  if (!UpdateData(TRUE))
    return FALSE;
  return CPropertyPage3d::OnApply();
}
