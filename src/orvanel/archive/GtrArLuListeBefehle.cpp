// The list page's commands: the context menu and its marks, hiding, groups
// and removal, the archive works of menu 239, the origin, the hyperlink
// cells and the column dialog.
#include <framework/framework.h>

#include <dovrane/Clipboard.h>
#include <dovrane/LibMgr.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <set>

#include "orvanel/archive/ArchivFilterFileDialog.h"
#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArLuGruppen.h"
#include "orvanel/archive/GtrArLuListe.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/ListenSpaltenauswahlDlg.h"
#include "resource.h"

namespace {

// An info number, as Sortieren takes it, and not the position of the column in the list.
constexpr int kListeGruppenSpalte = 9;
// The place of the "Group" popup in the context menu.
constexpr int kListeGruppenPopup = 4;

}  // namespace

BOOL CGtrArLuListe::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The buttons are matched by id before the menu commands and don't reach Befehl, so they keep
  // working without a collection or a module as far as their methods allow.
  const UINT id = LOWORD(wParam);
  switch (id) {
  case IDC_LISTE_OPTIONEN: SpaltenDialog(); return TRUE;
  case IDC_LISTE_ALLE_AUFHEBEN: MarkierungenAufheben(); return TRUE;
  case IDC_LISTE_MARKIEREN: MarkenUmschalten(); return TRUE;
  case IDC_LISTE_FOKUS: FokusAufSelektierte(); return TRUE;
  case IDC_LISTE_AKTUALISIEREN:
    if (m_pModul)
      m_pModul->DarstellungAktualisieren(128);
    return TRUE;
  default: break;
  }
  // A menu command has neither a notification code nor a window handle in lParam. The test keeps
  // control messages whose ids fall into these ranges away from Befehl. The middle range spans the
  // fifteen group entries and automatic grouping.
  if (HIWORD(wParam) == 0 && lParam == 0 &&
      ((id >= 23100 && id <= 23101) || (id >= 30101 && id <= 30116) || (id >= 32775 && id <= 32830))) {
    Befehl(id);
    return TRUE;
  }
  return CGtrArLuSeite::OnCommand(wParam, lParam);
}

// For changes that touch many marks: the rows are rebuilt from the flags, which drops the
// selection. The caller chooses the second callback code, 1 after clearing all marks and 0 after
// setting them.
void CGtrArLuListe::MarkenGeaendert(int callback) {
  ListeFuellen();
  if (m_pModul) {
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
    m_pModul->CallNeueMarkenHandler(1, callback);
  }
}

void CGtrArLuListe::MarkierungenAufheben() {
  AlleMarkenLoeschen();
  MarkenGeaendert(1);
}

