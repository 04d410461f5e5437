/*
 * Keeps a table of rows in step with the lines of one CRapport, where each row carries a pointer
 * to its CRapportBefehl as item data. The line handlers follow one path: find the selected row,
 * change the Rapport, then make the same change in the table, so that row number and position in
 * m_Befehle stay equal. The name, type, tick and replacement text travel through members by
 * UpdateData, which has to run with TRUE before a handler reads them. The Rapport, its list and
 * the layout root may be set before the window exists; OnInitDialog then fills the controls from
 * them.
 */
#include "orvanel/rapport/RapportEditDialog.h"

#include <utility>
#include <vector>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/rapport/GtrArLuRapport.h"
#include "orvanel/rapport/Rapport.h"
#include "orvanel/rapport/RapportBefehlEditDialog.h"
#include "orvanel/rapport/RapportListe.h"
#include "orvanel/rapport/RapportParameterDialog.h"
#include "orvanel/rapport/RapportSpeicher.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CRapportEditDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CRapportEditDialog, CDialog3d)
ON_BN_CLICKED(IDC_EDITOR_VOR, OnVor)
ON_BN_CLICKED(IDC_EDITOR_HINTEN, OnHinten)
ON_BN_CLICKED(IDC_EDITOR_ANFANG, OnAnfang)
ON_BN_CLICKED(IDC_EDITOR_ENDE, OnEnde)
ON_BN_CLICKED(IDC_EDITOR_BEARBEITEN, OnBearbeiten)
ON_BN_CLICKED(IDC_EDITOR_NEU, OnNeu)
ON_BN_CLICKED(IDC_EDITOR_LOESCHEN, OnLoeschen)
ON_BN_CLICKED(IDC_EDITOR_DUPLIZIEREN, OnDuplizieren)
ON_BN_CLICKED(IDC_EDITOR_EINFUEGEN, OnEinfuegen)
ON_BN_CLICKED(IDC_EDITOR_ERSETZEN, OnErsetzen)
ON_BN_CLICKED(IDC_EDITOR_PARAMETER, OnParameter)
ON_BN_CLICKED(IDC_EDITOR_HILFS, OnHilfs)
ON_EN_KILLFOCUS(IDC_EDITOR_NAME, OnNameVerlassen)
ON_CBN_SELENDOK(IDC_EDITOR_TYP, OnTyp)
ON_WM_SIZE()
ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace {

void EditorStandardTon() { ::MessageBeep(MB_ICONHAND); }
// One sound for all editors. FehlerTonSetzen never leaves it null, so the move handlers call it
// without a test.
CRapportEditDialog::FehlerTon g_editorTon = &EditorStandardTon;

// The icon buttons with their icons and tooltips.
struct SEditorKnopf {
  UINT id;
  UINT icon;
  UINT tip;
};
// OnInitDialog walks this table twice, once for the icons and once for the tooltips; an id without
// a control in the template is skipped.
constexpr SEditorKnopf kEditorKnoepfe[] = {
    {IDC_EDITOR_VOR, IDI_GRUPPE_VOR, IDS_EDITOR_TIP_VOR},
    {IDC_EDITOR_HINTEN, IDI_GRUPPE_ZURUECK, IDS_EDITOR_TIP_HINTEN},
    {IDC_EDITOR_ANFANG, IDI_BEFEHL_ANFANG, IDS_EDITOR_TIP_ANFANG},
    {IDC_EDITOR_ENDE, IDI_BEFEHL_ENDE, IDS_EDITOR_TIP_ENDE},
    {IDC_EDITOR_BEARBEITEN, IDI_BEFEHL_BEARBEITEN, IDS_EDITOR_TIP_BEARBEITEN},
    {IDC_EDITOR_LOESCHEN, IDI_RAPPORT_LOESCHEN, IDS_EDITOR_TIP_LOESCHEN},
    {IDC_EDITOR_NEU, IDI_RAPPORT_NEU, IDS_EDITOR_TIP_NEU},
    {IDC_EDITOR_DUPLIZIEREN, IDI_BEFEHL_DUPLIZIEREN, IDS_EDITOR_TIP_DUPLIZIEREN},
    {IDC_EDITOR_EINFUEGEN, IDI_RAPPORT_EINFUEGEN, IDS_EDITOR_TIP_EINFUEGEN},
};

// Tooltips of the controls without an icon.
constexpr std::pair<UINT, UINT> kEditorTips[] = {
    {IDC_EDITOR_RAPPORT, IDS_EDITOR_TIP_RAPPORT}, {IDC_EDITOR_ERSETZUNG, IDS_EDITOR_TIP_ERSETZEN},
    {IDC_EDITOR_ERSETZEN, IDS_EDITOR_TIP_ERSETZEN}, {IDC_EDITOR_PARAMETER, IDS_EDITOR_TIP_PARAMETER},
    {IDC_EDITOR_NAME, IDS_EDITOR_TIP_NAME},         {IDC_EDITOR_HILFS, IDS_EDITOR_TIP_HILFS},
};

// Enabled exactly while a Rapport is shown.
constexpr UINT kEditorSteuerelemente[] = {
    IDC_EDITOR_VOR,  IDC_EDITOR_HINTEN,    IDC_EDITOR_ANFANG,    IDC_EDITOR_ENDE,   IDC_EDITOR_BEARBEITEN,
    IDC_EDITOR_LOESCHEN, IDC_EDITOR_NEU,   IDC_EDITOR_DUPLIZIEREN, IDC_EDITOR_HILFS, IDC_EDITOR_PARAMETER,
    IDC_EDITOR_TYP,  IDC_EDITOR_RAPPORT,   IDC_EDITOR_EINFUEGEN, IDC_EDITOR_ERSETZUNG, IDC_EDITOR_ERSETZEN,
};

constexpr const wchar_t* kEditorTypTexte[4] = {L"Standard", L"for evaluation", L"for A/B comparision", L"Special"};
// Runs parallel to kEditorTypTexte, and TypIndex has to stay its inverse: index 1 gives bit 4, and
// flag 4 gives index 1.
constexpr int kEditorTypBits[4] = {0, 4, 2, 8};

// Header (a string id, or a fixed text) and width of every column.
struct SEditorSpalte {
  // Read only when the fixed text is null.
  UINT text;
  const wchar_t* fest;
  int breite;
};
// The order has to match ZeilenTexte: column 0 is the command, 1 to 5 are the arguments and 6 to
// 11 the keys.
constexpr SEditorSpalte kEditorSpalten[CRapportEditDialog::kSpalten] = {
    {IDS_EDITOR_SPALTE_BEFEHL, nullptr, 150},
    {IDS_EDITOR_SPALTE_OBJEKT, nullptr, 90},
    {0, L"Arg2", 50},
    {0, L"Arg3", 50},
    {0, L"n1", 30},
    {0, L"n2", 30},
    {IDS_SPALTE_ZUSTAND, nullptr, 60},
    {IDS_SPALTE_KANAL, nullptr, 60},
    {IDS_SPALTE_LOCATION, nullptr, 60},
    {IDS_SPALTE_INSTRUMENT, nullptr, 60},
    {IDS_SPALTE_PARAMETER, nullptr, 60},
    {IDS_BERICHT_SENSOR, nullptr, 60},
};

// The comparison respects case, so "daten:x" does not begin with "Daten:". The length test comes
// first, so a shorter text fails at once.
bool EditorBeginntMit(const CString& text, const wchar_t* prefix) {
  const int n = static_cast<int>(wcslen(prefix));
  return text.GetLength() >= n && wcsncmp(text.GetString(), prefix, static_cast<std::size_t>(n)) == 0;
}

// Replace goes on behind the text it has put in, so a replacement that contains the old text comes
// to an end: "a" to "aa" turns "aba" into "aabaa".
void EditorErsetzenIn(CString& field, const CString& text, const CString& replacement) {
  if (!field.IsEmpty() && field.Find(text.GetString()) >= 0)
    field.Replace(text.GetString(), replacement.GetString());
}

void EditorKeineAuswahl() { AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_ICONERROR); }

}  // namespace

