// Toolbars: CMFCToolBar is a pane over the system's toolbar control that
// loads its buttons from a TOOLBAR resource with cold and hot images,
// sends the commands of its buttons to its owner and follows the owner's
// update handlers (or, not via the frame, its owner's); CMFCToolBarButton,
// CMFCToolBarMenuButton and CMFCToolBarEditBoxButton are its buttons,
// CMFCToolBarImages the image strips (shared, or locked with one toolbar),
// CMFCPopupMenu the menus the framework opens.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "framework/CString.h"
#include "framework/Controls.h"
#include "framework/DockablePane.h"
#include "framework/Object.h"

class CDC;
class CMFCToolBar;
class CMFCPopupMenu;

#ifndef RT_TOOLBAR
#define RT_TOOLBAR MAKEINTRESOURCE(241)
#endif

// Button styles (CMFCToolBarButton::m_nStyle).
#define TBBS_BUTTON 0x0000
#define TBBS_SEPARATOR 0x0001
#define TBBS_CHECKBOX 0x0002
#define TBBS_CHECKED 0x0100
#define TBBS_PRESSED 0x0200
#define TBBS_DISABLED 0x0400

#define AFX_DEFAULT_TOOLBAR_STYLE (WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_GRIPPER | CBRS_HIDE_INPLACE)

// The content of a TOOLBAR resource: the image width and height and one
// command id per item (0 for a separator). Read in the usual layout
// (16-bit version 1, width, height, count, items) and in the one of the
// GNU resource compiler (32-bit width, height, count, items, no version).
// FALSE for anything cut short or of another version.
FRAMEWORK_API BOOL AfxReadToolBarResource(const void* pData, DWORD nSize, CSize* pImageSize,
                                          std::vector<UINT>* pCommands);

// Drawing state between PrepareDrawImage and EndDrawImage.
struct CAfxDrawState {
  HIMAGELIST hImageList = nullptr;
};

class FRAMEWORK_API CMFCToolBarImages : public CObject {
  DECLARE_DYNAMIC(CMFCToolBarImages)
public:
  CMFCToolBarImages() = default;
  ~CMFCToolBarImages() override;

  // Images of the set size cut from a bitmap strip found through the
  // resource chain (or in hinstRes); bAdd appends to the images there are.
  // The transparent colour (light grey unless set) shows the background.
  BOOL Load(UINT uiResID, HINSTANCE hinstRes = nullptr, BOOL bAdd = FALSE);
  // Appends the strip of a bitmap handle; the first image's index or -1.
  int AddImage(HBITMAP hbmp);
  void SetImageSize(SIZE sizeImage, BOOL bUpdateCount = FALSE);
  CSize GetImageSize() const { return m_sizeImage; }
  void SetTransparentColor(COLORREF clrTransparent) { m_clrTransparent = clrTransparent; }
  int GetCount() const;
  BOOL IsValid() const { return m_hImageList != nullptr; }
  HIMAGELIST GetImageList() const { return m_hImageList; }
  void Clear();

  BOOL PrepareDrawImage(CAfxDrawState& ds, CSize sizeImageDest = CSize(0, 0), BOOL bFadeInactive = FALSE);
  void EndDrawImage(CAfxDrawState& ds);
  // Draws one image; a disabled one greyed.
  BOOL Draw(CDC* pDC, int x, int y, int iImage, BOOL bHilite = FALSE, BOOL bDisabled = FALSE);

private:
  HIMAGELIST m_hImageList = nullptr;
  CSize m_sizeImage{16, 15};
  COLORREF m_clrTransparent = RGB(192, 192, 192);
};

class FRAMEWORK_API CMFCToolBarButton : public CObject {
  DECLARE_SERIAL(CMFCToolBarButton)
public:
  CMFCToolBarButton();
  CMFCToolBarButton(UINT uiID, int iImage, LPCWSTR lpszText = nullptr, BOOL bUserButton = FALSE,
                    BOOL bLocked = FALSE);
  ~CMFCToolBarButton() override;

