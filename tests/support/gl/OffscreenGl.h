// An OpenGL context that renders into a bottom-up 32-bit DIB section, with
// the pixel format the OpenGL window uses for printing and picture export.
// Under Wine's null driver this is the only way to OpenGL (its DIB engine
// renders through Mesa's off-screen library); windows need the X11 lane.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/gl/GlDib.h"

namespace gltest {

// The offscreen pixel format: drawn into a bitmap through GDI, colour bits
// those of the section, 16 depth bits.
inline PIXELFORMATDESCRIPTOR OffscreenPixelFormat(BYTE colourBits) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(format);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = colourBits;
  format.cDepthBits = 16;
  return format;
}

// A context over its own section of the given size, or over a section the
// caller made (which must be bottom-up with 32 bits), current from
// construction to destruction; the context that was current before is made
// current again afterwards. Throws std::runtime_error (std::invalid_argument
// for a refused section) with the reason when no context can be made.
class COffscreenGl {
public:
  COffscreenGl(int width, int height) : m_dib(std::make_unique<CGlDib>(width, height)) { Open(); }
  explicit COffscreenGl(HBITMAP section) : m_dib(std::make_unique<CGlDib>(section)) { Open(); }
  ~COffscreenGl() { Close(); }
  COffscreenGl(const COffscreenGl&) = delete;
  COffscreenGl& operator=(const COffscreenGl&) = delete;

  int Width() const { return m_dib->Width(); }
  int Height() const { return m_dib->Height(); }
  HDC Dc() const { return m_dc; }
  HGLRC Context() const { return m_context; }
  int PixelFormatIndex() const { return m_formatIndex; }
  // The chosen format as the driver describes it.
  const PIXELFORMATDESCRIPTOR& Format() const { return m_format; }
  // Formats the memory DC offers (0 when no off-screen GL is installed).
  int FormatCount() const { return m_formatCount; }

  // Waits for GL, then reads the section (y down from the top).
  COLORREF Pixel(int x, int y) const {
    ::glFinish();
    return m_dib->Pixel(x, y);
  }
  int CountColour(COLORREF colour, const RECT& area, int tolerance = 0) const {
    ::glFinish();
    return m_dib->CountColour(colour, area, tolerance);
  }
  int CountColour(COLORREF colour, int tolerance = 0) const {
    ::glFinish();
    return m_dib->CountColour(colour, tolerance);
  }
  // The picture, e.g. for SaveTestPicture; it stays this object's.
  HBITMAP Bitmap() const {
    ::glFinish();
    return m_dib->Bitmap();
  }

private:
  void Open() {
    m_previousDc = ::wglGetCurrentDC();
    m_previousContext = ::wglGetCurrentContext();
    m_dc = ::CreateCompatibleDC(nullptr);
    if (!m_dc)
      throw std::runtime_error("CreateCompatibleDC failed");
    m_oldBitmap = ::SelectObject(m_dc, m_dib->Bitmap());
    m_formatCount = ::DescribePixelFormat(m_dc, 1, sizeof(PIXELFORMATDESCRIPTOR), nullptr);
    PIXELFORMATDESCRIPTOR wanted = OffscreenPixelFormat(32);
    m_formatIndex = ::ChoosePixelFormat(m_dc, &wanted);
    if (m_formatIndex == 0) {
      Fail("no pixel format for a 32-bit DIB section (" + std::to_string(m_formatCount) +
           " offered; Wine needs Mesa's off-screen library, package libosmesa6)");
    }
    ::DescribePixelFormat(m_dc, m_formatIndex, sizeof(m_format), &m_format);
    if (!::SetPixelFormat(m_dc, m_formatIndex, &m_format))
      Fail("SetPixelFormat failed (error " + std::to_string(::GetLastError()) + ")");
    m_context = ::wglCreateContext(m_dc);
    if (!m_context)
      Fail("wglCreateContext failed (error " + std::to_string(::GetLastError()) + ")");
    if (!::wglMakeCurrent(m_dc, m_context))
      Fail("wglMakeCurrent failed (error " + std::to_string(::GetLastError()) + ")");
    ::glViewport(0, 0, Width(), Height());
  }

  [[noreturn]] void Fail(const std::string& why) {
    Close();
    throw std::runtime_error(why);
  }

  void Close() {
    if (m_context) {
      if (::wglGetCurrentContext() == m_context)
        ::wglMakeCurrent(m_previousDc, m_previousContext);
      ::wglDeleteContext(m_context);
      m_context = nullptr;
    }
    if (m_dc) {
      ::SelectObject(m_dc, m_oldBitmap);
      ::DeleteDC(m_dc);
      m_dc = nullptr;
    }
  }

  std::unique_ptr<CGlDib> m_dib;
  HDC m_dc = nullptr;
  HGDIOBJ m_oldBitmap = nullptr;
  HGLRC m_context = nullptr;
  HDC m_previousDc = nullptr;
  HGLRC m_previousContext = nullptr;
  int m_formatCount = 0;
  int m_formatIndex = 0;
  PIXELFORMATDESCRIPTOR m_format{};
};

}  // namespace gltest
