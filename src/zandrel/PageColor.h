// The colour swatch and "Change..." button that the graphic modules' pages
// share: the standard colour dialog, and the swatch painted in the page's
// colour.
// Internal: only this library's own files include it.
#pragma once

#include <framework/FrameworkWindows.h>

namespace PageColor {

// The colour dialog over the page, started at the colour; on OK, while the
// page's window still exists, the page is marked modified, takes the colour
// and is repainted. The focus returns to the page.
void Choose(CPropertyPage& page, COLORREF& colour);

// For the page's WM_CTLCOLOR: the brush that fills the swatch control in the
// colour (kept in brush), or null for every other control.
HBRUSH SwatchBrush(CBrush& brush, CDC* dc, CWnd* window, int swatchId, COLORREF colour);

}  // namespace PageColor
