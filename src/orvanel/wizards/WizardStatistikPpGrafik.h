// The statistics wizard's graphic-module dialog: which of the five outputs
// goes to which graph modules of the layout pages.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CDatenBox;
class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpGrafik : public CDialog3d {
public:
  explicit CWizardStatistikPpGrafik(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpGrafik() override;

  void GrafikAuswaehlen(CDatenBox& box);
  void TexteAktualisieren();
  // Any module assigned to an output that is on (the caption not counted).
  bool IrgendeineGrafik() const;
  // A box's modules: the page (top graphic module) and the module by their
  // user-interface names, the entries joined by ", ".
  static CString ModulText(const CDatenBox& box);

  BOOL OnInitDialog() override;
  void OnOK() override;

  // The output switches (stored): time series, distribution, table, caption.
  int m_zeitreihe = 1;
  int m_verteilung = 1;
  int m_tabelle = 1;
  int m_legende = 1;
  // The five boxes' texts: time series, distribution, cumulative, table, legend.
  CString m_texte[5];

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSchalter(UINT id);
  void OnAuswahl(UINT id);
  DECLARE_MESSAGE_MAP()

private:
  void Freigeben();

  CWizardStatistikPS* m_pSheet;
};
