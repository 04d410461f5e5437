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

  // The output switches (stored): time series, distribution, table, caption.
  int m_zeitreihe = 1;
  int m_verteilung = 1;
  int m_tabelle = 1;
  int m_legende = 1;

private:
  CWizardStatistikPS* m_pSheet;
};
