// The connection-info file without a window: the bytes an export writes, the
// scrambled login and its buffer, and the reading of hand-built files into a
// scratch settings object (round trip, Windows login, the two refusals, the
// name's members, half a login).
#include <wessamir/wessamir.h>

#include <dovrane/Formatting.h>
#include <elsket/AtomicFile.h>
#include <elsket/JsonData.h>
#include <elsket/UnicodeFile.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"
#include "support/FailingStep.h"
#include "support/TempFolder.h"
#include "support/TextBytes.h"

namespace connectioninfofiletest {

using wessamirtest::W;
using Result = ConnectionInfoFile::Result;

std::string Narrow(const testsupport::Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

std::wstring Scrambled(const wchar_t* text) {
  wchar_t out[200] = {};
  EXPECT_TRUE(Formatting::obfuscate_text(text, out, 200));
  return out;
}

// The UTF-8 file of the JSON text, with its mark.
std::wstring WriteJson(const testsupport::TempFolder& folder, const wchar_t* name, const std::wstring& json) {
  const std::wstring path = folder / name;
  EXPECT_TRUE(testsupport::WriteFileBytes(path, testsupport::Utf8(json)));
  return path;
}

class ConnectionInfoFileFixture : public wessamirtest::SeasAndOutput {
protected:
  testsupport::TempFolder folder;
};

using ConnectionInfo = ConnectionInfoFileFixture;

const char kWindowsExport[] =
    "\xEF\xBB\xBF{\r\n    \"ResultDbConnectionSettings\":     {\r\n        \"Authentication\": \"Windows\",\r\n"
    "        \"CommandTimeout\": 30,\r\n        \"ConnectionTimeout\": 5,\r\n        \"Database\": "
    "\"KorvanData_ProdDb\",\r\n        \"Label\": \"KorvanData\",\r\n        \"Server\": \"SRV1\"\r\n    }\r\n}";

TEST_F(ConnectionInfo, AWindowsExportWritesTheseBytes) {
  CDatabaseConnectionData settings;
  settings.ConnectionString(
      L"Provider=sqloledb;Integrated Security=SSPI;Data Source=SRV1;Initial Catalog=KorvanData_ProdDb;");
  ConnectionInfoFile::WriteRequest request{L"KorvanData", true, 5, 30};
  const std::wstring path = folder / L"a.rdci";
  ASSERT_EQ(ConnectionInfoFile::Export(path.c_str(), settings, request), Result::Done);
  EXPECT_EQ(Narrow(testsupport::ReadFileBytes(path)), std::string(kWindowsExport));
  EXPECT_EQ(W(ConnectionInfoFile::ProposedFileName(settings.DatabaseName())), L"KorvanData_ProdDb DbConnectionInfo.rdci");
  EXPECT_EQ(W(ConnectionInfoFile::ProposedFileName(CString(L'x', 120))).size(), 99u);
}

TEST_F(ConnectionInfo, ASqlServerLoginIsScrambledAndReadsBack) {
  CDatabaseConnectionData settings;
  settings.ConnectionString(L"Provider=sqloledb;Data Source=SRV2;Initial Catalog=Line_ProdDb;");
  settings.UserName(L"operator");
  settings.Password(L"s\u00E9cret;\"");
  ConnectionInfoFile::WriteRequest request{settings.DatabaseName(), true, 7, 45};
  const std::wstring path = folder / L"b.rdci";
  ASSERT_EQ(ConnectionInfoFile::Export(path.c_str(), settings, request), Result::Done);
  const std::string text = Narrow(testsupport::ReadFileBytes(path));
  EXPECT_NE(text.find("\"Authentication\": \"SQL Server\""), std::string::npos);
  EXPECT_EQ(text.find("operator"), std::string::npos);  // never in the clear
  {
    CUnicodeFile file;
    ASSERT_TRUE(file.OpenForRead(path.c_str()));
    CJsonDataContainer json;
    ASSERT_TRUE(json.ReadFromFile(file));
    const CJsonDataItem* map = json.FirstTopLevelItem()->GetValueFromMap(L"ResultDbConnectionSettings");
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(W(map->GetValueFromMap(L"Login1")->ValueString()), Scrambled(L"operator"));
    EXPECT_EQ(W(map->GetValueFromMap(L"Login2")->ValueString()), Scrambled(L"s\u00E9cret;\""));
  }

  CDatabaseConnectionData back;
  ConnectionInfoFile::ReadOutcome outcome;
  ASSERT_EQ(ConnectionInfoFile::Import(path.c_str(), true, back, outcome), Result::Done);
  EXPECT_EQ(W(outcome.name), L"Line_ProdDb");
  EXPECT_EQ(W(back.ServerName()), L"SRV2");
  EXPECT_EQ(W(back.DatabaseName()), L"Line_ProdDb");
  EXPECT_EQ(back.Authentification(), 0);
  EXPECT_EQ(W(back.UserName()), L"operator");
  EXPECT_EQ(W(back.Password()), L"s\u00E9cret;\"");
  EXPECT_EQ(back.ConnectionTimeout(), 7);
  EXPECT_EQ(back.CommandTimeout(), 45);
  EXPECT_EQ(W(back.ConnectionString()), L"Provider=SQLOLEDB;Data Source=SRV2;Initial Catalog=Line_ProdDb;");
}

// The scrambled form of a login must fit 200 characters: a longer one fails
// the export before any file exists, and an earlier file stays as it was.
TEST_F(ConnectionInfo, ALoginThatDoesNotFitItsBufferWritesNoFile) {
  const std::wstring path = folder / L"c.rdci";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, testsupport::Utf8(L"{}")));
  for (const bool userTooLong : {true, false}) {
    CDatabaseConnectionData settings;
    settings.UserName(userTooLong ? CString(L'u', 300) : CString(L"u"));
    settings.Password(userTooLong ? CString(L"p") : CString(L'p', 300));
    ConnectionInfoFile::WriteRequest request{L"L", false, 0, 0};
    EXPECT_EQ(ConnectionInfoFile::Export(path.c_str(), settings, request), Result::LoginTooLong);
    EXPECT_EQ(Narrow(testsupport::ReadFileBytes(path)), "\xEF\xBB\xBF{}");
  }
  // Windows logins write no login at all.
  CDatabaseConnectionData windows;
  windows.UserName(CString(L'u', 150));
  windows.Authentification(1);
  windows.SetServerAndDbName(L"S", L"D");
  EXPECT_EQ(ConnectionInfoFile::Export(path.c_str(), windows, {L"L", false, 0, 0}), Result::Done);
  // An empty login is written empty and read back empty.
  CDatabaseConnectionData empty;
  empty.UserName(L"");
  empty.Password(L"");
  empty.SetServerAndDbName(L"S", L"D");
  ASSERT_EQ(ConnectionInfoFile::Export(path.c_str(), empty, {L"L", false, 0, 0}), Result::Done);
  CDatabaseConnectionData back;
  back.UserName(L"before");
  ConnectionInfoFile::ReadOutcome outcome;
  ASSERT_EQ(ConnectionInfoFile::Import(path.c_str(), false, back, outcome), Result::Done);
  EXPECT_EQ(W(back.UserName()), L"");
}

