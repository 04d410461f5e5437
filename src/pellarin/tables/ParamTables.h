// The parameter tables: the interfaces through which the table manager drives
// every table alike, and the typed tables, each a record container with its
// list name, which read, write, empty and dump themselves.
#pragma once

#include "framework/FrameworkCore.h"

#include "dovrane/LifetimeAction.h"
#include "fannulo/PrWin.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceList.h"
#include "fannulo/ResourceSea.h"
#include "pellarin/tables/DbTableSet.h"
#include "pellarin/tables/FieldConversions.h"
#include "pellarin/tables/Lake.h"
#include "pellarin/tables/RecordContainers.h"
#include "pellarin/tables/TableFields.h"

#include <cstddef>
#include <string>
#include <variant>

// Root of a table's data: its list name, a static text that names the table
// in a sea, the table set, the lake and the dump.
class CQParamBaseTable {
public:
  explicit CQParamBaseTable(const wchar_t* listName) : list_name(listName) {}
  CQParamBaseTable(const CQParamBaseTable&) = delete;
  CQParamBaseTable& operator=(const CQParamBaseTable&) = delete;
  virtual ~CQParamBaseTable() = 0;

  const wchar_t* list_name;
};

inline CQParamBaseTable::~CQParamBaseTable() = default;

// What every table can do, whatever its source.
class CQParamBaseTableInterface {
public:
  virtual ~CQParamBaseTableInterface() = default;
  // Empties the table; a sea table also lets go of its sea.
  virtual void Clear() = 0;
  // Empties the table and keeps everything else.
  virtual void Purge() = 0;
  // Lists the rows, at most maxLines + 1 of them; 0 lists every row.
  virtual void Dump(unsigned maxLines) const = 0;
};

// A table read from the source of its list name and written back to a sea.
class CQParamSeaTable : public virtual CQParamBaseTableInterface {
public:
  virtual bool ReadTable(const CResourceSea* sea) = 0;
  virtual bool ReadTable(const ParamDb::CDbTableSet& tableSet) = 0;
  virtual bool ReadTable(const CLake& lake) = 0;
  virtual bool WriteTable(CResourceSea* sea) = 0;
};

namespace TableType {

// "   7:\t", the key, " | ", the record's fields and a line feed.
template <class K, class V>
std::wstring DumpLine(unsigned number, const K& key, const V& record) {
  std::wstring line;
  AppendInteger(line, number);
  if (line.size() < 4)
    line.insert(0, 4 - line.size(), L' ');
  line += L":\t";
  AppendFields(line, key);
  line += L" | ";
  AppendFields(line, record);
  line += L'\n';
  return line;
}

// The key's values, a blank, the record's values.
template <class K, class V>
std::wstring SeaLine(const K& key, const V& record) {
  std::wstring line;
  AppendFields(line, key);
  line += L' ';
  AppendFields(line, record);
  return line;
}

}  // namespace TableType

// A table over the container M (one of the record containers, or a standard
// map), used directly as its container.
template <class M>
class CQParamTypedTable : public CQParamBaseTable, public M, public virtual CQParamBaseTableInterface {
public:
  using container_type = M;

  explicit CQParamTypedTable(const wchar_t* listName);
  ~CQParamTypedTable() override;

  void Clear() override { M::clear(); }
  void Purge() override { M::clear(); }

  void Dump(unsigned maxLines) const override;

private:
  static void Output(const std::wstring& text) { PrWin::Output(text.c_str(), PrWin::Detail, PrWin::Plain); }
};

// Every table of the parameter store: a typed table that reads itself from
// its sources and can fall back to, and write into, a sea of its own.
template <class M>
class CQParamSeaTypedTable : public CQParamTypedTable<M>, public CQParamSeaTable {
public:
  explicit CQParamSeaTypedTable(const wchar_t* listName, CResourceSea* localSea = nullptr);
  ~CQParamSeaTypedTable() override;

  // Detached from its sea for good: nothing binds it again.
  void Clear() override;

  // From the list of the table's name in the sea given, else in its own sea;
  // false, the table empty, when neither holds it. A line that fails is
  // reported with the rest from its failing field on and stored with the
  // fields read before; the result is then false.
  bool ReadTable(const CResourceSea* sea) override;

  // From the table of the table's name in the set, else as from no sea. A row
  // whose text field finds no fitting cell is reported and left out; a cell
  // that its field cannot take ends the read, the rows before it staying.
  bool ReadTable(const ParamDb::CDbTableSet& tableSet) override;

  // From the keyless lines of the lake's section of the table's name; a lake
  // without it reads as from no sea, a line of that name that opens no section
  // gives false. A line that fails is reported whole and left out.
  bool ReadTable(const CLake& lake) override;

  // Rewrites the list of the table's name in the sea given, else in its own
  // sea: one line per row in container order. Without a sea nothing changes;
  // a read-only sea, or a single entry of that name, cannot take the list.
  bool WriteTable(CResourceSea* sea) override;

protected:
  CResourceSea* local_sea;

private:
  // The key and record that every row of one read overwrites field by field:
  // what a row leaves out keeps the value of the row before.
  struct Working {
    typename M::key_type key{};
    typename M::mapped_type record{};

    // From a line token or the cells of a row.
    template <class Source>
    bool Read(Source& source) {
      return TableType::ReadFields(key, source) && TableType::ReadFields(record, source);
    }
  };

