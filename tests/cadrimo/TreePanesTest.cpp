// The module tree pane and the favourites pane in a main frame: which
// modules they list at which user level, double clicks, the neutral names,
// the rebuild message, the context menu's favourite entry, and favourites
// kept, moved and read back.
#include "CadrimoTestSupport.h"
#include "sivrane/sivrane.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

#include <string>
#include <vector>

namespace {

using cadtest::AddChild;

// Counts the dialogs it was asked to open.
class CDialogModule : public CModule {
public:
  void OnPopupDialog() override { ++opened; }
  int opened = 0;
};

// The tests send these ids straight to the panes instead of clicking buttons. That the toolbars
// carry the same ids is checked in a test of its own.
constexpr UINT kRebuild = 32835;
constexpr UINT kReset = 32829;
constexpr UINT kAddFavourite = 32831;
constexpr UINT kTreeNeutral = 32837;
constexpr UINT kMoveUp = 32832;
constexpr UINT kMoveDown = 32833;
constexpr UINT kRemove = 32834;
constexpr UINT kListNeutral = 32836;

// Real panes in a real main frame over a small module tree. SetUp creates the windows but attaches
// no pane to the tree, so each test chooses what is attached and in which order.
class TreePanes : public testing::Test {
protected:
  // root: Motor; Gear (level 5) with Shaft (1) and Secret (3) with Inner
  // (0); Lamp.
  void SetUp() override {
    ASSERT_TRUE(m_project.ok);
    m_root = new CModule(L"Base", 0);
    m_root->Create(L"Root", nullptr);
    m_motor = Add(m_root, L"Motor", L"Antrieb", L"Motor", 0, 3);
    m_gear = Add(m_root, L"Gear", L"Getriebe", L"Gearbox", 5, 4);
    m_shaft = Add(m_gear, L"Shaft", L"Welle", L"Shaft", 1, 5);
    m_secret = Add(m_gear, L"Secret", L"Geheim", L"Secret", 3, 90);
    // Inner would be allowed at every level by its own setting, but its parent needs 3. This shows
    // that a hidden module hides what is below it.
    Add(m_secret, L"Inner", L"Innen", L"Inner", 0, 6);
    m_lamp = Add(m_root, L"Lamp", L"Lampe", L"Lamp", 0, 7);
    m_manager.Attach(m_root);

    m_frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(m_frame->Open(m_app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 900, 700)));
    const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN;
    ASSERT_TRUE(m_treePane.Create(L"Modules", m_frame, CRect(0, 0, 250, 400), TRUE, 601, style | CBRS_LEFT));
    ASSERT_TRUE(m_favourites.Create(L"Favourites", m_frame, CRect(0, 0, 300, 200), TRUE, 602, style | CBRS_BOTTOM));
    // Lets the messages left over from creating the windows be handled, so that none arrives in
    // the middle of a test.
    uitest::PumpPending();
  }
  void TearDown() override {
    // The panes go first, while the modules they list still exist, and the modules go last. The
    // application's window pointer is cleared before the frame is destroyed, so it never points to
    // a window that is gone.
    m_treePane.DestroyWindow();
    m_favourites.DestroyWindow();
    m_app.m_pMainWnd = nullptr;
    m_frame->DestroyWindow();
    uitest::PumpPending();
    m_manager.DeleteModules();
  }

  CModule* Add(CModule* parent, const wchar_t* instance, const wchar_t* name, const wchar_t* neutral, int level,
               int bitmap) {
    // Modules from Add are CDialogModule objects although the fixture keeps them as CModule
    // pointers. Dialog relies on this.
    auto* module = new CDialogModule;
    AddChild(parent, instance, module);
    module->SetUserIfName(name, neutral);
    module->SetMinUserLevel(level);
    module->SetBitmapId(bitmap);
    return module;
  }
  // The cast is unchecked. It holds for modules made by Add, but not for m_root, which is a plain
  // CModule.
  static CDialogModule* Dialog(CModule* module) { return static_cast<CDialogModule*>(module); }

  CModuleTreeCtrl& Tree() { return m_treePane.TreeControl(); }

