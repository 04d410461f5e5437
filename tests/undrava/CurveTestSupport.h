// Helpers of the curve tests: curves from sample lists, the samples and
// pairs as vectors, and a snapshot of everything a curve holds to see that an
// operation left it unchanged.
#pragma once

#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <cstring>
#include <initializer_list>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace undravatest {

template <class Curve = CSigCurve>
Curve CurveOf(std::initializer_list<float> samples, float xmin = 0.0f, float xmax = 1.0f) {
  Curve curve(samples.size());
  size_t i = 0;
  for (float v : samples)
    curve.SetAt(i++, v);
  curve.SetXMinMax(xmin, xmax);
  if constexpr (std::is_same_v<Curve, CSigCurveExt>)
    curve.ResetVMinMax();
  return curve;
}

// Samples 0, 1, ..., n - 1 over xmin ... xmax.
template <class Curve = CSigCurve>
Curve Ramp(size_t n, float xmin = 0.0f, float xmax = 1.0f) {
  Curve curve(n);
  for (size_t i = 0; i < n; ++i)
    curve.SetAt(i, static_cast<float>(i));
  curve.SetXMinMax(xmin, xmax);
  if constexpr (std::is_same_v<Curve, CSigCurveExt>)
    curve.ResetVMinMax();
  return curve;
}

// Pairs (x, y) in the order given.
inline CSigPairs PairCurveOf(std::initializer_list<std::pair<float, float>> points) {
  CSigPairs p;
  for (const auto& [x, y] : points)
    p.NeuesPaar(x, y);
  return p;
}

using PairList = std::vector<std::pair<float, float>>;

inline PairList PairsIn(const CSigPairs& p) {
  PairList out;
  for (size_t i = 0; i < p.NPaare(); ++i)
    out.push_back(p.Point(i));
  return out;
}

inline std::vector<float> XsIn(const CSigPairs& p) { return std::vector<float>(p.Punkte(), p.PunkteEnd()); }

inline std::vector<float> Samples(const CSigCurve& curve) {
  return std::vector<float>(curve.FData(), curve.FData() + curve.DLen());
}

// Everything a reader may change, with the sample bits.
struct CurveState {
  std::wstring name;
  SMeasuringUnitPOD xUnit;
  SMeasuringUnitPOD yUnit;
  std::vector<unsigned char> sampleBits;
  const void* data;
  float xmin, xmax;
  bool compression;
  size_t xlen;
  float date = 0, vmin = 0, vmax = 0;
  std::int64_t imin = 0, imax = 0;

  explicit CurveState(const CSigCurve& c)
      : name(c.Name()), xUnit(*c.XUnit().pod_ptr()), yUnit(*c.YUnit().pod_ptr()),
        sampleBits(reinterpret_cast<const unsigned char*>(c.FData()),
                   reinterpret_cast<const unsigned char*>(c.FData()) + c.DLen() * 4),
        data(c.Data()), xmin(c.XMin()), xmax(c.XMax()), compression(c.FileCompression()), xlen(c.XLen()) {
    if (const auto* e = dynamic_cast<const CSigCurveExt*>(&c)) {
      date = e->Date();
      vmin = e->VMin();
      vmax = e->VMax();
      imin = e->IMin();
      imax = e->IMax();
    }
  }

  bool operator==(const CurveState& o) const {
    return name == o.name && std::memcmp(&xUnit, &o.xUnit, sizeof xUnit) == 0 &&
           std::memcmp(&yUnit, &o.yUnit, sizeof yUnit) == 0 && sampleBits == o.sampleBits && data == o.data &&
           std::memcmp(&xmin, &o.xmin, 4) == 0 && std::memcmp(&xmax, &o.xmax, 4) == 0 &&
           compression == o.compression && xlen == o.xlen && std::memcmp(&date, &o.date, 4) == 0 &&
           std::memcmp(&vmin, &o.vmin, 4) == 0 && std::memcmp(&vmax, &o.vmax, 4) == 0 && imin == o.imin &&
           imax == o.imax;
  }
};

}  // namespace undravatest
