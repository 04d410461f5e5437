/*
 * Turns one settings object into a JSON document with a single "ResultDbConnectionSettings" map,
 * and such a document back into a settings object. Write and Read work on an open file; Import
 * wraps Read with opening and closing, and Export wraps Write with the commit or discard of an
 * atomic file. The user name and password pass through Scramble on the way out and Unscramble on
 * the way in. Failures come back as a Result, and RefusalText has the message for some of them.
 */
#include "wessamir/connectioninfo/ConnectionInfoFile.h"

#include <dovrane/Formatting.h>
#include <elsket/AtomicFile.h>
#include <elsket/JsonData.h>
#include <elsket/UnicodeFile.h>

#include <vector>

#include "wessamir/access/DatabaseConnectionData.h"

namespace ConnectionInfoFile {

const wchar_t* const kFilter = L"Database connection infos|*.rdci|Json files|*.json|All files|*.*||";
const wchar_t* const kNotJson = L"File does not contain Json content.";
const wchar_t* const kNoSettings = L"File does not contain ResultDbConnectionSettings info.";
const wchar_t* const kLoginTooLong =
    L"The user name or the password is too long for a connection-info file. Nothing was exported.";

namespace {

const wchar_t kSettingsMember[] = L"ResultDbConnectionSettings";
// The unscrambled login may be this long, its terminator included.
constexpr std::size_t kReadBuffer = 1000;

// An empty login stays empty both ways (the scrambler takes no empty text).
bool Scramble(const CString& text, CString& scrambled) {
  // Cleared first, so that a failure does not leave the caller's earlier text in place; Export
  // passes one string for both halves.
  scrambled.Empty();
  if (text.IsEmpty())
    return true;
  wchar_t out[kLoginBuffer] = {};
  if (!Formatting::obfuscate_text(text, out, kLoginBuffer))
    return false;
  scrambled = out;
  return true;
}

bool Unscramble(const CString& text, CString& plain) {
  plain.Empty();
  if (text.IsEmpty())
    return true;
  std::vector<wchar_t> out(kReadBuffer, L'\0');
  if (!Formatting::obfuscate_back(text, out.data(), out.size()))
    return false;
  plain = out.data();
  return true;
}

// A member of another JSON type counts as missing; a text ends at its first
// zero character, as it would once stored.
const CJsonDataItem* TextMember(const CJsonDataItem* map, const wchar_t* name) {
  const CJsonDataItem* item = map->GetValueFromMap(name);
  return item && item->DataType() == CJsonDataItem::TypeString ? item : nullptr;
}
CString TextOf(const CJsonDataItem* item) { return item ? CString(item->ValueString().GetString()) : CString(); }

// A number written as text, such as "30" in quotes, counts as missing, and Read then keeps the
// scratch object's time-out.
const CJsonDataItem* NumberMember(const CJsonDataItem* map, const wchar_t* name) {
  const CJsonDataItem* item = map->GetValueFromMap(name);
  return item && item->DataType() == CJsonDataItem::TypeNumber ? item : nullptr;
}

}  // namespace

// The suffix has 22 characters, so a catalog of up to 77 keeps it whole: "Results" gives "Results
// DbConnectionInfo.rdci". A longer catalog loses the suffix from its end first.
CString ProposedFileName(const CString& catalog) { return (catalog + L" DbConnectionInfo.rdci").Left(99); }

Result Write(CUnicodeFile& file, const CDatabaseConnectionData& settings, const WriteRequest& request) {
  const bool windows = settings.Authentification() == 1;
  CString login1, login2;
  // Both halves are scrambled before the document is built, so a refusal leaves the file
  // untouched. With Windows authentication neither is scrambled and the file gets no login.
  if (!windows && (!Scramble(settings.UserName(), login1) || !Scramble(settings.Password(), login2)))
    return Result::LoginTooLong;
  CJsonDataContainer json;
  CJsonDataItem* top = json.CreateTopLevelItem();
  CJsonDataItem* map = top->AddMapItem(kSettingsMember);
  map->SetValueAsMap();
  map->AddMapItem(L"Label")->SetValueString(request.label);
  map->AddMapItem(L"Server")->SetValueString(settings.ServerName());
  map->AddMapItem(L"Database")->SetValueString(settings.DatabaseName());
  // Read judges by the first letter alone, so the Windows text must keep its capital W and the
  // other must not begin with one.
  map->AddMapItem(L"Authentication")->SetValueString(windows ? L"Windows" : L"SQL Server");
  if (!windows) {
    map->AddMapItem(L"Login1")->SetValueString(login1);
    map->AddMapItem(L"Login2")->SetValueString(login2);
  }
  if (request.withTimeouts) {
    map->AddMapItem(L"ConnectionTimeout")->SetValueInteger(static_cast<int>(request.connectionTimeout));
    map->AddMapItem(L"CommandTimeout")->SetValueInteger(static_cast<int>(request.commandTimeout));
  }
  return json.WriteToFile(file) ? Result::Done : Result::CannotWrite;
}

Result Export(const wchar_t* path, const CDatabaseConnectionData& settings, const WriteRequest& request) {
  // The login is checked before a temporary file exists.
  CString scrambled;
  if (settings.Authentification() != 1 &&
      (!Scramble(settings.UserName(), scrambled) || !Scramble(settings.Password(), scrambled)))
    return Result::LoginTooLong;
  FileIO::CAtomicTextFile file;
  if (!file.Open(path))
    return Result::CannotWrite;
  Result result = Result::CannotWrite;
  try {
    result = Write(file, settings, request);
    // Commit waits for a complete document; a failed commit counts as a failed write and ends in
    // Discard below.
    if (result == Result::Done && !file.Commit())
      result = Result::CannotWrite;
  } catch (CException* error) {
    // The framework throws its exceptions as pointers, so the handler has to delete them.
    error->Delete();
    result = Result::CannotWrite;
  }
  if (result != Result::Done)
    file.Discard();
  return result;
}

Result Read(CUnicodeFile& file, bool withTimeouts, CDatabaseConnectionData& scratch, ReadOutcome& outcome) {
  CJsonDataContainer json;
  if (withTimeouts) {
    json.AddFileIntegerItemName(L"CommandTimeout");
    json.AddFileIntegerItemName(L"ConnectionTimeout");
  }
  bool parsed = false;
  try {
    parsed = json.ReadFromFile(file);
  } catch (CException* error) {
    // A file that breaks off while its text is read holds no JSON either.
    error->Delete();
  }
  if (!parsed)
    return Result::NotJson;
  const CJsonDataItem* top = json.FirstTopLevelItem();
  const CJsonDataItem* map = top ? top->GetValueFromMap(kSettingsMember) : nullptr;
  if (!map || map->DataType() != CJsonDataItem::TypeMap)
    return Result::NoSettings;
  // Write puts out no "Name", so a file exported here is named after its "Database". The label is
  // not read back.
  const CJsonDataItem* name = TextMember(map, L"Name");
  if (!name)
    name = TextMember(map, L"Database");
  if (!name)
    return Result::NoSettings;
  // The last refusal is behind us here; the scratch object is changed only below this point.
  outcome.name = TextOf(name);

  int kind = 0;
  if (const CJsonDataItem* authentication = TextMember(map, L"Authentication")) {
    const CString text = TextOf(authentication);
    // "Windows" gives 1; "SQL Server", "windows" and an empty text give 0, as does a missing
    // member.
    kind = !text.IsEmpty() && text[0] == L'W' ? 1 : 0;
    // A login is taken only whole: without both halves readable the fresh
    // object's default login stays.
    CString userName, password;
    const CJsonDataItem* login1 = TextMember(map, L"Login1");
    const CJsonDataItem* login2 = TextMember(map, L"Login2");
    // Both halves go into locals first, so a good Login1 with a broken Login2 changes nothing. An
    // empty half counts as readable.
    if (kind == 0 && login1 && login2 && Unscramble(TextOf(login1), userName) &&
        Unscramble(TextOf(login2), password)) {
      scratch.UserName(userName);
      scratch.Password(password);
    }
  }
  scratch.Authentification(kind);
  // A missing server or database is passed on as an empty text; the database can be missing when
  // "Name" was there.
  scratch.SetServerAndDbName(TextOf(TextMember(map, L"Server")), TextOf(TextMember(map, L"Database")));
  if (withTimeouts) {
    if (const CJsonDataItem* seconds = NumberMember(map, L"ConnectionTimeout"))
      scratch.ConnectionTimeout(seconds->ValueAsInt());
    if (const CJsonDataItem* seconds = NumberMember(map, L"CommandTimeout"))
      scratch.CommandTimeout(seconds->ValueAsInt());
  }
  return Result::Done;
}

Result Import(const wchar_t* path, bool withTimeouts, CDatabaseConnectionData& scratch, ReadOutcome& outcome) {
  CUnicodeFile file;
  if (!file.OpenForRead(path))
    return Result::CannotOpen;
  const Result result = Read(file, withTimeouts, scratch, outcome);
  file.Close();
  return result;
}

const wchar_t* RefusalText(Result result) {
  switch (result) {
    case Result::NotJson:
      return kNotJson;
    case Result::NoSettings:
      return kNoSettings;
    case Result::LoginTooLong:
      return kLoginTooLong;
    // CannotWrite ends here too: ExportAsked builds that message itself, with the path.
    default:
      return nullptr;
  }
}

}  // namespace ConnectionInfoFile
