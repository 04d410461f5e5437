// The measurement list's column selection: which info columns the list
// shows, the names of the additional-info columns, whether the content tree
// shows hidden infos and how serial numbers sort.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>

class ORVANEL_API CListenSpaltenauswahlDlg : public CDialog3d {
  DECLARE_DYNAMIC(CListenSpaltenauswahlDlg)
public:
  explicit CListenSpaltenauswahlDlg(CWnd* parent = nullptr);
  ~CListenSpaltenauswahlDlg() override;

  // The check boxes from the visible-columns bits (bit n: info column n),
  // and the hidden-infos option from "ZeigeAlleInfosImBaum".
  void SpaltenSetzen(unsigned columns);
  // The bits of the check boxes; bit 17 as it was set.
  unsigned SpaltenLesen() const;

  // Set and read by the caller directly.
  CString m_ZusatzInfoName1 = L"WaveFileName";
  CString m_ZusatzInfoName2;
  CString m_ZusatzInfoName3;
  int m_VerborgeneInfos = 0;
  int m_TeilSerieSortieren = 0;
  int m_TeilSerieAnzahl = 1000;
  // The first character is 1.
  int m_TeilSerieStart = 1;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;

  void OnSchalterGeklickt();
  void OnSpalteGeklickt();
  void EditsFreigeben();

private:
  CEdit m_zusatzName2Edit;
  CEdit m_zusatzName1Edit;
  int m_bewertung = 0;
  int m_topFehlercode = 0;
  int m_pruefstand = 0;
  int m_seriennummer = 0;
  int m_typ = 0;
  int m_basistyp = 0;
  int m_zeitpunkt = 0;
  int m_ursprung = 0;
  int m_gruppe = 0;
  int m_messungsArt = 0;
  int m_zusatzInfo1 = 0;
  int m_zusatzInfo2 = 0;
  int m_zusatzInfo3 = 0;

  DECLARE_MESSAGE_MAP()
};
