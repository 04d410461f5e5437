// The error groups and codes a sea defines, read without a database: the
// lists "<TErrorGroup>" and "<TErrorCode>" of a general sea, and the
// "ErrorCategories" list and numbered entries of the error-code
// collector's sea. Lines that do not fit are left out.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

class CResourceSea;

namespace ErrorCodeSea {

// The longest text a general sea's field may hold, terminator included.
constexpr std::size_t kGeneralFieldLength = 200;
// The collector's texts are cut to 999 characters.
constexpr std::size_t kCollectorFieldLength = 1000;

struct CGroupLine {
  int group = -1;
  int kind = 0;
  CString name;
};

struct CCodeLine {
  int code = -1;
  int extCode = -1;
  int group = -1;
  CString text;
};

struct CCategoryLine {
  int id = 0;
  CString name;
};

struct CCollectorCode {
  int code = 0;
  CString text;
  int group = -1;
};

// "<TErrorGroup>": group (field 0), kind (1), name (4); a negative group or
// a name that is missing or too long leaves the line out.
WESSAMIR_API std::vector<CGroupLine> ReadGeneralGroups(const CResourceSea& sea);
// "<TErrorCode>": code (0), external code (1), text (2), group (4); a
// negative code or a text that is missing or too long leaves it out.
WESSAMIR_API std::vector<CCodeLine> ReadGeneralCodes(const CResourceSea& sea);
// The result code a group's kind stands for (1 → 1, 2 → 3, 3 → 4, else 2).
WESSAMIR_API int GroupKindResult(int kind);

// A line of a general sea's "<TInstrument>" or "<TApplicationSignal>": field
// 0 the id (-1 when it is no number), field 1 the name.
struct CNameLine {
  int id = -1;
  CString name;
};

// The lines of that list whose name is there and fits its 200-character
// field.
WESSAMIR_API std::vector<CNameLine> ReadGeneralNames(const CResourceSea& sea, const wchar_t* list);

// "ErrorCategories": id (field 0), name (1, empty when missing).
WESSAMIR_API std::vector<CCategoryLine> ReadCollectorCategories(CResourceSea& sea);
// Every entry whose identifier is one decimal number: text (field 1),
// group (3, -1 when missing).
WESSAMIR_API std::vector<CCollectorCode> ReadCollectorCodes(CResourceSea& sea);
// The identifier read whole as one number ("%d%n" up to its end).
WESSAMIR_API bool IdentifierCode(const CString& identifier, int& code);

}  // namespace ErrorCodeSea
