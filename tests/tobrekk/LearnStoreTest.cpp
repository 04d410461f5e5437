// The learn store and its machines over a loaded parameter database: the
// learn procedure of a key, a series of single values learned by hand, the
// number to learn, the time constants, the selection of the machines,
// shift-force tracks, curves, curve tracks and matrices that change shape,
// restarting everything and cleaning up.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "ServerLoading.h"
#include "TrackStoreSupport.h"
#include "TobrekkTestSupport.h"
#include "tobrekk/tobrekk.h"

namespace learnstoretest {

// Procedures: 1 five values with attack 5 and decay 50, 2 one value, 3 none,
// 4 without end, 5 attack 2.9 (decay 0: as the attack), 6 attack -2.9,
// 7 three values with the plain mean. The learn parameters give the single
// values of parameters 11 to 16 the procedures 1 to 6; parameter 19 has
// none. Parameters 30 to 32 are shift-force tracks: a lower limit, an
// upper limit, no limit row. 20 a curve, 21 a curve track, 22 a curve
// track learning nothing, 23 a matrix. Mode 0x30000001 is a virtual mode of
// mode 1; only parameters 11 and 12 have rows of the parameter table.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Other\r\n\t7 Last\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 128 -1 0\r\n\t7 6 0 -1 0\r\n}\r\n"
    "<TAutoModeParamOrder>: {\r\n\t0 5\r\n}\r\n"
    "<TAutoModeParam>: {\r\n\t5 0 4 1 1 0 1 0 1 1\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t5000 Shift\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TLearnProcedures>: {\r\n"
    "\t1 5 2 5.0 Five 50.0\r\n"
    "\t2 1 0 5.0 One 50.0\r\n"
    "\t3 0 0 5.0 Zero 50.0\r\n"
    "\t4 -1 0 5.0 Endless 50.0\r\n"
    "\t5 3 0 2.9 Truncated 0.0\r\n"
    "\t6 3 0 -2.9 Negative 0.0\r\n"
    "\t7 3 0 10000.0 Mean 10000.0\r\n"
    "}\r\n"
    "<TIpLearnParams>: {\r\n"
    "\t1 1001 3 -1 11 -1 1 0 0 0\r\n"
    "\t1 1001 3 -1 12 -1 2 0 0 0\r\n"
    "\t1 1001 3 -1 13 -1 3 0 0 0\r\n"
    "\t1 1001 3 -1 14 -1 4 0 0 0\r\n"
    "\t1 1001 3 -1 15 -1 5 0 0 0\r\n"
    "\t1 1001 3 -1 16 -1 6 0 0 0\r\n"
    "\t1 5000 3 -1 30 -1 1 0 0 0\r\n"
    "\t1 5000 3 -1 31 -1 1 0 0 0\r\n"
    "\t1 5000 3 -1 32 -1 1 0 0 0\r\n"
    "\t1 2100 3 -1 20 -1 7 0 0 0\r\n"
    "\t1 3500 3 -1 21 -1 7 0 0 0\r\n"
    "\t1 3500 3 -1 22 -1 3 0 0 0\r\n"
    "\t1 3700 3 -1 23 -1 7 0 0 0\r\n"
    "}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 0 0 0 0 0\r\n\t1 1001 3 -1 12 -1 0 0 0 0 0\r\n}\r\n"
    "<TLimCValue>: {\r\n\t1 5000 3 -1 30 -1 1 -1 -1 0 -1 1\r\n\t1 5000 3 -1 31 -1 1 -1 -1 0 -1 2\r\n}\r\n";

constexpr int kVirtualMode = 0x30000001;
// Step hands this one event to Learn and then to evaluated, so the lists are cleared for the same
// measurement end that was just learned.
constexpr auto kEvent = Tobrekk::end_measurement;

// The constructor takes its arguments in the column order of the table rows: Key(11) is (1, 1001,
// 3, -1, 11, -1), the first six columns of its rows in TIpLearnParams and TIpParamAndStore.
// Channel 3 is fixed, so a key with another channel would match no row.
QClavis Key(int parameter, int instrument = 1001, int mode = 1) { return QClavis(mode, instrument, 3, -1, parameter, -1); }

// The limit type matters as much as the value: it decides whether a value above the mean is
// weighted with the attack or with the decay time.
CMeasuringResultLimitScalar Scalar(const QClavis& key, float value, QVLimitBase::limit_type_t type,
                                   std::int64_t cell = 0) {
  CMeasuringResultLimitScalar s = tracksupport::Scalar(key, cell, value);
  s.StdLimitType() = type;
  return s;
}

// The default step of 0.5 is part of the curve's shape. Two curves of one key must agree in length
// and step to be averaged, otherwise the learned item restarts.
CMeasuringResultLimitCurve Curve(const QClavis& key, std::vector<float> samples, float delta = 0.5f,
                                 std::int64_t cell = 0) {
  return tracksupport::Curve(key, cell, std::move(samples), delta);
}

// Builds a 2 by 2 matrix, so samples must hold at least four values: ImportData gets a bare
// pointer and the two lengths. The first axis has the fixed step 1.0, and delta1 is the step of
// the second axis, which a test changes to force a restart.
QMatrix Matrix(float delta1, std::vector<float> samples) {
  QMatrix m;
  m.ImportData(samples.data(), 2, 1.0f, CMeasuringUnit(cuNone), 2, delta1, CMeasuringUnit(cuNone),
               CMeasuringUnit(cuNone));
  return m;
}

std::vector<float> Samples(const TobrekkSigCurve& curve) { return tobrekktest::Values(curve.begin(), curve.size()); }

// Holds one value store and feeds it step by step, while each test builds its own learn store over
// it. A step inserts values, validates them, learns them and clears the lists; the helpers below
// differ in what they insert. The answers of Learn count the items learned in that step.
class LearnStore : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    // A fatal failure in SetUp keeps the test body from running, so no test works with missing
    // tables.
    ASSERT_TRUE(LoadServer(kTables));
  }

  // One test step: the inserts, validation, learning at the end of the
  // measurement, and the values taken off the lists.
  template <class Insert>
  unsigned Step(CTobrekkLearnStore& learn, Insert&& insert, int mode = 1) {
    insert();
    m_values.validated();
    const unsigned learned = learn.Learn(mode, kEvent);
    // This must come after Learn, which would otherwise find the lists already emptied. It also
    // keeps a value from being learned a second time in the next step.
    m_values.evaluated(kEvent);
    return learned;
  }

  unsigned StepValue(CTobrekkLearnStore& learn, const QClavis& key, float value,
                     QVLimitBase::limit_type_t type = QVLimitBase::upper_limit) {
    // Learning runs for the mode of the key, so a key of another mode than 1 is not passed over by
    // accident. A test that wants the two modes to differ calls Step itself.
    return Step(learn, [&] { m_values.Insert(Scalar(key, value, type), 1); }, key.Mode());
  }

  unsigned StepTrackValue(CTobrekkLearnStore& learn, const QClavis& key, float value) {
    // The point sits in cell 5 and is marked as an upper limit for whichever key is given.
    // Parameter 30 still learns the minimum, so the side of a track comes from its TLimCValue row
    // and not from the point.
    return Step(learn, [&] { m_values.InsertTrackScalarPoint(Scalar(key, value, QVLimitBase::upper_limit, 5), 1); });
  }

  // The numbers Learn answered for the values, one per step.
  std::vector<unsigned> Series(CTobrekkLearnStore& learn, const QClavis& key, const std::vector<float>& values,
                               QVLimitBase::limit_type_t type = QVLimitBase::upper_limit) {
    std::vector<unsigned> answers;
    for (const float v : values)
      answers.push_back(StepValue(learn, key, v, type));
    return answers;
  }

  const TobrekkLearnSValue& Item(const CTobrekkLearnStore& learn, const QClavis& key) {
    // The function returns a reference, so the fallback has to outlive the call. It lets a missing
    // key fail the expectation without the end iterator being dereferenced.
    static const TobrekkLearnSValue none;
    const auto found = learn.LearnedSingleValue().find(key);
    // ASSERT_NE cannot be used here, because it returns without a value. The test goes on after a
    // failure, with the empty item.
    EXPECT_NE(found, learn.LearnedSingleValue().end());
    return found != learn.LearnedSingleValue().end() ? found->second : none;
  }

  // As a fixture member it outlives the learn stores, which are locals of the test bodies. Tests
  // that run several cases purge it in between when they reuse a key.
  CTobrekkValueStore m_values;
};


