/*
 * Draws the base's surface, the box of axes and the limit surface as one 3-D frame and lets the
 * mouse change the view. The drag handlers only record the pointer, the keys and the drag's state;
 * the next Viewpoint call turns these into rotation, shift and scale, sets the matrix and has the
 * view page show and store the result. Curve data goes to the base's surface first, then to the
 * limit surface.
 */
#include "belqora/oglview/OglContainer.h"

#include <GL/gl.h>

#include "belqora/gl/OglAxis.h"
#include "belqora/gl/OglFont.h"
#include "belqora/gl/OglSurface.h"
#include "belqora/gl/OglWindow.h"
#include "belqora/oglview/GOglViewPP.h"

IMPLEMENT_DYNCREATE(COglContainer, COglManager)

COglContainer::COglContainer()
    : m_axis(new COglAxis), m_viewPage(new CGOglViewPP), m_font(new COglFont), m_limitSurface(new COglSurface(true)) {
  // Undoes the flat setting of the base constructor; YMaxWnd then returns a whole number of y
  // steps instead of the plain window limit.
  m_surface->m_flat = 0;
  SetCreateScaleGrid(0);  // the box draws the axes
}

// The window cannot be left to the base destructor: the axis, fonts and limit surface it may paint
// with would be gone by then. The base still deletes the window object itself.
COglContainer::~COglContainer() {
  RemovePropPage(m_viewPage);
  RemovePropPage(m_limitSurface);
  // The window first: while it goes it may still paint through this module.
  if (m_window->GetSafeHwnd())
    m_window->DestroyWindow();
  delete m_viewPage;
  delete m_axis;
  delete m_limitSurface;
  delete m_font;
}

CString COglContainer::ModuleName() { return L"Open-GL 3D"; }

unsigned int COglContainer::SupportedDataSource() { return CGArrayVisualizer::SupportedDataSource() | 0x2001; }

void COglContainer::LoadSettings(CResourceSea* sea) { CGArrayVisualizer::LoadSettings(sea); }

void COglContainer::Create(const CString& instanceName, CModule* parent) {
  COglManager::Create(instanceName, parent);
  m_axis->SetOwner(this);
  // The prefix comes before SetOwner, which reads the settings under it. Its ending keeps them
  // apart from those of the base's surface: "ALimits" beside "ASurface" for an instance "A".
  m_limitSurface->SetKeyPrefix(instanceName + L"Limits");
  m_limitSurface->SetOwner(this);
  AddPropPage(m_limitSurface);
  m_viewPage->SetOwner(this);  // reads the stored view and applies it
  AddPropPage(m_viewPage);
}

long COglContainer::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (command && command->Is(L"SetTextStr")) {
    // The command's own data wins over the text argument; with neither, the title becomes empty.
    const wchar_t* title = command->Data ? static_cast<const wchar_t*>(command->Data) : text;
    m_title3d = title ? title : L"";
    return 0;
  }
  return CGArrayVisualizer::ProcessGMCommand(command, text);
}

int COglContainer::OnMouseWheel(UINT, short delta, CPoint) {
  // A wheel notch of 120 moves the scene by 1.2 along z.
  m_translationZ -= static_cast<float>(delta) / 100.0f;
  PaintWindow();
  return 1;
}

bool COglContainer::OnArrowKey(UINT key, UINT flags) {
  if (CGArrayManager::Kurvenzahl() == 1)
    return false;
  return CGArrayVisualizer::OnArrowKey(key, flags);
}

void COglContainer::NeueSchnitte(unsigned what) { CGArrayVisualizer::NeueSchnitte(what); }

// Deliberately empty, so the inherited handling does not run.
void COglContainer::AfterSchnittUpdate(unsigned) {}

void COglContainer::Ausschnitt(int changed) {
  COglManager::Ausschnitt(changed);
  if (changed)
    m_limitSurface->MarkDirty();
}

void COglContainer::OrientLiRe(int orientation) {
  CGArrayVisualizer::OrientLiRe(orientation);
  // The axis keeps its own copy, so a change of orientation has to come through here to reach
  // both.
  m_axis->m_orientation = orientation;
}

// ---- Data ------------------------------------------------------------------------

void COglContainer::PlotSCA(CSigCurveArray* data, CSigCurveArray* limits) {
  COglManager::PlotSCA(data, limits);
  MakeWindowCurrent();
  m_limitSurface->SetData(limits);
}

void COglContainer::EnterCrv(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) {
  COglManager::EnterCrv(index, curve, limit);
  // The limit surface follows the same row rule as the data: curve 4 is row 5, and nothing happens
  // if the surface lacks that row.
  RebuildRowOfCurve(m_limitSurface, index);
}

// ---- The frame ----------------------------------------------------------------------

