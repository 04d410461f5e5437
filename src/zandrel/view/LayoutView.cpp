#include "zandrel/view/LayoutView.h"

#include <framework/framework.h>

#include <gdiplus.h>

#include <cmath>

#include "cadrimo/CommandDispatcher.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "dovrane/LibMgr.h"
#include "resource.h"
#include "zandrel/EditDialogs.h"
#include "zandrel/GRectangle.h"
#include "zandrel/LibResources.h"
#include "zandrel/ZandrelModule.h"
#include "zandrel/view/LayoutPages.h"
#include "zandrel/view/LayoutViewContainer.h"

IMPLEMENT_DYNCREATE(CLayoutView, CScrollView)

BEGIN_MESSAGE_MAP(CLayoutView, CScrollView)
  ON_WM_CREATE()
  ON_WM_ERASEBKGND()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEMOVE()
  ON_WM_MOUSEWHEEL()
  ON_WM_KEYDOWN()
  ON_WM_KEYUP()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrintWithDialog)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreviewCommand)
END_MESSAGE_MAP()

namespace {
// Rounds half away from zero: values of 1 and more up from .5, values of 0
// and less down from -.5, so that a positive value below one step gives 0.
float RoundHalfAway(float value) {
  if (value >= 1.0f)
    return std::trunc(value + 0.5f);
  if (value <= 0.0f)
    return std::trunc(value - 0.5f);
  return std::trunc(value);
}

// The application's printer settings, locked; null without any.
DEVMODEW* LockPrinterSettings(HGLOBAL& handle) {
  handle = nullptr;
  CWinApp* app = AfxGetApp();
  if (!app)
    return nullptr;
  PRINTDLGW pd{};
  pd.lStructSize = sizeof pd;
  if (!app->GetPrinterDeviceDefaults(&pd) || !pd.hDevMode)
    return nullptr;
  handle = pd.hDevMode;
  return static_cast<DEVMODEW*>(::GlobalLock(handle));
}

void UnlockPrinterSettings(HGLOBAL handle) {
  if (handle)
    ::GlobalUnlock(handle);
}

bool ShiftHeld(UINT flags) { return (flags & MK_SHIFT) != 0; }
bool ControlHeld(UINT flags) { return (flags & MK_CONTROL) != 0; }
}  // namespace

CLayoutView::CLayoutView() { m_savedCursor = ::LoadCursorW(nullptr, IDC_ARROW); }

CLayoutView::~CLayoutView() = default;

int CLayoutView::OnCreate(LPCREATESTRUCT createStruct) { return CView::OnCreate(createStruct) == -1 ? -1 : 0; }

// In the paper colour of this view's own layout (the window class's brush
// is shared by every layout view).
BOOL CLayoutView::OnEraseBkgnd(CDC* dc) {
  CRect client;
  GetClientRect(&client);
  const COLORREF paper = m_layout ? m_layout->GetPaperColor() : RGB(255, 255, 255);
  ::SetBkColor(dc->GetSafeHdc(), paper);
  ::ExtTextOutW(dc->GetSafeHdc(), 0, 0, ETO_OPAQUE, &client, nullptr, 0, nullptr);
  return TRUE;
}

// ---------------------------------------------------------------------------
// Mapping

void CLayoutView::OnUpdate(CView* /*sender*/, LPARAM /*hint*/, CObject* /*hintObject*/) {
  if (m_layout) {
    const int w = CGraphMod::P(m_layout->PageWidth());
    const int h = CGraphMod::P(m_layout->PageHeight());
    const int z = m_layout->Zoom();
    if (z != 0) {
      m_scrollTotal = CSize(z * w / 100, z * h / 100);
      m_scrollPage = CSize(m_scrollTotal.cx / 5, m_scrollTotal.cy / 5);
      m_scrollLine = CSize(m_scrollTotal.cx / 50, m_scrollTotal.cy / 50);
      SetScrollSizes(m_layout->TheUnitMode(), m_scrollTotal, m_scrollPage, m_scrollLine);
    } else {
      m_scrollTotal = m_scrollPage = m_scrollLine = CSize(0, 0);
      SetScaleToFitSize(CSize(w, h));
    }
  }
  if (GetSafeHwnd())
    CWnd::Invalidate(TRUE);
}

