// Statistics of the vector and polygon collections over a common division
// of the x axis into bins: each item gives at most one value per bin (the
// mean or the largest of its samples there), and the values of all items
// combine per bin into envelopes, means and deviations, regression lines.
#include "undrava/VisDataCollection.h"

#include <hovrandi/VectorStatistics.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

namespace viscollstats {

// Bins are addressed through 32-bit sample indexes.
constexpr double MaxBins = static_cast<double>(std::numeric_limits<std::int32_t>::max());

// The samples of a vector item that lie in bins, one run per bin. The walk
// stops at the first bin that starts at or beyond the item's end.
class VectorBins {
public:
  VectorBins(const CVisDataVector& item, float start, float width, std::uint64_t bins)
      : m_item(item), m_start(start), m_width(width), m_bins(bins) {}

  // The next bin with samples of the item: its index and sample run.
  bool Next(std::uint64_t& bin, std::uint64_t& first, std::uint64_t& count) {
    const auto length = static_cast<std::int64_t>(m_item.DLen());
    while (m_next < m_bins) {
      const std::uint64_t b = m_next++;
      const std::int64_t lo = std::clamp<std::int64_t>(m_item.GetIndexA(Edge(b)), 0, length);
      if (lo >= length) {
        m_next = m_bins;
        return false;
      }
      const std::int64_t hiRaw = m_item.GetIndexA(Edge(b + 1));
      if (hiRaw < 0)
        continue;
      const std::int64_t hi = std::min(hiRaw, length);
      if (hi <= lo)
        continue;
      bin = b, first = static_cast<std::uint64_t>(lo), count = static_cast<std::uint64_t>(hi - lo);
      return true;
    }
    return false;
  }

private:
  float Edge(std::uint64_t b) const { return m_start + static_cast<float>(b) * m_width; }

  const CVisDataVector& m_item;
  float m_start;
  float m_width;
  std::uint64_t m_bins;
  std::uint64_t m_next = 0;
};

// The points of a polygon item per bin, in point order (ascending x): points
// before the first bin count in it, points beyond the last bin in none.
class PolygonBins {
public:
  PolygonBins(const CVisDataPolygon& item, float start, float width, std::uint64_t bins)
      : m_item(item), m_start(start), m_width(width), m_bins(bins) {
    const std::uint64_t n = item.NPoints();
    // A polygon that ends before the bins is skipped entirely.
    if (n == 0 || item.Point(n - 1) < start)
      m_next = m_bins;
  }

  bool Next(std::uint64_t& bin, std::uint64_t& first, std::uint64_t& count) {
    const std::uint64_t n = m_item.NPoints();
    while (m_next < m_bins && m_point < n) {
      const std::uint64_t b = m_next++;
      const float end = m_start + static_cast<float>(b + 1) * m_width;
      const std::uint64_t from = m_point;
      while (m_point < n && m_item.Point(m_point) < end)
        ++m_point;
      if (m_point > from) {
        bin = b, first = from, count = m_point - from;
        return true;
      }
    }
    return false;
  }

private:
  const CVisDataPolygon& m_item;
  float m_start;
  float m_width;
  std::uint64_t m_bins;
  std::uint64_t m_next = 0;
  std::uint64_t m_point = 0;
};

// The values of a run: samples of a vector, y values of a polygon.
struct Run {
  const float* values;
  std::uint32_t stride;
  std::uint64_t count;

  float Mean() const { return DVL::VectorSum(values, count, stride) / static_cast<float>(count); }
  float Largest() const {
    float lo, hi;
    DVL::VectorMinMax(values, count, stride, lo, hi);
    return hi;
  }
  float Value(bool intervalMean) const { return intervalMean ? Mean() : Largest(); }
};

// What the statistics read of one kind of item in one bin: its value
// (the mean or the largest of its samples), its extremes for the envelope,
// and its moments for the regression.
struct VectorKind {
  using Item = CVisDataVector;
  using Walk = VectorBins;

