// CResultShop: the errors of the current test object and the measure state
// of each test step, and from them the result, colour and text of a test
// step or of the whole test. The sequencer drives it through
// CResultShop_SequencerInterface; evaluation code adds and deletes errors,
// windows and archives read them. It belongs to the GUI thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "cadrimo/SequencerEvents.h"
#include "pellarin/store/ParamInstance.h"
#include "pellarin/tables/ErrorRecords.h"
#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/engine/ResultDefs.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/StoreError.h"
#include "undrava/MeasuringUnit.h"

class TOBREKK_API CResultShop_SequencerInterface {
public:
  using mode_state_map_t = std::map<int, Tobrekk::measure_state_t>;

  virtual void GetParams() = 0;
  virtual void SetErrorCount(unsigned maxCount, unsigned minPerMode) = 0;
  virtual void SetIgnoreNotEval(bool ignore) = 0;
  virtual void SetNotEvalInterpretation(Tobrekk::not_eval_interpretation_t interpretation) = 0;
  virtual void SetNotEvalErrorCode(int code) = 0;
  virtual void SetSysErrorInterpretation(bool asFailed) = 0;
  virtual void SetResultRequestEndsMode(bool ends) = 0;
  virtual void FunctionModesFirst(bool first) = 0;
  virtual void MeasurementRepetitionClearsErrors(bool clears) = 0;
  virtual void MeasuringComplete(bool complete) = 0;
  virtual unsigned KickOutErrors() = 0;
  virtual void Purge() = 0;
  virtual void OnInsertCandidate() = 0;
  virtual mode_state_map_t& ModeStateMap() = 0;
  virtual const mode_state_map_t& ModeStateMap() const = 0;

protected:
  CResultShop_SequencerInterface() = default;
  ~CResultShop_SequencerInterface() = default;
};

class TOBREKK_API CResultShop final : public CResultShop_SequencerInterface {
public:
  // Equal keys keep the order in which they were recorded.
  using error_map_t = std::multimap<QClavis, TobrekkStoreError>;
  using error_range_t = std::pair<error_map_t::iterator, error_map_t::iterator>;
  using const_error_range_t = std::pair<error_map_t::const_iterator, error_map_t::const_iterator>;

  // A copied error with the record of its code.
  struct TOBREKK_API error_entry_t {
    QClavis key;
    TobrekkStoreError error;
    QVErrorCode code;
  };

  enum error_sorting_t : std::int32_t {
    sort_map_order = 0,
    sort_priority = 1,
    sort_mode_priority = 2,  // function test steps first when the option says so
  };

  CResultShop();
  ~CResultShop();
  CResultShop(const CResultShop&) = delete;
  CResultShop& operator=(const CResultShop&) = delete;

  // ---- driven by the sequencer
  void GetParams() override;
  void SetErrorCount(unsigned maxCount, unsigned minPerMode) override;
  void SetIgnoreNotEval(bool ignore) override;
  void SetNotEvalInterpretation(Tobrekk::not_eval_interpretation_t interpretation) override;
  void SetNotEvalErrorCode(int code) override;
  void SetSysErrorInterpretation(bool asFailed) override;
  void SetResultRequestEndsMode(bool ends) override;
  void FunctionModesFirst(bool first) override;
  void MeasurementRepetitionClearsErrors(bool clears) override;
  void MeasuringComplete(bool complete) override;
  unsigned KickOutErrors() override;
  void Purge() override;
  void OnInsertCandidate() override;
  mode_state_map_t& ModeStateMap() override;
  const mode_state_map_t& ModeStateMap() const override { return m_modeStates; }

  // ---- adding
  void AddErrorEntry(const QClavis& key, int code, const CMeasuringUnitInterface& unit, float value, float limit,
                     float average, const MetricData::positions_t& positions);
  void AddErrorEntry(const QClavis& key, int code, const CMeasuringUnitInterface& unit, float value, float limit,
                     float average, const CMeasuringUnitInterface& positionUnit, float position,
                     MetricData::position_dim::position_type type);

  // ---- deleting
  void DeleteErrorEntry(const QClavis& key);
  void DeleteErrorEntry(error_map_t::iterator entry);
  void DeleteErrorEntries(int mode, Tobrekk::sequencer_events_t event);
  void DismissErrors(bool selective);
  void DeleteComplementErrorEntries(const std::set<int>& modes);
  void PurgeShop();

