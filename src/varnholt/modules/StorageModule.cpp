// The storage module's life, its parameters and the test-sequence commands:
// one archive per removed test object and per milestone, written through the
// archive writer's safe rewrite so that an archive appears only complete.
#include "varnholt/modules/StorageModule.h"

#include <algorithm>

#include "StorageModuleResource.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/TestState.h"
#include "elsket/FileOperations.h"
#include "elsket/FilePaths.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/windows/LibResources.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ProtocolStore.h"
#include "varnholt/format/ReportStore.h"

// Turns test-sequence commands into archive files through one writer and one data tree, m_root,
// that is filled, written and emptied again. Create loads the parameters and registers the
// handlers, and PostCreate fetches the value store that regular archives are filled from. On a
// removal or milestone the handler collects the keys, opens the next file and calls
// ArchivDateiSchreiben; AlleDatenArchivieren fills the tree below it and ArchivSicherSchreiben
// commits the file. The tree, the collected keys and the mode filter are plain members shared by
// these steps, so both handlers run the whole sequence inside one CallOnGuiThread call. Opening
// must precede filling, and emptying must follow the post-processing commands.
IMPLEMENT_DYNCREATE(CStorageModule, CModule)

CStorageContentLink::~CStorageContentLink() = default;
CStorageSettingsLink::~CStorageSettingsLink() = default;

namespace {

// Both makers are shared by all module instances. The content maker is read in the constructor and
// the settings maker in Create, so a maker set later has no effect on a module that has passed
// that point.
CStorageModule::ContentMaker storageModuleContentMaker = nullptr;
CStorageModule::SettingsMaker storageModuleSettingsMaker = nullptr;

bool storageModuleDiskSpace(const wchar_t* folder, std::uint32_t megabytes) {
  return FileIO::CheckDiskSpace(folder, megabytes);
}
// Never null, because SetDiskSpaceCheck replaces a null argument by the default; DiskSpaceFree
// relies on this and calls it untested.
CStorageModule::DiskSpaceCheck storageModuleDiskCheck = storageModuleDiskSpace;

// The registration word of "GenerateMilestone": empty the tree afterwards.
const void* const kStorageModuleResetAfterMilestone = reinterpret_cast<const void*>(1);

// Published as "ArchiveName" when a measurement had no data or could not be written, so that
// readers of the entry do not take the previous archive's path for the current one.
const wchar_t kStorageModuleNoArchive[] = L"xxx";

// The instance name in front keeps the entries of several storage modules apart: instance "Store1"
// with suffix "MaxDirSize" gives "Store1-MaxDirSize".
CString StorageModuleKey(const CString& instance, const wchar_t* suffix) {
  CString key;
  key.Format(L"%s-%s", static_cast<const wchar_t*>(instance), suffix);
  return key;
}

}  // namespace

void CStorageModule::SetDialogMakers(ContentMaker content, SettingsMaker settings) {
  storageModuleContentMaker = content;
  storageModuleSettingsMaker = settings;
}

CStorageModule::ContentMaker CStorageModule::ContentDialogMaker() { return storageModuleContentMaker; }

CStorageModule::SettingsMaker CStorageModule::SettingsDialogMaker() { return storageModuleSettingsMaker; }

void CStorageModule::SetDiskSpaceCheck(DiskSpaceCheck check) {
  storageModuleDiskCheck = check ? check : storageModuleDiskSpace;
}

CStorageModule::CStorageModule() : CModule(L"", 12), m_writer(std::make_unique<CGtrExtraktor>()) {
  // The writer is initialised before its chunks are asked for. Each chunk pointer is tested, since
  // a writer may have none of that kind.
  m_writer->Initialisieren(true);
  // Neither the protocol values nor the older defect reports are archived.
  if (CGtrProtocolStore* protocol = m_writer->ProtokollChunk())
    protocol->SetInUse(false);
  if (CGtrReportStore* reports = m_writer->BerichtsChunk())
    reports->SetInUse(false);
  // Borrowed from the writer: this class never deletes it, and it must not be used once m_writer
  // is reset.
  m_root = m_writer->MainChunk();
  // The maker gets a module still under construction, with m_content null until it returns. A
  // dialog constructor must therefore not call Optionen() on the module, which dereferences
  // m_content. Afterwards m_content is never null, and LookupData depends on that.
  m_content.reset(storageModuleContentMaker ? storageModuleContentMaker(*this) : nullptr);
  if (!m_content)
    m_content = std::make_unique<CStorageContentLink>();
}

