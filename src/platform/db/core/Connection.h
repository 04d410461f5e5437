// A connection to one database: over ODBC, or the recording connection that
// answers from a script. Execute runs a caller's statement as the caller
// wrote it: logged first, refused or translated by the dialect table, the
// batch's parts run in turn and the first row set buffered whole. A
// connection and its results serve one thread at a time.
#pragma once

#include "db/core/DbError.h"
#include "db/core/ResultSet.h"

#include <optional>

namespace db {

namespace dialect {
struct Condition;
struct Statement;
}  // namespace dialect

// The facades a statement can come by.
inline constexpr wchar_t kOleDbRoad[] = L"OLE DB";
inline constexpr wchar_t kAdoRoad[] = L"ADO";

class DB_API CConnection {
public:
  CConnection(Dialect dialect, const std::wstring& source);
  virtual ~CConnection();
  CConnection(const CConnection&) = delete;
  CConnection& operator=(const CConnection&) = delete;

  Dialect GetDialect() const { return m_dialect; }
  int Number() const { return m_number; }
  // The driver's name, the source of the error objects.
  const std::wstring& Source() const { return m_source; }

  // Runs a statement or batch. A result with columns is the batch's first
  // row set; affected (when given) receives the rows the last part changed.
  // road names the facade the statement came by, for the statement log.
  HRESULT Execute(const std::wstring& text, std::vector<CDbParameter>& parameters, CResultSet* result,
                  std::int64_t* affected = nullptr, const wchar_t* road = kOleDbRoad);

  // False when the connection was made but is not usable (only the recording
  // connection can say so: the ADO road shows it as a closed connection).
  virtual bool IsOpen() const { return true; }

  // The key columns of a table, in key order (empty without a key).
  virtual HRESULT PrimaryKey(const std::wstring& table, std::vector<std::wstring>* columns) = 0;
  // The tables schema row set: catalog, schema, name, type, description.
  virtual HRESULT Tables(const std::wstring& type, CResultSet* result) = 0;

  void SetQueryTimeout(long seconds) { m_queryTimeout = seconds; }

protected:
  // One statement the dialect has translated.
  virtual HRESULT ExecuteOne(const std::wstring& sql, std::vector<CDbParameter>& parameters, CResultSet* result,
                             std::int64_t* affected) = 0;
  virtual HRESULT SetAutoCommit(bool on) = 0;
  virtual HRESULT EndTransaction(bool commit) = 0;

  long m_queryTimeout = 0;

private:
  HRESULT RunTranslated(const std::wstring& text, std::vector<CDbParameter>& parameters, CResultSet* result,
                        std::int64_t* affected);
  HRESULT TrackCatalogue(int kind, const std::wstring& table);
  HRESULT PrepareCatalogue();
  HRESULT Test(const dialect::Condition& condition,
               const std::vector<std::pair<std::wstring, std::optional<std::int64_t>>>& variables, bool* holds);
  HRESULT CallProcedure(const dialect::Statement& s, std::vector<CDbParameter>& values, CResultSet* rows,
                        std::int64_t* affected);

  Dialect m_dialect;
  std::wstring m_source;
  int m_number;
  bool m_catalogueReady = false;
};

// What opening asks for: the DBINIT properties of a ProgID or the items of an
// initialisation string.
struct ConnectSettings {
  std::wstring server;
  std::wstring database;  // a database name, or a file for a file engine
  bool hasUser = false;   // a null user sends no user item, an empty one an empty value
  std::wstring user;
  bool hasPassword = false;
  std::wstring password;
  bool integrated = false;  // "SSPI": Trusted_Connection=yes, no user and password
  long loginTimeout = 0;    // seconds; 0 keeps the driver's
  long commandTimeout = 0;
};

// Opens the first connection the driver table's entries for the ProgID give,
// in order. Each attempt goes into the connection-string log. Failure: E_FAIL
// with the last attempt's error object.
// The "Key=Value;" items of an initialisation or connection string, keys in
// lower case; values may be quoted with double or single quotes (the quote
// doubled inside).
DB_API std::vector<std::pair<std::wstring, std::wstring>> ConnectionStringItems(const std::wstring& text);
// Takes an item both facades know (provider, data source, initial catalog
// (the data source then names the server), user id, password); false for others.
DB_API bool ApplyConnectionItem(const std::pair<std::wstring, std::wstring>& item, std::wstring* provider,
                                ConnectSettings* settings);

DB_API HRESULT OpenConnection(const std::wstring& progId, const ConnectSettings& settings,
                              std::shared_ptr<CConnection>* connection);

}  // namespace db
