#include "framework/File.h"

#include "framework/framework.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <io.h>
#include <vector>

namespace {

CString FullPath(LPCWSTR name) {
  DWORD n = GetFullPathNameW(name, 0, nullptr, nullptr);
  if (n == 0)
    return CString(name);
  CString full;
  LPWSTR buffer = full.GetBuffer(static_cast<int>(n));
  DWORD written = GetFullPathNameW(name, n, buffer, nullptr);
  full.ReleaseBuffer(written < n ? static_cast<int>(written) : 0);
  return full.IsEmpty() ? CString(name) : full;
}

// Name part of a path: behind the last \, / or drive colon.
CString NamePart(const CString& path) {
  int cut = -1;
  for (int i = 0; i < path.GetLength(); ++i) {
    wchar_t c = path[i];
    if (c == L'\\' || c == L'/' || c == L':')
      cut = i;
  }
  return path.Mid(cut + 1);
}

void FillFailure(CFileException* pError, DWORD osError, LPCWSTR fileName) {
  if (!pError)
    return;
  pError->m_cause = CFileException::OsErrorToException(static_cast<LONG>(osError));
  pError->m_lOsError = static_cast<LONG>(osError);
  pError->m_strFileName = fileName;
}

// The system's code behind a failed C runtime call where it has one, so the
// exception carries the system's reason; else the runtime's own number.
[[noreturn]] void ThrowStreamError(const CString& fileName) {
  unsigned long osError = _doserrno;
  if (osError != 0)
    CFileException::ThrowOsError(static_cast<LONG>(osError), fileName);
  CFileException::ThrowErrno(errno ? errno : EIO, fileName);
}

// The runtime keeps its last error codes; cleared before each stream call
// so that a failure reports its own.
void ResetErrors() {
  _doserrno = 0;
  errno = 0;
}

}  // namespace

// ---------------------------------------------------------------------- CFile

IMPLEMENT_DYNAMIC(CFile, CObject)

const HANDLE CFile::hFileNull = INVALID_HANDLE_VALUE;

CFile::CFile() : m_hFile(INVALID_HANDLE_VALUE), m_bCloseOnDelete(FALSE) {}

CFile::CFile(HANDLE hFile) : m_hFile(hFile), m_bCloseOnDelete(FALSE) {}

CFile::CFile(LPCWSTR lpszFileName, UINT nOpenFlags) : CFile() {
  auto* e = new CFileException;
  if (!Open(lpszFileName, nOpenFlags, e))
    throw e;
  e->Delete();
}

// A destructor may not throw: failures of the final close are dropped.
CFile::~CFile() {
  if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete)
    Abort();
}

ULONGLONG CFile::GetPosition() const {
  LARGE_INTEGER zero{}, pos{};
  if (!SetFilePointerEx(m_hFile, zero, &pos, FILE_CURRENT))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return static_cast<ULONGLONG>(pos.QuadPart);
}

CString CFile::GetFileName() const { return NamePart(m_strFileName); }

CString CFile::GetFilePath() const { return m_strFileName; }

void CFile::SetFilePath(LPCWSTR lpszNewName) { m_strFileName = lpszNewName; }

