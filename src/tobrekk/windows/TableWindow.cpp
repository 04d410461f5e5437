#include "tobrekk/windows/TableWindow.h"

#include <cfloat>
#include <cmath>
#include <vector>

#include "TableWindowIds.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/TestState.h"
#include "dovrane/Formatting.h"
#include "dovrane/LibMgr.h"
#include "elsket/AtomicFile.h"
#include "elsket/ExcelFileHelper.h"
#include "gervanti/XListView.h"
#include "sivrane/DockableViewPane.h"
#include "sivrane/FensterManager.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/LibResources.h"
#include "tobrekk/windows/TableWindowSettingsDlg.h"
#include "undrava/ClavisNames.h"

IMPLEMENT_DYNCREATE(CTableWindowModule, CSpecialModeClient)

namespace tablewindow {


constexpr UINT kValueText = 10001;
constexpr UINT kLimitText = 10002;
constexpr UINT kPositionText = 10003;
constexpr UINT kMeanText = 10004;
constexpr UINT kOptionsText = 10007;
constexpr UINT kReportWindowText = 10008;
constexpr UINT kUnitText = 3035;
constexpr COLORREF kBlack = RGB(0, 0, 0);
constexpr int kImageWidth = 15;

CString FloatText(float value) {
  CString text;
  text.Format(L"%g", static_cast<double>(value));
  return text;
}

bool InSet(const std::set<int>& set, int id) { return set.count(-1) > 0 || set.count(id) > 0; }

bool IsScalarTrackInstrument(int instrument) {
  return (instrument >= 2001 && instrument <= 2499) || instrument == 5000;
}

}  // namespace tablewindow

CTableWindowModule::CTableWindowModule() {
  for (std::set<int>& set : m_filters)
    set = {-1};
  m_settings = std::make_unique<CTableWindowSettingsDlg>(this, m_filters);
}

CTableWindowModule::~CTableWindowModule() {
  // A module taken out of a running tree must not be called again.
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    for (const wchar_t* command : {mcInsertCandidate, mcRefreshReport, mcPreferencesChanging})
      dispatcher->RemoveClient(command, this);
  if (m_settings && m_settings->m_hWnd)
    m_settings->DestroyWindow();
  // The view and its frame report to this module: they go with it.
  if (m_view && FrameLebt())
    m_view->BenutzerAnbinden(nullptr);
  if (m_frame && FrameLebt()) {
    m_frame->BitteUmNachricht(nullptr);
    m_frame->DestroyWindow();
  }
}

COLORREF CTableWindowModule::KindColour(int instrument) {
  if (instrument == 1001)
    return RGB(200, 255, 220);
  if (instrument < 1050)
    return RGB(210, 210, 255);
  if (instrument <= 2000)
    return RGB(255, 200, 255);
  if (instrument <= 2499)
    return RGB(200, 255, 255);
  if (instrument <= 3499)
    return RGB(220, 255, 200);
  if (instrument == 3500)
    return RGB(255, 255, 200);
  return RGB(255, 200, 255);
}

bool CTableWindowModule::Column(int column) const { return m_settings->Column(column) != 0; }

bool CTableWindowModule::Option(int option) const { return m_settings->Option(option) != 0; }

// ---------------------------------------------------------------- phases

void CTableWindowModule::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->AddClient(mcInsertCandidate, this, &CTableWindowModule::OnInsertCandidateCommand, UserIfName());
    dispatcher->AddClient(mcRefreshReport, this, &CTableWindowModule::OnRefreshReport, UserIfName());
    dispatcher->AddClient(mcPreferencesChanging, this, &CTableWindowModule::OnPreferencesChangingCommand,
                          UserIfName());
  }
  m_settings->SetDialogTitle(UserIfName() + L"-" + LoadLibString(tablewindow::kOptionsText));
}

