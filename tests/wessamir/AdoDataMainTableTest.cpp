// The main-data writer: its statements and repair batches as text on the
// recording connection, and the histories it leaves on SQLite with the
// procedure's stand-in.
#include <wessamir/wessamir.h>

#include <framework/MessageBox.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <comdef.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/DbTestSupport.h"

namespace adodatamaintabletest {

using wessamirtest::W;

// Three suites build on these helpers: MainDataBatches looks at batch text alone,
// MainDataRecording at the statements sent, MainDataSqlite at the rows left behind. The settings
// and the collected messages are inherited from the base fixture.
class MainFixture : public wessamirtest::AdoWriterFixture {
protected:
  // Fills what a caller supplies before InsertRecord. The eight numbers all differ (0 to 7), so
  // two swapped columns show up in the parameter text or in the read-back. Ident, ordinal and the
  // latest flag are left out, because InsertRecord sets them and the tests read them from the
  // writer afterwards.
  static void Record(CAdoDataMainTable& writer, const wchar_t* serial, const CTime& time, int type = 7) {
    writer.m_serial = serial;
    writer.m_type = type;
    writer.m_time = time;
    writer.m_result = 1;
    writer.m_testKind = 2;
    writer.m_property = 0;
    writer.m_typeClass = 3;
    writer.m_baseType = 4;
    writer.m_testBench = 5;
    writer.m_factory = 6;
  }
  // Keeps the order of arrival. Messages of another style are skipped, so an empty result does not
  // mean that nothing was printed.
  std::vector<std::wstring> Errors() const {
    std::vector<std::wstring> texts;
    for (const wessamirtest::Message& m : messages)
      if (m.style == PrWin::Error)
        texts.push_back(m.text);
    return texts;
  }
};

// The batch for idents 101 and 205 with threshold 10. A row's place in the list gives its ordinal.
// @repair starts at 1 and goes to 2 when more than 10 rows lie between the previous row's time and
// this one's, both ends included; the count has no condition on serial or type, so other units'
// rows fill the gap too. The first row has no predecessor and therefore no IF.
const wchar_t kSevenLines[] =
    L"DECLARE @repair INT\n"
    L"SET @repair = 1\n"
    L"UPDATE MainData SET [Ordinal] = 1 WHERE [PkIdent] = 101\n"
    L" UPDATE MainData SET Property=@repair WHERE [PkIdent] = 101\n"
    L"UPDATE MainData SET [Ordinal] = 2 WHERE [PkIdent] = 205\n"
    L"IF (SELECT COUNT(PkIdent) FROM MainData WHERE Time>=(SELECT Time FROM MainData WHERE PkIdent=101) AND "
    L"Time<=(SELECT Time FROM MainData WHERE PkIdent=205))>10 BEGIN SET @repair = 2 END\n"
    L" UPDATE MainData SET Property=@repair WHERE [PkIdent] = 205\n";

using MainDataBatches = MainFixture;

TEST_F(MainDataBatches, TheFullRepairBatchesByThreshold) {
  CAdoDataMainTable writer(&settings);
  CAdoDataMainTable::COrdinalAssi& assistant = writer.m_ordinalAssistant;
  EXPECT_EQ(W(assistant.RepairAllBatch({101, 205}, 10)), kSevenLines);
  // With -1 the whole @repair part falls away: the rows are still renumbered, but Property is not
  // touched.
  EXPECT_EQ(W(assistant.RepairAllBatch({101, 205}, -1)),
            L"UPDATE MainData SET [Ordinal] = 1 WHERE [PkIdent] = 101\n"
            L"UPDATE MainData SET [Ordinal] = 2 WHERE [PkIdent] = 205\n");
  // 25 rows of ten-digit idents with the largest threshold: no fixed buffer.
  std::vector<long> idents;
  for (long i = 0; i < 25; ++i)
    idents.push_back(2000000000L + i);
  // The length adds up as 36 for the two head lines, 25 ordinal lines of 62 characters plus the
  // ordinal's digits (1591), 25 property lines of 67 (1675) and 24 IF lines of 206 (4944): 8246.
  // It also shows that @repair is set to 1 once, so after one wide gap the later rows stay at 2.
  EXPECT_EQ(assistant.RepairAllBatch(idents, 2147483647).GetLength(), 8246);
}

// The tail batch takes the newest ident first and the older one second, the reverse of the full
// batch's list. It marks the newest row alone and writes no ordinal. The mark becomes 2 for either
// of two reasons: the older row already has 2, or more than three rows lie in the span.
TEST_F(MainDataBatches, TheTailRepairBatch) {
  CAdoDataMainTable writer(&settings);
  EXPECT_EQ(W(writer.m_ordinalAssistant.RepairTailBatch(205, 101, 3)),
            L"DECLARE @repair INT\nSET @repair = 1\n"
            L"IF (SELECT Property FROM MainData WHERE PkIdent=101)=2 BEGIN SET @repair = 2 END\n"
            L"IF (SELECT COUNT(PkIdent) FROM MainData WHERE Time>=(SELECT Time FROM MainData WHERE PkIdent=101) AND "
            L"Time<=(SELECT Time FROM MainData WHERE PkIdent=205))>3 BEGIN SET @repair = 2 END\n"
            L" UPDATE MainData SET Property=@repair WHERE [PkIdent] = 205\n");
}

TEST_F(MainDataBatches, SelectTopAndTheThresholdSetting) {
  CAdoDataMainTable writer(&settings);
  CDatabaseColumnLong a(L"a"), b(L"b");
  EXPECT_EQ(W(writer.m_ordinalAssistant.CreateSelectTopString(L"x = 1", {&a, &b}, 2)),
            L"SELECT TOP 2 [a],[b] FROM [MainData] WHERE x = 1");
  // An empty condition drops the WHERE but leaves the blank after the table name. With no columns
  // the result is an empty string instead of a broken SELECT.
  EXPECT_EQ(W(writer.m_ordinalAssistant.CreateSelectTopString(L"", {&a}, 1)), L"SELECT TOP 1 [a] FROM [MainData] ");
  EXPECT_TRUE(writer.m_ordinalAssistant.CreateSelectTopString(L"x", {}, 1).IsEmpty());
  // A missing threshold entry is written with -1 at construction.
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"MainData-RepairThreshold", 0, 99), -1);
  // 50 characters is the length a writer starts with; ReadSerialColumnLength may replace it. It
  // governs both the cut of the compared serial and the size of the serial parameter.
  EXPECT_EQ(writer.m_serialMaxLength, 50);
}


