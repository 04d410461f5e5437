/*
 * Pins down how CCounter moves through a half-open range: a step past either end is corrected by
 * one range width, while set_count clamps.
 */
#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

TEST(Counter, WrapsInsideItsRange) {
  CCounter c(0, 10);
  c.set_count(9);
  EXPECT_EQ(++c, 0);
  EXPECT_EQ(--c, 9);
  c.set_count(0);
  EXPECT_EQ(c.step(false), 9);
  EXPECT_EQ(c.step(true), 0);

  EXPECT_EQ(c++, 0);
  EXPECT_EQ(c(), 1);
  EXPECT_EQ(c--, 1);
  EXPECT_EQ(c.count(), 0);
}

TEST(Counter, RangeIsOrderedAndStartIsTheFirstValue) {
  CCounter c(10, 0);
  EXPECT_EQ(c.count(), 10);  // outside [0, 10) until stepped
  EXPECT_EQ(++c, 1);          // 11 wraps once to 1

  // Clamping to [0, 10) turns 20 into 9, the last value inside.
  struct { int value, expected; } cases[] = {{20, 9}, {-5, 0}, {4, 4}, {9, 9}, {0, 0}};
  for (auto [value, expected] : cases) {
    c.set_count(value);
    EXPECT_EQ(c.count(), expected) << value;
  }

  c.set_range(5, -5);
  EXPECT_EQ(c.count(), 0);  // the value is not touched
  c.set_count(-7);
  EXPECT_EQ(c.count(), -5);
}

TEST(Counter, StepWiderThanTheRangeWrapsOnlyOnce) {
  CCounter c(0, 10);
  c.set_step(25);
  // 25 less one width of 10 is 15, still outside the range.
  EXPECT_EQ(++c, 15);
  c.set_step(3);
  c.set_count(8);
  EXPECT_EQ(++c, 1);
  EXPECT_EQ(--c, 8);

  CCounter d;
  EXPECT_EQ(d.count(), 0);
  EXPECT_EQ(++d, 1);  // empty range [0, 0): one correction of 0
}