// Maps the open flags onto CreateFileW: share modes as the framework has
// them (no share flag means exclusive), modeCreate truncates unless
// modeNoTruncate is given.
BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_hFile != INVALID_HANDLE_VALUE)
    Abort();
  if (!lpszFileName || !*lpszFileName) {
    FillFailure(pError, ERROR_INVALID_NAME, lpszFileName);
    return FALSE;
  }

  DWORD access = 0;
  switch (nOpenFlags & 3) {
    case modeRead: access = GENERIC_READ; break;
    case modeWrite: access = GENERIC_WRITE; break;
    case modeReadWrite: access = GENERIC_READ | GENERIC_WRITE; break;
    default: FillFailure(pError, ERROR_INVALID_PARAMETER, lpszFileName); return FALSE;
  }
  DWORD share = 0;
  switch (nOpenFlags & 0x70) {
    case shareCompat:
    case shareExclusive: share = 0; break;
    case shareDenyWrite: share = FILE_SHARE_READ; break;
    case shareDenyRead: share = FILE_SHARE_WRITE; break;
    case shareDenyNone: share = FILE_SHARE_READ | FILE_SHARE_WRITE; break;
    default: FillFailure(pError, ERROR_INVALID_PARAMETER, lpszFileName); return FALSE;
  }
  DWORD creation = OPEN_EXISTING;
  if (nOpenFlags & modeCreate)
    creation = (nOpenFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;
  DWORD attributes = FILE_ATTRIBUTE_NORMAL;
  if (nOpenFlags & osNoBuffer)
    attributes |= FILE_FLAG_NO_BUFFERING;
  if (nOpenFlags & osWriteThrough)
    attributes |= FILE_FLAG_WRITE_THROUGH;
  if (nOpenFlags & osRandomAccess)
    attributes |= FILE_FLAG_RANDOM_ACCESS;
  if (nOpenFlags & osSequentialScan)
    attributes |= FILE_FLAG_SEQUENTIAL_SCAN;
  SECURITY_ATTRIBUTES security{sizeof(security), nullptr, (nOpenFlags & modeNoInherit) ? FALSE : TRUE};

  HANDLE h = CreateFileW(lpszFileName, access, share, &security, creation, attributes, nullptr);
  if (h == INVALID_HANDLE_VALUE) {
    FillFailure(pError, GetLastError(), lpszFileName);
    return FALSE;
  }
  m_hFile = h;
  m_bCloseOnDelete = TRUE;
  m_strFileName = FullPath(lpszFileName);
  return TRUE;
}

BOOL CFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CAtlTransactionManager* /*pTM*/,
                 CFileException* pError) {
  return CFile::Open(lpszFileName, nOpenFlags, pError);
}

ULONGLONG CFile::Seek(LONGLONG lOff, UINT nFrom) {
  DWORD method = nFrom == begin ? FILE_BEGIN : nFrom == current ? FILE_CURRENT : FILE_END;
  LARGE_INTEGER distance{}, pos{};
  distance.QuadPart = lOff;
  if (nFrom > end || !SetFilePointerEx(m_hFile, distance, &pos, method))
    CFileException::ThrowOsError(nFrom > end ? ERROR_INVALID_PARAMETER : static_cast<LONG>(GetLastError()),
                                 m_strFileName);
  return static_cast<ULONGLONG>(pos.QuadPart);
}

void CFile::SetLength(ULONGLONG dwNewLen) {
  Seek(static_cast<LONGLONG>(dwNewLen), begin);
  if (!SetEndOfFile(m_hFile))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

ULONGLONG CFile::GetLength() const {
  LARGE_INTEGER size{};
  if (!GetFileSizeEx(m_hFile, &size))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return static_cast<ULONGLONG>(size.QuadPart);
}

UINT CFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0)
    return 0;
  DWORD read = 0;
  if (!ReadFile(m_hFile, lpBuf, nCount, &read, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  return read;
}

void CFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0)
    return;
  DWORD written = 0;
  if (!WriteFile(m_hFile, lpBuf, nCount, &written, nullptr))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
  // A short write without an error means the medium is full.
  if (written != nCount)
    AfxThrowFileException(CFileException::diskFull, -1, m_strFileName);
}

UINT CFile::GetBufferPtr(UINT /*nCommand*/, UINT /*nCount*/, void** ppBufStart, void** ppBufMax) {
  if (ppBufStart)
    *ppBufStart = nullptr;
  if (ppBufMax)
    *ppBufMax = nullptr;
  return 0;
}

void CFile::Abort() {
  if (m_hFile != INVALID_HANDLE_VALUE) {
    if (m_bCloseOnDelete)
      CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
  }
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

void CFile::Flush() {
  if (m_hFile == INVALID_HANDLE_VALUE)
    return;
  if (!FlushFileBuffers(m_hFile))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), m_strFileName);
}

void CFile::Close() {
  BOOL ok = TRUE;
  DWORD error = 0;
  CString name = m_strFileName;
  if (m_hFile != INVALID_HANDLE_VALUE && m_bCloseOnDelete) {
    ok = CloseHandle(m_hFile);
    error = GetLastError();
  }
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  if (!ok)
    CFileException::ThrowOsError(static_cast<LONG>(error), name);
}

