// Bases of the system's property sheets and pages: pages take template and
// caption from the calling library; sheets are shown modeless, remember
// their placement under their title and keep tabs, pages and buttons
// anchored, also when the tabs wrap into more rows.
#pragma once

#include <framework/framework.h>

#include "sivrane/DialogResizer.h"
#include "sivrane/FensterManager.h"

class SIVRANE_API CPropertyPage3d : public CMFCPropertyPage {
  DECLARE_DYNAMIC(CPropertyPage3d)
public:
  CPropertyPage3d(const AFX_EXTENSION_MODULE& module, UINT templateId, UINT captionId = 0);
  CPropertyPage3d(const AFX_EXTENSION_MODULE& module, UINT templateId, const wchar_t* title);
  ~CPropertyPage3d() override;

  void SetTitle(const wchar_t* title);
  BOOL OnInitDialog() override;

  void D3dLayoutChild(UINT controlId, CEdges edges, const CRect* rect = nullptr);
  void D3dLayoutChild(UINT controlId, const CRect& factors, const CRect* rect = nullptr);
  void D3dLayoutChild(CWnd* child, CEdges edges, const CRect* rect = nullptr);
  void D3dLayoutChild(CWnd* child, const CRect& factors, const CRect* rect = nullptr);
  void D3dLayoutComplete();
  void ClientCoordinates(UINT controlId, CRect& rect) const;

protected:
  CPropertyPage3d();

  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* limits);

  CString m_pageTitle;
  CDialogResizer* m_resizer = nullptr;

  DECLARE_MESSAGE_MAP()
};

class SIVRANE_API CPropertySheet3d : public CMFCPropertySheet {
  DECLARE_DYNAMIC(CPropertySheet3d)
public:
  // The sheet's own message: lays out the page that has just become active.
  enum : UINT { WM_RESIZE_PAGE = WM_USER + 111 };

  explicit CPropertySheet3d(const wchar_t* caption, CWnd* parent = nullptr, UINT firstPage = 0);
  ~CPropertySheet3d() override;

  int Display();
  int DisplayDialog(CWnd* parent);
  void CloseDialog();
  void SetDialogTitle(const wchar_t* title) { m_title = title ? title : L""; }
  const CString& GetDialogTitle() const { return m_title; }
  bool IsOpen() const;
  void SetResizable(bool resizable) { m_resizable = resizable; }

  BOOL OnInitDialog() override;

  void D3dLayoutChild(UINT controlId, CEdges edges, const CRect* rect = nullptr);
  void D3dLayoutChild(UINT controlId, const CRect& factors, const CRect* rect = nullptr);
  void D3dLayoutChild(CWnd* child, CEdges edges, const CRect* rect = nullptr);
  void D3dLayoutChild(CWnd* child, const CRect& factors, const CRect* rect = nullptr);
  void D3dLayoutComplete();
  void ClientCoordinates(UINT controlId, CRect& rect) const;

  // For owners and tests: the manager of the placement, once created.
  const CFensterManager* FensterManager() const { return m_fensterManager; }
  int TabRows() const { return m_tabRows; }
  CRect PageRect() const { return m_pageRect; }

protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  int OnCreate(LPCREATESTRUCT createStruct);
  void OnDestroy();
  void OnSize(UINT type, int cx, int cy);
  void OnGetMinMaxInfo(MINMAXINFO* limits);
  LRESULT OnResizePage(WPARAM, LPARAM);

  CFensterManager* m_fensterManager = nullptr;
  CString m_title;
  bool m_resizable = false;
  CDialogResizer* m_resizer = nullptr;
  CRect m_pageRect;
  int m_tabRows = 0;

  DECLARE_MESSAGE_MAP()
};
