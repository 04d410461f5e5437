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
  for (const dialect::Statement& s : translation.statements) {
    HRESULT hr = S_OK;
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
      default: {
        std::vector<CDbParameter> part;
        if (slice) {
          part.assign(parameters.begin() + next, parameters.begin() + next + s.parameters);
        } else if (s.parameters > 0) {
          part = parameters;
        }
        CResultSet rows;
        std::int64_t changed = -1;
        hr = ExecuteOne(s.text, part, &rows, &changed);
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

// SQLite has no catalogue of creation times: the layer keeps a sysobjects
// table beside the tables, one row per table created through it.
HRESULT CConnection::TrackCatalogue(int kind, const std::wstring& table) {
  CResultSet none;
  std::int64_t changed = 0;
  std::vector<CDbParameter> noValues;
  if (!m_catalogueReady) {
    const HRESULT hr = ExecuteOne(
        L"CREATE TABLE IF NOT EXISTS sysobjects (name NVARCHAR(256) COLLATE NOCASE PRIMARY KEY, "
        L"xtype CHAR(2), crdate DATETIME)",
        noValues, &none, &changed);
    if (FAILED(hr))
      return hr;
    m_catalogueReady = true;
  }
  std::vector<CDbParameter> values{CDbParameter::Text(table)};
  if (kind == static_cast<int>(dialect::StatementKind::CreateTable)) {
    values.push_back(CDbParameter::Text(CatalogueStamp()));
    return ExecuteOne(L"INSERT OR REPLACE INTO sysobjects (name, xtype, crdate) VALUES (?, 'U', ?)", values, &none,
                      &changed);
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
