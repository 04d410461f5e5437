// The learn-file dialog: the learn archive's name and folder, the archive
// written and read back through the learn chunks, replaced whole or not at
// all, non-finite learned values and the learn parameters' times after a
// load, the back-ups of a new project, and in the open window the filter,
// the 500-row limit of the selection list, the keys and the store chosen,
// the commands that refresh or learn anew, the learned curves, tracks and
// matrices in the floating scope, the re-learn and the suspending of
// learning.

#include <gtest/gtest.h>

#include "EvaluationFixture.h"
#include "StoreTestSupport.h"

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <cadrimo/SequencerCommandServer.h>
#include <cadrimo/TestState.h>
#include <elsket/AtomicFile.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "support/DibCanvas.h"
#include "support/TestMainFrame.h"
#include "scope/CnScope.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/tobrekk.h"
#include "varnholt/modules/QLearnFileDlg.h"

namespace qlearnfiletest {

// Two procedures: 1 learns 10 values, 2 without end. The parameters 11 and 12
// of step 1 learn by procedure 1; 2500 is a spectrum instrument. More
// instruments and parameters may be added.
std::string Tables(const char* learnFileName, const char* decay = "0", const char* instruments = "",
                   const char* parameters = "") {
  std::string text;
  if (*learnFileName)
    text += std::string("<QLearn><FLearnArcName>: ") + learnFileName + "\r\n";
  text +=
      "<TMode>: {\r\n\t1 Run\r\n}\r\n"
      "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n" +
      std::string(instruments) +
      "}\r\n"
      "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
      "<TInstrumentParam>: {\r\n\t11 1001 P11 1 0 0\r\n\t12 1001 P12 1 0 0\r\n" +
      std::string(parameters) +
      "}\r\n"
      "<TLearnProcedures>: {\r\n\t1 10 3 5.0 Ten " +
      std::string(decay) +
      "\r\n\t2 -1 3 5.0 Endless 0\r\n}\r\n"
      "<TIpLearnParams>: {\r\n\t1 1001 3 -1 11 -1 1 0 0 0\r\n\t1 1001 3 -1 12 -1 1 0 0 0\r\n}\r\n"
      "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 42 0 0 0 0\r\n\t1 1001 3 -1 12 -1 42 0 0 0 0\r\n}\r\n";
  return text;
}

const QClavis kEleven(1, 1001, 3, -1, 11, -1);
const QClavis kTwelve(1, 1001, 3, -1, 12, -1);
constexpr int kSuspendBox = 1083;

// Answers every question with the answer set and keeps what was shown.
class CLearnFileUnderTest : public CQLearnFileDlg {
  DECLARE_DYNCREATE(CLearnFileUnderTest)

public:
  int answer = IDYES;
  std::vector<CString> shown;
  using CQLearnFileDlg::PreTranslateMessage;

protected:
  int MessageUser(const CString& text, UINT) override {
    shown.push_back(text);
    return answer;
  }
};
IMPLEMENT_DYNCREATE(CLearnFileUnderTest, CQLearnFileDlg)
const CModuleRegister registerLearnFileUnderTest(RUNTIME_CLASS(CLearnFileUnderTest), L"CLearnFileUnderTest");

std::int64_t g_learnClock = 1000;
std::int64_t LearnClock() { return g_learnClock; }

class LearnFile : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    m_ownSeas = CSeaBase::MessagesSea() == nullptr;
    if (m_ownSeas)
      ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    m_archiveFolder = CString((m_folder.Path() + L"LearnData\\").c_str());
    CSeaBase::ApplicationSea()->LookupSetString(L"LearnArchivePath", m_archiveFolder);
    McOverridePlatformName(L"P", true);
    g_learnClock = 1000;
    TobrekkSetLearnClock(LearnClock);
    Reload(Tables("Gear_bnd.qrc"));
  }
  void TearDown() override {
    m_module.reset();
    CEvStoreServer<CTobrekkLearnStore>::Object().Release(-1);
    m_learn.reset();
    m_values.reset();
    TobrekkSetLearnClock(nullptr);
    McOverridePlatformName(L"", true);
    CSeaBase::ApplicationSea()->Delete(L"LearnArchivePath");
    CSeaBase::ApplicationSea()->Delete(L"LearnArchiveSilentNan");
    if (m_ownSeas)
      CSeaBase::Cleanup();
    varnholttest::EvaluationTest::TearDown();
  }
  // The tables, a fresh learn store as the default and a fresh dialog.
  void Reload(const std::string& tables) {
    m_module.reset();
    CEvStoreServer<CTobrekkLearnStore>::Object().Release(-1);
    m_learn.reset();
    ASSERT_TRUE(LoadServer(tables));
    m_values = std::make_unique<CTobrekkValueStore>();
    m_learn = std::make_unique<CTobrekkLearnStore>(*m_values, -1);
    CEvStoreServer<CTobrekkLearnStore>::Object().RegisterDefault(nullptr, m_learn.get());
    MakeDialog();
  }
  void MakeDialog() {
    m_module.reset(CModuleMaker::CreateModule(L"CDialogModule", L"CLearnFileUnderTest=LearnFile", L"Learn File", L"",
                                              3, nullptr, &m_dispatcher));
    ASSERT_TRUE(m_module);
    m_module->PostCreate();
    m_dialog = static_cast<CLearnFileUnderTest*>(static_cast<CDialogModule*>(m_module.get())->Dialog());
    ASSERT_NE(m_dialog, nullptr);
  }
  TobrekkLearnSValue& Learned(const QClavis& key, float mean, std::uint32_t count = 4) {
    return m_learn->LearnedSingleValue()[key] = TobrekkLearnSValue(6, count, 10, mean, mean * mean);
  }
  CString ArchivePath() const { return m_archiveFolder + L"P_Gear_bnd.qrc"; }
  static std::string FileBytes(const CString& path) {
    std::ifstream in(std::filesystem::path(path.GetString()), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  std::vector<std::wstring> Texts(PrWin::Style style) const {
    std::vector<std::wstring> texts;
    for (const auto& m : m_messages)
      if (m.style == style)
        texts.push_back(m.text);
    return texts;
  }

  CCommandDispatcher m_dispatcher;
  std::unique_ptr<CModule> m_module;
  CLearnFileUnderTest* m_dialog = nullptr;
  std::unique_ptr<CTobrekkValueStore> m_values;
  std::unique_ptr<CTobrekkLearnStore> m_learn;
  CString m_archiveFolder;
  bool m_ownSeas = false;
};

TEST_F(LearnFile, TheArchiveIsNamedAfterTheSetOrTheTypeBehindThePlatform) {
  EXPECT_EQ(m_dialog->GetLearnArchivePath(), m_archiveFolder);
  EXPECT_EQ(m_dialog->LearnArchiveFilePath(), ArchivePath());

  // Without a name of the set: the type's Messages-sea value, else "Unknown".
  Reload(Tables(""));
  McSetType(L"T7");
  EXPECT_EQ(m_dialog->LearnArchiveFilePath(), m_archiveFolder + L"P_Unknown_bnd.qrc");
  CSeaBase::MessagesSea()->LookupSetString(L"T7", L"Type7");
  EXPECT_EQ(m_dialog->LearnArchiveFilePath(), m_archiveFolder + L"P_Type7_bnd.qrc");
  McOverridePlatformName(L"", true);
  EXPECT_EQ(m_dialog->LearnArchiveFilePath(), m_archiveFolder + L"Type7_bnd.qrc");
  CSeaBase::MessagesSea()->Delete(L"T7");
  McSetType(L"");

  // Characters a file name cannot hold are replaced; blanks and dots alone
  // name nothing.
  EXPECT_EQ(CQLearnFileDlg::SanitisedArchiveName(L"a:b.qrc").Find(L':'), -1);
  EXPECT_EQ(CQLearnFileDlg::SanitisedArchiveName(L" . "), L"");
  EXPECT_EQ(CQLearnFileDlg::SanitisedArchiveName(L"Gear_bnd.qrc"), L"Gear_bnd.qrc");

  // An empty folder setting takes the default, written into the entry.
  CSeaBase::ApplicationSea()->LookupSetString(L"LearnArchivePath", L"");
  const CString fallback = CSeaBase::DefaultLocalsPath() + (CSeaBase::DefaultLocalsPath().Right(1) == L"\\" ? L"" : L"\\") + L"LearnData\\";
  EXPECT_EQ(m_dialog->GetLearnArchivePath(), fallback);
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetString(L"LearnArchivePath", 0, L"?"), fallback);
}