CLayoutPrintMapping CLayoutView::PrinterMapping(CSize viewportExtent, int printScalePercent) {
  CLayoutPrintMapping mapping;
  const double s = printScalePercent / 100.0;
  const int a = static_cast<int>(std::trunc(viewportExtent.cx * s + 0.5));
  const int b = static_cast<int>(std::trunc(viewportExtent.cy * s + 0.5));
  mapping.extent = CSize(a, -b);
  if (s != 1.0) {
    mapping.origin = CPoint(static_cast<int>(std::trunc(a * (1.0 - s) * 0.3)),
                            static_cast<int>(std::trunc(b * (1.0 - s) * (-0.3))));
    mapping.shifted = true;
  }
  return mapping;
}

float CLayoutView::PrintResolutionScale(const DEVMODEW* settings, HDC printer) {
  int q = 0;
  if (settings && settings->dmPrintQuality > 0)
    q = settings->dmPrintQuality;
  else if (settings && settings->dmYResolution > 0)
    q = settings->dmYResolution;
  else if (printer)
    q = ::GetDeviceCaps(printer, LOGPIXELSY);
  if (q <= 0)
    q = 300;
  return 300.0f / static_cast<float>(q);
}

void CLayoutView::OnPrepareDC(CDC* dc, CPrintInfo* info) {
  if (!m_layout || !dc) {
    CScrollView::OnPrepareDC(dc, info);
    return;
  }
  if (dc->IsPrinting()) {
    CScrollView::OnPrepareDC(dc, info);
    dc->SetMapMode(m_layout->TheUnitMode());
    const CSize windowExtent = dc->GetWindowExt();
    const CSize viewportExtent = dc->GetViewportExt();
    dc->SetMapMode(MM_ISOTROPIC);
    dc->SetWindowExt(windowExtent);
    m_printPageScale = static_cast<float>(m_layout->PrintScale()) / 100.0f;
    const CLayoutPrintMapping mapping = PrinterMapping(viewportExtent, m_layout->PrintScale());
    dc->SetViewportExt(mapping.extent);
    if (mapping.shifted)
      dc->SetViewportOrg(mapping.origin);
    return;
  }
  const int z = m_layout->Zoom();
  if (z != 0) {
    CScrollView::OnPrepareDC(dc, info);
    const CSize windowExtent = dc->GetWindowExt();
    const CSize viewportExtent = dc->GetViewportExt();
    dc->SetMapMode(MM_ANISOTROPIC);
    dc->SetWindowExt(windowExtent);
    dc->SetViewportExt(z * viewportExtent.cx / 100, -(z * viewportExtent.cy / 100));
    dc->OffsetViewportOrg(m_layout->MarginX(), m_layout->MarginY());
    return;
  }
  CRect client;
  GetClientRect(&client);
  if (client.Width() == 0 || client.Height() == 0)
    return;
  CScrollView::OnPrepareDC(dc, info);
  CSize windowExtent = dc->GetWindowExt();
  CSize viewportExtent = dc->GetViewportExt();
  const int mx = m_layout->MarginX();
  const int my = m_layout->MarginY();
  windowExtent.cx -= 2 * mx;
  windowExtent.cy -= 2 * my;
  viewportExtent.cx -= 2 * mx;
  viewportExtent.cy -= 2 * my;
  dc->SetMapMode(MM_ISOTROPIC);
  dc->SetWindowExt(windowExtent);
  dc->SetViewportExt(viewportExtent);
  dc->OffsetViewportOrg(mx, my);
}

// ---------------------------------------------------------------------------
// Drawing

