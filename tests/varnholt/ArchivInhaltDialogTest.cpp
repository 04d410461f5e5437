// The archive content dialog: the slots that follow the registered learn
// stores, the extra learn archives appended by countdown (their entries
// listed by the reader, the bytes before them unchanged, failures that
// leave the file alone and try again), the settings and counters in their
// seas, the strategy text both ways, the format version reaching the report
// store, slot editing, the export in place of the chosen file, and the
// dialog as a real window.
#include <framework/framework.h>

#include <gtest/gtest.h>

#include <fannulo/ResourceEntry.h>
#include <fannulo/ResourceList.h>
#include <fannulo/SeaBase.h>
#include <cadrimo/TestState.h>
#include <tobrekk/tobrekk.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "EvaluationFixture.h"
#include "StoreTestSupport.h"
#include "support/TextBytes.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/format/ReportStore.h"
#include "varnholt/modules/ArchivInhaltDialog.h"

namespace archivinhaltdialogtest {

using Bytes = std::vector<std::uint8_t>;

// Controls of dialog 172.
constexpr int IDC_ARCHIVINHALT_HISTORY = 1010, IDC_ARCHIVINHALT_APPLY = 1017, IDC_ARCHIVINHALT_HISTORY_DEPTH = 1118,
              IDC_ARCHIVINHALT_STRATEGY = 1203, IDC_ARCHIVINHALT_EXPORT = 1206,
              IDC_ARCHIVINHALT_SPECTROGRAM_HISTORY = 1207, IDC_ARCHIVINHALT_INTERNAL_INDEX = 1188,
              IDC_ARCHIVINHALT_FORMAT = 1233;

// Learn procedure 1 has an attack time of 25.7 test runs, 2 one of 0.6; the
// single value of parameter 11 is learned by procedure 1.
const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n\t2 Coast\r\n}\r\n"
    "<TLearnProcedures>: {\r\n\t1 5 2 25.7 Slow 50.0\r\n\t2 5 2 0.6 Quick 50.0\r\n}\r\n"
    "<TInstrument>: {\r\n\t1001 Value\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TIpLearnParams>: {\r\n\t1 1001 3 -1 11 -1 1 0 0 0\r\n}\r\n"
    "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 0 0 0 65535 0\r\n}\r\n";

Bytes ReadAll(const std::wstring& path) {
  Bytes bytes;
  if (FILE* in = _wfopen(path.c_str(), L"rb")) {
    std::uint8_t block[4096];
    for (std::size_t n; (n = fread(block, 1, sizeof block, in)) > 0;)
      bytes.insert(bytes.end(), block, block + n);
    fclose(in);
  }
  return bytes;
}


// A click as the user makes it, handled before the test goes on.
void Press(HWND window, int id) {
  uitest::PressButton(window, id);
  uitest::PumpPending();
}

// Owns the learn stores' registrations.
class RegistrationOwner : public CObject {};

// The serials of the measurements the reader lists in the archive.
std::vector<std::wstring> ListedSerials(const std::wstring& path) {
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  std::vector<std::wstring> serials;
  if (!reader.ArchivOeffnen(path.c_str()))
    return serials;
  reader.ArchivBesichtigen();
  for (POSITION at = reader.StartEintraege(); at;)
    serials.push_back(reader.NaechsterEintrag(at)->serial.GetString());
  reader.ArchivSchliessen();
  return serials;
}

// The single values of one measurement of the archive.
std::vector<float> ArchivedSingleValues(const std::wstring& path, unsigned index) {
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  std::vector<float> values;
  if (!reader.ArchivOeffnen(path.c_str()))
    return values;
  reader.ArchivBesichtigen();
  CGtrChunkInfo* entry = reader.EintragBeiIndex(index);
  if (entry && reader.ChunkExtrahieren(entry) && reader.EzakeweChunk())
    for (std::uint64_t i = 0; i < reader.EzakeweChunk()->Anzahl(); ++i)
      values.push_back(reader.EzakeweChunk()->EintragWert(i));
  reader.ArchivSchliessen();
  return values;
}

// What the dialog asked the entry writer for.
struct EntryCall {
  std::wstring type;
  std::wstring serial;
  bool filtered = false;
  std::set<int> modes;
};