// On the recording connection: which statements a writer sends.
class MainDataRecording : public MainFixture {
protected:
  // The member connection is constructed before SetUp runs, so its ProgId is at hand here, and a
  // writer built in a test body already works on the recording connection.
  void SetUp() override {
    MainFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
  }
  // Scripts the answers an insert may ask for, matched by a fragment of the statement: how many
  // rows the unit already has, its highest ordinal, whether the TimeOfNextMeasurement column
  // exists (a length of 8 says yes), and the two newest idents, newest first. A test that takes
  // the tail path should let the procedure return 500, so that the new row is the newest of the
  // two.
  void Count(int earlier, int maxOrdinal = 0) {
    recording.Script().Answer(L"SELECT COUNT(*) FROM MainData",
                              db::MakeResult({{L"", DBTYPE_I4}}, {{std::to_wstring(earlier)}}));
    recording.Script().Answer(L"SELECT ISNULL(MAX(ORDINAL),0)",
                              db::MakeResult({{L"", DBTYPE_I4}}, {{std::to_wstring(maxOrdinal)}}));
    recording.Script().Answer(L"COL_LENGTH", db::MakeResult({{L"Result", DBTYPE_I4}}, {{std::wstring(L"8")}}));
    recording.Script().Answer(L"SELECT TOP 2", db::MakeResult({{L"PkIdent", DBTYPE_I4}},
                                                              {{std::wstring(L"500")}, {std::wstring(L"400")}}));
  }
  testsupport::RecordingDb recording;
};

