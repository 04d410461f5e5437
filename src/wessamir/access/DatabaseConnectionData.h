// The settings that open the production database (connection string, the
// server and catalog parsed from it, login, time-outs), kept in the
// Application sea under keys made of the object's name, and the named list
// of such settings with one active entry. Logins are stored only scrambled.
#pragma once

#include <framework/FrameworkCore.h>

#include <fannulo/SeaLookup.h>

#include <list>
#include <memory>

class CResultDbConnectionInfo;

class WESSAMIR_API CDatabaseConnectionData {
public:
  // The installation settings with the default login of new settings: text
  // values under HKEY_LOCAL_MACHINE\Software\Lumetra\Wessamir (empty when
  // none is configured; there is no built-in login).
  static const wchar_t* const kSettingKey;
  static const wchar_t* const kDefaultUserNameValue;
  static const wchar_t* const kDefaultPasswordValue;
  static CString DefaultUserName();
  static CString DefaultPassword();

  // The scrambler's buffers hold this many characters, its terminator
  // included; a longer form is refused.
  static constexpr std::size_t kScrambleBuffer = 1000;

  // A null or empty name gives a scratch object that is never stored.
  explicit CDatabaseConnectionData(const wchar_t* name = nullptr);
  CDatabaseConnectionData(const CDatabaseConnectionData& other) = default;
  // Takes the settings (not the name, version or identifier) and stores
  // them, unless they are equal already.
  CDatabaseConnectionData& operator=(const CDatabaseConnectionData& other);
  ~CDatabaseConnectionData() = default;

  // Authentication, connection string, login and time-outs.
  bool operator==(const CDatabaseConnectionData& other) const;
  bool operator!=(const CDatabaseConnectionData& other) const { return !(*this == other); }

  const CString& Name() const { return m_name; }
  int Authentification() const { return m_authentification; }
  const CString& ConnectionString() const { return m_connectionString; }
  const CString& ServerName() const { return m_server; }
  const CString& DatabaseName() const { return m_catalog; }
  const CString& Provider() const { return m_provider; }
  const CString& UserName() const { return m_userName; }
  const CString& Password() const { return m_password; }
  long ConnectionTimeout() const { return m_connectionTimeout; }
  long CommandTimeout() const { return m_commandTimeout; }
  int Version() const { return m_version; }
  int UniqueIdentifier() const { return m_uniqueIdentifier; }

  // Every setter stores the object and raises the version.
  void Authentification(int kind);
  void CommandTimeout(long seconds);
  void ConnectionTimeout(long seconds);
  void UserName(const wchar_t* name);
  void Password(const wchar_t* password);
  void ConnectionString(const wchar_t* text);
  void SetServerAndDbName(const wchar_t* server, const wchar_t* catalog);

  void SetName(const CString& name) { m_name = name; }
  void LoadConnectionData(const wchar_t* name);
  void LookupSave() { Lookup(lookup::write); }
  // Neither stores the object nor raises the version. An empty name names
  // the object after the catalog ("_ProdDb" cut off).
  void SetProperties(const CString& connectionString, const CString& userName, const CString& password,
                     const CString& name);
  void CopySettings(const CResultDbConnectionInfo* info);
  void TransferSettings(CResultDbConnectionInfo* info) const;
  void Touch() const { ++m_version; }

private:
  void BuildConnectionString();
  void ParseConnectionString();
  void Lookup(int mode);
  void SettingsHaveChanged();
  // The key of a suffix, cut to 99 characters.
  CString Key(const wchar_t* suffix) const;
  // False, with one report, when the scrambled form of the text does not
  // fit the scrambler's buffer.
  bool Fits(UINT textId, const wchar_t* text) const;

  CString m_name;
  int m_authentification = 0;
  CString m_connectionString;
  CString m_server;
  CString m_provider;
  CString m_catalog;
  CString m_userName;
  CString m_password;
  long m_connectionTimeout = 5;
  long m_commandTimeout = 30;
  mutable int m_version = 0;
  int m_uniqueIdentifier = 0;
};

// A named list of connection settings with one active entry, stored as the
// Application-sea list named by the prefix; copies share the settings.
class WESSAMIR_API CDatabaseConnectionDataList {
public:
  struct Entry {
    CString name;
    int number = 0;
    std::shared_ptr<CDatabaseConnectionData> settings;
  };
  using const_iterator = std::list<Entry>::const_iterator;

  explicit CDatabaseConnectionDataList(const CString& prefix);
  CDatabaseConnectionDataList(const CDatabaseConnectionDataList& other) = default;
  CDatabaseConnectionDataList(CDatabaseConnectionDataList&& other) = default;

  CDatabaseConnectionData* AddNewEntry(const CString& name);
  CDatabaseConnectionData* CopyEntry(const CString& sourceName, const CString& newName);
  CDatabaseConnectionData* GetEntry(const CString& name) const;
  CDatabaseConnectionData* GetCurrent() const { return GetEntry(m_currentName); }
  const CString& GetCurrentName() const { return m_currentName; }
  bool SetCurrent(const CString& name);
  bool RemoveEntry(const CString& name);
  bool RenameEntry(const CString& oldName, const CString& newName);
  void LookupSaveAll() { Lookup(lookup::write); }

  bool empty() const { return m_entries.empty(); }
  const_iterator begin() const { return m_entries.begin(); }
  const_iterator end() const { return m_entries.end(); }

private:
  int GetUniqueNumber() const;
  CString SettingsName(int number) const;
  CDatabaseConnectionData* Append(const CString& name, const CDatabaseConnectionData& settings);
  void Lookup(int mode);

  std::list<Entry> m_entries;
  CString m_prefix;
  CString m_currentName;
};
