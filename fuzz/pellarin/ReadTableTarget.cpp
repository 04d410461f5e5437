// The typed tables' three readers: the list of a sea, the rows of a table set
// and the section of a lake, each filled from the input (lines of text, or
// rows of typed cells), into a few tables with number, text and name keys in
// unique, multiple and tree containers. A table read holds no more rows than
// its source; a table of numbers written back into a sea reads back to the
// same lines.
#include <framework/FrameworkCore.h>

#include <string>
#include <variant>
#include <vector>

#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "pellarin/tables/Lake.h"
#include "pellarin/tables/ParamTables.h"
#include "driver/FuzzTarget.h"
#include "support/TextInput.h"
#include "CellInput.h"

struct FzNumbers : QValueBase {
  int i = -1;
  unsigned u = 0;
  long l = 0;
  __int64 big = 0;
  float f = 0.0f;
  double d = 0.0;
};
template <>
struct TableType::Fields<FzNumbers> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'i'>(&FzNumbers::i), TableType::field<'u'>(&FzNumbers::u),
                      TableType::field<'l'>(&FzNumbers::l), TableType::field<'L'>(&FzNumbers::big),
                      TableType::field<'f'>(&FzNumbers::f), TableType::field<'d'>(&FzNumbers::d));
};

struct FzNamed : QValueBase {
  wchar_t name[200] = {};
  int kind = 0;
  wchar_t note[200] = {};
};
template <>
struct TableType::Fields<FzNamed> {
  static constexpr auto list =
      std::make_tuple(TableType::field<'S'>(&FzNamed::name), TableType::field<'i'>(&FzNamed::kind),
                      TableType::field<'S'>(&FzNamed::note));
};

namespace FuzzReadTable {

const wchar_t kList[] = L"<TFuzz>";

using NumberTable = CQParamSeaTypedTable<CDbUniqueMap<QIdx1, FzNumbers>>;
using MultiTable = CQParamSeaTypedTable<CDbMultiMap<QIdx2, FzNamed>>;
using NameTable = CQParamSeaTypedTable<CDbUniqueMap<QIdxName, FzNamed>>;
using TreeTable = CQParamSeaTypedTable<CUniqueTreeMap<QIdx1, FzNumbers>>;

std::vector<std::wstring> Lines(const CString& text) {
  std::vector<std::wstring> lines;
  std::wstring line;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] == L'\n') {
      lines.push_back(line);
      line.clear();
    } else {
      line += text[i];
    }
  }
  if (!line.empty())
    lines.push_back(line);
  return lines;
}

std::vector<std::wstring> ListLines(const CResourceSea& sea) {
  std::vector<std::wstring> lines;
  CResourceList list(&sea, kList);
  CString line;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    list.GetCurrentLine()->GetLine(line);
    lines.push_back(line.GetString());
  }
  return lines;
}

// Numbers written into a sea read back to the lines they were written as.
template <class Table>
void WrittenBack(Table& table) {
  CResourceSea first;
  first.Create();
  { CResourceList list(&first, kList); }
  Fuzz::Check(table.WriteTable(&first), "a table read cannot be written into a sea");
  const std::vector<std::wstring> lines = ListLines(first);
  Fuzz::Check(lines.size() == table.size(), "a table wrote another number of lines than it holds");
  Table again(kList);
  Fuzz::Check(again.ReadTable(&first), "a table of numbers written does not read back");
  CResourceSea second;
  second.Create();
  { CResourceList list(&second, kList); }
  Fuzz::Check(again.WriteTable(&second), "a table read back cannot be written");
  Fuzz::Check(ListLines(second) == lines, "a table of numbers written reads back to other lines");
}

template <class Table>
void FromSea(const std::vector<std::wstring>& lines, bool numbers) {
  CResourceSea sea;
  sea.Create();
  for (const std::wstring& line : lines) {
    // A line the sea cannot hold (a quote left open) is the sea's own error.
    try {
      sea.AddListLine(kList, line.c_str());
    } catch (const CResourceSeaException&) {
    }
  }
  Table table(kList);
  table.ReadTable(&sea);
  Fuzz::Check(table.size() <= ListLines(sea).size(), "a table holds more rows than its list has lines");
  if constexpr (std::is_same_v<typename Table::mapped_type, FzNumbers>) {
    if (numbers)
      WrittenBack(table);
  }
}

template <class Table>
void FromSet(const std::uint8_t* data, std::size_t size) {
  FuzzPellarin::CCellInput in(data, size);
  ParamDb::CDbTableSet set;
  ParamDb::CDbTable& rows = set[kList];
  while (!in.Empty() && rows.rows.size() < 64)
    rows.rows.push_back(in.Row(9));
  Table table(kList);
  table.ReadTable(set);
  Fuzz::Check(table.size() <= rows.rows.size(), "a table holds more rows than its set");
}

template <class Table>
void FromLake(const std::vector<std::wstring>& lines) {
  std::string bytes = "<TFuzz>: {\n";
  for (const std::wstring& line : lines) {
    bytes += '\t';
    for (wchar_t c : line)
      bytes += static_cast<char>(c);
    bytes += '\n';
  }
  bytes += "}\n";
  CLake lake;
  if (!lake.read(reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size()))
    return;
  Table table(kList);
  table.ReadTable(lake);
  Fuzz::Check(table.size() <= lines.size() + 1, "a table holds more rows than its section has lines");
}

template <class Table>
void Read(unsigned source, const std::uint8_t* data, std::size_t size, bool numbers) {
  if (source == 1) {
    FromSet<Table>(data, size);
    return;
  }
  const std::vector<std::wstring> lines = Lines(FuzzSupport::Latin1Text(data, size));
  if (source == 0)
    FromSea<Table>(lines, numbers);
  else
    FromLake<Table>(lines);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  // A tenth of the inputs go to the lake.
  const unsigned choice = data[0] % 10;
  const unsigned source = choice == 9 ? 2 : choice % 2;
  switch ((data[0] >> 4) & 3) {
    case 0: Read<NumberTable>(source, data + 1, size - 1, true); break;
    case 1: Read<MultiTable>(source, data + 1, size - 1, false); break;
    case 2: Read<NameTable>(source, data + 1, size - 1, false); break;
    default: Read<TreeTable>(source, data + 1, size - 1, true); break;
  }
  return 0;
}

const Fuzz::CRegistration registration("readtable", FuzzOne,
                                       {" ", "\t", "\"", "\n", "-1", "4294967295", "1e39", "0x1p3", "nan"}, 2048);

}  // namespace FuzzReadTable
