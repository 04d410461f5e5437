#include "db/core/Connection.h"

#include "db/core/ConnectionKinds.h"
#include "db/core/DriverTable.h"
#include "db/core/TestChannels.h"
#include "db/dialect/Dialect.h"

#include <atomic>
#include <cwctype>

namespace db {

namespace {

std::atomic<int> g_connectionNumbers{0};

std::wstring CatalogueStamp() {
  const SYSTEMTIME now = CDbClock::Now();
  wchar_t text[32];
  _snwprintf(text, 32, L"%04u-%02u-%02uT%02u:%02u:%02u", now.wYear, now.wMonth, now.wDay, now.wHour, now.wMinute,
             now.wSecond);
  text[31] = 0;
  return text;
}

std::wstring ReplaceAll(std::wstring text, const std::wstring& what, const std::wstring& with) {
  for (std::size_t at = text.find(what); at != std::wstring::npos; at = text.find(what, at + with.size()))
    text.replace(at, what.size(), with);
  return text;
}

bool NamesHostFileEngine(const std::wstring& connectionString) {
  std::wstring lower(connectionString);
  for (wchar_t& c : lower)
    c = static_cast<wchar_t>(towlower(c));
  return lower.find(L"driver={sqlite") != std::wstring::npos;
}

std::wstring Lowered(const std::wstring& text) {
  std::wstring out(text);
  for (wchar_t& c : out)
    c = static_cast<wchar_t>(std::towlower(c));
  return out;
}

}  // namespace

std::vector<std::pair<std::wstring, std::wstring>> ConnectionStringItems(const std::wstring& text) {
  std::vector<std::pair<std::wstring, std::wstring>> items;
  std::size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && (text[i] == L';' || std::iswspace(text[i])))
      ++i;
    const std::size_t eq = text.find(L'=', i);
    if (eq == std::wstring::npos)
      break;
    std::wstring key = text.substr(i, eq - i);
    while (!key.empty() && std::iswspace(key.back()))
      key.pop_back();
    i = eq + 1;
    while (i < text.size() && text[i] == L' ')
      ++i;
    std::wstring value;
    if (i < text.size() && (text[i] == L'"' || text[i] == L'\'')) {
      const wchar_t quote = text[i++];
      while (i < text.size()) {
        if (text[i] == quote) {
          if (i + 1 < text.size() && text[i + 1] == quote) {
            value += quote;
            i += 2;
            continue;
          }
          ++i;
          break;
        }
        value += text[i++];
      }
      while (i < text.size() && text[i] != L';')
        ++i;
    } else {
      const std::size_t end = text.find(L';', i);
      value = text.substr(i, end == std::wstring::npos ? std::wstring::npos : end - i);
      while (!value.empty() && std::iswspace(value.back()))
        value.pop_back();
      i = end == std::wstring::npos ? text.size() : end;
    }
    items.emplace_back(Lowered(key), value);
  }
  return items;
}


bool ApplyConnectionItem(const std::pair<std::wstring, std::wstring>& item, std::wstring* provider,
                         ConnectSettings* settings) {
  if (item.first == L"provider") {
    *provider = item.second;
  } else if (item.first == L"data source") {
    settings->database = item.second;
  } else if (item.first == L"initial catalog") {
    settings->server = settings->database;
    settings->database = item.second;
  } else if (item.first == L"user id") {
    settings->hasUser = true;
    settings->user = item.second;
  } else if (item.first == L"password") {
    settings->hasPassword = true;
    settings->password = item.second;
  } else {
    return false;
  }
  return true;
}

CConnection::CConnection(Dialect dialect, const std::wstring& source)
    : m_dialect(dialect), m_source(source), m_number(++g_connectionNumbers) {}

CConnection::~CConnection() = default;

HRESULT CConnection::Execute(const std::wstring& text, std::vector<CDbParameter>& parameters, CResultSet* result,
                             std::int64_t* affected, const wchar_t* road) {
  StatementLogEntry entry;
  entry.connection = m_number;
  entry.text = text;
  entry.road = road ? road : L"";
  for (const CDbParameter& p : parameters)
    entry.parameters.push_back(p.Describe());
  const std::size_t at = CStatementLog::Add(entry);
  const HRESULT hr = RunTranslated(text, parameters, result, affected);
  CStatementLog::SetResult(at, hr);
  return hr;
}

