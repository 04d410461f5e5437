// The settings of the instruments that compute single values and tracks
// straight from a signal: crest, RMS, peak, kurtosis and Hölder values and
// tracks, ratio and difference tests, shifting evaluation, signal guard, the
// variable-area track and the run test. One record per instrument-parameter id.
#pragma once

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/TableFields.h"

#include <tuple>

// "<TIpCrest>", "<TIpRms>", "<TIpPeak>", "<TIpKurtosis>": a value over the
// signal, computed by `calculation` and averaged with `avg_const`.
class QVIpTimeCalcVal : public QValueBase {
public:
  int trigger = -1;
  int calculation = 0;
  float avg_const = 0.0f;
};

// "<TIpHoelder>": as the time values, with the power of the Hölder mean.
class QVIpHoelder : public QValueBase {
public:
  int trigger = -1;
  int calculation = 0;
  float avg_const = 0.0f;
  int hoelder_power = 0;
};

// "<TIpHoelderTrack>".
class QVIpHoelderTrack : public QValueBase {
public:
  int aux_int1 = 0;
  int trigger = -1;
  int aux_int2 = 0;
};

// "<TIpSP>": which quantity of a shifting the instrument evaluates.
class QVIpSP : public QValueBase {
public:
  int shifting_evaluation = 0;
};

// The tracks and values that need nothing but their trigger: "<TIpRatioTest>",
// "<TIpDiffTest>", "<TIpTimeSignal>", "<TIpCepstrum>", "<TIpSpectrogram>",
// "<TIpSFTrack>", "<TIpSFTimeSignal>", "<TIpCvTrack>".
class QVIpSimpleTrack : public QValueBase {
public:
  int trigger = -1;
};

// "<TIpCrestTrack>", "<TIpRmsTrack>", "<TIpPeakTrack>", "<TIpKurtosisTrack>",
// "<TIpModulationTrack>".
class QVIpCalcTrack : public QValueBase {
public:
  int trigger = -1;
  int calculation = 0;
};

// "<TIpCvValue>".
class QVDbIpCalcVal : public QValueBase {
public:
  int trigger = -1;
  int calculation = 0;
};

// "<TIpSignalGuard>".
class QVIpSignalGuard : public QValueBase {
public:
  int aux_int1 = -1;
  int guard_calculation = 0;
};

// "<TIpVarAreaTrack>": a track of the area between a source track and two
// polygons.
class QVIpSchlauchTrack : public QValueBase {
public:
  int calculation = 0;
  int trigger = -1;
  int src_location = -1;
  int src_instrument = -1;
  int src_instrument_param = -1;
  int polygon = -1;
  int polygon2 = -1;
};

// "<TIpRunTest>".
class QVIpRunTest : public QValueBase {
public:
  int aux_int1 = 1;
};

template <>
struct TableType::Fields<QVIpTimeCalcVal> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpTimeCalcVal::trigger),
                                               TableType::field<'i'>(&QVIpTimeCalcVal::calculation),
                                               TableType::field<'f'>(&QVIpTimeCalcVal::avg_const));
};

template <>
struct TableType::Fields<QVIpHoelder> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpHoelder::trigger), TableType::field<'i'>(&QVIpHoelder::calculation),
      TableType::field<'f'>(&QVIpHoelder::avg_const), TableType::field<'i'>(&QVIpHoelder::hoelder_power));
};

template <>
struct TableType::Fields<QVIpHoelderTrack> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpHoelderTrack::aux_int1),
                                               TableType::field<'i'>(&QVIpHoelderTrack::trigger),
                                               TableType::field<'i'>(&QVIpHoelderTrack::aux_int2));
};

template <>
struct TableType::Fields<QVIpSP> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpSP::shifting_evaluation));
};

template <>
struct TableType::Fields<QVIpSimpleTrack> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpSimpleTrack::trigger));
};

template <>
struct TableType::Fields<QVIpCalcTrack> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpCalcTrack::trigger),
                                               TableType::field<'i'>(&QVIpCalcTrack::calculation));
};

template <>
struct TableType::Fields<QVDbIpCalcVal> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVDbIpCalcVal::trigger),
                                               TableType::field<'i'>(&QVDbIpCalcVal::calculation));
};

template <>
struct TableType::Fields<QVIpSignalGuard> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpSignalGuard::aux_int1),
                                               TableType::field<'i'>(&QVIpSignalGuard::guard_calculation));
};

template <>
struct TableType::Fields<QVIpSchlauchTrack> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSchlauchTrack::calculation), TableType::field<'i'>(&QVIpSchlauchTrack::trigger),
      TableType::field<'i'>(&QVIpSchlauchTrack::src_location),
      TableType::field<'i'>(&QVIpSchlauchTrack::src_instrument),
      TableType::field<'i'>(&QVIpSchlauchTrack::src_instrument_param),
      TableType::field<'i'>(&QVIpSchlauchTrack::polygon), TableType::field<'i'>(&QVIpSchlauchTrack::polygon2));
};

template <>
struct TableType::Fields<QVIpRunTest> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpRunTest::aux_int1));
};
