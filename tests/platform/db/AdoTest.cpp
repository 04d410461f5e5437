// The ADO-shaped facade: connection strings and their log, bound "?" values
// and procedure parameters, raised errors, the failing factory, table
// inserts, and values read back through recordsets on SQLite.
#include "DbTestCommon.h"

#include <functional>

namespace dbtest {

using namespace db::ado;

// The error an action raises (S_OK and a failure when it raises none).
inline _com_error Raised(const std::function<void()>& action) {
  // Catches _com_error alone; an exception of another type passes through to the test framework
  // and fails the test there.
  try {
    action();
  } catch (const _com_error& e) {
    return e;
  }
  // A non-fatal failure, so the caller still gets an object to compare, holding S_OK, which
  // matches no expected error code.
  ADD_FAILURE() << "no _com_error was raised";
  return _com_error(S_OK);
}

inline std::wstring DescriptionOf(const _com_error& e) {
  // The _bstr_t needs a name of its own: chars points into it and would dangle if the temporary
  // ended with the statement.
  const _bstr_t text = e.Description();
  const wchar_t* chars = text;
  // An error without a description gives a null pointer, which must not reach the std::wstring
  // constructor.
  return chars ? chars : L"";
}

// Gives each test a recording script in place of a server. OpenServer points the provider entry at
// that script, so what a test sets on m_script before or after opening decides what its statements
// return.
class AdoFacade : public DbTest {
protected:
  void TearDown() override {
    // The switch is static and outlives the test object. Resetting it here covers a test that
    // stops early at an ASSERT; left on, it would make later tests fail to create their objects.
    CAdoFactory::SetFailing(false);
    DbTest::TearDown();
  }
  // The "SQLOLEDB.1" entry answering from the test's script, with the items
  // of the vendor's template.
  void ScriptTheServerEntry() {
    // The braces {server} and {database} are filled from the Data Source and Initial Catalog of
    // the connection string, while the Script item carries the name under which m_script is
    // registered.
    CDriverTable::Set(L"SQLOLEDB.1", {{Dialect::None, true,
                                       L"Driver={SQL Server};Server={server};Database={database};Script=" +
                                           m_scriptName + L";"}});
  }
  ConnectionPtr OpenServer() {
    // Has to come before Open, which looks the provider up in the driver table.
    ScriptTheServerEntry();
    ConnectionPtr connection;
    EXPECT_EQ(S_OK, connection.CreateInstance(L"ADODB.Connection"));
    connection->PutCursorLocation(adUseClient);
    connection->Open(kServerString, L"u", L"p", adOptionUnspecified);
    return connection;
  }
  // Names the provider in lower case and without the ".1"; it still resolves to the "SQLOLEDB.1"
  // entry, as the connection log shows.
  static constexpr const wchar_t* kServerString =
      L"Provider=sqloledb;Data Source=SRV1;Initial Catalog=KorvanData_ProdDb;";