CStorageModule::~CStorageModule() {
  // The command list has to match the registrations in Create; a command added only there would
  // leave the dispatcher holding a pointer to a destroyed client.
  if (m_registered)
    if (CCommandDispatcher* dispatcher = CommandDispatcher())
      for (const wchar_t* command : {mcSetSpecialMode, mcInsertCandidate, mcEndOfTest, mcRemoveCandidate, mcAbortTestRun,
                                     mcEndNormalMode, mcMilestone, L"Storage-WriteArchiveNow"})
        dispatcher->RemoveClient(command, this);
  // The explicit order differs from the implicit one, which would destroy the content dialog
  // before the settings dialog. Both dialogs go after the writer, so their destructors must not
  // reach for Extraktor() or RootStore().
  m_ownValues.reset();
  m_writer.reset();
  m_settings.reset();
  m_content.reset();
}

void CStorageModule::Create(const CString& instanceName, CModule* parent) {
  CModule::Create(instanceName, parent);
  // Needs the base class's Create first, because the parameter keys contain the instance name, and
  // comes before the settings dialog is made so that the dialog meets loaded values.
  LookupData(lookup::read);
  m_testBench = McGetPlatformName();
  if (storageModuleSettingsMaker)
    m_settings.reset(storageModuleSettingsMaker(*this, UserIfName()));
  if (!m_settings)
    m_settings = std::make_unique<CStorageSettingsLink>();
  m_writtenText = LoadStorageString(IDS_STORAGE_WRITTEN);
  m_deletedText = LoadStorageString(IDS_STORAGE_DELETED);
  if (m_writtenText.IsEmpty())
    m_writtenText = L"written";
  if (m_deletedText.IsEmpty())
    m_deletedText = L"deleted (no data contained)";
  CCommandDispatcher* dispatcher = CommandDispatcher();
  // Without a dispatcher the module stays usable through direct calls. m_registered then remains
  // false and the destructor removes nothing.
  if (!dispatcher)
    return;
  const CString& info = UserIfName();
  dispatcher->AddClient(mcSetSpecialMode, this, &CStorageModule::OnSpecialMode, info);
  dispatcher->AddClient(mcInsertCandidate, this, &CStorageModule::OnInsertCandidate, info);
  dispatcher->AddClient(mcEndOfTest, this, &CStorageModule::OnEndOfTest, info);
  dispatcher->AddClient(mcRemoveCandidate, this, &CStorageModule::OnRemoveCandidate, info);
  dispatcher->AddClient(mcAbortTestRun, this, &CStorageModule::OnAbortTestRun, info);
  dispatcher->AddClient(mcEndNormalMode, this, &CStorageModule::OnEndNormalMode, info);
  // Two commands share OnMilestone and differ only in the registration parameter, which the
  // handler tests for null: "Storage-WriteArchiveNow" passes nullptr and so leaves the tree filled
  // after writing.
  dispatcher->AddClient(mcMilestone, this, &CStorageModule::OnMilestone, info, kStorageModuleResetAfterMilestone);
  dispatcher->AddClient(L"Storage-WriteArchiveNow", this, &CStorageModule::OnMilestone, info, nullptr);
  m_registered = true;
}

void CStorageModule::PostCreate() {
  CModule::PostCreate();
  // Regular archives read this shared store, while m_ownValues serves AlleDatenArchivierenExtra.
  // Both are null until PostCreate has run.
  m_defaultValues = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
  m_ownValues = std::make_unique<CTobrekkValueStore>();
}

void CStorageModule::Directory(const wchar_t* folder) {
  m_directory = folder ? folder : L"";
  FileIO::ensureLimitedPath(m_directory);
}

std::set<int> CStorageModule::MeasuredModes() const { return m_collectedKeys[0]; }

CArchivInhaltOptionen& CStorageModule::Optionen() { return m_content->Optionen(); }

// ------------------------------------------------------------ parameters

