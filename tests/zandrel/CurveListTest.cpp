// The curve list: the store through which curve objects are reused, the
// external-data index beside the list searches, iteration, envelopes and
// means, and pair curves turned into curves of one common x axis.
#include <gtest/gtest.h>

#include <framework/FrameworkCore.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <vector>

#include "CurveTestCurves.h"
#include "support/FrameworkExceptions.h"
#include "undrava/SigPairsList.h"
#include "zandrel/curves/SigCurveList.h"
#include "zandrel/curves/SigCurveListContainer.h"

namespace curvelisttest {

using curvetest::Constant;
using curvetest::Curve;
using curvetest::Pairs;

void* Key(std::uintptr_t k) { return reinterpret_cast<void*>(k); }

std::vector<CSigCurveExt*> InOrder(CSigCurveList& list) {
  std::vector<CSigCurveExt*> curves;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    curves.push_back(list.GetNext(pos));
  return curves;
}

TEST(SigCurveList, StoredCurvesComeBackLastFirstWithTheirBuffers) {
  CSigCurveList list;
  CSigCurveExt* a = list.NeueKurve(100);
  CSigCurveExt* b = list.NeueKurve(100);
  CSigCurveExt* c = list.NeueKurve(100);
  const unsigned long* bufferOfC = c->Data();
  list.AllesInDenVorrat();
  EXPECT_EQ(list.Anzahl(), 0);
  EXPECT_EQ(list.VorratAnzahl(), 3);

  // Last stored, first reused: c, b, a; no new curve and no new buffer.
  EXPECT_EQ(list.NeueKurve(64), c);
  EXPECT_EQ(c->Data(), bufferOfC) << "a stored buffer that is large enough is kept";
  EXPECT_EQ(c->DLen(), 64u);
  EXPECT_EQ(c->IMin(), 0);
  EXPECT_EQ(c->IMax(), 63) << "the reused curve is valid as a whole";
  EXPECT_EQ(list.NeueKurve(100), b);
  EXPECT_EQ(list.NeueKurve(0), a);
  EXPECT_EQ(list.VorratAnzahl(), 0);
  EXPECT_EQ(InOrder(list), (std::vector<CSigCurveExt*>{c, b, a}));

  // A fourth comes from the heap.
  CSigCurveExt* d = list.NeueKurve(10);
  EXPECT_TRUE(d != a && d != b && d != c);
  EXPECT_EQ(d->DLen(), 10u);
}

TEST(SigCurveList, AReusedCurveForgetsTheMeasurementItShowed) {
  CSigCurveList list;
  auto source = Constant(8, 1.0f);
  source->SetExtName(L"serial 17");
  CSigCurveExt* copy = list.NeueKurve(source.get(), Key(0x100));
  EXPECT_EQ(copy->ExtName(), CString(L"serial 17"));
  list.AllesInDenVorrat();
  CSigCurveExt* reused = list.NeueKurve(8);
  ASSERT_EQ(reused, copy);
  EXPECT_EQ(reused->ExtData(), nullptr);
  EXPECT_TRUE(reused->ExtName().IsEmpty());
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x100)), nullptr);
  EXPECT_FLOAT_EQ((*reused)[3], 0.0f);
}

TEST(SigCurveList, CopiesKeepAnExtendedSourcesValidRangeAndResetAPlainOnes) {
  CSigCurveList list;
  auto ext = Curve(10, 0.0f, 10.0f, [](size_t i) { return static_cast<float>(i); });
  ext->SetVIMinMax(2, 6);
  ext->Date(4.5f);
  ext->CurveId(7);
  CSigCurveExt* a = list.NeueKurve(ext.get(), nullptr);
  EXPECT_EQ(a->IMin(), 2);
  EXPECT_EQ(a->IMax(), 6);
  EXPECT_FLOAT_EQ(a->Date(), 4.5f);
  EXPECT_EQ(a->CurveId(), 7);

  CSigCurve plain(10);
  plain.SetXMinMax(0.0f, 10.0f);
  CSigCurveExt* b = list.NeueKurve(&plain, 2.5f, Key(0x200));
  EXPECT_EQ(b->IMin(), 0);
  EXPECT_EQ(b->IMax(), 9);
  EXPECT_FLOAT_EQ(b->Date(), 2.5f);
  EXPECT_EQ(b->ExtData(), Key(0x200));
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x200)), b);

  // operator+= appends a copy without a key.
  list += &plain;
  EXPECT_EQ(list.Anzahl(), 3);
  EXPECT_EQ(list.GetAt(list.GetTailPosition())->ExtData(), nullptr);
  EXPECT_EQ(list.NeueKurve(static_cast<const CSigCurve*>(nullptr), nullptr), nullptr);
  EXPECT_EQ(list.Anzahl(), 3);
}

