#include "XListTestSupport.h"

#include <listcells/listcells.h>

#include "support/DibCanvas.h"

#include <map>
#include <memory>

namespace {

using xlisttest::ListTest;

class CellDrawTest : public ListTest {
protected:
  void SetUp() override {
    ListTest::SetUp();
    Fill(3);
  }
  // The cell drawn into a canvas of the list's client size.
  std::unique_ptr<DibCanvas> Draw(int item, int subItem, COLORREF fill = RGB(1, 2, 3)) {
    CRect client;
    list.GetClientRect(&client);
    auto canvas = std::make_unique<DibCanvas>(client.Width(), client.Height(), fill);
    list.DrawCell(&canvas->dc, item, subItem);
    return canvas;
  }
  CRect Cell(int item, int subItem) {
    CRect rect;
    list.GetSubItemRect(item, subItem, LVIR_BOUNDS, rect);
    return rect;
  }
  int BoxTop(const CRect& cell) { return cell.top + (cell.Height() - 13) / 2; }
  int Count(const DibCanvas& canvas, const CRect& r, COLORREF colour) {
    return r.Width() * r.Height() - canvas.CountOther(r.left, r.top, r.right, r.bottom, colour);
  }
};

// ---- cell kinds and their data ----------------------------------------------------------------

TEST_F(CellDrawTest, CheckBoxAndRadioStates) {
  struct Case {
    int state;
    bool ok;
  } cases[] = {{-1, true}, {0, true}, {1, true}, {2, true}, {3, false}, {-2, false}};
  for (const Case& c : cases)
    EXPECT_EQ(list.SetCheckbox(0, 1, c.state), c.ok) << c.state;
  EXPECT_FALSE(list.SetCheckbox(3, 1, 0));

  list.SetEdit(1, 1, true);
  EXPECT_TRUE(list.SetCheckbox(1, 1, 1));
  EXPECT_FALSE(list.GetItemProperty(1, 1, XLCD_EDIT)) << "a check box clears the cell's kind";

  EXPECT_TRUE(list.SetRadioButton(0, 2, 3));
  EXPECT_TRUE(list.SetRadioButton(1, 2, 4));
  EXPECT_TRUE(list.SetRadioButton(2, 2, 3));
  EXPECT_EQ(list.GetCheckbox(0, 2), 4) << "switching one on switches the other off";
  EXPECT_EQ(list.GetActiveRadioItem(2), 2);
  EXPECT_TRUE(list.GetItemRadioOn(2, 2));
  EXPECT_FALSE(list.SetRadioButton(0, 2, 1));
  EXPECT_EQ(list.GetActiveRadioItem(5), -1);

  list.SetItemCheckedState(2, 0, 2);
  EXPECT_EQ(list.GetItemCheckedState(2, 0), 2);
  EXPECT_EQ(list.GetCheckbox(7, 0), -1);
}

TEST_F(CellDrawTest, CountCheckedItems) {
  list.SetCheckbox(0, 1, 1);
  list.SetCheckbox(1, 1, 0);
  // Row 2 has no box.
  struct Case {
    int subItem, state;
    unsigned __int64 count;
  } cases[] = {{1, 1, 1}, {1, 0, 1}, {1, 2, 0}, {1, -2, 2}, {1, -1, 3}, {3, 1, 0}, {-1, 1, 0}};
  for (const Case& c : cases)
    EXPECT_EQ(list.CountCheckedItems(c.subItem, c.state), c.count) << c.subItem << "/" << c.state;
}

TEST_F(CellDrawTest, KindFlags) {
  list.SetBold(0, 0, true);
  list.SetEdit(0, 0, true);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 0)->dwFlags, 0x0003u);
  list.SetEdit(0, 0, false);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 0)->dwFlags, 0x0001u);

  list.SetHyperlink(0, 1, true, true);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 1)->dwFlags, 0x0205u);
  EXPECT_EQ(list.GetRowItemDataDirect(0, 1)->crText, 0xFF0000u);
  list.SetHyperlink(0, 1, false, true);
  EXPECT_TRUE(list.GetItemProperty(0, 1, XLCD_UNDERLINE)) << "switched off, it keeps its underline";
  EXPECT_FALSE(list.GetItemProperty(0, 1, XLCD_HYPERLINK));
  EXPECT_EQ(list.GetRowItemDataDirect(0, 1)->crText, 0x000000u);

  list.SetProgress(1, 1, true, L"%d of 10");
  const XLISTCTRLDATA* cell = list.GetRowItemDataDirect(1, 1);
  EXPECT_EQ(cell->dwFlags, 0x0009u);
  EXPECT_EQ(cell->crBackground, GetSysColor(COLOR_HIGHLIGHT));
  list.UpdateProgress(1, 1, 45, 7);
  EXPECT_EQ(cell->nProgressValue, 7) << "a format shows the value";
  list.SetProgress(1, 2, true, nullptr);
  list.UpdateProgress(1, 2, 45, 7);
  EXPECT_EQ(list.GetRowItemDataDirect(1, 2)->nProgressValue, 45) << "no format shows the percentage";
  list.UpdateProgress(1, 2, -5, 7);
  EXPECT_EQ(list.GetRowItemDataDirect(1, 2)->nProgressComplete, 0);
  list.DeleteProgress(1, 1);
  EXPECT_EQ(cell->dwFlags, 0x0001u);
  EXPECT_EQ(cell->crBackground, GetSysColor(COLOR_HIGHLIGHT)) << "the colour stays";
}

