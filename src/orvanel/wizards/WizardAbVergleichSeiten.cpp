// The A/B comparison wizard's four pages: how to compare, which lists,
// names and colours, and the result with its rapport, table and legend.
#include "orvanel/wizards/WizardAbVergleichPS.h"

#include <fannulo/SeaBase.h>
#include <sivrane/Farbtabellen.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/maindata/MeasurementListFile.h>
#include <wessamir/tables/TemporaryTable.h>
#include <zandrel/GraphMod.h>
#include <zandrel/text/GKeysTextBox.h>
#include <zandrel/text/GTextBox.h>

#include <algorithm>
#include <clocale>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/data/DatenBoxInfo.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "resource.h"

namespace {

// Each page refreshes itself from the sheet in OnSetActive and hands its input over in
// OnWizardNext or OnWizardFinish, where -1 or FALSE keeps the wizard where it is. The list page
// gathers titles, paths and counts by kind, the colour page keeps names and palette indices, and
// the result page fills assigned text boxes and starts the rapport. Members and controls are
// matched through UpdateData, so the code reads the dialog before changing members and writes it
// back afterwards. The tables here map group 0 to 3 to control ids and share that index with the
// member arrays.
constexpr UINT kTitelIds[4] = {IDC_ABV_TITEL_A, IDC_ABV_TITEL_B, IDC_ABV_TITEL_C, IDC_ABV_TITEL_D};
constexpr UINT kAnzahlIds[4] = {IDC_ABV_ANZAHL_A, IDC_ABV_ANZAHL_B, IDC_ABV_ANZAHL_C, IDC_ABV_ANZAHL_D};
constexpr UINT kBrowseIds[4] = {IDC_ABV_BROWSE_A, IDC_ABV_BROWSE_B, IDC_ABV_BROWSE_C, IDC_ABV_BROWSE_D};
constexpr UINT kNameIds[4] = {IDC_ABV_NAME_A, IDC_ABV_NAME_B, IDC_ABV_NAME_C, IDC_ABV_NAME_D};
constexpr UINT kKurveIds[4] = {IDC_ABV_KURVE_A, IDC_ABV_KURVE_B, IDC_ABV_KURVE_C, IDC_ABV_KURVE_D};
constexpr UINT kGrenzeIds[4] = {IDC_ABV_GRENZE_A, IDC_ABV_GRENZE_B, IDC_ABV_GRENZE_C, IDC_ABV_GRENZE_D};
constexpr const wchar_t* kBuchstaben[4] = {L"A", L"B", L"C", L"D"};
constexpr COLORREF kLeereGruppe = RGB(200, 0, 0);

// Pages 1 to 3 take their templates from this library and show no Help.
void SeiteBauen(CPropertyPage& page, UINT templateId) {
  {
    // The inner braces limit the switched resource module to Construct, the call that looks up the
    // dialog template.
    CSwitchResourceDefault source(OrvanelDLL.hModule);
    page.Construct(templateId, 0);
  }
  // Has to follow Construct, which fills m_psp and would otherwise set the flags anew.
  page.m_psp.dwFlags &= ~PSP_HASHELP;
}

CPropertySheet* Blatt(CWizardAbVergleichPS* sheet) { return sheet; }

}  // namespace

CAbVergleichBox::CAbVergleichBox() {
  Init(3, 0);
  m_name = LoadDllString(IDS_DATEN_ALLGEMEINE_DATEN);
}

// ---------------------------------------------------------------- page 1

CWizardAbVergleichPPArt::CWizardAbVergleichPPArt(CWizardAbVergleichPS* sheet) : m_pSheet(sheet) {
  SeiteBauen(*this, IDD_WIZARD_AB_ART);
}

void CWizardAbVergleichPPArt::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // DDX_Radio yields the zero-based position within the radio group, so the button order in the
  // dialog must match the kinds 0 to 3 that AusListe and the list page test for.
  DDX_Radio(dx, IDC_ABV_ART0, m_art);
}

