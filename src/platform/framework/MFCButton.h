// CMFCButton: a button that draws itself, with its text beside an icon or a
// bitmap, a picture of its own while a push-like check box is checked, a
// tooltip, and its parent's font unless it was given one. Check boxes and
// radio buttons keep their state themselves and answer BM_GETCHECK and
// BM_SETCHECK, so dialogs and data exchange see them as usual.
#pragma once

#include <windows.h>

#include "framework/CommonControls.h"
#include "framework/Controls.h"

class FRAMEWORK_API CMFCButton : public CButton {
  DECLARE_DYNAMIC(CMFCButton)
public:
  CMFCButton();
  ~CMFCButton() override;

  // The picture beside the text. With bAutoDestroy the button deletes the
  // handles; bitmaps of resource ids come from the resource chain. The
  // disabled picture is used while the button is disabled.
  void SetImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr,
                HICON hIconDisabled = nullptr, BOOL bAlphaBlend = FALSE);
  void SetImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr,
                BOOL bMap3dColors = TRUE, HBITMAP hBitmapDisabled = nullptr);
  void SetImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);
  // The picture while checked (check boxes and radio buttons).
  void SetCheckedImage(HICON hIcon, BOOL bAutoDestroy = TRUE, HICON hIconHot = nullptr,
                       HICON hIconDisabled = nullptr, BOOL bAlphaBlend = FALSE);
  void SetCheckedImage(HBITMAP hBitmap, BOOL bAutoDestroy = TRUE, HBITMAP hBitmapHot = nullptr,
                       BOOL bMap3dColors = TRUE, HBITMAP hBitmapDisabled = nullptr);
  void SetCheckedImage(UINT uiBmpResId, UINT uiBmpHotResId = 0, UINT uiBmpDsblResID = 0);

  // The text shown while the mouse rests on the button; empty removes it.
  void SetTooltip(LPCWSTR lpszToolTipText);

  BOOL IsCheckBox() const { return m_bCheckButton; }
  BOOL IsRadioButton() const { return m_bRadioButton; }
  BOOL IsChecked() const { return m_bChecked; }

  void DrawItem(LPDRAWITEMSTRUCT lpDrawItemStruct) override;

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  void PreSubclassWindow() override;

  LRESULT OnGetCheck(WPARAM, LPARAM);
  LRESULT OnSetCheck(WPARAM wParam, LPARAM);
  BOOL OnClicked();

  DECLARE_MESSAGE_MAP()

private:
  struct Picture {
    HICON icon = nullptr;
    HBITMAP bitmap = nullptr;
    HICON iconDisabled = nullptr;
    HBITMAP bitmapDisabled = nullptr;
    bool owned = false;
    void Clear();
    void Set(HICON hIcon, HICON hIconDisabled, HBITMAP hBitmap, HBITMAP hBitmapDisabled, BOOL bOwned);
    void Load(UINT normalId, UINT disabledId);
    bool Empty() const { return !icon && !bitmap; }
    CSize Size() const;
  };
  void TakeButtonType(DWORD style);
  void PictureChanged();
  void Draw(CDC& dc, const Picture& picture, bool disabled, const CRect& rect) const;

  Picture m_image;
  Picture m_checkedImage;
  CToolTipCtrl m_toolTip;
  BOOL m_bCheckButton = FALSE;
  BOOL m_bRadioButton = FALSE;
  BOOL m_bAutoCheck = FALSE;
  BOOL m_bChecked = FALSE;
};
