// The short information of one measurement: the texts of the data tree's
// information boxes as a two-column list, and below it the measurement's
// report as read from its archive. Modeless; the measurement list page owns
// it and hands it the focus measurement.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

class CDatenBox;
class CGtrArchivLumetra;
class CMessungReferenz;

class ORVANEL_API CMessungKurzinfoDialog : public CDialog3d {
  DECLARE_DYNAMIC(CMessungKurzinfoDialog)
public:
  // The box subtypes the dialog tells apart.
  static constexpr int kZusatzinfoContainer = 17;
  static constexpr int kWaveName = 53;

  CMessungKurzinfoDialog(CGtrArchivLumetra* module, CWnd* parent = nullptr);
  ~CMessungKurzinfoDialog() override;

  // Shows the measurement: opens the window, or refreshes and raises it.
  void Anzeigen(CMessungReferenz* measurement);
  // The focus measurement changed: refreshed only while shown.
  void MessungSetzen(CMessungReferenz* measurement);
  bool AufDemSchirm() const { return m_aufDemSchirm; }
  CMessungReferenz* Messung() const { return m_pMessung; }
  const CString& Berichtstext() const { return m_berichtstext; }
  CXListCtrl& Liste() { return m_liste; }
  const CFont& BerichtsSchrift() const { return m_schrift; }

  // The report from the measurement's archive (empty when there is none).
  void BerichtLesen();
  // One row per information box with a reference to the measurement.
  void InfosFuellen();
  // A click on the link of that row: to the wave editor, or the text to the
  // clipboard.
  void LinkGeklickt(int row);

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnSize(UINT type, int cx, int cy);
  LRESULT OnLinkGeklickt(WPARAM row, LPARAM column);

private:
  void InfoZeileHinzufuegen(CDatenBox* box);
  void BerichtZeigen();
  void FensterSchliessen();

  bool m_aufDemSchirm = false;
  CGtrArchivLumetra* m_pModul;
  CMessungReferenz* m_pMessung = nullptr;
  CString m_berichtstext;
  CXListCtrl m_liste;
  CFont m_schrift;

  DECLARE_MESSAGE_MAP()
};
