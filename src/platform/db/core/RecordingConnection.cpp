#include "db/core/RecordingConnection.h"

#include "db/core/ConnectionKinds.h"

#include <cwchar>
#include <map>
#include <mutex>

namespace db {

namespace {

std::mutex& ScriptLock() {
  static std::mutex lock;
  return lock;
}

std::map<std::wstring, std::shared_ptr<CRecordingScript>>& Scripts() {
  static std::map<std::wstring, std::shared_ptr<CRecordingScript>> scripts;
  return scripts;
}

const wchar_t kRecordingSource[] = L"Recording connection";

class CRecordingConnection : public CConnection {
public:
  explicit CRecordingConnection(std::shared_ptr<CRecordingScript> script)
      : CConnection(Dialect::None, kRecordingSource), m_script(std::move(script)) {}

  HRESULT PrimaryKey(const std::wstring& table, std::vector<std::wstring>* columns) override {
    columns->clear();
    for (const auto& key : m_script->keys)
      if (_wcsicmp(key.first.c_str(), table.c_str()) == 0)
        *columns = key.second;
    return S_OK;
  }
  HRESULT Tables(const std::wstring&, CResultSet* result) override {
    const HRESULT hr = Answer(L"<tables>", result, nullptr);
    if (SUCCEEDED(hr) && result->ColumnCount() == 0)
      *result = MakeResult({{L"TABLE_CAT"}, {L"TABLE_SCHEM"}, {L"TABLE_NAME"}, {L"TABLE_TYPE"}, {L"REMARKS"}}, {});
    return hr;
  }

protected:
  HRESULT ExecuteOne(const std::wstring& sql, std::vector<CDbParameter>& parameters, CResultSet* result,
                     std::int64_t* affected) override {
    ++m_count;
    if (m_script->delay)
      Sleep(m_script->delay);
    if (m_script->failNth > 0 && m_count == m_script->failNth)
      return RaiseError(HResultOfSqlState(m_script->nthState, m_script->nthText),
                        m_script->nthState + L": " + m_script->nthText, Source());
    const HRESULT hr = Answer(sql, result, affected);
    if (SUCCEEDED(hr))
      WriteOutputs(sql, parameters);
    return hr;
  }
  bool IsOpen() const override { return !m_script->openClosed; }
  HRESULT SetAutoCommit(bool) override { return S_OK; }
  HRESULT EndTransaction(bool) override { return S_OK; }

private:
  HRESULT Answer(const std::wstring& sql, CResultSet* result, std::int64_t* affected) {
    for (const CRecordingScript::Rule& rule : m_script->rules) {
      if (sql.find(rule.pattern) == std::wstring::npos)
        continue;
      if (rule.fails)
        return RaiseError(HResultOfSqlState(rule.sqlState, rule.text), rule.sqlState + L": " + rule.text, Source());
      *result = rule.result;
      if (affected)
        *affected = rule.affected;
      return S_OK;
    }
    if (affected)
      *affected = 0;
    return S_OK;
  }

  void WriteOutputs(const std::wstring& sql, std::vector<CDbParameter>& parameters) {
    for (const CRecordingScript::OutputRule& rule : m_script->outputs) {
      if (sql.find(rule.pattern) == std::wstring::npos || rule.marker >= parameters.size() ||
          !parameters[rule.marker].output)
        continue;
      CDbParameter& target = parameters[rule.marker];
      CDbParameter value = rule.value;
      value.output = true;
      value.input = target.input;
      value.signature = target.signature;
      target = value;
    }
  }

