// The current context's model-view and projection matrices read back, and
// points transformed by them, for checks of the transformations a view sets.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <array>

namespace gltest {

// 16 floats in OpenGL's order: column by column.
using GlMatrix = std::array<float, 16>;

struct GlVector {
  float x = 0, y = 0, z = 0, w = 1;
};

inline GlMatrix ReadMatrix(GLenum which) {
  GlMatrix m{};
  ::glGetFloatv(which, m.data());
  return m;
}
inline GlMatrix ModelViewMatrix() { return ReadMatrix(GL_MODELVIEW_MATRIX); }
inline GlMatrix ProjectionMatrix() { return ReadMatrix(GL_PROJECTION_MATRIX); }

// m times the point (x, y, z, w).
inline GlVector Transform(const GlMatrix& m, float x, float y, float z, float w = 1) {
  GlVector r;
  r.x = m[0] * x + m[4] * y + m[8] * z + m[12] * w;
  r.y = m[1] * x + m[5] * y + m[9] * z + m[13] * w;
  r.z = m[2] * x + m[6] * y + m[10] * z + m[14] * w;
  r.w = m[3] * x + m[7] * y + m[11] * z + m[15] * w;
  return r;
}

}  // namespace gltest
