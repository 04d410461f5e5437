#include <gtest/gtest.h>

#include <framework/framework.h>

#include "DialogBasesTestSupport.h"

namespace {

TEST(MenueManagerTest, AppendedItemsTakeTheIdsInTurn) {
  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  CMenueManager manager;
  manager.SetNewID(40100);
  EXPECT_EQ(40100u, manager.AppendString(&menu, L"First"));
  EXPECT_TRUE(manager.AppendSeparator(&menu));
  EXPECT_EQ(40101u, manager.AppendString(&menu, L"Second"));
  EXPECT_EQ(40102u, manager.GetNewID());
  EXPECT_EQ(3, menu.GetMenuItemCount());
  EXPECT_EQ(40101u, menu.GetMenuItemID(2));

  EXPECT_EQ(0u, manager.AppendString(nullptr, L"Nowhere"));
  EXPECT_EQ(40104u, manager.GetNewID()) << "a failed append uses its id up";
  EXPECT_FALSE(manager.AppendSeparator(nullptr));

  CMenueManager copy;
  copy = manager;
  EXPECT_EQ(40105u, copy.GetNewID());
  EXPECT_EQ(1u, CMenueManager().GetNewID());
}

TEST(MenueManagerTest, ItemsAreFoundFromTheLastToTheFirst) {
  CMenu menu;
  ASSERT_TRUE(menu.CreateMenu());
  CMenu sub;
  ASSERT_TRUE(sub.CreatePopupMenu());
  sub.AppendMenu(MF_STRING, 7, L"Inner");
  menu.AppendMenu(MF_STRING, 10, L"Same");
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(sub.Detach()), L"&Extras");
  menu.AppendMenu(MF_STRING, 11, L"Same");
  menu.AppendMenu(MF_STRING, 10, L"Other");

  EXPECT_EQ(2, CMenueManager::FindItem(&menu, L"Same")) << "the higher of two positions";
  EXPECT_EQ(-1, CMenueManager::FindItem(&menu, L"Missing"));
  EXPECT_EQ(3, CMenueManager::FindItem(&menu, 10u));
  EXPECT_EQ(2, CMenueManager::FindItem(&menu, 11u));
  EXPECT_EQ(-1, CMenueManager::FindItem(&menu, 12u));
  CMenu* extras = CMenueManager::FindSubMenue(&menu, L"&Extras");
  ASSERT_NE(nullptr, extras);
  EXPECT_EQ(0, CMenueManager::FindItem(extras, L"Inner"));
  EXPECT_EQ(nullptr, CMenueManager::FindSubMenue(&menu, L"Same")) << "an item without submenu";
  EXPECT_EQ(nullptr, CMenueManager::FindSubMenue(&menu, L"Missing"));
  EXPECT_EQ(-1, CMenueManager::FindItem(nullptr, L"Same"));
}

TEST(MenueManagerTest, WithoutMainWindowThereIsNoApplicationMenu) {
  ASSERT_EQ(nullptr, AfxGetMainWnd());
  EXPECT_EQ(nullptr, CMenueManager::ApplicationMenue());
  CMenueManager::DrawApplicationMenue();  // nothing to draw
}

}  // namespace
