#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <set>
#include <vector>

#include "support/UiTestHelpers.h"

namespace {

// A parent that records the tree's double-click messages and the key
// messages that reach its pre-translation.
class CTreeParent : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Tree parent", WS_POPUP | WS_VISIBLE, 50, 50, 400,
                    400, nullptr, nullptr) != FALSE;
  }
  BOOL PreTranslateMessage(MSG* pMsg) override {
    if (pMsg->message == WM_KEYDOWN)
      keysSeen.push_back(static_cast<UINT>(pMsg->wParam));
    return FALSE;
  }
  std::vector<std::pair<WPARAM, LPARAM>> doubleClicks;
  std::vector<UINT> keysSeen;

protected:
  LRESULT OnTreeDoubleClick(WPARAM w, LPARAM l) {
    doubleClicks.push_back({w, l});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CTreeParent, CWnd)
  ON_REGISTERED_MESSAGE(WM_XTREECTRL_DBLCLK, OnTreeDoubleClick)
END_MESSAGE_MAP()

class XTreeCtrlTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(tree.Create(WS_CHILD | WS_VISIBLE | TVS_HASBUTTONS | TVS_LINESATROOT,
                            CRect(0, 0, 380, 380), &parent, 100));
  }
  void TearDown() override {
    tree.DestroyWindow();
    parent.DestroyWindow();
    uitest::PumpPending();
  }
  std::vector<CString> ChildTexts(HTREEITEM parentItem) {
    std::vector<CString> texts;
    for (HTREEITEM c = tree.GetChildItem(parentItem); c; c = tree.GetNextSiblingItem(c))
      texts.push_back(tree.GetItemText(c));
    return texts;
  }
  // A top-level item A with children A1 (with A1a) and A2, and a second
  // top-level item B with child B1.
  void BuildSmallTree() {
    a = tree.InsertTreeItem(L"A", 0, 0, nullptr, 1, 10);
    a1 = tree.InsertTreeItem(L"A1", 0, 0, a, 2, 11);
    a1a = tree.InsertTreeItem(L"A1a", 0, 0, a1, 3, 7);
    a2 = tree.InsertTreeItem(L"A2", 0, 0, a, 2, 7);
    b = tree.InsertTreeItem(L"B", 0, 0, nullptr, 1, 20);
    b1 = tree.InsertTreeItem(L"B1", 0, 0, b, 2, 7);
  }

  CTreeParent parent;
  CXTreeCtrl tree;
  HTREEITEM a{}, a1{}, a1a{}, a2{}, b{}, b1{};
};

TEST(XTreeMessageTest, RegisteredUnderItsName) {
  EXPECT_GE(WM_XTREECTRL_DBLCLK, 0xC000u);
  EXPECT_EQ(WM_XTREECTRL_DBLCLK, RegisterWindowMessageW(L"WM_XTREECTRL_DBLCLK"));
}

TEST_F(XTreeCtrlTest, NewRecordsHoldTheInitialValues) {
  HTREEITEM item = tree.InsertTreeItem(L"plain");
  const CXTreeCtrl::ItemData* record = tree.GetItemData(item);
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->type, -1);
  EXPECT_EQ(record->id, -1);
  for (int k : record->key)
    EXPECT_EQ(k, -1);
  EXPECT_EQ(record->data, nullptr);
  EXPECT_EQ(record->sortKey, -1);

  HTREEITEM typed = tree.InsertTreeItem(L"typed", 1, 2, nullptr, 5, 6, TVI_LAST, 9);
  EXPECT_EQ(tree.GetItemType(typed), 5);
  EXPECT_EQ(tree.GetItemId(typed), 6);
  EXPECT_EQ(tree.GetItemData(typed)->sortKey, 9);
  int image = -1, selected = -1;
  tree.GetItemImage(typed, image, selected);
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selected, 2);

  // Null items answer -1 and null.
  EXPECT_EQ(tree.GetItemType(nullptr), -1);
  EXPECT_EQ(tree.GetItemId(nullptr), -1);
  EXPECT_EQ(tree.GetItemClavis(nullptr), nullptr);
  EXPECT_EQ(tree.GetItemDataPtr(nullptr), nullptr);
  EXPECT_EQ(tree.GetSelectedItemData(), nullptr);
  tree.SelectItem(typed);
  EXPECT_EQ(tree.GetSelectedItemData(), tree.GetItemData(typed));
}

