// The children of a box found through its index answer exactly as the walk
// through the ordered list: compatible curve keys with empty parts on
// either side, single-value keys, info names, the insertion place, also
// after keys and names of children changed.
#include <gtest/gtest.h>

#include <orvanel/data/DatenBox.h>
#include <orvanel/data/DatenBoxEzakewe.h>
#include <orvanel/data/DatenBoxInfo.h>
#include <orvanel/data/DatenBoxZKT.h>

#include <random>
#include <string>
#include <vector>

namespace {

// Parts drawn from a few texts, the empty one and the wildcard among them,
// so that compatible and equal keys are frequent.
CPalvornMFC IndexSchluessel(std::mt19937& random) {
  static const wchar_t* const texts[] = {L"", L"*", L"A", L"B", L"C"};
  std::uniform_int_distribution<int> pick(0, 4);
  CPalvornMFC key;
  key.Mode(texts[pick(random)]);
  key.Channel(texts[pick(random)]);
  key.Location(texts[pick(random)]);
  key.Instrument(texts[pick(random)]);
  key.Parameter(texts[pick(random)]);
  key.Sensor(texts[pick(random)]);
  return key;
}

CDatenBoxZKT* IndexKurveGegangen(CDatenBox& parent, const CPalvornMFC& key) {
  for (POSITION pos = parent.Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(parent.Kinder().GetNext(pos));
    if (child->Typ() != 4 || !child->IsKindOf(RUNTIME_CLASS(CDatenBoxZKT)))
      continue;
    // Each part equal or empty on either side, or still the query's wildcard.
    const CPalvornMFC& own = child->Schluessel();
    const CString* a[] = {&own.Mode(), &own.Channel(), &own.Location(), &own.Instrument(), &own.Parameter(), &own.Sensor()};
    const CString* b[] = {&key.Mode(), &key.Channel(), &key.Location(), &key.Instrument(), &key.Parameter(), &key.Sensor()};
    bool fits = true;
    for (int i = 0; i < 6; ++i)
      fits = fits && (a[i]->IsEmpty() || b[i]->IsEmpty() || *b[i] == L"*" || *a[i] == *b[i]);
    if (fits)
      return static_cast<CDatenBoxZKT*>(child);
  }
  return nullptr;
}

CDatenBox* IndexPositionGegangen(CDatenBox& parent, const CPalvornMFC& key) {
  for (POSITION pos = parent.Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(parent.Kinder().GetNext(pos));
    if (child->Schluessel() > key)
      return child;
  }
  return nullptr;
}

TEST(DatenBoxKinderIndex, AnswersAsTheWalkThroughTheList) {
  std::mt19937 random(176);
  for (int round = 0; round < 40; ++round) {
    SCOPED_TRACE(round);
    CDatenBoxWurzel root;
    // Curve children through the factory, infos and plain boxes beside
    // them; in odd rounds a few appended out of key order, in every third
    // a child's key changed now and then (the index then walks or renews).
    std::uniform_int_distribution<int> kind(0, 9);
    for (int i = 0; i < 80; ++i) {
      const CPalvornMFC key = IndexSchluessel(random);
      const int k = kind(random);
      if (k < 6) {
        root.KurvenBoxAnlegen(key, 11, nullptr);
      } else if (k < 8) {
        root.InfoBoxAnlegen(std::wstring(1, static_cast<wchar_t>(L'a' + i % 7)).c_str(), 6 + i % 2, nullptr);
      } else {
        auto* box = new CDatenBox;
        box->Init(2, 19);
        box->SchluesselSetzen(key);
        root.KindEinfuegen(box, k == 9 && round % 2 ? nullptr : root.EinfuegePosition(box));
        root.BoxAnmelden(box);
      }
      // Now and then a child's key changes, as a bound leaf's does.
      if (round % 3 == 0 && i % 11 == 10) {
        auto* child = static_cast<CDatenBox*>(root.Kinder().GetHead());
        child->SchluesselSetzen(IndexSchluessel(random));
      }
      for (int q = 0; q < 8; ++q) {
        const CPalvornMFC query = IndexSchluessel(random);
        ASSERT_EQ(root.KurvenKindSuchen(query), IndexKurveGegangen(root, query)) << i << " " << q;
        CDatenBox probe;
        probe.SchluesselSetzen(query);
        ASSERT_EQ(root.EinfuegePosition(&probe), IndexPositionGegangen(root, query)) << i << " " << q;
      }
    }
  }
}

TEST(DatenBoxKinderIndex, FindsInfosAndSingleValuesOfManyChildren) {
  CDatenBoxWurzel root;
  std::vector<CDatenBox*> infos;
  for (int i = 0; i < 40; ++i) {
    CString name;
    name.Format(L"Info %d", i);
    infos.push_back(root.InfoBoxAnlegen(name, 6, nullptr));
  }
  EXPECT_EQ(root.Kinder().GetCount(), 40);
  for (int i = 0; i < 40; ++i) {
    CString name;
    name.Format(L"Info %d", i);
    EXPECT_EQ(root.InfoKindSuchen(name, 6), infos[static_cast<std::size_t>(i)]);
    EXPECT_EQ(root.InfoKindSuchen(name, 53), nullptr);
    // The factory finds the box it made.
    EXPECT_EQ(root.InfoBoxAnlegen(name, 6, nullptr), infos[static_cast<std::size_t>(i)]);
  }
  // A renamed info is found by its new name only.
  infos[5]->NameSetzen(L"Neu");
  EXPECT_EQ(root.InfoKindSuchen(L"Neu", 6), infos[5]);
  EXPECT_EQ(root.InfoKindSuchen(L"Info 5", 6), nullptr);

  CDatenBoxWurzel values;
  std::vector<CDatenBoxEzakewe*> made;
  for (int i = 0; i < 30; ++i) {
    CPalvornMFC key;
    CString instrument;
    instrument.Format(L"I%d", i);
    key.Assign(L"M", L"C", L"L", instrument, L"P", L"S");
    made.push_back(values.EzakeweBoxAnlegen(key, 0));
  }
  EXPECT_EQ(values.Kinder().GetCount(), 30);
  for (int i = 0; i < 30; ++i) {
    CPalvornMFC key;
    CString instrument;
    instrument.Format(L"I%d", i);
    key.Assign(L"M", L"C", L"L", instrument, L"P", L"S");
    EXPECT_EQ(values.EzakeweBoxAnlegen(key, 0), made[static_cast<std::size_t>(i)]);
  }
  // Children stay in key order.
  const CDatenBox* previous = nullptr;
  for (POSITION pos = values.Kinder().GetHeadPosition(); pos;) {
    auto* child = static_cast<CDatenBox*>(values.Kinder().GetNext(pos));
    if (previous)
      EXPECT_FALSE(child->Schluessel() < previous->Schluessel());
    previous = child;
  }
}

}  // namespace
