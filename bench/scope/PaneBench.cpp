// The pane drawing of long curves against one pass over their samples:
// repaints, repaints after an x scroll step and the first repaint after new
// data of one vector of 10^4, 10^6 and 10^7 samples in a 1000 x 400 pane,
// each against one DVL::DownsamlingMinMax of the samples into 1000 pairs;
// a 20-sample window of a long curve against a 20-sample curve; a
// 2000 x 4096 grid rendered into the pane's image against one sum pass over
// it; and one running-spectrogram line against a memmove of the image.
// "pane [curves|window|grid|running]" runs one part.
#include <hovrandi/Resampling.h>
#include <hovrandi/VectorStatistics.h>
#include <scope/scope.h>
#include <undrava/VisData3dObject.h>
#include <undrava/VisDataVector.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;
using bench::Result;

constexpr int kBreite = 1000;
constexpr int kHoehe = 400;

// A memory DC over a 32-bit DIB of the pane's size.
class Leinwand {
public:
  Leinwand() {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    info.bmiHeader.biWidth = kBreite;
    info.bmiHeader.biHeight = -kHoehe;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    m_bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    dc.CreateCompatibleDC(nullptr);
    m_alt = ::SelectObject(dc.m_hDC, m_bitmap);
  }
  // The order matters: a bitmap cannot be deleted while it is selected into a DC, so the one the
  // DC came with goes back in first, then the DC and the bitmap are deleted.
  ~Leinwand() {
    ::SelectObject(dc.m_hDC, m_alt);
    dc.DeleteDC();
    ::DeleteObject(m_bitmap);
  }
  CDC dc;

private:
  HBITMAP m_bitmap = nullptr;
  HGDIOBJ m_alt = nullptr;
};

// A scope in a hidden popup whose pane 0 is 1000 x 400 pixels of plot.
class PaneUmgebung {
public:
  PaneUmgebung() {
    m_host.CreateEx(0, AfxRegisterWndClass(0), L"PaneBench", WS_POPUP, 0, 0, 1200, 600, nullptr, nullptr);
    scope.Create(&m_host, CRect(0, 0, 1200, 600));
    // The children are walked by handle and may be of other classes, for which the cast gives
    // null. If no pane with index 0 turns up, pane stays null, and every part checks that before
    // it draws.
    for (CWnd* k = scope.PanesWindow()->GetWindow(GW_CHILD); k; k = k->GetWindow(GW_HWNDNEXT))
      if (auto* p = dynamic_cast<CnScopeWnd9*>(k); p && p->Index() == 0)
        pane = p;
  }
  // The scope's windows are taken down while the host they were created in still exists.
  ~PaneUmgebung() {
    scope.DestroyWindows();
    m_host.DestroyWindow();
  }
  // After registrations: the pane's size and the ranges.
  void Zeigen(double x0, double x1, double y0, double y1) {
    // Two pixels more each way than the plot. The pane is placed once before the ranges are set
    // and again after, so it ends at this size whatever setting the ranges did to the layout.
    pane->PaneBewegen(CRect(0, 0, kBreite + 2, kHoehe + 2));
    scope.SkalierungSetzen(1, x0, x1);
    scope.SkalierungSetzen(2, y0, y1);
    pane->PaneBewegen(CRect(0, 0, kBreite + 2, kHoehe + 2));
  }
  void Malen() { pane->Zeichnen(&leinwand.dc, CRect(0, 0, kBreite, kHoehe)); }

  CnScope scope;
  CnScopeWnd9* pane = nullptr;
  Leinwand leinwand;

private:
  CWnd m_host;
};

// One slow sine of height 3 plus noise from 0 up to 1, so the values lie between -3 and 4. The
// generator wraps modulo 2^32 and starts from a fixed seed, which gives the same curve for the
// same n in each run. z >> 8 leaves 24 bits, which a float holds exactly, so dividing by 2^24 =
// 16777216 never gives 1.
std::unique_ptr<CVisDataVector> Rauschen(std::uint32_t n, float dx) {
  std::vector<float> werte(n);
  std::uint32_t z = 12345;
  for (std::uint32_t i = 0; i < n; ++i) {
    z = z * 1664525u + 1013904223u;
    werte[i] = std::sin(static_cast<float>(i) * 6.0f / static_cast<float>(n)) * 3.0f +
               static_cast<float>(z >> 8) / 16777216.0f;
  }
  auto v = std::make_unique<CVisDataVector>();
  v->CopyCurve(werte.data(), n, 0.0f, dx);
  return v;
}

