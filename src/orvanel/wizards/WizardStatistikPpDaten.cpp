// The statistics wizard's data page: the items' rows, their choice lists
// from the selected measurements' protocol data, the dependency check of
// the key parts and the named parameter sets.
#include "orvanel/wizards/WizardStatistikPpDaten.h"

#include <fannulo/SeaLookup.h>
#include <varnholt/format/Palvorn.h>
#include <wessamir/access/DatabaseAccessor.h>
#include <wessamir/maindata/MainDataTable.h>
#include <wessamir/protocol/ProtocolTable.h>
#include <wessamir/tables/IdNamePair.h>
#include <wessamir/tables/TemporaryTable.h>

#include <algorithm>
#include <cwctype>

#include "orvanel/OrvanelModule.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/wizards/StatistikEintrag.h"
#include "orvanel/wizards/StatistikZeilen.h"
#include "orvanel/wizards/WizardStatistikPS.h"
#include "resource.h"

namespace {

constexpr COLORREF kSchwarz = RGB(0, 0, 0);
constexpr COLORREF kWeiss = RGB(255, 255, 255);
// No entry is chosen when a combo cell is made; its text is set after.
constexpr int kKeinEintrag = -2;

// The key's parts by name: the columns show them in another order than the
// key keeps them, and the channel carries the sensor after a comma.
struct SchluesselSpalte {
  // The list column this entry serves, from 1 to 5. Column 0 and the type and test bench columns
  // have no entry, which is how the other methods tell them from key parts.
  int spalte;
  CWizardStatistikPpDaten::Auswahl liste;
  // A function rather than a reference, so CMember's static object is read only when needed and
  // this table does not depend on the order in which static objects are initialised.
  const CMember& (*member)();
  CString (*lesen)(const CPalvornMFC& key);
  void (*setzen)(CPalvornMFC& key, const CString& text);
  // Turns a shown name into the id and name pair that the protocol table takes as a restriction.
  CIdNamePair (CProtocolTable::*id)(const CString& name);
};

const CMember& MemberZustand() { return CMember::MODE; }
const CMember& MemberInstrument() { return CMember::INSTRUMENT; }
const CMember& MemberKanal() { return CMember::CHANNEL; }
const CMember& MemberLocation() { return CMember::LOCATION; }
const CMember& MemberParameter() { return CMember::PARAMETER; }

// Columns 1 to 5 must each have an entry, because the dependency check dereferences the lookup for
// them without a null test. Their order from left to right is also the order of dependency: each
// part is restricted by those before it.
const SchluesselSpalte kSchluesselSpalten[] = {
    {1, CWizardStatistikPpDaten::kZustaende, MemberZustand, [](const CPalvornMFC& k) { return k.Mode(); },
     [](CPalvornMFC& k, const CString& t) { k.Mode(t); }, &CProtocolTable::GetModeId},
    {2, CWizardStatistikPpDaten::kInstrumente, MemberInstrument, [](const CPalvornMFC& k) { return k.Instrument(); },
     [](CPalvornMFC& k, const CString& t) { k.Instrument(t); }, &CProtocolTable::GetInstrumentId},
    {3, CWizardStatistikPpDaten::kKanaele, MemberKanal, [](const CPalvornMFC& k) { return k.GetChanPlusSensor(); },
     [](CPalvornMFC& k, const CString& t) { k.SetChanPlusSensor(t); }, &CProtocolTable::GetChannelId},
    {4, CWizardStatistikPpDaten::kLocations, MemberLocation, [](const CPalvornMFC& k) { return k.Location(); },
     [](CPalvornMFC& k, const CString& t) { k.Location(t); }, &CProtocolTable::GetLocationId},
    {5, CWizardStatistikPpDaten::kParameter, MemberParameter, [](const CPalvornMFC& k) { return k.Parameter(); },
     [](CPalvornMFC& k, const CString& t) { k.Parameter(t); }, &CProtocolTable::GetParameterId},
};

// Null means that the column is no key part; callers branch on it to reach the name, type or test
// bench.
const SchluesselSpalte* SchluesselTeil(int column) {
  for (const SchluesselSpalte& part : kSchluesselSpalten)
    if (part.spalte == column)
      return &part;
  return nullptr;
}

bool IstStern(const CString& text) { return text == CPalvornMFC::Asterisk(); }

struct Knopf {
  UINT id;
  UINT icon;
  UINT tip;
};
const Knopf kKnoepfe[] = {{IDC_STD_NEU, IDI_RAPPORT_NEU, IDS_STATISTIK_TIP_NEU},
                          {IDC_STD_DUPLIZIEREN, IDI_BEFEHL_DUPLIZIEREN, IDS_STATISTIK_TIP_DUPLIZIEREN},
                          {IDC_STD_ENTFERNEN, IDI_RAPPORT_LOESCHEN, IDS_STATISTIK_TIP_ENTFERNEN},
                          {IDC_STD_ALLE_ENTFERNEN, IDI_STATISTIK_ALLE_ENTFERNEN, IDS_STATISTIK_TIP_ALLE_ENTFERNEN}};

struct Spalte {
  UINT titel;
  int breite;
};
// The position is the column number, so this order must agree with the column numbers in
// kSchluesselSpalten: position 3 is the channel title, and entry 3 there reads the channel.
const Spalte kSpaltenKoepfe[CWizardStatistikPpDaten::kSpalten] = {
    {IDS_STATISTIK_SPALTE_BEZEICHNUNG, 100}, {IDS_SPALTE_ZUSTAND, 59}, {IDS_SPALTE_INSTRUMENT, 59},
    {IDS_SPALTE_KANAL, 59},                  {IDS_SPALTE_LOCATION, 59}, {IDS_SPALTE_PARAMETER, 59},
    {IDS_SPALTE_TYP, 59},                    {IDS_SPALTE_PRUEFSTAND, 59}};

void PaareEintragen(CWizardStatistikPpDaten::Auswahlliste& list, const CIdNamePairList& pairs) {
  for (const CIdNamePair& pair : pairs)
    list.emplace(pair.ID(), pair.Name());
}

}  // namespace

