/*
 * Keeps a list of x, y pairs interleaved in one float block, pair i in slots 2i and 2i + 1, with
 * m_NPaare saying how many are valid; the block may have room for more. Two flags record whether x
 * ascends or descends. Editing methods maintain them, and look-ups, ranges and cuts choose their
 * way by them, so code that writes x values directly must bring them up to date. Further methods
 * transform and evaluate the y values, convert from and to evenly spaced curves, and store the
 * pairs in a file record that is read completely before the object changes.
 */
#include "undrava/SigPairs.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <memory>
#include <vector>

#include "undrava/PairSegments.h"
#include "undrava/SignalNameText.h"

// Lets the framework create an object from its runtime class, for which the default constructor is
// needed.
IMPLEMENT_DYNCREATE(CSigPairs, CSignal)

namespace {

// Layout of the head: slot count at byte 0, pair count at 8, parameter at 12, number at 16 and
// name at 40, whose 40 bytes fill it to 80. The bytes between are written as 0 and not read.
constexpr size_t kPairRecordHead = 80;
constexpr size_t kPairRecordName = 40;
// Floats read at a time, so a bad count allocates nothing beyond the bytes that arrive.
constexpr size_t kPairReadChunk = 256 * 1024;
// The natural logarithm of 10 divided by 10: exp(factor * v) is 10 to the power v / 10, so 10 dB
// gives 10.
constexpr double kPairDbFactor = 0.2302585;

// Hands a block from AllocBlock back through FreeBlock; a plain delete would not match its
// allocation.
struct PairBlockDeleter {
  void operator()(unsigned long* block) const { CSigRaw::FreeBlock(block); }
};

// Copies bytes because a position in the head need not be aligned for an integer. The byte order
// is the machine's.
void PairPut32(unsigned char* p, std::uint32_t v) { std::memcpy(p, &v, 4); }
std::uint32_t PairGet32(const unsigned char* p) {
  std::uint32_t v;
  std::memcpy(&v, p, 4);
  return v;
}

}  // namespace

// Holds a record while it is read. If reading fails halfway, its destructor frees the block and
// the curve has not been touched.
struct CSigPairs::SPairRecord {
  std::uint32_t samples = 0;
  std::uint32_t pairs = 0;
  float parameter = 0.0f;
  std::int32_t nummer = 0;
  char name[kPairRecordName] = {};
  std::unique_ptr<unsigned long, PairBlockDeleter> block;  // interleaved pairs
};

// ---- Construction --------------------------------------------------------------

CSigPairs::CSigPairs()
    : CSignal(), m_NPaare(0), m_Parameter(0.0f), m_Nummer(0), m_IstSortiert(true), m_IstInversSortiert(true),
      m_Toleranz(-101.0f) {
  // The class name fixes the call to this class's version.
  CSigPairs::InitHeader();
}

CSigPairs::CSigPairs(size_t n) : CSigPairs() {
  // Beyond half the range 2 * n would overflow. The call makes room alone: the curve still has no
  // valid pair.
  if (n && n <= std::numeric_limits<size_t>::max() / 2)
    Malloc(2 * n);
}

CSigPairs::CSigPairs(const CSigPairs& source, bool deep)
    : CSignal(source, deep), m_NPaare(source.m_NPaare), m_Parameter(source.m_Parameter), m_Nummer(source.m_Nummer),
      m_IstSortiert(source.m_IstSortiert), m_IstInversSortiert(source.m_IstInversSortiert),
      m_Toleranz(source.m_Toleranz) {
  m_SigId = skPairs;
  if (DLen() < source.DLen())
    SetCount(0);  // the copy could not be allocated
}

CSigPairs::CSigPairs(const CSigCurve& curve) : CSigPairs() { AusSigCurveBilden(curve); }

// Self-assignment and a failed AssignSignal leave before the pair fields are taken over.
// InitHeader comes last because it limits the pair count to the capacity present by then.
CSigPairs& CSigPairs::operator=(const CSigPairs& source) {
  if (this == &source || !AssignSignal(source))
    return *this;
  InitHeader(source, true);
  return *this;
}

CSigPairs& CSigPairs::operator=(const CSigCurve& curve) {
  AusSigCurveBilden(curve);
  return *this;
}

CSigPairs::~CSigPairs() = default;

void CSigPairs::InitHeader() {
  CSignal::InitHeader();
  m_SigId = skPairs;
  m_NPaare = 0;
  m_Parameter = 0.0f;
  m_Nummer = 0;
  SetXLen(0);
  m_Toleranz = -101.0f;
  // An empty list counts as ascending and descending at once; the first pairs added decide which
  // flag remains.
  m_IstSortiert = m_IstInversSortiert = true;
}

void CSigPairs::InitHeader(const CSigPairs& source, bool deep) {
  CSignal::InitHeader(source, deep);
  m_SigId = skPairs;
  // The count must never exceed the room in the block, even when the source has more pairs than
  // this curve could hold.
  m_NPaare = std::min(source.m_NPaare, Kapazitaet());
  SetXLen(m_NPaare);
  m_Parameter = source.m_Parameter;
  m_Nummer = source.m_Nummer;
  m_Toleranz = source.m_Toleranz;
  m_IstSortiert = source.m_IstSortiert;
  m_IstInversSortiert = source.m_IstInversSortiert;
}

// ---- Storage -------------------------------------------------------------------

bool CSigPairs::Resize(size_t n) {
  // Sizes count pairs here and floats in the base class, two per pair. Shrinking cuts the valid
  // pairs off at the end; growing leaves their number alone.
  if (n > std::numeric_limits<size_t>::max() / 2)
    return false;
  if (!CSigRaw::Resize(2 * n))
    return false;
  m_NPaare = std::min(m_NPaare, n);
  SetXLen(m_NPaare);
  return true;
}

bool CSigPairs::Reserve(size_t pairs) { return Kapazitaet() >= pairs || Resize(pairs); }

