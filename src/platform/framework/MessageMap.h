// Message-table entries of windows: the window messages, commands and
// notifications a class lists between BEGIN_MESSAGE_MAP and END_MESSAGE_MAP
// (CmdTarget.h), and CCmdUI, through which update handlers set the state of
// menu items and controls.
#pragma once

#include <windows.h>
#include <commctrl.h>

#include "framework/CmdTarget.h"
#include "framework/Geometry.h"
#include "framework/Object.h"

class CCmdUI;
class CDC;
class CMenu;
class CScrollBar;
class CWnd;

// The code of a notification reflected to the control that sent it is
// MAKELONG(code, WM_REFLECT_BASE + WM_COMMAND or WM_NOTIFY) (see OnCmdMsg).
#define WM_REFLECT_BASE 0xBC00

// The table key of all WM_CTLCOLOR... messages (the system's old message
// number); the handler learns the kind as CTLCOLOR_BTN, CTLCOLOR_EDIT ...
#ifndef WM_CTLCOLOR
#define WM_CTLCOLOR 0x0019
#endif

// Framework messages that later parts (frames, toolbars, views) use.
#define WM_IDLEUPDATECMDUI 0x0363
#define WM_INITIALUPDATE 0x0364
#define WM_KICKIDLE 0x036A

// The framework's help messages. WM_COMMANDHELP asks a window for the help of
// the command it shows (lParam: the help context, 0 when the caller has
// none); a window that gave help answers TRUE. WM_HELPHITTEST asks for the
// help context of a client point (lParam: the point); 0 means none. Both go
// from the window they are about up through its parents until one answers
// (AfxRouteCommandHelp, AfxRouteHelpHitTest).
#define WM_COMMANDHELP 0x0365
#define WM_HELPHITTEST 0x0366

// Signature tags of table entries. New handler shapes get a new tag; the
// dispatchers (CWnd::OnWndMsg for window messages, CCmdTarget::OnCmdMsg for
// commands and notifications) convert AFX_PMSG back to the tagged type.
enum AfxSig : UINT_PTR {
  AfxSig_end = 0,  // end of a table

  // Window messages, void (CWnd::*)(...) unless noted.
  AfxSig_l_w_l,       // LRESULT (WPARAM, LPARAM)
  AfxSig_v_up,        // (UINT_PTR)                   OnTimer
  AfxSig_v_v,         // ()                           OnDestroy, OnPaint, OnClose ...
  AfxSig_i_pcs,       // int (LPCREATESTRUCT)         OnCreate
  AfxSig_v_u_ii,      // (UINT, int, int)             OnSize
  AfxSig_v_ii,        // (int, int)                   OnMove (signed coordinates)
  AfxSig_v_u_prect,   // (UINT, LPRECT)               OnMoving, OnSizing
  AfxSig_v_pmmi,      // (MINMAXINFO*)                OnGetMinMaxInfo
  AfxSig_v_u_pw_b,    // (UINT, CWnd*, BOOL)          OnActivate
  AfxSig_v_u_pt,      // (UINT, CPoint)               mouse buttons and moves
  AfxSig_b_u_s_pt,    // BOOL (UINT, short, CPoint)   OnMouseWheel
  AfxSig_l_pt,        // LRESULT (CPoint)             OnNcHitTest
  AfxSig_v_pw,        // (CWnd*)                      OnSetFocus, OnKillFocus, OnCaptureChanged
  AfxSig_v_pw_pt,     // (CWnd*, CPoint)              OnContextMenu
  AfxSig_v_u_u_u,     // (UINT, UINT, UINT)           OnKeyDown, OnKeyUp, OnChar
  AfxSig_v_u_l,       // (UINT, LPARAM)               OnSysCommand
  AfxSig_v_b_u,       // (BOOL, UINT)                 OnShowWindow
  AfxSig_v_b,         // (BOOL)                       OnEnable
  AfxSig_b_pw_u_u,    // BOOL (CWnd*, UINT, UINT)     OnSetCursor
  AfxSig_v_i_pdis,    // (int, LPDRAWITEMSTRUCT)      OnDrawItem
  AfxSig_v_i_pmis,    // (int, LPMEASUREITEMSTRUCT)   OnMeasureItem
  AfxSig_v_pm_u_b,    // (CMenu*, UINT, BOOL)         OnInitMenuPopup
  AfxSig_u_v,         // UINT ()                      OnGetDlgCode
  AfxSig_b_pdc,       // BOOL (CDC*)                  OnEraseBkgnd
  AfxSig_hbr_pdc_pw_u,  // HBRUSH (CDC*, CWnd*, UINT)  OnCtlColor
  AfxSig_hbr_pdc_u,   // HBRUSH (CDC*, UINT)          CtlColor (reflected)
  AfxSig_v_u_u_psb,   // (UINT, UINT, CScrollBar*)    OnHScroll, OnVScroll
  AfxSig_i_pw_u_u,    // int (CWnd*, UINT, UINT)      OnMouseActivate
  AfxSig_v_hdrop,     // (HDROP)                      OnDropFiles

