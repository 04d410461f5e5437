// Workspace and command files (".rdc"): the plain values read from a file
// and its kind, the fixed order of a written workspace, and the
// application's reading, applying, saving and loading of them on the sample
// project. The result database's loading is observed through a stand-in of
// the application's database load (the tests say so in their names).
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <elsket/UnicodeFile.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <orvanel/archive/GtrArchivLumetra.h>
#include <orvanel/archive/LumetraExportFileDialog.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "LumetraTestSupport.h"
#include "lumetra/LumetraSupport.h"
#include "lumetra/WorkspaceDatei.h"
#include "resource.h"
#include "support/FailingStep.h"
#include "support/MessungSammlungBuilder.h"
#include "support/TempFolder.h"

namespace lumetratest {

namespace {

// Writes text as the other programs write these files: UTF-8 with its
// mark, CR LF line ends.
void WriteRdc(const std::wstring& path, const std::wstring& text) {
  // Each LF gets a CR put before it, so the tests can write their files with plain \n. A text that
  // already held CR LF would come out with two CRs per line.
  std::wstring crlf;
  for (wchar_t c : text) {
    if (c == L'\n')
      crlf += L'\r';
    crlf += c;
  }
  ReplaceText(path, crlf);
}

// Parses text from memory and hands back its plain values. A text that does not parse fails the
// test with the line number, but the reading goes on because EXPECT does not stop it. The answer
// of WerteLesen goes to ok alone, so a caller that leaves ok out does not learn of a refusal.
WorkspaceDatei::Werte ValuesOf(const std::wstring& text, bool* ok = nullptr) {
  // The container is static and lives on from call to call. The values are right only as long as
  // LesenAusText replaces what an earlier text left in it.
  static CJsonDataContainer json;
  unsigned line = 0;
  EXPECT_TRUE(WorkspaceDatei::LesenAusText(json, text.data(), text.size(), line)) << line;
  WorkspaceDatei::Werte werte;
  const bool read = WorkspaceDatei::WerteLesen(json, werte);
  if (ok)
    *ok = read;
  return werte;
}

// Turns an identification into one string, so that 1700000000 with serial S1 becomes
// "1700000000/S1". Whole lists can then be compared in one expectation and are readable when it
// fails.
std::wstring Ident(const WorkspaceDatei::Kennung& id) {
  return std::to_wstring(id.zeit) + L"/" + std::wstring(id.serie);
}

// The order of the list is kept, so a comparison with the result checks the order as well as the
// members.
std::vector<std::wstring> Idents(const std::vector<WorkspaceDatei::Kennung>& ids) {
  std::vector<std::wstring> texts;
  for (const WorkspaceDatei::Kennung& id : ids)
    texts.push_back(Ident(id));
  return texts;
}

// S1 is marked and listed under Nope, S2 is hidden and listed under G1. The path passes two levels
// of escaping: four backslashes in the source are two in the JSON text and one in the value read
// from it.
const wchar_t kIssueWorkspace[] =
    L"{\"WorkspaceInfo\": {\"ProjectBaseFile\": \"C:\\\\P\\\\b.bse\", \"Marking\": [[1700000000, \"S1\"]], "
    L"\"Hidden\": [[1700000100, \"S2\"]], \"Groupings\": {\"G1\": [[1700000100, \"S2\"]], \"Nope\": [[1700000000, "
    L"\"S1\"]]}, \"ShowLimits\": 0, \"UseServerConnection\": \"SQL\"}}";

}  // namespace

// ---- plain values

TEST(WorkspaceDateiTest, KindsFollowTheFirstKnownMemberInTheirOrder) {
  // hint is the project path expected from Einordnen, empty where the file names none or names it
  // with something other than a text.
  struct Case {
    const wchar_t* text;
    WorkspaceDatei::Art kind;
    const wchar_t* hint;
  };
  using A = WorkspaceDatei::Art;
  // Each row pins one rule of the choice. A ProjectBaseFile of 5 still makes a workspace but gives
  // no hint, and Selectors without a LumetraPath entry still make a Toskarin file. The PidList row
  // breaks the line before its closing brace because the brace would otherwise be taken along with
  // the array.
  const Case cases[] = {
      {L"{\"VospelRequest\": {\"TopicMsmnt\": 1}}", A::VospelAnfrage, L""},
      {L"{\"WorkspaceInfo\": {\"ProjectBaseFile\": \"C:\\\\P\\\\b.bse\"}}", A::Workspace, L"C:\\P\\b.bse"},
      {L"{\"WorkspaceInfo\": {\"ProjectBaseFile\": 5}}", A::Workspace, L""},
      // A request wins over a workspace, whatever the members' order.
      {L"{\"WorkspaceInfo\": {}, \"VospelRequest\": {}}", A::VospelAnfrage, L""},
      {L"{\"Selectors\": [{\"Key\": \"Other\", \"Value\": \"x\"}, {\"Key\": \"LumetraPath\", \"Value\": "
       L"\"C:\\\\T\\\\t.bse\"}]}",
       A::Toskarin, L"C:\\T\\t.bse"},
      {L"{\"Selectors\": [{\"Key\": \"Other\", \"Value\": \"x\"}]}", A::Toskarin, L""},
      // Selectors that are no array do not make a Toskarin file.
      {L"{\"Selectors\": 3, \"OstrelConnectionSettings\": {}}", A::OstrelVerbindung, L""},
      {L"{\"ResultDbConnectionSettings\": []}", A::ResultDbVerbindung, L""},
      // An integer array takes the rest of its line.
      {L"{\"PidList\": [1, 2, 3]\n}", A::PidListe, L""},
      {L"{\"Other\": 1}", A::Unbrauchbar, L""},
  };
  for (const Case& c : cases) {
    // A new container and hint for each row keep the members and the path of one text from
    // deciding the kind of the next.
    CJsonDataContainer json;
    unsigned line = 0;
    // Einordnen needs a parsed container, so a row that does not parse ends the test here instead
    // of giving a misleading kind.
    ASSERT_TRUE(WorkspaceDatei::LesenAusText(json, c.text, wcslen(c.text), line)) << c.text;
    CString hint;
    EXPECT_EQ(WorkspaceDatei::Einordnen(json, hint), c.kind) << c.text;
    EXPECT_EQ(hint, c.hint) << c.text;
  }
}

// Takes the same text that the application test below applies, so a failure there with this test
// passing points at the applying and not at the reading.
TEST(WorkspaceDateiTest, TheIssuesWorkspaceReadsIntoPlainValues) {
  bool ok = false;
  const WorkspaceDatei::Werte werte = ValuesOf(kIssueWorkspace, &ok);
  ASSERT_TRUE(ok);
  EXPECT_FALSE(werte.vospelAnfrage);
  // Checked with ASSERT because the next line dereferences the value.
  ASSERT_TRUE(werte.projektBasis);
  EXPECT_EQ(*werte.projektBasis, L"C:\\P\\b.bse");
  EXPECT_EQ(Idents(werte.markiert), std::vector<std::wstring>{L"1700000000/S1"});
  EXPECT_EQ(Idents(werte.verborgen), std::vector<std::wstring>{L"1700000100/S2"});
  // Both groups are reported, also Nope. The reading knows no collection; whether a group of that
  // name exists is decided when the workspace is applied.
  ASSERT_EQ(werte.gruppen.size(), 2u);
  EXPECT_EQ(werte.gruppen[0].name, L"G1");
  EXPECT_EQ(Idents(werte.gruppen[0].mitglieder), std::vector<std::wstring>{L"1700000100/S2"});
  EXPECT_EQ(werte.gruppen[1].name, L"Nope");
  // The file says 0, which has to stay distinguishable from a file without ShowLimits: the
  // application leaves its setting unchanged in the second case.
  EXPECT_EQ(werte.grenzen, 0);
  EXPECT_EQ(werte.ymbraBevorzugt, false);
  EXPECT_FALSE(werte.fokus);
  // The topic is -1 when the file has no TopicMsmnt. The next test expects the same for a
  // TopicMsmnt that is a text.
  EXPECT_EQ(werte.topic, -1);
  EXPECT_EQ(werte.uebersprungen, 0u);
}

TEST(WorkspaceDateiTest, IdentificationsOfOtherShapesAndMembersOfOtherTypesAreLeftOut) {
  // Of the eight marks two are usable: [3, "C"] and [-2147482648, "N"]. The others have three
  // items, one item, a text as stamp, a number as serial, no array at all, or a fraction as stamp.
  // The line breaks after MsmntIdents and ReferenceMsmnt are needed, since an integer array takes
  // the rest of its line and would swallow the member behind it.
  const WorkspaceDatei::Werte werte = ValuesOf(
      L"{\"VospelRequest\": {\"Marking\": [[1, \"A\", 2], [1], [\"1\", \"B\"], [2, 3], [3, \"C\"], 7, "
      L"[-2147482648, \"N\"], [2.5, \"D\"]], "
      L"\"Focus\": [5, \"F\", 0], \"TopicMsmnt\": \"4711\", \"ShowLimits\": 1.5, \"ListColumns\": \"3\", "
      L"\"UseServerConnection\": \"ymbra\", \"MsmntIdents\": [4, 5]\n, \"ReferenceMsmnt\": [6]\n, "
      L"\"ArchiveFiles\": [\"a.rdt\", 3, \"b.rdt\"], \"TopicClavis\": {\"Mode\": \"M1\", \"Sensor\": 3}}}");
  EXPECT_TRUE(werte.vospelAnfrage);
  // A stamp after 2038, negative in 32 bits, keeps its value.
  EXPECT_EQ(Idents(werte.markiert), (std::vector<std::wstring>{L"3/C", L"-2147482648/N"}));
  EXPECT_FALSE(werte.fokus);
  // Five marks and the focus; 7 is no identification either.
  EXPECT_EQ(werte.uebersprungen, 7u);
  EXPECT_EQ(werte.topic, -1);
  EXPECT_FALSE(werte.grenzen);
  EXPECT_FALSE(werte.listenSpalten);
  // Any text but "YMBRA" prefers the SQL Server connection.
  EXPECT_EQ(werte.ymbraBevorzugt, false);
  EXPECT_EQ(werte.idents, (std::vector<int>{4, 5}));
  EXPECT_EQ(werte.referenzen, std::vector<int>{6});
  // The number between the two names is dropped without leaving a gap, so "b.rdt" moves up to
  // index 1.
  ASSERT_EQ(werte.archive.size(), 2u);
  EXPECT_EQ(werte.archive[1], L"b.rdt");
  ASSERT_TRUE(werte.clavis[0]);
  EXPECT_EQ(*werte.clavis[0], L"M1");
  // The key has six parts and only Mode was given as a text. Sensor was given as a number, so it
  // has to be as empty as the four parts the file does not name.
  for (size_t k = 1; k < 6; ++k)
    EXPECT_FALSE(werte.clavis[k]) << k;
}

// Goes the whole way from values through container and file to values again. The text in the
// middle is checked as well, because a round trip alone would not notice a changed member order.
TEST(WorkspaceDateiTest, AWrittenWorkspaceKeepsTheFixedMemberOrderAndReadsBack) {
  testsupport::TempFolder folder;
  const std::wstring path = folder / L"w.rdc";
  WorkspaceDatei::Werte werte;
  werte.projektBasis = CString(L"C:\\P\\b.bse");
  werte.idents = {7, 9};
  werte.markiert = {{1700000000, L"S1"}};
  // Zeta is given before Alpha, and Alpha has no members. This shows both the order in which
  // groups come back and that an empty group is not lost.
  werte.gruppen = {{L"Zeta", {{1700000100, L"S2"}}}, {L"Alpha", {}}};
  werte.grenzen = 2;
  werte.ymbraBevorzugt = true;
  werte.listenSpalten = 5;
  werte.listenSortierung = 1;
  werte.baumFormat = 3;
  werte.baumOptionen = 6;
  CJsonDataContainer json;
  WorkspaceDatei::WorkspaceAufbauen(json, werte);
  {
    // The block ends the life of the writing file before the path is read again below.
    CUnicodeFile file;
    ASSERT_TRUE(file.CreateForWrite(path.c_str()));
    WorkspaceDatei::Schreiben(json, file);
    file.Close();
  }
  const std::wstring text = ReadText(path);
  // Without archives and focus neither member; marks and hidden always.
  EXPECT_EQ(text.find(L"\"ArchiveFiles\""), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"\"Focus\""), std::wstring::npos) << text;
  // The quotation marks belong to the search texts: they keep a name from being found inside a
  // longer one or inside a value.
  const wchar_t* const order[] = {L"\"WorkspaceInfo\"", L"\"ProjectBaseFile\"", L"\"MsmntIdents\"",
                                  L"\"Marking\"",       L"\"Hidden\"",          L"\"Groupings\"",
                                  L"\"ShowLimits\"",    L"\"UseServerConnection\"", L"\"ListColumns\"",
                                  L"\"ListSorting\"",   L"\"DataTreeFormat\"",  L"\"DataTreeOptions\""};
  // Starting at 0 is enough for the first name, because the opening brace stands before it and its
  // position is greater than 0.
  size_t at = 0;
  for (const wchar_t* member : order) {
    const size_t found = text.find(member);
    ASSERT_NE(found, std::wstring::npos) << member << "\n" << text;
    // Every name is searched from the start of the text and has to lie behind the one before it. A
    // member written too early fails here and not only one that is absent.
    EXPECT_GT(found, at) << member << "\n" << text;
    at = found;
  }
  EXPECT_NE(text.find(L"\"Hidden\": []"), std::wstring::npos) << text;
  EXPECT_NE(text.find(L"\"UseServerConnection\": \"YMBRA\""), std::wstring::npos) << text;

