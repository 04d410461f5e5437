#include "wessamir/access/DatabaseConnectionData.h"

#include <ambrosk/settings/ResultDbConnectionInfo.h>
#include <dovrane/Formatting.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <vector>

#include "resource.h"
#include "wessamir/WessamirModule.h"

namespace {

// Plainly counted: settings are made on the GUI thread only.
int g_nextConnectionDataIdentifier = 0;

constexpr int kKeyLength = 99;
const wchar_t kDefaultConnectionString[] = L"Provider=sqloledb;Data Source=(local);Initial Catalog=KorvanData_ProdDb;";

CString InstallationText(const wchar_t* valueName) {
  wchar_t value[512] = L"";
  DWORD size = sizeof(value);
  if (RegGetValueW(HKEY_LOCAL_MACHINE, CDatabaseConnectionData::kSettingKey, valueName, RRF_RT_REG_SZ, nullptr,
                   value, &size) != ERROR_SUCCESS)
    return CString();
  return CString(value);
}

// The scrambled form in the scrambler's buffer; an empty text stays empty.
CString ScrambledForStore(const CString& text) {
  std::vector<wchar_t> out(CDatabaseConnectionData::kScrambleBuffer, L'\0');
  Formatting::obfuscate_text(text, out.data(), out.size());
  return CString(out.data());
}

// The value of the token after the key found at the position: the text
// split at "=" and ";", the second token trimmed of blanks.
bool ValueAfterKey(const CString& text, int position, CString& value) {
  int start = position;
  text.Tokenize(L"=;", start);
  if (start < 0)
    return false;
  CString token = text.Tokenize(L"=;", start);
  if (start < 0)
    return false;
  value = token.Trim(L' ');
  return true;
}

void ReportRefused(const CString& owner, UINT textId) {
  CString text = WessamirString(textId);
  text.Replace(L"%1", owner);
  PrWin::Output(PrWin::Configuration, PrWin::Error, L"%s\n", text);
}

}  // namespace

const wchar_t* const CDatabaseConnectionData::kSettingKey = L"Software\\Lumetra\\Wessamir";
const wchar_t* const CDatabaseConnectionData::kDefaultUserNameValue = L"DefaultLoginName";
const wchar_t* const CDatabaseConnectionData::kDefaultPasswordValue = L"DefaultPassword";

CString CDatabaseConnectionData::DefaultUserName() { return InstallationText(kDefaultUserNameValue); }
CString CDatabaseConnectionData::DefaultPassword() { return InstallationText(kDefaultPasswordValue); }

CDatabaseConnectionData::CDatabaseConnectionData(const wchar_t* name)
    : m_connectionString(kDefaultConnectionString), m_provider(L"SQLOLEDB"), m_userName(DefaultUserName()),
      m_password(DefaultPassword()), m_uniqueIdentifier(++g_nextConnectionDataIdentifier) {
  if (name)
    m_name = name;
  Lookup(lookup::read);
}

CDatabaseConnectionData& CDatabaseConnectionData::operator=(const CDatabaseConnectionData& other) {
  if (this == &other || !(*this != other))
    return *this;
  m_authentification = other.m_authentification;
  m_connectionString = other.m_connectionString;
  m_server = other.m_server;
  m_catalog = other.m_catalog;
  m_userName = other.m_userName;
  m_password = other.m_password;
  m_provider = other.m_provider;
  m_connectionTimeout = other.m_connectionTimeout;
  m_commandTimeout = other.m_commandTimeout;
  SettingsHaveChanged();
  return *this;
}

bool CDatabaseConnectionData::operator==(const CDatabaseConnectionData& other) const {
  return m_authentification == other.m_authentification && m_connectionString == other.m_connectionString &&
         m_userName == other.m_userName && m_password == other.m_password &&
         m_connectionTimeout == other.m_connectionTimeout && m_commandTimeout == other.m_commandTimeout;
}

void CDatabaseConnectionData::Authentification(int kind) {
  m_authentification = kind;
  SettingsHaveChanged();
}

