// The OpenGL window: its offscreen rendering for printing and pictures (the
// null driver: the window itself gets no context), the axis box and the
// fonts in DIB contexts; and, in the X11 lane, the window's own context,
// frames, sizes, mouse and clean-up.
#include <GL/glu.h>

#include "OglFixture.h"

#include <GL/glu.h>

#include "support/DibCanvas.h"
#include "support/GraphModSupport.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/gl/GlBackBuffer.h"
#include "support/gl/GlDisplayLists.h"
#include "support/gl/GlFeedback.h"

using namespace ogltest;

namespace {

// A ramp along x whose slope grows from curve to curve (a plane would be
// seen edge-on from the tilted view).
std::unique_ptr<CSigCurveArray> Ramp(int curves, int points, float top) {
  // For 20 curves of 64 points and top 10, the first curve's factor is 0.2 and the last one's 0.2
  // + 0.8 * 19 / 20 = 0.96. The highest value is 10 * 63 / 64 * 0.96, about 9.45, so top itself is
  // not reached.
  std::vector<std::vector<float>> values(static_cast<std::size_t>(curves));
  for (int i = 0; i < curves; ++i)
    for (int j = 0; j < points; ++j)
      values[i].push_back(top * (static_cast<float>(j) / points) * (0.2f + 0.8f * static_cast<float>(i) / curves));
  return ArrayOf(values, 4.0f);
}

// Counts the whole process, so a comparison holds only while nothing else makes or frees GDI
// objects in between.
DWORD GdiObjects() { return ::GetGuiResources(::GetCurrentProcess(), GR_GDIOBJECTS); }

// An owner showing a surface, the axis box and the font, as the 3-D module
// does.
struct SScene {
  // The owner keeps pointers to members of this object and the render lambda captures this, so a
  // scene must stay where it was built and not be copied or moved.
  explicit SScene(CResourceSea* sea) {
    owner.sea = sea;
    owner.font = &font;
    owner.view = TiltedView;
    surface.SetKeyPrefix(L"M1Surface");
    surface.SetOwner(&owner);
    axis.SetOwner(&owner);
    owner.render = [this](int direct) {
      // Only the surface takes the direct flag (1 draws without display lists, 0 with them); the
      // axis box is drawn the same way in both cases.
      surface.Render(direct);
      axis.Draw();
    };
  }
  // Declared first so that it is destroyed last: font, surface and axis go while the owner they
  // were given still exists.
  CFakeOwner owner;
  COglFont font;
  COglSurface surface;
  COglAxis axis;
};

// A window for the offscreen path: under the null driver it exists without
// a context.
class OglWindowTest : public ::testing::Test {
protected:
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    window.SetOwner(&scene.owner);
    // A popup that is not shown; the offscreen path needs its DC, not its picture on screen.
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"OglWindow", WS_POPUP, 0, 0, 200, 150, nullptr,
                                nullptr));
  }
  void TearDown() override {
    // The window goes while the scene is still alive, since it was given the scene's owner.
    window.DestroyWindow();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
  }
  graphmodtest::CMemoryLayoutSeas seas;
  SScene scene{&seas.Layout()};
  COglWindow window;
};

