// CDocument: what a program shows in views. A document knows its views (each
// view binds itself when its creation context names the document), tells
// them about changes (UpdateAllViews), gives its title to their frames, and
// takes commands after its active view and before the view's frame. It
// lives on the heap: when its last view goes, it closes and deletes itself.
#pragma once

#include <windows.h>

#include "framework/CmdTarget.h"
#include "framework/Collections.h"
#include "framework/CString.h"

class CDocTemplate;
class CFrameWnd;
class CView;

class FRAMEWORK_API CDocument : public CCmdTarget {
  DECLARE_DYNAMIC(CDocument)
public:
  CDocument();
  // Leaves its template's list.
  ~CDocument() override;

  const CString& GetTitle() const { return m_strTitle; }
  // The frames of its views show the new title.
  virtual void SetTitle(LPCWSTR lpszTitle);
  const CString& GetPathName() const { return m_strPathName; }
  // The path made full; the title becomes the file's name. With bAddToMRU
  // the file joins the application's recent files.
  virtual void SetPathName(LPCWSTR lpszPathName, BOOL bAddToMRU = TRUE);
  CDocTemplate* GetDocTemplate() const { return m_pDocTemplate; }

  virtual BOOL IsModified() { return m_bModified; }
  virtual void SetModifiedFlag(BOOL bModified = TRUE) { m_bModified = bModified; }

  // Views, in the order they joined.
  POSITION GetFirstViewPosition() const { return m_viewList.GetHeadPosition(); }
  CView* GetNextView(POSITION& rPosition) const;
  void AddView(CView* pView);
  void RemoveView(CView* pView);

  // OnUpdate(pSender, lHint, pHint) of every view but pSender.
  void UpdateAllViews(CView* pSender, LPARAM lHint = 0L, CObject* pHint = nullptr);

  // A new empty document: the contents go, the path is empty, nothing is
  // modified. FALSE stops the opening.
  virtual BOOL OnNewDocument();
  // Opening a file: the base checks that it can be read and starts empty
  // (there is no archive to read the contents through).
  virtual BOOL OnOpenDocument(LPCWSTR lpszPathName);
  // Destroys the frames of its views, then the contents, then (with
  // m_bAutoDelete) the object itself.
  virtual void OnCloseDocument();
  virtual void DeleteContents() {}
  // Stores and loads nothing in the base.
  void Serialize(CArchive& ar) override;
  // Whether a frame of the document may close (the base: yes).
  virtual BOOL CanCloseFrame(CFrameWnd* pFrame);

  // Its own table, then its template's.
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;

  BOOL m_bAutoDelete = TRUE;

protected:
  // A view joined or left: without views an auto-deleting document closes.
  virtual void OnChangedViewList();
  // The frames of the views take the title again.
  void UpdateFrameCounts();

  friend class CDocTemplate;
  CString m_strTitle;
  CString m_strPathName;
  CDocTemplate* m_pDocTemplate = nullptr;
  CPtrList m_viewList;
  BOOL m_bModified = FALSE;
  bool m_bClosing = false;
};
