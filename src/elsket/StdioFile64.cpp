#include "elsket/StdioFile64.h"

#include "dovrane/dovrane.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CStdioFile64, CStdioFile)

namespace {

// The system error code the C runtime kept for its last failure, or -1 when
// the failure was its own (an invalid argument, say).
LONG RuntimeError() { return _doserrno ? static_cast<LONG>(_doserrno) : -1; }

}  // namespace

ULONGLONG CStdioFile64::GetLength() const {
  auto* self = const_cast<CStdioFile64*>(this);
  const ULONGLONG position = GetPosition();
  const ULONGLONG length = self->Seek(0, end);
  self->Seek(static_cast<LONGLONG>(position), begin);
  return length;
}

ULONGLONG CStdioFile64::GetPosition() const {
  _doserrno = 0;
  const __int64 position = m_pStream ? _ftelli64(m_pStream) : -1;
  if (position < 0)
    AfxThrowFileException(CFileException::invalidFile, RuntimeError(), m_strFileName);
  return static_cast<ULONGLONG>(position);
}

ULONGLONG CStdioFile64::Seek(LONGLONG offset, UINT origin) {
  _doserrno = 0;
  const int whence = origin == begin ? SEEK_SET : origin == current ? SEEK_CUR : SEEK_END;
  if (!m_pStream || origin > end || _fseeki64(m_pStream, offset, whence) != 0)
    AfxThrowFileException(CFileException::badSeek, RuntimeError(), m_strFileName);
  return GetPosition();
}
