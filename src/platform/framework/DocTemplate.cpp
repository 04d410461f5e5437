#include "framework/DocTemplate.h"

#include "framework/Document.h"
#include "framework/Frame.h"
#include "framework/View.h"

IMPLEMENT_DYNAMIC(CDocTemplate, CCmdTarget)
IMPLEMENT_DYNAMIC(CMultiDocTemplate, CDocTemplate)

CDocTemplate::CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                           CRuntimeClass* pViewClass)
    : m_pDocClass(pDocClass),
      m_pFrameClass(pFrameClass),
      m_pViewClass(pViewClass),
      m_nIDResource(nIDResource) {
  LoadTemplate();
}

CDocTemplate::~CDocTemplate() = default;

// Through the resource chain, in the chosen language.
void CDocTemplate::LoadTemplate() {
  if (m_strDocStrings.IsEmpty() && m_nIDResource)
    m_strDocStrings.LoadString(m_nIDResource);
}

BOOL CDocTemplate::GetDocString(CString& rString, DocStringIndex index) const {
  rString.Empty();
  int start = 0;
  for (int part = 0; part < static_cast<int>(index); ++part) {
    start = m_strDocStrings.Find(L'\n', start);
    if (start < 0)
      return FALSE;
    ++start;
  }
  int end = m_strDocStrings.Find(L'\n', start);
  if (end < 0)
    end = m_strDocStrings.GetLength();
  rString = m_strDocStrings.Mid(start, end - start);
  return !rString.IsEmpty();
}

void CDocTemplate::AddDocument(CDocument* pDoc) { pDoc->m_pDocTemplate = this; }

void CDocTemplate::RemoveDocument(CDocument* pDoc) {
  if (pDoc->m_pDocTemplate == this)
    pDoc->m_pDocTemplate = nullptr;
}

CDocument* CDocTemplate::CreateNewDocument() {
  if (!m_pDocClass || !m_pDocClass->IsDerivedFrom(RUNTIME_CLASS(CDocument)))
    return nullptr;
  auto* doc = static_cast<CDocument*>(m_pDocClass->CreateObject());
  if (doc)
    AddDocument(doc);
  return doc;
}

// A frame that fails to load has deleted itself (frames go with their
// windows); its view, if one was made, has left the document again.
CFrameWnd* CDocTemplate::CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther) {
  if (!m_pFrameClass || !m_pFrameClass->IsDerivedFrom(RUNTIME_CLASS(CFrameWnd)))
    return nullptr;
  CCreateContext context;
  context.m_pCurrentFrame = pOther;
  context.m_pCurrentDoc = pDoc;
  context.m_pNewViewClass = m_pViewClass;
  context.m_pNewDocTemplate = this;
  auto* frame = static_cast<CFrameWnd*>(m_pFrameClass->CreateObject());
  if (!frame)
    return nullptr;
  if (!frame->LoadFrame(m_nIDResource, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE, nullptr, &context))
    return nullptr;
  return frame;
}

void CDocTemplate::InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible) {
  pFrame->InitialUpdateFrame(pDoc, bMakeVisible);
}

void CDocTemplate::CloseAllDocuments(BOOL) {
  POSITION pos = GetFirstDocPosition();
  while (pos) {
    CDocument* doc = GetNextDoc(pos);
    doc->OnCloseDocument();  // leaves the list; pos already points past it
  }
}

// ---------------------------------------------------------------------------
// CMultiDocTemplate

CMultiDocTemplate::CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass,
                                     CRuntimeClass* pFrameClass, CRuntimeClass* pViewClass)
    : CDocTemplate(nIDResource, pDocClass, pFrameClass, pViewClass) {}

// Documents that outlive their template (the application goes first) keep
// no pointer to it.
CMultiDocTemplate::~CMultiDocTemplate() {
  while (!m_docList.IsEmpty())
    RemoveDocument(static_cast<CDocument*>(m_docList.GetHead()));
}

CDocument* CMultiDocTemplate::GetNextDoc(POSITION& rPos) const {
  return static_cast<CDocument*>(m_docList.GetNext(rPos));
}

void CMultiDocTemplate::AddDocument(CDocument* pDoc) {
  CDocTemplate::AddDocument(pDoc);
  if (!m_docList.Find(pDoc))
    m_docList.AddTail(pDoc);
}

void CMultiDocTemplate::RemoveDocument(CDocument* pDoc) {
  CDocTemplate::RemoveDocument(pDoc);
  if (POSITION pos = m_docList.Find(pDoc))
    m_docList.RemoveAt(pos);
}

void CMultiDocTemplate::SetDefaultTitle(CDocument* pDocument) {
  CString name;
  if (!GetDocString(name, docName))
    name = L"Untitled";
  CString title;
  title.Format(L"%s%u", name.GetString(), m_nUntitledCount + 1);
  pDocument->SetTitle(title);
}

// The document does not delete itself while its first frame is being made
// (a failed frame takes its view along); a step that fails afterwards
// destroys the frame and the document. Nothing is left behind either way.
CDocument* CMultiDocTemplate::OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible) {
  CDocument* doc = CreateNewDocument();
  if (!doc)
    return nullptr;
  const BOOL autoDelete = doc->m_bAutoDelete;
  doc->m_bAutoDelete = FALSE;
  CFrameWnd* frame = CreateNewFrame(doc, nullptr);
  doc->m_bAutoDelete = autoDelete;
  if (!frame) {
    delete doc;
    return nullptr;
  }
  bool opened;
  if (!lpszPathName) {
    SetDefaultTitle(doc);
    opened = doc->OnNewDocument() != FALSE;
    if (opened)
      ++m_nUntitledCount;
  } else {
    opened = doc->OnOpenDocument(lpszPathName) != FALSE;
    if (opened)
      doc->SetPathName(lpszPathName);
  }
  if (!opened) {
    doc->m_bAutoDelete = FALSE;  // it goes here, not with its view
    frame->DestroyWindow();
    delete doc;
    return nullptr;
  }
  InitialUpdateFrame(frame, doc, bMakeVisible);
  return doc;
}
