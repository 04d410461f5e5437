// Deleting measurements: the eight statements of each measurement in their
// order on the recording connection, a failure that ends the deletion where
// it happened, and on SQLite the rows of every table gone for the listed
// measurements only, under a progress that follows them; and the rows of
// an id/name table that no measurement uses.
#include "ProtocolTestSupport.h"

#include <wessamir/maindata/MainDataTable.h>

#include <gervanti/Progress.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

// Reaches the private deletion of unused rows.
struct CMainDataDeletionAccess {
  static void DeleteUnused(CMainDataTable& table, CMember member) { table.DeleteUnused(member); }
};

namespace maindatadeletiontest {

using namespace protocoltest;
using wessamirtest::W;

// Builds the expected statements for one measurement. The order is part of the expectation,
// because the tests compare whole lists. Without the modes table seven statements remain.
std::vector<std::wstring> Statements(long ident, bool withModes = true) {
  const std::wstring id = std::to_wstring(ident);
  std::vector<std::wstring> texts;
  for (const wchar_t* table : {L"ProtocolData", L"ErrorData", L"ArchiveData", L"AdditionalInfo", L"BlobData",
                               L"BlobInfo", L"ModesPerMeasurement"}) {
    if (!withModes && std::wstring(table) == L"ModesPerMeasurement")
      continue;
    texts.push_back(L"DELETE FROM " + std::wstring(table) + L" WHERE [FkIdent] = " + id);
  }
  // The MainData row goes last and is selected by its own key. A deletion that stops earlier
  // therefore leaves the measurement itself in place.
  texts.push_back(L"DELETE FROM MainData WHERE [PkIdent] = " + id);
  return texts;
}

// The root of a progress tree: what reached it.
class ProgressRoot : public _ProgressContainer {
public:
  // Records the overall value at each notification, so a test can check the whole course of the
  // progress and not just its end.
  void Notify() override { values.push_back(ComputeProgress()); }
  void Info(const CString& text) override { texts.push_back(W(text)); }
  // The values once the deletion set its progress (its child's
  // registration reports 0 first).
  std::vector<float> Steps() const {
    std::vector<float> steps;
    for (float value : values)
      if (value > 0.0f)
        steps.push_back(value);
    return steps;
  }
  std::vector<float> values;
  std::vector<std::wstring> texts;
};

class DeletionRecording : public ProtocolFixture {
protected:
  void SetUp() override {
    ProtocolFixture::SetUp();
    Point(recording.ProgId(), L"ProdDb");
    // This answer makes the look-up of the modes table succeed, so its delete belongs to the
    // sequence. Without such a table the statement is left out.
    recording.Script().Answer(L"[name] = N'ModesPerMeasurement'", db::MakeResult({{L"name", DBTYPE_WSTR}},
                                                                                 {{L"ModesPerMeasurement"}}));
  }
  testsupport::RecordingDb recording;
};

TEST_F(DeletionRecording, EachMeasurementGetsItsEightStatementsInOrder) {
  auto table = std::make_unique<CMainDataTable>(settings);
  CTemporaryTable idents(settings, L"Del");
  // The name of the temporary table is known only once it has been created, so the answer for its
  // idents is scripted here and not in SetUp.
  recording.Script().Answer(L"SELECT [Ident] FROM [" + W(idents.TableName()) + L"]",
                            db::MakeResult({{L"Ident", DBTYPE_I4}}, {{L"42"}, {L"43"}}));
  db::CStatementLog::Clear();
  ProgressRoot root;
  CContainerProgress progress(root, 1.0f);
  table->DeleteMeasurements(idents, &progress);
  // All eight statements for 42 come before the first one for 43: the deletion goes measurement by
  // measurement, not table by table.
  std::vector<std::wstring> expected = Statements(42);
  for (const std::wstring& text : Statements(43))
    expected.push_back(text);
  EXPECT_EQ(Writes(), expected);
  EXPECT_EQ(root.texts, (std::vector<std::wstring>{L"1 / 2", L"2 / 2"}));

  db::CStatementLog::Clear();
  // Deleting a single measurement sends the same sequence and needs neither a temporary table nor
  // a progress.
  table->DeleteOneMeasurement(7);
  EXPECT_EQ(Writes(), Statements(7));
}

TEST_F(DeletionRecording, AFailureEndsTheDeletionWhereItHappenedAndReachesTheCaller) {
  auto table = std::make_unique<CMainDataTable>(settings);
  CTemporaryTable idents(settings, L"Del");
  recording.Script()
      .Answer(L"SELECT [Ident] FROM [" + W(idents.TableName()) + L"]",
              db::MakeResult({{L"Ident", DBTYPE_I4}}, {{L"42"}, {L"43"}, {L"44"}}))
      .Fail(L"DELETE FROM ArchiveData WHERE [FkIdent] = 43", L"40001", L"deadlock victim");
  db::CStatementLog::Clear();
  // The progress is optional; null is passed here.
  EXPECT_THROW(table->DeleteMeasurements(idents, nullptr), CDatabaseAccessorException);
  std::vector<std::wstring> expected = Statements(42);
  // The refused statement is logged too, so 43 contributes three: ProtocolData, ErrorData and the
  // failing ArchiveData. Nothing is sent for 44, and the exception is not swallowed.
  for (int i = 0; i < 3; ++i)
    expected.push_back(Statements(43)[i]);
  EXPECT_EQ(Writes(), expected);
}

class DeletionSqlite : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    // A second connection to the same database file through the raw provider; the tables under
    // test keep using the settings of the base fixture.
    raw.ConnectionString(wessamirtest::TestConnectionString(testsupport::kSqliteRawProgId, m_file.Path()));
  }
  // Statements the dialect table would not take, straight to SQLite.
  void RunRaw(const std::wstring& sql) {
    CDatabaseAccessor accessor(raw);
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  // The measurements 1 to n with a row in every dependent table.
  void Fill(int n) {
    // A recursive query that yields the numbers 1 to n. Put in front of an insert, it writes one
    // row per number in a single statement.
    const std::wstring numbers = L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " +
                                 std::to_wstring(n) + L") ";
    // PkIdent is written explicitly, so the idents are known to be 1 to n and match the FkIdent
    // values of the dependent rows.
    RunRaw(numbers + L"INSERT INTO MainData (PkIdent, Serial, Type, TestBench) SELECT i, 'SN', 1, 1 FROM n");
    const wchar_t* inserts[] = {
        L"ProtocolData (FkIdent) SELECT i",
        L"ErrorData (FkIdent, Nr) SELECT i, 0",
        L"ArchiveData (FkIdent) SELECT i",
        L"AdditionalInfo (FkIdent, KeyId, ValueId) SELECT i, 0, 0",
        L"BlobData (FkIdent, BlobType) SELECT i, 0",
        L"BlobInfo (FkIdent, BlobType) SELECT i, 0",
        L"ModesPerMeasurement (FkIdent, FkMode) SELECT i, 0",
    };
    for (const wchar_t* insert : inserts)
      RunRaw(numbers + L"INSERT INTO " + insert + L" FROM n");
  }
  long Rows(const wchar_t* table) { return Query(std::wstring(L"SELECT COUNT(*) AS v FROM ") + table); }
  // Counts the rows whose ident lies above a limit. Together with Rows it shows which rows
  // survived and not merely how many.
  long Left(const wchar_t* table, const wchar_t* column, long above) {
    return Query(std::wstring(L"SELECT COUNT(*) AS v FROM ") + table + L" WHERE " + column + L" > " +
                 std::to_wstring(above));
  }
  CDatabaseConnectionData raw;
};