class ArchivInhalt : public varnholttest::EvaluationTest {
protected:
  void SetUp() override {
    varnholttest::EvaluationTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
    m_ownSeas = CSeaBase::MessagesSea() == nullptr;
    if (m_ownSeas) {
      ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    }
    ASSERT_NE(CSeaBase::StatusSea(), nullptr);
    McSetBaseType(L"B1");
    McSetType(L"T1");
    PrWin::InstallOutputHandler(
        [this](PrWin::Category, PrWin::Style, const wchar_t* text) { messages.push_back(text); });
    AfxSetMessageBoxSuppressed(true);
    m_learn0 = std::make_unique<CTobrekkLearnStore>(m_values, 1);
    m_learn1 = std::make_unique<CTobrekkLearnStore>(m_values, -1);
    Learners().RegisterDefault(&m_owner, m_learn0.get());
    Learners().Register(&m_owner, L"Gear side", m_learn1.get());
    dialog = std::make_unique<CArchivInhaltDialog>(module);
    dialog->SetExtraFileNamer([this](const CString& base, const CString& slot) {
      return CString((m_folder.Path() + L"Extra " + slot.GetString() + base.GetString() + L".rdt").c_str());
    });
    dialog->SetEntryWriter([this](const CString& path, const wchar_t* type, const wchar_t* serial,
                                  const std::set<int>* modes, std::uint64_t& start) {
      return WriteEntry(path, type, serial, modes, start);
    });
  }

  void TearDown() override {
    if (dialog && ::IsWindow(dialog->GetSafeHwnd()))
      dialog->DestroyWindow();
    dialog.reset();
    CArchivInhaltDialog::SetLanguageSource(nullptr);
    Learners().Release(-1);
    for (const wchar_t* key : {L"StoreAdditionalLearning-List", L"StoreAdditionalLearning-FileNameExt",
                               L"StoreAdditionalLearning-UsedModesFilter"})
      CSeaBase::ApplicationSea()->Delete(key);
    CSeaBase::StatusSea()->Delete(L"StoreAdditionalLearning-CountdownFor-B1");
    for (int slot = 0; slot < 16; ++slot)
      CSeaBase::StatusSea()->Delete(CounterKey(slot).c_str());
    AfxSetMessageBoxSuppressed(false);
    PrWin::UninstallOutputHandler();
    if (m_ownSeas)
      CSeaBase::Cleanup();
    varnholttest::EvaluationTest::TearDown();
  }

  static CEvStoreServer<CTobrekkLearnStore>& Learners() { return CEvStoreServer<CTobrekkLearnStore>::Object(); }
  static std::wstring CounterKey(int slot) {
    return L"StoreAdditionalLearning-ModeCountdown-" + std::to_wstring(slot);
  }

  // A real archive of one measurement, as the storage module writes it.
  bool WriteEntry(const CString& path, const wchar_t* type, const wchar_t* serial, const std::set<int>* modes,
                  std::uint64_t& start) {
    calls.push_back({type ? type : L"", serial, modes != nullptr, modes ? *modes : std::set<int>{}});
    if (failWrites)
      return false;
    CGtrExtraktor writer;
    writer.Initialisieren(true);
    if (!writer.ArchivOeffnenLS(path, true, true))
      return false;
    writer.MainChunk()->MessungDatenSetzen(1700000000, type ? type : L"T1", L"B1", L"P1", serial);
    const bool written = writer.DatenChunkSchreiben(writer.MainChunk());
    writer.ArchivSchliessen();
    start = 0;
    return written;
  }

  std::wstring ExtraFile(const wchar_t* slot) const { return m_folder.Path() + L"Extra " + slot + L"-XtraLearn.rdt"; }

  bool Said(const std::wstring& text) const {
    for (const auto& m : messages)
      if (m == text)
        return true;
    return false;
  }

  void Activate(unsigned slot, int period, int countdown) {
    dialog->m_active[slot] = true;
    dialog->m_period[slot] = period;
    dialog->m_countdown[slot] = countdown;
  }

  testsupport::TempFolder m_folder;
  RegistrationOwner m_owner;
  CTobrekkValueStore m_values;
  std::unique_ptr<CTobrekkLearnStore> m_learn0;
  std::unique_ptr<CTobrekkLearnStore> m_learn1;
  CStorageModule module;
  std::unique_ptr<CArchivInhaltDialog> dialog;
  std::vector<EntryCall> calls;
  bool failWrites = false;
  std::vector<std::wstring> messages;
  bool m_ownSeas = false;
};