static BOOL StatusFromAttributes(const WIN32_FILE_ATTRIBUTE_DATA& data, CFileStatus& rStatus) {
  rStatus.m_ctime = CTime(data.ftCreationTime);
  rStatus.m_mtime = CTime(data.ftLastWriteTime);
  rStatus.m_atime = CTime(data.ftLastAccessTime);
  // File systems without the time give zero: take the last write instead.
  if (rStatus.m_ctime.GetTime() == 0)
    rStatus.m_ctime = rStatus.m_mtime;
  if (rStatus.m_atime.GetTime() == 0)
    rStatus.m_atime = rStatus.m_mtime;
  rStatus.m_size = (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
  rStatus.m_attribute = static_cast<BYTE>(data.dwFileAttributes & 0x3F);
  return TRUE;
}

BOOL CFile::GetStatus(CFileStatus& rStatus) const {
  rStatus = CFileStatus();
  if (m_hFile == INVALID_HANDLE_VALUE)
    return FALSE;
  BY_HANDLE_FILE_INFORMATION info{};
  if (!GetFileInformationByHandle(m_hFile, &info))
    return FALSE;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  data.dwFileAttributes = info.dwFileAttributes;
  data.ftCreationTime = info.ftCreationTime;
  data.ftLastAccessTime = info.ftLastAccessTime;
  data.ftLastWriteTime = info.ftLastWriteTime;
  data.nFileSizeHigh = info.nFileSizeHigh;
  data.nFileSizeLow = info.nFileSizeLow;
  lstrcpynW(rStatus.m_szFullName, m_strFileName, MAX_PATH);
  return StatusFromAttributes(data, rStatus);
}

BOOL CFile::GetStatus(LPCWSTR lpszFileName, CFileStatus& rStatus, CAtlTransactionManager*) {
  rStatus = CFileStatus();
  if (!lpszFileName || !*lpszFileName)
    return FALSE;
  CString full = FullPath(lpszFileName);
  if (full.GetLength() >= MAX_PATH)
    return FALSE;
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(lpszFileName, GetFileExInfoStandard, &data))
    return FALSE;
  lstrcpynW(rStatus.m_szFullName, full, MAX_PATH);
  return StatusFromAttributes(data, rStatus);
}

void CFile::Remove(LPCWSTR lpszFileName, CAtlTransactionManager*) {
  if (!DeleteFileW(lpszFileName))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

void CFile::Rename(LPCWSTR lpszOldName, LPCWSTR lpszNewName, CAtlTransactionManager*) {
  if (!MoveFileW(lpszOldName, lpszNewName))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszOldName);
}

