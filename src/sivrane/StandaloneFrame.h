// Stand-alone frames: an MDI child frame of the main window in which a
// library module shows its view (or a static splitter of views). The frame
// keeps its placement under its title and calls its user back when it dies,
// gets a menu command or a double click.
#pragma once

#include <framework/framework.h>

#include <vector>

#include "sivrane/FensterManager.h"

class CStandaloneFrameWnd;

// The module side of a stand-alone frame: knows whether its frame is alive
// and receives the frame's callbacks.
class SIVRANE_API CStandaloneFrameUser {
public:
  CStandaloneFrameUser() = default;
  CStandaloneFrameUser(const CStandaloneFrameUser&) = default;
  CStandaloneFrameUser& operator=(const CStandaloneFrameUser&) = default;
  virtual ~CStandaloneFrameUser() = 0;

  virtual void BeiFrameAbleben();
  virtual void MenueKommando(int, int) {}
  virtual void FrameEreignis(int code, unsigned long value, const void* data, const wchar_t* text);
  virtual void MausLDoppelKlick(UINT flags, CPoint point, int);
  virtual void MausRDoppelKlick(UINT flags, CPoint point, int);

  bool FrameLebt() const { return m_frameLebt; }

protected:
  // For the module's own user object, with the run-time class of its view.
  CStandaloneFrameWnd* FrameErzeugen(const wchar_t* title, CRuntimeClass* viewClass);
  // For users whose window is no stand-alone frame (a dockable pane).
  void FrameLebtSetzen(bool lebt) { m_frameLebt = lebt; }

private:
  friend class CStandaloneFrameWnd;
  bool m_frameLebt = false;
};

class SIVRANE_API CStandaloneFrameWnd : public CMDIChildWndEx {
  DECLARE_DYNCREATE(CStandaloneFrameWnd)
public:
  // Child, visible, overlapped window: the style of every stand-alone frame.
  static constexpr DWORD kFrameStyle = 0x50CF0000;

  CStandaloneFrameWnd();
  ~CStandaloneFrameWnd() override;

  bool Erzeugen(const CString& title, CRuntimeClass* viewClass, unsigned long style);
  bool SplitFrameErzeugen(const CString& title, unsigned long long rows, unsigned long long columns,
                          CRuntimeClass* const* viewClasses);

  void BitteUmNachricht(CStandaloneFrameUser* user);
  void MenueKommando(int a, int b);
  CView* GetSplitPane(int row, int column);

  void FensterpositionSpeichern();
  void FensterpositionLaden();
  bool OpenInitially() const;
  CFensterManager& FensterManager() { return m_fensterManager; }
  const CFensterManager& FensterManager() const { return m_fensterManager; }
  void EnableCloseButton(bool enable);
  void FensterWeg();

  static void SetTouchFreeze(bool freeze) { g_touchFreeze = freeze; }
  static bool IsInTouchFreeze() { return g_touchFreeze; }

  void ActivateFrame(int nCmdShow = -1) override;
  BOOL IsReadOnly() override { return TRUE; }

protected:
  BOOL PreCreateWindow(CREATESTRUCTW& cs) override;
  BOOL OnCreateClient(LPCREATESTRUCT lpcs, CCreateContext* pContext) override;

  void OnDestroy();
  int OnCreate(LPCREATESTRUCT lpCreateStruct);
  void OnLButtonDblClk(UINT nFlags, CPoint point);
  void OnRButtonDblClk(UINT nFlags, CPoint point);
  void OnMoving(UINT fwSide, LPRECT pRect);
  void OnSizing(UINT fwSide, LPRECT pRect);

  static bool g_touchFreeze;

  CFensterManager m_fensterManager;
  HICON m_hIcon = nullptr;
  bool m_split = false;
  CSplitterWnd m_splitter;
  unsigned long long m_rows = 0;
  unsigned long long m_columns = 0;
  std::vector<CRuntimeClass*> m_viewClasses;
  int m_paneWidth = 100;
  int m_paneHeight = 100;
  bool m_hasUser = false;
  CStandaloneFrameUser* m_user = nullptr;
  bool m_named = false;  // the window manager works under the title

private:
  // Shows the frame and its icon after its window and views exist.
  void FinishCreation();
  // The window rectangle in the coordinates of WM_MOVING and WM_SIZING.
  void KeepRectangle(LPRECT pRect) const;

  DECLARE_MESSAGE_MAP()
};
