// The fixture of the window tests of Tobrekk: the process-wide parameter
// store loaded from a small database, the seas in memory, a main frame for
// frames and scopes, and a default value store and result shop.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>

#include "ServerLoading.h"
#include "TrackStoreSupport.h"
#include "support/TestMainFrame.h"
#include "support/UiTestHelpers.h"
#include "tobrekk/tobrekk.h"

namespace windowtest {

// Mode 1 Run, mode 2 Idle (hidden); 0x30000001 is a virtual mode of mode 1,
// declared for parameter 11 too. Single values: 11 (stored), 12 (not
// stored), 13 (learned band 10 % + 0.5 + 3 sigma, an upper limit 0 to 5),
// 20 (a parameter of instrument 2008, declared for 1001), 16 (declared,
// but missing from the parameter table). Instrument 1005
// has the one parameter 60, instrument 1006 the two 30 and 31. Track 21 of
// instrument 2008 has trigger 8 of one dimension (declared also on channel 2
// and at location 4 of channel 2). Spectra 50 (fixed
// polygon 99, unknown) and 51 (polygons 5 and 6). Matrix 40.
inline const std::string kWindowTables =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Idle\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t2 6 1024 -1 0\r\n}\r\n"
    "<TAutoModeParamOrder>: {\r\n\t0 5\r\n}\r\n"
    "<TAutoModeParam>: {\r\n\t5 0 4 1 1 0 1 0 1 1\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n\t1005 Peak\r\n\t1006 Count\r\n\t2008 Hoelder\r\n\t2500 Spectrum\r\n"
    "\t3500 Spectrogram\r\n\t3700 Matrix\r\n}\r\n"
    "<TChannel>: {\r\n\t2 Ch2\r\n\t3 Ch3\r\n}\r\n"
    "<TLocation>: {\r\n\t4 Front\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 1001 P11 2 0 0\r\n\t12 1001 P12 2 0 0\r\n\t13 1001 P13 2 0 0\r\n"
    "\t15 1001 P15 2 0 0\r\n\t20 2008 H20 1 0 0\r\n\t21 2008 H21 1 0 0\r\n\t30 1006 C30 2 0 0\r\n"
    "\t31 1006 C31 2 0 0\r\n\t40 3700 M40 2 0 0\r\n\t50 2500 S50 2 0 0\r\n\t51 2500 S51 2 0 0\r\n"
    "\t60 1005 Q60 2 0 0\r\n}\r\n"
    "<TIpHoelderTrack>: {\r\n\t20 0 8 0\r\n\t21 0 8 0\r\n}\r\n"
    "<TTriggerParam>: {\r\n\t1 8 1 11 0 0 10 1 0 1 0 -1 0\r\n}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 x 1 5 3\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n"
    "\t1 1001 2 -1 11 -1 42 0 0 1 0\r\n\t1 1001 2 -1 12 -1 42 0 0 0 0\r\n\t1 1001 2 -1 13 -1 42 0.5 3 1 10\r\n"
    "\t1 1001 2 -1 20 -1 42 0 0 1 0\r\n\t1 2008 3 -1 21 -1 42 0 0 1 0\r\n\t1 2500 2 4 50 -1 42 0 0 1 0\r\n"
    "\t1 2500 2 4 51 -1 42 0 0 1 0\r\n\t1 3700 2 -1 40 -1 42 0 0 1 0\r\n\t1 1005 2 -1 60 -1 42 0 0 1 0\r\n"
    "\t1 1006 2 -1 30 -1 42 0 0 1 0\r\n\t2 1001 2 -1 11 -1 42 0 0 1 0\r\n\t1 1001 2 -1 16 -1 42 0 0 1 0\r\n"
    "\t1 2008 2 -1 21 -1 42 0 0 1 0\r\n\t1 2008 2 4 21 -1 42 0 0 1 0\r\n"
    "\t805306369 1001 2 -1 11 -1 42 0 0 1 0\r\n"
    "}\r\n"
    "<TLimSValue>: {\r\n\t1 1001 2 -1 13 -1 1 0 5 2\r\n\t1 1005 2 -1 60 -1 1 0 5 2\r\n}\r\n"
    "<TLimCValue>: {\r\n\t1 2500 2 4 50 -1 1 -1 -1 1 99 2\r\n\t1 2500 2 4 51 -1 0 5 6 0 -1 2\r\n}\r\n"
    "<TIpPolygon>: {\r\n\t5 1 Lower\r\n\t6 1 Upper\r\n}\r\n";

inline constexpr int kVirtualMode = 0x30000001;
inline const QClavis kStored(1, 1001, 2, -1, 11, -1);
inline const QClavis kNotStored(1, 1001, 2, -1, 12, -1);
inline const QClavis kBand(1, 1001, 2, -1, 13, -1);
inline const QClavis kUndeclared(1, 1001, 2, -1, 15, -1);
inline const QClavis kMissingParameter(1, 1001, 2, -1, 16, -1);
inline const QClavis kForeign(1, 1001, 2, -1, 20, -1);
inline const QClavis kTrack(1, 2008, 3, -1, 21, -1);
inline const QClavis kEmptyTrack(1, 2008, 2, -1, 21, -1);
inline const QClavis kUnknownTrack(1, 2008, 2, 4, 21, -1);
inline const QClavis kMatrix(1, 3700, 2, -1, 40, -1);
inline const QClavis kFixedPolygon(1, 2500, 2, 4, 50, -1);
inline const QClavis kPolygons(1, 2500, 2, 4, 51, -1);
inline const QClavis kPeak(1, 1005, 2, -1, 60, -1);

inline CClavis ToCClavis(const QClavis& key) {
  return CClavis(key.idx[0], key.idx[1], key.idx[2], key.idx[3], key.idx[4], key.idx[5]);
}

inline CMeasuringResultLimitScalar SingleValue(const QClavis& key, float value, float limit, float mean,
                                               commonUnits unit = cuMetre) {
  CMeasuringResultLimitScalar s = tracksupport::Scalar(key, 0, value);
  s.Unit() = CMeasuringUnit(unit);
  s.SetStdLimit(limit);
  s.StdLimitType() = QVLimitBase::upper_limit;
  s.Average() = mean;
  return s;
}

class WindowTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    ASSERT_TRUE(LoadServer(kWindowTables));
    m_frame = new uitest::CTestMainFrame;
    ASSERT_TRUE(m_frame->Open(m_app, L"Lumetra", 0, 0, TRUE, CRect(0, 0, 1000, 760)));
    uitest::PumpPending();
    CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &m_values);
    CEvStoreServer<CResultShop>::Object().RegisterDefault(nullptr, &m_results);
    m_messages.clear();
  }

  void TearDown() override {
    uitest::PumpPending();
    CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
    CEvStoreServer<CResultShop>::Object().Release(-1);
    m_app.m_pMainWnd = nullptr;
    if (m_frame)
      m_frame->DestroyWindow();
    m_frame = nullptr;
    uitest::PumpPending();
    CWnd::DeleteTempMap();
    CSeaBase::Cleanup();
    tobrekktest::ServerLoadingTest::TearDown();
  }

  CWinApp m_app{L"TobrekkWindows"};
  uitest::CTestMainFrame* m_frame = nullptr;
  CTobrekkValueStore m_values;
  CResultShop m_results;
  CCommandDispatcher m_dispatcher;
};

}  // namespace windowtest