  std::shared_ptr<CRecordingScript> m_script = std::make_shared<CRecordingScript>();
  // The thread id keeps the names of tests running on different threads of one process apart.
  std::wstring m_scriptName = L"ado" + std::to_wstring(GetCurrentThreadId());
  // Ties the registration to the life of the fixture. Members are built in the order they are
  // declared and destroyed in reverse, so m_registration must stay last: it uses the name and the
  // script when built, and unregisters before either is gone.
  struct Registration {
    Registration(const std::wstring& name, const std::shared_ptr<CRecordingScript>& script) : name(name) {
      CRecordingScript::Register(name, script);
    }
    ~Registration() { CRecordingScript::Unregister(name); }
    std::wstring name;
  } m_registration{m_scriptName, m_script};
};

TEST_F(AdoFacade, ConnectionStringsReachTheLogAsTheDriverTableMakesThem) {
  // The table's own SQL Server entry: no such driver here, so the open fails
  // as a failed connect does, after its attempt was logged.
  ConnectionPtr connection;
  ASSERT_EQ(S_OK, connection.CreateInstance(L"ADODB.Connection"));
  // Nothing calls ScriptTheServerEntry in this test, so the table's own entry is the one used.
  const _com_error failed = Raised([&] { connection->Open(kServerString, L"u", L"p", adOptionUnspecified); });
  EXPECT_EQ(E_FAIL, failed.Error());
  EXPECT_EQ(adStateClosed, connection->GetState());

  ConnectionPtr integrated;
  ASSERT_EQ(S_OK, integrated.CreateInstance(L"ADODB.Connection"));
  // The returned error is not looked at, but Raised still fails the test if this open succeeds.
  Raised([&] {
    integrated->Open(L"Provider=sqloledb;Data Source=SRV1;Initial Catalog=KorvanData_ProdDb;Integrated "
                     L"Security=SSPI;Persist Security Info=False;",
                     L"u", L"p", adOptionUnspecified);
  });

  testsupport::SqliteDb file;
  // Has a Driver item and no Provider, so there is nothing to translate: the log must show this
  // string unchanged.
  const std::wstring odbc = L"Driver={SQLite3};Database=" + HostPath(file.Path()) + L";NoCreat=1;";
  ConnectionPtr direct;
  ASSERT_EQ(S_OK, direct.CreateInstance(L"ADODB.Connection"));
  direct->Open(odbc.c_str(), L"", L"", adOptionUnspecified);
  EXPECT_EQ(adStateOpen, direct->GetState());

  const std::vector<ConnectionLogEntry> log = CConnectionLog::Entries();
  // Failed opens count too, so the two attempts above come first and the successful one is third.
  // An ASSERT, because the lines below index the entries.
  ASSERT_EQ(3u, log.size());
  EXPECT_EQ(L"SQLOLEDB.1", log[0].provider);
  // The user and password passed to Open are appended to the string, with the password masked in
  // the log.
  EXPECT_EQ(L"Driver={SQL Server};Server=SRV1;Database=KorvanData_ProdDb;UID=u;PWD=***;", log[0].connectionString);
  // With integrated security the user and password arguments leave no trace;
  // Trusted_Connection=yes takes their place, and the Persist Security Info item is dropped.
  EXPECT_EQ(L"Driver={SQL Server};Server=SRV1;Database=KorvanData_ProdDb;Trusted_Connection=yes;",
            log[1].connectionString);
  EXPECT_EQ(odbc, log[2].connectionString);
  EXPECT_EQ(S_OK, log[2].result);
}

TEST_F(AdoFacade, MarkedValuesBindInOrderWithTheirAdoTypes) {
  ConnectionPtr connection = OpenServer();
  // Drops whatever was logged up to here, so that the count of one below covers the command alone.
  CStatementLog::Clear();
  CommandPtr command;
  ASSERT_EQ(S_OK, command.CreateInstance(L"ADODB.Command"));
  command->PutActiveConnection(connection);
  command->PutCommandType(adCmdText);
  const wchar_t* sql = L"SELECT PkIdent FROM MainData WHERE Type = ? AND Level > ? AND Serial = ? AND Time < ?";
  command->PutCommandText(sql);
  SYSTEMTIME st = testsupport::LocalTime(2024, 5, 10, 10, 15, 0);
  DATE when = 0;
  // Turns the calendar time into a DATE, a double counting days, which is the form a date
  // parameter carries.
  SystemTimeToVariantTime(&st, &when);
  ParametersPtr parameters = command->GetParameters();
  parameters->Append(command->CreateParameter(L"", adInteger, adParamInput, 4, _variant_t(5L)));
  parameters->Append(command->CreateParameter(L"", adSingle, adParamInput, 4, _variant_t(1.5f)));
  parameters->Append(command->CreateParameter(L"", adVarWChar, adParamInput, 6, _variant_t(L"SN'1")));
  // The VT_DATE argument is needed because DATE is just a double; without it the variant would be
  // a plain VT_R8 number.
  parameters->Append(command->CreateParameter(L"", adDate, adParamInput, 8, _variant_t(when, VT_DATE)));
  _variant_t affected;
  RecordsetPtr rows = command->Execute(&affected, nullptr, adCmdText);
  EXPECT_EQ(adStateClosed, rows->GetState());  // the script answers with no row set

  const std::vector<StatementLogEntry> log = CStatementLog::Entries();
  ASSERT_EQ(1u, log.size());
  // The statement goes out with its question marks; the values travel beside it and are not pasted
  // into the text.
  EXPECT_EQ(sql, log[0].text);
  EXPECT_EQ(L"ADO", log[0].road);
  // The numbers are the ADO constants: 3 adInteger, 4 adSingle, 202 adVarWChar, 7 adDate, and
  // direction 1 is adParamInput. The doubled quote in SN''1 belongs to the log's way of writing
  // text.
  EXPECT_EQ((std::vector<std::wstring>{L"type 3 direction 1 size 4: int 5", L"type 4 direction 1 size 4: float 1.5",
                                       L"type 202 direction 1 size 6: text 'SN''1'",
                                       L"type 7 direction 1 size 8: timestamp 2024-05-10T10:15:00"}),
            log[0].parameters);
}

TEST_F(AdoFacade, StoredProcedureLogsEveryParameterAndReadsItsOutput) {
  // Position 12 counts from zero: the twelve inputs take 0 to 11, so Ident, appended last, is
  // number 12.
  m_script->Output(L"spInsertMainData", 12, CDbParameter::Int(4711));
  ConnectionPtr connection = OpenServer();
  CStatementLog::Clear();
  CommandPtr command;
  ASSERT_EQ(S_OK, command.CreateInstance(L"ADODB.Command"));
  command->PutCommandText(L"spInsertMainData");
  command->PutCommandType(adCmdStoredProc);
  command->PutCommandTimeout(900);
  struct Input {
    const wchar_t* name;
    long type, size;
    _variant_t value;
  };
  // The order matters, since the call passes its parameters by position. Time goes as text here,
  // not as a date.
  const Input inputs[] = {{L"Serial", adVarWChar, 160, L"SN-0001"}, {L"Ordinal", adInteger, 4, 1L},
                          {L"Type", adInteger, 4, 7L},              {L"BaseType", adInteger, 4, 2L},
                          {L"TypeClass", adInteger, 4, 3L},         {L"Property", adInteger, 4, 0L},
                          {L"TestBench", adInteger, 4, 11L},        {L"Factory", adInteger, 4, 1L},
                          {L"Time", adVarWChar, 100, L"10.05.2024 10:15:00"},
                          {L"TestKind", adInteger, 4, 4L},          {L"Result", adInteger, 4, 1L},
                          {L"ThisLast", adInteger, 4, 1L}};
  for (const Input& in : inputs)
    command->GetParameters()->Append(command->CreateParameter(in.name, in.type, adParamInput, in.size, in.value));
  // Starts at 0, so the 4711 read back further down can come from the script alone.
  command->GetParameters()->Append(command->CreateParameter(L"Ident", adInteger, adParamOutput, 4, 0L));
  // Set after the parameters on purpose of order: they can be created and appended while the
  // command has no connection yet.
  command->PutActiveConnection(connection);
  command->Execute(nullptr, nullptr, adCmdStoredProc);

  const _variant_t ident = command->GetParameters()->GetItem(L"Ident")->GetValue();
  EXPECT_EQ(VT_I4, ident.vt);
  EXPECT_EQ(4711, ident.lVal);
  const std::vector<StatementLogEntry> log = CStatementLog::Entries();
  ASSERT_EQ(1u, log.size());
  // Thirteen markers, one for each of the twelve inputs and one for the output; the parameter
  // names do not appear in the call.
  EXPECT_EQ(L"{call spInsertMainData(?,?,?,?,?,?,?,?,?,?,?,?,?)}", log[0].text);
  ASSERT_EQ(13u, log[0].parameters.size());
  EXPECT_EQ(L"Serial type 202 direction 1 size 160: text 'SN-0001'", log[0].parameters[0]);
  EXPECT_EQ(L"TestBench type 3 direction 1 size 4: int 11", log[0].parameters[6]);
  EXPECT_EQ(L"Time type 202 direction 1 size 100: text '10.05.2024 10:15:00'", log[0].parameters[8]);
  // Direction 2 is adParamOutput. The log holds the value as it was sent, 0, and not the 4711 that
  // came back.
  EXPECT_EQ(L"Ident type 3 direction 2 size 4: out int 0", log[0].parameters[12]);
}

TEST_F(AdoFacade, DriverFailuresRaiseTheLayersResultsWithTheDriversText) {
  struct Case {
    const wchar_t* state;
    HRESULT expected;
  };
  // SQLSTATE codes from ODBC and PostgreSQL: 22001 is text too long, 22003 a number out of range,
  // 42S02 and 42P01 a missing table, 08001 a failed connect, 28000 a refused login, 42000 a syntax
  // or access error.
  const Case cases[] = {{L"22001", DB_E_DATAOVERFLOW}, {L"22003", DB_E_DATAOVERFLOW}, {L"42S02", DB_E_NOTABLE},
                        {L"42P01", DB_E_NOTABLE},      {L"08001", E_FAIL},            {L"28000", E_FAIL},
                        {L"42000", DB_E_ERRORSINCOMMAND}};
  // Each state gets a statement text of its own, so that the loop below can trigger one failure at
  // a time over a single connection.
  for (const Case& c : cases)
    m_script->Fail(std::wstring(L"CASE ") + c.state, c.state, std::wstring(L"driver says ") + c.state);
  ConnectionPtr connection = OpenServer();
  for (const Case& c : cases) {
    const _com_error e = Raised([&] { connection->Execute((std::wstring(L"CASE ") + c.state).c_str(), nullptr, adCmdText); });
    EXPECT_EQ(c.expected, e.Error()) << Narrow(c.state);
    EXPECT_EQ(std::wstring(L"driver says ") + c.state, DescriptionOf(e));
    const _bstr_t source = e.Source();
    EXPECT_STREQ(L"Recording connection", static_cast<const wchar_t*>(source));
  }
  // The connection stays usable after a failed statement.
  EXPECT_NO_THROW(connection->Execute(L"UPDATE MainData SET ThisLast = 0", nullptr, adCmdText));
}

TEST_F(AdoFacade, AnObjectTheFactoryCouldNotMakeRaisesEPointer) {
  CAdoFactory::SetFailing(true);
  ConnectionPtr connection;
  // The pointer stays empty after this, and using it raises E_POINTER instead of crashing; a
  // caller that ignores the result here meets the error at its first call.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, connection.CreateInstance(L"ADODB.Connection"));
  EXPECT_EQ(E_POINTER, Raised([&] { connection->PutConnectionTimeout(5); }).Error());
  EXPECT_EQ(E_POINTER, Raised([&] { connection->Open(kServerString, L"u", L"p", adOptionUnspecified); }).Error());
  RecordsetPtr recordset;
  recordset.CreateInstance(L"ADODB.Recordset");
  EXPECT_EQ(E_POINTER, Raised([&] { recordset->GetEOF(); }).Error());
  CAdoFactory::SetFailing(false);
  // With the factory working again, an unknown name gives the same result as a failing factory
  // does.
  EXPECT_EQ(REGDB_E_CLASSNOTREG, connection.CreateInstance(L"ADODB.Nothing"));
}

TEST_F(AdoFacade, AnOpenThatLeavesTheConnectionClosedIsSeenByItsState) {
  // Must be set before OpenServer, which is where the connection is opened.
  m_script->OpenClosed();
  ConnectionPtr connection;
  // No error is raised although the connection did not open, so a caller has to check GetState;
  // otherwise the first Execute is what reports it, with adErrObjectClosed.
  EXPECT_NO_THROW(connection = OpenServer());
  EXPECT_EQ(adStateClosed, connection->GetState());
  EXPECT_EQ(adErrObjectClosed, Raised([&] { connection->Execute(L"SELECT 1", nullptr, adCmdText); }).Error());
}

TEST_F(AdoFacade, ATableRecordIsOneInsertOfTheAssignedFields) {
  // An answer with columns but no rows: opening a table needs its field names and types, not its
  // records.
  m_script->Answer(L"WHERE 1 = 0", MakeResult({{L"PkIdent", DBTYPE_I4}, {L"FkIdent", DBTYPE_I4},
                                               {L"BlobType", DBTYPE_I4}, {L"BlobLen", DBTYPE_I4},
                                               {L"BlobData", DBTYPE_BYTES}},
                                              {}));
  ConnectionPtr connection = OpenServer();
  // One round with blob bytes and one without. In the second, BlobData is not assigned and must be
  // absent from the INSERT, not sent as null.
  for (const long length : {3L, 0L}) {
    CStatementLog::Clear();
    RecordsetPtr table;
    ASSERT_EQ(S_OK, table.CreateInstance(L"ADODB.Recordset"));
    table->Open(L"BlobData", connection, adOpenKeyset, adLockOptimistic, adCmdTable);
    table->AddNew();
    table->GetFields()->GetItem(L"FkIdent")->PutValue(42L);
    // Assigned in lower case on purpose: the INSERT still has to show the column's own spelling,
    // BlobType.
    table->GetFields()->GetItem(L"blobtype")->PutValue(77L);
    table->GetFields()->GetItem(L"BlobLen")->PutValue(length);
    if (length > 0) {
      // Three elements from index 0. The variant made below takes the array over, so nothing here
      // destroys it.
      SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 3);
      for (LONG i = 0; i < 3; ++i) {
        BYTE b = static_cast<BYTE>(0xA0 + i);
        SafeArrayPutElement(array, &i, &b);
      }
      VARIANT bytes;
      VariantInit(&bytes);
      bytes.vt = VT_ARRAY | VT_UI1;
      bytes.parray = array;
      // The false means attach, not copy: the _variant_t becomes the owner and frees the array, so
      // bytes must not be cleared as well.
      table->GetFields()->GetItem(L"BlobData")->PutValue(_variant_t(bytes, false));
    }
    table->Update();
    table->Close();

    std::vector<StatementLogEntry> inserts;
    // Keeps the entries whose text starts with INSERT, since opening the table may log a statement
    // too.
    for (const StatementLogEntry& e : CStatementLog::Entries())
      if (e.text.rfind(L"INSERT", 0) == 0)
        inserts.push_back(e);
    // Update sends the record and Close must not send it a second time. The length is printed to
    // tell which round failed.
    ASSERT_EQ(1u, inserts.size()) << length;
    if (length > 0) {
      // PkIdent is a column of the table but was not assigned, so it is missing from the list; the
      // rest follow in column order.
      EXPECT_EQ(L"INSERT INTO BlobData ([FkIdent], [BlobType], [BlobLen], [BlobData]) VALUES (?, ?, ?, ?)",
                inserts[0].text);
      EXPECT_EQ((std::vector<std::wstring>{L"int 42", L"int 77", L"int 3", L"binary 3 bytes"}), inserts[0].parameters);
    } else {
      EXPECT_EQ(L"INSERT INTO BlobData ([FkIdent], [BlobType], [BlobLen]) VALUES (?, ?, ?)", inserts[0].text);
      EXPECT_EQ((std::vector<std::wstring>{L"int 42", L"int 77", L"int 0"}), inserts[0].parameters);
    }
  }
}

