#include "varnholt/format/GtrArchivDatei.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <new>

#include "varnholt/format/Vorabruf.h"
#include "varnholt/format/Warteplatz.h"

namespace {

// Large enough that a header check costs no system call and that reading a
// whole archive past its curves takes few reads, small enough that a seek
// far away costs little.
constexpr std::size_t kBufferBytes = 256 * 1024;

// Blocks read ahead are larger, and several are read before they are
// needed, so that the threads go on while the reader files what it found.
// In front of each stays room for what the buffer held before its start,
// so that a record across the old end is still lent in one piece.
constexpr std::size_t kVorausBytes = 1024 * 1024;
constexpr std::size_t kVorausBloecke = 16;
constexpr std::size_t kVorausRand = 64 * 1024;
constexpr std::size_t kVorausKopf = 16 * 1024;
// One thread copying the blocks out of the system's cache falls behind a
// reader going through them: two copy, each every other block.
constexpr std::size_t kVorausFaeden = 2;
// Below this much file behind the buffer threads are not worth starting.
constexpr std::uint64_t kVorausAb = 4 * kVorausBytes;
// Fills in a row going forward before the reader counts as going through.
constexpr int kVorwaertsAb = 2;

// Two handles on one file: the same volume, file index and length.
bool GleicheDatei(HANDLE a, HANDLE b) {
  BY_HANDLE_FILE_INFORMATION x{}, y{};
  return GetFileInformationByHandle(a, &x) && GetFileInformationByHandle(b, &y) &&
         x.dwVolumeSerialNumber == y.dwVolumeSerialNumber && x.nFileIndexHigh == y.nFileIndexHigh &&
         x.nFileIndexLow == y.nFileIndexLow && x.nFileSizeHigh == y.nFileSizeHigh && x.nFileSizeLow == y.nFileSizeLow;
}

}  // namespace

// The threads read the blocks from `start` on into a ring, as long as a
// block is free, each thread every n-th block; the reader takes them in
// order. Blocks and the start are the reader's to change only while the
// threads stand still (`lauf` off and every `liest` seen off); a block whose
// `fertig` names it is the reader's until it counts it in `genommen`.
struct CGtrArchivDatei::SVorauslesen {
  struct SBlock {
    std::vector<std::uint8_t> buffer;
    UINT got = 0;
    DWORD error = ERROR_SUCCESS;
    // 1 + the number of the block read into it, 0 for none.
    std::atomic<std::uint64_t> fertig{0};
  };
  // One thread with a handle of its own, so that its position is its alone.
  struct SFaden {
    SVorauslesen* ahead = nullptr;
    HANDLE file = INVALID_HANDLE_VALUE;
    HANDLE thread = nullptr;
    // The number of the block it reads next.
    std::atomic<std::uint64_t> naechster{0};
    std::atomic<bool> liest{false};
    // Where it waits for a free block.
    CWarteplatz wartet;
  };

  std::uint64_t length = 0;
  SBlock bloecke[kVorausBloecke];
  SFaden faeden[kVorausFaeden];
  // The threads running; they take the blocks in turn.
  std::size_t anzahl = 0;

  std::atomic<std::uint64_t> start{0};
  std::atomic<std::uint64_t> genommen{0};
  std::atomic<bool> lauf{false};
  std::atomic<bool> quit{false};
  // Where the reader waits for a block read.
  CWarteplatz leserWartet;

  ~SVorauslesen() {
    for (SFaden& faden : faeden) {
      if (faden.thread)
        CloseHandle(faden.thread);
      if (faden.file != INVALID_HANDLE_VALUE)
        CloseHandle(faden.file);
    }
  }

  std::uint64_t BlockStart(std::uint64_t i) const { return start + i * kVorausBytes; }
  UINT BlockWant(std::uint64_t i) const {
    const std::uint64_t at = BlockStart(i);
    return at >= length ? 0 : static_cast<UINT>(std::min<std::uint64_t>(kVorausBytes, length - at));
  }