  // The items as "name" with two blanks per level, in display order.
  std::vector<std::wstring> Items(HTREEITEM parent = TVI_ROOT, int depth = 0) {
    std::vector<std::wstring> items;
    CTreeCtrl& tree = Tree();
    // TVI_ROOT is no item that could be asked for children, so the top level starts at GetRootItem
    // and deeper ones at GetChildItem. Items below a collapsed parent are listed as well, and
    // "Welle" at depth 1 becomes "  Welle".
    for (HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); item;
         item = tree.GetNextSiblingItem(item)) {
      items.push_back(std::wstring(2 * depth, L' ') + tree.GetItemText(item).GetString());
      for (auto& child : Items(item, depth + 1))
        items.push_back(child);
    }
    return items;
  }
  // The rows the pane shows at its present level. Favourites below returns the kept modules
  // instead, including those hidden by the level, with a blank after each name, as in "Lamp Secret
  // ".
  std::vector<std::wstring> ListTexts() {
    std::vector<std::wstring> texts;
    CListCtrl& list = m_favourites.ListControl();
    for (int i = 0; i < list.GetItemCount(); ++i)
      texts.push_back(list.GetItemText(i, 0).GetString());
    return texts;
  }
  std::wstring Favourites() { return cadtest::InstanceNames(m_favourites.Favourites()); }
  // A point on the item's label in the tree's client coordinates.
  CPoint OnLabel(CModule* module) {
    CRect rect;
    // TRUE asks for the rectangle of the text alone, so its centre hits the label and not the free
    // space beside it. The item must not lie under a collapsed parent, as there is no rectangle
    // for it then.
    Tree().GetItemRect(module->TreeItem(), &rect, TRUE);
    return rect.CenterPoint();
  }
  bool Expanded(CModule* module) {
    return (Tree().GetItemState(module->TreeItem(), TVIS_EXPANDED) & TVIS_EXPANDED) != 0;
  }
  // SendMessage returns after the pane has handled the command, so the result can be checked at
  // once without pumping messages.
  void Command(CWnd& pane, UINT id) { pane.SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  void Select(CModule* module) {
    int index = -1;
    CListCtrl& list = m_favourites.ListControl();
    for (int i = 0; i < list.GetItemCount(); ++i)
      if (reinterpret_cast<CModule*>(list.GetItemData(i)) == module)
        index = i;
    ASSERT_GE(index, 0);
    // Index -1 addresses all rows and clears the old selection first. Otherwise two rows could be
    // selected and the command would not be tied to one module.
    list.SetItemState(-1, 0, LVIS_SELECTED);
    list.SetItemState(index, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  }
  // The context menu of the tree at a module's label, described as
  // "id text|" entries; chooses the entry with the id (0: none).
  std::wstring TreeMenu(CModule* module, UINT choose) {
    std::wstring described;
    // The watcher has to be set up before the message is sent, because the menu keeps SendMessage
    // from returning until it is closed. The callback runs meanwhile, reads the entries and closes
    // the menu.
    uitest::WhenShown watcher(uitest::kMenuClass, [&](HWND menuWindow) {
      HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
      // Stays -1 if no entry has the wanted id, and the menu is then closed without a choice. This
      // covers 0 as well as an id that is not offered.
      int position = -1;
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[100] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
        const UINT state = GetMenuState(menu, static_cast<UINT>(i), MF_BYPOSITION);
        // Separators are left out of the description but still counted by i, so position remains
        // the true place in the menu.
        if (state & MF_SEPARATOR)
          continue;
        const UINT id = GetMenuItemID(menu, i);
        if (id == choose)
          position = i;
        described += std::to_wstring(id) + L" " + text + ((state & MF_GRAYED) ? L" (grey)" : L"") + L"|";
      }
      uitest::ChooseMenuItem(menuWindow, position);
    });
    CPoint point = OnLabel(module);
    // WM_CONTEXTMENU carries screen coordinates, while OnLabel returns client coordinates of the
    // tree.
    Tree().ClientToScreen(&point);
    m_treePane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Tree().m_hWnd), MAKELPARAM(point.x, point.y));
    // The chosen command may still be waiting in the queue. It has to be handled before the caller
    // looks at the favourites.
    uitest::PumpPending();
    EXPECT_TRUE(watcher.Fired());
    return described;
  }

  // Declared first, so it exists before the application, the manager and the panes are constructed
  // and is destroyed after them.
  cadtest::CMemoryProject m_project;
  CWinApp m_app{L"CadrimoPanes"};
  uitest::CTestMainFrame* m_frame = nullptr;
  CModuleTreeManager m_manager;
  CModuleTreePane m_treePane;
  CModuleFavoritesPane m_favourites;
  CModule* m_root = nullptr;
  CModule* m_motor = nullptr;
  CModule* m_gear = nullptr;
  CModule* m_shaft = nullptr;
  CModule* m_secret = nullptr;
  CModule* m_lamp = nullptr;
};

