// Any text as a name pattern: the condition has one bound marker per value,
// every value is "%" + part + "%", and the text fits 4,095 characters or the
// pattern is refused with the accessor exception; nothing of the pattern
// reaches the condition text.
#include <framework/FrameworkCore.h>

#include "driver/FuzzTarget.h"
#include "wessamir/access/DatabaseColumn.h"
#include "wessamir/tables/IdStringTable.h"

#include <string>

namespace FuzzNamePattern {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::wstring text;
  for (std::size_t i = 0; i + 1 < size; i += 2) {
    const wchar_t c = static_cast<wchar_t>(data[i] | (data[i + 1] << 8));
    if (c != L'\0')
      text += c;
  }
  static const CDatabaseColumnString column(L"Name");
  CSqlCondition condition;
  try {
    condition = CIdStringTable::CreateHestrowWhereString(column, text.c_str());
  } catch (const CDatabaseAccessorException&) {
    // Refused: the alternatives would not fit. Each takes 13 characters and
    // a separator 4, so at least 242 of them.
    std::size_t separators = 0;
    for (std::size_t at = text.find(L" + "); at != std::wstring::npos; at = text.find(L" + ", at + 3))
      ++separators;
    Fuzz::Check(separators + 1 >= 242, "a pattern with few alternatives was refused");
    return 0;
  }
  const CString& where = condition.text;
  Fuzz::Check(where.GetLength() <= CIdStringTable::kConditionCapacity, "the condition passes 4,095 characters");
  std::size_t markers = 0;
  for (int i = 0; i < where.GetLength(); ++i)
    markers += where[i] == L'?' ? 1 : 0;
  Fuzz::Check(markers == condition.values.size(), "markers and values disagree");
  if (condition.values.empty()) {
    Fuzz::Check(where == L"(1=1)", "a condition without values is not always true");
    return 0;
  }
  CString expected = L"(";
  for (std::size_t i = 0; i < condition.values.size(); ++i) {
    expected += i ? L" OR [Name] LIKE ?" : L"[Name] LIKE ?";
    const CString& value = condition.values[i];
    Fuzz::Check(value.GetLength() >= 2 && value[0] == L'%' && value[value.GetLength() - 1] == L'%',
                "a value is not enclosed in %");
    Fuzz::Check(value.Find(L'*') < 0, "a '*' was not turned into '%'");
  }
  expected += L")";
  Fuzz::Check(where == expected, "the condition text holds more than columns and markers");
  return 0;
}

const Fuzz::CRegistration registration("namepattern", FuzzOne, {" + ", "*", "%", "'", "?", "[", "]", " "});

}  // namespace FuzzNamePattern
