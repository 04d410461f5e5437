// The collector dialog as a real modeless window: its fields, icon, tool tips
// and pictures in English and German; progress counted while closed and
// shown when opened; OK and Cancel; the verbose button; the folder choice
// stored relative to the default path; the logbook files by date (UTF-8,
// CR LF, a new file after a day) and a logbook that cannot be opened.
#include <wessamir/collector/ProdDbCollectorDialog.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <wessamir/WessamirClock.h>
#include <wessamir/module/DatabaseSettingsModule.h>

#include <gtest/gtest.h>

#include <windows.h>

#include <commctrl.h>

#include <cstdint>
#include <ctime>
#include <string>
#include <vector>

#include "WessamirDialogSupport.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace collectordialogtest {

using namespace wessamirdialogs;
using wessamirtest::W;

// The values must match the control ids in the dialog template, since every lookup below goes
// through them. The database button has no name here; the tests use its id 3011 directly.
enum Control : int {
  kInbox = 1031,
  kType = 3000,
  kSerial = 3001,
  kOrdinal = 3002,
  kBench = 3003,
  kTime = 3004,
  kResult = 3005,
  kVerbose = 3006,
  kBackup = 3007,
  kPerBatch = 3008,
  kWriteLog = 3012,
  kLogFolder = 3013,
  kBrowseLog = 3014,
  kBrowseInbox = 3015,
  kGarbage = 3041,
  kBatchBar = 3045,
  kArchiveBar = 3046,
  kCodePage = 3047,
};

// CTime breaks the seconds down in local time, so the dialog sees the same wall-clock values that
// LocalSeconds was given.
SYSTEMTIME LocalSystemTime(std::int64_t t) {
  const CTime time(static_cast<__time64_t>(t));
  SYSTEMTIME s{};
  time.GetAsSystemTime(s);
  return s;
}

// The folder selection answered by the test: the chosen folder or a cancel.
class TestCollectorDialog : public CProdDbCollectorDialog {
public:
  using CProdDbCollectorDialog::CProdDbCollectorDialog;
  // Stores what the dialog asked before it answers, so a test can check the request even after a
  // cancel. On a cancel, chosen stays untouched.
  bool ChooseFolder(const CString& initialFolder, const CString& title, CString& chosen) override {
    askedInitial = initialFolder;
    askedTitle = title;
    if (answer.IsEmpty())
      return false;
    chosen = answer;
    return true;
  }
  // Empty means cancel, and it starts empty: a browse click in a test that sets no answer changes
  // no folder.
  CString answer;
  CString askedInitial;
  CString askedTitle;
};

class CollectorDialog : public DialogFixture {
protected:
  // The clock is set outside the fixture, so the function from At has to be taken out again or it
  // would reach later tests. The window goes before the base class cleans up.
  void TearDown() override {
    Wessamir::SetClock({});
    // OK and Cancel already destroy the window, so there may be none left here.
    if (dialog.GetSafeHwnd())
      dialog.DestroyWindow();
    DialogFixture::TearDown();
  }
  // The dialog is modeless and ShowDialog returns without a loop of its own, so the waiting
  // messages are pumped before a test reads the controls. The result is null if no window was
  // created.
  HWND Open() {
    dialog.ShowDialog();
    uitest::PumpPending();
    return dialog.GetSafeHwnd();
  }
  void At(std::int64_t t) {
    // t is captured by value because the clock function is called long after At has returned.
    Wessamir::SetClock([t] { return LocalSystemTime(t); });
  }
  // A check box clicked by the user: its state flips, then its handler runs.
  static void Toggle(HWND window, int id) {
    // CheckDlgButton sends no click notification. The state is therefore set first and Click
    // follows, so that the handler already finds the new state.
    CheckDlgButton(window, id, IsDlgButtonChecked(window, id) ? BST_UNCHECKED : BST_CHECKED);
    Click(window, id);
  }
  static int BarPos(HWND window, int id) { return static_cast<int>(SendDlgItemMessageW(window, id, PBM_GETPOS, 0, 0)); }
  // PBM_GETRANGE with FALSE returns the upper limit of the range; TRUE would return the lower one.
  static int BarMax(HWND window, int id) {
    return static_cast<int>(SendDlgItemMessageW(window, id, PBM_GETRANGE, FALSE, 0));
  }