TEST_F(LearnFile, AMilestoneWritesTheLearnChunksAndAnInsertedObjectReadsThemBack) {
  Learned(kEleven, 2.5f);
  m_dialog->OnUserIfCommand(2);
  const std::string bytes = FileBytes(ArchivePath());
  ASSERT_FALSE(bytes.empty());
  // One main chunk whose subchunks are the two learn chunks.
  EXPECT_EQ(bytes.substr(12, 4), "Gtr ");
  const std::size_t tables = bytes.find("QTSt");
  const std::size_t data = bytes.find("QLDC");
  ASSERT_NE(tables, std::string::npos);
  ASSERT_NE(data, std::string::npos);
  EXPECT_LT(tables, data);
  std::uint32_t code = 0;
  std::memcpy(&code, bytes.data() + tables - 4, 4);
  EXPECT_EQ(code, 109581u);  // the base tables

  m_learn->PurgeStore();
  ASSERT_TRUE(m_learn->LearnedSingleValue().empty());
  m_dialog->OnUserIfCommand(1);
  EXPECT_TRUE(m_dialog->LearnFileActive());
  EXPECT_EQ(m_dialog->LearnFilePath(), ArchivePath());
  ASSERT_EQ(m_learn->LearnedSingleValue().count(kEleven), 1u);
  EXPECT_EQ(m_learn->LearnedSingleValue().find(kEleven)->second.Mean(), 2.5f);
  EXPECT_EQ(m_dialog->KeyMap().count(kEleven), 1u);
  EXPECT_TRUE(Texts(PrWin::Warning).empty());

  // A missing archive leaves the store as it is.
  DeleteFileW(ArchivePath());
  m_dialog->OnUserIfCommand(1);
  EXPECT_EQ(m_learn->LearnedSingleValue().count(kEleven), 1u);
}

TEST_F(LearnFile, TheArchiveIsReplacedWholeOrStaysAsItWas) {
  Learned(kEleven, 2.5f);
  Learned(kTwelve, 3.5f);
  ASSERT_TRUE(m_dialog->WriteLearnFile());
  const std::string two = FileBytes(ArchivePath());

  // A replace that fails leaves the older archive byte for byte.
  m_learn->LearnedSingleValue().erase(kTwelve);
  struct FailReplace : FileIO::CAtomicFile::IFaultSeam {
    bool Fails(FileIO::CAtomicFile::Step step) override { return step == FileIO::CAtomicFile::Step::Replace; }
  } seam;
  FileIO::CAtomicFile::SetFaultSeam(&seam);
  EXPECT_FALSE(m_dialog->WriteLearnFile());
  FileIO::CAtomicFile::SetFaultSeam(nullptr);
  EXPECT_EQ(FileBytes(ArchivePath()), two);

  // A write that succeeds leaves nothing of the older one.
  ASSERT_TRUE(m_dialog->WriteLearnFile());
  EXPECT_LT(FileBytes(ArchivePath()).size(), two.size());
  m_learn->PurgeStore();
  m_dialog->LoadLearnFile();
  EXPECT_EQ(m_learn->LearnedSingleValue().count(kEleven), 1u);
  EXPECT_EQ(m_learn->LearnedSingleValue().count(kTwelve), 0u);
}

TEST_F(LearnFile, AFolderThatTakesNoFileIsReportedAndNothingWritten) {
  Learned(kEleven, 2.5f);
  // A file where the folder should be.
  const CString blocked = CString(m_folder.Path().c_str()) + L"Blocked";
  { std::ofstream(std::filesystem::path(blocked.GetString())) << "x"; }
  CSeaBase::ApplicationSea()->LookupSetString(L"LearnArchivePath", blocked + L"\\");
  EXPECT_FALSE(m_dialog->WriteLearnFile());
  const auto warnings = Texts(PrWin::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back().rfind(L"CQLearnFileDlg::WriteLearnFile(): ", 0), 0u) << warnings.back();
  EXPECT_EQ(warnings.back().back(), L'\n');
}