// ---------------------------------------------------------- procedures

TEST_F(LearnStore, AKeyTakesTheProcedureOfItsBaseModeOrTheDefault) {
  CTobrekkLearnStore learn(m_values, -1);
  // Key(11) finds procedure 1, whose row "1 5 2 5.0 Five 50.0" gives 5 values to learn, 2 base
  // values, attack 5 and decay 50. The second member of the pair tells whether a procedure was
  // found, which separates "learn none" from "no procedure".
  EXPECT_EQ(learn.NrToLearn(Key(11)), std::pair(5, true));
  EXPECT_EQ(learn.NrOfBaseLearn(Key(11)), std::pair(2u, true));
  EXPECT_EQ(learn.attack_time(Key(11)), std::pair(5.0f, true));
  EXPECT_EQ(learn.decay_time(Key(11)), std::pair(50.0f, true));
  // The time comes back as 2.9, not as 2: truncation takes place later, when the weight is
  // calculated.
  EXPECT_EQ(learn.decay_time(Key(15)), std::pair(2.9f, true)) << "decay 0 is the attack time";
  EXPECT_EQ(learn.NrToLearn(Key(11, 1001, kVirtualMode)), std::pair(5, true)) << "by the base mode";
  EXPECT_EQ(learn.NrToLearn(Key(19)), std::pair(0, false));
  EXPECT_EQ(learn.attack_time(Key(19)), std::pair(0.0f, false));
  EXPECT_EQ(learn.NrToLearn(Key(11, 1001, 2)), std::pair(0, false)) << "mode 2 has no learn parameters";

  // A refused id changes nothing, whether there was no default before, as here, or a valid one, as
  // with id 2 below.
  EXPECT_FALSE(learn.set_default_learn_proc_id(99));
  EXPECT_EQ(learn.get_default_learn_proc_id(), -1);
  EXPECT_TRUE(learn.set_default_learn_proc_id(2));
  EXPECT_EQ(learn.get_default_learn_proc_id(), 2);
  EXPECT_EQ(learn.get_default_learn_proc()->first.idx[0], 2);
  EXPECT_EQ(learn.NrToLearn(Key(19)), std::pair(1, true)) << "the default serves every key";
  // A default overrides even a procedure of the key's own: parameter 11 drops from 5 values to 1
  // and gets its 5 back once the default is -1 again.
  EXPECT_EQ(learn.NrToLearn(Key(11)), std::pair(1, true));
  EXPECT_FALSE(learn.set_default_learn_proc_id(99));
  EXPECT_EQ(learn.get_default_learn_proc_id(), 2) << "the old id stays";
  EXPECT_TRUE(learn.set_default_learn_proc_id(-1));
  EXPECT_EQ(learn.NrToLearn(Key(11)), std::pair(5, true));
  // Without a default the iterator is the end of the procedures, so a caller must compare it
  // before reading through it.
  EXPECT_TRUE(learn.get_default_learn_proc() == CQtParamInstance().LearnProcedures().end());

  // Procedure 4 answers -1 with true: -1 is a number to learn that has no end, not a sign of
  // failure.
  CTobrekkLearnStore withDefault(m_values, 4);
  EXPECT_EQ(withDefault.NrToLearn(Key(19)), std::pair(-1, true));
  CTobrekkLearnStore withUnknownDefault(m_values, 99);
  EXPECT_EQ(withUnknownDefault.NrToLearn(Key(11)), std::pair(5, true)) << "an unknown default is no default";
}