// The one entry for menu and key commands. Collection and module are tested here, and
// FilterMarkieren and NachGruppeSortieren rely on that test or on that of their other callers.
void CGtrArLuListe::Befehl(UINT id) {
  CMessungReferenzSammlung* const s = m_pSammlung;
  if (!s || !m_pModul)
    return;
  // The id carries the group's index: 30101 is group 0 and 30115 group 14. 30116 lies just outside
  // and reaches the switch as automatic grouping.
  if (id >= kErsteGruppe && id < kErsteGruppe + kMaxMenueGruppen) {
    GruppeZuweisen(id - kErsteGruppe);
    return;
  }
  // These act on the selected rows only.
  if ((id == ID_LISTE_MARKIEREN || id == ID_LISTE_HINZUNEHMEN || id == ID_LISTE_AUSBLENDEN) &&
      ErsteSelektierteZeile() < 0)
    return;
  switch (id) {
  case ID_LISTE_MARKIEREN:
    // Old marks go first, so that afterwards exactly the selected measurements are marked. The
    // selection can still be read at this point, because the rows are rebuilt only in
    // MarkenGeaendert.
    AlleMarkenLoeschen();
    for (CMessungReferenz* m : SelektierteMessungen())
      m->Markieren(true);
    MarkenGeaendert(0);
    break;
  case ID_LISTE_HINZUNEHMEN:
    // Adds to the existing marks. Only the images of these rows are replaced, so the selection
    // survives, unlike with the command above.
    for (CMessungReferenz* m : SelektierteMessungen()) {
      m->Markieren(true);
      ZeilenSymbolSetzen(m);
    }
    m_pModul->DarstellungAktualisierenNurMarken(2, 0);
    m_pModul->CallNeueMarkenHandler(1, 0);
    break;
  case ID_LISTE_MARKEN_AUFHEBEN: MarkierungenAufheben(); break;
  case ID_LISTE_ALLE_MARKIEREN:
  case ID_LISTE_MARKEN_UMKEHREN:
    // Hidden measurements are included. For "mark all" the first operand is true and decides
    // alone; for "invert" it is false and the negated flag counts.
    for (std::uint64_t i = 0; i < s->Anzahl(); ++i) {
      CMessungReferenz* m = s->Messung(i);
      m->Markieren(id == ID_LISTE_ALLE_MARKIEREN || !m->IstMarkiert());
    }
    MarkenGeaendert(0);
    break;
  case ID_LISTE_FILTER_MARKIEREN: FilterMarkieren(); break;
  case ID_LISTE_MARKIERTE_GRUPPIEREN: {
    // The group page supplies the group for the marked measurements; without that page or a group
    // nothing changes.
    CGtrArLuGruppen* groups = m_pModul->GruppenSeite();
    CMessungGruppenInfo* group = groups ? groups->GruppeFuerMarkierte() : nullptr;
    if (!group)
      break;
    for (std::uint64_t i = 0; i < s->Anzahl(); ++i)
      if (s->Messung(i)->IstMarkiert())
        s->Messung(i)->GruppeSetzen(group->Id());
    // The ids must be set before the sort by group, and the rows are rebuilt after it so that they
    // follow the new order.
    NachGruppeSortieren();
    ListeFuellen();
    m_pModul->ZeigeGruppenSeite(false);
    groups->GruppeSelektieren(group);
    m_pModul->CallNeueGruppenHandler(1, 1);
    break;
  }
  case ID_LISTE_MARKIERTE_AUSBLENDEN:
  case ID_LISTE_AUSBLENDEN:
  case ID_LISTE_EINBLENDEN:
    // Hiding works on the selection or on the marks, showing on the whole collection, because a
    // hidden measurement has no row that could be selected.
    if (id == ID_LISTE_AUSBLENDEN) {
      for (CMessungReferenz* m : SelektierteMessungen())
        m->Verbergen(true);
    } else {
      for (std::uint64_t i = 0; i < s->Anzahl(); ++i) {
        CMessungReferenz* m = s->Messung(i);
        if (id == ID_LISTE_EINBLENDEN)
          m->Verbergen(false);
        else if (m->IstMarkiert())
          m->Verbergen(true);
      }
    }
    // The rebuilt list leaves out what is now hidden, and the rows move up.
    ListeFuellen();
    m_pModul->DarstellungAktualisieren(128);
    m_pModul->CallNeueMarkenHandler(1, 2);
    break;
  case ID_LISTE_MARKIERTE_EXPORTIEREN:
  case ID_LISTE_ARCHIV_EXPORT: {
    // A set, so that an id is exported once even if it were to turn up twice. When it stays empty,
    // the message depends on whether the selection or the marks were asked for.
    std::set<int> ids;
    if (id == ID_LISTE_ARCHIV_EXPORT) {
      for (const CMessungReferenz* m : SelektierteMessungen())
        ids.insert(m->MRefId());
    } else {
      for (std::uint64_t i = 0; i < s->Anzahl(); ++i)
        if (s->Messung(i)->IstMarkiert())
          ids.insert(s->Messung(i)->MRefId());
    }
    if (!ids.empty())
      m_pModul->ArchivExport(ids, 1);
    else
      AfxMessageBox(LoadDllString(id == ID_LISTE_ARCHIV_EXPORT ? IDS_LAYOUT_AUSWAHL_FEHLT : IDS_LISTE_KEINE_MARKIERTEN),
                    MB_ICONERROR);
    break;
  }
  case ID_LISTE_GRUPPE_LOESEN: {
    const std::vector<CMessungReferenz*> selected = SelektierteMessungen();
    if (selected.empty())
      break;
    // A group id of -1 takes the measurement out of its group; the group itself stays.
    for (CMessungReferenz* m : selected)
      m->GruppeSetzen(-1);
    ListeFuellen();
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->CallNeueGruppenHandler(1, 0);
    break;
  }
  case ID_LISTE_NEUE_GRUPPE: {
    const std::vector<CMessungReferenz*> selected = SelektierteMessungen();
    // Tested before NeueGruppe, so that an empty selection doesn't leave a group without members
    // behind.
    if (selected.empty())
      break;
    CMessungGruppenInfo* group = m_pModul->NeueGruppe();
    if (!group)
      break;
    for (CMessungReferenz* m : selected)
      m->GruppeSetzen(group->Id());
    NachGruppeSortieren();
    ListeFuellen();
    m_pModul->DarstellungAktualisierenNurMarken(8, 0);
    m_pModul->CallNeueGruppenHandler(1, 1);
    break;
  }
  case kAutomatischGruppieren: AutomatischGruppieren(); break;
  case ID_LISTE_ENTFERNEN: AusListeEntfernen(); break;
  case ID_LISTE_AUS_ARCHIV_LOESCHEN: AusArchivLoeschen(); break;
  case ID_LISTE_ZUSATZINFOS:
    // With no row selected the search gives -1 and MessungInZeile null, so the command does
    // nothing.
    if (CMessungReferenz* m = MessungInZeile(ErsteSelektierteZeile()))
      if (m_pModul->ZusatzInfosEditieren(m))
        AfxMessageBox(LoadDllString(IDS_ERLEDIGT), MB_ICONINFORMATION);
    break;
  case ID_LISTE_DATEN_UEBERTRAGEN: DatenUebertragen(); break;
  case ID_LISTE_BASIS_EIGENSCHAFTEN: BasisEigenschaftenAendern(); break;
  case ID_LISTE_HERKUNFT: Herkunft(); break;
  case ID_LISTE_KOPIEREN: m_pModul->ListenExport(false); break;
  case ID_LISTE_KURZINFO:
    if (CMessungReferenz* m = MessungInZeile(ErsteSelektierteZeile())) {
      KurzinfoAnzeigen(m);
      // Tells the focus handler which measurement is shown, with code 2, although the focus flag
      // itself isn't changed here.
      m_pModul->CallNeuerFokusHandler(m->MRefId(), 2);
      m_doppelklickAktion = 0;
    }
    break;
  default: break;
  }
}

