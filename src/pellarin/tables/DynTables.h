// The binary form of the tables whose rows change at run time (learned
// values, histories): a 28-byte header, then the records, each written field
// by field after a table of field sizes. Moves bytes between an open CFile
// and the caller's fields; the caller decides which fields make a record.
#pragma once

#include "framework/FrameworkCore.h"

#include <cstdint>

namespace DynTables {

// As it lies in memory and on disk, little-endian. A file of a version below
// 2 has no layout versions: its header is 20 bytes (size, magic, version, count).
struct QtTableHeader {
  std::uint32_t size;
  char magic[8];
  std::uint32_t version;
  std::uint32_t keyVersion;
  std::uint32_t recordVersion;
  std::uint32_t count;
};
static_assert(sizeof(QtTableHeader) == 28, "the header is 28 bytes without padding");

// The largest text field, in UTF-16 units.
constexpr std::uint32_t max_text_units = 200;

// Size 28, magic "++++++++" and the values given.
PELLARIN_API void FillHeader(QtTableHeader& header, unsigned version, unsigned keyVersion,
                             unsigned recordVersion, unsigned count);

// All 28 bytes in one write, whatever the version.
PELLARIN_API void WriteToFile(CFile& file, const QtTableHeader& header);
// False on a short read or a wrong magic.
PELLARIN_API bool ReadFromFile(CFile& file, QtTableHeader& header);

// One field group: n fields, each with its size. A size above 0 is that many
// bytes of the field; 0 is nothing; -N is a text buffer of N wide characters
// (at most 200), stored as the count N and all N units.
PELLARIN_API void WriteToFile(CFile& file, const int* sizes, const void* const* fields, unsigned n);
// False at the first field that cannot be read whole, or at a stored text
// count above 200; the fields before it keep what was read.
PELLARIN_API bool ReadFromFile(CFile& file, const int* sizes, void* const* fields, unsigned n);

}  // namespace DynTables