HRESULT CConnection::RunTranslated(const std::wstring& text, std::vector<CDbParameter>& parameters,
                                   CResultSet* result, std::int64_t* affected) {
  if (result)
    *result = CResultSet();
  if (affected)
    *affected = -1;
  const dialect::Translation translation = dialect::Translate(text, m_dialect);
  if (translation.refused)
    return RaiseError(DB_E_ERRORSINCOMMAND, L"Statement not run: " + translation.reason, kLayerSource);

  // The "?" values go to the parts of the batch that hold the marks.
  std::size_t marks = 0;
  for (const dialect::Statement& s : translation.statements)
    marks += s.parameters;
  const bool slice = marks == parameters.size();
  std::size_t next = 0;
  bool haveRows = false;
  // The batch's variables (upper case) and its tests, each made once when
  // the first statement it guards is reached.
  std::vector<std::pair<std::wstring, std::optional<std::int64_t>>> variables;
  std::vector<int> tests(translation.conditions.size(), -1);
  for (const dialect::Statement& s : translation.statements) {
    HRESULT hr = S_OK;
    if (s.condition >= 0) {
      int& holds = tests[static_cast<std::size_t>(s.condition)];
      if (holds < 0) {
        bool value = false;
        hr = Test(translation.conditions[static_cast<std::size_t>(s.condition)], variables, &value);
        if (FAILED(hr))
          return hr;
        holds = value ? 1 : 0;
      }
      if (!holds) {
        next += s.parameters;
        continue;
      }
    }
    switch (s.kind) {
      case dialect::StatementKind::BeginTran:
        hr = SetAutoCommit(false);
        break;
      case dialect::StatementKind::CommitTran:
      case dialect::StatementKind::RollbackTran:
        hr = EndTransaction(s.kind == dialect::StatementKind::CommitTran);
        if (SUCCEEDED(hr))
          hr = SetAutoCommit(true);
        break;
      case dialect::StatementKind::Declare:
      case dialect::StatementKind::SetVariable: {
        std::optional<std::int64_t> value;
        if (s.kind == dialect::StatementKind::SetVariable)
          value = s.value;
        bool found = false;
        for (auto& v : variables)
          if (v.first == s.variable) {
            v.second = value;
            found = true;
          }
        if (!found)
          variables.emplace_back(s.variable, value);
        break;
      }
      default: {
        std::vector<CDbParameter> part;
        if (slice) {
          part.assign(parameters.begin() + next, parameters.begin() + next + s.parameters);
        } else if (s.parameters > 0) {
          part = parameters;
        }
        CResultSet rows;
        std::int64_t changed = -1;
        if (m_dialect == Dialect::SQLite && s.catalogue) {
          hr = PrepareCatalogue();
          if (FAILED(hr))
            return hr;
        }
        if (s.kind == dialect::StatementKind::Procedure)
          hr = CallProcedure(s, part, &rows, &changed);
        else
          hr = ExecuteOne(s.usesVariables ? dialect::BindVariables(s.text, variables) : s.text, part, &rows,
                          &changed);
        if (FAILED(hr))
          return hr;
        // Output values travel back to the caller's list.
        for (std::size_t i = 0; i < part.size(); ++i) {
          const std::size_t target = slice ? next + i : i;
          if (target < parameters.size() && parameters[target].output)
            parameters[target] = part[i];
        }
        if (affected)
          *affected = changed;
        if (!haveRows && rows.ColumnCount() > 0) {
          if (result)
            *result = std::move(rows);
          haveRows = true;
        }
        if (m_dialect == Dialect::SQLite && (s.kind == dialect::StatementKind::CreateTable ||
                                             s.kind == dialect::StatementKind::DropTable))
          hr = TrackCatalogue(static_cast<int>(s.kind), s.table);
        break;
      }
    }
    if (FAILED(hr))
      return hr;
    next += s.parameters;
  }
  return S_OK;
}

