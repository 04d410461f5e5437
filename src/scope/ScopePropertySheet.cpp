/*
 * Shows the scope's settings pages in a sheet that can fade while inactive. FadeTo sets a target
 * and a step, OnTimer applies one step per tick through SetTransparency, and a step of 0 means
 * that no fade is running.
 */
#include "scope/ScopePropertySheet.h"

#include <algorithm>

#include "scope/CnScope.h"

IMPLEMENT_DYNAMIC(CnScopePropertySheet, CPropertySheet3d)

BEGIN_MESSAGE_MAP(CnScopePropertySheet, CPropertySheet3d)
  ON_WM_ACTIVATE()
  ON_WM_TIMER()
END_MESSAGE_MAP()

CnScopePropertySheet::CnScopePropertySheet(CnScope* scope, const wchar_t* caption, CWnd* parent, UINT firstPage)
    : CPropertySheet3d(caption, parent, firstPage), m_scope(scope), m_caption(caption ? caption : L"") {
  m_kurven.SetScope(scope);
  m_darstellung.SetScope(scope);
  m_scaling.SetScope(scope);
  m_spektrogramm.SetScope(scope);
  m_printing.SetScope(scope);
  m_hilfe.SetScope(scope);
  AddPage(&m_kurven);
  AddPage(&m_scaling);
  AddPage(&m_darstellung);
  AddPage(&m_spektrogramm);
  AddPage(&m_printing);
  AddPage(&m_hilfe);
  SetLook(PropSheetLook_List, 120);
}

CnScopePropertySheet::~CnScopePropertySheet() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CnScopePropertySheet::Display(CWnd* parent) {
  if (IsOpen()) {
    BringWindowToTop();
    return;
  }
  if (m_scope && m_scope->Titel() != L"Scope") {
    CString titel;
    titel.Format(L"%s %s", m_caption.GetString(), m_scope->Titel().GetString());
    SetDialogTitle(titel);
  } else {
    SetDialogTitle(m_caption);
  }
  // A newly opened window is opaque, so opacity and step left over from the last showing are reset
  // to match.
  m_opacity = 255;
  m_step = 0;
  DisplayDialog(parent);
}

void CnScopePropertySheet::UpdatePages() {
  if (!IsOpen())
    return;
  m_kurven.Refresh();
  m_darstellung.Refresh();
  m_scaling.Refresh();
  m_spektrogramm.Refresh();
  m_printing.Refresh();
}

// ---- transparency

void CnScopePropertySheet::SetTransparency(BYTE opacity) {
  m_opacity = opacity;
  if (!GetSafeHwnd())
    return;
  if (opacity == 255) {
    // Full opacity drops the layered style altogether; any lower value needs it set before the
    // alpha can be applied.
    ModifyStyleEx(WS_EX_LAYERED, 0);
    return;
  }
  ModifyStyleEx(0, WS_EX_LAYERED);
  SetLayeredWindowAttributes(0, opacity, LWA_ALPHA);
}

// A fade shorter than one tick, or one whose steps would truncate to
// nothing, still moves: the step is at least one.
void CnScopePropertySheet::FadeTo(int target, int durationMs) {
  target = std::clamp(target, 0, 255);
  if (target == m_opacity)
    return;
  const int ticks = std::max(1, durationMs / kFadeTickMs);
  // Integer division may leave a rest: from 255 to 100 in 4 ticks gives -38, reaching 103 after
  // four ticks, and the fifth is capped at 100.
  int step = (target - m_opacity) / ticks;
  if (step == 0)
    step = target > m_opacity ? 1 : -1;
  m_target = target;
  m_step = step;
  if (GetSafeHwnd())
    SetTimer(kFadeTimer, kFadeTickMs, nullptr);
}

void CnScopePropertySheet::OnActivate(UINT state, CWnd* other, BOOL minimized) {
  if (m_inactiveOpacity < 255) {
    if (state == WA_INACTIVE) {
      FadeTo(m_inactiveOpacity, 200);
    } else {
      // Cancels a running fade before restoring full opacity, or the next tick would dim the
      // active sheet again.
      m_step = 0;
      SetTransparency(255);
    }
  }
  CPropertySheet3d::OnActivate(state, other, minimized);
}

void CnScopePropertySheet::OnTimer(UINT_PTR id) {
  if (id != kFadeTimer) {
    CPropertySheet3d::OnTimer(id);
    return;
  }
  // The timer ends itself on the first tick that finds no step, whether the fade finished or was
  // cancelled.
  if (m_step == 0) {
    KillTimer(kFadeTimer);
    return;
  }
  int neu = m_opacity + m_step;
  // Stops exactly on the target in either direction, which also keeps the value within a BYTE.
  if ((m_step < 0 && neu <= m_target) || (m_step > 0 && neu >= m_target)) {
    neu = m_target;
    m_step = 0;
  }
  SetTransparency(static_cast<BYTE>(neu));
}
