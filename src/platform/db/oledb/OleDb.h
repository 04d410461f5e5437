// The OLE DB-shaped consumer facade over the layer's connections: property
// sets, data sources opened by ProgID or from an initialisation string,
// sessions, text commands, tables opened by name, row sets over results
// buffered whole (with writing back) and the tables schema row set.
#pragma once

#include "db/core/Connection.h"
#include "db/oledb/Accessors.h"

namespace db {

// A property set (DBPROPSET_DBINIT, DBPROPSET_ROWSET) the caller fills.
class DB_API CDBPropSet : public DBPROPSET {
public:
  explicit CDBPropSet(const GUID& set = DBPROPSET_DBINIT);
  CDBPropSet(const CDBPropSet& other);
  CDBPropSet& operator=(const CDBPropSet& other);
  ~CDBPropSet();

  void SetGUID(const GUID& set) { guidPropertySet = set; }
  bool AddProperty(DWORD id, const wchar_t* value, DBPROPOPTIONS options = DBPROPOPTIONS_REQUIRED);
  bool AddProperty(DWORD id, bool value, DBPROPOPTIONS options = DBPROPOPTIONS_REQUIRED);
  bool AddProperty(DWORD id, short value, DBPROPOPTIONS options = DBPROPOPTIONS_REQUIRED);
  bool AddProperty(DWORD id, long value, DBPROPOPTIONS options = DBPROPOPTIONS_REQUIRED);
  bool AddProperty(DWORD id, int value, DBPROPOPTIONS options = DBPROPOPTIONS_REQUIRED) {
    return AddProperty(id, static_cast<long>(value), options);
  }
  bool AddProperty(DWORD id, const VARIANT& value, DBPROPOPTIONS options = DBPROPOPTIONS_REQUIRED);

  // The property's value, or null when the set lacks it.
  const VARIANT* Find(DWORD id) const;

private:
  void Sync();
  std::vector<DBPROP> m_properties;
};

class DB_API CDataSource {
public:
  // Opens by ProgID with DBINIT properties: data source (server), catalog
  // (database or file), time-outs, "SSPI" or user and password.
  HRESULT Open(const wchar_t* progId, DBPROPSET* properties = nullptr, ULONG setCount = 1);
  // Opens from "Provider=...;Data Source=...;User ID=...;Password=...;".
  HRESULT OpenFromInitializationString(const wchar_t* initialisation, bool prompt = false);
  void Close();
  bool IsOpen() const { return m_connection != nullptr; }
  const std::shared_ptr<CConnection>& Connection() const { return m_connection; }

private:
  std::shared_ptr<CConnection> m_connection;
};

class DB_API CSession {
public:
  HRESULT Open(const CDataSource& source, DBPROPSET* properties = nullptr, ULONG setCount = 1);
  void Close();
  bool IsOpen() const { return m_connection != nullptr; }
  const std::shared_ptr<CConnection>& Connection() const { return m_connection; }

private:
  std::shared_ptr<CConnection> m_connection;
};

// The row set's half of a command or table: the cursor over the buffered
// result, and writing rows back.
class DB_API CRowsetBase {
public:
  CRowsetBase();
  virtual ~CRowsetBase();
  CRowsetBase(const CRowsetBase&) = delete;
  CRowsetBase& operator=(const CRowsetBase&) = delete;

  HRESULT MoveFirst();
  HRESULT MoveNext();
  // Skips rows (backwards too), then fetches one.
  HRESULT MoveNext(LONG_PTR skip, bool forward = true);
  HRESULT MovePrev();
  HRESULT MoveLast();
  void ReleaseRows() {}
  // Writes the current row's changed values back (held until Update with a
  // deferred-update row set). DB_S_MULTIPLECHANGES when more than one row
  // of the table took them.
  HRESULT SetData();
  HRESULT Update();
  // Rows of the result (known: results are buffered whole).
  DBCOUNTITEM GetRowCount() const { return m_result ? m_result->RowCount() : 0; }
  bool HasRowset() const { return m_result != nullptr; }
  void CloseRowset();

  // Called by commands and tables.
  HRESULT AttachRowset(const std::shared_ptr<CConnection>& connection, std::shared_ptr<CResultSet> result,
                       const std::wstring& table, const DBPROPSET* properties, ULONG setCount, bool bind);

protected:
  void SetAccessor(CAccessorBase* accessor) { m_accessor = accessor; }

private:
  HRESULT Fetch(long long position);
  HRESULT WriteRow(std::size_t row, const std::vector<std::pair<std::size_t, Cell>>& changes,
                   const std::vector<std::wstring>& texts, const std::vector<std::vector<std::uint8_t>>& bytes);

