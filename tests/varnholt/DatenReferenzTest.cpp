// Data references and boxes: references per measurement and their index,
// removal and reuse, sorting by value and by info columns, and the box
// container's exact and wildcard finders with their indexes.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "varnholt/index/MessungReferenzSammlung.h"
#include "varnholt/index/StringClavis.h"
#include "varnholt/index/ZeigerVerzeichnis.h"

namespace dreftest {
namespace {

constexpr std::int64_t kT0 = 1700000000;

class DatenReferenzTest : public ::testing::Test {
protected:
  CMessungReferenz* Add(const wchar_t* serial, std::int64_t time = kT0) {
    CMessungReferenz* m = c.NeueMessung();
    m->EigenschaftenSetzen(time, serial, L"T", L"", L"B", L"");
    return m;
  }
  CDatenReferenzBoxContainer& boxes() { return c.DRefBoxenContainer(); }
  static std::wstring Order(const CDatenReferenzBox& box) {
    std::wstring order;
    for (std::uint64_t i = 0; i < box.Anzahl(); ++i)
      order += std::wstring(box.DReferenz(i)->Messung()->Seriennummer().GetString()) + L" ";
    return order;
  }

  CMessungReferenzSammlung c;
};

TEST_F(DatenReferenzTest, ReferencesPerMeasurement) {
  CDatenReferenzBox* box = boxes().LiefereBox(2, 3, CClavis(0, 1, 2, 3, 4, 5));
  EXPECT_EQ(box->Kapazitaet(), 256u);
  CMessungReferenz* m = Add(L"A");
  CDatenReferenz* r = box->NeueReferenzEindeutig(m);
  EXPECT_EQ(box->NeueReferenzEindeutig(m), r);
  EXPECT_EQ(box->DRefZurMessung(m), r);
  EXPECT_EQ(r->DieBox(), box);
  EXPECT_EQ(r->BoxTyp(), 2);
  EXPECT_EQ(r->DatenTyp(), 3);
  EXPECT_EQ(r->Clavis().Parameter(), 4);
  CDatenReferenz* loose1 = box->NeueReferenz();
  CDatenReferenz* loose2 = box->NeueReferenz();
  EXPECT_NE(loose1, loose2);
  EXPECT_EQ(loose1->Messung(), nullptr);
  EXPECT_EQ(box->Anzahl(), 3u);
  CMessungReferenz* other = Add(L"B");
  EXPECT_EQ(box->DRefZurMessung(other), nullptr);

  r->FWerteSetzen(1, 2, 3, 4);
  r->TextWertSetzen(L"t");
  r->ZahlWertSetzen(9);
  r->StartImFile(100);
  r->MessungSetzen(other);  // moves: values cleared, the old entry dropped
  EXPECT_EQ(r->FWert(), 0.0f);
  EXPECT_EQ(r->TextWert(), CString());
  EXPECT_EQ(r->StartImFile(), 0u);
  EXPECT_EQ(box->DRefZurMessung(other), r);
  EXPECT_EQ(box->DRefZurMessung(m), nullptr);

  m->Markieren(true);
  loose1->MessungSetzen(m);
  EXPECT_TRUE(loose1->IstMarkiert());
  EXPECT_FALSE(loose1->HatFokus());
}

TEST_F(DatenReferenzTest, RemovingReferencesParksThem) {
  CDatenReferenzBox* box = boxes().LiefereBox(2, 3, CClavis(0, 1, -1, -1, 4, -1));
  CMessungReferenz* a = Add(L"A");
  CMessungReferenz* b = Add(L"B");
  CMessungReferenz* d = Add(L"D");
  CDatenReferenz* ra = box->NeueReferenzEindeutig(a);
  box->NeueReferenzEindeutig(b);
  CDatenReferenz* rd = box->NeueReferenzEindeutig(d);
  EXPECT_TRUE(box->ReferenzEntfernen(ra));
  EXPECT_FALSE(box->ReferenzEntfernen(ra));
  EXPECT_EQ(box->DReferenz(0), rd);  // the last took its place
  EXPECT_EQ(box->DRefZurMessung(a), nullptr);
  EXPECT_TRUE(box->ReferenzEntfernen(b));
  EXPECT_FALSE(box->ReferenzEntfernen(b));
  EXPECT_EQ(box->Anzahl(), 1u);
  // Parked references come back first.
  CDatenReferenz* reused = box->NeueReferenz();
  EXPECT_NE(reused, rd);
  EXPECT_EQ(box->Anzahl(), 2u);
  EXPECT_EQ(reused->Messung(), nullptr);

  // Removing a measurement from the collection empties it from every box.
  CDatenReferenzBox* second = boxes().LiefereBox(2, 3, CClavis(0, 2, -1, -1, 4, -1));
  second->NeueReferenzEindeutig(d);
  c.MessungEntfernen(d);
  EXPECT_EQ(box->DRefZurMessung(d), nullptr);
  EXPECT_EQ(second->Anzahl(), 0u);
  EXPECT_FALSE(boxes().MessungEntfernen(d));
}

TEST_F(DatenReferenzTest, VisibleIterationFocusAndExtraInfos) {
  CDatenReferenzBox* box = boxes().LiefereBox(1, 1, CClavis());
  EXPECT_EQ(box->FindeFokusMessung(), nullptr);
  EXPECT_EQ(box->ErsterSichtbarerIndex(), -1);
  CMessungReferenz* ms[3] = {Add(L"A"), Add(L"B"), Add(L"C")};
  const wchar_t* texts[3] = {L"x", L"y", L"z"};
  for (int i = 0; i < 3; ++i)
    box->NeueReferenzEindeutig(ms[i])->TextWertSetzen(texts[i]);
  EXPECT_EQ(box->FindeFokusMessung(), box->DReferenz(0));
  c.FokusMessungSetzen(ms[2]);
  EXPECT_EQ(box->FindeFokusMessung(), box->DRefZurMessung(ms[2]));
  ms[0]->Verbergen(true);
  EXPECT_EQ(box->AnzahlSichtbare(), 2u);
  EXPECT_EQ(box->ErsterSichtbarerIndex(), 1);
  int i = 1;
  box->NächsteSichtbareReferenz(i);
  EXPECT_EQ(i, 2);
  box->MessungenExtraInfoSetzen(1);
  EXPECT_EQ(ms[1]->ExtraInfo(1), CString(L"y"));
  box->MessungenExtraInfoLeeren(1);
  EXPECT_EQ(ms[1]->ExtraInfo(1), CString());
}

TEST_F(DatenReferenzTest, SortingByValueAndByInfoColumns) {
  CDatenReferenzBox* box = boxes().LiefereBox(2, 3, CClavis(0, 1, 2, 3, 4, 5));
  struct Row {
    const wchar_t* serial;
    std::int64_t time;
    float value, limit;
    const wchar_t* text;
  } rows[] = {{L"B", kT0 + 2, 5, 1, L"m"}, {L"C", kT0 + 0, 9, 3, L"a"}, {L"A", kT0 + 1, 1, 2, L"z"}};
  for (const Row& r : rows) {
    CDatenReferenz* ref = box->NeueReferenzEindeutig(Add(r.serial, r.time));
    ref->FWerteSetzen(r.value, r.limit, 0, 0);
    ref->TextWertSetzen(r.text);
  }
  struct Case {
    int column, direction;
    const wchar_t* order;
  } cases[] = {
      {130, 0, L"C B A "}, {130, 1, L"A B C "}, {131, 0, L"C A B "}, {129, 1, L"C B A "},
      {129, 0, L"A B C "}, {1, 1, L"A B C "},   {1, 0, L"C B A "},   {0, 1, L"C A B "},
  };
  for (const Case& k : cases) {
    box->Sortieren(k.column, k.direction);
    EXPECT_EQ(Order(*box), k.order) << k.column << "/" << k.direction;
    EXPECT_EQ(box->SortiertNach(), k.column);
  }
  // The references' own comparison: larger values first in every direction.
  EXPECT_LT(box->DReferenz(0)->SortierVergleich(*box->DReferenz(1), 130), 0);  // C (9) before A (1)
  EXPECT_GT(box->DReferenz(1)->SortierVergleich(*box->DReferenz(0), 130), 0);
  EXPECT_LT(box->DReferenz(0)->SortierVergleich(*box->DReferenz(1), 129), 0);
  // Found again after the sort.
  EXPECT_EQ(box->DRefZurMessung(box->DReferenz(2)->Messung()), box->DReferenz(2));
}

// Sorting by value, limit or position puts negative NaN below minus
// infinity and NaN above infinity, takes -0 as 0 and keeps equal values in
// the order the references were made, whatever order the box started from:
// for short boxes and for long ones alike.
TEST_F(DatenReferenzTest, SortByValueOrdersSpecialValuesAndKeepsTiesInTheOrderMade) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  const float values[] = {3.5f, -1.0f, -0.0f, 0.0f, nan, -nan, -inf, inf, 3.5f, -1e-30f, 1e30f, -7.25f};
  // The expected order: NaN below or above everything by its sign, then by value.
  const auto rank = [](float v) { return std::isnan(v) ? (std::signbit(v) ? -1 : 1) : 0; };
  const auto before = [&](float a, float b, bool ascending) {
    if (rank(a) != rank(b))
      return ascending ? rank(a) < rank(b) : rank(a) > rank(b);
    if (rank(a) != 0)
      return false;
    return ascending ? a < b : a > b;
  };
  for (int size : {40, 700}) {
    CDatenReferenzBox* box = boxes().LiefereBox(2, 3, CClavis(size, 1, 2, 3, 4, 5));
    std::mt19937 random(static_cast<unsigned>(size));
    std::vector<CDatenReferenz*> made;
    for (int i = 0; i < size; ++i) {
      CString serial;
      serial.Format(L"S%04d", static_cast<int>(random() % 1000));
      CDatenReferenz* ref = box->NeueReferenzEindeutig(Add(serial, kT0 + static_cast<std::int64_t>(random() % 50)));
      ref->FWerteSetzen(values[random() % 12], values[random() % 12], values[random() % 12], 0);
      made.push_back(ref);
    }
    struct Case {
      int column, direction;
      float (CDatenReferenz::*get)() const;
    } cases[] = {{130, 1, &CDatenReferenz::FWert},   {130, 0, &CDatenReferenz::FWert},
                 {131, 1, &CDatenReferenz::FGrenze}, {131, 0, &CDatenReferenz::FGrenze},
                 {132, 1, &CDatenReferenz::FPosition}, {132, 0, &CDatenReferenz::FPosition}};
    for (const Case& k : cases) {
      std::vector<CDatenReferenz*> expected = made;
      std::stable_sort(expected.begin(), expected.end(), [&](const CDatenReferenz* a, const CDatenReferenz* b) {
        return before((a->*k.get)(), (b->*k.get)(), k.direction == 1);
      });
      for (int start : {1, 0}) {  // from the serials' order either way
        box->Sortieren(1, start);
        box->Sortieren(k.column, k.direction);
        for (std::size_t i = 0; i < expected.size(); ++i)
          ASSERT_EQ(box->DReferenz(i), expected[i])
              << "size " << size << ", column " << k.column << "/" << k.direction << ", at " << i;
      }
      for (std::size_t i = 0; i < made.size(); i += 17)
        ASSERT_EQ(box->DRefZurMessung(made[i]->Messung()), made[i]);
    }
  }
}

// Sorting by a measurement column: a box already in strict order stays as it
// is, and one pair out of place at the start, in the middle or at the end,
// or equal times, are sorted; the references are found again afterwards.
TEST_F(DatenReferenzTest, SortByTimeOrdersABoxNearlyInOrderAndKeepsAnOrderedOne) {
  for (int size : {40, 700}) {
    const int last = size - 1;
    struct Case {
      const char* what;
      std::vector<std::pair<int, int>> swaps;  // of times, in the serials' order
      bool ties;
    } cases[] = {{"in order", {}, false},          {"first pair", {{0, 1}}, false},
                 {"middle pair", {{size / 2, size / 2 + 1}}, false}, {"last pair", {{last - 1, last}}, false},
                 {"equal times", {}, true}};
    int kind = 0;
    for (const Case& k : cases) {
      CDatenReferenzBox* box = boxes().LiefereBox(2, 3, CClavis(size, 7, ++kind, 3, 4, 5));
      ASSERT_EQ(box->Anzahl(), 0u);
      std::vector<std::int64_t> times(static_cast<std::size_t>(size));
      for (int i = 0; i < size; ++i)
        times[static_cast<std::size_t>(i)] = kT0 + (k.ties ? i / 3 : i);
      for (const auto& [a, b] : k.swaps)
        std::swap(times[static_cast<std::size_t>(a)], times[static_cast<std::size_t>(b)]);
      std::vector<CDatenReferenz*> made;
      for (int i = 0; i < size; ++i) {
        CString serial;
        serial.Format(L"T%04d", i);
        made.push_back(box->NeueReferenzEindeutig(Add(serial, times[static_cast<std::size_t>(i)])));
      }
      box->Sortieren(1, 1);  // serials rising: the times as laid out above
      box->Sortieren(0, 1);
      for (std::uint64_t i = 1; i < box->Anzahl(); ++i)
        ASSERT_LE(box->DReferenz(i - 1)->Messung()->Zeitpunkt(), box->DReferenz(i)->Messung()->Zeitpunkt())
            << k.what << ", size " << size << ", at " << i;
      if (k.swaps.empty() && !k.ties)
        for (int i = 0; i < size; ++i)
          ASSERT_EQ(box->DReferenz(static_cast<std::uint64_t>(i)), made[static_cast<std::size_t>(i)]) << size;
      for (CDatenReferenz* r : made)
        ASSERT_EQ(box->DRefZurMessung(r->Messung()), r) << k.what << ", size " << size;
      box->Sortieren(0, 0);  // and falling
      for (std::uint64_t i = 1; i < box->Anzahl(); ++i)
        ASSERT_GE(box->DReferenz(i - 1)->Messung()->Zeitpunkt(), box->DReferenz(i)->Messung()->Zeitpunkt())
            << k.what << ", size " << size << ", at " << i;
    }
  }
}

// A box that grows from a few references to many, with removed references
// parked on the way, keeps finding, removing and ordering them as before:
// equal values stay in the order the references were first made.
TEST_F(DatenReferenzTest, ABoxGrowingPastAFewReferencesKeepsTheirPlacesAndOrder) {
  CDatenReferenzBox* box = boxes().LiefereBox(2, 3, CClavis(7, 1, 2, 3, 4, 5));
  std::vector<CDatenReferenz*> firstMade;  // every reference once, as first made
  std::vector<CMessungReferenz*> measurements;
  const auto add = [&](int i) {
    CString serial;
    serial.Format(L"G%04d", i);
    CMessungReferenz* m = Add(serial);
    CDatenReferenz* r = box->NeueReferenzEindeutig(m);
    r->FWerteSetzen(static_cast<float>(i % 5), 0, 0, 0);
    if (std::find(firstMade.begin(), firstMade.end(), r) == firstMade.end())
      firstMade.push_back(r);
    measurements.push_back(m);
  };
  int next = 0;
  for (; next < 60; ++next)
    add(next);
  for (std::size_t i = 0; i < measurements.size(); i += 6)
    ASSERT_TRUE(box->ReferenzEntfernen(measurements[i]));
  for (; next < 200; ++next)  // the parked ones come back first, then new ones
    add(next);
  for (std::size_t i = 61; i < measurements.size(); i += 7)  // of those added since
    ASSERT_TRUE(box->ReferenzEntfernen(measurements[i]));
  std::vector<CDatenReferenz*> live;
  for (CDatenReferenz* r : firstMade)
    if (r->Messung() && box->DRefZurMessung(r->Messung()) == r)
      live.push_back(r);
  ASSERT_EQ(live.size(), box->Anzahl());
  for (int direction : {1, 0}) {
    std::vector<CDatenReferenz*> expected = live;
    std::stable_sort(expected.begin(), expected.end(), [&](const CDatenReferenz* a, const CDatenReferenz* b) {
      return direction ? a->FWert() < b->FWert() : a->FWert() > b->FWert();
    });
    box->Sortieren(1, 0);
    box->Sortieren(CDatenReferenz::kSpalteWert, direction);
    for (std::size_t i = 0; i < expected.size(); ++i)
      ASSERT_EQ(box->DReferenz(i), expected[i]) << "direction " << direction << ", at " << i;
  }
  // Every one still removable by itself, and only once.
  for (CDatenReferenz* r : live) {
    ASSERT_TRUE(box->ReferenzEntfernen(r));
    ASSERT_FALSE(box->ReferenzEntfernen(r));
  }
  EXPECT_EQ(box->Anzahl(), 0u);
}

// The container's boxes make their references in its store, a box of its
// own on the heap: the same steps give the same references in the same
// places, parked ones reused in the same order, past the size where a box
// takes a place register and across a restart.
TEST_F(DatenReferenzTest, ABoxOfTheContainerAndABoxOfItsOwnGoThroughTheSameSteps) {
  std::vector<CMessungReferenz*> measurements;
  for (int i = 0; i < 150; ++i)
    measurements.push_back(Add((L"M" + std::to_wstring(i)).c_str()));
  CDatenReferenzBox* stored = boxes().LiefereBox(2, 3, CClavis(0, 1, 2, 3, 4, 5));
  CDatenReferenzBox own(&c);
  own.TypSetzen(2, 3);
  CDatenReferenzBox* const both[2] = {stored, &own};
  // Each reference by the order it was first met in its box.
  std::unordered_map<const CDatenReferenz*, int> known[2];
  const auto state = [&](int b) {
    std::vector<std::wstring> lines;
    for (std::uint64_t i = 0; i < both[b]->Anzahl(); ++i) {
      const CDatenReferenz* r = both[b]->DReferenz(i);
      const int number = known[b].try_emplace(r, static_cast<int>(known[b].size())).first->second;
      lines.push_back(std::to_wstring(number) + L" " +
                      (r->Messung() ? r->Messung()->Seriennummer().GetString() : L"-") + L" " +
                      std::to_wstring(r->FWert()) + L" " + r->TextWert().GetString());
    }
    return lines;
  };
  std::mt19937 random(7);
  for (int step = 0; step < 2000; ++step) {
    const int what = static_cast<int>(random() % 100);
    const std::size_t m = random() % measurements.size();
    const std::uint64_t count = stored->Anzahl();
    const std::uint64_t at = count ? random() % count : 0;
    for (int b = 0; b < 2; ++b) {
      CDatenReferenzBox& box = *both[b];
      if (what < 55) {
        CDatenReferenz* r = box.NeueReferenzEindeutig(measurements[m]);
        r->FWertSetzen(static_cast<float>(step));
        r->TextWertSetzen((L"t" + std::to_wstring(step)).c_str());
      } else if (what < 62) {
        box.NeueReferenz();
      } else if (what < 80 && count) {
        EXPECT_TRUE(box.ReferenzEntfernen(box.DReferenz(at)));
      } else if (what < 99) {
        box.ReferenzEntfernen(measurements[m]);
      } else {
        box.Neustart(nullptr);
        box.TypSetzen(2, 3);
      }
    }
    ASSERT_EQ(state(0), state(1)) << "step " << step;
  }
  EXPECT_GT(known[0].size(), 64u);
}

// A box makes the slots of its reference pool as they are used; it keeps
// the capacity, the order, the parking and the reuse of a full array of 256
// doubling when full (the model here), through every step of the growth.
TEST_F(DatenReferenzTest, ABoxGrowingItsSlotsKeepsWhatAFullArrayKeeps) {
  std::vector<CMessungReferenz*> measurements;
  for (int i = 0; i < 1200; ++i)
    measurements.push_back(Add((L"M" + std::to_wstring(i)).c_str()));
  for (const bool stored : {true, false}) {
    SCOPED_TRACE(stored);
    CDatenReferenzBox own(&c);
    own.TypSetzen(2, 3);
    CDatenReferenzBox& box = stored ? *boxes().LiefereBox(2, 3, CClavis(0, 1, 2, 3, 4, 9)) : own;
    std::vector<CDatenReferenz*> slots;
    std::size_t count = 0;
    std::uint64_t capacity = 256;
    std::mt19937 random(11);
    for (int step = 0; step < 3000; ++step) {
      const int what = static_cast<int>(random() % 100);
      if (step % 1000 == 999) {
        box.Neustart(nullptr);
        box.TypSetzen(2, 3);
        count = 0;
      } else if (what < 80) {
        // New measurements first, so that the box grows past 512.
        CMessungReferenz* m = measurements[static_cast<std::size_t>(step < 1200 ? step : random() % 1200)];
        const bool had = box.DRefZurMessung(m) != nullptr;
        CDatenReferenz* r = box.NeueReferenzEindeutig(m);
        if (!had) {
          if (count == capacity)
            capacity *= 2;
          if (count < slots.size())
            EXPECT_EQ(r, slots[count]) << "a parked reference reused";
          else
            slots.push_back(r);
          ++count;
        }
      } else if (what < 96 && count) {
        const std::size_t at = random() % count;
        ASSERT_TRUE(box.ReferenzEntfernen(box.DReferenz(at)));
        std::swap(slots[at], slots[count - 1]);
        --count;
      }
      ASSERT_EQ(box.Anzahl(), count) << "step " << step;
      ASSERT_EQ(box.Kapazitaet(), capacity) << "step " << step;
      for (std::size_t i = 0; i < count; ++i)
        ASSERT_EQ(box.DReferenz(i), slots[i]) << "step " << step << " slot " << i;
    }
    EXPECT_GE(capacity, 1024u);
  }
}

TEST_F(DatenReferenzTest, ContainerFindsBoxesByKindKeyAndName) {
  const CClavis key(0, 10, 2, 3, -1, 5);
  CDatenReferenzBox* box = boxes().LiefereBox(3, 4, key);
  EXPECT_EQ(boxes().LiefereBox(3, 4, key), box);
  CDatenReferenzBox* named = boxes().LiefereBox(3, 4, key, L"second");
  EXPECT_NE(named, box);
  EXPECT_EQ(boxes().LiefereBox(3, 4, key, L"second"), named);
  EXPECT_EQ(named->IdentName(), CString(L"second"));
  // Instruments told apart, both with parameter -1.
  CDatenReferenzBox* other = boxes().LiefereBox(3, 4, CClavis(0, 11, 2, 3, -1, 5));
  EXPECT_EQ(boxes().FindeBoxExakt(3, 4, CClavis(0, 11, 2, 3, -1, 5)), other);
  EXPECT_EQ(boxes().FindeBoxExakt(3, 4, key), box);
  EXPECT_EQ(boxes().FindeBoxExakt(3, 5, key), nullptr);
  EXPECT_EQ(boxes().FindeBoxExakt(3, 4, CClavis(0, 10, 2, 3, -1, 6)), nullptr);
  EXPECT_EQ(boxes().Anzahl(), 3u);

  struct Case {
    const char* what;
    int kind, type;
    CClavis pattern;
    const wchar_t* name;
    CDatenReferenzBox* found;
  } cases[] = {
      {"all wild", -1, -1, CClavis(), nullptr, box},
      {"instrument list", 3, 4, CClavis(-1, 11, -1, -1, -1, -1), nullptr, other},
      {"pair list", -1, -1, CClavis(-1, 10, -1, -1, -1, -1), L"second", named},
      {"wrong kind", 1, -1, CClavis(), nullptr, nullptr},
      {"unknown instrument", -1, -1, CClavis(-1, 12, -1, -1, -1, -1), nullptr, nullptr},
  };
  for (const Case& k : cases)
    EXPECT_EQ(boxes().FindePassendeBox(k.kind, k.type, k.pattern, k.name), k.found) << k.what;
  EXPECT_EQ(boxes().PassendeBoxenZaehlen(-1, -1, CClavis()), 3u);
  EXPECT_EQ(boxes().PassendeBoxenZaehlen(3, 4, CClavis(-1, 10, -1, -1, -1, -1)), 2u);
  EXPECT_EQ(boxes().PassendeBoxenZaehlen(3, 4, CClavis(-1, 99, -1, -1, 7, -1)), 0u);
  CDatenReferenzBoxContainer::BoxListe list;
  EXPECT_EQ(boxes().SammleBoxen(list, 3, -1, CClavis(-1, 10, -1, -1, -1, -1), false), 2);
  EXPECT_EQ(boxes().SammleBoxen(list, 3, -1, CClavis(-1, 11, -1, -1, -1, -1), true), 3);
  EXPECT_EQ(boxes().BoxListenIndex().size(), 2u);
}

TEST_F(DatenReferenzTest, PairKeyTakesTheParameterAsUnsigned) {
  EXPECT_EQ(CDatenReferenzBoxContainer::PaarSchluessel(1, -1), 0x1FFFFFFFFLL);
  EXPECT_EQ(CDatenReferenzBoxContainer::PaarSchluessel(1, 2), 0x100000002LL);
  EXPECT_NE(CDatenReferenzBoxContainer::PaarSchluessel(0, -1), CDatenReferenzBoxContainer::PaarSchluessel(-1, -1));
  CDatenReferenzBox* minus = boxes().LiefereBox(1, 1, CClavis(-1, 1, -1, -1, -1, -1));
  CDatenReferenzBox* plus = boxes().LiefereBox(1, 1, CClavis(-1, 1, -1, -1, 7, -1));
  EXPECT_NE(minus, plus);
  EXPECT_EQ(boxes().BoxListenIndexL().size(), 2u);
}

TEST_F(DatenReferenzTest, TidyingAndRestartReuseBoxes) {
  CMessungReferenz* m = Add(L"A");
  CMessungReferenz* n = Add(L"B");
  CDatenReferenzBox* empty1 = boxes().LiefereBox(2, 3, CClavis(0, 1, 0, 0, 0, 0));
  CDatenReferenzBox* full = boxes().LiefereBox(2, 3, CClavis(0, 2, 0, 0, 0, 0));
  CDatenReferenzBox* empty2 = boxes().LiefereBox(2, 3, CClavis(0, 3, 0, 0, 0, 0));
  full->NeueReferenzEindeutig(m);
  full->NeueReferenzEindeutig(n);
  boxes().SetzeFokusBox(empty1);
  EXPECT_EQ(boxes().Aufraeumen(), 2);
  EXPECT_EQ(boxes().Anzahl(), 1u);
  EXPECT_EQ(boxes().FindeBoxExakt(2, 3, CClavis(0, 2, 0, 0, 0, 0)), full);
  EXPECT_EQ(boxes().FindeBoxExakt(2, 3, CClavis(0, 1, 0, 0, 0, 0)), nullptr);
  EXPECT_EQ(boxes().FokusBox(), nullptr);
  EXPECT_NE(empty1, empty2);

  boxes().Neustart();
  EXPECT_EQ(boxes().Anzahl(), 0u);
  EXPECT_EQ(boxes().FindeBoxExakt(2, 3, CClavis(0, 2, 0, 0, 0, 0)), nullptr);
  // The index forgets the keys of before: their lists are back in the pool.
  EXPECT_TRUE(boxes().BoxListenIndex().empty());
  EXPECT_TRUE(boxes().BoxListenIndexL().empty());
  CDatenReferenzBox* again = boxes().LiefereBox(2, 3, CClavis(0, 2, 0, 0, 0, 0));
  EXPECT_EQ(again, full);  // the parked box at slot 0
  EXPECT_EQ(again->Anzahl(), 0u);
  EXPECT_EQ(boxes().BoxListenIndex().size(), 1u);
  EXPECT_EQ(boxes().BoxListenIndexL().size(), 1u);
  EXPECT_EQ(boxes().BoxListenIndexL().at(CDatenReferenzBoxContainer::PaarSchluessel(2, 0))->size(), 1u);
  EXPECT_EQ(boxes().FindePassendeBox(2, 3, CClavis(-1, 1, -1, -1, -1, -1)), nullptr) << "a key of before";
  EXPECT_EQ(boxes().FindePassendeBox(2, 3, CClavis(-1, 2, -1, -1, -1, -1)), again);
}

// The exact lookup through its growth: keys that differ in one field only,
// some in high bits only, each find their own box; tidied boxes are gone
// from it, the others stay; a restart empties it.
TEST_F(DatenReferenzTest, TheExactLookupHoldsEveryBoxThroughGrowthAndTidying) {
  constexpr int kBoxes = 1000;
  const auto keyOf = [](int i) {
    return CClavis(i % 3, 2500, (i / 3) << 20, 1, i % 7, i % 2 ? -1 : 7);
  };
  std::vector<CDatenReferenzBox*> made;
  for (int i = 0; i < kBoxes; ++i)
    made.push_back(boxes().LiefereBox(2, 3 + i % 2, keyOf(i)));
  CMessungReferenz* m = Add(L"A");
  for (int i = 0; i < kBoxes; ++i) {
    ASSERT_EQ(boxes().FindeBoxExakt(2, 3 + i % 2, keyOf(i)), made[static_cast<std::size_t>(i)]) << i;
    EXPECT_EQ(boxes().FindeBoxExakt(2, 4 - i % 2, keyOf(i)), nullptr) << i;
    EXPECT_EQ(boxes().LiefereBox(2, 3 + i % 2, keyOf(i)), made[static_cast<std::size_t>(i)]) << i;
    // Every third box holds a reference and stays when tidied.
    if (i % 3 == 0)
      made[static_cast<std::size_t>(i)]->NeueReferenzEindeutig(m);
  }
  EXPECT_EQ(boxes().Anzahl(), static_cast<std::uint64_t>(kBoxes));
  EXPECT_EQ(boxes().Aufraeumen(), kBoxes - (kBoxes + 2) / 3);
  for (int i = 0; i < kBoxes; ++i)
    EXPECT_EQ(boxes().FindeBoxExakt(2, 3 + i % 2, keyOf(i)), i % 3 == 0 ? made[static_cast<std::size_t>(i)] : nullptr)
        << i;
  boxes().Neustart();
  EXPECT_EQ(boxes().FindeBoxExakt(2, 3, keyOf(0)), nullptr);
  CDatenReferenzBox* again = boxes().LiefereBox(2, 3, keyOf(0));
  EXPECT_EQ(boxes().FindeBoxExakt(2, 3, keyOf(0)), again);
  EXPECT_EQ(boxes().Anzahl(), 1u);
}

TEST_F(DatenReferenzTest, BoxKeyFromTextsAndTheSpecialBoxes) {
  CDatenReferenzBox* box = boxes().LiefereBox(3, 5, CClavis());
  CStringClavis texts;
  texts.Assign(L"Run", L"Spectrum", L"Ch 1", L"Input", L"Order", L"");
  box->Zuordnen(texts);
  EXPECT_EQ(box->Instrument(), CString(L"Spectrum"));
  EXPECT_EQ(box->Clavis().Sensor(), -1);
  EXPECT_TRUE(box->PasstZu(CClavis(-1, box->Clavis().Instrument(), -1, -1, -1, -1)));
  EXPECT_FALSE(box->PasstExakt(CClavis(-1, box->Clavis().Instrument(), -1, -1, -1, -1)));
  CClavis built;
  box->ClavisBilden(built, L"Run", L"", L"", L"", L"", L"");
  EXPECT_EQ(built.Mode(), box->Clavis().Mode());

  const CDatenReferenzBox copy(*box);
  EXPECT_EQ(copy.Clavis(), box->Clavis());
  EXPECT_EQ(copy.DatenTyp(), 5);
  EXPECT_TRUE(copy.IsEmpty());

  EXPECT_EQ(boxes().DummyBox().IdentName(), CString(L"Dummy"));
  EXPECT_EQ(boxes().DummyBox().DieMRefSammlung(), &c);
  EXPECT_FALSE(boxes().MetainfoBox().IsValid());
  boxes().SetzeFokusMetainfo();
  EXPECT_EQ(boxes().FokusBox(), &boxes().MetainfoBox());
  box->Einheit().set(L"dB");
  box->Neustart(nullptr);
  EXPECT_TRUE(box->Einheit().empty());
  EXPECT_EQ(box->DieMRefSammlung(), &c);
  EXPECT_FALSE(box->IsValid());
}

}  // namespace
}  // namespace dreftest

// The table behind the lookup by measurement against a map, through growth
// and removals that move entries back across the table's end.
TEST(ZeigerVerzeichnisTest, AgreesWithAMapThroughSetsAndErasures) {
  std::vector<int> keys(300);
  std::vector<int> values(300);
  CZeigerVerzeichnis<int, int> table;
  std::unordered_map<const int*, int*> model;
  std::mt19937 random(11);
  for (int step = 0; step < 20000; ++step) {
    const std::size_t k = random() % keys.size();
    const int* key = &keys[k];
    if (random() % 3 == 0) {
      table.Erase(key);
      model.erase(key);
    } else {
      int* value = &values[random() % values.size()];
      table.Set(key, value);
      model[key] = value;
    }
    if (step % 97 == 0)
      for (const int& each : keys) {
        const auto it = model.find(&each);
        ASSERT_EQ(table.Find(&each), it == model.end() ? nullptr : it->second) << "step " << step;
      }
  }
  EXPECT_EQ(table.Count(), model.size());
  EXPECT_EQ(table.Find(nullptr), nullptr);
  table.Clear();
  EXPECT_EQ(table.Count(), 0u);
  EXPECT_EQ(table.Find(&keys[0]), nullptr);
}
