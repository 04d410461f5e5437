// Modes and results of every lookup in a sea: one call reads a setting at
// creation (mode read) and stores it at saving (mode write).
#pragma once

#include <cstdint>

namespace lookup {

enum mode : std::uint32_t {
  read = 1,       // read; a missing entry is created holding the caller's value
  write = 2,      // write the caller's value (the entry is created when missing)
  read_only = 3,  // read; a missing entry is not created
  erase = 7,      // delete the entry
};

enum result : std::uint32_t {
  missing = 0,  // modes read_only and erase only: there is no such entry
  found = 1,
  created = 2,  // the entry did not exist and was created
};

}  // namespace lookup
