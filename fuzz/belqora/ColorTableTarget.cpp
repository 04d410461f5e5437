// User colour-table files (".clt"): any bytes read as a sea and taken into
// the user table U as the path form does after opening the file. A refused
// file leaves U as it was; a read one changes exactly the rows "0" to "32"
// it names, each to its three fields; the user map then shows the low byte
// of each value and nothing beyond index 32.
#include <framework/FrameworkCore.h>

#include <cstdio>

#include "belqora/dib/ColorTables.h"
#include "driver/FuzzTarget.h"
#include "elsket/UnicodeFile.h"
#include "fannulo/ResourceEntry.h"
#include "fannulo/ResourceSea.h"
#include "fannulo/SeaBase.h"
#include "support/ScratchStream.h"

namespace FuzzColorTable {

using Rows = int[ColorTables::kColorCount][3];

void Snapshot(Rows& rows) {
  for (int i = 0; i < ColorTables::kColorCount; ++i)
    for (int j = 0; j < 3; ++j)
      rows[i][j] = ColorTables::UserTableValue(i, j);
}

bool Same(const Rows& a, const Rows& b) {
  for (int i = 0; i < ColorTables::kColorCount; ++i)
    for (int j = 0; j < 3; ++j)
      if (a[i][j] != b[i][j])
        return false;
  return true;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  static FuzzSupport::CScratchStream input(L".in.clt");
  static const bool seas = [] {
    CSeaBase::InitMemoryOnly();
    return true;
  }();
  (void)seas;
  Rows before;
  Snapshot(before);
  CResourceSea sea(4001);
  bool read = false;
  {
    CUnicodeFile file;
    read = sea.Create(&FuzzSupport::AttachForRead(file, input.Fill(data, size)), true);
  }
  if (!read) {
    Rows after;
    Snapshot(after);
    Fuzz::Check(Same(before, after), "a refused file changed the user table");
    return 0;
  }
  ColorTables::ReadUserColorTable(sea);

  for (int i = 0; i < ColorTables::kColorCount; ++i) {
    wchar_t name[4];
    std::swprintf(name, 4, L"%d", i);
    CResourceEntry* entry = sea.FindEntry(name);
    for (int j = 0; j < 3; ++j) {
      const int expected = entry ? entry->GetInt(static_cast<std::size_t>(j)) : before[i][j];
      Fuzz::Check(ColorTables::UserTableValue(i, j) == expected, "a row holds another value than its entry's");
    }
  }

  RGBQUAD table[256];
  for (RGBQUAD& quad : table)
    quad = RGBQUAD{1, 2, 3, 4};
  ColorTables::FillColorMap(ColorTables::UserDefined, table);
  for (int k = 0; k < ColorTables::kColorCount; ++k) {
    const int row = ColorTables::kColorCount - 1 - k;
    Fuzz::Check(table[k].rgbRed == static_cast<BYTE>(ColorTables::UserTableValue(row, 0)) &&
                    table[k].rgbGreen == static_cast<BYTE>(ColorTables::UserTableValue(row, 1)) &&
                    table[k].rgbBlue == static_cast<BYTE>(ColorTables::UserTableValue(row, 2)) &&
                    table[k].rgbReserved == 0,
                "an image index shows another colour than the low bytes of its row");
  }
  for (int k = ColorTables::kColorCount; k < 256; ++k)
    Fuzz::Check(table[k].rgbRed == 3 && table[k].rgbReserved == 4, "the user map wrote beyond index 32");
  return 0;
}

const Fuzz::CRegistration registration("colortable", FuzzOne,
                                       {"0:", "1:", "31:", "32:", "33:", "\t", " ", "\r\n", "255", "300", "-1",
                                        "\"", "{", "}", ";"});

}  // namespace FuzzColorTable