// An IF of the batch: its query's single value against the number.
HRESULT CConnection::Test(const dialect::Condition& condition,
                          const std::vector<std::pair<std::wstring, std::optional<std::int64_t>>>& variables,
                          bool* holds) {
  *holds = false;
  if (m_dialect == Dialect::SQLite && condition.catalogue) {
    const HRESULT hr = PrepareCatalogue();
    if (FAILED(hr))
      return hr;
  }
  CResultSet rows;
  std::int64_t changed = 0;
  std::vector<CDbParameter> none;
  const HRESULT hr = ExecuteOne(
      condition.usesVariables ? dialect::BindVariables(condition.probe, variables) : condition.probe, none, &rows,
      &changed);
  if (FAILED(hr))
    return hr;
  if (rows.RowCount() == 0 || rows.ColumnCount() == 0)
    return S_OK;
  const Cell& cell = rows.At(0, 0);
  double value = 0;
  if (cell.kind == CellKind::Integer)
    value = static_cast<double>(cell.integer);
  else if (cell.kind == CellKind::Real)
    value = cell.real;
  else if (cell.kind == CellKind::Text)
    value = _wtof(rows.FormatText(cell).c_str());
  else
    return S_OK;  // NULL: the comparison fails, as on the server
  const double operand = static_cast<double>(condition.operand);
  *holds = condition.compare == dialect::Condition::Compare::Equal ? value == operand : value > operand;
  return S_OK;
}

// A stored procedure: its test stand-in when one is registered, else the
// engine's own (PostgreSQL's shims take {call ...}); SQLite has none.
HRESULT CConnection::CallProcedure(const dialect::Statement& s, std::vector<CDbParameter>& values, CResultSet* rows,
                                   std::int64_t* affected) {
  CProcedureHooks::Hook hook;
  if (CProcedureHooks::Find(s.procedure, &hook)) {
    std::vector<CDbParameter> arguments = values;
    for (std::int64_t n : s.arguments)
      arguments.push_back(CDbParameter::BigInt(n));
    const CProcedureHooks::Run run = [this](const std::wstring& sql, std::vector<CDbParameter>& v, CResultSet* r) {
      CResultSet scratch;
      std::int64_t changed = 0;
      return ExecuteOne(sql, v, r ? r : &scratch, &changed);
    };
    const HRESULT hr = hook(arguments, m_dialect, run);
    for (std::size_t i = 0; i < values.size() && i < arguments.size(); ++i)
      if (values[i].output)
        values[i] = arguments[i];
    if (affected)
      *affected = 0;
    return hr;
  }
  if (m_dialect == Dialect::PostgreSQL && s.arguments.empty() && !s.text.empty() && s.text[0] == L'{')
    return ExecuteOne(s.text, values, rows, affected);
  return RaiseError(DB_E_ERRORSINCOMMAND,
                    L"Statement not run: the stored procedure '" + s.procedure + L"' has no stand-in on this engine",
                    kLayerSource);
}

// SQLite's stand-in of the server's catalogue: sysobjects (id, name, xtype,
// crdate) of the tables made through the layer, the database's other tables
// (without creation time) and the registered procedure stand-ins; syscolumns
// (id, name, prec) of their columns with the declared text lengths.
HRESULT CConnection::PrepareCatalogue() {
  CResultSet none;
  std::int64_t changed = 0;
  std::vector<CDbParameter> noValues;
  const wchar_t* steps[] = {
      L"CREATE TABLE IF NOT EXISTS sysobjects (id INTEGER UNIQUE, name NVARCHAR(256) COLLATE NOCASE PRIMARY KEY, "
      L"xtype CHAR(2), crdate DATETIME)",
      L"CREATE VIEW IF NOT EXISTS syscolumns AS SELECT o.id AS id, p.name AS name, CASE WHEN instr(p.type, '(') > 0 "
      L"THEN CAST(substr(p.type, instr(p.type, '(') + 1) AS INTEGER) END AS prec FROM sysobjects o, "
      L"pragma_table_info(o.name) p WHERE o.xtype = 'U'",
      L"INSERT OR IGNORE INTO sysobjects (id, name, xtype, crdate) SELECT (SELECT IFNULL(MAX(id), 0) FROM "
      L"sysobjects) + ROW_NUMBER() OVER (ORDER BY name), name, 'U', NULL FROM sqlite_master WHERE type = 'table' "
      L"AND name NOT LIKE 'sqlite!_%' ESCAPE '!' AND name <> 'sysobjects'",
      L"DELETE FROM sysobjects WHERE xtype = 'P'"};
  for (const wchar_t* step : steps) {
    const HRESULT hr = ExecuteOne(step, noValues, &none, &changed);
    if (FAILED(hr))
      return hr;
  }
  m_catalogueReady = true;
  for (const std::wstring& name : CProcedureHooks::Names()) {
    std::vector<CDbParameter> values{CDbParameter::Text(name)};
    const HRESULT hr = ExecuteOne(
        L"INSERT OR REPLACE INTO sysobjects (id, name, xtype, crdate) VALUES ((SELECT IFNULL(MAX(id), 0) + 1 FROM "
        L"sysobjects), ?, 'P', NULL)",
        values, &none, &changed);
    if (FAILED(hr))
      return hr;
  }
  return S_OK;
}

