#include "undrava/CanMessage.h"

#include <cmath>
#include <cstring>

CCanMessageFinder::CCanMessageFinder() { ResetMessageBlock(); }

void CCanMessageFinder::ResetMessageBlock() {
  std::memset(&m_block, 0, sizeof m_block);
  m_block.words[0] = CanMessageBlock_s::kEmptyHeader;
}

void CCanMessageFinder::StartSearchBlock(const std::uint32_t* data, unsigned frames, int start,
                                         unsigned groupLength, unsigned stride) {
  m_read = data + start;
  m_stride = stride;
  m_groupLength = groupLength;
  m_indexInGroup = 0;
  m_total = m_remaining = frames * groupLength;
}

unsigned CCanMessageFinder::HeaderWords(std::uint32_t word) {
  const unsigned length = (word >> 16) & 0xFFu;
  return word != 0 && length >= 1 && length <= 64 ? MessageWords(length) : 0;
}

// Moves on without reading: the position behind the last word of a block
// is never read.
void CCanMessageFinder::SkipWord() {
  ++m_read;
  --m_remaining;
  if (++m_indexInGroup >= m_groupLength) {
    m_read += static_cast<std::ptrdiff_t>(m_stride) - static_cast<std::ptrdiff_t>(m_groupLength);
    m_indexInGroup = 0;
  }
}

std::uint32_t CCanMessageFinder::TakeWord() {
  const std::uint32_t word = *m_read;
  SkipWord();
  return word;
}

std::pair<unsigned, const std::uint32_t*> CCanMessageFinder::IsValidMessageData(const std::uint32_t*) {
  const unsigned count = HeaderWords(*m_read);
  ResetMessageBlock();
  m_samplePos = m_total - m_remaining;
  for (unsigned w = 0; w < count; ++w)
    m_block.words[w] = TakeWord();
  return {count, m_read};
}

bool CCanMessageFinder::FindNextMessage() {
  while (m_remaining >= 2) {
    const unsigned count = HeaderWords(*m_read);
    if (count) {
      if (count > m_remaining)
        break;
      IsValidMessageData(m_read);
      return true;
    }
    SkipWord();
  }
  m_remaining = 0;
  return false;
}

std::pair<unsigned, float*> CCanMessageFinder::MarkMessageData(float*) {
  std::uint32_t header;
  std::memcpy(&header, m_read, sizeof header);
  const unsigned count = HeaderWords(header);
  const float mark = ((header >> 16) & 0xFFu) <= 8 ? 1.0f : 1.5f;
  for (unsigned w = 0; w < count; ++w) {
    // The read position walks the same words as floats.
    float* word = const_cast<float*>(reinterpret_cast<const float*>(m_read));
    *word = mark;
    SkipWord();
  }
  return {count, const_cast<float*>(reinterpret_cast<const float*>(m_read))};
}

float* CCanMessageFinder::MarkNextMessage(float*) {
  while (m_remaining >= 2) {
    std::uint32_t word;
    std::memcpy(&word, m_read, sizeof word);
    const unsigned count = (word & magic_mask) == magic_pattern ? HeaderWords(word) : 0;
    if (count) {
      if (count > m_remaining)
        break;
      return MarkMessageData(nullptr).second;
    }
    SkipWord();
  }
  m_remaining = 0;
  return nullptr;
}

unsigned CCanMessageFinder::GenerateWavEditorCurve(float* data, unsigned frames, int start, unsigned groupLength,
                                                   unsigned stride) {
  if (!data)
    return 0;
  // The same buffer, walked as words; the marks are written through floats.
  StartSearchBlock(reinterpret_cast<const std::uint32_t*>(data), frames, start, groupLength, stride);
  unsigned marked = 0;
  while (MarkNextMessage(nullptr))
    ++marked;
  return marked;
}

unsigned CCanMessageCompressor::CanDownsampling(float* out, unsigned outStride, const float* words, unsigned count,
                                                unsigned stride, float factor, float& phase) {
  const float exact = static_cast<float>(count) / factor + phase;
  const unsigned nOut = exact > 0.0f ? static_cast<unsigned>(exact) : 0;
  for (unsigned j = 0; j < nOut; ++j)
    out[static_cast<size_t>(j) * outStride] = 0.0f;
  StartSearchBlock(reinterpret_cast<const std::uint32_t*>(words), count, 0, 1, stride);
  const float place = 1.0f - phase;
  const unsigned kWords = CanMessageBlock_s::kWords;
  auto write = [&](unsigned at) {
    for (unsigned w = 0; w < kWords; ++w)
      std::memcpy(&out[static_cast<size_t>(at + w) * outStride], &Message().words[w], sizeof(float));
  };
  bool any = false;
  bool lastFits = true;
  unsigned previous = 0;
  while (FindNextMessage()) {
    const float position = static_cast<float>(SamplePos()) / factor + place;
    unsigned at = position > 0.0f ? static_cast<unsigned>(position) : 0;
    if (any && at < previous + kWords)
      at = previous + kWords;
    any = true;
    previous = at;
    lastFits = nOut >= kWords && at <= nOut - kWords;
    if (lastFits)
      write(at);
  }
  // The block holds the last message found: it ends with the last output
  // sample when there is room that no message took.
  if (any && !lastFits && nOut >= kWords && out[static_cast<size_t>(nOut - kWords) * outStride] == 0.0f)
    write(nOut - kWords);
  phase = exact - std::floor(exact);
  return nOut;
}
