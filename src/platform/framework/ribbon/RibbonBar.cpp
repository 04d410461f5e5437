#include "framework/ribbon/RibbonBar.h"

#include <algorithm>
#include <initializer_list>

#include "framework/Dc.h"
#include "framework/Frame.h"
#include "framework/MessageMap.h"
#include "framework/RecentFileList.h"
#include "framework/WinApp.h"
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
  ON_WM_MEASUREITEM()
  ON_WM_DRAWITEM()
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

// The colours of the context categories, by AFX_RibbonCategoryColor.
COLORREF ContextColour(int colour) {
  static const COLORREF colours[] = {RGB(214, 219, 226), RGB(230, 90, 90),  RGB(240, 150, 60), RGB(235, 205, 60),
                                     RGB(110, 180, 90),  RGB(80, 140, 215), RGB(90, 90, 190),  RGB(160, 100, 190)};
  return colours[colour >= 0 && colour < 8 ? colour : 0];
}

// A context's tab: the colour mixed into the tabs' grey.
COLORREF ContextTabColour(int colour) {
  const COLORREF c = ContextColour(colour);
  return RGB((GetRValue(c) + 3 * 240) / 4, (GetGValue(c) + 3 * 242) / 4, (GetBValue(c) + 3 * 245) / 4);
}

// The height of the row above the tabs.
constexpr int kRibbonTopRowHeight = 24;
constexpr int kRibbonQuickButtonSize = 22;
// The owner-drawn title of the recent documents in the application menu.
constexpr ULONG_PTR kRibbonMenuTitleMark = 0x52424D54;  // "RBMT"

// A picture of the strip as a 32-bit bitmap with alpha for a menu entry:
// drawn over a colour no picture uses, which then becomes transparent.
HBITMAP RibbonMenuBitmap(HDC reference, CMFCToolBarImages& images, int index) {
  const CSize size = images.GetImageSize();
  if (index < 0 || index >= images.GetCount() || size.cx <= 0 || size.cy <= 0)
    return nullptr;
  BITMAPINFO info{};
  info.bmiHeader.biSize = sizeof info.bmiHeader;
  info.bmiHeader.biWidth = size.cx;
  info.bmiHeader.biHeight = -size.cy;
  info.bmiHeader.biPlanes = 1;
  info.bmiHeader.biBitCount = 32;
  info.bmiHeader.biCompression = BI_RGB;
  void* bits = nullptr;
  HBITMAP bitmap = ::CreateDIBSection(reference, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
  if (!bitmap)
    return nullptr;
  const DWORD key = 0x00010203;
  auto* pixels = static_cast<DWORD*>(bits);
  const int count = size.cx * size.cy;
  std::fill(pixels, pixels + count, key);
  HDC dc = ::CreateCompatibleDC(reference);
  HGDIOBJ old = ::SelectObject(dc, bitmap);
  images.Draw(CDC::FromHandle(dc), 0, 0, index);
  ::GdiFlush();
  ::SelectObject(dc, old);
  ::DeleteDC(dc);
  for (int i = 0; i < count; ++i)
    pixels[i] = (pixels[i] & 0x00FFFFFF) == key ? 0 : (pixels[i] | 0xFF000000);
  return bitmap;
}

}  // namespace

// A button of the quick-access toolbar or beside the tabs: the picture and
// text of the element of its id elsewhere in the ribbon, taken at layout.
class CRibbonQuickButton : public CMFCRibbonButton {
public:
  explicit CRibbonQuickButton(UINT nID) : CMFCRibbonButton(nID, L"") {}

  void TakeLookOf(CMFCRibbonBaseElement* source, CMFCToolBarImages* images) {
    auto* button = dynamic_cast<CMFCRibbonButton*>(source);
    m_strText = source ? source->GetText() : L"";
    m_nSmallImageIndex = button ? button->GetImageIndex(FALSE) : -1;
    m_pImages = m_nSmallImageIndex >= 0 ? images : nullptr;
  }
  CSize GetRegularSize(CDC* pDC) override {
    if (m_pImages)
      return CSize(kRibbonQuickButtonSize, kRibbonQuickButtonSize);
    return CSize(std::max(kRibbonQuickButtonSize, static_cast<int>(RibbonLook::TextSize(pDC->m_hDC, m_strText).cx) + 8),
                 kRibbonQuickButtonSize);
  }
  void OnDraw(CDC* pDC) override {
    if (!IsVisible())
      return;
    DrawFace(pDC, m_rect);
    if (m_pImages) {
      m_pImages->Draw(pDC, m_rect.CenterPoint().x - RibbonLook::kSmallImage / 2,
                      m_rect.CenterPoint().y - RibbonLook::kSmallImage / 2, m_nSmallImageIndex, FALSE, m_bIsDisabled);
      return;
    }
    RibbonLook::Text(pDC->m_hDC, m_strText, m_rect, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                     m_bIsDisabled ? RibbonLook::kDisabledText : RibbonLook::kText);
  }

private:
  CMFCToolBarImages* m_pImages = nullptr;
};

