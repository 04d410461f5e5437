// Result-database connection settings: comparison, the test of a connection,
// the sea forms and the ".rdci" file.
#include <ambrosk/ambrosk.h>

#include <dovrane/Formatting.h>
#include <elsket/AtomicFile.h>
#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

#include "support/AmbroskTestSupport.h"

namespace resultdbconnectioninfotest {

using testsupport::OutputCapture;

// The buffer is one character longer than the scrambled text, which leaves room for the
// terminator. A failed call gives an empty string, so a comparison with a non-empty expected text
// fails as well instead of reading an unfilled buffer.
std::wstring Unscrambled(const CString& text) {
  std::vector<wchar_t> out(static_cast<std::size_t>(text.GetLength()) + 1);
  return Formatting::obfuscate_back(text, out.data(), out.size()) ? std::wstring(out.data()) : std::wstring();
}

// Binary mode keeps the byte-order mark and the CR LF pairs as they are on disk, which the byte
// comparisons need. A file that cannot be opened comes back as an empty string.
std::string FileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Opening for output cuts an existing file to nothing, so one path can serve several cases in a
// row. The stream closes the file when the function returns, before a caller imports it.
void WriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

class ResultDbConnectionInfo : public testsupport::AmbroskTest {
protected:
  std::wstring Path(const wchar_t* name) const { return m_folder / name; }
  // Files written by a test go in here. The failed-replace test counts what is in the folder, so
  // the fixture must not put files of its own into it.
  testsupport::TempFolder m_folder;
};

TEST_F(ResultDbConnectionInfo, LabelAndComparison) {
  CResultDbConnectionInfo info;
  // Set derives the label from the database name by dropping the ending "_ProdDb". The comparison
  // is case-sensitive: "KorvanData_ProdDb" gives "KorvanData", while "KorvanData_proddb" stays
  // whole.
  info.Set(L"(local)", L"KorvanData_ProdDb", L"u", L"p", 0, false);
  EXPECT_EQ(std::wstring(info.Label), L"KorvanData");
  info.Set(L"(local)", L"KorvanData_proddb", L"u", L"p", 0, false);
  EXPECT_EQ(std::wstring(info.Label), L"KorvanData_proddb");

  CResultDbConnectionInfo a, b;
  // The label takes no part in operator==, so a relabelled object still equals a default one.
  // Tests that care about the label have to compare it separately.
  b.SetLabel(L"other");
  EXPECT_TRUE(a == b);
  b = a;
  // A timeout counts for equality but not for SameDbAs, which still finds the same database behind
  // both objects.
  b.ConnectionTimeout = 9;
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a.SameDbAs(b));
  EXPECT_STREQ(a.Provider, L"(not yet tried)");
  EXPECT_EQ(a.AllowedProviders, 7u);
}

TEST_F(ResultDbConnectionInfo, QuietTestOfIncompleteSettingsTriesNothing) {
  db::CConnectionLog::Clear();
  CResultDbConnectionInfo info;
  // The password is the one text left empty, and with authentication 0 that is enough to make the
  // settings incomplete.
  info.Set(L"SRV", L"DB", L"sa", L"", 0, false);
  // This plants a known text as the last message. If the quiet test showed a box, the text read
  // back below would no longer be "before".
  AfxMessageBox(L"before", MB_OK);
  OutputCapture output;
  EXPECT_FALSE(info.TestConnection(false));
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnIncomplete);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"before");
  // The log was cleared at the start, so an empty log proves that no connection was attempted, not
  // merely that none succeeded.
  EXPECT_TRUE(db::CConnectionLog::Entries().empty());
  EXPECT_TRUE(output.lines.empty());
}

