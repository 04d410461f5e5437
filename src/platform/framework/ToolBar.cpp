/*
 * Reads toolbar resources, keeps their pictures in image lists, and shows buttons through the
 * system's toolbar control and menus through popup objects. The button objects in m_buttons are
 * the master copy: a change to the list ends in RebuildControl, which refills the control, and
 * UpdateButtonRects then copies the control's layout back into the objects. Unlocked toolbars
 * share one cold and one hot collection with a single image size; a locked toolbar has its own
 * pair. A click goes first to the button's OnClick and, if that declines, to the owner as
 * WM_COMMAND. A popup is set up by Prepare and run by ShowPrepared, which deletes the object.
 */
#include "framework/ToolBar.h"

#include <algorithm>
#include <map>
#include <utility>

#include "framework/Dc.h"
#include "framework/Frame.h"
#include "framework/ModuleState.h"
#include "framework/WinApp.h"

namespace {

// Builds the word from single bytes, low byte first, so p needs no alignment: 0x10 0x01 gives
// 0x0110.
WORD ReadWord(const BYTE* p) { return static_cast<WORD>(p[0] | (p[1] << 8)); }

// The shared collections and where each loaded bitmap starts in them, so a
// bitmap loaded again reuses its images.
struct SharedImages {
  CMFCToolBarImages cold;
  CMFCToolBarImages hot;
  // The key holds the module as well as the id, because two modules can each have a bitmap with
  // the same id.
  std::map<std::pair<HINSTANCE, UINT>, int> firstIndex;
  // Maps a command id to its index in the shared collections; filled by
  // AddToolBarForImageCollection and read through GetCommandImage.
  std::map<UINT, int> commandImages;  // pictures of menu commands
};

SharedImages& Shared() {
  // Created at first use and not deleted, so a toolbar destroyed late in process shutdown still
  // finds its image lists.
  static SharedImages* shared = new SharedImages;  // lives as long as the process
  return *shared;
}

// The TOOLBAR resource of the id, found through the resource chain.
bool ReadToolBarById(UINT id, CSize* pImageSize, std::vector<UINT>* pCommands) {
  // Each step runs only if the one before it succeeded, so a missing resource ends as null data
  // and FALSE, with the outputs untouched.
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_TOOLBAR);
  HRSRC resource = module ? ::FindResourceW(module, MAKEINTRESOURCEW(id), RT_TOOLBAR) : nullptr;
  HGLOBAL loaded = resource ? ::LoadResource(module, resource) : nullptr;
  const void* data = loaded ? ::LockResource(loaded) : nullptr;
  return data && AfxReadToolBarResource(data, ::SizeofResource(module, resource), pImageSize, pCommands);
}

// The caller owns the returned bitmap and has to delete it. Null means that no module in the chain
// has the bitmap or that it could not be loaded.
HBITMAP LoadStrip(UINT id) {
  HINSTANCE module = AfxFindResourceHandle(MAKEINTRESOURCEW(id), RT_BITMAP);
  if (!module)
    return nullptr;
  return static_cast<HBITMAP>(::LoadImageW(module, MAKEINTRESOURCEW(id), IMAGE_BITMAP, 0, 0,
                                           LR_CREATEDIBSECTION));
}

// The state of one button while update handlers run.
class CToolBarCmdUI : public CCmdUI {
public:
  // Borrows both pointers for the short time one button is updated; UpdateButtonsFrom makes a new
  // object for each button.
  CToolBarCmdUI(CMFCToolBar* toolBar, CMFCToolBarButton* button) : m_toolBar(toolBar), m_button(button) {}

  void Enable(BOOL bOn) override {
    // Set even when the style stays the same, since it records that a handler has decided about
    // the enabled state.
    m_bEnableChanged = TRUE;
    UINT style = m_button->m_nStyle & ~TBBS_DISABLED;
    if (!bOn)
      style |= TBBS_DISABLED;
    Apply(style);
  }
  // Any non-zero value shows as checked; the toolbar has no separate picture here for an
  // undetermined state of 2.
  void SetCheck(int nCheck) override {
    UINT style = m_button->m_nStyle & ~TBBS_CHECKED;
    if (nCheck)
      style |= TBBS_CHECKED;
    Apply(style);
  }
  void SetRadio(BOOL bOn) override { SetCheck(bOn ? 1 : 0); }
  void SetText(LPCWSTR) override {}

private:
  // Idle updates run often, so an unchanged style is dropped here and sends nothing to the
  // control.
  void Apply(UINT style) {
    const int index = m_toolBar->CommandToIndex(m_button->m_nID);
    if (index >= 0 && style != m_button->m_nStyle)
      m_toolBar->SetButtonStyle(index, style);
  }
  CMFCToolBar* m_toolBar;
  CMFCToolBarButton* m_button;
};

}  // namespace

// Two layouts exist: the usual one (16-bit fields after a version word 1)
// and the one binutils' windres writes (32-bit width, height, count and
// items, no version). The windres form is taken only when its size matches
// its count exactly and every field fits 16 bits; the usual form always
// has a non-zero width in the high word of its first 32 bits.
BOOL AfxReadToolBarResource(const void* pData, DWORD nSize, CSize* pImageSize,
                            std::vector<UINT>* pCommands) {
  const auto* bytes = static_cast<const BYTE*>(pData);
  // Eight bytes are the header of the usual layout: version, width, height and count, one word
  // each.
  if (!bytes || nSize < 8)
    return FALSE;
  auto readDword = [bytes](DWORD at) {
    return static_cast<DWORD>(ReadWord(bytes + at)) | (static_cast<DWORD>(ReadWord(bytes + at + 2)) << 16);
  };
  CSize size;
  std::vector<UINT> commands;
  const DWORD wideCount = nSize >= 12 ? readDword(8) : 0;
  // The count is compared with (nSize - 12) / 4 before it is multiplied, so a huge count cannot
  // overflow 12 + 4 * wideCount and match by accident. Three items need exactly 24 bytes in this
  // form, against 14 in the usual one.
  const bool windres = nSize >= 12 && wideCount <= (nSize - 12) / 4 && nSize == 12 + 4 * wideCount &&
                       readDword(0) <= 0xFFFF && readDword(4) <= 0xFFFF;
  if (windres) {
    size = CSize(static_cast<int>(readDword(0)), static_cast<int>(readDword(4)));
    for (DWORD i = 0; i < wideCount; ++i) {
      // Command ids travel in the low word of WM_COMMAND, so one item above 0xFFFF rejects the
      // whole resource.
      const DWORD item = readDword(12 + 4 * i);
      if (item > 0xFFFF)
        return FALSE;
      commands.push_back(item);
    }
  } else {
    if (ReadWord(bytes) != 1)
      return FALSE;
    const DWORD count = ReadWord(bytes + 6);
    // With nSize 14 there is room for (14 - 8) / 2 = 3 items. Bytes left over after the last item
    // are accepted in this layout.
    if (count > (nSize - 8) / 2)
      return FALSE;  // more items than bytes
    size = CSize(ReadWord(bytes + 2), ReadWord(bytes + 4));
    for (DWORD i = 0; i < count; ++i)
      commands.push_back(ReadWord(bytes + 8 + 2 * i));
  }
  // The outputs are written only after everything has been checked, so a failed read leaves the
  // caller's values alone. Either pointer may be null.
  if (pImageSize)
    *pImageSize = size;
  if (pCommands)
    *pCommands = std::move(commands);
  return TRUE;
}

