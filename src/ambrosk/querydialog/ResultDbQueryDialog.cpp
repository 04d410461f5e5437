/*
 * Lets the user edit a result-database query and previews the measurements it finds. The handlers
 * copy the controls into m_query through QueryInfoAktualisieren and then mostly ask for a delayed
 * refresh, which a regular callback starts once the input has been quiet long enough. The refresh
 * runs the query into a scratch table or, in data-server mode, into a pool of items, and then
 * fills the list. One object serves as a modal dialog, a modeless window or an embedded page, and
 * it outlives its window: members hold the state while no window exists, so much of the code tests
 * GetSafeHwnd first.
 */
#include "ambrosk/querydialog/ResultDbQueryDialog.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/querydialog/ResultDbQueryOptionsDialog.h"
#include "ambrosk/querydialog/ResultDbQueryOptionsSea.h"
#include "ambrosk/services/ResultDbAdditionalInfoService.h"
#include "resource.h"

#include <dovrane/LibMgr.h>
#include <fannulo/SeaBase.h>
#include <yrvenne/CentralMessageService.h>

#include <algorithm>

namespace {

// The function-local static is built at first use and shared by SetTickSource and Now. While it is
// empty, Now falls back to the system tick count.
std::function<std::uint32_t()>& TickSource() {
  static std::function<std::uint32_t()> source;
  return source;
}

// The controls hidden with the filter details.
constexpr UINT kDetailControls[] = {IDC_QD_RESULT_LABEL, IDC_QD_RESULTS,    IDC_QD_REPETITION_LABEL,
                                    IDC_QD_REPETITION,   IDC_QD_MODE_LABEL, IDC_QD_MODES,
                                    IDC_QD_TESTKIND_LABEL, IDC_QD_TESTKINDS, IDC_QD_PROPERTY_LABEL,
                                    IDC_QD_PROPERTIES,   IDC_QD_KEY1,       IDC_QD_VALUE1,
                                    IDC_QD_KEY2,         IDC_QD_VALUE2,     IDC_QD_SQL_LABEL,
                                    IDC_QD_SQL,          IDC_QD_OPTIONS};
// The controls that move up or down with the collapse.
constexpr UINT kMovedControls[] = {IDC_QD_COUNT_LABEL, IDC_QD_MATCHES, IDC_QD_UPDATE, IDC_QD_DETAILS};

// The query with its time adjustment reachable: the dialog shows the range a
// mode computes before it is run.
struct QueryTimes : CResultDbQueryInfo {
  using CResultDbQueryInfo::ZeitpunkteAnpassen;
};

// std::tm counts years from 1900 and months from 0, so tm_year 124 with tm_mon 0 becomes January
// 2024. CTime throws for a date it cannot represent, and the caller has to catch that.
CTime TimeOfCalendar(const std::tm& calendar) {
  return CTime(calendar.tm_year + 1900, calendar.tm_mon + 1, calendar.tm_mday, calendar.tm_hour, calendar.tm_min,
               calendar.tm_sec);
}

}  // namespace

// In the map below, the typed fields (serial text, count and the two value texts) report when they
// lose the focus, so a half-typed entry starts no refresh. The browse edits report each change of
// their text.
IMPLEMENT_DYNAMIC(CResultDbQueryDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CResultDbQueryDialog, CDialog3d)
  ON_WM_SIZE()
  ON_WM_CTLCOLOR()
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_REGISTERED_MESSAGE(WM_XLISTCTRL_LINK_CLICKED, OnListHyperlinkEvent)
  ON_BN_CLICKED(IDC_QD_APPLY, OnApply)
  ON_BN_CLICKED(IDC_QD_DETAILS, OnFilterAnzeigen)
  ON_CBN_SELCHANGE(IDC_QD_TIME_MODE, OnSelchangeZeitauswahlCombo)
  ON_BN_CLICKED(IDC_QD_OPTIONS, OnOptionen)
  ON_EN_CHANGE(IDC_QD_RESULTS, OnChangeResultAuswahl)
  ON_EN_CHANGE(IDC_QD_MODES, OnChangeModesAuswahl)
  ON_EN_CHANGE(IDC_QD_TESTKINDS, OnChangeMessArtAuswahl)
  ON_EN_CHANGE(IDC_QD_PROPERTIES, OnChangeTestPropsAuswahl)
  ON_EN_CHANGE(IDC_QD_TYPES, OnEnChangeTypenAuswahl)
  ON_EN_CHANGE(IDC_QD_BENCHES, OnEnChangeBenchAuswahl)
  ON_BN_CLICKED(IDC_QD_UPDATE, OnBnClickedUpdateAnzahl)
  ON_CBN_SELCHANGE(IDC_QD_REPETITION, OnSelchangeOrdinalCombo)
  ON_EN_KILLFOCUS(IDC_QD_SERIAL, OnEnKillfocusFilterEdit)
  ON_EN_KILLFOCUS(IDC_QD_COUNT, OnEnKillfocusFilterEdit)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_QD_FROM_DATE, OnDatetimechange)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_QD_TO_DATE, OnDatetimechange)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_QD_FROM_TIME, OnDatetimechange)
  ON_NOTIFY(DTN_DATETIMECHANGE, IDC_QD_TO_TIME, OnDatetimechange)
  ON_CBN_SELCHANGE(IDC_QD_KEY1, OnCbnSelchangeZusatzinfoCombo1)
  ON_CBN_SELCHANGE(IDC_QD_KEY2, OnCbnSelchangeZusatzinfoCombo2)
  ON_EN_KILLFOCUS(IDC_QD_VALUE1, OnEnKillfocusZusatzinfoText1)
  ON_EN_KILLFOCUS(IDC_QD_VALUE2, OnEnKillfocusZusatzinfoText2)
END_MESSAGE_MAP()

