// The info store filled at the end of a test: the serial and the additional
// infos from the seas and the test state, the configured lists with their
// conflicts, the infos published again; and the test-run info filled from a
// parameter set with an automated run, whose virtual modes an evaluating
// parameter set gets back.

#include <gtest/gtest.h>

#include "EvaluationFixture.h"
#include "StoreTestSupport.h"

#include <cadrimo/TestState.h>
#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace infofilltest {

using varnholttest::WrittenBytes;

// The seas of the process (made in memory when the program has none); the
// entries a test sets are deleted after it.
class InfoFillTest : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    m_ownSeas = CSeaBase::MessagesSea() == nullptr;
    if (m_ownSeas) {
      ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    }
    CGtrInfoStore::SetTimeZoneSource([] {
      CGtrInfoStore::TimeZone zone;
      zone.bias = -330;
      zone.name = L"India";
      return zone;
    });
    m_store = std::make_unique<CGtrInfoStore>();
    m_store->Create(L"InfoStore", nullptr);
  }
  void TearDown() override {
    m_store.reset();
    CGtrInfoStore::SetTimeZoneSource(nullptr);
    for (const auto& [sea, key] : m_set)
      sea->Delete(key.c_str());
    CSeaBase::MessagesSea()->Delete(L"CollectedAdditionalArchiveInfos");
    McSetTestRunControl(0);
    if (m_ownSeas)
      CSeaBase::Cleanup();
    varnholttest::EvaluationTest::TearDown();
  }
  void Set(CResourceSea* sea, const wchar_t* key, const wchar_t* value) {
    sea->SetLine(key, value);
    m_set.emplace_back(sea, key);
  }
  // A list line of the given values.
  void Line(CResourceSea* sea, const wchar_t* key, std::vector<const wchar_t*> values) {
    CResourceList list(sea, key);
    CResourceEntry* line = list.AddLineTail();
    for (std::size_t i = 0; i < values.size(); ++i)
      line->WertNeuSetzen(values[i], i);
    m_set.emplace_back(sea, key);
  }
  CString Info(const wchar_t* key) const { return m_store->ZusatzInfo(key, L"(none)"); }
  bool Said(const std::wstring& text) const {
    for (const auto& m : m_messages)
      if (m.text == text)
        return true;
    return false;
  }

  bool m_ownSeas = false;
  std::vector<std::pair<CResourceSea*, std::wstring>> m_set;
  std::unique_ptr<CGtrInfoStore> m_store;
};

TEST_F(InfoFillTest, CollectsTheInfosOfTheSeasAndTheTestStateAndPublishesThem) {
  CResourceSea* messages = CSeaBase::MessagesSea();
  CResourceSea* application = CSeaBase::ApplicationSea();
  McSetSerial(L"S-9");
  m_set.emplace_back(messages, L"CandidateSerial");
  Set(messages, L"CandidatePassage", L"P2");
  Set(messages, L"ArchiveInfosCommentName", L"Bemerkung");
  Set(messages, L"ArchiveInfosComment", L"ok");
  Set(messages, L"ArchiveInfosCommentReservedLen", L"10");
  Set(messages, L"WunekBoxSerial", L"W1");
  Set(messages, L"GeneralDbVersion", L"3");
  Set(application, L"Software-Version", L"2.1");
  Set(application, L"Korvan.Project.Serial", L"PX");
  McSetTestRunControl(7);
  m_store->SetFreeData({1, 2, 3});

  m_store->FillDataContent(false);
  EXPECT_EQ(m_store->Serial(), L"S-9(P2)");
  EXPECT_TRUE(m_store->FreeData().empty());
  EXPECT_EQ(m_store->Version(), 2u);
  // The infos alone never make a measurement worth storing.
  EXPECT_FALSE(m_store->HasData());
  EXPECT_EQ(m_store->KommentarName(), L"Bemerkung");
  const std::map<std::wstring, std::wstring> expected{
      {L"Bemerkung", L"ok"},
      {L"{SoftwareVersion}", L"Almerik 2.1 [-64bit-]"},
      {L"{WunekBoxSerial}", L"W1"},
      {L"{GeneralDbVersion}", L"3"},
      {L"{CandidateDbVersion}", L"-1"},
      {L"{TestRunControlMode}", L"Unknown"},
      {L"{LocalTimeZone}", L"-330 (India = UTC +5\u00BDh) STD"},
      {L"{Project.Serial}", L"PX"}};
  std::map<std::wstring, std::wstring> infos;
  CString key, value;
  for (POSITION p = m_store->ZusatzInfos().GetStartPosition(); p;) {
    m_store->ZusatzInfos().GetNextAssoc(p, key, value);
    infos[key.GetString()] = value.GetString();
  }
  EXPECT_EQ(infos, expected);
  // The larger of the comment's length + 1 and the reserve.
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Bemerkung"), 10);

  std::map<std::wstring, std::wstring> published;
  CResourceList list(static_cast<const CResourceSea*>(messages), L"CollectedAdditionalArchiveInfos");
  for (bool on = list.GotoHead(); on; on = list.GotoNext()) {
    CResourceEntry* line = list.GetCurrentLine();
    published[line->EintragText(0)] = line->EintragText(1) ? line->EintragText(1) : L"";
  }
  EXPECT_EQ(published, expected);

  // A second filling replaces the published lines; a long comment reserves
  // its length and one more.
  Set(messages, L"ArchiveInfosComment", L"a-longer-remark");
  McSetTestRunControl(4);
  m_store->FillDataContent(false);
  EXPECT_EQ(Info(L"{TestRunControlMode}"), L"ArchiveReload");
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Bemerkung"), 16);
  CResourceList again(static_cast<const CResourceSea*>(messages), L"CollectedAdditionalArchiveInfos");
  EXPECT_EQ(again.NrElements(), expected.size());
}

