#include "hovrandi/Extremes.h"

#include <algorithm>

namespace numeric {

// Runs while curve[pos+1] > curve[pos] keeps the direction of the first step. A pos at or
// beyond end has no next bin to compare with: no walk.
extremeKind NextExtremeRight(const float* curve, std::uint32_t end, std::uint32_t& pos) {
  if (pos >= end)
    return extremeNone;
  const bool rising = curve[pos + 1] > curve[pos];
  ++pos;
  while (pos < end && (curve[pos + 1] > curve[pos]) == rising)
    ++pos;
  return rising ? extremeMaximum : extremeMinimum;
}

// "Rising" means the values grow toward lower bins. A pos at or below bound (bin 0
// included) does not move and reads nothing, so no bin below bound is ever read.
extremeKind NextExtremeLeft(const float* curve, std::uint32_t bound, std::uint32_t& pos) {
  if (pos <= bound)
    return extremeNone;
  const bool rising = curve[pos - 1] > curve[pos];
  --pos;
  while (pos > bound && (curve[pos - 1] > curve[pos]) == rising)
    --pos;
  return rising ? extremeMaximum : extremeMinimum;
}

// After the first, strict step the run goes on while curve[pos+1] >= curve[pos] keeps
// the direction: a plateau prolongs a rising run and ends a falling one.
extremeKind MaximumIterator(const float* curve, std::uint32_t end, std::uint32_t& pos) {
  if (pos >= end)
    return extremeNone;
  const bool rising = curve[pos + 1] > curve[pos];
  ++pos;
  while (pos < end && (curve[pos + 1] >= curve[pos]) == rising)
    ++pos;
  return rising ? extremeMaximum : extremeMinimum;
}

namespace {

// One search; nested is true for the two searches beside a position that turned out to be
// an extreme of the opposite kind. Those searches start next to it and do not branch
// again: on a plateau (or with NaN) the walkers' strict comparisons can make the
// neighbour look like the opposite kind too, and branching again would return to the
// first position and never end. Such a nested search keeps its start with the flanks found.
void Surround(const float* curve, extreme& e, bool maximum, bool nested) {
  if (e.left >= e.right || e.pos < e.left || e.pos > e.right)
    return;  // empty window, or a start outside it: nothing to search
  const int wanted = maximum ? extremeMaximum : extremeMinimum;
  std::uint32_t l = e.pos;
  const int dl = NextExtremeLeft(curve, e.left, l);
  std::uint32_t r = e.pos;
  const int dr = NextExtremeRight(curve, e.right, r);

  if (dl == dr) {
    if (dl == -wanted || nested) {
      e.left = l;
      e.right = r;
      return;
    }
    // pos sits on the opposite kind of extreme; both walks moved, so pos-1 and pos+1 lie
    // inside the window. On equal values the left-hand result stays.
    extreme toRight = {e.left, e.right, e.pos + 1};
    extreme toLeft = {e.left, e.right, e.pos - 1};
    Surround(curve, toRight, maximum, true);
    Surround(curve, toLeft, maximum, true);
    const bool rightIsBetter = maximum ? curve[toRight.pos] > curve[toLeft.pos]
                                       : curve[toRight.pos] < curve[toLeft.pos];
    e = rightIsBetter ? toRight : toLeft;
    return;
  }
  if (dr == wanted) {
    e.pos = r;
    e.left = l;
    NextExtremeRight(curve, e.right, r);  // leaves r where it is when r = right
    e.right = r;
  } else if (dl == wanted) {
    e.pos = l;
    e.right = r;
    NextExtremeLeft(curve, e.left, l);
    e.left = l;
  } else {
    e.left = l;
    e.right = r;
  }
}

}  // namespace

bool SurroundingExtreme(const float* curve, extreme& e, bool maximum) {
  Surround(curve, e, maximum, false);
  return true;
}

// Collects up to six peaks from start on: ends of rising runs (a plateau counted with the
// rise) whose descent reaches at least two bins on each side within ±5 bins and which stand
// more than 3.0 above the least value within 4 bins on either side. A peak p is the
// fundamental when `harmonics` later peaks each lie near the next expected multiple of p
// (or one multiple further). Windows are cut at the ends of the spectrum and the last run
// ends on the last bin, so no bin outside the n bins is read.
unsigned FirstHarmonicDetector(const float* spectrum, std::uint32_t n, std::uint32_t start, int harmonics,
                               double tolerance) {
  std::uint32_t peaks[6] = {0, 0, 0, 0, 0, 0};
  int found = 0;
  std::uint32_t b = start;
  while (b < n && found < 6) {
    const extremeKind kind = MaximumIterator(spectrum, n - 1, b);
    if (kind == extremeNone)
      break;  // b stands on the last bin
    if (kind != extremeMaximum)
      continue;
    extreme e = {b >= 5 ? b - 5 : 0, std::min(b + 5, n - 1), b};
    SurroundingExtreme(spectrum, e, true);
    float minL = spectrum[b];
    for (std::uint32_t i = b >= 4 ? b - 4 : 0; i < b; ++i)
      minL = std::min(minL, spectrum[i]);
    float minR = spectrum[b];
    for (std::uint32_t i = b + 1; i <= std::min(b + 4, n - 1); ++i)
      minR = std::min(minR, spectrum[i]);
    if (e.left + 1 < e.pos && e.right > e.pos + 1 && spectrum[b] - minL > 3.0f &&
        spectrum[b] - minR > 3.0f)
      peaks[found++] = b;
  }

  for (int i = 0; i < found; ++i) {
    const std::uint32_t p = peaks[i];
    if (p == 0)
      continue;
    int h = 3;
    for (int j = i + 1; j < found; ++j) {
      const float ratio = static_cast<float>(peaks[j]) / static_cast<float>(p);
      const bool nearExpected = static_cast<float>((h - 1) - tolerance) < ratio &&
                                ratio < static_cast<float>((h - 1) + tolerance);
      const bool nearNext = static_cast<float>(h - tolerance) < ratio &&
                            ratio < static_cast<float>(h + tolerance);
      if (nearExpected || nearNext) {
        ++h;
        if (h - 3 == harmonics)
          return p;
      }
    }
  }
  return found > 0 ? peaks[0] : 0;
}

}  // namespace numeric

