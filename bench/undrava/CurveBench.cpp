// Speed of the curve classes, checked as ratios measured in one run:
// element-wise curve arithmetic and GetYRange on 1 M and 10 M samples against
// the Hovrandi kernel doing the same work on the same buffer, and writing and
// reading a 10 M-sample record through a memory file that already has room
// against memcpy of the same bytes (a quantised record: of the samples it
// stands for). The ratios use the fastest round; a missed goal fails.
#include <cstdio>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include <hovrandi/VectorKernels.h>
#include <hovrandi/VectorStatistics.h>
#include <undrava/UndravaCore.h>

namespace {

struct CurvePair {
  const char* name;
  std::function<void()> curve;
  std::function<void()> kernel;
};

void Fill(CSigCurve& c, std::uint32_t seed, bool unitMagnitude) {
  std::mt19937 rng(seed);
  std::uniform_real_distribution<float> uni(-1.0f, 1.0f);
  float* v = c.FData();
  for (size_t i = 0; i < c.DLen(); ++i)
    v[i] = unitMagnitude ? (uni(rng) < 0.0f ? -1.0f : 1.0f) : uni(rng);
}

// Each case does its work twice, the second time undone, so that the values
// stay in range (no overflow, no denormals) over all rounds.
void ElementWise(bench::Goals& goals, size_t n, int rounds, long iterations) {
  CSigCurve a(n), b(n), ones(n);
  Fill(a, 1, false);
  Fill(b, 2, false);
  Fill(ones, 3, true);
  float* pa = a.FData();
  const float* pb = b.FData();
  float* po = ones.FData();
  float lo = 0.0f, hi = 0.0f;

  const std::vector<CurvePair> pairs = {
      {"*=", [&] { a *= -2.0f, a *= -0.5f; }, [&] { DVL::MulFloat(pa, n, -2.0f), DVL::MulFloat(pa, n, -0.5f); }},
      {"+= curve, -= curve", [&] { a += b, a -= b; },
       [&] { DVL::VectorAddVector(pa, 1, pb, 1, n, 1.0f), DVL::VectorAddVector(pa, 1, pb, 1, n, -1.0f); }},
      {"AddWithWeight", [&] { a.AddWithWeight(b, 0.5f), a.AddWithWeight(b, -0.5f); },
       [&] { DVL::VectorAddVector(pa, 1, pb, 1, n, 0.5f), DVL::VectorAddVector(pa, 1, pb, 1, n, -0.5f); }},
      {"Min", [&] { a.Min(b), a.Min(b); }, [&] { DVL::MinimizeVectors(pa, pb, n), DVL::MinimizeVectors(pa, pb, n); }},
      {"Max", [&] { a.Max(b), a.Max(b); }, [&] { DVL::MaximizeVectors(pa, pb, n), DVL::MaximizeVectors(pa, pb, n); }},
      {"Square (of +-1)", [&] { ones.Square(), ones.Square(); },
       [&] { DVL::Square(po, n, 1), DVL::Square(po, n, 1); }},
      {"GetYRange", [&] { a.GetYRange(lo, hi), a.GetYRange(lo, hi); },
       [&] { DVL::VectorMinMax(pa, n, 1, lo, hi), DVL::VectorMinMax(pa, n, 1, lo, hi); }},
  };

  bench::Harness harness(rounds, iterations);
  std::vector<double> curveNs, kernelNs;
  const std::string size = n >= 10'000'000 ? " 10 M" : " 1 M";
  for (const CurvePair& p : pairs) {
    kernelNs.push_back(harness.Run(std::string("kernel ") + p.name + size, [&] {
      p.kernel();
      bench::DoNotOptimize(pa);
    }).minNs);
    curveNs.push_back(harness.Run(std::string("curve ") + p.name + size, [&] {
      p.curve();
      bench::DoNotOptimize(pa);
    }).minNs);
  }
  bench::DoNotOptimize(&lo);
  harness.Print();
  std::printf("\n");
  for (size_t i = 0; i < pairs.size(); ++i)
    goals.AtMost(std::string("curve / kernel, ") + pairs[i].name + "," + size, curveNs[i] / kernelNs[i], 1.5);
  std::printf("\n");
}

void Records(bench::Goals& goals) {
  const size_t n = 10'000'000;
  CSigCurve curve(n);
  Fill(curve, 4, false);
  curve.SetName(L"bench");

  struct Mode {
    const char* name;
    bool quantised;
    double target;
  };
  for (const Mode& mode : {Mode{"mode 0", false, 1.5}, Mode{"mode 1", true, 3.0}}) {
    curve.SetFileCompression(mode.quantised);
    CMemFile sizing;
    curve.WriteToFile(sizing, 2);
    const UINT recordBytes = static_cast<UINT>(sizing.GetLength());
    std::vector<BYTE> record(recordBytes);
    sizing.SeekToBegin();
    sizing.Read(record.data(), recordBytes);

    CMemFile out(1024 * 1024);
    out.SetLength(recordBytes);  // room for the record before the first write
    CMemFile in(record.data(), recordBytes);
    CSigCurve back(n);  // a block large enough, as when curves are refilled
    std::vector<BYTE> recordCopy(recordBytes);
    std::vector<BYTE> sampleCopy(n * sizeof(float));

    bench::Harness harness(11, 4);
    const double recordCopyNs = harness.Run(std::string("memcpy record bytes, ") + mode.name, [&] {
      std::memcpy(recordCopy.data(), record.data(), recordBytes);
      bench::DoNotOptimize(recordCopy.data());
    }).minNs;
    const double sampleCopyNs = harness.Run("memcpy 40 MB of samples", [&] {
      std::memcpy(sampleCopy.data(), curve.FData(), n * sizeof(float));
      bench::DoNotOptimize(sampleCopy.data());
    }).minNs;
    const double writeNs = harness.Run(std::string("WriteToFile 10 M, ") + mode.name, [&] {
      out.SeekToBegin();
      curve.WriteToFile(out, 2);
    }).minNs;
    const double readNs = harness.Run(std::string("ReadFromFile 10 M, ") + mode.name, [&] {
      in.SeekToBegin();
      back.ReadFromFile(in, 2);
      bench::DoNotOptimize(back.FData());
    }).minNs;
    harness.Print();
    std::printf("\n%-24s %20s %20s\n", mode.name, "/ memcpy of record", "/ memcpy of samples");
    std::printf("%-24s %20.2f %20.2f\n", "write", writeNs / recordCopyNs, writeNs / sampleCopyNs);
    std::printf("%-24s %20.2f %20.2f\n", "read", readNs / recordCopyNs, readNs / sampleCopyNs);
    // A quantised record is smaller than its samples: it is measured against
    // moving the samples it stands for.
    const double baselineNs = mode.quantised ? sampleCopyNs : recordCopyNs;
    const char* baseline = mode.quantised ? "memcpy of the samples" : "memcpy of the record";
    goals.AtMost(std::string("write / ") + baseline + ", " + mode.name, writeNs / baselineNs, mode.target);
    goals.AtMost(std::string("read / ") + baseline + ", " + mode.name, readNs / baselineNs, mode.target);
    std::printf("\n");
  }
}

}  // namespace

int main() {
  bench::Goals goals("undrava_curves");
  ElementWise(goals, 1'000'000, 21, 20);
  ElementWise(goals, 10'000'000, 11, 2);
  Records(goals);
  return goals.Finish();
}
