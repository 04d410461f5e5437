// The table set: named tables of rows of typed cells, as a database query
// delivers them; the second form, beside the candidate lake, in which a
// parameter database reaches the parameter store.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <variant>
#include <vector>

namespace ParamDb {

class PELLARIN_API CDbTable {
public:
  // Alternatives 0 to 6 in this order.
  using cell_t = std::variant<int, unsigned int, __int64, unsigned __int64, float, double, std::wstring>;
  using row_t = std::vector<cell_t>;
  using rows_t = std::vector<row_t>;
  // Held and copied with the table; its values carry no meaning here.
  enum table_type_t : std::int32_t {};

  CDbTable() = default;
  CDbTable(const CDbTable&) = default;
  CDbTable& operator=(const CDbTable&) = default;
  // The table moved from keeps its type and has no rows.
  CDbTable(CDbTable&& other) noexcept;
  CDbTable& operator=(CDbTable&& other) noexcept;
  ~CDbTable() = default;

  table_type_t& table_type() { return m_tableType; }
  table_type_t table_type() const { return m_tableType; }

  // The first cell of the first row, or of the row, as a 32-bit integer; a
  // cell that holds no integral value in range, and an empty table or row,
  // raise std::bad_variant_access.
  int to_long() const;
  static int to_long(const row_t& row);
  // The text cells joined by single blanks, each up to its first null
  // character; any other cell raises std::bad_variant_access.
  static std::wstring to_wstring(const row_t& row);

  rows_t rows;

private:
  table_type_t m_tableType{};
};

// Tables by name, names compared code unit by code unit (case-sensitive).
class CDbTableSet : public std::map<std::wstring, CDbTable> {
public:
  // Copies every table of the other set whose name this set lacks; a table
  // this set holds stays as it is, and the other set is not changed.
  PELLARIN_API void merge(const CDbTableSet& other);
};

// Owner of the process-wide table set.
class PELLARIN_API CParameterTableSet {
public:
  // Created empty on the first call, safely also when threads call first at
  // once; destroyed at the end of the process.
  static CDbTableSet& TableSet();
};

}  // namespace ParamDb
