// The id/name table and the id/name service on SQLite tables declared as the
// parameter database declares them (INT ids, NVARCHAR names), and filled
// entry by entry.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "support/AmbroskTestSupport.h"

namespace wunekdbidnametest {

// Checks how id/name tables are read from SQLite or filled by hand, and how the service combines
// several of them into display texts for measurement keys. The fixture creates the database tables
// through its helpers; a test then reads them into a CWunekDbIdNameTable, or into a service
// holding one such table per index. Reading a single table needs a session begun by the caller,
// while the service begins its own and ends it only when the read succeeds. Read results are
// numbers: 0 for done, 1 for no usable connection or session, 2 for a missing or refused table.
std::vector<std::wstring> Names(const CStringArray& names) {
  std::vector<std::wstring> all;
  for (INT_PTR i = 0; i < names.GetSize(); ++i)
    all.emplace_back(names[i].GetString());
  return all;
}

class IdNameTest : public testsupport::AmbroskSqliteTest {
protected:
  void SetUp() override {
    AmbroskSqliteTest::SetUp();
    db::CStatementLog::Clear();
  }
  // An id/name table with its rows (id, name; an empty name is stored so).
  void IdNameTable(const std::wstring& name, std::initializer_list<std::pair<int, const wchar_t*>> rows,
                   const wchar_t* nameType = L"NVARCHAR(50)") {
    Run(L"CREATE TABLE " + name + L" (Id INT, Name " + nameType + L")");
    // The text goes into the SQL literal as it is, so a name in these rows must not contain an
    // apostrophe.
    for (const auto& [id, text] : rows)
      Run(L"INSERT INTO " + name + L" (Id, Name) VALUES (" + std::to_wstring(id) + L", '" + text + L"')");
  }
  // Id, extra value, name: the instrument parameters' and polygons' layout.
  void PlusTable(const std::wstring& name, std::initializer_list<std::tuple<int, int, const wchar_t*>> rows) {
    Run(L"CREATE TABLE " + name + L" (Id INT, Owner INT, Name NVARCHAR(50))");
    for (const auto& [id, owner, text] : rows)
      Run(L"INSERT INTO " + name + L" VALUES (" + std::to_wstring(id) + L", " + std::to_wstring(owner) + L", '" +
          text + L"')");
  }
  void PropertyTable(const std::wstring& name, std::initializer_list<std::pair<int, int>> rows) {
    // The third column is needed although it stays empty: the service refuses a property table
    // with only two.
    Run(L"CREATE TABLE " + name + L" (Id INT, Word INT, Remark NVARCHAR(20))");
    for (const auto& [id, word] : rows)
      Run(L"INSERT INTO " + name + L" VALUES (" + std::to_wstring(id) + L", " + std::to_wstring(word) + L", '')");
  }
  // Every table the service reads, with a few names.
  void ParameterDatabase(bool withChannelProperty = true) {
    // The second number decides how the service treats a channel: 4 makes channel 4 fixed, 2 makes
    // channel 6 mixed, and 0 leaves channel 5 plain.
    if (withChannelProperty)
      PropertyTable(L"ChannelProperty", {{4, 4}, {5, 0}, {6, 2}});
    PropertyTable(L"AppSignalProperty", {{8, 16}});
    IdNameTable(L"Mode", {{1, L"Run-up"}});
    IdNameTable(L"Instrument", {{3, L"FFT"}, {2, L"Order"}});
    IdNameTable(L"Channel", {{4, L"AK4"}, {5, L"AK5"}, {6, L"AK6"}});
    IdNameTable(L"Location", {{1, L"Left"}});
    PlusTable(L"InstrumentParam", {{10, 3, L"Lev"}, {20, 2, L"Ord"}});
    IdNameTable(L"ApplicationSignal", {{8, L"Mic"}});
    IdNameTable(L"Type", {{1, L"G1"}});
    IdNameTable(L"TestBench", {{2, L"B2"}});
    // The alias tables have the name first and their own id last, with the type or bench id
    // between them.
    Run(L"CREATE TABLE AliasType (Alias NVARCHAR(50), TypeId INT, Id INT)");
    Run(L"INSERT INTO AliasType VALUES ('Alpha', 1, 30)");
    Run(L"CREATE TABLE AliasBench (Alias NVARCHAR(50), BenchId INT, Id INT)");
    IdNameTable(L"PhysMode", {{1, L"Drive"}});
    // TRIGGER is an SQL keyword, so the table name needs brackets.
    IdNameTable(L"[Trigger]", {{1, L"Start"}});
    PlusTable(L"IpPolygon", {{7, 3, L"Poly"}});
    IdNameTable(L"LearnProcedure", {{1, L"Learn"}});
  }
  std::vector<std::wstring> Statements() const { return db::CStatementLog::Texts(); }
};

TEST_F(IdNameTest, OneTableReadInRowOrderWithTheFirstRowOfAnIdWinning) {
  // One row for each special case: an empty name, an id that occurs twice, and id 0, which is an
  // ordinary id until it is ignored.
  IdNameTable(L"Mode", {{17, L""}, {2, L"B"}, {2, L"C"}, {0, L"Z"}});
  CWunekDbIdNameTable table;
  ASSERT_TRUE(m_connection.StartSession());
  // The numbers are the columns of id, name and extra value, counted from 1; 0 means that there is
  // no extra column.
  ASSERT_EQ(table.ReadData(&m_connection, L"Mode", 1, 2, 0), 0);
  EXPECT_EQ(std::wstring(table.TableName()), L"Mode");
  EXPECT_EQ(std::wstring(table.GetName(17)), L"(Id 17)");
  EXPECT_EQ(std::wstring(table.GetName(2)), L"B");
  // The count is of distinct ids, 17, 2 and 0, while the name list keeps all four rows.
  EXPECT_EQ(table.GetCount(), 3u);
  EXPECT_EQ(Names(table.AllNames()), (std::vector<std::wstring>{L"(Id 17)", L"B", L"C", L"Z"}));
  // This array runs parallel to AllNames, so its length is the size of that list and not GetCount.
  const std::int32_t* ids = table.AllNameIds();
  EXPECT_EQ(std::vector<int>(ids, ids + 4), (std::vector<int>{17, 2, 2, 0}));
  EXPECT_EQ(std::wstring(table.GetNameDash(99)), L"-");
  EXPECT_EQ(std::wstring(table.GetName(99)), L"");
  EXPECT_EQ(table.GetId(L"C"), -1);  // the name of a repeated id is listed, not mapped
  EXPECT_EQ(table.GetId(L"B"), 2);
  EXPECT_TRUE(table.ThePlusMap().empty());

  // The ignored id takes effect with the next read, which then skips the row with Z and leaves
  // three names.
  table.IgnoreSpecialId(0, true);
  ASSERT_EQ(table.ReadData(&m_connection, L"Mode", 1, 2, 0), 0);
  EXPECT_EQ(table.AllNames().GetSize(), 3);
  EXPECT_FALSE(table.Contains(0));
  EXPECT_EQ(table.GetId(L"Z"), -1);
  m_connection.EndSession();
}

TEST_F(IdNameTest, FailedReadsSayWhyAndKeepOrEmptyTheTable) {
  IdNameTable(L"Mode", {{1, L"A"}});
  Run(L"CREATE TABLE IntNames (Id INT, Name INT)");
  Run(L"INSERT INTO IntNames VALUES (1, 2)");
  IdNameTable(L"LongNames", {{1, L"A"}}, L"TEXT");
  Run(L"CREATE TABLE Empty (Id INT, Name NVARCHAR(50))");
  CWunekDbIdNameTable table;
  // No session begun: nothing is read, not even the name.
  EXPECT_EQ(table.ReadData(&m_connection, L"Mode", 1, 2, 0), 1);
  EXPECT_EQ(table.GetCount(), 0u);
  EXPECT_EQ(std::wstring(table.TableName()), L"");

  ASSERT_TRUE(m_connection.StartSession());
  ASSERT_EQ(table.ReadData(&m_connection, Clavis::qMode), 0);
  testsupport::OutputCapture output;
  EXPECT_EQ(table.ReadData(&m_connection, L"NoSuchTable", 1, 2, 0), 2);
  // A missing table leaves the earlier content in place, unlike the unusable columns below, which
  // empty the table and still answer 0.
  EXPECT_EQ(std::wstring(table.GetName(1)), L"A");
  EXPECT_TRUE(output.lines.empty());  // a missing table is an answer, not an error line

  struct Case {
    const wchar_t* table;
    unsigned id, name, extra;
  };
  // In order: a name column of type INT, one of type TEXT, a name column past the end, a text
  // column as id, a text column as extra value, an extra column past the end, and a table without
  // rows.
  for (const Case& c : {Case{L"IntNames", 1, 2, 0}, Case{L"LongNames", 1, 2, 0}, Case{L"Mode", 1, 3, 0},
                        Case{L"Mode", 2, 2, 0}, Case{L"Mode", 1, 2, 2}, Case{L"Mode", 1, 2, 5}, Case{L"Empty", 1, 2, 0}}) {
    // Filled again before each case, so that an empty table afterwards can only come from the read
    // under test.
    ASSERT_EQ(table.ReadData(&m_connection, L"Mode", 1, 2, 0), 0);
    EXPECT_EQ(table.ReadData(&m_connection, c.table, c.id, c.name, c.extra), 0) << c.table;
    EXPECT_EQ(table.GetCount(), 0u) << c.table << " " << c.id << " " << c.name << " " << c.extra;
    EXPECT_EQ(table.AllNames().GetSize(), 0);
  }
  EXPECT_EQ(table.ReadData(&m_connection, static_cast<Clavis::qOrder>(6)), 2);
  // A read answered with 2 keeps the table name as well; Empty is left from the loop's last case.
  EXPECT_EQ(std::wstring(table.TableName()), L"Empty");
  m_connection.EndSession();
}

TEST_F(IdNameTest, NullCellsAndSmallIntegers) {
  Run(L"CREATE TABLE Param (Id SMALLINT, Owner INT, Name NVARCHAR(50))");
  Run(L"INSERT INTO Param VALUES (NULL, 1, 'none'), (-3, NULL, 'neg'), (4, 2, NULL), (5, 2, 'five')");
  CWunekDbIdNameTable table;
  ASSERT_TRUE(m_connection.StartSession());
  ASSERT_EQ(table.ReadData(&m_connection, L"Param", 1, 3, 2), 0);
  // The row with the NULL id is skipped, a negative id is accepted, and a NULL name is replaced
  // just like an empty one.
  EXPECT_EQ(Names(table.AllNames()), (std::vector<std::wstring>{L"neg", L"(Id 4)", L"five"}));
  ASSERT_EQ(table.ThePlusMap().size(), 3u);
  // A NULL extra value is kept as 0.
  EXPECT_EQ(table.ThePlusMap().at(-3), std::make_pair(0, CString(L"neg")));
  EXPECT_EQ(table.ThePlusMap().at(4), std::make_pair(2, CString(L"(Id 4)")));
  m_connection.EndSession();
}

TEST_F(IdNameTest, AddEntryChoosesIds) {
  CWunekDbIdNameTable table;
  // An id of -1 asks for the next free one, starting at 0 in an empty table.
  EXPECT_EQ(table.AddEntry(L"a", -1), 0);
  EXPECT_EQ(table.AddEntry(L"b", -1), 1);
  EXPECT_EQ(table.AddEntry(L"c", -1), 2);
  EXPECT_EQ(table.AddEntry(L"c", 5), 2);  // a name held already keeps its id
  EXPECT_EQ(table.AddEntry(L"x", 5), 5);
  table.Reset();
  table.AddEntry(L"0", 0);
  table.AddEntry(L"1", 1);
  table.AddEntry(L"5", 5);
  // Id 5 is taken and the table has three entries, so the search starts at 3, which is free. The
  // next call finds 0 taken and four entries, and gets 4.
  EXPECT_EQ(table.AddEntry(L"new", 5), 3);  // from the number of entries upwards
  EXPECT_EQ(table.AddEntry(L"newer", 0), 4);
  EXPECT_EQ(table.AddEntry(L"", 7), 7);
  EXPECT_TRUE(table.Contains(7));
  // An empty name added by hand stays empty; only reading from the database puts the id text in
  // its place.
  EXPECT_EQ(std::wstring(table.GetName(7)), L"");
  EXPECT_EQ(table.GetId(L""), 7);
  EXPECT_TRUE(table.ThePlusMap().empty());

  // The id array grows past its first room.
  CWunekDbIdNameTable big;
  for (int i = 0; i < 200; ++i)
    ASSERT_EQ(big.AddEntry(CString(std::to_wstring(i).c_str()), -1), i);
  EXPECT_EQ(big.AllNameIds()[199], 199);
  EXPECT_EQ(big.GetId(L"150"), 150);
}

TEST_F(IdNameTest, GetIdAnswersTheSmallestIdOfAName) {
  Run(L"CREATE TABLE Dup (Id INT, Name NVARCHAR(50))");
  Run(L"INSERT INTO Dup VALUES (9, 'same'), (3, 'same'), (5, 'Same')");
  CWunekDbIdNameTable table;
  ASSERT_TRUE(m_connection.StartSession());
  ASSERT_EQ(table.ReadData(&m_connection, L"Dup", 1, 2, 0), 0);
  // Ids 9 and 3 share this name and the smaller one wins, whatever the row order. Names are
  // compared in full and with case, so "Same" is another name and "sam" is none.
  EXPECT_EQ(table.GetId(L"same"), 3);
  EXPECT_EQ(table.GetId(L"Same"), 5);
  EXPECT_EQ(table.GetId(L"sam"), -1);
  m_connection.EndSession();
}

TEST_F(IdNameTest, ServiceReadsEveryTableAndBuildsNames) {
  ParameterDatabase();
  CWunekDbIdNameService service;
  ASSERT_EQ(service.ReadData(&m_connection), 0);
  EXPECT_FALSE(m_connection.SessionOpen());  // the read ended the session it began
  EXPECT_EQ(std::wstring(service.GetName(13, 1)), L"Start");
  EXPECT_EQ(std::wstring(service.GetName(8, 30)), L"Alpha");
  // For an alias the extra value is the id of the type it stands for, here 1.
  EXPECT_EQ(service.GetIdNamePMap(8).at(30).first, 1);
  EXPECT_EQ(service.GetIdNamePMap(14).at(7).first, 3);
  // AliasBench exists but has no rows; that does not make the whole read fail.
  EXPECT_EQ(service.GetIdCount(9), 0);
  EXPECT_EQ(std::wstring(service.GetName(12, 1)), L"");

  // A build that fails leaves the text alone, so the refusals below still find the last good
  // result in it.
  CString text = L"unchanged";
  // The pair is location, then channel. A fixed or mixed channel puts its location in brackets
  // behind it, any other channel comes after the location.
  EXPECT_TRUE(service.BuildLocaChanName({1, 4}, text));
  EXPECT_EQ(std::wstring(text), L"AK4 (Left)");  // fixed
  EXPECT_TRUE(service.BuildLocaChanName({1, 6}, text));
  EXPECT_EQ(std::wstring(text), L"AK6 (Left)");  // mixed
  EXPECT_TRUE(service.BuildLocaChanName({1, 5}, text));
  EXPECT_EQ(std::wstring(text), L"Left AK5");
  // Location 2 is unknown here and channel 9 in the next call; either one is enough to refuse.
  EXPECT_FALSE(service.BuildLocaChanName({2, 5}, text));
  EXPECT_FALSE(service.BuildLocaChanName({1, 9}, text));
  EXPECT_EQ(std::wstring(text), L"Left AK5");

  // The pair is instrument, then parameter.
  EXPECT_TRUE(service.BuildInstrParName({3, 10}, text));
  EXPECT_EQ(std::wstring(text), L"FFT");  // the instrument's only parameter
  EXPECT_FALSE(service.BuildInstrParName({4, 10}, text));
  EXPECT_TRUE(service.ChannelIsFix(4));
  EXPECT_TRUE(service.ChannelIsMix(6));
  EXPECT_FALSE(service.ChannelIsSync(4));
  EXPECT_EQ(service.ChannelResampType(4), 4);
  // An unknown channel answers 0, the same as a known channel whose property is 0.
  EXPECT_EQ(service.ChannelResampType(99), 0);
  EXPECT_TRUE(service.SensorIsResamp(8));
  EXPECT_EQ(service.SensorType(8), 16);
  EXPECT_FALSE(service.SensorIsResamp(9));

  // The order is mode, instrument, channel, location, parameter, sensor. An unknown mode or sensor
  // shows as a dash.
  const int unknownModeAndSensor[6] = {99, 3, 4, 1, 10, 99};
  service.FormatClavisText(unknownModeAndSensor, text);
  EXPECT_EQ(std::wstring(text), L"- / FFT / AK4 (Left) / -");
  const int known[6] = {1, 3, 5, 1, 10, 8};
  service.FormatClavisText(known, text);
  EXPECT_EQ(std::wstring(text), L"Run-up / FFT / Left AK5 / Mic");
  // Instrument 7 and channel 9 are unknown, so their names cannot be built and those parts stay
  // empty instead of showing a dash.
  const int refused[6] = {1, 7, 9, 1, 10, 8};
  service.FormatClavisText(refused, text);
  EXPECT_EQ(std::wstring(text), L"Run-up /  /  / Mic");
  // Type and bench come first, followed by the six values in the order used above.
  const int qidx8[8] = {1, 2, 1, 3, 4, 1, 10, 8};
  service.FormatQIdx8Text(qidx8, text);
  EXPECT_EQ(std::wstring(text), L"G1 (B2): Run-up / FFT / AK4 (Left) / Mic");
  const int qidx8Unknown[8] = {5, 5, 5, 3, 4, 1, 10, 5};
  service.FormatQIdx8Text(qidx8Unknown, text);
  EXPECT_EQ(std::wstring(text), L"- (-): - / FFT / AK4 (Left) / -");

  // A second parameter of the instrument names both by instrument and parameter.
  service.IdNameTable(Clavis::qParameter).Reset();
  Run(L"INSERT INTO InstrumentParam VALUES (11, 3, 'Phase')");
  // Reads just this table again, so the new row is seen without a full ReadData.
  ASSERT_EQ(service.RefreshData(Clavis::qParameter, &m_connection), 0);
  EXPECT_TRUE(service.BuildInstrParName({3, 10}, text));
  EXPECT_EQ(std::wstring(text), L"FFT Lev");
  std::map<int, CString> parameters{{99, L"old"}};
  // The map is emptied before it is filled, so the old entry 99 is gone; an instrument without
  // parameters leaves it empty and gives 0.
  EXPECT_EQ(service.FillIpIdNameMap(3, parameters), 2u);
  EXPECT_EQ(parameters, (std::map<int, CString>{{10, L"Lev"}, {11, L"Phase"}}));
  EXPECT_EQ(service.FillIpIdNameMap(42, parameters), 0u);
  EXPECT_TRUE(parameters.empty());
  service.FormatClavisText(unknownModeAndSensor, text);
  EXPECT_EQ(std::wstring(text), L"- / FFT Lev / AK4 (Left) / -");
}

TEST_F(IdNameTest, ServiceIndexesAndRefusals) {
  CWunekDbIdNameService service;
  struct Match {
    const wchar_t* column;
    int table;
  };
  // Column names must match exactly, including case and trailing spaces. Several columns can lead
  // to one table: AnaChanId and ChannelId both give 2.
  for (const Match& m : {Match{L"channelid", -1}, Match{L"AnaChanId", 2}, Match{L"ChannelId", 2},
                         Match{L"ModeId", 0}, Match{L"InstrParamId", 4}, Match{L"BenchId", 7},
                         Match{L"SensorGroupId", 11}, Match{L"ResampGroupId", 12}, Match{L"PolygonId", 14},
                         Match{L"LearnProcId", 15}, Match{L"ChannelId ", -1}, Match{L"", -1}})
    EXPECT_EQ(service.GetNameMatch(m.column), m.table) << m.column;

  ParameterDatabase();
  // 11 and 12 are valid answers of GetNameMatch, yet they cannot be refreshed. The refusal comes
  // before any statement is sent and leaves no session open.
  for (unsigned refused : {11u, 12u, 16u, 40u}) {
    db::CStatementLog::Clear();
    EXPECT_EQ(service.RefreshData(refused, &m_connection), 2) << refused;
    EXPECT_TRUE(Statements().empty());
  }
  EXPECT_FALSE(m_connection.SessionOpen());
  ASSERT_EQ(service.RefreshData(13, &m_connection), 0);
  EXPECT_EQ(std::wstring(service.GetName(13, 1)), L"Start");

  m_connection.CloseConnection();
  EXPECT_EQ(service.ReadData(&m_connection), 1);
  EXPECT_EQ(service.RefreshData(0, &m_connection), 1);
}

TEST_F(IdNameTest, ServiceWithoutChannelPropertiesReadsNoIdNameTable) {
  ParameterDatabase(false);
  db::CStatementLog::Clear();
  CWunekDbIdNameService service;
  EXPECT_EQ(service.ReadData(&m_connection), 2);
  // Only ChannelProperty appears in the log, which shows that it is read before the name tables
  // and that its failure stops the read.
  for (const std::wstring& s : Statements())
    EXPECT_NE(s.find(L"ChannelProperty"), std::wstring::npos) << std::string(s.begin(), s.end());
  EXPECT_FALSE(Statements().empty());
  EXPECT_EQ(service.GetIdCount(0), 0);
  // The failed read leaves its session begun, as callers expect.
  EXPECT_TRUE(m_connection.SessionOpen());
  m_connection.EndSession();

  Run(L"CREATE TABLE ChannelProperty (Id INT, Word INT)");  // too few columns
  EXPECT_EQ(service.ReadData(&m_connection), 2);
}

TEST_F(IdNameTest, CopiesShareTheTablesAndOutliveTheOriginal) {
  // Held by pointer so that the test can destroy the original while the copies live on.
  auto original = std::make_unique<CWunekDbIdNameService>();
  original->IdNameTable(Clavis::qLocation).AddEntry(L"Left", 1);
  CWunekDbIdNameService copy(*original);
  CWunekDbIdNameService assigned;
  assigned = *original;
  original->IdNameTable(Clavis::qChannel).AddEntry(L"AK4", 4);  // seen through every copy
  original.reset();
  CString text;
  EXPECT_TRUE(copy.BuildLocaChanName({1, 4}, text));
  // No properties were read into this service, so channel 4 is not fixed and the location comes
  // first.
  EXPECT_EQ(std::wstring(text), L"Left AK4");
  EXPECT_EQ(std::wstring(assigned.GetName(Clavis::qChannel, 4)), L"AK4");
}

}  // namespace wunekdbidnametest
