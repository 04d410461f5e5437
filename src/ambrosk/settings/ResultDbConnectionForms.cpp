// The persistent forms of a result-database connection: list lines, single
// entries and the old keys of a sea, and the ".rdci" file. Logins are only
// ever stored scrambled; texts are built without fixed buffers, so long
// logins are neither cut nor overrun.
#include "ambrosk/settings/ResultDbConnectionInfo.h"

#include "ambrosk/settings/RdciFile.h"
#include "ambrosk/settings/SettingsText.h"

#include <elsket/JsonData.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

namespace {

const wchar_t* const kLegacyHashtagInfo = L"SQL-DbConnection_HashtagInfo";
const wchar_t* const kLegacyConnectionString = L"SQL-DbConnection_ConnectionString";
const wchar_t* const kLegacyUserName = L"SQL-DbConnection_UserName";
const wchar_t* const kLegacyPassword = L"SQL-DbConnection_Password";
const wchar_t* const kRdciMember = L"ResultDbConnectionSettings";
const wchar_t* const kRdciOtherMember = L"OstrelConnectionSettings";

// The token after a keyword of a connection string: the rest split at "="
// and ";", the first non-empty piece, trimmed.
CString FormsConnectionToken(const CString& text, const wchar_t* keyword) {
  const int at = text.Find(keyword);
  if (at < 0)
    return CString();
  const CString rest = text.Mid(at + static_cast<int>(wcslen(keyword)));
  int start = 0;
  while (start <= rest.GetLength()) {
    int end = start;
    while (end < rest.GetLength() && rest[end] != L'=' && rest[end] != L';')
      ++end;
    CString token = rest.Mid(start, end - start);
    token.Trim();
    if (!token.IsEmpty())
      return token;
    start = end + 1;
  }
  return CString();
}

}  // namespace

CString CResultDbConnectionInfo::JoinedLogin() const {
  CString joined = Authentication == 1 ? L"W" : L"S";
  joined += UserName;
  joined += L"*";
  joined += Password;
  return joined;
}

void CResultDbConnectionInfo::SplitLogin(const CString& login) {
  UserName.Empty();
  Password.Empty();
  Authentication = (!login.IsEmpty() && login[0] == L'W') ? 1 : 0;
  if (login.IsEmpty())
    return;
  const CString rest = login.Mid(1);
  const int star = rest.Find(L'*');
  if (star < 0) {
    UserName = rest;
    return;
  }
  UserName = rest.Left(star);
  Password = rest.Mid(star + 1);
}

void CResultDbConnectionInfo::SeaListLookup(CResourceEntry* line, lookup::mode mode, bool& active) {
  if (!line)
    return;
  if (mode == lookup::write) {
    line->SetText(Server, 0);
    line->SetText(Database, 1);
    line->SetText(SettingsText::Scramble(JoinedLogin()), 2);
    line->SetBool(active, 3);
    line->SetText(Provider, 4);
    line->SetInt(ConnectionTimeout, 5);
    line->SetInt(CommandTimeout, 6);
    line->SetText(Label, 7);
    line->SetBool(Encryption, 8);
    line->SetInt(static_cast<int>(AllowedProviders), 9);
    return;
  }
  Server = SettingsText::LineString(line, mode, 0, CString());
  Database = SettingsText::LineString(line, mode, 1, CString());
  SplitLogin(SettingsText::Unscramble(SettingsText::LineString(line, mode, 2, CString())));
  active = SettingsText::LineBool(line, mode, 3, false);
  SetProvider(SettingsText::LineString(line, mode, 4, Provider));
  ConnectionTimeout = SettingsText::LineInt(line, mode, 5, ConnectionTimeout);
  CommandTimeout = SettingsText::LineInt(line, mode, 6, CommandTimeout);
  SetLabel(SettingsText::LineString(line, mode, 7, CString()));
  Encryption = SettingsText::LineBool(line, mode, 8, Encryption);
  AllowedProviders = static_cast<unsigned>(SettingsText::LineInt(line, mode, 9, 7));
  m_status = CnNotTested;
}

