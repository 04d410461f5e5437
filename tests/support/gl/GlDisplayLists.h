// Display-list names in use, for checks that what a view compiles (surfaces,
// font glyphs) is freed again.
#pragma once

#include <windows.h>
#include <GL/gl.h>

#include <vector>

namespace gltest {

// The names of [first, first + count) that name a display list of the
// current context.
inline std::vector<GLuint> DisplayListsInUse(GLuint first, GLsizei count) {
  std::vector<GLuint> used;
  for (GLsizei i = 0; i < count; ++i)
    if (::glIsList(first + i))
      used.push_back(first + i);
  return used;
}

}  // namespace gltest