TEST_F(LearnFile, AnUnreadableArchiveIsReportedAndTheStoreKeepsItsState) {
  Learned(kEleven, 2.5f);
  ASSERT_TRUE(m_dialog->WriteLearnFile());
  std::string bytes = FileBytes(ArchivePath());
  // The learn tables' image broken behind the data-version word.
  const std::size_t data = bytes.find("QLDC");
  ASSERT_NE(data, std::string::npos);
  for (std::size_t i = data + 8; i < data + 16 && i < bytes.size(); ++i)
    bytes[i] = '\x7f';
  { std::ofstream(std::filesystem::path(ArchivePath().GetString()), std::ios::binary) << bytes; }
  Learned(kEleven, 7.0f);
  m_dialog->LoadLearnFile();
  const auto warnings = Texts(PrWin::Warning);
  ASSERT_FALSE(warnings.empty());
  EXPECT_EQ(warnings.back(), std::wstring(L"CQLearnFileDlg::LoadLearnFile(): Error reading learnfile '") +
                                 ArchivePath().GetString() + L"'\n");
  EXPECT_EQ(m_learn->LearnedSingleValue().find(kEleven)->second.Mean(), 7.0f);
}

TEST_F(LearnFile, ANonFiniteMeanIsReportedAndLearnedAnew) {
  for (const bool silent : {false, true}) {
    SCOPED_TRACE(silent);
    m_messages.clear();
    CSeaBase::ApplicationSea()->LookupSetBool(L"LearnArchiveSilentNan", silent, 0);
    MakeDialog();
    EXPECT_EQ(m_dialog->SilentNonFinite(), silent);
    Learned(kEleven, std::numeric_limits<float>::infinity());
    Learned(kTwelve, 2.0f);
    ASSERT_TRUE(m_dialog->WriteLearnFile());
    m_learn->PurgeStore();
    m_dialog->LoadLearnFile();
    std::vector<pellarintest::Message> reports;
    for (const auto& m : m_messages)
      if (m.text.find(L"is not finite") != std::wstring::npos)
        reports.push_back(m);
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_EQ(reports[0].style, silent ? PrWin::Plain : PrWin::Warning);
    EXPECT_EQ(reports[0].category, PrWin::General);
    EXPECT_EQ(reports[0].text.rfind(L"CQLearnFileDlg::process_updates(): value of ", 0), 0u);
    const std::wstring tail = L" is not finite, issuing re-learn\n";
    EXPECT_EQ(reports[0].text.substr(reports[0].text.size() - tail.size()), tail);
    const TobrekkLearnSValue& relearned = m_learn->LearnedSingleValue().find(kEleven)->second;
    EXPECT_EQ(relearned.Count(), 0u);
    EXPECT_EQ(relearned.Mean(), 0.0f);
    EXPECT_EQ(relearned.ToLearn(), 10);
    EXPECT_EQ(m_learn->LearnedSingleValue().find(kTwelve)->second.Count(), 4u);
  }
}

// The learn parameters' times against a loaded item's: learned anew, the
// count restarted with the record's count or with what is left to learn.
TEST_F(LearnFile, TheLearnParametersTimesDecideWhatALoadedItemDoes) {
  struct Case {
    const char* name;
    const char* times;  // re-learn time, count, count time
    std::int32_t toLearn;
    std::uint32_t count;
  };
  // The item began learning at 1000 and counted last at 2000.
  const Case cases[] = {
      {"re-learn after the item began", "1500 3 0", 10, 0},
      {"count time after the item's count", "100 7 2500", 7, 4},
      {"count time before re-learn time", "900 7 800", 6, 4},
      {"nothing newer", "100 7 150", 6, 4},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string tables = Tables("Gear_bnd.qrc");
    const std::string old = "\t1 1001 3 -1 11 -1 1 0 0 0";
    tables.replace(tables.find(old), old.size(), std::string("\t1 1001 3 -1 11 -1 1 ") + c.times);
    Reload(tables);
    g_learnClock = 1000;
    TobrekkLearnSValue& item = Learned(kEleven, 2.0f);
    item.LastLearnTime() = 2000;
    ASSERT_TRUE(m_dialog->WriteLearnFile());
    m_learn->PurgeStore();
    g_learnClock = 3000;
    m_dialog->LoadLearnFile();
    const TobrekkLearnSValue& loaded = m_learn->LearnedSingleValue().find(kEleven)->second;
    EXPECT_EQ(loaded.ToLearn(), c.toLearn);
    EXPECT_EQ(loaded.Count(), c.count);
  }
}

