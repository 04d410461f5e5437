// The window of the layout page: the list of pages with its buttons, the
// print buttons, and the seven rows of standard colours.
#include "orvanel/layouts/GtrArLuLayouts.h"

#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <zandrel/GRectangle.h>
#include <zandrel/view/LayoutViewContainer.h>

#include <functional>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/layouts/NamenFragenDialog.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CGtrArLuLayouts, CGtrArLuSeite)
  ON_LBN_SELCHANGE(IDC_LAYOUT_LISTE, OnListeAuswahl)
  ON_LBN_DBLCLK(IDC_LAYOUT_LISTE, OnVordergrund)
  ON_BN_CLICKED(IDC_LAYOUT_LADEN, OnWeitereSeiteLaden)
  ON_BN_CLICKED(IDC_LAYOUT_VARIANTE, OnVarianteWechseln)
  ON_BN_CLICKED(IDC_LAYOUT_SPEICHERN_ALS, OnVarianteSpeichernAls)
  ON_BN_CLICKED(IDC_LAYOUT_NEU, OnNeueSeite)
  ON_BN_CLICKED(IDC_LAYOUT_KLONEN, OnSeiteKlonen)
  ON_BN_CLICKED(IDC_LAYOUT_ENTFERNEN, OnSeiteEntfernen)
  ON_BN_CLICKED(IDC_LAYOUT_VORDERGRUND, OnVordergrund)
  ON_BN_CLICKED(IDC_LAYOUT_WISCHEN, OnWischen)
  ON_BN_CLICKED(IDC_LAYOUT_ZUORDNUNGEN, OnZuordnungenLoesen)
  ON_BN_CLICKED(IDC_LAYOUT_DRUCKEN, OnDrucken)
  ON_BN_CLICKED(IDC_LAYOUT_ALLE_DRUCKEN, OnAlleDrucken)
  ON_BN_CLICKED(IDC_LAYOUT_DRUCKER_WAEHLEN, OnDruckerWaehlen)
  ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_FARBE_COMBO_NORMAL, IDC_FARBE_COMBO_FOKUS_REFERENZ, OnFarbeGewaehlt)
  ON_NOTIFY_RANGE(UDN_DELTAPOS, IDC_FARBE_SPIN_ERSTE, IDC_FARBE_SPIN_LETZTE, OnFarbeSpin)
END_MESSAGE_MAP()

namespace {

// The rows of the standard colours in the order of the roles.
constexpr UINT kFarbEdits[CGtrArLuLayouts::kAnzahlRollen] = {
    IDC_FARBE_NORMAL, IDC_FARBE_NORMAL_GRENZEN, IDC_FARBE_MARKIERT, IDC_FARBE_FOKUS,
    IDC_FARBE_FOKUS_GRENZEN, IDC_FARBE_REFERENZ, IDC_FARBE_FOKUS_REFERENZ};
constexpr UINT kFarbCombos[CGtrArLuLayouts::kAnzahlRollen] = {
    IDC_FARBE_COMBO_NORMAL, IDC_FARBE_COMBO_NORMAL_GRENZEN, IDC_FARBE_COMBO_MARKIERT, IDC_FARBE_COMBO_FOKUS,
    IDC_FARBE_COMBO_FOKUS_GRENZEN, IDC_FARBE_COMBO_REFERENZ, IDC_FARBE_COMBO_FOKUS_REFERENZ};

struct LayoutKnopf {
  UINT id;
  UINT icon;
  UINT tooltip;
};
constexpr LayoutKnopf kLayoutKnoepfe[] = {
    {IDC_LAYOUT_LADEN, IDI_LAYOUT_LADEN, IDS_LAYOUT_LADEN},
    {IDC_LAYOUT_VARIANTE, IDI_LAYOUT_VARIANTE, IDS_LAYOUT_VARIANTE},
    {IDC_LAYOUT_SPEICHERN_ALS, IDI_LAYOUT_SPEICHERN_ALS, IDS_LAYOUT_SPEICHERN_ALS},
    {IDC_LAYOUT_NEU, IDI_LAYOUT_NEU, IDS_LAYOUT_NEU},
    {IDC_LAYOUT_KLONEN, IDI_LAYOUT_KLONEN, IDS_LAYOUT_KLONEN},
    {IDC_LAYOUT_ENTFERNEN, IDI_LAYOUT_ENTFERNEN, IDS_LAYOUT_ENTFERNEN},
    {IDC_LAYOUT_VORDERGRUND, IDI_LAYOUT_VORDERGRUND, IDS_LAYOUT_VORDERGRUND},
    {IDC_LAYOUT_WISCHEN, IDI_LAYOUT_WISCHEN, IDS_LAYOUT_WISCHEN},
    {IDC_LAYOUT_ZUORDNUNGEN, IDI_LAYOUT_ZUORDNUNGEN, IDS_LAYOUT_ZUORDNUNGEN},
    {IDC_LAYOUT_DRUCKEN, IDI_LAYOUT_DRUCKEN, IDS_LAYOUT_DRUCKEN},
    {IDC_LAYOUT_ALLE_DRUCKEN, IDI_LAYOUT_ALLE_DRUCKEN, IDS_LAYOUT_ALLE_DRUCKEN},
};

bool SeitenDateiDa(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

constexpr int kFarbItemHoehe = 14;
constexpr int kFarbItemBreite = 30;

}  // namespace

// ---------------------------------------------------------------------------
// The colour combos

void CLayoutFarbCombo::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemHeight = kFarbItemHoehe;
  item->itemWidth = kFarbItemBreite;
}

void CLayoutFarbCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  dc->FillSolidRect(rect, ::GetSysColor(COLOR_WINDOW));
  const int index = static_cast<int>(item->itemID);
  if (index >= 0 && m_farben && static_cast<unsigned>(index) < m_anzahl) {
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    dc->FillSolidRect(inner, m_farben[index]);
  }
  if (item->itemAction & ODA_FOCUS)
    dc->DrawFocusRect(rect);
}

// ---------------------------------------------------------------------------
// The window

BOOL CGtrArLuLayouts::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  using namespace ETSLayout;
  CLayoutPane knoepfe(Horizontal);
  for (const UINT id : {IDC_LAYOUT_LADEN, IDC_LAYOUT_VARIANTE, IDC_LAYOUT_SPEICHERN_ALS, IDC_LAYOUT_NEU,
                        IDC_LAYOUT_KLONEN, IDC_LAYOUT_ENTFERNEN})
    knoepfe.Item(id);
  knoepfe.Stretch();
  CLayoutPane aktionen(Horizontal);
  for (const UINT id : {IDC_LAYOUT_VORDERGRUND, IDC_LAYOUT_WISCHEN, IDC_LAYOUT_ZUORDNUNGEN, IDC_LAYOUT_DRUCKEN,
                        IDC_LAYOUT_ALLE_DRUCKEN})
    aktionen.Item(id);
  aktionen.Stretch();
  CLayoutPane farben(Vertical);
  for (int rolle = 0; rolle < kAnzahlRollen; ++rolle)
    farben.Add(CLayoutPane(Horizontal)
                   .Item(IDC_FARBE_LABEL_ERSTE + static_cast<UINT>(rolle))
                   .Item(kFarbEdits[rolle])
                   .Item(IDC_FARBE_SPIN_ERSTE + static_cast<UINT>(rolle))
                   .Item(kFarbCombos[rolle]));
  SetLayout(CLayoutPane(Horizontal)
                .Group(IDC_LAYOUT_GRUPPE_SEITEN,
                       CLayoutPane(Vertical)
                           .Item(IDC_LAYOUT_LISTE, GrowBoth)
                           .Item(IDC_LAYOUT_DATEI, GrowWidth)
                           .Add(knoepfe)
                           .Add(aktionen)
                           .Item(IDC_LAYOUT_DRUCKER_WAEHLEN),
                       GrowBoth)
                .Add(CLayoutPane(Vertical).Group(IDC_LAYOUT_GRUPPE_FARBEN, farben, GrowNone).Stretch()));

  m_tooltip = std::make_unique<CToolTipCtrl>();
  const bool tips = m_tooltip->Create(this) != FALSE;
  for (const LayoutKnopf& knopf : kLayoutKnoepfe) {
    CWnd* button = GetDlgItem(static_cast<int>(knopf.id));
    if (!button)
      continue;
    if (HANDLE icon = ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(knopf.icon), IMAGE_ICON, 16, 16, LR_SHARED))
      button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (tips)
      m_tooltip->AddTool(button, LoadDllString(knopf.tooltip));
  }
  if (tips) {
    if (CWnd* box = GetDlgItem(IDC_LAYOUT_DRUCKER_WAEHLEN))
      m_tooltip->AddTool(box, LoadDllString(IDS_LAYOUT_DRUCKER_WAEHLEN));
    m_tooltip->Activate(TRUE);
  }
  for (UINT id = IDC_FARBE_SPIN_ERSTE; id <= IDC_FARBE_SPIN_LETZTE; ++id)
    if (CWnd* spin = GetDlgItem(static_cast<int>(id)))
      spin->SendMessage(UDM_SETRANGE32, 0, 100);
  if (CSeaBase::GlobalWriteProtectionStatus() > 1)
    for (const UINT id : {IDC_LAYOUT_KLONEN, IDC_LAYOUT_NEU, IDC_LAYOUT_SPEICHERN_ALS})
      if (CWnd* button = GetDlgItem(static_cast<int>(id)))
        button->EnableWindow(FALSE);
  if (CResourceSea* sea = m_pModul ? m_pModul->ApplicationSea() : nullptr) {
    UINT count = 0;
    CGRectangle::LookupColorTable(sea, m_farben, nullptr, count, kMaxFarben, 3);
    m_farbAnzahl = count;
  }
  FarbCombosFuellen();
  return result;
}

