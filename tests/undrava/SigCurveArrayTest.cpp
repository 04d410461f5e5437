// The curve array: the ring of the filling protocol, growth up to the
// capacity, the T axis with and without times, the nearest curve in time, the
// searches over sorted positions, and the export file against bytes built by
// hand, with its errors.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "CurveTestSupport.h"
#include "UndravaTestSupport.h"

namespace undravatest {
namespace sigcurvearraytest {

// A curve of two samples that carries its number k in both.
CSigCurveExt Numbered(float k, float date = 0.0f) {
  CSigCurveExt c = CurveOf<CSigCurveExt>({k, k});
  c.Date(date);
  return c;
}

std::vector<float> SlotNumbers(const CSigCurveArray& a, size_t n) {
  std::vector<float> out;
  for (size_t i = 0; i < n; ++i)
    out.push_back(a.Kurve(i) ? (*a.Kurve(i))[0] : -1.0f);
  return out;
}

std::vector<float> Dates(const CSigCurveArray& a) {
  std::vector<float> out;
  for (size_t i = 0; i < a.ALen(); ++i)
    out.push_back(a.TPos(i));
  return out;
}

// Opens the nearest-curve lookup.
class ProbeArray : public CSigCurveArray {
public:
  using CSigCurveArray::CSigCurveArray;
  using CSigCurveArray::KurveBei;
};

TEST(SigCurveArray, FillingTreatsTheSlotsAsARing) {
  CSigCurveArray a(3);
  const CSigCurveExt c1 = Numbered(1), c2 = Numbered(2), c3 = Numbered(3), c4 = Numbered(4), c5 = Numbered(5);
  a.ErsteKurve(&c1);
  for (const CSigCurveExt* c : {&c2, &c3, &c4, &c5})
    a.WeitereKurve(c, false);
  EXPECT_EQ(SlotNumbers(a, 3), (std::vector<float>{4, 5, 3}));
  EXPECT_EQ(a.FuellPosition(), 1);
  a.KurvenKomplett(0);
  EXPECT_EQ(a.ALen(), 2u);
}

TEST(SigCurveArray, GrowingFillsUpToTheCapacityThenWraps) {
  CSigCurveArray a(3);
  a.Expandieren(1);
  const CSigCurveExt c1 = Numbered(1), c2 = Numbered(2), c3 = Numbered(3), c4 = Numbered(4);
  a.ErsteKurve(&c1);
  a.WeitereKurve(&c2, true);
  EXPECT_EQ(a.ALen(), 2u);
  a.WeitereKurve(&c3, true);
  EXPECT_EQ(a.ALen(), 3u);
  EXPECT_TRUE(a.KurvenVoll());
  a.WeitereKurve(&c4, true);
  EXPECT_EQ(a.ALen(), 3u);
  EXPECT_EQ(SlotNumbers(a, 3), (std::vector<float>{4, 2, 3}));
  EXPECT_EQ(a.FuellPosition(), 0);
}

TEST(SigCurveArray, PlainCurvesArePlacedAlongT) {
  CSigCurveArray a(3);
  a.TDelta() = 0.5f;
  const CSigCurve c = CurveOf({1, 2});
  a.ErsteKurve(&c);
  a.WeitereKurve(&c, true);
  a.WeitereKurve(&c, 7.0f, true);
  EXPECT_EQ(Dates(a), (std::vector<float>{0, 0.5f, 7}));
  a.KurvenKomplett(0);
  EXPECT_EQ(std::make_pair(a.TMin(), a.TMax()), std::make_pair(0.0f, 7.0f));
  EXPECT_FLOAT_EQ(a.TDelta(), 7.0f / 3.0f);
}

TEST(SigCurveArray, TBereichAndPositioning) {
  CSigCurveArray a(4);
  a.TBereich(5, 1, 0);  // reversed: nothing
  EXPECT_EQ(std::make_pair(a.TMin(), a.TMax()), std::make_pair(0.0f, 1.0f));
  a.TBereich(0, 10, 0);
  EXPECT_EQ(a.TDelta(), 2.5f);
  EXPECT_EQ(std::make_pair(a.TVMin(), a.TVMax()), std::make_pair(0.0f, 10.0f));
  a.TVBereich(-5, 4);
  EXPECT_EQ(std::make_pair(a.TVMin(), a.TVMax()), std::make_pair(0.0f, 4.0f));

  const CSigCurveExt c = Numbered(1);
  a.ErsteKurve(&c);
  for (int i = 0; i < 3; ++i)
    a.WeitereKurve(&c, false);
  a.KurvenKomplettUndPositionieren(2, 0.5f);
  EXPECT_EQ(Dates(a), (std::vector<float>{2, 2.5f, 3, 3.5f}));
  EXPECT_EQ(a.TMax(), 3.5f);
  EXPECT_EQ(a.TDelta(), 0.5f);
}

TEST(SigCurveArray, SortingRestoresTheOrderOfPositions) {
  CSigCurveArray a(3);
  const CSigCurveExt c1 = Numbered(1, 3), c2 = Numbered(2, 1), c3 = Numbered(3, 2);
  a.ErsteKurve(&c1);
  a.WeitereKurve(&c2, false);
  a.WeitereKurve(&c3, false);
  a.KurvenKomplettUndSortieren();
  EXPECT_EQ(Dates(a), (std::vector<float>{1, 2, 3}));
  EXPECT_EQ(SlotNumbers(a, 3), (std::vector<float>{2, 3, 1}));
  EXPECT_EQ(std::make_pair(a.TMin(), a.TMax()), std::make_pair(1.0f, 3.0f));
}

// Sorting leaves arrays in strictly rising dates as they are; one pair out
// of place anywhere, equal dates or a NaN date still go through the sort.
// Each slot keeps its curve's own date, and without NaN the dates rise.
TEST(SigCurveArray, SortingOrdersArraysNearlyInOrderAndLeavesOrderedOnes) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const std::vector<std::vector<float>> cases = {
      {1, 2, 3, 4, 5}, {1, 2, 3, 5, 4}, {2, 1, 3, 4, 5}, {1, 2, 4, 3, 5},
      {5, 4, 3, 2, 1}, {1, 3, 3, 2, 4}, {3, 3, 3, 3, 3}, {1, 2, nan, 4, 5},
  };
  for (const std::vector<float>& dates : cases) {
    const size_t n = dates.size();
    std::vector<CSigCurveExt> curves;
    for (size_t i = 0; i < n; ++i)
      curves.push_back(Numbered(static_cast<float>(i + 1), dates[i]));
    CSigCurveArray a(static_cast<int>(n));
    a.ErsteKurve(&curves[0]);
    for (size_t i = 1; i < n; ++i)
      a.WeitereKurve(&curves[i], false);
    a.KurvenKomplett(static_cast<int>(n));
    a.KurvenSortieren();
    const std::string shown = ::testing::PrintToString(dates);
    std::vector<float> numbers = SlotNumbers(a, n);
    std::vector<float> sortedDates;
    for (size_t i = 0; i < n; ++i) {
      const float own = dates[static_cast<size_t>(numbers[i]) - 1];
      const float date = a.Kurve(i)->Date();
      EXPECT_TRUE(date == own || (std::isnan(date) && std::isnan(own))) << shown << " at " << i;
      sortedDates.push_back(date);
    }
    std::sort(numbers.begin(), numbers.end());
    EXPECT_EQ(numbers, (std::vector<float>{1, 2, 3, 4, 5})) << shown;
    if (std::none_of(dates.begin(), dates.end(), [](float d) { return std::isnan(d); }))
      EXPECT_TRUE(std::is_sorted(sortedDates.begin(), sortedDates.end())) << shown;
  }
  // In rising order already: every slot keeps its curve.
  const std::vector<float> rising = {1, 2, 3, 4, 5};
  std::vector<CSigCurveExt> curves;
  for (size_t i = 0; i < rising.size(); ++i)
    curves.push_back(Numbered(static_cast<float>(i + 1), rising[i]));
  CSigCurveArray a(5);
  a.ErsteKurve(&curves[0]);
  for (size_t i = 1; i < curves.size(); ++i)
    a.WeitereKurve(&curves[i], false);
  a.KurvenKomplett(5);
  a.KurvenSortieren();
  EXPECT_EQ(SlotNumbers(a, 5), (std::vector<float>{1, 2, 3, 4, 5}));
}

TEST(SigCurveArray, TimeAxisPlacesCurvesByTheirTimes) {
  const std::int64_t start = 1'700'000'000;
  ProbeArray a(4);
  a.Expandieren(1);
  const CSigCurveExt c = Numbered(1);
  a.ErsteKurve(&c, start, start, start + 100);
  for (int s : {25, 75, 100})
    a.WeitereKurveTm(&c, start + s, true);
  a.KurvenKomplett(0);
  EXPECT_TRUE(a.IstZeitreihe());
  EXPECT_EQ(a.TUnit().unit(), static_cast<std::uint32_t>(cuTau));
  EXPECT_EQ(Dates(a), (std::vector<float>{0, 1, 3, 4}));
  EXPECT_EQ(std::make_pair(a.TMin(), a.TMax()), std::make_pair(0.0f, 4.0f));
  EXPECT_EQ(a.ZeitPos(2).GetTime(), start + 75);
  EXPECT_EQ(a.ErsteZeit().GetTime(), start);
  EXPECT_EQ(a.LetzteZeit().GetTime(), start + 100);
  EXPECT_TRUE(a.ZeitImBereich(CTime(start + 50)));
  EXPECT_FALSE(a.ZeitImBereich(CTime(start + 101)));

  EXPECT_EQ(a.KurveBei(CTime(start - 1000), 0), a.Kurve(0));  // before the first curve, any tolerance
  EXPECT_EQ(a.KurveBei(CTime(start + 26), 5), a.Kurve(1));
  EXPECT_EQ(a.KurveBei(CTime(start + 70), 10), a.Kurve(2));  // the next curve lies within
  EXPECT_EQ(a.KurveBei(CTime(start + 50), 10), nullptr);
  EXPECT_EQ(ProbeArray().KurveBei(CTime(start), 10), nullptr);

  a.ZeitraumAendern(start, start + 200);  // the curves keep their times
  EXPECT_EQ(a.ZeitPos(2).GetTime(), start + 75);
  EXPECT_EQ(a.TPos(3), 2.0f);

  // Scaling T stretches the positions and the time axis alike: the curves
  // keep their times, the fixed range stays.
  const float tMin = a.TMin(), tMax = a.TMax(), tvMax = a.TVMax(), tDelta = a.TDelta();
  for (float ignored : {0.0f, 1.0f}) {
    a.TBereichSkalieren(ignored);
    EXPECT_EQ(a.TPos(3), 2.0f);
  }
  a.TBereichSkalieren(3.0f);
  EXPECT_EQ(a.TPos(3), 6.0f);
  EXPECT_EQ(a.TVMax(), 3.0f * tvMax);
  EXPECT_EQ(a.TDelta(), 3.0f * tDelta);
  EXPECT_EQ(std::make_pair(a.TMin(), a.TMax()), std::make_pair(tMin, tMax));
  EXPECT_EQ(a.ZeitPos(2).GetTime(), start + 75);
  EXPECT_EQ(a.LetzteZeit().GetTime(), start + 100);
}

TEST(SigCurveArray, TUnitFromText) {
  CSigCurveArray a(1);
  a.SetTUnit(CString(L"ms"));
  EXPECT_EQ(a.TEinheit(), CString(L"ms"));
  a.SetTUnit(CString(L"rpm"));
  EXPECT_EQ(a.TEinheit(), CString(L"rpm"));
}

TEST(SigCurveArray, SearchesOverSortedPositions) {
  CSigCurveArray a(4);
  const CSigCurveExt c = Numbered(0);
  a.ErsteKurve(&c);
  for (int i = 0; i < 3; ++i)
    a.WeitereKurve(&c, false);
  a.KurvenKomplettUndPositionieren(10, 10);  // 10, 20, 30, 40
  struct {
    float t;
    size_t from;
    std::int64_t zu, hinter;
  } cases[] = {{5, 0, 0, 0}, {5, 2, 2, 2}, {20, 0, 1, 1}, {25, 0, 1, 2}, {99, 0, 3, 4}, {25, 3, 3, 3}, {5, 9, 3, 9}};
  for (const auto& k : cases) {
    EXPECT_EQ(a.FindeKurveZu(k.t, k.from), k.zu) << k.t << " from " << k.from;
    EXPECT_EQ(a.FindeKurveHinter(k.t, k.from), k.hinter) << k.t << " from " << k.from;
  }
  int key = 0;
  a.Kurve(2)->SetExtData(&key);
  EXPECT_EQ(a.FindeKurveZuExtData(&key, 0), 2);
  EXPECT_EQ(a.FindeKurveZuExtData(&key, 2), -1);

  const CSigCurveArray empty;
  EXPECT_EQ(empty.FindeKurveZu(1, 0), -1);
  EXPECT_EQ(empty.XDelta(), 0.0f);
}

TEST(SigCurveArray, AttachAndDetach) {
  CSigCurveArray a(2);
  EXPECT_TRUE(a.AttachNext(new CSigCurveExt(Numbered(1, 5)), false));
  EXPECT_TRUE(a.AttachNext(new CSigCurveExt(Numbered(2, 9)), false));
  auto* extra = new CSigCurveExt(Numbered(3));
  EXPECT_FALSE(a.AttachNext(extra, false));  // beyond ALen
  delete extra;
  a.AttachOperationComplete();
  EXPECT_EQ(std::make_pair(a.TMin(), a.TMax()), std::make_pair(5.0f, 9.0f));
  EXPECT_FALSE(a.Attach(0, nullptr, false));  // occupied
  std::unique_ptr<CSigCurveExt> out(a.Detach(1));
  ASSERT_TRUE(out);
  EXPECT_EQ((*out)[0], 2.0f);
  EXPECT_EQ(a.Kurve(1), nullptr);
}

TEST(SigCurveArray, ArithmeticOverAllCurves) {
  CSigCurveArray a(2);
  const CSigCurveExt c1 = Numbered(1), c2 = Numbered(2);
  a.KurveSetzen(size_t{0}, &c1);
  a.KurveSetzen(size_t{1}, &c2);
  a *= 3.0f;
  a += 1.0f;
  EXPECT_EQ(SlotNumbers(a, 2), (std::vector<float>{4, 7}));
  const CSigCurveArray b(a, true);
  a += b;
  EXPECT_EQ(SlotNumbers(a, 2), (std::vector<float>{8, 14}));
  EXPECT_TRUE(a.FitTogether(&b));
  a.AlleKurvenNullsetzen(false);
  EXPECT_EQ(SlotNumbers(a, 2), (std::vector<float>{0, 0}));
}

// ---- Export file -------------------------------------------------------------

const Bytes kArrayClearedUnit = RecordBytes{}.unit("-", cuNone, 1, 0.0f, ufNone).bytes;

// One curve "A" with the samples 0 and 1 over 0 ... 1 (quantised), Date 2.5,
// valid 0 ... 1, in an array "Map" whose T unit is cleared.
Bytes ArrayFixture() {
  RecordBytes r;
  r.u8(0xEF).u8(0xCD).u8(0).u8(0).u32(1).u32(199);
  r.text("Map");
  for (int i = 3; i < 200; ++i)
    r.u8(0);
  r.append(kArrayClearedUnit);
  r.u32(1).f32(0.0f).f32(10.0f).f32(2.5f).f32(1.0f).f32(9.0f).u32(2);
  r.name40("A").append(kArrayClearedUnit).append(kArrayClearedUnit);
  r.u32(1).u32(2).u32(30).f32(0.0f).f32(1.0f).f32(0.0f).f32(1.0f).u8(0x00).u8(0xFF);
  r.f32(2.5f).f32(0.0f).f32(1.0f);
  return r.bytes;
}

CSigCurveArray FixtureArray() {
  CSigCurveArray a(1);
  CSigCurveExt c = CurveOf<CSigCurveExt>({0, 1});
  c.SetName(L"A");
  c.Date(2.5f);
  a.KurveSetzen(size_t{0}, &c);
  a.Name() = L"Map";
  a.TBereich(0, 10, 2.5f);
  a.TVBereich(1, 9);
  return a;
}

Bytes ExportOf(CSigCurveArray& a) {
  CMemFile file;
  a.DateiExport(file);
  Bytes bytes(static_cast<size_t>(file.GetLength()));
  file.SeekToBegin();
  file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  return bytes;
}

TEST(SigCurveArray, ExportMatchesTheLayoutByteByByte) {
  CSigCurveArray a = FixtureArray();
  const Bytes bytes = ExportOf(a);
  const Bytes start = {0xEF, 0xCD, 0, 0, 1, 0, 0, 0, 0xC7, 0, 0, 0};
  ASSERT_GE(bytes.size(), 212u);
  EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 12), start);
  EXPECT_EQ(bytes, ArrayFixture());
}

