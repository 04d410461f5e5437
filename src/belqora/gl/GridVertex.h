// One vertex of a surface row: position, normal, colour and the heights of
// its four neighbours, laid out so that glVertex3fv, glNormal3fv and
// glColor4ubv read their fields directly.
#pragma once

#include <framework/FrameworkCore.h>

// The plain base: the position.
class BELQORA_API CVertex {
public:
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
};

class BELQORA_API CGridVertex : public CVertex, public CObject {
public:
  float normal[3] = {0.0f, 1.0f, 0.0f};
  unsigned char colour[4] = {100, 100, 200, 255};
  float behind = -0.1f;
  float right = -0.1f;
  float front = -0.1f;
  float left = -0.1f;

  const float* Position() const { return &x; }
};
