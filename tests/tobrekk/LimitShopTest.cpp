// The limit shop over a loaded parameter database: the learned band of
// single values within their bounds, the fixed bound until enough is
// learned, keys without learn procedure or without their band row, and the
// limits of matrices.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ServerLoading.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace limitshoptest {

// Procedure 1: base learn count 5, attack time 0 (correction factor 1).
// Single values 11 to 14: upper [0, 200], upper [0, 105], lower [0, 200],
// lower [95, 200], all with P 1, K 3, O 0.5; 15 the same as 11 without learn
// parameters; 16 without its band row; 17 of limit type 0. Matrices (their
// limit type is the instrument parameter's): 40 upper (area 1 .. 9), 41 the
// same without learn parameters, 42 lower.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t3700 Matrix\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t40 3700 M40 2 0 0\r\n\t41 3700 M41 2 0 0\r\n\t42 3700 M42 1 0 0\r\n}\r\n"
    "<TLearnProcedures>: {\r\n\t1 100 5 0.0 Five 0.0\r\n}\r\n"
    "<TIpLearnParams>: {\r\n"
    "\t1 1001 3 -1 11 -1 1 0 0 0\r\n\t1 1001 3 -1 12 -1 1 0 0 0\r\n\t1 1001 3 -1 13 -1 1 0 0 0\r\n"
    "\t1 1001 3 -1 14 -1 1 0 0 0\r\n\t1 1001 3 -1 16 -1 1 0 0 0\r\n\t1 1001 3 -1 17 -1 1 0 0 0\r\n"
    "\t1 3700 3 -1 40 -1 1 0 0 0\r\n\t1 3700 3 -1 42 -1 1 0 0 0\r\n"
    "}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 1001 3 -1 11 -1 42 0.5 3 0 1\r\n\t1 1001 3 -1 12 -1 42 0.5 3 0 1\r\n\t1 1001 3 -1 13 -1 42 0.5 3 0 1\r\n"
    "\t1 1001 3 -1 14 -1 42 0.5 3 0 1\r\n\t1 1001 3 -1 15 -1 42 0.5 3 0 1\r\n\t1 1001 3 -1 17 -1 42 0.5 3 0 1\r\n"
    "\t1 3700 3 -1 40 -1 43 0.5 3 0 1\r\n\t1 3700 3 -1 41 -1 43 0.5 3 0 1\r\n\t1 3700 3 -1 42 -1 43 0.5 3 0 1\r\n"
    "}\r\n"
    "<TLimSValue>: {\r\n"
    "\t1 1001 3 -1 11 -1 1 0 200 2\r\n\t1 1001 3 -1 12 -1 1 0 105 2\r\n\t1 1001 3 -1 13 -1 1 0 200 1\r\n"
    "\t1 1001 3 -1 14 -1 1 95 200 1\r\n\t1 1001 3 -1 15 -1 1 0 200 2\r\n\t1 1001 3 -1 16 -1 1 0 200 2\r\n"
    "\t1 1001 3 -1 17 -1 1 -10 200 0\r\n"
    "}\r\n"
    "<TLimArea>: {\r\n\t1 3700 3 -1 40 -1 1 1 9\r\n\t1 3700 3 -1 41 -1 1 1 9\r\n\t1 3700 3 -1 42 -1 1 1 9\r\n}\r\n";

// Builds a key that differs only in parameter and instrument; mode 1, channel 3 and the three -1
// fields match the rows of the tables, so a lookup with it finds them.
QClavis Key(int parameter, int instrument = 1001) { return QClavis(1, instrument, 3, -1, parameter, -1); }

// Both texts are beginnings, not whole messages: Said() compares them with the start of what was
// reported.
const wchar_t kNoLearnParameters[] = L"Found no learn parameters for";
const wchar_t kSValueSummary[] =
    L"CTobrekkLimitShop::GenerateSValueLimits(): Some limits couldn't be generated. Please find details in the "
    L"output window.\n";

class LimitShop : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    // A failed load ends SetUp with a fatal failure, so the test body does not run against missing
    // parameters.
    ASSERT_TRUE(LoadServer(kTables));
  }

  // A stored value of the key and, when n is not 0, its learned statistics.
  void Value(int parameter, unsigned n, float mean = 100.0f, float squareMean = 10004.0f) {
    // The stored value 50 lies far from the learned mean 100, so a limit or average near 100 can
    // come only from the learned statistics.
    CMeasuringResultLimitScalar s(50.0f);
    s.clavis() = Key(parameter).idx;
    s.Unit() = CMeasuringUnit(cuVolt);
    // The mark for "no limit was set": none of the expected limits is -1, so a key that the shop
    // passes over can be told from one limited to 0.
    s.SetStdLimit(-1.0f);
    m_values.Insert(s, 1);
    // With n 0 the learn store gets no entry, which is not the same as an entry with count 0. The
    // default statistics give a spread of sqrt(10004 - 100 * 100) = 2.
    if (n != 0)
      m_learn.LearnedSingleValue().insert_or_assign(Key(parameter), TobrekkLearnSValue(0, n, 0, mean, squareMean));
  }

  // The key must have been inserted before, since the result of find() is used unchecked.
  const CMeasuringResultLimitScalar& Stored(int parameter) {
    return m_values.SingleValueMap().find(Key(parameter))->second;
  }

  // Counts the messages of category Detail that begin with the text; rfind from position 0 can
  // match only at the very start.
  int Said(const std::wstring& start) const {
    int n = 0;
    for (const auto& m : m_messages)
      n += m.category == PrWin::Detail && m.text.rfind(start, 0) == 0;
    return n;
  }

  CTobrekkValueStore m_values;
  // Built on m_values, so it has to stay declared after it: members are initialised in the order
  // of declaration.
  CTobrekkLearnStore m_learn{m_values, -1};
};