// Called when the block is full. Doubling keeps the total copying proportional to the number of
// pairs when many are added one by one.
bool CSigPairs::Grow() { return Resize(m_NPaare == 0 ? 2 : 2 * m_NPaare); }

// Declares the first n pairs valid after a caller has filled them directly. The order flags are
// not tested here, so PruefeSortierung has to follow when the order may have changed.
bool CSigPairs::SetzeGueltig(size_t n) {
  if (n > Kapazitaet())
    return false;
  SetCount(n);
  return true;
}

void CSigPairs::Neustart() {
  SetCount(0);
  m_IstSortiert = m_IstInversSortiert = true;
}

// Drops the pairs even when the new size is refused or cannot be allocated. For n = 0 a null block
// counts as success.
bool CSigPairs::NeueGroesse(size_t n) {
  Neustart();
  if (n > std::numeric_limits<size_t>::max() / 2)
    return false;
  return Malloc(2 * n) != nullptr || n == 0;
}

// Replaces the upper 16 bits and keeps the lower ones: number 5 with v = 3 becomes 3 * 65536 + 5 =
// 196613. The shift is done unsigned so that a negative v is no problem.
void CSigPairs::SetzeNummerOH(std::int32_t v) {
  const std::uint32_t low = static_cast<std::uint32_t>(m_Nummer) & 0xFFFFu;
  m_Nummer = static_cast<std::int32_t>(low | (static_cast<std::uint32_t>(v) << 16));
}

// ---- Order -------------------------------------------------------------------

bool CSigPairs::PruefeSortierung() {
  // Equal neighbours break neither order, so x values that are all the same set both flags, as do
  // fewer than two pairs. The loop ends early once both orders are refuted.
  const float* p = P();
  bool ascending = true, descending = true;
  for (size_t k = 1; k < m_NPaare && (ascending || descending); ++k) {
    if (p[2 * k] < p[2 * k - 2])
      ascending = false;
    if (p[2 * k] > p[2 * k - 2])
      descending = false;
  }
  m_IstSortiert = ascending;
  m_IstInversSortiert = descending;
  return ascending;
}

// On success the ascending flag is cleared as well, because the look-ups test it first and would
// otherwise take the ascending branch for equal x values. On failure that flag keeps its value.
bool CSigPairs::PruefeInverseSortierung() {
  const float* p = P();
  for (size_t k = 1; k < m_NPaare; ++k)
    if (p[2 * k] > p[2 * k - 2]) {
      m_IstInversSortiert = false;
      return false;
    }
  m_IstSortiert = false;
  m_IstInversSortiert = true;
  return true;
}

// Sorts whole pairs in a copy, so that a y stays with its x. Pairs with equal x may change places
// among themselves.
void CSigPairs::SortAscending() {
  std::vector<std::pair<float, float>> pairs(m_NPaare);
  for (size_t i = 0; i < m_NPaare; ++i)
    pairs[i] = Point(i);
  std::sort(pairs.begin(), pairs.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (size_t i = 0; i < m_NPaare; ++i)
    Setzen(i, pairs[i].first, pairs[i].second);
}

// Without force the flag is trusted and a list marked as ascending is left alone. Force sorts
// regardless of it.
void CSigPairs::DatenSortieren(bool force) {
  if (m_NPaare < 2 || (m_IstSortiert && !force))
    return;
  SortAscending();
  m_IstSortiert = true;
  m_IstInversSortiert = false;
}

void CSigPairs::DatenWenden() {
  // Swaps from both ends inward; with an odd count the middle pair stays. The flags are found anew
  // afterwards from the x values.
  for (size_t i = 0, j = m_NPaare; i + 1 < j; ++i, --j) {
    const auto a = Point(i);
    const auto b = Point(j - 1);
    Setzen(i, b.first, b.second);
    Setzen(j - 1, a.first, a.second);
  }
  PruefeSortierung();
}

void CSigPairs::DatenSpiegeln() {
  for (auto it = Werte(); it != WerteEnd(); ++it)
    *it = -*it;
}

void CSigPairs::PunkteSpiegeln() {
  for (auto it = Punkte(); it != PunkteEnd(); ++it)
    *it = -*it;
  // Negating x turns the order round: 1, 2, 3 becomes -1, -2, -3.
  std::swap(m_IstSortiert, m_IstInversSortiert);
}

// ---- Editing -------------------------------------------------------------------

int CSigPairs::NeuesPaar(float x, float y) {
  // Appends without sorting and returns the new pair count, or 0 when the block could not grow.
  const size_t n = m_NPaare;
  if (n >= Kapazitaet() && !Grow())
    return 0;
  if (n == 0) {
    m_IstSortiert = m_IstInversSortiert = true;
  } else {
    const float last = Punkt(n - 1);
    // The comparison is strict here: after 1, 2 another x of 2 clears both flags, although
    // PruefeSortierung would accept equal neighbours.
    m_IstSortiert = m_IstSortiert && x > last;
    m_IstInversSortiert = m_IstInversSortiert && x < last;
  }
  Setzen(n, x, y);
  SetCount(n + 1);
  return static_cast<int>(n + 1);
}

// The caller must have made room for one more pair, and i may be at most the pair count. The order
// flags stay, so i has to fit the order. The ranges overlap, hence memmove.
void CSigPairs::InsertAt(size_t i, float x, float y) {
  float* p = P();
  std::memmove(p + 2 * i + 2, p + 2 * i, (m_NPaare - i) * 2 * sizeof(float));
  Setzen(i, x, y);
  SetCount(m_NPaare + 1);
}

// Inserts by x and returns the position, or -1 when there is no room to be had. Unordered pairs
// are sorted ascending first, which can change the positions of existing pairs.
std::int64_t CSigPairs::NeuesPaarEinsortieren(float x, float y) {
  if (m_NPaare == 0)
    return NeuesPaar(x, y) ? 0 : -1;
  // A single pair is in both orders; clearing one flag makes the list continue ascending.
  if (m_NPaare == 1 && m_IstSortiert)
    m_IstInversSortiert = false;
  size_t position;
  const float* p = P();
  if (m_IstInversSortiert) {
    // Behind the last pair with an x at or above x: the pairs descend.
    size_t lo = 0, hi = m_NPaare;
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (p[2 * mid] >= x)
        lo = mid + 1;
      else
        hi = mid;
    }
    position = lo;
  } else {
    DatenSortieren(false);
    p = P();
    size_t lo = 0, hi = m_NPaare;
    // Finds the first x above the new one, so a pair goes behind those with the same x: 3 goes
    // into 1, 3, 3, 5 at position 3.
    while (lo < hi) {
      const size_t mid = lo + (hi - lo) / 2;
      if (p[2 * mid] <= x)
        lo = mid + 1;
      else
        hi = mid;
    }
    position = lo;
  }
  // Growing may move the block, which makes p stale; InsertAt fetches the pointer again.
  if (m_NPaare >= Kapazitaet() && !Grow())
    return -1;
  InsertAt(position, x, y);
  return static_cast<std::int64_t>(position);
}

