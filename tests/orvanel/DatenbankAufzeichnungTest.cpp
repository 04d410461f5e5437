// Loading from the result database on the recording connection: the
// statements of the id loader's temporary table, the quick query's copy,
// the data page's queries, and failures scripted mid-load.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <db/core/RecordingConnection.h>
#include <db/core/TestChannels.h>
#include <gervanti/Progress.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>
#include <wessamir/WessamirClock.h>
#include <wessamir/tables/TemporaryTable.h>
#include <wessamir/access/DatabaseAccessor.h>

#include <optional>
#include <string>
#include <vector>

#include "ArchivLumetraFixture.h"
#include "DialogRunner.h"
#include "orvanel/data/GtrArLuDaten.h"
#include "orvanel/db/DbSchnellabfrageDialog.h"
#include "orvanel/db/GtrArLuSQL.h"
#include "support/AmbroskTestSupport.h"
#include "support/DbTestSupport.h"
#include "support/UiTestHelpers.h"

namespace {

using orvaneltest::ArchivLumetraFixture;

// Each test builds the page with Seite(), scripts answers or failures into the recording and then
// judges the run by the order of the logged statements. The rows come from the script and not from
// a database, so a result depends on a statement's text and not on what a table holds.
class DatenbankAufzeichnungTest : public ArchivLumetraFixture {
protected:
  void SetUp() override {
    ArchivLumetraFixture::SetUp();
    // The language in force is saved before English replaces it, because TearDown puts exactly
    // this value back for the tests that follow in the process.
    language = AfxGetResourceLanguage();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
  }
  void TearDown() override {
    // The base class takes its objects down first, while the driver table still leads to the
    // recording; the mapping made in Seite() is undone last.
    ArchivLumetraFixture::TearDown();
    AfxSetResourceLanguage(language);
    db::CDriverTable::Reset();
  }
  CGtrArLuSQL& Seite() {
    // The provider name is mapped to the recording's driver entries before the page exists. The
    // connection set up below allows just this provider, so opening it ends at the recording
    // instead of a server.
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(recording.ProgId()));
    CGtrArLuSQL& page = *Anlegen().SQLSeite();
    CResultDbConnectionInfo* active = page.AktiveVerbindung();
    active->Set(L"SQL01", L"Results", L"tester", L"secret", 0, false);
    active->SetAllowedProviders(CWunekDbConnection::ProviderMsOleDbSql);
    page.VerbindungUebernehmen(true);
    // Taking over the connection may log statements of its own. Clearing the log here, as the last
    // step, lets a test count from its own first action; the id loader's check for an empty log
    // depends on it.
    db::CStatementLog::Clear();
    return page;
  }
  // Copies the statement texts in the order they were logged, so comparing two indexes in the
  // result compares two moments of the run.
  static std::vector<std::wstring> Texte() {
    std::vector<std::wstring> texts;
    for (const db::StatementLogEntry& entry : db::CStatementLog::Entries())
      texts.push_back(entry.text);
    return texts;
  }

  testsupport::RecordingDb recording;
  orvaneltest::SuppressedBoxes boxes{IDOK};
  LANGID language = 0;
};