  static Run Values(const Item& v, std::uint64_t first, std::uint64_t count) {
    return Run{v.FData() + first, 1, count};
  }
  // Without interval means a vector gives its smallest and largest sample.
  static void Extremes(const Item& v, std::uint64_t first, std::uint64_t count, bool intervalMean, float& lo,
                       float& hi) {
    const Run run = Values(v, first, count);
    if (intervalMean)
      lo = hi = run.Mean();
    else
      DVL::VectorMinMax(run.values, count, 1, lo, hi);
  }
  // The samples' x values are made in xs, which keeps its room between bins.
  static void Moments(const Item& v, std::uint64_t first, std::uint64_t count, std::vector<float>& xs, float& meanX,
                      float& meanY, float& variance, float& covariance) {
    xs.resize(static_cast<std::size_t>(count));
    for (std::uint64_t k = 0; k < count; ++k)
      xs[k] = v.XRange().first + static_cast<float>(first + k) * v.XDelta();
    variance = DVL::VectorVariance(xs.data(), count, 1, &meanX);
    covariance = DVL::VectorCovariance(v.FData() + first, 1, xs.data(), 1, count, &meanY);
  }
};

struct PolygonKind {
  using Item = CVisDataPolygon;
  using Walk = PolygonBins;

  static Run Values(const Item& p, std::uint64_t first, std::uint64_t count) {
    return Run{p.FData() + 2 * first + 1, 2, count};
  }
  static void Extremes(const Item& p, std::uint64_t first, std::uint64_t count, bool intervalMean, float& lo,
                       float& hi) {
    lo = hi = Values(p, first, count).Value(intervalMean);
  }
  static void Moments(const Item& p, std::uint64_t first, std::uint64_t count, std::vector<float>&, float& meanX,
                      float& meanY, float& variance, float& covariance) {
    const float* points = p.FData() + 2 * first;
    variance = DVL::VectorVariance(points, count, 2, &meanX);
    covariance = DVL::VectorCovariance(points + 1, 2, points, 2, count, &meanY);
  }
};

// Calls fn (item, bin, first, count) for every item in use and every bin
// that holds some of its data.
template <class Kind, class Collection, class Sums, class Fn>
void ForEachBinRun(const Collection& c, const Sums& sums, Fn fn) {
  for (std::uint64_t i = 0; i < c.Count(); ++i) {
    const typename Kind::Item& item = *c[i];
    typename Kind::Walk walk(item, sums.start, sums.width, sums.bins);
    std::uint64_t b, first, count;
    while (walk.Next(b, first, count))
      fn(item, b, first, count);
  }
}

// The envelope into aux 1 (lower) and aux 2 (upper); the first contribution
// to a bin sets both.
template <class Kind, class Collection, class Sums>
void AddEnvelope(const Collection& c, Sums sums, bool intervalMean) {
  ForEachBinRun<Kind>(c, sums, [&](const auto& item, std::uint64_t b, std::uint64_t first, std::uint64_t count) {
    float lo, hi;
    Kind::Extremes(item, first, count, intervalMean, lo, hi);
    if (sums.counts[b] == 0) {
      sums.aux1[b] = lo, sums.aux2[b] = hi;
    } else {
      sums.aux1[b] = std::min(sums.aux1[b], lo), sums.aux2[b] = std::max(sums.aux2[b], hi);
    }
    ++sums.counts[b];
  });
}

// Sums of the bin values into aux 1 and of their squares into aux 2.
template <class Kind, class Collection, class Sums>
void AddValues(const Collection& c, Sums sums, bool intervalMean) {
  ForEachBinRun<Kind>(c, sums, [&](const auto& item, std::uint64_t b, std::uint64_t first, std::uint64_t count) {
    const float v = Kind::Values(item, first, count).Value(intervalMean);
    sums.aux1[b] += v;
    sums.aux2[b] += v * v;
    ++sums.counts[b];
  });
}

// Sums of mean x, mean y, x variance and covariance into aux 1 to 4.
template <class Kind, class Collection, class Sums>
void AddMoments(const Collection& c, Sums sums) {
  std::vector<float> xs;
  ForEachBinRun<Kind>(c, sums, [&](const auto& item, std::uint64_t b, std::uint64_t first, std::uint64_t count) {
    float meanX, meanY, variance, covariance;
    Kind::Moments(item, first, count, xs, meanX, meanY, variance, covariance);
    sums.aux1[b] += meanX;
    sums.aux2[b] += meanY;
    sums.aux3[b] += variance;
    sums.aux4[b] += covariance;
    ++sums.counts[b];
  });
}

}  // namespace viscollstats

