// The error information of measurements on SQLite: the catalogues, the
// result of each test mode with its statements, and the defect report lines
// with their channel keys.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "ResultsTestSupport.h"

namespace resultdberrorinfoservicetest {

class ErrorInfoService : public resultstest::ResultsSqliteTest {
protected:
  // The base class goes first because Run and the name service need its connection. The log is
  // cleared last, so a test does not see the statements made here.
  void SetUp() override {
    ResultsSqliteTest::SetUp();
    Run(L"INSERT INTO ErrorCategoryMapping VALUES (12, 5, 120, 2)");
    Run(L"INSERT INTO ErrorCodes VALUES (12, 'Too loud')");
    Run(L"INSERT INTO ModeId VALUES (1, 'M1')");
    // The comma separates channel and sensor. The four names cover a normal pair, an empty
    // channel, a second comma and no comma at all; the error list test checks how each is split.
    Run(L"INSERT INTO InstanceId VALUES (1, 'AK4,S1'), (2, ',S1'), (3, 'A,B,C'), (4, 'AK5')");
    Run(L"INSERT INTO LocationId VALUES (1, 'Left')");
    Run(L"INSERT INTO InstrumentId VALUES (1, 'FFT')");
    Run(L"INSERT INTO InstrParamId VALUES (1, 'Lev')");
    Run(L"INSERT INTO UnitId VALUES (1, 'dB')");
    ASSERT_TRUE(m_names.ReadData(&m_connection, true));
    db::CStatementLog::Clear();
  }
  // Mapping rows with two columns only, or in full without a key.
  void Mapping(bool full, const std::wstring& rows) {
    // The table is made anew without a key, so the same error code can be inserted twice. The
    // short form has no columns for the external code and the result code, which sends the service
    // to its fallbacks.
    Run(L"DROP TABLE ErrorCategoryMapping");
    Run(full ? L"CREATE TABLE ErrorCategoryMapping (ErrorCode INT, Category INT, ExternalCode INT, ResultCode INT)"
             : L"CREATE TABLE ErrorCategoryMapping (ErrorCode INT, Category INT)");
    Run(L"INSERT INTO ErrorCategoryMapping VALUES " + rows);
  }
  // The row belongs to measurement 5, and nr is the position of the error within it. The fixed ids
  // of 1 point to the single rows that SetUp puts into the name tables, such as 'Left' and 'FFT'.
  void Error(int nr, int code, int mode, int instance, double value = 1.5, double limit = 1.2) {
    Run(L"INSERT INTO ErrorData VALUES (5, " + std::to_wstring(nr) + L", " + std::to_wstring(code) + L", " +
        std::to_wstring(mode) + L", " + std::to_wstring(instance) + L", 1, 1, 1, " + std::to_wstring(value) + L", " +
        std::to_wstring(limit) + L", 3000, 1)");
  }
  CResultDbIdNameService m_names;
};

TEST_F(ErrorInfoService, CatalogueLookupsAndConversions) {
  CResultDbErrorInfoService service;
  Mapping(false, L"(12, 5)");
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, false));
  // Without the external column the error code stands for itself, and the result code falls back
  // to 2.
  EXPECT_EQ(service.ExtErrorCodeForError(12), 12);
  EXPECT_EQ(service.DbResultCodeforError(12), 2);
  EXPECT_FALSE(m_connection.SessionOpen());

  Mapping(true, L"(12, 5, 120, 2), (12, 6, 121, 4), (13, 7, 130, 3)");
  EXPECT_TRUE(service.ReadInfoTables(&m_connection, false));  // read before: kept
  // The mapping table now says 120, so still getting 12 shows that the unforced call did not read
  // again.
  EXPECT_EQ(service.ExtErrorCodeForError(12), 12);
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, true));
  ASSERT_NE(service.ExtInfoForError(12), nullptr);
  EXPECT_EQ(service.ExtInfoForError(12)->Category, 5);  // the first row of a code
  EXPECT_EQ(service.ExtErrorCodeForError(12), 120);
  EXPECT_EQ(service.DbResultCodeforError(12), 2);
  // Three rows give two entries, because the second row for code 12 is dropped.
  EXPECT_EQ(service.ErrorCategoryTable().size(), 2u);
  EXPECT_EQ(service.ExtInfoForError(77), nullptr);
  // An unknown code has no entry, yet the conversions still answer: the code itself, result 2 and
  // a text made from the number.
  EXPECT_EQ(service.ExtErrorCodeForError(77), 77);
  EXPECT_EQ(service.DbResultCodeforError(77), 2);
  EXPECT_EQ(std::wstring(service.GetTextForError(12)), L"Too loud");
  EXPECT_EQ(std::wstring(service.GetTextForError(77)), L"(Error code 77)");
  EXPECT_TRUE(service.ModesHaveResults());

  auto original = std::make_unique<CResultDbErrorInfoService>(service);
  CResultDbErrorInfoService copy(*original);
  CResultDbErrorInfoService assigned;
  assigned = *original;
  // The source is destroyed before the copies are asked, so a copy that still pointed into it
  // would not pass unnoticed by design of the test order.
  original.reset();
  for (const CResultDbErrorInfoService* answering : {&copy, &assigned}) {
    ASSERT_NE(answering->ExtInfoForError(13), nullptr);
    EXPECT_EQ(answering->ExtInfoForError(13)->ResultCode, 3);
    EXPECT_EQ(answering->ExtErrorCodeForError(12), 120);
    EXPECT_EQ(std::wstring(answering->GetTextForError(12)), L"Too loud");
    EXPECT_TRUE(answering->IsRead());
  }
  // Different addresses show that the two copies hold separate entries.
  EXPECT_NE(copy.ExtInfoForError(12), assigned.ExtInfoForError(12));

  // Database codes outside 1 to 4 turn into 4. The way back gives 0 for -1 and for 4, so the two
  // conversions undo each other only for the four known results: 2 becomes 0 and 0 becomes 2
  // again.
  const std::vector<std::pair<int, int>> toSystem = {{1, 1}, {2, 0}, {3, 2}, {4, 3}, {0, 4}, {9, 4}};
  for (const auto& [db, system] : toSystem)
    EXPECT_EQ(CResultDbErrorInfoService::DbResult2AlmerikResult(db), system) << db;
  const std::vector<std::pair<int, int>> toDb = {{1, 1}, {0, 2}, {2, 3}, {3, 4}, {-1, 0}, {4, 0}};
  for (const auto& [system, db] : toDb)
    EXPECT_EQ(CResultDbErrorInfoService::AlmerikResult2DbResult(system), db) << system;
}

