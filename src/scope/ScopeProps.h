// The display, scaling, spectrogram, print output and help pages of a
// scope's settings sheet. Each editing page works on its own copy of the
// scope's settings: filled from the scope when it is refreshed, written
// back on Apply or OK, filled again on Cancel.
#pragma once

#include <framework/framework.h>
#include <sivrane/ComboBoxX.h>
#include <sivrane/PropertySheet3d.h>
#include <sivrane/XListCtrl.h>

#include <functional>

class CnScope;

// What the four editing pages share: the scope, the copy refilled on
// Cancel, and edits that mark the page modified unless the page itself is
// filling its controls.
class SCOPE_API CnScopePropsSeite : public CPropertyPage3d {
  DECLARE_DYNAMIC(CnScopePropsSeite)

public:
  void SetScope(CnScope* scope) { m_scope = scope; }
  // Fills the copy from the scope and, with the window, the controls.
  virtual void Refresh() = 0;

protected:
  explicit CnScopePropsSeite(UINT templateId);
  // Sets up the controls (ranges, items) before the first refresh.
  virtual void SteuerelementeEinrichten() {}
  BOOL OnInitDialog() override;
  void OnCancel() override;
  void OnGeaendert();
  DECLARE_MESSAGE_MAP()

  CnScope* m_scope = nullptr;
  bool m_fuellen = false;  // filling the controls is no edit
};

class SCOPE_API CnScopePropsDarstellung : public CnScopePropsSeite {
  DECLARE_DYNAMIC(CnScopePropsDarstellung)

public:
  CnScopePropsDarstellung();
  void Refresh() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SteuerelementeEinrichten() override;
  BOOL OnApply() override;

  void OnTeilungGeaendert();
  void OnSpinX(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSpinY(NMHDR* pNMHDR, LRESULT* pResult);
  void OnSpinZ(NMHDR* pNMHDR, LRESULT* pResult);
  DECLARE_MESSAGE_MAP()

private:
  void TeilungSchritt(int& wert, int lo, int hi, NMHDR* pNMHDR, LRESULT* pResult);

  int m_treppe = 0;
  int m_statisch = 0;
  int m_grosseSchrift = 0;
  int m_teilungX = 10;
  int m_teilungY = 6;
  int m_teilungZ = 20;
  int m_schattieren = 1;
  int m_nullLinie = 1;
  COLORREF m_hintergrund = 0;
  COLORREF m_gitter = 0;
  int m_engine = 0;
  CSpinButtonCtrl m_spinX;
  CSpinButtonCtrl m_spinY;
  CSpinButtonCtrl m_spinZ;
  CMFCColorButton m_hintergrundKnopf;
  CMFCColorButton m_gitterKnopf;
  CComboBoxX m_engineAuswahl;
};

class SCOPE_API CnScopePropsScaling : public CnScopePropsSeite {
  DECLARE_DYNAMIC(CnScopePropsScaling)

public:
  CnScopePropsScaling();
  void Refresh() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnApply() override;

  void OnKontinuierlich();
  DECLARE_MESSAGE_MAP()

private:
  void EditsFreigeben(bool an);

  int m_absX = 0;
  int m_mitNull = 0;
  int m_zentriert = 1;
  int m_globalY = 1;
  int m_kontinuierlich = 0;
  float m_minIntervall = 1.0f;
  float m_zeitSekunden = 1.0f;
};

class SCOPE_API CnScopePropsSpektrogramm : public CnScopePropsSeite {
  DECLARE_DYNAMIC(CnScopePropsSpektrogramm)

public:
  CnScopePropsSpektrogramm();
  void Refresh() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SteuerelementeEinrichten() override;
  BOOL OnApply() override;
  DECLARE_MESSAGE_MAP()

private:
  int m_gitterVorne = 0;
  int m_richtung = 1;  // radio index: 0 horizontal, 1 vertical
  int m_pixel = 1;
  CSpinButtonCtrl m_spinPixel;
};

class SCOPE_API CnScopePropsPrinting : public CnScopePropsSeite {
  DECLARE_DYNAMIC(CnScopePropsPrinting)

public:
  CnScopePropsPrinting();
  void Refresh() override;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void SteuerelementeEinrichten() override;
  BOOL OnApply() override;
  DECLARE_MESSAGE_MAP()

private:
  CString m_titel;
  CString m_untertitel1;
  CString m_untertitel2;
  int m_papierFormat = 0;
  int m_exportFormat = 1;
  int m_linie = 2;
  int m_weiss = 1;
  int m_grau = 0;
  int m_schrift = 33;
  CSpinButtonCtrl m_spinLinie;
  CSliderCtrl m_schriftRegler;
};

class SCOPE_API CnScopePropsHilfe : public CPropertyPage3d {
  DECLARE_DYNAMIC(CnScopePropsHilfe)

public:
  // The name of the thread's first preferred interface language ("de-DE").
  using SprachAbfrage = std::function<CString()>;

  CnScopePropsHilfe();
  void SetScope(CnScope* scope) { m_scope = scope; }
  // Replaces the question for the language (tests ask for both); an empty
  // function restores the system's answer.
  static void SprachAbfrageSetzen(SprachAbfrage abfrage);
  static CString BevorzugteSprache();

  CXListCtrl& Liste() { return m_liste; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;

private:
  CnScope* m_scope = nullptr;
  CXListCtrl m_liste;
};
