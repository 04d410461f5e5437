// Data-server connection settings: defaults, label and URL, the server check
// and the connection test against the fake server, the sea forms, the
// ".rdci" file and the UTF-8 conversions into the object's buffers.
#include <ambrosk/ambrosk.h>

#include <dovrane/Formatting.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "support/AmbroskTestSupport.h"
#include "support/QevraFake.h"
#include "support/TempFolder.h"

namespace ostrelconnectioninfotest {

using testsupport::FakeQevraInstalled;
using testsupport::FakeQevraMeasurement;
using testsupport::FakeQevraStore;

// Binary mode keeps \r\n and the byte-order mark as they are on disk, which the byte-for-byte
// comparisons below rely on. A file that cannot be opened gives an empty string, because the
// iterators then start at the end of the stream.
std::string OstrelFileBytes(const std::wstring& path) {
  std::ifstream in(path.c_str(), std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// Binary mode again, so that \r\n in the text is not widened to \r\r\n on Windows. An existing
// file is truncated, which lets a test put one content after another under the same path. The
// stream closes on return, before the caller reads the file.
void OstrelWriteBytes(const std::wstring& path, const std::string& bytes) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << bytes;
}

// The buffer has one place more than the scrambled text is long, for the terminator, so even an
// empty text gives a valid pointer. A failed conversion returns an empty string, which cannot
// equal the non-empty texts the tests expect.
std::wstring OstrelUnscrambled(const CString& text) {
  std::vector<wchar_t> out(static_cast<std::size_t>(text.GetLength()) + 1);
  return Formatting::obfuscate_back(text, out.data(), out.size()) ? std::wstring(out.data()) : std::wstring();
}

// F1 with L1-L3, F2 with M1-M3, the same id/name tables on every line.
void FillTopology(FakeQevraStore& store) {
  store.topology.factories = {{L"F1", {{L"L1"}, {L"L2"}, {L"L3"}}}, {L"F2", {{L"M1"}, {L"M2"}, {L"M3"}}}};
  // One id/name pair is enough for the connection test to accept a line that has no measurements.
  store.tables = {{L"TypeId", {{1, L"T1"}}}};
}

// GoogleTest builds a new fixture object for each test, so each one constructs its own m_folder,
// and names such as a.rdci need to be unique only within one test.
class OstrelConnectionInfo : public testsupport::AmbroskTest {
protected:
  std::wstring Path(const wchar_t* name) const { return m_folder / name; }
  testsupport::TempFolder m_folder;
};

// Follows one object through Set, SetHttps and BuildServerUrl to show which call refreshes the
// label, the URL and the narrow strings, then checks what comparison and copying take along.
TEST_F(OstrelConnectionInfo, DefaultsLabelAndUrl) {
  COstrelConnectionInfo info;
  EXPECT_EQ(std::wstring(info.Label), L"Local YMBRA");
  EXPECT_EQ(std::wstring(info.Factory), L"Factory");
  EXPECT_EQ(std::wstring(info.Line), L"KorvanData");
  EXPECT_EQ(info.StrUser(), "Korvan");
  EXPECT_EQ(std::wstring(info.BackEndVersionText()), L"1.00.0");
  EXPECT_EQ(std::wstring(info.ServerUrl), L"http://localhost/Korvan.Ostrel.Gateway.v4");
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnNotTested);

  // The default factory name "Factory" stays out of the label, so only "L1" is left. With F2 the
  // factory follows the line, and the label is "L1 F2".
  info.Set(L"srv", L"Factory", L"L1");
  EXPECT_EQ(std::wstring(info.Label), L"L1");
  info.Set(L"srv", L"F2", L"L1");
  EXPECT_EQ(std::wstring(info.Label), L"L1 F2");
  EXPECT_EQ(std::wstring(info.ServerUrl), L"http://srv/Korvan.Ostrel.Gateway.v4");
  EXPECT_EQ(info.StrServerUrl(), "http://srv/Korvan.Ostrel.Gateway.v4");
  EXPECT_EQ(info.StrFactory(), "F2");
  EXPECT_EQ(info.StrLine(), "L1");
  info.SetHttps(true);
  EXPECT_EQ(std::wstring(info.ServerUrl), L"http://srv/Korvan.Ostrel.Gateway.v4") << "not until the next rebuild";
  info.BuildServerUrl();
  EXPECT_EQ(std::wstring(info.ServerUrl), L"https://srv/Korvan.Ostrel.Gateway.v4");
  // Emptying the name in place leaves the URL alone until the rebuild, which then puts localhost
  // in its place. The name itself stays empty, so IsEmpty still reports true, and the HTTPS flag
  // set above is kept.
  info.ServerName.Empty();
  info.BuildServerUrl();
  EXPECT_EQ(std::wstring(info.ServerUrl), L"https://localhost/Korvan.Ostrel.Gateway.v4");
  EXPECT_TRUE(info.IsEmpty());

  // Comparison: server, factory, line and HTTPS, not the label.
  COstrelConnectionInfo a, b;
  a.Set(L"srv", L"F2", L"L1");
  b = a;
  b.SetLabel(L"other");
  EXPECT_TRUE(a == b);
  b.SetHttps(true);
  EXPECT_TRUE(a != b);
  // Equality does not look at the narrow strings, so a copy that lost them would still compare
  // equal. They are therefore checked one by one.
  const COstrelConnectionInfo copy(a);
  EXPECT_EQ(copy, a);
  EXPECT_EQ(copy.StrServerUrl(), a.StrServerUrl());
  EXPECT_EQ(copy.StrUser(), "Korvan");
}

// CheckServer takes a server name, asks that server for its topology and flattens it to one pair
// of factory and line per line. The log of the fake store shows which client calls were made for
// it.
TEST_F(OstrelConnectionInfo, CheckServerListsFactoriesAndLines) {
  // Locals are destroyed in reverse order, so the installed fake goes away before the store it was
  // built from. Keep the store declared first.
  FakeQevraStore store;
  FillTopology(store);
  FakeQevraInstalled fake(store);
  COstrelConnectionInfo info;
  // These values differ from all that the fake offers. The checks below can so tell what
  // CheckServer replaces, the server name, from what it must leave alone, the chosen factory and
  // line.
  info.Set(L"old", L"F9", L"X9");
  // The stale pair and the count of -1 prove that both outputs are overwritten: six pairs are
  // expected afterwards, not seven.
  std::vector<std::pair<CString, CString>> pairs{{L"stale", L"stale"}};
  int factories = -1;
  ASSERT_TRUE(info.CheckServer(L"srv", pairs, factories));
  const std::vector<std::pair<std::wstring, std::wstring>> expected{{L"F1", L"L1"}, {L"F1", L"L2"}, {L"F1", L"L3"},
                                                                    {L"F2", L"M1"}, {L"F2", L"M2"}, {L"F2", L"M3"}};
  // The sizes must agree before the loop, which uses the same index for both vectors.
  ASSERT_EQ(pairs.size(), expected.size());
  for (std::size_t i = 0; i < pairs.size(); ++i) {
    EXPECT_EQ(std::wstring(pairs[i].first), expected[i].first);
    EXPECT_EQ(std::wstring(pairs[i].second), expected[i].second);
  }
  EXPECT_EQ(factories, 2);
  // The minor number is padded to two digits: 2, 5, 1 reads 2.05.1, just as the untested default
  // reads 1.00.0.
  EXPECT_EQ(std::wstring(info.BackEndVersionText()), L"2.05.1");
  EXPECT_EQ(std::wstring(info.ServerName), L"srv");
  EXPECT_EQ(std::wstring(info.Factory), L"F9");
  EXPECT_EQ(std::wstring(info.Line), L"X9");
  // Listing the lines does not count as a connection test, so the status stays as it was.
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnNotTested);
  const auto log = store.Log();
  ASSERT_FALSE(log.empty());
  // The URL in the first entry shows that the client was made for the name passed in and not for
  // "old", which info held before the call.
  EXPECT_EQ(log.front(), L"construct http://srv/Korvan.Ostrel.Gateway.v4 ''");
  EXPECT_EQ(log.back(), L"destroy");
  // Searching backwards from position 0 can match only at the start, so this counts the entries
  // beginning with "construct". One construct and one destroy mean that a single client served the
  // whole check and was released.
  EXPECT_EQ(std::count_if(log.begin(), log.end(), [](const std::wstring& l) { return l.rfind(L"construct", 0) == 0; }),
            1);
  EXPECT_EQ(std::count(log.begin(), log.end(), L"destroy"), 1);