// Null brings back the standard sound. The returned function lets the caller put the former one
// back later.
CRapportEditDialog::FehlerTon CRapportEditDialog::FehlerTonSetzen(FehlerTon beep) {
  const FehlerTon before = g_editorTon;
  g_editorTon = beep ? beep : &EditorStandardTon;
  return before;
}

CRapportEditDialog::CRapportEditDialog(CGtrArLuRapport* page)
    : CDialog3d(OrvanelDLL, IDD_RAPPORT_EDITOR, nullptr), m_pSeite(page) {}

// The window has to go while the object is still a CRapportEditDialog. In the base destructor the
// message map of this class would no longer be reached, and OnDestroy would not run.
CRapportEditDialog::~CRapportEditDialog() {
  if (GetSafeHwnd())
    DestroyWindow();
}

// ---------------------------------------------------------------------------
// The pure parts: type, picture and cells of a line

int CRapportEditDialog::TypIndex(int flags) {
  // The first matching bit wins when several are set: flags 6 give index 1, flags 10 give index 2.
  // Without any of the three bits the type is Standard.
  if (flags & 4)
    return 1;
  if (flags & 2)
    return 2;
  if (flags & 8)
    return 3;
  return 0;
}

// An index outside 0 to 3, such as the -1 of a combo box without a selection, gives no type bit.
int CRapportEditDialog::TypBit(int index) { return index >= 0 && index < 4 ? kEditorTypBits[index] : 0; }