  // Commands and notifications, void (CCmdTarget::*)(...) unless noted.
  AfxSig_cmd_v,         // ()                               ON_COMMAND, ON_BN_CLICKED, ON_CONTROL_REFLECT
  AfxSig_cmd_b,         // BOOL ()                          ON_CONTROL_REFLECT_EX
  AfxSig_cmd_u,         // (UINT id)                        ON_COMMAND_RANGE, ON_CONTROL_RANGE
  AfxSig_cmd_b_u,       // BOOL (UINT id)                   ON_COMMAND_EX
  AfxSig_cmd_ui,        // (CCmdUI*)                        ON_UPDATE_COMMAND_UI
  AfxSig_ntf_v,         // (NMHDR*, LRESULT*)               ON_NOTIFY, ON_NOTIFY_REFLECT
  AfxSig_ntf_b,         // BOOL (NMHDR*, LRESULT*)          ON_NOTIFY_REFLECT_EX
  AfxSig_ntf_u_v,       // (UINT id, NMHDR*, LRESULT*)      ON_NOTIFY_RANGE
  AfxSig_ntf_u_b,       // BOOL (UINT id, NMHDR*, LRESULT*) ON_NOTIFY_EX, ON_NOTIFY_EX_RANGE
};




// The extra data of a WM_NOTIFY routed through OnCmdMsg.
struct AFX_NOTIFY {
  LRESULT* pResult;
  NMHDR* pNMHDR;
};


// The state of one command's user-interface element (a menu item or a
// control) while update handlers run: they call Enable, SetCheck, SetRadio
// or SetText on it.
class FRAMEWORK_API CCmdUI {
public:
  CCmdUI() = default;
  virtual ~CCmdUI() = default;

  UINT m_nID = 0;
  UINT m_nIndex = 0;  // position in the menu
  CMenu* m_pMenu = nullptr;      // the menu of the item, or null
  CMenu* m_pSubMenu = nullptr;   // the popup the item opens, or null
  CWnd* m_pOther = nullptr;      // the control, when the element is no menu item
  UINT m_nIndexMax = 0;
  BOOL m_bEnableChanged = FALSE;
  BOOL m_bContinueRouting = FALSE;

  virtual void Enable(BOOL bOn = TRUE);
  virtual void SetCheck(int nCheck = 1);  // 0 clear, 1 checked, 2 indeterminate
  virtual void SetRadio(BOOL bOn = TRUE);
  virtual void SetText(LPCWSTR lpszText);

  // An update handler that calls it lets the next target answer as well.
  void ContinueRouting() { m_bContinueRouting = TRUE; }

  // Asks pTarget's update handlers; when none changed the enabled state and
  // bDisableIfNoHndler is set, the element is disabled unless pTarget has a
  // command handler for the id. TRUE when an update handler answered.
  BOOL DoUpdate(CCmdTarget* pTarget, BOOL bDisableIfNoHndler);
};


// ---------------------------------------------------------------------------
// Window messages. The casts check the handler's exact signature and that it
// is a member of a window class, then store it in the generic form. Each
// ON_WM_ macro names the handler the framework gives that message; CWnd has
// a default of each that runs the system's handling.

#define AFX_WND_ENTRY(message, sig, type, memberFxn) \
  {message, 0, 0, 0, sig, AfxToPmsg(static_cast<type>(&ThisClass::memberFxn)), nullptr},

