/*
 * Hosts a scope in three kinds of window, lays it out again on every resize, forwards mouse, wheel
 * and keyboard input to it, and hands curve and scaling calls straight through. The button control
 * makes its scope in Create and the container window in OnCreate; both tear it down in OnDestroy,
 * so their pointer is null outside that span. The view holds a scope from constructor to
 * destructor, and its handlers rely on that. Mouse input takes one of two routes: to the direct
 * children of the panes window, or to every descendant of the host.
 */
#include "scope/ScopeHosts.h"

#include "scope/CnScope.h"

namespace {

// Going through short and WORD keeps the sign of each coordinate in its 16 bits. Screen points
// left of or above the primary monitor are negative: (-5, 10) packs to 0x000AFFFB, and a receiver
// reading the low word as signed gets -5 back.
LPARAM PunktParameter(CPoint punkt) {
  return MAKELPARAM(static_cast<WORD>(static_cast<short>(punkt.x)), static_cast<WORD>(static_cast<short>(punkt.y)));
}

struct Sendung {
  UINT message;
  WPARAM wParam;
  LPARAM lParam;
};

BOOL CALLBACK AnFenster(HWND hwnd, LPARAM daten) {
  const auto* s = reinterpret_cast<const Sendung*>(daten);
  ::SendMessage(hwnd, s->message, s->wParam, s->lParam);
  // TRUE keeps the enumeration going; FALSE would stop it at the first descendant.
  return TRUE;
}

// Lays the scope out into the host's client area.
void InsFenster(CWnd* fenster, CnScope* scope) {
  // WM_SIZE can arrive before the scope has been made or after teardown has cleared the pointer;
  // there is nothing to lay out then.
  if (!scope)
    return;
  CRect client;
  fenster->GetClientRect(&client);
  scope->OnSize(client);
}

// Track curves: centred y zoom, y always from 0, no owner x item, popup variant 1.
void FuerTracks(CnScope& s) {
  s.SetzeYZoomZentriert(true);
  s.SetzeYAutoscaleImmerMitNull(true);
  s.BesitzerAbsXAchseMoeglich(false);
  s.SetzePopupMenueFunktion(1);
}

void FuerSpektren(CnScope& s) {
  s.SetzeYZoomZentriert(false);
  s.SetzeYAutoscaleImmerMitNull(false);
}

// The scope's windows and then the scope go; the pointer is cleared.
void ScopeAbbauen(CnScope*& scope) {
  // Takes the pointer by reference so the host's own member becomes null. Later handlers then see
  // that there is no scope, the delete in the host's destructor does nothing, and a second call
  // returns at once.
  if (!scope)
    return;
  scope->DestroyWindows();
  delete scope;
  scope = nullptr;
}

// Works on a copy of the point, so the caller's point stays in client coordinates and can still go
// to the base class handler.
CPoint AufBildschirm(CWnd* fenster, CPoint punkt) {
  fenster->ClientToScreen(&punkt);
  return punkt;
}

}  // namespace

// Sends synchronously to one level of children only, in z order. A null window or one without a
// handle is ignored, so callers may pass PanesWindow() unchecked.
void ScopeMaus::AnKinder(CWnd* fenster, UINT message, WPARAM wParam, CPoint punkt) {
  if (!fenster || !fenster->GetSafeHwnd())
    return;
  const LPARAM lParam = PunktParameter(punkt);
  for (HWND kind = ::GetWindow(fenster->GetSafeHwnd(), GW_CHILD); kind; kind = ::GetWindow(kind, GW_HWNDNEXT))
    ::SendMessage(kind, message, wParam, lParam);
}

void ScopeMaus::AnNachkommen(CWnd* fenster, UINT message, WPARAM wParam, CPoint punkt) {
  if (!fenster || !fenster->GetSafeHwnd())
    return;
  // The message data can live on the stack because both EnumChildWindows and SendMessage return
  // only when the receivers are done. EnumChildWindows also visits nested children, which AnKinder
  // does not.
  Sendung s{message, wParam, PunktParameter(punkt)};
  ::EnumChildWindows(fenster->GetSafeHwnd(), AnFenster, reinterpret_cast<LPARAM>(&s));
}

// ---- control

IMPLEMENT_DYNAMIC(CnScopeCtrl, CButton)

BEGIN_MESSAGE_MAP(CnScopeCtrl, CButton)
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_KEYUP()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CnScopeCtrl::~CnScopeCtrl() { delete m_scope; }

