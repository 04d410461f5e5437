// Matrices and limit matrices: sharing and detaching of their buffers, the
// shape test, averaging and resizing.
#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "tobrekk/tobrekk.h"

namespace matrixtest {

// Only a pointer goes to ImportData, so samples must hold length0 * length1 values; lengths of 2
// and 3 need six. The vector ends with this call, and the tests read the matrix afterwards, so
// they rely on the matrix having its own copy.
QMatrix Matrix(std::uint32_t length0, float delta0, std::uint32_t length1, float delta1, std::vector<float> samples) {
  QMatrix m;
  m.ImportData(samples.data(), length0, delta0, CMeasuringUnit(cuNone), length1, delta1, CMeasuringUnit(cuNone),
               CMeasuringUnit(cuNone));
  return m;
}

// A null pointer gives an empty vector, so a missing buffer shows up as a failed comparison
// instead of a crash. The caller vouches for n; it is not checked against the matrix.
std::vector<float> Values(const float* p, std::size_t n) { return p ? std::vector<float>(p, p + n) : std::vector<float>(); }

}  // namespace matrixtest

using matrixtest::Matrix;
using matrixtest::Values;

TEST(QMatrix, DefaultIsEmptyWithTwoAxes) {
  // No buffer exists yet, but the description already has its two axes and one channel, and begin
  // and end are both null, so a loop over the samples does nothing.
  QMatrix m;
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.begin(), nullptr);
  EXPECT_EQ(m.end(), nullptr);
  EXPECT_EQ(m.description().XDims(), 2u);
  EXPECT_EQ(m.description().YDims(), 1u);
}

