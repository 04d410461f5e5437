// The graphic modules' two walks of a page against the plainest code that
// does the same work. Drawing: 500 framed rectangles drawn through the
// module tree into a DIB, against the same fill, pen and rectangle calls
// made directly in a loop. Hit tests: HitTestFindAll over 1,000 rectangles
// three levels deep, against a plain loop over an array of the same
// rectangles calling the same IsInside tests.
#include "BenchHarness.h"
#include "MemoryCanvas.h"

#include <fannulo/fannulo.h>
#include <zandrel/zandrel.h>

#include <cstdio>
#include <vector>

namespace {

constexpr int kFrames = 500;

// The page's top: a plain graphic module over the layout sea.
CGraphMod* MakeTop(CResourceSea* sea) {
  auto* top = new CGraphMod;
  top->TheSea(sea);
  top->Create(L"Page", nullptr);
  return top;
}

CGFrame* AddFrame(CGraphMod* parent, CResourceSea* sea, int n, float x, float y, float w, float h) {
  CString name;
  name.Format(L"F%d", n);
  CString line;
  line.Format(L"%g %g %g %g 0", x, y, h, w);
  sea->SetLine(name + L"_CGRectangle", line);
  line.Format(L"%d %d %d", 40 + n % 200, 90, 160);
  sea->SetLine(name + L"_CGRectangle_RGB", line);
  sea->SetLine(name + L"_CGFrame_Frame", L"0.02 0.01");
  sea->SetLine(name + L"_CGFrame_RGB", L"0 0 0");
  auto* frame = new CGFrame;
  frame->Create(name, parent);
  parent->AddModule(frame);
  return frame;
}

// What the frames draw, done by hand: each module's origin, fill, pen and
// rectangle.
void DrawDirectly(CDC& dc, const std::vector<CGFrame*>& frames) {
  for (CGFrame* frame : frames) {
    dc.SaveDC();
    dc.SetWindowOrg(CGraphMod::P(-frame->XPos()), CGraphMod::P(-frame->YPos()));
    const CRect area(0, 0, CGraphMod::P(frame->Width()), CGraphMod::P(frame->Height()));
    dc.FillSolidRect(area, frame->Color());
    CPen pen(PS_INSIDEFRAME, CGraphMod::P(frame->FrameWidth()), frame->FrameColor());
    CPen* oldPen = dc.SelectObject(&pen);
    CGdiObject* oldBrush = dc.SelectStockObject(NULL_BRUSH);
    dc.Rectangle(area);
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.RestoreDC(-1);
  }
}

}  // namespace

int main() {
  CSeaBase::InitMemoryOnly();
  CResourceSea layout(4001);
  bench::Goals goals("zandrel_modules");

  {
    // 25 x 20 frames of 0.36 x 0.36 layout units on a 1000 x 800 canvas.
    CGraphMod* top = MakeTop(&layout);
    std::vector<CGFrame*> frames;
    for (int n = 0; n < kFrames; ++n)
      frames.push_back(AddFrame(top, &layout, n, 0.4f * (n % 25), 0.4f * (n / 25), 0.36f, 0.36f));
    bench::MemoryCanvas canvas(1000, 800);
    bench::Harness harness(15, 20);
    const auto results = harness.RunInTurn({
        {"fill, pen and rectangle calls directly", [&] { DrawDirectly(canvas.dc, frames); }},
        {"OnDraw of the page", [&] { top->OnDraw(&canvas.dc); }},
    });
    harness.Print();
    goals.AtMost("OnDraw of 500 framed rectangles / the same calls directly", results[1].medianNs / results[0].medianNs,
                 1.5);
    top->PreDestroy();
    delete top;
  }

  {
    // 10 rectangles, each with 9, each of those with 10: 1,000 in all.
    layout.PurgeDataBase();
    CGraphMod* top = MakeTop(&layout);
    std::vector<CGRectangle*> all;
    int n = 0;
    for (int a = 0; a < 10; ++a) {
      CGFrame* first = AddFrame(top, &layout, n++, 2.0f * a, 0, 2, 20);
      all.push_back(first);
      for (int b = 0; b < 9; ++b) {
        CGFrame* second = AddFrame(first, &layout, n++, 2.0f * a, 2.0f * b, 2, 2);
        all.push_back(second);
        for (int c = 0; c < 10; ++c)
          all.push_back(AddFrame(second, &layout, n++, 2.0f * a + 0.2f * c, 2.0f * b, 0.2f, 2));
      }
    }
    std::printf("\n%zu rectangles\n", all.size());
    std::vector<CGRectangle*> roots;
    for (CGRectangle* r : all)
      if (r->ContainerModule() == top)
        roots.push_back(r);
    const float points[][2] = {{1.05f, 1.0f}, {7.3f, 9.1f}, {19.9f, 17.5f}, {25.0f, 1.0f}};
    volatile int sink = 0;
    bench::Harness harness(15, 200);
    const auto results = harness.RunInTurn({
        {"plain loop of IsInside", [&] {
           int hits = 0;
           for (const auto& p : points)
             for (const CGRectangle* r : all)
               hits += r->IsInside(p[0], p[1]);
           sink = sink + hits;
         }},
        {"HitTestFindAll", [&] {
           int hits = 0;
           for (const auto& p : points)
             for (CGRectangle* r : roots)
               hits += r->HitTestFindAll(p[0], p[1], nullptr);
           sink = sink + hits;
         }},
    });
    harness.Print();
    goals.AtMost("HitTestFindAll over 1,000 rectangles three levels deep / a plain IsInside loop",
                 results[1].medianNs / results[0].medianNs, 3.0);
    top->PreDestroy();
    delete top;
  }
  CSeaBase::Cleanup();
  return goals.Finish();
}