  store.ClearLog();
  // The outputs are cleared on failure too: the six pairs and the count of 2 from the successful
  // call must be gone, or a caller would go on showing lines of another server.
  EXPECT_FALSE(info.CheckServer(L"", pairs, factories));
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(factories, 0);
  EXPECT_TRUE(store.Log().empty()) << "no client for an empty name";

  // The topology query now fails after the client has been made. The closing "destroy" shows that
  // the client is released on the error path as well.
  store.FailOperation(L"QuerySimpleTopology", L"topology broke");
  EXPECT_FALSE(info.CheckServer(L"srv", pairs, factories));
  EXPECT_TRUE(pairs.empty());
  EXPECT_EQ(store.Log().back(), L"destroy");
  // An empty text takes the failure away again, so that the next case fails for its version alone.
  store.FailOperation(L"QuerySimpleTopology", L"");

  // A server of another major version fails the version check.
  store.ClearLog();
  store.version = {3, 0, 0};
  EXPECT_FALSE(info.CheckServer(L"srv", pairs, factories));
  EXPECT_EQ(store.Log().back(), L"destroy");
}

// TestConnection first asks for one measurement of the line and falls back on the id/name tables
// if there is none. The three parts cover a measurement, tables only, and neither of them.
TEST_F(OstrelConnectionInfo, TestConnectionAsksForTheNewestMeasurementOfTheLine) {
  FakeQevraStore store;
  FillTopology(store);
  FakeQevraMeasurement m;
  // The only measurement belongs to F1 and L2. L1 is a known line without one, which the second
  // part needs.
  m.ident = 7;
  m.time = 100;
  m.factory = L"F1";
  m.line = L"L2";
  m.serial = L"S7";
  store.measurements = {m};
  FakeQevraInstalled fake(store);

  COstrelConnectionInfo info;
  info.Set(L"srv", L"F1", L"L2");
  // A marker: the last message box text is still "before" afterwards only if TestConnection showed
  // no box. Success is silent even in the interactive call.
  AfxMessageBox(L"before", MB_OK);
  ASSERT_TRUE(info.TestConnection(true));
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnOk);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"before");
  EXPECT_EQ(std::wstring(info.BackEndVersionText()), L"2.05.1");
  const auto log = store.Log();
  // The open bound is taken from the client's constant and not written out, so the expected text
  // follows it if it changes. The request is then compared as one string: one result, both ends
  // open and no filters.
  const std::wstring open = std::to_wstring(QevraClient::kOpen);
  EXPECT_NE(std::find(log.begin(), log.end(),
                      L"QueryGeneralInformation F1 L2 from=" + open + L" to=" + open +
                          L" count=1 repetition=0 baseTypes=[] types=[] benches=[] names=[] testKinds=[] "
                          L"moreNames=[] referenceUnit=0 infoKeys=[] infoValues=[]"),
            log.end());
  // With a measurement found, the id/name tables must not be asked for at all.
  for (const std::wstring& line : log)
    EXPECT_EQ(line.find(L"QueryResultDbIdNameTables"), std::wstring::npos);
  EXPECT_EQ(log.back(), L"destroy");

  // No measurements on this line, but id/name tables: a note, then OK,
  // also when not interactive.
  info.Set(L"srv", L"F1", L"L1");
  ASSERT_TRUE(info.TestConnection(false));
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnOk);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Keine Messungen in der Datenbank, aber IdNameTables vorhanden.");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONINFORMATION));

  // A line the server does not have: neither measurements nor tables.
  info.Set(L"srv", L"F1", L"Nowhere");
  // The marker also overwrites the note of the previous part, so the text checked below must come
  // from this call.
  AfxMessageBox(L"before", MB_OK);
  EXPECT_FALSE(info.TestConnection(false));
  // CnFailed means that the server answered but had no data for the line. A wrong version or a
  // client error gives CnServerFailed instead.
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnFailed);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Keine IdNameTables in der Datenbank.");
  // The mask keeps only the icon bits of the box type, so 0 means a box without an icon, unlike
  // the information icon of the note above.
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, 0u);
  EXPECT_EQ(store.Log().back(), L"destroy");
}