// The page as the screen shows it, into the context given (pictures of the
// window).
LRESULT CLayoutView::OnPrintClient(WPARAM wParam, LPARAM lParam) {
  CDC dc;
  dc.Attach(reinterpret_cast<HDC>(wParam));
  if (lParam & PRF_ERASEBKGND)
    OnEraseBkgnd(&dc);
  const int saved = dc.SaveDC();
  OnPrepareDC(&dc, nullptr);
  OnDraw(&dc);
  dc.RestoreDC(saved);
  dc.Detach();
  return 0;
}

void CLayoutView::OnDraw(CDC* dc) {
  if (!m_layout || !dc)
    return;
  dc->SetGraphicsMode(GM_ADVANCED);
  if (!dc->IsPrinting() && m_layout->ShowPageBorders()) {
    const int w = CGraphMod::P(m_layout->PageWidth());
    const int h = CGraphMod::P(m_layout->PageHeight());
    CPen outer(PS_SOLID, 3, RGB(220, 220, 220));
    CPen middle(PS_SOLID, 3, RGB(180, 180, 180));
    CPen inner(PS_SOLID, 2, RGB(128, 128, 128));
    const POINT outerLine[] = {{w + 4, 0}, {w + 4, h + 4}, {0, h + 4}};
    const POINT middleLine[] = {{w + 2, 0}, {w + 2, h + 2}, {0, h + 2}};
    const POINT innerLine[] = {{w, 0}, {w, h}, {0, h}};
    CPen* previous = dc->SelectObject(&outer);
    dc->Polyline(outerLine, 3);
    dc->SelectObject(&middle);
    dc->Polyline(middleLine, 3);
    dc->SelectObject(&inner);
    dc->Polyline(innerLine, 3);
    dc->SelectObject(previous);
  }
  m_layout->OnDraw(dc);
  Gdiplus::Graphics graphics(dc->GetSafeHdc());
  graphics.SetSmoothingMode(Gdiplus::SmoothingModeAntiAlias);
  m_lastDrawScaled = dc->IsPrinting() && !m_bPreview;
  if (m_lastDrawScaled) {
    HGLOBAL handle = nullptr;
    const DEVMODEW* settings = LockPrinterSettings(handle);
    m_printResolutionScale = PrintResolutionScale(settings, dc->GetSafeHdc());
    UnlockPrinterSettings(handle);
    graphics.SetPageUnit(Gdiplus::UnitDocument);
    graphics.SetPageScale(m_printResolutionScale);
  }
  m_layout->OnDrawPlus(&graphics, 1.0f);
  // A repaint keeps the tracker of the tracked module on the screen.
  if (m_tracked && !dc->IsPrinting())
    m_tracker.Draw(dc);
}

void CLayoutView::Invalidate(BOOL erase) {
  if (GetSafeHwnd())
    CWnd::Invalidate(erase);
}

void CLayoutView::InvalidateRect(const RECT* logicalRect, BOOL erase) {
  if (!GetSafeHwnd() || !logicalRect)
    return;
  CClientDC dc(this);
  OnPrepareDC(&dc, nullptr);
  CRect device(logicalRect);
  dc.LPtoDP(&device);
  device.NormalizeRect();
  CWnd::InvalidateRect(&device, erase);
}

// ---------------------------------------------------------------------------
// Printing

BOOL CLayoutView::OnPreparePrinting(CPrintInfo* info) {
  const BOOL direct = info->m_bDirect;
  if (m_directPrinting)
    info->m_bDirect = TRUE;
  UINT pages = 1;
  if (m_layout && m_layout->MultipagePrintOK()) {
    const std::size_t asked = m_layout->PrintCountPagesAll();
    pages = asked > 0 ? static_cast<UINT>(asked) : 1;
  }
  info->SetMaxPage(pages);
  HGLOBAL handle = nullptr;
  if (DEVMODEW* settings = LockPrinterSettings(handle)) {
    settings->dmFields |= DM_ORIENTATION;
    settings->dmOrientation = m_layout && m_layout->IsLandscape() ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    m_printResolutionScale = PrintResolutionScale(settings, nullptr);
    UnlockPrinterSettings(handle);
  }
  m_bPreview = info->m_bPreview != FALSE;
  const BOOL prepared = DoPreparePrinting(info);
  if (prepared && info->m_pPD->GetPrinterDC()) {
    // Without quality or resolution in the settings the printer's own
    // resolution counts.
    HGLOBAL again = nullptr;
    const DEVMODEW* settings = LockPrinterSettings(again);
    m_printResolutionScale = PrintResolutionScale(settings, info->m_pPD->GetPrinterDC());
    UnlockPrinterSettings(again);
  }
  info->m_bDirect = direct;
  return prepared;
}

