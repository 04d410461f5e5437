// The key-selection controls in real windows, filled from the process-wide
// store: the element filter, the combo box (first item, unknown selected id,
// hidden and virtual modes, parameters of one instrument, property masks) and
// the check list (header, styles, checked sets, the changed flag after user
// clicks), with and without ids in the texts.

#include "pellarin/KeyControlsFixture.h"

#include <gtest/gtest.h>

#include <fannulo/SeaBase.h>
#include <framework/framework.h>
#include <undrava/ClavisNames.h>

#include "support/UiTestHelpers.h"

#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

namespace claviscontrolstest {

namespace {

using pellarintest::StoreLoadingTest;
using Source = StoreLoadingTest::Source;
using Facade = CQtParamInstance;
using CcItems = std::vector<std::pair<std::wstring, int>>;

using pellarintest::ClavisControls;
using pellarintest::kCcVirtualMode;

// ----------------------------------------------------------- the filter

TEST_F(ClavisControls, TheFilterAsksEachKindForItsOwnProperty) {
  const Facade facade;
  struct Case {
    Clavis::qOrder kind;
    int id;
    int mask;
    bool has;
  };
  // An element passes when it shares a bit with the mask: mode 1 has 128 but not 1. Mode 7 and
  // sensor 12 fail even with 0xFFFF, as do ids without a record. Channels and parameters are not
  // filtered: parameter 999 passes although none of the lists below contains it.
  const Case cases[] = {
      {Clavis::qMode, 1, 128, true},       {Clavis::qMode, 1, 1, false},
      {Clavis::qMode, 7, 0xFFFF, false},   {Clavis::qMode, 99, 0xFFFF, false},  // no record
      {Clavis::qInstrument, 1001, 1, true}, {Clavis::qInstrument, 2001, 1, false},
      {Clavis::qInstrument, 2001, 2, true}, {Clavis::qLocation, 4, 2, true},
      {Clavis::qLocation, 4, 1, false},    {Clavis::qLocation, 99, 0xFFFF, false},
      {Clavis::qSensor, 10, 4, true},      {Clavis::qSensor, 11, 4, false},
      {Clavis::qSensor, 12, 0xFFFF, false}, {Clavis::qSensor, 99, 0xFFFF, false},  // no record
      {Clavis::qChannel, 1, 0xFFFF, true}, {Clavis::qParameter, 999, 1, true},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ClavisElementHasFlag(c.kind, c.id, c.mask, facade), c.has) << c.kind << " " << c.id << " " << c.mask;
}

// ----------------------------------------------------------- the combo box

class ClavisCombo : public ClavisControls {
protected:
  // The base class comes first, since the combo box is created as a child of m_host. A failed
  // ASSERT here keeps the test body from running.
  void SetUp() override {
    ClavisControls::SetUp();
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | WS_VSCROLL, CRect(10, 10, 250, 200), &m_host,
                               101));
  }

  // Texts and ids in the order of the list. The id sits in the item data, and the cast back to int
  // restores the -1 of the first item.
  CcItems Items() {
    CcItems items;
    for (int i = 0; i < m_combo.GetCount(); ++i) {
      CString text;
      m_combo.GetLBText(i, text);
      items.emplace_back(std::wstring(text), static_cast<int>(m_combo.GetItemData(i)));
    }
    return items;
  }

  CClavisComboBox m_combo;
};

TEST_F(ClavisCombo, IsAComboBoxByItsRunTimeClass) {
  EXPECT_STREQ(m_combo.GetRuntimeClass()->m_lpszClassName, "CClavisComboBox");
  EXPECT_TRUE(m_combo.IsKindOf(RUNTIME_CLASS(CComboBox)));
  // The direct base, with no class in between.
  EXPECT_EQ(m_combo.GetRuntimeClass()->m_pfnGetBaseClass(), RUNTIME_CLASS(CComboBox));
}

