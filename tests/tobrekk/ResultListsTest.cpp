// The result shop's error lists: ordered copies with the records of their
// codes, the codes of a step, the limit on the number of errors, merging a
// list from elsewhere with new priorities, and the dump.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "ResultShopSupport.h"

namespace resultshoptest {

namespace {

using Entries = std::vector<CResultShop::error_entry_t>;

std::vector<int> ModesOf(const Entries& entries) {
  std::vector<int> modes;
  for (const auto& e : entries)
    modes.push_back(e.key.Mode());
  return modes;
}

std::vector<int> CodesOf(const Entries& entries) {
  std::vector<int> codes;
  for (const auto& e : entries)
    codes.push_back(e.error.code());
  return codes;
}

// Codes 1 to 60 with the priorities 1 to 60.
std::string RankedCodes() {
  std::string rows = "<TErrorCode>: {\r\n";
  for (int i = 1; i <= 60; ++i)
    rows += "\t" + std::to_string(i) + " " + std::to_string(1000 + i) + " E" + std::to_string(i) + " " +
            std::to_string(i) + " 5 0\r\n";
  return rows + "}\r\n";
}

TEST_F(ResultShopTest, CopiesCarryTheRecordsOfTheirCodes) {
  Load(kShopTables);
  CResultShop shop;
  Add(shop, Key(2), 12, 1.5f, 1.0f, 0.25f);
  Add(shop, Key(2), 99);
  Entries out;
  EXPECT_FALSE(shop.GetErrors(out, CResultShop::sort_map_order, 2));  // 99 has no record
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].key, Key(2));
  EXPECT_EQ(out[0].error.value(), 1.5f);
  EXPECT_EQ(out[0].error.id(), 0);
  EXPECT_EQ(out[0].code.ext_code, 1012);
  EXPECT_EQ(std::wstring(out[0].code.text), L"Overheat");
  EXPECT_EQ(out[0].code.priority, 3);
  EXPECT_EQ(out[0].code.group, 5);
  EXPECT_EQ(out[1].code.ext_code, 99);
  EXPECT_EQ(std::wstring(out[1].code.text), L"");
  EXPECT_EQ(out[1].code.priority, -1);
  EXPECT_EQ(out[1].code.group, -1);

  // A default record.
  const CResultShop::error_entry_t blank;
  EXPECT_EQ(blank.key, QClavis(-1, -1, -1, -1, -1, -1));
  EXPECT_EQ(blank.code.ext_code, 0);
  EXPECT_EQ(blank.code.priority, -1);
  EXPECT_EQ(blank.code.group, -1);
  EXPECT_EQ(blank.code.shadow_group, 0);

  // An unknown sorting leaves the vector as it was.
  out.resize(5);
  EXPECT_FALSE(shop.GetErrors(out, static_cast<CResultShop::error_sorting_t>(3), 2));
  EXPECT_EQ(out.size(), 5u);

  Add(shop, Key(3), 12);
  EXPECT_TRUE(shop.GetErrors(out, CResultShop::sort_priority, 3));
  EXPECT_EQ(out.size(), 1u);
}

TEST_F(ResultShopTest, PriorityOrdersTheCopies) {
  Load(kShopTables);
  CResultShop shop;
  // Signal and instrument ascending after the priority, the larger
  // exceedance first, above or below the limit.
  Add(shop, Key(2, 1003, 4, 1), 12, 2.0f, 1.0f);  // exceedance 1
  Add(shop, Key(2, 1003, 5, 1), 12, 0.0f, 3.0f);  // exceedance 3
  Add(shop, Key(2, 1002, 4, 1), 12);
  Add(shop, Key(2, 1001, 4, 2), 12);
  Add(shop, Key(2, 1001, 4, 3), 40);  // priority 8
  Add(shop, Key(2, 1001, 4, 4), 99);  // priority -1, behind priority 0
  Add(shop, Key(2, 1001, 4, 5), 77);  // priority 0
  Entries out;
  EXPECT_FALSE(shop.GetErrors(out, CResultShop::sort_priority, -1));
  std::vector<QClavis> keys;
  for (const auto& e : out)
    keys.push_back(e.key);
  const std::vector<QClavis> expected = {Key(2, 1001, 4, 3), Key(2, 1002, 4, 1), Key(2, 1003, 5, 1),
                                         Key(2, 1003, 4, 1), Key(2, 1001, 4, 2), Key(2, 1001, 4, 5),
                                         Key(2, 1001, 4, 4)};
  EXPECT_EQ(keys, expected);

  // External sort: map order whatever is asked.
  shop.SetExternalSort(true);
  EXPECT_FALSE(shop.GetErrors(out, CResultShop::sort_priority, -1));
  EXPECT_EQ(out.front().key, Key(2, 1001, 4, 2));
  EXPECT_FALSE(shop.GetErrors(out, static_cast<CResultShop::error_sorting_t>(3), -1));
  EXPECT_EQ(out.size(), 7u);
}

