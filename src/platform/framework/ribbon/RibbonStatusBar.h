// CMFCRibbonStatusBar: the status bar of a docking frame, at its bottom below
// every other bar and pane: elements at the left (the main ones) and
// extended elements at the right end, shown as the parts of the system's
// status control. CMFCRibbonStatusBarPane is such an element: a text whose
// width template fixes the room it takes.
#pragma once

#include <windows.h>

#include <vector>

#include "framework/DockablePane.h"
#include "framework/ribbon/RibbonElements.h"

// The window id of a frame's status bar.
#define AFX_IDW_STATUS_BAR 0xE801

class FRAMEWORK_API CMFCRibbonStatusBarPane : public CMFCRibbonButton {
  DECLARE_DYNCREATE(CMFCRibbonStatusBarPane)
public:
  CMFCRibbonStatusBarPane() = default;
  // lpszAlmostLargeText is the width template (null: the text itself);
  // the icon is kept for the callers' shape and not drawn.
  CMFCRibbonStatusBarPane(UINT nCmdID, LPCWSTR lpszText, BOOL bIsStatic = FALSE, HICON hIcon = nullptr,
                          LPCWSTR lpszAlmostLargeText = nullptr, BOOL bAlphaBlendIcon = FALSE);

  BOOL IsStatic() const { return m_bIsStatic; }
  LPCWSTR GetAlmostLargeText() const { return m_strAlmostLargeText; }
  void SetAlmostLargeText(LPCWSTR lpszText) { m_strAlmostLargeText = lpszText ? lpszText : L""; }
  // Lays its status bar out again, which shows the text.
  void Redraw() override;

protected:
  friend class CMFCRibbonStatusBar;
  BOOL m_bIsStatic = FALSE;
  CString m_strAlmostLargeText;
  class CMFCRibbonStatusBar* m_pStatusBar = nullptr;
};

class FRAMEWORK_API CMFCRibbonStatusBar : public CPane {
  DECLARE_DYNAMIC(CMFCRibbonStatusBar)
public:
  CMFCRibbonStatusBar() = default;
  ~CMFCRibbonStatusBar() override;

  // A child of a docking frame, whose docking manager places it at the
  // bottom before every other pane.
  virtual BOOL Create(CWnd* pParentWnd, DWORD dwStyle = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM,
                      UINT nID = AFX_IDW_STATUS_BAR);

  // The bar owns the elements from here on.
  void AddElement(CMFCRibbonBaseElement* pElement, LPCWSTR lpszLabel, BOOL bIsVisible = TRUE);
  void AddExtendedElement(CMFCRibbonBaseElement* pElement, LPCWSTR lpszLabel, BOOL bIsVisible = TRUE);
  void RemoveAll();
  int GetCount() const { return static_cast<int>(m_elements.size()); }
  int GetExCount() const { return static_cast<int>(m_exElements.size()); }
  // The element at the index, null out of range.
  CMFCRibbonBaseElement* GetElement(int nIndex) const;
  CMFCRibbonBaseElement* GetExElement(int nIndex) const;
  CMFCRibbonBaseElement* FindElement(UINT uiID) const;

  // Gives the parts their widths and the elements' texts to the status control.
  virtual void RecalcLayout();
  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void AdjustLayout() override;
  BOOL AllowShowOnList() const override { return FALSE; }
  // The system's status control that shows the parts.
  HWND GetStatusCtrl() const { return m_hWndStatus; }

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  struct Entry {
    CMFCRibbonBaseElement* element;
    bool visible;
  };
  // The room the element takes: its width template's text with margins.
  int PartWidth(HDC hDC, CMFCRibbonBaseElement* pElement) const;
  void Attach(CMFCRibbonBaseElement* pElement);

  HWND m_hWndStatus = nullptr;
  std::vector<Entry> m_elements;
  std::vector<Entry> m_exElements;

  DECLARE_MESSAGE_MAP()
};
