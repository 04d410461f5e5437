#include <gtest/gtest.h>

#include <pellarin/pellarin.h>

#include <limits>
#include <string>
#include <thread>
#include <vector>

namespace {

using ParamDb::CDbTable;
using ParamDb::CDbTableSet;
using Cell = CDbTable::cell_t;
using Row = CDbTable::row_t;

CDbTable TableOf(std::vector<Row> rows, std::int32_t type = 0) {
  CDbTable table;
  table.rows = std::move(rows);
  table.table_type() = static_cast<CDbTable::table_type_t>(type);
  return table;
}

TEST(DbTable, DefaultTableHasNoRowsAndTypeZero) {
  const CDbTable table;
  EXPECT_TRUE(table.rows.empty());
  EXPECT_EQ(table.table_type(), 0);
  // Alternatives in their fixed order.
  EXPECT_EQ(Cell(std::wstring(L"x")).index(), 6u);
  EXPECT_EQ(Cell(2.0f).index(), 4u);
  EXPECT_EQ(Cell(static_cast<unsigned __int64>(1)).index(), 3u);
}

TEST(DbTable, ToLongTakesIntegralCellsThatFit) {
  struct Case {
    Cell cell;
    int expected;
  };
  const std::vector<Case> taken = {
      {Cell(216), 216},
      {Cell(216.0), 216},
      {Cell(-3.0f), -3},
      {Cell(-0.0), 0},
      {Cell(4294967295u), -1},  // the bits of an unsigned as they are
      {Cell(static_cast<__int64>(-2147483648LL)), std::numeric_limits<int>::min()},
      {Cell(static_cast<unsigned __int64>(2147483647u)), 2147483647},
      {Cell(2147483647.0), 2147483647},
  };
  for (const Case& c : taken) {
    EXPECT_EQ(CDbTable::to_long(Row{c.cell, Cell(std::wstring(L"ignored"))}), c.expected)
        << "alternative " << c.cell.index();
  }
  EXPECT_EQ(TableOf({{Cell(216.0)}, {Cell(1)}}).to_long(), 216);
}

TEST(DbTable, ToLongRaisesForCellsItCannotConvert) {
  const std::vector<Cell> refused = {
      Cell(216.5),
      Cell(std::wstring(L"216")),
      Cell(static_cast<__int64>(4294967296LL)),
      Cell(static_cast<__int64>(-2147483649LL)),
      Cell(static_cast<unsigned __int64>(2147483648u)),
      Cell(std::numeric_limits<unsigned __int64>::max()),
      Cell(2147483648.0),
      Cell(std::numeric_limits<double>::quiet_NaN()),
      Cell(std::numeric_limits<float>::infinity()),
      Cell(0.1f),
  };
  for (const Cell& cell : refused)
    EXPECT_THROW(CDbTable::to_long(Row{cell}), std::bad_variant_access) << "alternative " << cell.index();
  // No cell to read: an empty row, and a table without rows.
  EXPECT_THROW(CDbTable::to_long(Row{}), std::bad_variant_access);
  EXPECT_THROW(CDbTable().to_long(), std::bad_variant_access);
  EXPECT_THROW(TableOf({Row{}}).to_long(), std::bad_variant_access);
}

TEST(DbTable, ToWstringJoinsTextCellsWithBlanks) {
  EXPECT_EQ(CDbTable::to_wstring(Row{Cell(std::wstring(L"Gear")), Cell(std::wstring(L"box")),
                                     Cell(std::wstring(L"1"))}),
            L"Gear box 1");
  EXPECT_EQ(CDbTable::to_wstring(Row{}), L"");
  EXPECT_EQ(CDbTable::to_wstring(Row{Cell(std::wstring()), Cell(std::wstring(L"a"))}), L" a");
  // Each text up to its first null character.
  EXPECT_EQ(CDbTable::to_wstring(Row{Cell(std::wstring(L"ab\0cd", 5)), Cell(std::wstring(L"e"))}), L"ab e");
  EXPECT_THROW(CDbTable::to_wstring(Row{Cell(std::wstring(L"Gear")), Cell(1)}), std::bad_variant_access);
  EXPECT_THROW(CDbTable::to_wstring(Row{Cell(1.0)}), std::bad_variant_access);
}

TEST(DbTable, CopiesAndMovesKeepTheTypeAndMovesTakeTheRows) {
  CDbTable table = TableOf({{Cell(1), Cell(std::wstring(L"a"))}, {Cell(2)}}, 7);
  CDbTable copy(table);
  EXPECT_EQ(copy.rows, table.rows);
  EXPECT_EQ(copy.table_type(), 7);

  CDbTable moved(std::move(table));
  EXPECT_EQ(moved.rows.size(), 2u);
  EXPECT_EQ(moved.table_type(), 7);
  EXPECT_TRUE(table.rows.empty());
  EXPECT_EQ(table.table_type(), 7);

  CDbTable assigned = TableOf({{Cell(9)}}, 1);
  assigned = std::move(moved);
  EXPECT_EQ(assigned.rows.size(), 2u);
  EXPECT_EQ(assigned.table_type(), 7);
  EXPECT_TRUE(moved.rows.empty());
  EXPECT_EQ(moved.table_type(), 7);
}

TEST(DbTableSet, NamesAreCaseSensitiveAndCopiesTakeEveryTable) {
  CDbTableSet set;
  set[L"<TBaseOrder>"] = TableOf({{Cell(1), Cell(2.5f)}}, 3);
  set[L"<DbDesign.CacheVersion>"] = TableOf({{Cell(216)}});
  EXPECT_EQ(set.find(L"<tbaseorder>"), set.end());
  EXPECT_EQ(set.find(L"<TBASEORDER>"), set.end());
  EXPECT_NE(set.find(L"<TBaseOrder>"), set.end());

  const CDbTableSet copy(set);
  ASSERT_EQ(copy.size(), 2u);
  EXPECT_EQ(copy.at(L"<TBaseOrder>").rows, set.at(L"<TBaseOrder>").rows);
  EXPECT_EQ(copy.at(L"<TBaseOrder>").table_type(), 3);
  EXPECT_EQ(copy.at(L"<DbDesign.CacheVersion>").to_long(), 216);
}

TEST(DbTableSet, MergeAddsMissingTablesAndReplacesNone) {
  CDbTableSet mine;
  mine[L"A"] = TableOf({{Cell(1)}}, 1);
  mine[L"C"] = TableOf({}, 5);
  CDbTableSet other;
  other[L"A"] = TableOf({{Cell(100)}, {Cell(101)}}, 9);
  other[L"B"] = TableOf({{Cell(std::wstring(L"b"))}}, 2);
  other[L"C"] = TableOf({{Cell(3)}}, 6);
  const CDbTableSet otherBefore(other);

  mine.merge(other);
  ASSERT_EQ(mine.size(), 3u);
  // Entries the set held stay as they were, rows and type alike.
  EXPECT_EQ(mine.at(L"A").rows, (CDbTable::rows_t{{Cell(1)}}));
  EXPECT_EQ(mine.at(L"A").table_type(), 1);
  EXPECT_TRUE(mine.at(L"C").rows.empty());
  EXPECT_EQ(mine.at(L"C").table_type(), 5);
  EXPECT_EQ(mine.at(L"B").rows, other.at(L"B").rows);
  EXPECT_EQ(mine.at(L"B").table_type(), 2);
  // The other set is unchanged: nothing was moved out of it.
  ASSERT_EQ(other.size(), otherBefore.size());
  for (const auto& [name, table] : otherBefore) {
    EXPECT_EQ(other.at(name).rows, table.rows);
    EXPECT_EQ(other.at(name).table_type(), table.table_type());
  }
  // The copy is a copy: changing it leaves the other set alone.
  mine.at(L"B").rows.clear();
  EXPECT_EQ(other.at(L"B").rows.size(), 1u);

  mine.merge(mine);
  EXPECT_EQ(mine.size(), 3u);
}

TEST(DbTableSet, TheProcessWideSetIsCreatedOnceAlsoUnderConcurrentFirstCalls) {
  std::vector<CDbTableSet*> seen(8, nullptr);
  std::vector<std::thread> threads;
  for (std::size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = &ParamDb::CParameterTableSet::TableSet(); });
  for (std::thread& thread : threads)
    thread.join();
  for (CDbTableSet* set : seen)
    EXPECT_EQ(set, &ParamDb::CParameterTableSet::TableSet());
  EXPECT_TRUE(ParamDb::CParameterTableSet::TableSet().empty());
}

}  // namespace