TEST_F(ArchivInhalt, TheStorageModuleGetsThisDialogWithItsDefaults) {
  auto* own = dynamic_cast<CArchivInhaltDialog*>(module.ContentDialog());
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(&own->m_module, &module);
  EXPECT_EQ(own->m_period[0], 100);
  EXPECT_EQ(own->m_countdown[15], 1);
  EXPECT_FALSE(own->m_active[0]);
  EXPECT_EQ(std::wstring(own->m_baseName.GetString()), L"-XtraLearn");
  const CArchivInhaltOptionen& options = module.Optionen();
  EXPECT_EQ(&options, &own->Optionen()) << "the module reads the options the dialog edits";
  EXPECT_EQ(options.archiveFormatVersion, 2);
  EXPECT_EQ(options.nanWarnings, 1);
  EXPECT_EQ(options.historyDepth, 1u);
  EXPECT_EQ(options.history, 0);
}

TEST(ArchivInhaltStrategy, ShownAsHexAndReadAsHexOrDecimal) {
  EXPECT_EQ(std::wstring(CArchivInhaltDialog::StrategyText(16).GetString()), L"0x10");
  EXPECT_EQ(std::wstring(CArchivInhaltDialog::StrategyText(0xFFFF).GetString()), L"0xffff");
  EXPECT_EQ(std::wstring(CArchivInhaltDialog::StrategyText(0).GetString()), L"0   ");
  const struct {
    const wchar_t* text;
    bool read;
    unsigned strategy;
  } cases[] = {
      {L"0x10", true, 16}, {L"16", true, 16}, {L" 0x1f  ", true, 31}, {L"0X10", true, 0},
      {L"abc", false, 7},  {L"", false, 7},   {L"0x", true, 0},
  };
  for (const auto& c : cases) {
    unsigned strategy = 7;
    EXPECT_EQ(CArchivInhaltDialog::ParseStrategy(c.text, strategy), c.read) << c.text;
    EXPECT_EQ(strategy, c.strategy) << c.text;
  }
}

TEST_F(ArchivInhalt, SlotsFollowTheLearnStoresUpToSixteen) {
  dialog->UpdateSlotNames();
  ASSERT_EQ(dialog->m_slotCount, 2u);
  EXPECT_EQ(std::wstring(dialog->m_slotNames[0].GetString()), L"Limit learning");
  EXPECT_EQ(std::wstring(dialog->m_slotNames[1].GetString()), L"Gear side");
  // The default procedure's attack time of 25.7 runs becomes the period.
  EXPECT_EQ(dialog->m_period[0], 25);
  EXPECT_EQ(dialog->m_period[1], 100) << "a store without default procedure keeps its period";

  // A changed name starts its slot anew; a gap becomes an em dash.
  Activate(1, 5, 3);
  CArchivInhaltDialog::SetLanguageSource(+[]() -> LANGID { return 1031; });
  std::vector<std::unique_ptr<CTobrekkLearnStore>> more;
  for (int i = 0; i < 16; ++i) {
    more.push_back(std::make_unique<CTobrekkLearnStore>(m_values, -1));
    Learners().Register(&m_owner, (L"Store " + std::to_wstring(i)).c_str(), more.back().get());
  }
  Learners().Release(1);  // the gear side's slot is free now
  dialog->UpdateSlotNames();
  EXPECT_EQ(dialog->m_slotCount, 16u) << "17 stores, 16 slots";
  EXPECT_EQ(std::wstring(dialog->m_slotNames[0].GetString()), L"Grenzen lernen");
  EXPECT_EQ(std::wstring(dialog->m_slotNames[1].GetString()), L"\u2014");
  EXPECT_FALSE(dialog->m_active[1]);
  EXPECT_EQ(std::wstring(dialog->m_slotNames[2].GetString()), L"Store 0");
  EXPECT_EQ(dialog->m_countdown[2], 1);
}

TEST_F(ArchivInhalt, AnAttackTimeBelowOneGivesPeriodOne) {
  CTobrekkLearnStore quick(m_values, 2);
  Learners().Register(&m_owner, L"Quick", &quick);
  dialog->UpdateSlotNames();
  ASSERT_EQ(dialog->m_slotCount, 3u);
  EXPECT_EQ(dialog->m_period[2], 1);
  // It writes at every test run, and the milestone writer may divide by it.
  Activate(2, 1, 1);
  dialog->WriteExtraLearnArchives();
  dialog->WriteExtraLearnArchives();
  EXPECT_EQ(calls.size(), 2u);
  EXPECT_EQ(calls[0].serial, L"<0>") << "truncated 0.6";
  Learners().Release(&m_owner);
}

