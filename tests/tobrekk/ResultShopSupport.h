// The result shop's test fixture: the process-wide parameter store loaded
// from a compact lake text, a project in memory for the seas the shop reads
// and writes, a log of the sequencer events, and short ways to add errors.
#pragma once

#include <gtest/gtest.h>

#include <cadrimo/SequencerCommandServer.h>
#include <cadrimo/TestState.h>
#include <fannulo/SeaBase.h>

#include <string>
#include <vector>

#include "ServerLoading.h"
#include "tobrekk/tobrekk.h"

namespace resultshoptest {

// Test steps 1 to 7; 5 and 7 are function test steps (flag 0x100), 3 has
// only bit 0. Codes 12, 40, 50 and 77 have records (severities 5, 9, 10 and
// 0), 99 has none.
inline const std::string kShopTables =
    "<TMode>: {\r\n\t1 One\r\n\t2 Two\r\n\t3 Three\r\n\t5 Five\r\n\t7 Seven\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t3 6 1 -1 0\r\n\t5 6 256 -1 0\r\n\t7 6 256 -1 0\r\n}\r\n"
    "<TErrorCode>: {\r\n\t12 1012 Overheat 3 5 0\r\n\t40 1040 Noise 8 9 0\r\n\t50 1050 System 1 10 0\r\n\t77 1077 NotMeasured 0 0 0\r\n}\r\n";

// Collects the sequencer events while it lives.
class EventLog : public CSequencerInterface {
public:
  struct event_t {
    Tobrekk::sequencer_events_t event;
    VARTYPE type;
    int code;
    std::size_t errorsSeen;  // the shop's entries when the event arrived
  };

  explicit EventLog(const CResultShop* shop = nullptr) : m_shop(shop) {}
  void OnSequencerEvent(Tobrekk::sequencer_events_t event, _variant_t value) override {
    events.push_back({event, value.vt, value.vt == VT_INT ? value.intVal : -999,
                      m_shop ? m_shop->ErrorList().size() : 0});
  }

  std::vector<event_t> events;

private:
  const CResultShop* m_shop;
};

class ResultShopTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  }

  void TearDown() override {
    CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
    CSeaBase::Cleanup();
    tobrekktest::ServerLoadingTest::TearDown();
  }

  void Load(const std::string& tables) { ASSERT_TRUE(LoadServer(tables)); }

  static QClavis Key(int mode, int instrument = 1001, int location = 4, int signal = -1) {
    return QClavis(mode, instrument, 2, location, 11, signal);
  }

  static void Add(CResultShop& shop, const QClavis& key, int code, float value = 2.0f, float limit = 1.0f,
                  float position = 0.0f) {
    shop.AddErrorEntry(key, code, CMeasuringUnit(cuVolt), value, limit, 0.5f, CMeasuringUnit(cuHertz), position,
                       MetricData::position_dim::given);
  }

  // The codes of the shop's entries in map order.
  static std::vector<int> Codes(const CResultShop& shop) {
    std::vector<int> codes;
    for (const auto& [key, error] : shop.ErrorList())
      codes.push_back(error.code());
    return codes;
  }

  std::vector<std::wstring> TextsOf(PrWin::Category category) const {
    std::vector<std::wstring> texts;
    for (const auto& m : m_messages)
      if (m.category == category)
        texts.push_back(m.text);
    return texts;
  }
};

}  // namespace resultshoptest
