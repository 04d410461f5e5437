// The storage module at the commands of a test run: one archive per removed
// test object, read back whole; the empty, blocked and failing cases; an
// archive replaced only once the new one is complete.

#include <gtest/gtest.h>

#include "StorageModuleFixture.h"

#include "support/FailingStep.h"
#include "support/UiTestHelpers.h"

#include <yrvenne/CentralMessageService.h>

#include <atomic>
#include <thread>

#include <string>

namespace storagemoduletest {

using storagetest::ReadAll;
using storagetest::StorageModuleTest;

// The value store is filled before the commands, and removing the test object is what writes the
// file. The two values differ in mode, parameter and unit, so the reader has to find two separate
// entries in one measurement.
TEST_F(StorageModuleTest, RemoveCandidateWritesOneArchiveThatReadsBackWhole) {
  InsertValue(1, 11, 1.5f);
  // A unit name of ten bytes or more, new to the archive's base tables.
  InsertValue(2, 12, 2.5f, NamedUnit(L"Fortnights"));
  Command(mcInsertCandidate, 0, L"T1");
  Command(mcRemoveCandidate);

  const std::wstring path = m_directory + L"Archive S1.rdt";
  EXPECT_EQ(ArchivesThere(), (std::vector<std::wstring>{L"Archive S1.rdt"}));
  EXPECT_EQ(ArchiveName(), path);
  EXPECT_TRUE(Said(L"Storage: '" + path + L"' written.\n"));
  // SetUp connected the ear to five command texts, so a removal that writes an archive gives steps
  // 1 to 5 in order, each with the full path of the archive as its text.
  ASSERT_EQ(m_ear.steps.size(), 5u);
  for (std::uint32_t i = 0; i < 5; ++i) {
    EXPECT_EQ(m_ear.steps[i].first, i + 1);
    EXPECT_EQ(m_ear.steps[i].second, path);
  }
  // Closed: another writer may take it.
  EXPECT_FALSE(m_module->Extraktor()->IstOffen());
  const std::string bytes = ReadAll(path);
  // Looked up in the raw bytes, without any reader: the inserted single values bring "Ezkw" into
  // the file, and the two other tags must stay out because nothing else was inserted.
  EXPECT_NE(bytes.find("Ezkw"), std::string::npos);
  EXPECT_EQ(bytes.find("GtPS"), std::string::npos);
  EXPECT_EQ(bytes.find("GtRS"), std::string::npos);

  // A reader separate from the module's own extractor, so that what is compared comes from the
  // file and not from memory the module still holds.
  CGtrExtraktor reader;
  ASSERT_TRUE(ReadBack(reader, path, 1));
  EXPECT_EQ(reader.MainChunk()->SerienNr(), L"S1");
  CEzakeweStore* values = reader.EzakeweChunk();
  ASSERT_EQ(values->Anzahl(), 2u);
  EXPECT_EQ(values->EintragWert(0), 1.5f);
  EXPECT_EQ(values->EintragWert(1), 2.5f);
  EXPECT_EQ(std::wstring(values->EintragEinheit(1)), L"Fortnights");
  reader.ArchivSchliessen();

  // The tree is empty for the next test object.
  EXPECT_FALSE(m_module->RootStore()->DataToStore());
}

TEST_F(StorageModuleTest, TheArchiveOfASerialIsReplacedOnlyWhenTheNewOneIsComplete) {
  // A spectrum of 100,000 samples stored as they are: the archive takes
  // several blocks, so that a write can fail half-way.
  Application()->LookupSetBool(L"Storage-VectorCompression", false);
  m_set.push_back(L"Storage-VectorCompression");
  // Options are stored under one key with an index, here 0. They are read when a module is
  // created, so both settings take effect through the Make() that follows.
  Application()->LookupSetInt(L"Store-Optionen", 1, 0);
  Make();
  const QClavis spectrum(1, 2500, 3, -1, 11, -1);
  m_values.InsertSigCurve(spectrum, Spectrum(spectrum, 0.0f, 100000), 1);
  InsertValue(1, 11, 1.5f);
  Command(mcRemoveCandidate);
  const std::wstring path = m_directory + L"Archive S1.rdt";
  const std::string before = ReadAll(path);
  // Guards the cases below: 3 * 65536 is 196,608 bytes. With a smaller archive the third write
  // might never come, and the half-way case would test nothing.
  ASSERT_GT(before.size(), 3u * 65536);

  struct Case {
    const char* what;
    testsupport::CFailingStep::Step step;
    // Which write fails, counted from 1; the flush and the replace pass 0.
    int k;
  } cases[] = {
      {"the first write", testsupport::CFailingStep::Step::Write, 1},
      {"a write half-way", testsupport::CFailingStep::Step::Write, 3},
      {"the flush", testsupport::CFailingStep::Step::Flush, 0},
      {"the replace", testsupport::CFailingStep::Step::Replace, 0},
  };
  // Changes what the next archive would contain. With equal contents the byte comparison could not
  // tell a kept file from a rewritten one.
  InsertValue(1, 11, 9.5f);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // The first, successful removal left its "written" message and five steps behind; without
    // clearing, the checks for their absence would fail.
    m_messages.clear();
    m_ear.steps.clear();
    {
      // The inner braces end the life of this object before the checks, so the fault covers this
      // one command.
      testsupport::CFailingStep failing(c.step, c.k);
      Command(mcRemoveCandidate);
    }
    // After a failure the old archive is unchanged byte for byte, no partial file lies beside it,
    // no post-processing is started and ArchiveName is "xxx" instead of the path.
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(ArchivesThere(), (std::vector<std::wstring>{L"Archive S1.rdt"}));
    EXPECT_TRUE(m_ear.steps.empty());
    EXPECT_EQ(ArchiveName(), L"xxx");
    EXPECT_FALSE(Said(L"Storage: '" + path + L"' written.\n"));
  }
  // The same command without a fault succeeds, so the module has recovered from four failures and
  // the value 9.5 now reaches the file.
  Command(mcRemoveCandidate);
  EXPECT_NE(ReadAll(path), before);
  EXPECT_EQ(ArchiveName(), path);
}