void CStorageModule::LookupData(lookup::mode mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (sea) {
    const CString& name = InstanceName();
    CArchivInhaltOptionen& options = Optionen();
    sea->LookupBool(mode, StorageModuleKey(name, L"Aktiv"), m_active, 0);
    // Several settings share one entry, and the last argument is the position within it: here 0 is
    // storeAllMeasuredData, 1 verbose, 2 nanWarnings and 3 archiveFormatVersion. Changing a
    // position would make stored parameters load into the wrong members.
    const CString optionsKey = StorageModuleKey(name, L"Optionen");
    sea->LookupInt(mode, optionsKey, options.storeAllMeasuredData, 0);
    sea->LookupBool(mode, optionsKey, m_verbose, 1);
    sea->LookupInt(mode, optionsKey, options.nanWarnings, 2);
    sea->LookupInt(mode, optionsKey, options.archiveFormatVersion, 3);
    sea->LookupInt(mode, StorageModuleKey(name, L"NamensAufbau"), m_nameConstruction, 0);
    // Keeps the eight defined name bits, 1 to 128; a stored 0x121 becomes 0x21, which is kNameType
    // with kNameBase.
    m_nameConstruction &= 0xFF;
    const CString sizeKey = StorageModuleKey(name, L"MaxDirSize");
    sea->LookupInt(mode, sizeKey, m_maxDirSize, 0);
    sea->LookupBool(mode, sizeKey, m_reportSizeError, 1);
    sea->LookupInt(mode, sizeKey, m_sizeErrorCode, 2);
    sea->LookupBool(mode, sizeKey, m_deleteOldestFiles, 3);
  }
  LookupArchivePath(mode);
  if (sea) {
    CArchivInhaltOptionen& options = Optionen();
    const CString historyKey = StorageModuleKey(InstanceName(), L"HistoryArchivieren");
    sea->LookupInt(mode, historyKey, options.history, 0);
    sea->LookupInt(mode, historyKey, options.historyDepth, 1);
    sea->LookupInt(mode, historyKey, options.internalHistoryIndex, 2);
    sea->LookupInt(mode, historyKey, options.spectrogramHistory, 3);
  }
  m_content->LookupSettings(mode);
}

void CStorageModule::LookupArchivePath(lookup::mode mode) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  // Works on a copy, so that m_directory only changes through Directory(), which also completes
  // the path. The fallback folder is chosen after the lookup, and placeholders are substituted
  // only when reading.
  CString path = m_directory;
  sea->LookupFilename(mode, StorageModuleKey(InstanceName(), L"Directory"), path, CSeaBase::DefaultPath(), 0);
  if (path.IsEmpty())
    path = L"..\\TempArchives\\";
  else if (mode != lookup::write)
    FileIO::substitutePath(path);
  Directory(path);
  sea->LookupString(mode, StorageModuleKey(InstanceName(), L"BaseName"), m_baseName, 0);
}

// ------------------------------------------------------------ commands

long CStorageModule::OnSpecialMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  switch (code) {
    case 3:  // Shutdown
      // The archive is closed before the parameters are written for the last time.
      m_writer->ArchivSchliessen();
      LookupData(lookup::write);
      break;
    case 4:  // FileSave
      LookupData(lookup::write);
      break;
    case 6: {  // RevertToDefaults
      CArchivInhaltOptionen& options = Optionen();
      // Only version 0 is raised, to 1; higher versions stay. Along with the verbose flag this is
      // all that reverting changes here, and the parameters are not written until code 3 or 4
      // arrives.
      if (options.archiveFormatVersion == 0) {
        options.archiveFormatVersion = 1;
        PrWin::Output(PrWin::General, L"%s: 'store reference polygons in archives' false --> true\n", UserIfName());
      }
      if (m_verbose) {
        CString text = UserIfName() + L": " + L"'Verbose' \u2192 off\n";
        PrWin::Output(text, PrWin::General, PrWin::Plain);
        m_verbose = false;
      }
      break;
    }
    default:
      break;
  }
  return 0;
}

long CStorageModule::OnInsertCandidate(std::uint32_t, const void*, const wchar_t* text, const void*) {
  m_type = text ? text : L"";
  m_baseType = McGetBaseType();
  // The learn stores and the result shop belong to the GUI thread.
  CallOnGuiThread([this] {
    // Done even when archiving is off; the content dialog and the directory check below are only
    // for an active module.
    InfoStoreFuellen(false);
    if (!m_active)
      return;
    m_content->CandidateInserted();
    m_content->UpdateSlotNames();
    m_content->Refresh();
    CheckDirectorySize();
  });
  return 0;
}

long CStorageModule::OnEndNormalMode(std::uint32_t code, const void*, const wchar_t*, const void*) {
  // At most one mode is kept: code 3 followed by code 5 leaves {5}, and code 0 leaves the set
  // empty. The next milestone uses this set as its filter.
  m_endedModes.clear();
  if (code != 0)
    m_endedModes.insert(static_cast<int>(code));
  return 0;
}

