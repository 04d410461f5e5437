// Base of every dialog of the system: resources from the calling library,
// one window per dialog object, stored placement, anchored resizing with a
// size grip, opacity and fading, moving by dragging, a key filter and popup
// menus built from a list of entries.
#pragma once

#include <framework/framework.h>

#include "sivrane/DialogResizer.h"
#include "sivrane/FensterManager.h"
#include "sivrane/PopupConfig.h"

class SIVRANE_API CDialog3d : public CDialogEx {
  DECLARE_DYNAMIC(CDialog3d)
public:
  // Small icons of the base (icons 121, 124, 123 and 125 of this library).
  enum icon_t : int {
    ICON_STANDARD = 0,
    ICON_TABLE = 1,
    ICON_CURVE = 2,
    ICON_SETTINGS = 3,
  };

  // A grip in the bottom-right corner; the dialog is sized by its frame.
  class SIVRANE_API CSizeGrip : public CScrollBar {
  public:
    CSizeGrip() = default;
    virtual BOOL CreateGrip(CWnd* parent);
    void Position();
    CSize m_size;

  protected:
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
  };

  // The timer of the fading.
  enum : UINT_PTR { FADE_TIMER = 99 };

  static const AFX_EXTENSION_MODULE NO_DLL;

  CDialog3d(const AFX_EXTENSION_MODULE& module, UINT templateId, CWnd* parent = nullptr);
  ~CDialog3d() override;

  INT_PTR DoModal() override;
  BOOL OnInitDialog() override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  BOOL OnCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo) override;
  // Shows the dialog modeless; 1 at once when its window exists.
  virtual int DisplayDialog();

  bool IsOpen() const;
  bool OpenInitially();

  void SetDialogTitle(const wchar_t* title);
  const CString& GetDialogTitle() const { return m_dialogTitle; }
  bool SetGenuineTitle(const wchar_t* title);
  const CString& GetGenuineTitle() const { return m_fensterManager.WhoAmI(); }
  void SelectIcon(icon_t icon);

  void FensterpositionSpeichern();
  void FensterpositionLaden();

  void SetPaneChildMode(bool on) { m_paneChildMode = on; }
  bool GetPaneChildMode() const { return m_paneChildMode; }
  void SetGrabAndMove(bool on) { m_grabAndMove = on; }

  void DurchsichtigkeitSetzen(BYTE alpha);
  void DurchsichtigkeitBeiInaktiv(BYTE alpha);
  void Ueberblenden(int target, UINT milliseconds);
  void Einblenden(UINT milliseconds);
  void Ausblenden(UINT milliseconds);

  static void SetTouchFreeze(bool freeze) { g_touchFreeze = freeze; }
  static bool IsInTouchFreeze() { return g_touchFreeze; }

  void DontAbsorbAnyKeys() { m_keyMask = 255; }
  void DontAbsorbControlKeys(bool withSpace) { m_keyMask = withSpace ? 33 : 1; }
  void DontAbsorbNormalKeys() { m_keyMask = 23; }
  void DontAbsorbKeys(UINT mask) { m_keyMask = mask; }

  // Removes and dispatches the calling thread's queued messages of that id
  // (0: all); false when a WM_QUIT came along (it is posted again).
  static bool PumpWindowsMessages(UINT message);
  static void PumpPaintMessages(bool applicationMessages);

protected:
  int DisplayDialog(const AFX_EXTENSION_MODULE& module, UINT templateId);
  void SaveDialogPosition();
  void MakeResizingDialog();

  void D3dLayoutChild(UINT controlId, CEdges edges, const CRect* rect = nullptr);
  void D3dLayoutChild(UINT controlId, const CRect& factors, const CRect* rect = nullptr);
  void D3dLayoutMoveChild(UINT controlId, const CSize* move = nullptr, const CSize* growth = nullptr,
                          bool scaled = false);
  void D3dLayoutComplete(CDialogResizer::resize_dims_t dims);
  void D3dLayoutTouch();
  void SetMinumumSize(CSize size);

  void EnableCloseButton(bool enable);
  void ClientCoordinates(UINT controlId, CRect& rect) const;

  void DDX_CBInt(CDataExchange* pDX, int nIDC, int& value);
  void DDX_CBFloat(CDataExchange* pDX, int nIDC, float& value);

  void ActivatePopup(const CPopupConfig& config, int x, int y);
  int GetMaxID() const;

  void PreSubclassWindow() override;
  // For derived dialogs shown in pane child mode: map WM_CREATE to it.
  int OnCreate(LPCREATESTRUCT createStruct);

  void OnDestroy();
  void OnGetMinMaxInfo(MINMAXINFO* limits);
  void OnSize(UINT type, int cx, int cy);
  void OnMove(int x, int y);
  void OnTimer(UINT_PTR id);
  void OnActivate(UINT state, CWnd* other, BOOL minimized);
  void OnLButtonDown(UINT flags, CPoint point);
  void OnLButtonUp(UINT flags, CPoint point);
  void OnMouseMove(UINT flags, CPoint point);
  void OnMoving(UINT side, LPRECT rect);
  void OnSizing(UINT side, LPRECT rect);

  bool IsResizable() const { return m_resizer && m_resizeDims != CDialogResizer::RESIZE_NONE; }

  AFX_EXTENSION_MODULE m_module;
  UINT m_templateId;
  CString m_dialogTitle;
  CFensterManager m_fensterManager;
  HICON m_icon = nullptr;
  bool m_paneChildMode = false;
  UINT m_keyMask = 1;
  CDialogResizer::resize_dims_t m_resizeDims = CDialogResizer::RESIZE_NONE;
  CSizeGrip m_sizeGrip;
  CDialogResizer* m_resizer = nullptr;
  CPopupConfig* m_activePopup = nullptr;
  bool m_grabAndMove = false;
  bool m_dragging = false;
  CPoint m_dragPoint;
  CRect m_dragRect;
  BYTE m_inactiveOpacity = 255;
  BYTE m_currentOpacity = 255;
  int m_fadeTarget = 0;
  int m_fadeStep = 0;
  bool m_initialised = false;

  static bool g_touchFreeze;

  DECLARE_MESSAGE_MAP()

private:
  bool m_probing = false;  // OpenInitially's invisible window
};
