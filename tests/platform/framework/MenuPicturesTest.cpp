// A toolbar resource registered as the picture collection of menu commands:
// each command keeps the index of its hot picture, and the framework's popup
// menus show those pictures on their items while they are open.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "fixtures/FixtureIds.h"
#include "support/DibCanvas.h"
#include "support/UiTestHelpers.h"

namespace {

// A command outside the toolbar: its image index is -1, and its menu item stays without a picture.
const UINT kOtherCommand = 41999;

// Asks for the item by position, so it works for items that open a submenu too. A failed query,
// for example for a missing item, counts as no picture.
bool HasPicture(HMENU menu, int position) {
  MENUITEMINFOW info{};
  info.cbSize = sizeof info;
  info.fMask = MIIM_BITMAP;
  return ::GetMenuItemInfoW(menu, static_cast<UINT>(position), TRUE, &info) && info.hbmpItem != nullptr;
}

}  // namespace

TEST(MenuPictures, AToolBarRegistersItsHotPicturesForItsCommands) {
  ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(IDR_FX_TOOLBAR, IDB_FX_TOOLBAR_HOT));
  const int open = CMFCToolBar::GetCommandImage(ID_FX_OPEN);
  ASSERT_GE(open, 0);
  // The collection is shared by the whole process, so the indexes are checked relative to the
  // first one. If open is 0, save is 1, refresh 2 and the disabled command 3.
  EXPECT_EQ(CMFCToolBar::GetCommandImage(ID_FX_SAVE), open + 1);
  EXPECT_EQ(CMFCToolBar::GetCommandImage(ID_FX_REFRESH), open + 2) << "the separator has no picture";
  EXPECT_EQ(CMFCToolBar::GetCommandImage(ID_FX_DISABLED), open + 3);
  EXPECT_EQ(CMFCToolBar::GetCommandImage(kOtherCommand), -1);
  EXPECT_FALSE(CMFCToolBar::AddToolBarForImageCollection(4999, IDB_FX_TOOLBAR_HOT)) << "no such toolbar";

  // The picture of the open command is the first of the hot strip.
  CMFCToolBarImages* hot = CMFCToolBar::GetHotImages();
  // The canvas starts in a colour that differs from the expected one, so a picture that was not
  // drawn cannot pass.
  DibCanvas canvas(16, 16, RGB(1, 2, 3));
  ImageList_Draw(hot->GetImageList(), open, canvas.dc.m_hDC, 0, 0, ILD_NORMAL);
  EXPECT_EQ(canvas.Pixel(8, 8), RGB(0xE6, 0xBE, 0x28));
  // Registered again, the pictures are not added twice.
  const int count = hot->GetCount();
  ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(IDR_FX_TOOLBAR, IDB_FX_TOOLBAR_HOT));
  EXPECT_EQ(hot->GetCount(), count);
  EXPECT_EQ(CMFCToolBar::GetCommandImage(ID_FX_OPEN), open);
}

TEST(MenuPictures, APopupMenuShowsThePicturesOfRegisteredCommandsWhileOpen) {
  // Registered here again, so this test does not depend on the one above; a repeated registration
  // leaves the number of pictures as it is.
  ASSERT_TRUE(CMFCToolBar::AddToolBarForImageCollection(IDR_FX_TOOLBAR, IDB_FX_TOOLBAR_HOT));
  // Compared at the end, to notice windows left behind by the popup or its owner.
  const size_t windowsBefore = uitest::CountThreadWindows();
  auto* owner = new CFrameWnd;
  ASSERT_TRUE(owner->Create(nullptr, L"Owner", WS_OVERLAPPEDWINDOW, CRect(0, 0, 300, 200)));
  owner->ShowWindow(SW_SHOW);
  uitest::PumpPending();

  CMenu menu;
  ASSERT_TRUE(menu.CreatePopupMenu());
  menu.AppendMenu(MF_STRING, ID_FX_OPEN, L"Open");
  menu.AppendMenu(MF_STRING, kOtherCommand, L"Other");
  CMenu more;
  ASSERT_TRUE(more.CreatePopupMenu());
  more.AppendMenu(MF_STRING, ID_FX_REFRESH, L"Refresh");
  // Detach gives the submenu to the parent menu, which destroys it with itself. Otherwise the
  // destructor of more would destroy it as well.
  menu.AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(more.Detach()), L"More");

  std::vector<bool> pictures;
  uitest::WhenShown choose(uitest::kMenuClass, [&pictures](HWND shown) {
    HMENU popup = reinterpret_cast<HMENU>(::SendMessageW(shown, MN_GETHMENU, 0, 0));
    // The pictures are read while the menu is open. The submenu at position 2 is examined without
    // being opened, so its items must have been prepared too.
    pictures = {HasPicture(popup, 0), HasPicture(popup, 1), HasPicture(::GetSubMenu(popup, 2), 0)};
    uitest::ChooseMenuItem(shown, 1);
  });
  auto* popup = new CMFCPopupMenu;
  // The menu is shown and answered within Create, which is why the watcher is set up earlier and
  // checked directly afterwards.
  EXPECT_TRUE(popup->Create(owner, 10, 10, menu.m_hMenu, FALSE, TRUE));
  EXPECT_TRUE(choose.Fired());
  EXPECT_EQ(pictures, (std::vector<bool>{true, false, true})) << "open and refresh have pictures, other none";
  EXPECT_FALSE(HasPicture(menu.m_hMenu, 0)) << "the caller's menu is as it was";
  EXPECT_FALSE(HasPicture(::GetSubMenu(menu.m_hMenu, 2), 0));

  menu.DestroyMenu();
  owner->DestroyWindow();
  // Lets pending messages finish before the windows are counted.
  uitest::PumpPending();
  CWnd::DeleteTempMap();
  EXPECT_EQ(uitest::CountThreadWindows(), windowsBefore);
}
