// Readers with planted faults, for the driver's own tests: each misbehaves
// on one byte pattern only, so only a driver that follows coverage finds
// the first one quickly, and the others show each kind of fault it catches.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Planted {

// "LM" records: a record with kind 0x2A and flag 0xC3 indexes past its buffer.
int ReadRecord(const std::uint8_t* data, std::size_t size);
// Runs forever on "HANG", allocates a gigabyte on "BIG!", recurses without
// end on "DEEP".
int ReadHang(const std::uint8_t* data, std::size_t size);
int ReadAllocation(const std::uint8_t* data, std::size_t size);
int ReadDeep(const std::uint8_t* data, std::size_t size);

}  // namespace Planted
