// Measuring results with their limits: a scalar with eight limits, its
// learned average and 32 position coordinates, and a curve with its limit
// curves. Both flatten as their plain result; limits and positions stay out.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <cstdint>
#include <vector>

#include "pellarin/tables/LimitRecords.h"
#include "undrava/MeasuringResult.h"
#include "undrava/MeasuringUnit.h"
#include "undrava/Signalieee32.h"

namespace MetricData {

// Where on the test run a value was taken. Arrays of these are used from the
// front; the first free entry ends the used part, entry 0 is the standard one.
struct TOBREKK_API position_dim {
  enum position_type : std::int32_t {
    free_entry = 0,
    given = 1,              // stored with a single value or set by a caller
    from_set_point = 2,     // a set-point slot of the result
    from_trigger_slot = 3,  // the set-point slot a trigger dimension names
  };

  position_dim() : unit(cuNone) {}
  position_dim(float v, const CMeasuringUnit& u, position_type t) : value(v), unit(u), type(t) {}

  float value = 0.0f;
  CMeasuringUnit unit;
  position_type type = free_entry;
};

constexpr int kPositions = 32;
using positions_t = std::array<position_dim, kPositions>;

// Append positions after the last used entry, each with the unit of its
// application signal; true when at least one was added. From the set-point
// slots that a trigger's dimensions name (type 3), in dimension order:
TOBREKK_API bool trigger_to_position(int mode, int trigger, const CSetPointInterface& sp, positions_t& pos);
// From every defined set-point slot (type 2), in slot order:
TOBREKK_API bool set_point_to_position(const CSetPointInterface& sp, positions_t& pos);

}  // namespace MetricData

class TobrekkSigCurve;
class TobrekkStoreSValue;

class TOBREKK_API CMeasuringResultLimitScalar : public CMeasuringResultScalar {
public:
  using limit_type_t = QVLimitBase::limit_type_t;
  static constexpr int kLimits = 8;

  CMeasuringResultLimitScalar();
  explicit CMeasuringResultLimitScalar(float value);
  CMeasuringResultLimitScalar(const CMeasuringResultLimitScalar& other);
  // The raw result with no limits; positions from its trigger, else from
  // its set point.
  explicit CMeasuringResultLimitScalar(const CMeasuringResultScalar& result);
  // Rebuilt from the stored form: value, context, expiry, the standard limit
  // and its type, and the standard position as a given one.
  explicit CMeasuringResultLimitScalar(const TobrekkStoreSValue& stored);
  ~CMeasuringResultLimitScalar() override;
  CMeasuringResultLimitScalar& operator=(const CMeasuringResultLimitScalar& other);

  std::array<float, kLimits>& Limit() { return m_limit; }
  const std::array<float, kLimits>& Limit() const { return m_limit; }
  std::array<limit_type_t, kLimits>& Limit_Type() { return m_limitType; }
  const std::array<limit_type_t, kLimits>& Limit_Type() const { return m_limitType; }
  float& Average() { return m_average; }
  float Average() const { return m_average; }
  MetricData::positions_t& Position() { return m_position; }
  const MetricData::positions_t& Position() const { return m_position; }

  float StdLimit() const { return m_limit[0]; }
  limit_type_t StdLimitType() const { return m_limitType[0]; }
  limit_type_t& StdLimitType() { return m_limitType[0]; }
  void SetStdLimit(float limit) { m_limit[0] = limit; }
  void SetStdPos(float value, MetricData::position_dim::position_type type, const CMeasuringUnit& unit) {
    m_position[0] = MetricData::position_dim(value, unit, type);
  }
  // Entry 0 when it is used, else the value of the trigger's set-point slot, else 0.
  float StdPos() const;
  // The set-point slot of the trigger signal, or -1.
  int StdTriggerPos() const;
  bool SetStdTriggerPos(float value);

  // Default positions, and every set-point slot value 0.
  void ClearPosition();

