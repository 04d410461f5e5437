// AfxMessageBox: the framework's message box, owned by the active window and
// titled with the program's name. Tests switch the box off: every box is
// then kept (text and type, in order) and answered from a queue of chosen
// answers; the last text asked for is kept either way.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

#include "framework/CString.h"

FRAMEWORK_API int AfxMessageBox(LPCWSTR lpszText, UINT nType = MB_OK, UINT nIDHelp = 0);
// The text of the string id, found through the framework's resource lookup.
FRAMEWORK_API int AfxMessageBox(UINT nIDPrompt, UINT nType = MB_OK, UINT nIDHelp = (UINT)-1);

// While suppressed, no box appears and AfxMessageBox returns answer.
// Switching it on starts an empty record and a queue of that one answer.
FRAMEWORK_API void AfxSetMessageBoxSuppressed(bool suppressed, int answer = IDOK);
FRAMEWORK_API bool AfxIsMessageBoxSuppressed();
// The answers the next suppressed boxes give, in order; the last one
// repeats for every box after it. An empty queue answers IDOK.
FRAMEWORK_API void AfxSetMessageBoxAnswers(const int* answers, int count);
inline void AfxSetMessageBoxAnswers(std::initializer_list<int> answers) {
  AfxSetMessageBoxAnswers(answers.begin(), static_cast<int>(answers.size()));
}

// One box asked for while suppressed.
struct AFX_MESSAGEBOX_RECORD {
  CString text;
  UINT type = 0;
};
// Every box asked for since suppression was switched on, in order.
FRAMEWORK_API std::vector<AFX_MESSAGEBOX_RECORD> AfxGetMessageBoxRecord();

// Text and type of the last AfxMessageBox call of the process, shown or not.
FRAMEWORK_API CString AfxGetLastMessageBoxText();
FRAMEWORK_API UINT AfxGetLastMessageBoxType();