TEST_F(ResultDbConnectionInfo, InteractiveTestNamesWhatFailed) {
  testsupport::SqliteDb server;
  // The "server" is the test database's folder: a database name is a file
  // there, and only "tempdb" exists while the first cases run.
  const std::wstring folder = server.Folder().Path();
  // The provider name is mapped to the SQLite ODBC driver, with the database name filled in as a
  // relative file name. NoCreat=1 stops the driver from creating an absent file; without it
  // "missing" would open as a new, empty database and the failure cases would pass as successes.
  db::CDriverTable::Set(L"MSOLEDBSQL", {{db::Dialect::SQLite, false,
                                         L"Driver={SQLite3};Database={database};NoCreat=1;Timeout=5000;"}});
  wchar_t previous[MAX_PATH];
  // The current directory belongs to the whole process and decides where the relative database
  // names are looked up. It is saved here for the restore at the end of the test.
  GetCurrentDirectoryW(MAX_PATH, previous);
  ASSERT_TRUE(SetCurrentDirectoryW(folder.c_str()));
  // Empty driver lists for the other two provider names leave MSOLEDBSQL as the one that can
  // connect, which settles the provider name expected further down.
  db::CDriverTable::Set(L"SQLNCLI11", {});
  db::CDriverTable::Set(L"SQLOLEDB.1", {});
  // The folder path already ends in a separator, so the name is simply appended. After the move
  // "tempdb" can be opened while "missing" cannot, which is how a reachable server with an absent
  // database is imitated.
  ASSERT_TRUE(MoveFileW(server.Path().c_str(), (folder + L"tempdb").c_str()));

  CResultDbConnectionInfo info;
  info.Set(L"SRV", L"missing", L"sa", L"pw", 0, false);
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnFailed);
  // The given database fails but "tempdb" opens, so the message can tell a reached server from an
  // unopened database.
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Successfully connected to data base server, but the given data base could not be opened.");

  // The copy differs in the database name alone, so the success below is due to that name and not
  // to another setting.
  CResultDbConnectionInfo reachable = info;
  reachable.Database = L"tempdb";
  EXPECT_TRUE(reachable.TestConnection(false));
  EXPECT_EQ(reachable.ConnectionStatus(), CResultDbConnectionInfo::CnOk);
  // A successful test stores the provider that worked in the object, replacing the "(not yet
  // tried)" text of a new one.
  EXPECT_STREQ(reachable.Provider, L"MSOLEDBSQL");

  // With the file back under its own name neither "missing" nor "tempdb" exists, so the second
  // attempt fails too and the message changes.
  ASSERT_TRUE(MoveFileW((folder + L"tempdb").c_str(), server.Path().c_str()));
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"Failed to connect to data base server, to \u2018tempdb\u2019, and/or to the given result database.");
  // With authentication 1 the same double failure gives a shorter message that does not mention
  // "tempdb".
  info.Authentication = 1;
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Connection to server and/or result database failed.");
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnFailed);
  SetCurrentDirectoryW(previous);
}

TEST_F(ResultDbConnectionInfo, ListLinesKeepTheLoginScrambled) {
  struct Case {
    int authentication;
    const wchar_t* user;
    const wchar_t* password;
    const wchar_t* userBack;
    const wchar_t* passwordBack;
  };
  // The expected values follow from a login joined with an asterisk and split at the first one.
  // User "a*b" with password "c" becomes "a*b*c" and is read back as "a" and "b*c". An asterisk in
  // the password survives, one in the user name moves the split.
  const Case cases[] = {{1, L"u", L"p*q", L"u", L"p*q"}, {0, L"a*b", L"c", L"a", L"b*c"}, {0, L"", L"", L"", L""}};
  for (const Case& c : cases) {
    CResourceSea sea;
    CResourceList list(&sea, L"XList");
    CResultDbConnectionInfo info;
    info.Set(L"SRV", L"DB", c.user, c.password, c.authentication, true);
    bool active = true;
    CResourceEntry* line = list.AddLineTail();
    info.SeaListLookup(line, lookup::write, active);
    const CString stored = line->GetString(2);
    // Column 2 holds the login in scrambled form and must not show the password. An empty password
    // is replaced by a character that should not occur, because searching for an empty string
    // succeeds at position 0 and could not give npos.
    EXPECT_EQ(std::wstring(stored).find(c.password[0] ? c.password : L"\x1"), std::wstring::npos);
    CResultDbConnectionInfo back;
    // The flag starts as false, so a true after reading can come only from the mark stored in the
    // line.
    bool mark = false;
    back.SeaListLookup(line, lookup::read_only, mark);
    EXPECT_TRUE(mark);
    EXPECT_EQ(back.Authentication, c.authentication);
    EXPECT_EQ(std::wstring(back.UserName), c.userBack);
    EXPECT_EQ(std::wstring(back.Password), c.passwordBack);
    EXPECT_TRUE(back.Encryption);
  }
  // A long login is neither cut nor overrun.
  CResourceSea sea;
  CResourceList list(&sea, L"XList");
  CResultDbConnectionInfo info;
  // Two texts of 400 characters make the joined login longer than 800. Equality after reading back
  // shows that both halves arrive whole.
  info.Set(L"SRV", L"DB", std::wstring(400, L'u').c_str(), std::wstring(400, L'p').c_str(), 0, false);
  bool active = false;
  CResourceEntry* line = list.AddLineTail();
  info.SeaListLookup(line, lookup::write, active);
  CResultDbConnectionInfo back;
  back.SeaListLookup(line, lookup::read_only, active);
  EXPECT_EQ(back, info);
}

