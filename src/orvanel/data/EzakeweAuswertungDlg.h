// The quick statistics of one single-value box: the box's visible
// measurements with value, limit and position, summary rows, and a curve
// display with the values over the list order or their distribution, one
// curve per measurement group; beside it its options window. Modeless; the
// box creates it on first use and keeps it. List building and curve
// registration are decoupled by a posted message, so that a rebuild from
// the box never registers curves inside the box's own update.
#pragma once

#include <framework/framework.h>

#include <scope/ScopeHosts.h>
#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrlT.h>
#include <undrava/MeasuringUnit.h>
#include <undrava/SigCurveExt.h>
#include <undrava/VisDataVector.h>

class CDatenBoxEzakewe;
class CDatenReferenz;
class CEzakeweAuswertungDlg;
class CMessungGruppenInfo;
class CMessungReferenzSammlung;
class CResourceSea;

class ORVANEL_API CEzakeweAuswerteOptnDlg : public CDialog3d {
  DECLARE_DYNAMIC(CEzakeweAuswerteOptnDlg)
public:
  CEzakeweAuswerteOptnDlg(CEzakeweAuswertungDlg* owner, CWnd* parent);
  ~CEzakeweAuswerteOptnDlg() override;

  void AufDenSchirm();
  void FensterSchliessen();
  // Mode 2 writes, 3 reads; reading stops unless the settings were saved.
  void OptionenLookup(CResourceSea* sea, int mode);

  void Anwenden();
  void Neuberechnen();
  // The owner's range, resolution and grouping into the shown values.
  void VomBesitzerLaden();

  bool AufSchirm() const { return m_aufSchirm; }
  float Aufloesung() const { return m_aufloesung; }
  bool AufloesungAutomatisch() const { return m_aufloesungAuto != 0; }
  bool BereichAutomatisch() const { return m_bereichAuto != 0; }
  float BereichMin() const { return m_bereichMin; }
  float BereichMax() const { return m_bereichMax; }
  bool GrenzVerteilung() const { return m_grenzVerteilung != 0; }
  bool EinstellungenSpeichern() const { return m_speichern != 0; }
  bool Gruppierung() const { return m_gruppierung != 0; }
  int MarkenWahl() const { return m_markenWahl; }
  // For callers without the window (and the tests): the values as the
  // controls would give them.
  void Setzen(float resolution, bool resolutionAuto, bool rangeAuto, float rangeMin, float rangeMax, bool limits,
              bool save, bool grouping, int marks);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnAnwenden() { Anwenden(); }
  void OnNeuberechnen() { Neuberechnen(); }
  void OnAutomatikGeklickt();

private:
  // Reads the controls when the window exists.
  bool Einlesen();
  void Freigaben();
  void AnBesitzer(bool alwaysRegroup);

  bool m_aufSchirm = false;
  CEzakeweAuswertungDlg* m_pBesitzer;
  float m_aufloesung = 0.0f;
  int m_aufloesungAuto = 1;
  int m_bereichAuto = 1;
  float m_bereichMin = 0.0f;
  float m_bereichMax = 0.0f;
  int m_grenzVerteilung = 1;
  int m_speichern = 0;
  int m_gruppierung = 0;
  int m_markenWahl = 0;

  DECLARE_MESSAGE_MAP()
};

class ORVANEL_API CEzakeweAuswertungDlg : public CDialog3d {
  DECLARE_DYNAMIC(CEzakeweAuswertungDlg)
public:
  static constexpr UINT kAktualisierenNachricht = WM_USER + 58;
  static constexpr int kSlots = 12;
  // A group of this display order or higher shares slot 0.
  static constexpr int kErsteFreieOrdnung = 12;

  CEzakeweAuswertungDlg(CDatenBoxEzakewe* box, CWnd* parent = nullptr);
  ~CEzakeweAuswertungDlg() override;

  void AufDenSchirm();
  void Aktualisieren();
  void FarbenAktualisieren(CDatenReferenz* reference);
  void ListeAufbauen();
  void VerteilungenBilden();
  void KurvenFuellen();
  // The update message's work: codes 1001 to 1004.
  void KurvenAnmelden(int code, CDatenReferenz* reference);
  void SpalteGeklickt(int column);
  void GrenzverletzungenMarkieren();
  void AnsichtWaehlen(bool timeSeries);
  void OptionenZeigen();
  void Exportieren();

  // The value in 3 significant digits with the unit's prefix for its power
  // of a thousand ("5.00 mm" for 0.005 m).
  static CString WertText(float value, const CMeasuringUnitInterface& unit);
  // The scope palette colour (1 to 32 without 3) nearest to the colour.
  static int NaechsteFarbe(COLORREF colour);
  // The standard deviation's summary text ("Std. deviation: ...").
  static CString StreuungsText(double deviation, const CMeasuringUnitInterface& unit);

