#include "wessamir/collector/CollectorSupport.h"

#include <elsket/FileErrorText.h>

#include "wessamir/WessamirModule.h"

namespace collector {

CString Message(UINT id, std::initializer_list<CString> values) {
  std::vector<LPCWSTR> texts;
  for (const CString& value : values)
    texts.push_back(value.GetString());
  CString message;
  AfxFormatStrings(message, WessamirString(id).GetString(), texts.data(), static_cast<int>(texts.size()));
  return message;
}

CString WithSeparator(const CString& folder) {
  if (folder.IsEmpty() || folder.Right(1) == L"\\" || folder.Right(1) == L"/")
    return folder;
  return folder + L"\\";
}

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

}  // namespace collector
