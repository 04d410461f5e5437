// The curve display: a plain object that a host window creates into a parent.
// It registers data items as curves, gives them ids, colours and panes, lays
// out its panes, scale areas, button row and legends, scales its axes and
// posts its notifications to the owner view.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <utility>

#include "scope/KurvenInfoDialog.h"
#include "scope/Legende.h"
#include "scope/ScaleArea.h"
#include "scope/ScopeCurve.h"
#include "scope/ScopeMessages.h"
#include "scope/ScopeParts.h"
#include "scope/ScopeWnd.h"
#include "undrava/MeasuringUnit.h"

class CExcelFileHelper;
class CResourceSea;
class CSeaBase;
class CUnicodeFile;
namespace FileIO {
class CAtomicTextFile;
}

class SCOPE_API CnScope {
public:
  // The integers the scope throws (exported, as callers compare with them).
  static const int KeineDatenExceptionCode;
  static const int FalscherDatentypExceptionCode;
  static const int UnzulaessigeOperationExceptionCode;
  static constexpr int kPanes = 12;
  static constexpr int kFarben = 33;

  // The cursor manager's view for the scope: counts and the manager's five
  // value and state arrays (cursor 1, cursor 2, difference, minimum and
  // maximum between the cursors), each indexed by curve id.
  struct CursorData_t {
    int anzahlCursor = 2;
    int anzahlKurvenIds = 120;
    unsigned aktiveCursor = 0;
    float* werte[5] = {};
    unsigned* zustaende[5] = {};
  };

  // The complete scaling of a scope: callers keep one per view. The integer
  // fields are the exponents of the steps.
  struct SkalierungSettings_t {
    double minX = 0.0;
    double minY = 0.0;
    double minZ = 0.0;
    double dekadeX = 1.0;
    double dekadeY = 1.0;
    double dekadeZ = 1.0;
    double mantisseX = 1.0;
    double mantisseY = 1.0;
    double mantisseZ = 1.0;
    int exponentX = 0;
    int exponentY = 0;
    int exponentZ = 0;
    bool gueltig = false;
  };

  using BesitzerFunktion = std::function<void()>;
  using BesitzerPaneFunktion = std::function<void(int, int)>;
  // The tick count continuous y scaling measures its time constant with.
  using Uhr = std::function<DWORD()>;

  CnScope();
  // A copy takes every setting and shares the source's windows, panes,
  // curve list, dialogs and cursor manager; only the original releases them.
  CnScope(const CnScope& andere) = default;
  // Releases what this display owned, then becomes a copy of the other.
  CnScope& operator=(const CnScope& andere);
  virtual ~CnScope();

  // ---- windows and layout
  BOOL Create(CWnd* parent, const CRect& rect);
  void OnSize(const CRect& rect);
  void WerdeSichtbar();
  void WerdeUnsichtbar();
  void DestroyWindows();
  void ReduzierteFormLayout(bool reduziert);
  CWnd* PanesWindow() { return m_panesWindow; }
  // False for a copy: it shares the objects of the display it came from.
  bool BesitztFenster() const { return m_besitz.eigen; }

  // ---- registration and data
  int NeueKurveAnmelden(const CVisDataItem* item, bool kopie, unsigned farbIndex, unsigned pane, int wunschId);
  void NeueDaten(std::int64_t id, const CVisDataItem* item, bool pruefen);
  void KurveAbmelden(std::int64_t id);
  void KurveAbmeldenIp(int& id);
  void AlleKurvenAbmelden();
  void AlleKurvenAbmeldenAusser(const std::int64_t* ids);
  void KurvenStapelBeginnen() { m_stapel = true; }
  void KurvenStapelAbschliessen();
  const CVisDataItem* FindeKurvenDaten(int id) const;
  CnScopeCurve* FindeKurve(int id) const { return m_kurven->Finde(id); }
  int KurvenId(const CVisDataItem* item) const { return m_kurven->IdZuDaten(item); }
  int NumKurvenInPane(unsigned pane) const;
  CnScopeCurveList& DieKurvenListe() { return *m_kurven; }