// Goes through the failures in the order TestConnection can meet them on the server, the version
// check and then the two queries, and ends with settings that are incomplete from the start.
TEST_F(OstrelConnectionInfo, TestConnectionFailures) {
  FakeQevraStore store;
  FillTopology(store);
  FakeQevraInstalled fake(store);
  COstrelConnectionInfo info;
  info.Set(L"srv", L"F1", L"L1");

  store.version = {3, 0, 0};
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnServerFailed);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Connection to server failed.");
  EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
  EXPECT_EQ(store.Log().back(), L"destroy");
  // Back to the accepted version, or the loop below would fail at the version check and never
  // reach the two queries.
  store.version = {2, 5, 1};

  // A client error after the version check: the same, and quiet when not
  // interactive.
  for (const wchar_t* operation : {L"QueryGeneralInformation", L"QueryResultDbIdNameTables"}) {
    // The store holds no measurements, so the first query comes back empty and the test goes on to
    // the id/name tables. Without that, the failure set for the second operation would never be
    // met.
    store.FailOperation(operation, L"broken");
    store.ClearLog();
    // Needed in each round, since the interactive call at the end of the round before left its own
    // message as the last one.
    AfxMessageBox(L"before", MB_OK);
    EXPECT_FALSE(info.TestConnection(false)) << operation;
    EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnServerFailed);
    EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"before");
    EXPECT_EQ(store.Log().back(), L"destroy");
    EXPECT_FALSE(info.TestConnection(true));
    EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Connection to server failed.");
    store.FailOperation(operation, L"");
  }

  // Incomplete settings try nothing.
  store.ClearLog();
  // A missing line is enough to make the settings incomplete. Neither call below may then build a
  // client, which the empty log at the end proves for both.
  info.Set(L"srv", L"F1", L"");
  AfxMessageBox(L"before", MB_OK);
  EXPECT_FALSE(info.TestConnection(false));
  EXPECT_EQ(info.ConnectionStatus(), COstrelConnectionInfo::CnIncomplete);
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"before");
  EXPECT_FALSE(info.TestConnection(true));
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), L"Server name is missing.");
  EXPECT_TRUE(store.Log().empty());
}

