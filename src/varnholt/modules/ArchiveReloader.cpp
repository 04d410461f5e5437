/*
 * Replays stored measurement archives as if their test objects were being measured again. A
 * command or the dialog picks a file, ArchiveReloading reads its entry list and launches a worker,
 * and the worker takes one step of a state machine per signal: insert the test object, load the
 * entry, report, remove, then go to the next entry or file. Loading goes mode by mode on the GUI
 * thread, where stored names are resolved to ids of the current parameter set and the values put
 * into the value store. The worker and the command handlers share m_state, which is why the
 * handlers change it only by compare-and-exchange out of the states 2 and 7. A state must be set
 * before the command whose answer moves it on.
 */
#include "varnholt/modules/ArchiveReloader.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/MeasureCourseControl.h>
#include <cadrimo/SequencerCommandServer.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <framework/WaitCursor.h>
#include <yrvenne/CentralMessageService.h>
#include <yrvenne/StateMachines.h>

#include <algorithm>
#include <memory>
#include <utility>

#include "ReloaderResource.h"
#include "pellarin/store/TriggerStore.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/stores/ValueStore.h"
#include "tobrekk/values/LimitResults.h"
#include "undrava/Signalieee32.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/PalvornTabBaseStore.h"
#include "varnholt/format/TestRunInfo.h"
#include "varnholt/format/TrackStores.h"

IMPLEMENT_DYNCREATE(CArchiveReloader, CSpecialModeClient)

namespace {

// Senders address the command by this text, so changing it cuts them off.
constexpr wchar_t kReloaderCommand[] = L"ReloadArchiveFile";
// The context of the track points the reloader inserts (end measurement).
constexpr int kReloaderTrackContext = 4;
// The kind of measurement and the test property of a replayed measurement.
constexpr int kReloaderKindOfMeasurement = 8;
constexpr int kReloaderTestProperty = 512;
// The context-menu entry's id among the module's own.
constexpr int kReloaderVerboseMenuId = 1;
// No mode has this id: asks the main chunk's stores by name only.
constexpr int kReloaderNoModeId = INT32_MIN;

// One measure-course record; the text must outlive the post.
CMCC::command_queue_element ReloaderCommand(CMCC::mcc_code_t code, std::int64_t number, const wchar_t* text,
                                            CMCC::sender_category_t sender) {
  CMCC::command_queue_element element;
  element.code = code;
  element.number = number;
  element.text = text;
  element.sender = sender;
  return element;
}

// Waits up to 5 s for the worker to end, running meanwhile what other
// threads send to this one: the worker may be waiting for the GUI thread.
void ReloaderAwaitThreadEnd(HANDLE thread) {
  // Gives up silently after the 5 s, so the caller cannot take the thread's end for granted.
  const ULONGLONG start = GetTickCount64();
  while (GetTickCount64() - start < 5000) {
    // Wakes for the thread's end, for a sent message, or after 50 ms at the latest, so that the
    // time limit is looked at again.
    if (MsgWaitForMultipleObjects(1, &thread, FALSE, 50, QS_SENDMESSAGE) == WAIT_OBJECT_0)
      return;
    MSG message;
    // Peeking is what makes Windows deliver the waiting sent messages. PM_NOREMOVE leaves posted
    // messages in the queue for the normal message loop.
    PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE | PM_QS_SENDMESSAGE);
  }
}

CString ReloaderCut(const CString& text) {
  return text.GetLength() > CArchiveReloader::kMaxUnresolvedChars ? text.Left(CArchiveReloader::kMaxUnresolvedChars)
                                                                    : text;
}

// The system's text of the last file error.
CString ReloaderFileErrorText(DWORD error) {
  // Zeroed so that a failing FormatMessageW yields an empty text. The system's messages end in a
  // line break, which TrimRight takes off below.
  wchar_t text[512] = {};
  FormatMessageW(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0, text, 512, nullptr);
  CString result(text);
  result.TrimRight();
  return result;
}

// A float curve of n samples over [start, end) with its units; the step is
// the stored curve's (end - start) / n.
CMeasuringResultLimitCurve ReloaderCurve(const float* samples, std::uint32_t n, float start, float end,
                                         const CMeasuringUnit& xUnit, const CMeasuringUnit& yUnit) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(n);
  // Four samples from 0 to 8 give a step of 2, at 0, 2, 4 and 6; the end itself is not a sample.
  // An empty curve gets step 0 instead of a division by zero.
  d.X(0).Delta(n == 0 ? 0.0f : (end - start) / static_cast<float>(n));
  d.X(0).Start(start);
  d.X(0).Unit() = xUnit;
  d.Y(0).Unit() = yUnit;
  d.Y(0).AppSigId(-1);
  CMeasuringResultLimitCurve curve{CSignalieee32(d)};
  if (n > 0 && samples)
    std::copy(samples, samples + n, curve.begin());
  return curve;
}

CMeasuringResultLimitCurve ReloaderCurve(const CSigCurve& stored) {
  return ReloaderCurve(stored.FData(), static_cast<std::uint32_t>(stored.XLen()), stored.XMin(), stored.XMax(),
                       stored.XUnit(), stored.YUnit());
}

}  // namespace

CArchiveReloader::CArchiveReloader() : CSpecialModeClient(L"", 12), m_dialog(*this) {
  m_extractor.Initialisieren(true);
}