TEST_F(InfoFillTest, ConfiguredListsFetchResolveConflictsAndIgnoreForbiddenNames) {
  CResourceSea* messages = CSeaBase::MessagesSea();
  CResourceSea* application = CSeaBase::ApplicationSea();
  CResourceSea* status = CSeaBase::StatusSea();
  Set(application, L"Line.Name", L"\"Gearbox 7\"");
  Set(status, L"Empty", L"{-}");
  Line(application, L"AdditionalArchiveInfos", {L":Line:Name:", L"A"});
  Line(application, L"AdditionalArchiveInfos", {L"Missing"});
  Line(application, L"AdditionalArchiveInfos", {L"Empty", L"Status"});
  Line(application, L"AdditionalArchiveInfos", {L"Seriennummer", L"A"});
  Line(messages, L"AdditionalArchiveInfos", {L"serial", L"x"});
  Line(messages, L"AdditionalArchiveInfos", {L"SERIAL", L"y"});
  Line(messages, L"AdditionalArchiveInfos", {L"comment", L"c"});
  Line(messages, L"AdditionalArchiveInfos", {L"Missing", L"given"});
  Line(messages, L"AdditionalArchiveInfos", {L"Line.Name", L"Other"});
  Line(messages, L"AdditionalArchiveInfos", {L"Line.Name", L"-", L"30"});
  Line(messages, L"AdditionalArchiveInfos", {L"Fresh", L"{-}", L"5"});

  m_store->FillDataContent(false);
  // Fetched without its quotes; the conflicting value and the blank one are
  // not taken, but the blank one's width is.
  EXPECT_EQ(Info(L"Line.Name"), L"Gearbox 7");
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Line.Name"), 30);
  EXPECT_TRUE(Said(L"Additional Archive Infos: conflicting entries for 'Line.Name'!\n"));
  // "-" of a missing entry gives way to a given value.
  EXPECT_EQ(Info(L"Missing"), L"given");
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Missing"), 1);
  EXPECT_EQ(Info(L"Empty"), L"");
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Empty"), 3);
  EXPECT_EQ(Info(L"Fresh"), L"");
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Fresh"), 5);
  for (const wchar_t* forbidden : {L"serial", L"SERIAL", L"Seriennummer", L"comment"})
    EXPECT_FALSE(m_store->HatZusatzInfo(forbidden)) << forbidden;
}

// A configured width beyond what readers take would make the archive
// unreadable: the field is padded only up to the largest readable count.
TEST_F(InfoFillTest, AHugeConfiguredWidthStillWritesAReadableArchive) {
  Line(CSeaBase::MessagesSea(), L"AdditionalArchiveInfos", {L"Wide", L"\u00E4b", L"100000"});
  m_store->FillDataContent(false);
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Wide"), 100000);
  const varnholttest::ByteBuilder::Bytes bytes = WrittenBytes(*m_store);
  CGtrInfoStore back;
  back.Create(L"InfoStore", nullptr);
  back.ExceptionsWerfen(true);
  ASSERT_EQ(varnholttest::ReadFromBytes(back, bytes), 1);
  const CString value = back.ZusatzInfo(L"Wide", L"");
  EXPECT_EQ(value.Left(2), L"\u00E4b");
  EXPECT_EQ(value.GetLength(), 499);
  // The count of the field: the two characters' three bytes and the blanks.
  bool found = false;
  for (std::size_t at = 0; at + 7 <= bytes.size() && !found; ++at)
    found = bytes[at] == 0xFF && bytes[at + 1] == 0x3F && bytes[at + 2] == 0 && bytes[at + 3] == 0 &&
            bytes[at + 4] == 0xC3 && bytes[at + 5] == 0xA4 && bytes[at + 6] == 'b';
  EXPECT_TRUE(found);
}