TEST(SigCurveArray, ImportReadsTheFixtureAndARoundTrip) {
  MemoryFile fixture(ArrayFixture());
  CSigCurveArray a;
  int error = -1;
  ASSERT_EQ(a.DateiImport(fixture.file(), error), 1);
  EXPECT_EQ(error, 0);
  EXPECT_EQ(a.Name(), CString(L"Map"));
  ASSERT_EQ(a.ALen(), 1u);
  EXPECT_EQ(Samples(*a.Kurve(0)), (std::vector<float>{0, 1}));
  EXPECT_EQ(a.TPos(0), 2.5f);
  EXPECT_EQ(std::make_pair(a.VBereich().xvMin, a.VBereich().xvMax), std::make_pair(0.0f, 1.0f));

  // A longer name, a T unit with a reference, three curves.
  CSigCurveArray b(3);
  for (size_t i = 0; i < 3; ++i) {
    CSigCurveExt c = Ramp<CSigCurveExt>(50, 0.0f, 100.0f);
    c *= static_cast<float>(i + 1);
    c.Date(static_cast<float>(i));
    b.KurveSetzen(i, &c);
  }
  b.Name() = CString(std::wstring(250, L'n').c_str());
  b.SetTUnit(CMeasuringUnit(cuSecond, 0, 1, 1.0f, ufDb));
  b.TBereich(0, 2, 0);
  CMemFile file;
  b.DateiExport(file);
  file.SeekToBegin();
  CSigCurveArray back;
  ASSERT_EQ(back.DateiImport(file, error), 1);
  EXPECT_EQ(back.Name(), CString(std::wstring(199, L'n').c_str()));
  EXPECT_EQ(back.TUnit().unit(), static_cast<std::uint32_t>(cuSecond));
  EXPECT_TRUE(back.TUnit().is_db());
  EXPECT_EQ(back.TUnit().logref(), 1.0f);  // a dB unit keeps its reference
  EXPECT_EQ(std::make_pair(back.TMin(), back.TMax()), std::make_pair(0.0f, 2.0f));
  EXPECT_EQ(back.TDelta(), b.TDelta());
  EXPECT_EQ(std::make_pair(back.TVMin(), back.TVMax()), std::make_pair(0.0f, 2.0f));
  ASSERT_EQ(back.ALen(), 3u);
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(back.TPos(i), static_cast<float>(i));
    for (size_t j = 0; j < 50; ++j)
      EXPECT_NEAR((*back.Kurve(i))[j], (*b.Kurve(i))[j], 150.0 / 255.0) << i << " " << j;
  }
}