// ---------------------------------------------------------- single values

// Five values learned with attack 5 and decay 50: the weights are 0,
// w(2, 5), w(3, 50), w(4, 5) and w(5, 50) for an upper limit, where 5 and
// 3 lie below the mean; the sixth value is not learned.
TEST_F(LearnStore, ASeriesLearnedByHand) {
  const struct {
    QVLimitBase::limit_type_t type;
    float mean;
    float square;
  } cases[] = {
      {QVLimitBase::upper_limit, 5.40084f, 32.5374f},
      {QVLimitBase::lower_limit, 4.98072f, 27.9243f},
  };
  for (const auto& c : cases) {
    // Both cases learn the same key from the same value store, so the second one must start
    // without values of the first.
    m_values.PurgeStore();
    CTobrekkLearnStore learn(m_values, -1);
    // With an upper limit the mean runs 4, 5.0997, 5.0658, 6.0317, 5.4008. The second step is
    // 0.450166 * 4 + 0.549834 * 6, the weight being that of the old mean. With a lower limit the
    // time constants change sides: values above the mean use decay 50 and values below it attack
    // 5, which ends at 4.9807.
    EXPECT_EQ(Series(learn, Key(11), {4, 6, 5, 8, 3, 7}, c.type), (std::vector<unsigned>{1, 1, 1, 1, 1, 0}));
    const TobrekkLearnSValue& item = Item(learn, Key(11));
    EXPECT_EQ(item.Count(), 5u);
    EXPECT_EQ(item.ToLearn(), 0);
    EXPECT_EQ(item.Learning(), 0);
    EXPECT_NEAR(item.Mean(), c.mean, 1e-5);
    EXPECT_NEAR(item.SquareMean(), c.square, 1e-4);
    EXPECT_EQ(learn.LearnedSingleValue().size(), 1u);
  }
}

