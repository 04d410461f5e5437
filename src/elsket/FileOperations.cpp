#include "elsket/FileOperations.h"

#include "dovrane/dovrane.h"

#include "elsket/AtomicFile.h"
#include "elsket/PathRules.h"
#include "elsket/FilePaths.h"

#include <algorithm>
#include <string>
#include <vector>

namespace FileIO {

namespace {

using detail::IsSep;

std::wstring Text(const wchar_t* text) { return text ? std::wstring(text) : std::wstring(); }

bool HasTrailingSep(const std::wstring& path) { return !path.empty() && IsSep(path.back()); }

void AppendSep(std::wstring& path) {
  if (!path.empty() && !IsSep(path.back()))
    path += L'\\';
}

std::wstring Folder(const wchar_t* pattern) {
  const CString folder = getFilePath(pattern);
  return std::wstring(folder.GetString(), static_cast<size_t>(folder.GetLength()));
}

std::wstring NamePart(const wchar_t* pattern) {
  const CString name = getFileName(pattern);
  return std::wstring(name.GetString(), static_cast<size_t>(name.GetLength()));
}

// Attributes of a file or folder; a trailing separator (other than a root's)
// is dropped so that folders answer whatever form they are named in.
DWORD Attributes(std::wstring path) {
  while (path.size() > 3 && IsSep(path.back()))
    path.pop_back();
  return GetFileAttributesW(path.c_str());
}

bool IsFolder(const std::wstring& path) {
  const DWORD attributes = Attributes(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

std::uint64_t Size(const WIN32_FIND_DATAW& data) {
  return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

std::uint64_t Ticks(const FILETIME& time) {
  return (std::uint64_t(time.dwHighDateTime) << 32) | time.dwLowDateTime;
}

struct FoundFile {
  std::wstring path;  // folder of the pattern and the file's own name
  std::wstring name;
  std::uint64_t size;
  std::uint64_t lastWrite;
};

// Calls visit for every file (never a folder, never "." or "..") that the
// pattern finds, in the order the system reports them. The system also
// matches a pattern against the short 8.3 names, so "*.rdt" can find
// "a.rdtx"; only files whose own name fits the pattern are passed on, which
// keeps deletions inside what the pattern names.
template <class Visit>
void ForEachFile(const wchar_t* pattern, Visit visit) {
  if (!pattern || !*pattern)
    return;
  const std::wstring folder = Folder(pattern);
  const std::wstring namePattern = NamePart(pattern);
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(pattern, &data);
  if (find == INVALID_HANDLE_VALUE)
    return;
  do {
    if (data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
      continue;
    if (!detail::MatchesNamePattern(data.cFileName, namePattern.c_str()))
      continue;
    visit(FoundFile{folder + data.cFileName, data.cFileName, Size(data), Ticks(data.ftLastWriteTime)});
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

std::vector<FoundFile> ListFiles(const wchar_t* pattern) {
  std::vector<FoundFile> files;
  ForEachFile(pattern, [&files](FoundFile&& file) { files.push_back(std::move(file)); });
  return files;
}

bool IsKept(const FoundFile& file, const wchar_t* keepName) {
  return keepName && file.name == keepName;
}

// Counts deletions and failures of one clean-up and keeps the first failure
// for the caller's exception object.
class DeletionLog {
public:
  DeletionLog(std::uint64_t* failures, CFileException* error) : m_failures(failures), m_error(error) {
    if (m_failures)
      *m_failures = 0;
  }

  bool Delete(const std::wstring& path) {
    if (DeleteFileW(path.c_str())) {
      ++m_deleted;
      return true;
    }
    const DWORD code = GetLastError();
    if (m_failures)
      ++*m_failures;
    if (m_error && !m_reported) {
      m_error->m_cause = CFileException::OsErrorToException(static_cast<LONG>(code));
      m_error->m_lOsError = static_cast<LONG>(code);
      m_error->m_strFileName = path.c_str();
      m_reported = true;
    }
    return false;
  }

  std::uint64_t Deleted() const { return m_deleted; }

private:
  std::uint64_t* m_failures;
  CFileException* m_error;
  std::uint64_t m_deleted = 0;
  bool m_reported = false;
};

void SortNewestFirst(std::vector<FoundFile>& files) {
  std::sort(files.begin(), files.end(),
            [](const FoundFile& a, const FoundFile& b) { return a.lastWrite > b.lastWrite; });
}

// Applies one operation to every file of the pattern, stopping at the first
// failure. The list is taken before anything changes, so files moved into or
// out of the folder are not met again.
template <class Operation>
bool ForAllFiles(const wchar_t* pattern, Operation operation) {
  for (const FoundFile& file : ListFiles(pattern)) {
    if (!operation(file))
      return false;
  }
  return true;
}

void Collect(std::list<CString>& files, const std::wstring& folder, const wchar_t* pattern,
             std::uint64_t minimumSize) {
  const std::wstring namePattern = Text(pattern);
  ForEachFile((folder + namePattern).c_str(), [&](const FoundFile& file) {
    if (file.size >= minimumSize)
      files.emplace_back(file.path.c_str());
  });
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW((folder + L"*").c_str(), &data);
  if (find == INVALID_HANDLE_VALUE)
    return;
  do {
    if (!(data.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) || wcscmp(data.cFileName, L".") == 0 ||
        wcscmp(data.cFileName, L"..") == 0)
      continue;
    Collect(files, folder + data.cFileName + L"\\", pattern, minimumSize);
  } while (FindNextFileW(find, &data));
  FindClose(find);
}

// A new folder of our own inside the system's temporary folder.
bool CreateUniqueTempFolder(std::wstring& folder) {
  wchar_t temp[MAX_PATH + 1];
  const DWORD length = GetTempPathW(MAX_PATH + 1, temp);
  if (length == 0 || length > MAX_PATH)
    return false;
  static volatile LONG counter = 0;
  for (int attempt = 0; attempt < 100; ++attempt) {
    wchar_t name[64];
    _snwprintf(name, 64, L"ElsketSwap%lu-%lu-%ld", GetCurrentProcessId(), GetTickCount(),
               InterlockedIncrement(&counter));
    name[63] = 0;
    std::wstring candidate = std::wstring(temp) + name;
    AppendSep(candidate);
    if (CreateDirectoryW(candidate.c_str(), nullptr)) {
      folder = candidate;
      return true;
    }
    if (GetLastError() != ERROR_ALREADY_EXISTS)
      return false;
  }
  return false;
}

bool FileStatus(const wchar_t* path, WIN32_FILE_ATTRIBUTE_DATA& data) {
  return path && *path && GetFileAttributesExW(path, GetFileExInfoStandard, &data);
}

}  // namespace

// ---------------------------------------------------------------------------
// Queries

bool FileExists(const wchar_t* path) {
  if (!path || !*path)
    return false;
  WIN32_FIND_DATAW data;
  HANDLE find = FindFirstFileW(path, &data);
  if (find == INVALID_HANDLE_VALUE)
    return false;
  FindClose(find);
  return true;
}

bool FolderExists(const wchar_t* path) {
  if (!path || !*path)
    return false;
  std::wstring search(path);
  if (HasTrailingSep(search)) {
    if (search.size() + 1 > static_cast<size_t>(MaxPathLength))
      return false;
    search += L'*';
  }
  return FileExists(search.c_str());
}

std::uint64_t GetFileSize(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!FileStatus(path, data))
    return 0;
  return (std::uint64_t(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

bool GetFileReadOnly(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return FileStatus(path, data) && (data.dwFileAttributes & FILE_ATTRIBUTE_READONLY);
}

CTime GetFileTime(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return FileStatus(path, data) ? CTime(data.ftLastWriteTime) : CTime();
}

CTime GetFileCTime(const wchar_t* path) {
  WIN32_FILE_ATTRIBUTE_DATA data;
  return FileStatus(path, data) ? CTime(data.ftCreationTime) : CTime();
}

// Whole kilobytes per file, so many small files count less than their sum.
std::uint32_t GetFolderFileSize(const wchar_t* pattern) {
  std::uint64_t kilobytes = 0;
  ForEachFile(pattern, [&kilobytes](const FoundFile& file) { kilobytes += file.size / 1024; });
  return static_cast<std::uint32_t>(kilobytes / 1024);
}

bool CheckDiskSpace(const wchar_t* path, std::uint32_t requiredMegabytes,
                    std::uint32_t* freeMegabytes) {
  CString folder = stripFileName(path, 3);
  ensureLimitedPath(folder);
  ULARGE_INTEGER available = {};
  // A bare file name lies in the current folder: ask for its drive.
  if (!GetDiskFreeSpaceExW(folder.IsEmpty() ? nullptr : folder.GetString(), &available, nullptr,
                           nullptr))
    available.QuadPart = 0;
  if (freeMegabytes)
    *freeMegabytes = static_cast<std::uint32_t>(available.QuadPart >> 20);
  return available.QuadPart >= (std::uint64_t(requiredMegabytes) << 20);
}

// A probe file is created, opened again exclusively for reading and writing,
// and removed; the folder is writable when all of that works.
bool CheckWritePermission(const wchar_t* folder) {
  if (!folder || !*folder)
    return false;
  wchar_t probe[MAX_PATH];
  if (!GetTempFileNameW(folder, L"X", 0, probe))
    return false;
  HANDLE file = CreateFileW(probe, GENERIC_READ | GENERIC_WRITE, 0, nullptr, OPEN_EXISTING,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  const bool opened = file != INVALID_HANDLE_VALUE;
  if (opened)
    CloseHandle(file);
  const bool deleted = DeleteFileW(probe) != FALSE;
  return opened && deleted;
}

// ---------------------------------------------------------------------------
// Collection

std::uint64_t CollectAllFiles(std::list<CString>& files, const wchar_t* folder,
                              const wchar_t* pattern, std::uint64_t minimumSize) {
  files.clear();
  std::wstring start = Text(folder);
  AppendSep(start);
  Collect(files, start, pattern, minimumSize);
  return files.size();
}

std::uint64_t CollectAllFiles(CStringList& files, const wchar_t* folder, const wchar_t* pattern,
                              std::uint64_t minimumSize) {
  std::list<CString> found;
  CollectAllFiles(found, folder, pattern, minimumSize);
  files.RemoveAll();
  for (const CString& file : found)
    files.AddTail(file);
  return static_cast<std::uint64_t>(files.GetCount());
}

// ---------------------------------------------------------------------------
// Creation

bool CreateFolderRelative(const wchar_t* baseFolder, const wchar_t* path) {
  if (!path || !*path)
    return true;
  std::wstring target(path);
  AppendSep(target);
  std::wstring start;
  if (baseFolder && *baseFolder) {
    start = baseFolder;
    AppendSep(start);
    if (!isAbsolutePath(start.c_str()) || !IsFolder(start))
      return false;
  } else {
    if (!isAbsolutePath(target.c_str()))
      return false;
    const DWORD attributes = Attributes(target);
    if (attributes != INVALID_FILE_ATTRIBUTES)
      return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
    // The root: "X:\" of a drive path, "\\server\" of any other.
    if (target[1] == L':') {
      start = target.substr(0, 3);
    } else {
      size_t sep = 2;
      while (sep < target.size() && !IsSep(target[sep]))
        ++sep;
      start = target.substr(0, sep + 1);
    }
  }

  std::wstring rest;
  if (isAbsolutePath(target.c_str())) {
    if (target.compare(0, start.size(), start) != 0)
      return false;
    rest = target.substr(start.size());
  } else {
    rest = target;
  }

  // Folders that exist are entered as they are named; only a level that has
  // to be created is cleaned, so an existing folder whose name holds such a
  // character (an apostrophe in a user's folder) is not replaced by a twin.
  size_t pos = 0;
  while (pos < rest.size()) {
    size_t end = pos;
    while (end < rest.size() && !IsSep(rest[end]))
      ++end;
    if (end > pos) {
      std::wstring component = rest.substr(pos, end - pos);
      std::wstring next = start + component + L'\\';
      if (!IsFolder(next)) {
        detail::SanitizeRelativePath(component.data());
        next = start + component + L'\\';
        CreateDirectoryW(next.c_str(), nullptr);  // an existing folder is fine
        if (!IsFolder(next))
          return false;
      }
      start = next;
    }
    pos = end + 1;
  }
  return true;
}

bool CreateFolder(const CString& path) { return CreateFolderRelative(nullptr, path); }

BOOL ensureDirectory(const wchar_t* folder) {
  if (!folder || !*folder)
    return FALSE;
  const DWORD attributes = Attributes(folder);
  if (attributes != INVALID_FILE_ATTRIBUTES)
    return (attributes & FILE_ATTRIBUTE_DIRECTORY) ? TRUE : FALSE;
  return CreateDirectoryW(folder, nullptr);
}

// ---------------------------------------------------------------------------
// Groups of files

namespace {

// A copy that appears complete or not at all: through the atomic file, with
// the source's time of last writing and its attributes, as the system's copy
// gives them. A copy that fails leaves an existing target as it was.
bool FileOpsCopyOne(const std::wstring& source, const std::wstring& target) {
  CFile in;
  if (!in.Open(source.c_str(), CFile::modeRead | CFile::shareDenyWrite))
    return false;
  CAtomicFile out;
  if (!out.Open(target.c_str()))
    return false;
  std::vector<unsigned char> buffer(64 * 1024);
  try {
    for (;;) {
      const UINT n = in.Read(buffer.data(), static_cast<UINT>(buffer.size()));
      if (n == 0)
        break;
      out.Write(buffer.data(), n);
    }
  } catch (CFileException* e) {
    e->Delete();
    return false;  // the atomic file removes what it wrote
  }
  FILETIME written;
  if (GetFileTime(in.m_hFile, nullptr, nullptr, &written))
    SetFileTime(out.m_hFile, nullptr, nullptr, &written);
  in.Close();
  if (!out.Commit())
    return false;
  const DWORD attributes = GetFileAttributesW(source.c_str());
  if (attributes != INVALID_FILE_ATTRIBUTES)
    SetFileAttributesW(target.c_str(), attributes);
  return true;
}

}  // namespace

bool CopyFiles(const wchar_t* pattern, const wchar_t* targetPrefix) {
  const std::wstring prefix = Text(targetPrefix);
  return ForAllFiles(pattern, [&prefix](const FoundFile& file) { return FileOpsCopyOne(file.path, prefix + file.name); });
}

// Moves may cross drives (the swap goes through the temporary folder).
bool MoveFiles(const wchar_t* pattern, const wchar_t* targetFolder) {
  CString folder(targetFolder);
  ensureLimitedPath(folder);
  const std::wstring prefix(folder.GetString());
  return ForAllFiles(pattern, [&prefix](const FoundFile& file) {
    return MoveFileExW(file.path.c_str(), (prefix + file.name).c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_COPY_ALLOWED) != FALSE;
  });
}

bool DeleteFiles(const CString& pattern) {
  return ForAllFiles(pattern, [](const FoundFile& file) { return DeleteFileW(file.path.c_str()) != FALSE; });
}

// A goes to a temporary folder, B's files of the same name pattern go to A's
// folder, and A's files come out of the temporary folder into B.
bool SwapFiles(const wchar_t* patternA, const wchar_t* folderB) {
  std::wstring temp;
  if (!patternA || !*patternA || !CreateUniqueTempFolder(temp))
    return false;
  const CString name = getFileName(patternA);
  const CString folderA = getFilePath(patternA);
  CString patternB(folderB);
  ensureLimitedPath(patternB);
  patternB += name;
  const std::wstring patternTemp = temp + name.GetString();

  const bool swapped = MoveFiles(patternA, temp.c_str()) && MoveFiles(patternB, folderA) &&
                       MoveFiles(patternTemp.c_str(), folderB);
  RemoveDirectoryW(temp.c_str());  // stays when something is left in it
  return swapped;
}

// ---------------------------------------------------------------------------
// Clean-up policies

// Leaves count - 1 files of the pattern (besides the kept one), room for
// the one about to be written.
std::uint64_t DeleteOldFilesCount(const wchar_t* pattern, std::uint64_t count,
                                  const wchar_t* keepName, std::uint64_t* failures,
                                  CFileException* error) {
  if (count == 0)
    return 0;
  DeletionLog log(failures, error);
  std::vector<FoundFile> files;
  ForEachFile(pattern, [&](FoundFile&& file) {
    if (!IsKept(file, keepName))
      files.push_back(std::move(file));
  });
  if (files.size() < count)
    return 0;
  SortNewestFirst(files);
  const std::uint64_t attempts = files.size() - count + 1;
  for (std::uint64_t i = 0; i < attempts; ++i)
    log.Delete(files[files.size() - 1 - i].path);
  return log.Deleted();
}

// The total runs in whole kilobytes per file. The kept file counts in it but
// is never deleted, so the loop also ends when only it is left. A limit of 0
// (or below, which no folder could meet) switches the policy off.
std::uint64_t DeleteOldFilesSize(const wchar_t* pattern, std::int64_t limitMegabytes,
                                 const wchar_t* keepName, std::uint64_t* failures,
                                 CFileException* error) {
  if (limitMegabytes <= 0)
    return 0;
  DeletionLog log(failures, error);
  std::vector<FoundFile> files;
  std::uint64_t totalKilobytes = 0;
  ForEachFile(pattern, [&](FoundFile&& file) {
    totalKilobytes += file.size / 1024;
    if (!IsKept(file, keepName))
      files.push_back(std::move(file));
  });
  SortNewestFirst(files);
  const std::uint64_t limitKilobytes =
      std::min<std::uint64_t>(static_cast<std::uint64_t>(limitMegabytes), UINT64_MAX / 1024) * 1024;
  while (totalKilobytes > limitKilobytes && !files.empty()) {
    const FoundFile& oldest = files.back();
    const std::uint64_t kilobytes = GetFileSize(oldest.path.c_str()) / 1024;
    if (log.Delete(oldest.path))
      totalKilobytes -= std::min(kilobytes, totalKilobytes);
    files.pop_back();
  }
  return log.Deleted();
}

std::uint64_t DeleteSmallFiles(const wchar_t* pattern, std::uint64_t limitBytes,
                               const wchar_t* keepName, std::uint64_t* failures,
                               CFileException* error) {
  DeletionLog log(failures, error);
  std::vector<FoundFile> files;
  ForEachFile(pattern, [&](FoundFile&& file) {
    if (file.size <= limitBytes && !IsKept(file, keepName))
      files.push_back(std::move(file));
  });
  for (auto it = files.rbegin(); it != files.rend(); ++it)
    log.Delete(it->path);
  return log.Deleted();
}

}  // namespace FileIO
