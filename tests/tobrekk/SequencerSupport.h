// The evaluation sequencer's test fixture: a module tree with the sequencer,
// doubles of the learn-file and big-data modules, a recorder of the commands
// it sends, a parameter database of two test steps with a single value that
// fails above 5, and the locals folder in the test's own folder.
#pragma once

#include <gtest/gtest.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/TestState.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ResultShopSupport.h"
#include "TrackStoreSupport.h"
#include "tobrekk/engine/BigData.h"
#include "tobrekk/engine/TobrekkSequencer.h"

namespace sequencertest {

// Step 1 requests the single values 11 (upper limit 5, code 42) and 12;
// step 2 requests nothing. Virtual steps carry an extension above bit 28.
// Code 40 has severity 9, code 99 no record (severity 10).
inline const std::string kTables =
    "<QType><FBaseName>: T1\r\n"
    "<TMode>: {\r\n\t1 Run\r\n\t2 Idle\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n\t7 Coast\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n\t2 6 0 -1 0\r\n}\r\n"
    "<TAutoModeParamOrder>: {\r\n\t0 5\r\n}\r\n"
    "<TAutoModeParam>: {\r\n\t5 0 4 1 1 0 1 0 1 1\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TErrorCode>: {\r\n\t42 1042 Value 3 5 0\r\n\t40 1040 Noise 8 9 0\r\n}\r\n"
    "<TLearnProcedures>: {\r\n\t1 -1 100 5.0 Endless 50.0\r\n\t2 5 100 5.0 Five 50.0\r\n}\r\n"
    "<TIpLearnParams>: {\r\n\t1 1001 3 -1 11 -1 1 0 0 0\r\n\t1 1001 3 -1 12 -1 1 0 0 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 42 0 0 0 0\r\n\t1 1001 3 -1 12 -1 42 0 0 0 0\r\n}\r\n"
    "<TLimSValue>: {\r\n\t1 1001 3 -1 11 -1 1 0 5 2\r\n\t1 1001 3 -1 12 -1 1 0 5 2\r\n}\r\n";

inline const QClavis kValue(1, 1001, 3, -1, 11, -1);
inline const QClavis kOther(1, 1001, 3, -1, 12, -1);
constexpr int kVirtualMode = 0x30000001;

class CLearnFileDouble : public CModule {
public:
  void Create(const CString& name, CModule* parent) override {
    CModule::Create(name, parent);
    SetClassName(L"CQLearnFileDlg");
  }
  void OnUserIfCommand(int id) override { commands.push_back(id); }
  std::vector<int> commands;
};

class CElevatorDouble : public CSpaceElevatorModuleBase {
public:
  void Create(const CString& name, CModule* parent) override {
    CSpaceElevatorModuleBase::Create(name, parent);
    SetClassName(L"CSpaceElevatorModule");
  }
  void answer_request(big_data::CAlien&, const big_data::CAlien::request&) override {}
  void answer_error_request(big_data::CAlien&) override {}
};

// The events the big-data module passes on.
class CAlienLog : public big_data::CAlien {
public:
  void signal(const event& e) override { events.push_back(e.Event); }
  void receive(const response&) override {}
  void receive_errorlist(const response_errorlist&) override {}
  std::vector<Tobrekk::sequencer_events_t> events;
};

class CCommandLog : public CCommandDispatcherClient {
public:
  long OnCriticalFault(std::uint32_t code, const void*, const wchar_t*, const void*) {
    criticalFaults.push_back(static_cast<int>(code));
    return 0;
  }
  long OnRefreshReport(std::uint32_t code, const void*, const wchar_t*, const void*) {
    refreshes.push_back(static_cast<int>(code));
    return 0;
  }
  std::vector<int> criticalFaults;
  std::vector<int> refreshes;
};

// The sequencer with the measure-course control's queue recorded and, when
// asked, a tick count of the test's.
class CTestSequencer : public CTobrekkSequencer {
public:
  std::vector<CMCC::command_queue_element> posted;
  bool fixedTicks = false;
  DWORD ticks = 0;

protected:
  DWORD TickCount() const override { return fixedTicks ? ticks : CTobrekkSequencer::TickCount(); }
  bool PostMeasureCourseCommand(const CMCC::command_queue_element& element) override {
    posted.push_back(element);
    return true;
  }
};

class SequencerTest : public resultshoptest::ResultShopTest {
protected:
  void SetUp() override {
    resultshoptest::ResultShopTest::SetUp();
    // The locals folder is the current folder of a project in memory.
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    m_previousFolder = current;
    SetCurrentDirectoryW(m_folder.Path().c_str());
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    McOverridePlatformName(L"P", true);
  }

