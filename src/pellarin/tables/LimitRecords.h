// The records of the limit and learn tables: limits of single values, curves
// and tracks, and two-dimensional results, tolerances on limits, which learn
// procedure a measured quantity follows, and the learn procedures.
#pragma once

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordText.h"

#include <tuple>

// What the three limit records share, in this memory order: eval_on, then
// limit_type. On a line limit_type comes after the record's own fields
// ("<TLimSValue>", "<TLimCValue>") or not at all ("<TLimArea>"): a read
// leaves it as the line gives it, refining sets it from the instrument
// parameter, and the evaluation library's learn store reads it here.
class QVLimitBase : public QValueBase {
public:
  enum eval_mode_t : int {
    eval_off = 0,        // the quantity is not evaluated
    eval_limit = 1,      // evaluated against the limit
    eval_reference = 2,  // the limit is only shown
  };
  enum limit_type_t : int {
    no_direction = 0,  // and every value but 1 and 2
    lower_limit = 1,   // below the learned mean
    upper_limit = 2,   // above it
  };

  eval_mode_t eval_on = eval_off;
  limit_type_t limit_type = no_direction;
};

// Row of "<TLimSValue>": limit of a single value; line i f f i (eval_on, the
// bounds, limit_type).
class QVLimSValue : public QVLimitBase {
public:
  float min_bound = 0.0f;  // lower limit until enough values are learned
  float max_bound = 0.0f;  // upper limit until then
};

// Row of "<TLimCValue>": limit of a curve or a value track by polygons; line
// i i i i i i (eval_on, the four own fields, limit_type).
class QVLimCValue : public QVLimitBase {
public:
  int min_bound_idx = -1;  // polygon of the lower bound
  int max_bound_idx = -1;  // polygon of the upper bound
  int fix_limit_type = 0;  // 1: shown as the fixed polygon
  int fix_limit_idx = -1;  // the fixed polygon
};

// Row of "<TLimArea>": limit of a matrix or a curve track; line i f f
// (eval_on and the bounds; limit_type only from refining).
class QVLimArea : public QVLimitBase {
public:
  float min_bound = 0.0f;
  float max_bound = 0.0f;
};

// Row of "<TRelativeLimit>": a tolerance band on a violated limit; line f f.
class QVRelativeLimit : public QValueBase {
public:
  float abs_tolerance = 0.0f;
  float rel_tolerance = 0.0f;  // percent of the limit
};

// Row of "<TIpLearnParams>": the learn procedure of a measured quantity and
// the times from which its learned data is learned anew; line i L u L. The
// times default to the learn clock's time at construction.
class QVIpLearnParameter : public QValueBase {
public:
  // Seconds since 1970-01-01 UTC.
  using clock_function = __int64 (*)();
  // The clock of every new record; null restores the system time.
  static PELLARIN_API void SetClock(clock_function clock);
  static PELLARIN_API __int64 Now();

  QVIpLearnParameter() : new_learn_time(Now()), learn_count_time(new_learn_time) {}

  int learn_proc_id = -1;    // a key of "<TLearnProcedures>"
  __int64 new_learn_time;    // data first learned before it is learned anew
  unsigned learn_count = 0;  // given to data last learned before learn_count_time
  __int64 learn_count_time;
};

// Row of "<TLearnProcedures>"; line i u f S f.
class QVLearnProcedures : public QValueBase {
public:
  QVLearnProcedures() = default;
  QVLearnProcedures(const QVLearnProcedures& other) : QValueBase(other) { *this = other; }
  QVLearnProcedures& operator=(const QVLearnProcedures& other) {
    nr_to_learn = other.nr_to_learn;
    nr_of_base_learn = other.nr_of_base_learn;
    attack_time = other.attack_time;
    TableType::CopyText(name, other.name);
    decay_time = other.decay_time;
    return *this;
  }

  int nr_to_learn = 0;
  unsigned nr_of_base_learn = 0;  // learned values from which the learned limit holds
  float attack_time = 1.0f;
  wchar_t name[200] = {};
  float decay_time = 0.0f;  // 0: as attack_time
};

template <>
struct TableType::Fields<QVLimSValue> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVLimSValue::eval_on), TableType::field<'f'>(&QVLimSValue::min_bound),
                      TableType::field<'f'>(&QVLimSValue::max_bound), TableType::field<'i'>(&QVLimSValue::limit_type));
};

template <>
struct TableType::Fields<QVLimCValue> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&QVLimCValue::eval_on), TableType::field<'i'>(&QVLimCValue::min_bound_idx),
      TableType::field<'i'>(&QVLimCValue::max_bound_idx), TableType::field<'i'>(&QVLimCValue::fix_limit_type),
      TableType::field<'i'>(&QVLimCValue::fix_limit_idx), TableType::field<'i'>(&QVLimCValue::limit_type));
};

template <>
struct TableType::Fields<QVLimArea> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&QVLimArea::eval_on), TableType::field<'f'>(&QVLimArea::min_bound),
                      TableType::field<'f'>(&QVLimArea::max_bound));
};

template <>
struct TableType::Fields<QVRelativeLimit> {
  static constexpr auto list = std::make_tuple(TableType::field<'f'>(&QVRelativeLimit::abs_tolerance),
                                               TableType::field<'f'>(&QVRelativeLimit::rel_tolerance));
};

template <>
struct TableType::Fields<QVIpLearnParameter> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpLearnParameter::learn_proc_id),
                                               TableType::field<'L'>(&QVIpLearnParameter::new_learn_time),
                                               TableType::field<'u'>(&QVIpLearnParameter::learn_count),
                                               TableType::field<'L'>(&QVIpLearnParameter::learn_count_time));
};

template <>
struct TableType::Fields<QVLearnProcedures> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVLearnProcedures::nr_to_learn),
                                               TableType::field<'u'>(&QVLearnProcedures::nr_of_base_learn),
                                               TableType::field<'f'>(&QVLearnProcedures::attack_time),
                                               TableType::field<'S'>(&QVLearnProcedures::name),
                                               TableType::field<'f'>(&QVLearnProcedures::decay_time));
};

// The tables over these records, compiled once here.
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QClavis, QVLimSValue>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimSValue>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QClavis, QVLimCValue>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimCValue>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QClavis, QVLimArea>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimArea>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QClavis, QVRelativeLimit>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVRelativeLimit>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QClavis, QVIpLearnParameter>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVIpLearnParameter>>;
extern template class PELLARIN_API CQParamTypedTable<CDbUniqueMap<QIdx1, QVLearnProcedures>>;
extern template class PELLARIN_API CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLearnProcedures>>;
