// Three-dimensional items, vector arrays and grids with the vectors along
// either screen axis: visual axes, lookups by position and index, lines and
// cross-sections, growing arrays, shifting and transposing grids.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "VisDataTestSupport.h"

namespace undravatest {

namespace {

// Sample k of vector r holds 100 r + k.
std::vector<float> Row(int r, std::uint64_t n = 10) {
  std::vector<float> row(n);
  for (std::uint64_t k = 0; k < n; ++k)
    row[k] = 100.0f * r + static_cast<float>(k);
  return row;
}

void Label(CVisDataItem& item) {
  item.SetName(L"Kaskade");
  item.XUnit() = CMeasuringUnit(cuHertz);
  item.YUnit() = CMeasuringUnit(cuRpm);
  item.ZUnit() = CMeasuringUnit(cuVolt);
}

// Ten samples over x (0, 10) in three vectors at 100, 200, 300.
std::unique_ptr<CVisData3dObject> MakeArray(bool xFirst) {
  auto a = std::make_unique<CVisDataArray>();
  EXPECT_TRUE(a->Prepare(10, 3));
  a->SetXDelta(0.0f, 1.0f);
  for (int r = 0; r < 3; ++r)
    EXPECT_TRUE(a->SetVector(r, Row(r).data(), 10, 100.0f * (r + 1)));
  a->ArrayCompleted();
  Label(*a);
  a->SetXFirst(xFirst);
  return a;
}

// The same samples in a grid whose rows lie at 100, 200, 300 over (100, 400).
std::unique_ptr<CVisData3dObject> MakeGrid(bool xFirst) {
  auto g = std::make_unique<CVisDataGrid>();
  EXPECT_TRUE(g->Prepare(10, 3));
  g->SetXDelta(0.0f, 1.0f);
  g->SetYDelta(100.0f, 100.0f);
  for (int r = 0; r < 3; ++r)
    EXPECT_TRUE(g->SetVector(r, Row(r).data(), 10));
  g->GridCompleted();
  Label(*g);
  g->SetXFirst(xFirst);
  return g;
}

struct Variant {
  const char* name;
  std::unique_ptr<CVisData3dObject> (*make)(bool);
  bool xFirst;
};

const Variant kVariants[] = {
    {"array, x first", MakeArray, true},
    {"array, x second", MakeArray, false},
    {"grid, x first", MakeGrid, true},
    {"grid, x second", MakeGrid, false},
};

}  // namespace

TEST(VisData3d, NewObjectsAndVisualAxes) {
  CVisDataArray a;
  CVisDataGrid g;
  EXPECT_EQ(a.DataType(), CVisDataItem::dtArray);
  EXPECT_EQ(g.DataType(), CVisDataItem::dtGrid);
  EXPECT_FALSE(a.IsValid());
  EXPECT_FALSE(g.IsValid());
  EXPECT_TRUE(a.XFirst());
  EXPECT_TRUE(g.XFirst());
  EXPECT_EQ(a.XDelta(), 1.0f);
  EXPECT_EQ(g.YDelta(), 1.0f);

  ASSERT_TRUE(g.Prepare(10, 3));
  EXPECT_TRUE(g.IsValid());
  EXPECT_EQ(g.DLen(), 30u);
  EXPECT_EQ(g.VXLen(), 10u);
  EXPECT_EQ(g.VYLen(), 3u);
  EXPECT_EQ(g.VXAxis(), CVisDataItem::daX);
  EXPECT_EQ(&g.VXRange(), &g.XRange());
  EXPECT_TRUE(g.IsIdxInside(9, 2));
  g.SetXFirst(false);
  EXPECT_EQ(g.VXLen(), 3u);
  EXPECT_EQ(g.VYLen(), 10u);
  EXPECT_EQ(g.VXAxis(), CVisDataItem::daY);
  EXPECT_EQ(g.VYAxis(), CVisDataItem::daX);
  EXPECT_EQ(&g.VXRange(), &g.YRange());
  EXPECT_EQ(&g.VYRange(), &g.XRange());
  EXPECT_FALSE(g.IsIdxInside(9, 2));
  EXPECT_TRUE(g.IsIdxInside(2, 9));

  g.SetXRange(0.0f, 10.0f);
  g.SetYRange(-1.0f, 1.0f);
  EXPECT_TRUE(g.IsInside(-1.0f, 10.0f)) << "visual x is y now; bounds included";
  EXPECT_FALSE(g.IsInside(5.0f, 0.0f));
  EXPECT_FALSE(CVisDataGrid().IsInside(0.5f, 0.5f)) << "an empty object has no inside";
}

TEST(VisData3d, PositionsAndLineIndexInAllVariants) {
  struct Case {
    float v;
    bool found;
    std::uint64_t index;
  };
  const std::vector<Case> xFirstArray = {
      {250.0f, true, 1}, {300.0f, true, 2}, {100.0f, true, 0}, {99.0f, false, 0}, {350.0f, false, 0}};
  const std::vector<Case> xFirstGrid = {
      {250.0f, true, 1}, {300.0f, true, 2}, {399.0f, true, 2}, {400.0f, true, 2}, {99.0f, false, 0}};
  // With the vectors shown vertically a line is a sample index over x.
  const std::vector<Case> xSecond = {
      {9.8f, true, 9}, {10.0f, true, 9}, {0.0f, true, 0}, {3.5f, true, 3}, {-0.1f, false, 0}};
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    const std::unique_ptr<CVisData3dObject> o = variant.make(variant.xFirst);
    const std::vector<Case>& cases = !variant.xFirst ? xSecond : o->DtIsGrid() ? xFirstGrid : xFirstArray;
    for (const Case& c : cases) {
      std::uint64_t index = 77;
      EXPECT_EQ(o->GetYIndex(c.v, index), c.found) << c.v;
      EXPECT_EQ(index, c.index) << c.v;
    }
    // The visual y position of line 1.
    EXPECT_EQ(o->Position(1), variant.xFirst ? 200.0f : 1.0f);
  }
}