void CLayoutView::OnPrint(CDC* dc, CPrintInfo* info) {
  if (m_layout && info)
    m_layout->PrintGotoPageAll(info->m_nCurPage);
  CScrollView::OnPrint(dc, info);
}

void CLayoutView::OnEndPrinting(CDC* dc, CPrintInfo* info) {
  CScrollView::OnEndPrinting(dc, info);
  m_bPreview = false;
  Invalidate(TRUE);
}

void CLayoutView::DirektDrucken(int direct) {
  if (direct == 0) {
    OnFilePrint();
    return;
  }
  m_directPrinting = 1;
  OnFilePrint();
  m_directPrinting = 0;
}

void CLayoutView::OnFilePrintWithDialog() { DirektDrucken(0); }
void CLayoutView::OnFilePrintPreviewCommand() { OnFilePrintPreview(); }

// ---------------------------------------------------------------------------
// Coordinates and the grid

CPoint CLayoutView::PunktUmrechnen(CPoint point, bool toLogical) {
  CClientDC dc(this);
  OnPrepareDC(&dc, nullptr);
  if (toLogical)
    dc.DPtoLP(&point);
  else
    dc.LPtoDP(&point);
  return point;
}

CPoint CLayoutView::ToLogical(CPoint device) { return PunktUmrechnen(device, true); }

float CLayoutView::SnapToGrid(int logical, float grid) {
  if (grid <= 0.0f)
    return static_cast<float>(logical) / 100.0f;
  return RoundHalfAway(static_cast<float>(logical) / (grid * 100.0f)) * grid;
}

float CLayoutView::Point2cm(int logical) const {
  return SnapToGrid(logical, m_layout ? m_layout->GridWidth() : 0.1f);
}

void CLayoutView::ZoomInOut(int direction) {
  if (m_layout)
    m_layout->ZoomInOut(direction);
}

bool CLayoutView::CanZoomInOut(int direction) const { return m_layout && m_layout->CanZoomInOut(direction); }

// ---------------------------------------------------------------------------
// The tracker

CRect CLayoutView::DeviceBounds(CGRectangle* module, bool withChildren) {
  CRect bounds = module->BoundingRect(withChildren);
  CClientDC dc(this);
  OnPrepareDC(&dc, nullptr);
  dc.LPtoDP(&bounds);
  bounds.NormalizeRect();
  return bounds;
}

void CLayoutView::GraphmodMarkieren(const CGRectangle* module, bool withChildren) {
  if (!module)
    return;
  if (const_cast<CGRectangle*>(module)->BoundingRect(withChildren).IsRectEmpty())
    return;
  m_tracker.m_rect = DeviceBounds(const_cast<CGRectangle*>(module), withChildren);
  m_tracker.m_nStyle = CRectTracker::hatchedBorder;
  m_tracked = const_cast<CGRectangle*>(module);
  CClientDC screen(this);
  m_tracker.Draw(&screen);
}

void CLayoutView::TrackerLoeschen() {
  if (!m_tracked)
    return;
  m_tracked = nullptr;
  CRect area;
  m_tracker.GetTrueRect(&area);
  CWnd::InvalidateRect(&area, TRUE);
}