TEST_F(LearnStore, TheNumberToLearnEndsARun) {
  const struct {
    int parameter;
    std::vector<unsigned> answers;
    std::uint32_t count;
    std::int32_t learning;
  } cases[] = {
      {12, {1, 0, 0}, 1, 0},     // one value
      {13, {0, 0, 0}, 0, 0},     // none
      {14, {1, 1, 1}, 3, -1},    // without end
  };
  // Learning() counts down to 0 and the item then takes nothing more, as parameter 12 shows after
  // one value. A procedure for no values still leaves an item, with count 0. For an endless
  // procedure Learning() stays at -1 while the count goes on rising.
  for (const auto& c : cases) {
    CTobrekkLearnStore learn(m_values, -1);
    EXPECT_EQ(Series(learn, Key(c.parameter), {4, 6, 8}), c.answers) << c.parameter;
    EXPECT_EQ(Item(learn, Key(c.parameter)).Count(), c.count) << c.parameter;
    EXPECT_EQ(Item(learn, Key(c.parameter)).Learning(), c.learning) << c.parameter;
  }
}

// 4, then 6 above it: w(2, 2) = 0.377541 for attack 2.9; a negative time
// constant gives the weight 0, so the new value replaces the mean.
TEST_F(LearnStore, TimeConstantsAreTruncatedTowardZero) {
  CTobrekkLearnStore learn(m_values, -1);
  Series(learn, Key(15), {4, 6});
  // 0.377541 * 4 + 0.622459 * 6 = 5.244919. With 2.9 rounded up to 3 the mean would be about
  // 5.165, far outside the tolerance, so the test does tell truncation from rounding.
  EXPECT_NEAR(Item(learn, Key(15)).Mean(), 5.244919f, 1e-5);
  Series(learn, Key(16), {4, 6});
  EXPECT_NEAR(Item(learn, Key(16)).Mean(), 6.0f, 1e-6);
  EXPECT_NEAR(Item(learn, Key(16)).SquareMean(), 36.0f, 1e-5);
}