void CGtrArLuLayouts::FarbCombosFuellen() {
  for (int rolle = 0; rolle < kAnzahlRollen; ++rolle) {
    CLayoutFarbCombo& combo = m_farbCombos[rolle];
    if (!combo.GetSafeHwnd())
      continue;
    combo.FarbenSetzen(m_farben, m_farbAnzahl);
    combo.ResetContent();
    for (unsigned i = 0; i < m_farbAnzahl; ++i) {
      CString text;
      text.Format(L"%03d", static_cast<int>(i));
      combo.AddString(text);
    }
    combo.SetItemHeight(-1, kFarbItemHoehe);
    combo.SetItemHeight(0, kFarbItemHoehe);
    combo.SetCurSel(m_standardFarben[rolle]);
  }
}

void CGtrArLuLayouts::DoDataExchange(CDataExchange* dx) {
  CGtrArLuSeite::DoDataExchange(dx);
  DDX_Control(dx, IDC_LAYOUT_LISTE, m_seitenBox);
  for (int rolle = 0; rolle < kAnzahlRollen; ++rolle) {
    DDX_Control(dx, static_cast<int>(kFarbCombos[rolle]), m_farbCombos[rolle]);
    DDX_Text(dx, static_cast<int>(kFarbEdits[rolle]), m_standardFarben[rolle]);
  }
  DDX_Text(dx, IDC_LAYOUT_DATEI, m_dateiText);
  DDX_Check(dx, IDC_LAYOUT_DRUCKER_WAEHLEN, m_druckoption);
}

BOOL CGtrArLuLayouts::OnSetActive() {
  const BOOL result = CGtrArLuSeite::OnSetActive();
  m_dateiText.Empty();
  SetDlgItemText(IDC_LAYOUT_DATEI, L"");
  SeitenListeFuellen();
  return result;
}

BOOL CGtrArLuLayouts::OnKillActive() { return CGtrArLuSeite::OnKillActive(); }

BOOL CGtrArLuLayouts::PreTranslateMessage(MSG* message) {
  if (m_tooltip && m_tooltip->GetSafeHwnd())
    m_tooltip->RelayEvent(message);
  return CGtrArLuSeite::PreTranslateMessage(message);
}

void CGtrArLuLayouts::SeitenListeFuellen() {
  if (!m_seitenBox.GetSafeHwnd())
    return;
  // The page chosen before stays chosen.
  const int before = m_seitenBox.GetCurSel();
  const void* chosen = before != LB_ERR ? m_seitenBox.GetItemDataPtr(before) : nullptr;
  m_seitenBox.ResetContent();
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    CLayoutViewContainer* seite = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (!seite)
      continue;
    const int item = m_seitenBox.AddString(seite->LayoutName());
    m_seitenBox.SetItemDataPtr(item, seite);
    if (seite == chosen)
      m_seitenBox.SetCurSel(item);
  }
}

