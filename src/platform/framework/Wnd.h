// CWnd: a C++ object bound to a window handle. Messages of a window created
// or subclassed through CWnd reach the object's virtual WindowProc, which
// routes commands and notifications (OnCommand, OnNotify, reflection to the
// child that sent them) and looks everything else up in the message table.
#pragma once

#include <windows.h>
#include <commctrl.h>
#include <shellapi.h>

#include "framework/CString.h"
#include "framework/Geometry.h"
#include "framework/MessageMap.h"

// The system's GetNextWindow is a two-argument macro, which would hide the
// member of the same name; the function takes its place.
#ifdef GetNextWindow
#undef GetNextWindow
inline HWND GetNextWindow(HWND hWnd, UINT wCmd) { return ::GetWindow(hWnd, wCmd); }
#endif

class CDataExchange;
class CDC;
class CFont;
class CMenu;
class CRgn;
class CScrollBar;
class CFrameWnd;
struct CCreateContext;  // frames and views

// Flags of CWnd::m_nFlags.
#define WF_TOOLTIPS 0x0001       // EnableToolTips was called
#define WF_MODALLOOP 0x0008      // RunModalLoop is running
#define WF_CONTINUEMODAL 0x0010  // the modal loop goes on

// Flags of RunModalLoop.
#define MLF_NOIDLEMSG 0x0001
#define MLF_NOKICKIDLE 0x0002
#define MLF_SHOWONIDLE 0x0004

class FRAMEWORK_API CWnd : public CCmdTarget {
  DECLARE_DYNAMIC(CWnd)
public:
  CWnd() = default;
  // Destroys a window the object still owns.
  ~CWnd() override;

  HWND m_hWnd = nullptr;

  // Insert-after values of SetWindowPos.
  static const CWnd wndTop;
  static const CWnd wndBottom;
  static const CWnd wndTopMost;
  static const CWnd wndNoTopMost;

  operator HWND() const { return m_hWnd; }
  bool operator==(const CWnd& wnd) const { return wnd.m_hWnd == m_hWnd; }
  bool operator!=(const CWnd& wnd) const { return wnd.m_hWnd != m_hWnd; }
  // The handle, or null when called through a null pointer.
  HWND GetSafeHwnd() const;

  // ---- Handle maps --------------------------------------------------------
  // The object bound to the handle; for a window without one, a temporary
  // object that lives until DeleteTempMap runs on this thread (the message
  // loop's idle step).
  static CWnd* FromHandle(HWND hWnd);
  // The object bound to the handle through Attach, creation or subclassing, or null.
  static CWnd* FromHandlePermanent(HWND hWnd);
  // Deletes the calling thread's temporary objects.
  static void DeleteTempMap();

  BOOL Attach(HWND hWndNew);
  HWND Detach();

  // Binds the object to an existing window and routes its messages through
  // the object (the window's own procedure handles what the table leaves).
  BOOL SubclassWindow(HWND hWnd);
  BOOL SubclassDlgItem(UINT nID, CWnd* pParent);
  // Gives the window its own procedure back and unbinds the object.
  HWND UnsubclassWindow();

