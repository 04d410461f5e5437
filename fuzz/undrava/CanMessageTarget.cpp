// CAN messages in a word stream: four bytes choose the group length, the
// stride, the start word and the rate factor; the words are the input's
// last whole words (so that they end where the input ends). Every message
// found lies in the block and is decoded, the wave editor curve is marked on
// a copy, and the channel is reduced to a lower rate.
#include <framework/FrameworkCore.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "undrava/CanMessage.h"
#include "undrava/CanMessageDecoder.h"
#include "driver/FuzzTarget.h"

namespace FuzzCanMessage {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size < 4)
    return 0;
  const unsigned group = 1 + (data[0] & 3u);
  const unsigned stride = group + (data[1] & 7u);
  const unsigned start = data[2] % stride;
  const float factor = 1.0f + static_cast<float>(data[3] & 15u) * 0.75f;
  const std::size_t nWords = (size - 4) / 4;
  const auto* words = reinterpret_cast<const std::uint32_t*>(data + size - 4 * nWords);
  if (nWords < start + group)
    return 0;
  const auto frames = static_cast<unsigned>((nWords - start - group) / stride + 1);
  const unsigned total = frames * group;

  CCanMessageFinder finder;
  CCanMessageDecoderDemo decoder;
  decoder.AppSignalBekanntmachen(1, L"fuzz");
  decoder.StartDecoderSession();
  finder.StartSearchBlock(words, frames, static_cast<int>(start), group, stride);
  unsigned found = 0;
  unsigned longest = 0;
  unsigned next = 0;
  while (finder.FindNextMessage()) {
    const CanMessageBlock_s& message = finder.Message();
    const unsigned length = message.Length();
    Fuzz::Check(length >= 1 && length <= 64, "a message with an invalid length");
    Fuzz::Check(finder.SamplePos() >= next, "messages out of order or overlapping");
    const unsigned used = CCanMessageFinder::MessageWords(length);
    Fuzz::Check(finder.SamplePos() + used <= total, "a message beyond the block");
    for (unsigned w = used; w < CanMessageBlock_s::kWords; ++w)
      Fuzz::Check(message.words[w] == 0, "words behind a message not empty");
    next = finder.SamplePos() + used;
    decoder.DecodeCanMessage(message);
    longest = std::max(longest, length);
    Fuzz::Check(++found <= total / 3, "more messages than the block holds");
  }
  Fuzz::Check(decoder.MaxMessageLen() == longest, "the longest payload was not noted");

  std::vector<float> curve(nWords);
  std::memcpy(curve.data(), words, nWords * 4);
  const unsigned marked = finder.GenerateWavEditorCurve(curve.data(), frames, static_cast<int>(start), group, stride);
  Fuzz::Check(marked <= total / 3, "more marks than the block holds");

  // The reduction reads one word a frame.
  CCanMessageCompressor compressor;
  const auto count = static_cast<unsigned>((nWords - 1) / stride + 1);
  float phase = static_cast<float>(data[2]) / 256.0f;
  const auto expected = static_cast<unsigned>(static_cast<float>(count) / factor + phase);
  std::vector<float> out(2 * static_cast<std::size_t>(expected) + 2);
  const unsigned nOut = compressor.CanDownsampling(out.data(), 2, reinterpret_cast<const float*>(words), count, stride,
                                                   factor, phase);
  Fuzz::Check(nOut == expected, "another number of outputs than the rate gives");
  Fuzz::Check(phase >= 0.0f && phase < 1.0f, "a phase outside [0, 1)");
  return 0;
}

const Fuzz::CRegistration registration("canmessage", FuzzOne, {"\x55\x00\x08\xAA", "\x55\xFF\x40\xAA", "\x55\x12\x0C\xAA"},
                                       1024);

}  // namespace FuzzCanMessage
