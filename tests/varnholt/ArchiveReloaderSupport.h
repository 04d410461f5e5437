// For the archive reloader's tests: a command centre of the measure-course
// control that answers the insert and the remove as a test bench would, a
// receiver that records the sequencer events with their threads, archives
// of measurements built from the chunk layouts, and the tree the reloader
// lives in.
#pragma once

#include <gtest/gtest.h>

#include <cadrimo/CommandCenterInterface.h>
#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/MeasureCourseControl.h>
#include <cadrimo/SequencerCommandServer.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <fannulo/SeaBase.h>
#include <yrvenne/CentralMessageService.h>

#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "EvaluationFixture.h"
#include "support/ArchiveFixture.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/stores/StoreServer.h"
#include "tobrekk/values/LimitResults.h"
#include "undrava/Signalieee32.h"
#include "varnholt/modules/ArchiveReloader.h"

namespace reloadertest {

using archivefixture::Bytes;
using archivefixture::Identity;
using testsupport::ByteBuilder;

// One record the centre executed, copied while its texts were valid.
struct Executed {
  int code;
  std::int64_t number;
  std::wstring key;
  std::wstring text;
  int sender;
};

// Command 1 reports the insert as the sequence does ("InsertCandidate", the
// sequencer's insert event on the GUI thread, "InsertCandidateCompleted");
// command 2 the remove ("RemoveCandidate", "PostRemoveCandidate").
class CFakeCommandCentre : public CCommandCenterInterface {
public:
  bool inserted() override { return false; }
  std::uint32_t status(int) override { return 0; }
  void schedule(const CControlSequencerCommandPacket&) override {}
  void candidate_done(int) override {}
  void mode_begun(int) override {}
  void mode_ended(int) override {}
  void measure_started() override {}
  void measure_done(int, int) override {}
  void aux_first_sight(const CControlSequencerCommand&) override {}
  void aux_done(const CControlSequencerCommand&) override {}

  int execute(const CMCC::command_queue_element& e) override {
    std::function<void(const Executed&)> hook;
    CCommandDispatcher* dispatcher = nullptr;
    bool holdInsert = false;
    const Executed record{static_cast<int>(e.code), e.number, e.key_text ? e.key_text : L"", e.text ? e.text : L"",
                          e.sender};
    {
      std::lock_guard<std::mutex> guard(m_lock);
      m_executed.push_back(record);
      hook = m_hook;
      dispatcher = m_dispatcher;
      holdInsert = m_holdInsert;
    }
    if (hook)
      hook(record);
    if (!dispatcher)
      return 0;
    // The sequence's commands reach the modules on the GUI thread, where the
    // evaluation's stores live.
    const auto onMain = [](const std::function<void()>& f) { CCentralMessageService::SendMessage(f); };
    if (e.code == CMCC::mcc_serial) {
      const std::wstring serial = e.text ? e.text : L"";
      onMain([serial] { McSetSerial(serial.c_str()); });
      return 1;
    }
    if (e.code == CMCC::mcc_insert) {
      const std::wstring type = e.text ? e.text : L"";
      onMain([dispatcher, type, holdInsert] {
        McSetType(type.c_str());
        dispatcher->ProcessCommand(mcInsertCandidate, 0, nullptr, type.c_str());
        CSequencerCommandServer::Server().Message(Tobrekk::insert_candidate, _variant_t(type.c_str()));
        if (!holdInsert)
          dispatcher->ProcessCommand(mcInsertCandidateCompleted);
      });
      return 1;
    }
    if (e.code == CMCC::mcc_remove) {
      onMain([dispatcher] {
        // The bench's overall result, as the measure-course control keeps it.
        if (CResultShop* shop = CEvStoreServer<CResultShop>::Object().Store(-1))
          McSetGlobalResult(shop->GetResultForMode(-1, nullptr, nullptr, nullptr));
        dispatcher->ProcessCommand(mcRemoveCandidate);
        dispatcher->ProcessCommand(mcPostRemoveCandidate);
      });
      return 1;
    }
    return 1;
  }