long CTableWindowModule::OnSpecialCreate() {
  const long result = CSpecialModeClient::OnSpecialCreate();
  LookupPaneId(lookup::read_only);
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupBool(lookup::read_only, L"GlobalDockViews", m_globalDockViews, 0);
  if (CFensterManager::OpenInitially(UserIfName()) || m_globalDockViews)
    OpenView();
  return result;
}

void CTableWindowModule::PostCreate() {
  CSpecialModeClient::PostCreate();
  m_values = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
  m_results = CEvStoreServer<CResultShop>::Object().Store(-1);
}

long CTableWindowModule::OnSpecialFileSave() {
  OnPreferencesChanging(0);
  return CSpecialModeClient::OnSpecialFileSave();
}

void CTableWindowModule::Lookup(lookup::mode mode) { m_settings->LookupParams(Name(), mode); }

void CTableWindowModule::LookupPaneId(lookup::mode mode) {
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->LookupInt(mode, Name() + L"-rsc_id", m_paneId, 0);
}

// ---------------------------------------------------------------- commands

long CTableWindowModule::OnInsertCandidateCommand(std::uint32_t /*code*/, const void* /*data*/,
                                                  const wchar_t* /*text*/, const void* /*parameter*/) {
  m_currentMode = -1;
  if (FrameLebt())
    RefreshTable();
  return 0;
}

long CTableWindowModule::OnRefreshReport(std::uint32_t code, const void* /*data*/, const wchar_t* /*text*/,
                                         const void* /*parameter*/) {
  m_currentMode = static_cast<int>(code);
  if (FrameLebt() && m_currentMode != -1)
    RefreshTable();
  return 0;
}

long CTableWindowModule::OnPreferencesChangingCommand(std::uint32_t code, const void* /*data*/,
                                                      const wchar_t* /*text*/, const void* /*parameter*/) {
  OnPreferencesChanging(code);
  return 0;
}

void CTableWindowModule::OnPreferencesChanging(std::uint32_t code) {
  if (code == 0) {
    if (!FrameLebt())
      return;
    if (m_frame)
      m_frame->FensterpositionSpeichern();
    if (m_pane)
      LookupPaneId(lookup::write);
    return;
  }
  if (code != 1)
    return;
  LookupPaneId(lookup::read_only);
  if (m_frame && FrameLebt())
    m_frame->FensterpositionLaden();
  if (CFensterManager::OpenInitially(UserIfName()) || m_globalDockViews)
    OpenView();
  else if (m_frame && FrameLebt())
    m_frame->DestroyWindow();
}

// ---------------------------------------------------------------- view

void CTableWindowModule::OnPopupDialog() { OpenView(); }

void CTableWindowModule::OpenView() {
  if (FrameLebt()) {
    CStandaloneFrameMigrationHelper::BringWindowToTop(m_frame, m_pane);
    return;
  }
  CView* view = nullptr;
  if (m_globalDockViews) {
    view = CreatePane(UserIfName(), m_paneId, m_pane, RUNTIME_CLASS(CXListView));
    FrameLebtSetzen(view != nullptr);
  } else {
    m_frame = FrameErzeugen(UserIfName(), RUNTIME_CLASS(CXListView));
    view = m_frame ? m_frame->GetActiveView() : nullptr;
  }
  m_view = view && view->IsKindOf(RUNTIME_CLASS(CXListView)) ? static_cast<CXListView*>(view) : nullptr;
  if (!m_view)
    return;
  m_view->BenutzerAnbinden(this);
  if (!m_images.GetSafeHandle()) {
    const CSwitchResourceDefault switched(TobrekkInstanceHandle());
    if (m_images.Create(IDB_TABLE_WINDOW_IMAGES, tablewindow::kImageWidth, 0, RGB(255, 255, 255)))
      m_images.SetBkColor(::GetSysColor(COLOR_WINDOW));
  }
  m_view->GetListCtrl().SetImageList(&m_images, LVSIL_SMALL);
  BuildColumns();
  m_view->SetAutosizeColumns(true);
  RefreshTable();
}

