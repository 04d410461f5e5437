#include "db/ado/AdoInternal.h"

#include <oleauto.h>

namespace db::ado {

namespace {

const wchar_t kNoCurrentRecord[] = L"Either BOF or EOF is True, or the current record has been deleted.";
const wchar_t kClosed[] = L"Operation is not allowed when the object is closed.";
const wchar_t kNotUpdatable[] =
    L"Current Recordset does not support updating. This may be a limitation of the provider, or of the selected "
    L"locktype.";

std::wstring BracketedName(const std::wstring& name) {
  std::wstring out = L"[";
  for (wchar_t c : name) {
    out += c;
    if (c == L']')
      out += c;
  }
  return out + L"]";
}

CDbParameter::Kind KindOfColumn(const ColumnInfo& column) {
  switch (CellKindOf(column.type)) {
    case CellKind::Integer: return CDbParameter::Kind::Int32;
    case CellKind::Real: return CDbParameter::Kind::Float;
    case CellKind::Timestamp: return CDbParameter::Kind::Timestamp;
    case CellKind::Bytes: return CDbParameter::Kind::Binary;
    default: return CDbParameter::Kind::Text;
  }
}

// Names are matched by hand while both sides are ASCII: _wcsicmp takes and
// gives back the runtime's locale on every call, which costs more than the
// whole value read when every field of every row is looked up by name.
bool SameFieldName(const wchar_t* a, const wchar_t* b) {
  for (;; ++a, ++b) {
    wchar_t x = *a, y = *b;
    if (x == y) {
      if (x == L'\0')
        return true;
      continue;
    }
    if (x >= 0x80 || y >= 0x80)
      return _wcsicmp(a, b) == 0;
    if (x >= L'A' && x <= L'Z')
      x = static_cast<wchar_t>(x + (L'a' - L'A'));
    if (y >= L'A' && y <= L'Z')
      y = static_cast<wchar_t>(y + (L'a' - L'A'));
    if (x != y)
      return false;
  }
}

}  // namespace

RecordsetPtr ResultRecordset(const std::shared_ptr<CConnection>& connection, CResultSet result) {
  auto recordset = std::make_shared<Recordset>();
  if (result.ColumnCount() > 0)
    recordset->Attach(connection, std::move(result));
  return RecordsetPtr(recordset);
}

// --- fields -------------------------------------------------------------------------

_variant_t Field::GetValue() const { return m_owner->Value(m_column); }
void Field::PutValue(const _variant_t& value) { m_owner->Assign(m_column, value); }
_bstr_t Field::GetName() const {
  const CResultSet& result = m_owner->Result();
  if (m_column >= result.ColumnCount())
    ThrowError(adErrItemNotFound, L"The field is not one of the recordset's.");
  return result.columns[m_column].name.c_str();
}

FieldPtr Fields::GetItem(const _variant_t& index) const { return m_owner->FieldAt(m_owner->ColumnOf(index)); }

long Fields::GetCount() const { return static_cast<long>(m_owner->Result().ColumnCount()); }

// --- recordset ----------------------------------------------------------------------

Recordset::~Recordset() = default;

void Recordset::Attach(std::shared_ptr<CConnection> connection, CResultSet result) {
  m_connection = std::move(connection);
  m_result = std::move(result);
  m_open = true;
  m_rowsLoaded = true;
  m_position = 0;
  m_adding = false;
  m_assigned.clear();
  for (std::size_t c = m_fieldObjects.size(); c < m_result.ColumnCount(); ++c)
    m_fieldObjects.emplace_back(this, c);
}

FieldPtr Recordset::FieldAt(std::size_t column) {
  return FieldPtr(std::shared_ptr<db::ado::Field>(shared_from_this(), &m_fieldObjects.at(column)));
}

void Recordset::Open(const _variant_t& source, const ConnectionPtr& connection, long cursorType, long lockType,
                     long options) {
  if (m_open)
    ThrowError(static_cast<HRESULT>(0x800A0E79), L"Operation is not allowed when the object is open.");
  const std::shared_ptr<CConnection> core = connection->Core();
  _variant_t text;
  if (FAILED(VariantChangeType(&text, const_cast<_variant_t*>(&source), 0, VT_BSTR)) || !text.bstrVal)
    ThrowError(adErrInvalidArgument, L"The source of a recordset must be a text");
  const std::wstring sourceText(text.bstrVal, SysStringLen(text.bstrVal));
  std::vector<CDbParameter> none;
  CResultSet result;
  if ((options & 0xF) == adCmdTable) {
    // The table's columns now, its rows at their first use: adding a record
    // to a large table reads none of it.
    if (!PlainName(sourceText))
      ThrowError(DB_E_NOTABLE, L"'" + sourceText + L"' is not the name of a table");
    CheckLayer(core->Execute(L"SELECT * FROM " + sourceText + L" WHERE 1 = 0", none, &result, nullptr, kAdoRoad));
    Attach(core, std::move(result));
    m_table = sourceText;
    m_rowsLoaded = false;
    m_updatable = cursorType != adOpenForwardOnly && lockType != adLockReadOnly;
    return;
  }
  CheckLayer(core->Execute(sourceText, none, &result, nullptr, kAdoRoad));
  if (result.ColumnCount() > 0)
    Attach(core, std::move(result));
  m_table.clear();
  m_updatable = false;
}

void Recordset::CheckOpen() const {
  if (!m_open)
    ThrowError(adErrObjectClosed, kClosed);
}

void Recordset::LoadRows() {
  if (m_rowsLoaded)
    return;
  std::vector<CDbParameter> none;
  CResultSet rows;
  CheckLayer(m_connection->Execute(L"SELECT * FROM " + m_table, none, &rows, nullptr, kAdoRoad));
  m_result = std::move(rows);
  m_rowsLoaded = true;
  m_position = 0;
}

const CResultSet& Recordset::Result() {
  CheckOpen();
  return m_result;
}

bool Recordset::GetEOF() {
  CheckOpen();
  LoadRows();
  return m_position >= m_result.RowCount();
}

bool Recordset::GetBOF() {
  CheckOpen();
  LoadRows();
  return m_result.RowCount() == 0;
}

long Recordset::GetRecordCount() {
  CheckOpen();
  LoadRows();
  return static_cast<long>(m_result.RowCount());
}

void Recordset::MoveFirst() {
  CheckOpen();
  LoadRows();
  m_adding = false;
  m_position = 0;
}

void Recordset::MoveNext() {
  CheckOpen();
  LoadRows();
  m_adding = false;
  if (m_position >= m_result.RowCount())
    ThrowError(adErrNoCurrentRecord, kNoCurrentRecord);
  ++m_position;
}

FieldsPtr Recordset::GetFields() {
  CheckOpen();
  return FieldsPtr(std::shared_ptr<Fields>(shared_from_this(), &m_fieldsObject));
}

std::size_t Recordset::ColumnOf(const _variant_t& index) {
  CheckOpen();
  if (index.vt == VT_BSTR) {
    // PostgreSQL folds unquoted names to lower case: names match without regard to it.
    const wchar_t* name = index.bstrVal ? index.bstrVal : L"";
    for (std::size_t c = 0; c < m_result.ColumnCount(); ++c)
      if (SameFieldName(m_result.columns[c].name.c_str(), name))
        return c;
  } else if (index.vt == VT_I4 || index.vt == VT_I2) {
    // The common case, read per value: no conversion call.
    const long number = index.vt == VT_I4 ? index.lVal : index.iVal;
    if (number >= 0 && static_cast<std::size_t>(number) < m_result.ColumnCount())
      return static_cast<std::size_t>(number);
  } else {
    _variant_t number;
    if (SUCCEEDED(VariantChangeType(&number, const_cast<_variant_t*>(&index), 0, VT_I4)) && number.lVal >= 0 &&
        static_cast<std::size_t>(number.lVal) < m_result.ColumnCount())
      return static_cast<std::size_t>(number.lVal);
  }
  ThrowError(adErrItemNotFound, L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

_variant_t Recordset::Value(std::size_t column) {
  CheckOpen();
  if (column >= m_result.ColumnCount())
    ThrowError(adErrItemNotFound, L"The field is not one of the recordset's.");
  if (m_adding) {
    for (const auto& assigned : m_assigned)
      if (assigned.first == column)
        return assigned.second;
    _variant_t null;
    null.vt = VT_NULL;
    return null;
  }
  LoadRows();
  if (m_position >= m_result.RowCount())
    ThrowError(adErrNoCurrentRecord, kNoCurrentRecord);
  return VariantOfCell(m_result, m_position, column);
}

void Recordset::AddNew() {
  CheckOpen();
  if (!m_updatable)
    ThrowError(adErrFeatureNotAvailable, kNotUpdatable);
  m_adding = true;
  m_assigned.clear();
}

void Recordset::Assign(std::size_t column, const _variant_t& value) {
  CheckOpen();
  if (column >= m_result.ColumnCount())
    ThrowError(adErrItemNotFound, L"The field is not one of the recordset's.");
  // Only a new record is written (changing a stored row is not offered).
  if (!m_adding)
    ThrowError(adErrFeatureNotAvailable, kNotUpdatable);
  for (auto& assigned : m_assigned)
    if (assigned.first == column) {
      assigned.second = value;
      return;
    }
  m_assigned.emplace_back(column, value);
}

void Recordset::Update() {
  CheckOpen();
  if (!m_adding)
    return;
  // One INSERT of the fields assigned; the others take the table's defaults.
  std::wstring names, marks;
  std::vector<CDbParameter> values;
  for (const auto& assigned : m_assigned) {
    const ColumnInfo& column = m_result.columns[assigned.first];
    names += (names.empty() ? L"" : L", ") + BracketedName(column.name);
    marks += marks.empty() ? L"?" : L", ?";
    const _variant_t& v = assigned.second;
    values.push_back(v.vt == VT_NULL || v.vt == VT_EMPTY ? CDbParameter::Null(KindOfColumn(column))
                                                         : ParameterOfVariant(v));
  }
  const std::wstring sql = values.empty() ? L"INSERT INTO " + m_table + L" DEFAULT VALUES"
                                          : L"INSERT INTO " + m_table + L" (" + names + L") VALUES (" + marks + L")";
  CheckLayer(m_connection->Execute(sql, values, nullptr, nullptr, kAdoRoad));
  m_adding = false;
  m_assigned.clear();
  // The table's rows are read again at their next use, the new one with them.
  if (!m_table.empty())
    m_rowsLoaded = false;
}

void Recordset::Close() {
  CheckOpen();
  m_open = false;
  m_adding = false;
  m_assigned.clear();
  m_result = CResultSet();
  m_connection.reset();
  m_table.clear();
}

}  // namespace db::ado