TEST_F(ResultDbConnectionInfo, ListReadingMarksAndFallbacks) {
  {
    CResourceSea sea;
    CResourceList list(&sea, L"PList");
    CResourceEntry* line = list.AddLineTail();
    // The line gets a server and a database and nothing more, so the other settings have to come
    // from their defaults and the label from the database name.
    line->SetText(L"SRV", 0);
    line->SetText(L"DB_ProdDb", 1);
    CResultDbConnectionInfoList connections;
    // The key "P" leads to the list named "PList": the lookup adds "List" to the key it is given.
    connections.SeaLookup(&sea, L"P", lookup::read_only);
    ASSERT_EQ(connections.GetCount(), 1);
    // No line carries an active mark here, so the first entry becomes the active one.
    EXPECT_EQ(connections.ActiveConnection(), connections.GetHead());
    EXPECT_EQ(connections.GetHead()->AllowedProviders, 7u);
    EXPECT_EQ(std::wstring(connections.GetHead()->Label), L"DB");
    EXPECT_EQ(line->NValues(), 2u) << "reading only adds nothing";
  }
  {
    CResultDbConnectionInfoList connections;
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
      auto* entry = new CResultDbConnectionInfo;
      entry->Set(L"SRV", name, L"u", L"p", 0, false);
      connections.AddTail(entry);
    }
    CResourceSea sea;
    // C at the tail is active when the list is written, so its line carries the mark in column 3.
    // The head gets a second mark by hand below.
    connections.SetActiveConnection(connections.GetTail());
    connections.SeaLookup(&sea, L"P", lookup::write);
    CResourceList list(&sea, L"PList");
    ASSERT_TRUE(list.GotoHead());
    list.GetCurrentLine()->SetBool(true, 3);  // two marks: the later wins
    CResultDbConnectionInfoList back;
    back.SeaLookup(&sea, L"P", lookup::read_only);
    ASSERT_EQ(back.GetCount(), 3);
    EXPECT_EQ(std::wstring(back.ActiveConnection()->Database), L"C");
    // Clearing the marks at both ends leaves none, since B in the middle was not marked. The
    // choice then falls back to the first line, A.
    list.GotoHead();
    list.GetCurrentLine()->SetBool(false, 3);
    list.GotoTail();
    list.GetCurrentLine()->SetBool(false, 3);
    back.SeaLookup(&sea, L"P", lookup::read_only);
    EXPECT_EQ(std::wstring(back.ActiveConnection()->Database), L"A");
  }
  {
    CResourceSea sea;
    CResultDbConnectionInfoList connections;
    // Reading from an empty sea still yields one entry with default values, and it is active, so a
    // caller has an active connection to work with.
    connections.SeaLookup(&sea, L"P", lookup::read_only);
    ASSERT_EQ(connections.GetCount(), 1);
    EXPECT_EQ(*connections.ActiveConnection(), CResultDbConnectionInfo());
  }
}

