#include <gtest/gtest.h>

#include <pellarin/pellarin.h>

#include <cmath>
#include <limits>
#include <set>
#include <sstream>
#include <string>

namespace {

TEST(ParamKeys, DefaultKeysHoldMinusOneInEveryElement) {
  for (int v : QIdx1().idx)
    EXPECT_EQ(v, -1);
  for (int v : QIdx4().idx)
    EXPECT_EQ(v, -1);
  for (int v : QClavis().idx)
    EXPECT_EQ(v, -1);
  for (int v : QIdx8().idx)
    EXPECT_EQ(v, -1);
  EXPECT_EQ(QIdxIF().idx, -1);
  EXPECT_EQ(QIdxIF().value, 0.0f);
  EXPECT_EQ(QIdxName().name[0], L'\0');
}

TEST(ParamKeys, IntegerKeysOrderElementByElementAsSignedNumbers) {
  // The first element that differs decides; -1 sorts before 0.
  EXPECT_TRUE(QIdx2(1, 5) < QIdx2(2, 0));
  EXPECT_FALSE(QIdx2(2, 0) < QIdx2(1, 5));
  EXPECT_TRUE(QIdx2(1, -1) < QIdx2(1, 0));
  EXPECT_FALSE(QIdx2(1, 0) < QIdx2(1, 0));
  EXPECT_TRUE(QIdx3(0, 0, 0) < QIdx3(0, 0, 1));
  EXPECT_TRUE(QIdx4(7, 1, 2, 3) < QIdx4(7, 1, 2, 4));
  EXPECT_TRUE(QIdx5(-5, 9, 9, 9, 9) < QIdx5(-1, 0, 0, 0, 0));
  EXPECT_TRUE(QIdx1(std::numeric_limits<int>::min()) < QIdx1(-1));

  // A QClavis with mode -1 comes before every one whose mode is 0 or more.
  const QClavis unset(-1, 99, 99, 99, 99, 99);
  EXPECT_TRUE(unset < QClavis(0, -1, -1, -1, -1, -1));
  EXPECT_TRUE(unset < QClavis(0, 0, 0, 0, 0, 0));
  EXPECT_FALSE(QClavis(0, -1, -1, -1, -1, -1) < unset);
}

TEST(ParamKeys, QIdx8OrdersByTypeThenBenchThenTheClavis) {
  // Differing only in the bench: the bench decides although the clavis
  // elements would order the keys the other way.
  const QIdx8 bench1(3, 1, 9, 9, 9, 9, 9, 9);
  const QIdx8 bench2(3, 2, 0, 0, 0, 0, 0, 0);
  EXPECT_TRUE(bench1 < bench2);
  EXPECT_FALSE(bench2 < bench1);
  // The type comes before the bench.
  EXPECT_TRUE(QIdx8(1, 9, 0, 0, 0, 0, 0, 0) < QIdx8(2, 0, 0, 0, 0, 0, 0, 0));
  // Then the six elements in clavis order, the last one included.
  EXPECT_TRUE(QIdx8(1, 1, 1, 1, 1, 1, 1, 1) < QIdx8(1, 1, 1, 1, 1, 1, 1, 2));
  EXPECT_EQ(QIdx8(1, 2, 3, 4, 5, 6, 7, 8).Type(), 1);
  EXPECT_EQ(QIdx8(1, 2, 3, 4, 5, 6, 7, 8).Bench(), 2);
  EXPECT_EQ(QIdx8(1, 2, 3, 4, 5, 6, 7, 8).Clavis()[0], 3);
  EXPECT_EQ(QIdx8(1, 2, 3, 4, 5, 6, 7, 8).Clavis()[5], 8);
}

TEST(ParamKeys, QIdxIFOrdersByTheIntegerThenTheFloat) {
  EXPECT_TRUE(QIdxIF(3, 0.5f) < QIdxIF(3, 1.5f));
  EXPECT_TRUE(QIdxIF(2, 9.0f) < QIdxIF(3, 0.5f));
  EXPECT_FALSE(QIdxIF(3, 0.5f) < QIdxIF(2, 9.0f));
  EXPECT_FALSE(QIdxIF(3, 0.5f) < QIdxIF(3, 0.5f));
  EXPECT_TRUE(QIdxIF(-1, 100.0f) < QIdxIF(0, -100.0f));
}

TEST(ParamKeys, NotANumberInQIdxIFKeepsTheOrderingStrict) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Never less than a number of the same integer; sorts after the numbers.
  EXPECT_FALSE(QIdxIF(1, nan) < QIdxIF(1, 2.0f));
  EXPECT_TRUE(QIdxIF(1, 2.0f) < QIdxIF(1, nan));
  EXPECT_FALSE(QIdxIF(1, nan) < QIdxIF(1, nan));
  EXPECT_TRUE(QIdxIF(1, nan) < QIdxIF(2, 0.0f));
  // A set stays a set: two NaN keys of one integer are one key.
  std::set<QIdxIF> keys{{1, 3.0f}, {1, nan}, {1, 1.0f}, {1, nan}, {1, 2.0f}};
  ASSERT_EQ(keys.size(), 4u);
  auto it = keys.begin();
  EXPECT_EQ(it->value, 1.0f);
  EXPECT_EQ((++it)->value, 2.0f);
  EXPECT_EQ((++it)->value, 3.0f);
  EXPECT_TRUE(std::isnan((++it)->value));
  EXPECT_TRUE(QIdxIF(1, nan) == QIdxIF(1, nan));
  EXPECT_FALSE(QIdxIF(1, nan) == QIdxIF(1, 1.0f));
}

