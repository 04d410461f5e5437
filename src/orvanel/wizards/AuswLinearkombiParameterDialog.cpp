#include "orvanel/wizards/AuswLinearkombiParameterDialog.h"

#include <dovrane/Formatting.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CAuswLinearkombiParameterDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CAuswLinearkombiParameterDialog, CDialog3d)
  ON_BN_CLICKED(IDC_AUSW_NEU, OnNeu)
  ON_BN_CLICKED(IDC_AUSW_AENDERN, OnAendern)
  ON_BN_CLICKED(IDC_AUSW_LOESCHEN, OnLoeschen)
  ON_CONTROL_RANGE(EN_CHANGE, IDC_AUSW_KONSTANTE, IDC_AUSW_AUFWEITUNG, OnWertGeaendert)
  ON_CONTROL(EN_CHANGE, IDC_AUSW_NAME, OnNameGeaendert)
  ON_CONTROL(EN_CHANGE, IDC_AUSW_STEIGUNG, OnNameGeaendert)
  ON_EN_KILLFOCUS(IDC_AUSW_REGRESSION_FEST, OnRegressionFestVerlassen)
  ON_WM_SIZE()
END_MESSAGE_MAP()

namespace {

struct SAuswSpalte {
  const wchar_t* titel;
  int format;
  int breite;
};

constexpr SAuswSpalte kAuswSpalten[] = {
    {L"Name", LVCFMT_LEFT, 100}, {L"const", LVCFMT_RIGHT, 44}, {L"mean", LVCFMT_RIGHT, 44},
    {L"stddev", LVCFMT_RIGHT, 44}, {L"min", LVCFMT_RIGHT, 44},  {L"max", LVCFMT_RIGHT, 44},
    {L"smth", LVCFMT_RIGHT, 44},   {L"widen", LVCFMT_RIGHT, 44}};

// "%g" in the C convention, " " for 0.
CString AuswZelle(float value) {
  if (value == 0)
    return L" ";
  wchar_t buffer[64];
  _snwprintf_l(buffer, 64, L"%g", Formatting::CNumericLocale(), static_cast<double>(value));
  buffer[63] = L'\0';
  return buffer;
}

}  // namespace

CAuswLinearkombiParameterDialog::CAuswLinearkombiParameterDialog(CResourceSea* sea, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_AUSW_PARAMETERSAETZE, parent), m_pSea(sea) {
  AuswParameterSpeicher::SaetzeLaden(m_pSea, m_saetze, m_auswahl);
}

CAuswLinearkombiParameterDialog::~CAuswLinearkombiParameterDialog() = default;

std::vector<std::pair<UINT, CString>> CAuswLinearkombiParameterDialog::Tooltips() {
  const bool deutsch = PRIMARYLANGID(AfxGetUserDefaultLanguage()) == LANG_GERMAN;
  if (deutsch)
    return {{IDC_AUSW_KONSTANTE, L"konstanter Offset"},
            {IDC_AUSW_MITTELWERT, L"Faktor für den Mittelwert (typisch 1, z.B. 1.5 für ‘+50%’)"},
            {IDC_AUSW_STDABW, L"Faktor für die Standardabweichung"},
            {IDC_AUSW_MINIMUM, L"Faktor für das Minimum der Datenpunkte (typisch 1 oder -1)"},
            {IDC_AUSW_MAXIMUM, L"Faktor für das Maximum der Datenpunkte (typisch 1)"},
            {IDC_AUSW_GLAETTUNG, L"Glättung der Ergebniskurven durch Mittelung"},
            {IDC_AUSW_AUFWEITUNG, L"Aufweitung der Ergebniskurven durch Maximierung"}};
  return {{IDC_AUSW_KONSTANTE, L"constant offset"},
          {IDC_AUSW_MITTELWERT, L"factor for mean value (typically 1, use f.e. 1.5 for ‘+50%’)"},
          {IDC_AUSW_STDABW, L"factor for standard deviation"},
          {IDC_AUSW_MINIMUM, L"factor for minimum of data points (typically 1 or -1)"},
          {IDC_AUSW_MAXIMUM, L"factor for maximum of data points (typically 1)"},
          {IDC_AUSW_GLAETTUNG, L"smoothing of result curves by averaging"},
          {IDC_AUSW_AUFWEITUNG, L"widening of result curves by maximization"}};
}

void CAuswLinearkombiParameterDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_AUSW_LISTE, m_liste);
  DDX_Control(dx, IDC_AUSW_AENDERN, m_aendern);
  DDX_Text(dx, IDC_AUSW_NAME, m_name);
  DDX_Text(dx, IDC_AUSW_KONSTANTE, m_konstante);
  DDX_Text(dx, IDC_AUSW_MITTELWERT, m_mittelwert);
  DDX_Text(dx, IDC_AUSW_STDABW, m_standardabweichung);
  DDX_Text(dx, IDC_AUSW_MINIMUM, m_minimum);
  DDX_Text(dx, IDC_AUSW_MAXIMUM, m_maximum);
  DDX_Text(dx, IDC_AUSW_REGRESSION, m_regression);
  DDX_Text(dx, IDC_AUSW_REGRESSION_FEST, m_regressionFest);
  DDX_Text(dx, IDC_AUSW_STEIGUNG, m_steigung);
  DDX_Text(dx, IDC_AUSW_GLAETTUNG, m_glaettung);
  DDX_Text(dx, IDC_AUSW_AUFWEITUNG, m_aufweitung);
}

BOOL CAuswLinearkombiParameterDialog::OnInitDialog() {
  m_zeigt = true;
  CDialog3d::OnInitDialog();
  for (UINT id : {IDC_AUSW_REGRESSION, IDC_AUSW_REGRESSION_FEST, IDC_AUSW_STEIGUNG, IDC_AUSW_LABEL_REGRESSION,
                  IDC_AUSW_LABEL_REGRESSION_FEST, IDC_AUSW_LABEL_STEIGUNG})
    if (CWnd* control = GetDlgItem(id))
      control->ShowWindow(SW_HIDE);

  D3dLayoutChild(IDC_AUSW_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_AUSW_NAME_GRUPPE, CEdges::BOTTOM_LEFT_RIGHT());
  D3dLayoutChild(IDC_AUSW_NAME, CEdges::BOTTOM_LEFT_RIGHT());
  D3dLayoutChild(IDC_AUSW_NEU, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_AUSW_AENDERN, CEdges::BOTTOM_CENTER());
  D3dLayoutChild(IDC_AUSW_LOESCHEN, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDC_AUSW_FAKTOR_GRUPPE, CEdges::BOTTOM_RIGHT());
  for (UINT id = IDC_AUSW_KONSTANTE; id <= IDC_AUSW_AUFWEITUNG; ++id)
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDC_AUSW_STEIGUNG, CEdges::BOTTOM_RIGHT());
  for (UINT id = IDC_AUSW_LABEL_KONSTANTE; id <= IDC_AUSW_LABEL_AUFWEITUNG; ++id)
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_LEFT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  m_aendern.ResetColors();
  m_liste.SetFullRowSelect();
  for (const SAuswSpalte& spalte : kAuswSpalten)
    m_liste.AddColumn(spalte.titel, spalte.format, spalte.breite);
  m_liste.m_fnOnItemStateChange = [this](int item, int subItem) {
    if (subItem == 0 && m_liste.GetItemRadioOn(item, 0))
      ZeileWaehlen(item);
  };
  m_liste.m_fnOnDblClick = [this](int item, int) {
    m_liste.SetRadioButton(item, 0, 3);
    ZeileWaehlen(item);
  };
  ListeFuellen();
  NachNamenWaehlen(m_vorauswahl);
  SpaltenAnpassen();

  if (m_tooltip.Create(this)) {
    for (const auto& [id, text] : Tooltips())
      if (CWnd* control = GetDlgItem(id))
        m_tooltip.AddTool(control, text);
    m_tooltip.Activate(TRUE);
  }
  SteigungFreigeben();
  m_zeigt = false;
  return TRUE;
}

