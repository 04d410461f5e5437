#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace {

struct Line {
  std::wstring text;
  bool checked;
  int id;
  bool operator==(const Line& o) const { return text == o.text && checked == o.checked && id == o.id; }
};

std::ostream& operator<<(std::ostream& os, const Line& l) {
  return os << "{" << testing::PrintToString(l.text) << ", " << l.checked << ", " << l.id << "}";
}

// A window that records the selection events it gets.
class CEventParent : public CWnd {
public:
  bool Make() {
    return CreateEx(0, AfxRegisterWndClass(0), L"Selection parent", WS_POPUP | WS_VISIBLE, 60, 60,
                    420, 320, nullptr, nullptr) != FALSE;
  }
  std::vector<std::pair<WPARAM, LPARAM>> events;

protected:
  LRESULT OnEvent(WPARAM w, LPARAM l) {
    events.push_back({w, l});
    return 0;
  }
  DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CEventParent, CWnd)
  ON_REGISTERED_MESSAGE(WM_IDNAME_MULTISELECT_EVENT, OnEvent)
END_MESSAGE_MAP()

std::vector<Line> LinesOf(CIdNameMultiselectCtrl& ctrl) {
  std::vector<Line> lines;
  CListCtrl& list = ctrl.List();
  for (int i = 0; i < list.GetItemCount(); ++i)
    lines.push_back({std::wstring(list.GetItemText(i, 0)), list.GetCheck(i) != FALSE,
                     static_cast<int>(list.GetItemData(i))});
  return lines;
}

std::vector<std::wstring> TextsOf(CIdNameMultiselectCtrl& ctrl) {
  std::vector<std::wstring> texts;
  for (const Line& line : LinesOf(ctrl))
    texts.push_back(line.text);
  return texts;
}

class IdNameCtrlTest : public testing::Test {
protected:
  void SetUp() override { ASSERT_TRUE(parent.Make()); }
  void Create(bool okCancel = false) {
    if (okCancel)
      ctrl.EnableOkCancel();
    ASSERT_TRUE(ctrl.Create(L"", WS_CHILD | WS_VISIBLE, CRect(10, 10, 310, 230), &parent, 1016));
    uitest::PumpPending();
    ASSERT_TRUE(ctrl.ControlsCreated());
  }
  void Fill() {
    ctrl.AddItem(3, L"Charlie");
    ctrl.AddItem(1, L"delta");
    ctrl.AddItem(4, L"Bravo");
    ctrl.AddItem(2, L"alpha");
  }
  void TearDown() override {
    ctrl.DestroyWindow();
    parent.DestroyWindow();
    uitest::PumpPending();
  }
  std::vector<std::pair<WPARAM, LPARAM>> Events() {
    uitest::PumpPending();
    return parent.events;
  }

  CEventParent parent;
  CIdNameMultiselectCtrl ctrl;
};

TEST(IdNameMessageTest, RegisteredUnderItsName) {
  EXPECT_GE(WM_IDNAME_MULTISELECT_EVENT, 0xC000u);
  EXPECT_EQ(WM_IDNAME_MULTISELECT_EVENT, RegisterWindowMessageW(L"WM_IDNAME_MULTISELECT_EVENT"));
}

TEST(IdNameMapTest, FirstNameStaysAndUnknownIdsAreAskedFor) {
  CIdNameMultiselectCtrl ctrl;
  ctrl.AddItem(5, L"first");
  ctrl.AddItem(5, L"second");
  EXPECT_STREQ(ctrl.GetName(5), L"first");
  EXPECT_STREQ(ctrl.GetName(6), L"?");
  ctrl.SetSelection(7);
  EXPECT_EQ(ctrl.TheSelection(), (std::set<int>{7}));
  ctrl.SetSelectionAll();
  EXPECT_EQ(ctrl.TheSelection(), (std::set<int>{-1}));
  ctrl.SetSelectionNone();
  EXPECT_TRUE(ctrl.TheSelection().empty());
  ctrl.SetTheMap({{1, L"one"}});
  EXPECT_EQ(ctrl.TheMap().size(), 1u);
  ctrl.ResetTheMap();
  EXPECT_TRUE(ctrl.TheMap().empty());
}

TEST_F(IdNameCtrlTest, AnEmptyMapShowsItsMessageAsAnUntickedLine) {
  Create();
  EXPECT_EQ(LinesOf(ctrl), (std::vector<Line>{{L"(keine Eintr\u00E4ge)", false, -1}}));
  ctrl.SetSelectionAll();
  ctrl.RefreshSelection();
  EXPECT_FALSE(LinesOf(ctrl)[0].checked);
  ctrl.RetrieveSelection();
  EXPECT_TRUE(ctrl.TheSelection().empty());
  EXPECT_TRUE(ctrl.SelectionRetrieved());

  ctrl.SetEmptyMapMessage(L"nothing here");
  ctrl.RefreshContent();
  EXPECT_EQ(TextsOf(ctrl), (std::vector<std::wstring>{L"nothing here"}));
  EXPECT_FALSE(ctrl.SelectionRetrieved()) << "a refill clears the flag";
}

