#include "belqora/gl/OglWindow.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <vector>

#include "belqora/gl/OglColorMaps.h"
#include "belqora/gl/OglOwner.h"

IMPLEMENT_DYNAMIC(COglWindow, CWnd)

BEGIN_MESSAGE_MAP(COglWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_DESTROY()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_RBUTTONUP()
  ON_MESSAGE(WM_QUERYNEWPALETTE, OnQueryNewPalette)
  ON_MESSAGE(WM_PALETTECHANGED, OnPaletteChanged)
END_MESSAGE_MAP()

namespace {

const wchar_t kOutlineFace[] = L"Arial";

int DeviceBits(CDC* dc) { return dc->GetDeviceCaps(BITSPIXEL) * dc->GetDeviceCaps(PLANES); }

}  // namespace

COglWindow::COglWindow() = default;

COglWindow::~COglWindow() {
  if (GetSafeHwnd())
    DestroyWindow();
  ReleaseOffscreen();
  delete m_clientDC;
  delete m_palette;
}

PIXELFORMATDESCRIPTOR COglWindow::WindowPixelFormat() {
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

PIXELFORMATDESCRIPTOR COglWindow::OffscreenPixelFormat(BYTE colourBits) {
  PIXELFORMATDESCRIPTOR format{};
  format.nSize = sizeof(format);
  format.nVersion = 1;
  format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_DRAW_TO_BITMAP | PFD_SUPPORT_GDI | PFD_SUPPORT_OPENGL;
  format.iPixelType = PFD_TYPE_RGBA;
  format.cColorBits = colourBits;
  format.cDepthBits = 16;
  return format;
}

BOOL COglWindow::PreCreateWindow(CREATESTRUCTW& cs) {
  cs.style |= WS_CLIPCHILDREN | WS_CLIPSIBLINGS;
  return CWnd::PreCreateWindow(cs);
}

// ---- Context and palette ---------------------------------------------------------

void COglWindow::MakePalette(HDC dc, const PIXELFORMATDESCRIPTOR& format, bool forBitmap) {
  OglColorMaps::CubeFormat cube;
  cube.colourBits = format.cColorBits;
  cube.redBits = format.cRedBits;
  cube.redShift = format.cRedShift;
  cube.greenBits = format.cGreenBits;
  cube.greenShift = format.cGreenShift;
  cube.blueBits = format.cBlueBits;
  cube.blueShift = format.cBlueShift;
  if (cube.colourBits < 1 || cube.colourBits > 8)
    return;  // only indexed formats have a colour cube
  const int n = 1 << cube.colourBits;
  std::vector<BYTE> storage(sizeof(LOGPALETTE) + sizeof(PALETTEENTRY) * static_cast<std::size_t>(n));
  auto* logical = reinterpret_cast<LOGPALETTE*>(storage.data());
  logical->palVersion = 0x300;
  logical->palNumEntries = static_cast<WORD>(n);
  OglColorMaps::ColourCube(cube, logical->palPalEntry);
  delete m_palette;
  m_palette = new CPalette;
  m_palette->CreatePalette(logical);
  HPALETTE old = ::SelectPalette(dc, static_cast<HPALETTE>(m_palette->GetSafeHandle()), FALSE);
  ::RealizePalette(dc);
  ::SelectPalette(dc, old, FALSE);
  if (forBitmap) {
    std::vector<RGBQUAD> table(static_cast<std::size_t>(n));
    for (int i = 0; i < n; ++i)
      table[i] = RGBQUAD{logical->palPalEntry[i].peBlue, logical->palPalEntry[i].peGreen,
                         logical->palPalEntry[i].peRed, 0};
    ::SetDIBColorTable(dc, 0, static_cast<UINT>(n), table.data());
  }
}

int COglWindow::SetupPixelFormat() {
  if (!m_clientDC)
    return 0;
  HDC dc = m_clientDC->GetSafeHdc();
  PIXELFORMATDESCRIPTOR format = WindowPixelFormat();
  m_pixelFormat = ::ChoosePixelFormat(dc, &format);
  if (m_pixelFormat == 0)
    return 0;
  if (!::SetPixelFormat(dc, m_pixelFormat, &format))
    return 0;
  ::DescribePixelFormat(dc, m_pixelFormat, sizeof(format), &format);
  if (format.dwFlags & PFD_NEED_PALETTE)
    MakePalette(dc, format, false);
  return 1;
}

BOOL COglWindow::MakeCurrent() {
  if (!m_clientDC || !m_context)
    return FALSE;
  return ::wglMakeCurrent(m_clientDC->GetSafeHdc(), m_context);
}

void COglWindow::InitView() {
  const GLfloat ambient[] = {0.8f, 0.8f, 0.8f, 1.0f};
  ::glLightModelfv(GL_LIGHT_MODEL_AMBIENT, ambient);
  // Given while the model-view matrix is the identity: the light stays
  // fixed relative to the viewer.
  const GLfloat position[] = {-20.0f, 50.0f, -20.0f, 1.0f};
  ::glLightfv(GL_LIGHT0, GL_POSITION, position);
  ::glEnable(GL_LIGHT0);
  ::glEnable(GL_LIGHTING);
  const GLint shininess = 60;
  ::glMaterialiv(GL_FRONT, GL_SHININESS, &shininess);
  ::glEnableClientState(GL_VERTEX_ARRAY);
  ::glEnableClientState(GL_NORMAL_ARRAY);
  ::glEnableClientState(GL_COLOR_ARRAY);
  ::glColorMaterial(GL_FRONT, GL_AMBIENT_AND_DIFFUSE);
  ::glEnable(GL_COLOR_MATERIAL);
  // The camera lives in the projection matrix; the model-view matrix
  // carries only the module's view transformation.
  ::glMatrixMode(GL_PROJECTION);
  ::glLoadIdentity();
  ::gluPerspective(45.0, 1.0, 0.1, 200.0);
  ::gluLookAt(0.0, 0.0, 10.0, 0.0, 0.0, 0.0, 0.0, 1.0, 0.0);
  ::glMatrixMode(GL_MODELVIEW);
}

// ---- Messages ----------------------------------------------------------------------

int COglWindow::OnCreate(LPCREATESTRUCT createStruct) {
  if (CWnd::OnCreate(createStruct) == -1)
    return -1;
  m_clientDC = new CClientDC(this);
  if (m_clientDC->GetSafeHdc() && SetupPixelFormat()) {
    m_context = ::wglCreateContext(m_clientDC->GetSafeHdc());
    if (m_context && MakeCurrent()) {
      if (m_owner)
        m_owner->SetDefaultFonts(m_clientDC, kOutlineFace, nullptr);
      ::glClearDepth(1.0);
      ::glEnable(GL_DEPTH_TEST);
    }
  }
  m_paletteRealised = 0;
  return 0;  // the window exists even without OpenGL
}

void COglWindow::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  if (cx < 1 || cy < 1 || !MakeCurrent())
    return;
  ::glViewport(0, 0, cx, cy);
  ::glMatrixMode(GL_MODELVIEW);
  ::glLoadIdentity();
  InitView();
  ::glShadeModel(GL_SMOOTH);
}

// The clear colour divides each byte by 256, as the stored pictures expect.
void COglWindow::Frame(int direct) {
  ::glClearColor(GetRValue(m_background) / 256.0f, GetGValue(m_background) / 256.0f,
                 GetBValue(m_background) / 256.0f, 0.0f);
  ::glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  if (m_owner)
    m_owner->Viewpoint();
  ::glPushMatrix();
  if (m_owner)
    m_owner->Render(direct);
  ::glPopMatrix();
  ::glFinish();
}

void COglWindow::OnPaint() {
  CPaintDC paint(this);
  if (!MakeCurrent())
    return;
  if (m_owner)
    m_background = m_owner->GetBackcolor();
  Frame(0);
  ::SwapBuffers(m_clientDC->GetSafeHdc());
}

void COglWindow::PaintScene() {
  if (!MakeCurrent())
    return;
  Frame(0);
  ::SwapBuffers(m_clientDC->GetSafeHdc());
}

BOOL COglWindow::OnEraseBkgnd(CDC*) {
  return m_context ? TRUE : static_cast<BOOL>(Default());  // GL paints every pixel
}

void COglWindow::ReleaseOffscreen() {
  if (m_offscreenContext) {
    if (::wglGetCurrentContext() == m_offscreenContext)
      ::wglMakeCurrent(nullptr, nullptr);
    ::wglDeleteContext(m_offscreenContext);
    m_offscreenContext = nullptr;
  }
  if (m_dibSection) {
    if (m_memoryDC)
      ::SelectObject(m_memoryDC->GetSafeHdc(), m_oldBitmap);
    ::DeleteObject(m_dibSection);
    m_dibSection = nullptr;
    m_oldBitmap = nullptr;
    m_bits = nullptr;
  }
  delete m_memoryDC;
  m_memoryDC = nullptr;
}

void COglWindow::OnDestroy() {
  CWnd::OnDestroy();
  if (m_context) {
    if (::wglGetCurrentContext() == m_context)
      ::wglMakeCurrent(nullptr, nullptr);
    if (::wglDeleteContext(m_context))
      m_context = nullptr;
  }
  delete m_clientDC;
  m_clientDC = nullptr;
  ReleaseOffscreen();
  delete m_palette;
  m_palette = nullptr;
}

void COglWindow::OnLButtonDown(UINT flags, CPoint point) {
  // Ctrl alone moves the module on its page; Ctrl + Shift goes to the module.
  if ((flags & MK_CONTROL) && !(flags & MK_SHIFT)) {
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_owner)
      m_owner->MoveGraphMod(flags, screen);
    return;
  }
  if (!m_owner || m_owner->LButtonDown(flags, point))
    Default();
}

