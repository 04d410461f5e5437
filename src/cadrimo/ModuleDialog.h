// Dialogs of modules. CModuleDialog is the base of every module dialog: a
// dialog bound to one module, opened modeless from the module tree or modal
// by code, that follows the life-cycle phases, reopens at start-up when it
// was open when the preferences were last saved, and remembers its window
// position. CDialogModule is a module whose only job is to own one such
// dialog, named by class in the configuration. Dialog classes register by
// name like module classes (CModuleRegister).
#pragma once

#include <cstdint>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/Module.h"
#include "fannulo/SeaLookup.h"
#include "sivrane/Dialog3d.h"

class CADRIMO_API CModuleDialog : public CDialog3d, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CModuleDialog)

public:
  // The template of the given library; setTitle gives the dialog the
  // module's user-interface name as its title.
  CModuleDialog(const AFX_EXTENSION_MODULE& module, UINT templateId, CWnd* parent = nullptr, bool setTitle = false);
  // No library, template 129, no parent.
  CModuleDialog();
  ~CModuleDialog() override;

  INT_PTR DoModal() override;
  void OnOK() override;
  void OnCancel() override;
  // Brings an open dialog to the top (1); otherwise shows it modeless.
  int DisplayDialog() override;
  // The same with another template source.
  int DisplayDialog(const AFX_EXTENSION_MODULE& module, UINT templateId);

  using CDialog3d::Create;
  // Binds the dialog to the module and registers it for the phases and the
  // preference changes of the module's dispatcher.
  virtual void Create(CModule* module);
  virtual void PostCreate() {}
  virtual void OpenDialog();
  virtual void OnSpecialCreate() {}
  virtual void OnSpecialPostCreate() {}
  virtual void OnSpecialIdle() {}
  virtual void OnSpecialFileSave() {}
  virtual void OnSpecialShutdown() {}
  // read true: follow the stored display state; false: store it and the
  // window position.
  virtual void OnPrefsChange(bool read);
  virtual void OnUserIfCommand(int /*id*/) {}
  virtual void OnUpdateUserIfCommand(int /*id*/, CCmdUI* /*commandUi*/) {}
  virtual void OnUpdateUserInterface(int /*hint*/, CObject* /*object*/) {}
  virtual int BuildContextMenu(CMenu* /*menu*/) { return 0; }
  virtual void ProcessContextMenu(int /*id*/) {}

  void CloseWindow();
  // The window's data exchange while the dialog is open; 0 otherwise.
  BOOL UpdateData(int save);

  bool IsModuleDialogOpen() const { return m_open; }
  bool IsModal() const { return m_modal; }
  CModule* Module() const { return m_boundModule; }

  CModuleList& SubModules() { return m_boundModule->SubModules(); }
  int MinUserLevel() const { return m_boundModule->MinUserLevel(); }
  void SetMinUserLevel(int level) { m_boundModule->SetMinUserLevel(level); }
  CCommandDispatcher* CommandDispatcher() const { return m_boundModule->CommandDispatcher(); }
  const CString& Name() const { return m_boundModule->Name(); }
  const CString& UserIfName() const { return m_boundModule->UserIfName(); }
  const CString& UserIfNameNL() const { return m_boundModule->UserIfNameNL(); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  // Passes the open flag to the Preference sea with the mode.
  bool LookupDisplayState(lookup::mode mode);

  CString m_displayStateFormat;
  CModule* m_boundModule = nullptr;
  bool m_open = false;
  bool m_modal = false;
  bool m_setTitle = false;

private:
  long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  long OnPrefsChangePrivate(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
};

class CADRIMO_API CDialogModule : public CModule {
  DECLARE_DYNCREATE(CDialogModule)

public:
  CDialogModule() = default;
  ~CDialogModule() override;

  CModuleDialog* Dialog() const { return m_dialog; }

  // Creates the dialog of the class named by the configuration key
  // "<instance>.Dialog", or by an instance name "<class>=<instance>".
  void Create(const CString& instanceName, CModule* parent) override;
  void PostCreate() override;
  const CString& InfoText() const override;
  void OnPopupDialog() override;
  void OnUserIfCommand(int id) override;
  void OnUpdateUserIfCommand(int id, CCmdUI* commandUi) override;
  void OnUpdateUserInterface(int hint, CObject* object) override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int id) override;

private:
  CModuleDialog* m_dialog = nullptr;
  mutable CString m_infoText;
};
