// The export settings every box export reads first ("StandardExportFormat")
// and the process-wide values the kinds' tables use: column separator,
// German numbers, title line. Numbers go out through explicit locales, the
// process locale stays as it is (other threads format numbers meanwhile).
#pragma once

#include <framework/FrameworkCore.h>

#include <clocale>


class CDatenBox;

// Reads "StandardExportFormat" of the box's module (seven values, created
// with their defaults when missing), sets the box's export precision and the
// process-wide values; the orientation (5 columns, 6 rows) when asked.
ORVANEL_API int ExportFormatLesen(CDatenBox* box, int* orientation = nullptr);

// At most 9 characters; "; " until a setting names another.
ORVANEL_API const CString& DatenExportTrenner();
ORVANEL_API bool DatenExportDeutsch();
ORVANEL_API bool DatenExportTitelzeile();

// A text as the body of a JSON string: quote, backslash and control
// characters escaped.
ORVANEL_API CString JsonText(const wchar_t* text);
// A number as JSON: "null" for NaN and infinities.
ORVANEL_API CString JsonZahl(double value, int precision = -1);

// The folder export's folder and file extension from the chosen path: split
// at the last dot of the file-name part, unless that part has none or only
// a leading one (then the whole path is the folder).
ORVANEL_API void DatenExportPfadTeilen(const CString& path, CString& folder, CString& extension);