  // A vector table takes the rows of a read as they come and sorts them once
  // when the read ends, so rows out of key order cost no move of the rows
  // behind them. A tree inserts hinted at the end. Either way a key held
  // already keeps its first row; a multimap keeps every row in order.
  static constexpr bool settles = requires(M& map) { map.settle(); };
  void Store(const Working& row) {
    if constexpr (settles)
      M::append_unordered(row.key, row.record);
    else
      M::insert(M::end(), typename M::value_type(row.key, row.record));
  }

  // Puts the rows of a read in order on every way out of it.
  class Settling {
  public:
    explicit Settling(M& map) : m_map(map) {}
    Settling(const Settling&) = delete;
    Settling& operator=(const Settling&) = delete;
    ~Settling() {
      if constexpr (settles)
        m_map.settle();
    }

  private:
    M& m_map;
  };
};

// The operations are defined outside the classes, so that they are not inline:
// a library that uses an instance exported by this one calls them there. The
// constructors and destructors too: an inline one is neither exported with
// the instance nor, with the virtual base, always inlined by its user, who
// then fails to link (depending on the user's optimisation).

template <class M>
CQParamTypedTable<M>::CQParamTypedTable(const wchar_t* listName) : CQParamBaseTable(listName) {}

template <class M>
CQParamTypedTable<M>::~CQParamTypedTable() = default;

template <class M>
CQParamSeaTypedTable<M>::CQParamSeaTypedTable(const wchar_t* listName, CResourceSea* localSea)
    : CQParamTypedTable<M>(listName), local_sea(localSea) {}

template <class M>
CQParamSeaTypedTable<M>::~CQParamSeaTypedTable() = default;

template <class M>
void CQParamTypedTable<M>::Dump(unsigned maxLines) const {
  Output(std::wstring(L"<-\t") + list_name + L'\n');
  unsigned number = 0;
  for (auto row = M::begin(); row != M::end();) {
    ++number;
    Output(TableType::DumpLine(number, row->first, row->second));
    ++row;
    if (maxLines != 0 && number > maxLines && row != M::end()) {
      Output(L"... more ...\n");
      break;
    }
  }
  Output(std::wstring(L"->\t") + list_name + L'\n');
}

template <class M>
void CQParamSeaTypedTable<M>::Clear() {
  local_sea = nullptr;
  CQParamTypedTable<M>::Clear();
}

template <class M>
bool CQParamSeaTypedTable<M>::ReadTable(const CResourceSea* sea) {
  M::clear();
  const CResourceSea* source = nullptr;
  if (sea && sea->IsListEntry(this->list_name))
    source = sea;
  else if (local_sea && local_sea->IsListEntry(this->list_name))
    source = local_sea;
  else
    return false;
  CResourceList list(source, this->list_name);
  Working row;
  const Settling settling(*this);
  bool result = true;
  CString line;
  for (bool more = list.GotoHead(); more; more = list.GotoNext()) {
    list.GetCurrentLine()->GetLine(line);
    SeaToken token(line.GetString(), static_cast<std::size_t>(line.GetLength()));
    if (!row.Read(token)) {
      DynTables::log_error(DynTables::read_table_function, this->list_name, token);
      result = false;
    }
    Store(row);
  }
  return result;
}

template <class M>
bool CQParamSeaTypedTable<M>::ReadTable(const ParamDb::CDbTableSet& tableSet) {
  M::clear();
  const auto found = tableSet.find(std::wstring(this->list_name));
  if (found == tableSet.end())
    return CQParamSeaTypedTable::ReadTable(static_cast<const CResourceSea*>(nullptr));
  Working row;
  const Settling settling(*this);
  bool result = true;
  std::size_t number = 0;
  try {
    for (const ParamDb::CDbTable::row_t& cells : found->second.rows) {
      ++number;
      CCellCursor cursor(cells);
      if (row.Read(cursor)) {
        Store(row);
      } else {
        DynTables::log_error(DynTables::read_table_function, this->list_name, L"<variants>");
        result = false;
      }
    }
  } catch (const std::bad_variant_access&) {
    DynTables::log_bad_cell(this->list_name, number);
    return false;
  }
  return result;
}

template <class M>
bool CQParamSeaTypedTable<M>::ReadTable(const CLake& lake) {
  M::clear();
  const CLake::CNodeProxy node = lake[std::wstring(this->list_name)];
  if (!node.exists())
    return CQParamSeaTypedTable::ReadTable(static_cast<const CResourceSea*>(nullptr));
  if (!node->is_section())
    return false;
  if constexpr (requires(M& m, std::size_t n) { m.reserve(n); }) {
    if (node->unnamed_size() > M::capacity())
      M::reserve(node->unnamed_size());
  }
  Working row;
  const Settling settling(*this);
  bool result = true;
  for (auto child = node->begin_unnamed(); child != node->end_unnamed(); ++child) {
    const std::wstring_view value = (*child)->value();
    SeaToken token(value);
    if (row.Read(token)) {
      Store(row);
    } else {
      DynTables::log_error(DynTables::read_table_function, this->list_name, value);
      result = false;
    }
  }
  return result;
}

template <class M>
bool CQParamSeaTypedTable<M>::WriteTable(CResourceSea* sea) {
  CResourceSea* target = sea ? sea : local_sea;
  if (!target || target->IsReadOnly())
    return false;
  CResourceList list(target, this->list_name);
  if (!target->IsListEntry(this->list_name))
    return false;
  list.RemoveAll();
  for (const auto& row : static_cast<const M&>(*this)) {
    CResourceEntry* line = list.AddLineTail();
    if (!line)
      return false;
    line->SetSeaLine(TableType::SeaLine(row.first, row.second).c_str());
  }
  return true;
}