TEST_F(ErrorInfoService, MissingCataloguesAndNothingBeforeTheyAreRead) {
  CResultDbErrorInfoService service;
  // The map starts with an entry so that the check below shows the failed call emptying it, not
  // just leaving an empty map alone.
  std::map<int, int> results{{1, 1}};
  CResultDbErrorInfoService::FehlerList list;
  CResultDbErrorInfoService::FehlerReservoir lines;
  EXPECT_FALSE(service.GenerateModeResultMap(&m_connection, 5, results));
  EXPECT_TRUE(results.empty());
  EXPECT_EQ(service.GenerateErrorList(&m_connection, 5, list, lines, m_names), 0);
  // Both calls give up before sending a statement, since no catalogue has been read.
  EXPECT_TRUE(Statements().empty());

  // The table of error texts is optional: reading still succeeds, and the text is made from the
  // code.
  Run(L"DROP TABLE ErrorCodes");
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, true));
  EXPECT_EQ(std::wstring(service.GetTextForError(12)), L"(Error code 12)");

  Run(L"DROP TABLE ErrorCategoryMapping");
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(service.ReadInfoTables(&m_connection, true));
    EXPECT_FALSE(output.lines.empty());
  }
  // The mapping table is required. A failed forced read also withdraws the earlier success, so
  // later calls refuse to work with old data.
  EXPECT_FALSE(service.IsRead());
  EXPECT_FALSE(m_connection.SessionOpen());
  EXPECT_FALSE(service.GenerateModeResultMap(&m_connection, 5, results));
  Run(L"CREATE TABLE ErrorCategoryMapping (ErrorCode INT, Category INT)");
  // An existing but empty mapping table counts as a failed read too.
  EXPECT_FALSE(service.ReadInfoTables(&m_connection, true));  // no row to step to
}

