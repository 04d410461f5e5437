// Geometry checks without pixels: a drawing function run in OpenGL's
// feedback mode (GL_3D_COLOR), its points, lines and polygons returned in
// window coordinates with their colours.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <array>
#include <cstddef>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace gltest {

// A vertex in window coordinates, y down from the top of the drawing
// surface as in CGlDib::Pixel (OpenGL's own window y grows upwards), z the
// depth in [0, 1], and its RGBA colour in [0, 1].
struct GlFeedbackVertex {
  float x = 0, y = 0, z = 0;
  float r = 0, g = 0, b = 0, a = 0;
};

struct GlFeedback {
  std::vector<GlFeedbackVertex> points;  // also the raster positions of bitmaps and pixel copies
  std::vector<std::array<GlFeedbackVertex, 2>> lines;
  std::vector<std::vector<GlFeedbackVertex>> polygons;
  std::vector<float> passThrough;  // glPassThrough markers, in order
};

// The height of the current context's drawing surface: the window's client
// area or the bitmap of a memory DC, else the top of the viewport.
inline int GlSurfaceHeight() {
  const HDC dc = ::wglGetCurrentDC();
  if (HWND window = dc ? ::WindowFromDC(dc) : nullptr) {
    RECT client{};
    if (::GetClientRect(window, &client))
      return client.bottom;
  }
  if (HGDIOBJ bitmap = dc ? ::GetCurrentObject(dc, OBJ_BITMAP) : nullptr) {
    BITMAP bm{};
    if (::GetObjectW(bitmap, sizeof(bm), &bm) && bm.bmBitsPixel > 1)  // not the 1 x 1 monochrome stand-in
      return bm.bmHeight;
  }
  GLint viewport[4] = {};
  ::glGetIntegerv(GL_VIEWPORT, viewport);
  return viewport[1] + viewport[3];
}

// Runs draw in feedback mode with the current context and state and returns
// what reached the rasteriser. The buffer grows until everything fits.
inline GlFeedback CaptureFeedback(const std::function<void()>& draw) {
  std::vector<GLfloat> buffer(4096);
  GLint used = -1;
  while (used < 0) {
    ::glFeedbackBuffer(static_cast<GLsizei>(buffer.size()), GL_3D_COLOR, buffer.data());
    ::glRenderMode(GL_FEEDBACK);
    draw();
    used = ::glRenderMode(GL_RENDER);  // negative: the buffer overflowed
    if (used < 0) {
      if (buffer.size() >= (std::size_t{1} << 26))
        throw std::runtime_error("the feedback of the drawing does not fit into 64 M floats");
      buffer.resize(buffer.size() * 4);
    }
  }
  const float height = static_cast<float>(GlSurfaceHeight());
  GlFeedback result;
  std::size_t at = 0;
  const std::size_t end = static_cast<std::size_t>(used);
  const auto vertex = [&]() {
    if (end - at < 7)
      throw std::runtime_error("feedback ends inside a vertex");
    GlFeedbackVertex v{buffer[at], height - buffer[at + 1], buffer[at + 2],
                       buffer[at + 3], buffer[at + 4], buffer[at + 5], buffer[at + 6]};
    at += 7;
    return v;
  };
  while (at < end) {
    const auto token = static_cast<GLint>(buffer[at++]);
    switch (token) {
      case GL_POINT_TOKEN:
      case GL_BITMAP_TOKEN:
      case GL_DRAW_PIXEL_TOKEN:
      case GL_COPY_PIXEL_TOKEN:
        result.points.push_back(vertex());
        break;
      case GL_LINE_TOKEN:
      case GL_LINE_RESET_TOKEN: {
        const GlFeedbackVertex a = vertex();
        result.lines.push_back({a, vertex()});
        break;
      }
      case GL_POLYGON_TOKEN: {
        if (at >= end)
          throw std::runtime_error("feedback ends before a polygon's vertex count");
        const auto n = static_cast<std::size_t>(buffer[at++]);
        std::vector<GlFeedbackVertex> polygon;
        for (std::size_t i = 0; i < n; ++i)
          polygon.push_back(vertex());
        result.polygons.push_back(std::move(polygon));
        break;
      }
      case GL_PASS_THROUGH_TOKEN:
        if (at >= end)
          throw std::runtime_error("feedback ends before a pass-through value");
        result.passThrough.push_back(buffer[at++]);
        break;
      default:
        throw std::runtime_error("unknown feedback token " + std::to_string(token));
    }
  }
  return result;
}

}  // namespace gltest
