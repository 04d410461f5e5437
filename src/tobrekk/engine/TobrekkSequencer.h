// CTobrekkSequencer: the module that evaluates the test objects of one test
// bench. It owns the value store, the result shop, the learn stores, the
// limit, evaluation and derived-value machinery, follows the sequencer
// events of a test run, keeps its settings in the Application sea and the
// value history and moving-average learn tables in history files per type
// of test object. All of its state belongs to the GUI thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "cadrimo/MeasureCourseControl.h"
#include "cadrimo/SequencerCommandServer.h"
#include "cadrimo/SpecialModeClient.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/engine/EvalShop.h"
#include "tobrekk/engine/LimitShop.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/engine/SequencerCompleteness.h"
#include "tobrekk/engine/SequencerSettings.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"

class CMenu;
class CSpaceElevatorModuleBase;
class CTobrekkSequencer;

// The settings sheet as the sequencer drives it; the sheet itself lives with
// the windows of the library.
class TOBREKK_API ITobrekkSequencerSheet {
public:
  virtual ~ITobrekkSequencerSheet() = default;
  virtual void LoadFromSequencer() = 0;
  virtual void UpdateEnableStates() = 0;
  virtual void Display() = 0;
  virtual void ApplyToSequencer() = 0;
};

class TOBREKK_API CTobrekkSequencer : public CSpecialModeClient, public CSequencerInterface {
  DECLARE_DYNCREATE(CTobrekkSequencer)

public:
  // A moving-average learn machine: a learn store of its own that learns
  // beside the main learn store and is kept in the ".ma" history file.
  struct TOBREKK_API SMAMachine {
    SMAMachine() = default;
    SMAMachine(const CString& machineName, int learnProc) : name(machineName), learnProcId(learnProc) {}
    SMAMachine(const SMAMachine& other) = default;
    SMAMachine& operator=(const SMAMachine& other);
    ~SMAMachine();

    // A new learn store on the value store, registered under the name.
    void CreateLearnStore(CObject* owner, CTobrekkValueStore& values);
    bool SetDefaultLearnProc(int id);

    CString name;
    int learnProcId = -1;  // -1: none
    int storeIndex = -1;   // -1: not registered
    std::shared_ptr<CTobrekkLearnStore> store;

  private:
    // The last holder of a registered store gives its index back first.
    void Release();
  };
  using machines_t = std::vector<SMAMachine>;

  // The line of a machine in the "-MA-Params" list: name, learn procedure,
  // learn-store index.
  struct TOBREKK_API SMachineLine {
    static bool Lesen(const wchar_t* text, SMAMachine& machine);
    static bool Schreiben(const SMAMachine& machine, CString& text);
  };
  // The Application-sea list of the machines (TobrekkSequencerMachines.cpp).
  class CMachineSource;
  struct TOBREKK_API SMachineSourceDeleter {
    void operator()(CMachineSource* source) const;
  };

  using sheet_factory_t = std::function<std::unique_ptr<ITobrekkSequencerSheet>(CTobrekkSequencer&)>;
  // What makes the settings sheet at post-create; none: no sheet.
  static void SetSheetFactory(sheet_factory_t factory);

  using mode_state_t = CResultShop::mode_state_map_t::value_type;

  CTobrekkSequencer();
  ~CTobrekkSequencer() override;
  CTobrekkSequencer(const CTobrekkSequencer&) = delete;
  CTobrekkSequencer& operator=(const CTobrekkSequencer&) = delete;

