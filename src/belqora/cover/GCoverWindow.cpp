/*
 * Keeps a child window lying over a module's rectangle on the page. Create sets up the property
 * page, the stored settings and a cover object that has no window yet; MakeWindow makes the window
 * once the page window is known, tried from PostCreate and again from InitialUpdate. From then on
 * DrawMe moves and shows it whenever it draws on screen, which the mirage prevents. Both settings
 * live under keys built from the instance name.
 */
#include "belqora/cover/GCoverWindow.h"

#include "belqora/cover/CoverWindow.h"
#include "belqora/cover/GCoverWindowPP.h"
#include "fannulo/ResourceSea.h"
#include "sivrane/Dialog3d.h"
#include "zandrel/GRectanglePP.h"

IMPLEMENT_DYNCREATE(CGCoverWindow, CGRectangle)

namespace {

// Set while a cover pumps paint messages: a paint that reaches another
// cover's drawing from inside the pump does not pump again.
bool s_pumpingPaint = false;

}  // namespace

CGCoverWindow::CGCoverWindow() : m_coverPage(new CGCoverWindowPP) {}

CGCoverWindow::~CGCoverWindow() {
  // The property page and the cover window belong to this module; the page window and the parent
  // rectangle are borrowed and left alone.
  delete m_coverPage;
  m_coverPage = nullptr;
  delete m_coverWindow;
  m_coverWindow = nullptr;
}

void CGCoverWindow::Create(const CString& instanceName, CModule* parent) {
  CGRectangle::Create(instanceName, parent);
  EnableTransparent(1);
  if (parent && parent->IsKindOf(RUNTIME_CLASS(CGRectangle)))
    m_parentRectangle = static_cast<CGRectangle*>(parent);
  // Read before the property page copies the values and before m_attach decides whether position
  // and size may be edited.
  Informieren(1);
  m_coverPage->Connect(this);
  AddPropPage(m_coverPage);
  EnablePosition(m_attach ? 0 : 1);
  EnableSize(m_attach ? 0 : 1);
  m_coverWindow = new CWCoverWindow;
  m_coverWindow->SetOwner(this);
}

// The rectangle's own post-creation is left out: the cover's sub-modules are
// not post-created.
void CGCoverWindow::PostCreate() {
  if (m_attach)
    DoAttachToParent();
  if (CWnd* page = PageWindow()) {
    m_pageWindow = page;
    MakeWindow();
  }
}

void CGCoverWindow::InitialUpdate() {
  m_pageWindow = PageWindow();
  MakeWindow();
}

void CGCoverWindow::CreateCoverWindow() { MakeWindow(); }

void CGCoverWindow::MakeWindow() {
  // May be called repeatedly: an existing window is kept, and without a page window nothing
  // happens until a later call.
  if (!m_coverWindow || m_coverWindow->GetSafeHwnd() || !m_pageWindow || !m_pageWindow->GetSafeHwnd())
    return;
  // Hidden at once, since m_windowRect may not yet be the drawn place; DrawMe shows the window
  // after placing it.
  if (m_coverWindow->Create(m_pageWindow, m_windowRect, WS_CHILD | WS_VISIBLE, kWindowId))
    m_coverWindow->ShowWindow(SW_HIDE);
}

CString CGCoverWindow::ModuleName() { return L"CGCoverWindow"; }

void CGCoverWindow::Informieren(int mode) {
  CResourceSea* sea = TheSea();
  if (!sea)
    return;
  const auto how = static_cast<lookup::mode>(mode);
  // For an instance named Cover1 the key is Cover1_CGCover_AttachToParent. RemoveParams must spell
  // both keys the same way.
  sea->LookupInt(how, InstanceName() + L"_CGCover_AttachToParent", m_attach, 0);
  sea->LookupBool(how, InstanceName() + L"_CGCover_Mirage", m_mirage, 0);
}

void CGCoverWindow::LoadSettings(CResourceSea* sea) {
  Informieren(1);
  CGRectangle::LoadSettings(sea);
}

void CGCoverWindow::Save() {
  CGRectangle::Save();
  Informieren(2);
}

void CGCoverWindow::RemoveParams() {
  CGRectangle::RemoveParams();
  if (CResourceSea* sea = TheSea()) {
    sea->Delete(InstanceName() + L"_CGCover_AttachToParent");
    sea->Delete(InstanceName() + L"_CGCover_Mirage");
  }
}

void CGCoverWindow::DoAttachToParent() {
  if (!m_parentRectangle)
    return;
  SetWidth(m_parentRectangle->Width());
  SetHeight(m_parentRectangle->Height());
  EnablePosition(0);
  EnableSize(0);
  // A shift by the difference: parent at 30 and cover at 12 give 18, which puts the cover at 30.
  ShiftPos(m_parentRectangle->XPos() - XPos(), m_parentRectangle->YPos() - YPos(), true);
}

void CGCoverWindow::DoUnattachFromParent() {
  EnablePosition(1);
  EnableSize(1);
}

