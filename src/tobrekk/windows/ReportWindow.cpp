#include "tobrekk/windows/ReportWindow.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/Menu.h>
#include <gervanti/BerichtsView.h>
#include <sivrane/DockableViewPane.h>
#include <sivrane/FensterManager.h>
#include <sivrane/StandaloneFrameMigrationHelper.h>
#include <yrvenne/CentralMessageService.h>

#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/windows/LibResources.h"

namespace {

enum : UINT {
  kColumnHeader = 10005,
  kOptions = 10007,
  kReportWindow = 10008,
  kPlatform = 10009,
  kOk = 10010,
  kFailed = 10011,
  kCancelled = 10016,
  kNotEvaluated = 10020,
  kSystemError = 10042,
};

const wchar_t kShutdownText[] = L"$Shutdown";
const wchar_t kReportInspector[] = L"HalloInspektorQ";

// Opens a report view in a docking pane.
class CReportPaneOpener : public CStandaloneFrameMigrationHelper {
public:
  static CView* Open(const wchar_t* name, int& id, CDockableViewPane*& pane) {
    return CreatePane(name, id, pane, RUNTIME_CLASS(CBerichtsView));
  }
};

CString PlatformName() {
  CString name = McGetPlatformName();
  return name.IsEmpty() ? LoadLibString(kPlatform) : name;
}

}  // namespace

IMPLEMENT_DYNCREATE(CReportWindowModule, CSpecialModeClient)

CReportWindowModule::CReportWindowModule() { SetMinUserLevel(0); }

// The handles go first: a reader that asks afterwards finds nothing.
CReportWindowModule::~CReportWindowModule() {
  // A module taken out of a running tree must not be called again.
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    for (const wchar_t* command : {mcInsertCandidate, mcEndOfTest, mcRemoveCandidate, mcAbortTestRun, mcRefreshReport, mcPreferencesChanging, mcDisplayLanguageChanged})
      dispatcher->RemoveClient(command, this);
  ReportTexts::Forget(m_headerHandle);
  ReportTexts::Forget(m_lineHandle);
  if (m_tick)
    CCentralMessageService::UnRegisterRegularCallback(m_tick);
  if (m_frame && FrameLebt())
    m_frame->BitteUmNachricht(nullptr);
  if (m_view)
    m_view->TabelleAnbinden(nullptr);
}

void CReportWindowModule::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    const CString& info = UserIfName();
    dispatcher->AddClient(mcInsertCandidate, this, &CReportWindowModule::OnInsertCandidate, info);
    dispatcher->AddClient(mcEndOfTest, this, &CReportWindowModule::OnEndOfTest, info);
    dispatcher->AddClient(mcRemoveCandidate, this, &CReportWindowModule::OnEndOfTest, info);
    dispatcher->AddClient(mcAbortTestRun, this, &CReportWindowModule::OnEndOfTest, info);
    dispatcher->AddClientFront(mcRefreshReport, this, &CReportWindowModule::OnRefreshReport, info);
    dispatcher->AddClient(mcPreferencesChanging, this, &CReportWindowModule::OnPreferencesChanging, info);
    dispatcher->AddClient(mcDisplayLanguageChanged, this, &CReportWindowModule::OnDisplayLanguageChanged, info);
  }
  m_content.columnHeader = LoadLibString(kColumnHeader);
  m_dialog = std::make_unique<CReportWindowDialog>(nullptr);
  m_dialog->SetDialogTitle(UserIfName() + L"-" + LoadLibString(kOptions));
  m_dialog->m_apply = [this] { OptionsApplied(); };
  // Handles, not addresses: a handle outlives neither the module nor the run.
  m_headerHandle = ReportTexts::Register(&m_content.headerText);
  m_lineHandle = ReportTexts::Register(&m_content.lineText);
  if (CResourceSea* messages = CSeaBase::MessagesSea()) {
    messages->LookupSetHex(L"ReportTextStrings", m_headerHandle, 0);
    messages->LookupSetHex(L"ReportTextStrings", m_lineHandle, 1);
  }
}