TEST_F(ResultShopTest, FunctionStepsComeFirstInDescendingOrder) {
  Load(kShopTables);
  CResultShop shop;
  for (int mode : {7, 2, 5})
    Add(shop, Key(mode), 12);
  Add(shop, Key(5, 1002), 40);
  Entries out;
  EXPECT_TRUE(shop.GetErrors(out, CResultShop::sort_mode_priority, -1));
  EXPECT_EQ(ModesOf(out), (std::vector<int>{7, 5, 5, 2}));
  EXPECT_EQ(CodesOf(out), (std::vector<int>{12, 40, 12, 12}));  // the priority order stays inside a step
  shop.FunctionModesFirst(false);
  EXPECT_TRUE(shop.GetErrors(out, CResultShop::sort_mode_priority, -1));
  EXPECT_EQ(ModesOf(out), (std::vector<int>{2, 5, 5, 7}));
}

TEST_F(ResultShopTest, TheCodesOfAStepOncePerCodeByPriority) {
  Load(kShopTables);
  CResultShop shop;
  Add(shop, Key(2, 1002), 12);
  Add(shop, Key(2, 1001), 12);
  Add(shop, Key(2, 1003), 40);
  Add(shop, Key(3), 50);
  std::vector<int> codes = {1, 2, 3, 4, 5};
  shop.FehlercodesHolen(codes, 2);
  EXPECT_EQ(codes, (std::vector<int>{1040, 1012}));
  shop.FehlercodesHolen(codes, -1);
  EXPECT_EQ(codes, (std::vector<int>{1040, 1012, 1050}));
  shop.FehlercodesHolen(codes, 4);
  EXPECT_TRUE(codes.empty());
}

TEST_F(ResultShopTest, KickingOutSpreadsOverTheStepsAndKeepsHighPriorities) {
  Load(kShopTables.substr(0, kShopTables.find("<TErrorCode>")) + RankedCodes());
  // 60 errors of one step: the ten of lowest priority go.
  CResultShop one;
  for (int code = 60; code >= 1; --code)
    Add(one, Key(2, 1000 + code), code);
  EXPECT_EQ(one.KickOutErrors(), 10u);
  std::vector<int> kept = Codes(one);
  std::sort(kept.begin(), kept.end());
  ASSERT_EQ(kept.size(), 50u);
  EXPECT_EQ(kept.front(), 11);
  EXPECT_EQ(kept.back(), 60);
  EXPECT_EQ(one.KickOutErrors(), 0u);

  // One error in each of 60 steps: each is its step's best and stays.
  CResultShop spread;
  for (int mode = 1; mode <= 60; ++mode)
    Add(spread, Key(mode), mode);
  EXPECT_EQ(spread.KickOutErrors(), 0u);
  EXPECT_EQ(spread.ErrorList().size(), 60u);

  // Two steps of 30 with the same priorities: five go from each.
  CResultShop two;
  for (int code = 1; code <= 30; ++code) {
    Add(two, Key(2, 1000 + code), code);
    Add(two, Key(3, 1000 + code), code);
  }
  EXPECT_EQ(two.KickOutErrors(), 10u);
  EXPECT_EQ(std::distance(two.FindErrorsForMode(2).first, two.FindErrorsForMode(2).second), 25);
  EXPECT_EQ(std::distance(two.FindErrorsForMode(3).first, two.FindErrorsForMode(3).second), 25);

  // Unlimited keeps everything.
  CResultShop unlimited;
  unlimited.SetErrorCount(0, 1);
  for (int code = 1; code <= 60; ++code)
    Add(unlimited, Key(2, 1000 + code), code);
  EXPECT_EQ(unlimited.KickOutErrors(), 0u);
}

