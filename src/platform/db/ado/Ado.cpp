/*
 * Implements the connection, parameter and command side of the ADO-shaped facade over the layer's
 * CConnection. Open builds a core connection by one of two roads, an ODBC string or a provider
 * entry, and each statement then reaches it through Core(), which refuses a closed object. A
 * command turns its parameters into bound values, runs them, and copies output values back before
 * the result becomes a recordset. Failures end in a _com_error: ThrowError raises the facade's
 * own, while CheckLayer and ThrowLayerError convert an HRESULT and the error object the layer left
 * on the thread.
 */
#include "db/ado/Ado.h"

#include <exception>

#include "db/ado/AdoInternal.h"
#include "db/core/ConnectionKinds.h"
#include "db/core/DriverTable.h"
#include "db/core/TestChannels.h"

#include <oleauto.h>

#include <atomic>
#include <climits>
#include <cwctype>

namespace db::ado {

namespace {

// Shared by the whole process and so atomic, although the facade's objects each stay on one
// thread.
std::atomic<bool> g_factoryFails{false};

constexpr HRESULT kObjectOpen = static_cast<HRESULT>(0x800A0E79);
constexpr HRESULT kInvalidConnection = static_cast<HRESULT>(0x800A0E7D);
const wchar_t kAdoSource[] = L"Lumetra ADO facade";

std::wstring AdoLowered(std::wstring text) {
  for (wchar_t& c : text)
    c = static_cast<wchar_t>(std::towlower(c));
  return text;
}

// A _bstr_t without a string converts to a null pointer, which becomes empty text here; otherwise
// the stored length is used, so embedded zeros survive.
std::wstring TextOf(const _bstr_t& text) {
  const wchar_t* chars = text;
  return chars ? std::wstring(chars, text.length()) : std::wstring();
}

// "22001: text" as the layer describes a driver's failure: ADO callers see
// the driver's text alone.
std::wstring DriverText(const std::wstring& description) {
  // The prefix is five letters or digits, a colon and a space: "22001: Too long" becomes "Too
  // long". Any other shape is returned whole, as is a prefix with nothing after it.
  if (description.size() > 7 && description[5] == L':' && description[6] == L' ') {
    bool state = true;
    for (int i = 0; i < 5; ++i)
      state = state && std::iswalnum(description[i]);
    if (state)
      return description.substr(7);
  }
  return description;
}

}  // namespace

// Command::Execute pastes a procedure name into its call text, so this decides what may go there.
// "dbo.[AddLot]" passes; an empty name, a blank (even within brackets), a quote or a semicolon
// does not.
bool PlainName(const std::wstring& name) {
  if (name.empty())
    return false;
  for (wchar_t c : name)
    if (!(std::iswalnum(c) || c == L'_' || c == L'.' || c == L'[' || c == L']'))
      return false;
  return true;
}

int UncaughtExceptionsOfLayer() { return std::uncaught_exceptions(); }

void ThrowError(HRESULT failure, const std::wstring& description) {
  RaiseError(failure, description, kAdoSource);
  IErrorInfo* info = nullptr;
  // GetErrorInfo answers S_FALSE, a success code, when the thread has no error object, hence the
  // test against S_OK. The call hands over a reference, and the false below lets _com_error take
  // it without adding another.
  if (GetErrorInfo(0, &info) != S_OK)
    info = nullptr;
  throw _com_error(failure, info, false);
}

// The layer's failure as ADO raises it: its HRESULT, the driver's text and
// the driver as source.
void ThrowLayerError(HRESULT failure) {
  IErrorInfo* info = nullptr;
  std::wstring description, source = kAdoSource;
  // Fetching the error object also clears it from the thread, so its texts are copied out here and
  // raised again below with the state prefix removed.
  if (GetErrorInfo(0, &info) == S_OK && info) {
    BSTR text = nullptr, from = nullptr;
    info->GetDescription(&text);
    info->GetSource(&from);
    description = text ? text : L"";
    // A missing or empty source leaves the facade's own name in place.
    if (from && *from)
      source = from;
    SysFreeString(text);
    SysFreeString(from);
    info->Release();
  }
  RaiseError(failure, DriverText(description), source);
  info = nullptr;
  if (GetErrorInfo(0, &info) != S_OK)
    info = nullptr;
  throw _com_error(failure, info, false);
}

void CheckLayer(HRESULT hr) {
  if (FAILED(hr))
    ThrowLayerError(hr);
}

void PutAffected(VARIANT* recordsAffected, std::int64_t affected) {
  if (!recordsAffected)
    return;
  // Frees whatever the caller's variant held, so it must have been initialised before the call.
  VariantClear(recordsAffected);
  recordsAffected->vt = VT_I4;
  // The count is squeezed into 32 bits: anything negative becomes -1, and 3,000,000,000 becomes
  // 2,147,483,647.
  recordsAffected->lVal = static_cast<LONG>(affected < 0 ? -1 : affected > INT_MAX ? INT_MAX : affected);
}

// --- factory -------------------------------------------------------------------

void CAdoFactory::SetFailing(bool failing) { g_factoryFails = failing; }

HRESULT CAdoFactory::Check(const wchar_t* progId, const wchar_t* expected) {
  if (g_factoryFails || !progId || _wcsicmp(progId, expected) != 0)
    return REGDB_E_CLASSNOTREG;
  return S_OK;
}

// --- connection ------------------------------------------------------------------

Connection::~Connection() = default;

void Connection::PutCommandTimeout(long seconds) {
  // Kept even while closed, because Open applies it to the new connection; an existing one takes
  // it at once.
  m_commandTimeout = seconds;
  if (m_core)
    m_core->SetQueryTimeout(seconds);
}

void Connection::PutCursorLocation(long location) {
  if (location != adUseClient)
    ThrowError(adErrFeatureNotAvailable, L"Only client-side cursors are provided");
}

long Connection::GetState() const { return m_core && m_core->IsOpen() ? adStateOpen : adStateClosed; }

void Connection::Open(const _bstr_t& connectionString, const _bstr_t& user, const _bstr_t& password, long) {
  // Tests the reference, not the state: a connection that has dropped reads as closed in GetState,
  // yet must go through Close before it can be opened again.
  if (m_core)
    ThrowError(kObjectOpen, L"Operation is not allowed when the object is open.");
  const std::wstring text = TextOf(connectionString);
  const std::wstring userText = TextOf(user), passwordText = TextOf(password);
  std::wstring lower = AdoLowered(text);
  // Leading blanks would hide the driver= or dsn= prefix. Text of blanks alone becomes empty here
  // and ends at the missing provider error below.
  lower.erase(0, lower.find_first_not_of(L" \t"));
  std::shared_ptr<CConnection> core;
  if (lower.rfind(L"driver=", 0) == 0 || lower.rfind(L"dsn=", 0) == 0) {
    // An ODBC string goes to the driver manager as it stands; user and
    // password given beside it are added as items.
    std::wstring odbc = text;
    // A separator is added only when an item will follow: "DSN=plant" becomes "DSN=plant;" if a
    // user or password was given, and otherwise stays as it is.
    if (!odbc.empty() && odbc.back() != L';' && (!userText.empty() || !passwordText.empty()))
      odbc += L';';
    std::wstring logged = odbc;
    if (!userText.empty()) {
      odbc += L"UID=" + QuoteConnectionValue(userText) + L";";
      logged += L"UID=" + QuoteConnectionValue(userText) + L";";
    }
    if (!passwordText.empty()) {
      odbc += L"PWD=" + QuoteConnectionValue(passwordText) + L";";
      logged += L"PWD=***;";
    }
    const HRESULT hr = ConnectOdbc(odbc, Dialect::None, m_connectionTimeout, &core);
    CConnectionLog::Add(ConnectionLogEntry{L"ODBC", logged, hr});
    // Callers see every failure of this road as E_FAIL; the HRESULT itself is kept in the log
    // entry.
    CheckLayer(FAILED(hr) ? E_FAIL : hr);
  } else {
    std::wstring provider;
    ConnectSettings settings;
    // Integrated security is looked at here only when ApplyConnectionItem did not take the item.
    // The value sspi, in any case, turns it on, and another value turns it off.
    for (const auto& item : ConnectionStringItems(text))
      if (!ApplyConnectionItem(item, &provider, &settings) && item.first == L"integrated security")
        settings.integrated = AdoLowered(item.second) == L"sspi";
    // The arguments take the place of the string's own items.
    if (!userText.empty()) {
      settings.hasUser = true;
      settings.user = userText;
    }
    if (!passwordText.empty()) {
      settings.hasPassword = true;
      settings.password = passwordText;
    }
    if (provider.empty())
      ThrowError(E_FAIL, L"The connection string names no provider");
    if (AdoLowered(provider) == L"sqloledb")
      provider = L"SQLOLEDB.1";
    settings.loginTimeout = m_connectionTimeout;
    settings.commandTimeout = m_commandTimeout;
    CheckLayer(OpenConnection(provider, settings, &core));
  }
  // The ODBC road was given only the login timeout, so the command timeout is set here for both.
  // m_core is assigned last: an Open that raises leaves the object closed and free to try again.
  core->SetQueryTimeout(m_commandTimeout);
  m_core = core;
}

// The reference is to the member itself, so it must not be used after Close.
const std::shared_ptr<CConnection>& Connection::Core() const {
  if (!m_core || !m_core->IsOpen())
    ThrowError(adErrObjectClosed, L"Operation is not allowed when the object is closed.");
  return m_core;
}

RecordsetPtr Connection::Execute(const _bstr_t& text, VARIANT* recordsAffected, long) {
  const std::shared_ptr<CConnection>& core = Core();
  std::vector<CDbParameter> none;
  CResultSet result;
  std::int64_t affected = -1;
  CheckLayer(core->Execute(TextOf(text), none, &result, &affected, kAdoRoad));
  PutAffected(recordsAffected, affected);
  return ResultRecordset(core, std::move(result));
}

void Connection::Close() {
  if (!m_core)
    ThrowError(adErrObjectClosed, L"Operation is not allowed when the object is closed.");
  // Drops only this object's share; the underlying connection lives until its last holder lets go.
  m_core.reset();
}

// --- parameters and commands -------------------------------------------------------

void Parameters::Append(const ParameterPtr& parameter) {
  // Refusing empty references here is what lets Command::Execute dereference each item without a
  // test.
  if (!parameter)
    ThrowError(E_POINTER, L"The parameter was not created");
  m_items.push_back(parameter);
}

// A string is always taken as a name, even "0". A parameter "@id" answers to "@ID" and to "id",
// but one named "id" does not answer to "@id". With duplicate names the first appended wins.
ParameterPtr Parameters::GetItem(const _variant_t& index) const {
  if (index.vt == VT_BSTR) {
    const std::wstring name = index.bstrVal ? index.bstrVal : L"";
    for (const ParameterPtr& p : m_items)
      if (_wcsicmp(p->name.c_str(), name.c_str()) == 0 ||
          (!p->name.empty() && p->name[0] == L'@' && _wcsicmp(p->name.c_str() + 1, name.c_str()) == 0))
        return p;
  } else {
    _variant_t number;
    if (SUCCEEDED(VariantChangeType(&number, const_cast<_variant_t*>(&index), 0, VT_I4)) && number.lVal >= 0 &&
        static_cast<std::size_t>(number.lVal) < m_items.size())
      return m_items[static_cast<std::size_t>(number.lVal)];
  }
  ThrowError(adErrItemNotFound, L"Item cannot be found in the collection corresponding to the requested name or ordinal.");
}

Command::Command() : m_parameters(std::make_shared<Parameters>()) {}

// The parameter belongs to no command yet; it is bound only once it has been passed to Append.
ParameterPtr Command::CreateParameter(const _bstr_t& name, long type, long direction, long size,
                                      const _variant_t& value) {
  auto p = std::make_shared<Parameter>();
  p->name = TextOf(name);
  p->type = type;
  p->direction = direction;
  p->size = size;
  p->value = value;
  return ParameterPtr(p);
}

namespace {

// Used for pure output parameters, which have no input value to take a kind from. Types not
// listed, adVarWChar among them, are received as text.
CDbParameter::Kind KindOfAdoType(long type) {
  switch (type) {
    case adInteger: return CDbParameter::Kind::Int32;
    case adBigInt: return CDbParameter::Kind::Int64;
    case adSingle:
    case adDouble: return CDbParameter::Kind::Float;
    case adDate: return CDbParameter::Kind::Timestamp;
    case adVarBinary: return CDbParameter::Kind::Binary;
    default: return CDbParameter::Kind::Text;
  }
}

_variant_t VariantOfParameter(const CDbParameter& p, long adoType) {
  if (p.null) {
    _variant_t null;
    null.vt = VT_NULL;
    return null;
  }
  switch (p.kind) {
    case CDbParameter::Kind::Int32: return _variant_t(static_cast<long>(p.int32), VT_I4);
    case CDbParameter::Kind::Int64:
      // The size of the value picks the variant type: 5 comes back as VT_I4, 3,000,000,000 as
      // VT_I8.
      if (p.int64 >= INT_MIN && p.int64 <= INT_MAX)
        return _variant_t(static_cast<long>(p.int64), VT_I4);
      return _variant_t(static_cast<LONGLONG>(p.int64));
    case CDbParameter::Kind::Float:
      return adoType == adSingle ? _variant_t(static_cast<float>(p.real)) : _variant_t(p.real);
    case CDbParameter::Kind::Timestamp: {
      DATE date = 0;
      if (!VariantTimeOfTimestamp(p.timestamp, &date))
        ThrowError(DB_E_CANTCONVERTVALUE, L"An output date is not valid");
      return _variant_t(date, VT_DATE);
    }
    case CDbParameter::Kind::Binary: {
      // A result of one row and one column lets VariantOfCell build the byte array, so binary
      // outputs look the same as binary cells.
      CResultSet one;
      one.columns.resize(1);
      one.columns[0].type = DBTYPE_BYTES;
      one.BeginRow();
      one.AddBytes(p.bytes.data(), p.bytes.size());
      return VariantOfCell(one, 0, 0);
    }
    case CDbParameter::Kind::Text: break;
  }
  return _variant_t(p.text.c_str());
}

}  // namespace

RecordsetPtr Command::Execute(VARIANT* recordsAffected, VARIANT*, long) {
  if (!m_connection)
    ThrowError(kInvalidConnection, L"The connection cannot be used to perform this operation.");
  const std::shared_ptr<CConnection>& core = m_connection->Core();
  std::vector<CDbParameter> values;
  for (const ParameterPtr& item : m_parameters->Items()) {
    const Parameter& p = *item.Shared();
    const bool in = p.direction != adParamOutput;
    CDbParameter value = in ? ParameterOfVariant(p.value, p.type) : CDbParameter::Output(KindOfAdoType(p.type));
    // Directions work as bits: 1 is input, 2 output and 3 both, so 3 sends the parameter's value
    // and also receives one.
    value.output = (p.direction & adParamOutput) != 0;
    value.input = in;
    // The declared size becomes reserved capacity; the length of the text does not change.
    if (value.output && value.kind == CDbParameter::Kind::Text && p.size > 0)
      value.text.reserve(static_cast<std::size_t>(p.size));
    // For example "@id type 3 direction 1 size 0"; a nameless parameter starts at "type".
    value.signature = (p.name.empty() ? L"" : p.name + L" ") + L"type " + std::to_wstring(p.type) +
                      L" direction " + std::to_wstring(p.direction) + L" size " + std::to_wstring(p.size);
    values.push_back(std::move(value));
  }
  std::wstring text = m_text;
  if (m_type == adCmdStoredProc) {
    if (!PlainName(m_text))
      ThrowError(DB_E_ERRORSINCOMMAND, L"'" + m_text + L"' is not the name of a procedure");
    // Two parameters give "{call AddLot(?,?)}", and none gives "{call AddLot}" without
    // parentheses.
    text = L"{call " + m_text;
    if (!values.empty()) {
      text += L"(";
      for (std::size_t i = 0; i < values.size(); ++i)
        text += i ? L",?" : L"?";
      text += L")";
    }
    text += L"}";
  }
  CResultSet result;
  std::int64_t affected = -1;
  core->SetQueryTimeout(m_timeout);
  // The result is held until the connection's own timeout is back, so a failed command does not
  // leave its timeout on the shared connection.
  const HRESULT hr = core->Execute(text, values, &result, &affected, kAdoRoad);
  core->SetQueryTimeout(m_connection->GetCommandTimeout());
  CheckLayer(hr);
  const std::vector<ParameterPtr>& items = m_parameters->Items();
  // Values were built in item order, so equal indexes belong together. A failure has already
  // raised above, leaving the parameters as they were.
  for (std::size_t i = 0; i < items.size() && i < values.size(); ++i)
    if (values[i].output)
      items[i]->value = VariantOfParameter(values[i], items[i]->type);
  PutAffected(recordsAffected, affected);
  return ResultRecordset(core, std::move(result));
}

}  // namespace db::ado
