// CMFCEditBrowseCtrl: an edit box with a browse button at its right end (in
// the non-client area). A click on the button, or Alt+Down, calls OnBrowse:
// in file mode it asks for a file, in folder mode for a folder, and puts the
// choice into the box; in the plain browse mode it is for derived classes.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/Controls.h"
#include "framework/Dc.h"
#include "framework/Geometry.h"

class FRAMEWORK_API CMFCEditBrowseCtrl : public CEdit {
  DECLARE_DYNAMIC(CMFCEditBrowseCtrl)
public:
  enum BrowseMode {
    BrowseMode_None,
    BrowseMode_Default,
    BrowseMode_File,
    BrowseMode_Folder,
  };

  CMFCEditBrowseCtrl() = default;
  ~CMFCEditBrowseCtrl() override;

  // bEnable FALSE removes the button (mode None).
  void EnableBrowseButton(BOOL bEnable = TRUE, LPCWSTR szLabel = L"...");
  void EnableFileBrowseButton(LPCWSTR lpszDefExt = nullptr, LPCWSTR lpszFilter = nullptr,
                              DWORD dwFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT);
  void EnableFolderBrowseButton();
  BrowseMode GetMode() const { return m_Mode; }

  // A picture for the button instead of its label; with bAutoDestroy the
  // control destroys it when it is replaced or the control goes.
  void SetBrowseButtonImage(HICON hIcon, BOOL bAutoDestroy = TRUE);
  void SetBrowseButtonImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE);
  void SetBrowseButtonImage(UINT uiBmpResId);

  // The button's rectangle in screen coordinates (empty without button).
  CRect GetBrowseButtonRect() const;

  virtual void OnBrowse();
  virtual void OnDrawBrowseButton(CDC* pDC, CRect rect, BOOL bIsButtonPressed,
                                  BOOL bIsButtonHot);
  // Called after OnBrowse put a new text into the box.
  virtual void OnAfterUpdate();

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // A control of a dialog gets its button once it is bound to the object.
  void PreSubclassWindow() override;

  void OnChangeLayout();
  void RedrawButton();
  void FreeImage();
  int ButtonWidth() const;

  BrowseMode m_Mode = BrowseMode_None;
  CString m_strLabel = L"...";
  CString m_strDefFileExt;
  CString m_strFileFilter;
  DWORD m_dwFileDialogFlags = OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT;
  HICON m_hIcon = nullptr;
  HBITMAP m_hBitmap = nullptr;
  BOOL m_bAutoDestroyImage = FALSE;
  CSize m_sizeImage;
  BOOL m_bPressed = FALSE;
  BOOL m_bTracking = FALSE;
};