// A read-only attribute is cleared before the time is written and set after
// it, so the time can be written whichever way the attribute changes.
void CFile::SetStatus(LPCWSTR lpszFileName, const CFileStatus& status, CAtlTransactionManager*) {
  if (!lpszFileName || !*lpszFileName)
    CFileException::ThrowOsError(ERROR_FILE_NOT_FOUND, lpszFileName);
  const DWORD current = GetFileAttributesW(lpszFileName);
  if (current == INVALID_FILE_ATTRIBUTES)
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
  const bool readOnly = (status.m_attribute & CFile::readOnly) != 0;
  const DWORD wanted = readOnly ? (current | FILE_ATTRIBUTE_READONLY) : (current & ~FILE_ATTRIBUTE_READONLY);
  const DWORD settable = [](DWORD attributes) {
    attributes &= ~FILE_ATTRIBUTE_DIRECTORY;
    return attributes ? attributes : FILE_ATTRIBUTE_NORMAL;
  }(wanted);
  if (!readOnly && wanted != current && !SetFileAttributesW(lpszFileName, settable))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
  if (status.m_mtime.GetTime() != 0) {
    HANDLE file = CreateFileW(lpszFileName, FILE_WRITE_ATTRIBUTES,
                              FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                              OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
      CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
    // Seconds since 1970 (UTC) to hundreds of nanoseconds since 1601.
    const ULONGLONG ticks =
        (static_cast<ULONGLONG>(status.m_mtime.GetTime()) + 11644473600ULL) * 10000000ULL;
    FILETIME written{static_cast<DWORD>(ticks), static_cast<DWORD>(ticks >> 32)};
    const BOOL set = SetFileTime(file, nullptr, nullptr, &written);
    const DWORD error = GetLastError();
    CloseHandle(file);
    if (!set)
      CFileException::ThrowOsError(static_cast<LONG>(error), lpszFileName);
  }
  if (readOnly && wanted != current && !SetFileAttributesW(lpszFileName, settable))
    CFileException::ThrowOsError(static_cast<LONG>(GetLastError()), lpszFileName);
}

// ----------------------------------------------------------------- CStdioFile

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

CStdioFile::CStdioFile() : m_pStream(nullptr) {}

CStdioFile::CStdioFile(FILE* pOpenStream) : m_pStream(pOpenStream) {
  if (pOpenStream)
    m_hFile = reinterpret_cast<HANDLE>(_get_osfhandle(_fileno(pOpenStream)));
}

CStdioFile::CStdioFile(LPCWSTR lpszFileName, UINT nOpenFlags) : CStdioFile() {
  auto* e = new CFileException;
  if (!Open(lpszFileName, nOpenFlags, e))
    throw e;
  e->Delete();
}

// The base destructor would only close the handle: the stream goes here,
// with its buffered bytes.
CStdioFile::~CStdioFile() {
  if (m_pStream && m_bCloseOnDelete)
    Abort();
}

// The file is opened as a CFile (share modes and creation as there), then
// its handle becomes a C runtime stream in the chosen mode.
BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CFileException* pError) {
  if (m_pStream)
    Abort();
  bool binary = (nOpenFlags & typeBinary) != 0;
  if (!CFile::Open(lpszFileName, nOpenFlags & ~(typeText | typeBinary), pError))
    return FALSE;

  int fdFlags = binary ? _O_BINARY : _O_TEXT;
  const wchar_t* mode;
  switch (nOpenFlags & 3) {
    case modeWrite: fdFlags |= _O_WRONLY; mode = binary ? L"wb" : L"wt"; break;
    case modeReadWrite: fdFlags |= _O_RDWR; mode = binary ? L"r+b" : L"r+t"; break;
    default: fdFlags |= _O_RDONLY; mode = binary ? L"rb" : L"rt"; break;
  }
  int fd = _open_osfhandle(reinterpret_cast<intptr_t>(m_hFile), fdFlags);
  FILE* stream = fd == -1 ? nullptr : _wfdopen(fd, mode);
  if (!stream) {
    int error = errno;
    if (fd != -1)
      _close(fd);  // closes the handle too
    else
      CloseHandle(m_hFile);
    m_hFile = INVALID_HANDLE_VALUE;
    m_bCloseOnDelete = FALSE;
    m_strFileName.Empty();
    if (pError) {
      pError->m_cause = CFileException::ErrnoToException(error);
      pError->m_lOsError = error;
      pError->m_strFileName = lpszFileName;
    }
    return FALSE;
  }
  m_pStream = stream;
  m_bText = !binary;
  // A text file read from its start skips a UTF-8 mark of its writer.
  if (m_bText && (nOpenFlags & 3) == modeRead) {
    unsigned char mark[3] = {};
    if (fread(mark, 1, 3, m_pStream) != 3 || mark[0] != 0xEF || mark[1] != 0xBB || mark[2] != 0xBF)
      fseek(m_pStream, 0, SEEK_SET);
  }
  return TRUE;
}

BOOL CStdioFile::Open(LPCWSTR lpszFileName, UINT nOpenFlags, CAtlTransactionManager* /*pTM*/,
                      CFileException* pError) {
  return CStdioFile::Open(lpszFileName, nOpenFlags, pError);
}

// One character: a byte of the text in text mode (the runtime has already
// turned CR LF into LF), a 16-bit unit in binary mode. Multi-byte characters
// are put together by the callers' conversion.
bool CStdioFile::ReadUnit(wchar_t& unit) {
  int lo = fgetc(m_pStream);
  if (lo == EOF)
    return false;
  if (m_bText) {
    unit = static_cast<wchar_t>(lo);
    return true;
  }
  int hi = fgetc(m_pStream);
  if (hi == EOF)
    return false;  // half a character at the end is dropped
  unit = static_cast<wchar_t>(lo | (hi << 8));
  return true;
}

