// The storage settings dialog as a real window: filled from the module, the
// error-code entries with an unknown stored code, the enabled states that
// follow "Write files" and "Base name:", Apply with its forced time stamp
// and trailing backslash, the verbose button that acts at once, and OK and
// Cancel that destroy the window.
#include <framework/framework.h>

#include <gtest/gtest.h>

#include <string>

#include "EvaluationFixture.h"
#include "StoreTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "varnholt/modules/StorageDialog3.h"

namespace storagedialog3test {

// Controls of dialog 166.
constexpr int kWriteFiles = 1003, kBaseNameCheck = 1010, kDirectory = 1011, kApply = 1017, kTimeEdit = 1033,
              kBaseNameEdit = 1062, kVerbose = 1069, kSerialCheck = 1093, kTimeCheck = 1094, kSerialEdit = 1098,
              kTypeCheck = 1101, kModeCheck = 1103, kBenchCheck = 1105, kMaxSize = 1118,
              kReportSize = 1198, kErrorCode = 1199, kDeleteOldest = 1200;

const char kTables[] = "<TErrorCode>: {\r\n\t12 1012 Overheat 3 5 0\r\n\t30 1030 Rattle 5 9 0\r\n}\r\n";

class StorageDialog : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
    AfxSetMessageBoxSuppressed(true);
    module.Aktiv(true);
    module.Directory(L"C:\\Archive\\");
    module.MaxDirSize(500);
    module.ReportSizeError(true);
    module.SizeErrorCode(30);
    module.NameConstruction(CStorageModule::kNameBase | CStorageModule::kNameSerial);
    module.BaseName(L"Archive");
    module.Anzeige().serial = L"S1";
    module.Anzeige().insertionTime = L"2024-03-05.07:08:09";
  }
  void TearDown() override {
    if (::IsWindow(window))
      dialog.DestroyWindow();
    AfxSetMessageBoxSuppressed(false);
    varnholttest::EvaluationTest::TearDown();
  }

  void Open() {
    dialog.Open();
    window = dialog.GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));
    uitest::PumpPending();
  }
  // A real click: the box changes and tells the dialog.
  void Click(int id) const {
    SendMessageW(::GetDlgItem(window, id), BM_CLICK, 0, 0);
    uitest::PumpPending();
  }
  bool Checked(int id) const { return SendDlgItemMessageW(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE; }
  std::wstring Text(int id) const { return uitest::WindowText(::GetDlgItem(window, id)); }
  std::wstring SelectedCode() const {
    const LRESULT index = SendDlgItemMessageW(window, kErrorCode, CB_GETCURSEL, 0, 0);
    wchar_t text[100] = {};
    if (index >= 0)
      SendDlgItemMessageW(window, kErrorCode, CB_GETLBTEXT, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text));
    return text;
  }

  CStorageModule module;
  CStorageDialog3 dialog{module, L"Storage"};
  HWND window = nullptr;
};

