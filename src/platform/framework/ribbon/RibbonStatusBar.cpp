/*
 * Shows a list of main elements and a list of extended ones as the parts of one system status
 * control. Adding an element only stores it; RecalcLayout turns the visible entries of both lists
 * into part edges, sends the texts and gives each element the rectangle of its part. A pane's
 * Redraw leads back there through the pointer that Attach sets, so a changed text reaches the
 * screen by a full layout. The bar deletes its elements itself, and layout does nothing until the
 * control exists.
 */
#include "framework/ribbon/RibbonStatusBar.h"

#include <commctrl.h>

#include <algorithm>

#include "framework/Dc.h"
#include "framework/MessageMap.h"

// ---- CMFCRibbonStatusBarPane -----------------------------------------------------

IMPLEMENT_DYNCREATE(CMFCRibbonStatusBarPane, CMFCRibbonButton)

CMFCRibbonStatusBarPane::CMFCRibbonStatusBarPane(UINT nCmdID, LPCWSTR lpszText, BOOL bIsStatic, HICON,
                                                 LPCWSTR lpszAlmostLargeText, BOOL)
    : CMFCRibbonButton(nCmdID, lpszText), m_bIsStatic(bIsStatic) {
  SetAlmostLargeText(lpszAlmostLargeText);
}

void CMFCRibbonStatusBarPane::Redraw() {
  if (m_pStatusBar)
    m_pStatusBar->RecalcLayout();
}

// ---- CMFCRibbonStatusBar ---------------------------------------------------------

IMPLEMENT_DYNAMIC(CMFCRibbonStatusBar, CPane)

BEGIN_MESSAGE_MAP(CMFCRibbonStatusBar, CPane)
  ON_WM_CREATE()
END_MESSAGE_MAP()

CMFCRibbonStatusBar::~CMFCRibbonStatusBar() {
  // The window goes while both lists are still filled and this class's overrides still apply; in
  // the base destructor they no longer would.
  if (m_hWnd)
    DestroyWindow();
  RemoveAll();
}

BOOL CMFCRibbonStatusBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (m_hWnd || !pParentWnd)
    return FALSE;
  const LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
  return CreatePane(cls, nullptr, dwStyle | WS_CLIPCHILDREN | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParentWnd,
                    nID, 0);
}

// The status control sizes itself to its font's height at the bottom of
// the bar; the bar is made as high as the control wants to be.
int CMFCRibbonStatusBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_hWndStatus = ::CreateWindowExW(0, STATUSCLASSNAMEW, nullptr, WS_CHILD | WS_VISIBLE, 0, 0, 0, 0, m_hWnd,
                                   nullptr, AfxGetInstanceHandle(), nullptr);
  if (!m_hWndStatus)
    return -1;
  RECT rect{};
  ::GetWindowRect(m_hWndStatus, &rect);
  m_sizeDocked = CSize(0, std::max<int>(rect.bottom - rect.top, 20));
  if (CBasePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  RecalcLayout();
  return 0;
}

void CMFCRibbonStatusBar::Attach(CMFCRibbonBaseElement* pElement) {
  if (auto* pane = dynamic_cast<CMFCRibbonStatusBarPane*>(pElement))
    pane->m_pStatusBar = this;
}

void CMFCRibbonStatusBar::AddElement(CMFCRibbonBaseElement* pElement, LPCWSTR, BOOL bIsVisible) {
  if (!pElement)
    return;
  Attach(pElement);
  // From here RemoveAll deletes the element, so the same pointer must not be added twice. It shows
  // up at the next RecalcLayout.
  m_elements.push_back({pElement, bIsVisible != FALSE});
}

void CMFCRibbonStatusBar::AddExtendedElement(CMFCRibbonBaseElement* pElement, LPCWSTR, BOOL bIsVisible) {
  if (!pElement)
    return;
  Attach(pElement);
  m_exElements.push_back({pElement, bIsVisible != FALSE});
}

