#include "framework/Document.h"

#include "framework/DocTemplate.h"
#include "framework/File.h"
#include "framework/Frame.h"
#include "framework/View.h"
#include "framework/WinApp.h"

IMPLEMENT_DYNAMIC(CDocument, CCmdTarget)

CDocument::CDocument() = default;

CDocument::~CDocument() {
  // Views that outlive the document (a program deleting it itself) forget it.
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;)
    static_cast<CView*>(m_viewList.GetNext(pos))->m_pDocument = nullptr;
  if (m_pDocTemplate)
    m_pDocTemplate->RemoveDocument(this);
}

void CDocument::SetTitle(LPCWSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : L"";
  UpdateFrameCounts();
}

void CDocument::SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU) {
  wchar_t full[MAX_PATH * 2];
  const DWORD length = ::GetFullPathNameW(lpszPathName, MAX_PATH * 2, full, nullptr);
  m_strPathName = length > 0 && length < MAX_PATH * 2 ? CString(full) : CString(lpszPathName);
  SetTitle(m_strPathName.Mid(m_strPathName.ReverseFind(L'\\') + 1));
  if (bAddToMRU) {
    if (CWinApp* app = AfxGetApp())
      app->AddToRecentFileList(m_strPathName);
  }
}

CView* CDocument::GetNextView(POSITION& rPosition) const {
  return static_cast<CView*>(m_viewList.GetNext(rPosition));
}

void CDocument::AddView(CView* pView) {
  if (!pView || m_viewList.Find(pView))
    return;
  if (pView->m_pDocument && pView->m_pDocument != this)
    pView->m_pDocument->RemoveView(pView);
  m_viewList.AddTail(pView);
  pView->m_pDocument = this;
  OnChangedViewList();
}

void CDocument::RemoveView(CView* pView) {
  POSITION pos = m_viewList.Find(pView);
  if (!pos)
    return;
  m_viewList.RemoveAt(pos);
  pView->m_pDocument = nullptr;
  OnChangedViewList();  // may delete the document
}

void CDocument::OnChangedViewList() {
  if (m_viewList.IsEmpty() && m_bAutoDelete && !m_bClosing) {
    OnCloseDocument();
    return;
  }
  UpdateFrameCounts();
}

void CDocument::UpdateFrameCounts() {
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
    CView* view = static_cast<CView*>(m_viewList.GetNext(pos));
    if (CFrameWnd* frame = view->m_hWnd ? view->GetParentFrame() : nullptr)
      frame->OnUpdateFrameTitle(TRUE);
  }
}

void CDocument::UpdateAllViews(CView* pSender, LPARAM lHint, CObject* pHint) {
  // A view may leave the list while it updates; the position is taken first.
  for (POSITION pos = m_viewList.GetHeadPosition(); pos;) {
    CView* view = static_cast<CView*>(m_viewList.GetNext(pos));
    if (view != pSender)
      view->OnUpdate(pSender, lHint, pHint);
  }
}

BOOL CDocument::OnNewDocument() {
  DeleteContents();
  m_strPathName.Empty();
  SetModifiedFlag(FALSE);
  return TRUE;
}

BOOL CDocument::OnOpenDocument(LPCWSTR lpszPathName) {
  CFile file;
  if (!lpszPathName || !file.Open(lpszPathName, CFile::modeRead | CFile::shareDenyWrite))
    return FALSE;
  file.Close();
  DeleteContents();
  SetModifiedFlag(FALSE);
  return TRUE;
}

// The frames go first, each taking its views (and their binding) along; the
// document stays while they go and deletes itself at the end.
void CDocument::OnCloseDocument() {
  if (m_bClosing)
    return;
  m_bClosing = true;
  while (!m_viewList.IsEmpty()) {
    CView* view = static_cast<CView*>(m_viewList.GetHead());
    CFrameWnd* frame = view->m_hWnd ? view->GetParentFrame() : nullptr;
    if (frame)
      frame->DestroyWindow();
    else if (view->m_hWnd)
      view->DestroyWindow();
    // A view whose window would not go leaves the list all the same.
    if (!m_viewList.IsEmpty() && m_viewList.GetHead() == view) {
      m_viewList.RemoveHead();
      view->m_pDocument = nullptr;
    }
  }
  m_bClosing = false;
  DeleteContents();
  if (m_bAutoDelete)
    delete this;
}

void CDocument::Serialize(CArchive&) {}

BOOL CDocument::CanCloseFrame(CFrameWnd*) { return TRUE; }

BOOL CDocument::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  if (CCmdTarget::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  return m_pDocTemplate && m_pDocTemplate->OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}
