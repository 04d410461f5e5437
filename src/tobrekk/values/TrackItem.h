// A track: the values of one key over the positions of a test run, ordered
// by their cell, with the units of the values and of the positions. Made
// for scalar tracks and curve tracks; the library exports both.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <utility>

#include "pellarin/tables/TableFields.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/ValueStoreItemBase.h"
#include "undrava/MeasuringUnit.h"

template <class T>
class QValueStoreTrackItem : public QValueStoreItemBase {
public:
  using points_t = std::map<std::int64_t, T>;

  // Out of line: an inline member of the exported instantiations is not
  // exported, and a caller that does not inline it fails to link.
  QValueStoreTrackItem();
  // Takes the context word and the expiry of the result; no points yet.
  explicit QValueStoreTrackItem(const CMeasuringResultBaseInterface& result)
      : QValueStoreItemBase(result), m_valueUnit(cuNone), m_positionUnit(cuNone) {}
  QValueStoreTrackItem(const QValueStoreTrackItem& other) = default;
  QValueStoreTrackItem(QValueStoreTrackItem&& other) noexcept
      : QValueStoreItemBase(other),
        m_points(std::move(other.m_points)),
        m_reserved(other.m_reserved),
        m_valueUnit(other.m_valueUnit),
        m_positionUnit(other.m_positionUnit) {
    other.m_points.clear();
  }
  QValueStoreTrackItem& operator=(const QValueStoreTrackItem& other) = default;
  ~QValueStoreTrackItem() override = default;

  std::uint64_t elements() const override { return m_points.size(); }
  bool _description_eq(const CMeasuringResultBaseInterface& other) const override {
    const auto* track = dynamic_cast<const QValueStoreTrackItem*>(&other);
    return track && track->m_reserved == m_reserved && track->m_valueUnit == m_valueUnit &&
           track->m_positionUnit == m_positionUnit;
  }

  points_t& Points() { return m_points; }
  const points_t& Points() const { return m_points; }
  std::uint32_t Reserved() const { return m_reserved; }
  CMeasuringUnit& ValueUnit() { return m_valueUnit; }
  const CMeasuringUnit& ValueUnit() const { return m_valueUnit; }
  CMeasuringUnit& PositionUnit() { return m_positionUnit; }
  const CMeasuringUnit& PositionUnit() const { return m_positionUnit; }

private:
  friend struct TableType::Fields<QValueStoreTrackItem>;

  points_t m_points;
  std::uint32_t m_reserved = 0;
  CMeasuringUnit m_valueUnit;
  CMeasuringUnit m_positionUnit;
};

extern template class TOBREKK_API QValueStoreTrackItem<CMeasuringResultLimitScalar>;
extern template class TOBREKK_API QValueStoreTrackItem<CMeasuringResultLimitCurve>;
