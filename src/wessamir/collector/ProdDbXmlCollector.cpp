/*
 * Drives XML defect reports from an inbox folder into the production database on a timer. The
 * create phase wires the timer input, prepares the tables and reads the settings; a tick then runs
 * OnTimerInput, ScanInbox and, file after file, ProcessFile. ProcessFile parses the file into
 * m_report, which RegisterReport and EnterDefectReports read afterwards, so parsing has to come
 * first. A non-null m_errorData marks the database as ready, and the three tables are made and
 * dropped together. A file is disposed of after its database work, so a database error leaves it
 * in the inbox for a later tick.
 */
#include "wessamir/collector/ProdDbXmlCollector.h"

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleWire.h>
#include <elsket/FileErrorText.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/WaitCursor.h>

#include <windows.h>

#include <algorithm>
#include <utility>
#include <vector>

#include "resource.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/collector/CollectorSupport.h"
#include "wessamir/collector/ProdDbCollectorDialog.h"
#include "wessamir/errors/ErrorDataTable.h"
#include "wessamir/module/DatabaseSettingsModule.h"
#include "wessamir/writers/AdoDataBlobTable.h"

IMPLEMENT_DYNCREATE(CProdDbXmlCollector, CCollectorBase)

namespace xmlcollector {

const wchar_t kParseError[] = L"Manual Parse error";
// A message of the defect loop is cut here, as its buffer did.
constexpr int kMessageLength = 511;

// Clears the busy flag however the pass ends.
class CBusyScope {
public:
  explicit CBusyScope(bool& busy) : m_busy(busy) { m_busy = true; }
  ~CBusyScope() { m_busy = false; }
  // A copy would clear the flag when it is destroyed, while the pass that set it is still running.
  CBusyScope(const CBusyScope&) = delete;
  CBusyScope& operator=(const CBusyScope&) = delete;

private:
  bool& m_busy;
};

}  // namespace xmlcollector

CProdDbXmlCollector::CProdDbXmlCollector() = default;

// The header only forward-declares the three table types, so constructor and destructor are
// defined here, where the types are complete. The tables go in the reverse of the order
// InitDatabase makes them, and before the base destructor runs, since they were built from
// settings the base handed out.
CProdDbXmlCollector::~CProdDbXmlCollector() {
  m_blobInfo.reset();
  m_blobs.reset();
  m_errorData.reset();
}

// Registers for the special mode command, through which the create and shutdown phases arrive.
// Without a dispatcher neither phase comes in, so the timer input is not wired here either.
void CProdDbXmlCollector::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->AddClient(mcSetSpecialMode, this, &CProdDbXmlCollector::OnSpecialMode,
                          UserIfName() + L" (" + ClassName() + L")");
}

long CProdDbXmlCollector::OnSpecialMode(std::uint32_t, const void*, const wchar_t* text, const void*) {
  const CString phase = text ? text : L"";
  if (phase == mcCreate) {
    // The wire is connected before the database is tried, so that a failed start can be made good
    // by a later tick.
    CModuleInputWire::FindAndConnectInWire(this, &CProdDbXmlCollector::OnTimerInput, L"TimerInput", nullptr, false);
    InitDatabase();
    // Has to follow InitDatabase: the values are stored in m_dialog, which the base makes during
    // that call.
    LookupParams(lookup::read);
    if (m_settingsModule) {
      try {
        bool opened = true;
        // A failure here is dropped without a message, because ProcessFile asks for a connection
        // of its own for each valid report.
        COpenConnection connection = m_settingsModule->GetOpenConnection(opened);
      } catch (const CDatabaseAccessorException&) {
      }
    }
  } else if (phase == mcShutdown) {
    LookupParams(lookup::write);
  }
  return 0;
}

