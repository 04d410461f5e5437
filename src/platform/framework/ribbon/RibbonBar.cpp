#include "framework/ribbon/RibbonBar.h"

#include <algorithm>
#include <initializer_list>

#include "framework/Dc.h"
#include "framework/Frame.h"
#include "framework/MessageMap.h"
#include "framework/ribbon/RibbonLook.h"

IMPLEMENT_DYNAMIC(CMFCRibbonBar, CPane)

BEGIN_MESSAGE_MAP(CMFCRibbonBar, CPane)
  ON_WM_CREATE()
  ON_WM_DESTROY()
  ON_WM_PAINT()
  ON_WM_ERASEBKGND()
  ON_WM_MOUSEMOVE()
  ON_WM_LBUTTONDOWN()
  ON_WM_LBUTTONUP()
  ON_WM_CAPTURECHANGED()
  ON_WM_TIMER()
  ON_MESSAGE(WM_PRINTCLIENT, OnPrintClient)
  ON_MESSAGE(WM_MOUSELEAVE, OnMouseLeave)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

namespace {

const UINT_PTR kRibbonTipTimer = 1;
const UINT kRibbonTipDelayMs = 400;
const UINT_PTR kRibbonTipTool = 1;

// The state of one element while its update handler runs.
class CRibbonCmdUI : public CCmdUI {
public:
  explicit CRibbonCmdUI(CMFCRibbonBaseElement* element) : m_element(element) {}

  void Enable(BOOL bOn) override {
    m_bEnableChanged = TRUE;
    m_element->SetDisabled(!bOn);
  }
  void SetCheck(int nCheck) override { m_element->SetChecked(nCheck != 0); }
  void SetRadio(BOOL bOn) override { m_element->SetChecked(bOn); }
  void SetText(LPCWSTR lpszText) override { m_element->SetText(lpszText); }

private:
  CMFCRibbonBaseElement* m_element;
};

// A device context of the bar with its font, for measuring.
class CRibbonMeasureDC {
public:
  explicit CRibbonMeasureDC(CMFCRibbonBar* bar) : m_dc(bar) {
    if (bar->GetFont())
      m_oldFont = ::SelectObject(m_dc.m_hDC, bar->GetFont());
  }
  ~CRibbonMeasureDC() {
    if (m_oldFont)
      ::SelectObject(m_dc.m_hDC, m_oldFont);
  }
  CRibbonMeasureDC(const CRibbonMeasureDC&) = delete;
  CRibbonMeasureDC& operator=(const CRibbonMeasureDC&) = delete;
  CDC* operator->() { return &m_dc; }
  CDC* Get() { return &m_dc; }

private:
  CClientDC m_dc;
  HGDIOBJ m_oldFont = nullptr;
};

}  // namespace

CMFCRibbonBar::CMFCRibbonBar(BOOL) { m_sizeDocked = CSize(0, RibbonLook::kBarHeight); }

// The window goes first, while the categories its messages reach still exist.
CMFCRibbonBar::~CMFCRibbonBar() {
  if (m_hWnd)
    DestroyWindow();
  RemoveAllCategories();
}

BOOL CMFCRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (m_hWnd || !pParentWnd)
    return FALSE;
  m_sizeDocked = CSize(0, RibbonLook::kBarHeight);
  const LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
  return CreatePane(cls, nullptr, dwStyle | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), pParentWnd, nID, 0);
}

int CMFCRibbonBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBasePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  NONCLIENTMETRICSW metrics{};
  metrics.cbSize = sizeof metrics;
  if (::SystemParametersInfoW(SPI_GETNONCLIENTMETRICS, sizeof metrics, &metrics, 0))
    m_hFont = ::CreateFontIndirectW(&metrics.lfMessageFont);
  CreateToolTip(m_wndToolTip);
  CreateToolTip(m_wndToolTipPlain);
  RecalcLayout();
  return 0;
}