TEST_F(ConnectionInfo, AFailedReplaceKeepsTheOldFile) {
  const std::wstring path = folder / L"d.rdci";
  ASSERT_TRUE(testsupport::WriteFileBytes(path, testsupport::Utf8(L"old")));
  testsupport::CFailingStep failing(FileIO::CAtomicFile::Step::Replace);
  CDatabaseConnectionData settings;
  EXPECT_EQ(ConnectionInfoFile::Export(path.c_str(), settings, {L"L", true, 5, 30}), Result::CannotWrite);
  EXPECT_EQ(Narrow(testsupport::ReadFileBytes(path)), "\xEF\xBB\xBFold");
}

TEST_F(ConnectionInfo, AWindowsFileGivesIntegratedSecurityAndTheDefaultLogin) {
  const std::wstring path = WriteJson(folder, L"w.rdci",
                                      L"{\"ResultDbConnectionSettings\": {\"Authentication\": \"Windows\", "
                                      L"\"Server\": \"SRV1\", \"Database\": \"KorvanData_ProdDb\", "
                                      L"\"Login1\": \"" + Scrambled(L"ignored") + L"\"}}");
  CDatabaseConnectionData scratch;
  ConnectionInfoFile::ReadOutcome outcome;
  ASSERT_EQ(ConnectionInfoFile::Import(path.c_str(), true, scratch, outcome), Result::Done);
  EXPECT_EQ(scratch.Authentification(), 1);
  EXPECT_NE(W(scratch.ConnectionString()).find(L"Integrated Security=SSPI"), std::wstring::npos);
  EXPECT_EQ(W(scratch.UserName()), W(CDatabaseConnectionData::DefaultUserName()));
  EXPECT_EQ(W(scratch.Password()), W(CDatabaseConnectionData::DefaultPassword()));
  // No time-outs in the file: those of a fresh object.
  EXPECT_EQ(scratch.ConnectionTimeout(), 5);
  EXPECT_EQ(scratch.CommandTimeout(), 30);
}

// Each file with the result and, when read, the name, server and kind.
struct ReadCase {
  const char* what;
  std::wstring json;
  Result result;
  const wchar_t* name;
  const wchar_t* server;
  int kind;
};