TEST_F(XTreeCtrlTest, SortKeysOrderChildrenAndEqualKeysKeepTheirOrder) {
  HTREEITEM root = tree.InsertTreeItem(L"root");
  const struct {
    LPCWSTR text;
    int sortKey;
  } inserts[] = {{L"5 first", 5}, {L"3", 3}, {L"5 second", 5}, {L"1", 1}};
  for (const auto& insert : inserts)
    tree.InsertTreeItem(insert.text, root, TVI_LAST, insert.sortKey);
  EXPECT_EQ(ChildTexts(root),
            (std::vector<CString>{L"1", L"3", L"5 first", L"5 second"}));

  // Top-level items are ordered against the top level.
  tree.InsertTreeItem(L"top 2", nullptr, TVI_LAST, 2);
  tree.InsertTreeItem(L"top 1", TVI_ROOT, TVI_LAST, 1);
  EXPECT_EQ(ChildTexts(TVI_ROOT), (std::vector<CString>{L"root", L"top 1", L"top 2"}));
}

TEST_F(XTreeCtrlTest, NoSortKeyUsesTheCallersPositionAndTviSortSortsByText) {
  HTREEITEM root = tree.InsertTreeItem(L"root");
  HTREEITEM first = tree.InsertTreeItem(L"m", root);
  tree.InsertTreeItem(L"z", root);
  tree.InsertTreeItem(L"after m", root, first, -1);
  tree.InsertTreeItem(L"at front", root, TVI_FIRST, -1);
  EXPECT_EQ(ChildTexts(root), (std::vector<CString>{L"at front", L"m", L"after m", L"z"}));

  HTREEITEM sorted = tree.InsertTreeItem(L"sorted");
  const int alphabetical = static_cast<int>(reinterpret_cast<INT_PTR>(TVI_SORT));
  ASSERT_EQ(alphabetical, -65533);
  for (LPCWSTR text : {L"delta", L"alpha", L"charlie", L"bravo"})
    tree.InsertTreeItem(text, sorted, TVI_LAST, alphabetical);
  EXPECT_EQ(ChildTexts(sorted), (std::vector<CString>{L"alpha", L"bravo", L"charlie", L"delta"}));
}

TEST_F(XTreeCtrlTest, DeletedRecordsAreReusedBeforeNewOnesAreAllocated) {
  HTREEITEM top = tree.InsertTreeItem(L"top");
  HTREEITEM child = tree.InsertTreeItem(L"child", top);
  tree.InsertTreeItem(L"grandchild", child);
  tree.InsertTreeItem(L"child 2", top);
  std::list<HTREEITEM> items;
  ASSERT_EQ(tree.CollectAllItems(items, top), 4);
  std::set<CXTreeCtrl::ItemData*> freed;
  for (HTREEITEM item : items) {
    CXTreeCtrl::ItemData* record = tree.GetItemData(item);
    record->type = 42;  // must be reset on reuse
    record->data = &freed;
    freed.insert(record);
  }
  HTREEITEM keep = tree.InsertTreeItem(L"keep");
  tree.DeleteTreeItem(top);
  EXPECT_EQ(tree.GetCount(), 1u);

  std::set<CXTreeCtrl::ItemData*> reused;
  for (int i = 0; i < 4; ++i) {
    HTREEITEM item = tree.InsertTreeItem(L"new", keep, TVI_LAST, 7);
    CXTreeCtrl::ItemData* record = tree.GetItemData(item);
    EXPECT_EQ(record->type, -1);
    EXPECT_EQ(record->data, nullptr);
    EXPECT_EQ(record->sortKey, 7);
    reused.insert(record);
  }
  EXPECT_EQ(reused, freed) << "the four records of the deleted subtree serve the next four items";

  // A reset returns every record; the next items take them again.
  std::set<CXTreeCtrl::ItemData*> all = reused;
  all.insert(tree.GetItemData(keep));
  tree.ResetContent();
  EXPECT_EQ(tree.GetCount(), 0u);
  std::set<CXTreeCtrl::ItemData*> again;
  for (int i = 0; i < 5; ++i)
    again.insert(tree.GetItemData(tree.InsertTreeItem(L"again")));
  EXPECT_EQ(again, all);
}

