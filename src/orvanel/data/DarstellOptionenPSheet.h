// The data page's display options sheet: its five pages decide how the data
// boxes fill graphic modules. The sheet keeps them in the Application sea
// and builds from them the option words the data page hands to the boxes.
#pragma once

#include <framework/framework.h>

#include <cstdint>

#include "orvanel/data/DarstellOptionenSeiten.h"

class CResourceSea;

class ORVANEL_API CDarstellOptionenPSheet : public CPropertySheet {
  DECLARE_DYNAMIC(CDarstellOptionenPSheet)
public:
  // The page indices in the sheet (the order the pages are added in).
  enum Seite { Kurven = 0, Spektrogramme = 1, Einzelwerte = 2, AllgDaten = 3, Berichte = 4 };

  CDarstellOptionenPSheet(UINT captionId, CWnd* parent, UINT startPage);
  ~CDarstellOptionenPSheet() override;

  // Reads the settings from the sea (mode 1) and adds the five pages.
  void SeitenAnlegen(CResourceSea* applicationSea);
  // Mode 1 reads (missing keys get the current values), 2 writes.
  void OptionenLookup(CResourceSea* sea, int mode);
  // The option words, the legend text and the number format from the pages.
  void OptionenUebernehmen();

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;

  int StartSeite() const { return m_startSeite; }
  void StartSeiteSetzen(int page) { m_startSeite = page; }

  std::uint32_t LegendenWort() const { return m_legendenWort; }
  const CString& LegendenText() const { return m_legendenText; }
  std::uint32_t EinzelwertTextWort() const { return m_einzelwertTextWort; }
  std::uint32_t BeschriftungsWort() const { return m_beschriftungsWort; }
  const CString& ZahlenFormat() const { return m_zahlenFormat; }
  // Sets the words as they stand, until the pages rebuild them.
  void WorteSetzen(std::uint32_t legend, const CString& legendText, std::uint32_t textWord, std::uint32_t labelWord,
                   const CString& numberFormat);

  CDarstellOptionenKurvenPP& KurvenSeite() { return m_kurven; }
  CDarstellOptionenProtokollPP& EinzelwertSeite() { return m_protokoll; }
  CDarstellOptionenAllgdatenPP& AllgDatenSeite() { return m_allgDaten; }
  CDarstellOptionenBerichtePP& BerichtSeite() { return m_berichte; }
  CDarstellOptionenSpektgPP& SpektrogrammSeite() { return m_spektrogramme; }
  const CDarstellOptionenKurvenPP& KurvenSeite() const { return m_kurven; }
  const CDarstellOptionenProtokollPP& EinzelwertSeite() const { return m_protokoll; }
  const CDarstellOptionenAllgdatenPP& AllgDatenSeite() const { return m_allgDaten; }
  const CDarstellOptionenBerichtePP& BerichtSeite() const { return m_berichte; }
  const CDarstellOptionenSpektgPP& SpektrogrammSeite() const { return m_spektrogramme; }

  // "%5.<decimals>f"; decimals outside 0 to 15 are taken as the nearest.
  static CString ZahlenFormatFuer(int decimals);

protected:
  void OnDestroy();
  DECLARE_MESSAGE_MAP()

private:
  CDarstellOptionenKurvenPP m_kurven;
  CDarstellOptionenProtokollPP m_protokoll;
  CDarstellOptionenAllgdatenPP m_allgDaten;
  CDarstellOptionenBerichtePP m_berichte;
  CDarstellOptionenSpektgPP m_spektrogramme;
  int m_startSeite = 0;
  std::uint32_t m_legendenWort = 1;
  CString m_legendenText;
  std::uint32_t m_einzelwertTextWort = 63;
  std::uint32_t m_beschriftungsWort = 0;
  CString m_zahlenFormat = L"%5.2f";
};
