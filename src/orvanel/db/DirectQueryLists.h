// The pasted lists of the serial-number and defect-code queries: split at
// their separators, checked, counted against the statement limit and written
// into the INSERT that fills a dialog's result table with the measurements of
// its base table that match. Items go in as literals: a list within the limit
// may hold more items than a server takes bound parameters.
#pragma once

#include <framework/FrameworkCore.h>

#include <vector>

namespace DirectQueryLists {

// A counted condition from this length on is refused.
constexpr long long kTextLimit = 8191;

// How the defect codes combine; only the first is offered to the user.
enum class Combination { Any = 0, All = 1, None = 2, Only = 3 };

enum class Outcome { Built, Apostrophe, TooManySerials, TooManyCodes, NoCodes };

struct CStatement {
  Outcome outcome = Outcome::Built;
  long long count = 0;           // the counted length of the condition
  std::vector<CString> serials;  // the items in list order
  std::vector<long> codes;
  CString condition;  // "WHERE ..."
  CString sql;        // the whole INSERT (empty unless built)
};

ORVANEL_API bool HoldsApostrophe(const CString& text);
// Commas, semicolons, tabs and line breaks, with blanks and "+" when asked;
// items trimmed, empty ones skipped.
ORVANEL_API std::vector<CString> SplitSerials(const CString& text, bool blanksAndPlus);
// An optional sign and the leading digits; 0 without digits; saturating at
// the integer range.
ORVANEL_API long ReadDecimal(const CString& item);
// The values above 0, in list order.
ORVANEL_API std::vector<long> ParseDefectCodes(const CString& text);
ORVANEL_API long long SerialCount(const std::vector<CString>& serials);
ORVANEL_API long long DefectCount(const std::vector<long>& codes);
// N'...' with every quote doubled.
ORVANEL_API CString Literal(const CString& text);

// The statements into the target table's id column, restricted to the base
// table's ids.
ORVANEL_API CStatement BuildSerialStatement(const CString& text, bool blanksAndPlus, const CString& target,
                                            const CString& base);
ORVANEL_API CStatement BuildDefectStatement(const CString& text, Combination combination, const CString& target,
                                            const CString& base);

}  // namespace DirectQueryLists
