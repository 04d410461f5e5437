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
  SortiereNachBits(values, spare, count, 32, 32);
}

namespace {

// One stable counting pass by the byte at bit at: from to to. bucket holds
// the byte's counts and is left with the ends of the buckets.
void MrpVerteilen(const std::uint64_t* from, std::uint64_t* to, std::size_t count, int at, std::uint32_t* bucket) {
  std::uint32_t start = 0;
  for (int b = 0; b < 256; ++b) {
    const std::uint32_t n = bucket[b];
    bucket[b] = start;
    start += n;
  }
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t v = from[i];
    to[bucket[(v >> at) & 0xFF]++] = v;
  }
}

// Lowest byte first over the bytes at the bits in ats; a byte that every
// value shares needs no pass. The result ends in values.
void MrpVonUnten(std::uint64_t* values, std::uint64_t* spare, std::size_t count, const int* ats, int passes) {
  std::uint32_t counts[8][256];
  std::fill(counts[0], counts[0] + 256 * passes, 0u);
  for (std::size_t i = 0; i < count; ++i) {
    const std::uint64_t v = values[i];
    for (int pass = 0; pass < passes; ++pass)
      ++counts[pass][(v >> ats[pass]) & 0xFF];
  }
  std::uint64_t* from = values;
  std::uint64_t* to = spare;
  for (int pass = 0; pass < passes; ++pass) {
    if (counts[pass][(from[0] >> ats[pass]) & 0xFF] == count)
      continue;
    MrpVerteilen(from, to, count, ats[pass], counts[pass]);
    std::swap(from, to);
  }
  if (from != values)
    std::copy(from, from + count, values);
}

}  // namespace

void SortiereNachBits(std::uint64_t* values, std::uint64_t* spare, std::size_t count, int shift, int bits) {
  // Short lists: the counting passes would cost more than the sort.
  if (count < 256) {
    std::sort(values, values + count);
    return;
  }
  int ats[8];
  const int passes = bits <= 0 ? 0 : std::min((bits + 7) / 8, (64 - shift + 7) / 8);
  for (int pass = 0; pass < passes; ++pass)
    ats[pass] = shift + 8 * pass;
  // A long list goes to memory and back in every pass: it is split by its
  // highest byte once, into parts that fit the processor's cache, and each
  // part is sorted by the lower bytes there.
  constexpr std::size_t kLang = std::size_t(1) << 16;
  if (count < kLang || passes < 2) {
    MrpVonUnten(values, spare, count, ats, passes);
    return;
  }
  const int top = ats[passes - 1];
  std::uint32_t bucket[256] = {};
  for (std::size_t i = 0; i < count; ++i)
    ++bucket[(values[i] >> top) & 0xFF];
  if (bucket[(values[0] >> top) & 0xFF] == count) {
    MrpVonUnten(values, spare, count, ats, passes - 1);
    return;
  }
  MrpVerteilen(values, spare, count, top, bucket);
  // bucket[b] is now the end of part b in spare.
  std::size_t start = 0;
  for (int b = 0; b < 256; ++b) {
    const std::size_t end = bucket[b];
    const std::size_t n = end - start;
    if (n > 0) {
      MrpVonUnten(spare + start, values + start, n, ats, passes - 1);
      std::copy(spare + start, spare + end, values + start);
    }
    start = end;
  }
}
