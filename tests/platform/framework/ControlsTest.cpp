/*
 * Exercises the framework's wrappers for Windows controls, image lists and owner drawing against
 * real windows instead of mocks. The control tests put their controls into a fresh visible host
 * window, which receives the messages of its children and through which reflected notifications
 * and draw requests return to the control classes. Small subclasses count those calls, and a
 * forced synchronous repaint lets a test read the counters straight afterwards. The image tests
 * build their bitmaps in memory with a known colour per image, so a drawn pixel tells which image
 * it came from. The resource tests put such a strip into a copied library and load it back.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/Printers.h"
#include "support/UiTestHelpers.h"

namespace {

// A visible top-level window of the framework that hosts the controls, so
// their notifications and owner-draw requests travel the real way.
class CHostWnd : public CWnd {
public:
  bool Make(int width = 500, int height = 400) {
    // The class brush is given as a system colour index plus one, the form Windows accepts in
    // place of a real brush handle. As a popup the window has no caption or border, so its client
    // area is the full width by height.
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)),
                    L"Control host", WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, 0, 0, width,
                    height, nullptr, nullptr) != FALSE;
  }
};

class ControlsTest : public testing::Test {
protected:
  // A fatal failure here makes googletest skip the test body, so the tests can use the host
  // without checking it again.
  void SetUp() override { ASSERT_TRUE(host.Make()); }
  void TearDown() override {
    // The controls are locals of the test body and have gone out of scope by now, so the host is
    // destroyed last. Pumping afterwards takes what is still queued out of the way of the next
    // test.
    host.DestroyWindow();
    uitest::PumpPending();
  }
  // RDW_UPDATENOW has the paint messages handled before the call returns, so draw counters are up
  // to date on the next line. RDW_ALLCHILDREN is needed because the host clips its children and
  // would otherwise be repainted without them.
  void Paint(CWnd& wnd) {
    RedrawWindow(wnd.m_hWnd, nullptr, nullptr,
                 RDW_INVALIDATE | RDW_ERASE | RDW_UPDATENOW | RDW_ALLCHILDREN);
  }

  CHostWnd host;
};

// 400 x 300 pixels at (10, 10), which fits inside the default 500 x 400 host.
const CRect kArea(10, 10, 410, 310);

// ---- list control --------------------------------------------------------------------

void FillList(CListCtrl& list, const std::vector<std::pair<LPCWSTR, int>>& rows) {
  // Appends each row and derives its second text from the first: "beta" gets "second beta" in
  // column 1. The caller must have inserted both columns before, since a sub-item text needs a
  // column to belong to.
  for (const auto& [text, data] : rows) {
    // The returned index, not the requested one, is used for the data and the second text, so they
    // land on the row the control really made.
    const int row = list.InsertItem(list.GetItemCount(), text);
    list.SetItemData(row, static_cast<DWORD_PTR>(data));
    list.SetItemText(row, 1, CString(L"second ") + text);
  }
}

// Collects the texts from top to bottom, so one vector comparison checks the whole order after a
// sort.
std::vector<CString> Column(const CListCtrl& list, int column) {
  std::vector<CString> texts;
  for (int i = 0; i < list.GetItemCount(); ++i)
    texts.push_back(list.GetItemText(i, column));
  return texts;
}

TEST_F(ControlsTest, ListColumnsAndItemsAreTheControlsOwn) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, kArea, &host, 100));
  EXPECT_EQ(list.InsertColumn(0, L"Name", LVCFMT_LEFT, 120), 0);
  EXPECT_EQ(list.InsertColumn(1, L"Value", LVCFMT_RIGHT, 80), 1);
  // Two columns exist, so the requested position 5 becomes index 2.
  EXPECT_EQ(list.InsertColumn(5, L"Last"), 2) << "an index past the end appends";
  CHeaderCtrl* header = list.GetHeaderCtrl();
  ASSERT_NE(header, nullptr);
  EXPECT_EQ(header->GetItemCount(), 3);
  EXPECT_TRUE(list.DeleteColumn(2));
  EXPECT_EQ(header->GetItemCount(), 2);
  EXPECT_EQ(list.GetColumnWidth(0), 120);
  EXPECT_TRUE(list.SetColumnWidth(1, 90));
  EXPECT_EQ(list.GetColumnWidth(1), 90);
  // The mask selects what the control fills in; with LVCF_FMT alone the other members stay zero.
  LVCOLUMNW column{};
  column.mask = LVCF_FMT;
  ASSERT_TRUE(list.GetColumn(1, &column));
  EXPECT_EQ(column.fmt & LVCFMT_JUSTIFYMASK, LVCFMT_RIGHT);

  // The list has no sort style, so the rows stay as given: gamma is row 0, alpha row 1 and beta
  // row 2. The data values differ from the row numbers on purpose of telling the two apart.
  FillList(list, {{L"gamma", 3}, {L"alpha", 1}, {L"beta", 2}});
  EXPECT_EQ(list.GetItemCount(), 3);
  EXPECT_EQ(list.GetItemText(1, 0), CString(L"alpha"));
  EXPECT_EQ(list.GetItemText(2, 1), CString(L"second beta"));
  EXPECT_EQ(list.GetItemData(0), 3u);
  EXPECT_EQ(list.GetItemText(7, 0), CString()) << "no such row";

  // Texts longer than any first guess come back whole.
  const CString longText(L'x', 1000);
  ASSERT_TRUE(list.SetItemText(0, 1, longText));
  EXPECT_EQ(list.GetItemText(0, 1).GetLength(), 1000);
  // Five characters include the terminating null, so "alpha" is cut to four letters and the
  // returned length is 4.
  wchar_t shortBuffer[5];
  EXPECT_EQ(list.GetItemText(1, 0, shortBuffer, 5), 4);
  EXPECT_STREQ(shortBuffer, L"alph");

  LVFINDINFOW find{};
  find.flags = LVFI_STRING;
  find.psz = L"beta";
  EXPECT_EQ(list.FindItem(&find), 2);
  EXPECT_TRUE(list.DeleteItem(0));
  EXPECT_EQ(list.GetItemCount(), 2);
  EXPECT_TRUE(list.DeleteAllItems());
  EXPECT_EQ(list.GetItemCount(), 0);
}

// The control passes the item data of two rows, not their indices. Data 1 and 3 give -2 for
// direction 1, so 1 comes first; direction -1 turns that into 2 and reverses the order. The
// differences must fit an int, which the small test values do.
int CALLBACK CompareByData(LPARAM a, LPARAM b, LPARAM direction) {
  return static_cast<int>(a - b) * static_cast<int>(direction);
}

// SortItemsEx hands over the rows' current indices; the list reads their texts.
int CALLBACK CompareSecondLetter(LPARAM row1, LPARAM row2, LPARAM listAddress) {
  // The third argument is the value given to SortItemsEx, here the address of the list object,
  // which must stay alive during the sort.
  auto* list = reinterpret_cast<CListCtrl*>(listAddress);
  const CString a = list->GetItemText(static_cast<int>(row1), 0);
  const CString b = list->GetItemText(static_cast<int>(row2), 0);
  // Compares only the characters at index 1, so the texts need at least two letters. "gamma"
  // against "alpha" is 'a' - 'l', which is negative and puts gamma first.
  return static_cast<int>(a[1]) - static_cast<int>(b[1]);
}

TEST_F(ControlsTest, ListSortsThroughTheCallbacks) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, kArea, &host, 100));
  list.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  list.InsertColumn(1, L"Other", LVCFMT_LEFT, 100);
  FillList(list, {{L"gamma", 3}, {L"alpha", 1}, {L"delta", 4}, {L"beta", 2}});

  // The data 3, 1, 4, 2 belong to gamma, alpha, delta and beta, so ascending data give alpha,
  // beta, gamma, delta.
  ASSERT_TRUE(list.SortItems(CompareByData, 1));
  EXPECT_EQ(Column(list, 0), (std::vector<CString>{L"alpha", L"beta", L"gamma", L"delta"}));
  EXPECT_EQ(Column(list, 1)[0], CString(L"second alpha")) << "sub-items travel with their row";
  ASSERT_TRUE(list.SortItems(CompareByData, -1));
  EXPECT_EQ(Column(list, 0), (std::vector<CString>{L"delta", L"gamma", L"beta", L"alpha"}));

  // Second letters: e, a, l, e -> "gamma" (a), then "delta"/"beta" (e), "alpha" (l).
  ASSERT_TRUE(list.SortItemsEx(CompareSecondLetter, reinterpret_cast<DWORD_PTR>(&list)));
  // Delta and beta compare as equal, so their order is left open and only the two ends are
  // checked.
  const std::vector<CString> sorted = Column(list, 0);
  EXPECT_EQ(sorted.front(), CString(L"gamma"));
  EXPECT_EQ(sorted.back(), CString(L"alpha"));
}

TEST_F(ControlsTest, ListSelectionChecksAndHitTests) {
  CListCtrl list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS, kArea, &host, 100));
  list.InsertColumn(0, L"Name", LVCFMT_LEFT, 150);
  list.InsertColumn(1, L"Other", LVCFMT_LEFT, 150);
  // The tests further down rely on both styles: the check boxes give each row a check state, and
  // full-row selection makes a point in the second column count as a hit on the row.
  list.SetExtendedStyle(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT);
  EXPECT_EQ(list.GetExtendedStyle() & (LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT),
            static_cast<DWORD>(LVS_EX_CHECKBOXES | LVS_EX_FULLROWSELECT));
  FillList(list, {{L"r0", 0}, {L"r1", 1}, {L"r2", 2}, {L"r3", 3}, {L"r4", 4}});

  EXPECT_EQ(list.GetSelectedCount(), 0u);
  EXPECT_EQ(list.GetFirstSelectedItemPosition(), nullptr);
  // The second state argument is the mask of bits to change. Row 3 gets the focus as well as the
  // selection, and row 1 stays selected because the list allows several selected rows.
  list.SetItemState(1, LVIS_SELECTED, LVIS_SELECTED);
  list.SetItemState(3, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EXPECT_EQ(list.GetSelectedCount(), 2u);
  std::vector<int> selected;
  // GetNextSelectedItem returns the row for pos and moves pos on to the next one, or to null after
  // the last. It must be called exactly once per round, which is why the loop header has no step.
  for (POSITION pos = list.GetFirstSelectedItemPosition(); pos;)
    selected.push_back(list.GetNextSelectedItem(pos));
  EXPECT_EQ(selected, (std::vector<int>{1, 3}));
  // Starting at -1 includes row 0 in the search.
  EXPECT_EQ(list.GetNextItem(-1, LVNI_FOCUSED), 3);
  EXPECT_EQ(list.GetItemState(3, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));

  EXPECT_FALSE(list.GetCheck(2));
  EXPECT_TRUE(list.SetCheck(2));
  EXPECT_TRUE(list.GetCheck(2));
  list.SetCheck(2, FALSE);
  EXPECT_FALSE(list.GetCheck(2));

  CRect row;
  ASSERT_TRUE(list.GetItemRect(2, &row, LVIR_BOUNDS));
  EXPECT_GT(row.Height(), 0);
  CRect cell;
  ASSERT_TRUE(list.GetSubItemRect(2, 1, LVIR_BOUNDS, cell));
  // Column 0 is 150 wide, so the cell of column 1 starts 150 pixels right of the row's left edge.
  EXPECT_EQ(cell.left, row.left + 150);
  EXPECT_EQ(cell.top, row.top);
  UINT flags = 0;
  EXPECT_EQ(list.HitTest(cell.CenterPoint(), &flags), 2);
  EXPECT_NE(flags & LVHT_ONITEM, 0u);
  LVHITTESTINFO hit{};
  // SubItemHitTest takes the point from the structure and writes the column back into it, where
  // HitTest reports the row alone.
  hit.pt = cell.CenterPoint();
  EXPECT_EQ(list.SubItemHitTest(&hit), 2);
  EXPECT_EQ(hit.iSubItem, 1);
  // Five rows end well above y = 290 in a list 300 pixels high, so the point hits empty space.
  EXPECT_EQ(list.HitTest(CPoint(5, 290)), -1);
}

TEST_F(ControlsTest, ListImageListsAreHandedBackAsTheirOwners) {
  CListCtrl list;
  // With LVS_SHAREIMAGELISTS the control does not destroy its image lists when it goes away; they
  // remain the property of the CImageList objects below.
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT | LVS_SHAREIMAGELISTS, kArea, &host, 100));
  CImageList small;
  ASSERT_TRUE(small.Create(16, 16, ILC_COLOR32, 2, 2));
  // The call returns the list that was set before: null the first time, then &small when it is
  // replaced. Comparing addresses shows that the caller's own object comes back and not some
  // temporary wrapper for the same handle.
  EXPECT_EQ(list.SetImageList(&small, LVSIL_SMALL), nullptr);
  EXPECT_EQ(list.GetImageList(LVSIL_SMALL), &small);
  CImageList other;
  other.Create(16, 16, ILC_COLOR32, 2, 2);
  EXPECT_EQ(list.SetImageList(&other, LVSIL_SMALL), &small);
  // Both image lists are declared after the control and so are destroyed before it. Detaching
  // first keeps the control from holding a handle that is already gone.
  list.SetImageList(nullptr, LVSIL_SMALL);
}

// A list that draws through the reflected custom-draw notification, cell by
// cell, as the system's extended list does.
class CCustomDrawList : public CListCtrl {
public:
  // One counter for each drawing stage, so a test can see how far the notifications got.
  int prePaints = 0;
  int itemPrePaints = 0;
  int subItemPrePaints = 0;

protected:
  void OnCustomDraw(NMHDR* pNMHDR, LRESULT* pResult) {
    // For a list view the general header is the start of this larger structure, so the cast gives
    // access to the stage, row and column.
    auto* cd = reinterpret_cast<NMLVCUSTOMDRAW*>(pNMHDR);
    switch (cd->nmcd.dwDrawStage) {
      // Each stage must ask for the next one through its result. Without CDRF_NOTIFYITEMDRAW here
      // there would be no calls per row, and without CDRF_NOTIFYSUBITEMDRAW below none per cell.
      case CDDS_PREPAINT:
        ++prePaints;
        *pResult = CDRF_NOTIFYITEMDRAW;
        break;
      case CDDS_ITEMPREPAINT:
        ++itemPrePaints;
        *pResult = CDRF_NOTIFYSUBITEMDRAW;
        break;
      // A cell arrives with both bits set, so it needs a case of its own; the plain item case does
      // not match it. Here dwItemSpec is the row and iSubItem the column.
      case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
        ++subItemPrePaints;
        // FromHandle may create a temporary wrapper for the device context. The wrapper is not
        // ours to delete; the GDI count test at the end clears the temporary maps for this reason.
        CDC* dc = CDC::FromHandle(cd->nmcd.hdc);
        CRect r;
        GetSubItemRect(static_cast<int>(cd->nmcd.dwItemSpec), cd->iSubItem, LVIR_BOUNDS, r);
        dc->FillSolidRect(&r, RGB(200, 220, 240));
        *pResult = CDRF_SKIPDEFAULT;
        break;
      }
      default:
        *pResult = CDRF_DODEFAULT;
    }
  }
  DECLARE_MESSAGE_MAP()
};

// The control sends NM_CUSTOMDRAW to its parent. The reflect entry lets the list class handle it
// itself, so the host needs no code for it.
BEGIN_MESSAGE_MAP(CCustomDrawList, CListCtrl)
  ON_NOTIFY_REFLECT(NM_CUSTOMDRAW, OnCustomDraw)
END_MESSAGE_MAP()

TEST_F(ControlsTest, CustomDrawReachesTheListThroughReflection) {
  CCustomDrawList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, kArea, &host, 100));
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
  list.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
  list.InsertColumn(2, L"C", LVCFMT_LEFT, 100);
  FillList(list, {{L"one", 1}, {L"two", 2}});
  Paint(host);
  // Lower bounds, since the list may be painted more than once. The ratio below holds for any
  // number of paints: two row calls go with 2 x 3 = 6 cell calls.
  EXPECT_GE(list.prePaints, 1);
  EXPECT_GE(list.itemPrePaints, 2);
  EXPECT_EQ(list.subItemPrePaints, list.itemPrePaints * 3) << "every cell of every row";
}

// ---- tree control --------------------------------------------------------------------

int CALLBACK CompareTreeData(LPARAM a, LPARAM b, LPARAM) { return static_cast<int>(b - a); }

TEST_F(ControlsTest, TreeStructureTextsAndSorting) {
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASBUTTONS | TVS_HASLINES | TVS_LINESATROOT, kArea,
                          &host, 101));
  // Without a parent the item goes to the top level. The calls that name no position append, so a
  // comes before b, while TVI_FIRST puts c ahead of both: c, a, b.
  HTREEITEM root = tree.InsertItem(L"Root");
  HTREEITEM a = tree.InsertItem(L"a", root);
  HTREEITEM b = tree.InsertItem(L"b", root);
  HTREEITEM c = tree.InsertItem(L"c", 1, 2, root, TVI_FIRST);
  HTREEITEM leaf = tree.InsertItem(L"leaf", a);
  ASSERT_TRUE(root && a && b && c && leaf);
  EXPECT_EQ(tree.GetCount(), 5u);
  EXPECT_EQ(tree.GetRootItem(), root);
  EXPECT_EQ(tree.GetChildItem(root), c);
  EXPECT_EQ(tree.GetNextSiblingItem(c), a);
  EXPECT_EQ(tree.GetPrevSiblingItem(b), a);
  EXPECT_EQ(tree.GetParentItem(leaf), a);
  EXPECT_TRUE(tree.ItemHasChildren(a));
  EXPECT_FALSE(tree.ItemHasChildren(b));
  // Starting at -1 shows that the call really writes both values. The tree has no image list; the
  // indices 1 and 2 are merely stored with the item.
  int image = -1, selectedImage = -1;
  EXPECT_TRUE(tree.GetItemImage(c, image, selectedImage));
  EXPECT_EQ(image, 1);
  EXPECT_EQ(selectedImage, 2);

  const CString longText(L'y', 700);
  EXPECT_TRUE(tree.SetItemText(b, longText));
  EXPECT_EQ(tree.GetItemText(b), longText);
  EXPECT_EQ(tree.GetItemText(leaf), CString(L"leaf"));

  tree.SetItemData(c, 10);
  tree.SetItemData(a, 30);
  tree.SetItemData(b, 20);
  EXPECT_EQ(tree.GetItemData(b), 20u);
  // The callback returns b - a, so larger data come first: 30, 20, 10 gives a, b, c, a different
  // order from the one of insertion. Only the direct children of root are sorted.
  TVSORTCB sort{root, CompareTreeData, 0};
  ASSERT_TRUE(tree.SortChildrenCB(&sort));
  EXPECT_EQ(tree.GetChildItem(root), a);
  EXPECT_EQ(tree.GetNextSiblingItem(a), b);
  EXPECT_EQ(tree.GetNextSiblingItem(b), c);

  // The root must be open before the item rectangle is asked for, because an item under a
  // collapsed parent is not visible and has none.
  EXPECT_TRUE(tree.Expand(root, TVE_EXPAND));
  EXPECT_NE(tree.GetItemState(root, TVIS_EXPANDED) & TVIS_EXPANDED, 0u);
  EXPECT_TRUE(tree.SelectItem(a));
  EXPECT_EQ(tree.GetSelectedItem(), a);
  CRect r;
  // TRUE asks for the rectangle of the text alone, so its centre has to hit the label and not the
  // button or the empty part of the line.
  ASSERT_TRUE(tree.GetItemRect(a, &r, TRUE));
  UINT flags = 0;
  EXPECT_EQ(tree.HitTest(r.CenterPoint(), &flags), a);
  EXPECT_NE(flags & TVHT_ONITEMLABEL, 0u);

  // Item a takes its child leaf along: 5 - 2 = 3.
  EXPECT_TRUE(tree.DeleteItem(a));
  EXPECT_EQ(tree.GetCount(), 3u) << "an item goes with its children";
  EXPECT_TRUE(tree.DeleteAllItems());
  EXPECT_EQ(tree.GetCount(), 0u);
}

// ---- standard controls ---------------------------------------------------------------

TEST_F(ControlsTest, ComboBoxEntriesDataAndSorting) {
  CComboBox combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL,
                           CRect(10, 10, 200, 200), &host, 102));
  // AddString returns the position after sorting, and the data must go to that position. Pear is
  // added at 0 but ends at 2 once apple and fig are there, and its data 3 move with it.
  for (auto [text, data] : {std::pair{L"pear", 3}, std::pair{L"apple", 1}, std::pair{L"fig", 2}})
    combo.SetItemData(combo.AddString(text), static_cast<DWORD_PTR>(data));
  EXPECT_EQ(combo.GetCount(), 3);
  CString text;
  combo.GetLBText(0, text);
  EXPECT_EQ(text, CString(L"apple")) << "the control sorts";
  EXPECT_EQ(combo.GetItemData(2), 3u);
  EXPECT_EQ(combo.FindStringExact(-1, L"FIG"), 1) << "exact search ignores case";
  EXPECT_EQ(combo.FindStringExact(-1, L"fi"), CB_ERR);
  EXPECT_EQ(combo.FindString(-1, L"fi"), 1);
  EXPECT_EQ(combo.GetCurSel(), CB_ERR);
  EXPECT_EQ(combo.SetCurSel(2), 2);
  EXPECT_EQ(combo.GetCurSel(), 2);
  // There is no entry 9. The variable still holds "apple" from above, so the check proves that a
  // failed read clears the old text.
  combo.GetLBText(9, text);
  EXPECT_TRUE(text.IsEmpty());
  // The result is the number of entries left, not a success flag.
  EXPECT_EQ(combo.DeleteString(0), 2);
  combo.ResetContent();
  EXPECT_EQ(combo.GetCount(), 0);
}

TEST_F(ControlsTest, ListBoxSelectionAndPoints) {
  CListBox box;
  // The extended selection style allows several selected entries; SetSel and GetSelItems work only
  // with a list box of multiple selection.
  ASSERT_TRUE(box.Create(WS_VISIBLE | LBS_EXTENDEDSEL | LBS_NOTIFY | WS_VSCROLL,
                         CRect(10, 10, 200, 200), &host, 103));
  for (LPCWSTR s : {L"one", L"two", L"three", L"four"})
    box.AddString(s);
  EXPECT_EQ(box.GetCount(), 4);
  box.SetSel(1);
  box.SetSel(3);
  EXPECT_EQ(box.GetSelCount(), 2);
  // The 4 passed below is the room in the array; the result is how many indices were written, here
  // 1 and 3 in ascending order.
  int items[4] = {};
  EXPECT_EQ(box.GetSelItems(4, items), 2);
  EXPECT_EQ(items[0], 1);
  EXPECT_EQ(items[1], 3);
  CString text;
  box.GetText(2, text);
  EXPECT_EQ(text, CString(L"three"));
  box.SetItemDataPtr(2, &items[0]);
  EXPECT_EQ(box.GetItemDataPtr(2), &items[0]);
  CRect r;
  ASSERT_NE(box.GetItemRect(2, &r), LB_ERR);
  // Set to the opposite of the expected answer, so a call that never writes it fails the test.
  BOOL outside = TRUE;
  EXPECT_EQ(box.ItemFromPoint(r.CenterPoint(), outside), 2u);
  EXPECT_FALSE(outside);
  // Four lines of text end far above y = 180, so the point lies below the last entry. The returned
  // index is then just the nearest one and is not checked.
  box.ItemFromPoint(CPoint(5, 180), outside);
  EXPECT_TRUE(outside);
}

TEST_F(ControlsTest, EditButtonsScrollBarSliderAndTabs) {
  CEdit edit;
  ASSERT_TRUE(edit.Create(WS_VISIBLE | ES_MULTILINE | ES_AUTOVSCROLL, CRect(10, 10, 200, 80), &host, 104));
  edit.SetWindowText(L"first\r\nsecond");
  EXPECT_EQ(edit.GetLineCount(), 2);
  EXPECT_EQ(edit.GetLine(1), CString(L"second"));
  // The end is exclusive: 0 to 5 covers the five letters of "first", which ReplaceSel then swaps
  // for "1st" while the line break stays.
  edit.SetSel(0, 5);
  int start = -1, end = -1;
  edit.GetSel(start, end);
  EXPECT_EQ(start, 0);
  EXPECT_EQ(end, 5);
  edit.ReplaceSel(L"1st");
  CString text;
  edit.GetWindowText(text);
  EXPECT_EQ(text, CString(L"1st\r\nsecond"));
  edit.SetLimitText(20);
  EXPECT_EQ(edit.GetLimitText(), 20u);

  CButton check;
  ASSERT_TRUE(check.Create(L"Check", WS_VISIBLE | BS_AUTOCHECKBOX, CRect(10, 90, 100, 110), &host, 105));
  EXPECT_EQ(check.GetCheck(), BST_UNCHECKED);
  check.SetCheck(BST_CHECKED);
  EXPECT_EQ(check.GetCheck(), BST_CHECKED);
  // The type is a number in the low bits, not a set of flags, so it has to be masked before it is
  // compared.
  EXPECT_EQ(check.GetButtonStyle() & BS_TYPEMASK, static_cast<UINT>(BS_AUTOCHECKBOX));

  CScrollBar bar;
  ASSERT_TRUE(bar.Create(WS_VISIBLE | SBS_HORZ, CRect(10, 120, 200, 136), &host, 106));
  // The last reachable position is nMax - (nPage - 1) = 99 - 9 = 90, because a full page must
  // still fit. The requested 95 is therefore cut to 90.
  SCROLLINFO info{};
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 99;
  info.nPage = 10;
  info.nPos = 95;
  bar.SetScrollInfo(&info);
  EXPECT_EQ(bar.GetScrollLimit(), 90);
  EXPECT_EQ(bar.GetScrollPos(), 90) << "the control clamps to the limit";

  CSliderCtrl slider;
  ASSERT_TRUE(slider.Create(WS_VISIBLE | TBS_HORZ | TBS_AUTOTICKS, CRect(10, 140, 300, 170), &host, 107));
  slider.SetRange(10, 50, TRUE);
  int lo = 0, hi = 0;
  slider.GetRange(lo, hi);
  EXPECT_EQ(lo, 10);
  EXPECT_EQ(hi, 50);
  // Beyond the range end of 50, so the slider stops there.
  slider.SetPos(70);
  EXPECT_EQ(slider.GetPos(), 50);
  slider.SetPos(20);
  EXPECT_EQ(slider.GetPos(), 20);
  // A tick every 10 from 10 to 50 makes 10, 20, 30, 40 and 50; both ends count.
  slider.SetTicFreq(10);
  EXPECT_EQ(slider.GetNumTics(), 5u);
  CRect thumb;
  slider.GetThumbRect(&thumb);
  EXPECT_FALSE(thumb.IsRectEmpty());

  CTabCtrl tabs;
  ASSERT_TRUE(tabs.Create(WS_VISIBLE, CRect(10, 180, 300, 300), &host, 108));
  EXPECT_EQ(tabs.InsertItem(0, L"First"), 0);
  EXPECT_EQ(tabs.InsertItem(1, L"Second"), 1);
  EXPECT_EQ(tabs.GetItemCount(), 2);
  // Returns the previous selection, which is 0 because the first tab inserted becomes the current
  // one.
  EXPECT_EQ(tabs.SetCurSel(1), 0);
  EXPECT_EQ(tabs.GetCurSel(), 1);
  // FALSE converts a window rectangle into the area left for the page, so the top edge moves down
  // by the height of the tab row.
  CRect display(0, 0, 290, 120);
  tabs.AdjustRect(FALSE, &display);
  EXPECT_GT(display.top, 0) << "the tabs take the top of the window";
}

TEST_F(ControlsTest, ToolTipsKeepTheirTools) {
  CStatic label;
  ASSERT_TRUE(label.Create(L"Label", WS_VISIBLE | SS_NOTIFY, CRect(10, 10, 100, 30), &host, 109));
  CToolTipCtrl tip;
  ASSERT_TRUE(tip.Create(&host, TTS_ALWAYSTIP));
  // This tool is the whole label window and is found again by the window alone. The next one is a
  // rectangle inside the host, and the same window and id 7 must be given in each later call that
  // means it.
  EXPECT_TRUE(tip.AddTool(&label, L"The label"));
  EXPECT_TRUE(tip.AddTool(&host, L"An area", CRect(200, 10, 300, 50), 7));
  EXPECT_EQ(tip.GetToolCount(), 2);
  CString text;
  tip.GetText(text, &label);
  EXPECT_EQ(text, CString(L"The label"));
  tip.UpdateTipText(L"Changed", &host, 7);
  tip.GetText(text, &host, 7);
  EXPECT_EQ(text, CString(L"Changed"));
  TOOLINFOW info{};
  EXPECT_TRUE(tip.GetToolInfo(info, &host, 7));
  EXPECT_EQ(CRect(info.rect), CRect(200, 10, 300, 50));
  tip.SetMaxTipWidth(300);
  EXPECT_EQ(tip.GetMaxTipWidth(), 300);
  tip.DelTool(&host, 7);
  EXPECT_EQ(tip.GetToolCount(), 1);
}

// ---- owner draw -------------------------------------------------------------------------

class COwnerDrawButton : public CButton {
public:
  int draws = 0;
  UINT type = 0;
  // Windows sends the draw request to the parent, and the framework passes it back to this
  // override. The device context and rectangle belong to the request and are valid only during the
  // call.
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    type = dis->CtlType;
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, RGB(255, 0, 0));
    dc->Draw3dRect(&dis->rcItem, RGB(255, 255, 255), RGB(0, 0, 0));
  }
};

class COwnerDrawList : public CListBox {
public:
  int draws = 0;
  int measures = 0;
  // 21 is a height that a default font is unlikely to give by chance, so finding it later shows
  // that this value was used.
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override {
    ++measures;
    mis->itemHeight = 21;
  }
  void DrawItem(LPDRAWITEMSTRUCT dis) override {
    ++draws;
    CDC* dc = CDC::FromHandle(dis->hDC);
    dc->FillSolidRect(&dis->rcItem, (dis->itemState & ODS_SELECTED) ? RGB(0, 0, 128) : RGB(255, 255, 255));
  }
};

class COwnerDrawCombo : public CComboBox {
public:
  int compares = 0;
  // The sign decides the order, as in the sort callbacks above: 10 against 30 gives -20, so 10
  // comes first.
  int CompareItem(LPCOMPAREITEMSTRUCT cis) override {
    ++compares;
    return static_cast<int>(cis->itemData1) - static_cast<int>(cis->itemData2);
  }
};

TEST_F(ControlsTest, OwnerDrawRequestsComeBackToTheControl) {
  COwnerDrawButton button;
  ASSERT_TRUE(button.Create(L"Drawn", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 40), &host, 110));
  COwnerDrawList box;
  // With the fixed style the height is asked for once for all entries, while Create is still
  // running. The request must therefore find its way to the C++ object before Create has returned.
  ASSERT_TRUE(box.Create(WS_VISIBLE | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS, CRect(10, 50, 200, 200),
                         &host, 111));
  EXPECT_GE(box.measures, 1) << "measured while the list box was created";
  box.AddString(L"a");
  box.AddString(L"b");
  EXPECT_EQ(box.GetItemHeight(0), 21);
  // A sorted owner-drawn combo without strings orders its entries through CompareItem.
  COwnerDrawCombo combo;
  ASSERT_TRUE(combo.Create(WS_VISIBLE | CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_SORT,
                           CRect(220, 10, 400, 200), &host, 112));
  // Without the CBS_HASSTRINGS style the pointer argument is kept as the entry's data and never
  // read as text, so plain numbers can be passed. Added as 30, 10, 20, they end up as 10, 20, 30.
  combo.AddString(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(30)));
  combo.AddString(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(10)));
  combo.AddString(reinterpret_cast<LPCWSTR>(static_cast<UINT_PTR>(20)));
  // The first entry has nothing to be compared with; the second and third need at least one
  // comparison each.
  EXPECT_GE(combo.compares, 2);
  EXPECT_EQ(combo.GetItemData(0), 10u);
  EXPECT_EQ(combo.GetItemData(2), 30u);

  Paint(host);
  EXPECT_GE(button.draws, 1);
  EXPECT_EQ(button.type, static_cast<UINT>(ODT_BUTTON));
  EXPECT_GE(box.draws, 2);
}

// ---- image lists ------------------------------------------------------------------------

const COLORREF kMagenta = RGB(255, 0, 255);

// Image 3 gets RGB(30, 103, 50). The green part differs for indices 0 to 99, so no two images of a
// strip share a colour, and none can equal the magenta used as mask.
COLORREF ImageColour(int index) { return RGB(10 * (index % 20), 100 + index % 100, 50); }

// A bottom-up 24-bit DIB (header and pixels) of count images cx x cy side by
// side: magenta, with a 4 x 4 block of the image's colour at (4, 4).
std::vector<BYTE> StripDib(int count, int cx, int cy) {
  const int width = count * cx;
  // Rows of a DIB are padded to a multiple of four bytes. A width of 81 x 25 = 2025 pixels needs
  // 6075 bytes and gets 6076.
  const int stride = (width * 3 + 3) & ~3;
  // Zero filling also sets the header fields not assigned below and the padding at the end of each
  // row.
  std::vector<BYTE> dib(sizeof(BITMAPINFOHEADER) + static_cast<size_t>(stride) * cy, 0);
  auto* header = reinterpret_cast<BITMAPINFOHEADER*>(dib.data());
  header->biSize = sizeof(BITMAPINFOHEADER);
  header->biWidth = width;
  header->biHeight = cy;
  header->biPlanes = 1;
  header->biBitCount = 24;
  header->biCompression = BI_RGB;
  BYTE* bits = dib.data() + sizeof(BITMAPINFOHEADER);
  for (int y = 0; y < cy; ++y) {
    for (int x = 0; x < width; ++x) {
      const int image = x / cx;
      const int ix = x % cx;
      const bool block = ix >= 4 && ix < 8 && y >= 4 && y < 8;
      const COLORREF c = block ? ImageColour(image) : kMagenta;
      // Rows are stored from the bottom up, so y = 0 goes to the last one in memory. Within a
      // pixel the order is blue, green, red.
      BYTE* p = bits + static_cast<size_t>(cy - 1 - y) * stride + x * 3;
      p[0] = GetBValue(c);
      p[1] = GetGValue(c);
      p[2] = GetRValue(c);
    }
  }
  return dib;
}

HBITMAP BitmapFromDib(const std::vector<BYTE>& dib) {
  const auto* header = reinterpret_cast<const BITMAPINFO*>(dib.data());
  // The screen context decides the format of the resulting bitmap and is needed only for the
  // conversion. The pixels follow the header directly because a 24-bit DIB has no colour table.
  // The caller owns the returned handle.
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateDIBitmap(screen, &header->bmiHeader, CBM_INIT,
                                  dib.data() + sizeof(BITMAPINFOHEADER), header, DIB_RGB_COLORS);
  ReleaseDC(nullptr, screen);
  return bitmap;
}

TEST(ImageListTest, StripsWithAMaskColourHoldTheirImages) {
  // The module image list of the system: 25 x 25 images from a strip of 81
  // and one of 15.
  CImageList list;
  // Room for 80 images at first, growing by 10, so the strip of 81 already forces the list to
  // grow.
  ASSERT_TRUE(list.Create(25, 25, ILC_COLOR8 | ILC_MASK, 80, 10));
  list.SetBkColor(GetSysColor(COLOR_WINDOW));
  CBitmap first, second;
  ASSERT_TRUE(first.Attach(BitmapFromDib(StripDib(81, 25, 25))));
  ASSERT_TRUE(second.Attach(BitmapFromDib(StripDib(15, 25, 25))));
  // Add returns the index of the first new image. The width decides the number: 2025 / 25 = 81,
  // and the second strip then starts at 81 and ends at 95.
  EXPECT_EQ(list.Add(&first, kMagenta), 0);
  EXPECT_EQ(list.GetImageCount(), 81);
  EXPECT_EQ(list.Add(&second, kMagenta), 81);
  EXPECT_EQ(list.GetImageCount(), 96);
  IMAGEINFO info{};
  ASSERT_TRUE(list.GetImageInfo(95, &info));
  EXPECT_EQ(CRect(info.rcImage).Width(), 25);
  EXPECT_FALSE(list.GetImageInfo(96, &info));
}

TEST(ImageListTest, MaskedPixelsShowTheBackground) {
  CImageList list;
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 4, 4));
  CBitmap strip;
  ASSERT_TRUE(strip.Attach(BitmapFromDib(StripDib(4, 16, 16))));
  ASSERT_EQ(list.Add(&strip, kMagenta), 0);
  ASSERT_EQ(list.GetImageCount(), 4);

  DibCanvas canvas(40, 40);
  list.SetBkColor(CLR_NONE);
  // Image 2 drawn at (10, 10) has its block at 14 to 17 in both directions, so (15, 15) lies
  // inside. The rest is masked and leaves the canvas white, which makes 4 x 4 = 16 changed pixels.
  ASSERT_TRUE(list.Draw(&canvas.dc, 2, CPoint(10, 10), ILD_NORMAL));
  EXPECT_EQ(canvas.Pixel(15, 15), ImageColour(2));
  EXPECT_EQ(canvas.Pixel(10, 10), RGB(255, 255, 255)) << "transparent where the strip was magenta";
  EXPECT_EQ(canvas.CountOther(0, 0, 40, 40, RGB(255, 255, 255)), 16);

  // With a real background colour ILD_NORMAL fills the masked pixels with it instead of leaving
  // the canvas alone.
  list.SetBkColor(RGB(0, 0, 255));
  EXPECT_EQ(list.GetBkColor(), RGB(0, 0, 255));
  ASSERT_TRUE(list.Draw(&canvas.dc, 1, CPoint(20, 20), ILD_NORMAL));
  EXPECT_EQ(canvas.Pixel(20, 20), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(25, 25), ImageColour(1));

  // The extracted icon belongs to the caller. Adding it copies its image, so it can be destroyed
  // right after.
  HICON icon = list.ExtractIcon(3);
  ASSERT_NE(icon, nullptr);
  EXPECT_EQ(list.Add(icon), 4);
  DestroyIcon(icon);
  EXPECT_TRUE(list.Remove(0));
  EXPECT_EQ(list.GetImageCount(), 4);
  // -1 removes all images, not a single one.
  EXPECT_TRUE(list.Remove(-1));
  EXPECT_EQ(list.GetImageCount(), 0);

  CImageList copy;
  list.Add(&strip, kMagenta);
  ASSERT_TRUE(copy.Create(&list));
  EXPECT_EQ(copy.GetImageCount(), list.GetImageCount());
}

// A copy of a resource library of the tests with a bitmap added, loaded as
// data: the resource chain finds the bitmap there.
class BitmapResourceTest : public testing::Test {
protected:
  void SetUp() override {
    wchar_t exe[MAX_PATH];
    GetModuleFileNameW(nullptr, exe, MAX_PATH);
    std::wstring source(exe);
    // The source library must lie in the same directory as the test program. Keeping the last
    // backslash lets the name be appended directly.
    source = source.substr(0, source.find_last_of(L'\\') + 1) + L"fxstrings.dll";
    wchar_t temp[MAX_PATH];
    GetTempPathW(MAX_PATH, temp);
    // The work is done on a copy, so the library used by other tests stays unchanged. A copy left
    // over from an earlier run is overwritten.
    m_path = std::wstring(temp) + L"fx_bitmaps.dll";
    ASSERT_TRUE(CopyFileW(source.c_str(), m_path.c_str(), FALSE)) << GetLastError();
    // A bitmap resource is a DIB without the file header, exactly the layout StripDib returns.
    const std::vector<BYTE> dib = StripDib(4, 16, 16);
    // FALSE keeps the resources already in the file.
    HANDLE update = BeginUpdateResourceW(m_path.c_str(), FALSE);
    ASSERT_NE(update, nullptr);
    ASSERT_TRUE(UpdateResourceW(update, RT_BITMAP, MAKEINTRESOURCEW(300),
                                MAKELANGID(LANG_NEUTRAL, SUBLANG_NEUTRAL),
                                const_cast<BYTE*>(dib.data()), static_cast<DWORD>(dib.size())));
    // FALSE writes the changes, while TRUE would discard them. This must come before loading,
    // since the new bitmap is in the file only from here on.
    ASSERT_TRUE(EndUpdateResourceW(update, FALSE));
    // Loaded as data, the library runs no code and serves only for its resources.
    m_module = LoadLibraryExW(m_path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE);
    ASSERT_NE(m_module, nullptr);
  }
  void TearDown() override {
    // The order matters: the link goes first because it refers to the module, then the module is
    // freed, and only then can the file be deleted. Deleting a null link is harmless when SetUp or
    // the test stopped early.
    delete m_link;
    if (m_module)
      FreeLibrary(m_module);
    DeleteFileW(m_path.c_str());
  }

  std::wstring m_path;
  HMODULE m_module = nullptr;
  // Created by the test itself, so that loading can be tried before the library joins the chain;
  // owned by the fixture.
  CDynLinkLibrary* m_link = nullptr;
};

TEST_F(BitmapResourceTest, BitmapsAndImageListsLoadFromTheChain) {
  CBitmap missing;
  EXPECT_FALSE(missing.LoadBitmap(300)) << "not yet in the chain";
  CImageList missingList;
  EXPECT_FALSE(missingList.Create(300, 16, 0, kMagenta));

  m_link = new CDynLinkLibrary(m_module, m_module);
  CBitmap bitmap;
  ASSERT_TRUE(bitmap.LoadBitmap(300));
  BITMAP bm{};
  bitmap.GetBitmap(&bm);
  EXPECT_EQ(bm.bmWidth, 64);
  EXPECT_EQ(bm.bmHeight, 16);

  CImageList list;
  // The second argument is the width of one image: 64 / 16 = 4 images. Their height comes from the
  // bitmap.
  ASSERT_TRUE(list.Create(300, 16, 2, kMagenta));
  EXPECT_EQ(list.GetImageCount(), 4);
  DibCanvas canvas(20, 20);
  list.Draw(&canvas.dc, 3, CPoint(0, 0), ILD_TRANSPARENT);
  EXPECT_EQ(canvas.Pixel(5, 5), ImageColour(3));
  EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 255, 255));
}

TEST_F(ControlsTest, DragImagesFollowTheCalls) {
  CImageList list;
  ASSERT_TRUE(list.Create(16, 16, ILC_COLOR24 | ILC_MASK, 1, 1));
  CBitmap strip;
  strip.Attach(BitmapFromDib(StripDib(1, 16, 16)));
  list.Add(&strip, kMagenta);
  EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
  // There is one drag at a time for the whole process, hence the static calls that follow. They
  // must come in pairs: BeginDrag with EndDrag, and DragEnter with DragLeave for the same window.
  ASSERT_TRUE(list.BeginDrag(0, CPoint(3, 4)));
  EXPECT_TRUE(CImageList::DragEnter(&host, CPoint(50, 50)));
  EXPECT_TRUE(CImageList::DragMove(CPoint(60, 70)));
  CPoint position, hotSpot;
  CImageList* dragging = CImageList::GetDragImage(&position, &hotSpot);
  ASSERT_NE(dragging, nullptr);
  EXPECT_EQ(dragging->GetImageCount(), 1);
  EXPECT_EQ(hotSpot, CPoint(3, 4));
  EXPECT_TRUE(CImageList::DragShowNolock(FALSE));
  EXPECT_TRUE(CImageList::DragLeave(&host));
  CImageList::EndDrag();
  EXPECT_EQ(CImageList::GetDragImage(nullptr, nullptr), nullptr);
  CImageList::DeleteTempMap();

  CListCtrl listCtrl;
  ASSERT_TRUE(listCtrl.Create(WS_VISIBLE | LVS_REPORT, kArea, &host, 100));
  listCtrl.InsertColumn(0, L"Name", LVCFMT_LEFT, 100);
  listCtrl.InsertItem(0, L"drag me");
  CPoint origin;
  // The image list is created for the caller, who has to delete it.
  CImageList* rowImage = listCtrl.CreateDragImage(0, &origin);
  ASSERT_NE(rowImage, nullptr);
  EXPECT_EQ(rowImage->GetImageCount(), 1);
  delete rowImage;
}

// ---- painting a dialog full of controls ------------------------------------------------

TEST_F(ControlsTest, PaintingControlsAThousandTimesLeaksNoGdiObject) {
  COwnerDrawButton button;
  ASSERT_TRUE(button.Create(L"Drawn", WS_VISIBLE | BS_OWNERDRAW, CRect(10, 10, 110, 40), &host, 110));
  CCustomDrawList list;
  ASSERT_TRUE(list.Create(WS_VISIBLE | LVS_REPORT, CRect(10, 50, 300, 200), &host, 100));
  list.InsertColumn(0, L"A", LVCFMT_LEFT, 100);
  list.InsertColumn(1, L"B", LVCFMT_LEFT, 100);
  FillList(list, {{L"one", 1}, {L"two", 2}, {L"three", 3}});
  CTreeCtrl tree;
  ASSERT_TRUE(tree.Create(WS_VISIBLE | TVS_HASLINES, CRect(310, 10, 490, 200), &host, 101));
  tree.Expand(tree.InsertItem(L"Root"), TVE_EXPAND);
  // The first paints may create objects that are kept for later. Letting them happen before the
  // count keeps them from looking like a leak.
  for (int i = 0; i < 5; ++i)
    Paint(host);
  // Temporary wrappers made by FromHandle are dropped before both counts, so the two are taken in
  // the same state.
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  const long objects = CountGdiObjects();
  const int draws = button.draws;
  for (int i = 0; i < 1000; ++i)
    Paint(host);
  CGdiObject::DeleteTempMap();
  CDC::DeleteTempMap();
  // Each Paint must draw the button exactly once. This also proves that the loop really painted,
  // without which an unchanged object count would mean nothing.
  EXPECT_EQ(button.draws - draws, 1000);
  EXPECT_EQ(CountGdiObjects(), objects);
}

}  // namespace
