/*
 * Runs the collector as a chain of short steps, each of which schedules its successor. A timer
 * tick probes the database, reads General.sea and lets ScanInbox build a package; NextArchive and
 * NextMeasurement then work through it until the package is empty or a pause is set. Schedule
 * stores the next step and wakes the worker, which sleeps for the delay and has OnSynchronized run
 * the step. The front of m_package is the archive in work, and m_busy keeps further ticks away
 * until NextArchive clears it. The settings live in the dialog's members, so InitDatabase has to
 * run before LookupParams can fill them.
 */
#include "wessamir/collector/ProdDbCollectorModule.h"

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleWire.h>
#include <dovrane/DateTimeFormat.h>
#include <elsket/FileErrorText.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/WaitCursor.h>
#include <varnholt/format/ChunkStore.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/GtrExtraktor.h>

#include <windows.h>

#include "resource.h"
#include "wessamir/WessamirClock.h"
#include "wessamir/WessamirModule.h"
#include "wessamir/access/DatabaseAccessor.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/collector/CollectorSupport.h"
#include "wessamir/collector/ProdDbCollectorDialog.h"
#include "wessamir/errors/ErrorCodeSea.h"
#include "wessamir/errors/ErrorDataTable.h"
#include "wessamir/maindata/AdditionalInfoTable.h"
#include "wessamir/maindata/ArchiveDataTable.h"
#include "wessamir/maindata/MarathonTableManager.h"
#include "wessamir/maindata/ModesPerMeasurementTable.h"
#include "wessamir/module/DatabaseSettingsModule.h"
#include "wessamir/protocol/ProtocolTable.h"
#include "wessamir/tables/ProtocolCrossReferenceTable.h"

IMPLEMENT_DYNCREATE(CProdDbCollectorModule, CCollectorBase)

namespace {

const wchar_t kRecyclingKey[] = L"CollectorModule-rd$Recycling";
const wchar_t kNoSingleValuesKey[] = L"CollectorModule-keineEinzahlkennwerte";
const wchar_t kRunningKey[] = L"Collector_Applikation_l\x00E4uft";
const wchar_t kNewSettingsKey[] = L"Collector_neue_Einstellungen";
const wchar_t kConnectionTimeKey[] = L"Collector_Module_DbConnectionTime";
const wchar_t kConnectionTimeoutKey[] = L"Collector_Module_DbConnectionTimeout";

CString FileNameOf(const CString& path) {
  // ReverseFind gives -1 when a separator is missing, so a bare name yields slash -1 and Mid(0)
  // returns it whole. For "in\a.rdt" slash is 2 and the result is "a.rdt".
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  return path.Mid(slash + 1);
}

// The same path with another extension after the last dot of the name.
CString WithExtension(const CString& path, const wchar_t* extension) {
  const int slash = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
  const int dot = path.ReverseFind(L'.');
  // A dot counts only behind the last separator. In "in.box\a" the dot at 2 lies before the
  // separator at 6, so the extension is appended to the whole path instead of cutting the folder
  // name.
  const CString stem = dot > slash ? path.Left(dot) : path;
  return stem + L"." + extension;
}

}  // namespace

CProdDbCollectorModule::CProdDbCollectorModule()
    : m_tickCount([] { return GetTickCount(); }), m_sleeper([](DWORD ms) { Sleep(ms); }) {}

// Without "$Shutdown" the worker may wait in the synchroniser: shut it down
// first, so that the worker is released, then end the worker.
CProdDbCollectorModule::~CProdDbCollectorModule() {
  // After a regular "$Shutdown" the worker is normally gone and m_threadRunning is false. If
  // Terminate failed there, the flag is still set and the attempt is repeated here.
  MainThreadSynch().Shutdown();
  if (m_threadRunning)
    Terminate();
  if (m_reader && m_reader->IstOffen())
    m_reader->ArchivSchliessen();
  m_protocol.reset();
  m_additionalInfo.reset();
  m_modesPerMeasurement.reset();
  m_errorData.reset();
  m_archiveData.reset();
  m_crossReference.reset();
  m_reader.reset();
  m_marathon.reset();
}

