#include "varnholt/format/ArchivUmschreibung.h"

#include <algorithm>
#include <cstring>
#include <new>
#include <vector>

namespace {

// Freeing the space of a large archive that was replaced takes a noticeable
// time (a quarter of a second for 1 GB), which nobody needs to wait for.
constexpr ULONGLONG kReleaseLaterFrom = 64u << 20;
// Flushing a large rewrite at the end alone would take as long again as a
// good part of its copying: what is written is flushed meanwhile in steps.
constexpr ULONGLONG kFlushAheadEvery = 64u << 20;

// The blocks a memory image goes to the file in.
constexpr std::size_t kImageBlock = 64 * 1024;
constexpr UINT kImageGrowth = 1u << 20;

}  // namespace

CSpeicherAbbild::CSpeicherAbbild() = default;

CSpeicherAbbild::~CSpeicherAbbild() = default;

void CSpeicherAbbild::Beginnen(std::uint64_t start) {
  m_start = start;
  m_position = m_length = 0;
}

ULONGLONG CSpeicherAbbild::GetPosition() const { return m_start + m_position; }

// Before the image's start is outside it, as before a file's first byte.
ULONGLONG CSpeicherAbbild::Seek(LONGLONG offset, UINT from) {
  const LONGLONG base = from == CFile::begin     ? 0
                        : from == CFile::current ? static_cast<LONGLONG>(m_start + m_position)
                                                 : static_cast<LONGLONG>(m_start + m_length);
  const LONGLONG to = base + offset;
  if (from > CFile::end || to < static_cast<LONGLONG>(m_start))
    AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  m_position = static_cast<std::size_t>(to - static_cast<LONGLONG>(m_start));
  return m_start + m_position;
}

ULONGLONG CSpeicherAbbild::GetLength() const { return m_start + m_length; }

void CSpeicherAbbild::SetLength(ULONGLONG length) {
  const std::size_t n = static_cast<std::size_t>(length - std::min<ULONGLONG>(length, m_start));
  Grow(n);
  if (n > m_length)
    std::memset(m_room.data() + m_length, 0, n - m_length);
  m_length = n;
  m_position = std::min(m_position, m_length);
}

UINT CSpeicherAbbild::Read(void* lpBuf, UINT nCount) {
  if (m_position >= m_length)
    return 0;
  const std::size_t n = std::min<std::size_t>(nCount, m_length - m_position);
  std::memcpy(lpBuf, m_room.data() + m_position, n);
  m_position += n;
  return static_cast<UINT>(n);
}

void CSpeicherAbbild::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0)
    return;
  const std::size_t end = m_position + nCount;
  if (end > m_room.size())
    Grow(end);
  // A seek beyond the end leaves a gap of zeros.
  if (m_position > m_length)
    std::memset(m_room.data() + m_length, 0, m_position - m_length);
  std::memcpy(m_room.data() + m_position, lpBuf, nCount);
  m_position = end;
  m_length = std::max(m_length, end);
}

void CSpeicherAbbild::Flush() {}

void CSpeicherAbbild::Close() { Beginnen(0); }

void CSpeicherAbbild::Abort() { Beginnen(0); }

void CSpeicherAbbild::Grow(std::size_t n) {
  if (n <= m_room.size())
    return;
  try {
    m_room.resize((n + kImageGrowth - 1) / kImageGrowth * kImageGrowth);
  } catch (const std::bad_alloc&) {
    AfxThrowMemoryException();
  }
}

void CSpeicherAbbild::Uebertragen(CFile& file) {
  file.Seek(static_cast<LONGLONG>(m_start), CFile::begin);
  const std::uint8_t* at = m_room.data();
  for (std::size_t done = 0; done < m_length; done += kImageBlock)
    file.Write(at + done, static_cast<UINT>(std::min(kImageBlock, m_length - done)));
}

CArchivUmschreibung::CArchivUmschreibung() {
  m_file.ReleaseReplacedInBackground(kReleaseLaterFrom);
  m_file.FlushWhileWriting(kFlushAheadEvery);
}

CArchivUmschreibung::~CArchivUmschreibung() = default;

bool CArchivUmschreibung::Beginnen(const CString& path, CFile* source, std::uint64_t copyBytes) {
  if (!m_file.Open(path))
    return false;
  if (!source || copyBytes == 0)
    return true;
  try {
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min<std::uint64_t>(copyBytes, kArchivKopierStueck)));
    const ULONGLONG back = source->GetPosition();
    source->Seek(0, CFile::begin);
    for (std::uint64_t left = copyBytes; left > 0;) {
      const UINT want = static_cast<UINT>(std::min<std::uint64_t>(left, piece.size()));
      const UINT got = source->Read(piece.data(), want);
      if (got == 0)
        break;
      m_file.Write(piece.data(), got);
      left -= got;
    }
    source->Seek(static_cast<LONGLONG>(back), CFile::begin);
  } catch (...) {
    m_file.Discard();
    throw;
  }
  return true;
}

bool CArchivUmschreibung::Festschreiben() { return m_file.Commit(); }

CSpeicherAbbild& CArchivUmschreibung::Abbild(std::uint64_t start) {
  m_image.Beginnen(start);
  return m_image;
}