// Changes a pair and returns where it ends up. If the new x no longer lies strictly between its
// neighbours in an ordered list, the pair is taken out and sorted in again: in 1, 2, 3 changing
// index 1 to x = 5 returns 2. Unordered lists are changed in place. An index out of range changes
// nothing and also gives 0.
std::int64_t CSigPairs::Aendern(size_t i, float x, float y) {
  const size_t n = m_NPaare;
  if (n == 0 || i >= n)
    return 0;
  bool inPlace = true;
  if (m_IstSortiert)
    inPlace = (i == 0 || x > Punkt(i - 1)) && (i + 1 == n || x < Punkt(i + 1));
  else if (m_IstInversSortiert)
    inPlace = (i == 0 || x < Punkt(i - 1)) && (i + 1 == n || x > Punkt(i + 1));
  if (inPlace) {
    Setzen(i, x, y);
    return static_cast<std::int64_t>(i);
  }
  PunktEntfernen(i);
  return NeuesPaarEinsortieren(x, y);
}

void CSigPairs::PunktEntfernen(size_t i) { PunkteEntfernen(i, 1); }

// Removes up to count pairs from first on and closes the gap. The capacity stays, and so do the
// flags, since leaving pairs out cannot disturb an order.
void CSigPairs::PunkteEntfernen(size_t first, size_t count) {
  if (first >= m_NPaare)
    return;
  count = std::min(count, m_NPaare - first);
  float* p = P();
  std::memmove(p + 2 * first, p + 2 * (first + count), (m_NPaare - first - count) * 2 * sizeof(float));
  SetCount(m_NPaare - count);
}

size_t CSigPairs::Append(const CSigPairs& other) {
  const size_t n = m_NPaare;
  const size_t m = other.m_NPaare;
  const bool joins = n == 0 || m == 0;
  // Both flags are worked out before the copy, because other may be this curve and its count and
  // flags change below. An empty side has no joint to compare. Equal x at the joint is accepted:
  // 1, 2 followed by 2, 3 stays ascending.
  const bool sorted = m_IstSortiert && other.m_IstSortiert && (joins || other.Punkt(0) >= Punkt(n - 1));
  const bool inverse =
      m_IstInversSortiert && other.m_IstInversSortiert && (joins || other.Punkt(0) <= Punkt(n - 1));
  if (m == 0)
    return n;
  if (!Reserve(n + m))
    return n;
  // other may be this curve: its pairs are read from the block just grown.
  std::memmove(P() + 2 * n, other.P(), m * 2 * sizeof(float));
  SetCount(n + m);
  m_IstSortiert = sorted;
  m_IstInversSortiert = inverse;
  return m_NPaare;
}

// A signal of another kind is ignored without a message.
void CSigPairs::Append(const CSignal& source) {
  if (const auto* pairs = dynamic_cast<const CSigPairs*>(&source))
    Append(*pairs);
}

size_t CSigPairs::AbschnittKopierenIdx(const CSigPairs& source, std::int64_t i1, std::int64_t i2) {
  // Neustart below would empty the source if it were this curve, so the pairs are taken from a
  // copy.
  if (&source == this) {
    const CSigPairs copy(source);
    return AbschnittKopierenIdx(copy, i1, i2);
  }
  Neustart();
  const size_t n = source.m_NPaare;
  if (n == 0)
    return 0;
  // Brings both indexes into the list; they may come in either order and both ends are included.
  // With 10 pairs, 12 and -3 select 0 to 9.
  const auto clamp = [n](std::int64_t i) {
    return i < 0 ? size_t{0} : std::min(static_cast<size_t>(i), n - 1);
  };
  const size_t a = clamp(i1), b = clamp(i2);
  const size_t lo = std::min(a, b), hi = std::max(a, b);
  // Adding one by one lets NeuesPaar find the order flags of the copied section.
  for (size_t i = lo; i <= hi; ++i)
    NeuesPaar(source.Punkt(i), source.Wert(i));
  return hi - lo + 1;
}

size_t CSigPairs::AbschnittKopieren(const CSigPairs& source, float x1, float x2) {
  if (!source.m_IstSortiert && !source.m_IstInversSortiert) {
    Neustart();
    return 0;
  }
  // Mode 0 takes the pair at or below x1 and mode 1 the one at or above x2, so the section
  // encloses the range: for x at 0, 10, 20, 30 a request for 12 to 18 copies 10 and 20. Unordered
  // sources have no such section and give an empty curve.
  return AbschnittKopierenIdx(source, source.IndexZu(x1, 0), source.IndexZu(x2, 1));
}

// ---- Lookups -------------------------------------------------------------------