void CProdDbCollectorModule::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    dispatcher->AddClient(mcSetSpecialMode, this, &CProdDbCollectorModule::OnSpecialMode,
                          UserIfName() + L" (" + ClassName() + L")");
  m_reader = std::make_unique<CGtrExtraktor>();
  m_reader->Initialisieren(true);
  m_marathon = std::make_unique<CMarathonTableManager>();
  StatusBool(kRunningKey, true);
}

// Sets the flag and writes the status sea at once. Without a status sea the call does nothing.
void CProdDbCollectorModule::StatusBool(const wchar_t* key, bool value) {
  if (CResourceSea* status = CSeaBase::StatusSea()) {
    status->LookupSetBool(key, value, 0);
    CSeaBase::UpdateStatusSea(lookup::write);
  }
}

long CProdDbCollectorModule::OnSpecialMode(std::uint32_t, const void*, const wchar_t* text, const void*) {
  const CString phase = text ? text : L"";
  if (phase == mcCreate) {
    CModuleInputWire::FindAndConnectInWire(this, &CProdDbCollectorModule::OnTimerInput, L"TimerInput", nullptr,
                                           false);
    // The database comes first because the base class creates the dialog there, and LookupParams
    // stores the settings it reads in that dialog. The worker is launched last, when the settings
    // are in place.
    InitDatabase();
    LookupParams(lookup::read);
    m_threadRunning = Launch(L"ProdDbCollectorModule worker thread");
  } else if (phase == mcFileSave || phase == mcShutdown) {
    LookupParams(lookup::write);
    StatusBool(kNewSettingsKey, m_dialog && m_dialog->m_newSettings);
    if (phase == mcShutdown) {
      // The same order as in the destructor: a worker waiting in the synchroniser must be released
      // before it can be ended.
      MainThreadSynch().Shutdown();
      if (m_threadRunning && Terminate())
        m_threadRunning = false;
      CSeaBase::UpdateStatusSea(lookup::read_only);
      StatusBool(kRunningKey, false);
    }
  }
  return 0;
}

void CProdDbCollectorModule::LookupParams(int mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const auto lookupMode = static_cast<lookup::mode>(mode);
  sea->LookupString(lookupMode, Name() + L"-Inbox", m_inboxFolder);
  // These locals serve both directions: they start with defaults, take over the dialog's values if
  // there is one, pass through the lookup and are copied back. A missing dialog therefore means
  // that defaults are used, and that values just read for these settings are not kept.
  int verbose = 0, keepProcessed = 0, perPackage = 20, logbook = 1, keepDamaged = 0;
  CString logFolder = L"Logbuch\\";
  if (m_dialog) {
    verbose = m_dialog->m_verbose;
    keepProcessed = m_dialog->m_moveToBackup;
    perPackage = m_dialog->m_archivesPerBatch;
    logbook = m_dialog->m_writeLogFiles;
    keepDamaged = m_dialog->m_moveToGarbage;
    logFolder = m_dialog->m_logFolder;
  }
  sea->LookupString(lookupMode, Name() + L"-LogbuchPfad", logFolder);
  const CString verboseKey = Name() + L"-Verbose";
  // Five settings share the one "-Verbose" key, told apart by index: 0 is verbose, 1 keep
  // processed, 2 archives per package, 3 logbook, 4 keep damaged. Changing the order would assign
  // stored values to the wrong settings.
  int* values[] = {&verbose, &keepProcessed, &perPackage, &logbook, &keepDamaged};
  for (std::size_t i = 0; i < 5; ++i) {
    // The lookup works on a 64-bit value, so each int passes through a temporary and is narrowed
    // afterwards.
    std::int64_t value = *values[i];
    sea->LookupInt(lookupMode, verboseKey, value, i);
    *values[i] = static_cast<int>(value);
  }
  if (m_dialog) {
    m_dialog->m_verbose = verbose;
    m_dialog->m_moveToBackup = keepProcessed;
    m_dialog->m_archivesPerBatch = perPackage;
    m_dialog->m_writeLogFiles = logbook;
    m_dialog->m_moveToGarbage = keepDamaged;
    m_dialog->m_logFolder = logFolder;
  }
  if (mode != lookup::write)
    if (CResourceSea* messages = CSeaBase::MessagesSea())
      messages->LookupSetBool(L"CollectorVerbose", verbose == 1, 0);
  sea->LookupBool(lookupMode, collector::kTestPropsKey, m_testProperties);
  sea->LookupBool(lookupMode, kRecyclingKey, m_recycle);
  sea->LookupBool(lookupMode, kNoSingleValuesKey, m_noSingleValues);
  if (mode == lookup::write && m_settingsModule)
    m_settingsModule->GetSettings().LookupSave();
}

