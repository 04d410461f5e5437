/*
 * Runs the page on which a Rapport, a list of recorded commands, is chosen, created, recorded,
 * edited and started. m_Speicher holds the Rapports and their sea; m_pRapport, the editor and the
 * combo box entries point into its list, so they must not be used after a Rapport is removed. A
 * selection goes through RapportAuswaehlen, which updates texts, editor and buttons together.
 * While recording, the page is a client of the dispatcher and OnTutEtwas appends each reported
 * command. RapportSeeOeffnen binds the store to the module before it opens the sea.
 */
#include "orvanel/rapport/GtrArLuRapport.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <memory>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportDatenSeite.h"
#include "orvanel/rapport/RapportEditDialog.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuRapport, CGtrArLuSeite)

BEGIN_MESSAGE_MAP(CGtrArLuRapport, CGtrArLuSeite)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_RAPPORT_NEU, OnNeu)
ON_BN_CLICKED(IDC_RAPPORT_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_RAPPORT_AUFNEHMEN, OnAufnehmen)
ON_BN_CLICKED(IDC_RAPPORT_FORTSETZEN, OnFortsetzen)
ON_BN_CLICKED(IDC_RAPPORT_STOPP, OnStopp)
ON_BN_CLICKED(IDC_RAPPORT_START, OnStart)
ON_BN_CLICKED(IDC_RAPPORT_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_RAPPORT_SEE, OnSeeWechseln)
ON_CBN_SELCHANGE(IDC_RAPPORT_COMBO, OnAuswahl)
ON_CBN_EDITCHANGE(IDC_RAPPORT_COMBO, OnNameGetippt)
ON_BN_CLICKED(IDC_RAPPORT_NICHT_DRUCKEN, OnOption)
ON_BN_CLICKED(IDC_RAPPORT_ZUORDNUNGEN, OnOption)
ON_BN_CLICKED(IDC_RAPPORT_KEINE_BOXEN, OnOption)
ON_BN_CLICKED(IDC_RAPPORT_UNSICHTBAR, OnOption)
ON_BN_CLICKED(IDC_RAPPORT_FILTERN, OnOption)
ON_BN_CLICKED(IDC_RAPPORT_AUSFUEHRLICH, OnOption)
ON_BN_CLICKED(IDC_RAPPORT_ZUSATZ1, OnZusatz)
ON_BN_CLICKED(IDC_RAPPORT_ZUSATZ2, OnZusatz)
END_MESSAGE_MAP()

namespace {

// The icon buttons with their icons and tooltips.
struct SKnopf {
  UINT id;
  UINT icon;
  UINT tip;
};
constexpr SKnopf kKnoepfe[] = {
    {IDC_RAPPORT_NEU, IDI_RAPPORT_NEU, IDS_RAPPORT_TIP_NEU},
    {IDC_RAPPORT_LOESCHEN, IDI_RAPPORT_LOESCHEN, IDS_RAPPORT_TIP_LOESCHEN},
    {IDC_RAPPORT_AUFNEHMEN, IDI_RAPPORT_AUFNEHMEN, IDS_RAPPORT_TIP_AUFNEHMEN},
    {IDC_RAPPORT_FORTSETZEN, IDI_RAPPORT_FORTSETZEN, IDS_RAPPORT_TIP_FORTSETZEN},
    {IDC_RAPPORT_STOPP, IDI_RAPPORT_STOPP, IDS_RAPPORT_TIP_STOPP},
    {IDC_RAPPORT_START, IDI_RAPPORT_START, IDS_RAPPORT_TIP_START},
    {IDC_RAPPORT_BEARBEITEN, IDI_RAPPORT_BEARBEITEN, IDS_RAPPORT_TIP_BEARBEITEN},
    {IDC_RAPPORT_SEE, IDI_RAPPORT_SEE, IDS_RAPPORT_TIP_SEE},
    {IDC_RAPPORT_AUSFUEHRLICH, IDI_RAPPORT_AUSFUEHRLICH, IDS_RAPPORT_TIP_AUSFUEHRLICH},
};

// Every control of the page but Stop, as recording disables them.
constexpr UINT kSteuerelemente[] = {
    IDC_RAPPORT_COMBO,         IDC_RAPPORT_NEU,          IDC_RAPPORT_LOESCHEN,   IDC_RAPPORT_AUFNEHMEN,
    IDC_RAPPORT_FORTSETZEN,    IDC_RAPPORT_START,        IDC_RAPPORT_BEARBEITEN, IDC_RAPPORT_SEE,
    IDC_RAPPORT_INFO,          IDC_RAPPORT_NICHT_DRUCKEN, IDC_RAPPORT_ZUORDNUNGEN, IDC_RAPPORT_KEINE_BOXEN,
    IDC_RAPPORT_UNSICHTBAR,    IDC_RAPPORT_FILTERN,      IDC_RAPPORT_AUSFUEHRLICH, IDC_RAPPORT_PARAMETER,
    IDC_RAPPORT_ZUSATZ1,       IDC_RAPPORT_ZUSATZ1_TEXT, IDC_RAPPORT_ZUSATZ2,    IDC_RAPPORT_ZUSATZ2_TEXT,
};

}  // namespace

