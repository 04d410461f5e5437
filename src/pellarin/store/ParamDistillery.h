// The distillery: the parameter store with what a load derives from its
// tables (the instrument-parameter map, the derived lookups, the loaded flag),
// the load itself with its integrity check and refinement, and the one
// process-wide store of the program.
#pragma once

#include "pellarin/store/ParamStore.h"

#include <map>
#include <memory>
#include <utility>

// The entry of one instrument parameter: the instrument that owns it, its
// name and the two values of its row that the evaluation reads.
struct CVInstrumentParam {
  int instrument = -1;
  wchar_t name[200] = {};
  unsigned value_4 = 0;
  unsigned value_5 = 0;
};

class CQtDistillate;
class CQtModeInfo;

class PELLARIN_API CQtParamDistillery : public CQtParamStore {
public:
  using instrument_param_map_t = std::map<int, CVInstrumentParam>;

  // The texts from which the mode information composes the names of
  // virtual (auto) modes: the physical mode's name, base_separator and the
  // parameter fragment, each further fragment after fragment_separator.
  // The fragment is undirected_text while no parameter is directed, else one
  // piece per parameter: its text of parameter_texts and a suffix of
  // direction_texts ("s" undirected, "D", "C", "u", "d" by state code, "i"
  // the fragment in place of "cn" where the mode information says so).
  struct PELLARIN_API AutoModeNaming {
    AutoModeNaming();
    AutoModeNaming(const AutoModeNaming& other);
    // The texts are copied; only the map is taken over.
    AutoModeNaming(AutoModeNaming&& other);
    AutoModeNaming& operator=(const AutoModeNaming& other);
    AutoModeNaming& operator=(AutoModeNaming&& other);
    ~AutoModeNaming();

    CString base_separator;
    CString fragment_separator;
    CString undirected_text;
    CString direction_texts[6];
    // Auto-mode parameter id to (naming kind, text); a parameter with an
    // entry gets its text before the suffix, except kind 1 undirected.
    std::map<int, std::pair<int, CString>> parameter_texts;
  };

  CQtParamDistillery();
  ~CQtParamDistillery();

  // The whole load: the tables and texts, the integrity check, the
  // time-signal id, the instrument-parameter map, the derived data and the
  // refinement. The first step that fails ends it with false.
  bool ReadTablesFromCandidateLake();
  // "<TApplicationSignal>" and "<TAppSignalProperty>" hold the same ids.
  bool CheckIntegrity() const;
  // Mends the tables just read in place; false when a relative limit names
  // an instrument parameter that is not in the map.
  bool RefineDatabaseTables();
  void DumpTables(int level) const;
  // The auto-mode lists refilled from the mode information, then every table
  // into its own sea (only the two auto-mode tables have one). False, with
  // nothing written, when the lists cannot be refilled.
  bool WriteTablesToLocalSeas();
  // Later virtual-mode names use these texts.
  void SetAutoModeNaming(const AutoModeNaming& naming);

  bool Initialized() const { return m_loaded; }
  const instrument_param_map_t& InstrumentParams() const { return m_instrumentParams; }
  const CQtDistillate& Distillate() const { return *m_distillate; }
  CQtDistillate& Distillate() { return *m_distillate; }

  // The application signal of the time signal as the last load that passed
  // its integrity check found it; -1 before or without one.
  static int TimeSignalId();

protected:
  // Empties every table and the instrument-parameter map and drops the
  // loaded flag; the texts and the derived data stay.
  void ClearLoaded();

private:
  void BuildInstrumentParams();

  std::unique_ptr<CQtDistillate> m_distillate;
  bool m_loaded = false;
  instrument_param_map_t m_instrumentParams;
};

// The process-wide store.
class PELLARIN_API CQtParamServer : public CQtParamDistillery {
public:
  // Made on the first call, safely also when threads call first at once.
  static CQtParamServer& Object();
  // Nothing to do: Object makes the store.
  static void Create() {}

  // The store's clear, and the store counts as not loaded.
  void Clear();

private:
  CQtParamServer() = default;
  ~CQtParamServer() = default;
  friend struct CQtParamServerHolder;
  CQtParamDistillery& store() { return *this; }
};