// Copies the current settings into m_connectionInfo and hands them to the marathon tables. It runs
// on each answered tick as well, so changed settings arrive there without a restart.
void CProdDbCollectorModule::UpdateConnectionInfo() {
  if (!m_settingsModule)
    return;
  m_settingsModule->GetSettings().TransferSettings(&m_connectionInfo);
  if (m_marathon)
    m_marathon->DbVerbindungsUpdate(m_connectionInfo);
}

bool CProdDbCollectorModule::InitDatabase() {
  // m_protocol is the last table object created, so its presence shows that the whole set exists.
  // Later calls then skip the construction and only renew the connection check below.
  if (!m_protocol) {
    bool ok = false;
    CDatabaseConnectionData* settings = nullptr;
    // The base makes its dialog afresh: the settings read into the one of a
    // failed attempt are kept.
    std::unique_ptr<CProdDbCollectorDialog> previous = std::move(m_dialog);
    try {
      settings = &CCollectorBase::InitDatabase(ok);
    } catch (const CDatabaseAccessorException& error) {
      PrWin::Output(PrWin::Communication, PrWin::Error, L"%s\n", error.ErrorMessage());
      ok = false;
    }
    if (previous && m_dialog) {
      m_dialog->m_verbose = previous->m_verbose;
      m_dialog->m_moveToBackup = previous->m_moveToBackup;
      m_dialog->m_archivesPerBatch = previous->m_archivesPerBatch;
      m_dialog->m_writeLogFiles = previous->m_writeLogFiles;
      m_dialog->m_moveToGarbage = previous->m_moveToGarbage;
      m_dialog->m_logFolder = previous->m_logFolder;
      m_dialog->m_pause = previous->m_pause;
    }
    previous.reset();
    m_connected = ok;
    if (!ok)
      return false;
    m_crossReference = std::make_unique<CProtocolCrossReferenceTable>(*settings);
    m_archiveData = std::make_unique<CArchiveDataTable>(*settings);
    m_errorData = std::make_unique<CErrorDataTable>(*settings);
    m_errorData->AllowAddColumnsToTables(true);
    m_modesPerMeasurement = std::make_unique<CModesPerMeasurementTable>(*settings);
    m_modesPerMeasurement->AllowAddingColumns(true);
    m_additionalInfo = std::make_unique<CAdditionalInfoTable>(*settings);
    m_protocol = std::make_unique<CProtocolTable>(*settings);
  }
  // Set on trial and withdrawn if opening the connection or the check of the error table throws.
  // The table objects stay, and the next answered tick calls InitDatabase again.
  m_connected = true;
  try {
    bool opened = true;
    COpenConnection connection = m_settingsModule->GetOpenConnection(opened);
    UpdateConnectionInfo();
    m_errorData->DetectXmlRejectSort();
  } catch (const CDatabaseAccessorException& error) {
    PrWin::Output(PrWin::Communication, PrWin::Error, L"%s\n", error.ErrorMessage());
    m_connected = false;
  }
  return m_connected;
}

