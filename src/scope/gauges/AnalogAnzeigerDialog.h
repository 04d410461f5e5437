// The settings dialog every gauge owns: name, style, colour scheme (drawn
// as previews), display elements, range, mark and limit, number format,
// behaviour and the global direct-graphics setting. Check boxes, radio
// buttons and combo boxes apply at once; Cancel undoes nothing applied.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

class CAnalogAnzeigePane;

// The colour-scheme combo box: each entry a preview of "1234.56" in the
// scheme's text colour on its background.
class SCOPE_API CFarbschemaComboBox : public CComboBox {
public:
  static constexpr int kEintragHoehe = 14;
  // The text and background colours of the preview of scheme 0..6.
  static COLORREF VorschauText(int schema);
  static COLORREF VorschauHintergrund(int schema);
  static void VorschauZeichnen(CDC* dc, const CRect& rect, int schema, CFont* schrift);

  void SchriftSetzen(CFont* schrift) { m_pSchrift = schrift; }
  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;
  void MeasureItem(LPMEASUREITEMSTRUCT lpMeasureItemStruct) override;

private:
  CFont* m_pSchrift = nullptr;
};

class SCOPE_API CAnalogAnzeigerDialog : public CDialog3d {
  DECLARE_DYNAMIC(CAnalogAnzeigerDialog)
public:
  static constexpr int kAnzahlSchemata = 7;

  explicit CAnalogAnzeigerDialog(CAnalogAnzeigePane* pane);
  ~CAnalogAnzeigerDialog() override;

  bool Offen() const { return m_bOffen && IsOpen(); }
  // Opens the dialog, or brings it to the top with its controls refreshed.
  void Zeigen();
  void Schliessen();
  // The controls' contents into the data, and the data to the gauge.
  void Uebernehmen();

  // Dialog data.
  CString m_strName;
  int m_nStil = 0;
  int m_nFarbschema = 0;
  BOOL m_bNameZeigen = TRUE;
  BOOL m_bEinheitZeigen = TRUE;
  BOOL m_bWertZeigen = FALSE;
  float m_fMinimum = 0.0f;
  float m_fMaximum = 100.0f;
  BOOL m_bMarkeAn = FALSE;
  float m_fMarke = 0.0f;
  BOOL m_bUrsprung = FALSE;
  BOOL m_bGrenzeAn = FALSE;
  float m_fGrenze = 0.0f;
  BOOL m_bHzAusRpm = FALSE;
  int m_nStellen = 5;
  int m_nNachkomma = 2;
  int m_nPrefix = 2;
  int m_nVerhalten = 0;
  BOOL m_bDirectDraw = TRUE;
  bool m_bEingeschraenkt = false;
  bool m_bDarfSchliessen = false;
  bool m_bRpmEinheit = false;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;

  void OnAenderung();
  void OnFarbschema();
  void OnInstrumentSchliessen();

  DECLARE_MESSAGE_MAP()

private:
  void StilAuswaehlen();
  void Freigaben();
  void Freigeben(int id, bool an);

  bool m_bOffen = false;
  CAnalogAnzeigePane* m_pPane;
  CFont m_vorschauSchrift;
  CFarbschemaComboBox m_farbschemata;
};