TEST_F(XTreeCtrlTest, DeleteAllSubItemsKeepsTheItem) {
  BuildSmallTree();
  tree.DeleteAllSubItems(a);
  EXPECT_EQ(tree.GetChildItem(a), nullptr);
  EXPECT_EQ(tree.GetCount(), 3u);
  EXPECT_EQ(tree.GetItemId(a), 10);
}

TEST_F(XTreeCtrlTest, SettersWriteTheirElements) {
  HTREEITEM item = tree.InsertTreeItem(L"item");
  const int six[6] = {1, 2, 3, 4, 5, 6};
  const int eight[8] = {11, 12, 13, 14, 15, 16, 17, 18};
  auto key = [&] { return std::vector<int>(tree.GetItemClavis(item), tree.GetItemClavis(item) + 8); };

  tree.SetItemData8(item, 1, 2, eight);
  EXPECT_EQ(key(), (std::vector<int>{11, 12, 13, 14, 15, 16, 17, 18}));
  tree.SetItemData(item, 3, 4, six);
  EXPECT_EQ(key(), (std::vector<int>{1, 2, 3, 4, 5, 6, -1, -1}));
  tree.SetItemData(item, 5, 6, nullptr);
  EXPECT_EQ(key(), (std::vector<int>{1, 2, 3, 4, 5, 6, -1, -1})) << "a null key leaves the key";
  EXPECT_EQ(tree.GetItemType(item), 5);
  tree.SetItemData(item, 7, 8, six, 70, 80);
  EXPECT_EQ(key(), (std::vector<int>{1, 2, 3, 4, 5, 6, 70, 80}));
  tree.SetItemClavis8(item, eight);
  tree.SetItemClavis(item, six);
  EXPECT_EQ(key(), (std::vector<int>{1, 2, 3, 4, 5, 6, 17, 18})) << "six elements only";
  int type = 0, id = 0;
  EXPECT_EQ(tree.GetItemClavis(item, type, id), tree.GetItemClavis(item));
  EXPECT_EQ(type, 7);
  EXPECT_EQ(id, 8);
  int marker = 0;
  tree.SetItemDataPtr(item, &marker);
  EXPECT_EQ(tree.GetItemDataPtr(item), &marker);
}

TEST_F(XTreeCtrlTest, MatchRules) {
  HTREEITEM item = tree.InsertTreeItem(L"Name", 0, 0, nullptr, 3, 7);
  const int recordKey[8] = {1, 2, 4, -1, 5, 6, 7, 8};
  tree.SetItemData8(item, 3, 7, recordKey);
  HTREEITEM bare = static_cast<CTreeCtrl&>(tree).InsertItem(L"no record");

  const int same[8] = {1, 2, 4, -1, 5, 6, 7, 8};
  const int thirdOnly[8] = {-1, -1, 4, -1, -1, -1, -1, -1};
  const int otherThird[8] = {-1, -1, 9, -1, -1, -1, -1, -1};
  const int fourthIs4[8] = {1, 2, 4, 4, 5, 6, 7, 8};  // record holds -1 there
  const struct {
    int type, id;
    const int* key;
    bool exact, best;
  } cases[] = {
      {3, 7, nullptr, true, true},     {3, 7, same, true, true},
      {-1, 7, thirdOnly, false, true}, {-1, 7, otherThird, false, false},
      {-1, 8, thirdOnly, false, false}, {3, 7, fourthIs4, false, false},
      {-1, -1, nullptr, false, true},  {4, 7, nullptr, false, false},
      {3, 7, thirdOnly, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " id " << c.id);
    EXPECT_EQ(tree.ItemDataMatchExact(item, c.type, c.id, c.key), c.exact);
    EXPECT_EQ(tree.ItemDataMatchBest(item, c.type, c.id, c.key), c.best);
  }
  EXPECT_FALSE(tree.ItemDataMatchBest(nullptr, -1, -1, nullptr));
  EXPECT_FALSE(tree.ItemDataMatchBest(bare, -1, -1, nullptr)) << "an item without record";
  EXPECT_TRUE(tree.ItemDataMatch(item, 3, 7, nullptr, L"Name", true));
  EXPECT_FALSE(tree.ItemDataMatch(item, 3, 7, nullptr, L"name", true)) << "text is case-sensitive";
  EXPECT_TRUE(tree.ItemDataMatch(item, -1, -1, nullptr, nullptr, false));
}