TEST_F(CellDrawTest, ComboChoices) {
  const std::map<int, CString> choices = {{1, L"one"}, {2, L"two"}, {5, L"Five"}};
  struct Case {
    int selId, defaultId;
    const wchar_t* text;
    int current;
  } cases[] = {{2, 1, L"two", 2}, {9, 1, L"one", 1}, {9, 8, L"", 8}};
  for (const Case& c : cases) {
    ASSERT_TRUE(list.SetComboBox(0, 1, &choices, c.selId, c.defaultId));
    EXPECT_EQ(Text(0, 1), c.text);
    EXPECT_EQ(list.GetComboCurSel(0, 1), c.current);
    EXPECT_EQ(list.GetRowItemDataDirect(0, 1)->dwFlags, 0x0011u);
  }

  list.SetComboBox(0, 1, &choices, 1, 2);
  struct Choice {
    const wchar_t* text;
    int id;
    const wchar_t* shown;
  } byText[] = {{L"Five", 5, L"Five"}, {L"five", 2, L"two"}, {L"none", 2, L"two"}};
  for (const Choice& c : byText) {
    EXPECT_TRUE(list.SetComboSelection(0, 1, CString(c.text)));
    EXPECT_EQ(list.GetComboCurSel(0, 1), c.id) << c.text;
    EXPECT_EQ(Text(0, 1), c.shown);
  }
  EXPECT_TRUE(list.SetComboSelection(0, 1, 1));
  EXPECT_EQ(list.GetComboText(0, 1), CString(L"one"));

  list.SetComboBox(0, 1, &choices, 1, 7);
  EXPECT_TRUE(list.SetComboSelection(0, 1, CString(L"missing")));
  EXPECT_EQ(Text(0, 1), L"") << "the default is not in the list either";

  EXPECT_FALSE(list.SetComboSelection(1, 1, 1)) << "not a combo cell";
  EXPECT_TRUE(list.SetComboBox(0, 1, nullptr, 1, 1));
  EXPECT_FALSE(list.GetItemProperty(0, 1, XLCD_COMBO)) << "an empty choice list clears the kind";

  list.GlobalComboStringsInsert(3, L"three");
  list.GlobalComboStringsInsert(3, L"drei");
  list.GlobalComboStringsInsert(4, L"four");
  EXPECT_EQ(list.GlobalComboStringsGetText(3), CString(L"three")) << "an existing id keeps its text";
  EXPECT_EQ(list.GlobalComboStringsGetText(9), CString());
  EXPECT_EQ(list.GlobalComboStringsGetId(L"four", -1), 4);
  EXPECT_EQ(list.GlobalComboStringsGetId(L"Four", -1), -1);
  EXPECT_TRUE(list.SetComboBoxGlobalStrings(2, 2, 4, 3));
  EXPECT_EQ(Text(2, 2), L"four");
}

