// The fixture of the evaluation windows' tests: parameter tables with five
// test steps, a result shop and a value store registered as the defaults,
// seas in memory, the test state of one unit, the output captured, a module
// tree with its dispatcher, and a spy for the commands the windows send.
#pragma once

#include <gtest/gtest.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/Module.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ServerLoading.h"
#include "support/TestPicture.h"
#include "tobrekk/tobrekk.h"

namespace windowstest {

// Steps 1 Alpha, 2 Beta (function), 3 Gamma, 4 Delta (function), 5 Epsilon
// (a property record without the acoustic bits); 6 Zeta hidden. Codes 12
// (severity 5), 40 (severity 9), 0 and 30 (severity 9, in group 9's row
// when a test adds one); 99 has no record.
inline const std::string kWindowTables =
    "<TMode>: {\r\n\t1 Alpha\r\n\t2 Beta\r\n\t3 Gamma\r\n\t4 Delta\r\n\t5 Epsilon\r\n\t6 Zeta\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t2 6 257 -1 0\r\n\t4 6 256 -1 0\r\n\t5 6 0 -1 0\r\n\t6 6 1024 -1 0\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Front\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t7 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t7 0 rpm 1 99 0\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 1001 P11 2 0 0\r\n}\r\n"
    "<TErrorCode>: {\r\n\t0 1000 Zero 1 9 0\r\n\t12 1012 Overheat 3 5 0\r\n\t30 1030 Rattle 5 9 0\r\n"
    "\t40 1040 Noise 8 9 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 1001 2 4 11 -1 0 0 0 0 0\r\n\t2 1001 2 4 11 -1 0 0 0 0 0\r\n"
    "\t3 1001 2 4 11 -1 0 0 0 0 0\r\n\t4 1001 2 4 11 -1 0 0 0 0 0\r\n\t5 1001 2 4 11 -1 0 0 0 0 0\r\n}\r\n";

// Receives the commands a window sends to the value inspector.
class CInspectorSpy : public CModule, public CCommandDispatcherClient {
public:
  long OnKey(std::uint32_t code, const void* data, const wchar_t* text, const void*) {
    const auto* key = static_cast<const int*>(data);
    codes.push_back(code);
    keys.push_back(key ? std::vector<int>(key, key + 6) : std::vector<int>());
    texts.push_back(text != nullptr);
    return 0;
  }
  std::vector<std::uint32_t> codes;
  std::vector<std::vector<int>> keys;
  std::vector<bool> texts;
};

class WindowsTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    ASSERT_TRUE(LoadServer(Tables()));
    m_shop = new CResultShop;
    m_shop->GetParams();
    m_store = new CTobrekkValueStore;
    CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, m_shop);
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, m_store);
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style, const wchar_t* text) {
      output.push_back({c, text, ::GetCurrentThreadId()});
    });
    McSetType(L"T");
    McSetBaseType(L"B");
    McSetSerial(L"");
    McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
    m_root.ConnectCommandDispatcher(&m_dispatcher);
    m_root.Create(L"Root", nullptr);
    spy = Add(&m_root, L"Spy", new CInspectorSpy);
    m_dispatcher.AddClient(L"HalloInspektorQ", spy, &CInspectorSpy::OnKey, L"spy");
  }

  void TearDown() override {
    PrWin::UninstallOutputHandler();
    CEvStoreServer<CResultShop>::Object().Release(-1);
    CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
    delete m_shop;
    delete m_store;
    CSeaBase::Cleanup();
    tobrekktest::ServerLoadingTest::TearDown();
  }

  virtual std::string Tables() const { return kWindowTables; }

  template <class T>
  T* Add(CModule* parent, const wchar_t* name, T* module) {
    module->Create(name, parent);
    parent->AddModule(module);
    return module;
  }

  static QClavis Key(int mode, int sensor = -1) { return QClavis(mode, 1001, 2, 4, 11, sensor); }

  // An error with one given position in Hz.
  void AddError(int mode, int code, float value = 2.0f, float limit = 1.0f, int sensor = -1) {
    m_shop->AddErrorEntry(Key(mode, sensor), code, CMeasuringUnit(cuVolt), value, limit, 0.5f, CMeasuringUnit(cuHertz),
                          100.0f, MetricData::position_dim::given);
  }

  // The step is measured and holds a value.
  void Measure(int mode) {
    m_shop->SetModeAsMeasured(mode);
    CMeasuringResultLimitScalar value(1.0f);
    const QClavis key = Key(mode);
    value.clavis() = key.idx;
    m_store->Insert(value, 1);
  }

  void Send(const wchar_t* command, std::uint32_t code = 0, const void* data = nullptr,
            const wchar_t* text = nullptr) {
    m_dispatcher.ProcessCommand(command, code, data, text);
  }

  std::vector<std::wstring> OutputOf(PrWin::Category category) const {
    std::vector<std::wstring> texts;
    for (const auto& message : output)
      if (message.category == category)
        texts.push_back(message.text);
    return texts;
  }

  static bool Save(HBITMAP bitmap, const wchar_t* name) { return SaveTestPicture(bitmap, name, L"tobrekk-pictures"); }

  struct message_t {
    PrWin::Category category;
    std::wstring text;
    DWORD thread;
  };
  std::vector<message_t> output;
  CCommandDispatcher m_dispatcher;
  CModule m_root;
  CInspectorSpy* spy = nullptr;
  CResultShop* m_shop = nullptr;
  CTobrekkValueStore* m_store = nullptr;
};

}  // namespace windowstest

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"

namespace windowstest {

// Clicks the dialog's button and runs what the click posted.
inline void Press(HWND dialog, int id) {
  uitest::PressButton(dialog, id);
  uitest::PumpPending();
}

// The same with the program's MDI main frame, in which stand-alone frames
// open.
class WindowsFrameTest : public WindowsTest {
protected:
  void SetUp() override {
    WindowsTest::SetUp();
    if (CResourceSea* messages = CSeaBase::MessagesSea())
      messages->LookupSetBool(L"GlobalDockViews", false);
    frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(frame->Open(app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
  }
  void TearDown() override {
    uitest::CTestMainFrame::DestroyWithChildren(frame, app, [] { uitest::PumpPending(); });
    CWnd::DeleteTempMap();
    WindowsTest::TearDown();
  }

  CWinApp app{L"TobrekkWindows"};
  uitest::CTestMainFrame* frame = nullptr;
};

}  // namespace windowstest
