// The five pages of the data page's display options sheet: curve legends,
// spectrograms, single values, general data and report texts. Each page
// keeps its options as plain members that the sheet stores and turns into
// the option words the data boxes read.
#pragma once

#include <framework/framework.h>

class ORVANEL_API CDarstellOptionenKurvenPP : public CPropertyPage {
  DECLARE_DYNAMIC(CDarstellOptionenKurvenPP)
public:
  CDarstellOptionenKurvenPP();
  ~CDarstellOptionenKurvenPP() override;

  CEdit m_edit;
  int m_pruefstand = 0;
  int m_seriennummer = 1;
  int m_typ = 0;
  int m_zeitpunkt = 0;
  int m_ursprung = 1;
  int m_datenName = 0;
  int m_zusatzInfo = 0;
  CString m_zusatzText;
  int m_kurvenNameInTiteln = 0;
  int m_spektrenAufBezugswelle = 0;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;
  void OnCancel() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnGeaendert();
  void OnZusatzInfo();
  void Freigeben();
  DECLARE_MESSAGE_MAP()
};

class ORVANEL_API CDarstellOptionenSpektgPP : public CPropertyPage {
  DECLARE_DYNAMIC(CDarstellOptionenSpektgPP)
public:
  CDarstellOptionenSpektgPP();
  ~CDarstellOptionenSpektgPP() override;

  int m_alleMessungenLaden = 0;
  int m_zeitachse = 0;

  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnGeaendert();
  DECLARE_MESSAGE_MAP()
};

class ORVANEL_API CDarstellOptionenProtokollPP : public CPropertyPage {
  DECLARE_DYNAMIC(CDarstellOptionenProtokollPP)
public:
  static constexpr int kFormatLaenge = 40;

  CDarstellOptionenProtokollPP();
  ~CDarstellOptionenProtokollPP() override;

  // "%5.<decimals>f", rebuilt by the sheet from the decimals.
  CString m_zahlenFormat = L"%5.2f";
  int m_tabellenWert = 1;
  int m_grenzen = 1;
  int m_tabellenkopf = 1;
  int m_mwStdAbw = 1;
  int m_messungId = 1;
  int m_positionen = 1;
  int m_werte = 1;
  int m_nachkommastellen = 2;
  int m_beschriftungInstrument = 0;
  int m_beschriftungKanal = 1;
  int m_beschriftungMode = 1;
  int m_beschriftungSensor = 0;

  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class ORVANEL_API CDarstellOptionenAllgdatenPP : public CPropertyPage {
  DECLARE_DYNAMIC(CDarstellOptionenAllgdatenPP)
public:
  CDarstellOptionenAllgdatenPP();
  ~CDarstellOptionenAllgdatenPP() override;

  CButton m_uebereinanderKnopf;
  int m_bezeichnungVoran = 0;
  int m_uebereinander = 0;
  int m_tabellenSpalten = 0;
  int m_zusammenfassung = 0;
  int m_laufendeNummer = 0;

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnGeaendert();
  void OnVoranstellen();
  void Freigeben();
  DECLARE_MESSAGE_MAP()
};

class ORVANEL_API CDarstellOptionenBerichtePP : public CPropertyPage {
  DECLARE_DYNAMIC(CDarstellOptionenBerichtePP)
public:
  // The letters of which a format must hold at least one.
  static constexpr const wchar_t* kFormatBuchstaben = L"CEMTSVPDN";

  CDarstellOptionenBerichtePP();
  ~CDarstellOptionenBerichtePP() override;

  int m_projektFormat = 0;
  CString m_format = L"CMTVS";

  // False (and the text "CMTV") for a format without any valid letter,
  // after telling the user.
  bool FormatPruefen();

  BOOL OnInitDialog() override;
  BOOL OnApply() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnGeaendert();
  void OnProjektFormat();
  void Freigeben();
  DECLARE_MESSAGE_MAP()
};