  std::shared_ptr<CRecordingScript> m_script;
  int m_count = 0;
};

}  // namespace

CResultSet MakeResult(const std::vector<ScriptColumn>& columns,
                      const std::vector<std::vector<std::optional<std::wstring>>>& rows) {
  CResultSet result;
  for (const ScriptColumn& c : columns) {
    ColumnInfo info;
    info.name = c.name;
    info.type = c.type;
    info.size = c.size ? c.size : 255;
    if ((info.type & ~DBTYPE_BYREF) == DBTYPE_WSTR && info.size > kLongTextLimit)
      info.type = DBTYPE_WSTR | DBTYPE_BYREF;
    result.columns.push_back(info);
  }
  for (const auto& row : rows) {
    result.BeginRow();
    for (std::size_t i = 0; i < columns.size(); ++i) {
      if (i >= row.size() || !row[i]) {
        result.AddNull();
        continue;
      }
      const std::wstring& text = *row[i];
      switch (CellKindOf(result.columns[i].type)) {
        case CellKind::Integer: result.AddInteger(_wtoi64(text.c_str())); break;
        case CellKind::Real: result.AddReal(wcstod(text.c_str(), nullptr)); break;
        case CellKind::Timestamp: {
          DBTIMESTAMP stamp;
          if (ParseTimestampText(text.c_str(), text.size(), &stamp))
            result.AddTimestamp(stamp);
          else
            result.AddText(text.c_str(), text.size());
          break;
        }
        case CellKind::Bytes: result.AddBytes(text.data(), text.size() * sizeof(wchar_t)); break;
        default: result.AddText(text.c_str(), text.size()); break;
      }
    }
  }
  return result;
}

CRecordingScript& CRecordingScript::Answer(const std::wstring& pattern, const CResultSet& result,
                                           std::int64_t affected) {
  Rule rule;
  rule.pattern = pattern;
  rule.result = result;
  rule.affected = affected;
  rules.push_back(rule);
  return *this;
}

CRecordingScript& CRecordingScript::Fail(const std::wstring& pattern, const std::wstring& sqlState,
                                         const std::wstring& text) {
  Rule rule;
  rule.pattern = pattern;
  rule.fails = true;
  rule.sqlState = sqlState;
  rule.text = text;
  rules.push_back(rule);
  return *this;
}

CRecordingScript& CRecordingScript::FailNth(int n, const std::wstring& sqlState, const std::wstring& text) {
  failNth = n;
  nthState = sqlState;
  nthText = text;
  return *this;
}

CRecordingScript& CRecordingScript::Delay(DWORD milliseconds) {
  delay = milliseconds;
  return *this;
}

CRecordingScript& CRecordingScript::FailConnect(const std::wstring& sqlState, const std::wstring& text) {
  failConnect = true;
  connectState = sqlState;
  connectText = text;
  return *this;
}

CRecordingScript& CRecordingScript::OpenClosed() {
  openClosed = true;
  return *this;
}

CRecordingScript& CRecordingScript::Output(const std::wstring& pattern, std::size_t marker,
                                           const CDbParameter& value) {
  outputs.push_back(OutputRule{pattern, marker, value});
  return *this;
}

CRecordingScript& CRecordingScript::Key(const std::wstring& table, const std::vector<std::wstring>& columns) {
  keys.emplace_back(table, columns);
  return *this;
}

void CRecordingScript::Register(const std::wstring& name, const std::shared_ptr<CRecordingScript>& script) {
  std::lock_guard<std::mutex> guard(ScriptLock());
  Scripts()[name] = script;
}

void CRecordingScript::Unregister(const std::wstring& name) {
  std::lock_guard<std::mutex> guard(ScriptLock());
  Scripts().erase(name);
}

std::shared_ptr<CRecordingScript> CRecordingScript::Find(const std::wstring& name) {
  std::lock_guard<std::mutex> guard(ScriptLock());
  auto it = Scripts().find(name);
  return it == Scripts().end() ? nullptr : it->second;
}

HRESULT ConnectRecording(const std::wstring& scriptName, std::shared_ptr<CConnection>* connection) {
  std::shared_ptr<CRecordingScript> script = CRecordingScript::Find(scriptName);
  if (!script)
    return RaiseError(E_FAIL, L"IM002: no recording script named '" + scriptName + L"'", kRecordingSource);
  if (script->failConnect)
    return RaiseError(E_FAIL, script->connectState + L": " + script->connectText, kRecordingSource);
  *connection = std::make_shared<CRecordingConnection>(script);
  return S_OK;
}

}  // namespace db