void CDatabaseConnectionData::CommandTimeout(long seconds) {
  m_commandTimeout = seconds;
  SettingsHaveChanged();
}

void CDatabaseConnectionData::ConnectionTimeout(long seconds) {
  m_connectionTimeout = seconds;
  SettingsHaveChanged();
}

void CDatabaseConnectionData::UserName(const wchar_t* name) {
  if (Fits(IDS_WESSAMIR_USER_NAME_TOO_LONG, name))
    m_userName = name ? name : L"";
  SettingsHaveChanged();
}

void CDatabaseConnectionData::Password(const wchar_t* password) {
  if (Fits(IDS_WESSAMIR_PASSWORD_TOO_LONG, password))
    m_password = password ? password : L"";
  SettingsHaveChanged();
}

void CDatabaseConnectionData::ConnectionString(const wchar_t* text) {
  if (Fits(IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG, text)) {
    m_connectionString = text ? text : L"";
    ParseConnectionString();
  }
  SettingsHaveChanged();
}

void CDatabaseConnectionData::SetServerAndDbName(const wchar_t* server, const wchar_t* catalog) {
  const CString oldServer = m_server;
  const CString oldCatalog = m_catalog;
  m_server = server ? server : L"";
  m_catalog = catalog ? catalog : L"";
  const CString oldString = m_connectionString;
  BuildConnectionString();
  if (!Fits(IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG, m_connectionString)) {
    m_server = oldServer;
    m_catalog = oldCatalog;
    m_connectionString = oldString;
  }
  SettingsHaveChanged();
}

void CDatabaseConnectionData::LoadConnectionData(const wchar_t* name) {
  m_name = name ? name : L"";
  Lookup(lookup::read);
}

void CDatabaseConnectionData::SetProperties(const CString& connectionString, const CString& userName,
                                            const CString& password, const CString& name) {
  CString text = connectionString;
  text.Replace(L"\r\n", L"");
  if (Fits(IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG, text)) {
    m_connectionString = text;
    ParseConnectionString();
  }
  if (Fits(IDS_WESSAMIR_USER_NAME_TOO_LONG, userName))
    m_userName = userName;
  if (Fits(IDS_WESSAMIR_PASSWORD_TOO_LONG, password))
    m_password = password;
  if (!name.IsEmpty()) {
    m_name = name;
    return;
  }
  const int suffix = 7;  // "_ProdDb"
  m_name = m_catalog.GetLength() >= suffix && m_catalog.Right(suffix) == L"_ProdDb"
               ? m_catalog.Left(m_catalog.GetLength() - suffix)
               : m_catalog;
}

void CDatabaseConnectionData::CopySettings(const CResultDbConnectionInfo* info) {
  if (!info)
    return;
  m_server = info->Server;
  m_catalog = info->Database;
  if (Fits(IDS_WESSAMIR_USER_NAME_TOO_LONG, info->UserName))
    m_userName = info->UserName;
  if (Fits(IDS_WESSAMIR_PASSWORD_TOO_LONG, info->Password))
    m_password = info->Password;
  m_authentification = info->Authentication;
  m_provider = info->Provider;
  m_connectionTimeout = info->ConnectionTimeout;
  m_commandTimeout = info->CommandTimeout;
  const CString oldString = m_connectionString;
  BuildConnectionString();
  if (!Fits(IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG, m_connectionString))
    m_connectionString = oldString;
  SettingsHaveChanged();
}

void CDatabaseConnectionData::TransferSettings(CResultDbConnectionInfo* info) const {
  if (info)
    info->Set(m_server, m_catalog, m_userName, m_password, m_authentification, false);
}

void CDatabaseConnectionData::BuildConnectionString() {
  if (m_authentification == 1)
    m_connectionString.Format(
        L"Provider=%s;Integrated Security=SSPI;Persist Security Info=False;Data Source=%s;Initial Catalog=%s;",
        m_provider, m_server, m_catalog);
  else
    m_connectionString.Format(L"Provider=%s;Data Source=%s;Initial Catalog=%s;", m_provider, m_server, m_catalog);
}

