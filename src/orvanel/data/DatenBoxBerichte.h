// The report boxes of the data tree: the summary box keeps the defect
// reports of every loaded measurement; the measurement-report and
// defect-list boxes show the focus measurement's report from it. Entries and
// entry lists come from pools of the box that double and are reused.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <map>
#include <utility>
#include <vector>

#include "orvanel/data/DatenBox.h"

class CExcelFileHelper;
class CRdbFehlerBerichtEintrag;

class ORVANEL_API CDatenBoxBerichte : public CDatenBox {
  DECLARE_DYNAMIC(CDatenBoxBerichte)
public:
  using EintragsListe = CTypedPtrList<CObList, CRdbFehlerBerichtEintrag*>;
  using Zeile = std::pair<CDatenReferenz*, CString>;

  CDatenBoxBerichte();
  ~CDatenBoxBerichte() override;

  int KontextMenue(CMenu* menu) override;
  bool HatAufbereiteteDaten(bool recursive) const override;
  void EigeneDatenEntfernen(CMessungReferenz* measurement) override;
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override;
  bool TextBoxFuellen(CGTextBox* box, int flags) override;
  bool KeysTextBoxFuellen(CGKeysTextBox* box, int flags) override;
  void Name(CString& out) const override;
  bool Exportieren(CUnicodeFile& file, int format, int orientation) override;

  // Reads the measurement's defect reports from the reader's report stores
  // and files them (the summary box, for every measurement read).
  void FehlerBerichteEinlesen(CGtrExtraktor* reader, CMessungReferenz* measurement);
  // Files the current list as the measurement's reports; a measurement
  // already filed keeps its first list.
  void BerichteAblegen(CMessungReferenz* measurement);
  // The measurement's entries from the summary box: their count.
  int BerichteZurMessung(const CMessungReferenz* measurement, EintragsListe& out) const;
  bool BerichtstextBilden(CDatenReferenz* reference);
  void AlleBerichteBilden(int flags);
  void BerichteHtmlExport(CUnicodeFile& file);

  // The focus boxes read the reports of the summary box.
  void SummenBoxSetzen(CDatenBoxBerichte* box) { m_summenBox = box ? box : this; }
  CDatenBoxBerichte* SummenBox() const { return m_summenBox; }
  // The list the database query fills before BerichteAblegen, and the pool
  // its entries come from.
  EintragsListe& AktuelleListe() { return m_aktuelleListe; }
  CRdbFehlerBerichtEintrag* EintragAusPool();

  const CString& Berichtstext() const { return m_berichtstext; }
  const CString& Fehlerzeilen() const { return m_fehlerzeilen; }
  const CStringList& Zeilenliste() const { return m_zeilenliste; }
  const CString& AlleBerichteText() const { return m_alleBerichte; }
  const std::vector<Zeile>& AlleBerichteZeilen() const { return m_alleZeilen; }
  std::size_t EintraegeInBenutzung() const { return m_eintraegeBenutzt; }
  std::size_t ListenInBenutzung() const { return m_listenBenutzt; }

private:
  EintragsListe* ListeAusPool();
  void EintragZurueck(CRdbFehlerBerichtEintrag* entry);
  void ListeZurueck(EintragsListe* list);
  const EintragsListe* BerichteVon(const CMessungReferenz* measurement) const;
  void BerichtZeilenHtml(CExcelFileHelper& html, CDatenReferenz* reference);
  void JsonZeilen(CUnicodeFile& file, const wchar_t* title) const;

  CString m_berichtstext;
  CString m_fehlerzeilen;
  CStringList m_zeilenliste{10};
  CString m_alleBerichte;
  std::vector<Zeile> m_alleZeilen;
  CDatenBoxBerichte* m_summenBox;
  std::vector<CRdbFehlerBerichtEintrag*> m_eintragPool;
  std::size_t m_eintraegeBenutzt = 0;
  std::vector<EintragsListe*> m_listenPool;
  std::size_t m_listenBenutzt = 0;
  std::map<const CMessungReferenz*, EintragsListe*> m_berichte;
  EintragsListe m_aktuelleListe{10};
};
