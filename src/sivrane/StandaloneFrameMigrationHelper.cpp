#include "sivrane/StandaloneFrameMigrationHelper.h"

#include <framework/framework.h>

#include "sivrane/FensterManager.h"
#include "sivrane/MainFrmInterface.h"

// A pane window the framework made from its stored docking state keeps the
// place it had there; only a new one is floated at the position the
// module's former frame stored, and shown as that frame would have been.
CView* CStandaloneFrameMigrationHelper::CreatePane(const wchar_t* name, int& id,
                                                   CDockableViewPane*& pane,
                                                   CRuntimeClass* viewClass) {
  auto* service = dynamic_cast<CMainFrmInterface*>(AfxGetMainWnd());
  if (!service)
    return nullptr;
  id = service->register_pane(pane, id);
  if (id < 0 || !pane)
    return nullptr;
  const bool existed = pane->m_hWnd != nullptr;

  if (!viewClass || !viewClass->IsDerivedFrom(RUNTIME_CLASS(CView)))
    return nullptr;
  CObject* object = viewClass->CreateObject();
  if (!object)
    return nullptr;
  // On failure the view has deleted itself.
  pane->Connect(*static_cast<CView*>(object), name);
  if (!pane->View())
    return nullptr;
  pane->SendMessageToDescendants(WM_INITIALUPDATE, 0, 0, TRUE, TRUE);
  pane->SendMessage(WM_INITIALUPDATE);

  const bool open = CFensterManager::OpenInitially(name);
  const CRect position = SeaPosition(name);
  if (!existed) {
    pane->Float(position);
    pane->ShowPane(open, FALSE, open);
  }
  return pane->View();
}

// The placement is read as stored (a manager of the main-window kind
// converts nothing) and taken over only once: after a successful erase the
// framework's docking state rules.
CRect CStandaloneFrameMigrationHelper::SeaPosition(const CString& name) {
  CFensterManager manager(name, CFensterManager::MainWindow);
  manager.ReadMyPosition(nullptr);
  if (!manager.EraseMyPosition())
    return CRect();
  CRect rect = manager.WhatsMyPosition();
  CPoint topLeft = rect.TopLeft();
  CWnd* main = AfxGetMainWnd();
  auto* mdi = dynamic_cast<CMDIFrameWnd*>(main);
  if (mdi && mdi->m_hWndMDIClient)
    ::ClientToScreen(mdi->m_hWndMDIClient, &topLeft);
  rect.OffsetRect(topLeft.x - rect.left, topLeft.y - rect.top);
  return rect;
}

void CStandaloneFrameMigrationHelper::BringWindowToTop(CStandaloneFrameWnd* frame, CDockablePane* pane) {
  if (frame) {
    frame->BringWindowToTop();
    return;
  }
  if (!pane)
    return;
  pane->ShowPane(TRUE, FALSE, TRUE);
  if (CWnd* parent = pane->GetParent())
    parent->BringWindowToTop();
}