void CReportWindowModule::PostCreate() {
  CSpecialModeClient::PostCreate();
  m_content.shop = CEvStoreServer<CResultShop>::Object().Store(-1);
}

void CReportWindowModule::Lookup(lookup::mode mode) {
  CReportWindowDialog& d = *m_dialog;
  const CString display = Name() + L"-Darstellung";
  const CString printing = Name() + L"-Druckoptionen";
  if (CResourceSea* application = CSeaBase::ApplicationSea()) {
    int reserved = 0;
    int* fields[7] = {&d.m_sortByPriority, &d.m_allModes, &d.m_sensorInfo, &d.m_internalCodes,
                      &reserved,           &d.m_severityGroup, &reserved};
    for (std::size_t i = 0; i < 7; ++i) {
      reserved = 0;
      application->LookupInt(mode, display, *fields[i], i);
    }
    application->LookupInt(mode, printing, d.m_blackAndWhite, 0);
    application->LookupInt(mode, printing, d.m_autoPrint, 1);
  }
  if (CResourceSea* preference = CSeaBase::PreferenceSea()) {
    preference->LookupInt(mode, display, d.m_fontSize, 0);
    preference->LookupString(mode, display, d.m_fontName, 1);
  }
  // Sizes below 6 are the size steps of older settings.
  if (d.m_fontSize < CReportWindowDialog::kMinFontSize)
    d.m_fontSize = 2 * d.m_fontSize + 4;
  if (mode != lookup::read_only)
    PublishSortOrder();
}

void CReportWindowModule::PublishSortOrder() const {
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupSetBool(L"SortDefectsByPriority", m_dialog->m_sortByPriority == 1);
}

void CReportWindowModule::ReadResultNames() {
  // Stored in the order OK, failed, not evaluated, system error.
  const int results[4] = {TamrelDefs::result_ok, TamrelDefs::result_failed, TamrelDefs::result_not_evaluated,
                          TamrelDefs::result_system_error};
  const UINT defaults[4] = {kOk, kFailed, kNotEvaluated, kSystemError};
  CResourceSea* application = CSeaBase::ApplicationSea();
  for (std::size_t i = 0; i < 4; ++i) {
    CString name;
    if (application)
      application->LookupString(lookup::read_only, L"LongResultNames", name, i);
    m_content.resultNames[results[i]] = name.IsEmpty() ? LoadLibString(defaults[i]) : name;
  }
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    for (std::size_t i = 0; i < 4; ++i)
      messages->LookupSetString(L"LongResultNames", m_content.resultNames[i], i);
}

long CReportWindowModule::OnSpecialCreate() {
  CSpecialModeClient::OnSpecialCreate();
  m_dialog->m_sortByPriority = m_dialog->m_sortByPriority == 1 ? 1 : 0;
  ReadResultNames();
  m_content.platform = PlatformName();
  if (CResourceSea* preference = CSeaBase::PreferenceSea())
    preference->LookupInt(lookup::read_only, Name() + L"-rsc_id", m_paneId, 0);
  if (CResourceSea* messages = CSeaBase::MessagesSea())
    messages->LookupBool(lookup::read_only, L"GlobalDockViews", m_dockMode, 0);
  if (CFensterManager::OpenInitially(UserIfName()) || m_dockMode)
    OpenWindow();
  m_tick = CCentralMessageService::RegisterRegularCallback([this] { OnTick(); }, m_interval, true);
  return 0;
}

long CReportWindowModule::OnSpecialFileSave() {
  OnPreferencesChanging(0, nullptr, nullptr, nullptr);
  return CSpecialModeClient::OnSpecialFileSave();
}

long CReportWindowModule::OnSpecialRevertToDefaults() {
  if (!m_dialog->m_sensorInfo) {
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: 'Show sensor' \x2192 on\n", UserIfName());
    m_dialog->m_sensorInfo = TRUE;
  }
  return 0;
}