// ---------------------------------------------------------------------------
// CMFCToolBarImages

IMPLEMENT_DYNAMIC(CMFCToolBarImages, CObject)

CMFCToolBarImages::~CMFCToolBarImages() { Clear(); }

// Destroys the images but keeps m_sizeImage, so the next AddImage creates a list of the same size.
// A control that still holds the old list handle must be given a new one, which RebuildControl
// does.
void CMFCToolBarImages::Clear() {
  if (m_hImageList)
    ImageList_Destroy(m_hImageList);
  m_hImageList = nullptr;
}

void CMFCToolBarImages::SetImageSize(SIZE sizeImage, BOOL) {
  // Setting the same size again keeps the images already loaded.
  if (sizeImage.cx == m_sizeImage.cx && sizeImage.cy == m_sizeImage.cy)
    return;
  Clear();  // images of another size cannot stay
  m_sizeImage = sizeImage;
}

int CMFCToolBarImages::GetCount() const { return m_hImageList ? ImageList_GetImageCount(m_hImageList) : 0; }

// Appends a strip and returns the index of its first image, or -1. A 64 pixel wide strip of 16
// pixel images added to a collection of 10 returns 10 and fills 10 to 13. The pixels are copied,
// so the caller still owns hbmp.
int CMFCToolBarImages::AddImage(HBITMAP hbmp) {
  if (!hbmp || m_sizeImage.cx <= 0 || m_sizeImage.cy <= 0)
    return -1;
  BITMAP info{};
  // The strip must hold at least one whole image in both directions.
  if (!::GetObjectW(hbmp, sizeof info, &info) || info.bmWidth < m_sizeImage.cx ||
      info.bmHeight < m_sizeImage.cy)
    return -1;
  if (!m_hImageList) {
    // The list is created with the first strip, with room for its images, and grows by 8 after
    // that. The mask is needed for ImageList_AddMasked, which turns m_clrTransparent into
    // transparent pixels.
    m_hImageList = ImageList_Create(m_sizeImage.cx, m_sizeImage.cy, ILC_COLOR32 | ILC_MASK,
                                    info.bmWidth / m_sizeImage.cx, 8);
    if (!m_hImageList)
      return -1;
  }
  const int first = GetCount();
  if (ImageList_AddMasked(m_hImageList, hbmp, m_clrTransparent) < 0)
    return -1;
  return first;
}

// With a module given, the bitmap comes from that module alone; without one it is looked up
// through the resource chain.
BOOL CMFCToolBarImages::Load(UINT uiResID, HINSTANCE hinstRes, BOOL bAdd) {
  HBITMAP strip = nullptr;
  if (hinstRes)
    strip = static_cast<HBITMAP>(::LoadImageW(hinstRes, MAKEINTRESOURCEW(uiResID), IMAGE_BITMAP, 0,
                                              0, LR_CREATEDIBSECTION));
  else
    strip = LoadStrip(uiResID);
  if (!strip)
    return FALSE;
  // Cleared only once the new strip is loaded, so a missing bitmap leaves the old images in place.
  if (!bAdd)
    Clear();
  const int first = AddImage(strip);
  ::DeleteObject(strip);
  return first >= 0;
}

// Lends the list handle to the caller through ds until EndDrawImage. Draw works from m_hImageList
// and does not read ds.
BOOL CMFCToolBarImages::PrepareDrawImage(CAfxDrawState& ds, CSize, BOOL) {
  ds.hImageList = m_hImageList;
  return m_hImageList != nullptr;
}

void CMFCToolBarImages::EndDrawImage(CAfxDrawState& ds) { ds.hImageList = nullptr; }

BOOL CMFCToolBarImages::Draw(CDC* pDC, int x, int y, int iImage, BOOL, BOOL bDisabled) {
  if (!pDC || !m_hImageList || iImage < 0 || iImage >= GetCount())
    return FALSE;
  IMAGELISTDRAWPARAMS params{};
  params.cbSize = sizeof params;
  params.himl = m_hImageList;
  params.i = iImage;
  params.hdcDst = pDC->m_hDC;
  params.x = x;
  params.y = y;
  // No background colour is painted, so what is already on the DC shows through the masked pixels.
  params.rgbBk = CLR_NONE;
  params.rgbFg = CLR_DEFAULT;
  params.fStyle = ILD_TRANSPARENT;
  if (bDisabled) {
    // Draws the image without its colours, so a disabled button needs no strip of its own.
    params.fState = ILS_SATURATE;
  }
  return ImageList_DrawIndirect(&params);
}

// ---------------------------------------------------------------------------
// Buttons

IMPLEMENT_SERIAL(CMFCToolBarButton, CObject, 1)
IMPLEMENT_SERIAL(CMFCToolBarMenuButton, CMFCToolBarButton, 1)
IMPLEMENT_SERIAL(CMFCToolBarEditBoxButton, CMFCToolBarButton, 1)

CMFCToolBarButton::CMFCToolBarButton() = default;

// A null or empty text leaves m_bText FALSE, so OnDraw centres the image and RebuildControl gives
// the item no text.
CMFCToolBarButton::CMFCToolBarButton(UINT uiID, int iImage, LPCWSTR lpszText, BOOL bUserButton,
                                     BOOL bLocked)
    : m_nID(uiID), m_strText(lpszText ? lpszText : L""), m_bText(lpszText && *lpszText),
      m_bUserButton(bUserButton), m_bLocked(bLocked), m_iImage(iImage) {}

CMFCToolBarButton::~CMFCToolBarButton() = default;

// Copies what describes the button, not where it sits: m_pToolBar and m_rect stay as they are, and
// the toolbar that takes the copy sets them.
void CMFCToolBarButton::CopyFrom(const CMFCToolBarButton& src) {
  m_nID = src.m_nID;
  m_nStyle = src.m_nStyle;
  m_strText = src.m_strText;
  m_bText = src.m_bText;
  m_bImage = src.m_bImage;
  m_bUserButton = src.m_bUserButton;
  m_bLocked = src.m_bLocked;
  m_iImage = src.m_iImage;
}

