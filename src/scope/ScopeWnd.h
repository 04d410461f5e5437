// The pane windows of a scope: the base that holds a pane's state and the
// one concrete pane class, which paints double-buffered.
#pragma once

#include <framework/framework.h>

#include <cstdint>

class CnScope;
class CnScopeCurve;

class SCOPE_API CnScopeWndBase : public CWnd {
  DECLARE_DYNAMIC(CnScopeWndBase)

public:
  CnScopeWndBase(CnScope* scope, int index);
  ~CnScopeWndBase() override;

  // ---- the operations the scope calls, in slot order
  virtual BOOL Erzeugen(CWnd* panesWindow);
  virtual void LayoutGeaendert() {}
  virtual void ZeigeStatusGeaendert() {}
  virtual void NeuMalenAnfordern() {}
  virtual void SkalierungGeaendert() {}
  virtual void PositionGeaendert() {}
  virtual void KurvenDatenWischen() {}
  virtual void NeueKurvenDaten(CnScopeCurve* kurve);
  virtual void KurveEntfernt(std::int64_t /*id*/) {}
  virtual void Nachbearbeiten() {}

  // Stores the flag and, when the window exists, shows or hides it.
  void Zeigen(bool an);
  bool IstGezeigt() const { return m_gezeigt; }
  // Ignored while a spectrogram curve is bound.
  void SpektrogrammModus(bool an);
  // A curve of data type 4 or 5 becomes the spectrogram curve; none releases it.
  void SpektrogrammKurveSetzen(CnScopeCurve* kurve);
  CnScopeCurve* SpektrogrammKurve() const { return m_spektrogrammKurve; }
  bool IstSpektrogramm() const { return m_spektrogramm; }
  bool DurchlaufSpektrogramm() const { return m_durchlauf; }
  void EditierenBeenden(bool uebernehmen);
  void Neuberechnen() {}
  // Takes over the source pane's y mapping and spectrogram mode.
  void SkalaUebernehmen(const CnScopeWndBase& quelle);
  void TextUntenLinksSetzen(const CString& text, int farbIndex);
  void TextUntenRechtsSetzen(const CString& text, int farbIndex);
  const CString& TextUntenLinks() const { return m_textLinks; }
  const CString& TextUntenRechts() const { return m_textRechts; }
  int TextUntenLinksFarbe() const { return m_farbeLinks; }

  void GroesseSetzen(int breite, int hoehe) {
    m_breite = breite;
    m_hoehe = hoehe;
  }
  int Breite() const { return m_breite; }
  int Hoehe() const { return m_hoehe; }
  bool MausDrueber() const { return m_mausDrueber; }
  void MausDrueberSetzen(bool an) { m_mausDrueber = an; }
  int Index() const { return m_index; }

  // Popup menu: 0 plain, 1 running spectrogram, 2 owner item, 3 y cursor.
  void PopupVarianteSetzen(int variante) { m_popupVariante = variante; }
  int PopupVariante() const { return m_popupVariante; }
  void BesitzerMenuepunktSetzen(const CString& text, bool check) {
    m_besitzerText = text;
    m_besitzerCheck = check;
  }
  bool BesitzerMenuepunktCheck() const { return m_besitzerCheck; }
  void WelcheKurveTextSetzen(const CString& text) { m_welcheKurveText = text; }

  // The complete drawing of the pane into a device context.
  virtual void KomplettZeichnen(CDC* dc, const CRect& rect);

protected:
  CnScope* m_scope;
  int m_index;
  bool m_gezeigt = false;
  int m_breite = 0;
  int m_hoehe = 0;
  bool m_spektrogramm = false;
  bool m_durchlauf = false;
  bool m_mausDrueber = false;
  CnScopeCurve* m_spektrogrammKurve = nullptr;
  int m_editKurve = -1;
  int m_popupVariante = 0;
  CString m_besitzerText;
  bool m_besitzerCheck = false;
  CString m_welcheKurveText;
  CString m_textLinks;
  CString m_textRechts;
  int m_farbeLinks = -1;
  int m_farbeRechts = -1;
};

class SCOPE_API CnScopeWnd9 : public CnScopeWndBase {
  DECLARE_DYNAMIC(CnScopeWnd9)

public:
  CnScopeWnd9(CnScope* scope, int index) : CnScopeWndBase(scope, index) {}

  void NeueKurvenDaten(CnScopeCurve* kurve) override;

protected:
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* dc);
  DECLARE_MESSAGE_MAP()
};