// The searches below find the first index from 1 on whose x passes the
// test, or the last index when none does (x not a number). They start where
// x would lie if the x values were evenly spaced and widen the step from
// there until the answer is bracketed, then halve without branches. On
// evenly spaced curves a look-up so reads one or two neighbouring places
// whose address depends on x alone, so the memory waits of successive
// look-ups overlap even on curves far larger than the cache.
namespace {

// Needs a test that, once passed at an index, passes at the later ones too. Index 0 is not
// examined, so the answer always has a predecessor and the callers can use the segment before it.
template <class Passes>
size_t FirstPassing(const float* p, size_t n, double fraction, Passes passes) {
  if (n < 2)
    return 1;
  const size_t last = n - 1;
  size_t guess = last;
  // The range test also fails for a fraction that is not a number, as arises from equal end
  // points. The guess then stays at the last index and no such value is converted to an integer.
  if (fraction >= 0.0 && fraction <= 1.0)
    guess = std::clamp<size_t>(static_cast<size_t>(fraction * static_cast<double>(last)), 1, last);
  size_t lo = 1, hi = last;  // the answer lies in [lo, hi]; hi when none passes
  if (passes(p[2 * guess])) {
    hi = guess;
    // Moves left in growing steps while the test still passes. With guess 25 and answer 20 the
    // probes 24 and 22 pass, 18 fails, and the bracket becomes 19 to 22.
    for (size_t step = 1;; step *= 2) {
      if (hi - 1 < step)
        break;
      const size_t probe = hi - step;
      if (!passes(p[2 * probe])) {
        lo = probe + 1;
        break;
      }
      hi = probe;
    }
  } else {
    // The last index itself fails, so none passes.
    if (guess == last)
      return last;
    size_t below = guess;  // fails, as everything before it
    // The mirror image to the right. When the next step would reach the end, hi remains at the
    // last index.
    for (size_t step = 1;; step *= 2) {
      if (last - below <= step)
        break;
      const size_t probe = below + step;
      if (passes(p[2 * probe])) {
        hi = probe;
        break;
      }
      below = probe;
    }
    lo = below + 1;
  }
  size_t base = lo, length = hi - lo + 1;
  // The length shrinks by the same amount whichever way the test goes, so the number of rounds
  // depends on the bracket alone. From 19 to 22 with answer 20, index 20 passes and 19 fails,
  // which leaves base 20.
  while (length > 1) {
    const size_t half = length / 2;
    base = passes(p[2 * (base + half - 1)]) ? base : base + half;
    length -= half;
  }
  return base;
}

}  // namespace

// Needs ascending x. With fewer than two pairs it returns 1, which is not a valid index, so
// callers have to deal with that case.
size_t CSigPairs::FirstAtOrAbove(float x) const {
  if (m_NPaare < 2)
    return 1;
  const float* p = P();
  // The differences are taken in double so that large x values of opposite sign do not overflow.
  const double first = p[0], span = static_cast<double>(p[2 * (m_NPaare - 1)]) - first;
  return FirstPassing(p, m_NPaare, (x - first) / span, [x](float v) { return v >= x; });
}

// The counterpart for descending x. Both differences are turned round so that the fraction again
// runs from 0 to 1: from 30 down to 10, x = 25 gives 5 / 20 = 0.25.
size_t CSigPairs::FirstAtOrBelow(float x) const {
  if (m_NPaare < 2)
    return 1;
  const float* p = P();
  const double first = p[0], span = first - static_cast<double>(p[2 * (m_NPaare - 1)]);
  return FirstPassing(p, m_NPaare, (first - x) / span, [x](float v) { return v <= x; });
}

std::int64_t CSigPairs::IndexZu(float x, int mode) const {
  // In an ordered list mode 0 gives the neighbour with the smaller x, mode 2 the nearer one and
  // other modes the one with the larger x; an exact hit wins in every mode. An x outside the range
  // gives the nearest end. An empty list also gives 0, so callers that use the index must check
  // the count.
  const size_t n = m_NPaare;
  if (n == 0)
    return 0;
  const float* p = P();
  const float first = p[0], last = p[2 * (n - 1)];
  if (m_IstSortiert) {
    if (x <= first)
      return 0;
    if (x >= last)
      return static_cast<std::int64_t>(n - 1);
    const size_t k = FirstAtOrAbove(x);
    const float xk = p[2 * k], xp = p[2 * k - 2];
    if (xk == x)
      return static_cast<std::int64_t>(k);
    if (mode == 0)
      return static_cast<std::int64_t>(k - 1);
    // At equal distance the higher index wins: between 10 and 20, x = 15 gives the pair at 20.
    if (mode == 2)
      return static_cast<std::int64_t>(xk - x > x - xp ? k - 1 : k);
    return static_cast<std::int64_t>(k);
  }
  if (m_IstInversSortiert) {
    if (x >= first)
      return 0;
    if (x <= last)
      return static_cast<std::int64_t>(n - 1);
    const size_t k = FirstAtOrBelow(x);
    const float xk = p[2 * k], xp = p[2 * k - 2];
    if (xk == x)
      return static_cast<std::int64_t>(k);
    // With descending x the higher index has the smaller x, so modes 0 and 1 pick the opposite
    // sides from above.
    if (mode == 0)
      return static_cast<std::int64_t>(k);
    if (mode == 2)
      return static_cast<std::int64_t>(xp - x < x - xk ? k - 1 : k);
    return static_cast<std::int64_t>(k - 1);
  }
  // Without an order the whole list is searched for the nearest x and the mode is not used. Among
  // equal distances the first pair wins.
  size_t best = 0;
  float distance = std::fabs(p[0] - x);
  for (size_t i = 1; i < n; ++i) {
    const float d = std::fabs(p[2 * i] - x);
    if (d < distance) {
      distance = d;
      best = i;
    }
  }
  return static_cast<std::int64_t>(best);
}

