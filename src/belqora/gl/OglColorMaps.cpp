/*
 * Turns a normalised height into a surface colour, by formula or from the stored image tables, and
 * computes the palette of an indexed pixel format. The functions keep no state of their own.
 */
#include "belqora/gl/OglColorMaps.h"

#include "belqora/dib/ColorTables.h"

namespace OglColorMaps {

namespace {

// Maps 1 to 4 read entries 1 ... 32 of the stored image tables.
int StoredMode(int map) {
  // SurfaceColour calls this just for the four maps listed, so -1 does not reach the tables from
  // there.
  switch (map) {
    case StandardHell:
      return ColorTables::Standard;
    case Gold:
      return ColorTables::Gold;
    case Ocean:
      return ColorTables::Ocean;
    case Temperature:
      return ColorTables::RedBlue;
    default:
      return -1;
  }
}

// Scales a bit field to 0 ... 255: three bits holding 5 give 5 * 255 / 7 = 182. Zero bits would
// divide by zero, hence the early return.
int CubeComponent(int index, int bits, int shift) {
  if (bits <= 0)
    return 0;
  const int max = (1 << bits) - 1;
  return ((index >> shift) & max) * 255 / max;
}

}  // namespace

void SurfaceColour(int map, float v, unsigned char rgb[3]) {
  int r = 0, g = 0, b = 0;
  switch (map) {
    case Standard: {
      r = v > 0.666666f ? static_cast<int>((v - 0.666666f) * 3 * 255) : 0;
      g = (v > 0.1f && v < 0.9f) ? static_cast<int>((v - 0.1f) * 1.25f * 255) : 5;
      b = v < 0.5f ? static_cast<int>(2 * v * 255) : 0;
      // Blue returns at the top end, reaching 40 at v = 1, which lightens the red.
      if (v > 0.95f)
        b = static_cast<int>((v - 0.95f) * 800);
      const int sum = static_cast<unsigned char>(r) + static_cast<unsigned char>(g) + static_cast<unsigned char>(b);
      if (sum < 5)
        b = 5;
      break;
    }
    case StandardHell:
    case Gold:
    case Ocean:
    case Temperature: {
      // High values take low entries: v = 0 gives 30, 0.5 gives 15, and 1 gives 0, which is raised
      // to 1.
      int k = static_cast<int>(32 - 31 * v - 1.5f);
      if (k < 1)
        k = 1;
      if (k > 32)
        k = 32;
      const int mode = StoredMode(map);
      r = ColorTables::StoredTableValue(mode, k, 0);
      g = ColorTables::StoredTableValue(mode, k, 1);
      b = ColorTables::StoredTableValue(mode, k, 2);
      break;
    }
    case Grayscale:
      r = g = b = static_cast<int>(255 * v);
      break;
    default:
      break;
  }
  rgb[0] = static_cast<unsigned char>(r);
  rgb[1] = static_cast<unsigned char>(g);
  rgb[2] = static_cast<unsigned char>(b);
}

int ColourCube(const CubeFormat& format, PALETTEENTRY* out) {
  if (format.colourBits < 1 || format.colourBits > 8 || !out)
    return 0;
  const int n = 1 << format.colourBits;
  for (int i = 0; i < n; ++i) {
    out[i].peRed = static_cast<BYTE>(CubeComponent(i, format.redBits, format.redShift));
    out[i].peGreen = static_cast<BYTE>(CubeComponent(i, format.greenBits, format.greenShift));
    out[i].peBlue = static_cast<BYTE>(CubeComponent(i, format.blueBits, format.blueShift));
    out[i].peFlags = 0;
  }
  return n;
}

}  // namespace OglColorMaps
