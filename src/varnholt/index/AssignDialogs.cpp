/*
 * Lets the user bind names found in an archive to ids of the parameter data base, and fills the id
 * combos for this from the name service. A question runs in steps: the caller passes the names in
 * with LookUp or Set, runs the dialog, whose OK takes the selected ids into members, and then
 * calls StoreAssignment or Store, which write the bindings to the service. The dialogs themselves
 * change nothing in the service until that last call, except the manager, which deletes directly
 * after a confirmation. In the combos the id -1 stands for "not assigned" and is shown as "(-?-)".
 * The service's own fill methods at the end decide which entry is preselected, and the clavis
 * dialog relies on their rule for a single entry.
 */
#include "varnholt/index/AssignDialogs.h"

#include <algorithm>

#include "IdNameResource.h"
#include "dovrane/LibMgr.h"
#include "resource.h"
#include "undrava/ClavisNames.h"
#include "varnholt/format/StoreModule.h"

extern AFX_EXTENSION_MODULE VarnholtDLL;

namespace {

// The name field and the id combo of each clavis element, in clavis order.
struct AssignDialogsElement {
  UINT name;
  UINT combo;
};
// The row index doubles as clavis index and as service category: the loops use the same e for this
// table, for m_names and m_clavis, and for FillComboBox and AddName. Channel stands before
// location here, while LookUp takes location before channel. Swapping rows would bind names to ids
// of the wrong category.
const AssignDialogsElement kAssignDialogsElements[Clavis::KeySize] = {
    {IDC_IDNAME_MODE_NAME, IDC_IDNAME_MODE_ID},
    {IDC_IDNAME_INSTRUMENT_NAME, IDC_IDNAME_INSTRUMENT_ID},
    {IDC_IDNAME_CHANNEL_NAME, IDC_IDNAME_CHANNEL_ID},
    {IDC_IDNAME_LOCATION_NAME, IDC_IDNAME_LOCATION_ID},
    {IDC_IDNAME_PARAMETER_NAME, IDC_IDNAME_PARAMETER_ID},
    {IDC_IDNAME_SENSOR_NAME, IDC_IDNAME_SENSOR_ID},
};

// The instrument preselected for a data type when none is set.
int AssignDialogsDefaultInstrument(int dataType) {
  // The result is only a wish for the combo. For end spectra without an instrument, 2500 is asked
  // for; if the combo has no entry with that id, the fill falls back to its only entry or to
  // "(-?-)".
  switch (dataType) {
    case CAssignClavisIdsDlg::dataTrack:
      return 2001;
    case CAssignClavisIdsDlg::dataEndSpectrum:
      return 2500;
    case CAssignClavisIdsDlg::dataSpectrogram:
      return 3500;
    default:
      return -1;
  }
}

// The item data of a combo's selection; -1 without one.
int AssignDialogsSelectedData(const CComboBox* combo) {
  // A missing control, a combo without selection and the "(-?-)" entry, whose item data is -1, all
  // give the same result, so callers need to handle just one "unset" value.
  if (!combo || !combo->GetSafeHwnd())
    return -1;
  const int item = combo->GetCurSel();
  return item == CB_ERR ? -1 : static_cast<int>(combo->GetItemData(item));
}

// Splits at the first mark found after the first character; false without one.
bool AssignDialogsSplit(const CString& text, wchar_t mark, CString& before, CString& after) {
  // The search starts at index 1, so the part before the mark is never empty: "_P" is not split,
  // "S_P" gives "S" and "P". Later marks stay in the second part, "S_P_2" giving "S" and "P_2",
  // and that part may be empty, as with "S_". On false both outputs keep their old contents.
  const int at = text.GetLength() > 1 ? text.Find(mark, 1) : -1;
  if (at < 1)
    return false;
  before = text.Left(at);
  after = text.Mid(at + 1);
  return true;
}

}  // namespace

// ============================================================ clavis

BEGIN_MESSAGE_MAP(CAssignClavisIdsDlg, CDialog3d)
ON_BN_CLICKED(IDC_IDNAME_IGNORE, OnIgnore)
ON_BN_CLICKED(IDC_IDNAME_IGNORE_ALL, OnIgnoreAll)
ON_BN_CLICKED(IDC_IDNAME_CANCEL_ARCHIVE, OnCancelArchive)
ON_CBN_SELCHANGE(IDC_IDNAME_INSTRUMENT_ID, OnInstrumentChanged)
END_MESSAGE_MAP()

