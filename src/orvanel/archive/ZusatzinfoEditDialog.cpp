#include "orvanel/archive/ZusatzinfoEditDialog.h"

#include <dovrane/LibMgr.h>
#include <varnholt/format/InfoStore.h>

#include <algorithm>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CZusatzinfoEditDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CZusatzinfoEditDialog, CDialog3d)
  ON_NOTIFY(NM_CLICK, IDC_ZUSATZINFO_LISTE, OnZeileGeklickt)
  ON_NOTIFY(LVN_ITEMCHANGED, IDC_ZUSATZINFO_LISTE, OnZeileGeaendert)
  ON_EN_CHANGE(IDC_ZUSATZINFO_WERT, OnWertGeaendert)
  ON_BN_CLICKED(IDC_ZUSATZINFO_NEU, OnNeuerEintrag)
  ON_BN_CLICKED(IDC_ZUSATZINFO_LOESCHEN, OnEintragLoeschen)
  ON_BN_CLICKED(IDC_ZUSATZINFO_INPLACE, OnModus)
  ON_BN_CLICKED(IDC_ZUSATZINFO_KOPIE, OnModus)
END_MESSAGE_MAP()

namespace {
constexpr int kZusatzinfoBildBreite = 12;
constexpr int kZusatzinfoBildStore = 0;
constexpr int kZusatzinfoBildNeu = 2;

const wchar_t kZuLangFrage[] =
    L"Eine oder mehr der ge\u00E4nderten Informationen ist l\u00E4nger als\n"
    L"der urspr\u00FCngliche Text und muss gek\u00FCrzt werden, um eine \n"
    L"\"in place\"-Ersetzung zu erm\u00F6glichen.\n"
    L"\u00C4nderungen trotzdem \u00FCbernehmen?";
}  // namespace

CZusatzinfoEditDialog::CZusatzinfoEditDialog(CWnd* parent) : CDialog3d(OrvanelDLL, IDD_ZUSATZINFO_EDIT, parent) {}

CString CZusatzinfoEditDialog::NeuerNameBereinigt(const CString& name) {
  CString cleaned = name;
  cleaned.Replace(L' ', L'_');
  cleaned.Replace(L':', L'-');
  return cleaned;
}

void CZusatzinfoEditDialog::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_ZUSATZINFO_LISTE, m_liste);
  DDX_Text(dx, IDC_ZUSATZINFO_NAME, m_name);
  DDX_Text(dx, IDC_ZUSATZINFO_WERT, m_wert);
  DDX_Radio(dx, IDC_ZUSATZINFO_INPLACE, m_modus);
  DDX_Text(dx, IDC_ZUSATZINFO_NEUER_NAME, m_neuerName);
}

BOOL CZusatzinfoEditDialog::OnInitDialog() {
  if (m_inPlaceVerboten)
    m_modus = mdArchivKopie;
  m_zeigtWerte = true;
  CDialog3d::OnInitDialog();
  m_zeigtWerte = false;

  // The list takes the dialog's growth; the controls below it move along.
  for (CWnd* child = GetWindow(GW_CHILD); child; child = child->GetWindow(GW_HWNDNEXT)) {
    const UINT id = static_cast<UINT>(child->GetDlgCtrlID());
    if (id == IDC_ZUSATZINFO_LISTE)
      D3dLayoutChild(id, CEdges::TOP_LEFT_BOTTOM_RIGHT());
    else if (id == IDC_ZUSATZINFO_WERT)
      D3dLayoutChild(id, CEdges::BOTTOM_LEFT_RIGHT());
    else if (id == IDOK || id == IDCANCEL)
      D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
    else if (id != 0 && id != 0xFFFF)
      D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  }
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  if (m_inPlaceVerboten)
    InPlaceSperren();

  if (!m_bilder.GetSafeHandle()) {
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    m_bilder.Create(IDB_ZUSATZINFO, kZusatzinfoBildBreite, 1, RGB(255, 0, 255));
    m_bilder.SetBkColor(::GetSysColor(COLOR_WINDOW));
  }
  m_liste.SetImageList(&m_bilder, LVSIL_SMALL);
  m_liste.SetExtendedStyle(m_liste.GetExtendedStyle() | LVS_EX_FULLROWSELECT);
  m_liste.InsertColumn(0, L"Name", LVCFMT_LEFT, 110);
  m_liste.InsertColumn(1, L"Wert", LVCFMT_LEFT, 200);

  // The store's map keeps no order: the entries by ascending name.
  if (m_store) {
    std::vector<std::pair<CString, CString>> entries;
    const CMapStringToString& infos = m_store->ZusatzInfos();
    POSITION position = infos.GetStartPosition();
    while (position) {
      CString name;
      CString value;
      infos.GetNextAssoc(position, name, value);
      entries.emplace_back(name, value);
    }
    std::sort(entries.begin(), entries.end(),
              [](const auto& a, const auto& b) { return a.first.Compare(b.first) < 0; });
    for (const auto& [name, value] : entries) {
      const int item = m_liste.InsertItem(m_liste.GetItemCount(), name, kZusatzinfoBildStore);
      m_liste.SetItemText(item, 1, value);
    }
  }
  return TRUE;
}

