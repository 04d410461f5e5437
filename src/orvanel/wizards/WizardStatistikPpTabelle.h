// The statistics wizard's table dialog: the columns of the table output and
// the caption column of the legend.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpTabelle : public CDialog3d {
public:
  static constexpr int kSpalten = 12;

  explicit CWizardStatistikPpTabelle(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpTabelle() override;

  // The column switches from the mask (after the settings were read).
  void SchalterAusMaske();
  void MaskeAusSchaltern();
  void TabelleAnzeigen();
  void LegendeAnzeigen();
  void TabelleUndLegendeAnzeigen();

  // Bit i: column i is shown (stored).
  int m_spaltenMaske = 769;
  int m_spalten[kSpalten] = {};
  // The heading switch and the caption column (stored).
  int m_tabellenKopf = 0;
  int m_beschriftungsSpalte = 0;
  CString m_kopfZeile;
  bool m_tabelleGebaut = false;
  bool m_legendeGebaut = false;

private:
  CWizardStatistikPS* m_pSheet;
};