TEST(VisData3d, ValuesByPositionInAllVariants) {
  const struct {
    const char* variant;
    float vx, vy;
    bool inside;
    float value;
  } cases[] = {
      {"array, x first", 3.4f, 250.0f, true, 103.0f},
      {"array, x first", 9.8f, 300.0f, true, 209.0f},
      {"array, x first", 3.0f, 99.0f, false, 0.0f},
      {"array, x first", 10.5f, 200.0f, false, 0.0f},
      {"grid, x first", 3.4f, 250.0f, true, 103.0f},
      {"grid, x first", 9.8f, 399.0f, true, 209.0f},
      {"grid, x first", 3.0f, 401.0f, false, 0.0f},
      {"grid, x first", -0.5f, 200.0f, false, 0.0f},
      // The row of an array is the last one at or below vx; a grid's is rounded.
      {"array, x second", 250.0f, 3.4f, true, 103.0f},
      {"array, x second", 300.0f, 9.8f, true, 209.0f},
      {"array, x second", 99.0f, 3.0f, false, 0.0f},
      {"array, x second", 200.0f, 10.5f, false, 0.0f},
      {"grid, x second", 200.0f, 3.4f, true, 103.0f},
      {"grid, x second", 250.0f, 3.4f, true, 203.0f},
      {"grid, x second", 390.0f, 9.8f, true, 209.0f},
      {"grid, x second", 50.0f, 3.0f, false, 0.0f},
  };
  for (const Variant& variant : kVariants) {
    for (const auto& c : cases) {
      if (std::string(c.variant) != variant.name)
        continue;
      SCOPED_TRACE(testing::Message() << variant.name << " at " << c.vx << ", " << c.vy);
      std::unique_ptr<CVisData3dObject> o = variant.make(variant.xFirst);
      float value = -1.0f;
      EXPECT_EQ(o->GetValueAt(c.vx, c.vy, value), c.inside);
      EXPECT_EQ(value, c.inside ? c.value : -1.0f);
      EXPECT_EQ(o->SetValueAt(c.vx, c.vy, -5.0f), c.inside);
      if (c.inside) {
        // The stored value lies where the index accessors find the original.
        const int r = static_cast<int>(c.value) / 100, k = static_cast<int>(c.value) % 100;
        float stored = 0.0f;
        ASSERT_TRUE(variant.xFirst ? o->GetValueAtIdx(k, r, stored) : o->GetValueAtIdx(r, k, stored));
        EXPECT_EQ(stored, -5.0f);
      }
    }
  }

  // Ten by ten over (0, 10) x (0, 10): 9.8 rounds to 10, which addresses column 9.
  CVisDataGrid g;
  ASSERT_TRUE(g.Prepare(10, 10));
  g.SetXDelta(0.0f, 1.0f);
  g.SetYDelta(0.0f, 1.0f);
  for (int r = 0; r < 10; ++r)
    g.SetVector(r, Row(r).data(), 10);
  float value = 0.0f;
  ASSERT_TRUE(g.GetValueAt(9.8f, 5.0f, value));
  EXPECT_EQ(value, 509.0f);
}