// The data page's answers: two measurements, one info, a protocol row and
// one part, with the names they look up.
void DatenbankAufzeichnungAntworten(db::CRecordingScript& script, bool protocolRow) {
  // The count of 2 fits the two idents 5 and 7 that tests load. The rows scripted below all belong
  // to 5, so 7 goes through the load without infos, protocol rows or parts.
  script.Answer(L"COUNT(*)", db::MakeResult({{L"Result", DBTYPE_I4}}, {{L"2"}}));
  script.Answer(L"FROM AdditionalInfo INNER JOIN",
                db::MakeResult({{L"FkIdent", DBTYPE_I4}, {L"KeyId", DBTYPE_I4}, {L"ValueId", DBTYPE_I4}},
                               {{L"5", L"1", L"2"}}));
  // The rows are collected apart from the column list because the query has to succeed in both
  // cases. Without protocolRow the result still has its twelve columns but no row, and this empty
  // result is what sends the load to the archives.
  std::vector<std::vector<std::optional<std::wstring>>> protocol;
  if (protocolRow)
    protocol.push_back({L"5", L"1", L"2", L"3", L"4", L"5", L"1.5", L"2", L"0", L"3", L"1", L"1"});
  script.Answer(L"FROM ProtocolData INNER JOIN",
                db::MakeResult({{L"FkIdent", DBTYPE_I4},
                                {L"FkMode", DBTYPE_I4},
                                {L"FkChannel", DBTYPE_I4},
                                {L"FkLocation", DBTYPE_I4},
                                {L"FkInstrument", DBTYPE_I4},
                                {L"FkParameter", DBTYPE_I4},
                                {L"Value", DBTYPE_R4},
                                {L"ULimit", DBTYPE_R4},
                                {L"LLimit", DBTYPE_R4},
                                {L"Position", DBTYPE_R4},
                                {L"FkUnit", DBTYPE_I4},
                                {L"FkExtra", DBTYPE_I4}},
                               protocol));
  // The part names store module 1, which the answer further down calls VMS. Its offset is the
  // smallest signed 32-bit number, so the sign bit is part of this reading too.
  script.Answer(L"FROM ArchiveData INNER JOIN", db::MakeResult({{L"FkIdent", DBTYPE_I4},
                                                               {L"Offset", DBTYPE_I4},
                                                               {L"FkStoreModule", DBTYPE_I4},
                                                               {L"FkPalvorn", DBTYPE_I4}},
                                                              {{L"5", L"-2147483648", L"1", L"3"}}));
  // This and the next answer give the names behind the ids in the rows above: KeyId 1 becomes the
  // software version key and FkStoreModule 1 becomes VMS.
  script.Answer(L"[AdditionalKeys] WHERE [ID] = 1",
                db::MakeResult({{L"Name", DBTYPE_WSTR}}, {{L"{SoftwareVersion}"}}));
  script.Answer(L"[StoreModules] WHERE [ID] = 1", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {{L"VMS"}}));
  script.Answer(L"", db::MakeResult({{L"Name", DBTYPE_WSTR}}, {}));
}

// Reduces a log to the reading queries. A statement is kept if it has a join or reads MainData,
// and is cut before its first join. Where there is no join, find gives npos and substr keeps the
// whole text, so a plain MainData query stays recognisable.
std::vector<std::wstring> DatenbankAufzeichnungAnfaenge(const std::vector<std::wstring>& texts) {
  std::vector<std::wstring> begins;
  for (const std::wstring& text : texts)
    if (text.find(L" INNER JOIN ") != std::wstring::npos || text.find(L"FROM MainData") != std::wstring::npos)
      begins.push_back(text.substr(0, text.find(L" INNER JOIN ")));
  return begins;
}

// With a protocol row the values come from it: the query of the
// measurements' archives is never made; without one it is.
TEST_F(DatenbankAufzeichnungTest, TheDataPageQueriesInfosProtocolRowsAndPartsAndNoArchivesWhenRowsCame) {
  CGtrArLuSQL& page = Seite();
  // The load is entered below the step that finds measurements, so they are put into the
  // collection by hand. The temporary table stays unfilled, which does no harm because the
  // recording answers by statement text.
  for (int ident : {5, 7})
    root->Messungen().NeueMessung()->HerkunftSetzen(ident, 0, -1, 0);
  CTemporaryTable table(page.Verbindungsdaten(), L"IdentsDirectQuery");
  for (const bool protocolRow : {true, false}) {
    // The rules of the round before must go first: an earlier rule wins over a later one for the
    // same text, so the old protocol answer would otherwise serve the second round as well.
    recording.Script().rules.clear();
    DatenbankAufzeichnungAntworten(recording.Script(), protocolRow);
    page.Verbindungsdaten().Touch();
    db::CStatementLog::Clear();
    root->DatenSeite()->DatenbankMessungEinlesen(table, CContainerProgress::Silent, true, nullptr);
    std::vector<std::wstring> expected{L"SELECT FkIdent,KeyId,ValueId FROM AdditionalInfo", L"SELECT * FROM ProtocolData"};
    const std::vector<std::wstring> begins = DatenbankAufzeichnungAnfaenge(Texte());
    // With a protocol row there are four queries: infos, protocol and two passes over the parts.
    // Without one the MainData query comes third and makes it five. The assertion also guards the
    // indexes used below.
    ASSERT_GE(begins.size(), 4u) << protocolRow;
    EXPECT_EQ(begins[0], expected[0]);
    EXPECT_EQ(begins[1], expected[1]);
    const bool archives = begins[2].find(L"FROM MainData") != std::wstring::npos;
    EXPECT_EQ(archives, !protocolRow) << "the measurements' archives are asked for only without protocol rows";
    const std::wstring parts = L"SELECT FkIdent,Offset,FkStoreModule,FkPalvorn FROM ArchiveData";
    // The parts are counted from the end because the archive query shifts them: the first pass is
    // at index 2 with protocol rows and at index 3 without.
    EXPECT_EQ(begins[begins.size() - 2], parts) << "the first pass over the parts";
    EXPECT_EQ(begins.back(), parts) << "the second";
  }
}

