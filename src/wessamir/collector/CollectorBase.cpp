/*
 * Enters measurements and their lookup names into the database, and deletes or moves files.
 * InitDatabase builds the table objects the entry methods work through and must report success
 * before EnterMeasurement is called. EnterMeasurement fills the row members of m_mainTable, then
 * either inserts a new row or lets CorrectStoredRow adjust the one already stored. EnterIdNames
 * feeds modes, instruments, locations and application signals to their tables, while
 * TestDatabaseConnection and DisposeFile use none of the table objects.
 */
#include "wessamir/collector/CollectorBase.h"

#include <db/ado/Ado.h>
#include <dovrane/IdNameDoubleMap.h>
#include <elsket/FileErrorText.h>
#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>
#include <elsket/SafeStdioFile.h>
#include <fannulo/PrWin.h>
#include <framework/Resources.h>
#include <varnholt/format/ChunkInfo.h>

#include <windows.h>

#include <comdef.h>

#include <ctime>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/collector/CollectorSupport.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/collector/ProdDbCollectorDialog.h"
#include "wessamir/module/DatabaseSettingsModule.h"
#include "wessamir/tables/IdStringTable.h"
#include "wessamir/tables/ReferenzGetriebeTabelle.h"
#include "wessamir/tables/TypeTables.h"
#include "wessamir/writers/AdoDataMainTable.h"

IMPLEMENT_DYNAMIC(CCollectorBase, CModule)

const wchar_t* const CCollectorBase::kCreateApplicationSignalTable =
    L"IF NOT EXISTS (SELECT * FROM dbo.sysobjects WHERE id = object_id(N'[dbo].[ApplicationSignalId]') AND "
    L"OBJECTPROPERTY(id, N'IsUserTable') = 1)\r\n"
    L"BEGIN\r\n"
    L"\tCREATE TABLE[dbo].[ApplicationSignalId](\r\n"
    L"\t\t[Id][smallint] NOT NULL,\r\n"
    L"\t\t[Name][nvarchar](80) NOT NULL,\r\n"
    L"\tCONSTRAINT[PK_ApplicationSignalId] PRIMARY KEY NONCLUSTERED\r\n"
    L"\t(\r\n"
    L"\t\t[Id] ASC\r\n"
    L"\t)WITH(PAD_INDEX = OFF, STATISTICS_NORECOMPUTE = OFF, IGNORE_DUP_KEY = OFF, ALLOW_ROW_LOCKS = ON, "
    L"ALLOW_PAGE_LOCKS = ON) ON[PRIMARY]\r\n"
    L"\t) ON[PRIMARY]\r\n"
    L"END";

namespace {

CString Number(int value) {
  CString text;
  text.Format(L"%d", value);
  return text;
}

bool CollectorLocalTime(std::int64_t t, std::tm& local) {
  const __time64_t value = t;
  // The function answers with an error code, not an exception, for a time it cannot convert, such
  // as a negative one; the callers then fall back to their substitute text.
  return _localtime64_s(&local, &value) == 0;
}

// "2024-05-15.10:15" of the local time; a time the conversion rejects gives
// 0 for the date and -1 for hour and minute.
CString ShortTimeText(std::int64_t t) {
  std::tm local{};
  int year = 0, month = 0, day = 0, hour = -1, minute = -1;
  if (CollectorLocalTime(t, local)) {
    // tm_year counts from 1900 and tm_mon from 0, so 124 and 4 give 2024 and 05.
    year = local.tm_year + 1900;
    month = local.tm_mon + 1;
    day = local.tm_mday;
    hour = local.tm_hour;
    minute = local.tm_min;
  }
  CString text;
  text.Format(L"%d-%02d-%02d.%02d:%02d", year, month, day, hour, minute);
  return text;
}

// The local time by "%c"; empty when the conversion rejects the time.
CString FullTimeText(std::int64_t t) {
  std::tm local{};
  wchar_t text[128] = {};
  if (!CollectorLocalTime(t, local) || wcsftime(text, 128, L"%c", &local) == 0)
    return CString();
  return text;
}

// The format must consume exactly two ints, since both are always passed on.
void Trace(const wchar_t* format, int a, int b) { PrWin::Output(PrWin::Communication, format, a, b); }

}  // namespace

CCollectorBase::CCollectorBase() : CModule(L"", 12) {}