// Interpolates between the two neighbouring pairs: (10, 100) and (20, 200) give 130 at x = 13.
// Beyond the ends the end value holds. An empty or unordered list gives 0.
float CSigPairs::WertBei(float x) const {
  const size_t n = m_NPaare;
  if (n == 0 || (!m_IstSortiert && !m_IstInversSortiert))
    return 0.0f;
  const float* p = P();
  size_t k;
  if (m_IstSortiert) {
    if (x <= p[0])
      return p[1];
    if (x >= p[2 * (n - 1)])
      return p[2 * n - 1];
    k = FirstAtOrAbove(x);
  } else {
    if (x >= p[0])
      return p[1];
    if (x <= p[2 * (n - 1)])
      return p[2 * n - 1];
    k = FirstAtOrBelow(x);
  }
  if (n == 1)
    return p[1];  // x is not a number: there is no segment to search
  // For an x that is a number the divisor is not 0: pair k is the first to reach x, while pair k -
  // 1 lies strictly before it.
  const float x0 = p[2 * k - 2], y0 = p[2 * k - 1], x1 = p[2 * k], y1 = p[2 * k + 1];
  return y0 + (x - x0) * (y1 - y0) / (x1 - x0);
}

bool CSigPairs::HatWertBei(float x, float tolerance) const {
  if (m_NPaare == 0)
    return false;
  // The comparison is strict, so a tolerance of 0 finds nothing, not even an exact hit.
  return std::fabs(x - Punkt(static_cast<size_t>(IndexZu(x, 2)))) < tolerance;
}

// Without index this is the vertical distance to the interpolated curve, with index the distance
// to the pair nearest in x. For pairs (0, 0) and (10, 10) the point (4, 7) gives 3 without and
// about 8.06 with index. Points outside the x range are measured to the end point.
float CSigPairs::PointDistance(float x, float y, size_t* index) const {
  if (m_NPaare == 0)
    return 0.0f;
  float xmin = 0.0f, xmax = 0.0f;
  GetXRange(xmin, xmax);
  size_t found = 0;
  if (index) {
    found = static_cast<size_t>(IndexZu(x, 2));
    *index = found;
  }
  float rx, ry;
  if (x < xmin)
    rx = xmin, ry = WertBei(xmin);
  else if (x > xmax)
    rx = xmax, ry = WertBei(xmax);
  else if (index)
    rx = Punkt(found), ry = Wert(found);
  else
    rx = x, ry = WertBei(x);
  const double dx = static_cast<double>(x) - rx, dy = static_cast<double>(y) - ry;
  return static_cast<float>(std::sqrt(dx * dx + dy * dy));
}

bool CSigPairs::IsInRange(float x) const {
  const size_t n = m_NPaare;
  if (n == 0)
    return false;
  const float first = Punkt(0), last = Punkt(n - 1);
  if (m_IstSortiert)
    return first <= x && x <= last;
  if (m_IstInversSortiert)
    return last <= x && x <= first;
  bool left = false, right = false;
  for (auto it = Punkte(); it != PunkteEnd() && !(left && right); ++it) {
    left = left || *it < x;
    right = right || *it > x;
  }
  return left && right;
}

// ---- Ranges ------------------------------------------------------------------

void CSigPairs::GetXRange(float& min, float& max) const {
  // An empty list leaves min and max as passed, so callers should give them a value beforehand.
  // Ordered lists are answered from their two ends without a search.
  const size_t n = m_NPaare;
  if (n == 0)
    return;
  if (m_IstSortiert) {
    min = Punkt(0), max = Punkt(n - 1);
  } else if (m_IstInversSortiert) {
    min = Punkt(n - 1), max = Punkt(0);
  } else {
    const auto [lo, hi] = std::minmax_element(Punkte(), PunkteEnd(), [](float a, float b) { return a < b; });
    min = *lo, max = *hi;
  }
}

void CSigPairs::GetYRange(float& min, float& max) const {
  if (m_NPaare == 0)
    return;
  const auto [lo, hi] = std::minmax_element(Werte(), WerteEnd(), [](float a, float b) { return a < b; });
  min = *lo, max = *hi;
}

// Mode 0 widens the range passed in, other modes replace it: 0 to 5 with pairs from 3 to 8 becomes
// 0 to 8 or 3 to 8. An empty list changes nothing in either case.
void CSigPairs::XBereich(float& min, float& max, int mode) const {
  float lo = min, hi = max;
  GetXRange(lo, hi);
  if (m_NPaare == 0)
    return;
  min = mode != 0 ? lo : std::min(min, lo);
  max = mode != 0 ? hi : std::max(max, hi);
}

void CSigPairs::YBereich(float& min, float& max, int mode) const {
  float lo = min, hi = max;
  GetYRange(lo, hi);
  if (m_NPaare == 0)
    return;
  min = mode != 0 ? lo : std::min(min, lo);
  max = mode != 0 ? hi : std::max(max, hi);
}

// Looks at each pair, so no order is needed. Both limits belong to the range, and min and max stay
// untouched when no pair lies in it.
void CSigPairs::GetYRangeX(float& min, float& max, float x1, float x2) const {
  bool any = false;
  float lo = 0.0f, hi = 0.0f;
  for (size_t i = 0; i < m_NPaare; ++i) {
    const float x = Punkt(i), y = Wert(i);
    if (x < x1 || x > x2)
      continue;
    lo = any ? std::min(lo, y) : y;
    hi = any ? std::max(hi, y) : y;
    any = true;
  }
  if (any)
    min = lo, max = hi;
}

// Both indexes are included. One past the end is allowed for i2, which is cut back, but not for
// i1, where nothing is changed.
void CSigPairs::GetYRangeXI(float& min, float& max, size_t i1, size_t i2) const {
  if (m_NPaare == 0 || i1 >= m_NPaare || i1 > i2)
    return;
  const size_t end = std::min(i2, m_NPaare - 1);
  float lo = Wert(i1), hi = lo;
  for (size_t i = i1 + 1; i <= end; ++i) {
    lo = std::min(lo, Wert(i));
    hi = std::max(hi, Wert(i));
  }
  min = lo, max = hi;
}