TEST_F(OstrelConnectionInfo, SetForgetsTheLastTest) {
  FakeQevraStore store;
  FillTopology(store);
  FakeQevraInstalled fake(store);
  COstrelConnectionInfo info;
  info.Set(L"srv", L"F1", L"L1");
  // L1 has no measurements, but its id/name tables make the test succeed. There is thus a good
  // result for the following Set to forget.
  ASSERT_TRUE(info.TestConnection(false));
  info.Set(L"srv", L"F1", L"Nowhere");
  EXPECT_FALSE(info.ConnectionOK()) << "another line is not tested yet";
}

// The exact bytes of an exported file: a three-byte UTF-8 mark, \r\n line ends, four spaces per
// level and the members in alphabetical order. A change in the JSON writer's layout shows up here,
// even where the content stays the same.
const char kPlantAFile[] =
    "\xEF\xBB\xBF{\r\n    \"OstrelConnectionSettings\":     {\r\n        \"Factory\": \"F2\",\r\n"
    "        \"Label\": \"Plant A\",\r\n        \"Line\": \"L1\",\r\n        \"ServerName\": \"srv\",\r\n"
    "        \"UseHttps\": true\r\n    }\r\n}";

// Exports, compares the bytes, imports again, and then feeds the importer files that lack a label,
// are of the wrong kind or hold wrong types. All of them reuse one path.
TEST_F(OstrelConnectionInfo, RdciFileAsWrittenAndRead) {
  COstrelConnectionInfo info;
  info.Set(L"srv", L"F2", L"L1");
  info.SetHttps(true);
  info.SetLabel(L"Plant A");
  const std::wstring path = Path(L"a.rdci");
  info.JsonExport(path.c_str());
  const std::string bytes = OstrelFileBytes(path);
  // Line breaks at the end of the file are left out of the comparison. If the file were empty, the
  // search would give npos, the length would wrap to 0 and the test would fail plainly without an
  // exception.
  EXPECT_EQ(bytes.substr(0, bytes.find_last_not_of("\r\n") + 1), std::string(kPlantAFile));
  EXPECT_EQ(std::wstring(info.ProposedFileName()), L"Plant A YmbraConnectionInfo.rdci");
  // The proposed name is limited to 99 characters in all. With 120 times L, those 99 are used up
  // before the suffix begins.
  info.SetLabel(std::wstring(120, L'L').c_str());
  EXPECT_EQ(std::wstring(info.ProposedFileName()), std::wstring(99, L'L'));

  COstrelConnectionInfo back;
  ASSERT_TRUE(back.JsonImport(path.c_str()));
  EXPECT_EQ(std::wstring(back.ServerName), L"srv");
  EXPECT_EQ(std::wstring(back.Factory), L"F2");
  EXPECT_EQ(std::wstring(back.Line), L"L1");
  EXPECT_TRUE(back.UseHttps);
  EXPECT_EQ(std::wstring(back.Label), L"Plant A");
  // Neither the URL nor the narrow strings are in the file, so the import has to derive them from
  // the members it read.
  EXPECT_EQ(std::wstring(back.ServerUrl), L"https://srv/Korvan.Ostrel.Gateway.v4");
  EXPECT_EQ(back.StrFactory(), "F2");
  EXPECT_EQ(back.StrLine(), "L1");

  std::string unlabelled = std::string(kPlantAFile + 3);  // no byte-order mark
  // 29 is the length of the removed line: 8 spaces, 8 for the quoted name with its colon, 1 space,
  // 9 for the quoted value, 1 comma and 2 for \r\n. The importer then has to derive the label from
  // line and factory, as Set does.
  unlabelled.replace(unlabelled.find("        \"Label\": \"Plant A\",\r\n"), 29, "");
  OstrelWriteBytes(path, unlabelled);
  COstrelConnectionInfo derived;
  ASSERT_TRUE(derived.JsonImport(path.c_str()));
  EXPECT_EQ(std::wstring(derived.Label), L"L1 F2");

  struct Case {
    const char* bytes;
    const wchar_t* message;
  };
  // An empty object, settings of the other kind, a section that is a number, and text that is no
  // JSON. The second case has its own message, so that the user learns which kind of file was
  // picked.
  const Case cases[] = {
      {"{}", L"File does not contain Ostrel connection information."},
      {"{\"ResultDbConnectionSettings\": {\"Server\": \"x\"}}",
       L"This file contains SQL Server connection info, not Ostrel connection info."},
      {"{\"OstrelConnectionSettings\": 5}", L"File does not contain Ostrel connection information."},
      {"no json", L"File does not contain Json content."},
  };
  for (const Case& c : cases) {
    OstrelWriteBytes(path, c.bytes);
    // A new object with recognisable values for each case: a refused file must leave the server
    // name and the label as they were.
    COstrelConnectionInfo unchanged;
    unchanged.Set(L"keep", L"F1", L"L1");
    EXPECT_FALSE(unchanged.JsonImport(path.c_str()));
    EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()), c.message);
    EXPECT_EQ(AfxGetLastMessageBoxType() & MB_ICONMASK, static_cast<UINT>(MB_ICONERROR));
    EXPECT_EQ(std::wstring(unchanged.ServerName), L"keep");
    EXPECT_EQ(std::wstring(unchanged.Label), L"L1 F1");
  }
  // The result-database importer names a data-server file likewise.
  OstrelWriteBytes(path, kPlantAFile);
  CResultDbConnectionInfo resultDb;
  EXPECT_FALSE(resultDb.JsonImport(path.c_str()));
  EXPECT_EQ(std::wstring(AfxGetLastMessageBoxText()),
            L"This file contains Ostrel connection info, not SQL Server connection info.");

  // Members of another type count as missing; reading keeps the status.
  OstrelWriteBytes(path, "{\"OstrelConnectionSettings\": {\"ServerName\": 5, \"UseHttps\": \"yes\", \"Line\": \"L7\"}}");
  COstrelConnectionInfo typed;
  ASSERT_TRUE(typed.JsonImport(path.c_str()));
  // The number 5 is not taken as a name, so the default localhost remains, and the text "yes" does
  // not switch HTTPS on.
  EXPECT_EQ(std::wstring(typed.ServerName), L"localhost");
  EXPECT_FALSE(typed.UseHttps);
  EXPECT_EQ(std::wstring(typed.Line), L"L7");
  // The file names no factory, so the default "Factory" stays and the label is the line alone, by
  // the same rule as in Set.
  EXPECT_EQ(std::wstring(typed.Label), L"L7");
  EXPECT_EQ(typed.ConnectionStatus(), COstrelConnectionInfo::CnNotTested);
}