CResultDbQueryDialog::CResultDbQueryDialog(CWnd* parent) : CDialog3d(AmbroskDLL, IDD_AMBROSK_QUERY, parent) {
  // Kept as a member because OnCtlColor hands out its handle and Windows still paints with it
  // after that call has returned.
  m_highlightBrush.CreateSolidBrush(RGB(255, 209, 200));
  const CTime now = CTime::GetCurrentTime();
  m_fromDate = m_toDate = m_fromTime = m_toTime = now;
  CDateTimeCtrl::RegisterClass();
}

// The registered callback captures this, so it has to be unregistered before the members go. It is
// not tied to the window: the registration made in OnInitDialog survives DestroyWindow and ends
// here.
CResultDbQueryDialog::~CResultDbQueryDialog() {
  if (m_callbackId)
    CCentralMessageService::UnRegisterRegularCallback(m_callbackId);
  m_onApply = nullptr;
  m_previewTable.Close();
}

void CResultDbQueryDialog::SetTickSource(std::function<std::uint32_t()> source) { TickSource() = std::move(source); }

std::uint32_t CResultDbQueryDialog::Now() {
  return TickSource() ? TickSource()() : static_cast<std::uint32_t>(::GetTickCount());
}

// The default branch answers for IDC_QD_PROPERTIES. A new browse edit needs a case of its own, or
// its calls would reach the property edit.
CXEditBrowseCtrl& CResultDbQueryDialog::BrowseEdit(UINT id) {
  switch (id) {
  case IDC_QD_TYPES: return m_typeEdit;
  case IDC_QD_BENCHES: return m_benchEdit;
  case IDC_QD_RESULTS: return m_resultEdit;
  case IDC_QD_MODES: return m_modeEdit;
  case IDC_QD_TESTKINDS: return m_testKindEdit;
  default: return m_propertyEdit;
  }
}

// The query holds bare pointers to tables that are members of this dialog. They are attached again
// after m_query is assigned and at each QueryInfoAktualisieren, so that it refers to this dialog's
// tables and not to those of the query it was copied from.
void CResultDbQueryDialog::AttachTables() {
  m_query.AttachIdNameTables(&m_typeTable, &m_baseTypeTable, &m_benchTable, &m_testKindTable, &m_resultTable,
                             &m_modeTable, nullptr);
}

void CResultDbQueryDialog::SetQueryInfo(const CResultDbQueryInfo& query) {
  m_query = query;
  AttachTables();
  // The date picker and the time picker of a bound start from the same CTime, each showing its own
  // part of it. TakeTimeBounds puts the parts together again.
  m_fromDate = m_fromTime = CTime(m_query.m_fromTime);
  m_toDate = m_toTime = CTime(m_query.m_toTime);
  m_count = static_cast<int>(m_query.m_count);
  // One edit serves both types and base types; m_queryByBaseTypes decides which set it shows, and
  // QueryInfoAktualisieren writes back by the same flag.
  m_typeEdit.SetSelection(m_queryByBaseTypes ? m_query.m_baseTypes : m_query.m_types);
  m_benchEdit.SetSelection(m_query.m_benches);
  m_resultEdit.SetSelection(m_query.m_results);
  m_modeEdit.SetSelection(m_query.m_modes);
  m_testKindEdit.SetSelection(m_query.m_testKinds);
  m_propertyEdit.SetSelection(m_query.m_propertyBits);
  m_serialText = m_query.m_serial;
  m_sqlText = m_query.m_sqlCondition;
  // Slots 1 and 2 are the ones with controls in this dialog. Slots 0 and 3 travel along in m_query
  // untouched.
  m_valueText1 = m_query.m_slots[1].text;
  m_valueText2 = m_query.m_slots[2].text;
  // Without a window the members are enough, since OnInitDialog brings them to the controls later.
  if (GetSafeHwnd()) {
    for (UINT id : {IDC_QD_TYPES, IDC_QD_BENCHES, IDC_QD_RESULTS, IDC_QD_MODES, IDC_QD_TESTKINDS, IDC_QD_PROPERTIES})
      BrowseEdit(id).UpdateSelectionText();
    UpdateData(FALSE);
  }
}

void CResultDbQueryDialog::ResetDbConnection() {
  m_settings.Server.Empty();
  // With the flag down, OnBnClickedUpdateAnzahl stops with its error message before it tries any
  // connection.
  m_connectionReady = false;
}

void CResultDbQueryDialog::LookupSettings(const wchar_t* prefix, int mode) {
  // The four values are passed by position, so their order must follow that of
  // CResultDbQueryOptions. Copying in and back lets one call serve both reading and writing, as
  // mode decides.
  CResultDbQueryOptions options{m_queryByBaseTypes, m_requeryDelayMs, m_listLimit, m_listColumns};
  options.SeaLookup(CSeaBase::ApplicationSea(), prefix, mode);
  m_queryByBaseTypes = options.queryByBaseTypes;
  m_requeryDelayMs = options.requeryDelayMs;
  m_listLimit = options.listLimit;
  m_listColumns = options.listColumns;
}

INT_PTR CResultDbQueryDialog::DoModal() {
  // Set before the base call because OnInitDialog, OnOK and OnCancel all run inside it and read
  // the flag. It is cleared afterwards so that the same object can be shown modeless later.
  m_modal = true;
  const INT_PTR result = CDialog3d::DoModal();
  m_modal = false;
  return result;
}

void CResultDbQueryDialog::AufDenSchirm() {
  if (!m_shown || !GetSafeHwnd()) {
    m_shown = true;
    DisplayDialog();
  } else {
    BringWindowToTop();
  }
}

void CResultDbQueryDialog::ClosePreview() {
  // The table was created through m_connection, so it is closed while that connection is still
  // open.
  m_previewTable.Close();
  m_connection.CloseConnection();
}

