// The curve plot's pages "Curves", "Caption" and "Values" as real windows in
// the plot's sheet: the symbol controls by plot type, the box choices, the
// value list at the cursor with its "[Max - Min]" row, the readout into a
// keys box, and their pictures.
#include "CurvePlotFixture.h"

#include <string>

#include "WindowPicture.h"
#include "resource.h"
#include "support/UiTestHelpers.h"

namespace curveplotpagestest {

using curveplottest::CTestPlot;
using curveplottest::MakeCurve;
using curveplottest::MakePairs;
using graphmodtest::CMemoryLayoutSeas;

// An id that the page does not have also counts as disabled, because IsWindowEnabled returns FALSE
// for a null window.
bool PpEnabled(CWnd* page, int id) { return ::IsWindowEnabled(::GetDlgItem(page->GetSafeHwnd(), id)) != FALSE; }

// The message is sent, not posted, so the page has handled the click when this returns.
void PpClick(CWnd* page, int id) { ::SendMessageW(::GetDlgItem(page->GetSafeHwnd(), id), BM_CLICK, 0, 0); }

// CB_SETCURSEL changes the selection without notifying the parent. The CBN_SELCHANGE is therefore
// sent by hand, or the page would not react to the choice.
void PpChoose(CWnd* page, int id, int index) {
  HWND combo = ::GetDlgItem(page->GetSafeHwnd(), id);
  ::SendMessageW(combo, CB_SETCURSEL, index, 0);
  ::SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(id, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo));
}

std::wstring PpComboEntry(CWnd* page, int id, int index) {
  CString text;
  static_cast<CComboBox*>(page->GetDlgItem(id))->GetLBText(index, text);
  return text.GetString();
}

class CurvePlotPagesTest : public curveplottest::CurvePlotFixture {
protected:
  // The sheets are cancelled while their modules still exist, and the messages are pumped until
  // each window is gone, for two seconds at most. Only then does the base take the page down, and
  // the last pump clears what that leaves in the queue.
  void TearDown() override {
    for (CGraphMod* module : opened) {
      CGModPropSheet* sheet = module->ExportPropSheet();
      if (sheet && sheet->GetSafeHwnd()) {
        sheet->PressButton(PSBTN_CANCEL);
        uitest::PumpUntil([sheet] { return sheet->GetSafeHwnd() == nullptr; }, 2000);
      }
    }
    CurvePlotFixture::TearDown();
    uitest::PumpPending();
  }

  // Opens the sheet on the first call and reuses it afterwards, so a module is noted once for
  // TearDown. A property page has no window until it is activated, hence SetActivePage before the
  // return. The cast is unchecked: Page must be the real class of wanted.
  template <class Page>
  Page* Open(CGraphMod* plot, CPropertyPage* wanted) {
    if (!plot->ExportPropSheet() || !plot->ExportPropSheet()->GetSafeHwnd()) {
      plot->OnPopupDialog();
      uitest::PumpPending();
      opened.push_back(plot);
    }
    CGModPropSheet* sheet = plot->ExportPropSheet();
    sheet->SetActivePage(wanted);
    uitest::PumpPending();
    return static_cast<Page*>(wanted);
  }

  // The modules whose sheets are to be closed in TearDown. A test that calls OnPopupDialog itself
  // has to add its module here.
  std::vector<CGraphMod*> opened;
};

TEST_F(CurvePlotPagesTest, ThePagesFollowTheScaleGridsPages) {
  CTestPlot* plot = AddPlot();
  plot->OnPopupDialog();
  uitest::PumpPending();
  opened.push_back(plot);
  CGModPropSheet* sheet = plot->ExportPropSheet();
  // Pages 0 to 5 come from the scale grid; the plot's own three follow at 6, 7 and 8.
  ASSERT_EQ(sheet->GetPageCount(), 9);
  EXPECT_EQ(sheet->GetPage(6), static_cast<CPropertyPage*>(plot->CurvePage()));
  EXPECT_EQ(sheet->GetPage(7), static_cast<CPropertyPage*>(plot->LegendPage()));
  EXPECT_EQ(sheet->GetPage(8), static_cast<CPropertyPage*>(plot->CursorPage()));
}

