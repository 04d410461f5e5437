// CTobrekkValueStore: the one object through which an evaluation keeps the
// results of the current test. It routes each result to the final or track
// store of its kind, keeps the unit of every single value, numbers the
// history entries of all five stores and reads and writes the history image
// of the final single values. It belongs to the GUI thread.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "pellarin/tables/ParamKeys.h"
#include "tobrekk/stores/FinalStores.h"
#include "tobrekk/stores/TrackStores.h"
#include "undrava/MeasuringUnit.h"

class TOBREKK_API CTobrekkValueStore {
public:
  using unit_map_t = std::map<QIdx4, CMeasuringUnit>;

  CTobrekkValueStore();
  ~CTobrekkValueStore();
  CTobrekkValueStore(const CTobrekkValueStore&) = delete;
  CTobrekkValueStore& operator=(const CTobrekkValueStore&) = delete;

  // ---- results; a result with a non-finite number is reported and dropped
  void Insert(const CMeasuringResultLimitScalar& value, std::uint32_t tag);
  void InsertSigCurve(const QClavis& key, const CMeasuringResultLimitCurve& value, std::uint32_t tag);
  void InsertMatrix(const QClavis& key, const QMatrix& value, std::uint32_t tag);
  void InsertTrackScalarPoint(const CMeasuringResultLimitScalar& value, std::uint32_t tag);
  void InsertTrackCurvePoint(const CMeasuringResultLimitCurve& value, std::uint32_t tag);

  // By the result type of the key's instrument; null without a result.
  const CMeasuringResultBaseInterface* find(const QClavis& key) const;
  const CMeasuringUnitInterface& GetMeasuringUnit(const QClavis& key) const;
  // The same, for a walk over keys in about the order their units were first
  // entered: the entry after the one found last (next) is tried before the
  // index, and the units a few entries further on are asked for ahead.
  const CMeasuringUnitInterface& GetMeasuringUnit(const QClavis& key, std::uint32_t& next) const;
  bool evaluation_matches(const QClavis& key, Tobrekk::sequencer_events_t event) const;

  // ---- the evaluation cycle, forwarded to the five stores in order
  bool empty(int mode) const;
  bool empty() const;
  bool AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode);
  void CopyToHistoryStore();
  void validated();
  void evaluated(Tobrekk::sequencer_events_t event);
  void DeleteEntriesFromMode(int mode, Tobrekk::sequencer_events_t event);
  void DismissValues();
  void DismissHistory();
  void PurgeStore();
  void DumpTables() const;
  // The index the next CopyToHistoryStore gives.
  std::uint32_t HistoryCounter() const { return m_historyCounter; }

  // ---- the history image: the counter, then the single values' history
  // All or nothing: false leaves the facade as it was.
  bool ReadHistory(CFile& file);
  // A failing write throws the file's exception.
  bool WriteHistory(CFile& file) const;

  // ---- depths
  void SetHistoryDepth(std::uint32_t depth);
  void SetMAHistoryDepth(std::uint32_t depth);
  void SetFinalScalarHistoryDepth(std::uint32_t depth) { m_finalScalar.SetHistoryDepth(depth); }
  void SetFinalCurveHistoryDepth(std::uint32_t depth) { m_finalCurve.SetHistoryDepth(depth); }
  void SetFinalMatrixHistoryDepth(std::uint32_t depth) { m_finalMatrix.SetHistoryDepth(depth); }
  void SetTrackScalarHistoryDepth(std::uint32_t depth) { m_trackScalar.SetHistoryDepth(depth); }
  void SetTrackCurveHistoryDepth(std::uint32_t depth) { m_trackCurve.SetHistoryDepth(depth); }

  // ---- the stores and their tables
  CTobrekkFinalScalarStore& FinalScalarStore() { return m_finalScalar; }
  const CTobrekkFinalScalarStore& FinalScalarStore() const { return m_finalScalar; }
  CTobrekkFinalCurveStore& FinalCurveStore() { return m_finalCurve; }
  const CTobrekkFinalCurveStore& FinalCurveStore() const { return m_finalCurve; }
  CTobrekkFinalMatrixStore& FinalMatrixStore() { return m_finalMatrix; }
  const CTobrekkFinalMatrixStore& FinalMatrixStore() const { return m_finalMatrix; }
  CTobrekkTrackScalarStore& TrackScalarStore() { return m_trackScalar; }
  const CTobrekkTrackScalarStore& TrackScalarStore() const { return m_trackScalar; }
  CTobrekkTrackCurveStore& TrackCurveStore() { return m_trackCurve; }
  const CTobrekkTrackCurveStore& TrackCurveStore() const { return m_trackCurve; }

  TobrekkScalarValueMap& SingleValueMap() { return m_finalScalar.ValueMap(); }
  const TobrekkScalarValueMap& SingleValueMap() const { return m_finalScalar.ValueMap(); }
  TobrekkCurveValueMap& SigCurveLimitMap() { return m_finalCurve.ValueMap(); }
  const TobrekkCurveValueMap& SigCurveLimitMap() const { return m_finalCurve.ValueMap(); }
  TobrekkMatrixValueTable& MatrixLimitMap() { return m_finalMatrix.ValueMap(); }
  const TobrekkMatrixValueTable& MatrixLimitMap() const { return m_finalMatrix.ValueMap(); }
  const TobrekkSValueHistoryTable& SingleValueMapSectionHistory() const {
    return m_finalScalar.ValueMapSectionHistory();
  }
  const TobrekkCurveHistoryMap& SigCurveLimitMapSectionHistory() const {
    return m_finalCurve.ValueMapSectionHistory();
  }
  const TobrekkMatrixHistoryTable& MatrixLimitMapSectionHistory() const {
    return m_finalMatrix.ValueMapSectionHistory();
  }
  const unit_map_t& MeasuringUnitMap() const { return m_units; }

private:
  void InsertMeasuringUnit(const QIdx4& key, const CMeasuringUnit& unit);
  void OnInsertCandidate();
  bool ReadKeyMapOfTrackScalarStore(CFile& file) { return m_trackScalar.ReadKeyMap(file); }
  void WriteKeyMapOfTrackScalarStore(CFile& file) const { m_trackScalar.WriteKeyMap(file); }

  // The five stores in the order every forwarded operation calls them.
  template <class Call>
  void EachStore(Call&& call);

  unit_map_t m_units;
  // The unit map's entries by a flat index (entries are never removed).
  CFlatKeyIndex<QIdx4> m_unitIndex;
  std::vector<std::pair<QIdx4, unit_map_t::iterator>> m_unitEntries;
  std::uint32_t m_nextUnit = 0;  // the entry tried first
  CTobrekkFinalScalarStore m_finalScalar;
  CTobrekkFinalCurveStore m_finalCurve;
  CTobrekkFinalMatrixStore m_finalMatrix;
  CTobrekkTrackScalarStore m_trackScalar;
  CTobrekkTrackCurveStore m_trackCurve;
  std::uint32_t m_historyCounter = 0;
};