  // A second container is used so that the values can come only from the file, not from what
  // WorkspaceAufbauen put into the first one.
  CJsonDataContainer again;
  CUnicodeFile file;
  ASSERT_TRUE(file.OpenForRead(path.c_str()));
  unsigned line = 0;
  ASSERT_TRUE(WorkspaceDatei::Lesen(again, file, line));
  WorkspaceDatei::Werte back;
  ASSERT_TRUE(WorkspaceDatei::WerteLesen(again, back));
  EXPECT_EQ(*back.projektBasis, L"C:\\P\\b.bse");
  EXPECT_EQ(back.idents, (std::vector<int>{7, 9}));
  EXPECT_EQ(Idents(back.markiert), std::vector<std::wstring>{L"1700000000/S1"});
  EXPECT_TRUE(back.verborgen.empty());
  ASSERT_EQ(back.gruppen.size(), 2u);
  // Alpha now comes first although it was given second. The order of the groups does not survive
  // writing, so a group has to be recognised by its name and not by its index.
  EXPECT_EQ(back.gruppen[0].name, L"Alpha");
  EXPECT_EQ(Idents(back.gruppen[1].mitglieder), std::vector<std::wstring>{L"1700000100/S2"});
  EXPECT_EQ(back.grenzen, 2);
  EXPECT_EQ(back.ymbraBevorzugt, true);
  EXPECT_EQ(back.listenSpalten, 5);
  EXPECT_EQ(back.listenSortierung, 1);
  EXPECT_EQ(back.baumFormat, 3);
  EXPECT_EQ(back.baumOptionen, 6);
}

