// How the parameter-database inspector shows a column: its title, and the
// text of a cell made from the value bytes the table accessor holds, for
// every OLE DB type the inspector knows. Free of windows and connections,
// so that a cell of any bytes can be checked on its own.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>
#include <cstdint>

class CWunekDbIdNameService;

namespace InspectorCells {

// The types the inspector shows by their value; every other type is
// "(unsupported data type)".
constexpr int kInt32 = 3;       // DBTYPE_I4
constexpr int kFloat32 = 4;     // DBTYPE_R4
constexpr int kDate = 7;        // DBTYPE_DATE
constexpr int kBool = 11;       // DBTYPE_BOOL
constexpr int kNarrowText = 129;  // DBTYPE_STR
constexpr int kWideText = 130;  // DBTYPE_WSTR
constexpr int kTimestamp = 135;  // DBTYPE_DBTIMESTAMP

// The name alone for the types shown and edited by value, "%s (%d)" with
// the type number for the others.
WESSAMIR_API CString ColumnTitle(const wchar_t* name, int type);

// The cell text of a value: `size` bytes at `value` (texts up to their first
// terminator or the end of the bytes). An integer column of a category
// (category >= 0, with names) shows "%s [%d]" with the id's name. A value
// shorter than its type shows nothing.
WESSAMIR_API CString CellText(int type, const void* value, std::size_t size, const CWunekDbIdNameService* names,
                              int category);

// The integer a check box or drop-down cell starts from (0 when the bytes
// hold none).
WESSAMIR_API std::int32_t IntValue(int type, const void* value, std::size_t size);

}  // namespace InspectorCells