BEGIN_MESSAGE_MAP(CWizardStatistikPpDaten, CPropertyPage)
ON_NOTIFY(LVN_COLUMNCLICK, IDC_STD_LISTE, OnSpaltenKlick)
ON_BN_CLICKED(IDC_STD_NEU, OnNeu)
ON_BN_CLICKED(IDC_STD_DUPLIZIEREN, OnDuplizieren)
ON_BN_CLICKED(IDC_STD_ENTFERNEN, OnEntfernen)
ON_BN_CLICKED(IDC_STD_ALLE_ENTFERNEN, OnAlleEntfernen)
ON_BN_CLICKED(IDC_STD_LADEN, OnLaden)
ON_BN_CLICKED(IDC_STD_SPEICHERN, OnSpeichern)
ON_BN_CLICKED(IDC_STD_VERGESSEN, OnVergessen)
ON_BN_CLICKED(IDC_STD_ABHAENGIGKEITEN, OnAbhaengigkeiten)
END_MESSAGE_MAP()

CWizardStatistikPpDaten::CWizardStatistikPpDaten(CWizardStatistikPS* sheet) : m_pSheet(sheet) {
  {
    CSwitchResourceDefault source(OrvanelDLL.hModule);
    Construct(IDD_WIZARD_STATISTIK_DATEN, 0);
  }
  m_psp.dwFlags &= ~PSP_HASHELP;
  // The wildcard goes in before anything is loaded, so every choice list offers it even when there
  // is no database table.
  for (Auswahlliste& list : m_auswahl)
    list.emplace(CIdNamePair::WILDCARD_ID, CPalvornMFC::Asterisk());
}

CWizardStatistikPpDaten::~CWizardStatistikPpDaten() = default;

void CWizardStatistikPpDaten::DoDataExchange(CDataExchange* dx) {
  CPropertyPage::DoDataExchange(dx);
  // The list and the combo box get their windows through this exchange. Methods that may run
  // earlier test the combo box's handle first.
  DDX_Control(dx, IDC_STD_LISTE, m_liste);
  DDX_Control(dx, IDC_STD_SATZ, m_satzCombo);
  DDX_Check(dx, IDC_STD_ABHAENGIGKEITEN, m_abhaengigkeiten);
}