CAssignClavisIdsDlg::CAssignClavisIdsDlg(CArchivIdNameService* service, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_IDNAME_ASSIGN_CLAVIS, parent), m_service(service) {}

CAssignClavisIdsDlg::~CAssignClavisIdsDlg() = default;

// The template and texts are this library's, whoever runs the dialog.
INT_PTR CAssignClavisIdsDlg::DoModal() {
  // The local object has to live until the modal run returns, because texts are loaded during the
  // run as well, such as the tool tips and the replace question.
  CSwitchResourceDefault source(VarnholtDLL.hModule);
  return CDialog3d::DoModal();
}

// An unchanged type keeps its loaded text. The test for an empty text matters on the first call:
// m_dataType starts at 0, so SetDataType(0) would otherwise return early and show nothing instead
// of "?".
void CAssignClavisIdsDlg::SetDataType(int dataType) {
  if (dataType == m_dataType && !m_dataTypeText.IsEmpty())
    return;
  m_dataType = dataType;
  switch (dataType) {
    case dataTrack:
      m_dataTypeText = LoadStorageString(IDS_TRACKING_CURVES);
      break;
    case dataEndSpectrum:
      m_dataTypeText = LoadStorageString(IDS_END_SPECTRA);
      break;
    case dataSpectrogram:
      m_dataTypeText = LoadStorageString(IDS_SPECTROGRAMS);
      break;
    default:
      m_dataTypeText = L"?";
  }
}

// Null texts count as empty. The names and the tamrel flag are kept because the dialog shows them
// and StoreAssignment later files the ids under exactly these names, so a new LookUp before
// storing would redirect the assignment.
bool CAssignClavisIdsDlg::LookUp(const wchar_t* mode, const wchar_t* instrument, const wchar_t* location,
                                 const wchar_t* channel, const wchar_t* parameter, const wchar_t* sensor,
                                 bool tamrel) {
  auto text = [](const wchar_t* t) { return t ? t : L""; };
  m_names.Assign(text(mode), text(instrument), text(channel), text(location), text(parameter), text(sensor));
  m_tamrel = tamrel;
  ClearChoices();
  // Without a service the clavis is cleared, so that ids of an earlier lookup can't pass for the
  // answer to the new names.
  if (!m_service) {
    m_clavis.clear();
    return false;
  }
  if (tamrel)
    m_service->GetTamrelClavis(m_clavis, m_names.Mode(), m_names.Instrument(), m_names.Channel(),
                               m_names.Location(), m_names.Parameter(), m_names.Sensor());
  else
    m_service->GetClavis(m_names, m_clavis);
  return m_clavis.IsValid();
}

// Hands the texts on in the parameter order of the other overload, location before channel, which
// differs from the clavis order.
bool CAssignClavisIdsDlg::LookUp(const CStringClavis& texts, bool tamrel) {
  return LookUp(texts.Mode(), texts.Instrument(), texts.Location(), texts.Channel(), texts.Parameter(),
                texts.Sensor(), tamrel);
}

// Call it after LookUp and, if the user was asked, after the dialog was closed with OK, since it
// pairs the names of the former with the ids of the latter.
void CAssignClavisIdsDlg::StoreAssignment() {
  if (m_service) {
    if (m_tamrel) {
      m_service->AddTamrelClavis(m_clavis, m_names.Mode(), m_names.Instrument(), m_names.Channel(),
                                 m_names.Location(), m_names.Parameter(), m_names.Sensor());
    } else {
      // Each element is filed on its own, so a name bound once is not tied to the other five. The
      // parameter is the exception: it is filed together with the instrument id, as parameters
      // belong to an instrument. The other elements pass -1 there.
      for (int e = 0; e < Clavis::KeySize; ++e)
        m_service->AddName(e, m_names[e], m_clavis[e],
                           e == CArchivIdNameService::catParameter ? m_clavis.Instrument() : -1);
    }
  }
  // Remembered even without a service; the next run of the dialog uses it to preset location,
  // channel and sensor.
  m_previous = m_clavis;
}

