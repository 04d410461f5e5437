// Keys: wildcard match, signed order, fill and overlay, stream forms, and the
// configuration-store forms of plain and masked keys through an in-memory sea.
#include <gtest/gtest.h>

#include <undrava/undrava.h>
#include <fannulo/fannulo.h>

#include <set>
#include <sstream>
#include <vector>

#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

// Formats the key through its plain SClavis base; the using-declaration makes the inserter of
// namespace Clavis visible for that type.
std::wstring Text(const CClavis& key) {
  using Clavis::operator<<;
  std::wostringstream out;
  out << key.Base();
  return out.str();
}

// An in-memory project, so that the Application sea exists.
class ClavisSeaTest : public testing::Test {
protected:
  // A fatal failure here skips the test body, which matters because Application() dereferences the
  // sea pointer without a check.
  void SetUp() override { ASSERT_TRUE(CSeaBase::InitMemoryOnly()); }
  void TearDown() override { CSeaBase::Cleanup(); }
  static CResourceSea& Application() { return *CSeaBase::ApplicationSea(); }
  // A missing entry gives an empty string, just as an entry without text would; tests that need
  // the difference call FindEntry themselves.
  static CString Line(const wchar_t* name) {
    CString line;
    CResourceEntry* entry = Application().FindEntry(name);
    if (entry)
      entry->GetLineValuePart(line);
    return line;
  }
};

}  // namespace

TEST(Clavis, WildcardMatch) {
  // Elements 0 and 2 are fixed at 3 and 2, the other four are wildcards; the two failing probes
  // below each change one of the fixed elements.
  const CClavis probe(3, -1, 2, -1, -1, -1);
  EXPECT_TRUE(probe & CClavis(3, 5, 2, 1, 7, 9));
  EXPECT_TRUE(CClavis(3, 5, 2, 1, 7, 9) & probe) << "the match is symmetric";
  EXPECT_FALSE(probe & CClavis(4, 5, 2, 1, 7, 9));
  EXPECT_FALSE(probe & CClavis(3, 5, 1, 1, 7, 9));
  // A cleared key holds six times -1 and therefore matches any key.
  EXPECT_TRUE(CClavis() & CClavis(1, 2, 3, 4, 5, 6));
  // Only -1 is the wildcard.
  EXPECT_FALSE(CClavis(-2, 0, 0, 0, 0, 0) & CClavis(5, 0, 0, 0, 0, 0));
}

TEST(Clavis, SignedElementOrder) {
  // Strictly ascending: the first element that differs decides, compared as signed numbers. An
  // unsigned comparison would put the leading -1 behind 0 and 1.
  const std::vector<CClavis> sorted = {
      CClavis(-1, 0, 0, 0, 0, 0), CClavis(0, -1, -1, -1, -1, -1), CClavis(0, 0, 0, 0, 0, -1),
      CClavis(0, 0, 0, 0, 0, 0),  CClavis(0, 0, 0, 0, 0, 7),      CClavis(1, -5, 0, 0, 0, 0),
      CClavis(1, 2, 0, 0, 0, 0),
  };
  for (size_t i = 0; i + 1 < sorted.size(); ++i) {
    EXPECT_TRUE(sorted[i] < sorted[i + 1]) << i;
    EXPECT_FALSE(sorted[i + 1] < sorted[i]) << i;
    EXPECT_TRUE(sorted[i] <= sorted[i + 1]);
    EXPECT_TRUE(sorted[i + 1] > sorted[i]);
    EXPECT_TRUE(sorted[i + 1] >= sorted[i]);
  }
  // A key is not less than itself; std::set relies on this to recognise duplicates.
  EXPECT_TRUE(sorted[3] <= sorted[3]);
  EXPECT_FALSE(sorted[3] < sorted[3]);

  // The view orders the same way.
  SClavis a = sorted[0].Base();
  SClavis b = sorted[1].Base();
  EXPECT_TRUE(CClavisPODOwnerInterface(a) < CClavisPODOwnerInterface(b));
  EXPECT_FALSE(CClavisPODOwnerInterface(b) <= CClavisPODOwnerInterface(a));

  // Ordered containers use this order.
  std::set<CClavis> keys(sorted.rbegin(), sorted.rend());
  // The set was fed in reverse, so the sequence comes from operator< alone, and a key wrongly
  // taken for a duplicate would be missing here.
  EXPECT_EQ(std::vector<CClavis>(keys.begin(), keys.end()), sorted);
}

