// A main frame for tests of windows that live in the program's main frame:
// an MDI frame with docking, an optional toolbar, MDI children made from a
// view class, and a range of commands handed to a function at run time (the
// way a main frame serves commands it registers while running).
//
// CTestMainFrameWith<Interface> adds a service interface the main window is
// cross-cast to (constructed with the frame's pointer); its commands of the
// range go to OnDynamicCommand, which a test or the interface's own
// dispatch overrides.
#pragma once

#include <framework/framework.h>

#include <functional>

namespace uitest {

class CTestMainFrame : public CMDIFrameWndEx {
public:
  // Commands first <= id < end go to onCommand (while it is set).
  void SetDynamicRange(UINT first, UINT end) {
    m_first = first;
    m_end = end;
  }
  std::function<void(UINT)> onCommand;

  // Creates the frame (visible unless bShow is false) as the thread's main
  // window; with a toolbar resource, a toolbar docked at the top.
  BOOL Open(CWinApp& app, LPCWSTR title = L"Lumetra", UINT toolBarId = 0, UINT hotImagesId = 0,
            BOOL bShow = TRUE, CRect rect = CRect(0, 0, 1000, 700)) {
    m_toolBarId = toolBarId;
    m_hotImagesId = hotImagesId;
    if (!Create(nullptr, title, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, rect))
      return FALSE;
    app.m_pMainWnd = this;
    if (bShow) {
      ShowWindow(SW_SHOW);
      UpdateWindow();
    }
    return TRUE;
  }

  // An MDI child with one view of the class; null when it cannot be made.
  CMDIChildWnd* OpenChild(CRuntimeClass* pViewClass, LPCWSTR title,
                          const RECT& rect = CFrameWnd::rectDefault) {
    CCreateContext context;
    context.m_pNewViewClass = pViewClass;
    auto* child = new CMDIChildWndEx;
    if (!child->Create(nullptr, title, WS_CHILD | WS_VISIBLE | WS_OVERLAPPEDWINDOW, rect, this,
                       &context))
      return nullptr;
    child->InitialUpdateFrame(nullptr, TRUE);
    return child;
  }

  // Destroys the MDI children first, then the frame itself: a stand-alone
  // frame still open when the main frame goes frees a block twice (heap
  // check of Wine). The application forgets its main window.
  static void DestroyWithChildren(CTestMainFrame*& frame, CWinApp& app, const std::function<void()>& pump) {
    app.m_pMainWnd = nullptr;
    for (int i = 0; frame && i < 50; ++i) {
      CMDIChildWnd* child = frame->MDIGetActive();
      if (!child)
        break;
      child->MDIDestroy();
      pump();
    }
    if (frame)
      frame->DestroyWindow();
    frame = nullptr;
    pump();
  }

  CMFCToolBar m_toolBar;

  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override {
    if (nID >= m_first && nID < m_end && (nCode == CN_COMMAND || nCode == static_cast<int>(CN_UPDATE_COMMAND_UI))) {
      if (nCode == CN_COMMAND) {
        if (!pHandlerInfo)
          OnDynamicCommand(nID);
        return TRUE;
      }
      return FALSE;  // no update handler: the command stays enabled
    }
    return CMDIFrameWndEx::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
  }

protected:
  virtual void OnDynamicCommand(UINT nID) {
    if (onCommand)
      onCommand(nID);
  }

  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override {
    if (!CMDIFrameWndEx::OnCreateClient(lpcs, pContext))
      return FALSE;
    EnableDocking(CBRS_ALIGN_ANY);
    if (m_toolBarId) {
      if (!m_toolBar.CreateEx(this) ||
          !m_toolBar.LoadToolBar(m_toolBarId, 0, 0, TRUE, 0, 0, m_hotImagesId))
        return FALSE;
    }
    return TRUE;
  }

  UINT m_first = 0;
  UINT m_end = 0;
  UINT m_toolBarId = 0;
  UINT m_hotImagesId = 0;
};

template <class Interface>
class CTestMainFrameWith : public CTestMainFrame, public Interface {
public:
  CTestMainFrameWith() : Interface(this) {}
};

}  // namespace uitest
