// The tables of the instrument-parameter records, compiled once in this
// library and exported, so that the evaluation and archive libraries use
// these instances instead of compiling their own.
#pragma once

#include "pellarin/tables/IpParamAndStore.h"
#include "pellarin/tables/IpSourceRecords.h"
#include "pellarin/tables/IpSpectrumRecords.h"
#include "pellarin/tables/IpValueRecords.h"
#include "pellarin/tables/ParamTables.h"

// Key and record of every instrument-parameter table type.
#define PELLARIN_IP_TABLE_TYPES(X)      \
  X(QClavis, QVIpParamAndStore)         \
  X(QClavis, QVIpTrackPolygon)          \
  X(QIdx1, QVIpTimeCalcVal)             \
  X(QIdx1, QVIpHoelder)                 \
  X(QIdx1, QVIpHoelderTrack)            \
  X(QIdx1, QVIpSP)                      \
  X(QIdx1, QVIpSimpleTrack)             \
  X(QIdx1, QVIpCalcTrack)               \
  X(QIdx1, QVDbIpCalcVal)               \
  X(QIdx1, QVIpSignalGuard)             \
  X(QIdx1, QVIpSchlauchTrack)           \
  X(QIdx1, QVIpRunTest)                 \
  X(QIdx1, QVIpTrackInterval)           \
  X(QIdx1, QVIpTrackRegression)         \
  X(QIdx1, QVIpTrackTransform)          \
  X(QIdx1, QVIpTrend)                   \
  X(QIdx1, QVIpBinOp)                   \
  X(QIdx1, QVIpSimple2ndLevel)          \
  X(QIdx1, QVIpSpectrum)                \
  X(QIdx1, QVIpSpectrogramDeviation)    \
  X(QIdx1, QVIpSvOfSpec)                \
  X(QIdx1, QVIpSgArea)                  \
  X(QIdx1, QVIpSgAreaTrack)             \
  X(QIdx1, QVIpSgSection)               \
  X(QIdx1, QVIpCatCurve)                \
  X(QIdx1, QVIpCurvePolygon)            \
  X(QIdx1, QVIpSvCurve)

#define PELLARIN_IP_TABLE_EXTERN(K, R)                                          \
  extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<K, R>>; \
  extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<K, R>>;
PELLARIN_IP_TABLE_TYPES(PELLARIN_IP_TABLE_EXTERN)
#undef PELLARIN_IP_TABLE_EXTERN
