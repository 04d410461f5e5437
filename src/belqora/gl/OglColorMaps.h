// The colour maps of the OpenGL surfaces: a value 0 ... 1 to R, G, B.
#pragma once

#include <framework/FrameworkCore.h>

namespace OglColorMaps {

enum Map : int {
  Standard = 0,
  StandardHell = 1,
  Gold = 2,
  Ocean = 3,
  Temperature = 4,
  Grayscale = 5,
};
constexpr int kMapCount = 6;

// rgb receives red, green and blue (each component's low byte); a map
// outside 0 ... 5 gives black.
BELQORA_API void SurfaceColour(int map, float v, unsigned char rgb[3]);

// The colour-cube palette of an indexed pixel format: entry i's red is
// ((i >> shift) & (2^bits - 1)) * 255 / (2^bits - 1), green and blue alike.
// colourBits is the format's total (at most 8: 256 entries).
struct CubeFormat {
  int colourBits = 8;
  int redBits = 0, redShift = 0;
  int greenBits = 0, greenShift = 0;
  int blueBits = 0, blueShift = 0;
};
// Entries written into out (which holds 1 << colourBits); returns the count.
BELQORA_API int ColourCube(const CubeFormat& format, PALETTEENTRY* out);

}  // namespace OglColorMaps
