/*
 * Offers a catalogue of ready-made Rapport lines and turns the selected one into a command. Each
 * entry has a number that links the two language tables, the pictures and the list items, where it
 * travels as item data. OnWaehlen can pick a graphic module beforehand and keeps its layout and
 * module names; OnOK builds the command from the template and those names. The caller sets the
 * layout root before DoModal and reads Befehl after IDOK.
 */
#include "orvanel/rapport/RapportBefehlAssistent.h"

#include <algorithm>

#include <zandrel/GraphMod.h>
#include <zandrel/OutputWndContainer.h>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/data/DatenBox.h"
#include "orvanel/data/GraphikZuordnenDialog.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CRapportBefehlAssistent, CDialog3d)

BEGIN_MESSAGE_MAP(CRapportBefehlAssistent, CDialog3d)
ON_BN_CLICKED(IDC_ASSISTENT_WAEHLEN, OnWaehlen)
ON_NOTIFY(NM_DBLCLK, IDC_ASSISTENT_LISTE, OnDoppelklick)
END_MESSAGE_MAP()

namespace {

// Where a template takes the chosen names: the layout (L), the text box (T)
// or the plot (P).
constexpr const wchar_t* kVorlageLayout = L"\x1L";
// VorlageSetzen recognises these markers by address, not by content, so a template has to name the
// constants; repeating the literal would not do reliably.
constexpr const wchar_t* kVorlageTextbox = L"\x1T";
constexpr const wchar_t* kVorlagePlot = L"\x1P";

// Arguments and keys a row leaves out are null. The first key decides whether the keys are used at
// all, so a row with keys needs a Mode text.
struct SAssistentVorlage {
  int entry;
  const wchar_t* text;
  const wchar_t* command;
  const wchar_t* args[5];
  const wchar_t* keys[4];  // Mode, Channel, Location, Instrument; null for none
};

// Rows are found by their entry number, not by position. Text, command and placeholders all belong
// to the language, so the language decides which command is inserted, not just how it is labelled.
constexpr SAssistentVorlage kAssistentEnglisch[] = {
    {0, L"Close all layout pages", L"Layouts:CloseAll", {}, {}},
    {1, L"Wipe layout", L"Layouts:OnWipe", {kVorlageLayout}, {}},
    {2, L"Bring layout to front", L"Layouts:OnForeground", {kVorlageLayout}, {}},
    {3, L"Show text in text box", L"Layouts:DisplayText", {kVorlageLayout, kVorlageTextbox, L"Text"}, {}},
    {4, L"Define fixed parameter", L"Def:Const", {L"[parameter]", L"value", L"(label)"}, {}},
    {5, L"Define data parameter", L"Def:Var", {L"parameter", L"info name", L" ", L"3", L"6"}, {}},
    {6, L"Conditional: parameter exists", L"If:Def", {L"parameter name without [ ]"}, {}},
    {7, L"Conditional: text comparision", L"If:IsEqual", {L"parameter", L"compare text"}, {}},
    {8, L"Conditional: data exist", L"If:Data", {L"data name"}, {}},
    {9, L"Call sub-rapport", L"Call:(Rapport name)", {L"parameter list"}, {}},
    {10, L"Set label (jump target)", L"Label:(name)", {}, {}},
    {11, L"Goto command (jump to target)", L"Goto:(label name)", {}, {}},
    {12, L"Set 'show limits' option", L"Data:SetOption", {L"ShowLimits", L"0/1/2"}, {}},
    {13, L"Set display option", L"Data:SetOption", {L"option name", L"value"}, {}},
    {14,
     L"Set rectangle style",
     L"Layouts:SetRectStyle",
     {kVorlageLayout, kVorlagePlot, L"red", L"green", L"blue"},
     {L"for frame", L"transparent", L"frame width", L"frame padding"}},
    {15, L"Set plot style", L"Layouts:SetPlotStyle", {kVorlageLayout, kVorlagePlot, L"new title", L"1", L"1"}, {L"x-min", L"x-max"}},
    {16,
     L"Set bar graph scaling",
     L"Layouts:SetBarGraphStyle",
     {kVorlageLayout, kVorlagePlot, L"method", L"min value", L"max or factor"},
     {L"min. num. bars"}},
    {100, L"Close graphics assignment window", L"GraphMod:Close", {}, {}},
};

// Needs as many rows as the English table, because AssistentVorlageZu picks between the two arrays
// in one expression. The condition words differ but classify alike: "Wenn:IstGleich" and
// "If:IsEqual" both give code 3.
constexpr SAssistentVorlage kAssistentDeutsch[] = {
    {0, L"Alle Layouts schlie\u00dfen", L"Layouts:AlleSchliessen", {}, {}},
    {1, L"Layout Wischen", L"Layouts:OnWischen", {kVorlageLayout}, {}},
    {2, L"Layout in den Vordergrund", L"Layouts:OnVordergrund", {kVorlageLayout}, {}},
    {3, L"Text in Textbox anzeigen", L"Layouts:TextAnzeigen", {kVorlageLayout, kVorlageTextbox, L"Text"}, {}},
    {4, L"Definition eines festen Parameters", L"Def:Const", {L"Parameter", L"Wert", L"(Bezeichnung)"}, {}},
    {5, L"Definition eines Daten-Parameters", L"Def:Var", {L"Parameter", L"Info-Name", L"", L"3", L"6"}, {}},
    {6, L"Bedingung: Parameter existiert", L"Wenn:Definiert", {L"Parameter-Name ohne [ ]"}, {}},
    {7, L"Bedingung: Textvergleich", L"Wenn:IstGleich", {L"[Parameter]", L"Vergleichstext"}, {}},
    {8, L"Bedingung: Daten vorhanden", L"Wenn:Daten", {L"Daten-Name"}, {L"Pr\u00fcfz.", L"Kanal", L"Loc."}},
    {9, L"Unter-Rapport aufrufen", L"Call:(Rapport-Name)", {L"Parameter-Liste"}, {}},
    {10, L"Label (Sprungziel) setzen", L"Label:(Name)", {}, {}},
    {11, L"Goto-Befehl (Sprung-Befehl)", L"Goto:(Label-Name)", {}, {}},
    {12, L"Grenzen-Zeigen-Option setzen", L"Daten:OptionSetzen", {L"GrenzenZeigen", L"0/1/2"}, {}},
    {13, L"Darstellungs-Option setzen", L"Daten:OptionSetzen", {L"Optionsname", L"Wert"}, {}},
    {14,
     L"Rechteck-Stil einstellen",
     L"Layouts:SetRectStyle",
     {kVorlageLayout, kVorlagePlot, L"rot", L"gr\u00fcn", L"blau"},
     {L"f\u00fcr Rahmen", L"transparent", L"Rahmenbreite", L"Rahmen-Abstand"}},
    {15, L"Plot-Stil einstellen", L"Layouts:SetPlotStyle", {kVorlageLayout, kVorlagePlot, L"neuer Titel", L"1", L"1"}, {L"x-min", L"x-max"}},
    {16,
     L"Balkengrafik-Skala einstellen",
     L"Layouts:SetBarGraphStyle",
     {kVorlageLayout, kVorlagePlot, L"Methode", L"Min-Wert", L"Max oder Faktor"},
     {L"Min. Anz. Balken"}},
    {100, L"Grafik-Zuordnen-Fenster schlie\u00dfen", L"GraphMod:Schlie\u00dfen", {}, {}},
};

// Indexed by entry number, 0 to 16. Entry 100 lies outside and has its own constant below.
constexpr int kAssistentBilder[] = {2, 2, 2, 2, 10, 10, 9, 9, 9, 8, 6, 8, 1, 1, 3, 3, 3};
constexpr int kAssistentBildSchliessen = 3;

// Both arrays must have the same type, length included; with different lengths the choice would
// decay to a pointer and the loop would not compile. An unknown number, such as -1 for no
// selection, gives null.
const SAssistentVorlage* AssistentVorlageZu(int entry, bool german) {
  for (const SAssistentVorlage& v : german ? kAssistentDeutsch : kAssistentEnglisch)
    if (v.entry == entry)
      return &v;
  return nullptr;
}

}  // namespace

