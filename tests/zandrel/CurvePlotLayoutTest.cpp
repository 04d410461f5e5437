// Layouts with curve plots that no user would write: styles, symbols and
// sizes out of range, legend keys, and box names that name nothing, a
// module that is no text box, or a box outside the plot. Each is read,
// drawn, saved and read again. The texts are seeds of the layout fuzz
// target.
#include "CurvePlotFixture.h"

#include <string>

namespace curveplotlayouttest {

// P1 has sensible values and a title box of its own. P2 has numbers far out of range, names K as
// its title box although K stands beside the plot, and names a box inside P1 for its legend.
const wchar_t kStylesAndLegend[] =
    L"LayoutName:\tPlots\n"
    L"LayoutUnitMode:\t2\n"
    L"Page.Modules: {\n"
    L"\tCGSigCurvePlot P1 \"Plot one\" 12\n"
    L"\tCGSigCurvePlot P2 \"Plot two\" 12\n"
    L"\tCGKeysTextBox K K 12\n"
    L"\tCGTextBox T T 12\n"
    L"} \t;-- Page.Modules\n"
    L"P1.Modules: {\n"
    L"\tCGTextBox Title Title 12\n"
    L"}\n"
    L"P1_CGRectangle:\t1 1 4 8 0\n"
    L"P1_CGSigCurvePlot_PlotStyle:\t3 2 0.15\n"
    L"P1_CGSigCurvePlot_Legende:\t1 1 Title K\n"
    L"P1_CGSigCurvePlot_Legende2:\t1 1 0 T\n"
    L"P2_CGRectangle:\t1 6 3 8 0\n"
    L"P2_CGSigCurvePlot_PlotStyle:\t-7 99 -1e30\n"
    L"P2_CGSigCurvePlot_Legende:\t2147483647 -1 K Title\n"
    L"P2_CGSigCurvePlot_Legende2:\t0 5 nan K\n"
    L"K_CGRectangle:\t10 1 3 3 0\n"
    L"T_CGRectangle:\t10 5 3 3 0\n";

// P1 names a module that does not exist, a rectangle and a scale grid where text boxes are
// expected. P2 has names that are empty, begin with a dash, or are far too long and hold format
// characters.
const wchar_t kBoxNames[] =
    L"LayoutName:\tPlots\n"
    L"LayoutUnitMode:\t2\n"
    L"Page.Modules: {\n"
    L"\tCGSigCurvePlot P1 P1 12\n"
    L"\tCGSigCurvePlot P2 P2 12\n"
    L"\tCGScaleGrid G G 12\n"
    L"\tCGRectangle R R 12\n"
    L"} \t;-- Page.Modules\n"
    L"P1_CGRectangle:\t1 1 4 8 0\n"
    L"P1_CGSigCurvePlot_PlotStyle:\t1 1 1e38\n"
    L"P1_CGSigCurvePlot_Legende:\t1 1 Nobody R\n"
    L"P1_CGSigCurvePlot_Legende2:\t1 1 0 G\n"
    L"P2_CGRectangle:\t1 6 3 8 0\n"
    L"P2_CGSigCurvePlot_PlotStyle:\t2 -1 0\n"
    L"P2_CGSigCurvePlot_Legende:\t1 1 \"\" \"-x\"\n"
    L"P2_CGSigCurvePlot_Legende2:\t1 1 1 \"%s%n very long name that goes on and on past the one hundred and twenty characters that a box name may hold in the plot keys of the layout\"\n"
    L"P2-GetScaling_X:\tA 1 1 0 0\n"
    L"G_CGRectangle:\t10 1 3 3 0\n"
    L"R_CGRectangle:\t10 5 3 3 0\n";

class CurvePlotLayoutTest : public curveplottest::CurvePlotFixture {
protected:
  // Returns nullptr and leaves built unset if the text cannot be read, so the tests assert the
  // result before they use the page. The page gets its seas before Create, and PostCreate runs
  // once it is in the parent.
  CGOutputWndContainer* Build(const wchar_t* text) {
    if (!graphmodtest::ReadLayoutText(text, sea))
      return nullptr;
    built = new CGOutputWndContainer;
    built->TheSea(&sea);
    built->TheProjectSea(&seas.Application());
    built->Create(L"Page", parent.get());
    parent->AddModule(built);
    built->PostCreate();
    return built;
  }
  // Undoes Build in reverse: PreDestroy while the page is still in its parent, then removal, then
  // delete. The base comes last, because parent is still needed here.
  void TearDown() override {
    if (built) {
      built->PreDestroy();
      parent->RemoveModule(built);
      delete built;
    }
    CurvePlotFixture::TearDown();
  }
  // Gives nullptr for an unknown name as well as for a module of another class.
  CGSigCurvePlot* Plot(const wchar_t* name) {
    return dynamic_cast<CGSigCurvePlot*>(built->FindModuleByName(name));
  }
  // The keys the page writes into an emptied sea.
  std::wstring Saved(const wchar_t* key) {
    CResourceSea saved(4001);
    // The page is pointed at the local sea just for the saving. It must get its own sea back
    // before the return, since saved is destroyed there.
    built->TheSea(&saved);
    built->LoadSettings(&saved);
    built->SaveAll(false);
    built->TheSea(&sea);
    return graphmodtest::CMemoryLayoutSeas::Line(saved, key);
  }
  CResourceSea sea{4001};
  CGOutputWndContainer* built = nullptr;
};

TEST_F(CurvePlotLayoutTest, StylesAndBoxesFromTheLayout) {
  ASSERT_NE(Build(kStylesAndLegend), nullptr);
  CGSigCurvePlot* p1 = Plot(L"P1");
  CGSigCurvePlot* p2 = Plot(L"P2");
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p1->m_plotStyle, 3);
  EXPECT_EQ(p1->m_pointSymbol, 2);
  EXPECT_EQ(p1->TitleBox(), built->FindModuleByName(L"Title"));
  EXPECT_EQ(p1->LegendBox(), built->FindModuleByName(L"K"));
  EXPECT_EQ(p1->m_cursorReadout, 1);
  // A title box outside the plot is kept until the first title.
  EXPECT_EQ(p2->TitleBox(), built->FindModuleByName(L"K"));
  // Setting the first title is the moment when P2 gives up K, which is not one of its own modules.
  p2->SetPlotTitle(L"title", true);
  EXPECT_EQ(p2->TitleBox(), nullptr);
  const int source = p1->RegisterSource();
  auto curve = curveplottest::MakeCurve(50, 0, 10, [](std::size_t i) { return float(i % 7); }, L"c", 4);
  p1->EnterCurve(curve.get(), source);
  // P2 takes the curve under source 0 without registering, so the same 0 clears it at the end.
  p2->EnterCurve(curve.get(), 0);
  DibCanvas canvas(1400, 1000);
  // The second round draws with whatever state the first has left in the plots.
  for (int round = 0; round < 2; ++round)
    built->OnDraw(&canvas.dc);
  EXPECT_EQ(Saved(L"P1_CGSigCurvePlot_Legende"), L"1 1 Title K");
  // The two numbers come back unchanged, however odd they are. The dropped title box is written as
  // "-", while the legend box inside P1 keeps its name.
  EXPECT_EQ(Saved(L"P2_CGSigCurvePlot_Legende"), L"2147483647 -1 - Title");
  p1->ResetContent(source);
  p2->ResetContent(0);
}

TEST_F(CurvePlotLayoutTest, NamesOfNothingOrOfNoBoxAreDropped) {
  ASSERT_NE(Build(kBoxNames), nullptr);
  CGSigCurvePlot* p1 = Plot(L"P1");
  CGSigCurvePlot* p2 = Plot(L"P2");
  ASSERT_NE(p1, nullptr);
  ASSERT_NE(p2, nullptr);
  EXPECT_EQ(p1->TitleBox(), nullptr);
  EXPECT_EQ(p1->LegendBox(), nullptr);
  // The box names stay text fields of 120 characters.
  EXPECT_EQ(std::wstring(p2->CursorBoxName()).size(), 120u);
  DibCanvas canvas(1400, 1000);
  built->OnDraw(&canvas.dc);
  EXPECT_EQ(Saved(L"P1_CGSigCurvePlot_Legende"), L"1 1 - -");
  // The box G is dropped because it is no text box, but the readout switch before it keeps its 1.
  EXPECT_EQ(Saved(L"P1_CGSigCurvePlot_Legende2"), L"1 1 0.000000 -");
  EXPECT_EQ(Saved(L"P2_CGSigCurvePlot_Legende"), L"1 1 - -");
}

}  // namespace curveplotlayouttest
