// The OpenGL view modules with the window's own context (the X11 lane):
// placement on a screen page, a curve entered painted at once, and the
// printed picture against the window's back buffer at the same size.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <zandrel/zandrel.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <vector>

#include "OglViewFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"

using namespace oglviewtest;

namespace {

// Runs the 3-D module with a real window context and compares what it shows with what it prints.
// The fixture places a module, gives it four ramps and resets its view; DrawOnScreen then makes
// DrawMe place and show the OpenGL window, which each test does before its own checks. The print
// test sorts sampled pixels with the two colour helpers, one for closeness per channel and one for
// surface against grey.
bool Near(COLORREF a, COLORREF b, int tolerance) {
  return std::abs(GetRValue(a) - GetRValue(b)) <= tolerance && std::abs(GetGValue(a) - GetGValue(b)) <= tolerance &&
         std::abs(GetBValue(a) - GetBValue(b)) <= tolerance;
}

// Measures the spread of the channels: RGB(250, 250, 250) gives 0 and is not coloured, RGB(200,
// 100, 50) gives 150 and is.
bool Coloured(COLORREF c) {
  const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
  return std::max({r, g, b}) - std::min({r, g, b}) > 40;
}

class OglViewX11 : public OglViewFixture {
protected:
  void SetUp() override {
    OglViewFixture::SetUp();
    // This placement yields the 300 x 200 pixels on which the print test's fixed sizes rely.
    m = Make<COglContainer>(L"COglContainer", L"Shown", 0, 0, 3, 2);
    ASSERT_NE(m, nullptr);
    ASSERT_NE(m->Window()->RenderingContext(), nullptr)
        << "no context: the window lane needs Wine's X11 driver under Xvfb with Mesa";
    m->SetColor(RGB(250, 250, 250));
    data = Ramps(4, 16, 4);
    // The module gets a plain pointer; the fixture owns the array and holds it beyond TearDown.
    m->PlotSigCurveArray(data.get(), nullptr);
    m->ViewPage()->OnReset();
  }
  void TearDown() override {
    m = nullptr;
    OglViewFixture::TearDown();
  }
  // The page drawn on screen, as the layout view draws it.
  void DrawOnScreen() {
    CClientDC screen(top.PageWindow());
    // Without m_bPrinting, DrawMe places the window instead of painting a picture into the DC.
    m->DrawMe(&screen);
    uitest::PumpPending();
  }

  COglContainer* m = nullptr;
  std::unique_ptr<CSigCurveArray> data;
};

TEST_F(OglViewX11, OnScreenTheWindowIsMovedToTheRectangleAndShown) {
  const CRect area = m->GetUsableRect();
  ::ShowWindow(m->Window()->GetSafeHwnd(), SW_HIDE);
  DrawOnScreen();
  HWND window = m->Window()->GetSafeHwnd();
  EXPECT_TRUE(::IsWindowVisible(window));
  // GetWindowRect answers in screen coordinates, so both corners are mapped to the page's client
  // area before comparing.
  CRect placed;
  ::GetWindowRect(window, &placed);
  ::MapWindowPoints(nullptr, top.PageWindow()->GetSafeHwnd(), reinterpret_cast<POINT*>(&placed), 2);
  EXPECT_EQ(placed, area);
  EXPECT_EQ(::GetParent(window), top.PageWindow()->GetSafeHwnd());
}

TEST_F(OglViewX11, AnEnteredCurveIsPaintedAtOnce) {
  DrawOnScreen();
  ASSERT_EQ(m->Surface()->RowCount(), 4);
  CSigCurveExt curve(16);
  curve.SetXMinMax(0, 4);
  for (std::size_t i = 0; i < 16; ++i)
    curve.SetAt(i, 10.0f);
  curve.ResetVMinMax();
  // The frame the entry paints rebuilds the marked rows: nothing is left dirty.
  m->EnterCurves(1, &curve, nullptr);
  EXPECT_EQ(m->Surface()->Dirty(), 0);
  // glGetError reports on the current context, so the window's has to be current first.
  EXPECT_TRUE(m->Window()->MakeCurrent());
  EXPECT_EQ(::glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(OglViewX11, ThePrintedPictureAndTheBackBufferAgree) {
  DrawOnScreen();
  const CRect area = m->GetUsableRect();
  ASSERT_EQ(area.Size(), CSize(300, 200));
  // The window's frame, left in its back buffer.
  ASSERT_TRUE(m->Window()->MakeCurrent());
  ::glViewport(0, 0, 300, 200);
  const COLORREF background = m->GetBackcolor();
  ::glDrawBuffer(GL_BACK);
  ::glClearColor(GetRValue(background) / 256.0f, GetGValue(background) / 256.0f, GetBValue(background) / 256.0f, 0);
  ::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  m->Viewpoint();
  ::glPushMatrix();
  // Argument 0 draws through the display lists, as the window's own frame does; no buffer swap
  // follows, so the back buffer can still be read.
  m->Render(0);
  ::glPopMatrix();
  ::glFinish();
  std::vector<unsigned char> back(300 * 200 * 4);
  ::glReadBuffer(GL_BACK);
  ::glReadPixels(0, 0, 300, 200, GL_RGBA, GL_UNSIGNED_BYTE, back.data());
  auto screenPixel = [&](int x, int y) {
    // OpenGL delivers the bottom row first: y = 0 is read from row 199, y = 199 from row 0.
    const unsigned char* p = &back[static_cast<std::size_t>(((199 - y) * 300 + x) * 4)];
    return RGB(p[0], p[1], p[2]);
  };

  DibCanvas printed(300, 200, RGB(255, 255, 255));
  printed.dc.m_bPrinting = TRUE;
  m->DrawMe(&printed.dc);
  printed.dc.m_bPrinting = FALSE;

  int onSurface = 0, offSurface = 0, differing = 0;
  for (int y = 2; y < 200; y += 4)
    for (int x = 2; x < 300; x += 4) {
      const COLORREF p = printed.Pixel(x, y);
      (Coloured(p) ? onSurface : offSurface) += 1;
      if (!Near(p, screenPixel(x, y), 24))
        ++differing;
    }
  // Both kinds must occur, or two blank pictures would pass as equal.
  EXPECT_GT(onSurface, 20);
  EXPECT_GT(offSurface, 20);
  // Edges of lines and glyphs may fall one pixel apart.
  EXPECT_LE(differing, (onSurface + offSurface) / 20) << onSurface << " on, " << offSurface << " off";
  EXPECT_TRUE(SaveTestPicture(printed.Bitmap(), L"belqora-ogl-3d-printed.png"));
}

}  // namespace
