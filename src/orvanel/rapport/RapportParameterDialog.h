// The dialogs on a Rapport's parameters: the choice of values before a run
// (with the restart switch), the editor of the declared parameters and
// their value lists, and the small entry dialog of a parameter or a value.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

#include "orvanel/rapport/Parameter.h"

class CRapport;
class CResourceSea;

class ORVANEL_API CRapportParameterDialog : public CDialog {
public:
  static constexpr int kZeilen = 20;
  // Texts in the boxes are cut to this many characters.
  static constexpr int kTextLaenge = 199;

  CRapportParameterDialog(const CString& rapport, CParameterListe& parameters, const CString& windowName,
                          CWnd* parent = nullptr);

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  void OnOK() override;

  static UINT LabelId(int row);
  static UINT AuswahlId(int row);
  static UINT FreitextId(int row);

  // The restart check box.
  int m_Neustart = 0;

protected:
  void DoDataExchange(CDataExchange* pDX) override;

private:
  void PositionLookup(bool write);

  CString m_RapportName;
  CParameterListe& m_Liste;
  CString m_Fenstername;
};

class ORVANEL_API CRapportParameterEintragDlg : public CDialog {
public:
  // Template 226 (label and name) or 248 (label and value).
  CRapportParameterEintragDlg(UINT templateId, CWnd* parent = nullptr);
  INT_PTR DoModal() override;

  CString m_Label;
  CString m_Wert;

protected:
  void DoDataExchange(CDataExchange* pDX) override;
};

class ORVANEL_API CRapportParamEditDialog : public CDialog3d {
  DECLARE_DYNAMIC(CRapportParamEditDialog)
public:
  explicit CRapportParamEditDialog(CWnd* parent = nullptr);

  void RapportSetzen(CRapport* rapport, CResourceSea* sea) {
    m_pRapport = rapport;
    m_pSee = sea;
  }
  BOOL OnInitDialog() override;
  void OnOK() override;

  void ParameterListeFuellen();
  // -1 shows none.
  void WerteZeigen(int parameter);
  int AusgewaehlterParameter() const { return m_Parameter; }

  void OnParameterNeu();
  void OnParameterAendern();
  void OnParameterLoeschen();
  void OnWertNeu();
  void OnWertAendern();
  void OnWertLoeschen();

protected:
  void OnParameterKlick(NMHDR* header, LRESULT* result);
  void OnParameterDoppelklick(NMHDR* header, LRESULT* result);
  void OnWertKlick(NMHDR* header, LRESULT* result);
  void OnWertDoppelklick(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  CParameter* Parameter();
  int AusgewaehlterWert() const;

  CRapport* m_pRapport = nullptr;
  CResourceSea* m_pSee = nullptr;
  CListCtrl m_Parameterliste;
  CListCtrl m_Werteliste;
  int m_Parameter = -1;
};
