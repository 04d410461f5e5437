// Helpers of the record tests: the rows of a table as text, one line read
// into a real table, the cells of a table-set row made from a line by the
// letters of its fields, and a fixture that reads the same lines from a sea
// list, the lake and the table set and writes them back.
#pragma once

#include "support/LakeTestSupport.h"
#include "support/TableTestSupport.h"

#include <fannulo/fannulo.h>

#include <cstdlib>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

namespace recordtest {

using Lines = std::vector<std::wstring>;
using Cell = ParamDb::CDbTable::cell_t;
using Row = ParamDb::CDbTable::row_t;

using pellarintest::Rows;

// A sea of its own holding lists.
class Sea : public CResourceSea {
public:
  Sea() { Create(); }
  Sea& List(const wchar_t* name, const Lines& lines) {
    CResourceList list(this, name);
    for (const std::wstring& line : lines) AddListLine(name, line.c_str());
    return *this;
  }
};

// The letters of a key's and a record's fields, in line order.
template <class T>
std::string Letters() {
  std::string letters;
  std::apply([&](const auto&... fields) { ((letters += std::decay_t<decltype(fields)>::letter), ...); },
             TableType::Fields<T>::list);
  return letters;
}

// The blank-separated words of the line as cells of the letters' kinds; a
// word beyond the letters is kept as a text.
inline Row CellsOf(const std::string& letters, const std::wstring& line) {
  Row row;
  std::wistringstream words(line);
  std::wstring word;
  for (std::size_t i = 0; words >> word; ++i) {
    const char letter = i < letters.size() ? letters[i] : 'S';
    switch (letter) {
      case 'i':
      case 'l':
        row.emplace_back(static_cast<int>(std::wcstol(word.c_str(), nullptr, 10)));
        break;
      case 'u':
        row.emplace_back(static_cast<unsigned>(std::wcstoul(word.c_str(), nullptr, 10)));
        break;
      case 'L':
        row.emplace_back(static_cast<__int64>(std::wcstoll(word.c_str(), nullptr, 10)));
        break;
      case 'f':
        row.emplace_back(std::wcstof(word.c_str(), nullptr));
        break;
      case 'd':
        row.emplace_back(std::wcstod(word.c_str(), nullptr));
        break;
      default:
        row.emplace_back(word);
        break;
    }
  }
  return row;
}

template <class Table>
std::string LettersOf() {
  return Letters<typename Table::key_type>() + Letters<typename Table::mapped_type>();
}

class RecordTest : public laketest::LakeFileTest {
protected:
  // The lines read from a sea list into a table of the type.
  template <class Table>
  Lines ReadSea(const wchar_t* listName, const Lines& lines) {
    Sea sea;
    sea.List(listName, lines);
    Table table(listName);
    EXPECT_TRUE(table.ReadTable(&sea));
    return Rows(table);
  }

  // The record of the one line, read from a sea list.
  template <class Table>
  typename Table::mapped_type ReadOne(const std::wstring& line) {
    Sea sea;
    sea.List(L"<TRecord>", {line});
    Table table(L"<TRecord>");
    EXPECT_TRUE(table.ReadTable(&sea)) << "line " << std::string(line.begin(), line.end());
    EXPECT_EQ(table.size(), 1u);
    return table.empty() ? typename Table::mapped_type() : table.begin()->second;
  }

  // Reads the lines (single words, no quotes) from a sea list, a lake section
  // and a table set; every source must give the rows. The rows are then
  // written into a fresh sea, which must hold the written lines, and read
  // from there they must give the rows again.
  template <class Table>
  void ExpectEverySource(const wchar_t* listName, const Lines& lines, const Lines& rows, const Lines& written) {
    const std::wstring name(listName);
    SCOPED_TRACE(std::string(name.begin(), name.end()));
    Sea sea;
    sea.List(listName, lines);
    Table fromSea(listName);
    EXPECT_TRUE(fromSea.ReadTable(&sea));
    EXPECT_EQ(Rows(fromSea), rows);

    std::string bytes = std::string(name.begin(), name.end()) + ": {\r\n";
    for (const std::wstring& line : lines) bytes += "\t" + std::string(line.begin(), line.end()) + "\r\n";
    bytes += "}\r\n";
    const CLake lake = ReadLake(bytes);
    Table fromLake(listName);
    EXPECT_TRUE(fromLake.ReadTable(lake));
    EXPECT_EQ(Rows(fromLake), rows);

    ParamDb::CDbTableSet set;
    for (const std::wstring& line : lines) set[name].rows.push_back(CellsOf(LettersOf<Table>(), line));
    Table fromSet(listName);
    EXPECT_TRUE(fromSet.ReadTable(set));
    EXPECT_EQ(Rows(fromSet), rows);

    Sea out;
    EXPECT_TRUE(fromSea.WriteTable(&out));
    EXPECT_EQ(pellarintest::ListLines(out, listName), written);
    Table again(listName);
    EXPECT_TRUE(again.ReadTable(&out));
    EXPECT_EQ(Rows(again), rows);
    EXPECT_TRUE(m_messages.empty());
  }

  // Lines that are written back as they were read.
  template <class Table>
  void ExpectEverySource(const wchar_t* listName, const Lines& lines, const Lines& rows) {
    ExpectEverySource<Table>(listName, lines, rows, lines);
  }
};

}  // namespace recordtest
