// The report view's arithmetic: its ten column boundaries, the colours of
// the result index, the title line and the table row under a point. Pure
// functions, so that tables of cases can check them.
#pragma once

#include <framework/FrameworkCore.h>

#include <array>
#include <functional>
#include <vector>

namespace BerichtsLayout {

// x0 to x9 in millimetres for the drawing width W and the measured widths
// of "(2345)" (w1, table font) and "(2345.6)" (w2, value font).
GERVANTI_API std::array<float, 10> Spalten(float W, float w1, float w2);

// ARGB of a result colour index: alpha 100 when translucent, else 255; any
// index outside 0 to 6 is an almost transparent white.
GERVANTI_API unsigned long ErgebnisFarbe(int farbe, bool durchscheinend);

// The title for the header texts (bench, type, base type, serial number,
// time) in a line of the given width: the full form, then without the
// bench, then without the base type. breiteVon measures a text.
GERVANTI_API CString Titel(const CString& k1, const CString& k2, const CString& k3, const CString& k4,
                           const CString& k5, float breite, const std::function<float(const CString&)>& breiteVon);

// Index of the recorded row (ascending tops in pixels, each h high) that
// holds y; -1 when none does.
GERVANTI_API int ZeileAusY(const std::vector<int>& zeilen, float h, int y);

// The text buffers of the report: a longer text is cut, never overruns.
constexpr size_t kTitelLaenge = 1000;
constexpr size_t kZahlLaenge = 60;
GERVANTI_API void Formatieren(wchar_t* ziel, size_t laenge, const wchar_t* muster, ...);

}  // namespace BerichtsLayout
