#include "db/oledb/OleDb.h"

#include "db/core/ConnectionKinds.h"

#include <oleauto.h>

#include <cwctype>

namespace db {

// --- property sets ---------------------------------------------------------

CDBPropSet::CDBPropSet(const GUID& set) {
  guidPropertySet = set;
  cProperties = 0;
  rgProperties = nullptr;
}

CDBPropSet::CDBPropSet(const CDBPropSet& other) : CDBPropSet(other.guidPropertySet) { *this = other; }

CDBPropSet& CDBPropSet::operator=(const CDBPropSet& other) {
  if (this == &other)
    return *this;
  for (DBPROP& p : m_properties)
    VariantClear(&p.vValue);
  m_properties.clear();
  guidPropertySet = other.guidPropertySet;
  for (const DBPROP& p : other.m_properties) {
    DBPROP copy = p;
    VariantInit(&copy.vValue);
    VariantCopy(&copy.vValue, const_cast<VARIANT*>(&p.vValue));
    m_properties.push_back(copy);
  }
  Sync();
  return *this;
}

CDBPropSet::~CDBPropSet() {
  for (DBPROP& p : m_properties)
    VariantClear(&p.vValue);
}

void CDBPropSet::Sync() {
  cProperties = static_cast<ULONG>(m_properties.size());
  rgProperties = m_properties.empty() ? nullptr : m_properties.data();
}

bool CDBPropSet::AddProperty(DWORD id, const VARIANT& value, DBPROPOPTIONS options) {
  DBPROP p{};
  p.dwPropertyID = id;
  p.dwOptions = options;
  p.dwStatus = DBPROPSTATUS_OK;
  p.colid = DB_NULLID;
  VariantInit(&p.vValue);
  if (FAILED(VariantCopy(&p.vValue, const_cast<VARIANT*>(&value))))
    return false;
  m_properties.push_back(p);
  Sync();
  return true;
}

bool CDBPropSet::AddProperty(DWORD id, const wchar_t* value, DBPROPOPTIONS options) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BSTR;
  v.bstrVal = SysAllocString(value ? value : L"");
  const bool ok = AddProperty(id, v, options);
  VariantClear(&v);
  return ok;
}

bool CDBPropSet::AddProperty(DWORD id, bool value, DBPROPOPTIONS options) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_BOOL;
  v.boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
  return AddProperty(id, v, options);
}

bool CDBPropSet::AddProperty(DWORD id, short value, DBPROPOPTIONS options) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I2;
  v.iVal = value;
  return AddProperty(id, v, options);
}

bool CDBPropSet::AddProperty(DWORD id, long value, DBPROPOPTIONS options) {
  VARIANT v;
  VariantInit(&v);
  v.vt = VT_I4;
  v.lVal = value;
  return AddProperty(id, v, options);
}

const VARIANT* CDBPropSet::Find(DWORD id) const {
  for (const DBPROP& p : m_properties)
    if (p.dwPropertyID == id)
      return &p.vValue;
  return nullptr;
}

namespace {

const VARIANT* FindProperty(const DBPROPSET* sets, ULONG count, const GUID& set, DWORD id) {
  for (ULONG s = 0; sets && s < count; ++s) {
    if (!IsEqualGUID(sets[s].guidPropertySet, set))
      continue;
    for (ULONG i = 0; i < sets[s].cProperties; ++i)
      if (sets[s].rgProperties[i].dwPropertyID == id)
        return &sets[s].rgProperties[i].vValue;
  }
  return nullptr;
}

bool TextProperty(const DBPROPSET* sets, ULONG count, DWORD id, std::wstring* text) {
  const VARIANT* v = FindProperty(sets, count, DBPROPSET_DBINIT, id);
  if (!v || v->vt != VT_BSTR)
    return false;
  text->assign(v->bstrVal ? v->bstrVal : L"", v->bstrVal ? SysStringLen(v->bstrVal) : 0);
  return true;
}

long LongProperty(const DBPROPSET* sets, ULONG count, const GUID& set, DWORD id, long fallback) {
  const VARIANT* v = FindProperty(sets, count, set, id);
  if (!v)
    return fallback;
  switch (v->vt) {
    case VT_I4: return v->lVal;
    case VT_I2: return v->iVal;
    case VT_BOOL: return v->boolVal ? 1 : 0;
    default: return fallback;
  }
}

}  // namespace

// --- data source and session ------------------------------------------------