TEST_F(LearnStore, AKeyWithoutProcedureLeavesAFreshItem) {
  CTobrekkLearnStore learn(m_values, -1);
  EXPECT_EQ(Series(learn, Key(19), {4, 6}), (std::vector<unsigned>{0, 0}));
  const TobrekkLearnSValue& item = Item(learn, Key(19));
  EXPECT_EQ(item.Count(), 0u);
  // A nonzero Learning() with count 0 marks an item that was not finished by a procedure. Under
  // procedure 3, which learns no values, it is 0.
  EXPECT_NE(item.Learning(), 0);
  EXPECT_EQ(item.Mean(), 0.0f);
  const QClavis other = Key(11, 1001, 2);
  // Step is called directly so that mode 1 is learned while the value belongs to mode 2. Such a
  // value does not even leave an item, so the map still holds just the one of parameter 19.
  EXPECT_EQ(Step(learn, [&] { m_values.Insert(Scalar(other, 4, QVLimitBase::upper_limit), 1); }, 1), 0u)
      << "a value of another mode than the one learned";
  EXPECT_EQ(learn.LearnedSingleValue().size(), 1u);
}

TEST_F(LearnStore, ADisabledStoreLearnsNothing) {
  CTobrekkLearnStore learn(m_values, -1);
  EXPECT_TRUE(learn.IsEnabled());
  learn.Enable(false);
  // A disabled store creates no item, unlike an enabled one that meets a key without a procedure.
  // The value is still taken off the lists by Step, so it is not learned later, when the store is
  // enabled again.
  EXPECT_EQ(StepValue(learn, Key(11), 4), 0u);
  EXPECT_TRUE(learn.LearnedSingleValue().empty());
  learn.Enable(true);
  EXPECT_EQ(StepValue(learn, Key(11), 4), 1u);
}

TEST_F(LearnStore, CurveTracksAndMatricesAreSwitchedOnTogether) {
  CTobrekkLearnStore learn(m_values, -1);
  // 7 is binary 00111 and 31 is 11111: the two upper bits stand for curve tracks and matrices, and
  // they are switched as a pair.
  EXPECT_EQ(learn.LearnTableSelection().to_ulong(), 7u);
  learn.LearnSpectrograms(true);
  EXPECT_EQ(learn.LearnTableSelection().to_ulong(), 31u);
  learn.LearnSpectrograms(false);
  EXPECT_EQ(learn.LearnTableSelection().to_ulong(), 7u);
  EXPECT_EQ(learn.StandardChimneyWidth(), std::pair(1.0f, 1.0f));
  // The value is 1 / (1 + exp(1/5)), the share of the old mean when the second value arrives with
  // time constant 5.
  EXPECT_FLOAT_EQ(CTobrekkLearnStore::ExpDecayFactor(2, 5), 0.450166f);
}

// ---------------------------------------------------------- scalar tracks

TEST_F(LearnStore, ShiftForceTracksLearnTheExtremeOfTheirLimitSide) {
  const struct {
    int parameter;
    float mean;
    float square;
  } cases[] = {
      {30, 3.0f, 0.0f},  // lower limit: the minimum
      {31, 5.0f, 0.0f},  // upper limit: the maximum
  };
  for (const auto& c : cases) {
    m_values.PurgeStore();
    CTobrekkLearnStore learn(m_values, -1);
    const QClavis key = Key(c.parameter, 5000);
    for (const float v : {5.0f, 3.0f, 4.0f})
      EXPECT_EQ(StepTrackValue(learn, key, v), 1u) << c.parameter;
    // Learned tracks are filed under a number and not under the full key. The learn machine
    // translates both ways, and the number has to be asked for before a track can be looked up.
    const int trackKey = learn.ScalarTrackLearnMachine().KeyOfPalvorn(key);
    EXPECT_TRUE(learn.ScalarTrackLearnMachine().PalvornOfKey(QIdx1(trackKey)) == key);
    const auto& track = learn.LearnedScalarTrack().at(QIdx1(trackKey));
    ASSERT_EQ(track.size(), 1u);
    EXPECT_EQ(track.begin()->first, 5) << "the point's cell";
    EXPECT_EQ(track.begin()->second.Count(), 3u);
    // Of 5, 3 and 4 the lower limit keeps 3 and the upper limit 5. An extreme is one of the inputs
    // and not an average, so exact comparison holds, and the square mean stays 0.
    EXPECT_EQ(track.begin()->second.Mean(), c.mean) << c.parameter;
    EXPECT_EQ(track.begin()->second.SquareMean(), c.square) << c.parameter;
  }
  // Both parameters have a limit row, so the message of the next test must not appear.
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LearnStore, AShiftForceTrackWithoutLimitIsAveragedAfterAMessageAtEveryPass) {
  CTobrekkLearnStore learn(m_values, -1);
  const QClavis key = Key(32, 5000);
  // Two equal values make the average 4 and the square mean 16 whatever the weights are, so the
  // test depends only on the track being averaged.
  StepTrackValue(learn, key, 4.0f);
  StepTrackValue(learn, key, 4.0f);
  const auto& track = learn.LearnedScalarTrack().at(QIdx1(learn.ScalarTrackLearnMachine().KeyOfPalvorn(key)));
  EXPECT_EQ(track.begin()->second.Mean(), 4.0f);
  EXPECT_NEAR(track.begin()->second.SquareMean(), 16.0f, 1e-5);
  // The bitset has its six bits set, one for each part of the key. The text is compared as a
  // whole, including the final line break.
  const std::wstring text = L"CTobrekkLearnScalarTrack::Learn(): Aktivate limits for shift-force track '" +
                            std::wstring(CQtParamInstance().FormatClavisText(key, std::bitset<6>(0x3f)).GetString()) +
                            L"' to get learning right\n";
  ASSERT_EQ(m_messages.size(), 2u);
  for (const auto& m : m_messages) {
    EXPECT_EQ(m.text, text);
    EXPECT_EQ(m.category, PrWin::Detail);
    EXPECT_EQ(m.style, PrWin::Plain);
  }
}