#define AFX_MSG_ENTRY_L_W_L(message, pRegistered, memberFxn)                         \
  {message, 0, 0, 0, AfxSig_l_w_l,                                                   \
   AfxToPmsg(static_cast<LRESULT (CWnd::*)(WPARAM, LPARAM)>(&ThisClass::memberFxn)), \
   pRegistered},

// LRESULT OnMyMessage(WPARAM, LPARAM)
#define ON_MESSAGE(message, memberFxn) AFX_MSG_ENTRY_L_W_L(message, nullptr, memberFxn)

// The number is read from the variable at dispatch time (it is set when the
// message is registered).
#define ON_REGISTERED_MESSAGE(nMessageVariable, memberFxn) \
  AFX_MSG_ENTRY_L_W_L(0, &nMessageVariable, memberFxn)

#define ON_WM_TIMER() AFX_WND_ENTRY(WM_TIMER, AfxSig_v_up, void (CWnd::*)(UINT_PTR), OnTimer)
#define ON_WM_CREATE() AFX_WND_ENTRY(WM_CREATE, AfxSig_i_pcs, int (CWnd::*)(LPCREATESTRUCT), OnCreate)
#define ON_WM_DESTROY() AFX_WND_ENTRY(WM_DESTROY, AfxSig_v_v, void (CWnd::*)(), OnDestroy)
#define ON_WM_CLOSE() AFX_WND_ENTRY(WM_CLOSE, AfxSig_v_v, void (CWnd::*)(), OnClose)
#define ON_WM_PAINT() AFX_WND_ENTRY(WM_PAINT, AfxSig_v_v, void (CWnd::*)(), OnPaint)
#define ON_WM_CANCELMODE() AFX_WND_ENTRY(WM_CANCELMODE, AfxSig_v_v, void (CWnd::*)(), OnCancelMode)
#define ON_WM_SIZE() AFX_WND_ENTRY(WM_SIZE, AfxSig_v_u_ii, void (CWnd::*)(UINT, int, int), OnSize)
#define ON_WM_MOVE() AFX_WND_ENTRY(WM_MOVE, AfxSig_v_ii, void (CWnd::*)(int, int), OnMove)
#define ON_WM_MOVING() AFX_WND_ENTRY(WM_MOVING, AfxSig_v_u_prect, void (CWnd::*)(UINT, LPRECT), OnMoving)
#define ON_WM_SIZING() AFX_WND_ENTRY(WM_SIZING, AfxSig_v_u_prect, void (CWnd::*)(UINT, LPRECT), OnSizing)
#define ON_WM_GETMINMAXINFO() \
  AFX_WND_ENTRY(WM_GETMINMAXINFO, AfxSig_v_pmmi, void (CWnd::*)(MINMAXINFO*), OnGetMinMaxInfo)
#define ON_WM_ACTIVATE() \
  AFX_WND_ENTRY(WM_ACTIVATE, AfxSig_v_u_pw_b, void (CWnd::*)(UINT, CWnd*, BOOL), OnActivate)
#define ON_WM_LBUTTONDOWN() \
  AFX_WND_ENTRY(WM_LBUTTONDOWN, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonDown)
#define ON_WM_LBUTTONUP() \
  AFX_WND_ENTRY(WM_LBUTTONUP, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonUp)
#define ON_WM_LBUTTONDBLCLK() \
  AFX_WND_ENTRY(WM_LBUTTONDBLCLK, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnLButtonDblClk)
#define ON_WM_RBUTTONDOWN() \
  AFX_WND_ENTRY(WM_RBUTTONDOWN, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnRButtonDown)
#define ON_WM_RBUTTONUP() \
  AFX_WND_ENTRY(WM_RBUTTONUP, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnRButtonUp)
#define ON_WM_RBUTTONDBLCLK() \
  AFX_WND_ENTRY(WM_RBUTTONDBLCLK, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnRButtonDblClk)
// int OnMouseActivate(CWnd* pTopWnd, UINT nHitTest, UINT message): pTopWnd is
// the top-level window being activated; MA_NOACTIVATE keeps it inactive.
#define ON_WM_MOUSEACTIVATE() \
  AFX_WND_ENTRY(WM_MOUSEACTIVATE, AfxSig_i_pw_u_u, int (CWnd::*)(CWnd*, UINT, UINT), OnMouseActivate)
