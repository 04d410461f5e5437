// Several layouts printed as one job through the canvas printer: one sheet
// per collected layout, the first layout's orientation for the whole job,
// empty jobs, and the picture of the job's view.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "LayoutViewFixture.h"
#include "WindowPicture.h"

#include <algorithm>

namespace {

using layouttest::CSheetModule;
using layouttest::LayoutFixture;

// The hook set through SetBeforePrintingForTests is static and would outlive a test, so it is
// cleared here before the base class takes the layouts and the main frame down.
class LayoutMultipageTest : public LayoutFixture {
protected:
  void TearDown() override {
    CPrintMultipageAssistent::SetBeforePrintingForTests(nullptr);
    LayoutFixture::TearDown();
  }
};

// Collecting does not merge duplicates: the same pointer added twice counts as two sheets, both
// inside one StartDoc.
TEST_F(LayoutMultipageTest, TheSameLayoutCollectedTwicePrintsTwoSheets) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CPrintMultipageAssistent assistant;
  assistant.LayoutHinzunehmen(layout);
  assistant.LayoutHinzunehmen(layout);
  EXPECT_EQ(assistant.AllesDrucken(true), 2);
  EXPECT_EQ(printer.Count("StartDoc"), 1);
  EXPECT_EQ(printer.Count("StartPage"), 2);
  // No TitelSetzen call came before, so this is the title a job has by default.
  EXPECT_EQ(printer.docName, L"Print Multipage Assistent");
  // The job's frame is gone, the layout keeps the view it got.
  EXPECT_EQ(assistant.PrintView(), nullptr);
  EXPECT_FALSE(assistant.FrameLebt());
  // MakeLayout does not show the layout, so the frame that lives here came from printing it.
  EXPECT_TRUE(layout->FrameLebt());
}

TEST_F(LayoutMultipageTest, NothingOpenPrintsNothingAndMakesNoFrame) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CPrintMultipageAssistent assistant;
  // Counted after MakeLayout, so that only windows made by the print calls could change the
  // number.
  const std::size_t before = uitest::CountThreadWindows();
  EXPECT_EQ(assistant.AlleOffenenDrucken(true), 0);
  // Collected but never shown, the layout does not count as open and is passed over.
  assistant.LayoutHinzunehmen(layout);
  EXPECT_EQ(assistant.AlleOffenenDrucken(true), 0);
  EXPECT_EQ(uitest::CountThreadWindows(), before);
  EXPECT_EQ(printer.Count("StartDoc"), 0);
  // AllesDrucken prints closed layouts too, so the collection has to be emptied to get 0 here.
  assistant.Neubeginn();
  EXPECT_EQ(assistant.AllesDrucken(true), 0);
}

TEST_F(LayoutMultipageTest, OnlyOpenLayoutsJoinAndTheFirstSetsTheOrientation) {
  CLayoutViewContainer* portrait = MakeLayout(L"L1", seas.Layout());
  CResourceSea other(4002);
  CLayoutViewContainer* landscape = MakeLayout(L"L2", other);
  CResourceSea third(4003);
  CLayoutViewContainer* closed = MakeLayout(L"L3", third);
  // Wider than tall, which makes this the landscape page.
  landscape->SetPageSize(29.7f, 21.0f);
  portrait->ShowView();
  landscape->ShowView();
  CPrintMultipageAssistent assistant;
  assistant.LayoutHinzunehmen(portrait);
  // The closed layout sits between the two open ones, so skipping it must not end the run: three
  // collected, two printed.
  assistant.LayoutHinzunehmen(closed);
  assistant.LayoutHinzunehmen(landscape);
  EXPECT_EQ(assistant.AlleOffenenDrucken(true), 2);
  EXPECT_EQ(printer.Count("StartPage"), 2);
  EXPECT_EQ(printer.orientation, DMORIENT_PORTRAIT);
  EXPECT_FALSE(closed->FrameLebt());

  // Starts a new collection in the reverse order. Without it the portrait layout would still come
  // first and the earlier entries would print again.
  assistant.Neubeginn();
  assistant.LayoutHinzunehmen(landscape);
  assistant.LayoutHinzunehmen(portrait);
  EXPECT_EQ(assistant.AllesDrucken(true), 2);
  EXPECT_EQ(printer.orientation, DMORIENT_LANDSCAPE);
}