void CZusatzinfoEditDialog::WerteZeigen() {
  m_zeigtWerte = true;
  UpdateData(FALSE);
  m_zeigtWerte = false;
}

void CZusatzinfoEditDialog::InPlaceSperren() {
  m_inPlaceGesperrt = true;
  m_modus = mdArchivKopie;
  if (CWnd* radio = GetDlgItem(IDC_ZUSATZINFO_INPLACE))
    radio->EnableWindow(FALSE);
}

void CZusatzinfoEditDialog::ZeileUebernehmen() {
  if (CWnd* name = GetDlgItem(IDC_ZUSATZINFO_NAME))
    name->EnableWindow(FALSE);
  const int item = m_liste.GetNextItem(-1, LVNI_SELECTED);
  if (item < 0)
    return;
  m_name = m_liste.GetItemText(item, 0);
  m_wert = m_liste.GetItemText(item, 1);
  m_neuerName.Empty();
  WerteZeigen();
}

void CZusatzinfoEditDialog::OnZeileGeklickt(NMHDR*, LRESULT* result) {
  ZeileUebernehmen();
  *result = 0;
}

// The keyboard moves the selection as well as the mouse does.
void CZusatzinfoEditDialog::OnZeileGeaendert(NMHDR* header, LRESULT* result) {
  const auto* change = reinterpret_cast<const NMLISTVIEW*>(header);
  if ((change->uChanged & LVIF_STATE) && (change->uNewState & LVIS_SELECTED) && !(change->uOldState & LVIS_SELECTED))
    ZeileUebernehmen();
  *result = 0;
}

// Only the user's typing edits a value; the dialog's own showing does not.
void CZusatzinfoEditDialog::OnWertGeaendert() {
  if (m_zeigtWerte || !m_liste.GetSafeHwnd())
    return;
  UpdateData(TRUE);
  const int item = m_liste.GetNextItem(-1, LVNI_SELECTED);
  if (item < 0)
    return;
  m_liste.SetItemText(item, 0, m_name);
  m_liste.SetItemText(item, 1, m_wert);
  m_modifiziert = true;
}

void CZusatzinfoEditDialog::OnNeuerEintrag() {
  UpdateData(TRUE);
  const CString name = NeuerNameBereinigt(m_neuerName);
  InPlaceSperren();
  m_name = name;
  m_wert = L"?";
  m_neuerName.Empty();
  WerteZeigen();
  m_zeigtWerte = true;
  const int item = m_liste.InsertItem(m_liste.GetItemCount(), name, kZusatzinfoBildNeu);
  m_liste.SetItemText(item, 1, m_wert);
  m_liste.SetItemState(item, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_liste.EnsureVisible(item, FALSE);
  m_zeigtWerte = false;
  m_modifiziert = true;
}

void CZusatzinfoEditDialog::OnEintragLoeschen() {
  const int item = m_liste.GetNextItem(-1, LVNI_SELECTED);
  if (item < 0 || m_name.IsEmpty()) {
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK);
    return;
  }
  m_geloeschteNamen.AddTail(m_name);
  m_liste.DeleteItem(item);
  InPlaceSperren();
  m_name.Empty();
  m_wert.Empty();
  m_neuerName.Empty();
  WerteZeigen();
}

void CZusatzinfoEditDialog::OnModus() {
  UpdateData(TRUE);
  if (m_inPlaceGesperrt && m_modus != mdArchivKopie) {
    m_modus = mdArchivKopie;
    WerteZeigen();
  }
}

// Each line's whole text is taken: a long value nobody touched must not be
// shortened on its way back into the store.
void CZusatzinfoEditDialog::OnOK() {
  UpdateData(TRUE);
  bool tooLong = false;
  if (m_store) {
    const int count = m_liste.GetItemCount();
    for (int item = 0; item < count; ++item) {
      const CString name = m_liste.GetItemText(item, 0);
      const CString value = m_liste.GetItemText(item, 1);
      if (m_modus == mdArchivKopie)
        m_store->ZusatzInfoSetzen(name, value);
      else if (!m_store->ZusatzInfoAendern(name, value, false))
        tooLong = true;
    }
    POSITION position = m_geloeschteNamen.GetHeadPosition();
    while (position)
      m_store->ZusatzInfoAendern(m_geloeschteNamen.GetNext(position), CString(), false);
  }
  if (tooLong && AfxMessageBox(kZuLangFrage, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  EndDialog(IDOK);
}