void CResultDbConnectionInfo::SeaLookup(CResourceSea* sea, const wchar_t* key, lookup::mode mode) {
  if (!sea || !key)
    return;
  const CString ext = CString(key) + L"Ext";
  const CString providerKey = CString(key) + L"-Provider";
  if (mode == lookup::write) {
    sea->LookupSetString(ext, SettingsText::Scramble(Server), 0);
    sea->LookupSetString(ext, SettingsText::Scramble(Database), 1);
    sea->LookupSetString(ext, SettingsText::Scramble(UserName), 2);
    sea->LookupSetString(ext, SettingsText::Scramble(Password), 3);
    sea->LookupSetInt(ext, Authentication, 4);
    sea->LookupSetString(ext, SettingsText::Scramble(Label), 5);
    sea->Delete(key);
  } else if (sea->HasEntry(ext)) {
    Server = SettingsText::Unscramble(sea->LookupGetString(ext, 0, CString()));
    Database = SettingsText::Unscramble(sea->LookupGetString(ext, 1, CString()));
    UserName = SettingsText::Unscramble(sea->LookupGetString(ext, 2, CString()));
    Password = SettingsText::Unscramble(sea->LookupGetString(ext, 3, CString()));
    Authentication = sea->LookupGetInt(ext, 4, 0);
    Label = SettingsText::Unscramble(sea->LookupGetString(ext, 5, CString()));
  } else {
    sea->LookupString(mode, key, Server, 0);
    sea->LookupString(mode, key, Database, 1);
    sea->LookupString(mode, key, UserName, 2);
    sea->LookupString(mode, key, Password, 3);
    sea->LookupInt(mode, key, Authentication, 4);
    sea->LookupString(mode, key, Label, 5);
  }
  sea->LookupText(mode, providerKey, Provider, 40, 0);
  Provider[39] = L'\0';
  sea->LookupInt(mode, providerKey, ConnectionTimeout, 1);
  sea->LookupInt(mode, providerKey, CommandTimeout, 2);
  sea->LookupBool(mode, providerKey, Encryption, 3);
  sea->LookupInt(mode, providerKey, AllowedProviders, 4);
  if (mode != lookup::write) {
    SetLabel(Label);
    m_status = CnNotTested;
  }
}

void CResultDbConnectionInfo::SeaLookupLegacy(CResourceSea* sea, lookup::mode mode) {
  if (!sea)
    return;
  if (mode == lookup::write) {
    CString text;
    if (Authentication == 1)
      text.Format(L"Provider=sqloledb;Integrated Security=SSPI;Persist Security Info=False;Data Source=%s;"
                  L"Initial Catalog=%s;",
                  Server.GetString(), Database.GetString());
    else
      text.Format(L"Provider=sqloledb;Data Source=%s;Initial Catalog=%s;", Server.GetString(), Database.GetString());
    sea->LookupSetString(kLegacyHashtagInfo, SettingsText::Scramble(text), 0);
    sea->LookupSetString(kLegacyHashtagInfo, SettingsText::Scramble(Password), 1);
    sea->LookupSetString(kLegacyHashtagInfo, SettingsText::Scramble(UserName), 2);
    sea->Delete(kLegacyConnectionString);
    sea->Delete(kLegacyUserName);
    sea->Delete(kLegacyPassword);
    return;
  }
  CString text;
  if (sea->HasEntry(kLegacyHashtagInfo)) {
    text = SettingsText::Unscramble(sea->LookupGetString(kLegacyHashtagInfo, 0, CString()));
    Password = SettingsText::Unscramble(sea->LookupGetString(kLegacyHashtagInfo, 1, CString()));
    UserName = SettingsText::Unscramble(sea->LookupGetString(kLegacyHashtagInfo, 2, CString()));
  } else {
    text = sea->LookupGetString(kLegacyConnectionString, 0, CString());
    if (!text.IsEmpty()) {
      UserName = sea->LookupGetString(kLegacyUserName, 0, CString());
      Password = sea->LookupGetString(kLegacyPassword, 0, CString());
    }
  }
  if (text.IsEmpty())
    return;
  Authentication = text.Find(L"Integrated Security", 1) >= 1 ? 1 : 0;
  Server = FormsConnectionToken(text, L"Data Source");
  Database = FormsConnectionToken(text, L"Initial Catalog");
  SetLabel(L"");
}

CString CResultDbConnectionInfo::ProposedFileName() const {
  return RdciFile::ProposedName(Label, L" DbConnectionInfo.rdci");
}

