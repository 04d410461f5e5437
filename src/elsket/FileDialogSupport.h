// What Elsket's two file dialogs (CUnicodeFile::AskForFilename and the
// export's save-as dialog) share: the framework's filter text as the system
// dialog's pairs, and showing the dialog for the path the user chooses.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkCore.h>

#include <shobjidl.h>

#include <string>
#include <vector>

namespace FileDialogSupport {

// A filter of the framework's form "name|pattern|name|pattern||" as the
// dialog's pairs; a name without its pattern gets "*.*".
std::vector<std::wstring> SplitFilter(const wchar_t* filter);

// Shows the dialog owned by the application's main window; true, with the
// chosen file's path, when the user confirmed one.
bool ShowForPath(IFileDialog* dialog, CString& path);

}  // namespace FileDialogSupport