// A failure scripted into the data page's reading: the load shows its
// text, skips the closing steps and keeps the dialog's group.
TEST_F(DatenbankAufzeichnungTest, AFailureScriptedMidLoadShowsItsTextAndSkipsTheClosingSteps) {
  CGtrArLuSQL& page = Seite();
  // The failure is scripted before the answers, which hold a rule for the same text. The first
  // matching rule is taken, so swapping these two lines would let the load succeed.
  recording.Script().Fail(L"FROM AdditionalInfo INNER JOIN", L"40001", L"Deadlock victim");
  DatenbankAufzeichnungAntworten(recording.Script(), false);
  ASSERT_EQ(page.AbfrageDialogZeigen(), 1);
  // The mark can be set once the dialog exists. It shows at the end whether the closing steps,
  // which would change the group, were run.
  page.AbfrageDialog()->m_directGroup = L"kept";
  std::vector<int> codes;
  // The callback belongs to the closing steps, so an empty list of codes proves they were left
  // out.
  root->InstallMessungenGeladenCallback([&](int code, CMessungReferenzSammlung*) { codes.push_back(code); });
  CTemporaryTable table(page.Verbindungsdaten(), L"TirrSelec");
  page.MessungenEinlesen(table);
  const std::vector<AFX_MESSAGEBOX_RECORD> shown = AfxGetMessageBoxRecord();
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].type, static_cast<UINT>(MB_OK));
  // The driver's text is looked for as a part of the message, which leaves the wording around it
  // free.
  EXPECT_NE(std::wstring(shown[0].text.GetString()).find(L"Deadlock victim"), std::wstring::npos)
      << std::wstring(shown[0].text.GetString());
  EXPECT_TRUE(codes.empty());
  EXPECT_EQ(std::wstring(page.AbfrageDialog()->m_directGroup.GetString()), L"kept");
}

// The quick query on the server: OK takes the newest measurement the
// dialog shows, its ident table is copied into the load's table in the
// server's own T-SQL, the load runs on that copy, and only then does the
// dialog drop its table; the load's table goes last.
TEST_F(DatenbankAufzeichnungTest, TheQuickQueryCopiesItsIdentTableLoadsAndThenLetsTheDialogDropIt) {
  CGtrArLuSQL& page = Seite();
  // Both clocks stand at the same second because the table names carry the time: 10:15:00 on 15
  // May 2024 becomes 20240515101500. With a running clock the names expected below could not be
  // written down.
  testsupport::ScopedAmbroskClock ambrosk{testsupport::LocalTime(2024, 5, 15, 10, 15, 0)};
  const SYSTEMTIME now = testsupport::LocalTime(2024, 5, 15, 10, 15, 0);
  Wessamir::SetClock([now] { return now; });
  const std::vector<db::ScriptColumn> mainColumns = {
      {L"PkIdent", DBTYPE_I4},   {L"Serial", DBTYPE_WSTR, 200}, {L"Time", DBTYPE_WSTR, 30},
      {L"Ordinal", DBTYPE_I4},   {L"Type", DBTYPE_I4},          {L"BaseType", DBTYPE_I4},
      {L"TestBench", DBTYPE_I4}, {L"Factory", DBTYPE_I4},       {L"Result", DBTYPE_I4},
      {L"TestKind", DBTYPE_I4},  {L"Property", DBTYPE_I4},      {L"ThisLast", DBTYPE_I4}};
  // The one row is ident 5, measured the day before the fixed clock's time. It is what the dialog
  // shows and what OK then takes.
  recording.Script().Answer(
      L"FROM dbo.MainData INNER JOIN FastQuerySelection_",
      db::MakeResult(mainColumns, {{L"5", L"SN5", L"2024-05-14T09:00:00", L"5", L"1", L"1", L"1", L"1", L"1", L"1",
                                    L"0", L"1"}}));
  DatenbankAufzeichnungAntworten(recording.Script(), false);
  orvaneltest::CDialogRunner runner;
  // The answer has to be queued before the call, since OnSchnellabfrage returns after the dialog
  // has been closed.
  runner.Then([](HWND dialog) { uitest::PressButton(dialog, IDOK); });
  page.OnSchnellabfrage();
  // The clock is released before the first ASSERT, which could leave the test early and pass the
  // fixed time on to later tests.
  Wessamir::SetClock({});
  EXPECT_TRUE(runner.AllAnswered());
  ASSERT_NE(page.SchnellabfrageDialog(), nullptr);
  EXPECT_FALSE(page.SchnellabfrageDialog()->VerbindungOffen()) << "the dialog let its connection go";

  const std::vector<std::wstring> texts = Texte();
  std::wstring all;
  for (const std::wstring& text : texts)
    all += text + L"\n";
  const std::string shown(all.begin(), all.end());
  const std::wstring T = L"IdentsDirectQuery20240515101500", quick = L"FastQuerySelection_20240515101500";
  // Finds a statement by its whole text, while the next helper searches for a part from a given
  // position on. Both give -1 for no match, so a missing statement fails the greater-than checks
  // below.
  const auto at = [&](const std::wstring& text) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i] == text)
        return static_cast<long>(i);
    return -1L;
  };
  const auto first = [&](const std::wstring& part, long from) {
    for (std::size_t i = static_cast<std::size_t>(from < 0 ? 0 : from); i < texts.size(); ++i)
      if (texts[i].find(part) != std::wstring::npos)
        return static_cast<long>(i);
    return -1L;
  };
  const long copy = at(L"INSERT INTO " + T + L" (Ident) SELECT [PkIdent] FROM [dbo].[" + quick + L"]");
  // At least 1 is required, not 0, because the statement just before the copy is read next.
  ASSERT_GE(copy, 1) << shown;
  EXPECT_EQ(texts[static_cast<std::size_t>(copy - 1)], L"DELETE FROM " + T) << "the copy replaces the content";
  EXPECT_LT(first(L"CREATE TABLE " + T, 0), copy);
  const long load = first(L"FROM AdditionalInfo INNER JOIN", copy);
  EXPECT_GT(load, copy) << "the data page reads the copied table\n" << shown;
  // The checks form a chain: copy, load, drop of the dialog's table, drop of the load's table. If
  // the dialog dropped its table before the copy, there would be nothing left to copy from.
  const long dropQuick = at(L"DROP TABLE " + quick + L";");
  EXPECT_GT(dropQuick, load) << shown;
  EXPECT_GT(at(L"DROP TABLE " + T), dropQuick) << shown;
  EXPECT_TRUE(AfxGetMessageBoxRecord().empty());
}