TEST_F(ArchivInhalt, PeriodThreeCountdownOneWritesNowThenEveryThirdIntoOneFile) {
  dialog->UpdateSlotNames();
  Activate(0, 3, 1);
  std::vector<std::size_t> writtenAt;
  Bytes before;
  for (std::size_t archive = 1; archive <= 7; ++archive) {
    const std::size_t callsBefore = calls.size();
    before = ReadAll(ExtraFile(L"Limit learning"));
    dialog->WriteExtraLearnArchives();
    if (calls.size() > callsBefore) {
      writtenAt.push_back(archive);
      // The entry went behind the old end; what was there is unchanged.
      const Bytes after = ReadAll(ExtraFile(L"Limit learning"));
      ASSERT_GT(after.size(), before.size());
      EXPECT_TRUE(std::equal(before.begin(), before.end(), after.begin())) << "archive " << archive;
    }
  }
  EXPECT_EQ(writtenAt, (std::vector<std::size_t>{1, 4, 7}));
  EXPECT_EQ(dialog->m_countdown[0], 3);
  // Every entry is its own measurement; the reader lists all three.
  EXPECT_EQ(ListedSerials(ExtraFile(L"Limit learning")), (std::vector<std::wstring>{L"<25>", L"<25>", L"<25>"}));
  ASSERT_FALSE(calls.empty());
  EXPECT_EQ(calls[0].type, L"") << "no type: the module's own";
  EXPECT_FALSE(calls[0].filtered);
  const std::wstring file = ExtraFile(L"Limit learning");
  EXPECT_TRUE(Said(L"Writing extra learn archive '" + file + L"'\n"));
  // No scratch file is left beside the archive.
  WIN32_FIND_DATAW found;
  HANDLE search = FindFirstFileW((m_folder.Path() + L"*.tmp").c_str(), &found);
  EXPECT_EQ(search, INVALID_HANDLE_VALUE);
  if (search != INVALID_HANDLE_VALUE)
    FindClose(search);
}

TEST_F(ArchivInhalt, TwoSlotsOfOneFileAreBothListedAndATornEndIsCutFirst) {
  dialog->UpdateSlotNames();
  dialog->SetExtraFileNamer([this](const CString&, const CString&) { return CString((m_folder / L"all.rdt").c_str()); });
  // A torn append of an earlier crash: a chunk header promising more bytes.
  Bytes torn = {0x00, 0x10, 0x00, 0x00, 0, 0, 0, 0, 'x', 'x', 'x', 'x', 'M', 'a', 'i', 'n'};
  ASSERT_TRUE(testsupport::WriteFileBytes(m_folder / L"all.rdt", torn));
  Activate(0, 1, 1);
  Activate(1, 1, 1);
  dialog->WriteExtraLearnArchives();
  ASSERT_EQ(calls.size(), 2u);
  // The second store has no default procedure: it carries the first one's number.
  EXPECT_EQ(ListedSerials(m_folder / L"all.rdt"), (std::vector<std::wstring>{L"<25>", L"<25>"}));
}