// Writes a list of two connections into a sea, checks the text of the saved file, reads the list
// back from the same sea, and ends with what an empty sea yields.
TEST_F(OstrelConnectionInfo, ConnectionListInASea) {
  COstrelConnectionInfoList connections;
  // The pointers go into the list but are also kept here as expected values, so the list must
  // still hold both objects when the checks near the end use them.
  auto* first = new COstrelConnectionInfo;
  first->Set(L"s1", L"F1", L"L1");
  auto* second = new COstrelConnectionInfo;
  second->Set(L"s2", L"F2", L"M1");
  second->SetHttps(true);
  second->SetLabel(L"Second");
  connections.AddTail(first);
  connections.AddTail(second);
  // The second entry is made active because a reader that simply took the first one would
  // otherwise pass.
  connections.SetActiveConnection(second);
  CResourceSea sea;
  sea.Create();
  connections.SeaLookup(&sea, L"Ostrel", lookup::write);
  const std::wstring path = Path(L"list.sea");
  ASSERT_TRUE(sea.SaveAs(path.c_str()));
  const std::string text = OstrelFileBytes(path);
  const std::size_t open = text.find("OstrelList: {\r\n");
  ASSERT_NE(open, std::string::npos) << text;
  std::vector<std::string> lines;
  // 15 is the length of the opening line with its \r\n. The loop collects lines from there up to
  // the one that starts with the closing brace.
  for (std::size_t at = open + 15; at < text.size();) {
    const std::size_t end = text.find("\r\n", at);
    const std::string line = text.substr(at, end - at);
    if (line.rfind("}", 0) == 0)
      break;
    lines.push_back(line);
    at = end + 2;
  }
  // A comment line with the column names and one line for each connection.
  ASSERT_EQ(lines.size(), 3u) << text;
  EXPECT_EQ(lines[0].substr(0, lines[0].find_last_not_of(' ') + 1),
            ";\t Server | Factory | Line | Label | https | active mark");
  // Trailing blanks are cut off before comparing. The two figures at the end are the HTTPS flag
  // and the active mark.
  EXPECT_EQ(lines[2].substr(0, lines[2].find_last_not_of(' ') + 1), "\ts2 F2 M1 Second 1 1");

  COstrelConnectionInfoList back;
  back.SeaLookup(&sea, L"Ostrel", lookup::read_only);
  ASSERT_EQ(back.GetCount(), 2);
  EXPECT_EQ(*back.GetHead(), *first);
  // Labels need checks of their own, here and for the active connection, since equality ignores
  // them.
  EXPECT_EQ(std::wstring(back.GetHead()->Label), L"L1 F1");
  ASSERT_NE(back.ActiveConnection(), nullptr);
  EXPECT_EQ(*back.ActiveConnection(), *second);
  EXPECT_EQ(std::wstring(back.ActiveConnection()->Label), L"Second");
  EXPECT_EQ(std::wstring(back.ActiveConnection()->ServerUrl), L"https://s2/Korvan.Ostrel.Gateway.v4");
  // The object searched for belongs to the other list, so it can be found only by its values and
  // not by its address.
  EXPECT_EQ(back.FindConnection(*first), back.GetHead());

  // A sea without the entry still gives a usable list: one default connection, which is also the
  // active one.
  CResourceSea empty;
  empty.Create();
  COstrelConnectionInfoList defaults;
  defaults.SeaLookup(&empty, L"Ostrel", lookup::read_only);
  ASSERT_EQ(defaults.GetCount(), 1);
  EXPECT_EQ(defaults.ActiveConnection(), defaults.GetHead());
  EXPECT_EQ(*defaults.ActiveConnection(), COstrelConnectionInfo());
}