long CStorageModule::OnEndOfTest(std::uint32_t, const void*, const wchar_t*, const void*) {
  InfoStoreFuellen(false);
  return 0;
}

long CStorageModule::OnMilestone(std::uint32_t code, const void*, const wchar_t*, const void* parameter) {
  if (!m_active || McGetPlaybackStatus(wpWavPlaybackNoArchive))
    return 0;
  // The value store and the learn stores belong to the GUI thread: the
  // whole archive is filled there, in the order the commands came.
  CallOnGuiThread([&] {
    // The lambda refers to code and parameter in the handler's frame, so it may only run while the
    // handler is still waiting. With no test step collected, no file is opened at all.
    VorhandeneClavisseSammeln(true);
    if (m_collectedKeys[0].empty())
      return;
    if (!OpenNextFile()) {
      // A file that cannot be opened switches archiving off for good and records this in the
      // parameters, whereas OnRemoveCandidate only pauses.
      m_active = false;
      if (CResourceSea* sea = CSeaBase::ApplicationSea())
        sea->LookupSetBool(StorageModuleKey(InstanceName(), L"AusgeschaltetWeilDateiBlockiert"), true);
      m_settings->Refresh();
      return;
    }
    // Set before writing, because ArchivDateiSchreiben passes it on to the content link.
    m_milestoneCode = static_cast<int>(code);
    ArchivDateiSchreiben(true);
    if (parameter) {
      m_root->ResetContent();
      m_writer->KurvendatenSollenGelesenWerden(true, true, true);
    }
  });
  return 0;
}

long CStorageModule::OnRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  CallOnGuiThread([this] {
    if (!m_active || McGetPlaybackStatus(wpWavPlaybackNoArchive)) {
      // Without an archive the information of this test object must still be cleared, or the next
      // one would inherit it.
      InfoStoreFuellen(false);
      ResetAdditionalInfos();
      m_content->CandidateDone();
      return;
    }
    // After a failed opening the count is 99: the next 99 removals repeat the last error and write
    // nothing, and the 100th tries to open a file again, unless SkipCount() was set in between.
    if (m_skipCount > 0) {
      --m_skipCount;
      PrWin::Output(m_lastError, PrWin::General, PrWin::Plain);
      InfoStoreFuellen(false);
      ResetAdditionalInfos();
      return;
    }
    VorhandeneClavisseSammeln(false);
    if (!OpenNextFile()) {
      m_skipCount = 99;
      InfoStoreFuellen(false);
      ResetAdditionalInfos();
      return;
    }
    // The result is not needed, since the cleanup below runs either way and a failed measurement
    // must not mix with the next. The content link and the post-processing commands run inside
    // this call and so still find the collected keys.
    ArchivDateiSchreiben(false);
    ResetAdditionalInfos();
    m_root->ResetContent();
    m_writer->KurvendatenSollenGelesenWerden(true, true, true);
    m_collectedKeys.clear();
    m_content->CandidateDone();
  });
  return 0;
}

long CStorageModule::OnAbortTestRun(std::uint32_t, const void*, const wchar_t*, const void*) {
  CallOnGuiThread([this] {
    // An abort opens no file: the collected data is dropped, and milestone archives written
    // earlier are not touched.
    m_content->CandidateDone();
    ResetAdditionalInfos();
    m_root->ResetContent();
    m_collectedKeys.clear();
  });
  return 0;
}

// ------------------------------------------------------------ writing

void CStorageModule::InfoStoreFuellen(bool withTestRun) {
  if (CGtrInfoStore* info = m_writer->InfoChunk())
    info->FillDataContent(withTestRun);
}

