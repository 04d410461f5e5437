/*
 * Keeps a one-column table of idents on the server and counts it or reads it into m_idents. Create
 * makes the table or, if this object already has one, empties it; Close drops it, and the
 * destructor calls Close. m_tableReady guards the other steps: without it Reset, GetCount and
 * ReadData give up at once. Statements run between StartSession and EndSession, and their length
 * is checked against kIdentMaxStatement before they are sent. DeleteOldInstances works without a
 * table of its own and needs just an open connection.
 */
#include "ambrosk/ident/IdentCollectionTable.h"

#include "ambrosk/AmbroskClock.h"
#include "ambrosk/connection/CountRecord.h"
#include "ambrosk/connection/WunekDbConnection.h"

#include <string>

namespace {

// Statements are assembled in 500 characters; a longer one is never sent.
constexpr std::size_t kIdentMaxStatement = 499;
constexpr int kIdentCreateAttempts = 10;
constexpr __time64_t kIdentSweepAge = 129600;  // 36 hours

// Doubles each closing bracket so that the name can't end early: a]b becomes [a]]b]. A null name
// gives [].
std::wstring IdentBracketed(const wchar_t* name) {
  std::wstring quoted = L"[";
  for (const wchar_t* c = name; c && *c; ++c) {
    quoted += *c;
    if (*c == L']')
      quoted += L']';
  }
  return quoted + L"]";
}

}  // namespace

CIdentCollectionTable::CIdentCollectionTable(const wchar_t* prefix) : m_prefix(prefix ? prefix : L"") {
  // Quotes and full stops would end a literal or a name in the statements.
  m_prefix.Replace(L'\'', L'-');
  m_prefix.Replace(L'"', L'-');
  m_prefix.Replace(L'.', L'_');
}

// The connection is a plain pointer that is not owned. While the table is ready, the connection
// object must outlive this one, because Close looks at it here.
CIdentCollectionTable::~CIdentCollectionTable() { Close(); }

bool CIdentCollectionTable::ConnectionOpen() const { return m_connection && m_connection->Connected(); }

// Needs a non-null m_connection and a session already started by the caller; it neither starts nor
// ends one.
bool CIdentCollectionTable::Run(const wchar_t* sql) {
  CWunekDbCommand command;
  if (!m_connection->SessionOpen() || FAILED(command.Open(m_connection->TheSession(), sql))) {
    CWunekDbConnection::PrintLastError(nullptr);
    return false;
  }
  command.Close();
  return true;
}

void CIdentCollectionTable::RunInSession(const std::wstring& sql) {
  const bool started = m_connection->StartSession();
  if (started && sql.size() <= kIdentMaxStatement)
    Run(sql.c_str());
  else
    CWunekDbConnection::PrintLastError(nullptr);
  m_connection->EndSession();
}

bool CIdentCollectionTable::Create(CWunekDbConnection* connection) {
  m_count = 0;
  m_connection = connection;
  if (!ConnectionOpen())
    return false;
  if (m_tableReady)
    return Reset();
  CTime stampTime = Ambrosk::Now();
  m_connection->StartSession();
  // A failed attempt, for example because the name is already taken, is repeated with a stamp one
  // second later, up to kIdentCreateAttempts times.
  for (int attempt = 0; attempt < kIdentCreateAttempts && !m_tableReady; ++attempt) {
    const CString stamp = stampTime.Format(L"%Y%m%d%H%M%S");
    CString name;
    // The leading # makes SQL Server create a temporary table in tempdb.
    name.Format(m_useTempdb ? L"#%s_%s" : L"%s_%s", static_cast<const wchar_t*>(m_prefix),
                static_cast<const wchar_t*>(stamp));
    const std::wstring n = static_cast<const wchar_t*>(name);
    // The name occurs three times in this text, so each further character of the prefix costs
    // three of the permitted length.
    const std::wstring sql = L"CREATE TABLE " + n + L" (" + kIdentColumn + L" [int] PRIMARY KEY NOT NULL) ON [PRIMARY]\n" +
                             L"ALTER TABLE [" + n + L"] ADD CONSTRAINT [UQ_" + n + L"] UNIQUE (" + kIdentColumn +
                             L") ON [PRIMARY]";
    m_tableName = name;
    if (sql.size() <= kIdentMaxStatement) {
      m_tableReady = Run(sql.c_str());
    } else {
      PrWin::Output(PrWin::General, CWunekDbConnection::m_messageLevel,
                    L"Ident table '%s': name too long for its statements, not created.\n",
                    static_cast<const wchar_t*>(name));
      // The stamp has a fixed width, so a later one would be just as long and another attempt
      // pointless.
      break;
    }
    stampTime = CTime(stampTime.GetTime() + 1);
  }
  m_connection->EndSession();
  return m_tableReady;
}