  // ---- queries; mode -1 is every test step
  bool HasErrors(int mode) const;
  error_range_t FindErrorsForMode(int mode);
  const_error_range_t FindErrorsForMode(int mode) const;
  const error_map_t::value_type* FindErrorEntry(int id) const;
  const error_map_t& ErrorList() const { return m_errors; }
  bool GetErrors(std::vector<error_entry_t>& out, error_sorting_t sorting, int mode) const;
  void FehlercodesHolen(std::vector<int>& codes, int mode) const;
  DWORD GetLastErrorTime() const { return m_lastErrorTime; }
  void SetLastErrorTime();

  // ---- severities and results
  int GetSeverityForMode(int mode);
  int GetSeveritiesForMode(int& minSeverity, int& maxSeverity, int mode);
  TamrelDefs::result_t TranslateSeverityToResult(int severity, TamrelDefs::result_color_t* color,
                                                 CString* text) const;
  TamrelDefs::result_t GetResultForMode(int mode, TamrelDefs::result_t* result, TamrelDefs::result_color_t* color,
                                        CString* text);
  TamrelDefs::result_t ResultRequest(int mode);
  TamrelDefs::result_t GetResultForLocation(int location, int* severity);
  Tobrekk::measure_state_t GetModeState(int mode) const;
  void SetModeAsMeasured(int mode);

  // ---- options
  bool FunctionModesFirst() const { return m_functionModesFirst; }
  bool MeasurementRepetitionClearsErrors() const { return m_repetitionClearsErrors; }
  bool MeasuringComplete() const { return m_measuringComplete; }
  bool ResultRequestEndsMode() const { return m_resultRequestEndsMode; }
  void SetExternalSort(const bool& external);

  // ---- the error codes for the external control system
  std::uint64_t CopyQuorvelcontrolErrcodes(int* codes, std::uint64_t n) const;
  void ResetQuorvelcontrolErrcodes();

  // ---- error lists from elsewhere, and the dump
  bool UnifyAndRePriorize(std::vector<std::pair<const QClavis, TobrekkStoreError>>& entries);
  void ReportErrors() const;

private:
  bool ApplyShadows(int code, int mode);
  bool AddNotEvalError(mode_state_map_t::iterator entry);
  int Severity(error_map_t::const_iterator entry) const;
  void ReportSeverity(unsigned severity);
  TamrelDefs::result_t GetResultFromModeState(int mode, TamrelDefs::result_color_t* color) const;
  void PublishTestProperties(TamrelDefs::result_t result) const;
  bool ErrorListToContainer(std::vector<error_entry_t>& out, int mode) const;

  TamrelDefs::result_t ResultOfState(Tobrekk::measure_state_t state, int mode) const;
  unsigned GroupBitOfCode(int code);
  // Erases the entries; true when there were any.
  bool Erase(error_map_t::iterator first, error_map_t::iterator last);
  // Reports once when a changing call comes from another thread.
  void OnOwnerThread() const;

  error_map_t m_errors;
  std::int32_t m_runningId = 0;
  unsigned m_maxErrors = 50;
  unsigned m_minErrorsPerMode = 1;
  bool m_functionModesFirst = true;
  bool m_repetitionClearsErrors = true;
  bool m_measuringComplete = false;
  bool m_ignoreNotEval = false;
  Tobrekk::not_eval_interpretation_t m_notEvalInterpretation = Tobrekk::not_eval_stays;
  std::int32_t m_notEvalErrorCode = -1;
  bool m_sysErrorAsFailed = true;
  bool m_resultRequestEndsMode = false;
  std::int32_t m_controlCodes[QuorvelcontrolFcListSize] = {};
  std::uint64_t m_controlCount = 0;
  CQtParamInstance m_params;
  bool m_verbose = false;
  std::map<std::int32_t, unsigned> m_groupBits;    // error code to its group bit
  std::map<unsigned, unsigned> m_groupMasks;       // group bit to the groups it shadows
  std::map<std::int32_t, unsigned> m_shadowMasks;  // test step to what is shadowed there
  std::int32_t m_retestSeverity = 7;
  CString m_retestText;
  bool m_retestReported = false;
  mode_state_map_t m_modeStates;
  DWORD m_lastErrorTime = 0;
  bool m_externalSort = false;

  DWORD m_owner;
  mutable std::atomic<bool> m_ownerReported{false};
};
