// The "Font..." button that the graphic modules' pages share: the pages keep
// a font's height as a size in points (negative), the font dialog works in
// logical units of the screen.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkWindows.h>

namespace PageFont {

// The font dialog over the page, opened on the font with its height made
// logical. On OK, while the page's window exists, the page is marked
// modified and takes the chosen font; otherwise font is set back to
// fallback (the module's). The focus returns to the page.
void Choose(CPropertyPage& page, LOGFONTW& font, const LOGFONTW& fallback);

// A font chosen with a size in tenths of a point, as the pages keep it.
LOGFONTW InPoints(const LOGFONTW& chosen, int tenthsOfPoints);

}  // namespace PageFont
