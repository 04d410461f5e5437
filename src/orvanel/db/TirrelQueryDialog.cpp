#include "orvanel/db/TirrelQueryDialog.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Resources.h>

#include <algorithm>

#include "orvanel/OrvanelModule.h"
#include <wessamir/maindata/MeasurementReaders.h>
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

namespace {

constexpr const wchar_t kTirrelPrefix[] = L"Standard_TirrDlg";

CString TirrelKey(const wchar_t* suffix) { return CString(kTirrelPrefix) + suffix; }

const int kTirrelKeyControls[CTirrelQueryDialog::kCriteriaRows] = {IDC_TIRR_KEY0, IDC_TIRR_KEY1, IDC_TIRR_KEY2,
                                                             IDC_TIRR_KEY3, IDC_TIRR_KEY4, IDC_TIRR_KEY5};
const int kTirrelValueControls[CTirrelQueryDialog::kCriteriaRows] = {IDC_TIRR_PATTERN0, IDC_TIRR_VALUES1, IDC_TIRR_VALUES2,
                                                               IDC_TIRR_VALUES3,  IDC_TIRR_VALUES4, IDC_TIRR_PATTERN5};

// The controls that the query controls' lock disables.
const int kTirrelQueryControls[] = {1351, 1352, 1436, 1437, 1292, 1293, 1439, 1438, 1294, 1295, 1304, 1305, 1434,
                              1435, 1440, 1353, 1354, 1577, 1349, 1357, 1358, 1356, 1296, 1297, 1311, 1298,
                              1513, 1300, 1301, 1302, 1303, 1308, 1309, 1310, 1314, 1313, 1512, 1199};

}  // namespace

BEGIN_MESSAGE_MAP(CTirrelQueryDialog, CDialog3d)
  ON_WM_SIZE()
END_MESSAGE_MAP()

CTirrelQueryDialog::CTirrelQueryDialog(const CDatabaseConnectionData& connection, CActionList wizardActions,
                                       const std::list<CString>& rapportNames, CDisplayCallback displayCallback,
                                       CQueryDialogAction button1, CQueryDialogAction button2,
                                       CQueryDialogAction button3, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_TIRREL_QUERY, parent),
      m_connection(connection),
      m_mainData(std::make_unique<CMainDataTable>(connection)),
      m_resultTable(std::make_unique<CTemporaryTable>(connection, L"TirrPreview")),
      m_columnConfig(kColumns),
      m_listAssi(m_list),
      m_wizardActions(std::move(wizardActions)),
      m_rapportNames(rapportNames),
      m_displayCallback(std::move(displayCallback)),
      m_confCallbacks{std::move(button1), std::move(button2), std::move(button3)} {
  const CTime now = Now();
  m_fromDate = CTime(now.GetTime() - 86400);
  m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
  m_toDate = now;
  m_toTime = CTime(1979, 12, 31, 23, 59, 0);

  for (int row = 0; row < kCriteriaRows; ++row)
    m_keyAssis[row] = std::make_unique<CComboBoxAssistant>(m_keyCombos[row]);

  // A list that cannot be read stays empty; the others are still read.
  auto read = [this](auto fill) {
    CIdNamePairList list;
    try {
      fill(list);
    } catch (const CDatabaseAccessorException& error) {
      ShowDatabaseError(error);
      list.clear();
    }
    return list;
  };
  m_types = std::make_unique<CIdNamePairSelection>(
      read([this](CIdNamePairList& l) { m_mainData->GetTypeList(l, false); }), TirrelKey(L"_Types"));
  m_baseTypes = std::make_unique<CIdNamePairSelection>(
      read([this](CIdNamePairList& l) { m_mainData->GetBaseTypeList(l, false); }), TirrelKey(L"_BaseTypes"));
  m_benches = std::make_unique<CIdNamePairSelection>(
      read([this](CIdNamePairList& l) { m_mainData->GetBenchList(l, false); }), TirrelKey(L"_Benches"));
  // Modes are told apart by name: every pair gets id 1.
  CIdNamePairList modes;
  for (const CIdNamePair& mode : read([this](CIdNamePairList& l) { m_mainData->GetModeList(l, false); }))
    modes.emplace_back(1, mode.Name(), mode.Member());
  m_modes = std::make_unique<CIdNamePairSelection>(modes, TirrelKey(L"_Modes"));
  const wchar_t* rowKeys[kValueRows] = {L"_AddVals2", L"_AddVals3", L"_AddVals4", L"_AddVals5"};
  for (int i = 0; i < kValueRows; ++i)
    m_rowSelections[i] = std::make_unique<CIdNamePairSelection>(CIdNamePairList(), TirrelKey(rowKeys[i]));

  m_additionalKeys = read([this](CIdNamePairList& l) { m_mainData->GetAdditionalKeys(l, false); });
  m_readerColumns = CMainDataTable::CMeasurementReaderColumns::GetColumnDescriptions();

  m_confButtons = {IDC_TIRR_CONF1, IDC_TIRR_CONF2, IDC_TIRR_CONF3};
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupString(lookup::read_only, L"DefaultRapportName", m_defaultRapport);
  m_newQueryButton.SetColors(RGB(240, 0, 0), m_newQueryButton.RgbColor(CColorControl::ButtonFace));
}