CMFCRibbonBar::CMFCRibbonBar(BOOL) { m_sizeDocked = CSize(0, RibbonLook::kBarHeight); }

// The window goes first, while the categories its messages reach still exist.
CMFCRibbonBar::~CMFCRibbonBar() {
  if (m_hWnd)
    DestroyWindow();
  RemoveAllCategories();
  for (CMFCRibbonButton* button : m_arQuickAccess)
    delete button;
  m_arQuickAccess.clear();
  delete m_pTabsElement;
  m_pTabsElement = nullptr;
  if (m_bOwnsMainButton)
    delete m_pMainButton;
  m_pMainButton = nullptr;
  delete m_pMainCategory;
  m_pMainCategory = nullptr;
}

BOOL CMFCRibbonBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  if (m_hWnd || !pParentWnd)
    return FALSE;
  m_sizeDocked = CSize(0, RibbonLook::kBarHeight);
  const LPCWSTR cls = AfxRegisterWndClass(0, ::LoadCursorW(nullptr, IDC_ARROW));
  // The combo boxes and edits are child windows the bar must not paint over.
  return CreatePane(cls, nullptr, dwStyle | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0), pParentWnd, nID, 0);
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

namespace {

CMFCRibbonBaseElement* RibbonMenuEntry(const RibbonMenuItemDesc& item) {
  if (item.separator)
    return new CMFCRibbonSeparator(TRUE);
  auto* button = new CMFCRibbonButton(item.id, item.text, item.smallImage, item.largeImage);
  if (item.largeImage >= 0)
    button->SetAlwaysLargeImage(TRUE);
  return button;
}

CMFCRibbonBaseElement* RibbonElementOf(const RibbonElementDesc& e) {
  switch (e.kind) {
    case RibbonElementKind::Button:
      return new CMFCRibbonButton(e.id, e.text, e.smallImage, e.largeImage);
    case RibbonElementKind::LargeButton: {
      auto* button = new CMFCRibbonButton(e.id, e.text, e.smallImage, e.largeImage);
      button->SetAlwaysLargeImage(TRUE);
      return button;
    }
    case RibbonElementKind::MenuButton: {
      auto* button = new CMFCRibbonButton(e.id, e.text, e.smallImage, e.largeImage);
      if (e.largeImage >= 0)
        button->SetAlwaysLargeImage(TRUE);
      for (const RibbonMenuItemDesc& item : e.items)
        button->AddSubItem(RibbonMenuEntry(item));
      return button;
    }
    case RibbonElementKind::Label:
      return new CMFCRibbonLabel(e.text);
    case RibbonElementKind::CheckBox:
      return new CMFCRibbonCheckBox(e.id, e.text);
    case RibbonElementKind::Separator:
      return new CMFCRibbonSeparator(FALSE);
    case RibbonElementKind::ComboBox:
    case RibbonElementKind::ComboBoxEdit:
      return new CMFCRibbonComboBox(e.id, e.kind == RibbonElementKind::ComboBoxEdit, e.width, e.text, e.smallImage);
    case RibbonElementKind::Edit:
    case RibbonElementKind::SpinEdit: {
      auto* edit = new CMFCRibbonEdit(e.id, e.width, e.text, e.smallImage);
      if (e.kind == RibbonElementKind::SpinEdit)
        edit->EnableSpinButtons(e.spinMin, e.spinMax);
      return edit;
    }
  }
  return nullptr;
}

// The category's panels and their elements; neighbouring elements of one
// group number form a group.
void RibbonFillCategory(CMFCRibbonCategory* category, const RibbonCategoryDesc& categoryDesc) {
  for (const RibbonPanelDesc& panelDesc : categoryDesc.panels) {
    CMFCRibbonPanel* panel = category->AddPanel(panelDesc.name);
    CMFCRibbonButtonsGroup* group = nullptr;
    int groupNumber = 0;
    for (const RibbonElementDesc& e : panelDesc.elements) {
      if (e.separatorBefore) {
        panel->AddSeparator();
        group = nullptr;
      }
      CMFCRibbonBaseElement* element = RibbonElementOf(e);
      if (!element)
        continue;
      // Fields take their width from the description as their own.
      const bool field = e.kind == RibbonElementKind::ComboBox || e.kind == RibbonElementKind::ComboBoxEdit ||
                         e.kind == RibbonElementKind::Edit || e.kind == RibbonElementKind::SpinEdit;
      if (!field)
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

}  // namespace

BOOL CMFCRibbonBar::LoadFromDescription(const RibbonBarDesc& description) {
  const CSize smallSize(RibbonLook::kSmallImage, RibbonLook::kSmallImage);
  const CSize largeSize(RibbonLook::kLargeImage, RibbonLook::kLargeImage);
  if (const RibbonApplicationDesc* application = description.application) {
    auto* button = new CMFCRibbonApplicationButton;
    button->SetID(application->id);
    button->SetImage(application->pictureId, application->transparent);
    SetApplicationButton(button, CSize());
    m_bOwnsMainButton = true;
    CMFCRibbonMainPanel* panel = AddMainCategory(L"", application->smallImagesId, application->largeImagesId,
                                                 smallSize, largeSize, application->transparent);
    for (const RibbonMenuItemDesc& item : application->items)
      panel->Add(RibbonMenuEntry(item));
    for (const RibbonMenuItemDesc& item : application->bottomItems)
      panel->AddToBottom(RibbonMenuEntry(item));
    if (application->recentTitle)
      panel->AddRecentFilesList(application->recentTitle, application->recentWidth);
  }
  for (const RibbonCategoryDesc& categoryDesc : description.categories) {
    CMFCRibbonCategory* category = AddCategory(categoryDesc.name, categoryDesc.smallImagesId,
                                               categoryDesc.largeImagesId, smallSize, largeSize, -1, nullptr,
                                               categoryDesc.transparent);
    RibbonFillCategory(category, categoryDesc);
  }
  for (const RibbonContextDesc& context : description.contexts) {
    for (const RibbonCategoryDesc& categoryDesc : context.categories) {
      CMFCRibbonCategory* category = AddContextCategory(
          categoryDesc.name, context.name, context.id, static_cast<AFX_RibbonCategoryColor>(context.colour),
          categoryDesc.smallImagesId, categoryDesc.largeImagesId, smallSize, largeSize, categoryDesc.transparent);
      RibbonFillCategory(category, categoryDesc);
    }
  }
  if (!description.quickAccess.empty())
    SetQuickAccessCommands(description.quickAccess);
  if (description.tabsButton != 0)
    AddToTabs(new CRibbonQuickButton(description.tabsButton));
  RecalcLayout();
  return GetCategoryCount() > 0;
}

// ---------------------------------------------------------------------------
// The application button, the quick-access toolbar and the tabs' button

void CMFCRibbonBar::SetApplicationButton(CMFCRibbonApplicationButton* pButton, CSize) {
  if (m_bOwnsMainButton && m_pMainButton != pButton)
    delete m_pMainButton;
  m_bOwnsMainButton = false;
  m_pMainButton = pButton;
  if (m_pMainButton)
    m_pMainButton->m_pRibbonBar = this;
  m_bLayoutDirty = true;
}

CMFCRibbonMainPanel* CMFCRibbonBar::AddMainCategory(LPCWSTR lpszName, UINT uiSmallImagesResID,
                                                    UINT uiLargeImagesResID, CSize sizeSmallImage,
                                                    CSize sizeLargeImage, COLORREF clrTransparent) {
  delete m_pMainCategory;
  m_pMainCategory = new CMFCRibbonCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID, sizeSmallImage,
                                           sizeLargeImage, clrTransparent);
  return static_cast<CMFCRibbonMainPanel*>(
      m_pMainCategory->AddPanel(lpszName, nullptr, RUNTIME_CLASS(CMFCRibbonMainPanel)));
}

CMFCRibbonMainPanel* CMFCRibbonBar::GetMainPanel() const {
  return m_pMainCategory ? dynamic_cast<CMFCRibbonMainPanel*>(m_pMainCategory->GetPanel(0)) : nullptr;
}

void CMFCRibbonBar::SetQuickAccessCommands(std::span<const UINT> commands) {
  for (CMFCRibbonButton* button : m_arQuickAccess)
    delete button;
  m_arQuickAccess.clear();
  for (UINT id : commands) {
    auto* button = new CRibbonQuickButton(id);
    button->m_pRibbonBar = this;
    m_arQuickAccess.push_back(button);
  }
  m_bLayoutDirty = true;
}

CMFCRibbonBaseElement* CMFCRibbonBar::GetQuickAccessButton(int nIndex) const {
  return nIndex >= 0 && nIndex < GetQuickAccessCount() ? m_arQuickAccess[static_cast<size_t>(nIndex)] : nullptr;
}

void CMFCRibbonBar::AddToTabs(CMFCRibbonBaseElement* pElement) {
  delete m_pTabsElement;
  m_pTabsElement = pElement;
  if (m_pTabsElement)
    m_pTabsElement->m_pRibbonBar = this;
  m_bLayoutDirty = true;
}

void CMFCRibbonBar::GetBarElements(CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const {
  if (m_pTabsElement)
    arElements.Add(m_pTabsElement);
  for (CMFCRibbonButton* button : m_arQuickAccess)
    arElements.Add(button);
}

int CMFCRibbonBar::GetTopRowHeight() const {
  if (!m_arQuickAccess.empty())
    return kRibbonTopRowHeight;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    if (m_arCategories[i]->GetContextID() != 0)
      return kRibbonTopRowHeight;
  return 0;
}

// ---------------------------------------------------------------------------
// Context categories

CMFCRibbonCategory* CMFCRibbonBar::AddContextCategory(LPCWSTR lpszName, LPCWSTR lpszContextName, UINT uiContextID,
                                                      AFX_RibbonCategoryColor clrContext, UINT uiSmallImagesResID,
                                                      UINT uiLargeImagesResID, CSize sizeSmallImage,
                                                      CSize sizeLargeImage, COLORREF clrTransparent) {
  if (uiContextID == 0)
    return nullptr;
  CMFCRibbonCategory* category = new CMFCRibbonCategory(this, lpszName, uiSmallImagesResID, uiLargeImagesResID,
                                                        sizeSmallImage, sizeLargeImage, clrTransparent);
  category->m_uiContextID = uiContextID;
  category->m_strContextName = lpszContextName ? lpszContextName : L"";
  category->m_nContextColor = static_cast<int>(clrContext);
  category->m_bIsVisible = FALSE;
  m_arCategories.Add(category);
  m_bLayoutDirty = true;
  return category;
}

CMFCRibbonCategory* CMFCRibbonBar::FirstNormalCategory() const {
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    if (m_arCategories[i]->GetContextID() == 0 && m_arCategories[i]->IsVisible())
      return m_arCategories[i];
  return nullptr;
}

BOOL CMFCRibbonBar::ShowContextCategories(UINT uiContextID, BOOL bShow) {
  BOOL found = FALSE;
  bool activeHidden = false;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    CMFCRibbonCategory* category = m_arCategories[i];
    if (uiContextID == 0 || category->GetContextID() != uiContextID)
      continue;
    found = TRUE;
    category->m_bIsVisible = bShow ? TRUE : FALSE;
    if (!bShow && category == m_pActiveCategory)
      activeHidden = true;
  }
  if (activeHidden) {
    CloseOpenPopups();
    SetHighlighted(nullptr, nullptr);
    m_pActiveCategory = FirstNormalCategory();
  }
  if (found)
    m_bLayoutDirty = true;
  return found;
}

BOOL CMFCRibbonBar::HideAllContextCategories() {
  BOOL any = FALSE;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    if (m_arCategories[i]->GetContextID() != 0 && m_arCategories[i]->IsVisible())
      any = ShowContextCategories(m_arCategories[i]->GetContextID(), FALSE) || any;
  return any;
}

BOOL CMFCRibbonBar::ActivateContextCategory(UINT uiContextID) {
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    CMFCRibbonCategory* category = m_arCategories[i];
    if (uiContextID != 0 && category->GetContextID() == uiContextID)
      return category->IsVisible() && SetActiveCategory(category);
  }
  return FALSE;
}

CRect CMFCRibbonBar::GetContextCaptionRect(UINT uiContextID) const {
  CRect caption;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    const CMFCRibbonCategory* category = m_arCategories[i];
    if (uiContextID == 0 || category->GetContextID() != uiContextID || category->GetTabRect().IsRectEmpty())
      continue;
    const CRect& tab = category->GetTabRect();
    const CRect part(tab.left, 0, tab.right, GetTopRowHeight());
    caption = caption.IsRectEmpty() ? part : CRect(std::min(caption.left, part.left), 0,
                                                    std::max(caption.right, part.right), part.bottom);
  }
  return caption;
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

CMFCRibbonBaseElement* CMFCRibbonBar::FindByID(UINT uiCmdID, BOOL, BOOL bExcludeQAT) const {
  if (CMFCRibbonMainPanel* main = GetMainPanel())
    if (CMFCRibbonBaseElement* found = main->FindByID(uiCmdID))
      return found;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = m_arCategories[i]->FindByID(uiCmdID))
      return found;
  if (bExcludeQAT)
    return nullptr;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> bar;
  GetBarElements(bar);
  for (INT_PTR i = 0; i < bar.GetSize(); ++i)
    if (CMFCRibbonBaseElement* found = bar[i]->FindByID(uiCmdID))
      return found;
  return nullptr;
}

