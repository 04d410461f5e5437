// The statistics wizard's table dialog: the columns of the table output and
// the caption column of the legend, and the filling of the table and legend
// boxes' text modules.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/Dialog3d.h>

#include <vector>

class CStatistikEintrag;
class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpTabelle : public CDialog3d {
public:
  static constexpr int kSpalten = 12;
  // The caption column's entries, in every language.
  static constexpr int kBeschriftungen = 8;

  explicit CWizardStatistikPpTabelle(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpTabelle() override;

  // The column switches from the mask (after the settings were read).
  void SchalterAusMaske();
  void MaskeAusSchaltern();
  void TabelleAnzeigen();
  void LegendeAnzeigen();
  void TabelleUndLegendeAnzeigen();
  // An item's caption by the caption column.
  CString Beschriftung(const CStatistikEintrag& item) const;

  BOOL OnInitDialog() override;
  void OnOK() override;

  // Bit i: column i is shown (stored).
  int m_spaltenMaske = 769;
  int m_spalten[kSpalten] = {};
  // The heading switch and the caption column (stored).
  int m_tabellenKopf = 0;
  int m_beschriftungsSpalte = 0;
  CString m_kopfZeile;
  bool m_tabelleGebaut = false;
  bool m_legendeGebaut = false;
  CComboBoxX m_spaltenCombo;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSpalte(UINT id);
  void OnTabelle();
  void OnLegende();
  DECLARE_MESSAGE_MAP()

private:
  std::vector<CStatistikEintrag*> Eintraege() const;
  // The combo's choice, when the dialog is open.
  void SpalteUebernehmen();

  CWizardStatistikPS* m_pSheet;
  HICON m_icon = nullptr;
};
