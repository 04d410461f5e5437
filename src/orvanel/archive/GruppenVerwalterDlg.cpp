#include "orvanel/archive/GruppenVerwalterDlg.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/FarbverwaltungDlg.h"
#include "orvanel/archive/GruppenEinstellungen.h"
#include "orvanel/archive/GruppenOperationen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/MessungGruppeDialog.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGruppenVerwalterDlg, CDialog3d)

BEGIN_MESSAGE_MAP(CGruppenVerwalterDlg, CDialog3d)
  ON_WM_TIMER()
  ON_WM_SIZE()
  ON_WM_DESTROY()
  ON_NOTIFY(NM_CLICK, IDC_LISTE, OnKlick)
  ON_NOTIFY(NM_DBLCLK, IDC_LISTE, OnDoppelklick)
END_MESSAGE_MAP()

namespace {

constexpr int kVerwalterSpalteName = 0;
constexpr int kVerwalterSpalteAnzahl = 1;
constexpr int kVerwalterSpalteGrenze = 2;

// The measurement list's column of the group.
constexpr int kVerwalterGruppenSpalte = 9;

// The count cell of a hidden group.
constexpr COLORREF kVerborgenText = RGB(128, 128, 128);
constexpr COLORREF kVerborgenBalken = RGB(196, 196, 196);

// The buttons in the order of their members, with their icons and tips.
struct SVerwalterKnopf {
  UINT id;
  UINT icon;
  UINT tip;
};
constexpr SVerwalterKnopf kVerwalterKnoepfe[6] = {
    {IDC_GRUPPEN_NEU, IDI_GRUPPE_NEU, IDS_GRUPPE_TIP_NEU},
    {IDC_GRUPPEN_VOR, IDI_GRUPPE_VOR, IDS_GRUPPE_TIP_VOR},
    {IDC_GRUPPEN_ZURUECK, IDI_GRUPPE_ZURUECK, IDS_GRUPPE_TIP_ZURUECK},
    {IDC_GRUPPEN_AUSBLENDEN, IDI_GRUPPE_GEZEIGT, IDS_GRUPPE_TIP_AUSBLENDEN},
    {IDC_GRUPPEN_LEEREN, IDI_GRUPPE_LEEREN, IDS_GRUPPE_TIP_LEEREN},
    {IDC_GRUPPEN_VERGESSEN, IDI_GRUPPE_LOESCHEN, IDS_GRUPPE_TIP_LOESCHEN},
};
constexpr int kAusblendenKnopf = 3;

CString VerwalterAnzahlText(int count) {
  if (count == 0)
    return L"[\x2014]";
  CString text;
  text.Format(L"[ %d ]", count);
  return text;
}

HICON VerwalterIcon(UINT id) {
  return static_cast<HICON>(
      ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(id), IMAGE_ICON, 16, 16, LR_SHARED));
}

}  // namespace

CGruppenVerwalterDlg::CGruppenVerwalterDlg(CWnd* parent) : CDialog3d(OrvanelDLL, IDD_GRUPPEN_VERWALTER, parent) {
  m_icons[0] = VerwalterIcon(IDI_GRUPPE_GEZEIGT);
  m_icons[1] = VerwalterIcon(IDI_GRUPPE_VERBORGEN);
}

CGruppenVerwalterDlg::~CGruppenVerwalterDlg() {
  if (GetSafeHwnd())
    DestroyWindow();
}

void CGruppenVerwalterDlg::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pSammlung = module ? &module->Messungen() : nullptr;
}

// Written after the groups page's, under the same entry: this one wins.
void CGruppenVerwalterDlg::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea || !m_pSammlung)
    return;
  GruppenEinstellungen::GruppenLookup(mode, instance, sea, *m_pSammlung,
                                      [this](const CString& name, int colour, int limit, int reference) {
                                        GruppeNeuAnlegen(name, colour, limit, reference);
                                      });
  if (mode == lookup::read || mode == lookup::read_only)
    FarbtabelleLesen(sea);
  m_modified = false;
}

void CGruppenVerwalterDlg::FarbtabelleLesen(CResourceSea* sea) {
  GruppenEinstellungen::FarbtabelleLesen(sea, m_farben, m_farbAnzahl);
  if (m_sichtbar)
    ZeilenAktualisieren();
}