// The blocks share one module, folder and value store and build on each other: the value inserted
// in the second block is still used in the last one, so their order matters.
TEST_F(StorageModuleTest, EmptyBlockedAndFailingCases) {
  const std::wstring path = m_directory + L"Archive S1.rdt";
  // Every store empty: no archive, an earlier one as it was.
  std::ofstream(std::string(CStringA(path.c_str())), std::ios::binary) << "earlier";
  Command(mcRemoveCandidate);
  EXPECT_EQ(ReadAll(path), "earlier");
  EXPECT_EQ(ArchiveName(), L"xxx");
  EXPECT_TRUE(Said(L"Storage: '" + path + L"' deleted (no data contained).\n"));
  EXPECT_TRUE(m_ear.steps.empty());
  // The file written by hand has to go, because the following blocks expect an empty folder.
  DeleteFileW(path.c_str());

  // Playback without archives: nothing written, the infos cleaned up all the same.
  InsertValue(1, 11, 1.5f);
  McSetPlaybackStatus(wpWavPlaybackNoArchive, true);
  CSeaBase::MessagesSea()->LookupSetString(L"ArchiveInfosComment", L"a comment");
  Command(mcRemoveCandidate);
  Command(mcMilestone, 1);
  EXPECT_TRUE(ArchivesThere().empty());
  EXPECT_EQ(std::wstring(CSeaBase::MessagesSea()->LookupGetString(L"ArchiveInfosComment", 0, L"?")), L"");
  McSetPlaybackStatus(wpWavPlaybackNoArchive, false);

  // A milestone without values of the ended test step opens no file.
  Command(mcEndNormalMode, 4);
  m_messages.clear();
  Command(mcMilestone, 1);
  EXPECT_TRUE(ArchivesThere().empty());
  EXPECT_TRUE(m_messages.empty());

  // 99 MB free: the disc message, and the next 99 test objects are skipped.
  s_freeMegabytes = 99;
  Command(mcRemoveCandidate);
  EXPECT_EQ(m_module->SkipCount(), 99u);
  s_freeMegabytes = 1000;
  m_messages.clear();
  // There is room again, yet this removal is still skipped: the count goes from 99 to 98, no file
  // appears, and the one message repeats the last error in plain style.
  Command(mcRemoveCandidate);
  EXPECT_EQ(m_module->SkipCount(), 98u);
  EXPECT_TRUE(ArchivesThere().empty());
  ASSERT_EQ(m_messages.size(), 1u);
  EXPECT_EQ(m_messages[0].text, std::wstring(m_module->LastError()));
  EXPECT_EQ(m_messages[0].style, PrWin::Plain);
  // Opening the dialog ends the skipping at once, from 98 to 0, so the next block starts without
  // test objects left to skip.
  m_module->OnPopupDialog();
  EXPECT_EQ(m_module->SkipCount(), 0u);

  // A milestone whose file cannot be created switches the module off.
  CreateDirectoryW(path.c_str(), nullptr);
  // Mode 1 does have a value, unlike mode 4 above, so this milestone really tries to open its
  // file.
  Command(mcEndNormalMode, 1);
  Command(mcMilestone, 1);
  EXPECT_FALSE(m_module->Aktiv());
  bool off = false;
  Application()->LookupBool(lookup::read_only, L"Store-AusgeschaltetWeilDateiBlockiert", off, 0);
  EXPECT_TRUE(off);
}