// ---- the bins -------------------------------------------------------------------

// Bins start at a multiple of the interval (one lower for a negative start)
// and cover the union x range; without an interval one bin of a rounded width.
bool CVisDataItemCollection_Base::HilfsvektorenVorbereiten(float interval) {
  // An empty collection's range (0, 1) has no items to put into bins.
  const Range_t x = MaxRange(CVisDataItem::daX);
  if (Count() == 0 || x.first > x.second)
    return false;
  float start, width;
  double bins;
  if (interval > 0.0f) {
    start = std::trunc(x.first / interval) * interval;
    if (x.first < 0.0f)
      start -= interval;
    bins = std::trunc((static_cast<double>(x.second) - x.first) / interval);
    if (static_cast<double>(x.second) > bins * interval + start)
      bins += 1.0;
    width = interval;
  } else {
    start = x.first;
    bins = 1.0;
    width = (std::trunc((x.second - x.first) * 0.0105f) + 0.5f) * 100.0f;
  }
  // No bins, or more than can be addressed or held: nothing is formatted.
  if (!(bins >= 1.0 && bins <= viscollstats::MaxBins))
    return false;
  const auto n = static_cast<std::uint64_t>(bins);
  if (!m_aux1.FormatCurve(n, start, width) || !m_aux2.FormatCurve(n, start, width) ||
      !m_aux3.FormatCurve(n, start, width) || !m_aux4.FormatCurve(n, start, width) ||
      !m_binCounts.FormatCurve(n, start, width))
    return false;
  return true;
}

float CVisDataItemCollection_Base::BinEdge(std::uint64_t b) const {
  return m_aux1.XRange().first + static_cast<float>(b) * m_aux1.XDelta();
}

CVisDataItemCollection_Base::BinSums CVisDataItemCollection_Base::Bins() {
  return BinSums{m_aux1.FDataA(),      m_aux2.FDataA(),       m_aux3.FDataA(), m_aux4.FDataA(),
                 m_binCounts.IData(),  m_aux1.XRange().first, m_aux1.XDelta(), m_binCounts.DLen()};
}

// Per bin of sums and squares the mean and the population deviation; one
// contribution has deviation 0.
bool CVisDataItemCollection_Base::FinishMeanStddev(CVisDataVector& mean, CVisDataVector& deviation) {
  float* sum = m_aux1.FDataA();
  float* squares = m_aux2.FDataA();
  const std::int32_t* counts = m_binCounts.IData();
  for (std::uint64_t b = 0; b < m_binCounts.DLen(); ++b) {
    const std::int32_t c = counts[b];
    if (c == 0)
      continue;
    if (c == 1) {
      squares[b] = 0.0f;
      continue;
    }
    const float m = sum[b] / static_cast<float>(c);
    const float variance = squares[b] / static_cast<float>(c) - m * m;
    sum[b] = m;
    squares[b] = variance > 0.0f ? std::sqrt(variance) : 0.0f;
  }
  LückenFüllen();
  mean = m_aux1;
  deviation = m_aux2;
  return true;
}

bool CVisDataItemCollection_Base::FinishMinMax(CVisDataVector& lower, CVisDataVector& upper) {
  lower = m_aux1;
  upper = m_aux2;
  return true;
}

// Empty bins between filled ones lie on the straight line between them;
// those before the first and after the last filled bin repeat it.
bool CVisDataItemCollection_Base::LückenFüllen() {
  const std::uint64_t n = m_binCounts.DLen();
  const std::int32_t* counts = m_binCounts.IData();
  float* vectors[2] = {m_aux1.FDataA(), m_aux2.FDataA()};
  std::uint64_t left = n;  // the last filled bin so far
  for (std::uint64_t b = 0; b < n; ++b) {
    if (counts[b] == 0)
      continue;
    for (float* v : vectors) {
      if (left == n) {
        std::fill(v, v + b, v[b]);
      } else {
        const float gap = static_cast<float>(b - left);
        for (std::uint64_t k = left + 1; k < b; ++k)
          v[k] = v[left] + static_cast<float>(k - left) * (v[b] - v[left]) / gap;
      }
    }
    left = b;
  }
  if (left == n)
    return false;
  for (float* v : vectors)
    std::fill(v + left + 1, v + n, v[left]);
  return true;
}

