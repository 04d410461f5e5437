// The pane windows of a scope: the base that holds a pane's state, its value
// ranges and the conversion between values and pixels, and the one concrete
// pane class, which paints double-buffered.
#pragma once

#include <framework/framework.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "scope/Dib256.h"
#include "scope/KurvenUebersicht.h"
#include "scope/TouchGesten.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataVector.h"

class CnScope;
class CnScopeCurve;
class CnScopeCurveList;
class CnScaleArea;
class CVisDataItem;
class CVisDataPolygon;

class SCOPE_API CnScopeWndBase : public CWnd {
  DECLARE_DYNAMIC(CnScopeWndBase)

public:
  CnScopeWndBase(CnScope* scope = nullptr, unsigned index = 0);
  ~CnScopeWndBase() override;

  // ---- the pane operations, in slot order
  // Creates the "STATIC" child (id 300) over the parent's client area.
  virtual BOOL PaneErzeugen(CnScope* scope, CWnd* parent);
  CnScope* DasScope() const { return m_scope; }
  // Moves the window and takes the plot size from the rectangle.
  virtual void PaneBewegen(const CRect& rect);
  virtual void SichtbarkeitGeaendert(bool /*gezeigt*/) {}
  virtual void DarstellungGeaendert() {}
  // Factors from the display's x range and this pane's y range.
  virtual void TransformationBerechnen();
  // Offsets from the ranges, so that a value's pixel is x × factor + offset.
  virtual void SkalierungUebernehmen();
  virtual void KurvenCacheLeeren() {}
  virtual void NeueKurvenDaten(CnScopeCurve* kurve) = 0;
  virtual void KurvenCacheVerwerfen(std::int64_t /*id*/) {}
  virtual void SpektrogrammBildVorbereiten();

  // ---- drawing
  // The screen picture of the pane.
  virtual void Zeichnen(CDC* dc, const CRect& rect);
  // The pane with its scales into any device context; the screen state
  // (plot size, conversion, font) is the same afterwards.
  void DruckZeichnen(CDC* dc, const CRect& rect, bool farbig, int schriftHoehe, bool ohneXSkala);
  // The text height of a print or export from the base height: smaller for
  // paper and metafiles, larger with large labels.
  static int DruckSchriftHoehe(int basis, bool druckOderMetafile, bool grosseSchrift);
  void GitterZeichnen(CDC* dc, int offset);
  // Kinds: bit 1 lines (cursors, position marks), bit 2 areas (hatch,
  // intervals, range marks); bit 16 draws position marks unblended.
  void CursorZeichnen(CDC* dc, const CRect& rect, int art);
  void MarkenZeichnen(CDC* dc, const CnScopeCurve* kurve, int art);
  void CursorUndMarkenZeichnen(CDC* dc, const CRect& rect, int art);
  void KurveZeichnen(CDC* dc, const CVisDataItem* item, int farbIndex, int zeile, int breite);
  void KurveSchwarzWeissZeichnen(CDC* dc, const CVisDataItem* item, int farbIndex);
  void VektorZeichnen(CDC* dc, const CVisDataVector* vektor);
  void PolygonZeichnen(CDC* dc, const CVisDataPolygon* polygon);
  void IntervallZeichnen(CDC* dc, float x1, float x2, COLORREF farbe);
  void SenkrechteZeichnen(CDC* dc, float x, COLORREF farbe, int stil);
  void WaagerechteZeichnen(CDC* dc, float y, COLORREF farbe, int stil);
  void FadenkreuzZeichnen(CDC* dc, float x, float y, COLORREF farbe, int stil);
  void MarkenTextZeichnen(CDC* dc, float x, const wchar_t* text, COLORREF farbe, int zeile);
  void PaneTextZeichnen(CDC* dc, int zeile, const wchar_t* text, COLORREF farbe, UINT format);
  void KurvenNamenZeichnen(CDC* dc);
  void MausPositionZeichnen(CDC* dc, float x, float y, COLORREF farbe);
  void MausPositionZeichnen(CDC* dc, float x, float y, float z, COLORREF farbe);
  void WertTextZeichnen(CDC* dc, float y, COLORREF farbe);

  // The curve colours: the palette colour (print colour while printing in
  // print colours) and its blend with the background (white while printing).
  COLORREF Grundfarbe(int farbIndex) const;
  COLORREF Mischfarbe(int farbIndex) const;
  // Per channel (partner × (256 − a) + farbe × a) ÷ 256.
  static COLORREF Mischen(COLORREF partner, COLORREF farbe, unsigned alpha);