// The beginning of the command text goes before the class of the line, so a text starting with
// "Liste:" gets picture 4 whatever m_Art says. The results run from 0 to 12, and the image list
// has to hold a picture for each.
int CRapportEditDialog::BildIndex(const CRapportBefehl& command) {
  const CString& text = command.m_Befehl;
  if (EditorBeginntMit(text, L"Daten:"))
    return 1;
  if (EditorBeginntMit(text, L"Layouts:"))
    return 2;
  if (EditorBeginntMit(text, L"GraphMod:"))
    return 3;
  if (EditorBeginntMit(text, L"Liste:"))
    return 4;
  if (EditorBeginntMit(text, L"Archive"))
    return 5;
  // m_Art has to match the current text here, so a changed line is classified before its row is
  // drawn again.
  switch (command.m_Art) {
  case CRapportBefehl::Kommentar:
  case CRapportBefehl::Ausgabe:
  case CRapportBefehl::Marke:
    return 6;
  case CRapportBefehl::Zeigen:
    return 7;
  case CRapportBefehl::Aufruf:
  case CRapportBefehl::Sprung:
    return 8;
  case CRapportBefehl::Bedingung:
  case CRapportBefehl::Sonst:
    return 9;
  case CRapportBefehl::Definition:
    return 10;
  case CRapportBefehl::Rueckkehr:
    return 11;
  case CRapportBefehl::Berechnung:
    return 12;
  default:
    return 0;
  }
}

void CRapportEditDialog::ZeilenTexte(const CRapportBefehl& command, CString (&cells)[kSpalten]) {
  cells[0] = command.m_Befehl;
  bool anyKey = false;
  // An empty argument 4 or 5 is shown as "0" only when one of the keys 0 to 4 has a text. With key
  // 0 set and argument 4 empty, cell 4 reads "0"; with these keys all empty the cell stays empty.
  // Only the display is filled in, the line itself is not touched.
  for (int i = 0; i < 5; ++i)
    anyKey = anyKey || !command.m_EffClavis.Text(i).IsEmpty();
  for (int n = 1; n <= 5; ++n) {
    cells[n] = command.m_EffArgumente.Text(n);
    if ((n == 4 || n == 5) && cells[n].IsEmpty() && anyKey)
      cells[n] = L"0";
  }
  for (int i = 0; i < 6; ++i)
    cells[6 + i] = command.m_EffClavis.Text(i);
}

// ---------------------------------------------------------------------------
// Window

void CRapportEditDialog::Zeigen() {
  // DisplayDialog creates the window, which fills itself in OnInitDialog. The open flag follows
  // the handle, so a failed creation leaves the editor closed.
  if (!GetSafeHwnd()) {
    DisplayDialog();
    m_offen = GetSafeHwnd() != nullptr;
    return;
  }
  m_offen = true;
  BringWindowToTop();
}

