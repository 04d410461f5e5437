// Helpers shared by the framework's own source files; not part of the
// framework's interface (the umbrella header does not include it).
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>

class CWnd;

// The framework DLL's own module (its strings).
HINSTANCE AfxFrameworkInstance();
void AfxSetFrameworkInstance(HINSTANCE hInstance);

// Binds the next window the calling thread creates to pWnd, from before its
// first message on (a CBT hook). With dialogOnly, only a window of the
// dialog class is taken (the frame of a dialog or property sheet). Unhook
// ends the arrangement and says whether a window was bound. Calls nest.
void AfxHookWindowCreate(CWnd* pWnd, bool dialogOnly = false);
bool AfxUnhookWindowCreate();

// The parent of a child window, the owner of a top-level one.
HWND AfxGetParentOwner(HWND hWnd);

// Shows a message box through the framework's switch for tests.
int AfxShowMessageBox(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType);