  // ---- Creation and destruction ---------------------------------------------
  // Creates a child window (WS_CHILD is always added). A null class name
  // means the framework's plain class.
  virtual BOOL Create(LPCWSTR lpszClassName, LPCWSTR lpszWindowName, DWORD dwStyle,
                      const RECT& rect, CWnd* pParentWnd, UINT nID,
                      CCreateContext* pContext = nullptr);
  // Creates the window and binds it to this object before its first message.
  // hWndParent may be HWND_MESSAGE for a message-only window.
  virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle, int x, int y, int nWidth, int nHeight, HWND hWndParent,
                        HMENU nIDorHMenu, LPVOID lpParam = nullptr);
  virtual BOOL CreateEx(DWORD dwExStyle, LPCWSTR lpszClassName, LPCWSTR lpszWindowName,
                        DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID,
                        LPVOID lpParam = nullptr);
  virtual BOOL DestroyWindow();

  // ---- Messages -------------------------------------------------------------
  BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
  // Sends to every child (bDeep: and their children), or only to children
  // bound to an object.
  void SendMessageToDescendants(UINT message, WPARAM wParam = 0, LPARAM lParam = 0,
                                BOOL bDeep = TRUE, BOOL bOnlyPerm = FALSE);
  // Called by the message loop for every message aimed at this window or a
  // descendant before it is dispatched; TRUE consumes it. The base relays
  // mouse messages to the tooltips of EnableToolTips.
  virtual BOOL PreTranslateMessage(MSG* pMsg);
  // Offers the message to the PreTranslateMessage of its window and of every
  // window above it (parents, then owners), up to hWndStop included.
  static BOOL WalkPreTranslateTree(HWND hWndStop, MSG* pMsg);
  BOOL IsDialogMessage(LPMSG lpMsg);
  // Runs the system's dialog keyboard interface for key and mouse messages.
  BOOL PreTranslateInput(LPMSG lpMsg);
  int MessageBox(LPCWSTR lpszText, LPCWSTR lpszCaption = nullptr, UINT nType = MB_OK);

  // ---- Commands and notifications ------------------------------------------
  // The control sent a notification to its parent: reflect it to the
  // control's own table. TRUE when the control consumed it.
  virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // The reflection itself: WM_COMMAND and WM_NOTIFY go through OnCmdMsg with
  // the reflected codes, other messages through the table under
  // WM_REFLECT_BASE + message.
  BOOL ReflectChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  // Offers a child's notification to the child's object first.
  static BOOL ReflectMessage(HWND hWndChild, UINT message, WPARAM wParam, LPARAM lParam,
                             LRESULT* pResult);

  // The message the calling thread is dispatching now (the innermost one),
  // or null outside any window's handling.
  static const MSG* GetCurrentMessage();

  // ---- Modal loops ----------------------------------------------------------
  // Pumps messages (with pre-translation) until EndModalLoop or a WM_QUIT,
  // which is posted again. Returns the result given to EndModalLoop, -1 on
  // WM_QUIT.
  int RunModalLoop(DWORD dwFlags = 0);
  virtual BOOL ContinueModal();
  virtual void EndModalLoop(int nResult);
  // The end of a modal run (dialogs and property sheets): hides the window,
  // ends the loop's state, enables the owner again when the run disabled it,
  // hands it the activation and destroys the window.
  void EndModalState(HWND hWndOwner, bool ownerDisabled);

  // ---- Data exchange --------------------------------------------------------
  // Transfers data between member variables and controls (DoDataExchange):
  // FALSE when a value did not validate; the user has been told, the focus
  // is on the control and the variables keep their previous values.
  BOOL UpdateData(BOOL bSaveAndValidate = TRUE);

  // ---- Geometry -------------------------------------------------------------
  void GetWindowRect(LPRECT lpRect) const;
  void GetClientRect(LPRECT lpRect) const;
  void MoveWindow(int x, int y, int nWidth, int nHeight, BOOL bRepaint = TRUE);
  void MoveWindow(LPCRECT lpRect, BOOL bRepaint = TRUE);
  BOOL SetWindowPos(const CWnd* pWndInsertAfter, int x, int y, int cx, int cy, UINT nFlags);
  BOOL GetWindowPlacement(WINDOWPLACEMENT* lpwndpl) const;
  BOOL SetWindowPlacement(const WINDOWPLACEMENT* lpwndpl);
  void ClientToScreen(LPPOINT lpPoint) const;
  void ClientToScreen(LPRECT lpRect) const;
  void ScreenToClient(LPPOINT lpPoint) const;
  void ScreenToClient(LPRECT lpRect) const;
  void MapWindowPoints(CWnd* pwndTo, LPPOINT lpPoint, UINT nCount) const;
  void MapWindowPoints(CWnd* pwndTo, LPRECT lpRect) const;
  // Centres on the alternate owner, else the parent or owner, else the work area.
  void CenterWindow(CWnd* pAlternateOwner = nullptr);
  BOOL IsIconic() const;
  BOOL IsZoomed() const;
  // The child of this window that contains the client point, or this window.
  CWnd* ChildWindowFromPoint(POINT point, UINT nFlags = CWP_ALL) const;
  static CWnd* WindowFromPoint(POINT point);

  // ---- Styles -----------------------------------------------------------------
  DWORD GetStyle() const;
  DWORD GetExStyle() const;
  // Removes, then adds style bits; nFlags non-zero also calls SetWindowPos
  // with them (SWP_FRAMECHANGED and friends) so the frame follows.
  BOOL ModifyStyle(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);
  BOOL ModifyStyleEx(DWORD dwRemove, DWORD dwAdd, UINT nFlags = 0);

  // ---- Text -------------------------------------------------------------------
  void SetWindowText(LPCWSTR lpszString);
  int GetWindowText(LPWSTR lpszStringBuf, int nMaxCount) const;
  void GetWindowText(CString& rString) const;
  int GetWindowTextLength() const;
  void SetDlgItemText(int nID, LPCWSTR lpszString);
  int GetDlgItemText(int nID, LPWSTR lpStr, int nMaxCount) const;
  int GetDlgItemText(int nID, CString& rString) const;
  void SetDlgItemInt(int nID, UINT nValue, BOOL bSigned = TRUE);
  UINT GetDlgItemInt(int nID, BOOL* lpTrans = nullptr, BOOL bSigned = TRUE) const;
  void CheckDlgButton(int nIDButton, UINT nCheck);
  UINT IsDlgButtonChecked(int nIDButton) const;
  void CheckRadioButton(int nIDFirstButton, int nIDLastButton, int nIDCheckButton);
  int GetCheckedRadioButton(int nIDFirstButton, int nIDLastButton) const;
  LRESULT SendDlgItemMessage(int nID, UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;

  // ---- Icons ------------------------------------------------------------------
  HICON SetIcon(HICON hIcon, BOOL bBigIcon);
  HICON GetIcon(BOOL bBigIcon) const;

  // ---- Timers -----------------------------------------------------------------
  UINT_PTR SetTimer(UINT_PTR nIDEvent, UINT nElapse, TIMERPROC lpfnTimer = nullptr);
  BOOL KillTimer(UINT_PTR nIDEvent);

  // ---- Layered windows --------------------------------------------------------
  // The window's opacity (LWA_ALPHA) and transparent colour (LWA_COLORKEY);
  // the window needs WS_EX_LAYERED. The getter answers what was set last
  // through the setter, else what the system reports.
  BOOL SetLayeredWindowAttributes(COLORREF crKey, BYTE bAlpha, DWORD dwFlags);
  BOOL GetLayeredWindowAttributes(COLORREF* pcrKey, BYTE* pbAlpha, DWORD* pdwFlags) const;

  // ---- Focus, activation, capture ------------------------------------------
  CWnd* SetFocus();
  static CWnd* GetFocus();
  CWnd* SetActiveWindow();
  static CWnd* GetActiveWindow();
  BOOL SetForegroundWindow();
  static CWnd* GetForegroundWindow();
  void BringWindowToTop();
  CWnd* SetCapture();
  static CWnd* GetCapture();

  // ---- Menus ----------------------------------------------------------------
  CMenu* GetMenu() const;
  BOOL SetMenu(CMenu* pMenu);
  void DrawMenuBar();
  // bRevert TRUE restores the standard system menu and returns null.
  CMenu* GetSystemMenu(BOOL bRevert) const;

  // ---- Relations ------------------------------------------------------------
  CWnd* GetDlgItem(int nID) const;
  void GetDlgItem(int nID, HWND* phWnd) const;
  int GetDlgCtrlID() const;
  int SetDlgCtrlID(int nID);
  // The parent of a child window, the owner of a popup (as the system says).
  CWnd* GetParent() const;
  CWnd* SetParent(CWnd* pWndNewParent);
  // The owner set with SetOwner, else the parent.
  CWnd* GetOwner() const;
  void SetOwner(CWnd* pOwnerWnd);
  // The window at the top of the chain of parents and owners.
  CWnd* GetTopLevelParent() const;
  // The nearest frame window above this one (an MDI child before its main
  // frame), or null.
  CFrameWnd* GetParentFrame() const;
  // The parent of a child window, the owner of a popup.
  CWnd* GetParentOwner() const;
  CWnd* GetWindow(UINT nCmd) const;
  CWnd* GetNextWindow(UINT nFlag = GW_HWNDNEXT) const;
  CWnd* GetTopWindow() const;
  CWnd* GetLastActivePopup() const;
  CWnd* GetNextDlgTabItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  CWnd* GetNextDlgGroupItem(CWnd* pWndCtl, BOOL bPrevious = FALSE) const;
  // The descendant with that id (bOnlyPerm: bound to an object), or null.
  CWnd* GetDescendantWindow(int nID, BOOL bOnlyPerm = FALSE) const;
  BOOL IsChild(const CWnd* pWnd) const;
  static CWnd* GetDesktopWindow();
  static CWnd* FindWindow(LPCWSTR lpszClassName, LPCWSTR lpszWindowName);

  // ---- Visibility, enabling, painting ---------------------------------------
  BOOL ShowWindow(int nCmdShow);
  BOOL IsWindowVisible() const;
  BOOL EnableWindow(BOOL bEnable = TRUE);
  BOOL IsWindowEnabled() const;
  void Invalidate(BOOL bErase = TRUE);
  void InvalidateRect(LPCRECT lpRect, BOOL bErase = TRUE);
  void ValidateRect(LPCRECT lpRect);
  void UpdateWindow();
  BOOL RedrawWindow(LPCRECT lpRectUpdate = nullptr, CRgn* prgnUpdate = nullptr,
                    UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
  // A device context of the client area (GetDC) or of the whole window, as
  // a temporary object; the caller gives it back with ReleaseDC.
  CDC* GetDC();
  CDC* GetWindowDC();
  int ReleaseDC(CDC* pDC);

  // ---- Fonts ----------------------------------------------------------------
  // The font stays owned by the caller and must outlive its use by the window.
  void SetFont(CFont* pFont, BOOL bRedraw = TRUE);
  // The window's font (a temporary object), or null for the system font.
  CFont* GetFont() const;

  // ---- Tooltips ---------------------------------------------------------------
  // Shows the framework's tooltips over this window: OnToolHitTest names the
  // tool under the mouse and its text is asked for with TTN_NEEDTEXT, sent
  // to this window (ON_NOTIFY_EX_RANGE(TTN_NEEDTEXTW, 0, 0xFFFF, ...)).
  BOOL EnableToolTips(BOOL bEnable = TRUE);
  // The tool at the client point: fills pTI and returns its id, -1 for none.
  // The base names the child window under the point, by its handle.
  virtual INT_PTR OnToolHitTest(CPoint point, TOOLINFOW* pTI) const;
  void CancelToolTips(BOOL bKeys = FALSE);

  // ---- Dropped files ----------------------------------------------------------
  // Whether files dropped from the shell reach the window (WM_DROPFILES,
  // ON_WM_DROPFILES); a window that does not accept them never sees one.
  void DragAcceptFiles(BOOL bAccept = TRUE);

  // ---- Default message handlers ---------------------------------------------
  // Targets of the ON_WM_ entries; each runs the system's handling.
  void OnTimer(UINT_PTR nIDEvent);
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnDestroy();
  void OnClose();
  void OnPaint();
  void OnCancelMode();
  void OnSize(UINT nType, int cx, int cy);
  void OnMove(int x, int y);
  void OnMoving(UINT fwSide, LPRECT pRect);
  void OnSizing(UINT fwSide, LPRECT pRect);
  void OnGetMinMaxInfo(MINMAXINFO* lpMMI);
  void OnActivate(UINT nState, CWnd* pWndOther, BOOL bMinimized);
  void OnLButtonDown(UINT nFlags, CPoint point);
  void OnLButtonUp(UINT nFlags, CPoint point);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDown(UINT nFlags, CPoint point);
  void OnRButtonUp(UINT nFlags, CPoint point);
  void OnRButtonDblClk(UINT nFlags, CPoint point);
  void OnMouseMove(UINT nFlags, CPoint point);
  int OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message);
  BOOL OnMouseWheel(UINT nFlags, short zDelta, CPoint pt);
  LRESULT OnNcHitTest(CPoint point);
  void OnSetFocus(CWnd* pOldWnd);
  void OnKillFocus(CWnd* pNewWnd);
  void OnCaptureChanged(CWnd* pWnd);
  void OnContextMenu(CWnd* pWnd, CPoint pos);
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
  void OnSysCommand(UINT nID, LPARAM lParam);
  void OnShowWindow(BOOL bShow, UINT nStatus);
  void OnEnable(BOOL bEnable);
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message);
  void OnDrawItem(int nIDCtl, LPDRAWITEMSTRUCT lpDrawItemStruct);
  void OnMeasureItem(int nIDCtl, LPMEASUREITEMSTRUCT lpMeasureItemStruct);
  void OnInitMenuPopup(CMenu* pPopupMenu, UINT nIndex, BOOL bSysMenu);
  UINT OnGetDlgCode();
  BOOL OnEraseBkgnd(CDC* pDC);
  HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
  HBRUSH CtlColor(CDC* pDC, UINT nCtlColor);
  void OnHScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar);
  // Gives the handle back (DragFinish): nobody took the files.
  void OnDropFiles(HDROP hDropInfo);

  UINT m_nFlags = 0;  // WF_ flags