BOOL CnScopeCtrl::Create(const CRect& rect) {
  // A repeated call keeps the existing scope with its settings and only runs its Create again. The
  // reduced layout flag is therefore read just when a new scope is made, and changing it later has
  // no effect on a live one.
  if (!m_scope) {
    m_scope = new CnScope;
    m_scope->ReduzierteFormLayout(m_reduziert);
    m_scope->HatStatischeKurven(true);
  }
  return m_scope->Create(this, rect);
}

void CnScopeCtrl::PreSubclassWindow() {
  CButton::PreSubclassWindow();
  // Replaces whatever button type the dialog template gave, so Windows asks for drawing through
  // WM_DRAWITEM and DrawItem gets called. Clearing the whole type mask first matters because
  // button types are values, not independent bits.
  ModifyStyle(BS_TYPEMASK, BS_OWNERDRAW);
}

// Draws nothing itself: a paint request just lays the scope out again in the item rectangle.
void CnScopeCtrl::DrawItem(LPDRAWITEMSTRUCT dis) {
  if (m_scope)
    m_scope->OnSize(CRect(dis->rcItem));
}

void CnScopeCtrl::OnSize(UINT type, int cx, int cy) {
  CButton::OnSize(type, cx, cy);
  InsFenster(this, m_scope);
}

void CnScopeCtrl::OnDestroy() {
  // WM_DESTROY reaches a parent before its children are destroyed, so the scope can still take
  // down its own windows in order here.
  ScopeAbbauen(m_scope);
  CButton::OnDestroy();
}

void CnScopeCtrl::OnKeyUp(UINT taste, UINT wiederholung, UINT flags) {
  // The scope gets the key first; the button sees it only when there is no scope or the scope did
  // not use it.
  if (!m_scope || !m_scope->Tastatursteuerung(taste))
    CButton::OnKeyUp(taste, wiederholung, flags);
}

void CnScopeCtrl::OnLButtonUp(UINT flags, CPoint punkt) {
  if (m_scope)
    ScopeMaus::AnKinder(m_scope->PanesWindow(), WM_LBUTTONUP, flags, AufBildschirm(this, punkt));
  CButton::OnLButtonUp(flags, punkt);
  // Key messages go to the focused window, so taking the focus on a click is what lets OnKeyUp
  // steer the scope afterwards.
  SetFocus();
}

void CnScopeCtrl::OnMouseMove(UINT flags, CPoint punkt) {
  ScopeMaus::AnNachkommen(this, WM_MOUSEMOVE, flags, AufBildschirm(this, punkt));
  CButton::OnMouseMove(flags, punkt);
}

void CnScopeCtrl::OnRButtonDown(UINT flags, CPoint punkt) {
  // The right click passes on the point in this control's client coordinates, whereas the move and
  // button-up handlers convert it to screen coordinates first.
  ScopeMaus::AnNachkommen(this, WM_RBUTTONDOWN, flags, punkt);
  CButton::OnRButtonDown(flags, punkt);
}

BOOL CnScopeCtrl::OnMouseWheel(UINT flags, short delta, CPoint punkt) {
  if (m_scope)
    m_scope->MausradSteuerung(flags, delta < 1, punkt);
  return TRUE;
}

// Needs a live scope, as do the pass-through calls below that use m_scope without a check: call
// them after Create and before the window is destroyed.
void CnScopeCtrl::VorbereitenFuerTracks() { FuerTracks(*m_scope); }