void CLayoutView::TrackerNeuePosition(CRect& oldArea, CGRectangle* module) {
  if (!module)
    return;
  CClientDC dc(this);
  OnPrepareDC(&dc, nullptr);
  CRect moved = m_tracker.m_rect;
  dc.DPtoLP(&moved);
  moved.NormalizeRect();
  const CRect before = module->BoundingRect(false);
  const float dx = Point2cm(moved.left - before.left);
  const float dy = Point2cm(moved.top - before.top);
  const float width = Point2cm(moved.Width());
  const float height = Point2cm(moved.Height());
  CWnd::InvalidateRect(&oldArea, TRUE);
  module->ShiftPos(dx, dy, false);
  module->SetSize(width, height, false);
  Invalidate(TRUE);
}

// A module that goes is forgotten as the tracked one too, so that no
// later button press reaches it.
bool CLayoutView::ObjectLeaves(const CGRectangle* module) {
  if (module && module == m_tracked)
    m_tracked = nullptr;
  if (module && module == m_underMouse) {
    m_underMouse = nullptr;
    return true;
  }
  return false;
}

HCURSOR CLayoutView::ShowCursorFromResource(UINT id) {
  m_lastCursorId = id;
  HCURSOR cursor = ::LoadCursorW(ZandrelInstanceHandle(), MAKEINTRESOURCEW(id));
  return ::SetCursor(cursor);
}

// ---------------------------------------------------------------------------
// Mouse

void CLayoutView::ModulesAt(CPoint logical, CObList& out) {
  if (m_layout)
    m_layout->HitTestFindAll(logical, &out);
}

namespace {
template <class Visit>
void ForEachModule(CObList& modules, Visit visit) {
  for (POSITION position = modules.GetHeadPosition(); position;)
    visit(static_cast<CGRectangle*>(modules.GetNext(position)));
}
}  // namespace

void CLayoutView::OnLButtonDown(UINT flags, CPoint point) {
  if (!m_layout)
    return;
  if (m_tracked) {
    m_tracked = nullptr;
    CRect area;
    m_tracker.GetTrueRect(&area);
    if (area.PtInRect(point)) {
      CGRectangle* module = m_layout->HitTest(ToLogical(m_tracker.m_rect.CenterPoint()));
      const HCURSOR previous = ShowCursorFromResource(171);
      if (m_tracker.Track(this, point, FALSE)) {
        if (module)
          TrackerNeuePosition(area, module);
      } else {
        CWnd::InvalidateRect(&area, TRUE);
      }
      ::SetCursor(previous);
    } else {
      CWnd::InvalidateRect(&area, TRUE);
    }
    return;
  }
  const CPoint logical = ToLogical(point);
  CGRectangle* module = m_layout->HitTest(logical);
  if (!module)
    return;
  if (m_layout->EditMode() == 0) {
    CObList modules;
    ModulesAt(logical, modules);
    ForEachModule(modules, [&](CGRectangle* m) { m->OnBtnDown(flags, logical); });
    return;
  }
  if (ControlHeld(flags)) {
    m_tracker.m_rect = DeviceBounds(module, false);
    m_tracker.m_nStyle = CRectTracker::hatchedBorder;
    CRect area;
    m_tracker.GetTrueRect(&area);
    const HCURSOR previous = ShowCursorFromResource(170);
    const BOOL changed = m_tracker.Track(this, point, FALSE);
    ::SetCursor(previous);
    if (changed)
      TrackerNeuePosition(area, module);
  } else if (ShiftHeld(flags)) {
    GraphmodMarkieren(module, false);
  }
}

void CLayoutView::OnLButtonUp(UINT flags, CPoint point) {
  TrackerLoeschen();
  if (!m_layout)
    return;
  const CPoint logical = ToLogical(point);
  CObList modules;
  ModulesAt(logical, modules);
  ForEachModule(modules, [&](CGRectangle* m) { m->OnBtnUp(flags, logical); });
}

void CLayoutView::OnLButtonDblClk(UINT flags, CPoint point) {
  TrackerLoeschen();
  if (!m_layout)
    return;
  const CPoint logical = ToLogical(point);
  CGRectangle* module = m_layout->HitTest(logical);
  if (!module) {
    m_layout->OnPopupDialog();
    return;
  }
  if (m_layout->EditMode() != 0 && ShiftHeld(flags)) {
    CObList modules;
    ModulesAt(logical, modules);
    ForEachModule(modules, [&](CGRectangle* m) { m->OnDlbClick(flags, logical); });
  } else {
    module->OnDlbClick(flags, logical);
  }
}

