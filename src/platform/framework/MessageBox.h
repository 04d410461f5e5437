// AfxMessageBox: the framework's message box, owned by the active window and
// titled with the program's name. Tests switch the box off and receive a
// chosen answer instead; the last text asked for is kept either way.
#pragma once

#include <windows.h>

#include "framework/CString.h"

FRAMEWORK_API int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of the string id, found through the framework's resource lookup.
FRAMEWORK_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// While suppressed, no box appears and AfxMessageBox returns answer.
FRAMEWORK_API void AfxSetMessageBoxSuppressed(bool suppressed, int answer = IDOK);
FRAMEWORK_API bool AfxIsMessageBoxSuppressed();

// Text and type of the last AfxMessageBox call of the process, shown or not.
FRAMEWORK_API CString AfxGetLastMessageBoxText();
FRAMEWORK_API UINT AfxGetLastMessageBoxType();
