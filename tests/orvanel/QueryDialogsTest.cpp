// The query dialog's choosers as real windows: the combo and list assistants
// over their controls, the multi-selection dialog, the column dialog and the
// settings dialog, driven by messages from inside their modal loops.
#include <gtest/gtest.h>

#include <dovrane/LibMgr.h>
#include <fannulo/fannulo.h>
#include <orvanel/archive/DllStrings.h>
#include <orvanel/db/IdNameAssistants.h>
#include <orvanel/db/MultiselectionDialog.h>
#include <orvanel/db/TirrelColumnConfigDialog.h>
#include <orvanel/db/TirrelSettingsDialog.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "DialogRunner.h"
#include "MemorySeas.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

namespace querydialogstest {

using orvaneltest::CMemorySeas;
using orvaneltest::SuppressedBoxes;

// ------------------------------------------------------------- helpers

// A click as the button reports it, handled before the call returns.
void Click(HWND dialog, int id) {
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}
// A radio button or check box clicked: it changes its own state (and its
// group's) and tells the dialog.
void ClickControl(HWND dialog, int id) { SendMessageW(GetDlgItem(dialog, id), BM_CLICK, 0, 0); }
bool Enabled(HWND dialog, int id) { return IsWindowEnabled(GetDlgItem(dialog, id)) != FALSE; }
bool Checked(HWND dialog, int id) { return IsDlgButtonChecked(dialog, id) == BST_CHECKED; }
std::wstring Text(HWND dialog, int id) { return uitest::WindowText(GetDlgItem(dialog, id)); }
void SetText(HWND dialog, int id, const wchar_t* text) { SetDlgItemTextW(dialog, id, text); }

std::vector<std::wstring> ListItems(HWND dialog, int id) {
  HWND list = GetDlgItem(dialog, id);
  std::vector<std::wstring> items;
  const int count = static_cast<int>(SendMessageW(list, LB_GETCOUNT, 0, 0));
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    SendMessageW(list, LB_GETTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
    items.emplace_back(text);
  }
  return items;
}

// Marks the items of a list (by text) as the user does, and tells the
// dialog.
void MarkItems(HWND dialog, int id, const std::vector<std::wstring>& texts) {
  HWND list = GetDlgItem(dialog, id);
  SendMessageW(list, LB_SETSEL, FALSE, -1);
  for (const std::wstring& text : texts) {
    const LRESULT item = SendMessageW(list, LB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                      reinterpret_cast<LPARAM>(text.c_str()));
    SendMessageW(list, LB_SETSEL, TRUE, item);
  }
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_SELCHANGE), reinterpret_cast<LPARAM>(list));
}

void DoubleClickItem(HWND dialog, int id, const std::wstring& text) {
  MarkItems(dialog, id, {text});
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, LBN_DBLCLK), reinterpret_cast<LPARAM>(GetDlgItem(dialog, id)));
}

std::wstring ComboText(HWND dialog, int id) {
  HWND combo = GetDlgItem(dialog, id);
  const LRESULT item = SendMessageW(combo, CB_GETCURSEL, 0, 0);
  if (item < 0)
    return L"<none>";
  wchar_t text[256] = {};
  SendMessageW(combo, CB_GETLBTEXT, static_cast<WPARAM>(item), reinterpret_cast<LPARAM>(text));
  return text;
}

