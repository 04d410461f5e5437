// The statistics wizard's display page: the time series and the
// distributions shown in the graph modules of their boxes, with the display
// interval, the axis mode and the class layout.
#pragma once

#include <framework/framework.h>

#include <utility>
#include <vector>

class CDatenBox;
class CGSigCurvePlot;
class CGraphMod;
class CSigPairsTm;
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
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  BOOL PreTranslateMessage(MSG* message) override;

  // "start  ...  end  [points]" of the overall time axis.
  static CString ZeitText(const CSigPairsTm& axis);
  // Range, ±3σ interval and unit of the sheet's values.
  CString WertText() const;
  // A time as the axis labels show it ("%m-%d\n%H:%M", local time).
  static CString LabelText(__time64_t when);
  // The display interval's ends: the date of one picker, the time of day
  // of the other.
  CTime Von() const;
  CTime Bis() const;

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
  CString m_zeitText;
  CString m_wertText;
  CTime m_vonDatum;
  CTime m_vonZeit;
  CTime m_bisDatum;
  CTime m_bisZeit;
  // The interval of the last time-series display.
  CTime m_zeitVon;
  CTime m_zeitBis;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnZeitreihe() { Knopf([this] { ZeitreiheAnzeigen(false); }); }
  void OnZeitreiheAuto() { Knopf([this] { ZeitreiheAnzeigen(true); }); }
  void OnVerteilung() { Knopf([this] { VerteilungAnzeigen(false); }); }
  void OnVerteilungAuto() { Knopf([this] { VerteilungAnzeigen(true); }); }
  void OnVonNull();
  void OnBisEnde();
  void OnKlassen(UINT id);
  void OnEinN();
  void OnMinMax();
  void OnOptimal();
  DECLARE_MESSAGE_MAP()

private:
  template <class F>
  void Knopf(F action) {
    Uebernehmen();
    action();
    Zeigen();
  }
  // The controls' values into the fields; a class width or count that
  // would give no classes or too many is not taken.
  void Uebernehmen();
  void Zeigen();
  void Freigeben();
  // The curve source of a plot in the box: made on first use, else emptied.
  int Quelle(CDatenBox& box, const CString& code, CGSigCurvePlot& plot);
  // The box's curve plots; modules of other kinds leave the box.
  std::vector<std::pair<CString, CGSigCurvePlot*>> Plots(CDatenBox& box);

  CWizardStatistikPS* m_pSheet;
  CToolTipCtrl m_tips;
  HICON m_icons[2] = {nullptr, nullptr};
};
