#include "pellarin/store/TriggerStore.h"

#include "pellarin/store/ParamInstance.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>
#include <stdexcept>

namespace triggerstore {

// Whole cells between the bounds: 0 for a count that is negative, infinite
// or not a number, the largest count for a finite one beyond it.
unsigned CellCount(float stop, float start, float step) {
  const float count = (stop - start) / step;
  if (!std::isfinite(count) || count < 0.0f)
    return 0;
  if (count >= 4294967296.0f)
    return std::numeric_limits<unsigned>::max();
  return static_cast<unsigned>(count);
}

// The bit of a stored dimension (1 to 4); GCC's own exception says it
// otherwise.
unsigned DimensionBit(int stored) {
  const unsigned bit = static_cast<unsigned>(stored) - 1u;
  if (bit >= CTriggerStore::dimensions_d)
    throw std::out_of_range("invalid bitset position");
  return bit;
}

// The position of a cell edge or middle from the field values.
float Position(float units, const CTriggerStore::CInterval& iv) {
  return units * iv.step() + std::min(iv.start(), iv.stop());
}

float RowPosition(float units, const QVTriggerParams& row) {
  return units * row.step + std::min(row.start, row.stop);
}

// Field d of the key, a cells beyond it, as a signed 16-bit value, and the
// extent b of that dimension.
float ExtentUnits(__int64 cellKey, __int64 extentKey, unsigned dim) {
  const unsigned shift = 16u * dim;
  const unsigned a = static_cast<unsigned>(static_cast<std::uint64_t>(cellKey) >> shift) & 0xFFFFu;
  const unsigned b = static_cast<unsigned>(static_cast<std::uint64_t>(extentKey) >> shift) & 0xFFFFu;
  const int s = static_cast<std::int16_t>(static_cast<std::uint16_t>(a + b));
  return static_cast<float>(s) + (b == 0 ? 0.5f : 0.0f);
}

}  // namespace triggerstore

// The exported definition of the constant, for callers in other libraries
// that take its address.
constexpr unsigned CTriggerStore::dimensions_d;

// ----------------------------------------------------------- CInterval

CTriggerStore::CInterval::CInterval(float start, float step, unsigned len, bool raising)
    : m_start(start), m_len(len), m_step(step), m_stop(start + static_cast<float>(len) * step), m_raising(raising) {}

CTriggerStore::CInterval& CTriggerStore::CInterval::operator=(const QVTriggerParams& row) {
  set(row.start, row.step, row.stop);
  return *this;
}

// The cells are counted between the ordered bounds, so a falling grid has
// as many as the same grid given raising.
void CTriggerStore::CInterval::set(float start, float step, float stop) {
  m_start = start;
  m_step = step;
  m_stop = stop;
  m_raising = stop >= start;
  if (!m_raising)
    std::swap(m_start, m_stop);
  m_len = triggerstore::CellCount(m_stop, m_start, m_step);
}

void CTriggerStore::CInterval::clear() {
  m_start = 0.0f;
  m_len = 0;
  m_step = 1.0f;
  m_stop = 0.0f;
}

// ----------------------------------------------------------- cell keys

int CTriggerStore::Field(__int64 key, unsigned dim) {
  return static_cast<std::int16_t>(static_cast<std::uint16_t>(static_cast<std::uint64_t>(key) >> (16u * dim)));
}

bool CTriggerStore::cell(const CInterval& iv, unsigned dim, float value, __int64& cellKey, bool clamp) {
  if (dim >= dimensions_d)
    return false;
  const float x = value - iv.start();
  const float quotient = x / iv.step();
  if (std::isnan(quotient))
    return false;
  int index;
  if (quotient >= 2147483648.0f || quotient < -2147483648.0f) {
    // Beyond every cell; clamped to the nearer end.
    if (!clamp)
      return false;
    index = quotient > 0.0f ? 65535 : 0;
  } else {
    index = static_cast<int>(quotient);
    // A raising grid puts a value on a cell edge into the cell below.
    if (iv.raising() && static_cast<float>(index) * iv.step() - x == 0.0f)
      --index;
    if (clamp)
      index = std::clamp(index, 0, 65535);
    else if (static_cast<unsigned>(index) > 65535u)
      return false;
  }
  // Zero-extended, so that no other dimension's bits change.
  cellKey = static_cast<__int64>(static_cast<std::uint64_t>(cellKey) |
                                 (static_cast<std::uint64_t>(static_cast<std::uint16_t>(index)) << (16u * dim)));
  return true;
}

