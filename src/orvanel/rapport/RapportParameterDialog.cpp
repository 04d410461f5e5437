/*
 * Lets the user choose parameter values before a run and edit the parameters a Rapport declares.
 * The choice dialog builds up to kZeilen rows from the caller's list, which it holds by reference,
 * and writes the choices back in OnOK, so that list must outlive the dialog. The editor works on
 * the Rapport itself: each confirmed change takes effect at once, sets m_Geaendert and refills the
 * affected list. RapportSetzen must come before the editor opens, because OnInitDialog already
 * fills the list from its pointers. The chosen parameter is held as an index, which is reset
 * whenever the parameter list is rebuilt.
 */
#include "orvanel/rapport/RapportParameterDialog.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/rapport/Rapport.h"
#include "resource.h"

namespace {

// For display only: a text of 250 characters shows its first 199, while the full value is reached
// through the index stored with the entry.
CString Gekuerzt(const CString& text) {
  return text.GetLength() > CRapportParameterDialog::kTextLaenge ? text.Left(CRapportParameterDialog::kTextLaenge)
                                                                 : text;
}

CRect KindRechteck(CWnd& parent, UINT id) {
  CRect rect;
  if (CWnd* child = parent.GetDlgItem(id)) {
    child->GetWindowRect(&rect);
    parent.ScreenToClient(&rect);
  }
  return rect;
}

// A positive dy moves the control up, since it is subtracted from the top; size and stacking order
// stay.
void Verschieben(CWnd& parent, UINT id, int dy) {
  if (CWnd* child = parent.GetDlgItem(id)) {
    const CRect rect = KindRechteck(parent, id);
    child->SetWindowPos(nullptr, rect.left, rect.top - dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// The choice of values before a run

CRapportParameterDialog::CRapportParameterDialog(const CString& rapport, CParameterListe& parameters,
                                                 const CString& windowName, CWnd* parent)
    : CDialog(IDD_RAPPORT_PARAMETER, parent), m_RapportName(rapport), m_Liste(parameters), m_Fenstername(windowName) {}

INT_PTR CRapportParameterDialog::DoModal() {
  // A named object, so that it lives until the base call returns: the template is looked up inside
  // that call.
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  return CDialog::DoModal();
}

// Rows 1 to 11 and 12 to 20 were numbered apart in the template.
UINT CRapportParameterDialog::LabelId(int row) {
  // Rows count from 0 and the ids go up in steps of two. Row 3 gives IDC_PARAM_LABEL1 + 6, row 11
  // gives IDC_PARAM_LABEL12 itself and row 13 gives IDC_PARAM_LABEL12 + 4.
  return row < 11 ? IDC_PARAM_LABEL1 + 2 * row : IDC_PARAM_LABEL12 + 2 * (row - 11);
}
UINT CRapportParameterDialog::AuswahlId(int row) {
  return row < 11 ? IDC_PARAM_AUSWAHL1 + 2 * row : IDC_PARAM_AUSWAHL12 + 2 * (row - 11);
}
// The free text boxes have ids in steps of one, unlike labels and combo boxes: row 12 gives
// IDC_PARAM_FREITEXT12 + 1.
UINT CRapportParameterDialog::FreitextId(int row) {
  return row < 11 ? IDC_PARAM_FREITEXT1 + row : IDC_PARAM_FREITEXT12 + (row - 11);
}

void CRapportParameterDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  // Works both ways: a value set before DoModal presets the box, and UpdateData in OnOK brings the
  // user's choice back.
  DDX_Check(pDX, IDC_PARAM_NEUSTART, m_Neustart);
}

BOOL CRapportParameterDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  CString titel;
  GetWindowText(titel);
  titel.Replace(L"%1", m_RapportName);
  SetWindowText(titel);

  // Parameters past the twentieth get no row. OnOK uses the same limit, so they keep the choice
  // they came with.
  const int zeilen = std::min(static_cast<int>(m_Liste.size()), kZeilen);
  for (int row = 0; row < zeilen; ++row) {
    const CParameter& parameter = m_Liste[static_cast<std::size_t>(row)];
    SetDlgItemText(LabelId(row), Gekuerzt(parameter.m_Label));
    auto* auswahl = static_cast<CComboBox*>(GetDlgItem(AuswahlId(row)));
    CWnd* freitext = GetDlgItem(FreitextId(row));
    // Each row has a combo box and a text box in the same template; the parameter's kind decides
    // which of them is shown.
    if (parameter.m_Art == CParameter::Freitext) {
      if (auswahl)
        auswahl->ShowWindow(SW_HIDE);
      if (freitext) {
        freitext->ShowWindow(SW_SHOW);
        freitext->SetWindowText(parameter.m_Aktuell.m_Wert);
      }
      continue;
    }
    if (freitext)
      freitext->ShowWindow(SW_HIDE);
    if (!auswahl)
      continue;
    auswahl->ShowWindow(SW_SHOW);
    int gewaehlt = -1;
    for (std::size_t i = 0; i < parameter.m_Werte.size(); ++i) {
      const int index = auswahl->AddString(Gekuerzt(parameter.m_Werte[i].m_Text));
      // The entry's place in the value list stands for its value.
      auswahl->SetItemData(index, static_cast<DWORD_PTR>(i));
      if (parameter.m_Werte[i] == parameter.m_Aktuell)
        gewaehlt = index;
    }
    // Without a match the first entry is preselected. An empty value list leaves the box at -1,
    // which OnOK reads as CB_ERR and skips.
    auswahl->SetCurSel(gewaehlt >= 0 ? gewaehlt : (auswahl->GetCount() > 0 ? 0 : -1));
  }
  if (zeilen < kZeilen) {
    for (int row = zeilen; row < kZeilen; ++row)
      for (UINT id : {LabelId(row), AuswahlId(row), FreitextId(row)})
        if (CWnd* control = GetDlgItem(id))
          control->ShowWindow(SW_HIDE);
    // The height of the unused rows, measured from the first unused label to the check box. With
    // the label at 160 and the check box at 400, dy is 240: the three controls move up by 240 and
    // the window loses as much height. Hidden controls keep their rectangles, so measuring after
    // hiding still works.
    const int dy = KindRechteck(*this, IDC_PARAM_NEUSTART).top - KindRechteck(*this, LabelId(zeilen)).top;
    for (UINT id : {static_cast<UINT>(IDC_PARAM_NEUSTART), static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
      Verschieben(*this, id, dy);
    CRect fenster;
    GetWindowRect(&fenster);
    SetWindowPos(nullptr, 0, 0, fenster.Width(), fenster.Height() - dy, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  // Comes last because the check against the screen edges needs the final window height.
  PositionLookup(false);
  return TRUE;
}

// Top and left in the Preference sea; a stored place off the screen is put
// back onto it.
void CRapportParameterDialog::PositionLookup(bool write) {
  CRect fenster;
  GetWindowRect(&fenster);
  // The current place is the starting value, so without a Preference sea it is this place that is
  // checked against the screen.
  int top = fenster.top;
  int left = fenster.left;
  const CString key = m_Fenstername + L"_Pos";
  CResourceSea* sea = CSeaBase::PreferenceSea();
  if (write) {
    if (sea) {
      // Index 0 holds top and index 1 left; the reading below depends on the same order.
      sea->LookupInt(lookup::write, key, top, 0);
      sea->LookupInt(lookup::write, key, left, 1);
    }
    return;
  }
  if (sea) {
    sea->LookupInt(lookup::read, key, top, 0);
    sea->LookupInt(lookup::read, key, left, 1);
  }
  const int breite = ::GetSystemMetrics(SM_CXSCREEN);
  const int hoehe = ::GetSystemMetrics(SM_CYSCREEN);
  if (left < 0)
    left = 0;
  if (top < 0)
    top = 0;
  // Moves the window left by what sticks out: at left 1800 with width 400 on a screen 1920 wide,
  // 280 is taken off and left becomes 1520. The bottom edge is handled in the same way.
  if (left + fenster.Width() > breite)
    left -= left + fenster.Width() - breite;
  if (top + fenster.Height() > hoehe)
    top -= top + fenster.Height() - hoehe;
  SetWindowPos(nullptr, left, top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void CRapportParameterDialog::OnOK() {
  // When the data exchange fails the dialog stays open and no choice has been written yet.
  if (!UpdateData(TRUE))
    return;
  const int zeilen = std::min(static_cast<int>(m_Liste.size()), kZeilen);
  for (int row = 0; row < zeilen; ++row) {
    CParameter& parameter = m_Liste[static_cast<std::size_t>(row)];
    if (parameter.m_Art == CParameter::Freitext) {
      CString text;
      GetDlgItemText(FreitextId(row), text);
      // Free text has no separate label, so the typed text serves as both shown text and value.
      parameter.Waehlen(CParameterWert(text, text), true);
      continue;
    }
    auto* auswahl = static_cast<CComboBox*>(GetDlgItem(AuswahlId(row)));
    const int index = auswahl ? auswahl->GetCurSel() : CB_ERR;
    // A missing box or one without a selection leaves the parameter's former choice in place.
    if (index == CB_ERR)
      continue;
    const std::size_t wert = auswahl->GetItemData(index);
    // Also catches a failed GetItemData, whose CB_ERR becomes the largest unsigned value.
    if (wert >= parameter.m_Werte.size())
      continue;
    // A copy, because Waehlen changes the parameter and the text is still needed for the Messages
    // sea afterwards.
    const CParameterWert gewaehlt = parameter.m_Werte[wert];
    parameter.Waehlen(gewaehlt, false);
    if (CResourceSea* messages = CSeaBase::MessagesSea()) {
      // Long names are cut rather than overflowing the entry's name.
      CString key;
      // GemerkteAuswahl in the collecting code builds its key on the same pattern, so the two have
      // to change together.
      key.Format(L"AutoParam_%s_Selektion", parameter.m_Name.Left(79).GetString());
      CString text = gewaehlt.m_Text;
      messages->LookupString(lookup::write, key, text, 0);
    }
  }
  // The place is stored on this path only; leaving the dialog with Cancel does not record it.
  PositionLookup(true);
  EndDialog(IDOK);
}

// ---------------------------------------------------------------------------
// The entry of one parameter or value

CRapportParameterEintragDlg::CRapportParameterEintragDlg(UINT templateId, CWnd* parent) : CDialog(templateId, parent) {}

INT_PTR CRapportParameterEintragDlg::DoModal() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  return CDialog::DoModal();
}

// Both templates used with this dialog need these two control ids, as DDX_Text cannot work on a
// missing control. After Cancel no exchange takes place, which is why callers look at the members
// only after IDOK.
void CRapportParameterEintragDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Text(pDX, IDC_PARAM_EINTRAG_LABEL, m_Label);
  DDX_Text(pDX, IDC_PARAM_EINTRAG_WERT, m_Wert);
}

// ---------------------------------------------------------------------------
// The editor of the declared parameters

IMPLEMENT_DYNAMIC(CRapportParamEditDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CRapportParamEditDialog, CDialog3d)
ON_BN_CLICKED(IDC_PARAM_NEU, OnParameterNeu)
ON_BN_CLICKED(IDC_PARAM_AENDERN, OnParameterAendern)
ON_BN_CLICKED(IDC_PARAM_LOESCHEN, OnParameterLoeschen)
ON_BN_CLICKED(IDC_WERT_NEU, OnWertNeu)
ON_BN_CLICKED(IDC_WERT_AENDERN, OnWertAendern)
ON_BN_CLICKED(IDC_WERT_LOESCHEN, OnWertLoeschen)
ON_NOTIFY(NM_CLICK, IDC_PARAM_LISTE, OnParameterKlick)
ON_NOTIFY(NM_DBLCLK, IDC_PARAM_LISTE, OnParameterDoppelklick)
ON_NOTIFY(NM_CLICK, IDC_WERT_LISTE, OnWertKlick)
ON_NOTIFY(NM_DBLCLK, IDC_WERT_LISTE, OnWertDoppelklick)
END_MESSAGE_MAP()

CRapportParamEditDialog::CRapportParamEditDialog(CWnd* parent) : CDialog3d(OrvanelDLL, IDD_RAPPORT_PARAM_EDIT, parent) {}

BOOL CRapportParamEditDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  // The list members have no window until they are attached here, so this must precede the styles,
  // columns and rows below.
  m_Parameterliste.SubclassDlgItem(IDC_PARAM_LISTE, this);
  m_Werteliste.SubclassDlgItem(IDC_WERT_LISTE, this);
  SetDlgItemText(IDC_WERT_TITEL, FormatDllString1(IDS_PARAM_WERTELISTE, L" -"));
  for (CListCtrl* list : {&m_Parameterliste, &m_Werteliste}) {
    list->SetExtendedStyle(list->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
    list->InsertColumn(0, LoadDllString(IDS_PARAM_LABEL), LVCFMT_LEFT, 100);
  }
  m_Parameterliste.InsertColumn(1, LoadDllString(IDS_SPALTE_PARAMETER), LVCFMT_LEFT, 80);
  m_Werteliste.InsertColumn(1, LoadDllString(IDS_EZAKEWE_WERT), LVCFMT_LEFT, 80);
  // Applied to the last column, this setting stretches it over the remaining width of the list, so
  // it has to follow the insertion of the columns.
  m_Parameterliste.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  m_Werteliste.SetColumnWidth(1, LVSCW_AUTOSIZE_USEHEADER);
  ParameterListeFuellen();
  WerteZeigen(-1);
  return TRUE;
}

void CRapportParamEditDialog::ParameterListeFuellen() {
  m_Parameterliste.DeleteAllItems();
  if (!m_pRapport || !m_pSee)
    return;
  int row = 0;
  for (const CParameter& parameter : m_pRapport->m_Parameter) {
    const int item = m_Parameterliste.InsertItem(row, Gekuerzt(parameter.m_Label));
    m_Parameterliste.SetItemText(item, 1, Gekuerzt(parameter.m_Name));
    // The position in m_Parameter, which OnParameterKlick passes on to WerteZeigen. It goes stale
    // when a parameter is added or removed, so the list is refilled after such changes.
    m_Parameterliste.SetItemData(item, static_cast<DWORD_PTR>(row));
    ++row;
  }
}

// Turns the stored index into a pointer on each call and gives null for no selection, no Rapport
// or an index out of range. The pointer leads into the Rapport's own list and must not be kept
// across adding or removing a parameter.
CParameter* CRapportParamEditDialog::Parameter() {
  if (!m_pRapport || m_Parameter < 0 || m_Parameter >= static_cast<int>(m_pRapport->m_Parameter.size()))
    return nullptr;
  return &m_pRapport->m_Parameter[static_cast<std::size_t>(m_Parameter)];
}

// Makes the given parameter the current one and shows its values. An index that finds nothing is
// set back to -1, so the handlers agree with the display.
void CRapportParamEditDialog::WerteZeigen(int parameter) {
  m_Parameter = parameter;
  CParameter* p = Parameter();
  if (!p)
    m_Parameter = -1;
  SetDlgItemText(IDC_WERT_TITEL, FormatDllString1(IDS_PARAM_WERTELISTE, p ? p->m_Label.GetString() : L"-"));
  m_Werteliste.DeleteAllItems();
  if (!p) {
    const int item = m_Werteliste.InsertItem(0, L"(Select parameter");
    m_Werteliste.SetItemText(item, 1, L"from left list)");
    // Marks the hint row as no value; AusgewaehlterWert then returns -1 even when the user selects
    // it.
    m_Werteliste.SetItemData(item, static_cast<DWORD_PTR>(-1));
    return;
  }
  int row = 0;
  for (const CParameterWert& wert : p->m_Werte) {
    const int item = m_Werteliste.InsertItem(row, Gekuerzt(wert.m_Text));
    m_Werteliste.SetItemText(item, 1, Gekuerzt(wert.m_Wert));
    m_Werteliste.SetItemData(item, static_cast<DWORD_PTR>(row));
    ++row;
  }
}

int CRapportParamEditDialog::AusgewaehlterWert() const {
  const int item = m_Werteliste.GetNextItem(-1, LVNI_SELECTED);
  if (item < 0)
    return -1;
  // The -1 of the hint row comes back as a huge unsigned number; the signed type makes it negative
  // again.
  const auto index = static_cast<std::ptrdiff_t>(m_Werteliste.GetItemData(item));
  return index < 0 ? -1 : static_cast<int>(index);
}

void CRapportParamEditDialog::OnParameterKlick(NMHDR*, LRESULT* result) {
  // The message position packs x into the low and y into the high word, in screen coordinates. The
  // casts to short on the next line restore negative places on monitors left of or above the main
  // one: 0xFFF6 is 65526 here and -10 afterwards.
  CPoint point(static_cast<int>(::GetMessagePos() & 0xffff), static_cast<int>(::GetMessagePos() >> 16));
  point = CPoint(static_cast<short>(point.x), static_cast<short>(point.y));
  m_Parameterliste.ScreenToClient(&point);
  const int item = m_Parameterliste.HitTest(point);
  if (item >= 0) {
    m_Parameterliste.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
    WerteZeigen(static_cast<int>(m_Parameterliste.GetItemData(item)));
  } else {
    // A click beside the rows deselects, so the commands on a parameter then find none.
    WerteZeigen(-1);
  }
  if (result)
    *result = 0;
}

void CRapportParamEditDialog::OnParameterDoppelklick(NMHDR* header, LRESULT* result) {
  // Runs first so that m_Parameter names the row under the pointer. Beside the rows it is -1 and
  // OnParameterAendern returns without opening the entry dialog.
  OnParameterKlick(header, result);
  OnParameterAendern();
}

// Nothing to record: the selected value is asked from the list control when a command needs it.
void CRapportParamEditDialog::OnWertKlick(NMHDR*, LRESULT* result) {
  if (result)
    *result = 0;
}

void CRapportParamEditDialog::OnWertDoppelklick(NMHDR*, LRESULT* result) {
  OnWertAendern();
  if (result)
    *result = 0;
}

void CRapportParamEditDialog::OnParameterNeu() {
  if (!m_pRapport)
    return;
  CRapportParameterEintragDlg entry(IDD_RAPPORT_PARAM_EINTRAG, this);
  if (entry.DoModal() != IDOK)
    return;
  // The entry dialog's value field carries the name here, as it does in OnParameterAendern.
  m_pRapport->m_Parameter.emplace_back(entry.m_Wert, entry.m_Label);
  m_pRapport->m_Geaendert = true;
  ParameterListeFuellen();
  WerteZeigen(-1);
}

void CRapportParamEditDialog::OnParameterAendern() {
  CParameter* p = Parameter();
  if (!p)
    return;
  CRapportParameterEintragDlg entry(IDD_RAPPORT_PARAM_EINTRAG, this);
  entry.m_Label = p->m_Label;
  entry.m_Wert = p->m_Name;
  if (entry.DoModal() != IDOK)
    return;
  p->Umbenennen(entry.m_Wert, entry.m_Label);
  ParameterListeFuellen();
  WerteZeigen(-1);
  m_pRapport->m_Geaendert = true;
}

void CRapportParamEditDialog::OnParameterLoeschen() {
  CParameter* p = Parameter();
  if (!p)
    return;
  if (AfxMessageBox(FormatDllString1(IDS_PARAM_LOESCHEN, p->m_Label.GetString()), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // A copy, because p points into the list that is about to lose the element; a reference to its
  // name would not survive the removal.
  const CString name = p->m_Name;
  ParameterEntfernen(m_pRapport->m_Parameter, name);
  m_pRapport->m_Geaendert = true;
  ParameterListeFuellen();
  WerteZeigen(-1);
}

void CRapportParamEditDialog::OnWertNeu() {
  CParameter* p = Parameter();
  if (!p) {
    AfxMessageBox(LoadDllString(IDS_PARAM_WAEHLEN), MB_ICONINFORMATION);
    return;
  }
  CRapportParameterEintragDlg entry(IDD_RAPPORT_PARAM_WERT, this);
  if (entry.DoModal() != IDOK)
    return;
  p = Parameter();
  p->WertHinzufuegen(CParameterWert(entry.m_Wert, entry.m_Label));
  // A parameter that was free text becomes a choice from a list as soon as it is given a value.
  p->m_Art = CParameter::Werteliste;
  // Changes to values keep the current parameter shown, since its index in the Rapport has not
  // moved.
  WerteZeigen(m_Parameter);
  m_pRapport->m_Geaendert = true;
}

void CRapportParamEditDialog::OnWertAendern() {
  CParameter* p = Parameter();
  if (!p) {
    AfxMessageBox(LoadDllString(IDS_PARAM_WAEHLEN), MB_ICONINFORMATION);
    return;
  }
  const int wert = AusgewaehlterWert();
  if (wert < 0 || wert >= static_cast<int>(p->m_Werte.size()))
    return;
  // Kept as a copy: WertErsetzen gets the old value to look for while it overwrites the element
  // this came from.
  const CParameterWert alt = p->m_Werte[static_cast<std::size_t>(wert)];
  CRapportParameterEintragDlg entry(IDD_RAPPORT_PARAM_WERT, this);
  entry.m_Label = alt.m_Text;
  entry.m_Wert = alt.m_Wert;
  if (entry.DoModal() != IDOK)
    return;
  p->WertErsetzen(alt, CParameterWert(entry.m_Wert, entry.m_Label));
  WerteZeigen(m_Parameter);
  m_pRapport->m_Geaendert = true;
}

void CRapportParamEditDialog::OnWertLoeschen() {
  CParameter* p = Parameter();
  if (!p) {
    AfxMessageBox(LoadDllString(IDS_PARAM_WAEHLEN), MB_ICONINFORMATION);
    return;
  }
  const int wert = AusgewaehlterWert();
  if (wert < 0 || wert >= static_cast<int>(p->m_Werte.size()))
    return;
  const CParameterWert alt = p->m_Werte[static_cast<std::size_t>(wert)];
  if (AfxMessageBox(FormatDllString1(IDS_PARAM_LOESCHEN, alt.m_Text.GetString()), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  // Works from the copy taken before the question, so the argument does not lie in the list being
  // shortened.
  p->WertEntfernen(alt);
  WerteZeigen(m_Parameter);
  m_pRapport->m_Geaendert = true;
}

void CRapportParamEditDialog::OnOK() {
  // The edits are in the Rapport already; OK only asks the sea, if there is one, to update.
  if (m_pSee)
    m_pSee->UpdateIfPossible();
  EndDialog(IDOK);
}
