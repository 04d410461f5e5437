// Shared pieces of the list tests: a parent window that records the list's
// registered messages and a fixture with a report-view list in it.
#pragma once

#include <gtest/gtest.h>

#include <sivrane/sivrane.h>

#include <string>
#include <vector>

#include "support/UiTestHelpers.h"

namespace xlisttest {

struct Posted {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

// A visible top-level window; every registered list message that reaches
// it is recorded.
class CListHost : public CWnd {
public:
  bool Make(int width = 480, int height = 360) {
    return CreateEx(0, AfxRegisterWndClass(0), L"Host", WS_POPUP | WS_VISIBLE, 50, 50, width,
                    height, nullptr, nullptr) != FALSE;
  }
  // The recorded messages of one kind.
  std::vector<Posted> Of(UINT message) const {
    std::vector<Posted> result;
    for (const Posted& p : posted)
      if (p.message == message)
        result.push_back(p);
    return result;
  }
  std::vector<Posted> posted;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    const UINT listMessages[] = {WM_XLISTCTRL_CHECKBOX_CLICKED, WM_XLISTCTRL_COLUMNCLICK,
                                 WM_XLISTCTRL_COMBO_SELECTION,  WM_XLISTCTRL_EDIT_END,
                                 WM_XLISTCTRL_ITEM_DBLCLICKED,  WM_XLISTCTRL_LINK_CLICKED};
    for (UINT m : listMessages) {
      if (m == message) {
        posted.push_back({message, wParam, lParam});
        return 0;
      }
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }
};

// The fixture over a list class: CXListCtrl, or a list derived from it.
template <class List = CXListCtrl>
class BasicListTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make());
    ASSERT_TRUE(list.CreateEx(WS_EX_CLIENTEDGE, WS_CHILD | WS_VISIBLE | LVS_REPORT | LVS_SHOWSELALWAYS,
                              CRect(0, 0, 440, 320), &host, 1));
  }
  void TearDown() override {
    list.DestroyWindow();
    host.DestroyWindow();
    uitest::PumpPending();
  }
  // Columns "A", "B", "C" of 100 pixels and the given number of rows with
  // texts "r<row>c<column>".
  void Fill(int rows, int columns = 3) {
    for (int c = 0; c < columns; ++c) {
      const std::wstring title(1, static_cast<wchar_t>(L'A' + c));
      list.InsertColumn(c, title.c_str(), LVCFMT_LEFT, 100);
    }
    for (int r = 0; r < rows; ++r) {
      list.AddItem((L"r" + std::to_wstring(r) + L"c0").c_str());
      for (int c = 1; c < columns; ++c)
        list.SetItemText(r, c, (L"r" + std::to_wstring(r) + L"c" + std::to_wstring(c)).c_str());
    }
  }
  CPoint CellCentre(int item, int subItem) {
    CRect rect;
    EXPECT_TRUE(list.GetSubItemRect(item, subItem, LVIR_BOUNDS, rect));
    return rect.CenterPoint();
  }
  void Click(int item, int subItem) {
    const CPoint p = CellCentre(item, subItem);
    list.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(p.x, p.y));
    list.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(p.x, p.y));
  }
  std::vector<Posted> Messages(UINT message) {
    uitest::PumpPending();
    return host.Of(message);
  }
  std::wstring Text(int item, int subItem) { return list.GetItemText(item, subItem).GetString(); }

  CListHost host;
  List list;
};

using ListTest = BasicListTest<>;

}  // namespace xlisttest
