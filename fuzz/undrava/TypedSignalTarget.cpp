// The flat form of typed signals (header, sample count, samples) read from
// memory with the checked read, for the sample type the first byte names: a
// refused form leaves the signal as it was; one that is read fits the input,
// writes back to the same bytes, and every walk along a channel, demux and
// transmux stays inside the samples it refers to, whatever its description
// claims.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "undrava/Description.h"
#include "undrava/TypedSignal.h"
#include "driver/FuzzTarget.h"

namespace FuzzTypedSignal {

template <class T>
std::vector<std::uint8_t> Written(const CTypedSignal<T>& signal) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(signal.length()));
  Fuzz::Check(signal.write(bytes.data()) == bytes.size(), "a signal writes another length than it names");
  return bytes;
}

// A small signal of its own for the copies: two multiplexed channels of four.
template <class T>
CTypedSignal<T> Target() {
  CDescription d;
  d.SignalCoding(CDescriptionInterface::scMultiplexed);
  d.XDims(1);
  d.YDims(2);
  d.X(0).Len(4);
  return CTypedSignal<T>(d);
}

template <class T>
void Walk(const CTypedSignal<T>& signal) {
  const T* first = signal.memory().data();
  const T* last = first + signal.memory().size();
  const std::uint32_t channels = signal.description().YSlots() < 4 ? signal.description().YSlots() + 1 : 5;
  for (std::uint32_t axis = 0; axis < 3; ++axis) {
    for (std::uint32_t channel = 0; channel < channels; ++channel) {
      auto end = signal.end(axis, channel);
      std::size_t visited = 0;
      for (auto it = signal.begin(axis, channel); it != end && visited <= signal.memory().size(); ++it, ++visited)
        Fuzz::Check(it.get() >= first && it.get() < last, "a walk along a channel left the samples");
      Fuzz::Check(visited <= signal.memory().size(), "a walk along a channel does not end");
    }
  }
}

template <class T>
int FuzzType(const std::uint8_t* data, std::size_t size) {
  CTypedSignal<T> signal = Target<T>();
  const std::vector<std::uint8_t> before = Written(signal);
  const unsigned __int64 used = signal.read(data, size);
  if (used == 0) {
    Fuzz::Check(Written(signal) == before, "a refused flat form changed the signal");
    return 0;
  }
  Fuzz::Check(used <= size && used == signal.length(), "a flat form was read past its end");
  const std::vector<std::uint8_t> written = Written(signal);
  Fuzz::Check(written.size() == used && std::memcmp(written.data(), data, written.size()) == 0,
              "a flat form read writes back to other bytes");
  Walk(signal);
  const std::uint32_t channels = signal.description().YSlots();
  for (std::uint32_t channel = 0; channel <= channels && channel < 4; ++channel) {
    CTypedSignal<T> target = Target<T>();
    signal.demux(channel, target, false);
    signal.transmux(channel == 0 ? CTypedSignal<T>::AllChannels : 1u << (channel - 1), target, channel & 1, false);
  }
  Fuzz::Check(std::memcmp(data, written.data(), written.size()) == 0, "a copy from a read signal wrote into its input");
  return 0;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  switch (data[0] & 3) {
    case 0: return FuzzType<float>(data + 1, size - 1);
    case 1: return FuzzType<int>(data + 1, size - 1);
    case 2: return FuzzType<unsigned long>(data + 1, size - 1);
    default: return FuzzType<short>(data + 1, size - 1);
  }
}

const Fuzz::CRegistration registration("typedsignal", FuzzOne, {"\x01\0\0\0", "\x02\0\0\0", "\xFF\xFF\xFF\xFF"}, 8192);

}  // namespace FuzzTypedSignal
