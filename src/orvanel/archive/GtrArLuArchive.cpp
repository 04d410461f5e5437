/*
 * Keeps the table of loaded archive files and turns their index entries into measurements of the
 * module's collection. The file dialog, the folder dialog and the remote commands all load through
 * ArchivHinzufuegen, which registers a path, has ArchivEinlesen scan, filter and read the file,
 * and drops the entry again when nothing came in; the caller then runs LadenAbschliessen once for
 * the whole batch. Archives are known by the id the collection gives them, and that id links the
 * table, the list box lines and the measurements. ModulAnbinden has to come first, since loading
 * and removing give up without a module. The list box is only a view, filled from the table when
 * the page becomes active.
 */
#include "orvanel/archive/GtrArLuArchive.h"

#include <dovrane/LibMgr.h>
#include <elsket/FilePaths.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <gervanti/FortschrittAnzeiger.h>
#include <sivrane/FolderDialog.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/StorageException.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <clocale>
#include <memory>
#include <set>
#include <vector>

#include "orvanel/archive/ArchivFilterFileDialog.h"
#include "orvanel/archive/ArchivLadenDialoge.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/Fernbedienung.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/OrvanelUhr.h"
#include "orvanel/archive/VorauswahlDialog.h"
#include "resource.h"

IMPLEMENT_DYNAMIC(CGtrArLuArchive, CGtrArLuSeite)

BEGIN_MESSAGE_MAP(CGtrArLuArchive, CGtrArLuSeite)
ON_WM_DESTROY()
ON_BN_CLICKED(IDC_ARCHIVE_HINZU, OnHinzufuegen)
ON_BN_CLICKED(IDC_ARCHIVE_NAMENSZUSATZ, OnNamenszusatz)
ON_BN_CLICKED(IDC_ARCHIVE_ORDNER, OnOrdner)
ON_BN_CLICKED(IDC_ARCHIVE_ENTFERNEN, OnEntfernen)
ON_BN_CLICKED(IDC_ARCHIVE_ALLE_ENTFERNEN, OnAlleEntfernen)
ON_BN_CLICKED(IDC_ARCHIVE_NEU_LESEN, OnNeuLesen)
ON_BN_CLICKED(IDC_ARCHIVE_AUFRAEUMEN, OnAufraeumen)
ON_BN_CLICKED(IDC_ARCHIVE_MARKIEREN, OnMarkieren)
ON_BN_CLICKED(IDC_ARCHIVE_GRUPPE, OnGruppe)
ON_BN_CLICKED(IDC_ARCHIVE_FILTER_DIALOG, OnFilterDialog)
ON_BN_CLICKED(IDC_ARCHIVE_FILTER, OnFilterSchalter)
ON_BN_CLICKED(IDC_ARCHIVE_PERSISTENZ, OnPersistenz)
END_MESSAGE_MAP()

namespace {

// The buttons in the order of their members, with icon (0 none) and tool tip.
struct SArchivKnopf {
  UINT id;
  UINT icon;
  UINT tip;
};
// DoDataExchange binds row i to m_knoepfe[i], so the row order fixes which member stands for which
// button. A new row needs the array size here, the loop bound there and the length of m_knoepfe
// changed together.
constexpr SArchivKnopf kArchivKnoepfe[10] = {
    {IDC_ARCHIVE_HINZU, IDI_ARCHIV_HINZU, IDS_ARCHIVE_LADEN},
    {IDC_ARCHIVE_ENTFERNEN, IDI_ARCHIV_ENTFERNEN, IDS_ARCHIV_TIP_ENTFERNEN},
    {IDC_ARCHIVE_ORDNER, IDI_ARCHIVE_ORDNER, IDS_ARCHIV_TIP_ORDNER},
    {IDC_ARCHIVE_ALLE_ENTFERNEN, IDI_ARCHIV_ALLE_ENTFERNEN, IDS_ARCHIV_TIP_ALLE},
    {IDC_ARCHIVE_NAMENSZUSATZ, IDI_ARCHIV_NAMENSZUSATZ, IDS_ARCHIV_TIP_NAMENSZUSATZ},
    {IDC_ARCHIVE_FILTER_DIALOG, IDI_ARCHIV_FILTER, IDS_ARCHIV_TIP_FILTER},
    {IDC_ARCHIVE_AUFRAEUMEN, 0, IDS_ARCHIV_TIP_AUFRAEUMEN},
    {IDC_ARCHIVE_NEU_LESEN, 0, IDS_ARCHIV_TIP_NEU_LESEN},
    {IDC_ARCHIVE_MARKIEREN, IDI_ARCHIV_MARKIEREN, IDS_ARCHIV_TIP_MARKIEREN},
    {IDC_ARCHIVE_GRUPPE, IDI_ARCHIV_GRUPPE, IDS_ARCHIV_TIP_GRUPPE},
};

// Counted in characters, not bytes. A multiple selection returns the folder and all chosen names
// in this one buffer, and the dialog fails when they do not fit.
constexpr int kArchivDateinamenPuffer = 260000;
// This limit and the next leave out the closing zero, so the callers pass the limit plus one as
// capacity: 199 characters need a buffer of 200.
constexpr int kArchivInfoWertGrenze = 199;
constexpr int kArchivTextGrenze = 79;

// The capacity includes the closing zero. Longer text is cut and still terminated: a capacity of
// 80 keeps the first 79 characters.
void ArchivTextKopieren(wchar_t* target, int capacity, const CString& text) {
  lstrcpynW(target, text.GetString(), capacity);
}

// The part of a path behind its last backslash; the whole path when it has
// none or only the first character is one.
CString ArchivHinterLetztemBackslash(const CString& path) {
  const int at = path.ReverseFind(L'\\');
  return at > 0 ? path.Mid(at + 1) : path;
}

// On failure the size is left as it was, so the caller must test the result before using it.
bool ArchivDateiGroesse(const CString& path, std::uint64_t& size) {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!::GetFileAttributesExW(path, GetFileExInfoStandard, &data))
    return false;
  // The cast comes before the shift, as shifting a 32-bit value by 32 is undefined. A high part of
  // 1 and a low part of 5 give 4294967301.
  size = (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  return true;
}

// "%s\n" of a text in category 1 with the style.
void ArchivAusgeben(PrWin::Style style, const CString& text) {
  // The text goes in as an argument and not as the format, so a percent sign in a file name is
  // printed as it stands.
  PrWin::Output(PrWin::General, style, L"%s\n", text.GetString());
}

// A new measurement of the collection for an archive's index entry.
CMessungReferenz* NeueMessungZu(CMessungReferenzSammlung& collection, const CGtrChunkInfo& entry, int archive) {
  // The measurement is part of the collection from here on, before its content is read. A caller
  // that rejects it later has to take it out again.
  CMessungReferenz* measurement = collection.NeueMessung();
  measurement->EigenschaftenSetzen(entry.time, entry.serial, entry.type, entry.baseType, entry.bench, entry.line);
  measurement->ErgebnisSetzen(static_cast<int>(entry.result), static_cast<int>(entry.kind),
                              static_cast<int>(entry.testProperties));
  measurement->TopErrorSetzen(entry.topError);
  // Archive id and chunk position are the pair by which MessungAusArchivLaden looks for a
  // measurement that is already loaded.
  measurement->HerkunftSetzen(-1, -1, archive, entry.position);
  return measurement;
}

}  // namespace