TEST_F(CurvePlotPagesTest, TheSymbolControlsServeOnlyTypesWithSymbols) {
  CTestPlot* plot = AddPlot();
  auto* page = Open<CGSigCurvePlotPP>(plot, plot->CurvePage());
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  // The types with symbols come last, and type 2 stays chosen after the loop. The symbol click and
  // the Apply below rely on that: the controls must be enabled, and the style written is 2.
  const std::pair<int, bool> cases[] = {{3, false}, {0, false}, {1, true}, {2, true}};
  for (const auto& [type, enabled] : cases) {
    PpChoose(page, IDC_CP_PLOT_TYPE, type);
    for (int id : {IDC_CP_POINT_SIZE, IDC_CP_SYMBOL_X, IDC_CP_SYMBOL_O, IDC_CP_SYMBOL_SQUARE})
      EXPECT_EQ(PpEnabled(page, id), enabled) << type << " " << id;
  }
  PpClick(page, IDC_CP_SYMBOL_SQUARE);
  ::SetDlgItemTextW(page->GetSafeHwnd(), IDC_CP_POINT_SIZE, L"0.3");
  SaveWindowPicture(plot->ExportPropSheet()->GetSafeHwnd(), L"zandrel-curves-page.png");
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(plot->m_plotStyle, 2);
  EXPECT_EQ(plot->m_pointSymbol, 2);
  EXPECT_FLOAT_EQ(plot->m_pointSize, 0.3f);
  // The key holds plot type, symbol and size in this order.
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigCurvePlot_PlotStyle"), L"2 2 0.300000");
  // Apply without changes still writes the keys.
  seas.Layout().Delete(L"Plot_CGSigCurvePlot_PlotStyle");
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigCurvePlot_PlotStyle"), L"2 2 0.300000");
}

TEST_F(CurvePlotPagesTest, TheCaptionPageOffersTheBoxes) {
  CTestPlot* plot = AddPlot();
  // The title box is created below the plot and the keys box on the page itself; the two lists
  // differ because of this.
  auto* title = AddBox<CGTextBox>(L"Title", plot);
  auto* keys = AddBox<CGKeysTextBox>(L"Keys");
  plot->SetLegendenBox(keys);
  plot->SetTitleBoxForTest(title);
  auto* page = Open<CGLegendePP>(plot, plot->LegendPage());
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  auto* titles = static_cast<CComboBox*>(page->GetDlgItem(IDC_CP_TITLE_BOX));
  auto* legends = static_cast<CComboBox*>(page->GetDlgItem(IDC_CP_LEGEND_BOX));
  EXPECT_EQ(PpComboEntry(page, IDC_CP_TITLE_BOX, 0), L"(no text box)");
  // The title box is looked for among the plot's own modules, the legend
  // box in the whole page.
  EXPECT_EQ(titles->GetCount(), 2);
  EXPECT_EQ(titles->GetItemDataPtr(titles->GetCurSel()), title);
  EXPECT_EQ(legends->GetCount(), 3);
  EXPECT_EQ(legends->GetItemDataPtr(legends->GetCurSel()), keys);
  EXPECT_FALSE(PpEnabled(page, IDC_CP_LEGEND_CONDENSED));
  // The click ticks the legend box, which is what enables the condensed option.
  PpClick(page, IDC_CP_LEGEND_SHOW);
  EXPECT_TRUE(PpEnabled(page, IDC_CP_LEGEND_CONDENSED));
  SaveWindowPicture(plot->ExportPropSheet()->GetSafeHwnd(), L"zandrel-caption-page.png");
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(plot->m_legendEnabled, 1);
  EXPECT_EQ(plot->LegendBox(), keys);
  EXPECT_EQ(plot->m_titleEnabled, 1);
  EXPECT_EQ(plot->TitleBox(), title);
  // "(no text box)" switches the title off although the box is checked.
  PpChoose(page, IDC_CP_TITLE_BOX, 0);
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(plot->m_titleEnabled, 0);
  EXPECT_EQ(plot->TitleBox(), nullptr);
  // The first two numbers are the switches for title and legend: the title is off and has no box,
  // while the legend keeps its 1 and its box.
  EXPECT_EQ(CMemoryLayoutSeas::Line(seas.Layout(), L"Plot_CGSigCurvePlot_Legende"), L"0 1 - Keys");
}

