#include "framework/ribbon/RibbonCategory.h"

#include <algorithm>
#include <vector>

#include "framework/ControlsInternal.h"
#include "framework/Dc.h"
#include "framework/ribbon/RibbonBar.h"
#include "framework/ribbon/RibbonControls.h"
#include "framework/ribbon/RibbonLook.h"

IMPLEMENT_DYNCREATE(CMFCRibbonPanel, CObject)
IMPLEMENT_DYNCREATE(CMFCRibbonCategory, CObject)

// ---------------------------------------------------------------------------
// The popup of a collapsed panel: a borderless popup below the panel's
// button that shows the panel as it would stand in the bar. It holds the
// mouse while open; a click outside it, Escape or a lost capture closes it,
// and a click on an element closes it and sends the element's command.

class CRibbonPanelPopup : public CWnd {
public:
  explicit CRibbonPanelPopup(CMFCRibbonPanel* panel) : m_panel(panel) {}

  void Close() {
    if (m_bClosing || !m_hWnd)
      return;
    m_bClosing = true;
    DestroyWindow();
  }

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    switch (message) {
      case WM_PAINT: {
        PAINTSTRUCT paint;
        HDC dc = ::BeginPaint(m_hWnd, &paint);
        Draw(dc);
        ::EndPaint(m_hWnd, &paint);
        return 0;
      }
      case WM_PRINTCLIENT:
        Draw(reinterpret_cast<HDC>(wParam));
        return 0;
      case WM_ERASEBKGND:
        return 1;
      case WM_MOUSEACTIVATE:
        return MA_NOACTIVATE;
      case WM_MOUSEMOVE:
        Hover(m_panel->HitTest(PointOf(lParam)));
        return 0;
      case WM_LBUTTONDOWN: {
        const CPoint point = PointOf(lParam);
        CRect client;
        GetClientRect(&client);
        if (!client.PtInRect(point)) {
          Close();
          return 0;
        }
        m_pressed = m_panel->HitTest(point);
        // The popup holds the mouse: a field takes the keyboard instead.
        if (auto* edit = dynamic_cast<CMFCRibbonEdit*>(m_pressed)) {
          if (edit->GetControlWindow() && !edit->IsDisabled())
            ::SetFocus(edit->GetControlWindow());
          m_pressed = nullptr;
          return 0;
        }
        if (m_pressed && !m_pressed->IsDisabled())
          m_pressed->SetPressed(TRUE);
        return 0;
      }
      case WM_LBUTTONUP: {
        CMFCRibbonBaseElement* pressed = m_pressed;
        m_pressed = nullptr;
        if (!pressed)
          return 0;
        pressed->SetPressed(FALSE);
        if (m_panel->HitTest(PointOf(lParam)) != pressed || pressed->IsDisabled())
          return 0;
        CMFCRibbonBar* bar = pressed->GetParentRibbonBar();
        Close();  // the element is hidden again before its command runs
        if (bar)
          bar->OnClickElement(pressed);
        return 0;
      }
      case WM_KEYDOWN:
        if (wParam == VK_ESCAPE)
          Close();
        return 0;
      case WM_CAPTURECHANGED:
        if (reinterpret_cast<HWND>(lParam) != m_hWnd)
          Close();
        return 0;
      case WM_COMMAND:
        // The controls of the panel report to the bar, wherever they stand.
        if (CMFCRibbonBar* bar = m_panel->GetParentCategory() ? m_panel->GetParentCategory()->GetParentRibbonBar()
                                                               : nullptr)
          return bar->SendMessage(WM_COMMAND, wParam, lParam);
        return 0;
      case WM_DESTROY:
        m_bClosing = true;
        if (::GetCapture() == m_hWnd)
          ::ReleaseCapture();
        m_panel->PopupClosing();  // before the child windows go
        break;
      default:
        break;
    }
    return CWnd::WindowProc(message, wParam, lParam);
  }

  void PostNcDestroy() override {
    m_panel->PopupClosed();
    delete this;
  }

