// The five learn machines of a learn store, one per kind of stored value:
// single values, scalar tracks, curves, curve tracks and matrices. Each
// walks the values its bound store holds for a test step and folds them
// into its table of learned items, as the key's learn procedure says.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "cadrimo/SequencerEvents.h"
#include "pellarin/store/ParamInstance.h"
#include "tobrekk/learn/LearnItems.h"
#include "tobrekk/stores/FinalStores.h"
#include "tobrekk/stores/TrackStores.h"
#include "tobrekk/values/FileTables.h"

class CTobrekkLearnStore;
class CTobrekkValueStore;
class CVisDataPolygon;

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

  // Replaces the table (and for tracks the bound store's key numbering) by
  // the table data at the file's position; false, nothing changed, when
  // they cannot be read whole.
  virtual bool Read(CFile& file);
  // The table data at the file's position; failures are the file's exceptions.
  virtual bool Write(CFile& file) const = 0;
  // Removes learned items whose key the parameter database no longer knows.
  virtual void CleanUp() = 0;
  // Values with limits made from the learned items: inserted where the
  // target lacks them (insert), else updated in one walk by key.
  virtual void FillValueStore(CTobrekkValueStore& target, bool insert) const = 0;
  // Learns the values of the bound store that belong to the mode and are
  // due at the event; the number of values learned.
  virtual unsigned Learn(int mode, Tobrekk::sequencer_events_t event) = 0;
  // Restarts every learned item whose key has a learn procedure.
  virtual void LearnNewEverything() = 0;
  virtual void PurgeMachine() = 0;

protected:
  friend class CTobrekkLearnStore;

  explicit CTobrekkLearnMachine(CTobrekkLearnStore& store);

  // Reading in two steps, so that a learn file replaces tables only once it
  // was read whole: the table data go aside, then take over or are dropped.
  virtual bool ReadPending(CFile& file) = 0;
  virtual void CommitPending() = 0;
  virtual void DropPending() = 0;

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
  // The bound store's key table at the file's position, put aside.
  bool ReadPendingKeys(CFile& file);
  // The key table put aside becomes the bound store's numbering.
  void CommitPendingKeys(CTobrekkTrackStoreBase& bound);

  const CTobrekkTrackStoreBase& m_tracks;
  std::unique_ptr<TobrekkPalvornKeyTable> m_pendingKeys;
};

class TOBREKK_API CTobrekkLearnSValue final : public CTobrekkLearnMachine {
public:
  CTobrekkLearnSValue(CTobrekkLearnStore& store, CTobrekkFinalScalarStore& bound);
  ~CTobrekkLearnSValue() override;

  bool Write(CFile& file) const override;
  void CleanUp() override;
  void FillValueStore(CTobrekkValueStore& target, bool insert) const override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnSValueTable& Table() { return m_table; }
  const TobrekkLearnSValueTable& Table() const { return m_table; }

private:
  bool ReadPending(CFile& file) override;
  void CommitPending() override;
  void DropPending() override;

  TobrekkLearnSValueTable m_table;
  std::unique_ptr<TobrekkLearnSValueTable> m_pending;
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

  bool Write(CFile& file) const override;
  void CleanUp() override;
  void FillValueStore(CTobrekkValueStore& target, bool insert) const override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnTrackTable& Table() { return m_table; }
  const TobrekkLearnTrackTable& Table() const { return m_table; }

  // The learned track of the key as a polygon over its trigger positions:
  // y the mean (selector 0 and any other), q - m*m (1) or the count (2).
  // False when the track is not learned or its trigger has no dimension.
  bool GeneratePolygon(const QClavis& key, CVisDataPolygon& polygon, int selector) const;

private:
  bool ReadPending(CFile& file) override;
  void CommitPending() override;
  void DropPending() override;

  // Shift-force tracks learn their limit side's extreme; others average.
  learn_mode_t ModeOf(const QClavis& key) const;
  // 1 when the point's value was learned, 0 when the item does not learn.
  unsigned UpdateLearn(const CMeasuringResultLimitScalar& point, TobrekkLearnSValue& item, long attack, long decay,
                       learn_mode_t mode);

  TobrekkLearnTrackTable m_table;
  std::unique_ptr<TobrekkLearnTrackTable> m_pending;
  CTobrekkTrackScalarStore& m_bound;
};

class TOBREKK_API CTobrekkLearnSigCurve final : public CTobrekkLearnMachine {
public:
  CTobrekkLearnSigCurve(CTobrekkLearnStore& store, CTobrekkFinalCurveStore& bound);
  ~CTobrekkLearnSigCurve() override;

  bool Write(CFile& file) const override;
  void CleanUp() override;
  void FillValueStore(CTobrekkValueStore& target, bool insert) const override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnCurveTable& Table() { return m_table; }
  const TobrekkLearnCurveTable& Table() const { return m_table; }

private:
  bool ReadPending(CFile& file) override;
  void CommitPending() override;
  void DropPending() override;

  TobrekkLearnCurveTable m_table;
  std::unique_ptr<TobrekkLearnCurveTable> m_pending;
  CTobrekkFinalCurveStore& m_bound;
};

class TOBREKK_API CTobrekkLearnCurveTrack final : public CTobrekkLearnTrackMachine {
public:
  CTobrekkLearnCurveTrack(CTobrekkLearnStore& store, CTobrekkTrackCurveStore& bound);
  ~CTobrekkLearnCurveTrack() override;

  bool Write(CFile& file) const override;
  void CleanUp() override;
  void FillValueStore(CTobrekkValueStore& target, bool insert) const override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnCurveTrackTable& Table() { return m_table; }
  const TobrekkLearnCurveTrackTable& Table() const { return m_table; }

private:
  bool ReadPending(CFile& file) override;
  void CommitPending() override;
  void DropPending() override;

  unsigned UpdateLearn(const CMeasuringResultLimitCurve& point, TobrekkLearnCurve& item, long attack, long decay);

  TobrekkLearnCurveTrackTable m_table;
  std::unique_ptr<TobrekkLearnCurveTrackTable> m_pending;
  CTobrekkTrackCurveStore& m_bound;
};

class TOBREKK_API CLearnMatrix final : public CTobrekkLearnMachine {
public:
  CLearnMatrix(CTobrekkLearnStore& store, CTobrekkFinalMatrixStore& bound);
  ~CLearnMatrix() override;

  bool Write(CFile& file) const override;
  void CleanUp() override;
  void FillValueStore(CTobrekkValueStore& target, bool insert) const override;
  unsigned Learn(int mode, Tobrekk::sequencer_events_t event) override;
  void LearnNewEverything() override;
  void PurgeMachine() override;

  TobrekkLearnMatrixTable& Table() { return m_table; }
  const TobrekkLearnMatrixTable& Table() const { return m_table; }

private:
  bool ReadPending(CFile& file) override;
  void CommitPending() override;
  void DropPending() override;

  TobrekkLearnMatrixTable m_table;
  std::unique_ptr<TobrekkLearnMatrixTable> m_pending;
  CTobrekkFinalMatrixStore& m_bound;
};
