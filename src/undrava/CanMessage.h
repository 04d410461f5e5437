// CAN bus messages recorded as an extra channel of a sample stream: the
// message block laid into the channel's 32-bit words, the search for blocks
// in a (possibly interleaved) word stream, their marking in a curve for a
// wave editor, and the reduction of such a channel to a lower sample rate
// that keeps every message whole.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <utility>

// Word 0: byte 0 start magic 0x55, byte 1 not interpreted, byte 2 payload
// length 1..64, byte 3 data magic 0xAA. Word 1 is carried as it stands;
// words 2..17 hold the payload, four bytes a word.
struct CanMessageBlock_s {
  static constexpr unsigned kWords = 18;
  static constexpr std::uint32_t kEmptyHeader = 0xAA00FF55u;

  std::uint32_t words[kWords];

  unsigned Length() const { return (words[0] >> 16) & 0xFFu; }
};

class UNDRAVA_API CCanMessageFinder {
public:
  // The header with bytes 1 and 2 masked out.
  static constexpr std::uint32_t magic_pattern = 0xAA000055u;
  static constexpr std::uint32_t magic_mask = 0xFF0000FFu;

  // The empty block, stride 1, everything else 0.
  CCanMessageFinder();

  // frames of the stream, stride words apart, each with groupLength words of
  // the channel; the channel's first word is data[start].
  void StartSearchBlock(const std::uint32_t* data, unsigned frames, int start, unsigned groupLength,
                        unsigned stride);
  bool FindNextMessage();

  const CanMessageBlock_s& Message() const { return m_block; }
  // In channel words from the start of the search block.
  unsigned SamplePos() const { return m_samplePos; }
  unsigned Remaining() const { return m_remaining; }

  // Overwrites the words of every message (with both magic bytes) with 1.0
  // (classic CAN, at most 8 bytes) or 1.5 (CAN FD); returns the count.
  unsigned GenerateWavEditorCurve(float* data, unsigned frames, int start, unsigned groupLength, unsigned stride);

  // The number of stream words a message of this payload length occupies.
  static unsigned MessageWords(unsigned length) { return (length + 3) / 4 + 2; }

protected:
  // (word count, pointer behind): copies the message starting at the read position.
  std::pair<unsigned, const std::uint32_t*> IsValidMessageData(const std::uint32_t* at);
  // (word count, pointer behind): marks the message starting at the read position.
  std::pair<unsigned, float*> MarkMessageData(float* at);
  // Pointer behind the next marked message, or null at the end of the block.
  float* MarkNextMessage(float* at);
  void ResetMessageBlock();

private:
  // The word at the read position, then the read position one word on
  // (across the gap to the next frame at the end of a group).
  std::uint32_t TakeWord();
  void SkipWord();
  // A header by its length byte alone (0 when it is none).
  static unsigned HeaderWords(std::uint32_t word);

  CanMessageBlock_s m_block;
  unsigned m_samplePos = 0;
  unsigned m_stride = 1;
  unsigned m_total = 0;
  const std::uint32_t* m_read = nullptr;
  unsigned m_groupLength = 0;
  unsigned m_indexInGroup = 0;
  unsigned m_remaining = 0;
};

class UNDRAVA_API CCanMessageCompressor : public CCanMessageFinder {
public:
  // The CAN channel of count frames (one word each, frames stride words
  // apart) into every outStride-th float of out at the rate reduced by
  // factor; every message stays whole. Returns the output samples.
  unsigned CanDownsampling(float* out, unsigned outStride, const float* words, unsigned count, unsigned stride,
                           float factor, float& phase);
};
