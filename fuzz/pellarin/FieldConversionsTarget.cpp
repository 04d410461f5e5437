// The field conversions of the parameter tables: a value of each field type
// from the front of a line token (the first byte chooses the type, the rest
// is the line, a character per byte or UTF-16), and the fields of a record
// from a token and from the typed cells of a table-set row. A token that
// fails is left as it was; one that is read lost only its front; a text
// ends inside its field; a number read and written reads back to the same
// text; a cell that a field cannot take is the error the conversions name.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <cwchar>
#include <string>
#include <variant>

#include "pellarin/tables/FieldConversions.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"
#include "CellInput.h"

// A record of every letter, a text of the usual 200 characters among them.
struct FzAllLetters : QValueBase {
  int i = -1;
  unsigned u = 7;
  long l = -3;
  __int64 big = 0;
  float f = 1.5f;
  double d = -2.25;
  wchar_t text[200] = L"unchanged";
  int last = 9;
};
template <>
struct TableType::Fields<FzAllLetters> {
  static constexpr auto list = std::make_tuple(
      TableType::field<'i'>(&FzAllLetters::i), TableType::field<'u'>(&FzAllLetters::u),
      TableType::field<'S'>(&FzAllLetters::text), TableType::field<'l'>(&FzAllLetters::l),
      TableType::field<'L'>(&FzAllLetters::big), TableType::field<'f'>(&FzAllLetters::f),
      TableType::field<'d'>(&FzAllLetters::d), TableType::field<'i'>(&FzAllLetters::last));
};

namespace FuzzFieldConversions {

bool IsRestOf(SeaToken rest, SeaToken whole) {
  return rest.data() >= whole.data() && rest.data() + rest.size() == whole.data() + whole.size();
}

bool Terminated(const wchar_t* field, std::size_t capacity) { return std::wmemchr(field, L'\0', capacity) != nullptr; }

// A number field: a refusal keeps field and token; a value read writes a
// text that reads back to the same text.
template <char Letter, class T>
void Number(SeaToken whole) {
  T field = static_cast<T>(42);
  SeaToken token = whole;
  if (!ConvertSeaToken(field, token)) {
    Fuzz::Check(token.data() == whole.data() && token.size() == whole.size(), "a refused number moved the token");
    Fuzz::Check(field == static_cast<T>(42), "a refused number changed the field");
    return;
  }
  Fuzz::Check(IsRestOf(token, whole), "a number took more than the front of its token");
  Fuzz::Check(whole.empty() || token.size() < whole.size(), "a number was read from no characters");
  std::wstring written;
  TableType::AppendValue<Letter>(written, field);
  T again = static_cast<T>(0);
  SeaToken back(written);
  Fuzz::Check(ConvertSeaToken(again, back) && back.empty(), "a number written does not read back");
  std::wstring rewritten;
  TableType::AppendValue<Letter>(rewritten, again);
  Fuzz::Check(rewritten == written, "a number written reads back to another text");
}

template <std::size_t N>
void Text(SeaToken whole) {
  wchar_t field[N];
  std::wmemcpy(field, L"unchanged", N < 10 ? N - 1 : 9);
  field[N < 10 ? N - 1 : 9] = L'\0';
  const std::wstring before(field);
  SeaToken token = whole;
  if (!ConvertSeaToken(field, token)) {
    Fuzz::Check(token.data() == whole.data() && token.size() == whole.size(), "a refused text moved the token");
    Fuzz::Check(before == field, "a refused text changed the field");
    return;
  }
  Fuzz::Check(IsRestOf(token, whole), "a text took more than the front of its token");
  Fuzz::Check(Terminated(field, N), "a text runs past its field");
}

void Record(SeaToken whole) {
  FzAllLetters record;
  SeaToken token = whole;
  ReadSeaFields(record, token);
  Fuzz::Check(IsRestOf(token, whole), "the fields took more than the front of their token");
  Fuzz::Check(Terminated(record.text, 200), "a text field runs past its buffer");
}

int FuzzToken(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const CString text = data[0] & 0x80 ? FuzzSupport::Utf16Text(data + 1, size - 1)
                                      : FuzzSupport::Latin1Text(data + 1, size - 1);
  const SeaToken whole(text.GetString(), static_cast<std::size_t>(text.GetLength()));
  switch (data[0] % 10) {
    case 0: Number<'i', int>(whole); break;
    case 1: Number<'l', long>(whole); break;
    case 2: Number<'u', unsigned>(whole); break;
    case 3: Number<'L', __int64>(whole); break;
    case 4: Number<'f', float>(whole); break;
    case 5: Number<'d', double>(whole); break;
    case 6: Text<200>(whole); break;
    case 7: Text<4>(whole); break;
    default: Record(whole); break;
  }
  return 0;
}

// ---- cells

// A number field takes a numeric cell by the cell rules or refuses it with
// the error they name; a text cell never.
template <class T>
void CellNumber(const ParamDb::CDbTable::cell_t& cell) {
  try {
    ConvertCell<T>(cell);
  } catch (const std::bad_variant_access&) {
    return;
  }
  Fuzz::Check(!std::holds_alternative<std::wstring>(cell), "a text cell converted to a number");
}

int FuzzCells(const std::uint8_t* data, std::size_t size) {
  FuzzPellarin::CCellInput in(data, size);
  ParamDb::CDbTable::row_t row;
  while (!in.Empty() && row.size() < 16)
    row.push_back(in.Cell());
  for (const auto& cell : row) {
    CellNumber<int>(cell);
    CellNumber<long>(cell);
    CellNumber<unsigned>(cell);
    CellNumber<__int64>(cell);
    CellNumber<float>(cell);
    CellNumber<double>(cell);
  }
  // A text field of the usual size and a small one.
  for (std::size_t capacity : {std::size_t(200), std::size_t(4)}) {
    CCellCursor cells(row);
    wchar_t field[200];
    std::wcscpy(field, L"old");
    try {
      const std::size_t left = cells.size();
      if (ConvertCellText(field, capacity, cells)) {
        Fuzz::Check(cells.size() + 1 == left, "a text cell was taken without its cursor moving");
        Fuzz::Check(Terminated(field, capacity), "a text cell runs past its field");
      } else {
        Fuzz::Check(cells.size() == left && std::wcscmp(field, L"old") == 0, "a refused text cell changed the row");
      }
    } catch (const std::bad_variant_access&) {
      Fuzz::Check(std::wcscmp(field, L"old") == 0, "a number cell for a text field changed it");
    }
  }
  // The fields of a record from the row.
  FzAllLetters record;
  CCellCursor cells(row);
  try {
    ReadCellFields(record, cells);
  } catch (const std::bad_variant_access&) {
  }
  Fuzz::Check(Terminated(record.text, 200), "a text field runs past its buffer");
  return 0;
}

const Fuzz::CRegistration tokenRegistration("seatoken", FuzzToken,
                                            {" ", "\t", "\"", "-", "+", "0x", "1e", "e-", ".", "inf", "nan",
                                             "4294967295", "2147483648", "-9223372036854775808", "1e39"},
                                            1024);
const Fuzz::CRegistration cellRegistration("cells", FuzzCells, {}, 1024);

}  // namespace FuzzFieldConversions