// The dialog goes first, then the tables from the mode table back to the
// main-data writer; the settings module belongs to the tree.
CCollectorBase::~CCollectorBase() {
  m_dialog.reset();
  m_modeTable.reset();
  m_applicationSignalTable.reset();
  m_locationTable.reset();
  m_instrumentTable.reset();
  m_testKindTable.reset();
  m_factoryTable.reset();
  m_benchTable.reset();
  m_referenceTable.reset();
  m_typeTable.reset();
  m_mainTable.reset();
}

// The settings come back on both paths, so only ok tells the caller whether the tables can be
// used: after a failure this call has built just the main and type tables. m_settingsModule is set
// first, which is what TestDatabaseConnection needs. A further call replaces the dialog and the
// tables.
CDatabaseConnectionData& CCollectorBase::InitDatabase(bool& ok) {
  m_settingsModule = &CDatabaseSettingsModule::GetDatabaseSettingsModule(this);
  CDatabaseConnectionData& settings = m_settingsModule->GetSettings();

  // Emptied first so that the old object is gone before its successor is constructed; assignment
  // alone would destroy it only afterwards.
  m_dialog.reset();
  m_dialog = std::make_unique<CProdDbCollectorDialog>(this, m_settingsModule, &m_inboxFolder, nullptr);
  m_dialog->SetDialogTitle(UserIfName().GetString());

  m_mainTable.reset();
  m_mainTable = std::make_unique<CAdoDataMainTable>(&settings);
  m_typeTable.reset();
  m_typeTable = std::make_unique<CTypeIdTable>(settings);

  try {
    // The script checks for the table itself, so repeated runs leave an existing one as it is. It
    // runs before m_applicationSignalTable is made for that table, and m_typeTable serves only as
    // the accessor that executes it.
    m_typeTable->ExecuteSqlCommandW(kCreateApplicationSignalTable);
  } catch (const CDatabaseAccessorException& e) {
    PrWin::Output(PrWin::Communication, PrWin::Error, L"%s\n", e.ErrorMessage().GetString());
    ok = false;
    return settings;
  }

  m_benchTable = std::make_unique<CIdNameTable>(settings, L"BenchId", false);
  m_factoryTable = std::make_unique<CIdTextTable>(settings, L"FactoryID", false);
  m_testKindTable = std::make_unique<CIdTextTable>(settings, L"TestKindID", false);
  m_instrumentTable = std::make_unique<CIdTextTable>(settings, L"InstrumentId", true);
  m_locationTable = std::make_unique<CIdTextTable>(settings, L"LocationId", true);
  m_applicationSignalTable = std::make_unique<CIdNameTable>(settings, L"ApplicationSignalId", false);
  m_modeTable = std::make_unique<CIdTextTable>(settings, L"ModeId", true);
  m_referenceTable = std::make_unique<CReferenzGetriebeTabelle>(settings);
  m_mainTable->ReadSerialColumnLength();
  ok = true;
  return settings;
}

CString CCollectorBase::ResultText(int result) {
  switch (result) {
    case 1:
      return L"i.O.";
    case 2:
      return L"n.i.O.";
    case 3:
      return L"o.Bew.";
    case 4:
      return L"Sys.Err";
    default:
      return CString();
  }
}

// With no external entry on either side the new result always wins. Otherwise a stored 3 gives way
// to anything, a 2 replaces all but a stored 4, and a 4 always replaces. So with an external side,
// 2 over 1 is taken, while 1 over 2 and 2 over 4 are refused.
bool CCollectorBase::ReplacesResult(int stored, int given, int storedFlags, int newFlags) {
  const bool external = (storedFlags & kExternalEntry) || (newFlags & kExternalEntry);
  return !external || stored == 3 || (given == 2 && stored != 4) || given == 4;
}

// Starts from the union of both flag sets. The external entry and pass bits survive only if both
// sides are external entries, and the external fail bit goes when a side that is not external has
// result 2. Example: stored entry and fail bits, given 0; a new result of 2 leaves no bits, a new
// result of 1 leaves the fail bit.
int CCollectorBase::MergeFlags(int stored, int given, int storedResult, int newResult) {
  int merged = stored | given;
  if (!((stored & kExternalEntry) && (given & kExternalEntry)))
    merged &= ~(kExternalEntry | kExternalPass);
  if ((!(given & kExternalEntry) && newResult == 2) || (!(stored & kExternalEntry) && storedResult == 2))
    merged &= ~kExternalFail;
  return merged;
}

// Adds a name only for a kind the table does not know yet; a name already stored is not
// overwritten.
void CCollectorBase::EnsureTestKindName(int kind) {
  CString name;
  if (!m_testKindTable->GetName(kind, name))
    m_testKindTable->AddNewRow(kind, CGtrChunkInfo::MessArtName(kind));
}

