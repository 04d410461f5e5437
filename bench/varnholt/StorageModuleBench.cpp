// The storage module writing one measurement of 20,000 single values, 1,000
// spectra of 1,024 samples and 100 scalar tracks as a new archive, against
// writing the same number of bytes in 64 KB WriteFile blocks and flushing
// them (goal: at most twice that), and the heap blocks each measurement
// takes (goal: the same number from the second measurement on). The same
// bytes written through the safe writing alone (a temporary file, flushed,
// then put in the target's place) are timed beside them, without a goal: that
// is the least a measurement can cost, as the module writes no other way.
#include <framework/FrameworkCore.h>

#include <cadrimo/CommandDispatcher.h>
#include <cadrimo/CommandNames.h>
#include <cadrimo/TestState.h>
#include <fannulo/PrWin.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>
#include <tobrekk/tobrekk.h>
#include <varnholt/varnholt.h>

#include <elsket/AtomicFile.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchHarness.h"

namespace {

// The counts are tied to the table rows in LoadTables, to the keys in Fill and to the checks on
// the archive read back, all of which use these constants.
constexpr int kChannels = 100;
constexpr int kValueParameters = 200;  // 100 x 200 single values
constexpr int kSpectrumParameters = 10;  // 100 x 10 spectra
constexpr std::uint32_t kSamples = 1024;
// Points per channel, in cells 0 to 19. The 2,000 points are expected in the archive as 100
// tracks, one per channel.
constexpr int kTrackCells = 20;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;
using Clock = std::chrono::steady_clock;

using Row = ParamDb::CDbTable::row_t;

// Builds the parameter tables in memory and has the parameter server read them. The seas must
// exist before, which main ensures by calling InitMemoryOnly first. The ids entered here must
// match those that Fill puts into its keys.
bool LoadTables() {
  ParamDb::CDbTableSet& set = ParamDb::CParameterTableSet::TableSet();
  set.clear();
  set[L"<DbDesign.CacheVersion>"].rows.push_back({216});
  set[L"<DbDesign.CacheMinorVersion>"].rows.push_back({1});
  set[L"<TMode>"].rows.push_back({1, std::wstring(L"Run")});
  set[L"<TInstrument>"].rows = {{1001, std::wstring(L"Value")}, {2500, std::wstring(L"Spectrum")}};
  auto& channels = set[L"<TChannel>"].rows;
  for (int c = 1; c <= kChannels; ++c)
    channels.push_back({c, std::wstring(L"Ch") + std::to_wstring(c)});
  // Single values get the ids 1001 to 1200 and spectra 11 to 20, so the two ranges do not overlap.
  auto& parameters = set[L"<TInstrumentParam>"].rows;
  for (int p = 1; p <= kValueParameters; ++p)
    parameters.push_back({1000 + p, 1001, std::wstring(L"V") + std::to_wstring(p), 1, 0, 0});
  for (int p = 0; p < kSpectrumParameters; ++p)
    parameters.push_back({11 + p, 2500, std::wstring(L"S") + std::to_wstring(p), 2, 0, 0});
  auto& stored = set[L"<TIpParamAndStore>"].rows;
  for (int c = 1; c <= kChannels; ++c)
    for (int p = 1; p <= kValueParameters; ++p)
      stored.push_back({1, 1001, c, -1, 1000 + p, -1, 0, 0.0f, 0.0f, 1, 0.0f});
  // Parameter 11's trigger varies over the speed: the tracks' cells.
  set[L"<TIpSpectrum>"].rows.push_back({11, 7, 0, 1000, 0});
  set[L"<TTriggerParam>"].rows.push_back({1, 7, 1, 11, 0, 1000.0f, 3000.0f, 100.0f, 0, 2, 0, -1, 0});
  set[L"<TApplicationSignal>"].rows.push_back({11, std::wstring(L"Speed")});
  set[L"<TAppSignalProperty>"].rows.push_back({11, 0, std::wstring(L"x"), 1, 5, 3});
  return CQtParamServer::Object().ReadTablesFromCandidateLake();
}

// Makes one curve of 1,024 samples spaced 0.5 Hz apart, so the last lies 511.5 Hz above the first.
// The key's index is stored in the curve itself as well as being passed to InsertSigCurve by the
// caller.
CMeasuringResultLimitCurve Spectrum(const QClavis& key, float level) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(kSamples);
  d.X(0).Delta(0.5f);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  d.Y(0).Unit() = CMeasuringUnit(cuVolt);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  // The samples run through 101 different steps before repeating, and stay between level and level
  // + 1. For i = 3, 111 % 101 = 10 gives level + 0.10.
  for (std::uint32_t i = 0; i < kSamples; ++i)
    c.begin()[i] = level + static_cast<float>((i * 37u) % 101u) * 0.01f;
  c.clavis() = key.idx;
  return c;
}