  // The thread has something to do: quit, or a free block of its own.
  bool Arbeit(const SFaden& faden) const {
    if (quit.load())
      return true;
    if (!lauf.load())
      return false;
    const std::uint64_t next = faden.naechster.load();
    return next - genommen.load() < kVorausBloecke && BlockStart(next) < length;
  }

  void AlleWecken() {
    for (std::size_t t = 0; t < anzahl; ++t)
      faeden[t].wartet.Wecken();
  }

  // The reader: the next block is read.
  void AufBlockWarten() {
    const std::uint64_t next = genommen.load();
    const SBlock& block = bloecke[next % kVorausBloecke];
    leserWartet.Warten([&] { return block.fertig.load() == next + 1; });
  }

  void Nehmen() {
    genommen.fetch_add(1);
    AlleWecken();
  }

  // The reader: from `from` on, with every block free again.
  void Starten(std::uint64_t from) {
    Anhalten();
    start.store(from);
    genommen.store(0);
    for (SBlock& block : bloecke)
      block.fertig.store(0);
    for (std::size_t t = 0; t < anzahl; ++t)
      faeden[t].naechster.store(t);
    lauf.store(true);
    AlleWecken();
  }

  // The reader: the threads stand still when this returns.
  void Anhalten() {
    lauf.store(false);
    for (std::size_t t = 0; t < anzahl; ++t)
      leserWartet.Warten([&] { return !faeden[t].liest.load(); });
  }

  void Beenden() {
    Anhalten();
    quit.store(true);
    AlleWecken();
    for (std::size_t t = 0; t < anzahl; ++t)
      WaitForSingleObject(faeden[t].thread, INFINITE);
  }

  static DWORD WINAPI Run(void* self) {
    auto* faden = static_cast<SFaden*>(self);
    SVorauslesen* a = faden->ahead;
    for (;;) {
      faden->wartet.Warten([&] { return a->Arbeit(*faden); });
      if (a->quit.load())
        return 0;
      // Announced before `lauf` is looked at again, so that a reader
      // stopping the threads waits for this block.
      faden->liest.store(true);
      if (a->Arbeit(*faden) && !a->quit.load()) {
        const std::uint64_t i = faden->naechster.load();
        SBlock& block = a->bloecke[i % kVorausBloecke];
        // Blocks are made here, off the reader's time; one given back may
        // hold a smaller buffer of the reader's.
        DWORD got = 0;
        block.error = ERROR_SUCCESS;
        try {
          if (block.buffer.size() < kVorausRand + kVorausBytes)
            block.buffer.resize(kVorausRand + kVorausBytes);
        } catch (const std::bad_alloc&) {
          block.error = ERROR_NOT_ENOUGH_MEMORY;
        }
        LARGE_INTEGER where{};
        where.QuadPart = static_cast<LONGLONG>(a->BlockStart(i));
        if (block.error == ERROR_SUCCESS &&
            (!SetFilePointerEx(faden->file, where, nullptr, FILE_BEGIN) ||
             (!ReadFile(faden->file, block.buffer.data() + kVorausRand, a->BlockWant(i), &got, nullptr) &&
              GetLastError() != ERROR_HANDLE_EOF))) {
          block.error = GetLastError();
          if (block.error == ERROR_SUCCESS)
            block.error = ERROR_READ_FAULT;
        }
        block.got = got;
        faden->naechster.store(i + a->anzahl);
        block.fertig.store(i + 1);
      }
      faden->liest.store(false);
      a->leserWartet.Wecken();
    }
  }
};

CGtrArchivDatei::CGtrArchivDatei() = default;

CGtrArchivDatei::~CGtrArchivDatei() { Abort(); }