// Fills the controls from a local copy of the clavis, so a cancelled dialog leaves m_clavis as
// LookUp or SetClavis set it.
BOOL CAssignClavisIdsDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  // Needed besides the call in LookUp: the dialog can run again for the same names, and the
  // choices must describe the latest run only.
  ClearChoices();

  if (m_toolTip.Create(this)) {
    m_toolTip.AddTool(GetDlgItem(IDC_IDNAME_IGNORE_ALL), LoadStorageString(IDS_IDNAME_TIP_IGNORE_ALL));
    m_toolTip.AddTool(GetDlgItem(IDC_IDNAME_IGNORE), LoadStorageString(IDS_IDNAME_TIP_IGNORE));
    m_toolTip.AddTool(GetDlgItem(IDC_IDNAME_CANCEL_ARCHIVE), LoadStorageString(IDS_IDNAME_TIP_CANCEL));
    m_toolTip.Activate(TRUE);
  }

  SetDlgItemText(IDC_IDNAME_DATATYPE, m_dataTypeText);
  for (int e = 0; e < Clavis::KeySize; ++e)
    SetDlgItemText(kAssignDialogsElements[e].name, m_names[e]);

  // What the combos show: the current ids, unset location, channel and
  // sensor taken from the last stored assignment, the hints of a
  // test-system location text, a default instrument for the data type.
  CClavis shown = m_clavis;
  // The sources are tried in order of precedence, and each fills only elements that are still -1.
  // An id from the lookup therefore beats the previous assignment, which beats the hints from the
  // location text. Mode, instrument and parameter are not carried over from the previous
  // assignment.
  for (int e : {CArchivIdNameService::catLocation, CArchivIdNameService::catChannel,
                CArchivIdNameService::catSensor})
    if (shown[e] == -1)
      shown[e] = m_previous[e];

  if (CWnd* frame = GetDlgItem(IDC_IDNAME_FRAME_TAMREL))
    frame->ShowWindow(m_tamrel ? SW_SHOW : SW_HIDE);
  if (m_tamrel && m_service) {
    CString before, after;
    // "sensor_parameter"
    if (AssignDialogsSplit(m_names.Location(), L'_', before, after)) {
      // For a location text "S_P", "S" is looked up as a sensor and "P" as a parameter. The
      // parameter can be resolved only within an instrument, so it is skipped while the instrument
      // is unset; the default instrument comes later and does not count here.
      if (shown.Sensor() == -1)
        shown.Sensor(m_service->GetId(CArchivIdNameService::catSensor, before));
      if (shown.Instrument() != -1 && shown.Parameter() == -1)
        shown.Parameter(m_service->GetIpId(after, shown.Instrument()));
    }
    // "channel@sensor"
    if (AssignDialogsSplit(m_names.Location(), L'@', before, after)) {
      // For "C@S", "C" is looked up as a channel and "S" as a sensor. The sensor is taken only if
      // neither the previous assignment nor the underscore split has supplied one.
      if (shown.Channel() == -1)
        shown.Channel(m_service->GetId(CArchivIdNameService::catChannel, before));
      if (shown.Sensor() == -1)
        shown.Sensor(m_service->GetId(CArchivIdNameService::catSensor, after));
    }
  }
  if (shown.Instrument() == -1)
    shown.Instrument(AssignDialogsDefaultInstrument(m_dataType));

  // The parameter combo is left out because its entries depend on the instrument selected in this
  // loop. FillParameters reads that selection from the combo, so it has to run afterwards.
  if (m_service) {
    for (int e = 0; e < Clavis::KeySize; ++e)
      if (e != CArchivIdNameService::catParameter)
        m_service->FillComboBox(e, static_cast<CComboBox*>(GetDlgItem(kAssignDialogsElements[e].combo)), shown[e]);
  }
  FillParameters(shown.Parameter());
  return TRUE;
}

// Takes the instrument from the combo, not from m_clavis, so the list follows what the user sees.
// With select -1 nothing is asked for, and the fill chooses the only parameter or "(-?-)".
void CAssignClavisIdsDlg::FillParameters(int select) {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_IDNAME_PARAMETER_ID));
  if (m_service && combo)
    m_service->FillComboBoxInstParam(combo, SelectedId(IDC_IDNAME_INSTRUMENT_ID), select);
}

// The new instrument's parameters; a single one is selected by the fill.
void CAssignClavisIdsDlg::OnInstrumentChanged() { FillParameters(-1); }

int CAssignClavisIdsDlg::SelectedId(UINT comboId) const {
  return AssignDialogsSelectedData(static_cast<const CComboBox*>(GetDlgItem(comboId)));
}