void CnScopeCtrl::AlleKurvenAbmelden() { m_scope->AlleKurvenAbmelden(); }
void CnScopeCtrl::Autoscale(int achsen) { m_scope->AutoscaleAusfuehren(achsen, -1); }
void CnScopeCtrl::KurveAbmelden(int id) { m_scope->KurveAbmelden(id); }
// The conversion to 64 bits extends the sign, so a negative id turns into a very large one: -1
// becomes 18446744073709551615. The other id casts here behave alike.
void CnScopeCtrl::KurveAusblenden(int id, bool aus) { m_scope->KurveAusblenden(static_cast<std::uint64_t>(id), aus); }
bool CnScopeCtrl::KurveIstAusgeblendet(int id) const { return m_scope->KurveIstAusgeblendet(id); }
unsigned CnScopeCtrl::KurvenFarbe(int id) const { return m_scope->KurvenFarbe(static_cast<std::uint64_t>(id)); }
void CnScopeCtrl::KurvenFarbeSetzen(int id, unsigned farbe) {
  m_scope->KurvenFarbeSetzen(static_cast<std::uint64_t>(id), farbe);
}
unsigned CnScopeCtrl::KurvenPane(int id) const { return m_scope->KurvenPane(static_cast<std::uint64_t>(id)); }
void CnScopeCtrl::KurvenPaneSetzen(int id, unsigned pane) {
  m_scope->KurvenPaneSetzen(static_cast<std::uint64_t>(id), pane);
}
void CnScopeCtrl::LegendeZeigen(bool beiseite) { m_scope->LegendeZeigen(beiseite); }
void CnScopeCtrl::NeueDaten(int id, const CVisDataItem* item) { m_scope->NeueDaten(id, item, true); }
int CnScopeCtrl::NeueKurveAnmelden(const CVisDataItem* item, bool kopie, unsigned farbe, unsigned pane, int id) {
  return m_scope->NeueKurveAnmelden(item, kopie, farbe, pane, id);
}
void CnScopeCtrl::SetEditMode(bool an) { m_scope->m_editMode = an; }
void CnScopeCtrl::SkalaAktualisieren() { m_scope->SkalaAktualisieren(); }
void CnScopeCtrl::VorbereitenFuerSpektren() {
  if (m_scope)
    FuerSpektren(*m_scope);
}

// ---- view

IMPLEMENT_DYNCREATE(CnScopeView, CView)

BEGIN_MESSAGE_MAP(CnScopeView, CView)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_KEYUP()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_MOUSEMOVE()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
  ON_WM_MOUSEACTIVATE()
  ON_MESSAGE(WM_SCOPE_DRUCKEN, OnScopeDrucken)
  ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrint)
  ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
END_MESSAGE_MAP()

CnScopeView::CnScopeView() : m_scope(new CnScope) {}

CnScopeView::~CnScopeView() {
  if (m_scope)
    m_scope->DestroyWindows();
  delete m_scope;
}

int CnScopeView::OnCreate(LPCREATESTRUCT cs) {
  if (CView::OnCreate(cs) == -1)
    return -1;
  CRect client;
  GetClientRect(&client);
  // Translates the scope's success flag into the WM_CREATE convention, where 0 goes on and -1
  // makes the window creation fail.
  return m_scope->Create(this, client) ? 0 : -1;
}

void CnScopeView::OnSize(UINT type, int cx, int cy) {
  CView::OnSize(type, cx, cy);
  InsFenster(this, m_scope);
}

void CnScopeView::OnKeyUp(UINT taste, UINT wiederholung, UINT flags) {
  if (!m_scope->Tastatursteuerung(taste))
    CView::OnKeyUp(taste, wiederholung, flags);
}

BOOL CnScopeView::OnMouseWheel(UINT flags, short delta, CPoint punkt) {
  m_scope->MausradSteuerung(flags, delta < 1, punkt);
  return TRUE;
}

void CnScopeView::OnLButtonDown(UINT flags, CPoint punkt) {
  ScopeMaus::AnKinder(m_scope->PanesWindow(), WM_LBUTTONDOWN, flags, AufBildschirm(this, punkt));
}

void CnScopeView::OnLButtonUp(UINT flags, CPoint punkt) {
  ScopeMaus::AnKinder(m_scope->PanesWindow(), WM_LBUTTONUP, flags, AufBildschirm(this, punkt));
  SetFocus();
}

void CnScopeView::OnMouseMove(UINT flags, CPoint punkt) {
  ScopeMaus::AnKinder(m_scope->PanesWindow(), WM_MOUSEMOVE, flags, AufBildschirm(this, punkt));
}

void CnScopeView::OnRButtonDown(UINT flags, CPoint punkt) {
  ScopeMaus::AnNachkommen(this, WM_RBUTTONDOWN, flags, punkt);
  CView::OnRButtonDown(flags, punkt);
}

// A click into a view of another frame (a floating scope over a main
// window) must not take the activation from the window the user works in.
int CnScopeView::OnMouseActivate(CWnd* topWnd, UINT hitTest, UINT message) {
  CFrameWnd* frame = GetParentFrame();
  const HWND top = topWnd ? topWnd->GetSafeHwnd() : nullptr;
  const HWND rahmen = frame ? frame->GetSafeHwnd() : nullptr;
  // Normal activation needs the clicked top-level window to be this view's frame or to contain it,
  // as a main window contains an MDI child frame. If just one of the two handles is missing, the
  // click does not activate either.
  if (top != rahmen && !(top && rahmen && ::IsChild(top, rahmen)))
    return MA_NOACTIVATE;
  return CView::OnMouseActivate(topWnd, hitTest, message);
}

