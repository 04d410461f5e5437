// The colour maps of the colour-indexed images: five stored tables, the
// computed greys and the process-wide user table U, which starts as a copy
// of Standard and is filled from ".clt" colour-table files. Image index
// 0-31 are the value colours from low to high, 32 the no-data colour.
#pragma once

#include <framework/FrameworkCore.h>

class CResourceSea;

namespace ColorTables {

// Entries per map: 32 value colours and the no-data colour.
constexpr int kColorCount = 33;

// The eight colour modes; any other number is treated as Standard.
enum Mode : int {
  Greyscale = 0,
  Standard = 1,
  Gold = 2,
  Ocean = 3,
  Earth = 4,
  RedBlue = 5,
  GreyscaleInverted = 6,
  UserDefined = 7,
};

// Writes the 33 colours of the mode into image indices 0-32 of the table
// (blue, green, red, 0). Mode 7 takes U as it stands (only the low byte of
// each of its values). Indices from 33 on are not touched.
BELQORA_API void FillColorMap(int mode, RGBQUAD* table);

// Entry 0-32 of a stored table (Standard, Gold, Ocean, RedBlue; any other
// mode gives 0) in the tables' own order: entry 1 the highest values.
// Component 0 red, 1 green, 2 blue. The OpenGL surfaces colour from these.
BELQORA_API int StoredTableValue(int mode, int entry, int component);

// Row 0-32 of U (the file's order: row 0 no data, row 1 the highest values,
// row 32 the lowest), component 0 red, 1 green, 2 blue.
BELQORA_API int UserTableValue(int row, int component);

// Reads the entries "0" to "32" of a colour-table sea into U: each present
// entry sets its row from its three fields (a missing or non-numeric field
// gives 0); missing entries leave their rows as they were.
BELQORA_API void ReadUserColorTable(CResourceSea& sea);

// Whether "UserDefinedColorTableFile" has been consulted in this process
// (the first use of mode 7 sets it).
BELQORA_API bool UserTableConsulted();
BELQORA_API void SetUserTableConsulted();

// Test support: U back to the Standard colours and the flag cleared, as at
// the start of the process.
BELQORA_API void ResetUserTableForTests();

}  // namespace ColorTables