// Three curves with constant values: two over x from 0 to 10, the third from 20 to 25 and so
// outside the visible range. Whether a curve has a value at the cursor therefore depends on x
// alone.
class CurvePlotValuesTest : public CurvePlotPagesTest {
protected:
  void SetUp() override {
    CurvePlotPagesTest::SetUp();
    plot = AddPlot();
    plot->SetXYScaling(0, 10, 1, -5, 5, 1);
    plot->SetXYName(L"Hz", L"V");
    source = plot->RegisterSource();
    a = MakeCurve(10, 0, 10, [](std::size_t) { return 1.5f; }, L"a", 4);
    b = MakeCurve<CSigCurveExt>(10, 0, 10, [](std::size_t) { return -0.25f; }, L"b", 5);
    b->SetExtName(L"ext");
    // This curve has an empty name and an extra name, so the list shows just "far"; the one before
    // has both and appears as "b (ext)".
    beyond = MakeCurve(5, 20, 25, [](std::size_t) { return 9.0f; }, L"", 6);
    beyond->SetExtName(L"far");
    for (CSignal* curve : std::initializer_list<CSignal*>{a.get(), b.get(), beyond.get()})
      plot->EnterCurve(curve, source);
    // The plot is drawn before the page is opened, because the mouse positions come from PagePoint
    // and the x unit is set by a drawing.
    DibCanvas canvas(600, 500);
    Draw(canvas);
    plot->GetMergedCurveList();
  }
  // The curves are members and outlive this call, but the plot does not, so its content is reset
  // before the base removes it.
  void TearDown() override {
    plot->ResetContent(source);
    CurvePlotPagesTest::TearDown();
  }
  // Column 2 holds the formatted value. OpenValues must have run, since page is null until then.
  std::wstring Value(int row) { return page->ValueList().GetItemText(row, 2).GetString(); }
  CGPlotCursorPP* OpenValues() {
    page = Open<CGPlotCursorPP>(plot, plot->CursorPage());
    uitest::PumpPending();
    return page;
  }

  CTestPlot* plot = nullptr;
  int source = 0;
  std::unique_ptr<CSigCurve> a;
  std::unique_ptr<CSigCurveExt> b;
  std::unique_ptr<CSigCurve> beyond;
  CGPlotCursorPP* page = nullptr;
};

TEST_F(CurvePlotValuesTest, TheListShowsEveryCurveAtTheCursor) {
  OpenValues();
  ASSERT_NE(page->GetSafeHwnd(), nullptr);
  EXPECT_EQ(page->m_pageActive, 1);
  CXListCtrl& list = page->ValueList();
  ASSERT_EQ(list.GetItemCount(), 4);
  EXPECT_EQ(std::wstring(list.GetItemText(0, 0).GetString()), L"a");
  EXPECT_EQ(std::wstring(list.GetItemText(1, 0).GetString()), L"b (ext)");
  EXPECT_EQ(std::wstring(list.GetItemText(2, 0).GetString()), L"far");
  EXPECT_EQ(std::wstring(list.GetItemText(3, 0).GetString()), L"[Max - Min]");
  EXPECT_EQ(list.GetItemData64(3), 42);
  // At x = 4 the first two curves have values and the third has none, which shows as a dash. The
  // last row skips it: 1.5 - (-0.25) = 1.75. The blank in front of a positive number stands where
  // a minus sign would.
  plot->OnMouseMove(0, PagePoint(plot, 4, 2));
  uitest::PumpPending();
  EXPECT_EQ(Value(0), L" 1.50");
  EXPECT_EQ(Value(1), L"-0.25");
  EXPECT_EQ(Value(2), L"\u2014");
  EXPECT_EQ(Value(3), L" 1.75");
  SaveWindowPicture(plot->ExportPropSheet()->GetSafeHwnd(), L"zandrel-values-page.png");
}

