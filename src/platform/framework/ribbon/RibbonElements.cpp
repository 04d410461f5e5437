#include "framework/ribbon/RibbonElements.h"

#include <algorithm>

#include "framework/ControlsInternal.h"
#include "framework/Dc.h"
#include "framework/ToolBar.h"
#include "framework/ribbon/RibbonBar.h"
#include "framework/ribbon/RibbonCategory.h"
#include "framework/ribbon/RibbonLook.h"

IMPLEMENT_DYNAMIC(CMFCRibbonBaseElement, CObject)
IMPLEMENT_DYNCREATE(CMFCRibbonButton, CMFCRibbonBaseElement)
IMPLEMENT_DYNCREATE(CMFCRibbonCheckBox, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CMFCRibbonLabel, CMFCRibbonBaseElement)
IMPLEMENT_DYNCREATE(CMFCRibbonSeparator, CMFCRibbonBaseElement)
IMPLEMENT_DYNCREATE(CMFCRibbonButtonsGroup, CMFCRibbonBaseElement)

namespace {

// A large button's text in at most two lines, broken at the space nearest
// the middle, so that the button stays narrow.
void SplitLargeText(HDC dc, const CString& text, CString& first, CString& second) {
  first = text;
  second.Empty();
  int best = -1;
  int bestWidth = RibbonLook::TextSize(dc, text).cx;
  for (int i = 0; i < text.GetLength(); ++i) {
    if (text[i] != L' ')
      continue;
    const int width = std::max(RibbonLook::TextSize(dc, text.Left(i)).cx, RibbonLook::TextSize(dc, text.Mid(i + 1)).cx);
    if (width < bestWidth) {
      bestWidth = width;
      best = i;
    }
  }
  if (best >= 0) {
    first = text.Left(best);
    second = text.Mid(best + 1);
  }
}

int LineHeight(HDC dc) { return RibbonLook::TextSize(dc, nullptr).cy; }

COLORREF TextColour(BOOL disabled) { return disabled ? RibbonLook::kDisabledText : RibbonLook::kText; }

}  // namespace

// ---------------------------------------------------------------------------
// CMFCRibbonBaseElement

void CMFCRibbonBaseElement::SetText(LPCWSTR lpszText) {
  const CString text = lpszText ? lpszText : L"";
  if (text == m_strText)
    return;
  m_strText = text;
  m_bSizeChanged = true;
  if (CMFCRibbonBar* bar = GetParentRibbonBar())
    bar->OnElementSizeChanged();
}

// The string of the id holds "description\ntitle"; without a line break the
// whole string describes, and the element's text is the title.
CString CMFCRibbonBaseElement::GetToolTipText() const {
  CString text;
  if (HasCommand() && text.LoadString(m_nID)) {
    const int newline = text.Find(L'\n');
    if (newline >= 0)
      return text.Mid(newline + 1);
  }
  CString title = m_strText;
  title.Remove(L'&');
  return title;
}

CString CMFCRibbonBaseElement::GetDescription() const {
  CString text;
  if (!HasCommand() || !text.LoadString(m_nID))
    return CString();
  const int newline = text.Find(L'\n');
  return newline >= 0 ? text.Left(newline) : text;
}

CSize CMFCRibbonBaseElement::GetRegularSize(CDC* pDC) {
  const int width = RibbonLook::TextSize(pDC->m_hDC, m_strText).cx + 8;
  return CSize(std::max(width, m_nWidth), RibbonLook::kRowHeight);
}

void CMFCRibbonBaseElement::OnDraw(CDC* pDC) {
  CRect text = m_rect;
  text.DeflateRect(4, 0);
  RibbonLook::Text(pDC->m_hDC, m_strText, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, TextColour(m_bIsDisabled));
}