void CResultDbQueryDialog::Schliessen() {
  // The regular callback goes on after the window is gone, so a request left pending would start a
  // refresh without a window and open the preview connection again.
  m_requeryPending = false;
  ClosePreview();
  m_shown = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

void CResultDbQueryDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  // DDX_Control attaches a member to its window at the first exchange, which
  // CDialog3d::OnInitDialog brings about. Until then the control members have no window, and code
  // that may run earlier has to test for that.
  DDX_Control(pDX, IDC_QD_TIME_MODE, m_timeModeCombo);
  DDX_Control(pDX, IDC_QD_FROM_DATE, m_fromDateCtrl);
  DDX_Control(pDX, IDC_QD_TO_DATE, m_toDateCtrl);
  DDX_Control(pDX, IDC_QD_FROM_TIME, m_fromTimeCtrl);
  DDX_Control(pDX, IDC_QD_TO_TIME, m_toTimeCtrl);
  DDX_Control(pDX, IDC_QD_TYPES, m_typeEdit);
  DDX_Control(pDX, IDC_QD_BENCHES, m_benchEdit);
  DDX_Control(pDX, IDC_QD_RESULTS, m_resultEdit);
  DDX_Control(pDX, IDC_QD_MODES, m_modeEdit);
  DDX_Control(pDX, IDC_QD_TESTKINDS, m_testKindEdit);
  DDX_Control(pDX, IDC_QD_PROPERTIES, m_propertyEdit);
  DDX_Control(pDX, IDC_QD_REPETITION, m_repetitionCombo);
  DDX_Control(pDX, IDC_QD_KEY1, m_keyCombo1);
  DDX_Control(pDX, IDC_QD_KEY2, m_keyCombo2);
  DDX_Control(pDX, IDC_QD_DETAILS, m_detailsButton);
  DDX_Control(pDX, IDC_QD_LIST, m_list);
  DDX_Text(pDX, IDC_QD_MATCHES, m_countText);
  // A picker's day the time conversion cannot hold (before 1970) keeps the
  // member as it was; the rest of the exchange goes on.
  auto exchangeTime = [pDX](int id, CTime& value) {
    try {
      DDX_DateTimeCtrl(pDX, id, value);
    } catch (COleException* e) {
      e->Delete();
    }
  };
  exchangeTime(IDC_QD_FROM_DATE, m_fromDate);
  exchangeTime(IDC_QD_TO_DATE, m_toDate);
  exchangeTime(IDC_QD_FROM_TIME, m_fromTime);
  exchangeTime(IDC_QD_TO_TIME, m_toTime);
  DDX_Text(pDX, IDC_QD_SERIAL, m_serialText);
  DDX_Text(pDX, IDC_QD_STANDARD_SUMMARY, m_standardSummary);
  // DDX_Text ends the exchange when the count is not a number, so the fields listed after it then
  // keep their earlier values. The order of these lines therefore matters.
  DDX_Text(pDX, IDC_QD_COUNT, m_count);
  DDX_Text(pDX, IDC_QD_ADDITIONAL_SUMMARY, m_additionalSummary);
  DDX_Text(pDX, IDC_QD_SQL, m_sqlText);
  DDX_Check(pDX, IDC_QD_DETAILS, m_detailsCheck);
  DDX_Text(pDX, IDC_QD_VALUE1, m_valueText1);
  DDX_Text(pDX, IDC_QD_VALUE2, m_valueText2);
}

void CResultDbQueryDialog::StringRessourcenLaden() {
  auto load = [](CString& text, UINT id) { text.LoadString(id); };
  load(m_firstDay, IDS_QD_FIRST_DAY);
  load(m_startDateTime, IDS_QD_START_DATETIME);
  load(m_lastDay, IDS_QD_LAST_DAY);
  load(m_endDateTime, IDS_QD_END_DATETIME);
  load(m_dateTime, IDS_QD_DATE_TIME);
  load(m_noOfDays, IDS_QD_NO_OF_DAYS);
  load(m_noOfWeeks, IDS_QD_NO_OF_WEEKS);
  load(m_noOfMeasurements, IDS_QD_NO_OF_MEASUREMENTS);
  // The texts must lie at consecutive ids in the order of TimeMode: index 11, for example, is the
  // text of NewestN. OnInitDialog uses the same index as the item data of the combo.
  for (int i = 0; i < 14; ++i)
    load(m_modeTexts[i], IDS_QD_TIME_MODE_FIRST + i);
  load(m_showDetails, IDS_QD_SHOW_DETAILS);
  load(m_hideDetails, IDS_QD_HIDE_DETAILS);
  load(m_noFilter, IDS_QD_NO_FILTER);
  load(m_only, IDS_QD_ONLY);
  load(m_queryResult, IDS_QD_QUERY_RESULT);
  load(m_noMatches, IDS_QD_NO_MATCHES);
  load(m_matchesText, IDS_QD_MATCHES);
  load(m_fullListLink, IDS_QD_FULL_LIST);
}