// ---- drawing -----------------------------------------------------------------------------------------

TEST_F(CellDrawTest, CheckBoxWithoutTextIsCentred) {
  const COLORREF frame = RGB(51, 102, 153);
  list.SetItemText(0, 1, L"");
  list.SetCheckbox(0, 1, 0);
  list.SetCheckbox(1, 1, 0);
  const CRect empty = Cell(0, 1), labelled = Cell(1, 1);
  auto a = Draw(0, 1);
  const int centred = empty.left + empty.Width() / 2 - 7;
  EXPECT_EQ(a->Pixel(centred, BoxTop(empty) + 6), frame);
  EXPECT_EQ(a->Pixel(empty.left + 9, BoxTop(empty) + 6), RGB(255, 255, 255));
  auto b = Draw(1, 1);
  EXPECT_EQ(b->Pixel(labelled.left + 9, BoxTop(labelled) + 6), frame);
}

TEST_F(CellDrawTest, StatesOfTheBox) {
  const CRect cell = Cell(0, 1);
  const int left = cell.left + 9, top = BoxTop(cell);
  struct Case {
    int state;
    int dx, dy;
    COLORREF colour;
  } cases[] = {{0, 9, 3, RGB(255, 255, 255)},
               {1, 9, 3, RGB(51, 153, 51)},
               {1, 3, 5, RGB(51, 153, 51)},
               {2, 3, 3, RGB(153, 51, 51)},
               {2, 9, 3, RGB(153, 51, 51)}};
  for (const Case& c : cases) {
    list.SetCheckbox(0, 1, c.state);
    auto canvas = Draw(0, 1);
    EXPECT_EQ(canvas->Pixel(left + c.dx, top + c.dy), c.colour) << c.state << " " << c.dx << "," << c.dy;
  }
}

TEST_F(CellDrawTest, DisabledCheckedCellIsGrey) {
  const COLORREF grey = GetSysColor(COLOR_GRAYTEXT);
  list.SetCheckbox(0, 1, 1);
  list.SetEnabled(0, 1, false);
  const CRect cell = Cell(0, 1);
  auto canvas = Draw(0, 1);
  EXPECT_EQ(canvas->Pixel(cell.left + 9, BoxTop(cell) + 6), grey) << "frame";
  EXPECT_EQ(canvas->Pixel(cell.left + 18, BoxTop(cell) + 3), grey) << "mark";
  EXPECT_EQ(canvas->Pixel(cell.left + 2, cell.top + 1), GetSysColor(COLOR_BTNFACE)) << "background";
}

TEST_F(CellDrawTest, RadioButtons) {
  const CRect cell = Cell(0, 1);
  const CPoint centre(cell.left + 9 + 6, BoxTop(cell) + 6);
  list.SetRadioButton(0, 1, 3);
  auto on = Draw(0, 1);
  const COLORREF lit = on->Pixel(centre.x, centre.y);
  EXPECT_GT(GetGValue(lit), GetRValue(lit) + 40) << "green inside";
  list.SetRadioButton(0, 1, 4);
  auto off = Draw(0, 1);
  EXPECT_EQ(off->Pixel(centre.x, centre.y), RGB(255, 255, 255));
}

TEST_F(CellDrawTest, ProgressBar) {
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  list.SetProgress(0, 1, true, nullptr);
  const CRect cell = Cell(0, 1);
  const CRect inside(cell.left + 3, cell.top + 2, cell.right - 2, cell.bottom - 3);
  auto zero = Draw(0, 1);
  EXPECT_EQ(zero->CountOther(inside.left, inside.top, inside.right, inside.bottom, RGB(224, 224, 224)), 0)
      << "at 0 percent neither bar nor text";

  list.UpdateProgress(0, 1, 50, 0);
  auto half = Draw(0, 1);
  EXPECT_EQ(half->Pixel(cell.left + 4, cell.top + 3), highlight);
  EXPECT_EQ(half->Pixel(cell.right - 6, cell.top + 3), RGB(224, 224, 224));
  EXPECT_GT(Count(*half, CRect(cell.left + 2, cell.top + 1, cell.left + cell.Width() / 2, cell.bottom - 2),
                  RGB(224, 224, 224)),
            0)
      << "the text over the bar is in the bar's background colour";
}