CGtrArLuArchive::CGtrArLuArchive(CCommandDispatcher* dispatcher)
    : CGtrArLuSeite(IDD_GTRARLU_ARCHIVE), m_dispatcher(dispatcher) {
  m_bis = OrvanelUhr::Jetzt();
  // The default period is the 24 hours before the page was made: 86400 seconds back from m_bis.
  m_von = m_bis - 86400;
  m_kapazitaet = kAnfangsKapazitaet;
  // The empty parentheses set every pointer to null. ArchivAnmelden takes null as "no object yet",
  // and the destructor deletes every slot, so uninitialised pointers would break both.
  m_liste = new ArchivEintrag*[m_kapazitaet]();
  m_pVorauswahl = new CVorauswahlDialog(nullptr);
  if (m_dispatcher)
    m_dispatcher->AddClient(CFernbedienung::kFernbedienen, this, &CGtrArLuArchive::OnFernbedienung, L"");
}

// The registration at the dispatcher stays: the dispatcher goes with the
// module, which deletes the page first.
CGtrArLuArchive::~CGtrArLuArchive() {
  delete m_pVorauswahl;
  // Runs to the capacity and not to m_anzahl, because removed entries stay allocated in the slots
  // behind the live ones. Deleting a null slot does nothing.
  for (int i = 0; i < m_kapazitaet; ++i)
    delete m_liste[i];
  delete[] m_liste;
  // Undoes the AddClient of the constructor, so the dispatcher must still exist when the page is
  // deleted.
  if (m_dispatcher)
    m_dispatcher->RemoveClient(CFernbedienung::kFernbedienen, this);
}

void CGtrArLuArchive::ModulAnbinden(CGtrArchivLumetra* module) {
  // Both pointers change together, so a set m_pSammlung implies a set m_pModul. The collection
  // lives in the module; null detaches the page from both.
  m_pModul = module;
  m_pSammlung = module ? &module->Messungen() : nullptr;
}

void CGtrArLuArchive::Arbeitsverzeichnis(const wchar_t* folder) {
  // Null clears the folder. A path of kPfadLaenge characters or more is cut.
  ArchivTextKopieren(m_arbeitsverzeichnis, kPfadLaenge, folder ? folder : L"");
}

// ---------------------------------------------------------------------------
// The window

BOOL CGtrArLuArchive::OnInitDialog() {
  const BOOL result = CGtrArLuSeite::OnInitDialog();
  using namespace ETSLayout;
  // The right column: its closing stretch takes the spare height, so the buttons keep their place
  // at the top while the list beside them grows both ways.
  CLayoutPane rechts(Vertical);
  rechts.Add(CLayoutPane(Horizontal).Item(IDC_ARCHIVE_HINZU, GrowWidth).Item(IDC_ARCHIVE_ENTFERNEN, GrowWidth))
      .Add(CLayoutPane(Horizontal).Item(IDC_ARCHIVE_ORDNER, GrowWidth).Item(IDC_ARCHIVE_ALLE_ENTFERNEN, GrowWidth))
      .Item(IDC_ARCHIVE_NAMENSZUSATZ, GrowWidth)
      .Add(CLayoutPane(Horizontal).Item(IDC_ARCHIVE_FILTER).Item(IDC_ARCHIVE_FILTER_DIALOG, GrowWidth))
      .Item(IDC_ARCHIVE_MINDESTGROESSE_TEXT, GrowWidth)
      .Item(IDC_ARCHIVE_MINDESTGROESSE, GrowWidth)
      .Add(CLayoutPane(Horizontal).Item(IDC_ARCHIVE_AUFRAEUMEN, GrowWidth).Item(IDC_ARCHIVE_NEU_LESEN, GrowWidth))
      .Add(CLayoutPane(Horizontal).Item(IDC_ARCHIVE_MARKIEREN, GrowWidth).Item(IDC_ARCHIVE_GRUPPE, GrowWidth))
      .Stretch();
  SetLayout(CLayoutPane(Vertical)
                .Item(IDC_ARCHIVE_TITEL, GrowWidth)
                .Add(CLayoutPane(Horizontal).Item(IDC_ARCHIVE_LISTE, GrowBoth).Add(rechts))
                .Item(IDC_ARCHIVE_PERSISTENZ, GrowWidth));
  for (const SArchivKnopf& knopf : kArchivKnoepfe) {
    if (!knopf.icon)
      continue;
    if (CWnd* button = GetDlgItem(knopf.id)) {
      // With LR_SHARED the system keeps the icon and frees it itself, so no handle is stored and
      // none may be destroyed here.
      const HICON icon = static_cast<HICON>(
          ::LoadImageW(OrvanelInstanceHandle(), MAKEINTRESOURCEW(knopf.icon), IMAGE_ICON, 16, 16, LR_SHARED));
      if (icon)
        button->SendMessage(BM_SETIMAGE, IMAGE_ICON, reinterpret_cast<LPARAM>(icon));
    }
  }
  // All ten buttons get a tool tip, also the two without an icon. The tips appear only because
  // PreTranslateMessage relays the mouse messages.
  if (m_tooltip.Create(this)) {
    for (const SArchivKnopf& knopf : kArchivKnoepfe)
      if (CWnd* button = GetDlgItem(knopf.id))
        m_tooltip.AddTool(button, LoadDllString(knopf.tip));
    m_tooltip.Activate(TRUE);
  }
  return result;
}

void CGtrArLuArchive::DoDataExchange(CDataExchange* pDX) {
  CGtrArLuSeite::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_ARCHIVE_LISTE, m_listBox);
  for (int i = 0; i < 10; ++i)
    DDX_Control(pDX, static_cast<int>(kArchivKnoepfe[i].id), m_knoepfe[i]);
  DDX_Check(pDX, IDC_ARCHIVE_PERSISTENZ, m_persistenz);
  DDX_Check(pDX, IDC_ARCHIVE_FILTER, m_filterAn);
  DDX_Text(pDX, IDC_ARCHIVE_MINDESTGROESSE, m_mindestgroesse);
}

BOOL CGtrArLuArchive::PreTranslateMessage(MSG* pMsg) {
  // The tool tip window is absent before OnInitDialog and after OnDestroy, hence the test of the
  // handle.
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.RelayEvent(pMsg);
  return CGtrArLuSeite::PreTranslateMessage(pMsg);
}

void CGtrArLuArchive::OnDestroy() {
  if (m_tooltip.GetSafeHwnd())
    m_tooltip.DestroyWindow();
  CGtrArLuSeite::OnDestroy();
}

BOOL CGtrArLuArchive::OnSetActive() {
  const BOOL shown = CGtrArLuSeite::OnSetActive();
  // Lines are added directly only while the page is showing, so archives loaded by a remote
  // command or behind another page get their line here. Refilling also drops the "[n]" counts that
  // ArchivHinzufuegen appended, as ZeilenText does not know them.
  ListBoxFuellen();
  FilterKnopfFreigeben();
  return shown;
}

BOOL CGtrArLuArchive::OnKillActive() {
  // Loading reads the members and not the controls, so the values are taken over before the page
  // is left.
  WerteUebernehmen();
  return CGtrArLuSeite::OnKillActive();
}

void CGtrArLuArchive::OnOK() {
  WerteUebernehmen();
  CGtrArLuSeite::OnOK();
}

// The window's values, when it exists; a minimum size that is no number
// keeps the last one.
void CGtrArLuArchive::WerteUebernehmen() {
  if (!GetSafeHwnd())
    return;
  BOOL translated = FALSE;
  // Read as a signed number: an empty or overflowing field reports no translation. Zero or a
  // negative value is accepted and switches the minimum size off, as the loaders test for at least
  // 1.
  const int kb = static_cast<int>(GetDlgItemInt(IDC_ARCHIVE_MINDESTGROESSE, &translated, TRUE));
  if (translated)
    m_mindestgroesse = kb;
  m_persistenz = IsDlgButtonChecked(IDC_ARCHIVE_PERSISTENZ) == BST_CHECKED ? 1 : 0;
  m_filterAn = IsDlgButtonChecked(IDC_ARCHIVE_FILTER) == BST_CHECKED ? 1 : 0;
}

