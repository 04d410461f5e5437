#include <gtest/gtest.h>

#include <cmath>

#include "hovrandi/hovrandi.h"

using numeric::CLinScaleSampler;
using numeric::CLogScaleSampler;
using numeric::CScaleSampler;

namespace {

TEST(LinScaleSampler, StepsFromY0ToY1) {
  CLinScaleSampler s(0, 4, 10, 50);
  EXPECT_EQ(s.step(), 10.0f);
  const float expected[] = {10, 20, 30, 40, 50};
  for (int k = 0; k < 5; ++k) {
    EXPECT_EQ(s++, expected[k]);
    EXPECT_EQ(s.x_i(), static_cast<float>(k));  // index of the value just returned
  }
  EXPECT_EQ(s.y(2.5f), 35.0f);
  EXPECT_EQ(s.x(35.0f), 2.5f);

  s.restart();
  EXPECT_EQ(s++, 10.0f);
  s.reset();
  EXPECT_EQ(s++, 10.0f);
}

TEST(LinScaleSampler, IndicesAreCountedFromX0) {
  CLinScaleSampler s(2, 6, 0, 8);  // step 2
  EXPECT_EQ(s.y(2), 0.0f);
  EXPECT_EQ(s.y(6), 8.0f);
  EXPECT_EQ(s.x(8), 4.0f);  // x0 is not added back
  s++;
  s++;
  EXPECT_EQ(s.x_i(), 1.0f);
}

TEST(LinScaleSampler, CopiesStartAgain) {
  CLinScaleSampler s(0, 10, 0, 1);
  s++;
  s++;
  s++;
  CLinScaleSampler copy(s);
  EXPECT_FLOAT_EQ(copy++, 0.0f);
  CLinScaleSampler assigned(0, 1, 5, 6);
  assigned = s;
  EXPECT_FLOAT_EQ(assigned++, 0.0f);
  EXPECT_FLOAT_EQ(assigned++, 0.1f);
}

TEST(LogScaleSampler, StepsGeometricallyFromY0ToY1) {
  CLogScaleSampler s(0, 3, 10, 10000);
  const float expected[] = {10, 100, 1000, 10000};
  for (float e : expected) {
    const float next = s.x_i();  // the value the next step returns
    const float v = s++;
    EXPECT_EQ(v, next);
    EXPECT_NEAR(v, e, e * 1e-5f);
  }
  EXPECT_NEAR(s.y(1.5f), std::sqrt(10.0f) * 100.0f, 1e-2f);
  EXPECT_NEAR(s.x(1000.0f), 2.0f, 1e-5f);
  EXPECT_NEAR(s.x(s.y(0.7f)), 0.7f, 1e-5f);

  s.restart();
  EXPECT_NEAR(s++, 10.0f, 1e-5f);
  s.reset();
  EXPECT_NEAR(s++, 10.0f, 1e-5f);
}

TEST(LogScaleSampler, CopiesStartAgain) {
  CLogScaleSampler s(0, 2, 20, 20000);
  s++;
  s++;
  CLogScaleSampler copy(s);
  EXPECT_NEAR(copy++, 20.0f, 1e-4f);
  EXPECT_NEAR(copy++, std::sqrt(20.0f * 20000.0f), 1e-1f);
}

TEST(LogScaleSampler, StartValueOneHasNoFiniteFactor) {
  CLogScaleSampler s(0, 3, 1, 1000);  // ln 1 = 0
  EXPECT_FALSE(std::isfinite(s.x(10.0f)));
  float last = 0;
  for (int i = 0; i < 4; ++i)
    last = s++;
  EXPECT_NE(last, 1000.0f);
}

TEST(ScaleSampler, WorksThroughTheBase) {
  CLinScaleSampler lin(0, 2, 0, 1);
  CLogScaleSampler log(0, 2, 10, 1000);
  CScaleSampler* samplers[] = {&lin, &log};
  const float ends[] = {1.0f, 1000.0f};
  for (int i = 0; i < 2; ++i) {
    CScaleSampler& s = *samplers[i];
    float v = 0;
    for (int k = 0; k < 3; ++k)
      v = s++;
    EXPECT_NEAR(v, ends[i], ends[i] * 1e-5f);
    s.reset();  // through the slot: the derived reset
    EXPECT_NEAR(s++, i == 0 ? 0.0f : 10.0f, 1e-5f);
  }
}

}  // namespace
