// The data box of the curve-shaped data of one key: spectra, tracks and
// spectrograms. It loads the curves of every visible measurement from the
// archives, keeps them as display objects with colours and states, hands
// them to curve plots, scopes, array views and N-dimensional plots, builds
// limit curves over them and marks measurements picked in a plot.
#pragma once

#include <framework/framework.h>

#include <undrava/SigCurveArray.h>
#include <undrava/SigCurveExt.h>
#include <undrava/SigPairs.h>
#include <undrava/SigPairsList.h>
#include <zandrel/curves/SigCurveList.h>
#include <zandrel/curves/SigCurveListContainer.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "orvanel/data/DatenBox.h"

class CAuswLinearkombiParametersatz;
class CGtrArLuDaten;
class CKurvenLernWerkzeug;

class ORVANEL_API CDatenBoxZKT : public CDatenBox {
  DECLARE_DYNAMIC(CDatenBoxZKT)
public:
  CDatenBoxZKT();
  ~CDatenBoxZKT() override;

  // 7 spectra, 8 tracks, 9 spectrograms; 0 makes a folder without data.
  void SubtypSetzen(int subtype);

  int SchluesselText(CString& text, int mode, bool recursive) override;
  int KontextMenue(CMenu* menu) override;
  // 1 the extraction assistant, 6 the clipboard export; others as the base.
  bool KontextBefehl(int code, CMessungReferenzSammlung* collection) override;
  void EigeneDatenEntfernen(CMessungReferenz* measurement) override;
  bool FokusVerletztGrenze() override;
  int DatenAufbereiten(CGtrExtraktor* reader, int flags) override;
  bool SigCurvePlotFuellen(CGSigCurvePlot* plot, int flags, CString assignment) override;
  bool ScopeFuellen(CGnScope* scope, int flags, CString assignment) override;
  bool ArrayVisualizerFuellen(CGArrayVisualizer* visualizer, int flags, CString assignment) override;
  bool NDPlotFuellen(CGSigNDPlot* plot, int flags, CString assignment) override;
  bool Auswerten(CAuswertungsParameter* parameters, int flags, const CPalvornMFC& pattern) override;
  void Name(CString& out) const override;
  long OnMessageFromGraphMod(unsigned long source, void* curve, const wchar_t* command, CGraphMod* module) override;

  // One measurement's data; every out pointer is set (null when absent).
  // A null reader forgets the archive kept open.
  bool DatenBeschaffen(CGtrExtraktor* reader, CDatenReferenz* reference, CSigCurveExt** curve,
                       CSigCurveExt** limit, CSigCurveExt** referenceCurve, CSigPairs** polygon,
                       CSigPairs** limitPolygon, CSigPairs** referencePolygon);
  // Into target, or (null) into the box's own arrays.
  bool SpektrogrammBeschaffen(CGtrExtraktor* reader, CDatenReferenz* reference, CSigCurveArray* target);
  // Recolours and reorders what is loaded; reads nothing.
  int DarstellungErneuern(int flags);
  bool KurvenArraysBilden();
  CString LegendenBeschriftung(const CMessungReferenz* measurement, const CSignal* curve) const;
  CString PlotTitel() const;
  bool Exportieren(CUnicodeFile& file, int format, int orientation) override;
  void TextExportZeilen(CUnicodeFile& file, const CSigCurveList& curves);
  void TextExportSpalten(CUnicodeFile& file, const CSigCurveList& curves);
  void HtmlExportZeilen(CUnicodeFile& file, const CSigCurveList& curves);
  void HtmlExportSpalten(CUnicodeFile& file, const CSigCurveList& curves);
  // The first polygon's pairs, else the first curve's samples, one
  // "x<tab>y" line each, with the given decimal separator.
  static CString ZwischenablageText(const CSigCurveList& curves, const CSigPairsList& polygons, wchar_t decimal);
  bool ZwischenablageExport();
  bool KurvenZurMessung(const CMessungReferenz* measurement, CSigCurveExt** curve, CSigCurveExt** limit,
                        CSigCurveExt** referenceCurve);
  bool PolygoneZurMessung(const CMessungReferenz* measurement, CSigPairs** polygon, CSigPairs** limit,
                          CSigPairs** referencePolygon);
  CSigCurveExt* LernMittelwert() const;
  // Selection 0 all, 1 marked only, 2 unmarked only.
  bool GrenzeLernen(float deviationFactor, float offset, int meanColour, int limitColour, int selection);
  bool SpektrogrammeAuswerten(const CAuswLinearkombiParametersatz& parameters);
  // Runs the extraction assistant without its dialog: kind = code modulo
  // 1000, order marks from 1000 on.
  bool ExtraktionAusfuehren(int code);

  // The archive DatenBeschaffen keeps open, one for the whole program.
  static const CString& GemerktesArchiv();