// Sums of mean x, mean y, x variance and covariance become slope and
// intercept per bin; the polygon joins the bins' lines at their edges.
void CVisDataItemCollection_Base::RegressionsPolygonBauen(CVisDataPolygon& polygon) {
  const std::uint64_t n = m_binCounts.DLen();
  const std::int32_t* counts = m_binCounts.IData();
  float* meanX = m_aux1.FDataA();
  float* meanY = m_aux2.FDataA();
  float* slope = m_aux3.FDataA();
  float* intercept = m_aux4.FDataA();
  for (std::uint64_t b = 0; b < n; ++b) {
    if (counts[b] == 0)
      continue;
    const float c = static_cast<float>(counts[b]);
    meanX[b] /= c, meanY[b] /= c;
    const float variance = slope[b] / c, covariance = intercept[b] / c;
    slope[b] = variance != 0.0f ? covariance / variance : 0.0f;
    intercept[b] = meanY[b] - slope[b] * meanX[b];
  }
  auto line = [&](std::uint64_t b, float x) { return intercept[b] + slope[b] * x; };
  polygon.StartPolygon(n + 1);
  polygon.AddPoint(BinEdge(0), line(0, BinEdge(0)));
  for (std::uint64_t b = 0; b + 1 < n; ++b) {
    const float x = BinEdge(b + 1);
    polygon.AddPoint(x, (line(b, x) + line(b + 1, x)) * 0.5f);
  }
  polygon.AddPoint(BinEdge(n), line(n - 1, BinEdge(n)));
  polygon.PolygonCompleted(1);
}

bool CVisDataItemCollection_Base::ConstructLinearPolygon(CVisDataPolygon& polygon, float interval, float offset,
                                                         float slope) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  const std::uint64_t n = m_binCounts.DLen();
  polygon.StartPolygon(n + 1);
  for (std::uint64_t b = 0; b <= n; ++b)
    polygon.AddPoint(BinEdge(b), offset + slope * BinEdge(b));
  polygon.PolygonCompleted(1);
  return true;
}

// ---- vector collection --------------------------------------------------------------

bool CVisDataVectorCollection::CalcInternalMinMaxVectors(float interval) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  viscollstats::AddEnvelope<viscollstats::VectorKind>(*this, Bins(), m_calcIntervalMean);
  LückenFüllen();
  return true;
}

bool CVisDataVectorCollection::CalcMinMaxVectors(CVisDataVector& lower, CVisDataVector& upper, float interval) {
  return CalcInternalMinMaxVectors(interval) && FinishMinMax(lower, upper);
}

bool CVisDataVectorCollection::CalcMeanStddevVectors(CVisDataVector& mean, CVisDataVector& deviation,
                                                     float interval) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  viscollstats::AddValues<viscollstats::VectorKind>(*this, Bins(), m_calcIntervalMean);
  return FinishMeanStddev(mean, deviation);
}

bool CVisDataVectorCollection::CalcRegressionPolygon(CVisDataPolygon& polygon, float interval) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  viscollstats::AddMoments<viscollstats::VectorKind>(*this, Bins());
  RegressionsPolygonBauen(polygon);
  return true;
}

bool CVisDataVectorCollection::CalcOverallMean(float& x, float& y) {
  const std::uint64_t n = Count();
  if (n == 0)
    return false;
  float sx = 0.0f, sy = 0.0f;
  for (std::uint64_t i = 0; i < n; ++i) {
    const CVisDataVector& item = *m_reservoir[i];
    sy += DVL::VectorMean(item.FData(), item.DLen(), 1);
    sx += (item.XRange().second - item.XRange().first) * 0.5f;
  }
  x = sx / static_cast<float>(n);
  y = sy / static_cast<float>(n);
  return true;
}

// The envelope's bins become a polygon over their edges; an inner edge takes
// the more extreme of the two bins it separates.
bool CVisDataVectorCollection::CalcMaximumPolygon(CVisDataPolygon& polygon, float interval, bool upper) {
  if (IsEmpty())
    return false;
  if (!CalcInternalMinMaxVectors(std::max(m_reservoir[0]->XDelta(), interval)))
    return false;
  const std::uint64_t n = m_binCounts.DLen();
  const float* v = upper ? m_aux2.FData() : m_aux1.FData();
  polygon.StartPolygon(n + 1);
  polygon.AddPoint(BinEdge(0), v[0]);
  for (std::uint64_t b = 1; b < n; ++b)
    polygon.AddPoint(BinEdge(b), upper ? std::max(v[b - 1], v[b]) : std::min(v[b - 1], v[b]));
  polygon.AddPoint(BinEdge(n), v[n - 1]);
  polygon.PolygonCompleted(1);
  return true;
}

