/*
 * Names, reads, writes and backs up the history files, turning CFile exceptions into false so that
 * callers have one result to test. Writing and reading share a leading format number, and a file
 * with another number is refused before any store is touched. The caller's body writes behind that
 * number into an atomic file, which is committed only after the body returned true.
 */
#include "tobrekk/engine/TobrekkSequencerHistory.h"

#include <elsket/AtomicFile.h>
#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>
#include <fannulo/SeaBase.h>

#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"

namespace TobrekkSequencer {

namespace {

bool ReadFormat(CFile& file) {
  std::uint32_t format = 0;
  return file.Read(&format, sizeof format) == sizeof format && format == kHistoryFormat;
}

}  // namespace

CString HistoryFileName(const CString& baseType, const CString& platform) {
  if (platform.IsEmpty())
    return baseType;
  if (baseType.IsEmpty())
    return platform;
  return platform + L"_" + baseType;
}

CString HistoryFolder() {
  CString folder = CSeaBase::DefaultLocalsPath();
  FileIO::ensureLimitedPath(folder);
  return folder + L"History/";
}

CString HistoryFilePath(const CString& name, const wchar_t* extension) {
  CString file = name;
  // Only the name is cleaned; the folder must keep its separators.
  FileIO::sanitizeFileName(file);
  return HistoryFolder() + file + extension;
}

bool ReadValueHistory(CFile& file, CTobrekkValueStore& store) {
  try {
    // The format is checked first, so the store never sees a foreign file.
    return ReadFormat(file) && store.ReadHistory(file);
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
}

bool ReadLearnHistory(CFile& file, const std::vector<CTobrekkLearnStore*>& stores) {
  try {
    if (!ReadFormat(file))
      return false;
    for (CTobrekkLearnStore* store : stores)
      if (!store || !store->ReadAndTranslateLearnTables(file))
        return false;
    return true;
  } catch (CFileException* error) {
    error->Delete();
    return false;
  }
}

bool WriteHistoryFile(const CString& path, const std::function<bool(CFile&)>& body) {
  if (path.IsEmpty() || !FileIO::CreateFolder(HistoryFolder()))
    return false;
  FileIO::CAtomicFile file;
  if (!file.Open(path))
    return false;
  try {
    const std::uint32_t format = kHistoryFormat;
    file.Write(&format, sizeof format);
    if (!body(file)) {
      // Both a false from the body and an exception end in Discard, leaving the earlier file in
      // place.
      file.Discard();
      return false;
    }
  } catch (CFileException* error) {
    error->Delete();
    file.Discard();
    return false;
  }
  return file.Commit();
}

bool BackUpHistoryFiles(const wchar_t* extension) {
  const CString folder = HistoryFolder();
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW(folder + L"*" + extension, &found);
  // No match means nothing to back up, which is success.
  if (find == INVALID_HANDLE_VALUE)
    return true;
  // Collected first: the moved files must not turn up again in the search.
  std::vector<CString> names;
  do {
    if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
      names.emplace_back(found.cFileName);
  } while (FindNextFileW(find, &found));
  FindClose(find);
  // For ".dhf", "a.DHF" is moved, while "a.dhfold" ends in "fold" and is skipped.
  const std::size_t length = wcslen(extension);
  for (const CString& name : names) {
    // The search also finds longer extensions that begin with this one.
    if (name.GetLength() < static_cast<int>(length) || name.Right(static_cast<int>(length)).CompareNoCase(extension) != 0)
      continue;
    const CString from = folder + name;
    // One backup is kept per file: an older ".bak" is replaced. Since the file is moved,
    // LoadHistory finds none until the next save.
    if (!MoveFileExW(from, from + L".bak", MOVEFILE_REPLACE_EXISTING))
      return false;
  }
  return true;
}

}  // namespace TobrekkSequencer
