#include "driver/Mutator.h"

#include <algorithm>
#include <cstring>
#include <iterator>

namespace Fuzz {

namespace {

// Values at the edges of signed and unsigned fields, and sizes that readers
// multiply or allocate.
const std::int64_t kInteresting8[] = {-128, -1, 0, 1, 2, 16, 32, 64, 100, 127, 128, 255};
const std::int64_t kInteresting16[] = {-32768, -129, 128, 255, 256, 512, 1000, 1024, 4096, 32767, 65535};
const std::int64_t kInteresting32[] = {INT32_MIN, -100663046, -32769, 32768, 65536, 100663045, INT32_MAX,
                                       0xFFFFFFFFll, 0x7FFFFFF0ll, 0x10000000ll};
const std::int64_t kInteresting64[] = {INT64_MIN, INT64_MAX, -1, 0x100000000ll, 0x10000000000ll,
                                       0x4000000000000000ll, 0x0FFFFFFFFFFFFFFFll};

template <std::size_t N>
std::int64_t Pick(CRandom& random, const std::int64_t (&values)[N]) {
  return values[random.Below(N)];
}

}  // namespace

std::uint64_t CMutator::InterestingValue(unsigned width) {
  // Narrower values fit wider fields too.
  switch (m_random.Below(width == 8 ? 4 : width == 4 ? 3 : width == 2 ? 2 : 1)) {
    case 3: return static_cast<std::uint64_t>(Pick(m_random, kInteresting64));
    case 2: return static_cast<std::uint64_t>(Pick(m_random, kInteresting32));
    case 1: return static_cast<std::uint64_t>(Pick(m_random, kInteresting16));
    default: return static_cast<std::uint64_t>(Pick(m_random, kInteresting8));
  }
}

void CMutator::PutInteger(Bytes& input, std::size_t at, std::uint64_t value, unsigned width, bool bigEndian) {
  for (unsigned i = 0; i < width && at + i < input.size(); ++i) {
    const unsigned shift = 8 * (bigEndian ? width - 1 - i : i);
    input[at + i] = static_cast<std::uint8_t>(value >> shift);
  }
}

void CMutator::Insert(Bytes& input, std::size_t at, const std::uint8_t* bytes, std::size_t count) {
  input.insert(input.begin() + static_cast<std::ptrdiff_t>(at), bytes, bytes + count);
}

void CMutator::Limit(Bytes& input) const {
  if (input.size() > m_maxLength)
    input.resize(m_maxLength);
}

void CMutator::Mutate(Bytes& input, const Bytes& other) {
  const unsigned stack = 1u << m_random.Below(4);
  for (unsigned i = 0; i < stack; ++i)
    MutateOnce(input, other);
  Limit(input);
}

void CMutator::MutateOnce(Bytes& input, const Bytes& other) {
  const std::size_t size = input.size();
  // Empty inputs can only grow. A byte set to any value is the change most
  // often needed (a magic number, a keyword's next letter): it comes up
  // more often than the others.
  std::size_t kind = size == 0 ? 9 + m_random.Below(2) : m_random.Below(18);
  if (kind >= 15)
    kind = 1;
  const std::size_t at = size ? m_random.Below(size) : 0;
  switch (kind) {
    case 0:  // one bit
      input[at] ^= static_cast<std::uint8_t>(1u << m_random.Below(8));
      break;
    case 1:  // one byte, any value
      input[at] = static_cast<std::uint8_t>(m_random.Next());
      break;
    case 2:  // one byte inverted
      input[at] ^= 0xFF;
      break;
    case 3: {  // an interesting integer of 1, 2, 4 or 8 bytes
      const unsigned width = 1u << m_random.Below(4);
      PutInteger(input, at, InterestingValue(width), width, m_random.OneIn(4));
      break;
    }
    case 4: {  // a small step up or down of a 1-, 2- or 4-byte field
      const unsigned width = 1u << m_random.Below(3);
      std::uint64_t value = 0;
      for (unsigned i = 0; i < width && at + i < size; ++i)
        value |= static_cast<std::uint64_t>(input[at + i]) << (8 * i);
      const std::uint64_t step = 1 + m_random.Below(35);
      PutInteger(input, at, m_random.OneIn(2) ? value + step : value - step, width, false);
      break;
    }
    case 5: {  // a length or count field: what is left of the input from here, or the whole size, a little off
      const unsigned width = 1u << m_random.Below(4);
      const std::uint64_t base = m_random.OneIn(2) ? size - at : size;
      const std::int64_t delta = static_cast<std::int64_t>(m_random.Below(17)) - 8;
      PutInteger(input, at, base + static_cast<std::uint64_t>(delta), width, m_random.OneIn(8));
      break;
    }
    case 6:  // truncation
      input.resize(at);
      break;
    case 7: {  // a piece taken out
      const std::size_t count = 1 + m_random.Below(std::min<std::size_t>(size - at, 64));
      input.erase(input.begin() + static_cast<std::ptrdiff_t>(at),
                  input.begin() + static_cast<std::ptrdiff_t>(at + count));
      break;
    }
    case 8: {  // a piece of the input copied over another place
      const std::size_t from = m_random.Below(size);
      const std::size_t count = 1 + m_random.Below(std::min<std::size_t>(size - std::max(from, at), 64));
      std::memmove(&input[at], &input[from], count);
      break;
    }
    case 9: {  // random bytes inserted, or one byte repeated
      std::uint8_t bytes[32];
      const std::size_t count = 1 + m_random.Below(sizeof bytes);
      const bool repeat = m_random.OneIn(2);
      const std::uint8_t fill = static_cast<std::uint8_t>(m_random.Next());
      for (std::size_t i = 0; i < count; ++i)
        bytes[i] = repeat ? fill : static_cast<std::uint8_t>(m_random.Next());
      Insert(input, size ? m_random.Below(size + 1) : 0, bytes, count);
      break;
    }
    case 10: {  // a dictionary token inserted (or random bytes without one)
      if (m_dictionary.empty()) {
        const std::uint8_t byte = static_cast<std::uint8_t>(m_random.Next());
        Insert(input, size ? m_random.Below(size + 1) : 0, &byte, 1);
        break;
      }
      const std::string& token = m_dictionary[m_random.Below(m_dictionary.size())];
      Insert(input, size ? m_random.Below(size + 1) : 0, reinterpret_cast<const std::uint8_t*>(token.data()),
             token.size());
      break;
    }
    case 11: {  // a dictionary token written over the input
      if (m_dictionary.empty())
        break;
      const std::string& token = m_dictionary[m_random.Below(m_dictionary.size())];
      for (std::size_t i = 0; i < token.size() && at + i < size; ++i)
        input[at + i] = static_cast<std::uint8_t>(token[i]);
      break;
    }
    case 12: {  // a piece of the input inserted again elsewhere
      const std::size_t count = 1 + m_random.Below(std::min<std::size_t>(size - at, 128));
      const Bytes piece(input.begin() + static_cast<std::ptrdiff_t>(at),
                        input.begin() + static_cast<std::ptrdiff_t>(at + count));
      Insert(input, m_random.Below(size + 1), piece.data(), piece.size());
      break;
    }
    case 13: {  // splice: the head of this input and the tail of another
      if (other.empty())
        break;
      const std::size_t from = m_random.Below(other.size());
      input.resize(at);
      input.insert(input.end(), other.begin() + static_cast<std::ptrdiff_t>(from), other.end());
      break;
    }
    default: {  // a piece of another corpus entry inserted
      if (other.empty())
        break;
      const std::size_t from = m_random.Below(other.size());
      const std::size_t count = 1 + m_random.Below(std::min<std::size_t>(other.size() - from, 128));
      Insert(input, m_random.Below(size + 1), other.data() + from, count);
      break;
    }
  }
  Limit(input);
}

}  // namespace Fuzz