  // Must be declared before dialog, which keeps its address: members are built in this order and
  // destroyed in reverse, so the string outlives the dialog.
  CString inbox = L"Inbox\\";
  TestCollectorDialog dialog{nullptr, nullptr, &inbox};
};

TEST_F(CollectorDialog, ShowsTheLastMeasurementWithIconAndToolTips) {
  // The template and texts are loaded when the window is created, so the language has to be set
  // before Open.
  AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  // Called while there is no window: the values wait in the dialog's members and reach the
  // controls on opening.
  dialog.SetLastMeasurement(L"T1", L"SN1", 2, L"B1", wessamirtest::LocalSeconds(2024, 5, 15, 10, 15), L"i.O.");
  dialog.m_lastFileText = L"a.rdt";
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(dialog.m_isOpen, 1);
  EXPECT_EQ(uitest::WindowText(window), L"Collector");
  EXPECT_EQ(Text(window, kType), L"T1");
  EXPECT_EQ(Text(window, kSerial), L"SN1");
  EXPECT_EQ(Text(window, kOrdinal), L"2");
  EXPECT_EQ(Text(window, kBench), L"B1");
  // Day and month carry no leading zero: May 15 appears as 15.5.2024, not 15.05.2024.
  EXPECT_EQ(Text(window, kTime), L"15.5.2024 10:15:00");
  EXPECT_EQ(Text(window, kResult), L"i.O.");
  EXPECT_EQ(Text(window, kInbox), L"Inbox\\");
  EXPECT_EQ(Text(window, kPerBatch), L"20");
  EXPECT_EQ(Text(window, kLogFolder), L"Logbuch\\");
  EXPECT_EQ(Text(window, kBackup), L"Do not remove processed files, but move them to folder 'backup'");
  // BM_GETIMAGE returns the handle of the button's icon, and 0 if none was set.
  EXPECT_NE(SendDlgItemMessageW(window, kVerbose, BM_GETIMAGE, IMAGE_ICON, 0), 0);
  EXPECT_FALSE(Enabled(window, kCodePage));
  EXPECT_EQ(Text(window, kCodePage), L"0");
  EXPECT_TRUE(Enabled(window, kLogFolder));
  EXPECT_TRUE(Enabled(window, kBrowseLog));
  EXPECT_EQ(dialog.m_toolTip.GetToolCount(), 6);
  CString tip;
  dialog.m_toolTip.GetText(tip, dialog.GetDlgItem(kOrdinal));
  EXPECT_EQ(W(tip), L"Re-test count");
  dialog.m_toolTip.GetText(tip, dialog.GetDlgItem(kBench));
  EXPECT_EQ(W(tip), L"Test Bench");
  SaveDialogPicture(window, L"wessamir-collector-dialog.png");
}

TEST_F(CollectorDialog, GermanTemplateAndTexts) {
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
  dialog.SetLastMeasurement(L"T1", L"SN1", 1, L"B1", wessamirtest::LocalSeconds(2024, 5, 15, 10, 15), L"n.i.O.");
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  // The German text puts backup in double quotes where the English one has single quotes, so the
  // two are compared in full.
  EXPECT_EQ(Text(window, kBackup), L"Verarbeitete Dateien nicht löschen, sondern nach \"backup\" verschieben.");
  EXPECT_EQ(Text(window, 3011), L"Datenbank Einstellungen");
  CString tip;
  dialog.m_toolTip.GetText(tip, dialog.GetDlgItem(kOrdinal));
  EXPECT_EQ(W(tip), L"Wiederholungsmessungen");
  SaveDialogPicture(window, L"wessamir-collector-dialog-de.png");
}