BOOL CWizardStatistikPpDaten::OnInitDialog() {
  // The base call runs the data exchange that attaches m_liste and m_satzCombo, so it has to come
  // before any use of them.
  CPropertyPage::OnInitDialog();
  m_liste.SetFullRowSelect();
  // A click narrows the choices of a cell, and a changed cell is written back to its item. The
  // callbacks capture this, which is valid because the list is a member of the page.
  m_liste.m_fnOnClick = [this](int row, int column) { AuswahlEinschraenken(row, column); };
  m_liste.m_fnOnItemStateChange = [this](int row, int column) { ZelleUebernehmen(row, column); };
  // A dialog made again starts with unrestricted lists.
  m_abgeloest.clear();
  AuswahllistenLaden();
  // The columns must exist before rows are inserted; the rows follow in OnSetActive.
  for (int column = 0; column < kSpalten; ++column)
    m_liste.InsertColumn(column, LoadDllString(kSpaltenKoepfe[column].titel), LVCFMT_LEFT,
                         kSpaltenKoepfe[column].breite);
  m_liste.AutosizeColumnWidth(-1);
  // An editable combo box lets the user type the name of a set that does not exist yet.
  m_satzCombo.Editable(true);
  const bool tips = m_tips.Create(this) != FALSE;
  for (const Knopf& knopf : kKnoepfe) {
    CWnd* button = GetDlgItem(static_cast<int>(knopf.id));
    if (!button)
      continue;
    // With LR_SHARED the system owns the icons, so the page keeps no handles and destroys none.
    if (HANDLE icon = ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(knopf.icon), IMAGE_ICON, 16, 16,
                                   LR_SHARED))
      button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    if (tips)
      m_tips.AddTool(button, LoadDllString(knopf.tip));
  }
  if (tips)
    m_tips.Activate(TRUE);
  return TRUE;
}

BOOL CWizardStatistikPpDaten::PreTranslateMessage(MSG* message) {
  // Messages can arrive before the tooltip window exists, hence the handle test.
  if (m_tips.GetSafeHwnd())
    m_tips.RelayEvent(message);
  return CPropertyPage::PreTranslateMessage(message);
}

// Names of ids met first win; every list keeps its wildcard entry first.
void CWizardStatistikPpDaten::AuswahllistenLaden() {
  for (Auswahlliste& list : m_auswahl)
    ListeAbloesen(list);
  // Either table may be absent. The lists it would fill then offer only the wildcard.
  CProtocolTable* protocol = m_pSheet->Protokoll();
  CMainDataTable* main = m_pSheet->Hauptdaten();
  try {
    if (protocol) {
      CIdNamePalvornList keys;
      protocol->GetPalvornList(keys, m_pSheet->TemporaereTabelle());
      for (const CIdNamePalvorn& key : keys)
        for (const SchluesselSpalte& part : kSchluesselSpalten) {
          // Entries go in by id, so a part that occurs in many keys is listed once: two keys with
          // the same instrument id give one instrument entry.
          const CIdNamePair pair = key.GetMember(part.member());
          m_auswahl[part.liste].emplace(pair.ID(), pair.Name());
        }
    }
    if (main) {
      CIdNamePairList pairs;
      main->GetTypeList(pairs, false);
      PaareEintragen(m_auswahl[kTypen], pairs);
      main->GetBenchList(pairs, false);
      PaareEintragen(m_auswahl[kPruefstaende], pairs);
    }
  } catch (const CDatabaseAccessorException& error) {
    // Whatever was loaded before the error stays in the lists, and the page can still be used.
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  }
}

// The cells hold pointers to the texts of the list: the old entries stay
// alive until the dialog is made again.
void CWizardStatistikPpDaten::ListeAbloesen(Auswahlliste& list) {
  // Moving hands over the entries instead of copying them, so the texts that cells point to are
  // not destroyed.
  m_abgeloest.push_back(std::move(list));
  // A moved-from container has no guaranteed content, so it is replaced by a fresh one before the
  // wildcard is added.
  list = Auswahlliste();
  list.emplace(CIdNamePair::WILDCARD_ID, CPalvornMFC::Asterisk());
}