#define ON_WM_MOUSEMOVE() \
  AFX_WND_ENTRY(WM_MOUSEMOVE, AfxSig_v_u_pt, void (CWnd::*)(UINT, CPoint), OnMouseMove)
#define ON_WM_MOUSEWHEEL() \
  AFX_WND_ENTRY(WM_MOUSEWHEEL, AfxSig_b_u_s_pt, BOOL (CWnd::*)(UINT, short, CPoint), OnMouseWheel)
#define ON_WM_NCHITTEST() AFX_WND_ENTRY(WM_NCHITTEST, AfxSig_l_pt, LRESULT (CWnd::*)(CPoint), OnNcHitTest)
#define ON_WM_SETFOCUS() AFX_WND_ENTRY(WM_SETFOCUS, AfxSig_v_pw, void (CWnd::*)(CWnd*), OnSetFocus)
#define ON_WM_KILLFOCUS() AFX_WND_ENTRY(WM_KILLFOCUS, AfxSig_v_pw, void (CWnd::*)(CWnd*), OnKillFocus)
#define ON_WM_CAPTURECHANGED() \
  AFX_WND_ENTRY(WM_CAPTURECHANGED, AfxSig_v_pw, void (CWnd::*)(CWnd*), OnCaptureChanged)
#define ON_WM_CONTEXTMENU() \
  AFX_WND_ENTRY(WM_CONTEXTMENU, AfxSig_v_pw_pt, void (CWnd::*)(CWnd*, CPoint), OnContextMenu)
#define ON_WM_KEYDOWN() AFX_WND_ENTRY(WM_KEYDOWN, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyDown)
#define ON_WM_KEYUP() AFX_WND_ENTRY(WM_KEYUP, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnKeyUp)
#define ON_WM_CHAR() AFX_WND_ENTRY(WM_CHAR, AfxSig_v_u_u_u, void (CWnd::*)(UINT, UINT, UINT), OnChar)
#define ON_WM_SYSCOMMAND() \
  AFX_WND_ENTRY(WM_SYSCOMMAND, AfxSig_v_u_l, void (CWnd::*)(UINT, LPARAM), OnSysCommand)
#define ON_WM_SHOWWINDOW() \
  AFX_WND_ENTRY(WM_SHOWWINDOW, AfxSig_v_b_u, void (CWnd::*)(BOOL, UINT), OnShowWindow)
#define ON_WM_ENABLE() AFX_WND_ENTRY(WM_ENABLE, AfxSig_v_b, void (CWnd::*)(BOOL), OnEnable)
#define ON_WM_SETCURSOR() \
  AFX_WND_ENTRY(WM_SETCURSOR, AfxSig_b_pw_u_u, BOOL (CWnd::*)(CWnd*, UINT, UINT), OnSetCursor)
#define ON_WM_DRAWITEM() \
  AFX_WND_ENTRY(WM_DRAWITEM, AfxSig_v_i_pdis, void (CWnd::*)(int, LPDRAWITEMSTRUCT), OnDrawItem)
#define ON_WM_MEASUREITEM() \
  AFX_WND_ENTRY(WM_MEASUREITEM, AfxSig_v_i_pmis, void (CWnd::*)(int, LPMEASUREITEMSTRUCT), OnMeasureItem)
#define ON_WM_INITMENUPOPUP() \
  AFX_WND_ENTRY(WM_INITMENUPOPUP, AfxSig_v_pm_u_b, void (CWnd::*)(CMenu*, UINT, BOOL), OnInitMenuPopup)
#define ON_WM_GETDLGCODE() AFX_WND_ENTRY(WM_GETDLGCODE, AfxSig_u_v, UINT (CWnd::*)(), OnGetDlgCode)
#define ON_WM_ERASEBKGND() AFX_WND_ENTRY(WM_ERASEBKGND, AfxSig_b_pdc, BOOL (CWnd::*)(CDC*), OnEraseBkgnd)
// Every WM_CTLCOLOR... message of the window's children.
#define ON_WM_CTLCOLOR() \
  AFX_WND_ENTRY(WM_CTLCOLOR, AfxSig_hbr_pdc_pw_u, HBRUSH (CWnd::*)(CDC*, CWnd*, UINT), OnCtlColor)
