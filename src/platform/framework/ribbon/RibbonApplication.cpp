#include "framework/ribbon/RibbonApplication.h"

#include <algorithm>

#include "framework/Dc.h"
#include "framework/ModuleState.h"
#include "framework/ribbon/RibbonLook.h"

IMPLEMENT_DYNCREATE(CMFCRibbonApplicationButton, CMFCRibbonButton)
IMPLEMENT_DYNCREATE(CMFCRibbonMainPanel, CMFCRibbonPanel)

// ---------------------------------------------------------------------------
// CMFCRibbonApplicationButton

CMFCRibbonApplicationButton::CMFCRibbonApplicationButton(UINT uiBmpResID) { SetImage(uiBmpResID); }

CMFCRibbonApplicationButton::~CMFCRibbonApplicationButton() {
  if (m_hBitmap)
    ::DeleteObject(m_hBitmap);
}

BOOL CMFCRibbonApplicationButton::SetImage(UINT uiBmpResID, COLORREF clrTransparent) {
  if (m_hBitmap)
    ::DeleteObject(m_hBitmap);
  m_hBitmap = nullptr;
  m_clrTransparent = clrTransparent;
  if (uiBmpResID == 0)
    return FALSE;
  const LPCWSTR name = MAKEINTRESOURCEW(uiBmpResID);
  HINSTANCE instance = AfxFindResourceHandle(name, reinterpret_cast<LPCWSTR>(RT_BITMAP));
  m_hBitmap = static_cast<HBITMAP>(::LoadImageW(instance, name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
  return m_hBitmap != nullptr;
}

CSize CMFCRibbonApplicationButton::GetRegularSize(CDC*) {
  BITMAP info{};
  if (m_hBitmap && ::GetObjectW(m_hBitmap, sizeof info, &info))
    return CSize(std::max(44, static_cast<int>(info.bmWidth) + 16), RibbonLook::kTabsHeight - 3);
  return CSize(44, RibbonLook::kTabsHeight - 3);
}

// A coloured face with the picture in its middle; lighter while the mouse
// is over it or its menu is open.
void CMFCRibbonApplicationButton::OnDraw(CDC* pDC) {
  if (!IsVisible())
    return;
  HDC dc = pDC->m_hDC;
  const COLORREF face = m_bIsPressed ? RGB(25, 64, 122) : (m_bIsHighlighted ? RGB(62, 111, 184) : RGB(43, 87, 154));
  RibbonLook::FillBox(dc, m_rect, face);
  BITMAP info{};
  if (!m_hBitmap || !::GetObjectW(m_hBitmap, sizeof info, &info))
    return;
  HDC source = ::CreateCompatibleDC(dc);
  HGDIOBJ old = ::SelectObject(source, m_hBitmap);
  const int width = std::min(static_cast<int>(info.bmWidth), m_rect.Width());
  const int height = std::min(static_cast<int>(std::abs(info.bmHeight)), m_rect.Height());
  const int x = m_rect.left + (m_rect.Width() - width) / 2;
  const int y = m_rect.top + (m_rect.Height() - height) / 2;
  ::GdiTransparentBlt(dc, x, y, width, height, source, 0, 0, width, height, m_clrTransparent);
  ::SelectObject(source, old);
  ::DeleteDC(source);
}

// ---------------------------------------------------------------------------
// CMFCRibbonMainPanel

CMFCRibbonMainPanel::~CMFCRibbonMainPanel() {
  for (INT_PTR i = 0; i < m_arBottom.GetSize(); ++i)
    delete m_arBottom[i];
  m_arBottom.RemoveAll();
}

// Added as an entry first, so that it knows its panel, then moved down.
void CMFCRibbonMainPanel::AddToBottom(CMFCRibbonBaseElement* pElem) {
  if (!pElem)
    return;
  Add(pElem);
  m_arElements.RemoveAt(m_arElements.GetSize() - 1);
  m_arBottom.Add(pElem);
}

CMFCRibbonBaseElement* CMFCRibbonMainPanel::GetBottomElement(int nIndex) const {
  return nIndex >= 0 && nIndex < m_arBottom.GetSize() ? m_arBottom[nIndex] : nullptr;
}

void CMFCRibbonMainPanel::AddRecentFilesList(LPCWSTR lpszLabel, int nWidth) {
  m_bRecentFiles = TRUE;
  m_strRecentTitle = lpszLabel ? lpszLabel : L"";
  m_nRecentWidth = nWidth;
}

CMFCRibbonBaseElement* CMFCRibbonMainPanel::FindByID(UINT uiCmdID) const {
  if (CMFCRibbonBaseElement* found = CMFCRibbonPanel::FindByID(uiCmdID))
    return found;
  for (INT_PTR i = 0; i < m_arBottom.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arBottom[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonMainPanel::GetElementsByID(UINT uiCmdID,
                                          CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const {
  CMFCRibbonPanel::GetElementsByID(uiCmdID, arElements);
  for (INT_PTR i = 0; i < m_arBottom.GetSize(); ++i)
    m_arBottom[i]->GetElementsByID(uiCmdID, arElements);
}
