// The archive reloader against a command centre of its own: the commands of
// each entry in order, the sequencer events on the GUI thread, test steps
// found by name, entries of a file and files of a batch, aborting, refused
// starts and the value keys the parameter set does not know.

#include "ArchiveReloaderSupport.h"

#include "ReloaderResource.h"

#include <algorithm>
#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "tobrekk/stores/ValueStore.h"

namespace reloadertest {
namespace {

// Writes small archives, has the reloader replay them, and compares the commands executed, the
// sequencer events, the stored values and the dialog with what each entry should give. A run
// starts with ArchiveReloading or the "ReloadArchiveFile" command; RunToEnd then pumps messages
// until the state is 0 and the worker has ended. That pumping is essential, because the fake
// centre hands its work to the GUI thread, which is the thread the test runs on. Results are read
// only after that, except where a test looks at a run in progress.
constexpr int kRunUp = 7;  // "Run-up" of the evaluating parameter set

std::vector<Bytes> ThreeEntries() {
  // The inner {} is one StoredValue with its defaults: archive mode 1 "Run-up", no sensor, value
  // 1.5. An entry thus has exactly one test step with data.
  return {ReloaderMeasurement(ReloaderIdentity("SN-1", 100), {{}}),
          ReloaderMeasurement(ReloaderIdentity("SN-2", 200), {{}}),
          ReloaderMeasurement(ReloaderIdentity("SN-3", 300), {{}})};
}

// Per entry: serial, insert, mode reset, the two additional infos, one
// result request for the one test step with data, mode reset, report.
const std::vector<int> kEntryCommands = {8, 1, 3, 20, 20, 15, 3, 10};

// A negative tail adds nothing. Repeat(kEntryCommands, 3, 2) gives three times the eight commands,
// each followed by the remove command 2, 27 codes in all.
std::vector<int> Repeat(const std::vector<int>& part, int times, int tail = -1) {
  std::vector<int> all;
  for (int i = 0; i < times; ++i) {
    all.insert(all.end(), part.begin(), part.end());
    if (tail >= 0)
      all.push_back(tail);
  }
  return all;
}

TEST_F(ReloaderTest, ThreeEntriesWithRemoveGiveTheCommandsAndEventsOfEachInOrder) {
  CEventLog log;
  // The remove after each entry is what lets the run go on to the next one; the test below shows
  // that it stops after the first without it.
  m_reloader->SetOptions(CArchiveReloader::kOptionAutoRemove);
  m_reloader->SetArchiveFile(WriteArchive(L"three.rdt", ThreeEntries()));
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(RunToEnd());

  EXPECT_EQ(CFakeCommandCentre::Object().Codes(), Repeat(kEntryCommands, 3, 2));
  const std::vector<Executed> executed = CFakeCommandCentre::Object().Log();
  std::vector<std::wstring> serials;
  for (const Executed& e : executed) {
    if (e.code == 8)
      serials.push_back(e.text);
    if (e.code == 1) {
      EXPECT_EQ(e.number, 4);
      EXPECT_EQ(e.text, L"Gear-A");
      EXPECT_EQ(e.sender, 2);
    }
    if (e.code == 3)
      EXPECT_EQ(e.text, L"$Nil");
    if (e.code == 10)
      EXPECT_EQ(e.number, -1);
  }
  EXPECT_EQ(serials, (std::vector<std::wstring>{L"SN-1", L"SN-2", L"SN-3"}));
  // The first of the two additional infos may be either one, so the check below accepts "K" or
  // "Comment" and compares the text only up to its first blank.
  const auto info = std::find_if(executed.begin(), executed.end(), [](const Executed& e) { return e.code == 20; });
  ASSERT_NE(info, executed.end());
  EXPECT_EQ(info->key + L"=" + info->text.substr(0, info->text.find(L' ')),
            info->key == L"K" ? L"K=abc" : L"Comment=first");

  // Three entries with one test step each and four events per step.
  ASSERT_EQ(log.events.size(), 12u);
  for (std::size_t i = 0; i < log.events.size(); ++i) {
    // Each step must send its events in this order; i % 4 starts the pattern again, so event 5 is
    // the second entry's 6.
    const int expected[4] = {9, 6, 7, 10};
    EXPECT_EQ(log.events[i].event, expected[i % 4]);
    // Taking over the archive's id unchanged would give 1, which is "Idle" in the evaluating set.
    EXPECT_EQ(log.events[i].mode, kRunUp) << "by name, not by the archive's id 1";
    EXPECT_EQ(log.events[i].thread, GetCurrentThreadId());
  }
  // The value under the evaluating set's ids of the archived names.
  const auto value = m_values.SingleValueMap().find(QClavis(kRunUp, 2001, 5, 6, 11, -1));
  // The archive's key 1, 2001, 1, 2, 0, -1 was translated name by name: "Run-up" to 7, "Mic" to 5,
  // "Front" to 6 and "Peak" to 11. "Level" has the same id in both sets, and -1 stays for no
  // sensor.
  ASSERT_NE(value, m_values.SingleValueMap().end());
  EXPECT_EQ(value->second.Value(), 1.5f);
  // The stored record holds 1.5, 4.0, 100.0 and 0.0 in a row; the first and the third come back as
  // value and position.
  EXPECT_EQ(value->second.StdPos(), 100.0f);
  EXPECT_EQ(value->second.StdLimit(), 0.0f) << "limits are not reloaded";
  EXPECT_EQ(m_reloader->UnresolvedCount(), 0u);
  EXPECT_FALSE(Flag(wpWavPlaybackRunning));
  EXPECT_FALSE(Flag(wpArchivePlaybackRunning));
}

TEST_F(ReloaderTest, WithoutRemoveOnlyTheFirstEntryIsReloaded) {
  CEventLog log;
  m_reloader->SetOptions(0);
  m_reloader->SetArchiveFile(WriteArchive(L"three.rdt", ThreeEntries()));
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(RunToEnd());
  // The list has no 2 at its end, and the two other entries in the file leave no trace.
  EXPECT_EQ(CFakeCommandCentre::Object().Codes(), kEntryCommands);
  EXPECT_EQ(log.events.size(), 4u);
  EXPECT_EQ(m_reloader->EntryIndex(), 0u);
}

TEST_F(ReloaderTest, ATestStepWithoutDataGetsNoEventsAndAllKnownKeysShowTheGreenRow) {
  CEventLog log;
  m_reloader->SetOptions(0);
  m_reloader->SetArchiveFile(
      WriteArchive(L"coast.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-1", 100), {{2, -1, 2.5f}})}));
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(RunToEnd());
  // The archive names two modes, but its only value belongs to mode 2 "Coast", which is 4 here.
  // One step with data means four events.
  ASSERT_EQ(log.events.size(), 4u);
  for (const CEventLog::Event& e : log.events)
    EXPECT_EQ(e.mode, 4) << "only Coast holds data";
  EXPECT_EQ(m_reloader->LoadedCount(), 1u);
  EXPECT_EQ(m_reloader->Dialog().GetSafeHwnd(), nullptr) << "a clean load opens no dialog";
  // The rows are kept apart from the window, so they can be read while no dialog exists.
  const auto& rows = m_reloader->Dialog().ShownRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].background, ReloaderColours::kOkRow);
  for (const CString& cell : rows[0].cells)
    EXPECT_EQ(cell, L"OK");
  EXPECT_EQ(m_reloader->Dialog().DetailText(), L"No unknown value keys found.");

  // Opened, the dialog shows the row on light green.
  CArchiveReloaderDialog& dialog = m_reloader->Dialog();
  ASSERT_EQ(dialog.DisplayDialog(), 1);
  dialog.FillUnresolvedList();
  // Forces the painting to happen now; the picture taken below must not depend on a paint message
  // still waiting.
  dialog.RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  uitest::PumpPending();
  EXPECT_EQ(ListView_GetItemCount(dialog.GetDlgItem(IDC_RELOADER_UNRESOLVED)->GetSafeHwnd()), 1);
  CRect r;
  dialog.GetWindowRect(&r);
  DibCanvas canvas{r.Width(), r.Height()};
  PrintWindowWithChildren(dialog.m_hWnd, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt_archive_reloader.png"));
  // The area minus the pixels of other colours leaves those in the row's green, and more than 50
  // of them must be there.
  EXPECT_GT(r.Width() * r.Height() - canvas.CountOther(0, 0, r.Width(), r.Height(), ReloaderColours::kOkRow), 50);
}

