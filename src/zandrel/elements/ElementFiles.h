// The file names of the picture and metafile elements: stored relative to
// the layout sea's folder, "-" for none, "$" in front of a name whose
// loading failed (not tried again until the user chooses the file anew).
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkWindows.h>

class CResourceSea;

namespace ElementFiles {

// Not empty, not "-", not marked failed.
bool NamesAFile(const CString& name);
// The folder of the sea's file; empty for a sea without one.
CString LayoutFolder(const CResourceSea* sea);
// The open-file dialog over the page, in the store's default folder; the
// numeric locale is "C" again afterwards. The chosen full path, or empty.
CString Browse(CWnd* page, const wchar_t* defaultExtension, const wchar_t* initialName, DWORD flags,
               const wchar_t* filter);

}  // namespace ElementFiles
