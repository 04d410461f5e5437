#include "elsket/AtomicFile.h"

#include <algorithm>
#include <atomic>
#include <cwctype>
#include <memory>
#include <vector>

namespace FileIO {

namespace {

std::atomic<CAtomicFile::IFaultSeam*> g_seam{nullptr};

// A failed step the system did not name (a refusal of the test seam, or a
// close that failed without a code) still carries a code.
DWORD LastErrorOr(DWORD fallback) {
  const DWORD error = GetLastError();
  return error != ERROR_SUCCESS ? error : fallback;
}

// Whose a temporary file is: the writer's process id and a stamp of the
// time that process started (ids are used again once a process has ended).
// A third part tells the files of one process apart.
DWORD StartStamp(HANDLE process) {
  FILETIME created{}, exited{}, kernel{}, user{};
  if (!GetProcessTimes(process, &created, &exited, &kernel, &user))
    return 0;
  const ULONGLONG ticks = (static_cast<ULONGLONG>(created.dwHighDateTime) << 32) | created.dwLowDateTime;
  return static_cast<DWORD>(ticks / 10000u);
}

DWORD OwnStartStamp() {
  static const DWORD stamp = StartStamp(GetCurrentProcess());
  return stamp;
}

std::atomic<DWORD> g_nameCounter{0};

// A name beside the target that tells whose file it is, never one of the
// target's own kind.
CString BesideName(const CString& target) {
  CString name;
  name.Format(L"%s.%08lx-%08lx-%lx.tmp", target.GetString(), static_cast<unsigned long>(GetCurrentProcessId()),
              static_cast<unsigned long>(OwnStartStamp()), static_cast<unsigned long>(g_nameCounter.fetch_add(1) + 1));
  return name;
}

// Reads exactly `digits` hexadecimal digits (any number up to 8 for 0).
bool ReadHex(const wchar_t*& text, int digits, DWORD& value) {
  value = 0;
  int n = 0;
  for (; (digits == 0 ? n < 8 : n < digits) && iswxdigit(*text); ++n, ++text)
    value = value * 16 + static_cast<DWORD>(*text <= L'9' ? *text - L'0' : (*text | 0x20) - L'a' + 10);
  return digits == 0 ? n > 0 : n == digits;
}

bool ParseTemporaryName(const wchar_t* targetName, const wchar_t* name, DWORD& pid, DWORD& stamp) {
  const std::size_t length = wcslen(targetName);
  if (_wcsnicmp(name, targetName, length) != 0 || name[length] != L'.')
    return false;
  const wchar_t* at = name + length + 1;
  DWORD counter = 0;
  return ReadHex(at, 8, pid) && *at++ == L'-' && ReadHex(at, 8, stamp) && *at++ == L'-' && ReadHex(at, 0, counter) &&
         _wcsicmp(at, L".tmp") == 0;
}

// True when the process that made a temporary file has ended: no process
// has its id, or the one that has it started at another time. Our own
// files and those of a process we may not ask about are never taken.
bool WriterHasEnded(DWORD pid, DWORD stamp) {
  if (pid == GetCurrentProcessId() && stamp == OwnStartStamp())
    return false;
  HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION | SYNCHRONIZE, FALSE, pid);
  if (!process)
    return GetLastError() == ERROR_INVALID_PARAMETER;
  const bool ended = WaitForSingleObject(process, 0) == WAIT_OBJECT_0 || StartStamp(process) != stamp;
  CloseHandle(process);
  return ended;
}

// A writer killed half-way leaves its temporary file behind. The next write
// of the same target removes those whose writer has ended; a file still
// open (a writer alive after all) refuses to be deleted and stays.
void RemoveLeftovers(const CString& target) {
  const int slash = std::max(target.ReverseFind(L'\\'), target.ReverseFind(L'/'));
  const CString folder = target.Left(slash + 1);
  const CString targetName = target.Mid(slash + 1);
  if (targetName.IsEmpty())
    return;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(target + L".*.tmp", &found);
  if (find == INVALID_HANDLE_VALUE)
    return;
  std::vector<CString> ended;
  do {
    DWORD pid = 0, stamp = 0;
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) &&
        ParseTemporaryName(targetName, found.cFileName, pid, stamp) && WriterHasEnded(pid, stamp))
      ended.push_back(folder + found.cFileName);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  for (const CString& path : ended)
    DeleteFileW(path);
}

// The threads that give back the space of replaced targets (never freed:
// the process may end while some still run).
SRWLOCK g_releasesLock = SRWLOCK_INIT;
std::vector<HANDLE>* g_releases = nullptr;

DWORD WINAPI CloseReleased(void* handle) {
  CloseHandle(static_cast<HANDLE>(handle));
  return 0;
}