TEST_F(TreePanes, WithoutTreeOrAtLevelZeroOnlyNotAvailableIsShown) {
  EXPECT_TRUE(Items().empty()) << "empty until attached or refreshed";
  m_treePane.RefreshTree(2);
  EXPECT_EQ(Items(), (std::vector<std::wstring>{L"(not available)"})) << "no tree attached";
  m_treePane.AttachModuleTree(&m_manager);
  EXPECT_EQ(m_manager.AttachedWindow(), &m_treePane);
  // Attaching fills the tree without a further refresh. At level 2 it has four items: Motor, Gear,
  // Shaft and Lamp.
  EXPECT_EQ(Items().size(), 4u);
  m_treePane.RefreshTree(0);
  EXPECT_EQ(Items(), (std::vector<std::wstring>{L"(not available)"}));
  m_treePane.RefreshTree(-1);
  EXPECT_EQ(Items(), (std::vector<std::wstring>{L"(not available)"})) << "a negative level keeps level 0";
  // The text is fetched during the refresh, so the language can be set back before the items are
  // read. It must be set back, or the following checks would meet German texts.
  AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL));
  m_treePane.RefreshTree(-1);
  AfxSetResourceLanguage(0);
  // A hex escape runs on for as long as hex digits follow. Here it ends at the g; before a letter
  // from a to f the literal would have to be split.
  EXPECT_EQ(Items(), (std::vector<std::wstring>{L"(nicht verf\x00FCgbar)"}));
}

// Children of the root are listed whatever their own level is: Gear needs 5 and appears at level
// 1. Below them a module needs its level, and its parent must be listed, so Secret and with it
// Inner, whose own level is 0, first appear at 3.
TEST_F(TreePanes, ModulesAreListedByTheirLevelBelowTheRootsChildren) {
  m_treePane.AttachModuleTree(&m_manager);
  const struct Case {
    int level;
    std::vector<std::wstring> items;
  } cases[] = {
      {1, {L"Antrieb", L"Getriebe", L"  Welle", L"Lampe"}},
      {2, {L"Antrieb", L"Getriebe", L"  Welle", L"Lampe"}},
      {3, {L"Antrieb", L"Getriebe", L"  Welle", L"  Geheim", L"    Innen", L"Lampe"}},
  };
  for (const Case& c : cases) {
    m_treePane.RefreshTree(c.level);
    EXPECT_EQ(Items(), c.items) << "level " << c.level;
  }
  EXPECT_EQ(Tree().UserLevel(), 3);
  int image = -1;
  int selected = -1;
  // The bitmap id is used directly as an index into the image list, for the normal and the
  // selected state alike. It has to stay below the 96 images counted here.
  Tree().GetItemImage(m_secret->TreeItem(), image, selected);
  EXPECT_EQ(image, 90) << "the module's tree bitmap id";
  EXPECT_EQ(selected, 90);
  EXPECT_EQ(Tree().GetImageList(TVSIL_NORMAL)->GetImageCount(), 96);
}

// Being listed and being opened are two separate checks. Gear is listed as a child of the root,
// but its level 5 keeps it from opening, and the double click goes on to the control.
TEST_F(TreePanes, DoubleClicksOpenOnlyModulesTheLevelAllows) {
  m_treePane.AttachModuleTree(&m_manager);
  Tree().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(OnLabel(m_motor).x, OnLabel(m_motor).y));
  EXPECT_EQ(Dialog(m_motor)->opened, 1);

  ASSERT_FALSE(Expanded(m_gear));
  Tree().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(OnLabel(m_gear).x, OnLabel(m_gear).y));
  EXPECT_EQ(Dialog(m_gear)->opened, 0) << "level 5 is above the pane's level 2";
  EXPECT_TRUE(Expanded(m_gear)) << "the control's own handling expands it";

  CRect client;
  Tree().GetClientRect(&client);
  // The few short items do not reach the lower right corner, so this point hits none of them. The
  // sum stays at the 1 from Motor's double click.
  Tree().SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.right - 2, client.bottom - 2));
  EXPECT_EQ(Dialog(m_motor)->opened + Dialog(m_lamp)->opened, 1) << "beside the items nothing happens";
}