TEST_F(ResultDbConnectionInfo, LegacyKeys) {
  for (int authentication : {0, 1}) {
    CResourceSea sea;
    // An entry under the older key is planted first, so that its absence after writing shows that
    // the write removes it.
    sea.LookupSetString(L"SQL-DbConnection_ConnectionString", L"old", 0);
    CResultDbConnectionInfo info;
    info.Set(L"SRV", L"DB", L"sa", L"pw", authentication, false);
    info.SeaLookupLegacy(&sea, lookup::write);
    EXPECT_FALSE(sea.HasEntry(L"SQL-DbConnection_ConnectionString"));
    // Index 0 holds the scrambled connection string and index 1 the scrambled password.
    // Authentication 1 adds the two security attributes; in neither case does the string itself
    // name the user.
    EXPECT_EQ(Unscrambled(sea.LookupGetString(L"SQL-DbConnection_HashtagInfo", 0, CString())),
              authentication ? L"Provider=sqloledb;Integrated Security=SSPI;Persist Security Info=False;Data Source=SRV;"
                               L"Initial Catalog=DB;"
                             : L"Provider=sqloledb;Data Source=SRV;Initial Catalog=DB;");
    EXPECT_EQ(Unscrambled(sea.LookupGetString(L"SQL-DbConnection_HashtagInfo", 1, CString())), L"pw");
    CResultDbConnectionInfoList connections;
    // The sea has no "PList", so the list lookup falls back to the legacy keys and builds its
    // active entry from them.
    connections.SeaLookup(&sea, L"P", lookup::read_only);
    const CResultDbConnectionInfo* back = connections.ActiveConnection();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(std::wstring(back->Server), L"SRV");
    EXPECT_EQ(std::wstring(back->Database), L"DB");
    EXPECT_EQ(std::wstring(back->Label), L"DB");
    EXPECT_EQ(std::wstring(back->UserName), L"sa");
    EXPECT_EQ(back->Authentication, authentication);
  }
  CResourceSea plain;
  // This older form is stored in plain text. The blanks around the equals sign and before the
  // semicolon are trimmed, so "Data Source = S1 " gives "S1". The user name comes from a key of
  // its own.
  plain.LookupSetString(L"SQL-DbConnection_ConnectionString", L"Provider=x;Data Source = S1 ;Initial Catalog=D1;", 0);
  plain.LookupSetString(L"SQL-DbConnection_UserName", L"user", 0);
  CResultDbConnectionInfo info;
  info.SeaLookupLegacy(&plain, lookup::read_only);
  EXPECT_EQ(std::wstring(info.Server), L"S1");
  EXPECT_EQ(std::wstring(info.Database), L"D1");
  EXPECT_EQ(std::wstring(info.UserName), L"user");
}

TEST_F(ResultDbConnectionInfo, SingleEntryUnderAKey) {
  CResourceSea sea;
  sea.LookupSetString(L"K", L"old", 0);
  CResultDbConnectionInfo info;
  info.Set(L"SRV", L"DB_ProdDb", L"sa", L"pw", 0, true);
  // Timeouts other than the defaults make the later equality meaningful, since a timeout lost on
  // the way would otherwise be hidden by its default.
  info.SetTimeouts(7, 70);
  info.SeaLookup(&sea, L"K", lookup::write);
  // Writing removes the value under the bare key and stores the settings under "KExt" and
  // "K-Provider" instead.
  EXPECT_FALSE(sea.HasEntry(L"K"));
  EXPECT_TRUE(sea.HasEntry(L"KExt"));
  EXPECT_TRUE(sea.HasEntry(L"K-Provider"));
  EXPECT_EQ(Unscrambled(sea.LookupGetString(L"KExt", 3, CString())), L"pw");
  CResultDbConnectionInfo back;
  back.SeaLookup(&sea, L"K", lookup::read_only);
  EXPECT_EQ(back, info);
  // The label needs its own check because equality ignores it.
  EXPECT_EQ(std::wstring(back.Label), L"DB");
}

