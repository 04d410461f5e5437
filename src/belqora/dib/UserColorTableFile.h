// The user table's files: reading a ".clt" file by path, letting the user
// pick one, and the first use of the user-defined map in the process, which
// consults the Application sea's "UserDefinedColorTableFile".
#pragma once

#include <framework/FrameworkCore.h>

namespace ColorTables {

// The Application-sea key of the user table's file, relative to the sea
// default folder when the file lies below it.
constexpr const wchar_t* kUserTableKey = L"UserDefinedColorTableFile";

// Reads the file (relative paths against the sea default folder) into U.
// An unreadable file shows "Error while reading file\n<absolute path>." and
// leaves U as it was: false.
BELQORA_API bool ReadUserColorTableFile(const CString& path);

// The open-file dialog for a ".clt" file; on OK the file is read and its
// path stored under the key. Cancel or a failed read: false, key unchanged.
BELQORA_API bool ChooseUserColorTableFile();

// The first use of mode 7 in the process: the stored file is read, or the
// dialog is shown when none is stored. Later calls do nothing.
BELQORA_API void ConsultUserColorTableOnce();

}  // namespace ColorTables