namespace {

// A line of a text file: UTF-8, or, when it is not valid UTF-8, the ANSI
// code page (files saved by spreadsheets and older programs).
CString FromTextLine(const std::string& bytes) {
  if (bytes.empty())
    return CString();
  const int size = static_cast<int>(bytes.size());
  UINT codePage = CP_UTF8;
  DWORD flags = MB_ERR_INVALID_CHARS;
  int n = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  if (n <= 0) {
    codePage = CP_ACP;
    flags = 0;
    n = MultiByteToWideChar(codePage, flags, bytes.data(), size, nullptr, 0);
  }
  CString text;
  LPWSTR buffer = text.GetBuffer(n);
  MultiByteToWideChar(codePage, flags, bytes.data(), size, buffer, n);
  text.ReleaseBuffer(n);
  return text;
}

// The bytes of the UTF-8 sequence a byte starts (1 for any other byte).
size_t Utf8SequenceLength(int c) {
  if (c >= 0xC2 && c <= 0xDF)
    return 2;
  if (c >= 0xE0 && c <= 0xEF)
    return 3;
  if (c >= 0xF0 && c <= 0xF4)
    return 4;
  return 1;
}

}  // namespace

LPWSTR CStdioFile::ReadString(LPWSTR lpsz, UINT nMax) {
  if (!lpsz || nMax == 0)
    return nullptr;
  ResetErrors();
  if (m_bText) {
    // A character never takes fewer bytes than wide units, so nMax - 1
    // bytes always fit; a UTF-8 sequence that would not fit whole stays
    // unread for the next call.
    std::string bytes;
    int c;
    while (bytes.size() < nMax - 1 && (c = fgetc(m_pStream)) != EOF) {
      if (!bytes.empty() && bytes.size() + Utf8SequenceLength(c) > nMax - 1) {
        ungetc(c, m_pStream);
        break;
      }
      bytes.push_back(static_cast<char>(c));
      if (c == '\n')
        break;
    }
    if (ferror(m_pStream))
      ThrowStreamError(m_strFileName);
    if (bytes.empty())
      return nullptr;
    CString text = FromTextLine(bytes);
    wmemcpy(lpsz, text.GetString(), text.GetLength());
    lpsz[text.GetLength()] = L'\0';
    return lpsz;
  }
  UINT n = 0;
  wchar_t unit;
  while (n < nMax - 1 && ReadUnit(unit)) {
    lpsz[n++] = unit;
    if (unit == L'\n')
      break;
  }
  if (ferror(m_pStream))
    ThrowStreamError(m_strFileName);
  lpsz[n] = L'\0';
  return n ? lpsz : nullptr;
}

BOOL CStdioFile::ReadString(CString& rString) {
  ResetErrors();
  rString.Empty();
  bool any = false;
  if (m_bText) {
    std::string bytes;
    int c;
    while ((c = fgetc(m_pStream)) != EOF) {
      any = true;
      if (c == '\n')
        break;
      bytes.push_back(static_cast<char>(c));
    }
    if (ferror(m_pStream))
      ThrowStreamError(m_strFileName);
    rString = FromTextLine(bytes);
    return any;
  }
  std::wstring line;
  wchar_t unit;
  while (ReadUnit(unit)) {
    any = true;
    if (unit == L'\n')
      break;
    line.push_back(unit);
  }
  if (ferror(m_pStream))
    ThrowStreamError(m_strFileName);
  rString = CString(line.c_str(), static_cast<int>(line.size()));
  return any;
}

void CStdioFile::WriteString(LPCWSTR lpsz) {
  if (!lpsz)
    AfxThrowInvalidArgException();
  int length = lstrlenW(lpsz);
  if (length == 0)
    return;
  if (!m_bText) {
    Write(lpsz, static_cast<UINT>(length) * sizeof(wchar_t));
    return;
  }
  // Text is written as UTF-8, without a mark of the layer's own.
  int n = WideCharToMultiByte(CP_UTF8, 0, lpsz, length, nullptr, 0, nullptr, nullptr);
  std::vector<char> bytes(static_cast<size_t>(n));
  WideCharToMultiByte(CP_UTF8, 0, lpsz, length, bytes.data(), n, nullptr, nullptr);
  Write(bytes.data(), static_cast<UINT>(n));
}