CLayoutViewContainer* CGtrArLuLayouts::AusgewaehlteSeite(bool melden) {
  const int item = m_seitenBox.GetSafeHwnd() ? m_seitenBox.GetCurSel() : LB_ERR;
  if (item == LB_ERR) {
    if (melden)
      AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK | MB_ICONINFORMATION);
    return nullptr;
  }
  return static_cast<CLayoutViewContainer*>(m_seitenBox.GetItemDataPtr(item));
}

CString CGtrArLuLayouts::AusgewaehlterText() const {
  CString text;
  const int item = m_seitenBox.GetSafeHwnd() ? m_seitenBox.GetCurSel() : LB_ERR;
  if (item != LB_ERR)
    m_seitenBox.GetText(item, text);
  return text;
}

void CGtrArLuLayouts::Melden(const CString& command, const FernbedienArgumente* arguments) {
  CFernbedienung::TutEtwasMelden(m_dispatcher, command, arguments, nullptr);
}

void CGtrArLuLayouts::ListeGeaendert() {
  if (m_pModul)
    m_pModul->LayoutsRapportsGeaendert();
}

void CGtrArLuLayouts::OnListeAuswahl() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(true);
  if (!seite)
    return;
  m_dateiText = m_liste.NameVon(seite);
  SetDlgItemText(IDC_LAYOUT_DATEI, m_dateiText);
}

// ---------------------------------------------------------------------------
// The buttons of the page list

void CGtrArLuLayouts::OnWeitereSeiteLaden() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LoadDllString(IDS_LAYOUT_FILTER),
                     this);
  const CString title = LoadDllString(IDS_LAYOUT_LADEN);
  const CString folder = Projektordner();
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return;
  CLayoutViewContainer* seite = LayoutLaden(Relativ(dialog.GetPathName()), L"");
  if (!seite)
    return;
  CGraphModCommand command(L"Durchschl\u00e4geLaden");
  seite->ProcessGMCommand(&command, L"");
  if (m_seitenBox.GetSafeHwnd())
    m_seitenBox.SetItemDataPtr(m_seitenBox.AddString(seite->LayoutName()), seite);
  m_listeGeaendert = true;
  seite->ShowView();
  ListeGeaendert();
}

void CGtrArLuLayouts::OnVarianteWechseln() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(true);
  if (!seite)
    return;
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY, LoadDllString(IDS_LAYOUT_FILTER),
                     this);
  const CString title = LoadDllString(IDS_LAYOUT_LADEN);
  const CString folder = CSeaBase::DefaultPath();
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return;
  const CString path = dialog.GetPathName();
  if (!VarianteWechseln(seite, path, true))
    return;
  const FernbedienArgumente args(CString(seite->LayoutName()), path);
  Melden(Befehlswort(L"VarianteWechseln", L"ChangeVariant"), &args);
}

void CGtrArLuLayouts::OnVarianteSpeichernAls() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(true);
  if (!seite || !seite->TheSea())
    return;
  CFileDialog dialog(FALSE, L"sea", nullptr, OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, LoadDllString(IDS_LAYOUT_FILTER),
                     this);
  const CString title = LoadDllString(IDS_LAYOUT_SPEICHERN_ALS);
  const CString folder = Projektordner();
  dialog.m_ofn.lpstrTitle = title;
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return;
  const CString path = dialog.GetPathName();
  CResourceSea* sea = seite->TheSea();
  seite->SaveCompletePage(true, true);
  sea->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
  if (!sea->SaveAs(path)) {
    PrWin::Output(PrWin::General, PrWin::Warning, L"Layout %s: sea not updated (write protected?)\n",
                  CString(seite->LayoutName()));
    return;
  }
  seite->SetLayoutModified(false);
  m_liste.Umbenennen(seite, Relativ(path));
  m_dateiText = Relativ(path);
  SetDlgItemText(IDC_LAYOUT_DATEI, m_dateiText);
}

// Asks for a free title; false on cancel.
namespace {
bool LayoutNamenErfragen(CNamenFragenDialog& dialog, const std::function<bool(const CString&)>& vergeben) {
  for (;;) {
    if (dialog.DoModal() != IDOK)
      return false;
    if (!vergeben(dialog.m_titel))
      return true;
    AfxMessageBox(LoadDllString(IDS_LAYOUT_NAME_VERGEBEN), MB_OK | MB_ICONSTOP);
  }
}
}  // namespace

