// Helpers of the description, result and signal tests: flat images written
// field by field at the offsets of the record layouts, independent of the
// record structures, and signals built from a few numbers.
#pragma once

#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstdint>
#include <cstring>
#include <initializer_list>
#include <vector>

#include "UndravaTestSupport.h"

namespace undravatest {

template <class V>
void Put(Bytes& bytes, size_t offset, V value) {
  if (bytes.size() < offset + sizeof value)
    bytes.resize(offset + sizeof value, 0);
  std::memcpy(bytes.data() + offset, &value, sizeof value);
}

template <class V>
V Get(const Bytes& bytes, size_t offset) {
  V value;
  std::memcpy(&value, bytes.data() + offset, sizeof value);
  return value;
}

// The 16 bytes of the cleared unit: no unit, exponent 0, power 1, logref 1.
inline void PutDefaultUnit(Bytes& b, size_t at) {
  Put<std::uint32_t>(b, at, 0);
  Put<std::int16_t>(b, at + 4, 0);
  Put<std::int16_t>(b, at + 6, 1);
  Put<float>(b, at + 8, 1.0f);
  Put<std::uint32_t>(b, at + 12, 0);
}

// An axis record (40 bytes) with the unit defaults.
inline void PutAxis(Bytes& b, size_t at, std::uint32_t length, std::uint32_t begin, std::uint32_t end, float x0,
                    float delta, std::int32_t appSigId) {
  Put(b, at, length);
  Put(b, at + 4, begin);
  Put(b, at + 8, end);
  Put(b, at + 12, x0);
  Put(b, at + 16, delta);
  Put(b, at + 20, appSigId);
  PutDefaultUnit(b, at + 24);
}

// A data-channel record (36 bytes) with the unit defaults.
inline void PutChannel(Bytes& b, size_t at, std::uint8_t coordinate, std::uint32_t coding, std::uint32_t flags,
                       float gauge, std::int32_t appSigId) {
  Put(b, at, coordinate);
  Put<std::uint8_t>(b, at + 1, 0);
  Put<std::uint16_t>(b, at + 2, 0);
  Put(b, at + 4, coding);
  Put(b, at + 8, flags);
  Put(b, at + 12, gauge);
  Put(b, at + 16, appSigId);
  PutDefaultUnit(b, at + 20);
}

constexpr size_t kAxisAt = 12;
constexpr size_t kChannelAt = 1292;

// The default description (2444 bytes) at an offset; coding and counts given.
inline void PutDescription(Bytes& b, size_t at, std::uint32_t coding, std::uint32_t xdims, std::uint32_t ydims) {
  Put(b, at, coding);
  Put(b, at + 4, xdims);
  Put(b, at + 8, ydims);
  for (size_t i = 0; i < 32; ++i) {
    PutAxis(b, at + kAxisAt + 40 * i, 0, 0, 0, 0.0f, 1.0f, -1);
    PutChannel(b, at + kChannelAt + 36 * i, 0, 0, 0, 1.0f, -1);
  }
}

// The default result header (192 bytes) with the given id.
inline void PutResultHeader(Bytes& b, size_t at, std::uint32_t id) {
  for (size_t i = 0; i < 6; ++i)
    Put<std::int32_t>(b, at + 4 * i, -1);
  for (size_t i = 0; i < 16; ++i) {
    Put<float>(b, at + 24 + 4 * i, 0.0f);
    Put<std::int32_t>(b, at + 88 + 4 * i, -1);
  }
  Put(b, at + 152, id);
  Put<std::uint32_t>(b, at + 156, 0);
  Put<std::uint64_t>(b, at + 160, 0);
  Put<std::uint64_t>(b, at + 168, 22);
  Put<std::uint32_t>(b, at + 176, 1);
  Put<std::int32_t>(b, at + 180, -1);
  Put<std::int64_t>(b, at + 184, 0);
}

// A float signal of one axis of length samples / channels, channels float
// channels with the ids 100, 101, ..., and the given samples.
inline CSignalieee32 MakeSignal(std::uint32_t coding, std::uint32_t channels, std::initializer_list<float> samples) {
  CDescription d;
  d.SignalCoding(coding);
  d.XDims(1);
  d.YDims(channels);
  d.X(0).Len(channels ? static_cast<std::uint32_t>(samples.size()) / channels : 0);
  for (std::uint32_t j = 0; j < channels; ++j)
    d.Y(j).SetFloatChannel(static_cast<std::int32_t>(100 + j));
  CSignalieee32 s(d);
  std::uint64_t i = 0;
  for (float v : samples)
    if (i < s.memory().size())
      s.begin()[i++] = v;
  return s;
}

template <class T>
std::vector<T> Samples(const CTypedSignal<T>& s) {
  const T* p = s.begin();
  return p ? std::vector<T>(p, p + s.memory().size()) : std::vector<T>();
}

template <class It>
std::vector<float> Visited(It first, It last) {
  std::vector<float> out;
  for (; first < last; ++first)
    out.push_back(static_cast<float>(*first));
  return out;
}

}  // namespace undravatest