void CMFCRibbonBar::GetElementsByID(UINT uiCmdID,
                                    CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arButtons) const {
  arButtons.RemoveAll();
  if (CMFCRibbonMainPanel* main = GetMainPanel())
    main->GetElementsByID(uiCmdID, arButtons);
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
    m_arCategories[i]->GetElementsByID(uiCmdID, arButtons);
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> bar;
  GetBarElements(bar);
  for (INT_PTR i = 0; i < bar.GetSize(); ++i)
    bar[i]->GetElementsByID(uiCmdID, arButtons);
}

CMFCRibbonBaseElement* CMFCRibbonBar::HitTest(CPoint point, BOOL, BOOL) const {
  if (m_pMainButton && m_pMainButton->GetRect().PtInRect(point))
    return m_pMainButton;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> bar;
  GetBarElements(bar);
  for (INT_PTR i = 0; i < bar.GetSize(); ++i)
    if (CMFCRibbonBaseElement* hit = bar[i]->HitTest(point))
      return hit;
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

CSize CMFCRibbonBar::CalcFixedLayout(BOOL, BOOL) {
  return CSize(m_sizeDocked.cx, RibbonLook::kBarHeight + GetTopRowHeight());
}

void CMFCRibbonBar::AdjustLayout() { RecalcLayout(); }

// From the top: the row of the quick-access toolbar and the context
// captions (when there is one), the tabs with the application button at
// their left and the tabs' button at their right, the active category.
void CMFCRibbonBar::RecalcLayout() {
  m_bLayoutDirty = false;
  if (!m_hWnd)
    return;
  CloseOpenPopups();
  CRect client;
  GetClientRect(&client);
  CRibbonMeasureDC dc(this);
  const int top = GetTopRowHeight();
  const int tabsBottom = top + RibbonLook::kTabsHeight;
  int x = 6;
  if (m_pMainButton) {
    const CSize size = m_pMainButton->GetRegularSize(dc.Get());
    m_pMainButton->SetRect(CRect(2, top + 2, 2 + size.cx, top + 2 + size.cy));
    x = 2 + size.cx + 6;
  }
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    CMFCRibbonCategory* category = m_arCategories[i];
    if (!category->IsVisible()) {
      category->m_rectTab.SetRectEmpty();
      continue;
    }
    const int width = RibbonLook::TextSize(dc->m_hDC, category->GetName()).cx + 2 * RibbonLook::kTabPadding;
    category->m_rectTab = CRect(x, top + 3, x + width, tabsBottom);
    x += width + 2;
  }
  // The quick-access buttons and the tabs' button look like their elements.
  auto takeLook = [&](CMFCRibbonBaseElement* element) {
    auto* quick = dynamic_cast<CRibbonQuickButton*>(element);
    if (!quick)
      return;
    CMFCRibbonBaseElement* source = FindByID(quick->GetID(), TRUE, TRUE);
    quick->TakeLookOf(source, source ? source->CategoryImages(FALSE) : nullptr);
  };
  if (m_pTabsElement) {
    takeLook(m_pTabsElement);
    const CSize size = m_pTabsElement->GetRegularSize(dc.Get());
    m_pTabsElement->SetRect(CRect(client.right - 4 - size.cx, top + 1, client.right - 4, top + 1 + size.cy));
  }
  int quickX = 4;
  for (CMFCRibbonButton* button : m_arQuickAccess) {
    takeLook(button);
    const CSize size = button->GetRegularSize(dc.Get());
    button->SetRect(CRect(quickX, 1, quickX + size.cx, 1 + size.cy));
    quickX += size.cx + 1;
  }
  const CRect area(client.left, tabsBottom, client.right, std::max(client.bottom, static_cast<LONG>(tabsBottom)));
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
  const int top = GetTopRowHeight();
  const int tabsBottom = top + RibbonLook::kTabsHeight;

  if (top > 0)
    DrawTopRow(dc, client);
  RibbonLook::FillBox(dc, CRect(0, top, client.right, tabsBottom), RibbonLook::kTabsBack);
  RibbonLook::FillBox(dc, CRect(0, tabsBottom, client.right, client.bottom), RibbonLook::kAreaBack);
  RibbonLook::Line(dc, 0, tabsBottom - 1, client.right, tabsBottom - 1, RibbonLook::kBorder);
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    const CMFCRibbonCategory* category = m_arCategories[i];
    const CRect& tab = category->GetTabRect();
    if (tab.IsRectEmpty())
      continue;
    const bool context = category->GetContextID() != 0;
    if (category == m_pActiveCategory) {
      // The active tab opens into the area below it.
      RibbonLook::FillBox(dc, tab, context ? ContextTabColour(category->GetTabColor()) : RibbonLook::kAreaBack);
      RibbonLook::Line(dc, tab.left, tab.bottom - 1, tab.left, tab.top, RibbonLook::kBorder);
      RibbonLook::Line(dc, tab.left, tab.top, tab.right - 1, tab.top, RibbonLook::kBorder);
      RibbonLook::Line(dc, tab.right - 1, tab.top, tab.right - 1, tab.bottom, RibbonLook::kBorder);
    } else if (context) {
      RibbonLook::FillBox(dc, CRect(tab.left, tab.top, tab.right, tab.bottom - 1), ContextTabColour(category->GetTabColor()));
    }
    if (context)
      RibbonLook::FillBox(dc, CRect(tab.left, tab.top, tab.right, tab.top + 3), ContextColour(category->GetTabColor()));
    RibbonLook::Text(dc, category->GetName(), tab, DT_CENTER | DT_VCENTER | DT_SINGLELINE, RibbonLook::kText);
  }
  if (m_pMainButton)
    m_pMainButton->OnDraw(CDC::FromHandle(dc));
  if (m_pTabsElement)
    m_pTabsElement->OnDraw(CDC::FromHandle(dc));
  if (m_pActiveCategory)
    m_pActiveCategory->OnDraw(CDC::FromHandle(dc));
  RibbonLook::Line(dc, 0, client.bottom - 1, client.right, client.bottom - 1, RibbonLook::kBorder);
}

