// The application button at the left end of the tabs and what its menu
// holds: CMFCRibbonApplicationButton shows a picture and opens the menu;
// CMFCRibbonMainPanel keeps the menu's entries, the entries at its bottom
// and the list of recent documents (the application's recent files). The
// menu itself is a popup menu of the system, built by the bar when it
// opens; its pictures come from the strips of the bar's main category.
#pragma once

#include <windows.h>

#include "framework/ribbon/RibbonCategory.h"
#include "framework/ribbon/RibbonElements.h"

class FRAMEWORK_API CMFCRibbonApplicationButton : public CMFCRibbonButton {
  DECLARE_DYNCREATE(CMFCRibbonApplicationButton)
public:
  CMFCRibbonApplicationButton() = default;
  explicit CMFCRibbonApplicationButton(UINT uiBmpResID);
  ~CMFCRibbonApplicationButton() override;

  // The picture: a bitmap found through the resource chain; pixels of the
  // transparent colour show the button's face.
  BOOL SetImage(UINT uiBmpResID, COLORREF clrTransparent = RGB(255, 0, 255));
  HBITMAP GetImage() const { return m_hBitmap; }

  BOOL IsLarge() const override { return FALSE; }
  CSize GetRegularSize(CDC* pDC) override;
  void OnDraw(CDC* pDC) override;

private:
  HBITMAP m_hBitmap = nullptr;
  COLORREF m_clrTransparent = RGB(255, 0, 255);
};

class FRAMEWORK_API CMFCRibbonMainPanel : public CMFCRibbonPanel {
  DECLARE_DYNCREATE(CMFCRibbonMainPanel)
public:
  CMFCRibbonMainPanel() = default;
  ~CMFCRibbonMainPanel() override;

  // The entries below a line at the end of the menu; the panel owns them.
  void AddToBottom(CMFCRibbonBaseElement* pElem);
  int GetBottomCount() const { return static_cast<int>(m_arBottom.GetSize()); }
  CMFCRibbonBaseElement* GetBottomElement(int nIndex) const;

  // A column beside the entries listing the application's recent files
  // under the title, at least nWidth pixels wide.
  void AddRecentFilesList(LPCWSTR lpszLabel, int nWidth = 300);
  BOOL HasRecentFilesList() const { return m_bRecentFiles; }
  LPCWSTR GetRecentFilesTitle() const { return m_strRecentTitle; }
  int GetRecentFilesWidth() const { return m_nRecentWidth; }

  // The entries first, then the bottom ones.
  CMFCRibbonBaseElement* FindByID(UINT uiCmdID) const;
  void GetElementsByID(UINT uiCmdID, CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*>& arElements) const;

private:
  CArray<CMFCRibbonBaseElement*, CMFCRibbonBaseElement*> m_arBottom;
  BOOL m_bRecentFiles = FALSE;
  CString m_strRecentTitle;
  int m_nRecentWidth = 0;
};