HRESULT CDataSource::Open(const wchar_t* progId, DBPROPSET* properties, ULONG setCount) {
  Close();
  if (!progId)
    return E_INVALIDARG;
  ConnectSettings settings;
  TextProperty(properties, setCount, DBPROP_INIT_DATASOURCE, &settings.server);
  TextProperty(properties, setCount, DBPROP_INIT_CATALOG, &settings.database);
  std::wstring integrated;
  settings.integrated = TextProperty(properties, setCount, DBPROP_AUTH_INTEGRATED, &integrated);
  settings.hasUser = TextProperty(properties, setCount, DBPROP_AUTH_USERID, &settings.user);
  settings.hasPassword = TextProperty(properties, setCount, DBPROP_AUTH_PASSWORD, &settings.password);
  settings.loginTimeout = LongProperty(properties, setCount, DBPROPSET_DBINIT, DBPROP_INIT_TIMEOUT, 0);
  settings.commandTimeout = LongProperty(properties, setCount, DBPROPSET_DBINIT, DBPROP_COMMANDTIMEOUT, 0);
  return OpenConnection(progId, settings, &m_connection);
}

HRESULT CDataSource::OpenFromInitializationString(const wchar_t* initialisation, bool) {
  Close();
  if (!initialisation)
    return E_INVALIDARG;
  std::wstring provider;
  ConnectSettings settings;
  for (const auto& item : ConnectionStringItems(initialisation))
    ApplyConnectionItem(item, &provider, &settings);
  if (provider.empty())
    return RaiseError(E_FAIL, L"The initialisation string names no provider", kLayerSource);
  return OpenConnection(provider, settings, &m_connection);
}

void CDataSource::Close() { m_connection.reset(); }

HRESULT CSession::Open(const CDataSource& source, DBPROPSET*, ULONG) {
  Close();
  if (!source.IsOpen())
    return RaiseError(E_UNEXPECTED, L"The data source is not open", kLayerSource);
  m_connection = source.Connection();
  return S_OK;
}

void CSession::Close() { m_connection.reset(); }

// --- row sets ----------------------------------------------------------------

CRowsetBase::CRowsetBase() = default;
CRowsetBase::~CRowsetBase() = default;

HRESULT CRowsetBase::AttachRowset(const std::shared_ptr<CConnection>& connection,
                                  std::shared_ptr<CResultSet> result, const std::wstring& table,
                                  const DBPROPSET* properties, ULONG setCount, bool bind) {
  m_connection = connection;
  m_result = std::move(result);
  m_table = table;
  m_position = -1;
  m_pending.clear();
  m_changeable = LongProperty(properties, setCount, DBPROPSET_ROWSET, DBPROP_IRowsetChange, 0) != 0 ||
                 LongProperty(properties, setCount, DBPROPSET_ROWSET, DBPROP_UPDATABILITY, 0) != 0;
  m_deferred = LongProperty(properties, setCount, DBPROPSET_ROWSET, DBPROP_IRowsetUpdate, 0) != 0;
  if (bind && m_accessor) {
    const HRESULT hr = m_accessor->BindColumns(*m_result);
    if (FAILED(hr)) {
      CloseRowset();
      return RaiseError(hr, L"The accessor's bindings do not fit the row set", kLayerSource);
    }
  }
  return S_OK;
}

void CRowsetBase::CloseRowset() {
  m_result.reset();
  m_connection.reset();
  m_pending.clear();
  m_position = -1;
}

HRESULT CRowsetBase::Fetch(long long position) {
  if (!m_result)
    return E_UNEXPECTED;
  const long long rows = static_cast<long long>(m_result->RowCount());
  if (position < 0 || position >= rows) {
    m_position = position < 0 ? -1 : rows;
    if (m_accessor && m_accessor->IsBound())
      m_accessor->ClearRow();
    return DB_S_ENDOFROWSET;
  }
  m_position = position;
  if (!m_accessor || !m_accessor->IsBound())
    return S_OK;
  const HRESULT hr = m_accessor->FillRow(*m_result, static_cast<std::size_t>(position));
  if (hr == DB_E_DATAOVERFLOW)
    return RaiseError(hr, L"A value does not fit its binding", m_connection ? m_connection->Source() : kLayerSource);
  return hr;
}

HRESULT CRowsetBase::MoveFirst() { return Fetch(0); }
HRESULT CRowsetBase::MoveNext() { return Fetch(m_position + 1); }
HRESULT CRowsetBase::MoveNext(LONG_PTR skip, bool forward) {
  return Fetch(forward ? m_position + skip + 1 : m_position - skip - 1);
}
HRESULT CRowsetBase::MovePrev() { return Fetch(m_position - 1); }
HRESULT CRowsetBase::MoveLast() { return Fetch(m_result ? static_cast<long long>(m_result->RowCount()) - 1 : -1); }

