#include "cadrimo/ModuleFavoritesPane.h"

#include <framework/framework.h>

#include <cwchar>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"
#include "cadrimo/ModuleImageList.h"
#include "cadrimo/ModulePaneSupport.h"

#include "resource.h"

namespace {

constexpr UINT kListControlId = 3;
const wchar_t kFavouritesList[] = L"ModuleFavourites";
// Item texts are built in a buffer of this many characters.
constexpr size_t kTextBuffer = 200;

CModule* ModuleOf(const CListCtrl& list, int item) {
  return item >= 0 ? reinterpret_cast<CModule*>(list.GetItemData(item)) : nullptr;
}

POSITION PositionOf(const CModuleList& list, const CModule* module) {
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION here = pos;
    if (list.GetNextModule(pos) == module)
      return here;
  }
  return nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// CModuleListCtrl

IMPLEMENT_DYNAMIC(CModuleListCtrl, CListCtrl)

BEGIN_MESSAGE_MAP(CModuleListCtrl, CListCtrl)
  ON_NOTIFY_REFLECT(NM_DBLCLK, OnNMDblclk)
END_MESSAGE_MAP()

CModuleListCtrl::~CModuleListCtrl() = default;

// Longer names are cut to what the buffer holds.
void CModuleListCtrl::ListeBauen(int level, bool neutral) {
  DeleteAllItems();
  if (!m_modules)
    return;
  wchar_t text[kTextBuffer];
  for (POSITION pos = m_modules->GetHeadPosition(); pos;) {
    CModule* module = m_modules->GetNextModule(pos);
    if (!module || module->MinUserLevel() > level)
      continue;
    const CString& name = neutral ? module->UserIfNameNL() : module->UserIfName();
    wcsncpy(text, name, kTextBuffer - 1);
    text[kTextBuffer - 1] = L'\0';
    LVITEMW item{};
    item.mask = LVIF_TEXT | LVIF_IMAGE | LVIF_PARAM;
    item.iItem = 1000;
    item.pszText = text;
    item.iImage = module->BitmapId();
    item.lParam = reinterpret_cast<LPARAM>(module);
    const int index = InsertItem(&item);
    if (index < 0)
      continue;
    SetItemText(index, 1, module->InstanceName());
    SetItemText(index, 2, module->ClassName());
  }
}

void CModuleListCtrl::SetCurSel(const CModule* module) {
  for (int i = 0; i < GetItemCount(); ++i) {
    if (ModuleOf(*this, i) == module) {
      SetItemState(i, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
      return;
    }
  }
}

CModule* CModuleListCtrl::SelectedModule() const { return ModuleOf(*this, GetNextItem(-1, LVNI_SELECTED)); }

void CModuleListCtrl::OnNMDblclk(NMHDR* pNMHDR, LRESULT* pResult) {
  const auto* activate = reinterpret_cast<const NMITEMACTIVATE*>(pNMHDR);
  *pResult = 0;
  if (activate->iItem < 0)
    return;
  SetItemState(activate->iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (CModule* module = ModuleOf(*this, activate->iItem))
    module->OnPopupDialog();
}

// ---------------------------------------------------------------------------
// CModuleFavoritesPane

BEGIN_MESSAGE_MAP(CModuleFavoritesPane, CDockablePane)
  ON_WM_CREATE()
  ON_WM_SIZE()
  ON_WM_PAINT()
  ON_WM_SETFOCUS()
  ON_WM_CONTEXTMENU()
  ON_COMMAND_RANGE(10000, 10100, OnMenuCommandRange)
  ON_COMMAND(ID_FAVORITES_MOVE_UP, OnMoveUp)
  ON_COMMAND(ID_FAVORITES_MOVE_DOWN, OnMoveDown)
  ON_COMMAND(ID_FAVORITES_REMOVE, OnRemoveFavorite)
  ON_COMMAND(ID_FAVORITES_NEUTRAL_LANG, OnNeutralLang)
END_MESSAGE_MAP()

CModuleFavoritesPane::CModuleFavoritesPane() {
  BuildModuleImageList(m_images, m_strip, m_stripMore);
  m_list.SetModuleList(&m_favourites);
}

// The favourites only refer to modules of the tree; none is deleted here.
CModuleFavoritesPane::~CModuleFavoritesPane() = default;

void CModuleFavoritesPane::Refill() {
  if (m_list.m_hWnd)
    m_list.ListeBauen(m_userLevel, m_neutral);
}

void CModuleFavoritesPane::AddFavourite(CModule* module, bool refill) {
  if (!module || m_userLevel == 0 || IsFavourite(module))
    return;
  m_favourites.AddModule(module);
  if (refill)
    Refill();
}

void CModuleFavoritesPane::RemoveFavourite(CModule* module) {
  if (m_userLevel == 0 || !IsFavourite(module))
    return;
  m_favourites.RemoveModule(module);
  Refill();
}

bool CModuleFavoritesPane::IsFavourite(const CModule* module) const {
  return module && PositionOf(m_favourites, module) != nullptr;
}

void CModuleFavoritesPane::LookupFavorites(int mode) {
  if (!m_manager)
    return;
  if (mode == 2)
    m_manager->WriteModuleList(m_favourites, kFavouritesList);
  else
    m_manager->ReadModuleList(m_favourites, kFavouritesList);
}

void CModuleFavoritesPane::RefreshList(int level, bool neutral) {
  m_userLevel = level;
  m_neutral = neutral;
  Refill();
}

// The favourites of the tree left behind are written back first.
void CModuleFavoritesPane::AttachModuleTree(CModuleTreeManager* manager) {
  if (m_manager)
    m_manager->WriteModuleList(m_favourites, kFavouritesList);
  m_manager = manager;
  if (!m_manager) {
    m_favourites.RemoveAll();
    Refill();
    return;
  }
  m_manager->ReadModuleList(m_favourites, kFavouritesList);
  Refill();
}

int CModuleFavoritesPane::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDockablePane::OnCreate(lpCreateStruct) == -1)
    return -1;
  m_font.CreateStockObject(DEFAULT_GUI_FONT);
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_VSCROLL | LVS_ICON | LVS_SINGLESEL |
                      LVS_NOSORTHEADER;
  if (!m_list.Create(style, CRect(0, 0, 0, 0), this, kListControlId))
    return -1;
  m_list.SetExtendedStyle(LVS_EX_GRIDLINES | LVS_EX_FULLROWSELECT);
  m_list.InsertColumn(0, L"Module", LVCFMT_LEFT, 100);
  m_list.InsertColumn(1, L"Instance name", LVCFMT_LEFT, 80);
  m_list.InsertColumn(2, L"Class", LVCFMT_LEFT, 80);
  m_list.SetFont(&m_font);
  m_list.SetImageList(&m_images, LVSIL_NORMAL);
  if (!m_toolbar.CreateInPane(this, IDR_FAVOURITES_TOOLBAR, IDB_FAVOURITES_TOOLBAR, IDB_FAVOURITES_TOOLBAR_HOT,
                              IDR_TREE_PANE_TOOLBAR))
    return -1;
  Refill();
  AdjustLayout();
  return 0;
}

void CModuleFavoritesPane::OnSize(UINT nType, int cx, int cy) {
  CDockablePane::OnSize(nType, cx, cy);
  AdjustLayout();
}

void CModuleFavoritesPane::AdjustLayout() {
  if (!m_hWnd || !m_toolbar.m_hWnd || !m_list.m_hWnd)
    return;
  CRect client;
  GetClientRect(&client);
  const int toolbarHeight = m_toolbar.CalcFixedLayout(FALSE, TRUE).cy;
  m_toolbar.SetWindowPos(nullptr, client.left, client.top, client.Width(), toolbarHeight,
                         SWP_NOACTIVATE | SWP_NOZORDER);
  m_list.SetWindowPos(nullptr, client.left + 1, client.top + toolbarHeight + 1, client.Width() - 2,
                      client.Height() - toolbarHeight - 2, SWP_NOACTIVATE | SWP_NOZORDER);
}

void CModuleFavoritesPane::OnPaint() { ModulePanes::PaintControlFrame(*this, m_list); }

void CModuleFavoritesPane::OnSetFocus(CWnd* pOldWnd) {
  CDockablePane::OnSetFocus(pOldWnd);
  if (m_list.m_hWnd)
    m_list.SetFocus();
}

void CModuleFavoritesPane::OnContextMenu(CWnd*, CPoint point) {
  if (point.x == -1 && point.y == -1)
    return;
  if (!m_list.m_hWnd)
    return;
  m_list.SetFocus();
  CPoint client = point;
  m_list.ScreenToClient(&client);
  UINT flags = 0;
  m_list.HitTest(client, &flags);
  if (!(flags & (LVHT_ONITEMICON | LVHT_ONITEMLABEL)))
    return;
  const int selected = m_list.GetNextItem(-1, LVNI_SELECTED);
  if (selected < 0) {
    m_contextModule = nullptr;
    return;
  }
  m_contextModule = ModuleOf(m_list, selected);
  if (m_contextModule && m_manager)
    m_manager->CallModulePopupMenu(m_contextModule, point, this, 3);
}

void CModuleFavoritesPane::OnMenuCommandRange(UINT id) {
  CModule* module = m_contextModule;
  m_contextModule = nullptr;
  if (!module)
    return;
  if (id == CModuleTreeManager::ContextMenuFavourite)
    RemoveFavourite(module);
  else if (m_manager)
    m_manager->CallModulePopupCommand(module, id - CModuleTreeManager::ContextMenuBase);
}

// Moving does not look at the user level.
void CModuleFavoritesPane::OnMoveUp() {
  CModule* module = m_list.SelectedModule();
  POSITION pos = PositionOf(m_favourites, module);
  if (!pos || pos == m_favourites.GetHeadPosition())
    return;
  POSITION before = pos;
  m_favourites.GetPrevModule(before);
  m_favourites.RemoveAt(pos);
  m_favourites.InsertBefore(before, module);
  Refill();
  m_list.SetCurSel(module);
}

void CModuleFavoritesPane::OnMoveDown() {
  CModule* module = m_list.SelectedModule();
  POSITION pos = PositionOf(m_favourites, module);
  if (!pos || pos == m_favourites.GetTailPosition())
    return;
  POSITION after = pos;
  m_favourites.GetNextModule(after);
  m_favourites.RemoveAt(pos);
  m_favourites.InsertAfter(after, module);
  Refill();
  m_list.SetCurSel(module);
}

void CModuleFavoritesPane::OnRemoveFavorite() {
  CModule* module = m_list.SelectedModule();
  if (m_userLevel != 0 && IsFavourite(module))
    RemoveFavourite(module);
}

void CModuleFavoritesPane::OnNeutralLang() {
  m_neutral = !m_neutral;
  CModule* module = m_list.SelectedModule();
  Refill();
  if (module)
    m_list.SetCurSel(module);
}
