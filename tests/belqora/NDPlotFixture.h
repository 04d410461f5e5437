// The N-dimensional plot's tests: the plot on a page with a real window,
// arrays of curves to attach, and the cells a drawing leaves in a metafile.
#pragma once

#include "ArrayFixture.h"

#include <sivrane/Farbtabellen.h>

#include <functional>

#include "support/DibCanvas.h"

namespace ndplottest {

// A cell as drawn: its shape record and its box in logical units (the
// record's box holds its last pixel: inclusive on every side).
struct DrawnCell {
  std::uint32_t type;  // EMR_RECTANGLE or EMR_ELLIPSE
  CRect box;
  CPoint Centre() const { return CPoint((box.left + box.right) / 2, (box.top + box.bottom) / 2); }
  int PixelWidth() const { return box.Width() + 1; }
  int PixelHeight() const { return box.Height() + 1; }
};

inline std::vector<DrawnCell> CellsOf(const graphmodtest::CEmfRecords& records) {
  std::vector<DrawnCell> cells;
  for (const auto& record : records.All())
    if (record.type == EMR_RECTANGLE || record.type == EMR_ELLIPSE)
      cells.push_back(
          {record.type, CRect(record.Long(8), record.Long(12), record.Long(16), record.Long(20))});
  return cells;
}

// Colours of the solid brushes made (EMR_CREATEBRUSHINDIRECT), in order.
inline std::vector<COLORREF> BrushColours(const graphmodtest::CEmfRecords& records) {
  std::vector<COLORREF> colours;
  for (const auto& record : records.All())
    if (record.type == EMR_CREATEBRUSHINDIRECT)  // ihBrush, LOGBRUSH32{style, colour, hatch}
      colours.push_back(record.Dword(16));
  return colours;
}

// curves × points: sample j of curve c = value(c, j); T positions 0, 1, ...;
// x from 0 to points (one unit per sample).
inline std::unique_ptr<CSigCurveArray> Field(std::size_t curves, std::size_t points,
                                             const std::function<float(std::size_t, std::size_t)>& value) {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(curves));
  for (std::size_t c = 0; c < curves; ++c) {
    CSigCurveExt curve(points);
    curve.SetXMinMax(0.0f, static_cast<float>(points));
    for (std::size_t j = 0; j < points; ++j)
      curve.SetAt(j, value(c, j));
    curve.ResetVMinMax();
    curve.Date(static_cast<float>(c));
    array->KurveSetzen(c, &curve);
  }
  array->TBereich(0.0f, curves > 1 ? static_cast<float>(curves - 1) : 0.0f, 1.0f);
  return array;
}

// A layout page made from a layout text as the layouts make it (its own
// sea, the project sea given), removed again with the object.
class CLayoutPage {
public:
  CLayoutPage(const wchar_t* text, CResourceSea& projectSea) : m_parent(std::make_unique<CModule>(L"Layouts", 12)) {
    m_read = graphmodtest::ReadLayoutText(text, m_sea);
    m_page = new CGOutputWndContainer;
    m_page->TheSea(&m_sea);
    m_page->TheProjectSea(&projectSea);
    m_page->Create(L"Page", m_parent.get());
    m_parent->AddModule(m_page);
    m_page->PostCreate();
  }
  ~CLayoutPage() {
    m_page->PreDestroy();
    m_parent->RemoveModule(m_page);
    delete m_page;
  }
  CLayoutPage(const CLayoutPage&) = delete;
  CLayoutPage& operator=(const CLayoutPage&) = delete;

  bool Read() const { return m_read; }
  CGOutputWndContainer* Page() const { return m_page; }

private:
  CResourceSea m_sea{4001};
  std::unique_ptr<CModule> m_parent;
  CGOutputWndContainer* m_page = nullptr;
  bool m_read = false;
};

class NDPlotFixture : public arraytest::ArrayFixture {
protected:
  // The plot at (0.5, 0.5), w × h layout units on the page, post-created.
  CGSigNDPlot* MakePlot(const wchar_t* name = L"Plot", float w = 3.0f, float h = 2.5f) {
    CString line;
    line.Format(L"0.5 0.5 %g %g 0", h, w);
    seas.Layout().SetLine((std::wstring(name) + L"_CGRectangle").c_str(), line);
    auto* plot = top.Add<CGSigNDPlot>(L"CGSigNDPlot", name);
    if (plot)
      plot->PostCreate();
    return plot;
  }

  // The module drawn into an enhanced metafile over the page window.
  graphmodtest::CEmfRecords DrawToMetafile(CGraphMod* module,
                                           const std::function<void(CDC*)>& draw = nullptr) {
    CClientDC reference(top.PageWindow());
    CMetaFileDC metafile;
    metafile.CreateEnhanced(&reference, nullptr, nullptr, nullptr);
    if (draw)
      draw(&metafile);
    else
      module->OnDraw(&metafile);
    HENHMETAFILE handle = metafile.CloseEnhanced();
    graphmodtest::CEmfRecords records(handle);
    DeleteEnhMetaFile(handle);
    return records;
  }

  // Only the cells of the plot's data: the grid drawn once on pixels (for
  // its plot area), then DatenMalen inside the plot area into a metafile.
  graphmodtest::CEmfRecords CellsOnly(CGSigNDPlot* plot, const CSigCurveArray* array) {
    DibCanvas canvas(500, 400);
    plot->OnDraw(&canvas.dc);
    return DrawToMetafile(plot, [&](CDC* dc) {
      plot->EnterPlotArea(dc);
      plot->DatenMalen(dc, array);
      plot->LeavePlotArea(dc);
    });
  }
};

}  // namespace ndplottest