void CRapportEditDialog::Schliessen() {
  // Cleared before the window goes, so that OnNameVerlassen ignores a loss of focus during the
  // destruction and renames nothing.
  m_offen = false;
  if (GetSafeHwnd())
    DestroyWindow();
}

// A name typed and confirmed with Return has not lost the focus yet.
void CRapportEditDialog::OnOK() {
  UpdateData(TRUE);
  // Has to run before Schliessen, since it does nothing once the open flag is cleared. The base
  // OnOK is not called, because EndDialog would only hide a modeless window.
  OnNameVerlassen();
  Schliessen();
}

// Edits are already in the Rapport, so cancelling only closes the window; unlike OnOK it does not
// take over a name still being typed.
void CRapportEditDialog::OnCancel() { Schliessen(); }

void CRapportEditDialog::OnDestroy() {
  // The tooltip window is destroyed too, so that the next opening can create it again on the same
  // member. Clearing the flag here also covers a window destroyed by other means than Schliessen.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.DestroyWindow();
  m_offen = false;
  CDialog3d::OnDestroy();
}

void CRapportEditDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_EDITOR_TABELLE, m_tabelle);
  DDX_Control(pDX, IDC_EDITOR_TYP, m_typen);
  DDX_Control(pDX, IDC_EDITOR_RAPPORT, m_rapports);
  DDX_Text(pDX, IDC_EDITOR_NAME, m_name);
  DDX_Text(pDX, IDC_EDITOR_ERSETZUNG, m_ersetzung);
  DDX_Check(pDX, IDC_EDITOR_HILFS, m_hilfs);
  // The type goes by position in the box, so the entries have to stand in the order of
  // kEditorTypTexte.
  DDX_CBIndex(pDX, IDC_EDITOR_TYP, m_typ);
}