TEST_F(StorageModuleTest, AMilestoneArchivesTheEndedTestStepAndEmptiesTheTreeOnlyWhenAsked) {
  InsertValue(1, 11, 1.5f);
  InsertValue(2, 11, 2.5f);
  // The mode ended last decides what a milestone stores: of the two values the one of mode 2, 2.5,
  // is expected in the archive.
  Command(mcEndNormalMode, 2);
  Command(L"Storage-WriteArchiveNow", 7);
  EXPECT_EQ(m_module->MilestoneCode(), 7);
  // Without reset the tree still holds the values written.
  EXPECT_TRUE(m_module->RootStore()->DataToStore());
  Command(mcMilestone, 8);
  EXPECT_FALSE(m_module->RootStore()->DataToStore());

  CGtrExtraktor reader;
  // Two milestones wrote to the same path, yet one entry is expected: the second archive replaced
  // the first instead of being appended to it.
  ASSERT_TRUE(ReadBack(reader, (m_directory + L"Archive S1.rdt"), 1));
  ASSERT_EQ(reader.EzakeweChunk()->Anzahl(), 1u);
  EXPECT_EQ(reader.EzakeweChunk()->EintragWert(0), 2.5f);
}

TEST_F(StorageModuleTest, ParametersAndThePhases) {
  // Nine bits are set but the module keeps the low eight: 0x1FF becomes 0xFF.
  Application()->LookupSetInt(L"Store-NamensAufbau", 0x1FF);
  Application()->LookupSetString(L"Store-BaseName", L"Run");
  Application()->LookupSetInt(L"Store-Optionen", 0, 0);
  // Index 1 is what Verbose() reports and index 3 the archive format version. Both are set to the
  // opposite of the defaults, so that the revert below has something to change.
  Application()->LookupSetBool(L"Store-Optionen", true, 1);
  Application()->LookupSetInt(L"Store-Optionen", 1, 2);
  Application()->LookupSetInt(L"Store-Optionen", 0, 3);
  Make();
  EXPECT_EQ(m_module->NameConstruction(), 0xFFu);
  EXPECT_EQ(std::wstring(m_module->BaseName()), L"Run");
  EXPECT_TRUE(m_module->Verbose());
  EXPECT_EQ(m_module->Optionen().archiveFormatVersion, 0);

  // Reverting to defaults: the format that stores reference polygons, and quiet.
  Command(mcSetSpecialMode, 6);
  EXPECT_EQ(m_module->Optionen().archiveFormatVersion, 1);
  EXPECT_FALSE(m_module->Verbose());
  EXPECT_TRUE(Said(L"Storage: 'store reference polygons in archives' false --> true\n"));
  EXPECT_TRUE(Said(L"Storage: 'Verbose' \u2192 off\n"));

  // The sea held version 0 from the setup above and the module holds 1 since the revert. Reading 1
  // here shows that special mode 4 writes the current settings back.
  Command(mcSetSpecialMode, 4);
  int version = -1;
  Application()->LookupInt(lookup::read_only, L"Store-Optionen", version, 3);
  EXPECT_EQ(version, 1);
}