namespace DVL {

namespace {

struct RegionEvent {
  int first;
  int second;
  bool done;
};

bool EventBefore(const RegionEvent& x, const RegionEvent& y) {
  if (x.second != y.second)
    return x.second < y.second;
  if (x.first != y.first)
    return x.first < y.first;
  return x.done < y.done;
}

}  // namespace

// One labelling pass row by row with the labels of the previous and the current row. A
// region cell takes the label of its left, upper or upper-left neighbour (in that order)
// or opens a new region. Cells outside the regions record events: the lower-right corner
// of a region (label from upper-left), two labels meeting below a gap (label from the left
// with a labelled upper and an unlabelled upper-left cell), and a region that reaches the
// last column. Join events merge the extreme of the larger label into the smaller one and
// retire the events of the larger; every event still open reports its region's extreme.
template <class Compare>
std::vector<DifferenceExtreme> FindLocalExtremesInDifference2D(const float* a, const float* b,
                                                               std::uint32_t width, std::uint32_t height,
                                                               Compare compare) {
  std::vector<DifferenceExtreme> regions;
  std::vector<RegionEvent> events;
  std::vector<int> previous(width, -1);
  std::vector<int> current(width, -1);
  enum class From { none, left, above, aboveLeft };

  for (std::uint32_t row = 0; row < height; ++row) {
    std::fill(current.begin(), current.end(), -1);
    const std::size_t rowStart = static_cast<std::size_t>(row) * width;
    for (std::uint32_t col = 0; col < width; ++col) {
      const float d = a[rowStart + col] - b[rowStart + col];
      int label = -1;
      From from = From::none;
      if (col > 0 && current[col - 1] >= 0) {
        label = current[col - 1];
        from = From::left;
      } else if (previous[col] >= 0) {
        label = previous[col];
        from = From::above;
      } else if (col > 0 && previous[col - 1] >= 0) {
        label = previous[col - 1];
        from = From::aboveLeft;
      }

      if (compare(0.0f, d)) {
        const DifferenceExtreme cell = {{static_cast<int>(col), static_cast<int>(row)}, d};
        if (label >= 0) {
          current[col] = label;
          if (compare(regions[label].second, d))
            regions[label] = cell;
        } else {
          current[col] = static_cast<int>(regions.size());
          regions.push_back(cell);
        }
        continue;
      }
      if (from == From::aboveLeft) {
        events.push_back({label, label, false});
      } else if (from == From::left && previous[col] >= 0 && previous[col - 1] < 0) {
        const int above = previous[col];
        events.push_back({std::max(label, above), std::min(label, above), false});
      } else if (from == From::above && col + 1 == width) {
        events.push_back({label, label, false});
      }
    }
    std::swap(previous, current);
  }

  std::vector<DifferenceExtreme> result;
  if (events.empty())
    return result;
  std::sort(events.begin(), events.end(), EventBefore);

  for (auto it = events.begin(); it != events.end(); ++it) {
    const int x = it->first;
    const int y = it->second;
    if (x == y)
      continue;
    if (compare(regions[y].second, regions[x].second))
      regions[y] = regions[x];
    // Region x now belongs to y: its own events (second label x) follow in sorted order.
    auto firstOfX = std::lower_bound(it, events.end(), x,
                                     [](const RegionEvent& e, int label) { return e.second < label; });
    auto endOfX = std::upper_bound(firstOfX, events.end(), x,
                                   [](int label, const RegionEvent& e) { return label < e.second; });
    for (auto marked = firstOfX; marked != endOfX; ++marked)
      marked->done = true;
    it->done = true;
  }

  for (const RegionEvent& e : events)
    if (!e.done)
      result.push_back(regions[e.second]);
  return result;
}

template HOVRANDI_API std::vector<DifferenceExtreme> FindLocalExtremesInDifference2D<std::less<void>>(
    const float*, const float*, std::uint32_t, std::uint32_t, std::less<void>);
template HOVRANDI_API std::vector<DifferenceExtreme> FindLocalExtremesInDifference2D<std::greater<void>>(
    const float*, const float*, std::uint32_t, std::uint32_t, std::greater<void>);

}  // namespace DVL