// The replaced target lives on only under the name `released`. Under Wine
// a file's space is freed by whoever closes it last: reading a byte makes
// this process hold the file, so that a thread of ours pays for the freeing
// rather than Wine's file server, which every thread of the program waits
// on. Delete-on-close takes the name away even when the process ends first.
void ReleaseInBackground(const CString& released) {
  HANDLE file = CreateFileW(released, GENERIC_READ | DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_EXISTING, FILE_FLAG_DELETE_ON_CLOSE, nullptr);
  if (file == INVALID_HANDLE_VALUE) {
    DeleteFileW(released);
    return;
  }
  char byte = 0;
  DWORD got = 0;
  ReadFile(file, &byte, 1, &got, nullptr);
  HANDLE thread = CreateThread(nullptr, 64 * 1024, CloseReleased, file, 0, nullptr);
  if (!thread) {
    CloseHandle(file);
    return;
  }
  AcquireSRWLockExclusive(&g_releasesLock);
  if (!g_releases)
    g_releases = new std::vector<HANDLE>;
  // Threads that are done are let go here, so that the list stays short.
  std::erase_if(*g_releases, [](HANDLE done) {
    if (WaitForSingleObject(done, 0) != WAIT_OBJECT_0)
      return false;
    CloseHandle(done);
    return true;
  });
  g_releases->push_back(thread);
  ReleaseSRWLockExclusive(&g_releasesLock);
}

bool SeamFails(CAtomicFile::Step step) {
  CAtomicFile::IFaultSeam* seam = g_seam.load();
  return seam && seam->Fails(step);
}

bool SeamWritesInPlace() {
  CAtomicFile::IFaultSeam* seam = g_seam.load();
  return seam && seam->WritesInPlace();
}

}  // namespace

// The thread that flushes while the file is written, through a handle of its
// own to the same file. A request that comes while it flushes is not queued:
// the next write asks again. One asked for is made before the thread ends.
struct CAtomicFile::SFlushAhead {
  HANDLE file = nullptr;
  HANDLE request = nullptr;
  HANDLE thread = nullptr;
  std::atomic<bool> busy{false};
  std::atomic<bool> quit{false};
  std::atomic<DWORD> error{ERROR_SUCCESS};

  ~SFlushAhead() {
    for (HANDLE handle : {thread, request, file})
      if (handle)
        CloseHandle(handle);
  }

  static DWORD WINAPI Run(void* self) {
    auto* ahead = static_cast<SFlushAhead*>(self);
    for (;;) {
      WaitForSingleObject(ahead->request, INFINITE);
      // After a failure the file is lost anyway; Commit reports it.
      if (ahead->busy.load() && ahead->error.load() == ERROR_SUCCESS) {
        SetLastError(ERROR_SUCCESS);
        if (SeamFails(Step::FlushAhead) || !FlushFileBuffers(ahead->file))
          ahead->error.store(LastErrorOr(ERROR_WRITE_FAULT));
      }
      ahead->busy.store(false);
      if (ahead->quit.load())
        return 0;
    }
  }
};

void CAtomicFile::SetFaultSeam(IFaultSeam* seam) { g_seam.store(seam); }

bool CAtomicFile::IsTemporaryOf(const wchar_t* targetName, const wchar_t* name, DWORD* writer) {
  DWORD pid = 0, stamp = 0;
  if (!targetName || !name || !ParseTemporaryName(targetName, name, pid, stamp))
    return false;
  if (writer)
    *writer = pid;
  return true;
}

bool CAtomicFile::Fails(Step step) { return SeamFails(step); }

CAtomicFile::CAtomicFile() = default;

CAtomicFile::~CAtomicFile() { Discard(); }

void CAtomicFile::ReleaseReplacedInBackground(ULONGLONG fromBytes) { m_releaseFrom = fromBytes; }

void CAtomicFile::FlushWhileWriting(ULONGLONG everyBytes) { m_flushEvery = everyBytes; }

bool CAtomicFile::EndFlushAhead() {
  m_unflushed = 0;
  if (!m_flushAhead)
    return true;
  m_flushAhead->quit.store(true);
  SetEvent(m_flushAhead->request);
  WaitForSingleObject(m_flushAhead->thread, INFINITE);
  const DWORD error = m_flushAhead->error.load();
  delete m_flushAhead;
  m_flushAhead = nullptr;
  if (error == ERROR_SUCCESS)
    return true;
  m_error = error;
  return false;
}

void CAtomicFile::WaitForReleases() {
  std::vector<HANDLE> pending;
  AcquireSRWLockExclusive(&g_releasesLock);
  if (g_releases)
    pending.swap(*g_releases);
  ReleaseSRWLockExclusive(&g_releasesLock);
  for (HANDLE thread : pending) {
    WaitForSingleObject(thread, INFINITE);
    CloseHandle(thread);
  }
}