// Must not be called for column 0, which has no choices and would get the test bench list; the
// callers start at column 1.
CWizardStatistikPpDaten::Auswahlliste& CWizardStatistikPpDaten::SpaltenAuswahl(int column) {
  if (const SchluesselSpalte* part = SchluesselTeil(column))
    return m_auswahl[part->liste];
  return m_auswahl[column == kTypSpalte ? kTypen : kPruefstaende];
}

CString CWizardStatistikPpDaten::SpaltenText(const CStatistikEintrag& item, int column) {
  if (column == 0)
    return item.m_name;
  if (const SchluesselSpalte* part = SchluesselTeil(column))
    return part->lesen(item.m_schluessel);
  return column == kTypSpalte ? item.m_typ : item.m_pruefstand;
}

// Unlike SpaltenText, which treats any other column as the test bench, this tests for it
// explicitly, so an unknown column changes nothing.
void CWizardStatistikPpDaten::SpalteSetzen(CStatistikEintrag& item, int column, const CString& text) {
  if (column == 0)
    item.m_name = text;
  else if (const SchluesselSpalte* part = SchluesselTeil(column))
    part->setzen(item.m_schluessel, text);
  else if (column == kTypSpalte)
    item.m_typ = text;
  else if (column == kTypSpalte + 1)
    item.m_pruefstand = text;
}

// Returns the item stored with the row. Callers test the result for null, for example when no row
// is selected.
CStatistikEintrag* CWizardStatistikPpDaten::ZeilenEintrag(int row) {
  return StatistikZeilen::EintragDerZeile(m_liste, *m_pSheet, row);
}

void CWizardStatistikPpDaten::ListeFuellen() {
  // Each item goes through ZeileEinfuegen, so the sort order comes from the insertions and no
  // separate sort is needed.
  StatistikZeilen::Fuellen(m_liste, *m_pSheet, [this](CStatistikEintrag* item) { ZeileEinfuegen(item); });
}

// Lower bound over the sort column: among equal texts the newest row is
// first.
int CWizardStatistikPpDaten::ZeileEinfuegen(CStatistikEintrag* item) {
  // The search needs the rows already present to be sorted by the same column, which is why a new
  // sort column refills the whole list. An edited cell does not move its row until the next
  // refill.
  const CString text = SpaltenText(*item, m_sortierSpalte);
  int low = 0;
  int high = m_liste.GetItemCount();
  // Inserting C into A, C, C, E: the middle row 2 is not smaller, so high becomes 2, then row 1
  // makes it 1; row 0 is smaller, so low becomes 1 and the new row lands ahead of both C rows.
  while (low < high) {
    const int middle = low + (high - low) / 2;
    const CStatistikEintrag* other = ZeilenEintrag(middle);
    if (other && CompareOrdinal(SpaltenText(*other, m_sortierSpalte), text) < 0)
      low = middle + 1;
    else
      high = middle;
  }
  // The row has to exist before the check, which reads the item from it and colours its cells.
  ZeileAnlegen(item, low);
  AbhaengigkeitenPruefen(low);
  return low;
}

void CWizardStatistikPpDaten::ZeileAnlegen(CStatistikEintrag* item, int row) {
  // The item pointer is stored as the row's data; the sheet keeps ownership.
  m_liste.InsertItem(row, item->m_name, item);
  m_liste.SetEdit(row, 0, true);
  for (int column = 1; column < kSpalten; ++column) {
    // All rows of a column point to the same list object in m_auswahl, so replacing its content
    // concerns the whole column.
    m_liste.SetComboBox(row, column, &SpaltenAuswahl(column), kKeinEintrag, kKeinEintrag);
    m_liste.SetComboStyle(row, column, true, 20);
    const CString text = SpaltenText(*item, column);
    m_liste.SetComboSelection(row, column, text);
    // A text the choices lack (a stored set from other measurements) is
    // still shown as the item has it.
    if (m_liste.GetComboText(row, column) != text)
      m_liste.SetItemText(row, column, text);
  }
}

