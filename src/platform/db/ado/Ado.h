// The ADO-shaped facade: connections, commands and recordsets as the
// production-database writers use them, over the layer's connections.
// Unlike the OLE DB road, every failure raises _com_error carrying the
// layer's HRESULT and the driver's text (through the error's IErrorInfo).
// Objects come from CreateInstance on their smart references; a reference
// that stayed empty raises E_POINTER at its first use, as an ADO object
// that could not be created does. The objects belong to the thread that
// made them; nothing locks.
#pragma once

#include "db/core/Connection.h"
#include "db/core/ResultSet.h"

#include <deque>
#include <type_traits>

namespace db::ado {

// The ADO numbers the callers pass.
enum : long {
  adOptionUnspecified = -1,
  adUseClient = 3,
  adStateClosed = 0,
  adStateOpen = 1,
  adCmdText = 1,
  adCmdTable = 2,
  adCmdStoredProc = 4,
  adOpenForwardOnly = 0,
  adOpenKeyset = 1,
  adLockReadOnly = 1,
  adLockOptimistic = 3,
};

// Parameter types and directions.
enum : long {
  adInteger = 3,
  adSingle = 4,
  adDouble = 5,
  adDate = 7,
  adBigInt = 20,
  adVarWChar = 202,
  adVarBinary = 204,
  adParamInput = 1,
  adParamOutput = 2,
  adParamInputOutput = 3,
};

// The errors ADO itself raises (not a driver's).
inline constexpr HRESULT adErrItemNotFound = static_cast<HRESULT>(0x800A0CC1);
inline constexpr HRESULT adErrNoCurrentRecord = static_cast<HRESULT>(0x800A0BCD);
inline constexpr HRESULT adErrObjectClosed = static_cast<HRESULT>(0x800A0E78);
inline constexpr HRESULT adErrFeatureNotAvailable = static_cast<HRESULT>(0x800A0CB3);
inline constexpr HRESULT adErrInvalidArgument = static_cast<HRESULT>(0x800A0BB9);

// Raises the failure with a description of its own as _com_error.
[[noreturn]] DB_API void ThrowError(HRESULT failure, const std::wstring& description);
// The exceptions in flight as this layer's own C++ runtime counts them: each
// module carries its runtime, a throw counts in the module that throws and a
// catch in the one that catches, so users that need the whole count add the
// layer's to their own.
DB_API int UncaughtExceptionsOfLayer();

// A counted reference to a facade object; empty until CreateInstance.
template <class T>
class Ptr {
public:
  Ptr() = default;
  explicit Ptr(std::shared_ptr<T> object) : m_object(std::move(object)) {}
  HRESULT CreateInstance(const wchar_t* progId);
  T* operator->() const {
    if (!m_object)
      ThrowError(E_POINTER, L"The object was not created");
    return m_object.get();
  }
  explicit operator bool() const { return m_object != nullptr; }
  void Release() { m_object.reset(); }
  const std::shared_ptr<T>& Shared() const { return m_object; }

private:
  std::shared_ptr<T> m_object;
};

// The facade's factory: "ADODB.Connection", "ADODB.Command", "ADODB.Recordset".
class DB_API CAdoFactory {
public:
  // Tests make every creation fail (the reference stays empty).
  static void SetFailing(bool failing);
  static HRESULT Check(const wchar_t* progId, const wchar_t* expected);
};

class Connection;
class Recordset;
class Command;
class Field;
class Fields;
class Parameter;
class Parameters;
using ConnectionPtr = Ptr<Connection>;
using RecordsetPtr = Ptr<Recordset>;
using CommandPtr = Ptr<Command>;
using FieldPtr = Ptr<Field>;
using FieldsPtr = Ptr<Fields>;
using ParameterPtr = Ptr<Parameter>;
using ParametersPtr = Ptr<Parameters>;

class DB_API Connection {
public:
  ~Connection();
  void PutConnectionTimeout(long seconds) { m_connectionTimeout = seconds; }
  long GetConnectionTimeout() const { return m_connectionTimeout; }
  void PutCommandTimeout(long seconds);
  long GetCommandTimeout() const { return m_commandTimeout; }
  // Results are always buffered whole on the client: 3 is accepted, others refused.
  void PutCursorLocation(long location);
  long GetCursorLocation() const { return adUseClient; }
  long GetState() const;

  // "Provider=...;Data Source=...;Initial Catalog=...;" through the driver
  // table (sqloledb names its "SQLOLEDB.1" entry), or an ODBC string
  // ("Driver=..." or "DSN=...") as it stands.
  void Open(const _bstr_t& connectionString, const _bstr_t& user, const _bstr_t& password, long options);
  // A recordset on a result with columns, else a closed one.
  RecordsetPtr Execute(const _bstr_t& text, VARIANT* recordsAffected, long options);
  void Close();