  // ---- conversions
  int Pos2PixelX(float x) const;
  int Pos2PixelY(float y) const;
  void PixelZuWert(CPoint punkt, float& x, float& y) const;
  void PixelAbstandZuWert(CPoint abstand, float& dx, float& dy) const;
  // Takes another pane's y range and running-spectrogram flag; the y offset stays.
  void YSkalierungUebernehmen(const CnScopeWndBase& andere);

  // ---- spectrogram image
  // Kinds 4 and 5 become the spectrogram curve (rendered unless told not
  // to); any other item or none ends the spectrogram.
  void SpektrogrammKurveSetzen(CnScopeCurve* kurve, bool rendern = true);
  void SpektrogrammAktualisieren();
  // Renders the object into an image of any size over the pane's ranges.
  void SpektrogrammRendern(const CVisData3dObject* objekt, CDib256& bild);
  void SpektrogrammBildAnpassen();
  void SpektrogrammNeuAufbauen();
  // Appends the curve's vector as the newest line of the running spectrogram.
  void DurchlaufZeileAnfuegen(const CnScopeCurve* kurve);
  void SpektrogrammZeileRendern(const CVisDataVector& vektor, bool ersteZeile);
  // The stored lines of the running spectrogram, 0 the newest.
  int VerlaufZeilen() const { return m_verlaufZeilen; }
  const float* VerlaufZeile(int i) const;
  std::uint64_t VerlaufLaenge() const { return m_verlauf.XLen(); }

  // ---- state
  // Stores the flag and, when the window exists, shows or hides it.
  void PaneZeigen(bool an);
  bool IstGezeigt() const { return m_gezeigt; }
  // Never on while the pane shows a spectrogram.
  void DurchlaufSpektrogrammSetzen(bool an);
  void ZustandUebernehmen(const CnScopeWndBase& andere);
  CnScopeCurve* SpektrogrammKurve() const { return m_spektrogrammKurve; }
  bool IstSpektrogramm() const { return m_spektrogramm; }
  bool DurchlaufSpektrogramm() const { return m_durchlauf; }
  // Ends a running point drag (Escape): the owner learns the curve id and
  // whether to take the edit over. Without a drag nothing happens.
  void EditierenBeenden(bool uebernehmen);
  void TextUntenLinksSetzen(const CString& text, int farbIndex);
  void TextUntenRechtsSetzen(const CString& text, int farbIndex);
  const CString& TextUntenLinks() const { return m_textLinks; }
  const CString& TextUntenRechts() const { return m_textRechts; }
  int TextUntenLinksFarbe() const { return m_farbeLinks; }

  unsigned Index() const { return m_index; }
  int PlotBreite() const { return m_plotBreite; }
  int PlotHoehe() const { return m_plotHoehe; }
  double XMin() const { return m_xMin; }
  double XMax() const { return m_xMax; }
  double YMin() const { return m_yMin; }
  double YMax() const { return m_yMax; }
  double XFaktor() const { return m_xFaktor; }
  double YFaktor() const { return m_yFaktor; }
  double XOffset() const { return m_xOffset; }
  double YOffset() const { return m_yOffset; }
  bool MausDrueber() const { return m_mausDrin; }
  CDib256& Bild() { return m_bild; }

  // Popup menu: 0 plain, 1 running spectrogram, 2 owner item, 3 y cursor.
  void PopupVarianteSetzen(int variante) { m_popupVariante = variante; }
  int PopupVariante() const { return m_popupVariante; }
  // Check state −1 shows the owner's item without a check mark.
  void BesitzerMenuepunktSetzen(const CString& text, int check) {
    m_besitzerText = text;
    m_besitzerCheck = check;
  }
  int BesitzerMenuepunktCheck() const { return m_besitzerCheck; }
  void WelcheKurveTextSetzen(const CString& text) { m_welcheKurveText = text; }

  // ---- interaction: mouse, popup menus, graphic editing, touch, exports
  // The visible curve (background curves aside) nearest to the value point,
  // with the index of its nearest point when one is asked for; null when
  // none lies near enough (any distance counts with ohneToleranz).
  CnScopeCurve* TrefferSuchen(float x, float y, float& abstand, std::int64_t* index, bool ohneToleranz);
  // Loads the pane menu into the object and adapts it; the popup to track.
  CMenu* PopupMenueAufbauen(CMenu& menue);
  // The pane's picture into the file, or onto the clipboard without a name.
  void GrafikExportieren(CString dateiName);
  // Asks for a file and writes the pane's curves as a spreadsheet table.
  void ExcelExportieren();
  bool ExcelExportierenNach(const CString& pfad);
  // The name of the pane's exports: the only visible curve's name, with
  // more curves "<title> Pane <n>"; false (and the information box) when
  // no curve is visible.
  bool ExportBasisNameBilden(CString& name);
  const CString& ExportName() const { return m_exportName; }
  // The pane's running spectrogram on or off, as its menu item does.
  void DurchlaufUmschalten();