  void TearDown() override {
    big_data::CAlienRegistry::Release(m_aliens);
    m_root.reset();
    CTobrekkSequencer::SetSheetFactory(nullptr);
    if (CResourceSea* messages = CSeaBase::MessagesSea())
      messages->LookupSetBool(wpWavPlaybackNoLearning, false, 0);
    SetCurrentDirectoryW(m_previousFolder.c_str());
    resultshoptest::ResultShopTest::TearDown();
  }

  // The tree: root, learn-file and big-data doubles, the sequencer and what
  // the caller adds; then post-create. The tables are loaded first unless
  // told otherwise.
  CTestSequencer& Build(bool loadTables = true, const std::function<void()>& more = {}) {
    if (loadTables)
      Load(kTables);
    m_root = std::make_unique<CModule>();
    m_root->ConnectCommandDispatcher(&m_dispatcher);
    m_root->Create(L"Root", nullptr);
    m_dispatcher.AddClient(mcCriticalFault, &m_commands, &CCommandLog::OnCriticalFault, L"test");
    m_dispatcher.AddClient(mcRefreshReport, &m_commands, &CCommandLog::OnRefreshReport, L"test");
    m_learnFile = Add(new CLearnFileDouble, L"LearnFile");
    m_elevator = Add(new CElevatorDouble, L"Elevator");
    big_data::CAlienRegistry::Register(m_aliens);
    m_sequencer = Add(new CTestSequencer, L"Seq");
    if (more)
      more();
    m_root->PostCreate();
    return *m_sequencer;
  }

  template <class T>
  T* Add(T* module, const wchar_t* name) {
    module->Create(name, m_root.get());
    m_root->AddModule(module);
    return module;
  }

  static void Send(Tobrekk::sequencer_events_t event, int argument = 0) {
    _variant_t value;
    V_VT(&value) = VT_I4;
    V_I4(&value) = argument;
    CSequencerCommandServer::Server().Message(event, value);
  }
  static void SendText(Tobrekk::sequencer_events_t event, const wchar_t* text) {
    CSequencerCommandServer::Server().Message(event, _variant_t(text));
  }

  void Measure(float value, int mode = 1) {
    Send(Tobrekk::begin_measurement, mode);
    m_sequencer->ValueStore().Insert(tracksupport::Scalar(QClavis(mode, 1001, 3, -1, 11, -1), 0, value), 1);
    Send(Tobrekk::end_measurement, mode);
  }

  Tobrekk::measure_state_t State(int mode) {
    const auto& states = m_sequencer->ResultShop().ModeStateMap();
    const auto entry = states.find(mode);
    return entry == states.end() ? static_cast<Tobrekk::measure_state_t>(-1) : entry->second;
  }

  std::vector<std::wstring> TextsWith(const wchar_t* part) const {
    std::vector<std::wstring> found;
    for (const auto& m : m_messages)
      if (m.text.find(part) != std::wstring::npos)
        found.push_back(m.text);
    return found;
  }

  static CString ValuePart(const wchar_t* name) {
    CString text;
    if (CResourceEntry* entry = CSeaBase::ApplicationSea()->FindEntry(name))
      entry->GetLineValuePart(text);
    return text.Trim();
  }

  std::wstring m_previousFolder;
  CCommandDispatcher m_dispatcher;
  CCommandLog m_commands;
  CAlienLog m_aliens;
  std::unique_ptr<CModule> m_root;
  CLearnFileDouble* m_learnFile = nullptr;
  CElevatorDouble* m_elevator = nullptr;
  CTestSequencer* m_sequencer = nullptr;
};

}  // namespace sequencertest