bool CGtrArchivDatei::Oeffnen(const wchar_t* path, Zugriff zugriff, DWORD& error) {
  Abort();
  const DWORD access = zugriff == Zugriff::Lesen ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  const DWORD share = zugriff == Zugriff::Lesen ? FILE_SHARE_READ : FILE_SHARE_DELETE;
  HANDLE handle = CreateFileW(path, access, share, nullptr, OPEN_EXISTING, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (handle == INVALID_HANDLE_VALUE) {
    error = GetLastError();
    return false;
  }
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(handle, &size)) {
    error = GetLastError();
    CloseHandle(handle);
    return false;
  }
  m_hFile = handle;
  m_bCloseOnDelete = TRUE;
  m_strFileName = path;
  m_length = static_cast<std::uint64_t>(size.QuadPart);
  m_lesen = zugriff == Zugriff::Lesen;
  m_open = true;
  error = ERROR_SUCCESS;
  return true;
}

void CGtrArchivDatei::AusSpeicher(const std::uint8_t* bytes, std::size_t size) {
  Abort();
  m_memory = bytes;
  m_length = size;
  m_open = true;
}

ULONGLONG CGtrArchivDatei::Seek(LONGLONG lOff, UINT nFrom) {
  std::int64_t base = 0;
  if (nFrom == current)
    base = static_cast<std::int64_t>(m_position);
  else if (nFrom == end)
    base = static_cast<std::int64_t>(m_length);
  else if (nFrom != begin)
    CFileException::ThrowOsError(ERROR_INVALID_PARAMETER, m_strFileName);
  if (lOff < 0 ? base < -lOff : false)
    CFileException::ThrowOsError(ERROR_NEGATIVE_SEEK, m_strFileName);
  // As on a disc file, the position may stand behind the end; reads there
  // give nothing.
  m_position = static_cast<std::uint64_t>(base + lOff);
  return m_position;
}

UINT CGtrArchivDatei::ReadDirect(std::uint64_t at, void* bytes, UINT n) {
  if (m_memory) {
    std::memcpy(bytes, m_memory + at, n);
    return n;
  }
  // A seek and a plain read: under Wine a read at an offset given in an
  // OVERLAPPED costs a round trip to the server each time.
  LARGE_INTEGER where{};
  where.QuadPart = static_cast<LONGLONG>(at);
  if (!SetFilePointerEx(m_hFile, where, nullptr, FILE_BEGIN))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  DWORD got = 0;
  if (!ReadFile(m_hFile, bytes, n, &got, nullptr) && GetLastError() != ERROR_HANDLE_EOF)
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return got;
}

bool CGtrArchivDatei::Fill(std::uint64_t at, std::size_t n) {
  const bool forward = m_bufferFill > 0 && at >= m_bufferStart && at <= m_bufferStart + m_bufferFill + kBufferBytes;
  if (m_voraus && m_voraus->lauf.load() && VorausNehmen(at, n))
    return true;
  // Going on forward, the buffer keeps a little of what lay before: readers
  // look ahead at the next header and step back.
  const std::uint64_t from = forward ? std::max(m_bufferStart, at - std::min<std::uint64_t>(at, kVorausKopf)) : at;
  const std::size_t size = std::max(kBufferBytes, n + static_cast<std::size_t>(at - from));
  if (m_buffer.size() < size)
    m_buffer.resize(size);
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(size, m_length - from));
  m_bufferOffset = 0;
  m_bufferStart = from;
  m_bufferFill = 0;
  m_bufferFill = ReadDirect(from, m_buffer.data(), static_cast<UINT>(want));
  m_vorwaerts = forward ? m_vorwaerts + 1 : 0;
  // Going through, the threads read on from here. A step back or a jump
  // leaves it reading where it was: the reader mostly comes back there.
  if (m_vorwaerts >= kVorwaertsAb &&
      !(m_voraus && m_voraus->lauf.load() &&
        m_voraus->BlockStart(m_voraus->genommen.load()) == m_bufferStart + m_bufferFill))
    VorausStarten();
  return m_bufferStart + m_bufferFill > at;
}

