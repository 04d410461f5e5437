// CMFCCaptionBar: a bar across a docking frame under its top bars. In the
// message-bar mode it shows a picture, a text and a button on a light
// background, with a close box at its right end that hides it. Shown or
// hidden with ShowWindow; the frame's RecalcLayout then gives or takes its
// height. The button's click sends its command to the frame.
#pragma once

#include <windows.h>

#include "framework/CString.h"
#include "framework/DockablePane.h"

class FRAMEWORK_API CMFCCaptionBar : public CPane {
  DECLARE_DYNAMIC(CMFCCaptionBar)
public:
  enum BarElementAlignment { ALIGN_INVALID, ALIGN_LEFT, ALIGN_RIGHT, ALIGN_CENTER };

  CMFCCaptionBar() = default;
  ~CMFCCaptionBar() override;

  // nHeight -1: the height the font and picture need. Without WS_VISIBLE
  // the bar starts hidden.
  virtual BOOL Create(DWORD dwStyle, CWnd* pParentWnd, UINT uID, int nHeight = -1,
                      BOOL bIsMessageBarMode = FALSE);
  BOOL IsMessageBarMode() const { return m_bIsMessageBarMode; }

  void SetButton(LPCWSTR lpszLabel, UINT uiCmdUI, BarElementAlignment btnAlignment = ALIGN_LEFT,
                 BOOL bHasDropDownArrow = TRUE);
  void SetButtonToolTip(LPCWSTR lpszToolTip, LPCWSTR lpszDescription = nullptr);
  void RemoveButton();
  CString GetButtonText() const { return m_strButton; }
  UINT GetButtonCommand() const { return m_uiBtnID; }
  CString GetButtonToolTip() const { return m_strButtonToolTip; }
  CString GetButtonDescription() const { return m_strButtonDescription; }

  void SetText(const CString& strText, BarElementAlignment textAlignment = ALIGN_RIGHT);
  CString GetText() const { return m_strText; }
  BarElementAlignment GetTextAlignment() const { return m_textAlignment; }
  void RemoveText();

  // The bitmap is found through the resource chain; clrTransparent is drawn
  // as the bar's background. Stretch fills the bar's height.
  void SetBitmap(UINT uiBmpResID, COLORREF clrTransparent, BOOL bStretch = FALSE,
                 BarElementAlignment bmpAlignment = ALIGN_RIGHT);
  // The bar keeps a copy of the bitmap.
  void SetBitmap(HBITMAP hBitmap, COLORREF clrTransparent, BOOL bStretch = FALSE,
                 BarElementAlignment bmpAlignment = ALIGN_RIGHT);
  void RemoveBitmap();
  BOOL HasBitmap() const { return m_hBitmap != nullptr; }
  void SetImageToolTip(LPCWSTR lpszToolTip, LPCWSTR lpszDescription = nullptr);
  CString GetImageToolTip() const { return m_strImageToolTip; }
  CString GetImageDescription() const { return m_strImageDescription; }

  // Where the parts lie in the bar's client (empty when absent).
  CRect GetButtonRect() const { return m_rectButton; }
  CRect GetImageRect() const { return m_rectImage; }
  CRect GetTextRect() const { return m_rectText; }
  CRect GetCloseRect() const { return m_rectClose; }
  // The bar's fixed background colour.
  static COLORREF GetBackgroundColor();

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void AdjustLayout() override;
  BOOL AllowShowOnList() const override { return FALSE; }
  virtual void RecalcLayout();

protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnPaint();
  BOOL OnEraseBkgnd(CDC* pDC);
  LRESULT OnPrintClient(WPARAM wParam, LPARAM lParam);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnCaptureChanged(CWnd* pWnd);

  void Draw(HDC hDC);
  void UpdateToolTips();
  int TextWidth(const CString& text) const;

  BOOL m_bIsMessageBarMode = FALSE;
  int m_nHeightWanted = -1;
  HFONT m_hFont = nullptr;
  HWND m_hWndToolTip = nullptr;

  CString m_strButton;
  UINT m_uiBtnID = 0;
  BarElementAlignment m_btnAlignment = ALIGN_LEFT;
  BOOL m_bBtnHasDropDownArrow = FALSE;
  CString m_strButtonToolTip;
  CString m_strButtonDescription;

  CString m_strText;
  BarElementAlignment m_textAlignment = ALIGN_RIGHT;

  HBITMAP m_hBitmap = nullptr;
  CSize m_sizeBitmap;
  COLORREF m_clrTransparent = RGB(255, 255, 255);
  BOOL m_bStretch = FALSE;
  BarElementAlignment m_bmpAlignment = ALIGN_RIGHT;
  CString m_strImageToolTip;
  CString m_strImageDescription;

  CRect m_rectButton;
  CRect m_rectImage;
  CRect m_rectText;
  CRect m_rectClose;
  // What the mouse went down on: 1 the button, 2 the close box.
  int m_nPressed = 0;

  DECLARE_MESSAGE_MAP()
};