CTirrelQueryDialog::~CTirrelQueryDialog() {
  if (m_countdownId)
    CCentralMessageService::UnRegisterRegularCallback(m_countdownId);
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    sea->LookupString(lookup::write, L"DefaultRapportName", m_defaultRapport);
  if (GetSafeHwnd())
    DestroyWindow();
}

bool CTirrelQueryDialog::CreateHidden() { return DisplayDialog() == 1; }

void CTirrelQueryDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_TIRR_LIST, m_list);
  DDX_Control(pDX, IDC_TIRR_TYPE, m_typeButton);
  DDX_Control(pDX, IDC_TIRR_BENCH, m_benchButton);
  DDX_Control(pDX, IDC_TIRR_MODE, m_modeButton);
  DDX_Control(pDX, IDC_TIRR_LISTS, m_listsButton);
  DDX_Control(pDX, IDC_TIRR_NEW_QUERY, m_newQueryButton);
  for (int row = 0; row < kCriteriaRows; ++row)
    DDX_Control(pDX, kTirrelKeyControls[row], m_keyCombos[row]);
  DDX_Radio(pDX, IDC_TIRR_KIND_RANGE, m_timespanKind);
  DDX_DateTimeCtrl(pDX, IDC_TIRR_FROM_DATE, m_fromDate);
  DDX_DateTimeCtrl(pDX, IDC_TIRR_FROM_TIME, m_fromTime);
  DDX_DateTimeCtrl(pDX, IDC_TIRR_TO_DATE, m_toDate);
  DDX_DateTimeCtrl(pDX, IDC_TIRR_TO_TIME, m_toTime);
  DDX_Text(pDX, IDC_TIRR_FROM_COUNT, m_fromCount);
  DDX_Text(pDX, IDC_TIRR_TO_COUNT, m_toCount);
  DDX_Text(pDX, IDC_TIRR_SERIAL, m_serial);
  DDX_Check(pDX, IDC_TIRR_USE_SERIAL, m_useSerial);
  DDX_Text(pDX, IDC_TIRR_COUNT, m_matchCount);
}