TEST_F(CellDrawTest, HyperlinkTextIsBlue) {
  list.SetHyperlink(0, 1, true, true);
  auto canvas = Draw(0, 1);
  EXPECT_GT(Count(*canvas, Cell(0, 1), RGB(0, 0, 255)), 0);
}

TEST_F(CellDrawTest, GradientBandFadesToTheRight) {
  list.SetItemText(0, 1, L"");
  list.SetItemColors(0, 1, RGB(0, 0, 0), RGB(255, 255, 255), RGB(255, 0, 0));
  const CRect cell = Cell(0, 1);
  auto canvas = Draw(0, 1);
  const COLORREF left = canvas->Pixel(cell.left + 2, cell.CenterPoint().y);
  const COLORREF right = canvas->Pixel(cell.right - 3, cell.CenterPoint().y);
  EXPECT_GT(GetRValue(left), 200);
  EXPECT_LT(GetGValue(left), 60);
  EXPECT_GT(GetGValue(right), 200) << "nearly white at the end";
  EXPECT_EQ(canvas->Pixel(cell.left + 2, cell.top), RGB(255, 255, 255)) << "2 pixels free at the top";
}

TEST_F(CellDrawTest, ComboArrowOnlyWhenEnabled) {
  const std::map<int, CString> choices = {{1, L"one"}};
  list.SetComboBox(0, 1, &choices, 1, 1);
  const CRect cell = Cell(0, 1);
  const CRect arrow(cell.right - 5 - 13, cell.top, cell.right - 5, cell.bottom);
  auto enabled = Draw(0, 1);
  EXPECT_GT(arrow.Width() * arrow.Height() -
                Count(*enabled, arrow, RGB(255, 255, 255)),
            0);
  list.SetEnabled(0, 1, false);
  auto disabled = Draw(0, 1);
  int greenish = 0;
  for (int y = arrow.top; y < arrow.bottom; ++y)
    for (int x = arrow.left; x < arrow.right; ++x) {
      const COLORREF c = disabled->Pixel(x, y);
      greenish += GetGValue(c) > GetRValue(c) + 30;
    }
  EXPECT_EQ(greenish, 0);
}

TEST_F(CellDrawTest, CustomDrawCellIsLeftToItsCallback) {
  int calls = 0;
  CRect given;
  list.SetCustomDraw(1, 2, [&](int item, int subItem, CDC* pDC, const CRect& rect) {
    ++calls;
    EXPECT_EQ(item, 1);
    EXPECT_EQ(subItem, 2);
    given = rect;
    pDC->FillSolidRect(CRect(rect.left, rect.top, rect.left + 3, rect.top + 3), RGB(9, 9, 9));
  });
  auto canvas = Draw(1, 2);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(given, Cell(1, 2));
  EXPECT_EQ(Count(*canvas, given, RGB(9, 9, 9)), 9);
  EXPECT_EQ(canvas->CountOther(0, 0, canvas->Width(), canvas->Height(), RGB(1, 2, 3)), 9)
      << "the control draws nothing else";
  list.RemoveCustomDraw(1, 2);
  Draw(1, 2);
  EXPECT_EQ(calls, 1);
}

TEST_F(CellDrawTest, ImagesAndSelection) {
  CImageList images;
  ASSERT_TRUE(images.Create(8, 8, ILC_COLOR32, 1, 0));
  HDC screen = GetDC(nullptr);
  HBITMAP bitmap = CreateCompatibleBitmap(screen, 8, 8);
  HDC memory = CreateCompatibleDC(screen);
  HGDIOBJ old = SelectObject(memory, bitmap);
  const RECT all{0, 0, 8, 8};
  HBRUSH brush = CreateSolidBrush(RGB(0, 200, 0));
  FillRect(memory, &all, brush);
  DeleteObject(brush);
  SelectObject(memory, old);
  DeleteDC(memory);
  ReleaseDC(nullptr, screen);
  ImageList_Add(images.GetSafeHandle(), bitmap, nullptr);
  DeleteObject(bitmap);
  list.SetImageList(&images, LVSIL_SMALL);

  list.SetItemImage(0, 1, 0);
  const CRect cell = Cell(0, 1);
  auto canvas = Draw(0, 1);
  EXPECT_EQ(canvas->Pixel(cell.left + 6 + 3, cell.CenterPoint().y), RGB(0, 200, 0));

  list.SetFocus();
  list.SetCurSel(2, false);
  auto selected = Draw(2, 2);
  const CRect third = Cell(2, 2);
  EXPECT_EQ(selected->Pixel(third.left + 1, third.top + 1), GetSysColor(COLOR_HIGHLIGHT));
  list.SetImageList(nullptr, LVSIL_SMALL);
}

