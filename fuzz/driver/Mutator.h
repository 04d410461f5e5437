// Mutation of fuzz inputs: a stack of random changes (bit and byte flips,
// interesting integers, length values, truncation, insertion, copies inside
// the input, splicing with another corpus entry, dictionary tokens).
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Fuzz {

using Bytes = std::vector<std::uint8_t>;

// xorshift64*: quick and the same on every run with the same seed.
class CRandom {
public:
  explicit CRandom(std::uint64_t seed) : m_state(seed ? seed : 0x9E3779B97F4A7C15ull) {}
  std::uint64_t Next() {
    m_state ^= m_state >> 12;
    m_state ^= m_state << 25;
    m_state ^= m_state >> 27;
    return m_state * 2685821657736338717ull;
  }
  // 0 .. n-1; n must not be 0.
  std::size_t Below(std::size_t n) { return static_cast<std::size_t>(Next() % n); }
  bool OneIn(std::size_t n) { return Below(n) == 0; }

private:
  std::uint64_t m_state;
};

class CMutator {
public:
  CMutator(CRandom& random, const std::vector<std::string>& dictionary, std::size_t maxLength)
      : m_random(random), m_dictionary(dictionary), m_maxLength(maxLength) {}

  // Changes the input by one to sixteen stacked mutations; other is a second
  // corpus entry to splice with (may be the same).
  void Mutate(Bytes& input, const Bytes& other);

private:
  void MutateOnce(Bytes& input, const Bytes& other);
  void PutInteger(Bytes& input, std::size_t at, std::uint64_t value, unsigned width, bool bigEndian);
  std::uint64_t InterestingValue(unsigned width);
  void Insert(Bytes& input, std::size_t at, const std::uint8_t* bytes, std::size_t count);
  void Limit(Bytes& input) const;

  CRandom& m_random;
  const std::vector<std::string>& m_dictionary;
  std::size_t m_maxLength;
};

}  // namespace Fuzz
