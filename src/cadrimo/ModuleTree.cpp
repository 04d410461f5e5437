#include "cadrimo/ModuleTree.h"

#include <framework/FrameworkCore.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"

#include "resource.h"

namespace {

// The info string of the tree's own registrations.
constexpr wchar_t kTreeItself[] = L"The Tree Itself";

// The window that shows the module tree; installed by the library part that
// offers it.
CModuleTree::ViewMaker g_viewMaker = nullptr;

CString Text(UINT id) { return CLibMgr(CadrimoDLL.hModule).LoadStringW(id); }

// Any non-null pointer: OnAddRemoveModule takes a registration parameter as
// "add".
const int kAdd = 1;

}  // namespace

// ------------------------------------------------------------ manager

CModuleTreeManager::CModuleTreeManager() : m_dispatcher(new CCommandDispatcher) {}

// The root is not deleted here: the owner calls DeleteModules first.
CModuleTreeManager::~CModuleTreeManager() { delete m_dispatcher; }

// A list of exactly one module makes that module the root; any other list
// hangs its modules below a plain root named "Root".
int CModuleTreeManager::Create(CResourceSea* sea, const wchar_t* listName, bool sendPhases) {
  if (!sea) {
    if (!m_root)
      return 0;
    const int count = CompleteTree();
    RegisterTreeCommands();
    return count;
  }

  const wchar_t* name = listName ? listName : L"";
  const std::size_t lines = CResourceList(sea, name).NrElements();
  if (lines == 1) {
    m_root = CModuleMaker::MakeModules(sea, name, nullptr, m_dispatcher);
  } else {
    const CString baseName = Text(IDS_TREE_ROOT_NAME);
    m_root = new CModule(baseName, 0);
    m_root->ConnectCommandDispatcher(m_dispatcher);
    m_root->Create(L"Root", nullptr);
    CModuleMaker::MakeModules(sea, name, m_root, m_dispatcher);
  }

  // The single line could not be created (the module maker has said why):
  // there is no tree to complete or to tell of the phases.
  int count = 0;
  if (m_root) {
    m_root->SetParent(nullptr);
    m_root->SetTopModule(m_root);
    m_root->PostCreate();
    count = CModuleMaker::InitModuleProperties(m_root) + 1;
    if (sendPhases) {
      SendPhase(CSpecialModeClient::modeCreate, mcCreate);
      SendPhase(CSpecialModeClient::modePostCreate, mcPostCreate);
      SendPhase(CSpecialModeClient::modeIdle, mcIdle);
    }
  }
  RegisterTreeCommands();
  return count;
}

bool CModuleTreeManager::CreateStep2() {
  if (!m_root)
    return false;
  SendPhase(CSpecialModeClient::modeCreate, mcCreate);
  return true;
}

bool CModuleTreeManager::CreateStep3() {
  if (!m_root)
    return false;
  SendPhase(CSpecialModeClient::modePostCreate, mcPostCreate);
  SendPhase(CSpecialModeClient::modeIdle, mcIdle);
  return true;
}

// Takes a module created elsewhere as the root of this tree, without phases
// and without the tree's own commands.
void CModuleTreeManager::Attach(CModule* module) {
  m_root = module;
  if (!module)
    return;
  module->SetParent(nullptr);
  module->SetTopModule(module);
  module->ConnectCommandDispatcher(m_dispatcher);
  CModuleMaker::InitModuleProperties(module);
}

// The shutdown phase goes out even without a tree: clients registered with
// the dispatcher by others still hear it.
void CModuleTreeManager::DeleteModules() {
  SendPhase(CSpecialModeClient::modeShutdown, mcShutdown);
  delete m_root;
  m_root = nullptr;
}

int CModuleTreeManager::WriteBack(CResourceSea* sea, const wchar_t* listName) {
  return CModuleMaker::WriteBack(sea, listName, m_root);
}

long CModuleTreeManager::DoCommand(CString command, std::uint32_t code, const void* data, const wchar_t* text) {
  return m_dispatcher->ProcessCommand(command, code, data, text);
}

CModule* CModuleTreeManager::FindModule(const wchar_t* name) {
  return m_root ? m_root->FindModuleByName(name) : nullptr;
}

// The list only refers to the modules found; modules that have left the tree
// or changed their class are dropped.
void CModuleTreeManager::ReadModuleList(CModuleList& list, const wchar_t* listName) const {
  list.RemoveAll();
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return;
  CResourceList favourites(application, listName ? listName : L"");
  if (!m_root)
    return;
  for (bool valid = favourites.GotoHead(); valid; valid = favourites.GotoNext()) {
    CResourceEntry* line = favourites.GetCurrentLine();
    CModule* module = m_root->SubModules().FindModule(line->GetString(0), nullptr, -1);
    if (module && module->ClassName() == line->GetString(1))
      list.AddModule(module);
  }
}