TEST_F(IdNameCtrlTest, LinesFollowGroupingSortingAndIds) {
  Create();
  Fill();
  const struct {
    bool grouped, sorted, ids;
    std::set<int> selection;
    std::vector<std::wstring> texts;
  } cases[] = {
      {true, false, false, {}, {L"delta", L"alpha", L"Charlie", L"Bravo"}},
      {true, false, false, {3, 4}, {L"Charlie", L"Bravo", L"delta", L"alpha"}},
      {true, false, false, {-1}, {L"delta", L"alpha", L"Charlie", L"Bravo"}},
      {false, false, false, {3, 4}, {L"delta", L"alpha", L"Charlie", L"Bravo"}},
      // Code-unit order: upper case before any lower case.
      {false, true, false, {}, {L"Bravo", L"Charlie", L"alpha", L"delta"}},
      {true, true, false, {1, 4}, {L"Bravo", L"delta", L"Charlie", L"alpha"}},
      {false, true, true, {}, {L"1: delta", L"2: alpha", L"3: Charlie", L"4: Bravo"}},
      {true, false, true, {2}, {L"2: alpha", L"1: delta", L"3: Charlie", L"4: Bravo"}},
  };
  for (const auto& c : cases) {
    ctrl.ShowGroupedSelection(c.grouped);
    ctrl.SortAlphabetically(c.sorted);
    ctrl.ShowIds(c.ids);
    ctrl.SetSelection(c.selection);
    ctrl.RefreshContent();
    EXPECT_EQ(TextsOf(ctrl), c.texts) << "grouped " << c.grouped << " sorted " << c.sorted
                                      << " ids " << c.ids;
  }
}

TEST_F(IdNameCtrlTest, SortingKeepsEqualNamesInIdOrder) {
  Create();
  ctrl.AddItem(1, L"Beta");
  ctrl.AddItem(2, L"Alpha");
  ctrl.AddItem(3, L"Alpha");
  ctrl.SortAlphabetically(true);
  ctrl.RefreshContent();
  const std::vector<Line> lines = LinesOf(ctrl);
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0].id, 2);
  EXPECT_EQ(lines[1].id, 3);
  EXPECT_EQ(lines[2].id, 1);
}

TEST_F(IdNameCtrlTest, ChecksShowTheSelectionAndAreReadBackWithTheAllMarker) {
  Create();
  Fill();
  ctrl.SetSelection(std::set<int>{2, 3});
  ctrl.RefreshContent();
  for (const Line& line : LinesOf(ctrl))
    EXPECT_EQ(line.checked, line.id == 2 || line.id == 3) << line;

  ctrl.SetSelectionAll();
  ctrl.RefreshSelection();
  for (const Line& line : LinesOf(ctrl))
    EXPECT_TRUE(line.checked) << line;

  // Ticked by hand: the set follows only at RetrieveSelection.
  CListCtrl& list = ctrl.List();
  for (int i = 0; i < list.GetItemCount(); ++i)
    list.SetCheck(i, FALSE);
  EXPECT_EQ(ctrl.TheSelection(), (std::set<int>{-1}));
  for (int i = 0; i < list.GetItemCount(); ++i)
    list.SetCheck(i, TRUE);
  ctrl.RetrieveSelection();
  EXPECT_EQ(ctrl.TheSelection(), (std::set<int>{-1, 1, 2, 3, 4}));
  list.SetCheck(1, FALSE);
  ctrl.RetrieveSelection();
  std::set<int> expected = {1, 2, 3, 4};
  expected.erase(static_cast<int>(list.GetItemData(1)));
  EXPECT_EQ(ctrl.TheSelection(), expected) << "one line unticked: no -1";
}

