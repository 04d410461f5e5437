// The track stores: per track key the current track (points by trigger
// cell), the lists of tracks awaiting validation and evaluation, and a
// bounded history from which a track can be replaced by its mean, moving
// average, "Drop partials" mean or maximum. One store per kind of point.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <utility>

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordContainers.h"
#include "tobrekk/stores/TrackStoreBase.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/TrackItem.h"

template <class T>
class CTobrekkTrackStore : public CTobrekkTrackStoreBase {
public:
  using point_t = T;
  using track_t = QValueStoreTrackItem<T>;
  using value_map_t = CQParamTypedTable<CUniqueTreeMap<QIdx1, track_t>>;
  using history_map_t = CQParamTypedTable<CUniqueTreeMap<Qiqi, track_t>>;

  // A track awaiting validation: the tag it was put on the list with.
  struct to_validate_item {
    std::uint32_t tag = 0;
    track_t* track = nullptr;  // into ValueMap; nodes stay where they are
  };
  using to_validate_map_t = std::map<QIdx1, to_validate_item>;
  using to_evaluate_map_t = std::map<QIdx1, track_t*>;

  CTobrekkTrackStore(const wchar_t* keyTableName, const wchar_t* valueTableName, const wchar_t* historyTableName);
  ~CTobrekkTrackStore();

  void DismissValues() override;
  void DismissHistory() override;
  void DeleteEntriesOfMode(int mode, Tobrekk::sequencer_events_t event) override;
  void DumpTables() const override;
  bool empty(int mode) const override;
  bool empty() const override;
  bool AverageHistory(bool all, TobrekkValueStore::history_average_mode_t mode) override;
  void CopyToHistoryStore(int index) override;

  int GetTrackDimension(const QClavis& key) const;
  int GetTrackLength(const QClavis& key) const;
  bool GetTrackUnits(const QClavis& key, CMeasuringUnit& position, CMeasuringUnit& value, int dimension) const;

  bool Promote(const QClavis& key, std::uint32_t tag);
  void Promote(typename value_map_t::iterator track, std::uint32_t tag);
  void validated();
  void evaluated(Tobrekk::sequencer_events_t event);
  bool evaluation_matches(const QIdx1& trackKey, Tobrekk::sequencer_events_t event) const;

  value_map_t& ValueMap() { return m_valueMap; }
  const value_map_t& ValueMap() const { return m_valueMap; }
  to_validate_map_t& ToValidateMap() { return m_toValidateMap; }
  const to_validate_map_t& ToValidateMap() const { return m_toValidateMap; }
  to_evaluate_map_t& ToEvaluateMap() { return m_toEvaluateMap; }
  const to_evaluate_map_t& ToEvaluateMap() const { return m_toEvaluateMap; }
  const history_map_t& ValueMapSectionHistory() const { return m_history; }

protected:
  using history_iterator = typename history_map_t::iterator;
  using history_const_iterator = typename history_map_t::const_iterator;
  using history_range_t = std::pair<history_iterator, history_iterator>;

  // The point of the value stored under its cell; the track made by the
  // first point. The derived stores' InsertValue.
  T& InsertPoint(const T& value, std::uint32_t tag);

  history_iterator AncientValue(const QIdx1& trackKey, int index);
  history_const_iterator AncientValue(const QIdx1& trackKey, int index) const;
  history_range_t HistorcalRange(const QIdx1& trackKey, std::uint32_t keep);

  bool AverageHistoryTrack(history_range_t group, bool all, TobrekkValueStore::history_average_mode_t mode);
  bool MeanHistory(history_range_t group, std::uint32_t n);
  bool MeanDropHistory(history_range_t group);
  bool MaxHistory(history_range_t group);

private:
  // The start of every average: the newest entry of the group becomes the
  // current track, put on the validation list with tag 1.
  track_t& StartAverage(history_range_t group);

  to_validate_map_t m_toValidateMap;
  to_evaluate_map_t m_toEvaluateMap;
  value_map_t m_valueMap;
  history_map_t m_history;
};

extern template class TOBREKK_API CTobrekkTrackStore<CMeasuringResultLimitScalar>;
extern template class TOBREKK_API CTobrekkTrackStore<CMeasuringResultLimitCurve>;