TEST_F(ReloaderTest, AnUnknownSensorGivesOneRowWithAllSixNames) {
  m_reloader->SetOptions(0);
  m_reloader->SetArchiveFile(
      WriteArchive(L"left.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-1", 100), {{1, 4, 1.5f}, {1, -1, 3.0f}})}));
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(RunToEnd());
  // Sensor 4 "Left" is known to the archive only, as the evaluating tables have no sensor section.
  // The first value therefore can't be keyed, while the second, without a sensor, can.
  ASSERT_EQ(m_reloader->UnresolvedCount(), 1u);
  const CArchiveReloader::UnresolvedRow& row = m_reloader->Unresolved(0);
  // The row holds the archive's names, including the five that could be resolved, so a reader sees
  // the whole key and not just the missing part.
  EXPECT_EQ(row[CArchiveReloader::kRowMode], L"Run-up");
  EXPECT_EQ(row[CArchiveReloader::kRowInstrument], L"Level");
  EXPECT_EQ(row[CArchiveReloader::kRowLocation], L"Front");
  EXPECT_EQ(row[CArchiveReloader::kRowChannel], L"Mic");
  EXPECT_EQ(row[CArchiveReloader::kRowParameter], L"Peak");
  EXPECT_EQ(row[CArchiveReloader::kRowSensor], L"Left");
  EXPECT_EQ(m_reloader->LoadedCount(), 1u) << "the value without a sensor still loads";
  const QClavis noSensor(kRunUp, 2001, 5, 6, 11, -1);
  EXPECT_NE(m_values.SingleValueMap().find(noSensor), m_values.SingleValueMap().end());

  // The dialog opened for the unknown key, its rows in column order.
  EXPECT_NE(m_reloader->Dialog().GetSafeHwnd(), nullptr);
  const auto& rows = m_reloader->Dialog().ShownRows();
  ASSERT_EQ(rows.size(), 1u);
  // The column order differs from the order in which the row was checked above: channel comes
  // before location here.
  EXPECT_EQ(rows[0].cells[2], L"Mic");
  EXPECT_EQ(rows[0].cells[3], L"Front");
  // The row at index 0 takes the even colour, not the green that stands for a load without unknown
  // keys.
  EXPECT_EQ(rows[0].background, ReloaderColours::kEvenRow);
  EXPECT_EQ(m_reloader->Dialog().DetailText(), L"1 unknown value keys found:");
}

