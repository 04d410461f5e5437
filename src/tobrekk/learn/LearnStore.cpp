/*
 * Builds the five learn machines on the stores of one value store and passes learn, restart,
 * clean-up and purge calls on to them. A learn pass reaches only the selected machines, and only
 * while learning is enabled; the other passes reach every machine. The figures of a key come from
 * one lookup that puts a default procedure before the key's own.
 */
#include "tobrekk/learn/LearnStore.h"

#include "fannulo/PrWin.h"
#include "undrava/ResampleTool.h"

CTobrekkLearnStore::CTobrekkLearnStore(CTobrekkValueStore& store, int defaultLearnProcId)
    : m_defaultLearnProcId(defaultLearnProcId), m_owner(GetCurrentThreadId()) {
  auto singleValueMachine = std::make_unique<CTobrekkLearnSValue>(*this, store.FinalScalarStore());
  auto scalarTrackMachine = std::make_unique<CTobrekkLearnScalarTrack>(*this, store.TrackScalarStore());
  auto curveMachine = std::make_unique<CTobrekkLearnSigCurve>(*this, store.FinalCurveStore());
  auto curveTrackMachine = std::make_unique<CTobrekkLearnCurveTrack>(*this, store.TrackCurveStore());
  auto matrixMachine = std::make_unique<CLearnMatrix>(*this, store.FinalMatrixStore());
  // The typed pointers are taken before the moves below, which leave the local owners null. They
  // own nothing and stay valid as long as m_machines holds the machines.
  m_singleValues = singleValueMachine.get();
  m_scalarTracks = scalarTrackMachine.get();
  m_curves = curveMachine.get();
  m_curveTracks = curveTrackMachine.get();
  m_matrices = matrixMachine.get();
  m_machines[single_values] = std::move(singleValueMachine);
  m_machines[scalar_tracks] = std::move(scalarTrackMachine);
  m_machines[curves] = std::move(curveMachine);
  m_machines[curve_tracks] = std::move(curveTrackMachine);
  m_machines[matrices] = std::move(matrixMachine);
}

CTobrekkLearnStore::~CTobrekkLearnStore() = default;

// One thread-id read, as in the value stores: a learn pass on another
// thread would walk stores that their owner changes.
bool CTobrekkLearnStore::OnOwnerThread() const {
  if (GetCurrentThreadId() == m_owner)
    return true;
  // The exchange is atomic, so even when several threads arrive together only the first sees false
  // and writes the message.
  if (!m_reported.exchange(true))
    PrWin::Output(PrWin::Configuration, PrWin::Error, L"Learn store changed on thread %lu, it belongs to thread %lu\n",
                  static_cast<unsigned long>(GetCurrentThreadId()), static_cast<unsigned long>(m_owner));
  return false;
}

unsigned CTobrekkLearnStore::Learn(int mode, Tobrekk::sequencer_events_t event) {
  OnOwnerThread();
  if (!m_enabled)
    return 0;
  unsigned learned = 0;
  // The bit number is the machine index. The initial selection 0b00111 runs single values, scalar
  // tracks and curves.
  for (unsigned i = 0; i < machine_count; ++i)
    if (m_selection.test(i))
      learned += m_machines[i]->Learn(mode, event);
  return learned;
}

void CTobrekkLearnStore::LearnNewEverything() {
  OnOwnerThread();
  for (auto& machine : m_machines)
    machine->LearnNewEverything();
}

void CTobrekkLearnStore::CleanUp() {
  OnOwnerThread();
  for (auto& machine : m_machines)
    machine->CleanUp();
}

void CTobrekkLearnStore::PurgeStore() {
  OnOwnerThread();
  for (auto& machine : m_machines)
    machine->PurgeMachine();
}

void CTobrekkLearnStore::LearnSpectrograms(bool on) {
  OnOwnerThread();
  // The two bits change together and the other three stay: from 0b00111, switching on gives
  // 0b11111.
  m_selection.set(curve_tracks, on);
  m_selection.set(matrices, on);
}

