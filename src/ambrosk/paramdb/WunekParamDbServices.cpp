#include "ambrosk/paramdb/WunekParamDbServices.h"

#include "ambrosk/AmbroskClock.h"
#include "ambrosk/paramdb/ParamDbCells.h"

#include <cwchar>

namespace {

// The language codes of the "Language" table and their identifiers.
struct ParamDbLanguageCode {
  const wchar_t* code;
  std::uint16_t id;
};
constexpr ParamDbLanguageCode kParamDbLanguages[] = {
    {L"CG", 1031}, {L"CE", 1033}, {L"CI", 1040}, {L"CS", 3082},  {L"CF", 1036},
    {L"CCN", 2052}, {L"CJP", 1041}, {L"CCZ", 1029}, {L"CPT", 2070},
};
constexpr std::uint16_t kParamDbNoLanguage = 1024;

// The services' own session, begun on entry and ended on every way out.
class ParamDbSession {
public:
  explicit ParamDbSession(CWunekDbConnection* connection)
      : m_connection(connection), m_open(connection && connection->StartSession()) {}
  ~ParamDbSession() {
    if (m_open)
      m_connection->EndSession();
  }
  ParamDbSession(const ParamDbSession&) = delete;
  ParamDbSession& operator=(const ParamDbSession&) = delete;
  bool Open() const { return m_open; }

private:
  CWunekDbConnection* m_connection;
  bool m_open;
};

// The first column of the first row of a query as an integer (NULL reads
// 0); false when the query fails or yields no row. The connection's
// statement calls count a session start of their own, ended here.
bool ParamDbQueryInteger(CWunekDbConnection* connection, const wchar_t* sql, const CWunekDbParameters* parameters,
                         std::int32_t* value) {
  CWunekDbCommand command;
  const bool found = parameters ? connection->SelectCommand(command, sql, false, *parameters)
                                : connection->SelectCommand(command, sql, false);
  connection->EndSession();
  *value = 0;
  if (found)
    ParamDbCells::Integer(command, 1, value);
  command.Close();
  return found;
}

void ParamDbExecute(CWunekDbConnection* connection, const wchar_t* sql, const CWunekDbParameters* parameters) {
  if (parameters)
    connection->ExecuteSqlCommand(sql, *parameters);
  else
    connection->ExecuteSqlCommand(sql);
  connection->EndSession();
}

}  // namespace

CWunekParamDbServices::CWunekParamDbServices() = default;

CWunekParamDbServices::CWunekParamDbServices(const CWunekParamDbServices& other)
    : CResSeaTableInterface(other),
      m_connection(other.m_connection),
      m_tableName(other.m_tableName),
      m_seaIdx(other.m_seaIdx),
      m_lineIdx(other.m_lineIdx),
      m_firstLineIdx(other.m_firstLineIdx) {}

CWunekParamDbServices& CWunekParamDbServices::operator=(const CWunekParamDbServices& other) {
  if (this != &other) {
    CResSeaTableInterface::operator=(other);
    m_connection = other.m_connection;
    m_tableName = other.m_tableName;
    m_seaIdx = other.m_seaIdx;
    m_lineIdx = other.m_lineIdx;
    m_firstLineIdx = other.m_firstLineIdx;
    m_command.Close();
  }
  return *this;
}

CWunekParamDbServices::~CWunekParamDbServices() { m_command.Close(); }

bool CWunekParamDbServices::CheckIsParamDb(CWunekDbConnection* connection, bool* hasIpParamAndStore,
                                           bool* hasIpLearnParams) {
  if (!connection || !connection->StartSession())
    return false;
  db::CTables tables;
  if (FAILED(tables.Open(connection->TheSession(), nullptr, nullptr, nullptr, L"TABLE"))) {
    CWunekDbConnection::PrintLastError(nullptr);
    connection->CloseConnection();
    return false;
  }
  bool aliasType = false, mode = false, applicationSignal = false, ipParamAndStore = false, ipLearnParams = false;
  for (HRESULT hr = tables.MoveFirst(); hr == S_OK; hr = tables.MoveNext()) {
    const wchar_t* name = tables.m_szName;
    aliasType |= wcscmp(name, L"AliasType") == 0;
    mode |= wcscmp(name, L"Mode") == 0;
    applicationSignal |= wcscmp(name, L"ApplicationSignal") == 0;
    ipParamAndStore |= wcscmp(name, L"IpParamAndStore") == 0;
    ipLearnParams |= wcscmp(name, L"IpLearnParams") == 0;
  }
  tables.Close();
  connection->EndSession();
  if (hasIpParamAndStore)
    *hasIpParamAndStore = ipParamAndStore;
  if (hasIpLearnParams)
    *hasIpLearnParams = ipLearnParams;
  return aliasType && mode && applicationSignal;
}

int CWunekParamDbServices::GetDbVersion(CWunekDbConnection* connection) {
  ParamDbSession session(connection);
  if (!session.Open())
    return -2;
  std::int32_t version = 0;
  return ParamDbQueryInteger(connection, L"SELECT Max([Version]) AS maxid FROM [Version];", nullptr, &version)
             ? version
             : -1;
}