TEST_F(IdNameCtrlTest, ButtonsRewriteTheSelectionAndReportOkAndCancel) {
  Create(true);
  Fill();
  ctrl.RefreshContent();
  uitest::PressButton(ctrl.m_hWnd, CIdNameMultiselectCtrl::IdSelectAll);
  uitest::PumpPending();
  EXPECT_EQ(ctrl.TheSelection(), (std::set<int>{-1, 1, 2, 3, 4}));
  for (const Line& line : LinesOf(ctrl))
    EXPECT_TRUE(line.checked);

  uitest::PressButton(ctrl.m_hWnd, CIdNameMultiselectCtrl::IdSelectNone);
  uitest::PumpPending();
  EXPECT_TRUE(ctrl.TheSelection().empty());
  for (const Line& line : LinesOf(ctrl))
    EXPECT_FALSE(line.checked);
  EXPECT_TRUE(Events().empty());

  ctrl.List().SetCheck(0, TRUE);
  uitest::PressButton(ctrl.m_hWnd, CIdNameMultiselectCtrl::IdOk);
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<WPARAM, LPARAM>{1, 0}));
  EXPECT_TRUE(ctrl.SelectionRetrieved());
  EXPECT_EQ(ctrl.TheSelection(), (std::set<int>{static_cast<int>(ctrl.List().GetItemData(0))}));

  uitest::PressButton(ctrl.m_hWnd, CIdNameMultiselectCtrl::IdCancel);
  events = Events();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1], (std::pair<WPARAM, LPARAM>{2, 0}));
}

TEST_F(IdNameCtrlTest, ButtonRowIsLaidOutInUnitsOfTheWidth) {
  for (bool okCancel : {false, true}) {
    SCOPED_TRACE(okCancel ? "with OK/Cancel" : "without OK/Cancel");
    CIdNameMultiselectCtrl local;
    if (okCancel)
      local.EnableOkCancel();
    ASSERT_TRUE(local.Create(L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 302, 202), &parent, 1017));
    CRect r;
    local.GetClientRect(&r);
    r.DeflateRect(1, 1);
    const int u = r.Width() / (okCancel ? 6 : 4);
    auto rectOf = [&](int id) {
      CRect rect;
      ::GetWindowRect(::GetDlgItem(local.m_hWnd, id), &rect);
      local.ScreenToClient(&rect);
      return rect;
    };
    EXPECT_EQ(rectOf(CIdNameMultiselectCtrl::IdList), CRect(r.left, r.top, r.right, r.bottom - 22));
    EXPECT_EQ(rectOf(CIdNameMultiselectCtrl::IdSelectAll),
              CRect(r.left, r.bottom - 21, r.left + 2 * u, r.bottom));
    const int noneRight = okCancel ? r.right - 2 * u : r.right;
    EXPECT_EQ(rectOf(CIdNameMultiselectCtrl::IdSelectNone),
              CRect(r.left + 2 * u, r.bottom - 21, noneRight, r.bottom));
    const BOOL visible = ::IsWindowVisible(::GetDlgItem(local.m_hWnd, CIdNameMultiselectCtrl::IdOk));
    EXPECT_EQ(visible != FALSE, okCancel);
    if (okCancel) {
      EXPECT_EQ(rectOf(CIdNameMultiselectCtrl::IdCancel),
                CRect(noneRight, r.bottom - 21, noneRight + u, r.bottom));
      EXPECT_EQ(rectOf(CIdNameMultiselectCtrl::IdOk),
                CRect(noneRight + u, r.bottom - 21, r.right, r.bottom));
    }
    EXPECT_NE(local.GetStyle() & BS_TYPEMASK, 0u);
    EXPECT_EQ(local.GetStyle() & BS_TYPEMASK, static_cast<DWORD>(BS_OWNERDRAW));
    EXPECT_NE(local.GetExStyle() & WS_EX_STATICEDGE, 0u);
    EXPECT_EQ(local.List().GetExtendedStyle() & 0x144u, 0x144u);
    local.DestroyWindow();
    EXPECT_FALSE(local.ControlsCreated());
  }
}

TEST_F(IdNameCtrlTest, AClickOnAnEntrysTextTogglesItAndIsReported) {
  Create();
  Fill();
  ctrl.RefreshContent();
  CListCtrl& list = ctrl.List();
  CRect label;
  ASSERT_TRUE(list.GetItemRect(1, &label, LVIR_LABEL));
  const int id = static_cast<int>(list.GetItemData(1));
  ASSERT_FALSE(list.GetCheck(1));
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.left + 3, label.CenterPoint().y));
  EXPECT_TRUE(list.GetCheck(1));
  EXPECT_EQ(list.GetItemState(1, LVIS_SELECTED | LVIS_FOCUSED), 0u) << "neither selected nor focused";
  auto events = Events();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0], (std::pair<WPARAM, LPARAM>{6, id}));
  EXPECT_TRUE(ctrl.TheSelection().empty()) << "the set follows only when read back";

  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(label.left + 3, label.CenterPoint().y));
  EXPECT_FALSE(list.GetCheck(1));
  EXPECT_EQ(Events().size(), 2u);

  // Beside the entries: the list's own handling, no event. A button-up
  // waits in the queue so that the list's mouse tracking ends at once.
  CRect client;
  list.GetClientRect(&client);
  list.PostMessage(WM_LBUTTONUP, 0, MAKELPARAM(client.right - 3, client.bottom - 3));
  list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(client.right - 3, client.bottom - 3));
  EXPECT_EQ(Events().size(), 2u);
}