// The mouse messages go to the child controls, so the tool tip sees them only if they are relayed
// here, before they are dispatched.
BOOL CAssignClavisIdsDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

// The three buttons all end the run with IDCANCEL and leave m_clavis alone. The caller has to read
// SkipEntry, SkipDataType and CancelArchive to tell them apart; a plain cancel sets none of these
// flags.
void CAssignClavisIdsDlg::OnIgnore() {
  m_skipEntry = true;
  EndDialog(IDCANCEL);
}

void CAssignClavisIdsDlg::OnIgnoreAll() {
  m_skipDataType = true;
  EndDialog(IDCANCEL);
}

void CAssignClavisIdsDlg::OnCancelArchive() {
  m_cancelArchive = true;
  EndDialog(IDCANCEL);
}

// Collects the selection in a local clavis first, so that answering the question with No keeps the
// dialog open and m_clavis unchanged. Elements left at "(-?-)" are accepted and come back as -1.
void CAssignClavisIdsDlg::OnOK() {
  CClavis chosen;
  for (int e = 0; e < Clavis::KeySize; ++e)
    chosen[e] = SelectedId(kAssignDialogsElements[e].combo);
  // Asked only for test-system texts: if the chosen ids already have stored names, the user sees
  // these names and must agree to replace them. The replacement itself happens later, in
  // StoreAssignment.
  if (m_tamrel && m_service) {
    CStringClavis stored;
    if (m_service->GetTamrelNames(chosen, stored)) {
      CString names;
      names.Format(L"%s / %s / %s / %s / %s / %s", stored.Mode().GetString(), stored.Location().GetString(),
                   stored.Channel().GetString(), stored.Instrument().GetString(), stored.Parameter().GetString(),
                   stored.Sensor().GetString());
      CString question = LoadStorageString(IDS_IDNAME_REPLACE_QUESTION);
      // The names go in by text replacement instead of Format, so a percent sign inside a name
      // stays plain text.
      question.Replace(L"%1", names);
      if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
    }
  }
  m_clavis = chosen;
  CDialog3d::OnOK();
}

// ============================================================ type and bench

CAssignTypeBenchIdDlg::CAssignTypeBenchIdDlg(CArchivIdNameService* service, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_IDNAME_ASSIGN_TYPEBENCH, parent), m_service(service) {}

CAssignTypeBenchIdDlg::~CAssignTypeBenchIdDlg() = default;

INT_PTR CAssignTypeBenchIdDlg::DoModal() {
  CSwitchResourceDefault source(VarnholtDLL.hModule);
  return CDialog3d::DoModal();
}

// Sets the names to ask about and the ids to preselect, -1 meaning none. Null names become empty.
// Call it before each run, since OnOK overwrites both ids.
void CAssignTypeBenchIdDlg::Set(const wchar_t* typeName, int typeId, const wchar_t* benchName, int benchId) {
  m_typeName = typeName ? typeName : L"";
  m_typeId = typeId;
  m_benchName = benchName ? benchName : L"";
  m_benchId = benchId;
}

BOOL CAssignTypeBenchIdDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  SetDlgItemText(IDC_IDNAME_TYPE_NAME, m_typeName);
  SetDlgItemText(IDC_IDNAME_BENCH_NAME, m_benchName);
  if (m_service) {
    m_service->FillComboBox(CArchivIdNameService::catType, static_cast<CComboBox*>(GetDlgItem(IDC_IDNAME_TYPE_ID)),
                            m_typeId);
    m_service->FillComboBox(CArchivIdNameService::catBench,
                            static_cast<CComboBox*>(GetDlgItem(IDC_IDNAME_BENCH_ID)), m_benchId);
  }
  return TRUE;
}

// The ids are copied into members here because the combos no longer exist once the modal run has
// returned, which is when the caller reads the ids and calls Store.
void CAssignTypeBenchIdDlg::OnOK() {
  m_typeId = AssignDialogsSelectedData(static_cast<CComboBox*>(GetDlgItem(IDC_IDNAME_TYPE_ID)));
  m_benchId = AssignDialogsSelectedData(static_cast<CComboBox*>(GetDlgItem(IDC_IDNAME_BENCH_ID)));
  CDialog3d::OnOK();
}