  bool AufSchirm() const { return m_aufSchirm; }
  CDatenBoxEzakewe* Box() const { return m_pBox; }
  CXListCtrlT<CDatenReferenz>& Liste() { return m_liste; }
  CnScopeCtrl& Anzeige() { return m_anzeige; }
  CEzakeweAuswerteOptnDlg& Optionen() { return m_optionen; }
  int Sortierspalte() const { return m_sortierSpalte; }
  int MarkenModus() const { return m_markenModus; }
  bool ZeitreihenAnsicht() const { return m_zeitreihe; }
  bool PruefstaendeVerschieden() const { return m_pruefstaendeVerschieden; }
  bool Gruppierung() const { return m_gruppierung; }
  void GruppierungSetzen(bool on) { m_gruppierung = on; }
  float BereichMin() const { return m_bereichMin; }
  float BereichMax() const { return m_bereichMax; }
  float Aufloesung() const { return m_aufloesung; }
  bool SlotBenutzt(int slot) const { return m_slotBenutzt[slot]; }
  const CSigCurveExt& WertReihe(int slot) const { return m_wertReihe[slot]; }
  const CSigCurveExt& GrenzReihe(int slot) const { return m_grenzReihe[slot]; }
  const CSigCurveExt& WertVerteilung(int slot) const { return m_wertVerteilung[slot]; }
  const CSigCurveExt& GrenzVerteilung(int slot) const { return m_grenzVerteilung[slot]; }
  int WertKurvenId(int slot) const { return m_wertKurvenId[slot]; }
  int GrenzKurvenId(int slot) const { return m_grenzKurvenId[slot]; }
  // The list column of the value (2 or 3: after the bench column when
  // benches differ).
  int WertSpalte() const { return m_pruefstaendeVerschieden ? 3 : 2; }

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy);
  void OnMarkieren() { GrenzverletzungenMarkieren(); }
  void OnZeitreihe() { AnsichtWaehlen(true); }
  void OnVerteilung() { AnsichtWaehlen(false); }
  void OnOptionen() { OptionenZeigen(); }
  void OnExport() { Exportieren(); }
  void OnDoppelklick(NMHDR* header, LRESULT* result);
  void OnSpaltenKlick(NMHDR* header, LRESULT* result);
  LRESULT OnAktualisierenNachricht(WPARAM code, LPARAM reference);

private:
  void Schliessen();
  void Posten(int code, CDatenReferenz* reference = nullptr);
  void ZeileEinfuegen(CDatenReferenz* reference);
  void ZusammenfassungEinfuegen();
  // Writes value and limit at the row into the slot of the measurement's
  // group, choosing the slot's colour and names on its first use.
  void InSlotEintragen(const CDatenReferenz* reference, int row);
  int SlotZu(const CMessungGruppenInfo* group) const;
  void ZeileFaerben(int row, const CDatenReferenz* reference, bool recolouring);
  void SpaltenEinpassen();
  void SlotAnmelden(int slot);
  void SlotAbmelden(int slot);
  void ItemsBauen(int slot);
  static int Vergleichen(int a, int b, CXListCtrl* list);

  bool m_aufSchirm = false;
  CDatenBoxEzakewe* m_pBox;
  CMessungReferenzSammlung* m_pSammlung = nullptr;
  float m_bereichMin = 0.0f;
  float m_bereichMax = 1.0f;
  float m_aufloesung = 1.0f;
  int m_sortierSpalte = 0;
  int m_markenModus = 0;
  bool m_zeitreihe = false;
  bool m_pruefstaendeVerschieden = false;
  bool m_gruppierung = true;
  CSigCurveExt m_wertReihe[kSlots];
  CSigCurveExt m_grenzReihe[kSlots];
  CSigCurveExt m_wertVerteilung[kSlots];
  CSigCurveExt m_grenzVerteilung[kSlots];
  bool m_slotBenutzt[kSlots] = {};
  CMessungGruppenInfo* m_slotGruppe[kSlots] = {};
  // Value series, limit series, value distribution, limit distribution.
  CVisDataVector m_items[4][kSlots];
  int m_wertKurvenId[kSlots];
  int m_grenzKurvenId[kSlots];
  CEzakeweAuswerteOptnDlg m_optionen;
  CButton m_knoepfe[5];
  CnScopeCtrl m_anzeige;
  CXListCtrlT<CDatenReferenz> m_liste;
  CString m_titel;
  int m_anzahl = 0;
  CToolTipCtrl m_tipps;
  // The column and direction of the sort in progress (GUI thread only).
  static int s_vergleichsSpalte;
  static bool s_vergleichAbsteigend;
  static int s_wertSpalte;

  DECLARE_MESSAGE_MAP()
};