BOOL CTirrelQueryDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  CSwitchResourceDefault resources(OrvanelDLL.hModule);

  // The pickers' range; its ends are the open ends of the counted spans.
  SYSTEMTIME range[2] = {};
  CTime(1970, 1, 2, 0, 0, 0).GetAsSystemTime(range[0]);
  CTime(2038, 1, 17, 0, 0, 0).GetAsSystemTime(range[1]);
  for (int id : {IDC_TIRR_FROM_DATE, IDC_TIRR_FROM_TIME, IDC_TIRR_TO_DATE, IDC_TIRR_TO_TIME})
    SendDlgItemMessage(id, DTM_SETRANGE, GDTR_MIN | GDTR_MAX, reinterpret_cast<LPARAM>(range));
  m_listAssi.SetCheckboxes();
  m_listAssi.SetFullRowSelect();
  GetDlgItem(IDC_TIRR_SERIAL)->EnableWindow(m_useSerial != 0);
  auto icon = [](UINT id, int size) {
    return static_cast<HICON>(
        ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, size, size, LR_SHARED));
  };
  // The display button is one line high: the small icon.
  static_cast<CButton*>(GetDlgItem(IDC_TIRR_CONF1))->SetIcon(icon(IDI_TIRREL_LOAD, 32));
  static_cast<CButton*>(GetDlgItem(IDC_TIRR_DISPLAY))->SetIcon(icon(IDI_TIRREL_DISPLAY, 16));

  m_toolTip.Create(this);
  m_toolTip.Activate(TRUE);
  const std::pair<int, UINT> tips[] = {{IDC_TIRR_LIST, IDS_TIRREL_TIP_LIST},       {IDC_TIRR_REPEAT, IDS_TIRREL_TIP_REPEAT},
                                       {IDC_TIRR_CONDENSE, IDS_TIRREL_TIP_CONDENSE}, {IDC_TIRR_DISPLAY, IDS_TIRREL_TIP_DISPLAY},
                                       {IDC_TIRR_SERIAL, IDS_TIRREL_TIP_SERIAL},     {IDC_TIRR_LISTS, IDS_TIRREL_TIP_LISTS},
                                       {IDC_TIRR_WIZARDS, IDS_TIRREL_TIP_WIZARDS}};
  for (const auto& [id, text] : tips)
    SetToolText(id, LoadDllString(text));

  // A button is offered only with something to do.
  m_commandTable.clear();
  for (std::size_t i = 0; i < m_confCallbacks.size() && i < m_confButtons.size(); ++i) {
    const CQueryDialogAction& action = m_confCallbacks[i];
    CWnd* button = GetDlgItem(m_confButtons[i]);
    if (!button)
      continue;
    if (action.callback.IsNull()) {
      button->ShowWindow(SW_HIDE);
      continue;
    }
    button->SetWindowText(action.caption);
    SetToolText(m_confButtons[i], action.tooltip);
    m_commandTable.emplace(static_cast<UINT>(m_confButtons[i]), action);
  }
  if (m_wizardActions.empty())
    GetDlgItem(IDC_TIRR_WIZARDS)->ShowWindow(SW_HIDE);

  // The list takes the dialog's growth; everything else keeps its place.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(child->GetDlgCtrlID());
    if (id == IDC_TIRR_LIST)
      D3dLayoutChild(id, CEdges::TOP_LEFT_BOTTOM_RIGHT());
    else if (id != 0xFFFF && id != 0)
      D3dLayoutChild(id, CEdges::TOP_LEFT());
  }
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  ApplyTranslations(UiLanguage());
  UpdateTitle();
  SetDlgItemText(IDC_TIRR_TYPE_LABEL, TypeLabel());

  FillGroupCombo();

  // The rapport controls need names and someone to show them.
  if (m_rapportNames.empty() || m_displayCallback.IsNull()) {
    GetDlgItem(IDC_TIRR_RAPPORT)->ShowWindow(SW_HIDE);
    GetDlgItem(IDC_TIRR_DISPLAY)->ShowWindow(SW_HIDE);
    SetDlgItemText(IDC_TIRR_RAPPORT_LABEL, LoadDllString(IDS_TIRREL_NO_RAPPORTS));
  } else {
    CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TIRR_RAPPORT));
    combo->ResetContent();
    for (const CString& name : m_rapportNames)
      combo->AddString(name);
    if (m_defaultRapport.IsEmpty())
      m_defaultRapport = m_rapportNames.front();
    const int item = combo->FindStringExact(-1, m_defaultRapport);
    if (item >= 0)
      combo->SetCurSel(item);
  }

  UpdateTitle();
  m_listsButton.ResetColors();
  const COLORREF window = ::GetSysColor(COLOR_WINDOW);
  m_list.SetBkColor(window);
  m_list.SetTextBkColor(window);

  FillKeyCombos();
  ExchangeSettings(false);

  if (!m_countdownId)
    m_countdownId = CCentralMessageService::RegisterRegularCallback([this] { OnAutoQueryTimer(); },
                                                                    kCountdownPeriod, true);

  m_listAssi.DeleteAll();
  m_listAssi.AddColumn(LoadDllString(IDS_TIRREL_CREATING_LIST), LVCFMT_LEFT, CString());
  RestartCountdown();
  return TRUE;
}

