// The scope's modeless "Scope - Curve Info" window: name, data and value
// ranges of one curve with their positions, its type, step or scale factor
// (or the value at a clicked x), its colour to choose and an export of its
// data as a spreadsheet table. One per scope; the scope closes it or hands
// it the new item when the curve it shows goes or changes.
#pragma once

#include <framework/framework.h>
#include <sivrane/Dialog3d.h>

class CnScope;
class CVisDataItem;

// The 33 scope colours, each a filled box in a 14-pixel entry.
class SCOPE_API CnFarbCombo : public CComboBox {
public:
  static constexpr int kHoehe = 14;
  static constexpr int kBreite = 28;
  void Fuellen();
  void DrawItem(LPDRAWITEMSTRUCT dis) override;
  void MeasureItem(LPMEASUREITEMSTRUCT mis) override;
};

class SCOPE_API CnKurvenInfoDialog : public CDialog3d {
  DECLARE_DYNAMIC(CnKurvenInfoDialog)

public:
  CnKurvenInfoDialog(CnScope* scope, CWnd* parent);
  ~CnKurvenInfoDialog() override;

  void KurveSetzen(int id, const CVisDataItem* item, const CString& name);
  void KurveSetzenBei(int id, const CVisDataItem* item, const CString& name, float x, float wert);
  // Opens the window, or raises it when it is open.
  void Zeigen();
  // The curve and then the window: what the legend and the scope call.
  void KurveZeigen(int id, const CVisDataItem* item, const CString& name) {
    KurveSetzen(id, item, name);
    Zeigen();
  }
  void Aktualisieren();
  // Closes the window; the curve stays.
  void Schliessen();
  // The scope unregistered the shown curve: window closed, item forgotten.
  void KurveWeg();
  // The shown curve got a new item.
  void DatenGeaendert(const CVisDataItem* item);
  // Writes the item's table to the path; false (and the error box) when the
  // file cannot be written.
  bool DatenExportNach(const CString& pfad);
  // The name text as the window shows it.
  CString NamenText() const;

  bool Gezeigt() const { return m_offen; }
  int KurvenId() const { return m_id; }
  const CVisDataItem* Item() const { return m_item; }
  CnFarbCombo& FarbCombo() { return m_farben; }

protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnFarbeGewaehlt();
  void OnDatenExport();
  DECLARE_MESSAGE_MAP()

private:
  void KurveUebernehmen(int id, const CVisDataItem* item, const CString& name, bool mitPosition, float x,
                        float wert);

  bool m_offen = false;
  CnScope* m_scope;
  int m_id = -1;
  const CVisDataItem* m_item = nullptr;
  bool m_mitPosition = false;
  float m_x = 0.0f;
  float m_wert = 0.0f;
  CString m_name;
  CnFarbCombo m_farben;
};

// "Enter Point Position": x and y of a point being placed or moved; with x
// limits a typed x beyond them is pulled back to the limit with a beep and
// the dialog stays open.
class SCOPE_API CnPunktKoordinatenDialog : public CDialog3d {
  DECLARE_DYNAMIC(CnPunktKoordinatenDialog)

public:
  using Beep = BOOL(WINAPI*)(UINT);

  explicit CnPunktKoordinatenDialog(CWnd* parent = nullptr);
  // The x step is accepted with the limits; the dialog does not use it.
  void XGrenzenSetzen(float xMin, float xMax, float xSchritt);
  // Replaces the question sound (tests count it).
  static void BeepSetzen(Beep beep) { s_beep = beep ? beep : ::MessageBeep; }

  float m_x = 0.0f;
  float m_y = 0.0f;
  CString m_xTitel = L"x";
  CString m_yTitel = L"y";

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

private:
  bool m_xGrenzen = false;
  float m_xMin = 0.0f;
  float m_xMax = 0.0f;
  static Beep s_beep;
};