TEST_F(StorageModuleTest, TheContentDialogHearsTheTestRun) {
  struct Recorder : CStorageContentLink {
    std::vector<std::string> calls;
    void CandidateInserted() override { calls.push_back("inserted"); }
    void UpdateSlotNames() override { calls.push_back("slots"); }
    void CandidateDone() override { calls.push_back("done"); }
    void WriteExtraLearnArchives() override { calls.push_back("extra"); }
    void WriteExtraLearnArchivesForModes(const std::set<int>& modes, int code) override {
      // Names the lowest mode of the set and relies on the set not being empty; here it holds just
      // mode 2.
      calls.push_back("extra modes " + std::to_string(*modes.begin()) + " " + std::to_string(code));
    }
  };
  // The makers are static and so shared by all modules. They are kept here and put back right
  // after Make(), since a later test would otherwise get this recorder; the module just made keeps
  // its own.
  const auto content = CStorageModule::ContentDialogMaker();
  const auto settings = CStorageModule::SettingsDialogMaker();
  CStorageModule::SetDialogMakers([](CStorageModule&) -> CStorageContentLink* { return new Recorder; }, nullptr);
  Make();
  CStorageModule::SetDialogMakers(content, settings);
  auto* recorder = static_cast<Recorder*>(m_module->ContentDialog());
  InsertValue(2, 11, 2.5f);
  Command(mcInsertCandidate, 0, L"T1");
  Command(mcEndNormalMode, 2);
  Command(mcMilestone, 5);
  Command(mcRemoveCandidate);
  Command(mcAbortTestRun);
  // The insertion gives "inserted" and "slots", the milestone passes on the ended mode 2 and its
  // code 5, the removal gives "extra" and "done", and the abort a "done" of its own.
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"inserted", "slots", "extra modes 2 5", "extra", "done",
                                                        "done"}));
}

TEST_F(StorageModuleTest, AnExtraEntryComesFromTheOwnValueStoreAsAMeasurementOfKindFive) {
  // A decoy in the default value store: if the extra entry were filled from there, 1.5 would turn
  // up in the archive.
  InsertValue(1, 11, 1.5f);
  CMeasuringResultLimitScalar s(3.5f);
  s.clavis() = QClavis(2, 1001, 3, -1, 11, -1).idx;
  s.Unit() = CMeasuringUnit(cuVolt);
  m_module->OwnValueStore()->Insert(s, 1);
  const std::set<int> onlyTwo{2};
  Command(mcInsertCandidate, 0, L"T1");
  const std::wstring path = m_directory + L"extra.rdt";
  // The extra entry goes into an archive that the caller has opened, and the caller closes it
  // before the reader opens the file.
  ASSERT_TRUE(m_module->Extraktor()->ArchivOeffnenLS(CString(path.c_str()), true, true));
  EXPECT_TRUE(m_module->AlleDatenArchivierenExtra(nullptr, L"<25>", &onlyTwo));
  m_module->Extraktor()->ArchivSchliessen();
  EXPECT_FALSE(m_module->RootStore()->DataToStore());

  CGtrExtraktor reader;
  ASSERT_TRUE(ReadBack(reader, path, 1));
  // The serial number is the text passed in, not the S1 of the current test object, whereas the
  // type is the one given at the insertion.
  EXPECT_EQ(reader.MainChunk()->SerienNr(), L"<25>");
  EXPECT_EQ(reader.MainChunk()->Typ(), L"T1");
  EXPECT_EQ(reader.MainChunk()->MessungArt(), 5u);
  EXPECT_EQ(reader.MainChunk()->Bewertung(), 2u);
  ASSERT_EQ(reader.EzakeweChunk()->Anzahl(), 1u);
  EXPECT_EQ(reader.EzakeweChunk()->EintragWert(0), 3.5f);
}

