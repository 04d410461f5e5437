// Lake text files (Latin-1, lines ending in line feeds, byte 26 as the end,
// sections in braces), read from memory into the lake's lines and tree. One
// input in 16 is also written back: the lake written reads back and writes
// the same bytes again.
#include <framework/FrameworkCore.h>

#include <string>
#include <vector>

#include "pellarin/tables/Lake.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"
#include "support/FileRound.h"

namespace FuzzLake {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CLake lake;
  if (!lake.read(data, size))
    return 0;
  lake[L"<DbDesign.CacheVersion>"];
  lake[L"<TBaseOrder>"];
  if (!FuzzSupport::TakesFileRound(data, size))
    return 0;
  static Fuzz::CScratchFile scratch;
  static const CString output = CString(scratch.Path()) + L".lake";
  Fuzz::Check(lake.write(output), "a lake that was read cannot be written");
  const std::vector<std::uint8_t> first = FuzzSupport::FileBytes(output);
  CLake again;
  Fuzz::Check(again.read(first.data(), first.size()) && again.write(output), "a lake written does not read back");
  Fuzz::Check(FuzzSupport::FileBytes(output) == first, "a lake written reads back to other bytes");
  return 0;
}

const Fuzz::CRegistration registration("lake", FuzzOne, {": ", "{", "}", "; ", "\t", "\r\n", "\x1A", "\""});

}  // namespace FuzzLake