LRESULT CnScopeView::OnScopeDrucken(WPARAM wParam, LPARAM) {
  if (wParam != 0)
    OnFilePrintPreview();
  else
    OnFilePrint();
  return 0;
}

BOOL CnScopeView::OnPreparePrinting(CPrintInfo* info) {
  info->SetMaxPage(1);
  // Must be set before DoPreparePrinting, which reads m_bDirect to decide whether to show the
  // print dialog. The scope's own preparation has already run by the time a user can cancel there.
  if (m_direktDruck)
    info->m_bDirect = TRUE;
  m_scope->DruckenVorbereiten();
  return DoPreparePrinting(info);
}

void CnScopeView::OnPrint(CDC* dc, CPrintInfo* /*info*/) { m_scope->Drucken(dc); }

// CView declares OnDraw pure virtual, so an override has to exist. Printing does not pass through
// it, since OnPrint hands the device context directly to the scope.
void CnScopeView::OnDraw(CDC* /*dc*/) {}

void CnScopeView::OnInitialUpdate() { CView::OnInitialUpdate(); }

void CnScopeView::DirektDrucken(bool direkt) {
  // The flag holds only while OnFilePrint runs, which calls OnPreparePrinting before it returns.
  // Resetting it afterwards lets the next ordinary print command show its dialog again.
  m_direktDruck = direkt;
  OnFilePrint();
  m_direktDruck = false;
}

void CnScopeView::DruckTexteSetzen(const CString& titel, const CString& untertitel1, const CString& untertitel2) {
  TitelSetzen(titel);
  m_scope->m_untertitel1 = untertitel1;
  m_scope->m_untertitel2 = untertitel2;
}

void CnScopeView::TitelSetzen(const CString& titel) {
  m_scope->TitelSetzen(titel);
  // The title may be set before the window exists; the scope keeps it and only the window text is
  // skipped.
  if (GetSafeHwnd())
    SetWindowText(titel);
}

void CnScopeView::VorbereitenFuerTracks() { FuerTracks(*m_scope); }

void CnScopeView::VorbereitenFuerSpektren() { FuerSpektren(*m_scope); }

std::int64_t CnScopeView::NeueKurveAnmelden(const CVisDataItem* item, bool kopie, unsigned farbe, unsigned pane,
                                            std::int64_t id) {
  // The id is narrowed to int on the way in, so only ids within the int range arrive unchanged.
  return m_scope->NeueKurveAnmelden(item, kopie, farbe, pane, static_cast<int>(id));
}
void CnScopeView::NeueDaten(std::int64_t id, const CVisDataItem* item, bool pruefen) {
  m_scope->NeueDaten(id, item, pruefen);
}
void CnScopeView::AlleKurvenAbmelden() { m_scope->AlleKurvenAbmelden(); }
void CnScopeView::Autoscale(int achsen) { m_scope->AutoscaleAusfuehren(achsen, -1); }
void CnScopeView::KurveAbmelden(std::int64_t id) { m_scope->KurveAbmelden(id); }
void CnScopeView::KurveAusblenden(std::int64_t id, bool aus) {
  m_scope->KurveAusblenden(static_cast<std::uint64_t>(id), aus);
}
bool CnScopeView::KurveIstAusgeblendet(int id) const { return m_scope->KurveIstAusgeblendet(id); }
unsigned CnScopeView::KurvenFarbe(std::int64_t id) const {
  return m_scope->KurvenFarbe(static_cast<std::uint64_t>(id));
}
void CnScopeView::KurvenFarbeSetzen(std::int64_t id, unsigned farbe) {
  m_scope->KurvenFarbeSetzen(static_cast<std::uint64_t>(id), farbe);
}
unsigned CnScopeView::KurvenPane(std::int64_t id) const { return m_scope->KurvenPane(static_cast<std::uint64_t>(id)); }
void CnScopeView::KurvenPaneSetzen(std::int64_t id, unsigned pane) {
  m_scope->KurvenPaneSetzen(static_cast<std::uint64_t>(id), pane);
}
void CnScopeView::SetEditMode(bool an) { m_scope->m_editMode = an; }
void CnScopeView::SkalaAktualisieren() { m_scope->SkalaAktualisieren(); }
void CnScopeView::Einfrieren(bool an) { m_scope->Einfrieren(an); }
void CnScopeView::StatischeKurven(bool an) { m_scope->HatStatischeKurven(an); }

