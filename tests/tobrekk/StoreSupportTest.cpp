// The numeric fields of configuration entries and the owner check of the
// value store interface.
#include <gtest/gtest.h>

#include <string>
#include <thread>

#include "support/MessageCapture.h"
#include "tobrekk/tobrekk.h"

namespace storesupporttest {

TEST(SeaEntries, NumbersReadWithTheStreamsDefaultRules) {
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  CResourceEntry* entry = sea.CreateEntry(L"Numbers");
  ASSERT_NE(entry, nullptr);
  // The number is read as far as it goes: " 42abc" skips the blank and stops at the first letter,
  // giving 42, while "abc" gives 0.
  const wchar_t* texts[] = {L" 42abc", L"abc", L"1", L"0", L"true", L"2", L"-7"};
  for (std::size_t i = 0; i < std::size(texts); ++i)
    entry->WertNeuSetzen(texts[i], i);

  struct Case {
    std::size_t field;
    int integer;
    bool flag;
  };
  // Only the text 1 gives a true flag. Without boolalpha a stream accepts just 0 and 1 for a bool,
  // so 2, 42 and -7 fail and the word "true" is not read. Field 99 was not set and gives the same
  // defaults as unreadable text.
  const Case cases[] = {{0, 42, false}, {1, 0, false}, {2, 1, true}, {3, 0, false},
                        {4, 0, false},  {5, 2, false}, {6, -7, false}, {99, 0, false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SeaEntryInt(*entry, c.field), c.integer) << c.field;
    EXPECT_EQ(SeaEntryBool(*entry, c.field), c.flag) << c.field;
  }
}

TEST(SeaEntries, SettingAnIntegerCreatesTheEntryOnce) {
  CResourceSea sea;
  ASSERT_TRUE(sea.Create());
  // The return value is 2 when the call had to create the entry and 1 when it changed an existing
  // one.
  EXPECT_EQ(SeaSetEntryInt(sea, L"Depth", -7, 0), 2);
  EXPECT_EQ(std::wstring(sea.FindEntry(L"Depth")->EintragText(0)), L"-7");
  EXPECT_EQ(SeaSetEntryInt(sea, L"Depth", 12, 1), 1);
  EXPECT_EQ(std::wstring(sea.FindEntry(L"Depth")->EintragText(1)), L"12");
  EXPECT_EQ(std::wstring(sea.FindEntry(L"Depth")->EintragText(0)), L"-7");
}

// The smallest store: counts the calls of its slots.
class CountingStore : public CValueStoreBase {
public:
  // The name given to the base is how a message about this store identifies it.
  CountingStore() : CValueStoreBase(L"CountingStore") {}

  void DismissValues() override {
    // Checks the calling thread against the owner's; DismissHistory below only records its call.
    OnOwnerThread();
    m_calls += L"values ";
  }
  void DismissHistory() override { m_calls += L"history "; }
  // This and the following overrides do nothing; they are here so that the class can be
  // instantiated.
  void DeleteEntriesOfMode(int, Tobrekk::sequencer_events_t) override {}
  void DumpTables() const override {}
  bool empty(int) const override { return true; }
  bool empty() const override { return true; }
  bool AverageHistory(bool, TobrekkValueStore::history_average_mode_t) override { return false; }
  void CopyToHistoryStore(int) override {}

  std::wstring m_calls;
};

class ValueStoreBase : public pellarintest::MessageTest {};

TEST_F(ValueStoreBase, PurgeDismissesValuesThenHistoryAndDepthsStartOffAndOne) {
  CountingStore store;
  EXPECT_EQ(store.HistoryDepth(), 0u);
  EXPECT_EQ(store.MovingAverageDepth(), 1u);
  store.PurgeStore();
  EXPECT_EQ(store.m_calls, L"values history ");
  store.SetHistoryDepth(5);
  store.SetMovingAverageDepth(3);
  EXPECT_EQ(store.HistoryDepth(), 5u);
  EXPECT_EQ(store.MovingAverageDepth(), 3u);
  EXPECT_TRUE(m_messages.empty());
}

TEST_F(ValueStoreBase, AChangeOnAnotherThreadIsReportedOncePerStore) {
  CountingStore store;
  // Two calls from a foreign thread give one message. The join comes before the messages are read,
  // so both calls are finished by then.
  std::thread([&] {
    store.PurgeStore();
    store.SetHistoryDepth(2);
  }).join();
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].category, PrWin::Configuration);
  EXPECT_EQ(m_messages[0].style, PrWin::Error);
  EXPECT_NE(m_messages[0].text.find(L"CountingStore"), std::wstring::npos);
  store.PurgeStore();
  EXPECT_EQ(m_messages.size(), 1u) << "the owner's own calls are quiet";
  CountingStore other;
  // A new store has not reported yet, so its first foreign call adds a second message although the
  // first store has gone quiet.
  std::thread([&] { other.DismissValues(); }).join();
  EXPECT_EQ(m_messages.size(), 2u) << "each store reports for itself";
}

}  // namespace storesupporttest