BOOL CRapportEditDialog::OnInitDialog() {
  // While this object lives, resources are looked up in the Orvanel module, which the base
  // initialisation and LoadBitmap below need.
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  // The base call runs DoDataExchange, which attaches the table and combo boxes; they cannot be
  // used before it.
  CDialog3d::OnInitDialog();

  // Thirteen pictures of 12 by 12 pixels, one for each result of BildIndex. Magenta in the bitmap
  // becomes transparent. The handle tests let this run again when the window is reopened.
  if (!m_bilder.GetSafeHandle() && m_bilder.Create(12, 12, ILC_COLOR24 | ILC_MASK, 13, 1)) {
    m_bilder.SetBkColor(GetSysColor(COLOR_WINDOW));
    if (m_bitmap.GetSafeHandle() || m_bitmap.LoadBitmap(IDB_RAPPORT_BEFEHLE))
      m_bilder.Add(&m_bitmap, RGB(255, 0, 255));
  }
  m_tabelle.SetFullRowSelect();
  if (m_bilder.GetSafeHandle())
    m_tabelle.SetImageList(&m_bilder, LVSIL_SMALL);
  for (const SEditorSpalte& spalte : kEditorSpalten)
    m_tabelle.AddColumn(spalte.fest ? CString(spalte.fest) : LoadDllString(spalte.text), LVCFMT_LEFT, spalte.breite);
  // OnBearbeiten works on the selection, so the clicked row is selected first.
  m_tabelle.m_fnOnDblClick = [this](int row, int) {
    Waehlen(row);
    OnBearbeiten();
  };

  const HINSTANCE instance = OrvanelInstanceHandle();
  // LR_SHARED leaves the icons to the system, so they must not be destroyed here.
  for (const SEditorKnopf& knopf : kEditorKnoepfe)
    if (CWnd* button = GetDlgItem(knopf.id))
      if (const HICON icon = static_cast<HICON>(
              ::LoadImageW(instance, MAKEINTRESOURCEW(knopf.icon), IMAGE_ICON, 16, 16, LR_SHARED)))
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));

  for (UINT id : {IDC_EDITOR_NAME, IDC_EDITOR_HILFS, IDC_EDITOR_TYP, IDC_EDITOR_VOR, IDC_EDITOR_HINTEN,
                  IDC_EDITOR_ANFANG, IDC_EDITOR_ENDE, IDC_EDITOR_BEARBEITEN, IDC_EDITOR_LOESCHEN, IDC_EDITOR_NEU,
                  IDC_EDITOR_DUPLIZIEREN})
    D3dLayoutChild(id, CEdges::TOP_LEFT());
  D3dLayoutChild(IDOK, CEdges::TOP_RIGHT());
  // The table grows with the window in both directions; the controls above it keep their place and
  // those below follow the bottom edge.
  D3dLayoutChild(IDC_EDITOR_TABELLE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  for (UINT id : {IDC_EDITOR_ERSETZUNG, IDC_EDITOR_ERSETZEN, IDC_EDITOR_PARAMETER})
    D3dLayoutChild(id, CEdges::BOTTOM_LEFT());
  for (UINT id : {IDC_EDITOR_RAPPORT, IDC_EDITOR_EINFUEGEN})
    D3dLayoutChild(id, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  if (m_tooltip.Create(this)) {
    for (const SEditorKnopf& knopf : kEditorKnoepfe)
      if (CWnd* control = GetDlgItem(knopf.id))
        m_tooltip.AddTool(control, LoadDllString(knopf.tip));
    for (const auto& [id, tip] : kEditorTips)
      if (CWnd* control = GetDlgItem(id))
        m_tooltip.AddTool(control, LoadDllString(tip));
    m_tooltip.Activate(TRUE);
  }

  // The entries have to be in the box before UpdateData(FALSE) at the end selects one by m_typ.
  m_typen.ResetContent();
  for (int i = 0; i < 4; ++i)
    m_typen.AddItem(kEditorTypTexte[i], i);
  WerteAusRapport();
  TabelleFuellen();
  RapportsFuellen();
  Freigeben();
  UpdateData(FALSE);
  return TRUE;
}

// The tooltip control learns of mouse movements only through the messages relayed here.
BOOL CRapportEditDialog::PreTranslateMessage(MSG* pMsg) {
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(pMsg);
  return CDialog3d::PreTranslateMessage(pMsg);
}

void CRapportEditDialog::OnSize(UINT type, int cx, int cy) {
  CDialog3d::OnSize(type, cx, cy);
  // A size message can arrive while the window is being created, before the table is attached.
  if (m_tabelle.GetSafeHwnd())
    m_tabelle.AutosizeColumnWidth(-1);
}

void CRapportEditDialog::RapportSetzen(CRapport* rapport, CResourceSea* sea) {
  // Both pointers are kept even without a window, and OnInitDialog reads them later. With a window
  // the controls are refreshed at once; the Rapport list should be set before, as RapportsFuellen
  // reads it.
  m_pRapport = rapport;
  m_pSee = sea;
  if (!GetSafeHwnd())
    return;
  Freigeben();
  WerteAusRapport();
  TabelleFuellen();
  RapportsFuellen();
  UpdateData(FALSE);
}

void CRapportEditDialog::WerteAusRapport() {
  m_name = m_pRapport ? m_pRapport->m_Name : CString();
  m_hilfs = m_pRapport && (m_pRapport->m_Flags & CRapportSpeicher::kHilfsRapport) ? TRUE : FALSE;
  m_typ = m_pRapport ? TypIndex(m_pRapport->m_Flags) : 0;
}

void CRapportEditDialog::Freigeben() {
  const BOOL mit = m_pRapport != nullptr;
  for (UINT id : kEditorSteuerelemente)
    if (CWnd* control = GetDlgItem(id))
      control->EnableWindow(mit);
}

// The store may have changed since the window opened: the box is filled
// again for every Rapport shown, the number standing for each Rapport.
void CRapportEditDialog::RapportsFuellen() {
  if (!m_rapports.GetSafeHwnd())
    return;
  m_rapports.ResetContent();
  if (!m_pListe)
    return;
  // The item carries the number and no pointer, so OnEinfuegen looks the Rapport up afresh and
  // copes with one that has gone from the list.
  for (CRapport* rapport : m_pListe->Rapports())
    m_rapports.AddItem(rapport->m_Name, rapport->m_Nummer);
}

// ---------------------------------------------------------------------------
// Rows

void CRapportEditDialog::ZeileSetzen(int row, const CRapportBefehl& command) {
  CString cells[kSpalten];
  ZeilenTexte(command, cells);
  for (int column = 0; column < kSpalten; ++column)
    m_tabelle.SetItemText(row, column, cells[column]);
  m_tabelle.SetItemImage(row, 0, BildIndex(command));
}

int CRapportEditDialog::ZeileEinfuegen(int row, CRapportBefehl* command) {
  // The line becomes the row's item data, from which GewaehlteZeile gets it back; the row must not
  // outlive it.
  const int item = m_tabelle.InsertItem(row, command->m_Befehl, command);
  if (item >= 0)
    ZeileSetzen(item, *command);
  return item;
}

void CRapportEditDialog::TabelleFuellen() {
  if (!m_tabelle.GetSafeHwnd())
    return;
  // Emptied before the test, so that setting no Rapport clears the table.
  m_tabelle.DeleteAllItems();
  if (!m_pRapport)
    return;
  m_tabelle.SetBatchInsertMode(true);
  int row = 0;
  for (CRapportBefehl* command : m_pRapport->m_Befehle)
    ZeileEinfuegen(row++, command);
  m_tabelle.SetBatchInsertMode(false);
  m_tabelle.AutosizeColumnWidth(-1);
}

void CRapportEditDialog::Waehlen(int row) {
  // The old selection is dropped first, so one row at most stays selected; a negative row only
  // clears.
  m_tabelle.SetNoSelection();
  if (row >= 0)
    m_tabelle.SetCurSel(row, true);
}

// The message for a missing selection is shown here, so callers simply return on -1. They ask for
// a Rapport first, and without one nothing is shown.
int CRapportEditDialog::GewaehlteZeile(CRapportBefehl*& command) {
  const int row = m_tabelle.GetSafeHwnd() ? m_tabelle.GetSelectedItem() : -1;
  command = row >= 0 ? m_tabelle.GetItemDataPtr(row) : nullptr;
  if (!command) {
    EditorKeineAuswahl();
    return -1;
  }
  return row;
}

void CRapportEditDialog::ZeileVerschieben(int from, int to) {
  // The pointer has to be read before the row is deleted. The target counts rows after the
  // removal: in A B C D, moving row 1 to 2 leaves A C D and inserts B at 2, giving A C B D.
  CRapportBefehl* command = m_tabelle.GetItemDataPtr(from);
  m_tabelle.DeleteItem(from);
  Waehlen(ZeileEinfuegen(to, command));
}

// ---------------------------------------------------------------------------
// Moves

void CRapportEditDialog::OnVor() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  if (row == 0) {
    g_editorTon();
    return;
  }
  // The row moves only when the Rapport reports that its line has moved; otherwise table and list
  // would show different orders. The other three moves work the same way.
  if (m_pRapport->BefehlAufwaerts(command))
    ZeileVerschieben(row, row - 1);
}