  void Reset(CCommandDispatcher* dispatcher) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_executed.clear();
    m_dispatcher = dispatcher;
    m_hook = nullptr;
    m_holdInsert = false;
  }
  void Hook(std::function<void(const Executed&)> hook) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_hook = std::move(hook);
  }
  void HoldInsert(bool hold) {
    std::lock_guard<std::mutex> guard(m_lock);
    m_holdInsert = hold;
  }
  std::vector<Executed> Log() {
    std::lock_guard<std::mutex> guard(m_lock);
    return m_executed;
  }
  std::vector<int> Codes() {
    std::vector<int> codes;
    for (const Executed& e : Log())
      codes.push_back(e.code);
    return codes;
  }

  // The control lives as long as the process; so does its centre.
  static CFakeCommandCentre& Object() {
    static CFakeCommandCentre centre;
    return centre;
  }

private:
  std::mutex m_lock;
  std::vector<Executed> m_executed;
  CCommandDispatcher* m_dispatcher = nullptr;
  std::function<void(const Executed&)> m_hook;
  bool m_holdInsert = false;
};

// The events 6, 7, 9 and 10 with their mode and thread.
class CEventLog : public CSequencerInterface {
public:
  struct Event {
    int event;
    int mode;
    DWORD thread;
  };
  void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) override {
    if (event == Tobrekk::begin_mode || event == Tobrekk::begin_measurement || event == Tobrekk::end_measurement ||
        event == Tobrekk::end_mode) {
      const int mode = static_cast<int>(static_cast<long>(value));
      events.push_back({static_cast<int>(event), mode, GetCurrentThreadId()});
      if (onEvent)
        onEvent(events.back());
    }
  }
  std::vector<Event> events;
  std::function<void(const Event&)> onEvent;
};

// ---- archives

// A spectrum of four samples for the key.
inline CMeasuringResultLimitCurve ReloaderSpectrum(const QClavis& key) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(4);
  d.X(0).Delta(25.0f);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  d.Y(0).Unit() = CMeasuringUnit(cuVolt);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  for (int i = 0; i < 4; ++i)
    c.begin()[i] = 0.5f * static_cast<float>(i + 1);
  c.clavis() = key.idx;
  return c;
}

// The base tables of the archives: modes 1 "Run-up" and 2 "Coast".
inline Bytes ReloaderMainPayload(const Identity& m) {
  const Bytes block = archivefixture::DataBlock(m, m.type);
  ByteBuilder p;
  p.U8(0).U32(3).Fixed(m.type, 40).U32(m.time).U32(static_cast<std::uint32_t>(block.size())).Raw(block);
  p.U32(2)
      .IdNameMap({{1, "Run-up"}, {2, "Coast"}})
      .IdNameMap({{2001, "Level"}})
      .IdNameMap({{1, "Mic"}})
      .IdNameMap({{2, "Front"}})
      .IdNameMap({{0, "Peak"}})
      .IdNameMap({{4, "Left"}})
      .IdNameMap({{0, "dB"}});
  return p.Fixed(m.serial, 20).Fixed(m.bench, 20).U32(m.result).Get();
}

// One stored single value: ids into the base tables above (-1 none).
struct StoredValue {
  std::int32_t mode = 1;
  std::int32_t sensor = -1;
  float value = 1.5f;
};

inline Bytes ReloaderSingleValues(const std::vector<StoredValue>& values) {
  ByteBuilder p;
  p.U32(2).U32(static_cast<std::uint32_t>(values.size()));
  for (const StoredValue& v : values)
    p.U32(static_cast<std::uint32_t>(v.mode)).U32(2001).U32(1).U32(2).U32(0).U32(static_cast<std::uint32_t>(v.sensor))
        .U32(0).F32(v.value).F32(4.0f).F32(100.0f).F32(0.0f).U32(0).U32(1);
  return archivefixture::Chunk("Ezkw", L"EzakeweStore", p.Get());
}

inline Identity ReloaderIdentity(const std::string& serial, std::uint32_t time) {
  Identity m;
  m.type = "Gear-A";
  m.serial = serial;
  m.bench = "B1";
  m.line = "L1";
  m.baseType = "Gear";
  m.time = time;
  return m;
}

inline Bytes ReloaderMeasurement(const Identity& m, const std::vector<StoredValue>& values) {
  return archivefixture::Chunk("Gtr ", L"MainChunkStore", ReloaderMainPayload(m),
                               {archivefixture::InfoStore(m.serial), ReloaderSingleValues(values)});
}