void CMFCToolBarButton::OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL,
                               BOOL, BOOL bHighlight, BOOL bDrawBorder, BOOL bGrayDisabledButtons) {
  if (!pDC || IsSeparator())
    return;
  const bool disabled = (m_nStyle & TBBS_DISABLED) != 0;
  // A checked or pressed button has a sunken edge even while highlighted; the raised edge is for a
  // highlight alone.
  if (bDrawBorder && (bHighlight || (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)))) {
    RECT frame = rect;
    ::DrawEdge(pDC->m_hDC, &frame, (m_nStyle & (TBBS_CHECKED | TBBS_PRESSED)) ? BDR_SUNKENOUTER : BDR_RAISEDINNER,
               BF_RECT);
  }
  int textLeft = rect.left + 3;
  if (pImages && m_bImage && m_iImage >= 0) {
    const CSize size = pImages->GetImageSize();
    // An image alone is centred: 16 pixels in a 24 pixel button start 4 from the left. With text
    // it starts 3 from the left, and the text follows 3 pixels after it.
    const int x = m_bText ? rect.left + 3 : rect.left + (rect.Width() - size.cx) / 2;
    const int y = rect.top + (rect.Height() - size.cy) / 2;
    pImages->Draw(pDC, x, y, m_iImage, bHighlight, disabled && bGrayDisabledButtons);
    textLeft = x + size.cx + 3;
  }
  if (m_bText && !m_strText.IsEmpty()) {
    RECT text{textLeft, rect.top, rect.right - 2, rect.bottom};
    // The DC belongs to the caller, so its background mode and text colour are put back after the
    // text is drawn.
    const int oldMode = ::SetBkMode(pDC->m_hDC, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(pDC->m_hDC, ::GetSysColor(disabled ? COLOR_GRAYTEXT : COLOR_BTNTEXT));
    ::DrawTextW(pDC->m_hDC, m_strText, -1, &text, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
    ::SetTextColor(pDC->m_hDC, oldColor);
    ::SetBkMode(pDC->m_hDC, oldMode);
  }
}

// FALSE tells WindowProc that the button did not use the click, so the command goes on to the
// owner.
BOOL CMFCToolBarButton::OnClick(CWnd*, BOOL) { return FALSE; }
// Called at the end of each rebuild, and OnMove when the rectangle changes. A plain button has no
// window of its own to create or move.
void CMFCToolBarButton::OnChangeParentWnd(CWnd*) {}
void CMFCToolBarButton::OnMove() {}

// ---- the edit-box button ---------------------------------------------------------

CMFCToolBarEditBoxButton::CMFCToolBarEditBoxButton() : CMFCToolBarButton(0, -1) {}

// A width of zero or less becomes 150 pixels.
CMFCToolBarEditBoxButton::CMFCToolBarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle, int iWidth)
    : CMFCToolBarButton(uiID, iImage), m_dwStyle(dwStyle), m_iWidth(iWidth > 0 ? iWidth : 150) {}

// A null parent destroys the edit window and creates no other.
CMFCToolBarEditBoxButton::~CMFCToolBarEditBoxButton() { OnChangeParentWnd(nullptr); }

// Null also when the CEdit object exists but its window is already gone, for instance destroyed
// together with the toolbar.
CEdit* CMFCToolBarEditBoxButton::GetEditBox() const {
  return m_pWndEdit && m_pWndEdit->m_hWnd ? m_pWndEdit : nullptr;
}

// The text is kept in the member too, so it can be set before there is a window and survives the
// next rebuild.
void CMFCToolBarEditBoxButton::SetContents(const CString& strContents) {
  m_strContents = strContents;
  if (CEdit* edit = GetEditBox())
    edit->SetWindowText(strContents);
}

CString CMFCToolBarEditBoxButton::GetContents() const {
  CString text = m_strContents;
  // While the window exists its text wins over the member, because the user may have typed since
  // SetContents.
  if (CEdit* edit = GetEditBox())
    edit->GetWindowText(text);
  return text;
}

void CMFCToolBarEditBoxButton::CopyFrom(const CMFCToolBarButton& src) {
  CMFCToolBarButton::CopyFrom(src);
  if (const auto* edit = dynamic_cast<const CMFCToolBarEditBoxButton*>(&src)) {
    m_dwStyle = edit->m_dwStyle;
    m_iWidth = edit->m_iWidth;
    // Takes the text as it stands in the source's window. The window itself is not copied; the new
    // button gets its own when its toolbar is rebuilt.
    m_strContents = edit->GetContents();
  }
}

// The edit box is made again in the new control, with the text it had.
void CMFCToolBarEditBoxButton::OnChangeParentWnd(CWnd* pWndParent) {
  if (m_pWndEdit) {
    // The text has to be read before the window is destroyed, or everything typed since the last
    // SetContents would be lost.
    m_strContents = GetContents();
    if (m_pWndEdit->m_hWnd)
      m_pWndEdit->DestroyWindow();
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
  }
  if (!pWndParent || !pWndParent->m_hWnd)
    return;
  m_pWndEdit = new CEdit;
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | m_dwStyle;
  // Only the width matters at this point; OnMove below gives the box its place and height.
  if (!m_pWndEdit->Create(style, CRect(0, 0, m_iWidth, 20), pWndParent, m_nID)) {
    delete m_pWndEdit;
    m_pWndEdit = nullptr;
    return;
  }
  // A new edit control starts with the system font, so it is given the toolbar's.
  m_pWndEdit->SendMessage(WM_SETFONT, pWndParent->SendMessage(WM_GETFONT), FALSE);
  m_pWndEdit->SetWindowText(m_strContents);
  // RebuildControl has already updated the rectangles, and an unchanged one triggers no OnMove, so
  // the new box must be placed here.
  OnMove();
}

// The box fills the room of its button, a little inset, at most a line high.
void CMFCToolBarEditBoxButton::OnMove() {
  CEdit* edit = GetEditBox();
  if (!edit || m_rect.IsRectEmpty())
    return;
  // In a button 28 high the box is min(26, 20) = 20 high and starts 4 below the top; in one 16
  // high it is 14 high and starts 1 below.
  const int height = std::min<int>(m_rect.Height() - 2, 20);
  const int top = m_rect.top + (m_rect.Height() - height) / 2;
  edit->SetWindowPos(nullptr, m_rect.left + 1, top, m_rect.Width() - 2, height, SWP_NOZORDER | SWP_NOACTIVATE);
}

// The id -1 stands for no command, and UpdateButtonsFrom passes over such a button.
CMFCToolBarMenuButton::CMFCToolBarMenuButton() : CMFCToolBarButton(static_cast<UINT>(-1), -1) {}

CMFCToolBarMenuButton::CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText,
                                             BOOL bUserButton)
    : CMFCToolBarButton(uiID, iImage, lpszText, bUserButton) {
  // A temporary button borrows hMenu so that CreateMenu can copy it. The handle is taken away
  // again before the temporary ends, because its destructor would destroy the caller's menu.
  CMFCToolBarMenuButton source;
  source.m_hMenu = hMenu;
  m_hMenu = source.CreateMenu();
  source.m_hMenu = nullptr;
}

CMFCToolBarMenuButton::~CMFCToolBarMenuButton() {
  delete m_pPopupMenu;  // opened and not shown
  if (m_hMenu)
    ::DestroyMenu(m_hMenu);
}

namespace {

// A deep copy of a popup menu's items (texts, ids, states, submenus).
HMENU CopyPopup(HMENU source) {
  if (!source || !::IsMenu(source))
    return nullptr;
  HMENU copy = ::CreatePopupMenu();
  const int count = ::GetMenuItemCount(source);
  for (int i = 0; i < count; ++i) {
    wchar_t text[256] = {};
    MENUITEMINFOW info{};
    info.cbSize = sizeof info;
    info.fMask = MIIM_FTYPE | MIIM_STATE | MIIM_ID | MIIM_SUBMENU | MIIM_STRING;
    info.dwTypeData = text;
    // The buffer holds 255 characters and the terminator; a longer item text is cut.
    info.cch = 255;
    if (!::GetMenuItemInfoW(source, static_cast<UINT>(i), TRUE, &info))
      continue;
    // Submenus are copied as well, because DestroyMenu also destroys the submenus of a menu: a
    // shared handle would be destroyed along with the first of the two menus.
    if (info.hSubMenu)
      info.hSubMenu = CopyPopup(info.hSubMenu);
    // Points the text at the local buffer again, whatever the query left in the field.
    info.dwTypeData = text;
    ::InsertMenuItemW(copy, static_cast<UINT>(i), TRUE, &info);
  }
  return copy;
}

}  // namespace

// Each call makes a new menu that the caller owns; null when the button has no menu.
HMENU CMFCToolBarMenuButton::CreateMenu() const { return CopyPopup(m_hMenu); }

