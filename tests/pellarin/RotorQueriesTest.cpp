// The rotor, gear and speed-source queries of the facade and the lookups
// under them.

#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <string>

namespace rotorqueriestest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;

// Mode 1 runs in physical mode 6; mode 2 has no property row.
const char kRqTables[] =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Bare\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
    "<TVirtual2PhysGear>: {\r\n\t6 30 31\r\n}\r\n"
    "<TOrderSource2Rotor>: {\r\n\t40 6 41\r\n\t40 7 49\r\n}\r\n"
    "<TRotorSpeedSource>: {\r\n\t6 41 50\r\n}\r\n"
    "<TRotorSpeedReference>: {\r\n\t6 42 51\r\n\t6 41 59\r\n}\r\n"
    "<TSpeedSource>: {\r\n\t50 10\r\n\t51 11\r\n\t52 10\r\n}\r\n"
    "<TRotorSpeed>: {\r\n\t6 31 4 0 0\r\n\t6 41 2.5 5 2\r\n\t6 42 2.5 5 0\r\n\t6 43 2 0 0\r\n\t6 44 3 0 0\r\n"
    "\t6 45 0 0 0\r\n\t6 46 1 1 1\r\n\t6 50 2 0 0\r\n}\r\n";

class RotorQueries : public StoreLoadingTest {
protected:
  Facade Loaded() {
    EXPECT_TRUE(Load(Source::lake, kRqTables));
    return Facade(m_store.get());
  }
};

TEST_F(RotorQueries, GearsAndOrderSources) {
  const Facade facade = Loaded();
  struct {
    int mode, gear, physical;
  } const gears[] = {{1, 30, 31}, {1, 33, 33}, {1, -1, -1}, {2, 30, -1}, {-1, 30, -1}};
  for (const auto& g : gears)
    EXPECT_EQ(facade.PhysicalGear(g.mode, g.gear), g.physical) << g.mode << " " << g.gear;

  EXPECT_EQ(facade.PhysModeId(1), 6);
  EXPECT_EQ(facade.OrderSource2Rotor(1, 40), 41) << "keyed (source, physical mode)";
  EXPECT_EQ(facade.OrderSource2Rotor(1, 44), 44);
  EXPECT_EQ(facade.OrderSource2Rotor(-1, 40), 0);
  EXPECT_EQ(facade.OrderSource2Rotor(1, -1), 0);
  EXPECT_EQ(facade.OrderSource2Rotor(2, 40), -1) << "no physical mode";
}

TEST_F(RotorQueries, SpeedSources) {
  const Facade facade = Loaded();
  struct {
    int mode, rotor;
    bool reference;
    int source, signal;
  } const cases[] = {
      {1, 41, false, 50, 10}, {1, 41, true, 50, 10},   // its own source wins
      {1, 40, false, 50, 10},                          // an order source asks for its rotor
      {1, 42, false, -1, -1}, {1, 42, true, 51, 11},   // only a reference
      {1, 43, true, -1, -1},  {-1, 41, false, -1, -1}, {1, -1, false, -1, -1}, {2, 41, false, -1, -1},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(facade.RotorSpeedSource(c.mode, c.rotor, c.reference), c.source) << c.mode << " " << c.rotor;
    EXPECT_EQ(facade.RotorSpeedSourceAppId(c.mode, c.rotor, c.reference), c.signal) << c.mode << " " << c.rotor;
  }
  EXPECT_EQ(facade.RotorSpeedAppIdSource(10), 50) << "the first in key order";
  EXPECT_EQ(facade.RotorSpeedAppIdSource(11), 51);
  EXPECT_EQ(facade.RotorSpeedAppIdSource(99), -1);
  EXPECT_EQ(m_store->Distillate().Lookup().SpeedSourceAppId(-1), -1);
}

TEST_F(RotorQueries, SpeedFactorsAndRatios) {
  const Facade facade = Loaded();
  const CQtStoreLookup& lookup = m_store->Distillate().Lookup();
  const numeric::CRatio fraction = lookup.SpeedRatio(1, 41);
  EXPECT_EQ(fraction.num(), 5);
  EXPECT_EQ(fraction.den(), 2);
  EXPECT_NEAR(lookup.SpeedRatio(1, 42).r(), 2.5, 1e-6) << "denominator 0: from the factor";
  EXPECT_TRUE(lookup.SpeedRatio(1, 47).is_zero() || lookup.SpeedRatio(1, 47).r() == 0.0) << "no row";
  EXPECT_DOUBLE_EQ(lookup.SpeedFactor(1, 30), 4.0) << "through the physical gear";
  EXPECT_DOUBLE_EQ(lookup.SpeedFactor(1, 33), 0.0);
  EXPECT_EQ(lookup.RotorSpeedRecord(-1, 41), nullptr);

  EXPECT_DOUBLE_EQ(facade.FrequencyRatioToGeneratingRotor(1, 43, 44), 1.5);
  EXPECT_DOUBLE_EQ(facade.FrequencyRatioToGeneratingRotor(1, 45, 44), 0.0);
  EXPECT_DOUBLE_EQ(facade.FrequencyRatioToGeneratingRotor(1, -1, 44), 0.0);
  EXPECT_DOUBLE_EQ(facade.RotorFrequencyRelativeToSpeedSourceRotor(1, 41, false), 1.25);
  EXPECT_DOUBLE_EQ(facade.RotorFrequencyRelativeToSpeedSourceRotor(1, 42, false), 0.0) << "no source";
  EXPECT_DOUBLE_EQ(facade.RotorFrequencyRelativeToSpeedSourceRotor(-1, 41, false), 0.0);

  EXPECT_NEAR(facade.RotorSpeedRatio(1, 46, 41).r(), 2.5, 1e-9);
  EXPECT_NEAR(facade.RotorSpeedRatio(1, 41, 46).r(), 0.4, 1e-9);
  EXPECT_EQ(facade.RotorSpeedRatio(1, -1, 41).r(), 0.0);
}

}  // namespace

}  // namespace rotorqueriestest
