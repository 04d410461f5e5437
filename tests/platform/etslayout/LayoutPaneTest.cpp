// The arrangement of pane trees as a pure function: sizes in, rectangles out.
#include <gtest/gtest.h>

#include <etslayout/etslayout.h>

#include <map>

namespace {

using namespace ETSLayout;

// One dialog unit is one pixel in both directions.
const CLayoutPane::Units kUnitPixels{4, 8};

// Fixed control sizes by ID, so that a pane tree can be measured without any window.
struct Sizes {
  std::map<UINT, SIZE> sizes;
  // The function keeps a pointer to this object, which therefore has to outlive it. An ID without
  // a size makes at() throw instead of passing as 0 x 0.
  CLayoutPane::SizeOf Fn() const {
    return [this](UINT id) { return sizes.at(id); };
  }
};

// A missing ID records a failure and gives an empty rectangle, so the test runs on and reports its
// other checks too.
RECT Find(const std::vector<CLayoutPane::Placement>& placements, UINT id) {
  for (const auto& p : placements)
    if (p.id == id)
      return p.rect;
  ADD_FAILURE() << "no placement for " << id;
  return RECT{};
}

bool Same(const RECT& a, const RECT& b) { return EqualRect(&a, &b) != FALSE; }

// Returns a result instead of a bool so that a failure prints the rectangle found beside the one
// expected.
testing::AssertionResult Is(const RECT& got, LONG l, LONG t, LONG r, LONG b) {
  if (got.left == l && got.top == t && got.right == r && got.bottom == b)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "(" << got.left << ", " << got.top << ", " << got.right << ", "
                                     << got.bottom << ") instead of (" << l << ", " << t << ", " << r
                                     << ", " << b << ")";
}

}  // namespace

TEST(PaneArrangement, AGrowingItemTakesTheRoomBesideAFixedColumn) {
  Sizes s{{{1, {100, 60}}, {2, {50, 14}}, {3, {50, 14}}}};
  CLayoutPane tree = CLayoutPane(Horizontal).Item(1, GrowBoth).Add(CLayoutPane(Vertical).Item(2).Item(3));
  const SIZE natural = tree.NaturalSize(kUnitPixels, s.Fn());
  EXPECT_EQ(natural.cx, 100 + kGap + 50);
  // The item's 60 is the height that counts, as the column needs only 14 + 4 + 14 = 32.
  EXPECT_EQ(natural.cy, 60);

  // The room is 254 wide. Less the column's 50 and the gap of 4, item 1 gets 200 and ends at 210.
  // Panes get no placement of their own, so three controls give three entries.
  const auto placed = tree.Arrange(RECT{10, 20, 264, 180}, kUnitPixels, s.Fn());
  ASSERT_EQ(placed.size(), 3u);
  EXPECT_TRUE(Is(Find(placed, 1), 10, 20, 210, 180));
  EXPECT_TRUE(Is(Find(placed, 2), 214, 20, 264, 34));
  EXPECT_TRUE(Is(Find(placed, 3), 214, 38, 264, 52));
}

// Room splits in equal shares; the last grower takes what does not divide.
TEST(PaneArrangement, ExtraRoomIsSharedAndTheRemainderGoesToTheLastGrower) {
  Sizes s{{{1, {10, 10}}, {2, {10, 10}}, {3, {10, 10}}}};
  CLayoutPane tree = CLayoutPane(Horizontal).Item(1, GrowWidth).Item(2).Item(3, GrowWidth);
  // Five pixels are left over for two growers: item 1 takes 2 and is 12 wide, item 3 takes 3 and
  // is 13 wide. Item 2 only moves.
  const auto placed = tree.Arrange(RECT{0, 0, 10 + 4 + 10 + 4 + 10 + 5, 30}, kUnitPixels, s.Fn());
  EXPECT_TRUE(Is(Find(placed, 1), 0, 0, 12, 10));
  EXPECT_TRUE(Is(Find(placed, 2), 16, 0, 26, 10));
  EXPECT_TRUE(Is(Find(placed, 3), 30, 0, 43, 10));
}