void CMFCToolBarMenuButton::CopyFrom(const CMFCToolBarButton& src) {
  CMFCToolBarButton::CopyFrom(src);
  if (const auto* menuButton = dynamic_cast<const CMFCToolBarMenuButton*>(&src)) {
    // The button owns its menu, so the old one is destroyed before a copy of the source's menu
    // takes its place.
    if (m_hMenu)
      ::DestroyMenu(m_hMenu);
    m_hMenu = menuButton->CreateMenu();
  }
}

// The menu opens below the button; its command goes to the toolbar's owner.
BOOL CMFCToolBarMenuButton::OnClick(CWnd* pWnd, BOOL) {
  if (!m_hMenu || !pWnd)
    return FALSE;
  // A failure to open still counts as a used click, so the button's id is not sent as a command. A
  // popup that was already waiting also makes OpenPopupMenu fail, and it is deleted here.
  if (!OpenPopupMenu(pWnd)) {
    delete m_pPopupMenu;
    m_pPopupMenu = nullptr;
    return TRUE;
  }
  // The member is cleared before the menu shows: ShowPrepared deletes the popup, and the button's
  // destructor would otherwise delete it a second time.
  CMFCPopupMenu* popup = m_pPopupMenu;
  m_pPopupMenu = nullptr;
  if (popup)
    popup->ShowPrepared();
  return TRUE;
}

// The commands go to the toolbar's owner (the pane that holds it).
BOOL CMFCToolBarMenuButton::OpenPopupMenu(CWnd* pWnd) {
  // Without a window from the caller the button uses the toolbar it was inserted into.
  if (!pWnd)
    pWnd = m_pToolBar;
  // One popup can wait at a time; OnClick or the destructor clears it.
  if (!m_hMenu || !pWnd || m_pPopupMenu)
    return FALSE;
  // The popup gets a copy of its own, so items added to it or destroyed with it do not touch the
  // button's menu.
  HMENU menu = CreateMenu();
  if (!menu)
    return FALSE;
  CRect rect = m_rect;
  // m_rect is in the toolbar's client coordinates, while the menu is placed on the screen with its
  // top left corner at the button's bottom left.
  pWnd->ClientToScreen(&rect);
  CWnd* owner = pWnd->GetOwner();
  m_pPopupMenu = new CMFCPopupMenu;
  if (!m_pPopupMenu->Prepare(owner ? owner : pWnd, rect.left, rect.bottom, menu, TRUE)) {
    m_pPopupMenu = nullptr;  // Prepare deleted it
    return FALSE;
  }
  return TRUE;
}

// ---------------------------------------------------------------------------
// CMFCToolBar

IMPLEMENT_DYNAMIC(CMFCBaseToolBar, CPane)
IMPLEMENT_DYNCREATE(CMFCToolBar, CMFCBaseToolBar)

BEGIN_MESSAGE_MAP(CMFCToolBar, CMFCBaseToolBar)
  ON_MESSAGE(WM_IDLEUPDATECMDUI, OnIdleUpdateCmdUI)
END_MESSAGE_MAP()

CMFCToolBarImages* CMFCToolBar::GetImages() { return &Shared().cold; }
CMFCToolBarImages* CMFCToolBar::GetHotImages() { return &Shared().hot; }

CMFCToolBar::~CMFCToolBar() {
  // The window goes first, so the buttons are then deleted without a live control to rebuild.
  if (m_hWnd)
    DestroyWindow();
  RemoveAllButtons();
}

BOOL CMFCToolBar::Create(CWnd* pParentWnd, DWORD dwStyle, UINT nID) {
  return CreateEx(pParentWnd, TBSTYLE_FLAT, dwStyle, CRect(1, 1, 1, 1), nID);
}

// The window is the system's toolbar control, its own notification
// target: its commands and tooltips pass through WindowProc.
BOOL CMFCToolBar::CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle, DWORD dwStyle, CRect, UINT nID) {
  if (m_hWnd || !pParentWnd)
    return FALSE;
  // The CBRS_ bits belong to the docking layout, not to the window, so they are kept here and cut
  // out of the window style below.
  m_dwStyle = dwStyle & CBRS_ALL;
  m_dwControlBarStyle = 0;
  m_sizeDocked = CSize(0, 28);
  // The CCS_ styles stop the control from sizing and aligning itself in its parent, so the layout
  // decides its place.
  const DWORD windowStyle = (dwStyle & ~CBRS_ALL) | WS_CHILD | WS_CLIPSIBLINGS | TBSTYLE_TOOLTIPS |
                            CCS_NOPARENTALIGN | CCS_NORESIZE | CCS_NODIVIDER |
                            (dwCtrlStyle & 0xFFFF);
  if (!CWnd::CreateEx(0, TOOLBARCLASSNAMEW, nullptr, windowStyle, CRect(0, 0, 0, 0), pParentWnd, nID))
    return FALSE;
  // The control needs the structure size before it receives its first button.
  SendMessage(TB_BUTTONSTRUCTSIZE, sizeof(TBBUTTON));
  // Makes the control send its notifications to itself, which is how WindowProc gets to see them.
  SendMessage(TB_SETPARENT, reinterpret_cast<WPARAM>(m_hWnd));
  SendMessage(TB_SETEXTENDEDSTYLE, 0, TBSTYLE_EX_DRAWDDARROWS);
  // Buttons inserted before the window existed reach the control now.
  RebuildControl();
  if (CDockingManager* manager = GetDockingManager())
    manager->RecalcLayout();
  return TRUE;
}

BOOL CMFCToolBar::LoadToolBar(UINT uiResID, UINT uiColdResID, UINT, BOOL bLocked, UINT, UINT,
                              UINT uiHotResID) {
  CSize imageSize;
  std::vector<UINT> commands;
  if (!ReadToolBarById(uiResID, &imageSize, &commands))
    return FALSE;

  // Without a cold bitmap of its own, the toolbar uses the bitmap with the toolbar's id.
  const UINT coldId = uiColdResID ? uiColdResID : uiResID;
  int first = 0;
  if (bLocked) {
    // Locked images stay with this toolbar, whatever the shared size is.
    m_bLocked = TRUE;
    m_ImagesLocked.Clear();
    m_HotImagesLocked.Clear();
    m_ImagesLocked.SetImageSize(imageSize);
    m_HotImagesLocked.SetImageSize(imageSize);
    if (!LoadLockedStrips(coldId, uiHotResID))
      return FALSE;
  } else if (LoadSharedStrips(imageSize, coldId, uiHotResID, first)) {
    m_bLocked = FALSE;
  } else {
    return FALSE;
  }

  // The old buttons stay until the new images are loaded, so a failure above leaves the list
  // unchanged.
  RemoveAllButtons();
  int image = first;
  for (UINT command : commands) {
    // Command 0 is a separator and uses up no image. With first = 10, the commands 100, 0, 101
    // give 100 image 10 and 101 image 11.
    if (command == 0) {
      InsertSeparator();
    } else {
      CMFCToolBarButton button(command, image++, nullptr, FALSE, bLocked);
      InsertButton(button);
    }
  }
  RebuildControl();
  return TRUE;
}

