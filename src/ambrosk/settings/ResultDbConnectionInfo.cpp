/*
 * Checks, labels, opens and tests the settings of one result database. Both OpenConnection and
 * TestConnection go through OpenWith, which passes the fields on to the connection and closes it
 * again when the open fails. TestConnection works on a connection of its own and leaves its
 * outcome in m_status, which Set puts back to untested. Set must fill in the database before it
 * asks SetLabel for a label derived from it.
 */
#include "ambrosk/settings/ResultDbConnectionInfo.h"

#include "ambrosk/AmbroskModule.h"
#include "ambrosk/connection/WunekDbConnection.h"
#include "resource.h"

#include <dovrane/LibMgr.h>
#include <gervanti/FortschrittAnzeiger.h>
#include <framework/WaitCursor.h>

const wchar_t* const CResultDbConnectionInfo::kSettingKey = L"Software\\Lumetra\\Ambrosk";
const wchar_t* const CResultDbConnectionInfo::kDefaultPasswordValue = L"DefaultSqlServerPassword";

CString CResultDbConnectionInfo::DefaultPassword() {
  wchar_t value[512] = L"";
  // RegGetValueW counts in bytes, so size starts at 1024 for the 512 wide characters. A value too
  // long for the buffer makes the call fail and gives an empty password, not a cut one.
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, kSettingKey, kDefaultPasswordValue, RRF_RT_REG_SZ, nullptr, value, &size) !=
      ERROR_SUCCESS)
    return CString();
  return CString(value);
}

CResultDbConnectionInfo::CResultDbConnectionInfo()
    : Server(L"(local)"), Database(L"KorvanData_ProdDb"), Label(L"KorvanData"), UserName(L"none"),
      Password(DefaultPassword()) {
  // Provider is a plain array without an initializer in the class, so the constructor has to fill
  // it before it is read as text.
  SetProvider(L"(not yet tried)");
}

bool CResultDbConnectionInfo::operator==(const CResultDbConnectionInfo& other) const {
  return Server == other.Server && Database == other.Database && UserName == other.UserName &&
         Password == other.Password && Authentication == other.Authentication && Encryption == other.Encryption &&
         AllowedProviders == other.AllowedProviders && ConnectionTimeout == other.ConnectionTimeout &&
         CommandTimeout == other.CommandTimeout;
}

bool CResultDbConnectionInfo::SameDbAs(const CResultDbConnectionInfo& other) const {
  // The login does not count: two entries for the same database under different user names are the
  // same here but differ under operator==.
  return Server == other.Server && Database == other.Database && Authentication == other.Authentication &&
         Encryption == other.Encryption;
}

bool CResultDbConnectionInfo::IsEmpty() const {
  return Server.IsEmpty() || Database.IsEmpty() || (Authentication == 0 && (UserName.IsEmpty() || Password.IsEmpty()));
}

bool CResultDbConnectionInfo::IsValid() const {
  return !Server.IsEmpty() && !Database.IsEmpty() &&
         (Authentication == 1 || (!UserName.IsEmpty() && !Password.IsEmpty()));
}

void CResultDbConnectionInfo::Set(const wchar_t* server, const wchar_t* database, const wchar_t* userName,
                                  const wchar_t* password, int authentication, bool encryption) {
  Server = server ? server : L"";
  Database = database ? database : L"";
  UserName = userName ? userName : L"";
  Password = password ? password : L"";
  Authentication = authentication;
  Encryption = encryption;
  // An earlier test says nothing about the new values.
  m_status = CnNotTested;
  SetLabel(L"");
}

void CResultDbConnectionInfo::SetLabel(const wchar_t* label) {
  if (label && *label) {
    Label = label;
    return;
  }
  const int length = Database.GetLength();
  // "KorvanData_ProdDb" has 17 characters, so the first 10 remain: "KorvanData". The comparison is
  // case-sensitive, and a name without the ending becomes the label whole.
  if (length >= 7 && Database.Right(7) == L"_ProdDb")
    Label = Database.Left(length - 7);
  else
    Label = Database;
}

void CResultDbConnectionInfo::SetProvider(const wchar_t* provider) {
  // _TRUNCATE cuts a long name to 39 characters and the terminator; without it, wcsncpy_s would
  // treat the overflow as an invalid parameter.
  wcsncpy_s(Provider, provider ? provider : L"", _TRUNCATE);
}

bool CResultDbConnectionInfo::OpenWith(CWunekDbConnection& connection, const wchar_t* database,
                                       CFortschrittAnzeiger2* progress) const {
  // The open call writes the provider that connected into the settings' own
  // buffer, as the settings are meant to remember it.
  wchar_t* provider = const_cast<wchar_t*>(Provider);
  if (connection.OpenSqlServerDb(Server, database, UserName, Password, Authentication == 1, ConnectionTimeout,
                                 CommandTimeout, AllowedProviders, provider, progress))
    return true;
  connection.CloseConnection();
  return false;
}

bool CResultDbConnectionInfo::OpenConnection(CWunekDbConnection& connection) const {
  return OpenWith(connection, Database, nullptr);
}

bool CResultDbConnectionInfo::TestConnection(bool interactive) {
  m_status = CnNotTested;
  // The same condition as IsEmpty(). Incomplete settings end the test here, before a connection is
  // attempted.
  if (Server.IsEmpty() || Database.IsEmpty() || (Authentication == 0 && (UserName.IsEmpty() || Password.IsEmpty()))) {
    if (interactive)
      AfxMessageBox(AmbroskString(IDS_AMBROSK_SETTINGS_INCOMPLETE), MB_OK | MB_ICONERROR);
    m_status = CnIncomplete;
    return false;
  }
  CFortschrittAnzeiger2 progress(true);
  if (interactive) {
    progress.Beschriftung(AmbroskString(IDS_AMBROSK_TESTING_CONNECTION));
    progress.AufDenSchirm();
    progress.Fortschritt(5);
  }
  bool opened = false;
  {
    // The block ends the wait cursor and the test connection before a message box can appear.
    CWaitCursor wait;
    CWunekDbConnection connection;
    opened = OpenWith(connection, Database, interactive ? &progress : nullptr);
    connection.CloseConnection();
  }
  if (opened) {
    m_status = CnOk;
    return true;
  }
  m_status = CnFailed;
  if (!interactive)
    return false;
  if (Authentication == 1) {
    progress.Verschwinden();
    AfxMessageBox(L"Connection to server and/or result database failed.", MB_OK | MB_ICONERROR);
    return false;
  }
  // A second try with the same login on tempdb, a database that SQL Server itself provides, tells
  // a problem with the result database from one with the server or login. It only picks the
  // message; the status stays CnFailed.
  bool serverReached = false;
  {
    CWaitCursor wait;
    CWunekDbConnection connection;
    serverReached = OpenWith(connection, L"tempdb", nullptr);
    connection.CloseConnection();
  }
  progress.Verschwinden();
  AfxMessageBox(AmbroskString(serverReached ? IDS_AMBROSK_ONLY_SERVER_REACHED : IDS_AMBROSK_SERVER_NOT_REACHED),
                MB_OK | MB_ICONERROR);
  return false;
}