// Returns the row's ident and whether the measurement was already stored. The type and its base
// type are written before the look-up, so they stay in the database even if the measurement exists
// or its insert fails.
std::pair<int, bool> CCollectorBase::EnterMeasurement(const CString& type, const CString& bench,
                                                      const CString& serial, int result, std::int64_t time,
                                                      const std::optional<CString>& baseType,
                                                      std::optional<int> testKind, std::optional<int> flags,
                                                      const wchar_t* factory) {
  const CString timeText = ShortTimeText(time);
  PrWin::Output(PrWin::Detail, L"%s\n", collector::Message(IDS_WESSAMIR_MEASUREMENT_FROM, {type, bench, serial, timeText}));

  int typeId = -1;
  if (!m_typeTable->GetTypeId(type, typeId)) {
    if (baseType)
      m_typeTable->AddType(type, type, *baseType, 1);
    else
      m_typeTable->AddTypeWithBaseTypeId(type, type, 0, 1);
    // The add calls hand back no id here, so the new key is fetched by a second look-up.
    typeId = -1;
    m_typeTable->GetTypeId(type, typeId);
    PrWin::Output(PrWin::Detail, L"Bisher unbekannten Typ '%s' gefunden; Schlüssel %ld wurde vergeben.\n", type,
                  static_cast<long>(typeId));
  }
  m_mainTable->m_type = typeId;

  int baseTypeId = -1;
  m_typeTable->ReadBaseType(typeId, baseTypeId);
  // A base type from the caller overrides the stored one, and the id is read again so that the new
  // row does not carry the previous base type.
  if (baseType) {
    m_typeTable->SetBaseType(typeId, *baseType);
    baseTypeId = -1;
    m_typeTable->ReadBaseType(typeId, baseTypeId);
  }

  // Done before the look-up, so an existing row is corrected with the changed code too: a 7
  // arrives there as 4, which ReplacesResult always accepts.
  if (result < 1 || result > 4) {
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"Measurement %s %s %s has illegal result code %d! (is changed to 4 = system error)\n", serial,
                  timeText, type, result);
    result = 4;
  }

  // FindMeasurement receives only output variables, so the members of m_mainTable must be filled
  // before it is called. InsertRecord later uses the same object for the new row.
  m_mainTable->m_serial = serial;
  m_mainTable->m_time = CTime(static_cast<__time64_t>(time));
  m_mainTable->m_result = result;
  const int property = flags.value_or(0);
  int kind = testKind.value_or(1);

  int ident = 0, storedResult = 0, storedKind = 0, storedFlags = 0;
  const bool found = m_mainTable->FindMeasurement(ident, storedResult, storedKind, storedFlags);
  // A look-up that failed knows no ident: the measurement is not entered.
  if (m_mainTable->LookupFailed())
    throw CDatabaseAccessorException(WessamirString(IDS_WESSAMIR_MAIN_ENTRY_FAILED));
  if (found) {
    PrWin::Output(PrWin::Communication, L"%s\n",
                  collector::Message(IDS_WESSAMIR_MEASUREMENT_EXISTS, {type, serial, FullTimeText(time)}));
    // The optionals are passed on as given, not as the defaults in kind and property, so that a
    // missing value is not mistaken for a request to change the row.
    CorrectStoredRow(ident, storedResult, storedKind, storedFlags, result, testKind, flags);
    return {ident, true};
  }

  // For a new row the reference table outranks the caller: with 5 given and 7 on record, 7 is
  // stored; a value of 0 or less keeps the 5. Without either, the kind is 1. The name is ensured
  // only afterwards, for the kind that is really stored.
  const int referenceKind = m_referenceTable->GetTestKind(typeId);
  if (referenceKind > 0)
    kind = referenceKind;
  EnsureTestKindName(kind);

  int typeClass = -1;
  m_typeTable->ReadTypeClass(typeId, typeClass);
  int benchId = -1;
  m_benchTable->GetID(bench, benchId, true);
  // A null or empty factory name stands for id 1 and skips the table.
  int factoryId = 1;
  if (factory && *factory) {
    factoryId = -1;
    m_factoryTable->GetID(factory, factoryId, true);
  }
  m_mainTable->m_testKind = kind;
  m_mainTable->m_property = property;
  m_mainTable->m_typeClass = typeClass;
  m_mainTable->m_testBench = benchId;
  m_mainTable->m_baseType = baseTypeId;
  m_mainTable->m_factory = factoryId;

  PrWin::Output(PrWin::General, PrWin::Plain, L"%s\n", WessamirString(IDS_WESSAMIR_WRITING_MEASUREMENT));
  if (!m_mainTable->InsertRecord())
    throw CDatabaseAccessorException(WessamirString(IDS_WESSAMIR_MAIN_ENTRY_FAILED));

  const CString resultText = ResultText(result);
  // m_ordinal and m_pkIdent are not set in this method, so they are read only after the insert has
  // succeeded.
  if (m_dialog)
    m_dialog->SetLastMeasurement(type, serial, m_mainTable->m_ordinal, bench, time, resultText);
  PrWin::Output(PrWin::General, PrWin::Plain, L"%s\n",
                collector::Message(IDS_WESSAMIR_MEASUREMENT_WRITTEN, {type, serial, Number(m_mainTable->m_ordinal),
                                                                    resultText, Number(m_mainTable->m_pkIdent)}));
  return {m_mainTable->m_pkIdent, false};
}

