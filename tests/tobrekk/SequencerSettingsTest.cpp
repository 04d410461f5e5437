// The sequencer's settings entries in the Application sea.
#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "ResultShopSupport.h"
#include "tobrekk/engine/SequencerSettings.h"

namespace resultshoptest {

namespace {

// Returns an empty text when the entry does not exist, so a missing entry shows up as a failed
// comparison and not as a crash.
CString ValuePart(CResourceSea& sea, const wchar_t* name) {
  CString text;
  if (CResourceEntry* entry = sea.FindEntry(name))
    entry->GetLineValuePart(text);
  return text.Trim();
}

// Sets an entry's value text, creating the entry.
void SetLine(CResourceSea& sea, const wchar_t* name, const wchar_t* text) {
  // The integer 0 only makes sure the entry exists; without it FindEntry could return null. The
  // next line replaces it.
  sea.LookupSetInt(name, 0, 0);
  sea.FindEntry(name)->SetSeaLine(text);
}

TEST_F(ResultShopTest, SettingsFromAnEmptySeaAreTheDefaultsAndAreWrittenWhole) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  ASSERT_NE(sea, nullptr);
  CSequencerSettings settings;
  settings.Read(*sea, L"Seq");
  EXPECT_EQ(settings.params, CSequencerSettings::kParamsDefaults);
  EXPECT_EQ(sea->FindEntry(L"Seq-Params"), nullptr);  // reading creates nothing
  settings.Write(*sea, L"Seq");
  // All 21 fields are written, indices 0 to 20, although the entry did not exist before.
  EXPECT_EQ(ValuePart(*sea, L"Seq-Params"), L"1 0 0 0 0 0 0 0 0 1 1 50 1 0 0 0 1 0 1 0 0");
  EXPECT_EQ(ValuePart(*sea, L"Seq-CrashPrevention"), L"0 0 10 1");
  EXPECT_EQ(ValuePart(*sea, L"Terminal-ErrorCode"), L"-1 -1 -1 -1");
  EXPECT_EQ(ValuePart(*sea, L"ResultCodeCompatibilityOptions"), L"0 1");
}

TEST_F(ResultShopTest, SettingsReadTheirFieldsAndFallBackFieldByField) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  ASSERT_NE(sea, nullptr);
  // Fields 1 and 2 are never read; 19 is the last one with a default.
  SetLine(*sea, L"Seq-Params", L"0 7 7 1 5");
  SetLine(*sea, L"Seq-CrashPrevention", L"1 3");
  SetLine(*sea, L"Terminal-ErrorCode", L"12 40");
  SetLine(*sea, L"ResultCodeCompatibilityOptions", L"2 0");
  CSequencerSettings settings;
  settings.Read(*sea, L"Seq");
  // The stored line has five fields. Indices 0, 3 and 4 are taken from it, the two 7s are ignored,
  // and everything from index 5 on keeps its default.
  auto expected = CSequencerSettings::kParamsDefaults;
  expected[0] = 0;
  expected[3] = 1;
  expected[4] = 5;
  EXPECT_EQ(settings.params, expected);
  EXPECT_TRUE(settings.crashPrevention.signalCriticalFault);
  EXPECT_EQ(settings.crashPrevention.lowestSeverity, 3);
  // Missing fields of an existing entry read as 0 or false.
  EXPECT_EQ(settings.crashPrevention.highestSeverity, 0);
  // Unlike the parameters, a short line here does not bring back the defaults, which were 10 and 1
  // for these last two fields.
  EXPECT_FALSE(settings.crashPrevention.stopTesting);
  // These codes fall back one by one: two are read and the other two stay -1.
  EXPECT_EQ(settings.terminalErrorCodes, (std::array<int, 4>{12, 40, -1, -1}));
  EXPECT_EQ(settings.notEvalInterpretation, 2);
  EXPECT_FALSE(settings.sysErrorAsFailed);

  settings.params[CSequencerSettings::mode_change_clears_errors] = 1;
  settings.Write(*sea, L"Seq");
  // The ignored 7s are overwritten with 0, and the option just set is the last field, index 20.
  EXPECT_EQ(ValuePart(*sea, L"Seq-Params"), L"0 0 0 1 5 0 0 0 0 1 1 50 1 0 0 0 1 0 1 0 1");
  CSequencerSettings again;
  again.Read(*sea, L"Seq");
  EXPECT_EQ(again.params, settings.params);
  EXPECT_EQ(again.crashPrevention.highestSeverity, 0);
}

}  // namespace

}  // namespace resultshoptest
