// CTobrekkLearnStore: learning limits from good test objects. Bound to one
// value store (whose stores must outlive it), it owns a learn machine per
// kind of stored value and the translator of the parameter database's ids,
// and answers the key's learn procedure: how many values to learn and how
// fast the averages follow. It belongs to the thread that made it.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <bitset>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "cadrimo/SequencerEvents.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/learn/LearnMachines.h"
#include "tobrekk/learn/PalvornTranslator.h"
#include "tobrekk/stores/ValueStore.h"

class TOBREKK_API CTobrekkLearnStore {
public:
  using learn_proc_iterator = CQtParamInstance::unique_table_t<QIdx1, QVLearnProcedures>::const_iterator;
  using chimney_width_t = std::pair<float, float>;  // left, right
  struct SChimneyWidth {
    QClavis key;
    float left = 1.0f;
    float right = 1.0f;
  };

  // Machine indexes, also the bits of the learn-table selection.
  enum machine_t : unsigned {
    single_values = 0,
    scalar_tracks = 1,
    curves = 2,
    curve_tracks = 3,
    matrices = 4,
    machine_count = 5,
  };

  // A default learn procedure id of -1: every key by its own procedure.
  CTobrekkLearnStore(CTobrekkValueStore& store, int defaultLearnProcId);
  ~CTobrekkLearnStore();
  CTobrekkLearnStore(const CTobrekkLearnStore&) = delete;
  CTobrekkLearnStore& operator=(const CTobrekkLearnStore&) = delete;

  // The number of values learned by the selected machines; 0 while disabled.
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event);
  // These three ask every machine, selected or not.
  void LearnNewEverything();
  void CleanUp();
  void PurgeStore();

  // Curve tracks and matrices are learned only when switched on.
  void LearnSpectrograms(bool on);
  std::bitset<machine_count> LearnTableSelection() const { return m_selection; }
  void Enable(bool enabled);
  bool IsEnabled() const { return m_enabled; }

  // ---- learn procedures
  int get_default_learn_proc_id() const { return m_defaultLearnProcId; }
  // -1 or an id the procedures hold; any other id: false, the old one stays.
  bool set_default_learn_proc_id(int id);
  // The procedures' end when the id is -1 or unknown.
  learn_proc_iterator get_default_learn_proc() const;
  // The figures of the key's procedure; (0, false) without one. The decay
  // time is the attack time where it is exactly 0.
  std::pair<int, bool> NrToLearn(const QClavis& key) const;
  std::pair<unsigned, bool> NrOfBaseLearn(const QClavis& key) const;
  std::pair<float, bool> attack_time(const QClavis& key) const;
  std::pair<float, bool> decay_time(const QClavis& key) const;
  static float ExpDecayFactor(long n, long T);

  // ---- the parameter database's id/name tables with which data were learned
  // False, the translator unchanged, for an image that breaks its limits
  // or ends early. The chimney widths are read again either way.
  bool ReadPalvornBaseTables(CFile& file);
  // Failures are the file's exceptions.
  void WritePalvornBaseTables(CFile& file) const;
  const CPalvornTranslator& Translator() const { return m_translator; }

  // ---- the learn-table image: a header, then the selected machines' tables
  // False at the first failing write; what was written stays written.
  bool WriteLearnTables(CFile& file) const;
  // Every table of the image, selected or not, keys as stored. All or
  // nothing: false (a message for a wrong magic or version) leaves every
  // table and the bound track stores' numbering as they were.
  bool ReadAndTranslateLearnTables(CFile& file);

  // ---- learned data for the rest of the evaluation
  // Into an empty target every learned item goes in as a value with limit;
  // else the target's entries are updated from them.
  void FillValueStore(CTobrekkValueStore& target) const;
  // The item of the key in the first table that holds it; for a track its
  // first point. Null when no table holds the key or the track has no points.
  const TobrekkLearnItemBaseKernel* find(const QClavis& key) const;
  // The widths by which learned limit curves of the key are widened.
  chimney_width_t ChimneyWidth(const QClavis& key) const;
  chimney_width_t StandardChimneyWidth() const { return m_standardChimneyWidth; }
  const std::vector<SChimneyWidth>& ChimneyWidths() const { return m_chimneyWidths; }

  // ---- the learned tables, in machine order
  TobrekkLearnSValueTable& LearnedSingleValue() { return m_singleValues->Table(); }
  const TobrekkLearnSValueTable& LearnedSingleValue() const { return m_singleValues->Table(); }
  TobrekkLearnTrackTable& LearnedScalarTrack() { return m_scalarTracks->Table(); }
  const TobrekkLearnTrackTable& LearnedScalarTrack() const { return m_scalarTracks->Table(); }
  TobrekkLearnCurveTable& LearnedSigCurveMap() { return m_curves->Table(); }
  const TobrekkLearnCurveTable& LearnedSigCurveMap() const { return m_curves->Table(); }
  TobrekkLearnCurveTrackTable& LearnedCurveTrack() { return m_curveTracks->Table(); }
  const TobrekkLearnCurveTrackTable& LearnedCurveTrack() const { return m_curveTracks->Table(); }
  TobrekkLearnMatrixTable& LearnedMatrixMap() { return m_matrices->Table(); }
  const TobrekkLearnMatrixTable& LearnedMatrixMap() const { return m_matrices->Table(); }
  const CTobrekkLearnScalarTrack& ScalarTrackLearnMachine() const { return *m_scalarTracks; }
  const CTobrekkLearnCurveTrack& CurveTrackLearnMachine() const { return *m_curveTracks; }

protected:
  // The chimney widths of learned curve limits from the Application sea.
  void ReadChimneyWidths();

private:
  friend class CTobrekkLearnMachine;

  // The default procedure when it is set and present, else the procedure
  // that the learn parameters give the key with its base mode.
  learn_proc_iterator find_learn_proc(const QClavis& key) const;
  learn_proc_iterator learn_proc_end() const;

  // Every changing operation asks first: false, reported once, on another
  // thread than the store's.
  bool OnOwnerThread() const;

  CPalvornTranslator m_translator;
  std::unique_ptr<CTobrekkLearnMachine> m_machines[machine_count];
  CTobrekkLearnSValue* m_singleValues;
  CTobrekkLearnScalarTrack* m_scalarTracks;
  CTobrekkLearnSigCurve* m_curves;
  CTobrekkLearnCurveTrack* m_curveTracks;
  CLearnMatrix* m_matrices;
  CQtParamInstance m_instance;
  bool m_enabled = true;
  int m_defaultLearnProcId;
  std::bitset<machine_count> m_selection{0b00111};
  chimney_width_t m_standardChimneyWidth{1.0f, 1.0f};
  std::vector<SChimneyWidth> m_chimneyWidths;
  DWORD m_owner;
  mutable std::atomic<bool> m_reported{false};
};