  CAccessorBase* m_accessor = nullptr;
  std::shared_ptr<CConnection> m_connection;
  std::shared_ptr<CResultSet> m_result;
  long long m_position = -1;  // -1 before the first row, RowCount() after the last
  std::wstring m_table;       // the table rows are written back to
  bool m_changeable = false;
  bool m_deferred = false;
  struct Pending {
    std::size_t row;
    std::vector<std::pair<std::size_t, Cell>> changes;
    std::vector<std::wstring> texts;
    std::vector<std::vector<std::uint8_t>> bytes;
  };
  std::vector<Pending> m_pending;
};

template <class TAccessor = CAccessorBase> class CRowset : public CRowsetBase {};

class CNoMultipleResults {};

template <class TAccessor, template <typename> class TRowset>
class CAccessorRowset : public TAccessor, public TRowset<TAccessor> {
public:
  CAccessorRowset() { this->SetAccessor(static_cast<TAccessor*>(this)); }
  void Close() {
    this->CloseRowset();
    this->ReleaseAccessor();
  }
};

// A text command: executed at Open, its row set buffered whole.
template <class TAccessor = CNoAccessor, template <typename> class TRowset = CRowset,
          class TMultiple = CNoMultipleResults>
class CCommand : public CAccessorRowset<TAccessor, TRowset> {
public:
  HRESULT Open(const CSession& session, const wchar_t* command, DBPROPSET* properties = nullptr,
               DBROWCOUNT* affected = nullptr, REFGUID = DBGUID_DEFAULT, bool bind = true, ULONG setCount = 1) {
    this->Close();
    if (!session.IsOpen() || !command)
      return E_UNEXPECTED;
    auto result = std::make_shared<CResultSet>();
    std::int64_t changed = -1;
    const HRESULT hr = session.Connection()->Execute(command, m_parameters, result.get(), &changed);
    if (affected)
      *affected = static_cast<DBROWCOUNT>(changed);
    if (FAILED(hr))
      return hr;
    if (result->ColumnCount() == 0)
      return S_OK;  // no row set: nothing to bind
    return this->AttachRowset(session.Connection(), result, BaseTable(*result), properties, setCount, bind);
  }

  // The values bound to the statement's "?" marks, in order; output values
  // are written back after Open.
  std::vector<CDbParameter>& Parameters() { return m_parameters; }

private:
  static std::wstring BaseTable(const CResultSet& result) {
    std::wstring table;
    for (const ColumnInfo& c : result.columns) {
      if (c.baseTable.empty() || (!table.empty() && c.baseTable != table))
        return std::wstring();
      table = c.baseTable;
    }
    return table;
  }
  std::vector<CDbParameter> m_parameters;
};

// A table opened by name: "SELECT * FROM <name>".
template <class TAccessor = CNoAccessor, template <typename> class TRowset = CRowset>
class CTable : public CAccessorRowset<TAccessor, TRowset> {
public:
  HRESULT Open(const CSession& session, const wchar_t* table, DBPROPSET* properties = nullptr,
               ULONG setCount = 1) {
    this->Close();
    if (!session.IsOpen() || !table || !*table)
      return E_UNEXPECTED;
    auto result = std::make_shared<CResultSet>();
    std::vector<CDbParameter> none;
    const HRESULT hr = session.Connection()->Execute(std::wstring(L"SELECT * FROM ") + table, none, result.get());
    if (FAILED(hr))
      return hr;
    return this->AttachRowset(session.Connection(), result, table, properties, setCount, true);
  }
};

// One row of the tables schema row set.
class CTableInfo {
public:
  wchar_t m_szCatalog[129];
  wchar_t m_szSchema[129];
  wchar_t m_szName[129];
  wchar_t m_szType[129];
  wchar_t m_szDescription[129];

  BEGIN_COLUMN_MAP(CTableInfo)
    COLUMN_ENTRY(1, m_szCatalog)
    COLUMN_ENTRY(2, m_szSchema)
    COLUMN_ENTRY(3, m_szName)
    COLUMN_ENTRY(4, m_szType)
    COLUMN_ENTRY(5, m_szDescription)
  END_COLUMN_MAP()
};

// The tables schema row set with its four restrictions (catalog, schema,
// table name, table type; null or empty restricts nothing).
class DB_API CTables : public CAccessorRowset<CAccessor<CTableInfo>, CRowset> {
public:
  HRESULT Open(const CSession& session, const wchar_t* catalog = nullptr, const wchar_t* schema = nullptr,
               const wchar_t* table = nullptr, const wchar_t* type = nullptr);
};

}  // namespace db