TEST_F(OglWindowTest, TheFormatsAsAsked) {
  const PIXELFORMATDESCRIPTOR format = COglWindow::WindowPixelFormat();
  EXPECT_EQ(format.nSize, 40);
  EXPECT_EQ(format.nVersion, 1);
  // 0x25 is PFD_SUPPORT_OPENGL (0x20) + PFD_DRAW_TO_WINDOW (0x04) + PFD_DOUBLEBUFFER (0x01).
  EXPECT_EQ(format.dwFlags, 0x25u);
  EXPECT_EQ(format.iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(format.cColorBits, 24);
  EXPECT_EQ(format.cDepthBits, 16);
  // The fields are unsigned bytes, so a sum of 0 means that each of them is 0.
  EXPECT_EQ(format.cAlphaBits + format.cAccumBits + format.cStencilBits + format.cAuxBuffers, 0);
  const PIXELFORMATDESCRIPTOR offscreen = COglWindow::OffscreenPixelFormat(32);
  // Single-buffered, unlike the window's format: the scene has to land in the bitmap itself, where
  // GDI can read it without a swap.
  EXPECT_EQ(offscreen.dwFlags, static_cast<DWORD>(PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI |
                                                  PFD_SUPPORT_OPENGL));
  EXPECT_EQ(offscreen.cColorBits, 32);
  EXPECT_EQ(offscreen.cDepthBits, 16);
}

TEST_F(OglWindowTest, RenderToDcDrawsTheSceneIntoTheTarget) {
  ASSERT_EQ(window.RenderingContext(), nullptr) << "the null driver gives windows no pixel format";
  auto array = Ramp(20, 64, 10.0f);
  // The owner's counts repeat the size of the array, 20 curves of 64 points; a test that changes
  // one has to change the other.
  scene.owner.curves = 20;
  scene.owner.pointsPerCurve = 64;
  scene.owner.tEnd = 2;
  scene.owner.background = RGB(255, 255, 255);
  scene.owner.view = TopView;
  // SetData needs a current context for its list names: the window has none
  // here, so a helper context stands in, as the window's would.
  gltest::COffscreenGl names(1, 1);
  ASSERT_EQ(scene.surface.SetData(array.get()), 1);
  // Replaces the scene's render without the axis box, so that the corner shows pure background and
  // the middle pure surface.
  scene.owner.render = [this](int direct) { scene.surface.Render(direct); };

  // 20 pixels wider and higher than the rectangle drawn, which leaves a margin to show whether
  // anything is painted outside it.
  DibCanvas target(320, 220, RGB(10, 20, 30));
  target.dc.SetMapMode(MM_ANISOTROPIC);
  target.dc.SetWindowExt(CSize(1000, 1000));
  target.dc.SetViewportExt(CSize(320, 220));
  // Back to one unit per pixel, so the rectangle of 300 x 200 gives a bitmap of the same size.
  target.dc.SetMapMode(MM_TEXT);
  const int mode = target.dc.GetMapMode();
  const RECT r = {0, 0, 300, 200};
  window.RenderToDC(&target.dc, &r);
  EXPECT_EQ(target.dc.GetMapMode(), mode);

  const BITMAPINFOHEADER& info = window.BitmapInfo();
  const int bits = window.ClientDC()->GetDeviceCaps(BITSPIXEL) * window.ClientDC()->GetDeviceCaps(PLANES);
  EXPECT_EQ(info.biSize, 40u);
  EXPECT_EQ(info.biWidth, 300);
  EXPECT_EQ(info.biHeight, 200) << "bottom-up";
  EXPECT_EQ(info.biBitCount, bits) << "the window DC's depth, never forced";
  // Each row is filled up to whole 32-bit words. At 24 bits: (7200 + 31) / 32 = 225 words, times
  // 200 rows and 4 bytes = 180000.
  EXPECT_EQ(static_cast<int>(info.biSizeImage), ((bits * 300 + 31) / 32) * 200 * 4);
  if (bits == 32)
    EXPECT_EQ(info.biSizeImage, 240000u);
  EXPECT_EQ(scene.owner.renders.back(), 1) << "direct, without display lists";
  EXPECT_EQ(scene.owner.fontFace, L"Arial");
  EXPECT_TRUE(scene.owner.fontBitmapFaceNull);

  // The background (each byte / 256) at the corner, the surface in the
  // middle, the target untouched outside r.
  const COLORREF corner = target.Pixel(2, 2);
  // White does not stay 255: 255 / 256 of full scale is 254.004, stored as 254, with 1 allowed for
  // rounding.
  EXPECT_NEAR(GetRValue(corner), 254, 1);
  EXPECT_NEAR(GetGValue(corner), 254, 1);
  EXPECT_NEAR(GetBValue(corner), 254, 1);
  const COLORREF middle = target.Pixel(150, 100);
  // Fails only if all three channels are near white, so a pale but tinted surface pixel still
  // passes.
  EXPECT_FALSE(GetRValue(middle) > 240 && GetGValue(middle) > 240 && GetBValue(middle) > 240)
      << "the surface covers the middle";
  EXPECT_EQ(target.Pixel(310, 210), RGB(10, 20, 30));
  // Lies beyond the right edge only; the point before it is beyond the right and the bottom edge.
  EXPECT_EQ(target.Pixel(305, 100), RGB(10, 20, 30));
  EXPECT_EQ(scene.surface.Dirty(), 1) << "the window's lists are compiled by its own next frame";
  EXPECT_EQ(::wglGetCurrentContext(), names.Context()) << "the context current before is current again";
}

TEST_F(OglWindowTest, MappingModeAndExtentsAreRestored) {
  DibCanvas target(200, 100, RGB(0, 0, 0));
  target.dc.SetMapMode(MM_ANISOTROPIC);
  target.dc.SetWindowExt(CSize(1000, 500));
  target.dc.SetViewportExt(CSize(200, 100));
  // In logical units: 1000 x 500 at five units per pixel covers the whole 200 x 100 canvas.
  // RenderToDC has to put this mapping back, because the caller goes on drawing with it.
  const RECT r = {0, 0, 1000, 500};
  window.RenderToDC(&target.dc, &r);
  EXPECT_EQ(target.dc.GetMapMode(), MM_ANISOTROPIC);
  EXPECT_EQ(target.dc.GetWindowExt(), CSize(1000, 500));
  EXPECT_EQ(target.dc.GetViewportExt(), CSize(200, 100));
}

TEST_F(OglWindowTest, NothingForAnEmptyRectangle) {
  DibCanvas target(50, 50, RGB(1, 2, 3));
  const DWORD before = GdiObjects();
  // No width, no height, and a right edge (5) left of the left edge (10).
  for (const RECT r : {RECT{0, 0, 0, 20}, RECT{0, 0, 20, 0}, RECT{10, 10, 5, 20}}) {
    window.RenderToDC(&target.dc, &r);
    // Checked after each rectangle, so a bitmap or DC left over from one case cannot be hidden by
    // the next.
    EXPECT_EQ(GdiObjects(), before);
  }
  EXPECT_TRUE(scene.owner.renders.empty());
  EXPECT_EQ(target.Pixel(0, 0), RGB(1, 2, 3));
  // A drawn picture leaves 40 here, so 0 shows that the call returned before it filled in the
  // header.
  EXPECT_EQ(window.BitmapInfo().biSize, 0u) << "no section was described";
}

TEST_F(OglWindowTest, PictureOfALitSurfaceWithItsAxisBox) {
  auto array = Ramp(30, 64, 10.0f);
  scene.owner.curves = 30;
  scene.owner.pointsPerCurve = 64;
  scene.owner.tEnd = 30;
  scene.owner.zStep = 15;
  scene.owner.title = L"Ramp";
  scene.owner.background = RGB(230, 230, 240);
  {
    // Needed only while SetData reserves its list names; the helper is gone before RenderToDC,
    // which therefore starts without this context.
    gltest::COffscreenGl names(1, 1);
    ASSERT_EQ(scene.surface.SetData(array.get()), 1);
  }
  DibCanvas target(400, 400, RGB(0, 0, 0));
  const RECT r = {0, 0, 400, 400};
  window.RenderToDC(&target.dc, &r);
  EXPECT_TRUE(SaveTestPicture(target.Bitmap(), L"belqora-ogl-surface.png"));
  int grid = 0;
  int coloured = 0;
  for (int y = 0; y < 400; y += 2)
    for (int x = 0; x < 400; x += 2) {
      const COLORREF c = target.Pixel(x, y);
      // Dark means all three channels below 40. Otherwise a gap of more than 60 between red and
      // green or green and blue counts as colour; the background's gaps are 0 and 10, so it falls
      // in neither group.
      if (GetRValue(c) < 40 && GetGValue(c) < 40 && GetBValue(c) < 40)
        ++grid;
      else if (std::abs(GetRValue(c) - GetGValue(c)) > 60 || std::abs(GetGValue(c) - GetBValue(c)) > 60)
        ++coloured;
    }
  EXPECT_GT(grid, 50) << "black grid lines";
  EXPECT_GT(coloured, 500) << "the coloured surface";
}

// ---- The axis box and the fonts in a DIB context ------------------------------

class OglAxisTest : public ::testing::Test {
protected:
  OglAxisTest() {
    owner.view = TiltedView;
    axis.SetOwner(&owner);
  }
  gltest::GlFeedback Draw() {
    // The view sets the matrices before the capture starts, so the feedback holds only what the
    // axis box draws. They stay current afterwards, and Unproject depends on them.
    owner.view();
    return gltest::CaptureFeedback([&] { axis.Draw(); });
  }
  // The context comes before the axis, so it still exists when the axis is destroyed.
  COglScene scene;
  CFakeOwner owner;
  COglAxis axis;
};

// Object coordinates of a window point of the current matrices.
struct SObject {
  double x, y, z;
};
SObject Unproject(const gltest::GlFeedbackVertex& v) {
  // Reads the matrices and viewport current at the time of the call, so it must run before
  // anything changes the view the vertex was drawn with.
  GLdouble model[16], projection[16];
  GLint viewport[4];
  glGetDoublev(GL_MODELVIEW_MATRIX, model);
  glGetDoublev(GL_PROJECTION_MATRIX, projection);
  glGetIntegerv(GL_VIEWPORT, viewport);
  SObject o{};
  // The captured y runs from the top while gluUnProject counts from the bottom, so it is turned
  // over by the surface height.
  gluUnProject(v.x, gltest::GlSurfaceHeight() - v.y, v.z, model, projection, viewport, &o.x, &o.y, &o.z);
  return o;
}

TEST_F(OglAxisTest, GridPlanesAtTheBottomEnds) {
  const gltest::GlFeedback drawn = Draw();
  ASSERT_FALSE(drawn.lines.empty());
  int onX = 0, onY = 0, onZ = 0;
  for (const auto& line : drawn.lines) {
    const SObject a = Unproject(line[0]);
    const SObject b = Unproject(line[1]);
    EXPECT_NEAR(line[0].b, 0.0f, 1e-3) << "black";
    // Both ends have to lie in the plane; a line that only touches it with one end does not count.
    const bool x0 = std::fabs(a.x) < 1e-3 && std::fabs(b.x) < 1e-3;
    const bool y0 = std::fabs(a.y) < 1e-3 && std::fabs(b.y) < 1e-3;
    const bool z0 = std::fabs(a.z) < 1e-3 && std::fabs(b.z) < 1e-3;
    EXPECT_TRUE(x0 || y0 || z0) << a.x << "," << a.y << "," << a.z << " - " << b.x << "," << b.y << "," << b.z;
    // A line on the edge between two planes adds to both counters, so the counters are checked
    // only as lower bounds and the exact number on the total.
    onX += x0;
    onY += y0;
    onZ += z0;
  }
  // Ticks 4, 5, 2: the plane x = 0 has 6 + 3 lines, y = 0 5 + 3, z = 0 5 + 6.
  EXPECT_GE(onX, 9);
  EXPECT_GE(onY, 8);
  EXPECT_GE(onZ, 11);
  // 9 + 8 + 11: a line shared by two planes is drawn once for each.
  EXPECT_EQ(drawn.lines.size(), 28u);
}

TEST_F(OglAxisTest, AShownZSectionAddsBlueLinesInItsPlane) {
  owner.showZSection = true;
  owner.zSectionPlot = true;
  // Shown at object z = 1 / 2 = 0.5, the depth expected of both ends of each blue line.
  owner.zSection = 1.0f;  // half of the z window 0 ... 2
  const gltest::GlFeedback drawn = Draw();
  int blue = 0;
  for (const auto& line : drawn.lines) {
    // The grid of the three planes is black, so the blue channel alone tells the section's lines
    // from it.
    if (line[0].b < 0.5f)
      continue;
    ++blue;
    EXPECT_NEAR(Unproject(line[0]).z, 0.5, 1e-3);
    EXPECT_NEAR(Unproject(line[1]).z, 0.5, 1e-3);
  }
  // Half ticks double the steps: 9 lines for the 4 x ticks and 11 for the 5 y ticks, 20 in all.
  EXPECT_EQ(blue, (2 * 4 + 1) + (2 * 5 + 1)) << "every half x and y tick";
  // showZSection stays on, so this shows that it is not enough by itself: without zSectionPlot no
  // blue line is drawn.
  owner.zSectionPlot = false;
  int blueWithoutPlot = 0;
  for (const auto& line : Draw().lines)
    blueWithoutPlot += line[0].b > 0.5f;
  EXPECT_EQ(blueWithoutPlot, 0);
}

TEST_F(OglAxisTest, TitleOnlyOnceTheOwnerHasOne) {
  Draw();
  EXPECT_EQ(std::count(owner.texts.begin(), owner.texts.end(), L"Ramp"), 0);
  const std::size_t labels = owner.texts.size();
  // 5 for x, 3 for z, 5 of the 6 for y and the 3 names make 16 texts.
  EXPECT_EQ(labels, (4 + 1) + (2 + 1) + (4 + 1) + 3u) << "tick labels (the lowest y label left out) and three axis names";
  EXPECT_NE(std::find(owner.texts.begin(), owner.texts.end(), L"   0"), owner.texts.end()) << "%4.0f";
  // The owner keeps collecting texts over several draws, so the list is emptied before the titled
  // one is counted.
  owner.texts.clear();
  owner.title = L"Ramp";
  Draw();
  EXPECT_EQ(std::count(owner.texts.begin(), owner.texts.end(), L"Ramp"), 1);
}

TEST_F(OglAxisTest, LeavesTheLightOnForWhatFollows) {
  // With a title the text drawing is covered too, not just the grid lines and labels.
  owner.title = L"Ramp";
  ASSERT_TRUE(glIsEnabled(GL_LIGHTING));
  axis.Draw();
  EXPECT_TRUE(glIsEnabled(GL_LIGHTING)) << "the next surface, and the next frame, are lit";
}

TEST(OglFontTest, OutlineFontOnlyAndEmptyTextsDrawNothing) {
  COglScene scene;
  DibCanvas canvas(10, 10);
  COglFont font;
  // The font has no DC yet, so the call must leave the base at 0, the value that stands for no
  // font.
  font.CreateFonts(L"Arial", nullptr);
  EXPECT_EQ(font.OutlineBase(), 0u) << "no DC: nothing";
  font.SetDC(&canvas.dc);
  font.CreateFonts(L"Arial", nullptr);
  const unsigned base = font.OutlineBase();
  EXPECT_NE(base, 0u);
  EXPECT_EQ(font.BitmapBase(), 0u);
  // One list for each code from 0 to 255, numbered from base upwards.
  EXPECT_EQ(gltest::DisplayListsInUse(base, 256).size(), 256u);
  EXPECT_TRUE(gltest::DisplayListsInUse(1, 1000).size() == 256u) << "the bitmap font's lists were given back";
  font.DeleteFonts();
  EXPECT_TRUE(gltest::DisplayListsInUse(base, 256).empty());
  EXPECT_EQ(font.OutlineBase(), 0u);
  // Creating again after DeleteFonts has to work; the new base may equal the old one, so only its
  // being non-zero is checked.
  font.CreateFonts(L"Arial", nullptr);
  const unsigned again = font.OutlineBase();
  EXPECT_NE(again, 0u);

  // Drawn by pixels, not feedback: under Wine's DIB context, freeing glyph
  // lists that went through feedback mode crashes in Mesa.
  const auto darkPixels = [&](unsigned listBase, const wchar_t* text) {
    scene.Frame(RGB(255, 255, 255), [] {
      glMatrixMode(GL_MODELVIEW);
      glLoadIdentity();
      glTranslatef(-3.0f, -0.5f, 0.0f);
    }, [&] {
      // With lighting off the plain colour counts, so the glyphs come out black and can be counted
      // as dark pixels.
      glDisable(GL_LIGHTING);
      glColor3f(0.0f, 0.0f, 0.0f);
      COglFont::DrawListText(listBase, text, 2.0f);
      glEnable(GL_LIGHTING);
    });
    return scene.gl.CountColour(RGB(0, 0, 0), 60);
  };
  EXPECT_GT(darkPixels(again, L"0123"), 100);
  // Base 0 means that no font was made; the text must then be skipped, not drawn with lists
  // numbered by the bare character codes.
  EXPECT_EQ(darkPixels(0, L"0123"), 0);
  EXPECT_EQ(darkPixels(again, L""), 0);
  EXPECT_EQ(darkPixels(again, nullptr), 0);
  // 0x100 and 0x2013 lie above 255, past the 256 lists; added to the base they would call lists
  // that do not belong to this font.
  EXPECT_EQ(darkPixels(again, L"\x100\x2013"), 0) << "codes without a glyph";
  // The skipped texts must not leave an error flag behind either.
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

// ---- The window's own context: the X11 lane -----------------------------------

// A shown frame with the OpenGL window as its child of 160 x 120 pixels.
class OglWindowX11 : public ::testing::Test {
protected:
  void SetUp() override {
    AfxSetMessageBoxSuppressed(true);
    // WS_CLIPCHILDREN keeps the frame from painting over the OpenGL child.
    frame = ::CreateWindowExW(0, L"STATIC", L"OGL", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40, 300,
                              240, nullptr, nullptr, ::GetModuleHandleW(nullptr), nullptr);
    scene.owner.view = TopView;
    window.SetOwner(&scene.owner);
    // Taken after the frame and before the OpenGL window exist, so the difference later on belongs
    // to that window and what it made.
    gdiBefore = GdiObjects();
    ASSERT_TRUE(window.CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 10, 10, 160, 120, frame,
                                nullptr));
    uitest::PumpPending();
    ASSERT_NE(window.RenderingContext(), nullptr)
        << "no context: the window lane needs Wine's X11 driver under Xvfb with Mesa";
  }
  void TearDown() override {
    // The clean-up test has already destroyed the window, hence the check; otherwise the child
    // goes before its frame.
    if (window.GetSafeHwnd())
      window.DestroyWindow();
    if (frame)
      ::DestroyWindow(frame);
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
  }
  graphmodtest::CMemoryLayoutSeas seas;
  SScene scene{&seas.Layout()};
  COglWindow window;
  HWND frame = nullptr;
  DWORD gdiBefore = 0;
};

TEST_F(OglWindowX11, TheWindowFormatAndItsFirstFrame) {
  ASSERT_TRUE(window.MakeCurrent());
  PIXELFORMATDESCRIPTOR format{};
  ::DescribePixelFormat(window.ClientDC()->GetSafeHdc(), window.PixelFormatIndex(), sizeof(format), &format);
  EXPECT_TRUE(format.dwFlags & PFD_DOUBLEBUFFER);
  EXPECT_GE(format.cDepthBits, 16);
  EXPECT_EQ(scene.owner.fontFace, L"Arial") << "fonts made at creation";
  EXPECT_NE(scene.font.OutlineBase(), 0u);
  EXPECT_TRUE(glIsEnabled(GL_DEPTH_TEST));

  window.Invalidate(FALSE);
  // UpdateWindow sends the paint message at once, so the frame is finished when the call returns.
  window.UpdateWindow();
  // The back buffer is read from the current context, so the window's is made current again after
  // the paint.
  ASSERT_TRUE(window.MakeCurrent());
  auto picture = gltest::ReadBackBuffer();
  const COLORREF c = picture->Pixel(5, 5);
  EXPECT_EQ(GetRValue(c), 254);
  EXPECT_EQ(GetGValue(c), 254);
  EXPECT_EQ(GetBValue(c), 254);
  EXPECT_GE(scene.owner.viewpoints, 1);
  // A window frame renders with 0, through display lists; RenderToDC passes 1.
  EXPECT_EQ(scene.owner.renders.back(), 0);
}

TEST_F(OglWindowX11, SizesSetAViewportOnlyWhenNotEmpty) {
  ASSERT_TRUE(window.MakeCurrent());
  // The message is sent by hand: the real window keeps its size and only the handler's viewport
  // changes. 1 x 1 is the smallest size that counts as not empty.
  window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(1, 1));
  GLint viewport[4] = {};
  glGetIntegerv(GL_VIEWPORT, viewport);
  EXPECT_EQ(viewport[2], 1);
  EXPECT_EQ(viewport[3], 1);
  window.SendMessage(WM_SIZE, SIZE_RESTORED, MAKELPARAM(0, 5));
  glGetIntegerv(GL_VIEWPORT, viewport);
  // Elements 2 and 3 hold width and height; had the empty size been taken over, they would read 0
  // and 5.
  EXPECT_EQ(viewport[2], 1) << "0 x 5 leaves the viewport";
  EXPECT_EQ(viewport[3], 1);
}

