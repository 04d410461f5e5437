// The lookups of modes, gears, rotors and speed sources over the store's
// tables: one exact-key lookup each, -1 meaning none in arguments and
// results. The modes given here are base modes.
#pragma once

#include "pellarin/store/ParamStore.h"

#include "hovrandi/Ratio.h"

class PELLARIN_API CQtStoreLookup {
public:
  explicit CQtStoreLookup(const CQtParamStore& store) : m_store(&store) {}

  // The physical mode of the mode's "<TModeProperty>" record.
  int PhysModeOf(int mode) const;
  // The physical gear of a gear in the mode's physical mode; a gear without
  // a row is itself.
  int PhysicalGear(int mode, int gear) const;
  int PhysicalGearInPhysMode(int physMode, int gear) const;
  // The rotor's speed source, else with reference its reference source.
  int RotorSpeedSource(int physMode, int rotor, bool withReference) const;
  // The rotor of an order source; a source without a row is itself.
  int OrderSourceRotor(int physMode, int orderSource) const;
  // The application signal of a speed source.
  int SpeedSourceAppId(int speedSource) const;
  // The "<TRotorSpeed>" row of the rotor's physical gear, else of the rotor;
  // null when neither has one.
  const QVRotorSpeeds* RotorSpeedRecord(int mode, int rotor) const;
  double SpeedFactor(int mode, int rotor) const;
  // Numerator over denominator; with denominator 0 the ratio nearest to the
  // factor; without a row the ratio of 0.
  numeric::CRatio SpeedRatio(int mode, int rotor) const;

private:
  const CQtParamStore* m_store;
};
