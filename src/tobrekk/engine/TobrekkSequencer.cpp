/*
 * Ties the evaluation stores, settings, machines and optional window sheet of one sequencer to the
 * module framework. Create() registers the stores, commands and refresh timer; PostCreate() then
 * reads the settings, passes them to the stores and gives each machine its learn store. Saving and
 * shutdown write the parameters back. The timer compares error times with its own last run to
 * decide when the report needs refreshing.
 */
#include "tobrekk/engine/TobrekkSequencer.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <yrvenne/CentralMessageService.h>

#include "tobrekk/engine/BigData.h"
#include "tobrekk/engine/SequencerErrorEntry.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/windows/LibResources.h"

IMPLEMENT_DYNCREATE(CTobrekkSequencer, CSpecialModeClient)

namespace {

// A function-local static is constructed on first use, so the factory can be set even during
// static initialisation of another source file.
CTobrekkSequencer::sheet_factory_t& SheetFactory() {
  static CTobrekkSequencer::sheet_factory_t factory;
  return factory;
}

}  // namespace

// Takes effect only for sequencers whose PostCreate() has not run yet, since that is where the
// factory is called.
void CTobrekkSequencer::SetSheetFactory(sheet_factory_t factory) { SheetFactory() = std::move(factory); }

CTobrekkSequencer::CTobrekkSequencer()
    : m_learnStore(m_valueStore, -1),
      m_limitShop(m_valueStore, m_learnStore),
      m_evalShop(m_params, m_valueStore, m_resultShop, m_learnStore),
      m_instruments(m_valueStore, m_learnStore),
      m_machineSource(NewMachineSource()),
      m_alive(std::make_shared<CTobrekkSequencer*>(this)) {}

CTobrekkSequencer::~CTobrekkSequencer() {
  // Reset before anything else, so a weak pointer taken from it has expired by the time the stores
  // are released.
  m_alive.reset();
  // The callback captures this and must not outlive the object. After a regular shutdown the
  // handle is already -1 and nothing is unregistered twice.
  if (m_refreshCallback >= 0)
    CCentralMessageService::UnRegisterRegularCallback(static_cast<unsigned>(m_refreshCallback));
  // The servers were given pointers to member stores, so they have to let go of them before the
  // members are destroyed.
  CEvStoreServer<CTobrekkValueStore>::Object().Release(this);
  CEvStoreServer<CResultShop>::Object().Release(this);
  CEvStoreServer<CTobrekkLearnStore>::Object().Release(this);
  // The sheet was built with a reference to this sequencer and goes while the members are still
  // alive.
  m_sheet.reset();
  // The machines were registered as ours: their indices are free already.
  for (SMAMachine& machine : m_machines)
    machine.storeIndex = -1;
}

void CTobrekkSequencer::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(this, &m_valueStore);
  CEvStoreServer<CResultShop>::Object().RegisterDefault(this, &m_resultShop);
  CEvStoreServer<CTobrekkLearnStore>::Object().RegisterDefault(this, &m_learnStore);
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->AddClient(mcProject, this, &CTobrekkSequencer::OnProjectCommand, InstanceName());
    dispatcher->AddClient(mcAddErrorEntry, this, &CTobrekkSequencer::OnAddErrorEntryCommand, InstanceName());
  }
  m_refreshCallback =
      static_cast<int>(CCentralMessageService::RegisterRegularCallback([this] { OnRefreshTimer(); }, 100, true));
}

// Climbs to the outermost container and searches from there, so the module need not lie below this
// one.
CModule* CTobrekkSequencer::FindInTree(const wchar_t* className) {
  CModule* top = this;
  while (top->ContainerModule())
    top = top->ContainerModule();
  return top->FindModuleByClassName(className);
}

// The order matters: the sheet exists before the settings are read so that it can be updated, the
// settings are read before they are pushed, and the machine list is read before the loop hands out
// learn stores. The sheet loads its contents last, when all of this is in place.
void CTobrekkSequencer::PostCreate() {
  CSpecialModeClient::PostCreate();
  m_learnFileModule = FindInTree(L"CQLearnFileDlg");
  // Ends up null if the module is of another type.
  m_bigDataModule = dynamic_cast<CSpaceElevatorModuleBase*>(FindInTree(L"CSpaceElevatorModule"));
  m_resultShop.GetParams();
  // Without a factory the sequencer runs with no sheet, which is why each use of m_sheet is
  // guarded.
  if (SheetFactory())
    m_sheet = SheetFactory()(*this);
  ReadParams();
  PushSettings();
  if (m_sheet)
    m_sheet->UpdateEnableStates();
  const bool spectrograms = m_settings.Param(CSequencerSettings::learn_spectrograms) != 0;
  for (SMAMachine& machine : m_machines) {
    machine.CreateLearnStore(this, m_valueStore);
    machine.store->LearnSpectrograms(spectrograms);
  }
  if (m_sheet)
    m_sheet->LoadFromSequencer();
}