TEST_F(ErrorInfoService, ModeResults) {
  Mapping(true, L"(12, 5, 120, 2)");
  // A stored result of 0 makes the service look at the errors of the mode, while another value is
  // converted directly: mode 6 has 3, which becomes 2.
  Run(L"INSERT INTO ModesPerMeasurement VALUES (5, 4, 0), (5, 5, 0), (5, 6, 3)");
  Error(0, 12, 4, 1);
  Error(1, 13, 4, 1);
  Error(1, 12, 5, 1);  // not the mode's first error
  CResultDbErrorInfoService service;
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, true));
  db::CStatementLog::Clear();
  std::map<int, int> results;
  ASSERT_TRUE(service.GenerateModeResultMap(&m_connection, 5, results));
  // Mode 4 has code 12 as error 0, whose mapped result 2 becomes 0. Mode 5 has an error numbered 1
  // but none numbered 0, so it counts as 1. Mode 6 keeps its stored result and causes no error
  // query.
  EXPECT_EQ(results, (std::map<int, int>{{4, 0}, {5, 1}, {6, 2}}));
  EXPECT_EQ(Statements(), (std::vector<std::wstring>{
                              L"SELECT FkMode, FkResultId FROM ModesPerMeasurement WHERE FkIdent = 5;",
                              L"SELECT FkInternCode FROM ErrorData WHERE FkIdent = 5 AND Nr = 0 AND FkMode = 4;",
                              L"SELECT FkInternCode FROM ErrorData WHERE FkIdent = 5 AND Nr = 0 AND FkMode = 5;"}));
  EXPECT_FALSE(m_connection.SessionOpen());
  // A measurement without modes is a success with an empty map, and the results of the previous
  // call are cleared.
  EXPECT_TRUE(service.GenerateModeResultMap(&m_connection, 99, results));  // no modes
  EXPECT_TRUE(results.empty());

  // Older databases keep no result per mode: every mode asks its errors.
  Run(L"DROP TABLE ModesPerMeasurement");
  Run(L"CREATE TABLE ModesPerMeasurement (FkIdent INT, FkMode INT)");
  Run(L"INSERT INTO ModesPerMeasurement VALUES (5, 4), (5, 6)");
  // The forced read is needed because the service learns here whether the mode table has a result
  // column. With the earlier answer it would ask for a column that is gone.
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, true));
  EXPECT_FALSE(service.ModesHaveResults());
  db::CStatementLog::Clear();
  ASSERT_TRUE(service.GenerateModeResultMap(&m_connection, 5, results));
  // Mode 6 now gives 1 instead of 2, because its stored result no longer exists and it has no
  // errors.
  EXPECT_EQ(results, (std::map<int, int>{{4, 0}, {6, 1}}));
  ASSERT_FALSE(Statements().empty());
  EXPECT_EQ(Statements()[0], L"SELECT FkMode FROM ModesPerMeasurement WHERE FkIdent = 5;");

  Run(L"DROP TABLE ModesPerMeasurement");
  testsupport::OutputCapture output;
  EXPECT_FALSE(service.GenerateModeResultMap(&m_connection, 5, results));
  EXPECT_FALSE(output.lines.empty());
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(ErrorInfoService, ErrorListsWithTheirChannelKeys) {
  Mapping(true, L"(12, 5, 120, 2)");
  Error(0, 12, 1, 1);
  Error(1, 13, 1, 2);
  Error(2, 12, 1, 3);
  Error(3, 12, 1, 4);
  CResultDbErrorInfoService service;
  ASSERT_TRUE(service.ReadInfoTables(&m_connection, true));
  CResultDbErrorInfoService::FehlerList list;
  CResultDbErrorInfoService::FehlerReservoir lines;
  ASSERT_EQ(service.GenerateErrorList(&m_connection, 5, list, lines, m_names), 4);
  EXPECT_EQ(Statements().back(), L"SELECT * FROM ErrorData WHERE FkIdent = 5;");
  std::vector<CRdbFehlerBerichtEintrag*> got;
  // GetNext returns the current entry and moves the position on; the loop ends when the position
  // becomes null.
  for (POSITION at = list.GetHeadPosition(); at;)
    got.push_back(list.GetNext(at));
  ASSERT_EQ(got.size(), 4u);
  const CRdbFehlerBerichtEintrag& first = *got[0];
  EXPECT_EQ(first.Nr, 0);
  EXPECT_EQ(first.ErrorCode, 12);
  EXPECT_EQ(first.ExternalCode, 120);
  EXPECT_EQ(std::wstring(first.Text), L"Too loud");
  EXPECT_FLOAT_EQ(first.Value, 1.5f);
  EXPECT_FLOAT_EQ(first.Limit, 1.2f);
  EXPECT_FLOAT_EQ(first.Place, 3000.0f);
  EXPECT_FALSE(first.HasExtraValue);
  EXPECT_EQ(std::wstring(first.Unit), L"dB");
  // Group takes the category of the mapping row, and ResultCode keeps the database value 2 without
  // converting it to the system's 0.
  EXPECT_EQ(first.Group, 5);
  EXPECT_EQ(first.ResultCode, 2);
  // The name is split at its first comma, so 'A,B,C' gives channel "A" and sensor "B,C". Without a
  // comma the sensor is "-". A name that begins with a comma is not split and stays whole as the
  // channel.
  const std::vector<std::vector<std::wstring>> keys = {
      {L"M1", L"FFT", L"Left", L"AK4", L"Lev", L"S1"},
      {L"M1", L"FFT", L"Left", L",S1", L"Lev", L"-"},
      {L"M1", L"FFT", L"Left", L"A", L"Lev", L"B,C"},
      {L"M1", L"FFT", L"Left", L"AK5", L"Lev", L"-"}};
  for (std::size_t i = 0; i < got.size(); ++i) {
    const CRdbFehlerBerichtEintrag& line = *got[i];
    EXPECT_EQ((std::vector<std::wstring>{line.Mode.GetString(), line.Instrument.GetString(),
                                         line.Location.GetString(), line.Channel.GetString(),
                                         line.Parameter.GetString(), line.Sensor.GetString()}),
              keys[i])
        << i;
  }
  // A code without category.
  EXPECT_EQ(got[1]->Group, -1);
  // A report line without a mapping row gets result 0, unlike DbResultCodeforError, which answers
  // 2 for an unknown code.
  EXPECT_EQ(got[1]->ResultCode, 0);
  EXPECT_EQ(got[1]->ExternalCode, 13);
  EXPECT_EQ(std::wstring(got[1]->Text), L"(Error code 13)");

  // The next list takes the same line objects again.
  ASSERT_EQ(service.GenerateErrorList(&m_connection, 5, list, lines, m_names), 4);
  // The lines belong to the reservoir and are filled anew, so a pointer kept from an earlier list
  // shows the content of the later one. The count stays at 4 instead of growing to 8.
  EXPECT_EQ(list.GetHead(), got[0]);
  EXPECT_EQ(lines.Count(), 4u);
  // Measurement 6 has no errors, and the list is emptied instead of keeping the lines of
  // measurement 5.
  EXPECT_EQ(service.GenerateErrorList(&m_connection, 6, list, lines, m_names), 0);
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_FALSE(m_connection.SessionOpen());
}

}  // namespace resultdberrorinfoservicetest