// The worker must be gone before the members it uses.
CArchiveReloader::~CArchiveReloader() {
  // The state goes to 0 before the event is set, so a worker waiting for its next step wakes, sees
  // 0 and leaves Thread by itself. The dialog window goes last, after Terminate.
  m_abort = true;
  m_state = 0;
  m_stepEvent.SetEvent();
  Terminate();
  if (m_dialog.GetSafeHwnd())
    m_dialog.DestroyWindow();
}

// ---------------------------------------------------------------------------
// Module side

void CArchiveReloader::Create(const CString& instanceName, CModule* parent) {
  CSpecialModeClient::Create(instanceName, parent);
  m_dialog.SetDialogTitle(UserIfName());
  Lookup(lookup::read);
  // The handlers for the completed insert and the finished removal are what moves the machine out
  // of the states 2 and 7. An aborted test run shares the handler of a removal, since both only
  // forget the inserted type.
  if (CCommandDispatcher* dispatcher = CommandDispatcher()) {
    dispatcher->AddClient(mcInsertCandidate, this, &CArchiveReloader::OnInsertCandidate, UserIfName());
    dispatcher->AddClient(mcInsertCandidateCompleted, this, &CArchiveReloader::OnInsertCandidateCompleted,
                          UserIfName());
    dispatcher->AddClient(mcRemoveCandidate, this, &CArchiveReloader::OnRemoveCandidate, UserIfName());
    dispatcher->AddClient(mcPostRemoveCandidate, this, &CArchiveReloader::OnPostRemoveCandidate, UserIfName());
    dispatcher->AddClient(mcAbortTestRun, this, &CArchiveReloader::OnRemoveCandidate, UserIfName());
    dispatcher->AddClient(kReloaderCommand, this, &CArchiveReloader::OnReloadArchiveFile, UserIfName());
  }
  m_machineClient.Register(CCandidateMachine::CandidateMachine());
  m_machineClient.Register(CModeMachine::ModeMachine());
  m_machineClient.Register(CMeasureMachine::MeasureMachine());
}

void CArchiveReloader::PostCreate() {
  CSpecialModeClient::PostCreate();
  // The loaders test this pointer for null and then load nothing.
  m_values = CEvStoreServer<CTobrekkValueStore>::Object().Store(-1);
}

void CArchiveReloader::OnPopupDialog() { m_dialog.DisplayDialog(); }

int CArchiveReloader::BuildContextMenu(CMenu* menu) {
  // The return value is the number of entries appended, hence 0 without a menu.
  if (!menu)
    return 0;
  menu->AppendMenuW(MF_STRING | (m_verbose ? MF_CHECKED : MF_UNCHECKED), kReloaderVerboseMenuId,
                    LoadStorageString(IDS_RELOADER_VERBOSE));
  return 1;
}

void CArchiveReloader::ProcessContextMenu(int id) {
  if (id == kReloaderVerboseMenuId)
    m_verbose = !m_verbose;
}

// One method reads and writes the settings, depending on the mode. The dialog owns the file name,
// so it is fetched first and handed back only when not writing.
void CArchiveReloader::Lookup(lookup::mode mode) {
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return;
  CString file = m_dialog.FileName();
  application->LookupString(mode, Name() + L"-ArchiveFile", file, 0);
  if (mode != lookup::write)
    m_dialog.SetFileName(file);
  unsigned options = m_options;
  application->LookupInt(mode, Name() + L"-Options", options, 0);
  // Only the five lowest bits count as options: a stored 37 becomes 5. The verbose switch lies
  // under the same name at index 1.
  m_options = options & 31u;
  application->LookupBool(mode, Name() + L"-Options", m_verbose, 1);
}

// ---------------------------------------------------------------------------
// Command handlers: they run on the dispatcher's thread and move the machine
// only out of the two waiting states.

long CArchiveReloader::OnInsertCandidate(std::uint32_t, const void*, const wchar_t* text, const void*) {
  // Kept until state 4 compares it with the type stored in the archive.
  m_insertedType = text ? text : L"";
  return 0;
}

long CArchiveReloader::OnInsertCandidateCompleted(std::uint32_t, const void*, const wchar_t*, const void*) {
  // The exchange succeeds only while the reloader waits for its own insert; a test object inserted
  // at any other time leaves the machine alone.
  std::uint32_t waiting = 2;
  if (m_state.compare_exchange_strong(waiting, 3))
    Continue();
  return 0;
}

long CArchiveReloader::OnRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  m_insertedType.Empty();
  return 0;
}

long CArchiveReloader::OnPostRemoveCandidate(std::uint32_t, const void*, const wchar_t*, const void*) {
  // Same rule as for the insert: a removal counts only in state 7.
  std::uint32_t waiting = 7;
  if (m_state.compare_exchange_strong(waiting, 8))
    Continue();
  return 0;
}

// The code is the file's number and the data the total, 1 when absent. Outside batch mode a code
// below 2 loads the file at once; otherwise files are collected and the run starts with the one
// whose code equals the total. With total 3 in batch mode, the codes 1 and 2 only add and 3 adds
// and starts. Returns 1, or -1 when a start fails.
long CArchiveReloader::OnReloadArchiveFile(std::uint32_t code, const void* data, const wchar_t* text, const void*) {
  const CString file = text ? text : L"";
  const std::uint32_t total = data ? *static_cast<const std::uint32_t*>(data) : 1;
  OnMainThread([this] { m_dialog.DisplayDialog(); });
  if (code < 2 && !m_dialog.BatchMode()) {
    m_archiveFile = file;
    OnMainThread([this, file] { m_dialog.SetFileName(file); });
    return ArchiveReloading() ? 1 : -1;
  }
  // The batch list and the dialog are changed together on the GUI thread. A file that AddBatchFile
  // refuses does not stop the batch.
  OnMainThread([this, file] {
    m_dialog.SetBatchMode(true);
    AddBatchFile(file);
    m_dialog.RefillBatchList();
  });
  if (code == total)
    return StartNextFile() ? 1 : -1;
  return 1;
}

