// Where a measurement's archive lies: the record and file statements on the
// recording connection, the same reads on SQLite, the search folders with
// their sea list, and the search for the file under real folders.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <string>
#include <vector>

#include "support/AmbroskTestSupport.h"
#include "support/TempFolder.h"

namespace resultdbarchivefileservicetest {

using testsupport::RecordingDb;
using testsupport::TempFolder;

const wchar_t kRecordSql[] =
    L"SELECT [FkIdent], [FkStoreModule], [FkPalvorn], [FkFilename], [Offset]\tFROM [dbo].[ArchiveData]";

db::CResultSet ArchiveRows(const std::vector<std::vector<std::optional<std::wstring>>>& rows) {
  return db::MakeResult({{L"FkIdent", DBTYPE_I4},
                         {L"FkStoreModule", DBTYPE_I4},
                         {L"FkPalvorn", DBTYPE_I4},
                         {L"FkFilename", DBTYPE_I4},
                         {L"Offset", DBTYPE_I4}},
                        rows);
}

db::CResultSet FileRows(const std::vector<std::vector<std::optional<std::wstring>>>& rows) {
  return db::MakeResult({{L"Name", DBTYPE_WSTR, 300}}, rows);
}

class ArchiveInfoOnRecording : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(m_recording.ProgId()));
  }
  void Open() {
    ASSERT_TRUE(m_connection.OpenSqlServerDb(L"SRV", L"ResultDb", L"sa", L"pw", false, 5, 30, 4, nullptr, nullptr));
    db::CStatementLog::Clear();
  }
  RecordingDb m_recording;
  CWunekDbConnection m_connection;
};

TEST_F(ArchiveInfoOnRecording, StatementsAndFields) {
  m_recording.Script()
      .Answer(L"[dbo].[ArchiveData]", ArchiveRows({{L"5", L"0", L"3", L"17", L"123456"}, {L"5", L"0", L"4", L"18", L"9"}}))
      .Answer(L"dbo.Files", FileRows({{L"sub\\x.rdt"}}));
  Open();
  CResultDbArchiveFileService service;
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 5, -1));
  const std::vector<std::wstring> expected = {
      std::wstring(kRecordSql) + L" WHERE [FkStoreModule] = 0 AND [FkIdent] = 5",
      L"SELECT [Name] FROM dbo.Files WHERE Id = 17"};
  EXPECT_EQ(db::CStatementLog::Texts(), expected);
  EXPECT_EQ(service.ArchivId(), 17);  // the first row; further rows are ignored
  EXPECT_EQ(service.StartImFile(), 123456u);
  EXPECT_EQ(service.StoreModuleId(), 0);
  EXPECT_STREQ(service.ArchivName(), L"sub\\x.rdt");
  EXPECT_FALSE(m_connection.SessionOpen());

  db::CStatementLog::Clear();
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 5, 9));
  ASSERT_FALSE(db::CStatementLog::Texts().empty());
  EXPECT_EQ(db::CStatementLog::Texts()[0], std::wstring(kRecordSql) + L" WHERE [FkPalvorn] = 9 AND [FkIdent] = 5");
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(ArchiveInfoOnRecording, OffsetsAreZeroExtended) {
  m_recording.Script()
      .Answer(L"[dbo].[ArchiveData]", ArchiveRows({{L"5", L"2", L"3", L"17", L"-1"}}))
      .Answer(L"dbo.Files", FileRows({{L"a.rdt"}}));
  Open();
  CResultDbArchiveFileService service;
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 5, -1));
  // A 32-bit offset of an archive past 2 GiB reads back at its place.
  EXPECT_EQ(service.StartImFile(), 4294967295u);
  EXPECT_EQ(service.StoreModuleId(), 2);
}

TEST_F(ArchiveInfoOnRecording, NoFileRowKeepsTheNumbers) {
  m_recording.Script()
      .Answer(L"[dbo].[ArchiveData]", ArchiveRows({{L"5", L"0", L"3", L"17", L"64"}}))
      .Answer(L"dbo.Files", FileRows({}));
  Open();
  CResultDbArchiveFileService service;
  testsupport::OutputCapture output;
  EXPECT_FALSE(service.GetArchiveInfo(&m_connection, 5, -1));
  EXPECT_EQ(service.ArchivId(), 17);
  EXPECT_EQ(service.StartImFile(), 64u);
  EXPECT_EQ(service.StoreModuleId(), 0);
  EXPECT_STREQ(service.ArchivName(), L"");
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(ArchiveInfoOnRecording, NoRecordOrFailureResetsEverything) {
  m_recording.Script()
      .Answer(L"[FkIdent] = 6", ArchiveRows({{L"6", L"0", L"3", L"17", L"64"}}))
      .Answer(L"[dbo].[ArchiveData]", ArchiveRows({}))
      .Answer(L"dbo.Files", FileRows({{L"a.rdt"}}));
  Open();
  CResultDbArchiveFileService service;
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 6, -1));
  {
    testsupport::OutputCapture output;
    EXPECT_FALSE(service.GetArchiveInfo(&m_connection, 5, -1));
    EXPECT_FALSE(output.lines.empty());  // the provider's errors
  }
  EXPECT_EQ(service.ArchivId(), -1);
  EXPECT_EQ(service.StartImFile(), 0u);
  EXPECT_STREQ(service.ArchivName(), L"");
  EXPECT_EQ(service.StoreModuleId(), -1);
  EXPECT_EQ(db::CStatementLog::Texts().size(), 3u) << "no file statement without a record";
  EXPECT_FALSE(m_connection.SessionOpen());

  m_connection.CloseConnection();
  db::CStatementLog::Clear();
  EXPECT_FALSE(service.GetArchiveInfo(&m_connection, 6, -1));  // no session
  EXPECT_TRUE(db::CStatementLog::Texts().empty());
  EXPECT_EQ(service.ArchivId(), -1);
  EXPECT_FALSE(service.GetArchiveInfo(nullptr, 6, -1));
}