long CProdDbCollectorModule::OnTimerInput(std::uint32_t, const void*, const wchar_t*, const void*) {
  // ScanInbox clears m_package, so a tick in the middle of a package would lose the archive in
  // work. A pause also suppresses the database probe.
  if (m_busy || (m_dialog && m_dialog->m_pause))
    return 0;
  const DWORD before = m_tickCount();
  const bool answered = TestDatabaseConnection();
  const DWORD after = m_tickCount();
  const DWORD elapsed = after < before ? after : after - before;
  // Ticks are milliseconds: 250 become 0.25 and appear as 0.250 in the text.
  const float seconds = static_cast<float>(elapsed) * 0.001f;
  CResourceSea* status = CSeaBase::StatusSea();
  CString text;
  if (answered) {
    text.Format(L"Datenbank-Anfrage erfolgreich nach %6.3f Sekunden", seconds);
    if (status)
      status->LookupSetString(kConnectionTimeKey, text, 0);
    if (m_verbose)
      PrWin::Output(PrWin::General, L"Collector empf\x00E4ngt Zeitzeichen; %s\n", text);
    // Catches up on an initialisation that failed at start or on an earlier tick. Without tables
    // the inbox is left untouched.
    if (!m_connected && !InitDatabase())
      return 0;
    // The order matters: names and error codes from General.sea are entered before the archives of
    // the same tick are taken up.
    UpdateConnectionInfo();
    ReadGeneralSea();
    ScanInbox();
  } else {
    text.Format(L"Timout in Datenbank-Anfrage nach %6.3f Sekunden", seconds);
    if (status) {
      status->LookupSetString(kConnectionTimeoutKey, text, 0);
      status->LookupSetString(kConnectionTimeoutKey, DateTimeFormat::FormatDateTime(Wessamir::Now(), 3), 1);
      CSeaBase::UpdateStatusSea(lookup::write);
    }
    PrWin::Output(PrWin::Configuration, L"%s\n", text);
  }
  return 0;
}