void CLayoutView::OnMouseMove(UINT flags, CPoint point) {
  if (!m_layout)
    return;
  const CPoint logical = ToLogical(point);
  if (m_layout->EditMode() != 0 && m_layout->ViewPage())
    m_layout->ViewPage()->ShowPosition(Point2cm(logical.x), Point2cm(logical.y));
  CGRectangle* module = m_layout->HitTest(logical);
  if (!module)
    return;
  if (module != m_underMouse) {
    if (m_underMouse)
      m_underMouse->OnMouseLeave(flags);
    m_underMouse = module;
    module->OnMouseEnter(flags);
  }
  CObList modules;
  ModulesAt(logical, modules);
  ForEachModule(modules, [&](CGRectangle* m) { m->OnMouseMove(flags, logical); });
}

BOOL CLayoutView::OnMouseWheel(UINT flags, short delta, CPoint point) {
  if (!m_layout || m_layout->EditMode() != 0)
    return CScrollView::OnMouseWheel(flags, delta, point);
  CPoint client = point;
  ScreenToClient(&client);
  const CPoint logical = ToLogical(client);
  CObList modules;
  ModulesAt(logical, modules);
  bool consumed = false;
  ForEachModule(modules, [&](CGRectangle* m) { consumed = m->OnMouseWheel(flags, delta, logical) != 0 || consumed; });
  if (consumed)
    return TRUE;
  return CScrollView::OnMouseWheel(flags, delta, point);
}

// ---------------------------------------------------------------------------
// Keys

void CLayoutView::OnKeyDown(UINT key, UINT repeat, UINT flags) {
  if (key == VK_CONTROL && m_layout && m_layout->EditMode() != 0)
    m_savedCursor = ShowCursorFromResource(172);
  const MSG* current = GetCurrentMessage();
  SendMessageToDescendants(WM_KEYDOWN, key, current ? current->lParam : MAKELPARAM(repeat, flags), TRUE, TRUE);
  if (m_underMouse) {
    bool taken = false;
    if (key >= VK_PRIOR && key <= VK_DOWN)
      taken = m_underMouse->OnArrowKey(key, flags);
    if (!taken)
      taken = m_underMouse->OnKeyDown(key, flags);
    if (taken)
      return;
  }
  Default();
}

void CLayoutView::OnKeyUp(UINT key, UINT repeat, UINT flags) {
  if (m_savedCursor)
    ::SetCursor(m_savedCursor);
  m_lastCursorId = 0;
  const MSG* current = GetCurrentMessage();
  SendMessageToDescendants(WM_KEYUP, key, current ? current->lParam : MAKELPARAM(repeat, flags), TRUE, TRUE);
  Default();
}

// ---------------------------------------------------------------------------
// The context menu

namespace {
// The positions of the sub-menus in the first pop-up of menu 163.
int FindSubMenu(CMenu* popup, UINT containedId) {
  for (int i = 0; i < popup->GetMenuItemCount(); ++i) {
    CMenu* sub = popup->GetSubMenu(i);
    if (sub && sub->GetMenuState(containedId, MF_BYCOMMAND) != static_cast<UINT>(-1))
      return i;
  }
  return -1;
}
}  // namespace

