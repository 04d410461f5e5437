// What the collectors share: their texts with values filled in, the inbox
// folder's files of one extension and the system's reason of the last
// failed file operation.
#pragma once

#include <framework/framework.h>

#include <windows.h>

#include <initializer_list>
#include <utility>
#include <vector>

namespace collector {

// The collectors' switch for entering test properties, without instance name.
inline constexpr wchar_t kTestPropsKey[] = L"CollectorModule-TestPropsEintragen";

// A text of the string table with %1 … %n filled in.
CString Message(UINT id, std::initializer_list<CString> values);

// The folder with a closing backslash (an empty folder stays empty).
CString WithSeparator(const CString& folder);

// The folder's files of exactly that extension with their attributes, in
// the order of the directory search (the system's pattern also finds
// longer extensions). The folder ends with a backslash.
std::vector<std::pair<CString, DWORD>> FindFiles(const CString& folder, const wchar_t* extension);

// The system's text of GetLastError(), else "error <code>".
CString LastErrorText();

}  // namespace collector