void CProdDbCollectorModule::ReadGeneralSea() {
  const CString path = collector::WithSeparator(m_inboxFolder) + L"General.sea";
  if (GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
    return;
  {
    // The inner block ends the life of the sea object before the file is deleted. Deleting it
    // means that its contents are taken over once and not again on each tick.
    CResourceSea sea(4001);
    if (sea.Create(path, true)) {
      if (m_errorData)
        m_errorData->ReadErrcodeInfosFromGeneralSea(&sea);
      for (const ErrorCodeSea::CNameLine& line : ErrorCodeSea::ReadGeneralNames(sea, L"<TInstrument>"))
        EnterIdName(Instrument, line.name, line.id);
      for (const ErrorCodeSea::CNameLine& line : ErrorCodeSea::ReadGeneralNames(sea, L"<TApplicationSignal>"))
        EnterIdName(ApplicationSignal, line.name, line.id);
    }
  }
  DeleteFileW(path);
}

int CProdDbCollectorModule::ScanInbox() {
  const CString folder = collector::WithSeparator(m_inboxFolder);
  const auto archives = collector::FindFiles(folder, L"rdt");
  if (archives.empty()) {
    // A ".rd$" file is an archive renamed by OpenArchive. No package is running here, so one that
    // is found was left over from interrupted work and gets its ".rdt" name back. The next tick
    // then picks it up as an ordinary archive.
    if (m_recycle) {
      const auto inWork = collector::FindFiles(folder, L"rd$");
      for (const auto& [name, attributes] : inWork)
        MoveFileW(folder + name, WithExtension(folder + name, L"rdt"));
      if (!inWork.empty()) {
        PrWin::Output(PrWin::General, L"Recycling %d rd$ files...\n", static_cast<int>(inWork.size()));
        return 0;
      }
    }
    if (m_verbose)
      PrWin::Output(PrWin::General, L"Collector: keine rdt-Files in \x201C%s\x201D.\n", m_inboxFolder);
    return 0;
  }
  m_package.clear();
  // A negative setting counts as 0 and gives an empty package, which NextArchive ends at once by
  // clearing m_busy. Without a dialog the limit is 20.
  const std::size_t perPackage = m_dialog ? static_cast<std::size_t>(std::max(0, m_dialog->m_archivesPerBatch)) : 20;
  for (const auto& [name, attributes] : archives) {
    if (m_package.size() >= perPackage)
      break;
    // Accepts files with no special attributes or with the archive bit, whatever else is set:
    // 0x80, 0x20 and 0x22 pass, while 0x01 (read-only alone) and 0x10 (a plain directory) are
    // skipped.
    if (attributes == FILE_ATTRIBUTE_NORMAL || (attributes & FILE_ATTRIBUTE_ARCHIVE))
      m_package.push_back(folder + name);
  }
  m_busy = 1;
  m_openAttempts = 0;
  if (m_dialog)
    m_dialog->SetBatchSize(static_cast<std::uint16_t>(m_package.size()));
  if (m_verbose)
    PrWin::Output(PrWin::General, L"Collector: Beginne mit Paket von %d Archiven.\n", static_cast<int>(m_package.size()));
  // The first archive is opened within the tick itself; the worker paces the steps after it.
  NextArchive();
  return static_cast<int>(m_package.size());
}

// Holds a single pending step, so a second call before the worker has run the first would replace
// it. Step and delay are set before the event, because the worker reads the delay as soon as it
// wakes.
void CProdDbCollectorModule::Schedule(Step step, DWORD delay) {
  m_nextStep = step;
  m_delay = delay;
  m_inputDataEvent.SetEvent();
}

void CProdDbCollectorModule::NextArchive() {
  // The pause takes effect here, between archives, and not between measurements. Archives still in
  // the package keep their ".rdt" names in the inbox, and the first scan after the pause finds
  // them again.
  if (m_package.empty() || (m_dialog && m_dialog->m_pause)) {
    m_busy = 0;
    if (m_dialog)
      m_dialog->ResetProgress();
    if (m_verbose)
      PrWin::Output(PrWin::General, L"Collector: Archiv-Paket fertig bearbeitet.\n");
    return;
  }
  m_lastArchive = FileNameOf(m_package.front());
  const int opened = OpenArchive();
  if (opened <= 0) {
    if (m_dialog)
      m_dialog->StepBatch();
    // Only 0 needs a retry. For -1 OpenArchive has already removed the archive from the package
    // and scheduled the next step.
    if (opened == 0)
      RetryArchive();
    return;
  }
  m_openAttempts = 0;
  m_archiveHadFailure = false;
  bool damaged = false;
  try {
    // The entry count is asked for only if the survey succeeded. An archive without entries is
    // treated as damaged.
    damaged = m_reader->ArchivBesichtigen() <= 0 || m_reader->AnzahlEintraege() == 0;
  } catch (CFileException* error) {
    wchar_t message[1000] = {};
    error->GetErrorMessage(message, 1000);
    error->Delete();
    PrWin::Output(PrWin::General, PrWin::Warning, L"Fehler beim Scannen der Datei \"%s\": %s\n", m_lastArchive,
                  message);
    damaged = true;
  }
  if (damaged) {
    // The reader must release the file before DisposeFile can move or delete it.
    m_reader->ArchivSchliessen();
    const bool keep = m_dialog && m_dialog->m_moveToGarbage;
    DisposeFile(m_package.front(), keep ? Garbage : Delete, true);
    m_package.pop_front();
    Schedule(&CProdDbCollectorModule::NextArchive, 50);
    return;
  }
  if (m_dialog)
    m_dialog->m_lastFileText = m_lastArchive;
  // A null position means that there is nothing to extract, and the archive is finished as not in
  // order. Otherwise the first measurement is entered in this same step.
  m_nextEntry = m_reader->StartEintraege();
  if (!m_nextEntry) {
    FinishArchive(false);
  } else {
    if (m_dialog)
      m_dialog->SetArchiveSize(static_cast<std::uint16_t>(m_reader->AnzahlEintraege()));
    NextMeasurement();
  }
  if (m_dialog)
    m_dialog->StepBatch();
}

void CProdDbCollectorModule::RetryArchive() {
  // The counter is raised before the comparison, so the 200th failure in a row gives up. It
  // returns to 0 for the next archive, and a successful opening resets it too.
  if (++m_openAttempts >= kMaxOpenAttempts) {
    // Held by another program for too long: it stays in the inbox for a
    // later package, and this package goes on.
    PrWin::Output(PrWin::General, PrWin::Warning, L"Collector: Archiv \"%s\" bleibt im Eingang.\n",
                  m_package.front());
    m_package.pop_front();
    m_openAttempts = 0;
  }
  Schedule(&CProdDbCollectorModule::NextArchive, 50);
}

int CProdDbCollectorModule::OpenArchive() {
  const CString path = m_package.front();
  // An archive already carrying ".rd$" has been claimed, so the probe and the renaming are
  // skipped.
  if (FileNameOf(path).Right(4).CompareNoCase(L".rd$") != 0) {
    // Share mode 0 asks for exclusive access, which fails while another program has the file open,
    // for instance while it is still being copied into the inbox.
    HANDLE test = CreateFileW(path, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL,
                              nullptr);
    if (test == INVALID_HANDLE_VALUE) {
      const CString reason = collector::LastErrorText();
      PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n",
                    collector::Message(IDS_WESSAMIR_CANNOT_OPEN_FILE, {path, reason}));
      return 0;
    }
    // The probe's own handle was opened without sharing and would block the renaming below.
    CloseHandle(test);
    const CString inWork = WithExtension(path, L"rd$");
    if (!MoveFileW(path, inWork)) {
      PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n",
                    FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorRename, path, inWork));
      return 0;
    }
    // From here on the archive is the ".rd$" file, whatever the reader says.
    m_package.front() = inWork;
  }
  const CString inWork = m_package.front();
  if (m_reader->ArchivOeffnen(inWork))
    return 1;
  const CString message = collector::Message(IDS_WESSAMIR_CANNOT_OPEN_FILE, {path, L"(Extractor)"});
  PrWin::Output(PrWin::General, PrWin::Warning, L"%s\n", message);
  if (m_dialog)
    m_dialog->WriteLog(message);
  // A file the reader refuses does not become readable by waiting.
  const bool keep = m_dialog && m_dialog->m_moveToGarbage;
  DisposeFile(inWork, keep ? Garbage : Delete, true);
  m_package.pop_front();
  m_openAttempts = 0;
  Schedule(&CProdDbCollectorModule::NextArchive, 50);
  return -1;
}