// ---- in-place editors ------------------------------------------------------------------------------

TEST_F(CellDrawTest, EditEndsOnlyOnAChange) {
  list.SetItemText(0, 1, 5);
  list.SetEdit(0, 1, true);
  Click(0, 1);
  ASSERT_NE(list.GetEditControl(), nullptr);
  EXPECT_EQ(list.GetEditControl()->GetDlgCtrlID(), 99);
  CString text;
  list.GetEditControl()->GetWindowText(text);
  EXPECT_STREQ(text, L"5");

  list.SetFocus();  // commits
  uitest::PumpPending();
  EXPECT_EQ(list.GetEditControl(), nullptr);
  EXPECT_TRUE(Messages(WM_XLISTCTRL_EDIT_END).empty());
  EXPECT_FALSE(list.GetModified(0, 1));
  EXPECT_FALSE(list.GetListModified());

  Click(0, 1);
  ASSERT_NE(list.GetEditControl(), nullptr);
  list.GetEditControl()->SetWindowText(L"changed");
  list.SetFocus();
  uitest::PumpPending();
  const auto ends = Messages(WM_XLISTCTRL_EDIT_END);
  ASSERT_EQ(ends.size(), 1u);
  EXPECT_EQ(ends[0].wParam, 0u);
  EXPECT_EQ(ends[0].lParam, 1);
  EXPECT_EQ(Text(0, 1), L"changed");
  EXPECT_EQ(list.GetItemValueType(0, 1), 0u);
  EXPECT_TRUE(list.GetModified(0, 1));
  EXPECT_TRUE(list.GetListModified());
}

TEST_F(CellDrawTest, EscapeRestoresTheText) {
  list.SetEdit(1, 2, true);
  Click(1, 2);
  ASSERT_NE(list.GetEditControl(), nullptr);
  list.GetEditControl()->SetWindowText(L"typed");
  list.GetEditControl()->SendMessage(WM_KEYDOWN, VK_ESCAPE, 1);
  uitest::PumpPending();
  EXPECT_EQ(list.GetEditControl(), nullptr);
  EXPECT_EQ(Text(1, 2), L"r1c2");
  EXPECT_TRUE(Messages(WM_XLISTCTRL_EDIT_END).empty());

  list.SetEnabled(1, 2, false);
  Click(1, 2);
  EXPECT_EQ(list.GetEditControl(), nullptr) << "a disabled cell opens no editor";
}