COLORREF CGruppenVerwalterDlg::Farbe(int index) const {
  return GruppenOperationen::Farbe(m_farben, m_farbAnzahl, index);
}

CString CGruppenVerwalterDlg::FarbeAlsHtml(int index) const {
  return GruppenOperationen::FarbeAlsHtml(m_farben, m_farbAnzahl, index);
}

// ---------------------------------------------------------------------------
// The window

void CGruppenVerwalterDlg::Zeigen(bool show) {
  if (!show) {
    FensterSchliessen();
    return;
  }
  if (m_sichtbar && GetSafeHwnd()) {
    BringWindowToTop();
    return;
  }
  DisplayDialog();
  m_sichtbar = GetSafeHwnd() != nullptr;
}

// A re-sort still waiting is done now: the timer dies with the window, and
// the order already changed.
void CGruppenVerwalterDlg::FensterSchliessen() {
  if (m_timer)
    SortierTimerAbgelaufen();
  m_sichtbar = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

BOOL CGruppenVerwalterDlg::OnInitDialog() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  CDialog3d::OnInitDialog();
  SetDialogTitle(LoadDllString(IDS_GRUPPEN_VERWALTER_TITEL));
  D3dLayoutChild(IDC_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (const SVerwalterKnopf& knopf : kVerwalterKnoepfe)
    D3dLayoutChild(knopf.id, CEdges::TOP_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  if (m_toolTips.Create(this)) {
    for (int i = 0; i < 6; ++i)
      m_toolTips.AddTool(&m_knoepfe[i], LoadDllString(kVerwalterKnoepfe[i].tip));
    m_toolTips.Activate(TRUE);
  }
  for (int i = 0; i < 6; ++i)
    if (const HICON icon = VerwalterIcon(kVerwalterKnoepfe[i].icon))
      m_knoepfe[i].SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));

  m_liste.SetFullRowSelect();
  m_liste.EnableDragAndDrop();
  m_liste.m_fnOnRowsSwapped = [this](int first, int second) { ZeilenGetauscht(first, second); };
  // The titles are the same in every language.
  m_liste.InsertColumn(kVerwalterSpalteName, L"Gruppe", LVCFMT_LEFT, 100);
  m_liste.InsertColumn(kVerwalterSpalteAnzahl, L"Anzahl", LVCFMT_CENTER, 30);
  m_liste.InsertColumn(kVerwalterSpalteGrenze, L"Grenze", LVCFMT_CENTER, 10);
  GruppenListeFuellen();
  m_liste.AutosizeColumnWidth(-1);
  return TRUE;
}

void CGruppenVerwalterDlg::DoDataExchange(CDataExchange* dx) {
  CDialog3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_LISTE, m_liste);
  for (int i = 0; i < 6; ++i)
    DDX_Control(dx, static_cast<int>(kVerwalterKnoepfe[i].id), m_knoepfe[i]);
}

BOOL CGruppenVerwalterDlg::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CGruppenVerwalterDlg::OnOK() {
  UpdateData(TRUE);
  FensterSchliessen();
}

void CGruppenVerwalterDlg::OnCancel() { FensterSchliessen(); }

void CGruppenVerwalterDlg::OnDestroy() {
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.DestroyWindow();
  m_sichtbar = false;
  CDialog3d::OnDestroy();
}

void CGruppenVerwalterDlg::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  if (m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(-1);
}

// ---------------------------------------------------------------------------
// Rows