// Steps 6 to 8 of post-create: the settings into the stores and the shop.
void CTobrekkSequencer::PushSettings() {
  using S = CSequencerSettings;
  const auto depth = [this](S::params_field field) { return static_cast<std::uint32_t>(m_settings.Param(field)); };
  m_valueStore.SetFinalScalarHistoryDepth(depth(S::history_depth_scalar));
  m_valueStore.SetFinalCurveHistoryDepth(depth(S::history_depth_curve));
  m_valueStore.SetTrackScalarHistoryDepth(depth(S::history_depth_scalar_track));
  m_valueStore.SetTrackCurveHistoryDepth(depth(S::history_depth_curve_track));
  m_valueStore.SetMAHistoryDepth(depth(S::moving_average_depth));
  m_resultShop.SetErrorCount(depth(S::max_errors), depth(S::min_errors_per_mode));
  m_resultShop.FunctionModesFirst(m_settings.Param(S::function_modes_first) != 0);
  m_resultShop.MeasurementRepetitionClearsErrors(m_settings.Param(S::repetition_clears_errors) != 0);
  m_resultShop.SetNotEvalInterpretation(static_cast<Tobrekk::not_eval_interpretation_t>(m_settings.notEvalInterpretation));
  m_resultShop.SetNotEvalErrorCode(m_settings.terminalErrorCodes[3]);
  m_resultShop.SetSysErrorInterpretation(m_settings.sysErrorAsFailed);
  m_resultShop.SetResultRequestEndsMode(m_settings.Param(S::result_request_ends_mode) != 0);
  // This covers the sequencer's own learn store; the machines' stores receive the switch in
  // PostCreate().
  m_learnStore.LearnSpectrograms(m_settings.Param(S::learn_spectrograms) != 0);
}

void CTobrekkSequencer::ApplySettings() {
  PushSettings();
  if (m_sheet)
    m_sheet->UpdateEnableStates();
}

// Without an application sea the settings keep their present values. The return value speaks for
// the machine list only.
bool CTobrekkSequencer::ReadParams() {
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    m_settings.Read(*sea, InstanceName());
  return ReadMachineList();
}

bool CTobrekkSequencer::WriteParams() {
  if (CResourceSea* sea = CSeaBase::ApplicationSea())
    m_settings.Write(*sea, InstanceName());
  m_completeness.WriteTerminalLists();
  return WriteMachineList();
}

void CTobrekkSequencer::OnPopupDialog() {
  if (m_sheet)
    m_sheet->Display();
}

void CTobrekkSequencer::ProcessContextMenu(int item) {
  // Menu items 1 to 3 map to verbosity 0 to 2; other items are ignored.
  if (item >= 1 && item <= 3)
    SetVerbosity(item - 1);
}

long CTobrekkSequencer::OnSpecialFileSave() {
  WriteParams();
  return CSpecialModeClient::OnSpecialFileSave();
}

long CTobrekkSequencer::OnSpecialShutdown() {
  // The timer is stopped before parameters and history are written, and the handle is set to -1 so
  // that the destructor does not unregister it again.
  if (m_refreshCallback >= 0) {
    CCentralMessageService::UnRegisterRegularCallback(static_cast<unsigned>(m_refreshCallback));
    m_refreshCallback = -1;
  }
  WriteParams();
  SaveHistory();
  return CSpecialModeClient::OnSpecialShutdown();
}

// Only settings that differ from their default are changed and reported, so a second call in a row
// prints nothing. Terminal instruments and modes are all switched on without a report.
long CTobrekkSequencer::OnSpecialRevertToDefaults() {
  using S = CSequencerSettings;
  const auto report = [this](const wchar_t* text) {
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s: %s", InstanceName().GetString(), text);
  };
  auto& params = m_settings.params;
  if (params[S::learn_spectrograms] != 0) {
    params[S::learn_spectrograms] = 0;
    report(L"'Learning of spectrograms' true --> false\n");
  }
  if (params[S::check_applied_modes] == 0) {
    params[S::check_applied_modes] = 1;
    report(L"'Checking for completed test run on every selected mode' false --> true\n");
  }
  if (params[S::check_empty_cycles] == 0) {
    params[S::check_empty_cycles] = 1;
    report(L"'Checking for completeness even on empty test runs' false --> true\n");
  }
  if (params[S::repetition_clears_errors] == 0) {
    params[S::repetition_clears_errors] = 1;
    report(L"'Repeated measurements clear errors' false --> true\n");
  }
  if (params[S::verbosity] != 0) {
    params[S::verbosity] = 0;
    report(L"'verbosity' --> off\n");
  }
  for (auto* map : {&TerminalInstruments(), &TerminalModes()})
    for (auto& [id, active] : *map)
      active = 1;
  if (m_sheet)
    m_sheet->LoadFromSequencer();
  return 0;
}

// Sent from outside, possibly from another thread: the shop is the GUI
// thread's.
long CTobrekkSequencer::OnAddErrorEntryCommand(std::uint32_t, const void* data, const wchar_t*, const void*) {
  // The lambda captures by reference, and its result is the return value, so the call has to be
  // complete before this method returns.
  return CallOnGuiThread([&] { return TobrekkSequencer::AddErrorEntry(m_resultShop, data); });
}

// Tick counts wrap; compared unsigned as they are.
void CTobrekkSequencer::OnRefreshTimer() {
  // An error at tick 5040 after a run at 5000 triggers a refresh; the next run at 5100 stays quiet
  // unless a newer error has arrived.
  if (m_lastRefreshTick < m_resultShop.GetLastErrorTime())
    SendCommand(mcRefreshReport, static_cast<std::uint32_t>(-1));
  m_lastRefreshTick = TickCount();
}
