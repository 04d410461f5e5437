// The root module's operations that reach outside the loaded data: a
// measurement's wave file opened in the external wave editor, the data
// chunks of one archived measurement copied into another's entry, and the
// additional information of an archived measurement edited and written back
// into its archive or into a copy.
#include <fannulo/ResourceSea.h>
#include <varnholt/format/ArchivUmschreibung.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/index/MessungReferenz.h>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/ShellOeffnen.h"
#include "orvanel/archive/ZusatzinfoEditDialog.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "resource.h"

namespace {

bool DateiDa(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace

bool CGtrArchivLumetra::OpenInWunekWavEditor(const CString& file) const {
  const CString editor = (m_waveEditorOrdner + L"WunekWavEditor.exe").Left(259);
  if (!DateiDa(editor)) {
    AfxMessageBox(L"WunekWavEditor.exe not found at specified path. Please check settings.", MB_OK | MB_ICONERROR);
    return false;
  }
  const CString wave = (m_soundOrdner + file).Left(259);
  if (!DateiDa(wave)) {
    AfxMessageBox(LoadDllString(IDS_WAVE_DATEI_FEHLT), MB_OK | MB_ICONERROR);
    return false;
  }
  const CString parameters = (L"\"" + wave + L"\"").Left(259);
  CWnd* main = AfxGetMainWnd();
  return ShellOeffnen(L"open", editor, parameters, main ? main->GetSafeHwnd() : nullptr);
}

void CGtrArchivLumetra::SpezialDatenTransfer(CMessungReferenz* target, CMessungReferenz* source) {
  if (!target || !source)
    return;
  CGtrExtraktor* second = Extraktor2();
  CString sourceArchive;
  if (!ArchivNamenNennen(source, sourceArchive) || sourceArchive.IsEmpty()) {
    AfxMessageBox(L"Fehler: Quelle kommt nicht aus einem Archiv.", MB_OK);
    return;
  }
  if (!second->ArchivOeffnen(sourceArchive)) {
    AfxMessageBox(L"Fehler: Quell-Archiv nicht ge\x00F6" L"ffnet:\n" + sourceArchive, MB_OK);
    return;
  }
  CString targetArchive;
  if (!ArchivNamenNennen(target, targetArchive) || targetArchive.IsEmpty()) {
    second->ArchivSchliessen();
    AfxMessageBox(L"Fehler: Ziel kommt nicht aus einem Archiv.", MB_OK);
    return;
  }
  CGtrChunkInfo sourceEntry;
  sourceEntry = *source;
  const bool sourceRead = second->ChunkExtrahieren(&sourceEntry);
  // Closed before the first reader opens the same file for writing.
  second->ArchivSchliessen();
  if (!sourceRead) {
    AfxMessageBox(L"Fehler bei der Kopier-Operation.", MB_OK);
    return;
  }

  CGtrExtraktor* first = m_pExtraktor;
  if (!first->ArchivOeffnenLS(targetArchive, false, false)) {
    AfxMessageBox(L"Fehler: Ziel-Archiv nicht ge\x00F6" L"ffnet:\n" + targetArchive, MB_OK);
    return;
  }
  m_pDaten->MessungEntfernen(target);
  CGtrChunkInfo targetEntry;
  targetEntry = *target;
  const bool copied = first->ChunkDatenUebernehmen(&targetEntry, second, 0);
  if (!copied) {
    first->ArchivSchliessen();
    AfxMessageBox(L"Fehler bei der Kopier-Operation.", MB_OK);
    return;
  }
  // The copy is a new entry at the archive's end; the old one is marked
  // deleted. The measurement follows its data there.
  target->HerkunftSetzen(target->PkIdent(), target->WhichDatabase(), target->ArchivId(), targetEntry.position);
  target->ErgebnisSetzen(static_cast<int>(targetEntry.result), target->MessArtCode(),
                         static_cast<int>(target->TestPropsFlags()));
  DatenInhaltEinlesen(target, targetArchive, nullptr);
  first->ArchivSchliessen();
  CallMessungenGeladenHandler(1);
}

bool CGtrArchivLumetra::ZusatzInfosEditieren(CMessungReferenz* measurement) {
  CString archive;
  if (!measurement || !ArchivNamenNennen(measurement, archive) || archive.IsEmpty()) {
    AfxMessageBox(L"Diese Messung stammt nicht aus einer Archiv-Datei.\nDie Operation kann nicht durchgef\x00FChrt werden.",
                  MB_OK);
    return false;
  }
  CGtrExtraktor* reader = m_pExtraktor;
  CGtrInfoStore* info = reader->InfoChunk();
  if (!info)
    return false;
  // The read-all switch is the reader's for the data page too: it is put
  // back whatever happens here.
  struct SAllesAuslesenZurueck {
    CGtrInfoStore* info;
    ~SAllesAuslesenZurueck() { info->AllesAuslesen(0); }
  } restore{info};
  reader->KurvendatenSollenGelesenWerden(false, false, true);
  info->AllesAuslesen(1);
  CGtrChunkInfo entry;
  entry = *measurement;
  if (!reader->ChunkExtrahierenAusFile(archive, &entry))
    return false;

  CZusatzinfoEditDialog dialog;
  dialog.m_store = info;
  if (dialog.DoModal() != IDOK || !dialog.m_modifiziert)
    return false;

  if (dialog.m_modus == CZusatzinfoEditDialog::mdInPlace) {
    const bool written = reader->DatenChunkSchreibenInFile(archive, info);
    // The change is in the archive only once the reader has put it there.
    const bool committed = reader->IstOffen() ? reader->ArchivSchliessen() : written;
    return written && committed;
  }

  CString copy;
  if (!ArchivSpeichernDateinamenFragen(IDS_EXPORT_DATEI, copy, L"export.rdt"))
    return false;
  reader->KurvendatenSollenGelesenWerden(true, true, true);
  // Read again without the infos: the edited ones stay in the store.
  info->AllesAuslesen(0);
  if (!reader->ChunkExtrahierenAusFile(archive, &entry))
    return false;
  if (!reader->ArchivOeffnenLS(copy, true, false)) {
    AfxMessageBox(FormatDllString1(IDS_DATEI_OEFFNEN_FEHLER, copy), MB_OK | MB_ICONERROR);
    return false;
  }
  // The writer puts a store back where it was read from; here it belongs
  // at the copy's end. A store takes its place from where it is written:
  // its head, written into an image that begins there, moves it.
  const std::int64_t end = reader->ZumArchivEndeGehen();
  if (end < 0) {
    reader->ArchivSchliessen();
    return false;
  }
  {
    CSpeicherAbbild place;
    place.Beginnen(static_cast<std::uint64_t>(end));
    reader->MainChunk()->WriteChunk(place, 0);
  }
  const bool written = reader->DatenChunkSchreiben(reader->MainChunk());
  const bool committed = reader->ArchivSchliessen();
  return written && committed;
}
