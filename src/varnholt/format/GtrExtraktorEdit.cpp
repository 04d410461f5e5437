// The editing side of the archive reader: every write of an operation goes
// into the rewrite of the archive, which replaces the archive when the
// operation ends well. The in-place edits keep every length, so that the
// positions an index holds stay valid.
#include "varnholt/format/GtrExtraktor.h"

#include <algorithm>
#include <string>
#include <vector>

#include "fannulo/PrWin.h"
#include "varnholt/format/InfoStore.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/format/TrackStores.h"

namespace {

constexpr int kMaxPathChars = 260;

// The bytes of a text in the code page, cut to n at a character boundary.
std::string EncodeCut(const CString& text, unsigned codePage, std::size_t n) {
  if (codePage == CP_UTF8)
    return CutUtf8(EncodeUtf8(text), n);
  std::string out;
  for (int i = 0; i < text.GetLength(); ++i) {
    char bytes[8] = {};
    const int units = IS_HIGH_SURROGATE(text[i]) && i + 1 < text.GetLength() ? 2 : 1;
    const int got =
        WideCharToMultiByte(codePage, 0, text.GetString() + i, units, bytes, sizeof bytes, nullptr, nullptr);
    if (got <= 0 || out.size() + static_cast<std::size_t>(got) > n)
      break;
    out.append(bytes, static_cast<std::size_t>(got));
    i += units - 1;
  }
  return out;
}

// Where the fixed type field stands behind the header: at once for version
// 0, behind the version marker and number otherwise.
std::uint64_t TypeFieldOffset(std::uint32_t payloadVersion) {
  return CChunkHeader::kSize + (payloadVersion == 0 ? 0 : 5);
}

std::vector<std::uint8_t> MemoryBytes(CMemFile& file) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

// Copies n bytes from the position of one file to the position of another.
void CopyBytes(CFile& from, CFile& to, std::uint64_t n, std::vector<std::uint8_t>& piece) {
  if (piece.size() < std::min<std::uint64_t>(n, kArchivKopierStueck))
    piece.resize(static_cast<std::size_t>(std::min<std::uint64_t>(n, kArchivKopierStueck)));
  while (n > 0) {
    const UINT want = static_cast<UINT>(std::min<std::uint64_t>(n, piece.size()));
    const UINT got = from.Read(piece.data(), want);
    if (got == 0)
      break;
    to.Write(piece.data(), got);
    n -= got;
  }
}

void ReportFileError(CFileException* e, const wchar_t* where) {
  wchar_t text[256] = {};
  e->GetErrorMessage(text, 256);
  e->Delete();
  PrWin::Output(PrWin::General, PrWin::Warning, L"CGtrExtraktor::%s(): %s\n", where, text);
}

}  // namespace

// Runs an edit; a file error on the way is reported and gives failed, and
// whatever goes wrong drops what the edit wrote.
template <class Result, class Body>
Result CGtrExtraktor::Schuetzen(const wchar_t* where, Result failed, Body body) {
  try {
    return body();
  } catch (CFileException* e) {
    ReportFileError(e, where);
    SchreibenVerwerfen();
    return failed;
  } catch (...) {
    SchreibenVerwerfen();
    throw;
  }
}

// Writes the bytes at the position of the rewrite and puts it in place.
bool CGtrExtraktor::AmOrtSchreiben(std::uint64_t position, const std::vector<std::uint8_t>& bytes) {
  CFile& out = Schreibdatei();
  out.Seek(static_cast<LONGLONG>(position), CFile::begin);
  out.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  return Festschreiben();
}

bool CGtrExtraktor::ArchivOeffnenLS(CString path, bool create, bool truncate) {
  ArchivSchliessen();
  if (path.GetLength() >= kMaxPathChars)
    return false;
  const bool exists = GetFileAttributesW(path) != INVALID_FILE_ATTRIBUTES;
  if (!exists && !create)
    return false;
  if (exists) {
    DWORD error = ERROR_SUCCESS;
    if (!m_file.Oeffnen(path, CGtrArchivDatei::Zugriff::Bearbeiten, error))
      return false;
  }
  m_path = path;
  m_open = true;
  m_editing = true;
  m_startsEmpty = !exists || truncate;
  m_firstChunk = 0;
  if (exists)
    CheckForProjectInfoChunk();
  if (m_startsEmpty && !m_rewrite.Beginnen(path, nullptr, 0)) {
    ArchivSchliessen();
    return false;
  }
  return true;
}