// ---- container window

IMPLEMENT_DYNAMIC(CnScopeContainerWindow, CWnd)

BEGIN_MESSAGE_MAP(CnScopeContainerWindow, CWnd)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_SIZE()
  ON_WM_LBUTTONDBLCLK()
  ON_WM_RBUTTONDOWN()
  ON_WM_MOUSEWHEEL()
END_MESSAGE_MAP()

CnScopeContainerWindow::~CnScopeContainerWindow() {
  // Destroying the window here still reaches this class's OnDestroy, which deletes the scope and
  // clears the pointer. The delete below therefore acts only on a scope that is still left without
  // a window.
  if (GetSafeHwnd())
    DestroyWindow();
  delete m_scope;
}

BOOL CnScopeContainerWindow::Create(CWnd* parent, const CRect& rect, DWORD style, UINT id) {
  LPCWSTR klasse = L"STATIC";
  try {
    // CS_DBLCLKS is required for OnLButtonDblClk to be called at all, and the hollow brush keeps
    // the background from being filled. If registration throws, the system class "STATIC" stays in
    // place and creation goes on with it after the message.
    klasse = AfxRegisterWndClass(CS_VREDRAW | CS_HREDRAW | CS_DBLCLKS, nullptr,
                                 static_cast<HBRUSH>(::GetStockObject(HOLLOW_BRUSH)));
  } catch (CResourceException* e) {
    e->Delete();
    AfxMessageBox(L"Couldn't register window class for ScopeContainerWindow! (Already registered?)");
  }
  return CWnd::Create(klasse, kKlassenName, style, rect, parent, id);
}

int CnScopeContainerWindow::OnCreate(LPCREATESTRUCT cs) {
  if (CWnd::OnCreate(cs) == -1)
    return -1;
  if (!m_scope)
    m_scope = new CnScope;
  CRect client;
  GetClientRect(&client);
  if (!m_scope->Create(this, client))
    return -1;
  m_scope->LegendeZeigen(false);
  m_scope->HatStatischeKurven(true);
  return 0;
}

void CnScopeContainerWindow::OnDestroy() {
  // The user is told while the scope still exists, so it can still reach it through DasScope. The
  // user is not owned: it must outlive this window or be detached with SetUser(nullptr).
  if (m_user)
    m_user->OnScopeDestruction();
  ScopeAbbauen(m_scope);
  CWnd::OnDestroy();
}

void CnScopeContainerWindow::OnSize(UINT type, int cx, int cy) {
  CWnd::OnSize(type, cx, cy);
  InsFenster(this, m_scope);
}

void CnScopeContainerWindow::OnLButtonDblClk(UINT flags, CPoint punkt) {
  if (m_user)
    m_user->OnDblClick(flags, punkt);
  CWnd::OnLButtonDblClk(flags, punkt);
}

void CnScopeContainerWindow::OnRButtonDown(UINT flags, CPoint punkt) {
  // Ctrl with the right button belongs to the user and stops here, with the point in screen
  // coordinates. Without a user the click is forwarded like a plain one.
  if ((flags & MK_CONTROL) && m_user) {
    m_user->OnRButtonDownCtrl(AufBildschirm(this, punkt));
    return;
  }
  ScopeMaus::AnNachkommen(this, WM_RBUTTONDOWN, flags, punkt);
  CWnd::OnRButtonDown(flags, punkt);
}

// Its own binding: x and y only, so a spectrogram's z scale stays put.
BOOL CnScopeContainerWindow::OnMouseWheel(UINT flags, short delta, CPoint /*punkt*/) {
  if (!m_scope)
    return TRUE;
  // Ctrl zooms and a plain turn steps; Shift switches from axis 2 to axis 1 in both cases. A delta
  // of -120 with Ctrl alone zooms axis 2 with direction 1, and without any key it steps axis 2 by
  // -1.
  const bool runter = delta < 0;
  if (flags & MK_CONTROL)
    m_scope->SkalaZoomAusfuehren((flags & MK_SHIFT) ? 1 : 2, runter ? 1 : 0, -1, m_scope->m_yZoomZentriert);
  else if (flags & MK_SHIFT)
    m_scope->SkalaSchrittAusfuehren(1, runter ? -1 : 1, -1);
  else
    m_scope->SkalaSchrittAusfuehren(2, runter ? -1 : 1, -1);
  return TRUE;
}