TEST_F(LearnFile, ANewProjectBacksEveryLearnArchiveUpWhenBitOneIsSet) {
  CreateDirectoryW(m_archiveFolder, nullptr);
  for (const wchar_t* name : {L"a.qrc", L"b.qrc", L"a.qrc.bak", L"c.rdt"})
    std::ofstream(std::filesystem::path((m_archiveFolder + name).GetString())) << CStringA(name).GetString();
  m_dispatcher.ProcessCommand(mcProject, 1);
  EXPECT_NE(GetFileAttributesW(m_archiveFolder + L"a.qrc"), INVALID_FILE_ATTRIBUTES);

  Learned(kEleven, 2.0f, 0).ToLearn() = 0;
  m_dialog->OnUserIfCommand(1);  // active: everything learns anew first
  m_dispatcher.ProcessCommand(mcProject, 2);
  EXPECT_EQ(GetFileAttributesW(m_archiveFolder + L"a.qrc"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(m_archiveFolder + L"b.qrc"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(FileBytes(m_archiveFolder + L"a.qrc.bak"), "a.qrc");  // the older back-up replaced
  EXPECT_EQ(FileBytes(m_archiveFolder + L"b.qrc.bak"), "b.qrc");
  EXPECT_NE(GetFileAttributesW(m_archiveFolder + L"c.rdt"), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(m_learn->LearnedSingleValue().find(kEleven)->second.ToLearn(), 0);
}

TEST_F(LearnFile, ABackUpThatFailsStopsTheMoves) {
  CreateDirectoryW(m_archiveFolder, nullptr);
  for (const wchar_t* name : {L"a.qrc", L"b.qrc"})
    std::ofstream(std::filesystem::path((m_archiveFolder + name).GetString())) << "x";
  // Held open without sharing: neither can be moved, and the first failure
  // ends the loop before the second is tried.
  const HANDLE a = CreateFileW(m_archiveFolder + L"a.qrc", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  const HANDLE b = CreateFileW(m_archiveFolder + L"b.qrc", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  m_dispatcher.ProcessCommand(mcProject, 2);
  CloseHandle(a);
  CloseHandle(b);
  EXPECT_NE(GetFileAttributesW(m_archiveFolder + L"a.qrc"), INVALID_FILE_ATTRIBUTES);
  EXPECT_NE(GetFileAttributesW(m_archiveFolder + L"b.qrc"), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(GetFileAttributesW(m_archiveFolder + L"a.qrc.bak"), INVALID_FILE_ATTRIBUTES);
}

TEST_F(LearnFile, ADecayTimeInAProcedureGivesAttackAndDecayColumns) {
  EXPECT_FALSE(m_dialog->DecayShown());
  Reload(Tables("Gear_bnd.qrc", "50.0"));
  m_dispatcher.ProcessCommand(mcInsertCandidate);
  EXPECT_TRUE(m_dialog->DecayShown());
  Reload(Tables("Gear_bnd.qrc", "nan"));
  m_dispatcher.ProcessCommand(mcInsertCandidate);
  EXPECT_TRUE(m_dialog->DecayShown());
}

TEST_F(LearnFile, WithoutADefaultLearnStoreCommandsDoNothing) {
  CEvStoreServer<CTobrekkLearnStore>::Object().Release(-1);
  MakeDialog();
  EXPECT_EQ(m_dialog->DefaultLearnStore(), nullptr);
  m_dialog->OnUserIfCommand(2);
  m_dialog->OnUserIfCommand(1);
  EXPECT_FALSE(m_dialog->LearnFileActive());
  EXPECT_EQ(GetFileAttributesW(ArchivePath()), INVALID_FILE_ATTRIBUTES);
}

// ------------------------------------------------------------ the window

class LearnFileWindow : public LearnFile {
protected:
  void TearDown() override {
    if (m_dialog)
      m_dialog->CloseWindow();
    uitest::PumpPending();
    LearnFile::TearDown();
  }
  void Open() {
    ASSERT_NE(m_dialog->DisplayDialog(), 0);
    uitest::PumpPending();
  }
};

TEST_F(LearnFileWindow, FiveHundredKeysAreListedAndOneMoreHidesTheList) {
  for (int p = 1; p <= 500; ++p)
    Learned(QClavis(1, 1001, 3, -1, 1000 + p, -1), 1.0f);
  Open();
  EXPECT_EQ(m_dialog->SelectionList().GetItemCount(), 500);
  EXPECT_TRUE(m_dialog->SelectionList().IsWindowVisible());
  EXPECT_FALSE(m_dialog->SelectionHint().IsWindowVisible());

  Learned(QClavis(1, 1001, 3, -1, 2000, -1), 1.0f);
  m_dialog->OnUserIfCommand(5);  // a key of another step: the lists are rebuilt
  ASSERT_EQ(m_dialog->KeyMap().size(), 501u);
  m_dialog->ApplyFilter();
  EXPECT_FALSE(m_dialog->SelectionList().IsWindowVisible());
  EXPECT_TRUE(m_dialog->SelectionHint().IsWindowVisible());
  CString hint;
  m_dialog->SelectionHint().GetWindowTextW(hint);
  EXPECT_EQ(hint, L"Current selection has 501 items.\nNarrow the section to less then 500 to display the list.");
}

TEST_F(LearnFileWindow, AStepEndingThatTheListsKnowLeavesThemAsTheyAre) {
  Learned(kEleven, 1.0f);
  Open();
  ASSERT_EQ(m_dialog->KeyMap().size(), 1u);
  Learned(QClavis(2, 1001, 3, -1, 11, -1), 1.0f);
  CSequencerCommandServer::Server().MainThreadMode(1);  // a step the key map holds
  m_dialog->OnUserIfCommand(5);
  EXPECT_EQ(m_dialog->KeyMap().size(), 1u);
  CSequencerCommandServer::Server().MainThreadMode(2);  // one it does not
  m_dialog->OnUserIfCommand(5);
  EXPECT_EQ(m_dialog->KeyMap().size(), 2u);
  EXPECT_EQ(m_dialog->SelectionList().GetItemCount(), 2);
  CSequencerCommandServer::Server().MainThreadMode(0);  // as it starts
}

TEST_F(LearnFileWindow, RowsShowTheLearningStateInItsColours) {
  Learned(kEleven, 2.0f);                               // 6 to learn: learning, past base learning
  Learned(kTwelve, 3.0f, 4).ToLearn() = 0;              // finished
  m_learn->LearnedSingleValue()[kTwelve].Learning() = 10;
  Open();
  CXListCtrl& list = m_dialog->SelectionList();
  ASSERT_EQ(list.GetItemCount(), 2);
  EXPECT_EQ(list.GetColumnCount(), 11);  // no decay: "T" and no decay column
  EXPECT_EQ(list.GetItemText(0, 0), L"Run");
  EXPECT_EQ(list.GetItemText(0, 4), L"P11 (Value)");
  EXPECT_EQ(list.GetItemText(0, 3), L"< -1 >");
  EXPECT_EQ(list.GetItemText(0, 6), L"4");
  EXPECT_EQ(list.GetItemText(0, 7), L"10");
  EXPECT_EQ(CString(list.GetItemText(0, 9)).Trim().Left(1), L"2");
  COLORREF text = 0, background = 0;
  ASSERT_TRUE(list.GetItemColors(0, 6, text, background));
  EXPECT_EQ(background, CQLearnFileDlg::StateColours(CQLearnFileDlg::state_past_base).second);
  ASSERT_TRUE(list.GetItemColors(1, 6, text, background));
  EXPECT_EQ(background, RGB(90, 255, 0));
  RECT window{};
  m_dialog->GetWindowRect(&window);
  DibCanvas canvas(window.right - window.left, window.bottom - window.top, RGB(255, 0, 255));
  PrintWindowWithChildren(m_dialog->m_hWnd, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-learn-file-dialog.png"));
}

TEST_F(LearnFileWindow, TheListsShareWhatTheWindowGrows) {
  Open();
  const auto rectOf = [&](CWnd& child) {
    CRect r;
    child.GetWindowRect(&r);
    return r;
  };
  const CRect filter = rectOf(m_dialog->FilterList());
  const CRect selection = rectOf(m_dialog->SelectionList());
  CRect window;
  m_dialog->GetWindowRect(&window);
  m_dialog->SetWindowPos(nullptr, 0, 0, window.Width() + 200, window.Height() + 100, SWP_NOMOVE | SWP_NOZORDER);
  uitest::PumpPending();
  const CRect grownFilter = rectOf(m_dialog->FilterList());
  const CRect grownSelection = rectOf(m_dialog->SelectionList());
  EXPECT_EQ(grownFilter.Width(), filter.Width() + 200);
  EXPECT_EQ(grownSelection.Width(), selection.Width() + 200);
  EXPECT_NEAR(grownFilter.Height(), filter.Height() + 50, 1);
  EXPECT_NEAR(grownSelection.Height(), selection.Height() + 50, 1);
  EXPECT_NEAR(grownSelection.top - grownFilter.top, selection.top - filter.top + 50, 1);
}

// A click on a row of the selection list as the list reports it, with the
// keys held that the keyboard state says.
void ClickSelectionRow(CQLearnFileDlg& dialog, int row, BYTE control, BYTE shift) {
  BYTE keys[256] = {};
  GetKeyboardState(keys);
  keys[VK_CONTROL] = control;
  keys[VK_SHIFT] = shift;
  SetKeyboardState(keys);
  NMITEMACTIVATE click{};
  click.hdr.hwndFrom = dialog.SelectionList().m_hWnd;
  click.hdr.idFrom = 1121;
  click.hdr.code = NM_CLICK;
  click.iItem = row;
  dialog.SendMessage(WM_NOTIFY, 1121, reinterpret_cast<LPARAM>(&click));
  keys[VK_CONTROL] = keys[VK_SHIFT] = 0;
  SetKeyboardState(keys);
}

TEST_F(LearnFileWindow, ClicksMarkRowsAndTheMarksSurviveARefill) {
  const QClavis third(1, 1001, 3, -1, 13, -1);
  Learned(kEleven, 1.0f);
  Learned(kTwelve, 1.0f);
  Learned(third, 1.0f);
  Open();
  const auto marked = [&] {
    std::vector<int> parameters;
    for (const auto& [key, state] : m_dialog->KeyMap())
      if (state.marked)
        parameters.push_back(key.Parameter());
    return parameters;
  };
  ClickSelectionRow(*m_dialog, 0, 0, 0);
  EXPECT_EQ(marked(), (std::vector<int>{11}));
  ClickSelectionRow(*m_dialog, 2, 0, 0x80);  // Shift: from the anchor on
  EXPECT_EQ(marked(), (std::vector<int>{11, 12, 13}));
  m_dialog->SelectionList().SetItemState(1, 0, LVIS_SELECTED);
  ClickSelectionRow(*m_dialog, 1, 0x80, 0);  // Ctrl: the row's new list state
  EXPECT_EQ(marked(), (std::vector<int>{11, 13}));
  ClickSelectionRow(*m_dialog, 1, 0, 0);  // plain: that row alone
  EXPECT_EQ(marked(), (std::vector<int>{12}));

  // A refill selects the marked rows again.
  m_dialog->ApplyFilter();
  EXPECT_EQ(m_dialog->SelectionList().GetItemState(1, LVIS_SELECTED), static_cast<UINT>(LVIS_SELECTED));
  EXPECT_EQ(m_dialog->SelectionList().GetItemState(0, LVIS_SELECTED), 0u);
}

// The main window the floating scope's frame belongs to, while it lives.
struct MainWindow {
  MainWindow() : frame(new uitest::CTestMainFrame) {
    open = frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 800, 600));
    uitest::PumpPending();
  }
  ~MainWindow() {
    app.m_pMainWnd = nullptr;
    frame->DestroyWindow();
    uitest::PumpPending();
    CWnd::DeleteTempMap();
  }
  CWinApp app{L"VarnholtLearnFile"};
  uitest::CTestMainFrame* frame;
  bool open = false;
};

// A curve of n samples 0.5 apart.
CDescription CurveDescription(std::uint32_t n) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(n);
  d.X(0).Delta(0.5f);
  return d;
}

TEST_F(LearnFileWindow, ALinkOfALearnedCurveShowsItsMeanOrDeviationInTheFloatingScope) {
  MainWindow main;
  ASSERT_TRUE(main.open);
  const QClavis spectrum(1, 2500, 3, -1, 13, -1);
  const CDescription d = CurveDescription(3);
  const float average[] = {1.0f, 2.0f, 3.0f};
  const float square[] = {1.0f, 5.0f, 9.0f};
  TobrekkLearnCurve& learned = m_learn->LearnedSigCurveMap()[spectrum];
  learned.Average() = TobrekkSigCurve(average, d);
  learned.SqAverage() = TobrekkSigCurve(square, d);
  learned.Count() = 3;
  Open();
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 1);
  m_dialog->ShowLearned(0, 9);  // μ, without decay columns
  ASSERT_TRUE(m_dialog->FloatingScope().OnScreen());
  CnScope* scope = m_dialog->FloatingScope().DasScope();
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  EXPECT_EQ(m_dialog->ShownCurve()[2], 3.0f);
  m_dialog->ShowLearned(0, 10);  // σ replaces it
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  EXPECT_EQ(m_dialog->ShownCurve()[1], 1.0f);  // sqrt(5 - 2²)
  EXPECT_EQ(m_dialog->ShownCurve()[0], 0.0f);
  m_dialog->ShowLearned(0, 3);  // not a link column: nothing changes
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  m_dialog->FloatingScope().Close();
  m_dialog->CloseWindow();
}

TEST_F(LearnFileWindow, ALinkOfALearnedScalarTrackShowsItsCountsOverThePositions) {
  MainWindow main;
  ASSERT_TRUE(main.open);
  // The value store numbers the track's key; the learned track uses it.
  const QClavis track(1, 2001, 3, -1, 14, -1);
  CMeasuringResultLimitScalar point(1.0f);
  point.clavis() = track.idx;
  point.cell() = 0;
  m_values->InsertTrackScalarPoint(point, 1);
  const int number = m_learn->ScalarTrackLearnMachine().KeyOfPalvorn(track);
  ASSERT_GE(number, 0);
  auto& learned = m_learn->LearnedScalarTrack()[QIdx1(number)];
  learned[2] = TobrekkLearnSValue(5, 3, 5, 1.0f, 1.0f);
  learned[5] = TobrekkLearnSValue(5, 7, 5, 2.0f, 4.0f);
  Open();
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 1);
  m_dialog->ShowLearned(0, 6);  // the learned counts
  ASSERT_TRUE(m_dialog->FloatingScope().OnScreen());
  EXPECT_EQ(m_dialog->FloatingScope().DasScope()->NumKurvenInPane(0), 1);
  // Positions 2 and 5 at the trigger's step of 1: four samples, the two
  // between them 0.
  const CVisDataVector& counts = m_dialog->ShownCurve();
  ASSERT_EQ(counts.DLen(), 4u);
  EXPECT_EQ(counts[0], 3.0f);
  EXPECT_EQ(counts[1], 0.0f);
  EXPECT_EQ(counts[2], 0.0f);
  EXPECT_EQ(counts[3], 7.0f);
  EXPECT_STREQ(counts.Name(), L"Cycles");
  m_dialog->ShowLearned(0, 10);  // σ: one curve instead of the counts
  EXPECT_EQ(m_dialog->FloatingScope().DasScope()->NumKurvenInPane(0), 1);
  EXPECT_EQ(m_dialog->ShownCurve()[3], 0.0f);
  // A cell that a learn archive put far away would take terabytes of
  // samples: the track is not shown.
  learned[std::int64_t{1} << 40] = TobrekkLearnSValue(5, 1, 5, 1.0f, 1.0f);
  m_dialog->ShowLearned(0, 6);
  EXPECT_EQ(m_dialog->FloatingScope().DasScope()->NumKurvenInPane(0), 0);
  EXPECT_EQ(m_dialog->ShownItem(), nullptr);
  m_dialog->FloatingScope().Close();
  m_dialog->CloseWindow();
}

// A learned curve of the samples and their squares' means.
template <class Learned>
void LearnedCurve(Learned& learned, const std::vector<float>& average, const std::vector<float>& square,
                  std::uint32_t count) {
  const CDescription d = CurveDescription(static_cast<std::uint32_t>(average.size()));
  learned.Average() = TobrekkSigCurve(average.data(), d);
  learned.SqAverage() = TobrekkSigCurve(square.data(), d);
  learned.Count() = count;
}

std::vector<float> Row(const CVisData3dObject& item, std::uint64_t i) {
  return std::vector<float>(item.Vector(i), item.Vector(i) + item.XLen());
}

TEST_F(LearnFileWindow, ALinkOfALearnedCurveTrackShowsItsCountsOrAnArrayOfItsCurves) {
  MainWindow main;
  ASSERT_TRUE(main.open);
  // A spectrogram over trigger 7: speeds from 0 to 5000 rpm in steps of 100,
  // so cell c lies at 100·(c + 1).
  Reload(Tables("Gear_bnd.qrc", "0", "\t3500 Spectrogram\r\n", "\t15 3500 S15 2 0 0\r\n") +
         "<TIpSpectrogram>: {\r\n\t15 7\r\n}\r\n"
         "<TTriggerParam>: {\r\n\t1 7 1 11 0 0 5000 100 0 2 0 -1 0\r\n}\r\n"
         "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
         "<TAppSignalProperty>: {\r\n\t11 0 rpm 1 9 0\r\n}\r\n");
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, m_values.get());
  // The value store numbers the track's key; the learned track uses it.
  const QClavis track(1, 3500, 3, -1, 15, -1);
  CMeasuringResultLimitCurve point{CSignalieee32(CurveDescription(3))};
  point.clavis() = track.idx;
  point.cell() = 0;
  m_values->InsertTrackCurvePoint(point, 1);
  const int number = m_learn->CurveTrackLearnMachine().KeyOfPalvorn(track);
  ASSERT_GE(number, 0);
  auto& learned = m_learn->LearnedCurveTrack()[QIdx1(number)];
  LearnedCurve(learned[2], {1.0f, 2.0f, 3.0f}, {1.0f, 5.0f, 10.0f}, 3);
  LearnedCurve(learned[5], {2.0f, 2.0f, 2.0f}, {4.0f, 8.0f, 4.0f}, 7);
  Open();
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 1);

  m_dialog->ShowLearned(0, 6);  // the counts over the speeds, 100 apart
  ASSERT_TRUE(m_dialog->FloatingScope().OnScreen());
  CnScope* scope = m_dialog->FloatingScope().DasScope();
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  ASSERT_EQ(m_dialog->ShownItem(), &m_dialog->ShownCurve());
  const CVisDataVector& counts = m_dialog->ShownCurve();
  ASSERT_EQ(counts.DLen(), 4u);
  EXPECT_EQ((std::vector<float>{counts[0], counts[1], counts[2], counts[3]}),
            (std::vector<float>{3.0f, 0.0f, 0.0f, 7.0f}));
  EXPECT_EQ(counts.XRange().first, 300.0f);
  EXPECT_EQ(counts.XDelta(), 100.0f);
  EXPECT_STREQ(counts.Name(), L"Cycles");

  m_dialog->ShowLearned(0, 9);  // μ without decay columns: a row per position
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  ASSERT_EQ(m_dialog->ShownItem(), &m_dialog->ShownArray());
  const CVisDataArray& array = m_dialog->ShownArray();
  EXPECT_TRUE(array.DtIsArray());
  ASSERT_EQ(array.ALen(), 2u);
  ASSERT_EQ(array.XLen(), 3u);
  EXPECT_EQ(array.Position(0), 300.0f);
  EXPECT_EQ(array.Position(1), 600.0f);
  EXPECT_EQ(array.XDelta(), 0.5f);
  EXPECT_EQ(Row(array, 0), (std::vector<float>{1.0f, 2.0f, 3.0f}));
  EXPECT_EQ(Row(array, 1), (std::vector<float>{2.0f, 2.0f, 2.0f}));
  EXPECT_STREQ(array.Name(), L"\u03BC");
  CStandaloneFrameWnd* frame = m_dialog->FloatingScope().DerFrame();
  ASSERT_NE(frame, nullptr);
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_ALLCHILDREN | RDW_UPDATENOW);
  uitest::PumpPending();
  CRect client;
  frame->GetClientRect(&client);
  DibCanvas canvas(client.Width(), client.Height());
  CDC* screen = frame->GetDC();
  canvas.dc.BitBlt(0, 0, client.Width(), client.Height(), screen, 0, 0, SRCCOPY);
  frame->ReleaseDC(screen);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-learned-curve-track.png"));

  m_dialog->ShowLearned(0, 10);  // σ
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  ASSERT_EQ(array.ALen(), 2u);
  EXPECT_EQ(Row(array, 0), (std::vector<float>{0.0f, 1.0f, 1.0f}));
  EXPECT_EQ(Row(array, 1), (std::vector<float>{0.0f, 2.0f, 0.0f}));
  EXPECT_STREQ(array.Name(), L"\u03C3");
  m_dialog->FloatingScope().Close();
  m_dialog->CloseWindow();
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
}