TEST_F(DeletionSqlite, TheListedMeasurementsGoWithAllTheirRowsUnderTheProgress) {
  // Ten measurements more than are listed below, so that a deletion that reaches too far is
  // noticed.
  Fill(260);
  std::set<int> listed;
  for (int i = 1; i <= 250; ++i)
    listed.insert(i);
  CTemporaryTable idents(settings, L"Del");
  ASSERT_TRUE(idents.WriteData(listed));
  auto table = std::make_unique<CMainDataTable>(settings);
  ProgressRoot root;
  CContainerProgress progress(root, 1.0f);
  table->DeleteMeasurements(idents, &progress);

  for (const wchar_t* t : {L"ProtocolData", L"ErrorData", L"ArchiveData", L"AdditionalInfo", L"BlobData", L"BlobInfo",
                           L"ModesPerMeasurement"}) {
    SCOPED_TRACE(t);
    EXPECT_EQ(Rows(t), 10);
    // Ten rows are left in total and ten lie above 250, so the survivors are exactly 251 to 260.
    EXPECT_EQ(Left(t, L"FkIdent", 250), 10);
  }
  EXPECT_EQ(Rows(L"MainData"), 10);
  EXPECT_EQ(Left(L"MainData", L"PkIdent", 250), 10);
  EXPECT_EQ(idents.Rows(), 250);  // the set itself stays

  ASSERT_EQ(root.texts.size(), 250u);
  EXPECT_EQ(root.texts.front(), L"1 / 250");
  EXPECT_EQ(root.texts[2], L"3 / 250");
  EXPECT_EQ(root.texts.back(), L"250 / 250");
  const std::vector<float> steps = root.Steps();
  // One step for each of the 250 measurements and a last one that completes the progress. The
  // values are n / 250, so index 124 holds 125 / 250 = 0.5, and 1.0 appears twice at the end.
  ASSERT_EQ(steps.size(), 251u);
  EXPECT_FLOAT_EQ(steps.front(), 1.0f / 250.0f);
  EXPECT_FLOAT_EQ(steps[124], 0.5f);
  EXPECT_FLOAT_EQ(steps[249], 1.0f);
  EXPECT_FLOAT_EQ(steps.back(), 1.0f);
}

