#include "framework/Exceptions.h"

#include "framework/framework.h"

#include "framework/MessageBox.h"

#include <cerrno>
#include <cwchar>

namespace {

// Copies text into the caller's buffer, cut to its size; FALSE without room.
BOOL CopyOut(const CString& text, LPWSTR buffer, UINT size, PUINT pnHelpContext) {
  if (pnHelpContext)
    *pnHelpContext = 0;
  if (!buffer || size == 0)
    return FALSE;
  UINT n = static_cast<UINT>(text.GetLength());
  if (n > size - 1)
    n = size - 1;
  wmemcpy(buffer, text.GetString(), n);
  buffer[n] = L'\0';
  return !text.IsEmpty();
}

// The system's text for an error or result code, without its line end.
CString SystemText(DWORD code) {
  LPWSTR text = nullptr;
  DWORD n = FormatMessageW(FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM |
                               FORMAT_MESSAGE_IGNORE_INSERTS,
                           nullptr, code, 0, reinterpret_cast<LPWSTR>(&text), 0, nullptr);
  CString result;
  if (n && text)
    result = CString(text, static_cast<int>(n));
  if (text)
    LocalFree(text);
  result.TrimRight();
  return result;
}

LPCWSTR CauseText(int cause) {
  switch (cause) {
    case CFileException::none: return L"No error occurred.";
    case CFileException::fileNotFound: return L"The file was not found.";
    case CFileException::badPath: return L"All or part of the path is invalid.";
    case CFileException::tooManyOpenFiles: return L"Too many files are open.";
    case CFileException::accessDenied: return L"Access to the file was denied.";
    case CFileException::invalidFile: return L"The file handle is invalid.";
    case CFileException::removeCurrentDir: return L"The current folder cannot be removed.";
    case CFileException::directoryFull: return L"The folder is full.";
    case CFileException::badSeek: return L"The file position could not be set.";
    case CFileException::hardIO: return L"A hardware input/output error occurred.";
    case CFileException::sharingViolation: return L"The file is in use by another process.";
    case CFileException::lockViolation: return L"A locked region of the file was accessed.";
    case CFileException::diskFull: return L"The disk is full.";
    case CFileException::endOfFile: return L"The end of the file was reached.";
    default: return L"An unspecified file error occurred.";
  }
}

}  // namespace

// ---------------------------------------------------------------- CException

IMPLEMENT_DYNAMIC(CException, CObject)

CException::CException(BOOL bAutoDelete) : m_bAutoDelete(bAutoDelete) {}

void CException::Delete() {
  if (m_bAutoDelete)
    delete this;
}

BOOL CException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError, PUINT pnHelpContext) const {
  CopyOut(CString(), lpszError, nMaxError, pnHelpContext);
  return FALSE;
}

int CException::ReportError(UINT nType, UINT nMessageID) {
  wchar_t text[1024];
  if (GetErrorMessage(text, 1024))
    return AfxMessageBox(text, nType);
  CString fallback;
  if (nMessageID)
    fallback.LoadString(nMessageID);
  if (fallback.IsEmpty())
    fallback = L"No error message is available.";
  return AfxMessageBox(fallback, nType);
}

// ---------------------------------------------------------- simple exceptions

IMPLEMENT_DYNAMIC(CSimpleException, CException)

CSimpleException::CSimpleException(BOOL bAutoDelete) : CException(bAutoDelete) {}

CSimpleException::CSimpleException(LPCWSTR lpszMessage, BOOL bAutoDelete)
    : CException(bAutoDelete), m_strMessage(lpszMessage) {}

BOOL CSimpleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                                       PUINT pnHelpContext) const {
  return CopyOut(m_strMessage, lpszError, nMaxError, pnHelpContext);
}

IMPLEMENT_DYNAMIC(CMemoryException, CSimpleException)

CMemoryException::CMemoryException(BOOL bAutoDelete)
    : CSimpleException(L"Out of memory.", bAutoDelete) {}

IMPLEMENT_DYNAMIC(CInvalidArgException, CSimpleException)

CInvalidArgException::CInvalidArgException(BOOL bAutoDelete)
    : CSimpleException(L"An invalid argument was encountered.", bAutoDelete) {}

IMPLEMENT_DYNAMIC(CUserException, CSimpleException)

CUserException::CUserException(BOOL bAutoDelete) : CSimpleException(bAutoDelete) {}

// -------------------------------------------------------------- COleException

IMPLEMENT_DYNAMIC(COleException, CException)

COleException::COleException() : m_sc(S_OK) {}

COleException::COleException(SCODE sc) : m_sc(sc) {}

