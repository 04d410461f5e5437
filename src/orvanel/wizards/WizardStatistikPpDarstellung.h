// The statistics wizard's display page: the time series and the
// distributions shown in the graph modules of their boxes.
#pragma once

#include <framework/framework.h>

class CGSigCurvePlot;
class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpDarstellung : public CPropertyPage {
public:
  explicit CWizardStatistikPpDarstellung(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpDarstellung() override;

  void ZeitreiheAnzeigen(bool automatisch);
  void ZeitreiheEintragen(CGSigCurvePlot* plot, int source);
  void VerteilungAnzeigen(bool automatisch);
  // The sheet's Finish: shows what was not shown; true agrees to finish.
  BOOL OnWizardFinish() override;

  // 0 time, 1 index, 2 sequence (stored).
  int m_achsenModus = 0;
  // The distribution interval.
  float m_von = 0.0f;
  float m_bis = 0.0f;
  // Stored switches and the class layout.
  int m_ohneAussen = 1;
  float m_klassenBreite = 10.0f;
  unsigned m_klassenAnzahl = 10;
  int m_summenhaeufigkeit = 1;
  int m_grenzVerteilung = 0;
  // Set by the sheet's computation, cleared on the next activation.
  bool m_neuInitialisieren = true;
  bool m_zeitreiheGezeigt = false;
  bool m_verteilungGezeigt = false;

private:
  CWizardStatistikPS* m_pSheet;
};