TEST_F(DeletionSqlite, AnEmptySetOnlyFinishesTheProgressAndAMissingModesTableIsLeftOut) {
  Fill(3);
  // The table is dropped before the CMainDataTable is built, so the object never meets a database
  // that still has it.
  Run(L"DROP TABLE ModesPerMeasurement");
  CTemporaryTable idents(settings, L"Del");
  auto table = std::make_unique<CMainDataTable>(settings);
  ProgressRoot root;
  CContainerProgress progress(root, 1.0f);
  db::CStatementLog::Clear();
  table->DeleteMeasurements(idents, &progress);
  EXPECT_TRUE(root.texts.empty());
  // With no idents there is no text and no intermediate value, but the progress is still
  // completed, so a caller's display does not stay unfinished.
  EXPECT_EQ(root.Steps(), std::vector<float>{1.0f});
  EXPECT_EQ(Writes(), std::vector<std::wstring>{});

  // A missing ident: every statement is sent, nothing is deleted.
  db::CStatementLog::Clear();
  table->DeleteOneMeasurement(99);
  EXPECT_EQ(Writes(), Statements(99, false));
  EXPECT_EQ(Rows(L"MainData"), 3);
  EXPECT_EQ(Rows(L"ProtocolData"), 3);

  // Ident 2 is one of the three filled measurements; its rows go and those of 1 and 3 remain.
  table->DeleteOneMeasurement(2);
  EXPECT_EQ(Rows(L"MainData"), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorData WHERE FkIdent = 2"), 0);
  EXPECT_EQ(Rows(L"BlobInfo"), 2);
}

TEST_F(DeletionSqlite, UnusedBenchesAndTypesGoExceptTheTypesOfReferenceGearboxes) {
  for (int id = 1; id <= 4; ++id) {
    Run(L"INSERT INTO BenchId (ID, Name) VALUES (" + std::to_wstring(id) + L", 'B" + std::to_wstring(id) + L"')");
    Run(L"INSERT INTO TypeId (ID, Name) VALUES (" + std::to_wstring(id) + L", 'T" + std::to_wstring(id) + L"')");
  }
  // Both measurements have type 1 and use benches 1 and 3. Type 3 is used only by the reference
  // gearbox added below, so it survives only if that table is consulted as well.
  Run(L"INSERT INTO MainData (Serial, Type, TestBench) VALUES ('a', 1, 1)");
  Run(L"INSERT INTO MainData (Serial, Type, TestBench) VALUES ('b', 1, 3)");
  Run(L"INSERT INTO Referenzgetriebe (Type, TestKind) VALUES (3, 1)");
  auto table = std::make_unique<CMainDataTable>(settings);

  // Benches 2 and 4 are used by no measurement and are deleted.
  CMainDataDeletionAccess::DeleteUnused(*table, CMember::Bench());
  EXPECT_EQ(Rows(L"BenchId"), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM BenchId WHERE ID IN (1, 3)"), 2);

  db::CStatementLog::Clear();
  CMainDataDeletionAccess::DeleteUnused(*table, CMember::Type());
  // A type has to be absent from both tables before it may go, which leaves types 1 and 3.
  EXPECT_EQ(Writes(), std::vector<std::wstring>{L"DELETE FROM TypeId WHERE Id NOT IN ( SELECT Type FROM MainData) AND "
                                                L"Id NOT IN ( SELECT Type FROM Referenzgetriebe)"});
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM TypeId WHERE ID IN (1, 3)"), 2);
  EXPECT_EQ(Rows(L"TypeId"), 2);

  // A kind without a main-data column is a caller's error.
  db::CStatementLog::Clear();
  CMainDataDeletionAccess::DeleteUnused(*table, CMember::Mode());
  EXPECT_EQ(db::CStatementLog::Texts().size(), 0u);
  // The call is reported through one assertion and returns without touching the database.
  EXPECT_EQ(assertions.size(), 1u);
}

}  // namespace maindatadeletiontest