TEST_F(ArchiveInfoOnRecording, FailedStatementIsFalse) {
  m_recording.Script().Fail(L"[dbo].[ArchiveData]", L"42S02", L"Invalid object name 'dbo.ArchiveData'.");
  Open();
  CResultDbArchiveFileService service;
  testsupport::OutputCapture output;
  EXPECT_FALSE(service.GetArchiveInfo(&m_connection, 5, 9));
  EXPECT_FALSE(output.lines.empty());
  EXPECT_EQ(service.ArchivId(), -1);
  EXPECT_FALSE(m_connection.SessionOpen());
}

TEST_F(ArchiveInfoOnRecording, LongNamesAreCut) {
  m_recording.Script()
      .Answer(L"[dbo].[ArchiveData]", ArchiveRows({{L"5", L"0", L"3", L"17", L"1"}}))
      .Answer(L"dbo.Files", FileRows({{std::wstring(290, L'n')}}));
  Open();
  CResultDbArchiveFileService service;
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 5, -1));
  EXPECT_EQ(std::wstring(service.ArchivName()), std::wstring(259, L'n'));
}

class ArchiveInfoOnSqlite : public testsupport::AmbroskSqliteTest {
protected:
  void SetUp() override {
    AmbroskSqliteTest::SetUp();
    Run(L"CREATE TABLE dbo.ArchiveData (FkIdent INT, FkStoreModule INT, FkPalvorn INT, FkFilename INT, "
        L"[Offset] INT)");
    Run(L"CREATE TABLE dbo.Files (Id INT, Name NVARCHAR(300))");
    Run(L"INSERT INTO dbo.ArchiveData VALUES (5, 0, 3, 17, 2048), (5, 1, 9, 18, -1), (6, 0, 3, 99, 7)");
    Run(L"INSERT INTO dbo.Files VALUES (17, 'sub\\x.rdt'), (18, 'y.rdt')");
  }
};

TEST_F(ArchiveInfoOnSqlite, ReadsByStoreModuleAndByKey) {
  CResultDbArchiveFileService service;
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 5, -1));
  EXPECT_EQ(service.ArchivId(), 17);
  EXPECT_EQ(service.StartImFile(), 2048u);
  EXPECT_EQ(service.StoreModuleId(), 0);
  EXPECT_STREQ(service.ArchivName(), L"sub\\x.rdt");
  ASSERT_TRUE(service.GetArchiveInfo(&m_connection, 5, 9));
  EXPECT_EQ(service.ArchivId(), 18);
  EXPECT_EQ(service.StartImFile(), 4294967295u);
  EXPECT_EQ(service.StoreModuleId(), 1);
  EXPECT_STREQ(service.ArchivName(), L"y.rdt");
  testsupport::OutputCapture output;
  EXPECT_FALSE(service.GetArchiveInfo(&m_connection, 6, -1));  // file 99 is not listed
  EXPECT_EQ(service.ArchivId(), 99);
  EXPECT_STREQ(service.ArchivName(), L"");
  EXPECT_FALSE(service.GetArchiveInfo(&m_connection, 7, -1));
  EXPECT_EQ(service.ArchivId(), -1);
  EXPECT_FALSE(m_connection.SessionOpen());
}