ULONGLONG CStdioFile::GetPosition() const {
  ResetErrors();
  __int64 pos = _ftelli64(m_pStream);
  if (pos < 0)
    AfxThrowFileException(CFileException::invalidFile, _doserrno ? static_cast<LONG>(_doserrno) : -1,
                          m_strFileName);
  return static_cast<ULONGLONG>(pos);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom) {
  ResetErrors();
  int origin = nFrom == begin ? SEEK_SET : nFrom == current ? SEEK_CUR : SEEK_END;
  if (nFrom > end || _fseeki64(m_pStream, lOff, origin) != 0)
    AfxThrowFileException(CFileException::badSeek, _doserrno ? static_cast<LONG>(_doserrno) : -1,
                          m_strFileName);
  return GetPosition();
}

ULONGLONG CStdioFile::GetLength() const {
  auto* self = const_cast<CStdioFile*>(this);
  ULONGLONG pos = GetPosition();
  ULONGLONG length = self->Seek(0, end);
  self->Seek(static_cast<LONGLONG>(pos), begin);
  return length;
}

UINT CStdioFile::Read(void* lpBuf, UINT nCount) {
  if (nCount == 0)
    return 0;
  ResetErrors();
  size_t read = fread(lpBuf, 1, nCount, m_pStream);
  if (read == 0 && ferror(m_pStream)) {
    clearerr(m_pStream);
    ThrowStreamError(m_strFileName);
  }
  return static_cast<UINT>(read);
}

void CStdioFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0)
    return;
  ResetErrors();
  if (fwrite(lpBuf, 1, nCount, m_pStream) != nCount) {
    clearerr(m_pStream);
    ThrowStreamError(m_strFileName);
  }
}

void CStdioFile::Abort() {
  if (m_pStream && m_bCloseOnDelete)
    fclose(m_pStream);  // closes the handle as well
  m_pStream = nullptr;
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
}

void CStdioFile::Flush() {
  ResetErrors();
  if (m_pStream && fflush(m_pStream) != 0)
    ThrowStreamError(m_strFileName);
}

void CStdioFile::Close() {
  int result = 0;
  CString name = m_strFileName;
  if (m_pStream && m_bCloseOnDelete) {
    ResetErrors();
    result = fclose(m_pStream);
  }
  m_pStream = nullptr;
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  m_strFileName.Empty();
  if (result != 0)
    ThrowStreamError(name);
}

// ------------------------------------------------------------------- CMemFile

IMPLEMENT_DYNAMIC(CMemFile, CFile)

CMemFile::CMemFile(UINT nGrowBytes) : m_nGrowBytes(nGrowBytes) {}

CMemFile::CMemFile(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) : m_nGrowBytes(0) {
  Attach(lpBuffer, nBufferSize, nGrowBytes);
}

CMemFile::~CMemFile() { Close(); }

// A caller's buffer with nGrowBytes 0 is a fixed window whose whole size is
// the file; with nGrowBytes it starts empty and grows.
void CMemFile::Attach(BYTE* lpBuffer, UINT nBufferSize, UINT nGrowBytes) {
  Close();
  m_lpBuffer = lpBuffer;
  m_nBufferSize = nBufferSize;
  m_nGrowBytes = nGrowBytes;
  m_nFileSize = nGrowBytes == 0 ? nBufferSize : 0;
  m_nPosition = 0;
  m_bAutoDelete = FALSE;
}

BYTE* CMemFile::Detach() {
  BYTE* buffer = m_lpBuffer;
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
  return buffer;
}

void CMemFile::Grow(SIZE_T nNewSize) {
  if (nNewSize <= m_nBufferSize)
    return;
  if (m_nGrowBytes == 0)
    AfxThrowMemoryException();
  SIZE_T size = m_nBufferSize;
  while (size < nNewSize) {
    if (size > SIZE_MAX - m_nGrowBytes)
      AfxThrowMemoryException();
    size += m_nGrowBytes;
  }
  BYTE* buffer;
  if (m_bAutoDelete) {
    buffer = static_cast<BYTE*>(realloc(m_lpBuffer, size));
  } else {
    // A caller's buffer is copied into one of our own, which we then own.
    buffer = static_cast<BYTE*>(malloc(size));
    if (buffer && m_nFileSize)
      memcpy(buffer, m_lpBuffer, m_nFileSize);
  }
  if (!buffer)
    AfxThrowMemoryException();
  m_lpBuffer = buffer;
  m_nBufferSize = size;
  m_bAutoDelete = TRUE;
}