TEST_F(AdoFacade, AnExecutedRecordsetIsReadOnlyAndForwardOnly) {
  m_script->Answer(L"SELECT", MakeResult({{L"PkIdent", DBTYPE_I4}}, {{L"1"}}));
  ConnectionPtr connection = OpenServer();
  RecordsetPtr rows = connection->Execute(L"SELECT PkIdent FROM MainData", nullptr, adCmdText);
  EXPECT_EQ(adErrFeatureNotAvailable, Raised([&] { rows->AddNew(); }).Error());
  EXPECT_EQ(adErrFeatureNotAvailable, Raised([&] { rows->GetFields()->GetItem(0L)->PutValue(2L); }).Error());
  EXPECT_EQ(adErrItemNotFound, Raised([&] { rows->GetFields()->GetItem(L"Missing"); }).Error());
  // Kept across the moves below to show that a field reads the recordset's current row at each
  // call, not a value stored when it was fetched.
  FieldPtr held = rows->GetFields()->GetItem(L"pkident");
  EXPECT_EQ(_variant_t(1L), held->GetValue());
  // The answer has a single row, so this step moves past the end and leaves no current record.
  rows->MoveNext();
  EXPECT_TRUE(rows->GetEOF());
  EXPECT_EQ(adErrNoCurrentRecord, Raised([&] { held->GetValue(); }).Error());
  // A field kept past Close (and the recordset's last reference) reports the closed object.
  rows->Close();
  // Gives up this test's reference, so the held field is now the object that outlives its
  // recordset.
  rows.Release();
  EXPECT_EQ(adErrObjectClosed, Raised([&] { held->GetValue(); }).Error());
  RecordsetPtr table;
  table.CreateInstance(L"ADODB.Recordset");
  EXPECT_EQ(DB_E_NOTABLE,
            Raised([&] { table->Open(L"BlobData; DROP TABLE x", connection, adOpenKeyset, adLockOptimistic, adCmdTable); })
                .Error());
}

