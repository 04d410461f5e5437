// The scale areas of a scope: tick labels of one axis at the panes' grid
// lines, the axis unit, a scroll bar over the data range, four zoom buttons
// and the context menu of the display switches; also the number texts the
// panes' readouts use and the labels of printed scopes.
#pragma once

#include <framework/framework.h>

#include <memory>
#include <vector>

#include "scope/ScopeParts.h"

class CMeasuringUnit;

class SCOPE_API CnScaleArea : public CnScopeTeilWnd {
  DECLARE_DYNAMIC(CnScaleArea)

public:
  // Child ids: the area, its scroll bar, the zoom buttons (1429 moves the z
  // scale to the top of its data).
  enum : UINT {
    kFensterId = 300,
    kBildlaufId = 301,
    kZoomRein = 1425,
    kZoomRaus = 1426,
    kZoomAuto = 1427,
    kZoomNull = 1428,
    kZOben = 1429,
  };
  // Commands of the context menu.
  enum : UINT {
    kMenue = 163,
    kCmdEinstellungen = 40002,
    kCmdVariante = 40004,
    kCmdTreppe = 40005,
    kCmdPapier = 40008,
    kCmdGrafikDatei = 40009,
    kCmdGrafikAblage = 40010,
    kCmdOptionen = 40012,
    kCmdKontinuierlichY = 40015,
    kCmdExcel = 40017,
    kCmdMausPosition = 40018,
    kCmdBesitzer = 40045,
  };
  // Rectangle tools of the z area's texts: maximum, minimum, unit.
  enum : UINT { kLabelTool = 10, kErsterWertTool = 11, kEinheitTool = 12 };
  static constexpr int kTextPuffer = 128;

  // Axis kinds: 0 x, 1 y, 2 z.
  CnScaleArea(CnScope* scope, int achse);
  ~CnScaleArea() override;
  int Achse() const { return m_achse; }
  // The axis code of the scope's operations: 1 x, 2 y, 4 z.
  int AchsenCode() const { return 1 << m_achse; }

  BOOL Create(CnScope* scope, CWnd* parent, const CRect& rect);
  void Anordnen(const CRect& rect);
  // Rebuilds the texts of the axis from the scope's scaling and sets the
  // scroll bar.
  void BeschriftungAktualisieren();
  void BildlaufAktualisieren(double datenMin, double datenMax, double skalaMin, double skalaMax);
  // Places the legends in the y band beside the label column.
  void LegendenAnordnen(CnLegende** legenden);
  // The labels of the pane (y) or of the x axis into a printed picture; the
  // rectangle gives up the room the labels take.
  void BeschriftungDrucken(CDC* dc, int pane, CRect& rect, int schriftHoehe);

  // ---- number texts (all write into a buffer of kTextPuffer characters)
  // Decimals of labels whose step is mantissa × 10^exponent, with the
  // display factor and the SI prefix shift (steps of 1000).
  static int Nachkommastellen(int exponent, double mantisse, double& faktor, int& praefix, bool ohnePraefix);
  static wchar_t* WertText(double wert, wchar_t* puffer, int stellen, const wchar_t* suffix);
  // Magnitudes above 0.0001 rounded to thousandths, the sign kept.
  static double AufTausendstel(double wert);
  // The unit of a time axis whose data reach that many seconds.
  static const wchar_t* ZeitEinheit(double datenMax);
  wchar_t* CursorWertText(double wert, wchar_t* puffer, bool mitEinheit) const;
  wchar_t* KurzWertText(double wert, wchar_t* puffer) const;

  // ---- context menu
  // Checks, greys and texts of the scale menu from the scope's state.
  void KontextMenueVorbereiten(CMenu& menue) const;
  void KommandoAusfuehren(UINT id);

  // ---- state, for the scope and for checks
  int Stellen() const { return m_stellen; }
  double Faktor() const { return m_faktor; }
  const CString& EinheitText() const { return m_einheit; }
  int Kapazitaet() const { return static_cast<int>(m_beschriftungen.size()); }
  int InBenutzung() const { return m_inBenutzung; }
  // Out of range: an empty text, offset 0, no window.
  const CString& BeschriftungsText(int i) const;
  int BeschriftungsOffset(int i) const;
  CWnd* BeschriftungsFenster(int i) const;
  CWnd& ErsterWertFenster() { return m_ersterWert; }
  CWnd& EinheitFenster() { return m_einheitFenster; }
  CWnd& HochzahlFenster() { return m_hochzahl; }
  CWnd& PaneEinheitFenster(int pane) { return m_paneEinheit[pane]; }
  CScrollBar& Bildlauf() { return m_bildlauf; }
  CButton& Knopf(int i) { return m_knoepfe[i]; }
  CToolTipCtrl& Tooltips() { return m_tooltip; }
  int LabelSpalteRechts() const { return m_spalteRechts; }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
  void OnRButtonDown(UINT flags, CPoint punkt);
  HBRUSH OnCtlColor(CDC* dc, CWnd* fenster, UINT farbArt);
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  DECLARE_MESSAGE_MAP()

private:
  struct Beschriftung {
    std::unique_ptr<CStatic> fenster;
    int offset = 0;
    CString text;
  };

  void BeschriftungenAnlegen(int anzahl);
  void BeschriftungsFensterErzeugen(Beschriftung& b, int nummer);
  void TextSetzen(Beschriftung& b, const CString& text);
  static void FensterText(CWnd& fenster, const CString& text);
  void XLabelAnzahlAnpassen();
  void YLabelAnzahlAnpassen();
  void XBeschriften();
  void YBeschriften();
  void ZBeschriften();
  void XAnordnen(int w, int h);
  void YAnordnen(int w, int h);
  void ZAnordnen(int w, int h);
  void XBeschriftungAnordnen(int w);
  void YBeschriftungAnordnen(int w, int h);
  // Shows what the crowding and the global y switch leave visible.
  void YSichtbarkeit();
  void EinheitSetzen(CWnd& ziel, const CMeasuringUnit& einheit, int praefix);
  int UntersteDesPanes() const;
  void Bildlauf(UINT code, UINT pos, bool waagerecht);
  void Excel();
  void ToolRechteck(UINT_PTR id, CWnd& fenster);

  CnScope* m_scope;
  int m_achse;
  bool m_zeitachse = false;
  CScrollBar m_bildlauf;
  int m_zeile;
  int m_knopf;
  int m_spalteRechts = 0;
  CButton m_knoepfe[4];
  CStatic m_einheitFenster;
  CStatic m_hochzahl;
  CStatic m_ersterWert;
  CStatic m_paneEinheit[12];
  CString m_einheit;
  CString m_paneEinheitText[12];
  CRect m_rect;
  CString m_zeitEinheit = L"s";
  CString m_ersterWertText;
  int m_inBenutzung;
  std::vector<Beschriftung> m_beschriftungen;
  int m_stellen = 0;
  double m_faktor = 1.0;
  CFont m_arial11;
  CFont m_schmal11;
  CFont m_schmal9;
  CFont m_schmal10;
  CToolTipCtrl m_tooltip;
  bool m_gedraengt = false;
  bool m_sehrGedraengt = false;
};