void CTableWindowModule::BeiFrameAbleben() {
  FrameLebtSetzen(false);
  m_view = nullptr;
  m_frame = nullptr;
}

void CTableWindowModule::MenueKommando(int a, int /*b*/) {
  if (a < 0 && CModule::CurrentUserLevel() >= 1)
    ShowSettingsDialog();
}

void CTableWindowModule::ShowSettingsDialog() {
  if (m_settings->IsDialogOpen()) {
    m_settings->UpdateControls();
    m_settings->BringWindowToTop();
    return;
  }
  m_settings->DisplayDialog();
}

int CTableWindowModule::BuildContextMenu(CMenu* menu) {
  if (!menu || CModule::CurrentUserLevel() <= 0)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadLibString(tablewindow::kReportWindowText));
  menu->AppendMenu(MF_STRING, base + 2, LoadLibString(tablewindow::kOptionsText));
  menu->AppendMenu(MF_STRING | (FrameLebt() ? 0 : MF_GRAYED), base + 3, L"Copy Table to Clipboard");
  return 3;
}

void CTableWindowModule::ProcessContextMenu(int id) {
  switch (id) {
  case 1:
    OpenView();
    break;
  case 2:
    ShowSettingsDialog();
    break;
  case 3:
    if (FrameLebt() && m_view)
      m_view->GetListCtrl().ExportToClipboard(true, 0, -1, 0, -1);
    break;
  default:
    break;
  }
}

// ---------------------------------------------------------------- table

void CTableWindowModule::BuildColumns() {
  m_instrumentColumn = m_valueColumn = m_limitColumn = m_meanColumn = m_unitColumn = m_positionColumn = -1;
  if (!m_view)
    return;
  CXListCtrl& list = m_view->GetListCtrl();
  list.DeleteAllColumns();
  int next = 0;
  auto add = [&](const CString& header, int width, int format) {
    list.InsertColumn(next, header, format, width);
    return next++;
  };
  if (Column(CTableWindowSettingsDlg::column_step))
    add(Clavis::ModeName(), 70, LVCFMT_LEFT);
  if (Column(CTableWindowSettingsDlg::column_instrument))
    m_instrumentColumn = add(Clavis::InstrumentName(), 100, LVCFMT_LEFT);
  if (Column(CTableWindowSettingsDlg::column_channel)) {
    CString header;
    header.Format(L"%s / %s", Clavis::LocationName().GetString(), Clavis::ChannelName().GetString());
    add(header, 100, LVCFMT_LEFT);
  }
  if (Column(CTableWindowSettingsDlg::column_parameter))
    add(Clavis::ParameterName(), 70, LVCFMT_LEFT);
  if (Column(CTableWindowSettingsDlg::column_sensor))
    add(Clavis::SensorName(), 70, LVCFMT_LEFT);
  if (Column(CTableWindowSettingsDlg::column_value))
    m_valueColumn = add(LoadLibString(tablewindow::kValueText), 70, LVCFMT_RIGHT);
  if (Column(CTableWindowSettingsDlg::column_limit))
    m_limitColumn = add(LoadLibString(tablewindow::kLimitText), 70, LVCFMT_RIGHT);
  if (Column(CTableWindowSettingsDlg::column_mean))
    m_meanColumn = add(LoadLibString(tablewindow::kMeanText), 70, LVCFMT_RIGHT);
  if (Column(CTableWindowSettingsDlg::column_value) || Column(CTableWindowSettingsDlg::column_limit) || Column(CTableWindowSettingsDlg::column_mean))
    m_unitColumn = add(LoadLibString(tablewindow::kUnitText), 50, LVCFMT_LEFT);
  if (Column(CTableWindowSettingsDlg::column_position))
    m_positionColumn = add(LoadLibString(tablewindow::kPositionText), 70, LVCFMT_RIGHT);
}