TEST_F(InfoFillTest, FetchingNamesAMissingEntryWithADash) {
  EXPECT_FALSE(m_store->ZusatzInfoBeschaffen(L"Nowhere", L"Messages", 4));
  EXPECT_EQ(Info(L"Nowhere"), L"-");
  EXPECT_EQ(m_store->ZusatzInfoLen(L"Nowhere"), 4);
  Set(CSeaBase::MessagesSea(), L"Quoted", L"\"\"");
  // Two characters are no quoted text.
  EXPECT_TRUE(m_store->ZusatzInfoBeschaffen(L"Quoted", L"", 0));
  EXPECT_EQ(Info(L"Quoted"), L"\"\"");
}

// ------------------------------------------------------------ test-run info

// Step 1 of physical mode 6 with a trigger of value 9 and one that the
// trigger table lacks; two auto-mode parameters, the first with a ramp.
const std::string kRunTables =
    "<TMode>: {\r\n\t1 Run\r\n\t7 Last\r\n}\r\n"
    "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
    "<TModeProperty>: {\r\n\t1 6 128 -1 0\r\n\t7 6 0 -1 0\r\n}\r\n"
    "<TTrigger>: {\r\n\t4 Speed 9\r\n}\r\n"
    "<TTriggerParam>: {\r\n\t1 4 1 20 0 0.0 100.0 10.0 0.5 2 0 -1 0\r\n\t1 8 2 21 0 1.0 2.0 3.0 4.0 5 6 7 8\r\n}\r\n";
const std::string kAutoModes =
    "<TAutoModeParamOrder>: {\r\n\t0 10\r\n\t1 11\r\n}\r\n"
    "<TAutoModeParam>: {\r\n\t10 0 10 1 1 0 1 1 1 1\r\n\t11 1000 3000 500 1 0 1 0 1 1\r\n}\r\n";

class TestRunFillTest : public InfoFillTest {
protected:
  // A virtual mode of step 1 in the intervals and directions given.
  int AddVirtualMode(const int (&intervals)[2], const int (&directions)[2], const wchar_t* name) {
    CQtParamInstance params;
    const int id = params.VirtModeGenerateId(1, params.VirtModeExtension(intervals, directions));
    EXPECT_TRUE(params.AddVModeName(id, name));
    return id;
  }
  CPrueflaufInfoChunk& Run() { return *m_store->PrueflaufInfoChunkM(); }
};

TEST_F(TestRunFillTest, AnOrdinaryTestRecordsModesAndTriggersButNoMarathon) {
  ASSERT_TRUE(LoadServer(kRunTables));
  m_store->FillDataContent(true);
  CPrueflaufInfoChunk& run = Run();
  EXPECT_EQ(run.AutoModeFlag(), 0u);
  EXPECT_EQ(run.MarathonName(), L"EOL-Test");
  EXPECT_EQ(run.DimensionCount(), 0u);
  EXPECT_EQ(run.MarathonModeInfos().Count(), 0u);
  EXPECT_STREQ(run.GetPhysModeName(6), L"Drive");
  EXPECT_STREQ(run.GetParamModeName(7), L"Last");
  EXPECT_EQ(run.ParamModes()[0]->physModeId, 6);
  EXPECT_STREQ(run.GetTriggerName(4), L"Speed");
  ASSERT_EQ(run.TriggerSettings().Count(), 2u);
  const TriggerSettings_s& t = *run.TriggerSettings()[0];
  EXPECT_EQ(t.triggerId, 4);
  EXPECT_EQ(t.baseModeId, 1);
  EXPECT_EQ(t.dimension, 1);
  EXPECT_EQ(t.reserved12, -1);
  EXPECT_EQ(t.triggerValue, 9);
  EXPECT_EQ(t.values[1], 100.0f);
  EXPECT_EQ(t.values[3], 0.5f);
  EXPECT_EQ(t.ints[0], 2);
  EXPECT_EQ(t.ints[2], -1);
  // A trigger the trigger table lacks has the value 0.
  EXPECT_EQ(run.TriggerSettings()[1]->triggerId, 8);
  EXPECT_EQ(run.TriggerSettings()[1]->triggerValue, 0);
  EXPECT_EQ(run.TriggerSettings()[1]->ints[3], 8);

  AfxSetMessageBoxSuppressed(true);
  WrittenBytes(run);
  run.OnPopupDialog();
  AfxSetMessageBoxSuppressed(false);
  const CString popup = AfxGetLastMessageBoxText();
  EXPECT_EQ(popup.Right(25), L"\nNo Marathon information.") << popup.GetString();
  EXPECT_NE(popup.Find(L"Phys.modes: Drive\nTrigger infos for: Speed"), -1) << popup.GetString();
}