// Files the ids as they stand in the members. OnOK does not call it, so the caller must do so for
// the user's choice to reach the service.
void CAssignTypeBenchIdDlg::Store() {
  if (!m_service)
    return;
  m_service->AddName(CArchivIdNameService::catType, m_typeName, m_typeId);
  m_service->AddName(CArchivIdNameService::catBench, m_benchName, m_benchId);
}

// ============================================================ manager

namespace {

// The department combo's entries: the category as item data, 4 (the
// parameter category, which has no department of its own) standing for the
// test-system assignments.
const int kAssignDialogsDepartments[] = {
    CArchivIdNameService::catMode,     CArchivIdNameService::catInstrument, CArchivIdNameService::catLocation,
    CArchivIdNameService::catChannel,  CArchivIdNameService::catSensor,     CArchivIdNameService::catType,
    CArchivIdNameService::catBench,
};
constexpr int kAssignDialogsTamrelDepartment = CArchivIdNameService::catParameter;
constexpr int kAssignDialogsLinkWidth = 30;

}  // namespace

BEGIN_MESSAGE_MAP(CAssignClavisManagerDlg, CDialog3d)
ON_CBN_SELCHANGE(IDC_IDNAME_DEPARTMENT, OnDepartmentChanged)
ON_BN_CLICKED(IDC_IDNAME_DELETE_ALL, OnDeleteAll)
ON_WM_SIZE()
END_MESSAGE_MAP()

CAssignClavisManagerDlg::CAssignClavisManagerDlg(CArchivIdNameService* service, CWnd* parent)
    : CDialog3d(VarnholtDLL, IDD_IDNAME_MANAGER, parent), m_service(service) {}

CAssignClavisManagerDlg::~CAssignClavisManagerDlg() = default;

INT_PTR CAssignClavisManagerDlg::DoModal() {
  CSwitchResourceDefault source(VarnholtDLL.hModule);
  return CDialog3d::DoModal();
}

// The control members get their windows here, during the base class's OnInitDialog. Before that
// they have no handle, which is why SelectDepartment, FillLists and FitColumns test GetSafeHwnd.
void CAssignClavisManagerDlg::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_IDNAME_DEPARTMENT, m_departments);
  DDX_Control(pDX, IDC_IDNAME_MAIN_NAMES, m_mainNames);
  DDX_Control(pDX, IDC_IDNAME_ASSIGNMENTS, m_assignments);
}

BOOL CAssignClavisManagerDlg::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_changeText = LoadStorageString(IDS_IDNAME_LINK_CHANGE);
  m_deleteText = LoadStorageString(IDS_IDNAME_LINK_DELETE);

  // The category travels as item data, so the selection is read back by value and not by the
  // entry's place in the list.
  for (int category : kAssignDialogsDepartments)
    m_departments.AddItem(Clavis::ElementName(static_cast<Clavis::qOrder>(category), 1), category);
  m_departments.AddItem(L"\"Tamrel\"", kAssignDialogsTamrelDepartment);

  m_mainNames.InsertColumn(0, L"Haupt-Name", LVCFMT_LEFT, 200);
  m_assignments.InsertColumn(0, L"Neuer Name", LVCFMT_LEFT, 100);
  m_assignments.InsertColumn(1, L"Haupt-Name", LVCFMT_LEFT, 100);
  m_assignments.InsertColumn(2, L"\u00C4ndern", LVCFMT_CENTER, kAssignDialogsLinkWidth);
  m_assignments.InsertColumn(3, L"L\u00F6schen", LVCFMT_CENTER, kAssignDialogsLinkWidth);

  D3dLayoutChild(IDC_IDNAME_DEPARTMENT_LABEL, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_IDNAME_DEPARTMENT, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_IDNAME_MAIN_LABEL, CEdges::TOP_LEFT());
  D3dLayoutChild(IDC_IDNAME_MAIN_NAMES, CRect(0, 0, 100, 50));
  D3dLayoutChild(IDC_IDNAME_ASSIGNMENTS_LABEL, CRect(0, 50, 0, 50));
  D3dLayoutChild(IDC_IDNAME_ASSIGNMENTS, CRect(0, 50, 100, 100));
  for (UINT id : {static_cast<UINT>(IDC_IDNAME_DELETE_ALL), static_cast<UINT>(IDOK), static_cast<UINT>(IDCANCEL)})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  // Comes last because it fills the lists, which need their columns, and fits all column widths.
  // It also applies a department that was chosen before the dialog was opened.
  SelectDepartment(m_department);
  return TRUE;
}