// The search folders and the search for a file under them.
class ArchiveSearchFolders : public testsupport::AmbroskTest {
protected:
  void SetUp() override {
    AmbroskTest::SetUp();
    ASSERT_TRUE(CreateDirectoryW((m_temp / L"none").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((m_temp / L"arch").c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((m_temp / L"arch\\sub").c_str(), nullptr));
    ASSERT_TRUE(testsupport::MakeFile(m_temp / L"arch\\sub\\x.rdt", 10));
  }
  TempFolder m_temp;
};

TEST_F(ArchiveSearchFolders, AddingKeepsEachFolderOnce) {
  CResultDbArchiveFileService service;
  EXPECT_FALSE(service.IsModified());
  service.ArchivSuchpfadHinzunehmen(L"C:\\A");
  ASSERT_EQ(service.ArchivSuchpfade().GetCount(), 1);
  EXPECT_EQ(std::wstring(service.ArchivSuchpfade().GetHead()), L"C:\\A\\");
  EXPECT_TRUE(service.IsModified());

  CResourceSea sea;
  CResourceList list(&sea, L"ArchivSuchpfade");
  service.ArchivSuchpfadHinzunehmen(L"D:\\B\\");
  EXPECT_EQ(service.ArchivSuchpfadeLookup(list, 2), 2);
  EXPECT_FALSE(service.IsModified());
  service.ArchivSuchpfadHinzunehmen(L"C:\\A");  // the same text once the backslash is added
  service.ArchivSuchpfadHinzunehmen(L"C:\\A\\");
  EXPECT_EQ(service.ArchivSuchpfade().GetCount(), 2);
  EXPECT_FALSE(service.IsModified());
  service.ArchivSuchpfadHinzunehmen(L"c:\\a");  // compared case-sensitively
  EXPECT_EQ(service.ArchivSuchpfade().GetCount(), 3);
  EXPECT_TRUE(service.IsModified());

  ASSERT_EQ(list.NrElements(), 2u);
  EXPECT_EQ(std::wstring(list.GetLineByIndex(0)->GetString(0)), L"C:\\A\\");
  EXPECT_EQ(std::wstring(list.GetLineByIndex(1)->GetString(0)), L"D:\\B\\");

  CResultDbArchiveFileService reader;
  reader.ArchivSuchpfadHinzunehmen(L"X:\\old");
  EXPECT_EQ(reader.ArchivSuchpfadeLookup(list, 1), 2);
  EXPECT_FALSE(reader.IsModified());
  EXPECT_EQ(std::wstring(reader.ArchivSuchpfade().GetTail()), L"D:\\B\\");

  CResourceList empty(&sea, L"Leer");
  EXPECT_EQ(reader.ArchivSuchpfadeLookup(empty, 7), 0);
  EXPECT_TRUE(reader.ArchivSuchpfade().IsEmpty());
  EXPECT_FALSE(reader.IsModified());
  // Writing replaces every line.
  EXPECT_EQ(reader.ArchivSuchpfadeLookup(list, 2), 0);
  EXPECT_EQ(list.NrElements(), 0u);
}

TEST_F(ArchiveSearchFolders, TheFirstFolderHoldingTheFileWins) {
  CResultDbArchiveFileService service;
  CString out = L"unchanged";
  EXPECT_FALSE(service.ArchivPfadBilden(out, L"sub\\x.rdt"));  // no folders
  service.ArchivSuchpfadHinzunehmen((m_temp / L"none").c_str());
  service.ArchivSuchpfadHinzunehmen((m_temp / L"arch").c_str());
  EXPECT_FALSE(service.ArchivPfadBilden(out, nullptr));  // no name and no archive name
  EXPECT_FALSE(service.ArchivPfadBilden(out, L"sub\\missing.rdt"));
  EXPECT_EQ(std::wstring(out), L"unchanged");
  ASSERT_TRUE(service.ArchivPfadBilden(out, L"sub\\x.rdt"));
  EXPECT_EQ(std::wstring(out), m_temp / L"arch\\sub\\x.rdt");
  // Reading twice the way does not change the answer.
  ASSERT_TRUE(service.ArchivPfadBilden(out, L"sub\\x.rdt"));
  EXPECT_EQ(std::wstring(out), m_temp / L"arch\\sub\\x.rdt");
}

TEST_F(ArchiveSearchFolders, AFolderReadWithoutBackslashJoinsWithoutSeparator) {
  CResourceSea sea;
  sea.AddListLine(L"Pfade", (m_temp / L"arch").c_str());
  CResourceList list(&sea, L"Pfade");
  CResultDbArchiveFileService service;
  EXPECT_EQ(service.ArchivSuchpfadeLookup(list, 1), 1);
  CString out;
  EXPECT_FALSE(service.ArchivPfadBilden(out, L"sub\\x.rdt"));  // looks for "<tmp>\archsub\x.rdt"
  ASSERT_TRUE(testsupport::MakeFile(m_temp / L"archsub.rdt", 1));
  ASSERT_TRUE(service.ArchivPfadBilden(out, L"sub.rdt"));
  EXPECT_EQ(std::wstring(out), m_temp / L"archsub.rdt");
}

TEST_F(ArchiveSearchFolders, JoinedPathsAreCutNeverOverrun) {
  CResultDbArchiveFileService service;
  service.ArchivSuchpfadHinzunehmen((m_temp / L"arch").c_str());
  CString out = L"unchanged";
  const std::wstring longName = L"sub\\" + std::wstring(400, L'q') + L".rdt";
  EXPECT_FALSE(service.ArchivPfadBilden(out, longName.c_str()));
  EXPECT_EQ(std::wstring(out), L"unchanged");
}

}  // namespace resultdbarchivefileservicetest