CFile& CGtrExtraktor::Schreibdatei() {
  if (!m_rewrite.Laeuft() &&
      !m_rewrite.Beginnen(m_path, m_startsEmpty ? nullptr : &m_file, m_startsEmpty ? 0 : m_file.GetLength()))
    CFileException::ThrowOsError(static_cast<LONG>(m_rewrite.Fehler()), m_path);
  return m_rewrite.Datei();
}

// The archive's own handle is let go just before the replace: under Wine a
// file held open cannot be replaced even when its handle allows deleting.
// Should another program open the archive in between, the replace fails
// and the archive stays as it was.
bool CGtrExtraktor::Festschreiben() {
  if (!m_rewrite.Laeuft())
    return true;
  const bool replaced = Ersetzen();
  const bool reopened = Reopen();
  return replaced && reopened;
}

bool CGtrExtraktor::Ersetzen() {
  m_file.Abort();
  const bool replaced = m_rewrite.Festschreiben();
  if (!replaced) {
    CString text;
    text.Format(L"CGtrExtraktor: the archive \u2018%s\u2019 could not be replaced (%u); it is unchanged.\n",
                m_path.GetString(), static_cast<unsigned>(m_rewrite.Fehler()));
    PrWin::Output(text, PrWin::General, PrWin::Warning);
  }
  return replaced;
}

bool CGtrExtraktor::Reopen() {
  m_startsEmpty = false;
  DWORD error = ERROR_SUCCESS;
  if (m_file.Oeffnen(m_path, m_editing ? CGtrArchivDatei::Zugriff::Bearbeiten : CGtrArchivDatei::Zugriff::Lesen,
                     error))
    return true;
  m_open = false;
  m_path.Empty();
  return false;
}

void CGtrExtraktor::SchreibenVerwerfen() { m_rewrite.Verwerfen(); }

// The archive is not opened again after the replace: it is closed anyway.
bool CGtrExtraktor::ArchivSchliessen() {
  const bool committed = !m_rewrite.Laeuft() || Ersetzen();
  m_rewrite.Verwerfen();
  m_file.Abort();
  m_open = false;
  m_editing = false;
  m_startsEmpty = false;
  m_path.Empty();
  return committed;
}

void CGtrExtraktor::TypFeldSchreiben(CFile& file) {
  std::string field = EncodeCut(m_main->Typ(), CStoreModule::ArchiveCodepage(), CMainChunkStore::kTypeField - 1);
  field.resize(CMainChunkStore::kTypeField, '\0');
  file.Seek(static_cast<LONGLONG>(m_main->StartImFile() + TypeFieldOffset(m_main->PayloadVersion())),
            CFile::begin);
  file.Write(field.data(), static_cast<UINT>(field.size()));
}

// ------------------------------------------------------------ marks

bool CGtrExtraktor::ChunkLoeschen(CGtrChunkInfo* entry, int compact) {
  CObList one;
  one.AddTail(entry);
  return ChunksLoeschen(&one, compact);
}

bool CGtrExtraktor::ChunksLoeschen(CObList* entries, int compact) {
  if (!m_main || !entries)
    return false;
  const CString path = m_path;
  if (!ArchivOeffnenLS(path, false, false))
    return false;
  const bool done = Schuetzen(L"ChunksLoeschen", false, [&] {
    bool read = true;
    std::vector<std::uint64_t> marked;
    for (POSITION p = entries->GetHeadPosition(); p && read;) {
      auto* entry = static_cast<CGtrChunkInfo*>(entries->GetNext(p));
      read = entry && ReadMainPayload(entry->position);
      // A measurement marked already keeps its one mark.
      if (read && !m_main->IstGeloescht()) {
        m_main->SetzeGeloescht();
        TypFeldSchreiben(Schreibdatei());
        marked.push_back(entry->position);
      }
    }
    // Compacting takes the marked measurements out in the same rewrite, so
    // that the archive changes once or not at all.
    if (read && compact) {
      SchreibenVerwerfen();
      const int compacted = Aufraeumen(marked);
      if (compacted < 0)
        read = false;
      // Nothing could be compacted: the marks alone are written.
      for (std::size_t i = 0; compacted == 0 && i < marked.size(); ++i)
        if (ReadMainPayload(marked[i])) {
          m_main->SetzeGeloescht();
          TypFeldSchreiben(Schreibdatei());
        }
    }
    // The marks written before a failure stay, as they would in place.
    return Festschreiben() && read;
  });
  ArchivSchliessen();
  return done;
}

