// What the scope tests share: a plain host window, a framework view in a
// frame as the owner of notifications, and a reader of the posted messages.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>
#include <scope/scope.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataVector.h>

#include <vector>

namespace scopetest {

// Opens the scope's scaling, windows and switches to the scale area and
// legend tests.
class ScaleProbe : public CnScope {
public:
  using CnScope::Achse_t;
  using CnScope::GitterTeilungAendern;
  using CnScope::Pane;
  using CnScope::PanePosition;
  CnScaleArea& X() { return *m_xSkala; }
  CnScaleArea& Y() { return *m_ySkala; }
  CnScaleArea& Z() { return *m_zSkala; }
  CnLegende& Legende(int pane) { return *m_legenden[pane]; }
  CnKurvenInfoDialog& Info() { return *m_infoDialog; }
  Achse_t& AchseX() { return m_x; }
  Achse_t& AchseY() { return m_y; }
  Achse_t& AchseZ() { return m_z; }
  Achse_t& PaneY(int pane) { return m_paneY[pane]; }
  CMeasuringUnit& YEinheit() { return m_yEinheit; }
  int Treppe() const { return m_treppe; }
  bool& Kontinuierlich() { return m_kontinuierlichY; }
  bool MausMarkiert() const { return m_mausMarkieren; }
  bool& FarbenFuerWeiss() { return m_farbenFuerWeiss; }
  int LegendenBand() const { return m_legendenBand; }
  int YBand() const { return m_yBand; }
  int PaneLuecke() const { return m_paneLuecke; }
};

class HostWnd : public CWnd {
public:
  BOOL Open(int x = 200, int y = 100, int breite = 800, int hoehe = 600) {
    return CreateEx(0, AfxRegisterWndClass(0, nullptr, reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)), L"ScopeHost",
                    WS_POPUP | WS_VISIBLE | WS_CLIPCHILDREN, x, y, breite, hoehe, nullptr, nullptr);
  }
};

class OwnerView : public CView {
protected:
  void OnDraw(CDC* /*dc*/) override {}
};

// An 800 x 600 view in a frame; the frame goes with the object.
struct OwnerFrame {
  bool Open() {
    frame = new CFrameWnd;
    if (!frame->Create(nullptr, L"ScopeFrame"))
      return false;
    view = new OwnerView;
    return view->Create(nullptr, L"", WS_CHILD | WS_VISIBLE, CRect(0, 0, 800, 600), frame, AFX_IDW_PANE_FIRST,
                        nullptr) != FALSE;
  }
  ~OwnerFrame() {
    if (frame && frame->GetSafeHwnd())
      frame->DestroyWindow();
  }
  CFrameWnd* frame = nullptr;
  OwnerView* view = nullptr;
};

// A scope of the probe class created into an 800 x 600 host window.
template <class Probe>
struct OffenerScope {
  OffenerScope() {
    EXPECT_TRUE(host.Open());
    EXPECT_TRUE(scope.Create(&host, CRect(0, 0, 800, 600)));
  }
  ~OffenerScope() {
    scope.DestroyWindows();
    host.DestroyWindow();
  }
  HostWnd host;
  Probe scope;
};

// A grid of 4 vectors of 10 samples, value = sample index: a 3-D curve.
inline CVisDataGrid Gitter4x10() {
  CVisDataGrid g;
  g.Prepare(10, 4);
  g.SetXDelta(0.0f, 1.0f);
  g.SetYDelta(0.0f, 1.0f);
  for (std::size_t i = 0; i < 4; ++i)
    for (int j = 0; j < 10; ++j)
      g.Vector(i)[j] = static_cast<float>(j);
  g.GridCompleted();
  return g;
}

// y = i for the samples i = 0 … n − 1, x from 0 in steps of 1 (x 0 … n).
inline CVisDataVector Rampe(int n) {
  std::vector<float> werte(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i)
    werte[static_cast<std::size_t>(i)] = static_cast<float>(i);
  CVisDataVector v;
  v.CopyCurve(werte.data(), static_cast<std::uint64_t>(n), 0.0f, 1.0f);
  return v;
}

// Removes every posted message of that kind and lists their wParams.
inline std::vector<WPARAM> Posted(HWND fenster, UINT message) {
  std::vector<WPARAM> w;
  MSG msg;
  while (::PeekMessageW(&msg, fenster, message, message, PM_REMOVE))
    w.push_back(msg.wParam);
  return w;
}

}  // namespace scopetest
