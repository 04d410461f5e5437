// CWinAppEx: the application object of programs with documents and the
// framework's newer windows. It owns the document templates (in their
// order of registration), opens documents through them, answers the
// recent-file commands, and keeps the docking state in one section of the
// profile, the registry base ("Workspace" unless set otherwise).
#pragma once

#include <windows.h>

#include "framework/Collections.h"
#include "framework/CString.h"
#include "framework/WinApp.h"

class CDocTemplate;
class CDocument;

class FRAMEWORK_API CWinAppEx : public CWinApp {
  DECLARE_DYNAMIC(CWinAppEx)
public:
  explicit CWinAppEx(BOOL bResourceSmartUpdate = FALSE);
  // Deletes the templates; documents still open lose their template.
  ~CWinAppEx() override;

  // A null name means "Workspace".
  BOOL SetRegistryBase(LPCWSTR lpszSectionName = nullptr);
  LPCWSTR GetRegistryBase() const { return m_strRegSection; }
  // "Software\<registry key>\<profile name>\<registry base>\<szSectionAdd>",
  // empty without a registry key.
  CString GetRegSectionPath(LPCWSTR szSectionAdd = L"");

  // Templates: the application owns them from now on.
  void AddDocTemplate(CDocTemplate* pTemplate);
  POSITION GetFirstDocTemplatePosition() const;
  CDocTemplate* GetNextDocTemplate(POSITION& pos) const;
  // The documents open in all templates.
  int GetOpenDocumentCount() const;
  // Closes every document of every template (OnCloseDocument).
  void CloseAllDocuments(BOOL bEndSession);

  // Opens the file with the template whose file extension it has (else the
  // first one) and lists it among the recent files; null when it cannot be
  // opened. Programs that open files their own way override it.
  virtual CDocument* OpenDocumentFile(LPCWSTR lpszFileName);
  // A recent-file command (ID_FILE_MRU_FILE1 + index): OpenDocumentFile of
  // the entry's path. The entry stays listed whatever the call returns;
  // FALSE for a free place.
  BOOL OnOpenRecentFile(UINT nID);
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  // The managers of context menus, the shell, keys and tooltips come with
  // the framework's windows; the calls are kept as settings without effect.
  BOOL InitContextMenuManager();
  BOOL InitShellManager();
  BOOL InitKeyboardManager();
  BOOL InitTooltipManager();

protected:
  CString m_strRegSection;
  BOOL m_bResourceSmartUpdate;
  CPtrList m_templateList;
};