namespace {

bool SameValue(const CResultSet& result, const Cell& original, const Cell& now, const std::wstring& nowText) {
  if (original.kind == CellKind::Null || now.kind == CellKind::Null)
    return original.kind == now.kind;
  if (original.kind == now.kind) {
    switch (now.kind) {
      case CellKind::Integer: return original.integer == now.integer;
      case CellKind::Real: return original.real == now.real;
      case CellKind::Timestamp: return memcmp(&original.timestamp, &now.timestamp, sizeof(DBTIMESTAMP)) == 0;
      default: break;
    }
  }
  if (now.kind == CellKind::Text)
    return result.FormatText(original) == nowText;
  CResultSet scratch;
  scratch.columns.push_back(ColumnInfo());
  scratch.AddNull();
  scratch.Replace(0, 0, now);
  return result.FormatText(original) == scratch.FormatText(scratch.At(0, 0));
}

std::wstring Bracketed(const std::wstring& name) {
  std::wstring out = L"[";
  for (wchar_t c : name) {
    out += c;
    if (c == L']')
      out += c;
  }
  return out + L"]";
}

// "dbo.T", "[dbo].[T]" and "[T]" name the table T.
std::wstring BareTable(std::wstring name) {
  const std::size_t dot = name.rfind(L'.');
  if (dot != std::wstring::npos)
    name = name.substr(dot + 1);
  if (name.size() >= 2 && name.front() == L'[' && name.back() == L']')
    name = name.substr(1, name.size() - 2);
  return name;
}

CDbParameter ParameterOf(const CResultSet& result, const Cell& cell, const std::wstring* text,
                         const std::vector<std::uint8_t>* bytes) {
  switch (cell.kind) {
    case CellKind::Integer:
      if (cell.integer >= INT32_MIN && cell.integer <= INT32_MAX)
        return CDbParameter::Int(static_cast<std::int32_t>(cell.integer));
      return CDbParameter::BigInt(cell.integer);
    case CellKind::Real: return CDbParameter::Float(cell.real);
    case CellKind::Timestamp: return CDbParameter::Timestamp(cell.timestamp);
    case CellKind::Text: return CDbParameter::Text(text ? *text : result.FormatText(cell));
    case CellKind::Bytes:
      if (bytes)
        return CDbParameter::Binary(bytes->data(), bytes->size());
      return CDbParameter::Binary(result.BytesOf(cell), cell.span.length);
    default: return CDbParameter::Null(CDbParameter::Kind::Text);
  }
}

}  // namespace

HRESULT CRowsetBase::SetData() {
  const std::wstring source = m_connection ? m_connection->Source() : kLayerSource;
  if (!m_result || m_position < 0 || m_position >= static_cast<long long>(m_result->RowCount()))
    return RaiseError(DB_E_BADROWHANDLE, L"No current row to write", source);
  if (!m_changeable)
    return RaiseError(E_NOINTERFACE, L"The row set was not opened for changes", source);
  if (m_table.empty())
    return RaiseError(DB_E_NOTSUPPORTED, L"The row set's table is not known: its rows cannot be written", source);
  if (!m_accessor || !m_accessor->IsBound())
    return S_OK;
  const std::size_t row = static_cast<std::size_t>(m_position);
  std::vector<std::pair<std::size_t, Cell>> changes;
  std::vector<std::wstring> texts;
  std::vector<std::vector<std::uint8_t>> bytes;
  const auto& bindings = m_accessor->Bindings();
  for (const DBBINDING& b : bindings) {
    const std::size_t column = b.iOrdinal - 1;
    Cell now;
    std::wstring text;
    std::vector<std::uint8_t> data;
    LoadCell(b, m_accessor->Buffer(), &now, &text, &data);
    if (SameValue(*m_result, m_result->At(row, column), now, text))
      continue;
    // Texts are cut to the column's size, as the provider's binding does.
    const ColumnInfo& info = m_result->columns[column];
    if (now.kind == CellKind::Text && CellKindOf(info.type) == CellKind::Text && info.size > 0 &&
        text.size() > info.size) {
      text.resize(static_cast<std::size_t>(info.size));
      now.span.length = static_cast<std::uint32_t>(text.size());
    }
    changes.emplace_back(column, now);
    texts.push_back(text);
    bytes.push_back(data);
  }
  if (changes.empty())
    return S_OK;
  if (m_deferred) {
    m_pending.push_back(Pending{row, changes, texts, bytes});
    return S_OK;
  }
  return WriteRow(row, changes, texts, bytes);
}