// The editor is emptied whenever the store opens or loads a sea.
CGtrArLuRapport::CGtrArLuRapport(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_RAPPORT), m_dispatcher(dispatcher),
      m_editor(std::make_unique<CRapportEditDialog>(this)) {
  m_Speicher.m_EditorZuruecksetzen = [this] { EditorZeigen(nullptr); };
}

// The editor goes first. A sea still open is written as it is (when
// changed), a read-only file only with the user's consent; the lists are
// not rebuilt.
CGtrArLuRapport::~CGtrArLuRapport() {
  m_Speicher.m_EditorZuruecksetzen = nullptr;
  m_editorRapport = nullptr;
  m_editor.reset();
  // The module is asked for its save settings here, so it has to outlive the page unless m_pModul
  // is null.
  if (m_pModul && SeeDarfSchreiben())
    m_Speicher.Schliessen(m_pModul->SaveCompleteLayouts(), m_pModul->SaveAsUnicode());
}

BOOL CGtrArLuRapport::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  using namespace ETSLayout;
  CLayoutPane knoepfe(Horizontal);
  for (UINT id : {IDC_RAPPORT_NEU, IDC_RAPPORT_LOESCHEN, IDC_RAPPORT_AUFNEHMEN, IDC_RAPPORT_FORTSETZEN,
                  IDC_RAPPORT_STOPP, IDC_RAPPORT_START, IDC_RAPPORT_BEARBEITEN, IDC_RAPPORT_SEE})
    knoepfe.Item(id);
  knoepfe.Stretch().Item(IDC_RAPPORT_AUSFUEHRLICH);
  CLayoutPane bekannt(Vertical);
  bekannt.Item(IDC_RAPPORT_COMBO, GrowWidth).Add(knoepfe);
  CLayoutPane optionen(Vertical);
  for (UINT id : {IDC_RAPPORT_NICHT_DRUCKEN, IDC_RAPPORT_ZUORDNUNGEN, IDC_RAPPORT_KEINE_BOXEN, IDC_RAPPORT_UNSICHTBAR,
                  IDC_RAPPORT_FILTERN})
    optionen.Item(id, GrowWidth);
  CLayoutPane info(Vertical);
  info.Item(IDC_RAPPORT_INFO, GrowBoth);
  CLayoutPane zusatz1(Horizontal), zusatz2(Horizontal);
  zusatz1.Item(IDC_RAPPORT_ZUSATZ1).Item(IDC_RAPPORT_ZUSATZ1_TEXT, GrowWidth);
  zusatz2.Item(IDC_RAPPORT_ZUSATZ2).Item(IDC_RAPPORT_ZUSATZ2_TEXT, GrowWidth);
  CLayoutPane unten(Vertical);
  unten.Item(IDC_RAPPORT_ERSETZUNGEN_TITEL, GrowWidth)
      .Item(IDC_RAPPORT_PARAMETER, GrowWidth)
      .Add(zusatz1)
      .Add(zusatz2);
  SetLayout(CLayoutPane(Vertical)
                .Group(IDC_RAPPORT_BEKANNT, bekannt)
                .Add(optionen)
                .Group(IDC_RAPPORT_GRUPPE, info, GrowBoth)
                .Add(unten));

  for (const SKnopf& knopf : kKnoepfe) {
    if (CWnd* button = GetDlgItem(knopf.id)) {
      // LR_SHARED icons belong to the system and must not be destroyed by the page.
      const HICON icon = static_cast<HICON>(
          ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(knopf.icon), IMAGE_ICON, 16, 16, LR_SHARED));
      if (icon)
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
  }
  if (m_tooltip.Create(this)) {
    m_tooltip.Activate(TRUE);
    for (const SKnopf& knopf : kKnoepfe)
      if (CWnd* button = GetDlgItem(knopf.id))
        m_tooltip.AddTool(button, LoadDllString(knopf.tip));
  }
  // The sea may have been opened before the window existed, so the combo box is filled from the
  // store here.
  ComboNeuFuellen();
  RapportAuswaehlen(CString());
  // RapportAuswaehlen disables New, so the button can be enabled only afterwards.
  if (CWnd* neu = GetDlgItem(IDC_RAPPORT_NEU))
    neu->EnableWindow(TRUE);
  if (CWnd* edit = GetDlgItem(IDC_RAPPORT_ZUSATZ1_TEXT))
    edit->EnableWindow(m_zusatz1 != 0);
  if (CWnd* edit = GetDlgItem(IDC_RAPPORT_ZUSATZ2_TEXT))
    edit->EnableWindow(m_zusatz2 != 0);
  return result;
}

