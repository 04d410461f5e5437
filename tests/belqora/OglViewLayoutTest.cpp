// The flat OpenGL view on a real layout: a mouse move over its window goes
// to the layout view as a move over the page at the module's place, so that
// the modules below it hear it.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <zandrel/zandrel.h>

#include <cstdlib>
#include <vector>

#include <cadrimo/cadrimo.h>
#include <fannulo/fannulo.h>

#include <memory>

#include "support/GraphModSupport.h"
#include "support/PrintSupport.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

namespace {

// A rectangle that records the page points of the moves it hears.
class CMoveRecorder : public CGRectangle {
public:
  void OnMouseMove(UINT, CPoint point) override { moves.push_back(point); }
  std::vector<CPoint> moves;
};

// An application with a main frame, the layout below a parent module with a
// command dispatcher, as the layout code makes them.
class OglViewLayoutTest : public ::testing::Test {
protected:
  void SetUp() override {
    parent = std::make_unique<CModule>(L"Layouts", 12);
    parent->ConnectCommandDispatcher(&dispatcher);
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
  }
  void TearDown() override {
    while (!parent->SubModules().IsEmpty()) {
      auto* module = static_cast<CModule*>(parent->SubModules().GetHead());
      if (auto* page = dynamic_cast<CGraphMod*>(module))
        page->PreDestroy();
      parent->RemoveModule(module);
      delete module;
    }
    uitest::PumpPending();
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
    parent.reset();
  }

  graphmodtest::CMemoryLayoutSeas seas;
  CWinApp app{L"BelqoraLayouts"};
  CCanvasPrintSource printer;
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> parent;
  uitest::CTestMainFrame* frame = nullptr;
};

TEST_F(OglViewLayoutTest, AMoveOverTheFlatWindowReachesTheLayoutViewAtTheModulesPlace) {
  auto* layout = new CLayoutViewContainer;
  layout->SetUserIfName(L"L1");
  layout->TheSea(&seas.Layout());
  layout->TheProjectSea(&seas.Application());
  layout->Create(L"L1", parent.get());
  parent->AddModule(layout);
  layout->PostCreate();
  auto* below = new CMoveRecorder;
  below->SetUserIfName(L"Below");
  below->Create(L"Below", layout);
  layout->AddModule(below);
  below->SetPos(0.5f, 0.5f, false);
  below->SetSize(15.0f, 15.0f, false);
  auto* flat = dynamic_cast<COglManager*>(
      CModuleMaker::CreateModule(L"COglManager", L"Flat", L"Flat", L"", 12, layout, &dispatcher));
  ASSERT_NE(flat, nullptr);
  layout->AddModule(flat);
  flat->SetPos(2.0f, 3.0f, false);
  flat->SetSize(3.0f, 2.0f, false);
  layout->ShowView();
  uitest::PumpPending();
  ASSERT_NE(layout->View(), nullptr);
  ASSERT_EQ(flat->PageWindow(), layout->View());

  EXPECT_TRUE(flat->MouseMove(0, CPoint(10, 20)));
  ASSERT_FALSE(below->moves.empty());
  const CPoint heard = below->moves.back();
  // The page's logical units back from its device units: at most one off.
  EXPECT_LE(std::abs(heard.x - (10 + 200)), 1) << heard.x;
  EXPECT_LE(std::abs(heard.y - (20 + 300)), 1) << heard.y;
  layout->CloseView();
  uitest::PumpPending();
}

}  // namespace