long CReportWindowModule::OnSpecialShutdown() {
  if (m_tick)
    CCentralMessageService::UnRegisterRegularCallback(m_tick);
  m_tick = 0;
  return CSpecialModeClient::OnSpecialShutdown();
}

void CReportWindowModule::OnPopupDialog() { OpenWindow(); }

int CReportWindowModule::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadLibString(kReportWindow));
  menu->AppendMenu(MF_STRING, base + 2, LoadLibString(kOptions));
  return 2;
}

void CReportWindowModule::ProcessContextMenu(int item) {
  if (item == 1)
    OpenWindow();
  else if (item == 2)
    OpenOptions();
}

void CReportWindowModule::OpenOptions() {
  if (m_view)
    m_dialog->m_fontSize = m_view->Schriftgroesse();
  m_dialog->Open();
}

void CReportWindowModule::MenueKommando(int command, int) {
  if (command == 1 || command < 0)
    OpenOptions();
}

void CReportWindowModule::MausLDoppelKlick(UINT, CPoint, int line) {
  if (line < 0 || static_cast<std::size_t>(line) >= m_content.keys.size())
    return;
  CCommandDispatcher* dispatcher = CommandDispatcher();
  if (!dispatcher)
    return;
  const int* key = m_content.keys[static_cast<std::size_t>(line)].idx;
  dispatcher->ProcessCommand(kReportInspector, 1, key, nullptr);
}

void CReportWindowModule::BeiFrameAbleben() {
  CStandaloneFrameUser::BeiFrameAbleben();
  if (m_view)
    m_dialog->m_fontSize = m_view->Schriftgroesse();
  m_view = nullptr;
  m_frame = nullptr;
  m_pane = nullptr;
}

// ---- the window

void CReportWindowModule::OpenWindow() {
  if (FrameLebt()) {
    CStandaloneFrameMigrationHelper::BringWindowToTop(m_frame, m_pane);
    return;
  }
  CView* view = nullptr;
  if (m_dockMode) {
    view = CReportPaneOpener::Open(UserIfName(), m_paneId, m_pane);
    FrameLebtSetzen(view != nullptr);
  } else {
    m_frame = FrameErzeugen(UserIfName(), RUNTIME_CLASS(CBerichtsView));
    if (!m_frame)
      return;
    view = m_frame->GetActiveView();
  }
  m_view = dynamic_cast<CBerichtsView*>(view);
  if (!m_view)
    return;
  m_view->TabelleAnbinden(&m_content.rows);
  m_view->SchriftgroesseSetzen(m_dialog->m_fontSize);
  m_view->SchriftartSetzen(m_dialog->m_fontName);
  // Docked too, so that double clicks and the pane's menu reach the module.
  m_view->BenutzerAnbinden(this);
  RefreshView();
}

void CReportWindowModule::RefreshView() {
  if (!FrameLebt() || !m_view)
    return;
  m_changes = 0;
  const CReportContent& c = m_content;
  m_view->KopfzeileSetzen(c.platform, c.type, c.baseType, c.serial, c.insertTime);
  m_view->ErgebnisZeileSetzen(c.resultText, c.color);
  m_view->NeuDarstellen();
}

void CReportWindowModule::OnTick() {
  if (m_changes == 0)
    return;
  m_changes = 0;
  RefreshView();
}

void CReportWindowModule::TakeOptions() {
  const CReportWindowDialog& d = *m_dialog;
  CReportContent::options_t& o = m_content.options;
  o.allModes = d.m_allModes != 0;
  o.sensorInfo = d.m_sensorInfo != 0;
  o.severityGroup = d.m_severityGroup != 0;
  o.internalCodes = d.m_internalCodes != 0;
  o.sortByPriority = d.m_sortByPriority != 0;
}

void CReportWindowModule::Rebuild() {
  TakeOptions();
  m_content.Rebuild();
}

void CReportWindowModule::OptionsApplied() {
  if (FrameLebt() && m_view) {
    m_view->SchriftgroesseSetzen(m_dialog->m_fontSize);
    m_view->SchriftartSetzen(m_dialog->m_fontName);
    Rebuild();
    RefreshView();
  }
  PublishSortOrder();
}

