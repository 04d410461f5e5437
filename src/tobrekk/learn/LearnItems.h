// What learning builds up per key: a learned single value (mean and mean of
// squares), a learned curve and a learned matrix (mean and mean-square
// samples), each with its counters and the times learning began and resumed.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <tuple>
#include <utility>

#include "pellarin/tables/LimitRecords.h"
#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/TableFields.h"
#include "tobrekk/learn/LearnClock.h"
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/TobrekkSigCurve.h"

// The counters every learned item carries. A fresh item learns exactly one
// value and then stops.
class TobrekkLearnItemBaseKernel {
public:
  // A moment given instead of the clock's: readers make many items at once,
  // and the clock is slow to ask.
  struct SAt {
    std::int64_t time;
  };

  std::int32_t& ToLearn() { return m_toLearn; }
  std::int32_t ToLearn() const { return m_toLearn; }
  std::uint32_t& Count() { return m_count; }
  std::uint32_t Count() const { return m_count; }
  std::int32_t& Learning() { return m_learning; }
  std::int32_t Learning() const { return m_learning; }
  std::int64_t& FirstLearnTime() { return m_firstLearnTime; }
  std::int64_t FirstLearnTime() const { return m_firstLearnTime; }
  std::int64_t& LastLearnTime() { return m_lastLearnTime; }
  std::int64_t LastLearnTime() const { return m_lastLearnTime; }

protected:
  TobrekkLearnItemBaseKernel() : m_firstLearnTime(TobrekkLearnNow()), m_lastLearnTime(m_firstLearnTime) {}
  explicit TobrekkLearnItemBaseKernel(SAt at) : m_firstLearnTime(at.time), m_lastLearnTime(at.time) {}
  TobrekkLearnItemBaseKernel(std::int32_t toLearn, std::uint32_t count, std::int32_t learning)
      : TobrekkLearnItemBaseKernel() {
    m_toLearn = toLearn;
    m_count = count;
    m_learning = learning;
  }

  std::int32_t m_toLearn = 0;   // values still to learn; -1 without end
  std::uint32_t m_count = 0;    // values learned since learning began
  std::int32_t m_learning = 1;  // non-zero while new values are taken
  std::int64_t m_firstLearnTime;
  std::int64_t m_lastLearnTime;
};

class TOBREKK_API TobrekkLearnItemBase : public TobrekkLearnItemBaseKernel {
public:
  virtual ~TobrekkLearnItemBase();
  // Count 0, ResumeLearn(n), first learn time now.
  virtual void InitNewLearn(std::uint32_t n);
  // To learn n, learning n (0 switches learning off), last learn time now.
  virtual void ResumeLearn(std::uint32_t n);
  virtual void LearnEndless();

protected:
  TobrekkLearnItemBase() = default;
  using TobrekkLearnItemBaseKernel::TobrekkLearnItemBaseKernel;
  TobrekkLearnItemBase(const TobrekkLearnItemBase&) = default;
  TobrekkLearnItemBase& operator=(const TobrekkLearnItemBase&) = default;
};

class TOBREKK_API TobrekkLearnSValue : public TobrekkLearnItemBase, public QValueBase {
public:
  static const std::uint32_t s_version;

  TobrekkLearnSValue() = default;
  explicit TobrekkLearnSValue(SAt at) : TobrekkLearnItemBase(at) {}
  TobrekkLearnSValue(std::int32_t toLearn, std::uint32_t count, std::int32_t learning, float mean, float squareMean)
      : TobrekkLearnItemBase(toLearn, count, learning), m_mean(mean), m_squareMean(squareMean) {}
  TobrekkLearnSValue(const TobrekkLearnSValue&) = default;
  TobrekkLearnSValue& operator=(const TobrekkLearnSValue&) = default;
  ~TobrekkLearnSValue() override;

  // Also clears the mean and the square mean.
  void InitNewLearn(std::uint32_t n) override;

  float& Mean() { return m_mean; }
  float Mean() const { return m_mean; }
  float& SquareMean() { return m_squareMean; }
  float SquareMean() const { return m_squareMean; }

  // The seven fields in file order.
  auto tuple() {
    return std::tie(m_toLearn, m_count, m_learning, m_firstLearnTime, m_lastLearnTime, m_mean, m_squareMean);
  }
  auto tuple() const {
    return std::tie(m_toLearn, m_count, m_learning, m_firstLearnTime, m_lastLearnTime, m_mean, m_squareMean);
  }

private:
  friend struct TableType::Fields<TobrekkLearnSValue>;

  float m_mean = 0.0f;
  float m_squareMean = 0.0f;
};

// Learned curves and matrices: the mean and the mean-square samples of V.
// Initialising learning anew keeps both.
template <class V>
class TobrekkLearnAggregatBase : public TobrekkLearnItemBase, public QValueBase {
public:
  TobrekkLearnAggregatBase() = default;
  explicit TobrekkLearnAggregatBase(SAt at) : TobrekkLearnItemBase(at) {}
  TobrekkLearnAggregatBase(const TobrekkLearnAggregatBase&) = default;
  TobrekkLearnAggregatBase(TobrekkLearnAggregatBase&& other) noexcept
      : TobrekkLearnItemBase(other), m_average(std::move(other.m_average)), m_sqAverage(std::move(other.m_sqAverage)) {}
  TobrekkLearnAggregatBase& operator=(const TobrekkLearnAggregatBase&) = default;
  TobrekkLearnAggregatBase& operator=(TobrekkLearnAggregatBase&& other) noexcept {
    TobrekkLearnItemBase::operator=(other);
    m_average = std::move(other.m_average);
    m_sqAverage = std::move(other.m_sqAverage);
    return *this;
  }
  ~TobrekkLearnAggregatBase() override = default;

  V& Average() { return m_average; }
  const V& Average() const { return m_average; }
  V& SqAverage() { return m_sqAverage; }
  const V& SqAverage() const { return m_sqAverage; }

private:
  friend struct TableType::Fields<TobrekkLearnAggregatBase>;

  V m_average;
  V m_sqAverage;
};

// Learn folds one new curve (matrix) into the averages: with the attack
// length where the sample moves towards the limit side (below the average
// for a lower limit, above it otherwise), else with the decay length. The
// caller has advanced the count; a value of another shape sets it to 0.
class TOBREKK_API TobrekkLearnCurve : public TobrekkLearnAggregatBase<TobrekkSigCurve> {
public:
  TobrekkLearnCurve() = default;
  explicit TobrekkLearnCurve(SAt at) : TobrekkLearnAggregatBase(at) {}
  static const std::uint32_t s_version;

  void Learn(const TobrekkSigCurve& value, QVLimitBase::limit_type_t type, long attack, long decay);
};

class TOBREKK_API QLearnMatrix : public TobrekkLearnAggregatBase<QMatrix> {
public:
  QLearnMatrix() = default;
  explicit QLearnMatrix(SAt at) : TobrekkLearnAggregatBase(at) {}
  static const std::uint32_t s_version;

  void Learn(const QMatrix& value, QVLimitBase::limit_type_t type, long attack, long decay);
};