// A reader's curve handed over without a copy: the list's curve is what a
// copy would be, the reader's curve keeps the recycled curve's block, empty,
// and reads into it again.
TEST(SigCurveList, ExchangedCurvesTakeTheSamplesAndLeaveTheSourceARecycledBlock) {
  CSigCurveList list;
  auto read = Curve(6, 0.0f, 60.0f, [](size_t i) { return static_cast<float>(i) + 0.5f; });
  read->SetName(L"Mic");
  read->SetYUnit(L"V");
  read->SetVIMinMax(1, 4);
  read->Date(2.0f);
  read->CurveId(3);
  auto copied = Curve(6, 0.0f, 60.0f, [](size_t i) { return static_cast<float>(i) + 0.5f; });
  copied->SetName(L"Mic");
  copied->SetYUnit(L"V");
  copied->SetVIMinMax(1, 4);
  copied->Date(2.0f);
  copied->CurveId(3);
  const CSigCurveExt* copy = list.NeueKurve(copied.get(), Key(0x10));

  const unsigned long* samples = read->Data();
  CSigCurveExt* taken = list.NeueKurveTauschen(read.get(), Key(0x20));
  EXPECT_EQ(taken->Data(), samples) << "no copy";
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x20)), taken);
  EXPECT_EQ(taken->ExtData(), Key(0x20));
  for (const CSigCurveExt* c : {copy, static_cast<const CSigCurveExt*>(taken)}) {
    EXPECT_STREQ(c->Name(), L"Mic");
    EXPECT_EQ(c->YUnit(), read->YUnit());
    EXPECT_EQ(c->DLen(), 6u);
    EXPECT_EQ(c->XLen(), 6u);
    EXPECT_EQ(c->IMin(), 1);
    EXPECT_EQ(c->IMax(), 4);
    EXPECT_FLOAT_EQ(c->XMax(), 60.0f);
    EXPECT_FLOAT_EQ(c->VMin(), copy->VMin());
    EXPECT_FLOAT_EQ(c->Date(), 2.0f);
    EXPECT_EQ(c->CurveId(), 3);
    EXPECT_EQ(c->SigId(), skCurveExt);
    for (size_t i = 0; i < 6; ++i)
      EXPECT_FLOAT_EQ((*c)[static_cast<std::int64_t>(i)], static_cast<float>(i) + 0.5f) << i;
  }
  // The first exchange had no spare curve: the source is empty and owns nothing.
  EXPECT_EQ(read->DLen(), 0u);
  EXPECT_FALSE(read->IsValid());
  EXPECT_EQ(read->Capacity(), 0u);

  // From the store: the source gets the recycled curve's block, empty and
  // valid nowhere, and a read of the same size fills it in place.
  list.AllesInDenVorrat();
  auto next = Curve(6, 0.0f, 60.0f, [](size_t i) { return 10.0f * static_cast<float>(i); });
  const unsigned long* recycled = taken->Data();
  const unsigned long* nextSamples = next->Data();
  CSigCurveExt* again = list.NeueKurveTauschen(next.get(), Key(0x30));
  EXPECT_EQ(again, taken) << "the last curve stored comes back first";
  EXPECT_EQ(again->Data(), nextSamples);
  EXPECT_FLOAT_EQ((*again)[5], 50.0f);
  EXPECT_EQ(again->IMin(), 0);
  EXPECT_EQ(again->IMax(), 5);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x20)), nullptr) << "the reused curve left its old key";
  EXPECT_EQ(next->Data(), recycled);
  EXPECT_EQ(next->DLen(), 0u);
  EXPECT_EQ(next->Capacity(), 6u);
  EXPECT_TRUE(next->OwnsData());
  EXPECT_FALSE(next->IsValid());
  EXPECT_EQ(next->IMax(), -1);
  ASSERT_NE(next->Malloc(6), nullptr);
  EXPECT_EQ(next->Data(), recycled) << "the next read takes the block it has";
  EXPECT_EQ(list.NeueKurveTauschen(nullptr, nullptr), nullptr);
  EXPECT_EQ(list.Anzahl(), 1);
}

