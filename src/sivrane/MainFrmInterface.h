// The service interface an application's main frame implements next to its
// frame class (the main window is cross-cast to it): a pool of a hundred
// dockable view panes with ids in a fixed range, menu commands registered at
// run time with their callbacks and accelerators, and the export and import
// of all the application's registry settings to and from a ".drc" file.
#pragma once

#include <framework/framework.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "sivrane/DockableViewPane.h"

class SIVRANE_API CMainFrmInterface {
public:
  static constexpr unsigned id_base = 10742;
  static constexpr unsigned max_panes = 100;
  static constexpr const wchar_t* reg_workspace_settings = L"Workspace";
  static constexpr const wchar_t* reg_entry_basepanes = L"BasePane-";
  static constexpr const wchar_t* reg_entry_panes = L"Pane-";

  using pane_map = std::map<unsigned, CDockableViewPane*>;
  using menu_entry = std::pair<std::function<void()>, std::wstring>;
  using menu_map = std::map<unsigned, menu_entry>;
  using menu_element_map = std::multimap<unsigned, menu_map::iterator>;

  explicit CMainFrmInterface(CMDIFrameWndEx* mainFrame);
  virtual ~CMainFrmInterface();
  CMainFrmInterface(const CMainFrmInterface&) = delete;
  CMainFrmInterface& operator=(const CMainFrmInterface&) = delete;

  virtual int register_pane(CDockableViewPane*& pane, int requestedId);
  void base_id(unsigned id) { m_baseId = id; }
  unsigned base_id() const { return m_baseId; }
  const pane_map& panes() const { return m_panes; }

  int register_menu(unsigned key, const std::wstring& text, std::function<void()> callback,
                    WORD acceleratorKey, BYTE acceleratorFlags);
  bool release_menu(int id);

  bool export_registry_settings() const;
  bool import_registry_settings();

protected:
  void menu(unsigned id) const;
  void menu_range(unsigned first, unsigned end) {
    m_menuFirst = first;
    m_menuEnd = end;
  }
  void add_menu_lookup_item(int id) { m_lookupItems.push_back(static_cast<unsigned>(id)); }
  int lookup_item(CMFCPopupMenu* popup) const;
  void dismiss_menu_callbacks();
  const menu_element_map& menu_elements() const { return m_menuElements; }
  void assign_panes();
  void release_orphan_panes();

private:
  int next_free_menu_id() const;

  pane_map m_panes;
  CMDIFrameWndEx* m_mainFrame;
  std::vector<std::unique_ptr<CDockableViewPane>> m_pool;
  unsigned m_baseId = 0;
  unsigned m_menuFirst = 0;
  unsigned m_menuEnd = 0;
  menu_map m_menus;
  menu_element_map m_menuElements;
  std::vector<unsigned> m_lookupItems;
};
