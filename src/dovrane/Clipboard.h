// Clipboard text: putting a text on the clipboard as Unicode text, for every
// library (a wire copies its name, a list its cells), and the steps the other
// clipboard formats share: opening the clipboard for writing and showing a
// failing system call to the user with the system's text.
#pragma once

#include <framework/FrameworkCore.h>

namespace Clipboard {

// An empty text leaves the clipboard empty and counts as success.
DOVRANE_API bool StringToClipboard(const CString& text);

// Opens the clipboard without an owner window and empties it; false (shown
// to the user) when either fails.
DOVRANE_API bool OpenForWriting();
// Shows the system's text of the last error in a message box.
DOVRANE_API void ShowLastError();
// Closes the clipboard, then shows the error that came before.
DOVRANE_API void CloseAndShowLastError();

}  // namespace Clipboard