TEST(SigCurveList, ReKeyingMovesTheCurveToItsNewKeyOnly) {
  CSigCurveList list;
  auto source = Constant(4, 1.0f);
  CSigCurveExt* curve = list.NeueKurve(source.get(), Key(0x10));
  list.ExtDataSetzen(curve, Key(0x20));
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x20)), curve);
  EXPECT_EQ(list.IndexKurve(Key(0x20)), curve);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x10)), nullptr);
  EXPECT_EQ(list.IndexKurve(Key(0x10)), nullptr);
  list.ExtDataSetzen(curve, nullptr);
  EXPECT_EQ(list.IndexKurve(Key(0x20)), nullptr);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x20)), nullptr);
}

TEST(SigCurveList, TwoCurvesOfOneKeyIndexTheLaterAndRemoveTheEarlier) {
  CSigCurveList list;
  auto source = Constant(4, 1.0f);
  CSigCurveExt* earlier = list.NeueKurve(source.get(), Key(0x30));
  CSigCurveExt* later = list.NeueKurve(source.get(), Key(0x30));
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x30)), later);

  EXPECT_TRUE(list.KurveEntfernen(Key(0x30)));
  EXPECT_EQ(InOrder(list), (std::vector<CSigCurveExt*>{later}));
  EXPECT_EQ(list.IndexKurve(Key(0x30)), nullptr) << "the key left the index";
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x30)), later) << "found by list search";
  EXPECT_EQ(list.VorratAnzahl(), 1);

  EXPECT_FALSE(list.KurveEntfernen(Key(0x99)));
  EXPECT_EQ(list.Anzahl(), 1);
}

TEST(SigCurveList, KeysCompareAsUnsignedAddresses) {
  CSigCurveList list;
  auto source = Constant(4, 1.0f);
  void* high = Key(~std::uintptr_t{0} - 15);  // negative as a signed number
  CSigCurveExt* a = list.NeueKurve(source.get(), high);
  CSigCurveExt* b = list.NeueKurve(source.get(), Key(16));
  EXPECT_EQ(list.IndexKurve(high), a);
  EXPECT_EQ(list.IndexKurve(Key(16)), b);
}

