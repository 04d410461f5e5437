// The collector base: preparing the database (the ApplicationSignalId
// statement as sent, its failure), entering measurements on SQLite with the
// procedure's stand-in (new rows, unknown types, illegal results, stored
// rows and the rules for their result, test kind and flags, the reference
// table's kind, the factory, a failed look-up), id/name lists, the
// connection test and the disposal of inbox files.
#include <wessamir/wessamir.h>

#include <dovrane/IdNameDoubleMap.h>
#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <ctime>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/DbTestSupport.h"
#include "support/TempFolder.h"

namespace collectorbasetest {

using wessamirtest::AccessorFailure;
using wessamirtest::W;

class TestCollector : public CCollectorBase {
public:
  // The name set here becomes the title of the dialog that InitDatabase creates.
  TestCollector() { SetUserIfName(L"Archive collector"); }
};

// A fixed local time, printed in messages as 2024-05-15.10:15. It has to be the same for repeated
// entries, since a second entry is meant to find the first one's row.
const std::int64_t kTime = wessamirtest::LocalSeconds(2024, 5, 15, 10, 15);

class CollectorFixture : public wessamirdialogs::DialogFixture {
protected:
  void SetUp() override {
    DialogFixture::SetUp();
    // Emptied before the test runs, so that the first text in the log is the first statement the
    // test itself causes.
    db::CStatementLog::Clear();
    settingsModule.Create(L"Db", nullptr);
    // The settings module is the collector's parent, and that is where InitDatabase finds the
    // connection settings.
    collector.Create(L"Collector", &settingsModule);
  }
  void TearDown() override {
    // The dialog goes before the base fixture is taken down, while what the base has set up for
    // dialogs is still there.
    collector.m_dialog.reset();
    // The debug switch is static, so it would carry over into the next test if it were left on.
    CDatabaseAccessor::ActivateSqlCommandDebug(false);
    DialogFixture::TearDown();
    db::CDriverTable::Reset();
    // Clears the COM error object of this thread, so that a failure provoked here cannot be picked
    // up as the error text of a later test.
    SetErrorInfo(0, nullptr);
  }
  CDatabaseConnectionData& Settings() { return settingsModule.GetSettings(); }
  // Keeps the order in which the messages were printed, so tests can refer to them by index within
  // a category.
  std::vector<std::wstring> Texts(PrWin::Category category) const {
    std::vector<std::wstring> texts;
    for (const wessamirtest::Message& m : messages)
      if (m.category == category)
        texts.push_back(m.text);
    return texts;
  }

