// The conversions of the fields of one table row: from the text of a sea or
// lake line, taken from the front of a cursor over the line, and from the
// typed cells of a table-set row; the field lists read with them; the copy
// into fixed text buffers and the bad-line message that every reader shares.
#pragma once

#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/TableFields.h"

#include <cstddef>
#include <ostream>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>

namespace TableType {

// Copies the source with its terminator into a buffer of capacity characters.
// A text that does not fit is cut to capacity - 1 characters, reported and
// answered false; no destination, no source or capacity 0 give false silently.
PELLARIN_API bool strcopy(wchar_t* destination, const wchar_t* source, std::size_t capacity);

}  // namespace TableType

namespace DynTables {

// "<function>: Error reading line '<line>' of table '<table>'\n", a warning.
PELLARIN_API void log_error(const wchar_t* function, const wchar_t* table, std::wstring_view line);

// The function that the messages of the table readers name.
inline constexpr wchar_t read_table_function[] = L"CQParamSeaTypedTable< T >::ReadTable()";

// A cell of a table-set row that its field cannot take, in the 1-based row
// given; a warning.
PELLARIN_API void log_bad_cell(const wchar_t* table, std::size_t row);

}  // namespace DynTables

// What is still unread of one line; each conversion takes its field from the
// front, so the fields of a row are read left to right.
using SeaToken = std::wstring_view;

// A number at the front of the token as the C library's conversions read it:
// leading white space, an optional sign, decimal digits; floating forms always
// with '.', whatever the locale. The characters used go; what follows the
// number stays. An empty token succeeds and leaves the field. A token that
// holds no number, or one out of range, is reported with the reason and the
// token ("invalid stoi argument", "stoul argument out of range", ...); field
// and token stay as they were.
PELLARIN_API bool ConvertSeaToken(int& field, SeaToken& token);
PELLARIN_API bool ConvertSeaToken(long& field, SeaToken& token);
// A minus sign negates modulo 2^32.
PELLARIN_API bool ConvertSeaToken(unsigned& field, SeaToken& token);
PELLARIN_API bool ConvertSeaToken(__int64& field, SeaToken& token);
PELLARIN_API bool ConvertSeaToken(float& field, SeaToken& token);
PELLARIN_API bool ConvertSeaToken(double& field, SeaToken& token);

// A word up to the next white space, or a text in double quotes (the closing
// one may be missing); an empty rest empties the field. A rest of capacity - 1
// characters or more (199 for the usual 200) fails without a message.
PELLARIN_API bool ConvertSeaText(wchar_t* field, std::size_t capacity, SeaToken& token);

template <std::size_t N>
bool ConvertSeaToken(wchar_t (&field)[N], SeaToken& token) {
  return ConvertSeaText(field, N, token);
}

// The cells of a table-set row not taken yet; the row itself is not changed.
class CCellCursor {
public:
  using cell_t = ParamDb::CDbTable::cell_t;

  explicit CCellCursor(const ParamDb::CDbTable::row_t& row)
      : m_next(row.data()), m_end(row.data() + row.size()) {}

  bool empty() const { return m_next == m_end; }
  std::size_t size() const { return static_cast<std::size_t>(m_end - m_next); }
  const cell_t& front() const { return *m_next; }
  void pop_front() { ++m_next; }

private:
  const cell_t* m_next;
  const cell_t* m_end;
};

// A cell as a value of T (int, long, unsigned, __int64, float, double), taken
// only when it converts exactly; otherwise std::bad_variant_access.
template <class T>
T ConvertCell(const CCellCursor::cell_t& cell);
template <>
PELLARIN_API int ConvertCell<int>(const CCellCursor::cell_t& cell);
template <>
PELLARIN_API long ConvertCell<long>(const CCellCursor::cell_t& cell);
template <>
PELLARIN_API unsigned ConvertCell<unsigned>(const CCellCursor::cell_t& cell);
template <>
PELLARIN_API __int64 ConvertCell<__int64>(const CCellCursor::cell_t& cell);
template <>
PELLARIN_API float ConvertCell<float>(const CCellCursor::cell_t& cell);
template <>
PELLARIN_API double ConvertCell<double>(const CCellCursor::cell_t& cell);

// The first cell into a number field, which it leaves; a row without cells
// leaves the field as it is.
template <class T>
bool ConvertCell(T& field, CCellCursor& cells) {
  if (!cells.empty()) {
    field = ConvertCell<T>(cells.front());
    cells.pop_front();
  }
  return true;
}

// The first cell into a text field: false, the cell staying, when there is
// none or its text (up to a null character) has capacity - 1 characters or
// more; a cell of another kind raises std::bad_variant_access.
PELLARIN_API bool ConvertCellText(wchar_t* field, std::size_t capacity, CCellCursor& cells);

template <std::size_t N>
bool ConvertCell(wchar_t (&field)[N], CCellCursor& cells) {
  return ConvertCellText(field, N, cells);
}

namespace TableType {

// The value type in which a field of the letter is converted.
template <char Letter>
struct LetterValue;
template <>
struct LetterValue<'i'> { using type = int; };
template <>
struct LetterValue<'l'> { using type = long; };
template <>
struct LetterValue<'u'> { using type = unsigned; };
template <>
struct LetterValue<'L'> { using type = __int64; };
template <>
struct LetterValue<'f'> { using type = float; };
template <>
struct LetterValue<'d'> { using type = double; };

// A member converted as its letter says: an int member of an 'l' field reads
// as a long, an enumeration as an int.
template <char Letter, class M>
bool ConvertField(M& member, SeaToken& token) {
  if constexpr (Letter == 'S') {
    return ConvertSeaToken(member, token);
  } else {
    auto value = static_cast<typename LetterValue<Letter>::type>(member);
    if (!ConvertSeaToken(value, token))
      return false;
    member = static_cast<M>(value);
    return true;
  }
}

template <char Letter, class M>
bool ConvertField(M& member, CCellCursor& cells) {
  if constexpr (Letter == 'S') {
    return ConvertCell(member, cells);
  } else {
    if (!cells.empty()) {
      member = static_cast<M>(ConvertCell<typename LetterValue<Letter>::type>(cells.front()));
      cells.pop_front();
    }
    return true;
  }
}

// The fields of T in line order from a token or from cells, until one fails.
template <class T, class Source>
bool ReadFields(T& value, Source& source) {
  return std::apply(
      [&](const auto&... fields) {
        return (ConvertField<std::decay_t<decltype(fields)>::letter>(fields.of(value), source) && ...);
      },
      Fields<T>::list);
}

}  // namespace TableType

// The fields of T in line order from the token; false at the first field that
// fails, the token then holding the rest from that field on.
template <class T>
bool ReadSeaFields(T& value, SeaToken& token) {
  return TableType::ReadFields(value, token);
}

// The fields of T in line order from the cells; number fields beyond the
// row's end keep their values, a text field there makes it false. A cell that
// its field cannot take raises std::bad_variant_access.
template <class T>
bool ReadCellFields(T& value, CCellCursor& cells) {
  return TableType::ReadFields(value, cells);
}

// The fields of T, one blank apart, in the same forms in every locale.
template <class T>
void WriteSeaFields(const T& value, std::wostream& stream) {
  std::wstring text;
  TableType::AppendFields(text, value);
  stream << text;
}