protected:
  virtual BOOL PreCreateWindow(CREATESTRUCTW& cs);
  // The DDX_ and DDV_ calls of the window; the base exchanges nothing.
  virtual void DoDataExchange(CDataExchange* pDX);
  // The window is bound now; called by SubclassWindow and by creation
  // before the window's procedure is replaced.
  virtual void PreSubclassWindow();
  // Called after the window's last message; the object is unbound by then.
  virtual void PostNcDestroy();

  virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // Dispatches through the routing and the message table; FALSE when
  // nothing handles the message.
  virtual BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult);
  virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
  // The default handling of the message being dispatched now.
  LRESULT Default();

  // WM_COMMAND: a control's notification is offered to the control first,
  // then the command goes through OnCmdMsg. A menu or accelerator command
  // whose update handler disabled it is dropped.
  virtual BOOL OnCommand(WPARAM wParam, LPARAM lParam);
  // WM_NOTIFY: offered to the sending control first, then through OnCmdMsg.
  virtual BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult);

  // Window procedure the window had before it was bound (its class's).
  WNDPROC m_pfnSuper = nullptr;
  HWND m_hWndOwner = nullptr;
  int m_nModalResult = 0;

  DECLARE_MESSAGE_MAP()

private:
  // The insert-after constants: objects that only carry a special handle.
  explicit CWnd(HWND hWndSpecial) : m_hWnd(hWndSpecial), m_bSpecial(true) {}
  bool m_bSpecial = false;

  friend LRESULT CALLBACK AfxWndProc(HWND, UINT, WPARAM, LPARAM);
  friend LRESULT CALLBACK AfxCbtFilterHook(int, WPARAM, LPARAM);
  void FinishNcDestroy();
  void FilterToolTipMessage(MSG* pMsg);
};