ULONGLONG CMemFile::GetPosition() const { return m_nPosition; }

ULONGLONG CMemFile::Seek(LONGLONG lOff, UINT nFrom) {
  LONGLONG base = nFrom == begin ? 0
                  : nFrom == current ? static_cast<LONGLONG>(m_nPosition)
                                     : static_cast<LONGLONG>(m_nFileSize);
  if (nFrom > end || (lOff < 0 && -lOff > base))
    AfxThrowFileException(CFileException::badSeek, -1, m_strFileName);
  m_nPosition = static_cast<SIZE_T>(base + lOff);
  return m_nPosition;
}

void CMemFile::SetLength(ULONGLONG dwNewLen) {
  if (dwNewLen > SIZE_MAX)
    AfxThrowMemoryException();
  Grow(static_cast<SIZE_T>(dwNewLen));
  if (dwNewLen > m_nFileSize)
    memset(m_lpBuffer + m_nFileSize, 0, static_cast<SIZE_T>(dwNewLen) - m_nFileSize);
  m_nFileSize = static_cast<SIZE_T>(dwNewLen);
  if (m_nPosition > m_nFileSize)
    m_nPosition = m_nFileSize;
}

ULONGLONG CMemFile::GetLength() const { return m_nFileSize; }

UINT CMemFile::Read(void* lpBuf, UINT nCount) {
  if (m_nPosition >= m_nFileSize || nCount == 0)
    return 0;
  SIZE_T n = m_nFileSize - m_nPosition;
  if (n > nCount)
    n = nCount;
  memcpy(lpBuf, m_lpBuffer + m_nPosition, n);
  m_nPosition += n;
  return static_cast<UINT>(n);
}

void CMemFile::Write(const void* lpBuf, UINT nCount) {
  if (nCount == 0)
    return;
  if (m_nPosition > SIZE_MAX - nCount)
    AfxThrowMemoryException();
  SIZE_T endPos = m_nPosition + nCount;
  Grow(endPos);
  // A seek beyond the end leaves a gap of zeros.
  if (m_nPosition > m_nFileSize)
    memset(m_lpBuffer + m_nFileSize, 0, m_nPosition - m_nFileSize);
  memcpy(m_lpBuffer + m_nPosition, lpBuf, nCount);
  m_nPosition = endPos;
  if (endPos > m_nFileSize)
    m_nFileSize = endPos;
}

// Only reading is lent: the readers of records parse in place instead of
// copying field by field.
UINT CMemFile::GetBufferPtr(UINT nCommand, UINT nCount, void** ppBufStart, void** ppBufMax) {
  if (nCommand == bufferCheck)
    return bufferDirect;
  BYTE* start = nullptr;
  SIZE_T n = 0;
  if (nCommand == bufferRead && m_lpBuffer && m_nPosition < m_nFileSize) {
    start = m_lpBuffer + m_nPosition;
    n = m_nFileSize - m_nPosition;
    if (n > nCount)
      n = nCount;
    m_nPosition += n;
  }
  if (ppBufStart)
    *ppBufStart = start;
  if (ppBufMax)
    *ppBufMax = start + n;
  return static_cast<UINT>(n);
}

void CMemFile::Abort() { Close(); }

void CMemFile::Flush() {}

void CMemFile::Close() {
  if (m_bAutoDelete)
    free(m_lpBuffer);
  m_lpBuffer = nullptr;
  m_nBufferSize = m_nFileSize = m_nPosition = 0;
  m_bAutoDelete = TRUE;
}

CString AfxGetFolderOfPath(const CString& path) {
  for (int i = path.GetLength(); i-- > 0;)
    if (path[i] == L'\\' || path[i] == L'/')
      return path.Left(i + 1);
  return CString();
}
