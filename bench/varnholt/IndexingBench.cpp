// Opening a folder: the content manager indexes a synthetic archive of about
// 200 MB, written through the store tree (20 measurements, each with 1,800
// end spectra of 1,280 samples and 2,000 single values), into a reference
// collection, with a warm cache. The baseline is reading the same file
// sequentially in 1 MB blocks; the goal is at least half its speed (a ratio
// of at most 2). The index's memory (live heap blocks added while indexing,
// curves not loaded) is to stay within 10% of the file's size. The figures
// of a widely used open tool for measurement files (a 183 MB file with
// 36,000 channels opened in 449 ms using 228 MB) are printed beside ours,
// for information.
//
// Also: ordering 100,000 load candidates by archive against std::stable_sort
// of the same ids (goal: at most 2).
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "../../tests/support/ArchiveFixture.h"
#include "../../tests/support/ByteBuilder.h"
#include "undrava/SigCurveExt.h"
#include "varnholt/format/EndSpectra.h"
#include "varnholt/format/EzakeweStore.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/MainChunkStore.h"
#include "varnholt/index/ArchivInhaltsManager.h"
#include "varnholt/index/DatenReferenz.h"
#include "varnholt/index/MessungReferenzSammlung.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr int kIxbMeasurements = 20;
constexpr int kIxbSpectra = 1800;
constexpr int kIxbSamples = 1280;
constexpr int kIxbValues = 2000;

double IxbSeconds(Clock::time_point from) { return std::chrono::duration<double>(Clock::now() - from).count(); }

// Live bytes of every heap of the process, block by block.
std::size_t IxbLiveHeapBytes() {
  HANDLE heaps[256];
  const DWORD count = GetProcessHeaps(256, heaps);
  std::size_t live = 0;
  for (DWORD i = 0; i < count && i < 256; ++i) {
    if (!HeapLock(heaps[i]))
      continue;
    PROCESS_HEAP_ENTRY entry{};
    while (HeapWalk(heaps[i], &entry))
      if (entry.wFlags & PROCESS_HEAP_ENTRY_BUSY)
        live += entry.cbData;
    HeapUnlock(heaps[i]);
  }
  return live;
}

// The single-value chunk of version 2 with the given records, read into the
// writer's own store so that the tree writes it.
archivefixture::Bytes IxbSingleValues() {
  testsupport::ByteBuilder p;
  p.U32(2).U32(kIxbValues);
  for (int i = 0; i < kIxbValues; ++i)
    p.U32(1).U32(2500).U32(1).U32(1).U32(static_cast<std::uint32_t>(i)).U32(1).U32(0).F32(1.5f).F32(2.0f).F32(100.0f)
        .F32(1.25f).U32(0).U32(1);
  return archivefixture::Chunk("Ezkw", L"EzakeweStore", p.Get());
}

std::uint64_t IxbWriteArchive(const std::wstring& path) {
  CGtrExtraktor writer;
  writer.Initialisieren(true);
  CPalvornTabBaseStore& tables = writer.MainChunk()->PalvornTabStore();
  tables.ModeMap().insert(1, L"Run");
  tables.InstrumentMap().insert(2500, L"Spectrum");
  tables.ChannelMap().insert(1, L"Mic");
  tables.LocationMap().insert(1, L"Front");
  tables.SensorMap().insert(1, L"ACC");
  tables.UnitNameMap().insert(0, L"Pa");
  for (int i = 0; i < kIxbValues; ++i)
    tables.ParameterMap().insert(i, CString(L"P") + std::to_wstring(i).c_str());
  const archivefixture::Bytes values = IxbSingleValues();

  CSigCurveExt spectrum(kIxbSamples);
  for (int i = 0; i < kIxbSamples; ++i)
    spectrum.SetAt(i, static_cast<float>(i % 97));
  spectrum.SetXMinMax(0.0f, 4000.0f);
  spectrum.ResetVMinMax();
  // Stored as measured, not compressed: the size the file is meant to have.
  spectrum.SetFileCompression(false);
  std::vector<CString> channels;
  for (int i = 0; i < kIxbSpectra; ++i)
    channels.push_back(CString(L"C") + std::to_wstring(i).c_str());

  CFile file;
  if (!file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite))
    return 0;
  for (int m = 0; m < kIxbMeasurements; ++m) {
    writer.KurvendatenSollenGelesenWerden(true, true, true);
    writer.MainChunk()->MessungDatenSetzen(1700000000 + m, L"T1", L"Base", L"B1", CString(L"S") + std::to_wstring(m).c_str());
    for (const CString& channel : channels)
      writer.CurveChunk()->LiefereMccZu(L"Run", channel, L"Front", L"Spectrum", L"Max", L"ACC")->FillDataContent(&spectrum, nullptr);
    CMemFile chunk;
    chunk.Write(values.data(), static_cast<UINT>(values.size()));
    chunk.SeekToBegin();
    writer.EzakeweChunk()->ReadChunk(chunk);
    writer.MainChunk()->WriteChunk(file, 1);
    writer.MainChunk()->EndChunk(file);
  }
  const std::uint64_t size = file.GetLength();
  file.Close();
  return size;
}

double IxbReadSequentially(const std::wstring& path) {
  std::vector<char> block(1 << 20);
  const Clock::time_point start = Clock::now();
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  DWORD got = 0;
  std::uint64_t total = 0;
  while (ReadFile(h, block.data(), static_cast<DWORD>(block.size()), &got, nullptr) && got > 0)
    total += got;
  CloseHandle(h);
  bench::DoNotOptimize(&total);
  return IxbSeconds(start);
}

