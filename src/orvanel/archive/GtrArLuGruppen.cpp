/*
 * Runs a property page that lists the measurement groups of a collection and turns its buttons,
 * menu entries and clicks into group operations. The collection behind m_pSammlung holds the
 * groups and measurements, while the list rows carry bare pointers to its groups, so the list is
 * refilled whenever groups come, go or change order. OnCommand sends the commands to handlers
 * which mostly take the selected group, change the collection, refresh the list and then tell the
 * module to redraw and call its handlers. ModulAnbinden has to come before OptionenLookup, which
 * returns at once without a collection. Changes made while the page is not active reach the list
 * in OnSetActive.
 */
#include "orvanel/archive/GtrArLuGruppen.h"

#include <elsket/AtomicFile.h>
#include <fannulo/ResourceSea.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <clocale>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/FarbverwaltungDlg.h"
#include "orvanel/archive/GruppenEinstellungen.h"
#include "orvanel/archive/GruppenOperationen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/MessungGruppeDialog.h"
#include "orvanel/layouts/GtrArLuLayouts.h"
#include "resource.h"

IMPLEMENT_DYNCREATE(CGtrArLuGruppen, CGtrArLuSeite)

BEGIN_MESSAGE_MAP(CGtrArLuGruppen, CGtrArLuSeite)
ON_WM_TIMER()
ON_WM_CTLCOLOR()
ON_WM_SIZE()
ON_WM_DESTROY()
ON_NOTIFY(NM_CLICK, IDC_LISTE, OnKlick)
ON_NOTIFY(NM_DBLCLK, IDC_LISTE, OnDoppelklick)
ON_NOTIFY(NM_RCLICK, IDC_LISTE, OnRechtsklick)
END_MESSAGE_MAP()

namespace {

// These numbers serve both as insert positions in OnInitDialog and as sub-item numbers in
// ZeileZeichnen, so moving a column means changing both uses together.
constexpr int kSpalteName = 0;
constexpr int kSpalteGrenze = 1;
constexpr int kSpalteAnzahl = 2;

// The list's column of the group in the measurement list's sort.
constexpr int kGruppenSpalte = 9;

// The buttons in the order of their members.
constexpr UINT kKnopfIds[3] = {IDC_GRUPPEN_AUSBLENDEN, IDC_GRUPPEN_ZURUECK, IDC_GRUPPEN_VOR};

// A count of 3 gives "[ 3 ]", while 0 gives a dash in brackets. InfoSetzen compares its text with
// that exact dash form, so the two literals have to change together.
CString AnzahlText(int count) {
  if (count == 0)
    return L"[\x2014]";
  CString text;
  text.Format(L"[ %d ]", count);
  return text;
}

}  // namespace

CGtrArLuGruppen::CGtrArLuGruppen() : CGtrArLuSeite(IDD_GTRARLU_GRUPPEN) {}

CGtrArLuGruppen::~CGtrArLuGruppen() = default;