// One tracking tool: the bar places and shows it for the element.
void CMFCRibbonBar::CreateToolTip(CToolTipCtrl& tip) {
  if (!tip.Create(this, TTS_ALWAYSTIP | TTS_NOPREFIX))
    return;
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.uFlags = TTF_TRACK | TTF_ABSOLUTE;
  tool.hwnd = m_hWnd;
  tool.uId = kRibbonTipTool;
  tool.lpszText = const_cast<LPWSTR>(L"");
  tip.SendMessage(TTM_ADDTOOLW, 0, reinterpret_cast<LPARAM>(&tool));
  tip.SendMessage(TTM_SETMAXTIPWIDTH, 0, 320);
}

void CMFCRibbonBar::OnDestroy() {
  CloseOpenPopups();
  HideToolTip();
  if (m_wndToolTip.m_hWnd)
    m_wndToolTip.DestroyWindow();
  if (m_wndToolTipPlain.m_hWnd)
    m_wndToolTipPlain.DestroyWindow();
  if (m_hFont)
    ::DeleteObject(m_hFont);
  m_hFont = nullptr;
  CBasePane::OnDestroy();
}

// ---------------------------------------------------------------------------
// Content

BOOL CMFCRibbonBar::LoadFromDescription(const RibbonBarDesc& description) {
  for (const RibbonCategoryDesc& categoryDesc : description.categories) {
    CMFCRibbonCategory* category = AddCategory(categoryDesc.name, categoryDesc.smallImagesId,
                                               categoryDesc.largeImagesId, CSize(RibbonLook::kSmallImage, RibbonLook::kSmallImage),
                                               CSize(RibbonLook::kLargeImage, RibbonLook::kLargeImage), -1, nullptr, categoryDesc.transparent);
    for (const RibbonPanelDesc& panelDesc : categoryDesc.panels) {
      CMFCRibbonPanel* panel = category->AddPanel(panelDesc.name);
      CMFCRibbonButtonsGroup* group = nullptr;
      int groupNumber = 0;
      for (const RibbonElementDesc& e : panelDesc.elements) {
        if (e.separatorBefore) {
          panel->AddSeparator();
          group = nullptr;
        }
        CMFCRibbonBaseElement* element = nullptr;
        switch (e.kind) {
          case RibbonElementKind::Button:
            element = new CMFCRibbonButton(e.id, e.text, e.smallImage, e.largeImage);
            break;
          case RibbonElementKind::LargeButton: {
            auto* button = new CMFCRibbonButton(e.id, e.text, e.smallImage, e.largeImage);
            button->SetAlwaysLargeImage(TRUE);
            element = button;
            break;
          }
          case RibbonElementKind::Label:
            element = new CMFCRibbonLabel(e.text);
            break;
          case RibbonElementKind::CheckBox:
            element = new CMFCRibbonCheckBox(e.id, e.text);
            break;
          case RibbonElementKind::Separator:
            element = new CMFCRibbonSeparator(FALSE);
            break;
        }
        if (!element)
          continue;
        element->SetWidth(e.width);
        element->SetKeys(e.keyTip);
        const bool groupable = e.kind == RibbonElementKind::Button || e.kind == RibbonElementKind::CheckBox;
        if (e.group != 0 && groupable) {
          if (!group || groupNumber != e.group) {
            group = new CMFCRibbonButtonsGroup;
            panel->Add(group);
            groupNumber = e.group;
          }
          group->AddButton(element);
        } else {
          group = nullptr;
          panel->Add(element);
        }
      }
    }
  }
  RecalcLayout();
  return GetCategoryCount() > 0;
}