// A control that chooses its own colours: HBRUSH CtlColor(CDC*, UINT nCtlColor);
// a null brush leaves the choice to the parent.
#define ON_WM_CTLCOLOR_REFLECT() \
  AFX_WND_ENTRY(WM_REFLECT_BASE + WM_CTLCOLOR, AfxSig_hbr_pdc_u, HBRUSH (CWnd::*)(CDC*, UINT), CtlColor)
#define ON_WM_HSCROLL() \
  AFX_WND_ENTRY(WM_HSCROLL, AfxSig_v_u_u_psb, void (CWnd::*)(UINT, UINT, CScrollBar*), OnHScroll)
#define ON_WM_VSCROLL() \
  AFX_WND_ENTRY(WM_VSCROLL, AfxSig_v_u_u_psb, void (CWnd::*)(UINT, UINT, CScrollBar*), OnVScroll)
// Files dropped on a window that accepts them (CWnd::DragAcceptFiles):
// void OnDropFiles(HDROP hDropInfo). The handler reads the names with
// DragQueryFileW, in the order they were dropped, and gives the handle
// back with DragFinish.
#define ON_WM_DROPFILES() AFX_WND_ENTRY(WM_DROPFILES, AfxSig_v_hdrop, void (CWnd::*)(HDROP), OnDropFiles)

// ---------------------------------------------------------------------------
// Commands and notifications: entries with nMessage WM_COMMAND or WM_NOTIFY
// (or their reflected forms), a code and an id range. Handlers may belong to
// any command target, not only to windows.

#define AFX_CMD_ENTRY(message, code, id, lastId, sig, type, memberFxn)                  \
  {message, (UINT)(code), (UINT)(id), (UINT)(lastId), sig,                           \
   AfxToPmsg(static_cast<type>(&ThisClass::memberFxn)), nullptr},

// void OnCommand()
#define ON_COMMAND(id, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_cmd_v, void (CCmdTarget::*)(), memberFxn)
// BOOL OnCommand(UINT id): FALSE lets the command go on to the next target.
#define ON_COMMAND_EX(id, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, id, AfxSig_cmd_b_u, BOOL (CCmdTarget::*)(UINT), memberFxn)
// void OnCommandRange(UINT id)
#define ON_COMMAND_RANGE(id, idLast, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, CN_COMMAND, id, idLast, AfxSig_cmd_u, void (CCmdTarget::*)(UINT), memberFxn)
// void OnUpdate(CCmdUI*)
#define ON_UPDATE_COMMAND_UI(id, memberFxn)                                              \
  AFX_CMD_ENTRY(WM_COMMAND, CN_UPDATE_COMMAND_UI, id, id, AfxSig_cmd_ui,                 \
                void (CCmdTarget::*)(CCmdUI*), memberFxn)

// A control's notification by WM_COMMAND: void OnNotification()
#define ON_CONTROL(wNotifyCode, id, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, id, AfxSig_cmd_v, void (CCmdTarget::*)(), memberFxn)
// void OnNotification(UINT id)
#define ON_CONTROL_RANGE(wNotifyCode, id, idLast, memberFxn) \
  AFX_CMD_ENTRY(WM_COMMAND, wNotifyCode, id, idLast, AfxSig_cmd_u, void (CCmdTarget::*)(UINT), memberFxn)

