// The settings of the spectral, spectrogram and curve instruments: spectra,
// spectral values and tracks, deviations, areas and sections of
// two-dimensional results, curve values and curve polygons, with the codes of
// time-domain accumulation and of calculations over a result.
#pragma once

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/TableFields.h"

#include <cstdint>
#include <tuple>

namespace ParamDb {

// How the spectra of one measurement are combined over time. Older tables
// hold the codes 2 (maximum) and 3 (average, or last with a decay of 0).
enum time_domain_accumulation_t : std::int32_t {
  tda_not_defined = 0,
  tda_maximum = 20,
  // Exponential average with the record's decay constant; below 1000 the
  // constant counts as infinite.
  tda_average = 21,
  tda_last = 22,
  tda_current_measurement = 23,
  tda_slope = 24,
};

// A calculation over a result.
enum calc_mode_t : std::int32_t {
  cm_not_defined = 0,
  cm_minimum = 1,
  cm_maximum = 2,
  cm_average = 3,
  cm_log_average = 4,
  cm_sum = 5,
  cm_log_sum = 6,
  cm_position_maximum = 7,
  cm_position_minimum = 8,
};

}  // namespace ParamDb

// "<TIpSpectrum>", "<TIpModSpectrogram>".
class QVIpSpectrum : public QValueBase {
public:
  int trigger = -1;
  ParamDb::time_domain_accumulation_t accumulation = ParamDb::tda_not_defined;
  float exp_decay = 0.0f;
  int field_4 = -1;
};

// "<TIpSpectralDev>": the deviation of a source result.
class QVIpSpectrogramDeviation : public QValueBase {
public:
  int src_instrument_param = -1;
  // 0 not defined, 1 maximum.
  int deviation_method = 0;
  float avg_const = 0.0f;
  float std_deviation = 0.0f;
  float x_start = 0.0f;
  float x_end = 0.0f;
};

// "<TIpSpectralValue>", "<TIpSpectralTrack>", "<TIpResidualTrack>": a value
// or track taken out of a band of a spectrum.
class QVIpSvOfSpec : public QValueBase {
public:
  int trigger = -1;
  // The rotor whose speed and base order define order 1; -1: the rotor of
  // the evaluated value.
  int base_order_ref = -1;
  // How the band becomes a value; 1 to 4 are deprecated.
  int interpretation = 0;
  // The band in the term syntax of the spectral intervals.
  wchar_t definition[200] = {};
  int src_instrument = -1;
  int src_instrument_param = -1;
};

// "<TIpSgArea>": a single value over an area of the source result.
class QVIpSgArea : public QValueBase {
public:
  int calculation = 0;
  wchar_t definition[200] = {};
  int src_instrument = -1;
  int src_instrument_param = -1;
  float field_5 = 0.0f;
  int trigger = -1;
  ParamDb::time_domain_accumulation_t accumulation = ParamDb::tda_not_defined;
};

// "<TIpSgAreaTrack>": a track over an area of the source result.
class QVIpSgAreaTrack : public QValueBase {
public:
  int trigger = -1;
  int calculation = -1;
  wchar_t definition[200] = {};
  int src_instrument = -1;
  int src_instrument_param = -1;
};

// "<TIpSgSection>": a section of the source spectrum.
class QVIpSgSection : public QValueBase {
public:
  int calculation = 0;
  wchar_t definition[200] = {};
  int src_instrument = -1;
  int src_instrument_param = -1;
  int trigger = -1;
  ParamDb::time_domain_accumulation_t accumulation = ParamDb::tda_not_defined;
};

// "<TIpCatCurve>". The third member is on no line and stays 0.
class QVIpCatCurve : public QValueBase {
public:
  int field_1 = -1;
  int calculation = -1;
  int field_3 = 0;
};

// "<TIpCurvePolygon>": the deviation of a curve from a polygon of
// "<TIpPolygonValue>", as a single value.
class QVIpCurvePolygon : public QValueBase {
public:
  static constexpr std::uint32_t s_version = 1;

  std::tuple<int&, int&, int&, int&, float&, float&> tuple() {
    return std::tie(area_interpretation, field_2, src_instrument_param, polygon, offset, std_deviation);
  }
  std::tuple<const int&, const int&, const int&, const int&, const float&, const float&> tuple() const {
    return std::tie(area_interpretation, field_2, src_instrument_param, polygon, offset, std_deviation);
  }

