#include "belqora/cover/CoverWindow.h"

#include "belqora/LibResources.h"
#include "belqora/cover/GCoverWindow.h"
#include "dovrane/LibMgr.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CWCoverWindow, CWnd)
  ON_WM_PAINT()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
  ON_WM_LBUTTONDBLCLK()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_RBUTTONDOWN()
  ON_COMMAND(CWCoverWindow::kCmdProperties, OnProperties)
  ON_COMMAND(CWCoverWindow::kCmdNewPoint, OnNewPoint)
  ON_COMMAND(CWCoverWindow::kCmdDeletePoint, OnDeletePoint)
  ON_COMMAND(CWCoverWindow::kCmdMirage, OnMirage)
  ON_COMMAND(CWCoverWindow::kCmdEditPoint, OnEditPoint)
  ON_COMMAND(CWCoverWindow::kCmdSpectrogram, OnSpectrogram)
  ON_COMMAND(CWCoverWindow::kCmdSections, OnSections)
END_MESSAGE_MAP()

CWCoverWindow::~CWCoverWindow() {
  // A confined cursor must not outlive the window that confined it.
  if (GetSafeHwnd()) {
    if (GetCapture() == this)
      ::ReleaseCapture();
    DestroyWindow();
  }
}

BOOL CWCoverWindow::Create(CWnd* parent, const CRect& rect, DWORD style, UINT id) {
  m_rect = rect;
  {
    const CSwitchResourceDefault switched(BelqoraInstanceHandle());
    m_defaultCursor = ::LoadCursorW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(IDC_BQ_COVER_CURSOR));
    m_moveCursor = ::LoadCursorW(BelqoraInstanceHandle(), MAKEINTRESOURCEW(IDC_BQ_COVER_MOVE_CURSOR));
  }
  // The framework registers one class per style, cursor and brush, so every
  // cover of the process shares it; only a refusal by the system is told.
  CString className;
  try {
    className = AfxRegisterWndClass(CS_DBLCLKS | CS_HREDRAW | CS_VREDRAW, m_defaultCursor,
                                    static_cast<HBRUSH>(::GetStockObject(NULL_BRUSH)), nullptr);
  } catch (CResourceException* error) {
    error->Delete();
    AfxMessageBox(
        L"Couldn't register window class for CoverWindows! (Already "
        L"registered?)");
  }
  return CWnd::Create(className.IsEmpty() ? nullptr : className.GetString(), L"CoverWindow", style, rect, parent, id);
}

void CWCoverWindow::SetClassCursor(HCURSOR cursor) {
  if (GetSafeHwnd())
    ::SetClassLongPtrW(GetSafeHwnd(), GCLP_HCURSOR, reinterpret_cast<LONG_PTR>(cursor));
}

void CWCoverWindow::CursorModusSetzen(int mode) {
  if (mode == 1 || mode == 2) {
    SetClassCursor(mode == 1 ? m_moveCursor : ::LoadCursorW(nullptr, IDC_SIZENS));
    if (GetSafeHwnd()) {
      CRect client;
      GetClientRect(&client);
      ClientToScreen(&client);
      ::ClipCursor(&client);
    }
    return;
  }
  SetClassCursor(m_defaultCursor);
  ::ClipCursor(nullptr);
}

void CWCoverWindow::InPromille(CPoint& point) {
  CRect client;
  if (GetSafeHwnd())
    GetClientRect(&client);
  const long long width = client.Width();
  const long long height = client.Height();
  point.x = width > 0 ? static_cast<LONG>(1000LL * point.x / width) : 0;
  point.y = height > 0 ? static_cast<LONG>(1000LL * point.y / height) : 0;
}

void CWCoverWindow::PaintFrame(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  client.DeflateRect(5, 5);
  HDC hdc = dc->GetSafeHdc();
  // Mitred joins: the frame's corners are square, its outer corner pixel
  // drawn, as with a pen of width 1.
  LOGBRUSH colour{BS_SOLID, kFrameColour, 0};
  HPEN pen = ::ExtCreatePen(PS_GEOMETRIC | PS_INSIDEFRAME | PS_JOIN_MITER | PS_ENDCAP_SQUARE, 3, &colour, 0, nullptr);
  HGDIOBJ oldPen = ::SelectObject(hdc, pen);
  HGDIOBJ oldBrush = ::SelectObject(hdc, ::GetStockObject(NULL_BRUSH));
  ::Rectangle(hdc, client.left, client.top, client.right, client.bottom);
  ::SelectObject(hdc, oldBrush);
  ::SelectObject(hdc, oldPen);
  ::DeleteObject(pen);
}

void CWCoverWindow::OnPaint() {
  CPaintDC dc(this);
  PaintFrame(&dc);
}

// Pictures of the page take the window's frame as a paint draws it.
LRESULT CWCoverWindow::OnPrintClient(WPARAM wParam, LPARAM) {
  CDC* dc = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
  if (dc)
    PaintFrame(dc);
  return 0;
}

void CWCoverWindow::OnLButtonDblClk(UINT flags, CPoint point) {
  if (m_owner)
    m_owner->OnDlbClick(flags, point);
}

void CWCoverWindow::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_owner)
    return;
  if (flags & MK_CONTROL) {
    ClientToScreen(&point);
    m_owner->BewegenAufruf(flags, point);
    return;
  }
  InPromille(point);
  m_owner->OnBtnDown(flags, point);
}

void CWCoverWindow::OnLButtonUp(UINT flags, CPoint point) {
  if (!m_owner)
    return;
  InPromille(point);
  m_owner->OnBtnUp(flags, point);
}

void CWCoverWindow::OnMouseMove(UINT flags, CPoint point) {
  if (!m_owner)
    return;
  InPromille(point);
  m_owner->OnMouseMove(flags, point);
}

BOOL CWCoverWindow::OnMouseWheel(UINT flags, short delta, CPoint point) {
  return m_owner ? m_owner->OnMouseWheel(flags, delta, point) : FALSE;
}

void CWCoverWindow::OnRButtonDown(UINT flags, CPoint point) {
  if (!m_owner)
    return;
  ClientToScreen(&point);
  m_owner->KontextAufruf(flags, point);
}

void CWCoverWindow::OnProperties() {
  if (m_owner)
    m_owner->MenueAufruf(0);
}
void CWCoverWindow::OnNewPoint() {
  if (m_owner)
    m_owner->MenueAufruf(1);
}
void CWCoverWindow::OnDeletePoint() {
  if (m_owner)
    m_owner->MenueAufruf(2);
}
void CWCoverWindow::OnEditPoint() {
  if (m_owner)
    m_owner->MenueAufruf(3);
}
void CWCoverWindow::OnSpectrogram() {
  if (m_owner)
    m_owner->MenueAufruf(-1);
}
void CWCoverWindow::OnSections() {
  if (m_owner)
    m_owner->MenueAufruf(-2);
}
void CWCoverWindow::OnMirage() {
  if (m_owner)
    m_owner->DoMirage(true);
}