bool CLayoutView::PrepareContextMenu(CMenu& menu, CGRectangle* module) {
  {
    CSwitchResourceDefault resources(ZandrelInstanceHandle());
    if (!menu.LoadMenu(IDR_LV_CONTEXT))
      return false;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup || !m_layout)
    return false;
  popup->EnableMenuItem(kAutoPrint, MF_BYCOMMAND | (m_layout->AutoDruckMoeglich() ? MF_ENABLED : MF_GRAYED));
  popup->CheckMenuItem(kAutoPrint, MF_BYCOMMAND | (m_layout->AutoDrucken() > 0 ? MF_CHECKED : MF_UNCHECKED));
  if (module) {
    const UINT textId = module->SpecialMenuTextIDS();
    if (textId != 0)
      popup->ModifyMenu(kSpecial, MF_BYCOMMAND | MF_STRING, kSpecial, LoadZandrelString(textId));
    else
      popup->EnableMenuItem(kSpecial, MF_BYCOMMAND | MF_GRAYED);
    popup->EnableMenuItem(kUndoMove, MF_BYCOMMAND | (module->RevertAvailable() ? MF_ENABLED : MF_GRAYED));
    popup->EnableMenuItem(kExportHtml,
                          MF_BYCOMMAND | (module->ExportDatenAlsHtmlVerfuegbar() ? MF_ENABLED : MF_GRAYED));
  } else {
    const UINT first = popup->GetMenuItemID(0);
    popup->ModifyMenu(0, MF_BYPOSITION | MF_STRING, first, LoadZandrelString(IDS_LV_PROPERTIES_OF));
    popup->ModifyMenu(kSpecial, MF_BYCOMMAND | MF_STRING, kSpecial, LoadZandrelString(IDS_LV_EDIT_MODE));
    popup->CheckMenuItem(kSpecial, MF_BYCOMMAND | (m_layout->EditMode() ? MF_CHECKED : MF_UNCHECKED));
    if (!m_layout->EditModeAllowed())
      popup->EnableMenuItem(kSpecial, MF_BYCOMMAND | MF_GRAYED);
    for (UINT id : {kMoveResize, kUndoMove, kDuplicate, kChangeOrder, kDeleteModule})
      popup->EnableMenuItem(id, MF_BYCOMMAND | MF_GRAYED);
    popup->EnableMenuItem(kExportHtml, MF_BYCOMMAND | MF_GRAYED);
  }
  if (m_layout->EditMode() == 0) {
    const int edit = FindSubMenu(popup, kMoveResize);
    if (edit >= 0)
      popup->EnableMenuItem(static_cast<UINT>(edit), MF_BYPOSITION | MF_GRAYED);
  }
  return true;
}

void CLayoutView::OnRButtonDown(UINT flags, CPoint point) {
  TrackerLoeschen();
  if (!m_layout)
    return;
  m_contextPoint = ToLogical(point);
  CGRectangle* module = m_layout->HitTest(m_contextPoint);
  if (ShiftHeld(flags)) {
    OnContextCommand(kExportClipboard);
    if (module)
      GraphmodMarkieren(module, true);
    return;
  }
  CMenu menu;
  if (!PrepareContextMenu(menu, module))
    return;
  CPoint screen = point;
  ClientToScreen(&screen);
  const UINT id = static_cast<UINT>(
      menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD, screen.x, screen.y, this));
  if (id != 0)
    OnContextCommand(id);
}