TEST_F(MainDataRecording, AFirstMeasurementSendsTheCountAndTheProcedure) {
  Count(0);
  // The index counts from zero: 12 is the last of the procedure's 13 parameters, the output Ident.
  // From there the writer gets its m_pkIdent of 101.
  recording.Script().Output(L"spInsertMainData", 12, db::CDbParameter::Int(101));
  CAdoDataMainTable writer(&settings);
  Record(writer, L"SN-1", CTime(2024, 5, 15, 10, 15, 0));
  ASSERT_TRUE(writer.InsertRecord());
  EXPECT_EQ(writer.m_pkIdent, 101);
  EXPECT_EQ(writer.m_ordinal, 1);
  EXPECT_EQ(writer.m_thisLast, 1);
  const std::vector<db::StatementLogEntry> entries = db::CStatementLog::Entries();
  // With no earlier row there is no latest flag to clear, no maximum to ask for and nothing to
  // renumber, so the count and the procedure are enough. Ordinal 1 and the latest flag 1 follow
  // from the count of 0.
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_EQ(entries[0].text, L"SELECT COUNT(*) FROM MainData WHERE Serial = ? AND Type = ?");
  EXPECT_NE(entries[1].text.find(L"spInsertMainData"), std::wstring::npos);
  ASSERT_EQ(entries[1].parameters.size(), 13u);
  std::wstring all;
  for (const std::wstring& p : entries[1].parameters)
    all += p + L"|";
  // One joined text checks order, type, direction and size together. Type 3 is an ADO integer and
  // 202 a wide string; direction 1 is input and 2 output. The serial's size of 100 is 50
  // characters at two bytes each. The time travels as day.month.year text.
  EXPECT_EQ(all, L"Serial type 202 direction 1 size 100: text 'SN-1'|Ordinal type 3 direction 1 size 4: int 1|"
                 L"Type type 3 direction 1 size 4: int 7|BaseType type 3 direction 1 size 4: int 4|"
                 L"TypeClass type 3 direction 1 size 4: int 3|Property type 3 direction 1 size 4: int 0|"
                 L"TestBench type 3 direction 1 size 4: int 5|Factory type 3 direction 1 size 4: int 6|"
                 L"Time type 202 direction 1 size 100: text '15.05.2024 10:15:00'|"
                 L"TestKind type 3 direction 1 size 4: int 2|Result type 3 direction 1 size 4: int 1|"
                 L"ThisLast type 3 direction 1 size 4: int 1|Ident type 3 direction 2 size 4: out int 0|");
  // Nothing of its own is printed without the echo.
  EXPECT_TRUE(messages.empty());
}

TEST_F(MainDataRecording, AFailedLatestStatementLeavesTheRowAndPrintsTheClass) {
  Count(1);
  // The fragment starts with SET on purpose: the earlier statement that clears the flag also
  // contains "ThisLast = 1", in its WHERE, and must not fail here.
  recording.Script().Fail(L"SET ThisLast = 1", L"42000", L"deadlock");
  CAdoDataMainTable writer(&settings);
  Record(writer, L"SN-1", CTime(2024, 5, 15, 10, 15, 0));
  EXPECT_FALSE(writer.InsertRecord());
  const std::vector<std::wstring> texts = Statements();
  ASSERT_GE(texts.size(), 4u);
  EXPECT_EQ(texts[1], L"UPDATE MainData SET ThisLast = 0 WHERE Serial = ? AND Type = ? AND ThisLast = 1");
  EXPECT_EQ(texts[2], L"SELECT ISNULL(MAX(ORDINAL),0) FROM MainData WHERE Serial = ? AND Type = ?");
  // The failing statement is the last one sent: after the error the insert stops and returns
  // false, so no repair of ordinals or successor times follows.
  EXPECT_EQ(texts.back(), L"UPDATE MainData SET ThisLast = 1 WHERE PkIdent = (SELECT TOP 1 PkIdent FROM MainData "
                          L"WHERE Serial = ? AND Type = ? ORDER BY Time DESC)");
  EXPECT_EQ(Errors(), (std::vector<std::wstring>{L"class CAdoDataMainTable:\ndeadlock\n"}));
  EXPECT_EQ(messages.back().category, PrWin::General);
}

// FindMeasurement returns false both for a missing row and for a failed query; LookupFailed tells
// them apart. A caller that skips that check would take a broken link for a new measurement. On
// failure the output arguments keep their values, which is why they start at -5.
TEST_F(MainDataRecording, AFailedLookupIsNotAnExistingRow) {
  recording.Script().Fail(L"SELECT PkIdent, Result", L"08S01", L"link failure");
  CAdoDataMainTable writer(&settings);
  Record(writer, L"SN-1", CTime(2024, 5, 15, 10, 15, 0));
  int ident = -5, result = -5, kind = -5, property = -5;
  EXPECT_FALSE(writer.FindMeasurement(ident, result, kind, property));
  EXPECT_TRUE(writer.LookupFailed());
  EXPECT_EQ(ident, -5);
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{L"SELECT PkIdent, Result, TestKind, Property FROM MainData "
                                                     L"WHERE Serial = ? AND Type = ? AND Time = ?"}));
  EXPECT_EQ(Errors(), (std::vector<std::wstring>{L"class CAdoDataMainTable:\nlink failure\n"}));
  // The next call starts afresh.
  recording.Script().rules.clear();
  // The same statement now succeeds with no rows. The rules had to be cleared first, as the
  // failing one covers the same fragment. The result is false again, but LookupFailed has gone
  // back to false.
  recording.Script().Answer(L"SELECT PkIdent, Result",
                            db::MakeResult({{L"PkIdent", DBTYPE_I4}, {L"Result", DBTYPE_I4}}, {}));
  EXPECT_FALSE(writer.FindMeasurement(ident, result, kind, property));
  EXPECT_FALSE(writer.LookupFailed());
}

