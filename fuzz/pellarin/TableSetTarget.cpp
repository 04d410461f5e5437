// The table set as a database query delivers it (named tables of rows of
// typed cells), decoded from the input: the version check of the table
// manager's read pass, the cell conversions and the merge of two sets. A
// cell of the wrong kind is the error the conversions name.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <string>
#include <variant>

#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/TableManager.h"
#include "driver/FuzzTarget.h"
#include "CellInput.h"

namespace FuzzTableSet {

using FuzzPellarin::CCellInput;

// A table name of up to 23 characters, one byte each.
std::wstring Text(CCellInput& in) {
  std::wstring text(in.Byte() % 24, L'\0');
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(in.Byte());
  return text;
}

// Tables until a zero byte or the end: a name (the version keys among the
// likely ones), a type and rows of cells.
ParamDb::CDbTableSet Decode(CCellInput& in) {
  static const wchar_t* const kNames[] = {L"<DbDesign.CacheVersion>", L"<DbDesign.CacheMinorVersion>"};
  ParamDb::CDbTableSet set;
  while (!in.Empty()) {
    const std::uint8_t head = in.Byte();
    if (head == 0)
      break;
    const std::wstring name = head < 0x40 ? kNames[head & 1] : Text(in);
    ParamDb::CDbTable table;
    table.table_type() = static_cast<ParamDb::CDbTable::table_type_t>(in.Value<std::int32_t>());
    for (int rows = in.Byte() % 5; rows > 0; --rows) {
      ParamDb::CDbTable::row_t row;
      for (int cells = in.Byte() % 4; cells > 0; --cells)
        row.push_back(in.Cell());
      table.rows.push_back(std::move(row));
    }
    set.emplace(name, std::move(table));
  }
  return set;
}

bool SameTable(const ParamDb::CDbTable& a, const ParamDb::CDbTable& b) {
  return a.table_type() == b.table_type() && a.rows.size() == b.rows.size();
}

void Convert(const ParamDb::CDbTableSet& set) {
  for (const auto& [name, table] : set) {
    try {
      table.to_long();
    } catch (const std::bad_variant_access&) {
    }
    for (const auto& row : table.rows) {
      try {
        ParamDb::CDbTable::to_long(row);
      } catch (const std::bad_variant_access&) {
      }
      try {
        ParamDb::CDbTable::to_wstring(row);
      } catch (const std::bad_variant_access&) {
      }
    }
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CCellInput in(data, size);
  const ParamDb::CDbTableSet first = Decode(in);
  const ParamDb::CDbTableSet second = Decode(in);
  Convert(first);

  ParamDb::CDbTableSet& processSet = ParamDb::CParameterTableSet::TableSet();
  processSet = first;
  CQTableManager manager;
  try {
    manager.ReadTables();
  } catch (const std::bad_variant_access&) {
  }

  ParamDb::CDbTableSet merged = first;
  merged.merge(second);
  for (const auto& [name, table] : first)
    Fuzz::Check(merged.count(name) && SameTable(merged.at(name), table), "a merge changed a table the set held");
  for (const auto& [name, table] : second)
    Fuzz::Check(merged.count(name) && (first.count(name) || SameTable(merged.at(name), table)),
                "a merge lost a table of the other set");
  Fuzz::Check(merged.size() <= first.size() + second.size(), "a merge made tables of nothing");
  processSet.clear();
  return 0;
}

const Fuzz::CRegistration registration("tableset", FuzzOne, {"\x01\0\0\0\0\x01\x01\x00\xD8\0\0\0", "\x02\0\0\0\0\x01\x01"},
                                       1024);

}  // namespace FuzzTableSet