TEST(ParamKeys, QIdxNameComparesCodeUnitsAsUnsignedNumbers) {
  EXPECT_TRUE(QIdxName(L"Abc") < QIdxName(L"abc"));
  EXPECT_FALSE(QIdxName(L"abc") < QIdxName(L"Abc"));
  EXPECT_TRUE(QIdxName(L"ab") < QIdxName(L"abc"));
  EXPECT_FALSE(QIdxName(L"abc") < QIdxName(L"ab"));
  EXPECT_TRUE(QIdxName(L"") < QIdxName(L"a"));
  EXPECT_FALSE(QIdxName(L"abc") < QIdxName(L"abc"));
  // Units above 0x7FFF stay large: no sign, no locale collation (a locale
  // would put the umlaut before z).
  EXPECT_TRUE(QIdxName(L"z") < QIdxName(L"\u00E4"));
  EXPECT_TRUE(QIdxName(L"\u00E4") < QIdxName(L"\uFF21"));
  EXPECT_TRUE(QIdxName(L"a\u00FF") < QIdxName(L"a\u8000"));
  EXPECT_TRUE(QIdxName(L"abc") == QIdxName(L"abc"));
  EXPECT_FALSE(QIdxName(L"abc") == QIdxName(L"abd"));
  EXPECT_FALSE(QIdxName(L"ab") == QIdxName(L"abc"));
}

TEST(ParamKeys, QIdxNameKeepsAtMost199Characters) {
  const std::wstring longName(250, L'x');
  const QIdxName name(longName.c_str());
  EXPECT_EQ(std::wstring(name.name), std::wstring(199, L'x'));
  EXPECT_EQ(std::wstring(QIdxName(std::wstring(199, L'y').c_str()).name), std::wstring(199, L'y'));
  EXPECT_EQ(std::wstring(QIdxName(nullptr).name), L"");
  // Text after the terminator plays no part in order or equality.
  QIdxName a(L"ab");
  QIdxName b(L"ab");
  a.name[5] = L'q';
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a < b || b < a);
}

TEST(ParamKeys, QClavisNamesItsElementsAndWritesThemSeparatedByBlanks) {
  QClavis key(3, 1001, 2, -1, 40, 7);
  EXPECT_EQ(key.Mode(), 3);
  EXPECT_EQ(key.Instrument(), 1001);
  EXPECT_EQ(key.Channel(), 2);
  EXPECT_EQ(key.Location(), -1);
  EXPECT_EQ(key.Parameter(), 40);
  EXPECT_EQ(key.ApplicationSignal(), 7);
  key.Location(5);
  EXPECT_EQ(key.idx[3], 5);
  std::wostringstream text;
  text << key;
  EXPECT_EQ(text.str(), L"3 1001 2 5 40 7");
  std::wostringstream unset;
  unset << QClavis();
  EXPECT_EQ(unset.str(), L"-1 -1 -1 -1 -1 -1");
}

TEST(ParamKeys, KeysAreEqualWhenAllTheirElementsAre) {
  EXPECT_TRUE(QClavis(1, 2, 3, 4, 5, 6) == QClavis(1, 2, 3, 4, 5, 6));
  EXPECT_FALSE(QClavis(1, 2, 3, 4, 5, 6) == QClavis(1, 2, 3, 4, 5, -1));
  EXPECT_TRUE(QIdx8() == QIdx8(-1, -1, -1, -1, -1, -1, -1, -1));
  EXPECT_FALSE(QIdx8(0, -1, -1, -1, -1, -1, -1, -1) == QIdx8());
}

}  // namespace