TEST(VisData3d, ValuesByIndexInAllVariants) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    std::unique_ptr<CVisData3dObject> o = variant.make(variant.xFirst);
    // Sample 9 of vector 2 is visual (9, 2) with x first, else (2, 9).
    const std::uint64_t i = variant.xFirst ? 9 : 2, j = variant.xFirst ? 2 : 9;
    float value = 0.0f;
    ASSERT_TRUE(o->GetValueAtIdx(i, j, value));
    EXPECT_EQ(value, 209.0f);
    EXPECT_TRUE(o->SetValueAtIdx(i, j, 7.5f)) << "true when the value was stored";
    EXPECT_EQ(o->Vector(2)[9], 7.5f);
    value = -1.0f;
    EXPECT_FALSE(o->GetValueAtIdx(j, i, value));
    EXPECT_EQ(value, -1.0f);
    EXPECT_FALSE(o->SetValueAtIdx(j, i, 1.0f));
    EXPECT_FALSE(o->SetValueAtIdx(o->VXLen(), 0, 1.0f));
  }
}

TEST(VisData3d, LinesAndCrossSectionsInAllVariants) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    const std::unique_ptr<CVisData3dObject> o = variant.make(variant.xFirst);
    const bool grid = o->DtIsGrid();

    CVisDataVector line;
    line.SetItemId(5);
    o->GetVector(1, line, true);
    if (variant.xFirst) {
      EXPECT_EQ(SamplesOf(line), Row(1));
      EXPECT_EQ(line.XRange(), Range(0.0f, 10.0f));
      EXPECT_EQ(line.YRange(), Range(100.0f, 109.0f));
    } else {
      EXPECT_EQ(SamplesOf(line), (std::vector<float>{1, 101, 201})) << "the cross-section at sample 1";
      // An array's cross-section runs over the positions; a grid's keeps its x range.
      EXPECT_EQ(line.XRange(), grid ? Range(0.0f, 10.0f) : Range(100.0f, 300.0f));
      EXPECT_EQ(line.YRange(), Range(1.0f, 201.0f));
    }
    EXPECT_EQ(line.ItemId(), -1) << "prepared: reset first";
    EXPECT_STREQ(line.Name(), L"Kaskade");
    EXPECT_EQ(line.XUnit().unit(), cuHertz);
    EXPECT_EQ(line.YUnit().unit(), cuVolt) << "the object's z unit";

    // Without preparing only the samples and the x range come; a
    // cross-section resets the target as it sizes it.
    CVisDataVector plain;
    plain.SetName(L"eigen");
    o->GetVector(2, plain, false);
    EXPECT_EQ(plain.DLen(), variant.xFirst ? 10u : 3u);
    EXPECT_EQ(plain[0], variant.xFirst ? 200.0f : 2.0f);
    EXPECT_STREQ(plain.Name(), variant.xFirst ? L"eigen" : L"");
    EXPECT_EQ(plain.YRange(), Range(0.0f, 1.0f));

    // A line outside the object: nothing beyond the reset.
    CVisDataVector outside = MakeVector({1, 2});
    o->GetVector(variant.xFirst ? 3 : 10, outside, false);
    EXPECT_EQ(SamplesOf(outside), (std::vector<float>{1, 2}));
    o->GetVector(variant.xFirst ? 3 : 10, outside, true);
    EXPECT_EQ(outside.DLen(), 0u);
  }
}