// Registers pictures for menu commands and creates no buttons. The strip joins the shared
// collections, so its image size must match theirs.
BOOL CMFCToolBar::AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID, UINT uiColdResID, UINT, UINT,
                                               UINT) {
  CSize imageSize;
  std::vector<UINT> commands;
  if (!ReadToolBarById(uiResID, &imageSize, &commands))
    return FALSE;
  UINT coldId = uiColdResID ? uiColdResID : uiResID;
  // If no bitmap has the cold id, the one named by uiBmpResID takes its place; below, that one
  // also serves as the hot strip.
  if (!AfxFindResourceHandle(MAKEINTRESOURCEW(coldId), RT_BITMAP) && uiBmpResID)
    coldId = uiBmpResID;
  int first = 0;
  if (!LoadSharedStrips(imageSize, coldId, uiBmpResID, first))
    return FALSE;
  int image = first;
  // Images are counted as in LoadToolBar, without the separators. A command registered again gets
  // the newer picture.
  for (UINT command : commands)
    if (command != 0)
      Shared().commandImages[command] = image++;
  return TRUE;
}

int CMFCToolBar::GetCommandImage(UINT uiCmd) {
  const auto& images = Shared().commandImages;
  auto found = images.find(uiCmd);
  // -1 makes the menu code leave the item without a picture.
  return found == images.end() ? -1 : found->second;
}

BOOL CMFCToolBar::LoadLockedStrips(UINT uiColdResID, UINT uiHotResID) {
  HBITMAP cold = LoadStrip(uiColdResID);
  HBITMAP hot = uiHotResID ? LoadStrip(uiHotResID) : nullptr;
  // The strip must land at index 0, because a locked toolbar numbers its images from there. The
  // callers therefore empty both collections first.
  const bool ok = cold && m_ImagesLocked.AddImage(cold) == 0;
  // Without a hot strip the cold one is used twice, so the same index is valid in both
  // collections.
  if (ok)
    m_HotImagesLocked.AddImage(hot ? hot : cold);
  if (cold)
    ::DeleteObject(cold);
  if (hot)
    ::DeleteObject(hot);
  return ok;
}

// Removes the pictures but keeps the buttons and the image size, so a strip loaded later fits
// again. An unlocked toolbar is left alone, since its images are shared.
void CMFCToolBar::CleanUpLockedImages() {
  if (!m_bLocked)
    return;
  const CSize size = m_ImagesLocked.GetImageSize();
  m_ImagesLocked.Clear();
  m_HotImagesLocked.Clear();
  m_ImagesLocked.SetImageSize(size);
  m_HotImagesLocked.SetImageSize(size);
  // The control still holds the handles of the destroyed lists, and the rebuild replaces them.
  if (m_hWnd)
    RebuildControl();
}

// The buttons keep their image indices: the new strip takes the place of
// the old one.
BOOL CMFCToolBar::LoadBitmap(UINT uiResID, UINT uiColdResID, UINT, BOOL bLocked, UINT, UINT) {
  const UINT coldId = uiColdResID ? uiColdResID : uiResID;
  BOOL ok = FALSE;
  if (bLocked) {
    // A bitmap alone does not tell the size of one image, so a toolbar that becomes locked takes
    // the shared size, or 16 x 15 while nothing is shared yet.
    if (!m_bLocked)
      m_ImagesLocked.SetImageSize(Shared().cold.GetCount() ? Shared().cold.GetImageSize() : CSize(16, 15));
    // Must be set before CleanUpLockedImages, which does nothing on an unlocked toolbar.
    m_bLocked = TRUE;
    CleanUpLockedImages();
    ok = LoadLockedStrips(coldId, 0);
  } else {
    int first = 0;
    ok = LoadSharedStrips(Shared().cold.GetCount() ? Shared().cold.GetImageSize() : CSize(16, 15), coldId, 0,
                          first);
  }
  if (m_hWnd)
    RebuildControl();
  return ok;
}

// The images join the shared collections (of one size), once per bitmap.
BOOL CMFCToolBar::LoadSharedStrips(CSize imageSize, UINT coldId, UINT uiHotResID, int& first) {
  SharedImages& shared = Shared();
  // The first strip loaded fixes the image size for the process. A later toolbar with another size
  // is refused here and has to use locked images.
  if (shared.cold.GetCount() == 0) {
    shared.cold.SetImageSize(imageSize);
    shared.hot.SetImageSize(imageSize);
  } else if (shared.cold.GetImageSize() != imageSize) {
    return FALSE;
  }
  HINSTANCE coldModule = AfxFindResourceHandle(MAKEINTRESOURCEW(coldId), RT_BITMAP);
  first = -1;
  auto known = shared.firstIndex.find({coldModule, coldId});
  // For a known bitmap the earlier index is returned and uiHotResID is not looked at; the hot
  // images of the first load stay.
  if (known != shared.firstIndex.end()) {
    first = known->second;
  } else {
    HBITMAP cold = LoadStrip(coldId);
    HBITMAP hot = uiHotResID ? LoadStrip(uiHotResID) : nullptr;
    // The hot collection keeps the indices of the cold one.
    first = shared.cold.AddImage(cold);
    if (first >= 0) {
      while (shared.hot.GetCount() < first)
        shared.hot.AddImage(cold);
      if (!hot || shared.hot.AddImage(hot) != first)
        shared.hot.AddImage(cold);
      // Entered only after the images were added, so a load that failed is tried again next time.
      shared.firstIndex[{coldModule, coldId}] = first;
    }
    // The collections hold copies of the pixels, so both bitmaps are deleted on success and on
    // failure alike.
    if (cold)
      ::DeleteObject(cold);
    if (hot)
      ::DeleteObject(hot);
    if (first < 0)
      return FALSE;
  }
  return TRUE;
}

// An index outside the list, including the -1 from CommandToIndex, gives null, so the two calls
// can be nested without a check between them.
CMFCToolBarButton* CMFCToolBar::GetButton(int iIndex) const {
  return iIndex >= 0 && iIndex < GetCount() ? m_buttons[static_cast<size_t>(iIndex)] : nullptr;
}

// Finds the first button at or after iIndexFirst; to find the next one with the same id, start at
// the result plus 1. Separators are passed over even if nIDFind is 0, the id they carry.
int CMFCToolBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
  for (int i = std::max(iIndexFirst, 0); i < GetCount(); ++i)
    if (!m_buttons[static_cast<size_t>(i)]->IsSeparator() && m_buttons[static_cast<size_t>(i)]->m_nID == nIDFind)
      return i;
  return -1;
}

UINT CMFCToolBar::GetItemID(int nIndex) const {
  const CMFCToolBarButton* button = GetButton(nIndex);
  return button && !button->IsSeparator() ? button->m_nID : 0;
}

// An index outside the list gives an empty rectangle. lpRect must not be null.
void CMFCToolBar::GetItemRect(int nIndex, LPRECT lpRect) const {
  const CMFCToolBarButton* button = GetButton(nIndex);
  *lpRect = button ? button->m_rect : CRect();
}

UINT CMFCToolBar::GetButtonStyle(int nIndex) const {
  const CMFCToolBarButton* button = GetButton(nIndex);
  return button ? button->m_nStyle : 0;
}

void CMFCToolBar::SetButtonStyle(int nIndex, UINT nStyle) {
  CMFCToolBarButton* button = GetButton(nIndex);
  if (!button)
    return;
  // The object is changed first, because a later rebuild takes the state from it.
  button->m_nStyle = nStyle;
  if (m_hWnd && !button->IsSeparator()) {
    // These messages name the button by its command id, not its index. Only the disabled and
    // checked bits reach the control here; others, such as TBBS_CHECKBOX, take effect at the next
    // rebuild.
    SendMessage(TB_ENABLEBUTTON, button->m_nID, MAKELONG((nStyle & TBBS_DISABLED) ? FALSE : TRUE, 0));
    SendMessage(TB_CHECKBUTTON, button->m_nID, MAKELONG((nStyle & TBBS_CHECKED) ? TRUE : FALSE, 0));
  }
}

