// What refilling and painting the mosaic view costs. Once the first fill
// has made its tiles, returning them all to the reservoir and setting as
// many again takes no heap block of our code. The refill with its layout is
// measured against filling a plain array of the same tiles (texts copied,
// rectangles computed from the same grid), and a paint of the whole mosaic
// against the same rectangles and texts drawn with GDI+ directly into the
// same canvas.
#include <gervanti/gervanti.h>

#include <gdiplus.h>

#include <cstdint>
#include <cstdio>
#include <cwchar>
#include <vector>

#include "AllocationCounter.h"
#include "BenchHarness.h"
#include "MemoryCanvas.h"

namespace {

constexpr int kBreite = 1000, kHoehe = 700;

namespace gp = Gdiplus;
using Stein = CMosaicView::Mosaikstein;

// A frame with one mosaic view of the benchmark's size.
struct MosaikFenster {
  CFrameWnd* frame = new CFrameWnd;
  CMosaicView* view = nullptr;
  MosaikFenster() {
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CMosaicView);
    if (!frame->Create(nullptr, L"Mosaic bench", WS_OVERLAPPEDWINDOW, CRect(0, 0, kBreite + 40, kHoehe + 60), nullptr,
                       nullptr, 0, &context)) {
      frame = nullptr;
      return;
    }
    view = dynamic_cast<CMosaicView*>(frame->GetDescendantWindow(AFX_IDW_PANE_FIRST, TRUE));
  }
  ~MosaikFenster() {
    if (frame)
      frame->DestroyWindow();
  }
};

void Fuellen(CMosaicView& view, int spalten, int zeilen) {
  view.AlleSteineInDenVorrat();
  for (int z = 0; z < zeilen; ++z)
    for (int s = 0; s < spalten; ++s) {
      const int clavis[6] = {s, z, 1, 2, -1, -1};
      view.NeuenSteinSetzen(s, z, L"Rotor 1", L"0.82 mm/s", 14, s, clavis)->Farbe = (s + z) % 33;
    }
  view.MosaiksteineVerteilen(kBreite, kHoehe);
}

// The same tiles written into a prepared array.
void ArrayFuellen(std::vector<Stein>& steine, int spalten, int zeilen) {
  const MosaikLayout::Raster raster = MosaikLayout::Berechnen(kBreite, kHoehe, spalten - 1, zeilen - 1, false, false);
  size_t i = 0;
  for (int z = 0; z < zeilen; ++z)
    for (int s = 0; s < spalten; ++s, ++i) {
      Stein& st = steine[i];
      st.Spalte = s;
      st.Zeile = z;
      wcsncpy(st.Text1, L"Rotor 1", 99);
      wcsncpy(st.Text2, L"0.82 mm/s", 99);
      st.Wert1 = 14;
      st.Wert2 = s;
      const int clavis[6] = {s, z, 1, 2, -1, -1};
      for (int k = 0; k < 6; ++k)
        st.Clavis[k] = clavis[k];
      st.Farbe = (s + z) % 33;
      st.Index = static_cast<int>(i) + 1;
      st.Rechteck = MosaikLayout::SteinRechteck(raster, s, z);
    }
}

// The plain paint: the same fills and texts straight into the canvas.
void DirektMalen(CDC& dc, const std::vector<Stein*>& steine, gp::Font& fett, gp::Font& normal) {
  gp::Graphics g(dc.m_hDC);
  g.SetSmoothingMode(gp::SmoothingModeAntiAlias);
  gp::SolidBrush weiss(gp::Color(255, 255, 255, 255));
  g.FillRectangle(&weiss, 0, 0, kBreite, kHoehe);
  gp::StringFormat format;
  format.SetAlignment(gp::StringAlignmentCenter);
  gp::SolidBrush schwarz(gp::Color(255, 0, 0, 0));
  for (const Stein* s : steine) {
    COLORREF c = 0;
    CMosaicView::SteinFarbe(s->Farbe, c);
    gp::SolidBrush fuellung(gp::Color(255, GetRValue(c), GetGValue(c), GetBValue(c)));
    const gp::RectF r(s->Rechteck.x + 2, s->Rechteck.y + 2, s->Rechteck.breite - 4, s->Rechteck.hoehe - 4);
    g.FillRectangle(&fuellung, r);
    const gp::RectF oben(r.X, r.Y, r.Width, r.Height / 2);
    const gp::RectF unten(r.X, r.Y + r.Height / 2, r.Width, r.Height / 2);
    g.DrawString(s->Text1, -1, &fett, oben, &format, &schwarz);
    g.DrawString(s->Text2, -1, &normal, unten, &format, &schwarz);
  }
}

}  // namespace