  // ---- curve properties
  unsigned KurvenFarbe(std::uint64_t id) const;
  void KurvenFarbeSetzen(std::uint64_t id, unsigned farbIndex);
  void KurvenFarbeSetzen(CnScopeCurve* kurve, unsigned farbIndex);
  unsigned KurvenPane(std::uint64_t id) const;
  void KurvenPaneSetzen(std::uint64_t id, unsigned pane);
  void KurvenPaneSetzen(CnScopeCurve* kurve, unsigned pane);
  void KurvenNamenSetzen(int id, const wchar_t* name);
  void KurvenZusatzNamenSetzen(std::int64_t id, const CString& text);
  void KurveAusblenden(std::uint64_t id, bool ausblenden);
  bool KurveIstAusgeblendet(int id) const;
  void KurveInDenVordergrund(std::uint64_t id);
  void KurveInDenHintergrund(std::uint64_t id);
  void KurvenPaneWischen(std::uint64_t id);
  static COLORREF RgbFarbe(int farbIndex);

  // ---- panes
  void KurvenPaneEinschieben(unsigned pane);
  void KurvenPanesAufruecken();
  void PaneZuSpektrogramm(unsigned pane, bool an);
  void PaneNeuMalen(unsigned pane, bool mitLegendeInPane);
  void KurvenNeuMalen();
  void PaneYEinheitenAktualisieren();
  void TextUntenLinksSetzen(unsigned pane, const CString& text, int farbIndex, bool neuMalen);
  void TextUntenRechtsSetzen(unsigned pane, const CString& text, int farbIndex, bool neuMalen);
  void TextUntenLinksSetzenAlle(const CString& text, int farbIndex, bool neuMalen);
  void TextUntenRechtsSetzenAlle(const CString& text, int farbIndex, bool neuMalen);
  unsigned AktivePanes() const { return m_aktivePanes; }

  // ---- display options
  void TreppenDarstellung(bool an);
  void WeisserHintergrund();
  void MausPositionMarkieren(bool an);
  // Data units per pixel of pane 0.
  std::pair<float, float> PixelAufloesung() const;
  void WertFormatieren(double wert, int achse, CString& text, bool mitEinheit) const;
  void EinstellDialogZeigen();
  void OptionenDialogZeigen();
  void DatenbeobachtungZeigen();
  void BesitzerMenuepunktSetzen(BesitzerFunktion funktion, const CString& text);
  // Check state 0 or 1, −1 for an item without a check mark.
  void BesitzerPaneMenuepunktSetzen(BesitzerPaneFunktion funktion, const CString& text, int check);
  void BesitzerPaneMenuepunktWelcheKurveTextSetzen(const CString& text);
  int BesitzerPaneMenuepunktCheckStatus(unsigned pane) const;

  // ---- small settings
  void HatStatischeKurven(bool an) { m_statisch = an; }
  bool StatischeKurven() const { return m_statisch; }
  void SetEditMode(bool an) { m_editMode = an; }
  bool InEditMode() const { return m_editMode; }
  void SetEditGitter(float x, float y) {
    m_editGitterX = x;
    m_editGitterY = y;
  }
  void Einfrieren(bool an);
  bool IstEingefroren() const { return m_eingefroren; }
  void LayoutFuerCursorButton(bool an) { m_cursorButtonLayout = an; }
  void LegendeInPanes(bool inPanes);
  bool LegendeBeiseite() const { return m_legendeBeiseite; }
  bool LegendeImPane() const { return m_legendeInPanes; }
  void TitelSetzen(const CString& titel) { m_titel = titel; }
  const CString& Titel() const { return m_titel; }
  void HintergrundfarbeSetzen(COLORREF farbe) { m_hintergrund = farbe; }
  COLORREF Hintergrundfarbe() const { return m_hintergrund; }
  void GitterfarbeSetzen(COLORREF farbe) { m_gitter = farbe; }
  COLORREF Gitterfarbe() const { return m_gitter; }
  void HintergrundKurvenAlphaSetzen(unsigned alpha) { m_alphaHintergrund = alpha; }
  void MarkenAlphaSetzen(unsigned rand, unsigned fuellung) {
    m_alphaMarken = rand;
    m_alphaBereich = fuellung;
  }
  void KurvenMarkenDickeLinien(bool an) { m_dickeMarken = an; }
  void GrafikExportFormatSetzen(int format) { m_exportFormat = format; }
  int GrafikExportFormat() const { return m_exportFormat; }
  void ExportOrdnerSetzen(const wchar_t* ordner);
  const wchar_t* ExportOrdner() const { return m_exportOrdner; }
  void SetzeYZoomZentriert(bool an) { m_yZoomZentriert = an; }
  void SetzeGlobaleYAchse(bool an) { GlobaleYAchseSetzen(an); }
  bool GlobaleYAchse() const { return m_globaleY; }
  bool ZAchseSichtbar() const { return m_zAchse; }
  void CursorbewegungMelden(bool an) { m_cursorMelden = an; }
  void WelcheKurveFrageMelden(bool an) { m_kurveninfoMelden = an; }
  void BesitzerAbsXAchseMoeglich(bool an) { m_absXMoeglich = an; }
  void SetzePopupMenueFunktion(int variante) { m_popupFunktion = variante; }
  void YCursorMoeglich(bool an);
  void DurchlaufSpektrogrammMoeglich(bool an);
  int RenderEngine() const { return m_renderEngine; }