// Steps are counted in members and the bars only mirror them. That is why two batch steps of 5 and
// three archive steps of 10 show up correctly in a window created later.
TEST_F(CollectorDialog, ProgressWhileClosedIsShownWhenOpened) {
  dialog.SetBatchSize(5);
  dialog.StepBatch();
  dialog.StepBatch();
  dialog.SetArchiveSize(10);
  for (int i = 0; i < 3; ++i)
    dialog.StepArchive();
  EXPECT_EQ(dialog.m_batchPos, 2);
  EXPECT_EQ(dialog.m_archivePos, 3);
  // Setting sizes and stepping must not create the window by themselves.
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(BarMax(window, kBatchBar), 5);
  EXPECT_EQ(BarPos(window, kBatchBar), 2);
  EXPECT_EQ(BarMax(window, kArchiveBar), 10);
  EXPECT_EQ(BarPos(window, kArchiveBar), 3);
  // With the window open, a step moves the bar at once, here from 3 to 4.
  dialog.StepArchive();
  EXPECT_EQ(BarPos(window, kArchiveBar), 4);
  // A size of 0 is allowed. It sets the upper limit to 0 and takes the position back from 2 to 0.
  dialog.SetBatchSize(0);
  EXPECT_EQ(BarMax(window, kBatchBar), 0);
  EXPECT_EQ(BarPos(window, kBatchBar), 0);
  dialog.ResetProgress();
  EXPECT_EQ(BarPos(window, kArchiveBar), 0);
  EXPECT_EQ(dialog.m_archivePos, 0);
}

TEST_F(CollectorDialog, OkWritesTheInboxBackAndCancelDoesNot) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  SetText(window, kInbox, L"Other\\");
  SetText(window, kPerBatch, L"7");
  // Cancel destroys the window and drops both edits: the inbox and the default of 20 archives per
  // batch stay.
  Click(window, IDCANCEL);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_EQ(dialog.m_isOpen, 0);
  EXPECT_FALSE(dialog.m_newSettings);
  EXPECT_EQ(W(inbox), L"Inbox\\");
  EXPECT_EQ(dialog.m_archivesPerBatch, 20);

  // A code page assigned while the dialog is closed does not appear on opening; the field still
  // shows 0.
  dialog.m_codePage = 1252;
  window = Open();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(Text(window, kCodePage), L"0");
  SetText(window, kInbox, L"Other\\");
  SetText(window, kPerBatch, L"7");
  Click(window, IDOK);
  EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
  EXPECT_TRUE(dialog.m_newSettings);
  // OK writes through the pointer passed to the constructor, so the fixture's own string changes.
  EXPECT_EQ(W(inbox), L"Other\\");
  EXPECT_EQ(dialog.m_archivesPerBatch, 7);
  // Opening again clears the flag.
  window = Open();
  EXPECT_FALSE(dialog.m_newSettings);
}

// OK is never clicked here: each check box handler writes its member straight away.
TEST_F(CollectorDialog, OptionsAreTakenOverAtOnce) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  Toggle(window, kBackup);
  Toggle(window, kGarbage);
  EXPECT_EQ(dialog.m_moveToBackup, 1);
  EXPECT_EQ(dialog.m_moveToGarbage, 1);
  // Log writing is on by default, so the first toggle switches it off. The folder field and its
  // browse button are enabled only while it is on.
  Toggle(window, kWriteLog);
  EXPECT_EQ(dialog.m_writeLogFiles, 0);
  EXPECT_FALSE(Enabled(window, kLogFolder));
  EXPECT_FALSE(Enabled(window, kBrowseLog));
  Toggle(window, kWriteLog);
  EXPECT_TRUE(Enabled(window, kBrowseLog));
}