TEST_F(ClavisCombo, AnUnknownSelectedIdGetsAnItemOfItsOwn) {
  // Left over from before; Fill has to empty the box first, or this item would appear in the
  // expected list.
  m_combo.AddString(L"stale");
  // Kind, selected id and a third value that depends on the kind: a property mask, where 0 keeps
  // all elements, or for parameters the id of an instrument.
  m_combo.Fill(Clavis::qInstrument, 4711, 0);
  const CcItems expected = {
      {L"(not assigned)", -1}, {L"SpecValue", 1001}, {L"Spectral track", 2001}, {L"(Instrument 4711)", 4711}};
  EXPECT_EQ(Items(), expected);
  EXPECT_EQ(m_combo.GetCurSel(), 3);
  EXPECT_EQ(m_combo.Retrieve(), 4711);

  m_combo.Fill(Clavis::qInstrument, -1, 0);
  // The extra item for 4711 is gone: it belongs to one Fill and is not kept.
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  EXPECT_EQ(m_combo.Retrieve(), -1);

  m_combo.Fill(Clavis::qInstrument, 2001, 0);
  EXPECT_EQ(Items().size(), 3u);
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_EQ(m_combo.Retrieve(), 2001);

  // A user steps to the item before.
  m_combo.SendMessage(WM_KEYDOWN, VK_UP, 0);
  m_combo.SendMessage(WM_KEYUP, VK_UP, 0);
  // One step up from index 2, where 2001 stands, to index 1.
  EXPECT_EQ(m_combo.Retrieve(), 1001);

  // Nothing selected reads as -1.
  m_combo.SetCurSel(-1);
  EXPECT_EQ(m_combo.Retrieve(), -1);
}

TEST_F(ClavisCombo, VirtualModesOnlyOnRequestHiddenModesNever) {
  // Virtual modes are hidden until asked for, so "Run up" is missing here.
  m_combo.Fill(Clavis::qMode, -1, 0);
  const CcItems plain = {{L"(not assigned)", -1}, {L"Run", 1}, {L"Last", 7}};
  EXPECT_EQ(Items(), plain);

  // Set before Fill, which builds the items according to it.
  m_combo.HideVirtualModes(false);
  m_combo.Fill(Clavis::qMode, kCcVirtualMode, 0);
  const CcItems withVirtual = {{L"(not assigned)", -1}, {L"Run", 1}, {L"Last", 7}, {L"Run up", kCcVirtualMode}};
  EXPECT_EQ(Items(), withVirtual);
  EXPECT_EQ(m_combo.Retrieve(), kCcVirtualMode);

  // A selected id that is left out selects the first item, with no item of its own.
  m_combo.Fill(Clavis::qMode, 2, 0);
  // Unlike instrument 4711, for which an item is added, mode 2 gets none.
  EXPECT_EQ(Items(), withVirtual);
  EXPECT_EQ(m_combo.GetCurSel(), 0);
  m_combo.HideVirtualModes(true);
  m_combo.Fill(Clavis::qMode, kCcVirtualMode, 0);
  EXPECT_EQ(Items(), plain);
  // The selected virtual mode is lost while such modes are hidden: reading back gives -1, not the
  // id passed in.
  EXPECT_EQ(m_combo.Retrieve(), -1);
}

TEST_F(ClavisCombo, ParametersOfOneInstrumentOrOfAll) {
  // For parameters the third value is the instrument: 2001 has 100 and 101, while 102 belongs to
  // 1001.
  m_combo.Fill(Clavis::qParameter, 101, 2001);
  const CcItems ofTrack = {{L"(not assigned)", -1}, {L"Order 2", 100}, {L"Order3", 101}};
  EXPECT_EQ(Items(), ofTrack);
  EXPECT_EQ(m_combo.Retrieve(), 101);

  // The first -1 means no selection, the second one means the parameters of all instruments.
  m_combo.Fill(Clavis::qParameter, -1, -1);
  const CcItems all = {{L"(not assigned)", -1}, {L"Order 2", 100}, {L"Order3", 101}, {L"Band", 102}};
  EXPECT_EQ(Items(), all);

  // A parameter of another instrument is not among the items.
  m_combo.Fill(Clavis::qParameter, 102, 2001);
  // A known parameter outside the chosen instrument is treated like an unknown id: it gets an item
  // of its own and stays selected.
  EXPECT_EQ(Items().back(), std::make_pair(std::wstring(L"(Parameter 102)"), 102));
  EXPECT_EQ(m_combo.Retrieve(), 102);
}

