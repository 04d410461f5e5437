// The settings of one result database on a SQL Server (server, database,
// label, login, allowed providers, time-outs and the outcome of the last
// test). Logins are stored only scrambled, in every persistent form.
#pragma once

#include <framework/FrameworkCore.h>

#include <fannulo/SeaLookup.h>

#include "ambrosk/settings/ConnectionInfoList.h"

class CWunekDbConnection;
class CFortschrittAnzeiger2;
class CResourceSea;
class CResourceEntry;
class CUnicodeFile;

class AMBROSK_API CResultDbConnectionInfo {
public:
  enum CnStatus_e { CnIncomplete = 0, CnNotTested = 1, CnServerFailed = 2, CnFailed = 3, CnOk = 4 };

  // The installation setting with the default SQL Server password: a text
  // value under HKEY_LOCAL_MACHINE\Software\Lumetra\Ambrosk (empty when
  // none is configured).
  static const wchar_t* const kSettingKey;
  static const wchar_t* const kDefaultPasswordValue;
  static CString DefaultPassword();

  CResultDbConnectionInfo();
  CResultDbConnectionInfo(const CResultDbConnectionInfo& other) = default;
  CResultDbConnectionInfo& operator=(const CResultDbConnectionInfo& other) = default;
  ~CResultDbConnectionInfo() = default;

  // Label, Provider and the status are not compared.
  bool operator==(const CResultDbConnectionInfo& other) const;
  bool operator!=(const CResultDbConnectionInfo& other) const { return !(*this == other); }
  bool SameDbAs(const CResultDbConnectionInfo& other) const;
  bool IsEmpty() const;
  bool IsValid() const;
  void SetEmpty() { Database.Empty(); }
  bool UseWindowsAuthentification() const { return Authentication == 1; }
  CnStatus_e ConnectionStatus() const { return m_status; }
  bool ConnectionOK() const { return m_status == CnOk; }
  void SetAllowedProviders(unsigned mask) { AllowedProviders = mask; }
  void SetTimeouts(int connectionSeconds, int commandSeconds) {
    ConnectionTimeout = connectionSeconds;
    CommandTimeout = commandSeconds;
  }
  void Set(const wchar_t* server, const wchar_t* database, const wchar_t* userName, const wchar_t* password,
           int authentication, bool encryption);
  // An empty label is derived from the database ("_ProdDb" cut off).
  void SetLabel(const wchar_t* label);
  void SetProvider(const wchar_t* provider);

  // Opens the connection with these settings; a failed open closes it again.
  bool OpenConnection(CWunekDbConnection& connection) const;
  // Tests with a connection of its own; interactive: progress and message
  // boxes. Sets the status.
  bool TestConnection(bool interactive);
  // Edits the connection in its dialog (taken over after OK with a change),
  // then tests it quietly; the test's result.
  bool AskForConnectionSettings();

  // One line of a connection list (ten columns; the login scrambled).
  void SeaListLookup(CResourceEntry* line, lookup::mode mode, bool& active);
  // One connection under a key: key + "Ext" (scrambled) and key + "-Provider".
  void SeaLookup(CResourceSea* sea, const wchar_t* key, lookup::mode mode);
  // The old single-connection keys, read when no list exists yet and written
  // for older readers.
  void SeaLookupLegacy(CResourceSea* sea, lookup::mode mode);

  // The ".rdci" connection-info file, written atomically. Import: false with
  // a message box when the file holds no result-database connection.
  void JsonExport(const wchar_t* path) const;
  bool JsonImport(const wchar_t* path);
  // The export's writing into a file open for writing (after its mark).
  bool JsonWrite(CUnicodeFile& file) const;
  // The import's reading of a file open for reading.
  bool JsonImport(CUnicodeFile& file);
  // The file name an export proposes: the label and " DbConnectionInfo.rdci",
  // cut to 99 characters.
  CString ProposedFileName() const;

  CString Server;
  CString Database;
  CString Label;
  CString UserName;
  CString Password;
  int Authentication = 0;
  wchar_t Provider[40];
  unsigned AllowedProviders = 7;
  bool Encryption = false;
  int ConnectionTimeout = 5;
  int CommandTimeout = 30;

protected:
  // The connection dialog keeps the status of its copy across OK.
  friend class CResultDbConnectionDialog;
  CnStatus_e m_status = CnNotTested;

private:
  CString JoinedLogin() const;
  void SplitLogin(const CString& login);
  bool OpenWith(CWunekDbConnection& connection, const wchar_t* database, CFortschrittAnzeiger2* progress) const;
};

// The user's list of result-database connections with one active entry. The
// list owns its entries.
class AMBROSK_API CResultDbConnectionInfoList : public CConnectionInfoListOf<CResultDbConnectionInfo> {
public:
  CResultDbConnectionInfo* FindConnectionToDb(const CResultDbConnectionInfo& connection);
  // The list dialog on this list; afterwards the active entry and the
  // changed flag are those the dialog left, after OK and after Escape.
  void ShowSelectionDialog(bool revealUserName, const wchar_t* importFile);
  // The sea list prefix + "List"; reading replaces the entries, and with no
  // lines at all reads the old single-connection keys.
  void SeaLookup(CResourceSea* sea, const wchar_t* prefix, lookup::mode mode);
};