void CModuleTreeManager::WriteModuleList(const CModuleList& list, const wchar_t* listName) const {
  CResourceSea* application = CSeaBase::ApplicationSea();
  if (!application)
    return;
  const CString name = listName ? listName : L"";
  CResourceList(application, name).RemoveAll();
  if (!m_root)
    return;
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    const CModule* module = list.GetNextModule(pos);
    if (!m_root->SubModules().VerifyModule(module))
      continue;
    CResourceEntry* line = CResourceList(application, name).AddLineTail();
    if (!line)
      break;
    line->SetText(module->InstanceName(), 0);
    line->SetText(module->ClassName(), 1);
  }
}

long CModuleTreeManager::OnRepaintTree(std::uint32_t /*code*/, const void* data, const wchar_t* /*text*/,
                                       const void* /*parameter*/) {
  RepaintTree(static_cast<CModule*>(const_cast<void*>(data)));
  return 0;
}

long CModuleTreeManager::OnAddRemoveModule(std::uint32_t code, const void* data, const wchar_t* /*text*/,
                                           const void* parameter) {
  AddRemoveModule(static_cast<CModule*>(const_cast<void*>(data)), parameter != nullptr, code != 0);
  return 0;
}

void CModuleTreeManager::RepaintTree(CModule* module) { NotifyWindow(changeRepaint, module); }

void CModuleTreeManager::AddRemoveModule(CModule* module, bool add, bool /*select*/) {
  NotifyWindow(add ? changeAdded : changeRemoved, module);
}

void CModuleTreeManager::CallModulePopupMenu(CModule* module, CPoint screenPoint, CWnd* owner, int favouriteMode) {
  if (!module)
    return;
  CMenu menu;
  {
    CSwitchResourceDefault source(CadrimoDLL.hModule);
    if (!menu.LoadMenu(IDR_MODULE_POPUP))
      return;
  }
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup)
    return;
  if (module->BuildContextMenu(popup) > 0) {
    popup->AppendMenu(MF_SEPARATOR);
    popup->AppendMenu(MF_STRING, ContextMenuModuleInfo, Text(IDS_MODULE_INFO));
  }
  switch (favouriteMode) {
  case 1:
    popup->AppendMenu(MF_STRING, ContextMenuFavourite, Text(IDS_ADD_FAVOURITE));
    break;
  case 2:
    popup->AppendMenu(MF_STRING | MF_GRAYED, ContextMenuFavourite, Text(IDS_ADD_FAVOURITE));
    break;
  case 3:
    popup->AppendMenu(MF_STRING, ContextMenuFavourite, Text(IDS_REMOVE_FAVOURITE));
    break;
  default:
    break;
  }
  popup->TrackPopupMenu(TPM_RIGHTBUTTON, screenPoint.x, screenPoint.y, owner);
  menu.DestroyMenu();
}

// 0 is the menu's own "Module Info", 100 the one appended after the
// module's entries.
void CModuleTreeManager::CallModulePopupCommand(CModule* module, unsigned command) {
  if (!module)
    return;
  if (command == ContextMenuInfo - ContextMenuBase || command == ContextMenuModuleInfo - ContextMenuBase)
    AfxMessageBox(module->InfoText(), MB_OK | MB_ICONINFORMATION);
  else
    module->ProcessContextMenu(static_cast<int>(command));
}

int CModuleTreeManager::CompleteTree() { return CModuleMaker::InitModuleProperties(m_root) + 1; }

// Any module may ask the view for a change by these commands; the data is
// the module, a non-zero code also selects an added module.
void CModuleTreeManager::RegisterTreeCommands() {
  m_dispatcher->AddClient(L"RepaintTree", this, &CModuleTreeManager::OnRepaintTree, kTreeItself);
  m_dispatcher->AddClient(L"AddModuleToTreeView", this, &CModuleTreeManager::OnAddRemoveModule, kTreeItself, &kAdd);
  m_dispatcher->AddClient(L"RemoveModuleFromTreeView", this, &CModuleTreeManager::OnAddRemoveModule, kTreeItself);
}

void CModuleTreeManager::SendPhase(std::uint32_t code, const wchar_t* text) {
  m_dispatcher->ProcessCommand(mcSetSpecialMode, code, nullptr, text);
}