// The last argument of SeaLookup chooses between two forms: scrambled under the key with "Ext"
// added, or plain under the key itself. Reading needs the same choice as writing.
TEST_F(OstrelConnectionInfo, SingleConnectionUnderAKey) {
  COstrelConnectionInfo info;
  info.Set(L"srv", L"F2", L"L1");
  info.SetHttps(true);
  info.SetLabel(L"Plant A");
  {
    CResourceSea sea;
    sea.Create();
    // An entry of the plain form from before. Writing the scrambled form has to remove it, or the
    // readable settings would stay in the sea beside the scrambled ones.
    sea.LookupSetString(L"K", L"old", 0);
    info.SeaLookup(&sea, L"K", lookup::write, true);
    EXPECT_FALSE(sea.HasEntry(L"K"));
    ASSERT_TRUE(sea.HasEntry(L"KExt"));
    EXPECT_NE(std::wstring(sea.LookupGetString(L"KExt", 0, CString())), L"srv");
    EXPECT_EQ(OstrelUnscrambled(sea.LookupGetString(L"KExt", 0, CString())), L"srv");
    // The fields are numbered from 0: server, factory, line, label. Field 3 is therefore the
    // label, and field 2 in the plain form below is the line.
    EXPECT_EQ(OstrelUnscrambled(sea.LookupGetString(L"KExt", 3, CString())), L"Plant A");
    COstrelConnectionInfo back;
    back.SeaLookup(&sea, L"K", lookup::read_only, true);
    EXPECT_EQ(back, info);
    EXPECT_EQ(std::wstring(back.Label), L"Plant A");
    EXPECT_EQ(std::wstring(back.ServerUrl), L"https://srv/Korvan.Ostrel.Gateway.v4");
  }
  {
    CResourceSea sea;
    sea.Create();
    // The opposite case: the plain form must in turn remove an old scrambled entry.
    sea.LookupSetString(L"KExt", L"old", 0);
    info.SeaLookup(&sea, L"K", lookup::write, false);
    EXPECT_FALSE(sea.HasEntry(L"KExt"));
    EXPECT_EQ(std::wstring(sea.LookupGetString(L"K", 0, CString())), L"srv");
    EXPECT_EQ(std::wstring(sea.LookupGetString(L"K", 2, CString())), L"L1");
    COstrelConnectionInfo back;
    back.SeaLookup(&sea, L"K", lookup::read_only, false);
    EXPECT_EQ(back, info);
    EXPECT_EQ(back.StrLine(), "L1");
  }
}