TEST_F(TreePanes, NeutralNamesKeepTheTreeAndRebuildingCollapsesIt) {
  m_treePane.AttachModuleTree(&m_manager);
  // The expanded state is the probe of this test: switching the names changes the texts in place
  // and keeps it, while a rebuild makes new items and loses it.
  Tree().Expand(m_gear->TreeItem(), TVE_EXPAND);
  Command(m_treePane, kTreeNeutral);
  EXPECT_EQ(Items(), (std::vector<std::wstring>{L"Motor", L"Gearbox", L"  Shaft", L"Lamp"}));
  EXPECT_TRUE(Expanded(m_gear));
  Command(m_treePane, kReset);
  EXPECT_FALSE(Expanded(m_gear)) << "home view collapses the top level";
  // Expanded again, since the reset has just collapsed it. Otherwise the check after the rebuild
  // would pass without any rebuild.
  Tree().Expand(m_gear->TreeItem(), TVE_EXPAND);
  Command(m_treePane, kRebuild);
  EXPECT_FALSE(Expanded(m_gear));
  EXPECT_EQ(Items().front(), L"Motor") << "the rebuild keeps the neutral names";
}

TEST_F(TreePanes, TheRebuildMessageSelectsTheModuleItNames) {
  m_treePane.AttachModuleTree(&m_manager);
  m_manager.DoCommand(L"RepaintTree", 0, m_shaft);  // the manager posts to the pane
  m_manager.RepaintTree(m_shaft);
  // The requests are only posted, so the pane changes nothing until the queue is pumped. The item
  // handle is read after that, because a rebuild gives the module a new one.
  uitest::PumpPending();
  ASSERT_NE(m_shaft->TreeItem(), nullptr);
  EXPECT_EQ(Tree().GetSelectedItem(), m_shaft->TreeItem());
  EXPECT_TRUE(Expanded(m_gear)) << "made visible";

  // This module was never in the tree; it stands for one just taken out. The message carries its
  // bare address, so it must live until the queue has been pumped. Nothing may be selected for it
  // afterwards.
  CModule removed;
  m_treePane.PostMessage(WM_SYSTREE_REBUILD, CModuleTreeManager::changeRemoved, reinterpret_cast<LPARAM>(&removed));
  uitest::PumpPending();
  EXPECT_EQ(Tree().GetSelectedItem(), nullptr);
  EXPECT_EQ(Items().size(), 4u);
}

TEST_F(TreePanes, TheContextMenuOffersFavouritesOnlyWithAFavouritesPane) {
  m_treePane.AttachModuleTree(&m_manager);
  // Without a favourites pane the wanted entry is missing, so the helper closes the menu without a
  // choice and the description shows the one entry left.
  EXPECT_EQ(TreeMenu(m_motor, 10099), L"10000 Module Info|");
  EXPECT_EQ(Tree().GetSelectedItem(), m_motor->TreeItem()) << "the right click selects";
  Tree().SendMessage(WM_COMMAND, MAKEWPARAM(10099, 0), 0);  // nothing to add to

  // The favourites pane is attached first and the tree after it. Attaching the tree then serves
  // both panes, which is why m_favourites needs no call of its own here.
  m_treePane.AttachFavouritesPane(&m_favourites);
  m_treePane.AttachModuleTree(&m_manager);
  EXPECT_EQ(TreeMenu(m_motor, 10099), L"10000 Module Info|10099 Add Favourite|");
  EXPECT_EQ(Favourites(), L"Motor ");
  // Motor has become a favourite through the menu before, so the entry is still there but grey.
  EXPECT_EQ(TreeMenu(m_motor, 0), L"10000 Module Info|10099 Add Favourite (grey)|");
  EXPECT_EQ(ListTexts(), (std::vector<std::wstring>{L"Antrieb"}));
}