void CRapportEditDialog::OnHinten() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  if (row >= m_tabelle.GetItemCount() - 1) {
    g_editorTon();
    return;
  }
  if (m_pRapport->BefehlAbwaerts(command))
    ZeileVerschieben(row, row + 1);
}

void CRapportEditDialog::OnAnfang() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  if (row == 0) {
    g_editorTon();
    return;
  }
  if (m_pRapport->BefehlAnDenAnfang(command))
    ZeileVerschieben(row, 0);
}

void CRapportEditDialog::OnEnde() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  // Taken before the removal: of four rows the last is 3, and once one is taken out, inserting at
  // 3 appends.
  const int last = m_tabelle.GetItemCount() - 1;
  if (row >= last) {
    g_editorTon();
    return;
  }
  if (m_pRapport->BefehlAnsEnde(command))
    ZeileVerschieben(row, last);
}

// ---------------------------------------------------------------------------
// Editing lines

// The command dialog on the line; true on OK, with whether it changed. A
// changed line, or with the flag any line, takes the dialog's texts.
bool CRapportEditDialog::BefehlDialog(CRapportBefehl& command, bool always, bool& changed) {
  CRapportBefehlEditDialog dialog(this);
  dialog.LayoutWurzelSetzen(m_pLayoutWurzel);
  // The dialog works on its own copy of the texts, so Cancel leaves the line untouched.
  dialog.Laden(command);
  if (dialog.DoModal() != IDOK) {
    changed = false;
    return false;
  }
  // Has to come before Speichern, which would overwrite the texts compared with.
  changed = dialog.Unterscheidet(command);
  if (changed || always)
    dialog.Speichern(command);
  return true;
}

