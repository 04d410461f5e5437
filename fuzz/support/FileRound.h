// Which inputs also take a target's round through files (writing back,
// reading by path). Every open, write-through and rename of a file is a call
// to the Wine server; a target reads every input from memory and sends only
// one in `share` through files, chosen by the input's bytes so that a
// reproducer takes the same path again.
#pragma once

#include <cstddef>
#include <cstdint>

namespace FuzzSupport {

inline bool TakesFileRound(const std::uint8_t* data, std::size_t size, std::uint32_t share = 16) {
  std::uint32_t hash = 2166136261u;  // FNV-1a
  for (std::size_t i = 0; i < size; ++i)
    hash = (hash ^ data[i]) * 16777619u;
  return hash % share == 0;
}

}  // namespace FuzzSupport