BOOL CResultDbQueryDialog::OnInitDialog() {
  // Strings and bitmaps are looked up through the current resource handle, so it points to this
  // DLL while they are loaded. The previous handle is put back below; a return added in between
  // would leave the wrong one set for other code.
  const HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(AmbroskDLL.hResource);
  StringRessourcenLaden();
  CDialog3d::OnInitDialog();

  // Everything keeps its place but the preview, which takes the dialog's growth.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(child->GetDlgCtrlID());
    if (id == IDC_QD_LIST)
      D3dLayoutChild(id, CEdges::TOP_LEFT_BOTTOM_RIGHT());
    else if (id == IDOK || id == IDCANCEL || id == IDC_QD_APPLY)
      D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
    else if (id != 0xFFFF && id != 0)
      D3dLayoutChild(id, CEdges::TOP_LEFT());
  }
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  // The template starts with the details visible, and the flag has to say so:
  // FilterControlsAusblenden acts on a difference between this flag and m_detailsCheck.
  m_detailsShown = true;
  if (m_modal)
    GetDlgItem(IDC_QD_APPLY)->ShowWindow(SW_HIDE);

  m_timeModeCombo.ResetContent();
  for (int mode = 0; mode < 14; ++mode)
    m_timeModeCombo.AddItem(m_modeTexts[mode], mode);
  // The selection has to be in place before UpdateDateTimeControls runs, because that method takes
  // the mode from the combo and not from m_query.
  m_timeModeCombo.SelectItemData(static_cast<int>(m_query.m_timeMode));

  m_fromDateCtrl.SetMonthCalStyle(MCS_WEEKNUMBERS);
  m_toDateCtrl.SetMonthCalStyle(MCS_WEEKNUMBERS);
  UpdateDateTimeControls();

  for (UINT id : {IDC_QD_TYPES, IDC_QD_BENCHES, IDC_QD_RESULTS, IDC_QD_MODES, IDC_QD_TESTKINDS, IDC_QD_PROPERTIES}) {
    BrowseEdit(id).PrepareIdNameBrowser();
    BrowseEdit(id).UpdateSelectionText();
    // Acknowledging comes last, so that the selection and text set here do not count as a change
    // by the user in OnChangeFilterSelection.
    BrowseEdit(id).SelectionAcknowledged();
  }

  m_repetitionCombo.ResetContent();
  m_repetitionCombo.AddItem(AmbroskString(IDS_QD_ALL_MEASUREMENTS), -1);
  m_repetitionCombo.AddItem(AmbroskString(IDS_QD_LATEST), 0);
  m_repetitionCombo.AddItem(AmbroskString(IDS_QD_FIRST), 1);
  // A stored repetition that is not among the three entries falls back to the first one, all
  // measurements.
  if (m_repetitionCombo.SelectItemData(m_query.m_repetition) < 0)
    m_repetitionCombo.SetCurSel(0);

  FillAddInfoCombo(m_keyCombo1, m_query.m_slots[1].key);
  FillAddInfoCombo(m_keyCombo2, m_query.m_slots[2].key);

  m_detailsButton.SetImage(IDB_QD_DETAILS);
  m_detailsButton.SetCheckedImage(IDB_QD_DETAILS_CHECKED);
  m_detailsButton.SetWindowText(m_hideDetails);

  if (m_toolTip.Create(this)) {
    m_toolTip.Activate(TRUE);
    m_toolTip.AddTool(GetDlgItem(IDC_QD_SERIAL), AmbroskString(IDS_QD_SERIAL_TIP));
    m_toolTip.AddTool(GetDlgItem(IDC_QD_VALUE1), AmbroskString(IDS_QD_VALUE_TIP));
    m_toolTip.AddTool(GetDlgItem(IDC_QD_VALUE2), AmbroskString(IDS_QD_VALUE_TIP));
  }
  AfxSetResourceHandle(previous);

  // The distance by which the lower part moves when the details are hidden. Screen coordinates
  // will do, as just a difference is taken: a group bottom at 620 and a first detail top at 500
  // give 120. It must be measured before FilterControlsAusblenden moves anything.
  CRect group, first;
  GetDlgItem(IDC_QD_STANDARD_GROUP)->GetWindowRect(&group);
  GetDlgItem(IDC_QD_RESULTS)->GetWindowRect(&first);
  m_collapseHeight = group.bottom - first.top;

  FilterInfoTexteAnpassen();
  UpdateData(FALSE);
  FilterControlsAusblenden();

  if (Embedded()) {
    GetDlgItem(IDCANCEL)->ShowWindow(SW_HIDE);
    GetDlgItem(IDOK)->ShowWindow(SW_HIDE);
  }
  // OnInitDialog runs again whenever the window is created anew, while the registration lasts as
  // long as the object. Without the test each showing would add another callback.
  if (!m_callbackId)
    m_callbackId = CCentralMessageService::RegisterRegularCallback([this] { CmsCallback(); }, kCheckIntervalMs, true);
  return TRUE;
}