// Gives the lowest and the highest point with their x values. Among equal y values the first pair
// is reported; an empty list gives zeros.
CSignal::range CSigPairs::YRange() const {
  range r{{0.0f, 0.0f}, {0.0f, 0.0f}};
  if (m_NPaare == 0)
    return r;
  size_t lo = 0, hi = 0;
  for (size_t i = 1; i < m_NPaare; ++i) {
    if (Wert(i) < Wert(lo))
      lo = i;
    if (Wert(i) > Wert(hi))
      hi = i;
  }
  r.first = {Punkt(lo), Wert(lo)};
  r.second = {Punkt(hi), Wert(hi)};
  return r;
}

// ---- Cuts --------------------------------------------------------------------

void CSigPairs::CutLeft(float x) {
  if (m_NPaare >= 2 && !m_IstSortiert && !m_IstInversSortiert)
    DatenSortieren(true);
  const size_t n = m_NPaare;
  if (n == 0 || Punkt(0) >= x)
    return;
  if (x >= Punkt(n - 1)) {
    Neustart();
    return;
  }
  // Finds the first pair at or beyond x and keeps the one before it, so an ascending curve still
  // covers x itself: 0, 10, 20, 30 cut at 15 leaves 10, 20, 30.
  size_t k = 1;
  while (k < n && Punkt(k) < x)
    ++k;
  if (k >= 2)
    PunkteEntfernen(0, k - 1);
}

void CSigPairs::CutRight(float x) {
  if (m_NPaare >= 2 && !m_IstSortiert && !m_IstInversSortiert)
    DatenSortieren(true);
  const size_t n = m_NPaare;
  if (n == 0 || x >= Punkt(n - 1))
    return;
  if (Punkt(0) >= x) {
    Neustart();
    return;
  }
  size_t k = 1;
  while (k < n && Punkt(k) < x)
    ++k;
  // Keeps the pairs below x and one lying exactly on it: 0, 10, 20, 30 cut at 25 leaves 0, 10, 20.
  // Just the count changes, the block keeps its size.
  SetCount(k < n && Punkt(k) == x ? k + 1 : k);
}

void CSigPairs::CutLR(float x1, float x2) {
  CutLeft(x1);
  CutRight(x2);
}

// ---- Transforms --------------------------------------------------------------

CSigPairs& CSigPairs::operator*=(float f) {
  for (auto it = Werte(); it != WerteEnd(); ++it)
    *it *= f;
  return *this;
}

CSigPairs& CSigPairs::operator/=(float f) {
  // Division by 0 sets the y values to 0 instead of making them infinite.
  if (f == 0.0f)
    return *this = 0.0f;
  return *this *= 1.0f / f;
}

CSigPairs& CSigPairs::operator+=(float f) {
  if (f != 0.0f)
    for (auto it = Werte(); it != WerteEnd(); ++it)
      *it += f;
  return *this;
}

CSigPairs& CSigPairs::operator-=(float f) { return *this += -f; }

CSigPairs& CSigPairs::operator=(float f) {
  std::fill(Werte(), WerteEnd(), f);
  return *this;
}

CSigPairs& CSigPairs::operator<<(float f) { return *this >> -f; }

// Shifts the x values. A common offset does not turn the order round, so the flags stay.
CSigPairs& CSigPairs::operator>>(float f) {
  if (f != 0.0f)
    for (auto it = Punkte(); it != PunkteEnd(); ++it)
      *it += f;
  return *this;
}

void CSigPairs::Add(float value) { *this += value; }
void CSigPairs::Scale(float factor) { *this *= factor; }

void CSigPairs::Abs() {
  for (auto it = Werte(); it != WerteEnd(); ++it)
    *it = std::fabs(*it);
}

void CSigPairs::Clip(float value, bool upper) {
  for (auto it = Werte(); it != WerteEnd(); ++it)
    *it = upper ? std::min(*it, value) : std::max(*it, value);
}

void CSigPairs::WurzelZiehen() {
  // Negative values, and values that are not a number, fail the comparison and become 0.
  for (auto it = Werte(); it != WerteEnd(); ++it)
    *it = *it > 0.0f ? std::sqrt(*it) : 0.0f;
}

// Averages over pairs whose x lies closer than width, in whatever order they are stored. Each pair
// is compared with each other one, so the time grows with the square of the count. The results are
// collected apart because later windows still need the old values.
void CSigPairs::Glaetten(float width) {
  const size_t n = m_NPaare;
  if (n < 3)
    return;
  std::vector<float> smoothed(n);
  for (size_t i = 0; i < n; ++i) {
    float sum = 0.0f;
    size_t count = 0;
    for (size_t j = 0; j < n; ++j)
      if (std::fabs(Punkt(i) - Punkt(j)) < width) {
        sum += Wert(j);
        ++count;
      }
    // With a width of 0 or less not even the pair itself is counted; its value then stays.
    smoothed[i] = count ? sum / static_cast<float>(count) : Wert(i);
  }
  for (size_t i = 0; i < n; ++i)
    Setzen(i, Punkt(i), smoothed[i]);
}

// Removes pairs that lie nearly on a straight line. The tolerance is the y range divided by
// divisor, so a larger divisor keeps more pairs. Unordered lists are left alone.
void CSigPairs::Linearisieren(float divisor) {
  if (m_NPaare < 3 || (!m_IstSortiert && !m_IstInversSortiert))
    return;
  float lo = 0.0f, hi = 0.0f;
  GetYRange(lo, hi);
  const float threshold = (hi - lo) / divisor;
  for (size_t i = 1; i + 1 < m_NPaare; ++i) {
    // The slope into pair i is fixed before pairs are removed, and i goes as long as its successor
    // stays near that line. For (0, 0), (1, 1), (2, 2), (3, 0) and divisor 100 the second pair
    // goes and the third stays.
    const float slope = (Wert(i) - Wert(i - 1)) / (Punkt(i) - Punkt(i - 1));
    while (i + 1 < m_NPaare &&
           std::fabs((Wert(i + 1) - Wert(i - 1)) - (Punkt(i + 1) - Punkt(i - 1)) * slope) < threshold)
      PunktEntfernen(i);
  }
}