// ---- the application on the sample project

// The database load and the clock replaced; the project's title settable.
class CWorkspaceApp : public CLumetraApp {
public:
  // One entry per call of DatenbankLaden. The tests check the number of entries to show that ids
  // are fetched in one load, and as sets the entries hold no duplicates.
  std::vector<std::set<int>> loads;
  // What the stand-in puts into the collection for a load.
  std::function<void(CMessungReferenzSammlung&, const std::set<int>&)> onLoad;
  // 5 March 2024, 07:08:00, which the default file name shows as "24-Mar-05 07-08". A fixed clock
  // lets the tests compare that name literally.
  CTime clock = CTime(2024, 3, 5, 7, 8, 0);

  void SetProjectTitle(const wchar_t* title) { m_projectTitle = title; }
  using CLumetraApp::CurrentBaseFile;

protected:
  // The ids are recorded before onLoad runs and success is reported in every case. Without an
  // onLoad the collection stays as it is, so a test can check which ids were asked for without
  // providing measurements.
  bool DatenbankLaden(const std::set<int>& ids) override {
    loads.push_back(ids);
    if (onLoad && Root())
      onLoad(Root()->Messungen(), ids);
    return true;
  }
  CTime WorkspaceUhr() const override { return clock; }
};

// Runs the application on a copy of the sample project that belongs to the single test. Message
// boxes are counted from the mark in boxes, so what start-up shows does not disturb a test.
class LumetraWorkspaceTest : public testing::Test {
protected:
  void SetUp() override {
    // Answers left armed by an earlier test would be taken by this test's first file dialog, so
    // they are cleared before the application starts.
    CFileDialogSeam::Reset();
    run = std::make_unique<CAppRun<CWorkspaceApp>>(Quoted(sample.Base()) + L" -dontRememberProject");
    ASSERT_TRUE(run->started);
    root = run->app.Root();
    ASSERT_NE(root, nullptr);
    // Start-up may have posted messages of its own. They have to be gone before a test uses
    // AppliedPosted to judge its own load.
    Drain();
    boxes = AfxGetMessageBoxRecord().size();
  }
  void TearDown() override {
    CFileDialogSeam::Reset();
    // Ends the application while its project copy still exists, since sample is destroyed only
    // after TearDown.
    run.reset();
  }