// Rows with a value button choose among the main-data categories and the
// additional keys, the pattern rows among the keys only; "---" stands for
// no criterion.
void CTirrelQueryDialog::FillKeyCombos() {
  CIdNamePairList keys;
  CopyIdNamePairs(m_additionalKeys, keys);
  keys.emplace_back(CIdNamePair::WILDCARD_ID, L"---", CMember::AdditionalKey());
  CIdNamePairList categories;
  m_mainData->GetMainTableCategories(categories);
  categories.insert(categories.end(), keys.begin(), keys.end());
  for (int row = 0; row < kCriteriaRows; ++row) {
    m_keyAssis[row]->Fill(RowHasSelection(row) ? categories : keys);
    m_keyAssis[row]->SelectIdAndValue(CIdNamePair::WILDCARD_ID, CMember::AdditionalKey());
    if (RowHasSelection(row)) {
      RowSelection(row).SetAvailable(CIdNamePairList());
      RowSelection(row).SetSelected(CIdNamePairList());
      ShowSummary(kTirrelValueControls[row], RowSelection(row));
    }
  }
}

void CTirrelQueryDialog::OnCancel() {
  DisarmCountdown();
  ExchangeSettings(true);
  ShowWindow(SW_HIDE);
}

int CTirrelQueryDialog::RowKeyControl(int row) { return kTirrelKeyControls[row]; }
int CTirrelQueryDialog::RowValueControl(int row) const { return kTirrelValueControls[row]; }

void CTirrelQueryDialog::ShowSummary(int controlId, const CIdNamePairSelection& selection) {
  if (!GetSafeHwnd())
    return;
  const CString summary = selection.GetSummaryText();
  SetDlgItemText(controlId, summary);
  SetToolText(controlId, summary);
}

void CTirrelQueryDialog::SetToolText(int controlId, const CString& text) {
  CWnd* control = GetDlgItem(controlId);
  if (!m_toolTip.GetSafeHwnd() || !control)
    return;
  TOOLINFOW info{};
  if (m_toolTip.GetToolInfo(info, control)) {
    m_toolTip.UpdateTipText(text, control);
    return;
  }
  // The dialog relays its messages to the tips itself (PreTranslateMessage):
  // a tool that subclassed the result list would cost every insert into it
  // a window-property look-up through the server.
  info = TOOLINFOW{};
  info.cbSize = sizeof(info);
  info.uFlags = TTF_IDISHWND;
  info.hwnd = ::GetParent(control->GetSafeHwnd());
  info.uId = reinterpret_cast<UINT_PTR>(control->GetSafeHwnd());
  info.lpszText = const_cast<wchar_t*>(text.GetString());
  m_toolTip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&info));
}

BOOL CTirrelQueryDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTip.GetSafeHwnd())
    m_toolTip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CTirrelQueryDialog::ShowTypeSummary() {
  ShowSummary(IDC_TIRR_TYPE, m_settings.QueryForBaseTypes.Value() ? *m_baseTypes : *m_types);
}

void CTirrelQueryDialog::ShowDatabaseError(const CDatabaseAccessorException& error) {
  AfxMessageBox(error.ErrorMessage(), MB_OK | MB_ICONEXCLAMATION);
}

CTime CTirrelQueryDialog::Now() const { return m_clock ? m_clock() : CTime::GetCurrentTime(); }
DWORD CTirrelQueryDialog::Tick() const { return m_tick ? m_tick() : ::GetTickCount(); }
void CTirrelQueryDialog::SetTickSource(std::function<DWORD()> tick) { m_tick = std::move(tick); }
void CTirrelQueryDialog::SetClock(std::function<CTime()> clock) { m_clock = std::move(clock); }

// ------------------------------------------------------------ countdown

// GetTickCount below the start has wrapped around: the time is up.
void CTirrelQueryDialog::OnAutoQueryTimer() {
  if (!m_armed || m_timeout == 0 || !GetSafeHwnd())
    return;
  const DWORD now = Tick();
  if (now < m_startTick || now - m_startTick >= m_timeout)
    ExecuteQuery();
}

void CTirrelQueryDialog::RestartCountdown() {
  m_startTick = Tick();
  m_armed = true;
}

