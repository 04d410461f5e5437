// The archive reader's three heavy paths, each against a plain baseline in
// the same run: loading one end spectrum of 10 M samples stored uncompressed
// (goal: at most twice one ReadFile of the chunk's bytes; the compressed
// record is shown beside), searching 16 MB of garbage for the next main
// header (goal: at most ten times a memchr/memcmp search of the same bytes
// in memory), and compacting a 1 GB archive of which half is deleted (goal:
// at most 1.2 times CopyFileW of the kept bytes flushed to the disc, as the
// compacted archive must be before it replaces the old one; shown beside:
// the copy left in the cache, the same copy flushed and put in place of a
// file as large as the archive, which is what a safe rewrite has to do
// besides copying, and the compaction until the old archive's space, which
// is given back after the call, is free again).
#include <framework/FrameworkCore.h>

#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/MainChunkStore.h>
#include <elsket/AtomicFile.h>

#include <chrono>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "../../tests/support/ArchiveFixture.h"

namespace {

using archivefixture::Bytes;
using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;
using Clock = std::chrono::steady_clock;

std::wstring g_folder;

std::wstring PathOf(const wchar_t* name) { return g_folder + name; }

void WriteFileBytes(const std::wstring& path, const std::vector<const Bytes*>& parts, int repeat = 1) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  for (int r = 0; r < repeat; ++r)
    for (const Bytes* part : parts) {
      DWORD put = 0;
      WriteFile(h, part->data(), static_cast<DWORD>(part->size()), &put, nullptr);
    }
  CloseHandle(h);
}

// Puts a file's bytes on the disc: an archive being compacted has been
// written long before, and its write-back must not be timed with the
// compaction.
void AtRest(const std::wstring& path) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, OPEN_EXISTING, 0, nullptr);
  FlushFileBuffers(h);
  CloseHandle(h);
}

double Nanoseconds(Clock::time_point from) {
  return std::chrono::duration<double, std::nano>(Clock::now() - from).count();
}

// Reads the file's bytes with one ReadFile, as the baseline of loading:
// into memory of its own, as a load needs for the samples of a new
// measurement, or into a buffer used before.
double ReadWhole(const std::wstring& path, std::vector<std::uint8_t>& reused, bool fresh) {
  const auto start = Clock::now();
  HANDLE h = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  LARGE_INTEGER size{};
  GetFileSizeEx(h, &size);
  const std::size_t n = static_cast<std::size_t>(size.QuadPart);
  void* into = nullptr;
  if (fresh) {
    into = VirtualAlloc(nullptr, n, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE);
  } else {
    reused.resize(n);
    into = reused.data();
  }
  DWORD got = 0;
  ReadFile(h, into, static_cast<DWORD>(n), &got, nullptr);
  CloseHandle(h);
  DoNotOptimize(into);
  if (fresh)
    VirtualFree(into, 0, MEM_RELEASE);
  return Nanoseconds(start);
}

double LoadOne(CGtrExtraktor& reader, const std::wstring& path) {
  const auto start = Clock::now();
  reader.ArchivOeffnen(path.c_str());
  reader.ArchivBesichtigen();
  const bool loaded = reader.ChunkExtrahieren(reader.ErsterEintrag());
  reader.ArchivSchliessen();
  DoNotOptimize(&loaded);
  return Nanoseconds(start);
}

// Compacts a fresh copy of the archive at rest. The old archive's space is
// given back after the call; that is timed only when asked for, and never
// runs into the next case's time.
double CompactCopy(CGtrExtraktor& reader, bool untilReleased) {
  CopyFileW(PathOf(L"original.rdt").c_str(), PathOf(L"archive.rdt").c_str(), FALSE);
  AtRest(PathOf(L"archive.rdt"));
  const auto start = Clock::now();
  reader.ArchivSetzen(PathOf(L"archive.rdt").c_str());
  reader.ChunksAufraeumen();
  const double call = Nanoseconds(start);
  FileIO::CAtomicFile::WaitForReleases();
  return untilReleased ? Nanoseconds(start) : call;
}