// The quick-access buttons at the left, the captions of the shown
// contexts over their tabs.
void CMFCRibbonBar::DrawTopRow(HDC dc, const CRect& client) {
  const int top = GetTopRowHeight();
  RibbonLook::FillBox(dc, CRect(0, 0, client.right, top), RibbonLook::kAreaBack);
  for (CMFCRibbonButton* button : m_arQuickAccess)
    button->OnDraw(CDC::FromHandle(dc));
  UINT drawn[16] = {};
  int drawnCount = 0;
  for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i) {
    const CMFCRibbonCategory* category = m_arCategories[i];
    const UINT context = category->GetContextID();
    if (context == 0 || category->GetTabRect().IsRectEmpty() || std::count(drawn, drawn + drawnCount, context) > 0)
      continue;
    if (drawnCount < 16)
      drawn[drawnCount++] = context;
    const CRect caption = GetContextCaptionRect(context);
    RibbonLook::FillBox(dc, caption, ContextTabColour(category->GetTabColor()));
    RibbonLook::FillBox(dc, CRect(caption.left, caption.top, caption.right, caption.top + 3),
                        ContextColour(category->GetTabColor()));
    RibbonLook::Text(dc, category->GetContextName(), caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS,
                     RibbonLook::kText);
  }
  RibbonLook::Line(dc, 0, top - 1, client.right, top - 1, RibbonLook::kBorder);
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
  if (element && element == m_pMainButton) {
    ShowApplicationMenu();
    return;
  }
  // A field's text takes no click; its control takes the keyboard.
  if (auto* edit = dynamic_cast<CMFCRibbonEdit*>(element)) {
    if (edit->GetControlWindow() && !edit->IsDisabled())
      ::SetFocus(edit->GetControlWindow());
    return;
  }
  // A menu opens at once, as the system's menus do.
  if (auto* button = dynamic_cast<CMFCRibbonButton*>(element); button && button->HasMenu()) {
    if (!button->IsDisabled())
      OnClickElement(button);
    return;
  }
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
  if (auto* button = dynamic_cast<CMFCRibbonButton*>(pElement); button && button->HasMenu())
    return !button->IsDisabled() && ShowElementMenu(button);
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

