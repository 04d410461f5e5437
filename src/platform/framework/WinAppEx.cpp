/*
 * Adds document templates, a workspace section of the registry and the recent file commands to the
 * application object. Templates enter through AddDocTemplate and belong to the application from
 * then on. Opening a file picks one of them by extension, while counting and closing documents
 * walk through them all. A recent file command comes in through OnCmdMsg, is turned into a path by
 * OnOpenRecentFile and ends in OpenDocumentFile.
 */
#include "framework/WinAppEx.h"

#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/MessageMap.h"
#include "framework/RecentFileList.h"

IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

CWinAppEx::CWinAppEx(BOOL bResourceSmartUpdate)
    : m_strRegSection(L"Workspace"), m_bResourceSmartUpdate(bResourceSmartUpdate) {}

CWinAppEx::~CWinAppEx() {
  // Templates must therefore be made with new and not be deleted by the program.
  while (!m_templateList.IsEmpty())
    delete static_cast<CDocTemplate*>(m_templateList.RemoveHead());
}

BOOL CWinAppEx::SetRegistryBase(LPCWSTR lpszSectionName) {
  m_strRegSection = lpszSectionName && *lpszSectionName ? lpszSectionName : L"Workspace";
  return TRUE;
}

CString CWinAppEx::GetRegSectionPath(LPCWSTR szSectionAdd) {
  if (!m_pszRegistryKey || !*m_pszRegistryKey || !m_pszProfileName || !*m_pszProfileName)
    return CString();
  CString path;
  // A path always ends with a backslash. With the default section and "Bars" added it ends in
  // "\Workspace\Bars\"; without a registry key the result is empty.
  path.Format(L"Software\\%s\\%s\\%s\\", m_pszRegistryKey, m_pszProfileName, m_strRegSection);
  if (szSectionAdd && *szSectionAdd) {
    path += szSectionAdd;
    path += L"\\";
  }
  return path;
}

void CWinAppEx::AddDocTemplate(CDocTemplate* pTemplate) {
  // A template listed twice would be deleted twice by the destructor.
  if (pTemplate && !m_templateList.Find(pTemplate))
    m_templateList.AddTail(pTemplate);
}

POSITION CWinAppEx::GetFirstDocTemplatePosition() const { return m_templateList.GetHeadPosition(); }

CDocTemplate* CWinAppEx::GetNextDocTemplate(POSITION& pos) const {
  return static_cast<CDocTemplate*>(m_templateList.GetNext(pos));
}

int CWinAppEx::GetOpenDocumentCount() const {
  int count = 0;
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;) {
    CDocTemplate* docTemplate = GetNextDocTemplate(pos);
    // GetNextDoc is called only to move the position on; its result is not needed for counting.
    for (POSITION doc = docTemplate->GetFirstDocPosition(); doc; docTemplate->GetNextDoc(doc))
      ++count;
  }
  return count;
}

void CWinAppEx::CloseAllDocuments(BOOL bEndSession) {
  for (POSITION pos = GetFirstDocTemplatePosition(); pos;)
    GetNextDocTemplate(pos)->CloseAllDocuments(bEndSession);
}

CDocument* CWinAppEx::OpenDocumentFile(LPCWSTR lpszFileName) {
  if (!lpszFileName || !*lpszFileName || m_templateList.IsEmpty())
    return nullptr;
  const CString path(lpszFileName);
  const int dot = path.ReverseFind(L'.');
  // The dot must come after the last backslash: in "C:\v1.2\readme" it belongs to the folder, so
  // the file has no extension.
  const CString extension = dot >= 0 && dot > path.ReverseFind(L'\\') ? path.Mid(dot) : CString();
  // The first template added takes files without an extension and those no template claims, so the
  // order of AddDocTemplate calls matters.
  CDocTemplate* chosen = static_cast<CDocTemplate*>(m_templateList.GetHead());
  for (POSITION pos = GetFirstDocTemplatePosition(); pos && !extension.IsEmpty();) {
    CDocTemplate* candidate = GetNextDocTemplate(pos);
    CString filterExt;
    if (candidate->GetDocString(filterExt, CDocTemplate::filterExt) &&
        filterExt.CompareNoCase(extension) == 0) {
      chosen = candidate;
      break;
    }
  }
  return chosen->OpenDocumentFile(lpszFileName, TRUE);
}

// The path is copied first: opening may change the list. An entry whose
// opening fails stays, since programs that open files their own way answer
// null for files they did open.
BOOL CWinAppEx::OnOpenRecentFile(UINT nID) {
  // An id below the start would wrap around in the subtraction and turn into a negative index that
  // passes the size check.
  if (!m_pRecentFileList || nID < m_pRecentFileList->m_nStart)
    return FALSE;
  const int index = static_cast<int>(nID - m_pRecentFileList->m_nStart);
  if (index >= m_pRecentFileList->GetSize())
    return FALSE;
  const CString path = (*m_pRecentFileList)[index];
  if (path.IsEmpty())
    return FALSE;
  OpenDocumentFile(path);
  return TRUE;
}

BOOL CWinAppEx::OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) {
  // Handlers the program maps itself come first, so it can take over a recent file id.
  if (CWinApp::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo))
    return TRUE;
  if (nID < ID_FILE_MRU_FILE1 || nID > ID_FILE_MRU_FILE16 || !m_pRecentFileList)
    return FALSE;
  const int index = static_cast<int>(nID - ID_FILE_MRU_FILE1);
  const bool listed = index < m_pRecentFileList->GetSize() && !(*m_pRecentFileList)[index].IsEmpty();
  if (nCode == static_cast<int>(CN_UPDATE_COMMAND_UI)) {
    // Greys an item without a file behind it. The update is answered for all 16 ids once a list
    // exists.
    static_cast<CCmdUI*>(pExtra)->Enable(listed);
    return TRUE;
  }
  if (nCode != CN_COMMAND || !listed)
    return FALSE;
  // A caller that passes pHandlerInfo only asks whether the command has a handler, so no file is
  // opened.
  if (pHandlerInfo)
    return TRUE;
  return OnOpenRecentFile(nID);
}

// This and the three below set nothing up; TRUE lets start-up code that checks the answer go on.
BOOL CWinAppEx::InitContextMenuManager() { return TRUE; }
BOOL CWinAppEx::InitShellManager() { return TRUE; }
BOOL CWinAppEx::InitKeyboardManager() { return TRUE; }
BOOL CWinAppEx::InitTooltipManager() { return TRUE; }