void CGtrArLuArchive::FilterKnopfFreigeben() {
  // Follows m_filterAn and not the check box itself, so after a click WerteUebernehmen has to run
  // first.
  if (CWnd* button = GetSafeHwnd() ? GetDlgItem(IDC_ARCHIVE_FILTER_DIALOG) : nullptr)
    button->EnableWindow(m_filterAn != 0);
}

// Loading also works with no window or with another page in front; this test decides whether a
// wait cursor and a direct list line make sense.
bool CGtrArLuArchive::SeiteZeigtFenster() const { return IstAktiv() && m_listBox.GetSafeHwnd(); }

CString CGtrArLuArchive::ZeilenText(const ArchivEintrag& entry) {
  // A file name test with the addition new becomes test "new"; without an addition the file name
  // stands alone.
  if (entry.namenszusatz.IsEmpty())
    return entry.dateiName;
  CString text;
  text.Format(L"%s \"%s\"", entry.dateiName.GetString(), entry.namenszusatz.GetString());
  return text;
}

void CGtrArLuArchive::ListBoxFuellen() {
  if (!m_listBox.GetSafeHwnd())
    return;
  // The lines are made anew in table order and the width starts again at zero, so the scroll range
  // also shrinks after a wide line has gone.
  m_listBox.ResetContent();
  m_breitesteZeile = 0;
  m_listBox.SetHorizontalExtent(0);
  for (int i = 0; i < m_anzahl; ++i)
    ListBoxZeileHinzu(ZeilenText(*m_liste[i]), m_liste[i]->id);
}

void CGtrArLuArchive::ListBoxZeileHinzu(const CString& text, int id) {
  // The id travels as item data of the line. SelektierteId reads it from there, so the line order
  // need not match the table order.
  m_listBox.AddItem(text, id);
  CClientDC dc(&m_listBox);
  CFont* font = m_listBox.GetFont();
  // A fresh device context does not have the list box's font selected. Without this the width
  // would be measured in another font; the former font goes back in before the context is
  // released.
  CFont* before = font ? dc.SelectObject(font) : nullptr;
  const int width = dc.GetTextExtent(text).cx + 4;
  if (before)
    dc.SelectObject(before);
  // The extent only grows here. Deleting the widest line leaves it as it is until ListBoxFuellen
  // runs.
  if (width > m_breitesteZeile) {
    m_breitesteZeile = width;
    m_listBox.SetHorizontalExtent(width);
  }
}

// ---------------------------------------------------------------------------
// The list

ArchivEintrag* CGtrArLuArchive::EintragZuId(int id) const {
  // The pointer survives a growing table, since only the pointer array is replaced. After a
  // removal, though, the same object may be given to another archive, so it should not be kept.
  const int at = PositionZuId(id);
  return at >= 0 ? m_liste[at] : nullptr;
}

int CGtrArLuArchive::PositionZuId(int id) const {
  // Looks at the live part of the table only, so removed entries parked behind it are not found.
  // The result is -1 for an unknown id and also for the "all" id -1.
  for (int i = 0; i < m_anzahl; ++i)
    if (m_liste[i]->id == id)
      return i;
  return -1;
}

int CGtrArLuArchive::ArchivAnmelden(const CString& path) {
  if (!m_pSammlung)
    return -1;
  // The collection gives out the id. A path that is already in the table returns its id unchanged
  // and gets no second entry; a negative id means the path was not registered.
  const int id = m_pSammlung->ArchivEintragen(path, -1);
  if (id < 0 || EintragZuId(id))
    return id;
  // A full table doubles: with 100 of 100 slots used the new one has 200, the upper 100 null. The
  // objects stay where they are and only their pointers are copied.
  if (m_anzahl == m_kapazitaet) {
    const int doubled = m_kapazitaet * 2;
    auto** grown = new ArchivEintrag*[doubled]();
    for (int i = 0; i < m_kapazitaet; ++i)
      grown[i] = m_liste[i];
    delete[] m_liste;
    m_liste = grown;
    m_kapazitaet = doubled;
  }
  // Taken after the growth, because a reference into the old array would point to freed memory.
  ArchivEintrag*& slot = m_liste[m_anzahl];
  // A slot may still hold the object of a removed archive, which is used again. That is why all
  // its fields are set below and the name addition is emptied.
  if (!slot)
    slot = new ArchivEintrag;
  ++m_anzahl;
  slot->id = id;
  slot->dateiName = FileIO::stripFileName(path, 4);
  slot->namenszusatz.Empty();
  return id;
}

int CGtrArLuArchive::ArchivAnmelden(const wchar_t* path, const wchar_t* extension) {
  const int id = ArchivAnmelden(CString(path ? path : L""));
  // Without a given extension an entry that was already registered keeps its addition. A failed
  // registration has a negative id, finds no entry and changes nothing.
  if (extension && *extension)
    if (ArchivEintrag* entry = EintragZuId(id))
      entry->namenszusatz = extension;
  return id;
}

int CGtrArLuArchive::ArchivIdZu(const CString& path) const { return m_pSammlung ? m_pSammlung->ArchivId(path) : -1; }

CString CGtrArLuArchive::ArchivNameZu(int id) const {
  return m_pSammlung ? m_pSammlung->ArchivName(id) : CString();
}

void CGtrArLuArchive::ArchivInfo(int id) { AfxMessageBox(ArchivNameZu(id), MB_OK | MB_ICONINFORMATION); }

void CGtrArLuArchive::ArchiveAuflisten(CStringList& list) const {
  for (int i = 0; i < m_anzahl; ++i)
    list.AddTail(ArchivNameZu(m_liste[i]->id));
}

const CStringList& CGtrArLuArchive::GemerkteArchive() const {
  // The list is built anew at every call and the same object is returned, so a reference held from
  // before changes with the next call.
  m_gemerkt.RemoveAll();
  ArchiveAuflisten(m_gemerkt);
  return m_gemerkt;
}

// ---------------------------------------------------------------------------
// Reading

