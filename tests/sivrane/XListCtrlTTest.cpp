// The typed list: rows carry pointers of their type, found and read back
// typed, and the cell-change callback hears of a toggled check box with
// their row and column.
#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <utility>
#include <vector>

#include "XListTestSupport.h"

namespace {

struct Eintrag {
  int wert;
};

class TypedListTest : public xlisttest::BasicListTest<CXListCtrlT<Eintrag>> {
protected:
  void SetUp() override {
    BasicListTest::SetUp();
    list.AddColumn(L"Name", LVCFMT_LEFT, 100);
    list.AddColumn(L"On", LVCFMT_LEFT, 60);
  }
};

}  // namespace

TEST_F(TypedListTest, RowsCarryTypedPointers) {
  Eintrag a{1}, b{2}, c{3};
  EXPECT_EQ(list.AddItem(L"a", &a), 0);
  EXPECT_EQ(list.AddItem(L"c", &c), 1);
  EXPECT_EQ(list.InsertItem(1, L"b", &b), 1);
  EXPECT_EQ(list.InsertItem(3, L"plain"), 3) << "the untyped forms stay";
  EXPECT_EQ(list.GetItemDataPtr(1), &b);
  EXPECT_EQ(list.GetItemDataPtr(1)->wert, 2);
  EXPECT_EQ(list.GetItemDataPtr(3), nullptr);
  EXPECT_EQ(list.GetItemDataPtr(9), nullptr);
  EXPECT_EQ(list.FindDataItemPtr(&c), 2);
  Eintrag fremd{4};
  EXPECT_EQ(list.FindDataItemPtr(&fremd), -1);
  EXPECT_EQ(list.GetSelectedItemDataPtr(), nullptr);
  list.SetCurSel(2, true);
  EXPECT_EQ(list.GetSelectedItemDataPtr(), &c);
}

TEST_F(TypedListTest, CellChangeCallbackHearsAToggledCheckBox) {
  Eintrag a{1}, b{2};
  list.AddItem(L"a", &a);
  list.AddItem(L"b", &b);
  list.SetCheckbox(1, 1, 0);
  std::vector<std::pair<int, int>> gehoert;
  list.SetCellChangedCallback([&](int row, int column) {
    gehoert.emplace_back(row, column);
    list.GetItemDataPtr(row)->wert = list.GetCheckbox(row, column);
  });
  CRect zelle;
  ASSERT_TRUE(list.GetSubItemRect(1, 1, LVIR_BOUNDS, zelle));
  const LPARAM punkt = MAKELPARAM(zelle.left + 8, zelle.CenterPoint().y);
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, punkt);
  list.SendMessage(WM_LBUTTONUP, 0, punkt);
  EXPECT_EQ(gehoert, (std::vector<std::pair<int, int>>{{1, 1}}));
  EXPECT_EQ(b.wert, 1);
  EXPECT_EQ(a.wert, 1) << "the other row is untouched";
}