TEST_F(ArchivInhalt, AFileThatCannotBeOpenedIsReportedAndTriedAgain) {
  dialog->UpdateSlotNames();
  const std::wstring missing = m_folder / L"no such folder\\x.rdt";
  dialog->SetExtraFileNamer([&](const CString&, const CString&) { return CString(missing.c_str()); });
  Activate(0, 4, 1);
  dialog->WriteExtraLearnArchives();
  EXPECT_TRUE(Said(L"Failed to open '" + missing + L"'\n"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(dialog->m_countdown[0], 0) << "below 1: the next archive tries again";
  dialog->SetExtraFileNamer([this](const CString&, const CString&) { return CString((m_folder / L"x.rdt").c_str()); });
  dialog->WriteExtraLearnArchives();
  EXPECT_EQ(calls.size(), 1u);
  EXPECT_EQ(dialog->m_countdown[0], 4);
}

TEST_F(ArchivInhalt, AFailedEntryLeavesTheFileByteForByteAndTriesAgain) {
  dialog->UpdateSlotNames();
  Activate(0, 2, 1);
  dialog->WriteExtraLearnArchives();
  const Bytes first = ReadAll(ExtraFile(L"Limit learning"));
  ASSERT_FALSE(first.empty());
  Activate(0, 2, 1);
  failWrites = true;
  dialog->WriteExtraLearnArchives();
  EXPECT_EQ(ReadAll(ExtraFile(L"Limit learning")), first);
  EXPECT_LT(dialog->m_countdown[0], 1);
  EXPECT_TRUE(Said(L"Failed to write '" + ExtraFile(L"Limit learning") + L"'\n"));
  failWrites = false;
  dialog->WriteExtraLearnArchives();
  EXPECT_EQ(ListedSerials(ExtraFile(L"Limit learning")).size(), 2u);
}

TEST_F(ArchivInhalt, ASlotWhoseStoreWasRenamedWritesNothing) {
  dialog->UpdateSlotNames();
  Activate(1, 1, 1);
  dialog->m_slotNames[1] = L"Old name";
  dialog->WriteExtraLearnArchives();
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(dialog->m_countdown[1], 0);
}

TEST_F(ArchivInhalt, AMilestoneWithoutMeasuredTestStepsWritesNothing) {
  dialog->UpdateSlotNames();
  Activate(0, 1, 1);
  dialog->WriteExtraLearnArchivesForModes({1, 2}, 1);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(dialog->m_countdown[0], 1) << "the milestone writer leaves the countdown";
}

// At a milestone the largest measured test step that ended decides: its use
// count modulo the period below the milestone code writes, the countdown
// stays, and the ended steps are the filter.
TEST_F(ArchivInhalt, AMilestoneWritesByTheUseCountOfItsLargestTestStep) {
  for (const int mode : {1, 2}) {
    CMeasuringResultLimitScalar value(1.0f);
    value.clavis() = CClavis(mode, 1001, 3, -1, 11, -1).Base();
    m_values.Insert(value, 1);
  }
  module.DefaultValueStore(&m_values);
  module.VorhandeneClavisseSammeln(false);
  ASSERT_EQ(module.MeasuredModes(), (std::set<int>{1, 2}));
  dialog->UpdateSlotNames();
  Activate(0, 3, 1);
  CModeCounter& counter = CModeCounter::instance();
  counter.SetCounting(true);
  const std::int32_t measured[2] = {0, 5};
  for (int run = 0; run < 6; ++run) {
    counter.OnRefreshReport(2, measured, nullptr, nullptr);
    const int uses = counter.ModeZaehlerStand(2);
    const std::size_t before = calls.size();
    dialog->WriteExtraLearnArchivesForModes({2, 3}, 1);
    EXPECT_EQ(calls.size() - before, uses % 3 == 0 ? 1u : 0u) << "use count " << uses;
    EXPECT_EQ(dialog->m_slotModes[0], uses % 3 == 0 ? std::set<int>{} : std::set<int>{2});
  }
  counter.SetCounting(false);
  EXPECT_EQ(calls.size(), 2u);
  ASSERT_FALSE(calls.empty());
  EXPECT_TRUE(calls[0].filtered);
  EXPECT_EQ(calls[0].modes, (std::set<int>{2, 3})) << "the ended test steps";
  EXPECT_EQ(dialog->m_countdown[0], 1);
  // Milestone code 0 writes nothing.
  dialog->WriteExtraLearnArchivesForModes({2}, 0);
  EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ArchivInhalt, SettingsAndCountersSurviveInTheirSeas) {
  dialog->UpdateSlotNames();
  Activate(1, 7, 2);
  dialog->m_slotModes[0] = {1, 2};
  dialog->m_baseName = L"-More";
  dialog->m_onlyMeasuredModes = 1;
  dialog->LookupSettings(lookup::write);
  dialog->LookupCounters(lookup::write);

  EXPECT_NE(CSeaBase::StatusSea()->FindEntry(L"StoreAdditionalLearning-ModeCountdown-0"), nullptr);
  CResourceList counters(static_cast<const CResourceSea*>(CSeaBase::StatusSea()),
                         L"StoreAdditionalLearning-CountdownFor-B1");
  ASSERT_EQ(counters.Status(), 1);
  EXPECT_EQ(counters.NrElements(), 2u);
  CResourceEntry* gear = counters.GetLineByKey(L"Gear side");
  ASSERT_NE(gear, nullptr);
  EXPECT_EQ(gear->GetInt(1), 2);

  // A period of 0 in the settings counts as 1.
  CResourceList list(CSeaBase::ApplicationSea(), L"StoreAdditionalLearning-List");
  CResourceEntry* extra = list.AddLineTail();
  for (std::size_t i = 0; i < 4; ++i)
    extra->WertNeuSetzen(std::vector<const wchar_t*>{L"5", L"Zero", L"1", L"0"}[i], i);

  CArchivInhaltDialog other(module);
  other.LookupSettings(lookup::read);
  EXPECT_EQ(std::wstring(other.m_baseName.GetString()), L"-More");
  EXPECT_EQ(other.m_onlyMeasuredModes, 1);
  EXPECT_TRUE(other.m_active[1]);
  EXPECT_EQ(other.m_period[1], 7);
  EXPECT_EQ(std::wstring(other.m_slotNames[1].GetString()), L"Gear side");
  EXPECT_EQ(other.m_period[5], 1);
  other.UpdateSlotNames();
  EXPECT_EQ(other.m_countdown[1], 2) << "read back under the slot's name";
  EXPECT_EQ(other.m_slotModes[0], (std::set<int>{1, 2}));
}

TEST_F(ArchivInhalt, EditingASlotKeepsPeriodAndCountdownAboveZero) {
  dialog->UpdateSlotNames();
  dialog->Show();
  ASSERT_TRUE(::IsWindow(dialog->GetSafeHwnd()));
  CXListCtrl& list = dialog->m_slotList;
  ASSERT_EQ(list.GetItemCount(), 2);
  // Ticking the box of column 0 makes the slot active.
  list.SetCheckbox(1, 0, 1);
  dialog->OnSlotEdited(1, 0);
  EXPECT_TRUE(dialog->m_active[1]);
  dialog->m_countdown[1] = 50;
  const struct {
    int column;
    const wchar_t* text;
    int period, countdown;
  } edits[] = {
      {1, L"10", 10, 10},  // a period below the countdown lowers it
      {1, L"0", 10, 10},   {2, L"-3", 10, 10}, {2, L"x", 10, 10},
      {2, L"4", 10, 4},    {1, L"20", 20, 4},
  };
  for (const auto& e : edits) {
    list.SetItemText(1, e.column, e.text);
    dialog->OnSlotEdited(1, e.column);
    EXPECT_EQ(dialog->m_period[1], e.period) << e.text;
    EXPECT_EQ(dialog->m_countdown[1], e.countdown) << e.text;
    EXPECT_EQ(std::wstring(list.GetItemText(1, 1).GetString()), std::to_wstring(e.period));
  }
  CResourceList counters(static_cast<const CResourceSea*>(CSeaBase::StatusSea()),
                         L"StoreAdditionalLearning-CountdownFor-B1");
  ASSERT_NE(counters.GetLineByKey(L"Gear side"), nullptr);
  EXPECT_EQ(counters.GetLineByKey(L"Gear side")->GetInt(1), 4);
}

TEST_F(ArchivInhalt, TheFormatVersionReachesTheReportStore) {
  dialog->Show();
  HWND window = dialog->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(window));
  HWND combo = ::GetDlgItem(window, IDC_ARCHIVINHALT_FORMAT);
  ASSERT_EQ(SendMessageW(combo, CB_GETCOUNT, 0, 0), 3);
  EXPECT_EQ(SendMessageW(combo, CB_GETCURSEL, 0, 0), 2) << "format 2 at start";
  varnholttest::UnderMainChunk<CReportStore> tree(L"ReportStore");
  const struct {
    const wchar_t* text;
    int version;
    std::uint32_t payload;
  } cases[] = {{L"Legacy (2018)", 0, 4}, {L"Parameter polygones (2019)", 1, 5}, {L"Mode results (2022)", 2, 6}};
  for (const auto& c : cases) {
    const LRESULT index = SendMessageW(combo, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(c.text));
    ASSERT_GE(index, 0) << c.text;
    SendMessageW(combo, CB_SETCURSEL, static_cast<WPARAM>(index), 0);
    Press(window, IDC_ARCHIVINHALT_APPLY);
    EXPECT_EQ(dialog->Optionen().archiveFormatVersion, c.version) << c.text;
    // What the storage module does before each archive.
    const varnholttest::CompatibilityLevel level(dialog->Optionen().archiveFormatVersion);
    const Bytes written = varnholttest::WrittenBytes(*tree.store);
    ASSERT_GE(written.size(), 20u);
    EXPECT_EQ(written[16] | written[17] << 8, static_cast<int>(c.payload)) << c.text;
  }
}

TEST_F(ArchivInhalt, ApplyTakesTheStrategyAndHistoryEnablesItsControls) {
  McSetSpeicherstrategie(3);
  dialog->Show();
  HWND window = dialog->GetSafeHwnd();
  EXPECT_EQ(uitest::WindowText(::GetDlgItem(window, IDC_ARCHIVINHALT_STRATEGY)), L"0x3 ");
  for (int id : {IDC_ARCHIVINHALT_HISTORY_DEPTH, IDC_ARCHIVINHALT_SPECTROGRAM_HISTORY, IDC_ARCHIVINHALT_INTERNAL_INDEX})
    EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, id))) << id;
  SendMessageW(::GetDlgItem(window, IDC_ARCHIVINHALT_HISTORY), BM_CLICK, 0, 0);
  for (int id : {IDC_ARCHIVINHALT_HISTORY_DEPTH, IDC_ARCHIVINHALT_SPECTROGRAM_HISTORY, IDC_ARCHIVINHALT_INTERNAL_INDEX})
    EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, id))) << id;
  SetDlgItemTextW(window, IDC_ARCHIVINHALT_HISTORY_DEPTH, L"3");
  SetDlgItemTextW(window, IDC_ARCHIVINHALT_STRATEGY, L"0x10");
  Press(window, IDC_ARCHIVINHALT_APPLY);
  EXPECT_EQ(McGetSpeicherstrategie(), 16u);
  EXPECT_EQ(dialog->Optionen().history, 1);
  EXPECT_EQ(dialog->Optionen().historyDepth, 3u);
  SetDlgItemTextW(window, IDC_ARCHIVINHALT_STRATEGY, L"nothing");
  Press(window, IDC_ARCHIVINHALT_APPLY);
  EXPECT_EQ(McGetSpeicherstrategie(), 16u) << "unreadable text keeps the strategy";

  // OK closes the window; the fields stay for the module.
  Press(window, IDOK);
  uitest::PumpPending();
  EXPECT_FALSE(::IsWindow(window));
  EXPECT_FALSE(dialog->m_shown);
  EXPECT_EQ(dialog->Optionen().historyDepth, 3u);
}