const std::uint8_t* SimpleMemmem(const std::uint8_t* hay, std::size_t n, const std::uint8_t* needle, std::size_t m) {
  for (const std::uint8_t* p = hay; n >= m;) {
    const auto* hit = static_cast<const std::uint8_t*>(std::memchr(p, needle[0], n - m + 1));
    if (!hit)
      return nullptr;
    if (std::memcmp(hit, needle, m) == 0)
      return hit;
    n -= static_cast<std::size_t>(hit - p) + 1;
    p = hit + 1;
  }
  return nullptr;
}

}  // namespace

int main() {
  Goals goals("varnholt_archive");
  wchar_t temp[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, temp);
  g_folder = std::wstring(temp) + L"varnholt-archive-bench\\";
  CreateDirectoryW(g_folder.c_str(), nullptr);
  AfxSetMessageBoxSuppressed(true);

  // Loading one end spectrum of 10 M samples.
  {
    using namespace archivefixture;
    const Bytes plain = Measurement(T(1), {OneSpectrum(10'000'000, false)});
    const Bytes packed = Measurement(T(1), {OneSpectrum(10'000'000, true)});
    WriteFileBytes(PathOf(L"spectrum0.rdt"), {&plain});
    WriteFileBytes(PathOf(L"spectrum1.rdt"), {&packed});
    CGtrExtraktor reader;
    reader.Initialisieren(true);
    std::vector<std::uint8_t> buffer;
    Harness harness(7, 1);
    const auto results = harness.RunTimedInTurn({
        {"one ReadFile of the chunk's bytes", [&] { return ReadWhole(PathOf(L"spectrum0.rdt"), buffer, true); }},
        {"loading the spectrum, record mode 0", [&] { return LoadOne(reader, PathOf(L"spectrum0.rdt")); }},
        {"loading the spectrum, record mode 1", [&] { return LoadOne(reader, PathOf(L"spectrum1.rdt")); }},
        {"one ReadFile into a buffer used before", [&] { return ReadWhole(PathOf(L"spectrum0.rdt"), buffer, false); }},
    });
    harness.Print();
    LoadOne(reader, PathOf(L"spectrum0.rdt"));
    if (!reader.CurveChunk() || reader.CurveChunk()->KurvenAnzahl() != 1 ||
        reader.CurveChunk()->KurveAt(0)->Kurve()->ILen() != 10'000'000)
      goals.Fail("the spectrum was not loaded whole");
    goals.AtMost("loading 10 M samples (mode 0) / one ReadFile", results[1].medianNs / results[0].medianNs, 2.0);
    goals.Report("loading 10 M samples (mode 1) / one ReadFile", results[2].medianNs / results[0].medianNs);
    goals.Report("loading 10 M samples (mode 0) / one ReadFile into a buffer used before",
                 results[1].medianNs / results[3].medianNs);
    DeleteFileW(PathOf(L"spectrum0.rdt").c_str());
    DeleteFileW(PathOf(L"spectrum1.rdt").c_str());
  }

  // The next main header behind 16 MB of garbage.
  {
    Bytes garbage(16u << 20);
    std::mt19937 random(7);
    for (auto& b : garbage)
      b = static_cast<std::uint8_t>(random());
    const Bytes tail = archivefixture::Measurement(archivefixture::T(1), {});
    WriteFileBytes(PathOf(L"garbage.rdt"), {&garbage, &tail});
    Bytes all = garbage;
    all.insert(all.end(), tail.begin(), tail.end());
    std::uint8_t pattern[8];
    StoreU32(pattern, 886221);
    StoreU32(pattern + 4, DTypeFromText("Gtr "));
    CGtrArchivDatei file;
    DWORD error = 0;
    file.Oeffnen(PathOf(L"garbage.rdt").c_str(), CGtrArchivDatei::Zugriff::Lesen, error);
    ULONGLONG found = 0;
    const std::uint8_t* hit = nullptr;
    Harness harness(15, 1);
    const auto results = harness.RunInTurn({
        {"memchr/memcmp search in memory", [&] { hit = SimpleMemmem(all.data(), all.size(), pattern, 8); DoNotOptimize(hit); }},
        {"SeekNextChunk over the file",
         [&] {
           file.Seek(0, CFile::begin);
           CGtrExtraktor::SeekNextChunk(886221, DTypeFromText("Gtr "), file);
           found = file.GetPosition();
         }},
    });
    harness.Print();
    if (found != garbage.size() || !hit || static_cast<std::size_t>(hit - all.data()) != garbage.size() + 8)
      goals.Fail("the header behind the garbage was not found");
    goals.AtMost("SeekNextChunk over 16 MB / search in memory", results[1].medianNs / results[0].medianNs, 10.0);
    file.Close();
    DeleteFileW(PathOf(L"garbage.rdt").c_str());
  }

  // Compacting 1 GB, every second measurement deleted.
  {
    using namespace archivefixture;
    const Bytes kept = Measurement(T(1), {OneSpectrum(256 * 1024 - 200, false)});
    const Bytes gone = Measurement(T(2), {OneSpectrum(256 * 1024 - 200, false)}, true);
    const int pairs = static_cast<int>((512u << 20) / kept.size());
    WriteFileBytes(PathOf(L"original.rdt"), {&kept, &gone}, pairs);
    WriteFileBytes(PathOf(L"kept.rdt"), {&kept}, pairs);
    CGtrExtraktor reader;
    reader.Initialisieren(true);
    Harness harness(3, 1);
    const auto results = harness.RunTimedInTurn({
        {"CopyFileW of the kept bytes",
         [&] {
           DeleteFileW(PathOf(L"copy.rdt").c_str());
           const auto start = Clock::now();
           CopyFileW(PathOf(L"kept.rdt").c_str(), PathOf(L"copy.rdt").c_str(), FALSE);
           return Nanoseconds(start);
         }},
        {"CopyFileW of the kept bytes, flushed to the disc",
         [&] {
           DeleteFileW(PathOf(L"copy.rdt").c_str());
           const auto start = Clock::now();
           CopyFileW(PathOf(L"kept.rdt").c_str(), PathOf(L"copy.rdt").c_str(), FALSE);
           AtRest(PathOf(L"copy.rdt"));
           return Nanoseconds(start);
         }},
        {"CopyFileW of the kept bytes, flushed, replacing a copy of the archive",
         [&] {
           CopyFileW(PathOf(L"original.rdt").c_str(), PathOf(L"target.rdt").c_str(), FALSE);
           AtRest(PathOf(L"target.rdt"));
           DeleteFileW(PathOf(L"copy.rdt").c_str());
           const auto start = Clock::now();
           CopyFileW(PathOf(L"kept.rdt").c_str(), PathOf(L"copy.rdt").c_str(), FALSE);
           AtRest(PathOf(L"copy.rdt"));
           MoveFileExW(PathOf(L"copy.rdt").c_str(), PathOf(L"target.rdt").c_str(),
                       MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
           return Nanoseconds(start);
         }},
        {"compacting the archive", [&] { return CompactCopy(reader, false); }},
        {"compacting the archive, until the old archive's space is given back",
         [&] { return CompactCopy(reader, true); }},
    });
    harness.Print();
    WIN32_FILE_ATTRIBUTE_DATA compacted{}, expected{};
    GetFileAttributesExW(PathOf(L"archive.rdt").c_str(), GetFileExInfoStandard, &compacted);
    GetFileAttributesExW(PathOf(L"kept.rdt").c_str(), GetFileExInfoStandard, &expected);
    if (compacted.nFileSizeLow != expected.nFileSizeLow || compacted.nFileSizeHigh != expected.nFileSizeHigh)
      goals.Fail("the compacted archive is not the kept measurements");
    goals.AtMost("compacting 1 GB, half deleted / CopyFileW of the kept bytes flushed",
                 results[3].medianNs / results[1].medianNs, 1.2);
    goals.Report("compacting 1 GB, half deleted / CopyFileW of the kept bytes",
                 results[3].medianNs / results[0].medianNs);
    goals.Report("compacting 1 GB, half deleted, until its old space is given back / CopyFileW of the kept bytes",
                 results[4].medianNs / results[0].medianNs);
    goals.Report("compacting 1 GB, half deleted / the same copy flushed and put in the archive's place",
                 results[3].medianNs / results[2].medianNs);
    for (const wchar_t* name : {L"original.rdt", L"kept.rdt", L"copy.rdt", L"target.rdt", L"archive.rdt"})
      DeleteFileW(PathOf(name).c_str());
  }
  RemoveDirectoryW(g_folder.c_str());
  return goals.Finish();
}
