// Connection settings of the production database: their keys in the
// Application sea, the parsed connection string, the refused long logins and
// the named list with its active entry.
#include <wessamir/wessamir.h>

#include <ambrosk/ambrosk.h>
#include <dovrane/Formatting.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WessamirTestFixture.h"

namespace databaseconnectiondatatest {

std::wstring Unscrambled(const CString& text) {
  std::vector<wchar_t> out(static_cast<std::size_t>(text.GetLength()) + 1);
  return Formatting::obfuscate_back(text, out.data(), out.size()) ? std::wstring(out.data()) : std::wstring();
}

// A fresh Application sea in memory per test, and the output lines.
class DatabaseConnectionData : public wessamirtest::SeasAndOutput {
protected:
  CResourceSea& Sea() const { return *CSeaBase::ApplicationSea(); }
  std::wstring Text(const wchar_t* key, std::size_t index) const {
    return Sea().LookupGetString(key, index, L"(missing)").GetString();
  }
  int Int(const wchar_t* key, std::size_t index) const { return Sea().LookupGetInt(key, index, -99); }
};

TEST_F(DatabaseConnectionData, DefaultsAndTheFirstReadAndWrite) {
  CDatabaseConnectionData settings(L"Prod");
  EXPECT_EQ(std::wstring(settings.ConnectionString()),
            L"Provider=sqloledb;Data Source=(local);Initial Catalog=KorvanData_ProdDb;");
  // Parsed at the read: the keys stand after the first character.
  EXPECT_EQ(std::wstring(settings.ServerName()), L"(local)");
  EXPECT_EQ(std::wstring(settings.DatabaseName()), L"KorvanData_ProdDb");
  EXPECT_EQ(std::wstring(settings.Provider()), L"SQLOLEDB");
  EXPECT_EQ(settings.Version(), 0);
  // No login is built in: the installation settings are empty here.
  EXPECT_EQ(std::wstring(settings.UserName()), std::wstring(CDatabaseConnectionData::DefaultUserName()));
  EXPECT_EQ(std::wstring(settings.Password()), std::wstring(CDatabaseConnectionData::DefaultPassword()));

  EXPECT_EQ(Int(L"Prod_Authentification", 0), 0);
  EXPECT_EQ(Int(L"Prod_ConnectionAndCommandTimeout", 0), 5);
  EXPECT_EQ(Int(L"Prod_ConnectionAndCommandTimeout", 1), 30);
  EXPECT_FALSE(Sea().HasEntry(L"Prod_HashtagInfo"));

  settings.UserName(L"sa");
  EXPECT_EQ(settings.Version(), 1);
  settings.Password(L"secret");
  EXPECT_EQ(settings.Version(), 2);
  EXPECT_EQ(Unscrambled(Sea().LookupGetString(L"Prod_HashtagInfo", 0, CString())),
            std::wstring(settings.ConnectionString()));
  EXPECT_EQ(Unscrambled(Sea().LookupGetString(L"Prod_HashtagInfo", 1, CString())), L"secret");
  EXPECT_EQ(Unscrambled(Sea().LookupGetString(L"Prod_HashtagInfo", 2, CString())), L"sa");
  EXPECT_EQ(Text(L"Prod_HashtagInfo", 1).find(L"secret"), std::wstring::npos);

  CDatabaseConnectionData again(L"Prod");
  EXPECT_TRUE(again == settings);
  EXPECT_NE(again.UniqueIdentifier(), settings.UniqueIdentifier());
  const CDatabaseConnectionData copy(settings);
  EXPECT_EQ(copy.UniqueIdentifier(), settings.UniqueIdentifier());
  EXPECT_EQ(copy.Version(), settings.Version());
}

TEST_F(DatabaseConnectionData, ScratchObjectsNeverTouchTheSea) {
  const std::size_t before = Sea().NrEntries();
  CDatabaseConnectionData nothing(nullptr);
  CDatabaseConnectionData empty(L"");
  nothing.UserName(L"u");
  nothing.ConnectionString(L"x;Data Source=s;Initial Catalog=c;");
  empty.CommandTimeout(99);
  EXPECT_EQ(Sea().NrEntries(), before);
  EXPECT_EQ(nothing.Version(), 2);
  EXPECT_EQ(std::wstring(nothing.ServerName()), L"s");
  CDatabaseConnectionData fresh(nullptr);
  EXPECT_EQ(std::wstring(fresh.ServerName()), L"");
  EXPECT_EQ(std::wstring(fresh.DatabaseName()), L"");
}

TEST_F(DatabaseConnectionData, LegacyKeysAreReadAndReplacedAtTheNextWrite) {
  Sea().LookupSetInt(L"Old_Authentification", 1);
  Sea().LookupSetString(L"Old_ConnectionString", L"Provider=p;Data Source= srv ;Initial Catalog=Cat;");
  Sea().LookupSetString(L"Old_UserName", L"legacyUser");
  CDatabaseConnectionData settings(L"Old");
  EXPECT_EQ(settings.Authentification(), 0);  // no "Integrated Security"
  EXPECT_EQ(std::wstring(settings.ServerName()), L"srv");
  EXPECT_EQ(std::wstring(settings.DatabaseName()), L"Cat");
  EXPECT_EQ(std::wstring(settings.UserName()), L"legacyUser");
  EXPECT_FALSE(Sea().HasEntry(L"Old_Password"));  // a missing legacy key is not created
  settings.LookupSave();
  EXPECT_FALSE(Sea().HasEntry(L"Old_ConnectionString"));
  EXPECT_FALSE(Sea().HasEntry(L"Old_UserName"));
  EXPECT_EQ(Unscrambled(Sea().LookupGetString(L"Old_HashtagInfo", 2, CString())), L"legacyUser");
  EXPECT_EQ(Int(L"Old_Authentification", 0), 0);
}

TEST_F(DatabaseConnectionData, ParsingTheConnectionString) {
  struct Case {
    const wchar_t* text;
    int authentication;
    const wchar_t* server;
    const wchar_t* catalog;
  };
  const Case cases[] = {
      {L"Provider=p;Integrated Security=SSPI;Data Source=a;Initial Catalog=b;", 1, L"a", L"b"},
      // A key at position 0 is not found: the server keeps its value.
      {L"Data Source=a;Initial Catalog=b;", 0, L"old", L"b"},
      {L"Integrated Security=SSPI;x", 0, L"old", L"oldcat"},
      {L"x;Data Source=;Initial Catalog=c", 0, L"Initial Catalog", L"c"},
      {L"x;Data Source", 0, L"old", L"oldcat"},
  };
  for (const Case& c : cases) {
    CDatabaseConnectionData settings(nullptr);
    settings.SetServerAndDbName(L"old", L"oldcat");
    settings.ConnectionString(c.text);
    EXPECT_EQ(settings.Authentification(), c.authentication) << c.text;
    EXPECT_EQ(std::wstring(settings.ServerName()), c.server) << c.text;
    EXPECT_EQ(std::wstring(settings.DatabaseName()), c.catalog) << c.text;
  }
}

TEST_F(DatabaseConnectionData, BuiltStringsPropertiesAndTheResultDbInfo) {
  CDatabaseConnectionData settings(nullptr);
  settings.SetServerAndDbName(L"srv", L"cat");
  EXPECT_EQ(std::wstring(settings.ConnectionString()), L"Provider=SQLOLEDB;Data Source=srv;Initial Catalog=cat;");
  settings.Authentification(1);
  settings.SetServerAndDbName(L"srv", L"cat");
  EXPECT_EQ(std::wstring(settings.ConnectionString()),
            L"Provider=SQLOLEDB;Integrated Security=SSPI;Persist Security Info=False;Data Source=srv;"
            L"Initial Catalog=cat;");

  const int version = settings.Version();
  settings.SetProperties(L"P=x;\r\nData Source=s;Initial Catalog=KorvanData_ProdDb;", L"u", L"p", L"");
  EXPECT_EQ(std::wstring(settings.Name()), L"KorvanData");
  EXPECT_EQ(std::wstring(settings.ConnectionString()), L"P=x;Data Source=s;Initial Catalog=KorvanData_ProdDb;");
  EXPECT_EQ(settings.Version(), version);
  settings.SetProperties(L"P=x;Initial Catalog=ProdDb;", L"u", L"p", L"");
  EXPECT_EQ(std::wstring(settings.Name()), L"ProdDb");
  settings.SetProperties(L"P=x;Initial Catalog=A_proddb;", L"u", L"p", L"Given");
  EXPECT_EQ(std::wstring(settings.Name()), L"Given");

  CResultDbConnectionInfo info;
  info.Set(L"server2", L"db2", L"user2", L"pw2", 0, false);
  info.SetProvider(L"MSOLEDBSQL");
  info.SetTimeouts(7, 70);
  settings.CopySettings(&info);
  EXPECT_EQ(std::wstring(settings.ConnectionString()), L"Provider=MSOLEDBSQL;Data Source=server2;Initial Catalog=db2;");
  EXPECT_EQ(settings.ConnectionTimeout(), 7);
  EXPECT_EQ(settings.CommandTimeout(), 70);
  CResultDbConnectionInfo back;
  settings.TransferSettings(&back);
  EXPECT_EQ(std::wstring(back.Server), L"server2");
  EXPECT_EQ(std::wstring(back.Database), L"db2");
  EXPECT_EQ(std::wstring(back.UserName), L"user2");
  EXPECT_EQ(std::wstring(back.Password), L"pw2");
}

TEST_F(DatabaseConnectionData, AssignmentWritesOnlyWhatDiffers) {
  CDatabaseConnectionData target(L"T");
  CDatabaseConnectionData equal(nullptr);
  target = equal;
  EXPECT_EQ(target.Version(), 0);
  EXPECT_FALSE(Sea().HasEntry(L"T_HashtagInfo"));
  equal.CommandTimeout(12);
  target = equal;
  EXPECT_EQ(target.Version(), 1);
  EXPECT_EQ(Int(L"T_ConnectionAndCommandTimeout", 1), 12);
  EXPECT_EQ(std::wstring(target.Name()), L"T");
}

TEST_F(DatabaseConnectionData, KeysAreCutTo99Characters) {
  const std::wstring name(95, L'n');
  CDatabaseConnectionData settings(name.c_str());
  EXPECT_TRUE(Sea().HasEntry((name + L"_Aut").c_str()));
}

// The scrambled form of a longer text would not fit its buffer: the old
// value stays and the refusal is reported once; a cut login is never stored.
TEST_F(DatabaseConnectionData, TooLongLoginsAreRefused) {
  CDatabaseConnectionData settings(L"Long");
  settings.UserName(L"sa");
  settings.Password(L"pw");
  messages.clear();
  const std::wstring fits(997, L'x');
  const std::wstring tooLong(998, L'y');
  settings.Password(tooLong.c_str());
  EXPECT_EQ(std::wstring(settings.Password()), L"pw");
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].category, PrWin::Configuration);
  EXPECT_EQ(messages[0].style, PrWin::Error);
  EXPECT_NE(messages[0].text.find(L"Long"), std::wstring::npos) << messages[0].text;
  EXPECT_EQ(Unscrambled(Sea().LookupGetString(L"Long_HashtagInfo", 1, CString())), L"pw");
  settings.UserName(fits.c_str());
  EXPECT_EQ(std::wstring(settings.UserName()), fits);
  EXPECT_EQ(Unscrambled(Sea().LookupGetString(L"Long_HashtagInfo", 2, CString())), fits);
  settings.ConnectionString(tooLong.c_str());
  EXPECT_EQ(messages.size(), 2u);
  EXPECT_NE(std::wstring(settings.ConnectionString()), tooLong);
  // A stored form that does not unscramble keeps the current value.
  Sea().LookupSetString(L"Long_HashtagInfo", L"garbled", 1);
  CDatabaseConnectionData read(L"Long");
  EXPECT_EQ(std::wstring(read.Password()), std::wstring(CDatabaseConnectionData::DefaultPassword()));
  EXPECT_EQ(messages.size(), 3u);
}