// The index against a plain map under random entering, replacing, removing
// (also only-if-this-curve) and emptying, over keys that crowd into runs of
// neighbouring slots and across the table's end: every key answers as in
// the map after every step.
TEST(SigCurveIndex, AnswersLikeAMapThroughCollidingKeysRemovalsAndGrowth) {
  // Twenty sets of 30 keys at random places (their runs often wrap around
  // the smallest table's end), and 400 in regular strides.
  for (unsigned round = 0; round < 21; ++round) {
    const std::uintptr_t many = round < 20 ? 23 : 300;
    std::mt19937_64 random(round + 1);
    std::vector<std::uintptr_t> keys;
    for (std::uintptr_t k = 1; k <= many; ++k)
      keys.push_back(round < 20 ? (random() & 0x7ffffffffff8ull) | 8 : k * 4096);  // pointer-like, or page strides
    for (std::uintptr_t k = 1; k <= many / 3; ++k)
      keys.push_back(0x7ff000000000ull + k * 24);
    std::vector<CSigCurveExt> curves(4);
    CSigCurveIndex index;
    std::map<std::uintptr_t, CSigCurveExt*> model;
    for (int step = 0; step < (round < 20 ? 4000 : 40000); ++step) {
      const std::uintptr_t key = keys[random() % keys.size()];
      CSigCurveExt* curve = &curves[random() % curves.size()];
      // The few keys are mostly entered, so the smallest table is nearly half full.
      switch (random() % (many < 100 ? 16 : 8)) {
        case 0:
        case 1:
        case 2:
        default:
          index.Setzen(key, curve);
          model[key] = curve;
          break;
        case 3:
        case 4:
          index.Entfernen(key);
          model.erase(key);
          break;
        case 5:
          index.EntfernenFalls(key, curve);
          if (auto it = model.find(key); it != model.end() && it->second == curve)
            model.erase(it);
          break;
        case 6:
        case 7:
          if (random() % 400 == 0) {
            index.Leeren();
            model.clear();
          }
          break;
      }
      ASSERT_EQ(index.Anzahl(), model.size()) << "step " << step;
      if (step % 97 == 0)
        for (std::uintptr_t k : keys) {
          const auto it = model.find(k);
          ASSERT_EQ(index.Finde(k), it == model.end() ? nullptr : it->second) << "step " << step << ", key " << k;
        }
    }
    // Key 0 (no external data) is never entered.
    index.Setzen(0, &curves[0]);
    EXPECT_EQ(index.Finde(0), nullptr);
    // Emptied, it finds nothing, and takes keys again.
    index.Leeren();
    for (std::uintptr_t k : keys)
      ASSERT_EQ(index.Finde(k), nullptr);
    index.Setzen(keys[5], &curves[1]);
    EXPECT_EQ(index.Finde(keys[5]), &curves[1]);
    EXPECT_EQ(index.Anzahl(), 1u);
  }
}

TEST(SigCurveList, NullPositionsThrowInvalidArgument) {
  CSigCurveList list;
  list.NeueKurve(4);
  POSITION none = nullptr;
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetNext(none); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetPrev(none); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetAt(nullptr); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.InDenVorrat(nullptr); }));
  EXPECT_EQ(list.Anzahl(), 1);
}

TEST(SigCurveList, StoringOneCurveDropsWhateverItsKeyIndexes) {
  CSigCurveList list;
  auto source = Constant(4, 1.0f);
  CSigCurveExt* earlier = list.NeueKurve(source.get(), Key(0x40));
  CSigCurveExt* later = list.NeueKurve(source.get(), Key(0x40));
  list.InDenVorrat(list.GetHeadPosition());
  EXPECT_EQ(InOrder(list), (std::vector<CSigCurveExt*>{later}));
  EXPECT_EQ(list.IndexKurve(Key(0x40)), nullptr);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x40)), later);
  EXPECT_EQ(list.NeueKurve(4), earlier);
}

TEST(SigCurveList, SearchesByNameIdDateAndExtendedName) {
  CSigCurveList list;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::vector<CSigCurveExt*> c;
  const float dates[] = {1.0f, nan, 3.0f, 3.0f};
  for (int i = 0; i < 4; ++i) {
    CSigCurveExt* curve = list.NeueKurve(4);
    curve->Date(dates[i]);
    curve->CurveId(10 + i);
    curve->SetName(i == 2 ? L"Spectrum" : L"Other");
    curve->SetExtData(Key(0x50));
    curve->SetExtName(i == 3 ? L"B" : L"A");
    c.push_back(curve);
  }
  EXPECT_EQ(list.FindeKurve(12), c[2]);
  EXPECT_EQ(list.FindeKurve(99), nullptr);
  EXPECT_EQ(list.FindeKurve(L"Spectrum"), c[2]);
  EXPECT_EQ(list.FindeKurve(L"spectrum"), nullptr) << "names compare case-sensitively";
  EXPECT_EQ(list.FindeKurveZu(3.0f), c[2]);
  EXPECT_EQ(list.FindeKurveZu(nan), nullptr) << "a NaN date matches nothing";
  EXPECT_EQ(list.FindeKurveZu(2.0f), nullptr);
  EXPECT_EQ(list.FindeKurveUngefaehr(1.6f), c[0]);
  EXPECT_EQ(list.FindeKurveUngefaehr(2.6f), c[2]);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x50), CString(L"B")), c[3]);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x50), CString(L"b")), nullptr);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x50), c[1]), c[2]);
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x50), c[3]), nullptr);
  CSigCurveExt stranger;
  EXPECT_EQ(list.FindeKurveZuExtData(Key(0x50), &stranger), nullptr);

  list.AnsEndeSetzen(c[0]);
  EXPECT_EQ(InOrder(list), (std::vector<CSigCurveExt*>{c[1], c[2], c[3], c[0]}));
  list.AnsEndeSetzen(&stranger);
  EXPECT_EQ(list.Anzahl(), 4);

  CSigCurveList empty;
  EXPECT_EQ(empty.FindeKurveUngefaehr(1.0f), nullptr);
  EXPECT_EQ(empty.FindeKurve(1), nullptr);
}

