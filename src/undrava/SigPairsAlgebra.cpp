// Combining two pair curves point by point (Verrechnen and the operators on
// it), comparing a pair curve with another one or with an equidistant curve,
// and the largest distance between a curve and a pair polyline.
#include "undrava/SigPairs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "undrava/PairSegments.h"
#include "undrava/SigCurveAssistentInternal.h"

namespace {

enum PairsCode : int {
  kPairsUnion = 0,
  kPairsIntersect = 1,
  kPairsAdd = 2,
  kPairsSubtract = 3,
  kPairsMin = 4,
  kPairsMax = 5,
  kPairsMultiply = 6,
  kPairsDivide = 7,
  kPairsMax2 = 8,
  kPairsMin2 = 9,
  kPairsAddSquared = 10,
  kPairsSubtractSquared = 11,
  kPairsUnionZero = 12
};

// The straight line between two pairs at x, computed as WertBei does, so
// that a value taken here equals the one WertBei gives bit for bit.
inline float PairsLine(float x0, float y0, float x1, float y1, float x) {
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

// WertBei of ascending pairs for x values that never decrease: the segment is
// found by walking on from the last one instead of by bisection.
class PairsAscendingValues {
public:
  PairsAscendingValues(const float* p, size_t n) : m_p(p), m_n(n) {}

  float At(float x) {
    const float* p = m_p;
    if (x <= p[0])
      return p[1];
    if (x >= p[2 * (m_n - 1)])
      return p[2 * m_n - 1];
    if (m_n == 1)
      return p[1];  // x is not a number
    while (m_k < m_n - 1 && p[2 * m_k] < x)
      ++m_k;
    return PairsLine(p[2 * m_k - 2], p[2 * m_k - 1], p[2 * m_k], p[2 * m_k + 1], x);
  }

private:
  const float* m_p;
  size_t m_n;
  size_t m_k = 1;
};

// What happens to every pair of the combined curve once its place and its
// value before the operation are fixed: the cut to the other curve's span and
// the operation with the other curve's value there.
class PairsFinish {
public:
  PairsFinish(int code, const float* b, size_t m, float tolerance) : m_code(code), m_b(b, m) {
    const float b0 = b[0], b1 = b[2 * (m - 1)];
    switch (code) {
      case kPairsUnion:
      case kPairsUnionZero:
        break;
      case kPairsMin:
      case kPairsMin2:
      case kPairsMax:
      case kPairsMax2:
        m_extreme = true;
        m_lo = b0, m_hi = b1;
        break;
      default:
        m_cut = true;
        m_lo = b0 - tolerance, m_hi = b1 + tolerance;
        break;
    }
  }

  // False when the pair is cut away; else y becomes the operation's result.
  bool Apply(float x, float& y) {
    if (m_extreme) {
      if (m_lo <= x && x <= m_hi) {
        const float b = m_b.At(x);
        y = m_code == kPairsMin || m_code == kPairsMin2 ? std::min(y, b) : std::max(y, b);
      }
      return true;
    }
    if (!m_cut)
      return true;
    if (x < m_lo || x > m_hi)
      return false;
    switch (m_code) {
      case kPairsAdd: y = y + m_b.At(x); break;
      case kPairsSubtract: y = y - m_b.At(x); break;
      case kPairsMultiply: y = y * m_b.At(x); break;
      case kPairsDivide: {
        const float b = m_b.At(x);
        y = b == 0.0f ? 0.0f : y / b;
        break;
      }
      case kPairsAddSquared: {
        const float b = m_b.At(x);
        y = y + b * b;
        break;
      }
      case kPairsSubtractSquared: {
        const float b = m_b.At(x);
        y = y - b * b;
        break;
      }
      default: break;  // intersection and unknown codes only cut
    }
    return true;
  }

private:
  int m_code;
  PairsAscendingValues m_b;
  bool m_extreme = false;
  bool m_cut = false;
  float m_lo = 0.0f, m_hi = 0.0f;
};

// The merge of B's x values into A in one pass. The rule it follows changes
// A pair by pair (a B pair is matched against A as it stands then, or
// inserted); here the changing A is the sequence of pairs emitted so far
// followed by A's pairs still pending, and only what the rule reads of it is
// kept: its count, its first and last pair, and the run of equal x at the end.
// Emitted pairs go through the finish into out, which may be A's own block as
// long as no write overtakes the pending pairs.
class PairsMerge {
public:
  PairsMerge(const float* a, size_t n, float* out, bool canInsert, PairsFinish& finish)
      : m_a(a), m_n(n), m_out(out), m_canInsert(canInsert), m_finish(finish) {}

  // A's pending pairs at or below x come first: a pair inserted at x goes
  // behind every pair whose x is at most x.
  void EmitUpTo(float x) {
    while (m_ia < m_n && m_a[2 * m_ia] <= x)
      EmitPending();
  }
  void EmitRest() {
    while (m_ia < m_n)
      EmitPending();
  }

  // Whether A as it stands holds a pair with |x - bx| <= tolerance at an
  // index from s on. The pairs with x - bx <= tolerance are a prefix of A;
  // one of them at or after s lies within the tolerance exactly when the
  // last of them does.
  bool Matches(float bx, float tolerance, size_t s) {
    m_ahead = std::max(m_ahead, m_ia);
    while (m_ahead < m_n && m_a[2 * m_ahead] - bx <= tolerance)
      ++m_ahead;
    const size_t prefix = m_count + (m_ahead - m_ia);
    const size_t size = m_count + (m_n - m_ia);
    s = std::min(s, size);  // the search start never runs past A's end
    if (prefix == 0 || prefix - 1 < s)
      return false;
    const float last = m_ahead > m_ia ? m_a[2 * (m_ahead - 1)] : m_lastX;
    return std::fabs(last - bx) <= tolerance;
  }

  // WertBei of A as it stands, at an x that the pairs emitted so far do not
  // pass and the pending ones lie above (EmitUpTo(x) was called).
  float ValueAt(float x) const {
    if (m_count == 0 && m_ia >= m_n)
      return 0.0f;
    const float firstX = m_count ? m_firstX : m_a[2 * m_ia];
    const float firstY = m_count ? m_firstY : m_a[2 * m_ia + 1];
    if (x <= firstX)
      return firstY;
    const float lastX = m_ia < m_n ? m_a[2 * (m_n - 1)] : m_lastX;
    const float lastY = m_ia < m_n ? m_a[2 * m_n - 1] : m_lastY;
    if (x >= lastX)
      return lastY;
    // The segment ends at the first pair from index 1 on with an x at or
    // above x: the first of the emitted run at x, or the next pending pair.
    if (m_lastX == x && m_runStart >= 1)
      return PairsLine(m_beforeRunX, m_beforeRunY, x, m_runFirstY, x);
    if (m_count == 0 || m_ia >= m_n)
      return firstY;  // x is not a number
    return PairsLine(m_lastX, m_lastY, m_a[2 * m_ia], m_a[2 * m_ia + 1], x);
  }

  void Insert(float x, float y) {
    if (!m_canInsert)
      return;  // the block could not grow: the pair is skipped
    Emit(x, y);
    ++m_inserted;
  }

  size_t Written() const { return m_written; }
  size_t Inserted() const { return m_inserted; }

private:
  void EmitPending() {
    const float ax = m_a[2 * m_ia], ay = m_a[2 * m_ia + 1];
    ++m_ia;
    Emit(ax, ay);
  }

  void Emit(float x, float y) {
    if (m_count == 0)
      m_firstX = x, m_firstY = y;
    if (m_count == 0 || x != m_lastX) {
      m_runStart = m_count;
      m_runFirstY = y;
      m_beforeRunX = m_lastX, m_beforeRunY = m_lastY;
    }
    m_lastX = x, m_lastY = y;
    ++m_count;
    if (m_finish.Apply(x, y)) {
      m_out[2 * m_written] = x;
      m_out[2 * m_written + 1] = y;
      ++m_written;
    }
  }

  const float* m_a;
  size_t m_n;
  float* m_out;
  bool m_canInsert;
  PairsFinish& m_finish;
  size_t m_ia = 0;       // first pending pair of A
  size_t m_ahead = 0;    // end of the pending pairs within the tolerance above the last x asked
  size_t m_count = 0;    // pairs emitted (before the cut)
  size_t m_written = 0;  // pairs written to out
  size_t m_inserted = 0;
  float m_firstX = 0.0f, m_firstY = 0.0f;
  float m_lastX = 0.0f, m_lastY = 0.0f;
  size_t m_runStart = 0;  // index of the first emitted pair with the last x
  float m_runFirstY = 0.0f;
  float m_beforeRunX = 0.0f, m_beforeRunY = 0.0f;
};

}  // namespace

// ---- Combination -------------------------------------------------------------------

const CSigPairs& CSigPairs::Ascending(const CSigPairs& p, CSigPairs& copy) {
  if (p.m_IstSortiert)
    return p;
  copy = p;
  copy.DatenSortieren(false);
  if (!copy.m_IstSortiert)
    copy.PruefeSortierung();  // a single pair marked descending is sorted as well
  return copy;
}

bool CSigPairs::OperationVorbereiten(const CSigPairs& other, float& tolerance) {
  if (m_NPaare == 0 || other.m_NPaare == 0 || !other.m_IstSortiert)
    return false;
  DatenSortieren(false);
  float a0 = 0.0f, a1 = 0.0f, b0 = 0.0f, b1 = 0.0f;
  GetXRange(a0, a1);
  other.GetXRange(b0, b1);
  if (b0 > a1 || a0 > b1)
    return false;
  const float t = m_Toleranz;
  if (t >= 0.0f) {
    tolerance = t;
  } else {
    const float base = (a1 - a0) / static_cast<float>(m_NPaare) * 0.01f;
    tolerance = t < -100.0f ? 5.0f * base : -t * base;
  }
  return true;
}

// A B pair inside A's span (widened by the tolerance) is matched against A
// from the search start s on, s counting the B pairs handled so, and is
// inserted with A's own value there when nothing matches; a B pair outside
// is added only by the unions. The merged pairs are built in one pass, into
// A's own block when it has room for every B pair, else into a new block.
CSigPairs& CSigPairs::Verrechnen(const CSigPairs& other, int code) {
  if (&other == this) {
    const CSigPairs copy(other);
    return Verrechnen(copy, code);
  }
  if (m_NPaare >= 2)
    DatenSortieren(false);
  CSigPairs sortedCopy;
  const CSigPairs& b = Ascending(other, sortedCopy);
  float tolerance = 0.0f;
  if (!OperationVorbereiten(b, tolerance)) {
    Neustart();
    return *this;
  }
  const size_t n = m_NPaare, m = b.m_NPaare;
  float a0 = 0.0f, a1 = 0.0f;
  GetXRange(a0, a1);
  const float low = a0 - tolerance, high = a1 + tolerance;

  // Room for the worst case, every B pair inserted.
  const size_t room = n + m;
  const bool inPlace = Kapazitaet() >= room;
  unsigned long* block = nullptr;
  const float* input = P();
  float* out = P();
  if (inPlace) {
    // A's pairs move to the end of the block, so the merged pairs written
    // from the front never reach a pending one.
    std::memmove(P() + 2 * m, P(), n * 2 * sizeof(float));
    input = P() + 2 * m;
  } else if (room <= std::numeric_limits<size_t>::max() / 4 && (block = AllocBlock(2 * room)) != nullptr) {
    out = reinterpret_cast<float*>(block);
  }
  const bool canInsert = inPlace || block != nullptr;

  PairsFinish finish(code, b.P(), m, tolerance);
  PairsMerge merge(input, n, out, canInsert, finish);
  const bool unionWithB = code == kPairsUnion, unionWithZero = code == kPairsUnionZero;
  size_t s = 0;
  for (size_t j = 0; j < m; ++j) {
    const float bx = b.Punkt(j);
    if (low <= bx && bx <= high) {
      merge.EmitUpTo(bx);
      if (!merge.Matches(bx, tolerance, s))
        merge.Insert(bx, unionWithZero ? 0.0f : merge.ValueAt(bx));
      ++s;
    } else if (unionWithB || unionWithZero) {
      merge.EmitUpTo(bx);
      merge.Insert(bx, unionWithB ? b.Wert(j) : 0.0f);
    }
  }
  merge.EmitRest();

  if (block)
    AdoptBlock(block, 2 * room, 2 * room);
  SetCount(merge.Written());
  if (m_NPaare == 0)
    m_IstSortiert = m_IstInversSortiert = true;
  else if (merge.Inserted())
    m_IstSortiert = true, m_IstInversSortiert = false;
  return *this;
}

CSigPairs& CSigPairs::operator|=(const CSigPairs& other) { return Verrechnen(other, kPairsUnion); }
CSigPairs& CSigPairs::operator&=(const CSigPairs& other) { return Verrechnen(other, kPairsIntersect); }
CSigPairs& CSigPairs::operator+=(const CSigPairs& other) { return Verrechnen(other, kPairsAdd); }
CSigPairs& CSigPairs::operator-=(const CSigPairs& other) { return Verrechnen(other, kPairsSubtract); }
CSigPairs& CSigPairs::operator*=(const CSigPairs& other) { return Verrechnen(other, kPairsMultiply); }
CSigPairs& CSigPairs::operator/=(const CSigPairs& other) { return Verrechnen(other, kPairsDivide); }
CSigPairs& CSigPairs::AddSquared(const CSigPairs& other) { return Verrechnen(other, kPairsAddSquared); }
CSigPairs& CSigPairs::SubtractSquared(const CSigPairs& other) { return Verrechnen(other, kPairsSubtractSquared); }

CSigPairs CSigPairs::operator|(const CSigPairs& other) const {
  CSigPairs result(*this);
  return result |= other;
}
CSigPairs CSigPairs::operator&(const CSigPairs& other) const {
  CSigPairs result(*this);
  return result &= other;
}
CSigPairs CSigPairs::operator+(const CSigPairs& other) const {
  CSigPairs result(*this);
  return result += other;
}
CSigPairs CSigPairs::operator-(const CSigPairs& other) const {
  CSigPairs result(*this);
  return result -= other;
}
CSigPairs CSigPairs::operator*(const CSigPairs& other) const {
  CSigPairs result(*this);
  return result *= other;
}
CSigPairs CSigPairs::operator/(const CSigPairs& other) const {
  CSigPairs result(*this);
  return result /= other;
}

// ---- Comparison ----------------------------------------------------------------------

// On the common span every pair of A lies at or below (above) B; without a
// common span the value ranges decide. B's values are taken from its sorted
// form, the one the intersection was made with.
bool CSigPairs::IsBelow(const CSigPairs& other, bool below) const {
  CSigPairs sortedCopy;
  const CSigPairs& b = Ascending(other, sortedCopy);
  CSigPairs common(*this);
  common.Verrechnen(b, kPairsIntersect);
  if (common.m_NPaare) {
    for (size_t i = 0; i < common.m_NPaare; ++i) {
      const float y = common.Wert(i), v = b.WertBei(common.Punkt(i));
      if (below ? !(y <= v) : !(y >= v))
        return false;
    }
    return true;
  }
  if (m_NPaare == 0 || b.m_NPaare == 0)
    return false;  // an empty curve lies neither below nor above
  float aMin = 0.0f, aMax = 0.0f, bMin = 0.0f, bMax = 0.0f;
  GetYRange(aMin, aMax);
  b.GetYRange(bMin, bMax);
  return below ? bMin > aMax : aMin > bMax;
}

bool CSigPairs::operator<(const CSigPairs& other) const { return IsBelow(other, true); }
bool CSigPairs::operator>(const CSigPairs& other) const { return IsBelow(other, false); }

bool CSigPairs::operator<(const CSigCurve& curve) const { return MaxKurvenAbstand(curve, nullptr, false) > 0.0f; }
bool CSigPairs::operator>(const CSigCurve& curve) const { return MaxKurvenAbstand(curve, nullptr, true) < 0.0f; }

// Each segment is rasterised onto the curve's indices as the pair limiter
// does; the first extreme distance wins.
float CSigPairs::MaxKurvenAbstand(const CSigCurve& curve, float* x, bool maximum) const {
  std::int64_t lo = 0, hi = -1, at = 0;
  bool found = false;
  float result = 0.0f;
  if (m_NPaare >= 2 && SigCurveAssistentDetail::ValidRange(&curve, lo, hi)) {
    const float* v = curve.FData();
    const auto visit = [&](std::int64_t i, float line) {
      const float d = v[i] - line;
      if (!found || (maximum ? d > result : d < result)) {
        result = d;
        at = i;
        found = true;
      }
    };
    for (size_t k = 1; k < m_NPaare; ++k)
      PairSegments::Rasterise(curve, Punkt(k - 1), Wert(k - 1), Punkt(k), Wert(k), lo, hi, visit);
  }
  if (x)
    *x = curve.GetPoint(at);
  return result;
}