void ChooseComboText(HWND dialog, int id, const wchar_t* text) {
  HWND combo = GetDlgItem(dialog, id);
  SendMessageW(combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(text));
  SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

// Runs the dialog modally; the action gets its window once it is shown and
// must close it.
template <class Dialog>
INT_PTR RunModal(Dialog& dialog, const std::function<void(HWND)>& action) {
  uitest::WhenShown watcher(uitest::kDialogClass, action, 20000);
  const INT_PTR result = dialog.DoModal();
  EXPECT_TRUE(watcher.Fired());
  return result;
}

// The dialog's picture as the screen shows it, saved under the name.
struct DialogPicture {
  explicit DialogPicture(HWND dialog)
      : window(dialog), outer(WindowRect(dialog)), canvas(outer.right - outer.left, outer.bottom - outer.top) {
    PrintWindowWithChildren(dialog, canvas.dc.GetSafeHdc());
  }
  static RECT WindowRect(HWND window) {
    RECT rect{};
    GetWindowRect(window, &rect);
    return rect;
  }
  // A pixel given relative to the control's client area.
  COLORREF ControlPixel(int id, int x, int y) const {
    POINT at{x, y};
    ClientToScreen(GetDlgItem(window, id), &at);
    return canvas.Pixel(at.x - outer.left, at.y - outer.top);
  }
  bool Save(const wchar_t* name) const { return SaveTestPicture(canvas.Bitmap(), name); }

  HWND window;
  RECT outer;
  DibCanvas canvas;
};

CIdNamePairList Pairs(std::initializer_list<std::pair<int, const wchar_t*>> pairs, CMember member = CMember::Bench()) {
  CIdNamePairList list;
  for (const auto& [id, name] : pairs)
    list.emplace_back(id, name, member);
  return list;
}

std::vector<std::wstring> Names(const CIdNamePairList& pairs) {
  std::vector<std::wstring> names;
  for (const CIdNamePair& pair : pairs)
    names.emplace_back(pair.Name());
  return names;
}

// A visible top-level window that hosts loose controls.
class CQueryControlHost : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"Host",
                    WS_POPUP | WS_VISIBLE, 0, 0, 300, 300, nullptr, nullptr) != FALSE;
  }
};

// ------------------------------------------------------------ assistants

class QueryAssistants : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(m_host.Make());
    ASSERT_TRUE(m_combo.Create(WS_CHILD | WS_VISIBLE | CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL,
                               CRect(5, 5, 200, 150), &m_host, 1));
    ASSERT_TRUE(m_list.Create(WS_CHILD | WS_VISIBLE | LBS_SORT | LBS_EXTENDEDSEL | LBS_NOTIFY,
                              CRect(5, 40, 200, 250), &m_host, 2));
  }
  void TearDown() override { m_host.DestroyWindow(); }

  CQueryControlHost m_host;
  CComboBox m_combo;
  CListBox m_list;
};

TEST_F(QueryAssistants, TheComboBoxGivesTheSelectedPairOrTheWildcardDash) {
  CComboBoxAssistant assi(m_combo);
  const CIdNamePair none = assi.GetSelection();
  EXPECT_EQ(none.ID(), -1);
  EXPECT_EQ(std::wstring(none.Name()), L"-");
  EXPECT_TRUE(none.Member() == CMember::Any());
  EXPECT_EQ(CMember::Any().Int(), 2347899);

  assi.Fill(Pairs({{3, L"Gamma"}, {1, L"Alpha"}, {2, L"Beta"}}));
  // The control sorts; every item leads back to its own pair.
  EXPECT_EQ(m_combo.GetCount(), 3);
  assi.SelectId(3);
  EXPECT_EQ(m_combo.GetCurSel(), 2);
  EXPECT_EQ(assi.GetSelection().ID(), 3);
  EXPECT_TRUE(assi.GetSelection().Member() == CMember::Bench());
  // An unknown id leaves the selection.
  assi.SelectId(77);
  EXPECT_EQ(assi.GetSelection().ID(), 3);
  // Fill replaces everything.
  assi.Fill(Pairs({{9, L"Nine"}}));
  EXPECT_EQ(m_combo.GetCount(), 1);
  EXPECT_EQ(assi.GetSelection().ID(), -1);
  assi.Clear();
  EXPECT_EQ(m_combo.GetCount(), 0);
}

TEST_F(QueryAssistants, SelectingByIdFindsTheFirstItemOfTheName) {
  CComboBoxAssistant assi(m_combo);
  assi.AddPair(CIdNamePair(5, L"X", CMember::Bench()));
  assi.AddPair(CIdNamePair(6, L"X", CMember::Bench()));
  assi.AddPair(CIdNamePair(7, L"x", CMember::Bench()));
  assi.SelectId(6);
  CString text;
  m_combo.GetLBText(m_combo.GetCurSel(), text);
  EXPECT_EQ(std::wstring(text), L"X");
  // The item of the same name that comes first wins, whatever its pair.
  const int first = [&] {
    for (int i = 0; i < m_combo.GetCount(); ++i) {
      CString t;
      m_combo.GetLBText(i, t);
      if (t == L"X")
        return i;
    }
    return -1;
  }();
  EXPECT_EQ(m_combo.GetCurSel(), first);
  // Case counts.
  assi.SelectId(7);
  m_combo.GetLBText(m_combo.GetCurSel(), text);
  EXPECT_EQ(std::wstring(text), L"x");
}