// The base call comes first because MFC's dialog initialisation runs DoDataExchange, which
// attaches m_liste, m_info and m_knoepfe to their controls. The code below needs those windows.
BOOL CGtrArLuGruppen::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  using namespace ETSLayout;
  // The right-hand part is built on its own and then set beside the list. Its hint takes the
  // remaining space, as it is the only item there that grows in both directions.
  CLayoutPane rechts(Vertical);
  rechts.Add(CLayoutPane(Horizontal).Item(IDC_GRUPPEN_VOR, GrowWidth).Item(IDC_GRUPPEN_NEU, GrowWidth))
      .Add(CLayoutPane(Horizontal).Item(IDC_GRUPPEN_ZURUECK, GrowWidth).Item(IDC_GRUPPEN_LEEREN, GrowWidth))
      .Add(CLayoutPane(Horizontal).Item(IDC_GRUPPEN_AUSBLENDEN, GrowWidth).Item(IDC_GRUPPEN_VERGESSEN, GrowWidth))
      .Item(IDC_GRUPPEN_HINWEIS, GrowBoth);
  SetLayout(CLayoutPane(Vertical)
                .Add(CLayoutPane(Horizontal)
                         .Add(CLayoutPane(Vertical).Item(IDC_LISTE, GrowBoth).Item(IDC_GRUPPEN_INFO, GrowWidth))
                         .Add(rechts))
                .Group(IDC_GRUPPEN_OPTIONEN, CLayoutPane(Vertical).Item(IDC_GRUPPEN_UEBERSTEUERT, GrowWidth)));

  // Row data and the row height come from the image list.
  if (!m_bilder.GetSafeHandle() && m_bilder.Create(15, 15, ILC_COLOR8 | ILC_MASK, 21, 5)) {
    // The handle test above lets the image list be built only once, even if the dialog is
    // initialised again for the same page object.
    m_bilder.SetBkColor(GetSysColor(COLOR_WINDOW));
    if (m_gruppenBitmap.GetSafeHandle() || m_gruppenBitmap.LoadBitmap(IDB_GRUPPEN))
      m_bilder.Add(&m_gruppenBitmap, RGB(255, 0, 255));
  }
  // This stands outside the creation block so that a list control created later also gets the
  // image list that already exists.
  if (m_bilder.GetSafeHandle())
    m_liste.SetImageList(&m_bilder, LVSIL_SMALL);
  m_liste.SetFullRowSelect();
  // The titles are the same in every language.
  m_liste.InsertColumn(kSpalteName, L"Gruppe", LVCFMT_LEFT, 100);
  m_liste.InsertColumn(kSpalteGrenze, L"Grenze", LVCFMT_CENTER, 5);
  m_liste.InsertColumn(kSpalteAnzahl, L"Anzahl", LVCFMT_CENTER, 30);
  m_liste.AutosizeColumnWidth(-1);

  const HINSTANCE instance = OrvanelInstanceHandle();
  // LR_SHARED leaves the icons in the system's ownership, so the page keeps plain handles and
  // destroys none of them. Index 0 is the icon for a shown group and index 1 the one for a hidden
  // group, which is how AusblendenKnopfSetzen picks them.
  m_icons[0] = static_cast<HICON>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_GRUPPE_GEZEIGT), IMAGE_ICON, 16, 16, LR_SHARED));
  m_icons[1] = static_cast<HICON>(
      ::LoadImageW(instance, MAKEINTRESOURCEW(IDI_GRUPPE_VERBORGEN), IMAGE_ICON, 16, 16, LR_SHARED));
  // Each pair holds a button id and its icon id. The loop turns the button id into the index used
  // by kKnopfIds: 2 for IDC_GRUPPEN_VOR and 1 for IDC_GRUPPEN_ZURUECK.
  const UINT pfeile[2][2] = {{IDC_GRUPPEN_VOR, IDI_GRUPPE_VOR}, {IDC_GRUPPEN_ZURUECK, IDI_GRUPPE_ZURUECK}};
  for (const auto& pfeil : pfeile)
    if (const HICON icon = static_cast<HICON>(
            ::LoadImageW(instance, MAKEINTRESOURCEW(pfeil[1]), IMAGE_ICON, 16, 16, LR_SHARED)))
      m_knoepfe[pfeil[0] == IDC_GRUPPEN_VOR ? 2 : 1].SendMessage(BM_SETIMAGE, IMAGE_ICON,
                                                                 reinterpret_cast<LPARAM>(icon));
  // The button starts with the icon for a hidden group. OnListeKlick and Ausblenden replace it by
  // the state of the group concerned.
  AusblendenKnopfSetzen(true);
  if (CWnd* hint = GetDlgItem(IDC_GRUPPEN_HINWEIS))
    hint->ShowWindow(SW_HIDE);
  // The tips appear only because PreTranslateMessage relays the mouse messages to this control.
  if (m_toolTips.Create(this)) {
    m_toolTips.AddTool(&m_knoepfe[2], LoadDllString(IDS_GRUPPE_TIP_VOR));
    m_toolTips.AddTool(&m_knoepfe[1], LoadDllString(IDS_GRUPPE_TIP_ZURUECK));
    m_toolTips.AddTool(&m_knoepfe[0], LoadDllString(IDS_GRUPPE_TIP_AUSBLENDEN));
    m_toolTips.Activate(TRUE);
  }
  m_infoFarbe = GetSysColor(COLOR_BTNFACE);
  return result;
}

// The first pass attaches the controls, and later passes only move the two check states.
// UpdateData(TRUE) always reads both of them, whichever handler asked for it.
void CGtrArLuGruppen::DoDataExchange(CDataExchange* pDX) {
  CGtrArLuSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_LISTE, m_liste);
  for (int i = 0; i < 3; ++i)
    DDX_Control(pDX, static_cast<int>(kKnopfIds[i]), m_knoepfe[i]);
  DDX_Control(pDX, IDC_GRUPPEN_INFO, m_info);
  DDX_Check(pDX, IDC_GRUPPEN_UEBERSTEUERT, m_uebersteuert);
  DDX_Check(pDX, IDC_GRUPPEN_AUSBLENDEN, m_verborgen);
}

// The relay comes before the base call, since a message the base class handles itself would
// otherwise never reach the tool tips.
BOOL CGtrArLuGruppen::PreTranslateMessage(MSG* pMsg) {
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.RelayEvent(pMsg);
  return CGtrArLuSeite::PreTranslateMessage(pMsg);
}

// The timer is stopped while the window still exists, as KillTimer needs its handle. Clearing
// m_timer makes SortierTimerLaeuft report false from here on.
void CGtrArLuGruppen::OnDestroy() {
  if (m_timer) {
    KillTimer(m_timer);
    m_timer = 0;
  }
  if (m_toolTips.GetSafeHwnd())
    m_toolTips.DestroyWindow();
  CGtrArLuSeite::OnDestroy();
}

// Other methods skip the refill while the page is not active, so the list catches up here.
// Refilling also drops the selection, which is why the info field is cleared with it.
BOOL CGtrArLuGruppen::OnSetActive() {
  const BOOL shown = CGtrArLuSeite::OnSetActive();
  GruppenListeFuellen();
  InfoSetzen(nullptr);
  if (CWnd* hint = GetDlgItem(IDC_GRUPPEN_HINWEIS))
    hint->ShowWindow(SW_HIDE);
  return shown;
}