// Walks the key parts from left to right and marks each value that the measurements do not contain
// together with the parts before it. Only the colour changes, never the item.
void CWizardStatistikPpDaten::AbhaengigkeitenPruefen(int row) {
  CStatistikEintrag* item = ZeilenEintrag(row);
  CProtocolTable* protocol = m_pSheet->Protokoll();
  // With the check off no colours are touched; switching it off refills the list, and the new rows
  // carry no marks.
  if (!m_abhaengigkeiten || !item || !protocol)
    return;
  const CTemporaryTable* table = m_pSheet->TemporaereTabelle();
  CIdNamePairList restrictions;
  // The colour is reset first, so a mark from an earlier check disappears once the value fits or
  // becomes the wildcard. The wildcard fits everything and needs no query.
  auto pruefen = [&](const SchluesselSpalte& part) {
    m_liste.SetItemColors(row, part.spalte, kSchwarz, kWeiss);
    const CString text = part.lesen(item->m_schluessel);
    if (IstStern(text))
      return;
    CIdNamePairList values;
    protocol->GetPalvornMemberValues(values, part.member(), restrictions, false, table);
    const bool fits = std::any_of(values.begin(), values.end(),
                                  [&](const CIdNamePair& value) { return value.Name() == text; });
    if (!fits)
      m_liste.SetItemColors(row, part.spalte, kSchwarz, kPasstNicht);
  };
  // A wildcard adds no restriction, so the parts to its right are tested only against the concrete
  // values before them.
  auto merken = [&](const SchluesselSpalte& part) {
    const CString text = part.lesen(item->m_schluessel);
    if (!IstStern(text))
      restrictions.push_back((protocol->*part.id)(text));
  };
  const SchluesselSpalte& mode = *SchluesselTeil(1);
  const SchluesselSpalte& instrument = *SchluesselTeil(2);
  try {
    // The instrument is checked only under a concrete mode.
    m_liste.SetItemColors(row, instrument.spalte, kSchwarz, kWeiss);
    // Under a wildcard mode pruefen is skipped, which is why the instrument's colour has been
    // reset separately above.
    if (!IstStern(mode.lesen(item->m_schluessel))) {
      merken(mode);
      pruefen(instrument);
    }
    // The instrument restricts the later parts even if the mode is a wildcard. With mode A,
    // instrument * and channel B, the channel is tested against A alone and the location against A
    // and B.
    merken(instrument);
    for (int column = 3; column <= 5; ++column) {
      const SchluesselSpalte& part = *SchluesselTeil(column);
      pruefen(part);
      // Nothing depends on the parameter, the last key part, so it need not be remembered.
      if (column < 5)
        merken(part);
    }
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
  }
}

void CWizardStatistikPpDaten::AuswahlEinschraenken(int row, int column) {
  const SchluesselSpalte* clicked = SchluesselTeil(column);
  CStatistikEintrag* item = ZeilenEintrag(row);
  CProtocolTable* protocol = m_pSheet->Protokoll();
  // The mode has nothing to its left to depend on, so its list stays complete, as do those of the
  // columns that are no key parts.
  if (!m_abhaengigkeiten || !clicked || column < 2 || !item || !protocol)
    return;
  CIdNamePairList restrictions;
  // Collects the concrete parts to the left of the clicked cell, in the same sense as the
  // dependency check, so the choices offered are those that would pass it.
  for (int left = 1; left < column; ++left) {
    const SchluesselSpalte& part = *SchluesselTeil(left);
    const CString text = part.lesen(item->m_schluessel);
    if (!IstStern(text))
      restrictions.push_back((protocol->*part.id)(text));
  }
  CIdNamePairList values;
  try {
    // The query runs before the list is touched, so a failure leaves the old choices in place.
    protocol->GetPalvornMemberValues(values, clicked->member(), restrictions, false, m_pSheet->TemporaereTabelle());
  } catch (const CDatabaseAccessorException& error) {
    AfxMessageBox(error.ErrorMessage(), MB_OK);
    return;
  }
  Auswahlliste& list = m_auswahl[clicked->liste];
  // Other cells may still show texts from the old entries, so these are set aside and not cleared.
  // The list is then rebuilt for the clicked row.
  ListeAbloesen(list);
  PaareEintragen(list, values);
  // Text and selection are read before the cell gets its new list, because both describe its
  // present state.
  const CString shown = m_liste.GetComboText(row, column);
  const int selected = m_liste.GetComboCurSel(row, column);
  m_liste.SetComboBox(row, column, &list, selected, kKeinEintrag);
  m_liste.SetComboStyle(row, column, true, 20);
  // A value that the narrowed choices no longer contain stays visible; opening the choices must
  // not change the item.
  if (m_liste.GetComboText(row, column) != shown)
    m_liste.SetItemText(row, column, shown);
}