TEST_F(OglWindowX11, MouseGoesToTheOwner) {
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL, MAKELPARAM(5, 6));
  ASSERT_EQ(scene.owner.calls.size(), 1u);
  // Control with the left button moves the whole module, and the owner gets the point in screen
  // coordinates; with Shift held as well, the click goes to the owner as a normal button press.
  EXPECT_EQ(scene.owner.calls.back(), L"MoveGraphMod");
  CPoint screen(5, 6);
  window.ClientToScreen(&screen);
  EXPECT_EQ(scene.owner.lastScreenPoint, screen);
  window.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON | MK_CONTROL | MK_SHIFT, MAKELPARAM(5, 6));
  EXPECT_EQ(scene.owner.calls.back(), L"LButtonDown");
  scene.owner.calls.clear();
  scene.owner.mouseAnswer = 0;
  window.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8));
  // The whole list is compared: with answer 0 the owner's RButtonDown is the only call and no
  // context menu follows.
  EXPECT_EQ(scene.owner.calls, std::vector<std::wstring>{L"RButtonDown"});
  scene.owner.mouseAnswer = 1;
  window.SendMessage(WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(7, 8));
  // With answer 1 the menu call comes after the owner's RButtonDown, so it is the last entry.
  EXPECT_EQ(scene.owner.calls.back(), L"ContextMenu");
}