TEST(SigCurveList, MaximumWithModeZeroIsTheMinimumOverTheUnionOfRanges) {
  CSigCurveList list;
  // Over 0 .. 10: a valid on 0 .. 5, b valid on 3 .. 9.
  auto a = Curve(10, 0.0f, 10.0f, [](size_t i) { return static_cast<float>(i); });
  a->SetVIMinMax(0, 5);
  auto b = Curve(10, 0.0f, 10.0f, [](size_t i) { return 9.0f - static_cast<float>(i); });
  b->SetVIMinMax(3, 9);
  list.NeueKurve(a.get(), nullptr);
  list.NeueKurve(b.get(), nullptr);

  CSigCurveExt lower, upper;
  list.Maximum(&lower, 0);
  list.Maximum(&upper, 1);
  EXPECT_EQ(lower.IMin(), 0);
  EXPECT_EQ(lower.IMax(), 9);
  for (size_t i = 0; i < 10; ++i) {
    const float ai = static_cast<float>(i), bi = 9.0f - static_cast<float>(i);
    const bool both = i >= 3 && i <= 5;
    const float only = i < 3 ? ai : bi;
    EXPECT_FLOAT_EQ(lower[i], both ? std::min(ai, bi) : only) << i;
    EXPECT_FLOAT_EQ(upper[i], both ? std::max(ai, bi) : only) << i;
  }

  CSigCurveExt untouched(3);
  CSigCurveList().Maximum(&untouched, 1);
  EXPECT_EQ(untouched.DLen(), 3u);
}

TEST(SigCurveList, MeanNarrowsToTheCommonValidRange) {
  CSigCurveList list;
  auto a = Curve(10, 0.0f, 10.0f, [](size_t) { return 2.0f; });
  a->SetVIMinMax(1, 8);
  auto b = Curve(10, 0.0f, 10.0f, [](size_t) { return 4.0f; });
  b->SetVIMinMax(3, 9);
  list.NeueKurve(a.get(), nullptr);
  list.NeueKurve(b.get(), nullptr);
  CSigCurveExt mean;
  list.Mittelwert(&mean);
  EXPECT_EQ(mean.IMin(), 3);
  EXPECT_EQ(mean.IMax(), 8);
  for (size_t i = 3; i <= 8; ++i)
    EXPECT_FLOAT_EQ(mean[i], 3.0f) << i;
}

TEST(SigCurveList, AnArrayAppendsACopyOfEveryCurveWithoutKeys) {
  auto array = curvetest::Array({0.0f, 1.0f, 2.0f}, 5, [](size_t c, size_t i) { return float(c * 10 + i); });
  CSigCurveList list;
  list += array.get();
  ASSERT_EQ(list.Anzahl(), 3);
  std::vector<CSigCurveExt*> curves = InOrder(list);
  for (size_t c = 0; c < 3; ++c) {
    EXPECT_NE(curves[c], array->Kurve(c));
    EXPECT_FLOAT_EQ(curves[c]->Date(), static_cast<float>(c));
    EXPECT_FLOAT_EQ((*curves[c])[4], float(c * 10 + 4));
  }
  list.Append(array.get());
  EXPECT_EQ(list.Anzahl(), 6);
}

