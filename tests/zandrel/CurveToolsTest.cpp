// The curve tools: resampling of curves and of curve arrays into a raster,
// and the point-wise combination and smoothing of curve arrays.
#include <gtest/gtest.h>

#include <framework/FrameworkCore.h>

#include <algorithm>
#include <vector>

#include "CurveTestCurves.h"
#include "zandrel/curves/ResampleTool4SigCurve.h"
#include "zandrel/curves/SigCurveAssistent4Sca.h"

namespace curvetoolstest {

using curvetest::Array;
using curvetest::Curve;

// ---- Resampling ------------------------------------------------------------------

TEST(ResampleTool4SigCurve, AnExtendedCurveGivesOnlyItsValidRange) {
  auto source = Curve(10, 0.0f, 10.0f, [](size_t i) { return static_cast<float>(i); });
  // Both ends belong to the valid range, so 2 to 5 means four samples. They fit the target of
  // length 4 exactly, and target[i] becomes i + 2.
  source->SetVIMinMax(2, 5);
  CSigCurve target(4);
  // This range has nothing to do with the source's 0 to 10. It would be overwritten if resampling
  // copied the x range along with the samples.
  target.SetXMinMax(-1.0f, 3.0f);
  CResampleTool4SigCurve tool;
  tool.Resample1d(source.get(), &target, CResampleTool::InterpMax);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(target[i], static_cast<float>(i + 2)) << i;
  EXPECT_EQ(target.DLen(), 4u);
  EXPECT_FLOAT_EQ(target.XMin(), -1.0f) << "the target keeps its x range";

  // Two valid samples stretched to four: repeated.
  source->SetVIMinMax(6, 7);
  tool.Resample1d(source.get(), &target, CResampleTool::InterpMax);
  EXPECT_FLOAT_EQ(target[0], 6.0f);
  EXPECT_FLOAT_EQ(target[3], 7.0f);

  // A plain curve gives all its samples: eight reduced to four by maxima.
  CSigCurve plain(8);
  // The samples are 0, 9, 2, 7, 4, 5, 6, 3, with the larger one now first and now second in its
  // pair. Taking every other sample would therefore not give the maxima.
  for (size_t i = 0; i < 8; ++i)
    plain.SetAt(i, static_cast<float>(i % 2 ? 10 - i : i));
  tool.Resample1d(&plain, &target, CResampleTool::InterpMax);
  float reference[4];
  // The expected values come from the routine for raw arrays, run over all eight samples. The
  // comparison thus shows that a plain curve is not cut down to some part of its data.
  CResampleTool::Resample1d(plain.FData(), 8, reference, 4, CResampleTool::InterpMax);
  for (size_t i = 0; i < 4; ++i)
    EXPECT_FLOAT_EQ(target[i], reference[i]) << i;
}

// Curves c = 0 .. 3 at T = c, every sample c + 1.
std::unique_ptr<CSigCurveArray> Steps() {
  return Array({0.0f, 1.0f, 2.0f, 3.0f}, 8, [](size_t c, size_t) { return static_cast<float>(c + 1); });
}

// Reads one column down through the rows. The caller must keep rows and column within the raster,
// since nothing is checked here.
std::vector<float> RowValues(CResampleTool4SigCurve& tool, size_t rows, size_t column) {
  std::vector<float> values;
  for (size_t r = 0; r < rows; ++r)
    values.push_back(tool.PZeile(r)[column]);
  return values;
}

TEST(ResampleTool4SigCurve, FourCurvesFillFourRowsOneEach) {
  auto array = Steps();
  CResampleTool4SigCurve tool;
  // Eight samples go into five columns. As the curves are constant, the reduction in x cannot
  // alter a value, and what is tested is which curve lands in which row.
  ASSERT_TRUE(tool.Resample2d(array.get(), 5, 4));
  EXPECT_EQ(tool.Nx(), 5u);
  EXPECT_EQ(tool.Ny(), 4u);
  for (size_t r = 0; r < 4; ++r)
    for (size_t x = 0; x < 5; ++x)
      EXPECT_FLOAT_EQ(tool.PZeile(r)[x], static_cast<float>(r + 1)) << r << "," << x;
}

TEST(ResampleTool4SigCurve, RowsWithoutACurveAreFilledLinearlyBetweenFilledRows) {
  auto array = Steps();
  CResampleTool4SigCurve tool;
  // Twice as many rows as curves leaves gaps, and these must not stay at zero.
  ASSERT_TRUE(tool.Resample2d(array.get(), 3, 8));
  // Curves land in rows 0, 2, 5 and 7.
  const std::vector<float> expected = {1.0f, 1.5f, 2.0f, 2.0f + 1.0f / 3, 2.0f + 2.0f / 3, 3.0f, 3.5f, 4.0f};
  for (size_t x = 0; x < 3; ++x) {
    const std::vector<float> got = RowValues(tool, 8, x);
    for (size_t r = 0; r < 8; ++r)
      EXPECT_NEAR(got[r], expected[r], 1e-5f) << r;
  }
}

TEST(ResampleTool4SigCurve, CurvesOfOneRowCombineByMaxima) {
  // Six curves at T 0 .. 5 into two rows: row 0 takes T 0, 1, 2, row 1 the rest.
  auto array = Array({0.0f, 1.0f, 2.0f, 3.0f, 4.0f, 5.0f}, 4,
                     [](size_t c, size_t i) { return static_cast<float>((c * 7 + i * 3) % 5); });
  CResampleTool4SigCurve tool;
  // Four samples into four columns leave x unchanged, so each raster value depends on the curves
  // of its row alone.
  ASSERT_TRUE(tool.Resample2d(array.get(), 4, 2));
  for (size_t i = 0; i < 4; ++i) {
    // Starting at 0 is enough because the remainders run from 0 to 4. In column 0 the curves give
    // 0, 2, 4 for row 0 and 1, 3, 0 for row 1, so the maxima are 4 and 3.
    float row0 = 0.0f, row1 = 0.0f;
    for (size_t c = 0; c < 3; ++c)
      row0 = std::max(row0, array->Wert(c, i));
    for (size_t c = 3; c < 6; ++c)
      row1 = std::max(row1, array->Wert(c, i));
    EXPECT_FLOAT_EQ(tool.PZeile(0)[i], row0) << i;
    EXPECT_FLOAT_EQ(tool.PZeile(1)[i], row1) << i;
  }
}

TEST(ResampleTool4SigCurve, TheExcerptLimitsSamplesAndT) {
  auto array = Array({0.0f, 1.0f, 2.0f, 3.0f}, 10,
                     [](size_t c, size_t i) { return static_cast<float>(c * 100 + i); });
  CResampleTool4SigCurve tool;
  // After the switch come x from, x to, T from and T to. The samples are one x unit apart, so x 2
  // to 5 selects samples 2 to 5, one for each of the four columns.
  tool.Setze2dAusschnitt(true, 2.0f, 5.0f, 1.0f, 3.0f);
  EXPECT_TRUE(tool.AusschnittAn());
  ASSERT_TRUE(tool.Resample2d(array.get(), 4, 2));
  for (size_t x = 0; x < 4; ++x) {
    EXPECT_FLOAT_EQ(tool.PZeile(0)[x], 100.0f + 2 + x) << "curve at T 1, samples 2 .. 5";
    // The curves at T 2 and 3 share this row and the larger one wins: column 0 gets the maximum of
    // 202 and 302. The curve at T 0 lies outside the excerpt.
    EXPECT_FLOAT_EQ(tool.PZeile(1)[x], 300.0f + 2 + x) << "curves at T 2 and 3";
  }
  // A copy takes over the excerpt setting as well as the finished raster, so its rows can be read
  // without resampling again.
  CResampleTool4SigCurve copy(tool);
  EXPECT_TRUE(copy.AusschnittAn());
  EXPECT_FLOAT_EQ(copy.PZeile(1)[0], 302.0f);
}

TEST(ResampleTool4SigCurve, UnusableInputLeavesTheRasterAsItWas) {
  auto array = Steps();
  CResampleTool4SigCurve tool;
  // A good raster is made first, so the failing calls below have something they could spoil.
  ASSERT_TRUE(tool.Resample2d(array.get(), 3, 4));
  auto one = Array({0.0f}, 8, [](size_t, size_t) { return 9.0f; });
  // Array sets the T range from first to last position, which is empty for one curve. Widening it
  // leaves the single curve as the reason for the refusal.
  one->TBereich(0.0f, 1.0f, 0.0f);
  auto noSamples = std::make_unique<CSigCurveArray>(2);
  CSigCurveExt empty;
  // Two curves and a T range of 0 to 1 are in order here; what is missing is the samples.
  noSamples->KurveSetzen(size_t{0}, &empty);
  noSamples->KurveSetzen(size_t{1}, &empty);
  noSamples->TBereich(0.0f, 1.0f, 0.0f);
  auto flat = Steps();
  // The curves are usable, but a T range of no length cannot be divided into rows.
  flat->TBereich(2.0f, 2.0f, 0.0f);

  EXPECT_FALSE(tool.Resample2d(one.get(), 3, 4));
  EXPECT_FALSE(tool.Resample2d(noSamples.get(), 3, 4));
  EXPECT_FALSE(tool.Resample2d(flat.get(), 3, 4));
  EXPECT_FALSE(tool.Resample2d(array.get(), 0, 4));
  EXPECT_FALSE(tool.Resample2d(array.get(), 3, 0));
  EXPECT_FALSE(tool.Resample2d(nullptr, 3, 4));
  // The excerpt stays set in the tool, so this case comes last. Set earlier, it would give the
  // other calls a second reason to fail.
  tool.Setze2dAusschnitt(true, 5.0f, 2.0f, 0.0f, 3.0f);  // x runs backwards
  EXPECT_FALSE(tool.Resample2d(array.get(), 3, 4));
  // Size and content are both those of the first call: row r still holds r + 1. A refused call
  // must not resize the raster either.
  EXPECT_EQ(tool.Nx(), 3u);
  EXPECT_EQ(tool.Ny(), 4u);
  for (size_t r = 0; r < 4; ++r)
    EXPECT_FLOAT_EQ(tool.PZeile(r)[1], static_cast<float>(r + 1)) << r;
}

TEST(ResampleTool4SigCurve, NoCurveInTheWindowGivesAnEmptyRaster) {
  auto array = Steps();
  CResampleTool4SigCurve tool;
  tool.Setze2dAusschnitt(true, 0.0f, 8.0f, 10.0f, 12.0f);
  // The window lies beyond the last curve at T 3. This counts as success, unlike the refused
  // inputs above, and the rows are filled with 0 and do not keep an older raster.
  ASSERT_TRUE(tool.Resample2d(array.get(), 2, 3));
  for (size_t r = 0; r < 3; ++r)
    EXPECT_FLOAT_EQ(tool.PZeile(r)[0], 0.0f) << r;
  // A window that starts before the first curve shows it in the rows before.
  tool.Setze2dAusschnitt(true, 0.0f, 8.0f, -2.0f, 2.0f);
  ASSERT_TRUE(tool.Resample2d(array.get(), 2, 4));
  // Rows 0 and 1 lie before the curve at T 0 and repeat its value 1. No 3 is expected from the
  // curve at T 2, which sits right on the window's upper end.
  EXPECT_EQ(RowValues(tool, 4, 0), (std::vector<float>{1.0f, 1.0f, 1.0f, 2.0f}));
}

// ---- Combining arrays ----------------------------------------------------------------

// Two arrays at T 0 .. 3 of 4 samples: a = c * 10 + i, b = 40 - a.
struct CTwoArrays {
  std::unique_ptr<CSigCurveArray> a =
      Array({0.0f, 1.0f, 2.0f, 3.0f}, 4, [](size_t c, size_t i) { return static_cast<float>(c * 10 + i); });
  std::unique_ptr<CSigCurveArray> b =
      Array({0.0f, 1.0f, 2.0f, 3.0f}, 4, [](size_t c, size_t i) { return 40.0f - static_cast<float>(c * 10 + i); });
  // A CObList stores plain pointers and does not delete what they point to, so the arrays stay
  // with the unique_ptr members.
  CObList list;
  CTwoArrays() {
    list.AddTail(a.get());
    list.AddTail(b.get());
  }
};

// The curve of the arrays above at position p: the last one not above p.
size_t CurveAt(float p) { return std::min<size_t>(static_cast<size_t>(p), 3); }

TEST(SigCurveAssistent4Sca, MinimumMaximumAndMeanAtEachCommonPosition) {
  CTwoArrays arrays;
  CSigCurveAssistent4Sca assistant;
  CSigPairs positions;
  // This call fills positions, which the operations below read, so it has to come first. Its last
  // argument decides whether empty arrays are deleted.
  ASSERT_TRUE(assistant.ScaOperationVorbereiten(arrays.list, positions, false));
  ASSERT_GE(positions.NPaare(), 4u);
  EXPECT_FLOAT_EQ(positions.Punkt(0), 0.0f);
  EXPECT_FLOAT_EQ(positions.Punkt(positions.NPaare() - 1), 3.0f);

  CSigCurveArray lower, upper, mean;
  ASSERT_TRUE(assistant.ScaMinimum(arrays.list, positions, &lower));
  ASSERT_TRUE(assistant.ScaMaximum(arrays.list, positions, &upper));
  ASSERT_TRUE(assistant.ScaMittelwert(arrays.list, positions, &mean));
  ASSERT_EQ(lower.ALen(), positions.NPaare());
  ASSERT_EQ(mean.ALen(), positions.NPaare());
  for (size_t s = 0; s < positions.NPaare(); ++s) {
    const float p = positions.Punkt(s);
    // Between two curves the earlier one holds and there is no interpolation in T: a position of
    // 1.5 would use the curve at T 1.
    const size_t c = CurveAt(p);
    EXPECT_FLOAT_EQ(mean.TPos(s), p) << s;
    for (size_t i = 0; i < 4; ++i) {
      const float va = arrays.a->Wert(c, i), vb = arrays.b->Wert(c, i);
      // Which array is smaller changes along T: curve 1, sample 2 has 12 against 28, while curve
      // 3, sample 0 has 30 against 10. Always taking the same array would fail.
      EXPECT_FLOAT_EQ(lower.Wert(s, i), std::min(va, vb)) << s << "," << i;
      EXPECT_FLOAT_EQ(upper.Wert(s, i), std::max(va, vb)) << s << "," << i;
      // The two arrays add up to 40 at every point, so the mean is 20 wherever it is taken.
      EXPECT_FLOAT_EQ(mean.Wert(s, i), 20.0f) << s << "," << i;
    }
  }
  EXPECT_FLOAT_EQ(mean.TMin(), 0.0f);
  EXPECT_FLOAT_EQ(mean.TMax(), 3.0f);
}

TEST(SigCurveAssistent4Sca, SquareMeanIsTheMeanOfTheSquares) {
  CTwoArrays arrays;
  CSigCurveAssistent4Sca assistant;
  CSigPairs positions;
  ASSERT_TRUE(assistant.ScaOperationVorbereiten(arrays.list, positions, false));
  CSigCurveArray squares;
  ASSERT_TRUE(assistant.ScaQuadratMittel(arrays.list, positions, &squares));
  const size_t c = CurveAt(positions.Punkt(1));
  for (size_t i = 0; i < 4; ++i) {
    const float va = arrays.a->Wert(c, i), vb = arrays.b->Wert(c, i);
    // No root is taken: 12 and 28 give (144 + 784) / 2 = 464, not about 21.5.
    EXPECT_FLOAT_EQ(squares.Wert(1, i), (va * va + vb * vb) / 2) << i;
  }
}

TEST(SigCurveAssistent4Sca, ArraysWhoseTAxesDoNotOverlapCannotBeCombined) {
  auto a = Array({0.0f, 1.0f, 2.0f, 3.0f}, 4, [](size_t, size_t) { return 1.0f; });
  auto b = Array({10.0f, 11.0f, 12.0f, 13.0f}, 4, [](size_t, size_t) { return 2.0f; });
  CObList list;
  list.AddTail(a.get());
  list.AddTail(b.get());
  CSigCurveAssistent4Sca assistant;
  CSigPairs positions;
  // A pair is put in beforehand to show that a failed preparation neither clears nor extends the
  // positions.
  positions.NeuesPaar(7.0f, 7.0f);
  EXPECT_FALSE(assistant.ScaOperationVorbereiten(list, positions, false));
  EXPECT_EQ(positions.NPaare(), 1u) << "the positions stay as they were";
  // Arrays that hold curves stay in the list even when they cannot be combined.
  EXPECT_EQ(list.GetCount(), 2);

  CObList none;
  EXPECT_FALSE(assistant.ScaOperationVorbereiten(none, positions, false));
}

int g_deletedArrays = 0;

// Counts destructor calls in a global, which shows whether an array was deleted through its base
// class or just taken off the list. The counter is shared, so tests set it back to 0 before the
// step they measure.
class CCountedArray : public CSigCurveArray {
public:
  ~CCountedArray() override { ++g_deletedArrays; }
};

TEST(SigCurveAssistent4Sca, EmptyArraysLeaveTheListAndAreDeletedOnRequest) {
  CTwoArrays arrays;
  auto* kept = new CCountedArray;
  auto* deleted = new CCountedArray;
  CSigCurveAssistent4Sca assistant;
  CSigPairs positions;

  // Placed at the head here and at the tail further down, so that removal is tried at both ends of
  // the list.
  arrays.list.AddHead(kept);
  g_deletedArrays = 0;
  ASSERT_TRUE(assistant.ScaOperationVorbereiten(arrays.list, positions, false));
  EXPECT_EQ(arrays.list.GetCount(), 2);
  EXPECT_EQ(arrays.list.Find(kept), nullptr);
  EXPECT_EQ(g_deletedArrays, 0);
  // With false the array merely leaves the list and still belongs to the caller, who has to delete
  // it.
  delete kept;

  arrays.list.AddTail(deleted);
  g_deletedArrays = 0;
  ASSERT_TRUE(assistant.ScaOperationVorbereiten(arrays.list, positions, true));
  EXPECT_EQ(arrays.list.GetCount(), 2);
  // One deletion means that the empty array alone was freed; the two filled ones still belong to
  // arrays, which would otherwise delete them a second time.
  EXPECT_EQ(g_deletedArrays, 1);

  // Only empty arrays: nothing to combine.
  CObList onlyEmpty;
  onlyEmpty.AddTail(new CCountedArray);
  onlyEmpty.AddTail(new CCountedArray);
  g_deletedArrays = 0;
  // The list is cleaned up even though the call fails, so after a false result the caller must not
  // use the deleted arrays again.
  EXPECT_FALSE(assistant.ScaOperationVorbereiten(onlyEmpty, positions, true));
  EXPECT_TRUE(onlyEmpty.IsEmpty());
  EXPECT_EQ(g_deletedArrays, 2);
}

TEST(SigCurveAssistent4Sca, OneArrayGivesItsOwnPositions) {
  // The gaps of 2 and 3 are uneven, so positions spread evenly over 0 to 5 would not match the
  // expected 2.
  auto a = Array({0.0f, 2.0f, 5.0f}, 4, [](size_t c, size_t) { return static_cast<float>(c); });
  CObList list;
  list.AddTail(a.get());
  CSigCurveAssistent4Sca assistant;
  CSigPairs positions;
  ASSERT_TRUE(assistant.ScaOperationVorbereiten(list, positions, false));
  ASSERT_EQ(positions.NPaare(), 3u);
  EXPECT_FLOAT_EQ(positions.Punkt(1), 2.0f);
  EXPECT_FLOAT_EQ(positions.Punkt(2), 5.0f);

  CSigCurveArray empty;
  CObList single;
  single.AddTail(&empty);
  // The array lives on the stack and must not be deleted, so the flag has to be false. The three
  // positions from the successful call survive the failure.
  EXPECT_FALSE(assistant.ScaOperationVorbereiten(single, positions, false));
  EXPECT_EQ(positions.NPaare(), 3u);
}

TEST(SigCurveAssistent4Sca, SmoothingBySlidingMaximaAndMeans) {
  // One spike per curve: sample 5 is 10, the others 0, over x 0 .. 10.
  auto array = Array({0.0f, 1.0f}, 10, [](size_t, size_t i) { return i == 5 ? 10.0f : 0.0f; });
  CSigCurveAssistent4Sca assistant;
  // The second argument is the reach of the sliding maximum in samples: with 1 the spike at 5
  // spreads to samples 4 to 6 at full height. Both curves are smoothed, each along its own
  // samples.
  assistant.ScaGlaettung(*array, 1, 0.0f);
  for (size_t c = 0; c < 2; ++c)
    for (size_t i = 0; i < 10; ++i)
      EXPECT_FLOAT_EQ(array->Wert(c, i), i >= 4 && i <= 6 ? 10.0f : 0.0f) << c << "," << i;

  // tWidth 2 spans two samples: means over i - 2 .. i + 2.
  auto spikes = Array({0.0f}, 10, [](size_t, size_t i) { return i == 5 ? 10.0f : 0.0f; });
  assistant.ScaGlaettung(*spikes, 0, 2.0f);
  for (size_t i = 0; i < 10; ++i)
    EXPECT_FLOAT_EQ(spikes->Wert(0, i), i >= 3 && i <= 7 ? 2.0f : 0.0f) << i;

  CSigCurveArray empty;
  assistant.ScaGlaettung(empty, 1, 1.0f);  // nothing to smooth
  // A copied assistant works on its own; here it has to refuse an empty list just as the original
  // does.
  CSigCurveAssistent4Sca copy(assistant);
  CSigPairs positions;
  CObList none;
  EXPECT_FALSE(copy.ScaOperationVorbereiten(none, positions, false));
}

}  // namespace curvetoolstest
