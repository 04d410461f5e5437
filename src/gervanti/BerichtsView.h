// The report view: title line, result bar and the table of evaluated values
// of one unit, drawn with GDI+ in millimetres so that the screen (scaled to
// the window's width) and the printer share one drawing. The rows are the
// owner's; the view reads them and reports double clicks.
#pragma once

#include <framework/framework.h>

#include <array>
#include <list>
#include <vector>

#include "gervanti/BerichtsLayout.h"

class CStandaloneFrameUser;

class GERVANTI_API CBerichtsView : public CScrollView {
  DECLARE_DYNCREATE(CBerichtsView)
public:
  struct Tabellenzeile_t {
    CString Code;
    CString Text;
    float Wert = 0;
    float Grenze = 0;
    float LernMittelwert = 0;
    CString Einheit;
    CString Position;
    CString Spezifikation;
    bool ModeZeile = false;
    int Farbe = -1;
    // Kept for the owner; the view does not read them.
    int CodeNummer = 0;
    int Clavis[6] = {-1, -1, -1, -1, -1, -1};
  };

  CBerichtsView();
  ~CBerichtsView() override;

  void BenutzerAnbinden(CStandaloneFrameUser* user) { m_benutzer = user; }
  void KopfzeileSetzen(const CString& k1, const CString& k2, const CString& k3, const CString& k4, const CString& k5);
  void ErgebnisZeileSetzen(const CString& text, int farbe);
  void TabelleAnbinden(std::list<Tabellenzeile_t*>* tabelle) { m_tabelle = tabelle; }
  bool TabelleIstLeer() const;
  bool TabelleNurModeZeilen() const;
  void SchriftartSetzen(const CString& name) { m_schriftartGewuenscht = name; }
  void SchriftgroesseSetzen(int punkte) { m_groesseGewuenscht = punkte; }
  int Schriftgroesse() const { return m_groesse; }
  void TexteNeuLaden() { m_texteNeuLaden = true; }
  void NeuDarstellen();
  void DruckenInSchwarzweiss(bool sw) { m_druckSchwarzweiss = sw; }
  void Ausdrucken();

  void OnDraw(CDC* pDC) override;
  void OnPrepareDC(CDC* pDC, CPrintInfo* pInfo = nullptr) override;
  void OnInitialUpdate() override;
  BOOL OnPreparePrinting(CPrintInfo* pInfo) override;

  // What the last drawing measured, for callers and checks.
  const std::array<float, 10>& Spaltengrenzen() const { return m_x; }
  const std::vector<int>& Zeilenpositionen() const { return m_zeilenY; }
  const CString& TitelText() const { return m_titelText; }
  bool KopfzeileGezeichnet() const { return m_kopfGezeichnet; }
  float MmProPixel() const { return m_mmProPixel; }
  float Zeilenhoehe() const { return m_zeilenHoehe; }
  float Titelhoehe() const { return m_titelHoehe; }

protected:
  void OnJetztDrucken();
  void OnEinstellungen();
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);

  DECLARE_MESSAGE_MAP()

private:
  struct Gdi;  // the GDI+ objects, kept out of this header
  void LayoutBerechnen(void* graphics);

  CStandaloneFrameUser* m_benutzer = nullptr;
  Gdi* m_gdi = nullptr;
  CString m_schriftart = L"Microsoft Sans Serif";
  CString m_schriftartGewuenscht = L"Microsoft Sans Serif";
  int m_groesse = 0;
  int m_groesseGewuenscht = 12;
  int m_breitePx = 0;
  int m_hoehePx = 0;
  float m_mmProPixel = 1;
  float m_W = 1;
  float m_titelHoehe = 0;
  float m_zeilenHoehe = 0;
  float m_randLinks = 20;
  float m_randOben = 15;
  std::array<float, 10> m_x{};
  bool m_schwarzweiss = false;
  bool m_direktDrucken = false;
  bool m_druckSchwarzweiss = false;
  bool m_texteNeuLaden = true;
  CMenu m_menue;
  CString m_titelText;
  CString m_kopf[5];
  CString m_spaltenText[8];
  CString m_ergebnisText;
  int m_ergebnisFarbe = -1;
  std::list<Tabellenzeile_t*>* m_tabelle = nullptr;
  std::vector<int> m_zeilenY;
  bool m_kopfGezeichnet = false;
};
