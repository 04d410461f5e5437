// The statistics wizard's values page: count, range, mean and deviation of
// every item, which items take part, and their colours.
#pragma once

#include <framework/framework.h>

class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpWerte : public CPropertyPage {
public:
  explicit CWizardStatistikPpWerte(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpWerte() override;

  // Refills the rows from the sheet's items.
  void ListeFuellen();

private:
  CWizardStatistikPS* m_pSheet;
};