TEST_F(OglWindowX11, AfterPrintingTheWindowContextIsCurrentAgain) {
  auto array = Ramp(10, 32, 10.0f);
  scene.owner.curves = 10;
  scene.owner.pointsPerCurve = 32;
  scene.owner.title = L"Title";
  // SetData takes its list names from the current context, which must be the one whose frames will
  // use them.
  ASSERT_TRUE(window.MakeCurrent());
  ASSERT_EQ(scene.surface.SetData(array.get()), 1);
  window.Invalidate(FALSE);
  window.UpdateWindow();  // a paint: the owner's background and one frame
  ASSERT_TRUE(window.MakeCurrent());
  // The paint compiled the rows into the window's lists, so the printing starts with nothing left
  // to rebuild.
  ASSERT_EQ(scene.surface.Dirty(), 0);
  const unsigned windowBase = scene.font.OutlineBase();
  ASSERT_TRUE(glIsList(windowBase));
  auto picture = gltest::ReadBackBuffer();
  EXPECT_EQ(picture->Pixel(2, 2), RGB(254, 254, 254));
  EXPECT_NE(picture->Pixel(80, 60), RGB(254, 254, 254)) << "the surface in the middle";
  EXPECT_TRUE(SaveTestPicture(picture->Bitmap(), L"belqora-ogl-window.png"));

  DibCanvas target(200, 150, RGB(0, 0, 0));
  const RECT r = {0, 0, 200, 150};
  window.RenderToDC(&target.dc, &r);
  EXPECT_EQ(::wglGetCurrentContext(), window.RenderingContext());
  // The printing needs glyph lists in its own context; their base must not replace the window's,
  // or the next frame would call the wrong lists.
  EXPECT_EQ(scene.font.OutlineBase(), windowBase) << "the window context keeps its font bases";
}

