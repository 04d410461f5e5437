// The four pages of the evaluation wizard: data selection, method and
// calculation, the main data of the result, and saving it as an archive.
#pragma once

#include <framework/framework.h>

#include <varnholt/format/Palvorn.h>

#include <vector>

class CWizardAuswertungPS;

class ORVANEL_API CWizardAuswertungPpDaten : public CPropertyPage {
  DECLARE_DYNAMIC(CWizardAuswertungPpDaten)
public:
  explicit CWizardAuswertungPpDaten(CWizardAuswertungPS* sheet);

  // The data kinds: 1 report values, 2 tracks, 4 spectra, 8 spectrograms.
  int FlagsAusKnoepfen() const;
  int Flags() const { return m_flags; }
  const CPalvornMFC& Filter() const { return m_filter; }
  void FilterSetzen(const CPalvornMFC& filter) { m_filter = filter; }

  BOOL m_berichtswerte = FALSE;
  BOOL m_spuren = TRUE;
  BOOL m_spektren = TRUE;
  BOOL m_spektrogramme = FALSE;
  CString m_kanal;
  CString m_parameter;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;

private:
  CWizardAuswertungPS* m_pSheet;
  CComboBox m_pruefschritt;
  CPalvornMFC m_filter;
  int m_flags = 6;
};

class ORVANEL_API CWizardAuswertungPpVerfahren : public CPropertyPage {
  DECLARE_DYNAMIC(CWizardAuswertungPpVerfahren)
public:
  static constexpr int kMaxFarben = 100;

  class ORVANEL_API CFarbCombo : public CComboBox {
  public:
    const std::vector<COLORREF>* m_pFarben = nullptr;
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;
  };

  explicit CWizardAuswertungPpVerfahren(CWizardAuswertungPS* sheet);

  // Evaluates when not yet done, then files the report text and the results.
  void Berechnen();
  bool Berechnet() const { return m_berechnet; }
  void BerechnetLoeschen() { m_berechnet = false; }
  int FarbIndex() const { return m_farbIndex; }
  void FarbIndexSetzen(int index) { m_farbIndex = index; }
  const std::vector<COLORREF>& Farben() const { return m_farben; }

protected:
  BOOL OnInitDialog() override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  void OnFarbeGewaehlt();
  void OnRapportGewaehlt();
  void OnWaehlen();
  void OnNeuBerechnen();
  void OnAnzeigen();

private:
  void VerfahrenZeigen();

  CWizardAuswertungPS* m_pSheet;
  CFarbCombo m_farbCombo;
  CComboBox m_rapport;
  std::vector<COLORREF> m_farben;
  int m_farbIndex = 4;
  bool m_berechnet = false;

  DECLARE_MESSAGE_MAP()
};

class ORVANEL_API CWizardAuswertungPpInfos : public CPropertyPage {
  DECLARE_DYNAMIC(CWizardAuswertungPpInfos)
public:
  explicit CWizardAuswertungPpInfos(CWizardAuswertungPS* sheet);

  // Takes the controls over into the result.
  void DatenUebernehmen();

  CString m_serie;
  CString m_typ;
  CString m_pruefstand;
  CString m_basistyp;
  CString m_zusatzInfoName;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  LRESULT OnWizardNext() override;
  LRESULT OnWizardBack() override;
  void OnTypenAlle();
  void OnPruefstaendeAlle();
  void OnBearbeiten();

private:
  void AlleHinzu(CComboBox& combo, UINT button, bool types);

  CWizardAuswertungPS* m_pSheet;
  CComboBox m_typen;
  CComboBox m_pruefstaende;
  CDateTimeCtrl m_datum;
  CDateTimeCtrl m_zeit;

  DECLARE_MESSAGE_MAP()
};

class ORVANEL_API CWizardAuswertungPpArchiv : public CPropertyPage {
  DECLARE_DYNAMIC(CWizardAuswertungPpArchiv)
public:
  explicit CWizardAuswertungPpArchiv(CWizardAuswertungPS* sheet);

  // "Evaluation_<bench>_<type>[_<mode>].rdt" from the result's info boxes.
  CString DateinameBilden() const;
  BOOL OnWizardFinish() override;

  CString m_ordner;
  CString m_dateiname;

protected:
  void DoDataExchange(CDataExchange* dx) override;
  BOOL OnSetActive() override;
  void OnDurchsuchen();
  void OnJetztSpeichern();

private:
  CString Pfad() const;

  CWizardAuswertungPS* m_pSheet;

  DECLARE_MESSAGE_MAP()
};