// ---- polygon collection -----------------------------------------------------------------

bool CVisDataPolygonCollection::CalcMinMaxVectors(CVisDataVector& lower, CVisDataVector& upper, float interval) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  viscollstats::AddEnvelope<viscollstats::PolygonKind>(*this, Bins(), m_calcIntervalMean);
  LückenFüllen();
  return FinishMinMax(lower, upper);
}

bool CVisDataPolygonCollection::CalcMeanStddevVectors(CVisDataVector& mean, CVisDataVector& deviation,
                                                      float interval) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  viscollstats::AddValues<viscollstats::PolygonKind>(*this, Bins(), m_calcIntervalMean);
  return FinishMeanStddev(mean, deviation);
}

bool CVisDataPolygonCollection::CalcRegressionPolygon(CVisDataPolygon& polygon, float interval) {
  if (!HilfsvektorenVorbereiten(interval))
    return false;
  viscollstats::AddMoments<viscollstats::PolygonKind>(*this, Bins());
  RegressionsPolygonBauen(polygon);
  return true;
}

bool CVisDataPolygonCollection::CalcOverallMean(float& x, float& y) {
  const std::uint64_t n = Count();
  if (n == 0)
    return false;
  float sx = 0.0f, sy = 0.0f;
  for (std::uint64_t i = 0; i < n; ++i) {
    const CVisDataPolygon& item = *m_reservoir[i];
    sx += DVL::VectorMean(item.FData(), item.NPoints(), 2);
    sy += DVL::VectorMean(item.FData() + 1, item.NPoints(), 2);
  }
  x = sx / static_cast<float>(n);
  y = sy / static_cast<float>(n);
  return true;
}

// Windows of the interval over the union x range: in each, every polygon
// that reaches beyond the window gives its most extreme y there, at its one
// point's x or at the window's middle.
bool CVisDataPolygonCollection::CalcMaximumPolygon(CVisDataPolygon& polygon, float interval, bool upper) {
  const Range_t range = MaxRange(CVisDataItem::daX);
  // An empty collection has the range (0, 1) but no first polygon to size
  // the windows by.
  if (range.first > range.second || IsEmpty())
    return false;
  if (Count() == 1) {
    polygon = *m_reservoir[0];
    return true;
  }
  if (!(interval > 0.0f))
    interval = (range.second - range.first) * 0.5f / static_cast<float>(m_reservoir[0]->NPoints());
  // A window that does not advance, or more windows than can be counted,
  // would never end.
  const double windows = std::ceil((static_cast<double>(range.second) - range.first) / interval);
  if (!(interval > 0.0f) || !(windows <= viscollstats::MaxBins))
    return false;
  polygon.StartPolygon(64);
  for (std::uint64_t w = 0;; ++w) {
    const float x = range.first + static_cast<float>(w) * interval;
    if (!(x < range.second))
      break;
    const float end = x + interval, centre = x + interval / 2.0f;
    bool found = false, sameX = true;
    float px = 0.0f, py = 0.0f;
    for (std::uint64_t i = 0; i < Count(); ++i) {
      const CVisDataPolygon& item = *m_reservoir[i];
      const std::uint64_t n = item.NPoints();
      std::uint64_t first, last;
      if (n == 0 || item.Point(n - 1) < end || item.GetIndexInterval(x, end, first, last) == 0)
        continue;
      const float cx = first == last ? item.Point(first) : centre;
      float lo, hi;
      DVL::VectorMinMax(item.FData() + 2 * first + 1, last - first + 1, 2, lo, hi);
      const float cy = upper ? hi : lo;
      if (!found) {
        px = cx, py = cy, found = true;
      } else {
        sameX = sameX && cx == px;
        py = upper ? std::max(py, cy) : std::min(py, cy);
      }
    }
    if (found)
      polygon.AddPoint(sameX ? px : centre, py);
  }
  polygon.PolygonCompleted(1);
  return true;
}