int CGtrArLuArchive::ArchivEinlesen(int id, const wchar_t* suffix, const wchar_t* extension) {
  // Works in two passes: a scan that lists the entries, then a second open and a walk over that
  // list. The result is the number of measurements added. Zero stands for every failure as well as
  // for a file in which all entries were known or filtered out, and the callers treat all of these
  // as "not loaded".
  if (!m_pModul || !m_pSammlung)
    return 0;
  const CString path = ArchivNameZu(id);
  if (path.IsEmpty()) {
    PrWin::Output(PrWin::General, PrWin::Error, L"No archive file for id %d in collection!\n", id);
    return 0;
  }
  std::unique_ptr<CWaitCursor> wait;
  if (SeiteZeigtFenster())
    wait = std::make_unique<CWaitCursor>();
  CGtrExtraktor* reader = m_pModul->Extraktor();
  // Exceptions are switched on for the scan only. The reader is shared through the module, so the
  // former setting has to be put back on every way out: the failed open, the finished scan and the
  // catch block.
  const bool before = reader->ExceptionsWerfen(true);
  try {
    if (!reader->ArchivOeffnen(path)) {
      reader->ExceptionsWerfen(before);
      ArchivAusgeben(PrWin::Error, FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path));
      return 0;
    }
    // Zero gives a warning and a negative result ends without a message; only a positive count
    // goes on to the second pass.
    const std::int64_t found = reader->ArchivBesichtigen();
    reader->ExceptionsWerfen(before);
    if (found == 0) {
      reader->ArchivSchliessen();
      ArchivAusgeben(PrWin::Warning, FormatDllString1(IDS_ARCHIV_KEINE_MESSUNGEN, path));
      return 0;
    }
    if (found < 0) {
      reader->ArchivSchliessen();
      return 0;
    }
  } catch (const CStorageException& error) {
    CString box;
    box.Format(L"%s\n%s", error.Text().GetString(), error.Where().GetString());
    AfxMessageBox(box, MB_OK);
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s:\n", path.GetString());
    PrWin::Output(PrWin::General, PrWin::Plain, L"%s [%s]\n", error.Text().GetString(), error.Where().GetString());
    reader->ExceptionsWerfen(before);
    reader->ArchivSchliessen();
    ArchivAusgeben(PrWin::Warning, FormatDllString1(IDS_ARCHIV_BEARBEITEN_FEHLER, path));
    return 0;
  }
  reader->ArchivSchliessen();

  // Gives the loaded text, the file name and the suffix, for example "a.rdt (2/5)" at the end when
  // ArchiveNeuEinlesen passes " (2/5)". The suffix brings its own leading space.
  CString caption = LoadDllString(IDS_DATEN_LESEN);
  caption += L"  ";
  caption += ArchivHinterLetztemBackslash(path);
  caption += suffix ? suffix : L"";

  std::unique_ptr<CFortschrittAnzeiger2> progress;
  const INT_PTR entries = reader->AnzahlEintraege();
  // One or two entries are read without a progress window. The pointer then stays null, so every
  // later use tests it.
  if (entries > 2) {
    progress = std::make_unique<CFortschrittAnzeiger2>(true);
    progress->BereichIst(static_cast<int>(entries));
    progress->AufDenSchirm();
    progress->Beschriftung(caption);
  }

  int duplicates = 0;
  int added = 0;
  // The entries were listed by the scan; opening again positions the file.
  // The file may have gone since: that is a failed open, not an exception
  // left to the caller.
  bool reopened = false;
  {
    const CExtraktorAusnahmen quiet(*reader, false);
    reopened = reader->ArchivOeffnen(path);
  }
  if (reopened) {
    CGtrChunkInfo filter;
    filter.type = m_nurTyp;
    filter.serial = m_nurSerNr;
    filter.bench = m_nurPrfst;
    filter.result = static_cast<std::uint32_t>(m_ergebnisAuswahl);
    // Only the start of the period fits into the filter entry; its end m_bis and the switch for
    // using the time are passed separately to FilterPasst.
    filter.time = m_von;
    bool infoFilter = false;
    for (const auto& name : m_infoName)
      infoFilter = infoFilter || name[0] != 0;
    const CString mode = m_mode;
    int number = 0;
    for (POSITION p = reader->StartEintraege(); p;) {
      const CGtrChunkInfo* entry = reader->NaechsterEintrag(p);
      if (!entry)
        break;
      // Counted before the checks, so the bar also moves on for duplicates and filtered entries.
      if (progress)
        progress->Fortschritt(++number);
      // The search covers the whole collection, so a measurement that came from another archive is
      // a duplicate too. It stands before the filter, so entries the filter would refuse are still
      // counted as duplicates.
      if (m_pSammlung->FindeMessung(entry->time, entry->serial, entry->type, entry->bench,
                                    static_cast<int>(entry->kind))) {
        ++duplicates;
        continue;
      }
      // The first filter stage needs the index entry alone and saves reading the content of
      // entries that cannot pass.
      if (m_filterAn && !CGtrExtraktor::FilterPasst(*entry, filter, m_bis, m_zeitBenutzen != 0))
        continue;
      CMessungReferenz* measurement = NeueMessungZu(*m_pSammlung, *entry, id);
      // A content that cannot be read ends the walk: this measurement is taken out again, the ones
      // added before it stay and are counted. The message is built first because it takes its
      // texts from the measurement.
      if (m_pModul->DatenInhaltEinlesen(measurement, path, extension) == 0) {
        CString text;
        text.Format(LoadDllString(IDS_MESSUNG_EINLESEN_FEHLER), measurement->ZeitText().GetString(),
                    measurement->Seriennummer().GetString(), path.GetString());
        ArchivAusgeben(PrWin::Plain, text);
        AfxMessageBox(text, MB_OK | MB_ICONERROR);
        m_pSammlung->MessungEntfernen(measurement);
        break;
      }
      // The second filter stage asks for properties and data that are there only once the content
      // is read. What fails here is removed again.
      if (m_filterAn) {
        bool passes = true;
        if (infoFilter)
          for (int i = 0; i < 3 && passes; ++i)
            passes = m_infoName[i][0] == 0 ||
                     m_pModul->DatenMessungHatEigenschaft(measurement, m_infoName[i], m_infoWert[i]);
        if (passes && !mode.IsEmpty())
          passes = m_pModul->DatenMessungHatDatenInMode(measurement, mode, m_datenArt);
        if (!passes) {
          m_pModul->MessungEntfernen(measurement);
          continue;
        }
      }
      ++added;
      // The measurement just read is already counted, so cancelling keeps everything loaded so far
      // and the caller sees a normal, smaller result.
      if (progress && progress->AbbruchGewuenscht())
        break;
    }
    reader->ArchivSchliessen();
  }
  if (progress) {
    progress->Verschwinden();
    progress.reset();
  }
  // With duplicates only their number is reported; the filter message appears when there were
  // neither duplicates nor additions. Five entries with three known ones print the 3 and return 2.
  if (duplicates > 0) {
    CString text;
    text.Format(L"%d doppelte Messungen ignoriert.", duplicates);
    ArchivAusgeben(PrWin::Plain, text);
  } else if (added == 0) {
    ArchivAusgeben(PrWin::Plain, FormatDllString1(IDS_ARCHIV_NICHTS_IM_FILTER, path));
  }
  return added;
}

bool CGtrArLuArchive::ArchivHinzufuegen(const wchar_t* path, bool showInList, const wchar_t* extension) {
  // Registering, reading and, when nothing came in, taking the entry back belong together, so a
  // failed load leaves no new line in the table. The caller still has to run LadenAbschliessen.
  const int id = ArchivAnmelden(CString(path ? path : L""));
  if (id < 0)
    return false;
  const int n = ArchivEinlesen(id, L"", extension);
  if (n == 0) {
    // No measurements need removing here, because ArchivEinlesen returned zero and so kept none.
    ArchivEntfernen(id, false);
    return false;
  }
  const bool withExtension = extension && *extension;
  ArchivEintrag* entry = EintragZuId(id);
  if (withExtension && entry)
    entry->namenszusatz = extension;
  // The direct line shows the number just read, such as test "new" [12]. With the page not
  // showing, the line comes from OnSetActive later, without the number.
  if (showInList && SeiteZeigtFenster() && entry) {
    CString line;
    if (withExtension)
      line.Format(L"%s \"%s\" [%d]", entry->dateiName.GetString(), extension, n);
    else
      line.Format(L"%s [%d]", entry->dateiName.GetString(), n);
    ListBoxZeileHinzu(line, id);
  }
  return true;
}

void CGtrArLuArchive::ArchiveNeuEinlesen() {
  // A dropped entry's place is taken by the last one, which is then read
  // in its turn: every entry of the start is read once.
  const int n = m_anzahl;
  // Traced with A, B, C where B fails: A is read and pos becomes 1; B is dropped and C moves into
  // place 1; pos stays there and C is read as number 3 of 3. The set of finished ids keeps an
  // entry from being read twice.
  int k = 0;
  std::set<int> done;
  for (int pos = 0; pos < m_anzahl && k < n;) {
    const int id = m_liste[pos]->id;
    if (done.count(id)) {
      ++pos;
      continue;
    }
    done.insert(id);
    ++k;
    CString suffix;
    if (n > 1)
      suffix.Format(L" (%d/%d)", k, n);
    if (ArchivEinlesen(id, suffix, nullptr) == 0) {
      ArchivEntfernen(id, false);
      // Asked only while entries are left. Answering no leaves the remaining ones in the table
      // unread.
      if (k < n && AfxMessageBox(LoadDllString(IDS_WEITER_LADEN), MB_YESNO | MB_ICONQUESTION) != IDYES)
        return;
      continue;  // the entry moved into this place is next
    }
    ++pos;
  }
}