  // ---- the module
  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int item) override;
  long OnSpecialFileSave() override;
  long OnSpecialRevertToDefaults() override;
  long OnSpecialShutdown() override;

  bool ReadParams();
  bool WriteParams();
  // After the sheet applied its pages.
  void ApplySettings();

  long OnAddErrorEntryCommand(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  long OnProjectCommand(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);
  void OnRefreshTimer();

  // ---- the events and the evaluation cycle
  void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) override;
  int EvaluateMode(int mode, Tobrekk::sequencer_events_t context);
  void EvaluateAndLearn(int mode, Tobrekk::sequencer_events_t context);
  void Promote(int mode, Tobrekk::sequencer_events_t context);
  mode_state_t* get_mode_state(int mode);
  void insert_candidate();
  void remove_candidate(bool evaluate);

  // ---- the history files
  CString HistoryFileName() const;
  // ".dhf" or ".ma".
  CString HistoryFilePath(const wchar_t* extension) const;
  bool LoadHistory();
  bool SaveHistory();

  // ---- the completeness checks, with the sequencer's settings
  bool CheckRequestedMeasuredModes(const mode_state_t& entry);
  int CheckRequestedMeasuringResults();
  bool CheckTerminalModes();
  int MeasuringComplete();
  int report_missing_results();
  void ReadTerminalLists();

  // ---- what the settings sheet and the tests reach
  CSequencerSettings& Settings() { return m_settings; }
  const CSequencerSettings& Settings() const { return m_settings; }
  CSequencerCompleteness::terminal_map_t& TerminalInstruments() { return m_completeness.TerminalInstruments(); }
  CSequencerCompleteness::terminal_map_t& TerminalModes() { return m_completeness.TerminalModes(); }
  machines_t& Machines() { return m_machines; }
  // The list is read at post-create; unread, a write leaves it alone.
  bool ReadMachineList();
  bool WriteMachineList();
  bool MachineListRead() const;
  static CMachineSource* NewMachineSource();
  int Verbosity() const { return m_settings.Param(CSequencerSettings::verbosity); }
  void SetVerbosity(int verbosity) { m_settings.params[CSequencerSettings::verbosity] = verbosity; }
  ITobrekkSequencerSheet* Sheet() const { return m_sheet.get(); }

  CTobrekkValueStore& ValueStore() { return m_valueStore; }
  CResultShop& ResultShop() { return m_resultShop; }
  CTobrekkLearnStore& LearnStore() { return m_learnStore; }
  CModule* LearnFileModule() const { return m_learnFileModule; }
  CSpaceElevatorModuleBase* BigDataModule() const { return m_bigDataModule; }
  int CurrentMode() const { return m_currentMode; }
  bool CandidateInserted() const { return m_candidateInserted; }
  bool ManualInsertion() const { return m_manualInsertion; }
  const CString& BaseType() const { return m_baseType; }
  const CString& PlatformName() const { return m_platformName; }

protected:
  // Seams of the outside world: the tick count and the measure-course
  // control's command queue.
  virtual DWORD TickCount() const;
  virtual bool PostMeasureCourseCommand(const CMCC::command_queue_element& element);

private:
  using history_average_mode_t = TobrekkValueStore::history_average_mode_t;

  void Trace(const wchar_t* format) const;
  void TraceMode(const wchar_t* format, int mode) const;
  void SendCommand(const wchar_t* command, std::uint32_t code);
  void LearnFileCommand(int code);
  void LearnEndedCommand();
  void SignalBigData(Tobrekk::sequencer_events_t event, int mode);
  void OnErrorAdded(int code);
  void EvaluateUnregistered();
  void DeleteMeasurement(int mode);
  history_average_mode_t HistoryAverageMode() const;
  bool AverageOnRemove() const;
  void PushSettings();
  void SyncCompleteness();
  CModule* FindInTree(const wchar_t* className);

  CQtParamInstance m_params;
  CTobrekkValueStore m_valueStore;
  CResultShop m_resultShop;
  CTobrekkLearnStore m_learnStore;
  CTobrekkLimitShop m_limitShop;
  CTobrekkEvalShop m_evalShop;
  C2ndLevelInstrumentSet m_instruments;
  CModule* m_learnFileModule = nullptr;               // not owned
  CSpaceElevatorModuleBase* m_bigDataModule = nullptr;  // not owned
  int m_currentMode = -1;
  bool m_addedVirtualMode = false;
  bool m_candidateInserted = false;
  bool m_manualInsertion = true;
  CString m_baseType;
  CString m_platformName;
  std::unique_ptr<CMachineSource, SMachineSourceDeleter> m_machineSource;
  machines_t m_machines;
  // The "-Params", "-CrashPrevention", "Terminal-ErrorCode" and
  // "ResultCodeCompatibilityOptions" entries; verbosity is field 19.
  CSequencerSettings m_settings;
  // The terminal maps and the checks that read them.
  CSequencerCompleteness m_completeness;
  std::unique_ptr<ITobrekkSequencerSheet> m_sheet;
  int m_refreshCallback = -1;
  DWORD m_lastRefreshTick = 0;
  // Work queued for a later tick asks this whether the sequencer still lives.
  std::shared_ptr<CTobrekkSequencer*> m_alive;
};