void Kurven(Goals& goals) {
  double wiederholt[3] = {};
  double geschoben[3] = {};
  int stufe = 0;
  for (std::uint32_t n : {10000u, 1000000u, 10000000u}) {
    // Each size gets a scope and a pane of its own, so nothing kept for one curve helps or burdens
    // the next.
    PaneUmgebung u;
    if (!u.pane) {
      goals.Fail("no pane 0");
      return;
    }
    // The step shrinks as n grows, so each curve fills the same 1000 units and pixels: 10^4
    // samples put 10 on a pixel column, 10^7 put 10000.
    auto v = Rauschen(n, 1000.0f / static_cast<float>(n));  // x 0 … 1000
    const int id = u.scope.NeueKurveAnmelden(v.get(), false, 2, 0, -1);
    u.Zeigen(0.0, 1000.0, -2.0, 5.0);
    // One paint ahead of the timing, so the plain repaints below carry no first-time work.
    u.Malen();
    std::vector<float> paare(2 * kBreite);
    const long runden = n >= 10000000u ? 3 : 10;
    Harness harness(9, runden);
    const Result& basis = harness.Run("DownsamlingMinMax into 1000 pairs", [&] {
      DVL::DownsamlingMinMax(v->FData(), n, 1, paare.data(), paare.size(), 1.0f);
      DoNotOptimize(paare.data());
    });
    const double basisNs = basis.medianNs;
    // lround rather than a cast: a logarithm that comes out just below 6 would be cut to 5.
    const std::string was = " of 10^" + std::to_string(static_cast<int>(std::lround(std::log10(n))));
    const Result rw = harness.Run("repaint" + was, [&] { u.Malen(); });
    // The step itself (scale areas, every pane's conversion) stays outside:
    // what counts is the repaint of a range the summary was not made for.
    int richtung = 1;
    const Result rs = harness.RunTimedInTurn({{"repaint after an x scroll step" + was, [&] {
                                                  LARGE_INTEGER f;
                                                  ::QueryPerformanceFrequency(&f);
                                                  double ns = 0.0;
                                                  for (long i = 0; i < runden; ++i) {
                                                    // The direction flips after each step and is kept
                                                    // across calls, so the view swings to and fro
                                                    // instead of wandering off the curve, also when
                                                    // runden is odd, and still each repaint meets a
                                                    // range other than the one painted before.
                                                    u.scope.SkalaSchrittAusfuehren(1, richtung, -1);
                                                    richtung = -richtung;
                                                    LARGE_INTEGER a, b;
                                                    ::QueryPerformanceCounter(&a);
                                                    u.Malen();
                                                    ::QueryPerformanceCounter(&b);
                                                    // Ticks to nanoseconds, added up over the repaints
                                                    // alone: at 10 MHz, 50 ticks are 1e9 * 50 / 1e7 =
                                                    // 5000 ns.
                                                    ns += 1e9 * static_cast<double>(b.QuadPart - a.QuadPart) /
                                                          static_cast<double>(f.QuadPart);
                                                  }
                                                  return ns;
                                                }}})[0];
    const Result rn = harness.Run("new data and the first repaint" + was, [&] {
      // The same vector is handed in again as new data. Both calls are timed together, so the work
      // counts whichever of them does it.
      u.scope.NeueDaten(id, v.get(), false);
      u.Malen();
    });
    harness.Print();
    wiederholt[stufe] = rw.medianNs;
    geschoben[stufe] = rs.medianNs;
    if (n == 10000000u) {
      goals.AtMost("repaint of 10^7 / DownsamlingMinMax of them", rw.medianNs / basisNs, 4.0);
      goals.AtMost("repaint after a scroll step of 10^7 / DownsamlingMinMax", rs.medianNs / basisNs, 4.0);
      goals.AtMost("first repaint after new data of 10^7 / DownsamlingMinMax", rn.medianNs / basisNs, 4.0);
    }
    ++stufe;
  }
  // Index 0 is 10^4 and index 2 is 10^7 samples: a thousand times the data may cost at most three
  // times the repaint.
  goals.AtMost("repaint 10^7 / repaint 10^4 samples", wiederholt[2] / wiederholt[0], 3.0);
  goals.AtMost("repaint after a scroll step 10^7 / 10^4 samples", geschoben[2] / geschoben[0], 3.0);
}