// ---------------------------------------------------------------------------
// Starting, aborting, the batch

bool CArchiveReloader::ArchiveReloading() {
  const std::uint32_t state = m_state.load();
  // State 0 means no run is going; state 11 is the worker itself asking for the next file through
  // StartNextFile. Any other state belongs to a running replay and refuses the start.
  if (state != 0 && state != 11) {
    PrWin::Output(PrWin::General, PrWin::Warning,
                  L"CArchiveReloader::ArchiveReloading(): The state machine is not (yet) in a neutral state (%d)\n",
                  static_cast<int>(state));
    return false;
  }
  // A worker that ended its last run may still be on its way out (it always
  // takes the step of state 0); a new one is launched behind it.
  if (state == 0 && ThreadHandle() && GetThreadId(ThreadHandle()) != GetCurrentThreadId())
    ReloaderAwaitThreadEnd(ThreadHandle());
  // Cleared before the file is opened, so that a failure does not leave the previous file's entry
  // behind. Without an entry ReloadMeasurement returns -1 and the run takes LoadEntry's failure
  // branch.
  m_entryCount = 0;
  m_entryType.Empty();
  m_currentEntry = nullptr;
  CGtrChunkInfo first;
  if (OpenAndCountArchive(m_archiveFile, &first)) {
    m_entryCount = static_cast<std::uint32_t>(m_extractor.AnzahlEintraege());
    m_entryIndex = 0;
    SelectEntry(0);
    // Loaded ahead of the run, because ReloadMeasurement, LoadModeData and state 4 print them from
    // the array.
    const UINT ids[4] = {IDS_RELOADER_LOADING, IDS_RELOADER_ENTRIES_FOR_STEP, IDS_RELOADER_ENTRIES_LOADED,
                         IDS_RELOADER_TYPE_DIFFERS};
    for (int i = 0; i < 4; ++i)
      m_texts[i] = LoadStorageString(ids[i]);
  }
  OnMainThread([this] {
    m_dialog.RefreshEntryDescription();
    m_dialog.ClearUnresolvedList();
  });
  // With a test object already inserted the run skips the insert and starts at loading (3).
  // Otherwise the playback flags go on before state 1, except when kOptionWunek is set without
  // kOptionAutoRemove.
  const bool inserted = CMCC::object().inserted();
  if (!inserted && !((m_options & kOptionWunek) && !(m_options & kOptionAutoRemove)))
    SetPlaybackRunning(true);
  m_abort = false;
  m_state = inserted ? 3 : 1;
  Continue();
  Launch(L"Archive Reloader");
  return true;
}

// Only raises a flag and wakes the worker. ReloadMeasurement looks at it between modes and state 5
// during the removal delay, so a mode being loaded is still finished.
bool CArchiveReloader::AbortReloading() {
  if (m_state.load() == 0)
    return false;
  m_abort = true;
  // StartNextFile has already counted the running file, so one step back lets the next start
  // repeat it. While the second of three files loads, the position is 2 and becomes 1. During the
  // last file it is 3 and stays, and state 9 then rewinds to the start.
  if (m_dialog.BatchMode() && m_batchPosition > 0 && m_batchPosition < m_batch.size())
    --m_batchPosition;
  Continue();
  return true;
}

// Outside batch mode the dialog's file is loaded. In a batch, false means that the list is
// finished or the start was refused, and state 11 then ends the run.
bool CArchiveReloader::StartNextFile() {
  if (!m_dialog.BatchMode()) {
    m_archiveFile = m_dialog.FileName();
    return ArchiveReloading();
  }
  if (m_batchPosition >= m_batch.size())
    return false;
  auto file = m_batch.begin();
  std::advance(file, static_cast<std::ptrdiff_t>(m_batchPosition));
  m_archiveFile = file->second;
  if (!ArchiveReloading())
    return false;
  // Counted only after a successful start, so a refused file keeps its turn. The progress
  // therefore tells files started, not finished: the first of four shows 25 percent at once.
  ++m_batchPosition;
  const int percent = static_cast<int>(m_batchPosition * 100 / m_batch.size());
  OnMainThread([this, percent] { m_dialog.SetProgress(percent); });
  return true;
}

// Goes back to the first file but keeps the list, so the same batch can be started again.
void CArchiveReloader::RewindBatch() {
  m_batchPosition = 0;
  OnMainThread([this] {
    m_dialog.SetBatchRunning(false);
    m_dialog.SetProgress(0);
  });
}

// State 0 comes before the wake-up, so a waiting worker takes the step that ends its thread.
void CArchiveReloader::ResetMachine() {
  m_state = 0;
  m_abort = false;
  RewindBatch();
  Continue();
}