void CLayoutView::OnContextCommand(UINT id) {
  if (!m_layout)
    return;
  CGRectangle* module = m_layout->HitTest(m_contextPoint);
  switch (id) {
    case kProperties:
      if (module) {
        module->OnPopupDialog();
      } else {
        CSelectGraphmodDialog dialog(m_layout, this);
        if (dialog.DoModal() == IDOK && dialog.m_module)
          dialog.m_module->OnPopupDialog();
      }
      break;
    case kLayout:
      m_layout->OnPopupDialog();
      break;
    case kMoveResize:
      if (module) {
        m_tracker.m_rect = DeviceBounds(module, false);
        m_tracker.m_nStyle = CRectTracker::resizeOutside | CRectTracker::dottedLine;
        m_tracker.m_nHandleSize = 6;
        m_tracked = module;
        CClientDC screen(this);
        m_tracker.Draw(&screen);
      }
      break;
    case kUndoMove:
      if (module)
        module->Revert();
      break;
    case kNewModule: {
      CGraphMod* owner = module ? static_cast<CGraphMod*>(module) : m_layout;
      CGraphMod* created = owner->NeuesSubmodul2();
      if (created && created->IsKindOf(RUNTIME_CLASS(CGRectangle))) {
        auto* rectangle = static_cast<CGRectangle*>(created);
        rectangle->ShiftPos(Point2cm(m_contextPoint.x) - rectangle->XPos(),
                            Point2cm(m_contextPoint.y) - rectangle->YPos(), true);
      }
      Invalidate(TRUE);
      break;
    }
    case kDuplicate:
      if (module) {
        GraphmodMarkieren(module, true);
        if (CGraphMod* copy = module->Klonen(nullptr)) {
          if (copy->IsKindOf(RUNTIME_CLASS(CGRectangle)))
            static_cast<CGRectangle*>(copy)->ShiftPos(1.0f, 1.0f, false);
          if (CCommandDispatcher* dispatcher = m_layout->CommandDispatcher())
            dispatcher->ProcessCommand(L"RepaintTree", 1);
        }
        TrackerLoeschen();
        Invalidate(TRUE);
      }
      break;
    case kChangeOrder:
      ChangeOrder();
      Invalidate(TRUE);
      break;
    case kDeleteModule:
      if (module && module->ContainerModule()) {
        GraphmodMarkieren(module, true);
        if (m_underMouse)
          m_underMouse->OnMouseLeave(0);
        m_underMouse = nullptr;
        CModule* parent = module->ContainerModule();
        TrackerLoeschen();
        if (parent->IsKindOf(RUNTIME_CLASS(CGraphMod)))
          static_cast<CGraphMod*>(parent)->SubmodulLoeschen(module, false);
        Invalidate(TRUE);
      }
      break;
    case kSpecial:
      if (module)
        module->OnSpecial(m_contextPoint);
      else
        m_layout->SetEditMode(m_layout->EditMode() ? 0 : 1);
      break;
    case kExportFile:
    case kExportClipboard: {
      int format = 1;
      if (CResourceSea* application = CSeaBase::ApplicationSea())
        application->LookupInt(lookup::read_only, L"GraphicsExportFormat2", format, 0);
      CGraphMod* source = module ? static_cast<CGraphMod*>(module) : m_layout;
      source->ExportAlsGrafikDatei(format, id == kExportFile, nullptr);
      break;
    }
    case kExportHtml:
      if (module)
        module->ExportDatenAlsHtmlAusfuehren();
      break;
    case kPrintView:
      DirektDrucken(0);
      break;
    case kAutoPrint:
      m_layout->AutoDrucken(1 - m_layout->AutoDrucken());
      break;
    default:
      break;
  }
}

void CLayoutView::ChangeOrder() {
  CObList modules;
  ModulesAt(m_contextPoint, modules);
  CReihenfolgeGMDialog dialog(&modules, m_layout, this);
  if (dialog.DoModal() != IDOK)
    return;
  ApplyOrder(dialog.m_operation, dialog.m_a, dialog.m_b);
}

void CLayoutView::ApplyOrder(int operation, CGraphMod* a, CGraphMod* b) {
  if (!a || !a->ContainerModule())
    return;
  CModule* parentA = a->ContainerModule();
  switch (operation) {
    case 1:
      if (b && b != parentA) {
        parentA->RemoveModule(a);
        b->AddModule(a);
      }
      break;
    case 2:
    case 3:
      if (b && b->ContainerModule()) {
        parentA->RemoveModule(a);
        CModule* parentB = b->ContainerModule();
        CObList& list = parentB->SubModules();
        POSITION at = list.Find(b);
        if (operation == 2)
          list.InsertAfter(at, a);
        else
          list.InsertBefore(at, a);
        a->SetParent(parentB);
      }
      break;
    case 4:
      parentA->SubModules().RemoveAt(parentA->SubModules().Find(a));
      parentA->SubModules().AddTail(a);
      break;
    case 5:
      parentA->SubModules().RemoveAt(parentA->SubModules().Find(a));
      parentA->SubModules().AddHead(a);
      break;
    default:
      break;
  }
  m_layout->SetLayoutModified(true);
}
