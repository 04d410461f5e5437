// Digital pulse streams as the acquisition delivers them: the words of two
// blocks decoded by the TIS detector in the mode, rate and settings the
// first bytes pick, the words downsampled at a ratio from the input, and the
// encoder words turned into position hops against the pulses found. Every
// list found holds no more entries than its block has words, the
// downsampled words stay inside the count returned, and every hop list
// covers its block.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "undrava/DzPulsTisDetector.h"
#include "driver/FuzzTarget.h"

namespace FuzzPulsStream {

const unsigned kRates[] = {12000, 12500, 24000, 25000, 44100, 48000, 50000, 96000, 100000, 192000, 200000};

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = [] {
    AfxSetMessageBoxSuppressed(true);
    return true;
  }();
  (void)quiet;
  if (size < 4)
    return 0;
  const auto mode = static_cast<CYChannelDescriptionInterface::ETisMode>(data[0] % 8);
  const unsigned rate = kRates[data[1] % (sizeof kRates / sizeof kRates[0])];
  const unsigned pulses = 1 + (data[2] & 7);
  const unsigned divider = (data[2] >> 3) & 3;
  const bool lowHalf = (data[2] & 0x20) != 0;
  const bool zeroLength = (data[2] & 0x40) != 0;
  const float ratio = static_cast<float>(data[3]) / 128.0f;
  std::vector<unsigned long> words((size - 4) / 4);
  for (std::size_t i = 0; i < words.size(); ++i) {
    std::uint32_t word;
    std::memcpy(&word, data + 4 + 4 * i, 4);
    words[i] = word;
  }
  const std::size_t half = words.size() / 2;

  CDzPulsTisDetector detector(mode);
  detector.SetPulsteiler(divider);
  detector.SetAllowZeroLenPulses(zeroLength);
  detector.Restart(rate, pulses, lowHalf, CYChannelDescriptionInterface::tmNone);
  detector.SetMinPulsSamples(data[1] >> 4);
  CDzPulsListe list;
  const std::size_t blocks[2][2] = {{0, half}, {half, words.size() - half}};
  for (const auto& [first, count] : blocks) {
    const unsigned errors = detector.PulseSuchen(words.data() + first, count, 1, list);
    Fuzz::Check(errors <= count, "more error words than words");
    Fuzz::Check(list.size() <= count + 2, "a block gave more pulses than it has words");
  }

  // Downsampled into exactly the words the call may write, and a guard.
  float carry = static_cast<float>(data[1] & 15) / 16.0f;
  const float out = static_cast<float>(words.size()) * ratio + carry;
  std::vector<unsigned long> downsampled(ratio >= 1.0f ? words.size() + 1 : static_cast<std::size_t>(out) + 1,
                                         0xDEADBEEFul);
  const unsigned written = detector.Downsampling(words.data(), static_cast<unsigned>(words.size()),
                                                 downsampled.data(), 1, ratio, carry);
  Fuzz::Check(written + 1 <= downsampled.size(), "downsampling wrote more words than it may");
  Fuzz::Check(downsampled.back() == 0xDEADBEEFul, "downsampling wrote past its words");
  Fuzz::Check(ratio >= 1.0f || ratio <= 0.0f || (carry >= 0.0f && carry < 1.0f), "a downsampling carry out of range");

  CPositionPulseDetector positions;
  CFueGroeHopListe hops;
  for (const auto& [first, count] : blocks) {
    positions.process(words.data() + first, static_cast<unsigned>(count), 1, static_cast<float>(rate),
                      (data[0] & 8) != 0, hops, 1 + data[3], &list, 1.0f, 0.0f);
    std::uint64_t covered = 0;
    for (const CFueGroeHop& hop : hops.entries())
      covered += hop.NrSamples();
    Fuzz::Check(count == 0 || covered >= count, "a hop list does not cover its block");
  }
  return 0;
}

const Fuzz::CRegistration registration("pulsstream", FuzzOne);

}  // namespace FuzzPulsStream
