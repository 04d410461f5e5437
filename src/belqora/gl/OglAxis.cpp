/*
 * Draws the axis box in immediate mode, asking the owner for its values anew in each frame, so a
 * changed zoom window or tick count shows without any notice to this page. Draw is the entry: the
 * line helpers fill one shared GL_LINES batch, then the text helpers move the matrix and hand
 * strings to the owner's TextOutW. The helpers use m_owner unchecked because Draw has already
 * returned when it is null. Coordinates are those of the unit cube, with texts placed somewhat
 * outside it.
 */
#include "belqora/gl/OglAxis.h"

#include <GL/gl.h>

#include <cmath>
#include <cwchar>

#include "belqora/gl/OglOwner.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(COglAxis, CPropertyPage)

COglAxis::COglAxis() : CPropertyPage(IDD_OGL_AXIS_PP) {}

COglAxis::~COglAxis() = default;

// DrawGrid and DrawSections run between glBegin and glEnd, so they may issue vertices and colours
// but no matrix or glEnable calls, which OpenGL rejects there. The texts need such calls and
// therefore follow glEnd.
void COglAxis::Draw() {
  if (!m_owner)
    return;
  ::glDisable(GL_LIGHTING);
  ::glColor3f(0.0f, 0.0f, 0.0f);
  ::glBegin(GL_LINES);
  DrawGrid();
  DrawSections();
  ::glEnd();
  ::glEnable(GL_LIGHTING);
  DrawTitle();
  DrawTickLabels();
  DrawAxisNames();
  // The labels are drawn unlit; the light comes back for what follows (the
  // limit surface, the next frame's surfaces), else only a context's first
  // frame would show the surface lit and every later one flat.
  ::glEnable(GL_LIGHTING);
}

// One plane per axis, at its top end when that axis's labels are there,
// with a line at every tick of the other two axes.
void COglAxis::DrawGrid() {
  const int nx = m_owner->XTicks();
  const int ny = m_owner->YTicks();
  const int nz = m_owner->ZTicks();
  // The flag becomes the plane's coordinate: 0 for the lower end of the cube, 1 for the top end.
  const float px = m_owner->LabelPlaneX() ? 1.0f : 0.0f;
  const float py = m_owner->LabelPlaneY() ? 1.0f : 0.0f;
  const float pz = m_owner->LabelPlaneZ() ? 1.0f : 0.0f;
  // On a plane at 1 the lines start at the far corner and step downwards.
  const auto at = [](float plane, int i, int n) {
    // With n = 4 and i = 1 this gives 0.25 on a plane at 0 and 0.75 on a plane at 1. The loops
    // test n > 0 before calling, so the division never sees zero.
    const float f = static_cast<float>(i) / static_cast<float>(n);
    return plane > 0.5f ? 1.0f - f : f;
  };
  // The plane x = px: lines at the y ticks (along z) and the z ticks (along y).
  for (int i = 0; ny > 0 && i <= ny; ++i) {
    const float y = at(px, i, ny);
    ::glVertex3f(px, y, 0.0f);
    ::glVertex3f(px, y, 1.0f);
  }
  for (int i = 0; nz > 0 && i <= nz; ++i) {
    const float z = at(px, i, nz);
    ::glVertex3f(px, 0.0f, z);
    ::glVertex3f(px, 1.0f, z);
  }
  // The plane y = py: the x ticks (along z) and the z ticks (along x).
  for (int i = 0; nx > 0 && i <= nx; ++i) {
    const float x = at(py, i, nx);
    ::glVertex3f(x, py, 0.0f);
    ::glVertex3f(x, py, 1.0f);
  }
  for (int i = 0; nz > 0 && i <= nz; ++i) {
    const float z = at(py, i, nz);
    ::glVertex3f(0.0f, py, z);
    ::glVertex3f(1.0f, py, z);
  }
  // The plane z = pz: the x ticks (along y) and the y ticks (along x).
  for (int i = 0; nx > 0 && i <= nx; ++i) {
    const float x = at(pz, i, nx);
    ::glVertex3f(x, 0.0f, pz);
    ::glVertex3f(x, 1.0f, pz);
  }
  for (int i = 0; ny > 0 && i <= ny; ++i) {
    const float y = at(pz, i, ny);
    ::glVertex3f(0.0f, y, pz);
    ::glVertex3f(1.0f, y, pz);
  }
}