// May be called before the dialog runs; then the department is only remembered and OnInitDialog
// shows it.
void CAssignClavisManagerDlg::SelectDepartment(int department) {
  m_department = department;
  if (m_departments.GetSafeHwnd()) {
    m_departments.SelectItemData(department);
    FillLists();
  }
}

void CAssignClavisManagerDlg::OnDepartmentChanged() {
  SelectDepartment(m_departments.GetSelectedItemData(m_department));
}

// Rebuilds both lists from the service: the main names above, the additional names below. It reads
// everything anew, so it has to be called after each change to the service's names or of the
// department.
void CAssignClavisManagerDlg::FillLists() {
  if (!m_service || !m_mainNames.GetSafeHwnd() || !m_assignments.GetSafeHwnd())
    return;
  const int department = m_department;

  m_mainNames.DeleteAllItems();
  if (department == CArchivIdNameService::catInstrument) {
    // One line per data-base parameter of an instrument. A parameter
    // without a main name shows the instrument name and the parameter's
    // data-base name instead.
    int row = 0;
    for (const auto& [parameter, owner] : m_service->InstParamMap()) {
      CString text;
      if (!m_service->BuildInstrParName({owner.first, parameter}, text))
        text.Format(L"%s %s", m_service->GetName(CArchivIdNameService::catInstrument, owner.first).GetString(),
                    owner.second.GetString());
      m_mainNames.InsertItem(row++, text);
    }
  } else if (department != kAssignDialogsTamrelDepartment) {
    // The test-system department has no main names of its own, so it skips both branches and its
    // upper list stays empty.
    int row = 0;
    for (const auto& [id, name] : m_service->IdNameMap(department))
      m_mainNames.InsertItem(row++, name);
  }

  m_assignments.DeleteAllItems();
  int row = 0;
  // Works on the index returned by InsertItem, not on the running row, so that the links land on
  // the row that was really inserted.
  auto addLinks = [this](int item) {
    m_assignments.SetItemText(item, 2, m_changeText);
    m_assignments.SetHyperlink(item, 2, true, true);
    m_assignments.SetItemText(item, 3, m_deleteText);
    m_assignments.SetHyperlink(item, 3, true, true);
  };
  if (department == kAssignDialogsTamrelDepartment) {
    // Here one row stands for a whole clavis: the first column joins the five stored texts,
    // without the mode, and the second shows the names of the ids they are bound to.
    for (const auto& [key, texts] : m_service->TamrelMap()) {
      CString text, names;
      text.Format(L"%s %s %s %s %s", texts->Instrument().GetString(), texts->Parameter().GetString(),
                  texts->Location().GetString(), texts->Channel().GetString(), texts->Sensor().GetString());
      m_service->FormatClavisNames(key, names, L" ");
      const int item = m_assignments.InsertItem(row++, text);
      m_assignments.SetItemText(item, 1, names);
      addLinks(item);
    }
  } else {
    const auto& main = m_service->IdNameMap(department);
    for (const auto& [name, id] : m_service->NameIdMap(department)) {
      // The name map also holds main names, which are not additional. With 7 as the id of "Mic",
      // the entry "Mic" to 7 is skipped, while "Mike" to 7 is listed with "Mic" beside it. A name
      // whose id has no main name is listed too.
      auto mainName = main.find(id);
      if (mainName != main.end() && mainName->second == name)
        continue;
      const int item = m_assignments.InsertItem(row++, name);
      m_assignments.SetItemText(item, 1, m_service->GetName(department, id));
      m_assignments.SetItemData(item, id);
      addLinks(item);
    }
  }
  FitColumns();
}

// Deletes for the current department only, after a confirmation that quotes the combo's text for
// it. The lists are refilled afterwards, as they would still show the deleted names.
void CAssignClavisManagerDlg::OnDeleteAll() {
  if (!m_service)
    return;
  CString department;
  if (m_departments.GetSafeHwnd() && m_departments.GetCurSel() != CB_ERR)
    m_departments.GetLBText(m_departments.GetCurSel(), department);
  CString question;
  question.Format(LoadStorageString(IDS_IDNAME_DELETE_ALL_QUESTION), department.GetString());
  if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  m_service->ResetAdditionalNamesElement(m_department);
  FillLists();
}

