/*
 * Lets a property page pick a colour and paint its swatch, with colour and brush both kept by the
 * caller.
 */
#include "zandrel/PageColor.h"

namespace PageColor {

void Choose(CPropertyPage& page, COLORREF& colour) {
  CColorDialog dialog(colour, CC_FULLOPEN, &page);
  if (dialog.DoModal() == IDOK && page.GetSafeHwnd()) {
    page.SetModified(TRUE);
    colour = dialog.GetColor();
    page.Invalidate(TRUE);
  }
  if (page.GetSafeHwnd())
    page.SetFocus();
}

HBRUSH SwatchBrush(CBrush& brush, CDC* dc, CWnd* window, int swatchId, COLORREF colour) {
  if (!window || window->GetDlgCtrlID() != swatchId)
    return nullptr;
  // The brush object must be empty before a new brush is created in it; Windows uses the returned
  // handle after this call ends.
  brush.DeleteObject();
  brush.CreateSolidBrush(colour);
  dc->SetBkColor(colour);
  return static_cast<HBRUSH>(brush.GetSafeHandle());
}

}  // namespace PageColor
