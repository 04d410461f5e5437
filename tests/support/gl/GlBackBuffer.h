// The back buffer of a window's OpenGL context as a picture. A frame is read
// from GL_BACK: after SwapBuffers, Wine's X11 driver leaves a child window's
// front buffer, its window DC and the screen black.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <memory>
#include <stdexcept>
#include <string>

#include "support/gl/GlDib.h"

namespace gltest {

// The back buffer of the current context (the window's client area), read
// after glFinish, as a bottom-up 32-bit picture of the client area's size.
inline std::unique_ptr<CGlDib> ReadBackBuffer() {
  const HDC dc = ::wglGetCurrentDC();
  HWND window = dc ? ::WindowFromDC(dc) : nullptr;
  RECT client{};
  if (!window || !::GetClientRect(window, &client) || client.right < 1 || client.bottom < 1)
    throw std::runtime_error("no window context is current, or its window has no client area");
  auto picture = std::make_unique<CGlDib>(client.right, client.bottom);
  ::glFinish();
  GLint readBuffer = 0, alignment = 0;
  ::glGetIntegerv(GL_READ_BUFFER, &readBuffer);
  ::glGetIntegerv(GL_PACK_ALIGNMENT, &alignment);
  ::glReadBuffer(GL_BACK);
  ::glPixelStorei(GL_PACK_ALIGNMENT, 4);
  // Bottom row first in both; the section's bytes are blue, green, red.
  ::glReadPixels(0, 0, client.right, client.bottom, GL_BGRA_EXT, GL_UNSIGNED_BYTE, picture->Bits());
  const GLenum error = ::glGetError();
  ::glReadBuffer(static_cast<GLenum>(readBuffer));
  ::glPixelStorei(GL_PACK_ALIGNMENT, alignment);
  if (error != GL_NO_ERROR)
    throw std::runtime_error("glReadPixels of the back buffer failed (GL error " + std::to_string(error) + ")");
  return picture;
}

}  // namespace gltest