// "name [id]" with ids shown, else the name.
CString CTableWindowModule::KeyText(int element, const QClavis& key) const {
  auto named = [this](const wchar_t* name, int id) {
    CString text;
    if (m_showIds)
      text.Format(L"%s [%d]", name, id);
    else
      text = name;
    return text;
  };
  CString text;
  switch (element) {
  case CTableWindowSettingsDlg::column_step:
    return named(m_params.ModeName(key.Mode()), key.Mode());
  case CTableWindowSettingsDlg::column_instrument:
    return named(m_params.InstrumentName(key.Instrument()), key.Instrument());
  case CTableWindowSettingsDlg::column_channel:
    if (m_showIds)
      text.Format(L"%s [%d] %s [%d]", m_params.LocationName(key.Location()), key.Location(),
                  m_params.ChannelName(key.Channel()), key.Channel());
    else
      text.Format(L"%s  %s", m_params.LocationName(key.Location()), m_params.ChannelName(key.Channel()));
    return text;
  case CTableWindowSettingsDlg::column_parameter:
    return named(m_params.InstrumentParamName(key.Parameter()), key.Parameter());
  case CTableWindowSettingsDlg::column_sensor:
    return named(m_params.ApplicationSignalName(key.ApplicationSignal()), key.ApplicationSignal());
  default:
    return text;
  }
}

// Odd rows get their stripe at once, so that the kind colour and the error
// marks laid on later stay visible.
int CTableWindowModule::AddKeyRow(const QClavis& key) {
  if (!m_view)
    return -1;
  CXListCtrl& list = m_view->GetListCtrl();
  static const int kOrder[] = {CTableWindowSettingsDlg::column_step, CTableWindowSettingsDlg::column_instrument, CTableWindowSettingsDlg::column_channel, CTableWindowSettingsDlg::column_parameter,
                               CTableWindowSettingsDlg::column_sensor};
  int row = -1;
  int column = 0;
  for (int element : kOrder) {
    if (!Column(element))
      continue;
    const CString text = KeyText(element, key);
    if (row < 0)
      row = list.InsertItem(list.GetItemCount(), text);
    else
      list.SetItemText(row, column, text);
    ++column;
  }
  if (row < 0)
    row = list.InsertItem(list.GetItemCount(), L"");
  if (row < 0)
    return -1;
  list.SetItemClavis(row, key.idx);
  if (row % 2 == 1)
    list.SetRowColors(row, tablewindow::kBlack, kStripeColour);
  if (Option(CTableWindowSettingsDlg::option_kind_colours))
    list.SetItemColors(row, m_instrumentColumn >= 0 ? m_instrumentColumn : 0, tablewindow::kBlack,
                       KindColour(key.Instrument()));
  return row;
}

// A filter set that holds -1 lets every id pass; an empty one none.
bool CTableWindowModule::Passes(const QClavis& key, bool currentStepOnly, int mode, bool skipHidden) const {
  if (currentStepOnly) {
    if (key.Mode() != mode)
      return false;
  } else {
    if (skipHidden && m_params.ModeIsHidden(key.Mode()))
      return false;
    if (!tablewindow::InSet(m_filters[filter_mode], key.Mode()))
      return false;
  }
  for (unsigned element = filter_instrument; element < filter_count; ++element)
    if (!tablewindow::InSet(m_filters[element], key.idx[element]))
      return false;
  return true;
}

