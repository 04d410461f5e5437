// The settings of the instruments that compute a value or track from other
// instrument parameters: track intervals, track polygons, regressions,
// transformations, trends, binary operations and the curve maximum. Each
// names its sources by instrument-parameter id.
#pragma once

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/TableFields.h"

#include <cstdint>
#include <tuple>

// "<TIpTrackInterval>": a value over an x interval of a source track. A plain
// record of seven words; the seventh is on no line and stays 0 in the table.
class QVIpTrackInterval {
public:
  int calculation = 0;
  // The starting values matter because an absent field keeps them: a row that ends before this
  // field leaves -1 here, not 0.
  int src_instrument = -1;
  int src_instrument_param = -1;
  float x_start = 0.0f;
  float x_end = 0.0f;
  int calc_special = 0;
  // Not named in the Fields list below, so neither reading nor writing a line touches it.
  int aux_int1 = 0;
};

// "<TIpTrackPolygon>", keyed by a clavis whose -1 elements match any value:
// the area between a source track and a polygon, given by id or by two points.
class QVIpTrackPolygon : public QValueBase {
public:
  // As a static constexpr member it is implicitly inline and needs no definition in a source file.
  // It is in neither tuple() nor the Fields list, so it never appears on a line.
  static constexpr std::uint32_t s_version = 1;

  // Gives references into this record, so writing through the tuple changes the members, and the
  // tuple must not outlive the record. The order is that of the Fields list below. The declared
  // types catch an int exchanged with a float, but two exchanged ints still compile, so keep both
  // overloads and the list in step by hand.
  std::tuple<int&, int&, int&, int&, float&, int&, float&, float&, float&, float&> tuple() {
    return std::tie(area_interpretation, aux_int1, src_instrument_param, polygon, offset, polygon_mode, x_start,
                    x_end, y_start, y_end);
  }
  // Chosen for a const record; the same members in the same order, read only.
  std::tuple<const int&, const int&, const int&, const int&, const float&, const int&, const float&, const float&,
             const float&, const float&>
  tuple() const {
    return std::tie(area_interpretation, aux_int1, src_instrument_param, polygon, offset, polygon_mode, x_start,
                    x_end, y_start, y_end);
  }

  int area_interpretation = 0;
  int aux_int1 = -1;
  int src_instrument_param = -1;
  int polygon = -1;
  float offset = 0.0f;
  // 0: the polygon of `polygon`; 1: the two points below, `offset` added to y.
  int polygon_mode = 0;
  // Both x values come before both y values, in the members as on the line, not one point after
  // the other.
  float x_start = 0.0f;
  float x_end = 0.0f;
  float y_start = 0.0f;
  float y_end = 0.0f;
};

// "<TIpTrackRegression>".
class QVIpTrackRegression : public QValueBase {
public:
  static constexpr std::uint32_t s_version = 1;

  std::tuple<int&, int&, int&, int&, int&, int&> tuple() {
    return std::tie(src_instrument_param, reg_time, reg_link, reg_source, reg_transform, reg_show_mode);
  }
  std::tuple<const int&, const int&, const int&, const int&, const int&, const int&> tuple() const {
    return std::tie(src_instrument_param, reg_time, reg_link, reg_source, reg_transform, reg_show_mode);
  }

  // All six settings start at -1, so a field that a short row leaves out stays distinguishable
  // from a stored 0.
  int src_instrument_param = -1;
  int reg_time = -1;
  int reg_link = -1;
  int reg_source = -1;
  int reg_transform = -1;
  int reg_show_mode = -1;
};

// "<TIpTrackTransform>".
class QVIpTrackTransform : public QValueBase {
public:
  static constexpr std::uint32_t s_version = 1;

  // Read access only; the member is set by reading a row through the Fields list or through the
  // reference in the non-const tuple().
  int trigger() const { return m_trigger; }

  std::tuple<int&, int&, int&, int&> tuple() {
    return std::tie(transformation, src_instrument, src_instrument_param, m_trigger);
  }
  std::tuple<const int&, const int&, const int&, const int&> tuple() const {
    return std::tie(transformation, src_instrument, src_instrument_param, m_trigger);
  }

  int transformation = 0;
  int src_instrument = -1;
  int src_instrument_param = -1;

private:
  // The Fields specialization forms a pointer to the private m_trigger, which would not compile
  // without this friendship.
  friend struct TableType::Fields<QVIpTrackTransform>;
  int m_trigger = -1;
};

// "<TIpSvTrend>", "<TIpCurveTrend>", "<TIpCurveTrackTrend>".
class QVIpTrend : public QValueBase {
public:
  // One record type serves all three tables and holds nothing that tells which of them a row came
  // from.
  int src_instrument_param = -1;
  int trend_mode = 0;
  int learn_procedure_a = -1;
  int learn_procedure_b = -1;
  float offset = 0.0f;
  float slope = 0.0f;
};