CMFCRibbonCategory* CMFCRibbonBar::AddCategory(LPCWSTR lpszName, UINT uiSmallImagesResID, UINT uiLargeImagesResID,
                                               CSize sizeSmallImage, CSize sizeLargeImage, int nInsertAt,
                                               CRuntimeClass* pRTI, COLORREF clrTransparent) {
  CMFCRibbonCategory* category = nullptr;
  if (pRTI) {
    CObject* object = pRTI->CreateObject();
    category = dynamic_cast<CMFCRibbonCategory*>(object);
    if (!category) {
      delete object;
      return nullptr;
    }
    category->m_pParentRibbonBar = this;
    category->SetName(lpszName);
    category->LoadImages(uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage, sizeLargeImage, clrTransparent);
  } else {
    category = new CMFCRibbonCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage,
                                      sizeLargeImage, clrTransparent);
  }
  if (nInsertAt < 0 || nInsertAt >= GetCategoryCount())
    m_arCategories.Add(category);
  else
    m_arCategories.InsertAt(nInsertAt, category);
  if (!m_pActiveCategory)
    m_pActiveCategory = category;
  m_bLayoutDirty = true;
  return category;
}

void CMFCRibbonBar::RemoveAllCategories() {
  CloseOpenPopups();
  HideToolTip();
  m_pHighlighted = nullptr;
  m_pPressed = nullptr;
  m_pHighlightedPanel = nullptr;
  m_pToolTipCandidate = nullptr;
  m_pActiveCategory = nullptr;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    delete m_arCategories[i];
  m_arCategories.RemoveAll();
  if (m_hWnd)
    RecalcLayout();
}

CMFCRibbonCategory* CMFCRibbonBar::GetCategory(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCategoryCount() ? m_arCategories[nIndex] : nullptr;
}

int CMFCRibbonBar::GetCategoryIndex(const CMFCRibbonCategory* pCategory) const {
  for (int i = 0; i < GetCategoryCount(); ++i)
    if (m_arCategories[i] == pCategory)
      return i;
  return -1;
}

BOOL CMFCRibbonBar::SetActiveCategory(CMFCRibbonCategory* pCategory, BOOL) {
  if (GetCategoryIndex(pCategory) < 0)
    return FALSE;
  if (pCategory == m_pActiveCategory)
    return TRUE;
  CloseOpenPopups();
  SetHighlighted(nullptr, nullptr);
  HideToolTip();
  m_pToolTipCandidate = nullptr;
  m_pActiveCategory = pCategory;
  RecalcLayout();
  return TRUE;
}