void CTirrelQueryDialog::ApplyQuerySettings() {
  m_timeout = m_settings.AutoQuery.Value() ? static_cast<UINT>(m_settings.AutoQueryTimeout) : 0;
  ShowTypeSummary();
  if (GetSafeHwnd())
    SetDlgItemText(IDC_TIRR_TYPE_LABEL, TypeLabel());
  RestartCountdown();
}

// ------------------------------------------------------------ controls

void CTirrelQueryDialog::EnableQueryControls(bool enable, bool runQuery) {
  if (enable == m_controlsEnabled)
    return;
  m_controlsEnabled = enable;
  if (!GetSafeHwnd())
    return;
  GetDlgItem(IDC_TIRR_REPEAT)->ShowWindow(enable ? SW_SHOW : SW_HIDE);
  GetDlgItem(IDC_TIRR_NEW_QUERY)->ShowWindow(enable ? SW_HIDE : SW_SHOW);
  for (int id : kTirrelQueryControls)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(enable);
  if (enable) {
    UpdateData(TRUE);
    GetDlgItem(IDC_TIRR_SERIAL)->EnableWindow(m_useSerial != 0);
    UpdateTimespanControls();
    if (runQuery)
      ExecuteQuery();
  }
}

void CTirrelQueryDialog::UpdateTimespanControls() {
  if (!GetSafeHwnd())
    return;
  UpdateData(TRUE);
  // Per kind: shown and enabled, shown and disabled, or hidden.
  enum { SE, SD, HD };
  static const int controls[10] = {1292, 1293, 1294, 1295, 1351, 1352, 1436, 1437, 1438, 1439};
  static const int table[5][10] = {
      {SE, SE, SE, SE, SE, SE, HD, HD, HD, HD}, {SE, SE, SD, SD, SE, SE, HD, HD, HD, HD},
      {SE, SE, HD, HD, SE, HD, SE, HD, HD, SE}, {HD, HD, SE, SE, HD, SE, HD, SE, SE, HD},
      {HD, HD, HD, HD, HD, HD, HD, SE, SE, HD}};
  const int kind = std::clamp(m_timespanKind, 0, 4);
  for (int i = 0; i < 10; ++i)
    if (CWnd* control = GetDlgItem(controls[i])) {
      control->ShowWindow(table[kind][i] == HD ? SW_HIDE : SW_SHOW);
      control->EnableWindow(table[kind][i] == SE);
    }
  UpdateData(FALSE);
  NormalizeTimespan();
  RestartCountdown();
}

// A single day runs from the day's midnight to the next (only the times of
// day of the two time values count).
void CTirrelQueryDialog::NormalizeTimespan() {
  if (!GetSafeHwnd() || m_normalizing)
    return;
  m_normalizing = true;
  UpdateData(TRUE);
  if (m_timespanKind == 1) {
    m_toDate = m_fromDate;
    m_fromTime = CTime(1980, 1, 1, 0, 0, 0);
    m_toTime = CTime(1979, 12, 31, 23, 59, 0);
  }
  UpdateData(FALSE);
  m_normalizing = false;
}