void CGCoverWindow::DoMirage(bool on) {
  m_mirage = on;
  // Has to be hidden here because DrawMe returns early under the mirage. Switching off shows
  // nothing by itself; the next drawing on screen does.
  if (m_mirage && m_coverWindow && m_coverWindow->GetSafeHwnd())
    m_coverWindow->ShowWindow(SW_HIDE);
  m_coverPage->Refresh();
}

void CGCoverWindow::PostToPage(UINT message, UINT flags, CPoint screenPoint) {
  CWnd* page = m_pageWindow ? m_pageWindow : PageWindow();
  if (!page || !page->GetSafeHwnd())
    return;
  CPoint point = screenPoint;
  page->ScreenToClient(&point);
  // Each coordinate keeps its low 16 bits, so -5 travels as 0xFFFB and reads as -5 again when
  // taken as signed. Posting returns before the page handles the click.
  page->PostMessage(message, flags, MAKELPARAM(point.x & 0xFFFF, point.y & 0xFFFF));
}

void CGCoverWindow::KontextAufruf(UINT flags, CPoint screenPoint) { PostToPage(WM_RBUTTONDOWN, flags, screenPoint); }

void CGCoverWindow::BewegenAufruf(UINT flags, CPoint screenPoint) { PostToPage(WM_LBUTTONDOWN, flags, screenPoint); }

void CGCoverWindow::MenueAufruf(int command) {
  if (command == 0) {
    OnPopupDialog();
    return;
  }
  if (command == -1) {
    CModule* parent = ContainerModule();
    if (parent && parent->IsKindOf(RUNTIME_CLASS(CGraphMod)))
      static_cast<CGraphMod*>(parent)->OnPopupDialog();
  }
}

int CGCoverWindow::OnMouseWheel(UINT flags, short delta, CPoint point) {
  return m_parentRectangle ? m_parentRectangle->OnMouseWheel(flags, delta, point) : 0;
}

long CGCoverWindow::ProcessGMCommand(CGraphModCommand* command, const wchar_t* text) {
  if (command && command->Is(L"CoverWindow:Mirage")) {
    m_mirage = command->IntValue == 1;
    if (m_mirage && m_coverWindow && m_coverWindow->GetSafeHwnd())
      m_coverWindow->ShowWindow(SW_HIDE);
    m_coverPage->Refresh();
    return 1;
  }
  return CGRectangle::ProcessGMCommand(command, text);
}

bool CGCoverWindow::DrawsOnScreen(CDC* dc) {
  if (!dc || dc->IsPrinting())
    return false;
  const DWORD type = ::GetObjectType(dc->GetSafeHdc());
  return type != OBJ_ENHMETADC && type != OBJ_METADC;
}

void CGCoverWindow::DrawMe(CDC* dc) {
  if (m_mirage || !RedrawNeeded(dc))
    return;
  const bool onScreen = DrawsOnScreen(dc);
  if (onScreen && !s_pumpingPaint) {
    s_pumpingPaint = true;
    CDialog3d::PumpPaintMessages(false);
    s_pumpingPaint = false;
  }
  const int saved = dc->SaveDC();
  // Makes the cover's corner the logical origin: an origin of -40 moves logical 0 to 40. RestoreDC
  // at the end undoes it.
  dc->SetWindowOrg(P(-XPos()), P(-YPos()));
  const int width = P(Width());
  const int height = P(Height());
  if (!Transparent()) {
    HDC hdc = dc->GetSafeHdc();
    HBRUSH hatch = ::CreateHatchBrush(HS_DIAGCROSS, Color());
    HGDIOBJ oldBrush = ::SelectObject(hdc, hatch);
    HGDIOBJ oldPen = ::SelectObject(hdc, ::GetStockObject(NULL_PEN));
    // Lets the page show between the hatch lines. The old brush must be selected back before the
    // hatch can be deleted.
    const int oldMode = ::SetBkMode(hdc, TRANSPARENT);
    // A null pen leaves out the right and bottom edge: one more covers them.
    ::Rectangle(hdc, 0, 0, width + 1, height + 1);
    ::SetBkMode(hdc, oldMode);
    ::SelectObject(hdc, oldPen);
    ::SelectObject(hdc, oldBrush);
    ::DeleteObject(hatch);
  }
  m_windowRect = GetUsableRect();
  // Paper and metafile coordinates are not the page window's: the window is
  // placed only by a drawing on screen.
  if (onScreen && m_coverWindow && m_coverWindow->GetSafeHwnd()) {
    CRect device = m_windowRect;
    // Has to run before RestoreDC, while the shifted origin holds. NormalizeRect then swaps edges
    // if the mapping turns an axis round: top 80 and bottom 0 give a height of 80, not -80.
    dc->LPtoDP(&device);
    device.NormalizeRect();
    m_coverWindow->SetWindowPos(nullptr, device.left, device.top, device.Width(), device.Height(),
                                SWP_NOZORDER | SWP_NOACTIVATE);
    m_coverWindow->ShowWindow(SW_SHOW);
    m_coverWindow->BringWindowToTop();
  }
  dc->RestoreDC(saved);
}