// Result, test kind and flags are judged separately, so one can change while another is kept. The
// stored values are those read before any update here.
void CCollectorBase::CorrectStoredRow(int ident, int storedResult, int storedKind, int storedFlags, int newResult,
                                      std::optional<int> testKind, std::optional<int> flags) {
  if (newResult == storedResult) {
    // Missing flags count as 0, that is, as not external; the stored flags alone then decide
    // whether the stricter rules apply.
    PrWin::Output(PrWin::Communication, L"      Ergebnis ist unverändert %d\n", storedResult);
  } else if (ReplacesResult(storedResult, newResult, storedFlags, flags.value_or(0))) {
    m_mainTable->SetResult(ident, newResult);
    Trace(L"      ändere Ergebnis von %d auf %d\n", storedResult, newResult);
  } else {
    Trace(L"      ändere NICHT Ergebnis von %d auf %d\n", storedResult, newResult);
  }

  // Only the kind 1, which is also what a measurement entered without a kind gets, may be
  // replaced: stored 1 and given 5 becomes 5, stored 7 and given 5 stays 7. The reference table is
  // not asked here.
  if (storedKind == 1 && testKind && *testKind != 1) {
    Trace(L"      ändere Art der Messung von %d auf %d\n", 1, *testKind);
    EnsureTestKindName(*testKind);
    m_mainTable->SetTestKind(ident, *testKind);
  }

  if (flags && *flags != storedFlags) {
    // storedResult is still the old result, even if SetResult has just changed the row, because
    // the rule for the fail bit looks at what each side reported.
    const int merged = MergeFlags(storedFlags, *flags, storedResult, newResult);
    Trace(L"      ändere Test Property Flags von %d auf %d\n", storedFlags, merged);
    m_mainTable->SetProperty(ident, merged);
  }
}

// Tries the current settings on a connection of its own, apart from the tables' accessors. Reading
// a table as well shows that the login reaches the expected database and not merely the server.
// Every failure, including settings not yet initialised, is reported as false.
bool CCollectorBase::TestDatabaseConnection() {
  if (!m_settingsModule)
    return false;
  try {
    const CDatabaseConnectionData& settings = m_settingsModule->GetSettings();
    db::ado::ConnectionPtr connection;
    if (FAILED(connection.CreateInstance(L"ADODB.Connection")))
      return false;
    // Set before Open, since ADO no longer accepts a new ConnectionTimeout on an open connection.
    connection->PutConnectionTimeout(settings.ConnectionTimeout());
    connection->PutCommandTimeout(settings.CommandTimeout());
    connection->PutCursorLocation(db::ado::adUseClient);
    connection->Open(settings.ConnectionString().GetString(), settings.UserName().GetString(),
                     settings.Password().GetString(), db::ado::adOptionUnspecified);
    if (connection->GetState() != db::ado::adStateOpen)
      return false;
    db::ado::RecordsetPtr recordset;
    if (FAILED(recordset.CreateInstance(L"ADODB.Recordset")))
      return false;
    recordset->Open(_variant_t(L"SELECT * FROM [ResultID]"), connection, db::ado::adOpenForwardOnly,
                    db::ado::adLockReadOnly, db::ado::adCmdText);
    // Closing the connection also closes the recordset opened on it.
    connection->Close();
    return true;
  } catch (const _com_error&) {
    return false;
  } catch (...) {
    return false;
  }
}