CMFCRibbonBaseElement* CMFCRibbonBar::FindByID(UINT uiCmdID, BOOL, BOOL) const {
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arCategories[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonBar::GetElementsByID(UINT uiCmdID,
                                    CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arButtons) const {
  arButtons.RemoveAll();
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    m_arCategories[i]->GetElementsByID(uiCmdID, arButtons);
}

CMFCRibbonBaseElement* CMFCRibbonBar::HitTest(CPoint point, BOOL, BOOL) const {
  return m_pActiveCategory ? m_pActiveCategory->HitTest(point) : nullptr;
}

CMFCRibbonPanel* CMFCRibbonBar::CollapsedPanelFromPoint(CPoint point) const {
  CMFCRibbonPanel* panel = m_pActiveCategory ? m_pActiveCategory->PanelFromPoint(point) : nullptr;
  return panel && panel->IsCollapsed() ? panel : nullptr;
}

void CMFCRibbonBar::CloseOpenPopups() {
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    for (int j = 0; j < m_arCategories[i]->GetPanelCount(); ++j)
      m_arCategories[i]->GetPanel(j)->ClosePopup();
}

// ---------------------------------------------------------------------------
// Layout

int CMFCRibbonBar::GetTabsHeight() const { return RibbonLook::kTabsHeight; }

CSize CMFCRibbonBar::CalcFixedLayout(BOOL, BOOL) { return CSize(m_sizeDocked.cx, RibbonLook::kBarHeight); }

void CMFCRibbonBar::AdjustLayout() { RecalcLayout(); }

void CMFCRibbonBar::RecalcLayout() {
  m_bLayoutDirty = false;
  if (!m_hWnd)
    return;
  CloseOpenPopups();
  CRect client;
  GetClientRect(&client);
  CRibbonMeasureDC dc(this);
  int x = 6;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    CMFCRibbonCategory* category = m_arCategories[i];
    const int width = RibbonLook::TextSize(dc->m_hDC, category->GetName()).cx + 2 * RibbonLook::kTabPadding;
    category->m_rectTab = CRect(x, 3, x + width, RibbonLook::kTabsHeight);
    x += width + 2;
  }
  const CRect area(client.left, RibbonLook::kTabsHeight, client.right, std::max(client.bottom, static_cast<LONG>(RibbonLook::kTabsHeight)));
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    m_arCategories[i]->Reposition(dc.Get(), area, m_arCategories[i] == m_pActiveCategory);
  // What the mouse was over may be gone.
  if (m_pHighlighted && !m_pHighlighted->IsVisible())
    SetHighlighted(nullptr, m_pHighlightedPanel);
  if (m_pHighlightedPanel && !m_pHighlightedPanel->IsCollapsed())
    SetHighlighted(m_pHighlighted, nullptr);
  if (m_pPressed && !m_pPressed->IsVisible())
    m_pPressed = nullptr;
  if (m_pToolTipElement && !m_pToolTipElement->IsVisible())
    HideToolTip();
  InvalidateRect(nullptr, TRUE);
}

// ---------------------------------------------------------------------------
// Drawing

BOOL CMFCRibbonBar::OnEraseBkgnd(CDC*) { return TRUE; }  // the paint covers everything

void CMFCRibbonBar::OnPaint() {
  CPaintDC dc(this);
  DrawBar(&dc);
}

LRESULT CMFCRibbonBar::OnPrintClient(WPARAM wParam, LPARAM) {
  DrawBar(CDC::FromHandle(reinterpret_cast<HDC>(wParam)));
  return 0;
}

void CMFCRibbonBar::DrawBar(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty())
    return;
  RibbonLook::BufferedPaint paint(pDC->m_hDC, client, m_hFont);
  HDC dc = paint.Dc();

  RibbonLook::FillBox(dc, CRect(0, 0, client.right, RibbonLook::kTabsHeight), RibbonLook::kTabsBack);
  RibbonLook::FillBox(dc, CRect(0, RibbonLook::kTabsHeight, client.right, client.bottom), RibbonLook::kAreaBack);
  RibbonLook::Line(dc, 0, RibbonLook::kTabsHeight - 1, client.right, RibbonLook::kTabsHeight - 1, RibbonLook::kBorder);
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    const CMFCRibbonCategory* category = m_arCategories[i];
    const CRect& tab = category->GetTabRect();
    if (category == m_pActiveCategory) {
      // The active tab opens into the area below it.
      RibbonLook::FillBox(dc, tab, RibbonLook::kAreaBack);
      RibbonLook::Line(dc, tab.left, tab.bottom - 1, tab.left, tab.top, RibbonLook::kBorder);
      RibbonLook::Line(dc, tab.left, tab.top, tab.right - 1, tab.top, RibbonLook::kBorder);
      RibbonLook::Line(dc, tab.right - 1, tab.top, tab.right - 1, tab.bottom, RibbonLook::kBorder);
    }
    RibbonLook::Text(dc, category->GetName(), tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RibbonLook::kText);
  }
  if (m_pActiveCategory)
    m_pActiveCategory->OnDraw(CDC::FromHandle(dc));
  RibbonLook::Line(dc, 0, client.bottom - 1, client.right, client.bottom - 1, RibbonLook::kBorder);
}

// ---------------------------------------------------------------------------
// Mouse and tooltips

void CMFCRibbonBar::SetHighlighted(CMFCRibbonBaseElement* pElement, CMFCRibbonPanel* pPanel) {
  if (pElement != m_pHighlighted) {
    if (m_pHighlighted)
      m_pHighlighted->SetHighlighted(FALSE);
    m_pHighlighted = pElement;
    if (m_pHighlighted)
      m_pHighlighted->SetHighlighted(TRUE);
  }
  if (pPanel != m_pHighlightedPanel) {
    if (m_pHighlightedPanel) {
      m_pHighlightedPanel->m_bIsHighlighted = FALSE;
      InvalidateRect(&m_pHighlightedPanel->m_rect, TRUE);
    }
    m_pHighlightedPanel = pPanel;
    if (m_pHighlightedPanel) {
      m_pHighlightedPanel->m_bIsHighlighted = TRUE;
      InvalidateRect(&m_pHighlightedPanel->m_rect, TRUE);
    }
  }
}

