// The archive export of the root module: the chosen measurements copied out
// of their archives into one new archive file, and the question for its
// name with the export file dialog.
#include "orvanel/archive/ArchivExport.h"

#include <dovrane/LibMgr.h>
#include <elsket/AtomicFile.h>
#include <elsket/FileErrorText.h>
#include <elsket/FilePaths.h>
#include <fannulo/ResourceSea.h>
#include <gervanti/FortschrittAnzeiger.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/MainChunkStore.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/InfoStore.h>
#include <varnholt/index/MessungReferenz.h>

#include <cstdint>
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "orvanel/archive/DllStrings.h"
#include "orvanel/archive/GtrArchivLumetra.h"
#include "orvanel/archive/GtrArchivLumetraPSheet.h"
#include "orvanel/archive/LumetraExportFileDialog.h"
#include "resource.h"

namespace {

// One set of watchers for the process, created on first use and handed out by reference so that
// ArchivExportBeobachten can exchange it.
SArchivExportBeobachter& Beobachter() {
  static SArchivExportBeobachter beobachter;
  return beobachter;
}

// A result of the buffer's size or more is the size Windows would need, not a success; then, as on
// failure, the name comes back unchanged. Relative names are completed from the current directory.
CString GanzerPfad(const wchar_t* name) {
  wchar_t whole[MAX_PATH * 4] = {};
  const DWORD length = ::GetFullPathNameW(name, MAX_PATH * 4, whole, nullptr);
  return length > 0 && length < MAX_PATH * 4 ? CString(whole) : CString(name);
}

constexpr int kTransferPuffer = 8192;
// Five chosen measurements run without the indicator, six show it.
constexpr std::size_t kOhneFortschrittBis = 5;

}  // namespace

SArchivExportBeobachter ArchivExportBeobachten(SArchivExportBeobachter beobachter) {
  return std::exchange(Beobachter(), std::move(beobachter));
}

// A null or empty name equals nothing, not even another empty one.
bool GleicheDatei(const wchar_t* a, const wchar_t* b) {
  if (!a || !b || !*a || !*b)
    return false;
  return FileIO::equivalentFileNames(GanzerPfad(a), GanzerPfad(b));
}

// path is set only when the dialog is confirmed; on cancel it keeps its value and the result is
// false.
bool CGtrArchivLumetra::ArchivSpeichernDateinamenFragen(UINT titleId, CString& path, const wchar_t* defaultName) {
  CString folder = L"C:\\Korvan\\";
  if (m_pApplicationSea)
    m_pApplicationSea->LookupFilename(lookup::read, L"WorkspaceFolder", folder, m_projectPath);
  bool chosen = false;
  CString chosenPath;
  CString finalFolder;
  bool asDefault = false;
  {
    // The switched resource default lasts for this block only. The dialog ends with it too, so its
    // answers are copied to the variables outside.
    const CSwitchResourceDefault switched(OrvanelInstanceHandle());
    const CString title = LoadDllString(titleId);
    const CString filter = LoadDllString(IDS_ARCHIV_FILTER_DATEIEN);
    CLumetraExportFileDialog dialog(true, title, defaultName, folder, filter, L"rdt");
    if (dialog.DoModal() == IDOK) {
      chosen = true;
      chosenPath = dialog.GetPathName();
      finalFolder = dialog.GetFinalFolder();
      asDefault = dialog.SetDefaultExportFolder();
    }
  }
  if (!chosen)
    return false;
  // Confirming the same folder again must not mark the project as modified.
  if (asDefault && finalFolder != folder) {
    if (m_pApplicationSea)
      m_pApplicationSea->LookupFilename(lookup::write, L"WorkspaceFolder", finalFolder, m_projectPath);
    SetProjectModified();
  }
  path = chosenPath;
  return true;
}