TEST(Clavis, FillAndOverlay) {
  CClavis fill(1, -1, 3, -1, 5, -1);
  // += takes an element from the right only where the left one is -1: elements 1 and 5 become 8
  // and 12, element 3 is -1 on both sides and stays so, and 1, 3, 5 win over 7, 9, 11.
  fill += CClavis(7, 8, 9, -1, 11, 12);
  EXPECT_EQ(fill, CClavis(1, 8, 3, -1, 5, 12));

  CClavis overlay(1, -1, 3, -1, 5, -1);
  // *= has the opposite precedence: the right element wins unless it is -1. So 1 becomes 7 and 5
  // becomes 11, while the 3 stays.
  overlay *= CClavis(7, 8, -1, -1, 11, -1);
  EXPECT_EQ(overlay, CClavis(7, 8, 3, -1, 11, -1));

  EXPECT_TRUE(CClavis().IsEmpty());
  EXPECT_FALSE(CClavis().IsValid());
  EXPECT_TRUE(CClavis(0, 0, 0, 0, 0, 0).IsValid());
  // IsValid and IsEmpty are not opposites: a single -1 makes a key invalid, and a single other
  // element makes it non-empty.
  EXPECT_FALSE(CClavis(0, 0, 0, 0, 0, -1).IsValid());
  EXPECT_FALSE(CClavis(0, -1, -1, -1, -1, -1).IsEmpty());
}

TEST(Clavis, AccessorsAndForms) {
  CClavis key;
  key.Mode(1).Instrument(2).Channel(3).Location(4).Parameter(5).Sensor(6);
  EXPECT_EQ(key, CClavis(1, 2, 3, 4, 5, 6));
  // InstrParam and ApplicationSignal read the same elements as Parameter and Sensor, the fifth and
  // the sixth.
  EXPECT_EQ(key.InstrParam(), 5);
  EXPECT_EQ(key.ApplicationSignal(), 6);
  key[2] = 30;
  EXPECT_EQ(key.Field()[2], 30);
  key.clear();
  EXPECT_TRUE(key.IsEmpty());

  const int ids[6] = {6, 5, 4, 3, 2, 1};
  key = ids;
  EXPECT_EQ(key, CClavis(6, 5, 4, 3, 2, 1));
  CClavisPODOwner owner(key.Base());
  EXPECT_EQ(CClavis(owner), key);
  EXPECT_EQ(owner.Location(), 3);
  owner[Clavis::qSensor] = 9;
  key = owner;
  EXPECT_EQ(key.Sensor(), 9);
  EXPECT_EQ(ImageOf(owner.pod()), ImageOf(key.Base()));

  EXPECT_EQ(Text(CClavis()), L"-1 -1 -1 -1 -1 -1");
  EXPECT_EQ(Text(CClavis(1, 22, -3, 4, 5, 6)), L"1 22 -3 4 5 6");
  // Blanks and the line break both separate numbers, and extraction ends after the sixth, so the
  // word behind it does no harm.
  std::wistringstream in(L"  7 8\n-1 10 11 12 tail");
  SClavis read = Clavis::SClavisClear;
  using Clavis::operator>>;
  in >> read;
  EXPECT_EQ(CClavis(read), CClavis(7, 8, -1, 10, 11, 12));

  // A short or malformed text changes nothing.
  for (const wchar_t* text : {L"1 2 3 4 5", L"1 2 x 4 5 6", L""}) {
    std::wistringstream bad(text);
    // The texts fail at the sixth, the third and the first number. Since the nines must survive,
    // numbers already parsed may not be stored before all six have been read.
    SClavis kept{{9, 9, 9, 9, 9, 9}};
    bad >> kept;
    EXPECT_TRUE(bad.fail());
    EXPECT_EQ(CClavis(kept), CClavis(9, 9, 9, 9, 9, 9));
  }
}