void CMFCRibbonBar::OnMouseMove(UINT, CPoint point) {
  if (!m_bTrackingLeave) {
    TRACKMOUSEEVENT track{};
    track.cbSize = sizeof track;
    track.dwFlags = TME_LEAVE;
    track.hwndTrack = m_hWnd;
    m_bTrackingLeave = ::TrackMouseEvent(&track) != FALSE;
  }
  CMFCRibbonBaseElement* element = HitTest(point);
  // While a button is held, only that one shows as pressed.
  if (m_pPressed)
    m_pPressed->SetPressed(element == m_pPressed);
  SetHighlighted(element, element ? nullptr : CollapsedPanelFromPoint(point));
  if (element != m_pToolTipCandidate) {
    HideToolTip();
    KillTimer(kRibbonTipTimer);
    m_pToolTipCandidate = element;
    if (element && m_bToolTip && !m_pPressed)
      SetTimer(kRibbonTipTimer, kRibbonTipDelayMs, nullptr);
  }
}

LRESULT CMFCRibbonBar::OnMouseLeave(WPARAM, LPARAM) {
  m_bTrackingLeave = false;
  KillTimer(kRibbonTipTimer);
  m_pToolTipCandidate = nullptr;
  HideToolTip();
  SetHighlighted(nullptr, nullptr);
  return 0;
}

void CMFCRibbonBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRibbonTipTimer) {
    CPane::OnTimer(nIDEvent);
    return;
  }
  KillTimer(kRibbonTipTimer);
  if (m_pToolTipCandidate && m_pToolTipCandidate == m_pHighlighted)
    ShowToolTip();
}

// Title and description in the system's tooltip, below the bar at the
// element's left edge; an element without description shows its title alone,
// in a tooltip that never had a title (an empty title still takes a line
// under Wine, and a null one is not allowed on Windows).
void CMFCRibbonBar::ShowToolTip() {
  CMFCRibbonBaseElement* element = m_pToolTipCandidate;
  if (!element)
    return;
  const CString title = element->GetToolTipText();
  const CString description = m_bToolTipDescr ? element->GetDescription() : CString();
  if (title.IsEmpty() && description.IsEmpty())
    return;
  const bool both = !title.IsEmpty() && !description.IsEmpty();
  CToolTipCtrl& tip = both ? m_wndToolTip : m_wndToolTipPlain;
  if (!tip.m_hWnd)
    return;
  m_pToolTipElement = element;
  m_strToolTipTitle = title;
  m_strToolTipDescription = description;
  m_bPlainToolTip = !both;
  if (both)
    tip.SendMessage(TTM_SETTITLEW, TTI_NONE, reinterpret_cast<LPARAM>(m_strToolTipTitle.GetString()));
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = m_hWnd;
  tool.uId = kRibbonTipTool;
  tool.lpszText = const_cast<LPWSTR>(both || title.IsEmpty() ? m_strToolTipDescription.GetString()
                                                             : m_strToolTipTitle.GetString());
  tip.SendMessage(TTM_UPDATETIPTEXTW, 0, reinterpret_cast<LPARAM>(&tool));
  CRect client;
  GetClientRect(&client);
  CPoint at(element->GetRect().left, client.bottom + 2);
  ClientToScreen(&at);
  tip.SendMessage(TTM_TRACKPOSITION, 0, MAKELPARAM(at.x, at.y));
  tip.SendMessage(TTM_TRACKACTIVATE, TRUE, reinterpret_cast<LPARAM>(&tool));
}