TEST_F(QueryAssistants, SelectingByIdAndKindNeedsBothToMatch) {
  CComboBoxAssistant assi(m_combo);
  assi.AddPair(CIdNamePair(5, L"X", CMember::Bench()));
  assi.AddPair(CIdNamePair(5, L"Y", CMember::Mode()));
  assi.SelectIdAndValue(5, CMember::Type());
  EXPECT_EQ(m_combo.GetCurSel(), -1);
  assi.SelectIdAndValue(5, CMember::Mode());
  EXPECT_EQ(std::wstring(assi.GetSelection().Name()), L"Y");
  assi.SelectIdAndValue(5, CMember::Bench());
  EXPECT_EQ(std::wstring(assi.GetSelection().Name()), L"X");
  assi.SelectIdAndValue(6, CMember::Bench());
  EXPECT_EQ(std::wstring(assi.GetSelection().Name()), L"X");
}

TEST_F(QueryAssistants, TheListBoxRemovesPairsAndWalksItsSelection) {
  CListBoxAssistant assi(m_list);
  assi.Fill(Pairs({{3, L"C"}, {1, L"A"}, {2, L"B"}, {4, L"D"}}));
  EXPECT_EQ(assi.GetFirstSelectedPosition(), -1);
  EXPECT_TRUE(assi.GetSelectedPairs().empty());
  m_list.SetSel(3, TRUE);  // D
  m_list.SetSel(1, TRUE);  // B
  const std::vector<CListBoxAssistant::PairPtr> marked = assi.GetSelectedPairs();
  ASSERT_EQ(marked.size(), 2u);
  EXPECT_EQ(marked[0]->ID(), 2);
  EXPECT_EQ(marked[1]->ID(), 4);

  int position = assi.GetFirstSelectedPosition();
  EXPECT_EQ(position, 1);
  EXPECT_EQ(assi.GetNextSelectedPair(position).ID(), 2);
  EXPECT_EQ(position, 3);
  EXPECT_EQ(assi.GetNextSelectedPair(position).ID(), 4);
  EXPECT_EQ(position, -1);

  // The same id with another name is another pair; the pairs handed out
  // outlive their items.
  assi.RemovePair(CIdNamePair(2, L"b", CMember::Bench()));
  EXPECT_EQ(m_list.GetCount(), 4);
  assi.RemovePair(CIdNamePair(2, L"B", CMember::Bench()));
  assi.RemovePair(CIdNamePair(4, L"D", CMember::Bench()));
  EXPECT_EQ(m_list.GetCount(), 2);
  EXPECT_EQ(std::wstring(marked[0]->Name()), L"B");
  EXPECT_EQ(std::wstring(marked[1]->Name()), L"D");
  assi.Clear();
  EXPECT_EQ(m_list.GetCount(), 0);
}

// ------------------------------------------------------ multi-selection

class MultiselectionDialogTest : public testing::Test {
protected:
  CMemorySeas m_seas;
  const CIdNamePairList m_abc = Pairs({{1, L"A"}, {2, L"B"}, {3, L"C"}});
  CSwitchResourceDefault m_resources{OrvanelInstanceHandle()};
};