// ---------------------------------------------------------------------------
// Marks by the filter

void CGtrArLuListe::FilterMarkieren() {
  // Flips the mark of each measurement that passes the filter instead of setting it, so the same
  // filter applied twice restores the earlier marks. Collection and module must exist.
  CArchivFilterFileDialog dialog(nullptr);
  if (dialog.DoModal() != IDOK)
    return;
  CGtrChunkInfo filter;
  filter.type = dialog.m_nurTyp;
  filter.serial = dialog.m_nurSerNr;
  filter.bench = dialog.m_nurPrfst;
  // Translates the index of the selection: 1 becomes 1, 2 becomes 0, and every other index becomes
  // 2.
  filter.result = dialog.m_ergebnisIndex == 1 ? 1u : dialog.m_ergebnisIndex == 2 ? 0u : 2u;
  std::int64_t from = 0;
  std::int64_t to = 0;
  try {
    dialog.ZeitraumBilden(from, to);
  } catch (COleException* e) {
    // A time the calendar refuses leaves the window open.
    e->Delete();
    // Both bounds are set again, so that neither keeps a value from the failed call.
    from = 0;
    to = 0x7fffffffffffffffLL;
  }
  // The lower bound travels inside the filter entry, the upper one as a separate argument of
  // FilterPasst.
  filter.time = from;
  const bool useTime = dialog.m_zeitBenutzen != 0;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    CGtrChunkInfo entry;
    entry = *m;
    // The general filter comes first; the module is asked about the data of a measurement only
    // when it has passed here.
    if (!CGtrExtraktor::FilterPasst(entry, filter, to, useTime))
      continue;
    bool passes = true;
    // Pairs without a name are skipped, the others must all hold, and the first failure ends the
    // loop.
    for (int k = 0; k < CArchivFilterFileDialog::kInfoPaare && passes; ++k)
      if (!dialog.m_infoName[k].IsEmpty())
        passes = m_pModul->DatenMessungHatEigenschaft(m, dialog.m_infoName[k], dialog.m_infoWert[k]);
    if (passes && !dialog.m_mode.IsEmpty())
      passes = m_pModul->DatenMessungHatDatenInMode(m, dialog.m_mode, dialog.m_datenArt);
    if (!passes)
      continue;
    m->Markieren(!m->IstMarkiert());
    ZeilenSymbolSetzen(m);
  }
  m_pModul->DarstellungAktualisierenNurMarken(2, 0);
}