TEST(QMatrix, CopiesShareAndWritesDetach) {
  QMatrix source = Matrix(2, 1.0f, 2, 1.0f, {1, 2, 3, 4});
  QMatrix copy = source;
  EXPECT_EQ(source.handle().use_count(), 2);
  // Writing gives the copy a buffer of its own first; without that step the zeros would appear in
  // source as well.
  copy.ZeroData();
  EXPECT_EQ(Values(source.begin(), 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(Values(copy.begin(), 4), (std::vector<float>{0, 0, 0, 0}));

  QMatrix moved(std::move(source));
  EXPECT_FALSE(source.handle());
  EXPECT_EQ(source.size(), 0u);
  EXPECT_EQ(moved.size(), 4u);
}

TEST(QMatrix, FitTogetherComparesBothAxes) {
  const QMatrix m = Matrix(2, 0.5f, 3, 0.25f, std::vector<float>(6, 1.0f));
  EXPECT_TRUE(m.FitTogether(Matrix(2, 0.5f, 3, 0.25f, std::vector<float>(6, 2.0f))));
  EXPECT_FALSE(m.FitTogether(Matrix(2, 0.5f, 3, 0.5f, std::vector<float>(6))));
  // Six elements on both sides, but the lengths are swapped: the shape counts, not the number of
  // samples. The last case moves a delta by the smallest possible float step, so deltas are
  // compared exactly, without a tolerance.
  EXPECT_FALSE(m.FitTogether(Matrix(3, 0.5f, 2, 0.25f, std::vector<float>(6))));
  EXPECT_FALSE(m.FitTogether(Matrix(2, std::nextafter(0.5f, 1.0f), 3, 0.25f, std::vector<float>(6))));
}

TEST(QMatrix, AveragingStepsAndMisfits) {
  QMatrix m = Matrix(1, 1.0f, 3, 1.0f, {1, 2, 3});
  // A second owner of the samples, there to prove that averaging detaches before it writes.
  const QMatrix shared = m;
  const QMatrix added = Matrix(1, 1.0f, 3, 1.0f, {3, 4, 5});
  // With 0 as the second argument the old content drops out: 1, 2, 3 becomes 3, 4, 5 and not a
  // mixture. The squared form then leaves 9, 16, 25. A misfit, here a delta of 2 against 1,
  // returns false and leaves the samples alone.
  EXPECT_TRUE(m.AddData(added, 0.0f));
  EXPECT_EQ(Values(m.begin(), 3), (std::vector<float>{3, 4, 5}));
  EXPECT_TRUE(m.AddSquaredData(added, 0.0f));
  EXPECT_EQ(Values(m.begin(), 3), (std::vector<float>{9, 16, 25}));
  EXPECT_EQ(Values(shared.begin(), 3), (std::vector<float>{1, 2, 3}));
  EXPECT_FALSE(m.AddData(Matrix(1, 1.0f, 3, 2.0f, {3, 4, 5}), 0.0f));
  EXPECT_EQ(Values(m.begin(), 3), (std::vector<float>{9, 16, 25}));
}

TEST(QMatrix, ResizeKeepsLengthsAndBufferTogether) {
  QMatrix m;
  m.Resize(3, 4);
  EXPECT_EQ(m.size(), 12u);
  EXPECT_EQ(m.dlen(0), 3u);
  EXPECT_EQ(m.dlen(1), 4u);
  EXPECT_EQ(m.elements(), 12u);

  QLimitMatrix model(nullptr, 2, 0.5f, 2, 0.5f, QVLimitBase::upper_limit);
  // Takes the shape from the model as well as clearing: the matrix shrinks from 3 by 4 to 2 by 2,
  // and the size follows from 12 to 4.
  m.ZeroData(model);
  EXPECT_EQ(m.size(), 4u);
  EXPECT_EQ(Values(m.begin(), 4), (std::vector<float>{0, 0, 0, 0}));
}

TEST(QMatrix, AssignmentFromASignalNeedsTwoAxesAndAtMostOneChannel) {
  CDescription d;
  d.XDims(2);
  d.YDims(1);
  d.X(0).Len(2);
  d.X(1).Len(2);
  CSignalieee32 signal(d);
  for (int i = 0; i < 4; ++i)
    signal.begin()[i] = static_cast<float>(i + 1);
  signal.context() = 77;

  QMatrix m;
  m = signal;
  EXPECT_EQ(Values(m.begin(), 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(m.context(), 77u);

  d.YDims(2);
  CSignalieee32 twoChannels(d);
  QMatrix untouched = Matrix(1, 1.0f, 1, 1.0f, {5});
  // A signal with two channels is ignored without an error, so the matrix keeps its single sample
  // and its length. Code that assigns a signal cannot rely on the matrix having changed.
  untouched = twoChannels;
  EXPECT_EQ(Values(untouched.begin(), 1), (std::vector<float>{5}));
  EXPECT_EQ(untouched.dlen(0), 1u);
}

TEST(QLimitMatrix, CopyOwnsBothBuffersAfterWritableLimitData) {
  const float values[] = {1, 2, 3, 4};
  QLimitMatrix source(values, 2, 1.0f, 2, 1.0f, QVLimitBase::lower_limit);
  source.LimitData()[0] = 10;
  QLimitMatrix copy(source);
  EXPECT_EQ(source.matrix_handle().use_count(), 2);
  EXPECT_EQ(source.limit_handle().use_count(), 2);

  // Const access does not detach.
  const QLimitMatrix& view = copy;
  // Both sides go through a const view on purpose. The writable LimitData() detaches even when the
  // caller only reads, and the two addresses would then differ.
  EXPECT_EQ(view.LimitData(), std::as_const(source).LimitData());

  // Only a limit is written, yet the matrix samples are detached too: both use counts fall to 1,
  // and the values are copied over unchanged.
  copy.LimitData()[0] = 20;
  EXPECT_EQ(copy.matrix_handle().use_count(), 1);
  EXPECT_EQ(copy.limit_handle().use_count(), 1);
  EXPECT_NE(copy.MatrixData(), source.MatrixData());
  EXPECT_EQ(Values(source.MatrixData(), 4), (std::vector<float>{1, 2, 3, 4}));
  EXPECT_EQ(std::as_const(source).LimitData()[0], 10.0f);
  EXPECT_EQ(Values(copy.MatrixData(), 4), (std::vector<float>{1, 2, 3, 4}));
}

TEST(QLimitMatrix, TouchDetachesBothWhenOnlyOneIsShared) {
  QMatrix a = Matrix(1, 1.0f, 2, 1.0f, {1, 2});
  QLimitMatrix l(a);  // matrix shared with a, limits private
  EXPECT_EQ(a.handle().use_count(), 2);
  const float* limits = l.limit_handle()->data();
  l.touch();
  EXPECT_EQ(a.handle().use_count(), 1);
  // The limits had no second owner but still move to a new buffer, so a pointer taken from either
  // buffer before touch() must not be used after it.
  EXPECT_NE(l.limit_handle()->data(), limits);
  EXPECT_EQ(Values(l.MatrixData(), 2), (std::vector<float>{1, 2}));
}

TEST(QLimitMatrix, ConstructionFromMatricesAndAssignment) {
  QMatrix a = Matrix(1, 1.0f, 2, 1.0f, {1, 2});
  a.context() = 5;
  const QMatrix b = Matrix(1, 1.0f, 2, 1.0f, {7, 8});
  QLimitMatrix l(a, b);
  // Both buffers are shared with the matrices passed in, while the context comes from the first
  // one and the direction starts out unset.
  EXPECT_EQ(l.MatrixData(), a.begin());
  EXPECT_EQ(std::as_const(l).LimitData(), b.begin());
  EXPECT_EQ(l.context(), 5u);
  EXPECT_EQ(l.LimitState(), QVLimitBase::no_direction);

  // Matrix and Limit share the samples.
  EXPECT_EQ(l.Matrix().begin(), a.begin());
  EXPECT_EQ(l.Limit().begin(), b.begin());

  l.SetMinLimDist(-1.5f, 3);
  EXPECT_EQ(l.MinLimDist(), std::make_tuple(-1.5f, std::uint64_t{3}, true));
  l.LimitState(QVLimitBase::upper_limit);
  const QMatrix bigger = Matrix(1, 1.0f, 3, 1.0f, {4, 5, 6});
  // Assigning a plain matrix shares its samples and resizes the limits to match, here from 2 to 3,
  // keeping the 7 at the front. The stored distance and the direction are reset because they
  // belonged to the old samples. The resized limits are separate from b, which keeps its two
  // values.
  l = bigger;
  EXPECT_EQ(l.MatrixData(), bigger.begin());
  EXPECT_EQ(l.limit_handle()->size(), 3u);
  EXPECT_EQ(l.LimitData()[0], 7.0f);  // kept where it fits
  EXPECT_EQ(l.MinLimDist(), std::make_tuple(0.0f, std::uint64_t{0}, false));
  EXPECT_EQ(l.LimitState(), QVLimitBase::no_direction);
  EXPECT_EQ(Values(b.begin(), 2), (std::vector<float>{7, 8}));
}

TEST(QLimitMatrix, ResizeSizesBothBuffers) {
  QLimitMatrix l;
  l.Resize(2, 3);
  EXPECT_EQ(l.size(), 6u);
  EXPECT_EQ(l.limit_handle()->size(), 6u);
  // The fit also compares deltas, so the probe borrows those of l and only the lengths are put to
  // the test.
  EXPECT_TRUE(l.FitTogether(Matrix(2, l.delta(0), 3, l.delta(1), std::vector<float>(6))));
}