// One measurement's results, as an evaluation leaves them.
void Fill(CTobrekkValueStore& values, int measurement) {
  // The previous measurement's results go first, so that each measurement holds the same number of
  // results.
  values.DismissValues();
  // Shifts the values from one measurement to the next while their number stays the same.
  // Measurement 99 gives 99 % 7 = 1, so its first single value is 2.
  const float offset = static_cast<float>(measurement % 7);
  for (int c = 1; c <= kChannels; ++c) {
    for (int p = 1; p <= kValueParameters; ++p) {
      CMeasuringResultLimitScalar s(offset + static_cast<float>(p));
      s.clavis() = QClavis(1, 1001, c, -1, 1000 + p, -1).idx;
      s.Unit() = CMeasuringUnit(cuVolt);
      values.Insert(s, 1);
    }
    for (int p = 0; p < kSpectrumParameters; ++p) {
      const QClavis key(1, 2500, c, -1, 11 + p, -1);
      values.InsertSigCurve(key, Spectrum(key, offset), 1);
    }
    // All points of a channel share the key of parameter 11, which is also that of the channel's
    // first spectrum. Only the cell number tells them apart, so it is set before the insertion.
    for (int cell = 0; cell < kTrackCells; ++cell) {
      CMeasuringResultLimitScalar point(offset + static_cast<float>(cell));
      point.clavis() = QClavis(1, 2500, c, -1, 11, -1).idx;
      point.cell() = cell;
      point.Unit() = CMeasuringUnit(cuVolt);
      values.InsertTrackScalarPoint(point, 1);
    }
  }
}

// Created on the first call and shared by both block writers. They fetch it before starting their
// clocks, so filling it is not timed.
std::vector<char>& Block() {
  static std::vector<char> block(64 * 1024, 'x');
  return block;
}