TEST_F(LearnStore, AScalarTrackWithoutProcedureLeavesNoLearnedTrack) {
  CTobrekkLearnStore learn(m_values, -1);
  EXPECT_EQ(StepTrackValue(learn, Key(19), 4.0f), 0u);
  // Single values differ here: for them a key without a procedure leaves a fresh item behind.
  EXPECT_TRUE(learn.LearnedScalarTrack().empty());
}

// ---------------------------------------------------------- curves and matrices

TEST_F(LearnStore, ACurveOfAnotherLengthOrStepRestartsItsItem) {
  CTobrekkLearnStore learn(m_values, -1);
  const QClavis key = Key(20, 2100);
  const auto step = [&](const CMeasuringResultLimitCurve& curve) {
    return Step(learn, [&] { m_values.InsertSigCurve(key, curve, 1); });
  };
  EXPECT_EQ(step(Curve(key, {1, 2})), 1u);
  EXPECT_EQ(step(Curve(key, {3, 4})), 1u);
  // The reference is read again after the later steps, so the test relies on a restart reusing the
  // item in the map instead of replacing it.
  const TobrekkLearnCurve& item = learn.LearnedSigCurveMap().at(key);
  EXPECT_EQ(item.Count(), 2u);
  // Procedure 7 gives the plain mean, hence exact values: (1 + 3) / 2 = 2 and (2 + 4) / 2 = 3. The
  // squares are (1 + 9) / 2 = 5 and (4 + 16) / 2 = 10.
  EXPECT_EQ(Samples(item.Average()), (std::vector<float>{2, 3}));
  EXPECT_EQ(Samples(item.SqAverage()), (std::vector<float>{5, 10}));

  EXPECT_EQ(step(Curve(key, {5, 6, 7})), 1u);
  EXPECT_EQ(item.Count(), 1u) << "another length";
  // The restart gives the item its full three values again, and the new curve has already used one
  // of them.
  EXPECT_EQ(item.ToLearn(), 2);
  EXPECT_EQ(Samples(item.Average()), (std::vector<float>{5, 6, 7}));
  EXPECT_EQ(step(Curve(key, {1, 1, 1}, 0.25f)), 1u);
  EXPECT_EQ(item.Count(), 1u) << "another step";
  EXPECT_EQ(Samples(item.Average()), (std::vector<float>{1, 1, 1}));
  EXPECT_EQ(item.Average().delta(0), 0.25f);
}