int main() {
  gp::GdiplusStartupInput input;
  ULONG_PTR token = 0;
  if (gp::GdiplusStartup(&token, &input, nullptr) != gp::Ok) {
    std::fprintf(stderr, "GDI+ did not start\n");
    return 2;
  }
  bench::Goals goals("gervanti_mosaic");
  if (!bench::AllocationCounter::Install())
    goals.Fail("the allocation counter could not be installed");
  double fuellVerhaeltnis = 0, malVerhaeltnis = 0;
  std::uint64_t fuellBloecke = 0, ersteBloecke = 0;
  {
    MosaikFenster fenster;
    if (!fenster.view) {
      std::fprintf(stderr, "the mosaic view could not be made\n");
      return 2;
    }
    CMosaicView& view = *fenster.view;
    constexpr int kSpalten = 40, kZeilen = 25;
    std::uint64_t vorher = bench::AllocationCounter::Blocks();
    Fuellen(view, kSpalten, kZeilen);
    ersteBloecke = bench::AllocationCounter::Blocks() - vorher;
    if (ersteBloecke == 0)
      goals.Fail("the allocation counter does not see the first fill's tiles");
    vorher = bench::AllocationCounter::Blocks();
    for (int i = 0; i < 10; ++i)
      Fuellen(view, kSpalten, kZeilen);
    fuellBloecke = bench::AllocationCounter::Blocks() - vorher;

    std::vector<Stein> feld(kSpalten * kZeilen);
    bench::Harness fuellen(15, 20);
    const auto fuellErgebnisse = fuellen.RunInTurn({
        {"plain array of 1,000 tiles", [&] { ArrayFuellen(feld, kSpalten, kZeilen); }},
        {"refill of 1,000 tiles with layout", [&] { Fuellen(view, kSpalten, kZeilen); }},
    });
    fuellen.Print();
    fuellVerhaeltnis = fuellErgebnisse[1].medianNs / fuellErgebnisse[0].medianNs;

    // A paint of 10 x 10 tiles with two texts each.
    Fuellen(view, 10, 10);
    bench::MemoryCanvas leinwand(kBreite, kHoehe);
    // The fonts of the size class the mosaic chose.
    const float groesse = view.SchriftKlasse() == 2 ? 20.0f : (view.SchriftKlasse() == 1 ? 14.0f : 10.0f);
    gp::FontFamily familie(L"Arial");
    gp::Font fett(&familie, groesse, gp::FontStyleBold, gp::UnitPixel);
    gp::Font normal(&familie, groesse, gp::FontStyleRegular, gp::UnitPixel);
    bench::Harness malen(9, 3);
    const auto malErgebnisse = malen.RunInTurn({
        {"plain GDI+ paint of 100 tiles", [&] { DirektMalen(leinwand.dc, view.Mosaiksteine(), fett, normal); }},
        {"mosaic paint of 100 tiles 1000 x 700", [&] { view.OnDraw(&leinwand.dc); }},
    });
    malen.Print();
    malVerhaeltnis = malErgebnisse[1].medianNs / malErgebnisse[0].medianNs;
  }
  goals.Report("heap blocks of the first fill of 1,000 tiles", static_cast<double>(ersteBloecke), "blocks");
  goals.AtMost("heap blocks of ten refills of 1,000 tiles", static_cast<double>(fuellBloecke), 0, "blocks");
  goals.AtMost("refill of 1,000 tiles with layout / a plain array of them", fuellVerhaeltnis, 2);
  goals.AtMost("mosaic paint of 100 tiles / plain GDI+ paint", malVerhaeltnis, 1.5);
  gp::GdiplusShutdown(token);
  return goals.Finish();
}