// Collects the sources first, then copies them one by one into a file that takes its place only on
// Commit. Bit 1 of options copies the stored bytes, otherwise each measurement is read and written
// anew. True means the file was committed; measurements not found or not readable are left out.
bool CGtrArchivLumetra::ArchivExport(const std::set<int>& ids, unsigned options) {
  if (ids.empty())
    return false;
  CString path;
  if (!ArchivSpeichernDateinamenFragen(IDS_EXPORT_DATEI, path, L"export.rdt"))
    return false;

  // The archives the measurements come from, resolved once. The chosen file
  // is opened by the dialog as an existing file: when it is one of them it
  // would be replaced by the copy of its own measurements.
  std::vector<std::pair<CMessungReferenz*, CString>> sources;
  // The set runs in ascending id order, which becomes the order in the new archive.
  for (int id : ids) {
    CMessungReferenz* measurement = m_messungen.FindeMessungId(id);
    if (!measurement)
      continue;
    CString archive;
    if (!ArchivNamenNennen(measurement, archive) || archive.IsEmpty())
      continue;
    if (GleicheDatei(archive, path)) {
      AfxMessageBox(FormatDllString1(IDS_EXPORT_ZIEL_IST_QUELLE, path), MB_OK | MB_ICONERROR);
      return false;
    }
    sources.emplace_back(measurement, archive);
  }

  FileIO::CAtomicFile file;
  if (!file.Open(path)) {
    ::SetLastError(file.Error());
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorOpen, path), MB_OK | MB_ICONERROR);
    return false;
  }

  CWaitCursor wait;
  std::unique_ptr<CFortschrittAnzeiger2> progress;
  if (ids.size() > kOhneFortschrittBis) {
    progress = std::make_unique<CFortschrittAnzeiger2>(false);
    progress->BereichIst(static_cast<int>(ids.size()));
    progress->AufDenSchirm();
    progress->Beschriftung(LoadDllString(IDS_DATEN_LESEN));
    if (Beobachter().fortschrittGezeigt)
      Beobachter().fortschrittGezeigt(static_cast<int>(ids.size()));
  }

  // The reader may enlarge the buffer for a long chunk.
  struct SPuffer {
    // The reader gets the pointer's address and may put another block there, so the destructor
    // frees whatever block is current, and it must come from new[].
    std::uint8_t* bytes = new std::uint8_t[kTransferPuffer];
    int capacity = kTransferPuffer;
    ~SPuffer() { delete[] bytes; }
  } buffer;
  CGtrExtraktor* reader = Extraktor2();
  // The reader's archive is closed on every way out.
  struct SSchliessen {
    CGtrExtraktor* reader;
    ~SSchliessen() {
      if (reader->IstOffen())
        reader->ArchivSchliessen();
    }
  } closing{reader};
  CString open;
  int written = 0;
  try {
    for (const auto& [measurement, archive] : sources) {
      // Neighbours from the same archive share one opening; ids leading to A, A, B, A open three
      // times. open starts empty and collected names are never empty, so the first source always
      // opens.
      if (archive != open) {
        if (reader->IstOffen())
          reader->ArchivSchliessen();
        // Cleared before the attempt: after a failed opening, the next measurement of that archive
        // tries again instead of reading from a closed reader.
        open.Empty();
        bool opened = false;
        {
          const CExtraktorAusnahmen quiet(*reader, false);
          opened = reader->ArchivOeffnen(archive);
        }
        // Called for a failed attempt as well.
        if (Beobachter().archivGeoeffnet)
          Beobachter().archivGeoeffnet(archive);
        if (!opened)
          continue;
        open = archive;
      }
      if (options & 1) {
        try {
          const int count = reader->InSpeicherKopieren(measurement->StartImFile(), &buffer.bytes, buffer.capacity);
          if (count > 0)
            file.Write(buffer.bytes, static_cast<UINT>(count));
        } catch (int code) {
          // Codes 1 and 2 cost only this measurement. Another code leaves the function, as the
          // outer handler takes file exceptions only.
          if (code == 1) {
            AfxMessageBox(L"Export source file not opened!");
          } else if (code == 2) {
            AfxMessageBox(archive + L" Read Error!\n");
          } else {
            throw;
          }
          continue;
        }
      } else {
        // The reader's tree is used again for each measurement; without the reset, parts of the
        // previous one could be written with this one.
        reader->MainChunk()->ResetContent();
        // Bit 2 of options turns the last argument off: options 0 passes true, options 2 passes
        // false.
        reader->KurvendatenSollenGelesenWerden(true, true, (options & 2) == 0);
        if (CGtrInfoStore* info = reader->InfoChunk())
          info->AllesAuslesen(1);
        CGtrChunkInfo entry;
        entry.position = measurement->StartImFile();
        if (!reader->ChunkExtrahieren(&entry))
          continue;
        // The tree writes field by field and patches its length at the end:
        // it is gathered in memory and then appended in one piece.
        CMemFile chunk;
        reader->MainChunk()->WriteChunk(chunk, 1);
        // The qualified name calls the version of CStoreModule itself, past any override.
        reader->MainChunk()->CStoreModule::EndChunk(chunk);
        // Taken before Detach, after which the file no longer has the buffer.
        const ULONGLONG length = chunk.GetLength();
        BYTE* bytes = chunk.Detach();
        // CMemFile allocates with malloc, so the detached block needs free; the guard also covers
        // a Write that throws.
        struct SFrei {
          BYTE* p;
          ~SFrei() { free(p); }
        } freeing{bytes};
        file.Write(bytes, static_cast<UINT>(length));
      }
      // Skipped measurements do not get here, so only copied ones count.
      ++written;
      if (progress)
        progress->Fortschritt(written);
    }
    if (!file.Commit()) {
      ::SetLastError(file.Error());
      AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorWrite, path), MB_OK | MB_ICONERROR);
      return false;
    }
  } catch (CFileException* error) {
    // A write that failed: the temporary file goes, the old file stays.
    file.Discard();
    ::SetLastError(static_cast<DWORD>(error->m_lOsError));
    // The system error was taken out beforehand, since the exception object is gone after Delete.
    error->Delete();
    AfxMessageBox(FileIO::FormatFileErrorMessage(FileIO::CFileErrorText::ErrorWrite, path), MB_OK | MB_ICONERROR);
    return false;
  }
  return true;
}