TEST_F(TreePanes, FavouritesAreReadBackWithoutVanishedOrRetypedModules) {
  CResourceList stored(CSeaBase::ApplicationSea(), L"ModuleFavourites");
  // Each row holds an instance name and a type. "Vanished" has no module, Motor is stored with
  // another type than it has, and both are dropped. Lamp and Secret fit and are kept in the stored
  // order.
  const wchar_t* lines[][2] = {{L"Lamp", L"CModule"}, {L"Vanished", L"CModule"}, {L"Motor", L"COther"},
                               {L"Secret", L"CModule"}};
  for (const auto& line : lines) {
    CResourceEntry* entry = stored.AddLineTail();
    entry->SetText(line[0], 0);
    entry->SetText(line[1], 1);
  }
  m_treePane.AttachFavouritesPane(&m_favourites);
  // The stored list is read at this point, so the rows above have to be written before it.
  m_treePane.AttachModuleTree(&m_manager);
  EXPECT_EQ(Favourites(), L"Lamp Secret ");
  // The kept list and the shown list differ on purpose: Secret needs level 3 and has no row at
  // level 2, but dropping it would lose the favourite for users with a higher level.
  EXPECT_EQ(ListTexts(), (std::vector<std::wstring>{L"Lampe"})) << "Secret is above level 2 but kept";
  EXPECT_EQ(m_favourites.ListControl().GetItemText(0, 1), L"Lamp");
  EXPECT_EQ(m_favourites.ListControl().GetItemText(0, 2), L"CModule");

  // The toolbar command takes the module selected in the tree. It is sent twice to show that a
  // module already in the list is not added again.
  Tree().SelectItem(m_motor->TreeItem());
  Command(m_treePane, kAddFavourite);
  Command(m_treePane, kAddFavourite);
  EXPECT_EQ(Favourites(), L"Lamp Secret Motor ") << "added once";

  m_favourites.LookupFavorites(2);
  // A second list object under the same name reads what was stored, not what the pane holds in
  // memory. Secret at index 1 shows that a hidden favourite also keeps its place.
  CResourceList written(CSeaBase::ApplicationSea(), L"ModuleFavourites");
  ASSERT_EQ(written.NrElements(), 3u);
  EXPECT_EQ(written.GetLineByIndex(1)->GetString(0), L"Secret") << "hidden favourites are stored too";
  EXPECT_EQ(written.GetLineByIndex(2)->GetString(0), L"Motor");

  // Detaching empties the list in memory and must not store that empty list. Attaching again
  // brings back all three.
  m_favourites.AttachModuleTree(nullptr);
  EXPECT_EQ(Favourites(), L"");
  m_favourites.AttachModuleTree(&m_manager);
  EXPECT_EQ(Favourites(), L"Lamp Secret Motor ");
}

TEST_F(TreePanes, FavouritesMoveWithinTheListAndLevelZeroKeepsThemAsTheyAre) {
  m_favourites.AttachModuleTree(&m_manager);
  for (CModule* module : {m_motor, m_lamp, m_shaft})
    m_favourites.AddFavourite(module, true);
  m_favourites.AddFavourite(m_lamp, true);
  EXPECT_EQ(Favourites(), L"Motor Lamp Shaft ");

  // Each row starts from the order the row before has left, so rows can't be moved or removed
  // alone. Lamp going up turns "Motor Lamp Shaft" into "Lamp Motor Shaft", and going down turns it
  // back.
  const struct Case {
    CModule* module;
    UINT command;
    const wchar_t* after;
  } moves[] = {
      {m_motor, kMoveUp, L"Motor Lamp Shaft "},   // first already
      {m_shaft, kMoveDown, L"Motor Lamp Shaft "},  // last already
      {m_lamp, kMoveUp, L"Lamp Motor Shaft "},
      {m_lamp, kMoveDown, L"Motor Lamp Shaft "},
      {m_motor, kMoveDown, L"Lamp Motor Shaft "},
  };
  for (const Case& c : moves) {
    Select(c.module);
    Command(m_favourites, c.command);
    EXPECT_EQ(Favourites(), c.after) << c.module->InstanceName().GetString() << " " << c.command;
    // The moved module has to stay selected, so that a user can press the button several times to
    // move it on.
    EXPECT_EQ(m_favourites.ListControl().SelectedModule(), c.module) << "selected again";
  }

  Select(m_motor);
  Command(m_favourites, kListNeutral);
  EXPECT_EQ(ListTexts(), (std::vector<std::wstring>{L"Lamp", L"Motor", L"Shaft"}));
  EXPECT_EQ(m_favourites.ListControl().SelectedModule(), m_motor) << "the selection stays";

  // The false switches the neutral names off again, so the German ones return. At level 0 only
  // Motor and Lamp keep a row.
  m_favourites.RefreshList(0, false);
  EXPECT_EQ(ListTexts(), (std::vector<std::wstring>{L"Lampe", L"Antrieb"})) << "Shaft needs level 1";
  // Three ways to change the list are tried at level 0, by call and by command, and all are
  // ignored. Moving changes the order but not which modules are in the list, and is still allowed.
  m_favourites.AddFavourite(m_gear, true);
  m_favourites.RemoveFavourite(m_lamp);
  Select(m_lamp);
  Command(m_favourites, kRemove);
  EXPECT_EQ(Favourites(), L"Lamp Motor Shaft ") << "level 0 changes no favourite";
  Select(m_motor);
  Command(m_favourites, kMoveUp);
  EXPECT_EQ(Favourites(), L"Motor Lamp Shaft ") << "but moving still works";

  // The level has to be raised first: Shaft needs 1 and would have no row to select at level 0.
  m_favourites.RefreshList(2, false);
  Select(m_shaft);
  Command(m_favourites, kRemove);
  EXPECT_EQ(Favourites(), L"Motor Lamp ");
  EXPECT_EQ(ListTexts(), (std::vector<std::wstring>{L"Antrieb", L"Lampe"}));
}