  // ---- scaling
  void AutoscaleAusfuehren(int achsen, int pane);
  void SkalierungSetzen(int achsen, double minimum, double maximum);
  void SkalierungSetzen(const SkalierungSettings_t& settings);
  void SkalierungHolen(SkalierungSettings_t& settings) const;
  void SkalaMerken();
  void SkalaWiederherstellen() { SkalierungSetzen(m_gemerkt); }
  const SkalierungSettings_t& GemerkteSkalierung() const { return m_gemerkt; }
  void SkalierungUebernehmen(const CnScope& andere);
  // The x scale for bit 1, else the global y scale for bit 2, else the z scale.
  std::pair<double, double> Skalenbereich(int achse) const;
  void SkalaPositionAusfuehren(int achsen, double wert);
  void SkalaPositionAusfuehrenScroll(int achsen, double wert);
  void SkalaPositionUrsprungAusfuehren(int achsen);
  void SkalaSchrittAusfuehren(int achsen, int schritte, int pane);
  void SkalaZoomAusfuehren(int achsen, int raus, int pane, bool zentriert);
  void SkalaAktualisieren();
  void SkalaAktualisierenY();
  void SkalaEinheitSetzen(int achse, const CMeasuringUnit& einheit);
  void XNullpunktSetzen(double wert);
  double XNullpunkt() const { return m_xNullpunkt; }
  void SetzeMindestSkalaIntervall(int achsen, bool an, double unten, double oben);
  void SetzeYAutoscaleImmerMitNull(bool an) { SetzeMindestSkalaIntervall(2, an, 0.0, 0.0); }
  bool YAutoscaleImmerMitNull() const;
  // Replaces the tick count (tests drive continuous y scaling with it).
  void UhrSetzen(Uhr uhr) { m_uhr = uhr ? std::move(uhr) : Uhr(::GetTickCount); }

  // ---- settings in a sea
  // The display options and the scaling under "<prefix>-<suffix>" keys. A
  // missing entry or field keeps the fallback (mostly the current value).
  void EinstellungenSpeichern(CResourceSea* sea, const wchar_t* praefix);
  void EinstellungenLaden(CResourceSea* sea, const wchar_t* praefix);
  void SkalierungSpeichern(CResourceSea* sea, const wchar_t* praefix);
  // With apply and the windows existing the scales and panes take it at once.
  void SkalierungLaden(CResourceSea* sea, const wchar_t* praefix, bool anwenden);
  int DurchlaufRichtung() const { return m_durchlaufRichtung; }

  // ---- printing and picture export
  void DruckTexteSetzen(const CString& titel, const CString& untertitel1, const CString& untertitel2);
  void DruckZeitstempelSetzen(const CString& text);
  // Arguments that are not negative are stored. The format passed, else the
  // default printer's orientation (1 portrait, 2 landscape), 0 without one.
  int DruckerPapierformatSetzen(int format, int schriftGroesse, int zweiSpalten);
  // A fixed paper format becomes the orientation of the next print.
  void DruckenVorbereiten();
  // The page in tenths of a millimetre of the printer's page.
  void Drucken(CDC* dc);
  void DruckExport(CDC* dc, const CRect& rect, bool aktuelleZeit);
  // An empty path means the clipboard; false with the error text.
  bool GrafikExport(const wchar_t* pfad, CString& fehler, int groesseProzent);
  // The picture size in pixels of an export format at a percentage.
  CSize BildGroesse(int format, int prozent) const;
  bool Druckt() const { return m_druckt; }
  // An enhanced metafile in memory of the size in pixels, with the screen of
  // the main window as its reference.
  static BOOL MetafileAnlegen(CMetaFileDC& metafile, CSize groesse, const wchar_t* beschreibung);
  // The save dialog for a picture of a pane (title only): the chosen path and
  // the edited title; false when cancelled.
  bool GrafikDateiDialog(CString& pfad, CString& titel);
  // The save dialog with title, subtitles and time stamp, which it hands to
  // the scope on OK; false when cancelled.
  bool GrafikDateiDialogMitTexten(CString& pfad);