void CMFCRibbonBar::UpdateElement(CMFCRibbonBaseElement* pElement, CFrameWnd* pTarget, BOOL bDisableIfNoHndler,
                                  UINT nIndex, UINT nIndexMax) {
  CRibbonCmdUI state(pElement);
  state.m_nID = pElement->GetID();
  state.m_nIndex = nIndex;
  state.m_nIndexMax = nIndexMax;
  state.m_pOther = this;
  state.DoUpdate(pTarget, bDisableIfNoHndler);
}

void CMFCRibbonBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget)
    return;
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
  GetBarElements(elements);
  if (m_pActiveCategory)
    for (int i = 0; i < m_pActiveCategory->GetPanelCount(); ++i)
      m_pActiveCategory->GetPanel(i)->GetElements(elements);
  for (INT_PTR j = 0; j < elements.GetSize(); ++j) {
    CMFCRibbonBaseElement* element = elements[j];
    if (!element->HasCommand() || !element->IsVisible())
      continue;
    UpdateElement(element, pTarget, bDisableIfNoHndler, static_cast<UINT>(j), static_cast<UINT>(elements.GetSize()));
  }
}

// ---------------------------------------------------------------------------
// Controls and menus

// Notifications of the combo boxes and edits, in the bar or in a collapsed
// panel's popup (which hands them on): a choice posts the element's command.
BOOL CMFCRibbonBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND control = reinterpret_cast<HWND>(lParam);
  if (control) {
    CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> elements;
    for (INT_PTR i = 0; i < m_arCategories.GetSize(); ++i)
      for (int j = 0; j < m_arCategories[i]->GetPanelCount(); ++j)
        m_arCategories[i]->GetPanel(j)->GetElements(elements);
    for (INT_PTR i = 0; i < elements.GetSize(); ++i) {
      auto* edit = dynamic_cast<CMFCRibbonEdit*>(elements[i]);
      if (!edit || edit->GetControlWindow() != control)
        continue;
      if (edit->OnControlNotify(HIWORD(wParam)) && !edit->IsDisabled()) {
        CFrameWnd* target = GetCommandTarget();
        if (target && target->GetSafeHwnd())
          ::PostMessageW(target->m_hWnd, WM_COMMAND, MAKEWPARAM(edit->GetID(), 0), 0);
      }
      return TRUE;
    }
  }
  return CPane::OnCommand(wParam, lParam);
}

