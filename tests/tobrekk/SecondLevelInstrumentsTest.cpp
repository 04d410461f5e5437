// The derived-value instrument set: its fourteen members in running order,
// the output keys of an instrument id, registration and the pass protocol
// with its guard against a value that depends on itself.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ServerLoading.h"
#include "fannulo/PrWin.h"
#include "tobrekk/engine/SecondLevelInstruments.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"

namespace secondleveltest {

// Records (name, pass) of each call; asks for another pass while the pass
// is in its list of wanted ones.
class CRecordingInstrument : public C2ndLevelInstrument {
public:
  // Id 99 belongs to none of the fourteen built-in members, so a recording instrument cannot be
  // mistaken for one of them.
  CRecordingInstrument(C2ndLevelInstrumentSet& set, CTobrekkValueStore& values, std::vector<std::pair<char, unsigned>>& log,
                       char name, std::vector<unsigned> wanted = {}, bool always = false)
      : C2ndLevelInstrument(99, set, values), m_log(&log), m_name(name), m_wanted(std::move(wanted)), m_always(always) {}

  // The call is logged before the answer is worked out, so the log also holds the last round, in
  // which nobody asks for more. Returning true asks for another pass: with wanted {1, 2} passes 1
  // and 2 answer true and pass 3 answers false.
  bool process(unsigned pass) override {
    m_log->emplace_back(m_name, pass);
    if (m_always) return true;
    for (unsigned w : m_wanted)
      if (w == pass) return true;
    return false;
  }

private:
  // Points to the fixture's log and is not owned. Several instruments write to the same vector,
  // which is what makes their order relative to each other visible.
  std::vector<std::pair<char, unsigned>>* m_log;
  char m_name;
  std::vector<unsigned> m_wanted;
  bool m_always;
};

class InstrumentSet : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    // The handler captures this and writes into m_messages, so it must not stay installed once the
    // fixture is gone; TearDown removes it before the base class cleans up.
    PrWin::InstallOutputHandler([this](PrWin::Category c, PrWin::Style s, const wchar_t* text) {
      m_messages.push_back({c, s, text});
    });
  }
  void TearDown() override {
    PrWin::UninstallOutputHandler();
    tobrekktest::ServerLoadingTest::TearDown();
  }

  struct Message {
    PrWin::Category category;
    PrWin::Style style;
    std::wstring text;
  };
  // Declared in the fixture, so it outlives the learn store, set and instruments that each test
  // creates on its stack with a reference to it.
  CTobrekkValueStore m_values;
  std::vector<Message> m_messages;
  std::vector<std::pair<char, unsigned>> m_log;
};

TEST_F(InstrumentSet, HoldsTheFourteenInstrumentsInRunningOrder) {
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  std::vector<int> ids;
  for (const C2ndLevelInstrument* instrument : set.Instruments()) ids.push_back(instrument->InstrumentId());
  // The order is part of the contract. The key test below relies on it too, taking position 0 as
  // 10201, position 1 as 10202 and position 2 as 10101.
  EXPECT_EQ(ids, (std::vector<int>{10201, 10202, 10101, 1001, 10100, 12202, 10000, 11000, 10001, 11201, 2012, 16000,
                                   13202, 2800}));
}

TEST_F(InstrumentSet, RegistersAnInstrumentOnce) {
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  CRecordingInstrument a(set, m_values, m_log, 'a');
  EXPECT_TRUE(set.Register(&a));
  EXPECT_FALSE(set.Register(&a));
  // A built-in member is refused like any other duplicate, so the size ends at 14 + 1 = 15.
  EXPECT_FALSE(set.Register(set.Instruments().front()));
  EXPECT_EQ(set.Instruments().size(), 15u);
}

