// The colour tables: lookups, print colours, report-program numbers, the
// nearest palette colour, the GDI palettes and the spectrogram maps.
#include <framework/framework.h>
#include <gtest/gtest.h>

#include <set>

#include "sivrane/sivrane.h"

using namespace Farbtabellen;

namespace {

TEST(FarbtabellenTest, PaletteHoldsTheSystemColoursByIndex) {
  struct Case {
    int index;
    COLORREF colour;
  } cases[] = {{0, RGB(0, 0, 0)},       {1, RGB(200, 200, 200)}, {2, RGB(255, 0, 0)},
               {6, RGB(128, 158, 255)}, {17, RGB(199, 108, 18)}, {24, RGB(0, 30, 80)},
               {31, RGB(255, 128, 128)}, {32, RGB(255, 255, 255)}};
  for (const Case& c : cases) {
    EXPECT_EQ(ScopePalette[c.index], c.colour) << c.index;
    EXPECT_EQ(ScopeFarbe(c.index), c.colour) << c.index;
  }
  // No colour appears twice, so the exact search below is unambiguous.
  std::set<COLORREF> distinct(ScopePalette, ScopePalette + kAnzahlFarben);
  EXPECT_EQ(distinct.size(), 33u);
}

// The expected values are COLORREF numbers, 0x00BBGGRR, so 0x0000FF is pure red. White (32) prints
// black just as black does, light grey 200 (1) becomes the dark grey 0x32 = 50, and the pale red
// 31 becomes full red.
TEST(FarbtabellenTest, PrintColoursReplaceLightOnes) {
  struct Case {
    int index;
    COLORREF colour;
  } cases[] = {{0, 0x000000},  {32, 0x000000}, {9, 0xC8C8C8}, {1, 0x323232},  {4, 0x1FFFDF},
               {18, 0x323232}, {27, 0x646464}, {31, 0x0000FF}, {22, 0xFF3C3C}};
  for (const Case& c : cases)
    EXPECT_EQ(DruckFarbe(c.index), c.colour) << c.index;
}

// Indices come from stored files and callers; one outside the table answers
// black instead of reading past it.
TEST(FarbtabellenTest, IndicesOutsideTheTableAnswerBlack) {
  for (int index : {-1, 33, 1000, INT_MIN}) {
    EXPECT_EQ(ScopeFarbe(index), 0u) << index;
    EXPECT_EQ(DruckFarbe(index), 0u) << index;
    // The alpha is still applied to the fallback: black with alpha 255 gives opaque black, not 0.
    EXPECT_EQ(ArgbFarbe(index, 255), 0xFF000000u) << index;
    EXPECT_EQ(PersoltFarbe(index), 0u) << index;
  }
}

// COLORREF keeps red in the low byte, ARGB keeps blue there. 0x123456 is blue 0x12, green 0x34,
// red 0x56, and with alpha 0x80 it comes out as 0x80563412.
TEST(FarbtabellenTest, ArgbMovesRedAndBlue) {
  EXPECT_EQ(MakeArgb(0x0000FF, 255), 0xFFFF0000u);
  EXPECT_EQ(MakeArgb(0xFF0000, 0), 0x000000FFu);
  EXPECT_EQ(MakeArgb(0x123456, 0x80), 0x80563412u);
  EXPECT_EQ(ArgbFarbe(17, 0x40), 0x40C76C12u);
}

TEST(FarbtabellenTest, ReportNumbersArePermutationOfScopeIndices) {
  // The position is the report program's number, the value the scope index it stands for: number 1
  // maps to index 2, whose colour is red.
  const int expected[33] = {0,  2,  3,  22, 9,  25, 26, 1,  18, 27, 24, 13, 29, 6,  7,  19, 14,
                            11, 23, 12, 21, 4,  30, 20, 5,  17, 10, 28, 16, 15, 8,  31, 32};
  std::set<int> seen;
  for (int n = 0; n < 33; ++n) {
    EXPECT_EQ(PersoltFarbIndex(n), expected[n]) << n;
    EXPECT_EQ(PersoltFarbe(n), ScopePalette[expected[n]]) << n;
    seen.insert(PersoltFarbIndex(n));
  }
  EXPECT_EQ(seen.size(), 33u);
  EXPECT_EQ(PersoltFarbe(1), 0x0000FFu);
  // A number outside 0 to 32 comes back unchanged, so the result must not index a table unchecked.
  // PersoltFarbe does answer black for such numbers.
  EXPECT_EQ(PersoltFarbIndex(40), 40);
  EXPECT_EQ(PersoltFarbIndex(-3), -3);
}

// An equal COLORREF is looked for first, then the smallest distance decides. The grey tie at
// 0x828282 shows that a later entry has to be strictly nearer to replace an earlier one.
TEST(FarbtabellenTest, NearestPaletteColour) {
  struct Case {
    COLORREF colour;
    unsigned index;
    const char* why;
  } cases[] = {
      {0x0000FF, 2, "exact"},
      {0x0000FE, 2, "one step off red"},
      {0x01000000, 0, "the top byte keeps it from matching exactly, then is ignored"},
      {0x828282, 25, "as far from grey (25) as from medium grey (26): the lower wins"},
      {0x7F7F7F, 25, "nearer to grey"},
      {0xFEFEFE, 32, "next to white"},
      {0x008200, 11, "near dark green"},
      {0x3C3C3C, 9, "near dark grey"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(ScopeFarbIndex(c.colour), c.index) << c.why;
  // Each entry has to find itself, which works only while the colours are distinct: of two equal
  // ones, the search could return just one index.
  for (int i = 0; i < kAnzahlFarben; ++i)
    EXPECT_EQ(ScopeFarbIndex(ScopePalette[i]), static_cast<unsigned>(i));
}

TEST(FarbtabellenTest, PalettesAreMadeOnceAndRegisterColourNames) {
  CPalette* scope = ScopeFarbenPalette();
  ASSERT_NE(scope, nullptr);
  // A second call hands out the same object, so a caller must not delete it.
  EXPECT_EQ(ScopeFarbenPalette(), scope);
  ASSERT_NE(scope->GetSafeHandle(), nullptr);
  EXPECT_EQ(scope->GetEntryCount(), 33);
  PALETTEENTRY entries[33]{};
  ASSERT_EQ(scope->GetPaletteEntries(0, 33, entries), 33u);
  for (int i = 0; i < 33; ++i)
    EXPECT_EQ(RGB(entries[i].peRed, entries[i].peGreen, entries[i].peBlue), ScopePalette[i]) << i;

  CPalette* report = PersoltFarbenPalette();
  ASSERT_NE(report, nullptr);
  EXPECT_NE(report, scope);
  EXPECT_EQ(PersoltFarbenPalette(), report);
  ASSERT_EQ(report->GetPaletteEntries(0, 33, entries), 33u);
  // The report palette is laid out by report number: its entry 1 is red, where entry 1 of the
  // scope palette is light grey.
  for (int n = 0; n < 33; ++n)
    EXPECT_EQ(RGB(entries[n].peRed, entries[n].peGreen, entries[n].peBlue), PersoltFarbe(n)) << n;

  // The names come from this library's strings, in the interface language.
  CString name;
  // Names are looked up by colour value and get registered when the palettes are made, so the
  // calls above have to come first.
  ASSERT_TRUE(CMFCColorBar::GetColorName(ScopePalette[17], name));
  CString expected;
  // The string number is 100 plus the scope index. The module handle makes LoadString read the
  // library's resources rather than the test program's.
  ASSERT_TRUE(expected.LoadString(GetModuleHandleW(L"sivrane.dll"), 117));
  EXPECT_EQ(name, expected);
  EXPECT_TRUE(name == L"Brown" || name == L"Braun");
}

TEST(FarbtabellenTest, SpectrogramMapsByNumberAndByScopeColour) {
  const COLORREF* byNumber[] = {FarbenGreyLdRGB, FarbenStandardRGB,   FarbenGoldRGB,
                                FarbenOceanRGB,  FarbenEarthRGB,      FarbenTemperaturRGB,
                                FarbenGreyDlRGB, FarbenSommerRGB,     FarbenRegenbogenRGB};
  // EXPECT_EQ compares addresses here, so two maps with the same contents would still be told
  // apart.
  for (unsigned n = 0; n < 9; ++n)
    EXPECT_EQ(SpektrogrammFarbtabelle(n), byNumber[n]) << n;
  EXPECT_EQ(SpektrogrammFarbtabelle(9), FarbenStandardRGB);
  EXPECT_EQ(SpektrogrammFarbtabelle(0xFFFFFFFFu), FarbenStandardRGB);

  // Black (0) and dark grey (9) pick the grey map that starts at black, light grey (1) and white
  // (32) the one that starts at white. Indices outside the table get the standard map, as do some
  // colours inside it.
  struct Case {
    int scope;
    const COLORREF* map;
  } cases[] = {{0, FarbenGreyDlRGB},      {9, FarbenGreyDlRGB},      {1, FarbenGreyLdRGB},
               {26, FarbenGreyLdRGB},     {32, FarbenGreyLdRGB},     {2, FarbenSommerRGB},
               {10, FarbenSommerRGB},     {4, FarbenGoldRGB},        {12, FarbenGoldRGB},
               {20, FarbenGoldRGB},       {5, FarbenEarthRGB},       {17, FarbenEarthRGB},
               {6, FarbenOceanRGB},       {7, FarbenOceanRGB},       {13, FarbenOceanRGB},
               {8, FarbenTemperaturRGB},  {15, FarbenTemperaturRGB}, {14, FarbenRegenbogenRGB},
               {19, FarbenRegenbogenRGB}, {21, FarbenRegenbogenRGB}, {3, FarbenStandardRGB},
               {11, FarbenStandardRGB},   {16, FarbenStandardRGB},   {31, FarbenStandardRGB},
               {-1, FarbenStandardRGB},   {33, FarbenStandardRGB}};
  for (const Case& c : cases)
    EXPECT_EQ(SpektrogrammFarbtabelleSopeFarbe(c.scope), c.map) << c.scope;
}

TEST(FarbtabellenTest, SpectrogramMapValuesAtTheirEnds) {
  // A map has 33 entries: 0 to 31 form the ramp, and 32 is a separate value that does not continue
  // it. The gold ramp ends in 0xC8FFFF, for example, and is followed by 0x800000.
  struct Case {
    const COLORREF* map;
    COLORREF first, middle, last, own;
  } cases[] = {
      {FarbenStandardRGB, 0x50001E, 0x64E600, 0x8296FF, 0xA4A0A0},
      {FarbenGoldRGB, 0x000000, 0x0046D9, 0xC8FFFF, 0x800000},
      {FarbenOceanRGB, 0x000000, 0xA06400, 0x78E63C, 0x000064},
      {FarbenEarthRGB, 0xFFFFFF, 0x5082A0, 0x000000, 0xFFFAFA},
      {FarbenTemperaturRGB, 0x000000, 0xC86464, 0xFFFFFF, 0x808080},
      {FarbenGreyLdRGB, 0xFFFFFF, 0x787878, 0x000000, 0xFAF0E6},
      {FarbenGreyDlRGB, 0x000000, 0x808080, 0xFFFFFF, 0x1E2846},
      {FarbenSommerRGB, 0xAADCAA, 0x00FFFA, 0xDC64FF, 0xECE7E1},
      {FarbenRegenbogenRGB, 0xB400FF, 0xBEFF00, 0x0000FF, 0xA4A0A0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.map[0], c.first);
    // A ramp of 32 has no exact middle, so the two greys differ here, 0x78 against 0x80: entry 16
    // of one mirrors entry 15 of the other.
    EXPECT_EQ(c.map[16], c.middle);
    EXPECT_EQ(c.map[31], c.last);
    EXPECT_EQ(c.map[32], c.own);
  }
  // The two grey ramps mirror each other.
  for (int i = 0; i < 32; ++i)
    EXPECT_EQ(GetRValue(FarbenGreyLdRGB[i]), GetRValue(FarbenGreyDlRGB[31 - i])) << i;
}

TEST(FarbtabellenTest, MapNamesShareOneTextAboveEight) {
  const HINSTANCE sivrane = GetModuleHandleW(L"sivrane.dll");
  for (unsigned n = 0; n < 9; ++n) {
    CString expected;
    ASSERT_TRUE(expected.LoadString(sivrane, 200 + n));
    EXPECT_EQ(SpektrogrammFarbtabellenName(n), expected) << n;
  }
  CString undefined;
  ASSERT_TRUE(undefined.LoadString(sivrane, 250));
  EXPECT_FALSE(undefined.IsEmpty());
  EXPECT_EQ(SpektrogrammFarbtabellenName(9), undefined);
  // Equal addresses mean that the name comes back by reference and that the numbers above 8 share
  // one string object.
  EXPECT_EQ(&SpektrogrammFarbtabellenName(10), &SpektrogrammFarbtabellenName(9));
  EXPECT_EQ(&SpektrogrammFarbtabellenName(0xFFFFFFFFu), &SpektrogrammFarbtabellenName(9));
  EXPECT_TRUE(SpektrogrammFarbtabellenName(8) == L"Rainbow" ||
              SpektrogrammFarbtabellenName(8) == L"Regenbogen");
}

// Both languages carry every name; the German ones keep their umlauts.
TEST(FarbtabellenTest, NamesExistInEnglishAndGerman) {
  const HINSTANCE sivrane = GetModuleHandleW(L"sivrane.dll");
  // The loops change the resource language, which would carry over into later tests. They use
  // EXPECT because a failing ASSERT would leave the function before the language is put back.
  const LANGID saved = AfxGetResourceLanguage();
  // The Austrian case asks for another sublanguage than the other German ones and still has to
  // find the German text.
  struct Case {
    LANGID language;
    UINT id;
    const wchar_t* text;
  } cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 103, L"Bright Green"},
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 132, L"White / Invisible"},
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), 250, L"(no entries)"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 103, L"Hellgr\u00FCn"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN_AUSTRIAN), 122, L"K\u00F6nigsblau"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 132, L"Wei\u00DF / durchsichtig"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 206, L"Graustufen invers"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), 250, L"(nicht definiert)"},
  };
  for (const Case& c : cases) {
    AfxSetResourceLanguage(c.language);
    CString text;
    EXPECT_TRUE(text.LoadString(sivrane, c.id)) << c.id;
    EXPECT_EQ(text, CString(c.text)) << c.id;
  }
  for (LANGID language : {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN)}) {
    AfxSetResourceLanguage(language);
    for (UINT id = 100; id <= 132; ++id) {
      CString text;
      EXPECT_TRUE(text.LoadString(sivrane, id) && !text.IsEmpty()) << id;
    }
    for (UINT id = 200; id <= 208; ++id) {
      CString text;
      EXPECT_TRUE(text.LoadString(sivrane, id) && !text.IsEmpty()) << id;
    }
  }
  AfxSetResourceLanguage(saved);
}

}  // namespace