void CGtrArLuArchive::LadenAbschliessen() {
  if (!m_pModul)
    return;
  // Meant to run once after a whole batch, not after each archive, because it has the module treat
  // the new measurements and redraw its list.
  m_pModul->NeueMessungenGeladen();
  m_pModul->ListeNeuDarstellen(false);
}

// ---------------------------------------------------------------------------
// Removing

bool CGtrArLuArchive::ArchivEntfernen(int id, bool withMeasurements) {
  // The id -1 selects the measurements of all archives but matches no table entry. The result is
  // then false although the measurements are gone, and the caller has to clear m_anzahl itself.
  if (!m_pModul || !m_pSammlung)
    return false;
  if (withMeasurements) {
    // Collected first and removed in one go, since removing inside the loop would shift the
    // indices it runs over.
    std::vector<CMessungReferenz*> gone;
    const std::uint64_t count = m_pSammlung->Anzahl();
    gone.reserve(static_cast<std::size_t>(count));
    for (std::uint64_t i = 0; i < count; ++i) {
      CMessungReferenz* m = m_pSammlung->Messung(i);
      if (id == -1 || m->ArchivId() == id)
        gone.push_back(m);
    }
    m_pModul->MessungenEntfernen(gone);
    m_pSammlung->Sortieren(-1, -1);
  }
  // Called while the archive is still in the table, and also when no measurements were to be
  // removed or the id has no entry.
  m_pModul->CallMessungenGeladenHandler(2);
  const int at = PositionZuId(id);
  if (at < 0)
    return false;
  // Fills the gap with the last entry and parks the removed object behind the live part for reuse.
  // Removing B from A, B, C, D gives A, D, C with B parked, so the table order changes and
  // positions held from before are no longer valid.
  std::swap(m_liste[at], m_liste[m_anzahl - 1]);
  --m_anzahl;
  return true;
}

bool CGtrArLuArchive::ArchivEntfernen(const wchar_t* path) {
  // Removing by path always takes the measurements along. An unknown path returns false and
  // changes nothing.
  const int id = ArchivIdZu(CString(path ? path : L""));
  if (id < 0)
    return false;
  return ArchivEntfernen(id, true);
}

void CGtrArLuArchive::AlleEntfernen(bool withMeasurements) {
  if (withMeasurements)
    ArchivEntfernen(-1, true);
  // The entry objects stay allocated for the next registrations. The list box is not touched here.
  m_anzahl = 0;
}

// Only an archive whose walk reached its end without damage and found no
// live measurement is deleted: the scan lists what stands behind damage,
// but its count of deleted measurements stops at the first damage, so a
// negative result alone does not say the file is empty.
bool CGtrArLuArchive::ArchivDateiLoeschenFallsLeer(int id) {
  if (!m_pModul)
    return false;
  const CString path = ArchivNameZu(id);
  if (path.IsEmpty())
    return false;
  CGtrExtraktor* reader = m_pModul->Extraktor();
  // Stays false unless every step below succeeds, so any doubt or failed open keeps the file.
  bool empty = false;
  {
    const CExtraktorAusnahmen quiet(*reader, false);
    if (reader->ArchivOeffnen(path) && reader->ArchivBesichtigen() < 0) {
      // Opening stands at the first chunk; this walk stops at damage.
      if (reader->ArchivOeffnen(path)) {
        int deleted = 0;
        const bool live = reader->FindeNaechstenMainChunk(deleted, false);
        // All three conditions are needed: no live measurement, a negative count and a read
        // position at the end of the file. A walk that stopped early stands short of the end and
        // the file is kept.
        empty = !live && deleted < 0 && reader->Datei().GetPosition() >= reader->Datei().GetLength();
      }
    }
  }
  if (!empty) {
    reader->ArchivSchliessen();
    return false;
  }
  // Works on the archive the reader still has open, so no closing comes before it; closing is only
  // for the way on which the file is kept.
  if (!reader->ArchivLoeschen()) {
    CString text;
    text.Format(L"Fehler beim L\u00f6schen von\n%s", path.GetString());
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}

// ---------------------------------------------------------------------------
// One measurement

CMessungReferenz* CGtrArLuArchive::MessungAusArchivLaden(const wchar_t* file, std::uint64_t position) {
  if (!m_pModul || !m_pSammlung)
    return nullptr;
  const CString path(file ? file : L"");
  int id = ArchivIdZu(path);
  // A new path is registered and keeps its entry even if reading fails below. For a known archive
  // the measurement may be loaded already and is returned without opening the file.
  if (id < 0) {
    id = ArchivAnmelden(path);
  } else if (CMessungReferenz* known = m_pSammlung->FindeMessung(id, position)) {
    return known;
  }
  // The reader reports by its results here: a storage exception would
  // leave the caller with nothing to catch.
  CGtrExtraktor* reader = m_pModul->Extraktor();
  // Declared outside the block because the results are judged after the guard's scope has ended.
  bool opened = false;
  std::int64_t found = 0;
  {
    const CExtraktorAusnahmen quiet(*reader, false);
    opened = reader->ArchivOeffnen(path);
    found = opened ? reader->ArchivBesichtigen() : 0;
  }
  if (!opened) {
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, path), MB_OK | MB_ICONERROR);
    return nullptr;
  }
  if (found == 0) {
    reader->ArchivSchliessen();
    AfxMessageBox(FormatDllString1(IDS_ARCHIV_BEARBEITEN_FEHLER, path), MB_OK | MB_ICONERROR);
    return nullptr;
  }
  if (found < 0) {
    reader->ArchivSchliessen();
    return nullptr;
  }
  const CGtrChunkInfo* entry = nullptr;
  // Looks for the exact chunk position; neither the page's filter nor the duplicate check applies
  // to a measurement asked for directly.
  for (POSITION p = reader->StartEintraege(); p && !entry;) {
    const CGtrChunkInfo* e = reader->NaechsterEintrag(p);
    if (e && e->position == position)
      entry = e;
  }
  if (!entry) {
    reader->ArchivSchliessen();
    return nullptr;
  }
  CMessungReferenz* measurement = NeueMessungZu(*m_pSammlung, *entry, id);
  reader->ArchivSchliessen();
  // A failed content read is reported, but the measurement stays in the collection and is
  // returned. A result other than null therefore does not prove that its data were read.
  if (m_pModul->DatenInhaltEinlesen(measurement, path, nullptr) == 0) {
    CString text;
    text.Format(LoadDllString(IDS_MESSUNG_EINLESEN_FEHLER), measurement->ZeitText().GetString(),
                measurement->Seriennummer().GetString(), path.GetString());
    ArchivAusgeben(PrWin::Plain, text);
    AfxMessageBox(text, MB_OK | MB_ICONERROR);
  }
  return measurement;
}

// ---------------------------------------------------------------------------
// The file and folder dialogs