TEST_F(AdoFacade, FieldNamesMatchWithoutRegardToAsciiCase) {
  // "Ident" is also the start of "IdentColumn", which would expose a lookup that compares
  // beginnings only. The third name has a letter outside ASCII.
  m_script->Answer(L"SELECT", MakeResult({{L"Ident", DBTYPE_I4}, {L"IdentColumn", DBTYPE_I4},
                                          {L"Pr\u00FCfstand", DBTYPE_I4}},
                                         {{L"1", L"2", L"3"}}));
  ConnectionPtr connection = OpenServer();
  RecordsetPtr rows = connection->Execute(L"SELECT 1", nullptr, adCmdText);
  const struct {
    const wchar_t* name;
    long value;
  } cases[] = {{L"ident", 1}, {L"IDENT", 1}, {L"identcolumn", 2}, {L"IDENTCOLUMN", 2},
               {L"PR\u00FCFSTAND", 3}, {L"pr\u00FCfstand", 3}};
  for (const auto& c : cases)
    EXPECT_EQ(_variant_t(c.value), rows->GetFields()->GetItem(c.name)->GetValue());
  // Near misses: one character short, one too many, empty, and cut right after the non-ASCII
  // letter. Names must agree over their whole length.
  for (const wchar_t* missing : {L"Iden", L"Identt", L"", L"Pr\u00FCf", L"Pr\u00FCfstandX", L"Ident@"})
    EXPECT_EQ(adErrItemNotFound, Raised([&] { rows->GetFields()->GetItem(missing); }).Error());
}