  // The layer's connection (raises when the object is not open).
  const std::shared_ptr<CConnection>& Core() const;

private:
  std::shared_ptr<CConnection> m_core;
  long m_connectionTimeout = 15;
  long m_commandTimeout = 30;
};

class DB_API Field {
public:
  Field(Recordset* owner, std::size_t column) : m_owner(owner), m_column(column) {}
  _variant_t GetValue() const;
  void PutValue(const _variant_t& value);
  _bstr_t GetName() const;

private:
  Recordset* m_owner;  // kept alive by the reference handed out
  std::size_t m_column;
};

class DB_API Fields {
public:
  explicit Fields(Recordset* owner) : m_owner(owner) {}
  // By name (without regard to case) or by index from 0.
  FieldPtr GetItem(const _variant_t& index) const;
  long GetCount() const;

private:
  Recordset* m_owner;  // kept alive by the reference handed out
};

class DB_API Recordset : public std::enable_shared_from_this<Recordset> {
public:
  ~Recordset();
  // source: a statement (adCmdText) or a table name (adCmdTable); the
  // active connection is a ConnectionPtr in a variant or one given here.
  void Open(const _variant_t& source, const ConnectionPtr& connection, long cursorType, long lockType, long options);
  long GetState() const { return m_open ? adStateOpen : adStateClosed; }
  bool GetEOF();
  bool GetBOF();
  long GetRecordCount();
  void MoveFirst();
  void MoveNext();
  FieldsPtr GetFields();
  // A new record of a table opened with a keyset cursor and optimistic
  // locking; Update writes it as one INSERT of the fields assigned.
  void AddNew();
  void Update();
  void Close();

  // Internal: the facade's own objects.
  void Attach(std::shared_ptr<CConnection> connection, CResultSet result);
  std::size_t ColumnOf(const _variant_t& index);
  _variant_t Value(std::size_t column);
  void Assign(std::size_t column, const _variant_t& value);
  const CResultSet& Result();
  FieldPtr FieldAt(std::size_t column);

private:
  void CheckOpen() const;
  void LoadRows();

  std::shared_ptr<CConnection> m_connection;
  CResultSet m_result;
  bool m_open = false;
  bool m_rowsLoaded = true;  // a table's rows are read at their first use
  bool m_updatable = false;
  std::wstring m_table;
  std::size_t m_position = 0;
  bool m_adding = false;
  std::vector<std::pair<std::size_t, _variant_t>> m_assigned;
  // The collection and its items live as long as the recordset (items are
  // only added, so a reference handed out stays valid across Close and
  // Open): handing one out per value read costs no allocation.
  Fields m_fieldsObject{this};
  std::deque<db::ado::Field> m_fieldObjects;
};

class DB_API Parameter {
public:
  std::wstring name;
  long type = adVarWChar;
  long direction = adParamInput;
  long size = 0;
  _variant_t value;
  _variant_t GetValue() const { return value; }
  void PutValue(const _variant_t& v) { value = v; }
};

class DB_API Parameters {
public:
  void Append(const ParameterPtr& parameter);
  // By name (without regard to case) or by index from 0.
  ParameterPtr GetItem(const _variant_t& index) const;
  long GetCount() const { return static_cast<long>(m_items.size()); }
  const std::vector<ParameterPtr>& Items() const { return m_items; }

private:
  std::vector<ParameterPtr> m_items;
};

class DB_API Command {
public:
  Command();
  void PutActiveConnection(const ConnectionPtr& connection) { m_connection = connection; }
  void PutCommandText(const _bstr_t& text) { m_text = static_cast<const wchar_t*>(text) ? text : L""; }
  void PutCommandType(long type) { m_type = type; }
  void PutCommandTimeout(long seconds) { m_timeout = seconds; }
  ParameterPtr CreateParameter(const _bstr_t& name, long type, long direction, long size, const _variant_t& value);
  ParametersPtr GetParameters() const { return m_parameters; }
  // Text with "?" marks bound in order, or a stored procedure run as
  // "{call name(?,...)}"; output values are in the parameters afterwards.
  RecordsetPtr Execute(VARIANT* recordsAffected, VARIANT* parameters, long options);

private:
  ConnectionPtr m_connection;
  std::wstring m_text;
  long m_type = adCmdText;
  long m_timeout = 30;
  ParametersPtr m_parameters;
};

// A cell of a buffered result as ADO shows it: NULL as VT_NULL, integers as
// VT_I4 (raises DB_E_DATAOVERFLOW beyond 32 bits), a REAL column as VT_R4,
// other reals as VT_R8, date-times as VT_DATE, texts as VT_BSTR, binary
// data as VT_ARRAY|VT_UI1.
DB_API _variant_t VariantOfCell(const CResultSet& result, std::size_t row, std::size_t column);
// A variant as a value bound to a "?" (of the parameter's ADO type when given).
DB_API CDbParameter ParameterOfVariant(const _variant_t& value, long adoType = 0);

template <class T>
HRESULT Ptr<T>::CreateInstance(const wchar_t* progId) {
  m_object.reset();
  const wchar_t* expected = std::is_same_v<T, Connection> ? L"ADODB.Connection"
                            : std::is_same_v<T, Recordset> ? L"ADODB.Recordset"
                            : std::is_same_v<T, Command> ? L"ADODB.Command"
                                                         : L"";
  const HRESULT hr = CAdoFactory::Check(progId, expected);
  if (SUCCEEDED(hr))
    m_object = std::make_shared<T>();
  return hr;
}

}  // namespace db::ado