// The framework's window procedure, installed on every window bound by
// creation or subclassing.
FRAMEWORK_API LRESULT CALLBACK AfxWndProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam);

// Registers (once) a window class with the given style, cursor, background
// and icon whose procedure is the default one, and returns its generated
// name. The name stays valid for the life of the process. Throws
// CResourceException when the system refuses the class (CreateEx turns one
// thrown while a window is prepared into a failed creation).
FRAMEWORK_API LPCWSTR AfxRegisterWndClass(UINT nClassStyle, HCURSOR hCursor = nullptr,
                                          HBRUSH hbrBackground = nullptr, HICON hIcon = nullptr);

// The help routes: WM_COMMANDHELP (with the help context) goes to the window,
// then to its parents and owners, until one answers TRUE; WM_HELPHITTEST
// (with the screen point in each window's client coordinates) likewise
// until one answers a help context other than 0, which is returned.
FRAMEWORK_API BOOL AfxRouteCommandHelp(HWND hWnd, LPARAM lHelpContext);
FRAMEWORK_API LRESULT AfxRouteHelpHitTest(HWND hWnd, POINT ptScreen);

// Number of windows bound to objects (permanent) or with a temporary object
// of the thread (0: the calling thread); for leak checks.
FRAMEWORK_API size_t AfxGetHandleMapCount(bool temporary, DWORD threadId = 0);

// The owner the framework gives a modal window or message box: the given
// window, else the main window; a child is replaced by its top-level parent.
// Without a given window the last active popup of that owner is taken (a
// box opened over a modeless dialog belongs to the dialog).
FRAMEWORK_API HWND AfxGetSafeOwner(CWnd* pParent);

// The main window of the calling thread's framework thread object (the
// application object on its own thread), or null.
FRAMEWORK_API CWnd* AfxGetMainWnd();
