// Speed of the pulse search and the pulse list, checked as ratios measured
// in one run: the analog search over 10 M samples against a plain loop that
// takes minimum, maximum and sum of the same samples (target: at most 3);
// the list path (search, average, shift, write, read) per pulse at 10 M
// pulses against 1 M (at most 1.3); and standard TIS decoding of 10 M words
// against a plain loop that tests their edge bits (at most 3). The ratios
// use the fastest round; a missed goal fails.
#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include <undrava/UndravaCore.h>

namespace {

std::vector<float> SquareWave(size_t period, size_t length) {
  std::vector<float> signal(length);
  for (size_t i = 0; i < length; ++i)
    signal[i] = (i % period) < period / 2 ? 0.05f : 0.95f;
  return signal;
}

void Search(bench::Goals& goals) {
  const size_t n = 10'000'000;
  const std::vector<float> signal = SquareWave(100, n);
  bench::Harness harness(7, 1);
  float stats[3] = {};
  const double plain = harness.Run("min, max and sum, 10 M samples", [&] {
    float lo = signal[0], hi = signal[0];
    double sum = 0.0;
    for (float x : signal) {
      lo = std::min(lo, x);
      hi = std::max(hi, x);
      sum += x;
    }
    stats[0] = lo;
    stats[1] = hi;
    stats[2] = static_cast<float>(sum);
    bench::DoNotOptimize(stats);
  }).minNs;
  CDzPulsDetektor detector;
  CDzPulsListe list;
  const double search = harness.Run("PulseSuchen, 10 M samples", [&] {
    detector.PulseSuchen(signal.data(), n, list, 1);
    bench::DoNotOptimize(list.entries().data());
  }).minNs;
  harness.Print();
  std::printf("\n");
  goals.AtMost("PulseSuchen / min, max and sum, 10 M samples", search / plain, 3.0);
  std::printf("\n");
}

// One block of pulses through the whole list path; the buffers are the
// caller's and keep their room from round to round.
struct ListPath {
  explicit ListPath(size_t pulses) : signal(SquareWave(4, 4 * pulses)) { detector.PulsMinLenSetzen(1); }

  void Run() {
    const auto length = static_cast<unsigned>(signal.size());
    detector.PulseSuchen(signal.data(), signal.size(), list, 1);
    list.CalcAverPulsF(50000.0f);
    list.ShiftPulses(7, length, carry);
    image.resize(static_cast<size_t>(list.length()));
    list.write(image.data());
    received.read(image.data(), image.size());
    bench::DoNotOptimize(received.entries().data());
  }

  std::vector<float> signal;
  CDzPulsDetektor detector;
  CDzPulsListe list, carry, received;
  std::vector<unsigned char> image;
};

void ListPathPerPulse(bench::Goals& goals) {
  bench::Harness harness(5, 1);
  const size_t sizes[2] = {1'000'000, 10'000'000};
  double perPulse[2];
  for (int s = 0; s < 2; ++s) {
    ListPath path(sizes[s]);
    perPulse[s] = harness.Run(s == 0 ? "list path, 1 M pulses" : "list path, 10 M pulses", [&] { path.Run(); }).minNs /
                  static_cast<double>(sizes[s]);
  }
  harness.Print();
  std::printf("\n");
  goals.AtMost("list path per pulse, 10 M / 1 M pulses", perPulse[1] / perPulse[0], 1.3);
  std::printf("\n");
}

void TisDecoding(bench::Goals& goals) {
  const size_t n = 10'000'000;
  std::vector<unsigned long> words(n, 0);
  for (size_t i = 50; i < n; i += 100)
    words[i] = ((128ul << 8) | 0xA0) << 16;
  bench::Harness harness(7, 1);
  size_t edges = 0;
  const double plain = harness.Run("edge bits tested, 10 M words", [&] {
    size_t found = 0;
    for (unsigned long w : words)
      found += ((w >> 16) & 0xA0) == 0xA0;
    edges = found;
    bench::DoNotOptimize(&edges);
  }).minNs;
  CDzPulsTisDetector detector(CYChannelDescriptionInterface::tmTis24);
  detector.Restart(50000, 1, false, CYChannelDescriptionInterface::tmNone);
  CDzPulsListe list;
  const double decoded = harness.Run("standard TIS decoding, 10 M words", [&] {
    detector.PulseSuchen(words.data(), n, 1, list);
    bench::DoNotOptimize(list.entries().data());
  }).minNs;
  harness.Print();
  std::printf("\n");
  goals.AtMost("standard TIS decoding / edge bits tested, 10 M words", decoded / plain, 3.0);
}

}  // namespace

int main() {
  bench::Goals goals("undrava_pulses");
  Search(goals);
  ListPathPerPulse(goals);
  TisDecoding(goals);
  return goals.Finish();
}