void CGtrArLuLayouts::OnNeueSeite() {
  CNamenFragenDialog dialog(this);
  dialog.m_fensterTitel = LoadDllString(IDS_LAYOUT_NEU);
  dialog.m_dateiName = L"Layout-";
  if (!LayoutNamenErfragen(dialog, [this](const CString& title) { return TitelVergeben(title); }))
    return;
  const CString absolut = Absolut(dialog.m_dateiName);
  const CString relativ = Relativ(absolut);
  auto* sea = new CResourceSea(4001);
  if (!sea->Create(absolut, false)) {
    delete sea;
    AfxMessageBox(FormatDllString1(IDS_LAYOUT_OEFFNEN_FEHLER, absolut), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  CLayoutViewContainer* seite = NeueSeiteAnlegen(sea, dialog.m_titel, dialog.m_bezeichner);
  seite->SaveCompletePage(true, false);
  sea->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
  seite->SaveSeaFileToDisk();
  m_liste.Hinzufuegen(relativ, seite);
  if (m_seitenBox.GetSafeHwnd())
    m_seitenBox.SetItemDataPtr(m_seitenBox.AddString(seite->LayoutName()), seite);
  m_listeGeaendert = true;
  seite->ShowView();
  ListeGeaendert();
}

void CGtrArLuLayouts::OnSeiteKlonen() {
  CLayoutViewContainer* quelle = AusgewaehlteSeite(true);
  if (!quelle)
    return;
  CNamenFragenDialog dialog(this);
  dialog.m_fensterTitel = LoadDllString(IDS_LAYOUT_KLONEN);
  dialog.m_titel.Format(L"%s (2)", quelle->LayoutName());
  dialog.m_dateiName = L"Layout-";
  dialog.m_titelBehalten = 1;
  if (!LayoutNamenErfragen(dialog, [this](const CString& title) { return TitelVergeben(title); }))
    return;
  SeiteSpeichern(quelle, Speicheranlass::KlonQuelle);
  const CString quellDatei = Absolut(m_liste.NameVon(quelle));
  auto* sea = new CResourceSea(4001);
  if (!SeitenDateiDa(quellDatei) || !sea->Create(quellDatei, false)) {
    delete sea;
    AfxMessageBox(FormatDllString1(IDS_LAYOUT_OEFFNEN_FEHLER, quellDatei), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  const CString absolut = Absolut(dialog.m_dateiName);
  sea->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
  if (!sea->SaveAs(absolut)) {
    delete sea;
    AfxMessageBox(FormatDllString1(IDS_LAYOUT_OEFFNEN_FEHLER, absolut), MB_OK | MB_ICONEXCLAMATION);
    return;
  }
  // The copy is a layout of its own: its title is the new one.
  sea->LookupSetString(L"LayoutName", dialog.m_titel.Left(79), 0);
  CLayoutViewContainer* seite = NeueSeiteAnlegen(sea, dialog.m_titel, dialog.m_bezeichner);
  seite->SaveCompletePage(true, false);
  sea->SaveAsUnicode(m_pModul ? m_pModul->SaveAsUnicode() : true);
  seite->SaveSeaFileToDisk();
  m_liste.Hinzufuegen(Relativ(absolut), seite);
  if (m_seitenBox.GetSafeHwnd())
    m_seitenBox.SetItemDataPtr(m_seitenBox.AddString(seite->LayoutName()), seite);
  m_listeGeaendert = true;
  seite->ShowView();
  ListeGeaendert();
}

void CGtrArLuLayouts::OnSeiteEntfernen() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(true);
  if (!seite)
    return;
  // Carbon copies of the page on the other pages go with it.
  for (POSITION pos = m_liste.GetHeadPosition(); pos;) {
    CLayoutViewContainer* andere = static_cast<CNamedPointer*>(m_liste.GetNext(pos))->m_pointer;
    if (!andere)
      continue;
    CGraphModCommand command(L"DurchschlagL\u00f6schen");
    command.Data = seite;
    andere->ProcessGMCommand(&command, nullptr);
  }
  m_liste.EntfernenNachName(m_liste.NameVon(seite));
  m_liste.EntfernenNachZeiger(seite);
  m_wurzel.RemoveModule(seite);
  seite->CloseView();
  SeiteSpeichern(seite, Speicheranlass::Entfernt);
  seite->PreDestroy();
  CResourceSea* sea = seite->TheSea();
  delete seite;
  delete sea;
  m_listeGeaendert = true;
  SeitenListeFuellen();
  m_dateiText.Empty();
  SetDlgItemText(IDC_LAYOUT_DATEI, L"");
  ListeGeaendert();
}

void CGtrArLuLayouts::OnVordergrund() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(true);
  if (!seite)
    return;
  const CString text = AusgewaehlterText();
  seite->ShowView();
  SeitenListeFuellen();
  const FernbedienArgumente args(text);
  Melden(Befehlswort(L"OnVordergrund", L"OnForeground"), &args);
}

void CGtrArLuLayouts::OnWischen() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(false);
  if (!seite) {
    AlleSeitenWischen();
    Melden(Befehlswort(L"AlleWischen", L"WipeAll"), nullptr);
    return;
  }
  SeiteWischen(seite);
  const FernbedienArgumente args(AusgewaehlterText());
  Melden(Befehlswort(L"OnWischen", L"OnWipe"), &args);
}

void CGtrArLuLayouts::OnZuordnungenLoesen() {
  const CString titel = AusgewaehlterText();
  if (m_pModul)
    m_pModul->GraphikZuordnungenLoesen(titel);
  if (CLayoutViewContainer* seite = AusgewaehlteSeite(false))
    SeiteWischen(seite);
  else
    AlleSeitenWischen();
  const FernbedienArgumente args(titel);
  Melden(Befehlswort(L"OnZuordnL\u00f6sen", L"OnRemoveAssoc"), &args);
}

void CGtrArLuLayouts::OnDrucken() {
  CLayoutViewContainer* seite = AusgewaehlteSeite(true);
  if (!seite)
    return;
  const CString text = AusgewaehlterText();
  seite->ShowView();
  if (!m_druckenIgnorieren)
    seite->DirektDrucken(m_druckoption != 0);
  SeitenListeFuellen();
  const FernbedienArgumente args(text);
  Melden(Befehlswort(L"OnDrucken", L"OnPrint"), &args);
}

// The print-ignore flag of the page commands does not hold the user back.
void CGtrArLuLayouts::OnAlleDrucken() {
  CString titel;
  if (CWnd* main = AfxGetMainWnd())
    main->GetWindowText(titel);
  AlleOffenenDrucken(titel, false);
  Melden(Befehlswort(L"OnAlleDrucken", L"OnPrintAll"), nullptr);
}

void CGtrArLuLayouts::OnDruckerWaehlen() {
  if (CWnd* box = GetDlgItem(IDC_LAYOUT_DRUCKER_WAEHLEN))
    m_druckoption = box->SendMessage(BM_GETCHECK) == BST_CHECKED ? 1 : 0;
  if (m_pModul && m_pModul->ApplicationSea())
    m_pModul->ApplicationSea()->LookupInt(lookup::write, m_pModul->InstanceName() + L"-Druckoption", m_druckoption);
}

// ---------------------------------------------------------------------------
// The standard colours

void CGtrArLuLayouts::OnFarbeGewaehlt(UINT id) {
  for (int rolle = 0; rolle < kAnzahlRollen; ++rolle) {
    if (kFarbCombos[rolle] != id)
      continue;
    const int item = m_farbCombos[rolle].GetCurSel();
    if (item != CB_ERR) {
      m_standardFarben[rolle] = item;
      SetDlgItemInt(static_cast<int>(kFarbEdits[rolle]), static_cast<UINT>(item), FALSE);
    }
  }
}

void CGtrArLuLayouts::OnFarbeSpin(UINT id, NMHDR* header, LRESULT* result) {
  *result = 0;
  const int rolle = static_cast<int>(id - IDC_FARBE_SPIN_ERSTE);
  if (rolle < 0 || rolle >= kAnzahlRollen)
    return;
  UpdateData(TRUE);
  const auto* change = reinterpret_cast<const NMUPDOWN*>(header);
  m_farbCombos[rolle].SetCurSel(m_standardFarben[rolle] + change->iDelta);
}
