// The window manager: remembers where a window was (placement, maximised or
// minimised form, open or not) in the Preference sea under the window's
// name, restores it, and reaches every managed window of the process by name.
#pragma once

#include <framework/framework.h>

#include <set>
#include <vector>

class SIVRANE_API CFensterManager : public CObject {
  DECLARE_DYNAMIC(CFensterManager)
public:
  enum window_t : int {
    MainWindow = 0,       // the application's main window
    FrameView = 1,        // a view inside a frame: its owner window is placed
    FixedSizeWindow = 2,  // dialogs and sheets that cannot be resized
    StandaloneFrame = 3,  // a child frame in the main window's MDI area
    ResizableWindow = 4,  // resizable dialogs and sheets
  };

  explicit CFensterManager(window_t kind = FrameView);
  CFensterManager(const wchar_t* name, window_t kind);
  ~CFensterManager() override;

  void WhoAmI(const wchar_t* name);
  const CString& WhoAmI() const { return m_name; }
  void SetMyType(window_t kind);
  int WhatsMyType() const { return m_kind; }
  void SetShowMode(UINT showCommand);
  UINT WhatsMyStyle() const { return m_placement.showCmd; }

  void PreferedPosition(const CRect& rect);
  void PreferedPosition(int left, int top, int right, int bottom);
  void PreferedPosition(CWnd* window);
  CRect WhatsMyPosition() const { return CRect(m_placement.rcNormalPosition); }
  int WhatsMyForm() const { return m_form; }

  void CalcMyPosition(CWnd* window);
  void SaveMyPosition(bool closing) const;
  void ReadMyPosition(CWnd* window);
  bool EraseMyPosition();
  bool OpenInitially() const;
  static bool OpenInitially(const wchar_t* name);
  void SaveAllPositions() const;

  // Over the whole set: the first manager of that name.
  static int AlreadyOpen(const wchar_t* name);
  static void KillThatWindow(const wchar_t* name);
  static void MinimizeThatWindow(const wchar_t* name);
  static void RestoreThatWindow(const wchar_t* name);
  static void ActivateThatWindow(const wchar_t* name);
  static int IsIconic(const wchar_t* name);
  static int IsMaximized(const wchar_t* name);
  static void CloseAllViews();

  void SetNowExit(bool exiting);
  static bool NowExit() { return m_schluss; }
  static void SetNurEinMonitor(bool on) { m_nurEinMonitor = on; }
  static bool NurEinMonitor() { return m_nurEinMonitor; }
  static void SetTabbedViews(bool on) { m_tabbedViews = on; }
  static bool TabbedViews() { return m_tabbedViews; }
  static void ActivateTouchFreeze(bool freeze);

  // The Preference key base of a window name.
  static CString KeyBase(const CString& name);

protected:
  using Liste = std::set<CFensterManager*>;
  static Liste::iterator FindeDich(const wchar_t* name);
  static Liste::iterator FindeMich(CFensterManager* manager);

  static Liste m_managerListe;
  static CSize m_bildschirmGroesse;
  static bool m_schluss;
  static bool m_nurEinMonitor;
  static bool m_tabbedViews;

private:
  void init();
  void SetMyPosition(CWnd* window);
  HWND PlacedWindow() const;

  CString m_name;
  window_t m_kind;
  WINDOWPLACEMENT m_placement{};
  int m_form = 0;
  CRect m_preferred{0, 0, 500, 350};
  CWnd* m_window = nullptr;
};