BOOL CResultDbQueryDialog::PreTranslateMessage(MSG* pMsg) {
  // The tooltip needs to see mouse messages before the dialog handles them. It has no window
  // before OnInitDialog, or when its creation failed.
  if (m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CResultDbQueryDialog::OnDestroy() {
  CDialog3d::OnDestroy();
  // Clearing the flag here covers a window destroyed by other ways than Schliessen, so that
  // AufDenSchirm displays the dialog anew.
  m_shown = false;
}

void CResultDbQueryDialog::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  // WM_SIZE can arrive while the dialog is being created, before the list control is attached.
  if (m_list.GetSafeHwnd())
    m_list.AutosizeColumnWidth(-1);
}

LRESULT CResultDbQueryDialog::OnListHyperlinkEvent(WPARAM item, LPARAM subItem) {
  if (item == 0 && subItem == 1)
    ErgebnisListeFuellen(true, true);
  return 0;
}

void CResultDbQueryDialog::FillAddInfoCombo(CComboBoxX& combo, int key) {
  combo.ResetContent();
  // The dash must be the first entry: it means no key, and FilterInfoTexteAnpassen takes position
  // 0 as nothing chosen. A stored key that is no longer offered falls back to it.
  combo.AddItem(L"\u2015", -1);
  for (const auto& [id, name] : m_additionalKeys)
    combo.AddItem(name, id);
  if (combo.SelectItemData(key) < 0)
    combo.SelectItemData(-1);
}

// ---- Debounced refresh ---------------------------------------------------------

void CResultDbQueryDialog::RequeryAnfordern() {
  // Each request restarts the wait. With a delay of 1000 ms, changes at ticks 5000 and 5600 lead
  // to one refresh, at the first callback from tick 6600 on.
  m_requestTick = Now();
  m_requeryPending = true;
}

void CResultDbQueryDialog::CmsCallback() {
  if (!m_requeryPending)
    return;
  // The unsigned difference is the time waited: with a request at 10000 and a delay of 1500, tick
  // 11000 waits on and tick 11500 refreshes. After a wrap, say from 4294967000 to 200, the refresh
  // comes at once. A negative delay counts as 0.
  const std::uint32_t now = Now();
  // A tick count at or below the stored one has wrapped around.
  if (now <= m_requestTick || now - m_requestTick >= static_cast<std::uint32_t>(std::max(0, m_requeryDelayMs)))
    OnBnClickedUpdateAnzahl();
}

// ---- Handlers ------------------------------------------------------------------

void CResultDbQueryDialog::OnChangeFilterSelection(CXEditBrowseCtrl& edit) {
  if (!edit.SelectionChanged())
    return;
  // The query takes over the new selection before it is acknowledged; a notification that finds
  // nothing new since the last acknowledgement ends above and starts no refresh.
  QueryInfoAktualisieren();
  edit.SelectionAcknowledged();
  FilterInfoTexteAnpassen();
  RequeryAnfordern();
}

void CResultDbQueryDialog::OnFilterAnzeigen() {
  // The exchange inside brings the state of the button into m_detailsCheck, which
  // FilterControlsAusblenden reads next. Showing or hiding details changes no filter, so no
  // refresh is requested.
  QueryInfoAktualisieren();
  FilterControlsAusblenden();
  FilterInfoTexteAnpassen();
}

void CResultDbQueryDialog::OnSelchangeZeitauswahlCombo() {
  // The query goes first, because UpdateDateTimeControls computes the shown range from a copy of
  // it; the last N days, for instance, depend on the count just read.
  QueryInfoAktualisieren();
  UpdateDateTimeControls();
  RequeryAnfordern();
}

void CResultDbQueryDialog::OnSelchangeOrdinalCombo() {
  QueryInfoAktualisieren();
  FilterInfoTexteAnpassen();
  RequeryAnfordern();
}

void CResultDbQueryDialog::OnEnKillfocusFilterEdit() {
  QueryInfoAktualisieren();
  RequeryAnfordern();
}

void CResultDbQueryDialog::OnDatetimechange(NMHDR*, LRESULT* result) {
  QueryInfoAktualisieren();
  RequeryAnfordern();
  if (result)
    *result = 0;
}

void CResultDbQueryDialog::OnZusatzinfoCombo(int slot) {
  // All controls are read first, since UpdateData(FALSE) below writes all members back and would
  // otherwise undo what was typed elsewhere. The value text and its ids belonged to the previous
  // key and are dropped.
  QueryInfoAktualisieren();
  (slot == 1 ? m_valueText1 : m_valueText2).Empty();
  m_query.m_slots[slot].text.Empty();
  m_query.m_slots[slot].valueIds.clear();
  (slot == 1 ? m_noMatch1 : m_noMatch2) = false;
  UpdateData(FALSE);
  GetDlgItem(slot == 1 ? IDC_QD_VALUE1 : IDC_QD_VALUE2)->Invalidate();
}

void CResultDbQueryDialog::OnZusatzinfoText(int slot) {
  // This also looks the text up again and sets the no-match flag, so the field is invalidated at
  // the end to be repainted in the fitting colour.
  QueryInfoAktualisieren();
  const CComboBoxX& combo = slot == 1 ? m_keyCombo1 : m_keyCombo2;
  const CString& text = slot == 1 ? m_valueText1 : m_valueText2;
  if (combo.GetSelectedItemData(-1) >= 0 && !text.IsEmpty()) {
    FilterInfoTexteAnpassen();
    RequeryAnfordern();
  }
  GetDlgItem(slot == 1 ? IDC_QD_VALUE1 : IDC_QD_VALUE2)->Invalidate();
}

HBRUSH CResultDbQueryDialog::OnCtlColor(CDC* dc, CWnd* wnd, UINT ctlColor) {
  // The base class goes first to set the colours of the device context; just the background is
  // replaced for a value field without a match. The transparent mode keeps the text from painting
  // its own background over the highlight.
  HBRUSH brush = CDialog3d::OnCtlColor(dc, wnd, ctlColor);
  const int id = wnd ? wnd->GetDlgCtrlID() : 0;
  if ((id == IDC_QD_VALUE1 && m_noMatch1) || (id == IDC_QD_VALUE2 && m_noMatch2)) {
    dc->SetBkMode(TRANSPARENT);
    return static_cast<HBRUSH>(m_highlightBrush.GetSafeHandle());
  }
  return brush;
}

void CResultDbQueryDialog::OnOptionen() {
  CResultDbQueryOptionsDialog options(this);
  options.m_queryByBaseTypes = m_queryByBaseTypes;
  options.m_requeryDelay = static_cast<float>(m_requeryDelayMs * 0.001);
  options.m_listLimit = m_listLimit;
  options.m_typeColumn = (m_listColumns & ColType) != 0;
  options.m_baseTypeColumn = (m_listColumns & ColBaseType) != 0;
  options.m_benchColumn = (m_listColumns & ColBench) != 0;
  options.m_resultColumn = (m_listColumns & ColResult) != 0;
  options.m_repetitionColumn = (m_listColumns & ColRepetition) != 0;
  options.m_testKindColumn = (m_listColumns & ColTestKind) != 0;
  // TimeShift is a static member, so a change applies to all users of CResultDbTableInfo and not
  // just to this dialog.
  options.m_timeShift = CResultDbTableInfo::TimeShift;
  if (options.DoModal() != IDOK)
    return;
  TakeOptions(options);
}

void CResultDbQueryDialog::TakeOptions(const CResultDbQueryOptionsDialog& options) {
  if (options.m_queryByBaseTypes != m_queryByBaseTypes) {
    m_queryByBaseTypes = options.m_queryByBaseTypes;
    if (!m_dataServerMode) {
      // A separate connection serves this one read and leaves the preview's m_connection alone.
      // ReadData answers 0 on success, and then the edit gets its names. In data-server mode the
      // tables are used as they stand.
      CWunekDbConnection connection;
      if (m_settings.OpenConnection(connection) && connection.StartSession()) {
        CWunekDbIdNameTable& table = m_queryByBaseTypes ? m_baseTypeTable : m_typeTable;
        if (table.ReadData(&connection, m_queryByBaseTypes ? L"dbo.BaseTypeID" : L"dbo.TypeID", 1, 2, 0) == 0)
          GiveTypeEditItsNames();
        connection.EndSession();
      }
      connection.CloseConnection();
    } else {
      GiveTypeEditItsNames();
    }
    // QueryInfoAktualisieren sets the kind not in use to {-1}. After a restriction to types {3,
    // 5}, switching to base types therefore shows no restriction, and the next update clears the
    // types as well.
    m_typeEdit.SetSelection(m_queryByBaseTypes ? m_query.m_baseTypes : m_query.m_types);
    if (m_typeEdit.GetSafeHwnd())
      m_typeEdit.UpdateSelectionText();
  }
  m_listLimit = options.m_listLimit;
  // Adding 0.5 rounds to the nearest millisecond. A float of 0.7 is slightly less than 0.7, so the
  // product is just under 700 and would be cut to 699 without it.
  m_requeryDelayMs = static_cast<int>(options.m_requeryDelay * 1000.0 + 0.5);
  unsigned bits = 0;
  bits |= options.m_typeColumn ? ColType : 0u;
  bits |= options.m_baseTypeColumn ? ColBaseType : 0u;
  bits |= options.m_benchColumn ? ColBench : 0u;
  bits |= options.m_resultColumn ? ColResult : 0u;
  bits |= options.m_repetitionColumn ? ColRepetition : 0u;
  bits |= options.m_testKindColumn ? ColTestKind : 0u;
  m_listColumns = bits;
  CResultDbTableInfo::TimeShift = options.m_timeShift;
  ErgebnisListeFuellen(false, true);
}

// ---- Apply, OK, Cancel ---------------------------------------------------------

void CResultDbQueryDialog::OnApply() {
  // The pending request is dropped, and the query is brought up to date before m_onApply runs, so
  // the callee finds the current input in it.
  m_requeryPending = false;
  QueryInfoAktualisieren();
  if (m_onApply)
    m_onApply();
}

void CResultDbQueryDialog::OnOK() {
  // Applying comes first because it reads the controls, which are gone once the window is
  // destroyed. A modal dialog ends through EndDialog, a modeless one is destroyed, and an embedded
  // one stays open.
  OnApply();
  if (m_modal) {
    ClosePreview();
    EndDialog(IDOK);
  } else if (!Embedded()) {
    Schliessen();
  }
}

void CResultDbQueryDialog::OnCancel() {
  // Cancelling does not call m_onApply. The handlers have already written changes into m_query and
  // these are not taken back, so a modal caller has to go by the result of DoModal.
  if (m_modal) {
    m_requeryPending = false;
    ClosePreview();
    EndDialog(IDCANCEL);
  } else if (!Embedded()) {
    Schliessen();
  } else {
    m_requeryPending = false;
  }
}

// ---- Refresh -------------------------------------------------------------------

void CResultDbQueryDialog::OnBnClickedUpdateAnzahl() {
  // Cleared before anything else: the message boxes below keep messages running, and a request
  // still pending could let the callback start a second refresh meanwhile. It also keeps a failed
  // refresh from repeating itself at each callback.
  m_requeryPending = false;
  QueryInfoAktualisieren();
  if (!m_connectionReady) {
    AfxMessageBox(L"Connection to result data base not established!", MB_ICONERROR);
    return;
  }
  if (m_dataServerMode) {
    // The earlier items go back to the pool first, because CollectMatchingIdents appends and would
    // otherwise add the new matches to the old ones.
    m_items.ReturnAll();
    m_query.CollectMatchingIdents(&m_items, &m_ostrel);
    ErgebnisListeFuellen(false, false);
    return;
  }
  // The connection stays open between refreshes and is opened just when needed. After a failure it
  // is closed, so the next refresh starts over from here.
  if (!m_connection.Connected()) {
    if (!m_settings.OpenConnection(m_connection) || !m_connection.StartSession()) {
      AfxMessageBox(L"Error opening connection to result data base!", MB_ICONWARNING);
      m_connection.CloseConnection();
      return;
    }
    m_connection.EndSession();
  }
  if (!m_previewTable.Create(&m_connection)) {
    // Assembled in 200 characters, cut where a character ends.
    CString message = L"Error creating temporary table \u201C" + m_previewTable.TableName() +
                      L"\u201D!\r\nSee output window for details.";
    // 199 characters leave room for the terminating zero in 200. If the character at index 198 is
    // the first half of a surrogate pair, the length drops to 198 so that the pair is not split.
    int length = std::min(message.GetLength(), 199);
    if (length < message.GetLength() && length > 0 && IS_HIGH_SURROGATE(message[length - 1]))
      --length;
    AfxMessageBox(message.Left(length), MB_ICONWARNING);
    m_previewTable.Close();
    m_connection.CloseConnection();
    return;
  }
  // The count of the table is refreshed even when the server rejects the statement, so the list is
  // filled in either case.
  m_query.CollectMatchingIdents(&m_previewTable);
  ErgebnisListeFuellen(false, false);
}

void CResultDbQueryDialog::TakeTimeBounds(unsigned mode) {
  // A bound the time conversion cannot hold stays as it was.
  try {
    // RangeExact joins the day of one picker with the clock time of the other. For RangeDays, 3 to
    // 5 March runs from 3 March 00:00:00 to 5 March 23:59:59, so the last day is included whole.
    // Each bound has its own try block, so a failure in one does not keep the other from being
    // taken.
    const CTime from = mode == CResultDbQueryInfo::RangeExact
                           ? CTime(m_fromDate.GetYear(), m_fromDate.GetMonth(), m_fromDate.GetDay(),
                                   m_fromTime.GetHour(), m_fromTime.GetMinute(), m_fromTime.GetSecond())
                           : CTime(m_fromDate.GetYear(), m_fromDate.GetMonth(), m_fromDate.GetDay(), 0, 0, 0);
    m_query.m_fromTime = from.GetTime();
  } catch (CException* e) {
    e->Delete();
  }
  try {
    const CTime to = mode == CResultDbQueryInfo::RangeExact
                         ? CTime(m_toDate.GetYear(), m_toDate.GetMonth(), m_toDate.GetDay(), m_toTime.GetHour(),
                                 m_toTime.GetMinute(), m_toTime.GetSecond())
                         : CTime(m_toDate.GetYear(), m_toDate.GetMonth(), m_toDate.GetDay(), 23, 59, 59);
    m_query.m_toTime = to.GetTime();
  } catch (CException* e) {
    e->Delete();
  }
}

void CResultDbQueryDialog::QueryInfoAktualisieren() {
  // The members are filled from the controls first, as the lines below read them. Without a window
  // just the tables are attached, and the query keeps what SetQueryInfo gave it.
  if (GetSafeHwnd())
    UpdateData(TRUE);
  AttachTables();
  if (!GetSafeHwnd())
    return;
  const int mode = m_timeModeCombo.GetSelectedItemData(CResultDbQueryInfo::CurrentMonth);
  m_query.m_timeMode = static_cast<unsigned>(mode);
  // The count is limited to 0 while still signed; -1 would turn into 4294967295 in the cast.
  m_query.m_count = static_cast<unsigned>(std::max(0, m_count));
  TakeTimeBounds(m_query.m_timeMode);
  if (m_queryByBaseTypes) {
    m_query.m_baseTypes = m_typeEdit.TheSelection();
    // The kind not being queried is set to select everything, so that a leftover selection of
    // types cannot narrow a query by base types, nor the other way round.
    m_query.m_types = {-1};
  } else {
    m_query.m_types = m_typeEdit.TheSelection();
    m_query.m_baseTypes = {-1};
  }
  m_query.m_benches = m_benchEdit.TheSelection();
  m_query.m_results = m_resultEdit.TheSelection();
  m_query.m_modes = m_modeEdit.TheSelection();
  m_query.m_testKinds = m_testKindEdit.TheSelection();
  m_query.m_propertyBits = m_propertyEdit.TheSelection();
  m_query.m_serial = m_serialText;
  m_query.m_repetition = m_repetitionCombo.GetSelectedItemData(-1);
  FillSlotValueIds(1, m_keyCombo1.GetSelectedItemData(-1), m_valueText1);
  FillSlotValueIds(2, m_keyCombo2.GetSelectedItemData(-1), m_valueText2);
  m_query.m_sqlCondition = m_sqlText;
}

void CResultDbQueryDialog::FillSlotValueIds(int slot, int key, const CString& text) {
  CResultDbQueryInfo::AdditionalInfoSlot& target = m_query.m_slots[slot];
  bool& noMatch = slot == 1 ? m_noMatch1 : m_noMatch2;
  // The value ids are collected anew at each update because they depend on the text and are not
  // stored with the query. Key 0 is a valid key; a negative key or an empty text leaves the slot
  // inactive without a message.
  target.key = key;
  target.text = text;
  noMatch = false;
  target.valueIds.clear();
  if (key < 0 || text.IsEmpty())
    return;
  // In data-server mode the dialog's result-database connection stays
  // closed, so nothing is found.
  if (!m_dataServerMode && !m_connection.Connected() && m_connectionReady)
    m_settings.OpenConnection(m_connection);
  CResultDbAdditionalInfoService::CollectAiValues(&m_connection, std::wstring(text.GetString()), target.valueIds);
  // A text that matches nothing leaves the set empty, so Active() is false for this slot although
  // its key and text are kept. The flag makes OnCtlColor highlight the field.
  if (target.valueIds.empty()) {
    noMatch = true;
    AfxMessageBox(CLibMgr(AmbroskResourceModule()).FormatString(IDS_QD_NO_ADDITIONAL_MATCH, text), MB_ICONINFORMATION);
  }
}

// ---- Date/time controls --------------------------------------------------------

void CResultDbQueryDialog::UpdateDateTimeControls() {
  const unsigned mode =
      static_cast<unsigned>(m_timeModeCombo.GetSafeHwnd() ? m_timeModeCombo.GetSelectedItemData(4) : 4);
  const bool computed = mode <= 8 || mode == CResultDbQueryInfo::NewestN;
  if (computed) {
    // The range is computed on a copy, so m_query keeps its own bounds. The mode is set after the
    // copy, which would overwrite it, and the cast selects the assignment of the base class.
    QueryTimes times;
    static_cast<CResultDbQueryInfo&>(times) = m_query;
    times.m_timeMode = mode;
    times.ZeitpunkteAnpassen();
    try {
      m_fromDate = m_fromTime = TimeOfCalendar(times.FromCalendar());
      m_toDate = m_toTime = TimeOfCalendar(times.ToCalendar());
    } catch (CException* e) {
      e->Delete();
    }
  }
  const bool datesEnabled = !computed;
  // Mode 7, for example, shows both date rows locked, and the count as a number of days. Mode 10
  // shows both rows with times and no count, mode 11 just the count, mode 12 the second row and
  // mode 13 the first.
  const bool timesShown = mode == 10 || mode == 12 || mode == 13;
  const bool countShown = mode == 7 || mode == 8 || mode >= 11;
  const bool row1 = mode != 11 && mode != 12;
  const bool row2 = mode != 11 && mode != 13;
  auto show = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(on ? SW_SHOW : SW_HIDE);
  };
  auto enable = [this](UINT id, bool on) {
    if (CWnd* w = GetDlgItem(id))
      w->EnableWindow(on);
  };
  show(IDC_QD_FROM_LABEL, row1);
  show(IDC_QD_FROM_DATE, row1);
  show(IDC_QD_FROM_TIME, row1 && timesShown);
  show(IDC_QD_TO_LABEL, row2);
  show(IDC_QD_TO_DATE, row2);
  show(IDC_QD_TO_TIME, row2 && timesShown);
  enable(IDC_QD_FROM_DATE, datesEnabled);
  enable(IDC_QD_TO_DATE, datesEnabled);
  show(IDC_QD_COUNT, countShown);
  show(IDC_QD_COUNT_MODE_LABEL, countShown);
  if (GetSafeHwnd()) {
    if (mode >= 11) {
      SetDlgItemText(IDC_QD_FROM_LABEL, m_dateTime);
      SetDlgItemText(IDC_QD_TO_LABEL, m_dateTime);
    } else if (mode == 10) {
      SetDlgItemText(IDC_QD_FROM_LABEL, m_startDateTime);
      SetDlgItemText(IDC_QD_TO_LABEL, m_endDateTime);
    } else {
      SetDlgItemText(IDC_QD_FROM_LABEL, m_firstDay);
      SetDlgItemText(IDC_QD_TO_LABEL, m_lastDay);
    }
    if (mode == 7)
      SetDlgItemText(IDC_QD_COUNT_MODE_LABEL, m_noOfDays);
    else if (mode == 8)
      SetDlgItemText(IDC_QD_COUNT_MODE_LABEL, m_noOfWeeks);
    else if (mode >= 11)
      SetDlgItemText(IDC_QD_COUNT_MODE_LABEL, m_noOfMeasurements);
    // The computed bounds have to reach the pickers, or the next UpdateData(TRUE) would read the
    // old dates back into the members.
    m_fromDateCtrl.SetTime(&m_fromDate);
    m_fromTimeCtrl.SetTime(&m_fromTime);
    m_toDateCtrl.SetTime(&m_toDate);
    m_toTimeCtrl.SetTime(&m_toTime);
  }
}