// The setters address a row by ident and do not use the writer's record. Both numbers are sent as
// quoted literals, and the expected texts fix that form.
TEST_F(MainDataRecording, TheColumnUpdatesAndAnEmptyConnection) {
  CAdoDataMainTable writer(&settings);
  writer.SetTestKind(9, 3);
  writer.SetProperty(9, 256);
  writer.SetResult(9, 2);
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{L"UPDATE MainData SET TestKind = '3' WHERE (PkIdent = '9')",
                                                     L"UPDATE MainData SET Property = '256' WHERE (PkIdent = '9')",
                                                     L"UPDATE MainData SET Result = '2' WHERE (PkIdent = '9')"}));
  CDatabaseConnectionData empty;
  empty.ConnectionString(L"");
  CAdoDataMainTable idle(&empty);
  EXPECT_FALSE(idle.InsertRecord());
  EXPECT_EQ(idle.GetMaxOrdinal(), 0);
  idle.ReadSerialColumnLength();
  EXPECT_EQ(idle.m_serialMaxLength, 50);
  // On an empty connection this writer's Open gives 0, while a plain keys table gives -1 there.
  // The other calls also end quietly with false, 0 or the unchanged length, and print nothing.
  EXPECT_EQ(idle.Open(L"MainData"), 0);
  EXPECT_TRUE(messages.empty());
}

// On SQLite with the procedure's stand-in: the histories it leaves.
class MainDataSqlite : public MainFixture {
protected:
  // The database file is a member and so exists before SetUp asks for its path.
  void SetUp() override {
    MainFixture::SetUp();
    Point(testsupport::kSqliteProgId, m_file.Path());
  }
  // The driver table is reached through static calls, so its state would outlive this fixture and
  // reach the next suite.
  void TearDown() override {
    MainFixture::TearDown();
    db::CDriverTable::Reset();
  }
  struct Row {
    long ident, ordinal, property, thisLast;
    std::wstring time, next;
  };
  // The unit's rows in time order.
  std::vector<Row> Rows(const wchar_t* serial = L"SN-1") {
    // Reads through its own accessor, not through the writer under test. Both times are cast to
    // text, so a row's successor time can be compared directly with the next row's time, and a
    // NULL successor arrives as an empty string. The query names TimeOfNextMeasurement and cannot
    // run while a test has dropped that column.
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnLong ident(L"PkIdent"), ordinal(L"Ordinal"), property(L"Property"), last(L"ThisLast");
    CDatabaseColumnString time(L"T"), next(L"N");
    CDatabaseColumnString key(L"Serial");
    key = serial;
    std::vector<Row> rows;
    try {
    CDatabaseReader reader = accessor.GetDatabaseReader(
        L"SELECT PkIdent, Ordinal, Property, ThisLast, CAST(Time AS NVARCHAR(30)) AS T, "
        L"COALESCE(CAST(TimeOfNextMeasurement AS NVARCHAR(30)), '') AS N FROM MainData WHERE Serial = ? ORDER BY Time",
        {&ident, &ordinal, &property, &last, &time, &next}, {&key});
    if (!reader->Empty())
      do {
        // The open reader already stands on the first row, hence a do loop that stores before it
        // moves; Empty has to be asked beforehand.
        rows.push_back({ident.m_value, ordinal.m_value, property.m_value, last.m_value, W(time.m_value),
                        W(next.m_value)});
        // Each move starts from an empty text, so the previous row's successor time cannot be
        // taken for the next row's.
        next = L"";
      } while (reader->MoveNext());
    } catch (const CDatabaseAccessorException& e) {
      // A database error becomes a test failure, and the rows read so far are still returned;
      // callers assert the size before they index.
      ADD_FAILURE() << testsupport::Narrow(W(e.ErrorMessage()));
    }
    return rows;
  }
  bool Enter(CAdoDataMainTable& writer, const CTime& time, const wchar_t* serial = L"SN-1") {
    Record(writer, serial, time);
    return writer.InsertRecord();
  }
  testsupport::SqliteDb m_file{L"proddb-sqlite.sql"};
  testsupport::ProductionProcedures procedures;
};