void CGruppenVerwalterDlg::GruppenListeFuellen() {
  if (!m_liste.GetSafeHwnd() || !m_pSammlung)
    return;
  m_liste.DeleteAllItems();
  m_liste.SetBatchInsertMode(true);
  int row = 0;
  // Each look-up moves the order past the group it found.
  unsigned order = 0;
  while (CMessungGruppenInfo* group = m_pSammlung->GruppeNachOrdnung(order)) {
    const int item = m_liste.InsertItem(row, group->Name(), group);
    m_liste.SetItemText(item, kVerwalterSpalteAnzahl, L"");
    m_liste.SetItemText(item, kVerwalterSpalteGrenze, L"");
    for (const int column : {kVerwalterSpalteName, kVerwalterSpalteAnzahl, kVerwalterSpalteGrenze})
      m_liste.SetCustomDraw(item, column, [this](int i, int sub, CDC* dc, const CRect& rect) {
        ZelleZeichnen(i, sub, dc, rect);
      });
    ZeileSetzen(item, group);
    ++row;
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(-1);
}

void CGruppenVerwalterDlg::ZeilenAktualisieren() {
  if (!m_liste.GetSafeHwnd())
    return;
  for (int row = 0; row < m_liste.GetItemCount(); ++row)
    if (const CMessungGruppenInfo* group = m_liste.GetItemDataPtr(row)) {
      ZeileSetzen(row, group);
      m_liste.UpdateSubItem(row, -1);
    }
}

// The texts of a row; the cells draw their colours from the group itself.
void CGruppenVerwalterDlg::ZeileSetzen(int row, const CMessungGruppenInfo* group) {
  m_liste.SetItemText(row, kVerwalterSpalteName, group->Name());
  m_liste.SetItemText(row, kVerwalterSpalteAnzahl, VerwalterAnzahlText(AnzahlInGruppe(group)));
}

// White cells. The name on an inner bar of the group colour in black or
// white by the bar's brightness; the count in black, or grey on a grey bar
// while the group is hidden; the limit colour as a bar. The bars leave no
// room for the selection's colour, so the selected row gets it as the
// cells' margin.
void CGruppenVerwalterDlg::ZelleZeichnen(int item, int subItem, CDC* dc, const CRect& rect) {
  const bool selected = (m_liste.GetItemState(item, LVIS_SELECTED) & LVIS_SELECTED) != 0;
  dc->FillSolidRect(rect, selected ? ::GetSysColor(COLOR_HIGHLIGHT) : RGB(255, 255, 255));
  if (selected) {
    CRect inner = rect;
    inner.DeflateRect(0, 1);
    dc->FillSolidRect(inner, RGB(255, 255, 255));
  }
  const CMessungGruppenInfo* group = m_liste.GetItemDataPtr(item);
  if (!group)
    return;
  CRect bar = rect;
  bar.DeflateRect(2, 2);
  const bool hidden = group->IstVerborgen();
  COLORREF text = RGB(0, 0, 0);
  if (subItem == kVerwalterSpalteName || subItem == kVerwalterSpalteGrenze || hidden) {
    COLORREF colour = kVerborgenBalken;
    if (subItem == kVerwalterSpalteName)
      colour = Farbe(group->Farbe());
    else if (subItem == kVerwalterSpalteGrenze)
      colour = Farbe(group->Farbe2());
    if (bar.Width() > 0 && bar.Height() > 0)
      dc->FillSolidRect(bar, colour);
    text = subItem == kVerwalterSpalteName ? CFarbverwaltungDlg::TextFarbe(colour) : kVerborgenText;
  }
  if (subItem == kVerwalterSpalteGrenze)
    return;
  CRect area = bar;
  area.DeflateRect(3, 0);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(text);
  CFont* old = dc->SelectObject(m_liste.GetFont());
  const CString label = m_liste.GetItemText(item, subItem);
  dc->DrawText(label, area,
               (subItem == kVerwalterSpalteName ? DT_LEFT : DT_CENTER) | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX |
                   DT_END_ELLIPSIS);
  dc->SelectObject(old);
}

CMessungGruppenInfo* CGruppenVerwalterDlg::SelektierteGruppe() {
  if (!m_liste.GetSafeHwnd())
    return nullptr;
  const int row = m_liste.GetNextItem(-1, LVNI_SELECTED);
  return row < 0 ? nullptr : m_liste.GetItemDataPtr(row);
}

CMessungGruppenInfo* CGruppenVerwalterDlg::GruppeOderHinweis() {
  CMessungGruppenInfo* group = SelektierteGruppe();
  if (!group)
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK);
  return group;
}

void CGruppenVerwalterDlg::GruppeSelektieren(const CMessungGruppenInfo* group) {
  if (!group || !m_liste.GetSafeHwnd())
    return;
  const int row = m_liste.FindDataItemPtr(group);
  if (row < 0)
    return;
  m_liste.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_liste.EnsureVisible(row, FALSE);
  ZeileSetzen(row, group);
  m_liste.UpdateSubItem(row, -1);
  AusblendenKnopfSetzen(group->IstVerborgen());
}

