#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace {

// A parent that reflects its children's notifications (as every framework
// window does) and records the NM_RETURN notifications it gets.
class CControlParent : public CWnd {
public:
  bool Make() {
    m_font.CreatePointFont(90, L"MS Shell Dlg");
    return CreateEx(0, AfxRegisterWndClass(0), L"Control parent", WS_POPUP | WS_VISIBLE, 40, 40,
                    500, 400, nullptr, nullptr) != FALSE;
  }
  std::vector<NMHDR> returns;
  CFont m_font;

protected:
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (header->code == static_cast<UINT>(NM_RETURN)) {
      EXPECT_EQ(wParam, header->idFrom);
      returns.push_back(*header);
      return TRUE;
    }
    return CWnd::OnNotify(wParam, lParam, pResult);
  }
};

struct Entry {
  std::wstring text;
  int data;
  bool operator==(const Entry& o) const { return text == o.text && data == o.data; }
};

std::ostream& operator<<(std::ostream& os, const Entry& e) {
  return os << testing::PrintToString(e.text) << "=" << e.data;
}

std::vector<Entry> EntriesOf(CComboBox& combo) {
  std::vector<Entry> entries;
  for (int i = 0; i < combo.GetCount(); ++i) {
    CString text;
    combo.GetLBText(i, text);
    entries.push_back({std::wstring(text), static_cast<int>(combo.GetItemData(i))});
  }
  return entries;
}

std::vector<Entry> EntriesOf(CListBox& list) {
  std::vector<Entry> entries;
  for (int i = 0; i < list.GetCount(); ++i) {
    CString text;
    list.GetText(i, text);
    entries.push_back({std::wstring(text), static_cast<int>(list.GetItemData(i))});
  }
  return entries;
}

class ComboListBoxTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(parent.Make());
    ASSERT_TRUE(combo.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_DROPDOWN | CBS_AUTOHSCROLL,
                             CRect(10, 10, 160, 200), &parent, 201));
    combo.SetFont(&parent.m_font);
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | LBS_NOTIFY, CRect(200, 10, 400, 200),
                            &parent, 202));
    list.SetFont(&parent.m_font);
  }
  void TearDown() override {
    combo.DestroyWindow();
    list.DestroyWindow();
    parent.DestroyWindow();
    uitest::PumpPending();
  }
  HWND Edit() { return ::GetWindow(combo.m_hWnd, GW_CHILD); }
  // A key as the message loop would deliver it: pre-translated first.
  BOOL Key(UINT vk) {
    MSG msg{Edit(), WM_KEYDOWN, vk, 0, 0, {}};
    return CWnd::WalkPreTranslateTree(parent.m_hWnd, &msg);
  }
  void Type(wchar_t ch, UINT vk) {
    if (!Key(vk))
      ::SendMessageW(Edit(), WM_CHAR, ch, 0);
  }
  std::wstring EditText() { return uitest::WindowText(Edit()); }
  std::pair<int, int> EditSelection() {
    DWORD start = 0, end = 0;
    ::SendMessageW(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    return {static_cast<int>(start), static_cast<int>(end)};
  }

  CControlParent parent;
  CComboBoxX combo;
  CListBoxX list;
};

// The same item-data operations on both controls.
template <class Control, class FillMap>
void CheckItemData(Control& control, FillMap fillMap) {
  EXPECT_EQ(control.GetSelectedItemData(-5), -5) << "empty control";
  EXPECT_EQ(control.SelectItemData(3), -1);

  CStringList texts;
  texts.AddTail(L"first");
  texts.AddTail(L"second");
  control.FillItems(texts, 10, true);
  control.FillItems(texts, 20, false);
  EXPECT_EQ(EntriesOf(control),
            (std::vector<Entry>{{L"first", 10}, {L"second", 11}, {L"first", 20}, {L"second", 21}}));
  control.FillItems(texts, 5, true);
  EXPECT_EQ(EntriesOf(control), (std::vector<Entry>{{L"first", 5}, {L"second", 6}}));

  fillMap({{7, L"seven"}, {-3, L"minus three"}, {2, L"two"}});
  EXPECT_EQ(EntriesOf(control), (std::vector<Entry>{{L"minus three", -3}, {L"two", 2}, {L"seven", 7}}));
  EXPECT_EQ(control.FindItemData(7), 2);
  EXPECT_EQ(control.FindItemData(8), -1);
  EXPECT_EQ(control.SelectItemData(2), 1);
  EXPECT_EQ(control.GetSelectedItemData(-5), 2);
  EXPECT_EQ(control.SelectItemData(99), -1);
  EXPECT_EQ(control.GetCurSel(), 1) << "an unknown value keeps the selection";
  EXPECT_EQ(control.AddItem(L"added", 40), 3);
  EXPECT_EQ(control.GetItemData(3), static_cast<DWORD_PTR>(40));
}