void CMFCRibbonBaseElement::Redraw() {
  if (m_bSizeChanged) {
    m_bSizeChanged = false;
    if (CMFCRibbonBar* bar = GetParentRibbonBar()) {
      bar->RecalcLayout();
      return;
    }
  }
  InvalidateShown();
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::HitTest(CPoint point) {
  return IsVisible() && m_rect.PtInRect(point) ? this : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonBaseElement::FindByID(UINT uiCmdID) {
  return HasCommand() && m_nID == uiCmdID ? this : nullptr;
}

void CMFCRibbonBaseElement::GetElementsByID(UINT uiCmdID,
                                            CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) {
  if (HasCommand() && m_nID == uiCmdID)
    arElements.Add(this);
}

CMFCRibbonPanel* CMFCRibbonBaseElement::GetParentPanel() const {
  return m_pParentGroup ? m_pParentGroup->GetParentPanel() : m_pParent;
}

CMFCRibbonCategory* CMFCRibbonBaseElement::GetParentCategory() const {
  CMFCRibbonPanel* panel = GetParentPanel();
  return panel ? panel->GetParentCategory() : nullptr;
}

CMFCRibbonBar* CMFCRibbonBaseElement::GetParentRibbonBar() const {
  CMFCRibbonCategory* category = GetParentCategory();
  return category ? category->GetParentRibbonBar() : m_pRibbonBar;
}

void CMFCRibbonBaseElement::SetDisabled(BOOL bDisabled) {
  bDisabled = bDisabled ? TRUE : FALSE;
  if (m_bIsDisabled == bDisabled)
    return;
  m_bIsDisabled = bDisabled;
  InvalidateShown();
}

void CMFCRibbonBaseElement::SetChecked(BOOL bChecked) {
  bChecked = bChecked ? TRUE : FALSE;
  if (m_bIsChecked == bChecked)
    return;
  m_bIsChecked = bChecked;
  InvalidateShown();
}

void CMFCRibbonBaseElement::SetHighlighted(BOOL bHighlighted) {
  bHighlighted = bHighlighted ? TRUE : FALSE;
  if (m_bIsHighlighted == bHighlighted)
    return;
  m_bIsHighlighted = bHighlighted;
  InvalidateShown();
}

void CMFCRibbonBaseElement::SetPressed(BOOL bPressed) {
  bPressed = bPressed ? TRUE : FALSE;
  if (m_bIsPressed == bPressed)
    return;
  m_bIsPressed = bPressed;
  InvalidateShown();
}

HWND CMFCRibbonBaseElement::ShownIn() const {
  if (CMFCRibbonPanel* panel = GetParentPanel())
    return panel->ShownIn();
  return m_pRibbonBar ? m_pRibbonBar->GetSafeHwnd() : nullptr;
}

CMFCToolBarImages* CMFCRibbonBaseElement::CategoryImages(BOOL bLarge) const {
  CMFCRibbonCategory* category = GetParentCategory();
  if (!category)
    return nullptr;
  CMFCToolBarImages& images = bLarge ? category->GetLargeImages() : category->GetSmallImages();
  return images.IsValid() ? &images : nullptr;
}

void CMFCRibbonBaseElement::InvalidateShown() {
  HWND window = ShownIn();
  if (window && IsVisible())
    ::InvalidateRect(window, &m_rect, TRUE);
}

// ---------------------------------------------------------------------------
// CMFCRibbonButton

CMFCRibbonButton::CMFCRibbonButton(UINT nID, LPCWSTR lpszText, int nSmallImageIndex, int nLargeImageIndex)
    : m_nSmallImageIndex(nSmallImageIndex), m_nLargeImageIndex(nLargeImageIndex) {
  m_nID = nID;
  m_strText = lpszText ? lpszText : L"";
}

CMFCRibbonButton::~CMFCRibbonButton() { RemoveAllSubItems(); }

void CMFCRibbonButton::AddSubItem(CMFCRibbonBaseElement* pSubItem, int nIndex) {
  if (!pSubItem)
    return;
  if (nIndex < 0 || nIndex >= m_arSubItems.GetSize())
    m_arSubItems.Add(pSubItem);
  else
    m_arSubItems.InsertAt(nIndex, pSubItem);
  m_bSizeChanged = true;
}

CMFCRibbonBaseElement* CMFCRibbonButton::GetSubItem(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arSubItems.GetSize() ? m_arSubItems[nIndex] : nullptr;
}

void CMFCRibbonButton::RemoveAllSubItems() {
  for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
    delete m_arSubItems[i];
  m_arSubItems.RemoveAll();
}

CMFCRibbonBaseElement* CMFCRibbonButton::FindByID(UINT uiCmdID) {
  if (CMFCRibbonBaseElement* found = CMFCRibbonBaseElement::FindByID(uiCmdID))
    return found;
  for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arSubItems[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonButton::GetElementsByID(UINT uiCmdID,
                                       CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) {
  CMFCRibbonBaseElement::GetElementsByID(uiCmdID, arElements);
  for (INT_PTR i = 0; i < m_arSubItems.GetSize(); ++i)
    m_arSubItems[i]->GetElementsByID(uiCmdID, arElements);
}

void CMFCRibbonButton::SetImageIndex(int nIndex, BOOL bLargeImage) {
  int& index = bLargeImage ? m_nLargeImageIndex : m_nSmallImageIndex;
  if (index == nIndex)
    return;
  // Whether there is a picture at all changes a small button's width.
  if ((index < 0) != (nIndex < 0)) {
    m_bSizeChanged = true;
    if (CMFCRibbonBar* bar = GetParentRibbonBar())
      bar->OnElementSizeChanged();
  }
  index = nIndex;
}

void CMFCRibbonButton::SetAlwaysLargeImage(BOOL bSet) {
  m_bIsAlwaysLarge = bSet ? TRUE : FALSE;
  m_bSizeChanged = true;
  if (CMFCRibbonBar* bar = GetParentRibbonBar())
    bar->OnElementSizeChanged();
}

bool CMFCRibbonButton::ShowsTextInGroup() const { return m_nSmallImageIndex < 0; }

CSize CMFCRibbonButton::GetRegularSize(CDC* pDC) {
  HDC dc = pDC->m_hDC;
  int width = 0;
  int height = RibbonLook::kRowHeight;
  if (IsLarge()) {
    CString first, second;
    SplitLargeText(dc, m_strText, first, second);
    width = std::max({RibbonLook::kLargeImage, static_cast<int>(RibbonLook::TextSize(dc, first).cx), static_cast<int>(RibbonLook::TextSize(dc, second).cx)}) + 10;
    height = RibbonLook::kContentHeight;
  } else if (m_pParentGroup && !ShowsTextInGroup()) {
    width = RibbonLook::kSmallImage + 8;
  } else {
    width = RibbonLook::TextSize(dc, m_strText).cx + 10;
    if (m_nSmallImageIndex >= 0)
      width += RibbonLook::kSmallImage + 4;
  }
  if (HasMenu() && !IsLarge())
    width += kAfxDropDownMarkWidth;
  return CSize(std::max(width, m_nWidth), height);
}

void CMFCRibbonButton::DrawFace(CDC* pDC, const CRect& rect) const {
  const bool enabled = !m_bIsDisabled;
  RibbonLook::ButtonFace(pDC->m_hDC, rect, enabled && m_bIsHighlighted, enabled && m_bIsPressed, m_bIsChecked != FALSE);
}

void CMFCRibbonButton::OnDraw(CDC* pDC) {
  if (!IsVisible())
    return;
  HDC dc = pDC->m_hDC;
  DrawFace(pDC, m_rect);
  const COLORREF colour = TextColour(m_bIsDisabled);
  if (IsLarge()) {
    if (CMFCToolBarImages* images = CategoryImages(TRUE))
      images->Draw(pDC, m_rect.CenterPoint().x - RibbonLook::kLargeImage / 2, m_rect.top + 3, m_nLargeImageIndex, FALSE,
                   m_bIsDisabled);
    CString first, second;
    SplitLargeText(dc, m_strText, first, second);
    const int line = LineHeight(dc);
    CRect text(m_rect.left + 2, m_rect.top + 3 + RibbonLook::kLargeImage + 3, m_rect.right - 2, 0);
    text.bottom = text.top + line;
    RibbonLook::Text(dc, first, text, DT_CENTER | DT_TOP | DT_SINGLELINE, colour);
    text.OffsetRect(0, line);
    RibbonLook::Text(dc, second, text, DT_CENTER | DT_TOP | DT_SINGLELINE, colour);
    return;
  }
  const int imageTop = m_rect.top + (m_rect.Height() - RibbonLook::kSmallImage) / 2;
  CMFCToolBarImages* images = m_nSmallImageIndex >= 0 ? CategoryImages(FALSE) : nullptr;
  if (m_pParentGroup && !ShowsTextInGroup()) {
    if (images)
      images->Draw(pDC, m_rect.CenterPoint().x - RibbonLook::kSmallImage / 2, imageTop, m_nSmallImageIndex, FALSE, m_bIsDisabled);
    return;
  }
  int textLeft = m_rect.left + 5;
  if (m_nSmallImageIndex >= 0) {
    if (images)
      images->Draw(pDC, m_rect.left + 3, imageTop, m_nSmallImageIndex, FALSE, m_bIsDisabled);
    textLeft = m_rect.left + 3 + RibbonLook::kSmallImage + 4;
  }
  CRect text(textLeft, m_rect.top, m_rect.right - 2, m_rect.bottom);
  if (HasMenu()) {
    text.right -= kAfxDropDownMarkWidth;
    AfxDrawDropDownMark(dc, CRect(text.right, m_rect.top, m_rect.right - 2, m_rect.bottom), m_bIsDisabled != FALSE);
  }
  RibbonLook::Text(dc, m_strText, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, colour);
}

// ---------------------------------------------------------------------------
// CMFCRibbonCheckBox

CMFCRibbonCheckBox::CMFCRibbonCheckBox(UINT nID, LPCWSTR lpszText) : CMFCRibbonButton(nID, lpszText) {}

CSize CMFCRibbonCheckBox::GetRegularSize(CDC* pDC) {
  const int width = RibbonLook::kCheckBoxSize + 4 + RibbonLook::TextSize(pDC->m_hDC, m_strText).cx + 10;
  return CSize(std::max(width, m_nWidth), RibbonLook::kRowHeight);
}

void CMFCRibbonCheckBox::OnDraw(CDC* pDC) {
  if (!IsVisible())
    return;
  HDC dc = pDC->m_hDC;
  const bool enabled = !m_bIsDisabled;
  RibbonLook::ButtonFace(dc, m_rect, enabled && m_bIsHighlighted, enabled && m_bIsPressed, false);
  const CRect box(m_rect.left + 4, m_rect.top + (m_rect.Height() - RibbonLook::kCheckBoxSize) / 2,
                  m_rect.left + 4 + RibbonLook::kCheckBoxSize, m_rect.top + (m_rect.Height() - RibbonLook::kCheckBoxSize) / 2 + RibbonLook::kCheckBoxSize);
  RibbonLook::FillBox(dc, box, enabled ? RibbonLook::kCheckBoxBack : RibbonLook::kAreaBack);
  RibbonLook::FrameBox(dc, box, enabled ? RibbonLook::kBorder : RibbonLook::kDisabledText);
  if (m_bIsChecked) {
    // A tick of two pixels' width.
    const COLORREF tick = enabled ? RibbonLook::kText : RibbonLook::kDisabledText;
    for (int d = 0; d < 2; ++d) {
      RibbonLook::Line(dc, box.left + 3, box.top + 5 + d, box.left + 5, box.top + 7 + d, tick);
      RibbonLook::Line(dc, box.left + 5, box.top + 7 + d, box.left + 10, box.top + 2 + d, tick);
    }
  }
  CRect text(box.right + 4, m_rect.top, m_rect.right - 2, m_rect.bottom);
  RibbonLook::Text(dc, m_strText, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, TextColour(m_bIsDisabled));
}

// ---------------------------------------------------------------------------
// CMFCRibbonLabel

CMFCRibbonLabel::CMFCRibbonLabel(LPCWSTR lpszText, BOOL) { m_strText = lpszText ? lpszText : L""; }

CSize CMFCRibbonLabel::GetRegularSize(CDC* pDC) {
  const int width = RibbonLook::TextSize(pDC->m_hDC, m_strText).cx + 8;
  return CSize(std::max(width, m_nWidth), RibbonLook::kRowHeight);
}

void CMFCRibbonLabel::OnDraw(CDC* pDC) {
  if (!IsVisible())
    return;
  CRect text = m_rect;
  text.DeflateRect(4, 0);
  RibbonLook::Text(pDC->m_hDC, m_strText, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, RibbonLook::kText);
}

// ---------------------------------------------------------------------------
// CMFCRibbonSeparator

CSize CMFCRibbonSeparator::GetRegularSize(CDC*) { return CSize(RibbonLook::kSeparatorWidth, RibbonLook::kContentHeight); }

void CMFCRibbonSeparator::OnDraw(CDC* pDC) {
  if (!IsVisible())
    return;
  const int x = m_rect.CenterPoint().x;
  RibbonLook::Line(pDC->m_hDC, x, m_rect.top + 2, x, m_rect.bottom - 2, RibbonLook::kBorder);
}

// ---------------------------------------------------------------------------
// CMFCRibbonButtonsGroup

CMFCRibbonButtonsGroup::CMFCRibbonButtonsGroup(CMFCRibbonBaseElement* pButton) { AddButton(pButton); }

CMFCRibbonButtonsGroup::~CMFCRibbonButtonsGroup() { RemoveAll(); }

void CMFCRibbonButtonsGroup::AddButton(CMFCRibbonBaseElement* pButton) {
  if (!pButton)
    return;
  pButton->m_pParentGroup = this;
  m_arButtons.Add(pButton);
  m_bSizeChanged = true;
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::GetButton(int i) const {
  return i >= 0 && i < GetCount() ? m_arButtons[i] : nullptr;
}

void CMFCRibbonButtonsGroup::RemoveAll() {
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
    delete m_arButtons[i];
  m_arButtons.RemoveAll();
  m_arWidths.RemoveAll();
}

CSize CMFCRibbonButtonsGroup::GetRegularSize(CDC* pDC) {
  m_arWidths.RemoveAll();
  int width = 0;
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
    const int w = m_arButtons[i]->GetRegularSize(pDC).cx;
    m_arWidths.Add(w);
    width += w;
  }
  return CSize(std::max(width, m_nWidth), RibbonLook::kRowHeight);
}

// The buttons side by side from the left, each as wide as it asked.
void CMFCRibbonButtonsGroup::SetRect(const CRect& rect) {
  m_rect = rect;
  int x = rect.left;
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
    if (rect.IsRectEmpty() || i >= m_arWidths.GetSize()) {
      m_arButtons[i]->SetRect(CRect());
      continue;
    }
    const int w = m_arWidths[i];
    m_arButtons[i]->SetRect(CRect(x, rect.top, x + w, rect.bottom));
    x += w;
  }
}

void CMFCRibbonButtonsGroup::OnDraw(CDC* pDC) {
  if (!IsVisible())
    return;
  HDC dc = pDC->m_hDC;
  RibbonLook::FillBox(dc, m_rect, RibbonLook::kCheckBoxBack);
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
    m_arButtons[i]->OnDraw(pDC);
    if (i > 0) {
      const CRect& r = m_arButtons[i]->GetRect();
      RibbonLook::Line(dc, r.left, m_rect.top + 1, r.left, m_rect.bottom - 1, RibbonLook::kBorder);
    }
  }
  RibbonLook::FrameBox(dc, m_rect, RibbonLook::kBorder);
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::HitTest(CPoint point) {
  if (!IsVisible() || !m_rect.PtInRect(point))
    return nullptr;
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
    if (CMFCRibbonBaseElement* hit = m_arButtons[i]->HitTest(point))
      return hit;
  return nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonButtonsGroup::FindByID(UINT uiCmdID) {
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arButtons[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonButtonsGroup::GetElementsByID(UINT uiCmdID,
                                             CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) {
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i)
    m_arButtons[i]->GetElementsByID(uiCmdID, arElements);
}

void CMFCRibbonButtonsGroup::GetSubElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) {
  for (INT_PTR i = 0; i < m_arButtons.GetSize(); ++i) {
    arElements.Add(m_arButtons[i]);
    m_arButtons[i]->GetSubElements(arElements);
  }
}