  // ---- table export
  // The visible curves of the pane (all panes below 0); flag 1: a chapter
  // of a larger document.
  void ExcelHtmlExport(FileIO::CAtomicTextFile& file, int pane, int flags);
  // Flags 1 chapter, 2 value ranges, 4 key; usable without a scope.
  static void VisDataExcelExport(const CVisDataItem* item, CExcelFileHelper& writer, int flags);
  // Writes nothing: the scope has no text form of its curves.
  void JsonTextExport(CUnicodeFile& file, int pane, int flags);

  // ---- keyboard, wheel, marks and cursors
  // Hosts call it on key-up; false lets the host's default handling run.
  bool Tastatursteuerung(UINT taste);
  // Down: the wheel turned towards the user; keys 4 Shift, 8 Ctrl.
  bool MausradSteuerung(UINT tasten, bool runter, CPoint punkt);
  // Curve id −2 addresses the scope's own marks. Marks do not repaint:
  // callers end with MarkierungenAktualisieren or KurvenNeuMalen.
  void KurvenMarkeSetzen(std::int64_t id, float x1, float x2, const wchar_t* text, int stil, int farbIndex);
  void KurvenMarkeSetzen(std::int64_t id, float x, const wchar_t* text, int stil, int farbIndex);
  bool KurvenMarkeAendernIdx(std::int64_t id, int index, float a, float b);
  bool KurvenMarkeAendernPos(std::int64_t id, float x, float a, float b);
  bool KurvenMarkeBeschriften(std::int64_t id, float x, const wchar_t* text);
  bool KurvenMarkeFarbeSetzen(std::int64_t id, float x, COLORREF farbe, unsigned alpha);
  bool KurvenMarkeLoeschen(std::int64_t id, float x);
  void KurvenMarkenAlleLoeschen(std::int64_t id);
  void MarkierungenAktualisieren();
  void SetCursorPos(unsigned cursor, float position, bool an, int pane);
  CursorData_t* GetCursorData() { return &m_cursorDaten; }
  bool GetCursorPos(unsigned cursor, float& pos) const;
  void ShowCursorData() { m_cursorVerwalter->DatenDialogZeigen(); }

  // ---- geometry
  int Pos2PixelX(float x) const;
  int Pos2PixelY(float y, int pane) const;
  const CRect& PanesRect() const { return m_rPanes; }
  const CRect& XSkalaRect() const { return m_rXSkala; }
  const CRect& YSkalaRect() const { return m_rYSkala; }
  const CRect& ZSkalaRect() const { return m_rZSkala; }
  const CRect& ButtonRect() const { return m_rButtons; }
  int PaneHoehe() const { return m_paneHoehe; }
  int PaneOben() const { return m_paneOben; }

protected:
  friend class CnScopeWndBase;
  friend class CnScopeWnd9;
  friend class CnScaleArea;
  friend class CnScaleButtonArea;
  friend class CnScopeGraphicsFileDialog;
  friend class CnLegende;
  friend class CnScopePropertySheet;
  friend class CnScopePropsKurven;
  friend class CnScopePropsDarstellung;
  friend class CnScopePropsScaling;
  friend class CnScopePropsSpektrogramm;
  friend class CnScopePropsPrinting;
  friend class CnKurvenInfoDialog;
  friend class CnTouchPaneDlg;
  friend class CnScopeCtrl;
  friend class CnScopeView;
  friend class CnScopeContainerWindow;
  friend class CnCursorVerwalter;

  // One axis: data range, shown range and its step (mantissa × decade).
  struct Achse_t {
    double datenMin = 0.0;
    double datenMax = 1.0;
    double min = 0.0;
    double max = 1.0;
    double dekade = 1.0;
    int exponent = 0;
    double mantisse = 1.0;
    bool leer = true;  // a pane without curves
    double Schritt() const { return mantisse * dekade; }
  };