TEST_F(LearnFileWindow, ALinkOfALearnedMatrixShowsItsAverageAsAGridAndItsDeviationAsAnArray) {
  MainWindow main;
  ASSERT_TRUE(main.open);
  const QClavis key(1, 3600, 3, -1, 16, -1);
  // Two samples along the first dimension, three steps of 0.5 along the second.
  const float average[] = {1.0f, 2.0f, 3.0f, 4.0f, 5.0f, 6.0f};
  const float square[] = {2.0f, 4.0f, 9.0f, 25.0f, 25.0f, 36.0f};
  QLearnMatrix& learned = m_learn->LearnedMatrixMap()[key];
  learned.Average().ImportData(average, 2, 1.0f, CMeasuringUnit(cuHertz), 3, 0.5f, CMeasuringUnit(cuNone),
                               CMeasuringUnit(cuVolt));
  learned.SqAverage().ImportData(square, 2, 1.0f, CMeasuringUnit(cuHertz), 3, 0.5f, CMeasuringUnit(cuNone),
                                 CMeasuringUnit(cuVolt));
  learned.Count() = 2;
  Open();
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 1);

  m_dialog->ShowLearned(0, 9);  // μ without decay columns
  ASSERT_TRUE(m_dialog->FloatingScope().OnScreen());
  CnScope* scope = m_dialog->FloatingScope().DasScope();
  ASSERT_NE(scope, nullptr);
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  ASSERT_EQ(m_dialog->ShownItem(), &m_dialog->ShownGrid());
  const CVisDataGrid& grid = m_dialog->ShownGrid();
  EXPECT_TRUE(grid.DtIsGrid());
  ASSERT_EQ(grid.XLen(), 2u);
  ASSERT_EQ(grid.YLen(), 3u);
  EXPECT_EQ(Row(grid, 2), (std::vector<float>{5.0f, 6.0f}));
  EXPECT_EQ(grid.YDelta(), 0.5f);
  EXPECT_STREQ(grid.Name(), L"\u03BC");

  m_dialog->ShowLearned(0, 10);  // σ: a row per step of the second dimension
  EXPECT_EQ(scope->NumKurvenInPane(0), 1);
  ASSERT_EQ(m_dialog->ShownItem(), &m_dialog->ShownArray());
  const CVisDataArray& array = m_dialog->ShownArray();
  ASSERT_EQ(array.ALen(), 3u);
  ASSERT_EQ(array.XLen(), 2u);
  EXPECT_EQ(array.Position(2), 1.0f);
  EXPECT_EQ(Row(array, 0), (std::vector<float>{1.0f, 0.0f}));  // 4 - 2² is no variance
  EXPECT_EQ(Row(array, 1), (std::vector<float>{0.0f, 3.0f}));
  EXPECT_EQ(Row(array, 2), (std::vector<float>{0.0f, 0.0f}));
  EXPECT_STREQ(array.Name(), L"\u03C3");

  m_dialog->ShowLearned(0, 6);  // a matrix has no counts to show: the scope is empty
  EXPECT_EQ(scope->NumKurvenInPane(0), 0);
  EXPECT_EQ(m_dialog->ShownItem(), nullptr);
  m_dialog->FloatingScope().Close();
  m_dialog->CloseWindow();
}