TEST_F(CollectorDialog, VerboseButtonTogglesWithABoxEachTime) {
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  // Click is enough here, without Toggle: the handler flips m_verbose itself, and the button has
  // no check state to prepare.
  Click(window, kVerbose);
  EXPECT_EQ(dialog.m_verbose, 1);
  // The last argument is the opposite of the expected result in both lookups, so a call that
  // merely handed it back would fail.
  EXPECT_TRUE(CSeaBase::MessagesSea()->LookupGetBool(L"CollectorVerbose", 0, false));
  Click(window, kVerbose);
  EXPECT_EQ(dialog.m_verbose, 0);
  EXPECT_FALSE(CSeaBase::MessagesSea()->LookupGetBool(L"CollectorVerbose", 0, true));
  const std::vector<AFX_MESSAGEBOX_RECORD> boxes = Boxes();
  ASSERT_EQ(boxes.size(), 2u);
  EXPECT_EQ(W(boxes[0].text), L"Verbose switched ON");
  EXPECT_EQ(W(boxes[1].text), L"Verbose switched OFF");
  EXPECT_EQ(boxes[0].type & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));
}

TEST_F(CollectorDialog, TheDatabaseButtonOpensTheSettingsDialog) {
  CDatabaseSettingsModule settingsModule;
  settingsModule.Create(L"Db", nullptr);
  // The fixture's dialog was built without a settings module, so this test needs its own. The
  // module is declared first and therefore outlives the dialog.
  TestCollectorDialog withSettings(nullptr, &settingsModule, &inbox);
  withSettings.ShowDialog();
  uitest::PumpPending();
  HWND window = withSettings.GetSafeHwnd();
  ASSERT_NE(window, nullptr);
  std::wstring caption;
  // Has to exist before the click, because the settings dialog may keep Click from returning until
  // it is closed.
  uitest::WhenShown watcher(uitest::kDialogClass, [&](HWND shown) {
    caption = uitest::WindowText(shown);
    // Posted, not sent, so the callback returns before the dialog starts to close.
    PostMessageW(shown, WM_COMMAND, IDCANCEL, 0);
  });
  Click(window, 3011);
  uitest::PumpUntil([&] { return watcher.Fired(); }, 3000);
  EXPECT_TRUE(watcher.Fired());
  EXPECT_FALSE(caption.empty());
  // TearDown only knows the fixture's dialog, so this one is closed by hand.
  withSettings.DestroyWindow();
}

TEST_F(CollectorDialog, ChosenFoldersEndInASeparatorRelativeToTheDefaultPath) {
  CString base = CSeaBase::DefaultPath();
  // The default path may come with or without a final backslash. It is brought to one form so that
  // the joined paths below have exactly one.
  if (!base.IsEmpty() && base.Right(1) != L"\\")
    base += L"\\";
  HWND window = Open();
  ASSERT_NE(window, nullptr);
  dialog.answer = base + L"Logs\\Day";
  // The date goes into the log file name, so the clock is fixed before the click that builds the
  // path.
  At(wessamirtest::LocalSeconds(2024, 5, 15, 10, 0));
  Click(window, kBrowseLog);
  EXPECT_EQ(W(dialog.askedTitle), L"Select directory for log files:");
  // The member holds the relative folder Logbuch\, but the selection is offered the full path.
  EXPECT_EQ(W(dialog.askedInitial), W(base + L"Logbuch\\"));
  EXPECT_EQ(dialog.m_logFolder.Right(1), L"\\");
  // No colon means no drive letter, so the stored folder is relative. The answer had no final
  // backslash; the dialog added it.
  EXPECT_EQ(dialog.m_logFolder.Find(L':'), -1) << W(dialog.m_logFolder);
  EXPECT_NE(dialog.m_logFolder.Find(L"Logs\\Day\\"), -1);
  EXPECT_EQ(Text(window, kLogFolder), W(dialog.m_logFolder));
  // The log file follows the new folder at once.
  EXPECT_EQ(W(dialog.m_logFilePath), W(base + L"Logs\\Day\\Log_2024-05-15.txt"));

  dialog.answer = base + L"In";
  Click(window, kBrowseInbox);
  EXPECT_EQ(W(dialog.askedTitle), L"Select inbox directory:");
  EXPECT_NE(dialog.m_inboxText.Find(L"In\\"), -1);
  EXPECT_EQ(dialog.m_inboxText.Find(L':'), -1);
  // Cancel in the folder selection keeps the folder.
  const CString before = dialog.m_inboxText;
  dialog.answer.Empty();
  Click(window, kBrowseInbox);
  EXPECT_EQ(W(dialog.m_inboxText), W(before));
}