TEST(PaneArrangement, SpacersBringTheirLengthAndAStretchTakesTheRest) {
  Sizes s{{{1, {40, 12}}, {2, {40, 12}}, {3, {30, 14}}}};
  CLayoutPane tree = CLayoutPane(Vertical).Item(1).Space(10).Item(2).Stretch().Item(3);
  // The fixed parts need 12 + 4 + 10 + 12 + 4 + 14 = 56, so the stretch gets 4, 44 and 194. A
  // spacer adds its length to the one gap between its neighbours and brings no second gap.
  for (int height : {60, 100, 250}) {
    const auto placed = tree.Arrange(RECT{0, 0, 80, height}, kUnitPixels, s.Fn());
    const RECT top = Find(placed, 1);
    const RECT middle = Find(placed, 2);
    const RECT bottom = Find(placed, 3);
    EXPECT_EQ(middle.top - top.bottom, kGap + 10) << height;
    EXPECT_EQ(bottom.bottom, std::max(height, 12 + 4 + 10 + 12 + 4 + 14)) << height;
    EXPECT_EQ(bottom.bottom - bottom.top, 14) << height;
  }
}

TEST(PaneArrangement, AGroupIsSizedAroundItsPaneAndAnIndentationIsKept) {
  // The group box is given as 0 x 0, so its rectangle can only come from the pane inside it.
  Sizes s{{{10, {0, 0}}, {11, {60, 10}}, {12, {60, 10}}, {20, {70, 10}}, {21, {70, 10}}}};
  CLayoutPane tree = CLayoutPane(Vertical)
                   .Group(10, CLayoutPane(Vertical).Item(11).Item(12))
                   .Item(20)
                   .Item(21, GrowNone, 10);
  const auto placed = tree.Arrange(RECT{0, 0, 200, 120}, kUnitPixels, s.Fn());
  const RECT group = Find(placed, 10);
  // Across, the group takes the full 200 although its items do not grow. Down, it takes only its
  // frame, two items and the gap.
  EXPECT_TRUE(Is(group, 0, 0, 200, kGroupTop + 10 + kGap + 10 + kGroupBottom));
  EXPECT_TRUE(Is(Find(placed, 11), kGroupSide, kGroupTop, kGroupSide + 60, kGroupTop + 10));
  EXPECT_TRUE(Is(Find(placed, 12), kGroupSide, kGroupTop + 14, kGroupSide + 60, kGroupTop + 24));
  const RECT check = Find(placed, 20);
  const RECT indented = Find(placed, 21);
  // The indentation moves the item to the right and does not take anything off its width.
  EXPECT_EQ(indented.left - check.left, 10);
  EXPECT_EQ(indented.right - indented.left, 70);
  EXPECT_EQ(check.top, group.bottom + kGap);
}

// Less room than the tree needs: the controls keep their sizes and overflow
// instead of lying on each other.
TEST(PaneArrangement, TooLittleRoomKeepsTheNaturalSizes) {
  Sizes s{{{1, {100, 60}}, {2, {50, 14}}}};
  CLayoutPane tree = CLayoutPane(Horizontal).Item(1, GrowBoth).Item(2);
  const auto placed = tree.Arrange(RECT{0, 0, 20, 20}, kUnitPixels, s.Fn());
  EXPECT_TRUE(Is(Find(placed, 1), 0, 0, 100, 60));
  // Item 2 starts at 100 + 4, far outside the 20 pixels of room.
  EXPECT_TRUE(Is(Find(placed, 2), 104, 0, 154, 14));
}

TEST(PaneArrangement, DialogUnitsScaleSpacingAndTheResultDependsOnTheSizeAlone) {
  Sizes s{{{1, {30, 10}}, {2, {30, 10}}}};
  const CLayoutPane::Units units{6, 13};  // as a font of 6 x 13 base units gives
  CLayoutPane tree = CLayoutPane(Horizontal).Item(1, GrowWidth).Space(8).Item(2);
  const auto small = tree.Arrange(RECT{0, 0, 100, 40}, units, s.Fn());
  // Horizontal units are scaled by 6 / 4, so the gap of 4 and the spacer of 8 come to 12 * 6 / 4 =
  // 18 pixels.
  EXPECT_EQ(Find(small, 2).left - Find(small, 1).right, MulDiv(kGap + 8, 6, 4));
  // The result is dropped on purpose: the large arrangement must leave nothing in the tree that
  // changes the next small one.
  tree.Arrange(RECT{0, 0, 700, 500}, units, s.Fn());
  const auto again = tree.Arrange(RECT{0, 0, 100, 40}, units, s.Fn());
  ASSERT_EQ(small.size(), again.size());
  for (size_t i = 0; i < small.size(); ++i)
    EXPECT_TRUE(Same(small[i].rect, again[i].rect));
  // The IDs come in the order in which they were added, and the spacer contributes none.
  EXPECT_EQ(tree.ControlIds(), (std::vector<UINT>{1, 2}));
}