void CGtrArLuArchive::ArchiveLadenMitDialog(const wchar_t* extension) {
  if (!m_pModul)
    return;
  // Takes over a minimum size that was typed but not yet stored, as the check below uses the
  // member.
  WerteUebernehmen();
  // About half a megabyte, so it is kept on the heap. It must outlive the dialog, which writes the
  // chosen names into it.
  std::vector<wchar_t> names(kArchivDateinamenPuffer, L'\0');
  CString chosenFirst;
  std::vector<CString> paths;
  {
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    CFileDialog dialog(TRUE, nullptr, nullptr, OFN_HIDEREADONLY | OFN_ALLOWMULTISELECT | OFN_FILEMUSTEXIST,
                       LoadDllString(IDS_ARCHIV_FILTER_DATEIEN), GetSafeHwnd() ? this : nullptr, 0, TRUE);
    // The dialog structure stores a bare pointer to this text, so the string has to live until
    // DoModal has returned.
    const CString title = LoadDllString(IDS_ARCHIV_DATEI_LADEN);
    dialog.m_ofn.lpstrTitle = title;
    dialog.m_ofn.lpstrInitialDir = m_arbeitsverzeichnis;
    dialog.m_ofn.lpstrFile = names.data();
    dialog.m_ofn.nMaxFile = kArchivDateinamenPuffer;
    const INT_PTR answer = dialog.DoModal();
    // Puts the C runtime back to the decimal point for numbers, whatever the dialog left behind.
    // It stands before the test of the answer, so it also holds after a cancel.
    std::setlocale(LC_NUMERIC, "C");
    if (answer != IDOK)
      return;
    for (POSITION p = dialog.GetStartPosition(); p;)
      paths.push_back(dialog.GetNextPathName(p));
  }
  // Two flags, as a mixed selection has to do both: finish the loaded archives and report that
  // some were not loaded.
  bool allLoaded = true;
  bool anyLoaded = false;
  for (const CString& path : paths) {
    std::uint64_t size = 0;
    if (!ArchivDateiGroesse(path, size))
      continue;
    // The limit itself is refused too: with 4 set, a file of 4096 bytes is too small and one of
    // 4097 is loaded. Multiplying in 64 bits avoids an overflow with large limits.
    if (m_mindestgroesse >= 1 && size <= static_cast<std::uint64_t>(m_mindestgroesse) * 1024u) {
      CString kb;
      kb.Format(L"%d", m_mindestgroesse);
      ArchivAusgeben(PrWin::Plain, FormatDllString2(IDS_ARCHIV_ZU_KLEIN, path, kb));
      allLoaded = false;
      continue;
    }
    // The two calls have to stay paired around the load, so that closing the dialog is barred
    // exactly as long as the file is being read.
    m_pModul->DialogSchliessenVerboten(true);
    const bool loaded = ArchivHinzufuegen(path, true, extension);
    m_pModul->DialogSchliessenVerboten(false);
    if (loaded) {
      anyLoaded = true;
      const FernbedienArgumente arguments(path);
      // Reports the load to the dispatcher under one of the two command names that OnFernbedienung
      // accepts, chosen by the report language.
      CFernbedienung::TutEtwasMelden(m_dispatcher,
                                     CGtrArchivLumetra::RapportsAufDeutsch() ? L"Archive:ArchivLaden"
                                                                             : L"Archive:LoadArchive",
                                     &arguments, nullptr);
    } else {
      allLoaded = false;
    }
  }
  if (anyLoaded)
    LadenAbschliessen();
  if (!allLoaded)
    AfxMessageBox(LoadDllString(IDS_NICHT_ALLE_GELADEN), MB_OK | MB_ICONERROR);
  if (!paths.empty()) {
    const CString& last = paths.back();
    const int at = last.ReverseFind(L'\\');
    if (at > 0)
      ArchivTextKopieren(m_arbeitsverzeichnis, kPfadLaenge, last.Left(at + 1));
  }
}

void CGtrArLuArchive::OrdnerLaden() {
  if (!m_pModul)
    return;
  WerteUebernehmen();
  // The browser selects a folder named without its closing backslash.
  CString start = m_arbeitsverzeichnis;
  if (start.GetLength() > 3 && start[start.GetLength() - 1] == L'\\')
    start = start.Left(start.GetLength() - 1);
  CFolderDialog::SetInitialDir(start);
  CFolderDialog folderDialog(GetSafeHwnd());
  const CString title = LoadDllString(IDS_ARCHIV_TIP_ORDNER);
  folderDialog.SetTitleMessage(title);
  if (folderDialog.DoModal() != IDOK)
    return;
  CString folder = folderDialog.GetPathName();
  // The stored folder always ends in a backslash, so the search pattern and the file names can
  // simply be appended.
  if (folder.IsEmpty() || folder[folder.GetLength() - 1] != L'\\')
    folder += L'\\';
  ArchivTextKopieren(m_arbeitsverzeichnis, kPfadLaenge, folder);

  struct SGefunden {
    CString name;
    DWORD attributes;
    std::uint64_t size;
  };
  // The search is finished before anything is loaded. That gives the progress window its total and
  // keeps the search handle from staying open through the loads.
  std::vector<SGefunden> found;
  WIN32_FIND_DATAW data{};
  const CString pattern = folder + L"*.rdt";
  HANDLE search = ::FindFirstFileW(pattern, &data);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      found.push_back({data.cFileName, data.dwFileAttributes,
                       (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow});
    } while (::FindNextFileW(search, &data));
    ::FindClose(search);
  }
  if (found.empty()) {
    AfxMessageBox(FormatDllString1(IDS_DATENBOX_KEINE_DATEN, folder), MB_OK | MB_ICONERROR);
    return;
  }

  // Held over the whole folder and lifted on the last line, so no return may be added in between
  // without lifting it.
  m_pModul->DialogSchliessenVerboten(true);
  OrdnerLadenFortschrittDialog progress(GetSafeHwnd() ? this : nullptr);
  progress.m_gesamt = static_cast<int>(found.size());
  progress.Zeigen();
  int loaded = 0;
  int rejected = 0;
  for (const SGefunden& file : found) {
    const CString path = folder + file.name;
    const CString title = FileIO::stripFileName(path, 4);
    // The same limit as in ArchiveLadenMitDialog, but with the size the search already delivered.
    if (m_mindestgroesse >= 1 && file.size <= static_cast<std::uint64_t>(m_mindestgroesse) * 1024u) {
      CString kb;
      kb.Format(L"%d", m_mindestgroesse);
      ArchivAusgeben(PrWin::Plain, FormatDllString2(IDS_ARCHIV_ZU_KLEIN, title, kb));
      ++rejected;
    } else {
      progress.Aktualisieren(title, loaded, rejected);
      // A file with neither of these attributes, for example one marked read-only alone, is passed
      // over and counts neither as loaded nor as rejected.
      if (file.attributes & (FILE_ATTRIBUTE_NORMAL | FILE_ATTRIBUTE_ARCHIVE)) {
        if (ArchivHinzufuegen(path, true, nullptr))
          ++loaded;
        else
          ++rejected;
      }
    }
    // Tested after each file, so stopping keeps what was loaded and still runs LadenAbschliessen
    // below.
    if (progress.m_stopGewuenscht)
      break;
  }
  if (loaded > 0)
    LadenAbschliessen();
  progress.Schliessen();
  if (rejected > 0)
    AfxMessageBox(LoadDllString(IDS_NICHT_ALLE_GELADEN), MB_OK | MB_ICONINFORMATION);
  m_pModul->DialogSchliessenVerboten(false);
}

// ---------------------------------------------------------------------------
// The filter

CGtrArLuArchive::Filter CGtrArLuArchive::FilterWerte() const {
  // Returns a copy, so changes to it take effect only through FilterSetzen. The switch m_filterAn
  // and the minimum size are not part of it.
  Filter f;
  f.typ = m_nurTyp;
  f.serNr = m_nurSerNr;
  f.prfst = m_nurPrfst;
  f.zeitBenutzen = m_zeitBenutzen;
  f.ergebnis = m_ergebnisAuswahl;
  f.von = m_von;
  f.bis = m_bis;
  for (int i = 0; i < 3; ++i) {
    f.infoName[i] = m_infoName[i];
    f.infoWert[i] = m_infoWert[i];
  }
  f.mode = m_mode;
  f.datenArt = m_datenArt;
  return f;
}