// ---- the dialog -----------------------------------------------------------------------

class IdNameDlgTest : public testing::Test {
protected:
  void SetUp() override {
    dlg.m_ctrl.AddItem(10, L"ten");
    dlg.m_ctrl.AddItem(20, L"twenty");
    dlg.m_ctrl.AddItem(30, L"thirty");
    dlg.m_ctrl.SetSelection(std::set<int>{20});
    dlg.m_initialRect = CRect(100, 120, 340, 400);
  }
  // Runs the dialog; the action runs once its control has its children.
  INT_PTR Run(std::function<void(HWND dialog, HWND control)> action) {
    uitest::WhenShown watch(uitest::kDialogClass, [&](HWND dialog) {
      uitest::PumpUntil([&] { return dlg.m_ctrl.ControlsCreated(); });
      action(dialog, ::GetDlgItem(dialog, 1016));
    });
    const INT_PTR result = dlg.DoModal();
    EXPECT_TRUE(watch.Fired());
    return result;
  }
  CIdNameMultiselectDlg dlg;
};

TEST_F(IdNameDlgTest, OkYieldsTheTickedIds) {
  CRect placed;
  CRect controlRect;
  std::vector<Line> shown;
  const INT_PTR result = Run([&](HWND dialog, HWND control) {
    ::GetWindowRect(dialog, &placed);
    CRect client;
    ::GetClientRect(dialog, &client);
    ::GetWindowRect(control, &controlRect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&controlRect), 2);
    EXPECT_EQ(controlRect, client) << "the control fills the client area";
    shown = LinesOf(dlg.m_ctrl);
    dlg.m_ctrl.List().SetCheck(2, TRUE);
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdOk);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(placed, CRect(100, 120, 340, 400));
  ASSERT_EQ(shown.size(), 3u);
  EXPECT_EQ(shown[0], (Line{L"twenty", true, 20})) << "the selected entry comes first";
  EXPECT_EQ(dlg.m_ctrl.TheSelection(), (std::set<int>{20, shown[2].id}));
}

TEST_F(IdNameDlgTest, EnterReadsTheChecksToo) {
  const INT_PTR result = Run([&](HWND dialog, HWND) {
    CListCtrl& list = dlg.m_ctrl.List();
    for (int i = 0; i < list.GetItemCount(); ++i)
      list.SetCheck(i, TRUE);
    ::PostMessageW(dialog, WM_COMMAND, IDOK, 0);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_ctrl.TheSelection(), (std::set<int>{-1, 10, 20, 30}));
}

TEST_F(IdNameDlgTest, CancelKeepsTheSelectionButNotWhatTheButtonsRewrote) {
  INT_PTR result = Run([&](HWND, HWND control) {
    dlg.m_ctrl.List().SetCheck(1, TRUE);
    dlg.m_ctrl.List().SetCheck(2, TRUE);
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdCancel);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_ctrl.TheSelection(), (std::set<int>{20}));

  // A second run of the same dialog builds its children again.
  result = Run([&](HWND, HWND control) {
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdSelectAll);
    uitest::PumpPending();
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdCancel);
  });
  EXPECT_EQ(result, IDCANCEL);
  EXPECT_EQ(dlg.m_ctrl.TheSelection(), (std::set<int>{-1, 10, 20, 30}));
}

TEST_F(IdNameDlgTest, WithoutAnInitialRectangleTheFirstDrawingBuildsTheChildren) {
  dlg.m_initialRect.SetRectEmpty();
  const INT_PTR result = Run([&](HWND, HWND control) {
    EXPECT_EQ(LinesOf(dlg.m_ctrl).size(), 3u);
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdOk);
  });
  EXPECT_EQ(result, IDOK);
  EXPECT_EQ(dlg.m_ctrl.TheSelection(), (std::set<int>{20}));
}

TEST_F(IdNameDlgTest, ASmallClientAreaLeavesTheControlWhereItWas) {
  CRect before, after;
  Run([&](HWND dialog, HWND control) {
    ::GetWindowRect(control, &before);
    CRect window;
    ::GetWindowRect(dialog, &window);
    ::MoveWindow(dialog, window.left, window.top, 90, 200, TRUE);
    ::GetWindowRect(control, &after);
    uitest::PressButton(control, CIdNameMultiselectCtrl::IdCancel);
  });
  EXPECT_EQ(after.Width(), before.Width());
  EXPECT_EQ(after.Height(), before.Height());
}

}  // namespace