void CWizardAbVergleichPPArt::RadiosSetzen(int kind) {
  // A kind outside the range still selects a button: -1 becomes 0 and 7 becomes 3.
  m_art = std::clamp(kind, 0, 3);
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

BOOL CWizardAbVergleichPPArt::OnSetActive() {
  Blatt(m_pSheet)->SetWizardButtons(PSWIZB_NEXT);
  // The sheet's kind has precedence over what the radios last showed.
  RadiosSetzen(m_pSheet->Art());
  return CPropertyPage::OnSetActive();
}

LRESULT CWizardAbVergleichPPArt::OnWizardNext() {
  UpdateData(TRUE);
  m_pSheet->ArtSetzen(m_art);
  return 0;
}

// ---------------------------------------------------------------- page 2

BEGIN_MESSAGE_MAP(CWizardAbVergleichPPListen, CPropertyPage)
ON_WM_CTLCOLOR()
ON_CONTROL_RANGE(BN_CLICKED, IDC_ABV_BROWSE_A, IDC_ABV_BROWSE_D, OnBrowse)
END_MESSAGE_MAP()

CWizardAbVergleichPPListen::CWizardAbVergleichPPListen(CWizardAbVergleichPS* sheet) : m_pSheet(sheet) {
  SeiteBauen(*this, IDD_WIZARD_AB_LISTEN);
}

void CWizardAbVergleichPPListen::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  for (int g = 0; g < 4; ++g) {
    DDX_Text(dx, kTitelIds[g], m_titel[g]);
    // The exchange runs both ways: UpdateData(TRUE) replaces titles and counts with the displayed
    // text, which is why changes to these members end with Zeigen.
    DDX_Text(dx, kAnzahlIds[g], m_anzahl[g]);
  }
  DDX_Check(dx, IDC_ABV_LISTEN_MERKEN, m_listenMerken);
}

bool CWizardAbVergleichPPListen::AusListe(int kind, int group) {
  // Kind 0 takes groups C and D from files, kind 1 takes B to D, kind 2 takes all four, and kind 3
  // none because it splits one list.
  switch (kind) {
    case 0:
      return group >= 2;
    case 1:
      return group >= 1;
    case 2:
      return true;
    default:
      return false;
  }
}

void CWizardAbVergleichPPListen::Zuruecksetzen() {
  for (int g = 0; g < 4; ++g) {
    m_anzahl[g] = 0;
    // With m_listenMerken set, a title survives only together with its path. Titles of groups
    // filled from the database have no path and are cleared in either case.
    if (!m_listenMerken || m_pfad[g].IsEmpty())
      m_titel[g].Empty();
    if (!m_listenMerken)
      m_pfad[g].Empty();
  }
}

void CWizardAbVergleichPPListen::Zeigen() {
  if (GetSafeHwnd()) {
    UpdateData(FALSE);
    // The text colour depends on the title as well as the count. When an empty list is picked, the
    // text can stay "0" while the colour has to turn, so the fields are repainted explicitly.
    for (UINT id : kAnzahlIds)
      if (CWnd* edit = GetDlgItem(id))
        edit->Invalidate();
  }
}

