// The wizards' owner-drawn colour combo.
#include "orvanel/wizards/WizardFarbCombo.h"

void CWizardFarbCombo::NummernFuellen(unsigned count) {
  ResetContent();
  for (unsigned i = 0; i < count; ++i) {
    CString text;
    text.Format(L"%03u", i);
    AddString(text);
  }
}

void CWizardFarbCombo::MeasureItem(LPMEASUREITEMSTRUCT item) {
  item->itemHeight = kItemHoehe;
  item->itemWidth = kItemBreite;
}

void CWizardFarbCombo::DrawItem(LPDRAWITEMSTRUCT item) {
  const int index = static_cast<int>(item->itemID);
  // Indices the table does not hold are left as the control drew them.
  if (index < 0 || !m_farben || static_cast<unsigned>(index) >= m_anzahl)
    return;
  CDC* dc = CDC::FromHandle(item->hDC);
  CRect rect(item->rcItem);
  rect.DeflateRect(1, 1);
  if (m_erstesAlsX && index == 0) {
    dc->FillSolidRect(rect, ::GetSysColor(COLOR_WINDOW));
    CPen pen(PS_SOLID, 1, RGB(0, 0, 0));
    CPen* old = dc->SelectObject(&pen);
    dc->MoveTo(rect.left, rect.top);
    dc->LineTo(rect.right, rect.bottom);
    dc->MoveTo(rect.right - 1, rect.top);
    dc->LineTo(rect.left - 1, rect.bottom);
    dc->SelectObject(old);
  } else {
    dc->FillSolidRect(rect, m_farben[index]);
  }
  if (item->itemState & ODS_FOCUS)
    dc->DrawFocusRect(CRect(item->rcItem));
}