bool CStorageModule::ArchivDateiSchreiben(bool milestone) {
  // A copy, so that the messages and the post-processing commands keep naming this archive even if
  // m_currentFile changes during the calls below.
  const CString path = m_currentFile;
  const bool written = AlleDatenArchivieren(milestone);
  CResourceSea* messages = CSeaBase::MessagesSea();
  // AlleDatenArchivieren returns false both for an empty measurement and for a failed write.
  // Asking the tree again separates the two, so the tree must not be emptied before this test.
  if (!MessungHatDaten()) {
    // Nothing of the new archive appears, and an earlier one of the same
    // name stays as it was.
    PrWin::Output(PrWin::General, L"%s: '%s' %s.\n", UserIfName(), path, m_deletedText);
    if (messages)
      messages->LookupSetString(L"ArchiveName", kStorageModuleNoArchive);
    m_settings->Refresh();
    return false;
  }
  if (!written) {
    m_lastError.Format(L"%s: '%s' could not be written! The measurement is not archived.\n",
                       static_cast<const wchar_t*>(UserIfName()), static_cast<const wchar_t*>(path));
    PrWin::Output(m_lastError, PrWin::General, PrWin::Warning);
    if (messages)
      messages->LookupSetString(L"ArchiveName", kStorageModuleNoArchive);
    m_settings->Refresh();
    return false;
  }
  PrWin::Output(PrWin::General, L"%s: '%s' %s.\n", UserIfName(), path, m_writtenText);
  if (messages)
    messages->LookupSetString(L"ArchiveName", path);
  if (milestone)
    m_content->WriteExtraLearnArchivesForModes(m_endedModes, m_milestoneCode);
  else
    m_content->WriteExtraLearnArchives();
  m_content->Refresh();
  // Reached only for a committed file. Each step from FirstStep to LastStep inclusive is sent in
  // ascending order, with the step as code and the path as text.
  if (CCommandDispatcher* dispatcher = CommandDispatcher())
    for (unsigned step = mcArchivePostProcessing::FirstStep; step <= mcArchivePostProcessing::LastStep; ++step)
      dispatcher->ProcessCommand(mcArchivePostProcessing::CommandText(step), step, nullptr, path);
  m_settings->Refresh();
  return true;
}

// The measurement is the archive's only one: it goes into the new form of
// the file that the writer began when the file was opened, which takes the
// place of an earlier archive of the same name only when it is complete and
// flushed.
bool CStorageModule::ArchivSicherSchreiben() {
  const bool written = m_writer->DatenChunkSchreiben(m_root);
  // The discard must come before the close, because closing is what puts the new form in place of
  // the earlier file. The close runs in either case, and success needs both results.
  if (!written)
    m_writer->SchreibenVerwerfen();
  const bool committed = m_writer->ArchivSchliessen();
  return written && committed;
}

bool CStorageModule::MessungHatDaten() const {
  if (m_root->HasData())
    return true;
  const CGtrInfoStore* info = m_writer->InfoChunk();
  const CModuleList& children = m_root->SubModules();
  for (POSITION at = children.GetHeadPosition(); at;) {
    const auto* child = dynamic_cast<const CStoreModule*>(children.GetNextModule(at));
    // Stores switched off with SetInUse(false), such as the protocol values, do not count, nor
    // does the info store. If only the info store was filled, the result is false and no archive
    // appears.
    if (child && child != info && child->InUse() && child->DataToStore())
      return true;
  }
  return false;
}

bool CStorageModule::AlleDatenArchivieren(bool milestone) {
  const CArchivInhaltOptionen& options = Optionen();
  m_storageStrategy = McGetSpeicherstrategie();
  // Only the value 1 switches this on; any other number counts as off.
  m_storeAllMeasuredData = options.storeAllMeasuredData == 1;
  // With history off the depth is 0 whatever historyDepth says; with history on and historyDepth 3
  // it is 3.
  const int depth = options.history ? static_cast<int>(options.historyDepth) : 0;
  // Points at the member set for a milestone; null on a removal means no restriction by mode. It
  // is cleared after filling so that no later call is filtered by accident.
  m_modeFilter = milestone ? &m_endedModes : nullptr;
  const int version = options.archiveFormatVersion;
  // From 3 upwards the option is one ahead of the store's compatibility number: 3 gives 2 and 4
  // gives 3, while 0, 1 and 2 pass unchanged. Options 2 and 3 thus set the same number.
  CStoreModule::RückwärtskompatibilitätSetzen(version >= 3 ? version - 1 : version);
  m_root->FillMainDataContent(nullptr);
  BerichteArchivieren();
  EinzahlkennwerteArchivieren(m_defaultValues, depth);
  SpektrenArchivieren(m_defaultValues, depth);
  MatrizenArchivieren(m_defaultValues, depth);
  TracksArchivieren(m_defaultValues, depth);
  SpektrogrammeArchivieren(m_defaultValues, depth);
  m_modeFilter = nullptr;
  // Checked before anything is written: the begun file is discarded and closed, so an earlier
  // archive of that name survives.
  if (!MessungHatDaten()) {
    m_writer->SchreibenVerwerfen();
    m_writer->ArchivSchliessen();
    return false;
  }
  return ArchivSicherSchreiben();
}