TEST_F(ArchivInhalt, ExportWritesANewArchiveInPlaceOfTheChosenFile) {
  const std::wstring chosen = m_folder / L"export.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(chosen, Bytes(300, 'o')));
  dialog->SetExportPathAsker([&](CString& path) {
    path = chosen.c_str();
    return true;
  });
  dialog->UpdateSlotNames();
  dialog->Show();
  HWND window = dialog->GetSafeHwnd();
  // While a test object is in, the export waits.
  dialog->CandidateInserted();
  EXPECT_FALSE(::IsWindowEnabled(::GetDlgItem(window, IDC_ARCHIVINHALT_EXPORT)));
  dialog->CandidateDone();
  EXPECT_TRUE(::IsWindowEnabled(::GetDlgItem(window, IDC_ARCHIVINHALT_EXPORT)));

  Press(window, IDC_ARCHIVINHALT_EXPORT);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].type, L"T1");
  EXPECT_EQ(calls[0].serial, L"LearnData");
  EXPECT_FALSE(calls[0].filtered);
  EXPECT_EQ(ListedSerials(chosen), (std::vector<std::wstring>{L"LearnData"}));
  EXPECT_NE(ReadAll(chosen)[0], 'o') << "the old bytes are gone";

  // Cancelled: nothing happens. Without a default learn store: nothing either.
  dialog->SetExportPathAsker([](CString&) { return false; });
  Press(window, IDC_ARCHIVINHALT_EXPORT);
  Learners().Release(-1);
  EXPECT_FALSE(dialog->ExportLearnData(chosen.c_str()));
  EXPECT_EQ(calls.size(), 1u);
}