TEST_F(LayoutMultipageTest, EachLayoutGivesOnlyItsFirstSheet) {
  CLayoutViewContainer* layout = MakeLayout(L"L1", seas.Layout());
  CSheetModule* module = AddSheetModule(layout, L"Long", 1, 1, 5, 5);
  // The module asks for three sheets, yet the job prints one and PrintGotoPage is told 1 once;
  // sheet numbers start at 1, not 0.
  module->sheets = 3;
  layout->MultiPagePrinting(1);
  CPrintMultipageAssistent assistant;
  assistant.LayoutHinzunehmen(layout);
  EXPECT_EQ(assistant.AllesDrucken(true), 1);
  EXPECT_EQ(printer.Count("StartPage"), 1);
  EXPECT_EQ(module->sheetsPrinted, (std::vector<std::size_t>{1}));
}

// The callback below captures nothing, so it hands its results to the test through these.
CPrintMultipageView* g_shownView = nullptr;
int g_darkInTitle = 0;
int g_darkInNames = 0;

TEST_F(LayoutMultipageTest, TheJobsViewListsThePages) {
  CLayoutViewContainer* first = MakeLayout(L"L1", seas.Layout());
  first->SetLayoutName(L"Test report");
  CResourceSea other(4002);
  CLayoutViewContainer* second = MakeLayout(L"L2", other);
  second->SetLayoutName(L"Spectrum");
  CPrintMultipageAssistent assistant;
  assistant.TitelSetzen(L"End-of-line print");
  assistant.LayoutHinzunehmen(first);
  assistant.LayoutHinzunehmen(second);
  // The view as its frame shows it, before the job starts.
  CPrintMultipageAssistent::SetBeforePrintingForTests([](CPrintMultipageView* view) {
    // Kept only for the null check after the job. The job's frame is gone by then, so the pointer
    // must not be followed.
    g_shownView = view;
    CRect client;
    view->GetClientRect(&client);
    // The minimum size keeps the pixel loops, which reach x = 199 and y = 89, inside the canvas
    // even when the client area is smaller.
    DibCanvas canvas(std::max(client.Width(), 240), std::max(client.Height(), 120));
    CDC dc;
    dc.Attach(canvas.dc.GetSafeHdc());
    view->OnDraw(&dc);
    // The handle belongs to the canvas, whose pixels are still read below, so dc must let go of it
    // first.
    dc.Detach();
    g_darkInTitle = 0;
    g_darkInNames = 0;
    // Rows 20 to 39 hold the heading and rows 50 to 89 the layout names; each pixel that is not
    // white counts as one.
    for (int x = 10; x < 200; ++x) {
      for (int y = 20; y < 40; ++y)
        g_darkInTitle += canvas.Pixel(x, y) != RGB(255, 255, 255);
      for (int y = 50; y < 90; ++y)
        g_darkInNames += canvas.Pixel(x, y) != RGB(255, 255, 255);
    }
    EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"zandrel-print-multipage.png"));
  });
  // The callback runs inside this call, so the counters are ready for the checks that follow.
  EXPECT_EQ(assistant.AllesDrucken(true), 2);
  EXPECT_NE(g_shownView, nullptr);
  // "Pages to print:" and the two layout names below it.
  EXPECT_GT(g_darkInTitle, 20);
  EXPECT_GT(g_darkInNames, 20);
  EXPECT_EQ(printer.docName, L"End-of-line print");
}

}  // namespace
