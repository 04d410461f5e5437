#include "varnholt/format/GtrArchivDatei.h"

#include <algorithm>
#include <cstring>

namespace {

// Large enough that a header check costs no system call and that reading a
// whole archive past its curves takes few reads, small enough that a seek
// far away costs little.
constexpr std::size_t kBufferBytes = 256 * 1024;

}  // namespace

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
  if (m_buffer.size() < std::max(kBufferBytes, n))
    m_buffer.resize(std::max(kBufferBytes, n));
  const std::size_t want = static_cast<std::size_t>(std::min<std::uint64_t>(m_buffer.size(), m_length - at));
  m_bufferStart = at;
  m_bufferFill = 0;
  m_bufferFill = ReadDirect(at, m_buffer.data(), static_cast<UINT>(want));
  return m_bufferFill > 0;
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
      std::memcpy(out + done, m_buffer.data() + offset, piece);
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
      if (!held && (!Fill(m_position, n) || m_bufferFill < n))
        n = std::min<std::size_t>(n, m_bufferFill);
      start = m_buffer.data() + (m_position - m_bufferStart);
    }
    m_position += n;
  }
  if (ppBufStart)
    *ppBufStart = const_cast<std::uint8_t*>(start);
  if (ppBufMax)
    *ppBufMax = const_cast<std::uint8_t*>(start + n);
  return static_cast<UINT>(n);
}

void CGtrArchivDatei::Write(const void*, UINT) { CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName); }

void CGtrArchivDatei::SetLength(ULONGLONG) { CFileException::ThrowOsError(ERROR_ACCESS_DENIED, m_strFileName); }

void CGtrArchivDatei::Close() { Abort(); }

void CGtrArchivDatei::Abort() {
  if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
    CloseHandle(m_hFile);
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  m_memory = nullptr;
  m_open = false;
  m_length = 0;
  m_position = 0;
  m_bufferStart = 0;
  m_bufferFill = 0;
}