  CSigCurveList& Messkurven() { return m_messkurven; }
  CSigCurveList& Grenzkurven() { return m_grenzkurven; }
  CSigCurveList& Referenzkurven() { return m_referenzkurven; }
  CSigPairsList& Messpolygone() { return m_messpolygone; }
  CSigPairsList& Grenzpolygone() { return m_grenzpolygone; }
  CSigPairsList& Referenzpolygone() { return m_referenzpolygone; }
  CSigCurveArray* Messarray() const { return m_pMessarray; }
  CSigCurveArray* Grenzarray() const { return m_pGrenzarray; }
  CSigCurveArray* SpektrogrammAuswertung() const { return m_pSpektrogrammAuswertung; }
  std::uint32_t WeitereSpektrogrammeAnzahl() const { return m_weitereAnzahl; }
  std::uint32_t WeitereSpektrogrammeKapazitaet() const { return static_cast<std::uint32_t>(m_weitere.size()); }
  CSigCurveArray* WeiteresSpektrogramm(std::uint32_t i) const { return m_weitere[i].get(); }
  const CSigCurveListContainer& KurvenListen() const { return m_kurvenListen; }
  CSigCurveExt& Auswertekurve() { return m_auswertekurve; }
  CSigCurveExt& Mittelwertkurve() { return m_mittelwertkurve; }
  CSigCurveExt& Streuungskurve() { return m_streuungskurve; }
  CSigCurveExt& Minimumkurve() { return m_minimumkurve; }
  CSigCurveExt& Maximumkurve() { return m_maximumkurve; }
  CSigPairs& Auswertepolygon() { return m_auswertepolygon; }
  bool GrenzenVorhanden() const { return m_grenzenVorhanden; }
  bool ReferenzenVorhanden() const { return m_referenzenVorhanden; }
  float KanalVerhaeltnis() const { return m_kanalVerhaeltnis; }
  void KanalVerhaeltnisSetzen(float ratio) { m_kanalVerhaeltnis = ratio; }
  float GroessterXWert() const { return m_groessterX; }
  const CString& TitelKurvenName() const { return m_titelKurvenName; }
  CDatenReferenz* AktuelleReferenz() const { return m_pAktuelleReferenz; }

private:
  int KurvenAufbereiten(CGtrExtraktor* reader, int flags);
  int SpektrogrammeAufbereiten(CGtrExtraktor* reader);
  // The colour and state of a measurement's objects for running number n.
  void Einfaerben(CDatenReferenz* reference, int n, bool move);
  int Zustand(const CMessungReferenz* measurement) const;
  void LegendeBilden(CString& text, const CMessungReferenz* measurement, const CSignal* curve) const;
  bool Zeigen(const CMessungReferenz* measurement, int flags, bool& skipped) const;
  void ArrayKurveSetzen(CSigCurveArray& array, std::size_t slot, const CSigCurveExt& source, std::size_t n);
  void SlotTeilen(CSigCurveArray& array, std::size_t slot, const CSigCurveExt& source);
  void ArrayNamenSetzen(CSigCurveArray& array, const CMessungReferenz* measurement) const;
  bool PolygonAuswerten(const CAuswLinearkombiParametersatz& parameters);
  bool KurvenAuswerten(const CAuswLinearkombiParametersatz& parameters);
  CSigCurveArray* NeuesArray(CSigCurveArray*& array);
  void KurvenListenAnmelden();
  CGtrArLuDaten* DatenSeite() const;
  bool FokusGrenzeFuerExport(const CSigCurveList& curves, CSigCurveExt& limit, const CMessungReferenz*& focus);

  CSigCurveList m_messkurven;
  CSigCurveList m_grenzkurven;
  CSigCurveList m_referenzkurven;
  CSigPairsList m_messpolygone;
  CSigPairsList m_grenzpolygone;
  CSigPairsList m_referenzpolygone;
  bool m_referenzenVorhanden = false;
  bool m_grenzenVorhanden = false;
  CSigCurveArray* m_pMessarray = nullptr;
  CSigCurveArray* m_pGrenzarray = nullptr;
  bool m_alleSpektrogramme = false;
  std::vector<std::unique_ptr<CSigCurveArray>> m_weitere;
  std::uint32_t m_weitereAnzahl = 0;
  CDatenReferenz* m_pAktuelleReferenz = nullptr;
  CString m_titelKurvenName;
  float m_kanalVerhaeltnis = 1.0f;
  float m_groessterX = 0.0f;
  float m_xFaktor = 1.0f;
  std::unique_ptr<CKurvenLernWerkzeug> m_lernWerkzeug;
  CSigCurveExt m_auswertekurve;
  CSigCurveExt m_mittelwertkurve;
  CSigCurveExt m_streuungskurve;
  CSigCurveExt m_minimumkurve;
  CSigCurveExt m_maximumkurve;
  CSigPairs m_auswertepolygon;
  CSigPairs m_mittelwertpolygon;
  CSigPairs m_streuungspolygon;
  CSigPairs m_minimumpolygon;
  CSigPairs m_maximumpolygon;
  CSigCurveArray* m_pSpektrogrammAuswertung = nullptr;
  CSigCurveListContainer m_kurvenListen;
  // Scratch of the array building, kept so that a redraw allocates nothing.
  CSigCurveList m_polygonKurven;
  std::vector<const CSigCurveExt*> m_quellen;
  std::vector<const CSigCurveExt*> m_grenzQuellen;
  CString m_namenPuffer;
  CString m_legendenPuffer;
  CString m_archivPuffer;
  // The measurements of the last reading, so that the next one's archive
  // name is not fetched again while the same archive stays open.
  const CMessungReferenzSammlung* m_archivSammlung = nullptr;
  std::int32_t m_archivId = -1;
  const CGtrExtraktor* m_archivLeser = nullptr;
  std::uint64_t m_archivStand = 0;
  std::vector<CDatenReferenz*> m_sichtbare;
};
