// The frame element: its keys, usable and bounding rectangles, the frame
// line as the metafile records it and on pixels, and "TafelWischen".
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"

namespace graphmodframetest {

using graphmodtest::CEmfRecords;
using graphmodtest::CMemoryLayoutSeas;
using graphmodtest::CTestTopModule;

// Counts the commands that reach it.
class CCountingModule : public CGraphMod {
public:
  // The command is counted and then handled as in any other module, and the base's answer is
  // returned, so counting does not change what the sender sees.
  long ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) override {
    if (command->Is(L"TafelWischen"))
      ++wiped;
    return CGraphMod::ProcessGMCommand(command, text);
  }
  int wiped = 0;
};

class FrameTest : public testing::Test {
protected:
  void SetUp() override {
    top = new CTestTopModule;
    top->Make(L"P", &seas.Layout());
  }
  void TearDown() override { delete top; }

  // x, y, width, height, frame width and inner border in layout units.
  CGFrame* AddFrame(const wchar_t* name, float x, float y, float width, float height, float frame, float border) {
    CString line;
    // The layout stores the height before the width. A frame 3 wide and 2 high at (1, 1) becomes
    // "1 1 2 3 0"; with the two swapped it would lie on its side.
    line.Format(L"%g %g %g %g 0", x, y, height, width);
    seas.Layout().SetLine(CString(name) + L"_CGRectangle", line);
    line.Format(L"%g %g", frame, border);
    seas.Layout().SetLine(CString(name) + L"_CGFrame_Frame", line);
    // Both lines are written first because the new frame reads its rectangle and its frame width
    // from them.
    return top->Add<CGFrame>(L"CGFrame", name);
  }

  CMemoryLayoutSeas seas;
  CTestTopModule* top = nullptr;
};

TEST_F(FrameTest, ANewFrameWritesItsKeysAndRemovesThem) {
  CGFrame* frame = top->Add<CGFrame>(L"CGFrame", L"F1");
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->ModuleName(), L"CGFrame");
  // Creating the frame is enough to write its defaults, black and no width. Values are separated
  // by blanks and the last one is followed by a blank too.
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"F1_CGFrame_RGB"), L"F1_CGFrame_RGB:\t0 0 0 ");
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"F1_CGFrame_Frame"), L"F1_CGFrame_Frame:\t0.000000 0.000000 ");
  frame->SetFrameWidth(0.25f);
  frame->SetFrameColor(RGB(1, 2, 3));
  frame->Save();
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"F1_CGFrame_Frame"), L"F1_CGFrame_Frame:\t0.250000 0.000000 ");
  EXPECT_EQ(CMemoryLayoutSeas::FileLine(seas.Layout(), L"F1_CGFrame_RGB"), L"F1_CGFrame_RGB:\t1 2 3 ");
  frame->RemoveParams();
  EXPECT_FALSE(seas.Layout().HasEntry(L"F1_CGFrame_RGB"));
  EXPECT_FALSE(seas.Layout().HasEntry(L"F1_CGFrame_Frame"));
  // The rectangle key goes as well, so removing a frame's parameters includes those of its
  // rectangle part.
  EXPECT_FALSE(seas.Layout().HasEntry(L"F1_CGRectangle"));
}

TEST_F(FrameTest, UsableAndBoundingRectangles) {
  // Frame width and border together inset the usable area, and the border alone widens the bounds.
  // In the first row 10 + 20 leaves (30, 30) to (270, 170), and (100, 100) to (400, 300) grows by
  // 20 on each side. Without a frame width the border does not count, and a negative border
  // neither enlarges the usable area nor shrinks the bounds. In the last row an inset of 100 from
  // both sides uses up the width of 200, so the usable area is empty.
  const struct {
    float width, height, frame, border;
    CRect usable;
    CRect bounding;  // at (1, 1)
  } cases[] = {
      {3, 2, 0.1f, 0.2f, CRect(30, 30, 270, 170), CRect(80, 80, 420, 320)},
      {3, 2, 0.1f, 0, CRect(10, 10, 290, 190), CRect(100, 100, 400, 300)},
      {3, 2, 0, 0.2f, CRect(0, 0, 300, 200), CRect(100, 100, 400, 300)},
      {3, 2, 0.1f, -0.2f, CRect(0, 0, 300, 200), CRect(100, 100, 400, 300)},
      {2, 5, 0.5f, 0.5f, CRect(0, 0, 0, 0), CRect(50, 50, 350, 650)},
  };
  int n = 0;
  for (const auto& c : cases) {
    CString name;
    // Each case gets a name of its own, because the keys of all the frames stand in the same
    // layout.
    name.Format(L"F%d", ++n);
    CGFrame* frame = AddFrame(name, 1, 1, c.width, c.height, c.frame, c.border);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->GetUsableRect(), c.usable) << n;
    EXPECT_EQ(frame->BoundingRect(false), c.bounding) << n;
  }
}

TEST_F(FrameTest, TheBoundingRectangleWithChildrenUnitesThem) {
  CGFrame* frame = AddFrame(L"F", 1, 1, 3, 2, 0.1f, 0.2f);
  CString line(L"3.5 1 1 1 0");
  // The child's position counts from the page and not from the frame: x 3.5 and width 1 give 350
  // to 450. Only the right edge passes the frame's own bounds of (80, 80) to (420, 320).
  seas.Layout().SetLine(L"C_CGRectangle", line);
  top->Add<CGRectangle>(L"CGRectangle", L"C", frame);
  EXPECT_EQ(frame->BoundingRect(true), CRect(80, 80, 450, 320));
}

