// Re-evaluation end to end: the storage module writes the archive of a test
// step whose single value 5.0 fails its limit 4.0; the limit becomes 6.0;
// the reloader replays the archive through the real sequencer and
// evaluation, and the storage module writes the re-evaluated measurement.

#include "ArchiveReloaderSupport.h"

#include <fannulo/ResourceSea.h>

#include <fstream>
#include <iterator>
#include <cstdio>
#include <string>
#include <vector>

#include "tobrekk/engine/ResultDefs.h"
#include "tobrekk/engine/TobrekkSequencer.h"
#include "tobrekk/stores/ValueStore.h"
#include "varnholt/format/CurrentReportStore.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/modules/StorageModule.h"

namespace reevaluationtest {
namespace {

using reloadertest::CFakeCommandCentre;

// Test step 1 "Run": the single value 11 of instrument 1001 (code 42 above
// its upper limit) and the spectrum 21 of instrument 2500, both archived.
std::string ReEvaluationTables(const char* limit) {
  // The limit is spliced as text into the one row of TLimSValue, so the tables made for "4" and
  // for "6" differ in that number alone. Whatever changes between the two evaluations therefore
  // comes from the limit.
  return std::string("<QType><FBaseName>: B1\r\n"
                     "<TMode>: {\r\n\t1 Run\r\n}\r\n"
                     "<TPhysMode>: {\r\n\t6 Drive\r\n}\r\n"
                     "<TModeProperty>: {\r\n\t1 6 0 -1 0\r\n}\r\n"
                     "<TInstrument>: {\r\n\t1001 Value\r\n\t2500 Spectrum\r\n}\r\n"
                     "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
                     "<TInstrumentParam>: {\r\n\t11 1001 P11 2 0 0\r\n\t21 2500 S21 2 0 0\r\n}\r\n"
                     "<TErrorCode>: {\r\n\t42 1042 Value 3 5 0\r\n}\r\n"
                     "<TLearnProcedures>: {\r\n\t1 -1 100 5.0 Endless 50.0\r\n}\r\n"
                     "<TIpLearnParams>: {\r\n\t1 1001 3 -1 11 -1 1 0 0 0\r\n}\r\n"
                     "<TIpParamAndStore>: {\r\n\t1 1001 3 -1 11 -1 42 0 0 1 0\r\n\t1 2500 3 -1 21 -1 0 0 0 1 0\r\n}\r\n"
                     "<TLimSValue>: {\r\n\t1 1001 3 -1 11 -1 1 0 ") +
         limit + " 2\r\n}\r\n";
}

// The six numbers repeat the start of rows in ReEvaluationTables: kValue those in TIpParamAndStore
// and TLimSValue, kSpectrum one in TIpParamAndStore alone, so the spectrum has no limit row. A key
// changed here has to change in the tables too.
const QClavis kValue(1, 1001, 3, -1, 11, -1);
const QClavis kSpectrum(1, 2500, 3, -1, 21, -1);

// Fixture with a real sequencer and storage module beside the reloader. A test measures through
// MeasureOnTheBench, sends mcRemoveCandidate and reads the archive; then it loads tables with
// another limit, points Store-Directory elsewhere and replays the archive. Both module pointers
// are null until AddModules has run.
class ReEvaluationTest : public reloadertest::ReloaderEnvironment {
protected:
  // The fixture starts with the limit 4, under which 5.0 fails; the tests switch to 6 later
  // through LoadServer.
  std::string Tables() const override { return ReEvaluationTables("4"); }
  void AddModules() override {
    m_sequencer = Add(new CTobrekkSequencer, L"Seq");
    m_storage = Add(new CStorageModule, L"Store");
  }

