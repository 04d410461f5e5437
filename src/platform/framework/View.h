// CView: a child window of a frame that shows something (OnDraw), is made
// by run-time class from a creation context and learns with
// OnInitialUpdate that its frame is complete. Views live on the heap and
// go with their windows.
#pragma once

#include <windows.h>

#include "framework/Wnd.h"

class CDC;
class CFrameWnd;
struct CCreateContext;

class FRAMEWORK_API CView : public CWnd {
  DECLARE_DYNAMIC(CView)
public:
  CView() = default;
  ~CView() override;

  // Creates the view as a child of pParentWnd; a context names its frame.
  BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle, const RECT& rect,
              CWnd* pParentWnd, UINT nID, CCreateContext* pContext = nullptr) override;

  // Called once the frame and all its views exist; the base repaints.
  virtual void OnInitialUpdate();
  virtual void OnDraw(CDC* pDC) = 0;
  // The frame made this view active or took that away.
  virtual void OnActivateView(BOOL bActivate, CView* pActivateView, CView* pDeactiveView);

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PostNcDestroy() override;

  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  LRESULT OnMessageInitialUpdate(WPARAM, LPARAM);
  LRESULT OnMouseActivateMessage(WPARAM, LPARAM);

  DECLARE_MESSAGE_MAP()
};
