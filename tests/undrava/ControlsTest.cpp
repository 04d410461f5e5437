// The unit and prefix lists on a dialog of their own.
#include <gtest/gtest.h>

#include <framework/framework.h>
#include <undrava/undrava.h>

#include <map>
#include <string>
#include <vector>

#include "ControlsTestIds.h"
#include "UndravaTestSupport.h"
#include "support/UiTestHelpers.h"

namespace undravatest {

namespace {

class CUnitChoiceDialog : public CDialog {
public:
  CUnitChoiceDialog() = default;
  // The window has to go while the two subclassed combo box members still exist; they are
  // destroyed after this body. After TearDown m_hWnd is null and nothing is left to do.
  ~CUnitChoiceDialog() override {
    if (m_hWnd)
      DestroyWindow();
  }
  BOOL OnInitDialog() override {
    CDialog::OnInitDialog();
    // The controls of the template exist by the time of OnInitDialog, so this is where the C++
    // objects can be attached to them.
    m_unit.SubclassDlgItem(IDC_UNDRAVA_UNIT, this);
    m_prefix.SubclassDlgItem(IDC_UNDRAVA_PREFIX, this);
    return TRUE;
  }

  CMeasuringUnitComboBox m_unit;
  CSiPrefixComboBox m_prefix;
};

struct Item {
  std::wstring text;
  long long data;
  bool operator==(const Item& o) const { return text == o.text && data == o.data; }
};

std::vector<Item> ItemsOf(CComboBox& combo) {
  std::vector<Item> items;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    // GetItemData returns an unsigned value. The cast through INT_PTR restores the sign before
    // widening, so an exponent of -15 stays -15 in a 32-bit build too.
    items.push_back({std::wstring(text), static_cast<long long>(static_cast<INT_PTR>(combo.GetItemData(i)))});
  }
  return items;
}

class SelectionControlsTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(dialog.Create(IDD_UNDRAVA_CHOICE));
    // A null handle means that the subclassing failed, for instance because the template lacks the
    // control id.
    ASSERT_NE(dialog.m_unit.m_hWnd, nullptr);
    ASSERT_NE(dialog.m_prefix.m_hWnd, nullptr);
  }
  void TearDown() override {
    dialog.DestroyWindow();
    uitest::PumpPending();
  }
  CUnitChoiceDialog dialog;
};

}  // namespace

TEST_F(SelectionControlsTest, UnitListHoldsTheBuiltInUnits) {
  CMeasuringUnitComboBox& units = dialog.m_unit;
  EXPECT_TRUE(SameUnit(units.Retrieve(), Record(cuNone, 0, 1, 1.0f, ufNone))) << "empty list";
  EXPECT_FALSE(units.SetSelection(CMeasuringUnit(cuVolt))) << "empty list";

  units.Prepare(CMeasuringUnit(cuVolt, -3, 2));
  const std::vector<Item> items = ItemsOf(units);
  // Ids 0 to 30 stand at the index equal to their id, which is why GetCurSel can be compared with
  // a unit id below.
  ASSERT_EQ(items.size(), 31u);
  for (std::uint32_t id = 0; id < 31; ++id)
    EXPECT_EQ(items[id], (Item{std::wstring(CMeasuringUnit::UnitString(id)), id}));
  EXPECT_EQ(items[cuRpm].text, L"rpm");
  EXPECT_EQ(units.GetCurSel(), static_cast<int>(cuVolt));

  // Square millivolts come back as plain volt.
  EXPECT_TRUE(SameUnit(units.Retrieve(), Record(cuVolt, 0, 1, 1.0f, ufNone)));

  // A registered unit has no item: the selection stays.
  EXPECT_FALSE(units.SetSelection(CMeasuringUnit(Record(40, 0, 1, 1.0f, ufNone))));
  EXPECT_EQ(units.GetCurSel(), static_cast<int>(cuVolt));
  EXPECT_TRUE(units.SetSelection(CMeasuringUnit(cuHertz)));
  EXPECT_TRUE(SameUnit(units.Retrieve(), Record(cuHertz, 0, 1, 1.0f, ufNone)));

  // The stored unit itself may be handed back.
  EXPECT_TRUE(units.SetSelection(units.Retrieve()));
  EXPECT_EQ(units.GetCurSel(), static_cast<int>(cuHertz));

  units.SetCurSel(-1);
  EXPECT_TRUE(SameUnit(units.Retrieve(), Record(cuNone, 0, 1, 1.0f, ufNone))) << "nothing selected";

  units.Prepare(CMeasuringUnit(Record(45, 3, 1, 1.0f, ufNone)));
  // Id 45 lies beyond the 31 items, so Prepare fills the list but selects nothing.
  EXPECT_EQ(units.GetCurSel(), -1);
  EXPECT_TRUE(SameUnit(units.Retrieve(), Record(cuNone, 0, 1, 1.0f, ufNone)));

  std::map<int, CString> map{{99, L"old"}};
  CMeasuringUnitComboBox::FillIdNameMap(map);
  ASSERT_EQ(map.size(), 31u);
  EXPECT_EQ(map[cuMetrePerSecond2], L"m/s\u00B2");
  // The old key 99 is gone: the map is emptied before it is filled, not merged.
  EXPECT_EQ(map.count(99), 0u);
}

