// The measuring unit's record in binary files (versions 0 to 12), read from
// memory: a refused record leaves the unit as it was; one that is read writes
// a version-2 record that reads back to the same unit.
#include <framework/FrameworkCore.h>

#include <cstring>

#include "undrava/MeasuringUnit.h"
#include "driver/FuzzTarget.h"

namespace FuzzUnitRecord {

bool Same(const SMeasuringUnitPOD& a, const SMeasuringUnitPOD& b) { return std::memcmp(&a, &b, sizeof a) == 0; }

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CMeasuringUnit unit(cuBar, 3);
  const SMeasuringUnitPOD before = *unit.pod_ptr();
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  if (!unit.ReadFromFile(file)) {
    Fuzz::Check(Same(*unit.pod_ptr(), before), "a refused record changed the unit");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size, "the record was read past its end");
  unit.prefixunit(true);
  unit.prefixstring();

  CMemFile written;
  unit.WriteToFile(written);
  written.SeekToBegin();
  CMeasuringUnit again;
  Fuzz::Check(again.ReadFromFile(written), "a record written does not read back");
  // A version-0 record has no flags and no id; what it read is what goes out.
  Fuzz::Check(Same(*again.pod_ptr(), *unit.pod_ptr()), "a record written reads back to another unit");
  return 0;
}

const Fuzz::CRegistration registration("unitrecord", FuzzOne, {"V", "Pa", "m/s\xB2", "dB"}, 512);

}  // namespace FuzzUnitRecord
