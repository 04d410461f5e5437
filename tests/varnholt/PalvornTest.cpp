// The text key: the channel split, the tests on its parts, its order and the
// identification string with its buffer limit, as tables of cases; the two
// five-number records.
#include <framework/FrameworkCore.h>

#include <gtest/gtest.h>

#include <string>

#include "ProtocolTestSupport.h"

namespace varnholttest {
namespace {

// Expected texts are built with the class's own separator, so they do not fix which character it
// is.
const wchar_t kBar = CPalvornMFC::kSeparator;

// Joins the parts in the order mode, channel, location, instrument, parameter, sensor. Empty parts
// stay visible between the bars: mode "m" and channel "c" alone give "m|c||||". The bar here is a
// plain literal for expected values and traces, independent of kSeparator.
std::wstring PalvornParts(const CPalvornMFC& k) {
  return std::wstring(k.Mode()) + L"|" + k.Channel().GetString() + L"|" + k.Location().GetString() + L"|" +
         k.Instrument().GetString() + L"|" + k.Parameter().GetString() + L"|" + k.Sensor().GetString();
}

// The constructors split the channel at its first comma, and only if no sensor is given. "ch,s1,x"
// gives "ch" and "s1,x". A comma at the very start does not split, as the channel would be left
// empty.
TEST(Palvorn, ChannelAndSensorSplit) {
  struct Case {
    const wchar_t *channel, *sensor;
    const wchar_t *wantChannel, *wantSensor;
  } cases[] = {
      {L"ch,s1", L"", L"ch", L"s1"},
      {L",s1", L"", L",s1", L""},
      {L"ch,s1,x", L"", L"ch", L"s1,x"},
      {L"ch", L"", L"ch", L""},
      {L"ch,s1", L"own", L"ch,s1", L"own"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << std::wstring(c.channel) << " / " << std::wstring(c.sensor));
    // One key is built from strings and one from plain pointers; both constructors have to follow
    // the same rule.
    const CPalvornMFC fromTexts(CString(L"M"), CString(c.channel), CString(L"L"), CString(L"I"), CString(L"P"),
                                CString(c.sensor));
    const CPalvornMFC fromPointers(L"M", c.channel, L"L", L"I", L"P", c.sensor);
    for (const CPalvornMFC* k : {&fromTexts, &fromPointers}) {
      EXPECT_EQ(k->Channel(), CString(c.wantChannel));
      EXPECT_EQ(k->Sensor(), CString(c.wantSensor));
    }
    // Assign takes the texts as they are.
    const CPalvornMFC assigned = PalvornKey(L"M", c.channel, L"L", L"I", L"P", c.sensor);
    EXPECT_EQ(assigned.Channel(), CString(c.channel));
    EXPECT_EQ(assigned.Sensor(), CString(c.sensor));
  }
  // Joining is the reverse of the split. The comma is added only when there is a sensor, so a bare
  // channel comes back unchanged.
  EXPECT_EQ(PalvornKey(L"", L"ch", L"", L"", L"", L"s1").GetChanPlusSensor(), CString(L"ch,s1"));
  EXPECT_EQ(PalvornKey(L"", L"ch", L"", L"", L"", L"").GetChanPlusSensor(), CString(L"ch"));
  // Channel plus sensor is cut at 99 characters.
  const CString channel(L'c', 60), sensor(L's', 60);
  CPalvornMFC longKey;
  longKey.Channel(channel);
  longKey.Sensor(sensor);
  // 60 + 1 + 60 makes 121 characters; the cut at 99 keeps the whole channel, the comma and 38
  // characters of the sensor.
  EXPECT_EQ(longKey.GetChanPlusSensor(), (channel + L"," + sensor).Left(99));
}

TEST(Palvorn, TestsOnTheParts) {
  // In these rows a key is empty when each part is blank or "*", valid when no part is, and a
  // pattern as soon as one part is "*". A key of asterisks is thus empty and a total pattern at
  // once. Bit 0 of the flags is the mode and is printed last: "100010" means sensor and channel.
  struct Case {
    CPalvornMFC key;
    bool empty, valid, pattern, total;
    const char* flags;  // sensor first, as std::bitset prints
  } cases[] = {
      {PalvornKey(L"*", L"", L"", L"", L"", L""), true, false, true, false, "000001"},
      {PalvornKey(L"", L"c", L"l", L"i", L"p", L"s"), false, false, false, false, "000000"},
      {PalvornKey(L"m", L"c", L"l", L"i", L"p", L"s"), false, true, false, false, "000000"},
      {PalvornKey(L"*", L"*", L"*", L"*", L"*", L"*"), true, false, true, true, "111111"},
      {PalvornKey(L"", L"", L"", L"", L"", L""), true, false, false, false, "000000"},
      {PalvornKey(L"m", L"*", L"l", L"i", L"p", L"*"), false, false, true, false, "100010"},
      // "**" is no wildcard.
      {PalvornKey(L"**", L"c", L"l", L"i", L"p", L"s"), false, true, false, false, "000000"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << PalvornParts(c.key));
    EXPECT_EQ(c.key.IsEmpty(), c.empty);
    EXPECT_EQ(c.key.IsValid(), c.valid);
    EXPECT_EQ(c.key.isPattern(), c.pattern);
    EXPECT_EQ(c.key.isTotalPattern(), c.total);
    EXPECT_EQ(c.key.pattern().to_string(), c.flags);
  }
  EXPECT_TRUE(CPalvornMFC::TheAsterisks().isTotalPattern());
  EXPECT_EQ(CPalvornMFC::Asterisk(), CString(L"*"));
  // Comparing addresses shows that both calls return a reference to the same object, not merely
  // equal texts.
  EXPECT_EQ(&CPalvornMFC::Asterisk(), &CPalvornMFC::Asterisk());
}

TEST(Palvorn, PatternsCompatibilityAndOverlay) {
  // Six different letters, so a comparison that mixed up two parts would show. The "B" row differs
  // from a match in case alone: letters have to agree exactly.
  const CPalvornMFC abc = PalvornKey(L"a", L"b", L"c", L"d", L"e", L"f");
  struct Case {
    CPalvornMFC pattern;
    bool matches;
  } patterns[] = {
      {PalvornKey(L"*", L"b", L"*", L"d", L"*", L"f"), true},
      {PalvornKey(L"*", L"B", L"*", L"d", L"*", L"f"), false},
      {PalvornKey(L"*", L"*", L"*", L"*", L"*", L"*"), true},
      // An empty part matches only an empty part.
      {PalvornKey(L"a", L"b", L"c", L"d", L"e", L""), false},
  };
  for (const auto& c : patterns) {
    SCOPED_TRACE(::testing::Message() << PalvornParts(c.pattern));
    EXPECT_EQ(abc.matchesPattern(c.pattern), c.matches);
  }
  // The same rule from the other side: a pattern part with text is not met by an empty part of the
  // key.
  EXPECT_FALSE(PalvornKey(L"", L"", L"", L"", L"", L"").matchesPattern(PalvornKey(L"a", L"", L"", L"", L"", L"")));

  // Two keys are compatible unless some part has text in both and the texts differ. In the first
  // row the empty channel goes with "x" and the sensor "f" with an empty one.
  struct Compat {
    CPalvornMFC a, b;
    bool compatible;
  } compat[] = {
      {PalvornKey(L"a", L"", L"c", L"d", L"e", L"f"), PalvornKey(L"a", L"x", L"c", L"d", L"e", L""), true},
      {PalvornKey(L"A", L"", L"c", L"d", L"e", L"f"), PalvornKey(L"a", L"x", L"c", L"d", L"e", L""), false},
      // The wildcard is an ordinary text here.
      {PalvornKey(L"*", L"", L"", L"", L"", L""), PalvornKey(L"a", L"", L"", L"", L"", L""), false},
  };
  for (const auto& c : compat) {
    SCOPED_TRACE(::testing::Message() << PalvornParts(c.a) << " & " << PalvornParts(c.b));
    // Both directions are checked because the relation has to be symmetric.
    EXPECT_EQ(c.a & c.b, c.compatible);
    EXPECT_EQ(c.b & c.a, c.compatible);
  }

  // Overlay fills only parts that are "*". The mode takes "m" and the instrument "i"; the channel
  // takes another "*"; "x" and "s" stay, and so does the empty parameter although the other key
  // has "p". The result agrees with whether a "*" is left: true here for the channel, false for
  // the second key.
  CPalvornMFC over = PalvornKey(L"*", L"*", L"x", L"*", L"", L"s");
  EXPECT_TRUE(over.Overlay(PalvornKey(L"m", L"*", L"y", L"i", L"p", L"t")));
  EXPECT_EQ(PalvornParts(over), L"m|*|x|i||s");
  CPalvornMFC filled = PalvornKey(L"*", L"c", L"", L"", L"", L"");
  EXPECT_FALSE(filled.Overlay(PalvornKey(L"m", L"*", L"*", L"*", L"*", L"*")));
  EXPECT_EQ(PalvornParts(filled), L"m|c||||");
}

TEST(Palvorn, OrderPartByPartInTableOrder) {
  // The first part that differs decides, and later parts no longer count: in the third row mode
  // "b" outweighs five parts of "z". A text that is the beginning of another comes first, as "b"
  // before "ba".
  struct Case {
    CPalvornMFC a, b;
    bool less;
  } cases[] = {
      {PalvornKey(L"a", L"b", L"", L"", L"", L""), PalvornKey(L"a", L"ba", L"", L"", L"", L""), true},
      {PalvornKey(L"a", L"b", L"", L"", L"", L""), PalvornKey(L"b", L"", L"", L"", L"", L""), true},
      {PalvornKey(L"b", L"", L"", L"", L"", L""), PalvornKey(L"a", L"z", L"z", L"z", L"z", L"z"), false},
      // Character codes, not a collation: upper case before lower case.
      {PalvornKey(L"B", L"", L"", L"", L"", L""), PalvornKey(L"a", L"", L"", L"", L"", L""), true},
      // The channel decides before the location and the instrument.
      {PalvornKey(L"m", L"c1", L"l2", L"i2", L"", L""), PalvornKey(L"m", L"c2", L"l1", L"i1", L"", L""), true},
      {PalvornKey(L"m", L"c", L"l", L"i", L"p", L"s1"), PalvornKey(L"m", L"c", L"l", L"i", L"p", L"s2"), true},
      {PalvornKey(L"\u00e4", L"", L"", L"", L"", L""), PalvornKey(L"\u00e5", L"", L"", L"", L"", L""), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(::testing::Message() << PalvornParts(c.a) << " < " << PalvornParts(c.b));
    // The two keys of a row are never equal, so the other operators follow from the one expected
    // value. An equal pair would break the check of >= and is tested separately below.
    EXPECT_EQ(c.a < c.b, c.less);
    EXPECT_EQ(c.b > c.a, c.less);
    EXPECT_EQ(c.a >= c.b, !c.less);
    EXPECT_FALSE(c.a == c.b);
    EXPECT_TRUE(c.a != c.b);
  }
  // For equal keys neither may be less than the other, or sorted containers would treat them as
  // two entries.
  const CPalvornMFC a = PalvornKey(L"a", L"b", L"c", L"d", L"e", L"f");
  CPalvornMFC same = a;
  EXPECT_TRUE(a == same);
  EXPECT_FALSE(a < same);
  EXPECT_FALSE(same < a);
  EXPECT_TRUE(a <= same);
  EXPECT_TRUE(a >= same);
  // Assigning a key to itself must not empty its parts.
  same = same;
  EXPECT_TRUE(a == same);
}

TEST(Palvorn, IdentificationStrings) {
  const std::wstring bar(1, kBar);
  // All five separators are written even when parts are empty: a missing sensor leaves a bar at
  // the end, and an empty key is five bars.
  struct Build {
    CPalvornMFC key;
    std::wstring text;
  } builds[] = {
      {PalvornKey(L"M", L"C", L"L", L"I", L"P", L""), L"M" + bar + L"C" + bar + L"L" + bar + L"I" + bar + L"P" + bar},
      {PalvornKey(L"", L"", L"", L"", L"", L""), bar + bar + bar + bar + bar},
      // The channel keeps its comma.
      {PalvornKey(L"M", L"ch,s", L"L", L"I", L"P", L"S"),
       L"M" + bar + L"ch,s" + bar + L"L" + bar + L"I" + bar + L"P" + bar + L"S"},
  };
  for (const auto& c : builds) {
    SCOPED_TRACE(::testing::Message() << PalvornParts(c.key));
    wchar_t buffer[CPalvornMFC::kIdentificationChars];
    ASSERT_TRUE(c.key.BuildIdentificationString(buffer, CPalvornMFC::kIdentificationChars));
    EXPECT_EQ(std::wstring(buffer), c.text);
    // Reading back has to give the same six parts. The channel "ch,s" comes back whole, since
    // reading does not split at the comma as the constructors do.
    CPalvornMFC back;
    EXPECT_TRUE(back.ReadIdentificationString(buffer));
    EXPECT_EQ(PalvornParts(back), PalvornParts(c.key));
  }

  // Parts missing from the text become empty, and a seventh part is dropped. Neither counts as a
  // failure: the call returns true for each row, the empty text included.
  struct Read {
    std::wstring text;
    const wchar_t* parts;
  } reads[] = {
      {L"M" + bar + L"C", L"M|C||||"},
      {L"a" + bar + L"b" + bar + L"c" + bar + L"d" + bar + L"e" + bar + L"f" + bar + L"g", L"a|b|c|d|e|f"},
      {L"", L"|||||"},
      {L"ch,s1", L"ch,s1|||||"},
      {bar + bar + L"x", L"||x|||"},
  };
  for (const auto& c : reads) {
    SCOPED_TRACE(::testing::Message() << c.text);
    // Starting from "old" in each part shows that reading also overwrites the parts the text does
    // not mention.
    CPalvornMFC key = PalvornKey(L"old", L"old", L"old", L"old", L"old", L"old");
    EXPECT_TRUE(key.ReadIdentificationString(c.text.c_str()));
    EXPECT_EQ(PalvornParts(key), c.parts);
  }
}

TEST(Palvorn, IdentificationStringBufferLimit) {
  const CPalvornMFC key = PalvornKey(L"Mode", L"Chan", L"Loc", L"Inst", L"Par", L"Sen");
  // 21 characters of text and five separators make 26. The terminator needs one more, so 27 is the
  // smallest size that works.
  const int length = 4 + 4 + 3 + 4 + 3 + 3 + 5;
  wchar_t exact[64];
  ASSERT_TRUE(key.BuildIdentificationString(exact, length + 1));
  EXPECT_EQ(static_cast<int>(std::wcslen(exact)), length);
  wchar_t small[64];
  std::wmemset(small, L'#', 64);
  // With room for 26 the call fails and the caller's buffer keeps its old content; after false it
  // must not be read as a result.
  EXPECT_FALSE(key.BuildIdentificationString(small, length));
  EXPECT_EQ(small[0], L'#');
  EXPECT_EQ(small[length - 1], L'#');

  // 1199 characters fit the working buffer; one more does not, even into a
  // larger buffer.
  std::wstring big(2000, L'x');
  for (const int total : {1199, 1200}) {
    SCOPED_TRACE(total);
    CPalvornMFC wide;
    // The five separators count towards the total: 1194 characters of mode give 1199, and 1195
    // give 1200.
    wide.Mode(CString(L'm', total - 5));
    EXPECT_EQ(wide.BuildIdentificationString(big.data(), 2000), total == 1199);
  }
  // Reading stops after 1199 characters.
  const std::wstring text = std::wstring(1198, L'm') + L"xyz" + kBar + L"c";
  // The first 1199 characters are the 1198 letters and the "x". The separator comes later and is
  // never reached, so the channel stays empty.
  CPalvornMFC read;
  read.ReadIdentificationString(text.c_str());
  EXPECT_EQ(read.Mode(), CString((std::wstring(1198, L'm') + L"x").c_str()));
  EXPECT_TRUE(read.Channel().IsEmpty());
}

TEST(Palvorn, FiveNumberRecords) {
  SPalvorn a{1, 2, 3, 4, 5};
  SPalvorn b{};
  // The target is the first argument and the source the second.
  Palvorn::SPalvornCopy(b, a);
  EXPECT_TRUE(Palvorn::SPalvornEquals(a, b));
  EXPECT_FALSE(Palvorn::SPalvornIsEmpty(a));
  Palvorn::SPalvornClear(b);
  EXPECT_TRUE(Palvorn::SPalvornIsEmpty(b));
  // In the rows that test a later field, the fields compared after it point the other way where
  // they differ. In the first row the fourth field decides, 0 before 1, although second, third and
  // fifth are larger on the left. Equal records give false, as a strict order requires.
  struct Case {
    SPalvorn a, b;
    bool less;
  } cases[] = {
      {{1, 9, 9, 0, 9}, {1, 0, 0, 1, 0}, true},    // the fourth before the second
      {{1, 1, 9, 5, 0}, {1, 2, 0, 5, 0}, true},    // then the second
      {{1, 1, 2, 5, 9}, {1, 1, 3, 5, 0}, true},    // then the third
      {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 2}, true},    // then the fifth
      {{-1, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, true},   // signed
      {{2, 0, 0, 0, 0}, {1, 9, 9, 9, 9}, false},
      {{1, 2, 3, 4, 5}, {1, 2, 3, 4, 5}, false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(Palvorn::SPalvornLessThan(c.a, c.b), c.less) << c.a.first << c.a.second << c.a.fourth;
  RPalvorn r{1, 2, 3, 4, 5};
  // Clearing sets the fields checked here to -1, not to 0.
  Clavis::RPalvornClear(r);
  EXPECT_EQ(r.first, -1);
  EXPECT_EQ(r.third, -1);
  EXPECT_EQ(r.fifth, -1);
}

}  // namespace
}  // namespace varnholttest
