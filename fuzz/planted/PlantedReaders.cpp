#include "planted/PlantedReaders.h"

#include <cstdlib>
#include <cstring>

namespace Planted {

// Each byte of the pattern is a branch of its own: coverage sees every step
// towards the fault.
int ReadRecord(const std::uint8_t* data, std::size_t size) {
  if (size < 6)
    return -1;
  if (data[0] != 'L')
    return -1;
  if (data[1] != 'M')
    return -1;
  if (data[2] != 0x2A)
    return -2;
  if (data[3] != 0xC3)
    return -3;
  // The planted fault: the length byte is taken as an offset behind the
  // record without any check.
  return data[size + data[4]];
}

int ReadHang(const std::uint8_t* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "HANG", 4) == 0) {
    volatile bool forever = true;
    while (forever) {
    }
  }
  return 0;
}

int ReadAllocation(const std::uint8_t* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "BIG!", 4) == 0) {
    // volatile: the compiler would drop an allocation nobody uses.
    void* volatile block = std::malloc(std::size_t(1) << 30);
    std::free(block);
  }
  return 0;
}

namespace {

int Descend(const std::uint8_t* data, std::size_t depth) {
  volatile std::uint8_t frame[256];
  frame[depth % 256] = data[0];
  if (depth == SIZE_MAX)  // never: the stack ends long before
    return 0;
  return Descend(data, depth + 1) + frame[0];
}

}  // namespace

int ReadDeep(const std::uint8_t* data, std::size_t size) {
  if (size >= 4 && std::memcmp(data, "DEEP", 4) == 0)
    return Descend(data, 0);
  return 0;
}

}  // namespace Planted