  void PostMessageToParentView(UINT message, WPARAM wParam, LPARAM lParam);
  void DruckenAuslosesn() { PostMessageToParentView(WM_SCOPE_DRUCKEN, 0, 0); }
  // The owner's pane item callback with (check state, pane).
  void CustomPanePopupCommand(int command, int pane);
  void CursorbewegungMelden(unsigned cursor, float position, bool an, int pane);
  void KurvenInfoZeigen(CnScopeCurve* kurve, float x);
  unsigned AktivePanesZaehlen() const;
  void AktivePanesAnpassen();
  void LayoutBerechnen();
  int FokusPane() const;
  CnScopeWndBase* Pane(std::size_t index) const;
  int PanePosition(int i) const { return i * m_paneHoehe + m_paneOben; }
  bool PaneIstSpektrogramm(int pane) const;
  bool PunktImFenster(CPoint punkt, CWnd* fenster) const;
  void HintergrundFarbenSetzen(COLORREF hintergrund, COLORREF gitter);
  void LegendeZeigen(bool beiseite);
  void LegendenAktualisieren();
  void LegendenNeuMalen(int pane);
  void ZAchseZeigen(bool an);
  void RenderEngineSetzen(int engine);
  int YsaBreite() const { return m_yBand + (m_legendeBeiseite ? m_legendenBand : 0); }

  // ---- scaling internals
  static void SkalenteilungBerechnen(double lo, double hi, int n, Achse_t& achse);
  static void SkalenteilungBerechnenZeitachse(double lo, double hi, int n, Achse_t& achse);
  static void ZoomSchritt(bool raus, bool zentriert, double mitte, bool zeit, int n, Achse_t& achse);
  static void SkalaAbStufe(double lo, int n, Achse_t& achse);
  void GlobalesMinMaxBerechnen();
  bool GlobalenYBereichBerechnen();
  void GlobaleYSkalaVerteilen();
  void GitterTeilungAendern(int xTeilung, int yTeilung, int zTeilung);
  void GlobaleYAchseSetzen(bool an);
  double XStep() const { return m_x.Schritt(); }
  double YStep() const { return m_y.Schritt(); }
  double ZStep() const { return m_z.Schritt(); }
  double YStep(int pane) const { return m_paneY[pane].Schritt(); }
  double YPFaktor(int pane) const { return m_globaleY ? YStep() : YStep(pane); }

  // Whether this display releases its windows and shared objects: true for
  // an original, false for every copy (copying never passes it on).
  struct Besitz {
    bool eigen = true;
    Besitz() = default;
    Besitz(const Besitz&) : eigen(false) {}
    Besitz& operator=(const Besitz&) {
      eigen = false;
      return *this;
    }
  };
  Besitz m_besitz;

  CnScopeCurveList* m_kurven;
  bool m_statisch = false;
  bool m_stapel = false;
  bool m_editMode = false;
  float m_editGitterX = 1.0f;
  float m_editGitterY = 1.0f;
  CnScopeCurve* m_markenTraeger = nullptr;

  // Layout measures (normal set; the reduced set in LayoutMassSetzen).
  int m_xBand = 40;
  int m_yBand = 55;
  int m_zBand = 24;
  int m_stapelRand = 5;
  int m_paneEinzug = 5;
  int m_skalaRand1 = 4;
  int m_skalaRand2 = 4;
  int m_paneLuecke = 2;
  int m_legendenBand = 55;
  int m_beschriftungHoehe = 0;
  int m_buttonBreite = 0;

  CRect m_rScope;
  CRect m_rPanes;
  CRect m_rXSkala;
  CRect m_rYSkala;
  CRect m_rZSkala;
  CRect m_rButtons;
  int m_paneHoehe = 0;
  int m_paneOben = 0;
  bool m_zAchse = false;
  bool m_reduziert = false;
  bool m_cursorButtonLayout = false;

  CWnd* m_parent = nullptr;
  CView* m_ownerView = nullptr;

  CWnd* m_panesWindow;
  CnScaleArea* m_xSkala;
  CnScaleArea* m_ySkala;
  CnScaleArea* m_zSkala;
  CnScaleButtonArea* m_buttons;
  CnScopePropertySheet* m_sheet;
  CnKurvenInfoDialog* m_infoDialog;
  CnCursorVerwalter* m_cursorVerwalter;
  CnScopeWndBase* m_panes[kPanes] = {};
  unsigned m_aktivePanes = 1;
  CnLegende* m_legenden[kPanes] = {};

