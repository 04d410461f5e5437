#include "sivrane/MainFrmInterface.h"

#include <framework/framework.h>

#include <cstdio>

#include <elsket/AtomicFile.h>

#include "sivrane/RegistrySettingsFile.h"

namespace {

const wchar_t kSavedFile[] = L"AlmerikRegistryEntries-saved.drc";
const wchar_t kImportFile[] = L"AlmerikRegistryEntries.drc";
const wchar_t kRestoredFile[] = L"AlmerikRegistryEntries-restored.drc";

// "Workspace\BasePane-<id>" or "Workspace\Pane-<id>".
CString WorkspaceKey(const wchar_t* entry, unsigned id) {
  CString path;
  path.Format(L"%s\\%s%u", CMainFrmInterface::reg_workspace_settings, entry, id);
  return path;
}

bool ReadWholeFile(const wchar_t* name, std::vector<BYTE>& bytes) {
  FILE* file = _wfopen(name, L"rb");
  if (!file)
    return false;
  BYTE buffer[65536];
  size_t got = 0;
  while ((got = fread(buffer, 1, sizeof buffer, file)) > 0)
    bytes.insert(bytes.end(), buffer, buffer + got);
  const bool ok = !ferror(file);
  fclose(file);
  return ok;
}

// The file appears complete or not at all.
bool WriteWholeFile(const wchar_t* name, const std::vector<BYTE>& bytes) {
  FileIO::CAtomicFile file;
  if (!file.Open(name))
    return false;
  try {
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
  } catch (CException* error) {
    error->Delete();
    return false;
  }
  return file.Commit();
}

}  // namespace

CMainFrmInterface::CMainFrmInterface(CMDIFrameWndEx* mainFrame) : m_mainFrame(mainFrame) {
  m_pool.reserve(max_panes);
  for (unsigned i = 0; i < max_panes; ++i)
    m_pool.push_back(std::make_unique<CDockableViewPane>());
}

CMainFrmInterface::~CMainFrmInterface() = default;

// Ids run on from the base id without gaps until the first free one, which
// a new registration takes together with the pool's pane of that place.
int CMainFrmInterface::register_pane(CDockableViewPane*& pane, int requestedId) {
  if (m_panes.size() >= max_panes)
    return -1;
  if (requestedId >= 0) {
    auto found = m_panes.find(static_cast<unsigned>(requestedId));
    if (found != m_panes.end() && !found->second->View()) {
      pane = found->second;
      return static_cast<int>(found->first);
    }
  }
  unsigned id = m_baseId;
  for (auto it = m_panes.begin(); it != m_panes.end() && it->first == id; ++it)
    ++id;
  // Ids below the base or beyond the pool have no pane of their own.
  if (id < m_baseId || id - m_baseId >= max_panes)
    return -1;
  CDockableViewPane* pooled = m_pool[id - m_baseId].get();
  m_panes.emplace(id, pooled);
  pane = pooled;
  return static_cast<int>(id);
}

int CMainFrmInterface::next_free_menu_id() const {
  unsigned id = m_menuFirst;
  for (auto it = m_menus.begin(); id < m_menuEnd; ++it, ++id) {
    if (it == m_menus.end() || it->first != id)
      return static_cast<int>(id);
  }
  return -1;
}

int CMainFrmInterface::register_menu(unsigned key, const std::wstring& text,
                                     std::function<void()> callback, WORD acceleratorKey,
                                     BYTE acceleratorFlags) {
  const int id = next_free_menu_id();
  if (id < 0)
    return -1;
  auto [position, inserted] =
      m_menus.emplace(static_cast<unsigned>(id), menu_entry(std::move(callback), text));
  if (!inserted)
    return -1;
  m_menuElements.emplace(key, position);
  if (acceleratorKey != 0 && m_mainFrame)
    m_mainFrame->AddAccelerator(acceleratorFlags, acceleratorKey, static_cast<WORD>(id));
  return id;
}