TEST_F(MainDataSqlite, ASecondEarlierMeasurementIsRenumbered) {
  CAdoDataMainTable writer(&settings);
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 15, 10, 0, 0)));
  // Kept aside because the next insert overwrites m_pkIdent.
  const int first = writer.m_pkIdent;
  EXPECT_EQ(writer.m_ordinal, 1);
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 14, 10, 0, 0)));
  EXPECT_EQ(writer.m_thisLast, 0);
  // The new row is the older of the two, so the full repair moves it from max + 1 = 2 to 1 and the
  // first row from 1 to 2. The writer's own m_ordinal follows the repair, and the latest flag
  // stays with the 15 May row.
  EXPECT_EQ(writer.m_ordinal, 1);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].ident, writer.m_pkIdent);
  EXPECT_EQ(rows[0].ordinal, 1);
  EXPECT_EQ(rows[0].thisLast, 0);
  EXPECT_EQ(rows[1].ident, first);
  EXPECT_EQ(rows[1].ordinal, 2);
  EXPECT_EQ(rows[1].thisLast, 1);
  // The streamed part runs when the check fails, so Errors()[0] is not evaluated on an empty list.
  EXPECT_TRUE(Errors().empty()) << testsupport::Narrow(Errors()[0]);
}

TEST_F(MainDataSqlite, ThreeOutOfOrderEndInTimeOrderWithTheirSuccessorsTimes) {
  CAdoDataMainTable writer(&settings);
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 15, 10, 0, 0)));
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 14, 10, 0, 0)));
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 16, 10, 0, 0)));
  EXPECT_EQ(writer.m_ordinal, 3);
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 3u);
  // Entered as 15, 14 and 16 May, the rows come back as 14, 15, 16 with ordinals 1, 2, 3. Each row
  // but the last carries the time of the one after it.
  for (long i = 0; i < 3; ++i)
    EXPECT_EQ(rows[i].ordinal, i + 1);
  EXPECT_EQ(rows[0].next, rows[1].time);
  EXPECT_EQ(rows[1].next, rows[2].time);
  EXPECT_EQ(rows[2].next, L"");
  EXPECT_EQ(rows[2].thisLast, 1);
  EXPECT_TRUE(Errors().empty()) << testsupport::Narrow(Errors()[0]);
}

TEST_F(MainDataSqlite, ThresholdOneMarksTheSecondOfTwo) {
  // Stored before the writer is built, since construction writes -1 if the entry is missing. The
  // count includes both ends, so two neighbours already give 2, which is more than 1, and the
  // second row is marked 2.
  CSeaBase::ApplicationSea()->LookupSetInt(L"MainData-RepairThreshold", 1, 0);
  CAdoDataMainTable writer(&settings);
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 14, 10, 0, 0)));
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 15, 10, 0, 0)));
  const std::vector<Row> rows = Rows();
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0].property, 1);
  EXPECT_EQ(rows[1].property, 2);
}

// The key is the writer's current record: serial, type and time. One second's difference is a
// plain miss, not a failed lookup.
TEST_F(MainDataSqlite, FindMeasurementMatchesTheSecondExactly) {
  CAdoDataMainTable writer(&settings);
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 15, 10, 15, 0)));
  int ident = 0, result = 0, kind = 0, property = 0;
  EXPECT_TRUE(writer.FindMeasurement(ident, result, kind, property));
  EXPECT_EQ(ident, writer.m_pkIdent);
  EXPECT_EQ(result, 1);
  EXPECT_EQ(kind, 2);
  writer.m_time = CTime(2024, 5, 15, 10, 15, 1);
  EXPECT_FALSE(writer.FindMeasurement(ident, result, kind, property));
  EXPECT_FALSE(writer.LookupFailed());
}

