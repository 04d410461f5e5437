// The single-value box: one key of the archive's single values with, per
// measurement, a value, its limit, a position and a learned mean. A main box
// holds the references of all measurements and owns up to six parts (value,
// limit, position, learned mean, unit, further information) that each show
// one facet. It prepares its texts, statistics and curves, fills text boxes,
// key lists, curve plots and multi-value displays, evaluates a derived value
// and exports its values alone or with all single values of a container.
#pragma once

#include <framework/framework.h>

#include <dovrane/TimeScaling.h>
#include <undrava/MeasuringUnit.h>
#include <varnholt/index/DatenReferenz.h>

#include <cstdint>
#include <string>
#include <vector>

#include "orvanel/data/DatenBox.h"

class CEzakeweAuswertungDlg;
class CGMultiValueDisplay;
class CSigPairsTm;

class ORVANEL_API CDatenBoxEzakewe : public CDatenBox {
  DECLARE_DYNAMIC(CDatenBoxEzakewe)
public:
  // The subtypes of the parts.
  enum Teil : int { kHaupt = 0, kWert = 25, kGrenze = 26, kPosition = 27, kLernMW = 45, kEinheit = 28, kSpezifik = 29 };

  // One text line the box shows; header and statistics lines have no reference.
  struct SZeile {
    CDatenReferenz* referenz = nullptr;
    CString text;
  };

  CDatenBoxEzakewe();
  ~CDatenBoxEzakewe() override;

  int SchluesselText(CString& text, int mode, bool recursive) override;
  void InfoText(CString& out) const override;
  void ZusatzText(CString& out) override;
  int KontextMenue(CMenu* menu) override;
  // Code 1 shows the quick statistics; the others go to the base.
  bool KontextBefehl(int code, CMessungReferenzSammlung* collection) override;
  // Asks with the info text, then shows the quick statistics.
  void InfoZeigen() override;
  bool HatDaten(bool recursive) const override;
  bool HatAufbereiteteDaten(bool recursive) const override;
  bool FokusVerletztGrenze() override;
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override;
  void Aktualisieren(int flags) override;
  bool TextBoxFuellen(CGTextBox* box, int flags) override;
  bool KeysTextBoxFuellen(CGKeysTextBox* box, int flags) override;
  bool SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) override;
  bool Auswerten(CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern) override;
  void Name(CString& out) const override;
  bool Exportieren(CUnicodeFile& file, int format, int orientation) override;
  long OnMessageFromGraphMod(unsigned long sourceIndex, void* data, const wchar_t* command,
                             CGraphMod* module) override;

  // Builds a main box with its parts below the parent (the base's factory).
  static CDatenBoxEzakewe* Anlegen(CDatenBox* parent, const CPalvornMFC& key, int extraCount);

  void WertEintragen(CDatenReferenz* reference, float value, float limit, float position, float learnedMean,
                     const CString& unitText, const CString& specText);
  // As the base's, for WertEintragen as well: its own lines, then the
  // buffers of its unit, limit and position texts.
  void VorholenZumReferenzieren() const;
  void VorholenZumReferenzierenDanach() const;
  void BeschriftungSetzen(const CPalvornMFC& key, bool formA);
  bool SchluesselGleich(const CPalvornMFC& key) const { return m_schluessel == key; }
  void StatistikBerechnen();
  void FokusWertBestimmen();
  void EinzelTextAufbauen(int flags);
  void TabellenTextAufbauen(int flags);
  int MaxTextLaenge() const;
  bool MultiValueDisplayFuellen(CGMultiValueDisplay* display, int flags, const CString& assignment);

  // The export of every single-value box below the box (a container):
  // always as an HTML table, whatever format was chosen.
  static bool AlleExportieren(CDatenBox* box, CMessungReferenzSammlung* collection, CUnicodeFile& file, int format,
                              int orientation, int precision);
  // Measurements as columns; the number of measurement columns written.
  static int ExportMessungenAlsSpalten(CUnicodeFile& file, const CObList& boxes,
                                       CMessungReferenzSammlung* collection, int precision, bool limited);
  // Measurements as rows; the number of measurement rows written.
  static int ExportMessungenAlsZeilen(CUnicodeFile& file, const CObList& boxes, CMessungReferenzSammlung* collection,
                                      int precision, bool limited);

  CDatenBoxEzakewe* Hauptbox() { return m_pHauptBox ? m_pHauptBox : this; }
  const CDatenBoxEzakewe* Hauptbox() const { return m_pHauptBox ? m_pHauptBox : this; }
  bool IstHauptbox() const { return m_pHauptBox == nullptr; }
  CDatenBoxEzakewe* Teilbox(int subtype) const;
  const std::vector<SZeile>& Zeilen() const { return m_zeilen; }
  const CString& Beschriftung() const { return m_beschriftung; }
  const CString& Inhalt() const { return m_inhalt; }
  const CString& Spaltenkopf() const { return m_spaltenKopf; }
  // Value, limit, position and learned mean of the focus measurement (after
  // an evaluation the first is its result).
  float AktuellerWert(int i) const { return m_aktuell[i]; }
  double Mittelwert() const { return m_mittelwert; }
  double Standardabweichung() const { return m_standardAbw; }
  float Minimum() const { return m_minimum; }
  float Maximum() const { return m_maximum; }
  float MittlereGrenze() const { return m_mittelGrenze; }
  bool HatPositionen() const { return m_hatPositionen; }
  float PositionMin() const { return m_posMin; }
  float PositionMax() const { return m_posMax; }
  float FokusWert() const { return m_fokusWert; }
  bool HatFokus() const { return m_hatFokus; }
  const CString& EinheitText() const { return m_einheitText; }
  const CString& SpezifikText() const { return m_spezifikText; }
  const CMeasuringUnit& Einheit() const { return m_einheit; }
  CSigPairsTm* WertKurve() const { return m_pWertKurve; }
  CSigPairsTm* GrenzKurve() const { return m_pGrenzKurve; }
  CSigPairsTm* MarkKurve() const { return m_pMarkKurve; }
  // The quick statistics of the main box, made on first use (null before).
  CEzakeweAuswertungDlg* AuswertungDlg() const { return Hauptbox()->m_pAuswertungDlg; }
  CEzakeweAuswertungDlg* AuswertungZeigen();
  const CTimeFloatScaling& ZeitSkalierung() const { return m_zeitSkalierung; }

  // The plot selection's rectangle (x from, x to, y from, y to), one for
  // every single-value box of the program run.
  static const double* SelektionsRechteck();

