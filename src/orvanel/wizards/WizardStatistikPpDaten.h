// The statistics wizard's data page: the list of evaluation items with their
// keys, types and benches, the dependency check and the parameter sets.
#pragma once

#include <framework/framework.h>

#include <sivrane/ComboBoxX.h>
#include <sivrane/XListCtrl.h>

#include <map>
#include <vector>

class CPalvornMFC;
class CStatistikEintrag;
class CWizardStatistikPS;

class ORVANEL_API CWizardStatistikPpDaten : public CPropertyPage {
public:
  // The seven choice lists.
  enum Auswahl { kZustaende, kKanaele, kLocations, kInstrumente, kParameter, kTypen, kPruefstaende, kAuswahlen };
  // Columns: name, then state, instrument, channel, location, parameter
  // (the key's parts in this order, not the key's own), type and bench.
  static constexpr int kSpalten = 8;
  static constexpr int kTypSpalte = 6;
  static constexpr COLORREF kPasstNicht = RGB(255, 100, 80);
  // Longer set names are refused and never found.
  static constexpr int kMaxNamenLaenge = 80;
  using Auswahlliste = std::map<int, CString>;

  explicit CWizardStatistikPpDaten(CWizardStatistikPS* sheet);
  ~CWizardStatistikPpDaten() override;

  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  BOOL PreTranslateMessage(MSG* message) override;

  void AuswahllistenLaden();
  // Refills the rows from the sheet's items.
  void ListeFuellen();
  // The row the item went to.
  int ZeileEinfuegen(CStatistikEintrag* item);
  void ZeileAnlegen(CStatistikEintrag* item, int row);
  void AbhaengigkeitenPruefen(int row);
  void AuswahlEinschraenken(int row, int column);
  void ZelleUebernehmen(int row, int column);
  void ParametersatzListeFuellen();

  void EintragNeu();
  void EintragDuplizieren();
  void EintragEntfernen();
  void AlleEintraegeEntfernen();
  void SatzLaden();
  void SatzSpeichern();
  void SatzVergessen();
  void SortierenNach(int column);
  void AbhaengigkeitenUmschalten();

  // The item's text in a column of the list.
  static CString SpaltenText(const CStatistikEintrag& item, int column);
  // Sets the key part, type or bench of a column 1..7 from its text.
  static void SpalteSetzen(CStatistikEintrag& item, int column, const CString& text);
  // The choice list of a column 1..7.
  Auswahlliste& SpaltenAuswahl(int column);
  const Auswahlliste& Liste(Auswahl which) const { return m_auswahl[which]; }
  CStatistikEintrag* ZeilenEintrag(int row);

  CXListCtrl m_liste;
  CComboBoxX m_satzCombo;
  CString m_satzName;
  // The dependency switch (stored with the settings).
  int m_abhaengigkeiten = 1;
  int m_sortierSpalte = 0;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  void OnSpaltenKlick(NMHDR* header, LRESULT* result);
  void OnNeu() { EintragNeu(); }
  void OnDuplizieren() { EintragDuplizieren(); }
  void OnEntfernen() { EintragEntfernen(); }
  void OnAlleEntfernen() { AlleEintraegeEntfernen(); }
  void OnLaden() { SatzLaden(); }
  void OnSpeichern() { SatzSpeichern(); }
  void OnVergessen() { SatzVergessen(); }
  void OnAbhaengigkeiten() { AbhaengigkeitenUmschalten(); }
  DECLARE_MESSAGE_MAP()

private:
  CString SatzNameLesen();
  void ListeAbloesen(Auswahlliste& list);

  CWizardStatistikPS* m_pSheet;
  Auswahlliste m_auswahl[kAuswahlen];
  // Lists replaced by a restriction: combo cells of other rows still show
  // their texts until they are set again.
  std::vector<Auswahlliste> m_abgeloest;
  CToolTipCtrl m_tips;
};