bool CArchiveReloader::AddBatchFile(const CString& file) {
  CGtrChunkInfo first;
  if (!OpenAndCountArchive(file, &first))
    return false;
  // The key is the time of the file's first entry, so the batch runs in the order of those times,
  // not of adding. A second file with the same time is not added and gives false.
  return m_batch.emplace(first.time, file).second;
}

void CArchiveReloader::RemoveBatchFiles(const std::vector<CString>& files) {
  for (auto i = m_batch.begin(); i != m_batch.end();)
    i = std::find(files.begin(), files.end(), i->second) != files.end() ? m_batch.erase(i) : std::next(i);
}

// Reads the list of entries and closes the file again. The list stays in the extractor: the count
// and the first entry are read after closing, and SelectEntry relies on it too. A file without
// entries counts as a failure, and each failure shows a message box.
bool CArchiveReloader::OpenAndCountArchive(const CString& file, CGtrChunkInfo* first) {
  if (!m_extractor.ArchivOeffnen(file, first)) {
    const DWORD error = GetFileAttributesW(file) == INVALID_FILE_ATTRIBUTES ? ERROR_FILE_NOT_FOUND : GetLastError();
    AfxMessageBox(L"Failed to read content of '" + file + L"'\nReason: '" + ReloaderFileErrorText(error) + L"'",
                  MB_OK | MB_ICONERROR);
    return false;
  }
  m_extractor.ArchivBesichtigen();
  m_extractor.ArchivSchliessen();
  if (m_extractor.AnzahlEintraege() < 1) {
    AfxMessageBox(FormatStorageString1(IDS_RELOADER_NO_MEASUREMENTS, file), MB_OK | MB_ICONERROR);
    return false;
  }
  if (first)
    *first = *m_extractor.ErsterEintrag();
  return true;
}

// On false m_currentEntry is null, while the type, serial and bench still describe the entry
// selected before.
bool CArchiveReloader::SelectEntry(std::uint32_t index) {
  m_currentEntry = m_extractor.EintragBeiIndex(index);
  if (!m_currentEntry)
    return false;
  m_entryType = m_currentEntry->type;
  m_entryBaseType = m_currentEntry->baseType;
  m_entrySerial = m_currentEntry->serial;
  m_entryBench = m_currentEntry->bench;
  return true;
}

void CArchiveReloader::SetPlaybackRunning(bool on) {
  McSetPlaybackStatus(wpWavPlaybackRunning, on);
  McSetPlaybackStatus(wpArchivePlaybackRunning, on);
  // Switching off touches the two playback flags only; the kind of measurement and the test
  // property stay as they are.
  if (on) {
    McSetArtDerMessung(kReloaderKindOfMeasurement);
    McAddTestPropertyFlags(kReloaderTestProperty);
  }
}

// ---------------------------------------------------------------------------
// The worker thread and its state machine

unsigned int CArchiveReloader::Thread() {
  // With several handles signalled the wait returns the lowest index, so a request to exit goes
  // before a pending step.
  const HANDLE handles[3] = {PleaseExitEvent().m_hObject, m_inputDataEvent.m_hObject, m_stepEvent.m_hObject};
  for (;;) {
    const DWORD woken = WaitForMultipleObjects(3, handles, FALSE, INFINITE);
    // Input data has no meaning for this worker; the wake-up is simply passed over.
    if (woken == WAIT_OBJECT_0 + 1)
      continue;
    // The exit request ends the loop, and so does a failed wait, which would otherwise repeat
    // without pause.
    if (woken != WAIT_OBJECT_0 + 2)
      return 0;
    if (StepStateMachine() == 0)
      return 0;
  }
}

// Chooses between the next entry (10), the next file (11) and the end (9). With three entries and
// auto-remove, index 1 leads to 10 because 2 < 3, and index 2 is the last. Without auto-remove the
// first entry is the only one loaded, since its test object stays inserted.
std::uint32_t CArchiveReloader::NextStateAfterEntry() const {
  if ((m_options & kOptionAutoRemove) && m_entryCount > 1 && m_entryIndex + 1 < m_entryCount)
    return 10;
  if (!m_dialog.BatchMode())
    return 9;
  if (m_batchPosition >= m_batch.size())
    return 9;
  return 11;
}