bool CGtrExtraktor::NaechsterMainChunk(std::uint64_t& at) {
  for (;;) {
    m_file.Seek(static_cast<LONGLONG>(at), CFile::begin);
    SkipAnalyserChunks();
    at = m_file.GetPosition();
    std::uint8_t bytes[CChunkHeader::kSize];
    if (m_file.Read(bytes, sizeof bytes) < sizeof bytes)
      return false;
    const CChunkHeader h = CChunkHeader::FromBytes(bytes);
    if (!h.IsPlausible() || h.length > m_file.GetLength() - at)
      return false;
    if (h.dtype == DTypeFromText("Gtr "))
      return ReadMainPayload(at);
    at += h.length;
  }
}

int CGtrExtraktor::ChunksExhumieren() {
  if (!m_main)
    return -1;
  const bool openedHere = !m_open;
  if (openedHere && !ArchivOeffnenLS(m_path, false, false))
    return -1;
  if (!m_editing)
    return -1;
  HandOverSwitch();
  const int count = Schuetzen(L"ChunksExhumieren", -1, [&] {
    int found = 0;
    // Foreign and analyser chunks between the measurements are passed over.
    std::uint64_t at = openedHere ? m_firstChunk : m_file.GetPosition();
    while (NaechsterMainChunk(at)) {
      if (m_main->IstGeloescht()) {
        m_main->GeloeschtZurueck();
        TypFeldSchreiben(Schreibdatei());
        ++found;
      }
      at = m_main->StartImFile() + m_main->ChunkLength();
    }
    return Festschreiben() ? found : -1;
  });
  if (openedHere)
    ArchivSchliessen();
  return count;
}

// ------------------------------------------------------------ compaction

void CGtrExtraktor::ChunksAufraeumen() {
  if (!m_main)
    return;
  const bool openedHere = !m_open;
  if (openedHere && !ArchivOeffnenLS(m_path, false, false))
    return;
  Schuetzen(L"ChunksAufraeumen", 0, [&] {
    // An edit still pending is part of what is compacted.
    if (m_editing && !m_startsEmpty && Festschreiben())
      return Aufraeumen({});
    return 0;
  });
  if (openedHere)
    ArchivSchliessen();
}

// Compacts into the rewrite and puts it in place: 1 when that was done, 0
// when nothing was to be taken out, -1 when it failed. The measurements at
// the positions given count as deleted too.
int CGtrExtraktor::Aufraeumen(const std::vector<std::uint64_t>& alsoDeleted) {
  HandOverSwitch();
  const auto deleted = [&] {
    return m_main->IstGeloescht() ||
           std::find(alsoDeleted.begin(), alsoDeleted.end(), m_main->StartImFile()) != alsoDeleted.end();
  };
  // Only an archive that starts with a measurement is compacted: one that
  // starts with anything else (a project info) is not an archive this
  // compaction knows, and the read of its first chunk says why, as the
  // switch asks. Behind the first measurement, the chunks in front of the
  // first deleted one stay where they are; analyser and other chunks there
  // are stepped over.
  if (!ReadMainPayload(0))
    return 0;
  std::uint64_t at = 0;
  while (!deleted()) {
    at = m_main->StartImFile() + m_main->ChunkLength();
    if (!NaechsterMainChunk(at))
      return 0;
  }
  const std::uint64_t w = m_main->StartImFile();
  // The rewrite starts with the front and takes only what is kept.
  if (!m_rewrite.Beginnen(m_path, &m_file, w))
    CFileException::ThrowOsError(static_cast<LONG>(m_rewrite.Fehler()), m_path);
  CFile& out = m_rewrite.Datei();
  out.Seek(static_cast<LONGLONG>(w), CFile::begin);
  // Kept chunks are gathered into writes of a copy piece: each write is a
  // call into the system, and archives hold many small measurements.
  constexpr std::size_t kBatch = kArchivKopierStueck;
  std::vector<std::uint8_t> piece;
  std::vector<std::uint8_t> batch;
  std::size_t gathered = 0;
  const auto flush = [&] {
    if (gathered)
      out.Write(batch.data(), static_cast<UINT>(gathered));
    gathered = 0;
  };
  std::uint64_t next = m_main->StartImFile() + m_main->ChunkLength();
  const std::uint64_t length = m_file.GetLength();
  while (next < length) {
    if (!ReadMainPayload(next)) {
      // What cannot be read as a measurement is kept as it stands.
      flush();
      m_file.Seek(static_cast<LONGLONG>(next), CFile::begin);
      CopyBytes(m_file, out, length - next, piece);
      break;
    }
    const std::uint64_t start = m_main->StartImFile();
    next = start + m_main->ChunkLength();
    if (deleted())
      continue;
    const std::uint64_t bytes = next - start;
    m_file.Seek(static_cast<LONGLONG>(start), CFile::begin);
    if (bytes > kBatch) {
      flush();
      CopyBytes(m_file, out, bytes, piece);
      continue;
    }
    if (gathered + bytes > kBatch)
      flush();
    if (batch.empty())
      batch.resize(kBatch);
    gathered += m_file.Read(batch.data() + gathered, static_cast<UINT>(bytes));
  }
  flush();
  return Festschreiben() ? 1 : -1;
}