TEST_F(CellDrawTest, ComboReportsOnlyAChangedChoice) {
  const std::map<int, CString> choices = {{1, L"one"}, {2, L"two"}, {3, L"three"}, {4, L""}};
  list.SetComboBox(0, 2, &choices, 2, 1);
  Click(0, 2);
  XListCtrl::CXCombo* combo = list.GetComboControl();
  ASSERT_NE(combo, nullptr);
  EXPECT_EQ(combo->GetCount(), 3) << "empty texts are left out";
  CString current;
  combo->GetLBText(combo->GetCurSel(), current);
  EXPECT_STREQ(current, L"two");

  // Picking the same entry closes without a message.
  list.PostMessage(WM_XCOMBOLIST_COMPLETE);
  ASSERT_TRUE(uitest::PumpUntil([&] { return list.GetComboControl() == nullptr; }));
  EXPECT_TRUE(Messages(WM_XLISTCTRL_COMBO_SELECTION).empty());
  EXPECT_FALSE(list.GetModified(0, 2));

  Click(0, 2);
  combo = list.GetComboControl();
  ASSERT_NE(combo, nullptr);
  combo->SetCurSel(combo->FindStringExact(-1, L"three"));
  list.PostMessage(WM_XCOMBOLIST_COMPLETE);
  ASSERT_TRUE(uitest::PumpUntil([&] { return list.GetComboControl() == nullptr; }));
  const auto selections = Messages(WM_XLISTCTRL_COMBO_SELECTION);
  ASSERT_EQ(selections.size(), 1u);
  EXPECT_EQ(selections[0].wParam, 0u);
  EXPECT_EQ(selections[0].lParam, 2);
  EXPECT_EQ(Text(0, 2), L"three");
  EXPECT_EQ(list.GetComboCurSel(0, 2), 3);
  EXPECT_TRUE(list.GetModified(0, 2));

  Click(0, 2);
  ASSERT_NE(list.GetComboControl(), nullptr);
  list.PostMessage(WM_XCOMBOLIST_VK_ESCAPE);
  ASSERT_TRUE(uitest::PumpUntil([&] { return list.GetComboControl() == nullptr; }));
  EXPECT_EQ(Messages(WM_XLISTCTRL_COMBO_SELECTION).size(), 1u);
}

// ---- tooltips ---------------------------------------------------------------------------------------

class ToolTipTest : public ListTest {
protected:
  void SetUp() override {
    ASSERT_TRUE(host.Make());
    list.EnableItemToolTipps();
    ASSERT_TRUE(list.Create(WS_CHILD | WS_VISIBLE | LVS_REPORT, CRect(0, 0, 440, 320), &host, 1));
    Fill(2);
  }
  // Makes the cell the position of the thread's current message.
  void PointAt(int item, int subItem) {
    CPoint p = CellCentre(item, subItem);
    list.ClientToScreen(&p);
    SetCursorPos(p.x, p.y);
    host.PostMessage(WM_NULL);
    uitest::PumpPending();
  }
  BOOL Ask(NMTTDISPINFOW& info) {
    info = NMTTDISPINFOW{};
    info.hdr.code = TTN_NEEDTEXTW;
    info.hdr.hwndFrom = nullptr;
    LRESULT result = 1;
    return list.OnToolTipText(0, &info.hdr, &result);
  }
};

TEST_F(ToolTipTest, HitTestNamesTheCell) {
  TOOLINFOW info{};
  EXPECT_EQ(list.OnToolHitTest(CellCentre(1, 2), &info), 1 * 256 + 2 + 1);
  EXPECT_EQ(info.hwnd, list.m_hWnd);
  EXPECT_EQ(info.lpszText, LPSTR_TEXTCALLBACKW);
  EXPECT_EQ(list.OnToolHitTest(CPoint(430, 300), &info), -1);
}

TEST_F(ToolTipTest, TextsLongAndShort) {
  const std::wstring longText(100, L'x'), shortText(78, L'y');
  ASSERT_TRUE(list.SetItemToolTipText(0, 1, longText.c_str()));
  ASSERT_TRUE(list.SetItemToolTipText(1, 1, shortText.c_str()));
  NMTTDISPINFOW info;

  PointAt(0, 1);
  ASSERT_TRUE(Ask(info));
  EXPECT_EQ(info.lpszText, list.GetRowItemDataDirect(0, 1)->strToolTip.GetString())
      << "a long text is shown whole from the cell";

  PointAt(1, 1);
  ASSERT_TRUE(Ask(info));
  EXPECT_EQ(info.lpszText, info.szText);
  EXPECT_EQ(std::wstring(info.szText), shortText);

  PointAt(1, 2);
  EXPECT_FALSE(Ask(info)) << "no text, no default";
  list.SetDefaultToolTipText(L"default");
  ASSERT_TRUE(Ask(info));
  EXPECT_EQ(std::wstring(info.lpszText), L"default");

  NMTTDISPINFOA narrow{};
  narrow.hdr.code = TTN_NEEDTEXTA;
  PointAt(1, 1);
  ASSERT_TRUE(list.OnToolTipText(0, &narrow.hdr, nullptr));
  EXPECT_EQ(std::string(narrow.szText), std::string(78, 'y'));

  EXPECT_EQ(list.DeleteAllToolTips(), 2);
  EXPECT_TRUE(list.GetItemToolTipText(0, 1).IsEmpty());
}

