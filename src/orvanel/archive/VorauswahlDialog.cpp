#include "orvanel/archive/VorauswahlDialog.h"

#include <dovrane/LibMgr.h>
#include <varnholt/index/MessungReferenz.h>

#include <algorithm>
#include <atomic>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CVorauswahlDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CVorauswahlDialog, CDialog3d)
  ON_NOTIFY(LVN_COLUMNCLICK, IDC_VORAUSWAHL_LISTE, OnSpalteGeklickt)
END_MESSAGE_MAP()

namespace {
constexpr int kVorauswahlBildBreite = 15;
constexpr int kVorauswahlUnmarkiert = 0;
constexpr int kVorauswahlMarkiert = 7;

std::atomic<int> g_vorauswahlSortierspalte{CVorauswahlDialog::spZeit};

// Character by character by code value, case-sensitive.
bool VorauswahlTextVor(const CString& a, const CString& b) {
  const wchar_t* left = a.GetString();
  const wchar_t* right = b.GetString();
  while (*left && *left == *right) {
    ++left;
    ++right;
  }
  return static_cast<unsigned>(*left) < static_cast<unsigned>(*right);
}

struct VorauswahlSpalte {
  UINT title;
  int width;
};
const VorauswahlSpalte kVorauswahlSpalten[] = {{IDS_SPALTE_ZEITPUNKT, 100}, {IDS_SPALTE_SERIE, 80}, {IDS_SPALTE_TYP, 40},
                               {IDS_SPALTE_BEWERTUNG, 40}, {IDS_SPALTE_PS, 50}};
}  // namespace

CVorauswahlDialog::CVorauswahlDialog(CWnd* parent) : CDialog3d(OrvanelDLL, IDD_VORAUSWAHL, parent) {}

CVorauswahlDialog::~CVorauswahlDialog() {
  if (GetSafeHwnd())
    DestroyWindow();
}

int CVorauswahlDialog::Sortierspalte() { return g_vorauswahlSortierspalte.load(); }
void CVorauswahlDialog::SortierspalteSetzen(int column) { g_vorauswahlSortierspalte.store(column); }

bool CVorauswahlDialog::SortiertVor(const CMessungReferenz& a, const CMessungReferenz& b, int column) {
  switch (column) {
    case spZeit:
      return a.Zeitpunkt() < b.Zeitpunkt();
    case spSerie:
      return VorauswahlTextVor(a.Seriennummer(), b.Seriennummer());
    case spTyp:
      return VorauswahlTextVor(a.TypName(), b.TypName());
    case spBewertung:
      return a.BewertungCode() == 1 && b.BewertungCode() != 1;
    case spPruefstand:
      return VorauswahlTextVor(a.PrfstdName(), b.PrfstdName());
    default:
      return false;
  }
}

INT_PTR CVorauswahlDialog::DoModal() {
  m_selektiertAnzahl = 0;
  return CDialog3d::DoModal();
}

void CVorauswahlDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_VORAUSWAHL_LISTE, m_liste);
}

BOOL CVorauswahlDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  if (!m_bilder.GetSafeHandle()) {
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    m_bilder.Create(IDB_VORAUSWAHL, kVorauswahlBildBreite, 1, RGB(255, 255, 255));
    m_bilder.SetBkColor(::GetSysColor(COLOR_WINDOW));
  }
  m_liste.SetImageList(&m_bilder, LVSIL_SMALL);
  m_liste.SetExtendedStyle(m_liste.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  int column = 0;
  for (const VorauswahlSpalte& def : kVorauswahlSpalten) {
    m_liste.InsertColumn(column, LoadDllString(def.title), LVCFMT_LEFT, def.width);
    ++column;
  }
  m_liste.SetColumnWidth(column - 1, LVSCW_AUTOSIZE_USEHEADER);
  ListeFuellen(-1);
  return TRUE;
}

// Each line goes in front of the first line that does not sort before it,
// so lines that compare equal end up in reverse collection order.
void CVorauswahlDialog::ListeFuellen(int column) {
  if (column < 0)
    column = Sortierspalte();
  else
    SortierspalteSetzen(column);
  m_zeilen.clear();
  if (m_liste.GetSafeHwnd())
    m_liste.DeleteAllItems();
  const std::uint64_t count = m_messungen.Anzahl();
  for (std::uint64_t i = 0; i < count; ++i) {
    CMessungReferenz* measurement = m_messungen.Messung(i);
    if (!measurement || measurement->IstVerborgen())
      continue;
    const auto at = std::lower_bound(m_zeilen.begin(), m_zeilen.end(), measurement,
                                     [column](const CMessungReferenz* line, const CMessungReferenz* added) {
                                       return SortiertVor(*line, *added, column);
                                     });
    const int line = static_cast<int>(at - m_zeilen.begin());
    m_zeilen.insert(at, measurement);
    if (!m_liste.GetSafeHwnd())
      continue;
    const int item = m_liste.InsertItem(line, measurement->ZeitText(),
                                        measurement->IstMarkiert() ? kVorauswahlMarkiert : kVorauswahlUnmarkiert);
    m_liste.SetItemData(item, reinterpret_cast<DWORD_PTR>(measurement));
    m_liste.SetItemText(item, spSerie, measurement->Seriennummer());
    m_liste.SetItemText(item, spTyp, measurement->TypName());
    m_liste.SetItemText(item, spBewertung, measurement->BewertungText());
    m_liste.SetItemText(item, spPruefstand, measurement->PrfstdName());
  }
}

void CVorauswahlDialog::OnSpalteGeklickt(NMHDR* header, LRESULT* result) {
  ListeFuellen(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void CVorauswahlDialog::OnOK() {
  POSITION position = m_liste.GetFirstSelectedItemPosition();
  while (position) {
    const int item = m_liste.GetNextSelectedItem(position);
    if (auto* measurement = reinterpret_cast<CMessungReferenz*>(m_liste.GetItemData(item))) {
      measurement->Markieren(true);
      ++m_selektiertAnzahl;
    }
  }
  EndDialog(IDOK);
}
