// The framework's exceptions. They are thrown by pointer (throw new ...);
// the catcher takes a CException* (or a derived pointer) and calls Delete().
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Object.h"

class FRAMEWORK_API CException : public CObject {
  DECLARE_DYNAMIC(CException)
public:
  // bAutoDelete FALSE for exceptions that live on the stack or in static
  // storage: Delete() then leaves them alone.
  explicit CException(BOOL bAutoDelete = TRUE);
  ~CException() override = default;

  // Frees a heap exception after it was caught.
  void Delete();

  // Copies the reason (cut to nMaxError - 1 characters) into lpszError.
  // FALSE, with an empty text, when the exception has none.
  virtual BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                               PUINT pnHelpContext = nullptr) const;
  // Shows the reason in a message box (AfxMessageBox); the text of
  // nMessageID when there is none. Returns the box's answer.
  virtual int ReportError(UINT nType = MB_OK, UINT nMessageID = 0);

  BOOL m_bAutoDelete;
};

// Exceptions whose whole reason is one fixed text.
class FRAMEWORK_API CSimpleException : public CException {
  DECLARE_DYNAMIC(CSimpleException)
public:
  explicit CSimpleException(BOOL bAutoDelete = TRUE);
  CSimpleException(LPCWSTR lpszMessage, BOOL bAutoDelete);
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = nullptr) const override;

protected:
  CString m_strMessage;
};

class FRAMEWORK_API CMemoryException : public CSimpleException {
  DECLARE_DYNAMIC(CMemoryException)
public:
  explicit CMemoryException(BOOL bAutoDelete = TRUE);
};

class FRAMEWORK_API CInvalidArgException : public CSimpleException {
  DECLARE_DYNAMIC(CInvalidArgException)
public:
  explicit CInvalidArgException(BOOL bAutoDelete = TRUE);
};

// Ends an operation the user already knows about (he cancelled or was told):
// it has no text of its own.
class FRAMEWORK_API CUserException : public CSimpleException {
  DECLARE_DYNAMIC(CUserException)
public:
  explicit CUserException(BOOL bAutoDelete = TRUE);
};

// A failed COM or system call with its result code.
class FRAMEWORK_API COleException : public CException {
  DECLARE_DYNAMIC(COleException)
public:
  COleException();
  explicit COleException(SCODE sc);
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = nullptr) const override;

  SCODE m_sc;
};

class FRAMEWORK_API CFileException : public CException {
  DECLARE_DYNAMIC(CFileException)
public:
  enum {
    none,
    genericException,
    fileNotFound,
    badPath,
    tooManyOpenFiles,
    accessDenied,
    invalidFile,
    removeCurrentDir,
    directoryFull,
    badSeek,
    hardIO,
    sharingViolation,
    lockViolation,
    diskFull,
    endOfFile
  };

  explicit CFileException(int cause = none, LONG lOsError = -1, LPCWSTR lpszArchiveName = nullptr);

  // Text: the file name, then the system's reason for m_lOsError (or the
  // cause's reason when there is no system code).
  BOOL GetErrorMessage(LPWSTR lpszError, UINT nMaxError,
                       PUINT pnHelpContext = nullptr) const override;

  // Cause of a system error code (GetLastError) or of a C runtime errno.
  static int OsErrorToException(LONG lOsError);
  static int ErrnoToException(int nErrno);
  [[noreturn]] static void ThrowOsError(LONG lOsError, LPCWSTR lpszFileName = nullptr);
  [[noreturn]] static void ThrowErrno(int nErrno, LPCWSTR lpszFileName = nullptr);

  int m_cause;
  LONG m_lOsError;  // the system error code, or the errno of a C runtime failure
  CString m_strFileName;

private:
  bool m_bErrno = false;  // m_lOsError holds an errno, not a system code
};

[[noreturn]] FRAMEWORK_API void AfxThrowMemoryException();
[[noreturn]] FRAMEWORK_API void AfxThrowInvalidArgException();
[[noreturn]] FRAMEWORK_API void AfxThrowUserException();
[[noreturn]] FRAMEWORK_API void AfxThrowOleException(SCODE sc);
[[noreturn]] FRAMEWORK_API void AfxThrowFileException(int cause, LONG lOsError = -1,
                                                      LPCWSTR lpszFileName = nullptr);
