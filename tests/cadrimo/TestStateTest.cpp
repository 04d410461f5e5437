// The process-wide test state in the Messages sea: defaults while keys are
// missing, the keys and fields every value is stored under (other libraries
// and stored seas rely on them), the derived setters, the insertion time and
// the platform name.
#include "TestStateSupport.h"

#include <functional>
#include <vector>

namespace {

using cadrimo_test::MemoryProjectTest;
using cadrimo_test::SeaValue;

// Adds nothing to its base; it gives these tests a suite name of their own.
class TestStateTest : public MemoryProjectTest {};

// One snapshot of the getters, so that the same expectations serve an empty sea and a missing
// project. Read fills it by position: a new member needs its getter at the same place, and two
// swapped int members would still compile.
struct Defaults {
  int artDerMessung, defaultArt, result, severity, flags, runControl;
  unsigned strategy;
  std::wstring serial, type, baseType, platform;
  bool playback;
};

// The two playback queries are joined with OR, so a single flag that is wrongly true is enough to
// fail the check.
Defaults Read() {
  return {McGetArtDerMessung(),
          McGetDefaultArtDerMessung(),
          McGetGlobalResult(),
          McGetGlobalSeverity(),
          McGetTestPropertyFlags(),
          McGetTestRunControl(),
          McGetSpeicherstrategie(),
          McGetSerial().GetString(),
          McGetType().GetString(),
          McGetBaseType().GetString(),
          McGetPlatformName().GetString(),
          McGetPlaybackStatus(wpWavPlaybackRunning) || McGetPlaybackStatus(L"AnyName")};
}

// The defaults are not all zero: both kinds of measurement start at 1, the result at 2 and the
// storage strategy at 65535.
void ExpectDefaults(const Defaults& d) {
  EXPECT_EQ(1, d.artDerMessung);
  EXPECT_EQ(1, d.defaultArt);
  EXPECT_EQ(2, d.result);
  EXPECT_EQ(0, d.severity);
  EXPECT_EQ(0, d.flags);
  EXPECT_EQ(0, d.runControl);
  EXPECT_EQ(65535u, d.strategy);
  EXPECT_EQ(L"", d.serial);
  EXPECT_EQ(L"", d.type);
  EXPECT_EQ(L"", d.baseType);
  EXPECT_EQ(L"", d.platform);
  EXPECT_FALSE(d.playback);
}

// The sea is checked again after reading, because a lookup that creates missing keys would return
// the right defaults and still leave entries behind.
TEST_F(TestStateTest, GettersGiveTheirDefaultsOnAnEmptyMessagesSeaAndCreateNoKey) {
  ASSERT_TRUE(Messages()->IsEmpty());
  ExpectDefaults(Read());
  EXPECT_TRUE(Messages()->IsEmpty()) << "getters must not create keys";
}

// After Cleanup there is no Messages sea, so each setter has to cope with a null sea and the
// getters must not show anything of the values passed in.
TEST_F(TestStateTest, WithoutAProjectGettersGiveDefaultsAndSettersDoNothing) {
  CSeaBase::Cleanup();
  ASSERT_EQ(nullptr, CSeaBase::MessagesSea());
  McSetGlobalResult(1, 3);
  McSetSerial(L"S1");
  McSetPlaybackStatus(wpWavPlaybackRunning, true);
  McOverridePlatformName(L"P", true);
  McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
  ExpectDefaults(Read());
  EXPECT_FALSE(McGetInsertCandidateTime().IsEmpty()) << "the current time";
}

// Each value round-trips through its own key and field of the Messages sea.
TEST_F(TestStateTest, EveryValueIsStoredUnderItsKeyAndField) {
  // Each row checks the raw sea text as well as the getter. A setter and getter that agreed on a
  // wrong key would pass a plain round trip, but not the comparison with the stored text.
  struct Case {
    const wchar_t* key;
    std::size_t field;
    std::function<void()> set;
    std::function<std::wstring()> get;
    const wchar_t* stored;
  };
  auto text = [](CString value) { return std::wstring(value.GetString()); };
  // The values differ from the defaults, so an ignored setter is noticed; 70000 also lies above
  // 65535 and would not survive being cut to 16 bits.
  const std::vector<Case> cases = {
      {L"ArtDerMessung", 0, [] { McSetArtDerMessung(7); }, [] { return std::to_wstring(McGetArtDerMessung()); }, L"7"},
      {L"ArtDerMessungStandard", 0, [] { McSetDefaultArtDerMessung(4); },
       [] { return std::to_wstring(McGetDefaultArtDerMessung()); }, L"4"},
      {L"CandidateOK", 0, [] { McSetGlobalResult(5); }, [] { return std::to_wstring(McGetGlobalResult()); }, L"5"},
      {L"CandidateOK", 1, [] { McSetGlobalSeverity(9); }, [] { return std::to_wstring(McGetGlobalSeverity()); }, L"9"},
      {L"CandidateSerial", 0, [] { McSetSerial(L"A 17"); }, [&] { return text(McGetSerial()); }, L"A 17"},
      {L"TypeName", 0, [] { McSetType(L"GT-4"); }, [&] { return text(McGetType()); }, L"GT-4"},
      {L"BaseTypeName", 0, [] { McSetBaseType(L"GT"); }, [&] { return text(McGetBaseType()); }, L"GT"},
      {L"MessungsFlags", 0, [] { McSetTestPropertyFlags(12); },
       [] { return std::to_wstring(McGetTestPropertyFlags()); }, L"12"},
      {L"TestRunControl", 0, [] { McSetTestRunControl(-3); }, [] { return std::to_wstring(McGetTestRunControl()); }, L"-3"},
      {L"SpeicherStrategie", 0, [] { McSetSpeicherstrategie(70000); },
       [] { return std::to_wstring(McGetSpeicherstrategie()); }, L"70000"},
      {L"WavPlaybackNoArchive", 0, [] { McSetPlaybackStatus(wpWavPlaybackNoArchive, true); },
       [] { return std::to_wstring(McGetPlaybackStatus(wpWavPlaybackNoArchive)); }, L"1"},
      {L"OverridePlatformName", 0, [] { McOverridePlatformName(L"Line2", true); },
       [&] { return text(McOverridenPlatformName()); }, L"Line2"},
  };
  // The rows share one sea that is not cleared between them, so the severity row finds the
  // CandidateOK entry the result row has already made.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    c.set();
    // An absent key or field reads as "<missing>", which matches no row.
    EXPECT_EQ(c.stored, SeaValue(Messages(), c.key, c.field));
    EXPECT_EQ(c.stored, c.get());
  }
}