// ---------------------------------------------------------------------------
// Groups

// The page's copy of the sort goes with the callback that announces it.
void CGtrArLuListe::NachGruppeSortieren() {
  // Doesn't touch the rows, so the callers assign the groups before and call ListeFuellen
  // afterwards.
  m_pSammlung->Sortieren(kListeGruppenSpalte, 1);
  // The callback below passes m_sortierSpalte, which would otherwise still hold the old column,
  // since ListeFuellen runs only later.
  SortierungSetzen(m_pSammlung->SortierInfo(), m_pSammlung->SortierRichtung());
  m_pModul->CallNeueMarkenHandler(m_sortierSpalte, 3);
}

void CGtrArLuListe::GruppeZuweisen(unsigned index) {
  if (!m_pSammlung || !m_pModul)
    return;
  const unsigned count = static_cast<unsigned>(m_pSammlung->GruppenAnzahl());
  // Without this return, count - 1 below would wrap round to the largest unsigned value.
  if (count == 0)
    return;
  // An index past the end takes the last group: with three groups, index 14 gives group 2.
  const CMessungGruppenInfo* group = m_pSammlung->GruppeNr(index < count ? index : count - 1);
  const std::vector<CMessungReferenz*> selected = SelektierteMessungen();
  if (!group || selected.empty())
    return;
  for (CMessungReferenz* m : selected)
    m->GruppeSetzen(group->Id());
  NachGruppeSortieren();
  ListeFuellen();
  m_pModul->DarstellungAktualisierenNurMarken(8, 0);
  m_pModul->CallNeueGruppenHandler(1, 0);
}

// Gives each run of equal values in the sort column the next group and starts over after the last
// one. With two groups, the values A, A, B, C get the groups 0, 0, 1, 0. Equal values share a
// group only where they stand next to each other in the collection, so the order must match the
// sort column. Hidden measurements take part.
void CGtrArLuListe::AutomatischGruppieren() {
  if (!m_pSammlung || !m_pModul || m_pSammlung->IsEmpty() || m_pSammlung->GruppenAnzahl() == 0)
    return;
  const unsigned groups = static_cast<unsigned>(m_pSammlung->GruppenAnzahl());
  unsigned current = 0;
  const CString* previous = nullptr;
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl(); ++i) {
    CMessungReferenz* m = m_pSammlung->Messung(i);
    const CString& text = m->InfoWert(m_sortierSpalte);
    // The first measurement has no predecessor and stays in group 0. The modulo needs at least one
    // group, which the test at the start ensures.
    if (previous && text != *previous)
      current = (current + 1) % groups;
    previous = &text;
    if (const CMessungGruppenInfo* group = m_pSammlung->GruppeNr(current))
      m->GruppeSetzen(group->Id());
  }
  ListeFuellen();
  m_pModul->DarstellungAktualisierenNurMarken(8, 0);
  m_pModul->CallNeueGruppenHandler(1, 0);
}

// ---------------------------------------------------------------------------
// Removal and the archive works

void CGtrArLuListe::AusListeEntfernen() {
  if (!m_pSammlung || !m_pModul)
    return;
  for (CMessungReferenz* m : SelektierteMessungen()) {
    // Read before the removal, after which the measurement must no longer be used.
    const int archive = m->ArchivId();
    m_pModul->MessungEntfernen(m);
    if (archive >= 0)
      m_pModul->ArchivListeBereinigen(archive);
  }
  m_pSammlung->SortierungInvalidieren();
  m_pSammlung->Sortieren(-1, -1);
  // Until this call the rows still hold the pointers of the removed measurements, so nothing may
  // read from the list in between. With nothing selected, the list is sorted and rebuilt all the
  // same.
  ListeFuellen();
  m_pModul->CallMessungenGeladenHandler(2);
}