  UINT m_nID = 0;
  UINT m_nStyle = TBBS_BUTTON;
  CString m_strText;
  BOOL m_bText = FALSE;
  BOOL m_bImage = TRUE;
  BOOL m_bUserButton = FALSE;
  BOOL m_bLocked = FALSE;

  int GetImage() const { return m_iImage; }
  void SetImage(int iImage) { m_iImage = iImage; }
  BOOL IsSeparator() const { return (m_nStyle & TBBS_SEPARATOR) != 0; }
  // Where the toolbar shows the button (its client coordinates).
  const CRect& Rect() const { return m_rect; }

  // Takes the other button's content; derived buttons copy theirs too.
  virtual void CopyFrom(const CMFCToolBarButton& src);
  // Draws the button's image (and text) into the rectangle.
  virtual void OnDraw(CDC* pDC, const CRect& rect, CMFCToolBarImages* pImages, BOOL bHorz = TRUE,
                      BOOL bCustomizeMode = FALSE, BOOL bHighlight = FALSE, BOOL bDrawBorder = TRUE,
                      BOOL bGrayDisabledButtons = TRUE);
  // The button was clicked on the toolbar; TRUE when it handled the click
  // itself (the command is not sent then).
  virtual BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE);
  // The toolbar's control was made again (null: it is going); a button
  // with a window of its own makes it there.
  virtual void OnChangeParentWnd(CWnd* pWndParent);
  // The button's rectangle changed; a window of its own follows it.
  virtual void OnMove();

protected:
  friend class CMFCToolBar;
  int m_iImage = -1;
  CRect m_rect;
  CMFCToolBar* m_pToolBar = nullptr;
};

// A button that opens a menu; its commands go to the toolbar's owner.
class FRAMEWORK_API CMFCToolBarMenuButton : public CMFCToolBarButton {
  DECLARE_SERIAL(CMFCToolBarMenuButton)
public:
  CMFCToolBarMenuButton();
  // The menu is copied.
  CMFCToolBarMenuButton(UINT uiID, HMENU hMenu, int iImage, LPCWSTR lpszText = nullptr,
                        BOOL bUserButton = FALSE);
  ~CMFCToolBarMenuButton() override;

  // A copy of the button's menu that the caller destroys, or null.
  HMENU CreateMenu() const;
  void CopyFrom(const CMFCToolBarButton& src) override;
  // Opens the popup (OpenPopupMenu) and shows it once that returned.
  BOOL OnClick(CWnd* pWnd, BOOL bDelay = TRUE) override;
  // Makes the popup of a copy of the menu under the button (GetPopupMenu);
  // it shows when this returns, so a derived button may insert items into
  // it first. FALSE without a menu.
  virtual BOOL OpenPopupMenu(CWnd* pWnd = nullptr);
  CMFCPopupMenu* GetPopupMenu() const { return m_pPopupMenu; }

protected:
  HMENU m_hMenu = nullptr;
  CMFCPopupMenu* m_pPopupMenu = nullptr;
};

// A button that holds an edit box of the given width (the toolbar keeps
// its room free); the edit box has the button's id and style.
class FRAMEWORK_API CMFCToolBarEditBoxButton : public CMFCToolBarButton {
  DECLARE_SERIAL(CMFCToolBarEditBoxButton)
public:
  CMFCToolBarEditBoxButton();
  CMFCToolBarEditBoxButton(UINT uiID, int iImage, DWORD dwStyle = ES_AUTOHSCROLL, int iWidth = 0);
  ~CMFCToolBarEditBoxButton() override;

  // The edit box while the button is on a toolbar with a window, else null.
  CEdit* GetEditBox() const;
  int GetWidth() const { return m_iWidth; }
  DWORD GetEditStyle() const { return m_dwStyle; }
  // The text, kept over a rebuilt control.
  void SetContents(const CString& strContents);
  CString GetContents() const;

  void CopyFrom(const CMFCToolBarButton& src) override;
  void OnChangeParentWnd(CWnd* pWndParent) override;
  void OnMove() override;

protected:
  DWORD m_dwStyle = ES_AUTOHSCROLL;
  int m_iWidth = 150;
  CString m_strContents;
  CEdit* m_pWndEdit = nullptr;
};