// As a signed 32-bit number this is -1, so a conversion that clamps or rejects negative values on
// the way would show here.
TEST_F(TestStateTest, TheLargestStorageStrategyReadsBackUnchanged) {
  McSetSpeicherstrategie(0xFFFFFFFFu);
  EXPECT_EQ(0xFFFFFFFFu, McGetSpeicherstrategie());
}

// The negative value itself is never returned: -1 gives 1 at first and 3 once the default kind is
// 3. Zero is not negative and is kept as it is.
TEST_F(TestStateTest, ANegativeKindOfMeasurementTakesTheDefaultKind) {
  McSetArtDerMessung(-1);
  EXPECT_EQ(1, McGetArtDerMessung()) << "the default of the default kind";
  McSetDefaultArtDerMessung(3);
  McSetArtDerMessung(-1);
  EXPECT_EQ(3, McGetArtDerMessung());
  McSetArtDerMessung(0);
  EXPECT_EQ(0, McGetArtDerMessung());
}

// 4 and 1 make 5, and removing 4 leaves 1. Removing 8, which is not set, must change nothing;
// toggling the bit would give 9 and subtracting it -7.
TEST_F(TestStateTest, PropertyFlagsAreAddedAndRemovedBitByBit) {
  McAddTestPropertyFlags(4);
  McAddTestPropertyFlags(1);
  EXPECT_EQ(5, McGetTestPropertyFlags());
  McRemoveTestPropertyFlags(4);
  EXPECT_EQ(1, McGetTestPropertyFlags());
  McRemoveTestPropertyFlags(8);
  EXPECT_EQ(1, McGetTestPropertyFlags());
}

TEST_F(TestStateTest, ResultAndSeverityShareOneEntry) {
  McSetGlobalResult(0, 4);
  EXPECT_EQ(L"0", SeaValue(Messages(), L"CandidateOK", 0));
  EXPECT_EQ(L"4", SeaValue(Messages(), L"CandidateOK", 1));
  // Without a second argument only field 0 is written, so the 4 in field 1 stays.
  McSetGlobalResult(1);
  EXPECT_EQ(1, McGetGlobalResult());
  EXPECT_EQ(4, McGetGlobalSeverity()) << "setting the result keeps the severity";
}

// The sea refuses a value beyond the end of a row, so the severity of a
// fresh entry needs the result in front of it.
TEST_F(TestStateTest, TheSeverityAloneCanBeSetOnAnEmptyMessagesSea) {
  // Field 0 has to be filled before field 1 can be written, and it gets 2, so the result reads the
  // same as before the entry existed.
  EXPECT_NO_THROW(McSetGlobalSeverity(3));
  EXPECT_EQ(3, McGetGlobalSeverity());
  EXPECT_EQ(2, McGetGlobalResult()) << "the result keeps its default";
}