// Pointers handed out by GetElement or FindElement dangle afterwards; the control keeps its old
// parts until the next RecalcLayout.
void CMFCRibbonStatusBar::RemoveAll() {
  for (auto* list : {&m_elements, &m_exElements}) {
    for (const Entry& entry : *list)
      delete entry.element;
    list->clear();
  }
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::GetElement(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_elements[static_cast<size_t>(nIndex)].element : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::GetExElement(int nIndex) const {
  return nIndex >= 0 && nIndex < GetExCount() ? m_exElements[static_cast<size_t>(nIndex)].element : nullptr;
}

CMFCRibbonBaseElement* CMFCRibbonStatusBar::FindElement(UINT uiID) const {
  // Main elements win over extended ones with the same id, and hidden elements are found as well.
  for (const auto* list : {&m_elements, &m_exElements})
    for (const Entry& entry : *list)
      if (entry.element->GetID() == uiID)
        return entry.element;
  return nullptr;
}

CSize CMFCRibbonStatusBar::CalcFixedLayout(BOOL, BOOL) { return m_sizeDocked; }

void CMFCRibbonStatusBar::AdjustLayout() {
  // On WM_SIZE the control fits itself to the bar's new width; this comes first because
  // RecalcLayout reads the control's client width.
  if (m_hWndStatus)
    ::SendMessageW(m_hWndStatus, WM_SIZE, 0, 0);
  RecalcLayout();
}

// Measures with the font already selected into hDC. A non-empty template replaces the text, so a
// pane keeps its width as its text changes: a template 84 pixels wide gives a part of 100.
int CMFCRibbonStatusBar::PartWidth(HDC hDC, CMFCRibbonBaseElement* pElement) const {
  CString text = pElement->GetText();
  if (auto* pane = dynamic_cast<CMFCRibbonStatusBarPane*>(pElement))
    if (*pane->GetAlmostLargeText())
      text = pane->GetAlmostLargeText();
  SIZE size{};
  ::GetTextExtentPoint32W(hDC, text, text.GetLength(), &size);
  return size.cx + 16;
}

// Main elements from the left, each as wide as its template, the last one
// taking what the extended ones leave; extended elements at the right end.
void CMFCRibbonStatusBar::RecalcLayout() {
  if (!m_hWndStatus)
    return;
  std::vector<CMFCRibbonBaseElement*> shown;
  // Hidden elements get an empty rectangle, so none keeps the place it had when it was last shown.
  for (const auto* list : {&m_elements, &m_exElements})
    for (const Entry& entry : *list)
      if (!entry.visible)
        entry.element->SetRect(CRect());
  for (const Entry& entry : m_elements)
    if (entry.visible)
      shown.push_back(entry.element);
  const size_t mainCount = shown.size();
  for (const Entry& entry : m_exElements)
    if (entry.visible)
      shown.push_back(entry.element);

  RECT client{};
  ::GetClientRect(m_hWndStatus, &client);
  HDC hDC = ::GetDC(m_hWndStatus);
  HGDIOBJ oldFont = ::SelectObject(hDC, reinterpret_cast<HFONT>(::SendMessageW(m_hWndStatus, WM_GETFONT, 0, 0)));
  std::vector<int> widths;
  for (CMFCRibbonBaseElement* element : shown)
    widths.push_back(PartWidth(hDC, element));
  ::SelectObject(hDC, oldFont);
  ::ReleaseDC(m_hWndStatus, hDC);

  int extended = 0;
  for (size_t i = mainCount; i < shown.size(); ++i)
    extended += widths[i];
  // Right edges in client pixels. With a client 500 wide, main widths 100 and 80 and extended
  // widths 60 and 40, the edges are 100, 400, 460 and -1: the second main part stretches to 500 -
  // 100.
  std::vector<int> rights;
  int x = 0;
  for (size_t i = 0; i < mainCount; ++i) {
    x += widths[i];
    // If the main elements need more room than is left, the last keeps its full width and the
    // extended ones move right, so the edges still ascend.
    rights.push_back(i + 1 == mainCount ? std::max<int>(x, client.right - extended) : x);
    x = rights.back();
  }
  for (size_t i = mainCount; i < shown.size(); ++i) {
    x += widths[i];
    // -1 tells the control to run the part to its right border.
    rights.push_back(i + 1 == shown.size() ? -1 : x);
  }
  if (rights.empty()) {
    rights.push_back(-1);
  } else if (mainCount == shown.size()) {
    rights.back() = -1;
  }
  ::SendMessageW(m_hWndStatus, SB_SETPARTS, rights.size(), reinterpret_cast<LPARAM>(rights.data()));
  for (size_t i = 0; i < shown.size(); ++i) {
    ::SendMessageW(m_hWndStatus, SB_SETTEXTW, i, reinterpret_cast<LPARAM>(shown[i]->GetText()));
    CRect rect;
    ::SendMessageW(m_hWndStatus, SB_GETRECT, i, reinterpret_cast<LPARAM>(&rect));
    shown[i]->SetRect(rect);
  }
  if (shown.empty())
    ::SendMessageW(m_hWndStatus, SB_SETTEXTW, 0, reinterpret_cast<LPARAM>(L""));
}