TEST_F(LearnFileWindow, CtrlAOnTheFilterSelectsEveryCellAgain) {
  Learned(kEleven, 1.0f);
  Learned(kTwelve, 1.0f);
  Open();
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 2);
  m_dialog->FilterList().invert_selection();  // no cell left
  m_dialog->ApplyFilter();
  EXPECT_EQ(m_dialog->SelectionList().GetItemCount(), 0);

  BYTE keys[256] = {};
  GetKeyboardState(keys);
  MSG key{m_dialog->FilterList().m_hWnd, WM_KEYDOWN, 'A', 0, 0, {}};
  m_dialog->PreTranslateMessage(&key);  // without Ctrl an A is only typed
  EXPECT_EQ(m_dialog->SelectionList().GetItemCount(), 0);
  keys[VK_CONTROL] = 0x80;
  SetKeyboardState(keys);
  const BOOL taken = m_dialog->PreTranslateMessage(&key);
  keys[VK_CONTROL] = 0;
  SetKeyboardState(keys);
  EXPECT_TRUE(taken);
  EXPECT_EQ(m_dialog->SelectionList().GetItemCount(), 2);
}

TEST_F(LearnFileWindow, ChoosingAnotherStoreListsItsKeysAndItsSuspendState) {
  CTobrekkValueStore otherValues;
  CTobrekkLearnStore other(otherValues, -1);
  other.LearnedSingleValue()[kTwelve] = TobrekkLearnSValue(6, 2, 10, 1.0f, 1.0f);
  other.LearnedSingleValue()[QClavis(1, 1001, 3, -1, 13, -1)] = TobrekkLearnSValue(6, 2, 10, 1.0f, 1.0f);
  other.Enable(false);
  const int index = CEvStoreServer<CTobrekkLearnStore>::Object().Register(nullptr, L"Other", &other);
  Learned(kEleven, 1.0f);
  Open();
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 1);
  EXPECT_EQ(m_dialog->IsDlgButtonChecked(kSuspendBox), BST_UNCHECKED);

  auto* combo = static_cast<CComboBox*>(m_dialog->GetDlgItem(1237));
  ASSERT_NE(combo, nullptr);
  ASSERT_EQ(combo->GetCount(), 2);
  int otherItem = -1;
  for (int i = 0; i < combo->GetCount(); ++i)
    if (static_cast<int>(combo->GetItemData(i)) == index)
      otherItem = i;
  ASSERT_GE(otherItem, 0);
  combo->SetCurSel(otherItem);
  m_dialog->SendMessage(WM_COMMAND, MAKEWPARAM(1237, CBN_SELCHANGE), reinterpret_cast<LPARAM>(combo->m_hWnd));
  EXPECT_EQ(m_dialog->SelectedStoreIndex(), index);
  EXPECT_EQ(m_dialog->KeyMap().size(), 2u);
  ASSERT_EQ(m_dialog->SelectionList().GetItemCount(), 2);
  EXPECT_EQ(m_dialog->SelectionList().GetItemText(0, 4), L"P12 (Value)");
  EXPECT_EQ(m_dialog->IsDlgButtonChecked(kSuspendBox), BST_CHECKED);  // that store does not learn
  m_dialog->CloseWindow();
  CEvStoreServer<CTobrekkLearnStore>::Object().Release(index);
}

