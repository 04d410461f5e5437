// The statistics of an info box's distinct values: one row per text with
// its count, its not-OK count and a bar of its share. Modeless; the info
// list creates it on first use and refills it at every showing.
#pragma once

#include <framework/framework.h>

#include <sivrane/Dialog3d.h>
#include <sivrane/XListCtrl.h>

#include <utility>
#include <vector>

class CdRefInfoList;

class ORVANEL_API CInfoWerteStatistikDlg : public CDialog3d {
  DECLARE_DYNAMIC(CInfoWerteStatistikDlg)
public:
  CInfoWerteStatistikDlg(CdRefInfoList* list, CWnd* parent = nullptr);
  ~CInfoWerteStatistikDlg() override;

  // Creates the window the first time, else raises it; then fills.
  void Zeigen();
  void Fuellen();
  // Column 0 sorts by text, column 1 by count; others do nothing.
  void SpalteGeklickt(int column);

  bool Gezeigt() const { return m_gezeigt; }
  CXListCtrl& Liste() { return m_liste; }
  // The two bar values of the row as last filled.
  int Anteil(int row) const;
  int AnteilAnSumme(int row) const;

protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* dx) override;
  void OnOK() override;
  void OnCancel() override;
  void OnSpaltenKlick(NMHDR* header, LRESULT* result);

private:
  bool m_gezeigt = false;
  CdRefInfoList* m_pListe;
  CXListCtrl m_liste;
  std::vector<std::pair<int, int>> m_anteile;

  DECLARE_MESSAGE_MAP()
};