BOOL CWizardAbVergleichPPListen::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  if (GetSafeHwnd())
    UpdateData(TRUE);
  Blatt(m_pSheet)->SetWizardButtons(PSWIZB_BACK | PSWIZB_NEXT);
  // An earlier visit with another kind may have locked buttons and titles, so all are enabled
  // first and sperren then locks those that do not apply.
  for (UINT id : kBrowseIds)
    if (CWnd* button = GetDlgItem(id))
      button->EnableWindow(TRUE);
  Zuruecksetzen();
  const int kind = m_pSheet->Art();
  // Zuruecksetzen has just set the counts to 0, so remembered files are loaded again, but only
  // into groups the current kind takes from lists. With kind 0, a path remembered for C is
  // reloaded.
  if (m_listenMerken)
    for (int g = 0; g < 4; ++g)
      if (AusListe(kind, g) && !m_pfad[g].IsEmpty())
        m_anzahl[g] = m_pSheet->ListeLaden(m_pfad[g], g);
  for (UINT id : kTitelIds)
    if (CWnd* edit = GetDlgItem(id))
      edit->EnableWindow(TRUE);
  // Locks browse button and title together, for groups whose content is not taken from a file.
  auto sperren = [this](int g) {
    if (CWnd* button = GetDlgItem(kBrowseIds[g]))
      button->EnableWindow(FALSE);
    if (CWnd* edit = GetDlgItem(kTitelIds[g]))
      edit->EnableWindow(FALSE);
  };
  if (kind == 0 || kind == 1) {
    sperren(0);
    m_anzahl[0] = m_pSheet->GruppenAnzahl(0);
    m_titel[0] = LoadDllString(IDS_GRUPPE_MARKIERTE);
    // Without a path, this title is not mistaken for a remembered list when the page is later
    // entered with another kind.
    m_pfad[0].Empty();
    if (kind == 0) {
      sperren(1);
      m_anzahl[1] = m_pSheet->GruppenAnzahl(1);
      m_titel[1] = LoadDllString(IDS_AUS_DATENBANK_ABFRAGE);
      m_pfad[1].Empty();
    }
  } else if (kind == 3) {
    // The split has to come before the GruppenAnzahl calls below, which read the size of each
    // part.
    m_pSheet->AufVierGruppenVerteilen();
    // Switched off before Zuruecksetzen so that it drops all remembered titles and paths; no group
    // comes from a file here.
    m_listenMerken = FALSE;
    Zuruecksetzen();
    const CString base = LoadDllString(IDS_AUS_DATENBANK_ABFRAGE);
    for (int g = 0; g < 4; ++g) {
      sperren(g);
      m_anzahl[g] = m_pSheet->GruppenAnzahl(g);
      m_titel[g] = base + L" " + kBuchstaben[g];
    }
    // The split moved rows: there is no way back.
    Blatt(m_pSheet)->SetWizardButtons(PSWIZB_NEXT);
  }
  Zeigen();
  return result;
}

HBRUSH CWizardAbVergleichPPListen::OnCtlColor(CDC* dc, CWnd* window, UINT kind) {
  // The base class goes first and its brush is returned unchanged, so only the text colour
  // differs. Red marks a titled group with 0 measurements; an untitled group with 0 was simply not
  // used and keeps the normal colour.
  HBRUSH brush = CPropertyPage::OnCtlColor(dc, window, kind);
  if (window)
    for (int g = 0; g < 4; ++g)
      if (window->GetDlgCtrlID() == static_cast<int>(kAnzahlIds[g]) && !m_titel[g].IsEmpty() && m_anzahl[g] == 0)
        dc->SetTextColor(kLeereGruppe);
  return brush;
}

// Relies on the four browse ids being consecutive in the order A to D: the button for C gives 2.
// The message map range needs the same.
void CWizardAbVergleichPPListen::OnBrowse(UINT id) { ListeWaehlen(static_cast<int>(id - IDC_ABV_BROWSE_A)); }

void CWizardAbVergleichPPListen::ListeWaehlen(int group) {
  if (group < 0 || group >= 4)
    return;
  // Takes over titles typed so far and the check box, since Zeigen writes all members back to the
  // dialog at the end.
  UpdateData(TRUE);
  CFileDialog dialog(TRUE, L".ml", nullptr, OFN_HIDEREADONLY | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR,
                     CMeasurementListFile::FileDialogFilter(), this);
  const INT_PTR answer = dialog.DoModal();
  // Some file dialogs leave their own numeric locale behind.
  std::setlocale(LC_NUMERIC, "C");
  if (answer != IDOK)
    return;
  m_pfad[group] = dialog.GetPathName();
  m_titel[group] = dialog.GetFileTitle();
  // Path and title are kept even if the count is 0; the titled group then shows its count in red.
  m_anzahl[group] = m_pSheet->ListeLaden(m_pfad[group], group);
  Zeigen();
}

LRESULT CWizardAbVergleichPPListen::OnWizardNext() {
  UpdateData(TRUE);
  // A and B are required for a comparison, while C and D may stay empty.
  if (m_anzahl[0] == 0 || m_anzahl[1] == 0) {
    AfxMessageBox(L"Group A or B do not contain any measurements.\nPlease check your settings and selections.",
                  MB_OK | MB_ICONERROR);
    return -1;
  }
  // A failed load also returns -1 and leaves the user on this page to change the selection.
  return m_pSheet->GruppenLaden() ? 0 : -1;
}

// ---------------------------------------------------------------- page 3

