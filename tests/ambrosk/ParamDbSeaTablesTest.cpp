// Configuration seas stored as rows of a parameter-database table, on SQLite
// standing in for the Access file.
#include "ParamDbTestFixture.h"

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

namespace paramdbtest {

// Each test saves seas through m_services into SQLite tables, then checks the raw rows with SQL or
// loads them into another sea. SQLite doesn't enforce declared text lengths, so over-long values
// can be stored here to test the reading side.
class ParamDbSeaTables : public ParamDbTest {
protected:
  void TearDown() override {
    // The application and preference seas are reached through static calls and would outlive the
    // test, so they are cleaned up before the base fixture goes down.
    CSeaBase::Cleanup();
    ParamDbTest::TearDown();
  }
  // LineIdx, SeaIdx, ResName, ListIdx, ResValues of every row in order.
  std::vector<std::wstring> Rows(const std::wstring& table) {
    // Joins each row into one string so that a whole table compares as a list. In SQLite a NULL in
    // any of the columns would make the entire string NULL.
    return Column(L"SELECT CAST(LineIdx AS TEXT) || '|' || SeaIdx || '|' || ResName || '|' || ListIdx || '|' || "
                  L"ResValues FROM [" + table + L"] ORDER BY SeaIdx, LineIdx");
  }
  static std::wstring Line(CResourceSea& sea, const wchar_t* identifier) {
    CString text;
    sea.GetLine(identifier, text);
    return std::wstring(text);
  }
  CWunekParamDbServices m_services;
};

TEST_F(ParamDbSeaTables, ASeaIsStoredRowByRowAndReadBack) {
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  sea.SetLine(L"Quote", L"it's here 3");
  sea.AppendCommentLine(L"; a remark");
  // A list of three lines takes four rows, since its closing brace is stored as well.
  for (const wchar_t* line : {L"CWert A 1", L"CWert B 2", L"CWert C 3"})
    sea.AddListLine(L"Modules", line);
  sea.SetLine(L"Last", L"17");

  testsupport::OutputCapture output;
  ASSERT_TRUE(m_services.SaveResSeaAs(&sea, L"S", &m_connection));
  EXPECT_FALSE(m_connection.SessionOpen());
  const std::vector<std::wstring> sent = Sent();
  ASSERT_GE(sent.size(), 3u);
  // The DELETE doubles as the test for the table: it fails here because S doesn't exist, and only
  // then is the table created.
  EXPECT_EQ(sent[0], L"DELETE FROM [S];");
  EXPECT_EQ(sent[1], L"CREATE TABLE [S] (LineIdx INT, SeaIdx INT, ResName NVARCHAR(128), ListIdx INT, ResValues "
                     L"NVARCHAR(255));");
  EXPECT_EQ(sent[2], L"INSERT INTO [S] ([LineIdx], [SeaIdx], [ResName], [ListIdx], [ResValues]) VALUES (5, 0, "
                     L"'Quote', 0, 'it''s here 3');");
  // LineIdx counts 5, 10, 15 and so on across all kinds of line. ListIdx is 0 for plain lines and
  // comments and counts from 1 within a list. A comment has ";" as its name. Seven rows end at 7 *
  // 5 = 35.
  const std::vector<std::wstring> expected = {
      L"5|0|Quote|0|it's here 3", L"10|0|;|0|; a remark",  L"15|0|Modules|1|CWert A 1",
      L"20|0|Modules|2|CWert B 2",     L"25|0|Modules|3|CWert C 3", L"30|0|Modules|4|}",
      L"35|0|Last|0|17",
  };
  EXPECT_EQ(Rows(L"S"), expected);
  // The failed DELETE on the missing table is expected and leaves no error in the output.
  EXPECT_TRUE(output.lines.empty());

  CResourceSea loaded;
  ASSERT_TRUE(loaded.Create());
  db::CStatementLog::Clear();
  ASSERT_TRUE(m_services.LoadResSeaAs(&loaded, L"S", &m_connection));
  EXPECT_FALSE(m_connection.SessionOpen());
  // The ORDER BY matters: list lines and their closing brace must come back in the order they were
  // saved.
  EXPECT_EQ(Sent().back(), L"SELECT [ResName], [ListIdx], [ResValues] FROM [S] WHERE [SeaIdx] = 0 ORDER BY [LineIdx]");
  EXPECT_EQ(loaded.NrLines(), sea.NrLines());
  for (const wchar_t* id : {L"Quote", L"Modules", L"Last"})
    EXPECT_EQ(Line(loaded, id), Line(sea, id)) << Narrow(id);
  EXPECT_TRUE(output.lines.empty());

  // Saving again empties the table first.
  ASSERT_TRUE(m_services.SaveResSeaAs(&loaded, L"S", &m_connection));
  // The rows equal the first save's, starting at 5 again and not at 40, so both the table and the
  // line index start afresh. It also shows that the loaded sea lost nothing.
  EXPECT_EQ(Rows(L"S"), expected);
}

TEST_F(ParamDbSeaTables, RowsWithoutANameAreSkippedWithoutAdvancing) {
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  sea.SetLine(L"First", L"1");
  sea.SetLine(L"Empty", L"");
  sea.AddListLine(L"Nothing", L"x");
  ASSERT_TRUE(m_services.SaveResSeaAs(&sea, L"S", &m_connection));
  // An empty value is stored as a single blank, not as an empty text.
  EXPECT_EQ(Rows(L"S"), (std::vector<std::wstring>{L"5|0|First|0|1", L"10|0|Empty|0| ", L"15|0|Nothing|1|x",
                                                   L"20|0|Nothing|2|}"}));
  // A blank name straight from the sea library's row call.
  class BlankRows : public CWunekParamDbServices {
  public:
    bool Save(CWunekDbConnection* connection) {
      CResourceSea one;
      one.Create();
      one.SetLine(L"Kept", L"k");
      return SaveResSeaAs(&one, L"T", connection);
    }
    // Puts a blank-named row in front of every real one. The base method must drop it without
    // using up a line index, or Kept would get 10.
    void SaveNextLine(const wchar_t* name, const wchar_t* values, std::uint32_t counter) override {
      CWunekParamDbServices::SaveNextLine(L"   ", L"blank", 0);
      CWunekParamDbServices::SaveNextLine(name, values, counter);
    }
  } rows;
  ASSERT_TRUE(rows.Save(&m_connection));
  // One row with index 5: the blank row was neither stored nor counted.
  EXPECT_EQ(Column(L"SELECT LineIdx || ResName FROM [T]"), std::vector<std::wstring>{L"5Kept"});
}

TEST_F(ParamDbSeaTables, ApplicationAndPreferenceShareOneTable) {
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  CResourceSea* application = CSeaBase::ApplicationSea();
  CResourceSea* preference = CSeaBase::PreferenceSea();
  // 178 entries put the last application row at 178 * 5 = 890, the largest case here in which the
  // preference rows still begin at 1000.
  for (int i = 0; i < 178; ++i)
    application->SetLine((L"A" + std::to_wstring(i)).c_str(), std::to_wstring(i).c_str());
  preference->SetLine(L"P", L"pref");
  // The name is a prefix: P is stored in the table PSeaBase, with the application sea under SeaIdx
  // 0 and the preference sea under SeaIdx 1.
  ASSERT_TRUE(m_services.SaveSeabaseAs(L"P", &m_connection));
  EXPECT_EQ(Column(L"SELECT MAX(LineIdx) FROM [PSeaBase] WHERE SeaIdx = 0"), std::vector<std::wstring>{L"890"});
  EXPECT_EQ(Column(L"SELECT LineIdx FROM [PSeaBase] WHERE SeaIdx = 1"), std::vector<std::wstring>{L"1000"});

  // One more entry moves the last application row to 895, and the preference rows now begin at
  // 2000. The start is thus worked out from the application sea's length at each save.
  application->SetLine(L"A178", L"178");
  ASSERT_TRUE(m_services.SaveSeabaseAs(L"P", &m_connection));
  EXPECT_EQ(Column(L"SELECT MAX(LineIdx) FROM [PSeaBase] WHERE SeaIdx = 0"), std::vector<std::wstring>{L"895"});
  EXPECT_EQ(Column(L"SELECT LineIdx FROM [PSeaBase] WHERE SeaIdx = 1"), std::vector<std::wstring>{L"2000"});

  // Both seas are emptied so that whatever is found after the load must come from the table.
  application->PurgeDataBase();
  preference->PurgeDataBase();
  ASSERT_TRUE(m_services.LoadSeabaseAs(L"P", &m_connection));
  EXPECT_EQ(application->NrEntries(), 179u);
  EXPECT_EQ(Line(*preference, L"P"), Line(*preference, L"P"));
  CString value;
  preference->GetLine(L"P", value);
  EXPECT_NE(std::wstring(value).find(L"pref"), std::wstring::npos);
  // SeaIdx keeps the seas apart on loading: the preference entry doesn't turn up in the
  // application sea.
  EXPECT_FALSE(application->HasEntry(L"P"));
}

TEST_F(ParamDbSeaTables, ANameWithABlankSavesAndLoads) {
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  CSeaBase::ApplicationSea()->SetLine(L"Key", L"value");
  // The blank is accepted because the table name is written in square brackets.
  ASSERT_TRUE(m_services.SaveSeabaseAs(L"My Project", &m_connection));
  CSeaBase::ApplicationSea()->PurgeDataBase();
  ASSERT_TRUE(m_services.LoadSeabaseAs(L"My Project", &m_connection));
  EXPECT_TRUE(CSeaBase::ApplicationSea()->HasEntry(L"Key"));
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(ParamDbSeaTables, MissingTablesAndForeignRows) {
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(m_services.LoadSeabaseAs(L"P", &m_connection));
    ASSERT_EQ(output.lines.size(), 1u);
    // The error line begins with the full table name, so the user can tell which table failed.
    EXPECT_EQ(output.lines[0].text.rfind(L"PSeaBase: ", 0), 0u) << Narrow(output.lines[0].text);
  }
  EXPECT_FALSE(m_connection.SessionOpen());

  // Rows of another sea only, NULL names and texts longer than the buffers.
  Run({L"CREATE TABLE [F] (LineIdx INT, SeaIdx INT, ResName NVARCHAR(1000), ListIdx INT, ResValues "
       L"NVARCHAR(10000))",
       L"INSERT INTO [F] VALUES (5, 1, 'Other', 0, 'x')"});
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  // Old shows that loading replaces the sea's contents: it must be gone even when no row matches.
  sea.SetLine(L"Old", L"1");
  ASSERT_TRUE(m_services.LoadResSeaAs(&sea, L"F", &m_connection));
  EXPECT_EQ(sea.NrEntries(), 0u) << "no row of sea index 0: an empty sea";

  // Both texts exceed the row buffers, which keep 511 characters of a name and 8191 of a value.
  const std::wstring longName(600, L'n'), longValues(9000, L'v');
  Run({L"INSERT INTO [F] VALUES (10, 0, NULL, 0, 'dropped')", L"INSERT INTO [F] VALUES (15, 0, '" + longName +
                                                                   L"', 0, '" + longValues + L"')",
       L"INSERT INTO [F] VALUES (20, 0, 'Next', NULL, NULL)"});
  testsupport::OutputCapture output;
  ASSERT_TRUE(m_services.LoadResSeaAs(&sea, L"F", &m_connection));
  // Three rows of SeaIdx 0 give two entries: the one with a NULL name is dropped, while Next stays
  // in spite of its NULL ListIdx and value.
  EXPECT_EQ(sea.NrEntries(), 2u);
  EXPECT_TRUE(sea.HasEntry(std::wstring(511, L'n').c_str())) << "cut to the name buffer";
  CString values;
  sea.GetLine(std::wstring(511, L'n').c_str(), values);
  EXPECT_NE(std::wstring(values).find(std::wstring(8191, L'v')), std::wstring::npos);
  // Together with the check above this pins the cut at exactly 8191 characters.
  EXPECT_EQ(std::wstring(values).find(std::wstring(8192, L'v')), std::wstring::npos);
  EXPECT_TRUE(sea.HasEntry(L"Next"));

  // A closing bracket inside the name would end the quoted identifier early, so the save is
  // refused.
  EXPECT_FALSE(m_services.SaveResSeaAs(&sea, L"a]b", &m_connection)) << "a name that cannot be bracketed";
  EXPECT_FALSE(m_services.SaveResSeaAs(&sea, L"S", nullptr));
}

TEST_F(ParamDbSeaTables, CopiesKeepRowBuffersOfTheirOwn) {
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  sea.SetLine(L"Key", L"v");
  // The save leaves its last row, Key, in the services' buffers, which gives the copies below
  // something to carry over.
  ASSERT_TRUE(m_services.SaveResSeaAs(&sea, L"S", &m_connection));
  CWunekParamDbServices copy(m_services);
  // The addresses differ while the text is the same: a copy duplicates the buffers. Sharing them
  // would let one object overwrite the other's current row.
  EXPECT_NE(copy.CurrentLineName(), m_services.CurrentLineName());
  EXPECT_STREQ(copy.CurrentLineName(), L"Key");
  CWunekParamDbServices assigned;
  assigned = m_services;
  EXPECT_NE(assigned.CurrentLineVals(), m_services.CurrentLineVals());
  CResourceSea loaded;
  ASSERT_TRUE(loaded.Create());
  // The copy loads through its own buffers, so it is usable without the object it came from.
  ASSERT_TRUE(copy.LoadResSeaAs(&loaded, L"S", &m_connection));
  EXPECT_TRUE(loaded.HasEntry(L"Key"));
}

}  // namespace paramdbtest
