#include "varnholt/format/ArchivUmschreibung.h"

#include <algorithm>
#include <vector>

namespace {

// Copies go in pieces of 1 MB: few calls into the system, and a piece that
// stays in the processor's cache, so that no byte passes through memory twice.
constexpr std::uint64_t kCopyPiece = 1u << 20;
// Freeing the space of a large archive that was replaced takes a noticeable
// time (a quarter of a second for 1 GB), which nobody needs to wait for.
constexpr ULONGLONG kReleaseLaterFrom = 64u << 20;

}  // namespace

CArchivUmschreibung::CArchivUmschreibung() {
  m_file.ReleaseReplacedInBackground(kReleaseLaterFrom);
}

CArchivUmschreibung::~CArchivUmschreibung() = default;

bool CArchivUmschreibung::Beginnen(const CString& path, CFile* source, std::uint64_t copyBytes) {
  if (!m_file.Open(path))
    return false;
  if (!source || copyBytes == 0)
    return true;
  try {
    std::vector<std::uint8_t> piece(static_cast<std::size_t>(std::min(copyBytes, kCopyPiece)));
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
