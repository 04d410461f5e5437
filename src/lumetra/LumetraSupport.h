// Small helpers the program's files share: texts of the program's string
// table and tests for files and folders.
#pragma once

#include <framework/framework.h>

namespace LumetraSupport {

inline CString Text(UINT id) {
  CString text;
  text.LoadString(id);
  return text;
}

inline bool FileExists(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY);
}

inline bool FolderExists(const CString& path) {
  const DWORD attributes = ::GetFileAttributesW(path);
  return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

}  // namespace LumetraSupport