// The limit goes by the number of rows the unit had before the insert, whatever their times. Up to
// 24 the whole history is renumbered; from 25 on the two newest rows are looked up, which the
// SELECT TOP 2 gives away.
TEST_F(MainDataSqlite, TwentyFourEarlierGetTheFullRepairTwentyFiveTheTail) {
  CAdoDataMainTable writer(&settings);
  for (int i = 0; i < 24; ++i)
    ASSERT_TRUE(Enter(writer, CTime(2024, 5, 1 + i, 10, 0, 0)));
  db::CStatementLog::Clear();
  // The 25th, earlier than all: the full repair puts it first.
  ASSERT_TRUE(Enter(writer, CTime(2024, 4, 1, 10, 0, 0)));
  EXPECT_EQ(writer.m_ordinal, 1);
  auto hasTop2 = [this] {
    const std::vector<std::wstring> texts = Statements();
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::wstring& t) { return t.find(L"SELECT TOP 2") != std::wstring::npos; });
  };
  EXPECT_FALSE(hasTop2());
  db::CStatementLog::Clear();
  // The 26th: 25 earlier, the tail; the ordinal stays max + 1.
  ASSERT_TRUE(Enter(writer, CTime(2024, 4, 2, 10, 0, 0)));
  // 2 April is second in time, yet the row keeps 25 + 1 = 26, because the tail path does not
  // renumber.
  EXPECT_EQ(writer.m_ordinal, 26);
  EXPECT_TRUE(hasTop2());
  EXPECT_TRUE(Errors().empty()) << testsupport::Narrow(Errors()[0]);
}

TEST_F(MainDataSqlite, TheTailMarking) {
  CSeaBase::ApplicationSea()->LookupSetInt(L"MainData-RepairThreshold", 3, 0);
  CAdoDataMainTable writer(&settings);
  CDatabaseAccessor accessor(settings);
  for (int i = 0; i < 25; ++i)
    ASSERT_TRUE(Enter(writer, CTime(2024, 5, 1 + i, 10, 0, 0)));
  // Newest next to the older, nothing between: 1.
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 27, 10, 0, 0)));
  // The span from 25 to 27 May holds just its two ends, and 2 is not more than 3.
  EXPECT_EQ(Rows().back().property, 1);
  // More than three rows of other units in the gap: 2.
  for (int i = 0; i < 4; ++i)
    ASSERT_TRUE(Enter(writer, CTime(2024, 5, 28, 10, i, 0), L"OTHER"));
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 29, 10, 0, 0)));
  std::vector<Row> rows = Rows();
  // Four rows of the other unit plus the two ends make 6, which is above 3. The older row is not
  // marked again and stays at 1.
  EXPECT_EQ(rows.back().property, 2);
  const long olderProperty = rows[rows.size() - 2].property;
  EXPECT_EQ(olderProperty, 1);
  // The older marked 2: the newest inherits it; the older keeps its mark.
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 29, 11, 0, 0)));
  rows = Rows();
  // The span now holds two rows, so the count alone would give 1; the 2 comes from the older row's
  // mark.
  EXPECT_EQ(rows.back().property, 2);
  EXPECT_EQ(rows[rows.size() - 2].property, 2);
  EXPECT_TRUE(Errors().empty()) << testsupport::Narrow(Errors()[0]);
}

TEST_F(MainDataSqlite, ARowReadsBackIntoTheRecord) {
  CAdoDataMainTable writer(&settings);
  const CTime time(2024, 5, 15, 10, 15, 0);
  ASSERT_TRUE(Enter(writer, time));
  // A second writer reads the row, so the values must come from the table and not from fields left
  // over from the insert. ReadRecord needs the recordset to stand on a row, hence the asserted
  // move first.
  CAdoDataMainTable reader(&settings);
  ASSERT_TRUE(reader.OpenRecordset(L"SELECT * FROM MainData"));
  ASSERT_TRUE(reader.MoveToFirstRecord());
  reader.ReadRecord();
  EXPECT_EQ(reader.m_pkIdent, writer.m_pkIdent);
  EXPECT_EQ(W(reader.m_serial), L"SN-1");
  EXPECT_EQ(reader.m_ordinal, 1);
  EXPECT_EQ(reader.m_type, 7);
  EXPECT_EQ(reader.m_baseType, 4);
  EXPECT_EQ(reader.m_typeClass, 3);
  EXPECT_EQ(reader.m_testBench, 5);
  EXPECT_EQ(reader.m_factory, 6);
  EXPECT_EQ(reader.m_time.GetTime(), time.GetTime());
  EXPECT_EQ(reader.m_testKind, 2);
  EXPECT_EQ(reader.m_result, 1);
  EXPECT_EQ(reader.m_thisLast, 1);
}

