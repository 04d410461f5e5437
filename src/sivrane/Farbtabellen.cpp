/*
 * Holds the fixed colour tables and turns indices, map numbers and free colours into entries of
 * them. Printing and report numbers first pass through an index table and then read the same
 * ScopePalette. Lookups check their range and answer with a fallback instead of an error. Colour
 * names are registered as a side effect of building a GDI palette, while map names load at the
 * first request for one. Both palettes and the map names live in function statics, so callers must
 * not free what they get.
 */
#include "sivrane/Farbtabellen.h"

#include <dovrane/dovrane.h>

#include "sivrane/SivraneModule.h"

namespace Farbtabellen {

// COLORREF keeps red in the low byte, 0x00BBGGRR, so entry 2, 0x0000FF, is red and entry 13,
// 0xB40000, is blue. The order must not change: kDruckIndex, kPersoltIndex, the colour name ids
// and the switch over scope colours all count on it.
const COLORREF ScopePalette[kAnzahlFarben] = {
    0x000000, 0xC8C8C8, 0x0000FF, 0x00FF00, 0x00FFFF, 0x0096FF, 0xFF9E80, 0xFFC832,
    0xDC32FF, 0x323232, 0x00008C, 0x008C00, 0x00B4A0, 0xB40000, 0xA0A000, 0xBE00A0,
    0x640082, 0x126CC7, 0xC8F0FF, 0xD5FF00, 0x1EBEFF, 0x1FFFDF, 0xFF3C3C, 0x1EC81E,
    0x501E00, 0x646464, 0xA0A0A0, 0xFFF5F5, 0x320AC8, 0xFF6941, 0x00D7FF, 0x8080FF,
    0xFFFFFF,
};

const COLORREF FarbenStandardRGB[kAnzahlFarben] = {
    0x50001E, 0x640028, 0x820032, 0xA00014, 0xB40000, 0xC81E00, 0xD74600, 0xE65A00,
    0xF06E00, 0xE67D00, 0xDC8C00, 0xD29B00, 0xC3AA00, 0xAFB900, 0x9BC800, 0x87D700,
    0x64E600, 0x3CE619, 0x32D74B, 0x32C85A, 0x32C878, 0x1EC896, 0x00C8BE, 0x00AAC8,
    0x0078CD, 0x005ADC, 0x0032E6, 0x003CF0, 0x0050FA, 0x3264FF, 0x5A82FF, 0x8296FF,
    0xA4A0A0,
};

const COLORREF FarbenGoldRGB[kAnzahlFarben] = {
    0x000000, 0x141414, 0x1E1E28, 0x28283C, 0x1E1E46, 0x141450, 0x00005A, 0x000069,
    0x000078, 0x000087, 0x000096, 0x0000A5, 0x0000B4, 0x0000BE, 0x0000C8, 0x001ED2,
    0x0046D9, 0x005FDF, 0x006EE6, 0x0078EB, 0x0082F0, 0x008CF3, 0x009BF7, 0x00AAFA,
    0x00B9FA, 0x00C8FF, 0x00D7FF, 0x00E6FF, 0x32F0FF, 0x64FAFF, 0x96FFFF, 0xC8FFFF,
    0x800000,
};

const COLORREF FarbenOceanRGB[kAnzahlFarben] = {
    0x000000, 0x1E0000, 0x320000, 0x460000, 0x500A00, 0x5A1400, 0x641400, 0x6E1400,
    0x781E00, 0x822800, 0x8C3200, 0x963C00, 0xA04600, 0xAA4600, 0xB45000, 0xAA5A00,
    0xA06400, 0x966400, 0x8C6E00, 0x827800, 0x788200, 0x788C00, 0x6E9B00, 0x5AAA00,
    0x32B900, 0x00C300, 0x00CD00, 0x00D200, 0x32D714, 0x50DC28, 0x64E632, 0x78E63C,
    0x000064,
};

const COLORREF FarbenEarthRGB[kAnzahlFarben] = {
    0xFFFFFF, 0xFAFAFA, 0xDCFAE6, 0xC8F0D2, 0xBEE6C8, 0xAFE1C8, 0xA5DCBE, 0x9BD2BE,
    0x96C8BE, 0x8CBEBE, 0x82B4B9, 0x78AAB4, 0x6EA0B4, 0x6496AA, 0x5A8CAA, 0x5A8CA0,
    0x5082A0, 0x468296, 0x467896, 0x3C788C, 0x326E8C, 0x326E82, 0x286982, 0x286478,
    0x1E5A78, 0x1E4B6E, 0x143C6E, 0x143264, 0x0F1E3C, 0x0A141E, 0x0A0C0F, 0x000000,
    0xFFFAFA,
};

const COLORREF FarbenTemperaturRGB[kAnzahlFarben] = {
    0x000000, 0x000032, 0x000064, 0x00008C, 0x2800B4, 0x3C00C8, 0x5000D2, 0x5A00D2,
    0x6428C8, 0x7850C8, 0x8C5AC8, 0xA064BE, 0xAA64B4, 0xB464B4, 0xB464AA, 0xC86496,
    0xC86464, 0xC86450, 0xC8641E, 0xDC6400, 0xE6641E, 0xF06446, 0xFA6464, 0xFA7D78,
    0xFA918C, 0xFAA5A0, 0xFAB4AF, 0xFAC8BE, 0xFAD2C8, 0xFAE1E1, 0xFFF5F5, 0xFFFFFF,
    0x808080,
};

const COLORREF FarbenGreyLdRGB[kAnzahlFarben] = {
    0xFFFFFF, 0xF5F5F5, 0xEBEBEB, 0xE1E1E1, 0xD8D8D8, 0xD0D0D0, 0xC8C8C8, 0xC0C0C0,
    0xB8B8B8, 0xB0B0B0, 0xA8A8A8, 0xA0A0A0, 0x989898, 0x909090, 0x888888, 0x808080,
    0x787878, 0x707070, 0x686868, 0x606060, 0x585858, 0x505050, 0x484848, 0x404040,
    0x383838, 0x303030, 0x282828, 0x202020, 0x181818, 0x101010, 0x080808, 0x000000,
    0xFAF0E6,
};

const COLORREF FarbenGreyDlRGB[kAnzahlFarben] = {
    0x000000, 0x080808, 0x101010, 0x181818, 0x202020, 0x282828, 0x303030, 0x383838,
    0x404040, 0x484848, 0x505050, 0x585858, 0x606060, 0x686868, 0x707070, 0x787878,
    0x808080, 0x888888, 0x909090, 0x989898, 0xA0A0A0, 0xA8A8A8, 0xB0B0B0, 0xB8B8B8,
    0xC0C0C0, 0xC8C8C8, 0xD0D0D0, 0xD8D8D8, 0xE1E1E1, 0xEBEBEB, 0xF5F5F5, 0xFFFFFF,
    0x1E2846,
};

const COLORREF FarbenSommerRGB[kAnzahlFarben] = {
    0xAADCAA, 0xA5EBA5, 0x9BF09B, 0x82FA82, 0x5AFF5A, 0x00FF00, 0x00FF5A, 0x00FF78,
    0x00FF8C, 0x00FFA0, 0x00FFB4, 0x00FFC8, 0x00FFD2, 0x00FFDC, 0x00FFE6, 0x00FFF0,
    0x00FFFA, 0x00FAFF, 0x00E6FF, 0x00D2FF, 0x00BEFF, 0x00A0FF, 0x0082FF, 0x006EFF,
    0x0000FF, 0x3C00FF, 0x6400FF, 0x731EFF, 0x6E32FF, 0x8250FF, 0xA064FF, 0xDC64FF,
    0xECE7E1,
};

const COLORREF FarbenRegenbogenRGB[kAnzahlFarben] = {
    0xB400FF, 0xDC00FF, 0xFF00FF, 0xFF00DC, 0xFF00BE, 0xFF0096, 0xFF0064, 0xFF0032,
    0xFF0000, 0xFF3200, 0xFF6400, 0xFF9600, 0xFFBE00, 0xFFDC00, 0xFFFF00, 0xDCFF00,
    0xBEFF00, 0x96FF00, 0x64FF00, 0x32FF00, 0x00FF32, 0x00FF64, 0x00FF96, 0x00FFBE,
    0x00FFDC, 0x00FFFF, 0x00DCFF, 0x00BEFF, 0x0096FF, 0x0064FF, 0x0032FF, 0x0000FF,
    0xA4A0A0,
};


namespace {

// String ids of the colour names (100 + scope index) and of the map names
// (200 + map number; one text for every number above 8).
constexpr UINT kIdsFarbname = 100;
constexpr UINT kIdsKartenname = 200;
constexpr UINT kIdsKartennameUndefiniert = 250;
constexpr unsigned kAnzahlKarten = 9;

// Palette index whose colour stands in for each scope colour on paper:
// light colours that would vanish on white paper become darker ones.
constexpr int kDruckIndex[kAnzahlFarben] = {
    0, 9, 10, 11, 21, 17, 13, 14, 15, 1, 2,
    3, 21, 6, 19, 8, 20, 5, 9, 14, 16, 12,
    22, 23, 24, 27, 26, 25, 28, 29, 30, 2, 0,
};

// Scope index of each report-program colour number (a permutation of 0-32).
constexpr int kPersoltIndex[kAnzahlFarben] = {
    0,  2,  3,  22, 9,  25, 26, 1,  18, 27, 24, 13, 29, 6,  7,  19, 14,
    11, 23, 12, 21, 4,  30, 20, 5,  17, 10, 28, 16, 15, 8,  31, 32,
};

// The position is the map number, and string id 200 + position must name the same map. A new map
// needs an entry here, a higher kAnzahlKarten and its string. Map 0 is the white-to-black grey;
// the standard map is number 1.
const COLORREF* const kKarten[kAnzahlKarten] = {
    FarbenGreyLdRGB, FarbenStandardRGB, FarbenGoldRGB,    FarbenOceanRGB,     FarbenEarthRGB,
    FarbenTemperaturRGB, FarbenGreyDlRGB, FarbenSommerRGB, FarbenRegenbogenRGB,
};

bool IsIndex(int index) { return index >= 0 && index < kAnzahlFarben; }

// Registers the display name of every scope colour, by colour value, in the
// framework's table that colour pickers read.
void RegisterColourNames() {
  CSwitchResourceDefault resources(SivraneDLL.hResource);
  for (int i = 0; i < kAnzahlFarben; ++i) {
    CString name;
    if (name.LoadString(SivraneDLL.hResource, kIdsFarbname + i))
      CMFCColorBar::SetColorName(ScopePalette[i], name);
  }
}

// A GDI palette of 33 colours, made once; colour(i) gives entry i.
template <class Colour>
CPalette* BuildPalette(CPalette& palette, bool& built, Colour colour) {
  // The flag belongs to the caller's static palette and is set before the work, so the body runs
  // once per palette and later calls return the same pointer.
  if (!built) {
    built = true;
    // LOGPALETTE declares room for a single entry; this struct repeats its two header words and
    // adds all 33 entries, which the cast below relies on. The field order must stay as it is.
    struct {
      WORD palVersion;
      WORD palNumEntries;
      PALETTEENTRY entries[kAnzahlFarben];
    } logical{0x300, kAnzahlFarben, {}};
    for (int i = 0; i < kAnzahlFarben; ++i) {
      const COLORREF c = colour(i);
      logical.entries[i] = {GetRValue(c), GetGValue(c), GetBValue(c), 0};
    }
    palette.CreatePalette(reinterpret_cast<LOGPALETTE*>(&logical));
    RegisterColourNames();
  }
  return &palette;
}

}  // namespace

COLORREF ScopeFarbe(int index) { return IsIndex(index) ? ScopePalette[index] : ScopePalette[0]; }

COLORREF DruckFarbe(int index) {
  // kDruckIndex yields another scope index, not a colour: white, 32, goes to 0 and prints black;
  // light grey, 1, goes to 9 and prints 0x323232.
  return IsIndex(index) ? ScopePalette[kDruckIndex[index]] : ScopePalette[0];
}

DWORD MakeArgb(COLORREF color, unsigned alpha) {
  // Red and blue change places, as COLORREF has red lowest and ARGB has blue: 0x0000FF with alpha
  // 255 becomes 0xFFFF0000. Only the low eight bits of alpha survive the shift, so 256 acts as 0.
  return (DWORD{alpha} << 24) | (DWORD{GetRValue(color)} << 16) | (DWORD{GetGValue(color)} << 8) |
         DWORD{GetBValue(color)};
}

DWORD ArgbFarbe(int index, unsigned alpha) { return MakeArgb(ScopeFarbe(index), alpha); }

int PersoltFarbIndex(int n) { return IsIndex(n) ? kPersoltIndex[n] : n; }

// A number outside 0-32 passes through PersoltFarbIndex unchanged, and ScopeFarbe then turns it
// into black. Number 3 maps to scope index 22, colour 0xFF3C3C.
COLORREF PersoltFarbe(int n) { return ScopeFarbe(PersoltFarbIndex(n)); }

// An exact match wins (the first one); otherwise the entry at the smallest
// weighted distance, the weights those of perceived brightness. The sums
// run in single precision, red and green first, so that near-ties fall the
// same way everywhere; a tie keeps the lower index.
unsigned ScopeFarbIndex(COLORREF color) {
  // The comparison covers the whole 32-bit value, so a colour with a non-zero top byte finds no
  // match here and goes on to the distance search, which looks at the three colour bytes alone.
  for (int i = 0; i < kAnzahlFarben; ++i)
    if (ScopePalette[i] == color)
      return static_cast<unsigned>(i);
  const int r = GetRValue(color);
  const int g = GetGValue(color);
  const int b = GetBValue(color);
  // Squared distances suffice because only their order counts. For 0x0000F0, red 240, entry 2 with
  // red 255 gives 15 * 15 * 0.3 = 67.5, while entry 10 with red 140 gives 3000, so entry 2 is the
  // nearer one.
  auto distance = [&](int i) {
    const int dr = r - GetRValue(ScopePalette[i]);
    const int dg = g - GetGValue(ScopePalette[i]);
    const int db = b - GetBValue(ScopePalette[i]);
    const float redGreen = static_cast<float>(dr * dr) * 0.3f + static_cast<float>(dg * dg) * 0.59f;
    return redGreen + static_cast<float>(db * db) * 0.11f;
  };
  unsigned best = 0;
  float bestDistance = distance(0);
  for (int i = 1; i < kAnzahlFarben; ++i) {
    const float d = distance(i);
    if (d < bestDistance) {
      best = static_cast<unsigned>(i);
      bestDistance = d;
    }
  }
  return best;
}

CPalette* ScopeFarbenPalette() {
  static CPalette palette;
  static bool built = false;
  return BuildPalette(palette, built, [](int i) { return ScopePalette[i]; });
}

CPalette* PersoltFarbenPalette() {
  static CPalette palette;
  static bool built = false;
  return BuildPalette(palette, built, [](int i) { return PersoltFarbe(i); });
}

const COLORREF* SpektrogrammFarbtabelle(unsigned number) {
  // The argument is unsigned, so a negative int passed in turns into a huge number and also gets
  // the standard map.
  return number < kAnzahlKarten ? kKarten[number] : FarbenStandardRGB;
}

// Spectrogram map of each scope colour; every colour not listed uses the
// standard map.
const COLORREF* SpektrogrammFarbtabelleSopeFarbe(int scopeIndex) {
  // Black 0 and dark grey 9 take the black-to-white map, the light tones 1, 26 and 32 the
  // white-to-black one. An index outside 0-32 reaches the default and gets the standard map, where
  // ScopeFarbe would give black.
  switch (scopeIndex) {
    case 0: case 9:
      return FarbenGreyDlRGB;
    case 1: case 26: case 32:
      return FarbenGreyLdRGB;
    case 2: case 10:
      return FarbenSommerRGB;
    case 4: case 12: case 20:
      return FarbenGoldRGB;
    case 5: case 17:
      return FarbenEarthRGB;
    case 6: case 7: case 13:
      return FarbenOceanRGB;
    case 8: case 15:
      return FarbenTemperaturRGB;
    case 14: case 19: case 21:
      return FarbenRegenbogenRGB;
    default:
      return FarbenStandardRGB;
  }
}

// The names load once, in the interface language of that moment.
const CString& SpektrogrammFarbtabellenName(unsigned number) {
  // The extra last slot holds the text shared by the numbers above 8, which the return line folds
  // to index 9. As the array is static, the returned reference stays valid after the call.
  static CString names[kAnzahlKarten + 1];
  static bool loaded = false;
  if (!loaded) {
    loaded = true;
    CSwitchResourceDefault resources(SivraneDLL.hResource);
    for (unsigned i = 0; i < kAnzahlKarten; ++i)
      names[i].LoadString(SivraneDLL.hResource, kIdsKartenname + i);
    names[kAnzahlKarten].LoadString(SivraneDLL.hResource, kIdsKartennameUndefiniert);
  }
  return names[number < kAnzahlKarten ? number : kAnzahlKarten];
}

}  // namespace Farbtabellen