BOOL CGtrArLuRapport::PreTranslateMessage(MSG* pMsg) {
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(pMsg);
  return CGtrArLuSeite::PreTranslateMessage(pMsg);
}

void CGtrArLuRapport::DoDataExchange(CDataExchange* pDX) {
  CGtrArLuSeite::DoDataExchange(pDX);
  DDX_CBString(pDX, IDC_RAPPORT_COMBO, m_name);
  // Only reading from the dialog shortens the name: of 45 typed characters m_name gets the first
  // 40, while the box still shows all until the next UpdateData(FALSE).
  if (pDX->m_bSaveAndValidate && m_name.GetLength() > 40)
    m_name = m_name.Left(40);
  DDX_Text(pDX, IDC_RAPPORT_INFO, m_info);
  DDX_Check(pDX, IDC_RAPPORT_NICHT_DRUCKEN, m_optionen[kNichtDrucken]);
  DDX_Check(pDX, IDC_RAPPORT_ZUORDNUNGEN, m_optionen[kZuordnungenLoeschen]);
  DDX_Check(pDX, IDC_RAPPORT_KEINE_BOXEN, m_optionen[kKeineFehlerboxen]);
  DDX_Check(pDX, IDC_RAPPORT_UNSICHTBAR, m_optionen[kUnsichtbar]);
  DDX_Check(pDX, IDC_RAPPORT_FILTERN, m_optionen[kFiltern]);
  DDX_Check(pDX, IDC_RAPPORT_AUSFUEHRLICH, m_optionen[kAusfuehrlich]);
  DDX_Text(pDX, IDC_RAPPORT_PARAMETER, m_startParameter);
  DDX_Check(pDX, IDC_RAPPORT_ZUSATZ1, m_zusatz1);
  DDX_Text(pDX, IDC_RAPPORT_ZUSATZ1_TEXT, m_zusatzText1);
  DDX_Check(pDX, IDC_RAPPORT_ZUSATZ2, m_zusatz2);
  DDX_Text(pDX, IDC_RAPPORT_ZUSATZ2_TEXT, m_zusatzText2);
}

bool CGtrArLuRapport::RapportSeeOeffnen(CGtrArchivLumetra* module) {
  // The module is stored even when it is null, so the page then counts as having none. Binden has
  // to come before Oeffnen, as it tells the store which sea and project path to use.
  m_pModul = module;
  if (!module)
    return false;
  m_Speicher.Binden(module->ApplicationSea(), module->ProjectPath(), module);
  return m_Speicher.Oeffnen();
}

// Borrowed projects keep their Rapports where they came from.
bool CGtrArLuRapport::SeeDarfSchreiben() const { return !m_pModul || m_pModul->BorrowedProjects() == 0; }

