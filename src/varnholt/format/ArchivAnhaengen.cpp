/*
 * Keeps two ends for the open archive, m_committed and m_end, and treats the bytes between them as
 * a piece that can still be dropped. Oeffnen sets both to the length left after the walk,
 * Anhaengen moves m_end on, Festschreiben brings m_committed up to it, and a failed or withdrawn
 * piece is removed through CutTo. A process-wide table, guarded by a mutex, holds length and write
 * time by path so that a later Oeffnen can skip the walk. Anhaengen writes at the current file
 * position without seeking, so every step before it has to leave the position at m_end.
 */
#include "varnholt/format/ArchivAnhaengen.h"

#include <algorithm>
#include <atomic>
#include <map>
#include <mutex>

#include "varnholt/format/ChunkHeader.h"

namespace {

// Shared by all objects of the process and not owned: a seam must stay alive for as long as it is
// set.
std::atomic<CArchivAnhaengen::IFehlerNaht*> g_anhaengenSeam{nullptr};

// Large pieces: a glue copies whole archives.
constexpr UINT kAnhaengenCopyPiece = 1u << 20;

// Ends this process has walked and found whole, by path. Walking a target
// costs a read per measurement, and the filer opens the same target once
// per measurement it glues; a file whose length and last write are still
// those we left it with needs no second walk.
struct AnhaengenKnownEnd {
  std::uint64_t length = 0;
  FILETIME written{};
};

std::mutex g_anhaengenKnownMutex;
// Takes no lock itself; callers hold g_anhaengenKnownMutex while they use the returned map.
std::map<std::wstring, AnhaengenKnownEnd>& AnhaengenKnownEnds() {
  static std::map<std::wstring, AnhaengenKnownEnd> ends;
  return ends;
}

// Lower case lets spellings of a path that differ only in case share one entry.
std::wstring AnhaengenKey(const CString& path) {
  CString key = path;
  key.MakeLower();
  return std::wstring(key.GetString());
}

bool AnhaengenStamp(HANDLE file, AnhaengenKnownEnd& stamp) {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(file, &size) || !GetFileTime(file, nullptr, nullptr, &stamp.written))
    return false;
  stamp.length = static_cast<std::uint64_t>(size.QuadPart);
  return true;
}

// Without a readable stamp the old entry is erased, so the next Oeffnen walks the file again
// instead of relying on outdated values.
void AnhaengenRemember(const CString& path, HANDLE file) {
  AnhaengenKnownEnd stamp;
  std::lock_guard<std::mutex> lock(g_anhaengenKnownMutex);
  if (AnhaengenStamp(file, stamp))
    AnhaengenKnownEnds()[AnhaengenKey(path)] = stamp;
  else
    AnhaengenKnownEnds().erase(AnhaengenKey(path));
}

bool AnhaengenKnownWhole(const CString& path, HANDLE file) {
  AnhaengenKnownEnd stamp;
  if (!AnhaengenStamp(file, stamp))
    return false;
  std::lock_guard<std::mutex> lock(g_anhaengenKnownMutex);
  auto found = AnhaengenKnownEnds().find(AnhaengenKey(path));
  // Both values must match: a file rewritten at the same length still shows another write time and
  // is walked again.
  return found != AnhaengenKnownEnds().end() && found->second.length == stamp.length &&
         CompareFileTime(&found->second.written, &stamp.written) == 0;
}

}  // namespace

namespace {

// Reads up to count bytes at pos; the number read.
UINT AnhaengenReadAt(CFile& file, std::uint64_t pos, std::uint8_t* bytes, UINT count) {
  file.Seek(static_cast<LONGLONG>(pos), CFile::begin);
  UINT got = 0;
  // A read may deliver less than asked for, so it is repeated until count is reached or a read
  // brings nothing.
  while (got < count) {
    const UINT part = file.Read(bytes + got, count - got);
    if (part == 0)
      break;
    got += part;
  }
  return got;
}

}  // namespace

