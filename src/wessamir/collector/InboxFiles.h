// What the collectors need of an inbox folder: its files of one extension
// and the system's reason of the last failed file operation.
#pragma once

#include <framework/framework.h>

#include <windows.h>

#include <utility>
#include <vector>

namespace inbox {

// The folder's files of exactly that extension with their attributes, in
// the order of the directory search (the system's pattern also finds
// longer extensions). The folder ends with a backslash.
std::vector<std::pair<CString, DWORD>> FindFiles(const CString& folder, const wchar_t* extension);

// The system's text of GetLastError(), else "error <code>".
CString LastErrorText();

}  // namespace inbox