void CProdDbCollectorModule::NextMeasurement() {
  if (!m_nextEntry) {
    FinishArchive(false);
    return;
  }
  // The position is advanced in a copy. m_nextEntry moves on only when the entry has been dealt
  // with, so a measurement that could not be glued is extracted again.
  POSITION advanced = m_nextEntry;
  CGtrChunkInfo* entry = m_reader->NaechsterEintrag(advanced);
  bool read = false;
  try {
    // Clears the main chunk of the previous measurement so that none of its data carries over into
    // the next one.
    if (CGtrChunkStore* main = m_reader->MainChunk())
      main->ResetContent();
    read = entry && m_reader->ChunkExtrahieren(entry);
  } catch (CFileException* error) {
    wchar_t message[1000] = {};
    error->GetErrorMessage(message, 1000);
    error->Delete();
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"Fehler beim Extrahieren einer Messung: %s.\nExtraktor stand an File-Position %d.\n", message,
                  entry ? static_cast<int>(entry->position) : 0);
    // After a file error the remaining entries are not tried; the archive is finished as not in
    // order.
    FinishArchive(false);
    return;
  }
  if (!read) {
    CString message;
    message.Format(L"Fehlerhaften Abschnitt in Archivdatei '%s' ignoriert.\n", m_lastArchive.GetString());
    PrWin::Output(PrWin::General, PrWin::Warning, L"%s", message);
    if (m_dialog)
      m_dialog->WriteLog(message);
    m_nextEntry = advanced;
    if (!m_nextEntry)
      FinishArchive(false);
    else
      Schedule(&CProdDbCollectorModule::NextMeasurement, 50);
  } else {
    const int result = StoreMeasurement(*m_reader);
    if (result == 0) {
      // Nothing was written for this entry, so it is repeated, with a longer wait of 1500 ms to
      // give the glue module time.
      Schedule(&CProdDbCollectorModule::NextMeasurement, 1500);
    } else {
      if (result < 0)
        m_archiveHadFailure = true;
      m_nextEntry = advanced;
      // The argument speaks only for the last measurement. Database failures of earlier ones reach
      // FinishArchive through m_archiveHadFailure: with results 1, -1, 1 it gets true but still
      // files the archive under garbage.
      if (!m_nextEntry)
        FinishArchive(result == 1);
      else
        Schedule(&CProdDbCollectorModule::NextMeasurement, 50);
    }
  }
  if (m_dialog)
    m_dialog->StepArchive();
}

