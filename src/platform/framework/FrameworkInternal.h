// Helpers shared by the framework's own source files; not part of the
// framework's interface (the umbrella header does not include it).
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

// The framework's class of panes, splitters and small frames (double clicks,
// the arrow cursor, the button face), or null when the system refuses it.
LPCWSTR AfxPaneWndClass();

// Draws (bOutput FALSE: only measures) the lines of the text from
// nIndexStart on that fit into the rectangle in the context's selected
// font, long lines wrapped at words. Lines end at CR LF, CR or LF; a line
// taller than the rest of the page is left for the next page, unless it is
// the page's first (it is cut at the bottom then, so that every page moves
// on). Returns the index of the first character left over; the rectangle's
// bottom becomes the end of what was used.
class CDC;
class CString;
UINT AfxPrintTextLines(CDC* pDC, const CString& text, RECT& rectLayout, UINT nIndexStart,
                       UINT nIndexStop, BOOL bOutput);

// The parent of a child window, the owner of a top-level one.
HWND AfxGetParentOwner(HWND hWnd);

// Shows a message box through the framework's switch for tests.
int AfxShowMessageBox(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType);