// "<TIpSvBinOp>", "<TIpTrackBinOp>": a value of two sources.
class QVIpBinOp : public QValueBase {
public:
  int binop_mode = 0;
  // Each source is a pair of instrument and instrument parameter, and the two pairs follow one
  // another on the line.
  int src_instrument = -1;
  int src_instrument_param = -1;
  int src2_instrument = -1;
  int src2_instrument_param = -1;
  int trigger = -1;
};

// "<TIpCurveMax>": a value taken from a source curve.
class QVIpSimple2ndLevel : public QValueBase {
public:
  int src_instrument_param = -1;
  int aux_int1 = -1;
};

template <>
struct TableType::Fields<QVIpTrackInterval> {
  // The line "3 12 7 0.5 2.5 1" gives calculation 3, source 12 and 7, the interval 0.5 to 2.5 and
  // calc_special 1. With "abc" in place of 0.5 reading stops there and answers false, but the
  // first three members already hold their new values.
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpTrackInterval::calculation), TableType::field<'i'>(&QVIpTrackInterval::src_instrument),
      TableType::field<'i'>(&QVIpTrackInterval::src_instrument_param),
      TableType::field<'f'>(&QVIpTrackInterval::x_start), TableType::field<'f'>(&QVIpTrackInterval::x_end),
      TableType::field<'i'>(&QVIpTrackInterval::calc_special));
};

template <>
struct TableType::Fields<QVIpTrackPolygon> {
  // A row of only four cells sets the members up to polygon and still succeeds; polygon_mode then
  // keeps its 0, which selects the polygon given by id.
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpTrackPolygon::area_interpretation), TableType::field<'i'>(&QVIpTrackPolygon::aux_int1),
      TableType::field<'i'>(&QVIpTrackPolygon::src_instrument_param),
      TableType::field<'i'>(&QVIpTrackPolygon::polygon), TableType::field<'f'>(&QVIpTrackPolygon::offset),
      TableType::field<'i'>(&QVIpTrackPolygon::polygon_mode), TableType::field<'f'>(&QVIpTrackPolygon::x_start),
      TableType::field<'f'>(&QVIpTrackPolygon::x_end), TableType::field<'f'>(&QVIpTrackPolygon::y_start),
      TableType::field<'f'>(&QVIpTrackPolygon::y_end));
};

template <>
struct TableType::Fields<QVIpTrackRegression> {
  // Every entry has the same letter and type, so two exchanged entries compile and silently swap
  // their values. Reading and writing both follow this order, so changing it misreads rows already
  // stored.
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpTrackRegression::src_instrument_param),
      TableType::field<'i'>(&QVIpTrackRegression::reg_time), TableType::field<'i'>(&QVIpTrackRegression::reg_link),
      TableType::field<'i'>(&QVIpTrackRegression::reg_source),
      TableType::field<'i'>(&QVIpTrackRegression::reg_transform),
      TableType::field<'i'>(&QVIpTrackRegression::reg_show_mode));
};

template <>
struct TableType::Fields<QVIpTrackTransform> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpTrackTransform::transformation),
                                               TableType::field<'i'>(&QVIpTrackTransform::src_instrument),
                                               TableType::field<'i'>(&QVIpTrackTransform::src_instrument_param),
                                               TableType::field<'i'>(&QVIpTrackTransform::m_trigger));
};

template <>
struct TableType::Fields<QVIpTrend> {
  // The letter decides how much text a field takes: 'i' on "2.5" would take the 2 and leave ".5"
  // for the next field, so offset and slope need 'f'.
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpTrend::src_instrument_param), TableType::field<'i'>(&QVIpTrend::trend_mode),
      TableType::field<'i'>(&QVIpTrend::learn_procedure_a), TableType::field<'i'>(&QVIpTrend::learn_procedure_b),
      TableType::field<'f'>(&QVIpTrend::offset), TableType::field<'f'>(&QVIpTrend::slope));
};

template <>
struct TableType::Fields<QVIpBinOp> {
  // The line "1 4 10 5 11" fills both sources and ends before trigger, which keeps its -1; the
  // reading still succeeds.
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVIpBinOp::binop_mode), TableType::field<'i'>(&QVIpBinOp::src_instrument),
      TableType::field<'i'>(&QVIpBinOp::src_instrument_param), TableType::field<'i'>(&QVIpBinOp::src2_instrument),
      TableType::field<'i'>(&QVIpBinOp::src2_instrument_param), TableType::field<'i'>(&QVIpBinOp::trigger));
};

template <>
struct TableType::Fields<QVIpSimple2ndLevel> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpSimple2ndLevel::src_instrument_param),
                                               TableType::field<'i'>(&QVIpSimple2ndLevel::aux_int1));
};