void CGtrArLuListe::AusArchivLoeschen() {
  if (!m_pSammlung || !m_pModul)
    return;
  std::vector<CMessungReferenz*> archived;
  int fromDatabase = 0;
  for (CMessungReferenz* m : SelektierteMessungen()) {
    // A negative PkIdent marks a measurement from an archive. The others are counted for the
    // warning and otherwise left alone.
    if (m->PkIdent() < 0)
      archived.push_back(m);
    else
      ++fromDatabase;
  }
  if (fromDatabase > 0)
    AfxMessageBox(L"Einige der selektierten Messungen stammen aus einer SQL-Abfrage.\n"
                  L"Diese können nicht als Archiv exportiert werden.",
                  MB_ICONWARNING);
  if (archived.empty()) {
    AfxMessageBox(LoadDllString(IDS_LAYOUT_AUSWAHL_FEHLT), MB_ICONERROR);
    return;
  }
  // The last point at which the user can turn back; from here on the archive files are changed.
  if (AfxMessageBox(LoadDllString(IDS_LISTE_AUS_ARCHIV_LOESCHEN), MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  CGtrExtraktor* reader = m_pModul->Extraktor();
  // The archives are cleaned once the reader has closed them: the clean-up
  // may delete a file that has become empty.
  std::set<int> archives;
  if (reader) {
    const CExtraktorAusnahmen quiet(*reader, false);
    for (CMessungReferenz* m : archived) {
      CString name;
      // A measurement whose archive can't be named or opened is skipped and stays in the list, as
      // is one whose chunk can't be deleted.
      if (!m_pModul->ArchivNamenNennen(m, name) || !reader->ArchivOeffnenLS(name, false, false))
        continue;
      CGtrChunkInfo entry;
      entry = *m;
      if (!reader->ChunkLoeschen(&entry, 0))
        continue;
      // The archive id is taken before MessungEntfernen. The set holds each archive once: three
      // measurements deleted from archive 0 lead to one clean-up.
      archives.insert(m->ArchivId());
      m_pModul->MessungEntfernen(m);
    }
    reader->ArchivSchliessen();
  }
  for (const int archive : archives)
    if (archive >= 0)
      m_pModul->ArchivListeBereinigen(archive);
  // Runs even when no deletion succeeded, since by then the rows may hold pointers to removed
  // measurements.
  ListeFuellen();
  m_pModul->DarstellungAktualisieren(128);
  m_pModul->CallMessungenGeladenHandler(2);
}

// Edits the properties of several archived measurements in one dialog and writes the changes back
// to each one's own archive.
void CGtrArLuListe::BasisEigenschaftenAendern() {
  if (!m_pSammlung || !m_pModul)
    return;
  const std::vector<CMessungReferenz*> selected = SelektierteMessungen();
  if (selected.empty())
    return;
  std::vector<CMessungReferenz*> archived;
  CGtrChunkInfo common;
  int fromDatabase = 0;
  for (CMessungReferenz* m : selected) {
    if (m->PkIdent() >= 0) {
      ++fromDatabase;
      continue;
    }
    CGtrChunkInfo entry;
    entry = *m;
    // The first entry is copied and only later ones are combined into it, so the default values of
    // an empty entry never enter the common set.
    if (archived.empty())
      common = entry;
    else
      common &= entry;
    archived.push_back(m);
  }
  if (fromDatabase > 0)
    AfxMessageBox(L"Einige der selektierten Messungen stammen aus einer Datenbank.\n"
                  L"Deren Eigenschaften können auf diese Weise nicht geändert werden.",
                  MB_ICONWARNING);
  CGtrExtraktor* reader = m_pModul->Extraktor();
  if (archived.empty() || !reader)
    return;
  // The dialog has to be confirmed and must report changes; otherwise no archive is opened for
  // writing.
  if (reader->DoChunkInfoDialog(&common) != 1 || !reader->ChunkInfoDialogHasChanges())
    return;
  {
    const CExtraktorAusnahmen quiet(*reader, false);
    for (CMessungReferenz* m : archived) {
      // The changes are applied to a full entry of each measurement and not to the common one, so
      // what wasn't edited keeps its own value per measurement.
      CGtrChunkInfo entry;
      entry = *m;
      reader->ChunkInfoDialogApplyChanges(&entry);
      CString name;
      if (!m_pModul->ArchivNamenNennen(m, name))
        continue;
      if (reader->ArchivSetzen(name))
        reader->ChunkEigenschaftenManipulieren(&entry);
    }
  }
  // The edited values may belong to the sort column, so the order is made anew before the rows are
  // rebuilt.
  m_pSammlung->Sortieren(-1, 1);
  ListeFuellen();
  m_pModul->DarstellungAktualisierenNurMarken(4, 0);
}

void CGtrArLuListe::DatenUebertragen() {
  if (!m_pSammlung || !m_pModul)
    return;
  CMessungReferenz* source = nullptr;
  // The first marked measurement in collection order is the source; further marks are ignored, and
  // a hidden one can be the source too.
  for (std::uint64_t i = 0; i < m_pSammlung->Anzahl() && !source; ++i)
    if (m_pSammlung->Messung(i)->IstMarkiert())
      source = m_pSammlung->Messung(i);
  CMessungReferenz* target = m_pSammlung->EchteFokusMessung();
  if (!source) {
    AfxMessageBox(L"Als Quelle muss eine Messung markiert werden (grüner Pfeil)", MB_OK);
    return;
  }
  if (!target) {
    AfxMessageBox(L"Als Ziel muss eine Messung hervorgehoben werden (blaue Kugel)", MB_OK);
    return;
  }
  if (source == target) {
    AfxMessageBox(L"Quelle und Ziel müssen verschieden sein.\n(logisch, oder?)", MB_OK);
    return;
  }
  {
    CWaitCursor wait;
    // The target comes first and the source second; swapped, the data would flow into the marked
    // measurement. The block ends the wait cursor before the message below opens.
    m_pModul->SpezialDatenTransfer(target, source);
  }
  ListeFuellen();
  AfxMessageBox(LoadDllString(IDS_ERLEDIGT), MB_ICONINFORMATION);
}

// The first archive has id 0: only a negative id means "not from an archive".
void CGtrArLuListe::Herkunft() {
  CMessungReferenz* m = MessungInZeile(ErsteSelektierteZeile());
  if (!m || !m_pModul)
    return;
  // The short info opens in every case, ahead of the message about the origin.
  KurzinfoAnzeigen(m);
  // An archive id decides first. With archive id -1 and PkIdent 7 the database text appears, with
  // -1 for both the message that nothing is known.
  if (m->ArchivId() >= 0) {
    m_pModul->ArchivInfo(m->ArchivId());
  } else if (m->PkIdent() <= 0) {
    AfxMessageBox(L"No information (?!)", MB_ICONINFORMATION);
  } else {
    CString name;
    m->ArchivNamenNennen(name);
    CString text;
    // Format takes variable arguments, so the strings are passed as plain pointers; the
    // temporaries live until the call is done.
    text.Format(L"%s.\n%s:\n%s", LoadDllString(IDS_AUS_DATENBANK_ABFRAGE).GetString(),
                LoadDllString(IDS_DATEN_DATEINAME).GetString(), name.GetString());
    AfxMessageBox(text, MB_ICONINFORMATION);
  }
}

// ---------------------------------------------------------------------------
// Hyperlink cells, the context menu and the column dialog

void CGtrArLuListe::LinkGeklickt(int row, int column) {
  if (!m_liste.GetSafeHwnd() || row < 0 || row >= m_liste.GetItemCount())
    return;
  const CString text = m_liste.GetItemText(row, column);
  // The wave column is -1 when it isn't shown, so no clicked column equals it and the text goes to
  // the clipboard. The same happens when the user declines the editor.
  if (column == m_waveSpalte && m_pModul && m_pModul->WaveFilesCanOpen()) {
    if (AfxMessageBox(FormatDllString1(IDS_WAVE_IM_EDITOR_FRAGE, text), MB_YESNO | MB_ICONQUESTION) == IDYES) {
      m_pModul->OpenInWunekWavEditor(text);
      return;
    }
  }
  Clipboard::StringToClipboard(text);
  AfxMessageBox(FormatDllString1(IDS_WAVE_KOPIERT, text), MB_ICONINFORMATION);
}

// The returned popup belongs to the caller's menu and is valid only as long as that lives, which
// is why the caller provides the object.
CMenu* CGtrArLuListe::KontextMenueBauen(CMenu& menu) {
  const CSwitchResourceDefault library(OrvanelInstanceHandle());
  if (!menu.LoadMenu(IDR_LISTE_KONTEXT))
    return nullptr;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return nullptr;
  // The popup is found by position, so the constant has to follow when entries in front of it in
  // the menu resource change.
  if (CMenu* groups = popup->GetSubMenu(kListeGruppenPopup); groups && m_pSammlung) {
    const unsigned count = static_cast<unsigned>(m_pSammlung->GruppenAnzahl());
    // With 20 groups the first fifteen are listed. The id comes from the index, so a group that is
    // left out doesn't shift the ids behind it and Befehl still finds the right one.
    const unsigned listed = count < kMaxMenueGruppen ? count : kMaxMenueGruppen;
    if (listed > 0)
      groups->AppendMenu(MF_SEPARATOR);
    for (unsigned i = 0; i < listed; ++i)
      if (const CMessungGruppenInfo* g = m_pSammlung->GruppeNr(i))
        groups->AppendMenu(MF_STRING, kErsteGruppe + i, g->Name());
    // Automatic grouping is offered only from two groups on, because with one every measurement
    // would land in the same group.
    if (listed >= 2) {
      groups->AppendMenu(MF_SEPARATOR);
      groups->AppendMenu(MF_STRING, kAutomatischGruppieren, LoadDllString(IDS_LISTE_AUTOMATISCH_GRUPPIEREN));
    }
  }
  // The archive works (German only) follow as the last popup.
  CMenu works;
  if (works.LoadMenu(IDR_LISTE_ARCHIVARBEITEN)) {
    if (CMenu* sub = works.GetSubMenu(0)) {
      CString title;
      // Title and handle are fetched while the popup is still in its old menu; after the removal
      // position 0 no longer refers to it.
      works.GetMenuString(0, title, MF_BYPOSITION);
      const HMENU handle = sub->GetSafeHmenu();
      // The popup moves over into the context menu, which destroys it.
      ::RemoveMenu(works.GetSafeHmenu(), 0, MF_BYPOSITION);
      popup->AppendMenu(MF_SEPARATOR);
      popup->AppendMenu(MF_POPUP | MF_STRING, reinterpret_cast<UINT_PTR>(handle), title);
    }
  }
  return popup;
}

void CGtrArLuListe::KontextMenueZeigen(CPoint screen) {
  CMenu menu;
  // The page is the owner window, so the chosen entry arrives in OnCommand as a menu command.
  if (CMenu* popup = KontextMenueBauen(menu))
    popup->TrackPopupMenu(TPM_LEFTALIGN | TPM_RIGHTBUTTON, screen.x, screen.y, this);
}

void CGtrArLuListe::SpaltenDialog() {
  if (!m_pSammlung || !m_pModul)
    return;
  // The third name is taken from the current title of info 17 before the dialog shows it, and it
  // keeps that value even if the dialog is cancelled.
  m_zusatzInfos[2] = m_pSammlung->InfoTitel(17);
  CListenSpaltenauswahlDlg dialog(this);
  dialog.SpaltenSetzen(m_welcheSpalten);
  dialog.m_ZusatzInfoName1 = m_zusatzInfos[0];
  dialog.m_ZusatzInfoName2 = m_zusatzInfos[1];
  dialog.m_ZusatzInfoName3 = m_zusatzInfos[2];
  dialog.m_TeilSerieSortieren = m_teilSerieSortieren ? 1 : 0;
  // The dialog counts the start from 1, the page from 0: a stored 0 is shown as 1 and turned back
  // after OK.
  dialog.m_TeilSerieStart = m_teilSerieStart + 1;
  dialog.m_TeilSerieAnzahl = m_teilSerieAnzahl;
  if (dialog.DoModal() != IDOK)
    return;
  m_welcheSpalten = dialog.SpaltenLesen();
  const CString* names[3] = {&dialog.m_ZusatzInfoName1, &dialog.m_ZusatzInfoName2, &dialog.m_ZusatzInfoName3};
  for (int slot = 0; slot < 3; ++slot) {
    // Only names that were really changed are passed on, so the module doesn't set the additional
    // infos of the measurements again without need.
    if (*names[slot] == m_zusatzInfos[slot])
      continue;
    m_zusatzInfos[slot] = *names[slot];
    m_pModul->DatenMessungenZusatzInfosSetzen(m_zusatzInfos[slot], slot);
  }
  m_teilSerieSortieren = dialog.m_TeilSerieSortieren != 0;
  m_teilSerieStart = dialog.m_TeilSerieStart - 1;
  m_teilSerieAnzahl = dialog.m_TeilSerieAnzahl;
  // Columns before rows: ListeFuellen writes the cells through the map that SpaltenAnlegen builds
  // here.
  SpaltenAnlegen();
  ListeFuellen();
}