class FRAMEWORK_API CMFCBaseToolBar : public CPane {
  DECLARE_DYNAMIC(CMFCBaseToolBar)
public:
  CMFCBaseToolBar() = default;
};

class FRAMEWORK_API CMFCToolBar : public CMFCBaseToolBar {
  DECLARE_DYNCREATE(CMFCToolBar)
public:
  CMFCToolBar() = default;
  ~CMFCToolBar() override;

  BOOL Create(CWnd* pParentWnd, DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE, UINT nID = AFX_IDW_TOOLBAR);
  // dwCtrlStyle: styles of the toolbar control (TBSTYLE_FLAT ...).
  BOOL CreateEx(CWnd* pParentWnd, DWORD dwCtrlStyle = TBSTYLE_FLAT,
                DWORD dwStyle = AFX_DEFAULT_TOOLBAR_STYLE, CRect rcBorders = CRect(1, 1, 1, 1),
                UINT nID = AFX_IDW_TOOLBAR);

  // The buttons of the TOOLBAR resource, with the images of bitmap
  // uiColdResID (the resource's own id when 0) and the hot images of
  // uiHotResID; both are found through the resource chain.
  virtual BOOL LoadToolBar(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0,
                           BOOL bLocked = FALSE, UINT uiDisabledResID = 0,
                           UINT uiMenuDisabledResID = 0, UINT uiHotResID = 0);

  // The images all toolbars share (buttons keep indices into them).
  static CMFCToolBarImages* GetImages();
  static CMFCToolBarImages* GetHotImages();
  // Registers the pictures of a TOOLBAR resource for menu commands: its
  // bitmap (uiColdResID, else the resource's own, else uiBmpResID) and the
  // hot pictures of uiBmpResID join the shared collections, and each of its
  // commands keeps the index of its picture (GetCommandImage).
  static BOOL AddToolBarForImageCollection(UINT uiResID, UINT uiBmpResID = 0, UINT uiColdResID = 0,
                                           UINT uiMenuResID = 0, UINT uiDisabledResID = 0,
                                           UINT uiMenuDisabledResID = 0);
  // The shared picture registered for the command, or -1.
  static int GetCommandImage(UINT uiCmd);
  // Locked images belong to this toolbar alone (LoadToolBar or LoadBitmap
  // with bLocked), of the size its resource names.
  BOOL IsLocked() const { return m_bLocked; }
  CMFCToolBarImages* GetLockedImages() { return &m_ImagesLocked; }
  void CleanUpLockedImages();
  // Replaces the images: with bLocked the toolbar's own, else a strip
  // added to the shared collection.
  virtual BOOL LoadBitmap(UINT uiResID, UINT uiColdResID = 0, UINT uiMenuResID = 0, BOOL bLocked = FALSE,
                          UINT uiDisabledResID = 0, UINT uiMenuDisabledResID = 0);

  // TRUE (the default): at idle the buttons ask the frame's update
  // handlers. FALSE: they ask the owner's (SetOwner), which also gets the
  // clicks, so a pane serves the toolbar it holds.
  void SetRouteCommandsViaFrame(BOOL bValue) { m_bRouteCommandsViaFrame = bValue; }
  BOOL GetRouteCommandsViaFrame() const { return m_bRouteCommandsViaFrame; }

  int GetCount() const { return static_cast<int>(m_buttons.size()); }
  CMFCToolBarButton* GetButton(int iIndex) const;
  int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
  UINT GetItemID(int nIndex) const;
  void GetItemRect(int nIndex, LPRECT lpRect) const;
  UINT GetButtonStyle(int nIndex) const;
  void SetButtonStyle(int nIndex, UINT nStyle);
  // Copies the button (its run-time class makes the copy); the index or -1.
  int InsertButton(const CMFCToolBarButton& button, INT_PTR iInsertAt = -1);
  int InsertSeparator(INT_PTR iInsertAt = -1);
  // Every button with the command (the first alone unless bAll) becomes a
  // copy of the button, made by its run-time class; how many were replaced.
  int ReplaceButton(UINT uiCmd, const CMFCToolBarButton& button, BOOL bAll = FALSE);
  BOOL RemoveButton(int iIndex);
  void RemoveAllButtons();

