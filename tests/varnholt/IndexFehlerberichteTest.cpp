// The text key of the archive index and the defect-report containers: key
// patterns and texts, lists per measurement from the pools, entry numbering,
// the shared text table and giving lists back.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include "varnholt/index/ArchivFehlerberichte.h"
#include "varnholt/index/MessungReferenz.h"
#include "varnholt/index/StringClavis.h"

namespace indexfehlertest {
namespace {

// The six texts go to Assign in the key's element order: mode, instrument, channel, location,
// parameter, sensor. All are plain wide strings, so two swapped arguments would still compile.
CStringClavis Key(const wchar_t* m, const wchar_t* i, const wchar_t* c, const wchar_t* l, const wchar_t* p,
                  const wchar_t* s) {
  CStringClavis key;
  key.Assign(m, i, c, l, p, s);
  return key;
}

TEST(StringClavis, ElementsToStringAndEmptiness) {
  CStringClavis key;
  EXPECT_TRUE(key.IsEmpty());
  // An empty key still prints the five separators between its six empty elements, so emptiness is
  // asked through IsEmpty and not by the text.
  EXPECT_EQ(key.ToString(), CString(L"/////"));
  key = Key(L"Mode", L"Instr", L"Chan", L"Loc", L"Par", L"Sens");
  EXPECT_FALSE(key.IsEmpty());
  EXPECT_EQ(key.Mode(), CString(L"Mode"));
  EXPECT_EQ(key.Instrument(), CString(L"Instr"));
  EXPECT_EQ(key.Channel(), CString(L"Chan"));
  EXPECT_EQ(key.Location(), CString(L"Loc"));
  EXPECT_EQ(key.Parameter(), CString(L"Par"));
  EXPECT_EQ(key.Sensor(), CString(L"Sens"));
  // Elements count from zero, so 4 is the fifth one, the parameter.
  EXPECT_EQ(key[4], CString(L"Par"));
  EXPECT_EQ(key.ToString(), CString(L"Mode/Instr/Chan/Loc/Par/Sens"));
  const CStringClavis copy(key);
  EXPECT_EQ(copy.ToString(), key.ToString());
  key.clear();
  EXPECT_TRUE(key.IsEmpty());
}

TEST(StringClavis, PatternsMatchByStarOrExactText) {
  const CStringClavis key = Key(L"M", L"I", L"C", L"L", L"P", L"S1");
  struct Case {
    CStringClavis pattern;
    bool matches;
  } cases[] = {
      {Key(L"*", L"*", L"*", L"*", L"*", L"*"), true},
      {Key(L"*", L"*", L"*", L"*", L"*", L"S1"), true},
      {Key(L"*", L"*", L"*", L"*", L"*", L"S2"), false},
      {Key(L"*", L"*", L"*", L"*", L"*", L"s1"), false},  // case-sensitive
      {Key(L"M", L"I", L"C", L"L", L"P", L"S1"), true},
      {Key(L"M", L"I", L"", L"L", L"P", L"S1"), false},  // an empty text is no wildcard
  };
  for (const Case& c : cases) {
    EXPECT_EQ(key.matchesPattern(c.pattern), c.matches) << c.pattern.ToString().GetString();
    const CStringClavis& p = c.pattern;
    // The overload taking six separate texts must give the same answer as the one taking a whole
    // key; the texts are passed in index order 0 to 5.
    EXPECT_EQ(key.matchesPattern(p[0], p[1], p[2], p[3], p[4], p[5]), c.matches);
  }
  // The star also accepts an empty element. The reverse does not hold: an empty pattern text fails
  // against a filled element, as the last case above shows.
  EXPECT_TRUE(CStringClavis().matchesPattern(Key(L"*", L"*", L"*", L"*", L"*", L"*")));
}

TEST(ArchivFehlerberichte, ListsPerMeasurementAndPoolGrowth) {
  CArchivFehlerberichtsContainer container;
  CMessungReferenz measurements[17];
  // The first request creates the list; a later request for the same measurement returns the same
  // pointer.
  CArchivFehlerberichtsListe* first = container.LiefereFehlerlisteZu(&measurements[0]);
  EXPECT_EQ(container.LiefereFehlerlisteZu(&measurements[0]), first);
  EXPECT_EQ(first->DieMessung(), &measurements[0]);
  // A single list already shows the capacity of a whole block of 16.
  EXPECT_EQ(container.ListenKapazitaet(), 16u);
  for (CMessungReferenz& m : measurements)
    container.LiefereFehlerlisteZu(&m);
  EXPECT_EQ(container.ListenAnzahl(), 17u);
  // The first measurement had its list before the loop, so the loop added sixteen: 1 + 16 = 17.
  // That is one more than the first block holds, and the capacity goes from 16 to 32.
  EXPECT_EQ(container.ListenKapazitaet(), 32u);
  EXPECT_EQ(container.FindeFehlerlisteZu(&measurements[16]), container.LiefereFehlerlisteZu(&measurements[16]));
  CMessungReferenz other;
  // Finde looks up without creating and answers null for an unknown measurement, whereas Liefere
  // would have made a list here.
  EXPECT_EQ(container.FindeFehlerlisteZu(&other), nullptr);
}

TEST(ArchivFehlerberichte, EntriesAreNumberedAndFoundByIndex) {
  CArchivFehlerberichtsContainer container;
  CMessungReferenz m;
  CArchivFehlerberichtsListe* list = container.LiefereFehlerlisteZu(&m);
  // Codes 10, 11 and 12 land at indexes 0, 1 and 2, which is why index 1 is expected to hold code
  // 11 below.
  for (int i = 0; i < 3; ++i)
    list->NeuerEintrag()->WerteSetzen(10 + i, 0, 1.5f, 2, 3, 4);
  CArchivFehlerberichtsEintrag* fourth = list->NeuerEintrag();
  // The index is the number of entries present before the new one, here three.
  EXPECT_EQ(fourth->index, 3);
  EXPECT_EQ(fourth->code, 0);  // a new entry starts from the defaults
  EXPECT_EQ(fourth->textId, -1);
  EXPECT_EQ(fourth->clavis.Mode(), -1);
  EXPECT_EQ(list->GetCount(), 4);
  // An ASSERT, because the next two lines dereference the result.
  ASSERT_NE(list->FindeEintragZumIndex(1), nullptr);
  EXPECT_EQ(list->FindeEintragZumIndex(1)->code, 11);
  EXPECT_FLOAT_EQ(list->FindeEintragZumIndex(1)->value, 1.5f);
  EXPECT_EQ(list->FindeEintragZumIndex(9), nullptr);
  EXPECT_EQ(container.EintragsAnzahl(), 4u);
}

TEST(ArchivFehlerberichte, TextTableKeepsTheFirstIdOfAText) {
  CArchivFehlerberichtsContainer container;
  CMessungReferenz m;
  CArchivFehlerberichtsListe* list = container.LiefereFehlerlisteZu(&m);
  // The cases build on one another in this order, since the table keeps its texts between them.
  // The third wants 7, which the first text holds, and gets 0; the fourth wants no particular id
  // (-1) and gets 1, because 0 is taken by then.
  struct Case {
    const wchar_t* text;
    int wanted, id;
  } cases[] = {
      {L"Noise too high", 7, 7},
      {L"Noise too high", 9, 7},  // a known text keeps its id
      {L"Order 2 exceeded", 7, 0},  // id taken: the next free one
      {L"Speed missing", -1, 1},
      {L"Gear mesh", 12, 12},
  };
  for (const Case& c : cases)
    EXPECT_EQ(list->FehlertextEintragen(c.text, c.wanted), c.id) << c.text;
  EXPECT_TRUE(list->FehlertextIdBekannt(12));
  EXPECT_FALSE(container.FehlertextIdBekannt(5));
  EXPECT_EQ(list->FehlertextZu(0), CString(L"Order 2 exceeded"));
  // An unknown id yields an empty string instead of failing; 5 was not handed out above.
  EXPECT_EQ(container.FehlertextZu(5), CString());
}

TEST(ArchivFehlerberichte, RemovingAMeasurementGivesItsListAndEntriesBack) {
  CArchivFehlerberichtsContainer container;
  CMessungReferenz a, b, without;
  CArchivFehlerberichtsListe* listA = container.LiefereFehlerlisteZu(&a);
  listA->NeuerEintrag();
  listA->NeuerEintrag();
  container.LiefereFehlerlisteZu(&b)->NeuerEintrag();

  container.MessungEntfernen(&without);  // no list: nothing changes
  EXPECT_EQ(container.ListenAnzahl(), 2u);
  EXPECT_EQ(container.EintragsAnzahl(), 3u);

  // Of the three entries two belong to a and one to b, so one list with one entry remains.
  container.MessungEntfernen(&a);
  EXPECT_EQ(container.ListenAnzahl(), 1u);
  EXPECT_EQ(container.EintragsAnzahl(), 1u);
  EXPECT_EQ(container.FindeFehlerlisteZu(&a), nullptr);
  // The pointer may still be used after the removal because the container parks the list instead
  // of deleting it; the list is emptied and detached from its measurement.
  EXPECT_TRUE(listA->IsEmpty());
  EXPECT_EQ(listA->DieMessung(), nullptr);
  // The parked list and entries come back for the next measurement.
  CMessungReferenz c;
  // A pointer kept across a removal can thus come to denote another measurement's list.
  EXPECT_EQ(container.LiefereFehlerlisteZu(&c), listA);
  // Numbering starts again at 0, although this list held two entries before.
  EXPECT_EQ(listA->NeuerEintrag()->index, 0);

  container.FehlertextEintragen(L"text");
  // A restart drops lists, entries and texts together and returns the capacity to one block.
  container.Neustart();
  EXPECT_EQ(container.ListenAnzahl(), 0u);
  EXPECT_EQ(container.EintragsAnzahl(), 0u);
  EXPECT_FALSE(container.FehlertextIdBekannt(0));
  EXPECT_EQ(container.ListenKapazitaet(), 16u);
}

TEST(ArchivFehlerberichte, CopiesTakeEntriesAndTextsButListsWithoutEntries) {
  CArchivFehlerberichtsContainer container;
  CMessungReferenz m;
  CArchivFehlerberichtsListe* list = container.LiefereFehlerlisteZu(&m);
  list->NeuerEintrag()->WerteSetzen(5, 6, 1, 2, 3, 4);
  container.FehlertextEintragen(L"report", 3);

  const CArchivFehlerberichtsContainer copy(container);
  // The copy counts the entry although its list for m is empty: the entries are taken over, their
  // membership in a list is not.
  EXPECT_EQ(copy.EintragsAnzahl(), 1u);
  ASSERT_NE(copy.FindeFehlerlisteZu(&m), nullptr);
  EXPECT_NE(copy.FindeFehlerlisteZu(&m), list);
  EXPECT_TRUE(copy.FindeFehlerlisteZu(&m)->IsEmpty());
  EXPECT_EQ(copy.FehlertextZu(3), CString(L"report"));

  CArchivFehlerberichtsContainer assigned;
  assigned = container;
  EXPECT_EQ(assigned.ListenAnzahl(), 1u);
  // The copied list must point back to the container it now lives in, not to the source.
  EXPECT_EQ(assigned.FindeFehlerlisteZu(&m)->DerContainer(), &assigned);

  // A list copied by itself, in contrast, keeps the source's container and measurement, but still
  // takes no entries.
  const CArchivFehlerberichtsListe listCopy(*list);
  EXPECT_EQ(listCopy.DieMessung(), &m);
  EXPECT_EQ(listCopy.DerContainer(), &container);
  EXPECT_TRUE(listCopy.IsEmpty());
}

TEST(ArchivFehlerberichte, TypedListAddsAnotherListAtHeadOrTail) {
  CArchivFehlerberichtsEintrag e[4];
  // Declared after the entries, the lists are destroyed first, so the pointers they hold stay
  // valid for their whole life.
  CArchivFehlerberichtsListe first, second;
  first.AddTail(&e[0]);
  first.AddTail(&e[1]);
  second.AddTail(&e[2]);
  second.AddTail(&e[3]);
  // This gives e0 e1 e2 e3; the AddHead that follows puts e2 e3 in front in their own order, not
  // reversed, which makes 2 + 2 + 2 = 6 elements.
  first.AddTail(&second);
  first.AddHead(&second);
  ASSERT_EQ(first.GetCount(), 6);
  EXPECT_EQ(second.GetCount(), 2);  // the other list keeps its elements
  const CArchivFehlerberichtsEintrag* expected[] = {&e[2], &e[3], &e[0], &e[1], &e[2], &e[3]};
  POSITION pos = first.GetHeadPosition();
  for (const CArchivFehlerberichtsEintrag* want : expected)
    EXPECT_EQ(first.GetNext(pos), want);
  EXPECT_EQ(first.GetHead(), &e[2]);
  // e[3] is in the list twice by now; this takes off the last occurrence.
  EXPECT_EQ(first.RemoveTail(), &e[3]);
}

}  // namespace
}  // namespace indexfehlertest
