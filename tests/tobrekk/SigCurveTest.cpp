// The stored curve: sharing of samples between copies, detaching before a
// write, the shape test and the averaging steps learning is built on.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tobrekk/tobrekk.h"

namespace sigcurvetest {

// Both units stay cuNone and delta defaults to 0.5, so two curves built here from equally many
// samples fit together unless a test passes another delta.
TobrekkSigCurve Curve(std::vector<float> samples, float delta = 0.5f) {
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), static_cast<std::uint32_t>(samples.size()), delta, CMeasuringUnit(cuNone),
                   CMeasuringUnit(cuNone));
  return curve;
}

// An empty curve has a null begin(), which becomes an empty vector here. Otherwise the samples are
// copied out, so the result stays valid after the curve is written.
std::vector<float> Samples(const TobrekkSigCurve& curve) {
  return curve.begin() ? std::vector<float>(curve.begin(), curve.end()) : std::vector<float>();
}

}  // namespace sigcurvetest

using sigcurvetest::Curve;
using sigcurvetest::Samples;

TEST(TobrekkSigCurve, DefaultIsEmptyWithOneAxisAndOneChannel) {
  TobrekkSigCurve curve;
  EXPECT_EQ(curve.size(), 0u);
  EXPECT_EQ(curve.begin(), nullptr);
  EXPECT_EQ(curve.end(), nullptr);
  // An empty curve still holds a buffer of size 0, so the handle is set although begin() is null.
  // A null handle is the state after a move.
  ASSERT_TRUE(curve.handle());
  EXPECT_EQ(curve.handle()->size(), 0u);
  EXPECT_EQ(curve.description().XDims(), 1u);
  EXPECT_EQ(curve.description().YDims(), 1u);
  EXPECT_EQ(curve.length(), 0u);
}

