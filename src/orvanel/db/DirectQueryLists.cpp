#include "orvanel/db/DirectQueryLists.h"

#include <climits>

namespace DirectQueryLists {

namespace {

const wchar_t kSerialSeparators[] = L",;\t\r\n";
const wchar_t kSerialSeparatorsWide[] = L",;\t\r\n +";
const wchar_t kDefectSeparators[] = L",; \t\r\n";

// The fixed parts of the conditions and the counts they stand for.
const wchar_t kSerialOpening[] = L"WHERE [Serial] IN (";
constexpr long long kSerialOpeningCount = 19;
const wchar_t kDefectOpening[] =
    L"WHERE [PkIdent] IN (SELECT DISTINCT [MainData].[PkIdent] FROM [MainData] INNER JOIN [ErrorData] ON "
    L"[MainData].[PkIdent] = [ErrorData].[FkIdent] WHERE ";
constexpr long long kDefectOpeningCount = 112;
const wchar_t kDefectComparison[] = L"[ErrorData].[FkInternCode] = '";
constexpr long long kDefectComparisonCount = 31;

std::vector<CString> Split(const CString& text, const wchar_t* separators) {
  std::vector<CString> items;
  const int length = text.GetLength();
  int start = 0;
  for (int i = 0; i <= length; ++i) {
    if (i < length && !wcschr(separators, text[i]))
      continue;
    if (i > start) {
      CString item = text.Mid(start, i - start);
      item.Trim();
      if (!item.IsEmpty())
        items.push_back(item);
    }
    start = i + 1;
  }
  return items;
}

int Digits(long value) {
  int digits = 1;
  for (long v = value; v >= 10; v /= 10)
    ++digits;
  return digits;
}

CString Insert(const CString& target, const CString& condition, const CString& base) {
  CString sql;
  sql += L"INSERT INTO ";
  sql += target;
  sql += L" (Ident) SELECT [PkIdent] FROM [MainData] ";
  sql += condition;
  sql += L" AND [PkIdent] IN (SELECT Ident FROM ";
  sql += base;
  sql += L")";
  return sql;
}

}  // namespace

bool HoldsApostrophe(const CString& text) { return text.Find(L'\'') >= 0; }

std::vector<CString> SplitSerials(const CString& text, bool blanksAndPlus) {
  return Split(text, blanksAndPlus ? kSerialSeparatorsWide : kSerialSeparators);
}

long ReadDecimal(const CString& item) {
  const int length = item.GetLength();
  int i = 0;
  while (i < length && iswspace(item[i]))
    ++i;
  bool negative = false;
  if (i < length && (item[i] == L'+' || item[i] == L'-')) {
    negative = item[i] == L'-';
    ++i;
  }
  long long value = 0;
  for (; i < length && item[i] >= L'0' && item[i] <= L'9'; ++i) {
    value = value * 10 + (item[i] - L'0');
    if (value > static_cast<long long>(INT_MAX) + 1)
      value = static_cast<long long>(INT_MAX) + 1;
  }
  if (negative)
    return value > INT_MAX ? INT_MIN : -static_cast<long>(value);
  return value > INT_MAX ? INT_MAX : static_cast<long>(value);
}

std::vector<long> ParseDefectCodes(const CString& text) {
  std::vector<long> codes;
  for (const CString& item : Split(text, kDefectSeparators))
    if (const long value = ReadDecimal(item); value > 0)
      codes.push_back(value);
  return codes;
}

long long SerialCount(const std::vector<CString>& serials) {
  long long count = kSerialOpeningCount + 1;
  for (const CString& serial : serials)
    count += serial.GetLength() + 2;
  if (!serials.empty())
    count += static_cast<long long>(serials.size()) - 1;
  return count;
}

long long DefectCount(const std::vector<long>& codes) {
  long long count = kDefectOpeningCount + 1;
  for (long code : codes)
    count += kDefectComparisonCount + Digits(code);
  if (!codes.empty())
    count += 4 * (static_cast<long long>(codes.size()) - 1);
  return count;
}

CString Literal(const CString& text) {
  CString quoted = text;
  quoted.Replace(L"'", L"''");
  return L"N'" + quoted + L"'";
}

CStatement BuildSerialStatement(const CString& text, bool blanksAndPlus, const CString& target, const CString& base) {
  CStatement statement;
  if (HoldsApostrophe(text)) {
    statement.outcome = Outcome::Apostrophe;
    return statement;
  }
  statement.serials = SplitSerials(text, blanksAndPlus);
  statement.count = SerialCount(statement.serials);
  if (statement.count >= kTextLimit) {
    statement.outcome = Outcome::TooManySerials;
    return statement;
  }
  CString& condition = statement.condition;
  condition = kSerialOpening;
  for (std::size_t i = 0; i < statement.serials.size(); ++i) {
    if (i)
      condition += L",";
    condition += Literal(statement.serials[i]);
  }
  condition += L")";
  statement.sql = Insert(target, condition, base);
  return statement;
}

CStatement BuildDefectStatement(const CString& text, Combination combination, const CString& target,
                                const CString& base) {
  CStatement statement;
  if (HoldsApostrophe(text)) {
    statement.outcome = Outcome::Apostrophe;
    return statement;
  }
  statement.codes = ParseDefectCodes(text);
  if (statement.codes.empty()) {
    statement.outcome = Outcome::NoCodes;
    return statement;
  }
  statement.count = DefectCount(statement.codes);
  if (statement.count >= kTextLimit) {
    statement.outcome = Outcome::TooManyCodes;
    return statement;
  }
  const wchar_t* join = combination == Combination::All ? L" AND " : L" OR ";
  CString& condition = statement.condition;
  condition = kDefectOpening;
  if (combination == Combination::None)
    condition += L"NOT (";
  for (std::size_t i = 0; i < statement.codes.size(); ++i) {
    if (i)
      condition += join;
    CString code;
    code.Format(L"%ld", statement.codes[i]);
    condition += kDefectComparison;
    condition += code;
    condition += L"'";
  }
  if (combination == Combination::None)
    condition += L")";
  condition += L")";
  statement.sql = Insert(target, condition, base);
  return statement;
}

}  // namespace DirectQueryLists