private:
  struct SStatistik;
  void TeilAnlegen(int subtype, UINT nameId, CMessungReferenzSammlung* collection, bool formA, bool insert);
  // The references of the main box that the flags list, in box order.
  template <class F>
  void Gelistete(int flags, F&& each) const;
  // The number format of the display options, checked.
  CString ZahlFormatText() const;
  // The content text from the build buffer, in the text's own storage.
  void InhaltUebernehmen();
  // A build overwrites the lines of the last one in place and cuts the rest.
  void ZeilenBeginnen() { m_gebaut = 0; }
  void ZeileAnhaengen(CDatenReferenz* reference, const wchar_t* text, std::size_t length);
  void ZeileAnhaengen(CDatenReferenz* reference, const std::wstring& text) {
    ZeileAnhaengen(reference, text.data(), text.size());
  }
  void ZeileAnhaengen(CDatenReferenz* reference, const CString& text) {
    ZeileAnhaengen(reference, text.GetString(), static_cast<std::size_t>(text.GetLength()));
  }
  void ZeilenAbschliessen() { m_zeilen.resize(m_gebaut); }

  CDatenBoxEzakewe* m_pWertKind = nullptr;
  CDatenBoxEzakewe* m_pGrenzKind = nullptr;
  CDatenBoxEzakewe* m_pPositionKind = nullptr;
  CDatenBoxEzakewe* m_pEinheitKind = nullptr;
  CDatenBoxEzakewe* m_pSpezifikKind = nullptr;
  CDatenBoxEzakewe* m_pLernMWKind = nullptr;
  CDatenBoxEzakewe* m_pHauptBox = nullptr;
  std::vector<SZeile> m_zeilen;
  float m_aktuell[4] = {};
  CString m_beschriftung;
  CString m_inhalt;
  CString m_spaltenKopf;
  CSigPairsTm* m_pWertKurve = nullptr;
  CSigPairsTm* m_pGrenzKurve = nullptr;
  CSigPairsTm* m_pMarkKurve = nullptr;
  CTimeFloatScaling m_zeitSkalierung;
  double m_mittelwert = 0;
  double m_quadratMittel = 0;
  double m_standardAbw = 0;
  float m_minimum = 0;
  float m_maximum = 0;
  float m_mittelGrenze = 0;
  float m_posMin = 0;
  float m_posMax = 0;
  bool m_hatPositionen = false;
  float m_fokusWert = 0;
  bool m_hatFokus = false;
  CString m_einheitText;
  CString m_spezifikText;
  // The unit text was parsed into the unit.
  bool m_einheitGesetzt = false;
  // The texts of the last limit and position, and the format they are in.
  std::uint64_t m_formatStand = 0;
  float m_letzteGrenze = 0.0f;
  float m_letztePosition = 0.0f;
  bool m_grenzTextGueltig = false;
  bool m_positionsTextGueltig = false;
  std::wstring m_grenzText;
  std::wstring m_positionsText;
  CMeasuringUnit m_einheit;
  CEzakeweAuswertungDlg* m_pAuswertungDlg = nullptr;
  // Kept from build to build, so that a large table is not faulted in anew.
  std::wstring m_puffer;
  std::size_t m_gebaut = 0;
};

template <class F>
inline void CDatenBoxEzakewe::Gelistete(int flags, F&& each) const {
  const CDatenReferenzBox* refs = Hauptbox()->m_pDatenReferenzBox;
  if (!refs)
    return;
  const std::uint64_t n = refs->Anzahl();
  for (std::uint64_t i = 0; i < n; ++i) {
    CDatenReferenz* reference = refs->DReferenz(i);
    if (!reference || reference->IstVerborgen())
      continue;
    if ((flags & 1) && !reference->IstMarkiert())
      continue;
    if ((flags & 2) && reference->IstMarkiert())
      continue;
    each(reference);
  }
}