TEST_F(XTreeCtrlTest, SearchesWalkTheSubtreesTheyAreMeantTo) {
  BuildSmallTree();
  // FindItem from the root covers every top-level item, in preorder.
  EXPECT_EQ(tree.FindItem(-1, 7, nullptr, TVI_ROOT, false), a1a);
  EXPECT_EQ(tree.FindItem(2, 7, nullptr, TVI_ROOT, true), a2);
  EXPECT_EQ(tree.FindItem(-1, 7, nullptr, L"B1", TVI_ROOT, false), b1);
  EXPECT_EQ(tree.FindItem(1, 20, nullptr, a1, true), nullptr) << "not above the start";
  EXPECT_EQ(tree.FindItem(-1, 7, nullptr, a2, false), a2);
  EXPECT_EQ(tree.FindItem(9, 9, nullptr, TVI_ROOT, false), nullptr);

  // FindAllItems from the root covers only the first top-level item's subtree.
  std::list<HTREEITEM> found;
  EXPECT_EQ(tree.FindAllItems(found, -1, 7, nullptr, TVI_ROOT, false), 2);
  EXPECT_EQ(found, (std::list<HTREEITEM>{a1a, a2}));
  found.clear();
  EXPECT_EQ(tree.FindAllItems(found, -1, 7, nullptr, b, false), 1);
  EXPECT_EQ(found, (std::list<HTREEITEM>{b1}));

  std::list<HTREEITEM> all;
  EXPECT_EQ(tree.CollectAllItems(all, TVI_ROOT), 4);
  EXPECT_EQ(all, (std::list<HTREEITEM>{a, a1, a1a, a2}));
  EXPECT_EQ(tree.CollectAllItems(all, nullptr), 0);

  EXPECT_EQ(tree.FindChildItem(2, -1, nullptr, nullptr, a, false), a1);
  EXPECT_EQ(tree.FindChildItem(2, -1, nullptr, L"A2", a, false), a2);
  EXPECT_EQ(tree.FindChildItem(3, -1, nullptr, nullptr, a, false), nullptr) << "direct children only";
  EXPECT_EQ(tree.FindChildItem(1, -1, nullptr, nullptr, nullptr, false), nullptr);
}