// The extra archive stores with every storage bit: its single values too,
// not only those the current strategy would store.
TEST_F(StorageModuleTest, AnExtraEntryHoldsTheSingleValuesTheCurrentStrategyLeavesOut) {
  // Parameter 11 is archived under strategy bit 1, which strategy 2 does not contain, so an
  // ordinary archive leaves its single value out.
  McSetSpeicherstrategie(2);
  CMeasuringResultLimitScalar s(3.5f);
  s.clavis() = QClavis(2, 1001, 3, -1, 11, -1).idx;
  s.Unit() = CMeasuringUnit(cuVolt);
  m_module->OwnValueStore()->Insert(s, 1);
  Command(mcInsertCandidate, 0, L"T1");
  const std::wstring path = m_directory + L"extra.rdt";
  ASSERT_TRUE(m_module->Extraktor()->ArchivOeffnenLS(CString(path.c_str()), true, true));
  // No set of modes is passed here, and the value of mode 2 is stored without being named.
  EXPECT_TRUE(m_module->AlleDatenArchivierenExtra(nullptr, L"<25>", nullptr));
  m_module->Extraktor()->ArchivSchliessen();

  CGtrExtraktor reader;
  ASSERT_TRUE(ReadBack(reader, path, 1));
  ASSERT_EQ(reader.EzakeweChunk()->Anzahl(), 1u);
  EXPECT_EQ(reader.EzakeweChunk()->EintragWert(0), 3.5f);
  reader.ArchivSchliessen();

  // A measurement's archive still follows the current strategy: its only
  // value is left out, so no archive is written.
  InsertValue(1, 11, 1.5f);
  Command(mcRemoveCandidate);
  EXPECT_EQ(ArchivesThere(), (std::vector<std::wstring>{L"extra.rdt"}));
}

TEST_F(StorageModuleTest, CommandsFromTheSequencersThreadFillTheArchiveOnTheGuiThread) {
  struct ThreadOfDone : CStorageContentLink {
    void CandidateDone() override { thread = GetCurrentThreadId(); }
    // Starts at 0, which is no valid thread id, so the comparison below fails if CandidateDone is
    // never called.
    DWORD thread = 0;
  };
  const auto content = CStorageModule::ContentDialogMaker();
  const auto settings = CStorageModule::SettingsDialogMaker();
  CStorageModule::SetDialogMakers([](CStorageModule&) -> CStorageContentLink* { return new ThreadOfDone; }, nullptr);
  Make();
  CStorageModule::SetDialogMakers(content, settings);
  InsertValue(1, 11, 1.5f);
  const DWORD gui = GetCurrentThreadId();
  CCentralMessageService service;
  std::atomic<bool> done{false};
  std::thread sequencer([&] {
    Command(mcInsertCandidate, 0, L"T1");
    Command(mcRemoveCandidate);
    done = true;
  });
  // This thread has to pump messages while it waits. Joining at once would block the very thread
  // on which the archive is to be filled.
  EXPECT_TRUE(uitest::PumpUntil([&] { return done.load(); }));
  sequencer.join();
  EXPECT_EQ(static_cast<ThreadOfDone*>(m_module->ContentDialog())->thread, gui);
  EXPECT_EQ(ArchivesThere(), (std::vector<std::wstring>{L"Archive S1.rdt"}));
  EXPECT_EQ(m_ear.steps.size(), 5u);
}

}  // namespace storagemoduletest
