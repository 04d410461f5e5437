#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "DialogBasesTestIds.h"
#include "DialogBasesTestSupport.h"

namespace {

class PopupDialog : public CDialog3d {
public:
  explicit PopupDialog(UINT id = IDD_DBT_POPUP) : CDialog3d(CDialog3d::NO_DLL, id) {}
  ~PopupDialog() override {
    if (m_hWnd)
      DestroyWindow();
  }
  using CDialog3d::ActivatePopup;
  using CDialog3d::GetMaxID;
  int buttonClicks = 0;

protected:
  void OnButton() { ++buttonClicks; }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(PopupDialog, CDialog3d)
  ON_BN_CLICKED(IDC_DBT_POPUP_BUTTON, OnButton)
END_MESSAGE_MAP()

struct MenuItem {
  UINT id;
  UINT state;
};

// Shows the popup; while it is open, reads its items and then either picks
// the item at the position or closes the menu (-1).
std::vector<MenuItem> ShowPopup(PopupDialog& dialog, const CPopupConfig& config, int choose) {
  std::vector<MenuItem> items;
  uitest::WhenShown watcher(uitest::kMenuClass, [&](HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i)
      items.push_back({GetMenuItemID(menu, i), GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION)});
    uitest::ChooseMenuItem(menuWindow, choose);
  });
  dialog.ActivatePopup(config, 100, 100);
  uitest::PumpPending();  // the chosen command arrives after the menu has closed
  EXPECT_TRUE(watcher.Fired());
  return items;
}

void Command(CWnd& dialog, UINT id, UINT code = 0) {
  SendMessageW(dialog.m_hWnd, WM_COMMAND, MAKEWPARAM(id, code), 0);
}

TEST(PopupConfigTest, EntriesAreNumberedAfterTheLargestControlId) {
  PopupDialog dialog;
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(IDC_DBT_LAST, dialog.GetMaxID());
  int first = 0;
  CPopupConfig config;
  config.Add(L"First", [&] { ++first; }).Add(L"").Add(L"Greyed").Add(L"Last", [] {});
  const std::vector<MenuItem> items = ShowPopup(dialog, config, -1);
  ASSERT_EQ(4u, items.size());
  EXPECT_EQ(1051u, items[0].id);
  EXPECT_FALSE(items[0].state & (MF_GRAYED | MF_SEPARATOR));
  EXPECT_TRUE(items[1].state & MF_SEPARATOR) << "an empty text is a separator and still takes an id";
  EXPECT_EQ(1053u, items[2].id);
  EXPECT_TRUE(items[2].state & MF_GRAYED) << "no callback: greyed";
  EXPECT_EQ(1054u, items[3].id);
  EXPECT_EQ(0, first);
  EXPECT_EQ(-1, config[0].ID()) << "the caller's list is copied, not numbered";
}

TEST(PopupConfigTest, ChosenEntryIsCalledOnceAndStaleCommandsFindNothing) {
  PopupDialog dialog;
  ASSERT_EQ(1, dialog.DisplayDialog());
  int first = 0;
  int last = 0;
  CPopupConfig config;
  config.Add(L"First", [&] { ++first; }).Add(L"Last", [&] { ++last; });
  ShowPopup(dialog, config, 0);
  EXPECT_EQ(1, first);
  Command(dialog, 1051);
  Command(dialog, 1052);
  EXPECT_EQ(1, first) << "an executed popup is gone";
  EXPECT_EQ(0, last);
}

TEST(PopupConfigTest, ClosedWithoutChoiceTheMenuStaysUntilTheNextPopup) {
  PopupDialog dialog;
  ASSERT_EQ(1, dialog.DisplayDialog());
  std::vector<int> calls;
  CPopupConfig config;
  config.Add(L"One", [&] { calls.push_back(1); }).Add(L"Two", [&] { calls.push_back(2); });
  ShowPopup(dialog, config, -1);
  EXPECT_TRUE(calls.empty());

  // The dialog's own commands go to its table, the popup stays.
  Command(dialog, IDC_DBT_POPUP_BUTTON, BN_CLICKED);
  EXPECT_EQ(1, dialog.buttonClicks);
  // Ids are compared as 16-bit values; notifications are no popup commands.
  EXPECT_FALSE(dialog.OnCmdMsg(1052, 5, nullptr, nullptr));
  EXPECT_TRUE(dialog.OnCmdMsg(1052 + 0x10000, CN_COMMAND, nullptr, nullptr));
  EXPECT_EQ(std::vector<int>{2}, calls);

  // A new popup replaces the old one.
  CPopupConfig next;
  next.Add(L"Three", [&] { calls.push_back(3); });
  ShowPopup(dialog, config, -1);
  ShowPopup(dialog, next, -1);
  Command(dialog, 1052);
  Command(dialog, 1051);
  EXPECT_EQ((std::vector<int>{2, 3}), calls);
}

TEST(PopupConfigTest, DialogWithoutControlsStartsAtOne) {
  PopupDialog dialog(IDD_DBT_EMPTY);
  ASSERT_EQ(1, dialog.DisplayDialog());
  EXPECT_EQ(0, dialog.GetMaxID());
  CPopupConfig config;
  config.Add(L"Only", [] {});
  const std::vector<MenuItem> items = ShowPopup(dialog, config, -1);
  ASSERT_EQ(1u, items.size());
  EXPECT_EQ(1u, items[0].id);
}

TEST(PopupConfigTest, EntriesCopyTextCallbackAndId) {
  int calls = 0;
  CPopupConfigEntry entry(L"Text", [&] { ++calls; });
  EXPECT_EQ(-1, entry.ID());
  CPopupConfigEntry copy(entry);
  CPopupConfigEntry moved(std::move(copy));
  EXPECT_EQ(L"Text", moved.Text());
  moved.Callback()();
  EXPECT_EQ(1, calls);
  CPopupConfigEntry separator(L"");
  EXPECT_TRUE(separator.Text().IsEmpty());
  EXPECT_FALSE(separator.Callback());
}

}  // namespace
