// The settings properties: their keys in the owner's sea, the fallbacks of
// a missing key, the 32-bit storage of the unsigned and 64-bit kinds, the
// registration for the owner-wide operations, and re-reading.
#include <wessamir/wessamir.h>

#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <gtest/gtest.h>

#include <cstdint>

#include "WessamirTestFixture.h"

namespace propertiestest {

using Properties = wessamirtest::SeasAndOutput;

// Dereferences the sea's pointer unchecked, so it may be called only while an application sea
// exists; the test that runs CSeaBase::Cleanup gets by without it.
CResourceSea& App() { return *CSeaBase::ApplicationSea(); }

TEST_F(Properties, TheKeyIsOwnerHyphenNameInTheApplicationSea) {
  CPropertyOwner owner(L"MainData");
  CIntProperty threshold(L"RepairThreshold", &owner, 25);
  EXPECT_EQ(owner.Sea(), CSeaBase::ApplicationSea());
  // An assignment goes straight through to the sea: the lookup below finds 7 although SaveSettings
  // has not been called. The -1 there would show up if the key were missing.
  threshold = 7;
  EXPECT_EQ(App().LookupGetInt(L"MainData-RepairThreshold", 0, -1), 7);
  App().LookupSetInt(L"MainData-RepairThreshold", 12, 0);
  owner.LoadSettings();
  EXPECT_EQ(static_cast<int>(threshold), 12);
  // Renaming the owner moves every key.
  owner.SetName(L"Other");
  // The 12 comes from memory, since nothing was stored under the new name before this save.
  owner.SaveSettings();
  EXPECT_EQ(App().LookupGetInt(L"Other-RepairThreshold", 0, -1), 12);
}

TEST_F(Properties, AMissingKeyKeepsTheDefaultExceptForTexts) {
  CPropertyOwner owner(L"O");
  CBoolProperty b(L"b", &owner, true);
  CIntProperty i(L"i", &owner, -3);
  // 4000000000 does not fit a signed 32-bit int; its bits read as -294967296. The fallback has to
  // come back unsigned all the same.
  CUIntProperty u(L"u", &owner, 4000000000u);
  CSize_tProperty s(L"s", &owner, 9);
  CFloatProperty f(L"f", &owner, 1.5f);
  CStringProperty t(L"t", &owner, L"default");
  owner.LoadSettings();
  EXPECT_TRUE(static_cast<bool>(b));
  EXPECT_EQ(static_cast<int>(i), -3);
  EXPECT_EQ(static_cast<std::uint32_t>(u), 4000000000u);
  EXPECT_EQ(static_cast<std::uint64_t>(s), 9u);
  EXPECT_EQ(static_cast<float>(f), 1.5f);
  // The text is the one kind that loses its default on loading: L"default" gives way to the empty
  // text.
  EXPECT_EQ(wessamirtest::W(t.Value()), L"");
  // Loading creates nothing.
  EXPECT_FALSE(App().HasEntry(L"O-b"));
  EXPECT_FALSE(App().HasEntry(L"O-t"));
}

TEST_F(Properties, EveryKindRoundTripsThroughTheSea) {
  CPropertyOwner owner(L"O");
  CBoolProperty b(L"b", &owner, false);
  CFloatProperty f(L"f", &owner, 0.0f);
  CStringProperty t(L"t", &owner, L"");
  EXPECT_TRUE(b = true);
  EXPECT_TRUE(App().LookupGetBool(L"O-b", 0, false));
  // The assignment expression yields the property's value, so one line checks the result in memory
  // and the next one the stored entry.
  EXPECT_EQ(f = 2.25f, 2.25f);
  EXPECT_EQ(App().LookupGetFloat(L"O-f", 0, 0.0f), 2.25f);
  EXPECT_EQ(wessamirtest::W(t = CString(L"text")), L"text");
  EXPECT_EQ(wessamirtest::W(App().LookupGetString(L"O-t", 0, L"")), L"text");
}

TEST_F(Properties, UnsignedAboveTwoToThe31IsStoredAsItsBitsAndReadsBack) {
  CPropertyOwner owner(L"O");
  CUIntProperty u(L"u", &owner, 0);
  const std::uint32_t big = 0x80000001u;
  EXPECT_EQ(u = big, big);
  // 0x80000001 read as a signed int is -2147483647, hence the negative entry in the sea.
  EXPECT_EQ(App().LookupGetInt(L"O-u", 0, 0), static_cast<int>(0x80000001u));
  EXPECT_LT(App().LookupGetInt(L"O-u", 0, 0), 0);
  // A second property on the same key starts with the fallback 0, so the large value can come only
  // from the sea.
  CUIntProperty again(L"u", &owner, 0);
  EXPECT_EQ(again.Value(), big);
}

TEST_F(Properties, TheSixtyFourBitKindKeepsItsLow32Bits) {
  CPropertyOwner owner(L"O");
  CSize_tProperty s(L"s", &owner, 0);
  // 2^32 + 5 loses its upper half already in the assignment's result, so memory and sea agree on
  // 5.
  EXPECT_EQ(s = (std::uint64_t{1} << 32) + 5, 5u);
  EXPECT_EQ(App().LookupGetInt(L"O-s", 0, 0), 5);
  // These bits are -1 as a signed int. Widening that with its sign would give 64 set bits, so the
  // way back has to pass through an unsigned 32-bit value.
  s = 0xFFFFFFFFu;
  EXPECT_EQ(s.Value(), 0xFFFFFFFFu);
}

TEST_F(Properties, ADestroyedPropertyIsNoLongerSaved) {
  CPropertyOwner owner(L"O");
  CIntProperty kept(L"kept", &owner, 1);
  {
    // The inner scope ends this property's life before ClearSettings runs, while its entry stays
    // behind in the sea.
    CIntProperty gone(L"gone", &owner, 2);
    owner.SaveSettings();
    EXPECT_TRUE(App().HasEntry(L"O-gone"));
  }
  // Clearing reaches only the registered ones.
  owner.ClearSettings();
  EXPECT_FALSE(App().HasEntry(L"O-kept"));
  EXPECT_TRUE(App().HasEntry(L"O-gone"));
  // The leftover entry is removed by hand, so that the last check can tell whether SaveSettings
  // writes it again.
  App().Delete(L"O-gone");
  // Cleared from the sea, not from memory.
  EXPECT_EQ(static_cast<int>(kept), 1);
  owner.SaveSettings();
  EXPECT_TRUE(App().HasEntry(L"O-kept"));
  EXPECT_FALSE(App().HasEntry(L"O-gone"));
}

TEST_F(Properties, ValueSeesAnotherWritersChangeTheConversionDoesNot) {
  CPropertyOwner owner(L"O");
  CIntProperty i(L"i", &owner, 0);
  i = 3;
  App().LookupSetInt(L"O-i", 4, 0);
  // The order of these three checks matters: the conversion returns the value in memory, Value()
  // reads the sea and keeps what it finds, and after that the conversion gives 4 too.
  EXPECT_EQ(static_cast<int>(i), 3);
  EXPECT_EQ(i.Value(), 4);
  EXPECT_EQ(static_cast<int>(i), 4);
}

TEST_F(Properties, ACopyUnderAnotherOwnerKeepsThePropertysName) {
  CPropertyOwner first(L"A");
  CPropertyOwner second(L"B");
  CBoolProperty b(L"flag", &first, false);
  CFloatProperty f(L"gain", &first, 0.0f);
  CStringProperty t(L"label", &first, L"");
  // Written past the properties, so b, f and t still hold their old values in memory. A copy that
  // took the value without reading the sea again would get false, 0 and the empty text.
  App().LookupSetBool(L"A-flag", true, 0);
  App().LookupSetFloat(L"A-gain", 0.5f, 0);
  App().LookupSetString(L"A-label", L"x", 0);
  CBoolProperty b2(&second, b);
  CFloatProperty f2(&second, f);
  CStringProperty t2(&second, t);
  // The copies took the re-read values (a text's shows once it is saved:
  // reading the new owner's missing key would empty it).
  EXPECT_TRUE(static_cast<bool>(b2));
  EXPECT_EQ(static_cast<float>(f2), 0.5f);
  second.SaveSettings();
  EXPECT_TRUE(App().LookupGetBool(L"B-flag", 0, false));
  EXPECT_EQ(App().LookupGetFloat(L"B-gain", 0, 0.0f), 0.5f);
  EXPECT_EQ(wessamirtest::W(App().LookupGetString(L"B-label", 0, L"")), L"x");
  EXPECT_EQ(wessamirtest::W(b2.Name()), L"flag");
}

TEST_F(Properties, WithoutASeaLoadAndSaveDoNothing) {
  // From here the application sea is a null pointer; assignments, Value() and ClearSetting have to
  // work on memory alone.
  CSeaBase::Cleanup();
  ASSERT_EQ(CSeaBase::ApplicationSea(), nullptr);
  CPropertyOwner owner(L"O");
  CIntProperty i(L"i", &owner, 5);
  EXPECT_EQ(owner.Sea(), nullptr);
  EXPECT_EQ(i = 6, 6);
  EXPECT_EQ(i.Value(), 6);
  EXPECT_TRUE(i.ClearSetting());
  // Ends the test with an application sea in place again, because App() dereferences the pointer.
  ASSERT_TRUE(CSeaBase::InitMemoryOnly());
}

TEST(KorvanProperties, IntStorageWithItsFallback) {
  CResourceSea sea(17);
  int value = 8;
  // The variable passed in is its own fallback: with no entry for the key it keeps the 8.
  KorvanProperties::LoadFromResSea(L"k", &value, &sea);
  EXPECT_EQ(value, 8);
  value = -2;
  KorvanProperties::SaveToResSea(L"k", &value, &sea);
  int read = 0;
  KorvanProperties::LoadFromResSea(L"k", &read, &sea);
  EXPECT_EQ(read, -2);
  // A null sea is accepted by both directions, and the load leaves the variable as it was.
  KorvanProperties::SaveToResSea(L"k", &value, nullptr);
  KorvanProperties::LoadFromResSea(L"k", &read, nullptr);
  EXPECT_EQ(read, -2);
}

}  // namespace propertiestest