bool CTriggerStore::cell(const CIntervals& ivs, const CDimensions& values, __int64& cellKey, bool clamp) {
  __int64 key = 0;
  for (unsigned d = 0; d < dimensions_d; ++d) {
    if (ivs.mask[d] && values.mask[d] && !cell(ivs.intervals[d], d, values.values[d], key, clamp))
      return false;
  }
  cellKey = key;
  return true;
}

// A raising cell sits at its upper edge, a falling one at its lower edge.
bool CTriggerStore::position(const CInterval& iv, __int64 cellKey, unsigned dim, float& value) {
  if (dim >= dimensions_d)
    return false;
  value = triggerstore::Position(static_cast<float>(Field(cellKey, dim) + (iv.raising() ? 1 : 0)), iv);
  return true;
}

bool CTriggerStore::position(const CIntervals& ivs, __int64 cellKey, __int64 extentKey, CDimensions& out) {
  for (unsigned d = 0; d < dimensions_d; ++d)
    out.values[d] = triggerstore::Position(triggerstore::ExtentUnits(cellKey, extentKey, d), ivs.intervals[d]);
  out.mask.set();
  return true;
}

// ----------------------------------------------------------- the table

// Every row of the trigger with a stored dimension of 0 or more.
std::pair<CTriggerStore::row_iterator, CTriggerStore::row_iterator> CTriggerStore::param_range(int mode,
                                                                                                int trigger) const {
  const auto& table = m_instance->TriggerParam();
  const int base = m_instance->VirtMode2BaseMode(mode);
  auto last = table.lower_bound(QIdx3(base, trigger, INT_MAX));
  if (last != table.end() && last->first == QIdx3(base, trigger, INT_MAX))
    ++last;
  return {table.lower_bound(QIdx3(base, trigger, 0)), last};
}

const QVTriggerParams* CTriggerStore::row(int mode, int trigger, unsigned dim) const {
  if (dim >= static_cast<unsigned>(INT_MAX))
    return nullptr;
  const auto& table = m_instance->TriggerParam();
  const auto found =
      table.find(QIdx3(m_instance->VirtMode2BaseMode(mode), trigger, static_cast<int>(dim) + 1));
  return found != table.end() ? &found->second : nullptr;
}

int CTriggerStore::dimension(int mode, int trigger) const {
  const auto [first, last] = param_range(mode, trigger);
  int varying = -1;
  for (auto r = first; r != last; ++r) {
    if (r->second.kind == 1)
      continue;
    if (varying != -1)
      return -1;
    varying = r->first.idx[2] - 1;
  }
  return varying;
}

bool CTriggerStore::dimensions(int mode, int trigger, std::bitset<dimensions_d>& dims) const {
  dims.reset();
  const auto [first, last] = param_range(mode, trigger);
  for (auto r = first; r != last; ++r)
    dims.set(triggerstore::DimensionBit(r->first.idx[2]));
  return dims.any();
}

bool CTriggerStore::field(int mode, int trigger, unsigned dim, CInterval& out) const {
  const QVTriggerParams* found = row(mode, trigger, dim);
  if (!found)
    return false;
  out = *found;
  return true;
}

bool CTriggerStore::field(int mode, int trigger, CIntervals& out) const {
  out.mask.reset();
  const auto [first, last] = param_range(mode, trigger);
  for (auto r = first; r != last; ++r) {
    const unsigned d = triggerstore::DimensionBit(r->first.idx[2]);
    out.intervals[d] = r->second;
    out.mask.set(d);
  }
  return first != last;
}

int CTriggerStore::signal_id(int mode, int trigger, unsigned dim) const {
  const QVTriggerParams* found = row(mode, trigger, dim);
  return found ? found->signal_id : -1;
}

bool CTriggerStore::position(int mode, int trigger, __int64 cellKey, unsigned dim, float& value) const {
  const QVTriggerParams* found = dim < dimensions_d ? row(mode, trigger, dim) : nullptr;
  if (!found || (found->kind != 2 && found->kind != 3))
    return false;
  value = triggerstore::RowPosition(static_cast<float>(Field(cellKey, dim) + (found->kind == 2 ? 1 : 0)), *found);
  return true;
}

bool CTriggerStore::position(int mode, int trigger, __int64 cellKey, __int64 extentKey, CDimensions& out) const {
  out.mask.reset();
  const auto [first, last] = param_range(mode, trigger);
  for (auto r = first; r != last; ++r) {
    const unsigned d = triggerstore::DimensionBit(r->first.idx[2]);
    out.values[d] = triggerstore::RowPosition(triggerstore::ExtentUnits(cellKey, extentKey, d), r->second);
    out.mask.set(d);
  }
  return first != last;
}
