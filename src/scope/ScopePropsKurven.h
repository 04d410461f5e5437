// The curves page of a scope's settings sheet: every curve with its colour,
// pane and visibility, ordered by pane; the user moves a curve to another
// pane, recolours it and shows or hides it, and the scope follows at once.
#pragma once

#include <framework/framework.h>
#include <sivrane/PropertySheet3d.h>
#include <sivrane/XListCtrlT.h>

class CnScope;
class CnScopeCurve;

class SCOPE_API CnScopePropsKurven : public CPropertyPage3d {
  DECLARE_DYNAMIC(CnScopePropsKurven)

public:
  // Columns of the list.
  enum : int { kSpalteKurve = 0, kSpalteFarbe = 1, kSpaltePane = 2, kSpalteZeigen = 3 };

  CnScopePropsKurven();
  ~CnScopePropsKurven() override;

  void SetScope(CnScope* scope) { m_scope = scope; }
  // With the window: the list again and the remembered curve into the controls.
  void Refresh();
  void FillList();
  // Called by the list after a cell was edited or a check box toggled.
  void OnCellChanged(int row, int column);

  CXListCtrlT<CnScopeCurve>& Liste() { return m_liste; }
  CnScopeCurve* GemerkteKurve() { return Gemerkt(); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnCancel() override;
  BOOL OnApply() override;

  void OnListClick(NMHDR* pNMHDR, LRESULT* pResult);
  void OnPaneSpin(NMHDR* pNMHDR, LRESULT* pResult);
  void OnColourButton();
  DECLARE_MESSAGE_MAP()

private:
  CnScopeCurve* Gemerkt();
  void Merken(CnScopeCurve* kurve);
  void KurveInSteuerelemente();
  void PaneGewechselt(CnScopeCurve* kurve, int pane);

  CnScope* m_scope = nullptr;
  CnScopeCurve* m_kurve = nullptr;
  int m_kurveId = 0;
  CXListCtrlT<CnScopeCurve> m_liste;
  CString m_name;
  int m_pane = 1;
  CSpinButtonCtrl m_spin;
  CMFCColorButton m_farbe;
};
