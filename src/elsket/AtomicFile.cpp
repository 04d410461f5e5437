#include "elsket/AtomicFile.h"

#include <atomic>

namespace FileIO {

namespace {

std::atomic<CAtomicFile::IFaultSeam*> g_seam{nullptr};

// A failed step the system did not name (a refusal of the test seam, or a
// close that failed without a code) still carries a code.
DWORD LastErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? error : fallback;
}

}  // namespace

void CAtomicFile::SetFaultSeam(IFaultSeam* seam) { g_seam.store(seam); }

bool CAtomicFile::Fails(Step step) {
  IFaultSeam* seam = g_seam.load();
  return seam && seam->Fails(step);
}

CAtomicFile::CAtomicFile() = default;

CAtomicFile::~CAtomicFile() { Discard(); }

// The temporary file is named after the target, so that one left behind by a
// crash shows whose it was; a name already taken is never reused.
bool CAtomicFile::Open(const wchar_t* target) {
  Discard();
  m_error = ERROR_SUCCESS;
  if (!target || !*target) {
    m_error = ERROR_INVALID_NAME;
    return false;
  }
  m_target = target;
  const DWORD seed = GetCurrentProcessId() * 2654435761u ^ static_cast<DWORD>(GetTickCount64());
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    CString temporary;
    temporary.Format(L"%s.%08lx.tmp", target, static_cast<unsigned long>(seed + attempt * 7919u));
    HANDLE handle = CreateFileW(temporary, GENERIC_WRITE, 0, nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle != INVALID_HANDLE_VALUE) {
      m_hFile = handle;
      m_bCloseOnDelete = TRUE;
      m_temporary = temporary;
      // Errors name the file the user asked for.
      m_strFileName = m_target;
      return true;
    }
    m_error = GetLastError();
    if (m_error != ERROR_FILE_EXISTS && m_error != ERROR_ALREADY_EXISTS)
      return false;
  }
  return false;
}

void CAtomicFile::Write(const void* lpBuf, UINT nCount) {
  if (Fails(Step::Write)) {
    m_error = ERROR_DISK_FULL;
    CFileException::ThrowOsError(static_cast<LONG>(m_error), m_target);
  }
  CFile::Write(lpBuf, nCount);
}

// The replacing move writes through, so that the new name is on the disk
// when Commit returns, like the bytes before it.
bool CAtomicFile::Commit() {
  if (!IsOpen()) {
    m_error = ERROR_INVALID_HANDLE;
    Discard();
    return false;
  }
  SetLastError(ERROR_SUCCESS);
  bool ok = !Fails(Step::Flush) && FlushFileBuffers(m_hFile);
  if (!ok)
    m_error = LastErrorOr(ERROR_WRITE_FAULT);
  SetLastError(ERROR_SUCCESS);
  if (!CloseHandle(m_hFile) && ok) {
    m_error = LastErrorOr(ERROR_WRITE_FAULT);
    ok = false;
  }
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  if (ok) {
    SetLastError(ERROR_SUCCESS);
    ok = !Fails(Step::Replace) &&
         MoveFileExW(m_temporary, m_target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
      m_error = LastErrorOr(ERROR_ACCESS_DENIED);
  }
  if (ok)
    m_temporary.Empty();
  else
    Discard();
  return ok;
}

void CAtomicFile::Discard() {
  if (IsOpen()) {
    CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
  }
  if (!m_temporary.IsEmpty()) {
    DeleteFileW(m_temporary);
    m_temporary.Empty();
  }
}

void CAtomicFile::Close() {
  if (!Commit())
    CFileException::ThrowOsError(static_cast<LONG>(m_error), m_target);
}

void CAtomicFile::Abort() { Discard(); }

// ------------------------------------------------------------ CAtomicTextFile

CAtomicTextFile::CAtomicTextFile(unsigned codePage) : CUnicodeFile(codePage) {}

CAtomicTextFile::~CAtomicTextFile() = default;

bool CAtomicTextFile::Open(const wchar_t* target, bool withMark) {
  if (!m_file.Open(target))
    return false;
  m_strFileName = m_file.Target();
  if (withMark) {
    try {
      WriteBOM();
    } catch (CException* error) {
      error->Delete();
      m_file.Discard();
      return false;
    }
  }
  return true;
}

void CAtomicTextFile::Write(const void* lpBuf, UINT nCount) { m_file.Write(lpBuf, nCount); }

// Nothing to read: the file is for writing only.
UINT CAtomicTextFile::Read(void*, UINT) { return 0; }

ULONGLONG CAtomicTextFile::GetPosition() const { return m_file.GetPosition(); }

ULONGLONG CAtomicTextFile::GetLength() const { return m_file.GetLength(); }

ULONGLONG CAtomicTextFile::Seek(LONGLONG lOff, UINT nFrom) { return m_file.Seek(lOff, nFrom); }

// The bytes go straight to the system; Commit puts them on the disk.
void CAtomicTextFile::Flush() {}

void CAtomicTextFile::Close() { m_file.Close(); }

void CAtomicTextFile::Abort() { m_file.Discard(); }

}  // namespace FileIO
