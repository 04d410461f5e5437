#include "varnholt/index/MessungReferenzPlaetze.h"

#include <algorithm>
#include <mutex>

namespace {

struct MrpBehalten {
  std::mutex lock;
  void* data = nullptr;
  std::size_t bytes = 0;
  ~MrpBehalten() { ::operator delete(data); }
};

MrpBehalten& MrpBlock() {
  static MrpBehalten block;
  return block;
}

}  // namespace

CSortierPuffer::CSortierPuffer(std::size_t bytes) {
  MrpBehalten& block = MrpBlock();
  if (bytes <= kBehalten && block.lock.try_lock()) {
    if (block.bytes < bytes) {
      ::operator delete(block.data);
      block.data = nullptr;
      block.bytes = 0;
      try {
        block.data = ::operator new(bytes);
      } catch (...) {
        block.lock.unlock();
        throw;
      }
      block.bytes = bytes;
    }
    m_data = block.data;
    m_kept = true;
    return;
  }
  m_data = ::operator new(bytes);
}

CSortierPuffer::~CSortierPuffer() {
  if (m_kept)
    MrpBlock().lock.unlock();
  else
    ::operator delete(m_data);
}

void SortiereNachOberenBits(std::uint64_t* values, std::uint64_t* spare, std::size_t count) {
  // Short lists: the four counting passes would cost more than the sort.
  if (count < 256) {
    std::sort(values, values + count);
    return;
  }
  // One byte of the upper half per pass, lowest first; a byte that every
  // value shares needs no pass.
  std::size_t counts[4][256] = {};
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t v = values[i];
    ++counts[0][(v >> 32) & 0xFF];
    ++counts[1][(v >> 40) & 0xFF];
    ++counts[2][(v >> 48) & 0xFF];
    ++counts[3][v >> 56];
  }
  std::uint64_t* from = values;
  std::uint64_t* to = spare;
  for (int pass = 0; pass < 4; ++pass) {
    std::size_t* bucket = counts[pass];
    const int shift = 32 + 8 * pass;
    if (bucket[(from[0] >> shift) & 0xFF] == count)
      continue;
    std::size_t start = 0;
    for (int b = 0; b < 256; ++b) {
      const std::size_t n = bucket[b];
      bucket[b] = start;
      start += n;
    }
    for (std::size_t i = 0; i < count; ++i) {
      const std::uint64_t v = from[i];
      to[bucket[(v >> shift) & 0xFF]++] = v;
    }
    std::swap(from, to);
  }
  if (from != values)
    std::copy(from, from + count, values);
}