bool CResultDbConnectionInfo::JsonWrite(CUnicodeFile& file) const {
  CJsonDataContainer json;
  CJsonDataItem* top = json.CreateTopLevelItem();
  CJsonDataItem* settings = top->AddMapItem(kRdciMember);
  settings->SetValueAsMap();
  settings->AddMapItem(L"Label")->SetValueString(Label);
  settings->AddMapItem(L"Server")->SetValueString(Server);
  settings->AddMapItem(L"Provider")->SetValueString(Provider);
  settings->AddMapItem(L"AllowedProviders")->SetValueInteger(static_cast<int>(AllowedProviders));
  settings->AddMapItem(L"Database")->SetValueString(Database);
  if (Authentication == 1) {
    settings->AddMapItem(L"Authentication")->SetValueString(L"Windows");
  } else {
    settings->AddMapItem(L"Authentication")->SetValueString(L"SQL Server");
    settings->AddMapItem(L"Login1")->SetValueString(SettingsText::Scramble(UserName));
    settings->AddMapItem(L"Login2")->SetValueString(SettingsText::Scramble(Password));
  }
  settings->AddMapItem(L"Encryption")->SetValueBool(Encryption);
  settings->AddMapItem(L"ConnectionTimeout")->SetValueInteger(ConnectionTimeout);
  settings->AddMapItem(L"CommandTimeout")->SetValueInteger(CommandTimeout);
  return json.WriteToFile(file);
}

void CResultDbConnectionInfo::JsonExport(const wchar_t* path) const {
  RdciFile::Export(path, [this](CUnicodeFile& file) { return JsonWrite(file); });
}

bool CResultDbConnectionInfo::JsonImport(const wchar_t* path) {
  return RdciFile::Import(path, [this](CUnicodeFile& file) { return JsonImport(file); });
}

bool CResultDbConnectionInfo::JsonImport(CUnicodeFile& file) {
  CJsonDataContainer json;
  json.AddFileIntegerItemName(L"CommandTimeout");
  json.AddFileIntegerItemName(L"ConnectionTimeout");
  json.AddFileIntegerItemName(L"AllowedProviders");
  const CJsonDataItem* settings = RdciFile::ReadSettings(
      json, file, kRdciMember, kRdciOtherMember,
      L"This file contains Ostrel connection info, not SQL Server connection info.",
      L"File does not contain SQL Server connection information.");
  if (!settings)
    return false;
  auto text = [settings](const wchar_t* name) {
    return SettingsText::JsonMember(settings, name, CJsonDataItem::TypeString);
  };
  auto value = SettingsText::JsonText;
  auto integer = [settings](const wchar_t* name) -> const CJsonDataItem* {
    const CJsonDataItem* item = settings->GetValueFromMap(name);
    return item && item->DataType() == CJsonDataItem::TypeNumber && item->IsInteger() ? item : nullptr;
  };
  if (const CJsonDataItem* item = text(L"Server"))
    Server = value(item);
  if (const CJsonDataItem* item = text(L"Provider"))
    SetProvider(value(item));
  if (const CJsonDataItem* item = integer(L"AllowedProviders"))
    AllowedProviders = static_cast<unsigned>(item->ValueInteger());
  if (const CJsonDataItem* item = text(L"Database"))
    Database = value(item);
  const CJsonDataItem* label = text(L"Label");
  SetLabel(label ? value(label).GetString() : L"");
  if (const CJsonDataItem* item = text(L"Authentication")) {
    if (!item->ValueString().IsEmpty() && item->ValueString()[0] == L'W') {
      Authentication = 1;
    } else {
      Authentication = 0;
      const CJsonDataItem* login1 = text(L"Login1");
      const CJsonDataItem* login2 = text(L"Login2");
      UserName = login1 ? SettingsText::Unscramble(value(login1)) : CString();
      Password = login2 ? SettingsText::Unscramble(value(login2)) : CString();
    }
  }
  if (const CJsonDataItem* item = settings->GetValueFromMap(L"Encryption"))
    if (item->DataType() == CJsonDataItem::TypeBool)
      Encryption = item->ValueBool();
  if (const CJsonDataItem* item = integer(L"ConnectionTimeout"))
    ConnectionTimeout = item->ValueInteger();
  if (const CJsonDataItem* item = integer(L"CommandTimeout"))
    CommandTimeout = item->ValueInteger();
  return true;
}

CResultDbConnectionInfo* CResultDbConnectionInfoList::FindConnectionToDb(const CResultDbConnectionInfo& connection) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    CResultDbConnectionInfo* entry = GetNext(pos);
    if (entry->SameDbAs(connection))
      return entry;
  }
  return nullptr;
}

void CResultDbConnectionInfoList::SeaLookup(CResourceSea* sea, const wchar_t* prefix, lookup::mode mode) {
  if (!sea)
    return;
  const CString name = CString(prefix ? prefix : L"") + L"List";
  if (mode == lookup::write) {
    CResourceList list(sea, name);
    list.RemoveAll();
    WriteLines(list);
    return;
  }
  ReadLines(sea, name, mode);
  if (IsEmpty()) {
    auto* entry = new CResultDbConnectionInfo;
    AddTail(entry);
    entry->SeaLookupLegacy(sea, mode);
  }
  if (!m_active)
    m_active = GetHead();
}