// The base makes its dialog afresh at every attempt: the settings read into
// the one of an earlier attempt are carried over.
bool CProdDbXmlCollector::InitDatabase() {
  // Taken out of m_dialog first, so that the base call cannot destroy the old dialog before its
  // settings are copied. If the base fails without making a new one, the old dialog is put back
  // below.
  std::unique_ptr<CProdDbCollectorDialog> previous = std::move(m_dialog);
  bool ok = false;
  CDatabaseConnectionData* settings = nullptr;
  try {
    settings = &CCollectorBase::InitDatabase(ok);
  } catch (const CDatabaseAccessorException& error) {
    // The error is noted rather than returned at once, because the dialog still has to be restored
    // before this method leaves.
    PrWin::Output(PrWin::Communication, PrWin::Error, L"%s\n", error.ErrorMessage());
    ok = false;
  }
  if (previous && m_dialog) {
    m_dialog->m_moveToBackup = previous->m_moveToBackup;
    m_dialog->m_archivesPerBatch = previous->m_archivesPerBatch;
    m_dialog->m_writeLogFiles = previous->m_writeLogFiles;
    m_dialog->m_moveToGarbage = previous->m_moveToGarbage;
    m_dialog->m_logFolder = previous->m_logFolder;
    m_dialog->m_pause = previous->m_pause;
  } else if (previous) {
    m_dialog = std::move(previous);
  }
  previous.reset();
  // Set from the base's result and taken back below if the sort detection fails.
  m_connected = ok;
  if (!ok || !settings)
    return false;
  m_errorData = std::make_unique<CErrorDataTable>(*settings);
  m_blobs = std::make_unique<CAdoDataBlobTable>(settings);
  m_blobInfo = std::make_unique<CAdoDataBlobInfoTable>(settings);
  try {
    m_errorData->DetectXmlRejectSort();
  } catch (const CDatabaseAccessorException& error) {
    // Tried again at the next tick, before any report is entered.
    PrWin::Output(PrWin::Communication, PrWin::Error, L"%s\n", error.ErrorMessage());
    // All three go, not just the one that failed: OnTimerInput tests m_errorData alone to decide
    // whether preparation has to be repeated.
    m_blobInfo.reset();
    m_blobs.reset();
    m_errorData.reset();
    m_connected = false;
  }
  return m_connected;
}

// One routine both reads and writes: each value starts from the dialog, passes through a lookup
// whose direction the mode decides, and goes back into the dialog. After a write the dialog
// therefore holds what it held before.
void CProdDbXmlCollector::LookupParams(int mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  sea->LookupString(lookupMode, Name() + L"-Inbox", m_inboxFolder);
  // These defaults count when there is no dialog; otherwise the dialog's present values take their
  // place and stand wherever a read finds nothing to put there.
  int keepProcessed = 0, perPackage = 20, logbook = 1, keepDamaged = 0;
  CString logFolder = L"Logbuch\\";
  if (m_dialog) {
    keepProcessed = m_dialog->m_moveToBackup;
    perPackage = m_dialog->m_archivesPerBatch;
    logbook = m_dialog->m_writeLogFiles;
    keepDamaged = m_dialog->m_moveToGarbage;
    logFolder = m_dialog->m_logFolder;
  }
  sea->LookupString(lookupMode, Name() + L"-LogbuchPfad", logFolder);
  sea->LookupBool(lookupMode, collector::kTestPropsKey, m_testProperties);
  // Index 0 belongs to the archive collector's verbose level: read into a
  // value that is not kept, so saving writes 0 there.
  int discarded = 0;
  const CString verboseKey = Name() + L"-Verbose";
  // The order is the storage format, as all five share one key and differ by index: 1 is
  // keepProcessed, 2 perPackage, 3 logbook, 4 keepDamaged. Reordering the array would make saved
  // settings land in the wrong fields.
  int* values[] = {&discarded, &keepProcessed, &perPackage, &logbook, &keepDamaged};
  for (std::size_t i = 0; i < 5; ++i) {
    // The lookup works on a 64-bit value, so each int goes through a temporary and is narrowed
    // again afterwards.
    std::int64_t value = *values[i];
    sea->LookupInt(lookupMode, verboseKey, value, i);
    *values[i] = static_cast<int>(value);
  }
  if (m_dialog) {
    m_dialog->m_moveToBackup = keepProcessed;
    m_dialog->m_archivesPerBatch = perPackage;
    m_dialog->m_writeLogFiles = logbook;
    m_dialog->m_moveToGarbage = keepDamaged;
    m_dialog->m_logFolder = logFolder;
  }
}

// Reports wait until the database works: the tables are made at the first
// tick that reaches it when "$Create" could not.
long CProdDbXmlCollector::OnTimerInput(std::uint32_t, const void*, const wchar_t*, const void*) {
  // A tick that arrives during a pass is dropped, not queued; the files it would have found are
  // picked up by a later one.
  if (m_busy)
    return 0;
  xmlcollector::CBusyScope busy(m_busy);
  // Once the tables exist neither call is made. Until then the connection is tested first, and the
  // costlier preparation runs only if that test succeeds.
  if (!m_errorData && !(TestDatabaseConnection() && InitDatabase()))
    return 0;
  ScanInbox();
  return 0;
}