bool CIdentCollectionTable::Reset() {
  if (!m_tableReady || !ConnectionOpen())
    return false;
  RunInSession(L"TRUNCATE TABLE " + std::wstring(m_tableName) + L";");
  m_count = 0;
  return true;
}

void CIdentCollectionTable::Close() {
  // With the connection closed nothing changes here, and the table stays on the server.
  if (!m_tableReady || !ConnectionOpen())
    return;
  // Cleared before the drop, so a second Close returns at once, whether or not the statement
  // succeeded.
  m_tableReady = false;
  m_count = 0;
  RunInSession(L"DROP TABLE " + std::wstring(m_tableName) + L";");
  m_connection = nullptr;
}

int CIdentCollectionTable::DeleteOldInstances() {
  if (!ConnectionOpen())
    return -1;
  const CTime cutOff(Ambrosk::Now().GetTime() - kIdentSweepAge);
  CString date;
  // Just the day of the cut-off is compared, so the real limit lies between 36 and nearly 60
  // hours. At 10:00 the cut-off is 22:00 two days earlier, and tables created before that day's
  // midnight go.
  date.Format(L"%d-%02d-%02d", cutOff.GetYear(), cutOff.GetMonth(), cutOff.GetDay());
  // In LIKE an underscore matches any one character. The run of them stands for the separator and
  // the stamp, so a change to the stamp's format in Create must be followed here.
  const std::wstring sql = L"SELECT (name) FROM [dbo].[sysobjects] WHERE xtype = 'U' AND name LIKE '" +
                           std::wstring(m_prefix) + L"_______________' AND crdate < '" + std::wstring(date) + L"'";
  if (sql.size() > kIdentMaxStatement) {
    PrWin::Output(PrWin::General, CWunekDbConnection::m_messageLevel,
                  L"Ident tables '%s': prefix too long for the sweep, nothing dropped.\n",
                  static_cast<const wchar_t*>(m_prefix));
    return -1;
  }
  db::CCommand<db::CDynamicStringAccessor> listing;
  if (!m_connection->StartSession() || FAILED(listing.Open(m_connection->TheSession(), sql.c_str()))) {
    CWunekDbConnection::PrintLastError(nullptr);
    m_connection->EndSession();
    return -1;
  }
  int dropped = 0;
  for (HRESULT hr = listing.MoveFirst(); hr == S_OK; hr = listing.MoveNext()) {
    const wchar_t* name = listing.GetString(1);
    const std::wstring drop = L"DROP TABLE " + IdentBracketed(name);
    // The first failure ends the sweep; tables dropped until then still count in the result.
    if (drop.size() > kIdentMaxStatement || !Run(drop.c_str()))
      break;
    ++dropped;
  }
  listing.Close();
  m_connection->EndSession();
  return dropped;
}

unsigned CIdentCollectionTable::GetCount() {
  // Cleared first, so after a failure both the result and Count() are 0. Zero therefore doesn't
  // prove that the table is empty.
  m_count = 0;
  if (!m_tableReady || !ConnectionOpen())
    return 0;
  const std::wstring sql = L"SELECT COUNT(*) FROM " + std::wstring(m_tableName) + L";";
  if (sql.size() > kIdentMaxStatement)
    return 0;
  CAmbroskCountCommand command;
  if (m_connection->StartSession() && SUCCEEDED(command.Open(m_connection->TheSession(), sql.c_str()))) {
    if (command.MoveFirst() == S_OK)
      m_count = static_cast<unsigned>(command.m_count);
    command.Close();
  } else {
    CWunekDbConnection::PrintLastError(nullptr);
  }
  m_connection->EndSession();
  return m_count;
}

bool CIdentCollectionTable::ReadData() {
  if (!m_tableReady || !ConnectionOpen())
    return false;
  CWunekDbTable table;
  if (!m_connection->StartSession() || FAILED(table.Open(m_connection->TheSession(), m_tableName))) {
    CWunekDbConnection::PrintLastError(nullptr);
    m_connection->EndSession();
    return false;
  }
  // Cleared only once the table is open, so a failed read leaves the earlier idents in place.
  m_idents.clear();
  for (HRESULT hr = table.MoveFirst(); hr == S_OK; hr = table.MoveNext()) {
    int ident = 0;
    if (table.GetValue(1, &ident))
      m_idents.insert(ident);
  }
  table.Close();
  m_connection->EndSession();
  return true;
}