void CGruppenVerwalterDlg::AusblendenKnopfSetzen(bool hidden) {
  if (m_knoepfe[kAusblendenKnopf].GetSafeHwnd() && m_icons[hidden ? 1 : 0])
    m_knoepfe[kAusblendenKnopf].SendMessage(BM_SETIMAGE, IMAGE_ICON,
                                            reinterpret_cast<LPARAM>(m_icons[hidden ? 1 : 0]));
}

HICON CGruppenVerwalterDlg::AusblendenIcon() const {
  if (!m_knoepfe[kAusblendenKnopf].GetSafeHwnd())
    return nullptr;
  return reinterpret_cast<HICON>(
      ::SendMessageW(m_knoepfe[kAusblendenKnopf].GetSafeHwnd(), BM_GETIMAGE, IMAGE_ICON, 0));
}

// ---------------------------------------------------------------------------
// The groups page's operations on the manager's fields

CMessungGruppenInfo* CGruppenVerwalterDlg::GruppeNeuAnlegen(const CString& name, int colour, int limit,
                                                             int reference) {
  if (!m_pSammlung)
    return nullptr;
  CMessungGruppenInfo* group = GruppenEinstellungen::GruppeNeuAnlegen(*m_pSammlung, name, colour, limit, reference);
  if (m_sichtbar)
    GruppenListeFuellen();
  m_modified = true;
  return group;
}

void CGruppenVerwalterDlg::GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit,
                                         int reference) {
  if (!group)
    return;
  if (GruppenOperationen::GruppeAendern(group, name, colour, limit, reference))
    m_modified = true;
  if (m_sichtbar)
    GruppenListeFuellen();
}

void CGruppenVerwalterDlg::GruppeLoesen(CMessungGruppenInfo* group, bool loeschen) {
  GruppenOperationen::GruppeLoesen(m_pSammlung, group, loeschen);
}

int CGruppenVerwalterDlg::AnzahlInGruppe(const CMessungGruppenInfo* group) const {
  return GruppenOperationen::AnzahlInGruppe(m_pSammlung, group);
}

CMessungGruppenInfo* CGruppenVerwalterDlg::GruppeZuOrdnung(int order) const {
  return GruppenOperationen::GruppeZuOrdnung(m_pSammlung, order);
}

CMessungGruppenInfo* CGruppenVerwalterDlg::NeueGruppe() {
  CMessungGruppeDialog dialog;
  GruppenOperationen::DialogVorbereiten(dialog, m_pSammlung, nullptr, m_farben, m_farbAnzahl);
  if (dialog.DoModal() != IDOK)
    return nullptr;
  return GruppeNeuAnlegen(dialog.m_Name, dialog.m_FarbIndex, dialog.m_GrenzFarbIndex, dialog.m_ReferenzFarbIndex);
}

CMessungGruppenInfo* CGruppenVerwalterDlg::GruppeFuerMarkierte() {
  return GruppenOperationen::GruppeFuerMarkierte(
      m_pSammlung, m_pModul, m_farben, m_farbAnzahl,
      [this](const CString& name, int colour, int limit, int reference) {
        return GruppeNeuAnlegen(name, colour, limit, reference);
      });
}

// The group dialog on an existing group; true on OK with changes.
bool CGruppenVerwalterDlg::GruppeBearbeiten(CMessungGruppenInfo* group) {
  CMessungGruppeDialog dialog;
  GruppenOperationen::DialogVorbereiten(dialog, m_pSammlung, group, m_farben, m_farbAnzahl);
  return dialog.DoModal() == IDOK && dialog.m_Modified;
}

// ---------------------------------------------------------------------------
// Commands

BOOL CGruppenVerwalterDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (HIWORD(wParam) == BN_CLICKED) {
    switch (LOWORD(wParam)) {
    case IDC_GRUPPEN_NEU: OnNeu(); return TRUE;
    case IDC_GRUPPEN_VOR: OnVor(); return TRUE;
    case IDC_GRUPPEN_ZURUECK: OnZurueck(); return TRUE;
    case IDC_GRUPPEN_AUSBLENDEN: OnAusblenden(); return TRUE;
    case IDC_GRUPPEN_LEEREN: OnLeeren(); return TRUE;
    case IDC_GRUPPEN_VERGESSEN: OnLoeschen(); return TRUE;
    default: break;
    }
  }
  return CDialog3d::OnCommand(wParam, lParam);
}

