// What the archive module's modeless sheet and its pages rely on: close and
// OK of a modeless sheet, pages added and removed while it is shown, the
// sheet's own background, and the small pieces its dialogs use.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/Printers.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace {

// A page that counts what the sheet asks of it.
class CCountedPage : public CPropertyPage {
  DECLARE_DYNCREATE(CCountedPage)
public:
  CCountedPage() : CPropertyPage(IDD_FX_PAGE_TWO) {}
  int inits = 0;
  int applies = 0;
  int oks = 0;
  int resets = 0;
  int cancels = 0;

protected:
  BOOL OnInitDialog() override {
    ++inits;
    return CPropertyPage::OnInitDialog();
  }
  BOOL OnApply() override {
    ++applies;
    return CPropertyPage::OnApply();
  }
  void OnOK() override { ++oks; }
  void OnReset() override {
    ++resets;
    CPropertyPage::OnReset();
  }
  void OnCancel() override { ++cancels; }
};

IMPLEMENT_DYNCREATE(CCountedPage, CPropertyPage)

// A modeless sheet as the archive module has it: its own OK and Cancel
// handlers may keep the control from closing it.
class CModuleSheet : public CPropertySheet {
public:
  CModuleSheet() : CPropertySheet(L"Archive") {}
  int destroys = 0;
  int cancelCommands = 0;
  bool handleOk = false;

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override {
    if (LOWORD(wParam) == IDCANCEL)
      ++cancelCommands;
    if (handleOk && LOWORD(wParam) == IDOK)
      return TRUE;
    return CPropertySheet::OnCommand(wParam, lParam);
  }
  void OnDestroy() {
    ++destroys;
    CPropertySheet::OnDestroy();
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CModuleSheet, CPropertySheet)
  ON_WM_DESTROY()
END_MESSAGE_MAP()

void PressOk(CWnd& sheet) {
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(sheet.m_hWnd, IDOK)));
}

}  // namespace

TEST(ArchiveSheet, CloseDestroysAModelessSheetOnceAndItCanBeShownAgain) {
  CCountedPage page;
  CModuleSheet sheet;
  sheet.AddPage(&page);
  for (int round = 1; round <= 2; ++round) {
    ASSERT_TRUE(sheet.Create());
    uitest::PumpPending();
    sheet.SendMessage(WM_CLOSE);
    EXPECT_EQ(sheet.m_hWnd, nullptr) << "destroyed at once";
    uitest::PumpFor(50);
    EXPECT_EQ(sheet.destroys, round);
    EXPECT_EQ(sheet.cancelCommands, 0) << "no Cancel runs on close";
    EXPECT_EQ(page.m_hWnd, nullptr);
    EXPECT_EQ(page.inits, round);
  }
}

TEST(ArchiveSheet, CloseEndsAModalSheetWithCancel) {
  CCountedPage page;
  CModuleSheet sheet;
  sheet.AddPage(&page);
  uitest::WhenShown close(uitest::kDialogClass, [](HWND shown) { PostMessageW(shown, WM_CLOSE, 0, 0); });
  EXPECT_EQ(sheet.DoModal(), IDCANCEL);
  EXPECT_TRUE(close.Fired());
  EXPECT_EQ(sheet.m_hWnd, nullptr);
  EXPECT_EQ(sheet.destroys, 1);
  EXPECT_EQ(page.applies, 0);
}

// The control applies every page it has made, once, then the layer closes
// the sheet; a sheet that takes OK itself keeps all of that from happening.
TEST(ArchiveSheet, OkAppliesEachShownPageOnceUnlessTheSheetTakesIt) {
  for (const bool handled : {false, true}) {
    SCOPED_TRACE(handled ? "the sheet takes OK" : "the control takes OK");
    CCountedPage first;
    CCountedPage second;
    CCountedPage third;
    CModuleSheet sheet;
    sheet.handleOk = handled;
    sheet.AddPage(&first);
    sheet.AddPage(&second);
    sheet.AddPage(&third);
    ASSERT_TRUE(sheet.Create());
    uitest::PumpPending();
    ASSERT_TRUE(sheet.SetActivePage(1));
    uitest::PumpPending();
    EXPECT_EQ(third.m_hWnd, nullptr);

    PressOk(sheet);
    if (!handled) {
      ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
      EXPECT_EQ(sheet.destroys, 1);
    } else {
      uitest::PumpFor(100);
      EXPECT_NE(sheet.m_hWnd, nullptr) << "stays open";
      EXPECT_NE(sheet.GetActivePage(), nullptr);
    }
    const int expected = handled ? 0 : 1;
    EXPECT_EQ(first.applies, expected);
    EXPECT_EQ(first.oks, expected);
    EXPECT_EQ(second.applies, expected);
    EXPECT_EQ(second.oks, expected);
    EXPECT_EQ(third.applies, 0);
    EXPECT_EQ(third.oks, 0);
    EXPECT_EQ(third.inits, 0);
    if (handled) {
      sheet.DestroyWindow();
      EXPECT_EQ(sheet.destroys, 1);
    }
  }
}