TEST_F(OstrelConnectionInfo, ConversionsCutBetweenWholeCharacters) {
  COstrelConnectionInfo info;
  const std::wstring euros(300, L'\x20AC');
  // 300 euro signs would need 900 bytes. 255 bytes are kept, which is exactly 85 characters of 3
  // bytes. The result lies in a buffer of the object, so it is read before the next conversion.
  const char* utf8 = info.Wchar2Utf8(euros.c_str());
  EXPECT_EQ(std::strlen(utf8), 255u);
  std::string expected;
  for (int i = 0; i < 85; ++i)
    expected += "\xE2\x82\xAC";
  EXPECT_EQ(std::string(utf8), expected);

  std::string faces;
  for (int i = 0; i < 300; ++i)
    faces += "\xF0\x9F\x98\x80";
  const wchar_t* wide = info.Utf82Wchar(faces.c_str());
  // Each of these characters takes two UTF-16 units, so 127 whole pairs make 254 units and the cut
  // falls between pairs. The length must hold before the loop reads up to index 253.
  ASSERT_EQ(std::wcslen(wide), 254u);
  for (int i = 0; i < 127; ++i) {
    EXPECT_EQ(wide[2 * i], L'\xD83D');
    EXPECT_EQ(wide[2 * i + 1], L'\xDE00');
  }

  struct Case {
    std::wstring wide;
    std::string utf8;
  };
  const Case cases[] = {
      {L"", ""},
      {L"L\x00E4nge \x20AC", "L\xC3\xA4nge \xE2\x82\xAC"},
      {std::wstring(300, L'a'), std::string(255, 'a')},
      {std::wstring(254, L'a') + L"\x00E4", std::string(254, 'a')},  // two bytes do not fit in the last one
      {L"\xD83D\xDE00", "\xF0\x9F\x98\x80"},
  };
  // Each result is copied into a string at once, because the next round converts into the same
  // object again.
  for (const Case& c : cases)
    EXPECT_EQ(std::string(info.Wchar2Utf8(c.wide.c_str())), c.utf8);
  EXPECT_EQ(std::wstring(info.Utf82Wchar("L\xC3\xA4nge \xE2\x82\xAC")), L"L\x00E4nge \x20AC");
  // A half pair and broken UTF-8 become the replacement character.
  EXPECT_EQ(std::string(info.Wchar2Utf8(L"a\xD83D")), "a\xEF\xBF\xBD");
  // The lead byte announces a second byte that never comes, and one replacement character stands
  // for it.
  EXPECT_EQ(std::wstring(info.Utf82Wchar("a\xC3")), L"a\xFFFD");
  EXPECT_EQ(std::wstring(info.Utf82Wchar("\xC0\xAFz")), L"\xFFFD\xFFFD" L"z") << "overlong";
  // These three bytes would encode U+D800, half of a surrogate pair, which UTF-8 does not allow.
  // Each byte is replaced on its own, hence three characters.
  EXPECT_EQ(std::wstring(info.Utf82Wchar("\xED\xA0\x80")), L"\xFFFD\xFFFD\xFFFD") << "a surrogate";
  // A null pointer gives an empty string in both directions and not a null result, so callers can
  // use what they get without a check.
  EXPECT_EQ(std::string(info.Wchar2Utf8(nullptr)), "");
  EXPECT_EQ(std::wstring(info.Utf82Wchar(nullptr)), L"");
}

}  // namespace ostrelconnectioninfotest