int CProdDbXmlCollector::ScanInbox() {
  const CString folder = collector::WithSeparator(m_inboxFolder);
  if (!m_errorData)
    return 0;
  const auto reports = collector::FindFiles(folder, L"xml");
  if (reports.empty())
    return 0;
  CWaitCursor wait;
  // The limit counts reports that were processed to the end. With 20, a pass that meets 3 damaged
  // files and 30 good ones still handles 20 good ones; a limit of 0 or less handles none.
  const int perPackage = m_dialog ? m_dialog->m_archivesPerBatch : 20;
  int processed = 0;
  for (const auto& [name, attributes] : reports) {
    if (processed >= perPackage)
      break;
    // Set before the attribute test, so it names the last file looked at, even one that is passed
    // over.
    m_lastArchive = name;
    // A file qualifies if it has no special attributes or carries the archive bit. Read-only plus
    // archive (0x21) passes, a directory (0x10) does not.
    if (attributes != FILE_ATTRIBUTE_NORMAL && !(attributes & FILE_ATTRIBUTE_ARCHIVE))
      continue;
    // Result 1 moves on to the next file without counting; result 2 stands for a database error,
    // which would hit the following files too, so the pass ends.
    const int result = ProcessFile(folder + name);
    if (result == 0)
      ++processed;
    else if (result == 2)
      break;
  }
  return processed;
}