CRapportBefehlAssistent::CRapportBefehlAssistent(CWnd* parent)
    : CDialog3d(OrvanelDLL, IDD_RAPPORT_ASSISTENT, parent) {}

CRapportBefehlAssistent::~CRapportBefehlAssistent() = default;

// The sublanguage is dropped, so the German of Austria or Switzerland counts too.
bool CRapportBefehlAssistent::Deutsch() { return PRIMARYLANGID(AfxGetUserDefaultLanguage()) == LANG_GERMAN; }

// An unknown entry gives an empty text rather than null, so the result can be passed on unchecked.
const wchar_t* CRapportBefehlAssistent::EintragText(int entry, bool german) {
  const SAssistentVorlage* v = AssistentVorlageZu(entry, german);
  return v ? v->text : L"";
}

int CRapportBefehlAssistent::EintragBild(int entry) {
  if (entry == 100)
    return kAssistentBildSchliessen;
  // The range check covers negative numbers and gaps beyond the table; they get picture 0.
  return entry >= 0 && entry < static_cast<int>(std::size(kAssistentBilder)) ? kAssistentBilder[entry] : 0;
}

// These are exactly the entries whose templates contain the layout marker. A new template with a
// marker has to be added here, or OnOK will not ask about a missing module.
bool CRapportBefehlAssistent::BrauchtGrafikmodul(int entry) {
  switch (entry) {
  case 1:
  case 2:
  case 3:
  case 14:
  case 15:
  case 16:
    return true;
  default:
    return false;
  }
}

