#include "orvanel/data/InfoWerteStatistikDlg.h"

#include <algorithm>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CInfoWerteStatistikDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CInfoWerteStatistikDlg, CDialog3d)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_INFOSTAT_LISTE, OnSpaltenKlick)
END_MESSAGE_MAP()

CInfoWerteStatistikDlg::CInfoWerteStatistikDlg(CdRefInfoList* list, CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_INFOWERTE_STATISTIK, parent), m_pListe(list) {}

CInfoWerteStatistikDlg::~CInfoWerteStatistikDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CInfoWerteStatistikDlg::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_INFOSTAT_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);
  m_liste.InsertColumn(0, LoadDllString(IDS_INFOSTAT_NAME), LVCFMT_LEFT, 110);
  m_liste.InsertColumn(1, LoadDllString(IDS_INFOSTAT_ANZAHL), LVCFMT_RIGHT, 80);
  m_liste.InsertColumn(2, LoadDllString(IDS_INFOSTAT_PROZENT), LVCFMT_LEFT, 150);
  m_liste.SetFullRowSelect();
  return TRUE;
}

void CInfoWerteStatistikDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_INFOSTAT_LISTE, m_liste);
}

void CInfoWerteStatistikDlg::Zeigen() {
  if (GetSafeHwnd()) {
    BringWindowToTop();
  } else {
    m_gezeigt = true;
    DisplayDialog();
  }
  Fuellen();
}

void CInfoWerteStatistikDlg::Fuellen() {
  m_anteile.clear();
  if (!m_liste.GetSafeHwnd())
    return;
  m_liste.DeleteAllItems();
  const std::size_t count = m_pListe ? m_pListe->StatistikAnzahl() : 0;
  if (count == 0)
    return;
  const CdRefInfoList::SStatistik* entries = m_pListe->Statistik();
  m_liste.SetItemCount(static_cast<int>(count));
  m_liste.SetBatchInsertMode(true);
  std::uint32_t largest = 0;
  std::uint64_t sum = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const CdRefInfoList::SStatistik& entry = entries[i];
    const int item = m_liste.AddItem(entry.text, nullptr, entry.anzahl);
    CString text;
    text.Format(L"%d (%d)", static_cast<int>(entry.anzahl), static_cast<int>(entry.fehlerhaft));
    m_liste.SetItemText(item, 1, text);
    largest = std::max(largest, entry.anzahl);
    sum += entry.anzahl;
  }
  // The first bar is the share of the largest text, damped by the number of
  // texts so that a single leader does not fill the cell by itself.
  const float damped = static_cast<float>(largest + count / 2);
  for (std::size_t i = 0; i < count; ++i) {
    const CdRefInfoList::SStatistik& entry = entries[i];
    const float hundred = static_cast<float>(entry.anzahl) * 100.0f;
    const int first = damped > 0.0f ? static_cast<int>(hundred / damped + 0.5f) : 0;
    const int second = sum > 0 ? static_cast<int>(hundred / static_cast<float>(sum) + 0.5f) : 0;
    m_anteile.emplace_back(first, second);
    const int item = static_cast<int>(i);
    m_liste.SetProgress(item, 2, true, L"%d%%");
    m_liste.UpdateProgress(item, 2, first, second);
    // The colour is stored with red in the low byte, as COLORREF has it.
    m_liste.SetItemColors(item, 2, RGB(0, 0, 0), static_cast<COLORREF>(entry.farbe), RGB(255, 255, 255));
  }
  m_liste.SetBatchInsertMode(false);
}

int CInfoWerteStatistikDlg::Anteil(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < m_anteile.size() ? m_anteile[static_cast<std::size_t>(row)].first : -1;
}

int CInfoWerteStatistikDlg::AnteilAnSumme(int row) const {
  return row >= 0 && static_cast<std::size_t>(row) < m_anteile.size() ? m_anteile[static_cast<std::size_t>(row)].second
                                                                      : -1;
}

void CInfoWerteStatistikDlg::SpalteGeklickt(int column) {
  if (!m_pListe)
    return;
  if (column == 0)
    m_pListe->NachTextSortieren();
  else if (column == 1)
    m_pListe->NachAnzahlSortieren();
  else
    return;
  Fuellen();
}

void CInfoWerteStatistikDlg::OnSpaltenKlick(NMHDR* header, LRESULT* result) {
  SpalteGeklickt(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void CInfoWerteStatistikDlg::OnOK() {
  m_gezeigt = false;
  DestroyWindow();
}

void CInfoWerteStatistikDlg::OnCancel() {
  m_gezeigt = false;
  DestroyWindow();
}