TEST_F(ClavisSeaTest, PlainKeysInTheApplicationSea) {
  CClavis key(1, -1, 3, 4, -5, 6);
  key.WriteSea(L"Test-Key");
  EXPECT_EQ(Line(L"Test-Key"), L"1 -1 3 4 -5 6");

  CClavis back;
  // The key starts cleared, so equality shows that the negative elements came back from the text
  // as well.
  back.ReadSea(L"Test-Key");
  EXPECT_EQ(back, key);

  // A missing entry leaves the key, a missing field reads 0.
  CClavis untouched(9, 9, 9, 9, 9, 9);
  untouched.ReadSea(L"No-Such-Key");
  EXPECT_EQ(untouched, CClavis(9, 9, 9, 9, 9, 9));
  Application().SetLine(L"Short-Key", L"7 8");
  untouched.ReadSea(L"Short-Key");
  // The four missing fields become 0, an ordinary element and not the wildcard -1.
  EXPECT_EQ(untouched, CClavis(7, 8, 0, 0, 0, 0));
}

TEST_F(ClavisSeaTest, SeaLookupReadsAndWritesByMode) {
  CClavis defaults(1, 2, 3, 4, 5, 6);
  // No entry exists yet, so the key keeps its values and they are stored as the entry.
  defaults.SeaLookup(lookup::read, L"Lookup-Key");
  EXPECT_EQ(Line(L"Lookup-Key"), L"1 2 3 4 5 6") << "read creates the entry with the current values";

  CClavis changed(7, -1, 9, 10, 11, 12);
  changed.SeaLookup(lookup::write, L"Lookup-Key");
  CClavis read;
  read.SeaLookup(lookup::read_only, L"Lookup-Key");
  EXPECT_EQ(read, changed);

  CClavis missing(5, 5, 5, 5, 5, 5);
  missing.SeaLookup(lookup::read_only, L"Missing-Key");
  EXPECT_EQ(missing, CClavis(5, 5, 5, 5, 5, 5));
  // Unlike read, read_only leaves no entry behind when it finds none.
  EXPECT_EQ(Application().FindEntry(L"Missing-Key"), nullptr);

  // Another sea when one is given.
  CResourceSea& preference = *CSeaBase::PreferenceSea();
  changed.SeaLookup(lookup::write, L"Lookup-Key", &preference);
  EXPECT_NE(preference.FindEntry(L"Lookup-Key"), nullptr);

  // Without a sea argument the erase goes to the Application sea, where the entry was written
  // first.
  changed.SeaLookup(lookup::erase, L"Lookup-Key");
  EXPECT_EQ(Application().FindEntry(L"Lookup-Key"), nullptr);
}

TEST_F(ClavisSeaTest, MaskedKeyFields) {
  // Mask 5 is binary 101 and selects elements 0 and 2, here 3 and 2. The entry holds the mask
  // first and then the selected elements, hence three fields.
  CMaskedClavis key(CClavis(3, 8, 2, 9, 9, 9), 5);
  EXPECT_EQ(key.Write(L"Masked-Key", Application()), 3);
  EXPECT_EQ(Line(L"Masked-Key"), L"5 3 2");

  CMaskedClavis back;
  EXPECT_EQ(back.Read(L"Masked-Key", Application()), 3);
  EXPECT_EQ(back.Mask(), 5u);
  EXPECT_EQ(back.Base(), CClavis(3, -1, 2, -1, -1, -1));
  EXPECT_TRUE(back == key);

  CResourceEntry* entry = Application().FindEntry(L"Masked-Key");
  ASSERT_NE(entry, nullptr);
  // Starting with mask 0 shows that the mask comes from the entry and not from the object.
  CMaskedClavis fromEntry(0);
  EXPECT_EQ(fromEntry.Read(*entry), 3);
  EXPECT_TRUE(fromEntry == key);

  // Mask 0: one field, the elements stay as they were.
  CMaskedClavis none(CClavis(1, 2, 3, 4, 5, 6), 0);
  EXPECT_EQ(none.Write(*entry), 1);
  CMaskedClavis reread(CClavis(6, 5, 4, 3, 2, 1), 63);
  EXPECT_EQ(reread.Read(*entry), 1);
  EXPECT_EQ(reread.Mask(), 0u);
  EXPECT_EQ(reread.Base(), CClavis(6, 5, 4, 3, 2, 1));
}

