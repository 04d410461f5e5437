#include "belqora/oglview/OglManager.h"

#include <GL/gl.h>

#include "belqora/gl/OglSurface.h"
#include "belqora/gl/OglWindow.h"
#include "undrava/SigCurveArray.h"
#include "zandrel/OutputWndContainer.h"
#include "zandrel/view/LayoutView.h"

IMPLEMENT_DYNCREATE(COglManager, CGArrayVisualizer)

unsigned COglManager::InstanceCount = 0;

COglManager::COglManager()
    : m_surface(new COglSurface(false)), m_window(new COglWindow), m_instanceNumber(++InstanceCount) {
  m_surface->m_flat = 1;
  m_surface->m_step = 1;
  SetCreateScaleGrid(1);
  SetArrowKeysMoveSections(1);
}

// The window first: while it goes it may still paint through this module.
COglManager::~COglManager() {
  if (m_window->GetSafeHwnd())
    m_window->DestroyWindow();
  delete m_window;
  RemovePropPage(m_surface);
  delete m_surface;
}

CString COglManager::ModuleName() { return L"Open-GL 2D"; }

void COglManager::Create(const CString& instanceName, CModule* parent) {
  CGArrayVisualizer::Create(instanceName, parent);
  m_window->SetOwner(this);
  m_surface->SetKeyPrefix(instanceName + L"Surface");
  m_surface->SetOwner(this);  // reads its settings
  AddPropPage(m_surface);
}

void COglManager::PostCreate() {
  CGArrayVisualizer::PostCreate();
  GetAllTicks();
  if (PageWindow())
    CreateOglWnd(Name());
}

void COglManager::LoadSettings(CResourceSea* sea) { CGArrayVisualizer::LoadSettings(sea); }

void COglManager::InitialUpdate() { CreateOglWnd(Name()); }

void COglManager::CreateOglWnd(const CString& name) {
  CWnd* page = PageWindow();
  if (!page || !page->GetSafeHwnd() || m_window->GetSafeHwnd())
    return;  // no page to live in, or made already
  const CString windowClass = AfxRegisterWndClass(CS_BYTEALIGNCLIENT, ::LoadCursorW(nullptr, IDC_CROSS),
                                                  reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1), nullptr);
  if (!m_window->Create(windowClass, L"OglWindow" + name, WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 100), page,
                        m_instanceNumber))
    return;
  if (HatDaten())
    PlotSCA(DieDaten(), DieGrenzen());
  m_window->Invalidate(TRUE);
}

// ---- Data ------------------------------------------------------------------------

void COglManager::PlotSigCurveArray(CSigCurveArray* data, CSigCurveArray* limits) {
  CGArrayVisualizer::PlotSigCurveArray(data, limits);
  if (PageWindow()) {
    PlotSCA(DieDaten(), DieGrenzen());
    Invalidate(1);
  }
}

void COglManager::MakeWindowCurrent() { m_window->MakeCurrent(); }

void COglManager::PlotSCA(CSigCurveArray* data, CSigCurveArray*) {
  MakeWindowCurrent();
  m_surface->SetData(data);
}

void COglManager::EnterCurves(std::size_t index, CSigCurveExt* curve, CSigCurveExt* limit) {
  CGArrayVisualizer::EnterCurves(index, curve, limit);
  // The manager writes slot 0 for an index out of range: rebuild that one.
  const std::int64_t written = CurrentCurveIndex();
  if (written >= 0)
    EnterCrv(static_cast<std::size_t>(written), curve, limit);
  PaintWindow();
}

// Row i + 1 of a surface shows curve i; a surface without that row (no data
// handed to it yet) has nothing to rebuild.
void COglManager::RebuildRowOfCurve(COglSurface* surface, std::size_t index) {
  const std::size_t row = index + 1;
  if (surface->RowCount() < 1 || row > static_cast<std::size_t>(surface->RowCount()))
    return;
  surface->BuildRow(static_cast<int>(row));
  surface->MarkDirty();
}

void COglManager::EnterCrv(std::size_t index, CSigCurveExt*, CSigCurveExt*) { RebuildRowOfCurve(m_surface, index); }

// ---- Display window and ticks ------------------------------------------------------

int COglManager::GetTicks(float from, float to, float step) {
  if (step == 0.0f)
    return (from == 0.0f && to == 0.0f) ? 1 : 0;  // no step: no division by it
  const float quotient = (to - from) / step;
  int n = static_cast<int>(quotient);
  if (static_cast<float>(n) != quotient)
    ++n;
  if (from == 0.0f && to == 0.0f)
    ++n;
  return n;
}

void COglManager::GetAllTicks() {
  m_xTicks = GetTicks(m_xWndMin, m_xWndMax, m_xStep);
  m_yTicks = GetTicks(m_yWndMin, m_yWndMax, m_yStep);
  m_zTicks = GetTicks(m_zWndMin, m_zWndMax, m_zStep);
}

