// Keys of the history tables: a measured-quantity key with the history index
// under which the value was copied, and a track key with its history index.
// A larger history index is a newer entry; both order field by field.
#pragma once

#include <cstdint>

#include "pellarin/tables/ParamKeys.h"
#include "undrava/MeasuringResult.h"

class QIdx7 : public QValueBase {
public:
  QIdx7() = default;
  QIdx7(int mode, int instrument, int channel, int location, int parameter, int applicationSignal, int index)
      : idx{mode, instrument, channel, location, parameter, applicationSignal, index} {}
  QIdx7(const QClavis& key, int index)
      : idx{key.idx[0], key.idx[1], key.idx[2], key.idx[3], key.idx[4], key.idx[5], index} {}

  bool operator<(const QIdx7& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const QIdx7& other) const { return QIdxOrder::Equal(idx, other.idx); }

  QClavis Clavis() const { return QClavis(idx[0], idx[1], idx[2], idx[3], idx[4], idx[5]); }
  int Index() const { return idx[6]; }

  // mode, instrument, channel, location, parameter, application signal, history index
  int idx[7] = {-1, -1, -1, -1, -1, -1, -1};
};

// The key a result carries in its header.
inline QClavis ResultKeyOf(const CMeasuringResultBaseInterface& value) {
  const CClavisPODOwnerInterface& c = value.clavis();
  return QClavis(c.Mode(), c.Instrument(), c.Channel(), c.Location(), c.InstrParam(), c.ApplicationSignal());
}

// The key of the track history tables (CTobrekkTrackStoreBase::Qiqi).
class TobrekkTrackHistoryKey : public QValueBase {
public:
  TobrekkTrackHistoryKey() = default;
  TobrekkTrackHistoryKey(int trackKey, int index) : idx{trackKey, index} {}

  bool operator<(const TobrekkTrackHistoryKey& other) const { return QIdxOrder::Less(idx, other.idx); }
  bool operator==(const TobrekkTrackHistoryKey& other) const { return QIdxOrder::Equal(idx, other.idx); }

  int TrackKey() const { return idx[0]; }
  int Index() const { return idx[1]; }

  // track key (the id of the track's QIdx1), history index
  int idx[2] = {-1, -1};
};