  // The base part comes first and Build last, so the directories, the storage path, the
  // candidate's data and the disk space check are in place before Build runs.
  void SetUp() override {
    reloadertest::ReloaderEnvironment::SetUp();
    // Two directories, because a replayed measurement is archived under the same file name, such
    // as "Archive S1.rdt"; in one directory the new archive would meet the old one.
    CreateDirectoryW(Path(L"first").GetString(), nullptr);
    CreateDirectoryW(Path(L"again").GetString(), nullptr);
    CSeaBase::ApplicationSea()->LookupSetString(L"Store-Directory", Path(L"first"));
    McSetSerial(L"S1");
    McSetType(L"T1");
    McSetBaseType(L"B1");
    McSetSpeicherstrategie(1);
    McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));
    CStorageModule::SetDiskSpaceCheck([](const wchar_t*, std::uint32_t) { return true; });
    Build();
  }

  void TearDown() override {
    // The pointer is still null when SetUp ended before AddModules. The archive is closed before
    // the base TearDown, while the module can still be used.
    if (m_storage)
      m_storage->Extraktor()->ArchivSchliessen();
    CStorageModule::SetDiskSpaceCheck(nullptr);
    reloadertest::ReloaderEnvironment::TearDown();
  }

  // Type tag and value are set by hand, so the mode number travels as VT_I4 whichever constructor
  // of _variant_t an int would select.
  static void Send(Tobrekk::sequencer_events_t event, int mode) {
    _variant_t value;
    V_VT(&value) = VT_I4;
    V_I4(&value) = mode;
    CSequencerCommandServer::Server().Message(event, value);
  }

  // One test on the bench: test step 1 measures the value and a spectrum.
  void MeasureOnTheBench(float value) {
    // The events nest: candidate, mode, measurement. Value and spectrum go in between
    // begin_measurement and end_measurement. The insert event carries S1 for each candidate; the
    // sample test sets its other serial numbers with McSetSerial before the call, and its archives
    // are named after those.
    m_dispatcher.ProcessCommand(mcInsertCandidate, 0, nullptr, L"T1");
    CSequencerCommandServer::Server().Message(Tobrekk::insert_candidate, _variant_t(L"S1"));
    Send(Tobrekk::begin_mode, 1);
    Send(Tobrekk::begin_measurement, 1);
    CMeasuringResultLimitScalar scalar(value);
    // Key, cell and unit have to be on the scalar before Insert; the key is what ties the 5.0 to
    // its limit row.
    scalar.clavis() = kValue.idx;
    scalar.cell() = 0;
    scalar.Unit() = CMeasuringUnit(cuVolt);
    m_sequencer->ValueStore().Insert(scalar, 1);
    m_sequencer->ValueStore().InsertSigCurve(kSpectrum, reloadertest::ReloaderSpectrum(kSpectrum), 1);
    Send(Tobrekk::end_measurement, 1);
    Send(Tobrekk::end_mode, 1);
    // The total result, asked for with -1 in place of a mode number, is handed on only after the
    // mode has ended, and before the caller sends mcRemoveCandidate and looks for the archive.
    McSetGlobalResult(m_sequencer->ResultShop().GetResultForMode(-1, nullptr, nullptr, nullptr));
  }

  // The defaults mark what was not read: -1 defects means no report chunk, while 0 means a chunk
  // without reports. An archive that could not be read thus fails a check for 0 defects.
  struct Stored {
    float value = 0.0f;
    float limit = 0.0f;
    int defects = -1;
    bool spectrum = false;
    CString serial;
    CString result;
  };
  // Reads back what the storage module wrote, with a reader of its own. On failure the caller gets
  // the defaults, not an error.
  static Stored ReadArchive(const CString& path) {
    Stored stored;
    CGtrExtraktor reader;
    reader.Initialisieren(true);
    // The conditions run in order and stop at the first failure, so entry 0 is touched only once
    // the archive is open and holds exactly one measurement. A joined archive of three gives the
    // defaults.
    if (!reader.ArchivOeffnen(path) || reader.ArchivBesichtigen() != 1 ||
        !reader.ChunkExtrahieren(reader.EintragBeiIndex(0)))
      return stored;
    stored.serial = reader.EintragBeiIndex(0)->serial;
    stored.result = reader.EintragBeiIndex(0)->Bewertung();
    // With any count other than one, value and limit stay 0, which the tests' comparisons with 4.0
    // or 6.0 then catch.
    if (const CEzakeweStore* values = reader.EzakeweChunk(); values && values->Anzahl() == 1) {
      stored.value = values->EintragWert(0);
      stored.limit = values->EintragGrenze(0);
    }
    if (const CReportStore* reports = reader.ReportChunk())
      stored.defects = reports->Anzahl();
    if (const CGtrCurveStore* spectra = reader.CurveChunk()) {
      // Only the first curve entry is looked at; an empty store gives a null position and leaves
      // the flag false.
      POSITION p = spectra->StartMCCs();
      stored.spectrum = p && spectra->NaechstesMCC(p)->KurveVorhanden(CCurveStore::kKurve);
    }
    reader.ArchivSchliessen();
    return stored;
  }