// The default also serves an entry of -1, since a module may be chosen before any entry is
// selected.
std::uint32_t CRapportBefehlAssistent::GrafikFilter(int entry) {
  switch (entry) {
  case 3:
    return 1;
  case 14:
    return 0;
  case 16:
    return 1024;
  default:
    return 9;
  }
}

// Fills in the chosen names and passes the result to the Setzen overload that fits. The layout is
// changed for the caller when it is empty, so later templates use the same default.
void CRapportBefehlAssistent::VorlageSetzen(int entry, bool german, CString& layout, const CString& module,
                                            CRapportBefehl& command) {
  if (layout.IsEmpty())
    layout = german ? L"Layout-Name" : L"layout name";
  // One chosen module serves as text box or plot; no template uses both markers.
  const CString textBox = !module.IsEmpty() ? module : CString(german ? L"Textbox-Name" : L"text box name");
  const CString plot = !module.IsEmpty() ? module : CString(german ? L"Plot-Name" : L"plot name");
  const SAssistentVorlage* v = AssistentVorlageZu(entry, german);
  // The command still gets a visible text, so an unknown entry does not leave the previous command
  // standing.
  if (!v) {
    command.Setzen(german ? L"(Hier stimmt etwas nicht...)" : L"(Something went wrong here...)", CString());
    return;
  }
  CString args[5];
  for (int i = 0; i < 5; ++i) {
    const wchar_t* a = v->args[i];
    if (!a)
      continue;
    // Pointer comparison on purpose: ordinary template texts fall through to the last branch and
    // are copied.
    if (a == kVorlageLayout)
      args[i] = layout;
    else if (a == kVorlageTextbox)
      args[i] = textBox;
    else if (a == kVorlagePlot)
      args[i] = plot;
    else
      args[i] = a;
  }
  // Rows with keys pass all five arguments, empty or not. German entry 8 takes this path, whereas
  // its English counterpart has no keys and ends in the shortest form.
  if (v->keys[0]) {
    // Part by part by name: the template's order is not the block's.
    FernbedienClavis keys;
    keys.m_Mode = v->keys[0];
    // Later keys may be missing: entry 16 has just one, and the others become empty.
    keys.m_Channel = v->keys[1] ? v->keys[1] : L"";
    keys.m_Location = v->keys[2] ? v->keys[2] : L"";
    keys.m_Instrument = v->keys[3] ? v->keys[3] : L"";
    command.Setzen(v->command, args[0], args[1], args[2], args[3], args[4], keys);
  } else if (!args[3].IsEmpty() || !args[4].IsEmpty()) {
    // Decided by the last filled arguments, not by their number: German entry 5 has an empty third
    // argument but "3" and "6" after it, so all five are passed.
    command.Setzen(v->command, args[0], args[1], args[2], args[3], args[4]);
  } else if (!args[1].IsEmpty() || !args[2].IsEmpty()) {
    command.Setzen(v->command, args[0], args[1], args[2]);
  } else {
    // Also serves templates without arguments, such as entry 0, with an empty first argument.
    command.Setzen(v->command, args[0]);
  }
}

// A default layout name is left behind in m_layout and used for the next template too.
void CRapportBefehlAssistent::VorlageVorbereiten(int entry) {
  VorlageSetzen(entry, Deutsch(), m_layout, m_modul, m_befehl);
}

void CRapportBefehlAssistent::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ASSISTENT_LISTE, m_liste);
  DDX_Text(pDX, IDC_ASSISTENT_AUSWAHL, m_auswahl);
}

BOOL CRapportBefehlAssistent::OnInitDialog() {
  // The base comes first, because the list has to be attached through DoDataExchange before the
  // code below uses m_liste.
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_ASSISTENT_LISTE, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDC_ASSISTENT_WAEHLEN, CEdges::BOTTOM());
  D3dLayoutChild(IDC_ASSISTENT_AUSWAHL, CEdges::BOTTOM_LEFT_RIGHT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  // An existing image list is not created twice. If creation fails, the catalogue is still filled,
  // just without pictures.
  if (!m_bilder.GetSafeHandle() && m_bilder.Create(12, 12, ILC_COLOR24 | ILC_MASK, 13, 1)) {
    m_bilder.SetBkColor(GetSysColor(COLOR_WINDOW));
    // Magenta is the mask colour, so those pixels of the bitmap are drawn transparent.
    if (m_bitmap.GetSafeHandle() || m_bitmap.LoadBitmap(IDB_RAPPORT_BEFEHLE))
      m_bilder.Add(&m_bitmap, RGB(255, 0, 255));
  }
  if (m_bilder.GetSafeHandle())
    m_liste.SetImageList(&m_bilder, LVSIL_SMALL);
  KatalogFuellen();
  return TRUE;
}