void Fenster(Goals& goals) {
  PaneUmgebung lang;
  PaneUmgebung kurz;
  if (!lang.pane || !kurz.pane) {
    goals.Fail("no pane 0");
    return;
  }
  auto vLang = Rauschen(10000000u, 1.0f);
  auto vKurz = Rauschen(20u, 1.0f);
  lang.scope.NeueKurveAnmelden(vLang.get(), false, 2, 0, -1);
  kurz.scope.NeueKurveAnmelden(vKurz.get(), false, 2, 0, -1);
  // With a step of 1, x is the sample number, so this shows 20 steps from the middle of the curve,
  // as wide on the screen as those of the short one.
  lang.Zeigen(5000000.0, 5000020.0, -2.0, 5.0);
  kurz.Zeigen(0.0, 20.0, -2.0, 5.0);
  Harness harness(15, 30);
  const auto r = harness.RunInTurn({{"repaint of a 20-sample curve", [&] { kurz.Malen(); }},
                                    {"repaint of 20 samples of a 10^7-sample curve", [&] { lang.Malen(); }}});
  harness.Print();
  goals.AtMost("20-sample window of 10^7 / 20-sample curve", r[1].medianNs / r[0].medianNs, 1.1);
}

void Gitter(Goals& goals) {
  constexpr std::uint64_t kLinien = 2000;
  constexpr std::uint64_t kLaenge = 4096;
  CVisDataGrid g;
  if (!g.Prepare(kLaenge, kLinien)) {
    goals.Fail("the grid could not be made");
    return;
  }
  g.SetXDelta(0.0f, 1.0f);
  g.SetYDelta(0.0f, 1.0f);
  for (std::uint64_t i = 0; i < kLinien; ++i)
    for (std::uint64_t j = 0; j < kLaenge; ++j)
      g.Vector(i)[j] = static_cast<float>((i * 31 + j * 7) % 100) / 100.0f;
  g.GridCompleted();
  PaneUmgebung u;
  if (!u.pane) {
    goals.Fail("no pane 0");
    return;
  }
  u.scope.NeueKurveAnmelden(&g, false, 1, 0, -1);
  u.Zeigen(0.0, 4096.0, 0.0, 2000.0);
  CDib256 bild = u.pane->Bild();  // the pane's size and colours
  Harness harness(9, 2);
  float summe = 0.0f;
  const Result& basis = harness.Run("VectorSum over the grid", [&] {
    // One pass from the first line over 2000 * 4096 = 8,192,000 floats. This needs the lines to
    // lie back to back in memory, without padding.
    summe = DVL::VectorSum(g.Vector(0), kLinien * kLaenge, 1);
    DoNotOptimize(&summe);
  });
  const double basisNs = basis.medianNs;
  const Result r = harness.Run("SpektrogrammRendern 2000 x 4096 into 1000 x 400", [&] {
    u.pane->SpektrogrammRendern(&g, bild);
    DoNotOptimize(bild.PixelRow(0));
  });
  harness.Print();
  goals.AtMost("grid of 2000 x 4096 into 1000 x 400 / one sum pass", r.medianNs / basisNs, 3.0);
}

void Durchlauf(Goals& goals) {
  PaneUmgebung u;
  if (!u.pane) {
    goals.Fail("no pane 0");
    return;
  }
  auto v = Rauschen(4096u, 1000.0f / 4096.0f);
  const int id = u.scope.NeueKurveAnmelden(v.get(), false, 2, 0, -1);
  u.Zeigen(0.0, 1000.0, -2.0, 5.0);
  u.scope.PaneZuSpektrogramm(0, true);
  const CnScopeCurve* kurve = u.scope.FindeKurve(id);
  const CDib256& bild = u.pane->Bild();
  // The baseline moves rows in this buffer and takes only the size from the pane's image, so it
  // does not disturb the image the other case appends its lines to.
  std::vector<std::uint8_t> kopie(static_cast<std::size_t>(bild.Height()) * bild.Stride(), 3);
  const std::size_t bytes = static_cast<std::size_t>(bild.Height() - 1) * bild.Stride();
  Harness harness(15, 50);
  const auto r = harness.RunInTurn(
      {{"memmove of the image", [&] {
          std::memmove(kopie.data() + bild.Stride(), kopie.data(), bytes);
          DoNotOptimize(kopie.data());
        }},
       {"DurchlaufZeileAnfuegen of 4096 samples", [&] { u.pane->DurchlaufZeileAnfuegen(kurve); }}});
  harness.Print();
  goals.AtMost("one running line / memmove of the 1000 x 400 image", r[1].medianNs / r[0].medianNs, 2.0);
}

}  // namespace

int main(int argc, char** argv) {
  const std::string teil = argc > 1 ? argv[1] : "";
  Goals goals("scope_pane");
  if (teil.empty() || teil == "curves")
    Kurven(goals);
  if (teil.empty() || teil == "window")
    Fenster(goals);
  if (teil.empty() || teil == "grid")
    Gitter(goals);
  if (teil.empty() || teil == "running")
    Durchlauf(goals);
  return goals.Finish();
}
