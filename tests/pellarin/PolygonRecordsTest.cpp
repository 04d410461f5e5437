/*
 * Reads polygon tables from text lines and compares the dumped rows, the record members and the
 * lines written back. The table types differ in key and record, while the fixture's helpers do the
 * reading, so the tests consist mainly of input lines and expected text.
 */
#include "pellarin/RecordTestSupport.h"

#include <string>
#include <vector>

namespace {

using recordtest::Lines;
using PolygonRecordsTest = recordtest::RecordTest;

using PrPolygonTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVClassIdName>>;
using PrValueTable = CQParamSeaTypedTable<CDbUniqueMap<QIdxIF, QVIpY>>;
using PrPropertyTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVIpPolygonProperty>>;

TEST_F(PolygonRecordsTest, PointsAreOrderedByPolygonThenByXAndOnlyEqualPairsRepeat) {
  // Given right to left, a polygon's points come out left to right.
  const Lines rows = {L"2 9 | 3", L"3 0.25 | 2", L"3 0.5 | 1", L"3 0.50001 | 5"};
  // 0.5 and 0.50001 stay separate keys: x is compared without a tolerance.
  ExpectEverySource<PrValueTable>(L"<TIpPolygonValue>", {L"3 0.50001 5", L"3 0.5 1", L"3 0.25 2", L"2 9 3"}, rows,
                                  {L"2 9 3", L"3 0.25 2", L"3 0.5 1", L"3 0.50001 5"});
  // The second line repeats the key 3 0.5 and is dropped; the first value, 1, stays.
  EXPECT_EQ(ReadSea<PrValueTable>(L"<TIpPolygonValue>", {L"3 0.5 1", L"3 0.5 4", L"4 0.5 6"}),
            (Lines{L"3 0.5 | 1", L"4 0.5 | 6"}));
  EXPECT_EQ(ReadSea<PrValueTable>(L"<TIpPolygonValue>", {L"7"}), Lines{L"7 0 | 0"});
}

TEST_F(PolygonRecordsTest, NamesAndPropertiesReadIntoTheirMembers) {
  const QVClassIdName polygon = ReadOne<PrPolygonTable>(L"12 3 Envelope");
  EXPECT_EQ(polygon.class_id, 3);
  EXPECT_STREQ(polygon.name, L"Envelope");
  EXPECT_STREQ(QVClassIdName(polygon).name, L"Envelope");
  const QVIpPolygonProperty property = ReadOne<PrPropertyTable>(L"12 1002 0");
  EXPECT_EQ(property.order_source, 1002);
  EXPECT_EQ(property.option, 0);

  // Members the line does not reach show their defaults: -1 and an empty name, or -1 and 1.
  EXPECT_EQ(ReadSea<PrPolygonTable>(L"<TIpPolygon>", {L"1"}), Lines{L"1 | -1 "});
  EXPECT_EQ(ReadSea<PrPropertyTable>(L"<TIpPolygonProperty>", {L"1"}), Lines{L"1 | -1 1"});
  ExpectEverySource<PrPolygonTable>(L"<TIpPolygon>", {L"12 3 Envelope", L"13 -1 Upper"},
                                    {L"12 | 3 Envelope", L"13 | -1 Upper"});
  ExpectEverySource<PrPropertyTable>(L"<TIpPolygonProperty>", {L"12 1002 0"}, {L"12 | 1002 0"});
}

}  // namespace