  int area_interpretation = 0;
  int field_2 = -1;
  // The curve compared.
  int src_instrument_param = -1;
  int polygon = -1;
  float offset = 0.0f;
  float std_deviation = 0.0f;
};

// "<TIpSvCurve>": a single value of a curve.
class QVIpSvCurve : public QValueBase {
public:
  static constexpr std::uint32_t s_version = 1;

  ParamDb::calc_mode_t interpretation() const { return static_cast<ParamDb::calc_mode_t>(m_interpretation); }
  int src_instrument_param() const { return m_src_instrument_param; }

  std::tuple<int&, int&> tuple() { return std::tie(m_interpretation, m_src_instrument_param); }
  std::tuple<const int&, const int&> tuple() const { return std::tie(m_interpretation, m_src_instrument_param); }

private:
  friend struct TableType::Fields<QVIpSvCurve>;
  int m_interpretation = 0;
  int m_src_instrument_param = 0;
};

template <>
struct TableType::Fields<QVIpSpectrum> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSpectrum::trigger), TableType::field<'i'>(&QVIpSpectrum::accumulation),
      TableType::field<'f'>(&QVIpSpectrum::exp_decay), TableType::field<'i'>(&QVIpSpectrum::field_4));
};

template <>
struct TableType::Fields<QVIpSpectrogramDeviation> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSpectrogramDeviation::src_instrument_param),
      TableType::field<'i'>(&QVIpSpectrogramDeviation::deviation_method),
      TableType::field<'f'>(&QVIpSpectrogramDeviation::avg_const),
      TableType::field<'f'>(&QVIpSpectrogramDeviation::std_deviation),
      TableType::field<'f'>(&QVIpSpectrogramDeviation::x_start), TableType::field<'f'>(&QVIpSpectrogramDeviation::x_end));
};

template <>
struct TableType::Fields<QVIpSvOfSpec> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSvOfSpec::trigger), TableType::field<'i'>(&QVIpSvOfSpec::base_order_ref),
      TableType::field<'i'>(&QVIpSvOfSpec::interpretation), TableType::field<'S'>(&QVIpSvOfSpec::definition),
      TableType::field<'i'>(&QVIpSvOfSpec::src_instrument), TableType::field<'i'>(&QVIpSvOfSpec::src_instrument_param));
};

template <>
struct TableType::Fields<QVIpSgArea> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSgArea::calculation), TableType::field<'S'>(&QVIpSgArea::definition),
      TableType::field<'i'>(&QVIpSgArea::src_instrument), TableType::field<'i'>(&QVIpSgArea::src_instrument_param),
      TableType::field<'f'>(&QVIpSgArea::field_5), TableType::field<'i'>(&QVIpSgArea::trigger),
      TableType::field<'i'>(&QVIpSgArea::accumulation));
};

template <>
struct TableType::Fields<QVIpSgAreaTrack> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSgAreaTrack::trigger), TableType::field<'i'>(&QVIpSgAreaTrack::calculation),
      TableType::field<'S'>(&QVIpSgAreaTrack::definition), TableType::field<'i'>(&QVIpSgAreaTrack::src_instrument),
      TableType::field<'i'>(&QVIpSgAreaTrack::src_instrument_param));
};

template <>
struct TableType::Fields<QVIpSgSection> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpSgSection::calculation), TableType::field<'S'>(&QVIpSgSection::definition),
      TableType::field<'i'>(&QVIpSgSection::src_instrument),
      TableType::field<'i'>(&QVIpSgSection::src_instrument_param), TableType::field<'i'>(&QVIpSgSection::trigger),
      TableType::field<'i'>(&QVIpSgSection::accumulation));
};

template <>
struct TableType::Fields<QVIpCatCurve> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpCatCurve::field_1),
                                               TableType::field<'i'>(&QVIpCatCurve::calculation));
};

template <>
struct TableType::Fields<QVIpCurvePolygon> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpCurvePolygon::area_interpretation), TableType::field<'i'>(&QVIpCurvePolygon::field_2),
      TableType::field<'i'>(&QVIpCurvePolygon::src_instrument_param),
      TableType::field<'i'>(&QVIpCurvePolygon::polygon), TableType::field<'f'>(&QVIpCurvePolygon::offset),
      TableType::field<'f'>(&QVIpCurvePolygon::std_deviation));
};

template <>
struct TableType::Fields<QVIpSvCurve> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpSvCurve::m_interpretation),
                                               TableType::field<'i'>(&QVIpSvCurve::m_src_instrument_param));
};