BOOL CAuswLinearkombiParameterDialog::PreTranslateMessage(MSG* msg) {
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(msg);
  return CDialog3d::PreTranslateMessage(msg);
}

void CAuswLinearkombiParameterDialog::ListeFuellen() {
  m_liste.DeleteAllItems();
  m_aktuell = -1;
  int row = 0;
  for (CAuswLinearkombiParametersatz& set : m_saetze) {
    m_liste.InsertItem(row, set.Name(), &set);
    m_liste.SetRadioButton(row, 0, 4);
    const float werte[5] = {set.m_konstante, set.m_mittelwert, set.m_standardabweichung, set.m_minimum,
                            set.m_maximum};
    for (int i = 0; i < 5; ++i)
      m_liste.SetItemText(row, i + 1, AuswZelle(werte[i]));
    if (set.m_glaettung == 0)
      m_liste.SetItemText(row, 6, L" ");
    else
      m_liste.SetItemText(row, 6, set.m_glaettung, nullptr);
    if (set.m_aufweitung == 0)
      m_liste.SetItemText(row, 7, L" ");
    else
      m_liste.SetItemText(row, 7, set.m_aufweitung);
    ++row;
  }
}

void CAuswLinearkombiParameterDialog::SpaltenAnpassen() {
  if (!m_liste.GetSafeHwnd())
    return;
  for (int i = 0; i < m_liste.GetColumnCount(); ++i)
    m_liste.AutosizeColumnWidth(i);
}

void CAuswLinearkombiParameterDialog::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  SpaltenAnpassen();
}

void CAuswLinearkombiParameterDialog::NachNamenWaehlen(const CString& name) {
  for (int row = 0; row < m_liste.GetItemCount(); ++row) {
    const auto* set = static_cast<const CAuswLinearkombiParametersatz*>(m_liste.GetItemDataPtr(row));
    if (set && name == set->Name()) {
      m_liste.SetRadioButton(row, 0, 3);
      ZeileWaehlen(row);
      return;
    }
  }
}

void CAuswLinearkombiParameterDialog::ZeileWaehlen(int row) {
  const auto* set = static_cast<const CAuswLinearkombiParametersatz*>(m_liste.GetItemDataPtr(row));
  if (!set)
    return;
  m_aktuell = row;
  m_liste.SetCurSel(row, true);
  SatzZeigen(*set);
}

void CAuswLinearkombiParameterDialog::SatzZeigen(const CAuswLinearkombiParametersatz& set) {
  // The regression edits keep what they hold.
  UpdateData(TRUE);
  m_name = set.Name();
  m_konstante = set.m_konstante;
  m_mittelwert = set.m_mittelwert;
  m_standardabweichung = set.m_standardabweichung;
  m_minimum = set.m_minimum;
  m_maximum = set.m_maximum;
  m_glaettung = set.m_glaettung;
  m_steigung = set.m_steigung;
  m_aufweitung = set.m_aufweitung;
  const bool before = m_zeigt;
  m_zeigt = true;
  UpdateData(FALSE);
  m_zeigt = before;
  SteigungFreigeben();
}

void CAuswLinearkombiParameterDialog::EditsUebernehmen(CAuswLinearkombiParametersatz& set) const {
  set.SetName(m_name);
  set.m_konstante = m_konstante;
  set.m_mittelwert = m_mittelwert;
  set.m_standardabweichung = m_standardabweichung;
  set.m_minimum = m_minimum;
  set.m_maximum = m_maximum;
  set.m_regression = m_regression;
  set.m_regressionFest = m_regressionFest;
  set.m_steigung = m_steigung;
  set.m_glaettung = m_glaettung;
  set.m_aufweitung = m_aufweitung;
}

