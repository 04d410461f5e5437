// The dialog of an entry's properties as a real window: the kind list with
// its separator, the apply flags that enable their controls and decide what
// ApplyChanges takes over, and a time before 1970 that keeps the dialog open.

#include <framework/framework.h>

#include <gtest/gtest.h>

#include "StoreTestSupport.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "varnholt/format/GtrChunkInfoDialog.h"
#include "varnholt/format/GtrExtraktor.h"

namespace chunkinfodialogtest {

constexpr int kDate = 1107, kTime = 1108, kSerial = 1109, kResult = 1112, kKind = 1113;
constexpr int kSerialFlag = 1011, kKindFlag = 1015;

class ChunkInfoDialog : public varnholttest::MessageTest {
protected:
  void Open(const CGtrChunkInfo& entry) {
    dialog.m_entry = entry;
    ASSERT_EQ(dialog.DisplayDialog(), 1);
    window = dialog.GetSafeHwnd();
    uitest::PumpPending();
  }
  void TearDown() override {
    if (::IsWindow(window))
      dialog.DestroyWindow();
    MessageTest::TearDown();
  }
  int Selected(int combo) const { return static_cast<int>(SendDlgItemMessageW(window, combo, CB_GETCURSEL, 0, 0)); }
  // A real click: the box changes and tells the dialog.
  void Click(int id) const { SendMessageW(::GetDlgItem(window, id), BM_CLICK, 0, 0); }
  bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE; }

  CGtrChunkInfoDialog dialog;
  HWND window = nullptr;
};

CGtrChunkInfo Sample() {
  CGtrChunkInfo e;
  e.type = L"T7";
  e.baseType = L"B7";
  e.serial = L"S7";
  e.bench = L"P7";
  e.line = L"L7";
  e.result = 1;
  e.kind = 12;
  e.time = 1700000000;
  return e;
}

TEST_F(ChunkInfoDialog, ShowsTheEntryWithItsControlsDisabled) {
  Open(Sample());
  ASSERT_TRUE(::IsWindow(window));
  EXPECT_EQ(uitest::WindowText(window), L"Messungs-Eigenschaften \u00e4ndern");
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, kSerial)), L"S7");
  EXPECT_EQ(Selected(kResult), 1);
  EXPECT_EQ(Selected(kKind), 8) << "kind 12 is the lower learned limit";
  wchar_t text[64] = {};
  SendDlgItemMessageW(window, kKind, CB_GETLBTEXT, 8, reinterpret_cast<LPARAM>(text));
  EXPECT_STREQ(text, L"untere Lernschranke");
  SYSTEMTIME shown{};
  SendDlgItemMessageW(window, kDate, DTM_GETSYSTEMTIME, 0, reinterpret_cast<LPARAM>(&shown));
  SYSTEMTIME expected{};
  CTime(1700000000).GetAsSystemTime(expected);
  EXPECT_EQ(shown.wYear, expected.wYear);
  EXPECT_EQ(shown.wDay, expected.wDay);
  for (int id : {kDate, kTime, kSerial, kResult, kKind})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_FALSE(dialog.HasChanges());

  // A click on a check box enables its control.
  Click(kSerialFlag);
  uitest::PumpPending();
  EXPECT_TRUE(Enabled(kSerial));
  EXPECT_FALSE(Enabled(kKind));
  EXPECT_TRUE(dialog.HasChanges());

  RECT frame{};
  GetWindowRect(window, &frame);
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-chunkinfo-dialog.png"));
  EXPECT_NE(canvas.Pixel((frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2), RGB(255, 0, 255));
}

TEST_F(ChunkInfoDialog, TheSeparatorStoresKindZeroAndApplyTakesOnlyTheFlagged) {
  Open(Sample());
  Click(kSerialFlag);
  Click(kKindFlag);
  SetDlgItemTextW(window, kSerial, L"S8");
  SendDlgItemMessageW(window, kKind, CB_SETCURSEL, 5, 0);
  dialog.OnOK();
  EXPECT_EQ(dialog.m_entry.kind, 0u);
  EXPECT_EQ(std::wstring(dialog.m_entry.serial.GetString()), L"S8");

  CGtrChunkInfo target;
  target.serial = L"old";
  target.type = L"keep";
  target.result = 0;
  target.kind = 3;
  target.time = 5;
  dialog.m_applyKind = 0;
  dialog.ApplyChanges(&target);
  EXPECT_EQ(std::wstring(target.serial.GetString()), L"S8");
  EXPECT_EQ(std::wstring(target.type.GetString()), L"keep");
  EXPECT_EQ(target.result, 0u);
  EXPECT_EQ(target.kind, 3u);
  EXPECT_EQ(target.time, 5);
}

TEST_F(ChunkInfoDialog, ATimeBefore1970KeepsTheDialogOpen) {
  Open(Sample());
  SYSTEMTIME early{};
  early.wYear = 1969;
  early.wMonth = 12;
  early.wDay = 31;
  early.wHour = 12;
  ASSERT_TRUE(SendDlgItemMessageW(window, kDate, DTM_SETSYSTEMTIME, GDT_VALID, reinterpret_cast<LPARAM>(&early)));
  SetDlgItemTextW(window, kSerial, L"S9");
  dialog.OnOK();
  // Nothing was taken over, and the dialog goes on.
  EXPECT_TRUE(::IsWindow(window));
  EXPECT_EQ(dialog.m_entry.time, 1700000000);
  EXPECT_EQ(std::wstring(dialog.m_entry.serial.GetString()), L"S7");
}

TEST(ChunkInfoDialogKinds, IndexAndKindBothWays) {
  const struct {
    std::uint32_t kind;
    int index;
  } cases[] = {{0, 0}, {4, 4}, {10, 6}, {12, 8}, {13, 9}};
  for (const auto& c : cases) {
    EXPECT_EQ(CGtrChunkInfoDialog::KindIndex(c.kind), c.index);
    EXPECT_EQ(CGtrChunkInfoDialog::KindOfIndex(c.index), c.kind);
  }
  EXPECT_EQ(CGtrChunkInfoDialog::KindOfIndex(5), 0u) << "the separator";
  EXPECT_EQ(CGtrChunkInfoDialog::KindOfIndex(-1), 0u) << "no selection";
}

}  // namespace chunkinfodialogtest