// Stores a copy of the same runtime class, so the argument may be a local object and stays the
// caller's, while the toolbar owns the copy. The class must be creatable at run time, otherwise
// nothing is inserted and the result is -1.
int CMFCToolBar::InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt) {
  CObject* object = button.GetRuntimeClass()->CreateObject();
  auto* copy = dynamic_cast<CMFCToolBarButton*>(object);
  if (!copy) {
    delete object;
    return -1;
  }
  copy->CopyFrom(button);
  // CopyFrom leaves out the toolbar, so it is set here; OpenPopupMenu falls back on it.
  copy->m_pToolBar = this;
  if (iInsertAt < 0 || iInsertAt > GetCount())
    iInsertAt = GetCount();
  m_buttons.insert(m_buttons.begin() + iInsertAt, copy);
  if (m_hWnd)
    RebuildControl();
  return static_cast<int>(iInsertAt);
}

// Puts a copy of the button in place of the first one with the command, or of every one with bAll,
// and returns how many were replaced. Positions do not change, and the control is rebuilt once at
// the end.
int CMFCToolBar::ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button, BOOL bAll) {
  int replaced = 0;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    if (m_buttons[i]->IsSeparator() || m_buttons[i]->m_nID != uiCmd)
      continue;
    CObject* object = button.GetRuntimeClass()->CreateObject();
    auto* copy = dynamic_cast<CMFCToolBarButton*>(object);
    if (!copy) {
      delete object;
      break;
    }
    copy->CopyFrom(button);
    copy->m_pToolBar = this;
    // The old button goes only after its copy is complete, so a class that cannot be created
    // leaves it in the list.
    delete m_buttons[i];
    m_buttons[i] = copy;
    ++replaced;
    if (!bAll)
      break;
  }
  if (replaced && m_hWnd)
    RebuildControl();
  return replaced;
}

int CMFCToolBar::InsertSeparator(INT_PTR iInsertAt) {
  CMFCToolBarButton separator;
  // The default button has no command; this style is what makes IsSeparator recognise it.
  separator.m_nStyle = TBBS_SEPARATOR;
  return InsertButton(separator, iInsertAt);
}

BOOL CMFCToolBar::RemoveButton(int iIndex) {
  CMFCToolBarButton* button = GetButton(iIndex);
  if (!button)
    return FALSE;
  // Taken out of the list before the rebuild, which reads every entry.
  m_buttons.erase(m_buttons.begin() + iIndex);
  delete button;
  if (m_hWnd)
    RebuildControl();
  return TRUE;
}

void CMFCToolBar::RemoveAllButtons() {
  for (CMFCToolBarButton* button : m_buttons)
    delete button;
  m_buttons.clear();
  if (m_hWnd)
    RebuildControl();
}

// Empties the control and fills it from m_buttons in the same order, so item i of the control is
// m_buttons[i], as UpdateButtonRects expects. Without a window it does nothing. Edit boxes are
// made again each time: their text is kept, the input focus is not.
void CMFCToolBar::RebuildControl() {
  if (!m_hWnd)
    return;
  while (SendMessage(TB_BUTTONCOUNT) > 0)
    SendMessage(TB_DELETEBUTTON, 0);
  SharedImages& shared = Shared();
  // Image indices of the buttons count in whichever pair is chosen here, so m_bLocked and the
  // indices have to change together.
  CMFCToolBarImages& cold = m_bLocked ? m_ImagesLocked : shared.cold;
  CMFCToolBarImages& hot = m_bLocked ? m_HotImagesLocked : shared.hot;
  const CSize imageSize = cold.GetImageSize();
  SendMessage(TB_SETBITMAPSIZE, 0, MAKELONG(imageSize.cx, imageSize.cy));
  SendMessage(TB_SETIMAGELIST, 0, reinterpret_cast<LPARAM>(cold.GetImageList()));
  SendMessage(TB_SETHOTIMAGELIST, 0, reinterpret_cast<LPARAM>(hot.GetImageList()));
  std::vector<TBBUTTON> items;
  for (const CMFCToolBarButton* button : m_buttons) {
    TBBUTTON item{};
    if (button->IsSeparator()) {
      item.fsStyle = BTNS_SEP;
      // For a separator this field is the width in pixels, not an image; the edit box below uses
      // it in the same way.
      item.iBitmap = 6;
    } else if (const auto* edit = dynamic_cast<const CMFCToolBarEditBoxButton*>(button)) {
      // Room for the edit box, which lies over it.
      item.fsStyle = BTNS_SEP;
      item.iBitmap = edit->GetWidth();
      item.idCommand = static_cast<int>(button->m_nID);
    } else {
      item.idCommand = static_cast<int>(button->m_nID);
      // I_IMAGENONE keeps the control from drawing an image for a button with a negative index.
      item.iBitmap = button->m_iImage >= 0 ? button->m_iImage : I_IMAGENONE;
      item.fsStyle = BTNS_BUTTON;
      if (button->m_nStyle & TBBS_CHECKBOX)
        item.fsStyle |= BTNS_CHECK;
      // A click anywhere on such a button arrives as TBN_DROPDOWN, which WindowProc passes to
      // OnClick.
      if (dynamic_cast<const CMFCToolBarMenuButton*>(button))
        item.fsStyle |= BTNS_WHOLEDROPDOWN;
      // An item without TBSTATE_ENABLED is disabled, so the flag must be given explicitly.
      item.fsState = static_cast<BYTE>(((button->m_nStyle & TBBS_DISABLED) ? 0 : TBSTATE_ENABLED) |
                                       ((button->m_nStyle & TBBS_CHECKED) ? TBSTATE_CHECKED : 0));
      if (button->m_bText && !button->m_strText.IsEmpty()) {
        item.iString = reinterpret_cast<INT_PTR>(button->m_strText.GetString());
        item.fsStyle |= BTNS_SHOWTEXT | BTNS_AUTOSIZE;
      }
    }
    items.push_back(item);
  }
  if (!items.empty())
    SendMessage(TB_ADDBUTTONSW, items.size(), reinterpret_cast<LPARAM>(items.data()));
  SendMessage(TB_AUTOSIZE);
  // The rectangles are read after the control has laid out its items and before the edit boxes are
  // created, which place themselves by them.
  UpdateButtonRects();
  for (CMFCToolBarButton* button : m_buttons)
    button->OnChangeParentWnd(this);
}

void CMFCToolBar::UpdateButtonRects() {
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    RECT rect{};
    if (m_hWnd)
      SendMessage(TB_GETITEMRECT, i, reinterpret_cast<LPARAM>(&rect));
    // OnMove runs only for buttons whose rectangle changed. Without a window the rectangles become
    // empty.
    if (!::EqualRect(&m_buttons[i]->m_rect, &rect)) {
      m_buttons[i]->m_rect = rect;
      m_buttons[i]->OnMove();
    }
  }
}

