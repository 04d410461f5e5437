#include "pellarin/store/StoreLookup.h"

namespace storelookup {

// The reference of the key's row, or fallback.
template <class Table, class Key>
int Reference(const Table& table, const Key& key, int fallback) {
  const auto row = table.find(key);
  return row != table.end() ? row->second.ref : fallback;
}

}  // namespace storelookup

int CQtStoreLookup::PhysModeOf(int mode) const {
  if (mode == -1)
    return -1;
  const auto row = m_store->m_TModeProperty.find(QIdx1(mode));
  return row != m_store->m_TModeProperty.end() ? row->second.phys_mode : -1;
}

int CQtStoreLookup::PhysicalGear(int mode, int gear) const { return PhysicalGearInPhysMode(PhysModeOf(mode), gear); }

int CQtStoreLookup::PhysicalGearInPhysMode(int physMode, int gear) const {
  if (physMode == -1 || gear == -1)
    return -1;
  return storelookup::Reference(m_store->m_TVirtual2PhysGear, QIdx2(physMode, gear), gear);
}

int CQtStoreLookup::RotorSpeedSource(int physMode, int rotor, bool withReference) const {
  const int source = storelookup::Reference(m_store->m_TRotorSpeedSource, QIdx2(physMode, rotor), -1);
  if (source != -1 || !withReference)
    return source;
  return storelookup::Reference(m_store->m_TRotorSpeedReference, QIdx2(physMode, rotor), -1);
}

int CQtStoreLookup::OrderSourceRotor(int physMode, int orderSource) const {
  if (physMode == -1 || orderSource == -1)
    return -1;
  return storelookup::Reference(m_store->m_TOrderSource2Rotor, QIdx2(orderSource, physMode), orderSource);
}

int CQtStoreLookup::SpeedSourceAppId(int speedSource) const {
  if (speedSource == -1)
    return -1;
  return storelookup::Reference(m_store->m_TSpeedSource, QIdx1(speedSource), -1);
}

const QVRotorSpeeds* CQtStoreLookup::RotorSpeedRecord(int mode, int rotor) const {
  if (mode == -1 || rotor == -1)
    return nullptr;
  const int physMode = PhysModeOf(mode);
  const int gear = PhysicalGear(mode, rotor);
  const auto& speeds = m_store->m_TRotorSpeed;
  auto row = speeds.find(QIdx2(physMode, OrderSourceRotor(physMode, gear)));
  if (row == speeds.end())
    row = speeds.find(QIdx2(physMode, OrderSourceRotor(physMode, rotor)));
  return row != speeds.end() ? &row->second : nullptr;
}

double CQtStoreLookup::SpeedFactor(int mode, int rotor) const {
  const QVRotorSpeeds* record = RotorSpeedRecord(mode, rotor);
  return record ? record->speed_factor : 0.0;
}

numeric::CRatio CQtStoreLookup::SpeedRatio(int mode, int rotor) const {
  const QVRotorSpeeds* record = RotorSpeedRecord(mode, rotor);
  if (!record)
    return numeric::CRatio(0.0);
  if (record->denominator == 0)
    return numeric::CRatio(record->speed_factor);
  return numeric::CRatio(record->numerator, record->denominator);
}