TEST_F(TreePanes, ToolbarsCarryTheirCommandsWithTheLibrarysTooltips) {
  const struct Case {
    CModuleTreeToolbar* toolbar;
    std::vector<UINT> commands;
    std::vector<std::wstring> tips;
  } cases[] = {
      {&m_treePane.Toolbar(),
       {kReset, kRebuild, kAddFavourite, kTreeNeutral},
       {L"Home View", L"Update module tree", L"Add Favorite", L"Switch to alternate language"}},
      {&m_favourites.Toolbar(),
       {kMoveUp, kMoveDown, kRemove, kListNeutral},
       {L"Move favourite in list up", L"Move favourite in list down", L"Delete favourite",
        L"Switch to alternate language"}},
  };
  for (const Case& c : cases) {
    // Stops here if the count is wrong, since the loop below uses the index for the buttons and
    // for both vectors, which are therefore in the order of the buttons.
    ASSERT_EQ(c.toolbar->GetCount(), 4);
    EXPECT_FALSE(c.toolbar->AllowShowOnList());
    // A toolbar sends its commands to its owner. With the pane as owner they arrive there, which
    // is where the other tests send them directly.
    EXPECT_EQ(c.toolbar->GetOwner(), c.toolbar->GetParent()) << "the pane serves it";
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(c.toolbar->GetItemID(i), c.commands[static_cast<size_t>(i)]);
      CString tip;
      EXPECT_TRUE(c.toolbar->OnUserToolTip(c.toolbar->GetButton(i), tip));
      EXPECT_EQ(tip, c.tips[static_cast<size_t>(i)].c_str());
    }
  }
}

TEST_F(TreePanes, TheFavouritesMenuRemovesAndBesideTheItemsThereIsNone) {
  m_favourites.AttachModuleTree(&m_manager);
  m_favourites.AddFavourite(m_motor, true);
  m_favourites.AddFavourite(m_lamp, true);
  CListCtrl& list = m_favourites.ListControl();
  Select(m_lamp);
  std::wstring described;
  {
    // The braces around this part end the watcher before the next one starts, as both wait for the
    // same window class. Unlike in TreeMenu, separators are not skipped, so the expected text also
    // shows that the menu has none.
    uitest::WhenShown watcher(uitest::kMenuClass, [&](HWND menuWindow) {
      HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
      int position = -1;
      for (int i = 0; i < GetMenuItemCount(menu); ++i) {
        wchar_t text[100] = {};
        GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
        described += std::to_wstring(GetMenuItemID(menu, i)) + L" " + text + L"|";
        if (GetMenuItemID(menu, i) == 10099)
          position = i;
      }
      uitest::ChooseMenuItem(menuWindow, position);
    });
    CRect rect;
    // Row 1 is Lamp, which was added second and selected above.
    list.GetItemRect(1, &rect, LVIR_LABEL);
    CPoint point = rect.CenterPoint();
    list.ClientToScreen(&point);
    m_favourites.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(point.x, point.y));
    uitest::PumpPending();
    EXPECT_TRUE(watcher.Fired());
  }
  EXPECT_EQ(described, L"10000 Module Info|10099 Remove Favourite|");
  EXPECT_EQ(Favourites(), L"Motor ");

  // If a menu did open here, the callback would close it without a choice. Otherwise the message
  // sent below would not return and the test would hang instead of failing.
  uitest::WhenShown none(uitest::kMenuClass, [](HWND menuWindow) { uitest::ChooseMenuItem(menuWindow, -1); }, 300);
  CRect client;
  list.GetClientRect(&client);
  CPoint beside(client.right - 3, client.bottom - 3);
  list.ClientToScreen(&beside);
  m_favourites.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(list.m_hWnd), MAKELPARAM(beside.x, beside.y));
  // Pumping for 400 outlasts the 300 given to the watcher, so a menu that comes late is still
  // noticed.
  uitest::PumpFor(400);
  EXPECT_FALSE(none.Fired());
  EXPECT_EQ(Favourites(), L"Motor ");
}

}  // namespace