// Returns nanoseconds from creating the file to closing it. CREATE_ALWAYS empties the file left by
// the run before, so every run writes from the start.
double WriteBlocks(const std::wstring& path, std::uint64_t bytes) {
  const std::vector<char>& block = Block();
  const auto start = Clock::now();
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  for (std::uint64_t left = bytes; left > 0;) {
    // The last block is cut to what remains: 150,000 bytes go out as 65,536, 65,536 and 18,928.
    const DWORD n = static_cast<DWORD>(std::min<std::uint64_t>(left, block.size()));
    DWORD put = 0;
    WriteFile(h, block.data(), n, &put, nullptr);
    left -= n;
  }
  // Flushing lies inside the timing, so that the baseline pays for reaching the disk and not only
  // for filling the cache.
  FlushFileBuffers(h);
  CloseHandle(h);
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The same blocks through the safe writing, replacing the target each time as
// the module replaces the archive of the same serial.
double WriteBlocksSafely(const std::wstring& path, std::uint64_t bytes) {
  // A failed Open or Commit returns 0.0, a time no successful run reports; main recognises the
  // failure by that.
  const std::vector<char>& block = Block();
  const auto start = Clock::now();
  FileIO::CAtomicFile file;
  if (!file.Open(path.c_str()))
    return 0.0;
  for (std::uint64_t left = bytes; left > 0;) {
    const UINT n = static_cast<UINT>(std::min<std::uint64_t>(left, block.size()));
    file.Write(block.data(), n);
    left -= n;
  }
  // The commit is timed too, since replacing the target is part of the cost being measured.
  if (!file.Commit())
    return 0.0;
  return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

}  // namespace

// Sets up seas, tables and a small module tree, writes one archive and reads it back, then times
// the parts, compares the whole with the two block writers and counts heap blocks. The first
// archive's size decides how many bytes the block writers write, so it has to come before them.
int main() {
  Goals goals("varnholt_storage");
  AfxSetMessageBoxSuppressed(true);
  // The order matters: the tables are loaded only once the seas exist. Leaving here needs no
  // cleanup, as neither folder nor module has been made yet.
  if (!CSeaBase::InitMemoryOnly() || !LoadTables()) {
    goals.Fail("the seas or the parameter tables could not be made");
    return goals.Finish();
  }
  // The handler discards its text, so printing messages does not weigh on the timings.
  PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  // GetTempPathW returns a path ending in a backslash, so the name is appended directly. A folder
  // left by an earlier run is simply used again.
  const std::wstring folder = std::wstring(temp) + L"varnholt-storage-bench\\";
  CreateDirectoryW(folder.c_str(), nullptr);
  CSeaBase::ApplicationSea()->LookupSetString(L"Store-Directory", CString(folder.c_str()));
  CSeaBase::ApplicationSea()->LookupSetInt(L"Store-Optionen", 1, 0);  // spectra and tracks without records
  // The serial reappears in the archive's name below. Changing it here alone would make the size
  // check look for a file that does not exist.
  McSetSerial(L"S1");
  McSetInsertCandidateTime(CTime(2024, 3, 5, 7, 8, 9));

  // Declared before the dispatcher and the root, so it is destroyed after them. Its registration
  // is released before main returns.
  CTobrekkValueStore values;
  CEvStoreServer<CTobrekkValueStore>::Object().RegisterDefault(nullptr, &values);
  CCommandDispatcher dispatcher;
  CModule root;
  root.ConnectCommandDispatcher(&dispatcher);
  root.Create(L"Root", nullptr);
  // Created on the heap and handed to the root module; main does not delete it directly but
  // through DeleteAllModules at the end.
  auto* module = new CStorageModule;
  module->Create(L"Store", &root);
  root.AddModule(module);
  module->PostCreate();
  const std::wstring archive = folder + L"Archive S1.rdt";
  const std::wstring plain = folder + L"plain.bin";
  const std::wstring safe = folder + L"safe.bin";

  Fill(values, 0);
  // This command is what makes the module write the measurement. Every later run uses it the same
  // way.
  dispatcher.ProcessCommand(mcRemoveCandidate);
  // The size stays 0 if the file does not exist, which the next check reports. The high half is
  // widened before the shift, since shifting a 32-bit value by 32 is undefined.
  const std::uint64_t bytes = GetFileAttributesW(archive.c_str()) != INVALID_FILE_ATTRIBUTES
                                  ? [&] {
                                      WIN32_FILE_ATTRIBUTE_DATA data{};
                                      GetFileAttributesExW(archive.c_str(), GetFileExInfoStandard, &data);
                                      return (static_cast<std::uint64_t>(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
                                    }()
                                  : 0;
  if (bytes == 0)
    goals.Fail("no archive was written");
  CGtrExtraktor reader;
  reader.Initialisieren(true);
  // The conditions build on one another and stop at the first failure: open, find exactly one
  // entry, extract it, then compare 20,000 values and 1,000 spectra.
  if (!reader.ArchivOeffnen(archive.c_str()) || reader.ArchivBesichtigen() != 1 ||
      !reader.ChunkExtrahieren(reader.ErsterEintrag()) ||
      reader.EzakeweChunk()->Anzahl() != static_cast<std::uint64_t>(kChannels) * kValueParameters ||
      reader.CurveChunk()->KurvenAnzahl() != static_cast<std::size_t>(kChannels) * kSpectrumParameters)
    goals.Fail("the archive does not hold the whole measurement");
  // A missing track chunk counts as 0 tracks and so fails the check below. The count is taken
  // before the archive is closed.
  const std::size_t tracks = reader.TracksChunk() ? reader.TracksChunk()->KurvenAnzahl() : 0;
  reader.ArchivSchliessen();
  std::printf("archive of %llu bytes, %zu tracks\n", static_cast<unsigned long long>(bytes), tracks);
  if (tracks != static_cast<std::size_t>(kChannels))
    goals.Fail("the tracks are not all in the archive");

  // Where the time goes, one part after another.
  {
    // One set of results serves all parts and the whole measurement after them, so their times
    // refer to the same data. These times are printed only and have no goal.
    Fill(values, 99);
    auto timed = [](const char* what, auto&& work) {
      const auto start = Clock::now();
      work();
      std::printf("  %-40s %10.1f ms\n", what, std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    };
    module->ResetContent();
    timed("collecting the keys", [&] { module->VorhandeneClavisseSammeln(false); });
    timed("single values", [&] { module->EinzahlkennwerteArchivieren(&values, 0); });
    timed("spectra", [&] { module->SpektrenArchivieren(&values, 0); });
    timed("tracks", [&] { module->TracksArchivieren(&values, 0); });
    // Drops what the separate parts have gathered, so that the whole measurement does not start on
    // top of it.
    module->ResetContent();
    timed("the whole measurement", [&] { dispatcher.ProcessCommand(mcRemoveCandidate); });

  }

  // Counts on through the timed runs and the allocation runs, so successive measurements differ in
  // their values.
  int measurement = 1;
  Harness harness(7, 1);
  // Each entry returns its own time in nanoseconds. The results keep the order of this list: 0 the
  // plain blocks, 1 the safe writing, 2 the module.
  const auto results = harness.RunTimedInTurn({
      {"64 KB WriteFile blocks of the archive's bytes, flushed", [&] { return WriteBlocks(plain, bytes); }},
      {"the same blocks through the safe writing", [&] { return WriteBlocksSafely(safe, bytes); }},
      {"the storage module writing the measurement",
       [&] {
         // Filling the store happens before the clock starts, so only the writing is measured.
         Fill(values, measurement++);
         const auto start = Clock::now();
         dispatcher.ProcessCommand(mcRemoveCandidate);
         return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
       }},
  });
  harness.Print();
  // The minimum is tested because a single failed run, returning 0.0, is enough to bring it down
  // to zero.
  if (results[1].minNs <= 0.0)
    goals.Fail("the safe writing of the blocks failed");
  goals.Report("the safe writing alone / 64 KB WriteFile blocks", results[1].medianNs / results[0].medianNs);
  goals.AtMost("writing one measurement / 64 KB WriteFile blocks", results[2].medianNs / results[0].medianNs, 2.0);

  // Installed only after the timed runs, so that counting cannot slow them.
  if (!bench::AllocationCounter::Install()) {
    goals.Fail("the allocation counter could not be installed");
  } else {
    std::vector<std::uint64_t> blocks;
    for (int i = 0; i < 5; ++i) {
      Fill(values, measurement++);
      const std::uint64_t before = bench::AllocationCounter::Blocks();
      dispatcher.ProcessCommand(mcRemoveCandidate);
      // The difference is taken before the vector grows, and the next count starts after that, so
      // its own allocations fall outside every measurement.
      blocks.push_back(bench::AllocationCounter::Blocks() - before);
    }
    for (std::size_t i = 0; i < blocks.size(); ++i)
      std::printf("measurement %zu: %llu heap blocks\n", i + 1, static_cast<unsigned long long>(blocks[i]));
    // The largest distance from the second measurement; the first is left out. With 900, 700, 700,
    // 702 and 699 blocks the spread is 2, which misses the goal of 0. The larger count always
    // comes first in the subtraction, as unsigned values would otherwise wrap round.
    std::uint64_t spread = 0;
    for (std::size_t i = 2; i < blocks.size(); ++i)
      spread = std::max(spread, blocks[i] > blocks[1] ? blocks[i] - blocks[1] : blocks[1] - blocks[i]);
    goals.AtMost("change of heap blocks per measurement from the second on", static_cast<double>(spread), 0.0,
                 "blocks");
  }
  root.SubModules().DeleteAllModules();
  DeleteFileW(archive.c_str());
  DeleteFileW(plain.c_str());
  DeleteFileW(safe.c_str());
  // Works only on an empty folder, so the three files are deleted first.
  RemoveDirectoryW(folder.c_str());
  CEvStoreServer<CTobrekkValueStore>::Object().Release(-1);
  return goals.Finish();
}
