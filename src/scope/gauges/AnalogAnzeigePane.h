// One analog gauge: an owner-drawn button that keeps the gauge's settings
// (style, range, limits and marks, number format, unit, name, colour
// scheme, behaviour) and its last value, and lets one of six value displays
// draw it; the control form forwards its mouse input to its owner.
#pragma once

#include <framework/framework.h>
#include <undrava/MeasuringUnit.h>

#include <cstddef>
#include <functional>
#include <memory>

class CAnalogAnzeigerDialog;
class CResourceSea;
class CWertAnzeigerBasis;

class SCOPE_API CAnalogAnzeigePane : public CButton {
  DECLARE_DYNAMIC(CAnalogAnzeigePane)
  friend class CAnalogAnzeigerDialog;

public:
  enum displaytype_e : int {
    dtDigital = 0,
    dtZeiger = 1,
    dtBalken = 2,
    dtAuge = 3,
    dtVerlauf = 4,
    dtSaeule = 5,
    dtKeine = 6,  // no gauge, in the manager's answers
  };
  static constexpr int kAnzahlStile = 6;

  // Bits of the display flags.
  enum AnzeigeElemente_e : DWORD {
    aeName = 0x01,
    aeEinheit = 0x02,
    aeWert = 0x04,
    aeMarke = 0x08,
    aeGrenze = 0x10,
    aeMarkeUnten = 0x20,
    aeGrenzeUnten = 0x40,
    aeUrsprung = 0x100,
  };

  // Colour schemes beyond the user's 0..5.
  static constexpr int kSchemaDialogControl = 6;
  static constexpr int kSchemaSimulation = 7;
  static constexpr UINT kControlId = 500;

  explicit CAnalogAnzeigePane(displaytype_e stil = dtDigital, bool nameZeigen = true, bool einheitZeigen = false,
                              bool wertZeigen = false);
  CAnalogAnzeigePane(const CAnalogAnzeigePane& andere);
  CAnalogAnzeigePane& operator=(const CAnalogAnzeigePane& andere);
  ~CAnalogAnzeigePane() override;

  // ---- window
  BOOL Create(const CRect& rect, CWnd* parent);
  void AufDenSchirm(bool zeigen);
  bool IstSichtbar() const { return m_bSichtbar; }
  void Resize(int cx, int cy);
  void AnzeigeAktualisieren();
  void Schliessen();
  void DarfContainerSchliessen(bool darf) { m_bDarfSchliessen = darf; }
  void ExternerEinstellDialog(bool extern_) { m_bExternerDialog = extern_; }
  void SetDraggable(bool ziehbar) { m_bZiehbar = ziehbar; }
  bool IsDraggable() const { return m_bZiehbar; }
  void Belegen(bool belegt) { m_bBelegt = belegt; }
  bool Belegt() const { return m_bBelegt; }
  void UseDirectDraw(bool an) { m_bDirectDraw = an; }
  void RestartDirectDraw() { m_bDirectDrawNeustart = true; }
  void IstDialogControl();

  // ---- values
  void NeuerWert(float wert);
  void NeueWerte(float wert, float unten, float oben);
  void KeinWert();
  bool WertOK() const { return m_bWertOk; }
  float Wert() const { return m_fWert; }
  bool IsInstantDisplay() const;

  // ---- settings
  void NamenSetzen(const CString& name);
  const CString& Name() const { return m_strName; }
  void NamenZeigen(bool an);
  void EinheitZeigen(bool an);
  void WertZahlZeigen(bool an);
  void ZeigeAn(AnzeigeElemente_e elemente, bool an);
  bool Zeige(AnzeigeElemente_e elemente) const { return (m_dwFlags & elemente) != 0; }
  DWORD Flags() const { return m_dwFlags; }
  void EinheitSetzen(const CMeasuringUnit& einheit);
  void EinheitSetzen(const CString& einheit);
  const CMeasuringUnit& Einheit() const { return m_einheit; }
  void WertebereichSetzen(float minimum, float maximum, bool neuZeichnen = true);
  void GrenzeSetzen(float grenze, bool an, bool neuZeichnen = true);
  void MarkeSetzen(float marke, bool an, bool neuZeichnen = true);
  void GrenzeUntenSetzen(float grenze, bool an, bool neuZeichnen = true);
  void MarkeUntenSetzen(float marke, bool an, bool neuZeichnen = true);
  void FarbschemaSetzen(int schema);
  int Farbschema() const { return m_nFarbschema; }
  void WertFormatSetzen(std::size_t stellen, std::size_t nachkomma);
  void SimulationSetzen(bool an);
  bool Simulation() const { return m_bSimulation; }
  displaytype_e AnzeigeTyp() const { return m_eStil; }
  int AnzeigeVerhalten() const { return m_nVerhalten; }
  void EinstellungenLaden(CResourceSea* sea, const wchar_t* prefix);
  void EinstellungenSpeichern(CResourceSea* sea, const wchar_t* prefix) const;
  void EinstellDialogZeigen(bool zeigen);
  bool EinstellDialogOffen() const;
  CAnalogAnzeigerDialog& EinstellDialog() { return *m_pDialog; }
  void OnEinstellDialogOK();

