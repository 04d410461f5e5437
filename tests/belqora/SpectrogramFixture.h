// The spectrogram window on a host window, with an owner that records what
// it is told, arrays built for the checks, and the window's pictures.
#pragma once

#include <gtest/gtest.h>

#include <framework/framework.h>

#include <belqora/belqora.h>
#include <undrava/SigCurveArray.h>

#include <memory>
#include <vector>

#include "BelqoraTestSupport.h"
#include "support/UiTestHelpers.h"

namespace spectrotest {

// Every call of the window to its owner.
class CRecordingUser : public CSpectrogramWndUser {
public:
  // The arguments of one NeuerSchnitt call in their order, so a test can compare a whole call.
  struct Section {
    float t, x;
    int index;
    unsigned mode;
  };
  struct DataPoint {
    float t, x, value;
    unsigned index;
  };
  void NeueOrientierung(unsigned n) override { orientations.push_back(n); }
  void NeuerBereich(unsigned n) override { ranges.push_back(n); }
  void NeuerSchnitt(float t, float x, int index, unsigned mode) override { sections.push_back({t, x, index, mode}); }
  void NeuerDatenpunkt(float t, float x, float value, unsigned index) override {
    points.push_back({t, x, value, index});
  }
  void EigenschaftenAufruf() override { ++properties; }
  // The point comes in by reference but is stored as a copy, so the entry stays valid after the
  // caller's point is gone.
  void SchnitteDialogAufruf(CPoint& point) override { sectionDialogs.push_back(point); }
  void GrafikExportAufruf() override { ++exports; }
  void ContextAufruf(unsigned flags, CPoint point) override { contexts.push_back({flags, point}); }
  void MoveAufruf(unsigned flags, CPoint point) override { moves.push_back({flags, point}); }
  void TasteGedrueckt(UINT key, UINT, UINT) override { keysDown.push_back(key); }
  void TasteLosgelassen(UINT key, UINT, UINT) override { keysUp.push_back(key); }
  // The position isn't kept, just the number of calls. The answer comes from passMoves, so a test
  // can decide what the window is told.
  int Mausbewegung(unsigned, int, int) override {
    ++mouseMoves;
    return passMoves;
  }

  struct Call {
    unsigned flags;
    CPoint point;
  };
  std::vector<unsigned> orientations, ranges;
  std::vector<Section> sections;
  std::vector<DataPoint> points;
  std::vector<CPoint> sectionDialogs;
  std::vector<Call> contexts, moves;
  std::vector<UINT> keysDown, keysUp;
  int properties = 0;
  int exports = 0;
  int mouseMoves = 0;
  int passMoves = 1;
};

// curves x points; curve i at T position i holds value(i, k) at sample k
// over x 0 ... xEnd.
template <class Value>
std::unique_ptr<CSigCurveArray> MakeArray(std::size_t curves, std::size_t points, float xEnd, Value value) {
  // Precondition: at least one curve. The T range below ends at curves - 1, and with an unsigned 0
  // that would wrap round to a huge number.
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(curves));
  array->AlleKurvenAusstatten(points);
  for (std::size_t i = 0; i < curves; ++i) {
    CSigCurveExt* curve = array->Kurve(i);
    curve->SetXMinMax(0, xEnd);
    curve->ResetVMinMax();
    // The curve's index is its T position, so curves lie one unit apart: 11 curves stand at 0 ...
    // 10, which matches the range given to TBereich.
    curve->Date(static_cast<float>(i));
    for (std::size_t k = 0; k < points; ++k)
      curve->SetAt(k, value(i, k));
  }
  array->TBereich(0, static_cast<float>(curves - 1), 1);
  array->Name() = L"Ramp";
  return array;
}

// Gives each test a visible host, a 200 x 100 spectrogram window in it and, after ShowRamp, an
// array to show.
class SpectrogramTest : public ::testing::Test {
protected:
  void SetUp() override {
    AfxSetResourceLanguage(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    // A message box would wait for a click and stop an unattended run.
    AfxSetMessageBoxSuppressed(true);
    parent.CreateEx(0, AfxRegisterWndClass(0), L"Spectrogram host", WS_POPUP | WS_VISIBLE, 0, 0, 260, 160, nullptr,
                    nullptr);
    window = std::make_unique<CSpectrogramWnd>();
    // A fatal failure in SetUp skips the test body but not TearDown, which copes with a window
    // that was never created.
    ASSERT_TRUE(window->Create(&parent, CRect(10, 10, 210, 110), WS_CHILD | WS_VISIBLE, 7));
    window->UpdateWindow();
  }
  void TearDown() override {
    // The window goes before its host, as destroying the host would destroy the child window under
    // a C++ object still in use. It also goes before the array, which is released with the fixture
    // itself.
    window.reset();
    parent.DestroyWindow();
    uitest::PumpPending();
    AfxSetMessageBoxSuppressed(false);
  }

  void Command(UINT id) { window->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
  // Shows the array over T 0 ... 10 and X 0 ... 100 in the 200 x 100 image.
  void ShowRamp(int orientation) {
    // The value depends on the curve alone, 0 for the first and 10 for the last, so the image
    // changes along T and is constant along X. The window gets a plain pointer; the fixture keeps
    // the array alive.
    ramp = MakeArray(11, 101, 100.0f, [](std::size_t i, std::size_t) { return static_cast<float>(i); });
    window->SetOrientation(orientation);
    window->DatenZuweisen(ramp.get());
    window->DatenUebernehmen(0);
  }
  bool ParentHasUpdate() {
    RECT r;
    // FALSE asks without erasing the background, and the update region stays as it is, so asking
    // doesn't alter what a later check sees.
    return ::GetUpdateRect(parent.GetSafeHwnd(), &r, FALSE) != 0;
  }
  bool AllPixels(BYTE value) const {
    // The size is read from the window at each call, so the check also holds after a resize. An
    // image without pixels counts as true.
    const CSize size = window->ImageSize();
    for (int y = 0; y < size.cy; ++y)
      for (int x = 0; x < size.cx; ++x)
        if (window->Pixel(x, y) != value)
          return false;
    return true;
  }

  CWnd parent;
  std::unique_ptr<CSpectrogramWnd> window;
  std::unique_ptr<CSigCurveArray> ramp;
};

}  // namespace spectrotest
