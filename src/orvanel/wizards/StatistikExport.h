// The statistics wizard's spreadsheet export: the items' keys, names, means
// and deviations and their values over the overall time axis as an
// Excel-flavoured HTML table in code page 1252, written atomically.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CStatistikEintrag;
class CSigPairsTm;
class CUnicodeFile;
class CWizardStatistikPS;
class CWnd;

namespace StatistikExport {

// Items after this many are left out of every row.
constexpr size_t kMaxEintraege = 251;

// Writes the whole table into a file opened for writing; every "\n" goes
// out as CR LF, the text in code page 1252. Throws the framework's file
// exception when a write fails.
ORVANEL_API void Schreiben(CUnicodeFile& file, const std::vector<const CStatistikEintrag*>& items,
                           const CSigPairsTm& axis);

// Writes the table to path through the atomic file. When the file cannot be
// made or does not take the place of the older one, an error box shows
// string 10 with the path, the older file stays and the result is false.
ORVANEL_API bool SchreibenNach(const CString& path, const std::vector<const CStatistikEintrag*>& items,
                               const CSigPairsTm& axis);

// The values page's "Excel-Export...": asks for the file (offered as the
// title with ".htm" in the workspace folder) and writes the sheet's table
// there; false when cancelled or not written.
ORVANEL_API bool Exportieren(CWizardStatistikPS& sheet, CWnd* parent);
// The sheet's items and overall axis to path, as SchreibenNach.
ORVANEL_API bool SchreibenNach(const CString& path, const CWizardStatistikPS& sheet);

}  // namespace StatistikExport