TEST_F(CollectorDialog, LogFilesFollowTheDate) {
  testsupport::TempFolder folder;
  dialog.m_logFolder = folder.Path().c_str();
  const std::int64_t start = wessamirtest::LocalSeconds(2024, 5, 15, 10, 0);
  At(start);
  dialog.WriteLog(L"erste Zeile\n");
  // One second short of 24 hours, so 09:59:59 on May 16. The line still goes into the file of May
  // 15: the change comes 86400 seconds after the file was begun, not at midnight.
  At(start + 86399);
  dialog.WriteLog(L"zweite Zeile: ä\n");
  At(start + 86400);
  dialog.WriteLog(L"dritte\n");
  // Each \n is written as CR LF, and the umlaut as its two UTF-8 bytes.
  EXPECT_EQ(testsupport::ReadFileBytes(folder / L"Log_2024-05-15.txt"),
            testsupport::Utf8(L"erste Zeile\r\nzweite Zeile: ä\r\n"));
  EXPECT_EQ(testsupport::ReadFileBytes(folder / L"Log_2024-05-16.txt"), testsupport::Utf8(L"dritte\r\n"));
  EXPECT_TRUE(messages.empty());
  // Switched off, nothing is written.
  dialog.m_writeLogFiles = 0;
  dialog.WriteLog(L"nicht\n");
  EXPECT_EQ(testsupport::ReadFileBytes(folder / L"Log_2024-05-16.txt"), testsupport::Utf8(L"dritte\r\n"));
}

TEST_F(CollectorDialog, ALogThatCannotBeOpenedIsReportedAndTriedAgain) {
  testsupport::TempFolder folder;
  const std::wstring missing = folder / L"later\\";
  dialog.m_logFolder = missing.c_str();
  At(wessamirtest::LocalSeconds(2024, 5, 15, 10, 0));
  // The folder does not exist yet. The line is dropped, not kept for later, as the file contents
  // at the end show.
  dialog.WriteLog(L"verloren\n");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].text, L"Öffnen der Logbuch-Datei in '" + missing + L"' gescheitert!\n");
  EXPECT_EQ(messages[0].category, PrWin::General);
  EXPECT_EQ(messages[0].style, PrWin::Notice);
  ASSERT_TRUE(CreateDirectoryW(missing.c_str(), nullptr));
  // The clock has not moved: the next line tries to open the file again at once, without waiting
  // for a new day, and success adds no message.
  dialog.WriteLog(L"gefunden\n");
  EXPECT_EQ(messages.size(), 1u);
  EXPECT_EQ(testsupport::ReadFileBytes(missing + L"Log_2024-05-15.txt"), testsupport::Utf8(L"gefunden\r\n"));
}

TEST_F(CollectorDialog, ATimeTheConversionRejectsShowsEmpty) {
  // Far beyond the year 3000, where the 64-bit time conversion of the C runtime ends. Only the
  // time text stays empty; the type is still taken over.
  dialog.SetLastMeasurement(L"T1", L"SN1", 1, L"B1", 40000000000000LL, L"i.O.");
  EXPECT_EQ(W(dialog.m_timeText), L"");
  EXPECT_EQ(W(dialog.m_typeText), L"T1");
  // Times before 1970 are rejected too, and -1 is the nearest of them.
  dialog.SetLastMeasurement(L"T1", L"SN1", 1, L"B1", -1, L"i.O.");
  EXPECT_EQ(W(dialog.m_timeText), L"");
}

}  // namespace collectordialogtest
