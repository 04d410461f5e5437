/*
 * Shows curves in a floating frame and passes each call on to the scope inside the frame's view.
 * display creates the frame and notes frame, window handle and view; OnScreen tests these three
 * before each use, so calls after the user has closed the frame do nothing or return a neutral
 * value. Frame events come back through the CStandaloneFrameUser overrides and go to the owner if
 * there is one, otherwise to the base class.
 */
#include "scope/ScopeBalloon.h"

#include "scope/CnScope.h"
#include "scope/ScopeHosts.h"

CnScopeBalloon::CnScopeBalloon() { display(); }

// Without sofortZeigen no frame exists until EnsureVisible is called, and until then Show returns
// -1.
CnScopeBalloon::CnScopeBalloon(const CString& titel, bool sofortZeigen, CStandaloneFrameUser* besitzer)
    : m_titel(titel), m_besitzer(besitzer) {
  if (sofortZeigen)
    display();
}

bool CnScopeBalloon::display() {
  auto* frame = new CStandaloneFrameWnd;
  // Registered before the window is created, so that the frame already knows its user during
  // creation.
  frame->BitteUmNachricht(this);
  // A frame that fails has deleted itself with its window.
  if (!frame->Erzeugen(m_titel, RUNTIME_CLASS(CnScopeView), CStandaloneFrameWnd::kFrameStyle)) {
    // Clearing all three keeps OnScreen false and leaves no pointer to the deleted frame.
    m_frame = nullptr;
    m_frameFenster = nullptr;
    m_view = nullptr;
    AfxMessageBox(L"Failed to create Scope window!");
    return false;
  }
  m_frame = frame;
  m_frameFenster = frame->GetSafeHwnd();
  CView* view = frame->GetActiveView();
  m_view = view && view->IsKindOf(RUNTIME_CLASS(CnScopeView)) ? static_cast<CnScopeView*>(view) : nullptr;
  if (m_view) {
    m_view->DasScope()->TitelSetzen(m_titel);
    m_view->DasScope()->HatStatischeKurven(true);
  }
  return true;
}

bool CnScopeBalloon::OnScreen() const {
  // The system can give a closed window's handle to a new window, so IsWindow alone is not enough.
  // The handle map must still lead to this frame; m_frame is only compared here, never
  // dereferenced.
  return m_view && m_frame && m_frameFenster && ::IsWindow(m_frameFenster) &&
         CWnd::FromHandlePermanent(m_frameFenster) == m_frame;
}

int CnScopeBalloon::Show(const CVisDataItem* item, unsigned farbIndex, unsigned pane) {
  if (!OnScreen())
    return -1;
  return m_view->DasScope()->NeueKurveAnmelden(item, true, farbIndex, pane, -1);
}

void CnScopeBalloon::Update(std::int64_t id, const CVisDataItem* item) {
  if (OnScreen())
    m_view->DasScope()->NeueDaten(id, item, true);
}

void CnScopeBalloon::Dismiss(std::int64_t id) {
  if (!OnScreen())
    return;
  // Id 0 counts as a single curve; only negative ids clear the scope.
  if (id >= 0)
    m_view->DasScope()->KurveAbmelden(id);
  else
    m_view->DasScope()->AlleKurvenAbmelden();
}

void CnScopeBalloon::Autoscale() {
  if (OnScreen())
    m_view->DasScope()->AutoscaleAusfuehren(7, -1);
}

CnScope* CnScopeBalloon::DasScope() const { return OnScreen() ? m_view->DasScope() : nullptr; }

bool CnScopeBalloon::EnsureVisible() {
  if (OnScreen()) {
    m_frame->BringWindowToTop();
    return true;
  }
  return display();
}

void CnScopeBalloon::Close() {
  if (OnScreen())
    m_frame->SendMessage(WM_CLOSE);
}

void CnScopeBalloon::SetTitle(const CString& titel) {
  // Kept even without a frame, so that the next display opens with the new title. SetTexts, by
  // contrast, changes nothing while no frame is on screen.
  m_titel = titel;
  if (!OnScreen())
    return;
  m_view->DasScope()->TitelSetzen(titel);
  m_frame->SetWindowText(titel);
}

void CnScopeBalloon::SetTexts(const CString& titel, const CString& untertitel1, const CString& untertitel2) {
  if (!OnScreen())
    return;
  m_titel = titel;
  m_view->DruckTexteSetzen(titel, untertitel1, untertitel2);
}

void CnScopeBalloon::SetPrintTexts(const CString& untertitel1, const CString& untertitel2) {
  if (OnScreen())
    m_view->DruckTexteSetzen(m_titel, untertitel1, untertitel2);
}

void CnScopeBalloon::SetCurveMoreText(std::int64_t id, const CString& text) {
  if (OnScreen())
    m_view->DasScope()->KurvenZusatzNamenSetzen(id, text);
}

void CnScopeBalloon::TreppenDarstellung(bool an) {
  if (OnScreen())
    m_view->DasScope()->TreppenDarstellung(an);
}

void CnScopeBalloon::VorbereitenFuerSpektren() {
  if (OnScreen())
    m_view->VorbereitenFuerSpektren();
}

void CnScopeBalloon::VorbereitenFuerTracks() {
  if (OnScreen())
    m_view->VorbereitenFuerTracks();
}

void CnScopeBalloon::Print() {
  if (OnScreen())
    m_view->DirektDrucken(true);
}

void CnScopeBalloon::FrameEreignis(int code, unsigned long value, const void* data, const wchar_t* text) {
  if (m_besitzer)
    m_besitzer->FrameEreignis(code, value, data, text);
  else
    CStandaloneFrameUser::FrameEreignis(code, value, data, text);
}

void CnScopeBalloon::BeiFrameAbleben() {
  // The pointers are cleared before the owner hears of it. An owner that calls EnsureVisible from
  // its handler thus gets a new frame, whose pointers are not wiped afterwards.
  m_frame = nullptr;
  m_frameFenster = nullptr;
  m_view = nullptr;
  if (m_besitzer)
    m_besitzer->BeiFrameAbleben();
  else
    CStandaloneFrameUser::BeiFrameAbleben();
}

void CnScopeBalloon::MenueKommando(int a, int b) {
  if (m_besitzer)
    m_besitzer->MenueKommando(a, b);
  else
    CStandaloneFrameUser::MenueKommando(a, b);
}

void CnScopeBalloon::MausLDoppelKlick(UINT flags, CPoint punkt, int extra) {
  if (m_besitzer)
    m_besitzer->MausLDoppelKlick(flags, punkt, extra);
  else
    CStandaloneFrameUser::MausLDoppelKlick(flags, punkt, extra);
}

void CnScopeBalloon::MausRDoppelKlick(UINT flags, CPoint punkt, int extra) {
  if (m_besitzer)
    m_besitzer->MausRDoppelKlick(flags, punkt, extra);
  else
    CStandaloneFrameUser::MausRDoppelKlick(flags, punkt, extra);
}