void CTableWindowModule::RefreshTable() {
  if (!m_values || !m_view)
    return;
  CXListCtrl& list = m_view->GetListCtrl();
  list.DeleteAllItems();
  list.SetBatchInsertMode(true);
  m_showIds = CQtParamInstance::ShowIdsInDialogs();
  const bool currentStep = Option(CTableWindowSettingsDlg::option_current_step);
  const int base = m_params.VirtMode2BaseMode(m_currentMode);

  for (const auto& [rowKey, row] : m_params.IpParamAndStore()) {
    if (!Passes(rowKey, currentStep, base, true))
      continue;
    QClavis key = rowKey;
    if (currentStep)
      key.Mode(m_currentMode);
    const auto& values = m_values->SingleValueMap();
    const bool measured = values.find(key) != values.end();
    if (Option(CTableWindowSettingsDlg::option_only_measured) && m_params.IsSingleValueInstrument(key.Instrument()) && !measured)
      continue;
    const int index = AddKeyRow(key);
    if (index < 0)
      continue;
    FillValueCells(index, key);
    if (Column(CTableWindowSettingsDlg::column_evaluation))
      list.SetItemImage(index, 0, kImageEmpty);
  }
  MarkErrorRows();

  m_infoText.Empty();
  if (currentStep && m_currentMode != -1)
    m_infoText.Format(L"%s: %s", Clavis::ModeName().GetString(), m_params.ModeName(m_currentMode));
  m_view->SetInfoText(m_infoText);
  list.SetBatchInsertMode(false);
  list.AutosizeColumnWidth(-1);
}

// Value, limit and learned mean share the prefix of the largest of them.
void CTableWindowModule::FillValueCells(int row, const QClavis& key) {
  CXListCtrl& list = m_view->GetListCtrl();
  const auto& values = m_values->SingleValueMap();
  const auto found = values.find(key);
  if (found != values.end()) {
    const CMeasuringResultLimitScalar& value = found->second;
    const float v = value.Value();
    const float l = value.StdLimit();
    const float m = value.Average();
    bool limitOn = std::isfinite(l);
    if (m_limitColumn >= 0) {
      const auto& limits = m_params.LimSValue();
      const auto limit = limits.find(m_params.BaseModeClavis(key));
      if (limit != limits.end() && limit->second.limit_type == QVLimitBase::no_direction)
        limitOn = false;
      if (l == 0.0f && key.Instrument() <= 1005)
        limitOn = false;
    }
    float largest = -FLT_MAX;
    if (m_valueColumn >= 0 && std::isfinite(v))
      largest = std::max(largest, std::fabs(v));
    if (m_limitColumn >= 0 && limitOn)
      largest = std::max(largest, std::fabs(l));
    if (m_meanColumn >= 0 && std::isfinite(m))
      largest = std::max(largest, std::fabs(m));
    CMeasuringUnit unit(m_values->GetMeasuringUnit(key));
    // Nothing shown to scale: the unit keeps its prefix.
    const int power = largest == -FLT_MAX ? 0 : unit.engineering(largest);
    const double scale = std::pow(10.0, power);
    if (m_valueColumn >= 0)
      list.SetItemText(row, m_valueColumn, Formatting::format(v * scale, 3, 6));
    if (m_limitColumn >= 0)
      list.SetItemText(row, m_limitColumn, limitOn ? Formatting::format(l * scale, 3, 6) : CString(L"(off)"));
    if (m_positionColumn >= 0)
      list.SetItemText(row, m_positionColumn, tablewindow::FloatText(value.StdPos()));
    if (m_meanColumn >= 0)
      list.SetItemText(row, m_meanColumn, Formatting::format(m * scale, 3, 6));
    if (m_unitColumn >= 0)
      list.SetItemText(row, m_unitColumn, unit.prefixunit(false));
  } else if (m_valueColumn >= 0) {
    list.SetItemText(row, m_valueColumn, L"(n/a)");
  }

  const int instrument = key.Instrument();
  if ((instrument == 2500 || instrument == 2700) && m_valueColumn >= 0) {
    const auto& curves = m_values->SigCurveLimitMap();
    const auto curve = curves.find(key);
    if (curve != curves.end()) {
      const auto& limits = curve->second.Limit();
      list.SetItemText(row, m_valueColumn,
                       !limits.empty() && limits.front().DistanceSet() ? tablewindow::FloatText(limits.front().Distance())
                                                                       : CString(L"---"));
    }
  }
  if (m_valueColumn >= 0 && (tablewindow::IsScalarTrackInstrument(instrument) || instrument == 3500)) {
    const int points = instrument == 3500 ? m_values->TrackCurveStore().GetTrackLength(key)
                                          : m_values->TrackScalarStore().GetTrackLength(key);
    CString text;
    if (points > 0)
      text.Format(L"[%d]", points);
    else
      text = points == 0 ? L"--" : L"?";
    list.SetItemText(row, m_valueColumn, text);
  }
}

