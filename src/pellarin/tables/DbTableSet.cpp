#include "pellarin/tables/DbTableSet.h"

#include <cmath>
#include <limits>

namespace ParamDb {

namespace {

constexpr double kDbTableIntMin = std::numeric_limits<int>::min();
constexpr double kDbTableIntMax = std::numeric_limits<int>::max();

// A cell as a 32-bit int: an int as it is, an unsigned with its bits, a 64-bit
// integer or a float only when the value is an integer that fits.
struct DbTableCellToInt {
  int operator()(int value) const { return value; }
  int operator()(unsigned int value) const { return static_cast<int>(value); }
  int operator()(__int64 value) const {
    if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
      throw std::bad_variant_access();
    return static_cast<int>(value);
  }
  int operator()(unsigned __int64 value) const {
    if (value > static_cast<unsigned __int64>(std::numeric_limits<int>::max()))
      throw std::bad_variant_access();
    return static_cast<int>(value);
  }
  int operator()(float value) const { return (*this)(static_cast<double>(value)); }
  int operator()(double value) const {
    // NaN fails both comparisons and so the test.
    if (!(value >= kDbTableIntMin && value <= kDbTableIntMax) || std::trunc(value) != value)
      throw std::bad_variant_access();
    return static_cast<int>(value);
  }
  int operator()(const std::wstring&) const { throw std::bad_variant_access(); }
};

}  // namespace

CDbTable::CDbTable(CDbTable&& other) noexcept : rows(std::move(other.rows)), m_tableType(other.m_tableType) {
  other.rows.clear();
}

CDbTable& CDbTable::operator=(CDbTable&& other) noexcept {
  if (this != &other) {
    rows = std::move(other.rows);
    other.rows.clear();
    m_tableType = other.m_tableType;
  }
  return *this;
}

int CDbTable::to_long() const {
  if (rows.empty())
    throw std::bad_variant_access();
  return to_long(rows.front());
}

int CDbTable::to_long(const row_t& row) {
  if (row.empty())
    throw std::bad_variant_access();
  return std::visit(DbTableCellToInt(), row.front());
}

std::wstring CDbTable::to_wstring(const row_t& row) {
  std::wstring text;
  for (std::size_t i = 0; i < row.size(); ++i) {
    const std::wstring& cell = std::get<std::wstring>(row[i]);
    if (i > 0)
      text += L' ';
    text.append(cell, 0, cell.find(L'\0'));
  }
  return text;
}

// Walks the other set entry by entry and never takes anything out of it, as
// the map's own merge would.
void CDbTableSet::merge(const CDbTableSet& other) {
  if (&other == this)
    return;
  for (const auto& entry : other)
    try_emplace(entry.first, entry.second);
}

CDbTableSet& CParameterTableSet::TableSet() {
  static CDbTableSet tables;
  return tables;
}

}  // namespace ParamDb