TEST_F(XTreeCtrlTest, ExpandTreeWalksTheFirstTopLevelItem) {
  BuildSmallTree();
  tree.InsertTreeItem(L"B1a", b1);
  auto expanded = [&](HTREEITEM item) { return (tree.GetItemState(item, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };

  tree.ExpandTree(-1);
  EXPECT_TRUE(expanded(a));
  EXPECT_TRUE(expanded(a1));
  EXPECT_FALSE(expanded(b)) << "only the first top-level item is walked";

  tree.ExpandTree(1);
  EXPECT_TRUE(expanded(a));
  EXPECT_FALSE(expanded(a1));

  tree.ExpandTree(0);
  EXPECT_FALSE(expanded(a));
}

TEST_F(XTreeCtrlTest, KeyFlagsChooseWhichKeysBypassTheSurroundingWindows) {
  tree.InsertTreeItem(L"item");
  auto reachesParent = [&](UINT key) {
    parent.keysSeen.clear();
    MSG msg{tree.m_hWnd, WM_KEYDOWN, key, 0, 0, {}};
    CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg);
    return !parent.keysSeen.empty();
  };
  EXPECT_TRUE(reachesParent('A')) << "key flags 0: the parent gets every key first";

  tree.DontAbsorbKeys(4);
  EXPECT_FALSE(reachesParent('A'));
  EXPECT_FALSE(reachesParent('Z'));
  EXPECT_TRUE(reachesParent(VK_DOWN));
  EXPECT_TRUE(reachesParent('5'));

  const struct {
    unsigned flags;
    UINT key;
    bool kept;
  } cases[] = {
      {0x01, VK_F1, false}, {0x01, VK_F2, true},     {0x01, VK_F12, true},
      {0x02, '0', true},    {0x02, VK_NUMPAD9, true}, {0x08, VK_BACK, true},
      {0x08, VK_TAB, true}, {0x08, VK_RETURN, true}, {0x08, VK_DELETE, true},
      {0x08, VK_LEFT, false}, {0x10, VK_CLEAR, true}, {0x10, VK_PRIOR, true},
      {0x10, VK_DOWN, true}, {0x10, VK_SPACE, false}, {0x20, VK_SPACE, true},
      {0x20, VK_ESCAPE, false}, {255, VK_ESCAPE, true}, {0x40, 'A', false},
  };
  for (const auto& c : cases) {
    tree.DontAbsorbKeys(c.flags);
    EXPECT_EQ(!reachesParent(c.key), c.kept) << "flags " << c.flags << " key " << c.key;
  }

  const struct {
    void (*set)(CXTreeCtrl&);
    unsigned flags;
  } presets[] = {
      {[](CXTreeCtrl& t) { t.DontAbsorbAnyKeys(); }, 255},
      {[](CXTreeCtrl& t) { t.DontAbsorbNormalKeys(); }, 23},
      {[](CXTreeCtrl& t) { t.DontAbsorbControlKeys(true); }, 49},
      {[](CXTreeCtrl& t) { t.DontAbsorbControlKeys(false); }, 17},
  };
  for (const auto& p : presets) {
    p.set(tree);
    EXPECT_EQ(tree.GetKeyFlags(), p.flags);
  }
  tree.DontHandleDoubleclick();
  EXPECT_EQ(tree.GetKeyFlags(), 17u | 0x40u);
  tree.DontAbsorbKeys(4);
  EXPECT_EQ(tree.GetKeyFlags(), 4u) << "replaces the double-click flag too";
}

TEST_F(XTreeCtrlTest, DoubleClickOnAnItemIsReportedToTheParent) {
  HTREEITEM top = tree.InsertTreeItem(L"top");
  tree.InsertTreeItem(L"child", top);
  CRect rect;
  ASSERT_TRUE(tree.GetItemRect(top, &rect, TRUE));
  const LPARAM onItem = MAKELPARAM(rect.left + 2, rect.top + rect.Height() / 2);
  auto expanded = [&] { return (tree.GetItemState(top, TVIS_EXPANDED) & TVIS_EXPANDED) != 0; };

  tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, onItem);
  ASSERT_EQ(parent.doubleClicks.size(), 1u);
  EXPECT_EQ(parent.doubleClicks[0].first, static_cast<WPARAM>(MK_LBUTTON));
  EXPECT_EQ(parent.doubleClicks[0].second, reinterpret_cast<LPARAM>(top));
  EXPECT_TRUE(expanded()) << "the tree's own handling expands the item";

  tree.DontHandleDoubleclick();
  tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, onItem);
  EXPECT_EQ(parent.doubleClicks.size(), 2u);
  EXPECT_TRUE(expanded()) << "skipped: the item stays expanded";

  // Outside every item: no message.
  tree.SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(300, 350));
  EXPECT_EQ(parent.doubleClicks.size(), 2u);
}

}  // namespace