TEST(SigCurveList, NotMyDataLeavesTheCurvesToTheirOwner) {
  auto source = Constant(4, 1.0f);
  CSigCurveExt* kept;
  {
    CSigCurveList list;
    list.NichtMeineDaten(1);
    kept = list.NeueKurve(source.get(), nullptr);
  }
  EXPECT_EQ(kept->DLen(), 4u);  // still alive: the list did not delete it
  delete kept;

  CSigCurveList list;
  list.NeueKurve(4);
  list.NeueKurve(4);
  list.InDenVorrat(list.GetHeadPosition());
  list.AllesLoeschen();
  EXPECT_EQ(list.Anzahl(), 0);
  EXPECT_EQ(list.VorratAnzahl(), 0);
}

// ---- Pair curves onto one x axis -------------------------------------------------

TEST(SigCurveListPairs, AFinePairCurveIsBoundedToTheDefaultMaximum) {
  CSigPairsList pairs;
  CSigPairs* p = pairs.NeuesObjekt(10001);
  for (int k = 0; k <= 10000; ++k)
    p->NeuesPaar(static_cast<float>(k) * 0.01f, static_cast<float>(k) * 0.01f);
  p->SetExtData(Key(0x60));
  p->SetExtName(L"serial 1");
  p->SetName(L"speed");

  CSigCurveList list;
  list.CopyToCurveList(&pairs, 0, 0, 0.0f);
  ASSERT_EQ(list.Anzahl(), 1);
  const CSigCurveExt* curve = list.GetAt(list.GetHeadPosition());
  EXPECT_EQ(curve->DLen(), 2050u);
  EXPECT_FLOAT_EQ(curve->XMin(), 0.0f);
  EXPECT_FLOAT_EQ(curve->XMax(), 100.0f) << "a step below 1 is not rounded: the ends stay";
  EXPECT_FLOAT_EQ(curve->XDelta(), 100.0f / 2050.0f);
  EXPECT_EQ(curve->ExtData(), Key(0x60));
  EXPECT_EQ(list.IndexKurve(Key(0x60)), curve);
  EXPECT_EQ(curve->ExtName(), CString(L"serial 1"));
  EXPECT_STREQ(curve->Name(), L"speed");
  EXPECT_NEAR((*curve)[1025], curve->GetPoint(1025), 0.05f) << "rendered along the pairs' line";
}

TEST(SigCurveListPairs, StepZeroTakesTheFinestPairDistanceAndRoundsTheEnds) {
  CSigPairsList pairs;
  CSigPairs* a = pairs.NeuesObjekt(301);
  CSigPairs* b = pairs.NeuesObjekt(31);
  for (int k = 0; k <= 300; ++k)
    a->NeuesPaar(static_cast<float>(k * 10), 1.0f);
  for (int k = 0; k <= 30; ++k)
    b->NeuesPaar(static_cast<float>(k * 100), 2.0f);
  a->SetExtData(Key(0x70));
  b->SetExtData(Key(0x71));
  b->SetExtName(L"second");

  CSigCurveList list;
  list.NeueKurve(5);  // whatever was listed goes to the store first
  list.CopyToCurveList(&pairs, 0, 0, 0.0f);
  ASSERT_EQ(list.Anzahl(), 2);
  std::vector<CSigCurveExt*> curves = InOrder(list);
  for (const CSigCurveExt* curve : curves) {
    EXPECT_EQ(curve->DLen(), 301u);
    EXPECT_FLOAT_EQ(curve->XMin(), 0.0f);
    EXPECT_FLOAT_EQ(curve->XMax(), 3010.0f);
    EXPECT_FLOAT_EQ(curve->XDelta(), 10.0f);
  }
  EXPECT_EQ(curves[0]->ExtData(), Key(0x70));
  EXPECT_EQ(curves[1]->ExtData(), Key(0x71));
  EXPECT_EQ(curves[1]->ExtName(), CString(L"second"));
  EXPECT_FLOAT_EQ((*curves[1])[150], 2.0f);
  EXPECT_EQ(list.VorratAnzahl(), 0) << "the first listed curve was reused";
}

