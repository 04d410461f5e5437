// The group properties: the name of one measurement group and its three
// indices into the curve colour table (curve, limit and reference colour),
// with how many measurements it holds. Edits an existing group or collects
// the properties of a new one.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class CMessungGruppenInfo;
class CMessungReferenzSammlung;

class ORVANEL_API CMessungGruppeDialog : public CDialog3d {
  DECLARE_DYNAMIC(CMessungGruppeDialog)
public:
  // A combo of the colour table's entries, each drawn in its colour.
  class ORVANEL_API CFarbCombo : public CComboBox {
  public:
    void FarbenSetzen(const COLORREF* colours, unsigned count) {
      m_farben = colours;
      m_anzahl = count;
    }
    void DrawItem(LPDRAWITEMSTRUCT item) override;
    void MeasureItem(LPMEASUREITEMSTRUCT item) override;

  private:
    const COLORREF* m_farben = nullptr;
    unsigned m_anzahl = 0;
  };

  CMessungGruppeDialog();
  ~CMessungGruppeDialog() override;

  // Set by the caller before DoModal; for an existing group the result is
  // written into it, for a new one (null) the caller reads the fields.
  CMessungGruppenInfo* m_pGruppe = nullptr;
  // For the name check; may be null.
  const CMessungReferenzSammlung* m_pSammlung = nullptr;
  CString m_Name;
  // OK changed the group, or a colour was chosen.
  bool m_Modified = false;
  int m_FarbIndex = 0;
  int m_GrenzFarbIndex = 1;
  int m_ReferenzFarbIndex = 4;
  int m_Anzahl = 0;
  const COLORREF* m_pFarbtabelle = nullptr;
  unsigned m_FarbAnzahl = 0;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  BOOL PreTranslateMessage(MSG* msg) override;
  void OnOK() override;
  void OnFarbeGewaehlt(UINT id);

private:
  CFarbCombo m_farbCombos[3];
  CToolTipCtrl m_toolTips;

  DECLARE_MESSAGE_MAP()
};