BOOL CTirrelQueryDialog::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const int code = HIWORD(wParam);
  for (int row = 0; row < kCriteriaRows; ++row)
    if (id == kTirrelKeyControls[row]) {
      if (code == CBN_SELCHANGE)
        OnRowKeyChanged(row);
      else if (code == CBN_DROPDOWN)
        DisarmCountdown();
      return TRUE;
    }
  if (code == EN_CHANGE) {
    if (id == IDC_TIRR_SERIAL || id == IDC_TIRR_TO_COUNT || id == IDC_TIRR_FROM_COUNT || id == IDC_TIRR_PATTERN0 ||
        id == IDC_TIRR_PATTERN5) {
      RestartCountdown();
      return TRUE;
    }
  } else if (code == BN_CLICKED) {
    switch (id) {
      case IDC_TIRR_REPEAT:
        ExecuteQuery();
        return TRUE;
      case IDC_TIRR_NEW_QUERY:
        EnableQueryControls(true);
        return TRUE;
      case IDC_TIRR_KIND_RANGE:
      case IDC_TIRR_KIND_DAY:
      case IDC_TIRR_KIND_FIRST_N:
      case IDC_TIRR_KIND_LAST_N:
      case IDC_TIRR_KIND_CURRENT:
        UpdateTimespanControls();
        return TRUE;
      case IDC_TIRR_USE_SERIAL:
        UpdateData(TRUE);
        GetDlgItem(IDC_TIRR_SERIAL)->EnableWindow(m_useSerial != 0);
        RestartCountdown();
        return TRUE;
      case IDC_TIRR_VALUES1:
        EditRowValues(1);
        return TRUE;
      case IDC_TIRR_VALUES2:
        EditRowValues(2);
        return TRUE;
      case IDC_TIRR_VALUES3:
        EditRowValues(3);
        return TRUE;
      case IDC_TIRR_VALUES4:
        EditRowValues(4);
        return TRUE;
      case IDC_TIRR_TYPE:
        EditSelection(m_typeButton, m_settings.QueryForBaseTypes.Value() ? *m_baseTypes : *m_types);
        return TRUE;
      case IDC_TIRR_BENCH:
        EditSelection(m_benchButton, *m_benches);
        return TRUE;
      case IDC_TIRR_MODE:
        EditSelection(m_modeButton, *m_modes);
        return TRUE;
      case IDC_TIRR_DISPLAY:
        ShowWithRapport();
        return TRUE;
      case IDC_TIRR_CONDENSE:
        CondenseList();
        return TRUE;
      case IDC_TIRR_LISTS:
        ShowListsMenu();
        return TRUE;
      case IDC_TIRR_SETTINGS:
        ShowSettingsMenu();
        return TRUE;
      case IDC_TIRR_WIZARDS:
        ShowWizardMenu();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog3d::OnCommand(wParam, lParam);
}

BOOL CTirrelQueryDialog::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header->idFrom == IDC_TIRR_LIST) {
    switch (header->code) {
      case LVN_COLUMNCLICK:
        SortByColumn(reinterpret_cast<const NMLISTVIEW*>(lParam)->iSubItem);
        *pResult = 0;
        return TRUE;
      case LVN_KEYDOWN:
        OnListKey(reinterpret_cast<const NMLVKEYDOWN*>(lParam)->wVKey);
        *pResult = 0;
        return TRUE;
      case NM_DBLCLK:
        SetChecksOfSelected(2);
        *pResult = 0;
        return TRUE;
      case NM_RCLICK: {
        const auto* click = reinterpret_cast<const NMITEMACTIVATE*>(lParam);
        CPoint screen(click->ptAction);
        m_list.ClientToScreen(&screen);
        ShowContextMenu(click->iItem, click->iSubItem, screen);
        *pResult = 0;
        return TRUE;
      }
      case LVN_ITEMCHANGED:
        // Only a changed mark or selection counts, not the filling.
        if (!m_showing && (reinterpret_cast<const NMLISTVIEW*>(lParam)->uChanged & LVIF_STATE))
          OnItemChanged();
        *pResult = 0;
        return TRUE;
      default:
        break;
    }
  }
  if (header->code == DTN_DATETIMECHANGE && header->idFrom >= IDC_TIRR_FROM_DATE && header->idFrom <= IDC_TIRR_TO_TIME) {
    if (!m_normalizing) {
      NormalizeTimespan();
      RestartCountdown();
    }
    *pResult = 0;
    return TRUE;
  }
  return CDialog3d::OnNotify(wParam, lParam, pResult);
}

void CTirrelQueryDialog::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  FitColumnsToWidth();
}

// The first word of a measurement's standard rapport, when the combo has it.
void CTirrelQueryDialog::PreselectRapport(long measurementId) {
  CString standard = GetRapportForMeasurement(measurementId);
  if (standard.IsEmpty() || !GetSafeHwnd())
    return;
  const int blank = standard.Find(L' ');
  if (blank > 0)
    standard = standard.Left(blank);
  CComboBox* combo = static_cast<CComboBox*>(GetDlgItem(IDC_TIRR_RAPPORT));
  const int item = combo->FindStringExact(-1, standard);
  if (item >= 0)
    combo->SetCurSel(item);
}

CString CTirrelQueryDialog::GetRapportForMeasurement(long measurementId) {
  const CString standard = m_mainData->GetAdditionalValue(measurementId, L"Standard-Rapport");
  return (standard.IsEmpty() || standard == L"-") ? m_defaultRapport : standard;
}
