// The error-code collector in a module tree made from module lists: the
// path sent over its input wire, the groups and codes entered from that sea
// on SQLite, the outcome and path on its output wire, a missing file made
// empty, a sea that cannot be opened, a database that cannot be reached,
// and a delivery from another thread.
#include "ProtocolTestSupport.h"

#include <wessamir/collector/ErrorcodeCollector.h>
#include <wessamir/module/DatabaseSettingsModule.h>

#include <cadrimo/CommandNames.h>
#include <cadrimo/ModuleMaker.h>
#include <cadrimo/ModuleWire.h>
#include <cadrimo/SpecialModeClient.h>

#include <fannulo/ResourceSea.h>

#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "support/TempFolder.h"

namespace errorcodecollectortest {

using namespace protocoltest;
using wessamirtest::W;

// Records the collector's answers.
class CCollectorAnswers : public CSpecialModeClient {
  DECLARE_DYNCREATE(CCollectorAnswers)
public:
  CCollectorAnswers() : CSpecialModeClient(L"", 12) {}
  long OnSpecialCreate() override {
    CModuleInputWire::FindAndConnectInWire(this, &CCollectorAnswers::OnAnswer, nullptr, nullptr, false);
    return 0;
  }
  long OnAnswer(std::uint32_t code, const void*, const wchar_t* text, const void*) {
    answers.emplace_back(code, text ? text : L"");
    return 1;
  }
  std::vector<std::pair<std::uint32_t, std::wstring>> answers;
};
IMPLEMENT_DYNCREATE(CCollectorAnswers, CSpecialModeClient)
CModuleRegister registerCollectorAnswers(RUNTIME_CLASS(CCollectorAnswers), L"CErrorcodeCollectorAnswers");

void WriteUtf8(const std::wstring& path, const std::string& text) {
  std::ofstream out(path.c_str(), std::ios::binary);
  out << "\xEF\xBB\xBF" << text;
}

class CollectorTree : public ProductionSqlite {
protected:
  void SetUp() override {
    ProductionSqlite::SetUp();
    db::CDriverTable::Set(L"MSOLEDBSQL", db::CDriverTable::Entries(testsupport::kSqliteProgId));
    const std::wstring listsPath = m_folder / L"modules.sea";
    WriteUtf8(listsPath,
              "BrisothModules: {\r\n\tCDatabaseSettingsModule Db\r\n}\r\n"
              "Db.Modules: {\r\n\tCModule Sender\r\n\tCErrorcodeCollector Codes\r\n"
              "\tCErrorcodeCollectorAnswers Answers\r\n}\r\n"
              "Sender.Modules: {\r\n\tCModuleOutputWire PathOut \"SeaPath\"\r\n}\r\n"
              "Codes.Modules: {\r\n\tCModuleInputWire In \"SeaPath\"\r\n\tCModuleOutputWire Out \"CodesDone\"\r\n}\r\n"
              "Answers.Modules: {\r\n\tCModuleInputWire Done \"CodesDone\"\r\n}\r\n");
    ASSERT_TRUE(m_lists.Create(listsPath.c_str(), true));
    m_root.reset(CModuleMaker::MakeModules(&m_lists, L"BrisothModules", nullptr, &m_dispatcher));
    ASSERT_TRUE(m_root);
    m_settingsModule = dynamic_cast<CDatabaseSettingsModule*>(m_root.get());
    ASSERT_TRUE(m_settingsModule);
    m_settingsModule->GetSettings().ConnectionString(settings.ConnectionString());
    m_answers = dynamic_cast<CCollectorAnswers*>(m_root->FindModuleByName(L"Answers"));
    m_sender = dynamic_cast<CModuleOutputWire*>(m_root->FindModuleByName(L"PathOut"));
    ASSERT_TRUE(m_answers && m_sender);
    m_dispatcher.ProcessCommand(mcSetSpecialMode, CSpecialModeClient::modeCreate, nullptr, mcCreate);
    messages.clear();
  }
  void TearDown() override {
    m_root.reset();
    ProductionSqlite::TearDown();
  }
  std::wstring Text(const std::wstring& sql) {
    CDatabaseAccessor accessor(settings);
    CDatabaseColumnString value(L"v");
    CDatabaseReader reader = accessor.GetDatabaseReader(sql.c_str(), {&value});
    return reader->Empty() ? L"<none>" : W(value.m_value);
  }
  std::vector<std::wstring> Texts(PrWin::Category category) const {
    std::vector<std::wstring> texts;
    for (const wessamirtest::Message& m : messages)
      if (m.category == category)
        texts.push_back(m.text);
    return texts;
  }

