// A column type and the raw bytes of its value through the inspector's cell
// rules: the first byte picks one of the value table's types (or another
// number), the second whether the column has an id category, the rest are
// the value as the table accessor holds it. Every cell gets a text and never
// reads past the bytes; a text never outgrows them; the title of a type
// shown by its value is the name alone.
#include <framework/FrameworkCore.h>

#include <ambrosk/idname/WunekDbIdNameService.h>

#include <cstring>
#include <vector>

#include "driver/FuzzTarget.h"
#include "wessamir/inspector/InspectorCells.h"

namespace FuzzInspectorCells {

const int kTypes[] = {InspectorCells::kInt32,     InspectorCells::kFloat32,  InspectorCells::kDate,
                      InspectorCells::kBool,      InspectorCells::kNarrowText, InspectorCells::kWideText,
                      InspectorCells::kTimestamp, 5,                         2};

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 2)
    return 0;
  const int type = data[0] < 9 ? kTypes[data[0]] : data[0];
  const int category = static_cast<int>(data[1] % 18) - 1;  // -1, 0 … 15, and 16 out of range
  // An exact copy on the heap, so that a read past the value is seen.
  std::vector<std::uint8_t> value(data + 2, data + size);
  static const CWunekDbIdNameService names;
  const CString text = InspectorCells::CellText(type, value.empty() ? nullptr : value.data(), value.size(), &names,
                                                category);
  const std::size_t length = static_cast<std::size_t>(text.GetLength());
  if (type == InspectorCells::kWideText)
    Fuzz::Check(length <= value.size() / 2, "a wide text outgrew its bytes");
  if (type == InspectorCells::kNarrowText)
    Fuzz::Check(length <= value.size(), "a narrow text outgrew its bytes");
  if (type == InspectorCells::kBool && value.size() >= 2)
    Fuzz::Check(text == L"true" || text == L"false", "a boolean cell is neither true nor false");
  if (type == InspectorCells::kInt32 && value.size() >= 4 && category < 0) {
    std::int32_t number = 0;
    std::memcpy(&number, value.data(), 4);
    CString expected;
    expected.Format(L"%d", number);
    Fuzz::Check(text == expected, "an integer cell is not its number");
  }
  const CString title = InspectorCells::ColumnTitle(L"Wert", type);
  const bool byValue = type == 3 || type == 4 || type == 7 || type == 11 || type == 130 || type == 135;
  Fuzz::Check(byValue ? title == L"Wert" : title.Find(L"Wert (") == 0, "a column title broke its rule");
  return 0;
}

const Fuzz::CRegistration registration("inspectorcells", FuzzOne, {}, 64);

}  // namespace FuzzInspectorCells