void CGruppenVerwalterDlg::OnNeu() {
  if (!NeueGruppe())
    return;
  GruppenListeFuellen();
  if (m_pModul)
    m_pModul->GruppenSeiteAktualisieren(true);
}

void CGruppenVerwalterDlg::OrdnungAendern(bool forward) {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group || !m_pSammlung)
    return;
  if (!m_pSammlung->GruppenOrdnungAendern(group->Id(), forward))
    return;
  GruppenListeFuellen();
  GruppeSelektieren(group);
  SortierTimerStarten();
}

void CGruppenVerwalterDlg::OnAusblenden() {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group || !m_pSammlung)
    return;
  const bool hide = !group->IstVerborgen();
  group->Verbergen(hide);
  AusblendenKnopfSetzen(hide);
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    if (m->GruppenId() == group->Id())
      m->Verbergen(hide);
  }
  const int row = m_liste.FindDataItemPtr(group);
  if (row >= 0)
    m_liste.UpdateSubItem(row, kVerwalterSpalteAnzahl);
  if (m_pModul) {
    m_pModul->DarstellungAktualisieren(128);
    m_pModul->GruppenSeiteAktualisieren(false);
    m_pModul->CallNeueMarkenHandler(0, 2);
  }
}

void CGruppenVerwalterDlg::OnLeeren() {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group)
    return;
  const int id = group->Id();
  GruppeLoesen(group, false);
  GruppenListeFuellen();
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenSeiteAktualisieren(false);
    m_pModul->CallNeueGruppenHandler(id, 0);
  }
}

void CGruppenVerwalterDlg::OnLoeschen() {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group)
    return;
  const int id = group->Id();
  GruppeLoesen(group, true);
  GruppenListeFuellen();
  m_modified = true;
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenSeiteAktualisieren(true);
    m_pModul->CallNeueGruppenHandler(id, 0);
  }
}

void CGruppenVerwalterDlg::OnKlick(NMHDR*, LRESULT* result) {
  *result = 0;
  OnListeKlick();
}

void CGruppenVerwalterDlg::OnListeKlick() {
  if (const CMessungGruppenInfo* group = SelektierteGruppe())
    AusblendenKnopfSetzen(group->IstVerborgen());
}

void CGruppenVerwalterDlg::OnDoppelklick(NMHDR*, LRESULT* result) {
  *result = 0;
  OnListeDoppelklick();
}

void CGruppenVerwalterDlg::OnListeDoppelklick() {
  CMessungGruppenInfo* group = SelektierteGruppe();
  if (!group || !GruppeBearbeiten(group))
    return;
  GruppenListeFuellen();
  GruppeSelektieren(group);
  m_modified = true;
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenSeiteAktualisieren(false);
    m_pModul->CallNeueGruppenHandler(group->Id(), 0);
  }
}

// The list has swapped the rows itself; the groups take each other's place
// in the display order, and the measurements follow after the pause.
void CGruppenVerwalterDlg::ZeilenGetauscht(int first, int second) {
  if (!m_pSammlung || !m_liste.GetSafeHwnd())
    return;
  const CMessungGruppenInfo* a = m_liste.GetItemDataPtr(first);
  const CMessungGruppenInfo* b = m_liste.GetItemDataPtr(second);
  if (!a || !b || a == b)
    return;
  if (m_pSammlung->GruppenOrdnungTauschen(a->Id(), b->Id()))
    SortierTimerStarten();
}

void CGruppenVerwalterDlg::SortierTimerStarten() {
  if (!GetSafeHwnd())
    return;
  if (m_timer)
    KillTimer(m_timer);
  m_timer = SetTimer(kSortierTimer, kSortierVerzoegerung, nullptr);
}

void CGruppenVerwalterDlg::OnTimer(UINT_PTR id) {
  if (id == kSortierTimer)
    SortierTimerAbgelaufen();
  else
    CDialog3d::OnTimer(id);
}

void CGruppenVerwalterDlg::SortierTimerAbgelaufen() {
  if (m_timer && GetSafeHwnd())
    KillTimer(m_timer);
  m_timer = 0;
  if (m_pSammlung)
    m_pSammlung->Sortieren(kVerwalterGruppenSpalte, -1);
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(4, 8);
    m_pModul->GruppenSeiteAktualisieren(true);
    m_pModul->CallNeueGruppenHandler(-1, 0);
  }
}