  CMessungReferenzSammlung& Messungen() { return root->Messungen(); }
  // Whether the frame has an applied workspace waiting; takes it.
  bool AppliedPosted() {
    MSG msg;
    // The message is taken out of the queue before anything is pumped, because pumping would
    // dispatch it to the frame and it could no longer be seen. As it is removed, a second call
    // answers false until another workspace has been applied.
    const bool posted = ::PeekMessageW(&msg, run->app.MainFrame()->GetSafeHwnd(), CMainFrame::kWorkspaceAngewendet,
                                       CMainFrame::kWorkspaceAngewendet, PM_REMOVE) != FALSE;
    uitest::PumpPending();
    return posted;
  }
  void Drain() {
    AppliedPosted();
    uitest::PumpPending();
  }
  // Returns the boxes recorded since the mark in boxes. A test that wants to look at a later step
  // alone moves the mark to the current size first.
  std::vector<AFX_MESSAGEBOX_RECORD> NewBoxes() const {
    const std::vector<AFX_MESSAGEBOX_RECORD> all = AfxGetMessageBoxRecord();
    return std::vector<AFX_MESSAGEBOX_RECORD>(all.begin() + static_cast<std::ptrdiff_t>(boxes), all.end());
  }
  std::vector<std::wstring> NewBoxTexts() const {
    std::vector<std::wstring> texts;
    for (const AFX_MESSAGEBOX_RECORD& box : NewBoxes())
      texts.emplace_back(box.text.GetString());
    return texts;
  }
  // Writes into the sample's folder, so the file goes away with the project copy. A second call
  // with the same name replaces the text.
  std::wstring File(const wchar_t* name, const std::wstring& text) {
    const std::wstring path = sample.File(name);
    WriteRdc(path, text);
    return path;
  }

  // Declared before run, because members are destroyed in reverse order and the application must
  // not outlive its project folder.
  CSampleCopy sample;
  std::unique_ptr<CAppRun<CWorkspaceApp>> run;
  // Borrowed from the application and fetched once in SetUp. After a change of project it must not
  // be used any more; the test that switches asks the application for the root again.
  CGtrArchivLumetra* root = nullptr;
  size_t boxes = 0;
};

TEST_F(LumetraWorkspaceTest, TheIssuesWorkspaceMarksHidesGroupsAndSetsTheSettings) {
  // Each property belongs to the measurement named before it: S1 is put into G2, S2 into no group
  // and S3 into G1. The indices 0, 1 and 2 follow the order of the calls.
  testsupport::CMessungSammlungBuilder(Messungen())
      .Messung(1700000000, L"S1")
      .Gruppe(L"G2")
      .Messung(1700000100, L"S2")
      .Messung(1700000200, L"S3")
      .Gruppe(L"G1");
  const int g1 = Messungen().GruppenId(L"G1");
  const int g2 = Messungen().GruppenId(L"G2");
  CMessungReferenz* s1 = Messungen().Messung(0);
  CMessungReferenz* s2 = Messungen().Messung(1);
  CMessungReferenz* s3 = Messungen().Messung(2);
  // Set to the opposite of the "SQL" in the file, so that the later expectation can only hold if
  // the load changed it.
  root->SetPreferYmbraConnection(true);
  const std::wstring path = File(L"w.rdc", kIssueWorkspace);

  run->app.LoadWorkspaceFile(path.c_str());
  // The hint names no file here: applied without a question.
  EXPECT_TRUE(NewBoxTexts().empty());
  EXPECT_TRUE(run->app.m_workspace.hintFound);
  EXPECT_EQ(run->app.m_workspace.hintBasePath, L"C:\\P\\b.bse");
  EXPECT_TRUE(s1->IstMarkiert());
  EXPECT_FALSE(s1->IstVerborgen());
  EXPECT_FALSE(s2->IstMarkiert());
  EXPECT_TRUE(s2->IstVerborgen());
  EXPECT_EQ(s2->GruppenId(), g1);
  // S1 stays in G2: "Nope" is no group of the collection and makes none.
  EXPECT_EQ(s1->GruppenId(), g2);
  EXPECT_EQ(s3->GruppenId(), g1);
  EXPECT_EQ(Messungen().GruppenId(L"Nope"), -1);
  // The only member that joined G1 is hidden: the group is hidden.
  EXPECT_TRUE(Messungen().GruppeZu(g1)->IstVerborgen());
  EXPECT_FALSE(Messungen().GruppeZu(g2)->IstVerborgen());
  EXPECT_EQ(run->app.m_viewSettings.showLimits, 0);
  EXPECT_FALSE(root->PreferYmbraConnection());
  EXPECT_FALSE(run->app.m_workspace.outsideRequest);
  // The file holds neither ids nor references nor a topic, so the database must not be asked at
  // all.
  EXPECT_TRUE(run->app.loads.empty());
  EXPECT_TRUE(AppliedPosted());
}

TEST_F(LumetraWorkspaceTest, FocusSettingsAndTopicKeyAreTakenAndIdentificationsOfThreeItemsSkipped) {
  testsupport::CMessungSammlungBuilder(Messungen())
      .Messung(1700000000, L"S1")
      .Messung(1700000100, L"S2")
      .Messung(1700000200, L"S3");
  // The names have to be known to the collection before the load, since the file holds names and
  // the key holds ids. "none" is not entered and therefore ends as -1.
  Messungen().NamenEintragenClavis(Clavis::qMode, L"Run");
  Messungen().NamenEintragenClavis(Clavis::qInstrument, L"Order");
  const int mode = Messungen().ClavisNameId(Clavis::qMode, L"Run");
  const int instrument = Messungen().ClavisNameId(Clavis::qInstrument, L"Order");
  // All six parts begin with a value, so one that the load merely passed over would still show its
  // old number instead of -1.
  run->app.m_workspace.topicClavis = CClavis(1, 2, 3, 4, 5, 6);
  const std::wstring path =
      File(L"w.rdc", L"{\"WorkspaceInfo\": {\"Focus\": [1700000100, \"S2\"],\n"
                     L"\"Marking\": [[1700000000, \"S1\", 1], [1700000200, \"S3\"]],\n"
                     L"\"ListColumns\": 0, \"ListSorting\": 4, \"DataTreeFormat\": 2, \"DataTreeOptions\": 1,\n"
                     L"\"UseServerConnection\": \"YMBRA\",\n"
                     L"\"TopicClavis\": {\"Mode\": \"Run\", \"Instrument\": \"Order\", \"Channel\": \"none\"}}}");
  root->SetPreferYmbraConnection(false);
  run->app.LoadWorkspaceFile(path.c_str());
  // The focus in the file is S2, which stands at index 1.
  EXPECT_EQ(Messungen().FokusMessung(), Messungen().Messung(1));
  EXPECT_FALSE(Messungen().Messung(0)->IstMarkiert()) << "an identification of three items is skipped";
  EXPECT_TRUE(Messungen().Messung(2)->IstMarkiert());
  // An empty column set becomes column 0, as the column chooser makes it.
  EXPECT_EQ(run->app.m_viewSettings.listColumns, 1u);
  EXPECT_EQ(run->app.m_viewSettings.listSorting, 4);
  EXPECT_EQ(run->app.m_viewSettings.dataTreeFormat, 2);
  EXPECT_EQ(run->app.m_viewSettings.dataTreeOptions, 1u);
  EXPECT_EQ(run->app.m_viewSettings.showLimits, 1) << "no ShowLimits: unchanged";
  EXPECT_TRUE(root->PreferYmbraConnection());
  const CClavis& topic = run->app.m_workspace.topicClavis;
  EXPECT_EQ(topic.Mode(), mode);
  EXPECT_EQ(topic.Instrument(), instrument);
  EXPECT_EQ(topic[Clavis::qChannel], -1) << "an unknown name has no id";
  EXPECT_EQ(topic[Clavis::qSensor], -1) << "parts the file lacks are cleared";
  EXPECT_TRUE(AppliedPosted());
}