void CGtrArLuArchive::FilterSetzen(const Filter& f) {
  // The members are fixed buffers: texts are cut at 79 characters, the property values below at
  // 199.
  ArchivTextKopieren(m_nurTyp, kArchivTextGrenze + 1, f.typ);
  ArchivTextKopieren(m_nurSerNr, kArchivTextGrenze + 1, f.serNr);
  ArchivTextKopieren(m_nurPrfst, kArchivTextGrenze + 1, f.prfst);
  m_zeitBenutzen = f.zeitBenutzen;
  m_ergebnisAuswahl = f.ergebnis;
  m_von = f.von;
  m_bis = f.bis;
  for (int i = 0; i < 3; ++i) {
    ArchivTextKopieren(m_infoName[i], kArchivTextGrenze + 1, f.infoName[i]);
    ArchivTextKopieren(m_infoWert[i], kArchivInfoWertGrenze + 1, f.infoWert[i]);
  }
  ArchivTextKopieren(m_mode, kArchivTextGrenze + 1, f.mode);
  m_datenArt = f.datenArt;
}

void CGtrArLuArchive::FilterInDialog(CArchivFilterFileDialog& dialog) const {
  dialog.m_nurTyp = m_nurTyp;
  dialog.m_nurSerNr = m_nurSerNr;
  dialog.m_nurPrfst = m_nurPrfst;
  dialog.m_zeitBenutzen = m_zeitBenutzen;
  // The dialog has separate date and time fields, so each end of the period goes into both.
  // ZeitraumBilden joins them again in FilterAusDialog.
  dialog.m_datumVon = CTime(m_von);
  dialog.m_zeitVon = CTime(m_von);
  dialog.m_datumBis = CTime(m_bis);
  dialog.m_zeitBis = CTime(m_bis);
  for (int i = 0; i < 3; ++i) {
    dialog.m_infoName[i] = m_infoName[i];
    dialog.m_infoWert[i] = m_infoWert[i];
  }
  dialog.m_mode = m_mode;
  dialog.m_datenArt = m_datenArt;
  // The dialog's choices run in the opposite order: a stored 0 is index 2, 1 stays 1 and any other
  // value is index 0. FilterAusDialog holds the reverse, and both must change together.
  dialog.m_ergebnisIndex = m_ergebnisAuswahl == 0 ? 2 : m_ergebnisAuswahl == 1 ? 1 : 0;
}

void CGtrArLuArchive::FilterAusDialog(const CArchivFilterFileDialog& dialog) {
  Filter f;
  f.typ = dialog.m_nurTyp;
  f.serNr = dialog.m_nurSerNr;
  f.prfst = dialog.m_nurPrfst;
  f.zeitBenutzen = dialog.m_zeitBenutzen;
  dialog.ZeitraumBilden(f.von, f.bis);
  switch (dialog.m_ergebnisIndex) {
    case 1:
      f.ergebnis = 1;
      break;
    case 2:
      f.ergebnis = 0;
      break;
    // Index 0 as well as "nothing selected" give 2, which FilterInDialog shows as index 0 again.
    default:
      f.ergebnis = 2;
      break;
  }
  for (int i = 0; i < 3; ++i) {
    f.infoName[i] = dialog.m_infoName[i];
    f.infoWert[i] = dialog.m_infoWert[i];
  }
  f.mode = dialog.m_mode;
  f.datenArt = dialog.m_datenArt;
  // Stored through FilterSetzen, so the length limits hold for dialog input too.
  FilterSetzen(f);
}

// ---------------------------------------------------------------------------
// Buttons and the group pop-up

int CGtrArLuArchive::SelektierteId(bool askForSelection) {
  // Without a window or a selection the result is -1, which callers must test before using the id
  // as a removal argument, where -1 means all archives.
  const int line = m_listBox.GetSafeHwnd() ? m_listBox.GetCurSel() : LB_ERR;
  if (line == LB_ERR) {
    if (askForSelection)
      AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_OK | MB_ICONINFORMATION);
    return -1;
  }
  // Only the low 16 bits of the item data are the id, so ids up to 65535 come back unchanged.
  return static_cast<int>(m_listBox.GetItemData(line) & 0xFFFF);
}

void CGtrArLuArchive::OnHinzufuegen() { ArchiveLadenMitDialog(L""); }

void CGtrArLuArchive::OnNamenszusatz() {
  CNamenszusatzFragenDialog dialog(this);
  if (dialog.DoModal() == IDOK)
    ArchiveLadenMitDialog(dialog.m_namenszusatz);
}

void CGtrArLuArchive::OnOrdner() { OrdnerLaden(); }

void CGtrArLuArchive::OnEntfernen() {
  const int id = SelektierteId(true);
  if (id < 0)
    return;
  // The line is remembered separately because its number is not the table position:
  // ArchivEntfernen reorders the table but not the list box.
  const int line = m_listBox.GetCurSel();
  ArchivEntfernen(id, true);
  m_listBox.DeleteString(static_cast<UINT>(line));
}

void CGtrArLuArchive::OnAlleEntfernen() {
  ArchivEntfernen(-1, true);
  // The id -1 removed the measurements but no table entry, so the count is cleared here.
  m_anzahl = 0;
  if (m_listBox.GetSafeHwnd())
    m_listBox.ResetContent();
}

void CGtrArLuArchive::OnNeuLesen() {
  const int id = SelektierteId(true);
  if (id < 0)
    return;
  const int line = m_listBox.GetCurSel();
  const CString path = ArchivNameZu(id);
  // The old measurements have to go first. Otherwise each entry would be found as a duplicate,
  // nothing would be added and the reading would count as failed.
  ArchivEntfernen(id, true);
  m_listBox.DeleteString(static_cast<UINT>(line));
  // The archive comes back as a new last line and without its former name addition, as no
  // extension is passed.
  if (ArchivHinzufuegen(path, true, nullptr)) {
    LadenAbschliessen();
  } else if (AfxMessageBox(FormatDllString1(IDS_ARCHIV_NEU_LESEN_FEHLER, path), MB_YESNO | MB_ICONQUESTION) ==
             IDYES) {
    ArchivEntfernen(path);
  }
}

void CGtrArLuArchive::OnAufraeumen() {
  const int id = SelektierteId(true);
  if (id < 0 || !m_pModul)
    return;
  const int line = m_listBox.GetCurSel();
  CWaitCursor wait;
  const CString path = ArchivNameZu(id);
  // The measurements hold chunk positions in this file, so they are removed before the chunks are
  // worked on. The archive is not loaded again afterwards.
  ArchivEntfernen(id, true);
  CGtrExtraktor* reader = m_pModul->Extraktor();
  if (reader->ArchivOeffnenLS(path, false, false)) {
    reader->ChunksAufraeumen();
    reader->ArchivSchliessen();
    // The line goes only if the archive could be opened; the table entry is gone in either case.
    m_listBox.DeleteString(static_cast<UINT>(line));
  }
}

void CGtrArLuArchive::OnMarkieren() {
  const int id = SelektierteId(true);
  if (id >= 0 && m_pModul)
    m_pModul->ArchivMessungenMarkieren(id);
}

bool CGtrArLuArchive::GruppenMenueBauen(CMenu& menu) const {
  {
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    if (!menu.LoadMenu(IDR_ARCHIV_GRUPPE))
      return false;
  }
  CMenu* popup = menu.GetSubMenu(0);
  // Without a collection the menu is still usable, just with no groups in it; false means there is
  // no menu to show.
  if (!popup || !m_pSammlung)
    return popup != nullptr;
  const std::uint64_t groups = m_pSammlung->GruppenAnzahl();
  // At most 12 groups are offered. Each command id is kErsteGruppe plus the group's number, and
  // GruppenBefehl subtracts it again.
  for (unsigned i = 0; i < groups && i < 12; ++i)
    if (const CMessungGruppenInfo* group = m_pSammlung->GruppeNr(i))
      popup->AppendMenu(MF_STRING, kErsteGruppe + i, group->Name());
  return true;
}