  bool m_legendeBeiseite = true;
  bool m_legendeInPanes = false;
  bool m_groessereSchrift = false;

  // Scaling state.
  Achse_t m_x;
  Achse_t m_y;
  Achse_t m_z;
  CMeasuringUnit m_xEinheit;
  CMeasuringUnit m_yEinheit;
  CMeasuringUnit m_zEinheit;
  bool m_xZeitachse = false;
  double m_xNullpunkt = 0.0;
  bool m_globaleY = true;
  Achse_t m_paneY[kPanes];
  CMeasuringUnit m_paneYEinheit[kPanes];
  SkalierungSettings_t m_gemerkt;
  bool m_absX = false;
  bool m_kontinuierlichY = false;
  int m_mindestBits = 0;
  double m_mindestUnten[3] = {};
  double m_mindestOben[3] = {};
  unsigned m_kontinuierlichMs = 1000;
  DWORD m_letzteYAktualisierung = 0;
  double m_kontinuierlichMinSpanne = 1.0;
  bool m_yZoomZentriert = true;
  bool m_scrollt = false;

  int m_treppe = 0;
  bool m_eingefroren = false;

  COLORREF m_hintergrund;
  COLORREF m_gitter;
  COLORREF m_dritteFarbe;
  unsigned m_alphaHintergrund = 170;
  unsigned m_alphaMarken = 130;
  unsigned m_alphaBereich = 100;
  bool m_dickeMarken = false;
  bool m_gitterVorSpektrogramm = false;
  int m_durchlaufRichtung = 2;
  int m_pixelProSpektrum = 1;
  int m_teilungX = 10;
  int m_teilungY = 6;
  int m_teilungZ = 20;
  bool m_nullLinie = true;
  bool m_mausMarkieren = false;
  COLORREF m_mausFarbe;
  bool m_cursorBereichSchattieren = true;

  int m_renderEngine = 0;

  CString m_titel = L"Scope";
  CString m_untertitel1;
  CString m_untertitel2;
  CString m_zeitText;
  wchar_t m_exportOrdner[260] = L"C:\\Korvan\\";

  bool m_zeitLeer = true;
  int m_exportFormat = 1;
  bool m_druckt = false;
  int m_papierFormat = 0;
  bool m_zweiSpalten = true;
  bool m_farbenFuerWeiss = true;
  bool m_graustufen = false;
  int m_druckLinie = 2;
  int m_schriftGroesse = 33;

  BesitzerFunktion m_besitzerFunktion;
  CString m_besitzerText;
  BesitzerPaneFunktion m_besitzerPaneFunktion;
  CString m_besitzerPaneText;

  int m_popupFunktion = 0;
  bool m_absXMoeglich = true;
  bool m_cursorMelden = false;
  bool m_kurveninfoMelden = false;
  bool m_autoscaleDoppeltipp = true;

  CursorData_t m_cursorDaten;

private:
  // The copy's values and shared pointers into this display (which owns
  // nothing afterwards).
  CnScope& operator=(CnScope&& kopie) = default;
  void Freigeben();
  void LayoutMassSetzen(bool reduziert);
  // The record of an id given unsigned, as the property setters take it.
  CnScopeCurve* KurveZu(std::uint64_t id) const { return m_kurven->Finde(static_cast<std::int64_t>(id)); }
  unsigned HoechstesPane() const;
  bool IstRaeumlich(const CnScopeCurve* kurve) const;
  void PaneScalingKopieren(unsigned von, unsigned nach);
  void PaneNeuMalenFenster(unsigned pane);
  void SkalenAktualisieren(bool mitZ);
  // After a change of the scaling: the panes take it and repaint.
  void PanesSkalierungGeaendert();
  void PanesPositionGeaendert();
  void Skaliert(int achsen) { PostMessageToParentView(WM_SCOPE_SKALIERT, static_cast<WPARAM>(achsen), 0); }
  void XTeilen(double lo, double hi);
  // The pane keys and the wheel act on: −1 (all) with the global y scaling.
  int SteuerPane() const;
  CnScopeCurve* MarkenKurve(std::int64_t id) const;
  // The first mark of that curve starting exactly at x.
  CnScopeMarke* MarkeBei(std::int64_t id, float x) const;
  static void MarkeFaerben(CnScopeMarke* marke, int farbIndex);

  Uhr m_uhr = ::GetTickCount;
};