// The band is P percent of the mean plus K times the spread plus O: 1 + 3 * 2 + 0.5 = 7.5 for mean
// 100. An upper limit adds it and a lower one subtracts it. The results 107.5 and 92.5 are then
// held within the bounds of the limit row, which gives 105 for key 12 and 95 for key 14.
TEST_F(LimitShop, TheLearnedBandWithinTheBoundsOrTheFixedBound) {
  struct Case {
    int parameter;
    unsigned n;
    float limit;
    QVLimitBase::limit_type_t type;
  };
  const Case cases[] = {
      {11, 10, 107.5f, QVLimitBase::upper_limit},  // 100 + (1 + 2 * 3 + 0.5)
      {12, 10, 105.0f, QVLimitBase::upper_limit},  // clamped to the maximum bound
      {13, 10, 92.5f, QVLimitBase::lower_limit},
      {14, 10, 95.0f, QVLimitBase::lower_limit},  // clamped to the minimum bound
      {11, 3, 200.0f, QVLimitBase::upper_limit},  // fewer than the base learn count
      {13, 3, 0.0f, QVLimitBase::lower_limit},
      {14, 0, 95.0f, QVLimitBase::lower_limit},  // never learned
  };
  for (const Case& c : cases) {
    // Parameters come back in later cases, so both stores start empty. Otherwise the last case
    // would find the learned entry that key 14 got earlier, and its average would be 100 instead
    // of 0.
    m_values.DismissValues();
    m_learn.PurgeStore();
    m_messages.clear();
    Value(c.parameter, c.n);
    CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
    const auto& s = Stored(c.parameter);
    EXPECT_FLOAT_EQ(s.StdLimit(), c.limit) << c.parameter << " n " << c.n;
    EXPECT_EQ(s.StdLimitType(), c.type) << c.parameter;
    // With count 3 the limit is the fixed bound, yet the mean of those three is still written to
    // the value.
    EXPECT_FLOAT_EQ(s.Average(), c.n ? 100.0f : 0.0f) << "the learned mean, also for a fixed limit";
    // Falling back to the fixed bound is a normal result and is not reported.
    EXPECT_TRUE(m_messages.empty()) << c.parameter;
  }
}

TEST_F(LimitShop, WithoutLearnProcedureAnyCountLearnsWithoutSpread) {
  // A single learned value is enough here, as there is no base learn count to reach. The spread of
  // 2 in the statistics is ignored; with it the limit would be 107.5.
  Value(15, 1);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_FLOAT_EQ(Stored(15).StdLimit(), 101.5f) << "sigma 0: 100 + 1 + 0.5";
  // The key is reported once and the run adds one summary, although a limit was set.
  EXPECT_EQ(Said(kNoLearnParameters), 1);
  EXPECT_EQ(Said(kSValueSummary), 1);

  m_values.DismissValues();
  m_learn.PurgeStore();
  Value(15, 0);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_FLOAT_EQ(Stored(15).StdLimit(), 200.0f) << "never learned: the fixed bound";
}

TEST_F(LimitShop, AValueWithoutBandRowIsReportedAndKeepsItsLimit) {
  // Key 16 has a limit row and learn parameters but no row with P, K and O, so no band can be
  // computed even with count 10.
  Value(16, 10);
  Value(11, 10);
  Value(99, 10);  // no limit row: not limited, not reported
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_FLOAT_EQ(Stored(16).StdLimit(), -1.0f);
  EXPECT_FLOAT_EQ(Stored(99).StdLimit(), -1.0f);
  EXPECT_FLOAT_EQ(Stored(11).StdLimit(), 107.5f) << "the next value is still limited";
  // Exactly one report shows that key 99 passed silently.
  EXPECT_EQ(Said(L"SValue Limit not parametrized for"), 1);
  EXPECT_EQ(Said(kSValueSummary), 1);
  EXPECT_EQ(m_messages.back().style, PrWin::Warning);
}