void CRapportBefehlAssistent::KatalogFuellen() {
  const bool german = Deutsch();
  // Emptied first, so that filling again does not double the entries.
  m_liste.DeleteAllItems();
  int widest = 0;
  for (int entry : kEintraege) {
    // The entry number is stored with the item because position and number differ at the end: the
    // item at position 17 is entry 100.
    m_liste.InsertItem(LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM, m_liste.GetItemCount(), EintragText(entry, german), 0, 0,
                       EintragBild(entry), static_cast<LPARAM>(entry));
    widest = std::max(widest, m_liste.GetStringWidth(EintragText(entry, german)));
  }
  // The list's columns are as wide as the longest entry with its picture.
  m_liste.SetColumnWidth(0, widest + 24);
}

// Returns the catalogue number, not the list position. Without a list window or a selection it is
// -1, which OnOK takes as nothing to do.
int CRapportBefehlAssistent::GewaehlterEintrag() const {
  if (!m_liste.GetSafeHwnd())
    return -1;
  const int item = m_liste.GetNextItem(-1, LVNI_SELECTED);
  return item < 0 ? -1 : static_cast<int>(m_liste.GetItemData(item));
}

// A box of its own stands for the line while the module is chosen; its
// assignments are dissolved again, so that no module keeps it as a user.
void CRapportBefehlAssistent::OnWaehlen() {
  // The entry just sets the filter for the choice. The names found are kept for whichever entry
  // OnOK takes later.
  const int entry = GewaehlterEintrag();
  CDatenBox box;
  box.Init(3, 0);
  box.NameSetzen(LoadDllString(IDS_NEUES_OBJEKT));
  box.DarstellOptionenSetzen(GrafikFilter(entry));
  CGraphikZuordnenDialog dialog(nullptr, nullptr, nullptr, this);
  dialog.LayoutWurzelSetzen(m_pLayoutWurzel);
  dialog.Vorgabe(&box);
  const INT_PTR answer = dialog.DoModal();
  POSITION pos = box.GraphMods().GetStartPosition();
  // Cancelling, or confirming without an assignment, leaves the earlier choice as it was.
  if (answer == IDOK && pos) {
    CString code;
    void* value = nullptr;
    // One step of the map is enough: the first assigned module is used and further ones are
    // ignored.
    box.GraphMods().GetNextAssoc(pos, code, value);
    if (auto* module = static_cast<CGraphMod*>(value)) {
      const CGraphMod* top = module->TopGraphModule();
      // A module that is its own top has no page around it. The layout name is then empty, and
      // VorlageSetzen puts the default in its place.
      const auto* page = top != module ? dynamic_cast<const CGOutputWndContainer*>(top) : nullptr;
      m_layout = page && page->LayoutName() ? page->LayoutName() : L"";
      m_modul = module->InstanceName();
      // The separator makes this text non-empty even when both names are empty, so OnOK sees that
      // a choice was made.
      m_auswahl = m_layout + L" / " + m_modul;
      UpdateData(FALSE);
    }
  }
  // Runs after cancelling as well, and before the local box goes out of scope.
  box.AlleGraphZuordnungenLoesen();
}

void CRapportBefehlAssistent::OnDoppelklick(NMHDR* header, LRESULT* result) {
  *result = 0;
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(header);
  // A double click beside the items reports -1 and must not confirm an earlier selection.
  if (activate->iItem < 0)
    return;
  // Takes the same way as the OK button, including the question about a missing module.
  OnOK();
}

void CRapportBefehlAssistent::OnOK() {
  const int entry = GewaehlterEintrag();
  // The dialog stays open until an entry is selected.
  if (entry < 0)
    return;
  UpdateData(TRUE);
  // Built before the question, so refusing leaves a prepared command in m_befehl although the
  // dialog stays open; the next OK overwrites it.
  VorlageVorbereiten(entry);
  // Continuing without a module leaves default names such as "layout name" in the command for the
  // user to replace.
  if (m_auswahl.IsEmpty() && BrauchtGrafikmodul(entry)) {
    const wchar_t* question = Deutsch() ? L"M\u00f6chten Sie auf die Wahl eines Grafikmoduls verzichten?"
                                        : L"You did not choose a graphics module. Continue anyway?";
    if (AfxMessageBox(question, MB_YESNO | MB_ICONQUESTION) != IDYES)
      return;
  }
  CDialog3d::OnOK();
}
