// The module tree: one tree of modules with its root and the command
// dispatcher that serves it. CModuleTreeManager builds the tree from a module
// list of a sea (or adopts a root created elsewhere), sends the creation
// phases, searches and writes the tree back, keeps favourites lists, shows
// a module's context menu and tells a window of changes to the tree.
// CModuleTree adds the module-tree window that shows the tree.
#pragma once

#include <framework/framework.h>

#include <cstdint>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"

class CResourceSea;
class CModuleTree;

// Posted to the window attached to a tree manager: lParam is the module,
// wParam 0 to repaint from it, 1 when it was added and 2 when it was removed.
constexpr UINT WM_SYSTREE_REBUILD = WM_APP + 0x43;

class CADRIMO_API CModuleTreeManager : public CCommandDispatcherClient {
public:
  // The wParam values of WM_SYSTREE_REBUILD.
  enum TreeChange : WPARAM { changeRepaint = 0, changeAdded = 1, changeRemoved = 2 };

  // Commands of the module context menu, and those of CallModulePopupCommand
  // (the menu command minus ContextMenuBase).
  enum : UINT {
    ContextMenuBase = 10000,
    ContextMenuInfo = 10000,
    ContextMenuFavourite = 10099,
    ContextMenuModuleInfo = 10100,
  };

  CModuleTreeManager();
  virtual ~CModuleTreeManager();
  CModuleTreeManager(const CModuleTreeManager&) = delete;
  CModuleTreeManager& operator=(const CModuleTreeManager&) = delete;

  int Create(CResourceSea* sea, const wchar_t* listName, bool sendPhases);
  bool CreateStep2();
  bool CreateStep3();
  void Attach(CModule* module);
  void DeleteModules();
  int WriteBack(CResourceSea* sea, const wchar_t* listName);

  long DoCommand(CString command, std::uint32_t code = 0, const void* data = nullptr,
                 const wchar_t* text = nullptr);
  CModule* FindModule(const wchar_t* name);

  // Favourites lists of the Application sea: one line per module with its
  // instance name and class name.
  void ReadModuleList(CModuleList& list, const wchar_t* listName) const;
  void WriteModuleList(const CModuleList& list, const wchar_t* listName) const;

  long OnRepaintTree(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnAddRemoveModule(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);

  virtual void RepaintTree(CModule* module);
  virtual void AddRemoveModule(CModule* module, bool add, bool select);

  // favouriteMode 1 offers "Add Favourite", 2 the same greyed, 3 "Remove
  // Favourite", anything else no favourite entry.
  void CallModulePopupMenu(CModule* module, CPoint screenPoint, CWnd* owner, int favouriteMode);
  void CallModulePopupCommand(CModule* module, unsigned command);

  CModule* RootModule() const { return m_root; }
  CCommandDispatcher* CommandDispatcher() const { return m_dispatcher; }
  void AttachWindow(CWnd* window) { m_window = window; }
  CWnd* AttachedWindow() const { return m_window; }

protected:
  // Completes the tree below the root and registers the tree's own commands.
  int CompleteTree();
  void RegisterTreeCommands();
  void SendPhase(std::uint32_t code, const wchar_t* text);
  void NotifyWindow(WPARAM change, CModule* module);

  CModule* m_root = nullptr;
  CCommandDispatcher* m_dispatcher;
  CWnd* m_window = nullptr;
};

// The window that shows a CModuleTree: a frame holding the module tree view.
// The library part that offers that window installs a maker with
// CModuleTree::SetViewMaker; the window tells the tree when its frame is
// destroyed (CModuleTree::OnViewDestroyed).
class CADRIMO_API CModuleTreeViewWindow {
public:
  virtual ~CModuleTreeViewWindow() = default;
  // The frame window: brought to the top by OpenView, destroyed by CloseView.
  virtual CWnd* FrameWindow() = 0;
  // The tree control of the view, whose items the tree adds and removes.
  virtual CTreeCtrl* TreeControl() = 0;
  // Gives the view the root and the tree; the view rebuilds its items.
  virtual void ShowTree(CModule* root, CModuleTree* tree) = 0;
  virtual void RebuildTree() = 0;
};

class CADRIMO_API CModuleTree : public CModuleTreeManager {
public:
  // Creates the view's frame with the title, the style and the tree as the
  // frame's user; null when no window could be made.
  using ViewMaker = CModuleTreeViewWindow* (*)(CModuleTree& tree, const CString& title, DWORD style);

  // A visible child with caption, system menu, thick frame, minimise and
  // maximise boxes.
  static constexpr DWORD ViewStyle = 0x50CF0000;

  CModuleTree() = default;
  ~CModuleTree() override;

  void Init(CModule* root);
  // As the manager's, and an open view lets go of the deleted modules' items.
  void DeleteModules();

  void OpenView(bool bringToTop);
  void CloseView();
  int ViewIsOpen() const { return m_view ? 1 : 0; }
  void WindowTitle(const wchar_t* title) { m_windowTitle = title ? title : L""; }
  const CString& WindowTitle() const { return m_windowTitle; }
  CModuleTreeViewWindow* View() const { return m_view; }

  CModule* FindModule(CString name) { return CModuleTreeManager::FindModule(name); }

  void RepaintTree(CModule* module) override;
  void AddRemoveModule(CModule* module, bool add, bool select) override;

  // Called by the view's window when its frame is destroyed.
  void OnViewDestroyed() { m_view = nullptr; }

  static void SetViewMaker(ViewMaker maker);
  static ViewMaker GetViewMaker();

private:
  CModuleTreeViewWindow* m_view = nullptr;
  CString m_windowTitle;
};
