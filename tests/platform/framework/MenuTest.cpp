/*
 * Checks how menus and accelerator tables are loaded from resources, how menu items are edited,
 * and how popup menus and message boxes give their answers. A popup or a box blocks the call that
 * opens it, so a uitest::WhenShown watcher is set up beforehand and answers from its callback. A
 * chosen command arrives either as a message recorded by the owner window or as the return value
 * of the call. The resource language, the resource handle and the suppression of message boxes are
 * shared settings, which the tests change for a few calls and then set back.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <vector>

#include "support/Printers.h"
#include "fixtures/FixtureIds.h"
#include "support/UiTestHelpers.h"

namespace {

// Positions count from 0 and include separators.
CString ItemText(CMenu& menu, UINT position) {
  CString text;
  menu.GetMenuString(position, text, MF_BYPOSITION);
  return text;
}

// Receives the commands of a popup menu.
class CMenuOwnerWnd : public CWnd {
public:
  std::vector<UINT> commands;
  // The window is created without WS_VISIBLE; it can still own a popup menu and receive its
  // commands.
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"FxMenuOwner", WS_OVERLAPPEDWINDOW, 0, 0, 300, 200,
                    nullptr, nullptr) != FALSE;
  }

protected:
  // One handler serves the whole id range and records which id came, so order and repetition can
  // be checked.
  void OnCommandRange(UINT id) { commands.push_back(id); }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CMenuOwnerWnd, CWnd)
  ON_COMMAND_RANGE(ID_FX_OPEN, ID_FX_CLOSE, OnCommandRange)
END_MESSAGE_MAP()

}  // namespace

TEST(Menus, LoadFromTheResourceChainInTheChosenLanguage) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_FX_MENU));
  EXPECT_EQ(ItemText(menu, 0), CString(L"File"));
  // Destroying also clears the handle, so the same object can load the next menu.
  menu.DestroyMenu();
  EXPECT_EQ(menu.m_hMenu, nullptr);

  // The language matters only while the menu is loaded. The texts are then part of the menu, so
  // the setting is reset before they are read.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_SWISS));
  ASSERT_TRUE(menu.LoadMenu(IDR_FX_MENU));
  AfxSetResourceLanguage(0);
  EXPECT_EQ(ItemText(menu, 0), CString(L"Datei"));
  // The literal is split because a hex escape takes in as many hex digits as follow; the e of the
  // ending would otherwise become part of the character code.
  EXPECT_EQ(ItemText(*menu.GetSubMenu(0), 3), CString(L"Schlie\x00DF" L"en"));
  menu.DestroyMenu();

  HMODULE extension = LoadLibraryW(L"fxextension.dll");
  ASSERT_NE(extension, nullptr);
  HINSTANCE previous = AfxGetResourceHandle();
  AfxSetResourceHandle(extension);
  ASSERT_TRUE(menu.LoadMenu(IDR_FX_MENU));
  AfxSetResourceHandle(previous);
  EXPECT_EQ(ItemText(menu, 0), CString(L"Extension"));
  menu.DestroyMenu();
  // The library is released only after its menu was destroyed and the previous resource handle was
  // set back.
  FreeLibrary(extension);

  EXPECT_FALSE(menu.LoadMenu(4713));
  EXPECT_EQ(menu.m_hMenu, nullptr);
}

TEST(Menus, ItemsAreAppendedChangedAndRemoved) {
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_FX_MENU));
  CMenu* file = menu.GetSubMenu(0);
  ASSERT_NE(file, nullptr);
  EXPECT_EQ(CMenu::FromHandle(file->m_hMenu), file);  // the same temporary object
  EXPECT_EQ(menu.GetMenuItemID(0), static_cast<UINT>(-1));  // a popup
  EXPECT_EQ(file->GetMenuItemCount(), 4);
  EXPECT_EQ(file->GetMenuItemID(2), 0u);  // the separator

  EXPECT_TRUE(file->AppendMenu(MF_STRING, 40020, L"Appended"));
  // Inserting at 0 shifts the rest: four items plus the appended one make five, and the new first
  // item moves the appended one to position 5.
  EXPECT_TRUE(file->InsertMenu(0, MF_BYPOSITION | MF_STRING, 40021, L"First"));
  EXPECT_EQ(ItemText(*file, 0), CString(L"First"));
  EXPECT_EQ(ItemText(*file, 5), CString(L"Appended"));
  // The item is found by its old id and gets a new text and a new id, but keeps its place.
  EXPECT_TRUE(file->ModifyMenu(40020, MF_BYCOMMAND | MF_STRING, 40022, L"Renamed"));
  EXPECT_EQ(file->GetMenuItemID(5), 40022u);

  // EnableMenuItem returns the previous state: enabled at the first call, grayed at the second,
  // and -1 for an id the menu does not have.
  EXPECT_EQ(file->EnableMenuItem(ID_FX_SAVE, MF_BYCOMMAND | MF_GRAYED), static_cast<UINT>(MF_ENABLED));
  EXPECT_EQ(file->EnableMenuItem(ID_FX_SAVE, MF_BYCOMMAND | MF_ENABLED), static_cast<UINT>(MF_GRAYED));
  EXPECT_EQ(file->EnableMenuItem(49999, MF_BYCOMMAND | MF_ENABLED), static_cast<UINT>(-1));
  file->CheckMenuItem(ID_FX_OPEN, MF_BYCOMMAND | MF_CHECKED);
  EXPECT_TRUE(file->GetMenuState(ID_FX_OPEN, MF_BYCOMMAND) & MF_CHECKED);

  EXPECT_TRUE(file->DeleteMenu(0, MF_BYPOSITION));
  EXPECT_TRUE(file->RemoveMenu(40022, MF_BYCOMMAND));
  // The inserted and the renamed item are gone, which leaves the four that were loaded.
  EXPECT_EQ(file->GetMenuItemCount(), 4);

  // A popup removed from its menu lives on; deleted, it is gone.
  HMENU popup = file->m_hMenu;
  EXPECT_TRUE(menu.RemoveMenu(0, MF_BYPOSITION));
  EXPECT_TRUE(IsMenu(popup));
  CMenu owned;
  EXPECT_TRUE(owned.Attach(popup));
  // An attached object takes precedence over the temporary one that FromHandle gave before.
  EXPECT_EQ(CMenu::FromHandle(popup), &owned);
  // Temporary objects, file among them, must not be used after this. The menu itself stays,
  // because owned holds it.
  CMenu::DeleteTempMap();
  EXPECT_TRUE(owned.DestroyMenu());
  EXPECT_FALSE(IsMenu(popup));

  CMenu built;
  ASSERT_TRUE(built.CreatePopupMenu());
  EXPECT_TRUE(built.AppendMenu(MF_STRING, 1, L"One"));
  EXPECT_TRUE(built.AppendMenu(MF_SEPARATOR));
  EXPECT_EQ(built.GetMenuItemCount(), 2);
}

TEST(Menus, APopupMenuSendsTheChosenCommandToItsOwner) {
  CMenuOwnerWnd owner;
  ASSERT_TRUE(owner.Make());
  CMenu menu;
  ASSERT_TRUE(menu.LoadMenu(IDR_FX_MENU));
  CMenu* popup = menu.GetSubMenu(0);

  uitest::WhenShown choose(uitest::kMenuClass, [](HWND shown) { uitest::ChooseMenuItem(shown, 1); });
  // Without TPM_RETURNCMD the result only tells success, and the command travels to the owner as a
  // message; hence the pumping before the check.
  EXPECT_TRUE(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, 20, 20, &owner));
  EXPECT_TRUE(choose.Fired());
  uitest::PumpPending();
  EXPECT_EQ(owner.commands, std::vector<UINT>{ID_FX_SAVE});

  // Closed without a choice: no command.
  uitest::WhenShown cancel(uitest::kMenuClass, [](HWND shown) { uitest::ChooseMenuItem(shown, -1); });
  // With TPM_RETURNCMD the id is the result, 0 for no choice, and TPM_NONOTIFY keeps messages from
  // the owner, so its list stays at one entry.
  EXPECT_EQ(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, &owner), 0);
  EXPECT_TRUE(cancel.Fired());
  uitest::PumpPending();
  EXPECT_EQ(owner.commands.size(), 1u);

  // The chosen command as the result.
  uitest::WhenShown first(uitest::kMenuClass, [](HWND shown) { uitest::ChooseMenuItem(shown, 0); });
  EXPECT_EQ(popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, 20, 20, &owner),
            ID_FX_OPEN);
  owner.DestroyWindow();
}

TEST(Accelerators, TablesComeFromTheResourceChain) {
  HACCEL table = AfxLoadAccelTable(MAKEINTRESOURCEW(IDR_FX_ACCEL));
  ASSERT_NE(table, nullptr);
  ACCEL entries[8] = {};
  // The buffer has room for more than the expected three, so surplus entries would show in the
  // count.
  ASSERT_EQ(CopyAcceleratorTableW(table, entries, 8), 3);
  EXPECT_EQ(entries[0].key, VK_F5);
  EXPECT_EQ(entries[0].cmd, ID_FX_REFRESH);
  // The mask keeps two flags: F5 must be a virtual key without Ctrl, while the O entry further
  // down needs both.
  EXPECT_EQ(entries[0].fVirt & (FVIRTKEY | FCONTROL), FVIRTKEY);
  EXPECT_EQ(entries[2].key, 'O');
  EXPECT_EQ(entries[2].cmd, ID_FX_OPEN);
  EXPECT_EQ(entries[2].fVirt & (FVIRTKEY | FCONTROL), FVIRTKEY | FCONTROL);
  DestroyAcceleratorTable(table);
  EXPECT_EQ(AfxLoadAccelTable(MAKEINTRESOURCEW(4714)), nullptr);
}

TEST(MessageBoxes, ABoxIsAnsweredFromTheTest) {
  CWnd owner;
  ASSERT_TRUE(owner.CreateEx(0, nullptr, L"FxBoxOwner", WS_OVERLAPPED, 0, 0, 100, 100, nullptr, nullptr));
  std::wstring text;
  uitest::WhenShown answer(uitest::kDialogClass, [&](HWND box) {
    text = uitest::WindowText(GetDlgItem(box, 0xFFFF));  // the box's text control
    uitest::PressButton(box, IDNO);
  });
  EXPECT_EQ(owner.MessageBox(L"Save the changes?", L"Question", MB_YESNO | MB_ICONQUESTION), IDNO);
  EXPECT_TRUE(answer.Fired());
  EXPECT_EQ(text, L"Save the changes?");
  // The text is also remembered for a box that was really shown.
  EXPECT_EQ(AfxGetLastMessageBoxText(), CString(L"Save the changes?"));

  // Switched off for tests, no box appears at all.
  AfxSetMessageBoxSuppressed(true, IDYES);
  // The answer given when switching off, IDYES, comes back directly, so no watcher is needed.
  EXPECT_EQ(owner.MessageBox(L"Again?", nullptr, MB_YESNO), IDYES);
  AfxSetMessageBoxSuppressed(false);
  owner.DestroyWindow();
}