BEGIN_MESSAGE_MAP(CWizardAbVergleichPPFarben, CPropertyPage)
ON_CONTROL_RANGE(CBN_SELCHANGE, IDC_ABV_KURVE_A, IDC_ABV_GRENZE_D, OnSelchange)
END_MESSAGE_MAP()

CWizardAbVergleichPPFarben::CWizardAbVergleichPPFarben(CWizardAbVergleichPS* sheet) : m_pSheet(sheet) {
  SeiteBauen(*this, IDD_WIZARD_AB_FARBEN);
  const wchar_t* const names[4] = {L"Gruppe-A", L"Gruppe-B", L"Gruppe-C", L"Gruppe-D"};
  for (int g = 0; g < 4; ++g)
    m_name[g] = names[g];
}

void CWizardAbVergleichPPFarben::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  for (int g = 0; g < 4; ++g) {
    // DDX_Control attaches the combo objects to their windows but transfers no selection;
    // OnSelchange and OnSetActive do that.
    DDX_Control(dx, kKurveIds[g], m_combos[2 * g]);
    DDX_Control(dx, kGrenzeIds[g], m_combos[2 * g + 1]);
    DDX_Text(dx, kNameIds[g], m_name[g]);
  }
}

BOOL CWizardAbVergleichPPFarben::OnInitDialog() {
  m_farbAnzahl = 33;
  for (unsigned i = 0; i < m_farbAnzahl; ++i)
    m_farben[i] = Farbtabellen::PersoltFarbe(static_cast<int>(i));
  // The base call runs DoDataExchange and so attaches the combos. Filling them must come
  // afterwards, while the palette is already complete by then.
  CPropertyPage::OnInitDialog();
  for (int g = 0; g < 4; ++g)
    for (int part = 0; part < 2; ++part) {
      CWizardFarbCombo& combo = m_combos[2 * g + part];
      combo.FarbenSetzen(m_farben, m_farbAnzahl);
      combo.NummernFuellen(m_farbAnzahl);
      combo.SetCurSel(part == 0 ? m_kurvenFarbe[g] : m_grenzFarbe[g]);
    }
  return TRUE;
}

void CWizardAbVergleichPPFarben::OnSelchange(UINT id) {
  for (int g = 0; g < 4; ++g)
    for (int part = 0; part < 2; ++part)
      if ((part == 0 ? kKurveIds[g] : kGrenzeIds[g]) == id) {
        CWizardFarbCombo& combo = m_combos[2 * g + part];
        const int selected = combo.GetCurSel();
        // The choice is stored at once, so OnWizardNext need not read the combos. With no
        // selection the previous colour stays.
        if (selected != CB_ERR)
          (part == 0 ? m_kurvenFarbe[g] : m_grenzFarbe[g]) = selected;
        combo.Invalidate();
      }
}

BOOL CWizardAbVergleichPPFarben::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  // No Back button here: the groups were loaded on leaving the list page. The result page can
  // still return to this one.
  Blatt(m_pSheet)->SetWizardButtons(PSWIZB_NEXT);
  for (int g = 0; g < 4; ++g) {
    m_combos[2 * g].SetCurSel(m_kurvenFarbe[g]);
    m_combos[2 * g + 1].SetCurSel(m_grenzFarbe[g]);
    // A name can be edited only for a group that has measurements.
    if (CWnd* edit = GetDlgItem(kNameIds[g]))
      edit->EnableWindow(m_pSheet->GruppenAnzahl(g) > 0);
  }
  UpdateData(FALSE);
  return result;
}

void CWizardAbVergleichPPFarben::NamenErgaenzen() {
  // Only a truly empty name is replaced, for instance by "C" for the third group; a name made of
  // blanks stays.
  for (int g = 0; g < 4; ++g)
    if (m_name[g].IsEmpty())
      m_name[g] = kBuchstaben[g];
}

LRESULT CWizardAbVergleichPPFarben::OnWizardNext() {
  UpdateData(TRUE);
  // Must run between reading the fields and creating the groups, so that from here on all four
  // names are non-empty, also for the legend.
  NamenErgaenzen();
  m_pSheet->GruppenAnlegen();
  return 0;
}