TEST_F(ClavisCombo, AMaskKeepsTheElementsWithItsProperty) {
  struct Case {
    Clavis::qOrder kind;
    int mask;
    CcItems items;
  };
  // Sensor 12 shows up only with mask 0, which switches the filter off; it has no property that a
  // mask could match. Channels ignore the mask, so 8 leaves all three.
  const Case cases[] = {
      {Clavis::qMode, 128, {{L"(not assigned)", -1}, {L"Run", 1}}},
      {Clavis::qInstrument, 2, {{L"(not assigned)", -1}, {L"Spectral track", 2001}}},
      {Clavis::qLocation, 1, {{L"(not assigned)", -1}, {L"Loc5", 5}}},
      {Clavis::qSensor, 4, {{L"(not assigned)", -1}, {L"Torque", 10}}},
      {Clavis::qSensor, 0, {{L"(not assigned)", -1}, {L"Torque", 10}, {L"Speed", 11}, {L"Bare", 12}}},
      {Clavis::qChannel, 8, {{L"(not assigned)", -1}, {L"Ch1", 1}, {L"Ch2", 2}, {L"Ch3", 3}}},
  };
  for (const Case& c : cases) {
    m_combo.Fill(c.kind, -1, c.mask);
    EXPECT_EQ(Items(), c.items) << c.kind << " " << c.mask;
  }
  // The selected id filtered out: the first item.
  m_combo.Fill(Clavis::qSensor, 11, 4);
  // Sensor 11 exists but lacks the property, so no item is added for it, and the selection falls
  // back to "(not assigned)".
  EXPECT_EQ(Items().size(), 2u);
  EXPECT_EQ(m_combo.Retrieve(), -1);
}

TEST_F(ClavisCombo, WithTheIdSwitchEveryItemShowsItsId) {
  // The switch is static and shared by the whole process. It has to be on before Fill, which makes
  // the texts, and off again at the end, or later tests would see ids in their texts.
  Facade::ShowIdsInDialogs(true);
  m_combo.Fill(Clavis::qChannel, 3, 0);
  const CcItems channels = {{L"(not assigned)", -1}, {L"Ch1 [1]", 1}, {L"Ch2 [2]", 2}, {L"Ch3 [3]", 3}};
  EXPECT_EQ(Items(), channels);
  EXPECT_EQ(m_combo.Retrieve(), 3);
  m_combo.Fill(Clavis::qParameter, -1, 1001);
  const CcItems parameters = {{L"(not assigned)", -1}, {L"Band [102]", 102}};
  EXPECT_EQ(Items(), parameters);
  Facade::ShowIdsInDialogs(false);
}

TEST_F(ClavisCombo, TheFirstItemInGerman) {
  {
    pellarintest::CResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    // The text is stored in the item while German is set, so it can be read after the block has
    // restored the language.
    m_combo.Fill(Clavis::qChannel, -1, 0);
  }
  CString text;
  m_combo.GetLBText(0, text);
  EXPECT_EQ(std::wstring(text), L"(nicht zugewiesen)");
}

// ----------------------------------------------------------- the check list

class ClavisList : public ClavisControls {
protected:
  // The base class first again, because the list is a child of m_host.
  void SetUp() override {
    ClavisControls::SetUp();
    ASSERT_TRUE(m_list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                                CRect(0, 0, 300, 240), &m_host, 1));
  }

  std::wstring HeaderText() { return pellarintest::ColumnHeading(m_list, 0); }
  // Text, id and check state of every row.
  std::vector<std::tuple<std::wstring, int, int>> Rows() {
    std::vector<std::tuple<std::wstring, int, int>> rows;
    for (int row = 0; row < m_list.GetItemCount(); ++row)
      rows.emplace_back(std::wstring(m_list.GetItemText(row, 0)), static_cast<int>(m_list.GetItemData(row)),
                        m_list.GetCheckbox(row, 0));
    return rows;
  }
  // A user's click on the check box of a row.
  void Click(int row) {
    CRect rect;
    // In a helper a failed ASSERT leaves only the helper; the test itself goes on.
    ASSERT_TRUE(m_list.GetSubItemRect(row, 0, LVIR_BOUNDS, rect));
    // Eight pixels from the left edge and halfway down the row, which lands on the check box.
    const CPoint p(rect.left + 8, rect.CenterPoint().y);
    m_list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    m_list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
    // Lets messages posted during the click be handled before the test looks at the row.
    uitest::PumpPending();
  }

  CClavisListCtrl m_list;
};

