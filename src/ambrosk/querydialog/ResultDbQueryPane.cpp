/*
 * Creates the query dialog inside the pane's own creation, makes the pane its parent and resizes
 * it with the pane. The constructor marks the dialog as embedded, which has to happen before its
 * window is created.
 */
#include "ambrosk/querydialog/ResultDbQueryPane.h"

#include "ambrosk/AmbroskModule.h"
#include "resource.h"

#include <dovrane/LibMgr.h>

IMPLEMENT_DYNAMIC(CResultDbQueryPane, CDockablePane)

BEGIN_MESSAGE_MAP(CResultDbQueryPane, CDockablePane)
  ON_WM_CREATE()
  ON_WM_SIZE()
END_MESSAGE_MAP()

CResultDbQueryPane::CResultDbQueryPane() : m_dialog(this) { m_dialog.SetEmbedded(true); }

CResultDbQueryPane::~CResultDbQueryPane() {
  if (m_dialog.GetSafeHwnd())
    m_dialog.DestroyWindow();
}

int CResultDbQueryPane::OnCreate(LPCREATESTRUCT createStruct) {
  if (CDockablePane::OnCreate(createStruct) == -1)
    return -1;
  // The template is looked up in the module's own resources for as long as this object lives.
  CSwitchResourceDefault resources(AmbroskResourceModule());
  if (!m_dialog.Create(IDD_AMBROSK_QUERY, this))
    return -1;
  // The template makes a popup; the dialog turned itself into a child, which
  // now needs the pane as its parent.
  m_dialog.SetParent(this);
  CRect client;
  GetClientRect(&client);
  m_dialog.SetWindowPos(nullptr, 0, 0, client.Width(), client.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
  m_dialog.ShowWindow(SW_SHOW);
  return 0;
}

void CResultDbQueryPane::OnSize(UINT type, int cx, int cy) {
  CDockablePane::OnSize(type, cx, cy);
  // A size message can arrive while the dialog has no window yet.
  if (m_dialog.GetSafeHwnd())
    m_dialog.SetWindowPos(nullptr, 0, 0, cx, cy, SWP_NOZORDER | SWP_NOACTIVATE);
}