// Does one step and returns 0 only in state 0, which ends the worker. The usual path is 1 insert,
// 2 wait, 3 load, 4 report, 5 delay, 7 wait for the removal, 8 choose what follows. State 6 resets
// after a failed load, 9 ends the run, 10 takes the next entry and 11 the next file. Each branch
// that does not wait for a command has to call Continue or start something that does, otherwise
// the machine stands still.
int CArchiveReloader::StepStateMachine() {
  CMCC& mcc = CMCC::object();
  switch (m_state.load()) {
    case 0:
      return 0;
    case 1: {
      // A posted record keeps only the pointer to its text, so the serial is copied into a member
      // that outlives this step.
      m_postedSerial = m_entrySerial;
      mcc.post_command(ReloaderCommand(CMCC::mcc_serial, 0, m_postedSerial, CMCC::sender_0));
      // Set before the send: the completed insert may be reported while send_command is still
      // running, and its handler acts only on state 2.
      m_state = 2;
      CMCC::command_queue_element insert = ReloaderCommand(CMCC::mcc_insert, 4, m_entryType, CMCC::sender_2);
      if (mcc.send_command(insert) == 0) {
        // Nobody will report the insert: go on as if it were done.
        std::uint32_t waiting = 2;
        // The exchange leaves the state alone if a handler has already moved it to 3.
        if (m_state.compare_exchange_strong(waiting, NextStateAfterEntry()))
          Continue();
      }
      return 1;
    }
    case 2:
    case 7:
      return 1;  // the command handlers move on
    case 3:
      // LoadEntry sets the next state and wakes the worker itself.
      LoadEntry();
      return 1;
    case 4: {
      mcc.post_command(ReloaderCommand(CMCC::mcc_build_report, -1, nullptr, CMCC::sender_0));
      PrWin::Output(PrWin::Evaluation, m_verbose ? PrWin::Notice : PrWin::Plain, L"%s: %d %s\n", UserIfName(),
                    static_cast<int>(m_loadedCount), m_texts[2]);
      // A different type is only warned about; the values are already loaded by then.
      if (m_insertedType != m_entryType)
        PrWin::Output(PrWin::Evaluation, PrWin::Warning, L"%s: %s: %s \u2260 %s\n", UserIfName(), m_texts[3],
                      m_insertedType, m_entryType);
      m_removeDelay = kRemoveDelay;
      // Without auto-remove the run ends here and the test object stays inserted for the user.
      m_state = (m_options & kOptionAutoRemove) ? 5 : 9;
      Continue();
      return 1;
    }
    case 5:
      // An abort during the delay skips the removal, so the test object stays inserted.
      if (m_abort) {
        m_state = 9;
        Continue();
      } else if (m_removeDelay == 0) {
        // State 7 comes before the post, because the removal can be reported at once and
        // OnPostRemoveCandidate ignores it in any other state.
        m_state = 7;
        mcc.post_command(ReloaderCommand(CMCC::mcc_remove, 0, nullptr, CMCC::sender_2));
      } else {
        // Counts steps, not time: the machine wakes itself kRemoveDelay times before it removes.
        --m_removeDelay;
        Continue();
      }
      return 1;
    case 6:
      mcc.post_command(ReloaderCommand(CMCC::mcc_reset, 0, nullptr, CMCC::sender_2));
      // Leads straight to the end: after a failed load neither the next entry nor the next file is
      // tried.
      m_state = 9;
      Continue();
      return 1;
    case 8:
      m_state = NextStateAfterEntry();
      Continue();
      return 1;
    case 9:
      McSetPlaybackStatus(wpWavPlaybackNoArchive, m_savedNoArchive);
      McSetPlaybackStatus(wpWavPlaybackRunning, false);
      McSetPlaybackStatus(wpArchivePlaybackRunning, false);
      // One more step follows, in which the worker finds state 0 and ends.
      m_state = 0;
      m_abort = false;
      // Rewinds only after the last file; an interrupted batch keeps its position and can go on
      // from there.
      if (m_batchPosition >= m_batch.size())
        RewindBatch();
      Continue();
      return 1;
    case 10:
      ++m_entryIndex;
      if (m_entryIndex >= m_entryCount) {
        m_state = m_abort ? 9 : 11;
      } else if (!SelectEntry(m_entryIndex)) {
        m_state = 11;
      } else {
        OnMainThread([this] {
          m_dialog.RefreshEntryDescription();
          m_dialog.FillUnresolvedList();
        });
        // LoadEntry has put the running flag back to its saved value, so it is switched on again
        // before the next insert.
        SetPlaybackRunning(true);
        m_state = 1;
      }
      Continue();
      return 1;
    case 11:
      // A successful start has already set state 1 or 3 and woken the worker, so only the failure
      // needs a state here.
      if (!StartNextFile()) {
        m_state = 9;
        Continue();
      }
      return 1;
    default:
      m_state = 9;
      Continue();
      return 1;
  }
}

// Saves the playback flags, sets them for the replay, loads the entry and chooses the next state.
// A result of 0 is still a success that leads to the report, though the dialog then says that
// nothing was loaded; only -1 is a failure.
void CArchiveReloader::LoadEntry() {
  CMCC& mcc = CMCC::object();
  mcc.post_command(ReloaderCommand(CMCC::mcc_mode, -1, L"$Nil", CMCC::sender_0));
  // All four are read before the first is changed, so that the saved values are those from before
  // this load.
  m_savedRunning = McGetPlaybackStatus(wpWavPlaybackRunning);
  m_savedNoLearning = McGetPlaybackStatus(wpWavPlaybackNoLearning);
  m_savedBlockCommands = McGetPlaybackStatus(wpWavPlaybackBlockSpsCommands);
  m_savedNoArchive = McGetPlaybackStatus(wpWavPlaybackNoArchive);
  McSetPlaybackStatus(wpWavPlaybackRunning, true);
  McSetPlaybackStatus(wpWavPlaybackBlockSpsCommands, true);
  if (!(m_options & kOptionLearn))
    McSetPlaybackStatus(wpWavPlaybackNoLearning, true);
  if (!(m_options & kOptionNewArchive))
    McSetPlaybackStatus(wpWavPlaybackNoArchive, true);

  int loaded = -1;
  {
    // The cursor object is made and released on the GUI thread, since a wait cursor acts on the
    // thread that creates it. The pointer merely lives here between the two calls.
    std::unique_ptr<CWaitCursor> wait;
    OnMainThread([&wait] { wait = std::make_unique<CWaitCursor>(); });
    loaded = ReloadMeasurement();
    OnMainThread([&wait] { wait.reset(); });
  }
  if (loaded >= 0) {
    OnMainThread([this, loaded] {
      // The dialog comes up by itself only when names stayed unresolved or nothing was loaded.
      if (m_unresolvedCount > 0 || loaded == 0)
        m_dialog.DisplayDialog();
      m_dialog.SetResultLines(loaded > 0, loaded > 0 ? CString() : LoadStorageString(IDS_RELOADER_NO_DATA_LOADED));
      m_dialog.FillUnresolvedList();
    });
    mcc.post_command(ReloaderCommand(CMCC::mcc_mode, -1, L"$Nil", CMCC::sender_0));
    // wpWavPlaybackNoArchive is not put back here: it has to hold through the report and the
    // removal and is dealt with in state 9.
    McSetPlaybackStatus(wpWavPlaybackRunning, m_savedRunning);
    McSetPlaybackStatus(wpWavPlaybackNoLearning, m_savedNoLearning);
    McSetPlaybackStatus(wpWavPlaybackBlockSpsCommands, m_savedBlockCommands);
    m_state = 4;
  } else {
    OnMainThread([this] {
      m_dialog.DisplayDialog();
      m_dialog.SetResultLines(false, LoadStorageString(IDS_RELOADER_READ_FAILED));
      m_dialog.FillUnresolvedList();
    });
    m_state = (m_options & kOptionAutoRemove) ? 6 : 9;
    m_removeDelay = kRemoveDelay;
  }
  Continue();
}