TEST_F(LearnFileWindow, CommandThreeRefreshesTheCountsAndFourLearnsEverythingAnew) {
  Learned(kEleven, 2.0f);
  Open();
  CXListCtrl& list = m_dialog->SelectionList();
  ASSERT_EQ(list.GetItemCount(), 1);
  EXPECT_EQ(list.GetItemText(0, 6), L"4");
  m_learn->LearnedSingleValue()[kEleven].Count() = 5;  // learned on meanwhile
  EXPECT_EQ(list.GetItemText(0, 6), L"4");
  m_dialog->OnUserIfCommand(3);
  EXPECT_EQ(list.GetItemText(0, 6), L"5");

  m_dialog->OnUserIfCommand(4);
  EXPECT_EQ(m_learn->LearnedSingleValue().find(kEleven)->second.Count(), 0u);
  EXPECT_EQ(list.GetItemText(0, 6), L"0");
  EXPECT_EQ(list.GetItemCount(), 1);  // the key stays listed
}

TEST_F(LearnFileWindow, ReLearnAsksFirstAndReLearnsWhatTheFilterSelects) {
  Learned(kEleven, 2.0f);
  Learned(kTwelve, 3.0f);
  m_dialog->OnUserIfCommand(1);  // active
  Open();
  m_dialog->answer = IDNO;
  EXPECT_EQ(m_dialog->RelearnSelected(), 0);
  EXPECT_EQ(m_learn->LearnedSingleValue().find(kEleven)->second.Count(), 4u);
  ASSERT_EQ(m_dialog->shown.size(), 1u);

  m_dialog->answer = IDYES;
  m_dialog->shown.clear();
  g_learnClock = 5000;
  EXPECT_EQ(m_dialog->RelearnSelected(), 2);
  EXPECT_EQ(m_learn->LearnedSingleValue().find(kEleven)->second.Count(), 0u);
  EXPECT_EQ(m_learn->LearnedSingleValue().find(kTwelve)->second.Count(), 0u);
  ASSERT_EQ(m_dialog->shown.size(), 2u);
  EXPECT_EQ(m_dialog->shown[1], L"Re-learn issued for 2 items.");
  EXPECT_NE(m_dialog->LatestRelearn(), 0);
  EXPECT_EQ(Texts(PrWin::Plain).back(),
            L"CQLearnFileDlg::OnBnClickedRelearnSelected(): Issued re-learn for 2 measurements\n");
}