TEST_F(ListTest, ToolTipsAreOffUnlessEnabled) {
  Fill(1);
  list.SetItemToolTipText(0, 0, L"tip");
  NMTTDISPINFOW info{};
  info.hdr.code = TTN_NEEDTEXTW;
  EXPECT_FALSE(list.OnToolTipText(0, &info.hdr, nullptr));
  EXPECT_NE(list.GetExtendedStyle() & LVS_EX_INFOTIP, 0u) << "the list view's own tips instead";
}

}  // namespace

namespace {

class PaintTest : public xlisttest::ListTest {
protected:
  std::unique_ptr<DibCanvas> Canvas() {
    CRect client;
    list.GetClientRect(&client);
    return std::make_unique<DibCanvas>(client.Width(), client.Height(), RGB(1, 2, 3));
  }
  int HeaderHeight() {
    CRect rect;
    list.m_xHeader.GetWindowRect(&rect);
    return rect.Height();
  }
};

TEST_F(PaintTest, EmptyListShowsItsTextBelowTheHeader) {
  Fill(0);
  list.SetEmptyListText(L"Nothing here");
  auto canvas = Canvas();
  list.DrawEmptyListText(&canvas->dc);
  const int top = HeaderHeight() + 10;
  EXPECT_EQ(canvas->Pixel(5, top - 1), RGB(1, 2, 3)) << "the header area stays";
  EXPECT_EQ(canvas->Pixel(5, top), GetSysColor(COLOR_WINDOW));
  const COLORREF text = GetSysColor(COLOR_WINDOWTEXT);
  int inked = 0;
  for (int y = top; y < top + 30; ++y)
    for (int x = 0; x < canvas->Width(); ++x)
      inked += canvas->Pixel(x, y) == text;
  EXPECT_GT(inked, 0);

  list.AddItem(L"row");
  auto withRows = Canvas();
  list.DrawEmptyListText(&withRows->dc);
  EXPECT_EQ(withRows->CountOther(0, 0, withRows->Width(), withRows->Height(), RGB(1, 2, 3)), 0);
}

// With rows, only what lies around them is erased; the rows draw themselves.
TEST_F(PaintTest, ErasingLeavesTheRows) {
  Fill(3, 2);  // 200 pixels of columns in a wider list
  auto canvas = Canvas();
  list.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(canvas->dc.m_hDC));
  CRect row;
  list.GetItemRect(1, &row, LVIR_BOUNDS);
  EXPECT_EQ(canvas->Pixel(row.left + 5, row.CenterPoint().y), RGB(1, 2, 3));
  EXPECT_EQ(canvas->Pixel(row.right + 5, row.CenterPoint().y), GetSysColor(COLOR_WINDOW));
  CRect last;
  list.GetItemRect(2, &last, LVIR_BOUNDS);
  EXPECT_EQ(canvas->Pixel(row.left + 5, last.bottom + 5), GetSysColor(COLOR_WINDOW));
}

}  // namespace

namespace {

// The list view's own painting asks the control for every cell.
TEST_F(PaintTest, ListViewPaintingDrawsTheCellsThroughTheControl) {
  Fill(3);
  list.SetCheckbox(1, 2, 1);
  list.SetItemColors(2, 0, RGB(0, 0, 0), RGB(250, 200, 0));
  auto canvas = Canvas();
  list.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas->dc.m_hDC), PRF_CLIENT | PRF_ERASEBKGND);
  CRect box, coloured;
  list.GetSubItemRect(1, 2, LVIR_BOUNDS, box);
  list.GetSubItemRect(2, 0, LVIR_BOUNDS, coloured);
  EXPECT_EQ(canvas->Pixel(box.left + 9, box.top + (box.Height() - 13) / 2 + 6), RGB(51, 102, 153));
  EXPECT_EQ(canvas->Pixel(coloured.left + 1, coloured.top + 1), RGB(250, 200, 0));
}

}  // namespace
