// The data page of the archive evaluation module: owns the data tree in
// which every kind of measured data of the loaded measurements is found, its
// display options and the graphic assignment dialog. So far the page on its
// template with its settings and the operations the module calls, which
// note what they were asked; the data-page issues build the tree.
#pragma once

#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "orvanel/archive/GtrArLuSeite.h"

class CDarstellOptionenPSheet;
class CCurveStore;
class CDatenBox;
class CDatenBoxZKT;
class CGraphikZuordnenDialog;
class CGtrArchivLumetra;
class CMessungReferenz;
class CResourceSea;

class ORVANEL_API CGtrArLuDaten : public CGtrArLuSeite, public CCommandDispatcherClient {
  DECLARE_DYNAMIC(CGtrArLuDaten)
public:
  explicit CGtrArLuDaten(CCommandDispatcher* dispatcher);
  ~CGtrArLuDaten() override;

  BOOL OnInitDialog() override;

  // Binds the page to the module and builds the tree's skeleton.
  void DatenbaumAnlegen(CGtrArchivLumetra* module);
  // Mode 1 reads, 2 writes "<instance>-DarstellungsOptionen".
  void DarstellungsOptionenLookup(int mode, const CString& instance, CResourceSea* sea);
  // Value 1 of "ZeitzonenOrtszeitKorrektur", in minutes.
  void ZeitzonenKorrekturLesen();
  int ZeitzonenKorrektur() const { return m_zeitzonenKorrektur; }

  void DarstellungAktualisieren(std::uint32_t flags);
  void BaumAktualisieren(int code);
  void KomplettEntleeren();
  void MessungEntfernen(CMessungReferenz* measurement);
  void ZusatzInfoSetzen(unsigned slot, const CString& title);
  int DatenInhaltEinlesen(CMessungReferenz* measurement, const wchar_t* archive, const wchar_t* suffix);
  int GrenzenZeigen() const;
  // The rotor and order infos of a spectrum, the order and trigger infos of
  // a track, hung below the curve box for the measurement (built with the
  // reading of the measurement content; nothing is hung so far).
  void KurvenParameterEinlesen(CCurveStore* /*entry*/, CDatenBoxZKT* /*box*/, CMessungReferenz* /*measurement*/) {}
  void TrackParameterEinlesen(CCurveStore* /*entry*/, CDatenBoxZKT* /*box*/, CMessungReferenz* /*measurement*/) {}
  // Whether the first rotor info (or reference rotor) box, or order source
  // box, below the curve box holds the measurement itself or in a child.
  bool MessungHatRotorInfo(CDatenBoxZKT* box, const CMessungReferenz* measurement) const;
  bool MessungHatOrdnungsgeber(CDatenBoxZKT* box, const CMessungReferenz* measurement) const;
  void GrenzenZeigen(int option);

  // The errors of the graphic assignments since the last restart.
  int GraphikFehlerAnzahl() const { return 0; }
  // Quiet assignment errors (a running Rapport); restarts the error count.
  void LeiseFehlermeldungen(bool /*quiet*/) {}
  // Every mode node with data of the single-value, curve, spectrum and
  // spectrogram containers, and below them every child name with data.
  void ModesUndDatenAuflisten(CStringList& /*modes*/, CStringList& /*names*/) const {}
  CDatenBox* DatenWurzel() const { return nullptr; }
  CDatenBox* SelektierteBox() const { return nullptr; }
  CGraphikZuordnenDialog* GraphikDialog() const { return m_graphikDialog.get(); }

  // The display options as stored.
  int Zeigeauswahl() const { return m_zeigeauswahl; }
  int GrenzenAnzeigen() const { return m_grenzen; }
  int Rekursiv() const { return m_rekursiv; }
  int NurLetzteGrenze() const { return m_nurLetzte; }
  int ReferenzenZeigen() const { return m_referenzen; }

  // The option words of the display options sheet, as the boxes read them
  // when they fill graphic modules (defaults as in a new sheet).
  struct SDarstellOptionen {
    std::uint32_t legendenWort = 3;
    CString legendenText;
    std::uint32_t einzelwertTextWort = 63;
    std::uint32_t beschriftungsWort = 3;
    CString zahlenFormat = L"%5.2f";
    bool zeitachse = false;
    int allgDatenWort = 0;
    bool berichtsFormatAktiv = false;
    CString berichtsFormat = L"CMTVS";
    bool alleMessungenLaden = false;
    bool spektrenAufBezugswelle = false;
  };
  // Shows the display options sheet on the page that belongs to the box.
  void OptionenFuerBoxZeigen(CDatenBox* box);
  CDarstellOptionenPSheet* OptionenSheet() const { return m_optionenSheet.get(); }
  // The words as one record; setting it sets the sheet's pages and words.
  SDarstellOptionen DarstellOptionen() const;
  void DarstellOptionenSetzen(const SDarstellOptionen& options);
  std::uint32_t LegendenWort() const;
  const CString& LegendenText() const;
  std::uint32_t BeschriftungsWort() const;
  std::uint32_t EinzelwertTextWort() const;
  const CString& ZahlenFormat() const;
  bool Zeitachse() const;
  int AllgDatenWort() const;
  bool BerichtsFormatAktiv() const;
  const CString& BerichtsFormat() const;
  bool AlleMessungenLaden() const;
  bool SpektrenAufBezugswelle() const;

  // The page commands of "LumetraFernbedienen" that begin with "Daten:" or
  // "Data:".
  long SeitenBefehl(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);

  // What the page was asked so far (until the data issues build the tree).
  const std::vector<std::uint32_t>& Darstellungen() const { return m_darstellungen; }
  const std::vector<int>& BaumCodes() const { return m_baumCodes; }
  const std::vector<std::int32_t>& Entfernte() const { return m_entfernte; }
  int EntleerenAnzahl() const { return m_entleeren; }
  void ProtokollLeeren();

private:
  CGtrArchivLumetra* m_pModul = nullptr;
  CCommandDispatcher* m_dispatcher;
  std::unique_ptr<CGraphikZuordnenDialog> m_graphikDialog;
  int m_zeigeauswahl = 0;
  int m_grenzen = 0;
  int m_rekursiv = 1;
  int m_nurLetzte = 0;
  int m_referenzen = 1;
  int m_zeitzonenKorrektur = -1;
  CString m_zusatzInfos[3];
  std::unique_ptr<CDarstellOptionenPSheet> m_optionenSheet;
  std::vector<std::uint32_t> m_darstellungen;
  std::vector<int> m_baumCodes;
  std::vector<std::int32_t> m_entfernte;
  int m_entleeren = 0;
};