namespace {

// The module-tree window that CModuleTree::OpenView opens in the main frame.
class TreeWindow : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_project.ok);
    CModuleTreeView::InstallTreeWindow();
    m_frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(m_frame->Open(m_app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 900, 700)));
    auto* root = new CModule(L"Base", 0);
    root->Create(L"Root", nullptr);
    CModule* gear = AddChild(root, L"Gear");
    gear->SetUserIfName(L"Getriebe", L"Gearbox");
    // Level 9 on Gear and Shaft shows that this window ignores levels. In the pane Shaft would be
    // hidden with such a setting.
    gear->SetMinUserLevel(9);
    CModule* shaft = AddChild(gear, L"Shaft");
    shaft->SetUserIfName(L"Welle", L"Shaft");
    shaft->SetMinUserLevel(9);
    AddChild(root, L"Lamp")->SetUserIfName(L"Lampe", L"Lamp");
    m_tree.Init(root);
  }
  void TearDown() override {
    // The view is closed before the modules are deleted, because its items refer to them. The
    // frame it was opened in goes last.
    m_tree.CloseView();
    m_tree.DeleteModules();
    m_app.m_pMainWnd = nullptr;
    m_frame->DestroyWindow();
    uitest::PumpPending();
  }
  // Same walk as in the pane tests, but over a given control. The window shows the root module
  // itself, so its name stands at depth 0 and its children at depth 1.
  std::vector<std::wstring> Items(CTreeCtrl& tree, HTREEITEM parent, int depth) {
    std::vector<std::wstring> items;
    for (HTREEITEM item = parent == TVI_ROOT ? tree.GetRootItem() : tree.GetChildItem(parent); item;
         item = tree.GetNextSiblingItem(item)) {
      items.push_back(std::wstring(2 * depth, L' ') + tree.GetItemText(item).GetString());
      for (auto& child : Items(tree, item, depth + 1))
        items.push_back(child);
    }
    return items;
  }

  cadtest::CMemoryProject m_project;
  CWinApp m_app{L"CadrimoTreeWindow"};
  uitest::CTestMainFrame* m_frame = nullptr;
  CModuleTree m_tree;
};

TEST_F(TreeWindow, ShowsTheRootAndEveryModuleInAStandaloneFrame) {
  // The title is set before opening. It is also the name under which the window's state is kept,
  // as the last checks of this test show.
  m_tree.WindowTitle(L"Bench modules");
  m_tree.OpenView(true);
  ASSERT_EQ(m_tree.ViewIsOpen(), 1);
  CWnd* frame = m_tree.View()->FrameWindow();
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsKindOf(RUNTIME_CLASS(CStandaloneFrameWnd)));
  EXPECT_EQ(uitest::WindowText(frame->m_hWnd), L"Bench modules");
  CTreeCtrl* tree = m_tree.View()->TreeControl();
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(Items(*tree, TVI_ROOT, 0),
            (std::vector<std::wstring>{L"Base", L"  Getriebe", L"    Welle", L"  Lampe"}))
      << "whatever the user level";
  // The root starts expanded, so its children can be seen without a click.
  EXPECT_EQ(tree->GetItemState(m_tree.RootModule()->TreeItem(), TVIS_EXPANDED) & TVIS_EXPANDED,
            static_cast<UINT>(TVIS_EXPANDED));
  EXPECT_EQ(tree->GetStyle() & (TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT),
            static_cast<DWORD>(TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT));

  CModule* added = AddChild(m_tree.FindModule(L"Gear"), L"Brake");
  // The names are set before the view is told, so the new item can be made with them. The command
  // is what brings the module into the open window: 4 items become 5.
  added->SetUserIfName(L"Bremse", L"Brake");
  m_tree.DoCommand(L"AddModuleToTreeView", 1, added);
  EXPECT_EQ(Items(*tree, TVI_ROOT, 0).size(), 5u);

  // From here on frame and tree must not be used any more, as closing destroys their windows. The
  // checks below therefore ask only the module tree and the stored settings.
  frame->SendMessage(WM_CLOSE);
  uitest::PumpPending();
  EXPECT_EQ(m_tree.ViewIsOpen(), 0) << "the frame told the tree";
  EXPECT_EQ(CFensterManager::OpenInitially(L"Bench modules"), false);
  // The key is built from the title, with the blank replaced by an underscore: "Bench modules"
  // becomes "Bench_modules-Fensterpos".
  EXPECT_NE(CSeaBase::PreferenceSea()->FindEntry(L"Bench_modules-Fensterpos"), nullptr) << "its placement is kept";
}

}  // namespace