bool CGtrArchivDatei::VorausNehmen(std::uint64_t at, std::size_t n) {
  SVorauslesen& a = *m_voraus;
  const std::uint64_t need = at + std::max<std::size_t>(n, 1);
  for (;;) {
    const std::uint64_t i = a.genommen.load();
    const std::uint64_t start = a.BlockStart(i);
    const std::uint64_t end = start + a.BlockWant(i);
    if (end == start)
      return false;
    if (need > end) {
      // A block wholly behind the position is passed over, when the threads
      // are about to read as far; anything else is read by the reader.
      if (at < end || at >= a.BlockStart(i + kVorausBloecke))
        return false;
      a.AufBlockWarten();
      a.Nehmen();
      continue;
    }
    // Bytes in front of the block come from the buffer when it ends where
    // the block starts: those asked for, and a few more for a reader that
    // steps back to look at a header again.
    const std::uint64_t joined = m_bufferFill > 0 && m_bufferStart + m_bufferFill == start
                                     ? std::min<std::uint64_t>(kVorausRand, start - m_bufferStart)
                                     : 0;
    const std::uint64_t asked = at < start ? start - at : 0;
    if (asked > joined)
      return false;
    const std::uint64_t carried = std::max<std::uint64_t>(asked, std::min<std::uint64_t>(joined, kVorausKopf));
    a.AufBlockWarten();
    SVorauslesen::SBlock& block = a.bloecke[i % kVorausBloecke];
    // A failed read is read again by the reader itself, which reports it.
    if (block.error != ERROR_SUCCESS || need > start + block.got)
      return false;
    std::uint8_t* bytes = block.buffer.data() + kVorausRand;
    if (carried)
      std::memcpy(bytes - carried, BufferData() + (start - carried - m_bufferStart), static_cast<std::size_t>(carried));
    std::swap(m_buffer, block.buffer);
    m_bufferOffset = static_cast<std::size_t>(kVorausRand - carried);
    m_bufferStart = start - carried;
    m_bufferFill = static_cast<std::size_t>(carried + block.got);
    a.Nehmen();
    ++m_vorwaerts;
    return true;
  }
}

void CGtrArchivDatei::VorausStarten() {
  const std::uint64_t at = m_bufferStart + m_bufferFill;
  if (m_memory || !m_lesen || !m_vorausMoeglich || at >= m_length)
    return;
  if (!m_voraus) {
    if (m_length - at < kVorausAb)
      return;
    // Handles of their own. The file is open for reading with nobody
    // writing, renaming or deleting it, but a relative name may name another
    // file by now: each new handle must be one on the same file.
    auto ahead = std::make_unique<SVorauslesen>();
    ahead->length = m_length;
    for (SVorauslesen::SFaden& faden : ahead->faeden) {
      faden.ahead = ahead.get();
      faden.file = CreateFileW(m_strFileName, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING,
                               FILE_ATTRIBUTE_NORMAL | FILE_FLAG_SEQUENTIAL_SCAN, nullptr);
      if (faden.file != INVALID_HANDLE_VALUE && !GleicheDatei(m_hFile, faden.file)) {
        CloseHandle(faden.file);
        faden.file = INVALID_HANDLE_VALUE;
      }
      if (faden.file != INVALID_HANDLE_VALUE)
        faden.thread = CreateThread(nullptr, 64 * 1024, SVorauslesen::Run, &faden, 0, nullptr);
      if (!faden.thread)
        break;
      ++ahead->anzahl;
    }
    if (ahead->anzahl == 0) {
      // Read as before.
      m_vorausMoeglich = false;
      return;
    }
    m_voraus = ahead.release();
  }
  m_voraus->Starten(at);
}

void CGtrArchivDatei::VorausBeenden() {
  if (!m_voraus)
    return;
  m_voraus->Beenden();
  delete m_voraus;
  m_voraus = nullptr;
}

