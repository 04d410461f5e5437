// The touch screen's dialog of large buttons for a pane's most used
// switches. Each button acts at once; closing applies nothing.
#pragma once

#include <framework/framework.h>

class CnScope;
class CnScopeWndBase;

class SCOPE_API CnTouchPaneDlg : public CDialogEx {
  DECLARE_DYNAMIC(CnTouchPaneDlg)

public:
  explicit CnTouchPaneDlg(CnScopeWndBase* pane);
  INT_PTR DoModal() override;

  // The six check values, in the order of the buttons.
  struct Werte {
    bool doppeltipp = false;
    bool absX = false;
    bool globaleY = false;
    bool durchlauf = false;
    bool treppe = false;
    bool eingefroren = false;
  };
  const Werte& Gelesen() const { return m_werte; }

protected:
  BOOL OnInitDialog() override;
  void OnAutoscale();
  void OnSkalaMerken();
  void OnSkalaSetzen();
  void OnDoppeltipp();
  void OnAbsX();
  void OnGlobaleY();
  void OnDurchlauf();
  void OnTreppe();
  void OnEinfrieren();
  DECLARE_MESSAGE_MAP()

private:
  void WerteLesen();
  void InSteuerelemente();
  void AusSteuerelementen();

  CnScopeWndBase* m_pane;
  CnScope* m_scope;
  Werte m_werte;
  CMFCButton m_autoscale;
  CMFCButton m_checks[6];
};