// ---------------------------------------------------------------------------
// Loading one entry

int CArchiveReloader::ReloadMeasurement() {
  m_unresolvedCount = 0;
  m_loadedCount = 0;
  if (!m_currentEntry)
    return -1;
  m_extractor.KurvendatenSollenGelesenWerden(true, true, true);
  if (!m_extractor.ChunkExtrahierenAusFile(m_archiveFile, m_currentEntry))
    return -1;
  PrWin::Output(PrWin::Evaluation, L"%s: %s %s (%d/%d)\n", UserIfName(), m_texts[0], m_archiveFile,
                static_cast<int>(m_entryIndex + 1), static_cast<int>(m_entryCount));

  CMCC& mcc = CMCC::object();
  if (const CGtrInfoStore* infos = m_extractor.InfoChunk()) {
    const CMapStringToString& map = infos->ZusatzInfos();
    for (POSITION p = map.GetStartPosition(); p;) {
      CString key;
      CString value;
      map.GetNextAssoc(p, key, value);
      // The test for an empty key comes first, as key[0] needs a character. Keys beginning with a
      // brace are not passed on.
      if (key.IsEmpty() || key[0] == L'{')
        continue;
      // Sent, not posted: key and value live only for this pass of the loop, and a posted record
      // would point to strings already gone.
      CMCC::command_queue_element info = ReloaderCommand(CMCC::mcc_set_info, 0, value, CMCC::sender_2);
      info.key_text = key;
      mcc.send_command(info);
    }
  }
  // The parameter set belongs to the GUI thread.
  OnMainThread([this] {
    if (const CGtrInfoStore* infos = m_extractor.InfoChunk())
      if (const CPrueflaufInfoChunk* run = infos->PrueflaufInfoChunk())
        run->RestoreVirtualModes();
  });

  // Ids and names are copied on the GUI thread, so the worker can loop over them without touching
  // the parameter set. They are then replayed in ascending mode id.
  std::vector<std::pair<int, CString>> modes;
  OnMainThread([this, &modes] {
    for (const auto& [key, name] : m_params.Mode())
      modes.emplace_back(key.idx[0], CString(name.name));
  });
  std::sort(modes.begin(), modes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [mode, name] : modes) {
    // Looked at only between modes, so every mode that was begun also gets its end events.
    if (m_abort)
      break;
    if (!HasDataForMode(mode, name))
      continue;
    // The whole mode runs in one call on the GUI thread. The values have to arrive between
    // begin_measurement and end_measurement, and the end events close in reverse order of the
    // begin events.
    OnMainThread([this, mode] {
      SendSequencerEvent(Tobrekk::begin_mode, mode);
      SendSequencerEvent(Tobrekk::begin_measurement, mode);
      LoadModeData(mode);
      SendSequencerEvent(Tobrekk::end_measurement, mode);
      SendSequencerEvent(Tobrekk::end_mode, mode);
    });
    mcc.post_command(ReloaderCommand(CMCC::mcc_get_result, 0, nullptr, CMCC::sender_2));
  }
  return static_cast<int>(m_loadedCount);
}

// A stored single value belongs to the mode whose name its base tables give
// its mode id: another bench may number the same test steps differently.
// Only without that name does the id decide.
bool CArchiveReloader::HasDataForMode(int mode, const CString& name) const {
  const CGtrChunkStore* main = m_extractor.MainChunk();
  if (!main)
    return false;
  if (main->HatDatenFuerMode(kReloaderNoModeId, name))
    return true;
  if (const CEzakeweStore* values = m_extractor.EzakeweChunk()) {
    for (std::uint64_t i = 0; i < values->Anzahl(); ++i) {
      const CString stored = values->EintragMode(i);
      if (stored.IsEmpty() ? values->Eintrag(i).mode == mode : stored == name)
        return true;
    }
  }
  return false;
}