  // Asks the target's update handlers for every button; bDisableIfNoHndler
  // disables buttons no handler serves. Runs at idle time against the
  // owner when it is a frame, else against the parent frame.
  virtual void OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler);
  // Whether the toolbar is listed among the frame's toolbars.
  virtual BOOL AllowShowOnList() const override { return TRUE; }
  // A tooltip text of the toolbar's own; FALSE takes the command's string
  // (the part after '\n' when it has one).
  virtual BOOL OnUserToolTip(CMFCToolBarButton* pButton, CString& strTTText) const;

  CSize CalcFixedLayout(BOOL bStretch, BOOL bHorz) override;
  void AdjustLayout() override;

protected:
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  LRESULT OnIdleUpdateCmdUI(WPARAM wParam, LPARAM lParam);
  // Gives the control the buttons and images again.
  void RebuildControl();
  void UpdateButtonRects();
  CWnd* CommandTarget() const;
  BOOL NeedToolTipText(NMHDR* pNMHDR);
  // The update handlers of the target (a frame or the owner) for every button.
  void UpdateButtonsFrom(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
  BOOL LoadLockedStrips(UINT uiColdResID, UINT uiHotResID);
  static BOOL LoadSharedStrips(CSize imageSize, UINT coldId, UINT uiHotResID, int& first);

  std::vector<CMFCToolBarButton*> m_buttons;
  BOOL m_bLocked = FALSE;
  BOOL m_bRouteCommandsViaFrame = TRUE;
  CMFCToolBarImages m_ImagesLocked;
  CMFCToolBarImages m_HotImagesLocked;
  CString m_strTipText;

  DECLARE_MESSAGE_MAP()
};

// The command ids of a popup menu in their order (the menu's bar).
class FRAMEWORK_API CMFCPopupMenuBar : public CObject {
  DECLARE_DYNAMIC(CMFCPopupMenuBar)
public:
  CMFCPopupMenuBar() = default;
  // The position of the item with the command, or -1.
  int CommandToIndex(UINT nIDFind, int iIndexFirst = 0) const;
  int GetCount() const { return static_cast<int>(m_commands.size()); }
  UINT GetItemID(int nIndex) const;

private:
  friend class CMFCPopupMenu;
  std::vector<UINT> m_commands;
};

// A popup menu opened by the framework. Made with new: Create shows the
// menu, sends the chosen command and deletes the object.
class FRAMEWORK_API CMFCPopupMenu : public CWnd {
  DECLARE_DYNAMIC(CMFCPopupMenu)
public:
  CMFCPopupMenu() = default;

  // Shows hMenu (which stays the caller's) at the screen point. The main
  // frame's OnShowPopupMenu may refuse it. The command goes to pWndParent
  // when bOwnMessage is set, else to the main window. FALSE when nothing
  // was shown; the object is gone either way.
  virtual BOOL Create(CWnd* pWndParent, int x, int y, HMENU hMenu, BOOL bLocked = FALSE,
                      BOOL bOwnMessage = FALSE);

  CMFCPopupMenuBar* GetMenuBar() { return &m_bar; }
  HMENU GetHMenu() const { return m_hMenu; }

  // Before it shows (a menu button's OpenPopupMenu): an item with the
  // button's command and text at the position (-1: at the end); the
  // position or -1.
  int InsertItem(const CMFCToolBarMenuButton& button, int iInsertAt = -1);
  // Takes the items into the menu's bar again.
  void RecalcLayout(BOOL bNotify = TRUE);

  // The two steps of Create: the popup of a menu it owns from here on,
  // and showing it (which ends with the object gone).
  BOOL Prepare(CWnd* pWndParent, int x, int y, HMENU hMenuOwned, BOOL bOwnMessage);
  BOOL ShowPrepared();

private:
  CMFCPopupMenuBar m_bar;
  HMENU m_hMenu = nullptr;
  bool m_bOwnsMenu = false;
  CWnd* m_pParent = nullptr;
  CPoint m_ptShow;
  BOOL m_bOwnMessage = FALSE;
};