TEST_F(SelectionControlsTest, PrefixListHoldsFemtoToTera) {
  CSiPrefixComboBox& prefixes = dialog.m_prefix;
  // 0 is also the exponent of the item "(1)", so Retrieve alone cannot tell that choice from no
  // choice.
  EXPECT_EQ(prefixes.Retrieve(), 0) << "empty list";
  EXPECT_FALSE(prefixes.SetSelection(std::int16_t(3)));

  prefixes.Prepare(CMeasuringUnit(cuVolt, -3, 2));
  EXPECT_EQ(ItemsOf(prefixes), (std::vector<Item>{{L"f", -15}, {L"p", -12}, {L"n", -9}, {L"\u00B5", -6},
                                                  {L"m", -3}, {L"(1)", 0}, {L"k", 3}, {L"M", 6},
                                                  {L"G", 9}, {L"T", 12}}));
  // The exponents rise in steps of three from -15, so -3 stands at index (-3 + 15) / 3 = 4, and 12
  // further down at index 9.
  EXPECT_EQ(prefixes.GetCurSel(), 4);
  EXPECT_EQ(prefixes.Retrieve(), -3);

  // An exponent that is no power of a thousand has no item.
  EXPECT_FALSE(prefixes.SetSelection(std::int16_t(-1)));
  EXPECT_EQ(prefixes.GetCurSel(), 4);
  EXPECT_TRUE(prefixes.SetSelection(CMeasuringUnit(cuVolt, 12)));
  EXPECT_EQ(prefixes.GetCurSel(), 9);

  CMeasuringUnit unit(cuPascal, 0, 2, 2e-5f, ufDb);
  // Only the exponent is replaced, by the selected 12; unit, power, reference and flag stay as
  // they were.
  prefixes.RetrieveExponent(unit);
  EXPECT_TRUE(SameUnit(unit, Record(cuPascal, 12, 2, 2e-5f, ufDb)));

  prefixes.Prepare(std::int16_t(7));
  // Prepare drops the earlier selection when the exponent has no item, whereas SetSelection above
  // kept it.
  EXPECT_EQ(prefixes.GetCurSel(), -1);
  EXPECT_EQ(prefixes.Retrieve(), 0) << "nothing selected";

  std::map<int, CString> map;
  CSiPrefixComboBox::FillIdNameMap(map);
  ASSERT_EQ(map.size(), 10u);
  EXPECT_EQ(map[-6], L"\u00B5");
  EXPECT_EQ(map[0], L"(1)");
}

TEST_F(SelectionControlsTest, RunTimeClasses) {
  // If a class lacked its own run-time class entry, GetRuntimeClass would report the name of a
  // base class.
  EXPECT_STREQ(dialog.m_unit.GetRuntimeClass()->m_lpszClassName, "CMeasuringUnitComboBox");
  EXPECT_STREQ(dialog.m_prefix.GetRuntimeClass()->m_lpszClassName, "CSiPrefixComboBox");
  EXPECT_TRUE(dialog.m_unit.IsKindOf(RUNTIME_CLASS(CComboBox)));
  EXPECT_TRUE(dialog.m_prefix.IsKindOf(RUNTIME_CLASS(CComboBox)));
}

}  // namespace undravatest