// The temporary file is named after the target and its writer, so that one
// left behind by a crash shows whose it was and can be removed once that
// writer has ended; a name already taken is never reused.
bool CAtomicFile::Open(const wchar_t* target) {
  Discard();
  m_error = ERROR_SUCCESS;
  m_inPlace = false;
  if (!target || !*target) {
    m_error = ERROR_INVALID_NAME;
    return false;
  }
  m_target = target;
  if (SeamWritesInPlace()) {
    HANDLE handle = CreateFileW(m_target, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
      m_error = GetLastError();
      return false;
    }
    m_hFile = handle;
    m_bCloseOnDelete = TRUE;
    m_strFileName = m_target;
    m_inPlace = true;
    return true;
  }
  RemoveLeftovers(m_target);
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    const CString temporary = BesideName(m_target);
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
  m_unflushed += nCount;
  if (m_unflushed < m_flushEvery)
    return;
  if (!m_flushAhead) {
    auto ahead = std::make_unique<SFlushAhead>();
    if (!DuplicateHandle(GetCurrentProcess(), m_hFile, GetCurrentProcess(), &ahead->file, 0, FALSE,
                         DUPLICATE_SAME_ACCESS))
      ahead->file = nullptr;
    ahead->request = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    if (ahead->file && ahead->request)
      ahead->thread = CreateThread(nullptr, 64 * 1024, SFlushAhead::Run, ahead.get(), 0, nullptr);
    if (!ahead->thread) {
      // Without the thread Commit flushes everything, as for a small file.
      m_unflushed = 0;
      return;
    }
    m_flushAhead = ahead.release();
  }
  if (m_flushAhead->busy.exchange(true))
    return;
  m_unflushed = 0;
  SetEvent(m_flushAhead->request);
}

// A second name for the target that keeps its bytes alive when the replace
// takes its own name away, so that the replace frees nothing; empty when the
// target is smaller than asked for, cannot be linked, or is held open by
// someone who would keep the second name from being removed again.
CString CAtomicFile::LinkToReplaced() const {
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(m_target, GetFileExInfoStandard, &data) ||
      (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) ||
      ((static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) | data.nFileSizeLow) < m_releaseFrom)
    return CString();
  HANDLE probe = CreateFileW(m_target, DELETE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                             OPEN_EXISTING, 0, nullptr);
  if (probe == INVALID_HANDLE_VALUE)
    return CString();
  CloseHandle(probe);
  for (DWORD attempt = 0; attempt < 100; ++attempt) {
    const CString name = BesideName(m_target);
    if (CreateHardLinkW(name, m_target, nullptr))
      return name;
    const DWORD error = GetLastError();
    if (error != ERROR_FILE_EXISTS && error != ERROR_ALREADY_EXISTS)
      break;
  }
  return CString();
}

// The replacing move writes through, so that the new name is on the disk
// when Commit returns, like the bytes before it. A large target is given a
// second name first, under which it is freed after the move.
bool CAtomicFile::Commit() {
  if (!IsOpen()) {
    m_error = ERROR_INVALID_HANDLE;
    Discard();
    return false;
  }
  bool ok = EndFlushAhead();
  if (ok) {
    SetLastError(ERROR_SUCCESS);
    ok = !Fails(Step::Flush) && FlushFileBuffers(m_hFile);
    if (!ok)
      m_error = LastErrorOr(ERROR_WRITE_FAULT);
  }
  SetLastError(ERROR_SUCCESS);
  if (!CloseHandle(m_hFile) && ok) {
    m_error = LastErrorOr(ERROR_WRITE_FAULT);
    ok = false;
  }
  m_hFile = INVALID_HANDLE_VALUE;
  m_bCloseOnDelete = FALSE;
  if (ok && m_inPlace) {
    m_inPlace = false;
    return true;
  }
  if (ok) {
    const CString replaced = m_releaseFrom == ~0ull ? CString() : LinkToReplaced();
    SetLastError(ERROR_SUCCESS);
    ok = !Fails(Step::Replace) &&
         MoveFileExW(m_temporary, m_target, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
    if (!ok)
      m_error = LastErrorOr(ERROR_ACCESS_DENIED);
    if (!replaced.IsEmpty()) {
      if (ok)
        ReleaseInBackground(replaced);
      else
        DeleteFileW(replaced);
    }
  }
  if (ok)
    m_temporary.Empty();
  else
    Discard();
  return ok;
}

void CAtomicFile::Discard() {
  EndFlushAhead();
  m_inPlace = false;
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