std::uint64_t CArchivAnhaengen::AbrissStelle(CFile& file, std::uint64_t length) {
  std::uint64_t pos = 0;
  while (pos < length) {
    const std::uint64_t left = length - pos;
    std::uint8_t bytes[CWunekHeader::kSize];
    const UINT want = static_cast<UINT>(left < CWunekHeader::kSize ? left : CWunekHeader::kSize);
    if (AnhaengenReadAt(file, pos, bytes, want) != want)
      return length;
    // Too little for even the smaller header counts as a header cut short. With 16 to 19 bytes
    // left, only the 16-byte header can be tried below.
    if (want < CChunkHeader::kSize)
      return pos;
    // A chunk shorter than its own header is no chunk either.
    std::uint64_t chunkLength = 0;
    if (want == CWunekHeader::kSize && CWunekHeader::FromBytes(bytes).IsRecognised()) {
      chunkLength = CWunekHeader::FromBytes(bytes).length;
      if (chunkLength < CWunekHeader::kSize)
        return length;
    } else {
      const CChunkHeader header = CChunkHeader::FromBytes(bytes);
      if (!header.IsPlausible() || header.length < CChunkHeader::kSize)
        return length;
      chunkLength = header.length;
    }
    // In a file of 1000 bytes, a chunk at 900 claiming 200 has only 100 left: 900 is returned, and
    // Oeffnen cuts there and reports 100 torn bytes. Comparing with left rather than adding to pos
    // keeps the test free of overflow.
    if (chunkLength > left)
      return pos;
    // Both branches have refused lengths below their header size, so pos advances by at least 16
    // and the walk ends.
    pos += chunkLength;
  }
  return length;
}

void CArchivAnhaengen::SetFehlerNaht(IFehlerNaht* seam) { g_anhaengenSeam.store(seam); }

bool CArchivAnhaengen::Scheitert(Schritt schritt) {
  IFehlerNaht* seam = g_anhaengenSeam.load();
  return seam && seam->Scheitert(schritt);
}

CArchivAnhaengen::CArchivAnhaengen() = default;

CArchivAnhaengen::~CArchivAnhaengen() { Schliessen(); }

bool CArchivAnhaengen::Oeffnen(const CString& path, unsigned oeffnung) {
  Schliessen();
  m_error = ERROR_SUCCESS;
  m_committed = m_end = m_tornBytes = 0;
  m_path = path;
  CFileException failure;
  // modeCreate alone would empty an existing file; modeNoTruncate keeps its bytes unless Leeren is
  // asked for.
  const UINT flags = CFile::modeReadWrite | CFile::shareExclusive | CFile::modeCreate |
                     ((oeffnung & Leeren) ? 0u : static_cast<UINT>(CFile::modeNoTruncate));
  if (!m_file.Open(path, flags, &failure)) {
    // The exception may carry no system code (zero or negative); a general one then stands in, so
    // that Fehler() never reports success after a failure.
    m_error = failure.m_lOsError > 0 ? static_cast<DWORD>(failure.m_lOsError) : ERROR_OPEN_FAILED;
    return false;
  }
  try {
    m_committed = m_file.GetLength();
    if (!(oeffnung & Unbesehen) && m_committed > 0 && !AnhaengenKnownWhole(path, m_file.m_hFile)) {
      const std::uint64_t torn = AbrissStelle(m_file, m_committed);
      if (torn < m_committed) {
        // CutTo lowers m_committed, so the old length is saved for the count of torn bytes.
        const std::uint64_t oldLength = m_committed;
        // With both ends equal, the Schliessen after a failed cut finds no pending piece and does
        // not try to cut again.
        m_end = m_committed;
        if (!CutTo(torn)) {
          Schliessen();
          return false;
        }
        m_tornBytes = oldLength - torn;
      }
      AnhaengenRemember(path, m_file.m_hFile);
    }
    m_end = m_committed;
    if (IFehlerNaht* seam = g_anhaengenSeam.load(); seam && seam->SchreibtNeuAmOrt())
      WriteAllAgainInPlace();
    // The walk has moved the file position; without this seek the first Anhaengen would overwrite
    // existing bytes.
    m_file.Seek(static_cast<LONGLONG>(m_end), CFile::begin);
  } catch (CFileException* e) {
    m_error = e->m_lOsError > 0 ? static_cast<DWORD>(e->m_lOsError) : ERROR_READ_FAULT;
    e->Delete();
    m_file.Abort();
    return false;
  }
  return true;
}

// Only for the seam: what a writer without the append form would do.
void CArchivAnhaengen::WriteAllAgainInPlace() {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(m_committed));
  AnhaengenReadAt(m_file, 0, bytes.data(), static_cast<UINT>(bytes.size()));
  m_file.SetLength(0);
  m_file.SeekToBegin();
  for (std::size_t at = 0; at < bytes.size(); at += kAnhaengenCopyPiece / 16)
    m_file.Write(bytes.data() + at, static_cast<UINT>(std::min<std::size_t>(kAnhaengenCopyPiece / 16, bytes.size() - at)));
}

