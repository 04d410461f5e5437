// Protocol items: new items, verdicts, resets, identification texts and their
// parsing, assignment rules, the entry record in both forms built byte by
// byte (cut anywhere, with oversized texts), and the list's groups, searches,
// walks and pool.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "ProtocolTestSupport.h"
#include "StoreTestSupport.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"

namespace varnholttest {
namespace {

// Takes the parts in the order of the identification text, mode, instrument, channel, location,
// parameter, and passes them on in the different order that Assign expects. Swapping arguments
// here would compile without notice. The sensor is left empty.
CPalvornMFC ItemKey(const wchar_t* m, const wchar_t* i, const wchar_t* c, const wchar_t* l, const wchar_t* p) {
  CPalvornMFC key;
  key.Assign(m, c, l, i, p, L"");
  return key;
}

TEST(ProtocolItem, NewItemAndVerdicts) {
  const CProtocolItem item;
  EXPECT_EQ(item.Type(), 1);
  // A new item is marked for storing from the start; leaving it out takes an explicit Store(0).
  EXPECT_EQ(item.ToStore(), 1);
  EXPECT_EQ(item.EntryNumber(), 0);
  EXPECT_EQ(item.Value(), 0.0f);
  EXPECT_EQ(item.Limit(), 0.0f);
  EXPECT_EQ(item.Average(), 0.0f);
  EXPECT_EQ(item.Position(), 0.0f);
  EXPECT_TRUE(item.Definition().IsEmpty());
  EXPECT_FALSE(item.IsMeasured());
  EXPECT_EQ(item.Curve(), nullptr);

  // Comparisons with NaN are false. The verdict 0 for both NaN rows means that an item passes only
  // if its comparison holds, not if it merely fails to be violated.
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Bit 1 makes the limit an upper one, where a value equal to it still passes; bit 2 makes it a
  // lower one. Without either bit there is no verdict, and -1 is returned, also for mode 4.
  struct Case {
    int mode;
    float value, limit;
    int verdict;
  } cases[] = {
      {1, 5, 4, 0}, {1, 4, 4, 1}, {1, 3, 4, 1}, {2, 3, 4, 0}, {2, 5, 4, 1},
      {3, 5, 4, 1},  // bit 2 decides
      {3, 3, 4, 0}, {0, 5, 4, -1}, {4, 5, 4, -1}, {1, nan, 4, 0}, {2, 5, nan, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.mode << " " << c.value << " " << c.limit);
    CProtocolItem i;
    i.EvalMode(c.mode);
    i.Value(c.value);
    i.Limit(c.limit);
    EXPECT_EQ(i.EvalOK(), c.verdict);
  }
  CProtocolItem bits;
  bits.EnableEval(1 | 4);
  bits.DisableEval(1);
  EXPECT_EQ(bits.EvalMode(), 4);
  // The type is a set of bits and a query needs all of its bits present. 6 is 4 + 2, so it is of
  // type 2 and of type 6, but not of type 3, for want of bit 1.
  bits.SetType(6);
  EXPECT_TRUE(bits.IsOfType(2));
  EXPECT_TRUE(bits.IsOfType(6));
  EXPECT_FALSE(bits.IsOfType(3));
}

// The limit and the defect code survive a reset if the mode has bit 1 or bit 2, the bits that lead
// to a verdict. Mode 5 keeps them because of bit 1; mode 4 alone does not.
TEST(ProtocolItem, ResetKeepsTheLimitOfALimitCheck) {
  struct Case {
    int mode;
    bool keeps;
  } cases[] = {{0, false}, {4, false}, {1, true}, {5, true}, {2, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mode);
    CProtocolItem item;
    item.Palvorn(ItemKey(L"M", L"I", L"C", L"L", L"P"));
    item.Label(L"label");
    item.Position(7);
    item.EvalMode(c.mode);
    item.Value(3);
    item.Average(2);
    item.Limit(9);
    item.Unit(L"dB");
    item.Specification(L"spec");
    item.SetDefectValues(11, 12, 13, 14);
    item.Measured(true);
    // Measured results and the other three defect values go in each mode, while label, position
    // and key stay, so the item can be measured again under the same identity.
    item.ResetValues();
    EXPECT_FALSE(item.IsMeasured());
    EXPECT_EQ(item.Value(), 0.0f);
    EXPECT_EQ(item.Average(), 0.0f);
    EXPECT_TRUE(item.Unit().IsEmpty());
    EXPECT_TRUE(item.Specification().IsEmpty());
    EXPECT_EQ(item.Limit(), c.keeps ? 9.0f : 0.0f);
    EXPECT_EQ(item.DefCode(), c.keeps ? 11 : 0);
    EXPECT_EQ(item.ExtCode(), 0);
    EXPECT_EQ(item.DefGroup(), 0);
    EXPECT_EQ(item.Priority(), 0);
    EXPECT_EQ(item.Label(), CString(L"label"));
    EXPECT_EQ(item.Position(), 7.0f);
    EXPECT_EQ(item.Palvorn().Mode(), CString(L"M"));
  }
}

TEST(ProtocolItem, IdentificationTexts) {
  // The whole type value picks the prefix: 6 gives "SC", while 2 alone gives none and no leading
  // slash. Blanks and colons inside the text become underscores.
  struct Case {
    int type;
    CPalvornMFC key;
    const wchar_t* text;
  } cases[] = {
      {1, ItemKey(L"A", L"B", L"C", L"D", L"E"), L"V/A/B/C/D/E"},
      {6, ItemKey(L"A", L"B", L"C", L"D", L"E"), L"SC/A/B/C/D/E"},
      {10, ItemKey(L"A", L"B", L"C", L"D", L"E"), L"C/A/B/C/D/E"},
      {18, ItemKey(L"A", L"B", L"C", L"D", L"E"), L"ND/A/B/C/D/E"},
      {32, ItemKey(L"A", L"B", L"C", L"D", L"E"), L"D/A/B/C/D/E"},
      {2, ItemKey(L"A", L"B", L"C", L"D", L"E"), L"A/B/C/D/E"},
      {1, ItemKey(L"A b", L"B:c", L"C", L"D", L"E e"), L"V/A_b/B_c/C/D/E_e"},
      // The first character stays.
      {2, ItemKey(L" A", L"B", L"C", L"D", L"E"), L" A/B/C/D/E"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    CProtocolItem item;
    item.SetType(c.type);
    CPalvornMFC key = c.key;
    // A sensor is set on purpose to show that the text leaves it out; two items that differ only
    // in the sensor have the same identification text.
    key.Sensor(L"not shown");
    item.Palvorn(key);
    EXPECT_EQ(item.IdentificationString(), CString(c.text));
  }
  CProtocolItem big;
  big.Palvorn(ItemKey(CString(L'm', 200), L"", L"", L"", L""));
  // The cut applies to the finished text, prefix and slashes included, and not to the single
  // parts.
  EXPECT_EQ(big.IdentificationString().GetLength(), 149);

  // The text before the first slash is the prefix, and the last part takes the rest with its
  // slashes, here "E/F". Missing parts come out empty. Without a slash there is no prefix either:
  // "noslash" is dropped altogether.
  struct Parse {
    const wchar_t* text;
    const wchar_t *prefix, *m, *i, *c, *l, *p;
  } parses[] = {
      {L"V/A/B/C/D/E/F", L"V", L"A", L"B", L"C", L"D", L"E/F"},
      {L"V/A/B/C/D/E", L"V", L"A", L"B", L"C", L"D", L"E"},
      {L"V/A/B", L"V", L"A", L"", L"", L"", L""},
      {L"noslash", L"", L"", L"", L"", L"", L""},
      {L"/*/B/*/D/", L"", L"*", L"B", L"*", L"D", L""},
  };
  for (const auto& c : parses) {
    SCOPED_TRACE(::testing::Message() << std::wstring(c.text));
    // The outputs start with old values because the parser has to overwrite them all, the sensor
    // included, even when the text has nothing for them.
    CString prefix = L"old";
    CPalvornMFC key = ItemKey(L"o", L"o", L"o", L"o", L"o");
    key.Sensor(L"o");
    CProtocolItem::ParseIdentificationString(c.text, prefix, key);
    EXPECT_EQ(prefix, CString(c.prefix));
    EXPECT_EQ(key.Mode(), CString(c.m));
    EXPECT_EQ(key.Instrument(), CString(c.i));
    EXPECT_EQ(key.Channel(), CString(c.c));
    EXPECT_EQ(key.Location(), CString(c.l));
    EXPECT_EQ(key.Parameter(), CString(c.p));
    EXPECT_TRUE(key.Sensor().IsEmpty());
  }
  // Mode and channel are "*"; the sensor is always empty, never a wildcard.
  EXPECT_EQ(CProtocolItem::pattern(L"V/*/B/*/D/E").to_string(), "000011");
}

// The comparison operators look at the whole key, sensor and mode included. The % operator gives
// -1, 0 or 1 and passes over mode and sensor, so a result of 0 does not mean that the items are
// equal.
TEST(ProtocolItem, OrderAndComparison) {
  CProtocolItem a, b;
  a.Palvorn(ItemKey(L"z", L"i", L"c", L"l", L"p"));
  b.Palvorn(ItemKey(L"a", L"i", L"c", L"l", L"p"));
  EXPECT_TRUE(b < a);
  EXPECT_EQ(a % b, 0);  // mode does not count
  EXPECT_FALSE(a == b);
  // The type comes before the key: with type 2 against 1, b now follows a although its mode "a"
  // would sort before "z".
  b.SetType(2);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_EQ(a % b, -1);
  EXPECT_EQ(b % a, 1);
  b.SetType(1);
  // The channel decides before the instrument.
  b.Palvorn(ItemKey(L"z", L"a", L"d", L"l", L"p"));
  EXPECT_EQ(a % b, -1);
  // With equal channels the instrument decides, "i" after "a", and the sign turns round.
  b.Palvorn(ItemKey(L"z", L"a", L"c", L"l", L"p"));
  EXPECT_EQ(a % b, 1);
  // The keys now differ in the sensor alone, which == sees and % does not.
  CPalvornMFC sensed = a.Palvorn();
  sensed.Sensor(L"s");
  b.Palvorn(sensed);
  EXPECT_EQ(a % b, 0);
  EXPECT_FALSE(a == b);
}

TEST(ProtocolItem, AssignmentCopiesWhatTheRulesSay) {
  CProtocolItem source;
  source.Palvorn(ItemKey(L"M", L"I", L"C", L"L", L"P"));
  source.EntryNumber(5);
  source.SetType(6);
  source.Measured(true);
  source.Label(L"lab");
  source.Value(1);
  source.Limit(2);
  source.Average(3);
  source.Position(4);
  source.Unit(L"dB");
  source.Specification(L"spec");
  source.EvalMode(2);
  source.SetDefectValues(7, 8, 9, 10);
  source.Definition(L"def");
  source.MinPolygon(L"poly");
  source.Store(0);
  CSigCurveExt curve(4);
  source.SetCurve(&curve);

  CProtocolItem target;
  CSigPairs pairs;
  pairs.NeuesPaar(1, 2);
  // The source has no track, so the target gets one beforehand to show what assignment does with
  // it.
  target.SetTrack(&pairs);
  target = source;
  EXPECT_EQ(target.Palvorn(), source.Palvorn());
  EXPECT_EQ(target.EntryNumber(), 5);
  EXPECT_EQ(target.Type(), 6);
  EXPECT_TRUE(target.IsMeasured());
  EXPECT_EQ(target.Label(), CString(L"lab"));
  EXPECT_EQ(target.Position(), 4.0f);
  EXPECT_EQ(target.Unit(), CString(L"dB"));
  EXPECT_EQ(target.EvalMode(), 2);
  EXPECT_EQ(target.Priority(), 10);
  // Definition, polygon and the store mark are not part of the assignment. The target still has
  // its own values, here those of a new item, although the source has others.
  EXPECT_TRUE(target.Definition().IsEmpty());
  EXPECT_TRUE(target.MinPolygon().IsEmpty());
  EXPECT_EQ(target.ToStore(), 1);
  ASSERT_NE(target.Curve(), nullptr);
  // The curve is duplicated and not shared: a different object with the same four points.
  EXPECT_NE(target.Curve(), source.Curve());
  EXPECT_EQ(target.Curve()->XLen(), 4u);
  // A curve the source lacks stays.
  ASSERT_NE(target.Track(), nullptr);
  // Since assignment does not remove a track, it has to be taken away explicitly with a null
  // pointer.
  target.SetTrack(nullptr);
  EXPECT_EQ(target.Track(), nullptr);

  const CProtocolItem copy(source);
  EXPECT_EQ(copy.Label(), CString(L"lab"));

  CSigCurve plain(6);
  CProtocolItem fromPlain;
  // A plain curve is accepted as the limit and can then be read through the accessor for extended
  // curves with its length unchanged.
  fromPlain.SetStdCurveLimit(&plain);
  ASSERT_NE(fromPlain.CurveLimit(), nullptr);
  EXPECT_EQ(fromPlain.CurveLimit()->XLen(), 6u);

  const CMiniProtocolItem view(source);
  EXPECT_EQ(view.Value(), 1.0f);
  // Equal addresses show that the text is returned by reference and not built anew for each call.
  EXPECT_EQ(&view.Unit(), &view.Unit());
  EXPECT_EQ(view.Palvorn(), source.Palvorn());
  // The item is filled first because assigning a view also resets fields. Label, entry number,
  // type, defect code and defect group return to their defaults, while the extension code 2 and
  // the priority 4 stay from before.
  CProtocolItem fromView;
  fromView.SetDefectValues(1, 2, 3, 4);
  fromView.EntryNumber(9);
  fromView.SetType(32);
  fromView.Label(L"x");
  fromView = view;
  EXPECT_EQ(fromView.Palvorn(), source.Palvorn());
  EXPECT_EQ(fromView.Unit(), CString(L"dB"));
  EXPECT_EQ(fromView.Specification(), CString(L"spec"));
  EXPECT_EQ(fromView.Limit(), 2.0f);
  EXPECT_EQ(fromView.Position(), 4.0f);
  EXPECT_TRUE(fromView.Label().IsEmpty());
  EXPECT_EQ(fromView.EntryNumber(), 0);
  EXPECT_EQ(fromView.Type(), 1);
  EXPECT_EQ(fromView.DefCode(), 0);
  EXPECT_EQ(fromView.DefGroup(), 0);
  EXPECT_EQ(fromView.ExtCode(), 2);
  EXPECT_EQ(fromView.Priority(), 4);

  CProtocolItem other;
  other.Value(8);
  other.Unit(L"mm");
  // The parts come from different places: the value 8 from the second item, the unit from the
  // first, and the third argument is stored as the user pointer.
  CMiniProtocolItem mixed(source, other, &other);
  EXPECT_EQ(mixed.Value(), 8.0f);
  EXPECT_EQ(mixed.Unit(), CString(L"dB"));
  CMiniProtocolItem empty;
  // Swapping exchanges the user pointer together with the texts, so the formerly empty view now
  // leads to the other item.
  mixed.swap(empty);
  EXPECT_EQ(empty.User(), &other);
  EXPECT_TRUE(mixed.Unit().IsEmpty());
}

// ------------------------------------------------------------ entry record

CProtocolItem RecordItem(const CString& label = L"lab") {
  // These values have to agree with the bytes that Record builds for the comparison; a change here
  // needs the same change there.
  CProtocolItem item;
  item.Palvorn(ItemKey(L"M1", L"I1", L"C1", L"L1", L"P1"));
  item.EntryNumber(3);
  item.Label(label);
  item.LongInstName(L"long");
  item.Measured(true);
  item.EvalMode(2);
  item.Value(1.5f);
  item.Limit(2.0f);
  item.Average(0.5f);
  item.Position(100.0f);
  item.Unit(L"dB");
  item.Specification(L"spec");
  item.SetDefectValues(4, 5, 6, 7);
  return item;
}

TEST(ProtocolEntryRecord, BothFormsByteByByte) {
  // The forms differ in what comes back: form 0 restores the measured mark but not the mode, form
  // 1 the mode but not the mark. The field that is not restored has its default after reading.
  for (int form : {0, 1}) {
    SCOPED_TRACE(form);
    CMemFile out;
    RecordItem().InDateiSchreiben(out, form);
    EXPECT_EQ(Contents(out), Record(form));

    CMemFile in;
    Load(in, Record(form));
    CProtocolItem item;
    ASSERT_TRUE(item.AusDateiLesen(in, form));
    // The read has to use up the record exactly. A byte too few or too many would shift the start
    // of the next record in a longer file.
    EXPECT_EQ(in.GetPosition(), in.GetLength());
    EXPECT_EQ(item.Palvorn().Mode(), CString(L"M1"));
    EXPECT_EQ(item.Palvorn().Channel(), CString(L"C1"));
    EXPECT_EQ(item.Palvorn().Location(), CString(L"L1"));
    EXPECT_EQ(item.Palvorn().Instrument(), CString(L"I1"));
    EXPECT_EQ(item.Palvorn().Parameter(), CString(L"P1"));
    EXPECT_EQ(item.EntryNumber(), 3);
    EXPECT_EQ(item.Label(), CString(L"lab"));
    EXPECT_EQ(item.LongInstName(), CString(L"long"));
    EXPECT_EQ(item.IsMeasured(), form == 0);
    EXPECT_EQ(item.EvalMode(), form == 0 ? 0 : 2);
    EXPECT_EQ(item.Value(), 1.5f);
    EXPECT_EQ(item.Limit(), 2.0f);
    EXPECT_EQ(item.Average(), 0.5f);
    EXPECT_EQ(item.Position(), 100.0f);
    EXPECT_EQ(item.Unit(), CString(L"dB"));
    EXPECT_EQ(item.Specification(), CString(L"spec"));
    EXPECT_EQ(item.DefCode(), 4);
    EXPECT_EQ(item.Priority(), 7);
  }
}

TEST(ProtocolEntryRecord, TextLengthsAtTheLimit) {
  // 199 bytes survive; a longer text is written cut at a character
  // boundary; a count of 200 fails the read.
  const CString ascii199(L'a', 199);
  CString umlauts;
  // 100 characters make 200 bytes, one over the limit. A cut at 199 would split the last
  // character, so 99 characters with 198 bytes are expected below.
  for (int i = 0; i < 100; ++i)
    umlauts += L'\u00e4';  // two bytes each: 200 bytes
  struct Case {
    CString label;
    std::string stored;
  } cases[] = {
      {ascii199, std::string(199, 'a')},
      {CString(L'a', 250), std::string(199, 'a')},
      {umlauts, [] {
         std::string s;
         for (int i = 0; i < 99; ++i)
           s += "\xC3\xA4";
         return s;
       }()},
  };
  for (const auto& c : cases) {
    CMemFile out;
    RecordItem(c.label).InDateiSchreiben(out, 0);
    EXPECT_EQ(Contents(out), Record(0, c.stored));
    // Writing leaves the position at the end of the file, so it has to go back before the record
    // can be read.
    out.SeekToBegin();
    CProtocolItem back;
    ASSERT_TRUE(back.AusDateiLesen(out, 0));
    EXPECT_EQ(EncodeUtf8(back.Label()), c.stored);
  }
  CMemFile in;
  // Reading does not shorten as writing does: a stored count of 200 makes the whole read fail.
  Load(in, Record(0, std::string(200, 'a')));
  CProtocolItem item;
  EXPECT_FALSE(item.AusDateiLesen(in, 0));
}

TEST(ProtocolEntryRecord, CutAnywhereOrWithHugeCountsFails) {
  for (int form : {0, 1}) {
    const ByteBuilder::Bytes whole = Record(form);
    // Each shorter length is tried, from the empty file to one byte missing. The full length is
    // left out because it reads successfully.
    for (std::size_t n = 0; n < whole.size(); ++n) {
      CMemFile in;
      Load(in, ByteBuilder::Bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(n)));
      CProtocolItem item;
      EXPECT_FALSE(item.AusDateiLesen(in, form)) << "form " << form << " cut at " << n;
    }
    // The first texts have two bytes each after a count of four, so their counts lie at 0, 6 and
    // 12. 200 is the first count over the limit; 0xFFFFFFFF would be -1 if taken as a signed
    // number and slip past a check for the upper bound alone.
    for (std::size_t at : {0u, 6u, 12u}) {
      for (std::uint32_t v : {200u, 0x7FFFFFFFu, 0xFFFFFFFFu}) {
        // The bytes are copied anew so that one count is wrong at a time.
        ByteBuilder::Bytes b = whole;
        StoreU32(b.data() + at, v);
        CMemFile in;
        Load(in, b);
        CProtocolItem item;
        EXPECT_FALSE(item.AusDateiLesen(in, form));
      }
    }
  }
}

// ------------------------------------------------------------ item list

TEST(ProtocolItemList, GroupsByModeAndFinds) {
  CProtocolItemList list;
  // The modes alternate on purpose: a2 is added after b1, yet the walk has to give it directly
  // after a1. An empty mode forms a group of its own.
  CProtocolItem* a1 = list.AddNewItem(ItemKey(L"A", L"i1", L"c", L"l", L"p"));
  CProtocolItem* b1 = list.AddNewItem(ItemKey(L"B", L"i1", L"c", L"l", L"p"));
  CProtocolItem* a2 = list.AddNewItem(ItemKey(L"A", L"i2", L"c", L"l", L"p"));
  CProtocolItem* empty = list.AddNewItem(ItemKey(L"", L"i2", L"c", L"l", L"p"));
  EXPECT_EQ(list.GetCount(), 4);
  // Walk order: groups in order of first appearance.
  std::vector<CProtocolItem*> walked;
  // GetNext returns the item at the position and then moves on; its null pointer at the end stops
  // the loop.
  for (auto p = list.GetHeadPosition(); CProtocolItem* item = list.GetNext(p);)
    walked.push_back(item);
  EXPECT_EQ(walked, (std::vector<CProtocolItem*>{a1, a2, b1, empty}));

  EXPECT_EQ(list.Find(ItemKey(L"A", L"i2", L"c", L"l", L"p")), a2);
  // The pattern also fits the item with the empty mode. The first match in walk order is returned,
  // which is a2.
  EXPECT_EQ(list.Find(ItemKey(L"*", L"i2", L"*", L"*", L"*")), a2);
  EXPECT_EQ(list.Find(ItemKey(L"B", L"i2", L"*", L"*", L"*")), nullptr);
  EXPECT_EQ(list.Find(ItemKey(L"a", L"i1", L"c", L"l", L"p")), nullptr);
  // An empty mode in the search means exactly that and is no wildcard, although the other parts
  // are.
  EXPECT_EQ(list.Find(ItemKey(L"", L"*", L"*", L"*", L"*")), empty);

  EXPECT_EQ(list.FindOrAdd(ItemKey(L"B", L"i1", L"c", L"l", L"p")), b1);
  // A key with a wildcard can be searched for but not added: without a match the result is null
  // and the count stays at 4.
  EXPECT_EQ(list.FindOrAdd(ItemKey(L"B", L"*", L"x", L"l", L"p")), nullptr);
  EXPECT_EQ(list.GetCount(), 4);
  CProtocolItem* added = list.FindOrAdd(ItemKey(L"C", L"i1", L"c", L"l", L"p"));
  ASSERT_NE(added, nullptr);
  EXPECT_EQ(list.GetCount(), 5);

  // These marks set the items apart for the table: a1 and b1 are measured, b1 has type bits 1 and
  // 2, and a2 is not to be stored.
  a1->Measured(true);
  b1->Measured(true);
  b1->SetType(3);
  a2->Store(0);
  // False for measured or toStore means no restriction, not the opposite. The mask selects by type
  // bit, so mask 2 finds b1 alone. Results come in walk order, with the newly added mode last.
  struct Case {
    bool measured;
    int mask;
    bool toStore;
    std::vector<CProtocolItem*> found;
  } cases[] = {
      {false, 1, false, {a1, a2, b1, empty, added}},
      {true, 1, false, {a1, b1}},
      {false, 2, false, {b1}},
      {false, 1, true, {a1, b1, empty, added}},
      {true, 1, true, {a1, b1}},
  };
  for (const auto& c : cases) {
    std::vector<CProtocolItem*> found;
    list.FindItems(found, CPalvornMFC::TheAsterisks(), c.measured, c.mask, c.toStore);
    CPalvornMFC noSensor = CPalvornMFC::TheAsterisks();
    EXPECT_EQ(found, c.found);
    // Walking with NextPositionLike and GetNext visits the same items.
    std::vector<CProtocolItem*> walkedLike;
    // NextPositionLike stops at the current position if that item already fits. GetNext in the
    // body is what moves past it; without that call the loop would stay on the first match.
    for (auto p = list.GetHeadPosition(); list.NextPositionLike(p, noSensor, c.measured, c.mask, c.toStore);)
      walkedLike.push_back(list.GetNext(p));
    EXPECT_EQ(walkedLike, c.found);
  }
  EXPECT_EQ(list.GetMeasuredCount(), 2);
}

TEST(ProtocolItemList, RemovedItemsAreReusedCleared) {
  CProtocolItemList list;
  list.AddNewItem(ItemKey(L"A", L"i1", L"c", L"l", L"p"));
  CProtocolItem* second = list.AddNewItem(ItemKey(L"A", L"i2", L"c", L"l", L"p"));
  list.AddNewItem(ItemKey(L"A", L"i3", L"c", L"l", L"p"));
  // These values are left behind on purpose, to show further down that nothing of them survives
  // reuse.
  second->Label(L"old");
  second->Value(5);
  second->EvalMode(1);

  auto p = list.GetHeadPosition();
  list.GetNext(p);
  ASSERT_EQ(list.GetAt(p), second);
  // With false the item goes into the pool of unused ones, and the position moves on to the item
  // after it. A loop that removes items must therefore not advance again.
  EXPECT_TRUE(list.RemoveAt(p, false));
  EXPECT_EQ(list.GetAt(p)->Palvorn().Instrument(), CString(L"i3"));
  EXPECT_EQ(list.GetUnusedCount(), 1);
  EXPECT_EQ(list.GetCount(), 2);
  // A position that was never set is refused with false and leaves the list as it was.
  CProtocolItemList::Position invalid;
  EXPECT_FALSE(list.RemoveAt(invalid, false));

  CProtocolItem* reused = list.AddNewItem(ItemKey(L"B", L"i9", L"c", L"l", L"p"));
  // The pool hands out the same object again, cleared. A pointer kept from before the removal now
  // shows the new item, so such pointers must not be used any longer.
  EXPECT_EQ(reused, second);
  EXPECT_EQ(list.GetUnusedCount(), 0);
  EXPECT_TRUE(reused->Label().IsEmpty());
  EXPECT_EQ(reused->Value(), 0.0f);
  EXPECT_EQ(reused->EvalMode(), 0);
  EXPECT_EQ(reused->Palvorn().Mode(), CString(L"B"));

  auto head = list.GetHeadPosition();
  // With true the item does not go into the pool, whose count stays at 0.
  EXPECT_TRUE(list.RemoveAt(head, true));
  EXPECT_EQ(list.GetUnusedCount(), 0);
  EXPECT_EQ(list.GetCount(), 2);

  // Cleaning moves the two remaining items into the pool, ready for reuse. The empty list then has
  // a head position without an item, and GetNext on it gives null.
  list.CleanAll();
  EXPECT_EQ(list.GetCount(), 0);
  EXPECT_EQ(list.GetUnusedCount(), 2);
  EXPECT_FALSE(list.GetHeadPosition().item);
  EXPECT_EQ(list.GetNext(head = list.GetHeadPosition()), nullptr);
}

}  // namespace
}  // namespace varnholttest
