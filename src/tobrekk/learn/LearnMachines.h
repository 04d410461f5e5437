// The five learn machines of a learn store, one per kind of stored value:
// single values, scalar tracks, curves, curve tracks and matrices. Each
// walks the values its bound store holds for a test step and folds them
// into its table of learned items, as the key's learn procedure says.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <functional>

#include "cadrimo/SequencerEvents.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/learn/LearnItems.h"
#include "tobrekk/stores/FinalStores.h"
#include "tobrekk/stores/TrackStores.h"
#include "tobrekk/values/FileTables.h"

class CTobrekkLearnStore;

// What a key's learn procedure gives a machine: the number to learn and
// the attack and decay lengths, counted in learned values.
struct SLearnProcedure {
  int nr_to_learn = 0;
  long attack = 0;
  long decay = 0;
};

class TOBREKK_API CTobrekkLearnMachine {
public:
  virtual ~CTobrekkLearnMachine();
  CTobrekkLearnMachine(const CTobrekkLearnMachine&) = delete;
  CTobrekkLearnMachine& operator=(const CTobrekkLearnMachine&) = delete;

  // Removes learned items whose key the parameter database no longer knows.
  virtual void CleanUp() = 0;
  // Learns the values of the bound store that belong to the mode and are
  // due at the event; the number of values learned.
  virtual unsigned Learn(int mode, Tobrekk::sequencer_events_t event) = 0;
  // Restarts every learned item whose key has a learn procedure.
  virtual void LearnNewEverything() = 0;
  virtual void PurgeMachine() = 0;

protected:
  explicit CTobrekkLearnMachine(CTobrekkLearnStore& store);

  using procedure_of_t = std::function<bool(const QClavis&, SLearnProcedure&)>;

  // False when the key has no learn procedure.
  bool Procedure(const QClavis& key, SLearnProcedure& procedure) const;
  // Procedure as a function, for the passes the machines share.
  procedure_of_t ProcedureOf() const;
  // The key, its mode taken as its base mode, has a row of the instruments'
  // parameter table; a virtual mode must also be one the modes define.
  bool IsValidKey(const QClavis& key) const;

  CTobrekkLearnStore& m_store;
  CQtParamInstance m_instance;
};

// The two track machines: their tables are keyed by the bound track
// store's numbers of the keys.
class TOBREKK_API CTobrekkLearnTrackMachine : public CTobrekkLearnMachine {
public:
  int KeyOfPalvorn(const QClavis& key) const;
  QClavis PalvornOfKey(const QIdx1& trackKey) const;

protected:
  using track_procedure_of_t = std::function<bool(const QIdx1&, SLearnProcedure&)>;

  CTobrekkLearnTrackMachine(CTobrekkLearnStore& store, const CTobrekkTrackStoreBase& tracks);
  // The procedure of the track key's key.
  track_procedure_of_t TrackProcedureOf() const;

  const CTobrekkTrackStoreBase& m_tracks;
};

class TOBREKK_API CTobrekkLearnSValue final : public CTobrekkLearnMachine {
public:
  CTobrekkLearnSValue(CTobrekkLearnStore& store, CTobrekkFinalScalarStore& bound);
  ~CTobrekkLearnSValue() override;

  void CleanUp() override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnSValueTable& Table() { return m_table; }
  const TobrekkLearnSValueTable& Table() const { return m_table; }

private:
  TobrekkLearnSValueTable m_table;
  CTobrekkFinalScalarStore& m_bound;
};

class TOBREKK_API CTobrekkLearnScalarTrack final : public CTobrekkLearnTrackMachine {
public:
  enum learn_mode_t : std::int32_t {
    learn_average = 0,  // exponential averaging
    learn_minimum = 1,
    learn_maximum = 2,
  };

  CTobrekkLearnScalarTrack(CTobrekkLearnStore& store, CTobrekkTrackScalarStore& bound);
  ~CTobrekkLearnScalarTrack() override;

  void CleanUp() override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnTrackTable& Table() { return m_table; }
  const TobrekkLearnTrackTable& Table() const { return m_table; }

private:
  // Shift-force tracks learn their limit side's extreme; others average.
  learn_mode_t ModeOf(const QClavis& key) const;
  // 1 when the point's value was learned, 0 when the item does not learn.
  unsigned UpdateLearn(const CMeasuringResultLimitScalar& point, TobrekkLearnSValue& item, long attack, long decay,
                       learn_mode_t mode);

  TobrekkLearnTrackTable m_table;
  CTobrekkTrackScalarStore& m_bound;
};

class TOBREKK_API CTobrekkLearnSigCurve final : public CTobrekkLearnMachine {
public:
  CTobrekkLearnSigCurve(CTobrekkLearnStore& store, CTobrekkFinalCurveStore& bound);
  ~CTobrekkLearnSigCurve() override;

  void CleanUp() override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnCurveTable& Table() { return m_table; }
  const TobrekkLearnCurveTable& Table() const { return m_table; }

private:
  TobrekkLearnCurveTable m_table;
  CTobrekkFinalCurveStore& m_bound;
};

class TOBREKK_API CTobrekkLearnCurveTrack final : public CTobrekkLearnTrackMachine {
public:
  CTobrekkLearnCurveTrack(CTobrekkLearnStore& store, CTobrekkTrackCurveStore& bound);
  ~CTobrekkLearnCurveTrack() override;

  void CleanUp() override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnCurveTrackTable& Table() { return m_table; }
  const TobrekkLearnCurveTrackTable& Table() const { return m_table; }

private:
  unsigned UpdateLearn(const CMeasuringResultLimitCurve& point, TobrekkLearnCurve& item, long attack, long decay);

  TobrekkLearnCurveTrackTable m_table;
  CTobrekkTrackCurveStore& m_bound;
};

class TOBREKK_API CLearnMatrix final : public CTobrekkLearnMachine {
public:
  CLearnMatrix(CTobrekkLearnStore& store, CTobrekkFinalMatrixStore& bound);
  ~CLearnMatrix() override;

  void CleanUp() override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnMatrixTable& Table() { return m_table; }
  const TobrekkLearnMatrixTable& Table() const { return m_table; }

private:
  TobrekkLearnMatrixTable m_table;
  CTobrekkFinalMatrixStore& m_bound;
};