BOOL CGtrArLuGruppen::OnKillActive() { return CGtrArLuSeite::OnKillActive(); }

// WM_SIZE can arrive before DoDataExchange has attached the list, hence the handle test.
void CGtrArLuGruppen::OnSize(UINT type, int cx, int cy) {
  CGtrArLuSeite::OnSize(type, cx, cy);
  if (m_liste.GetSafeHwnd())
    m_liste.AutosizeColumnWidth(-1);
}

// Both pointers are borrowed and never freed here. The collection belongs to the module, so the
// module has to outlive its use by the page; passing null detaches both.
void CGtrArLuGruppen::ModulAnbinden(CGtrArchivLumetra* module) {
  m_pModul = module;
  m_pSammlung = module ? &module->Messungen() : nullptr;
}

// Passes the page's options and groups through the resource store in the direction given by mode.
// Groups delivered to the callback are created by GruppeNeuAnlegen, the same way as groups the
// user adds.
void CGtrArLuGruppen::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea || !m_pSammlung)
    return;
  const auto m = static_cast<lookup::mode>(mode);
  const CString optionen = instance + L"-Gruppen-Optionen";
  int first = 1;
  sea->LookupInt(m, optionen, first, 0);
  sea->LookupInt(m, optionen, m_uebersteuert, 1);
  GruppenEinstellungen::GruppenLookup(mode, instance, sea, *m_pSammlung,
                                      [this](const CString& name, int colour, int limit, int reference) {
                                        GruppeNeuAnlegen(name, colour, limit, reference);
                                      });
  // The colour table is only ever read here; the other modes leave it out.
  if (mode == lookup::read || mode == lookup::read_only)
    FarbtabelleLesen(sea);
  // This has to stay last: each group created by the callback sets m_modified, and loading alone
  // must not count as a change by the user.
  m_modified = false;
}

// The groups hold colour indices and ZeileZeichnen looks the colour up at each drawing, so a new
// table needs no change to the groups, only a refill that repaints the rows.
void CGtrArLuGruppen::FarbtabelleLesen(CResourceSea* sea) {
  GruppenEinstellungen::FarbtabelleLesen(sea, m_farben, m_farbAnzahl);
  if (IstAktiv())
    GruppenListeFuellen();
}

COLORREF CGtrArLuGruppen::Farbe(int index) const {
  return GruppenOperationen::Farbe(m_farben, m_farbAnzahl, index);
}

CString CGtrArLuGruppen::FarbeAlsHtml(int index) const {
  return GruppenOperationen::FarbeAlsHtml(m_farben, m_farbAnzahl, index);
}

void CGtrArLuGruppen::GruppenfarbeUebersteuert(bool on) {
  m_uebersteuert = on ? 1 : 0;
  if (IstAktiv())
    CheckDlgButton(IDC_GRUPPEN_UEBERSTEUERT, m_uebersteuert);
}

// ---------------------------------------------------------------------------
// Groups

CMessungGruppenInfo* CGtrArLuGruppen::GruppeZuNummer(int id) const {
  return m_pSammlung ? m_pSammlung->GruppeZu(id) : nullptr;
}

CMessungGruppenInfo* CGtrArLuGruppen::GruppeZuOrdnung(int order) const {
  return GruppenOperationen::GruppeZuOrdnung(m_pSammlung, order);
}

CMessungGruppenInfo* CGtrArLuGruppen::GruppeZuName(const CString& name) const {
  return m_pSammlung ? m_pSammlung->GruppeZu(name) : nullptr;
}

int CGtrArLuGruppen::AnzahlInGruppe(const CMessungGruppenInfo* group) const {
  return GruppenOperationen::AnzahlInGruppe(m_pSammlung, group);
}

// Returns null without a collection. Every creation on this page runs through here, including the
// loading of stored groups, so m_modified is set in that case too and OptionenLookup resets it
// afterwards.
CMessungGruppenInfo* CGtrArLuGruppen::GruppeNeuAnlegen(const CString& name, int colour, int limit, int reference) {
  if (!m_pSammlung)
    return nullptr;
  CMessungGruppenInfo* group = GruppenEinstellungen::GruppeNeuAnlegen(*m_pSammlung, name, colour, limit, reference);
  if (IstAktiv())
    GruppenListeFuellen();
  m_modified = true;
  return group;
}

// m_modified is set only when the call reports a change, and it is never cleared here. The list is
// refilled in either case, which drops the selection.
void CGtrArLuGruppen::GruppeAendern(CMessungGruppenInfo* group, const CString& name, int colour, int limit,
                                   int reference) {
  if (!group)
    return;
  if (GruppenOperationen::GruppeAendern(group, name, colour, limit, reference))
    m_modified = true;
  if (IstAktiv())
    GruppenListeFuellen();
}

// Neither refreshes the list nor sets m_modified; that is left to the caller. After a call with
// loeschen true the group pointer must not be used again, and the rows that still hold it need a
// refill.
void CGtrArLuGruppen::GruppeLoesen(CMessungGruppenInfo* group, bool loeschen) {
  GruppenOperationen::GruppeLoesen(m_pSammlung, group, loeschen);
}

void CGtrArLuGruppen::Aktualisieren() {
  if (IstAktiv())
    GruppenListeFuellen();
}