TEST_F(MainDataSqlite, ALongSerialComparesCutAndIsStoredWhole) {
  CAdoDataMainTable writer(&settings);
  writer.ReadSerialColumnLength();
  EXPECT_EQ(writer.m_serialMaxLength, 50);
  // With a limit of 4, "SN-12345" is compared as "SN-1", while the procedure still gets the full
  // text.
  writer.m_serialMaxLength = 4;
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 15, 10, 0, 0), L"SN-12345"));
  EXPECT_EQ(Rows(L"SN-12345").size(), 1u);
  // The conditions compare the cut serial, which matches no stored row.
  db::CStatementLog::Clear();
  int ident = 0, result = 0, kind = 0, property = 0;
  EXPECT_FALSE(writer.FindMeasurement(ident, result, kind, property));
  const std::vector<db::StatementLogEntry> entries = db::CStatementLog::Entries();
  ASSERT_EQ(entries.size(), 1u);
  std::wstring all;
  for (const std::wstring& p : entries[0].parameters)
    all += p + L"|";
  EXPECT_NE(all.find(L"'SN-1'"), std::wstring::npos) << testsupport::Narrow(all);
  EXPECT_EQ(all.find(L"SN-12"), std::wstring::npos) << testsupport::Narrow(all);
}

// The writer asks through COL_LENGTH whether the column exists and remembers the answer, so a
// missing column costs no failing statement. The log is cleared between the steps because both
// counters go through everything logged since the last clear.
TEST_F(MainDataSqlite, WithoutTheTimeOfNextColumnNoStatementUntilTheSettingsChange) {
  CDatabaseAccessor accessor(settings);
  accessor.ExecuteSqlCommand(L"ALTER TABLE MainData DROP COLUMN TimeOfNextMeasurement");
  CAdoDataMainTable writer(&settings);
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 15, 10, 0, 0)));
  db::CStatementLog::Clear();
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 16, 10, 0, 0)));
  auto timeOfNext = [this] {
    int n = 0;
    for (const std::wstring& t : Statements())
      n += t.find(L"SET TimeOfNextMeasurement") != std::wstring::npos ? 1 : 0;
    return n;
  };
  auto probes = [this] {
    int n = 0;
    for (const std::wstring& t : Statements())
      n += t.find(L"COL_LENGTH") != std::wstring::npos ? 1 : 0;
    return n;
  };
  EXPECT_EQ(timeOfNext(), 0);
  const int probedFirst = probes();
  db::CStatementLog::Clear();
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 17, 10, 0, 0)));
  EXPECT_EQ(probes(), 0);
  accessor.ExecuteSqlCommand(L"ALTER TABLE MainData ADD COLUMN TimeOfNextMeasurement DATETIME");
  // Storing the same timeout again changes no value but counts as a change of the settings, which
  // makes the writer drop its remembered answer and probe once more.
  settings.CommandTimeout(settings.CommandTimeout());
  db::CStatementLog::Clear();
  ASSERT_TRUE(Enter(writer, CTime(2024, 5, 18, 10, 0, 0)));
  EXPECT_EQ(probes(), 1);
  EXPECT_EQ(timeOfNext(), 1);
  // The probe may fall to the first insert or to the second, so at most one is allowed here.
  EXPECT_LE(probedFirst, 1);
  EXPECT_TRUE(Errors().empty()) << testsupport::Narrow(Errors()[0]);
}

TEST_F(MainDataRecording, ThirtyEarlierUseTheTailAndKeepMaxPlusOne) {
  Count(30, 30);
  recording.Script().Output(L"spInsertMainData", 12, db::CDbParameter::Int(500));
  CAdoDataMainTable writer(&settings);
  Record(writer, L"SN-1", CTime(2024, 5, 15, 10, 15, 0));
  ASSERT_TRUE(writer.InsertRecord()) << testsupport::Narrow(Errors().at(0));
  EXPECT_EQ(writer.m_ordinal, 31);
  const std::vector<std::wstring> texts = Statements();
  EXPECT_NE(std::find(texts.begin(), texts.end(),
                      L"SELECT TOP 2 [PkIdent] FROM [MainData] WHERE Serial = ? AND Type = ? ORDER BY Time DESC"),
            texts.end());
  // The default threshold (-1) sends no marking batch.
  for (const std::wstring& t : texts)
    EXPECT_EQ(t.find(L"@repair"), std::wstring::npos);
  // On the tail path the row just before the newest is the one that gained a successor, so the
  // condition is Ordinal = MAX - 1. The full repair uses Ordinal < MAX instead and refreshes all
  // earlier rows.
  EXPECT_EQ(texts.back(),
            L"UPDATE MainData SET TimeOfNextMeasurement = (SELECT R.Time FROM MainData R WHERE R.Serial = "
            L"MainData.Serial AND R.Type = MainData.Type AND R.Ordinal = MainData.Ordinal + 1) WHERE Serial = ? AND "
            L"Type = ? AND Ordinal = (SELECT MAX(Ordinal) - 1 FROM MainData WHERE Serial = ? AND Type = ?)");
  EXPECT_TRUE(Errors().empty());
}