TEST_F(ClavisList, InitSetsTheColumnOfTheKind) {
  EXPECT_STREQ(m_list.GetRuntimeClass()->m_lpszClassName, "CClavisListCtrl");
  EXPECT_EQ(m_list.GetRuntimeClass()->m_pfnGetBaseClass(), RUNTIME_CLASS(CXListCtrl));

  // Two styles, 0x1 and 0x4, that must be gone after Init: the expected 0x60 contains neither, so
  // Init replaces the styles and does not add to them.
  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_CHECKBOXES);
  m_list.Init(Clavis::qChannel);
  EXPECT_EQ(m_list.GetColumnCount(), 1);
  EXPECT_EQ(HeaderText(), L"all channels");
  EXPECT_EQ(m_list.GetExtendedStyle(), 0x60u);
  // The column is fitted to the control.
  CRect client;
  m_list.GetClientRect(&client);
  EXPECT_GT(m_list.GetColumnWidth(0), 100);
  // No wider than the client area, so the column causes no horizontal scrolling.
  EXPECT_LE(m_list.GetColumnWidth(0), client.Width());

  const struct {
    Clavis::qOrder kind;
    const wchar_t* header;
  } headers[] = {{Clavis::qMode, L"all test steps"},     {Clavis::qInstrument, L"all instruments"},
                 {Clavis::qLocation, L"all objects"},    {Clavis::qParameter, L"all parameters"},
                 {Clavis::qSensor, L"all sensors"},      {Clavis::qType, L"all (reserved)"},
                 {Clavis::qBench, L""}};
  for (const auto& h : headers) {
    // Init runs on a list that already has a column. The count must stay at 1, so the old column
    // is replaced. A kind without a heading, qBench, still gets its column, with an empty text.
    m_list.Init(h.kind);
    EXPECT_EQ(m_list.GetColumnCount(), 1) << h.kind;
    EXPECT_EQ(HeaderText(), h.header) << h.kind;
  }
  {
    pellarintest::CResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    m_list.Init(Clavis::qMode);
  }
  // Read after the block: the heading keeps the language it was set in.
  EXPECT_EQ(HeaderText(), L"alle Pr\u00FCfzust\u00E4nde");
}

TEST_F(ClavisList, EveryRowCheckedReadsAsAll) {
  m_list.Init(Clavis::qChannel);
  // The id -1 alone stands for all rows.
  m_list.Fill({-1}, 0);
  const std::vector<std::tuple<std::wstring, int, int>> rows = {{L"Ch1", 1, 1}, {L"Ch2", 2, 1}, {L"Ch3", 3, 1}};
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(m_list.GetHeaderCheckedState(0), XHEADER_CHECKED);
  // The 42 must disappear, since Retrieve replaces the contents of the set. The return value
  // counts the checked rows, 3, while the set holds the single -1 for all.
  std::set<int> ids = {42};
  EXPECT_EQ(m_list.Retrieve(ids), 3u);
  EXPECT_EQ(ids, std::set<int>({-1}));

  // Every id named is every row too.
  m_list.Fill({1, 2, 3}, 0);
  EXPECT_EQ(m_list.Retrieve(ids), 3u);
  EXPECT_EQ(ids, std::set<int>({-1}));
}

TEST_F(ClavisList, SomeRowsCheckedReadAsTheirIds) {
  m_list.Init(Clavis::qChannel);
  // 99 belongs to no channel. The list drops it without a row, whereas the combo box adds an item
  // for an unknown id.
  m_list.Fill({1, 3, 99}, 0);
  const std::vector<std::tuple<std::wstring, int, int>> rows = {{L"Ch1", 1, 1}, {L"Ch2", 2, 0}, {L"Ch3", 3, 1}};
  EXPECT_EQ(Rows(), rows);
  EXPECT_EQ(m_list.GetHeaderCheckedState(0), XHEADER_MIXED);
  std::set<int> ids;
  // Two of three rows are checked, so the ids themselves come back instead of -1.
  EXPECT_EQ(m_list.Retrieve(ids), 2u);
  EXPECT_EQ(ids, std::set<int>({1, 3}));

  m_list.Fill({}, 0);
  EXPECT_EQ(m_list.GetHeaderCheckedState(0), XHEADER_UNCHECKED);
  EXPECT_EQ(m_list.Retrieve(ids), 0u);
  // No row checked gives an empty set, which is different from the -1 of a list without rows.
  EXPECT_TRUE(ids.empty());
}