void COglWindow::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_owner || m_owner->LButtonUp(flags, point))
    Default();
}

void COglWindow::OnMouseMove(UINT flags, CPoint point) {
  if (!m_owner || m_owner->MouseMove(flags, point))
    Default();
}

void COglWindow::OnRButtonDown(UINT flags, CPoint point) {
  if (m_owner && m_owner->RButtonDown(flags, point)) {
    CPoint screen = point;
    ClientToScreen(&screen);
    m_owner->ContextMenu(flags, screen);
  }
}

void COglWindow::OnRButtonUp(UINT flags, CPoint point) {
  if (!m_owner || m_owner->RButtonUp(flags, point))
    Default();
}

BOOL COglWindow::RealizeOwnPalette() {
  if (!m_palette || !m_clientDC)
    return FALSE;
  CPalette* old = m_clientDC->SelectPalette(m_palette, FALSE);
  m_clientDC->RealizePalette();
  Invalidate(TRUE);
  UpdateWindow();
  m_clientDC->SelectPalette(old, FALSE);
  m_paletteRealised = 1;
  return TRUE;
}

LRESULT COglWindow::OnQueryNewPalette(WPARAM, LPARAM) {
  if (!m_palette)
    return Default();
  return RealizeOwnPalette();
}

LRESULT COglWindow::OnPaletteChanged(WPARAM changer, LPARAM) {
  if (m_paletteRealised && reinterpret_cast<HWND>(changer) == GetSafeHwnd())
    return 0;
  if (!m_palette)
    return Default();
  return RealizeOwnPalette();
}