// The window's frame after a printing is the frame before it: its strips
// and the title's glyph lists still draw. (Pixels, not feedback: the window
// driver's feedback mode does not come back from glyph lists.)
TEST_F(OglWindowX11, AfterPrintingTheWindowsListsStillDraw) {
  auto array = Ramp(10, 32, 10.0f);
  scene.owner.curves = 10;
  scene.owner.pointsPerCurve = 32;
  scene.owner.title = L"Title";
  scene.owner.background = RGB(255, 255, 255);
  ASSERT_TRUE(window.MakeCurrent());
  ASSERT_EQ(scene.surface.SetData(array.get()), 1);
  window.PaintScene();
  const auto before = gltest::ReadBackBuffer();
  const unsigned windowBase = scene.font.OutlineBase();
  ASSERT_TRUE(glIsList(windowBase));
  ASSERT_TRUE(glIsList(scene.surface.ListName(1)));
  const int backgroundBefore = before->CountColour(RGB(254, 254, 254));
  // At least one pixel differs from the background; a blank frame would make the comparison below
  // meaningless.
  ASSERT_LT(backgroundBefore, before->Width() * before->Height()) << "the frame shows the scene";

  DibCanvas target(200, 150, RGB(0, 0, 0));
  const RECT r = {0, 0, 200, 150};
  // The second round starts from what the first left behind, so damage that only shows on a
  // repeated printing is found too.
  for (int print = 0; print < 2; ++print) {
    window.RenderToDC(&target.dc, &r);
    ASSERT_EQ(::wglGetCurrentContext(), window.RenderingContext());
    EXPECT_TRUE(glIsList(windowBase)) << "print " << print;
    EXPECT_TRUE(glIsList(scene.surface.ListName(1))) << "print " << print;
    EXPECT_EQ(scene.font.OutlineBase(), windowBase);
    EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
  }
  EXPECT_NE(target.Pixel(100, 75), RGB(0, 0, 0)) << "the printing itself drew";

  window.PaintScene();
  const auto after = gltest::ReadBackBuffer();
  // Equal sizes are required before the bits are compared, since the loop runs over the first
  // picture's length in both buffers.
  ASSERT_EQ(after->Width(), before->Width());
  ASSERT_EQ(after->Height(), before->Height());
  int differing = 0;
  for (int i = 0; i < before->Width() * before->Height(); ++i)
    differing += before->Bits()[i] != after->Bits()[i];
  EXPECT_EQ(differing, 0) << "the same frame as before the printing";

  // Without the title's text (and so its glyph lists) the frame changes:
  // the comparison above saw the glyphs.
  scene.owner.title = L"";
  window.PaintScene();
  const auto untitled = gltest::ReadBackBuffer();
  // Pixels the title covered show the background again, so its count rises.
  EXPECT_GT(untitled->CountColour(RGB(254, 254, 254)), backgroundBefore);
}

TEST_F(OglWindowX11, DestroyGivesEveryGdiObjectBack) {
  {
    // The inner block frees the canvas and its GDI objects before the final count, leaving only
    // the window's own to be checked.
    DibCanvas target(100, 100);
    const RECT r = {0, 0, 100, 100};
    window.RenderToDC(&target.dc, &r);
    window.PaintScene();
  }
  window.DestroyWindow();
  // Lets messages still waiting after the destruction run before the objects are counted.
  uitest::PumpPending();
  EXPECT_EQ(window.RenderingContext(), nullptr);
  EXPECT_EQ(window.ClientDC(), nullptr);
  // Compared with the count from before the window was created, so its DC, fonts and the bitmap of
  // the printing must all have been released.
  EXPECT_EQ(GdiObjects(), gdiBefore);
}

}  // namespace
