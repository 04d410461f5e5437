// The reference collection: records from the pool, focus, the finders and
// their index after changes, sorting by every kind of column, groups and
// their order, names and keys, titles and result names from configuration.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <initializer_list>
#include <iterator>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "support/MessageCapture.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "varnholt/index/MessungReferenzSammlung.h"
#include "varnholt/index/StringClavis.h"

namespace mrstest {
namespace {

constexpr std::int64_t kT0 = 1700000000;

class SammlungTest : public ::testing::Test {
protected:
  CMessungReferenz* Add(std::int64_t time, const wchar_t* serial, const wchar_t* type = L"T") {
    CMessungReferenz* m = c.NeueMessung();
    m->EigenschaftenSetzen(time, serial, type, L"", L"B", L"");
    return m;
  }
  // Serials in array order.
  std::wstring Order() const {
    std::wstring order;
    for (std::uint64_t i = 0; i < c.Anzahl(); ++i)
      order += std::wstring(c.Messung(i)->Seriennummer().GetString()) + L" ";
    return order;
  }

  // Sorts by every column both ways: the array holds each record once,
  // every neighbour pair is in the comparison's order and every findStep-th
  // record is found at its place.
  void SortByEveryColumn(const std::string& when, std::uint64_t findStep) {
    SortByColumns(when, findStep, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18});
  }
  void SortByColumns(const std::string& when, std::uint64_t findStep, std::initializer_list<int> columns) {
    for (int column : columns)
      for (int direction : {1, 0}) {
        c.SortierungInvalidieren();
        c.Sortieren(column, direction);
        std::vector<const CMessungReferenz*> seen;
        for (std::uint64_t i = 0; i < c.Anzahl(); ++i) {
          seen.push_back(c.Messung(i));
          if (i > 0)
            ASSERT_LE(c.Sortiervergleich(c.Messung(i - 1), c.Messung(i), column, direction == 1), 0)
                << when << ", column " << column << ", direction " << direction << ", at " << i;
        }
        std::sort(seen.begin(), seen.end());
        ASSERT_EQ(std::adjacent_find(seen.begin(), seen.end()), seen.end()) << when << ", a record twice";
        for (std::uint64_t i = 0; i < c.Anzahl(); i += findStep)
          ASSERT_EQ(c.FindeMessungId(c.Messung(i)->MRefId()), c.Messung(i)) << when << ", column " << column;
      }
  }

