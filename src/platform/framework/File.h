// Files of the framework: CFile over a system file handle, CStdioFile over a
// buffered C runtime stream (text or binary), CMemFile in memory and
// CFileStatus. Failures throw CFileException*.
#pragma once

#include <windows.h>

#include <cstdio>

#include "framework/CString.h"
#include "framework/Exceptions.h"
#include "framework/Object.h"
#include "framework/Time.h"

// Transacted file operations are not offered; the overloads that take a
// manager exist so that classes can override both forms.
class CAtlTransactionManager;

struct CFileStatus {
  CTime m_ctime;  // creation
  CTime m_mtime;  // last write
  CTime m_atime;  // last access
  ULONGLONG m_size = 0;
  BYTE m_attribute = 0;  // CFile::Attribute bits
  BYTE m_padding = 0;
  WCHAR m_szFullName[MAX_PATH] = {};
};

class FRAMEWORK_API CFile : public CObject {
  DECLARE_DYNAMIC(CFile)
public:
  enum OpenFlags : UINT {
    modeRead = 0x00000,
    modeWrite = 0x00001,
    modeReadWrite = 0x00002,
    shareCompat = 0x00000,
    shareExclusive = 0x00010,
    shareDenyWrite = 0x00020,
    shareDenyRead = 0x00030,
    shareDenyNone = 0x00040,
    modeNoInherit = 0x00080,
    modeCreate = 0x01000,
    modeNoTruncate = 0x02000,
    typeText = 0x04000,    // CStdioFile only
    typeBinary = 0x08000,  // CStdioFile only
    osNoBuffer = 0x10000,
    osWriteThrough = 0x20000,
    osRandomAccess = 0x40000,
    osSequentialScan = 0x80000,
  };
  enum Attribute : BYTE {
    normal = 0x00,
    readOnly = 0x01,
    hidden = 0x02,
    system = 0x04,
    volume = 0x08,
    directory = 0x10,
    archive = 0x20,
  };
  enum SeekPosition : UINT { begin = 0, current = 1, end = 2 };
  enum BufferCommand : UINT { bufferRead, bufferWrite, bufferCommit, bufferCheck };
  enum BufferFlags : UINT { bufferDirect = 0x01, bufferBlocking = 0x02 };

  static const HANDLE hFileNull;

  CFile();
  explicit CFile(HANDLE hFile);  // an open handle; the object does not close it
  // Opens the file; throws CFileException* when it cannot.
  CFile(LPCWSTR lpszFileName, UINT nOpenFlags);
  ~CFile() override;

  operator HANDLE() const { return m_hFile; }

  virtual ULONGLONG GetPosition() const;
  virtual CString GetFileName() const;
  virtual CString GetFilePath() const;
  virtual void SetFilePath(LPCWSTR lpszNewName);

  // FALSE on failure, with the reason in *pError when given.
  virtual BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr);
  virtual BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CAtlTransactionManager* pTM,
                    CFileException* pError);

  virtual ULONGLONG Seek(LONGLONG lOff, UINT nFrom);
  virtual void SetLength(ULONGLONG dwNewLen);
  virtual ULONGLONG GetLength() const;

  // Returns the bytes read; fewer than nCount only at the end of the file.
  virtual UINT Read(void* lpBuf, UINT nCount);
  virtual void Write(const void* lpBuf, UINT nCount);

  // Direct access to the bytes of a file that keeps them in memory:
  // bufferCheck gives bufferDirect when it does, bufferRead lends up to nCount
  // bytes at the position (from *ppBufStart to *ppBufMax), moves past them
  // and returns their count. This file lends nothing (0). A class that
  // changes how Read delivers bytes must change this too.
  virtual UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr);

  // Close reports a failure by exception; Abort closes and ignores failures.
  virtual void Abort();
  virtual void Flush();
  virtual void Close();

  void SeekToBegin() { Seek(0, begin); }
  ULONGLONG SeekToEnd() { return Seek(0, end); }

  BOOL GetStatus(CFileStatus& rStatus) const;
  static BOOL GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus,
                        CAtlTransactionManager* pTM = nullptr);
  // Both throw CFileException* on failure.
  static void Remove(LPCWSTR lpszFileName, CAtlTransactionManager* pTM = nullptr);
  static void Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName,
                     CAtlTransactionManager* pTM = nullptr);
  // Gives the file the read-only attribute of the status and, when the
  // status has one, its modification time; throws CFileException* on
  // failure (fileNotFound for a missing file).
  static void SetStatus(LPCWSTR lpszFileName, const CFileStatus& status,
                        CAtlTransactionManager* pTM = nullptr);

  HANDLE m_hFile;

protected:
  BOOL m_bCloseOnDelete;
  CString m_strFileName;  // full path of the open file
};

// A buffered stream. In text mode lines end in CR LF on disk and text is
// UTF-8: written without a mark, read past a leading mark, and a line that is
// not valid UTF-8 is read in the ANSI code page. In binary mode bytes pass
// unchanged and the text functions read and write 16-bit characters.
class FRAMEWORK_API CStdioFile : public CFile {
  DECLARE_DYNAMIC(CStdioFile)
public:
  CStdioFile();
  explicit CStdioFile(FILE* pOpenStream);  // an open stream; not closed by the object
  CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags);
  ~CStdioFile() override;

  using CFile::Open;
  BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;
  BOOL Open(LPCWSTR lpszFileName, UINT nOpenFlags, CAtlTransactionManager* pTM,
            CFileException* pError) override;

  // The next line including its line feed, cut to nMax - 1 characters; null
  // at the end of the file.
  virtual LPWSTR ReadString(LPWSTR lpsz, UINT nMax);
  // The next line without its line feed; FALSE at the end of the file.
  virtual BOOL ReadString(CString& rString);
  virtual void WriteString(LPCWSTR lpsz);

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  ULONGLONG GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  void Abort() override;
  void Flush() override;
  void Close() override;

  FILE* m_pStream;

private:
  bool ReadUnit(wchar_t& unit);
  bool m_bText = true;
};

// A file in memory that grows in steps of nGrowBytes. An attached buffer of
// the caller's grows only when nGrowBytes is not 0 (it is then owned).
class FRAMEWORK_API CMemFile : public CFile {
  DECLARE_DYNAMIC(CMemFile)
public:
  explicit CMemFile(UINT nGrowBytes = 1024);
  CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  ~CMemFile() override;

  void Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes = 0);
  // Hands the buffer to the caller (who frees it with free()) and empties the file.
  BYTE* Detach();

  ULONGLONG GetPosition() const override;
  ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
  void SetLength(ULONGLONG dwNewLen) override;
  ULONGLONG GetLength() const override;
  UINT Read(void* lpBuf, UINT nCount) override;
  void Write(const void* lpBuf, UINT nCount) override;
  UINT GetBufferPtr(UINT nCommand, UINT nCount = 0, void** ppBufStart = nullptr, void** ppBufMax = nullptr) override;
  void Abort() override;
  void Flush() override;
  void Close() override;

private:
  void Grow(SIZE_T nNewSize);

  UINT m_nGrowBytes;
  SIZE_T m_nPosition = 0;
  SIZE_T m_nBufferSize = 0;
  SIZE_T m_nFileSize = 0;
  BYTE* m_lpBuffer = nullptr;
  BOOL m_bAutoDelete = TRUE;  // the buffer is ours to grow and free
};

// The folder part of a path: everything up to and including its last
// separator ('\\' or '/'); empty for a bare name.
FRAMEWORK_API CString AfxGetFolderOfPath(const CString& path);