HRESULT CRowsetBase::Update() {
  HRESULT last = S_OK;
  std::vector<Pending> pending;
  pending.swap(m_pending);
  for (const Pending& p : pending) {
    last = WriteRow(p.row, p.changes, p.texts, p.bytes);
    if (FAILED(last))
      return last;
  }
  return last;
}

HRESULT CRowsetBase::WriteRow(std::size_t row, const std::vector<std::pair<std::size_t, Cell>>& changes,
                              const std::vector<std::wstring>& texts,
                              const std::vector<std::vector<std::uint8_t>>& bytes) {
  const CResultSet& result = *m_result;
  std::vector<std::wstring> key;
  const HRESULT keyed = m_connection->PrimaryKey(BareTable(m_table), &key);
  std::vector<std::size_t> keyColumns;
  for (const std::wstring& name : key) {
    for (std::size_t c = 0; c < result.ColumnCount(); ++c)
      if (_wcsicmp(result.columns[c].name.c_str(), name.c_str()) == 0)
        keyColumns.push_back(c);
  }
  if (FAILED(keyed) || key.empty() || keyColumns.size() != key.size()) {
    // Without a key, the row is found by every original value.
    keyColumns.clear();
    for (std::size_t c = 0; c < result.ColumnCount(); ++c)
      keyColumns.push_back(c);
  }
  std::wstring sql = L"UPDATE " + m_table + L" SET ";
  std::vector<CDbParameter> values;
  for (std::size_t i = 0; i < changes.size(); ++i) {
    if (i)
      sql += L", ";
    sql += Bracketed(result.columns[changes[i].first].name) + L" = ?";
    values.push_back(ParameterOf(result, changes[i].second, &texts[i], &bytes[i]));
  }
  sql += L" WHERE ";
  for (std::size_t i = 0; i < keyColumns.size(); ++i) {
    const std::size_t c = keyColumns[i];
    if (i)
      sql += L" AND ";
    const Cell& original = result.At(row, c);
    if (original.kind == CellKind::Null) {
      sql += Bracketed(result.columns[c].name) + L" IS NULL";
    } else {
      sql += Bracketed(result.columns[c].name) + L" = ?";
      values.push_back(ParameterOf(result, original, nullptr, nullptr));
    }
  }
  std::int64_t affected = -1;
  CResultSet none;
  const HRESULT hr = m_connection->Execute(sql, values, &none, &affected);
  if (FAILED(hr))
    return hr;
  if (affected == 0)
    return RaiseError(DB_E_CONCURRENCYVIOLATION, L"The row to write was not found in " + m_table,
                      m_connection->Source());
  for (std::size_t i = 0; i < changes.size(); ++i)
    m_result->Replace(row, changes[i].first, changes[i].second, texts[i].c_str(), bytes[i].data());
  return affected > 1 ? DB_S_MULTIPLECHANGES : S_OK;
}

// --- tables schema row set -----------------------------------------------------

HRESULT CTables::Open(const CSession& session, const wchar_t* catalog, const wchar_t* schema, const wchar_t* table,
                      const wchar_t* type) {
  Close();
  if (!session.IsOpen())
    return E_UNEXPECTED;
  CResultSet all;
  const HRESULT hr = session.Connection()->Tables(type ? type : L"", &all);
  if (FAILED(hr))
    return hr;
  auto filtered = std::make_shared<CResultSet>();
  filtered->columns = all.columns;
  const wchar_t* restrictions[3] = {catalog, schema, table};
  for (std::size_t r = 0; r < all.RowCount(); ++r) {
    bool keep = true;
    for (int k = 0; k < 3 && keep; ++k)
      if (restrictions[k] && *restrictions[k] && k < static_cast<int>(all.ColumnCount()))
        keep = _wcsicmp(all.FormatText(all.At(r, k)).c_str(), restrictions[k]) == 0;
    if (!keep)
      continue;
    filtered->BeginRow();
    for (std::size_t c = 0; c < all.ColumnCount(); ++c) {
      const Cell& cell = all.At(r, c);
      if (cell.kind == CellKind::Text)
        filtered->AddText(all.TextOf(cell), cell.span.length);
      else if (cell.kind == CellKind::Null)
        filtered->AddNull();
      else {
        const std::wstring text = all.FormatText(cell);
        filtered->AddText(text.c_str(), text.size());
      }
    }
  }
  return AttachRowset(session.Connection(), filtered, std::wstring(), nullptr, 0, true);
}

}  // namespace db