// An archive of which any measurement failed in the database is kept in
// "garbage" whatever the setting says: its failed measurements exist nowhere
// else.
void CProdDbCollectorModule::FinishArchive(bool ok) {
  if (CChunkStore* curves = m_reader->CurveChunk())
    curves->ListeLeeren();
  // Closing comes before DisposeFile, and the package entry is dropped only after the file has
  // been dealt with.
  m_reader->ArchivSchliessen();
  const CString path = m_package.front();
  if (ok && !m_archiveHadFailure) {
    const bool keep = m_dialog && m_dialog->m_moveToBackup;
    DisposeFile(path, keep ? Backup : Delete, false);
  } else {
    const bool keep = m_archiveHadFailure || (m_dialog && m_dialog->m_moveToGarbage);
    DisposeFile(path, keep ? Garbage : Delete, true);
  }
  m_archiveHadFailure = false;
  m_package.pop_front();
  Schedule(&CProdDbCollectorModule::NextArchive, 50);
}

std::int32_t CProdDbCollectorModule::OnSynchronized(std::int64_t, std::uint32_t, std::int64_t, std::int64_t) {
  const Step step = m_nextStep;
  // Cleared before the call because the step usually schedules its successor. Clearing it
  // afterwards would erase that and bring the package to a halt.
  m_nextStep = nullptr;
  if (step)
    (this->*step)();
  return 0;
}

unsigned int CProdDbCollectorModule::Thread() {
  try {
    for (;;) {
      if (WaitForInputData(INFINITE)) {
        // The delay is slept on the worker, so the GUI thread stays responsive. Only
        // ExecuteSynchronized leads back to it, by way of OnSynchronized.
        m_sleeper(m_delay);
        ExecuteSynchronized(0, 0, 0, 0);
      }
    }
  } catch (const CThreadControllerShutdown&) {
  }
  return 0;
}

void CProdDbCollectorModule::OnPopupDialog() {
  if (m_dialog)
    m_dialog->ShowDialog();
}

void CProdDbCollectorModule::OnUserIfCommand(int id) {
  if (id <= 0)
    OnPopupDialog();
}

void CProdDbCollectorModule::OnUpdateUserIfCommand(int id, CCmdUI* commandUi) {
  if (id <= 0 && commandUi)
    commandUi->SetCheck(m_dialog && m_dialog->WindowExists() ? 1 : 0);
}

// Turns the menu's first item into the verbose switch and appends the SQL switch. Their ids are
// base + 1 and base + 2, matching codes 1 and 2 in ProcessContextMenu. A missing or empty menu
// offers no base id and yields 0.
int CProdDbCollectorModule::BuildContextMenu(CMenu* menu) {
  if (!menu || menu->GetMenuItemCount() <= 0)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING | (m_verbose ? MF_CHECKED : MF_UNCHECKED), base + 1,
                   L"Debug Verbose");
  menu->AppendMenu(MF_STRING | (CDatabaseAccessor::SqlCommandDebugActive() ? MF_CHECKED : MF_UNCHECKED), base + 2,
                   L"SQL Command Verbose");
  return 1;
}

// Code 1 toggles the module's own m_verbose, which is separate from the dialog's verbose setting
// and is not saved by LookupParams. Code 2 toggles the SQL output through CDatabaseAccessor's
// static switch, so it is not tied to this collector.
void CProdDbCollectorModule::ProcessContextMenu(int code) {
  if (code == 1)
    m_verbose = !m_verbose;
  else if (code == 2)
    CDatabaseAccessor::ActivateSqlCommandDebug(!CDatabaseAccessor::SqlCommandDebugActive());
}