// The evaluating parameter set numbers the test steps otherwise: "Idle" has
// the archive's id of "Run-up". Channel and location ids differ too.
inline const std::string kReloaderTables =
    "<TMode>: {\r\n\t1 Idle\r\n\t4 Coast\r\n\t7 Run-up\r\n}\r\n"
    "<TInstrument>: {\r\n\t2001 Level\r\n}\r\n"
    "<TChannel>: {\r\n\t5 Mic\r\n}\r\n"
    "<TLocation>: {\r\n\t6 Front\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 2001 Peak 1 0 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t12 Torque\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t12 0 Nm 1 1 0\r\n}\r\n";

// A module tree in a folder of its own: the parameter set of the derived
// fixture loaded, seas in memory, message boxes answered, the central
// message service running and the fake centre registered. Build() adds the
// derived fixture's modules and a reloader, then post-creates the tree.
class ReloaderEnvironment : public varnholttest::EvaluationTest {
protected:
  virtual std::string Tables() const = 0;
  virtual void AddModules() {}

  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    // Workers write messages too: collect them under a lock.
    PrWin::InstallOutputHandler([this](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
      std::lock_guard<std::mutex> guard(m_messageLock);
      m_lockedMessages.push_back({category, style, text});
    });
    wchar_t current[MAX_PATH] = {};
    GetCurrentDirectoryW(MAX_PATH, current);
    m_previousFolder = current;
    SetCurrentDirectoryW(m_folder.Path().c_str());
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    ASSERT_TRUE(LoadServer(Tables()));
    AfxSetMessageBoxSuppressed(true);
    CMCC::object().register_command_center(CFakeCommandCentre::Object());
    m_root = std::make_unique<CModule>();
    m_root->ConnectCommandDispatcher(&m_dispatcher);
    m_root->Create(L"Root", nullptr);
    CFakeCommandCentre::Object().Reset(&m_dispatcher);
  }

  void Build() {
    AddModules();
    m_reloader = Add(new CArchiveReloader, L"Reloader");
    m_root->PostCreate();
  }

  void TearDown() override {
    CFakeCommandCentre::Object().Reset(nullptr);
    if (m_reloader)
      m_reloader->ResetMachine();
    uitest::PumpUntil([this] { return !m_reloader || m_reloader->ThreadHasTerminated(); }, 5000);
    m_root.reset();
    AfxSetMessageBoxSuppressed(false);
    CSeaBase::Cleanup();
    SetCurrentDirectoryW(m_previousFolder.c_str());
    PrWin::UninstallOutputHandler();
    varnholttest::EvaluationTest::TearDown();
  }

  template <class T>
  T* Add(T* module, const wchar_t* name) {
    module->Create(name, m_root.get());
    m_root->AddModule(module);
    return module;
  }

  // Runs until the machine is idle and its worker gone.
  bool RunToEnd(DWORD timeoutMs = 20000) {
    return uitest::PumpUntil(
        [this] { return m_reloader->State() == 0 && m_reloader->ThreadHasTerminated(); }, timeoutMs);
  }

  std::vector<std::wstring> LockedTextsWith(const wchar_t* part) {
    std::lock_guard<std::mutex> guard(m_messageLock);
    std::vector<std::wstring> found;
    for (const auto& m : m_lockedMessages)
      if (m.text.find(part) != std::wstring::npos)
        found.push_back(m.text);
    return found;
  }

  CCentralMessageService m_service;
  CCommandDispatcher m_dispatcher;
  std::unique_ptr<CModule> m_root;
  CArchiveReloader* m_reloader = nullptr;  // owned by the root
  std::wstring m_previousFolder;
  std::mutex m_messageLock;
  std::vector<pellarintest::Message> m_lockedMessages;
};

// The reloader alone, with a value store of the test's as the default.
class ReloaderTest : public ReloaderEnvironment {
protected:
  std::string Tables() const override { return kReloaderTables; }
  void SetUp() override {
    ReloaderEnvironment::SetUp();
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
    Build();
  }

  CString WriteArchive(const wchar_t* name, const std::vector<Bytes>& measurements) {
    Bytes all;
    for (const Bytes& m : measurements)
      all.insert(all.end(), m.begin(), m.end());
    const CString path = Path(name);
    WriteBytes(path, std::string(all.begin(), all.end()));
    return path;
  }

  static bool Flag(const wchar_t* name) { return McGetPlaybackStatus(name); }

  CTobrekkValueStore m_values;
};

}  // namespace reloadertest