TEST_F(ClavisSeaTest, MaskedKeyReadKeepsWhatIsMissing) {
  // Only the low six bits of the mask count; missing fields keep their values.
  Application().SetLine(L"Partial-Key", L"70 11");
  CMaskedClavis key(CClavis(1, 2, 3, 4, 5, 6), 0);
  // 70 is 64 + 4 + 2, so the low six bits give 6: elements 1 and 2. The only value, 11, goes to
  // element 1 and element 2 keeps its 3. The result counts the mask and the selected elements, not
  // the two fields present.
  EXPECT_EQ(key.Read(L"Partial-Key", Application()), 3);
  EXPECT_EQ(key.Mask(), 6u);
  EXPECT_EQ(key.Base(), CClavis(1, 11, 3, 4, 5, 6));
  CResourceEntry* entry = Application().FindEntry(L"Partial-Key");
  ASSERT_NE(entry, nullptr);
  EXPECT_EQ(entry->NValues(), 2u) << "reading adds no field";

  CMaskedClavis missing(CClavis(1, 2, 3, 4, 5, 6), 9);
  // Mask 9 selects two elements, so the result is 3 although nothing was read; it does not tell
  // whether the entry exists.
  EXPECT_EQ(missing.Read(L"No-Such-Key", Application()), 3);
  EXPECT_EQ(missing.Mask(), 9u);
  EXPECT_EQ(missing.Base(), CClavis(1, 2, 3, 4, 5, 6));
}

TEST(MaskedClavis, ComparesOnlySelectedElements) {
  const CMaskedClavis a(CClavis(3, 1, 2, 7, 7, 7), 5);
  const CMaskedClavis b(CClavis(3, 9, 2, 0, 0, 0), 5);
  EXPECT_TRUE(a == b);
  EXPECT_FALSE(a != b);
  EXPECT_FALSE(a < b);
  EXPECT_FALSE(a == CMaskedClavis(CClavis(3, 1, 2, 7, 7, 7), 7)) << "masks must be equal";

  const CMaskedClavis c(CClavis(3, 0, 4, 0, 0, 0), 5);
  // Element 2 decides, 2 against 4. Element 1 would say the opposite, 1 against 0, but is not
  // selected.
  EXPECT_TRUE(a < c);
  EXPECT_TRUE(c > a);
  EXPECT_TRUE(a <= c);
  EXPECT_TRUE(c >= a);
  // The left mask decides what is compared.
  const CMaskedClavis wide(CClavis(3, 0, 2, 0, 0, 0), 63);
  EXPECT_FALSE(a < wide);
  // Mask 5 sees 3 and 2 on both sides and finds no difference; mask 63 also reaches element 1,
  // where 0 is less than 1.
  EXPECT_TRUE(wide < a);

  CMaskedClavis assigned(1);
  // Assigning a plain key replaces all six elements, selected or not, and keeps the mask.
  assigned = CClavis(4, 5, 6, 7, 8, 9);
  EXPECT_EQ(assigned.Mask(), 1u);
  EXPECT_EQ(assigned.Base(), CClavis(4, 5, 6, 7, 8, 9));
  EXPECT_EQ(CMaskedClavis().Mask(), CMaskedClavis::default_mask);
  EXPECT_TRUE(CMaskedClavis().Base().IsEmpty());
}

}  // namespace undravatest
