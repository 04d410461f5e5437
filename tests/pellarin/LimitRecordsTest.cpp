/*
 * Reads limit and learn records from text lines, then checks their fields, their place in memory,
 * and the lines they are written and dumped as. A line travels from a sea list through a typed
 * table, which splits off the key (six numbers for QClavis, one for QIdx1) and gives the rest to
 * the record. The learn records also depend on a clock shared by the whole class, so the fixture
 * sets it before each test and takes it away afterwards. Expected rows put a bar between key and
 * values, while written lines have none.
 */
#include "pellarin/RecordTestSupport.h"

#include <cstdint>
#include <string>
#include <vector>

namespace {

using recordtest::Lines;

using LrSValueTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimSValue>>;
using LrCValueTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimCValue>>;
using LrAreaTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimArea>>;
using LrRelativeTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVRelativeLimit>>;
using LrLearnTable = CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVIpLearnParameter>>;
using LrProcedureTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLearnProcedures>>;

// The expected rows spell this number out, so a change here has to be made there too.
__int64 LrFixedClock() { return 1700000000; }

// Every record of a test takes its times from a fixed clock.
class LimitRecordsTest : public recordtest::RecordTest {
protected:
  void SetUp() override {
    RecordTest::SetUp();
    QVIpLearnParameter::SetClock(&LrFixedClock);
  }
  // The clock is static, so without this reset the fixed time would leak into whatever test runs
  // next.
  void TearDown() override {
    QVIpLearnParameter::SetClock(nullptr);
    RecordTest::TearDown();
  }
};

// Compares the addresses of two members within one record. A and B are separate parameters because
// the member pointers may differ in type, as those of eval_on and min_bound do.
template <class R, class A, class B>
bool LrBefore(const R& record, const A& a, const B& b) {
  return reinterpret_cast<const char*>(&(record.*a)) < reinterpret_cast<const char*>(&(record.*b));
}

TEST_F(LimitRecordsTest, LimitTypeComesAfterTheOwnFieldsOnTheLineAndSecondInMemory) {
  // The first six numbers are the key. What follows is eval_on 1, the bounds 0.5 and 2.5, and last
  // the limit type 2, which is upper_limit.
  const QVLimSValue single = ReadOne<LrSValueTable>(L"1 2 3 4 5 6 1 0.5 2.5 2");
  EXPECT_EQ(single.eval_on, QVLimitBase::eval_limit);
  EXPECT_EQ(single.min_bound, 0.5f);
  EXPECT_EQ(single.max_bound, 2.5f);
  EXPECT_EQ(single.limit_type, QVLimitBase::upper_limit);

  const QVLimCValue curve = ReadOne<LrCValueTable>(L"1 2 3 4 5 6 1 2 3 0 -1 1");
  EXPECT_EQ(curve.eval_on, 1);
  EXPECT_EQ(curve.min_bound_idx, 2);
  EXPECT_EQ(curve.max_bound_idx, 3);
  EXPECT_EQ(curve.fix_limit_type, 0);
  EXPECT_EQ(curve.fix_limit_idx, -1);
  EXPECT_EQ(curve.limit_type, QVLimitBase::lower_limit);

  // A fourth field after the bounds is not the limit type's.
  const QVLimArea area = ReadOne<LrAreaTable>(L"1 2 3 4 5 6 2 0.5 1.5 2");
  EXPECT_EQ(area.eval_on, QVLimitBase::eval_reference);
  EXPECT_EQ(area.min_bound, 0.5f);
  EXPECT_EQ(area.max_bound, 1.5f);
  EXPECT_EQ(area.limit_type, QVLimitBase::no_direction);

  // The learn store reads eval_on and limit_type at the front of each record.
  EXPECT_TRUE(LrBefore(single, &QVLimSValue::eval_on, &QVLimSValue::limit_type));
  // On the line limit_type comes last, yet in memory it lies before the bounds. Reordering the
  // members to match the text would break this.
  EXPECT_TRUE(LrBefore(single, &QVLimSValue::limit_type, &QVLimSValue::min_bound));
  EXPECT_TRUE(LrBefore(single, &QVLimSValue::min_bound, &QVLimSValue::max_bound));
  EXPECT_TRUE(LrBefore(curve, &QVLimCValue::limit_type, &QVLimCValue::min_bound_idx));
  EXPECT_TRUE(LrBefore(curve, &QVLimCValue::fix_limit_type, &QVLimCValue::fix_limit_idx));
  EXPECT_TRUE(LrBefore(area, &QVLimArea::limit_type, &QVLimArea::min_bound));
}

TEST_F(LimitRecordsTest, WrittenAndDumpedInLineOrderAndTheAreaNeverWritesItsLimitType) {
  LrSValueTable single(L"<TLimSValue>");
  QVLimSValue value;
  value.eval_on = QVLimitBase::eval_limit;
  value.min_bound = 0.5f;
  value.max_bound = 2.5f;
  value.limit_type = QVLimitBase::upper_limit;
  single.insert({QClavis(1, 2, 3, 4, 5, 6), value});
  LrAreaTable area(L"<TLimArea>");
  QVLimArea areaValue;
  areaValue.eval_on = QVLimitBase::eval_limit;
  areaValue.min_bound = 0.5f;
  areaValue.max_bound = 1.5f;
  areaValue.limit_type = QVLimitBase::upper_limit;  // as refining leaves it
  area.insert({QClavis(1, 2, 3, 4, 5, 6), areaValue});

  recordtest::Sea sea;
  EXPECT_TRUE(single.WriteTable(&sea));
  EXPECT_TRUE(area.WriteTable(&sea));
  EXPECT_EQ(pellarintest::ListLines(sea, L"<TLimSValue>"), Lines{L"1 2 3 4 5 6 1 0.5 2.5 2"});
  // The record holds upper_limit, but its line stops after the upper bound 1.5, so the value is
  // lost when the table is written and read again.
  EXPECT_EQ(pellarintest::ListLines(sea, L"<TLimArea>"), Lines{L"1 2 3 4 5 6 1 0.5 1.5"});
  single.Dump(0);
  area.Dump(0);
  EXPECT_EQ(Texts(), (Lines{L"<-\t<TLimSValue>\n", L"   1:\t1 2 3 4 5 6 | 1 0.5 2.5 2\n", L"->\t<TLimSValue>\n",
                            L"<-\t<TLimArea>\n", L"   1:\t1 2 3 4 5 6 | 1 0.5 1.5\n", L"->\t<TLimArea>\n"}));
}

TEST_F(LimitRecordsTest, LearnRecordsReadTheirFieldsAndTakeTheClockForTimesNoLineGave) {
  const QVIpLearnParameter full =
      ReadOne<LrLearnTable>(L"1 2 3 4 5 6 7 -9223372036854775808 4294967295 9223372036854775807");
  EXPECT_EQ(full.learn_proc_id, 7);
  EXPECT_EQ(full.new_learn_time, INT64_MIN);
  // This is the largest unsigned 32-bit value, so reading the count as a signed int would not get
  // through.
  EXPECT_EQ(full.learn_count, 4294967295u);
  EXPECT_EQ(full.learn_count_time, INT64_MAX);

  // A first line whose times fail keeps the time at which the read began;
  // the line after a full one keeps that line's times.
  recordtest::Sea sea;
  // The x makes the read report failure, yet all three rows stay. The third line ends after its 9
  // and so repeats 10 3 20 from the second.
  sea.List(L"<TIpLearnParams>", {L"1 2 3 4 5 6 7 x", L"2 2 3 4 5 6 8 10 3 20", L"3 2 3 4 5 6 9"});
  LrLearnTable table(L"<TIpLearnParams>");
  EXPECT_FALSE(table.ReadTable(&sea));
  EXPECT_EQ(recordtest::Rows(table), (Lines{L"1 2 3 4 5 6 | 7 1700000000 0 1700000000", L"2 2 3 4 5 6 | 8 10 3 20",
                                            L"3 2 3 4 5 6 | 9 10 3 20"}));

  // Without a fixed clock the times come from the running one, which is well past 1700000000.
  QVIpLearnParameter::SetClock(nullptr);
  const QVIpLearnParameter now;
  EXPECT_GT(now.new_learn_time, 1700000000);
  EXPECT_EQ(now.learn_count_time, now.new_learn_time);

  const QVLearnProcedures procedure = ReadOne<LrProcedureTable>(L"3 10 5 0.25 Standard 2");
  EXPECT_EQ(procedure.nr_to_learn, 10);
  EXPECT_EQ(procedure.nr_of_base_learn, 5u);
  EXPECT_EQ(procedure.attack_time, 0.25f);
  EXPECT_STREQ(procedure.name, L"Standard");
  EXPECT_EQ(procedure.decay_time, 2.0f);
  // The name has to survive copying as text, so the copy is compared by content and not by
  // pointer.
  EXPECT_STREQ(QVLearnProcedures(procedure).name, L"Standard");
}

TEST_F(LimitRecordsTest, AFirstLineWithTheKeyAloneGivesTheDefaults) {
  // Key elements the line does not give become -1, and the values after the bar are the record's
  // defaults.
  EXPECT_EQ(ReadSea<LrSValueTable>(L"<TLimSValue>", {L"1"}), Lines{L"1 -1 -1 -1 -1 -1 | 0 0 0 0"});
  EXPECT_EQ(ReadSea<LrCValueTable>(L"<TLimCValue>", {L"1"}), Lines{L"1 -1 -1 -1 -1 -1 | 0 -1 -1 0 -1 0"});
  EXPECT_EQ(ReadSea<LrAreaTable>(L"<TLimArea>", {L"1"}), Lines{L"1 -1 -1 -1 -1 -1 | 0 0 0"});
  EXPECT_EQ(ReadSea<LrRelativeTable>(L"<TRelativeLimit>", {L"1"}), Lines{L"1 -1 -1 -1 -1 -1 | 0 0"});
  EXPECT_EQ(ReadSea<LrLearnTable>(L"<TIpLearnParams>", {L"1"}),
            Lines{L"1 -1 -1 -1 -1 -1 | -1 1700000000 0 1700000000"});
  // The two blanks between 1 and 0 surround an empty name; the 1 is the default attack_time and
  // the last 0 the decay_time.
  EXPECT_EQ(ReadSea<LrProcedureTable>(L"<TLearnProcedures>", {L"1"}), Lines{L"1 | 0 0 1  0"});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(LimitRecordsTest, EveryTableReadsAlikeFromEverySourceAndWritesItsLinesBack) {
  // Numbers are spelt here as the writer spells them, 1e+06 and not 1000000, because the lines are
  // expected back unchanged.
  ExpectEverySource<LrSValueTable>(L"<TLimSValue>", {L"1 1001 2 3 4 -1 1 0.5 2.5 2", L"1 1001 2 3 5 -1 2 -1 1e+06 1"},
                                   {L"1 1001 2 3 4 -1 | 1 0.5 2.5 2", L"1 1001 2 3 5 -1 | 2 -1 1e+06 1"});
  ExpectEverySource<LrCValueTable>(L"<TLimCValue>", {L"1 2 3 4 5 6 1 2 3 0 -1 1"}, {L"1 2 3 4 5 6 | 1 2 3 0 -1 1"});
  ExpectEverySource<LrAreaTable>(L"<TLimArea>", {L"1 2 3 4 5 6 1 0.5 1.5"}, {L"1 2 3 4 5 6 | 1 0.5 1.5"});
  ExpectEverySource<LrRelativeTable>(L"<TRelativeLimit>", {L"-1 2 -1 -1 5 -1 0.5 10"}, {L"-1 2 -1 -1 5 -1 | 0.5 10"});
  // All four values are given, so the fixed clock plays no part in this row.
  ExpectEverySource<LrLearnTable>(L"<TIpLearnParams>", {L"1 2 3 4 5 6 7 1600000000 3 1650000000"},
                                  {L"1 2 3 4 5 6 | 7 1600000000 3 1650000000"});
  ExpectEverySource<LrProcedureTable>(L"<TLearnProcedures>", {L"3 10 5 0.25 Standard 0", L"4 1 1 1 Fast 0.5"},
                                      {L"3 | 10 5 0.25 Standard 0", L"4 | 1 1 1 Fast 0.5"});
}

}  // namespace
