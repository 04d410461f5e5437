/*
 * Hands out pair curves from a pool of reusable slots, keeps them in list order and computes
 * values across them. A curve in use stands both in the list and among the first m_InBenutzung
 * slots, so taking and returning one must update both. The key index is a third record, while the
 * key lookups walk the list itself. The aggregates first build a common x grid, which may reorder
 * the pairs of listed curves, and then fold each curve's values into it.
 */
#include "undrava/SigPairsList.h"

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <limits>
#include <utility>

namespace {

// Must stay above zero, because the pool grows by doubling and twice zero slots would still be
// none.
constexpr size_t kPairsListFirstSlots = 16;
constexpr float kPairsListLargest = std::numeric_limits<float>::max();

// Key 0 stands for no external data; the code that sets keys enters only nonzero ones in the
// index.
CSigPairsList::Schluessel PairsListKey(const CSigPairs* curve) {
  return reinterpret_cast<CSigPairsList::Schluessel>(curve->ExtData());
}

}  // namespace

// The slots start out null; a curve is created only when its slot is first needed.
CSigPairsList::CSigPairsList() : CObList(10), m_Vorrat(kPairsListFirstSlots, nullptr), m_InBenutzung(0) {}

CSigPairsList::~CSigPairsList() { AllesLoeschen(); }

// ---- The pool ------------------------------------------------------------------

// A free curve from the pool, or a new one in an empty slot; the slots
// double when every one is in use. A reused curve keeps its header.
CSigPairs* CSigPairsList::AusDemVorrat() {
  if (m_InBenutzung == m_Vorrat.size())
    m_Vorrat.resize(2 * m_Vorrat.size(), nullptr);
  // The reference is taken after the resize, which would invalidate it. Curves handed out earlier
  // stay valid, since growing moves only the pointers to them.
  CSigPairs*& slot = m_Vorrat[m_InBenutzung];
  if (!slot)
    slot = new CSigPairs;
  // Counted only after the allocation, so a throwing new leaves the slot free.
  ++m_InBenutzung;
  return slot;
}

// The index keeps one curve a key: an entry that names another curve stays.
void CSigPairsList::IndexEntfernen(CSigPairs* curve) {
  const auto it = m_Index.find(PairsListKey(curve));
  if (it != m_Index.end() && it->second == curve)
    m_Index.erase(it);
}

// Gives the curve that was entered last under the key, whereas FindeObjektZuExtData gives the
// first in list order. With duplicate keys the two can differ, and once the indexed curve is
// removed this returns null although another listed curve may still carry the key.
CSigPairs* CSigPairsList::IndexObjekt(Schluessel key) const {
  const auto it = m_Index.find(key);
  return it == m_Index.end() ? nullptr : it->second;
}

CSigPairs* CSigPairsList::NeuesObjekt(size_t n) {
  CSigPairs* curve = AusDemVorrat();
  // A reused curve may still hold the pairs of its former use.
  curve->Neustart();
  if (n > 0)
    curve->NeueGroesse(n);
  AddTail(curve);
  return curve;
}

CSigPairs* CSigPairsList::NeuesObjekt(const CSigPairs* source, Schluessel key) {
  if (!source)
    return nullptr;
  CSigPairs* curve = AusDemVorrat();
  *curve = *source;
  if (key) {
    curve->SetExtData(reinterpret_cast<void*>(key));
    // Takes the entry over from any curve that held this key before; that curve stays listed.
    m_Index[key] = curve;
  }
  AddTail(curve);
  return curve;
}

void CSigPairsList::ExtDataSetzen(CSigPairs* curve, Schluessel key) {
  if (!curve)
    return;
  // The old entry has to go before SetExtData, because IndexEntfernen reads the key from the
  // curve.
  if (PairsListKey(curve))
    IndexEntfernen(curve);
  curve->SetExtData(reinterpret_cast<void*>(key));
  if (key)
    m_Index[key] = curve;
}

// The curve becomes the first free one of the pool: it changes places with
// the last curve in use.
void CSigPairsList::InDenVorrat(POSITION position) {
  // The curve is fetched before RemoveAt, after which the position is no longer valid.
  CSigPairs* curve = GetAt(position);
  IndexEntfernen(curve);
  const auto inUse = m_Vorrat.begin() + static_cast<std::ptrdiff_t>(m_InBenutzung);
  const auto slot = std::find(m_Vorrat.begin(), inUse, curve);
  if (slot != inUse) {
    --m_InBenutzung;
    // With A, B, C, D in use, returning B lowers the count to 3 and leaves the slots as A, D, C,
    // B, so the next request gets B. The order of slots therefore says nothing about list order.
    std::swap(*slot, m_Vorrat[m_InBenutzung]);
  }
  RemoveAt(position);
}

bool CSigPairsList::ObjektEntfernen(Schluessel key) {
  for (POSITION pos = GetHeadPosition(); pos;) {
    // GetNext moves pos on, so the position of the curve being tested is kept for the removal.
    const POSITION at = pos;
    if (PairsListKey(GetNext(pos)) == key) {
      InDenVorrat(at);
      return true;
    }
  }
  return false;
}

