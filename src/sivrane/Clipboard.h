// Clipboard: the free functions through which the system puts Unicode text,
// HTML, enhanced metafiles and blocks of named formats on the clipboard and
// reads text from it. Each opens and closes the clipboard itself and shows a
// failing system call to the user in a message box with the system's text.
// The text itself goes through Dovrane's StringToClipboard, which every
// library may call.
#pragma once

#include <framework/FrameworkCore.h>

#include "dovrane/Clipboard.h"

namespace Clipboard {

// html may be a fragment or a whole document (one that contains "<body>");
// plain, when given, goes along as Unicode text.
SIVRANE_API bool HtmlToClipboard(const wchar_t* html, const wchar_t* plain);
// The clipboard takes the metafile; after a failed hand-over it is deleted.
SIVRANE_API bool WmfToClipboard(HENHMETAFILE metafile);
// The clipboard takes the block; after a failed hand-over it is freed.
SIVRANE_API bool HandleToClipboard(const wchar_t* formatName, HGLOBAL block);
SIVRANE_API bool DataToClipboard(const wchar_t* formatName, const void* bytes, unsigned count);
// Unicode text, else the ANSI text converted; false (text unchanged) when
// the clipboard holds no text.
SIVRANE_API bool StringFromClipboard(CString& text);

}  // namespace Clipboard
