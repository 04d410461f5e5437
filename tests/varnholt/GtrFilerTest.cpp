// The archive filer: the target names of every sort mode, full targets and
// their continuations, gluing one measurement with its record and the undo,
// whole files (weekday files, identical target, failures half-way, a target
// held by another writer, deletion of the source), moving, the commands,
// the parameters, and the settings dialog as a real window.
#include <framework/framework.h>

#include <gtest/gtest.h>

#include <fannulo/PrWin.h>

#include <clocale>
#include <memory>
#include <string>
#include <vector>

#include "FailingAppend.h"
#include "StoreTestSupport.h"
#include "cadrimo/CommandNames.h"
#include "cadrimo/ModuleDialog.h"
#include "cadrimo/ModuleMaker.h"
#include "cadrimo/ModuleWire.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/ArchiveFixture.h"
#include "support/DibCanvas.h"
#include "support/TestPicture.h"
#include "support/TempFolder.h"
#include "support/UiTestHelpers.h"
#include "varnholt/varnholt.h"

namespace gtrfilertest {

using archivefixture::Identity;
using Bytes = testsupport::ByteBuilder::Bytes;

// 2024-03-05 10:00:00 (the tests run in UTC).
constexpr std::uint32_t kTuesday = 1709632800;
constexpr std::uint32_t kDay = 86400;

// The filer with its message boxes answered.
class CFilerUnderTest : public CGtrFilerModuleDialog {
  DECLARE_DYNCREATE(CFilerUnderTest)
public:
  int answer = IDYES;
  std::vector<std::wstring> asked;

protected:
  int Nachfrage(const CString& text, UINT /*typ*/) override {
    asked.push_back(text.GetString());
    return answer;
  }
};
IMPLEMENT_DYNCREATE(CFilerUnderTest, CGtrFilerModuleDialog)
CModuleRegister registerFilerUnderTest(RUNTIME_CLASS(CFilerUnderTest), L"CFilerUnderTest");

using varnholttest::FailingAppend;

Identity Unit(const std::string& serial, std::uint32_t time, const std::string& type = "T/1",
              const std::string& bench = "B") {
  Identity m;
  m.type = type;
  m.serial = serial;
  m.bench = bench;
  m.line = "L";
  m.baseType = "Base";
  m.time = time;
  return m;
}

std::string ArchiveOf(const std::vector<Identity>& units) {
  std::string bytes;
  for (const Identity& m : units) {
    const Bytes chunk = archivefixture::Measurement(m, {archivefixture::InfoStore(m.serial)});
    bytes.append(chunk.begin(), chunk.end());
  }
  return bytes;
}

void WriteFile(const std::wstring& path, const std::string& bytes) {
  CFile file(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  file.Close();
}

// The serials of an archive's measurements in file order.
std::vector<std::wstring> Serials(const std::wstring& path) {
  std::vector<std::wstring> serials;
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  if (!reader.ArchivOeffnen(path.c_str()))
    return {L"<cannot open>"};
  reader.ArchivBesichtigen();
  for (POSITION at = reader.StartEintraege(); at;)
    serials.push_back(reader.NaechsterEintrag(at)->serial.GetString());
  reader.ArchivSchliessen();
  return serials;
}

class GtrFiler : public ::testing::Test {
protected:
  void SetUp() override {
    PrWin::InstallOutputHandler([this](PrWin::Category, PrWin::Style style, const wchar_t* text) {
      messages.push_back(text);
      styles.push_back(style);
    });
    AfxSetMessageBoxSuppressed(true);
    // Weekday names as the C locale gives them.
    _wsetlocale(LC_TIME, L"C");
    CSeaBase::Cleanup();
    ASSERT_TRUE(CSeaBase::InitMemoryOnly());
    m_module.reset(CModuleMaker::CreateModule(L"CDialogModule", L"CFilerUnderTest=Filer", L"Filer", L"", 3, nullptr,
                                              &m_dispatcher));
    ASSERT_TRUE(m_module);
    auto* dialogModule = dynamic_cast<CDialogModule*>(m_module.get());
    ASSERT_TRUE(dialogModule && dialogModule->Dialog());
    filer = static_cast<CFilerUnderTest*>(dialogModule->Dialog());
    target = m_folder / L"T\\";
    ASSERT_TRUE(CreateDirectoryW(target.c_str(), nullptr));
    ASSERT_TRUE(CreateDirectoryW((m_folder / L"in").c_str(), nullptr));
    filer->m_zielVerzeichnis = target.c_str();
    filer->m_aktiv = true;
    messages.clear();
  }
  void TearDown() override {
    m_module.reset();
    uitest::PumpPending();
    CSeaBase::Cleanup();
    AfxSetMessageBoxSuppressed(false);
    PrWin::UninstallOutputHandler();
  }

  std::wstring Source(const wchar_t* name) const { return m_folder / (std::wstring(L"in\\") + name); }
  bool Said(const std::wstring& part) const {
    for (const auto& m : messages)
      if (m.find(part) != std::wstring::npos)
        return true;
    return false;
  }
  // Reads the archive's first measurement into the reader, as a writer of
  // it would hold it.
  void Hold(CGtrExtraktor& reader, const std::wstring& path) {
    reader.Initialisieren(true);
    ASSERT_TRUE(reader.ArchivOeffnen(path.c_str()));
    reader.ArchivBesichtigen();
    ASSERT_TRUE(reader.ChunkExtrahieren(reader.ErsterEintrag()));
  }
  long GlueCommand(CGtrExtraktor* reader, CKleberProtokoll* record, const std::wstring& path) {
    SDieseMessungKleben data;
    data.reader = reader;
    data.protokoll = record;
    data.pfad = path.c_str();
    return m_dispatcher.ProcessCommand(L"DieseMessungKleben", 0, &data);
  }
  long UndoCommand(const CKleberProtokoll* record) {
    return m_dispatcher.ProcessCommand(L"KlebevorgangR\x00FC" L"ckg\x00E4ngig", 0, record);
  }

  testsupport::TempFolder m_folder;
  CCommandDispatcher m_dispatcher;
  std::unique_ptr<CModule> m_module;
  CFilerUnderTest* filer = nullptr;
  std::wstring target;
  std::vector<std::wstring> messages;
  std::vector<PrWin::Style> styles;
};

TEST(GtrFilerRegistration, BothFilersAreCreatedByName) {
  const CModuleRegister search;
  EXPECT_EQ(search.SearchModule(L"CGtrFilerModuleDialog"), RUNTIME_CLASS(CGtrFilerModuleDialog));
  EXPECT_EQ(search.SearchModule(L"CSimpleStorageFiler"), RUNTIME_CLASS(CSimpleStorageFiler));
}

// ---------------------------------------------------------------- names

TEST_F(GtrFiler, TargetNamesOfEverySortMode) {
  const CTime t(kTuesday);
  const std::wstring week = L"2024-10", day = L"2024-065";
  struct Case {
    int mode;
    std::wstring glued, moved;
  } cases[] = {
      {0, L"M_" + week, week + L"\\"},
      {1, week + L"\\M_" + day, L"2024-03-05\\"},
      {2, L"M_Tuesday", L""},
      {3, L"M_T-1", L"T-1\\2024-03-05\\"},
      {4, week + L"\\M_T-1", week + L"\\T-1\\"},
      {5, L"M_", L""},
      {6, week + L"\\M_T-1_" + day, L"2024-03-05\\T-1\\"},
      {7, week + L"\\M_B_" + day, L"2024-03-05\\B\\"},
      {8, week + L"\\M_B_T-1_" + day, L"2024-03-05\\T-1\\B\\"},
      {9, L"T-1\\" + week + L"\\M_" + day, L"T-1\\" + week + L"\\2024-03-05\\"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    filer->m_sortierung = c.mode;
    EXPECT_EQ(std::wstring(filer->ZielDateiNamenBilden(L"B", L"T/1", t).GetString()), target + c.glued);
    const std::wstring moved = filer->ZielVerzeichnisNamenBilden(L"B", L"T/1", t).GetString();
    EXPECT_EQ(moved, target + c.moved);
    EXPECT_TRUE(testsupport::Exists(moved)) << "folders are made on the way";
  }
  // A colon in a name is made safe too.
  filer->m_sortierung = 8;
  EXPECT_EQ(std::wstring(filer->ZielVerzeichnisNamenBilden(L"B:2", L"T", t).GetString()),
            target + L"2024-03-05\\T\\B-2\\");
}

// ---------------------------------------------------------------- targets

TEST_F(GtrFiler, AFullTargetSendsTheGlueToTheNextContinuation) {
  const std::wstring stem = target + L"M_2024-10";
  struct Case {
    const char* what;
    int maximum;
    std::vector<std::size_t> existing;  // sizes of .rdt, _1.rdt, ...
    std::wstring chosen;
  } cases[] = {
      {"none there", 0, {}, stem + L".rdt"},
      {"maximum 0: every existing target is full", 0, {0}, stem + L"_1.rdt"},
      {"maximum 0, two there", 0, {10, 0}, stem + L"_2.rdt"},
      {"exactly the maximum is full", 1, {1024}, stem + L"_1.rdt"},
      {"one byte less is not", 1, {1023}, stem + L".rdt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    testsupport::RemoveTree(target);
    CreateDirectoryW(target.c_str(), nullptr);
    for (std::size_t i = 0; i < c.existing.size(); ++i)
      ASSERT_TRUE(testsupport::MakeFile(i == 0 ? stem + L".rdt" : stem + L"_" + std::to_wstring(i) + L".rdt",
                                        c.existing[i]));
    filer->m_maxGroesse = c.maximum;
    CArchivAnhaengen file;
    CString path = stem.c_str();
    ASSERT_EQ(filer->OpenFileAndMoveToEnd(file, path), 0);
    EXPECT_EQ(std::wstring(path.GetString()), c.chosen);
  }
}

TEST_F(GtrFiler, GluesWithMaximumZeroGoToNumberedFiles) {
  filer->m_maxGroesse = 0;
  const std::wstring source = Source(L"one.rdt");
  WriteFile(source, ArchiveOf({Unit("S1", kTuesday)}));
  CGtrExtraktor reader;
  Hold(reader, source);
  for (int i = 0; i < 3; ++i)
    ASSERT_EQ(GlueCommand(&reader, nullptr, source), 1);
  for (const wchar_t* name : {L"M_2024-10.rdt", L"M_2024-10_1.rdt", L"M_2024-10_2.rdt"})
    EXPECT_EQ(Serials(target + name), std::vector<std::wstring>{L"S1"}) << name;
}

// ---------------------------------------------------------------- one measurement

TEST_F(GtrFiler, GluingAMeasurementRecordsItAndTheUndoCutsItOff) {
  filer->m_verbose = true;
  const std::wstring glued = target + L"M_2024-10.rdt";
  const std::string old = ArchiveOf({Unit("OLD", kTuesday - kDay)});
  WriteFile(glued, old);
  const std::wstring source = Source(L"work.rdt");
  const std::string unit = ArchiveOf({Unit("S1", kTuesday)});
  WriteFile(source, ArchiveOf({Unit("S1", kTuesday)}));
  CGtrExtraktor reader;
  Hold(reader, source);

  CKleberProtokoll record;
  ASSERT_EQ(GlueCommand(&reader, &record, source), 1);
  EXPECT_EQ(std::wstring(record.ZielBasisPfad().GetString()), target);
  EXPECT_EQ(std::wstring(record.ZieldateiRelativ().GetString()), L"M_2024-10.rdt");
  EXPECT_EQ(record.Offset(), old.size());
  EXPECT_EQ(record.Laenge(), unit.size());
  EXPECT_EQ(testsupport::ReadAll(glued), old + unit);
  EXPECT_EQ(std::wstring(filer->m_geklebtNach.GetString()), L"..." + glued.substr(glued.size() - 30));

  EXPECT_EQ(UndoCommand(&record), 1);
  EXPECT_EQ(testsupport::ReadAll(glued), old);
  EXPECT_TRUE(Said(L"wurde entfernt"));

  // After a second glue the first is no longer the last measurement.
  ASSERT_EQ(GlueCommand(&reader, &record, source), 1);
  CKleberProtokoll second;
  ASSERT_EQ(GlueCommand(&reader, &second, source), 1);
  messages.clear();
  EXPECT_EQ(UndoCommand(&record), 0);
  EXPECT_TRUE(Said(L"nicht mehr die letzte Messung"));
  EXPECT_EQ(testsupport::ReadAll(glued), old + unit + unit);
  EXPECT_EQ(UndoCommand(&second), 1);
  EXPECT_EQ(testsupport::ReadAll(glued), old + unit);
}

TEST_F(GtrFiler, TheGlueCommandRefusesWithoutItsArguments) {
  filer->m_verbose = true;
  const std::wstring source = Source(L"work.rdt");
  WriteFile(source, ArchiveOf({Unit("S1", kTuesday)}));
  CGtrExtraktor reader;
  Hold(reader, source);
  EXPECT_EQ(GlueCommand(nullptr, nullptr, source), 0);
  EXPECT_TRUE(Said(L"Filer: Messung nicht geklebt, unzureichende Argumente.\n"));
  EXPECT_EQ(GlueCommand(&reader, nullptr, L""), 0);
  filer->m_aktiv = false;
  EXPECT_EQ(GlueCommand(&reader, nullptr, source), 0);
  EXPECT_TRUE(Said(L"Filer: Messung nicht geklebt, da Modul ausgeschaltet.\n"));
  EXPECT_EQ(UndoCommand(nullptr), 0);
  EXPECT_TRUE(testsupport::FileNamesIn(target).empty());
}

TEST_F(GtrFiler, AFailedGlueLeavesTargetAndRecordAsTheyWere) {
  const std::wstring glued = target + L"M_2024-10.rdt";
  const std::string old = ArchiveOf({Unit("OLD", kTuesday)});
  WriteFile(glued, old);
  const std::wstring source = Source(L"work.rdt");
  WriteFile(source, ArchiveOf({Unit("S1", kTuesday)}));
  CGtrExtraktor reader;
  Hold(reader, source);
  CKleberProtokoll record(L"x", L"y", 7);
  {
    FailingAppend fail(CArchivAnhaengen::Schritt::Flush, 1);
    EXPECT_EQ(GlueCommand(&reader, &record, source), 0);
  }
  EXPECT_EQ(testsupport::ReadAll(glued), old);
  EXPECT_EQ(record.Offset(), 7u);
  EXPECT_EQ(record.Laenge(), 0u);
}

// ---------------------------------------------------------------- whole files

TEST_F(GtrFiler, AWholeFileIsAppendedAndItsSourceDeletedAfterwards) {
  const std::wstring source = Source(L"a.rdt");
  const std::string bytes = ArchiveOf({Unit("S1", kTuesday), Unit("S2", kTuesday + 60)});
  WriteFile(source, bytes);
  filer->m_verbose = true;
  EXPECT_EQ(filer->EineDateiKleben(source.c_str(), true), 1);
  EXPECT_EQ(testsupport::ReadAll(target + L"M_2024-10.rdt"), bytes);
  EXPECT_FALSE(testsupport::Exists(source));
  EXPECT_TRUE(Said(source + L" --> " + target + L"M_2024-10.rdt"));
}

TEST_F(GtrFiler, TheCannotOpenAndEmptyCasesReport) {
  EXPECT_EQ(filer->EineDateiKleben(Source(L"missing.rdt").c_str(), true), 0);
  EXPECT_TRUE(Said(L"Filer: Cannot open file '" + Source(L"missing.rdt") + L"'!\n"));
  const std::wstring empty = Source(L"empty.rdt");
  WriteFile(empty, "");
  EXPECT_EQ(filer->EineDateiKleben(empty.c_str(), true), 0);
  EXPECT_TRUE(Said(L"File '" + empty + L"'\ncontains no measurements."));
  EXPECT_TRUE(testsupport::Exists(empty));
  EXPECT_EQ(filer->EinArchivKleben(empty.c_str()), 0);
}

TEST_F(GtrFiler, ATargetEqualToTheSourceIsNotCopied) {
  filer->m_sortierung = CGtrFilerModuleDialog::AllesInEineDatei;
  filer->m_zielVerzeichnis = (m_folder / L"in\\").c_str();
  const std::wstring source = Source(L"M_.rdt");
  const std::string bytes = ArchiveOf({Unit("S1", kTuesday)});
  WriteFile(source, bytes);
  EXPECT_EQ(filer->EineDateiKleben(source.c_str(), true), 1);
  EXPECT_TRUE(Said(L"Source and destination file are identical:\n" + source + L"\nNo copy operation will be performed."));
  EXPECT_EQ(testsupport::ReadAll(source), bytes);
}

TEST_F(GtrFiler, AFullTargetNeverTakesItsOwnContinuation) {
  // The source is the continuation the full target sends the glue to.
  filer->m_sortierung = CGtrFilerModuleDialog::AllesInEineDatei;
  filer->m_maxGroesse = 1;
  filer->m_zielVerzeichnis = (m_folder / L"in\\").c_str();
  ASSERT_TRUE(testsupport::MakeFile(Source(L"M_.rdt"), 1024));
  const std::wstring source = Source(L"M__1.rdt");
  const std::string bytes = ArchiveOf({Unit("S1", kTuesday)});
  ASSERT_LT(bytes.size(), 1024u);
  WriteFile(source, bytes);
  EXPECT_EQ(filer->EineDateiKleben(source.c_str(), true), 1);
  EXPECT_TRUE(Said(L"Source and destination file are identical"));
  EXPECT_EQ(testsupport::ReadAll(source), bytes);
}

TEST_F(GtrFiler, AFailureHalfWayLeavesTargetAndSource) {
  const std::wstring glued = target + L"M_2024-10.rdt";
  const std::string old = ArchiveOf({Unit("OLD", kTuesday)});
  WriteFile(glued, old);
  // Large enough for several pieces of the copy.
  const std::wstring source = Source(L"big.rdt");
  std::string bytes;
  constexpr int kUnits = 2500;
  for (int i = 0; i < kUnits; ++i)
    bytes += ArchiveOf({Unit("S" + std::to_string(i), kTuesday)});
  ASSERT_GT(bytes.size(), 1u << 20);
  WriteFile(source, bytes);
  for (auto schritt : {CArchivAnhaengen::Schritt::Schreiben, CArchivAnhaengen::Schritt::Flush}) {
    SCOPED_TRACE(static_cast<int>(schritt));
    FailingAppend fail(schritt, schritt == CArchivAnhaengen::Schritt::Schreiben ? 2 : 1);
    EXPECT_EQ(filer->EineDateiKleben(source.c_str(), true), 0);
    EXPECT_EQ(testsupport::ReadAll(glued), old);
    EXPECT_EQ(testsupport::ReadAll(source), bytes);
  }
  // The whole archive measurement by measurement: the third glue fails.
  {
    FailingAppend fail(CArchivAnhaengen::Schritt::Schreiben, 3);
    EXPECT_EQ(filer->EinArchivKleben(Source(L"big.rdt").c_str()), kUnits - 1);
  }
  EXPECT_EQ(Serials(glued).size(), static_cast<std::size_t>(kUnits));
  EXPECT_EQ(testsupport::ReadAll(source), bytes);
}

TEST_F(GtrFiler, ATargetHeldByAnotherWriterFailsTheGlue) {
  const std::wstring glued = target + L"M_2024-10.rdt";
  WriteFile(glued, "");
  const std::wstring source = Source(L"a.rdt");
  WriteFile(source, ArchiveOf({Unit("S1", kTuesday)}));
  CFile other(glued.c_str(), CFile::modeReadWrite | CFile::shareExclusive);
  filer->m_popups = true;
  EXPECT_EQ(filer->EineDateiKleben(source.c_str(), true), -1);
  EXPECT_TRUE(Said(L"Filer: Cannot open file '" + glued + L"'!\n"));
  EXPECT_EQ(styles.back(), PrWin::Error);
  EXPECT_TRUE(testsupport::Exists(source));
}

TEST_F(GtrFiler, WeekdayFilesOfLastWeekAreDeletedWithTheirContinuations) {
  filer->m_sortierung = CGtrFilerModuleDialog::Wochentage;
  const std::wstring weekday = target + L"M_Tuesday.rdt";
  const std::wstring continuation = target + L"M_Tuesday_1.rdt";
  const std::wstring source = Source(L"a.rdt");
  const std::string unit = ArchiveOf({Unit("NEW", kTuesday)});
  struct Case {
    const char* what;
    std::uint32_t age;
    bool deleted;
  } cases[] = {{"six days older", 6 * kDay, true}, {"five days older", 5 * kDay, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string old = ArchiveOf({Unit("OLD", kTuesday - c.age)});
    WriteFile(weekday, old);
    WriteFile(continuation, old);
    WriteFile(source, unit);
    filer->m_maxGroesse = 100000;
    EXPECT_EQ(filer->EineDateiKleben(source.c_str(), false), 1);
    EXPECT_EQ(testsupport::ReadAll(weekday), c.deleted ? unit : old + unit);
    EXPECT_EQ(testsupport::Exists(continuation), !c.deleted);
  }
}

TEST_F(GtrFiler, WithPopupsTheWeekdayFileIsDeletedOnlyWhenTheUserSaysYes) {
  filer->m_sortierung = CGtrFilerModuleDialog::Wochentage;
  filer->m_popups = true;
  filer->answer = IDNO;
  const std::wstring weekday = target + L"M_Tuesday.rdt";
  const std::string old = ArchiveOf({Unit("OLD", kTuesday - 7 * kDay)});
  WriteFile(weekday, old);
  EXPECT_EQ(filer->AltenWochentagLoeschen(CTime(kTuesday)), 1);
  ASSERT_EQ(filer->asked.size(), 1u);
  EXPECT_EQ(filer->asked[0], L"OK to delete\n'" + weekday + L"'?");
  EXPECT_EQ(testsupport::ReadAll(weekday), old);
  filer->answer = IDYES;
  EXPECT_EQ(filer->AltenWochentagLoeschen(CTime(kTuesday)), 1);
  EXPECT_FALSE(testsupport::Exists(weekday));
}

TEST_F(GtrFiler, ATornGlueIsCutOffBeforeTheNextOne) {
  const std::wstring glued = target + L"M_2024-10.rdt";
  const std::string old = ArchiveOf({Unit("OLD", kTuesday)});
  const std::string torn = ArchiveOf({Unit("TORN", kTuesday)}).substr(0, 50);
  WriteFile(glued, old + torn);
  const std::wstring source = Source(L"a.rdt");
  const std::string unit = ArchiveOf({Unit("S1", kTuesday)});
  WriteFile(source, unit);
  EXPECT_EQ(filer->EineDateiKleben(source.c_str(), false), 1);
  EXPECT_EQ(testsupport::ReadAll(glued), old + unit);
  EXPECT_TRUE(Said(L"50 bytes of an unfinished append cut off"));
}

// ---------------------------------------------------------------- moving

TEST_F(GtrFiler, MovingFilesWholeArchivesIntoTheirFolder) {
  filer->m_nurVerschieben = true;
  filer->m_sortierung = CGtrFilerModuleDialog::NachTagTypPruefstand;
  const std::wstring folder = target + L"2024-03-05\\T-1\\B\\";
  const std::string bytes = ArchiveOf({Unit("S1", kTuesday)});
  const std::wstring source = Source(L"a.rdt");
  WriteFile(source, bytes);
  EXPECT_EQ(filer->EineDateiKleben(source.c_str(), true), 1);
  EXPECT_EQ(testsupport::ReadAll(folder + L"a.rdt"), bytes);
  EXPECT_FALSE(testsupport::Exists(source));

  // Keeping the source copies it, never over an existing target.
  const std::wstring kept = Source(L"b.rdt");
  WriteFile(kept, bytes);
  EXPECT_EQ(filer->EineDateiKleben(kept.c_str(), false), 1);
  EXPECT_TRUE(testsupport::Exists(kept));
  EXPECT_EQ(testsupport::ReadAll(folder + L"b.rdt"), bytes);
  EXPECT_EQ(filer->EineDateiKleben(kept.c_str(), false), 0);

  // A mode without folders has nothing to do.
  filer->m_sortierung = CGtrFilerModuleDialog::AllesInEineDatei;
  EXPECT_EQ(filer->EineDateiKleben(kept.c_str(), true), 1);
  EXPECT_TRUE(testsupport::Exists(kept));
}

TEST_F(GtrFiler, MoveOnlyGluesAMeasurementIntoAnEmptiedFileOfTheSourcesName) {
  filer->m_nurVerschieben = true;
  filer->m_sortierung = CGtrFilerModuleDialog::NachWoche;
  const std::wstring source = Source(L"work.rdt");
  const std::string unit = ArchiveOf({Unit("S1", kTuesday)});
  WriteFile(source, unit);
  const std::wstring moved = target + L"2024-10\\work.rdt";
  CreateDirectoryW((target + L"2024-10").c_str(), nullptr);
  WriteFile(moved, "earlier bytes");
  CGtrExtraktor reader;
  Hold(reader, source);
  EXPECT_EQ(GlueCommand(&reader, nullptr, source), 1);
  EXPECT_EQ(testsupport::ReadAll(moved), unit);
}

// ---------------------------------------------------------------- commands

TEST_F(GtrFiler, ThePostProcessingStepGluesTheArchiveItNames) {
  const std::wstring source = Source(L"a.rdt");
  const std::string bytes = ArchiveOf({Unit("S1", kTuesday)});
  WriteFile(source, bytes);
  const CString step2 = mcArchivePostProcessing::CommandText(2);
  const CString step3 = mcArchivePostProcessing::CommandText(3);
  EXPECT_EQ(m_dispatcher.ProcessCommand(step3, 3, nullptr, source.c_str()), 0);
  filer->m_aktiv = false;
  EXPECT_EQ(m_dispatcher.ProcessCommand(step2, 2, nullptr, source.c_str()), 0);
  EXPECT_TRUE(testsupport::FileNamesIn(target).empty());
  filer->m_aktiv = true;
  EXPECT_EQ(m_dispatcher.ProcessCommand(step2, 2, nullptr, L""), 0);
  EXPECT_EQ(m_dispatcher.ProcessCommand(step2, 2, nullptr, source.c_str()), 1);
  EXPECT_EQ(testsupport::ReadAll(target + L"M_2024-10.rdt"), bytes);
  EXPECT_FALSE(testsupport::Exists(source));
}

TEST_F(GtrFiler, CreationConnectsTheInputWireAndShutdownWritesTheParameters) {
  auto* wire = static_cast<CModuleInputWire*>(
      CModuleMaker::CreateModule(L"CModuleInputWire", L"Input", L"Input", L"", 3, m_module.get(), &m_dispatcher));
  ASSERT_TRUE(wire);
  m_module->AddModule(wire);
  const std::wstring source = Source(L"a.rdt");
  const std::string bytes = ArchiveOf({Unit("S1", kTuesday)});
  WriteFile(source, bytes);
  CModuleOutputWire::STransfer transfer{};
  EXPECT_EQ(wire->ProcessData(transfer, 2, source.c_str()), 0) << "not connected yet";
  m_dispatcher.ProcessCommand(mcSetSpecialMode, 1);
  // What arrives on the wire is handled like the post-processing command.
  EXPECT_EQ(wire->ProcessData(transfer, 2, source.c_str()), 1);
  EXPECT_EQ(testsupport::ReadAll(target + L"M_2024-10.rdt"), bytes);
  filer->m_basisName = L"Z_";
  m_dispatcher.ProcessCommand(mcSetSpecialMode, 3);
  EXPECT_EQ(std::wstring(CSeaBase::ApplicationSea()->LookupGetString(L"Filer-Basisname", 0, L"").GetString()), L"Z_");
}

TEST_F(GtrFiler, ParametersAreReadAndWrittenUnderTheInstanceName) {
  CResourceSea* sea = CSeaBase::ApplicationSea();
  filer->m_aktiv = false;
  filer->m_basisName = L"X_";
  filer->m_sortierung = 7;
  filer->m_popups = true;
  filer->m_quellenBehalten = true;
  filer->m_maxGroesse = 12;
  filer->m_schrittAnzeige = 4;
  filer->Informieren(2);
  EXPECT_EQ(std::wstring(sea->LookupGetString(L"Filer-Basisname", 0, L"").GetString()), L"X_");
  EXPECT_EQ(sea->LookupGetInt(L"Filer-Optionen", 1, -1), 7);
  EXPECT_EQ(sea->LookupGetInt(L"Filer-Optionen", 4, -1), 1);
  EXPECT_EQ(sea->LookupGetInt(L"Filer-ArchivePostProcessStep", 0, -1), 4);
  EXPECT_EQ(filer->m_schritt, 2) << "the step in force changes at the next start";

  sea->LookupSetInt(L"Filer-MaxGroesse", 5000000);
  sea->LookupSetInt(L"Filer-Optionen", 12, 1);
  filer->Informieren(1);
  EXPECT_EQ(filer->m_maxGroesse, 2000000);
  EXPECT_EQ(filer->m_sortierung, 0);
  EXPECT_EQ(filer->m_schritt, 4);
  EXPECT_TRUE(filer->m_popups);
  EXPECT_FALSE(filer->m_aktiv);
}

TEST_F(GtrFiler, TheManualRunFilesEveryArchiveOfTheFolder) {
  WriteFile(Source(L"a.rdt"), ArchiveOf({Unit("S1", kTuesday), Unit("S2", kTuesday)}));
  WriteFile(Source(L"b.rdt"), ArchiveOf({Unit("S3", kTuesday + kDay)}));
  WriteFile(Source(L"c.rdt"), "");
  WriteFile(Source(L"d.txt"), "not an archive");
  filer->ZuFussVerzeichnis((m_folder / L"in").c_str());
  EXPECT_EQ(Serials(target + L"M_2024-10.rdt"), (std::vector<std::wstring>{L"S1", L"S2", L"S3"}));
  EXPECT_TRUE(Said(L"Filer: 2 files processed.\nProblems occured.\n(See StdOut window)\n"));
  EXPECT_TRUE(testsupport::Exists(Source(L"a.rdt"))) << "gluing by hand keeps the sources";

  filer->ZuFussVerzeichnis((m_folder / L"T\\2024-10").c_str());
  ASSERT_EQ(filer->asked.size(), 1u);
  EXPECT_EQ(filer->asked[0], L"No archives (*.rdt) found in\n'" + target + L"2024-10\\'.");
}

// ---------------------------------------------------------------- the dialog

class GtrFilerDialog : public GtrFiler {
protected:
  void Open() {
    filer->OpenDialog();
    window = filer->GetSafeHwnd();
    ASSERT_TRUE(::IsWindow(window));
    uitest::PumpPending();
  }
  void TearDown() override {
    if (::IsWindow(window))
      filer->DestroyWindow();
    GtrFiler::TearDown();
  }
  bool Checked(int id) const { return ::SendDlgItemMessageW(window, id, BM_GETCHECK, 0, 0) == BST_CHECKED; }
  bool Enabled(int id) const { return ::IsWindowEnabled(::GetDlgItem(window, id)) != FALSE; }
  void Click(int id) const { ::SendMessageW(::GetDlgItem(window, id), BM_CLICK, 0, 0); }

  HWND window = nullptr;
};

TEST_F(GtrFilerDialog, TheSortButtonsBindInTemplateOrder) {
  const int buttons[] = {1057, 1058, 1066, 1059, 1060, 1067, 1069, 1070, 1071, 1072};
  filer->m_sortierung = 6;
  Open();
  for (int mode = 0; mode < 10; ++mode)
    EXPECT_EQ(Checked(buttons[mode]), mode == 6) << buttons[mode];
  Click(1072);
  EXPECT_EQ(filer->m_sortierung, 9);
  Click(1066);
  EXPECT_EQ(filer->m_sortierung, 2);

  RECT frame{};
  GetWindowRect(window, &frame);
  DibCanvas canvas(frame.right - frame.left, frame.bottom - frame.top, RGB(255, 0, 255));
  PrintWindowWithChildren(window, canvas.dc.m_hDC);
  EXPECT_TRUE(SaveTestPicture(canvas.Bitmap(), L"varnholt-archive-filer-dialog.png"));
}

TEST_F(GtrFilerDialog, TheManualRunsDialogOffersASingleFileOnlyWithAFiler) {
  for (bool withFiler : {false, true}) {
    SCOPED_TRACE(withFiler);
    CGtrFilerZuFussDialog manual(withFiler ? filer : nullptr);
    manual.m_quellVerzeichnis = L"C:\\in\\";
    ASSERT_EQ(manual.DisplayDialog(), 1);
    const HWND hwnd = manual.GetSafeHwnd();
    uitest::PumpPending();
    EXPECT_EQ(::IsWindowEnabled(::GetDlgItem(hwnd, 1090)) != FALSE, withFiler);
    wchar_t text[64] = L"";
    ::GetDlgItemTextW(hwnd, 1066, text, 64);
    EXPECT_STREQ(text, L"C:\\in\\");
    manual.DestroyWindow();
  }
}

TEST_F(GtrFilerDialog, ControlsFollowActiveAndMoveOnly) {
  filer->m_aktiv = false;
  Open();
  for (int id : {1113, 1057, 1066, 1072, 1061, 1062, 1068, 1134})
    EXPECT_FALSE(Enabled(id)) << id;
  Click(1010);
  EXPECT_TRUE(filer->m_aktiv);
  for (int id : {1113, 1057, 1066, 1067, 1072, 1061, 1062, 1068, 1134})
    EXPECT_TRUE(Enabled(id)) << id;
  Click(1113);
  EXPECT_TRUE(filer->m_nurVerschieben);
  for (int id : {1066, 1067, 1062, 1068})
    EXPECT_FALSE(Enabled(id)) << id;
  EXPECT_TRUE(Enabled(1057));
}

TEST_F(GtrFilerDialog, OkClampsTrimsAndWarnsOfAChangedStep) {
  Open();
  ::SetDlgItemTextW(window, 1061, (L"  " + target.substr(0, target.size() - 1) + L"  ").c_str());
  ::SetDlgItemTextW(window, 1068, L"3000000");
  ::SetDlgItemTextW(window, 1118, L"3");
  ::SendMessageW(window, WM_COMMAND, IDOK, 0);
  uitest::PumpPending();
  EXPECT_EQ(std::wstring(filer->m_zielVerzeichnis.GetString()), target);
  EXPECT_EQ(filer->m_maxGroesse, 2000000);
  ASSERT_EQ(filer->asked.size(), 1u);
  EXPECT_EQ(filer->asked[0],
            L"Changes of 'Archive post processing step'\nwill take effect only after program restart!");
  EXPECT_EQ(CSeaBase::ApplicationSea()->LookupGetInt(L"Filer-ArchivePostProcessStep", 0, -1), 3);
  EXPECT_EQ(filer->m_schritt, 2);
}

}  // namespace gtrfilertest