// With the storage module's own writer: each slot's entries are appended to
// its file, and the export replaces the chosen file by a new archive.
TEST_F(ArchivInhalt, TheStorageModuleAppendsItsExtraArchivesAndExportsInPlace) {
  CStorageModule storage;
  storage.Create(L"Storage", nullptr);
  storage.PostCreate();
  storage.Directory(m_folder.Path().c_str());
  storage.NameConstruction(CStorageModule::kNameBase);
  auto* content = dynamic_cast<CArchivInhaltDialog*>(storage.ContentDialog());
  ASSERT_NE(content, nullptr);
  // One learned value in the default learn store.
  const QClavis key(1, 1001, 3, -1, 11, -1);
  CMeasuringResultLimitScalar value(3.0f);
  value.clavis() = key.idx;
  value.StdLimitType() = QVLimitBase::upper_limit;
  m_values.Insert(value, 1);
  m_values.validated();
  m_learn0->Learn(1, Tobrekk::end_measurement);
  m_values.evaluated(Tobrekk::end_measurement);
  ASSERT_NE(m_learn0->find(key), nullptr);
  content->UpdateSlotNames();
  ASSERT_EQ(content->m_slotCount, 2u);
  content->m_active[0] = true;
  content->m_period[0] = 1;
  const std::wstring first = storage.BuildExtraFileName(L"-XtraLearn", L"Limit learning").GetString();
  const std::wstring second = storage.BuildExtraFileName(L"-XtraLearn", L"Gear side").GetString();
  ASSERT_NE(first, second);
  content->WriteExtraLearnArchives();
  // The module's own value store was filled from the learn store.
  ASSERT_NE(storage.OwnValueStore(), nullptr);
  EXPECT_NE(storage.OwnValueStore()->find(key), nullptr);
  const Bytes once = ReadAll(first);
  ASSERT_FALSE(once.empty());
  content->m_active[1] = true;
  content->m_period[1] = 1;
  content->m_countdown[1] = 1;
  content->WriteExtraLearnArchives();
  const Bytes twice = ReadAll(first);
  ASSERT_GT(twice.size(), once.size());
  EXPECT_TRUE(std::equal(once.begin(), once.end(), twice.begin())) << "the first entry is kept as it was";
  EXPECT_EQ(ListedSerials(first), (std::vector<std::wstring>{L"<25>", L"<25>"}));
  EXPECT_EQ(ArchivedSingleValues(first, 1), (std::vector<float>{3.0f})) << "the learned average";
  EXPECT_EQ(ListedSerials(second).size(), 1u);
  EXPECT_TRUE(ArchivedSingleValues(second, 0).empty()) << "the second store learned nothing";

  const std::wstring chosen = m_folder / L"learned.rdt";
  ASSERT_TRUE(testsupport::WriteFileBytes(chosen, twice));
  ASSERT_TRUE(content->ExportLearnData(chosen.c_str()));
  EXPECT_EQ(ListedSerials(chosen), (std::vector<std::wstring>{L"LearnData"}));
}