// ---------------------------------------------------------------- page 4

BEGIN_MESSAGE_MAP(CWizardAbVergleichPPErgebnis, CPropertyPage3d)
ON_BN_CLICKED(IDC_ABV_TABELLE_WAEHLEN, OnTabelleZuordnen)
ON_BN_CLICKED(IDC_ABV_LEGENDE_WAEHLEN, OnLegendeZuordnen)
ON_BN_CLICKED(IDC_ABV_GO, OnRapportStarten)
ON_CBN_SELCHANGE(IDC_ABV_RAPPORT, OnSelchangeRapport)
END_MESSAGE_MAP()

CWizardAbVergleichPPErgebnis::CWizardAbVergleichPPErgebnis(CWizardAbVergleichPS* sheet)
    : CPropertyPage3d(OrvanelDLL, IDD_WIZARD_AB_ERGEBNIS),
      m_pSheet(sheet),
      m_pTabelle(std::make_unique<CAbVergleichBox>()),
      m_pLegende(std::make_unique<CAbVergleichBox>()) {}

CWizardAbVergleichPPErgebnis::~CWizardAbVergleichPPErgebnis() = default;

void CWizardAbVergleichPPErgebnis::DoDataExchange(CDataExchange* dx) {
  CPropertyPage3d::DoDataExchange(dx);
  DDX_Control(dx, IDC_ABV_RAPPORT, m_rapportCombo);
  DDX_Control(dx, IDC_ABV_SORTIERUNG, m_sortierCombo);
  DDX_Text(dx, IDC_ABV_TABELLE_TEXT, m_tabellenText);
  DDX_Text(dx, IDC_ABV_LEGENDE_TEXT, m_legendenText);
}

BOOL CWizardAbVergleichPPErgebnis::OnInitDialog() {
  // Attaches m_sortierCombo through DoDataExchange, so the entries can only be added after it.
  CPropertyPage3d::OnInitDialog();
  const std::pair<UINT, int> items[] = {{IDS_SPALTE_ZEITPUNKT, 0}, {IDS_SPALTE_SERIENNUMMER, 1}, {IDS_SPALTE_GRUPPE, 9}};
  for (const auto& [text, data] : items) {
    // AddString returns the actual position, which can differ from the order here if the combo
    // sorts. The column number therefore travels as item data.
    const int at = m_sortierCombo.AddString(LoadDllString(text));
    m_sortierCombo.SetItemData(at, static_cast<DWORD_PTR>(data));
  }
  return TRUE;
}

// Builds "page / module" from the first code in sort order. With codes K2, K1 and K3 it names the
// module of K1 and appends ", ...". A box without modules gives an empty text.
CString CWizardAbVergleichPPErgebnis::ModulNamenText(CDatenBox& box) {
  CString text;
  const CMapStringToPtr& modules = box.GraphMods();
  if (modules.IsEmpty())
    return text;
  // The codes in order, so the first module is the same each time.
  std::vector<CString> codes;
  for (POSITION pos = modules.GetStartPosition(); pos;) {
    CString code;
    void* value = nullptr;
    modules.GetNextAssoc(pos, code, value);
    codes.push_back(code);
  }
  std::sort(codes.begin(), codes.end(), [](const CString& a, const CString& b) { return a.Compare(b) < 0; });
  void* value = nullptr;
  modules.Lookup(codes.front(), value);
  // The map stores untyped pointers, so the cast returns to CGraphMod first and the step to
  // CModule is an ordinary base class conversion.
  const CModule* module = static_cast<CGraphMod*>(value);
  CModule* root = box.GraphModWurzel();
  const CModule* page = module;
  // Climbs until the container is the root, which leaves the outermost module below it: for root >
  // page > frame > box that is the page. A module directly under the root counts as its own page,
  // and with a null root the climb ends at the topmost module.
  while (page && page->ContainerModule() && page->ContainerModule() != root)
    page = page->ContainerModule();
  text = (page ? page->Name() : CString()) + L" / " + (module ? module->Name() : CString());
  if (codes.size() > 1)
    text += L", ...";
  return text;
}