  // The value display of the style (0..5) and the current one.
  CWertAnzeigerBasis& Anzeiger(int stil) const { return *m_anzeiger[stil]; }
  CWertAnzeigerBasis& AktuellerAnzeiger() const { return *m_pAktuell; }

  // The Application-sea key of the direct-graphics setting.
  static const wchar_t* DirectDrawSchluessel(bool ziehbar);

protected:
  void PreSubclassWindow() override;
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

  BOOL OnEraseBkgnd(CDC* dc);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnRButtonUp(UINT flags, CPoint point);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  void AnzeigerAnlegen();
  // Flags, range, format, limits, scheme, name and unit into every display.
  void AlleAnzeigerEinstellen();
  void GrenzenWeitergeben();
  // One of the four thresholds with its flag bit, to every display.
  void SchwelleSetzen(float& schwelle, AnzeigeElemente_e bit, float wert, bool an, bool neuZeichnen);
  void NameWeitergeben();
  void EinheitWeitergeben();
  // The style's display becomes current and starts afresh.
  void StilAktivieren();
  void Neuzeichnen();
  // Background, body and value of the current display into the dc.
  void GaugeMalen(CDC* dc, const CRect& rect);
  void ZiehenBeenden();

  bool m_bDarfSchliessen = false;
  bool m_bExternerDialog = false;
  bool m_bSichtbar = false;
  bool m_bBelegt = false;
  float m_fWert = 0.0f;
  bool m_bWertOk = false;
  CString m_strName;
  CMeasuringUnit m_einheit;
  bool m_bRpm = false;
  bool m_bHzAusRpm = false;
  float m_fBereichUnten = 0.0f;
  float m_fBereichOben = 0.0f;
  bool m_bBereich = false;
  int m_nVerhalten = 0;
  DWORD m_dwFlags = 0;
  float m_fMinimum = 0.0f;
  float m_fMaximum = 100.0f;
  float m_fGrenze = 90.0f;
  float m_fMarke = 70.0f;
  float m_fGrenzeUnten = 10.0f;
  float m_fMarkeUnten = 30.0f;
  displaytype_e m_eStil = dtDigital;
  int m_nFarbschema = 0;
  std::size_t m_nStellen = 4;
  std::size_t m_nNachkomma = 2;
  int m_nPrefix = 2;
  bool m_bSimulation = false;
  CString m_strSimName;
  int m_nSimSchema = 0;
  std::unique_ptr<CAnalogAnzeigerDialog> m_pDialog;
  std::unique_ptr<CWertAnzeigerBasis> m_anzeiger[kAnzahlStile];
  CWertAnzeigerBasis* m_pAktuell = nullptr;
  bool m_bDirectDrawNeustart = false;
  bool m_bDirectDraw = false;
  int m_nZiehZustand = 0;  // 0 idle, 1 pressed, 2 dragging
  std::unique_ptr<CImageList> m_pZiehBild;
  CPoint m_ptGedrueckt;
  bool m_bZiehbar = false;
};

// The gauge as a self-contained control: mouse input goes to its owner, a
// double click closes its container (Shift), runs the handler or opens the
// settings dialog.
class SCOPE_API CAnalogAnzeigeCtrl : public CAnalogAnzeigePane {
  DECLARE_DYNAMIC(CAnalogAnzeigeCtrl)
public:
  using DoppelklickHandler = std::function<void(bool ctrl, CAnalogAnzeigeCtrl* control, CPoint punkt)>;

  explicit CAnalogAnzeigeCtrl(displaytype_e stil = dtDigital, bool nameZeigen = true, bool einheitZeigen = true,
                              bool wertZeigen = true);
  ~CAnalogAnzeigeCtrl() override;

  void DoppelklickHandlerSetzen(DoppelklickHandler handler) { m_doppelklick = std::move(handler); }
  void AfterWindowMove(int x, int y);

protected:
  void PreSubclassWindow() override;

  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnLButtonDblClk(UINT flags, CPoint point);
  void OnSize(UINT type, int cx, int cy);
  void OnDestroy();

  DECLARE_MESSAGE_MAP()

private:
  // The window the mouse input goes to: the owner, else the parent.
  CWnd* Empfaenger() const;
  bool Weiterleiten(UINT message, UINT flags, CPoint point);

  DoppelklickHandler m_doppelklick;
};
