// The output count and positions that every reducing function of the
// downsampling filters shares: out = n / ratio + carry outputs, the first at
// (1 - carry) * ratio, each further one ratio later (running float sums, so
// that all functions place their outputs alike). Not exported.
// Internal: only this library's own files include it.
#pragma once

#include <cstddef>

namespace DownsamplingStream {

struct Positions {
  size_t count;    // outputs of this block
  float out;       // n / ratio + carry
  float newCarry;  // out - count, for the next block
  float first;     // position of the first output in the block
};

inline Positions Plan(size_t n, float ratio, float carry) {
  Positions pos;
  pos.out = static_cast<float>(n) / ratio + carry;
  pos.count = pos.out > 0.0f ? static_cast<size_t>(pos.out) : 0;
  pos.newCarry = pos.out - static_cast<float>(pos.count);
  pos.first = (1.0f - carry) * ratio;
  return pos;
}

}  // namespace DownsamplingStream