  // Reads the inputs of a touch message; replaceable, since not every
  // system delivers touch input (Wine has none).
  using TouchLeser = std::function<bool(HTOUCHINPUT, UINT, TOUCHINPUT*)>;
  static void TouchLeserSetzen(TouchLeser leser);

  // Drag state: cursor 0, 1 or 77 held by the mouse, −1 none.
  int GegriffenerCursor() const { return m_gegriffen; }
  bool ZiehtPunkt() const { return m_ziehen; }
  std::int64_t EditKurve() const { return m_editKurve; }
  std::int64_t EditPunkt() const { return m_editPunkt; }
  CPoint RechtsPunkt() const { return m_rechtsPunkt; }

  // The mouse state the interaction keeps; the picture shows it.
  void MausPositionSetzen(bool drin, float x, float y) {
    m_mausDrin = drin;
    m_mausX = x;
    m_mausY = y;
  }
  CFont* Schrift() const { return m_schrift; }
  int ZeilenHoehe() const { return m_zeilenHoehe; }
  void ExportNameSetzen(const CString& name) { m_exportName = name; }

protected:
  void OnMouseMove(UINT flags, CPoint punkt);
  void OnLButtonDown(UINT flags, CPoint punkt);
  void OnLButtonUp(UINT flags, CPoint punkt);
  void OnRButtonDown(UINT flags, CPoint punkt);
  void OnLButtonDblClk(UINT flags, CPoint punkt);
  void OnPopupErsterPunkt();
  void OnWelcheKurve();
  void OnCursor1Hier();
  void OnCursor2Hier();
  void OnGrafikInZwischenablage();
  void OnGrafikInDatei();
  void OnExcelExport();
  void OnPunktHierSetzen();
  void OnPunktLoeschen();
  void OnPunktPositionEditieren();
  void OnNeuenPunktPlatzieren();
  LRESULT OnTouch(WPARAM wParam, LPARAM lParam);
  DECLARE_MESSAGE_MAP()

  void FaktorenBerechnen();
  // The block summary of a long vector's samples, when the pane keeps one.
  virtual const CnKurvenUebersicht* KurvenUebersicht(const CVisDataVector* /*vektor*/) { return nullptr; }

private:
  // ---- interaction helpers
  bool CursorUnterMaus(unsigned cursor, CPoint punkt) const;
  bool HorizontalUnterMaus(CPoint punkt) const;
  // The mouse cursor while dragging (0 point, 1 vertical, 2 horizontal);
  // the one shown before is kept for the end of the drag.
  void ZeigerSetzen(int art);
  void ZeigerZurueck();
  void PunktZiehen(UINT flags);
  void ZiehenBeenden(bool uebernehmen);
  void GitterFangen(float& x, float& y) const;
  // Cursor 1 or 2 at the right-button position: removed when it is on and
  // under the mouse, else set to the click's x.
  void CursorHierUmschalten(unsigned cursor);
  void WelcheKurveFragen();
  // The curve under the right-button position for an edit command; its id
  // becomes the edited id.
  CnScopeCurve* EditTreffer(float& x, float& y, std::int64_t* index);
  // After an edit command changed the curve: repaint, tell the owner.
  void KurveBearbeitet(std::int64_t id);
  void PunktDialog(CnScopeCurve* kurve, std::int64_t index);
  // Hundredths of a pixel to pixels, toward zero.
  static CPoint TouchPunkt(const TOUCHINPUT& eingabe);
  // The data of the pane's visible curves, in list order, and the name
  // their export carries.
  std::vector<const CVisDataItem*> ExportItems() const;
  CString ExportBasisName(const std::vector<const CVisDataItem*>& items) const;
  void TouchBewegung(unsigned anzahl, std::size_t primaer, std::size_t sekundaer);