// Rebuilds all rows from the collection in display order. The selection is lost with the old rows,
// so callers that want to keep it call GruppeSelektieren afterwards.
void CGtrArLuGruppen::GruppenListeFuellen() {
  if (!m_liste.GetSafeHwnd() || !m_pSammlung)
    return;
  m_liste.DeleteAllItems();
  m_liste.SetBatchInsertMode(true);
  int row = 0;
  // Each look-up moves the order past the group it found.
  unsigned order = 0;
  while (CMessungGruppenInfo* group = m_pSammlung->GruppeNachOrdnung(order)) {
    // The group pointer becomes the row's data. SelektierteGruppe, ZeileZeichnen and
    // GruppeSelektieren all find the group through it, never through the row number.
    const int item = m_liste.InsertItem(row, group->Name(), group);
    // The limit column stays without text because ZeileZeichnen shows it purely as a colour bar.
    m_liste.SetItemText(item, kSpalteGrenze, L"");
    m_liste.SetItemText(item, kSpalteAnzahl, AnzahlText(AnzahlInGruppe(group)));
    // The callback captures this, which is sound because the list is a member of the page and does
    // not outlive it. The count column is left to the control's own drawing.
    for (const int column : {kSpalteName, kSpalteGrenze})
      m_liste.SetCustomDraw(item, column, [this](int i, int sub, CDC* dc, const CRect& rect) {
        ZeileZeichnen(i, sub, dc, rect);
      });
    ++row;
  }
  m_liste.SetBatchInsertMode(false);
  m_liste.AutosizeColumnWidth(-1);
}

// White cells with an inner bar of the group's colour (name) or limit
// colour (second column); the name in black or white by the bar's
// brightness.
void CGtrArLuGruppen::ZeileZeichnen(int item, int subItem, CDC* dc, const CRect& rect) {
  // The whole cell is painted first, so the two pixels left around the bar show as a white frame.
  dc->FillSolidRect(rect, RGB(255, 255, 255));
  const auto* group = static_cast<const CMessungGruppenInfo*>(m_liste.GetItemDataPtr(item));
  if (!group)
    return;
  const COLORREF colour = Farbe(subItem == kSpalteName ? group->Farbe() : group->Farbe2());
  // A cell of 100 by 17 pixels gives a bar of 96 by 13. In a column of 4 pixels or less nothing
  // remains, and the size test below skips the fill.
  CRect bar = rect;
  bar.DeflateRect(2, 2);
  if (bar.Width() > 0 && bar.Height() > 0)
    dc->FillSolidRect(bar, colour);
  if (subItem != kSpalteName)
    return;
  CRect text = bar;
  text.DeflateRect(3, 0);
  dc->SetBkMode(TRANSPARENT);
  dc->SetTextColor(CFarbverwaltungDlg::TextFarbe(colour));
  // The previous font is selected back at the end, since the device context belongs to the caller.
  CFont* old = dc->SelectObject(m_liste.GetFont());
  // DT_NOPREFIX keeps an ampersand in a group name visible instead of turning it into an
  // underline.
  dc->DrawText(group->Name(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  dc->SelectObject(old);
}

CMessungGruppenInfo* CGtrArLuGruppen::SelektierteGruppe() {
  if (!m_liste.GetSafeHwnd())
    return nullptr;
  const int row = m_liste.GetNextItem(-1, LVNI_SELECTED);
  if (row < 0)
    return nullptr;
  // The list hands its row data out as const, but GruppenListeFuellen stored a non-const pointer,
  // so the cast only restores the original type.
  return static_cast<CMessungGruppenInfo*>(const_cast<void*>(m_liste.GetItemDataPtr(row)));
}

// Callers just return on null, as the user has already been told that a selection is missing.
CMessungGruppenInfo* CGtrArLuGruppen::GruppeOderHinweis() {
  CMessungGruppenInfo* group = SelektierteGruppe();
  if (!group)
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK);
  return group;
}

// Sets colour, text and brush together so that the field never shows one group's count on
// another's colour. Null gives an empty text on the button face colour.
void CGtrArLuGruppen::InfoSetzen(const CMessungGruppenInfo* group) {
  m_infoFarbe = group ? Farbe(group->Farbe()) : GetSysColor(COLOR_BTNFACE);
  m_infoText = group ? AnzahlText(AnzahlInGruppe(group)) : CString();
  // The info field shows an empty group as a bare dash, without the brackets used in the list;
  // other counts keep them, as in "[ 3 ]".
  if (m_infoText == L"[\x2014]")
    m_infoText = L"\x2014";
  // The old brush has to go before a new one is created, because a CBrush can hold only one
  // handle. The Invalidate below then makes OnCtlColor hand out the new brush.
  if (m_infoPinsel.GetSafeHandle())
    m_infoPinsel.DeleteObject();
  m_infoPinsel.CreateSolidBrush(m_infoFarbe);
  if (m_info.GetSafeHwnd()) {
    m_info.SetWindowText(m_infoText);
    m_info.Invalidate();
  }
}

// Changes only the picture. The check state of the button is a separate matter, kept by
// m_verborgen and CheckDlgButton in OnListeKlick.
void CGtrArLuGruppen::AusblendenKnopfSetzen(bool hidden) {
  if (m_knoepfe[0].GetSafeHwnd() && m_icons[hidden ? 1 : 0])
    m_knoepfe[0].SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(m_icons[hidden ? 1 : 0]));
}

