#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

#include <chrono>

using namespace std::chrono_literals;

TEST(LifetimeAction, ReportsOnlyLivesOfAtLeastTheMinimum) {
  int calls = 0;
  std::chrono::nanoseconds reported{};
  auto record = [&](std::chrono::nanoseconds d) { ++calls, reported = d; };

  { CLifetimeAction off(0ns, record); Sleep(10); }
  EXPECT_EQ(calls, 0);

  { CLifetimeAction shortLived(10s, record); }
  EXPECT_EQ(calls, 0);

  {
    CLifetimeAction lived(5ms, record);
    EXPECT_EQ(lived.get_lifetime(), 5ms);
    Sleep(20);
  }
  EXPECT_EQ(calls, 1);
  EXPECT_GE(reported, 5ms);
  EXPECT_LT(reported, 5s);
}

TEST(LifetimeAction, CopiesKeepTheStartAndReplacedCallbacksAreUsed) {
  int first = 0, second = 0;
  {
    CLifetimeAction a(1ms, [&](std::chrono::nanoseconds) { ++first; });
    Sleep(5);
    CLifetimeAction b(a);  // old enough already
    b.SetCallback([&](std::chrono::nanoseconds) { ++second; });
  }
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 1);
}