  // The flat image is the plain scalar result's.
  unsigned __int64 length() const override;
  unsigned __int64 read(const void* source) override;
  unsigned __int64 write(void* destination) const override;

private:
  std::array<float, kLimits> m_limit{};
  std::array<limit_type_t, kLimits> m_limitType{};
  float m_average = 0.0f;
  MetricData::positions_t m_position;
};

// The standard positions of many single values one after another: the
// signals of the trigger of each (test step, instrument parameter) are
// looked up once. The parameter tables must stay as they are while it is
// used; clear forgets what was looked up.
class TOBREKK_API CStdPosLookup {
public:
  CStdPosLookup();
  ~CStdPosLookup();
  // As value.StdPos().
  float StdPos(const CMeasuringResultLimitScalar& value);
  void clear();

private:
  struct Entry {
    int mode;
    int parameter;
    std::uint32_t first;  // in m_signals
    std::uint32_t count;
  };
  const Entry& EntryOf(int mode, int parameter);

  std::vector<Entry> m_entries;  // by test step, then parameter
  std::vector<int> m_signals;
  std::size_t m_last = 0;  // the entry found last, tried first
};

class TOBREKK_API CMeasuringResultLimitCurve : public CSignalieee32 {
public:
  using limit_type_t = QVLimitBase::limit_type_t;

  // One limit curve, and once the curve has been evaluated against it, the
  // smallest distance to it (negative where the limit is violated).
  class TOBREKK_API LimitsItem {
  public:
    LimitsItem() = default;
    explicit LimitsItem(const CDescriptionInterface& description) : m_curve(description) {}

    CSignalieee32& Curve() { return m_curve; }
    const CSignalieee32& Curve() const { return m_curve; }
    limit_type_t& Type() { return m_type; }
    limit_type_t Type() const { return m_type; }
    bool& DistanceSet() { return m_distanceSet; }
    bool DistanceSet() const { return m_distanceSet; }
    std::uint64_t& DistanceIndex() { return m_distanceIndex; }
    std::uint64_t DistanceIndex() const { return m_distanceIndex; }
    float& Distance() { return m_distance; }
    float Distance() const { return m_distance; }

  private:
    CSignalieee32 m_curve;
    limit_type_t m_type = QVLimitBase::no_direction;
    bool m_distanceSet = false;
    std::uint64_t m_distanceIndex = 0;
    float m_distance = 0.0f;
  };

  CMeasuringResultLimitCurve();
  CMeasuringResultLimitCurve(const CMeasuringResultLimitCurve& other);
  // The raw signal with no limit items; positions as for a raw scalar.
  explicit CMeasuringResultLimitCurve(const CSignalieee32& signal);
  // The stored curve with one limit item of its shape; no positions, the
  // header a new signal's.
  explicit CMeasuringResultLimitCurve(const TobrekkSigCurve& curve);
  ~CMeasuringResultLimitCurve() override;
  CMeasuringResultLimitCurve& operator=(const CMeasuringResultLimitCurve& other);
  // The curve's shape and samples under a new result id, and exactly one
  // limit item (the first keeps its type and distance); positions stay.
  CMeasuringResultLimitCurve& operator=(const TobrekkSigCurve& curve);

  // Whether the curve has this result's shape: length, axes and channels,
  // steps (exactly) and units.
  bool IsCompatible(const TobrekkSigCurve& curve) const;

  std::vector<LimitsItem>& Limit() { return m_limit; }
  const std::vector<LimitsItem>& Limit() const { return m_limit; }
  MetricData::positions_t& Position() { return m_position; }
  const MetricData::positions_t& Position() const { return m_position; }

  // The float signal's comparison, and as many elements.
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override;
  // As the float signal's (defined here: the signal DLL does not export its
  // inline members for classes of other libraries to build on).
  std::uint32_t element_size() const override;
  const void* data() const override;

private:
  std::vector<LimitsItem> m_limit;
  MetricData::positions_t m_position;
};