// Selecting a row from code raises no NM_CLICK, so the info field is updated here directly.
// Nothing happens if the page is not active or the group has no row.
void CGtrArLuGruppen::GruppeSelektieren(CMessungGruppenInfo* group) {
  if (!IstAktiv() || !group || !m_liste.GetSafeHwnd())
    return;
  const int row = m_liste.FindDataItemPtr(group);
  if (row < 0)
    return;
  m_liste.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  m_liste.EnsureVisible(row, FALSE);
  InfoSetzen(group);
}

HBRUSH CGtrArLuGruppen::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor) {
  if (pWnd && pWnd->GetDlgCtrlID() == IDC_GRUPPEN_INFO && m_infoPinsel.GetSafeHandle()) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(RGB(255, 255, 255));
    // The brush stays the property of m_infoPinsel; Windows only paints with it and does not
    // delete it.
    return static_cast<HBRUSH>(m_infoPinsel.GetSafeHandle());
  }
  return CGtrArLuSeite::OnCtlColor(pDC, pWnd, nCtlColor);
}

// ---------------------------------------------------------------------------
// Commands

BOOL CGtrArLuGruppen::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word carries the command id and the high word the notification code, which is 0 for a
  // menu entry.
  const UINT id = LOWORD(wParam);
  switch (id) {
  case IDC_GRUPPEN_NEU: OnNeu(); return TRUE;
  case IDC_GRUPPEN_VERGESSEN: OnVergessen(); return TRUE;
  case IDC_GRUPPEN_LEEREN:
  case ID_GRUPPE_LEEREN: OnLeeren(); return TRUE;
  case IDC_GRUPPEN_VOR: OnVor(); return TRUE;
  case IDC_GRUPPEN_ZURUECK: OnZurueck(); return TRUE;
  case IDC_GRUPPEN_AUSBLENDEN: OnAusblendenKnopf(); return TRUE;
  case IDC_GRUPPEN_UEBERSTEUERT: OnUebersteuert(); return TRUE;
  case ID_GRUPPE_EIGENSCHAFTEN: OnEigenschaften(true); return TRUE;
  case ID_GRUPPE_AUSBLENDEN: Ausblenden(true); return TRUE;
  case ID_GRUPPE_EINBLENDEN: Ausblenden(false); return TRUE;
  case ID_GRUPPE_MARKIEREN: Markieren(true); return TRUE;
  case ID_GRUPPE_MARKIERUNG_AUFHEBEN: Markieren(false); return TRUE;
  case ID_GRUPPE_LISTEN_EXPORT: ListenExport(); return TRUE;
  default: break;
  }
  // The transfer entries are created at run time and have no cases of their own, so they are
  // recognised by their id range.
  if (id >= kErsteZielgruppe && id <= kLetzteZielgruppe && HIWORD(wParam) == 0) {
    Verschieben(id);
    return TRUE;
  }
  return CGtrArLuSeite::OnCommand(wParam, lParam);
}

void CGtrArLuGruppen::OnKlick(NMHDR*, LRESULT* result) {
  OnListeKlick();
  *result = 0;
}

// Also called by OnRechtsklick, so both mouse buttons leave the page in the same state. A click
// beside the rows clears the info field and leaves the hide button as it was.
void CGtrArLuGruppen::OnListeKlick() {
  const CMessungGruppenInfo* group = SelektierteGruppe();
  InfoSetzen(group);
  if (!group)
    return;
  AusblendenKnopfSetzen(group->IstVerborgen());
  m_verborgen = group->IstVerborgen() ? 1 : 0;
  CheckDlgButton(IDC_GRUPPEN_AUSBLENDEN, m_verborgen);
}

void CGtrArLuGruppen::OnDoppelklick(NMHDR*, LRESULT* result) {
  *result = 0;
  CMessungGruppenInfo* group = SelektierteGruppe();
  // A cancelled dialog, or OK without a change, ends here and the module's handlers are not
  // called.
  if (!group || !GruppeBearbeiten(group))
    return;
  if (m_pModul)
    m_pModul->CallNeueGruppenHandler(group->Id(), 0);
}

// Unlike OnNeu, this copies no values out of the dialog afterwards and looks only at m_Modified.
// The refill discards the selection, so the edited group is selected again.
bool CGtrArLuGruppen::GruppeBearbeiten(CMessungGruppenInfo* group) {
  CMessungGruppeDialog dialog;
  GruppenOperationen::DialogVorbereiten(dialog, m_pSammlung, group, m_farben, m_farbAnzahl);
  if (dialog.DoModal() != IDOK || !dialog.m_Modified)
    return false;
  GruppenListeFuellen();
  GruppeSelektieren(group);
  m_modified = true;
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenVerwalterAktualisieren(false);
  }
  return true;
}