// ---- commands

// Test-run commands may come from another thread: the report is rebuilt on
// the GUI thread only, so it never changes while the view draws it.
long CReportWindowModule::OnInsertCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  return CallOnGuiThread([this] {
    m_content.platform = PlatformName();
    m_content.mixedLocations = CQtParamInstance().IpMultipleMixLocs();
    TakeOptions();
    m_content.BuildHeader(false);
    m_reportActive = true;
    ++m_changes;
    return 0L;
  });
}

long CReportWindowModule::OnRefreshReport(std::uint32_t, const void*, const wchar_t*, const void*) {
  if (m_reportActive) {
    Rebuild();
    ++m_changes;
  }
  return 0;
}

long CReportWindowModule::OnEndOfTest(std::uint32_t code, const void*, const wchar_t* text, const void*) {
  if (!text)
    return CallOnGuiThread([this, code] { return EndOfTest(code, nullptr); });
  const std::wstring copy(text);
  return CallOnGuiThread([this, code, &copy] { return EndOfTest(code, &copy); });
}

long CReportWindowModule::EndOfTest(std::uint32_t code, const std::wstring* text) {
  if (code == 26)
    return 0;
  if (code == 7 && text && *text != kShutdownText) {
    m_content.BuildHeader(false);
    PrWin::Output(PrWin::Evaluation, L"\n%s%s\n\n", m_content.headerText, LoadLibString(kCancelled));
    m_reportActive = false;
    return 0;
  }
  Rebuild();
  PrWin::Output(PrWin::Evaluation, L"\n%s%s", m_content.headerText, m_content.lineText);
  const TamrelDefs::result_t result = m_content.result;
  if (m_dialog->m_autoPrint && FrameLebt() && m_view &&
      (result == TamrelDefs::result_failed || result == TamrelDefs::result_system_error)) {
    m_view->DruckenInSchwarzweiss(m_dialog->m_blackAndWhite != 0);
    m_view->Ausdrucken();
  }
  m_reportActive = false;
  return 0;
}

void CReportWindowModule::SavePlacement() {
  if (!FrameLebt())
    return;
  if (m_frame)
    m_frame->FensterpositionSpeichern();
  if (m_pane)
    if (CResourceSea* preference = CSeaBase::PreferenceSea())
      preference->LookupSetInt(Name() + L"-rsc_id", m_pane->GetDlgCtrlID(), 0);
}

long CReportWindowModule::OnPreferencesChanging(std::uint32_t code, const void*, const wchar_t*, const void*) {
  CResourceSea* preference = CSeaBase::PreferenceSea();
  const CString display = Name() + L"-Darstellung";
  if (code == 0) {
    if (preference) {
      preference->LookupInt(lookup::write, display, m_dialog->m_fontSize, 0);
      preference->LookupString(lookup::write, display, m_dialog->m_fontName, 1);
    }
    SavePlacement();
  } else if (code == 1) {
    if (preference) {
      preference->LookupInt(lookup::read_only, display, m_dialog->m_fontSize, 0);
      preference->LookupString(lookup::read_only, display, m_dialog->m_fontName, 1);
      preference->LookupInt(lookup::read_only, Name() + L"-rsc_id", m_paneId, 0);
    }
    if (FrameLebt() && m_frame)
      m_frame->FensterpositionLaden();
    if (CFensterManager::OpenInitially(UserIfName()) || m_dockMode)
      OpenWindow();
    else if (FrameLebt() && m_frame)
      m_frame->DestroyWindow();
  }
  return 0;
}

long CReportWindowModule::OnDisplayLanguageChanged(std::uint32_t, const void*, const wchar_t*, const void*) {
  m_content.columnHeader = LoadLibString(kColumnHeader);
  if (FrameLebt() && m_view) {
    Rebuild();
    m_view->TexteNeuLaden();
    RefreshView();
  }
  return 0;
}