TEST_F(LimitShop, ALimitWithoutDirection) {
  // Without direction the limit is 0 held within the bounds, and since -10 <= 0 <= 200 it stays 0,
  // whatever was learned.
  Value(17, 10);  // learned: max(-10, min(200, 0))
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_FLOAT_EQ(Stored(17).StdLimit(), 0.0f);
  m_values.DismissValues();
  m_learn.PurgeStore();
  Value(17, 0);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_FLOAT_EQ(Stored(17).StdLimit(), 0.0f);
  // The messages are not cleared between the two halves, so this counts both runs together: one of
  // them reports, the other is silent.
  EXPECT_EQ(Said(L"No limit direction in SValueLimits\n"), 1);
}

// Generating limits also writes to the learn store: a key not yet learned gets an entry there,
// whose count 0 keeps it below the base learn count.
TEST_F(LimitShop, TheLearnStoreGainsAnEmptyEntryForANewKey) {
  Value(11, 0);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  const auto found = m_learn.LearnedSingleValue().find(Key(11));
  ASSERT_NE(found, m_learn.LearnedSingleValue().end());
  EXPECT_EQ(found->second.Count(), 0u);
}

// ------------------------------------------------------------------ matrices

class MatrixLimits : public LimitShop {
protected:
  // Stores a matrix of 3 by 2 samples. The samples 1 to 6 differ from each expected limit, so a
  // limit copied from them would show.
  void Matrix(int parameter) {
    QMatrix m;
    const float samples[6] = {1, 2, 3, 4, 5, 6};
    m.ImportData(samples, 3, 0.5f, CMeasuringUnit(cuHertz), 2, 1.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuVolt));
    m_values.InsertMatrix(Key(parameter, 3700), m, 1);
  }
  // Hides the scalar Stored() of the base class, so in the matrix tests the same call looks in the
  // matrix map. The key must exist here too.
  const QLimitMatrix& Stored(int parameter) { return m_values.MatrixLimitMap().find(Key(parameter, 3700))->second; }
  std::vector<float> Limits(int parameter) { return tobrekktest::Values(Stored(parameter).LimitData(), 6); }
};

TEST_F(MatrixLimits, AnUnlearnedMatrixTakesTheAreaValueAndSeedsItsLearnedShape) {
  Matrix(40);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(Stored(40).LimitState(), QVLimitBase::upper_limit);
  EXPECT_EQ(Limits(40), std::vector<float>(6, 9.0f));
  // The unlearned key leaves two zero matrices of the stored shape in the learn store, so later
  // learning can start from a matching size.
  const QLearnMatrix& learned = m_learn.LearnedMatrixMap().find(Key(40, 3700))->second;
  EXPECT_EQ(learned.Average().size(), 6u);
  EXPECT_EQ(learned.SqAverage().size(), 6u);
  EXPECT_TRUE(Stored(40).FitTogether(learned.Average()));
  EXPECT_EQ(tobrekktest::Values(learned.Average().data(), 6), std::vector<float>(6, 0.0f));
  EXPECT_TRUE(m_messages.empty());
}

// Each element gets its own band. 100 with square mean 10004 gives 100 - 7.5 = 92.5; 10 with 100
// has no spread and gives 10 - 0.1 - 0.5 = 9.4; 0 leaves just the offset, -0.5. The area 1 .. 9
// does not clamp a learned matrix: 92.5 and -0.5 both lie outside it.
TEST_F(MatrixLimits, ALearnedMatrixGetsTheBandPerElement) {
  Matrix(42);
  QLearnMatrix learned;
  QMatrix mean, square;
  const float m[6] = {100, 100, 100, 100, 10, 0};
  const float q[6] = {10004, 10004, 10004, 10004, 100, 0};
  mean.ImportData(m, 3, 0.5f, CMeasuringUnit(cuHertz), 2, 1.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuVolt));
  square.ImportData(q, 3, 0.5f, CMeasuringUnit(cuHertz), 2, 1.0f, CMeasuringUnit(cuNone), CMeasuringUnit(cuVolt));
  learned.Average() = mean;
  learned.SqAverage() = square;
  // Count 10 reaches the base learn count 5; the averages are used because their shape also equals
  // that of the stored matrix.
  learned.Count() = 10;
  m_learn.LearnedMatrixMap().insert_or_assign(Key(42, 3700), learned);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(Stored(42).LimitState(), QVLimitBase::lower_limit);
  const std::vector<float> expected{92.5f, 92.5f, 92.5f, 92.5f, 9.4f, -0.5f};
  const std::vector<float> limits = Limits(42);
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_NEAR(limits[i], expected[i], 1e-5f) << i;
}

// Unlike a single value, a matrix without learn procedure gets no limit from its band. The limit
// type is set before the failure, and the key's error is followed by one summary.
TEST_F(MatrixLimits, AMatrixWithoutLearnProcedureIsReportedWithoutLimit) {
  Matrix(41);
  CTobrekkLimitShop(m_values, m_learn).GenerateLimits();
  EXPECT_EQ(Stored(41).LimitState(), QVLimitBase::upper_limit) << "the state is still set";
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateMatrixLimits(): error calculating limits for"), 1);
  EXPECT_EQ(Said(L"CTobrekkLimitShop::GenerateMatrixLimits(): Some limits couldn't be generated."), 1);
}

}  // namespace limitshoptest