// Adds blue lines to the batch that Draw has opened, up to two planes at half the tick spacing of
// the grid.
void COglAxis::DrawSections() {
  ::glColor3f(0.0f, 0.0f, 1.0f);
  const int nx = m_owner->XTicks();
  const int ny = m_owner->YTicks();
  const int nz = m_owner->ZTicks();
  const float zPos = m_owner->SchnittZPos();
  const float zMin = m_owner->ZMinWnd();
  const float zSpan = m_owner->ZMaxWnd() - zMin;
  // The range reaches one curve step past TEnd: with TStart 0, TEnd 9 and DZ 1 a position of 9.5
  // is drawn and 10 is not. The span test guards the division below.
  if (m_owner->ShowSchnittZ() && zPos >= m_owner->TStart() && zPos < m_owner->TEnd() + m_owner->DZ() &&
      m_owner->SchnittZPlotExists() && zSpan != 0.0f) {
    // In a window from 10 to 30, a position of 15 becomes 0.25 of the cube.
    const float z = (zPos - zMin) / zSpan;
    // Five ticks give eleven lines, at 0, 0.1, ... 1.
    for (int i = 0; nx > 0 && i <= 2 * nx; ++i) {
      const float x = static_cast<float>(i) / static_cast<float>(2 * nx);
      ::glVertex3f(x, 0.0f, z);
      ::glVertex3f(x, 1.0f, z);
    }
    for (int i = 0; ny > 0 && i <= 2 * ny; ++i) {
      const float y = static_cast<float>(i) / static_cast<float>(2 * ny);
      ::glVertex3f(0.0f, y, z);
      ::glVertex3f(1.0f, y, z);
    }
  }
  const float xMin = m_owner->XMinWnd();
  const float xSpan = m_owner->XMaxWnd() - xMin;
  if (m_owner->ShowSchnittX() && m_owner->SchnittXPlotExists() && xSpan != 0.0f) {
    const float x = (m_owner->SchnittXPos() - xMin) / xSpan;
    for (int i = 0; ny > 0 && i <= 2 * ny; ++i) {
      const float y = static_cast<float>(i) / static_cast<float>(2 * ny);
      ::glVertex3f(x, y, 0.0f);
      ::glVertex3f(x, y, 1.0f);
    }
    for (int i = 0; nz > 0 && i <= 2 * nz; ++i) {
      const float z = static_cast<float>(i) / static_cast<float>(2 * nz);
      ::glVertex3f(x, 0.0f, z);
      ::glVertex3f(x, 1.0f, z);
    }
  }
}

void COglAxis::DrawTitle() {
  const CString title = m_owner->Title();
  // Leaving before the attribute and matrix pushes keeps both stacks balanced.
  if (title.IsEmpty())
    return;
  ::glPushAttrib(GL_LIGHTING_BIT);
  ::glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  ::glEnable(GL_COLOR_MATERIAL);
  // The title is the one text drawn lit, hence the material settings; GL_LIGHTING_BIT covers them,
  // so the pop at the end restores what the surfaces use.
  const GLfloat specular[] = {0.1f, 0.1f, 0.1f, 0.1f};
  ::glMaterialfv(GL_FRONT, GL_SPECULAR, specular);
  ::glMaterialf(GL_FRONT, GL_SHININESS, 20.0f);
  ::glColor3f(0.5f, 0.5f, 0.8f);
  ::glPushMatrix();
  // The quarter turn makes the text run along the z axis: from 0.9 towards 0 here, from 0 upwards
  // in the other branch.
  if (m_orientation != 0) {
    ::glTranslatef(0.0f, 1.2f, 0.9f);
    ::glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  } else {
    ::glTranslatef(0.0f, 1.2f, 0.0f);
    ::glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
  }
  m_owner->TextOutW(title, 0.3f);
  ::glPopMatrix();
  ::glPopAttrib();
}

