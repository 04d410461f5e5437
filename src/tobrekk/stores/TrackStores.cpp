#include "tobrekk/stores/TrackStores.h"

const std::uint32_t CTobrekkTrackScalarStore::s_version = 1;

CTobrekkTrackScalarStore::CTobrekkTrackScalarStore()
    : CTobrekkTrackStore(L"<EvTrackScalarStorePalvorn2KeyTable>", L"<EvTriggerStoreTrackPoint>",
                         L"<EvTriggerStoreTrackPointHistory>") {}

CTobrekkTrackScalarStore::~CTobrekkTrackScalarStore() = default;

CMeasuringResultLimitScalar& CTobrekkTrackScalarStore::InsertValue(const CMeasuringResultLimitScalar& value,
                                                                   std::uint32_t tag) {
  return InsertPoint(value, tag);
}

CTobrekkTrackCurveStore::CTobrekkTrackCurveStore()
    : CTobrekkTrackStore(L"<EvTrackCurveStorePalvorn2KeyTable>", L"<EvTriggerStoreSigCurve>",
                         L"<EvTriggerStoreSigCurveHistory>") {}

CTobrekkTrackCurveStore::~CTobrekkTrackCurveStore() = default;

CMeasuringResultLimitCurve& CTobrekkTrackCurveStore::InsertValue(const CMeasuringResultLimitCurve& value,
                                                                 std::uint32_t tag) {
  return InsertPoint(value, tag);
}

// The numbering and the history stay.
unsigned CTobrekkTrackCurveStore::DeleteSpectrogram(const QClavis& key) {
  OnOwnerThread();
  const QIdx1& trackKey = KeyOfPalvorn(key);
  const auto track = ValueMap().find(trackKey);
  if (track == ValueMap().end())
    return 0;
  const auto points = static_cast<unsigned>(track->second.Points().size());
  ToValidateMap().erase(trackKey);
  ToEvaluateMap().erase(trackKey);
  ValueMap().erase(track);
  return points;
}