// Runs on the GUI thread between the sequencer's events for the mode. The four loaders each return
// what they inserted, and the sum goes into m_loadedCount, which becomes the result of
// ReloadMeasurement.
bool CArchiveReloader::LoadModeData(int mode) {
  const CString name = m_params.ModeName(mode);
  std::uint32_t count = LoadEndSpectra(mode, name);
  count += LoadSingleValues(mode, name);
  count += LoadTracks(name);
  count += LoadSpectrograms(name);
  if (m_verbose)
    PrWin::Output(PrWin::Evaluation, L"\t%d %s %s\n", static_cast<int>(count), m_texts[1], name);
  m_loadedCount += count;
  return count > 0;
}

std::uint32_t CArchiveReloader::LoadEndSpectra(int, const CString& name) {
  const CGtrCurveStore* spectra = m_extractor.CurveChunk();
  if (!spectra || !m_values)
    return 0;
  std::uint32_t count = 0;
  for (POSITION p = spectra->StartMCCs(); p;) {
    CGtrMCCStore* curve = spectra->NaechstesMCC(p);
    if (!curve || !curve->KurveVorhanden(CCurveStore::kKurve) || name != curve->Mode())
      continue;
    // An empty parameter would resolve to "not set"; naming it "Max" gives the spectrum a real
    // parameter id. This has to come before the key is built.
    if (*curve->Parameter() == L'\0')
      curve->SetParameter(L"Max");
    QClavis key;
    // True, because the reader may have put its default sensor in place of an empty one; the other
    // loaders pass false.
    if (!ResolveStoreClavis(*curve, key, true))
      continue;
    CMeasuringResultLimitCurve result = ReloaderCurve(*curve->Kurve());
    result.clavis() = key.idx;
    m_values->InsertSigCurve(key, result, 1);
    ++count;
  }
  return count;
}

std::uint32_t CArchiveReloader::LoadSingleValues(int mode, const CString& name) {
  const CEzakeweStore* values = m_extractor.EzakeweChunk();
  if (!values || !m_values)
    return 0;
  std::uint32_t count = 0;
  for (std::uint64_t i = 0; i < values->Anzahl(); ++i) {
    const CEzakeweStore::CEintrag& entry = values->Eintrag(i);
    const CString storedMode = values->EintragMode(i);
    // The same choice between name and id as in HasDataForMode; the two have to agree, or a mode
    // would be begun and stay empty.
    if (storedMode.IsEmpty() ? entry.mode != mode : storedMode != name)
      continue;
    QClavis key;
    if (!ResolveClavis(storedMode.IsEmpty() ? name : storedMode, values->EintragInstrument(i),
                       values->EintragLocation(i), values->EintragChannel(i), values->EintragSensor(i),
                       values->EintragParameter(i), key, false))
      continue;
    CMeasuringResultLimitScalar value(entry.value);
    value.clavis() = key.idx;
    value.SetStdPos(entry.position, MetricData::position_dim::given, CMeasuringUnit());
    CMeasuringUnit unit;
    unit.set(values->EintragEinheit(i));
    value.Unit() = unit;
    m_values->Insert(value, 1);
    ++count;
  }
  return count;
}

// Puts each point of a stored track into the cell of the current trigger grid that its x value
// falls in. The count is of points, not tracks: 100 points of which 3 find no cell add 97.
std::uint32_t CArchiveReloader::LoadTracks(const CString& name) {
  const CGtrValMonStore* tracks = m_extractor.TracksChunk();
  if (!tracks || !m_values)
    return 0;
  std::uint32_t count = 0;
  for (POSITION p = tracks->StartVMCs(); p;) {
    const CGtrVMCStore* track = tracks->NaechstesVMC(p);
    if (!track || !track->KurvenWirklichVorhanden() || name != track->Mode())
      continue;
    QClavis key;
    CTriggerStore::CInterval interval;
    unsigned dimension = 0;
    // TrackGrid needs the finished key, so the order of the two calls matters. A track whose names
    // or trigger interval are missing is left out whole.
    if (!ResolveStoreClavis(*track, key, false) || !TrackGrid(m_values->TrackScalarStore(), key, interval, dimension))
      continue;
    const CSigPairs& pairs = *track->DieDaten();
    const CMeasuringUnit unit(pairs.YUnit());
    for (std::size_t i = 0; i < pairs.NPaare(); ++i) {
      const auto [x, y] = pairs.Point(i);
      __int64 cell = 0;
      if (!CTriggerStore::cell(interval, dimension, x, cell, false))
        continue;
      CMeasuringResultLimitScalar point(y);
      point.clavis() = key.idx;
      point.cell() = cell;
      point.Unit() = unit;
      point.context() = kReloaderTrackContext;
      m_values->InsertTrackScalarPoint(point, 1);
      ++count;
    }
  }
  return count;
}