// The pointer is borrowed and stays valid until InitDatabase replaces the table. It is null for an
// unknown kind or while the table has not been built, so callers must test it.
CIdStringTable* CCollectorBase::TableOf(IdKind kind) const {
  switch (kind) {
    case Mode:
      return m_modeTable.get();
    case Instrument:
      return m_instrumentTable.get();
    case Location:
      return m_locationTable.get();
    case ApplicationSignal:
      return m_applicationSignalTable.get();
  }
  return nullptr;
}

// A missing mode, instrument or location gets a new id from its table; a
// missing application signal is entered with the caller's id.
bool CCollectorBase::EnterIdName(IdKind kind, const CString& name, int id) {
  CString stored = name;
  // The straight apostrophe, which delimits text in SQL, becomes the typographic one. Look-up and
  // entry both use the replaced form, so a name with a straight apostrophe finds the row stored
  // with the curved one.
  stored.Replace(L'\'', L'\x2019');
  CIdStringTable* table = TableOf(kind);
  if (!table)
    return false;
  int theId = kind == ApplicationSignal ? id : -1;
  return table->GetID(stored, theId, true);
}

int CCollectorBase::EnterIdNames(IdKind kind, const CIdNameDoubleMap& names) {
  int count = 0;
  for (auto position = names.begin(); position != names.end(); ++position) {
    // Counts the map's entries, not the successful ones: an entry without a table, or one for
    // which EnterIdName returns false, is included.
    ++count;
    if (TableOf(kind))
      EnterIdName(kind, names.get_name(position), names.get_id(position));
  }
  return count;
}

// True means that the file was deleted or moved. The report flag silences only the messages about
// success; failures are written in either case.
bool CCollectorBase::DisposeFile(const CString& path, Disposal disposal, bool report) {
  if (disposal == Delete) {
    FileIO::CSafeStdioFile file;
    if (file.Remove(path.GetString())) {
      if (report)
        PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n", collector::Message(IDS_WESSAMIR_DELETING_FILE, {path}));
      return true;
    }
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n",
                  collector::Message(IDS_WESSAMIR_FILE_NOT_DELETED, {path, CString(file.GetErrorMessage())}));
    return false;
  }

  FileIO::CFileNames names(path.GetString());
  const CString drive = names.drive();
  const CString source = names.path();
  CString folder = names.directory();
  CString extension = names.extension();
  const CString base = names.base();
  // The name is appended without a separator, so directory() has to end in one for the target to
  // be a subfolder.
  folder += disposal == Backup ? L"backup" : L"garbage";
  // Archives of every extension "rd?" go back as "rdt" files.
  if (extension.GetLength() >= 3 && extension.Mid(extension.GetLength() - 3, 2) == L"rd")
    extension = extension.Left(extension.GetLength() - 3) + L"rdt";

  // With the folder available, a backup of "a.rd1" goes to "a.rdt" in the backup folder. Without
  // it the file stays where it is and only its extension changes.
  CString target;
  if (FileIO::ensureDirectory((drive + folder).GetString())) {
    target = FileIO::CFileNames(drive.GetString(), folder.GetString(), base.GetString(), extension.GetString()).path();
  } else {
    PrWin::Output(PrWin::General, PrWin::Error, L"%s\n",
                  FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorCreateDirectory,
                                                 (drive + folder).GetString()));
    // Renamed in place instead; the archive collector turns "rd$" back later.
    CString own = FileIO::CFileNames(path.GetString()).extension();
    // The mark replaces the last character of the extension: ".rdt" becomes ".rd_" for a backup
    // and ".rd$" otherwise. A file without an extension gets the mark alone.
    const wchar_t mark = disposal == Backup ? L'_' : L'$';
    if (own.IsEmpty())
      own = CString(mark);
    else
      own.SetAt(own.GetLength() - 1, mark);
    FileIO::CFileNames renamed(path.GetString());
    renamed.extension(own.GetString());
    target = renamed.path();
  }
  // Happens for instance when a file already marked ".rd$" is to be marked again; nothing is moved
  // and no message is written.
  if (target == path)
    return false;
  // An existing target is overwritten. Since the extensions are unified above, "a.rd1" and "a.rd2"
  // share the target "a.rdt", and the later one replaces the earlier.
  if (MoveFileExW(path.GetString(), target.GetString(), MOVEFILE_REPLACE_EXISTING)) {
    if (report)
      PrWin::Output(PrWin::General, PrWin::Error, L"%s\n", collector::Message(IDS_WESSAMIR_FILE_MOVED, {path, target}));
    return true;
  }
  PrWin::Output(PrWin::General, PrWin::Error, L"%s\n",
                FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorMove, path.GetString(),
                                               target.GetString()));
  return false;
}
