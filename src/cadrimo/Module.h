// Modules, the units of the module framework: named objects in a tree, each
// owning its sub-modules, connected to the command dispatcher of the tree,
// and found by name pattern, class, user-interface name or position code.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <commctrl.h>

class CCmdUI;
class CMenu;
class CDialog;
class CCommandDispatcher;
class CModule;

// A list of modules. A normal list owns its modules and deletes them with
// itself; a reference list only refers to them (search results).
class CADRIMO_API CModuleList : public CObList {
public:
  explicit CModuleList(bool referenceList = false);
  ~CModuleList() override;

  bool IsReferenceList() const { return m_referenceList; }

  POSITION AddModule(CModule* module);
  void RemoveModule(CModule* module);
  // Deletes every member and empties the list; a reference list stays as it is.
  void DeleteAllModules();

  CModule* GetModuleAtPosition(POSITION position) const;
  CModule* GetNextModule(POSITION& position) const;
  CModule* GetPrevModule(POSITION& position) const;

  // A negative depth searches without limit, 0 only the list itself.
  CModule* FindModule(const wchar_t* pattern, const CRuntimeClass* runtimeClass = nullptr, int depth = -1);
  const CModule* FindModule(const wchar_t* pattern, const CRuntimeClass* runtimeClass = nullptr,
                            int depth = -1) const;
  CModule* FindModuleByName(const wchar_t* name);
  CModule* FindModuleByClassName(const wchar_t* className, int depth = -1);
  std::uint64_t FindModules(CModuleList& found, const wchar_t* pattern, const CRuntimeClass* runtimeClass = nullptr,
                            int depth = -1) const;
  std::uint64_t FindModulesByUIName(CModuleList& found, const wchar_t* userIfName,
                                    const CRuntimeClass* runtimeClass = nullptr, int depth = -1) const;
  CModule* FindNextModule(POSITION& position, const wchar_t* pattern, const CRuntimeClass* runtimeClass = nullptr);
  const CModule* FindNextModule(POSITION& position, const wchar_t* pattern,
                                const CRuntimeClass* runtimeClass = nullptr) const;
  bool VerifyModule(const CModule* module) const;

  CString ModulePositionCode(const CModule* module) const;
  CModule* FindModuleByPositionCode(CString code) const;

  // The character of the n-th member (from 1) in a position code.
  static wchar_t PositionCharacter(std::size_t place);

  CModuleList(const CModuleList&) = delete;
  CModuleList& operator=(const CModuleList&) = delete;

private:
  bool m_referenceList;
};

class CADRIMO_API CModule : public CObject {
  DECLARE_DYNCREATE(CModule)

public:
  explicit CModule(const wchar_t* userIfName = L"", int bitmapId = 12);
  ~CModule() override;

  // Gives the module its place in a tree; derived modules call the base first.
  virtual void Create(const CString& instanceName, CModule* parent);
  // Calls PostCreate of every direct sub-module.
  virtual void PostCreate();
  virtual const CString& InfoText() const;
  virtual void OnPopupDialog() {}
  virtual void OnUserIfCommand(int /*id*/) {}
  virtual void OnUpdateUserIfCommand(int /*id*/, CCmdUI* /*commandUi*/) {}
  virtual void OnUpdateUserInterface(int /*hint*/, CObject* /*object*/) {}
  virtual long HelpId() { return 0; }
  virtual void DisplayHelp() {}
  // Adds the module's entries to the popup menu; returns how many it added.
  virtual int BuildContextMenu(CMenu* /*menu*/) { return 0; }
  virtual void ProcessContextMenu(int /*id*/) {}
  virtual void OnDialogNotify(CDialog* /*dialog*/, int /*notification*/) {}

  const CString& Name() const { return m_instanceName; }
  const CString& InstanceName() const { return m_instanceName; }
  void SetName(const wchar_t* name) { m_instanceName = name; }
  const CString& UserIfName() const { return m_userIfName; }
  const CString& UserIfNameNL() const { return m_userIfNameNL; }
  void SetUserIfName(const wchar_t* name);
  void SetUserIfName(const wchar_t* name, const wchar_t* neutralName);
  const CString& ClassName() const { return m_className; }
  const CString& RegisteredName() const { return m_registeredName; }
  void SetRegisteredName(const wchar_t* name) { m_registeredName = name; }
  int MinUserLevel() const { return m_minUserLevel; }
  void SetMinUserLevel(int level) { m_minUserLevel = level; }
  int BitmapId() const { return m_bitmapId; }
  void SetBitmapId(int id) { m_bitmapId = id; }
  CModule* TopModule() const { return m_topModule; }
  void SetTopModule(CModule* top) { m_topModule = top; }
  CModule* ContainerModule() const { return m_container; }
  void SetParent(CModule* parent) { m_container = parent; }
  CModuleList& SubModules() { return m_subModules; }
  const CModuleList& SubModules() const { return m_subModules; }
  POSITION AddModule(CModule* module) { return m_subModules.AddModule(module); }
  void RemoveModule(CModule* module) { m_subModules.RemoveModule(module); }
  void ConnectCommandDispatcher(CCommandDispatcher* dispatcher) { m_dispatcher = dispatcher; }
  HTREEITEM TreeItem() const { return m_treeItem; }
  void SetTreeItem(HTREEITEM item) { m_treeItem = item; }

  // The module's own dispatcher (possibly null).
  CCommandDispatcher* CommandDispatcher() const { return m_dispatcher; }
  // The dispatcher that serves the module: its own, else that of the
  // nearest ancestor that has one.
  CCommandDispatcher*& CommandDispatcher();

  CModule* FindModule(const wchar_t* pattern, const CRuntimeClass* runtimeClass = nullptr, int depth = -1);
  CModule* FindModuleByName(const wchar_t* name);
  CModule* FindModuleByClassName(const wchar_t* className);
  std::uint64_t FindModules(CModuleList& found, const wchar_t* pattern, const CRuntimeClass* runtimeClass = nullptr,
                            int depth = -1) const;

  // The user level of the process (Application sea "CurrentUserLevel").
  static int CurrentUserLevel();

  // Name patterns: ':' on either side matches any one character; an empty
  // pattern matches every name.
  static bool MatchesPattern(const CString& name, const wchar_t* pattern);

protected:
  // For modules that stand for another class (a dialog module names its
  // dialog's class).
  void SetClassName(const wchar_t* className) { m_className = className; }

private:
  CString m_instanceName;
  CString m_userIfName;
  CString m_userIfNameNL;
  CString m_className;
  mutable CString m_infoText;
  int m_minUserLevel = 1;
  CString m_registeredName;
  CCommandDispatcher* m_dispatcher = nullptr;
  CModule* m_topModule = nullptr;
  CModule* m_container = nullptr;
  CModuleList m_subModules;
  int m_bitmapId;
  HTREEITEM m_treeItem = nullptr;
};
