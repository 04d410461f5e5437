// Curve plots on a real page (centimetre units: a plot of 4 × 3 cm is 400 ×
// 300 logical units): a plot whose protected drawing the tests reach, text
// boxes beside it, curves built from formulas and the page's pixels.
#pragma once

#include "ScaleTestSupport.h"

#include <functional>
#include <memory>

#include "support/DibCanvas.h"
#include "undrava/SigCurve.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"
#include "zandrel/plot/SigCurvePlot.h"
#include "zandrel/plot/SigCurvePlotPages.h"
#include "zandrel/text/GKeysTextBox.h"
#include "zandrel/text/GTextBox.h"

namespace curveplottest {

class CTestPlot : public CGSigCurvePlot {
public:
  using CGSigCurvePlot::CursorTextBox;
  using CGSigCurvePlot::DrawXYPairs;
  using CGSigCurvePlot::SelektionAusgefuehrt;
  void SetTitleBoxForTest(CGTextBox* box) { SetTitleBox(box); }
};

// A user that logs every message of the plot.
class CSelectionUser : public CGraphModUser {
public:
  struct Message {
    unsigned long code;
    void* data;
    std::wstring text;
    double range[4];
  };
  long OnMessageFromGraphMod(unsigned long code, void* data, const wchar_t* text, CGraphMod*) override {
    Message message{code, data, text, {}};
    if (std::wstring(text) == L"BeginnKurvenPlotSelektion")
      std::memcpy(message.range, data, sizeof message.range);
    messages.push_back(message);
    return 0;
  }
  std::vector<Message> messages;
};

// n samples over xmin … xmax (xmax one step beyond the last).
template <class Curve = CSigCurve>
std::unique_ptr<Curve> MakeCurve(std::size_t n, float xmin, float xmax, const std::function<float(std::size_t)>& value,
                                 const wchar_t* name = L"", int colour = 0) {
  auto curve = std::make_unique<Curve>(n);
  curve->SetXMinMax(xmin, xmax);
  if constexpr (std::is_same_v<Curve, CSigCurveExt>)
    curve->ResetVMinMax();
  for (std::size_t i = 0; i < n; ++i)
    curve->SetAt(i, value(i));
  curve->SetName(name);
  curve->SetColor(colour);
  return curve;
}

inline std::unique_ptr<CSigPairs> MakePairs(std::initializer_list<std::pair<float, float>> pairs,
                                            const wchar_t* name = L"", int colour = 0) {
  auto result = std::make_unique<CSigPairs>();
  for (const auto& pair : pairs)
    result->NeuesPaar(pair.first, pair.second);
  result->SetName(name);
  result->SetColor(colour);
  return result;
}

class CurvePlotFixture : public scaletest::ScaleGridFixture {
protected:
  CTestPlot* AddPlot(const wchar_t* name = L"Plot", float x = 1, float y = 1, float w = 4, float h = 3,
                     CGraphMod* below = nullptr) {
    return AddGrid<CTestPlot>(name, x, y, w, h, below);
  }
  template <class T>
  T* AddBox(const wchar_t* name, CGraphMod* below = nullptr, float x = 6, float y = 1) {
    return AddGrid<T>(name, x, y, 3, 3, below);
  }
  void Draw(DibCanvas& canvas) { page->OnDraw(&canvas.dc); }

  // The page pixel of a plot value after a drawing.
  // The plot area's corner is where EnterPlotArea puts the origin.
  static CPoint PagePoint(CGScaleGrid* grid, double x, double y) {
    DibCanvas scratch(1, 1);
    grid->EnterPlotArea(&scratch.dc);
    const CPoint origin = scratch.dc.GetWindowOrg();
    grid->LeavePlotArea(&scratch.dc);
    const CPoint p = grid->ScalePoint(x, y, true);
    return CPoint(p.x - origin.x, p.y - origin.y);
  }
};

}  // namespace curveplottest