// ------------------------------------------------------------ properties and comment

bool CGtrExtraktor::ChunkEigenschaftenManipulieren(const CGtrChunkInfo* entry) {
  if (!m_main || !entry)
    return false;
  const CString path = m_path;
  if (!ArchivOeffnenLS(path, false, false))
    return false;
  const bool done = Schuetzen(L"ChunkEigenschaftenManipulieren", false, [&] {
    if (ReadMainPayload(entry->position)) {
      const std::uint64_t payloadStart = m_main->StartImFile() + CChunkHeader::kSize;
      const std::uint64_t oldLength = m_file.GetPosition() - payloadStart;
      m_main->MessungDatenSetzen(entry);
      CMemFile payload;
      m_main->WriteChunkData(payload);
      const std::vector<std::uint8_t> bytes = MemoryBytes(payload);
      // A payload of another length would overwrite the chunks behind it.
      return bytes.size() == oldLength && AmOrtSchreiben(payloadStart, bytes);
    }
    return false;
  });
  ArchivSchliessen();
  return done;
}

bool CGtrExtraktor::MessKommentarAendernInDatei(const CString& path, CGtrChunkInfo* entry, const CString& comment) {
  if (!m_info || !entry)
    return false;
  if (!ArchivOeffnenLS(path, false, false))
    return false;
  KurvendatenSollenGelesenWerden(false, false, false);
  const bool done = Schuetzen(L"MessKommentarAendernInDatei", false, [&] {
    const CString name = m_info->KommentarName();
    if (ChunkExtrahieren(entry) && !name.IsEmpty() && m_info->HasData()) {
      const std::uint64_t start = m_info->StartImFile();
      const std::uint32_t oldLength = m_info->ChunkLength();
      // The file reserves the bytes of the comment as read (its padding
      // blanks included): the new one is cut to them at a character
      // boundary and padded to them with blanks.
      const std::size_t reserved = EncodeUtf8(m_info->ZusatzInfo(name, CString())).size();
      std::string utf8 = CutUtf8(EncodeUtf8(comment), reserved);
      utf8.append(reserved - utf8.size(), ' ');
      const CString value = DecodeText(utf8.data(), utf8.size(), CP_UTF8);
      std::vector<std::uint8_t> bytes;
      if (m_info->HatZusatzInfo(name)) {
        m_info->SetZusatzInfoLen(name, value.GetLength());
        if (m_info->ZusatzInfoAendern(name, value, true)) {
          CMemFile chunk;
          m_info->WriteChunk(chunk, 1);
          m_info->CStoreModule::EndChunk(chunk);
          bytes = MemoryBytes(chunk);
        }
      }
      return bytes.size() == oldLength && AmOrtSchreiben(start, bytes);
    }
    return false;
  });
  ArchivSchliessen();
  return done;
}

// ------------------------------------------------------------ data chunks

bool CGtrExtraktor::DatenChunkSchreiben(CStoreModule* store) {
  if (!store || !m_open || !m_editing)
    return false;
  try {
    const std::uint64_t start = store->StartImFile();
    // What stands there now, in an archive that is kept.
    std::uint64_t oldLength = 0;
    bool followed = false;
    if (!m_startsEmpty && start < m_file.GetLength()) {
      std::uint8_t header[CChunkHeader::kSize] = {};
      m_file.Seek(static_cast<LONGLONG>(start), CFile::begin);
      if (m_file.Read(header, sizeof header) == sizeof header) {
        oldLength = CChunkHeader::FromBytes(header).length;
        followed = start + oldLength < m_file.GetLength();
      }
    }
    Schreibdatei();  // begun first: a folder that takes no file costs no work
    // Gathered in memory: the stores write field by field.
    CSpeicherAbbild& image = m_rewrite.Abbild(start);
    store->WriteChunk(image, 1);
    store->CStoreModule::EndChunk(image);
    // A chunk of another length would overwrite the chunks behind it.
    if (followed && store->ChunkLength() != oldLength) {
      PrWin::Output(PrWin::General, PrWin::Warning,
                    L"CGtrExtraktor::DatenChunkSchreiben(): %s would change its length from %u to %u bytes at file "
                    L"position %I64u; the archive is unchanged.\n",
                    store->InstanceName(), static_cast<unsigned>(oldLength),
                    static_cast<unsigned>(store->ChunkLength()), static_cast<unsigned long long>(start));
      SchreibenVerwerfen();
      return false;
    }
    m_rewrite.Uebertragen();
    return true;
  } catch (CFileException* e) {
    ReportFileError(e, L"DatenChunkSchreiben");
    SchreibenVerwerfen();
    return false;
  } catch (...) {
    // A store that gave up half-way leaves nothing to be put in place.
    SchreibenVerwerfen();
    throw;
  }
}

