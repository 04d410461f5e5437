// A result read whole at execution: its columns with their OLE DB types and
// every row's values in a few large blocks (cells in one array, texts and
// bytes in arenas), so that the row count is known, another statement may run
// while it is walked, and rows may be changed for writing back.
#pragma once

#include "db/core/DbBase.h"

namespace db {

// What a column holds and how the OLE DB facade binds it.
struct ColumnInfo {
  std::wstring name;
  std::wstring baseTable;  // the table it comes from, when the driver says
  std::int16_t sqlType = 0;  // the ODBC type the driver reports
  std::uint64_t size = 0;  // characters of a text, bytes of binary data
  std::int16_t digits = 0;
  bool nullable = true;
  DBTYPE type = DBTYPE_WSTR;  // the OLE DB type (DBTYPE_BYREF added for long texts)
};

// How a cell keeps its value: integers of every width, reals, date-times,
// texts and bytes.
enum class CellKind : std::uint8_t { Null, Integer, Real, Timestamp, Text, Bytes };

struct Cell {
  union {
    std::int64_t integer;
    double real;
    DBTIMESTAMP timestamp;
    struct {
      std::uint64_t offset;  // into the text or byte arena
      std::uint32_t length;  // characters or bytes
    } span;
  };
  CellKind kind;
  Cell() : integer(0), kind(CellKind::Null) {}
};

// The OLE DB type that an ODBC type maps to (without DBTYPE_BYREF).
DB_API DBTYPE OleDbTypeOf(std::int16_t sqlType);
// The storage a column of that OLE DB type uses.
DB_API CellKind CellKindOf(DBTYPE type);
// Reads "YYYY-MM-DD", optionally with " HH:MM:SS" or "THH:MM:SS" after it
// (a fraction of a second is dropped): a date-time a driver kept as text.
DB_API bool ParseTimestampText(const wchar_t* text, std::size_t length, DBTIMESTAMP* out);
// A date-time as an OLE date (false when it is no valid date; the fraction
// of a second is dropped).
DB_API bool VariantTimeOfTimestamp(const DBTIMESTAMP& stamp, DATE* date);
// Above this many characters a text column is bound by reference.
constexpr std::uint64_t kLongTextLimit = 8000;

class DB_API CResultSet {
public:
  std::vector<ColumnInfo> columns;

  std::size_t ColumnCount() const { return columns.size(); }
  std::size_t RowCount() const { return columns.empty() ? 0 : m_cells.size() / columns.size(); }

  // Building, row by row: BeginRow, then one Set* per column in order.
  void Reserve(std::size_t rows);
  void BeginRow();
  void AddNull();
  void AddInteger(std::int64_t value);
  void AddReal(double value);
  void AddTimestamp(const DBTIMESTAMP& value);
  void AddText(const wchar_t* text, std::size_t length);
  void AddBytes(const void* bytes, std::size_t length);

  const Cell& At(std::size_t row, std::size_t column) const { return m_cells[row * columns.size() + column]; }
  // Texts stay where they are until the result is changed.
  const wchar_t* TextOf(const Cell& cell) const { return m_text.data() + cell.span.offset; }
  const std::uint8_t* BytesOf(const Cell& cell) const { return m_bytes.data() + cell.span.offset; }

  // Replaces one value (a row written back).
  void Replace(std::size_t row, std::size_t column, const Cell& value, const wchar_t* text = nullptr,
               const void* bytes = nullptr);

  // The cell's value as text, the way the all-text accessor shows it.
  std::wstring FormatText(const Cell& cell) const;

  // Heap blocks the buffers took while growing (for the benchmark).
  std::size_t Growths() const { return m_growths; }

private:
  void Push(const Cell& cell);
  std::vector<Cell> m_cells;
  std::vector<wchar_t> m_text;
  std::vector<std::uint8_t> m_bytes;
  std::size_t m_growths = 0;
};

}  // namespace db