  CTobrekkSequencer* m_sequencer = nullptr;
  CStorageModule* m_storage = nullptr;
};

TEST_F(ReEvaluationTest, ADefectUnderTheOldLimitIsOkUnderTheNewOneAndArchivedSo) {
  MeasureOnTheBench(5.0f);
  // 5.0 against 4.0 gives one error and a failed mode. Both are asked for while the candidate is
  // still inserted.
  EXPECT_EQ(m_sequencer->ResultShop().ErrorList().size(), 1u);
  EXPECT_EQ(m_sequencer->ResultShop().GetResultForMode(1, nullptr, nullptr, nullptr), TamrelDefs::result_failed);
  // The archive is read only after this command, when the measurement is complete.
  m_dispatcher.ProcessCommand(mcRemoveCandidate);
  const CString first = Path(L"first\\Archive S1.rdt");
  const Stored before = ReadArchive(first);
  EXPECT_EQ(before.value, 5.0f);
  EXPECT_EQ(before.limit, 4.0f);
  EXPECT_GE(before.defects, 1);
  EXPECT_TRUE(before.spectrum);

  // The limit changes; the archive is evaluated again and archived anew.
  ASSERT_TRUE(LoadServer(ReEvaluationTables("6")));
  // The path is switched before the replay starts, so that the new archive does not land on the
  // one being read.
  CSeaBase::ApplicationSea()->LookupSetString(L"Store-Directory", Path(L"again"));
  m_reloader->SetOptions(CArchiveReloader::kOptionAutoRemove | CArchiveReloader::kOptionNewArchive);
  m_reloader->SetArchiveFile(first);
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  // Nothing is checked until the run has come to its end; the new archive and the dialog's row are
  // results of the whole replay.
  ASSERT_TRUE(RunToEnd());

  EXPECT_EQ(m_reloader->LoadedCount(), 2u) << "the value and the spectrum";
  EXPECT_EQ(m_sequencer->ResultShop().GetResultForMode(1, nullptr, nullptr, nullptr), TamrelDefs::result_ok);
  const Stored after = ReadArchive(Path(L"again\\Archive S1.rdt"));
  // The value is the same as before and only the limit has moved, so 5.0 is now below 6.0 and the
  // defect is gone.
  EXPECT_EQ(after.value, 5.0f);
  EXPECT_EQ(after.limit, 6.0f);
  EXPECT_EQ(after.defects, 0);
  EXPECT_TRUE(after.spectrum);
  const auto& rows = m_reloader->Dialog().ShownRows();
  ASSERT_EQ(rows.size(), 1u);
  EXPECT_EQ(rows[0].cells[0], L"OK");
  EXPECT_EQ(rows[0].background, ReloaderColours::kOkRow);
}

