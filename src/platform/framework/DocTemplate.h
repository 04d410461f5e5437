// Document templates: the pairing of a document class with the frame and
// view classes that show it, and the resource id that gives the frame its
// icon, accelerators and the template its "\n"-separated document string.
// CMultiDocTemplate makes a new MDI child frame for each document.
#pragma once

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/CString.h"

class CDocument;
class CFrameWnd;

class FRAMEWORK_API CDocTemplate : public CCmdTarget {
  DECLARE_DYNAMIC(CDocTemplate)
public:
  // The parts of the document string, in their order.
  enum DocStringIndex {
    windowTitle,      // the frame's title (single-document programs)
    docName,          // the base of new documents' titles
    fileNewName,      // the name of the type in a "new" choice
    filterName,       // the file dialog's filter text
    filterExt,        // the file extension (".rdt")
    regFileTypeId,    // the program id in the registry
    regFileTypeName,  // the registered name of the type
  };

  ~CDocTemplate() override;

  // The part of the document string (empty, FALSE, when it has none).
  virtual BOOL GetDocString(CString& rString, DocStringIndex index) const;
  UINT GetResourceID() const { return m_nIDResource; }
  // Reads the document string (the constructor does it already).
  virtual void LoadTemplate();

  virtual POSITION GetFirstDocPosition() const = 0;
  virtual CDocument* GetNextDoc(POSITION& rPos) const = 0;
  virtual void AddDocument(CDocument* pDoc);
  virtual void RemoveDocument(CDocument* pDoc);

  // A document of the class, added to the template; null when the class is
  // not creatable.
  virtual CDocument* CreateNewDocument();
  // A frame of the frame class loaded from the resource id, with a view of
  // the view class bound to the document.
  virtual CFrameWnd* CreateNewFrame(CDocument* pDoc, CFrameWnd* pOther);
  virtual void InitialUpdateFrame(CFrameWnd* pFrame, CDocument* pDoc, BOOL bMakeVisible = TRUE);
  // Without a path a new empty document (OnNewDocument) with a default
  // title, else the file (OnOpenDocument); in its own new frame and view.
  // Null when any step fails (nothing is left behind).
  virtual CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) = 0;
  virtual void SetDefaultTitle(CDocument* pDocument) = 0;
  // Closes every document (OnCloseDocument).
  virtual void CloseAllDocuments(BOOL bEndSession);

  CRuntimeClass* m_pDocClass;
  CRuntimeClass* m_pFrameClass;
  CRuntimeClass* m_pViewClass;

protected:
  CDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
               CRuntimeClass* pViewClass);

  UINT m_nIDResource;
  CString m_strDocStrings;
};

class FRAMEWORK_API CMultiDocTemplate : public CDocTemplate {
  DECLARE_DYNAMIC(CMultiDocTemplate)
public:
  CMultiDocTemplate(UINT nIDResource, CRuntimeClass* pDocClass, CRuntimeClass* pFrameClass,
                    CRuntimeClass* pViewClass);
  ~CMultiDocTemplate() override;

  POSITION GetFirstDocPosition() const override { return m_docList.GetHeadPosition(); }
  CDocument* GetNextDoc(POSITION& rPos) const override;
  void AddDocument(CDocument* pDoc) override;
  void RemoveDocument(CDocument* pDoc) override;
  CDocument* OpenDocumentFile(LPCWSTR lpszPathName, BOOL bMakeVisible = TRUE) override;
  // "<document name><n>" with n counting the new documents from 1.
  void SetDefaultTitle(CDocument* pDocument) override;

protected:
  CPtrList m_docList;
  UINT m_nUntitledCount = 0;
};
