// The info boxes of the data tree: one textual fact (time, serial number,
// type, result, bench, additional infos, curve parameters ...) for every
// loaded measurement, condensed into one value text, and the general-data
// container that tabulates the facts of all listed measurements.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "orvanel/data/DatenBox.h"

class CGMultiValueDisplay;
class CGtrInfoStore;
class CInfoWerteStatistikDlg;

// The texts of one info box: one entry per listed measurement and each
// distinct text once, in the order of first appearance, with a hash index
// beside them so that boxes whose texts all differ (serials, times) stay
// linear.
class ORVANEL_API CdRefInfoList {
public:
  // One distinct text: how often it occurs, how many of those measurements
  // failed (result code 0), and its colour (red in the low byte).
  struct SStatistik {
    CString text;
    std::uint32_t anzahl = 0;
    std::uint32_t fehlerhaft = 0;
    std::uint32_t farbe = 0xC83200;
  };
  using Eintrag = std::pair<CDatenReferenz*, CString>;

  CdRefInfoList() = default;
  CdRefInfoList(const CdRefInfoList&) = delete;
  CdRefInfoList& operator=(const CdRefInfoList&) = delete;
  virtual ~CdRefInfoList();

  void EintragHinzufuegen(CDatenReferenz* reference, const CString& text);
  void Leeren(std::size_t reserve);
  // The first distinct text, "***" when there are several, empty when none.
  CString GemeinsamerText() const;
  void StatistikBerechnen();
  void NachTextSortieren();
  void NachAnzahlSortieren();
  // Shows the statistics window of the distinct values (created on first
  // use, titled with the list's name and refilled at every showing).
  bool StatistikDialogZeigen();
  CInfoWerteStatistikDlg* StatistikDialog() const { return m_statistikDialog.get(); }
  // 2: every entry (" <<--" after the focus measurement's), 3: the same for
  // marked and focused measurements, else the distinct texts.
  void ListenText(CString& out, int choice) const;

  const std::vector<Eintrag>& Eintraege() const { return m_eintraege; }
  const CStringList& VerschiedeneTexte() const { return m_verschiedene; }
  const SStatistik* Statistik() const { return m_statistik.data(); }
  std::size_t StatistikAnzahl() const { return m_statistikAnzahl; }
  const CString& ListenName() const { return m_listenName; }
  void ListenNameSetzen(const CString& name) { m_listenName = name; }

protected:
  std::vector<Eintrag> m_eintraege;
  CStringList m_verschiedene{10};
  // Text -> position among the distinct texts; the views look into the
  // list's own texts, which never move.
  std::unordered_map<std::wstring_view, std::size_t> m_index;
  std::vector<SStatistik> m_statistik;
  std::size_t m_statistikAnzahl = 0;
  CString m_listenName;
  std::unique_ptr<CInfoWerteStatistikDlg> m_statistikDialog;
};

class ORVANEL_API CDatenBoxInfo : public CDatenBox, public CdRefInfoList {
  DECLARE_DYNAMIC(CDatenBoxInfo)
public:
  CDatenBoxInfo();
  ~CDatenBoxInfo() override;
  // Both bases empty something: the tree's children and the list.
  using CDatenBox::Leeren;
  using CdRefInfoList::Leeren;

  int Init(int type, int subtype) override;
  int SchluesselText(CString& text, int mode, bool recursive) override;
  void InfoText(CString& out) const override;
  void ZusatzText(CString& out) override;
  int KontextMenue(CMenu* menu) override;
  bool KontextBefehl(int code, CMessungReferenzSammlung* collection) override;
  bool HatAufbereiteteDaten(bool recursive) const override;
  CDatenReferenz* NeueReferenz(CMessungReferenz* measurement, std::uint64_t filePosition) override;
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override;
  bool TextBoxFuellen(CGTextBox* box, int flags) override;
  bool KeysTextBoxFuellen(CGKeysTextBox* box, int flags) override;
  bool SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) override;
  bool ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int flags, CString assignment) override;
  long OnMessageFromGraphMod(unsigned long index, void* data, const wchar_t* command, CGraphMod* sender) override;

  // The value text from the list ("--" for the result box); evaluated.
  virtual bool WertAusListe();
  void StatistikZeigen();
  void ZahlenwertRuecksetzen();
  void ZahlenwertMelden(float value);
  // The additional info named like the box, from an info store.
  bool ZusatzInfoLesen(const CGtrInfoStore* store, CDatenReferenz* reference);
  void TextSetzen(CDatenReferenz* reference, const CString& text);
  bool MultiValueDisplayFuellen(CGMultiValueDisplay* display, int flags, const CString& name);

  // 3 for a database version ("{...}"), 1 additional info, 2 wave name,
  // 6 mode results, 4 curve parameters, else 0.
  static int InfoArt(const CString& name, int subtype);
  static bool IstDbVersion(const CString& name);

  const CString& WertText() const { return m_wertText; }
  // The evaluation wizard writes the main data of its result so.
  void WertTextSetzen(const CString& text) { m_wertText = text; }
  float Zahlenwert() const { return m_zahlenwert; }
  bool ZahlenwertGueltig() const { return m_zahlenwertGueltig; }
  float GemeldeterWert() const { return m_gemeldeterWert; }
  bool GemeldetGleich() const { return m_gemeldetGleich; }
  // The reported value while all reports agreed, else the value text's.
  float ArbeitsZahl() const { return m_gemeldetGleich ? m_gemeldeterWert : m_zahlenwert; }
  bool ArbeitsZahlVorhanden() const { return m_gemeldetGleich || m_zahlenwertGueltig; }
  bool InZusammenfassung() const { return m_inZusammenfassung; }
  void InZusammenfassungSetzen(bool on) { m_inZusammenfassung = on; }

private:
  // The nearest curve box above (through one info box), or null.
  CDatenBox* KurvenBoxDarueber() const;

  CString m_wertText;
  float m_zahlenwert = 0.0f;
  bool m_zahlenwertGueltig = false;
  float m_gemeldeterWert = 0.0f;
  bool m_gemeldetGleich = false;
  bool m_ersteMeldungAusstehend = true;
  bool m_inZusammenfassung = true;
};

// The container "Allgemeine Daten": the general information of all listed
// measurements as one text table, each line with its measurement.
class ORVANEL_API CDatenBoxAlleInfos : public CDatenBox {
  DECLARE_DYNAMIC(CDatenBoxAlleInfos)
public:
  CDatenBoxAlleInfos();
  ~CDatenBoxAlleInfos() override;

  int KontextMenue(CMenu* menu) override;
  bool HatDaten(bool recursive) const override;
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override;
  bool TextBoxFuellen(CGTextBox* box, int flags) override;
  bool KeysTextBoxFuellen(CGKeysTextBox* box, int flags) override;

  // Columns as in the measurement list: the number of measurement lines,
  // -1 when no measurement passed the filter.
  int ListenTabelle(int flags, bool lineNumbers);
  // Name and value of the constant boxes, then the heading of the varying
  // ones: the number of lines written.
  int InfoTabelle(int flags, bool splitConstant, bool lineNumbers);
  void ZusammenfassungText(CString& out) const;

  using Zeile = std::pair<CDatenReferenz*, CString>;
  const std::vector<Zeile>& Zeilen() const { return m_zeilen; }

private:
  CDatenBox* ErstesKind() const;

  std::vector<Zeile> m_zeilen;
};
