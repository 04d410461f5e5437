// File-system operations of the system: existence and attribute queries,
// folder creation, copying, moving and swapping groups of files, recursive
// collection, disk-space and write checks, and the clean-up policies that
// keep output folders within their limits. Groups of files are named by a
// pattern whose last part may hold the wildcards "*" and "?".
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <list>

namespace FileIO {

// True when find-first finds anything for the path or pattern (a folder too).
ELSKET_API bool FileExists(const wchar_t* path);
// A path ending with a separator is searched with "*" appended.
ELSKET_API bool FolderExists(const wchar_t* path);
// 0, false or an empty time when the file's status cannot be read.
ELSKET_API std::uint64_t GetFileSize(const wchar_t* path);
ELSKET_API bool GetFileReadOnly(const wchar_t* path);
ELSKET_API CTime GetFileTime(const wchar_t* path);   // last modification
ELSKET_API CTime GetFileCTime(const wchar_t* path);  // creation
// Megabytes of the files of the pattern, each file counted in whole kilobytes.
ELSKET_API std::uint32_t GetFolderFileSize(const wchar_t* pattern);
// True when the drive of the path has at least the required megabytes free
// for the caller; the free megabytes go to *freeMegabytes when given.
ELSKET_API bool CheckDiskSpace(const wchar_t* path, std::uint32_t requiredMegabytes,
                               std::uint32_t* freeMegabytes = nullptr);
ELSKET_API bool CheckWritePermission(const wchar_t* folder);

// Files of the folder and its subfolders (depth first) whose names match the
// pattern and whose sizes are at least minimumSize; returns the list's size.
ELSKET_API std::uint64_t CollectAllFiles(std::list<CString>& files, const wchar_t* folder,
                                         const wchar_t* pattern, std::uint64_t minimumSize = 0);
ELSKET_API std::uint64_t CollectAllFiles(CStringList& files, const wchar_t* folder,
                                         const wchar_t* pattern, std::uint64_t minimumSize = 0);

// Creates every missing level of the path, below the base folder when one is
// given; components are cleaned like relative paths (":" becomes "-").
ELSKET_API bool CreateFolderRelative(const wchar_t* baseFolder, const wchar_t* path);
ELSKET_API bool CreateFolder(const CString& path);
// One level: non-zero when the folder exists afterwards, 0 when the name is a file.
ELSKET_API BOOL ensureDirectory(const wchar_t* folder);

// Copies the files of the pattern to the target prefix followed directly by
// each file's name (a folder needs its trailing separator).
ELSKET_API bool CopyFiles(const wchar_t* pattern, const wchar_t* targetPrefix);
ELSKET_API bool MoveFiles(const wchar_t* pattern, const wchar_t* targetFolder);
ELSKET_API bool DeleteFiles(const CString& pattern);
// Exchanges the files of the pattern's name between its folder and folder B.
ELSKET_API bool SwapFiles(const wchar_t* patternA, const wchar_t* folderB);

// Clean-up policies. Each returns the number of files deleted; a file named
// exactly keepName is never deleted; *failures receives the number of files
// that could not be deleted and *error the first such failure.
ELSKET_API std::uint64_t DeleteOldFilesCount(const wchar_t* pattern, std::uint64_t count,
                                             const wchar_t* keepName = nullptr,
                                             std::uint64_t* failures = nullptr,
                                             CFileException* error = nullptr);
ELSKET_API std::uint64_t DeleteOldFilesSize(const wchar_t* pattern, std::int64_t limitMegabytes,
                                            const wchar_t* keepName = nullptr,
                                            std::uint64_t* failures = nullptr,
                                            CFileException* error = nullptr);
ELSKET_API std::uint64_t DeleteSmallFiles(const wchar_t* pattern, std::uint64_t limitBytes,
                                          const wchar_t* keepName = nullptr,
                                          std::uint64_t* failures = nullptr,
                                          CFileException* error = nullptr);

}  // namespace FileIO