TEST_F(InstrumentSet, WithoutValuesRunsOneRound) {
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  CRecordingInstrument a(set, m_values, m_log, 'a');
  CRecordingInstrument b(set, m_values, m_log, 'b');
  set.Register(&a);
  set.Register(&b);
  set.CollectOutputKeys();
  set.RunPasses();
  // Passes count from 1. Both recorders answer false in pass 1 and the value store is empty, so no
  // second round follows.
  EXPECT_EQ(m_log, (std::vector<std::pair<char, unsigned>>{{'a', 1}, {'b', 1}}));
  EXPECT_TRUE(m_messages.empty());
}

// The later instrument's wish for more is honoured: every one runs in every
// pass, in list order, until a round stores nothing.
TEST_F(InstrumentSet, RunsEveryInstrumentInEveryPassWhileOneAsksForMore) {
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  CRecordingInstrument a(set, m_values, m_log, 'a');
  // The asking instrument sits in the middle on purpose: a has already run when b asks, and c
  // comes after it. Both must still be called again in the next pass.
  CRecordingInstrument b(set, m_values, m_log, 'b', {1, 2});
  CRecordingInstrument c(set, m_values, m_log, 'c');
  for (auto* i : {&a, &b, &c}) set.Register(i);
  set.RunPasses();
  // Three instruments times three passes. Pass 3 runs because b asked during pass 2, and it is the
  // last since nobody asks in it.
  EXPECT_EQ(m_log, (std::vector<std::pair<char, unsigned>>{
                       {'a', 1}, {'b', 1}, {'c', 1}, {'a', 2}, {'b', 2}, {'c', 2}, {'a', 3}, {'b', 3}, {'c', 3}}));
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(InstrumentSet, StopsASelfDependentValueAtTheCapWithOneMessage) {
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  // This one answers true in every pass, so only the cap can end the loop.
  CRecordingInstrument loop(set, m_values, m_log, 'l', {}, true);
  set.Register(&loop);
  set.RunPasses();
  // One recorder is called once per pass, so 64 entries mean 64 passes. The assertion also keeps
  // back() off an empty log.
  ASSERT_EQ(m_log.size(), 64u);
  EXPECT_EQ(m_log.back().second, 64u);
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text,
            L"C2ndLevelInstrumentSet::RunPasses(): derived values still change after 64 passes; a derived value "
            L"depends on itself.\n");
  EXPECT_EQ(m_messages[0].category, PrWin::Detail);
  EXPECT_EQ(m_messages[0].style, PrWin::Warning);
}

// Only rows of the instrument's own id; each key once.
TEST_F(InstrumentSet, CollectsTheOutputKeysOfItsInstrumentId) {
  ASSERT_TRUE(LoadServer("<TIpParamAndStore>: {\r\n"
                         "\t1 10201 3 -1 12 -1 0 0 0 0 0\r\n"
                         "\t1 10201 3 -1 11 -1 0 0 0 0 0\r\n"
                         "\t1 10202 3 -1 13 -1 0 0 0 0 0\r\n"
                         "}\r\n"));
  CTobrekkLearnStore learn(m_values, -1);
  C2ndLevelInstrumentSet set(m_values, learn);
  // The first member has id 10201, which matches the first two rows of the table.
  const C2ndLevelInstrument& calc = *set.Instruments().front();
  // Loading the table and building the set are not enough; the keys appear only after
  // CollectOutputKeys().
  EXPECT_TRUE(calc.OutputKeys().empty());
  set.CollectOutputKeys();
  std::vector<QClavis> keys;
  for (const auto& entry : calc.OutputKeys()) {
    keys.push_back(entry.first);
    EXPECT_NE(entry.second, nullptr);
  }
  // The rows name 12 before 11, yet 11 comes first here: the keys come out in key order, not in
  // row order.
  EXPECT_EQ(keys, (std::vector<QClavis>{QClavis(1, 10201, 3, -1, 11, -1), QClavis(1, 10201, 3, -1, 12, -1)}));
  // Id 10202 has one row and id 10101 has none, which leaves its key list empty.
  EXPECT_EQ(set.Instruments()[1]->OutputKeys().size(), 1u);
  EXPECT_TRUE(set.Instruments()[2]->OutputKeys().empty());
}

}  // namespace secondleveltest