void CTableWindowModule::MarkErrorRows() {
  if (!m_results || !m_view)
    return;
  CXListCtrl& list = m_view->GetListCtrl();
  std::vector<CResultShop::error_entry_t> errors;
  m_results->GetErrors(errors, CResultShop::sort_map_order, -1);
  for (const CResultShop::error_entry_t& error : errors) {
    const int row = list.FindDataItemClavis(error.key.idx);
    if (row < 0)
      continue;
    if (m_valueColumn >= 0)
      list.SetItemColors(row, m_valueColumn, tablewindow::kBlack, kErrorColour);
    if (m_limitColumn >= 0)
      list.SetItemColors(row, m_limitColumn, tablewindow::kBlack, kErrorColour);
    if (Column(CTableWindowSettingsDlg::column_evaluation))
      list.SetItemImage(row, 0, kImageError);
  }
}

// ---------------------------------------------------------------- export

void CTableWindowModule::ExportHtml(FileIO::CAtomicTextFile& file) {
  CExcelFileHelper excel(file);
  CString line;
  line.Format(L"%s %s (%s @ %s)", McGetSerial().GetString(), McGetInsertCandidateTime().GetString(),
              McGetType().GetString(), McGetPlatformName().GetString());
  excel.WriteStandardHeader(line, UserIfName());
  excel.WriteTableStart();

  line.Format(L"<tr bgcolor=\"#c0c0c0\">\n <td width=90>%s</td>", Clavis::ModeName().GetString());
  file.WriteLine(line);
  excel.WriteTableCell(Clavis::InstrumentName(), L"width=120");
  line.Format(L" <td width=120>%s / %s</td>", Clavis::LocationName().GetString(), Clavis::ChannelName().GetString());
  file.WriteLine(line);
  excel.WriteTableCell(Clavis::ParameterName(), L"width=80");
  excel.WriteTableCell(Clavis::SensorName(), L"width=80");
  for (UINT id : {tablewindow::kValueText, tablewindow::kLimitText, tablewindow::kPositionText, tablewindow::kMeanText})
    excel.WriteTableCell(LoadLibString(id), L"width=100");
  file.WriteLine(L"</tr>\n");

  const bool currentStep = Option(CTableWindowSettingsDlg::option_current_step);
  const TobrekkScalarValueMap* values = m_values ? &m_values->SingleValueMap() : nullptr;
  for (const auto& [key, row] : m_params.IpParamAndStore()) {
    if (!Passes(key, currentStep, m_currentMode, false))
      continue;
    const CMeasuringResultLimitScalar* value = nullptr;
    if (values) {
      const auto found = values->find(key);
      if (found != values->end())
        value = &found->second;
    }
    const bool measured = value != nullptr;
    if (Option(CTableWindowSettingsDlg::option_only_measured) && key.Instrument() < 2001 && !measured)
      continue;
    line.Format(L"<tr>\n <td>%s</td>", KeyText(CTableWindowSettingsDlg::column_step, key).GetString());
    file.WriteLine(line);
    for (int element : {int{CTableWindowSettingsDlg::column_instrument}, int{CTableWindowSettingsDlg::column_channel},
                        int{CTableWindowSettingsDlg::column_parameter}, int{CTableWindowSettingsDlg::column_sensor}}) {
      line.Format(L" <td>%s</td>", KeyText(element, key).GetString());
      file.WriteLine(line);
    }
    if (measured) {
      excel.WriteTableCell(value->Value());
      excel.WriteTableCell(value->StdLimit());
      excel.WriteTableCell(value->StdPos());
      excel.WriteTableCell(value->Average());
    }
    file.WriteLine(L"</tr>");
  }
  excel.WriteTableEnd();
  excel.WriteStandardFooter();
}