TEST(SigCurveArray, ExportKeepsTheReferenceItWrote) {
  CSigCurveArray a = FixtureArray();
  a.SetTUnit(CMeasuringUnit(cuSecond));
  ExportOf(a);
  EXPECT_EQ(a.TUnit().logref(), 0.0f);
}

TEST(SigCurveArray, AnEmptySlotIsWrittenAsAnEmptyCurve) {
  CSigCurveArray a = FixtureArray();
  a.Expandieren(2);  // slot 1 empty
  CMemFile file;
  a.DateiExport(file);
  file.SeekToBegin();
  CSigCurveArray back;
  int error = -1;
  ASSERT_EQ(back.DateiImport(file, error), 1);
  ASSERT_EQ(back.ALen(), 2u);
  EXPECT_EQ(back.Kurve(1)->DLen(), 0u);
}

TEST(SigCurveArray, ImportErrors) {
  const Bytes good = ArrayFixture();
  struct {
    const char* what;
    Bytes bytes;
    int error;
  } cases[] = {
      {"version 3", [&] { Bytes b = good; b[4] = 3; return b; }(), 1},
      {"magic", [&] { Bytes b = good; b[0] = 0xEE; return b; }(), 2},
      {"name length 200", [&] { Bytes b = good; b[8] = 200; return b; }(), 0},
      {"inside a curve's name", Bytes(good.begin(), good.begin() + 212 + kArrayClearedUnit.size() + 28 + 10), 3},
      {"huge count", [&] { Bytes b = good; b[212 + kArrayClearedUnit.size() + 3] = 0x7F; return b; }(), 3},
      {"two curves, one there",
       [&] { Bytes b = good; b[212 + kArrayClearedUnit.size()] = 2; b.insert(b.end(), 88, 0); return b; }(), 3},
  };
  for (const auto& c : cases) {
    MemoryFile file(c.bytes);
    CSigCurveArray a;
    int error = -1;
    EXPECT_EQ(a.DateiImport(file.file(), error), 0) << c.what;
    EXPECT_EQ(error, c.error) << c.what;
    if (std::string(c.what) == "two curves, one there") {
      ASSERT_EQ(a.ALen(), 2u);  // the curve read before the failing record stays
      EXPECT_EQ(Samples(*a.Kurve(0)), (std::vector<float>{0, 1}));
    }
    if (std::string(c.what) == "huge count") {
      EXPECT_EQ(a.ALen(), 0u);
    }
  }
}

}  // namespace sigcurvearraytest
}  // namespace undravatest