// The id loader: nothing at all for no ids; else a temporary table named
// by the time, filled with the ids and dropped after the load.
TEST_F(DatenbankAufzeichnungTest, TheIdLoaderCreatesFillsAndDropsItsTemporaryTable) {
  CGtrArLuSQL& page = Seite();
  DatenbankAufzeichnungAntworten(recording.Script(), false);
  SYSTEMTIME now = testsupport::LocalTime(2024, 5, 15, 10, 15, 0);
  Wessamir::SetClock([now] { return now; });
  page.IdentsLaden({});
  EXPECT_TRUE(Texte().empty()) << "no statement for no ids";
  db::CStatementLog::Clear();
  page.IdentsLaden({5, 7});
  Wessamir::SetClock({});
  const std::vector<std::wstring> texts = Texte();
  const std::wstring name = L"IdentsDirectQuery20240515101500";
  // Kind of statement and table name must occur in the same text, so statements about other tables
  // cannot be taken for those of the loader's own.
  const auto index = [&](const std::wstring& what) {
    for (std::size_t i = 0; i < texts.size(); ++i)
      if (texts[i].find(what) != std::wstring::npos && texts[i].find(name) != std::wstring::npos)
        return static_cast<long>(i);
    return -1L;
  };
  std::wstring all;
  for (const std::wstring& text : texts)
    all += text + L"\n";
  const long create = index(L"CREATE TABLE");
  const long insert = index(L"INSERT INTO");
  const long drop = index(L"DROP TABLE");
  ASSERT_GE(create, 0) << std::string(all.begin(), all.end());
  ASSERT_GT(insert, create);
  EXPECT_NE(texts[static_cast<std::size_t>(insert)].find(L"5"), std::wstring::npos);
  // All inserts are searched for the second id, so it does not matter whether the ids arrive in
  // one statement or in several.
  bool seven = false;
  for (const std::wstring& text : texts)
    seven = seven || (text.find(L"INSERT INTO") != std::wstring::npos && text.find(L"7") != std::wstring::npos);
  EXPECT_TRUE(seven);
  EXPECT_GT(drop, insert) << std::string(all.begin(), all.end());
}

}  // namespace