TEST_F(ReloaderTest, AbortInTheModeLoopStopsBeforeTheNextModeAndEndsThroughState9) {
  CEventLog log;
  // Runs inside the event call on the GUI thread, so the abort arrives while the reloader is
  // between two test steps of the first entry.
  log.onEvent = [this](const CEventLog::Event& e) {
    if (e.event == Tobrekk::end_mode)
      m_reloader->AbortReloading();
  };
  // Given a known value before the start, so that the last check can tell a restored flag from one
  // left set by the run.
  McSetPlaybackStatus(wpWavPlaybackNoArchive, false);
  m_reloader->SetOptions(CArchiveReloader::kOptionAutoRemove);
  m_reloader->SetArchiveFile(
      WriteArchive(L"two.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-1", 100), {{1, -1, 1.0f}, {2, -1, 2.0f}}),
                                ReloaderMeasurement(ReloaderIdentity("SN-2", 200), {{1, -1, 1.0f}})}));
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(RunToEnd());
  ASSERT_EQ(log.events.size(), 4u) << "Coast (4) ran, Run-up (7) did not";
  // The archive lists "Run-up" first, but the run begins with "Coast", the lower id in the
  // evaluating set.
  EXPECT_EQ(log.events[0].mode, 4);
  const std::vector<int> codes = CFakeCommandCentre::Object().Codes();
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 2), 0) << "no remove after an abort";
  EXPECT_EQ(std::count(codes.begin(), codes.end(), 8), 1) << "the second entry is not started";
  // The abort request is gone once the run has ended, so it can't stop a later start.
  EXPECT_FALSE(m_reloader->Aborted());
  EXPECT_FALSE(Flag(wpWavPlaybackRunning));
  EXPECT_FALSE(Flag(wpArchivePlaybackRunning));
  EXPECT_FALSE(Flag(wpWavPlaybackNoArchive)) << "restored to what it was";
}

TEST_F(ReloaderTest, AStartWhileRunningIsRefused) {
  // The centre now leaves out "InsertCandidateCompleted". The machine waits for it in state 2,
  // which gives the test a steady point at which to try the second start.
  CFakeCommandCentre::Object().HoldInsert(true);
  const CString file = WriteArchive(L"one.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-1", 100), {{}})});
  m_reloader->SetArchiveFile(file);
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(uitest::PumpUntil([this] { return m_reloader->State() == 2; }));
  EXPECT_FALSE(m_reloader->ArchiveReloading());
  // The message carries the state number, and the count of one shows that the first start was not
  // refused.
  EXPECT_EQ(LockedTextsWith(L"not (yet) in a neutral state (2)").size(), 1u);
  // The completion never comes, so without the reset RunToEnd would run into its timeout.
  m_reloader->ResetMachine();
  ASSERT_TRUE(RunToEnd());
}