TEST_F(LumetraWorkspaceTest, AVospelRequestLoadsItsTopicThroughTheDatabaseStandInAndFocusesItAmongSeveral) {
  // The stand-in's load brings the topic and, the first time, a second
  // measurement.
  int round = 0;
  // The first load adds 4711 and 17 and leaves two measurements, the second adds 4711 alone. The
  // counter lives outside the lambda because both loads go through the same one.
  run->app.onLoad = [&round](CMessungReferenzSammlung& measurements, const std::set<int>& ids) {
    testsupport::CMessungSammlungBuilder builder(measurements);
    for (int id : ids)
      builder.Messung(1700000000 + id, L"T").DatenbankId(id);
    if (round++ == 0)
      builder.Messung(1700000001, L"Other").DatenbankId(17);
  };
  const std::wstring path = File(L"v.rdc", L"{\"VospelRequest\": {\"TopicMsmnt\": 4711}}");
  run->app.LoadWorkspaceFile(path.c_str());
  ASSERT_EQ(run->app.loads.size(), 1u);
  EXPECT_EQ(run->app.loads[0], std::set<int>{4711});
  EXPECT_TRUE(run->app.m_workspace.outsideRequest);
  EXPECT_FALSE(run->app.m_workspace.hintFound);
  ASSERT_EQ(Messungen().Anzahl(), 2u);
  // With two measurements present the topic has to be focused explicitly. EchteFokusMessung is
  // asked because the second half needs to see that no focus was set.
  EXPECT_EQ(Messungen().EchteFokusMessung(), Messungen().FindeMessung(4711));
  EXPECT_TRUE(AppliedPosted());

  // With one measurement loaded the focus is left to the collection.
  root->KomplettEntleeren();
  Drain();
  // Clears the focus of the first round. Otherwise the last expectation could not tell a focus set
  // by the second load from one left over.
  Messungen().FokusMessungSetzen(nullptr);
  run->app.LoadWorkspaceFile(path.c_str());
  ASSERT_EQ(Messungen().Anzahl(), 1u);
  EXPECT_EQ(Messungen().EchteFokusMessung(), nullptr);
}

TEST_F(LumetraWorkspaceTest, IdsAndReferencesAreLoadedOnceThroughTheDatabaseStandInAndReferencesMarked) {
  run->app.onLoad = [](CMessungReferenzSammlung& measurements, const std::set<int>& ids) {
    testsupport::CMessungSammlungBuilder builder(measurements);
    for (int id : ids)
      builder.Messung(1700000000 + id, L"R").DatenbankId(id);
  };
  const std::wstring path =
      File(L"w.rdc", L"{\"WorkspaceInfo\": {\"MsmntIdents\": [3, 1, 3]\n, \"ReferenceMsmnt\": [2, 1]\n}}");
  // The lists [3, 1, 3] and [2, 1] overlap and repeat. They are joined to {1, 2, 3} and fetched in
  // one go, not list by list.
  run->app.LoadWorkspaceFile(path.c_str());
  ASSERT_EQ(run->app.loads.size(), 1u);
  EXPECT_EQ(run->app.loads[0], (std::set<int>{1, 2, 3}));
  // Measurement 1 stands in both lists and is marked for being a reference; 3 stands only among
  // the ids and stays unmarked.
  EXPECT_TRUE(Messungen().FindeMessung(1)->IstMarkiert());
  EXPECT_TRUE(Messungen().FindeMessung(2)->IstMarkiert());
  EXPECT_FALSE(Messungen().FindeMessung(3)->IstMarkiert());
}

TEST_F(LumetraWorkspaceTest, APidListParsesAndLoadsItsIdsThroughTheDatabaseStandIn) {
  const std::wstring path = File(L"p.rdc", L"{\"PidList\": [5, 3, 5]\n}");
  // Parsing alone has to accept the list without a message box. The load that follows reads the
  // file again and fetches the ids, with the repeated 5 asked for once.
  EXPECT_TRUE(run->app.ParseWorkspaceFile(path.c_str()));
  EXPECT_TRUE(NewBoxTexts().empty());
  run->app.LoadWorkspaceFile(path.c_str());
  ASSERT_EQ(run->app.loads.size(), 1u);
  EXPECT_EQ(run->app.loads[0], (std::set<int>{3, 5}));
  EXPECT_TRUE(AppliedPosted());

  // An empty list loads nothing and still tells the frame.
  run->app.LoadWorkspaceFile(File(L"e.rdc", L"{\"PidList\": []\n}").c_str());
  EXPECT_EQ(run->app.loads.size(), 1u);
  EXPECT_TRUE(AppliedPosted());
}

