/*
 * Compares what the parameter database requests with what the result shop and the value store
 * hold, and turns gaps into error entries, output texts or a count. The terminal maps, built from
 * the sea's lists and the database, tell the terminal checks which instruments and test steps
 * matter, so they have to be read before those checks run. SetCandidate supplies the state by
 * which two checks skip a candidate. Requests are filed under base modes but shop states under the
 * mode that ran, so RequestedRows finds the rows, and lookups of single values put the run mode
 * back into the key.
 */
#include "tobrekk/engine/SequencerCompleteness.h"

#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/SeaBase.h>

#include "tobrekk/engine/SequencerErrorEntry.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"

CSequencerCompleteness::CSequencerCompleteness() = default;

void CSequencerCompleteness::SetCandidate(bool manualInsertion, int currentMode) {
  m_manualInsertion = manualInsertion;
  m_currentMode = currentMode;
}

// Each map is filled in two passes: the lines first, then the database for the gaps, since emplace
// leaves an existing key alone. A line (7, 0) for a known instrument 7 gives 7 -> 0, and the later
// emplace(7, 1) changes nothing. If an id is repeated, its last line wins.
void CSequencerCompleteness::ReadTerminalLists(const terminal_lines_t& instruments, const terminal_lines_t& modes) {
  m_terminalInstruments.clear();
  for (const auto& [id, active] : instruments)
    if (m_params.IsValidInstrument(id))
      m_terminalInstruments[id] = active != 0 ? 1 : 0;
  for (const auto& [key, name] : m_params.Instrument())
    m_terminalInstruments.emplace(key.idx[0], 1);

  m_terminalModes.clear();
  // Unlike the instrument flag, this one is stored as read and not reduced to 0 or 1;
  // CheckTerminalModes takes any non-zero value as active.
  for (const auto& [id, active] : modes)
    if (m_params.IsValidMode(id))
      m_terminalModes[id] = active;
  for (const auto& [key, name] : m_params.Mode())
    m_terminalModes.emplace(m_params.VirtMode2BaseMode(key.idx[0]), 0);
}

namespace {

const wchar_t kTerminalInstruments[] = L"Terminal-Instruments";
const wchar_t kTerminalModes[] = L"Terminal-Modes";

// Missing fields are appended with their fallbacks by the field reader.
CSequencerCompleteness::terminal_lines_t ReadLines(CResourceSea* sea, const wchar_t* name, bool flagAsBool,
                                                   int fallback) {
  CSequencerCompleteness::terminal_lines_t lines;
  CResourceList list(sea, name);
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    CResourceEntry& line = *list.GetCurrentLine();
    // A line without an id yields -1 and is still returned; sorting out ids is left to the
    // validity tests in ReadTerminalLists.
    const int id = line.GetIntFb(0, -1);
    const int flag = flagAsBool ? (line.GetBoolFb(1, fallback != 0) ? 1 : 0) : line.GetIntFb(1, fallback);
    lines.emplace_back(id, flag);
  }
  return lines;
}

void WriteLines(CResourceSea* sea, const wchar_t* name, const CSequencerCompleteness::terminal_map_t& map) {
  if (map.empty())
    return;
  CResourceList list(sea, name);
  // AddLineTail appends, so without this the map would be added behind the old lines on each
  // write.
  list.RemoveAll();
  for (const auto& [id, flag] : map)
    if (CResourceEntry* line = list.AddLineTail()) {
      // SetInt takes the value first and the field second: the id lands in field 0 and the flag in
      // field 1, where ReadLines looks for them.
      line->SetInt(id, 0);
      line->SetInt(flag, 1);
    }
}

// A track counts only once it has a point.
template <class Tracks>
bool HasPoints(const Tracks& tracks, const QClavis& key) {
  const auto track = tracks.ValueMap().find(tracks.KeyOfPalvorn(key));
  return track != tracks.ValueMap().end() && !track->second.Points().empty();
}

}  // namespace

void CSequencerCompleteness::ReadTerminalLists() {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea) {
    // Empty lists still run the database passes, so without a sea the known instruments end up
    // active and the known base modes inactive.
    ReadTerminalLists({}, {});
    return;
  }
  ReadTerminalLists(ReadLines(sea, kTerminalInstruments, true, 1), ReadLines(sea, kTerminalModes, false, 0));
}

void CSequencerCompleteness::WriteTerminalLists() const {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  WriteLines(sea, kTerminalInstruments, m_terminalInstruments);
  WriteLines(sea, kTerminalModes, m_terminalModes);
}

