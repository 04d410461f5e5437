// The multiple-document frames: CMDIFrameWnd owns the system's MDI client
// window, in which CMDIChildWnd frames live; commands go to the active
// child (and its view) before the main frame. The Ex forms add docking
// panes (CMDIFrameWndEx, see DockablePane.h).
#pragma once

#include <windows.h>

#include "framework/Frame.h"

class CMDIChildWnd;
class CMenu;

// First command id the MDI client gives the entries of its window menu.
#define AFX_IDM_FIRST_MDICHILD 0xFF00

class FRAMEWORK_API CMDIFrameWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIFrameWnd)
public:
  CMDIFrameWnd() = default;

  HWND m_hWndMDIClient = nullptr;

  // Makes the MDI client; the window menu (may be null) gets the list of
  // children. Called by OnCreateClient.
  BOOL CreateClient(LPCREATESTRUCT lpCreateStruct, CMenu* pWindowMenu);

  CMDIChildWnd* MDIGetActive(BOOL* pbMaximized = nullptr) const;
  void MDIActivate(CWnd* pWndActivate);
  void MDIMaximize(CWnd* pWnd);
  void MDICascade();
  void MDITile(int nType = MDITILE_HORIZONTAL);
  void MDINext();

  CFrameWnd* GetActiveFrame() override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  // With FWS_ADDTOTITLE: "<title> - <active child's title>"; with a
  // maximised child "<title> - [<child's title>]".
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // A child was made, activated, renamed or is going; the base does nothing
  // (tabbed frames follow their children).
  virtual void OnMDIChildChanged(CMDIChildWnd* pChild);

protected:
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  HWND ClientAreaWindow() const override { return m_hWndMDIClient; }

private:
  // Set once the frame's WM_DESTROY is handled: the MDI client is destroyed
  // next and the system frees its data then.
  bool m_bClientGoing = false;
};

class FRAMEWORK_API CMDIChildWnd : public CFrameWnd {
  DECLARE_DYNCREATE(CMDIChildWnd)
public:
  CMDIChildWnd() = default;

  // Creates the child in the MDI client of pParentWnd (null: the main
  // window). On failure the object has deleted itself.
  virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                      DWORD dwStyle = WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                      const RECT& rect = rectDefault, CMDIFrameWnd* pParentWnd = nullptr,
                      CCreateContext* pContext = nullptr);

  // Made in the MDI client of the main window (or of a CMDIFrameWnd
  // parent) with the resource id's title, icon and accelerator table.
  BOOL LoadFrame(UINT nIDResource, DWORD dwDefaultStyle = WS_CHILD | WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                 CWnd* pParentWnd = nullptr, CCreateContext* pContext = nullptr) override;

  CMDIFrameWnd* GetMDIFrame() const;
  void MDIActivate();
  void MDIDestroy();
  void MDIMaximize();
  void MDIRestore();

  // Through the MDI client, as the system asks for children.
  BOOL DestroyWindow() override;
  void ActivateFrame(int nCmdShow = -1) override;
  // With FWS_ADDTOTITLE and a document, the document's title; else the
  // frame's own.
  void OnUpdateFrameTitle(BOOL bAddToTitle) override;
  // The view and the child; the main frame asks the application.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

protected:
  LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  void OnSize(UINT nType, int cx, int cy);
  void OnSetFocus(CWnd* pOldWnd);
  void OnDestroy();
  // The document may keep its frame open (CanCloseFrame).
  void OnClose();
  LRESULT OnMdiActivate(WPARAM wParam, LPARAM lParam);
  LRESULT OnSetText(WPARAM wParam, LPARAM lParam);

  friend class CMDIFrameWnd;
public:
  bool m_bDestroying = false;  // the main frame's title and its tabs leave it out

protected:

  DECLARE_MESSAGE_MAP()
};

class FRAMEWORK_API CMDIChildWndEx : public CMDIChildWnd {
  DECLARE_DYNCREATE(CMDIChildWndEx)
public:
  CMDIChildWndEx() = default;
  // Whether the child's content may be changed; the base says it may.
  virtual BOOL IsReadOnly() { return FALSE; }
};