TEST_F(LearnStore, ACurveTrackLosesItsPointsWhenItsCurvesChangeShape) {
  CTobrekkLearnStore learn(m_values, -1);
  // Needed because curve tracks are switched off in a new learn store; without it Learn would
  // answer 0.
  learn.LearnSpectrograms(true);
  const QClavis key = Key(21, 3500);
  const auto step = [&](std::vector<float> first, std::vector<float> second) {
    return Step(learn, [&] {
      m_values.InsertTrackCurvePoint(Curve(key, first, 0.5f, 0), 1);
      m_values.InsertTrackCurvePoint(Curve(key, second, 0.5f, 1), 1);
    });
  };
  // The answer counts points, not tracks: one track with the cells 0 and 1 gives 2.
  EXPECT_EQ(step({1, 2}, {3, 4}), 2u);
  EXPECT_EQ(step({3, 4}, {5, 6}), 2u);
  const QIdx1 trackKey(learn.CurveTrackLearnMachine().KeyOfPalvorn(key));
  const auto& track = learn.LearnedCurveTrack().at(trackKey);
  ASSERT_EQ(track.size(), 2u);
  EXPECT_EQ(track.at(0).Count(), 2u);
  EXPECT_EQ(Samples(track.at(1).Average()), (std::vector<float>{4, 5}));

  // The value store is emptied before the three-sample curve arrives, so the track has a single
  // point of one shape in this step.
  m_values.DismissValues();
  EXPECT_EQ(Step(learn, [&] { m_values.InsertTrackCurvePoint(Curve(key, {7, 8, 9}, 0.5f, 3), 1); }), 1u);
  // Looked up again by its number, which stays valid although the learned points of the track were
  // dropped.
  const auto& restarted = learn.LearnedCurveTrack().at(trackKey);
  ASSERT_EQ(restarted.size(), 1u) << "the learned points of the old shape are gone";
  EXPECT_EQ(restarted.begin()->first, 3);
  EXPECT_EQ(restarted.begin()->second.Count(), 1u);
  EXPECT_EQ(Samples(restarted.begin()->second.Average()), (std::vector<float>{7, 8, 9}));
}

TEST_F(LearnStore, NothingToLearnRemovesALearnedCurveTrack) {
  CTobrekkLearnStore learn(m_values, -1);
  learn.LearnSpectrograms(true);
  const QClavis key = Key(22, 3500);
  m_values.InsertTrackCurvePoint(Curve(key, {1, 2}), 1);
  const QIdx1 trackKey(learn.CurveTrackLearnMachine().KeyOfPalvorn(key));
  // An item is planted by hand, since procedure 3 would not create one. The step is written out
  // because the track number is needed between inserting and learning.
  learn.LearnedCurveTrack()[trackKey][0] = TobrekkLearnCurve();
  m_values.validated();
  EXPECT_EQ(learn.Learn(1, kEvent), 0u);
  EXPECT_TRUE(learn.LearnedCurveTrack().empty());
}

TEST_F(LearnStore, MatricesAreLearnedOnlyWhenSwitchedOn) {
  CTobrekkLearnStore learn(m_values, -1);
  const QClavis key = Key(23, 3700);
  const auto step = [&](float delta1, std::vector<float> samples) {
    return Step(learn, [&] { m_values.InsertMatrix(key, Matrix(delta1, samples), 1); });
  };
  // The same matrix is refused first and learned after the switch, so the 0 comes from the
  // selection and not from a lacking procedure.
  EXPECT_EQ(step(0.5f, {1, 2, 3, 4}), 0u);
  EXPECT_TRUE(learn.LearnedMatrixMap().empty());
  learn.LearnSpectrograms(true);
  EXPECT_EQ(step(0.5f, {1, 2, 3, 4}), 1u);
  EXPECT_EQ(step(0.5f, {3, 4, 5, 6}), 1u);
  const QLearnMatrix& item = learn.LearnedMatrixMap().at(key);
  EXPECT_EQ(item.Count(), 2u);
  EXPECT_EQ(tobrekktest::Values(item.Average().begin(), 4), (std::vector<float>{2, 3, 4, 5}));
  EXPECT_EQ(step(0.25f, {9, 9, 9, 9}), 1u);
  EXPECT_EQ(item.Count(), 1u) << "another step of the second axis restarts";
  EXPECT_EQ(tobrekktest::Values(item.Average().begin(), 4), (std::vector<float>{9, 9, 9, 9}));
}