// --- SQLite -------------------------------------------------------------------------

class AdoSqlite : public AdoFacade {
protected:
  ConnectionPtr OpenFile() {
    ConnectionPtr connection;
    EXPECT_EQ(S_OK, connection.CreateInstance(L"ADODB.Connection"));
    // The provider entry here leads to a real SQLite file, so the inherited script plays no part
    // in tests that open this way.
    const std::wstring text = std::wstring(L"Provider=") + testsupport::kSqliteProgId + L";Data Source=" +
                              m_file.Path() + L";";
    connection->Open(text.c_str(), L"", L"", adOptionUnspecified);
    return connection;
  }
  testsupport::SqliteDb m_file;
};

TEST_F(AdoSqlite, EveryValueKindComesBackThroughARecordset) {
  ConnectionPtr connection = OpenFile();
  // SQLite stores values with loose typing, so the declared column types matter here: the date
  // goes in as text and has to come back as VT_DATE.
  connection->Execute(L"CREATE TABLE V (t NVARCHAR(400), r REAL, w DATETIME, n INT, b VARBINARY(20))", nullptr,
                      adCmdText);
  const std::wstring text(300, L'x');
  CommandPtr insert;
  insert.CreateInstance(L"ADODB.Command");
  insert->PutActiveConnection(connection);
  insert->PutCommandText(L"INSERT INTO V (t, r, w, n, b) VALUES (?, ?, '2024-05-10T10:15:00', ?, ?)");
  _variant_t null;
  // A fresh _variant_t is VT_EMPTY, which is not the same as a database null.
  null.vt = VT_NULL;
  SAFEARRAY* array = SafeArrayCreateVector(VT_UI1, 0, 10);
  for (LONG i = 0; i < 10; ++i) {
    // Gives 0, 25, 50 up to 225, which still fits a byte. The leading zero would expose code that
    // treats the data as terminated text.
    BYTE b = static_cast<BYTE>(i * 25);
    SafeArrayPutElement(array, &i, &b);
  }
  VARIANT bytes;
  VariantInit(&bytes);
  bytes.vt = VT_ARRAY | VT_UI1;
  bytes.parray = array;
  // Appended in the order of the question marks: t, r, n, b. The date column w is a literal in the
  // statement and takes none.
  insert->GetParameters()->Append(insert->CreateParameter(L"", adVarWChar, adParamInput, 300, text.c_str()));
  insert->GetParameters()->Append(insert->CreateParameter(L"", adDouble, adParamInput, 8, 2.25));
  insert->GetParameters()->Append(insert->CreateParameter(L"", adInteger, adParamInput, 4, null));
  insert->GetParameters()->Append(insert->CreateParameter(L"", adVarBinary, adParamInput, 10, _variant_t(bytes, false)));
  _variant_t affected;
  insert->Execute(&affected, nullptr, adCmdText);
  EXPECT_EQ(1, affected.lVal);

  RecordsetPtr rows = connection->Execute(L"SELECT t, r, w, n, b FROM V", nullptr, adCmdText);
  ASSERT_FALSE(rows->GetEOF());
  const _variant_t t = rows->GetFields()->GetItem(L"T")->GetValue();
  ASSERT_EQ(VT_BSTR, t.vt);
  // Built from the BSTR's stored length, so the comparison covers all 300 characters and does not
  // stop at a null.
  EXPECT_EQ(text, std::wstring(t.bstrVal, SysStringLen(t.bstrVal)));
  const _variant_t r = rows->GetFields()->GetItem(1L)->GetValue();
  // Either width is accepted; 2.25 is exact in both, so the strict comparison below holds for a
  // float as well.
  ASSERT_TRUE(r.vt == VT_R8 || r.vt == VT_R4) << r.vt;
  EXPECT_DOUBLE_EQ(2.25, r.vt == VT_R8 ? r.dblVal : r.fltVal);
  const _variant_t w = rows->GetFields()->GetItem(L"w")->GetValue();
  ASSERT_EQ(VT_DATE, w.vt);
  SYSTEMTIME st = testsupport::LocalTime(2024, 5, 10, 10, 15, 0);
  DATE expected = 0;
  SystemTimeToVariantTime(&st, &expected);
  EXPECT_DOUBLE_EQ(expected, w.date);
  EXPECT_EQ(VT_NULL, rows->GetFields()->GetItem(L"n")->GetValue().vt);
  const _variant_t b = rows->GetFields()->GetItem(4L)->GetValue();
  ASSERT_EQ(VT_ARRAY | VT_UI1, b.vt);
  LONG high = -1;
  SafeArrayGetUBound(b.parray, 1, &high);
  // An upper bound of 9 with indexes from 0 means ten bytes; stopping here keeps the loop within
  // the array.
  ASSERT_EQ(9, high);
  for (LONG i = 0; i < 10; ++i) {
    BYTE got = 0;
    SafeArrayGetElement(b.parray, &i, &got);
    EXPECT_EQ(i * 25, got);
  }
  rows->MoveNext();
  EXPECT_TRUE(rows->GetEOF());
}

