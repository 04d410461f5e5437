// The single-value instruments: the seven operations with their units, the
// generation rule of the passes, and the trend against learned means.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "InstrumentTestSupport.h"
#include "fannulo/PrWin.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"

namespace svinstrumentstest {

// Parameters 11 and 12 are measured (instrument 1001); 20 .. 23 are
// calculated by CSvCalc from them; 23 chains on 22 on 21; 30 .. 32 are trends.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t10201 Calc\r\n\t10202 Trend\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 1001 A 1 0 0\r\n\t12 1001 B 1 0 0\r\n\t20 10201 C20 1 0 0\r\n"
    "\t21 10201 C21 1 0 0\r\n\t22 10201 C22 1 0 0\r\n\t23 10201 C23 1 0 0\r\n}\r\n"
    "<TLearnProcedures>: {\r\n\t1 5 2 5.0 Five 50.0\r\n\t2 0 0 5.0 Zero 50.0\r\n\t7 5 2 5.0 Other 50.0\r\n}\r\n";

class SvInstruments : public instrumenttest::InstrumentTest {
protected:
  static QClavis Key(int instrument, int parameter) { return QClavis(1, instrument, 3, -1, parameter, -1); }

  // Stores a value as if it had been measured: generation 1 is what pass 1 looks for. Context and
  // expiry are set so that a test can follow them into a calculated result.
  void Measure(int parameter, float value, const CMeasuringUnit& unit = CMeasuringUnit(cuNewton),
               std::uint32_t generation = 1, std::uint64_t context = 1) {
    CMeasuringResultLimitScalar result(value);
    result.clavis() = Key(1001, parameter).idx;
    result.Unit() = unit;
    result.context() = context;
    result.expire() = 5;
    m_values.Insert(result, generation);
  }
  // Gives 0 for a key that is not listed. Measured values start at generation 1 and results at 2,
  // so 0 can be told from both.
  std::uint32_t Generation(const QClavis& key) const {
    const auto& index = m_values.FinalScalarStore().ToValidateMap();
    const auto found = index.find(key);
    return found == index.end() ? 0 : found->second.tag;
  }

};

// Lists the four calculated keys whatever the test needs, and the caller adds only the operations.
// A key without an operation is passed over without a message.
std::string BinOpTables(const std::string& rows) {
  std::string keys = "<TIpParamAndStore>: {\r\n";
  for (int p : {20, 21, 22, 23}) keys += "\t1 10201 3 -1 " + std::to_string(p) + " -1 0 0 0 0 0\r\n";
  return std::string(kTables) + keys + "}\r\n<TIpSvBinOp>: {\r\n" + rows + "}\r\n";
}

struct BinOpCase {
  int type;
  float a, b;
  float expected;
  std::uint32_t unit;
  std::int16_t power;
};

TEST_F(SvInstruments, CalcComputesTheOperationsWithTheirUnits) {
  // Type 4 gives the share of the first operand in the sum: 1 of 1 + 3 is 25 percent. Type 5
  // relates the gap to the second operand: 10 of 100 is 10 percent. Type 3 raises the power of the
  // unit to 2, and type 7 leaves no unit.
  const BinOpCase cases[] = {
      {1, 1, 3, 4, cuNewton, 1},   {2, 1, 3, -2, cuNewton, 1},  {3, 2, 3, 6, cuNewton, 2},
      {4, 1, 3, 25, cuPercent, 1}, {5, 90, 100, 10, cuPercent, 1}, {6, 1, 3, 2, cuNewton, 1},
      {7, 3, 2, 1.5f, cuNone, 1},
  };
  for (const BinOpCase& c : cases) {
    SCOPED_TRACE(c.type);
    ASSERT_TRUE(LoadServer(BinOpTables("\t20 " + std::to_string(c.type) + " 0 11 0 12 -1\r\n")));
    // The value store lives through the whole loop, so without this the result of the previous
    // operation could be taken for the new one.
    m_values.DismissValues();
    Measure(11, c.a, CMeasuringUnit(cuNewton), 1, 1);
    // Context 6 differs from the first operand's 1, so the 7 expected in the result shows that
    // both operands went into it.
    Measure(12, c.b, CMeasuringUnit(cuNewton), 1, 6);
    CTobrekkLearnStore learn(m_values, -1);
    C2ndLevelInstrumentSet set(m_values, learn);
    set.CollectOutputKeys();
    // Index 0 is the calculation and index 1 the trend. A result of pass 1 is stored with
    // generation 2, which makes it an operand for pass 2.
    ASSERT_TRUE(set.Instruments()[0]->process(1));
    const CMeasuringResultLimitScalar* result = Single(Key(10201, 20));
    ASSERT_NE(result, nullptr);
    EXPECT_FLOAT_EQ(result->Value(), c.expected);
    EXPECT_EQ(result->Unit().unit(), c.unit);
    EXPECT_EQ(result->Unit().power(), c.power);
    EXPECT_EQ(result->context(), 7u);
    EXPECT_EQ(result->expire(), 5u);
    EXPECT_EQ(Generation(Key(10201, 20)), 2u);
  }
  EXPECT_TRUE(m_messages.empty());
}

// A unit that carries a power already is squared as a whole.
TEST_F(SvInstruments, CalcProductDoublesThePowerOfTheUnit) {
  ASSERT_TRUE(LoadServer(BinOpTables("\t20 3 0 11 0 12 -1\r\n")));
  // The third argument is the power. The product must give 2 + 2 = 4; adding just one to the power
  // would give 3.
  Measure(11, 2, CMeasuringUnit(cuNewton, 0, 2));
  Measure(12, 3, CMeasuringUnit(cuNewton, 0, 2));
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  set.RunPasses();
  ASSERT_NE(Single(Key(10201, 20)), nullptr);
  EXPECT_EQ(Single(Key(10201, 20))->Unit().power(), 4);
}

TEST_F(SvInstruments, CalcRefusesUnknownTypesAndDropsADivisionByZero) {
  // Types 0 and 8 lie just outside the known range 1 .. 7; key 22 divides by operand 12, which is
  // measured as 0.
  ASSERT_TRUE(LoadServer(BinOpTables("\t20 0 0 11 0 12 -1\r\n\t21 8 0 11 0 12 -1\r\n\t22 7 0 11 0 12 -1\r\n")));
  Measure(11, 1);
  Measure(12, 0);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  set.Instruments()[0]->process(1);
  EXPECT_EQ(Single(Key(10201, 20)), nullptr);
  EXPECT_EQ(Single(Key(10201, 21)), nullptr);
  EXPECT_EQ(Single(Key(10201, 22)), nullptr);
  // The first two messages belong to the unknown types and are compared in full; of the division
  // it is only required that something was reported.
  ASSERT_GE(m_messages.size(), 3u);
  EXPECT_EQ(m_messages[0], L"CSvCalc::process(): Calculation not supported for Clavis Run / Calc / Ch3 / (Nil) / C20 / (Nil)\n");
  EXPECT_EQ(m_messages[1], L"CSvCalc::process(): Calculation not supported for Clavis Run / Calc / Ch3 / (Nil) / C21 / (Nil)\n");
}

TEST_F(SvInstruments, CalcComputesWhenOneOperandIsOfThisPass) {
  ASSERT_TRUE(LoadServer(BinOpTables("\t20 1 0 11 0 12 -1\r\n")));
  Measure(11, 1);
  // Operand 2 is current but never listed (filled from learned data).
  CMeasuringResultLimitScalar learned(3.0f);
  learned.clavis() = Key(1001, 12).idx;
  // Generation 0 makes the value available as an operand but belongs to no pass, so it cannot
  // start a calculation by itself.
  m_values.Insert(learned, 0);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  // Pass 2 is asked first on purpose: operand 11 has generation 1 and operand 12 is not listed, so
  // nothing is due. In pass 1 operand 11 is due and 1 + 3 = 4 is stored.
  EXPECT_FALSE(set.Instruments()[0]->process(2));
  EXPECT_EQ(Single(Key(10201, 20)), nullptr);
  EXPECT_TRUE(set.Instruments()[0]->process(1));
  ASSERT_NE(Single(Key(10201, 20)), nullptr);
  EXPECT_FLOAT_EQ(Single(Key(10201, 20))->Value(), 4.0f);
  // Both operands are of pass 1: pass 2 leaves the key alone.
  EXPECT_FALSE(set.Instruments()[0]->process(2));
}

// 21 = 11 + 12, 22 = 21 + 21, 23 = 22 + 22: one pass per link, then a
// round that stores nothing.
TEST_F(SvInstruments, CalcChainTakesOnePassPerLink) {
  // With 11 = 1 and 12 = 2 the chain gives 21 = 3, 22 = 6 and 23 = 12. Pass 1 stores 21 with
  // generation 2, which makes 22 due in pass 2, and its generation 3 makes 23 due in pass 3.
  ASSERT_TRUE(LoadServer(BinOpTables("\t21 1 0 11 0 12 -1\r\n\t22 1 0 21 0 21 -1\r\n\t23 1 0 22 0 22 -1\r\n")));
  Measure(11, 1);
  Measure(12, 2);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  set.RunPasses();
  EXPECT_EQ(Generation(Key(10201, 21)), 2u);
  EXPECT_EQ(Generation(Key(10201, 22)), 3u);
  EXPECT_EQ(Generation(Key(10201, 23)), 4u);
  ASSERT_NE(Single(Key(10201, 23)), nullptr);
  EXPECT_FLOAT_EQ(Single(Key(10201, 23))->Value(), 12.0f);
  EXPECT_FALSE(set.Instruments()[0]->process(5));
  EXPECT_TRUE(m_messages.empty());
}

// A derived operand with a measured one: computed in the pass of the measured
// operand and again in the pass after its derived one.
TEST_F(SvInstruments, CalcOfADerivedAndAMeasuredOperandRunsInBothPasses) {
  ASSERT_TRUE(LoadServer(BinOpTables("\t21 1 0 11 0 12 -1\r\n\t22 1 0 21 0 12 -1\r\n")));
  Measure(11, 1);
  Measure(12, 2);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  // Key 22 is due already in pass 1, because its operand 12 was measured, and so gets generation 2
  // along with key 21.
  EXPECT_TRUE(set.Instruments()[0]->process(1));
  EXPECT_EQ(Generation(Key(10201, 22)), 2u);
  // The listed key keeps its first generation; the value is the new one.
  EXPECT_TRUE(set.Instruments()[0]->process(2));
  // Key 22 kept generation 2 when it was computed again, so nothing is due in pass 3. A new
  // generation for each recomputation would keep the passes going.
  EXPECT_FALSE(set.Instruments()[0]->process(3));
  // 21 is 1 + 2 = 3, and 22 adds operand 12 again: 3 + 2 = 5.
  EXPECT_FLOAT_EQ(Single(Key(10201, 22))->Value(), 5.0f);
}

std::string TrendTables(const std::string& rows) {
  return std::string(kTables) +
         "<TIpParamAndStore>: {\r\n\t1 10202 3 -1 30 -1 0 0 0 0 0\r\n\t1 10202 3 -1 31 -1 0 0 0 0 0\r\n"
         "\t1 10202 3 -1 32 -1 0 0 0 0 0\r\n}\r\n<TIpSvTrend>: {\r\n" +
         rows + "}\r\n";
}

TEST_F(SvInstruments, TrendOfTheCurrentValueAgainstItselfIsZero) {
  // Key 30 names no procedure, and key 31 names procedure 2, whose row has zeros where the others
  // have 5 and 2. Neither needs a learned mean, so 4.5 is compared with itself and no missing
  // learning machine is reported.
  ASSERT_TRUE(LoadServer(TrendTables("\t30 11 1 -1 -1 0.0 0.0\r\n\t31 11 1 2 -1 0.0 0.0\r\n")));
  Measure(11, 4.5f);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_TRUE(set.Instruments()[1]->process(1));
  for (int p : {30, 31}) {
    ASSERT_NE(Single(Key(10202, p)), nullptr) << p;
    EXPECT_FLOAT_EQ(Single(Key(10202, p))->Value(), 0.0f);
    EXPECT_EQ(Single(Key(10202, p))->Unit().unit(), static_cast<std::uint32_t>(cuNewton));
    EXPECT_EQ(Generation(Key(10202, p)), 2u);
  }
  EXPECT_TRUE(m_messages.empty());
}

// Key 30 needs procedure 1, which a registered store keeps; 31 needs 7,
// which no store keeps; 32 needs 1 on a key the store never learned.
TEST_F(SvInstruments, TrendTakesLearnedMeansAndReportsAMissingMachineOnce) {
  ASSERT_TRUE(LoadServer(TrendTables(
      "\t30 11 1 1 -1 0.0 0.0\r\n\t31 11 1 7 -1 0.0 0.0\r\n\t32 12 1 -1 1 0.0 0.0\r\n")));
  Measure(11, 4.5f);
  Measure(12, 2.0f);
  CTobrekkLearnStore machine(m_values, 1);
  // Only key 11 gets a learned mean, so the trend of 30 is 4.5 - 1.5 = 3.
  machine.LearnedSingleValue()[Key(1001, 11)].Mean() = 1.5f;
  auto& registry = CEvStoreServer<CTobrekkLearnStore>::Object();
  // This registry is shared by the process and is not emptied by the code above, so stores left by
  // other tests are removed before the machine is registered.
  registry.Release(-1);
  int owner = 0;
  ASSERT_GE(registry.Register(reinterpret_cast<CObject*>(&owner), L"Machine", &machine), 1);
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  set.CollectOutputKeys();
  EXPECT_TRUE(set.Instruments()[1]->process(1));
  // Released before the checks: a failing ASSERT leaves the test at once, and the registry would
  // then keep the address of the local machine store.
  registry.Release(-1);
  ASSERT_NE(Single(Key(10202, 30)), nullptr);
  EXPECT_FLOAT_EQ(Single(Key(10202, 30))->Value(), 3.0f);
  EXPECT_EQ(Single(Key(10202, 31)), nullptr);
  ASSERT_NE(Single(Key(10202, 32)), nullptr);
  // The store for procedure 1 exists but has no mean for key 12, so the value is compared with
  // itself, 2 - 2 = 0, and nothing is reported.
  EXPECT_FLOAT_EQ(Single(Key(10202, 32))->Value(), 0.0f);
  // Comparing the whole list shows that only the procedure without a store is reported, and only
  // once.
  EXPECT_EQ(m_messages,
            (std::vector<std::wstring>{
                L"CSvTrend::process(): There are learning procedures requested with no learning machine "
                L"maintaining it\n"}));
}

}  // namespace svinstrumentstest