UINT CGtrArchivDatei::Read(void* lpBuf, UINT nCount) {
  if (!m_open)
    CFileException::ThrowOsError(ERROR_INVALID_HANDLE, m_strFileName);
  if (m_position >= m_length || nCount == 0)
    return 0;
  const UINT n = static_cast<UINT>(std::min<std::uint64_t>(nCount, m_length - m_position));
  auto* out = static_cast<std::uint8_t*>(lpBuf);
  if (m_memory) {
    std::memcpy(out, m_memory + m_position, n);
    m_position += n;
    return n;
  }
  UINT done = 0;
  while (done < n) {
    const std::uint64_t at = m_position;
    if (at >= m_bufferStart && at < m_bufferStart + m_bufferFill) {
      const std::size_t offset = static_cast<std::size_t>(at - m_bufferStart);
      const UINT piece = static_cast<UINT>(std::min<std::size_t>(n - done, m_bufferFill - offset));
      std::memcpy(out + done, BufferData() + offset, piece);
      done += piece;
      m_position += piece;
      continue;
    }
    // A large read goes straight into the caller's memory.
    if (n - done >= kBufferBytes) {
      const UINT got = ReadDirect(at, out + done, n - done);
      done += got;
      m_position += got;
      break;
    }
    if (!Fill(at))
      break;
  }
  return done;
}

// Records are read through windows of a few hundred bytes, each once per
// label: lent from the buffer, they are not copied again.
UINT CGtrArchivDatei::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax) {
  if (nCommand == bufferCheck)
    return bufferDirect;
  const std::uint8_t* start = nullptr;
  std::size_t n = 0;
  if (nCommand == bufferRead && m_open && m_position < m_length) {
    n = static_cast<std::size_t>(std::min<std::uint64_t>(nCount, m_length - m_position));
    if (m_memory) {
      start = m_memory + m_position;
    } else {
      const bool held = m_position >= m_bufferStart && n <= m_bufferFill &&
                        m_position - m_bufferStart <= m_bufferFill - n;
      if (!held && !Fill(m_position, n))
        n = 0;
      else
        n = std::min<std::size_t>(n, static_cast<std::size_t>(m_bufferStart + m_bufferFill - m_position));
      start = n ? BufferData() + (m_position - m_bufferStart) : nullptr;
    }
    m_position += n;
  }
  if (ppBufStart)
    *ppBufStart = const_cast<std::uint8_t*>(start);
  if (ppBufMax)
    *ppBufMax = const_cast<std::uint8_t*>(start + n);
  return static_cast<UINT>(n);
}

void CGtrArchivDatei::Vorabrufen(std::uint64_t at, std::size_t n) const {
  const std::uint8_t* bytes = m_memory;
  std::uint64_t from = 0, to = m_length;
  if (!bytes) {
    bytes = BufferData();
    from = m_bufferStart;
    to = m_bufferStart + m_bufferFill;
  }
  if (at < from || at >= to || n == 0)
    return;
  const std::size_t first = static_cast<std::size_t>(at - from);
  const std::size_t last = static_cast<std::size_t>(std::min<std::uint64_t>(at + n, to) - 1 - from);
  for (std::size_t i = first; i <= last; i += 64)
    ::Vorabrufen(bytes + i);
  ::Vorabrufen(bytes + last);
}

void CGtrArchivDatei::Write(const void*, UINT) { CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName); }

void CGtrArchivDatei::SetLength(ULONGLONG) { CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName); }

void CGtrArchivDatei::Close() { Abort(); }

void CGtrArchivDatei::Abort() {
  // The threads stop reading before the handle goes. A buffer they handed over
  // is larger than a reader needs between archives.
  VorausBeenden();
  if (m_buffer.size() > kBufferBytes)
    std::vector<std::uint8_t>().swap(m_buffer);
  if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
    CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  m_memory = nullptr;
  m_open = false;
  m_length = 0;
  m_position = 0;
  m_bufferOffset = 0;
  m_bufferStart = 0;
  m_bufferFill = 0;
  m_vorwaerts = 0;
  m_vorausMoeglich = true;
  m_lesen = false;
}
