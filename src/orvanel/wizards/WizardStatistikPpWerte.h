// The statistics wizard's values page: count, range, mean and deviation of
// every item, which items take part, and their colours.
#pragma once

#include <framework/framework.h>

#include <sivrane/XListCtrl.h>

#include "orvanel/wizards/WizardFarbCombo.h"

class CStatistikEintrag;
class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpWerte : public CPropertyPage {
public:
  static constexpr unsigned kFarben = 33;

  explicit CWizardStatistikPpWerte(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpWerte() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardBack() override;
  LRESULT OnWizardNext() override;

  // Refills the rows from the sheet's items, sorted by name.
  void ListeFuellen();
  int ZeileEinfuegen(CStatistikEintrag* item);
  void ZeileAnlegen(CStatistikEintrag* item, int row);
  void HaekchenUebernehmen();

  // A row was clicked: the combos follow its item's colours.
  void ZeileGewaehlt();
  void WertFarbeWaehlen(int colour);
  void GrenzFarbeWaehlen(int colour);
  void GrafikZuordnen();
  void TabelleAusgeben();
  void ExcelExportieren();

  CStatistikEintrag* ZeilenEintrag(int row);

  CXListCtrl m_liste;
  CWizardFarbCombo m_wertCombo;
  CWizardFarbCombo m_grenzCombo{true};
  COLORREF m_farben[kFarben] = {};
  int m_wertFarbe = 0;
  int m_grenzFarbe = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnKlick(NMHDR* header, LRESULT* result);
  void OnWertFarbe();
  void OnGrenzFarbe();
  void OnGrafik() { GrafikZuordnen(); }
  void OnTabelle() { TabelleAusgeben(); }
  void OnExport() { ExcelExportieren(); }
  DECLARE_MESSAGE_MAP()

private:
  void CombosFreigeben(bool on);
  void FarbZelle(int row, int column, int colour, bool limit);

  CWizardStatistikPS* m_pSheet;
};