int CWunekParamDbServices::GetGeneralDataVersion(CWunekDbConnection* connection) {
  ParamDbSession session(connection);
  if (!session.Open())
    return -2;
  std::int32_t version = 0;
  return ParamDbQueryInteger(connection, L"SELECT [GeneralVersion] AS result FROM [CurrentVersion];", nullptr,
                             &version)
             ? version
             : -1;
}

int CWunekParamDbServices::GetTypeDataVersion(CWunekDbConnection* connection, const wchar_t* aliasName) {
  ParamDbSession session(connection);
  if (!session.Open())
    return -2;
  // The alias is the user's text: it reaches the statement only as a value.
  const CWunekDbParameters alias = {db::CDbParameter::Text(aliasName ? aliasName : L"")};
  std::int32_t type = 0;
  if (!ParamDbQueryInteger(connection, L"SELECT [TypeId] AS result FROM [AliasType] WHERE [AliasName] = ?", &alias,
                           &type))
    return -1;
  CString sql;
  sql.Format(L"SELECT [Version] AS result FROM [TypeVersion] WHERE [Id] = %d;", type);
  std::int32_t version = 0;
  return ParamDbQueryInteger(connection, sql, nullptr, &version) ? version : -1;
}

std::uint32_t CWunekParamDbServices::IncreaseDbVersion(const wchar_t* comment, CWunekDbConnection* connection,
                                                       bool generalData, const std::set<int>& typeIds) {
  ParamDbSession session(connection);
  if (!session.Open())
    return 0;
  std::int32_t current = 0, version = 0;
  if (!ParamDbQueryInteger(connection, L"SELECT Max([CurrentVersion]) AS maxid FROM [CurrentVersion];", nullptr,
                           &current))
    current = 0;
  if (!ParamDbQueryInteger(connection, L"SELECT Max([Version]) AS maxid FROM [Version];", nullptr, &version))
    version = 0;
  const std::uint32_t newCurrent = static_cast<std::uint32_t>(current) + 1;
  const std::uint32_t newVersion = static_cast<std::uint32_t>(version) + 1;

  CString sql;
  sql.Format(L"UPDATE [CurrentVersion] SET [CurrentVersion] = %d;", static_cast<int>(newCurrent));
  ParamDbExecute(connection, sql, nullptr);
  if (generalData) {
    sql.Format(L"UPDATE [CurrentVersion] SET [GeneralVersion] = %d;", static_cast<int>(newCurrent));
    ParamDbExecute(connection, sql, nullptr);
  }

  const CString date = Ambrosk::Now().Format(L"%Y-%m-%d %H:%M:%S");
  const CWunekDbParameters text = {db::CDbParameter::Text(comment && *comment ? comment : L"(Gorvain)")};
  sql.Format(L"INSERT INTO [Version] ([Version], [Date], [Operator], [Comment], [VersionCounter]) VALUES (%u, "
             L"'%s', 'Gorvain', ?, %u);",
             newVersion, static_cast<const wchar_t*>(date), newCurrent);
  ParamDbExecute(connection, sql, &text);

  if (typeIds.count(-1)) {
    sql.Format(L"UPDATE [TypeVersion] SET [Version] = %d;", static_cast<int>(newCurrent));
    ParamDbExecute(connection, sql, nullptr);
  } else {
    for (int id : typeIds) {
      sql.Format(L"UPDATE [TypeVersion] SET [Version] = %d WHERE [Id] = %d;", static_cast<int>(newCurrent), id);
      ParamDbExecute(connection, sql, nullptr);
    }
  }
  return newVersion;
}

std::uint16_t CWunekParamDbServices::GetParamDbLanguage(CWunekDbConnection* connection) {
  ParamDbSession session(connection);
  if (!session.Open())
    return kParamDbNoLanguage;
  CWunekDbTable table;
  if (FAILED(table.Open(connection->TheSession(), L"[Language]"))) {
    CWunekDbConnection::PrintLastError(nullptr);
    return kParamDbNoLanguage;
  }
  const HRESULT hr = table.MoveFirst();
  if (hr != S_OK) {
    if (FAILED(hr))
      CWunekDbConnection::PrintLastError(nullptr);
    table.Close();
    return kParamDbNoLanguage;
  }
  const CString code = ParamDbCells::TextValue(table, 1);
  table.Close();
  for (const ParamDbLanguageCode& language : kParamDbLanguages)
    if (wcscmp(code, language.code) == 0)
      return language.id;
  return kParamDbNoLanguage;
}

void CWunekParamDbServices::SetParamDbLanguage(std::uint16_t languageId, CWunekDbConnection* connection) {
  const wchar_t* code = nullptr;
  for (const ParamDbLanguageCode& language : kParamDbLanguages)
    if (language.id == languageId)
      code = language.code;
  if (!code)
    return;
  ParamDbSession session(connection);
  if (!session.Open())
    return;
  connection->SetStringValue(L"Language", 1, 0, code);
  connection->EndSession();  // the session start SetStringValue made
}