TEST_F(LumetraWorkspaceTest, OtherFilesAreRefusedWithTheirMessages) {
  // keepsContent tells whether m_workspace still holds something after the refusal. The two
  // connection files leave it empty; broken and unusable files leave what was read.
  struct Case {
    const wchar_t* name;
    const wchar_t* text;
    std::wstring box;  // "<path>" stands for the file's path
    UINT icon;
    bool keepsContent;
  };
  const Case cases[] = {
      {L"o.rdc", L"{\"OstrelConnectionSettings\": {}}",
       L"Import Ostrel Connection information directly in the Ostrel Connection settings window.", MB_ICONINFORMATION,
       false},
      {L"r.rdc", L"{\"ResultDbConnectionSettings\": {\"A\": 1}}",
       L"Import SQL Database Connection information directly in the SQL Connection settings window.",
       MB_ICONINFORMATION, false},
      {L"s.rdc", L"{\n    \"WorkspaceInfo\": {\n        \"ShowLimits\": 0\n    }\n", L"Error in line 4 while parsing '<path>'.",
       MB_ICONERROR, true},
      {L"m.rdc", L"{\"WorkspaceInfo\": {\n    \"ShowLimits\": 0\n}\n", L"Error in line 3 while parsing '<path>'.",
       MB_ICONERROR, true},
      {L"u.rdc", L"{\"Something\": [1]}", L"Rdc file \x2018<path>\x2019 does not contain usable entries.",
       MB_ICONERROR, true},
  };
  for (const Case& c : cases) {
    const std::wstring path = File(c.name, c.text);
    // The mark moves on with each row, so exactly one box has to come from the row's own file.
    boxes = AfxGetMessageBoxRecord().size();
    EXPECT_FALSE(run->app.ParseWorkspaceFile(path.c_str())) << c.name;
    std::wstring expected = c.box;
    // The placeholder is six characters long and gives way to the full path; texts without it are
    // compared as they stand.
    if (const size_t at = expected.find(L"<path>"); at != std::wstring::npos)
      expected.replace(at, 6, path);
    const std::vector<AFX_MESSAGEBOX_RECORD> shown = NewBoxes();
    ASSERT_EQ(shown.size(), 1u) << c.name;
    EXPECT_EQ(shown[0].text, expected.c_str()) << c.name;
    EXPECT_EQ(shown[0].type & MB_ICONMASK, c.icon) << c.name;
    EXPECT_EQ(!run->app.m_workspace.IsEmpty(), c.keepsContent) << c.name;
  }
  // A refused file is not applied by a load.
  testsupport::CMessungSammlungBuilder(Messungen()).Messung(1700000000, L"S1");
  // The marking is complete and S1 exists, yet both closing braces are lacking. The parse fails as
  // a whole, so nothing of the part already read may reach the collection.
  run->app.LoadWorkspaceFile(File(L"x.rdc", L"{\"WorkspaceInfo\": {\"Marking\": [[1700000000, \"S1\"]]\n").c_str());
  EXPECT_FALSE(Messungen().Messung(0)->IstMarkiert());
  EXPECT_FALSE(AppliedPosted());
}

TEST_F(LumetraWorkspaceTest, AToskarinFileNamesItsProjectInTheOutput) {
  const std::wstring path = File(
      L"t.rdc", L"{\"Selectors\": [{\"Key\": \"LumetraPath\", \"Value\": \"C:\\\\Toskarin\\\\p.bse\"}]}");
  EXPECT_TRUE(run->app.ParseWorkspaceFile(path.c_str()));
  EXPECT_TRUE(run->app.m_workspace.hintFound);
  EXPECT_EQ(run->app.m_workspace.hintBasePath, L"C:\\Toskarin\\p.bse");
  // The literal is split after \x201C because the C of the drive letter is a hex digit and would
  // otherwise be read as part of the escape.
  EXPECT_TRUE(run->Wrote(L"Loading project \x201C" L"C:\\Toskarin\\p.bse\x201D (infos from Toskarin command file)\n\n"));
}

TEST_F(LumetraWorkspaceTest, AHintOfAnotherLocalProjectAsksToSwitchAndTheCurrentOneDoesNot) {
  CSampleCopy other;
  testsupport::CMessungSammlungBuilder(Messungen()).Messung(1700000000, L"S1");
  // Builds a workspace that names base as its project and marks S1. Backslashes are doubled for
  // JSON, so C:\T\b.bse is written as C:\\T\\b.bse.
  auto workspaceOn = [&](const std::wstring& base) {
    std::wstring escaped;
    for (wchar_t c : base) {
      escaped += c;
      if (c == L'\\')
        escaped += c;
    }
    return File(L"h.rdc", L"{\"WorkspaceInfo\": {\"ProjectBaseFile\": \"" + escaped +
                              L"\", \"Marking\": [[1700000000, \"S1\"]]}}");
  };
  AfxSetMessageBoxAnswers({IDNO});
  run->app.LoadWorkspaceFile(workspaceOn(other.Base()).c_str());
  ASSERT_EQ(NewBoxTexts(), std::vector<std::wstring>{L"Switch to project " + other.Base() + L"?"});
  EXPECT_EQ(NewBoxes()[0].type & (MB_ICONMASK | MB_TYPEMASK), static_cast<UINT>(MB_ICONQUESTION | MB_YESNO));
  EXPECT_EQ(run->app.Root(), root) << "answered No: the project stays";
  EXPECT_TRUE(Messungen().Messung(0)->IstMarkiert()) << "and the workspace is applied to it";

  boxes = AfxGetMessageBoxRecord().size();
  // Neither the project already open nor a path on a network share leads to the question. Both
  // loads run against the moved mark, so one box from either would be seen.
  run->app.LoadWorkspaceFile(workspaceOn(std::wstring(run->app.CurrentBaseFile().GetString())).c_str());
  run->app.LoadWorkspaceFile(workspaceOn(L"\\\\server\\share\\p.bse").c_str());
  EXPECT_TRUE(NewBoxTexts().empty());

  // Yes switches, and the workspace is applied to the new project's root.
  Drain();
  // The first answer is for the switch itself. The two No answers behind it are ready for further
  // questions the change of project may ask, which is why only the first box text is compared.
  AfxSetMessageBoxAnswers({IDYES, IDNO, IDNO});
  run->app.LoadWorkspaceFile(workspaceOn(other.Base()).c_str());
  ASSERT_FALSE(NewBoxTexts().empty());
  EXPECT_EQ(NewBoxTexts()[0], L"Switch to project " + other.Base() + L"?");
  // (The new root may take the old one's address: the project is told by its folder.)
  ASSERT_NE(run->app.Root(), nullptr);
  EXPECT_EQ(std::wstring(CSeaBase::DefaultPath().GetString()), other.Folder());
  EXPECT_TRUE(AppliedPosted());
  // The other copy goes with this test: the project on it is closed first.
  run->Exit();
}