// The curves stay allocated in their slots for reuse, so pointers held by callers will later refer
// to curves with other content.
void CSigPairsList::AllesInDenVorrat() {
  m_Index.clear();
  m_InBenutzung = 0;
  RemoveAll();
}

void CSigPairsList::AllesLoeschen() {
  m_Index.clear();
  m_InBenutzung = 0;
  for (CSigPairs*& slot : m_Vorrat) {
    delete slot;
    slot = nullptr;
  }
  // The list only drops its nodes here and does not touch the curves, which are already deleted.
  // The slots themselves remain, all null.
  RemoveAll();
}

void CSigPairsList::AnsEndeSetzen(CSigPairs* curve) {
  // Only the list order changes; slot and index entry stay, and a curve that is not listed is
  // ignored.
  if (const POSITION pos = Find(curve)) {
    RemoveAt(pos);
    AddTail(curve);
  }
}

// ---- Lookups -------------------------------------------------------------------

CSigPairs* CSigPairsList::FindeObjektZuExtData(Schluessel key) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    if (PairsListKey(curve) == key)
      return const_cast<CSigPairs*>(curve);
  }
  return nullptr;
}

// Passing the last result as the starting curve steps through all curves that share a key. A
// starting curve that is not listed gives null.
CSigPairs* CSigPairsList::FindeObjektZuExtData(Schluessel key, const CSigPairs* after) const {
  POSITION pos = Find(const_cast<CSigPairs*>(after));
  if (!pos)
    return nullptr;
  GetNext(pos);
  while (pos) {
    const CSigPairs* curve = GetNext(pos);
    if (PairsListKey(curve) == key)
      return const_cast<CSigPairs*>(curve);
  }
  return nullptr;
}

CSigPairs* CSigPairsList::FindeObjektZuExtData(Schluessel key, const CString& extName) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    if (PairsListKey(curve) == key && curve->ExtName() == extName)
      return const_cast<CSigPairs*>(curve);
  }
  return nullptr;
}

CSigPairs* CSigPairsList::FindeObjekt(const wchar_t* name) const {
  if (!name)
    name = L"";
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    if (std::wcscmp(curve->Name(), name) == 0)
      return const_cast<CSigPairs*>(curve);
  }
  return nullptr;
}

CSigPairs* CSigPairsList::FindeObjektZu(float parameter) const {
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    // Compared exactly, without a tolerance; FindeObjektUngefaehr takes the nearest instead.
    if (curve->Parameter() == parameter)
      return const_cast<CSigPairs*>(curve);
  }
  return nullptr;
}

// An equal Parameter has distance 0, so the first of them wins before any
// nearer one could.
CSigPairs* CSigPairsList::FindeObjektUngefaehr(float parameter) const {
  const CSigPairs* best = nullptr;
  float distance = 0.0f;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    const float d = std::fabs(curve->Parameter() - parameter);
    // The strict comparison leaves ties to the earlier curve: for 2, Parameters 1 and 3 are
    // equally near and the first listed wins.
    if (!best || d < distance) {
      best = curve;
      distance = d;
    }
  }
  return const_cast<CSigPairs*>(best);
}

// ---- Aggregates ----------------------------------------------------------------

size_t CSigPairsList::MaxNPaare() const {
  size_t most = 0;
  for (POSITION pos = GetHeadPosition(); pos;)
    most = std::max(most, GetNext(pos)->NPaare());
  return most;
}

bool CSigPairsList::AlleSortiert() const {
  if (IsEmpty())
    return true;
  const CSigPairs* first = static_cast<const CSigPairs*>(GetHead());
  // The first curve fixes the direction for all; ascending is taken if it counts as sorted both
  // ways.
  const bool ascending = first->IstSortiert();
  if (!ascending && !first->IstInversSortiert())
    return false;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    if (!(ascending ? curve->IstSortiert() : curve->IstInversSortiert()))
      return false;
  }
  return true;
}

CSignal::range CSigPairsList::XMinMaxBereich() const {
  // Spans 0 to 10 and 4 to 12 give (4, 10) and (0, 12). Disjoint spans leave the first pair with
  // its start above its end, and without any pairs these starting limits are returned unchanged.
  CSignal::range r{{-kPairsListLargest, kPairsListLargest}, {kPairsListLargest, -kPairsListLargest}};
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    if (!curve->NPaare())
      continue;  // no range to take
    float lo = 0.0f, hi = 0.0f;
    curve->GetXRange(lo, hi);
    r.first.first = std::max(r.first.first, lo);
    r.first.second = std::min(r.first.second, hi);
    r.second.first = std::min(r.second.first, lo);
    r.second.second = std::max(r.second.second, hi);
  }
  return r;
}

CSigPairs CSigPairsList::VerbundAllerPunkte() const {
  POSITION pos = GetHeadPosition();
  if (!pos)
    return CSigPairs();
  CSigPairs all(*GetNext(pos));
  while (pos)
    all.Append(*GetNext(pos));
  return all;
}