// Without a selected group the command creates a new one instead of showing the notice that the
// other commands give.
void CGtrArLuGruppen::OnEigenschaften(bool) {
  CMessungGruppenInfo* group = SelektierteGruppe();
  if (!group) {
    OnNeu();
    return;
  }
  if (GruppeBearbeiten(group) && m_pModul)
    m_pModul->CallNeueGruppenHandler(group->Id(), 1);
}

void CGtrArLuGruppen::OnNeu() {
  CMessungGruppeDialog dialog;
  GruppenOperationen::DialogVorbereiten(dialog, m_pSammlung, nullptr, m_farben, m_farbAnzahl);
  if (dialog.DoModal() != IDOK)
    return;
  if (GruppeNeuAnlegen(dialog.m_Name, dialog.m_FarbIndex, dialog.m_GrenzFarbIndex, dialog.m_ReferenzFarbIndex)) {
    // GruppeNeuAnlegen refills only on the active page; this call does it regardless of that
    // state.
    GruppenListeFuellen();
    if (m_pModul)
      m_pModul->GruppenVerwalterAktualisieren(true);
  }
}

void CGtrArLuGruppen::OnVergessen() {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group)
    return;
  // The id is taken first because the group is gone after GruppeLoesen, yet the handler at the end
  // still needs it. The refill follows directly so that no row keeps the old pointer.
  const int id = group->Id();
  GruppeLoesen(group, true);
  GruppenListeFuellen();
  InfoSetzen(nullptr);
  m_modified = true;
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenVerwalterAktualisieren(true);
    m_pModul->CallNeueGruppenHandler(id, 0);
  }
}

void CGtrArLuGruppen::OnLeeren() {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group)
    return;
  GruppeLoesen(group, false);
  // The group itself stays, so rewriting its count cell is enough, and the selection survives
  // because there is no refill.
  if (CMessungGruppenInfo* same = SelektierteGruppe(); same == group) {
    const int row = m_liste.GetNextItem(-1, LVNI_SELECTED);
    m_liste.SetItemText(row, kSpalteAnzahl, AnzahlText(0));
    InfoSetzen(group);
  }
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenVerwalterAktualisieren(false);
    m_pModul->CallNeueGruppenHandler(group->Id(), 0);
  }
}

// Membership is stored in the measurements as a group id, so the whole collection is searched for
// matches. The list shows no marks and needs no refill.
void CGtrArLuGruppen::Markieren(bool mark) {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group || !m_pSammlung)
    return;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    if (m->GruppenId() == group->Id())
      m->Markieren(mark);
  }
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
    m_pModul->GruppenVerwalterAktualisieren(false);
    m_pModul->CallNeueMarkenHandler(0, 0);
  }
}

// The state is kept twice, on the group and on each of its measurements, and both have to be set
// for them to agree. The group's flag is what OnListeKlick reads later.
void CGtrArLuGruppen::Ausblenden(bool hide) {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group || !m_pSammlung)
    return;
  group->Verbergen(hide);
  AusblendenKnopfSetzen(hide);
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    if (m->GruppenId() == group->Id())
      m->Verbergen(hide);
  }
  if (m_pModul) {
    m_pModul->DarstellungAktualisieren(128);
    m_pModul->GruppenVerwalterAktualisieren(false);
    m_pModul->CallNeueMarkenHandler(0, 2);
  }
}

void CGtrArLuGruppen::OnAusblendenKnopf() {
  // The button's new check state has to reach m_verborgen first, as Ausblenden takes its direction
  // from it.
  UpdateData(TRUE);
  Ausblenden(m_verborgen != 0);
}

// Reading the check box at once keeps GruppenfarbeUebersteuert current for its callers.
void CGtrArLuGruppen::OnUebersteuert() { UpdateData(TRUE); }

void CGtrArLuGruppen::Verschieben(UINT command) {
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group || !m_pSammlung)
    return;
  // The command counts from kErsteZielgruppe in collection order, not in the display order of the
  // rows: 32773 gives index 2, the third group of the collection. KontextMenueBauen numbers its
  // entries the same way, and the two must stay in step.
  const CMessungGruppenInfo* target = m_pSammlung->GruppeNr(command - kErsteZielgruppe);
  if (!target)
    return;
  const int id = group->Id();
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    if (m->GruppenId() == id)
      m->GruppeSetzen(target->Id());
  }
  // The counts of both the source and the target group have changed, so the whole list is rebuilt.
  GruppenListeFuellen();
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->GruppenVerwalterAktualisieren(false);
    m_pModul->CallNeueGruppenHandler(id, 0);
  }
}