void COglManager::Ausschnitt(int changed) {
  GetAllTicks();
  CGArrayVisualizer::Ausschnitt(changed);
  if (changed)
    m_surface->MarkDirty();
}

float COglManager::XMaxWnd() { return static_cast<float>(m_xTicks) * m_xStep + m_xWndMin; }

float COglManager::YMaxWnd() {
  if (m_surface->m_flat)
    return m_yWndMax;
  return static_cast<float>(m_yTicks) * m_yStep + m_yWndMin;
}

float COglManager::ZMaxWnd() { return static_cast<float>(m_zTicks) * m_zStep + m_zWndMin; }

// ---- The frame ----------------------------------------------------------------------

void COglManager::ApplyView() {
  ::glLoadIdentity();
  ::glTranslatef(m_translationX, m_translationY, m_translationZ);
  ::glRotatef(static_cast<float>(m_rotationX), 1.0f, 0.0f, 0.0f);
  if (m_orientation != 0) {
    ::glRotatef(static_cast<float>(m_rotationY), 0.0f, 1.0f, 0.0f);
    ::glRotatef(static_cast<float>(m_rotationZ), 0.0f, 0.0f, 1.0f);
    ::glScalef(m_scaleX, m_scaleY, m_scaleZ);
  } else {
    ::glRotatef(static_cast<float>(m_rotationY + 90), 0.0f, 1.0f, 0.0f);
    ::glRotatef(static_cast<float>(m_rotationZ), 0.0f, 0.0f, 1.0f);
    ::glScalef(-m_scaleX, m_scaleY, m_scaleZ);
  }
}

void COglManager::Viewpoint() { ApplyView(); }

void COglManager::Render(int direct) {
  if (!direct)
    MakeWindowCurrent();
  m_surface->Render(direct);
}

void COglManager::PaintWindow() {
  if (m_window->GetSafeHwnd())
    m_window->PaintScene();
}

void COglManager::Invalidate(int erase) {
  CGArrayVisualizer::Invalidate(erase);
  if (m_window->GetSafeHwnd())
    m_window->Invalidate(erase);
}

COLORREF COglManager::GetBackcolor() {
  if (Transparent())
    if (auto* container = dynamic_cast<CGOutputWndContainer*>(ContainerModule()))
      return container->GetPaperColor();
  return m_background;
}

void COglManager::SetDefaultFonts(CDC*, const wchar_t*, const wchar_t*) {}

void COglManager::TextOutW(const wchar_t*, float) {}

// ---- Mouse ---------------------------------------------------------------------------

// The page keeps moving its modules and showing their tips over the window:
// the move goes to the layout view as if it were over the page itself.
bool COglManager::MouseMove(UINT flags, CPoint point) {
  auto* view = dynamic_cast<CLayoutView*>(PageWindow());
  if (!view)
    return true;
  const CPoint onPage(point.x + static_cast<int>(100 * XPos()), point.y + static_cast<int>(100 * YPos()));
  view->OnMouseMove(flags, view->PunktUmrechnen(onPage, false));
  return true;
}

int COglManager::LButtonDown(UINT, CPoint) { return 1; }
int COglManager::LButtonUp(UINT, CPoint) { return 1; }
int COglManager::RButtonDown(UINT, CPoint) { return 1; }
int COglManager::RButtonUp(UINT, CPoint) { return 1; }

// ---- Drawing on the page ---------------------------------------------------------------

void COglManager::DrawMe(CDC* dc) {
  const CPoint previousOrigin = dc->GetWindowOrg();
  CRect r = GetUsableRect();
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  dc->LPtoDP(&r);
  dc->SetWindowOrg(previousOrigin);
  CGArrayVisualizer::DrawMe(dc);
  if (Color() != m_background) {
    m_background = Color();
    if (m_window->GetSafeHwnd())
      m_window->Invalidate(FALSE);
  }
  const bool onScreen = !dc->IsPrinting() && ::GetObjectType(dc->GetSafeHdc()) != OBJ_ENHMETADC &&
                        ::GetObjectType(dc->GetSafeHdc()) != OBJ_METADC;
  if (onScreen) {
    if (m_window->GetSafeHwnd()) {
      m_window->MoveWindow(&r, TRUE);
      m_window->SetWindowPos(PageWindow(), r.left, r.top, r.Width(), r.Height(), SWP_SHOWWINDOW);
      // Wine takes the page, the window's parent, as no neighbour: it
      // answers success but leaves the window hidden. Shown in place then.
      if (!::IsWindowVisible(m_window->GetSafeHwnd()))
        m_window->SetWindowPos(nullptr, r.left, r.top, r.Width(), r.Height(), SWP_NOZORDER | SWP_SHOWWINDOW);
    }
    return;
  }
  // Printing and pictures: the scene rendered off screen at r's size, the
  // window left where it is.
  dc->SetWindowOrg(0, 0);
  m_window->RenderToDC(dc, &r);
  dc->SetWindowOrg(previousOrigin);
}