void CSigPairs::Unterabtasten(size_t k, bool mean) {
  // Keeps the first pair, then every k-th and the last: 10 pairs with k = 4 leave 0, 4, 8 and 9.
  // With mean set, y is the average of the pairs since the one kept before.
  const size_t n = m_NPaare;
  if (k < 2 || n < 3)
    return;
  size_t kept = 1, previous = 0, e;
  do {
    e = std::min(previous + k, n - 1);
    float y = Wert(e);
    if (mean) {
      float sum = 0.0f;
      for (size_t i = previous + 1; i <= e; ++i)
        sum += Wert(i);
      y = sum / static_cast<float>(e - previous);
    }
    // Writing in place works because the target never lies beyond e, and later rounds read from
    // behind e.
    Setzen(kept++, Punkt(e), y);
    previous = e;
  } while (e != n - 1);
  SetCount(kept);
}

// ---- Statistics --------------------------------------------------------------

float CSigPairs::Mittelwert(float* sd) const {
  // With fewer than two pairs sd is not written, so callers should preset it. Otherwise it is the
  // deviation with the full count as divisor.
  const size_t n = m_NPaare;
  if (n == 0)
    return 0.0f;
  if (n == 1)
    return Wert(0);
  float sum = 0.0f, squares = 0.0f;
  for (auto it = Werte(); it != WerteEnd(); ++it) {
    sum += *it;
    squares += *it * *it;
  }
  const float count = static_cast<float>(n);
  const float mean = sum / count;
  if (sd)
    *sd = std::sqrt(std::max(0.0f, squares / count - mean * mean));  // rounding may go below 0
  return mean;
}

float CSigPairs::MittelwertDb() const {
  const size_t n = m_NPaare;
  if (n == 0)
    return 0.0f;
  if (n == 1)
    return Wert(0);
  const double reference = std::exp(kPairDbFactor * Wert(0));
  double sum = 0.0;
  for (auto it = Werte(); it != WerteEnd(); ++it)
    sum += std::exp(kPairDbFactor * *it) / reference;
  const double level = std::log(reference * sum) / kPairDbFactor;
  return static_cast<float>(level / static_cast<double>(n));
}

float CSigPairs::RmsWert() const {
  const size_t n = m_NPaare;
  if (n == 0)
    return 0.0f;
  if (n == 1)
    return Wert(0);
  float squares = 0.0f;
  for (auto it = Werte(); it != WerteEnd(); ++it)
    squares += *it * *it;
  return std::sqrt(squares / static_cast<float>(n));
}

// The first of several equal extremes wins. For an empty list x becomes 0 and index is not
// written.
float CSigPairs::FindeY(bool largest, float& x, size_t* index) const {
  x = 0.0f;
  if (m_NPaare == 0)
    return 0.0f;
  size_t best = 0;
  for (size_t i = 1; i < m_NPaare; ++i)
    if (largest ? Wert(i) > Wert(best) : Wert(i) < Wert(best))
      best = i;
  x = Punkt(best);
  if (index)
    *index = best;
  return Wert(best);
}

float CSigPairs::FindeYMax(float& x, size_t* index) const { return FindeY(true, x, index); }

float CSigPairs::FindeYMin(float& x, size_t* index) const { return FindeY(false, x, index); }

// Compares neighbours as stored, by absolute distance, so descending lists work too. Fewer than
// two pairs give 0.
float CSigPairs::MinStepSize() const {
  if (m_NPaare < 2)
    return 0.0f;
  float step = std::fabs(Punkt(1) - Punkt(0));
  for (size_t k = 2; k < m_NPaare; ++k)
    step = std::min(step, std::fabs(Punkt(k) - Punkt(k - 1)));
  return step;
}

// ---- Conversion ----------------------------------------------------------------

void CSigPairs::AusSigCurveBilden(const CSigCurve& curve) {
  Neustart();
  const size_t n = curve.DLen();
  if (n == 0 || &curve == static_cast<const void*>(this))
    return;
  std::int64_t first = 0, last = static_cast<std::int64_t>(n) - 1;
  if (const auto* ext = dynamic_cast<const CSigCurveExt*>(&curve)) {
    // The valid range may reach beyond the samples the curve holds.
    first = std::max<std::int64_t>(ext->IMin(), 0);
    last = std::min<std::int64_t>(ext->IMax(), last);
  }
  if (!NeueGroesse(n))
    return;
  SetName(curve.Name());
  SetXUnit(curve.XUnit());
  SetYUnit(curve.YUnit());
  const float x0 = curve.GetPoint(first);
  const float step = curve.XDelta();
  const float* v = curve.FData();
  size_t count = 0;
  // Each x is computed from the start and the count, so rounding errors do not add up along the
  // curve: x0 = 2 and step 0.5 give 3.5 for the fourth pair. Reading starts at first, while
  // writing starts at 0.
  for (std::int64_t i = first; i <= last; ++i, ++count)
    Setzen(count, x0 + step * static_cast<float>(count), v[i]);
  SetCount(count);
  m_IstSortiert = true;
  m_IstInversSortiert = false;
}