// A recording cut off by the closing window keeps its lines; the store is
// written unless the project is write-protected.
void CGtrArLuRapport::OnDestroy() {
  // The client has to leave the dispatcher before the page goes, or later commands would be
  // reported to a destroyed object. Unlike AufnahmeBeenden, this sends no closing commands.
  if (m_aufnahme) {
    if (m_dispatcher)
      m_dispatcher->RemoveClient(CFernbedienung::kTutEtwas, this);
    m_aufnahme = false;
    AfxMessageBox(LoadDllString(IDS_RAPPORT_AUFNAHME_ABGEBROCHEN), MB_OK);
  }
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.DestroyWindow();
  CGtrArLuSeite::OnDestroy();
  if (m_pModul && CSeaBase::GlobalWriteProtectionStatus() == 0)
    RapportSeeSpeichern();
}

bool CGtrArLuRapport::RapportSeeSpeichern() {
  // Not being allowed to write counts as success, so callers get false only when Speichern returns
  // it. Without a module the store is given false for sediment and true for unicode.
  if (!SeeDarfSchreiben())
    return true;
  const bool sediment = m_pModul ? m_pModul->SaveCompleteLayouts() : false;
  const bool unicode = m_pModul ? m_pModul->SaveAsUnicode() : true;
  return m_Speicher.Speichern(sediment, unicode);
}

void CGtrArLuRapport::OptionenLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  // The same calls read or write depending on the mode, so keys and indexes stay alike in both
  // directions. For an instance "Archiv" the options are kept under "Archiv-RapportOptionen", one
  // index for each option.
  const auto lookupMode = static_cast<lookup::mode>(mode);
  const CString optionen = instance + L"-RapportOptionen";
  for (int i = 0; i < kAnzahlOptionen; ++i) {
    // Value 4 is reserved: written as 0, never read.
    int value = i == kReserviert ? 0 : m_optionen[i];
    sea->LookupInt(lookupMode, optionen, value, static_cast<std::size_t>(i));
    if (i != kReserviert)
      m_optionen[i] = value;
  }
  // One key holds both parts of an extra replacement: index 0 the check mark, index 1 the text.
  sea->LookupInt(lookupMode, instance + L"-ZusatzErsetzung1", m_zusatz1, 0);
  sea->LookupString(lookupMode, instance + L"-ZusatzErsetzung1", m_zusatzText1, 1);
  sea->LookupInt(lookupMode, instance + L"-ZusatzErsetzung2", m_zusatz2, 0);
  sea->LookupString(lookupMode, instance + L"-ZusatzErsetzung2", m_zusatzText2, 1);
  // At FileSave the store follows the options.
  if (lookupMode == lookup::write)
    RapportSeeSpeichern();
}

bool CGtrArLuRapport::RapportSeeLaden(const wchar_t* file) {
  if (!file || !*file)
    return false;
  const bool sediment = m_pModul ? m_pModul->SaveCompleteLayouts() : false;
  const bool unicode = m_pModul ? m_pModul->SaveAsUnicode() : true;
  // The editor and m_pRapport point to a Rapport of the present list and are let go before Laden
  // can replace it. Both stay empty when the load fails.
  EditorZeigen(nullptr);
  m_pRapport = nullptr;
  if (!m_Speicher.Laden(file, sediment, unicode))
    return false;
  // Without a window there is no combo box to fill; OnInitDialog does it when the page is created.
  if (FensterExistiert()) {
    ComboNeuFuellen();
    RapportAuswaehlen(CString());
  }
  if (m_pModul)
    m_pModul->LayoutsRapportsGeaendert();
  return true;
}

// Every Rapport of the store, none selected.
void CGtrArLuRapport::ComboNeuFuellen() {
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RAPPORT_COMBO));
  if (!combo)
    return;
  combo->ResetContent();
  // Each entry carries its Rapport's pointer, by which OnAuswahl, OnLoeschen and RapportUmbenennen
  // find it. The index comes from AddString because a sorted box does not append at the end.
  for (CRapport* rapport : m_Speicher.m_Liste.Rapports())
    combo->SetItemDataPtr(combo->AddString(rapport->m_Name), rapport);
  combo->SetWindowText(L"");
  combo->SetCurSel(-1);
}