// Cuts the file to length (not before the bytes that count unless asked by
// Abschneiden or the repair) and flushes the cut.
bool CArchivAnhaengen::CutTo(std::uint64_t length) {
  if (Scheitert(Schritt::Abschneiden)) {
    m_error = ERROR_WRITE_FAULT;
    return false;
  }
  try {
    m_file.SetLength(length);
  } catch (CFileException* e) {
    m_error = e->m_lOsError > 0 ? static_cast<DWORD>(e->m_lOsError) : ERROR_WRITE_FAULT;
    e->Delete();
    return false;
  }
  FlushFileBuffers(m_file.m_hFile);
  m_end = length;
  // Dropping a pending piece leaves m_committed as it is; only a cut into counted bytes lowers it.
  if (m_committed > length)
    m_committed = length;
  return true;
}

// Cuts before throwing, so the caller's handler already finds the file without the pending piece.
void CArchivAnhaengen::FailAndThrow(DWORD error) {
  m_error = error;
  CutTo(m_committed);
  CFileException::ThrowOsError(static_cast<LONG>(error), m_path);
}

void CArchivAnhaengen::Anhaengen(const void* data, UINT count) {
  if (!IstOffen())
    CFileException::ThrowOsError(ERROR_INVALID_HANDLE, m_path);
  if (count == 0)
    return;
  if (Scheitert(Schritt::Schreiben))
    FailAndThrow(ERROR_DISK_FULL);
  try {
    m_file.Write(data, count);
  } catch (CFileException* e) {
    const DWORD error = e->m_lOsError > 0 ? static_cast<DWORD>(e->m_lOsError) : ERROR_DISK_FULL;
    // The code is copied out first because Delete frees the exception; FailAndThrow then raises a
    // new one.
    e->Delete();
    FailAndThrow(error);
  }
  m_end += count;
}

// A source of 2.5 MiB is read as 1, 1 and 0.5 MiB. One of exactly 2 MiB needs a third read of 0
// bytes, which Anhaengen ignores. A failure drops the whole piece since the last Festschreiben,
// including what earlier calls appended.
std::uint64_t CArchivAnhaengen::DateiAnhaengen(CFile& source) {
  if (m_copyBuffer.empty())
    m_copyBuffer.resize(kAnhaengenCopyPiece);
  std::uint64_t total = 0;
  for (;;) {
    UINT got = 0;
    try {
      got = source.Read(m_copyBuffer.data(), kAnhaengenCopyPiece);
    } catch (CFileException* e) {
      const DWORD error = e->m_lOsError > 0 ? static_cast<DWORD>(e->m_lOsError) : ERROR_READ_FAULT;
      e->Delete();
      FailAndThrow(error);
    }
    Anhaengen(m_copyBuffer.data(), got);
    total += got;
    if (got < kAnhaengenCopyPiece)
      return total;
  }
}

bool CArchivAnhaengen::Festschreiben() {
  if (!IstOffen()) {
    m_error = ERROR_INVALID_HANDLE;
    return false;
  }
  if (m_end == m_committed)
    return true;
  if (Scheitert(Schritt::Flush) || !FlushFileBuffers(m_file.m_hFile)) {
    m_error = GetLastError() != ERROR_SUCCESS ? GetLastError() : ERROR_WRITE_FAULT;
    CutTo(m_committed);
    return false;
  }
  // Moved only after the flush succeeded; until then a failure must still be able to cut back to
  // the old end.
  m_committed = m_end;
  AnhaengenRemember(m_path, m_file.m_hFile);
  return true;
}

bool CArchivAnhaengen::Verwerfen() {
  if (!IstOffen() || m_end == m_committed)
    return true;
  return CutTo(m_committed);
}

bool CArchivAnhaengen::Abschneiden(std::uint64_t offset) {
  if (!IstOffen()) {
    m_error = ERROR_INVALID_HANDLE;
    return false;
  }
  // The pending piece goes first, so that offset is measured against counted bytes alone.
  if (!Verwerfen())
    return false;
  if (offset > m_committed) {
    m_error = ERROR_INVALID_PARAMETER;
    return false;
  }
  if (offset == m_committed)
    return true;
  if (!CutTo(offset))
    return false;
  m_committed = offset;
  AnhaengenRemember(m_path, m_file.m_hFile);
  return true;
}

void CArchivAnhaengen::Schliessen() {
  if (!IstOffen())
    return;
  // Has to come before Abort, which closes the handle that the cut needs.
  Verwerfen();
  m_file.Abort();
}
