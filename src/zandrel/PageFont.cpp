/*
 * Converts a font's height between points and screen units around the font dialog.
 */
#include "zandrel/PageFont.h"

namespace PageFont {

void Choose(CPropertyPage& page, LOGFONTW& font, const LOGFONTW& fallback) {
  LOGFONTW shown = font;
  {
    CFont pointFont;
    // CreatePointFont takes tenths of a point, so a stored height of -12 becomes 120.
    const int tenths = font.lfHeight < 0 ? -font.lfHeight * 10 : font.lfHeight * 10;
    if (pointFont.CreatePointFont(tenths, L"Arial")) {
      LOGFONTW measured{};
      pointFont.GetLogFont(&measured);
      // Only the height comes from the Arial font; face and style stay the page's.
      shown.lfHeight = measured.lfHeight;
    }
  }
  CFontDialog dialog(&shown, CF_EFFECTS | CF_SCREENFONTS | CF_PRINTERFONTS | CF_INITTOLOGFONTSTRUCT, nullptr, &page);
  if (dialog.DoModal() == IDOK && page.GetSafeHwnd()) {
    page.SetModified(TRUE);
    font = InPoints(dialog.m_lf, dialog.GetSize());
  } else {
    font = fallback;
  }
  if (page.GetSafeHwnd())
    page.SetFocus();
}

LOGFONTW InPoints(const LOGFONTW& chosen, int tenthsOfPoints) {
  LOGFONTW font = chosen;
  // Whole points are kept: 105 tenths give -10.
  font.lfHeight = -(tenthsOfPoints / 10);
  return font;
}

}  // namespace PageFont