TEST_F(TestRunFillTest, AMarathonRecordsItsDimensionsAndWhereEachVirtualModeLies) {
  ASSERT_TRUE(LoadServer(kRunTables + kAutoModes));
  const int intervals[2] = {3, 2};
  const int directions[2] = {2, 0};
  const int virtualMode = AddVirtualMode(intervals, directions, L"Run V");
  // The run name comes from the infos just collected.
  CResourceSea* messages = CSeaBase::MessagesSea();
  Line(messages, L"AdditionalArchiveInfos", {L"MarathonId", L"M-17"});
  m_store->FillDataContent(true);
  CPrueflaufInfoChunk& run = Run();
  EXPECT_EQ(run.AutoModeFlag(), 1u);
  EXPECT_EQ(run.MarathonName(), L"M-17");
  const CQtParamInstance params;
  ASSERT_EQ(run.DimensionCount(), 2u);
  EXPECT_EQ(run.Dimension(0).signalId, 10);
  EXPECT_EQ(run.Dimension(0).canRamp, 1);
  EXPECT_EQ(run.Dimension(1).signalId, 11);
  EXPECT_EQ(run.Dimension(1).canRamp, 0);
  EXPECT_EQ(run.Dimension(1).end, 3000.0f);
  EXPECT_EQ(static_cast<int>(run.Dimension(0).cellBits), params.AutoModeParams().begin()->second.bits);
  // The virtual mode is no test step of its own.
  for (unsigned i = 0; i < run.ParamModes().Count(); ++i)
    EXPECT_NE(run.ParamModes()[i]->modeId, virtualMode);
  ASSERT_EQ(run.MarathonModeInfos().Count(), 1u);
  const MarathonModeInfo_s& m = *run.MarathonModeInfos()[0];
  EXPECT_EQ(m.modeId, virtualMode);
  EXPECT_STREQ(m.name, L"Run V");
  EXPECT_EQ(m.baseModeId, 1);
  EXPECT_EQ(m.physModeId, 6);
  // The extension decoded gives back the intervals and directions it was
  // made of.
  EXPECT_EQ(m.cells[0], 3);
  EXPECT_EQ(m.cells[1], 2);
  EXPECT_EQ(m.ramps[0], 2);
  EXPECT_EQ(m.ramps[1], 0);

  AfxSetMessageBoxSuppressed(true);
  WrittenBytes(run);
  run.OnPopupDialog();
  AfxSetMessageBoxSuppressed(false);
  const CString popup = AfxGetLastMessageBoxText();
  const wchar_t* marathon =
      L"\nMarathon name: M-17\nMarathon dimensions:\n    0: Signal Id 10 range 0 <\u2013> 10 (can ramp)"
      L"\n    1: Signal Id 11 range 1000 <\u2013> 3000\nMarathon mode infos:\n    Run V [Run]: "
      L"\n        Dim. 0 cell #3 = 3; ramp 2\n        Dim. 1 cell #2 = 2000; ramp 0";
  EXPECT_NE(popup.Find(marathon), -1) << popup.GetString();

  // The name keys in their order; "EOL-Test" is no Marathon name.
  Line(messages, L"AdditionalArchiveInfos", {L"MarathonName", L"EOL-Test"});
  m_store->FillDataContent(true);
  EXPECT_EQ(Run().MarathonName(), L"Marathon");
  Line(messages, L"AdditionalArchiveInfos", {L"Marathon-Name", L"Endurance"});
  m_store->FillDataContent(true);
  EXPECT_EQ(Run().MarathonName(), L"Endurance");
}

TEST_F(TestRunFillTest, VirtualModesComeBackOnlyWithTheirPhysicalAndBaseModes) {
  ASSERT_TRUE(LoadServer(kRunTables + kAutoModes));
  const int first[2] = {1, 1};
  const int second[2] = {2, 3};
  const int none[2] = {0, 0};
  const int a = AddVirtualMode(first, none, L"Run A");
  const int b = AddVirtualMode(second, none, L"Run B");
  m_store->FillDataContent(true);
  ASSERT_EQ(Run().MarathonModeInfos().Count(), 2u);
  // The recorded physical mode of B is unknown to the evaluating set.
  Run().MarathonModeInfosM()[1]->physModeId = 99;

  // The evaluating parameter set knows neither virtual mode.
  ASSERT_TRUE(LoadServer(kRunTables + kAutoModes));
  const CQtParamInstance params;
  EXPECT_EQ(params.Mode().count(QIdx1(a)), 0u);
  EXPECT_EQ(Run().RestoreVirtualModes(), 0);
  EXPECT_STREQ(params.ModeName(a), L"Run A");
  EXPECT_EQ(params.Mode().count(QIdx1(b)), 0u);
  // Known now: counted, B still neither restored nor counted.
  EXPECT_EQ(Run().RestoreVirtualModes(), 1);
  EXPECT_EQ(params.Mode().count(QIdx1(b)), 0u);
}

}  // namespace infofilltest