BOOL CWizardAbVergleichPPErgebnis::OnSetActive() {
  const BOOL result = CPropertyPage3d::OnSetActive();
  Blatt(m_pSheet)->SetWizardButtons(PSWIZB_BACK | PSWIZB_FINISH);
  CGtrArchivLumetra* module = m_pSheet->Modul();
  m_rapportCombo.ResetContent();
  if (module) {
    CString name;
    // The query text of group A goes along with the request; it stays empty without a database or
    // a first table.
    if (m_pSheet->Datenbank() && m_pSheet->Tabelle(0))
      m_pSheet->Datenbank()->AbfrageText(name, *m_pSheet->Tabelle(0));
    // The combo was just emptied and gets its entries through this call. The last argument carries
    // the number 2 itself in a pointer parameter and must not be dereferenced.
    module->OnExternesKommando(59, &m_rapportCombo, name, reinterpret_cast<const void*>(std::uintptr_t{2}));
  }
  m_tabellenText = ModulNamenText(*m_pTabelle);
  m_legendenText = ModulNamenText(*m_pLegende);
  // Below 3 the two assignment buttons are disabled, but a rapport can still be started.
  const BOOL writable = CSeaBase::GlobalWriteProtectionStatus() >= 3;
  for (UINT id : {IDC_ABV_TABELLE_WAEHLEN, IDC_ABV_LEGENDE_WAEHLEN})
    if (CWnd* button = GetDlgItem(id))
      button->EnableWindow(writable);
  // The list may have become shorter: a remembered position 5 with 4 entries is dropped to -1.
  if (m_rapportIndex >= m_rapportCombo.GetCount())
    m_rapportIndex = -1;
  if (m_rapportIndex >= 0)
    m_rapportCombo.SetCurSel(m_rapportIndex);
  // Searches by item data, because column 9 is not the tenth entry.
  for (int i = 0; i < m_sortierCombo.GetCount(); ++i)
    if (static_cast<int>(m_sortierCombo.GetItemData(i)) == m_sortierSpalte)
      m_sortierCombo.SetCurSel(i);
  // Each activation requires a fresh start, since names or colours may have been changed on the
  // previous page.
  m_rapportGestartet = false;
  UpdateData(FALSE);
  return result;
}

void CWizardAbVergleichPPErgebnis::Zuordnen(CAbVergleichBox& box) {
  CGtrArchivLumetra* module = m_pSheet->Modul();
  CGraphikZuordnenDialog dialog(nullptr, nullptr, nullptr, nullptr);
  if (module) {
    dialog.LayoutWurzelSetzen(module->LayoutWurzel());
    dialog.AttachAppSea(module->ApplicationSea());
  }
  // The dialog is given the box itself to work on, and its answer is not evaluated; the callers
  // rebuild text and content either way.
  dialog.Vorgabe(&box);
  dialog.DoModal();
  UpdateData(TRUE);
}

void CWizardAbVergleichPPErgebnis::TabelleZuordnen() {
  Zuordnen(*m_pTabelle);
  // Set after Zuordnen, whose final UpdateData(TRUE) would overwrite the member with the old text.
  m_tabellenText = ModulNamenText(*m_pTabelle);
  UpdateData(FALSE);
  TabelleFuellen();
}

void CWizardAbVergleichPPErgebnis::LegendeZuordnen() {
  Zuordnen(*m_pLegende);
  m_legendenText = ModulNamenText(*m_pLegende);
  UpdateData(FALSE);
  LegendeFuellen();
}

void CWizardAbVergleichPPErgebnis::TabelleFuellen() {
  if (m_pTabelle->GraphMods().IsEmpty())
    return;
  CGtrArchivLumetra* module = m_pSheet->Modul();
  CGtrArLuDaten* data = module ? module->DatenSeite() : nullptr;
  if (!data)
    return;
  CDatenBoxAlleInfos& all = data->AllgDaten();
  // Prepares the general data once, before the boxes below are filled from it.
  all.DatenAufbereiten(nullptr, 0);
  for (const auto& [code, object] : m_pTabelle->Zuordnungen()) {
    // IsKindOf also accepts derived classes, so the order of the two tests decides for a type that
    // matches both. An object of another type is released from the box, and a code without an
    // object is removed.
    if (object && object->IsKindOf(RUNTIME_CLASS(CGKeysTextBox)))
      all.KeysTextBoxFuellen(static_cast<CGKeysTextBox*>(object), 0);
    else if (object && object->IsKindOf(RUNTIME_CLASS(CGTextBox)))
      all.TextBoxFuellen(static_cast<CGTextBox*>(object), 0);
    else if (object)
      m_pTabelle->ZuordnungLoesen(object);
    else
      m_pTabelle->GraphModEntfernen(code);
  }
}