void COglContainer::Viewpoint() {
  // The order matters: the drag must change the values before the matrix is built from them, or
  // the frame would lag one step behind, and the page reads them last.
  ApplyDrag();
  ApplyView();
  UpdateView();
}

void COglContainer::UpdateView() { m_viewPage->ReadFromView(); }

void COglContainer::Render(int direct) {
  // Comes first because it makes the window current when direct is 0; the axis and the limit
  // surface rely on that.
  COglManager::Render(direct);
  m_axis->Draw();
  m_limitSurface->Render(direct);
}

void COglContainer::SetDefaultFonts(CDC* dc, const wchar_t* outlineFace, const wchar_t* bitmapFace) {
  m_font->SetDC(dc);
  m_font->CreateFonts(outlineFace, bitmapFace);
}

void COglContainer::TextOutW(const wchar_t* text, float scale) {
  COglFont::DrawListText(m_font->OutlineBase(), text, scale);
}

// ---- Mouse ---------------------------------------------------------------------------

namespace {
constexpr UINT kDragKeys = MK_SHIFT | MK_CONTROL;

// An angle turned by a step of less than a turn, back into 0 ... 359.
int Wrapped(int degrees) {
  // One correction is enough only for an angle already in range: 350 + 20 gives 10, and 5 - 10
  // gives 355.
  if (degrees > 359)
    degrees -= 360;
  else if (degrees < 0)
    degrees += 360;
  return degrees;
}

// Stops a scale at 0, since a negative one would mirror the scene.
float NotBelowZero(float v) { return v < 0.0f ? 0.0f : v; }
}  // namespace

bool COglContainer::MouseMove(UINT flags, CPoint point) {
  m_point = point;
  m_mouseFlags = flags;
  // Only asks for a repaint; moves that arrive before the next frame add up in m_point and are
  // applied together.
  if (m_dragging && m_window->GetSafeHwnd())
    m_window->Invalidate(FALSE);
  return COglManager::MouseMove(flags, point);
}

void COglContainer::StartDrag(bool right) {
  // Starts at the last recorded position, so the first step holds only movement made after the
  // press.
  m_previousPoint = m_point;
  m_dragging = 1;
  m_rightDrag = right ? 1 : 0;
  if (m_window->GetSafeHwnd())
    m_window->SetCapture();
  ::ShowCursor(FALSE);
}

void COglContainer::EndDrag() {
  if (!m_dragging)
    return;
  // m_dragging stays set until ApplyDrag has run once more, so the movement up to the release
  // still counts.
  m_released = 1;
  ::ReleaseCapture();
  ::ShowCursor(TRUE);
}

int COglContainer::LButtonDown(UINT, CPoint) {
  m_rightDrag = 0;
  if (!m_dragging)
    StartDrag(false);
  return 1;
}

int COglContainer::LButtonUp(UINT, CPoint) {
  EndDrag();
  return 1;
}

// Without Shift or Ctrl the window opens the context menu.
int COglContainer::RButtonDown(UINT flags, CPoint) {
  if ((flags & kDragKeys) == 0)
    return 1;
  StartDrag(true);
  return 0;
}

int COglContainer::RButtonUp(UINT, CPoint) {
  m_rightDrag = 0;
  EndDrag();
  return 1;
}

void COglContainer::ApplyDrag() {
  if (m_dragging) {
    const int dx = m_point.x - m_previousPoint.x;
    const int dy = m_point.y - m_previousPoint.y;
    // Moves the reference point on, or the same distance would be applied again in the next frame.
    m_previousPoint = m_point;
    // Drops the mouse button bits, so a left drag without Shift or Ctrl compares equal to 0.
    const UINT keys = m_mouseFlags & kDragKeys;
    const auto fx = static_cast<float>(dx);
    const auto fy = static_cast<float>(dy);
    if (m_rightDrag) {
      if (keys == MK_SHIFT)
        m_translationZ += 0.25f * fy;
      else if (keys == kDragKeys)
        m_scaleY = NotBelowZero(m_scaleY - 0.5f * fy);
    } else if (keys == 0) {
      // One degree per pixel; a sideways move turns about the y axis, an up or down move about the
      // x axis.
      m_rotationY = Wrapped(m_rotationY + dx);
      m_rotationX = Wrapped(m_rotationX + dy);
    } else if (keys == MK_SHIFT) {
      m_translationX += fx / 20.0f;
      // Subtracted because window y grows downwards: 20 pixels up raise the scene by 1.
      m_translationY -= fy / 20.0f;
    } else if (keys == kDragKeys) {
      m_scaleX = NotBelowZero(m_scaleX + fx / 20.0f);
      m_scaleZ = NotBelowZero(m_scaleZ + fy / 20.0f);
    }
  }
  if (m_released) {
    m_dragging = 0;
    m_released = 0;
  }
}