// Draws the pairs onto the samples the curve already has; its length sets the resolution and is
// not changed. An empty curve or fewer than two pairs changes nothing.
void CSigPairs::KurveBilden(CSigCurve& curve, bool setRange) const {
  const size_t n = m_NPaare;
  if (curve.DLen() == 0 || n < 2)
    return;
  curve.SetName(Name());
  curve.SetXUnit(XUnit());
  curve.SetYUnit(YUnit());
  // The end points decide the direction. A falling list is stored with ascending x, and its
  // direction is kept as the scale factor -1.
  const bool rising = Punkt(n - 1) > Punkt(0);
  curve.SetScaleFactor(rising ? 1.0f : -1.0f);
  const float first = rising ? Punkt(0) : Punkt(n - 1);
  const float last = rising ? Punkt(n - 1) : Punkt(0);
  if (setRange)
    curve.SetXMinMax(first, last);
  std::int64_t lo = 0, hi = static_cast<std::int64_t>(curve.DLen()) - 1;
  if (auto* ext = dynamic_cast<CSigCurveExt*>(&curve)) {
    ext->SetVMinMax(first, last);
    // The index range is read after SetVMinMax has set the valid range, and is then confined to
    // the samples that exist.
    lo = ext->IMin();
    hi = std::min(ext->IMax(), hi);
  }
  lo = std::max<std::int64_t>(lo, 0);
  float* v = curve.FData();
  const auto write = [v](std::int64_t i, float y) { v[i] = y; };
  for (size_t k = 1; k < n; ++k) {
    // In a falling curve the pair with the smaller x starts the segment.
    const size_t a = rising ? k - 1 : k, b = rising ? k : k - 1;
    PairSegments::Rasterise(curve, Punkt(a), Wert(a), Punkt(b), Wert(b), lo, hi, write);
  }
}

// ---- File record ---------------------------------------------------------------

void CSigPairs::DateiExport(CFile& file) const {
  // The whole capacity is stored, not just the valid pairs. With room for four pairs, (1, 10) and
  // (2, 20) are written as 1, 2, 0, 0, 10, 20, 0, 0.
  const size_t samples = DLen();
  const size_t half = samples / 2;
  unsigned char head[kPairRecordHead] = {};
  PairPut32(head, static_cast<std::uint32_t>(samples));
  PairPut32(head + 8, static_cast<std::uint32_t>(m_NPaare));
  std::memcpy(head + 12, &m_Parameter, 4);
  std::memcpy(head + 16, &m_Nummer, 4);
  SignalNameText::ToUtf8(Name(), reinterpret_cast<char*>(head + 40), kPairRecordName, false);
  file.Write(head, kPairRecordHead);
  // The x values fill the first half of the slots, the y values the second.
  std::vector<float> chunk;
  for (int part = 0; part < 2; ++part) {
    // With an odd number of slots the extra one goes to the second part, so the total matches the
    // count in the head.
    const size_t slots = part == 0 ? half : samples - half;
    for (size_t done = 0; done < slots;) {
      const size_t take = std::min(kPairReadChunk, slots - done);
      // Slots beyond the valid pairs go out as 0 and not as whatever the block holds there.
      chunk.assign(take, 0.0f);
      for (size_t i = 0; i < take; ++i)
        if (done + i < m_NPaare)
          chunk[i] = part == 0 ? Punkt(done + i) : Wert(done + i);
      file.Write(chunk.data(), static_cast<UINT>(take * sizeof(float)));
      done += take;
    }
  }
}

// Everything is read and allocated before the curve takes any of it.
bool CSigPairs::ReadPairRecord(CFile& file, SPairRecord& record) {
  unsigned char head[kPairRecordHead];
  if (file.Read(head, kPairRecordHead) != kPairRecordHead)
    return false;
  record.samples = PairGet32(head);
  record.pairs = PairGet32(head + 8);
  std::memcpy(&record.parameter, head + 12, 4);
  std::memcpy(&record.nummer, head + 16, 4);
  std::memcpy(record.name, head + 40, kPairRecordName);
  // The file may lack the terminator, which SetNameA needs later.
  record.name[kPairRecordName - 1] = '\0';
  const size_t samples = record.samples;
  const size_t half = samples / 2;
  if (record.pairs > half)
    return false;  // the pairs would reach beyond the block
  std::vector<float> slots;
  for (size_t got = 0; got < samples;) {
    const size_t take = std::min(kPairReadChunk, samples - got);
    slots.resize(got + take);
    const UINT bytes = static_cast<UINT>(take * sizeof(float));
    if (file.Read(slots.data() + got, bytes) != bytes)
      return false;
    got += take;
  }
  if (samples) {
    record.block.reset(AllocBlock(samples));
    if (!record.block)
      return false;
    float* p = reinterpret_cast<float*>(record.block.get());
    std::fill(p, p + samples, 0.0f);
    // Turns the two halves of the file back into interleaved pairs. The slots after them stay at
    // 0.
    for (size_t i = 0; i < record.pairs; ++i) {
      p[2 * i] = slots[i];
      p[2 * i + 1] = slots[half + i];
    }
  }
  return true;
}

void CSigPairs::TakePairRecord(SPairRecord& record) {
  // Ownership of the block passes to the curve, so the record no longer frees it. Block and count
  // have to be in place before PruefeSortierung, which reads the x values; the order is not stored
  // in the file.
  AdoptBlock(record.block.release(), record.samples, record.samples);
  m_NPaare = record.pairs;
  m_Parameter = record.parameter;
  m_Nummer = record.nummer;
  SetNameA(record.name);
  PruefeSortierung();
  SetXLen(m_NPaare);
}

// Returns 1 on success. On 0 the curve still has its former contents, though the file position has
// moved.
int CSigPairs::DateiImport(CFile& file) {
  SPairRecord record;
  if (!ReadPairRecord(file, record))
    return 0;
  TakePairRecord(record);
  return 1;
}

bool CSigPairs::WriteToFile(CFile& file, unsigned version) const {
  if (!CSignal::WriteToFile(file, version))
    return false;
  DateiExport(file);
  return true;
}

bool CSigPairs::ReadFromFile(CFile& file, unsigned version) {
  SHeaderRecord header;
  if (!ReadHeaderRecord(file, version, header))
    return false;
  SPairRecord record;
  if (!ReadPairRecord(file, record))
    return false;
  // Both records have been read by now, so a damaged pair record cannot leave a half-replaced
  // curve. The pair record is taken second, so its name and length are the ones that remain.
  TakeHeaderRecord(header);
  TakePairRecord(record);
  return true;
}
