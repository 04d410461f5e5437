// The settings sheet every scope owns: a modeless sheet with its six pages
// in a list at the left, refreshed whenever the scope's curves or settings
// change, and fading to partial transparency while another window is active.
#pragma once

#include <framework/framework.h>
#include <sivrane/PropertySheet3d.h>

#include "scope/ScopeProps.h"
#include "scope/ScopePropsKurven.h"

class CnScope;

class SCOPE_API CnScopePropertySheet : public CPropertySheet3d {
  DECLARE_DYNAMIC(CnScopePropertySheet)

public:
  // The fade's timer and its tick.
  static constexpr UINT_PTR kFadeTimer = 97;
  static constexpr int kFadeTickMs = 25;

  CnScopePropertySheet(CnScope* scope, const wchar_t* caption, CWnd* parent, UINT firstPage);
  ~CnScopePropertySheet() override;

  // Brings an open sheet to the top; else opens it under the parent, with
  // the scope's title after the caption unless it is "Scope".
  void Display(CWnd* parent);
  void ShowCurvesPage() { SetActivePage(&m_kurven); }
  void ShowScalingPage() { SetActivePage(&m_scaling); }
  // With the window: every page but the help page reloads from the scope.
  void UpdatePages();

  void SetTransparency(BYTE opacity);
  void FadeTo(int target, int durationMs);
  BYTE Opacity() const { return m_opacity; }
  int FadeStep() const { return m_step; }

  CnScopePropsKurven& KurvenSeite() { return m_kurven; }
  CnScopePropsDarstellung& DarstellungSeite() { return m_darstellung; }
  CnScopePropsScaling& ScalingSeite() { return m_scaling; }
  CnScopePropsSpektrogramm& SpektrogrammSeite() { return m_spektrogramm; }
  CnScopePropsPrinting& PrintingSeite() { return m_printing; }
  CnScopePropsHilfe& HilfeSeite() { return m_hilfe; }

protected:
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnTimer(UINT_PTR id);
  DECLARE_MESSAGE_MAP()

private:
  CnScope* m_scope;
  CString m_caption;
  CnScopePropsKurven m_kurven;
  CnScopePropsDarstellung m_darstellung;
  CnScopePropsScaling m_scaling;
  CnScopePropsSpektrogramm m_spektrogramm;
  CnScopePropsPrinting m_printing;
  CnScopePropsHilfe m_hilfe;
  BYTE m_opacity = 255;
  BYTE m_inactiveOpacity = 220;
  int m_target = 255;
  int m_step = 0;
};