// Can arrive while the dialog is being created, before the lists are attached; FitColumns then
// does nothing.
void CAssignClavisManagerDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  FitColumns();
}

// The two link columns keep their width; the name columns share the rest.
void CAssignClavisManagerDlg::FitColumns() {
  if (m_mainNames.GetSafeHwnd()) {
    CRect client;
    m_mainNames.GetClientRect(&client);
    m_mainNames.SetColumnWidth(0, std::max(40, client.Width()));
  }
  if (m_assignments.GetSafeHwnd()) {
    CRect client;
    m_assignments.GetClientRect(&client);
    // The second name column takes the remainder, so no pixel is lost to the division: a client
    // width of 301 leaves 241 for names, split into 120 and 121, and with two links of 30 the sum
    // is 301 again. Below a width of 140 the names keep 80 together and the columns become wider
    // than the list.
    const int names = std::max(80, client.Width() - 2 * kAssignDialogsLinkWidth);
    m_assignments.SetColumnWidth(0, names / 2);
    m_assignments.SetColumnWidth(1, names - names / 2);
    m_assignments.SetColumnWidth(2, kAssignDialogsLinkWidth);
    m_assignments.SetColumnWidth(3, kAssignDialogsLinkWidth);
  }
}

// ============================================================ the service's combos and manager

namespace {

// Selects the item of the id unless that is the "(-?-)" item; otherwise the
// only real entry when there is exactly one, else "(-?-)". Found by item
// data, so that sorted combos behave the same.
void IdNameServiceSelect(CComboBox* combo, int select) {
  // Walks over all entries once, noting where "(-?-)" stands and the last real entry seen, in case
  // the wanted id does not turn up.
  const int count = combo->GetCount();
  int none = 0, other = -1;
  for (int i = 0; i < count; ++i) {
    const int data = static_cast<int>(combo->GetItemData(i));
    // Tested before the comparison with select, so a wanted id of -1 never matches here and goes
    // on to the single-entry rule below.
    if (data == -1) {
      none = i;
      continue;
    }
    if (data == select) {
      combo->SetCurSel(i);
      return;
    }
    other = i;
  }
  // A count of 2 means "(-?-)" plus one real entry. If id 4 is the only one, it is selected even
  // when 9 or -1 was asked for; with ids 4 and 5, asking for 9 selects "(-?-)". A combo without
  // real entries also ends at "(-?-)".
  combo->SetCurSel(count == 2 && other >= 0 ? other : none);
}

void IdNameServiceAdd(CComboBox* combo, const wchar_t* text, int data) {
  // AddString returns the place where the text really went, which in a sorted combo need not be
  // the end, or a negative value on failure, in which case no item data is set.
  const int item = combo->AddString(text);
  if (item >= 0)
    combo->SetItemData(item, static_cast<DWORD_PTR>(static_cast<INT_PTR>(data)));
}

}  // namespace

// Replaces the combo's contents with "(-?-)" and the main names of the category. An invalid
// category is checked before it is used as an index and leaves just "(-?-)". A null combo or one
// without a window is ignored.
void CArchivIdNameService::FillComboBox(int category, CComboBox* combo, int select) const {
  if (!combo || !combo->GetSafeHwnd())
    return;
  combo->ResetContent();
  IdNameServiceAdd(combo, L"(-?-)", -1);
  if (ValidCategory(category))
    for (const auto& [id, name] : m_mainNames[category])
      IdNameServiceAdd(combo, name, id);
  IdNameServiceSelect(combo, select);
}

// Shows the parameters by their data-base names with the parameter id as item data. An instrument
// that owns no parameters leaves "(-?-)" alone and selected.
void CArchivIdNameService::FillComboBoxInstParam(CComboBox* combo, int instrument, int select) const {
  if (!combo || !combo->GetSafeHwnd())
    return;
  combo->ResetContent();
  IdNameServiceAdd(combo, L"(-?-)", -1);
  for (const auto& [parameter, owner] : m_instParams)
    if (owner.first == instrument)
      IdNameServiceAdd(combo, owner.second, parameter);
  IdNameServiceSelect(combo, select);
}

// The dialog lives only for this call and is bound to this service, so each call opens with
// department 0, and deletions act on this service at once.
INT_PTR CArchivIdNameService::ShowManagerDialog(CWnd* parent) {
  CAssignClavisManagerDlg dialog(this, parent);
  return dialog.DoModal();
}