// The whole row of buttons, with a small margin.
CSize CMFCToolBar::CalcFixedLayout(BOOL, BOOL) {
  if (!m_hWnd)
    return m_sizeDocked;
  UpdateButtonRects();
  int right = 0;
  int bottom = 0;
  for (const CMFCToolBarButton* button : m_buttons) {
    right = std::max(right, static_cast<int>(button->m_rect.right));
    bottom = std::max(bottom, static_cast<int>(button->m_rect.bottom));
  }
  // Without buttons the height comes from the control's default button size, so an empty toolbar
  // still has a row.
  if (bottom == 0)
    bottom = HIWORD(SendMessage(TB_GETBUTTONSIZE)) + 0;
  // A last button ending at 120 with a bottom of 22 gives 124 x 26.
  return CSize(right + 4, bottom + 4);
}

void CMFCToolBar::AdjustLayout() { UpdateButtonRects(); }

CWnd* CMFCToolBar::CommandTarget() const {
  CWnd* owner = GetOwner();
  return owner ? owner : GetParent();
}

void CMFCToolBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  UpdateButtonsFrom(pTarget, bDisableIfNoHndler);
}

void CMFCToolBar::UpdateButtonsFrom(CCmdTarget* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget)
    return;
  for (size_t i = 0; i < m_buttons.size(); ++i) {
    CMFCToolBarButton* button = m_buttons[i];
    // Separators and the ids 0 and -1 stand for no command, so there is no handler to ask.
    if (button->IsSeparator() || button->m_nID == 0 || button->m_nID == static_cast<UINT>(-1))
      continue;
    CToolBarCmdUI state(this, button);
    state.m_nID = button->m_nID;
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(m_buttons.size());
    state.m_pOther = this;
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

// As the framework does it: against the owner when it is a frame, else the
// frame the toolbar is in.
LRESULT CMFCToolBar::OnIdleUpdateCmdUI(WPARAM wParam, LPARAM) {
  // A toolbar without the visible style skips the update and keeps its old button states until an
  // idle step after it is shown.
  if (!(GetStyle() & WS_VISIBLE))
    return 0;
  CWnd* owner = GetOwner();
  // Not via the frame: the owner's own handlers, whatever window it is.
  if (!m_bRouteCommandsViaFrame && owner) {
    UpdateButtonsFrom(owner, static_cast<BOOL>(wParam));
    return 0;
  }
  // An owner that is not a frame gives null here, and the parent frame is used instead.
  CFrameWnd* target = dynamic_cast<CFrameWnd*>(owner);
  if (!target)
    target = GetParentFrame();
  if (target)
    OnUpdateCmdUI(target, static_cast<BOOL>(wParam));
  return 0;
}

// A derived class returns TRUE after filling the string itself; FALSE lets NeedToolTipText look
// for the text.
BOOL CMFCToolBar::OnUserToolTip(CMFCToolBarButton*, CString&) const { return FALSE; }

BOOL CMFCToolBar::NeedToolTipText(NMHDR* pNMHDR) {
  auto* info = reinterpret_cast<NMTTDISPINFOW*>(pNMHDR);
  const UINT id = static_cast<UINT>(pNMHDR->idFrom);
  CMFCToolBarButton* button = GetButton(CommandToIndex(id));
  m_strTipText.Empty();
  if (button && !OnUserToolTip(button, m_strTipText)) {
    CString text;
    if (text.LoadString(id)) {
      const int newline = text.Find(L'\n');
      // The tip is the part after the first newline: "Open a document\nOpen" shows "Open". A
      // string without a newline is shown whole, and without a string resource the button's own
      // text is used.
      m_strTipText = newline >= 0 ? text.Mid(newline + 1) : text;
    } else {
      m_strTipText = button->m_strText;
    }
  }
  // Points into a member, so the text is still there when the tooltip reads it after this call
  // returns.
  info->lpszText = const_cast<LPWSTR>(m_strTipText.GetString());
  info->szText[0] = L'\0';
  // With no module given, lpszText is taken as a pointer to text and not as a resource id.
  info->hinst = nullptr;
  return TRUE;
}

// The control is its own notification target: its commands go on to the
// owner as commands (so update handlers can stop them), its notifications
// and its tooltip's requests end here.
LRESULT CMFCToolBar::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  // Commands of child windows, such as an edit box, carry another handle in lParam and go on to
  // the base class.
  if (message == WM_COMMAND && reinterpret_cast<HWND>(lParam) == m_hWnd) {
    const UINT id = LOWORD(wParam);
    CMFCToolBarButton* button = GetButton(CommandToIndex(id));
    if (button && button->OnClick(this, FALSE))
      return 0;
    // Sent with code 0 and no control handle, so it looks to the owner like a menu command.
    if (CWnd* target = CommandTarget())
      target->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
    return 0;
  }
  if (message == WM_NOTIFY) {
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    // Tested before hwndFrom, because the request comes from the tooltip window and not from the
    // toolbar.
    if (header->code == TTN_GETDISPINFOW)
      return NeedToolTipText(header);
    if (header->hwndFrom == m_hWnd) {
      if (header->code == TBN_DROPDOWN) {
        auto* drop = reinterpret_cast<NMTOOLBARW*>(header);
        CMFCToolBarButton* button = GetButton(CommandToIndex(static_cast<UINT>(drop->iItem)));
        if (button)
          button->OnClick(this, FALSE);
        // Tells the control that the click was dealt with, whether or not a button was found.
        return TBDDRET_DEFAULT;
      }
      return 0;  // the control's own notifications need no answer here
    }
  }
  return CMFCBaseToolBar::WindowProc(message, wParam, lParam);
}

// ---------------------------------------------------------------------------
// Popup menus

IMPLEMENT_DYNAMIC(CMFCPopupMenuBar, CObject)
IMPLEMENT_DYNAMIC(CMFCPopupMenu, CWnd)

int CMFCPopupMenuBar::CommandToIndex(UINT nIDFind, int iIndexFirst) const {
  // The index is the position in the menu. Windows reports -1 as the id of an item with a submenu
  // and 0 for a separator, so those values find such items.
  for (int i = std::max(iIndexFirst, 0); i < GetCount(); ++i)
    if (m_commands[static_cast<size_t>(i)] == nIDFind)
      return i;
  return -1;
}

UINT CMFCPopupMenuBar::GetItemID(int nIndex) const {
  return nIndex >= 0 && nIndex < GetCount() ? m_commands[static_cast<size_t>(nIndex)] : 0;
}

BOOL CMFCPopupMenu::Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL, BOOL bOwnMessage) {
  // On failure Prepare has already deleted the object, so no member may be touched after it.
  if (!Prepare(pWndParent, x, y, hMenu, bOwnMessage))
    return FALSE;
  // Has to come after Prepare, which marks the menu as owned, and before ShowPrepared, which
  // destroys an owned menu.
  m_bOwnsMenu = false;  // the caller's menu stays the caller's
  return ShowPrepared();
}

BOOL CMFCPopupMenu::Prepare(CWnd* pWndParent, int x, int y, HMENU hMenuOwned, BOOL bOwnMessage) {
  if (!hMenuOwned || !::IsMenu(hMenuOwned)) {
    // A bad menu handle ends the object, so it must come from new, and the caller has to drop its
    // pointer on FALSE.
    delete this;
    return FALSE;
  }
  m_hMenu = hMenuOwned;
  m_bOwnsMenu = true;
  m_pParent = pWndParent;
  m_ptShow = CPoint(x, y);
  m_bOwnMessage = bOwnMessage;
  RecalcLayout();
  return TRUE;
}

void CMFCPopupMenu::RecalcLayout(BOOL) {
  // Lists the ids again from the menu itself; this has to follow each change to the items.
  m_bar.m_commands.clear();
  const int count = m_hMenu ? ::GetMenuItemCount(m_hMenu) : 0;
  for (int i = 0; i < count; ++i)
    m_bar.m_commands.push_back(::GetMenuItemID(m_hMenu, i));
}