void CWizardAbVergleichPPErgebnis::LegendeFuellen() {
  const CWizardAbVergleichPPFarben& colours = m_pSheet->SeiteFarben();
  for (const auto& [code, object] : m_pLegende->Zuordnungen()) {
    // Stricter than the table: only a CGKeysTextBox can show colour keys, so a plain CGTextBox is
    // released here as well.
    if (!object || !object->IsKindOf(RUNTIME_CLASS(CGKeysTextBox))) {
      if (object)
        m_pLegende->ZuordnungLoesen(object);
      else
        m_pLegende->GraphModEntfernen(code);
      continue;
    }
    auto* keys = static_cast<CGKeysTextBox*>(object);
    // Clearing first keeps a repeated fill from adding the same groups twice. With counts 12, 7, 0
    // and 0 exactly two keys follow, in the curve colours, and AddKeysCompleted closes the
    // sequence.
    keys->ClearKeys(nullptr);
    for (int g = 0; g < CWizardAbVergleichPS::kGruppen; ++g)
      if (m_pSheet->GruppenAnzahl(g) > 0)
        keys->AddColorIndexKey(colours.m_name[g], colours.m_kurvenFarbe[g], nullptr, false);
    keys->AddKeysCompleted();
  }
}

bool CWizardAbVergleichPPErgebnis::RapportStarten() {
  // Without a window the combo cannot be asked, which is treated like no selection.
  m_rapportIndex = m_rapportCombo.GetSafeHwnd() ? m_rapportCombo.GetCurSel() : -1;
  if (m_rapportIndex < 0) {
    m_rapportIndex = -1;
    AfxMessageBox(LoadDllString(IDS_ABV_KEIN_RAPPORT), MB_OK | MB_ICONINFORMATION);
    return false;
  }
  CString text;
  m_rapportCombo.GetLBText(m_rapportIndex, text);
  // The suffix travels in the same string as the rapport's name: "Serie" becomes "Serie
  // [A/B-Vergleich]=true".
  text += L" [A/B-Vergleich]=true";
  const int sort = m_sortierCombo.GetCurSel();
  if (sort != CB_ERR)
    m_sortierSpalte = static_cast<int>(m_sortierCombo.GetItemData(sort));
  CGtrArchivLumetra* module = m_pSheet->Modul();
  CGtrArLuGruppen* groups = module ? module->GruppenSeite() : nullptr;
  // The previous state is remembered, the override is on during the rapport and the redraw, and
  // the old value is put back at the end. A new early return in between would leave it switched
  // on.
  const bool overruled = groups && groups->GruppenfarbeUebersteuert();
  if (groups)
    groups->GruppenfarbeUebersteuert(true);
  if (module) {
    CWaitCursor wait;
    module->StarteRapport(text, false, true, 0);
    // Runs after the rapport has started and before the pages are renewed.
    m_pSheet->AnzeigeAktualisieren();
    module->AlleSeitenErneuern();
  }
  if (module)
    module->DarstellungAktualisierenNurMarken(4, 8);
  if (groups)
    groups->GruppenfarbeUebersteuert(overruled);
  // From now on Finish closes the wizard, until another rapport is selected or the page is
  // activated again.
  m_rapportGestartet = true;
  // Setting the finish text also makes the property sheet hide its Back button.
  Blatt(m_pSheet)->SetFinishText(LoadDllString(IDS_ERLEDIGT));
  return true;
}

BOOL CWizardAbVergleichPPErgebnis::OnWizardFinish() {
  // If Go! was not used, Finish starts the rapport itself and closes on success; with no rapport
  // selected it returns FALSE and the wizard stays open.
  if (m_rapportGestartet)
    return TRUE;
  return RapportStarten() ? TRUE : FALSE;
}