BOOL COleException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                                    PUINT pnHelpContext) const {
  CString text = SystemText(static_cast<DWORD>(m_sc));
  if (text.IsEmpty())
    text.Format(L"Error 0x%08lX.", static_cast<unsigned long>(m_sc));
  return CopyOut(text, lpszError, nMaxError, pnHelpContext);
}

// ------------------------------------------------------------- CFileException

IMPLEMENT_DYNAMIC(CFileException, CException)

CFileException::CFileException(int cause, LONG lOsError, LPCWSTR lpszArchiveName)
    : m_cause(cause), m_lOsError(lOsError), m_strFileName(lpszArchiveName) {}

// The system's reason when there is a system code (the cause's own text
// otherwise), behind the file's name.
BOOL CFileException::GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                                     PUINT pnHelpContext) const {
  CString reason;
  if (m_bErrno)
    reason = _wcserror(m_lOsError);
  else if (m_lOsError > 0)
    reason = SystemText(static_cast<DWORD>(m_lOsError));
  if (reason.IsEmpty())
    reason = CauseText(m_cause);
  CString text = m_strFileName.IsEmpty() ? reason : m_strFileName + L": " + reason;
  return CopyOut(text, lpszError, nMaxError, pnHelpContext);
}

int CFileException::OsErrorToException(LONG lOsError) {
  switch (lOsError) {
    case NO_ERROR:
      return none;
    case ERROR_FILE_NOT_FOUND:
    case ERROR_MOD_NOT_FOUND:
      return fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
    case ERROR_NOT_SAME_DEVICE:
    case ERROR_BAD_NETPATH:
    case ERROR_BAD_NET_NAME:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_FILENAME_EXCED_RANGE:
    case ERROR_DIRECTORY:
    case ERROR_WRONG_DISK:
      return badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
    case ERROR_SHARING_BUFFER_EXCEEDED:
      return tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_INVALID_ACCESS:
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
    case ERROR_WRITE_PROTECT:
    case ERROR_CANNOT_MAKE:
      return accessDenied;
    case ERROR_INVALID_HANDLE:
      return invalidFile;
    case ERROR_CURRENT_DIRECTORY:
    case ERROR_DIR_NOT_EMPTY:
      return removeCurrentDir;
    case ERROR_NO_MORE_FILES:
      return directoryFull;
    case ERROR_SEEK:
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK_ON_DEVICE:
      return badSeek;
    case ERROR_BAD_UNIT:
    case ERROR_NOT_READY:
    case ERROR_BAD_COMMAND:
    case ERROR_CRC:
    case ERROR_BAD_LENGTH:
    case ERROR_NOT_DOS_DISK:
    case ERROR_SECTOR_NOT_FOUND:
    case ERROR_WRITE_FAULT:
    case ERROR_READ_FAULT:
    case ERROR_GEN_FAILURE:
      return hardIO;
    case ERROR_SHARING_VIOLATION:
      return sharingViolation;
    case ERROR_LOCK_VIOLATION:
    case ERROR_LOCK_FAILED:
      return lockViolation;
    case ERROR_HANDLE_DISK_FULL:
    case ERROR_DISK_FULL:
      return diskFull;
    case ERROR_HANDLE_EOF:
      return endOfFile;
    default:
      return genericException;
  }
}

int CFileException::ErrnoToException(int nErrno) {
  switch (nErrno) {
    case 0: return none;
    case EPERM:
    case EACCES: return accessDenied;
    case EBADF: return invalidFile;
    case EDEADLOCK: return sharingViolation;
    case EMFILE: return tooManyOpenFiles;
    case ENOENT:
    case ENFILE: return fileNotFound;
    case ENOSPC: return diskFull;
    case EINVAL:
    case EIO: return hardIO;
    default: return genericException;
  }
}

void CFileException::ThrowOsError(LONG lOsError, LPCWSTR lpszFileName) {
  throw new CFileException(OsErrorToException(lOsError), lOsError, lpszFileName);
}

void CFileException::ThrowErrno(int nErrno, LPCWSTR lpszFileName) {
  auto* e = new CFileException(ErrnoToException(nErrno), nErrno, lpszFileName);
  e->m_bErrno = true;
  throw e;
}

// ------------------------------------------------------------ throw helpers

// Out of memory there may be no room for a new exception: one object serves.
void AfxThrowMemoryException() {
  static CMemoryException outOfMemory(FALSE);
  throw &outOfMemory;
}

void AfxThrowInvalidArgException() { throw new CInvalidArgException; }

void AfxThrowUserException() { throw new CUserException; }

void AfxThrowOleException(SCODE sc) { throw new COleException(sc); }

void AfxThrowFileException(int cause, LONG lOsError, LPCWSTR lpszFileName) {
  throw new CFileException(cause, lOsError, lpszFileName);
}