// Fresh curves share their empty buffer and description: a write to one
// never reaches another.
TEST(TobrekkSigCurve, FreshCurvesStayApartOnTheirFirstWrite) {
  TobrekkSigCurve a;
  TobrekkSigCurve b;
  // The temporary vector dies at the end of this statement, so ImportData has to copy the samples,
  // not keep the pointer.
  a.ImportData(std::vector<float>{1, 2}.data(), 2, 0.25f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  b.Resize(3);
  // Made after both writes on purpose: had one of them gone into the shared empty buffer or
  // description, this curve would show 2 or 3 samples or a delta of 0.25.
  TobrekkSigCurve c;
  EXPECT_EQ(Samples(a), (std::vector<float>{1, 2}));
  EXPECT_EQ(b.size(), 3u);
  EXPECT_EQ(c.size(), 0u);
  EXPECT_EQ(c.handle()->size(), 0u);
  EXPECT_EQ(c.dlen(0), 0u);
  EXPECT_EQ(c.delta(0), 1.0f);
  EXPECT_TRUE(c.XUnit(0) == CMeasuringUnit());
  EXPECT_NE(b.begin(), a.begin());
}

TEST(TobrekkSigCurve, CopiesShareAndWritesDetach) {
  TobrekkSigCurve source = Curve({1, 2, 3});
  TobrekkSigCurve copy(source);
  // The two owners are source and copy; a handle() that returned the shared pointer by value would
  // add a third.
  EXPECT_EQ(source.handle().use_count(), 2);
  EXPECT_EQ(copy.begin(), source.begin());

  // Read-only access never detaches.
  const TobrekkSigCurve& view = copy;
  EXPECT_EQ(view.data(), source.begin());
  EXPECT_EQ(source.handle().use_count(), 2);

  copy.ZeroData(3);
  EXPECT_EQ(Samples(source), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(Samples(copy), (std::vector<float>{0, 0, 0}));
  // The write gave copy a buffer of its own, which leaves source as the only owner of the old one.
  EXPECT_EQ(source.handle().use_count(), 1);

  TobrekkSigCurve other = source;
  // The non-const data() must detach before it returns, because the curve cannot see a later write
  // through the raw pointer.
  other.data()[0] = 9;
  EXPECT_EQ(Samples(source), (std::vector<float>{1, 2, 3}));
  // The buffer made by a detach has to start on a 32-byte boundary, not merely hold the right
  // samples.
  EXPECT_EQ(reinterpret_cast<std::uintptr_t>(other.begin()) % 32, 0u);
}

TEST(TobrekkSigCurve, MoveHandsTheBufferOver) {
  TobrekkSigCurve source = Curve({1, 2, 3});
  // Kept from before the move: an equal address afterwards proves that the buffer changed hands
  // and the samples were not copied.
  const float* samples = source.begin();
  TobrekkSigCurve moved(std::move(source));
  // Reading the moved-from curve is intended here: its handle is null, and begin() has to cope
  // with that.
  EXPECT_FALSE(source.handle());
  EXPECT_EQ(source.begin(), nullptr);
  EXPECT_EQ(moved.begin(), samples);

  TobrekkSigCurve assigned;
  assigned = std::move(moved);
  EXPECT_FALSE(moved.handle());
  EXPECT_EQ(Samples(assigned), (std::vector<float>{1, 2, 3}));

  // A moved-from curve is usable again: a write gives it a buffer.
  source.ZeroData(2);
  EXPECT_EQ(Samples(source), (std::vector<float>{0, 0}));
}

TEST(TobrekkSigCurve, ConstructionFromSamplesAndSharedBuffer) {
  CDescription description;
  description.XDims(1);
  description.YDims(1);
  // The constructor gets no sample count, so this length, with one axis and one channel, tells it
  // to read three floats.
  description.X(0).Len(3);
  const float values[] = {4, 5, 6};
  TobrekkSigCurve copied(values, description);
  EXPECT_EQ(copied.size(), 3u);
  EXPECT_EQ(Samples(copied), (std::vector<float>{4, 5, 6}));
  // The cast selects the constructor that takes raw samples; a null source gives zeros in the
  // described length.
  TobrekkSigCurve zeros(static_cast<const float*>(nullptr), description);
  EXPECT_EQ(Samples(zeros), (std::vector<float>{0, 0, 0}));

  TobrekkSamples buffer = TobrekkNewSamples(3, values);
  TobrekkSigCurve shared(buffer, description);
  EXPECT_EQ(shared.begin(), buffer->data());
  EXPECT_EQ(buffer.use_count(), 2);
}

TEST(TobrekkSigCurve, FitTogetherNeedsCountAxesAndTheExactDelta) {
  const TobrekkSigCurve a = Curve({1, 2, 3}, 0.5f);
  EXPECT_TRUE(a.FitTogether(Curve({3, 4, 5}, 0.5f)));
  EXPECT_FALSE(a.FitTogether(Curve({3, 4}, 0.5f)));
  // nextafter gives the closest float above 0.5, so the comparison has no tolerance at all.
  EXPECT_FALSE(a.FitTogether(Curve({3, 4, 5}, std::nextafter(0.5f, 1.0f))));
  // NaN is unequal to itself, so a curve with such a delta does not even fit one built the same
  // way.
  EXPECT_FALSE(Curve({1}, NAN).FitTogether(Curve({1}, NAN)));
}

TEST(TobrekkSigCurve, AveragingSteps) {
  struct Case {
    const char* what;
    float weight;
    bool squared;
    std::vector<float> expected;
  };
  // The weight belongs to the old sample: new = old * w + added * (1 - w). In the squared form
  // only the added sample is squared, so weight 0.5 on 1 and 3 gives 0.5 + 4.5 = 5.
  const Case cases[] = {
      {"weight 0 takes the new values", 0.0f, false, {3, 4, 5}},
      {"weight 1 keeps the old ones", 1.0f, false, {1, 2, 3}},
      {"weight 0.5 averages", 0.5f, false, {2, 3, 4}},
      {"squared, weight 0", 0.0f, true, {9, 16, 25}},
      {"squared, weight 0.5", 0.5f, true, {5, 9, 14}},
  };
  const TobrekkSigCurve added = Curve({3, 4, 5});
  for (const Case& c : cases) {
    TobrekkSigCurve curve = Curve({1, 2, 3});
    // Shares the buffer during the step, so an averaging step that wrote without detaching would
    // change this curve too.
    TobrekkSigCurve sharer = curve;
    EXPECT_TRUE(c.squared ? curve.AddSquaredData(added, c.weight) : curve.AddData(added, c.weight)) << c.what;
    EXPECT_EQ(Samples(curve), c.expected) << c.what;
    EXPECT_EQ(Samples(sharer), (std::vector<float>{1, 2, 3})) << c.what;
  }
}

TEST(TobrekkSigCurve, MisfitsChangeNothing) {
  TobrekkSigCurve curve = Curve({1, 2, 3});
  const TobrekkSigCurve off = Curve({3, 4, 5}, std::nextafter(0.5f, 0.0f));
  EXPECT_FALSE(curve.AddData(off, 0.0f));
  EXPECT_FALSE(curve.AddSquaredData(off, 0.0f));
  // For the sum the refusal can be seen only in the unchanged samples.
  curve += off;
  EXPECT_EQ(Samples(curve), (std::vector<float>{1, 2, 3}));
}

TEST(TobrekkSigCurve, SumAndDivision) {
  TobrekkSigCurve curve = Curve({1, 2, 3});
  curve += Curve({3, 4, 5});
  EXPECT_EQ(Samples(curve), (std::vector<float>{4, 6, 8}));
  curve /= 2.0f;
  EXPECT_EQ(Samples(curve), (std::vector<float>{2, 3, 4}));
  // Plain float division would turn 2, 3 and 4 into infinities; a zero divisor clears the samples
  // instead.
  curve /= 0.0f;
  EXPECT_EQ(Samples(curve), (std::vector<float>{0, 0, 0}));
}

TEST(TobrekkSigCurve, ResizeAndZeroDataLeaveOrTakeTheDescription) {
  TobrekkSigCurve curve = Curve({1, 2, 3});
  curve.Resize(5);
  EXPECT_EQ(curve.size(), 5u);
  EXPECT_EQ(curve.handle()->size(), 5u);
  EXPECT_EQ(curve.dlen(0), 3u);  // the description is the caller's

  TobrekkSigCurve model = Curve({7, 8}, 0.25f);
  // With a curve as argument, ZeroData takes over its size and description but none of its
  // samples.
  curve.ZeroData(model);
  EXPECT_EQ(Samples(curve), (std::vector<float>{0, 0}));
  EXPECT_EQ(curve.dlen(0), 2u);
  EXPECT_EQ(curve.delta(0), 0.25f);
  EXPECT_EQ(Samples(model), (std::vector<float>{7, 8}));
}