bool CMainFrmInterface::release_menu(int id) {
  auto found = id < 0 ? m_menus.end() : m_menus.find(static_cast<unsigned>(id));
  if (found == m_menus.end())
    return false;
  for (auto it = m_menuElements.begin(); it != m_menuElements.end(); ++it) {
    if (it->second == found) {
      m_menuElements.erase(it);
      break;
    }
  }
  if (m_mainFrame)
    m_mainFrame->RemoveAccelerator(static_cast<WORD>(id));
  m_menus.erase(found);
  return true;
}

void CMainFrmInterface::menu(unsigned id) const {
  auto found = m_menus.find(id);
  if (found != m_menus.end() && found->second.first)
    found->second.first();
}

// The accelerator entries stay: they only reach ids nobody serves.
void CMainFrmInterface::dismiss_menu_callbacks() {
  m_menuElements.clear();
  m_menus.clear();
}

int CMainFrmInterface::lookup_item(CMFCPopupMenu* popup) const {
  if (!popup)
    return -1;
  CMFCPopupMenuBar* bar = popup->GetMenuBar();
  for (size_t i = 0; i < m_lookupItems.size(); ++i) {
    if (bar->CommandToIndex(m_lookupItems[i]) >= 0)
      return static_cast<int>(i);
  }
  return -1;
}

// Called before the framework loads its docking state, so that every pane
// stored there finds its id registered.
void CMainFrmInterface::assign_panes() {
  HKEY app = drc::OpenApplicationKey(KEY_READ);
  if (!app)
    return;
  for (unsigned id = m_baseId; id < m_baseId + max_panes; ++id) {
    HKEY key = nullptr;
    if (RegOpenKeyExW(app, WorkspaceKey(reg_entry_basepanes, id), 0, KEY_READ, &key) != ERROR_SUCCESS)
      continue;
    RegCloseKey(key);
    m_panes.emplace(id, m_pool[id - m_baseId].get());
  }
  RegCloseKey(app);
}

void CMainFrmInterface::release_orphan_panes() {
  HKEY app = drc::OpenApplicationKey(KEY_READ | KEY_WRITE | DELETE);
  if (!app)
    return;
  for (const auto& [id, pane] : m_panes) {
    if (pane->View())
      continue;
    RegDeleteTreeW(app, WorkspaceKey(reg_entry_basepanes, id));
    RegDeleteTreeW(app, WorkspaceKey(reg_entry_panes, id));
  }
  RegCloseKey(app);
}

// Nothing is written unless the whole key could be read.
bool CMainFrmInterface::export_registry_settings() const {
  HKEY app = drc::OpenApplicationKey(KEY_READ);
  if (!app)
    return false;
  std::vector<drc::Record> records;
  const bool read = drc::ReadKey(app, records);
  RegCloseKey(app);
  if (!read)
    return false;
  return WriteWholeFile(kSavedFile, drc::Serialize(records));
}

// The file is checked whole before the registry is emptied: a file that
// could not be replayed must not cost the settings there are.
bool CMainFrmInterface::import_registry_settings() {
  std::vector<BYTE> bytes;
  if (!ReadWholeFile(kImportFile, bytes))
    return false;
  std::vector<drc::Record> records;
  if (!drc::Parse(bytes, records) || !drc::IsReplayable(records))
    return false;
  if (!MoveFileExW(kImportFile, kRestoredFile, MOVEFILE_REPLACE_EXISTING))
    return false;

  HKEY app = drc::OpenApplicationKey(DELETE | KEY_QUERY_VALUE | KEY_SET_VALUE | KEY_ENUMERATE_SUB_KEYS);
  if (!app)
    return false;
  const LSTATUS cleared = RegDeleteTreeW(app, nullptr);
  RegCloseKey(app);
  if (cleared != ERROR_SUCCESS)
    return false;

  app = drc::OpenApplicationKey(KEY_SET_VALUE | KEY_CREATE_SUB_KEY);
  if (!app)
    return false;
  const bool replayed = drc::Replay(app, records);
  RegCloseKey(app);
  return replayed;
}