TEST_F(ClavisList, ChecksAUserChangesSetTheChangedFlag) {
  m_list.Init(Clavis::qChannel);
  m_list.Fill({-1}, 0);
  // Checks set by Fill do not count as changes.
  EXPECT_FALSE(m_list.Changes());
  Click(1);
  // Fill had checked the row, so the click takes the check away and leaves 1 and 3.
  EXPECT_EQ(m_list.GetCheckbox(1, 0), 0);
  EXPECT_TRUE(m_list.Changes());
  std::set<int> ids;
  EXPECT_EQ(m_list.Retrieve(ids), 2u);
  EXPECT_EQ(ids, std::set<int>({1, 3}));
  EXPECT_FALSE(m_list.Changes()) << "Retrieve clears the flag";

  // The header's check box checks every row again.
  m_list.OnHeaderColumnClick(0);
  // Checking through the header counts as a change by the user as well, and the flag had just been
  // cleared by Retrieve.
  EXPECT_TRUE(m_list.Changes());
  EXPECT_EQ(m_list.Retrieve(ids), 3u);
  EXPECT_EQ(ids, std::set<int>({-1}));

  // Sets the flag once more, this time to be cleared by Fill without a Retrieve in between.
  Click(0);
  EXPECT_TRUE(m_list.Changes());
  m_list.Fill({-1}, 0);
  EXPECT_FALSE(m_list.Changes()) << "Fill clears the flag";
}

TEST_F(ClavisList, AnEmptyListReadsAsAll) {
  m_list.Init(Clavis::qSensor);
  // No sensor has a property in mask 8, so even the requested sensor 10 gets no row.
  m_list.Fill({10}, 8);
  EXPECT_EQ(m_list.GetItemCount(), 0);
  std::set<int> ids;
  EXPECT_EQ(m_list.Retrieve(ids), 0u);
  // With no rows there is none left unchecked, so the set reads as all although the count is 0.
  EXPECT_EQ(ids, std::set<int>({-1}));
}

TEST_F(ClavisList, ModesMasksAndParameters) {
  m_list.Init(Clavis::qMode);
  m_list.Fill({-1}, 0);
  EXPECT_EQ(Rows(), (std::vector<std::tuple<std::wstring, int, int>>{{L"Run", 1, 1}, {L"Last", 7, 1}}));
  m_list.HideVirtualModes(false);
  // The virtual mode now has a row, unchecked because only 7 was asked for.
  m_list.Fill({7}, 0);
  EXPECT_EQ(Rows(), (std::vector<std::tuple<std::wstring, int, int>>{
                        {L"Run", 1, 0}, {L"Last", 7, 1}, {L"Run up", kCcVirtualMode, 0}}));
  // The mask still applies with virtual modes shown: only mode 1 has 128.
  m_list.Fill({-1}, 128);
  EXPECT_EQ(Rows(), (std::vector<std::tuple<std::wstring, int, int>>{{L"Run", 1, 1}}));

  m_list.Init(Clavis::qSensor);
  // Sensor 10 is requested but filtered out by mask 1. The remaining row does not take over its
  // check.
  m_list.Fill({10}, 1);
  EXPECT_EQ(Rows(), (std::vector<std::tuple<std::wstring, int, int>>{{L"Speed", 11, 0}}));

  // A parameter is named with its instrument where the instrument has more than one.
  m_list.Init(Clavis::qParameter);
  // All parameters are listed with 0 here, where the combo box is given -1 for the same.
  // Instrument 2001 has two parameters, so both names appear; 1001 has one, and its name alone is
  // enough for 102.
  m_list.Fill({100}, 0);
  EXPECT_EQ(Rows(), (std::vector<std::tuple<std::wstring, int, int>>{
                        {L"Spectral track Order 2", 100, 1}, {L"Spectral track Order3", 101, 0}, {L"SpecValue", 102, 0}}));
}

TEST_F(ClavisList, WithTheIdSwitchEveryRowShowsItsIdTwoBlanksAway) {
  Facade::ShowIdsInDialogs(true);
  m_list.Init(Clavis::qChannel);
  m_list.Fill({-1}, 0);
  // The combo box puts one blank before the bracket, the list two.
  EXPECT_EQ(std::wstring(m_list.GetItemText(2, 0)), L"Ch3  [3]");
  m_list.Init(Clavis::qParameter);
  m_list.Fill({-1}, 0);
  EXPECT_EQ(std::wstring(m_list.GetItemText(0, 0)), L"Spectral track Order 2  [100]");
  // With ids shown, the parameter's name appears even for the instrument with a single one:
  // "SpecValue" becomes "SpecValue Band" and the id.
  EXPECT_EQ(std::wstring(m_list.GetItemText(2, 0)), L"SpecValue Band  [102]");
  // Turned off again for the tests that follow in the same process.
  Facade::ShowIdsInDialogs(false);
}

}  // namespace

}  // namespace claviscontrolstest