// From the latest first x to the earliest last x through the midpoints of
// the curves' pair intervals, in increasing order. Curves without pairs
// have no interval and take no part.
CSigPairs CSigPairsList::Intervalle() {
  CSigPairs grid;
  if (IsEmpty())
    return grid;
  if (GetCount() == 1)
    return CSigPairs(*GetAt(GetHeadPosition()));
  const CSigPairs* first = GetAt(GetHeadPosition());
  grid.SetXUnit(first->XUnit());
  grid.SetYUnit(first->YUnit());

  std::vector<CSigPairs*> curves;
  size_t pairs = 0;
  float lo = 0.0f, hi = 0.0f;
  for (POSITION pos = GetHeadPosition(); pos;) {
    CSigPairs* curve = GetNext(pos);
    const size_t n = curve->NPaare();
    if (!n)
      continue;
    // An empty vector marks the first curve that has pairs; its ends are taken as they are, later
    // ones narrow the span.
    lo = curves.empty() ? curve->Punkt(0) : std::max(lo, curve->Punkt(0));
    hi = curves.empty() ? curve->Punkt(n - 1) : std::min(hi, curve->Punkt(n - 1));
    curves.push_back(curve);
    pairs += n;
  }
  if (curves.empty())
    return grid;
  if (lo > hi) {
    // Spans that run backwards.
    for (CSigPairs* curve : curves) {
      curve->DatenWenden();
      curve->DatenSortieren(true);
    }
    std::swap(lo, hi);
  }

  // One cursor a curve, moving only forward. It stops at the first pair at or above x, so the next
  // midpoint cannot fall below x while the pairs ascend.
  std::vector<size_t> cursor(curves.size(), 0);
  float x = lo;
  // Each step passes at least one pair of some curve; the bound keeps values
  // that are not numbers from running on.
  for (size_t steps = 0; steps <= pairs; ++steps) {
    grid.NeuesPaar(x, 0.0f);
    // Starting at hi admits only intervals that end before it, and the one ending first wins. For
    // x values 0, 2, 4 and 1, 3, 5 the span is 1 to 4: the interval 1 to 3 gives 2, then none
    // qualifies, and the grid is 1, 2, 4.
    float best = hi, left = 0.0f;
    bool found = false;
    for (size_t c = 0; c < curves.size(); ++c) {
      const CSigPairs& curve = *curves[c];
      const size_t n = curve.NPaare();
      size_t& k = cursor[c];
      while (k + 1 < n && curve.Punkt(k) < x)
        ++k;
      if (k + 1 < n && curve.Punkt(k + 1) < best) {
        best = curve.Punkt(k + 1);
        left = curve.Punkt(k);
        found = true;
      }
    }
    const float next = (left + best) * 0.5f;
    if (!found || next == x)
      break;
    x = next;
  }
  // The loop does not write the end of the span itself. If lo equals hi, the grid has two pairs at
  // the same x.
  grid.NeuesPaar(hi, 0.0f);
  return grid;
}

// Every listed curve's value (its GetValue) at every grid x.
CSigPairs CSigPairsList::Aggregieren(Aggregat kind) {
  // Comes before any value is read, since building the grid may reorder the listed curves.
  CSigPairs result = Intervalle();
  // A single curve's grid is the curve itself: its values must not count twice.
  const float start = kind == Aggregat::Maximum   ? -kPairsListLargest
                      : kind == Aggregat::Minimum ? kPairsListLargest
                                                  : 0.0f;
  result = start;
  for (POSITION pos = GetHeadPosition(); pos;) {
    const CSigPairs* curve = GetNext(pos);
    for (size_t i = 0; i < result.NPaare(); ++i) {
      const float v = curve->GetValue(result.Punkt(i));
      float y = result.Wert(i);
      switch (kind) {
        case Aggregat::Maximum: y = std::max(y, v); break;
        case Aggregat::Minimum: y = std::min(y, v); break;
        case Aggregat::Mittelwert: y += v; break;
        case Aggregat::QuadratSumme: y += v * v; break;
      }
      result.Setzen(i, result.Punkt(i), y);
    }
  }
  // The loop above only summed; values 2, 4 and 9 at one x give 15 / 3 = 5. The sum of squares,
  // 101 here, is left undivided.
  if (kind == Aggregat::Mittelwert && GetCount() > 0) {
    const float count = static_cast<float>(GetCount());
    for (size_t i = 0; i < result.NPaare(); ++i)
      result.Setzen(i, result.Punkt(i), result.Wert(i) / count);
  }
  return result;
}

CSigPairs CSigPairsList::Maximum() { return Aggregieren(Aggregat::Maximum); }
CSigPairs CSigPairsList::Minimum() { return Aggregieren(Aggregat::Minimum); }
CSigPairs CSigPairsList::Mittelwert() { return Aggregieren(Aggregat::Mittelwert); }
CSigPairs CSigPairsList::QuadratSumme() { return Aggregieren(Aggregat::QuadratSumme); }
