#include "varnholt/format/ArchivUmschreibung.h"

#include <algorithm>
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

CSpeicherAbbild::CSpeicherAbbild() : CMemFile(kImageGrowth) {}

CSpeicherAbbild::~CSpeicherAbbild() = default;

void CSpeicherAbbild::Beginnen(std::uint64_t start) {
  m_start = start;
  CMemFile::SetLength(0);
  CMemFile::Seek(0, CFile::begin);
}

ULONGLONG CSpeicherAbbild::GetPosition() const { return m_start + CMemFile::GetPosition(); }

ULONGLONG CSpeicherAbbild::Seek(LONGLONG offset, UINT from) {
  // Before the image's start is outside it, as before a file's first byte.
  if (from == CFile::begin)
    offset -= static_cast<LONGLONG>(m_start);
  return m_start + CMemFile::Seek(offset, from);
}

ULONGLONG CSpeicherAbbild::GetLength() const { return m_start + CMemFile::GetLength(); }

void CSpeicherAbbild::Uebertragen(CFile& file) {
  const auto length = static_cast<std::size_t>(CMemFile::GetLength());
  void* bytes = nullptr;
  CMemFile::Seek(0, CFile::begin);
  if (CMemFile::GetBufferPtr(CFile::bufferRead, static_cast<UINT>(length), &bytes) != length)
    AfxThrowFileException(CFileException::genericException, -1, file.GetFilePath());
  file.Seek(static_cast<LONGLONG>(m_start), CFile::begin);
  const auto* at = static_cast<const std::uint8_t*>(bytes);
  for (std::size_t done = 0; done < length; done += kImageBlock)
    file.Write(at + done, static_cast<UINT>(std::min(kImageBlock, length - done)));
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
