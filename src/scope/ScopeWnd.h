// The pane windows of a scope: the base that holds a pane's state, its value
// ranges and the conversion between values and pixels, and the one concrete
// pane class, which paints double-buffered.
#pragma once

#include <framework/framework.h>

#include <cstdint>

#include "scope/Dib256.h"
#include "undrava/VisData3dObject.h"
#include "undrava/VisDataVector.h"

class CnScope;
class CnScopeCurve;
class CnScopeCurveList;

class SCOPE_API CnScopeWndBase : public CWnd {
  DECLARE_DYNAMIC(CnScopeWndBase)

public:
  CnScopeWndBase(CnScope* scope = nullptr, unsigned index = 0);
  ~CnScopeWndBase() override;

  // ---- the pane operations, in slot order
  // Creates the "STATIC" child (id 300) over the parent's client area.
  virtual BOOL PaneErzeugen(CnScope* scope, CWnd* parent);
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
  // The pane with its scales into any device context; draws with Scope V.
  void DruckZeichnen(CDC* dc, const CRect& rect, bool farbig, int schriftHoehe, bool ohneXSkala);

  // ---- conversions
  int Pos2PixelX(float x) const;
  int Pos2PixelY(float y) const;
  void PixelZuWert(CPoint punkt, float& x, float& y) const;
  void PixelAbstandZuWert(CPoint abstand, float& dx, float& dy) const;
  // Takes another pane's y range and running-spectrogram flag; the y offset stays.
  void YSkalierungUebernehmen(const CnScopeWndBase& andere);

  // ---- state
  // Stores the flag and, when the window exists, shows or hides it.
  void PaneZeigen(bool an);
  bool IstGezeigt() const { return m_gezeigt; }
  // Never on while the pane shows a spectrogram.
  void DurchlaufSpektrogrammSetzen(bool an);
  void ZustandUebernehmen(const CnScopeWndBase& andere);
  // A curve of data type 4 or 5 becomes the spectrogram curve; any other
  // item or none ends the spectrogram.
  void SpektrogrammKurveSetzen(CnScopeCurve* kurve);
  CnScopeCurve* SpektrogrammKurve() const { return m_spektrogrammKurve; }
  bool IstSpektrogramm() const { return m_spektrogramm; }
  bool DurchlaufSpektrogramm() const { return m_durchlauf; }
  // Posts the edited curve to the owner and clears the edit.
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
  void BesitzerMenuepunktSetzen(const CString& text, bool check) {
    m_besitzerText = text;
    m_besitzerCheck = check;
  }
  bool BesitzerMenuepunktCheck() const { return m_besitzerCheck; }
  void WelcheKurveTextSetzen(const CString& text) { m_welcheKurveText = text; }

protected:
  void FaktorenBerechnen();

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
  CString m_exportName;
  CDib256 m_bild;
  CVisDataVector m_zeile[3];
  CVisDataGrid m_verlauf;

  // Interaction state (mouse, popup menu, touch and dragging).
  int m_verlaufZeilen = 0;
  float m_mausX = 0.0f;
  float m_mausY = 0.0f;
  bool m_mausDrin = false;
  bool m_mausWarDrin = false;
  CPoint m_knopfPunkt;
  int m_popupVariante = 0;
  CString m_besitzerText;
  bool m_besitzerCheck = false;
  CString m_welcheKurveText;
  HCURSOR m_zeiger[3] = {};
  int m_editKurve = -1;
};

class SCOPE_API CnScopeWnd9 : public CnScopeWndBase {
  DECLARE_DYNAMIC(CnScopeWnd9)

public:
  CnScopeWnd9(CnScope* scope = nullptr, unsigned index = 0) : CnScopeWndBase(scope, index) {}

  void NeueKurvenDaten(CnScopeCurve* kurve) override;

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
};