bool CGtrExtraktor::DatenChunkSchreibenInFile(CString path, CStoreModule* store) {
  if (!ArchivOeffnenLS(path, false, false))
    return false;
  return DatenChunkSchreiben(store);
}

bool CGtrExtraktor::ChunkDatenUebernehmen(CGtrChunkInfo* entry, CGtrExtraktor* other, int) {
  if (!m_main || !entry || !other || !other->m_main || !m_open || !m_editing)
    return false;
  KurvendatenSollenGelesenWerden(true, false, true);
  if (!ChunkExtrahieren(entry))
    return false;
  CModuleList saved(true);
  bool swapped = false;
  try {
    m_main->SetzeGeloescht();
    TypFeldSchreiben(Schreibdatei());
    m_main->GeloeschtZurueck();
    m_main->BewertungSetzen(other->m_main->Bewertung());
    entry->result = other->m_main->Bewertung();
    if (m_defectReports && other->m_defectReports)
      m_defectReports->BerichteManipulieren(*other->m_defectReports);
    m_main->SubChunksTauschen(*other->m_main, saved);
    swapped = true;
    CFile& out = Schreibdatei();
    entry->position = out.SeekToEnd();
    m_main->WriteChunk(out, 1);
    m_main->EndChunk(out);
    m_main->SubChunksZurueck(saved);
    swapped = false;
    return Festschreiben();
  } catch (CFileException* e) {
    if (swapped)
      m_main->SubChunksZurueck(saved);
    ReportFileError(e, L"ChunkDatenUebernehmen");
    SchreibenVerwerfen();
    return false;
  }
}

// ------------------------------------------------------------ raw bytes and the file

int CGtrExtraktor::InSpeicherKopieren(std::uint64_t position, std::uint8_t** buffer, int& capacity) {
  if (!m_open)
    throw 1;
  m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  std::uint8_t bytes[CChunkHeader::kSize];
  if (m_file.Read(bytes, sizeof bytes) < sizeof bytes)
    throw 2;
  const std::uint32_t length = CChunkHeader::FromBytes(bytes).length;
  if (length == 0)
    return 0;
  // A length beyond what remains is damage: nothing is allocated for it.
  if (length > m_file.GetLength() - position || length > static_cast<std::uint32_t>(INT_MAX))
    throw 2;
  if (capacity < static_cast<int>(length)) {
    delete[] *buffer;
    *buffer = new std::uint8_t[length];
    capacity = static_cast<int>(length);
  }
  m_file.Seek(static_cast<LONGLONG>(position), CFile::begin);
  return static_cast<int>(m_file.Read(*buffer, length));
}

int CGtrExtraktor::AusSpeicherExtrahieren(CStoreModule* store, std::uint8_t* bytes, unsigned size) {
  if (!store || !bytes)
    return 0;
  CMemFile file(bytes, size);
  store->ExceptionsWerfen(m_exceptions);
  const int result = store->ReadChunk(file);
  file.Detach();
  return result;
}

std::int64_t CGtrExtraktor::ZumArchivEndeGehen() {
  if (!m_open)
    return -1;
  if (m_rewrite.Laeuft())
    return static_cast<std::int64_t>(m_rewrite.Datei().SeekToEnd());
  return static_cast<std::int64_t>(m_file.SeekToEnd());
}

bool CGtrExtraktor::ArchivLoeschen() {
  const CString path = m_path;
  SchreibenVerwerfen();
  ArchivSchliessen();
  if (path.IsEmpty() || GetFileAttributesW(path) == INVALID_FILE_ATTRIBUTES)
    return false;
  return DeleteFileW(path) != FALSE;
}