TEST(VisData3d, MaximumWithALine) {
  for (const Variant& variant : kVariants) {
    SCOPED_TRACE(variant.name);
    const std::unique_ptr<CVisData3dObject> o = variant.make(variant.xFirst);
    CVisDataVector target =
        variant.xFirst ? MakeVector({105, 105, 105, 105, 105, 105, 105, 105, 105, 105}) : MakeVector({0, 150, 0});
    o->MaxVector(1, target);
    EXPECT_EQ(SamplesOf(target), variant.xFirst ? (std::vector<float>{105, 105, 105, 105, 105, 105, 106, 107, 108, 109})
                                                : (std::vector<float>{1, 150, 201}));

    // A target shorter than the line, or a line outside, changes nothing.
    CVisDataVector shorter = MakeVector({-1, -1});
    o->MaxVector(1, shorter);
    EXPECT_EQ(SamplesOf(shorter), (std::vector<float>{-1, -1}));
    CVisDataVector longer = MakeVector({-1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1});
    o->MaxVector(variant.xFirst ? 3 : 10, longer);
    EXPECT_EQ(SamplesOf(longer), std::vector<float>(11, -1.0f));
  }
}

TEST(VisDataArray, PreparedFromAVector) {
  CVisDataVector v = MakeVector({1, 2, 3, 4}, 50.0f, 2.5f);
  v.XUnit() = CMeasuringUnit(cuHertz);
  v.YUnit() = CMeasuringUnit(cuPascal);
  v.SetScaleFactor(4.0f);
  CVisDataArray a;
  EXPECT_FALSE(a.Prepare(v, 0));
  EXPECT_FALSE(a.Prepare(0, 3));
  ASSERT_TRUE(a.Prepare(v, 3));
  EXPECT_EQ(a.XLen(), 4u);
  EXPECT_EQ(a.ALen(), 3u);
  EXPECT_EQ(a.XRange(), Range(50.0f, 60.0f));
  EXPECT_EQ(a.XDelta(), 2.5f);
  EXPECT_EQ(a.XUnit().unit(), cuHertz);
  EXPECT_EQ(a.ZUnit().unit(), cuPascal);
  EXPECT_EQ(a.InvScaleFactor(), 0.25f);
  EXPECT_EQ(a.Vector(2)[3], 0.0f);
  EXPECT_FALSE(a.SetVector(3, v, 1.0f)) << "no row 3";
  EXPECT_FALSE(a.SetVector(0, MakeVector({1, 2, 3}), 1.0f)) << "other length";

  ASSERT_TRUE(a.Prepare(8, 2));
  EXPECT_EQ(a.XDelta(), 0.125f);
  a.SetXRange(0.0f, 4.0f);
  EXPECT_EQ(a.XDelta(), 0.5f);
  a.SetXDelta(1.0f, 2.0f);
  EXPECT_EQ(a.XRange(), Range(1.0f, 17.0f));
}