TEST_F(FrameTest, TheFrameLineIsAnInsideFramePenOfTheFrameWidth) {
  CGFrame* frame = AddFrame(L"F", 0.2f, 0.2f, 1, 1, 0.05f, 0);
  frame->SetColor(RGB(255, 255, 0));
  frame->SetFrameColor(RGB(0, 0, 255));

  CClientDC reference(top->PageWindow());
  CMetaFileDC metafileDc;
  ASSERT_TRUE(metafileDc.CreateEnhanced(&reference, nullptr, nullptr, nullptr));
  top->OnDraw(&metafileDc);
  HENHMETAFILE metafile = metafileDc.CloseEnhanced();
  ASSERT_NE(metafile, nullptr);
  const CEmfRecords records(metafile);
  DeleteEnhMetaFile(metafile);
  bool found = false;
  for (const CEmfRecords::Pen& pen : records.Pens()) {
    // The mask drops the end cap, join and type bits, which share the style value with the line
    // style.
    if ((pen.style & PS_STYLE_MASK) == PS_INSIDEFRAME) {
      found = true;
      EXPECT_EQ(pen.width, CGraphMod::P(0.05f));
      EXPECT_EQ(pen.colour, RGB(0, 0, 255));
    }
  }
  EXPECT_TRUE(found);
  EXPECT_EQ(records.Count(EMR_RECTANGLE), 1u);

  // On pixels: the yellow area inside a blue line of 5 units.
  DibCanvas canvas(140, 140);
  top->OnDraw(&canvas.dc);
  // (a wide pen joins its corners round: the edges' middles are checked)
  EXPECT_EQ(canvas.Pixel(60, 20), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(24, 60), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(25, 60), RGB(255, 255, 0));
  EXPECT_EQ(canvas.Pixel(60, 60), RGB(255, 255, 0));
  EXPECT_EQ(canvas.Pixel(119, 60), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(60, 119), RGB(0, 0, 255));
  EXPECT_EQ(canvas.Pixel(120, 120), RGB(255, 255, 255));
  SaveTestPicture(canvas.Bitmap(), L"zandrel-frame.png");

  // Without a frame width no line is drawn.
  frame->SetFrameWidth(0);
  // The first drawing is wiped, so a yellow pixel afterwards can only come from the second one.
  canvas.Fill(RGB(255, 255, 255));
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(60, 20), RGB(255, 255, 0));
}

TEST_F(FrameTest, ARectangleDrawnAlone) {
  // Height 1 and width 1.2 give x from 20 to 139, so 140 is the first column outside.
  seas.Layout().SetLine(L"R_CGRectangle", L"0.2 0.2 1 1.2 0");
  seas.Layout().SetLine(L"R_CGRectangle_RGB", L"0 128 255");
  top->Add<CGRectangle>(L"CGRectangle", L"R");
  DibCanvas canvas(160, 140);
  top->OnDraw(&canvas.dc);
  EXPECT_EQ(canvas.Pixel(100, 60), RGB(0, 128, 255));
  EXPECT_EQ(canvas.Pixel(140, 60), RGB(255, 255, 255));
  SaveTestPicture(canvas.Bitmap(), L"zandrel-rectangle.png");
}

TEST_F(FrameTest, TafelWischenReachesEveryChildAndIsAnsweredWithOne) {
  CGFrame* frame = AddFrame(L"F", 0, 0, 1, 1, 0, 0);
  CGraphModCommand command(L"TafelWischen");
  // The frame answers 1 even with no child to hear the command, so the answer does not tell
  // whether a child was reached.
  EXPECT_EQ(frame->ProcessGMCommand(&command), 1);
  auto* first = new CCountingModule;
  first->Create(L"A", frame);
  frame->AddModule(first);
  auto* second = new CCountingModule;
  second->Create(L"B", frame);
  frame->AddModule(second);
  EXPECT_EQ(frame->ProcessGMCommand(&command), 1);
  // The children were added after the first call, so one count each means that the second call
  // reached each of them exactly once.
  EXPECT_EQ(first->wiped, 1);
  EXPECT_EQ(second->wiped, 1);
  // Other names go on to the rectangle part.
  CGraphModCommand position(L"GetYPosHeight");
  EXPECT_EQ(frame->ProcessGMCommand(&position), 1);
  EXPECT_EQ(position.Values[1], 1.0);
}

TEST_F(FrameTest, SettersFillThePageAndLeaveTheModuleToBeRedrawn) {
  CGFrame* frame = AddFrame(L"F", 0, 0, 1, 1, 0, 0);
  // Adding the frame may have left entries, and the check below is about the setters alone.
  top->invalidations.clear();
  frame->SetFrameWidth(0.3f);
  frame->SetBorder(0.1f);
  frame->SetFrameColor(RGB(9, 9, 9));
  // The setters update the module and its property page but request no redraw, so a caller that
  // wants to see the change must ask for it.
  EXPECT_TRUE(top->invalidations.empty());
  EXPECT_EQ(frame->FramePage()->WidthText(), L"0.3");
  EXPECT_EQ(frame->FramePage()->BorderText(), L"0.1");
  EXPECT_EQ(frame->FramePage()->PageColor(), RGB(9, 9, 9));
}

}  // namespace graphmodframetest