bool CStorageModule::AlleDatenArchivierenExtra(const wchar_t* type, const wchar_t* serial,
                                               const std::set<int>* modes) {
  // Overwrites the strategy and the flag of the last regular archive; AlleDatenArchivieren sets
  // both anew on its next run.
  m_storageStrategy = 65535;
  m_storeAllMeasuredData = false;
  m_modeFilter = modes;
  // Emptied before and after, so that neither the regular measurement nor the previous extra entry
  // leaks into this one.
  m_root->ResetContent();
  m_writer->KurvendatenSollenGelesenWerden(true, true, true);
  m_root->FillMainDataContent(type);
  m_root->MessungDatenSetzen(McGetInsertCandidateTimeX(), type ? CString(type) : m_type, m_baseType, m_testBench,
                             serial ? CString(serial) : CString());
  m_root->MessungArtSetzen(5);
  m_root->BewertungSetzen(2);
  EinzahlkennwerteArchivieren(m_ownValues.get(), 0);
  SpektrenArchivieren(m_ownValues.get(), 0);
  TracksArchivieren(m_ownValues.get(), 0);
  SpektrogrammeArchivieren(m_ownValues.get(), 0);
  // Writes the entry but leaves the archive open, so the caller can add more entries and has to
  // close it.
  const bool written = m_writer->DatenChunkSchreiben(m_root);
  m_modeFilter = nullptr;
  m_root->ResetContent();
  m_writer->KurvendatenSollenGelesenWerden(true, true, true);
  return written;
}

void CStorageModule::BerichteArchivieren() {
  if (CReportStore* reports = m_writer->ReportChunk())
    reports->FillDataContent();
  InfoStoreFuellen(true);
}

void CStorageModule::ResetContent() { m_root->ResetContent(); }

void CStorageModule::EinzahlkennwerteArchivieren(const CTobrekkValueStore* values, int historyDepth) {
  CEzakeweStore* store = m_writer->EzakeweChunk();
  if (!store || !values)
    return;
  // Only 1 turns the warning on; 2, for instance, turns it off.
  store->SetWarnFlag(Optionen().nanWarnings == 1);
  store->FillDataContent(values, historyDepth, m_modeFilter, m_storageStrategy);
}

void CStorageModule::ResetAdditionalInfos() {
  CResourceSea* application = CSeaBase::ApplicationSea();
  CResourceSea* messages = CSeaBase::MessagesSea();
  if (application && application->IsListEntry(L"AdditionalArchiveInfos")) {
    CResourceList list(application, L"AdditionalArchiveInfos");
    // The names are gathered first and deleted after the walk, so that the application sea does
    // not change while the list is being read from it.
    CStringList toApplication;
    CStringList toMessages;
    for (bool on = list.GotoHead(); on; on = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      // A line is passed over when its third value has any of the lowest three bits set: 9 & 7 is
      // 1, so the entry stays, while 8 & 7 is 0 and it is removed.
      if (!line || line->NValues() < 1 || (line->GetIntFb(2, 0) & 7) != 0)
        continue;
      const CString name = line->EintragText(0);
      const CString letter = line->NValues() > 1 ? CString(line->EintragText(1)) : CString();
      // "A" selects the application sea and "S" keeps the entry; any other letter, or none,
      // selects the messages sea.
      if (letter.Left(1) == L"A")
        toApplication.AddTail(name);
      else if (letter.Left(1) != L"S")
        toMessages.AddTail(name);
    }
    for (POSITION at = toApplication.GetHeadPosition(); at;)
      application->Delete(toApplication.GetNext(at));
    if (messages)
      for (POSITION at = toMessages.GetHeadPosition(); at;)
        messages->Delete(toMessages.GetNext(at));
  }
  // In the messages sea the lists themselves are emptied, whereas the application's list above
  // stays and serves again for the next test object.
  if (messages) {
    for (const wchar_t* name : {L"AdditionalArchiveInfos", L"ComponentInfos"})
      if (messages->IsListEntry(name))
        CResourceList(messages, name).RemoveAll();
    // Stays false when there is no application sea, so the comment is cleared by default.
    bool keepComment = false;
    if (application)
      application->LookupBool(lookup::read_only, L"AdditionalArchiveInfosKeepComment", keepComment, 0);
    if (!keepComment)
      messages->LookupSetString(L"ArchiveInfosComment", CString());
  }
  // Runs even when both seas are absent, so these two settings never carry over to the next test
  // object.
  McSetArtDerMessung(-1);
  McSetTestPropertyFlags(0);
}

bool CStorageModule::DiskSpaceFree(const wchar_t* folder, std::uint32_t megabytes) {
  return storageModuleDiskCheck(folder, megabytes);
}
