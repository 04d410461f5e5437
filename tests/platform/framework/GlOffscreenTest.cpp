// OpenGL off screen under the null driver: the test helpers' context over a
// DIB section, its pixel probes, matrices, feedback and display lists, as the
// OpenGL views' printing and picture export will use them.
#include <windows.h>
#include <GL/gl.h>
#include <GL/glu.h>

#include <cmath>
#include <stdexcept>
#include <vector>

#include <gtest/gtest.h>

#include "support/TestPicture.h"
#include "support/gl/GlDisplayLists.h"
#include "support/gl/GlFeedback.h"
#include "support/gl/GlMatrices.h"
#include "support/gl/OffscreenGl.h"

namespace GlOffscreenTests {

using gltest::COffscreenGl;

const COLORREF kGlRed = RGB(255, 0, 0);
const COLORREF kGlBlue = RGB(0, 0, 255);

// A quad of the current colour over [x0, x1] x [y0, y1] in normalised device
// coordinates (y up), with identity matrices.
void DrawQuad(float x0, float y0, float x1, float y1) {
  // Both matrices are replaced and not restored, and the model-view mode stays selected. A caller
  // with a projection of its own has to set it again after drawing a quad.
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  glBegin(GL_QUADS);
  glVertex2f(x0, y0);
  glVertex2f(x1, y0);
  glVertex2f(x1, y1);
  glVertex2f(x0, y1);
  glEnd();
}

void ClearBlue() {
  // Clearing ignores the matrices, so this may run before or after a projection is set.
  glClearColor(0, 0, 1, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
}

// The camera of the OpenGL window: perspective and eye both on the
// projection matrix, the model-view matrix the identity.
void SetWindowCamera() {
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  gluPerspective(45, 1, 0.1, 200);
  // Each call multiplies onto the current matrix from the right, so a point passes through the eye
  // transform first and the perspective second. Swapping the two calls would give a different
  // camera.
  gluLookAt(0, 0, 10, 0, 0, 0, 0, 1, 0);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
}

// A positive height makes a bottom-up section and a negative one a top-down section. The caller
// owns the returned bitmap and has to delete it; the result is null if the section could not be
// made.
HBITMAP MakeSection(int width, int height, int bitCount) {
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  info.bmiHeader.biWidth = width;
  info.bmiHeader.biHeight = height;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = static_cast<WORD>(bitCount);
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
}

TEST(GlOffscreen, ChoosesAFormatWithTheOffscreenFlags) {
  const PIXELFORMATDESCRIPTOR asked = gltest::OffscreenPixelFormat(32);
  EXPECT_EQ(asked.dwFlags, DWORD{PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL});
  EXPECT_EQ(asked.cColorBits, 32);
  EXPECT_EQ(asked.cDepthBits, 16);
  COffscreenGl gl(64, 64);
  EXPECT_GT(gl.FormatCount(), 0);
  EXPECT_GT(gl.PixelFormatIndex(), 0);
  // A memory DC offers no window formats: the one chosen draws to bitmaps.
  const DWORD wanted = PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
  // Masking with the wanted flags lets the format carry others as well; only a missing one fails
  // the check.
  EXPECT_EQ(gl.Format().dwFlags & wanted, wanted) << std::hex << gl.Format().dwFlags;
  EXPECT_EQ(gl.Format().iPixelType, PFD_TYPE_RGBA);
  EXPECT_EQ(gl.Format().cColorBits, 32);
  EXPECT_GE(gl.Format().cDepthBits, 16);
  EXPECT_EQ(wglGetCurrentContext(), gl.Context());
  // The OpenGL window takes the offscreen colour bits from its DC: 32 here.
  const HDC screen = GetDC(nullptr);
  EXPECT_EQ(GetDeviceCaps(screen, BITSPIXEL) * GetDeviceCaps(screen, PLANES), 32);
  ReleaseDC(nullptr, screen);
}

TEST(GlOffscreen, AQuadOverTheLeftHalfColoursHalfThePixels) {
  COffscreenGl gl(64, 64);
  ClearBlue();
  glColor3f(1, 0, 0);
  // Device x from -1 to 0 is the left half of the 64 columns, so 32 * 64 = 2048 pixels turn red
  // and as many stay blue.
  DrawQuad(-1, -1, 0, 1);
  EXPECT_EQ(gl.CountColour(kGlRed), 2048);
  EXPECT_EQ(gl.CountColour(kGlBlue), 2048);
  EXPECT_EQ(gl.CountColour(kGlRed, RECT{0, 0, 32, 64}), 2048);
  EXPECT_EQ(gl.CountColour(kGlBlue, RECT{32, 0, 64, 64}), 2048);
  EXPECT_TRUE(SaveTestPicture(gl.Bitmap(), L"framework-gl-offscreen.png"));
}

TEST(GlOffscreen, PixelReadsWindowCoordinatesWithYDown) {
  COffscreenGl gl(64, 48);
  ClearBlue();
  glColor3f(1, 0, 0);
  DrawQuad(-1, 0, 0, 1);  // the upper left quarter (device y grows upwards)
  EXPECT_EQ(gl.Pixel(0, 0), kGlRed);
  // The quad ends at column 64 / 2 = 32 and row 48 / 2 = 24, so (31, 23) is its last pixel, and
  // one step right or down is already background.
  EXPECT_EQ(gl.Pixel(31, 23), kGlRed);
  EXPECT_EQ(gl.Pixel(32, 23), kGlBlue);
  EXPECT_EQ(gl.Pixel(31, 24), kGlBlue);
  EXPECT_EQ(gl.Pixel(0, 47), kGlBlue);
  EXPECT_EQ(gl.Pixel(63, 0), kGlBlue);
  // Column 64 is one past the edge. The value returned there cannot be mistaken for a colour,
  // because RGB leaves the top byte zero.
  EXPECT_EQ(gl.Pixel(64, 0), 0xFFFFFFFFu);
  EXPECT_EQ(gl.CountColour(kGlRed, RECT{0, 0, 32, 24}), 32 * 24);
  EXPECT_EQ(gl.CountColour(kGlRed), 32 * 24);
}

TEST(GlOffscreen, CountsColoursWithinTheTolerance) {
  COffscreenGl gl(16, 16);
  // The pixels become (250, 5, 0), which is 5 away from pure red in two channels. Tolerance 4
  // finds none and tolerance 5 finds all 16 * 16, so the limit is inclusive and applies to each
  // channel, not to the sum of the differences.
  glClearColor(250 / 255.0f, 5 / 255.0f, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT);
  EXPECT_EQ(gl.CountColour(kGlRed), 0);
  EXPECT_EQ(gl.CountColour(kGlRed, 4), 0);
  EXPECT_EQ(gl.CountColour(kGlRed, 5), 256);
  // The rectangle is clipped to the picture: columns 0 to 3 and rows 0 to 15 remain.
  EXPECT_EQ(gl.CountColour(kGlRed, RECT{-4, -4, 4, 100}, 5), 4 * 16);
}

TEST(GlOffscreen, RefusesSectionsGlCannotRenderInto) {
  struct Case {
    const char* what;
    int height;
    int bitCount;
  };
  // Each case departs in one respect from the bottom-up 32-bit section accepted below. A refusal
  // must also leave no context current.
  for (const Case& c : {Case{"24 bits", 16, 24}, Case{"top-down", -16, 32}, Case{"16 bits", 16, 16}}) {
    HBITMAP section = MakeSection(16, c.height, c.bitCount);
    ASSERT_NE(section, nullptr) << c.what;
    // The exception leaves the section with the test, which is why it is still deleted below.
    EXPECT_THROW(COffscreenGl gl(section), std::invalid_argument) << c.what;
    EXPECT_EQ(wglGetCurrentContext(), nullptr) << c.what;
    DeleteObject(section);
  }
  HBITMAP section = MakeSection(16, 16, 32);
  {
    // The inner scope ends the context before the section it renders into is deleted.
    COffscreenGl gl(section);
    glClearColor(1, 0, 0, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    EXPECT_EQ(gl.CountColour(kGlRed), 256);
  }
  DeleteObject(section);
  EXPECT_THROW(COffscreenGl(0, 5), std::invalid_argument);
}

TEST(GlOffscreen, MakesThePreviousContextCurrentAgain) {
  // Without this precondition the last check could not tell a restored state from a leftover
  // context.
  ASSERT_EQ(wglGetCurrentContext(), nullptr);
  {
    COffscreenGl outer(8, 8);
    {
      // Contexts nest like a stack: the inner object is destroyed first and hands back both the
      // context and the device context of the outer one.
      COffscreenGl inner(4, 4);
      EXPECT_EQ(wglGetCurrentContext(), inner.Context());
    }
    EXPECT_EQ(wglGetCurrentContext(), outer.Context());
    EXPECT_EQ(wglGetCurrentDC(), outer.Dc());
  }
  EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(GlOffscreen, FeedbackGivesTheWindowCameraLineInWindowCoordinates) {
  COffscreenGl gl(64, 64);
  SetWindowCamera();
  const gltest::GlFeedback feedback = gltest::CaptureFeedback([] {
    glColor3f(1, 0.5f, 0);
    glBegin(GL_LINES);
    glVertex3f(0, 0, 0);
    glVertex3f(1, 0, 0);
    glEnd();
  });
  ASSERT_EQ(feedback.lines.size(), 1u);
  EXPECT_TRUE(feedback.points.empty());
  EXPECT_TRUE(feedback.polygons.empty());
  const auto& line = feedback.lines[0];
  // The origin lands in the centre of the 64 x 64 window. The point at x = 1 is scaled by 1 /
  // tan(22.5 degrees) = 2.414 and divided by the eye distance 10, giving 0.2414, and 32 + 32 *
  // 0.2414 = 39.73.
  EXPECT_NEAR(line[0].x, 32, 0.01);
  EXPECT_NEAR(line[0].y, 32, 0.01);
  EXPECT_NEAR(line[1].x, 39.73, 0.01);
  EXPECT_NEAR(line[1].y, 32, 0.01);
  EXPECT_FLOAT_EQ(line[1].r, 1);
  EXPECT_NEAR(line[1].g, 0.5, 0.01);
  EXPECT_FLOAT_EQ(line[1].b, 0);
  // Nothing was drawn: feedback mode does not rasterise.
  EXPECT_EQ(gl.CountColour(RGB(255, 128, 0), 2), 0);
}

TEST(GlOffscreen, FeedbackGivesPolygonsPointsAndMarkersWithYDown) {
  COffscreenGl gl(64, 32);
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  glOrtho(0, 64, 0, 32, -1, 1);  // one unit a pixel, y up
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  const gltest::GlFeedback feedback = gltest::CaptureFeedback([] {
    // The markers travel in the feedback stream with the primitives and tag where a part of the
    // drawing begins.
    glPassThrough(7);
    glColor3f(0, 1, 0);
    glBegin(GL_TRIANGLES);
    glVertex2f(0, 0);
    glVertex2f(10, 0);
    glVertex2f(0, 30);
    glEnd();
    glPassThrough(8);
    glBegin(GL_POINTS);
    for (int i = 0; i < 2000; ++i)  // more than the first buffer holds
      glVertex2f(2, 28);
    glEnd();
  });
  // When a feedback buffer overflows, OpenGL needs the drawing repeated with a larger one. The
  // exact list also shows that no marker is kept twice.
  ASSERT_EQ(feedback.passThrough, (std::vector<float>{7, 8}));
  ASSERT_EQ(feedback.polygons.size(), 1u);
  ASSERT_EQ(feedback.polygons[0].size(), 3u);
  // With y turned downwards in a window 32 high, drawn heights 0, 30 and 28 are reported as 32, 2
  // and 4.
  EXPECT_NEAR(feedback.polygons[0][0].y, 32, 0.01);  // the bottom edge
  EXPECT_NEAR(feedback.polygons[0][2].y, 2, 0.01);
  EXPECT_FLOAT_EQ(feedback.polygons[0][1].g, 1);
  ASSERT_EQ(feedback.points.size(), 2000u);
  EXPECT_NEAR(feedback.points[1999].x, 2, 0.01);
  EXPECT_NEAR(feedback.points[1999].y, 4, 0.01);
}

TEST(GlOffscreen, MatricesReadBackMapPoints) {
  COffscreenGl gl(16, 16);
  glMatrixMode(GL_MODELVIEW);
  glLoadIdentity();
  // The call written last acts on a point first: scale, then rotate, then translate. So (0, 1, 0)
  // becomes (0, 3, 0), then (0, 0, 3) and finally (1, 2, 6).
  glTranslatef(1, 2, 3);
  glRotatef(90, 1, 0, 0);
  glScalef(2, 3, 4);
  const gltest::GlMatrix m = gltest::ModelViewMatrix();
  struct Case {
    float x, y, z;
    gltest::GlVector want;
  };
  for (const Case& c : {Case{1, 0, 0, {3, 2, 3}}, Case{0, 1, 0, {1, 2, 6}}, Case{0, 0, 1, {1, -2, 3}},
                        Case{0, 0, 0, {1, 2, 3}}}) {
    const gltest::GlVector p = gltest::Transform(m, c.x, c.y, c.z);
    EXPECT_NEAR(p.x, c.want.x, 1e-5) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(p.y, c.want.y, 1e-5) << c.x << " " << c.y << " " << c.z;
    EXPECT_NEAR(p.z, c.want.z, 1e-5) << c.x << " " << c.y << " " << c.z;
    EXPECT_FLOAT_EQ(p.w, 1);
  }
  SetWindowCamera();
  const gltest::GlMatrix projection = gltest::ProjectionMatrix();
  const gltest::GlVector centre = gltest::Transform(projection, 0, 0, 0);
  EXPECT_NEAR(centre.x / centre.w, 0, 1e-6);
  EXPECT_NEAR(centre.w, 10, 1e-4);  // the eye is 10 units away
  const gltest::GlVector right = gltest::Transform(projection, 1, 0, 0);
  // Half of the 45 degree view angle gives the scale, and dividing by w = 10 gives about 0.2414.
  EXPECT_NEAR(right.x / right.w, 1 / std::tan(22.5 * 3.14159265358979 / 180) / 10, 1e-5);
  const gltest::GlMatrix identity = gltest::ModelViewMatrix();
  // Elements 0, 5, 10 and 15 form the diagonal, whether the matrix is stored by rows or by
  // columns.
  for (int i = 0; i < 16; ++i)
    EXPECT_FLOAT_EQ(identity[i], i % 5 == 0 ? 1.0f : 0.0f) << i;
}

TEST(GlOffscreen, FontGlyphListsAreMadeAndFreedWithoutALeak) {
  COffscreenGl gl(64, 64);
  // The negative height asks for a character height of 20 rather than a cell height. Outline lists
  // can only be made from a TrueType font, hence the output precision.
  HFONT font = CreateFontW(-20, 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, ANSI_CHARSET, OUT_TT_PRECIS,
                           CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY, DEFAULT_PITCH, L"Arial");
  ASSERT_NE(font, nullptr);
  HGDIOBJ oldFont = SelectObject(gl.Dc(), font);

  // Reserves 256 consecutive list numbers, or returns 0 on failure. As the glyphs start at
  // character 0, the list of a character is the base plus its code.
  const GLuint outlines = glGenLists(256);
  ASSERT_NE(outlines, 0u);
  std::vector<GLYPHMETRICSFLOAT> metrics(256);
  // The metrics buffer has to hold one entry for each of the 256 glyphs.
  ASSERT_TRUE(wglUseFontOutlinesW(gl.Dc(), 0, 256, outlines, 0, 0.1f, WGL_FONT_POLYGONS, metrics.data()));
  EXPECT_EQ(gltest::DisplayListsInUse(outlines, 256).size(), 256u);
  EXPECT_GT(metrics['W'].gmfCellIncX, metrics['i'].gmfCellIncX);
  const GLuint bitmaps = glGenLists(256);
  ASSERT_TRUE(wglUseFontBitmapsW(gl.Dc(), 0, 256, bitmaps));
  EXPECT_EQ(gltest::DisplayListsInUse(bitmaps, 256).size(), 256u);

  // The outline glyphs draw: "W" covers pixels of the quad's colour.
  ClearBlue();
  glMatrixMode(GL_PROJECTION);
  glLoadIdentity();
  // Two units span 64 pixels, so a glyph, whose em square is one unit, is drawn at about 32 pixels
  // to the em.
  glOrtho(0, 2, 0, 2, -1, 1);
  glColor3f(1, 0, 0);
  glListBase(outlines);
  // The byte for "W" is 87, so with the list base added this runs list outlines + 87.
  glCallLists(1, GL_UNSIGNED_BYTE, "W");
  EXPECT_GT(gl.CountColour(kGlRed), 100);

  glDeleteLists(outlines, 256);
  glDeleteLists(bitmaps, 256);
  EXPECT_TRUE(gltest::DisplayListsInUse(outlines, 256).empty());
  EXPECT_TRUE(gltest::DisplayListsInUse(bitmaps, 256).empty());
  // The wider sweep also finds lists left outside the two blocks.
  EXPECT_TRUE(gltest::DisplayListsInUse(1, 4096).empty());
  // A font must not be deleted while it is selected into a device context, so the old one goes
  // back first.
  SelectObject(gl.Dc(), oldFont);
  DeleteObject(font);
}

}  // namespace GlOffscreenTests