UINT CMFCRibbonBar::TrackMenu(HMENU hMenu, HWND hWndShown, const CRect& rectBelow) {
  CPoint at(rectBelow.left, rectBelow.bottom);
  if (hWndShown)
    ::ClientToScreen(hWndShown, &at);
  HideToolTip();
  SetHighlighted(nullptr, nullptr);
  const UINT command = static_cast<UINT>(
      ::TrackPopupMenu(hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_LEFTBUTTON, at.x, at.y, 0, m_hWnd,
                       nullptr));
  ::DestroyMenu(hMenu);
  for (HBITMAP bitmap : m_menuBitmaps)
    ::DeleteObject(bitmap);
  m_menuBitmaps.clear();
  CFrameWnd* target = GetCommandTarget();
  if (command != 0 && target && target->GetSafeHwnd())
    ::PostMessageW(target->m_hWnd, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  return command;
}

// A line for a separator (or an element without command), else the
// element's entry with the state its update handler gives it; true for an
// entry.
bool CMFCRibbonBar::AppendMenuEntry(HMENU hMenu, CMFCRibbonBaseElement* pElement, CFrameWnd* pTarget) {
  if (dynamic_cast<CMFCRibbonSeparator*>(pElement) || !pElement->HasCommand()) {
    ::AppendMenuW(hMenu, MF_SEPARATOR, 0, nullptr);
    return false;
  }
  if (pTarget)
    UpdateElement(pElement, pTarget, TRUE);
  const UINT flags = MF_STRING | (pElement->IsDisabled() ? MF_GRAYED : 0) | (pElement->IsChecked() ? MF_CHECKED : 0);
  ::AppendMenuW(hMenu, flags, pElement->GetID(), pElement->GetText());
  return true;
}

// The items take enable and check marks from their update handlers; the
// button's own command goes out too when something handles it.
BOOL CMFCRibbonBar::ShowElementMenu(CMFCRibbonButton* pButton) {
  if (!pButton || !pButton->HasMenu() || !m_hWnd)
    return FALSE;
  CFrameWnd* target = GetCommandTarget();
  HMENU menu = ::CreatePopupMenu();
  for (int i = 0; i < pButton->GetSubItemsCount(); ++i)
    AppendMenuEntry(menu, pButton->GetSubItem(i), target);
  if (target && target->GetSafeHwnd()) {
    AFX_CMDHANDLERINFO info{};
    if (pButton->HasCommand() && target->OnCmdMsg(pButton->GetID(), CN_COMMAND, nullptr, &info))
      ::PostMessageW(target->m_hWnd, WM_COMMAND, MAKEWPARAM(pButton->GetID(), 0), 0);
  }
  // A button of a collapsed panel's popup, which has closed, opens its menu
  // below the panel.
  CRect below = pButton->GetRect();
  HWND shown = pButton->ShownIn();
  if (below.IsRectEmpty())
    if (CMFCRibbonPanel* panel = pButton->GetParentPanel())
      below = panel->GetRect();
  pButton->SetPressed(TRUE);
  TrackMenu(menu, shown, below);
  pButton->SetPressed(FALSE);
  return TRUE;
}

// The entries (with their pictures), a line and the bottom entries; the
// recent documents in a second column under their title.
BOOL CMFCRibbonBar::ShowApplicationMenu() {
  CMFCRibbonMainPanel* panel = GetMainPanel();
  if (!m_pMainButton || !panel || !m_hWnd)
    return FALSE;
  CFrameWnd* target = GetCommandTarget();
  HMENU menu = ::CreatePopupMenu();
  CClientDC reference(this);
  auto append = [&](CMFCRibbonBaseElement* element) {
    if (!AppendMenuEntry(menu, element, target))
      return;
    auto* button = dynamic_cast<CMFCRibbonButton*>(element);
    const BOOL large = button && button->GetImageIndex(TRUE) >= 0;
    CMFCToolBarImages* images = element->CategoryImages(large);
    const int index = button ? button->GetImageIndex(large) : -1;
    if (HBITMAP picture = images ? RibbonMenuBitmap(reference.m_hDC, *images, index) : nullptr) {
      m_menuBitmaps.push_back(picture);
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_BITMAP;
      info.hbmpItem = picture;
      ::SetMenuItemInfoW(menu, ::GetMenuItemCount(menu) - 1, TRUE, &info);
    }
  };
  for (int i = 0; i < panel->GetCount(); ++i)
    append(panel->GetElement(i));
  if (panel->GetBottomCount() > 0) {
    ::AppendMenuW(menu, MF_SEPARATOR, 0, nullptr);
    for (int i = 0; i < panel->GetBottomCount(); ++i)
      append(panel->GetBottomElement(i));
  }
  if (panel->HasRecentFilesList()) {
    m_strMenuTitle = panel->GetRecentFilesTitle();
    m_nMenuTitleWidth = panel->GetRecentFilesWidth();
    ::AppendMenuW(menu, MF_OWNERDRAW | MF_MENUBARBREAK | MF_DISABLED, 0,
                  reinterpret_cast<LPCWSTR>(kRibbonMenuTitleMark));
    if (CRecentFileList* recent = AfxGetApp() ? AfxGetApp()->GetRecentFileList() : nullptr) {
      for (int i = 0; i < recent->GetSize(); ++i) {
        CString name;
        if (!recent->GetDisplayName(name, i) || name.IsEmpty())
          continue;
        CString text;
        text.Format(L"&%d %s", i + 1, name.GetString());
        ::AppendMenuW(menu, MF_STRING, recent->m_nStart + static_cast<UINT>(i), text);
      }
    }
  }
  m_pMainButton->SetPressed(TRUE);
  TrackMenu(menu, m_hWnd, m_pMainButton->GetRect());
  m_pMainButton->SetPressed(FALSE);
  return TRUE;
}

// The title of the recent documents: as wide as the list asks, in bold.
void CMFCRibbonBar::OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct) {
  if (lpMeasureItemStruct->CtlType == ODT_MENU && lpMeasureItemStruct->itemData == kRibbonMenuTitleMark) {
    CRibbonMeasureDC dc(this);
    const SIZE text = RibbonLook::TextSize(dc->m_hDC, m_strMenuTitle);
    lpMeasureItemStruct->itemWidth = static_cast<UINT>(std::max(m_nMenuTitleWidth, static_cast<int>(text.cx) + 16));
    lpMeasureItemStruct->itemHeight = static_cast<UINT>(text.cy + 8);
    return;
  }
  CPane::OnMeasureItem(nIDCtl, lpMeasureItemStruct);
}

void CMFCRibbonBar::OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct) {
  if (lpDrawItemStruct->CtlType == ODT_MENU && lpDrawItemStruct->itemData == kRibbonMenuTitleMark) {
    HDC dc = lpDrawItemStruct->hDC;
    const CRect rect(lpDrawItemStruct->rcItem);
    RibbonLook::FillBox(dc, rect, RibbonLook::kPanelBack);
    LOGFONTW font{};
    HFONT bold = nullptr;
    if (m_hFont && ::GetObjectW(m_hFont, sizeof font, &font)) {
      font.lfWeight = FW_BOLD;
      bold = ::CreateFontIndirectW(&font);
    }
    HGDIOBJ old = bold ? ::SelectObject(dc, bold) : nullptr;
    CRect text = rect;
    text.left += 6;
    RibbonLook::Text(dc, m_strMenuTitle, text, DT_LEFT | DT_VCENTER | DT_SINGLELINE, RibbonLook::kText);
    if (old)
      ::SelectObject(dc, old);
    if (bold)
      ::DeleteObject(bold);
    RibbonLook::Line(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, RibbonLook::kBorder);
    return;
  }
  CPane::OnDrawItem(nIDCtl, lpDrawItemStruct);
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