// The translation after each label stays in the matrix, so the caller must wrap the call in a push
// and pop. The n < 1 exit also protects the division by n.
void COglAxis::LabelRow(float length, int n, float start, float step, int flag) {
  if (n < 1)
    return;
  ::glColor3f(0.2f, 0.2f, 0.2f);
  const float magnitude = std::fabs(step);
  // Decimals follow the size of the step: 0.05 gets two, 0.5 one, 5 none. The sign is dropped
  // first because the value axis passes a negative step.
  const wchar_t* format = magnitude < 0.1f ? L"%4.2f" : (magnitude < 1.0f ? L"%4.1f" : L"%4.0f");
  for (int i = 0; i <= n; ++i) {
    wchar_t text[64];
    // Computing from i instead of adding up steps keeps rounding errors from growing along the
    // row. The longest float, with sign and decimals, fits in 64 characters.
    std::swprintf(text, 64, format, static_cast<double>(start + static_cast<float>(i) * step));
    ::glPushMatrix();
    // Either way the text runs across the row, along the row's z: upwards with the flag set,
    // starting 0.2 earlier, and downwards without it.
    if (flag) {
      ::glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
      ::glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
      ::glTranslatef(-0.2f, 0.0f, 0.0f);
    } else {
      ::glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
      ::glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
    }
    m_owner->TextOutW(text, 0.1f);
    ::glPopMatrix();
    ::glTranslatef(length / static_cast<float>(n), 0.0f, 0.0f);
  }
}

// Places three rows, each in its own push and pop because LabelRow leaves the matrix moved. The
// label planes choose the cube edge, and orientation 0 turns each row over about its own
// direction.
void COglAxis::DrawTickLabels() {
  const int o = m_orientation;
  const int px = m_owner->LabelPlaneX();
  const int py = m_owner->LabelPlaneY();
  const int pz = m_owner->LabelPlaneZ();
  ::glDisable(GL_LIGHTING);

  ::glPushMatrix();
  // A half turn about x leaves the x direction alone, so XMinWnd stays at x = 0 in each branch.
  if (py) {
    ::glTranslatef(0.0f, 1.0f, pz ? -0.2f : 1.1f);
    ::glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  } else {
    ::glTranslatef(0.0f, 0.0f, pz ? 0.0f : 1.3f);
  }
  if (o == 0) {
    ::glTranslatef(0.0f, 0.0f, -0.2f);
    ::glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  }
  LabelRow(1.0f, m_owner->XTicks(), m_owner->XMinWnd(), m_owner->XStep(), px);
  ::glPopMatrix();

  ::glPushMatrix();
  // The half turns here are about z, and the quarter turn that follows points the row along +z, so
  // ZMinWnd stands at z = 0 whichever branch ran.
  if (px == 0) {
    if (py) {
      ::glTranslatef(1.3f, 1.0f, 0.0f);
      ::glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    } else {
      ::glTranslatef(1.1f, 0.0f, 0.0f);
    }
  } else if (py) {
    ::glTranslatef(-0.1f, 1.0f, 0.0f);
    ::glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
  } else {
    ::glTranslatef(-0.3f, 0.0f, 0.0f);
  }
  ::glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
  if (o == 0) {
    ::glTranslatef(0.0f, 0.0f, -0.2f);
    ::glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
  }
  LabelRow(1.0f, m_owner->ZTicks(), m_owner->ZMinWnd(), m_owner->ZStep(), pz);
  ::glPopMatrix();

  ::glPushMatrix();
  // Each branch starts at y = 1, and the last quarter turn makes the row run downwards. That is
  // why it counts from YMaxWnd with a negative step.
  if (px == 0) {
    ::glTranslatef(0.0f, 1.0f, pz ? 0.0f : 1.3f);
  } else if (pz) {
    ::glTranslatef(1.0f, 1.0f, -0.2f);
    ::glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
  } else {
    ::glTranslatef(-0.3f, 1.0f, 0.0f);
    ::glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
  }
  ::glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
  if (o == 0) {
    ::glTranslatef(0.0f, 0.0f, -0.2f);
    ::glRotatef(-180.0f, 1.0f, 0.0f, 0.0f);
  }
  // The lowest label is left out.
  const int yTicks = m_owner->YTicks();
  // Five ticks, a maximum of 10 and a step of 2 give a row of length 0.8 with the labels 10, 8, 6,
  // 4, 2. A single tick leaves nothing to label, and zero ticks must not reach the division.
  if (yTicks > 1)
    LabelRow(static_cast<float>(yTicks - 1) / static_cast<float>(yTicks), yTicks - 1, m_owner->YMaxWnd(),
             -m_owner->YStep(), py);
  ::glPopMatrix();
}

