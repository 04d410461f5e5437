// OpenGL in a window, as the OpenGL views draw: a child window with a
// context on its GetDC device context. Only Wine's X11 driver gives windows
// pixel formats, so these run in the X11 lane (scripts/wine-run-x11.sh);
// without formats they fail, so that a lane that lost its driver cannot pass.
#include <windows.h>
#include <GL/gl.h>

#include <memory>

#include <gtest/gtest.h>

#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/gl/GlBackBuffer.h"
#include "support/gl/OffscreenGl.h"

namespace GlWindowX11Tests {

// The OpenGL window's format: double-buffered, 24 colour bits, 16 depth bits.
PIXELFORMATDESCRIPTOR WindowPixelFormat() {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(format);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = 24;
  format.cDepthBits = 16;
  format.iLayerType = PFD_MAIN_PLANE;
  return format;
}

const wchar_t* RegisterGlChildClass() {
  static const wchar_t* const name = [] {
    WNDCLASSW wc{};
    wc.style = CS_BYTEALIGNCLIENT;  // no CS_OWNDC: the context lives on a GetDC device context
    wc.lpfnWndProc = DefWindowProcW;
    wc.hInstance = GetModuleHandleW(nullptr);
    wc.lpszClassName = L"LumetraGlTestChild";
    RegisterClassW(&wc);
    return wc.lpszClassName;
  }();
  return name;
}

// A shown frame with an OpenGL child of 160 x 120 pixels.
struct GlWindowFrame {
  GlWindowFrame() {
    frame = CreateWindowExW(0, L"STATIC", L"GL test", WS_OVERLAPPEDWINDOW | WS_VISIBLE | WS_CLIPCHILDREN, 40, 40,
                            300, 240, nullptr, nullptr, GetModuleHandleW(nullptr), nullptr);
    child = CreateWindowExW(0, RegisterGlChildClass(), L"", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN | WS_CLIPSIBLINGS,
                            10, 10, 160, 120, frame, nullptr, GetModuleHandleW(nullptr), nullptr);
    dc = child ? GetDC(child) : nullptr;
    uitest::PumpPending();
  }
  ~GlWindowFrame() {
    if (context) {
      wglMakeCurrent(nullptr, nullptr);
      wglDeleteContext(context);
    }
    if (dc)
      ReleaseDC(child, dc);
    if (frame)
      DestroyWindow(frame);
  }
  HWND frame = nullptr;
  HWND child = nullptr;
  HDC dc = nullptr;
  HGLRC context = nullptr;
};

TEST(GlWindowX11, AChildWindowTakesTheWindowFormatAndRendersIntoItsBackBuffer) {
  GlWindowFrame window;
  ASSERT_NE(window.dc, nullptr);
  const int formats = DescribePixelFormat(window.dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
  ASSERT_GT(formats, 0) << "the window DC offers no pixel format: Wine's X11 driver under Xvfb with Mesa's "
                           "libGL is needed (scripts/wine-run-x11.sh)";

  // The offscreen format takes its colour bits from the window DC: 32 at
  // Xvfb's depth 24, the only count GL renders DIB sections correctly with.
  EXPECT_EQ(GetDeviceCaps(window.dc, BITSPIXEL) * GetDeviceCaps(window.dc, PLANES), 32);

  PIXELFORMATDESCRIPTOR format = WindowPixelFormat();
  const int index = ChoosePixelFormat(window.dc, &format);
  ASSERT_GT(index, 0);
  ASSERT_TRUE(DescribePixelFormat(window.dc, index, sizeof(format), &format));
  EXPECT_EQ(format.dwFlags, 0x25u);
  EXPECT_EQ(format.dwFlags & PFD_NEED_PALETTE, 0u);
  EXPECT_EQ(format.cColorBits, 24);
  EXPECT_EQ(format.cDepthBits, 16);
  ASSERT_TRUE(SetPixelFormat(window.dc, index, &format));
  window.context = wglCreateContext(window.dc);
  ASSERT_NE(window.context, nullptr);
  ASSERT_TRUE(wglMakeCurrent(window.dc, window.context));

  // White cleared as the window does it (each byte / 256), a red quad over
  // the upper left quarter.
  glViewport(0, 0, 160, 120);
  glClearColor(255 / 256.0f, 255 / 256.0f, 255 / 256.0f, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  glColor3f(1, 0, 0);
  glBegin(GL_QUADS);
  glVertex2f(-1, 0);
  glVertex2f(0, 0);
  glVertex2f(0, 1);
  glVertex2f(-1, 1);
  glEnd();
  glFinish();

  GLubyte rgb[3] = {};
  glReadBuffer(GL_BACK);
  glReadPixels(120, 60, 1, 1, GL_RGB, GL_UNSIGNED_BYTE, rgb);
  EXPECT_EQ(rgb[0], 254);
  EXPECT_EQ(rgb[1], 254);
  EXPECT_EQ(rgb[2], 254);

  const auto picture = gltest::ReadBackBuffer();
  ASSERT_EQ(picture->Width(), 160);
  ASSERT_EQ(picture->Height(), 120);
  EXPECT_EQ(picture->CountColour(RGB(255, 0, 0), RECT{0, 0, 80, 60}), 80 * 60);
  EXPECT_EQ(picture->CountColour(RGB(255, 0, 0)), 80 * 60);
  EXPECT_EQ(picture->CountColour(RGB(254, 254, 254)), 160 * 120 - 80 * 60);
  EXPECT_EQ(picture->Pixel(0, 0), RGB(255, 0, 0));
  EXPECT_EQ(picture->Pixel(0, 119), RGB(254, 254, 254));
  EXPECT_TRUE(SaveTestPicture(picture->Bitmap(), L"framework-gl-window.png"));
  SwapBuffers(window.dc);
}

// Printing from a view: an offscreen context made while the window's is
// current renders into its section, and the window's is current afterwards.
TEST(GlWindowX11, AnOffscreenContextRendersBesideTheWindowContext) {
  GlWindowFrame window;
  ASSERT_NE(window.dc, nullptr);
  PIXELFORMATDESCRIPTOR format = WindowPixelFormat();
  const int index = ChoosePixelFormat(window.dc, &format);
  ASSERT_GT(index, 0) << "the window DC offers no pixel format (scripts/wine-run-x11.sh)";
  ASSERT_TRUE(SetPixelFormat(window.dc, index, &format));
  window.context = wglCreateContext(window.dc);
  ASSERT_TRUE(wglMakeCurrent(window.dc, window.context));
  {
    gltest::COffscreenGl offscreen(64, 64);
    glClearColor(0, 0, 1, 0);
    glClear(GL_COLOR_BUFFER_BIT);
    glColor3f(1, 0, 0);
    glRectf(-1, -1, 0, 1);
    EXPECT_EQ(offscreen.CountColour(RGB(255, 0, 0)), 2048);
    EXPECT_EQ(offscreen.CountColour(RGB(0, 0, 255)), 2048);
  }
  EXPECT_EQ(wglGetCurrentContext(), window.context);
  EXPECT_EQ(wglGetCurrentDC(), window.dc);
}

TEST(GlWindowX11, ClosingTheWindowTakesUnderASecond) {
  auto window = std::make_unique<GlWindowFrame>();
  ASSERT_NE(window->child, nullptr);
  uitest::PumpFor(50);
  const ULONGLONG start = GetTickCount64();
  window.reset();
  uitest::PumpPending();
  EXPECT_LT(GetTickCount64() - start, 1000u) << "without a window manager a close waits 2 s unless the "
                                                "prefix sets HKCU\\Software\\Wine\\X11 Driver Managed=N";
}

}  // namespace GlWindowX11Tests