  // Declared before the collector, which holds a pointer to it: members are destroyed in reverse
  // order, so the settings outlive their user.
  CDatabaseSettingsModule settingsModule;
  TestCollector collector;
};

// On SQLite with the procedure's stand-in.
class CollectorSqlite : public CollectorFixture {
protected:
  void SetUp() override {
    CollectorFixture::SetUp();
    // Run, Query and InitDatabase all connect through these settings, so the connection string has
    // to be set before any of them is called.
    Settings().ConnectionString(wessamirtest::TestConnectionString(testsupport::kSqliteProgId, m_file.Path()));
    Run(L"INSERT INTO TypeClassId (ID, Text) VALUES (1, 'Std')");
    // A new type entered without a base type name falls back to id 0, and its type class 1 is the
    // row inserted just before. ANewTypeWithoutBaseTypeNeedsBaseTypeZero removes this row to show
    // the failure.
    Run(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (0, 'Ohne', 1)");
    Run(L"INSERT INTO BaseTypeId (ID, Text, TypeClass) VALUES (1, 'Standard', 1)");
    // The text that messages and the dialog show for result 1.
    Run(L"INSERT INTO ResultID (ID, Text) VALUES (1, 'i.O.')");
    Run(L"INSERT INTO TestKindID (ID, Text) VALUES (1, 'Serie')");
    bool ok = false;
    collector.InitDatabase(ok);
    ASSERT_TRUE(ok);
    // Drops what the preparation printed, so that a test sees just the messages of its own calls.
    messages.clear();
  }
  long Query(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    // The reader fills this column by name, so the statements passed in must call their value v.
    CDatabaseColumnLong value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    // No row gives -999, which cannot be confused with a stored 0 or a count of 0.
    return reader->Empty() ? -999 : value.m_value;
  }
  void Run(const std::wstring& sql) {
    CDatabaseAccessor accessor(Settings());
    accessor.ExecuteSqlCommand(sql.c_str());
  }
  // Type, bench and time are fixed, so the serial number decides whether a call makes a new
  // measurement or meets a stored one. The result is the ident and whether the row existed before.
  std::pair<int, bool> Enter(int result, std::optional<int> kind = std::nullopt, std::optional<int> flags = std::nullopt,
                             const wchar_t* serial = L"SN1") {
    return collector.EnterMeasurement(L"T1", L"B1", serial, result, kTime, std::nullopt, kind, flags);
  }
  long Stored(const wchar_t* column, int ident) {
    // The column name goes into the statement as it stands, so it must be a column of MainData.
    return Query(std::wstring(L"SELECT ") + column + L" AS v FROM MainData WHERE PkIdent = " + std::to_wstring(ident));
  }
  testsupport::SqliteDb m_file{L"proddb-sqlite.sql"};
  testsupport::ProductionProcedures procedures;
};

TEST_F(CollectorSqlite, InitDatabaseMakesTheDialogTheTablesAndApplicationSignalIdOnce) {
  ASSERT_NE(collector.m_dialog, nullptr);
  EXPECT_EQ(W(collector.m_dialog->GetDialogTitle()), L"Archive collector");
  EXPECT_EQ(collector.m_settingsModule, &settingsModule);
  EXPECT_NE(collector.m_modeTable, nullptr);
  EXPECT_NE(collector.m_referenceTable, nullptr);
  // The count is 0, but the query would fail if the table did not exist, so this line proves its
  // creation.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ApplicationSignalId"), 0);
  // A second run replaces everything; the table is there already.
  bool ok = false;
  // ApplicationSignalId exists by now, and creating it again must neither fail nor add rows.
  collector.InitDatabase(ok);
  EXPECT_TRUE(ok);
  EXPECT_NE(collector.m_dialog.get(), nullptr);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ApplicationSignalId"), 0);
  // A failed preparation prints its error in this category, so an empty list means that both runs
  // went through.
  EXPECT_TRUE(Texts(PrWin::Communication).empty());
}

TEST_F(CollectorSqlite, ANewMeasurementIsWrittenAndShown) {
  const auto [ident, existed] =
      collector.EnterMeasurement(L"T1", L"B1", L"SN1", 1, kTime, std::nullopt, std::nullopt, std::nullopt, nullptr);
  EXPECT_FALSE(existed);
  EXPECT_GT(ident, 0);
  const std::vector<std::wstring> detail = Texts(PrWin::Detail);
  // The entries are read by index below, so the size has to be asserted first.
  ASSERT_GE(detail.size(), 2u);
  EXPECT_EQ(detail[0], L"Measurement from test bench B1, type T1, serial number SN1, time stamp 2024-05-15.10:15.\n");
  int typeId = -1;
  // The id is given by the database, so it is read back before the message that quotes it can be
  // compared.
  ASSERT_TRUE(collector.m_typeTable->GetTypeId(L"T1", typeId));
  EXPECT_EQ(detail[1], L"Bisher unbekannten Typ 'T1' gefunden; Schlüssel " + std::to_wstring(typeId) +
                           L" wurde vergeben.\n");
  const std::vector<std::wstring> general = Texts(PrWin::General);
  ASSERT_EQ(general.size(), 2u);
  EXPECT_EQ(general[0], L"Writing measurement to database.\n");
  EXPECT_EQ(general[1], L"Type \"T1\" with serial number \"SN1\", measurement number 1. Result: i.O., Ident " +
                            std::to_wstring(ident) + L".\n");
  // The result is stored as passed. The other values stand in for arguments left out: factory 1,
  // test kind 1, no flags, base type 0 and, through that base type, type class 1.
  EXPECT_EQ(Stored(L"Result", ident), 1);
  EXPECT_EQ(Stored(L"Factory", ident), 1);
  EXPECT_EQ(Stored(L"TestKind", ident), 1);
  EXPECT_EQ(Stored(L"Property", ident), 0);
  EXPECT_EQ(Stored(L"BaseType", ident), 0);
  EXPECT_EQ(Stored(L"TypeClass", ident), 1);
  EXPECT_EQ(Stored(L"TestBench", ident), Query(L"SELECT ID AS v FROM BenchId WHERE Name = 'B1'"));
  EXPECT_EQ(W(collector.m_dialog->m_typeText), L"T1");
  EXPECT_EQ(W(collector.m_dialog->m_serialText), L"SN1");
  EXPECT_EQ(W(collector.m_dialog->m_benchText), L"B1");
  EXPECT_EQ(W(collector.m_dialog->m_resultText), L"i.O.");
  // The first measurement of this type and serial number, the same number as in the message above.
  EXPECT_EQ(collector.m_dialog->m_ordinal, 1);

  // The same again: found, nothing written.
  messages.clear();
  // Enter passes the same type, bench, serial number and time, so the stored row is found and its
  // ident comes back.
  const auto again = Enter(1);
  EXPECT_EQ(again.first, ident);
  EXPECT_TRUE(again.second);
  const std::vector<std::wstring> traces = Texts(PrWin::Communication);
  // Without a kind or flags in the call there are just two lines: which measurement was met and
  // what became of its result.
  ASSERT_EQ(traces.size(), 2u);
  // rfind with position 0 tests for a prefix, which leaves the rest of the line open.
  EXPECT_EQ(traces[0].rfind(L"Measurement of Type \"T1\" with serial number \"SN1\" at ", 0), 0u) << traces[0];
  EXPECT_EQ(traces[1], L"      Ergebnis ist unverändert 1\n");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM MainData"), 1);
}

TEST_F(CollectorSqlite, AnIllegalResultIsStoredAsSystemError) {
  // The codes lie on either side of the results 1 to 4 that the tests store unchanged. Different
  // serial numbers make each a new row instead of a second entry of the first.
  for (int code : {0, 5}) {
    messages.clear();
    const auto entered = Enter(code, std::nullopt, std::nullopt, code ? L"SN5" : L"SN0");
    const std::wstring serial = code ? L"SN5" : L"SN0";
    bool warned = false;
    // Other messages are passed over by style and category; the text is compared for General
    // warnings.
    for (const wessamirtest::Message& m : messages)
      if (m.style == PrWin::Warning && m.category == PrWin::General)
        warned = m.text == L"Measurement " + serial + L" 2024-05-15.10:15 T1 has illegal result code " +
                               std::to_wstring(code) + L"! (is changed to 4 = system error)\n";
    EXPECT_TRUE(warned) << code;
    // The row is written despite the bad code, with 4 in its place.
    EXPECT_EQ(Stored(L"Result", entered.first), 4);
  }
}

// The stored row against a new result: (stored flags, stored result, new
// flags, new result) → the result kept and the line printed.
TEST_F(CollectorSqlite, TheStoredResultYieldsByTheRules) {
  // With flag 256 on both sides a stored 1 gives way to 2 and 4 but not to 3, a stored 2 stays
  // against 1 and 3, and a stored 3 gives way to 1. Without the flag a stored 2 does give way to
  // 1. There is no separate field for new flags, as both entries of a case pass storedFlags.
  struct Case {
    int storedFlags, storedResult, newResult, kept;
    const wchar_t* line;
  } cases[] = {
      {256, 1, 3, 1, L"      ändere NICHT Ergebnis von 1 auf 3\n"},
      {256, 1, 2, 2, L"      ändere Ergebnis von 1 auf 2\n"},
      {256, 1, 4, 4, L"      ändere Ergebnis von 1 auf 4\n"},
      {256, 2, 1, 2, L"      ändere NICHT Ergebnis von 2 auf 1\n"},
      {256, 2, 3, 2, L"      ändere NICHT Ergebnis von 2 auf 3\n"},
      {256, 3, 1, 1, L"      ändere Ergebnis von 3 auf 1\n"},
      {0, 2, 1, 1, L"      ändere Ergebnis von 2 auf 1\n"},
  };
  int n = 0;
  for (const Case& c : cases) {
    // A serial number of its own, R0 to R6, so that no case meets the row of an earlier one.
    const std::wstring serial = L"R" + std::to_wstring(n++);
    const auto first = Enter(c.storedResult, std::nullopt, c.storedFlags, serial.c_str());
    // The first entry's messages are dropped; the lines checked below must come from the second.
    messages.clear();
    const auto second = Enter(c.newResult, std::nullopt, c.storedFlags, serial.c_str());
    EXPECT_TRUE(second.second);
    EXPECT_EQ(second.first, first.first);
    EXPECT_EQ(Stored(L"Result", first.first), c.kept) << serial;
    const std::vector<std::wstring> traces = Texts(PrWin::Communication);
    // The first line names the measurement and the second tells the decision. More may follow,
    // because flags are passed here and bring a line of their own.
    ASSERT_GE(traces.size(), 2u);
    EXPECT_EQ(traces[1], c.line) << serial;
  }
}

TEST_F(CollectorSqlite, FlagsTestKindAndTheReferenceKind) {
  // Stored 0 with result 2, a defect report's 256|64 with result 2: 0.
  const auto row = Enter(2, std::nullopt, 0);
  messages.clear();
  Enter(2, std::nullopt, 256 | 64);
  // Flag 256 is missing on the stored side, so it is not taken over from the new one, and 64 does
  // not stay either.
  EXPECT_EQ(Stored(L"Property", row.first), 0);
  // The line is printed although the value does not change.
  EXPECT_EQ(Texts(PrWin::Communication).back(), L"      ändere Test Property Flags von 0 auf 0\n");
  // Stored test kind 1 takes a given kind, which gets its name.
  messages.clear();
  Enter(2, 3);
  EXPECT_EQ(Stored(L"TestKind", row.first), 3);
  // Kind 3 is not among the rows SetUp inserts, so the entry has to add it to the table of names.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM TestKindID WHERE ID = 3"), 1);
  const std::vector<std::wstring> traces = Texts(PrWin::Communication);
  // Searched for in the whole list, so the test does not depend on where among the traces the line
  // appears.
  EXPECT_NE(std::find(traces.begin(), traces.end(), L"      ändere Art der Messung von 1 auf 3\n"), traces.end());
  // A kind other than 1 stays.
  Enter(2, 5);
  // The stored kind is 3 by now; being no longer the default 1, it is kept against the 5.
  EXPECT_EQ(Stored(L"TestKind", row.first), 3);

  // The reference table's kind replaces a new row's.
  int typeId = -1;
  // The reference table refers to types by id, and T1 got its id when the first measurement was
  // entered.
  ASSERT_TRUE(collector.m_typeTable->GetTypeId(L"T1", typeId));
  Run(L"INSERT INTO Referenzgetriebe (Type, TestKind) VALUES (" + std::to_wstring(typeId) + L", 7)");
  // A new serial number, since the reference kind is applied to new rows. The call asks for kind
  // 2, but 7 is stored.
  const auto reference = Enter(1, 2, std::nullopt, L"REF");
  EXPECT_EQ(Stored(L"TestKind", reference.first), 7);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM TestKindID WHERE ID = 7"), 1);
}

TEST_F(CollectorSqlite, TheFlagRules) {
  EXPECT_EQ(CCollectorBase::MergeFlags(0, 256 | 64, 2, 2), 0);
  // Both sides carry 256, so it stays and the new 32 is added: 288.
  EXPECT_EQ(CCollectorBase::MergeFlags(256, 256 | 32, 1, 1), 256 | 32);
  // Only one side external: 256 goes; 64 goes as the new side is not
  // external and fails.
  EXPECT_EQ(CCollectorBase::MergeFlags(256 | 64, 8, 2, 2), 8);
  // Both sides are external here, so 64 is taken over even though the new result is 2.
  EXPECT_EQ(CCollectorBase::MergeFlags(256, 256 | 64, 1, 2), 256 | 64);
  // The stored result comes first, then the new one, followed by their flags in the same order: a
  // stored 3 gives way to 1, as in the table of cases above.
  EXPECT_TRUE(CCollectorBase::ReplacesResult(3, 1, 256, 256));
  // The stored side is external and the new one is not, so the stored 4 stays. Without the flag on
  // either side, as in the next line, 2 replaces it.
  EXPECT_FALSE(CCollectorBase::ReplacesResult(4, 2, 256, 0));
  EXPECT_TRUE(CCollectorBase::ReplacesResult(4, 2, 0, 0));
}

TEST_F(CollectorSqlite, FactoryBaseTypeAndUnknownBaseTypeZero) {
  const auto none = collector.EnterMeasurement(L"T1", L"B1", L"F0", 1, kTime, std::nullopt, std::nullopt,
                                               std::nullopt, L"");
  EXPECT_EQ(Stored(L"Factory", none.first), 1);
  // SetUp inserts neither BX nor Werk 2, so the entry has to resolve both names to ids. The
  // queries below look the ids up by name and would give -999 for a name that is not there.
  const auto named =
      collector.EnterMeasurement(L"T2", L"B1", L"F1", 1, kTime, CString(L"BX"), std::nullopt, std::nullopt, L"Werk 2");
  EXPECT_EQ(Stored(L"Factory", named.first), Query(L"SELECT ID AS v FROM FactoryID WHERE Text = 'Werk 2'"));
  EXPECT_EQ(Stored(L"BaseType", named.first), Query(L"SELECT ID AS v FROM BaseTypeId WHERE Text = 'BX'"));
}

// Without base type id 0 a new type without base-type name fails with the
// type table's exception.
TEST_F(CollectorSqlite, ANewTypeWithoutBaseTypeNeedsBaseTypeZero) {
  // Removed after InitDatabase has run, and T3 is a type not entered before, so the entry has to
  // look for the missing default.
  Run(L"DELETE FROM BaseTypeId WHERE ID = 0");
  const std::wstring failure = AccessorFailure([&] {
    collector.EnterMeasurement(L"T3", L"B1", L"F3", 1, kTime);
  });
  // Compared by a part of the text, as the exception may say more around it.
  EXPECT_NE(failure.find(L"BaseType of Id 0"), std::wstring::npos) << failure;
}

TEST_F(CollectorSqlite, AFailedLookupIsNotTakenAsEntered) {
  // Without the table the look-up for a stored measurement fails. That must surface as an
  // exception and not as a result saying that the measurement is already there.
  Run(L"DROP TABLE MainData");
  const std::wstring failure = AccessorFailure([&] { Enter(1); });
  EXPECT_EQ(failure, L"Couldn't create main table entry.");
}

TEST_F(CollectorSqlite, IdNamesByKind) {
  CIdNameDoubleMap none;
  // SetUp has filled the log, so it is emptied to show that a map without entries sends no
  // statement.
  db::CStatementLog::Clear();
  EXPECT_EQ(collector.EnterIdNames(CCollectorBase::Mode, none), 0);
  EXPECT_TRUE(db::CStatementLog::Texts().empty());

  CIdNameDoubleMap signals;
  // An application signal keeps the id it is given, as the query for 42 shows.
  signals.insert(42, L"Drehzahl");
  EXPECT_EQ(collector.EnterIdNames(CCollectorBase::ApplicationSignal, signals), 1);
  EXPECT_EQ(Query(L"SELECT ID AS v FROM ApplicationSignalId WHERE Name = 'Drehzahl'"), 42);

  CIdNameDoubleMap modes;
  modes.insert(42, L"Zug 1");
  modes.insert(43, L"O'Brien");
  EXPECT_EQ(collector.EnterIdNames(CCollectorBase::Mode, modes), 2);
  // For a mode the given 42 is not expected back; the test asks just for a valid id.
  const long zug = Query(L"SELECT ID AS v FROM ModeId WHERE Text = 'Zug 1'");
  EXPECT_GT(zug, 0);
  // The straight apostrophe is stored as the typographic one, U+2019. The literal is split after
  // the escape because the B that follows is a hexadecimal digit and would be read as part of it.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModeId WHERE Text = 'O\x2019" L"Brien'"), 1);
  // The doubled quote is SQL's way of writing one straight apostrophe, so this looks for the
  // unchanged name.
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModeId WHERE Text = 'O''Brien'"), 0);
  // Found again under the same input: no second row.
  EXPECT_TRUE(collector.EnterIdName(CCollectorBase::Mode, L"O'Brien", -1));
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ModeId"), 2);
  EXPECT_FALSE(collector.EnterIdName(static_cast<CCollectorBase::IdKind>(9), L"x", 1));
  // For a kind that does not exist the single call gives false, while the call for a list still
  // gives the number of entries in the map.
  EXPECT_EQ(collector.EnterIdNames(static_cast<CCollectorBase::IdKind>(9), modes), 2);
}

TEST_F(CollectorSqlite, TheConnectionTest) {
  EXPECT_TRUE(collector.TestDatabaseConnection());
  // An open connection is not enough: the test also fails when a table it reads is gone.
  Run(L"DROP TABLE ResultID");
  EXPECT_FALSE(collector.TestDatabaseConnection());
  // This collector has neither been created under a settings module nor prepared, and the test
  // must answer false instead of using what is not there.
  TestCollector unprepared;
  EXPECT_FALSE(unprepared.TestDatabaseConnection());
  // The connection test reports through its return value alone; none of the three calls prints
  // anything.
  EXPECT_TRUE(messages.empty());
}

// On the recording connection: the statement as sent and its failure.
class CollectorRecording : public CollectorFixture {
protected:
  void SetUp() override {
    CollectorFixture::SetUp();
    // Unlike the SQLite fixture, this one does not call InitDatabase, so a test can script an
    // answer or a failure first and see the statements from the beginning.
    Settings().ConnectionString(wessamirtest::TestConnectionString(recording.ProgId(), L"ProdDb"));
  }
  testsupport::RecordingDb recording;
};

TEST_F(CollectorRecording, TheApplicationSignalStatementAsSent) {
  bool ok = false;
  collector.InitDatabase(ok);
  EXPECT_TRUE(ok);
  const std::vector<std::wstring> texts = db::CStatementLog::Texts();
  ASSERT_FALSE(texts.empty());
  // Compared character by character, with line breaks and tabs. The condition at the start of the
  // statement is what lets the preparation run again on a database that already has the table.
  EXPECT_EQ(texts[0],
            L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[ApplicationSignalId]') AND "
            L"OBJECTPROPERTY(id, N'IsUserTable') = 1)\r\nBEGIN\r\n\tCREATE TABLE[dbo].[ApplicationSignalId](\r\n"
            L"\t\t[Id][smallint] NOT NULL,\r\n\t\t[Name][nvarchar](80) NOT NULL,\r\n"
            L"\tCONSTRAINT[PK_ApplicationSignalId] PRIMARY KEY NONCLUSTERED\r\n\t(\r\n\t\t[Id] ASC\r\n"
            L"\t)WITH(PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, "
            L"ALLOW_PAGE_LOCKS = ON) ON[PRIMARY]\r\n\t) ON[PRIMARY]\r\nEND");
}

TEST_F(CollectorRecording, AFailedStatementLeavesTheTablesAsTheyWere) {
  // The failure is tied to the beginning of the create statement. 42000 is the SQLSTATE class for
  // syntax errors and access violations.
  recording.Script().Fail(L"IF NOT EXISTS", L"42000", L"no rights");
  // Starts as true, so that false can only come from the call.
  bool ok = true;
  collector.InitDatabase(ok);
  EXPECT_FALSE(ok);
  // The dialog and the type table are made before the statement is sent, the mode and bench tables
  // after it. On failure the latter keep their initial null, so code using them after a failed
  // preparation has to check ok.
  EXPECT_NE(collector.m_dialog, nullptr);
  EXPECT_NE(collector.m_typeTable, nullptr);
  EXPECT_EQ(collector.m_modeTable, nullptr);
  EXPECT_EQ(collector.m_benchTable, nullptr);
  // One matching line is enough: it has to be an error in the Communication category and contain
  // the driver's text.
  bool printed = false;
  for (const wessamirtest::Message& m : messages)
    printed |= m.category == PrWin::Communication && m.style == PrWin::Error &&
               m.text.find(L"no rights") != std::wstring::npos;
  EXPECT_TRUE(printed);
}

// Disposing of inbox files.
class Disposal : public CollectorFixture {
protected:
  std::wstring Make(const std::wstring& name) {
    // The name is appended directly, so the folder's path has to end with a separator.
    const std::wstring path = inbox.Path() + name;
    EXPECT_TRUE(testsupport::MakeFile(path, 10));
    return path;
  }
  // True for folders as well as files, since it asks just whether the path has attributes.
  static bool Exists(const std::wstring& path) { return GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES; }
  testsupport::TempFolder inbox;
};

TEST_F(Disposal, BackupAndGarbageFolders) {
  const std::wstring archive = Make(L"a.rd$");
  EXPECT_TRUE(collector.DisposeFile(archive.c_str(), CCollectorBase::Backup, true));
  EXPECT_FALSE(Exists(archive));
  // The target folder is created when needed, and the mark in the extension is undone on the way:
  // a.rd$ arrives as a.rdt.
  EXPECT_TRUE(Exists(inbox.Path() + L"backup\\a.rdt"));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, L"Moving file '" + archive + L"' to folder '" + inbox.Path() + L"backup\\a.rdt'.\n");
  EXPECT_EQ(messages[0].style, PrWin::Error);

