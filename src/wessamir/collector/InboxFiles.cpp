#include "wessamir/collector/InboxFiles.h"

#include <elsket/FileErrorText.h>

namespace inbox {

std::vector<std::pair<CString, DWORD>> FindFiles(const CString& folder, const wchar_t* extension) {
  std::vector<std::pair<CString, DWORD>> found;
  const CString wanted = CString(L".") + extension;
  WIN32_FIND_DATAW data;
  HANDLE search = FindFirstFileW(folder + L"*" + wanted, &data);
  if (search == INVALID_HANDLE_VALUE)
    return found;
  do {
    const CString name = data.cFileName;
    if (name.GetLength() > wanted.GetLength() && name.Right(wanted.GetLength()).CompareNoCase(wanted) == 0)
      found.emplace_back(name, data.dwFileAttributes);
  } while (FindNextFileW(search, &data));
  FindClose(search);
  return found;
}

CString LastErrorText() {
  const DWORD code = GetLastError();
  CString text = FileIO::GetLastErrorMessage(code);
  if (text.IsEmpty())
    text.Format(L"error %lu", code);
  return text;
}

}  // namespace inbox