// The range is half-open and relies on keys being ordered by mode first. For base mode 4 it starts
// at the first key not below (4, -1, ...) and stops before the first not below (5, -1, ...). A
// base mode without requests gives first == last, which callers must expect.
CSequencerCompleteness::request_range_t CSequencerCompleteness::RequestedRows(int mode) const {
  const auto& rows = m_params.IpParamAndStore();
  const int base = m_params.VirtMode2BaseMode(mode);
  return {rows.lower_bound(QClavis(base, -1, -1, -1, -1, -1)), rows.lower_bound(QClavis(base + 1, -1, -1, -1, -1, -1))};
}

void CSequencerCompleteness::AddError(CResultShop& shop, const QClavis& key, int code) const {
  shop.AddErrorEntry(key, code, TobrekkSequencer::NeutralUnit(), 0.0f, 0.0f, 0.0f, MetricData::positions_t());
}

// The result is true even when an error was added, so a caller learns of the failure only from the
// shop. A cancelled step counts as not measured too. The error key carries the mode as run, not
// its base mode.
bool CSequencerCompleteness::CheckRequestedMeasuredModes(
    CResultShop& shop, const CResultShop::mode_state_map_t::value_type& entry) const {
  const auto& [mode, state] = entry;
  if (m_settings.verbosity >= 1) {
    if (state == Tobrekk::state_mode_begun)
      PrWin::Output(PrWin::Configuration, PrWin::Plain,
                    L"CTobrekkSequencer::CheckRequestedMeasuredModes: Applied mode '%s' not measured\n",
                    m_params.ModeName(mode));
    else if (state == Tobrekk::state_cancelled)
      PrWin::Output(PrWin::Configuration, PrWin::Plain, L"CTobrekkSequencer::CheckRequestedMeasuredModes: Mode '%s' canceled\n",
                    m_params.ModeName(mode));
  }
  // Placed after the output above, so a manually inserted candidate is still logged although it is
  // not checked.
  if (!m_settings.checkManualCandidates && m_manualInsertion)
    return true;
  if (m_terminalModes.find(m_params.VirtMode2BaseMode(mode)) == m_terminalModes.end())
    PrWin::Output(PrWin::Detail, PrWin::Plain, L"CTobrekkSequencer: unknown mode %d\n", mode);
  // The terminal flag is not consulted: every applied step must be measured.
  if (m_settings.checkAppliedModes && state != Tobrekk::state_measured)
    AddError(shop, QClavis(mode, kSystemCheckInstrument, -1, -1, -1, -1), m_settings.notMeasuredCode);
  return true;
}

// Looks only at measured steps and at instruments whose terminal flag is set; an unknown
// instrument gives a warning for each of its rows but no error. Neither the manual-insertion flag
// nor the check settings are consulted.
int CSequencerCompleteness::CheckRequestedMeasuringResults(CResultShop& shop, const CTobrekkValueStore& store) const {
  int added = 0;
  // Copied: adding errors may touch the shop's map.
  const CResultShop::mode_state_map_t states = shop.ModeStateMap();
  for (const auto& [mode, state] : states) {
    if (state != Tobrekk::state_measured)
      continue;
    const auto [first, last] = RequestedRows(mode);
    for (auto row = first; row != last; ++row) {
      const int instrument = row->first.Instrument();
      const auto terminal = m_terminalInstruments.find(instrument);
      if (terminal == m_terminalInstruments.end()) {
        PrWin::Output(PrWin::Configuration, PrWin::Warning,
                      L"CTobrekkSequencer::CheckRequestedMeasuringResults(): Unknown instrument with id %d\n",
                      instrument);
        continue;
      }
      if (terminal->second == 0)
        continue;
      // The row carries the base mode, the stored value the mode that ran. If mode 12 has base
      // mode 4, the row (4, 7, ...) is looked up and reported as (12, 7, ...).
      QClavis key = row->first;
      key.idx[0] = mode;
      if (store.find(key) == nullptr) {
        AddError(shop, key, m_settings.missingValueCode);
        ++added;
      }
    }
  }
  return added;
}

// With the member defaults (manual insertion, no current mode, checks off) this returns true
// without looking at anything, so SetCandidate has to come first. The loop does not stop at the
// first gap: one call reports each active step that lacks values.
bool CSequencerCompleteness::CheckTerminalModes(CResultShop& shop, const CTobrekkValueStore& store) const {
  if ((!m_settings.checkManualCandidates && m_manualInsertion) || (!m_settings.checkEmptyCycles && m_currentMode == -1))
    return true;
  bool complete = true;
  for (const auto& [base, active] : m_terminalModes) {
    if (active == 0)
      continue;
    const auto [first, last] = RequestedRows(base);
    // A step for which the database requests nothing cannot be incomplete, hence the test for a
    // non-empty range.
    if (first != last && store.empty(base)) {
      AddError(shop, QClavis(base, kSystemCheckInstrument, -1, -1, -1, -1), m_settings.terminalModeCode);
      complete = false;
    }
  }
  return complete;
}

