/*
 * Turns lines of parameter text into error codes, error groups, external errors and external
 * names, and compares the fields and the lines written back. The four tables are keyed by QIdx1,
 * so the first number of a line becomes the key and the others fill the record in order. The first
 * test looks at single members, the second at what a line with only a key yields, the third at
 * whole tables.
 */
#include "pellarin/RecordTestSupport.h"

#include <string>
#include <vector>

namespace {

using recordtest::Lines;
using ErrorRecordsTest = recordtest::RecordTest;

using ErCodeTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorCode>>;
using ErGroupTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVErrorGroup>>;
using ErExternalTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalError>>;
using ErNameTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVExternalName>>;

TEST_F(ErrorRecordsTest, EveryFieldOfALineLandsInItsMember) {
  // The key 500 goes to the table and not into the record; the quotes keep the two words together
  // as one field.
  const QVErrorCode code = ReadOne<ErCodeTable>(L"500 4711 \"Limit exceeded\" 7 3 2");
  EXPECT_EQ(code.ext_code, 4711);
  EXPECT_STREQ(code.text, L"Limit exceeded");
  EXPECT_EQ(code.priority, 7);
  EXPECT_EQ(code.group, 3);
  EXPECT_EQ(code.shadow_group, 2);

  const QVErrorGroup group = ReadOne<ErGroupTable>(L"3 0 5 NOK Noise");
  EXPECT_EQ(group.result, 0);
  EXPECT_EQ(group.color, 5);
  EXPECT_STREQ(group.result_text, L"NOK");
  EXPECT_STREQ(group.group_name, L"Noise");

  const QVExternalError external = ReadOne<ErExternalTable>(L"1 10 11 12 13 14 15 16");
  // The array starts after the key 1, so values[0] is 10 and values[6] is 16.
  for (int i = 0; i < 7; ++i) EXPECT_EQ(external.values[i], 10 + i);
  EXPECT_STREQ(ReadOne<ErNameTable>(L"1 Extern").name, L"Extern");

  // Copies keep both texts of a group.
  QVErrorGroup copy;
  copy = group;
  EXPECT_STREQ(copy.result_text, L"NOK");
  EXPECT_STREQ(copy.group_name, L"Noise");
  EXPECT_EQ(copy.color, 5);
  EXPECT_STREQ(QVErrorCode(code).text, L"Limit exceeded");
}

TEST_F(ErrorRecordsTest, AFirstLineWithTheKeyAloneGivesTheDefaults) {
  // In the written line an empty text still has its separators, hence the two blanks between 0 and
  // -1.
  EXPECT_EQ(ReadSea<ErCodeTable>(L"<TErrorCode>", {L"1"}), Lines{L"1 | 0  -1 -1 0"});
  EXPECT_EQ(ReadSea<ErGroupTable>(L"<TErrorGroup>", {L"1"}), Lines{L"1 | 0 4  "});
  EXPECT_EQ(ReadSea<ErExternalTable>(L"<TExternalError>", {L"1"}), Lines{L"1 | -1 -1 -1 -1 -1 -1 -1"});
  EXPECT_EQ(ReadSea<ErNameTable>(L"<TExternalName>", {L"1"}), Lines{L"1 | "});
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ErrorRecordsTest, EveryTableReadsAlikeFromEverySourceAndWritesItsLinesBack) {
  ExpectEverySource<ErCodeTable>(L"<TErrorCode>", {L"500 4711 Limit 7 3 2", L"501 0 Open -1 -1 0"},
                                 {L"500 | 4711 Limit 7 3 2", L"501 | 0 Open -1 -1 0"});
  ExpectEverySource<ErGroupTable>(L"<TErrorGroup>", {L"0 1 4 OK Good", L"9 3 5 Error System"},
                                  {L"0 | 1 4 OK Good", L"9 | 3 5 Error System"});
  ExpectEverySource<ErExternalTable>(L"<TExternalError>", {L"1 10 11 12 13 14 15 16"}, {L"1 | 10 11 12 13 14 15 16"});
  ExpectEverySource<ErNameTable>(L"<TExternalName>", {L"1 Extern"}, {L"1 | Extern"});
}

}  // namespace
