// The statistics wizard's data page: the list of evaluation items with their
// keys, types and benches, the dependency check and the parameter sets.
#pragma once

#include <framework/framework.h>

class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpDaten : public CPropertyPage {
public:
  explicit CWizardStatistikPpDaten(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpDaten() override;

  // Refills the rows from the sheet's items.
  void ListeFuellen();

  // The dependency switch (stored with the settings).
  int m_abhaengigkeiten = 1;

private:
  CWizardStatistikPS* m_pSheet;
};