TEST_F(LumetraWorkspaceTest, SavingAsksWithTheDefaultNameAndWritesWithoutArchivesNoArchivesOrFocus) {
  run->app.SetProjectTitle(L"Line1");
  EXPECT_EQ(run->app.WorkspaceStandardName(), L"Line1 24-Mar-05 07-08");
  // Without a project title the name falls back to the resource text of the measurement list,
  // followed by the same time.
  run->app.SetProjectTitle(L"");
  EXPECT_EQ(std::wstring(run->app.WorkspaceStandardName().GetString()), Text(IDS_MESSUNGEN_LISTE) + L" 24-Mar-05 07-08");
  run->app.SetProjectTitle(L"Line1");

  // S1 has a database id, a mark and a group; S2 is hidden and has none of these. Each list of the
  // written file therefore has exactly one expected entry.
  testsupport::CMessungSammlungBuilder(Messungen())
      .Messung(1700000000, L"S1")
      .DatenbankId(12)
      .Markiert()
      .Gruppe(L"G1")
      .Messung(1700000100, L"S2")
      .Verborgen();
  Messungen().GruppeAnlegen()->NameSetzen(L"Empty");
  const std::wstring path = sample.File(L"saved.rdc");
  root->SetPreferYmbraConnection(false);
  CFileDialogSeam::AnswerNext(path.c_str());
  run->app.SaveWorkspace();
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_FALSE(request.bOpenFileDialog);
  EXPECT_EQ(request.strTitle, L"Save Workspace as");
  EXPECT_EQ(request.strFileName, L"Line1 24-Mar-05 07-08");
  EXPECT_EQ(request.strFilter, L"rdc (workspace) files|*.rdc|all files|*.*||");
  EXPECT_EQ(request.strDefExt, L"rdc");
  EXPECT_EQ(request.strInitialDir, L"C:\\Korvan\\");
  EXPECT_TRUE(NewBoxTexts().empty());

  const std::wstring text = ReadText(path);
  EXPECT_EQ(text.find(L"\"ArchiveFiles\""), std::wstring::npos) << text;
  EXPECT_EQ(text.find(L"\"Focus\""), std::wstring::npos) << text;
  // Written while the SQL Server connection is preferred.
  EXPECT_NE(text.find(L"\"UseServerConnection\": \"SQL\""), std::wstring::npos) << text;
  bool ok = false;
  const WorkspaceDatei::Werte werte = ValuesOf(text, &ok);
  ASSERT_TRUE(ok);
  EXPECT_EQ(*werte.projektBasis, run->app.CurrentBaseFile());
  // Only S1 came with a database id, so 12 is the single entry; S2 can be named by stamp and
  // serial alone.
  EXPECT_EQ(werte.idents, std::vector<int>{12});
  EXPECT_EQ(Idents(werte.markiert), std::vector<std::wstring>{L"1700000000/S1"});
  EXPECT_EQ(Idents(werte.verborgen), std::vector<std::wstring>{L"1700000100/S2"});
  ASSERT_EQ(werte.gruppen.size(), 2u);
  // "Empty" was created after G1 but is listed first, and it is written although it has no
  // members.
  EXPECT_EQ(werte.gruppen[0].name, L"Empty");
  EXPECT_TRUE(werte.gruppen[0].mitglieder.empty());
  EXPECT_EQ(Idents(werte.gruppen[1].mitglieder), std::vector<std::wstring>{L"1700000000/S1"});
  // Compared with what the root answers to Get, so the test does not fix the setting's number
  // itself.
  EXPECT_EQ(werte.grenzen, static_cast<int>(root->OnExternesKommando(31, nullptr, L"Get", nullptr)));
  EXPECT_EQ(werte.ymbraBevorzugt, false);
  EXPECT_EQ(werte.baumOptionen, 6);

  // Cancel writes nothing.
  ::DeleteFileW(path.c_str());
  // The file of the first save has just been deleted, so its absence after the cancelled dialog
  // proves that nothing was written.
  CFileDialogSeam::CancelNext();
  run->app.SaveWorkspace();
  EXPECT_FALSE(LumetraSupport::FileExists(path.c_str()));
}

TEST_F(LumetraWorkspaceTest, AStampAfter2038IsWrittenAndReadBackToItsMeasurement) {
  // Gives 2147484648, just above the largest signed 32-bit number 2147483647. The shift is done in
  // 64 bits because 1 << 31 would not fit an int.
  const std::int64_t late = (std::int64_t{1} << 31) + 1000;
  // Both measurements have the serial L, so the stamp alone decides which one the mark and the
  // focus belong to.
  testsupport::CMessungSammlungBuilder(Messungen())
      .Messung(late, L"L")
      .Markiert()
      .Fokus()
      .Messung(1700000000, L"L");
  const std::wstring path = sample.File(L"late.rdc");
  CFileDialogSeam::AnswerNext(path.c_str());
  run->app.SaveWorkspace();
  // Mark and focus are undone after saving. Without this the expectations would hold even if the
  // load matched no measurement.
  Messungen().Messung(0)->Markieren(false);
  Messungen().FokusMessungSetzen(Messungen().Messung(1));
  run->app.LoadWorkspaceFile(path.c_str());
  EXPECT_TRUE(NewBoxTexts().empty());
  EXPECT_TRUE(Messungen().Messung(0)->IstMarkiert()) << ReadText(path);
  EXPECT_FALSE(Messungen().Messung(1)->IstMarkiert());
  EXPECT_EQ(Messungen().FokusMessung(), Messungen().Messung(0));
}