namespace {

class CCountingModule : public CModule {
public:
  void OnPopupDialog() override { ++opened; }
  void DisplayHelp() override { ++helped; }
  int opened = 0;
  int helped = 0;
};

// Adds a module that counts its calls to the tree of the base fixture and opens the window, so the
// tests can send input straight to the control.
class TreeWindowInput : public TreeWindow {
protected:
  void SetUp() override {
    // The base goes first, since it creates the root that the counting module is hung under.
    TreeWindow::SetUp();
    m_module = new CCountingModule;
    // Added before the window opens, so the module is listed with the others and needs no
    // AddModuleToTreeView.
    AddChild(m_tree.RootModule(), L"Counter", m_module);
    m_module->SetUserIfName(L"Z\x00E4hler", L"Counter");
    m_module->SetMinUserLevel(9);
    m_tree.OpenView(true);
    ASSERT_EQ(m_tree.ViewIsOpen(), 1);
    // Valid only while the view is open. TearDown of the base closes it.
    m_control = m_tree.View()->TreeControl();
  }
  CPoint OnLabel() {
    CRect rect;
    m_control->GetItemRect(m_module->TreeItem(), &rect, TRUE);
    return rect.CenterPoint();
  }
  CCountingModule* m_module = nullptr;
  CTreeCtrl* m_control = nullptr;
};

TEST_F(TreeWindowInput, DoubleClickOpensAnyModuleAndHelpGoesToTheSelectedOne) {
  const CPoint label = OnLabel();
  m_control->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(label.x, label.y));
  EXPECT_EQ(m_module->opened, 1) << "the window does not look at user levels";
  CRect client;
  m_control->GetClientRect(&client);
  m_control->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(client.right - 2, client.bottom - 2));
  EXPECT_EQ(m_module->opened, 1);

  // The WM_HELP below carries no point, its structure is empty except for the size, so the module
  // can only come from the selection.
  m_control->SelectItem(m_module->TreeItem());
  HELPINFO info{sizeof(HELPINFO)};
  EXPECT_EQ(m_control->SendMessage(WM_HELP, 0, reinterpret_cast<LPARAM>(&info)), TRUE);
  // This message differs in its result, 0 instead of TRUE, but leads to DisplayHelp as well.
  // Together with WM_HELP that makes the 2 calls counted below.
  EXPECT_EQ(m_control->SendMessage(0x0366, 0, MAKELPARAM(label.x, label.y)), 0);
  EXPECT_EQ(m_module->helped, 2);
}

TEST_F(TreeWindowInput, ARightClickShowsTheModuleMenuWithoutFavourites) {
  // NM_RCLICK tells neither a point nor an item, so the module is selected beforehand.
  m_control->SelectItem(m_module->TreeItem());
  std::wstring described;
  uitest::WhenShown watcher(uitest::kMenuClass, [&](HWND menuWindow) {
    HMENU menu = reinterpret_cast<HMENU>(SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
    for (int i = 0; i < GetMenuItemCount(menu); ++i) {
      wchar_t text[100] = {};
      GetMenuStringW(menu, static_cast<UINT>(i), text, 100, MF_BYPOSITION);
      described += std::to_wstring(GetMenuItemID(menu, i)) + L" " + text + L"|";
    }
    // Closes the menu without a choice. The menu would otherwise hold the SendMessageW below and
    // the test would not go on.
    uitest::ChooseMenuItem(menuWindow, -1);
  });
  // Built by hand and sent to the parent, as the control itself does on a right click. The parent
  // must get the control's own handle and id to know where it came from.
  NMHDR header{m_control->m_hWnd, static_cast<UINT_PTR>(m_control->GetDlgCtrlID()), static_cast<UINT>(NM_RCLICK)};
  ::SendMessageW(::GetParent(m_control->m_hWnd), WM_NOTIFY, header.idFrom, reinterpret_cast<LPARAM>(&header));
  uitest::PumpPending();
  EXPECT_TRUE(watcher.Fired());
  // The favourites entry 10099 is missing, as this window has no favourites pane to add to.
  EXPECT_EQ(described, L"10000 Module Info|");
}

}  // namespace
