// Helpers shared by the framework's own source files; not part of the
// framework's interface (the umbrella header does not include it).
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>

#include <vector>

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

// Whether the current page of a text printed page by page follows: page 1
// always; a later page while its start (found when the page before it
// printed) lies inside the text and the page before moved on; a page whose
// start is not known yet as well (printing it finds out).
template <class Index>
bool AfxTextPageFollows(const std::vector<Index>& pageStarts, size_t page, Index length) {
  if (page <= 1 || page - 1 >= pageStarts.size())
    return true;
  return pageStarts[page - 1] < length && pageStarts[page - 1] > pageStarts[page - 2];
}

// The parent of a child window, the owner of a top-level one.
HWND AfxGetParentOwner(HWND hWnd);

// Reports the exception being handled (call it only inside a catch block):
// framework exceptions with their message, COM errors with their
// description, standard exceptions with their text, anything else with the
// framework's fixed text.
void AfxReportHandlerException();

// Shows a message box through the framework's switch for tests.
int AfxShowMessageBox(HWND hWndOwner, LPCWSTR lpszText, LPCWSTR lpszCaption, UINT nType);