// SQLite has no catalogue of creation times: the layer keeps a sysobjects
// table beside the tables, one row per table created through it.
HRESULT CConnection::TrackCatalogue(int kind, const std::wstring& table) {
  CResultSet none;
  std::int64_t changed = 0;
  std::vector<CDbParameter> noValues;
  if (!m_catalogueReady) {
    const HRESULT hr = PrepareCatalogue();
    if (FAILED(hr))
      return hr;
  }
  std::vector<CDbParameter> values{CDbParameter::Text(table)};
  if (kind == static_cast<int>(dialect::StatementKind::CreateTable)) {
    values.push_back(CDbParameter::Text(CatalogueStamp()));
    return ExecuteOne(L"INSERT OR REPLACE INTO sysobjects (id, name, xtype, crdate) VALUES ((SELECT IFNULL(MAX(id), "
                      L"0) + 1 FROM sysobjects), ?, 'U', ?)",
                      values, &none, &changed);
  }
  return ExecuteOne(L"DELETE FROM sysobjects WHERE name = ?", values, &none, &changed);
}

HRESULT OpenConnection(const std::wstring& progId, const ConnectSettings& settings,
                       std::shared_ptr<CConnection>* connection) {
  connection->reset();
  const std::vector<DriverEntry> entries = CDriverTable::Entries(progId);
  HRESULT last = RaiseError(E_FAIL, L"No driver is configured for the provider " + progId, kLayerSource);
  for (const DriverEntry& entry : entries) {
    std::wstring text = entry.connectionString;
    // A file engine of the host gets its file as a host path.
    const std::wstring database = NamesHostFileEngine(entry.connectionString) ? HostPath(settings.database)
                                                                              : settings.database;
    text = ReplaceAll(text, L"{server}", QuoteConnectionValue(settings.server));
    text = ReplaceAll(text, L"{database}", QuoteConnectionValue(database));
    if (!text.empty() && text.back() != L';')
      text += L';';
    std::wstring logged = text;
    if (settings.integrated) {
      text += L"Trusted_Connection=yes;";
      logged += L"Trusted_Connection=yes;";
    } else {
      if (settings.hasUser) {
        text += L"UID=" + QuoteConnectionValue(settings.user) + L";";
        logged += L"UID=" + QuoteConnectionValue(settings.user) + L";";
      }
      if (settings.hasPassword) {
        text += L"PWD=" + QuoteConnectionValue(settings.password) + L";";
        logged += L"PWD=***;";
      }
    }
    HRESULT hr;
    if (entry.recording) {
      std::wstring script = text;
      const std::size_t at = script.find(L"Script=");
      script = at == std::wstring::npos ? std::wstring() : script.substr(at + 7);
      script = script.substr(0, script.find(L';'));
      hr = ConnectRecording(script, connection);
    } else {
      hr = ConnectOdbc(text, entry.dialect, settings.loginTimeout, connection);
    }
    CConnectionLog::Add(ConnectionLogEntry{progId, logged, hr});
    if (SUCCEEDED(hr)) {
      (*connection)->SetQueryTimeout(settings.commandTimeout);
      return S_OK;
    }
    last = hr;
  }
  connection->reset();
  return FAILED(last) ? E_FAIL : last;
}

}  // namespace db