// These are the exact bytes of an export with Windows authentication: UTF-8 byte-order mark, CR
// LF, members in alphabetical order and no login members. The text serves as expected output and
// as input for reading, so a change to it affects both directions.
const char kWindowsFile[] =
    "\xEF\xBB\xBF{\r\n    \"ResultDbConnectionSettings\":     {\r\n        \"AllowedProviders\": 7,\r\n"
    "        \"Authentication\": \"Windows\",\r\n        \"CommandTimeout\": 30,\r\n        \"ConnectionTimeout\": 5,\r\n"
    "        \"Database\": \"KorvanData_ProdDb\",\r\n        \"Encryption\": false,\r\n        \"Label\": \"Plant A\",\r\n"
    "        \"Provider\": \"(not yet tried)\",\r\n        \"Server\": \"SRV1\"\r\n    }\r\n}";

TEST_F(ResultDbConnectionInfo, RdciFileAsWritten) {
  CResultDbConnectionInfo info;
  info.Set(L"SRV1", L"KorvanData_ProdDb", L"sa", L"pw", 1, false);
  info.SetLabel(L"Plant A");
  const std::wstring path = Path(L"a.rdci");
  info.JsonExport(path.c_str());
  const std::string bytes = FileBytes(path);
  // Line breaks at the end of the file are cut off before comparing, so whether the writer ends
  // with one does not matter. The rest must agree byte for byte.
  EXPECT_EQ(bytes.substr(0, bytes.find_last_not_of("\r\n") + 1), std::string(kWindowsFile));
  EXPECT_EQ(std::wstring(info.ProposedFileName()), L"Plant A DbConnectionInfo.rdci");
  // A label of 120 characters plus the fixed ending would be far longer, so the proposed name is
  // cut to 99 characters.
  info.SetLabel(std::wstring(120, L'L').c_str());
  EXPECT_EQ(info.ProposedFileName().GetLength(), 99);

  info.Authentication = 0;
  info.SetLabel(L"Plant A");
  info.JsonExport(path.c_str());
  const std::string sql = FileBytes(path);
  // With authentication 0 the file gains two login members. Their place between "Label" and
  // "Provider" keeps the alphabetical order of the members.
  const std::size_t label = sql.find("\"Label\""), login1 = sql.find("\"Login1\": \""),
                    login2 = sql.find("\"Login2\": \""), provider = sql.find("\"Provider\"");
  ASSERT_NE(login1, std::string::npos);
  ASSERT_NE(login2, std::string::npos);
  EXPECT_LT(label, login1);
  EXPECT_LT(login2, provider);
  // The searched text, from the quote before Login1 to the quote that opens the value, is 11
  // characters long. The value therefore starts at login1 + 11 and ends before the next quote.
  const std::string scrambled1 = sql.substr(login1 + 11, sql.find('"', login1 + 11) - login1 - 11);
  EXPECT_EQ(scrambled1.size(), 19u);
  EXPECT_EQ(Unscrambled(CString(scrambled1.c_str())), L"sa");
  EXPECT_EQ(sql.find("\"pw\""), std::string::npos);

  CResultDbConnectionInfo back;
  ASSERT_TRUE(back.JsonImport(path.c_str()));
  EXPECT_EQ(back, info);
  EXPECT_EQ(std::wstring(back.Label), L"Plant A");
}