void CGtrArLuRapport::RapportsInComboBox(CComboBox* combo, const wchar_t* name, unsigned mask) {
  if (!combo)
    return;
  combo->ResetContent();
  // Borrowed Rapports are listed by name alone, so their entries carry no pointer and mask has no
  // effect on them.
  if (m_pModul && m_pModul->GelieheneProjekte()) {
    for (const auto& borrowed : m_pModul->BorrowedRapports())
      combo->AddString(borrowed.first);
  } else {
    for (CRapport* rapport : m_Speicher.Auswahl(mask))
      combo->SetItemDataPtr(combo->AddString(rapport->m_Name), rapport);
  }
  if (name && *name)
    combo->SelectString(-1, name);
}

bool CGtrArLuRapport::RapportsAuflisten(std::vector<std::pair<CString, int>>& list) {
  m_Speicher.Auflisten(list);
  return !list.empty();
}

int CGtrArLuRapport::RapportNamenAuflisten(std::vector<CString>& names) const {
  if (m_pModul && m_pModul->GelieheneProjekte()) {
    names.clear();
    for (const auto& borrowed : m_pModul->BorrowedRapports())
      names.push_back(borrowed.first);
    return static_cast<int>(names.size());
  }
  return m_Speicher.NamenAuflisten(names);
}

void CGtrArLuRapport::RapportSollDrucken(bool print) {
  // The option is stored the other way round: print true gives 0, print false gives 1.
  m_optionen[kNichtDrucken] = print ? 0 : 1;
  if (IstAktiv())
    UpdateData(FALSE);
}

void CGtrArLuRapport::RapportEditorSchliessen() {
  ++m_editorSchliessen;
  if (m_editor)
    m_editor->Schliessen();
}

void CGtrArLuRapport::EditorZeigen(CRapport* rapport) {
  // RapportUmbenennen compares m_editorRapport with the selection, so the member and the editor
  // are set together here. Null empties the editor. The sea is passed as a plain pointer and stays
  // owned by the store.
  m_editorRapport = rapport;
  if (m_editor)
    m_editor->RapportSetzen(rapport, m_Speicher.m_See.get());
}

void CGtrArLuRapport::ZusatzErsetzungSetzen(int which, bool on, const CString& text) {
  (which == 1 ? m_zusatz1 : m_zusatz2) = on ? 1 : 0;
  (which == 1 ? m_zusatzText1 : m_zusatzText2) = text;
  if (GetSafeHwnd())
    UpdateData(FALSE);
}

// ---------------------------------------------------------------------------
// Selection

void CGtrArLuRapport::RapportAuswaehlen(const CString& name) {
  // An empty name and one the list does not know both end with no selection; the info field then
  // shows the store's path. With a Rapport of 12 commands it shows the text IDS_RAPPORT_BEFEHLE
  // with "12" filled in.
  m_pRapport = name.IsEmpty() ? nullptr : m_Speicher.m_Liste.RapportFinden(name);
  CString titel;
  if (m_pRapport) {
    titel = FormatDllString1(IDS_RAPPORT_TITEL, m_pRapport->m_Name.GetString());
    CString anzahl;
    anzahl.Format(L"%d", static_cast<int>(m_pRapport->m_Befehle.size()));
    m_info = FormatDllString1(IDS_RAPPORT_BEFEHLE, anzahl.GetString());
  } else {
    titel = LoadDllString(IDS_RAPPORT_KEINER);
    m_info = m_Speicher.m_Pfad;
  }
  EditorZeigen(m_pRapport);
  if (!GetSafeHwnd())
    return;
  SetDlgItemText(IDC_RAPPORT_GRUPPE, titel);
  const BOOL mit = m_pRapport != nullptr;
  for (UINT id : {IDC_RAPPORT_START, IDC_RAPPORT_AUFNEHMEN, IDC_RAPPORT_FORTSETZEN, IDC_RAPPORT_LOESCHEN,
                  IDC_RAPPORT_INFO, IDC_RAPPORT_BEARBEITEN})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(mit);
  // New is disabled whatever was selected; OnInitDialog turns it on again after this call, and
  // OnNameGetippt does so when a name is typed.
  for (UINT id : {IDC_RAPPORT_STOPP, IDC_RAPPORT_NEU})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(FALSE);
  UpdateData(FALSE);
}