TEST_F(MultiselectionDialogTest, ItemsMoveBetweenTheListsAndOkHandsOverTheWorkingList) {
  CIdNamePairSelection selection(m_abc, L"K");
  selection.SetSelected(Pairs({{2, L"B"}}));
  CMultiselectionDialog dialog(selection, false);
  const INT_PTR result = RunModal(dialog, [&](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Multi-Selection Dialog");
    EXPECT_EQ(ListItems(box, 1314), (std::vector<std::wstring>{L"A", L"C"}));
    EXPECT_EQ(ListItems(box, 1315), std::vector<std::wstring>{L"B"});
    EXPECT_FALSE(Enabled(box, 1198));
    EXPECT_FALSE(Enabled(box, 1285));
    EXPECT_TRUE(Enabled(box, 1313));
    EXPECT_TRUE(Enabled(box, 1316));
    for (int button : {1198, 1285, 1313, 1316})
      EXPECT_NE(SendDlgItemMessageW(box, button, BM_GETIMAGE, IMAGE_ICON, 0), 0) << button;

    MarkItems(box, 1314, {L"C"});
    EXPECT_TRUE(Enabled(box, 1198));
    Click(box, 1198);
    EXPECT_EQ(ListItems(box, 1314), std::vector<std::wstring>{L"A"});
    EXPECT_EQ(ListItems(box, 1315), (std::vector<std::wstring>{L"B", L"C"}));
    // A move does not look at the arrows again.
    EXPECT_TRUE(Enabled(box, 1198));

    DoubleClickItem(box, 1314, L"A");
    EXPECT_EQ(ListItems(box, 1314), std::vector<std::wstring>{});
    EXPECT_EQ(Names(dialog.WorkingList()), (std::vector<std::wstring>{L"B", L"C", L"A"}));

    MarkItems(box, 1315, {L"B", L"A"});
    EXPECT_TRUE(Enabled(box, 1285));
    Click(box, 1285);
    EXPECT_EQ(ListItems(box, 1314), (std::vector<std::wstring>{L"A", L"B"}));
    EXPECT_EQ(Names(dialog.WorkingList()), std::vector<std::wstring>{L"C"});

    DoubleClickItem(box, 1315, L"C");
    DoubleClickItem(box, 1314, L"B");
    DoubleClickItem(box, 1314, L"C");
    EXPECT_EQ(Names(dialog.WorkingList()), (std::vector<std::wstring>{L"B", L"C"}));
    Click(box, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Names(selection.Selected()), (std::vector<std::wstring>{L"B", L"C"}));
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"B, C");
}

TEST_F(MultiselectionDialogTest, AnEmptyChoiceIsRefusedWhileValuesAreAvailable) {
  CIdNamePairSelection selection(m_abc, L"K");
  selection.SetSelected(Pairs({{1, L"A"}}));
  SuppressedBoxes boxes;
  CMultiselectionDialog dialog(selection, false);
  const INT_PTR result = RunModal(dialog, [&](HWND box) {
    Click(box, 1316);
    EXPECT_EQ(ListItems(box, 1314), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    EXPECT_EQ(ListItems(box, 1315), std::vector<std::wstring>{});
    Click(box, IDOK);
    EXPECT_TRUE(IsWindowVisible(box));
    const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::wstring(shown[0].text), L"Please select at least one value.");
    Click(box, 1313);
    EXPECT_EQ(ListItems(box, 1314), std::vector<std::wstring>{});
    EXPECT_EQ(ListItems(box, 1315), (std::vector<std::wstring>{L"A", L"B", L"C"}));
    Click(box, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(Names(selection.Selected()), Names(m_abc));
  EXPECT_TRUE(selection.AllSelected());
  // An empty choice is taken where the caller allows it.
  CMultiselectionDialog lenient(selection, true);
  EXPECT_EQ(RunModal(lenient, [](HWND box) { Click(box, 1316), Click(box, IDOK); }), IDOK);
  EXPECT_TRUE(selection.Selected().empty());
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"");
}

TEST_F(MultiselectionDialogTest, CancelKeepsTheSelectionAndNothingAvailableClosesWithOk) {
  CIdNamePairSelection selection(m_abc, L"K");
  selection.SetSelected(Pairs({{3, L"C"}, {1, L"A"}}));
  CMultiselectionDialog dialog(selection, false);
  EXPECT_EQ(RunModal(dialog, [](HWND box) { Click(box, 1316), Click(box, IDCANCEL); }), IDCANCEL);
  EXPECT_EQ(Names(selection.Selected()), (std::vector<std::wstring>{L"C", L"A"}));

  CIdNamePairSelection empty({}, L"E");
  CMultiselectionDialog nothing(empty, false);
  EXPECT_EQ(RunModal(nothing, [](HWND box) { Click(box, IDOK); }), IDOK);
  EXPECT_TRUE(empty.Selected().empty());
}

TEST_F(MultiselectionDialogTest, SelectedItemsLieOnGreenAndTheOthersOnRed) {
  CIdNamePairSelection selection(Pairs({{1, L"Bench 1"}, {2, L"Bench 2"}, {3, L"Bench 3"}, {4, L"Bench 4"}}), L"");
  selection.SetSelected(Pairs({{2, L"Bench 2"}, {4, L"Bench 4"}}));
  CMultiselectionDialog dialog(selection, false);
  RunModal(dialog, [&](HWND box) {
    uitest::PumpPending();
    const DialogPicture picture(box);
    EXPECT_TRUE(picture.Save(L"query-multiselection.png"));
    RECT client{};
    GetClientRect(GetDlgItem(box, 1315), &client);
    const int itemHeight = static_cast<int>(SendDlgItemMessageW(box, 1315, LB_GETITEMHEIGHT, 0, 0));
    // Right of the texts in the first item, and below the items.
    const int x = client.right - 4;
    for (int id : {1314, 1315}) {
      const COLORREF expected = id == 1315 ? RGB(200, 255, 200) : RGB(255, 200, 200);
      EXPECT_EQ(picture.ControlPixel(id, x, itemHeight / 2), expected) << id;
      EXPECT_EQ(picture.ControlPixel(id, x, client.bottom - 4), expected) << id;
    }
    Click(box, IDCANCEL);
  });
}

// ------------------------------------------------------------ columns

// The standard columns as the measurement reader lists them, and three
// additional-information keys whose first is not the first by name.
const CIdNamePairList& StandardColumns() {
  static const CIdNamePairList columns =
      Pairs({{0, L"Serial Number"}, {1, L"Time"}, {6, L"Currentness of measurement"}, {2, L"Type"},
             {7, L"Base type"}, {3, L"Test Bench"}, {9, L"Line/Project"}, {4, L"Result"}, {5, L"Test Kind"},
             {8, L"Repetition"}},
            CMember::Any());
  return columns;
}
const CIdNamePairList& AdditionalKeys() {
  static const CIdNamePairList keys =
      Pairs({{13, L"Order"}, {11, L"Colour"}, {12, L"Customer"}}, CMember::AdditionalKey());
  return keys;
}

using Row = CTirrelColumnConfigDialog::RowIds;
const Row* const kRows = CTirrelColumnConfigDialog::kRowIds;

class ColumnConfigDialogTest : public testing::Test {
protected:
  INT_PTR Run(CTirrelColumnConfig& config, const CIdNamePairList& keys, const std::function<void(HWND)>& action) {
    CTirrelColumnConfigDialog dialog(StandardColumns(), keys, config);
    return RunModal(dialog, action);
  }

  CMemorySeas m_seas;
  CSwitchResourceDefault m_resources{OrvanelInstanceHandle()};
};

TEST_F(ColumnConfigDialogTest, EveryRowsRadiosEnableItsOwnLists) {
  // The ids of rows 7 and 8 do not follow the others.
  EXPECT_EQ(kRows[6].standardList, 1344);
  EXPECT_EQ(kRows[7].standardRadio, 1346);
  CTirrelColumnConfig config(8);
  const CTirrelColumnConfig before = config;
  const INT_PTR result = Run(config, AdditionalKeys(), [](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Measurement List Columns");
    for (int row = 0; row < 8; ++row) {
      const Row& ids = kRows[row];
      EXPECT_TRUE(Checked(box, ids.standardRadio)) << row;
      EXPECT_TRUE(Enabled(box, ids.standardList)) << row;
      EXPECT_FALSE(Enabled(box, ids.additionalList)) << row;
      EXPECT_EQ(Checked(box, ids.hide), row >= 6) << row;

      ClickControl(box, ids.additionalRadio);
      EXPECT_FALSE(Checked(box, ids.standardRadio)) << row;
      EXPECT_FALSE(Enabled(box, ids.standardList)) << row;
      EXPECT_TRUE(Enabled(box, ids.additionalList)) << row;
      ClickControl(box, ids.modesRadio);
      EXPECT_FALSE(Checked(box, ids.additionalRadio)) << row;
      EXPECT_FALSE(Enabled(box, ids.standardList)) << row;
      EXPECT_FALSE(Enabled(box, ids.additionalList)) << row;
      // The other rows keep theirs.
      for (int other = 0; other < 8; ++other)
        if (other != row)
          EXPECT_EQ(Enabled(box, kRows[other].standardList), other > row) << row << " " << other;
    }
    for (int row = 0; row < 8; ++row) {
      ClickControl(box, kRows[row].standardRadio);
      EXPECT_TRUE(Checked(box, kRows[row].standardRadio)) << row;
      EXPECT_FALSE(Checked(box, kRows[row].modesRadio)) << row;
      EXPECT_TRUE(Enabled(box, kRows[row].standardList)) << row;
    }
    Click(box, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_TRUE(config == before);
}

TEST_F(ColumnConfigDialogTest, RowsOpenWithTheirChoiceAndTheOtherListsFirstEntry) {
  CTirrelColumnConfig config(8);
  config.Set(2, CTirrelColumnConfig::ADDITIONAL, 12);
  config.Set(3, 99999, 3);  // an unknown kind works as a standard column
  config.Set(4, CTirrelColumnConfig::ADDITIONAL, 55);  // a key that no longer exists
  Run(config, AdditionalKeys(), [&](HWND box) {
    EXPECT_EQ(ComboText(box, kRows[0].standardList), L"Time");
    EXPECT_EQ(ComboText(box, kRows[0].additionalList), L"Order");
    EXPECT_EQ(ComboText(box, kRows[1].standardList), L"Serial Number");
    EXPECT_TRUE(Checked(box, kRows[2].additionalRadio));
    EXPECT_EQ(ComboText(box, kRows[2].additionalList), L"Customer");
    EXPECT_EQ(ComboText(box, kRows[2].standardList), L"Serial Number");
    EXPECT_TRUE(Checked(box, kRows[3].standardRadio));
    EXPECT_EQ(ComboText(box, kRows[3].standardList), L"Test Bench");
    EXPECT_EQ(ComboText(box, kRows[4].additionalList), L"<none>");
    EXPECT_EQ(ComboText(box, kRows[7].standardList), L"Time");
    // Sorted by the control.
    EXPECT_EQ(SendDlgItemMessageW(box, kRows[0].additionalList, CB_GETCOUNT, 0, 0), 3);
    wchar_t first[64] = {};
    SendDlgItemMessageW(box, kRows[0].additionalList, CB_GETLBTEXT, 0, reinterpret_cast<LPARAM>(first));
    EXPECT_EQ(std::wstring(first), L"Colour");
    uitest::PumpPending();
    EXPECT_TRUE(DialogPicture(box).Save(L"query-column-config.png"));
    Click(box, IDOK);
  });
  // OK: row 5 has no choice in its list and stays; row 4 becomes standard.
  EXPECT_EQ(config.GetType(4), CTirrelColumnConfig::ADDITIONAL);
  EXPECT_EQ(config.GetValue(4), 55);
  EXPECT_EQ(config.GetType(3), CTirrelColumnConfig::STANDARD);
  EXPECT_EQ(config.GetValue(3), 3);
  EXPECT_EQ(config.GetType(2), CTirrelColumnConfig::ADDITIONAL);
  EXPECT_EQ(config.GetValue(2), 12);
  EXPECT_EQ(config.CountAdditional(), 2u);
}

TEST_F(ColumnConfigDialogTest, WithoutKeysAnAdditionalRowStaysAsItWas) {
  CTirrelColumnConfig config(8);
  const INT_PTR result = Run(config, {}, [](HWND box) {
    EXPECT_EQ(ComboText(box, kRows[0].additionalList), L"<none>");
    ClickControl(box, kRows[0].additionalRadio);
    ClickControl(box, kRows[0].hide);
    Click(box, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(config.GetType(0), CTirrelColumnConfig::STANDARD);
  EXPECT_EQ(config.GetValue(0), 1);
  EXPECT_TRUE(config.IsActive(0));
}

TEST_F(ColumnConfigDialogTest, ModesKeepTheValueAndStoreTheHideFlag) {
  CTirrelColumnConfig config(8);
  Run(config, AdditionalKeys(), [](HWND box) {
    ClickControl(box, kRows[2].modesRadio);
    ClickControl(box, kRows[2].hide);
    Click(box, IDOK);
  });
  EXPECT_EQ(config.GetType(2), CTirrelColumnConfig::MODES);
  EXPECT_EQ(config.GetValue(2), 2);
  EXPECT_FALSE(config.IsActive(2));
  CResourceList list(&m_seas.Application(), L"Standard_TirrDlg_Columns");
  config.WriteToList(list);
  CTirrelColumnConfig stored(8);
  CResourceList again(&m_seas.Application(), L"Standard_TirrDlg_Columns");
  stored.ReadFromList(again);
  Run(stored, AdditionalKeys(), [](HWND box) {
    EXPECT_TRUE(Checked(box, kRows[2].modesRadio));
    EXPECT_FALSE(Checked(box, kRows[2].standardRadio));
    EXPECT_TRUE(Checked(box, kRows[2].hide));
    EXPECT_FALSE(Enabled(box, kRows[2].standardList));
    EXPECT_FALSE(Enabled(box, kRows[2].additionalList));
    Click(box, IDCANCEL);
  });
}

TEST_F(ColumnConfigDialogTest, SwitchingAStandardRowToAdditionalStoresThePreselectedFirstKey) {
  CTirrelColumnConfig config(8);
  Run(config, AdditionalKeys(), [](HWND box) {
    ClickControl(box, kRows[0].additionalRadio);
    ChooseComboText(box, kRows[1].standardList, L"Repetition");
    ClickControl(box, kRows[6].hide);
    Click(box, IDOK);
  });
  EXPECT_EQ(config.GetType(0), CTirrelColumnConfig::ADDITIONAL);
  EXPECT_EQ(config.GetValue(0), 13);
  EXPECT_TRUE(config.IsActive(0));
  EXPECT_EQ(config.GetValue(1), 8);
  EXPECT_TRUE(config.IsActive(6));
  EXPECT_EQ(config.CountAdditional(), 1u);
}

// ------------------------------------------------------------ settings

class SettingsDialogTest : public testing::Test {
protected:
  std::vector<std::wstring> StoredSettings() {
    std::vector<std::wstring> lines;
    CString identifier;
    CResourceSea& sea = m_seas.Application();
    for (POSITION position = sea.GetEntriesStartPosition(); position;) {
      CResourceEntry* entry = sea.GetNextEntry(identifier, position);
      CString line;
      if (entry && identifier.Find(L"Standard_TirrDlg") == 0 && sea.GetLine(identifier, line) > 0)
        lines.push_back(std::wstring(identifier) + L"=" + std::wstring(line));
    }
    std::sort(lines.begin(), lines.end());
    return lines;
  }

  CMemorySeas m_seas;
};

TEST_F(SettingsDialogTest, AFirstOpeningShowsTheDefaultsAndCancelChangesNothing) {
  CTirrelQuerySettings settings;
  settings.Load();
  CTirrelSettingsDialog dialog(settings);
  const INT_PTR result = RunModal(dialog, [](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Settings");
    EXPECT_EQ(Text(box, 1482), L"1500");
    EXPECT_EQ(Text(box, 1483), L"300");
    EXPECT_EQ(Text(box, 1484), L"50");
    EXPECT_TRUE(Checked(box, 1485));
    EXPECT_FALSE(Checked(box, 1486));
    EXPECT_EQ(Text(box, 1485), L"Exact queries");
    EXPECT_TRUE(Checked(box, 1481));
    EXPECT_TRUE(Checked(box, 1604));
    EXPECT_FALSE(Checked(box, 1625));
    EXPECT_EQ(Text(box, 1488), L"After inactity of at least");
    EXPECT_EQ(Text(box, 1604), L"Close data base query window after loading measuremts");
    for (int id : {1482, 1488, 1489})
      EXPECT_TRUE(Enabled(box, id)) << id;
    uitest::PumpPending();
    EXPECT_TRUE(DialogPicture(box).Save(L"query-settings.png"));

    ClickControl(box, 1481);
    ClickControl(box, 1486);
    ClickControl(box, 1625);
    SetText(box, 1482, L"10");
    SetText(box, 1483, L"20");
    Click(box, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(StoredSettings(), std::vector<std::wstring>{});
  EXPECT_TRUE(settings.AutoQuery.Value());
  EXPECT_FALSE(settings.QuickAndDirtyQueries.Value());
  EXPECT_EQ(settings.AutoQueryTimeout.Value(), 1500u);
  EXPECT_EQ(settings.AutoDisplayMax.Value(), 300u);
}

TEST_F(SettingsDialogTest, TheAutomaticQueryBoxSwitchesItsTimeoutOnAndOff) {
  m_seas.Preset(m_seas.Application(), L"Standard_TirrDlg-AutoQuery", L"0");
  CTirrelQuerySettings settings;
  settings.Load();
  CTirrelSettingsDialog dialog(settings);
  RunModal(dialog, [](HWND box) {
    EXPECT_FALSE(Checked(box, 1481));
    for (int id : {1482, 1488, 1489})
      EXPECT_FALSE(Enabled(box, id)) << id;
    ClickControl(box, 1481);
    for (int id : {1482, 1488, 1489})
      EXPECT_TRUE(Enabled(box, id)) << id;
    ClickControl(box, 1481);
    for (int id : {1482, 1488, 1489})
      EXPECT_FALSE(Enabled(box, id)) << id;
    // The other controls stay.
    EXPECT_TRUE(Enabled(box, 1483));
    Click(box, IDCANCEL);
  });
}

TEST_F(SettingsDialogTest, OkWritesAndSavesEverySetting) {
  CTirrelQuerySettings settings;
  settings.Load();
  CTirrelSettingsDialog dialog(settings);
  const INT_PTR result = RunModal(dialog, [](HWND box) {
    ClickControl(box, 1486);
    ClickControl(box, 1625);
    ClickControl(box, 1604);
    SetText(box, 1482, L"2500");
    SetText(box, 1483, L"10");
    SetText(box, 1484, L"7");
    Click(box, IDOK);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(StoredSettings(),
            (std::vector<std::wstring>{
                L"Standard_TirrDlg-AutoCloseQueryDialog=0", L"Standard_TirrDlg-AutoDisplayMax=10",
                L"Standard_TirrDlg-AutoQuery=1", L"Standard_TirrDlg-AutoQueryTimeout=2500",
                L"Standard_TirrDlg-ProtokollwerteLadenMax=7", L"Standard_TirrDlg-QueryForBaseTypes=1",
                L"Standard_TirrDlg-QuickAndDirtyQueries=1"}));
  EXPECT_TRUE(settings.QuickAndDirtyQueries.Value());
  EXPECT_EQ(settings.AutoQueryTimeout.Value(), 2500u);
  EXPECT_FALSE(settings.AutoCloseQueryDialog.Value());
  // A new settings object reads them back.
  CTirrelQuerySettings again;
  again.Load();
  EXPECT_EQ(again.ProtokollwerteLadenMax.Value(), 7u);
  EXPECT_TRUE(again.QueryForBaseTypes.Value());
}

TEST_F(SettingsDialogTest, TextThatIsNoUnsignedNumberIsRefusedAndTheDialogStays) {
  CTirrelQuerySettings settings;
  settings.Load();
  SuppressedBoxes boxes;
  CTirrelSettingsDialog dialog(settings);
  const INT_PTR result = RunModal(dialog, [](HWND box) {
    ClickControl(box, 1486);
    for (const wchar_t* wrong : {L"abc", L"-5", L"4294967296"}) {
      SetText(box, 1482, wrong);
      Click(box, IDOK);
      EXPECT_TRUE(IsWindowVisible(box)) << wrong;
    }
    const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
    ASSERT_EQ(shown.size(), 3u);
    for (const AFX_MESSAGEBOX_RECORD& record : shown)
      EXPECT_EQ(std::wstring(record.text), L"Please enter a positive integer.");
    Click(box, IDCANCEL);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(StoredSettings(), std::vector<std::wstring>{});
  EXPECT_FALSE(settings.QuickAndDirtyQueries.Value());
}

// ------------------------------------------------------------- German

struct QueryGermanResources {
  QueryGermanResources() { AfxSetResourceLanguage(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)); }
  ~QueryGermanResources() { AfxSetResourceLanguage(0); }
};

TEST(QueryDialogsGerman, TheDialogsAndTextsSpeakGerman) {
  CMemorySeas seas;
  const QueryGermanResources german;
  const CSwitchResourceDefault resources(OrvanelInstanceHandle());
  CIdNamePairSelection selection(Pairs({{1, L"A"}, {2, L"B"}}), L"");
  EXPECT_EQ(std::wstring(selection.GetSummaryText()), L"beliebig (*)");
  SuppressedBoxes boxes;
  CMultiselectionDialog multi(selection, false);
  RunModal(multi, [](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Mehrfachauswahl");
    Click(box, 1316);
    Click(box, IDOK);
    const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(std::wstring(shown[0].text), L"Bitte w\u00e4hlen Sie mindestens einen Wert aus.");
    Click(box, IDCANCEL);
  });
  CTirrelColumnConfig config(8);
  CTirrelColumnConfigDialog columns(StandardColumns(), AdditionalKeys(), config);
  RunModal(columns, [](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Spalten der Messungsliste");
    EXPECT_EQ(Text(box, kRows[7].hide), L"Spalte ausblenden");
    Click(box, IDCANCEL);
  });
  CTirrelQuerySettings settings;
  CTirrelSettingsDialog settingsDialog(settings);
  RunModal(settingsDialog, [](HWND box) {
    EXPECT_EQ(uitest::WindowText(box), L"Einstellungen");
    EXPECT_EQ(Text(box, 1486), L"Schnelle Abfragen");
    Click(box, IDCANCEL);
  });
}

}  // namespace querydialogstest
