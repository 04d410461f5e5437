// The trigger store: the grids over which a test step records its values,
// one to four dimensions per (base mode, trigger) in "<TTriggerParam>", and
// the 64-bit cell key that packs one 16-bit cell index per dimension. The
// key is stored in archives and learn files, so its layout is fixed: the
// index of dimension d in bits 16·d to 16·d + 15, written unsigned and read
// back signed.
#pragma once

#include "pellarin/store/ParamStore.h"

#include <bitset>
#include <utility>

class CQtParamInstance;

class PELLARIN_API CTriggerStore {
public:
  static constexpr unsigned dimensions_d = 4;

  // One dimension of a grid: start ≤ stop always; raising says in which
  // direction it was given, which also picks the cell rule (a raising cell
  // holds (lower, upper] and sits at its upper edge, a falling one holds
  // [lower, upper) and sits at its lower edge).
  class PELLARIN_API CInterval {
  public:
    CInterval() = default;
    CInterval(float start, float step, unsigned len, bool raising);
    explicit CInterval(const QVTriggerParams& row) { *this = row; }
    CInterval& operator=(const QVTriggerParams& row);

    void set(float start, float step, float stop);
    // Raising stays as it is.
    void clear();

    float start() const { return m_start; }
    float stop() const { return m_stop; }
    float step() const { return m_step; }
    unsigned len() const { return m_len; }
    bool raising() const { return m_raising; }

  private:
    float m_start = 0.0f;
    unsigned m_len = 0;
    float m_step = 1.0f;
    float m_stop = 0.0f;
    bool m_raising = true;
  };

  struct CIntervals {
    CInterval intervals[dimensions_d];
    std::bitset<dimensions_d> mask;
  };

  struct CDimensions {
    float values[dimensions_d] = {};
    std::bitset<dimensions_d> mask;
  };

  explicit CTriggerStore(const CQtParamInstance& instance) : m_instance(&instance) {}
  ~CTriggerStore() {}

  unsigned max_dims() const { return dimensions_d; }

  // The one varying dimension of the trigger; -1 for none or several.
  int dimension(int mode, int trigger) const;
  // The dimensions that have a row; false for none.
  bool dimensions(int mode, int trigger, std::bitset<dimensions_d>& dims) const;
  // Out unchanged without the row.
  bool field(int mode, int trigger, unsigned dim, CInterval& out) const;
  bool field(int mode, int trigger, CIntervals& out) const;
  int signal_id(int mode, int trigger, unsigned dim) const;
  // The cell's position by the row's kind (2 raising, 3 falling); false for
  // a missing row or one that does not vary.
  bool position(int mode, int trigger, __int64 cellKey, unsigned dim, float& value) const;
  // The positions extentKey cells beyond the cell, or the middles of the
  // cell where the extent is 0, of every dimension with a row.
  bool position(int mode, int trigger, __int64 cellKey, __int64 extentKey, CDimensions& out) const;

  // ORs the value's cell index into field dim of the key; false, the key
  // unchanged, for an index outside 0 to 65535 unless clamp limits it, or
  // for a dimension of 4 or more.
  static bool cell(const CInterval& iv, unsigned dim, float value, __int64& cellKey, bool clamp);
  // The key of every dimension set in both; unchanged on a failure.
  static bool cell(const CIntervals& ivs, const CDimensions& values, __int64& cellKey, bool clamp);
  // False only for a dimension of 4 or more.
  static bool position(const CInterval& iv, __int64 cellKey, unsigned dim, float& value);
  static bool position(const CIntervals& ivs, __int64 cellKey, __int64 extentKey, CDimensions& out);

  // The signed 16-bit field of a dimension below 4.
  static int Field(__int64 key, unsigned dim);

private:
  using row_iterator = CQParamSeaTypedTable<CDbUniqueMap<QIdx3, QVTriggerParams>>::const_iterator;

  // The rows of every dimension of the trigger, in ascending order.
  std::pair<row_iterator, row_iterator> param_range(int mode, int trigger) const;
  const QVTriggerParams* row(int mode, int trigger, unsigned dim) const;

  const CQtParamInstance* m_instance;
};