// ---------------------------------------------------------- the whole store

TEST_F(LearnStore, LearningAnewRestartsEveryItemThatHasAProcedure) {
  CTobrekkLearnStore learn(m_values, -1);
  Series(learn, Key(12), {4, 6});
  Series(learn, Key(19), {4});
  // The mean is set by hand because nothing is learned for parameter 19. A value other than 0
  // shows that LearnNewEverything left the item alone.
  learn.LearnedSingleValue()[Key(19)].Mean() = 2.0f;
  learn.LearnNewEverything();
  EXPECT_EQ(Item(learn, Key(12)).Count(), 0u);
  // Procedure 2 learns one value and was finished after the 4. The restart puts its number back to
  // 1, so the 8 below is learned and becomes the mean.
  EXPECT_EQ(Item(learn, Key(12)).Learning(), 1);
  EXPECT_EQ(Item(learn, Key(12)).Mean(), 0.0f);
  EXPECT_EQ(Item(learn, Key(19)).Mean(), 2.0f) << "no procedure: as it was";
  EXPECT_EQ(StepValue(learn, Key(12), 8), 1u);
  EXPECT_EQ(Item(learn, Key(12)).Mean(), 8.0f);
}

TEST_F(LearnStore, CleaningUpRemovesItemsTheParameterTableDoesNotKnow) {
  CTobrekkLearnStore learn(m_values, -1);
  // Indexing creates empty items, which is enough here: CleanUp goes by the key and not by what
  // was learned.
  learn.LearnedSingleValue()[Key(11)];
  learn.LearnedSingleValue()[Key(11, 1001, kVirtualMode)];
  learn.LearnedSingleValue()[Key(13)];
  learn.LearnedSigCurveMap()[Key(13)];
  learn.LearnedMatrixMap()[Key(12)];
  learn.CleanUp();
  std::vector<QClavis> kept;
  for (const auto& [key, item] : learn.LearnedSingleValue())
    kept.push_back(key);
  // The comparison also fixes the order of the map: mode 1 comes before the much larger virtual
  // mode. The virtual key stays because its base mode has a row for parameter 11.
  EXPECT_EQ(kept, (std::vector<QClavis>{Key(11), Key(11, 1001, kVirtualMode)}));
  EXPECT_TRUE(learn.LearnedSigCurveMap().empty());
  EXPECT_EQ(learn.LearnedMatrixMap().size(), 1u);

  // Parameter 30 has a learn procedure and a limit, yet no row in TIpParamAndStore, so its track
  // is learned first and then removed by CleanUp.
  StepTrackValue(learn, Key(30, 5000), 4.0f);
  ASSERT_EQ(learn.LearnedScalarTrack().size(), 1u);
  learn.CleanUp();
  EXPECT_TRUE(learn.LearnedScalarTrack().empty()) << "a track is judged by its key";

  // Unlike CleanUp, this also removes the items whose keys the parameter table knows.
  learn.PurgeStore();
  EXPECT_TRUE(learn.LearnedSingleValue().empty());
  EXPECT_TRUE(learn.LearnedMatrixMap().empty());
}

TEST_F(LearnStore, AChangeOnAnotherThreadIsReportedOnce) {
  CTobrekkLearnStore learn(m_values, -1);
  std::thread other([&] {
    learn.Enable(false);
    learn.Enable(true);
  });
  // The join comes before the messages are read, so the two threads do not touch the list at the
  // same time.
  other.join();
  ASSERT_EQ(m_messages.size(), 1u);
  // Searching backwards from position 0 tests for a prefix. The rest of the text is left out
  // because the thread number differs from run to run.
  EXPECT_EQ(m_messages[0].text.rfind(L"Learn store changed on thread ", 0), 0u);
  EXPECT_EQ(m_messages[0].category, PrWin::Configuration);
  EXPECT_EQ(m_messages[0].style, PrWin::Error);
}

}  // namespace learnstoretest