TEST(SigCurveListPairs, LargeStepsRoundToMultiplesOfPowersOfFive) {
  struct Case {
    float x0, x1, step;
    float lower, upper, delta;
    int n;
  };
  // 37 → 37/5 = 7.4 → 7 * 5 = 35; -100 .. 900 with 35: ends -105 and 910.
  const Case cases[] = {
      {0.0f, 1000.0f, 37.0f, 0.0f, 1015.0f, 35.0f, 29},
      {-100.0f, 900.0f, 37.0f, -105.0f, 910.0f, 35.0f, 29},
      {-900.0f, -100.0f, 23.0f, -925.0f, -100.0f, 25.0f, 33},
  };
  for (const Case& c : cases) {
    CSigPairsList pairs;
    CSigPairs* p = pairs.NeuesObjekt(2);
    p->NeuesPaar(c.x0, 1.0f);
    p->NeuesPaar(c.x1, 1.0f);
    CSigCurveList list;
    list.CopyToCurveList(&pairs, 0, 0, c.step);
    ASSERT_EQ(list.Anzahl(), 1);
    const CSigCurveExt* curve = list.GetAt(list.GetHeadPosition());
    EXPECT_FLOAT_EQ(curve->XMin(), c.lower) << c.x0;
    EXPECT_FLOAT_EQ(curve->XMax(), c.upper) << c.x0;
    EXPECT_FLOAT_EQ(curve->XDelta(), c.delta) << c.x0;
    EXPECT_EQ(static_cast<int>(curve->DLen()), c.n) << c.x0;
  }
}

TEST(SigCurveListPairs, TooFewPointsRaiseTheCountToTheMinimum) {
  CSigPairsList pairs;
  CSigPairs* p = pairs.NeuesObjekt(3);
  p->NeuesPaar(0.0f, 0.0f);
  p->NeuesPaar(0.5f, 1.0f);
  p->NeuesPaar(1.0f, 0.0f);
  CSigCurveList list;
  list.CopyToCurveList(&pairs, 0, 0, 0.0f);
  ASSERT_EQ(list.Anzahl(), 1);
  EXPECT_EQ(list.GetAt(list.GetHeadPosition())->DLen(), 24u);
}

TEST(SigCurveListPairs, AnEmptyPairListLeavesAnEmptyListAndAFullStore) {
  CSigCurveList list;
  list.NeueKurve(5);
  CSigPairsList pairs;
  list.CopyToCurveList(&pairs, 0, 0, 0.0f);
  EXPECT_EQ(list.Anzahl(), 0);
  EXPECT_EQ(list.VorratAnzahl(), 1);
  pairs.NeuesObjekt(4);  // a pair curve without pairs has no range
  list.CopyToCurveList(&pairs, 0, 0, 0.0f);
  EXPECT_EQ(list.Anzahl(), 0);
}

// ---- The container ----------------------------------------------------------------

TEST(SigCurveListContainer, CopiesPointersAndOwnsNothing) {
  CSigCurveList curves;
  CSigPairsList pairs;
  CSigCurveListContainer container;
  EXPECT_EQ(container.m_pMesskurven, nullptr);
  EXPECT_EQ(container.m_pAuswertearray, nullptr);
  container.m_pMesskurven = &curves;
  container.m_pMesspolygone = &pairs;
  CSigCurveListContainer copy(container);
  CSigCurveListContainer assigned;
  assigned = container;
  EXPECT_EQ(copy.m_pMesskurven, &curves);
  EXPECT_EQ(assigned.m_pMesspolygone, &pairs);
  container.Neustart();
  EXPECT_EQ(container.m_pMesskurven, nullptr);
  EXPECT_EQ(container.m_pMesspolygone, nullptr);
  EXPECT_EQ(copy.m_pMesskurven, &curves);
}

}  // namespace curvelisttest