void CRapportEditDialog::OnBearbeiten() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  bool changed = false;
  // OK without a change leaves the Rapport's modified flag and the row as they are.
  if (!BefehlDialog(*command, false, changed) || !changed)
    return;
  m_pRapport->m_Geaendert = true;
  ZeileSetzen(row, *command);
}

// Cancel takes the fresh line away again and leaves the Rapport as it was,
// its modified flag included.
void CRapportEditDialog::OnNeu() {
  if (!m_pRapport || !m_tabelle.GetSafeHwnd())
    return;
  const int row = m_tabelle.GetSelectedItem();
  CRapportBefehl* after = row >= 0 ? m_tabelle.GetItemDataPtr(row) : nullptr;
  // Read before the line is inserted, so that Cancel can put the earlier state back.
  const bool modifiedBefore = m_pRapport->m_Geaendert;
  CRapportBefehl* fresh = after ? m_pRapport->BefehlEinfuegenNach(after) : m_pRapport->NeuerBefehl();
  bool changed = false;
  // With the flag set, OK stores the texts even when nothing was typed, so the new line is
  // classified in any case.
  if (!BefehlDialog(*fresh, true, changed)) {
    m_pRapport->BefehlEntfernen(fresh);
    m_pRapport->m_Geaendert = modifiedBefore;
    return;
  }
  // Right below the selected row, or at the end without a selection, matching the place the
  // Rapport gave the line.
  Waehlen(ZeileEinfuegen(after ? row + 1 : m_tabelle.GetItemCount(), fresh));
}

void CRapportEditDialog::OnLoeschen() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  if (AfxMessageBox(FormatDllString1(IDS_PARAM_LOESCHEN, command->m_Befehl.GetString()), MB_YESNO | MB_ICONQUESTION) !=
      IDYES)
    return;
  m_pRapport->BefehlEntfernen(command);
  // Follows at once, so that no row points to a line that has left the Rapport.
  m_tabelle.DeleteItem(row);
  m_tabelle.SetNoSelection();
}

void CRapportEditDialog::OnDuplizieren() {
  CRapportBefehl* command = nullptr;
  const int row = m_pRapport ? GewaehlteZeile(command) : -1;
  if (row < 0)
    return;
  CRapportBefehl* copy = m_pRapport->BefehlEinfuegenNach(command);
  *copy = *command;
  Waehlen(ZeileEinfuegen(row + 1, copy));
}

// The other Rapport's lines are taken as they stand before the first is
// inserted, so that a Rapport inserted into itself doubles once.
void CRapportEditDialog::OnEinfuegen() {
  if (!m_pRapport)
    return;
  UpdateData(TRUE);
  // Without a selected entry this gives -1, which ends in the message below.
  const int number = m_rapports.GetSelectedItemData(-1);
  CRapport* other = number >= 0 && m_pListe ? m_pListe->RapportZuNummer(number) : nullptr;
  if (!other) {
    EditorKeineAuswahl();
    return;
  }
  CString question;
  question.Format(L"%s: %s?", LoadDllString(IDS_EDITOR_TIP_RAPPORT).GetString(), other->m_Name.GetString());
  if (AfxMessageBox(question, MB_OKCANCEL | MB_ICONQUESTION) != IDOK)
    return;
  if (other->m_Befehle.empty()) {
    AfxMessageBox(other->m_Name + L" is empty.", MB_OK);
    return;
  }
  const std::vector<CRapportBefehl*> lines = other->m_Befehle;
  int row = m_tabelle.GetSelectedItem();
  CRapportBefehl* after = row >= 0 ? m_tabelle.GetItemDataPtr(row) : nullptr;
  // Without a selection the first copy is appended, and row starts at the last row so that ++row
  // gives the end. Each copy then becomes the place for the next, which keeps their order: with
  // row 2 selected, three lines land in rows 3, 4 and 5.
  if (!after)
    row = m_tabelle.GetItemCount() - 1;
  int last = -1;
  for (const CRapportBefehl* line : lines) {
    CRapportBefehl* copy = after ? m_pRapport->BefehlEinfuegenNach(after) : m_pRapport->NeuerBefehl();
    *copy = *line;
    after = copy;
    last = ZeileEinfuegen(++row, copy);
  }
  Waehlen(last);
}