TEST_F(ResultDbConnectionInfo, RdciReading) {
  const std::wstring path = Path(L"r.rdci");
  WriteBytes(path, kWindowsFile);
  CResultDbConnectionInfo info;
  // The file has no login members, so the import must leave this user name as it is instead of
  // clearing it.
  info.UserName = L"x";
  ASSERT_TRUE(info.JsonImport(path.c_str()));
  EXPECT_EQ(info.Authentication, 1);
  EXPECT_EQ(std::wstring(info.UserName), L"x");
  EXPECT_EQ(info.ConnectionStatus(), CResultDbConnectionInfo::CnNotTested);

  // Skipping the first three bytes drops the mark, which shows that the reader accepts a file with
  // or without it.
  std::string lower = std::string(kWindowsFile + 3);  // no byte-order mark
  // The quoted word is 9 characters long. In lower case it is not recognised as Windows
  // authentication, and the import ends with 0 instead of failing.
  lower.replace(lower.find("\"Windows\""), 9, "\"windows\"");
  // The label line is 29 bytes long: 8 blanks, 19 characters of text and the line break of 2.
  // Without it the label is derived from the database name.
  lower.replace(lower.find("        \"Label\": \"Plant A\",\r\n"), 29, "");
  WriteBytes(path, lower);
  CResultDbConnectionInfo sql;
  ASSERT_TRUE(sql.JsonImport(path.c_str()));
  EXPECT_EQ(sql.Authentication, 0);
  EXPECT_EQ(std::wstring(sql.Label), L"KorvanData");
  EXPECT_EQ(std::wstring(sql.Server), L"SRV1");

  struct Case {
    const char* bytes;
    const wchar_t* message;
  };
  const Case cases[] = {
      {"{}", L"File does not contain SQL Server connection information."},
      {"{\"OstrelConnectionSettings\": {\"Label\": \"x\"}}",
       L"This file contains Ostrel connection info, not SQL Server connection info."},
      {"no json", L"File does not contain Json content."},
  };
  for (const Case& c : cases) {
    WriteBytes(path, c.bytes);
    CResultDbConnectionInfo unchanged;
    EXPECT_FALSE(unchanged.JsonImport(path.c_str()));
    EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), c.message);
    // A refused file must not leave half-read settings behind, so the object still has to equal a
    // new one.
    EXPECT_EQ(unchanged, CResultDbConnectionInfo());
  }
  // Members of another type count as missing.
  WriteBytes(path, "{\"ResultDbConnectionSettings\": {\"Server\": 5, \"CommandTimeout\": \"9\", \"Encryption\": 1}}");
  // The import succeeds although no member has a usable type. Server, command timeout and
  // encryption keep the values of a new object.
  CResultDbConnectionInfo typed;
  ASSERT_TRUE(typed.JsonImport(path.c_str()));
  EXPECT_EQ(std::wstring(typed.Server), L"(local)");
  EXPECT_EQ(typed.CommandTimeout, 30);
  EXPECT_FALSE(typed.Encryption);
}

// A replace that fails leaves the earlier file as it was, and no temporary.
class FailingReplace : public FileIO::CAtomicFile::IFaultSeam {
public:
  // Failing at the replace step alone lets the steps before it run, so the new content has been
  // prepared by the time the export breaks off.
  bool Fails(FileIO::CAtomicFile::Step step) override { return step == FileIO::CAtomicFile::Step::Replace; }
};

TEST_F(ResultDbConnectionInfo, FailedReplaceKeepsTheEarlierFile) {
  const std::wstring path = Path(L"keep.rdci");
  WriteBytes(path, kWindowsFile);
  FailingReplace seam;
  // The seam is set through a static function and points to a local object. It has to be taken
  // away before that object goes out of scope, or later file writes would call into a dead one.
  FileIO::CAtomicFile::SetFaultSeam(&seam);
  CResultDbConnectionInfo info;
  info.JsonExport(path.c_str());
  FileIO::CAtomicFile::SetFaultSeam(nullptr);
  // The exported settings differ from the planted file, so unchanged bytes mean that the export
  // did not reach it.
  EXPECT_EQ(FileBytes(path), std::string(kWindowsFile));
  WIN32_FIND_DATAW found;
  int files = 0;
  HANDLE search = FindFirstFileW((m_folder.Path() + L"*").c_str(), &found);
  if (search != INVALID_HANDLE_VALUE) {
    do {
      // Directories are skipped because the search also returns "." and "..". A temporary file
      // left behind would raise the count to 2.
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        ++files;
    } while (FindNextFileW(search, &found));
    FindClose(search);
  }
  EXPECT_EQ(files, 1);
}

}  // namespace resultdbconnectioninfotest