void CWizardStatistikPpDaten::ZelleUebernehmen(int row, int column) {
  CStatistikEintrag* item = ZeilenEintrag(row);
  if (!item || column < 0 || column >= kSpalten)
    return;
  // The name is plain text and no key part, so neither the combo box text nor the dependency check
  // applies.
  if (column == 0) {
    item->m_name = m_liste.GetItemText(row, 0);
    return;
  }
  SpalteSetzen(*item, column, m_liste.GetComboText(row, column));
  // The check may recolour several cells, so it runs between switching the batch mode on and off.
  // It handles database errors itself, so they do not skip the switch back.
  m_liste.SetBatchInsertMode(true);
  AbhaengigkeitenPruefen(row);
  m_liste.SetBatchInsertMode(false);
  m_liste.SetNoSelection();
}

void CWizardStatistikPpDaten::ParametersatzListeFuellen() {
  if (!m_satzCombo.GetSafeHwnd())
    return;
  CString text;
  // ResetContent also clears the edit field, so a name being typed is saved here and put back
  // after the list is filled.
  m_satzCombo.GetWindowText(text);
  m_satzCombo.ResetContent();
  for (const CString& name : m_pSheet->Parametersaetze())
    m_satzCombo.AddString(name);
  m_satzCombo.SetWindowText(text);
}

void CWizardStatistikPpDaten::SortierenNach(int column) {
  if (column < 0 || column >= kSpalten)
    return;
  m_sortierSpalte = column;
  ListeFuellen();
}

void CWizardStatistikPpDaten::OnSpaltenKlick(NMHDR* header, LRESULT* result) {
  // For a column click, iSubItem holds the column number; SortierenNach ignores values outside the
  // table.
  SortierenNach(reinterpret_cast<NMLISTVIEW*>(header)->iSubItem);
  *result = 0;
}

void CWizardStatistikPpDaten::AbhaengigkeitenUmschalten() {
  // The check box must be read first, because the refill runs the dependency check for each row
  // and consults the switch there.
  UpdateData(TRUE);
  ListeFuellen();
}

BOOL CWizardStatistikPpDaten::OnSetActive() {
  const BOOL result = CPropertyPage::OnSetActive();
  // As the wizard's first step the page offers only Next.
  static_cast<CPropertySheet*>(m_pSheet)->SetWizardButtons(PSWIZB_NEXT);
  UpdateData(FALSE);
  ListeFuellen();
  ParametersatzListeFuellen();
  return result;
}

LRESULT CWizardStatistikPpDaten::OnWizardNext() {
  UpdateData(TRUE);
  // The computation runs before the wizard moves on, so the display page finds its results when it
  // is activated. Returning 0 lets the sheet go to the following page.
  m_pSheet->StatistikBerechnen();
  return 0;
}

// ---- items -------------------------------------------------------------------------------------------------------

void CWizardStatistikPpDaten::EintragNeu() {
  // The sheet takes ownership of the new item. The refill then places its row according to the
  // current sort column.
  m_pSheet->EintragAnhaengen(std::make_unique<CStatistikEintrag>());
  ListeFuellen();
}

void CWizardStatistikPpDaten::EintragDuplizieren() {
  const CStatistikEintrag* item = ZeilenEintrag(m_liste.GetSelectedItem());
  if (!item)
    return;
  m_pSheet->EintragAnhaengen(std::make_unique<CStatistikEintrag>(item->m_schluessel));
  ListeFuellen();
}

