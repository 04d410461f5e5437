// The end-spectrum container's two figures, each against a baseline in the
// same run: reading 1,000 end spectra of 4,096 samples (16 MB) into the
// stores of the previous read (goal: at most twice one read of the same
// bytes into memory plus a memcpy), and the allocations of writing one
// measurement after another (goal: constant from the second measurement
// on). The container's sources are compiled into this program, so that the
// counting operator new below sees what they allocate.
#include <framework/FrameworkCore.h>

#include <varnholt/format/EndSpectra.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <vector>

#include "BenchHarness.h"

namespace {

std::atomic<long> g_allocations{0};

constexpr int kSpectra = 1000;
constexpr int kSamples = 4096;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

CSigCurveExt Spectrum(int seed) {
  CSigCurveExt curve(kSamples);
  for (int i = 0; i < kSamples; ++i)
    curve.SetAt(static_cast<size_t>(i), static_cast<float>((i * 7 + seed) % 1000) * 0.01f);
  curve.SetXMinMax(0.0f, 10000.0f);
  curve.ResetVMinMax();
  curve.SetXUnit(L"Hz");
  curve.SetYUnit(L"V");
  // Stored as they are: 16 MB for the 1,000 spectra.
  curve.SetFileCompression(false);
  return curve;
}

CString Numbered(const wchar_t* stem, int i) {
  CString text;
  text.Format(L"%s%d", stem, i);
  return text;
}

// Fills one measurement: every spectrum of the list, through the store the
// container hands out.
void FillMeasurement(CGtrCurveStore& spectra, const std::vector<CString>& channels, const CSigCurveExt& spectrum) {
  for (const CString& channel : channels)
    spectra.LiefereMccZu(L"Run", channel, L"Shaft", L"Spectrum", L"Max", L"ACC")->FillDataContent(&spectrum, nullptr);
}

}  // namespace

void* operator new(std::size_t n) {
  g_allocations.fetch_add(1, std::memory_order_relaxed);
  if (void* p = std::malloc(n ? n : 1))
    return p;
  throw std::bad_alloc();
}
void* operator new[](std::size_t n) { return operator new(n); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }

int main() {
  Goals goals("varnholt_curves");
  std::vector<CString> channels;
  for (int i = 0; i < kSpectra; ++i)
    channels.push_back(Numbered(L"C", i));
  const CSigCurveExt spectrum = Spectrum(1);

  // The bytes of one measurement's end spectra.
  CMemFile written(1 << 20);
  {
    CGtrCurveStore spectra;
    spectra.Create(L"MesskurvenStore", nullptr);
    FillMeasurement(spectra, channels, spectrum);
    spectra.WriteChunk(written, 1);
    spectra.CStoreModule::EndChunk(written);
  }
  const auto size = static_cast<UINT>(written.GetLength());
  std::vector<BYTE> bytes(size), copy(size);
  written.SeekToBegin();
  written.Read(bytes.data(), size);
  std::printf("%d end spectra of %d samples: %u bytes\n", kSpectra, kSamples, size);

  {
    CMemFile file(bytes.data(), size);
    CGtrCurveStore spectra;
    spectra.Create(L"MesskurvenStore", nullptr);
    Harness harness(9, 1);
    const auto results = harness.RunInTurn({
        {"read the bytes into memory plus a memcpy",
         [&] {
           file.SeekToBegin();
           file.Read(copy.data(), size);
           std::memcpy(bytes.data(), copy.data(), size);
           DoNotOptimize(bytes.data());
         }},
        // For scale: the curve records alone, one record read 1,000 times.
        {"read 1,000 curve records",
         [&] {
           static CSigCurveExt curve;
           static std::vector<BYTE> record = [&] {
             CMemFile f;
             spectrum.WriteToFile(f, 2);
             std::vector<BYTE> r(static_cast<size_t>(f.GetLength()));
             f.SeekToBegin();
             f.Read(r.data(), static_cast<UINT>(r.size()));
             return r;
           }();
           CMemFile one(record.data(), static_cast<UINT>(record.size()));
           for (int i = 0; i < kSpectra; ++i) {
             one.SeekToBegin();
             curve.Resize(0);
             curve.ReadFromFile(one, 2);
           }
           DoNotOptimize(&curve);
         }},
        {"read 1,000 end spectra into the stores",
         [&] {
           file.SeekToBegin();
           if (spectra.ReadChunk(file) != 1 || spectra.KurvenAnzahl() != kSpectra)
             goals.Fail("the end spectra did not read");
           DoNotOptimize(&spectra);
         }},
    });
    harness.Print();
    goals.AtMost("reading end spectra / read and memcpy", results[2].medianNs / results[0].medianNs, 2.0);
  }

  // Writing one measurement after another with the same container.
  {
    CGtrCurveStore spectra;
    spectra.Create(L"MesskurvenStore", nullptr);
    CMemFile file(size + (1 << 20));
    long perMeasurement[5] = {};
    for (long& count : perMeasurement) {
      const long before = g_allocations.load();
      FillMeasurement(spectra, channels, spectrum);
      spectra.InhaltBereinigen();
      file.SeekToBegin();
      spectra.WriteChunk(file, 1);
      spectra.CStoreModule::EndChunk(file);
      // The next measurement starts from the reuse list.
      spectra.ListeLeeren();
      count = g_allocations.load() - before;
    }
    for (int i = 0; i < 5; ++i)
      std::printf("measurement %d: %ld allocations\n", i + 1, perMeasurement[i]);
    goals.Report("allocations of the second measurement", static_cast<double>(perMeasurement[1]), "");
    goals.AtMost("allocations of the fifth measurement beyond the second",
                 static_cast<double>(perMeasurement[4] - perMeasurement[1]), 0.0, "");
  }
  return goals.Finish();
}