TEST_F(ReloaderTest, ThreeReloadCommandsInBatchModeStartTheBatchOnTheThirdInTimeOrder) {
  // The files are handed over with times 300, 100 and 200, neither ascending nor descending, so
  // the order expected at the end can't come from the order of the commands.
  const CString late = WriteArchive(L"late.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-late", 300), {{}})});
  const CString early = WriteArchive(L"early.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-early", 100), {{}})});
  const CString middle = WriteArchive(L"mid.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-mid", 200), {{}})});
  m_reloader->SetOptions(CArchiveReloader::kOptionAutoRemove);
  m_reloader->Dialog().SetBatchMode(true);
  const std::uint32_t total = 3;
  const CString files[3] = {late, early, middle};
  for (std::uint32_t n = 1; n <= 3; ++n) {
    // The number says which file of the total this is, and the total is passed by pointer. The
    // first two commands are answered with 1 as well, though they only add to the batch.
    EXPECT_EQ(m_dispatcher.ProcessCommand(L"ReloadArchiveFile", n, &total, files[n - 1]), 1);
    if (n < 3)
      EXPECT_TRUE(CFakeCommandCentre::Object().Log().empty()) << "nothing runs before the last file";
  }
  ASSERT_TRUE(RunToEnd());
  std::vector<std::wstring> serials;
  for (const Executed& e : CFakeCommandCentre::Object().Log())
    if (e.code == 8)
      serials.push_back(e.text);
  EXPECT_EQ(serials, (std::vector<std::wstring>{L"SN-early", L"SN-mid", L"SN-late"}));
  EXPECT_EQ(m_reloader->BatchPosition(), 0u) << "rewound at the end";
  EXPECT_EQ(m_reloader->Dialog().Progress(), 0);
}

TEST_F(ReloaderTest, OneReloadCommandOfOneReloadsAtOnceAndAnUnreadableFileIsReported) {
  const std::uint32_t total = 1;
  const CString file = WriteArchive(L"one.rdt", {ReloaderMeasurement(ReloaderIdentity("SN-1", 100), {{}})});
  EXPECT_EQ(m_dispatcher.ProcessCommand(L"ReloadArchiveFile", 1, &total, file), 1);
  ASSERT_TRUE(RunToEnd());
  // This test sets no options, yet the remove follows: it is on from the start.
  EXPECT_EQ(CFakeCommandCentre::Object().Codes(), Repeat(kEntryCommands, 1, 2));
  EXPECT_EQ(m_reloader->Dialog().FileName(), file);

  // A missing archive: the box, and the run ends as a failed load.
  CFakeCommandCentre::Object().Reset(&m_dispatcher);
  // The command counts as handled even though the file is missing; the failure shows only in the
  // message box and in the dialog's text.
  EXPECT_EQ(m_dispatcher.ProcessCommand(L"ReloadArchiveFile", 1, &total, Path(L"missing.rdt")), 1);
  EXPECT_NE(AfxGetLastMessageBoxText().Find(L"Failed to read content of '"), -1);
  ASSERT_TRUE(RunToEnd());
  EXPECT_EQ(m_reloader->Dialog().DetailText(), L"Loading data from archive file failed");
}

TEST_F(ReloaderTest, TheSettingsLiveInTheApplicationSea) {
  m_reloader->SetOptions(CArchiveReloader::kOptionNewArchive | CArchiveReloader::kOptionLearn);
  m_reloader->ProcessContextMenu(1);
  m_reloader->Lookup(lookup::write);
  CString line;
  ASSERT_NE(CSeaBase::ApplicationSea()->FindEntry(L"Reloader-Options"), nullptr);
  CSeaBase::ApplicationSea()->FindEntry(L"Reloader-Options")->GetLineValuePart(line);
  // The options come first, 12 for the two bits set above, then 1 for the verbose setting switched
  // on through the context menu.
  EXPECT_EQ(line.Trim(), L"12 1");
  CSeaBase::ApplicationSea()->FindEntry(L"Reloader-Options")->SetSeaLine(L"255 0");
  m_reloader->Lookup(lookup::read);
  // 255 & 31 is 31: higher bits in the entry are dropped on reading and don't reach the options.
  EXPECT_EQ(m_reloader->Options(), 31u) << "the low five bits";
  EXPECT_FALSE(m_reloader->Verbose());
}

}  // namespace
}  // namespace reloadertest