TEST_F(DatabaseConnectionData, TheListNumbersItsEntriesAndKeepsTheActiveOne) {
  {
    CDatabaseConnectionDataList list(L"Conns");
    EXPECT_TRUE(list.empty());
    ASSERT_NE(list.AddNewEntry(L"first"), nullptr);
    EXPECT_EQ(list.begin()->number, 0);
    EXPECT_EQ(list.AddNewEntry(L"first"), nullptr);
    EXPECT_TRUE(list.SetCurrent(L"first"));
    EXPECT_FALSE(list.SetCurrent(L"none"));
    list.GetEntry(L"first")->UserName(L"u0");
  }
  // Lines with the numbers 0, 4 and 2 written by hand.
  {
    CResourceList lines(&Sea(), L"Conns");
    lines.RemoveAll();
    const std::pair<const wchar_t*, int> rows[] = {{L"first", 0}, {L"b", 4}, {L"c", 2}};
    for (const auto& row : rows) {
      CResourceEntry* line = lines.AddLineTail();
      line->SetString(row.first, 0);
      line->SetInt(row.second, 1);
    }
  }
  CDatabaseConnectionDataList list(L"Conns");
  EXPECT_EQ(std::wstring(list.GetCurrentName()), L"first");
  ASSERT_NE(list.GetCurrent(), nullptr);
  EXPECT_EQ(std::wstring(list.GetCurrent()->UserName()), L"u0");
  EXPECT_EQ(std::wstring(list.GetCurrent()->Name()), L"Conns_0");
  ASSERT_NE(list.AddNewEntry(L"d"), nullptr);
  EXPECT_EQ(list.GetEntry(L"d")->Name(), CString(L"Conns_5"));
  CResourceList lines(&Sea(), L"Conns");
  EXPECT_EQ(lines.NrElements(), 4u);
  EXPECT_EQ(Text(L"Conns_Current", 0), L"first");

  CDatabaseConnectionDataList shared(list);
  EXPECT_EQ(shared.GetEntry(L"d"), list.GetEntry(L"d"));
  ASSERT_NE(list.CopyEntry(L"first", L"copy"), nullptr);
  EXPECT_EQ(std::wstring(list.GetEntry(L"copy")->UserName()), L"u0");
  EXPECT_EQ(list.CopyEntry(L"missing", L"x"), nullptr);
  EXPECT_FALSE(list.RenameEntry(L"c", L"c"));
  EXPECT_TRUE(list.RenameEntry(L"first", L"renamed"));
  EXPECT_EQ(std::wstring(list.GetCurrentName()), L"renamed");
  EXPECT_TRUE(list.RemoveEntry(L"renamed"));
  EXPECT_EQ(list.GetCurrent(), nullptr);
  EXPECT_FALSE(list.RemoveEntry(L"renamed"));
  EXPECT_TRUE(Sea().HasEntry(L"Conns_0_HashtagInfo"));  // the removed entry's keys stay
}

}  // namespace databaseconnectiondatatest
