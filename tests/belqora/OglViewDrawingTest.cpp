// The OpenGL view modules drawn onto pages that are no screen: into an
// enhanced metafile and into a printing context, each through the off-screen
// rendering at the rectangle's size, with the window left where it is; and
// the pictures of both modules.
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <zandrel/zandrel.h>

#include <memory>

#include "OglViewFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"

using namespace oglviewtest;

namespace {

constexpr COLORREF kModuleColour = RGB(250, 250, 250);

// Pixels of the area whose colour is no grey: the colour map's.
int ColouredPixels(const DibCanvas& canvas, const RECT& area) {
  int n = 0;
  for (int y = area.top; y < area.bottom; ++y)
    for (int x = area.left; x < area.right; ++x) {
      const COLORREF c = canvas.Pixel(x, y);
      const int r = GetRValue(c), g = GetGValue(c), b = GetBValue(c);
      const int spread = std::max({r, g, b}) - std::min({r, g, b});
      n += spread > 40;
    }
  return n;
}

class OglViewDrawingTest : public OglViewFixture {
protected:
  // A module of 3 x 2 cm at the page's corner with 4 ramps of 16 points.
  template <class T>
  T* WithData(const wchar_t* className, const wchar_t* name) {
    T* m = Make<T>(className, name, 0, 0, 3, 2);
    if (!m)
      return nullptr;
    m->SetColor(kModuleColour);
    data = Ramps(4, 16, 4);
    m->PlotSigCurveArray(data.get(), nullptr);
    return m;
  }
  // Where the module's drawing lands: its usable rectangle on the page.
  static CRect Area(CGRectangle* m) { return m->GetUsableRect(); }

  // The module drawn into a metafile, played 1:1 into a canvas.
  void PlayedMetafile(CGRectangle* m, DibCanvas& canvas) {
    CClientDC screen(nullptr);
    HDC emf = ::CreateEnhMetaFileW(screen.GetSafeHdc(), nullptr, nullptr, nullptr);
    ASSERT_NE(emf, nullptr);
    CDC dc;
    dc.Attach(emf);
    m->DrawMe(&dc);
    dc.Detach();
    HENHMETAFILE picture = ::CloseEnhMetaFile(emf);
    ASSERT_NE(picture, nullptr);
    ENHMETAHEADER header{};
    ::GetEnhMetaFileHeader(picture, sizeof header, &header);
    const RECT at = {header.rclBounds.left, header.rclBounds.top, header.rclBounds.right + 1,
                     header.rclBounds.bottom + 1};
    ::PlayEnhMetaFile(canvas.dc.GetSafeHdc(), picture, &at);
    ::DeleteEnhMetaFile(picture);
  }

  std::unique_ptr<CSigCurveArray> data;
};

TEST_F(OglViewDrawingTest, IntoAMetafileTheSceneIsRenderedOffScreenAndCopiedIn) {
  COglContainer* m = WithData<COglContainer>(L"COglContainer", L"Box");
  ASSERT_NE(m, nullptr);
  CGraphModCommand title(L"SetTextStr");
  wchar_t text[] = L"Run 1";
  title.Data = text;
  m->ProcessGMCommand(&title);
  m->ViewPage()->OnReset();  // the view the page offers
  ASSERT_NE(m->Window()->GetSafeHwnd(), nullptr);
  CRect before;
  ::GetWindowRect(m->Window()->GetSafeHwnd(), &before);

  DibCanvas canvas(400, 300, RGB(255, 255, 255));
  PlayedMetafile(m, canvas);
  const CRect area = Area(m);
  ASSERT_GT(area.Width(), 100);
  EXPECT_EQ(m->Window()->BitmapInfo().biWidth, area.Width()) << "rendered at the rectangle's size";
  EXPECT_EQ(m->Window()->BitmapInfo().biHeight, area.Height());
  EXPECT_GT(ColouredPixels(canvas, area), 500) << "the surface's colours";
  // The scene's clear colour is the module's colour (bytes / 256).
  const COLORREF corner = canvas.Pixel(area.left + 2, area.top + 2);
  EXPECT_NEAR(GetRValue(corner), 249, 2);
  CRect after;
  ::GetWindowRect(m->Window()->GetSafeHwnd(), &after);
  EXPECT_EQ(after, before) << "the window stays where it is";
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-ogl-3d.png"));
}

TEST_F(OglViewDrawingTest, IntoAPrintingContextAtTheRectanglesSize) {
  COglContainer* m = WithData<COglContainer>(L"COglContainer", L"Printed");
  ASSERT_NE(m, nullptr);
  m->m_rotationX = 30;
  m->m_rotationY = 300;
  m->m_scaleX = m->m_scaleY = m->m_scaleZ = 2.5f;
  m->m_translationX = -1.3f;
  m->m_translationY = -1.0f;
  DibCanvas canvas(400, 300, RGB(255, 255, 255));
  canvas.dc.m_bPrinting = TRUE;
  m->DrawMe(&canvas.dc);
  canvas.dc.m_bPrinting = FALSE;
  const CRect area = Area(m);
  EXPECT_GT(ColouredPixels(canvas, area), 500);
  EXPECT_EQ(canvas.dc.GetWindowOrg(), CPoint(0, 0)) << "the origin is given back";
  // Nothing lands outside the module's rectangle but its frame.
  EXPECT_EQ(canvas.Pixel(399, 299), RGB(255, 255, 255));
}

TEST_F(OglViewDrawingTest, TheFlatModuleInAMetafile) {
  COglManager* m = WithData<COglManager>(L"COglManager", L"Flat");
  ASSERT_NE(m, nullptr);
  DibCanvas canvas(400, 300, RGB(255, 255, 255));
  PlayedMetafile(m, canvas);
  const CRect area = Area(m);
  // Seen face-on the surface fills most of the rectangle.
  EXPECT_GT(ColouredPixels(canvas, area), area.Width() * area.Height() / 2);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"belqora-ogl-2d.png"));
}

}  // namespace