TEST_F(ResultShopTest, AForeignListIsMergedWithNewPriorities) {
  // C (30) is in the shop with priorities 3 to 8; A (10) and B (20) are new.
  Load(kShopTables.substr(0, kShopTables.find("<TErrorCode>")) +
       "<TErrorCode>: {\r\n\t10 110 A 0 5 0\r\n\t20 120 B 0 5 0\r\n\t30 130 C 3 5 0\r\n\t31 131 D 8 5 0\r\n"
       "\t32 132 E 1 5 0\r\n}\r\n");
  using foreign_t = std::vector<std::pair<const QClavis, TobrekkStoreError>>;
  auto entry = [](int mode, int code) {
    return std::pair<const QClavis, TobrekkStoreError>(
        Key(mode), TobrekkStoreError(code, CMeasuringUnit(cuVolt), 3.0f, 1.0f, 0.0f, MetricData::positions_t(), -1));
  };
  CResultShop shop;
  Add(shop, Key(1), 30);
  Add(shop, Key(1, 1002), 31);
  EventLog log;
  foreign_t entries;
  entries.push_back(entry(2, 10));
  entries.push_back(entry(2, 20));
  entries.push_back(entry(2, 30));
  EXPECT_TRUE(shop.UnifyAndRePriorize(entries));
  EXPECT_EQ(entries[0].second.id(), 10);
  EXPECT_EQ(entries[1].second.id(), 9);
  EXPECT_EQ(entries[2].second.id(), -1);
  EXPECT_EQ(Codes(shop), (std::vector<int>{30, 31, 10, 20}));
  EXPECT_EQ(log.events.size(), 2u);
  // The priorities hold in the process-wide store.
  const CQtParamInstance params;
  EXPECT_EQ(params.ErrorCode().find(QIdx1(10))->second.priority, 10);
  EXPECT_EQ(params.ErrorCode().find(QIdx1(20))->second.priority, 9);
  Entries out;
  shop.GetErrors(out, CResultShop::sort_priority, -1);
  EXPECT_EQ(CodesOf(out), (std::vector<int>{10, 20, 31, 30}));

  // After the first match new entries rank below the lowest priority: from
  // a lowest priority of 1 they get 0 and -1 and are not added.
  CResultShop low;
  Add(low, Key(1), 32);
  foreign_t after;
  after.push_back(entry(2, 32));
  after.push_back(entry(2, 10));
  after.push_back(entry(2, 20));
  EXPECT_TRUE(low.UnifyAndRePriorize(after));
  EXPECT_EQ(after[1].second.id(), 0);
  EXPECT_EQ(after[2].second.id(), -1);
  EXPECT_EQ(Codes(low), std::vector<int>{32});

  // No match at all: 1000, 999, ...
  CResultShop empty;
  foreign_t none;
  none.push_back(entry(2, 10));
  none.push_back(entry(3, 20));
  EXPECT_TRUE(empty.UnifyAndRePriorize(none));
  EXPECT_EQ(none[0].second.id(), 1000);
  EXPECT_EQ(none[1].second.id(), 999);
  EXPECT_EQ(empty.ErrorList().size(), 2u);

  // An entry that carries an id refuses the list.
  foreign_t stamped;
  stamped.push_back(entry(2, 10));
  stamped.push_back(entry(2, 20));
  stamped.back().second.id() = 4;
  EXPECT_FALSE(empty.UnifyAndRePriorize(stamped));
  EXPECT_EQ(stamped[0].second.id(), -1);
  EXPECT_EQ(empty.ErrorList().size(), 2u);
  foreign_t nothing;
  EXPECT_TRUE(empty.UnifyAndRePriorize(nothing));
}

TEST_F(ResultShopTest, TheDumpListsEveryErrorButCodeZero) {
  Load(kShopTables);
  CResultShop shop;
  Add(shop, QClavis(3, 100, 1, 2, 5, 9), 12, 1.5f, 1.0f, 0.25f);
  Add(shop, QClavis(3, 101, 1, 2, 5, 9), 0);
  Add(shop, QClavis(4, 100, 1, 2, 6, 9), 99);
  m_messages.clear();
  shop.ReportErrors();
  const std::vector<std::wstring> expected = {
      L"\n-- Errors ..\n",
      L"12 1012 Overheat 1.500000 1.000000 0.250000 Q: 3 100 1 2 5\n",
      L"Unknown ec: 99 Q: 4 100 1 2 6\n",
  };
  EXPECT_EQ(TextsOf(PrWin::Configuration), expected);
}

}  // namespace

}  // namespace resultshoptest
