// Curves, pair curves and curve arrays built from formulas for the tests of
// the curve lists, curve tools and the learning tool.
#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <vector>

#include "undrava/SigCurveArray.h"
#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"

namespace curvetest {

// n samples over xmin .. xmax (xmax one step beyond the last), valid as a
// whole, sample i = value(i).
inline std::unique_ptr<CSigCurveExt> Curve(size_t n, float xmin, float xmax,
                                           const std::function<float(size_t)>& value) {
  auto curve = std::make_unique<CSigCurveExt>(n);
  curve->SetXMinMax(xmin, xmax);
  curve->ResetVMinMax();
  for (size_t i = 0; i < n; ++i)
    curve->SetAt(i, value(i));
  return curve;
}

inline std::unique_ptr<CSigCurveExt> Constant(size_t n, float value) {
  return Curve(n, 0.0f, static_cast<float>(n), [value](size_t) { return value; });
}

// Pairs (x0 + k * dx, y(k)) for k = 0 .. count - 1.
inline std::unique_ptr<CSigPairs> Pairs(size_t count, float x0, float dx,
                                        const std::function<float(size_t)>& y) {
  auto pairs = std::make_unique<CSigPairs>();
  for (size_t k = 0; k < count; ++k)
    pairs->NeuesPaar(x0 + static_cast<float>(k) * dx, y(k));
  return pairs;
}

// An array of curves of n samples at the T positions ts, curve c's sample i
// = value(c, i); the T range runs from the first to the last position.
inline std::unique_ptr<CSigCurveArray> Array(const std::vector<float>& ts, size_t n,
                                             const std::function<float(size_t, size_t)>& value) {
  auto array = std::make_unique<CSigCurveArray>(static_cast<int>(ts.size()));
  for (size_t c = 0; c < ts.size(); ++c) {
    auto curve = Curve(n, 0.0f, static_cast<float>(n), [&](size_t i) { return value(c, i); });
    curve->Date(ts[c]);
    array->KurveSetzen(c, curve.get());
  }
  array->TBereich(ts.front(), ts.back(), 0.0f);
  return array;
}

}  // namespace curvetest