int CMFCPopupMenu::InsertItem(const CMFCToolBarMenuButton& button, int iInsertAt) {
  if (!m_hMenu)
    return -1;
  const int count = ::GetMenuItemCount(m_hMenu);
  if (iInsertAt < 0 || iInsertAt > count)
    iInsertAt = count;
  MENUITEMINFOW item{};
  item.cbSize = sizeof item;
  item.fMask = MIIM_ID | MIIM_STRING | MIIM_FTYPE;
  item.fType = MFT_STRING;
  item.wID = button.m_nID;
  item.dwTypeData = const_cast<LPWSTR>(button.m_strText.GetString());
  // The submenu is a copy that belongs to the menu once the item is inserted.
  if (HMENU sub = button.CreateMenu()) {
    item.fMask |= MIIM_SUBMENU;
    item.hSubMenu = sub;
  }
  if (!::InsertMenuItemW(m_hMenu, static_cast<UINT>(iInsertAt), TRUE, &item)) {
    // The item was not inserted, so the copied submenu still belongs to this method.
    if (item.hSubMenu)
      ::DestroyMenu(item.hSubMenu);
    return -1;
  }
  RecalcLayout();
  return iInsertAt;
}

namespace {

// The registered pictures of a menu's commands (AddToolBarForImageCollection)
// on its items while it shows, each drawn on the menu's colour; the items
// get their own state back and the pictures go afterwards.
class CMenuCommandPictures {
public:
  explicit CMenuCommandPictures(HMENU menu) { Add(menu, 0); }
  ~CMenuCommandPictures() {
    // The bitmap is taken off the item before it is deleted, so the menus must still exist at this
    // point. Windows does not free item bitmaps with a menu, so they are deleted here.
    for (const Item& item : m_items) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_BITMAP;
      info.hbmpItem = nullptr;
      ::SetMenuItemInfoW(item.menu, static_cast<UINT>(item.position), TRUE, &info);
      ::DeleteObject(item.picture);
    }
  }
  // A copy would delete the same bitmaps twice.
  CMenuCommandPictures(const CMenuCommandPictures&) = delete;
  CMenuCommandPictures& operator=(const CMenuCommandPictures&) = delete;

private:
  // Items are remembered by position, so their order must stay the same while the pictures are on
  // them.
  struct Item {
    HMENU menu;
    int position;
    HBITMAP picture;
  };

  void Add(HMENU menu, int depth) {
    const int count = menu ? ::GetMenuItemCount(menu) : 0;
    for (int i = 0; i < count; ++i) {
      MENUITEMINFOW info{};
      info.cbSize = sizeof info;
      info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_BITMAP | MIIM_FTYPE;
      if (!::GetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &info))
        continue;
      if (info.hSubMenu) {
        // Ends the descent into nested submenus: the top menu has depth 0, and menus below depth 8
        // show no pictures.
        if (depth < 8)
          Add(info.hSubMenu, depth + 1);
        continue;
      }
      // An item that already has a bitmap keeps it, so the destructor resets only what was set
      // here.
      if ((info.fType & MFT_SEPARATOR) || info.hbmpItem)
        continue;
      HBITMAP picture = Draw(CMFCToolBar::GetCommandImage(info.wID));
      if (!picture)
        continue;
      MENUITEMINFOW set{};
      set.cbSize = sizeof set;
      set.fMask = MIIM_BITMAP;
      set.hbmpItem = picture;
      // A picture that the item did not accept is deleted at once, because the destructor sees
      // only the recorded ones.
      if (::SetMenuItemInfoW(menu, static_cast<UINT>(i), TRUE, &set))
        m_items.push_back({menu, i, picture});
      else
        ::DeleteObject(picture);
    }
  }

  static HBITMAP Draw(int image) {
    CMFCToolBarImages* images = CMFCToolBar::GetHotImages();
    // Refuses the -1 of a command without a picture as well as an index that the hot collection
    // does not reach.
    if (image < 0 || image >= images->GetCount() || !images->GetImageList())
      return nullptr;
    const CSize size = images->GetImageSize();
    HDC screen = ::GetDC(nullptr);
    HDC dc = ::CreateCompatibleDC(screen);
    HBITMAP picture = ::CreateCompatibleBitmap(screen, size.cx, size.cy);
    ::ReleaseDC(nullptr, screen);
    if (dc && picture) {
      HGDIOBJ old = ::SelectObject(dc, picture);
      // The bitmap starts with undefined pixels and the image is drawn with transparency, so the
      // menu colour is laid under it first.
      RECT all{0, 0, size.cx, size.cy};
      ::FillRect(dc, &all, ::GetSysColorBrush(COLOR_MENU));
      ImageList_Draw(images->GetImageList(), image, dc, 0, 0, ILD_TRANSPARENT);
      ::SelectObject(dc, old);
    } else if (picture) {
      ::DeleteObject(picture);
      picture = nullptr;
    }
    if (dc)
      ::DeleteDC(dc);
    return picture;
  }

  std::vector<Item> m_items;
};

}  // namespace

BOOL CMFCPopupMenu::ShowPrepared() {
  // Copied to locals because the object deletes itself before the guard and the pictures are
  // cleaned up.
  HMENU hMenu = m_hMenu;
  CWnd* pWndParent = m_pParent;
  const int x = m_ptShow.x;
  const int y = m_ptShow.y;
  const BOOL bOwnMessage = m_bOwnMessage;
  // The owned menu goes with the object, whatever happens below.
  struct MenuGuard {
    HMENU menu;
    ~MenuGuard() {
      if (menu)
        ::DestroyMenu(menu);
    }
  } guard{m_bOwnsMenu ? hMenu : nullptr};

  CWnd* main = AfxGetMainWnd();
  if (auto* frame = dynamic_cast<CMDIFrameWndEx*>(main)) {
    // The frame sees the popup before it opens, while items can still be added with InsertItem,
    // and can refuse it by returning FALSE.
    if (!frame->OnShowPopupMenu(this)) {
      delete this;
      return FALSE;
    }
  }
  // The command goes to the parent if bOwnMessage asks for it, otherwise to the main window, with
  // the parent as fallback when there is none.
  CWnd* target = bOwnMessage && pWndParent ? pWndParent : main;
  if (!target)
    target = pWndParent;
  HWND owner = target ? target->GetSafeHwnd() : nullptr;
  if (!owner) {
    delete this;
    return FALSE;
  }
  // Declared after the guard and so destroyed before it: the items get their state back while the
  // menu still exists.
  CMenuCommandPictures pictures(hMenu);
  // With TPM_RETURNCMD the call waits and returns the chosen id; 0 means that nothing was chosen
  // or the menu could not be shown.
  const UINT command = static_cast<UINT>(::TrackPopupMenu(
      hMenu, TPM_LEFTALIGN | TPM_TOPALIGN | TPM_RETURNCMD | TPM_NONOTIFY | TPM_RIGHTBUTTON, x, y, 0,
      owner, nullptr));
  // Sent rather than posted, so the command has been handled before the object is deleted and the
  // caller goes on.
  if (command != 0)
    ::SendMessageW(owner, WM_COMMAND, MAKEWPARAM(command, 0), 0);
  delete this;
  // TRUE means that the menu was run, even if the user closed it without a choice.
  return TRUE;
}