// The instrument's result type selects the container to search. For track types 2 and 5 an
// existing track without points is not enough. An unregistered type answers false, so
// MeasuringComplete counts it as missing.
bool CSequencerCompleteness::IsStored(const CTobrekkValueStore& store, const QClavis& key) const {
  switch (CQtParamInstance::ResultType(key.Instrument())) {
    case 1:
      return store.SingleValueMap().find(key) != store.SingleValueMap().end();
    case 2:
      return HasPoints(store.TrackScalarStore(), key);
    case 3:
    case 4:
      return store.SigCurveLimitMap().find(key) != store.SigCurveLimitMap().end();
    case 5:
      return HasPoints(store.TrackCurveStore(), key);
    case 6:
      return store.MatrixLimitMap().find(key) != store.MatrixLimitMap().end();
    default:
      PrWin::Output(CString(L"CTobrekkSequencer::MeasuringComplete(): instrument '") +
                        m_params.InstrumentName(key.Instrument()) + L" 'has unregistered result type\n",
                    PrWin::Configuration, PrWin::Notice);
      return false;
  }
}

int CSequencerCompleteness::MeasuringComplete(const CResultShop& shop) const {
  return MeasuringComplete(shop, CEvStoreServer<CTobrekkValueStore>::Object().Store(-1));
}

// Only counts and adds no error entries. The terminal maps play no part, so a value of an inactive
// instrument is counted here although CheckRequestedMeasuringResults passes over it.
int CSequencerCompleteness::MeasuringComplete(const CResultShop& shop, const CTobrekkValueStore* store) const {
  if (!store)
    return -1;
  if (shop.ModeStateMap().empty())
    return -2;
  const auto& properties = m_params.ModeProperty();
  int missing = 0;
  // Tells "nothing missing" from "nothing examined": three examined rows with one value absent
  // return 1, with all stored 0, but if every row was skipped the result is -2.
  bool checked = false;
  for (const auto& [mode, state] : shop.ModeStateMap()) {
    if (state != Tobrekk::state_measured)
      continue;
    const auto [first, last] = RequestedRows(mode);
    for (auto row = first; row != last; ++row) {
      const auto record = properties.find(QIdx1(row->first.Mode()));
      if (record == properties.end() || m_params.ModeIsOfType(record->second, QVModeProps::no_end_evaluation) ||
          m_params.ModeIsOfType(record->second, QVModeProps::system_mode))
        continue;
      if (m_params.ModeIsOfType(record->second, QVModeProps::eval_with_result_state) &&
          shop.GetModeState(mode) == Tobrekk::state_not_measured)
        continue;
      checked = true;
      QClavis key = row->first;
      key.idx[0] = mode;
      if (IsStored(*store, key))
        continue;
      if (m_settings.verbosity >= 1) {
        // The count is still 0 at the first gap, so the heading is printed once, ahead of the
        // keys.
        if (missing == 0)
          PrWin::Output(PrWin::Detail, L"CTobrekkSequencer::MeasuringComplete(): missing measurements:\n");
        PrWin::Output(m_params.FormatClavisText(key, std::bitset<6>(63)) + L"\n", PrWin::Detail, PrWin::Plain);
      }
      ++missing;
    }
  }
  return checked ? missing : -2;
}

int CSequencerCompleteness::report_missing_results(CResultShop& shop) const {
  return report_missing_results(shop, CEvStoreServer<CTobrekkValueStore>::Object().Store(-1));
}

int CSequencerCompleteness::report_missing_results(CResultShop& shop, const CTobrekkValueStore* store) const {
  const int n = MeasuringComplete(shop, store);
  const bool verbose = m_settings.verbosity >= 1;
  if (n > 0) {
    if (verbose)
      PrWin::Output(PrWin::Evaluation,
                    L"CTobrekkSequencer::report_missing_results: %d measurements missing (see output window 'parameter "
                    L"data base')\n",
                    n);
    else
      PrWin::Output(PrWin::Evaluation, PrWin::Plain,
                    L"CTobrekkSequencer::report_missing_results: Not all requested measurements are done\n");
  }
  if (verbose) {
    if (n == -2)
      PrWin::Output(PrWin::Detail, L"CTobrekkSequencer::report_missing_results: no mode\n");
    else if (n == -1)
      PrWin::Output(PrWin::Detail, L"CTobrekkSequencer::report_missing_results: no value store\n");
    else if (n > 0)
      PrWin::Output(PrWin::Detail, L"CTobrekkSequencer::report_missing_results: %d measurements missing\n", n);
    else
      PrWin::Output(PrWin::Detail, L"CTobrekkSequencer::report_missing_results: all requested measurements done\n");
  }
  // Only 0 counts as complete; the negative codes for no store and no step pass false, even when
  // low verbosity printed nothing about them.
  shop.MeasuringComplete(n == 0);
  shop.KickOutErrors();
  return n;
}