private:
  static CPoint PointOf(LPARAM lParam) {
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
  }

  void Hover(CMFCRibbonBaseElement* element) {
    if (element == m_hover)
      return;
    if (m_hover)
      m_hover->SetHighlighted(FALSE);
    m_hover = element;
    if (m_hover)
      m_hover->SetHighlighted(TRUE);
  }

  void Draw(HDC target) {
    CRect client;
    GetClientRect(&client);
    CMFCRibbonBar* bar = m_panel->GetParentCategory() ? m_panel->GetParentCategory()->GetParentRibbonBar() : nullptr;
    RibbonLook::BufferedPaint paint(target, client, bar ? bar->GetFont() : nullptr);
    RibbonLook::PanelFrame(paint.Dc(), client, m_panel->GetName());
    m_panel->DrawElements(CDC::FromHandle(paint.Dc()));
  }

  CMFCRibbonPanel* m_panel;
  CMFCRibbonBaseElement* m_hover = nullptr;
  CMFCRibbonBaseElement* m_pressed = nullptr;
  bool m_bClosing = false;
};

namespace {

// Every element of the panel, the buttons of groups after their group.
void RibbonPanelElements(const CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& elements,
                 CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& out) {
  for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
    out.Add(elements[i]);
    elements[i]->GetSubElements(out);
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// CMFCRibbonPanel

CMFCRibbonPanel::CMFCRibbonPanel(LPCWSTR lpszName, HICON) : m_strName(lpszName ? lpszName : L"") {}

CMFCRibbonPanel::~CMFCRibbonPanel() {
  ClosePopup();
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
    delete m_arElements[i];
}

void CMFCRibbonPanel::Add(CMFCRibbonBaseElement* pElem) {
  if (!pElem)
    return;
  pElem->m_pParent = this;
  m_arElements.Add(pElem);
  if (CMFCRibbonBar* bar = m_pParent ? m_pParent->GetParentRibbonBar() : nullptr)
    bar->OnElementSizeChanged();
}

CMFCRibbonBaseElement* CMFCRibbonPanel::GetElement(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_arElements[nIndex] : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonPanel::FindByID(UINT uiCmdID) const {
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arElements[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonPanel::GetElementsByID(UINT uiCmdID,
                                      CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const {
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
    m_arElements[i]->GetElementsByID(uiCmdID, arElements);
}

void CMFCRibbonPanel::GetElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const {
  RibbonPanelElements(m_arElements, arElements);
}

HWND CMFCRibbonPanel::ShownIn() const {
  if (m_hWndPopup)
    return m_hWndPopup;
  CMFCRibbonBar* bar = m_pParent ? m_pParent->GetParentRibbonBar() : nullptr;
  return bar ? bar->GetSafeHwnd() : nullptr;
}

// Columns from the left: a large element takes a column of its own, the
// others fill columns of three rows, each column as wide as its widest row.
int CMFCRibbonPanel::PlaceElements(CDC* pDC, CPoint topLeft, bool place) {
  int x = static_cast<int>(topLeft.x);
  int row = 0;
  int columnWidth = 0;
  auto endColumn = [&] {
    if (row > 0)
      x += columnWidth + RibbonLook::kColumnGap;
    row = 0;
    columnWidth = 0;
  };
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i) {
    CMFCRibbonBaseElement* element = m_arElements[i];
    const CSize size = element->GetRegularSize(pDC);
    if (element->IsLarge()) {
      endColumn();
      if (place)
        element->SetRect(CRect(x, topLeft.y, x + size.cx, topLeft.y + RibbonLook::kContentHeight));
      x += size.cx + RibbonLook::kColumnGap;
      continue;
    }
    if (row == RibbonLook::kRows)
      endColumn();
    if (place) {
      const int top = topLeft.y + row * RibbonLook::kRowHeight;
      element->SetRect(CRect(x, top, x + size.cx, top + RibbonLook::kRowHeight));
    }
    columnWidth = std::max(columnWidth, static_cast<int>(size.cx));
    ++row;
  }
  endColumn();
  return std::max(0, x - RibbonLook::kColumnGap - static_cast<int>(topLeft.x));
}

int CMFCRibbonPanel::GetRegularWidth(CDC* pDC) {
  const int content = PlaceElements(pDC, CPoint(0, 0), false) + 2 * RibbonLook::kPanelPadding;
  const int name = RibbonLook::TextSize(pDC->m_hDC, m_strName).cx + 12;
  return std::max(content, name);
}

int CMFCRibbonPanel::GetCollapsedWidth(CDC* pDC) const {
  return std::max(RibbonLook::kCollapsedMinWidth, static_cast<int>(RibbonLook::TextSize(pDC->m_hDC, m_strName).cx) + 12);
}

void CMFCRibbonPanel::Reposition(CDC* pDC, const CRect& rect, BOOL bCollapsed) {
  m_rect = rect;
  m_bIsCollapsed = bCollapsed && !rect.IsRectEmpty();
  if (m_hWndPopup)
    return;  // the popup keeps its places until it closes
  if (m_bIsCollapsed || rect.IsRectEmpty()) {
    for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
      m_arElements[i]->SetRect(CRect());
    return;
  }
  // Content narrower than the name stands in the middle.
  const int content = PlaceElements(pDC, CPoint(0, 0), false);
  const int offset = std::max(0, (rect.Width() - 2 * RibbonLook::kPanelPadding - content) / 2);
  PlaceElements(pDC, CPoint(rect.left + RibbonLook::kPanelPadding + offset, rect.top + RibbonLook::kPanelPadding), true);
}

void CMFCRibbonPanel::DrawElements(CDC* pDC) {
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
    m_arElements[i]->OnDraw(pDC);
}

void CMFCRibbonPanel::OnDraw(CDC* pDC) {
  if (m_rect.IsRectEmpty())
    return;
  if (m_bIsCollapsed) {
    DrawCollapsed(pDC);
    return;
  }
  RibbonLook::PanelFrame(pDC->m_hDC, m_rect, m_strName);
  DrawElements(pDC);
}

// A large button with the panel's name and a drop-down mark.
void CMFCRibbonPanel::DrawCollapsed(CDC* pDC) {
  HDC dc = pDC->m_hDC;
  RibbonLook::FillBox(dc, m_rect, RibbonLook::kPanelBack);
  CRect face = m_rect;
  face.DeflateRect(2, 2);
  RibbonLook::ButtonFace(dc, face, m_bIsHighlighted != FALSE, m_hWndPopup != nullptr, false);
  // The panel's first picture stands for it, a small box when it has none.
  const CRect picture(m_rect.CenterPoint().x - 8, m_rect.top + 10, m_rect.CenterPoint().x + 8, m_rect.top + 26);
  if (!DrawFirstPicture(pDC, picture.TopLeft())) {
    RibbonLook::FillBox(dc, picture, RibbonLook::kCheckBoxBack);
    RibbonLook::FrameBox(dc, picture, RibbonLook::kBorder);
  }
  CRect name(m_rect.left + 2, picture.bottom + 6, m_rect.right - 2, picture.bottom + 6 + RibbonLook::TextSize(dc, nullptr).cy);
  RibbonLook::Text(dc, m_strName, name, DT_CENTER | DT_TOP | DT_SINGLELINE | DT_END_ELLIPSIS, RibbonLook::kText);
  const CRect mark(m_rect.CenterPoint().x - 6, name.bottom + 2, m_rect.CenterPoint().x + 6, name.bottom + 12);
  AfxDrawDropDownMark(dc, mark, false);
  RibbonLook::FrameBox(dc, m_rect, RibbonLook::kBorder);
}

bool CMFCRibbonPanel::DrawFirstPicture(CDC* pDC, CPoint at) const {
  CMFCRibbonCategory* category = m_pParent;
  if (!category || !category->GetSmallImages().IsValid())
    return false;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> all;
  GetElements(all);
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    auto* button = dynamic_cast<CMFCRibbonButton*>(all[i]);
    if (button && button->GetImageIndex(FALSE) >= 0)
      return category->GetSmallImages().Draw(pDC, at.x, at.y, button->GetImageIndex(FALSE)) != FALSE;
  }
  return false;
}

CMFCRibbonBaseElement* CMFCRibbonPanel::HitTest(CPoint point) const {
  if (m_bIsCollapsed && !m_hWndPopup)
    return nullptr;
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
    if (CMFCRibbonBaseElement* hit = m_arElements[i]->HitTest(point))
      return hit;
  return nullptr;
}

BOOL CMFCRibbonPanel::ShowPopup() {
  CMFCRibbonBar* bar = m_pParent ? m_pParent->GetParentRibbonBar() : nullptr;
  if (!m_bIsCollapsed || !bar || !bar->GetSafeHwnd())
    return FALSE;
  if (m_hWndPopup)
    return TRUE;
  CClientDC dc(bar);
  HGDIOBJ oldFont = bar->GetFont() ? ::SelectObject(dc.m_hDC, bar->GetFont()) : nullptr;
  const int content = PlaceElements(&dc, CPoint(0, 0), false);
  const int width = std::max(content + 2 * RibbonLook::kPanelPadding, static_cast<int>(RibbonLook::TextSize(dc.m_hDC, m_strName).cx) + 12);
  m_sizePopup = CSize(width, RibbonLook::kPanelHeight);
  CPoint at(m_rect.left, m_rect.bottom);
  bar->ClientToScreen(&at);
  CWnd* frame = bar->GetCommandTarget();
  auto* popup = new CRibbonPanelPopup(this);
  if (!popup->CreateEx(WS_EX_TOOLWINDOW, AfxRegisterWndClass(CS_SAVEBITS, ::LoadCursorW(nullptr, IDC_ARROW)),
                       L"", WS_POPUP, at.x, at.y, width, RibbonLook::kPanelHeight,
                       frame ? frame->GetSafeHwnd() : bar->GetSafeHwnd(), nullptr)) {
    delete popup;
    if (oldFont)
      ::SelectObject(dc.m_hDC, oldFont);
    return FALSE;
  }
  m_hWndPopup = popup->m_hWnd;
  const int offset = std::max(0, (width - 2 * RibbonLook::kPanelPadding - content) / 2);
  PlaceElements(&dc, CPoint(RibbonLook::kPanelPadding + offset, RibbonLook::kPanelPadding), true);
  if (oldFont)
    ::SelectObject(dc.m_hDC, oldFont);
  // The elements show the state of their update handlers from the start.
  if (CFrameWnd* target = bar->GetCommandTarget())
    bar->OnUpdateCmdUI(target, TRUE);
  popup->ShowWindow(SW_SHOWNOACTIVATE);
  ::SetCapture(m_hWndPopup);
  bar->InvalidateRect(&m_rect, TRUE);
  return TRUE;
}

void CMFCRibbonPanel::ClosePopup() {
  if (!m_hWndPopup)
    return;
  if (auto* popup = static_cast<CRibbonPanelPopup*>(CWnd::FromHandlePermanent(m_hWndPopup)))
    popup->Close();
  else
    m_hWndPopup = nullptr;
}

void CMFCRibbonPanel::PopupClosing() {
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> all;
  GetElements(all);
  for (INT_PTR i = 0; i < all.GetSize(); ++i)
    all[i]->OnHostClosing();
}

// The elements leave the popup's coordinates and are hidden again, as a
// collapsed panel's are.
void CMFCRibbonPanel::PopupClosed() {
  m_hWndPopup = nullptr;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> all;
  GetElements(all);
  for (INT_PTR i = 0; i < all.GetSize(); ++i) {
    all[i]->m_bIsHighlighted = FALSE;
    all[i]->m_bIsPressed = FALSE;
  }
  for (INT_PTR i = 0; i < m_arElements.GetSize(); ++i)
    m_arElements[i]->SetRect(CRect());
  CMFCRibbonBar* bar = m_pParent ? m_pParent->GetParentRibbonBar() : nullptr;
  if (bar && bar->GetSafeHwnd())
    bar->InvalidateRect(&m_rect, TRUE);
}

// ---------------------------------------------------------------------------
// CMFCRibbonCategory

CMFCRibbonCategory::CMFCRibbonCategory(CMFCRibbonBar* pParentRibbonBar, LPCWSTR lpszName, UINT uiSmallImagesResID,
                                       UINT uiLargeImagesResID, CSize sizeSmallImage, CSize sizeLargeImage,
                                       COLORREF clrTransparent)
    : m_pParentRibbonBar(pParentRibbonBar), m_strName(lpszName ? lpszName : L"") {
  LoadImages(uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage, clrTransparent);
}

void CMFCRibbonCategory::LoadImages(UINT uiSmallImagesResID, UINT uiLargeImagesResID, CSize sizeSmallImage,
                                    CSize sizeLargeImage, COLORREF clrTransparent) {
  m_SmallImages.Clear();
  m_LargeImages.Clear();
  m_SmallImages.SetImageSize(sizeSmallImage);
  m_SmallImages.SetTransparentColor(clrTransparent);
  m_LargeImages.SetImageSize(sizeLargeImage);
  m_LargeImages.SetTransparentColor(clrTransparent);
  if (uiSmallImagesResID)
    m_SmallImages.Load(uiSmallImagesResID);
  if (uiLargeImagesResID)
    m_LargeImages.Load(uiLargeImagesResID);
}

CMFCRibbonCategory::~CMFCRibbonCategory() {
  for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
    delete m_arPanels[i];
}

CMFCRibbonPanel* CMFCRibbonCategory::AddPanel(LPCWSTR lpszPanelName, HICON hIcon, CRuntimeClass* pRTI) {
  CMFCRibbonPanel* panel = nullptr;
  if (pRTI) {
    CObject* object = pRTI->CreateObject();
    panel = dynamic_cast<CMFCRibbonPanel*>(object);
    if (!panel) {
      delete object;
      return nullptr;
    }
    panel->SetName(lpszPanelName);
  } else {
    panel = new CMFCRibbonPanel(lpszPanelName, hIcon);
  }
  panel->m_pParent = this;
  m_arPanels.Add(panel);
  if (m_pParentRibbonBar)
    m_pParentRibbonBar->OnElementSizeChanged();
  return panel;
}

CMFCRibbonPanel* CMFCRibbonCategory::GetPanel(int nIndex) const {
  return nIndex >= 0 && nIndex < GetPanelCount() ? m_arPanels[nIndex] : nullptr;
}

int CMFCRibbonCategory::GetPanelIndex(const CMFCRibbonPanel* pPanel) const {
  for (int i = 0; i < GetPanelCount(); ++i)
    if (m_arPanels[i] == pPanel)
      return i;
  return -1;
}

BOOL CMFCRibbonCategory::IsActive() const {
  return m_pParentRibbonBar && m_pParentRibbonBar->GetActiveCategory() == this;
}

CMFCRibbonBaseElement* CMFCRibbonCategory::FindByID(UINT uiCmdID) const {
  for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arPanels[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonCategory::GetElementsByID(UINT uiCmdID,
                                         CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const {
  for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
    m_arPanels[i]->GetElementsByID(uiCmdID, arElements);
}

// Panels that do not fit are collapsed from the last one on. When even the
// collapsed ones do not fit, those past the right edge are not shown.
void CMFCRibbonCategory::Reposition(CDC* pDC, const CRect& rectArea, BOOL bShown) {
  const int count = GetPanelCount();
  if (!bShown || rectArea.IsRectEmpty()) {
    for (int i = 0; i < count; ++i)
      m_arPanels[i]->Reposition(pDC, CRect(), FALSE);
    return;
  }
  std::vector<int> regular(static_cast<size_t>(count));
  std::vector<int> collapsedWidth(static_cast<size_t>(count));
  std::vector<bool> collapsed(static_cast<size_t>(count), false);
  int total = count > 0 ? (count - 1) * RibbonLook::kPanelGap : 0;
  for (int i = 0; i < count; ++i) {
    regular[static_cast<size_t>(i)] = m_arPanels[i]->GetRegularWidth(pDC);
    collapsedWidth[static_cast<size_t>(i)] = m_arPanels[i]->GetCollapsedWidth(pDC);
    total += regular[static_cast<size_t>(i)];
  }
  const int available = rectArea.Width() - 2 * RibbonLook::kAreaMargin;
  for (int i = count - 1; i >= 0 && total > available; --i) {
    const auto at = static_cast<size_t>(i);
    if (collapsedWidth[at] >= regular[at])
      continue;
    collapsed[at] = true;
    total -= regular[at] - collapsedWidth[at];
  }
  int x = rectArea.left + RibbonLook::kAreaMargin;
  const int top = rectArea.top + RibbonLook::kAreaMargin;
  const int right = rectArea.right - RibbonLook::kAreaMargin;
  for (int i = 0; i < count; ++i) {
    const auto at = static_cast<size_t>(i);
    const int width = collapsed[at] ? collapsedWidth[at] : regular[at];
    if (x + width > right) {
      m_arPanels[i]->Reposition(pDC, CRect(), FALSE);
      continue;
    }
    m_arPanels[i]->Reposition(pDC, CRect(x, top, x + width, top + RibbonLook::kPanelHeight), collapsed[at] ? TRUE : FALSE);
    x += width + RibbonLook::kPanelGap;
  }
}

void CMFCRibbonCategory::OnDraw(CDC* pDC) {
  for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
    m_arPanels[i]->OnDraw(pDC);
}

CMFCRibbonBaseElement* CMFCRibbonCategory::HitTest(CPoint point) const {
  for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i) {
    const CMFCRibbonPanel* panel = m_arPanels[i];
    if (panel->IsPopupOpen())
      continue;  // its elements stand in the popup
    if (CMFCRibbonBaseElement* hit = panel->HitTest(point))
      return hit;
  }
  return nullptr;
}

CMFCRibbonPanel* CMFCRibbonCategory::PanelFromPoint(CPoint point) const {
  for (INT_PTR i = 0; i < m_arPanels.GetSize(); ++i)
    if (m_arPanels[i]->GetRect().PtInRect(point))
      return m_arPanels[i];
  return nullptr;
}