void CMFCRibbonBar::HideToolTip() {
  if (!m_pToolTipElement)
    return;
  m_pToolTipElement = nullptr;
  m_strToolTipTitle.Empty();
  m_strToolTipDescription.Empty();
  TOOLINFOW tool{};
  tool.cbSize = sizeof tool;
  tool.hwnd = m_hWnd;
  tool.uId = kRibbonTipTool;
  for (CToolTipCtrl* tip : {&m_wndToolTip, &m_wndToolTipPlain})
    if (tip->m_hWnd)
      tip->SendMessage(TTM_TRACKACTIVATE, FALSE, reinterpret_cast<LPARAM>(&tool));
}

void CMFCRibbonBar::EnableToolTips(BOOL bEnable, BOOL bEnableDescr) {
  m_bToolTip = bEnable;
  m_bToolTipDescr = bEnableDescr;
  if (!bEnable)
    HideToolTip();
}

void CMFCRibbonBar::OnLButtonDown(UINT, CPoint point) {
  KillTimer(kRibbonTipTimer);
  HideToolTip();
  m_pToolTipCandidate = nullptr;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    if (m_arCategories[i]->GetTabRect().PtInRect(point)) {
      SetActiveCategory(m_arCategories[i]);
      return;
    }
  }
  if (CMFCRibbonPanel* panel = CollapsedPanelFromPoint(point)) {
    panel->ShowPopup();
    return;
  }
  CMFCRibbonBaseElement* element = HitTest(point);
  if (!element || element->IsDisabled() || !element->HasCommand())
    return;
  m_pPressed = element;
  element->SetPressed(TRUE);
  SetCapture();
}

void CMFCRibbonBar::OnLButtonUp(UINT, CPoint point) {
  CMFCRibbonBaseElement* pressed = m_pPressed;
  if (!pressed)
    return;
  m_pPressed = nullptr;
  pressed->SetPressed(FALSE);
  if (::GetCapture() == m_hWnd)
    ::ReleaseCapture();
  if (HitTest(point) == pressed)
    OnClickElement(pressed);
}

void CMFCRibbonBar::OnCaptureChanged(CWnd*) {
  if (m_pPressed) {
    m_pPressed->SetPressed(FALSE);
    m_pPressed = nullptr;
  }
}

// Posted, as a menu command is: the frame routes it when the click is over.
BOOL CMFCRibbonBar::OnClickElement(CMFCRibbonBaseElement* pElement) {
  if (!pElement || pElement->IsDisabled() || !pElement->HasCommand())
    return FALSE;
  CFrameWnd* target = GetCommandTarget();
  if (!target || !target->GetSafeHwnd())
    return FALSE;
  return ::PostMessageW(target->m_hWnd, WM_COMMAND, MAKEWPARAM(pElement->GetID(), 0), 0);
}

CFrameWnd* CMFCRibbonBar::GetCommandTarget() const {
  if (auto* owner = dynamic_cast<CFrameWnd*>(GetOwner()))
    return owner;
  return GetParentFrame();
}

// ---------------------------------------------------------------------------
// Updates

void CMFCRibbonBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget || !m_pActiveCategory)
    return;
  for (int i = 0; i < m_pActiveCategory->GetPanelCount(); ++i) {
    CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
    m_pActiveCategory->GetPanel(i)->GetElements(elements);
    for (INT_PTR j = 0; j < elements.GetSize(); ++j) {
      CMFCRibbonBaseElement* element = elements[j];
      if (!element->HasCommand() || !element->IsVisible())
        continue;
      CRibbonCmdUI state(element);
      state.m_nID = element->GetID();
      state.m_nIndex = static_cast<UINT>(j);
      state.m_nIndexMax = static_cast<UINT>(elements.GetSize());
      state.m_pOther = this;
      state.DoUpdate(pTarget, bDisableIfNoHndler);
    }
  }
}

LRESULT CMFCRibbonBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  if (!(GetStyle() & WS_VISIBLE))
    return 0;
  if (m_bLayoutDirty)
    RecalcLayout();
  if (CFrameWnd* target = GetCommandTarget())
    OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  // An update handler may have changed a text.
  if (m_bLayoutDirty)
    RecalcLayout();
  return 0;
}
