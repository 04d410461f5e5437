// The facade's questions about rotors, gears and speed sources, asked with
// the base mode of the given mode (RotorSpeedSource and
// RotorSpeedAppIdSource take theirs as given).
#include "pellarin/store/Distillate.h"
#include "pellarin/store/ParamInstance.h"

int CQtParamInstance::PhysicalGear(int mode, int rotor) const {
  return m_distillery->Distillate().Lookup().PhysicalGear(VirtMode2BaseMode(mode), rotor);
}

// Without a mode or a source the answer is rotor 0.
int CQtParamInstance::OrderSource2Rotor(int mode, int orderSource) const {
  if (mode == -1 || orderSource == -1)
    return 0;
  const CQtStoreLookup& lookup = m_distillery->Distillate().Lookup();
  // Order sources are looked up by physical mode, so a virtual mode takes two steps: first to its
  // base mode, then to the physical mode of that one.
  return lookup.OrderSourceRotor(lookup.PhysModeOf(VirtMode2BaseMode(mode)), orderSource);
}

// The mode goes into the lookup unchanged, so a caller that may hold a virtual mode has to reduce
// it first, as RotorSpeedSourceAppId does.
int CQtParamInstance::RotorSpeedSource(int mode, int rotor, bool withReference) const {
  if (mode == -1 || rotor == -1)
    return -1;
  const CQtStoreLookup& lookup = m_distillery->Distillate().Lookup();
  const int physMode = lookup.PhysModeOf(mode);
  // The rotor argument passes through OrderSourceRotor first, and the rotor found there is the one
  // whose speed source is asked for.
  return lookup.RotorSpeedSource(physMode, lookup.OrderSourceRotor(physMode, rotor), withReference);
}

int CQtParamInstance::RotorSpeedSourceAppId(int mode, int rotor, bool withReference) const {
  return m_distillery->Distillate().Lookup().SpeedSourceAppId(
      RotorSpeedSource(VirtMode2BaseMode(mode), rotor, withReference));
}

int CQtParamInstance::RotorSpeedAppIdSource(int appSignal) const {
  // A reverse search from the referenced signal to the key. If several sources refer to the same
  // signal, the first in table order is returned.
  for (const auto& [key, source] : m_distillery->m_TSpeedSource) {
    if (source.ref == appSignal)
      return key.idx[0];
  }
  return -1;
}

double CQtParamInstance::FrequencyRatioToGeneratingRotor(int mode, int rotorA, int rotorB) const {
  if (mode == -1 || rotorA == -1 || rotorB == -1)
    return 0.0;
  const CQtStoreLookup& lookup = m_distillery->Distillate().Lookup();
  const int base = VirtMode2BaseMode(mode);
  const double a = lookup.SpeedFactor(base, rotorA);
  // The ratio is B over A: factors of 2.0 for A and 0.5 for B give 0.25. A zero factor for A is
  // answered with 0.0 before the division.
  return a == 0.0 ? 0.0 : lookup.SpeedFactor(base, rotorB) / a;
}

double CQtParamInstance::RotorFrequencyRelativeToSpeedSourceRotor(int mode, int rotor, bool withReference) const {
  const int base = VirtMode2BaseMode(mode);
  // RotorSpeedSource takes its mode as given, so it is handed the base mode. The source it returns
  // is then used as a rotor in SpeedFactor.
  const int source = RotorSpeedSource(base, rotor, withReference);
  if (base == -1 || source == -1 || rotor == -1)
    return 0.0;
  const CQtStoreLookup& lookup = m_distillery->Distillate().Lookup();
  const double s = lookup.SpeedFactor(base, source);
  // A rotor factor of 3.0 and a source factor of 1.5 give 2.0, so the rotor turns twice as fast as
  // its source.
  return s == 0.0 ? 0.0 : lookup.SpeedFactor(base, rotor) / s;
}

numeric::CRatio CQtParamInstance::RotorSpeedRatio(int mode, int rotorA, int rotorB) const {
  if (mode == -1 || rotorA == -1 || rotorB == -1)
    return numeric::CRatio(0.0);
  const CQtStoreLookup& lookup = m_distillery->Distillate().Lookup();
  const int base = VirtMode2BaseMode(mode);
  // B over A, the same direction as in FrequencyRatioToGeneratingRotor, but computed and returned
  // as CRatio.
  return lookup.SpeedRatio(base, rotorB) / lookup.SpeedRatio(base, rotorA);
}

float CQtParamInstance::BaseOrder(int mode, int rotor) const {
  return m_distillery->Distillate().RotorInfo().BaseOrder(VirtMode2BaseMode(mode), rotor);
}

float CQtParamInstance::GearDiameter(int mode, int rotor) const {
  return m_distillery->Distillate().RotorInfo().GearDiameter(VirtMode2BaseMode(mode), rotor);
}

// A virtual mode may be passed here, unlike to RotorSpeedSource, because it is reduced to its base
// mode first.
int CQtParamInstance::SpeedInfoOfRotor(int mode, int rotor, bool withReference) const {
  return m_distillery->Distillate().RotorInfo().SpeedInfoOfRotor(VirtMode2BaseMode(mode), rotor, withReference);
}

CQtParamInstance::order_source_range_t CQtParamInstance::OrderSourceRange(int mode, int channel, int rotor,
                                                                          bool references) const {
  return m_distillery->Distillate().RotorInfo().OrderSourceRange(VirtMode2BaseMode(mode), channel, rotor, references);
}