void IxbIndexing(bench::Goals& goals) {
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  const std::wstring path = std::wstring(temp) + L"lumetra-indexing-bench.rdt";
  const Clock::time_point written = Clock::now();
  const std::uint64_t size = IxbWriteArchive(path);
  std::printf("archive: %.1f MB, %d measurements x %d end spectra of %d samples + %d single values (written in %.1f s)\n",
              static_cast<double>(size) / 1e6, kIxbMeasurements, kIxbSpectra, kIxbSamples, kIxbValues,
              IxbSeconds(written));

  IxbReadSequentially(path);  // the cache warmed
  double read = 1e9;
  for (int run = 0; run < 3; ++run)
    read = std::min(read, IxbReadSequentially(path));

  // The reader alone: every measurement's content read, curves skipped, the
  // end spectra through their curve stores (indexing scans them instead).
  double readerOnly = 1e9;
  std::size_t readerMemory = 0;
  for (int run = 0; run < 3; ++run) {
    CGtrExtraktor reader;
    reader.Initialisieren(true);
    const std::size_t before = IxbLiveHeapBytes();
    const Clock::time_point start = Clock::now();
    reader.ArchivOeffnen(path.c_str());
    reader.ArchivBesichtigen();
    for (POSITION p = reader.StartEintraege(); p;) {
      CGtrChunkInfo entry = *reader.NaechsterEintrag(p);
      reader.MainChunk()->ResetContent();
      reader.KurvendatenSollenGelesenWerden(false, true, true);
      reader.ChunkExtrahieren(&entry);
    }
    reader.ArchivSchliessen();
    readerOnly = std::min(readerOnly, IxbSeconds(start));
    readerMemory = IxbLiveHeapBytes() - before;
  }

  // Timed as the read is: once before (the read's first pass warms the
  // file's pages, this one the process's heap), then the fastest of three.
  double index = 1e9, first = 0;
  std::size_t memory = 0;
  std::uint64_t boxes = 0, measurements = 0;
  for (int run = -1; run < 3; ++run) {
    CMessungReferenzSammlung collection;
    CArchivInhaltsManager manager(collection, false);
    manager.NichtStatischInstanzieren();
    const std::size_t before = IxbLiveHeapBytes();
    const Clock::time_point start = Clock::now();
    if (!manager.ArchivIndizieren(path.c_str()))
      std::printf("  indexing failed\n");
    if (run < 0) {
      first = IxbSeconds(start);
      continue;
    }
    index = std::min(index, IxbSeconds(start));
    memory = IxbLiveHeapBytes() - before;
    boxes = collection.DRefBoxenContainer().Anzahl();
    measurements = collection.Anzahl();
  }
  DeleteFileW(path.c_str());
  std::printf("indexed: %llu measurements, %llu boxes\n", static_cast<unsigned long long>(measurements),
              static_cast<unsigned long long>(boxes));
  std::printf("%-58s %8.0f ms\n", "ArchivIndizieren", index * 1e3);
  std::printf("%-58s %8.0f ms\n", "  its untimed run before (heap not yet grown)", first * 1e3);
  std::printf("%-58s %8.0f ms\n", "the reader alone, through the spectra's stores", readerOnly * 1e3);
  std::printf("%-58s %8.0f ms\n", "sequential read in 1 MB blocks (warm)", read * 1e3);
  std::printf("%-58s %8.1f MB\n", "index memory (live heap growth)", static_cast<double>(memory) / 1e6);
  if (measurements != kIxbMeasurements)
    goals.Fail("not every measurement was indexed");
  goals.AtMost("indexing / sequential read", index / read, 2.0);
  goals.AtMost("index memory / file size", static_cast<double>(memory) / static_cast<double>(size), 0.10);
  std::printf("%-58s %8.1f MB\n", "the reader alone: its store tree of one measurement",
              static_cast<double>(readerMemory) / 1e6);
  std::printf("%-58s %8d ms, %d MB (183 MB, 36,000 channels; for information)\n", "published figure of an open tool",
              449, 228);
}

void IxbSorting(bench::Goals& goals) {
  constexpr std::size_t kCandidates = 100000;
  std::mt19937 random(7);
  std::vector<std::pair<int, std::size_t>> input;
  for (std::size_t i = 0; i < kCandidates; ++i)
    input.emplace_back(static_cast<int>(random() % 20), i);
  double ours = 1e9, stable = 1e9;
  for (int run = 0; run < 7; ++run) {
    auto list = input;
    Clock::time_point start = Clock::now();
    CArchivInhaltsManager::NachArchivIdSortieren(list);
    ours = std::min(ours, IxbSeconds(start));
    bench::DoNotOptimize(list.data());
    list = input;
    start = Clock::now();
    std::stable_sort(list.begin(), list.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    stable = std::min(stable, IxbSeconds(start));
    bench::DoNotOptimize(list.data());
  }
  std::printf("%-58s %8.2f ms\n", "order by archive of 100,000 candidates (20 archives)", ours * 1e3);
  std::printf("%-58s %8.2f ms\n", "std::stable_sort of the same ids", stable * 1e3);
  goals.AtMost("order by archive / std::stable_sort", ours / stable, 2.0);
}

}  // namespace

int main() {
  bench::Goals goals("varnholt_indexing");
  IxbSorting(goals);
  IxbIndexing(goals);
  return goals.Finish();
}