TEST_F(MainDataRecording, TheWholeBatchOfTwentyFiveTenDigitIdentsIsSent) {
  CSeaBase::ApplicationSea()->LookupSetInt(L"MainData-RepairThreshold", 2147483647, 0);
  std::vector<std::vector<std::optional<std::wstring>>> rows;
  for (long i = 0; i < 25; ++i)
    rows.push_back({std::to_wstring(2000000000L + i)});
  // 24 earlier rows is the highest count that still takes the full repair. With the new row the
  // list has 25 idents, and the procedure's 2000000024 is the last of them.
  Count(24, 24);
  recording.Script().Answer(L"ORDER BY Time ASC", db::MakeResult({{L"PkIdent", DBTYPE_I4}}, rows));
  recording.Script().Output(L"spInsertMainData", 12, db::CDbParameter::Int(2000000024));
  CAdoDataMainTable writer(&settings);
  Record(writer, L"SN-1", CTime(2024, 5, 15, 10, 15, 0));
  ASSERT_TRUE(writer.InsertRecord()) << testsupport::Narrow(Errors().at(0));
  EXPECT_EQ(writer.m_ordinal, 25);
  const std::vector<std::wstring> texts = Statements();
  const auto batch = std::find_if(texts.begin(), texts.end(),
                                  [](const std::wstring& t) { return t.rfind(L"DECLARE @repair INT\n", 0) == 0; });
  ASSERT_NE(batch, texts.end());
  // The same 8246 characters that RepairAllBatch builds must reach the connection uncut.
  EXPECT_EQ(batch->size(), 8246u);
  EXPECT_EQ(texts.back(),
            L"UPDATE MainData SET TimeOfNextMeasurement = (SELECT R.Time FROM MainData R WHERE R.Serial = "
            L"MainData.Serial AND R.Type = MainData.Type AND R.Ordinal = MainData.Ordinal + 1) WHERE Serial = ? AND "
            L"Type = ? AND Ordinal < (SELECT MAX(Ordinal) FROM MainData WHERE Serial = ? AND Type = ?)");
  EXPECT_TRUE(Errors().empty());
}

TEST(MainDataPostgres, TheSerialLengthIsReadFromTheCatalogue) {
  testsupport::PostgresDb database;
  if (!database.Create(L"lumetra_proddb"))
    GTEST_SKIP() << "no PostgreSQL cluster of the test command: run the wessamir_postgres entry through CTest";
  // This test has no fixture, so it sets up the memory-only sea and clears the log itself, and
  // undoes the setup at its end. The inner block destroys the writer, accessor and settings before
  // that cleanup.
  CSeaBase::Cleanup();
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  db::CStatementLog::Clear();
  {
    CDatabaseConnectionData settings;
    settings.ConnectionString((std::wstring(L"Provider=") + testsupport::PostgresDb::kProgId + L";Data Source=" +
                               database.Name() + L";Initial Catalog=" + database.Name() + L";")
                                  .c_str());
    CDatabaseAccessor accessor(settings);
    // 80 differs from the starting 50, so the value must have been read from the database. The
    // serial parameter then grows to 160, again two bytes a character.
    accessor.ExecuteSqlCommand(L"ALTER TABLE maindata ALTER COLUMN serial TYPE varchar(80)");
    CAdoDataMainTable writer(&settings);
    writer.ReadSerialColumnLength();
    EXPECT_EQ(writer.m_serialMaxLength, 80);
    writer.m_serial = L"SN-PG";
    writer.m_type = 7;
    writer.m_time = CTime(2024, 5, 15, 10, 15, 0);
    db::CStatementLog::Clear();
    EXPECT_TRUE(writer.InsertRecord());
    EXPECT_GT(writer.m_pkIdent, 0);
    bool sized = false;
    for (const db::StatementLogEntry& entry : db::CStatementLog::Entries())
      if (entry.text.find(L"spInsertMainData") != std::wstring::npos && !entry.parameters.empty())
        sized = entry.parameters[0] == L"Serial type 202 direction 1 size 160: text 'SN-PG'";
    EXPECT_TRUE(sized);
    int ident = 0, result = 0, kind = 0, property = 0;
    EXPECT_TRUE(writer.FindMeasurement(ident, result, kind, property));
    EXPECT_EQ(ident, writer.m_pkIdent);
  }
  CSeaBase::Cleanup();
  db::CDriverTable::Reset();
}

}  // namespace adodatamaintabletest