  // One line of samples into row 0 of the image, mapped over the y range.
  void ZeileInBildRendern(const float* werte, std::uint64_t n, CVisDataItem::Range_t bereich, bool ersteZeile);
  // Row r of the image from the samples of one line.
  void BildZeileSchreiben(CDib256& bild, unsigned zeile, const float* werte, std::uint32_t quellErster,
                          std::uint32_t quellAnzahl, std::uint32_t zielErster, std::uint32_t zielAnzahl, float zMin,
                          float zMax, unsigned stufen);
  bool Treppenmodus() const;
  unsigned ZeilenProLinie() const;
  void SchriftZuruecksetzen();
  // Transparent, single line, not clipped, in the font when it exists.
  static void TextZeichnen(CDC* dc, const wchar_t* text, CRect r, UINT format, COLORREF farbe, CFont* schrift);
  // The mouse read-out, centred in a band at the top.
  void LesungZeichnen(CDC* dc, const CString& text, COLORREF farbe);
  void MarkenAllerKurvenZeichnen(CDC* dc, int art);
  // Points into the point buffer; false when it cannot grow.
  bool PunkteReservieren(std::size_t anzahl);
  COLORREF Farbe(int palettenIndex) const;
  CnScaleArea* Skala(int achse) const;

protected:
  unsigned m_index;
  bool m_gezeigt = false;
  bool m_durchlauf = false;
  CnScope* m_scope;
  CWnd* m_parent = nullptr;
  CnScopeCurveList* m_kurven = nullptr;
  CnScopeCurve* m_spektrogrammKurve = nullptr;
  bool m_spektrogramm = false;
  int m_farbKarte = 1;
  int m_plotBreite = 1;
  int m_plotHoehe = 1;
  double m_xMin = 0.0;
  double m_xMax = 1.0;
  double m_yMin = 0.0;
  double m_yMax = 1.0;
  double m_xFaktor = 1.0;
  double m_yFaktor = 1.0;
  double m_xFaktorInv = 1.0;
  double m_yFaktorInv = 1.0;
  double m_xOffset = 0.0;
  double m_yOffset = 0.0;
  POINT* m_punkte = nullptr;
  std::size_t m_punkteKapazitaet = 0;
  CFont m_kleineSchrift;
  CFont m_grosseSchrift;
  CFont* m_schrift = nullptr;
  int m_zeilenHoehe = 12;
  CString m_textLinks;
  CString m_textRechts;
  int m_farbeLinks = -1;
  int m_farbeRechts = -1;
  bool m_druckt = false;
  // Set while a dashed pen draws: runs of one column then keep every point.
  bool m_alleLinienPunkte = false;
  CString m_exportName;
  CDib256 m_bild;
  CVisDataVector m_zeile[3];
  // The history is a ring: the newest line is line m_verlaufAnfang, so that
  // a new line costs one line and not a shift of all of them.
  CVisDataGrid m_verlauf;
  std::uint64_t m_verlaufAnfang = 0;
  std::vector<float> m_bildZeile;  // a row resampled to the image's columns
  static constexpr std::uint64_t kVerlaufMax = 200;

  // Interaction state (mouse, popup menu, touch and dragging).
  int m_verlaufZeilen = 0;
  float m_mausX = 0.0f;
  float m_mausY = 0.0f;
  bool m_mausDrin = false;
  bool m_mausWarDrin = false;
  CPoint m_linksPunkt;
  CPoint m_rechtsPunkt;
  int m_popupVariante = 0;
  CString m_besitzerText;
  int m_besitzerCheck = -1;
  CString m_welcheKurveText;
  std::vector<TOUCHINPUT> m_touch = std::vector<TOUCHINPUT>(10);
  CnTouchGesten m_gesten;
  UINT m_doppelklickZeit = ::GetDoubleClickTime();
  HCURSOR m_zeigerVorher = nullptr;
  HCURSOR m_zeiger[3] = {};
  bool m_ziehen = false;
  int m_gegriffen = -1;
  float m_vorherX = 0.0f;
  float m_vorherY = 0.0f;
  std::int64_t m_editKurve = -1;
  std::int64_t m_editPunkt = -1;
};

class SCOPE_API CnScopeWnd9 : public CnScopeWndBase {
  DECLARE_DYNAMIC(CnScopeWnd9)

public:
  CnScopeWnd9(CnScope* scope = nullptr, unsigned index = 0) : CnScopeWndBase(scope, index) {}

  void KurvenCacheLeeren() override { m_uebersichten.AlleVerwerfen(); }
  void NeueKurvenDaten(CnScopeCurve* kurve) override;
  void KurvenCacheVerwerfen(std::int64_t id) override { m_uebersichten.Verwerfen(id); }
  // Summaries held, for checks.
  std::size_t Uebersichten() const { return m_uebersichten.Anzahl(); }

protected:
  const CnKurvenUebersicht* KurvenUebersicht(const CVisDataVector* vektor) override;

  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  // A touch with three or more contacts ended: the touch dialog.
  LRESULT OnTouchDialog(WPARAM, LPARAM);
  DECLARE_MESSAGE_MAP()

private:
  CnKurvenUebersichten m_uebersichten;
};