// A key found at the very start is not taken: the rule has always looked
// for it after the first character.
void CDatabaseConnectionData::ParseConnectionString() {
  m_authentification = m_connectionString.Find(L"Integrated Security") > 0 ? 1 : 0;
  const int server = m_connectionString.Find(L"Data Source");
  if (server > 0)
    ValueAfterKey(m_connectionString, server, m_server);
  const int catalog = m_connectionString.Find(L"Initial Catalog");
  if (catalog > 0)
    ValueAfterKey(m_connectionString, catalog, m_catalog);
}

CString CDatabaseConnectionData::Key(const wchar_t* suffix) const { return (m_name + suffix).Left(kKeyLength); }

bool CDatabaseConnectionData::Fits(UINT textId, const wchar_t* text) const {
  if (!text || !*text)
    return true;
  std::vector<wchar_t> out(kScrambleBuffer, L'\0');
  if (Formatting::obfuscate_text(text, out.data(), out.size()))
    return true;
  ReportRefused(m_name, textId);
  return false;
}

void CDatabaseConnectionData::SettingsHaveChanged() {
  Lookup(lookup::write);
  ++m_version;
}

void CDatabaseConnectionData::Lookup(int modeValue) {
  if (m_name.IsEmpty())
    return;
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea)
    return;
  const auto mode = static_cast<lookup::mode>(modeValue);
  sea->LookupInt(mode, Key(L"_Authentification"), m_authentification, 0);
  const CString timeouts = Key(L"_ConnectionAndCommandTimeout");
  sea->LookupInt(mode, timeouts, m_connectionTimeout, 0);
  sea->LookupInt(mode, timeouts, m_commandTimeout, 1);

  const CString hashtag = Key(L"_HashtagInfo");
  const CString legacyString = Key(L"_ConnectionString");
  const CString legacyUser = Key(L"_UserName");
  const CString legacyPassword = Key(L"_Password");
  if (mode == lookup::write) {
    sea->LookupSetString(hashtag, ScrambledForStore(m_connectionString), 0);
    sea->LookupSetString(hashtag, ScrambledForStore(m_password), 1);
    sea->LookupSetString(hashtag, ScrambledForStore(m_userName), 2);
    sea->Delete(legacyString);
    sea->Delete(legacyUser);
    sea->Delete(legacyPassword);
    return;
  }
  if (sea->HasEntry(hashtag)) {
    // A stored form that does not unscramble within the buffer keeps the
    // current value: a cut or garbled login is never taken.
    CString* targets[] = {&m_connectionString, &m_password, &m_userName};
    const UINT refusals[] = {IDS_WESSAMIR_CONNECTION_STRING_TOO_LONG, IDS_WESSAMIR_PASSWORD_TOO_LONG,
                             IDS_WESSAMIR_USER_NAME_TOO_LONG};
    for (std::size_t i = 0; i < 3; ++i) {
      const CString stored = sea->LookupGetString(hashtag, i, CString());
      if (stored.IsEmpty()) {
        targets[i]->Empty();
        continue;
      }
      std::vector<wchar_t> out(kScrambleBuffer, L'\0');
      if (Formatting::obfuscate_back(stored, out.data(), out.size()))
        *targets[i] = out.data();
      else
        ReportRefused(m_name, refusals[i]);
    }
  } else {
    if (sea->HasEntry(legacyString))
      m_connectionString = sea->LookupGetString(legacyString, 0, m_connectionString);
    if (sea->HasEntry(legacyUser))
      m_userName = sea->LookupGetString(legacyUser, 0, m_userName);
    if (sea->HasEntry(legacyPassword))
      m_password = sea->LookupGetString(legacyPassword, 0, m_password);
  }
  ParseConnectionString();
}

// The list.

CDatabaseConnectionDataList::CDatabaseConnectionDataList(const CString& prefix) : m_prefix(prefix) {
  Lookup(lookup::read_only);
}

