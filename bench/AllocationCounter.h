// Counts the heap blocks the program's own code takes: the benchmark program
// and the libraries beside it, but not the system's libraries (GDI+, GDI,
// the window manager), whose objects a benchmark may be allowed to make.
//
// A counting global operator new in the program would not do: every library
// links its own copy of the C++ runtime, whose operator new calls the C
// runtime's malloc directly. So the counter replaces the C runtime's
// allocation functions (malloc, calloc, realloc, the string duplicates, the
// aligned forms) and the process heap's HeapAlloc and HeapReAlloc in the
// import tables of the program's own modules, and counts every call.
#pragma once

#include <cstdint>

namespace bench {

class AllocationCounter {
public:
  // Replaces the imports of the modules loaded from the program's folder
  // (once; later calls do nothing). False when no import could be replaced.
  static bool Install();
  // Blocks taken (and blocks resized) by those modules since Install.
  static std::uint64_t Blocks();
};

}  // namespace bench