// A window that has gone away is simply not told.
void CModuleTreeManager::NotifyWindow(WPARAM change, CModule* module) {
  if (!m_window || !::IsWindow(m_window->GetSafeHwnd()))
    return;
  ::PostMessageW(m_window->GetSafeHwnd(), WM_SYSTREE_REBUILD, change, reinterpret_cast<LPARAM>(module));
}

// ------------------------------------------------------------ tree with view

CModuleTree::~CModuleTree() { CloseView(); }

// The root comes connected to the tree's dispatcher and created; its own
// container, top module and dispatcher stay as the caller set them. No
// phase is sent.
void CModuleTree::Init(CModule* root) {
  m_root = root;
  if (!m_root)
    return;
  CompleteTree();
  RegisterTreeCommands();
}

// The items of an open view refer to the modules: left behind they would
// ask deleted modules for their texts at the next paint.
void CModuleTree::DeleteModules() {
  CModuleTreeManager::DeleteModules();
  if (m_view)
    if (CTreeCtrl* tree = m_view->TreeControl(); tree && ::IsWindow(tree->GetSafeHwnd()))
      tree->DeleteAllItems();
}

void CModuleTree::OpenView(bool bringToTop) {
  if (m_windowTitle.IsEmpty())
    m_windowTitle = Text(IDS_TREE_WINDOW_TITLE);
  if (!m_view) {
    if (!g_viewMaker) {
      PrWin::Output(PrWin::Configuration, PrWin::Warning, L"%s: no window to show the module tree in!\n",
                    m_windowTitle);
      return;
    }
    m_view = g_viewMaker(*this, m_windowTitle, ViewStyle);
    if (!m_view) {
      PrWin::Output(PrWin::Configuration, PrWin::Error, L"%s: the window of the module tree could not be created!\n",
                    m_windowTitle);
      return;
    }
  }
  m_view->ShowTree(m_root, this);
  CWnd* frame = m_view->FrameWindow();
  if (!frame || !::IsWindow(frame->GetSafeHwnd()))
    return;
  if (bringToTop)
    frame->BringWindowToTop();
  else
    ::SetWindowPos(frame->GetSafeHwnd(), HWND_BOTTOM, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

// The window tells the tree through OnViewDestroyed; a window that forgets
// to is let go here all the same.
void CModuleTree::CloseView() {
  if (!m_view)
    return;
  CModuleTreeViewWindow* view = m_view;
  if (CWnd* frame = view->FrameWindow(); frame && ::IsWindow(frame->GetSafeHwnd()))
    frame->DestroyWindow();
  if (m_view == view)
    m_view = nullptr;
}

// The attached window (the module tree pane) hears of every change as well:
// its items refer to the modules and must not outlive a removed one.
void CModuleTree::RepaintTree(CModule* module) {
  CModuleTreeManager::RepaintTree(module);
  if (!m_view)
    return;
  m_view->RebuildTree();
  CTreeCtrl* tree = m_view->TreeControl();
  if (module && tree && module->TreeItem())
    tree->EnsureVisible(module->TreeItem());
}

// Items get their text from the view on demand, so a renamed module needs
// no item update.
void CModuleTree::AddRemoveModule(CModule* module, bool add, bool select) {
  if (!m_view || !module) {
    CModuleTreeManager::AddRemoveModule(module, add, select);
    return;
  }
  CModule* container = module->ContainerModule();
  if (!container) {
    RepaintTree(module);
    return;
  }
  CModuleTreeManager::AddRemoveModule(module, add, select);
  CTreeCtrl* tree = m_view->TreeControl();
  if (!tree)
    return;
  HTREEITEM parentItem = container->TreeItem() ? container->TreeItem() : TVI_ROOT;
  if (add) {
    HTREEITEM item = tree->InsertItem(TVIF_TEXT | TVIF_IMAGE | TVIF_SELECTEDIMAGE | TVIF_PARAM, LPSTR_TEXTCALLBACKW,
                                      module->BitmapId(), module->BitmapId(), 0, 0,
                                      reinterpret_cast<LPARAM>(module), parentItem, TVI_LAST);
    module->SetTreeItem(item);
    if (select && item) {
      if (container->TreeItem())
        tree->Expand(container->TreeItem(), TVE_EXPAND);
      tree->EnsureVisible(item);
    }
  } else {
    if (module->TreeItem())
      tree->DeleteItem(module->TreeItem());
    module->SetTreeItem(nullptr);
    if (container->TreeItem())
      tree->EnsureVisible(container->TreeItem());
  }
}

void CModuleTree::SetViewMaker(ViewMaker maker) { g_viewMaker = maker; }

CModuleTree::ViewMaker CModuleTree::GetViewMaker() { return g_viewMaker; }
