// What the report generator does with files, without windows: the work copy
// ".rd$" beside a post-processed archive and the report name made from it,
// the premise against the global test result, the copy itself (written as a
// temporary file and put in place) and the clean-up of earlier work copies.
#pragma once

#include <framework/FrameworkCore.h>

namespace ReportArbeitskopie {

// The extension of the work copies.
inline constexpr const wchar_t* kEndung = L".rd$";
// The pattern buffer of the clean-up, terminating zero included.
inline constexpr int kMusterPuffer = 260;

// The archive path with its extension replaced by ".rd$" (appended when
// the file name has none).
ORVANEL_API CString Pfad(const CString& archive);
// The base name of the work copy (no folder, no extension) with every "."
// replaced by "_".
ORVANEL_API CString ReportName(const CString& workCopy);
// The folder of a path, with its trailing backslash; empty without one.
ORVANEL_API CString Ordner(const CString& path);
// Premise 0 every run, 1 only runs not OK, 2 only runs OK; a result of 1 is
// OK, 2 stands for no result set (not OK for premise 1, as it is not OK).
ORVANEL_API bool BedingungErfuellt(int premise, int globalResult);

// Copies the archive to the target through a temporary file beside it, so
// that a half copy never stands under the target's name; an existing
// target is replaced. 0 on success, else the system's error code.
ORVANEL_API DWORD Kopieren(const wchar_t* source, const wchar_t* target);
// The system's text for the error code (line breaks at its end dropped), or
// "system error code N" when it has none.
ORVANEL_API CString FehlerText(DWORD code);

// Deletes every regular file "*.rd$" in the folder and reports each one that
// cannot be deleted (the others are still tried) as "<who>: ..." (category
// 1); a folder path too long for the pattern buffer is reported and left
// alone. The number of files deleted.
ORVANEL_API int AlleLoeschen(const CString& folder, const CString& who);

}  // namespace ReportArbeitskopie