  CMessungReferenzSammlung c;
};

TEST_F(SammlungTest, RecordsComeFromThePoolAndRestart) {
  EXPECT_TRUE(c.IsEmpty());
  EXPECT_EQ(c.Kapazitaet(), 256u);
  CMessungReferenz* first = Add(kT0, L"A");
  EXPECT_EQ(c.FokusMessung(), first);
  EXPECT_EQ(c.EchteFokusMessung(), nullptr);
  for (int i = 0; i < 300; ++i)
    Add(kT0 + i, L"N");
  EXPECT_EQ(c.Kapazitaet(), 512u);
  EXPECT_EQ(c.Messung(300)->MRefId(), 300);

  c.Neustart(false);
  EXPECT_EQ(c.Anzahl(), 0u);
  EXPECT_EQ(c.FokusMessung(), nullptr);
  CMessungReferenz* again = c.NeueMessung();
  EXPECT_EQ(again, first);  // the parked record at slot 0
  EXPECT_EQ(again->MRefId(), 0);
  EXPECT_EQ(again->Seriennummer(), CString());
  EXPECT_EQ(c.FokusMessung(), again);
  EXPECT_EQ(c.EchteFokusMessung(), nullptr);
  EXPECT_EQ(c.TypNameId(L"T"), 0);  // the tables stay
  c.Neustart(true);
  EXPECT_EQ(c.TypNameId(L"T"), -1);
  EXPECT_EQ(c.Kapazitaet(), 512u);
}

TEST_F(SammlungTest, FocusAfterSettingAndRemoving) {
  CMessungReferenz* a = Add(kT0, L"A");
  CMessungReferenz* b = Add(kT0 + 1, L"B");
  CMessungReferenz* third = Add(kT0 + 2, L"C");
  c.FokusMessungSetzen(b);
  EXPECT_EQ(c.EchteFokusMessung(), b);
  c.FokusMessungSetzen(a);
  EXPECT_FALSE(b->HatFokus());
  EXPECT_EQ(c.EchteFokusMessung(), a);

  // The first of three removed: the former third takes its place and the focus.
  c.MessungEntfernen(a);
  EXPECT_EQ(c.Anzahl(), 2u);
  EXPECT_EQ(c.Messung(0), third);
  EXPECT_EQ(c.FokusMessung(), third);
  EXPECT_FALSE(third->HatFokus());

  c.FokusMessungSetzen(nullptr);
  EXPECT_EQ(c.FokusMessung(), third);
  CMessungReferenz outside;
  c.FokusMessungSetzen(&outside);
  EXPECT_EQ(c.FokusMessung(), nullptr);
  EXPECT_TRUE(outside.HatFokus());
  c.MessungEntfernen(&outside);  // not in the collection: nothing but the sort flag
  EXPECT_EQ(c.Anzahl(), 2u);
}

TEST_F(SammlungTest, VisibleIteration) {
  for (const wchar_t* s : {L"A", L"B", L"C", L"D"})
    Add(kT0, s);
  c.Messung(0)->Verbergen(true);
  c.Messung(2)->Verbergen(true);
  EXPECT_EQ(c.AnzahlSichtbare(), 2u);
  EXPECT_EQ(c.ErsterSichtbarerIndex(), 1);
  int i = 0;
  EXPECT_EQ(c.NächsteSichtbareMessung(i), c.Messung(0));  // the start is returned even when hidden
  EXPECT_EQ(i, 1);
  EXPECT_EQ(c.NächsteSichtbareMessung(i), c.Messung(1));
  EXPECT_EQ(i, 3);
  c.NächsteSichtbareMessung(i);
  EXPECT_EQ(i, -1);
  c.Messung(1)->Verbergen(true);
  c.Messung(3)->Verbergen(true);
  EXPECT_EQ(c.ErsterSichtbarerIndex(), -1);
}

TEST_F(SammlungTest, FindersGiveTheFirstInArrayOrderAndFollowChanges) {
  c.ArchivEintragen(L"a.rdt", 3);
  CMessungReferenz* a = Add(kT0, L"S1", L"Gear");
  CMessungReferenz* b = Add(kT0, L"S1", L"Other");
  CMessungReferenz* d = Add(kT0 + 9, L"S2");
  a->HerkunftSetzen(-1, -1, 3, 100);
  b->HerkunftSetzen(-1, -1, 3, 100);
  d->HerkunftSetzen(42, 1, -1, 0);
  b->ErgebnisSetzen(-1, 4, -1);

  struct Case {
    const char* what;
    CMessungReferenz* found;
    CMessungReferenz* expected;
  } cases[] = {
      {"ident", c.FindeMessung(42), d},
      {"negative ident", c.FindeMessung(-1), a},
      {"unknown ident", c.FindeMessung(43), nullptr},
      {"reference id", c.FindeMessungId(2), d},
      {"unknown reference id", c.FindeMessungId(7), nullptr},
      {"archive and position", c.FindeMessung(3, 100), a},
      {"other position", c.FindeMessung(3, 101), nullptr},
      {"time and serial", c.FindeMessung(kT0, L"S1"), a},
      {"serial case", c.FindeMessung(kT0, L"s1"), nullptr},
      {"properties: type", c.FindeMessung(kT0, L"S1", L"Other", L"", -1), b},
      {"properties: kind", c.FindeMessung(kT0, L"S1", L"", L"B", 4), b},
      {"properties: any", c.FindeMessung(kT0, L"S1", L"", L"", -1), a},
      {"properties: none", c.FindeMessung(kT0, L"S1", L"Gear", L"", 4), nullptr},
  };
  for (const Case& k : cases)
    EXPECT_EQ(k.found, k.expected) << k.what;

  // After a sort the first in the new array order wins.
  c.Sortieren(2, 0);  // type Z->A: Other before Gear
  EXPECT_EQ(c.FindeMessung(3, 100), b);
  EXPECT_EQ(c.FindeMessung(kT0, L"S1"), b);

  // Changed keys are found under their new values only.
  a->EigenschaftenSetzen(kT0 + 1, L"S7", L"Gear", L"", L"B", L"");
  a->HerkunftSetzen(5, 0, -1, 0);
  EXPECT_EQ(c.FindeMessung(kT0 + 1, L"S7"), a);
  EXPECT_EQ(c.FindeMessung(5), a);
  c.MessungEntfernen(b);
  EXPECT_EQ(c.FindeMessung(3, 100), nullptr);
  EXPECT_EQ(c.FindeMessung(kT0, L"S1"), nullptr);
  EXPECT_EQ(c.FindeMessungId(1), nullptr);
  c.Neustart(false);
  EXPECT_EQ(c.FindeMessung(42), nullptr);
}

// Many records under few keys, removed, re-added and changed while the
// index grows: every finder agrees with a walk through the array.
TEST_F(SammlungTest, FindersAgreeWithALinearSearchThroughGrowthRemovalsAndChanges) {
  const wchar_t* serials[] = {L"A", L"B", L"C"};
  std::mt19937 random(11);
  const auto setKeys = [&](CMessungReferenz* m) {
    m->EigenschaftenSetzen(kT0 + static_cast<std::int64_t>(random() % 7), serials[random() % 3], L"T", L"", L"B", L"");
    const bool fromDatabase = random() % 4 == 0;
    m->HerkunftSetzen(fromDatabase ? static_cast<int>(random() % 50) : -1, -1, static_cast<int>(random() % 3),
                      random() % 20);
  };
  const auto linear = [&](auto match) -> CMessungReferenz* {
    for (std::uint64_t i = 0; i < c.Anzahl(); ++i)
      if (match(c.Messung(i)))
        return c.Messung(i);
    return nullptr;
  };
  const auto check = [&](const char* when) {
    for (int ident = 0; ident < 50; ++ident)
      ASSERT_EQ(c.FindeMessung(ident), linear([&](const CMessungReferenz* m) { return m->PkIdent() == ident; }))
          << when << ", ident " << ident;
    for (int archive = 0; archive < 3; ++archive)
      for (std::uint64_t position = 0; position < 20; ++position)
        ASSERT_EQ(c.FindeMessung(archive, position), linear([&](const CMessungReferenz* m) {
                    return m->ArchivId() == archive && m->StartImFile() == position;
                  }))
            << when << ", archive " << archive << " at " << position;
    for (std::int64_t t = kT0; t < kT0 + 7; ++t)
      for (const wchar_t* serial : serials)
        ASSERT_EQ(c.FindeMessung(t, serial), linear([&](const CMessungReferenz* m) {
                    return m->Zeitpunkt() == t && m->Seriennummer() == serial;
                  }))
            << when << ", time and serial";
    for (std::uint64_t i = 0; i < c.Anzahl(); i += 7)
      ASSERT_EQ(c.FindeMessungId(c.Messung(i)->MRefId()), c.Messung(i)) << when << ", reference id";
  };

  for (int i = 0; i < 3000; ++i)
    setKeys(c.NeueMessung());
  check("filled");
  for (int round = 0; round < 3; ++round) {
    for (std::uint64_t i = 0; i < c.Anzahl(); i += 2)
      c.MessungEntfernen(c.Messung(i));
    for (std::uint64_t i = 0; i < c.Anzahl(); i += 5)
      setKeys(c.Messung(i));
    for (int i = 0; i < 1000; ++i)
      setKeys(c.NeueMessung());
    c.SortierungInvalidieren();
    c.Sortieren(round == 1 ? 11 : 1, round % 2);
    check("after removals, changes and a sort");
  }
}

// A list large enough that its finder tables outgrow the cache, where a
// look-up also asks ahead for the records made after the one it found:
// looked up in the order they were made, backwards and after removals,
// reuse and a sort, every key still gives the first record in array order
// among those under it, and keys under no record give none.
TEST_F(SammlungTest, FindersInALargeListGiveTheFirstInArrayOrderInAnyOrderOfLookUps) {
  constexpr int kCount = 60000, kKeys = 59000;  // the last thousand repeat earlier keys
  const auto setKeys = [](CMessungReferenz* m, int i) {
    const int k = i % kKeys;
    CString serial;
    serial.Format(L"SN%08d", k);
    m->EigenschaftenSetzen(kT0 + std::int64_t(k) * 60, serial, L"T", L"", L"B", L"");
    m->HerkunftSetzen(-1, -1, k % 3, std::uint64_t(k) * 4096);
  };
  for (int i = 0; i < kCount; ++i)
    setKeys(c.NeueMessung(), i);
  const auto check = [&](const char* when) {
    // The first place of each key, and the records in the order they were made.
    std::map<std::pair<int, std::uint64_t>, const CMessungReferenz*> firstByOrigin;
    std::map<std::pair<std::int64_t, std::wstring>, const CMessungReferenz*> firstByTimeSerial;
    std::vector<const CMessungReferenz*> made(c.Anzahl());
    for (std::uint64_t i = 0; i < c.Anzahl(); ++i) {
      const CMessungReferenz* m = c.Messung(i);
      firstByOrigin.emplace(std::make_pair(m->ArchivId(), m->StartImFile()), m);
      firstByTimeSerial.emplace(std::make_pair(m->Zeitpunkt(), std::wstring(m->Seriennummer().GetString())), m);
      made[i] = m;
    }
    std::sort(made.begin(), made.end(),
              [](const CMessungReferenz* a, const CMessungReferenz* b) { return a->MRefId() < b->MRefId(); });
    for (int backwards = 0; backwards < 2; ++backwards) {
      if (backwards)
        std::reverse(made.begin(), made.end());
      for (const CMessungReferenz* m : made) {
        ASSERT_EQ(c.FindeMessung(m->ArchivId(), m->StartImFile()),
                  firstByOrigin.at(std::make_pair(m->ArchivId(), m->StartImFile())))
            << when << ", archive and position of " << m->MRefId();
        ASSERT_EQ(c.FindeMessung(m->Zeitpunkt(), m->Seriennummer()),
                  firstByTimeSerial.at(std::make_pair(m->Zeitpunkt(), std::wstring(m->Seriennummer().GetString()))))
            << when << ", time and serial of " << m->MRefId();
      }
    }
    EXPECT_EQ(c.FindeMessung(0, 4096 * 3 + 1), nullptr) << when;
    EXPECT_EQ(c.FindeMessung(kT0 + 1, L"SN00000000"), nullptr) << when;
  };

  check("filled");
  for (std::uint64_t i = 0; i < c.Anzahl(); i += 7)
    c.MessungEntfernen(c.Messung(i));
  check("after removals");
  for (int i = 0; i < 3000; ++i)
    setKeys(c.NeueMessung(), i * 17);
  c.SortierungInvalidieren();
  c.Sortieren(1, 0);
  check("after reuse and a sort");
}

// Every column both ways over records with repeated names, codes, groups,
// origins and times, while records are removed, reused and changed: the
// sorted array holds each record once and every neighbour pair is in the
// comparison's order; each record is still found and removable at its place.
TEST_F(SammlungTest, SortsAgreeWithTheComparisonThroughRemovalsAndReuse) {
  const wchar_t* types[] = {L"Gear", L"gear", L"", L"Axle", L"Gearbox type with a long name 1",
                            L"Gearbox type with a long name 2"};
  const wchar_t* serials[] = {L"A", L"b", L"B", L"", L"SN with more than sixteen units 7",
                              L"SN with more than sixteen units 8"};
  for (int g = 0; g < 3; ++g)
    c.GruppeAnlegen();
  c.GruppenOrdnungAendern(c.GruppeNr(2)->Id(), true);
  std::mt19937 random(5);
  const auto setKeys = [&](CMessungReferenz* m) {
    m->EigenschaftenSetzen(kT0 - 3 + static_cast<std::int64_t>(random() % 7), serials[random() % 6],
                           types[random() % 6], types[random() % 6], serials[random() % 3], types[random() % 3]);
    m->ErgebnisSetzen(static_cast<int>(random() % 5) - 1, static_cast<int>(random() % 3),
                      static_cast<int>(random() % 4));
    const bool fromDatabase = random() % 3 == 0;
    m->HerkunftSetzen(fromDatabase ? static_cast<int>(random() % 4) : -1, -1,
                      static_cast<int>(random() % 3) - 1, random() % 2 ? random() % 3 : ~0ULL - random() % 2);
    m->GruppeSetzen(random() % 2 ? static_cast<int>(random() % 4) - 1 : -1);  // group 2 has no record of its own
    m->Markieren(random() % 3 == 0);
    m->OrdinalSetzen(random() % 3, random() % 2 == 0);
    m->TopErrorSetzen(static_cast<int>(random() % 3) - 1);
    if (random() % 2)
      m->ExtraInfoSetzen(random() % 3, serials[random() % 6]);
  };
  for (int i = 0; i < 400; ++i)
    setKeys(c.NeueMessung());
  c.FokusMessungSetzen(c.Messung(7));

  for (int round = 0; round < 4; ++round) {
    ASSERT_NO_FATAL_FAILURE(SortByEveryColumn("round " + std::to_string(round), 13));
    // Removed records are parked and come back as new ones.
    for (std::uint64_t i = round; i < c.Anzahl(); i += 3)
      c.MessungEntfernen(c.Messung(i));
    for (std::uint64_t i = 0; i < c.Anzahl(); i += 4)
      setKeys(c.Messung(i));
    for (int i = 0; i < 100; ++i)
      setKeys(c.NeueMessung());
  }
  const std::uint64_t before = c.Anzahl();
  while (c.Anzahl() > 0) {
    const CMessungReferenz* last = c.Messung(c.Anzahl() - 1);
    c.MessungEntfernen(last);
    ASSERT_EQ(c.FindeMessungId(last->MRefId()), nullptr);
  }
  EXPECT_GT(before, 300u);
}

// A list long enough to be split by its highest key byte before the lower
// ones are sorted, with keys whose fields take many bits: times over
// centuries, positions over 64 bits, flags over 32, each also repeated so
// that records equal in the leading fields are put in order by the rest.
// Every column both ways, and the box by value: each neighbour pair is in
// the comparison's order, also after removals leave numbers unused, after
// records are copied onto others and with times from both ends of their
// range.
TEST_F(SammlungTest, LongListsWithWideKeysSortAsTheComparisonSays) {
  constexpr int kCount = 100000;
  for (int g = 0; g < 4; ++g)
    c.GruppeAnlegen();
  const wchar_t* types[] = {L"Gear", L"gear", L"Axle", L""};
  std::mt19937_64 random(11);
  CDatenReferenzBox* box = c.DRefBoxenContainer().LiefereBox(2, 3, CClavis(0, 1, 2, 3, 4, 5));
  for (int i = 0; i < kCount; ++i) {
    CMessungReferenz* m = c.NeueMessung();
    const bool repeat = random() % 4 == 0;
    const std::int64_t time = repeat ? kT0 + static_cast<std::int64_t>(random() % 5)
                                     : static_cast<std::int64_t>(random() % (std::uint64_t(1) << 36)) - (std::int64_t(1) << 35);
    m->EigenschaftenSetzen(time, L"S", types[random() % 4], L"", L"B", L"");
    m->ErgebnisSetzen(static_cast<int>(random() % 4), static_cast<int>(random() % 3),
                      repeat ? static_cast<int>(random() % 3) : static_cast<int>(random() >> 33));
    const bool fromDatabase = random() % 5 == 0;
    m->HerkunftSetzen(fromDatabase ? static_cast<int>(random() % 1000) : -1, -1, static_cast<int>(random() % 3),
                      repeat ? random() % 3 : random());
    m->GruppeSetzen(random() % 3 ? static_cast<int>(random() % 4) : -1);
    m->OrdinalSetzen(static_cast<std::uint32_t>(random()), random() % 2 == 0);
    m->TopErrorSetzen(static_cast<int>(random() % 100) - 1);
    const float value = repeat ? 1.5f : static_cast<float>(static_cast<std::int64_t>(random() % 2000001) - 1000000) / 7.0f;
    box->NeueReferenzEindeutig(m)->FWerteSetzen(value, 1, 2, 3);
  }
  const auto check = [&](const char* when) {
    ASSERT_NO_FATAL_FAILURE(SortByEveryColumn(when, 997));
    for (int direction : {1, 0}) {
      box->Sortieren(CDatenReferenz::kSpalteWert, direction);
      for (std::uint64_t i = 1; i < box->Anzahl(); ++i)
        ASSERT_LE(box->Sortiervergleich(box->DReferenz(i - 1), box->DReferenz(i), CDatenReferenz::kSpalteWert), 0)
            << when << ", box, direction " << direction << ", at " << i;
    }
  };
  ASSERT_NO_FATAL_FAILURE(check("filled"));
  for (std::uint64_t i = 0; i < c.Anzahl(); i += 4)
    c.MessungEntfernen(c.Messung(i));
  ASSERT_GT(c.Anzahl(), 1u << 16);
  for (std::uint64_t i = 1; i < c.Anzahl(); i += 500)
    *c.Messung(i) = *c.Messung(i - 1);
  ASSERT_NO_FATAL_FAILURE(check("after removals and copies"));
  // Results set again on records in the list, some left as they were.
  for (std::uint64_t i = 3; i < c.Anzahl(); i += 7)
    c.Messung(i)->ErgebnisSetzen(i % 3 ? static_cast<int>(i % 5) : -1, -1, -1);
  ASSERT_NO_FATAL_FAILURE(check("after results set again"));
  // Flags set again, through the result setter and the Vostrel mark.
  for (std::uint64_t i = 5; i < c.Anzahl(); i += 11) {
    CMessungReferenz* m = c.Messung(i);
    if (i % 2)
      m->ErgebnisSetzen(-1, -1, static_cast<int>(i % 4));
    else
      m->SetzeVostrelMessung(i % 4 == 0);
  }
  ASSERT_NO_FATAL_FAILURE(check("after flags set again"));
  // Times too far apart to be laid side by side with anything.
  for (std::uint64_t i = 0; i < c.Anzahl(); i += 1000) {
    CMessungReferenz* m = c.Messung(i);
    m->EigenschaftenSetzen(i % 2000 ? INT64_MAX - static_cast<std::int64_t>(i) : INT64_MIN + static_cast<std::int64_t>(i),
                           m->Seriennummer(), L"Gear", L"", L"B", L"");
  }
  ASSERT_NO_FATAL_FAILURE(check("with times far apart"));
}

// The text columns sort by their first sixteen code units, each a key field
// of the bits it varies in, then by the time or, for texts those units do
// not stand for, by the whole comparison. Over serials whose units vary in
// a few bits; texts of units 0 to 2, so that all units and the time fit
// beside each other, some with units of 0 inside and at the end, some of
// them longer than sixteen units sharing those; and a table of texts of
// every kind (units above 0x7FFF among them); with close and far-apart
// times (a field or not), in short lists, long ones and after removals:
// each text column both ways agrees with the comparison.
TEST_F(SammlungTest, TextColumnsSortAsTheComparisonSaysWhateverTheirUnits) {
  const CString table[] = {CString(),
                           CString(L"A"),
                           CString(L"A\0", 2),
                           CString(L"A\0B", 3),
                           CString(L"A\0\0", 3),
                           CString(L"B"),
                           CString(L"a"),
                           CString(L"ABCDEFGHIJKLMNOP"),
                           CString(L"ABCDEFGHIJKLMNOPQ"),
                           CString(L"ABCDEFGHIJKLMNOPA"),
                           CString(L"ABCDEFGHIJKLMNOP\0", 17),
                           CString(L"ABCDEFGHIJKLMNO"),
                           CString(L"\x00FC"),
                           CString(L"\xD83D\xDE00"),
                           CString(L"\xFFFF"),
                           CString(L'\xFFFF', 16),
                           CString(L'\xFFFF', 17)};
  enum Texts { kSerials, kFewBits, kFewBitsLonger, kTable };
  struct Case {
    const char* name;
    int count;
    Texts texts;
    bool farTimes;
  } cases[] = {
      {"serials, close times", 3000, kSerials, false},
      {"serials, times far apart", 3000, kSerials, true},
      {"units 0 to 2, at most sixteen", 3000, kFewBits, false},
      {"units 0 to 2, some longer", 3000, kFewBitsLonger, false},
      {"units 0 to 2, times far apart", 3000, kFewBitsLonger, true},
      {"every kind of text, close times", 3000, kTable, false},
      {"every kind of text, times far apart", 3000, kTable, true},
      {"serials in a long list", 70000, kSerials, true},
      {"units 0 to 2 in a long list", 70000, kFewBits, false},
      {"every kind of text in a long list", 70000, kTable, false},
      {"serials in a short list after a long one", 400, kSerials, false},
  };
  std::mt19937_64 random(23);
  std::wstring prefixes[6];
  for (std::wstring& prefix : prefixes)
    for (int u = 0; u < 16; ++u)
      prefix += static_cast<wchar_t>(1 + random() % 2);
  for (const Case& k : cases) {
    c.Neustart(true);
    const auto text = [&]() -> CString {
      if (k.texts == kTable)
        return table[random() % std::size(table)];
      if (k.texts == kSerials) {
        CString serial;
        if (random() % 2)
          serial.Format(L"SN%05d", static_cast<int>(random() % (k.count / 2)));
        else
          serial.Format(L"%d", static_cast<int>(random() % 2000));  // lengths differ
        return serial;
      }
      // A prefix cut anywhere, or continued past sixteen units, with a unit
      // of 0 now and then.
      std::wstring units = prefixes[random() % std::size(prefixes)];
      units.resize(random() % (k.texts == kFewBits ? 17 : 21), L'\x0002');
      if (!units.empty() && random() % 4 == 0)
        units[random() % units.size()] = L'\0';
      return CString(units.data(), static_cast<int>(units.size()));
    };
    for (int i = 0; i < k.count; ++i) {
      CMessungReferenz* m = c.NeueMessung();
      const std::int64_t time = k.farTimes ? static_cast<std::int64_t>(random() % (std::uint64_t(1) << 36)) -
                                                 (std::int64_t(1) << 35)
                                           : kT0 + static_cast<std::int64_t>(random() % 50);
      m->EigenschaftenSetzen(time, text(), L"T", L"", L"B", L"");
      m->HerkunftSetzen(-1, -1, 0, std::uint64_t(i) * 4096);  // records under one origin would crowd its finder
      for (unsigned e = 0; e < 3; ++e)
        m->ExtraInfoSetzen(e, text());
    }
    ASSERT_NO_FATAL_FAILURE(SortByColumns(k.name, 97, {1, 15, 16, 17}));
    for (std::uint64_t i = 0; i < c.Anzahl(); i += 3)
      c.MessungEntfernen(c.Messung(i));
    ASSERT_NO_FATAL_FAILURE(SortByColumns(std::string(k.name) + ", after removals", 97, {1, 15, 16, 17}));
  }
}

TEST_F(SammlungTest, SortOnlyWhenColumnDirectionOrValidityChanged) {
  Add(kT0 + 2, L"B");
  Add(kT0 + 1, L"A");
  Add(kT0 + 3, L"C");
  c.Sortieren(0, 1);
  EXPECT_EQ(Order(), L"A B C ");
  EXPECT_TRUE(c.SortierungGueltig());
  c.Messung(0)->EigenschaftenSetzen(kT0 + 9, L"A", L"T", L"", L"B", L"");
  c.Sortieren(-1, -1);  // valid: nothing happens
  EXPECT_EQ(Order(), L"A B C ");
  c.SortierungInvalidieren();
  c.Sortieren(-1, -1);
  EXPECT_EQ(Order(), L"B C A ");
  c.Sortieren(-1, 0);
  EXPECT_EQ(Order(), L"A C B ");
  EXPECT_FALSE(c.SortierRichtung());
  Add(kT0, L"D");
  EXPECT_FALSE(c.SortierungGueltig());
}

TEST_F(SammlungTest, SortByResultPutsLargerFlagsFirstOnlyAscending) {
  CMessungReferenz* f4 = Add(kT0 + 5, L"f4");
  CMessungReferenz* f1 = Add(kT0 + 1, L"f1");
  CMessungReferenz* nok = Add(kT0, L"nok");
  CMessungReferenz* f1late = Add(kT0 + 7, L"f1late");
  f4->ErgebnisSetzen(1, -1, 4);
  f1->ErgebnisSetzen(1, -1, 1);
  f1late->ErgebnisSetzen(1, -1, 1);
  nok->ErgebnisSetzen(0, -1, 0);
  c.Sortieren(6, 1);
  EXPECT_EQ(Order(), L"nok f4 f1 f1late ");
  c.Sortieren(6, 0);  // larger code first, then time: the flags play no part
  EXPECT_EQ(Order(), L"f1 f4 f1late nok ");
}

TEST_F(SammlungTest, SortByGroupPutsUngroupedFirstOrLast) {
  CMessungGruppenInfo* g1 = c.GruppeAnlegen();
  CMessungGruppenInfo* g2 = c.GruppeAnlegen();
  Add(kT0, L"none1");
  Add(kT0 + 1, L"g2")->GruppeSetzen(g2->Id());
  Add(kT0 + 2, L"none2");
  Add(kT0 + 3, L"g1")->GruppeSetzen(g1->Id());
  c.Sortieren(9, 0);
  const std::wstring down = Order();
  EXPECT_EQ(down.substr(0, 6), L"g2 g1 ");
  EXPECT_NE(down.find(L"none1"), std::wstring::npos);
  c.Sortieren(9, 1);
  const std::wstring up = Order();
  EXPECT_EQ(up.substr(up.size() - 6), L"g1 g2 ");
  EXPECT_EQ(up.find(L"none"), 0u);
}

TEST_F(SammlungTest, SortByEveryOtherColumnKind) {
  struct Row {
    std::int64_t time;
    const wchar_t* serial;
    int kind, pk, archive;
    std::uint64_t position;
    bool marked, focus;
    std::uint32_t ordinal;
    bool last;
    int topError;
    const wchar_t* extra;
  } rows[] = {
      {kT0 + 3, L"r1", 2, -1, 1, 50, true, false, 2, false, 5, L"b"},
      {kT0 + 1, L"r2", 1, 10, -1, 0, false, true, 0, true, -1, L"c"},
      {kT0 + 2, L"r3", 3, -1, 0, 70, false, false, 1, true, 0, L"a"},
      {kT0 + 0, L"r4", 1, 4, -1, 0, true, false, 3, false, 9, L"b"},
  };
  for (const Row& r : rows) {
    CMessungReferenz* m = Add(r.time, r.serial);
    m->ErgebnisSetzen(-1, r.kind, -1);
    m->HerkunftSetzen(r.pk, r.pk >= 0 ? 0 : -1, r.archive, r.position);
    m->Markieren(r.marked);
    m->OrdinalSetzen(r.ordinal, r.last);
    m->TopErrorSetzen(r.topError);
    m->ExtraInfoSetzen(0, r.extra);
    if (r.focus)
      c.FokusMessungSetzen(m);
  }
  struct Case {
    int column, direction;
    const wchar_t* order;
  } cases[] = {
      {0, 1, L"r4 r2 r3 r1 "},  {0, 0, L"r1 r3 r2 r4 "},  {1, 0, L"r4 r3 r2 r1 "},
      {7, 1, L"r4 r2 r1 r3 "},  {7, 0, L"r3 r1 r4 r2 "},  {10, 1, L"r3 r4 r1 r2 "},
      {10, 0, L"r2 r4 r1 r3 "}, {11, 1, L"r3 r1 r4 r2 "}, {11, 0, L"r2 r4 r1 r3 "},
      {12, 1, L"r2 r3 r1 r4 "}, {13, 1, L"r4 r1 r2 r3 "}, {13, 0, L"r2 r3 r4 r1 "},
      {14, 1, L"r2 r3 r1 r4 "}, {14, 0, L"r4 r1 r3 r2 "}, {15, 1, L"r3 r4 r1 r2 "},
      {15, 0, L"r2 r4 r1 r3 "}, {42, 1, L"r4 r2 r3 r1 "},
  };
  for (const Case& k : cases) {
    c.Sortieren(k.column, k.direction);
    EXPECT_EQ(Order(), k.order) << "column " << k.column << " direction " << k.direction;
  }
  c.Sortieren(0, 1);
  c.SortierenMarkierteOben();
  EXPECT_EQ(Order(), L"r2 r4 r1 r3 ");
  EXPECT_EQ(c.SortierInfo(), 0);
  EXPECT_TRUE(c.SortierungGueltig());
}

TEST_F(SammlungTest, GroupsAreNumberedOrderedAndReused) {
  CMessungGruppenInfo* g0 = c.GruppeAnlegen();
  EXPECT_EQ(g0->Id(), 0);
  EXPECT_EQ(g0->Ordnung(), 1u);
  EXPECT_EQ(g0->Name(), CString(L"(Neu)"));
  CMessungGruppenInfo* g1 = c.GruppeAnlegen();
  CMessungGruppenInfo* g2 = c.GruppeAnlegen();
  g1->NameSetzen(L"second");
  EXPECT_EQ(c.GruppenId(L"second"), g1->Id());
  EXPECT_EQ(c.GruppenIndex(g2), 2);
  EXPECT_EQ(c.GruppenName(99), CMessungReferenz::m_dashString);

  // Enumeration by order {1, 3, 2}.
  ASSERT_TRUE(c.GruppenOrdnungAendern(g1->Id(), false));
  EXPECT_EQ(g1->Ordnung(), 3u);
  EXPECT_EQ(g2->Ordnung(), 2u);
  std::vector<std::uint32_t> orders;
  unsigned order = 0;
  while (CMessungGruppenInfo* g = c.GruppeNachOrdnung(order))
    orders.push_back(g->Ordnung());
  EXPECT_EQ(orders, (std::vector<std::uint32_t>{1, 2, 3}));

  // Up from 3 with the others at 1 and 2.
  ASSERT_TRUE(c.GruppenOrdnungAendern(g1->Id(), true));
  EXPECT_EQ(g1->Ordnung(), 2u);
  EXPECT_EQ(g2->Ordnung(), 3u);
  EXPECT_FALSE(c.GruppenOrdnungAendern(g0->Id(), true));  // nothing below order 1
  EXPECT_EQ(g0->Ordnung(), 0u);
  EXPECT_FALSE(c.GruppenOrdnungAendern(g2->Id(), false));
  EXPECT_FALSE(c.GruppenOrdnungAendern(77, true));

  // Two groups exchange their places; an unknown id changes nothing.
  ASSERT_TRUE(c.GruppenOrdnungTauschen(g0->Id(), g2->Id()));
  EXPECT_EQ(g0->Ordnung(), 3u);
  EXPECT_EQ(g2->Ordnung(), 0u);
  EXPECT_FALSE(c.GruppenOrdnungTauschen(g0->Id(), 77));
  EXPECT_EQ(g0->Ordnung(), 3u);
  ASSERT_TRUE(c.GruppenOrdnungTauschen(g2->Id(), g0->Id()));
  EXPECT_EQ(g0->Ordnung(), 0u);

  CMessungReferenz* m = Add(kT0, L"S");
  m->GruppeSetzen(g2->Id());
  g2->FarbenSetzen(7, 8);
  g2->NameSetzen(L"old");
  EXPECT_EQ(m->GruppenName(), CString(L"old"));
  ASSERT_TRUE(c.GruppeLoeschen(g2->Id()));
  EXPECT_EQ(m->GruppenId(), -1);
  EXPECT_EQ(c.GruppenAnzahl(), 2u);
  EXPECT_FALSE(c.GruppeLoeschen(g2->Id()));
  CMessungGruppenInfo* reused = c.GruppeAnlegen();
  EXPECT_EQ(reused, g2);
  EXPECT_EQ(reused->Name(), CString(L"(Neu)"));
  EXPECT_EQ(reused->Id(), 3);  // one more than the largest id, its own old 2 included
  EXPECT_EQ(reused->Farbe(), 7);
  EXPECT_EQ(reused->Farbe2(), 8);
}

TEST_F(SammlungTest, HidingGroupsAndTheGroupOfTheMarked) {
  CMessungGruppenInfo* g = c.GruppeAnlegen();
  CMessungGruppenInfo* empty = c.GruppeAnlegen();
  CMessungReferenz* a = Add(kT0, L"A");
  CMessungReferenz* b = Add(kT0, L"B");
  a->GruppeSetzen(g->Id());
  b->GruppeSetzen(g->Id());
  c.GruppeAusblenden(g->Id(), true);
  EXPECT_TRUE(a->IstVerborgen() && b->IstVerborgen());
  EXPECT_TRUE(c.GruppeIstAusgeblendet(g->Id()));
  b->Verbergen(false);
  EXPECT_FALSE(c.GruppeIstAusgeblendet(g->Id()));
  EXPECT_FALSE(g->IstVerborgen());
  empty->Verbergen(true);
  EXPECT_FALSE(c.GruppeIstAusgeblendet(empty->Id()));  // a group without records is not hidden
  EXPECT_FALSE(empty->IstVerborgen());
  EXPECT_EQ(c.GruppeDerMarkierten(), nullptr);
  empty->GruppeDerMarkiertenSetzen(true);
  EXPECT_EQ(c.GruppeDerMarkierten(), empty);
}

TEST_F(SammlungTest, NamesKeysAndTitles) {
  EXPECT_EQ(c.NameEintragenTyp(L"A", 5), 5);
  EXPECT_EQ(c.NameEintragenTyp(L"A", 7), 5);
  EXPECT_EQ(c.NameEintragenTyp(L"B", 5), 0);
  EXPECT_EQ(c.TypName(5), CString(L"A"));
  EXPECT_EQ(c.TypName(9), CString());

  CClavis key;
  c.ClavisBilden(key, L"Run", L"Spectrum", L"", L"Input", L"Order 2", L"Acc");
  EXPECT_EQ(key.Channel(), -1);
  EXPECT_EQ(key.Mode(), 0);
  EXPECT_EQ(c.ClavisNameId(Clavis::qInstrument, L"Spectrum"), key.Instrument());
  CStringClavis texts;
  EXPECT_FALSE(c.ClavisNamenBilden(texts, key));
  EXPECT_EQ(texts.Channel(), CString(L"(N\u0131\u2113)"));
  EXPECT_EQ(texts.Parameter(), CString(L"Order 2"));
  key.Sensor(44);
  EXPECT_FALSE(c.ClavisNamenBilden(texts, key));
  EXPECT_EQ(texts.Sensor(), CString(L"\u2017"));
  key.Channel(c.NamenEintragenClavis(Clavis::qChannel, L"Ch"));
  key.Sensor(c.ClavisNameId(Clavis::qSensor, L"Acc"));
  EXPECT_TRUE(c.ClavisNamenBilden(texts, key));

  EXPECT_EQ(c.ExtraInfoTitelSetzen(3, L"x"), -1);
  EXPECT_EQ(c.ExtraInfoTitelSetzen(1, L"Torque"), 1);
  EXPECT_EQ(c.InfoTitel(16), CString(L"Torque"));
  EXPECT_EQ(c.InfoTitel4Tabelle(16), CString(L"Torque"));
  c.BeiSprachenwechsel();
  EXPECT_EQ(c.InfoTitel(16), CString());

  struct Width {
    int column;
    std::uint32_t width;
  } widths[] = {{0, 23}, {1, 23}, {4, 18}, {6, 8}, {10, 8}, {12, 8}, {13, 13}, {2, 13}, {-1, 13}, {100, 13}};
  for (const Width& w : widths)
    EXPECT_EQ(CMessungReferenzSammlung::Standardspaltenbreite(w.column), w.width) << w.column;

  EXPECT_EQ(c.Sondertext(1), CString(L"Value"));
  EXPECT_EQ(c.MessartName(10), CString(L"evaluation"));
  EXPECT_EQ(c.MessartName(8), CString());
  EXPECT_EQ(c.BewertungName(3), CString(L"Sys.Err."));
}

TEST_F(SammlungTest, LongResultNamesFromConfiguration) {
  const bool ownSeas = CSeaBase::ApplicationSea() == nullptr;
  if (ownSeas)
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
  CResourceSea* sea = CSeaBase::ApplicationSea();
  const wchar_t* names[] = {L"good", L"-", L"", L"broken"};
  for (std::size_t i = 0; i < 4; ++i)
    sea->LookupSetString(L"LongResultNames", names[i], i);
  c.BeiSprachenwechsel();
  EXPECT_EQ(c.BewertungName(1), CString(L"good"));
  EXPECT_EQ(c.BewertungName(0), CString(L"n.OK"));
  EXPECT_EQ(c.BewertungName(2), CString(L"n.eval."));
  EXPECT_EQ(c.BewertungName(3), CString(L"broken"));
  sea->Delete(L"LongResultNames");
  if (ownSeas)
    CSeaBase::Cleanup();
}

class SammlungDump : public pellarintest::MessageTest {};

TEST_F(SammlungDump, TitleLinesAndTheCount) {
  CMessungReferenzSammlung c;
  c.DebugDump(L"0 hidden title", 5);
  ASSERT_EQ(Texts(), (std::vector<std::wstring>{L"(Liste ist leer)\n"}));
  m_messages.clear();
  for (int i = 0; i < 3; ++i)
    c.NeueMessung()->EigenschaftenSetzen(kT0, L"S", L"T", L"", L"B", L"");
  c.DebugDump(L"Dump", 2);
  const std::vector<std::wstring> texts = Texts();
  ASSERT_EQ(texts.size(), 6u);
  EXPECT_EQ(texts[0], L"Dump\n");
  EXPECT_EQ(texts[4], L"[...]\n");
  EXPECT_EQ(texts[5], L"----- 3 Eintr\u00e4ge -----\n");
  EXPECT_EQ(m_messages[1].category, PrWin::Configuration);
}

}  // namespace
}  // namespace mrstest