#define ON_BN_CLICKED(id, memberFxn) ON_CONTROL(BN_CLICKED, id, memberFxn)
#define ON_BN_DOUBLECLICKED(id, memberFxn) ON_CONTROL(BN_DOUBLECLICKED, id, memberFxn)
#define ON_BN_SETFOCUS(id, memberFxn) ON_CONTROL(BN_SETFOCUS, id, memberFxn)
#define ON_BN_KILLFOCUS(id, memberFxn) ON_CONTROL(BN_KILLFOCUS, id, memberFxn)
#define ON_EN_CHANGE(id, memberFxn) ON_CONTROL(EN_CHANGE, id, memberFxn)
#define ON_EN_UPDATE(id, memberFxn) ON_CONTROL(EN_UPDATE, id, memberFxn)
#define ON_EN_SETFOCUS(id, memberFxn) ON_CONTROL(EN_SETFOCUS, id, memberFxn)
#define ON_EN_KILLFOCUS(id, memberFxn) ON_CONTROL(EN_KILLFOCUS, id, memberFxn)
#define ON_CBN_SELCHANGE(id, memberFxn) ON_CONTROL(CBN_SELCHANGE, id, memberFxn)
#define ON_CBN_DBLCLK(id, memberFxn) ON_CONTROL(CBN_DBLCLK, id, memberFxn)
#define ON_CBN_EDITCHANGE(id, memberFxn) ON_CONTROL(CBN_EDITCHANGE, id, memberFxn)
#define ON_CBN_EDITUPDATE(id, memberFxn) ON_CONTROL(CBN_EDITUPDATE, id, memberFxn)
#define ON_CBN_DROPDOWN(id, memberFxn) ON_CONTROL(CBN_DROPDOWN, id, memberFxn)
#define ON_CBN_CLOSEUP(id, memberFxn) ON_CONTROL(CBN_CLOSEUP, id, memberFxn)
#define ON_CBN_SELENDOK(id, memberFxn) ON_CONTROL(CBN_SELENDOK, id, memberFxn)
#define ON_CBN_SETFOCUS(id, memberFxn) ON_CONTROL(CBN_SETFOCUS, id, memberFxn)
#define ON_CBN_KILLFOCUS(id, memberFxn) ON_CONTROL(CBN_KILLFOCUS, id, memberFxn)
#define ON_LBN_SELCHANGE(id, memberFxn) ON_CONTROL(LBN_SELCHANGE, id, memberFxn)
#define ON_LBN_DBLCLK(id, memberFxn) ON_CONTROL(LBN_DBLCLK, id, memberFxn)
#define ON_STN_CLICKED(id, memberFxn) ON_CONTROL(STN_CLICKED, id, memberFxn)

// WM_NOTIFY codes are kept as their low word, as OnCmdMsg passes them.
// void OnNotify(NMHDR*, LRESULT*)
#define ON_NOTIFY(wNotifyCode, id, memberFxn)                                                    \
  AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, id, AfxSig_ntf_v,                           \
                void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
// void OnNotifyRange(UINT id, NMHDR*, LRESULT*)
#define ON_NOTIFY_RANGE(wNotifyCode, id, idLast, memberFxn)                                      \
  AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, idLast, AfxSig_ntf_u_v,                     \
                void (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
// BOOL OnNotifyEx(UINT id, NMHDR*, LRESULT*): FALSE lets the notification go on.
#define ON_NOTIFY_EX(wNotifyCode, id, memberFxn)                                                 \
  AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, id, AfxSig_ntf_u_b,                         \
                BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)
#define ON_NOTIFY_EX_RANGE(wNotifyCode, id, idLast, memberFxn)                                   \
  AFX_CMD_ENTRY(WM_NOTIFY, (WORD)(wNotifyCode), id, idLast, AfxSig_ntf_u_b,                     \
                BOOL (CCmdTarget::*)(UINT, NMHDR*, LRESULT*), memberFxn)

// Reflected notifications, handled by the control that sent them. The plain
// forms take the notification away from the parent; the _EX forms return
// FALSE to let the parent handle it as well.
// void OnReflect(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT(wNotifyCode, memberFxn)                                                \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(wNotifyCode), 0, 0, AfxSig_ntf_v,           \
                void (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
// BOOL OnReflect(NMHDR*, LRESULT*)
#define ON_NOTIFY_REFLECT_EX(wNotifyCode, memberFxn)                                             \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_NOTIFY, (WORD)(wNotifyCode), 0, 0, AfxSig_ntf_b,           \
                BOOL (CCmdTarget::*)(NMHDR*, LRESULT*), memberFxn)
// void OnReflect()
#define ON_CONTROL_REFLECT(wNotifyCode, memberFxn)                                               \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AfxSig_cmd_v,                 \
                void (CCmdTarget::*)(), memberFxn)
// BOOL OnReflect()
#define ON_CONTROL_REFLECT_EX(wNotifyCode, memberFxn)                                            \
  AFX_CMD_ENTRY(WM_REFLECT_BASE + WM_COMMAND, wNotifyCode, 0, 0, AfxSig_cmd_b,                 \
                BOOL (CCmdTarget::*)(), memberFxn)