  const std::wstring report = Make(L"a.xml");
  EXPECT_TRUE(collector.DisposeFile(report.c_str(), CCollectorBase::Garbage, false));
  EXPECT_TRUE(Exists(inbox.Path() + L"garbage\\a.xml"));
  // Still the one message from the first call. The last argument is false here, and a move that
  // succeeds then prints nothing.
  EXPECT_EQ(messages.size(), 1u);
  const std::wstring underscore = Make(L"b.rd_");
  EXPECT_TRUE(collector.DisposeFile(underscore.c_str(), CCollectorBase::Backup, false));
  // The mark "_" is turned back in the same way as "$".
  EXPECT_TRUE(Exists(inbox.Path() + L"backup\\b.rdt"));
}

TEST_F(Disposal, AnUncreatableFolderRenamesInPlace) {
  // Files with the names of the two folders stand in the way, so neither folder can be created.
  ASSERT_TRUE(testsupport::MakeFile(inbox.Path() + L"garbage", 1));
  ASSERT_TRUE(testsupport::MakeFile(inbox.Path() + L"backup", 1));
  const std::wstring archive = Make(L"a.rdt");
  EXPECT_TRUE(collector.DisposeFile(archive.c_str(), CCollectorBase::Garbage, false));
  // The fallback keeps the file in the inbox and replaces the last character of its extension with
  // "$", the mark for garbage. The call still counts as a success.
  EXPECT_TRUE(Exists(inbox.Path() + L"a.rd$"));
  EXPECT_FALSE(Exists(archive));
  // Printed even though the last argument is false, since the missing folder is a failure and not
  // a routine message.
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, PrWin::Error);
  EXPECT_NE(messages[0].text.find(L"garbage"), std::wstring::npos);
  // The target is the source itself: false, nothing printed.
  messages.clear();
  // The extension already ends in "$", so marking the file again gives the same path and there is
  // nothing to rename.
  const std::wstring renamed = inbox.Path() + L"a.rd$";
  EXPECT_FALSE(collector.DisposeFile(renamed.c_str(), CCollectorBase::Garbage, true));
  std::size_t errors = 0;
  // Looks for a line about moving this file; other messages are not counted.
  for (const wessamirtest::Message& m : messages)
    errors += m.text.find(L"a.rd$' to") != std::wstring::npos;
  EXPECT_EQ(errors, 0u);
  EXPECT_TRUE(Exists(renamed));
  // Backup marks with "_"; no extension becomes the mark alone.
  const std::wstring plain = Make(L"noext");
  EXPECT_TRUE(collector.DisposeFile(plain.c_str(), CCollectorBase::Backup, false));
  EXPECT_TRUE(Exists(inbox.Path() + L"noext._"));
}

TEST_F(Disposal, DeletingReportsSuccessAndFailure) {
  const std::wstring file = Make(L"c.rdt");
  EXPECT_TRUE(collector.DisposeFile(file.c_str(), CCollectorBase::Delete, true));
  EXPECT_FALSE(Exists(file));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, L"Deleting file \"" + file + L"\".\n");
  EXPECT_EQ(messages[0].style, PrWin::Warning);
  messages.clear();
  // The same deletion with the last argument false succeeds without a message.
  EXPECT_TRUE(collector.DisposeFile(Make(L"d.rdt").c_str(), CCollectorBase::Delete, false));
  EXPECT_TRUE(messages.empty());
  // The file was deleted at the start of the test, so this second attempt has to fail and say so.
  EXPECT_FALSE(collector.DisposeFile(file.c_str(), CCollectorBase::Delete, true));
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].style, PrWin::Error);
  // Compared up to the opening bracket, as the reason that follows is left open.
  EXPECT_EQ(messages[0].text.rfind(L"File '" + file + L"' cannot be deleted (", 0), 0u) << messages[0].text;
}

}  // namespace collectorbasetest