TEST(ArchiveSheet, CancelResetsEveryShownPageAndClosesTheSheet) {
  CCountedPage first;
  CCountedPage second;
  CModuleSheet sheet;
  sheet.AddPage(&first);
  sheet.AddPage(&second);
  ASSERT_TRUE(sheet.Create());
  uitest::PumpPending();
  sheet.SendMessage(WM_COMMAND, MAKEWPARAM(IDCANCEL, BN_CLICKED),
                    reinterpret_cast<LPARAM>(GetDlgItem(sheet.m_hWnd, IDCANCEL)));
  ASSERT_TRUE(uitest::PumpUntil([&] { return sheet.m_hWnd == nullptr; }));
  EXPECT_EQ(first.resets, 1);
  EXPECT_EQ(first.cancels, 1);
  EXPECT_EQ(second.resets, 0) << "never shown";
  EXPECT_EQ(sheet.cancelCommands, 1);
  EXPECT_EQ(sheet.destroys, 1);
}

TEST(ArchiveSheet, PagesComeAndGoWhileTheSheetIsShown) {
  for (const bool byClass : {false, true}) {
    SCOPED_TRACE(byClass ? "pages made by run-time class" : "pages as members");
    CCountedPage firstMember;
    CCountedPage secondMember;
    CCountedPage* first = &firstMember;
    CCountedPage* second = &secondMember;
    if (byClass) {
      first = static_cast<CCountedPage*>(RUNTIME_CLASS(CCountedPage)->CreateObject());
      second = static_cast<CCountedPage*>(RUNTIME_CLASS(CCountedPage)->CreateObject());
      ASSERT_NE(first, nullptr);
      ASSERT_NE(second, nullptr);
      EXPECT_TRUE(first->IsKindOf(RUNTIME_CLASS(CPropertyPage)));
    }
    CModuleSheet sheet;
    sheet.AddPage(first);
    ASSERT_TRUE(sheet.Create());
    uitest::PumpPending();
    CWnd* tab = reinterpret_cast<CWnd*>(sheet.GetTabControl());
    ASSERT_NE(tab, nullptr);

    sheet.AddPage(second);
    EXPECT_EQ(sheet.GetPageCount(), 2);
    EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 2);
    EXPECT_EQ(second->m_hWnd, nullptr) << "made when first shown";
    EXPECT_EQ(second->inits, 0);
    ASSERT_TRUE(sheet.SetActivePage(second));
    EXPECT_EQ(second->inits, 1);
    EXPECT_NE(second->m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), second);

    HWND removed = second->m_hWnd;
    sheet.RemovePage(second);
    EXPECT_EQ(sheet.GetPageCount(), 1);
    EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 1);
    EXPECT_FALSE(IsWindow(removed));
    EXPECT_EQ(second->m_hWnd, nullptr);
    EXPECT_EQ(sheet.GetActivePage(), first);

    sheet.AddPage(second);  // again: the last tab
    EXPECT_EQ(sheet.GetPageIndex(second), 1);
    EXPECT_EQ(tab->SendMessage(TCM_GETITEMCOUNT), 2);
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(sheet.GetActivePage(), second);
    EXPECT_EQ(second->inits, 2);
    sheet.DestroyWindow();
    if (byClass) {
      delete first;
      delete second;
    }
  }
}

TEST(Time, ComponentsOutOfRangeRaiseTheLayersException) {
  struct Case {
    int year, month, day, hour, minute, second;
  };
  for (const Case& c : {Case{2026, 13, 1, 0, 0, 0}, Case{2026, 1, 1, 24, 0, 0}, Case{2026, 0, 1, 0, 0, 0},
                        Case{2026, 1, 32, 0, 0, 0}, Case{2026, 1, 1, 0, 60, 0}}) {
    bool thrown = false;
    try {
      CTime time(c.year, c.month, c.day, c.hour, c.minute, c.second);
    } catch (COleException* e) {
      thrown = true;
      e->Delete();
    }
    EXPECT_TRUE(thrown) << c.month << " " << c.hour;
  }
  CTime fine(2026, 12, 31, 23, 59, 59);
  EXPECT_EQ(fine.GetMonth(), 12);
  EXPECT_EQ(fine.GetHour(), 23);
}

TEST(ImageLists, AListOfFifteenPixelImagesGrowsBeyondItsFirstSize) {
  const int count = 30;
  std::vector<DWORD> pixels(static_cast<size_t>(15 * count) * 15, 0x00FF00FF);  // magenta, masked
  for (int i = 0; i < count; ++i)
    pixels[static_cast<size_t>(i * 15 + 7)] = 0x00000080;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(info.bmiHeader);
  info.bmiHeader.biWidth = 15 * count;
  info.bmiHeader.biHeight = -15;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  HDC screen = GetDC(nullptr);
  HBITMAP strip = CreateDIBitmap(screen, &info.bmiHeader, CBM_INIT, pixels.data(), &info, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  ASSERT_NE(strip, nullptr);
  CBitmap bitmap;
  bitmap.Attach(strip);

  CImageList images;
  ASSERT_TRUE(images.Create(15, 15, ILC_COLOR8 | ILC_MASK, 21, 5));
  EXPECT_EQ(images.Add(&bitmap, RGB(255, 0, 255)), 0);
  EXPECT_EQ(images.GetImageCount(), count);
  EXPECT_EQ(images.Add(&bitmap, RGB(255, 0, 255)), count);
  EXPECT_EQ(images.GetImageCount(), 2 * count);
  int cx = 0;
  int cy = 0;
  ImageList_GetIconSize(images.GetSafeHandle(), &cx, &cy);
  EXPECT_EQ(cx, 15);
  EXPECT_EQ(cy, 15);
}