TEST_F(LumetraWorkspaceTest, AWorkspaceOfTheSampleArchiveBringsItsArchiveAndStatesBack) {
  ASSERT_TRUE(root->ArchivLaden(sample.Archive().c_str(), true));
  root->ArchivLadenAbschliessen();
  Drain();
  ASSERT_EQ(Messungen().Anzahl(), 3u);
  // Three measurements get three different states, so a state that lands on the wrong one, or on
  // more than one, changes the counts or the focus.
  Messungen().Messung(0)->Markieren(true);
  Messungen().Messung(2)->Verbergen(true);
  Messungen().FokusMessungSetzen(Messungen().Messung(1));
  // The stamp is copied out before the collection is emptied, as the focused measurement can be
  // recognised by it after the reload.
  const std::int64_t focused = Messungen().Messung(1)->Zeitpunkt();
  const std::wstring path = sample.File(L"archive.rdc");
  CFileDialogSeam::AnswerNext(path.c_str());
  run->app.SaveWorkspace();
  EXPECT_NE(ReadText(path).find(L"\"ArchiveFiles\""), std::wstring::npos);

  root->KomplettEntleeren();
  Drain();
  ASSERT_EQ(Messungen().Anzahl(), 0u);
  run->app.LoadWorkspaceFile(path.c_str());
  ASSERT_EQ(Messungen().Anzahl(), 3u);
  int marked = 0;
  int hidden = 0;
  // Marks and hidden states are counted over the whole collection, so the test does not depend on
  // the order in which the archive brings its measurements back.
  for (std::uint64_t i = 0; i < Messungen().Anzahl(); ++i) {
    marked += Messungen().Messung(i)->IstMarkiert();
    hidden += Messungen().Messung(i)->IstVerborgen();
  }
  EXPECT_EQ(marked, 1);
  EXPECT_EQ(hidden, 1);
  ASSERT_NE(Messungen().FokusMessung(), nullptr);
  EXPECT_EQ(Messungen().FokusMessung()->Zeitpunkt(), focused);
}

TEST_F(LumetraWorkspaceTest, AFailedReplaceShowsCannotCreateAndKeepsTheOldFile) {
  testsupport::CMessungSammlungBuilder(Messungen()).Messung(1700000000, L"S1");
  // The old file is a different kind from what SaveWorkspace writes, so even a partly replaced
  // content would be noticed.
  const std::wstring path = File(L"old.rdc", L"{\"PidList\": [1]\n}");
  const std::wstring before = ReadText(path);
  {
    // The replace fails only within this block; the reading and searching below run undisturbed.
    testsupport::CFailingStep failing(testsupport::CFailingStep::Step::Replace);
    CFileDialogSeam::AnswerNext(path.c_str());
    run->app.SaveWorkspace();
  }
  EXPECT_EQ(NewBoxTexts(), std::vector<std::wstring>{L"Cannot create file " + path});
  EXPECT_EQ(ReadText(path), before);
  WIN32_FIND_DATAW data;
  // The search covers the target's name with anything between it and the .tmp ending, so a
  // temporary file is found whatever its middle part is.
  HANDLE find = ::FindFirstFileW((sample.Folder() + L"old.rdc.*.tmp").c_str(), &data);
  EXPECT_EQ(find, INVALID_HANDLE_VALUE) << "no temporary file is left";
  if (find != INVALID_HANDLE_VALUE)
    ::FindClose(find);
}

TEST_F(LumetraWorkspaceTest, TheLoadCommandAsksForAWorkspaceAndKeepsAChosenDefaultFolder) {
  testsupport::CMessungSammlungBuilder(Messungen()).Messung(1700000000, L"S1");
  const std::wstring path = File(L"l.rdc", L"{\"WorkspaceInfo\": {\"Marking\": [[1700000000, \"S1\"]]}}");
  // The project starts clean, so the unsaved changes found after the command come from it, with
  // the ticked box storing a new folder.
  run->app.SetProjectDirty(false);
  CFileDialogSeam::AnswerNext(path.c_str(), {{CLumetraExportFileDialog::kStandardOrdnerBox, TRUE}});
  // Sent through the main frame like a menu choice, so the command's wiring and its file question
  // are tested together with the load.
  run->app.MainFrame()->SendMessage(WM_COMMAND, ID_DATEI_WORKSPACE_LADEN, 0);
  uitest::PumpPending();
  CFileDialogSeam::Request request;
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  EXPECT_TRUE(request.bOpenFileDialog);
  EXPECT_EQ(request.strTitle, L"Load Workspace");
  EXPECT_EQ(request.strFileName, L"Workspace.rdc");
  EXPECT_EQ(request.strInitialDir, L"C:\\Korvan\\");
  EXPECT_TRUE(Messungen().Messung(0)->IstMarkiert());
  EXPECT_TRUE(run->app.HasUnsavedChanges());
  CString folder;
  CSeaBase::ApplicationSea()->LookupFilename(lookup::read_only, L"WorkspaceFolder", folder, L"C:\\Korvan\\");
  // One trailing backslash is dropped on either side, so the comparison is about the folder and
  // not about how its end is written.
  std::wstring expected = sample.Folder();
  if (!expected.empty() && expected.back() == L'\\')
    expected.pop_back();
  std::wstring got = folder.GetString();
  if (!got.empty() && got.back() == L'\\')
    got.pop_back();
  EXPECT_EQ(got, expected);

  // The next save offers that folder.
  CFileDialogSeam::CancelNext();
  run->app.SaveWorkspace();
  ASSERT_TRUE(CFileDialogSeam::GetLastRequest(request));
  // Only the beginning is compared, because the offered folder may end with the backslash that was
  // cut from got.
  EXPECT_EQ(std::wstring(request.strInitialDir.GetString()).find(got), 0u);
}

}  // namespace lumetratest