TEST_F(ArchivInhalt, TheWindowShowsTheSlots) {
  dialog->m_onlyMeasuredModes = 1;
  dialog->UpdateSlotNames();
  Activate(0, 3, 2);
  dialog->m_slotModes[0] = {1, 2};
  dialog->Show();
  HWND window = dialog->GetSafeHwnd();
  ASSERT_TRUE(::IsWindow(window));
  EXPECT_EQ(uitest::WindowText(window), L"Archiving Options");
  CXListCtrl& list = dialog->m_slotList;
  ASSERT_EQ(list.GetColumnCount(), 4);
  EXPECT_EQ(std::wstring(list.GetItemText(0, 0).GetString()), L"Limit learning");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 1).GetString()), L"3");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 2).GetString()), L"2");
  EXPECT_EQ(std::wstring(list.GetItemText(0, 3).GetString()), L"Run,Coast");
  EXPECT_EQ(std::wstring(list.GetItemText(1, 3).GetString()), L"\u2014");
  EXPECT_EQ(list.GetCheckbox(0, 0), 1);
  EXPECT_EQ(list.GetCheckbox(1, 0), 0);
  // A second Show brings the window up again.
  dialog->Show();
  EXPECT_EQ(dialog->GetSafeHwnd(), window);

  uitest::PumpPending();
  RECT frame{};
  GetWindowRect(window, &frame);
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-archivinhalt-dialog.png"));
  EXPECT_NE(canvas.Pixel((frame.right - frame.left) / 2, (frame.bottom - frame.top) / 2), RGB(255, 0, 255));
}

}  // namespace archivinhaltdialogtest