void COglAxis::DrawAxisNames() {
  const int o = m_orientation;
  const int px = m_owner->LabelPlaneX();
  const int py = m_owner->LabelPlaneY();
  const int pz = m_owner->LabelPlaneZ();
  ::glDisable(GL_LIGHTING);

  ::glPushMatrix();
  // These turns and shifts map the unit cube onto itself, so one fixed offset serves each case.
  // With only pz set, x becomes 1 - x and z becomes 1 - z, which moves the name from (0.4, 0, 1.5)
  // to (0.6, 0, -0.5).
  if (py) {
    ::glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    if (pz) {
      ::glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
      ::glTranslatef(0.0f, -1.0f, -1.0f);
    } else {
      ::glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
      ::glTranslatef(-1.0f, -1.0f, 0.0f);
    }
  } else if (pz) {
    ::glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    ::glTranslatef(-1.0f, 0.0f, -1.0f);
  }
  ::glTranslatef(0.4f, 0.0f, 1.5f);
  if (o == 0) {
    ::glRotatef(90.0f, 1.0f, 0.0f, 0.0f);
    ::glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
  } else {
    ::glRotatef(-90.0f, 1.0f, 0.0f, 0.0f);
  }
  m_owner->TextOutW(m_owner->XUnitText(), 0.15f);
  ::glPopMatrix();

  ::glPushMatrix();
  // Same scheme for the T name: with only px set, (1.5, 0, 0.6) ends at (-0.5, 0, 0.4).
  if (px == 0) {
    if (py) {
      ::glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
      ::glTranslatef(0.0f, -1.0f, -1.0f);
    }
  } else if (py) {
    ::glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
    ::glTranslatef(-1.0f, -1.0f, 0.0f);
  } else {
    ::glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    ::glTranslatef(-1.0f, 0.0f, -1.0f);
  }
  ::glTranslatef(1.5f, 0.0f, 0.6f);
  ::glRotatef(o ? -90.0f : 90.0f, 1.0f, 0.0f, 0.0f);
  ::glRotatef(90.0f, 0.0f, 0.0f, 1.0f);
  m_owner->TextOutW(m_owner->TUnitText(), 0.15f);
  ::glPopMatrix();

  ::glPushMatrix();
  // With px alone, the quarter turn exchanges x and z, and the offset (0, 0.6, 1.5) lands at
  // (-0.5, 0.6, 0).
  if (px == 0) {
    if (pz) {
      ::glRotatef(180.0f, 1.0f, 0.0f, 0.0f);
      ::glTranslatef(0.0f, -1.0f, -1.0f);
    }
  } else if (pz) {
    ::glRotatef(180.0f, 0.0f, 1.0f, 0.0f);
    ::glTranslatef(-1.0f, 0.0f, -1.0f);
  } else {
    ::glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
    ::glTranslatef(0.0f, 0.0f, -1.0f);
  }
  ::glTranslatef(0.0f, 0.6f, 1.5f);
  // Orientation turns the text in place to face the other side; its position is already settled.
  if (o == 0) {
    ::glRotatef(-90.0f, 0.0f, 1.0f, 0.0f);
    ::glRotatef(180.0f, 0.0f, 0.0f, 1.0f);
  } else {
    ::glRotatef(90.0f, 0.0f, 1.0f, 0.0f);
  }
  ::glRotatef(-90.0f, 0.0f, 0.0f, 1.0f);
  m_owner->TextOutW(m_owner->ValueUnitText(), 0.15f);
  ::glPopMatrix();
}
