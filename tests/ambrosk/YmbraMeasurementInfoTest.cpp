// Measurements found through the data server: the item's reset and copies,
// the container's pool (doubling, reuse, copies, moves) and the names of the
// result database's tables and columns.
#include <ambrosk/ambrosk.h>

#include <gtest/gtest.h>

#include <set>
#include <utility>
#include <vector>

namespace ymbrameasurementinfotest {

TEST(YmbraMeasurementInfoItem, ResetKeepsTheTextsAndTheTestKind) {
  CYmbraMeasurementInfoItem item;
  // The values of a new item are the starting point that Reset has to reproduce for Ident and
  // Time.
  EXPECT_EQ(item.Ident, -1);
  EXPECT_EQ(item.Time, 0);
  EXPECT_TRUE(item.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_EQ(item.GetRuntimeClass(), CYmbraMeasurementInfoItem::GetThisClass());
  item.Ident = 7;
  item.Time = 1700000000;
  item.Serial = L"S7";
  item.BenchName = L"P1";
  item.Result = 1;
  item.Ordinal = 3;
  item.TestKind = 4;
  item.TestProps = 5;
  item.ThisLast = false;
  // The copy is taken before Reset, so it still holds the nine changed values. Comparing it with
  // the item, and later with the assigned one, relies on an equality that looks at the contents
  // and not at the object.
  const CYmbraMeasurementInfoItem copy(item);
  EXPECT_EQ(copy, item);
  // Reset restores Ident -1, Time 0, Result 2, Ordinal 1, TestProps 0 and ThisLast true. Serial,
  // BenchName and TestKind survive, so a caller that reuses an item has to overwrite these three
  // or it carries the previous measurement's values along.
  item.Reset();
  EXPECT_EQ(item.Ident, -1);
  EXPECT_EQ(item.Time, 0);
  EXPECT_EQ(std::wstring(item.Serial), L"S7");
  EXPECT_EQ(std::wstring(item.BenchName), L"P1");
  EXPECT_EQ(item.Result, 2);
  EXPECT_EQ(item.Ordinal, 1);
  EXPECT_EQ(item.TestKind, 4);
  EXPECT_EQ(item.TestProps, 0);
  EXPECT_TRUE(item.ThisLast);
  CYmbraMeasurementInfoItem assigned;
  assigned = copy;
  EXPECT_EQ(assigned, copy);
  // Assigning an item to itself must leave its texts and numbers as they were.
  assigned = assigned;
  EXPECT_EQ(assigned, copy);
}

TEST(YmbraMeasurementInfoItemContainer, DoublesAndKeepsItsItems) {
  CYmbraMeasurementInfoItemContainer container;
  EXPECT_EQ(container.Capacity(), 128u);
  EXPECT_EQ(container.Count(), 0u);
  EXPECT_EQ(container.GetTimeZoneOffset(), -1);
  std::vector<CYmbraMeasurementInfoItem*> items;
  // Exactly 128 requests fill the first capacity without growing it. The 129th, after the loop, is
  // the one that doubles it to 256.
  for (int i = 0; i < 128; ++i) {
    items.push_back(container.RetrieveInstance());
    items.back()->Ident = i;
  }
  EXPECT_EQ(container.Capacity(), 128u);
  items.push_back(container.RetrieveInstance());
  EXPECT_EQ(container.Capacity(), 256u);
  EXPECT_EQ(container.Count(), 129u);
  // Pointers handed out before the growth must still be the container's own slots, so growing may
  // add slots but may not relocate the existing ones.
  for (int i = 0; i < 128; ++i) {
    ASSERT_EQ(container[i], items[i]) << "an item stays where it was";
    EXPECT_EQ(container[i]->Ident, i);
  }
  // A set drops duplicates, so 129 entries mean that no slot was handed out twice.
  EXPECT_EQ(std::set<CYmbraMeasurementInfoItem*>(items.begin(), items.end()).size(), 129u);

  // ReturnAll only takes the count back to 0. The 256 slots stay, and the next request gets slot 0
  // again with the Ident 0 the loop wrote into it, not the -1 of a new item.
  container.ReturnAll();
  EXPECT_EQ(container.Count(), 0u);
  EXPECT_EQ(container.Capacity(), 256u);
  CYmbraMeasurementInfoItem* again = container.RetrieveInstance();
  EXPECT_EQ(again, items[0]);
  EXPECT_EQ(again->Ident, 0) << "the caller resets it";
}

TEST(YmbraMeasurementInfoItemContainer, CopiesAndMoves) {
  CYmbraMeasurementInfoItemContainer container;
  container.SetTimeZoneOffset(60);
  for (const wchar_t* serial : {L"A", L"B", L"C"}) {
    CYmbraMeasurementInfoItem* item = container.RetrieveInstance();
    item->Reset();
    item->Serial = serial;
  }
  const CYmbraMeasurementInfoItemContainer copy(container);
  EXPECT_EQ(copy.Capacity(), 128u);
  EXPECT_EQ(copy.Count(), 3u);
  EXPECT_EQ(copy.GetTimeZoneOffset(), 60);
  // Different addresses with equal contents show that the copy owns its items and does not share
  // the source's slots.
  for (std::uint64_t i = 0; i < 3; ++i) {
    EXPECT_NE(copy[i], container[i]);
    EXPECT_EQ(*copy[i], *container[i]);
  }
  CYmbraMeasurementInfoItemContainer assigned;
  // The target already holds an item, so the assignment has to replace it. Appending would give a
  // count of 4 and leave "gone" in slot 0.
  assigned.RetrieveInstance()->Serial = L"gone";
  assigned = container;
  EXPECT_EQ(assigned.Count(), 3u);
  EXPECT_EQ(std::wstring(assigned[0]->Serial), L"A");

  // The address of slot 0 is followed through both moves. It must come out unchanged in the final
  // target, because a move hands over the slots and does not copy the items.
  const CYmbraMeasurementInfoItem* first = container[0];
  CYmbraMeasurementInfoItemContainer moved(std::move(container));
  EXPECT_EQ(moved[0], first);
  EXPECT_EQ(moved.Count(), 3u);
  EXPECT_EQ(moved.GetTimeZoneOffset(), 60);
  // The source serves again from fresh slots.
  EXPECT_EQ(container.Count(), 0u);  // NOLINT(bugprone-use-after-move)
  EXPECT_EQ(container.Capacity(), 128u);
  CYmbraMeasurementInfoItem* fresh = container.RetrieveInstance();
  ASSERT_NE(fresh, nullptr);
  EXPECT_EQ(fresh->Ident, -1);
  EXPECT_EQ(container.Count(), 1u);

  CYmbraMeasurementInfoItemContainer target;
  target = std::move(moved);
  EXPECT_EQ(target[0], first);
  // Move assignment has to leave its source as usable as move construction does: back at 128 slots
  // and able to hand one out.
  EXPECT_EQ(moved.Capacity(), 128u);  // NOLINT(bugprone-use-after-move)
  EXPECT_NE(moved.RetrieveInstance(), nullptr);
}

TEST(ResultDbTableInfo, Names) {
  struct Case {
    const wchar_t* name;
    const wchar_t* expected;
  };
  // Table names carry their schema and column names their brackets. Two accessors of
  // CResultDbTableInfo give the same column, [Property], so a renamed column concerns both.
  const Case cases[] = {
      {CResultDbTableInfo::MainDataTableName(), L"dbo.MainData"},
      {CResultDbTableInfo::MainDataIdentColumnName(), L"[PkIdent]"},
      {CResultDbTableInfo::MainDataPropertyColumnName(), L"[Property]"},
      {CResultDbTableInfo::MainDataTestPropsColumnName(), L"[Property]"},
      {CResultDbTableInfo::MainDataBenchColumnName(), L"[TestBench]"},
      {CResultDbTableInfo::LineIdTableName(), L"dbo.FactoryID"},
      {CResultDbTableInfo::MeasureKindTableName(), L"dbo.TestKindID"},
      {CResultDbTableInfo::ModesPerMsmtTableName(), L"dbo.ModesPerMeasurement"},
      {COstrelTaleInfo::LineIdTableName(), L"dbo.FactoryID"},
      {COstrelTaleInfo::MainDataTestPropsColumnName(), L"[Property]"},
      {COstrelTaleInfo::FilenamesTableName(), L"dbo.Files"},
  };
  for (const Case& c : cases)
    EXPECT_STREQ(c.name, c.expected);
  EXPECT_EQ(CResultDbTableInfo::TimeShift, 0);
  EXPECT_EQ(COstrelTaleInfo::TimeShift, 0);
}

}  // namespace ymbrameasurementinfotest