// Works like LoadTracks, but each spectrum of a spectrogram becomes a curve in one cell of the
// curve track store, and the count is of spectra.
std::uint32_t CArchiveReloader::LoadSpectrograms(const CString& name) {
  const CGtrValMonStore* tracks = m_extractor.TracksChunk();
  if (!tracks || !m_values)
    return 0;
  std::uint32_t count = 0;
  for (std::size_t s = 0; s < tracks->VmsAnzahl(); ++s) {
    CGtrVMSStore* spectrogram = tracks->VmsAt(s);
    if (!spectrogram || spectrogram->KurvenVorhanden() == 0 || name != spectrogram->Mode())
      continue;
    QClavis key;
    // The instrument is tested by its id, which is known only once the key has been resolved.
    if (!ResolveStoreClavis(*spectrogram, key, false) || key.Instrument() == 3600 || key.Instrument() == 3700)
      continue;
    CTriggerStore::CInterval interval;
    unsigned dimension = 0;
    if (!TrackGrid(m_values->TrackCurveStore(), key, interval, dimension))
      continue;
    const CSigCurveArray& curves = *spectrogram->Kurven();
    for (std::size_t i = 0; i < curves.ALen(); ++i) {
      const CSigCurve* spectrum = curves.Kurve(i);
      if (!spectrum)
        continue;
      __int64 cell = 0;
      // The spectrum's place along the track picks the cell; a spectrum without one is skipped and
      // the rest still load.
      if (!CTriggerStore::cell(interval, dimension, curves.TPos(i), cell, false))
        continue;
      CMeasuringResultLimitCurve result = ReloaderCurve(*spectrum);
      result.clavis() = key.idx;
      result.cell() = cell;
      m_values->InsertTrackCurvePoint(result, 1);
      ++count;
    }
  }
  return count;
}

bool CArchiveReloader::ResolveStoreClavis(const CPalvornStore& store, QClavis& key, bool emptySensorDefault) {
  return ResolveClavis(store.Mode(), store.Instrument(), store.Location(), store.Chan(), store.Sensor(),
                       store.Parameter(), key, emptySensorDefault);
}

// The key's trigger interval and the dimension its cells count in; false
// without an interval (the track is skipped).
bool CArchiveReloader::TrackGrid(const CTobrekkTrackStoreBase& store, const QClavis& key,
                                 CTriggerStore::CInterval& interval, unsigned& dimension) const {
  const int trigger = store.GetTrackInterval(key, interval);
  if (trigger == -1)
    return false;
  // A negative dimension is raised to 0 first, since the cast would turn -1 into 4294967295.
  dimension = static_cast<unsigned>(std::max(0, CTriggerStore(m_params).dimension(key.Mode(), trigger)));
  return true;
}

// A name the archive leaves empty, and the sensor that the end-spectrum
// reader puts in place of an empty one, stand for "not set" (-1): values
// taken without a sensor carry no sensor name. Only a name the archive gives
// and the parameter set does not know leaves the key unresolved.
bool CArchiveReloader::ResolveClavis(const CString& mode, const CString& instrument, const CString& location,
                                     const CString& channel, const CString& sensor, const CString& parameter,
                                     QClavis& key, bool emptySensorDefault) {
  bool known = true;
  // Tells a name that is absent from one that is unknown: both give -1, but only the unknown one
  // clears the flag. An empty channel beside five known names still makes a valid key.
  const auto id = [&known](const CString& name, const std::function<int(const wchar_t*)>& lookup) {
    if (name.IsEmpty())
      return -1;
    const int found = lookup(name);
    if (found == -1)
      known = false;
    return found;
  };
  const int modeId = id(mode, [this](const wchar_t* n) { return m_params.ModeId(n); });
  const int instrumentId = id(instrument, [this](const wchar_t* n) { return m_params.InstrumentId(n); });
  const int locationId = id(location, [this](const wchar_t* n) { return m_params.LocationId(n); });
  const int channelId = id(channel, [this](const wchar_t* n) { return m_params.ChannelId(n); });
  const bool defaultSensor = emptySensorDefault && sensor == CGtrMCCStore::kDefaultSensor;
  const int sensorId =
      defaultSensor ? -1 : id(sensor, [this](const wchar_t* n) { return m_params.ApplicationSignalId(n); });
  // Looked up after the instrument, because parameter names are searched for under the
  // instrument's id.
  const int parameterId =
      id(parameter, [this, instrumentId](const wchar_t* n) { return m_params.InstrumentParamId(n, instrumentId); });
  if (known) {
    // The constructor takes the channel before the location, the reverse of this method's own
    // parameters. On failure the caller's key stays unchanged.
    key = QClavis(modeId, instrumentId, channelId, locationId, parameterId, sensorId);
    return true;
  }
  // The rows are for the dialog's list and start anew with each entry. Once kMaxUnresolved are
  // filled, further failures still return false but are no longer listed, so the count is not a
  // total.
  if (m_unresolvedCount < kMaxUnresolved) {
    UnresolvedRow& row = m_unresolved[m_unresolvedCount++];
    row[kRowMode] = ReloaderCut(mode);
    row[kRowInstrument] = ReloaderCut(instrument);
    row[kRowLocation] = ReloaderCut(location);
    row[kRowChannel] = ReloaderCut(channel);
    row[kRowParameter] = ReloaderCut(parameter);
    row[kRowSensor] = ReloaderCut(sensor);
  }
  return false;
}

// ---------------------------------------------------------------------------
// The GUI thread

bool CArchiveReloader::OnMainThread(const std::function<void()>& function) {
  if (CCentralMessageService::SendMessage(function))
    return true;
  PrWin::Output(PrWin::General, PrWin::Error,
                L"CArchiveReloader: the central message service is not running; nothing done.\n");
  return false;
}

// The server hands every receiver a copy; this variant is released here.
void CArchiveReloader::SendSequencerEvent(int event, int mode) {
  _variant_t argument;
  V_VT(&argument) = VT_INT;
  V_INT(&argument) = mode;
  CSequencerCommandServer::Server().Message(static_cast<Tobrekk::sequencer_events_t>(event), argument);
}