TEST_F(StorageDialog, ShowsTheModuleAndItsErrorCodes) {
  Open();
  EXPECT_TRUE(Checked(kWriteFiles));
  EXPECT_EQ(Text(kDirectory), L"C:\\Archive\\");
  EXPECT_EQ(Text(kMaxSize), L"500");
  EXPECT_TRUE(Checked(kReportSize));
  EXPECT_FALSE(Checked(kDeleteOldest));
  EXPECT_TRUE(Checked(kBaseNameCheck));
  EXPECT_TRUE(Checked(kSerialCheck));
  EXPECT_FALSE(Checked(kTimeCheck));
  EXPECT_EQ(Text(kBaseNameEdit), L"Archive");
  EXPECT_EQ(Text(kSerialEdit), L"S1");
  EXPECT_EQ(Text(kTimeEdit), L"2024-03-05.07:08:09");
  EXPECT_EQ(SelectedCode(), L"30: Rattle");
  ASSERT_EQ(SendDlgItemMessageW(window, kErrorCode, CB_GETCOUNT, 0, 0), 3);
  wchar_t first[40] = {};
  SendDlgItemMessageW(window, kErrorCode, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
  EXPECT_STREQ(first, L"0: \u2014");
  EXPECT_TRUE(Enabled(kBaseNameEdit));
  // The verbose button shows its icon and explains itself in a tooltip.
  EXPECT_NE(dialog.m_verboseButton.GetIcon(), nullptr);
  CString tip;
  dialog.m_tooltip.GetText(tip, &dialog.m_verboseButton);
  EXPECT_EQ(std::wstring(tip.GetString()), L"Record in output window");

  RECT frame{};
  GetWindowRect(window, &frame);
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-storage-dialog.png"));
  EXPECT_NE(canvas.Pixel((frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2), RGB(255, 0, 255));
}

TEST_F(StorageDialog, AnUnknownStoredCodeGetsAnEntryOfItsOwn) {
  module.SizeErrorCode(77);
  Open();
  EXPECT_EQ(SelectedCode(), L"77: (?)");
  EXPECT_EQ(SendDlgItemMessageW(window, kErrorCode, CB_GETCOUNT, 0, 0), 4);
  // Apply keeps the code.
  Click(kApply);
  EXPECT_EQ(module.SizeErrorCode(), 77);
}

TEST_F(StorageDialog, ApplyForcesTheTimeStampWhenNeitherSerialNorTimeIsSet) {
  Open();
  Click(kSerialCheck);
  EXPECT_FALSE(Checked(kSerialCheck));
  Click(kTypeCheck);
  SetDlgItemTextW(window, kDirectory, L"D:\\New");
  SetDlgItemTextW(window, kMaxSize, L"42");
  SendDlgItemMessageW(window, kErrorCode, CB_SETCURSEL, 1, 0);
  module.CreationFailedBefore(true);
  Click(kApply);
  EXPECT_TRUE(Checked(kTimeCheck)) << "the forced bit shows";
  EXPECT_EQ(module.NameConstruction(),
            std::uint32_t{CStorageModule::kNameBase | CStorageModule::kNameType | CStorageModule::kNameTime});
  EXPECT_EQ(std::wstring(module.Directory().GetString()), L"D:\\New\\");
  EXPECT_EQ(module.MaxDirSize(), 42u);
  EXPECT_EQ(module.SizeErrorCode(), 12);
  EXPECT_FALSE(module.CreationFailedBefore());
}

TEST_F(StorageDialog, WriteFilesSwitchesTheModuleAndTheControlsAtOnce) {
  Open();
  Click(kWriteFiles);
  EXPECT_FALSE(module.Aktiv()) << "no Apply needed";
  for (int id : {kDirectory, kMaxSize, kReportSize, kErrorCode, kDeleteOldest, kBaseNameCheck, kBenchCheck,
                 kSerialCheck, kTimeCheck, kModeCheck, kBaseNameEdit})
    EXPECT_FALSE(Enabled(id)) << id;
  Click(kWriteFiles);
  EXPECT_TRUE(module.Aktiv());
  EXPECT_TRUE(Enabled(kBaseNameEdit));
  // The base-name edit also follows its own check box.
  Click(kBaseNameCheck);
  EXPECT_FALSE(Enabled(kBaseNameEdit));
  EXPECT_TRUE(Enabled(kDirectory));
}

TEST_F(StorageDialog, VerboseActsAtOnceAndCancelTakesNothingElse) {
  Open();
  EXPECT_FALSE(module.Verbose());
  Click(kVerbose);
  EXPECT_TRUE(module.Verbose());
  SetDlgItemTextW(window, kMaxSize, L"7");
  uitest::PressButton(window, IDCANCEL);
  uitest::PumpPending();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_FALSE(dialog.m_created);
  EXPECT_EQ(module.MaxDirSize(), 500u);
  EXPECT_TRUE(module.Verbose());

  // The next opening makes the window again; OK applies and closes it.
  Open();
  EXPECT_TRUE(Checked(kVerbose));
  SetDlgItemTextW(window, kMaxSize, L"8");
  uitest::PressButton(window, IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_EQ(module.MaxDirSize(), 8u);
}

TEST_F(StorageDialog, RefreshUpdatesAnOpenWindowWithoutShowingAClosedOne) {
  dialog.Refresh();
  EXPECT_FALSE(::IsWindow(dialog.GetSafeHwnd()));
  Open();
  module.Anzeige().serial = L"S2";
  module.DeleteOldestFiles(true);
  dialog.Refresh();
  EXPECT_EQ(Text(kSerialEdit), L"S2");
  EXPECT_TRUE(Checked(kDeleteOldest));
}

}  // namespace storagedialog3test