TEST_F(CurvePlotValuesTest, WithXByHandTheMouseMovesOnlyY) {
  OpenValues();
  PpClick(page, IDC_CP_X_BY_HAND);
  EXPECT_EQ(page->m_xByHand, 1);
  HWND edit = ::GetDlgItem(page->GetSafeHwnd(), IDC_CP_CURSOR_X);
  // The x field takes input once x is set by hand.
  EXPECT_EQ(::GetWindowLongW(edit, GWL_STYLE) & ES_READONLY, 0);
  ::SetWindowTextW(edit, L"30");
  ::SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_CP_CURSOR_X, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(edit));
  // Setting the text does not move the focus, so the EN_KILLFOCUS that makes the page take the
  // number over is sent by hand.
  uitest::PumpPending();
  // No curve reaches x = 30, so the values are dashes and the difference falls back to 0.00.
  EXPECT_FLOAT_EQ(page->m_cursorX, 30);
  EXPECT_EQ(Value(0), L"\u2014");
  EXPECT_EQ(Value(3), L" 0.00");
  plot->OnMouseMove(0, PagePoint(plot, 4, 2));
  uitest::PumpPending();
  EXPECT_FLOAT_EQ(page->m_cursorX, 30);
  // The mouse stands on whole pixels, so y comes back only close to 2.
  EXPECT_NEAR(page->m_cursorY, 2, 0.05);
  // Typing an x again recomputes the values there.
  ::SetWindowTextW(edit, L"22,5");
  ::SendMessageW(page->GetSafeHwnd(), WM_COMMAND, MAKEWPARAM(IDC_CP_CURSOR_X, EN_KILLFOCUS),
                 reinterpret_cast<LPARAM>(edit));
  uitest::PumpPending();
  // The comma is taken as a decimal point: 22.5 lies within 20 to 25, where the third curve is 9.
  // With a single value the largest and the smallest are the same, so the difference is 0.
  EXPECT_EQ(Value(2), L" 9.00");
  EXPECT_EQ(Value(3), L" 0.00");
}

TEST_F(CurvePlotValuesTest, TheReadoutGoesIntoAKeysBox) {
  auto* keys = AddBox<CGKeysTextBox>(L"Readout");
  OpenValues();
  PpClick(page, IDC_CP_READOUT);
  EXPECT_TRUE(PpEnabled(page, IDC_CP_READOUT_BOX));
  auto* combo = static_cast<CComboBox*>(page->GetDlgItem(IDC_CP_READOUT_BOX));
  int index = -1;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (combo->GetItemDataPtr(i) == keys)
      index = i;
  // Fails both for -1, when the box is not offered at all, and for 0, the entry that stands for no
  // box.
  ASSERT_GT(index, 0);
  PpChoose(page, IDC_CP_READOUT_BOX, index);
  EXPECT_TRUE(page->OnApply());
  EXPECT_EQ(plot->m_cursorReadout, 1);
  EXPECT_EQ(plot->CursorTextBox(), keys);
  plot->OnMouseMove(0, PagePoint(plot, 4, 2));
  uitest::PumpPending();
  // The position line, one key for each of the three curves, and the "[Max - Min]" line.
  ASSERT_EQ(keys->KeyCount(), 5u);
  CString header;
  // The x unit is the first curve's, set at the drawing.
  header.Format(L"Position: %5.2f %s", page->m_cursorX, plot->XUnit().GetString());
  EXPECT_EQ(std::wstring(keys->KeyAt(0).text.GetString()), std::wstring(header.GetString()));
  EXPECT_EQ(keys->KeyAt(0).colourIndex, 0);
  EXPECT_EQ(keys->KeyAt(1).text, CString(L" 1.50 a"));
  EXPECT_EQ(keys->KeyAt(1).colourIndex, 4);
  EXPECT_EQ(keys->KeyAt(2).colourIndex, 5);
  EXPECT_EQ(keys->KeyAt(3).text, CString(L"\u2014 far"));
  EXPECT_EQ(keys->KeyAt(4).text, CString(L" 1.75 [Max - Min]"));
  // "[Max - Min]" in the colour of the last curve row.
  EXPECT_EQ(keys->KeyAt(4).colourIndex, 6);
  // No box chosen: the readout is off.
  PpChoose(page, IDC_CP_READOUT_BOX, 0);
  EXPECT_TRUE(page->OnApply());
  // Apply clears the switch by itself, although the readout box is still ticked.
  EXPECT_EQ(plot->m_cursorReadout, 0);
}

}  // namespace curveplotpagestest