TEST_F(ComboListBoxTest, ItemDataOfTheComboBox) {
  CheckItemData(combo, [&](const std::map<int, CString>& m) { combo.FillItems(m, false); });
}

TEST_F(ComboListBoxTest, ItemDataOfTheListBox) {
  CheckItemData(list, [&](const std::map<int, CString>& m) { list.FillItems(m); });
}

TEST_F(ComboListBoxTest, TheNoneEntryComesOnlyWhenTheMapLacksMinusOne) {
  const struct {
    std::map<int, CString> map;
    bool withNone;
    std::vector<Entry> entries;
  } cases[] = {
      {{{1, L"one"}}, true, {{L"\u2014", -1}, {L"one", 1}}},
      {{{1, L"one"}}, false, {{L"one", 1}}},
      {{{-1, L"none of ours"}, {1, L"one"}}, true, {{L"none of ours", -1}, {L"one", 1}}},
      {{}, true, {{L"\u2014", -1}}},
  };
  for (const auto& c : cases) {
    combo.AddItem(L"old", 0);
    combo.FillItems(c.map, c.withNone);
    EXPECT_EQ(EntriesOf(combo), c.entries);
  }
}

TEST_F(ComboListBoxTest, TypedTextIsCompletedFromTheEntries) {
  for (LPCWSTR text : {L"Alpha", L"Beta", L"berlin", L"Gamma"})
    combo.AddItem(text, 0);
  combo.AutoComplete(true);

  Type(L'b', 'B');
  Type(L'E', 'E');
  EXPECT_EQ(EditText(), L"Beta") << "the first entry with that beginning, case ignored";
  EXPECT_EQ(EditSelection(), (std::pair<int, int>{2, 4})) << "the completed part is selected";

  Type(L'\b', VK_BACK);
  EXPECT_EQ(EditText(), L"Be") << "Backspace deletes without completing";
  Type(L'r', 'R');
  EXPECT_EQ(EditText(), L"berlin");
  EXPECT_EQ(EditSelection(), (std::pair<int, int>{3, 6}));

  ::SetWindowTextW(Edit(), L"");
  Type(L'x', 'X');
  EXPECT_EQ(EditText(), L"x") << "no entry: the typed text stays";
  EXPECT_EQ(EditSelection(), (std::pair<int, int>{1, 1}));

  combo.AutoComplete(false);
  ::SetWindowTextW(Edit(), L"");
  Type(L'g', 'G');
  EXPECT_EQ(EditText(), L"g");
}

TEST_F(ComboListBoxTest, ReturnIsReportedOnlyByAnEditableComboBox) {
  EXPECT_FALSE(Key(VK_RETURN));
  EXPECT_TRUE(parent.returns.empty());
  combo.Editable(true);
  EXPECT_TRUE(Key(VK_RETURN)) << "the key is consumed";
  ASSERT_EQ(parent.returns.size(), 1u);
  EXPECT_EQ(parent.returns[0].hwndFrom, combo.m_hWnd);
  EXPECT_EQ(parent.returns[0].idFrom, 201u);
  EXPECT_EQ(parent.returns[0].code, static_cast<UINT>(NM_RETURN));
  EXPECT_FALSE(Key('A'));
}

TEST_F(ComboListBoxTest, TheDropDownListWidensToItsWidestEntryAndNeverNarrows) {
  combo.AddItem(L"short", 1);
  const int initial = combo.GetDroppedWidth();
  EXPECT_FALSE(combo.FitToWidth()) << "a short entry fits already";

  const std::wstring longText(60, L'W');
  combo.AddItem(longText.c_str(), 2);
  HDC dc = ::GetDC(combo.m_hWnd);
  HGDIOBJ old = ::SelectObject(dc, parent.m_font.m_hObject);
  SIZE size{};
  ::GetTextExtentPoint32W(dc, longText.c_str(), static_cast<int>(longText.size()), &size);
  ::SelectObject(dc, old);
  ::ReleaseDC(combo.m_hWnd, dc);
  const int expected = size.cx + ::GetSystemMetrics(SM_CXVSCROLL) + 2 * ::GetSystemMetrics(SM_CXEDGE);
  ASSERT_GT(expected, initial);

  combo.AutoFit(false);
  combo.ShowDropDown(TRUE);
  combo.ShowDropDown(FALSE);
  EXPECT_EQ(combo.GetDroppedWidth(), initial) << "without auto-fit the width stays";

  combo.AutoFit(true);
  combo.ShowDropDown(TRUE);
  combo.ShowDropDown(FALSE);
  EXPECT_EQ(combo.GetDroppedWidth(), expected);
  combo.ShowDropDown(TRUE);
  combo.ShowDropDown(FALSE);
  EXPECT_EQ(combo.GetDroppedWidth(), expected) << "opening twice does not narrow it";
  EXPECT_FALSE(combo.FitToWidth());

  combo.FitToEditWidth();
  CRect window;
  combo.GetWindowRect(&window);
  EXPECT_EQ(combo.GetDroppedWidth(), window.Width());
}