void CAuswLinearkombiParameterDialog::SteigungFreigeben() {
  if (CWnd* slope = GetDlgItem(IDC_AUSW_STEIGUNG))
    slope->EnableWindow(m_regressionFest != 0);
}

void CAuswLinearkombiParameterDialog::OnRegressionFestVerlassen() {
  UpdateData(TRUE);
  SteigungFreigeben();
}

void CAuswLinearkombiParameterDialog::AendernMarkieren(bool edited) {
  if (!m_aendern.GetSafeHwnd())
    return;
  if (edited)
    m_aendern.SetColors(::GetSysColor(COLOR_BTNTEXT), kGeaendertFarbe);
  else
    m_aendern.ResetColors();
  m_aendern.Invalidate();
}

void CAuswLinearkombiParameterDialog::OnWertGeaendert(UINT) {
  if (!m_zeigt)
    AendernMarkieren(true);
}

void CAuswLinearkombiParameterDialog::OnNameGeaendert() { OnWertGeaendert(0); }

void CAuswLinearkombiParameterDialog::OnNeu() {
  AendernMarkieren(false);
  if (!UpdateData(TRUE))
    return;
  if (m_name.IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_GRUPPE_NAME_FEHLT), MB_ICONERROR);
    return;
  }
  CAuswLinearkombiParametersatz set;
  EditsUebernehmen(set);
  for (const CAuswLinearkombiParametersatz& other : m_saetze)
    if (wcscmp(other.Name(), set.Name()) == 0) {
      AfxMessageBox(FormatDllString1(IDS_AUSW_NAME_VORHANDEN, set.Name()), MB_ICONERROR);
      return;
    }
  m_saetze.push_back(set);
  ListeFuellen();
  NachNamenWaehlen(CString(set.Name()));
}

void CAuswLinearkombiParameterDialog::OnAendern() {
  AendernMarkieren(false);
  const int row = m_liste.GetSelectedItem();
  auto* set = row >= 0 ? static_cast<const CAuswLinearkombiParametersatz*>(m_liste.GetItemDataPtr(row)) : nullptr;
  if (!set) {
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK);
    return;
  }
  if (!UpdateData(TRUE))
    return;
  if (m_name.IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_GRUPPE_NAME_FEHLT), MB_ICONERROR);
    return;
  }
  EditsUebernehmen(*const_cast<CAuswLinearkombiParametersatz*>(set));
  const CString name = set->Name();
  ListeFuellen();
  NachNamenWaehlen(name);
}

void CAuswLinearkombiParameterDialog::OnLoeschen() {
  AendernMarkieren(false);
  const int row = m_liste.GetSelectedItem();
  const auto* set = row >= 0 ? static_cast<const CAuswLinearkombiParametersatz*>(m_liste.GetItemDataPtr(row))
                             : nullptr;
  if (!set) {
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK);
    return;
  }
  if (AfxMessageBox(FormatDllString1(IDS_AUSW_LOESCHEN_FRAGE, set->Name()), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  const CAuswLinearkombiParametersatz copy = *set;
  for (auto it = m_saetze.begin(); it != m_saetze.end(); ++it)
    if (*it == copy) {
      m_saetze.erase(it);
      break;
    }
  ListeFuellen();
}

void CAuswLinearkombiParameterDialog::Speichern() { AuswParameterSpeicher::SaetzeSpeichern(m_pSea, m_saetze, m_auswahl); }

void CAuswLinearkombiParameterDialog::OnOK() {
  const int row = m_liste.GetActiveRadioItem(0);
  const auto* set = row >= 0 ? static_cast<const CAuswLinearkombiParametersatz*>(m_liste.GetItemDataPtr(row))
                             : nullptr;
  if (!set) {
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_ICONINFORMATION);
    return;
  }
  m_auswahl = *set;
  Speichern();
  EndDialog(IDOK);
}

void CAuswLinearkombiParameterDialog::OnCancel() {
  Speichern();
  CDialog3d::OnCancel();
}