void CGtrArLuRapport::OnAuswahl() {
  // The current values of the other controls are read first, or the UpdateData(FALSE) below would
  // put old ones back.
  UpdateData(TRUE);
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RAPPORT_COMBO));
  const int index = combo ? combo->GetCurSel() : CB_ERR;
  // The pointer is used and not the text, because the edit part of the box may not yet show the
  // new entry when CBN_SELCHANGE arrives. With no entry chosen m_name becomes empty and the
  // selection is cleared.
  auto* rapport = index == CB_ERR ? nullptr : static_cast<CRapport*>(combo->GetItemDataPtr(index));
  m_name = rapport ? rapport->m_Name : CString();
  UpdateData(FALSE);
  if (CWnd* neu = GetDlgItem(IDC_RAPPORT_NEU))
    neu->EnableWindow(FALSE);
  RapportAuswaehlen(m_name);
}

// A typed name is a Rapport still to be made.
void CGtrArLuRapport::OnNameGetippt() {
  CString typed;
  GetDlgItemText(IDC_RAPPORT_COMBO, typed);
  // RapportAuswaehlen is not used here: its UpdateData(FALSE) would write m_name over the text
  // being typed, and it would disable New.
  m_pRapport = nullptr;
  EditorZeigen(nullptr);
  SetDlgItemText(IDC_RAPPORT_GRUPPE, LoadDllString(IDS_RAPPORT_KEINER));
  for (UINT id : {IDC_RAPPORT_START, IDC_RAPPORT_AUFNEHMEN, IDC_RAPPORT_FORTSETZEN, IDC_RAPPORT_LOESCHEN,
                  IDC_RAPPORT_INFO, IDC_RAPPORT_BEARBEITEN})
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(FALSE);
  if (CWnd* neu = GetDlgItem(IDC_RAPPORT_NEU))
    neu->EnableWindow(!typed.IsEmpty());
}

// ---------------------------------------------------------------------------
// New, delete, rename, edit, another sea

void CGtrArLuRapport::OnNeu() {
  UpdateData(TRUE);
  // UpdateData has already cut the name to 40 characters, so the checks see the name that will be
  // stored. "Tag 1" and "Tag:1" are refused, "Tag_1" passes; an empty name is dropped without a
  // message.
  if (m_name.Find(L' ') >= 0 || m_name.Find(L':') >= 0) {
    AfxMessageBox(LoadDllString(IDS_RAPPORT_NAME_UNGUELTIG), MB_ICONINFORMATION);
    return;
  }
  if (m_name.IsEmpty())
    return;
  if (m_Speicher.m_Liste.RapportFinden(m_name)) {
    AfxMessageBox(FormatDllString1(IDS_RAPPORT_EXISTIERT, m_name.GetString()), MB_ICONINFORMATION);
    return;
  }
  CRapport* rapport = m_Speicher.m_Liste.NeuerRapport(m_name);
  rapport->m_Wurzel = m_pModul;
  // m_name is emptied before the selection, so the name has to be kept in a copy.
  const CString name = m_name;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RAPPORT_COMBO))) {
    const int index = combo->AddString(name);
    combo->SetItemDataPtr(index, rapport);
    combo->SetCurSel(index);
  }
  m_name.Empty();
  RapportAuswaehlen(name);
  m_Speicher.m_Geaendert = true;
  if (m_pModul)
    m_pModul->LayoutsRapportsGeaendert();
}

// Without a question; the value lists of its parameters stay in the sea.
void CGtrArLuRapport::OnLoeschen() {
  if (!m_pRapport)
    return;
  CRapport* rapport = m_pRapport;
  if (auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RAPPORT_COMBO))) {
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemDataPtr(i) == rapport) {
        combo->DeleteString(i);
        break;
      }
    combo->SetCurSel(-1);
  }
  EditorZeigen(nullptr);
  m_pRapport = nullptr;
  // Deleting from the sea needs the Rapport itself, so it comes before RapportEntfernen takes it
  // out of the list.
  if (m_Speicher.m_See)
    rapport->AusSeeLoeschen(*m_Speicher.m_See);
  // RapportEntfernen gets a copy, since a reference to m_Name could end with the Rapport it
  // removes.
  const CString name = rapport->m_Name;
  m_Speicher.m_Liste.RapportEntfernen(name);
  m_name.Empty();
  RapportAuswaehlen(CString());
  m_Speicher.m_Geaendert = true;
  if (m_pModul)
    m_pModul->LayoutsRapportsGeaendert();
}

