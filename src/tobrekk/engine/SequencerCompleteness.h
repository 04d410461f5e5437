// CSequencerCompleteness: the sequencer's checks whether a test run
// delivered what the parameter database asks for - every applied test step
// measured, every requested value stored, every terminal test step with
// values. What is missing becomes an error entry of the result shop under
// the configured codes, so that it counts in the candidate's result.
// Belongs to the GUI thread, like the shop and the value store.
#pragma once

#include <framework/FrameworkCore.h>

#include <map>
#include <utility>
#include <vector>

#include "pellarin/store/ParamInstance.h"
#include "tobrekk/engine/ResultShop.h"

class CTobrekkValueStore;

class TOBREKK_API CSequencerCompleteness {
public:
  // Instrument (or test step) id and its flag, fallbacks already applied.
  using terminal_lines_t = std::vector<std::pair<int, int>>;
  using terminal_map_t = std::map<int, int>;

  struct settings_t {
    // Codes for a missing value, a terminal test step without values and an
    // applied test step that was not measured; -1 still adds the entry.
    int missingValueCode = -1;
    int terminalModeCode = -1;
    int notMeasuredCode = -1;
    bool checkManualCandidates = false;  // also check manually inserted candidates
    bool checkAppliedModes = false;      // every applied test step must be measured
    bool checkEmptyCycles = false;       // terminal check without a current mode
    int verbosity = 0;                   // 0 off, 1 results, 2 events
  };

  // The key of test-step errors: instrument 9500 is the system check.
  static constexpr int kSystemCheckInstrument = 9500;

  CSequencerCompleteness();

  settings_t& Settings() { return m_settings; }
  const settings_t& Settings() const { return m_settings; }
  void SetCandidate(bool manualInsertion, int currentMode);

  // Rebuilds both maps from the sea's lines: unknown ids are dropped, known
  // instruments missing from the lines become active, known test steps'
  // base modes missing from the lines inactive.
  void ReadTerminalLists(const terminal_lines_t& instruments, const terminal_lines_t& modes);
  // The same from the Application sea's "Terminal-Instruments" and
  // "Terminal-Modes", creating missing lists.
  void ReadTerminalLists();
  // Replaces each list by its map; an empty map leaves its list alone.
  void WriteTerminalLists() const;
  terminal_map_t& TerminalInstruments() { return m_terminalInstruments; }
  const terminal_map_t& TerminalInstruments() const { return m_terminalInstruments; }
  terminal_map_t& TerminalModes() { return m_terminalModes; }
  const terminal_map_t& TerminalModes() const { return m_terminalModes; }

  // At end-mode, with the test step's measure-state entry; true.
  bool CheckRequestedMeasuredModes(CResultShop& shop,
                                   const CResultShop::mode_state_map_t::value_type& entry) const;
  // At the evaluation contexts 15 and 17: the error entries added.
  int CheckRequestedMeasuringResults(CResultShop& shop, const CTobrekkValueStore& store) const;
  // At remove-candidate: false when an error was added.
  bool CheckTerminalModes(CResultShop& shop, const CTobrekkValueStore& store) const;

  // Missing values over all measured test steps of the default value store;
  // -1 without that store, -2 without a test step to check.
  int MeasuringComplete(const CResultShop& shop) const;
  int MeasuringComplete(const CResultShop& shop, const CTobrekkValueStore* store) const;
  // Reports the count and tells the shop; returns it.
  int report_missing_results(CResultShop& shop) const;
  int report_missing_results(CResultShop& shop, const CTobrekkValueStore* store) const;

private:
  using request_range_t =
      std::pair<CQtParamInstance::unique_table_t<QClavis, QVIpParamAndStore>::const_iterator,
                CQtParamInstance::unique_table_t<QClavis, QVIpParamAndStore>::const_iterator>;

  // The requested rows of a test step's base mode, in key order.
  request_range_t RequestedRows(int mode) const;
  bool IsStored(const CTobrekkValueStore& store, const QClavis& key) const;
  void AddError(CResultShop& shop, const QClavis& key, int code) const;

  settings_t m_settings;
  bool m_manualInsertion = true;
  int m_currentMode = -1;
  terminal_map_t m_terminalInstruments;  // instrument id -> active
  terminal_map_t m_terminalModes;        // base test-step id -> active
  // Mutable: its lookups cache texts.
  mutable CQtParamInstance m_params;
};
