// The store the key-selection controls read in their tests: modes (plain,
// flagged, hidden and one virtual mode), instruments with their parameters,
// channels, locations and sensors with and without properties, loaded into
// the process-wide store, and a visible window that hosts the controls.
#pragma once

#include "pellarin/InterfaceSupport.h"
#include "support/StoreLoading.h"

#include <gtest/gtest.h>

#include <fannulo/SeaBase.h>
#include <framework/framework.h>
#include <undrava/ClavisNames.h>

#include "support/UiTestHelpers.h"

#include <string>

namespace pellarintest {

// Modes: 1 flagged 128, 2 hidden, 7 plain, and the auto-mode tables that
// make 0x30000001 a virtual mode of mode 1. Instruments with one and two
// parameters, channels, locations and sensors with and without properties.
inline const char kCcDatabase[] =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Hidden\r\n\t7 Last\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 128 -1 0\r\n\t2 6 1024 -1 0\r\n\t7 6 0 -1 0\r\n}\r\n"
    "<TAutoModeParamOrder>: {\r\n\t0 5\r\n}\r\n"
    "<TAutoModeParam>: {\r\n\t5 0 4 1 1 0 1 0 1 1\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 SpecValue\r\n\t2001 \"Spectral track\"\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t100 2001 \"Order 2\" 1 0 0\r\n\t101 2001 Order3 1 0 0\r\n"
    "\t102 1001 Band 1 0 0\r\n}\r\n"
    "<TChannel>: {\r\n\t1 Ch1\r\n\t2 Ch2\r\n\t3 Ch3\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Loc4\r\n\t5 Loc5\r\n}\r\n"
    "<TLocationProperty>: {\r\n\t4 2 0 0\r\n\t5 1 0 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t10 Torque\r\n\t11 Speed\r\n\t12 Bare\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t10 4 Nm 1 14 0\r\n\t11 1 rpm 1 14 0\r\n\t12 0 V 1 14 0\r\n}\r\n";

inline constexpr int kCcVirtualMode = 0x30000001;

// The store that the controls read is the process-wide one; an in-memory
// project gives the Messages sea of the id switch.
class ClavisControls : public StoreLoadingTest {
protected:
  void SetUp() override {
    StoreLoadingTest::SetUp();
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
    Clavis::ReloadElementNames();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    Fill(Source::lake, std::string(kStoreVersionLines) + kCcDatabase);
    ASSERT_TRUE(CQtParamInstance().ReadTablesFromCandidateLake());
    ASSERT_TRUE(CQtParamInstance().IsVirtualMode(kCcVirtualMode));
    ASSERT_TRUE(CQtParamInstance().AddVModeName(kCcVirtualMode, L"Run up"));
    ASSERT_TRUE(m_host.Make(400, 300));
  }
  void TearDown() override {
    m_host.DestroyWindow();
    uitest::PumpPending();
    CQtParamServer::Object().Clear();
    CSeaBase::Cleanup();
    StoreLoadingTest::TearDown();
  }

  CControlHostWnd m_host;
};

}  // namespace pellarintest
