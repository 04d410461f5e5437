// The loading fixture of the store tests: a fresh distillery loaded from a
// compact text, handed to the store as the process-wide table set or as the
// candidate lake, both sources emptied again after each test.
//
// The text is written as a lake file: "<Name>: value" for one row, and
// "<Name>: {" with one row per line up to "}" for a table. As a table set
// each row becomes one row of cells: a quoted token a text cell, an integer
// an int cell (int64 beyond), a number with a point or exponent a double
// cell, any other token a text cell.
#pragma once

#include "support/LakeTestSupport.h"
#include "support/TableTestSupport.h"

#include <pellarin/pellarin.h>

#include <cwctype>
#include <memory>
#include <string>

namespace pellarintest {

// The version lines of a database this program reads.
inline const char kStoreVersionLines[] = "<DbDesign.CacheVersion>: 216\r\n<DbDesign.CacheMinorVersion>: 1\r\n";

// The cells of one row of the compact text.
inline ParamDb::CDbTable::row_t StoreLoadingCells(const std::wstring& line) {
  ParamDb::CDbTable::row_t cells;
  std::size_t at = 0;
  while (at < line.size()) {
    while (at < line.size() && std::iswspace(line[at]))
      ++at;
    if (at == line.size())
      break;
    if (line[at] == L'"') {
      const std::size_t end = line.find(L'"', at + 1);
      cells.emplace_back(line.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1));
      at = end == std::wstring::npos ? line.size() : end + 1;
      continue;
    }
    std::size_t end = at;
    while (end < line.size() && !std::iswspace(line[end]))
      ++end;
    const std::wstring token = line.substr(at, end - at);
    at = end;
    wchar_t* stop = nullptr;
    const long long integer = std::wcstoll(token.c_str(), &stop, 10);
    if (*stop == L'\0') {
      if (integer >= INT_MIN && integer <= INT_MAX)
        cells.emplace_back(static_cast<int>(integer));
      else
        cells.emplace_back(static_cast<__int64>(integer));
      continue;
    }
    const double number = std::wcstod(token.c_str(), &stop);
    if (*stop == L'\0')
      cells.emplace_back(number);
    else
      cells.emplace_back(token);
  }
  return cells;
}

// The compact text as a table set.
inline ParamDb::CDbTableSet StoreLoadingTableSet(const std::string& text) {
  ParamDb::CDbTableSet set;
  ParamDb::CDbTable* open = nullptr;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos)
      end = text.size();
    std::wstring line(text.begin() + at, text.begin() + end);
    at = end + 1;
    while (!line.empty() && std::iswspace(line.back()))
      line.pop_back();
    std::size_t first = 0;
    while (first < line.size() && std::iswspace(line[first]))
      ++first;
    line.erase(0, first);
    if (line.empty())
      continue;
    if (open) {
      if (line == L"}")
        open = nullptr;
      else
        open->rows.push_back(StoreLoadingCells(line));
      continue;
    }
    const std::size_t colon = line.find(L">:");
    if (colon == std::wstring::npos)
      continue;
    ParamDb::CDbTable& table = set[line.substr(0, colon + 1)];
    std::wstring value = line.substr(colon + 2);
    while (!value.empty() && std::iswspace(value.front()))
      value.erase(0, 1);
    if (value == L"{")
      open = &table;
    else
      table.rows.push_back(StoreLoadingCells(value));
  }
  return set;
}

class StoreLoadingTest : public laketest::LakeFileTest {
public:
  enum class Source { table_set, lake };

protected:
  void TearDown() override {
    EmptySources();
    laketest::LakeFileTest::TearDown();
  }

  static void EmptySources() {
    ParamDb::CParameterTableSet::TableSet().clear();
    CParameterLake::Lake() = CLake();
  }

  // Puts the text into the source (the other one emptied).
  void Fill(Source source, const std::string& text) {
    EmptySources();
    if (source == Source::table_set)
      ParamDb::CParameterTableSet::TableSet() = StoreLoadingTableSet(text);
    else
      CParameterLake::Lake() = ReadLake(text);
  }

  // A fresh distillery loaded from the text, with the version lines first
  // unless told otherwise; the result of its load.
  bool Load(Source source, const std::string& text, bool withVersion = true) {
    Fill(source, withVersion ? kStoreVersionLines + text : text);
    m_store = std::make_unique<CQtParamDistillery>();
    return m_store->ReadTablesFromCandidateLake();
  }

  // The same distillery loaded again from a new text.
  bool Reload(Source source, const std::string& text, bool withVersion = true) {
    Fill(source, withVersion ? kStoreVersionLines + text : text);
    return m_store->ReadTablesFromCandidateLake();
  }

  std::unique_ptr<CQtParamDistillery> m_store;
};

}  // namespace pellarintest