TEST_F(ConnectionInfo, FilesAndWhatTheyGive) {
  const std::wstring login = L"\"Login1\": \"" + Scrambled(L"me") + L"\", \"Login2\": \"" + Scrambled(L"pw") + L"\"";
  const std::vector<ReadCase> cases = {
      {"not JSON", L"Provider=sqloledb;", Result::NotJson, nullptr, nullptr, 0},
      {"empty", L"", Result::NotJson, nullptr, nullptr, 0},
      {"no member", L"{\"Other\": {}}", Result::NoSettings, nullptr, nullptr, 0},
      {"member not a map", L"{\"ResultDbConnectionSettings\": 3}", Result::NoSettings, nullptr, nullptr, 0},
      {"neither Name nor Database", L"{\"ResultDbConnectionSettings\": {\"Server\": \"S\"}}", Result::NoSettings,
       nullptr, nullptr, 0},
      {"Database of another type", L"{\"ResultDbConnectionSettings\": {\"Database\": 5}}", Result::NoSettings,
       nullptr, nullptr, 0},
      {"Name before Database",
       L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\", \"Name\": \"N\", \"Server\": \"S\"}}", Result::Done,
       L"N", L"S", 0},
      {"Database alone, no server", L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\"}}", Result::Done, L"D",
       L"", 0},
      {"SQL Server login",
       L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\", \"Authentication\": \"SQL Server\", " + login +
           L"}}",
       Result::Done, L"D", L"", 0},
      {"W... is Windows", L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\", \"Authentication\": \"Win\"}}",
       Result::Done, L"D", L"", 1},
      {"w is not", L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\", \"Authentication\": \"windows\"}}",
       Result::Done, L"D", L"", 0},
  };
  for (const ReadCase& c : cases) {
    SCOPED_TRACE(c.what);
    const std::wstring path = WriteJson(folder, L"case.rdci", c.json);
    CDatabaseConnectionData scratch;
    scratch.ConnectionString(L"Provider=sqloledb;Data Source=Before;Initial Catalog=Before;");
    const int version = scratch.Version();
    ConnectionInfoFile::ReadOutcome outcome;
    EXPECT_EQ(ConnectionInfoFile::Import(path.c_str(), true, scratch, outcome), c.result);
    if (c.result != Result::Done) {
      EXPECT_EQ(scratch.Version(), version);
      EXPECT_EQ(W(scratch.ServerName()), L"Before");
      continue;
    }
    EXPECT_EQ(W(outcome.name), c.name);
    EXPECT_EQ(W(scratch.ServerName()), c.server);
    EXPECT_EQ(scratch.Authentification(), c.kind);
  }
  EXPECT_EQ(std::wstring(ConnectionInfoFile::RefusalText(Result::NotJson)), L"File does not contain Json content.");
  EXPECT_EQ(std::wstring(ConnectionInfoFile::RefusalText(Result::NoSettings)),
            L"File does not contain ResultDbConnectionSettings info.");
  EXPECT_EQ(ConnectionInfoFile::RefusalText(Result::CannotOpen), nullptr);
  CDatabaseConnectionData scratch;
  ConnectionInfoFile::ReadOutcome outcome;
  EXPECT_EQ(ConnectionInfoFile::Import((folder / L"missing.rdci").c_str(), true, scratch, outcome),
            Result::CannotOpen);
}

// A SQL Server file whose login is not whole keeps the fresh object's login.
TEST_F(ConnectionInfo, HalfALoginKeepsTheDefaults) {
  const std::vector<std::wstring> members = {
      L"\"Login1\": \"" + Scrambled(L"me") + L"\"",
      L"\"Login2\": \"" + Scrambled(L"pw") + L"\"",
      L"\"Login1\": 4, \"Login2\": \"" + Scrambled(L"pw") + L"\"",
  };
  for (const std::wstring& login : members) {
    const std::wstring path = WriteJson(
        folder, L"half.rdci",
        L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\", \"Authentication\": \"SQL Server\", " + login +
            L"}}");
    CDatabaseConnectionData scratch;
    ConnectionInfoFile::ReadOutcome outcome;
    ASSERT_EQ(ConnectionInfoFile::Import(path.c_str(), true, scratch, outcome), Result::Done);
    EXPECT_EQ(W(scratch.UserName()), W(CDatabaseConnectionData::DefaultUserName()));
    EXPECT_EQ(W(scratch.Password()), W(CDatabaseConnectionData::DefaultPassword()));
  }
}

// Without the integer registrations (the list's import) time-outs are not
// taken even when the file has them.
TEST_F(ConnectionInfo, TheListsReadingTakesNoTimeouts) {
  const std::wstring path = WriteJson(folder, L"t.rdci",
                                      L"{\"ResultDbConnectionSettings\": {\"Database\": \"D\", "
                                      L"\"ConnectionTimeout\": 9, \"CommandTimeout\": 99}}");
  CDatabaseConnectionData scratch;
  ConnectionInfoFile::ReadOutcome outcome;
  ASSERT_EQ(ConnectionInfoFile::Import(path.c_str(), false, scratch, outcome), Result::Done);
  EXPECT_EQ(scratch.ConnectionTimeout(), 5);
  EXPECT_EQ(scratch.CommandTimeout(), 30);
  ASSERT_EQ(ConnectionInfoFile::Import(path.c_str(), true, scratch, outcome), Result::Done);
  EXPECT_EQ(scratch.ConnectionTimeout(), 9);
  EXPECT_EQ(scratch.CommandTimeout(), 99);
}

}  // namespace connectioninfofiletest
