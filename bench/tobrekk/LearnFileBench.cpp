// Loading a learn-table image from a file on disk: 50,000 learned single
// values, 20,000 scalar-track points in 100 tracks and 1,000 learned curves
// of 2,048 samples, against one ReadFile of the same bytes. Goal: the load
// takes at most four times the plain read; the single values alone (an
// image of their own, against its own plain read) are printed.
#include <framework/FrameworkCore.h>

#include <tobrekk/tobrekk.h>

#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

constexpr int kSingleValues = 50000;
constexpr int kTracks = 100;
constexpr int kPointsPerTrack = 200;
constexpr int kCurves = 1000;
constexpr std::uint32_t kSamples = 2048;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

std::wstring TempPath(const wchar_t* name) {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"lumetra_bench_" + name + L"_" + std::to_wstring(GetCurrentProcessId()) + L".ma";
}

QClavis Key(int i) { return QClavis(1, 1001, i / 1000, -1, i % 1000, -1); }

TobrekkSigCurve Curve(float offset) {
  std::vector<float> samples(kSamples);
  for (std::uint32_t i = 0; i < kSamples; ++i)
    samples[i] = offset + static_cast<float>(i % 97);
  TobrekkSigCurve curve;
  curve.ImportData(samples.data(), kSamples, 0.5f, CMeasuringUnit(cuHertz), CMeasuringUnit(cuVolt));
  return curve;
}

void FillSingleValues(CTobrekkLearnStore& learn) {
  for (int i = 0; i < kSingleValues; ++i)
    learn.LearnedSingleValue()[Key(i)] = TobrekkLearnSValue(-1, 5, 1, static_cast<float>(i), 2.0f * i);
}

void FillTracksAndCurves(CTobrekkValueStore& values, CTobrekkLearnStore& learn) {
  for (int t = 0; t < kTracks; ++t) {
    const int track = static_cast<int>(values.TrackScalarStore().GenerateKeyOfPalvorn(Key(t)));
    for (int p = 0; p < kPointsPerTrack; ++p)
      learn.LearnedScalarTrack()[QIdx1(track)][p] = TobrekkLearnSValue(-1, 3, 1, 1.0f * p, 2.0f * p);
  }
  for (int c = 0; c < kCurves; ++c) {
    TobrekkLearnCurve curve;
    curve.Average() = Curve(static_cast<float>(c));
    curve.SqAverage() = Curve(2.0f * static_cast<float>(c));
    curve.Count() = 4;
    learn.LearnedSigCurveMap()[Key(c)] = curve;
  }
}

void WriteImage(const CTobrekkLearnStore& learn, const std::wstring& path) {
  CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
  learn.WriteLearnTables(out);
}

// The image's load and one ReadFile of its bytes, in turn.
std::vector<bench::Result> Measure(Harness& harness, const std::wstring& path, CTobrekkLearnStore& learn,
                                   bool& copied, bool& loaded) {
  CFile file(path.c_str(), CFile::modeRead | CFile::shareDenyNone);
  std::vector<unsigned char> bytes(static_cast<std::size_t>(file.GetLength()));
  const HANDLE handle =
      CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING, 0, nullptr);
  auto results = harness.RunInTurn({
      {"one ReadFile of the bytes",
       [&] {
         SetFilePointer(handle, 0, nullptr, FILE_BEGIN);
         DWORD got = 0;
         copied = ReadFile(handle, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                  got == bytes.size() && copied;
         DoNotOptimize(bytes.data());
       }},
      {"learn-table image loaded",
       [&] {
         file.SeekToBegin();
         loaded = learn.ReadAndTranslateLearnTables(file) && loaded;
         DoNotOptimize(&learn);
       }},
  });
  CloseHandle(handle);
  return results;
}

}  // namespace

int main() {
  Goals goals("tobrekk_learnfile");
  const std::wstring fullPath = TempPath(L"learn_full");
  const std::wstring singlePath = TempPath(L"learn_single");
  {
    CTobrekkValueStore values;
    CTobrekkLearnStore learn(values, -1);
    FillSingleValues(learn);
    WriteImage(learn, singlePath);
    FillTracksAndCurves(values, learn);
    WriteImage(learn, fullPath);
  }

  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  bool copied = true;
  bool loaded = true;
  Harness harness(7, 1);
  const auto full = Measure(harness, fullPath, learn, copied, loaded);
  if (learn.LearnedSingleValue().size() != static_cast<std::size_t>(kSingleValues) ||
      learn.LearnedScalarTrack().points() != static_cast<std::uint64_t>(kTracks * kPointsPerTrack) ||
      learn.LearnedSigCurveMap().size() != static_cast<std::size_t>(kCurves))
    goals.Fail("the image did not load whole");
  const auto single = Measure(harness, singlePath, learn, copied, loaded);
  harness.Print();
  DeleteFileW(fullPath.c_str());
  DeleteFileW(singlePath.c_str());

  if (!copied)
    goals.Fail("a ReadFile failed");
  if (!loaded)
    goals.Fail("an image did not load");
  goals.AtMost("loading the learn-table image / one ReadFile of its bytes", full[1].medianNs / full[0].medianNs, 4.0);
  goals.Report("loading 50,000 learned single values / one ReadFile of their bytes",
               single[1].medianNs / single[0].medianNs);
  return goals.Finish();
}