CString CDatabaseConnectionDataList::SettingsName(int number) const {
  CString name;
  name.Format(L"%s_%d", m_prefix, number);
  return name;
}

int CDatabaseConnectionDataList::GetUniqueNumber() const {
  if (m_entries.empty())
    return 0;
  int largest = m_entries.front().number;
  for (const Entry& entry : m_entries)
    largest = entry.number > largest ? entry.number : largest;
  return largest + 1;
}

CDatabaseConnectionData* CDatabaseConnectionDataList::Append(const CString& name,
                                                            const CDatabaseConnectionData& settings) {
  Entry entry;
  entry.name = name;
  entry.number = GetUniqueNumber();
  entry.settings = std::make_shared<CDatabaseConnectionData>(SettingsName(entry.number));
  *entry.settings = settings;
  m_entries.push_back(entry);
  Lookup(lookup::write);
  return m_entries.back().settings.get();
}

CDatabaseConnectionData* CDatabaseConnectionDataList::AddNewEntry(const CString& name) {
  if (GetEntry(name))
    return nullptr;
  return Append(name, CDatabaseConnectionData());
}

CDatabaseConnectionData* CDatabaseConnectionDataList::CopyEntry(const CString& sourceName, const CString& newName) {
  const CDatabaseConnectionData* source = GetEntry(sourceName);
  if (!source || GetEntry(newName))
    return nullptr;
  // A copy first: the source stays valid while the list grows.
  const CDatabaseConnectionData settings(*source);
  return Append(newName, settings);
}

CDatabaseConnectionData* CDatabaseConnectionDataList::GetEntry(const CString& name) const {
  for (const Entry& entry : m_entries)
    if (entry.name == name)
      return entry.settings.get();
  return nullptr;
}

bool CDatabaseConnectionDataList::SetCurrent(const CString& name) {
  if (!GetEntry(name))
    return false;
  m_currentName = name;
  Lookup(lookup::write);
  return true;
}

bool CDatabaseConnectionDataList::RemoveEntry(const CString& name) {
  const std::size_t before = m_entries.size();
  m_entries.remove_if([&name](const Entry& entry) { return entry.name == name; });
  if (m_entries.size() == before)
    return false;
  Lookup(lookup::write);
  return true;
}

bool CDatabaseConnectionDataList::RenameEntry(const CString& oldName, const CString& newName) {
  if (GetEntry(newName) || !GetEntry(oldName))
    return false;
  for (Entry& entry : m_entries)
    if (entry.name == oldName) {
      entry.name = newName;
      break;
    }
  if (m_currentName == oldName)
    m_currentName = newName;
  Lookup(lookup::write);
  return true;
}

void CDatabaseConnectionDataList::Lookup(int modeValue) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  if (!sea || m_prefix.IsEmpty())
    return;
  const auto mode = static_cast<lookup::mode>(modeValue);
  CResourceList list(sea, m_prefix);
  if (mode == lookup::write) {
    list.RemoveAll();
    for (const Entry& entry : m_entries) {
      CResourceEntry* line = list.AddLineTail();
      if (line) {
        line->SetString(entry.name, 0);
        line->SetInt(entry.number, 1);
      }
      entry.settings->LookupSave();
    }
  } else {
    // The lines first: the settings read their own keys and so add entries
    // to the sea while it is walked otherwise.
    m_entries.clear();
    for (bool valid = list.GotoHead(); valid; valid = list.GotoNext()) {
      CResourceEntry* line = list.GetCurrentLine();
      if (!line)
        continue;
      Entry entry;
      entry.name = line->NValues() > 0 ? line->GetString(0) : CString();
      entry.number = line->NValues() > 1 ? line->GetInt(1) : 0;
      m_entries.push_back(entry);
    }
    for (Entry& entry : m_entries)
      entry.settings = std::make_shared<CDatabaseConnectionData>(SettingsName(entry.number));
  }
  sea->LookupString(mode, m_prefix + L"_Current", m_currentName, 0);
}