void CGtrArLuArchive::OnGruppe() {
  CMenu menu;
  if (!GruppenMenueBauen(menu))
    return;
  CRect rect;
  if (CWnd* button = GetDlgItem(IDC_ARCHIVE_GRUPPE))
    button->GetWindowRect(&rect);
  // The choice arrives as a command message at this window and is picked up in OnCommand.
  menu.GetSubMenu(0)->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, rect.left + 2, rect.bottom - 5, this);
}

void CGtrArLuArchive::GruppenBefehl(UINT command) {
  if (!m_pModul || !m_pSammlung)
    return;
  // Asks without a message box: with no line selected the command simply does nothing.
  const int id = SelektierteId(false);
  if (id < 0)
    return;
  if (command == kNeueGruppe) {
    if (CMessungGruppenInfo* group = m_pModul->NeueGruppe())
      m_pModul->ArchivMessungenZuGruppe(id, group->Id());
    return;
  }
  const std::uint64_t groups = m_pSammlung->GruppenAnzahl();
  if (groups == 0)
    return;
  // A number beyond the last group falls back to the last one: with 3 groups, kErsteGruppe + 7
  // gives 7 and then 2. The test for zero groups above keeps groups - 1 from wrapping around.
  std::uint64_t number = command - kErsteGruppe;
  if (number >= groups)
    number = groups - 1;
  if (const CMessungGruppenInfo* group = m_pSammlung->GruppeNr(static_cast<unsigned>(number)))
    m_pModul->ArchivMessungenZuGruppe(id, group->Id());
}

BOOL CGtrArLuArchive::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  // A menu command has a zero lParam, while a control sends its window handle. The test keeps a
  // control with an id in this range from being taken for a group.
  if (lParam == 0 && ((id >= kErsteGruppe && id <= kLetzteGruppe) || id == kNeueGruppe)) {
    GruppenBefehl(id);
    return TRUE;
  }
  return CGtrArLuSeite::OnCommand(wParam, lParam);
}

void CGtrArLuArchive::OnFilterDialog() {
  WerteUebernehmen();
  CArchivFilterFileDialog dialog(this);
  // The dialog works on copies, so a cancel leaves the filter as it was.
  FilterInDialog(dialog);
  if (dialog.DoModal() == IDOK)
    FilterAusDialog(dialog);
}

void CGtrArLuArchive::OnFilterSchalter() {
  // The order matters: the button follows the member, which gets the new state of the check box
  // only here.
  WerteUebernehmen();
  FilterKnopfFreigeben();
}

// SeaLookup stores the member and not the check box, so a click is taken over at once.
void CGtrArLuArchive::OnPersistenz() { WerteUebernehmen(); }

// ---------------------------------------------------------------------------
// Page commands

long CGtrArLuArchive::OnFernbedienung(std::uint32_t, const void* data, const wchar_t* text, const void*) {
  // The 8 is the length of "Archive:". Commands with another prefix are handed back as not
  // handled, as are unknown ones with this prefix at the end.
  if (!text || wcsncmp(text, L"Archive:", 8) != 0)
    return FernbedienErgebnis::NichtBehandelt;
  FernbedienArgumente arguments;
  FernbedienClavis keys;
  CFernbedienung::ArgumenteHolen(data, arguments, keys);
  const CString command(text);
  if (command == L"Archive:ArchivLaden" || command == L"Archive:LoadArchive") {
    // The optional second argument is the name addition. The pointer looks into the arguments
    // object and is valid only as long as that exists.
    const wchar_t* extension = arguments.m_Arg2.IsEmpty() ? nullptr : arguments.m_Arg2.GetString();
    // Adds no line to the list box; the page shows the archive when it is next activated.
    if (!ArchivHinzufuegen(arguments.m_Arg1, false, extension))
      return FernbedienErgebnis::Ausfuehrungsfehler;
    LadenAbschliessen();
    return FernbedienErgebnis::Ausgefuehrt;
  }
  if (command == L"Archive:ArchivEntfernen" || command == L"Archive:RemoveArchive")
    return ArchivEntfernen(arguments.m_Arg1.GetString()) ? FernbedienErgebnis::Ausgefuehrt
                                                           : FernbedienErgebnis::Ausfuehrungsfehler;
  return FernbedienErgebnis::NichtBehandelt;
}

// ---------------------------------------------------------------------------
// Settings

void CGtrArLuArchive::SeaLookup(int mode, const CString& instance, CResourceSea* sea) {
  if (!sea)
    return;
  // The same calls read or write depending on the mode, so key names and field numbers serve both
  // directions. Changing one leaves values stored earlier unfound.
  const auto m = static_cast<lookup::mode>(mode);
  sea->LookupInt(m, instance + L"-Persistenz", m_persistenz);
  sea->LookupText(m, instance + L"-Arbeitsverzeichnis", m_arbeitsverzeichnis, kPfadLaenge);
  sea->LookupText(m, instance + L"-FilterTyp", m_nurTyp, kFilterLaenge);
  sea->LookupText(m, instance + L"-FilterSerNr", m_nurSerNr, kFilterLaenge);
  sea->LookupText(m, instance + L"-FilterPrfst", m_nurPrfst, kFilterLaenge);
  const CString zeit = instance + L"-FilterZeit";
  // Four values share this key: field 0 is the result choice, 1 the use of the period, 2 and 3 its
  // start and end in hexadecimal.
  sea->LookupInt(m, zeit, m_ergebnisAuswahl, 0);
  sea->LookupInt(m, zeit, m_zeitBenutzen, 1);
  sea->LookupHex(m, zeit, m_von, 2);
  sea->LookupHex(m, zeit, m_bis, 3);
  // The spelling of the key is part of the stored settings and has to stay as it is.
  sea->LookupInt(m, instance + L"-FilterMindesgroesse", m_mindestgroesse);
  for (int i = 0; i < 3; ++i) {
    CString key;
    key.Format(L"%s-FilterZusatzinfo%d", instance.GetString(), i);
    // Each of the three keys holds a pair: the property's name in field 0 and its value in field
    // 1.
    sea->LookupText(m, key, m_infoName[i], kFilterLaenge, 0);
    sea->LookupText(m, key, m_infoWert[i], kInfoWertLaenge, 1);
  }
  const CString gesucht = instance + L"-FilterGesuchterMode";
  sea->LookupInt(m, gesucht, m_datenArt, 0);
  sea->LookupText(m, gesucht, m_mode, kFilterLaenge, 1);

  CResourceList list(sea, instance + L"-ArchivListe");
  if (m == lookup::write) {
    // The old lines are cleared first, so removed archives do not stay in the settings. The paths
    // are written whatever m_persistenz says; the switch counts when reading.
    list.RemoveAll();
    for (int i = 0; i < m_anzahl; ++i)
      list.AddLineTail()->SetText(ArchivNameZu(m_liste[i]->id), 0);
  } else {
    // Reading replaces the present table instead of adding to it, even when the stored list is not
    // used.
    m_anzahl = 0;
    // Relies on m_persistenz having been read at the top. The paths are only registered, which
    // needs the collection from ModulAnbinden; no measurement is read here, that is the work of
    // ArchiveNeuEinlesen.
    if (m_persistenz == 1)
      for (bool more = list.GotoHead(); more; more = list.GotoNext())
        ArchivAnmelden(list.GetCurrentLine()->GetString(0));
  }
}