TEST_F(AdoSqlite, RecordCountIsKnownAtOnceAndStatementsRunBesideAnOpenRecordset) {
  ConnectionPtr connection = OpenFile();
  connection->Execute(L"CREATE TABLE T (id INT PRIMARY KEY NOT NULL)", nullptr, adCmdText);
  // The recursive part adds rows while i is below 1000, so the last one made is 1000 and the table
  // gets ids 1 to 1000.
  connection->Execute(L"WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 1000) "
                      L"INSERT INTO T SELECT i FROM n",
                      nullptr, adCmdText);
  RecordsetPtr rows = connection->Execute(L"SELECT id FROM T ORDER BY id", nullptr, adCmdText);
  // Asked before any move, so the count cannot depend on having walked through the rows.
  EXPECT_EQ(1000, rows->GetRecordCount());
  long deleted = 0;
  for (; !rows->GetEOF(); rows->MoveNext()) {
    const long id = rows->GetFields()->GetItem(0L)->GetValue().lVal;
    _variant_t affected;
    // Deletes the row the open recordset stands on, over the same connection; the walk must still
    // visit every id.
    connection->Execute((L"DELETE FROM T WHERE id = " + std::to_wstring(id)).c_str(), &affected, adCmdText);
    deleted += affected.lVal;
  }
  EXPECT_EQ(1000, deleted);
  RecordsetPtr count = connection->Execute(L"SELECT COUNT(*) FROM T", nullptr, adCmdText);
  EXPECT_EQ(_variant_t(0L), count->GetFields()->GetItem(0L)->GetValue());
  // The table is empty by now, yet the first row is still there: the recordset reads from rows it
  // already holds, not from the file.
  rows->MoveFirst();
  EXPECT_EQ(_variant_t(1L), rows->GetFields()->GetItem(L"ID")->GetValue());
}