TEST_F(ComboListBoxTest, TheComboTooltipShowsTextsThatDoNotFit) {
  HWND tip = combo.GetToolTipWindow();
  ASSERT_NE(tip, nullptr);
  EXPECT_EQ(::SendMessageW(tip, TTM_GETMAXTIPWIDTH, 0, 0), 32767);
  EXPECT_EQ(::SendMessageW(tip, TTM_GETTOOLCOUNT, 0, 0), 1);

  ::SetWindowTextW(Edit(), L"short");
  combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  EXPECT_FALSE(::IsWindowVisible(tip));

  ::SetWindowTextW(Edit(), std::wstring(80, L'M').c_str());
  combo.SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(10, 5));
  EXPECT_TRUE(::IsWindowVisible(tip));
  wchar_t shown[200] = {};
  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  info.hwnd = combo.m_hWnd;
  info.lpszText = shown;
  ::SendMessageW(tip, TTM_GETTEXTW, 200, reinterpret_cast<LPARAM>(&info));
  EXPECT_EQ(std::wstring(shown), std::wstring(80, L'M'));

  // The pointer leaves: the timer hides the tip.
  ::SetCursorPos(2, 2);
  EXPECT_TRUE(uitest::PumpUntil([&] { return !::IsWindowVisible(tip); }, 2000));
  combo.DestroyWindow();
  EXPECT_FALSE(::IsWindow(tip)) << "the tooltip goes with the combo box";
}

TEST_F(ComboListBoxTest, ListBoxLinesThatDoNotFitGetATipWithTheirEnd) {
  std::wstring longText;
  for (int i = 0; i < 100; ++i)
    longText += static_cast<wchar_t>(L'A' + i % 26);
  list.AddItem(L"fits", 1);
  list.AddItem(longText.c_str(), 2);

  CRect line0, line1;
  list.GetItemRect(0, &line0);
  list.GetItemRect(1, &line1);
  int outside = -1;
  EXPECT_EQ(list.LbxZeileZumPunkt(line1.CenterPoint(), outside), 1);
  EXPECT_EQ(outside, 0);
  EXPECT_EQ(list.LbxZeileZumPunkt(CPoint(5, line1.bottom + 20), outside), -1);
  EXPECT_EQ(outside, 1);

  TOOLINFOW info{};
  info.cbSize = sizeof(info);
  EXPECT_EQ(list.OnToolHitTest(line0.CenterPoint(), &info), -1) << "a line that fits";
  EXPECT_EQ(list.OnToolHitTest(CPoint(5, line1.bottom + 20), &info), -1);
  EXPECT_EQ(list.OnToolHitTest(line1.CenterPoint(), &info), 1);
  EXPECT_EQ(info.hwnd, list.m_hWnd);
  EXPECT_EQ(info.uId, 1u);
  EXPECT_EQ(CRect(info.rect), line1);
  EXPECT_NE(info.uFlags & TTF_CENTERTIP, 0u);
  EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACKW);

  // The text requests of both widths, as the tooltip sends them.
  HWND sender = ::CreateWindowExW(0, TOOLTIPS_CLASSW, nullptr, WS_POPUP, 0, 0, 0, 0, parent.m_hWnd,
                                  nullptr, nullptr, nullptr);
  const std::wstring expected = L"..." + longText.substr(24);
  ASSERT_EQ(expected.size(), 79u);
  NMTTDISPINFOW wide{};
  wide.hdr = {sender, 1, static_cast<UINT>(TTN_NEEDTEXTW)};
  list.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&wide));
  EXPECT_EQ(std::wstring(wide.lpszText), expected);
  NMTTDISPINFOA narrow{};
  narrow.hdr = {sender, 1, static_cast<UINT>(TTN_NEEDTEXTA)};
  list.SendMessage(WM_NOTIFY, 1, reinterpret_cast<LPARAM>(&narrow));
  EXPECT_EQ(std::string(narrow.szText), std::string(expected.begin(), expected.end()));
  NMTTDISPINFOW shortLine{};
  shortLine.hdr = {sender, 0, static_cast<UINT>(TTN_NEEDTEXTW)};
  list.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&shortLine));
  EXPECT_EQ(std::wstring(shortLine.lpszText), L"fits");
  ::DestroyWindow(sender);
}

}  // namespace