// ---- Offscreen -----------------------------------------------------------------------

void COglWindow::RenderToDC(CDC* target, const RECT* r) {
  if (!target || !r || !m_clientDC)
    return;
  const int w = r->right - r->left;
  const int h = r->bottom - r->top;
  if (w < 1 || h < 1)
    return;  // nothing to draw: no section, no context
  HGLRC previousContext = ::wglGetCurrentContext();
  HDC previousDC = ::wglGetCurrentDC();
  ReleaseOffscreen();

  // 1. The section, in the window DC's depth.
  const int bits = DeviceBits(m_clientDC);
  m_memoryDC = new CDC;
  m_memoryDC->CreateCompatibleDC(target);
  m_bitmapInfo = {};
  m_bitmapInfo.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
  m_bitmapInfo.bmiHeader.biWidth = w;
  m_bitmapInfo.bmiHeader.biHeight = h;
  m_bitmapInfo.bmiHeader.biPlanes = 1;
  m_bitmapInfo.bmiHeader.biBitCount = static_cast<WORD>(bits);
  m_bitmapInfo.bmiHeader.biCompression = BI_RGB;
  m_bitmapInfo.bmiHeader.biSizeImage = static_cast<DWORD>(((bits * w + 31) / 32) * h * 4);
  m_dibSection = ::CreateDIBSection(m_clientDC->GetSafeHdc(), reinterpret_cast<BITMAPINFO*>(&m_bitmapInfo),
                                    DIB_RGB_COLORS, &m_bits, nullptr, 0);
  if (!m_dibSection) {
    ReleaseOffscreen();
    return;
  }
  HDC memory = m_memoryDC->GetSafeHdc();
  m_oldBitmap = static_cast<HBITMAP>(::SelectObject(memory, m_dibSection));

  // 2. Its own context (when a format exists; else the bitmap stays empty).
  PIXELFORMATDESCRIPTOR format = OffscreenPixelFormat(static_cast<BYTE>(bits));
  const int index = ::ChoosePixelFormat(memory, &format);
  if (index != 0) {
    ::DescribePixelFormat(memory, index, sizeof(format), &format);
    if (::SetPixelFormat(memory, index, &format)) {
      if (format.dwFlags & PFD_NEED_PALETTE)
        MakePalette(memory, format, true);
      m_offscreenContext = ::wglCreateContext(memory);
    }
  }
  // Contexts of the two drivers change only through no context. The
  // window's context (GLX) and the bitmap's (Mesa's off-screen library)
  // share one GL dispatch, whose current context each driver sets. Wine
  // switches from one driver to the other without releasing the first, and
  // GLX then takes the window's context made current again for one still
  // bound and leaves the dispatch as the offscreen context left it: every
  // GL call would miss the window's context, its lists seemingly gone.
  ::wglMakeCurrent(nullptr, nullptr);
  if (m_offscreenContext && ::wglMakeCurrent(memory, m_offscreenContext)) {
    if (m_owner)
      m_owner->SetDefaultFonts(m_clientDC, kOutlineFace, nullptr);
    ::glClearDepth(1.0);
    ::glEnable(GL_DEPTH_TEST);
    ::glViewport(0, 0, w, h);
    ::glMatrixMode(GL_MODELVIEW);
    ::glLoadIdentity();
    InitView();
    ::glShadeModel(GL_SMOOTH);

    // 3. The scene, drawn directly (the window's display lists live in the
    // window's context).
    if (m_owner)
      m_background = m_owner->GetBackcolor();
    Frame(1);
  }

  // 4. The copy, in the memory DC's mapping.
  const int oldMode = target->GetMapMode();
  const CSize oldWindowExt = target->GetWindowExt();
  const CSize oldViewportExt = target->GetViewportExt();
  target->SetMapMode(m_memoryDC->GetMapMode());
  target->SetWindowExt(m_memoryDC->GetWindowExt());
  target->SetViewportExt(m_memoryDC->GetViewportExt());
  target->BitBlt(r->left, r->top, w, h, m_memoryDC, 0, 0, SRCCOPY);
  target->SetMapMode(oldMode);
  if (oldMode == MM_ISOTROPIC || oldMode == MM_ANISOTROPIC) {
    target->SetWindowExt(oldWindowExt);
    target->SetViewportExt(oldViewportExt);
  }

  // 5. The offscreen context is let go and deleted with its lists while no
  // context is current, then the window's context (or the one current
  // before) is bound afresh.
  ::wglMakeCurrent(nullptr, nullptr);
  ReleaseOffscreen();
  if (m_context && m_clientDC)
    MakeCurrent();
  else if (previousContext)
    ::wglMakeCurrent(previousDC, previousContext);
}
