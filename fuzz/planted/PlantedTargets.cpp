// Targets over the planted readers.
#include "driver/FuzzTarget.h"
#include "planted/PlantedReaders.h"

namespace FuzzPlanted {

int FuzzRecord(const std::uint8_t* data, std::size_t size) { return Planted::ReadRecord(data, size); }
// The four bytes are compared in one memcmp, so "HAN" returns 0 just as empty input does.
int FuzzHang(const std::uint8_t* data, std::size_t size) { return Planted::ReadHang(data, size); }
int FuzzAllocation(const std::uint8_t* data, std::size_t size) { return Planted::ReadAllocation(data, size); }
int FuzzDeep(const std::uint8_t* data, std::size_t size) { return Planted::ReadDeep(data, size); }

// The empty list supplies none of the pattern, so 'L', 'M', 0x2A and 0xC3 must be found one branch
// at a time.
const Fuzz::CRegistration record("planted", FuzzRecord, {}, 64);
const Fuzz::CRegistration hang("planted-hang", FuzzHang, {}, 64);
const Fuzz::CRegistration allocation("planted-allocation", FuzzAllocation, {}, 64);
const Fuzz::CRegistration deep("planted-deep", FuzzDeep, {}, 64);

}  // namespace FuzzPlanted