bool CGtrArLuRapport::RapportUmbenennen(const CString& name) {
  CRapport* rapport = m_pRapport;
  // True means the caller can go on, also when nothing had to be done: no selection, the editor on
  // another Rapport, or the same name. Only a name already taken gives false.
  if (!rapport || m_editorRapport != rapport)
    return true;
  // This test comes before the search, which would otherwise find the Rapport itself and report
  // its own name as taken.
  if (name == rapport->m_Name)
    return true;
  if (m_Speicher.m_Liste.RapportFinden(name)) {
    AfxMessageBox(FormatDllString1(IDS_RAPPORT_EXISTIERT, name.GetString()), MB_ICONINFORMATION);
    return false;
  }
  m_name.Empty();
  auto* combo = static_cast<CComboBox*>(GetDlgItem(IDC_RAPPORT_COMBO));
  if (combo) {
    // The text of a combo box entry cannot be changed in place, so the entry is taken out here and
    // added again under the new name; the pointer identifies it.
    for (int i = 0; i < combo->GetCount(); ++i)
      if (combo->GetItemDataPtr(i) == rapport) {
        combo->DeleteString(i);
        break;
      }
  }
  if (m_Speicher.m_See)
    rapport->AusSeeLoeschen(*m_Speicher.m_See);
  rapport->Umbenennen(name);
  if (combo) {
    const int index = combo->AddString(rapport->m_Name);
    combo->SetItemDataPtr(index, rapport);
    combo->SetCurSel(index);
  }
  m_Speicher.m_Geaendert = true;
  RapportAuswaehlen(rapport->m_Name);
  return true;
}

// The editor works on folded lines; it comes with its own window.
void CGtrArLuRapport::OnBearbeiten() {
  UpdateData(TRUE);
  if (!m_pRapport)
    return;
  // The lines are folded, and the list and layout root handed over, before EditorZeigen sets the
  // Rapport, so the editor has all it needs when its window appears.
  m_pRapport->Verdichten();
  m_editor->ListeSetzen(&m_Speicher.m_Liste);
  m_editor->LayoutWurzelSetzen(m_pModul ? m_pModul->LayoutWurzel() : nullptr);
  EditorZeigen(m_pRapport);
  m_editor->Zeigen();
  ++m_editorOeffnen;
}

void CGtrArLuRapport::OnSeeWechseln() {
  CFileDialog dialog(TRUE, nullptr, nullptr, OFN_FILEMUSTEXIST | OFN_HIDEREADONLY,
                     L"Rapport Files (R*.sea)|R*.sea|All Seas (*.sea)|*.sea|All Files (*.*)|*.*||", this);
  dialog.m_ofn.lpstrTitle = L"Rapport-Datei laden";
  const CString folder = CSeaBase::DefaultPath();
  dialog.m_ofn.lpstrInitialDir = folder.GetString();
  const INT_PTR answer = dialog.DoModal();
  // The system's dialog may leave its own number format behind.
  _wsetlocale(LC_NUMERIC, L"C");
  if (answer == IDOK)
    RapportSeeLaden(dialog.GetPathName());
}

// The members have to follow the boxes at once, because the next UpdateData(FALSE), for example
// after a new selection, writes them back to the controls.
void CGtrArLuRapport::OnOption() { UpdateData(TRUE); }

void CGtrArLuRapport::OnZusatz() {
  UpdateData(TRUE);
  if (CWnd* edit = GetDlgItem(IDC_RAPPORT_ZUSATZ1_TEXT))
    edit->EnableWindow(m_zusatz1 != 0);
  if (CWnd* edit = GetDlgItem(IDC_RAPPORT_ZUSATZ2_TEXT))
    edit->EnableWindow(m_zusatz2 != 0);
}

// ---------------------------------------------------------------------------
// Recording

void CGtrArLuRapport::Senden(const wchar_t* command, const wchar_t* arg4) {
  FernbedienArgumente arguments;
  if (arg4)
    arguments.m_Arg4 = arg4;
  long result = 0;
  CFernbedienung::Senden(m_dispatcher, command, arguments, FernbedienClavis(), &result);
}