void CTobrekkLearnStore::Enable(bool enabled) {
  OnOwnerThread();
  m_enabled = enabled;
}

// ---- learn procedures

CTobrekkLearnStore::learn_proc_iterator CTobrekkLearnStore::learn_proc_end() const {
  return m_instance.LearnProcedures().end();
}

CTobrekkLearnStore::learn_proc_iterator CTobrekkLearnStore::get_default_learn_proc() const {
  // -1 stands for no default and is answered without a lookup.
  if (m_defaultLearnProcId == -1)
    return learn_proc_end();
  return m_instance.LearnProcedures().find(QIdx1(m_defaultLearnProcId));
}

bool CTobrekkLearnStore::set_default_learn_proc_id(int id) {
  OnOwnerThread();
  // The id is checked before it is stored, so a refused one leaves the old default in force. -1
  // passes unchecked, since it switches the default off.
  if (id != -1 && m_instance.LearnProcedures().find(QIdx1(id)) == learn_proc_end())
    return false;
  m_defaultLearnProcId = id;
  return true;
}

CTobrekkLearnStore::learn_proc_iterator CTobrekkLearnStore::find_learn_proc(const QClavis& key) const {
  // A default that is found overrides the learn parameters for every key. One that is set but not
  // in the table counts as none, and the key's own row decides.
  const learn_proc_iterator byDefault = get_default_learn_proc();
  if (byDefault != learn_proc_end())
    return byDefault;
  // The learn parameters are searched with the base mode, so a key in a virtual mode gets the row
  // of the mode it is based on. The copy leaves the caller's key as it was.
  QClavis base = key;
  base.Mode(m_instance.VirtMode2BaseMode(key.Mode()));
  const auto& parameters = m_instance.IpLearnParameter();
  const auto parameter = parameters.find(base);
  if (parameter == parameters.end())
    return learn_proc_end();
  // An id without a procedure gives the table's end as well, so callers need only the one
  // comparison with learn_proc_end.
  return m_instance.LearnProcedures().find(QIdx1(parameter->second.learn_proc_id));
}

std::pair<int, bool> CTobrekkLearnStore::NrToLearn(const QClavis& key) const {
  const auto found = find_learn_proc(key);
  // The flag tells a procedure whose number is 0 from a key that has no procedure.
  return found == learn_proc_end() ? std::pair(0, false) : std::pair(found->second.nr_to_learn, true);
}

std::pair<unsigned, bool> CTobrekkLearnStore::NrOfBaseLearn(const QClavis& key) const {
  const auto found = find_learn_proc(key);
  return found == learn_proc_end() ? std::pair(0u, false) : std::pair(found->second.nr_of_base_learn, true);
}

std::pair<float, bool> CTobrekkLearnStore::attack_time(const QClavis& key) const {
  const auto found = find_learn_proc(key);
  return found == learn_proc_end() ? std::pair(0.0f, false) : std::pair(found->second.attack_time, true);
}

std::pair<float, bool> CTobrekkLearnStore::decay_time(const QClavis& key) const {
  const auto found = find_learn_proc(key);
  if (found == learn_proc_end())
    return {0.0f, false};
  const QVLearnProcedures& row = found->second;
  // An attack time of 20 with a decay time of 0 gives 20 here, so both directions follow equally
  // fast.
  return {row.decay_time == 0.0f ? row.attack_time : row.decay_time, true};
}

float CTobrekkLearnStore::ExpDecayFactor(long n, long T) { return CExpAverFacGenerator::GetFactor(n, T); }

// ---- base tables

bool CTobrekkLearnStore::ReadPalvornBaseTables(CFile& file) {
  OnOwnerThread();
  // The result is held back so that the chimney widths are read again even after a failed read.
  const bool read = m_translator.Read(file);
  ReadChimneyWidths();
  return read;
}

// A write failure leaves as an exception, so a normal return means that the translator's Write ran
// through.
void CTobrekkLearnStore::WritePalvornBaseTables(CFile& file) const { m_translator.Write(file); }