// ---- Summaries and filter details ----------------------------------------------

void CResultDbQueryDialog::FilterInfoTexteAnpassen() {
  // The summary covers the filters that the collapse hides; types, benches and the serial text
  // stay visible and are left out. Texts A and B come out as m_only followed by "A; B". They are
  // read from the controls, so these must already show the current selection.
  CString standard;
  auto add = [&standard](const CString& text) {
    standard += standard.IsEmpty() ? L"" : L"; ";
    standard += text;
  };
  auto addEdit = [&add](CXEditBrowseCtrl& edit, const std::set<int>& selection) {
    if (CResultDbQueryInfo::Restricts(selection)) {
      CString text;
      if (edit.GetSafeHwnd())
        edit.GetWindowText(text);
      add(text);
    }
  };
  addEdit(m_resultEdit, m_resultEdit.TheSelection());
  if (m_query.m_repetition != -1 && m_repetitionCombo.GetSafeHwnd() && m_repetitionCombo.GetCurSel() >= 0) {
    CString text;
    m_repetitionCombo.GetLBText(m_repetitionCombo.GetCurSel(), text);
    add(text);
  }
  addEdit(m_modeEdit, m_modeEdit.TheSelection());
  addEdit(m_testKindEdit, m_testKindEdit.TheSelection());
  addEdit(m_propertyEdit, m_propertyEdit.TheSelection());
  m_standardSummary = standard.IsEmpty() ? m_noFilter : m_only + L" " + standard;

  CString additional;
  auto keyName = [](CComboBoxX& combo) {
    CString name;
    if (combo.GetSafeHwnd() && combo.GetCurSel() > 0)
      combo.GetLBText(combo.GetCurSel(), name);
    return name;
  };
  // Two chosen keys A and B together with an SQL condition give "A, B, SQL". The condition itself
  // is not shown.
  additional = keyName(m_keyCombo1);
  const CString second = keyName(m_keyCombo2);
  if (!second.IsEmpty())
    additional += additional.IsEmpty() ? second : L", " + second;
  if (!m_sqlText.IsEmpty())
    additional += additional.IsEmpty() ? L"SQL" : L", SQL";
  m_additionalSummary = additional.IsEmpty() ? m_noFilter : additional;
  if (GetSafeHwnd()) {
    // The two texts are set directly, because UpdateData(FALSE) would also write the other members
    // over what is being typed.
    SetDlgItemText(IDC_QD_STANDARD_SUMMARY, m_standardSummary);
    SetDlgItemText(IDC_QD_ADDITIONAL_SUMMARY, m_additionalSummary);
  }
}

