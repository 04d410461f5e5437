// The system's colours in one place: the 33-entry scope palette by which
// curves, groups and graphic elements name their colour, the colours used in
// their place when printing, the report program's colour numbers, ARGB values
// for GDI+, the palette entry nearest to any colour, GDI palettes of the 33
// colours and the nine spectrogram colour maps with their display names.
#pragma once

#include <framework/framework.h>

namespace Farbtabellen {

// Number of entries of the scope palette and of every spectrogram map.
inline constexpr int kAnzahlFarben = 33;

// The scope palette; the index is the scope colour index (0 black, 32 white).
extern SIVRANE_API const COLORREF ScopePalette[kAnzahlFarben];

// Spectrogram colour maps: entries 0-31 a gradient, entry 32 a colour of its own.
extern SIVRANE_API const COLORREF FarbenStandardRGB[kAnzahlFarben];
extern SIVRANE_API const COLORREF FarbenGoldRGB[kAnzahlFarben];
extern SIVRANE_API const COLORREF FarbenOceanRGB[kAnzahlFarben];
extern SIVRANE_API const COLORREF FarbenEarthRGB[kAnzahlFarben];
extern SIVRANE_API const COLORREF FarbenTemperaturRGB[kAnzahlFarben];
extern SIVRANE_API const COLORREF FarbenGreyLdRGB[kAnzahlFarben];  // white to black
extern SIVRANE_API const COLORREF FarbenGreyDlRGB[kAnzahlFarben];  // black to white
extern SIVRANE_API const COLORREF FarbenSommerRGB[kAnzahlFarben];
extern SIVRANE_API const COLORREF FarbenRegenbogenRGB[kAnzahlFarben];

// Colour of a scope index; black for an index outside 0-32.
SIVRANE_API COLORREF ScopeFarbe(int index);
// Colour that replaces a scope colour on paper; black outside 0-32.
SIVRANE_API COLORREF DruckFarbe(int index);
// 0xAARRGGBB for GDI+.
SIVRANE_API DWORD MakeArgb(COLORREF color, unsigned alpha);
SIVRANE_API DWORD ArgbFarbe(int index, unsigned alpha);

// Scope index of a report-program colour number; numbers outside 0-32 come
// back unchanged.
SIVRANE_API int PersoltFarbIndex(int n);
// Colour of a report-program colour number; black outside 0-32.
SIVRANE_API COLORREF PersoltFarbe(int n);

// Scope index of the palette entry equal, else nearest, to the colour.
SIVRANE_API unsigned ScopeFarbIndex(COLORREF color);

// GDI palettes of the scope colours in index order and in report-program
// order, built at the first call and kept while the library is loaded.
SIVRANE_API CPalette* ScopeFarbenPalette();
SIVRANE_API CPalette* PersoltFarbenPalette();

// Spectrogram map of a map number (0-8; larger numbers: the standard map).
SIVRANE_API const COLORREF* SpektrogrammFarbtabelle(unsigned number);
// Spectrogram map that a curve of the scope colour uses.
SIVRANE_API const COLORREF* SpektrogrammFarbtabelleSopeFarbe(int scopeIndex);
// Display name of a map number (numbers above 8 share one text).
SIVRANE_API const CString& SpektrogrammFarbtabellenName(unsigned number);

}  // namespace Farbtabellen