TEST_F(AdoSqlite, AnAdoRecordsetDoesNotBlockTheOleDbRoadOnTheSameFile) {
  ConnectionPtr connection = OpenFile();
  connection->Execute(L"CREATE TABLE BlobInfo (FkIdent INT, BlobType INT, BackupStatus INT, BackupMedium INT)",
                      nullptr, adCmdText);
  connection->Execute(L"INSERT INTO BlobInfo VALUES (1, 77, 0, 0)", nullptr, adCmdText);
  RecordsetPtr table;
  ASSERT_EQ(S_OK, table.CreateInstance(L"ADODB.Recordset"));
  // Left open while the other road writes. An unfinished read on the file would keep a SQLite lock
  // that can stop another connection from committing.
  table->Open(L"BlobInfo", connection, adOpenKeyset, adLockOptimistic, adCmdTable);
  EXPECT_EQ(1, table->GetRecordCount());

  CDataSource source;
  CSession session;
  ASSERT_EQ(S_OK, m_file.Open(source));
  ASSERT_EQ(S_OK, session.Open(source));
  EXPECT_EQ(S_OK, Exec(session, L"INSERT INTO BlobInfo VALUES (2, 77, 0, 0)"));

  // And the other way: an OLE DB row set open while ADO adds a record.
  CCommand<CDynamicAccessor> open;
  // The row set stays open until the end of the test and is not read; it is here to be in the way
  // of the ADO insert.
  ASSERT_EQ(S_OK, open.Open(session, L"SELECT FkIdent FROM BlobInfo"));
  table->AddNew();
  table->GetFields()->GetItem(L"FkIdent")->PutValue(3L);
  table->GetFields()->GetItem(L"BlobType")->PutValue(77L);
  table->Update();
  table->Close();
  // Row 1 comes from the setup, 2 from the OLE DB session and 3 from the recordset, read back over
  // the OLE DB connection.
  EXPECT_EQ((std::vector<std::wstring>{L"1", L"2", L"3"}), Column(session, L"SELECT FkIdent FROM BlobInfo ORDER BY 1"));
  std::vector<std::wstring> roads;
  for (const StatementLogEntry& e : CStatementLog::Entries())
    if (e.text.find(L"INSERT INTO BlobInfo") != std::wstring::npos)
      roads.push_back(e.road);
  // Both roads write to one log in the order they run, so the setup's insert comes first and the
  // recordset's Update last.
  EXPECT_EQ((std::vector<std::wstring>{L"ADO", L"OLE DB", L"ADO"}), roads);
}

}  // namespace dbtest