// "old=new": leading blanks are skipped; the old text ends at the first
// "=". The command text changes too, so each line is classified again.
void CRapportEditDialog::OnErsetzen() {
  if (!m_pRapport)
    return;
  UpdateData(TRUE);
  CString text = m_ersetzung;
  text.TrimLeft(L' ');
  // "  A=B=C" gives the old text "A" and the replacement "B=C".
  const int equals = text.Find(L'=');
  if (equals < 0)
    return;
  const CString old = text.Left(equals);
  const CString replacement = text.Mid(equals + 1);
  // Both sides are needed: "A=" does nothing, so a text cannot be deleted this way.
  if (replacement.IsEmpty() || old.IsEmpty())
    return;
  for (CRapportBefehl* command : m_pRapport->m_Befehle) {
    EditorErsetzenIn(command->m_Befehl, old, replacement);
    command->UeberallErsetzen(old, replacement);
    // The written copies follow, as the call parameters and the automatic
    // definitions are read from them.
    FernbedienArgumente& args = command->m_Argumente;
    for (CString* arg : {&args.m_Arg1, &args.m_Arg2, &args.m_Arg3, &args.m_Arg4, &args.m_Arg5})
      EditorErsetzenIn(*arg, old, replacement);
    for (CString* key : {&command->m_Clavis.m_Mode, &command->m_Clavis.m_Channel, &command->m_Clavis.m_Location,
                         &command->m_Clavis.m_Instrument, &command->m_Clavis.m_Parameter, &command->m_Clavis.m_Sensor})
      EditorErsetzenIn(*key, old, replacement);
    command->Klassifizieren();
  }
  // Set even when no line contained the old text.
  m_pRapport->m_Geaendert = true;
  // Texts and pictures of any row may have changed, so the table is built anew; the selection is
  // lost with it.
  TabelleFuellen();
}

void CRapportEditDialog::OnParameter() {
  if (!m_pRapport)
    return;
  CRapportParamEditDialog dialog(this);
  dialog.RapportSetzen(m_pRapport, m_pSee);
  dialog.DoModal();
}

// ---------------------------------------------------------------------------
// Name, auxiliary flag and type

// A refused name, or one the page did not take, gives way to the
// Rapport's own again.
void CRapportEditDialog::OnNameVerlassen() {
  if (!m_pRapport || !m_offen)
    return;
  UpdateData(TRUE);
  if (m_name == m_pRapport->m_Name)
    return;
  // The page does the renaming. Afterwards m_pRapport is tested again, since RapportSetzen could
  // have changed it during the call, and its name is compared to see whether the new one was
  // taken.
  const bool renamed = m_pSeite && m_pSeite->RapportUmbenennen(m_name);
  if (m_pRapport && (!renamed || m_pRapport->m_Name != m_name)) {
    m_name = m_pRapport->m_Name;
    UpdateData(FALSE);
  }
}

void CRapportEditDialog::OnHilfs() {
  if (!m_pRapport)
    return;
  UpdateData(TRUE);
  // Only the auxiliary bit changes here; the type bits stay.
  if (m_hilfs)
    m_pRapport->m_Flags |= CRapportSpeicher::kHilfsRapport;
  else
    m_pRapport->m_Flags &= ~CRapportSpeicher::kHilfsRapport;
  m_pRapport->m_Geaendert = true;
}

void CRapportEditDialog::OnTyp() {
  if (!m_pRapport)
    return;
  UpdateData(TRUE);
  // The word is built anew from both controls, so the bit of the former type does not remain:
  // index 1 with the box ticked gives 4 together with kHilfsRapport.
  m_pRapport->m_Flags = TypBit(m_typ) | (m_hilfs ? CRapportSpeicher::kHilfsRapport : 0);
  m_pRapport->m_Geaendert = true;
}