void CGtrArLuRapport::OnAufnehmen() {
  if (!m_pRapport)
    return;
  // An empty Rapport is recorded without a question. Cancel leaves the commands untouched and
  // starts no recording; otherwise all are dropped, since OnTutEtwas only appends.
  if (!m_pRapport->m_Befehle.empty()) {
    CString anzahl;
    anzahl.Format(L"%d", static_cast<int>(m_pRapport->m_Befehle.size()));
    if (AfxMessageBox(FormatDllString2(IDS_RAPPORT_UEBERSCHREIBEN, m_pRapport->m_Name.GetString(), anzahl.GetString()),
                      MB_OKCANCEL) != IDOK)
      return;
    m_pRapport->BefehleLeeren();
  }
  AufnahmeBeginnen(true);
}

void CGtrArLuRapport::OnFortsetzen() {
  if (m_pRapport)
    AufnahmeBeginnen(false);
}

void CGtrArLuRapport::AufnahmeBeginnen(bool fresh) {
  // m_aufnahme keeps the page from being entered twice when a recording is started while one is
  // running.
  if (m_dispatcher && !m_aufnahme)
    m_dispatcher->AddClient(CFernbedienung::kTutEtwas, this, OnTutEtwas, L"Rapport");
  m_aufnahme = true;
  // The editor is emptied, so it holds no Rapport whose command list grows underneath it;
  // OnAuswahl sets it again when recording ends.
  EditorZeigen(nullptr);
  if (fresh)
    Senden(L"Daten:OnAlleZuordnungenAufAnfang");
  CString drucken;
  drucken.Format(L"%d", m_optionen[kNichtDrucken]);
  Senden(L"Layouts:DruckenIgnorieren", drucken);
  if (m_pModul)
    m_pModul->ZeigeRapportSeite(false);
  if (!GetSafeHwnd())
    return;
  CheckDlgButton(fresh ? IDC_RAPPORT_AUFNEHMEN : IDC_RAPPORT_FORTSETZEN, BST_CHECKED);
  SteuerelementeFreigeben(true);
}

void CGtrArLuRapport::SteuerelementeFreigeben(bool recording) {
  for (UINT id : kSteuerelemente)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(!recording);
  if (CWnd* stop = GetDlgItem(IDC_RAPPORT_STOPP))
    stop->EnableWindow(recording);
}

void CGtrArLuRapport::OnStopp() { AufnahmeBeenden(); }

void CGtrArLuRapport::AufnahmeBeenden() {
  // The page leaves the dispatcher first, so the two commands sent below cannot reach OnTutEtwas
  // and be recorded.
  if (m_dispatcher)
    m_dispatcher->RemoveClient(CFernbedienung::kTutEtwas, this);
  m_aufnahme = false;
  Senden(L"Daten:OnAlleZuordnungen\u00dcbertragen");
  Senden(L"Layouts:DruckenIgnorieren");
  if (m_pModul)
    m_pModul->ZeigeRapportSeite(false);
  if (GetSafeHwnd()) {
    CheckDlgButton(IDC_RAPPORT_AUFNEHMEN, BST_UNCHECKED);
    CheckDlgButton(IDC_RAPPORT_FORTSETZEN, BST_UNCHECKED);
    // This enables every control of the table, even those that need a selected Rapport, so
    // OnAuswahl must follow to set them by the selection. It also gives the editor its Rapport
    // back.
    SteuerelementeFreigeben(false);
    OnAuswahl();
  }
  m_Speicher.m_Geaendert = true;
}

long CGtrArLuRapport::OnTutEtwas(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  if (!m_pRapport)
    return FernbedienErgebnis::NichtAusfuehrbar;
  FernbedienArgumente arguments;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, arguments, keys);
  m_pRapport->BefehlAnfuegen(text ? CString(text) : CString(), arguments, keys);
  return FernbedienErgebnis::Ausgefuehrt;
}

void CGtrArLuRapport::OnStart() { RapportAusfuehren(true, true, 0); }

void CGtrArLuRapport::OnOK() {
  // The selected Rapport is run before the base class handles OK; with none selected only the base
  // class's handling takes place.
  if (m_pRapport)
    RapportAusfuehren(true, true, 0);
  CGtrArLuSeite::OnOK();
}

CRapport* CGtrArLuRapport::RapportZuNummer(int number) const { return m_Speicher.m_Liste.RapportZuNummer(number); }