// Loads the menu and fills its transfer popup with the current groups. The group passed in appears
// greyed, since moving measurements to their own group would do nothing.
bool CGtrArLuGruppen::KontextMenueBauen(CMenu& menu, const CMessungGruppenInfo* group) {
  if (!menu.LoadMenu(IDR_GRUPPEN_KONTEXT))
    return false;
  CMenu* popup = menu.GetSubMenu(0);
  // Position 1 of the popup must be the transfer submenu in the resource; the greying further down
  // relies on the same position.
  CMenu* transfer = popup ? popup->GetSubMenu(1) : nullptr;
  if (!transfer)
    return popup != nullptr;
  // The script's placeholder goes; the groups come in collection order.
  while (transfer->GetMenuItemCount() > 0)
    transfer->DeleteMenu(0, MF_BYPOSITION);
  const std::uint64_t groups = m_pSammlung ? m_pSammlung->GruppenAnzahl() : 0;
  for (unsigned i = 0; i < groups; ++i) {
    const CMessungGruppenInfo* g = m_pSammlung->GruppeNr(i);
    // A skipped index leaves a gap in the ids instead of shifting them, so each id still matches
    // its group in Verschieben.
    if (!g)
      continue;
    // Past the twelfth group the ids would reach the menu's other commands
    // (32804 and on): those entries are shown but cannot be chosen.
    const bool waehlbar = g != group && kErsteZielgruppe + i <= kLetzteZielgruppe;
    // Index 11 gets 32782, the last id that can be chosen; index 12 would get 32783 and is greyed.
    transfer->AppendMenu(MF_STRING | (waehlbar ? 0 : MF_GRAYED), kErsteZielgruppe + i, g->Name());
  }
  // With fewer than two groups there is no possible target, so the whole submenu is greyed.
  if (groups < 2)
    popup->EnableMenuItem(1, MF_BYPOSITION | MF_GRAYED);
  return true;
}

void CGtrArLuGruppen::OnRechtsklick(NMHDR*, LRESULT* result) {
  *result = 0;
  CPoint point;
  GetCursorPos(&point);
  // The hit test needs client coordinates, while the popup menu is placed in screen coordinates,
  // so both points are kept.
  CPoint client = point;
  m_liste.ScreenToClient(&client);
  const int row = m_liste.HitTest(client);
  if (row < 0)
    return;
  // The row is selected before the menu opens because the menu's commands ask for the selected
  // group again when they reach OnCommand.
  m_liste.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  OnListeKlick();
  CMenu menu;
  if (!KontextMenueBauen(menu, SelektierteGruppe()))
    return;
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, point.x, point.y, this);
}

// ---------------------------------------------------------------------------
// Order

void CGtrArLuGruppen::OrdnungAendern(bool forward) {
  // Moves the selected group one way in the order and shows the result in the list at once, while
  // the re-sort by kGruppenSpalte waits for the timer.
  CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group || !m_pSammlung)
    return;
  if (m_pSammlung->GruppenOrdnungAendern(group->Id(), forward)) {
    m_pSammlung->Sortieren(-1, -1);
    GruppenListeFuellen();
    // Selecting the group again after the refill lets repeated clicks keep moving the same group.
    GruppeSelektieren(group);
    // Each change restarts the wait of 600 ms. Clicks at 0, 300 and 500 ms therefore cause a
    // single re-sort at about 1100 ms.
    if (m_timer)
      KillTimer(m_timer);
    m_timer = SetTimer(kSortierTimer, kSortierVerzoegerung, nullptr);
  }
  // The hint appears even if the order did not change, and stays until OnSetActive hides it.
  if (CWnd* hint = GetDlgItem(IDC_GRUPPEN_HINWEIS))
    hint->ShowWindow(SW_SHOW);
}

void CGtrArLuGruppen::OnTimer(UINT_PTR id) {
  if (id == kSortierTimer)
    SortierTimerAbgelaufen();
  else
    CGtrArLuSeite::OnTimer(id);
}

void CGtrArLuGruppen::SortierTimerAbgelaufen() {
  // A window timer repeats until it is killed, so this makes it fire once. The test also allows a
  // direct call with no timer running.
  if (m_timer && GetSafeHwnd())
    KillTimer(m_timer);
  m_timer = 0;
  if (m_pSammlung)
    m_pSammlung->Sortieren(kGruppenSpalte, -1);
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(4, 8);
    m_pModul->GruppenVerwalterAktualisieren(true);
    m_pModul->CallNeueGruppenHandler(-1, 0);
  }
}

// ---------------------------------------------------------------------------
// The group of the marked measurements

CMessungGruppenInfo* CGtrArLuGruppen::GruppeFuerMarkierte() {
  // Creation is handed over as a callback, so a group made for the marked measurements also sets
  // m_modified and refills the active list.
  return GruppenOperationen::GruppeFuerMarkierte(
      m_pSammlung, m_pModul, m_farben, m_farbAnzahl,
      [this](const CString& name, int colour, int limit, int reference) {
        return GruppeNeuAnlegen(name, colour, limit, reference);
      });
}

// ---------------------------------------------------------------------------
// Export

void CGtrArLuGruppen::ListenExport() {
  const CMessungGruppenInfo* group = GruppeOderHinweis();
  if (!group)
    return;
  // An empty group is refused before the file dialog opens.
  if (AnzahlInGruppe(group) == 0) {
    AfxMessageBox(LoadDllString(IDS_GRUPPE_LEER), MB_ICONINFORMATION);
    return;
  }
  CString proposed;
  proposed.Format(L"%s.htm", group->Name().GetString());
  CFileDialog dialog(FALSE, nullptr, proposed,
                     OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY | OFN_NOCHANGEDIR | OFN_NOREADONLYRETURN,
                     L"Html files (*.htm)|*.htm|All files (*.*)|*.*||", this);
  // The dialog structure keeps only the pointer to the title, so the string has to live in a local
  // until DoModal has returned.
  const CString title = LoadDllString(IDS_GRUPPEN_EXPORT_TITEL);
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = L"C:\\tmp";
  const INT_PTR answer = dialog.DoModal();
  // The numeric locale is set to "C" before the answer is checked, so it applies after a cancelled
  // dialog as well.
  setlocale(LC_NUMERIC, "C");
  if (answer != IDOK)
    return;
  GruppeExportieren(group, dialog.GetPathName());
}