void CWizardStatistikPpDaten::EintragEntfernen() {
  const CStatistikEintrag* item = ZeilenEintrag(m_liste.GetSelectedItem());
  if (!item)
    return;
  // The graphs are wiped while the item still exists, because the display page hands its curves to
  // the plots as raw pointers. Deleting first could leave a plot with curves that are gone.
  m_pSheet->GrafikenWischen();
  m_pSheet->EintragLoeschen(item);
  ListeFuellen();
}

void CWizardStatistikPpDaten::AlleEintraegeEntfernen() {
  // The same order as for a single item: first the graphs, then the items that own the curves,
  // then the rows that point to them.
  m_pSheet->GrafikenWischen();
  m_pSheet->AlleEintraegeLoeschen();
  ListeFuellen();
}

// ---- parameter sets -----------------------------------------------------------------------------------------------

CString CWizardStatistikPpDaten::SatzNameLesen() {
  // Without a window the name read last is returned.
  if (m_satzCombo.GetSafeHwnd())
    m_satzCombo.GetWindowText(m_satzName);
  return m_satzName;
}

void CWizardStatistikPpDaten::SatzLaden() {
  const CString name = SatzNameLesen();
  // The length test comes first, so a name that is too long is never looked up and is reported as
  // not found. The leading "-" must match in loading, saving and forgetting: the name Test is kept
  // under "-Test".
  const bool found = name.GetLength() < kMaxNamenLaenge && m_pSheet->SeaLookup(lookup::read_only, L"-" + name);
  // The set's options are taken even when it has no item list.
  UpdateData(FALSE);
  if (!found) {
    AfxMessageBox(FormatDllString1(IDS_STATISTIK_SATZ_FEHLT, name), MB_OK | MB_ICONINFORMATION);
    return;
  }
  ListeFuellen();
}

void CWizardStatistikPpDaten::SatzSpeichern() {
  // Brings the check box into its field, so the set is written with the current setting.
  UpdateData(TRUE);
  const CString name = SatzNameLesen();
  // The same length limit as in loading, so every set that can be saved can also be loaded again.
  if (name.IsEmpty() || name.GetLength() >= kMaxNamenLaenge) {
    AfxMessageBox(LoadDllString(IDS_GRUPPE_NAME_FEHLT), MB_OK | MB_ICONINFORMATION);
    return;
  }
  // A blank or colon would break the set's keys and list lines.
  for (int i = 0; i < name.GetLength(); ++i)
    if (std::iswspace(static_cast<wint_t>(name[i])) || name[i] == L':') {
      AfxMessageBox(LoadDllString(IDS_STATISTIK_SATZ_NAME_UNGUELTIG), MB_OK | MB_ICONINFORMATION);
      return;
    }
  m_pSheet->SeaLookup(lookup::write, L"-" + name);
  std::vector<CString>& names = m_pSheet->Parametersaetze();
  // Saving under an existing name writes the set again but lists the name only once.
  if (std::find(names.begin(), names.end(), name) == names.end())
    names.push_back(name);
  ParametersatzListeFuellen();
  if (m_satzCombo.GetSafeHwnd()) {
    const int at = m_satzCombo.FindStringExact(-1, name);
    if (at != CB_ERR)
      m_satzCombo.SetCurSel(at);
  }
}

void CWizardStatistikPpDaten::SatzVergessen() {
  const CString name = SatzNameLesen();
  // Names of this length are refused on saving, so there is nothing to forget.
  if (name.GetLength() >= kMaxNamenLaenge)
    return;
  std::vector<CString>& names = m_pSheet->Parametersaetze();
  // remove moves the other names forward and erase cuts off the rest; a name that is not listed
  // leaves the list unchanged.
  names.erase(std::remove(names.begin(), names.end(), name), names.end());
  m_pSheet->SeaLookup(lookup::erase, L"-" + name);
  // The refill keeps the text in the edit field, so the forgotten name remains there and could be
  // saved again.
  ParametersatzListeFuellen();
}
