// What the tests of the progress indicators share: the indicator's dialog
// window, a barrier behind the codes posted so far, and readers of the
// dialog's controls from the test's thread.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>
#include <sivrane/StandaloneFrame.h>

#include <commctrl.h>

#include <string>
#include <utility>
#include <vector>

#include "gervanti/gervanti.h"
#include "scope/CnScope.h"
#include "support/TestPicture.h"
#include "support/UiTestHelpers.h"
#include "support/ViewHost.h"

class CFortschrittAnzeigerTestAccess {
public:
  static HWND Dialog(const CFortschrittAnzeiger2& anzeiger) { return anzeiger.Dialog(); }
  static CFortschrittAnzeiger2& Anzeiger(CInterruptibleProgressBar& bar) { return bar.m_anzeiger; }
};

namespace gvt {

constexpr int kCaption = 1027;
constexpr int kCancel = 1059;
constexpr int kBar = 1066;
constexpr int kInfo = 1074;

inline HWND Dialog(const CFortschrittAnzeiger2& anzeiger) { return CFortschrittAnzeigerTestAccess::Dialog(anzeiger); }

// Runs until every code posted to the dialog before it has been handled: a
// step size posted to the bar travels behind them in the same queue.
inline bool Barrier(HWND dialog) {
  static int counter = 0;
  const int marker = 1000 + (++counter % 30000);
  HWND bar = ::GetDlgItem(dialog, kBar);
  if (!bar || !::PostMessageW(bar, PBM_SETSTEP, static_cast<WPARAM>(marker), 0))
    return false;
  const ULONGLONG start = ::GetTickCount64();
  while (::SendMessageW(bar, PBM_GETSTEP, 0, 0) != marker) {
    if (::GetTickCount64() - start > 5000)
      return false;
    ::Sleep(1);
  }
  return true;
}

inline int BarPosition(HWND dialog) {
  return static_cast<int>(::SendMessageW(::GetDlgItem(dialog, kBar), PBM_GETPOS, 0, 0));
}

inline std::pair<int, int> BarRange(HWND dialog) {
  PBRANGE range{};
  ::SendMessageW(::GetDlgItem(dialog, kBar), PBM_GETRANGE, FALSE, reinterpret_cast<LPARAM>(&range));
  return {range.iLow, range.iHigh};
}

inline std::wstring ControlText(HWND dialog, int id) { return uitest::WindowText(::GetDlgItem(dialog, id)); }

inline bool HasStyle(HWND window, LONG style) { return (::GetWindowLongW(window, GWL_STYLE) & style) == style; }

inline bool CancelShown(HWND dialog) { return HasStyle(::GetDlgItem(dialog, kCancel), WS_VISIBLE); }

inline bool CancelEnabled(HWND dialog) { return ::IsWindowEnabled(::GetDlgItem(dialog, kCancel)) != FALSE; }

// As the button reports a click; returns once the dialog's thread handled it.
inline void ClickCancel(HWND dialog) {
  HWND button = ::GetDlgItem(dialog, kCancel);
  ::SendMessageW(dialog, WM_COMMAND, MAKEWPARAM(kCancel, BN_CLICKED), reinterpret_cast<LPARAM>(button));
}

// Interface language of the resources for one test.
class LanguageScope {
public:
  explicit LanguageScope(LANGID language) : m_saved(AfxGetResourceLanguage()) { AfxSetResourceLanguage(language); }
  ~LanguageScope() { AfxSetResourceLanguage(m_saved); }
  LanguageScope(const LanguageScope&) = delete;
  LanguageScope& operator=(const LanguageScope&) = delete;

private:
  LANGID m_saved;
};

inline LANGID English() { return MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL); }
inline LANGID German() { return MAKELANGID(LANG_GERMAN, SUBLANG_NEUTRAL); }

// Records what a view reports to the user of its frame.
class FrameUser : public CStandaloneFrameUser {
public:
  void MausLDoppelKlick(UINT, CPoint point, int index) override {
    punkte.push_back(point);
    indizes.push_back(index);
  }
  void MenueKommando(int a, int b) override { kommandos.emplace_back(a, b); }
  std::vector<CPoint> punkte;
  std::vector<int> indizes;
  std::vector<std::pair<int, int>> kommandos;
};

// A view of the class in a frame of its own, shown and updated.
template <class View>
class ViewTest : public testing::Test {
protected:
  void SetUp() override {
    ASSERT_NE(host.frame, nullptr);
    ASSERT_NE(host.view, nullptr);
    view = host.view;
  }
  ViewHost<View> host;
  View* view = nullptr;
};

// The items of an open popup menu: text and check mark.
struct MenuItem {
  std::wstring text;
  bool checked;
  bool operator==(const MenuItem&) const = default;
};

inline std::vector<MenuItem> MenuItems(HWND menuWindow) {
  std::vector<MenuItem> items;
  HMENU menu = reinterpret_cast<HMENU>(::SendMessageW(menuWindow, MN_GETHMENU, 0, 0));
  for (int i = 0; i < ::GetMenuItemCount(menu); ++i) {
    wchar_t text[64] = {};
    ::GetMenuStringW(menu, i, text, 64, MF_BYPOSITION);
    items.push_back({text, (::GetMenuState(menu, i, MF_BYPOSITION) & MF_CHECKED) != 0});
  }
  return items;
}

// What the mosaic's tests read of its curve display: the x divisions its
// stored settings carry, and its panes.
struct MosaikScopeZugang : CnScope {
  static int TeilungX(const CnScope& scope) { return scope.*(&MosaikScopeZugang::m_teilungX); }
  static CnScopeWndBase* PaneVon(const CnScope& scope, std::size_t i) { return (scope.*(&MosaikScopeZugang::Pane))(i); }
};

// Draws the mosaic as it shows on the screen into dc (origin: the screen
// point of the dc's corner): its tiles, then the windows of its curve
// display, whose panes paint through their own drawing.
inline void MosaikMalen(CMosaicView& view, CDC& dc, CPoint origin) {
  CPoint client(0, 0);
  view.ClientToScreen(&client);
  const POINT alt = dc.SetViewportOrg(client.x - origin.x, client.y - origin.y);
  view.OnDraw(&dc);
  dc.SetViewportOrg(alt.x, alt.y);
  CnScope& scope = *view.DasScope();
  HWND panes = scope.PanesWindow()->m_hWnd;
  for (HWND child = ::GetWindow(view.m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    if (child != panes && (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE))
      DrawWindowInto(child, dc.m_hDC, origin);
  if (!(::GetWindowLongW(panes, GWL_STYLE) & WS_VISIBLE))
    return;
  for (unsigned i = 0; i < scope.AktivePanes(); ++i) {
    CnScopeWndBase* pane = MosaikScopeZugang::PaneVon(scope, i);
    CRect r;
    pane->GetWindowRect(&r);
    const POINT vorher = dc.SetViewportOrg(r.left - origin.x, r.top - origin.y);
    pane->Zeichnen(&dc, CRect(0, 0, r.Width(), r.Height()));
    dc.SetViewportOrg(vorher.x, vorher.y);
  }
}

// Pictures of the views go into LUMETRA_SCREENSHOT_DIR, else into
// gervanti-pictures/ of the working folder.
inline bool SavePicture(HBITMAP bitmap, const wchar_t* fileName) {
  return SaveTestPicture(bitmap, fileName, L"gervanti-pictures");
}

}  // namespace gvt
