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
#include "pellarin/tables/Lake.h"
#include "pellarin/tables/RecordContainers.h"
#include "pellarin/tables/TableFields.h"

#include <string>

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

  explicit CQParamTypedTable(const wchar_t* listName) : CQParamBaseTable(listName) {}
  ~CQParamTypedTable() override = default;

  void Clear() override { M::clear(); }
  void Purge() override { M::clear(); }

  void Dump(unsigned maxLines) const override {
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

private:
  static void Output(const std::wstring& text) { PrWin::Output(text.c_str(), PrWin::Detail, PrWin::Plain); }
};

// Every table of the parameter store: a typed table that reads itself from
// its sources and can fall back to, and write into, a sea of its own.
template <class M>
class CQParamSeaTypedTable : public CQParamTypedTable<M>, public CQParamSeaTable {
public:
  explicit CQParamSeaTypedTable(const wchar_t* listName, CResourceSea* localSea = nullptr)
      : CQParamTypedTable<M>(listName), local_sea(localSea) {}
  ~CQParamSeaTypedTable() override = default;

  // Detached from its sea for good: nothing binds it again.
  void Clear() override {
    local_sea = nullptr;
    CQParamTypedTable<M>::Clear();
  }

  // Reading needs the conversions of line tokens and table-set cells into
  // fields, which the tables do not have yet: a read empties the table and
  // reports that nothing was read.
  bool ReadTable(const CResourceSea*) override {
    M::clear();
    return false;
  }
  bool ReadTable(const ParamDb::CDbTableSet&) override {
    M::clear();
    return false;
  }
  bool ReadTable(const CLake&) override {
    M::clear();
    return false;
  }

  // Rewrites the list of the table's name in the sea given, else in its own
  // sea: one line per row in container order. Without a sea nothing changes;
  // a read-only sea, or a single entry of that name, cannot take the list.
  bool WriteTable(CResourceSea* sea) override {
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

protected:
  CResourceSea* local_sea;
};