// On success the buffer holds length bytes followed by 100 zero bytes, as make_unique clears the
// whole array. An empty file succeeds with length 0 and a buffer that is not null.
bool CProdDbXmlCollector::ReadFileBytes(const CString& path, std::unique_ptr<unsigned char[]>& bytes,
                                        int& length) const {
  HANDLE file = CreateFileW(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                            nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER size{};
  // The upper bound keeps length + 100 within the range of an int.
  bool ok = GetFileSizeEx(file, &size) && size.QuadPart >= 0 && size.QuadPart <= 0x7FFFFFFF - 100;
  if (ok) {
    length = static_cast<int>(size.QuadPart);
    bytes = std::make_unique<unsigned char[]>(static_cast<std::size_t>(length) + 100);
    DWORD read = 0;
    // A short read counts as failure, so a truncated file is not stored as the report's blob.
    ok = length == 0 || (ReadFile(file, bytes.get(), static_cast<DWORD>(length), &read, nullptr) &&
                         read == static_cast<DWORD>(length));
  }
  CloseHandle(file);
  return ok;
}

int CProdDbXmlCollector::ProcessFile(const CString& path) {
  // A report still being written cannot be had alone: it waits for a later tick.
  HANDLE alone = CreateFileW(path, GENERIC_READ, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (alone == INVALID_HANDLE_VALUE)
    return 1;
  // Closed before parsing, because a handle that shares nothing would keep this process from
  // opening the file as well.
  CloseHandle(alone);

  bool valid = false;
  try {
    valid = ParseReport(path);
  } catch (CFileException* error) {
    // A failed read says nothing of the report: it stays for a later tick.
    wchar_t reason[1000] = {};
    error->GetErrorMessage(reason, 1000);
    // MFC throws this exception as a pointer, and the handler that ends it has to release it with
    // Delete.
    error->Delete();
    PrWin::Output(PrWin::Communication, PrWin::Warning, L"%s\n",
                  collector::Message(IDS_WESSAMIR_CANNOT_OPEN_FILE, {path, CString(reason)}));
    return 1;
  }
  if (!valid) {
    const CString message = collector::Message(IDS_WESSAMIR_NO_VALID_XML_FILE, {path, xmlcollector::kParseError});
    PrWin::Output(PrWin::Communication, PrWin::Warning, L"%s\n", message);
    if (m_dialog)
      m_dialog->WriteLog(message);
    const bool keep = m_dialog && m_dialog->m_moveToGarbage;
    // Without a dialog the choice falls to Delete. The return value stays 1, so damaged reports do
    // not use up the batch limit.
    DisposeFile(path, keep ? Garbage : Delete, true);
    return 1;
  }

  try {
    bool opened = true;
    COpenConnection connection = m_settingsModule->GetOpenConnection(opened);
    const int ident = RegisterReport();
    if (ident != -2) {
      // If the ident already has a blob of this kind, both writes are skipped and the file goes
      // straight on to disposal. That happens, for example, when a file could not be disposed of
      // in an earlier pass and is registered under the same ident again.
      if (!m_blobs->BlobExists(ident, kBlobKind)) {
        std::unique_ptr<unsigned char[]> bytes;
        int length = 0;
        if (!ReadFileBytes(path, bytes, length)) {
          PrWin::Output(PrWin::Communication, PrWin::Warning, L"%s\n",
                        collector::Message(IDS_WESSAMIR_CANNOT_OPEN_FILE, {path, collector::LastErrorText()}));
          return 1;
        }
        // WriteBlob takes no arguments: ident, kind and data have to be set on the table object
        // before it is called.
        m_blobs->m_ident = ident;
        m_blobs->m_blobType = kBlobKind;
        m_blobs->SetData(bytes.get(), length);
        // The file is the report's only copy: it is not let go while its
        // blob is missing.
        if (!m_blobs->WriteBlob())
          throw CDatabaseAccessorException(L"BlobData: " + path);
        PrWin::Output(PrWin::Communication, PrWin::Plain, L"XML-BLOB eintragen...\n");
        m_blobInfo->m_fkIdent = ident;
        m_blobInfo->m_blobType = kBlobKind;
        m_blobInfo->m_backupStatus = 0;
        m_blobInfo->m_backupMedium = 0;
        // A refused insert is raised as a database error, so it takes the same way out as a failed
        // blob: the file stays and the pass ends.
        if (!m_blobInfo->InsertRecord())
          throw CDatabaseAccessorException(L"BlobInfo: " + path);
      }
      PrWin::Output(PrWin::Communication, PrWin::Plain, L"%s\n",
                    collector::Message(IDS_WESSAMIR_XML_FILE_PROCESSED, {path}));
    }
  } catch (const CDatabaseAccessorException& error) {
    CDatabaseAccessor::LogError(error, Name(), L"Database-Error");
    return 2;
  }
  // Stands after the try block on purpose: each database error has returned 2 by now. If disposal
  // fails the result is 1, so the report is not counted although its data is entered.
  const bool keep = m_dialog && m_dialog->m_moveToBackup;
  return DisposeFile(path, keep ? Backup : Delete, false) ? 0 : 1;
}

void CProdDbXmlCollector::ResetReport() { m_report.Reset(); }

bool CProdDbXmlCollector::ExtractTagValue(const wchar_t* line, const wchar_t* name, wchar_t* buffer, int size) {
  return CXmlDefectReport::ExtractTagValue(line, name, buffer, size);
}

bool CProdDbXmlCollector::ParseReport(const CString& path) {
  // Tags missing from this file would otherwise keep the values of the previous report, since the
  // scan sets only what it finds.
  ResetReport();
  CUnicodeFile file;
  if (!file.OpenForRead(path))
    return false;
  const bool valid = m_report.Read(file);
  // Closed before the result is returned, because ProcessFile opens the file again for the blob
  // and then moves or deletes it.
  file.Close();
  return valid;
}

// Turns the parsed report into a measurement: translates the test stand name, derives result and
// property flags, enters the measurement and then its defects. A negative ident is folded into -2,
// the one value ProcessFile tests for.
int CProdDbXmlCollector::RegisterReport() {
  CXmlDefectReport& report = m_report;
  if (CResourceSea* sea = CSeaBase::ApplicationSea()) {
    const CResourceSea* names = sea;
    CResourceList list(names, Name() + L"-TestBench");
    // Column 0 holds the name as reported, column 1 its replacement; the match is exact and the
    // first one wins. Leaving the loop matters because the name has changed by then: with lines A
    // to B and B to C, going on would turn A into C.
    for (bool more = list.GotoHead(); more && list.IsValid(); more = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      if (!line || line->GetString(0) != report.m_testStand)
        continue;
      const CString translated = line->GetString(1);
      PrWin::Output(PrWin::Detail, PrWin::Plain, L"Umwandlung Pr\x00FC" L"fstandsname: \"%s\" -> \"%s\"\n",
                    report.m_testStand, translated);
      report.m_testStand = translated;
      break;
    }
  }

  // Result code 1 gives result 1, code 0 gives result 2, and a missing or different code gives 3,
  // which sets neither the pass nor the fail flag.
  int result = 3;
  if (report.m_hasResultCode && report.m_resultCode == 1)
    result = 1;
  else if (report.m_hasResultCode && report.m_resultCode == 0)
    result = 2;
  int flags = kExternalEntry;
  if (result == 1)
    flags |= kExternalPass;
  else if (result == 2)
    flags |= kExternalFail;
  // The value -1 means that no type was given and must not be merged, as it would set every bit. A
  // failed report with type letter N ends up with kExternalEntry, kExternalFail and 1.
  if (report.m_productTypeFlags != -1)
    flags |= report.m_productTypeFlags;

  const std::optional<int> testKind =
      report.m_testKind != -1 ? std::optional<int>(report.m_testKind) : std::nullopt;
  const std::optional<int> properties = m_testProperties ? std::optional<int>(flags) : std::nullopt;
  const int ident = EnterMeasurement(report.m_type, report.m_testStand, report.m_serial, result, report.m_testTime,
                                     std::nullopt, testKind, properties, nullptr)
                        .first;
  // Called even for a negative ident, because the defect codes are made known and logged
  // regardless of whether a measurement exists.
  EnterDefectReports(ident);
  return ident < 0 ? -2 : ident;
}

// Enters the defects of m_report under the given ident. Without a result code nothing is entered;
// with one, the defects are entered whatever its value, and code 0 merely adds a message. A
// negative ident skips the row operations but still registers and logs each code.
void CProdDbXmlCollector::EnterDefectReports(int ident) {
  const CXmlDefectReport& report = m_report;
  if (!report.m_hasResultCode)
    return;
  if (report.m_resultCode == 0)
    PrWin::Output(PrWin::Communication, PrWin::Plain, L"XML-Fehlerberichte eintragen...\n");
  if (ident >= 0) {
    // A designated number raises the priority of one particular row. If that row does not exist
    // yet it is inserted first, with the designated code and an empty text, so that SetPriority
    // has something to act on.
    if (report.m_designatedNr >= 0) {
      if (!m_errorData->RowExists(ident, report.m_designatedNr))
        m_errorData->InsertNewRow(ident, report.m_designatedNr, L"", report.m_designatedCode, -1, -1, 2, CString());
      m_errorData->SetPriority(ident, report.m_designatedNr, CXmlDefectReport::kClassPriority);
    }
    // Has to run before the loop, as afterwards it could take away the rows just inserted.
    m_errorData->RemoveXmlErrors(ident);
  }
  for (const CXmlDefectReport::CErrorEntry& entry : report.m_errors) {
    m_errorData->EnsureCodeExists(entry.text, entry.code, entry.fourth, -1, 2);
    if (ident >= 0) {
      // Asked afresh for each defect, since the insert before it raised the maximum: with 4 as the
      // highest number the next defects get 5 and 6.
      const int nr = m_errorData->GetHighestNrValue(ident) + 1;
      m_errorData->InsertNewRow(ident, nr, entry.text, entry.code, entry.fourth, -1, 2,
                                CErrorDataTable::LOCATION_FOR_XML_ERROR_PALVORN);
      if (entry.priority != CXmlDefectReport::kPlainPriority)
        m_errorData->SetPriority(ident, nr, entry.priority);
    }
    CString message;
    message.Format(L"Defect code: %d, Text: %s.\n", entry.code, entry.text.GetString());
    // The text comes from the report, so it is passed as an argument; used as the format itself, a
    // percent sign in it would be interpreted.
    PrWin::Output(PrWin::Communication, PrWin::Plain, L"%s", message.Left(xmlcollector::kMessageLength));
  }
  m_errorData->RejectSort(ident);
}

void CProdDbXmlCollector::OnPopupDialog() {
  if (m_dialog)
    m_dialog->ShowDialog();
}

void CProdDbXmlCollector::OnUserIfCommand(int id) {
  if (id <= 0)
    OnPopupDialog();
}

// Shows a check mark on the command while the dialog's window exists; a null command object is
// ignored.
void CProdDbXmlCollector::OnUpdateUserIfCommand(int id, CCmdUI* commandUi) {
  if (id <= 0 && commandUi)
    commandUi->SetCheck(m_dialog && m_dialog->WindowExists() ? 1 : 0);
}