TEST(VisDataArray, GrowingAndCompleting) {
  CVisDataArray a;
  ASSERT_TRUE(a.AddVector(MakeVector({1, 2, 3}, 0.0f, 1.0f), 3.0f));
  EXPECT_EQ(a.XLen(), 3u);
  EXPECT_EQ(a.YLen(), 1u);
  EXPECT_EQ(a.XRange(), Range(0.0f, 3.0f));
  ASSERT_TRUE(a.AddVector(MakeVector({7, 8, 9}), 1.0f));
  ASSERT_TRUE(a.AddVector(MakeVector({4, 5, 6}), 2.0f));
  EXPECT_FALSE(a.AddVector(MakeVector({1, 2}), 4.0f)) << "other length";
  EXPECT_EQ(a.YLen(), 3u);
  EXPECT_EQ(a.YRange(), Range(0.0f, 1.0f)) << "adding computes no ranges";
  EXPECT_EQ(a.Position(0), 3.0f);

  a.ArrayCompleted();
  EXPECT_EQ(a.Position(0), 1.0f);
  EXPECT_EQ(a.Position(1), 2.0f);
  EXPECT_EQ(a.Position(2), 3.0f);
  EXPECT_EQ(std::vector<float>(a.Vector(0), a.Vector(0) + 3), (std::vector<float>{7, 8, 9}));
  EXPECT_EQ(std::vector<float>(a.Vector(1), a.Vector(1) + 3), (std::vector<float>{4, 5, 6}));
  EXPECT_EQ(std::vector<float>(a.Vector(2), a.Vector(2) + 3), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(a.YRange(), Range(1.0f, 3.0f));
  EXPECT_EQ(a.ZRange(), Range(1.0f, 9.0f)) << "samples only, not the positions";

  // Appending many rows keeps the earlier ones.
  for (int r = 0; r < 100; ++r)
    ASSERT_TRUE(a.AddVector(MakeVector({float(r), 0, 0}), 10.0f + r));
  EXPECT_EQ(a.YLen(), 103u);
  EXPECT_EQ(a.Vector(1)[1], 5.0f);
  EXPECT_EQ(a.Vector(102)[0], 99.0f);
  EXPECT_EQ(a.Position(102), 109.0f);
}

TEST(VisDataArray, InsertingKeepsThePositionsInOrder) {
  CVisDataArray a;
  ASSERT_TRUE(a.InsertVector(MakeVector({5, -1, 2}, 10.0f, 2.0f), 100.0f));
  EXPECT_EQ(a.YLen(), 1u);
  EXPECT_EQ(a.XRange(), Range(10.0f, 16.0f));
  EXPECT_EQ(a.YRange(), Range(100.0f, 100.0f));
  EXPECT_EQ(a.ZRange(), Range(-1.0f, 5.0f));

  ASSERT_TRUE(a.InsertVector(MakeVector({0, 0, 0}), 300.0f));
  ASSERT_TRUE(a.InsertVector(MakeVector({7, 7, 7}), 200.0f));
  ASSERT_TRUE(a.InsertVector(MakeVector({-4, 0, 0}), 50.0f));
  ASSERT_TRUE(a.InsertVector(MakeVector({9, 9, 9}), 200.0f));
  EXPECT_FALSE(a.InsertVector(MakeVector({1}), 150.0f));
  ASSERT_EQ(a.YLen(), 5u);
  const float positions[] = {50, 100, 200, 200, 300};
  const float first[] = {-4, 5, 7, 9, 0};
  for (std::uint64_t r = 0; r < 5; ++r) {
    EXPECT_EQ(a.Position(r), positions[r]) << r;
    EXPECT_EQ(a.Vector(r)[0], first[r]) << r << ": an equal position goes behind";
  }
  EXPECT_EQ(a.YRange(), Range(50.0f, 300.0f));
  EXPECT_EQ(a.ZRange(), Range(-4.0f, 9.0f));
  std::uint64_t index = 0;
  ASSERT_TRUE(a.GetYIndex(250.0f, index));
  EXPECT_EQ(index, 3u);
}

TEST(VisDataArray, TheYRangeSpansTheStoredPositionsWhicheverAxisShowsThem) {
  std::unique_ptr<CVisData3dObject> a = MakeArray(false);
  a->CalcRange(CVisDataItem::daAll);
  EXPECT_EQ(a->YRange(), Range(100.0f, 300.0f));
  EXPECT_EQ(a->VXRange(), Range(100.0f, 300.0f));
  EXPECT_EQ(a->ZRange(), Range(0.0f, 209.0f));
}

TEST(VisDataGrid, PreparingFillingAndTheDeltas) {
  CVisDataGrid g;
  EXPECT_FALSE(g.Prepare(0, 4));
  ASSERT_TRUE(g.Prepare(4, 2));
  EXPECT_EQ(g.XDelta(), 0.25f);
  EXPECT_EQ(g.YDelta(), 0.5f);
  g.SetXRange(0.0f, 8.0f);
  g.SetYRange(10.0f, 20.0f);
  EXPECT_EQ(g.XDelta(), 2.0f);
  EXPECT_EQ(g.YDelta(), 5.0f);
  g.SetYDelta(0.0f, 3.0f);
  EXPECT_EQ(g.YRange(), Range(0.0f, 6.0f));
  EXPECT_EQ(g.Position(1), 3.0f);
  g.SetXFirst(false);
  EXPECT_EQ(g.Position(1), 2.0f);
  g.SetXFirst(true);

  ASSERT_TRUE(g.SetVector(1, MakeVector({1, 2, 3, 4})));
  ASSERT_TRUE(g.SetVector(0, MakeVector({5, 6})));
  ASSERT_TRUE(g.SetVector(0, MakeVector({9})));
  EXPECT_FALSE(g.SetVector(0, MakeVector({1, 2, 3, 4, 5})));
  EXPECT_FALSE(g.SetVector(2, MakeVector({1})));
  EXPECT_EQ(std::vector<float>(g.FData(), g.FData() + 8), (std::vector<float>{9, 6, 0, 0, 1, 2, 3, 4}));
  g.GridCompleted();
  EXPECT_EQ(g.ZRange(), Range(0.0f, 9.0f));
  EXPECT_EQ(g.XRange(), Range(0.0f, 8.0f));

  CVisDataVector v = MakeVector({1, 2, 3}, 5.0f, 5.0f);
  v.YUnit() = CMeasuringUnit(cuNewtonMetre);
  ASSERT_TRUE(g.Prepare(v, 2));
  EXPECT_EQ(g.XRange(), Range(5.0f, 20.0f));
  EXPECT_EQ(g.XDelta(), 5.0f);
  EXPECT_EQ(g.ZUnit().unit(), cuNewtonMetre);

  const float matrix[] = {1, 2, 3, 4, 5, -6};
  ASSERT_TRUE(g.SetGridData(matrix, 0, 3)) << "nothing to copy";
  EXPECT_EQ(g.XLen(), 3u);
  ASSERT_TRUE(g.SetGridData(matrix, 2, 3));
  EXPECT_EQ(g.XLen(), 2u);
  EXPECT_EQ(g.YLen(), 3u);
  EXPECT_EQ(g.ZRange(), Range(-6.0f, 5.0f));
  EXPECT_EQ(g.XDelta(), 5.0f) << "the deltas stay";
  EXPECT_EQ(g.Vector(2)[1], -6.0f);
}

TEST(VisDataGrid, ShiftingRowsDown) {
  const auto rows = [](const CVisDataGrid& g) { return std::vector<float>(g.FData(), g.FData() + g.DLen()); };
  const float abc[] = {1, 1, 2, 2, 3, 3};  // rows A, B, C of two samples
  CVisDataGrid g;
  ASSERT_TRUE(g.SetGridData(abc, 2, 3));
  g.ShiftY(1);
  EXPECT_EQ(rows(g), (std::vector<float>{1, 1, 1, 1, 2, 2}));
  ASSERT_TRUE(g.SetGridData(abc, 2, 3));
  g.ShiftY(2);
  EXPECT_EQ(rows(g), (std::vector<float>{1, 1, 2, 2, 1, 1}));
  g.ShiftY(0);
  g.ShiftY(3);
  EXPECT_EQ(rows(g), (std::vector<float>{1, 1, 2, 2, 1, 1}));
}

TEST(VisDataGrid, TransposeExchangesTheAxesButNotTheirDisplay) {
  const float m[] = {1, 2, 3, 4, 5, 6};  // rows (1 2), (3 4), (5 6)
  CVisDataGrid g;
  ASSERT_TRUE(g.SetGridData(m, 2, 3));
  g.SetXDelta(0.0f, 0.5f);
  g.SetYDelta(100.0f, 10.0f);
  g.XUnit() = CMeasuringUnit(cuHertz);
  g.YUnit() = CMeasuringUnit(cuSecond);
  g.SetXFirst(false);
  g.Transpose();
  EXPECT_EQ(g.XLen(), 3u);
  EXPECT_EQ(g.YLen(), 2u);
  EXPECT_EQ(std::vector<float>(g.FData(), g.FData() + 6), (std::vector<float>{1, 3, 5, 2, 4, 6}));
  EXPECT_EQ(g.XRange(), Range(100.0f, 130.0f));
  EXPECT_EQ(g.YRange(), Range(0.0f, 1.0f));
  EXPECT_EQ(g.XDelta(), 10.0f);
  EXPECT_EQ(g.YDelta(), 0.5f);
  EXPECT_EQ(g.XUnit().unit(), cuSecond);
  EXPECT_EQ(g.YUnit().unit(), cuHertz);
  EXPECT_FALSE(g.XFirst());

  CVisDataGrid empty;
  empty.Transpose();
  EXPECT_EQ(empty.XLen(), 0u);
}

TEST(VisData3d, CopiesResetsAndTheBuffer) {
  std::unique_ptr<CVisData3dObject> source = MakeArray(false);
  CVisDataArray copy(static_cast<const CVisDataArray&>(*source));
  EXPECT_EQ(copy.XLen(), 10u);
  EXPECT_EQ(copy.YLen(), 3u);
  EXPECT_FALSE(copy.XFirst());
  EXPECT_EQ(copy.XDelta(), 1.0f);
  EXPECT_EQ(copy.Position(0), 0.0f);
  copy.Vector(0)[0] = 55.0f;
  EXPECT_EQ(source->Vector(0)[0], 0.0f);

  std::unique_ptr<CVisData3dObject> grid = MakeGrid(true);
  CVisDataGrid assigned;
  assigned = static_cast<const CVisDataGrid&>(*grid);
  EXPECT_EQ(assigned.DLen(), 30u);
  EXPECT_EQ(assigned.YDelta(), 100.0f);
  EXPECT_STREQ(assigned.Name(), L"Kaskade");
  float value = 0.0f;
  ASSERT_TRUE(assigned.GetValueAt(3.4f, 250.0f, value));
  EXPECT_EQ(value, 103.0f);

  const float* buffer = assigned.FData();
  assigned.SetXFirst(false);
  assigned.Reset();
  EXPECT_EQ(assigned.FData(), buffer);
  EXPECT_EQ(assigned.XLen(), 0u);
  EXPECT_TRUE(assigned.XFirst());
  EXPECT_EQ(assigned.XDelta(), 1.0f);
  EXPECT_EQ(assigned.YDelta(), 1.0f);
  EXPECT_FALSE(assigned.IsValid());

  // The item's operations on values are neutral for these kinds.
  Range at;
  grid->CalcYRangePos(at);
  EXPECT_EQ(at, grid->XRange());
  EXPECT_EQ(grid->GetValue(3.0f), 0.0f);
  grid->AddOffset(5.0f, CVisDataItem::daAll).MultFactor(2.0f, CVisDataItem::daAll);
  EXPECT_EQ(grid->Vector(1)[1], 101.0f);
  EXPECT_EQ(grid->ZRange(), Range(0.0f, 209.0f));
}

}  // namespace undravatest