TEST_F(LearnFileWindow, ReLearnWithNothingInSelectionSaysSo) {
  Open();
  EXPECT_EQ(m_dialog->RelearnSelected(), 0);
  ASSERT_EQ(m_dialog->shown.size(), 2u);
  EXPECT_EQ(m_dialog->shown[1], L"No items relearned. Please select valid items in the list.");
}

TEST_F(LearnFileWindow, SuspendingStopsLearningInEveryStoreAndClearingResumesIt) {
  CTobrekkValueStore otherValues;
  CTobrekkLearnStore other(otherValues, -1);
  CEvStoreServer<CTobrekkLearnStore>::Object().Register(nullptr, L"Other", &other);
  Open();
  EXPECT_EQ(m_dialog->IsDlgButtonChecked(kSuspendBox), BST_UNCHECKED);
  m_dialog->CheckDlgButton(kSuspendBox, BST_CHECKED);
  m_dialog->OnSuspendLearning();
  EXPECT_FALSE(m_learn->IsEnabled());
  EXPECT_FALSE(other.IsEnabled());
  m_dialog->CheckDlgButton(kSuspendBox, BST_UNCHECKED);
  m_dialog->OnSuspendLearning();
  EXPECT_TRUE(m_learn->IsEnabled());
  EXPECT_TRUE(other.IsEnabled());
  m_dialog->CloseWindow();
  CEvStoreServer<CTobrekkLearnStore>::Object().Release(-1);
}

}  // namespace qlearnfiletest