void CResultDbQueryDialog::FilterControlsAusblenden() {
  const bool show = m_detailsCheck != 0;
  // Nothing happens unless the state changes; a second run with the same state would shift the
  // controls again.
  if (show == m_detailsShown || !GetSafeHwnd())
    return;
  m_detailsShown = show;
  for (UINT id : kDetailControls)
    if (CWnd* w = GetDlgItem(id))
      w->ShowWindow(show ? SW_SHOW : SW_HIDE);
  // With a collapse height of 120, hiding gives a shift of -120: the group boxes become 120
  // shorter and the controls below them move up by 120. Showing reverses this exactly.
  const int shift = show ? m_collapseHeight : -m_collapseHeight;
  const CSize down(0, shift), up(0, -shift);
  if (IsResizable()) {
    // The resizer keeps the places: they change there, then show.
    for (UINT id : {IDC_QD_STANDARD_GROUP, IDC_QD_ADDITIONAL_GROUP})
      D3dLayoutMoveChild(id, nullptr, &down, true);
    for (UINT id : kMovedControls)
      D3dLayoutMoveChild(id, &down, nullptr, true);
    // The list moves by the shift and its height changes by the opposite amount, so its lower edge
    // stays in place. The branch without the resizer gets the same by moving just the top.
    D3dLayoutMoveChild(IDC_QD_LIST, &down, &up, true);
    D3dLayoutTouch();
  } else {
    auto place = [this](UINT id, const CRect& rect) {
      if (CWnd* w = GetDlgItem(id))
        w->SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
    };
    for (UINT id : {IDC_QD_STANDARD_GROUP, IDC_QD_ADDITIONAL_GROUP}) {
      CRect rect;
      ClientCoordinates(id, rect);
      rect.bottom += shift;
      place(id, rect);
    }
    for (UINT id : kMovedControls) {
      CRect rect;
      ClientCoordinates(id, rect);
      rect.OffsetRect(0, shift);
      place(id, rect);
    }
    CRect list;
    ClientCoordinates(IDC_QD_LIST, list);
    list.top += shift;
    place(IDC_QD_LIST, list);
  }
  m_detailsButton.SetWindowText(show ? m_hideDetails : m_showDetails);
  Invalidate();
}