  testsupport::TempFolder m_folder;
  CResourceSea m_lists;
  CCommandDispatcher m_dispatcher;
  std::unique_ptr<CModule> m_root;
  CDatabaseSettingsModule* m_settingsModule = nullptr;
  CCollectorAnswers* m_answers = nullptr;
  CModuleOutputWire* m_sender = nullptr;
};

TEST_F(CollectorTree, TheClassIsRegisteredUnderItsName) {
  EXPECT_EQ(CModuleRegister().SearchModule(L"CErrorcodeCollector"), RUNTIME_CLASS(CErrorcodeCollector));
  EXPECT_NE(dynamic_cast<CErrorcodeCollector*>(m_root->FindModuleByName(L"Codes")), nullptr);
}

TEST_F(CollectorTree, ASeasGroupsAndNumberedEntriesAreEnteredAndTheOutcomeAnswered) {
  Run(L"INSERT INTO ErrorCategoryCodes (Id, Text) VALUES (3, 'alt')");
  const std::wstring path = m_folder / L"codes.sea";
  WriteUtf8(path,
            "ErrorCategories: {\r\n\t3\t\"Lager\"\r\n\t4\r\n}\r\n"
            "12:\t0\t\"Laufger\xC3\xA4usch\"\t0\t3\r\n"
            "12a:\t0\t\"no code\"\t0\t3\r\n"
            "13:\t0\t\"ohne Gruppe\"\r\n");
  m_sender->SendData(nullptr, 0, path.c_str());

  EXPECT_EQ(m_answers->answers, (std::vector<std::pair<std::uint32_t, std::wstring>>{{1u, path}}));
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 3"), L"Lager");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = 4"), L"Defect Group 4");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCategoryCodes WHERE Id = -1"), L"Defect Group -1");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCodes WHERE PkInternCode = 12"), L"Laufger\x00E4usch");
  EXPECT_EQ(Text(L"SELECT Text AS v FROM ErrorCodes WHERE PkInternCode = 13"), L"ohne Gruppe");
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCodes"), 2);
  EXPECT_EQ(Query(L"SELECT FkCategoryCode AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 3);
  EXPECT_EQ(Query(L"SELECT FkResultId AS v FROM ErrorCategoryMapping WHERE FkInternCode = 12"), 2);
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCategoryMapping WHERE FkInternCode = 13"), 0);
  const std::vector<std::wstring> detail = Texts(PrWin::Detail);
  EXPECT_NE(std::find(detail.begin(), detail.end(), L"Code 12 \"Laufger\x00E4usch\", group 3"), detail.end());
  EXPECT_NE(std::find(detail.begin(), detail.end(), L"Code 13 \"ohne Gruppe\", group -1"), detail.end());
  // The collector adds no columns.
  for (const std::wstring& text : db::CStatementLog::Texts())
    EXPECT_EQ(text.find(L"ALTER TABLE"), std::wstring::npos);
}

TEST_F(CollectorTree, AMissingFileBecomesAnEmptySeaAndOneThatCannotBeOpenedFails) {
  const std::wstring path = m_folder / L"new.sea";
  m_sender->SendData(nullptr, 0, path.c_str());
  EXPECT_EQ(m_answers->answers, (std::vector<std::pair<std::uint32_t, std::wstring>>{{1u, path}}));
  EXPECT_EQ(GetFileAttributesW(path.c_str()) != INVALID_FILE_ATTRIBUTES, true);

  // A folder is no sea.
  m_answers->answers.clear();
  const std::wstring folder = m_folder / L"folder";
  ASSERT_TRUE(CreateDirectoryW(folder.c_str(), nullptr));
  m_sender->SendData(nullptr, 0, folder.c_str());
  EXPECT_EQ(m_answers->answers, (std::vector<std::pair<std::uint32_t, std::wstring>>{{0u, folder}}));
  const std::vector<std::wstring> general = Texts(PrWin::General);
  ASSERT_FALSE(general.empty());
  EXPECT_EQ(general.back(), L"Datei \"" + folder + L"\" ung\x00FCltig, in CResourceSea::Create().");
}

TEST_F(CollectorTree, ADatabaseFailureIsLoggedUnderTheInstanceAndAnsweredWithZero) {
  testsupport::RecordingDb recording;
  recording.Script().Fail(L"ErrorCategoryCodes", L"42S02", L"Invalid object name");
  m_settingsModule->GetSettings().ConnectionString(wessamirtest::TestConnectionString(recording.ProgId(), L"ProdDb"));
  const std::wstring path = m_folder / L"codes.sea";
  WriteUtf8(path, "ErrorCategories: {\r\n\t3\t\"Lager\"\r\n}\r\n");
  m_sender->SendData(nullptr, 0, path.c_str());
  EXPECT_EQ(m_answers->answers, (std::vector<std::pair<std::uint32_t, std::wstring>>{{0u, path}}));
  bool logged = false;
  for (const wessamirtest::Message& m : messages)
    logged |= m.category == PrWin::Detail && m.style == PrWin::Warning && m.text.rfind(L"Codes: ", 0) == 0 &&
              m.text.find(L"Invalid object name") != std::wstring::npos;
  EXPECT_TRUE(logged);
}

TEST_F(CollectorTree, ADeliveryFromAnotherThreadIsAProgrammingError) {
  const std::wstring path = m_folder / L"codes.sea";
  WriteUtf8(path, "ErrorCategories: {\r\n\t3\t\"Lager\"\r\n}\r\n");
  std::thread sender([&] { m_sender->SendData(nullptr, 0, path.c_str()); });
  sender.join();
  EXPECT_EQ(assertions.size(), 1u);
  EXPECT_EQ(m_answers->answers, (std::vector<std::pair<std::uint32_t, std::wstring>>{{0u, path}}));
  EXPECT_EQ(Query(L"SELECT COUNT(*) AS v FROM ErrorCategoryCodes"), 0);
}

}  // namespace errorcodecollectortest