// The bundled sample: three measurements of the bench, the first over its
// limit, written by the storage module and joined into one archive (an
// archive is a plain sequence of measurements). With LUMETRA_SAMPLE_ARCHIVE
// set (samples/make-sample-archive.sh) it is written there.
TEST_F(ReEvaluationTest, TheSampleArchiveReEvaluatesToOkUnderTheNewLimit) {
  // Against 4.0 only the 5.0 fails; 3.0 and 3.5 pass under both limits, so S1 alone changes its
  // result.
  const struct {
    const wchar_t* serial;
    float value;
  } tests[] = {{L"S1", 5.0f}, {L"S2", 3.0f}, {L"S3", 3.5f}};
  std::string joined;
  for (const auto& t : tests) {
    McSetSerial(t.serial);
    MeasureOnTheBench(t.value);
    m_dispatcher.ProcessCommand(mcRemoveCandidate);
    // Binary mode matters here and for the output: text mode on Windows would change line ends and
    // could stop at a Ctrl-Z byte inside the archive.
    std::ifstream in(std::string(CStringA(Path(L"first\\Archive ") + t.serial + L".rdt")), std::ios::binary);
    joined.append(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }
  wchar_t target[MAX_PATH] = {};
  // Only the script that makes the sample prints what it holds.
  const bool announce = GetEnvironmentVariableW(L"LUMETRA_SAMPLE_ARCHIVE", target, MAX_PATH) != 0;
  const CString sample = announce ? CString(target) : Path(L"sample.rdt");
  {
    // The inner block closes the stream, and so flushes it, before the reader opens the same file.
    std::ofstream out(std::string(CStringA(sample)), std::ios::binary | std::ios::trunc);
    out.write(joined.data(), static_cast<std::streamsize>(joined.size()));
  }
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  ASSERT_TRUE(reader.ArchivOeffnen(sample));
  ASSERT_EQ(reader.ArchivBesichtigen(), 3);
  if (announce)
    std::wprintf(L"%ls: %d measurements\n", sample.GetString(), static_cast<int>(reader.AnzahlEintraege()));
  for (unsigned i = 0; i < 3; ++i) {
    const CGtrChunkInfo* entry = reader.EintragBeiIndex(i);
    // The entry's result is 0 for a failed measurement and 1 for a passed one.
    EXPECT_EQ(entry->result, i == 0 ? 0u : 1u) << "the first one over its limit";
    if (announce)
      std::wprintf(L"  %ls %ls %ls: %ls\n", entry->ZeitText().GetString(), entry->type.GetString(),
                   entry->serial.GetString(), entry->Bewertung().GetString());
  }
  reader.ArchivSchliessen();
  // The single archives are read, not the joined one, since ReadArchive accepts exactly one
  // measurement. These earlier values serve only the printed comparison.
  std::vector<Stored> before;
  for (const auto& t : tests)
    before.push_back(ReadArchive(Path(L"first\\Archive ") + t.serial + L".rdt"));

  ASSERT_TRUE(LoadServer(ReEvaluationTables("6")));
  CSeaBase::ApplicationSea()->LookupSetString(L"Store-Directory", Path(L"again"));
  m_reloader->SetOptions(CArchiveReloader::kOptionAutoRemove | CArchiveReloader::kOptionNewArchive);
  m_reloader->SetArchiveFile(sample);
  ASSERT_TRUE(m_reloader->ArchiveReloading());
  ASSERT_TRUE(RunToEnd());
  if (announce)
    std::wprintf(L"re-evaluated against the limit 6.0:\n");
  // The replay splits the joined archive again: each of the three measurements gets its own file,
  // found by its serial number.
  for (std::size_t i = 0; i < 3; ++i) {
    const Stored after = ReadArchive(Path(L"again\\Archive ") + tests[i].serial + L".rdt");
    EXPECT_EQ(after.value, tests[i].value);
    EXPECT_EQ(after.limit, 6.0f);
    EXPECT_EQ(after.defects, 0);
    EXPECT_EQ(after.result, CGtrChunkInfo::BewertungName(1));
    // For S1 the line shows the limit going from 4 to 6 and ends in "(changed)"; for S2 and S3 the
    // rating texts are equal and the suffix stays empty.
    if (announce)
      std::wprintf(L"  %ls: Run %g, limit %g -> %g, defects %d -> %d, %ls -> %ls%ls\n", after.serial.GetString(),
                   static_cast<double>(after.value), static_cast<double>(before[i].limit),
                   static_cast<double>(after.limit), before[i].defects, after.defects, before[i].result.GetString(),
                   after.result.GetString(), before[i].result == after.result ? L"" : L" (changed)");
  }
}

}  // namespace
}  // namespace reevaluationtest