// Month, day and time are single digits on purpose, so the text shows the padding with zeros.
TEST_F(TestStateTest, TheInsertionTimeIsStoredAsTextAndAsNumber) {
  const CTime inserted(2024, 3, 5, 7, 8, 9);
  McSetInsertCandidateTime(inserted);
  EXPECT_EQ(L"2024-03-05.07:08:09", SeaValue(Messages(), L"InsertCandidateTime", 0));
  EXPECT_EQ(L"2024-03-05.07:08:09", std::wstring(McGetInsertCandidateTime().GetString()));
  EXPECT_EQ(inserted.GetTime(), McGetInsertCandidateTimeX());
  // Parsed with base 16, because the stored number carries the same seconds as GetTime in
  // hexadecimal digits.
  EXPECT_EQ(inserted.GetTime(), _wcstoi64(SeaValue(Messages(), L"InsertCandidateTime", 1).c_str(), nullptr, 16))
      << "field 1 is hexadecimal";
}

TEST_F(TestStateTest, WithoutAnInsertionTimeBothGettersGiveTheCurrentTime) {
  // The clock is read before and after the getters, so the number can be checked against a range
  // instead of one exact second.
  const __time64_t before = CTime::GetCurrentTime().GetTime();
  const std::int64_t x = McGetInsertCandidateTimeX();
  const CString text = McGetInsertCandidateTime();
  const __time64_t after = CTime::GetCurrentTime().GetTime();
  EXPECT_GE(x, before);
  EXPECT_LE(x, after);
  EXPECT_EQ(19, text.GetLength()) << "yyyy-mm-dd.hh:mm:ss";
  // Only the first ten characters, the date, are compared: the two getters read the clock
  // separately and their seconds may differ.
  EXPECT_EQ(std::wstring(DateTimeFormat::FormatDateTime(CTime(x), 3).GetString()).substr(0, 10),
            std::wstring(text.GetString()).substr(0, 10));
  // The fallback is not stored, so asking for the time does not count as an insertion.
  EXPECT_FALSE(Messages()->HasEntry(L"InsertCandidateTime"));
}

// The flag decides how an override is used: with false, B is appended to the configured A and
// gives A.B; with true, C replaces the name altogether.
TEST_F(TestStateTest, APlatformOverrideIsAbsoluteOrAVariantOfTheConfiguredName) {
  Application()->LookupSetString(L"PlatformName", CString(L"A"), 0);
  EXPECT_EQ(L"A", std::wstring(McGetPlatformName().GetString()));

  McOverridePlatformName(L"B", false);
  EXPECT_EQ(L"A.B", std::wstring(McGetPlatformName().GetString()));
  // The original name ignores the override and still comes from the Application sea.
  EXPECT_EQ(L"A", std::wstring(McGetOriginalPlatformName().GetString()));

  McOverridePlatformName(L"C", true);
  EXPECT_EQ(L"C", std::wstring(McGetPlatformName().GetString()));

  // An empty name removes the entry instead of storing an empty text, so the platform is A again
  // and not A with a trailing dot.
  McOverridePlatformName(L"", false);
  EXPECT_FALSE(Messages()->HasEntry(L"OverridePlatformName"));
  EXPECT_EQ(L"A", std::wstring(McGetPlatformName().GetString()));

  // An override is set first, so that the null name has an entry to remove.
  McOverridePlatformName(L"D", true);
  McOverridePlatformName(nullptr, true);
  EXPECT_FALSE(Messages()->HasEntry(L"OverridePlatformName"));
}

TEST_F(TestStateTest, PlaybackFlagsAreIndependentKeys) {
  McSetPlaybackStatus(wpWavPlaybackRunning, true);
  // Setting false stores "0" and keeps the key, whereas a flag that was never set has no key; both
  // read as false, and so does a null name.
  McSetPlaybackStatus(wpArchivePlaybackRunning, false);
  EXPECT_TRUE(McGetPlaybackStatus(L"WavPlaybackRunning"));
  EXPECT_FALSE(McGetPlaybackStatus(wpArchivePlaybackRunning));
  EXPECT_EQ(L"0", SeaValue(Messages(), L"ArchivePlaybackRunning", 0));
  EXPECT_FALSE(McGetPlaybackStatus(wpWavPlaybackNoLearning));
  EXPECT_FALSE(McGetPlaybackStatus(nullptr));
  McSetPlaybackStatus(wpWavPlaybackRunning, false);
  EXPECT_FALSE(McGetPlaybackStatus(wpWavPlaybackRunning));
}

}  // namespace