// Builds the whole document in memory as an HTML table with Excel's worksheet markup. It uses
// m_pSammlung without a test, so the caller has to make sure that a collection exists.
CString CGtrArLuGruppen::ExportText(const CMessungGruppenInfo* group) const {
  const CString& name = group->Name();
  CString text;
  text += L"<html xmlns:o=\"urn:schemas-microsoft-com:office:office\"\n"
          L"xmlns:x=\"urn:schemas-microsoft-com:office:excel\"\n"
          L"xmlns=\"http://www.w3.org/TR/REC-html40\">\n\n";
  text += L"<head>\n<meta http-equiv=Content-Type content=\"text/html; charset=windows-1252\">\n"
          L"<meta name=ProgId content=Excel.Sheet>\n<meta name=Generator content=\"Microsoft Excel 9\">\n"
          L"<!--[if gte mso 9]><xml>\n <x:ExcelWorkbook>\n  <x:ExcelWorksheets>\n   <x:ExcelWorksheet>\n"
          L"    <x:Name>";
  text += name;
  text += L"</x:Name>\n    <x:WorksheetOptions>\n     <x:DefaultColWidth>10</x:DefaultColWidth>\n"
          L"    </x:WorksheetOptions>\n   </x:ExcelWorksheet>\n  </x:ExcelWorksheets>\n </x:ExcelWorkbook>\n"
          L"</xml><![endif]-->\n";
  text += L"<title>" + name + L"</title>\n</head>\n\n";
  text += L"<body>\n\n<h1>" + name + L"</h1>\n\n";
  text += L"<table x:str border=0 cellpadding=0 cellspacing=0 "
          L"style='border-collapse:collapse;table-layout:fixed;width:180pt'>\n";
  text += L"<tr bgcolor=\"#c0c0c0\">\n <td width=150>" + LoadDllString(IDS_SPALTE_ZEITPUNKT) + L"</td>\n";
  text += L" <td width=150>" + LoadDllString(IDS_SPALTE_SERIENNUMMER) + L"</td>\n";
  text += L" <td width=100>" + LoadDllString(IDS_SPALTE_TYP) + L"</td>\n";
  text += L" <td width=100>" + LoadDllString(IDS_SPALTE_PRUEFSTAND) + L"</td>\n";
  text += L" <td width=70>" + LoadDllString(IDS_RAPPORT_PRUEFERGEBNIS) + L"</td>\n";
  // Titles 15 to 17 head the cells filled from ExtraInfo(0) to ExtraInfo(2) below. The eight
  // headings and the eight cells of a row have to keep the same order.
  text += L" <td>" + m_pSammlung->InfoTitel(15) + L"</td><td>" + m_pSammlung->InfoTitel(16) + L"</td><td>" +
          m_pSammlung->InfoTitel(17) + L"</td>\n";
  text += L"</tr>\n\n";
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    const CMessungReferenz* m = m_pSammlung->Messung(i);
    if (m->GruppenId() != group->Id())
      continue;
    text += L"<tr>\n <td>" + m->ZeitText() + L"</td>\n";
    // The getters return references, so the loop can walk over their addresses without copying the
    // strings.
    for (const CString* cell : {&m->Seriennummer(), &m->TypName(), &m->PrfstdName(), &m->BewertungText(),
                                &m->ExtraInfo(0), &m->ExtraInfo(1), &m->ExtraInfo(2)})
      text += L" <td>" + *cell + L"</td>\n";
    text += L"</tr>\n";
  }
  text += L"\n</table>\n\n</body>\n\n</html>\n";
  // The line ends are converted once at the end, which is why the literals above use a plain \n; a
  // \r\n among them would come out with a doubled \r.
  text.Replace(L"\n", L"\r\n");
  return text;
}

// Writes through an atomic file, so the result counts only once Commit succeeds. A null group or a
// missing collection returns false without a message.
bool CGtrArLuGruppen::GruppeExportieren(const CMessungGruppenInfo* group, const CString& path) {
  if (!group || !m_pSammlung)
    return false;
  const CString text = ExportText(group);
  FileIO::CAtomicTextFile file(CUnicodeFile::CodePageAnsi);
  bool written = false;
  if (file.Open(path, false)) {
    try {
      file.WriteText(text.GetString());
      written = file.Commit();
    } catch (CFileException* e) {
      // MFC throws file exceptions as pointers, and the handler has to delete them. written is
      // still false at this point, so the discard and the message below follow.
      e->Delete();
    }
    if (!written)
      file.Discard();
  }
  // Failures to open, write or commit all meet here and share one message, with the path put in
  // place of %1.
  if (!written) {
    CString message;
    message = LoadDllString(IDS_DATEI_OEFFNEN_FEHLER);
    message.Replace(L"%1", path);
    AfxMessageBox(message, MB_ICONERROR);
  }
  return written;
}
