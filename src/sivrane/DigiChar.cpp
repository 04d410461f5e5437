#include "sivrane/DigiChar.h"

#include <algorithm>
#include <cmath>

namespace DigiStatic {

namespace {

struct ShapePoint {
  int x;
  int y;
  BYTE type;
};

constexpr BYTE S = kPointStart;
constexpr BYTE L = kPointLine;
constexpr BYTE C = kPointCurve;

// Segment shapes on the grid, each drawn once and placed by mirroring. The
// smooth set rounds the segment ends with curve points.
const ShapePoint kCentreVertical14Plain[] = {{20, 13, S}, {20, 36, L}, {24, 40, L}, {28, 36, L}, {28, 13, L}};
const ShapePoint kCentreVertical14Smooth[] = {{20, 12, S}, {20, 25, L}, {22, 36, C}, {23, 39, C}, {24, 40, C}, {25, 39, C}, {26, 36, C}, {28, 25, L}, {28, 12, L}, {26, 10, C}, {24, 9, C}, {22, 10, C}, {20, 12, L}};
const ShapePoint kDiagonal14Plain[] = {{5, 5, S}, {15, 35, L}, {20, 37, L}, {18, 25, L}};
const ShapePoint kDiagonal14Smooth[] = {{10, 10, S}, {10, 13, C}, {11, 20, C}, {13, 28, C}, {21, 38, L}, {21, 37, L}, {19, 26, C}, {15, 16, C}, {11, 10, C}, {10, 10, L}};
const ShapePoint kHalfMiddleBar14Plain[] = {{6, 41, S}, {14, 45, L}, {18, 45, L}, {22, 41, L}, {18, 37, L}, {14, 37, L}};
const ShapePoint kHalfMiddleBar14Smooth[] = {{8, 41, S}, {12, 45, L}, {16, 45, L}, {23, 41, L}, {16, 37, L}, {12, 37, L}};
const ShapePoint kOuterVertical14Plain[] = {{4, 7, S}, {4, 40, L}, {11, 36, L}, {11, 26, L}};
const ShapePoint kOuterVertical14Smooth[] = {{4, 7, S}, {4, 39, L}, {5, 40, C}, {6, 40, C}, {9, 37, C}, {11, 33, C}, {11, 25, L}, {9, 14, C}, {5, 6, C}, {4, 7, L}};
const ShapePoint kTopBar14Plain[] = {{6, 4, S}, {11, 11, L}, {37, 11, L}, {42, 4, L}};
const ShapePoint kTopBar14Smooth[] = {{8, 4, S}, {7, 5, C}, {7, 6, C}, {9, 8, C}, {12, 9, C}, {14, 11, L}, {19, 11, L}, {21, 9, C}, {24, 7, C}, {27, 9, C}, {29, 11, L}, {34, 11, L}, {36, 9, C}, {39, 8, C}, {41, 6, C}, {41, 5, C}, {40, 4, L}};
const ShapePoint kTopBar7Plain[] = {{5, 4, S}, {12, 11, L}, {36, 11, L}, {43, 4, L}};
const ShapePoint kTopBar7Smooth[] = {{6, 4, S}, {5, 5, C}, {5, 6, C}, {8, 9, C}, {12, 11, L}, {36, 11, L}, {39, 4, L}};
const ShapePoint kLeftVertical7Plain[] = {{4, 6, S}, {4, 40, L}, {11, 36, L}, {11, 13, L}};
const ShapePoint kLeftVertical7Smooth[] = {{4, 9, S}, {4, 39, L}, {6, 40, C}, {7, 40, C}, {9, 38, C}, {11, 36, L}, {11, 12, L}};
const ShapePoint kRightVertical7Smooth[] = {{37, 36, S}, {39, 38, C}, {41, 40, C}, {42, 40, L}, {44, 39, L}, {44, 6, L}, {42, 4, C}, {41, 4, C}, {39, 8, C}, {37, 12, L}};
const ShapePoint kMiddleBar7Plain[] = {{6, 41, S}, {14, 45, L}, {34, 45, L}, {42, 41, L}, {34, 37, L}, {14, 37, L}};
const ShapePoint kMiddleBar7Smooth[] = {{8, 41, S}, {12, 45, L}, {36, 45, L}, {40, 41, L}, {36, 37, L}, {12, 37, L}};

const ShapePoint kUpperColonDot[] = {{4, 23, S}, {4, 32, L}, {13, 32, L}, {13, 23, L}};
const ShapePoint kLowerColonDot[] = {{4, 50, S}, {4, 59, L}, {13, 59, L}, {13, 50, L}};
const ShapePoint kDecimalPoint[] = {{4, 68, S}, {4, 77, L}, {13, 77, L}, {13, 68, L}};

struct Shape {
  const ShapePoint* points;
  int count;
};

template <int N>
constexpr Shape MakeShape(const ShapePoint (&points)[N]) {
  static_assert(N <= kMaxOutlinePoints);
  return {points, N};
}

enum Transform { kNone, kMirrorX, kMirrorY, kPointReflection };

struct Placement {
  Shape shape;
  Transform transform;
};

// Mirror axes of a 49-unit cell: x to 48 - x, y to 82 - y.
constexpr int kMirrorXSum = 2 * ((kCharWidth - 1) / 2);
constexpr int kMirrorYSum = kCellHeight - 1;

void BuildOutline(SegmentOutline& outline, const Placement& placement) {
  outline.count = placement.shape.count;
  for (int i = 0; i < placement.shape.count; ++i) {
    const ShapePoint& p = placement.shape.points[i];
    const bool mirrorX = placement.transform == kMirrorX || placement.transform == kPointReflection;
    const bool mirrorY = placement.transform == kMirrorY || placement.transform == kPointReflection;
    outline.points[i] = {mirrorX ? kMirrorXSum - p.x : p.x, mirrorY ? kMirrorYSum - p.y : p.y};
    outline.types[i] = p.type;
  }
}

// Fourteen-segment layout, by segment number (= mask bit).
Placement Placement14(int segment, bool smooth) {
  const Shape centre = smooth ? MakeShape(kCentreVertical14Smooth) : MakeShape(kCentreVertical14Plain);
  const Shape diagonal = smooth ? MakeShape(kDiagonal14Smooth) : MakeShape(kDiagonal14Plain);
  const Shape half = smooth ? MakeShape(kHalfMiddleBar14Smooth) : MakeShape(kHalfMiddleBar14Plain);
  const Shape outer = smooth ? MakeShape(kOuterVertical14Smooth) : MakeShape(kOuterVertical14Plain);
  const Shape top = smooth ? MakeShape(kTopBar14Smooth) : MakeShape(kTopBar14Plain);
  switch (segment) {
    case 0: return {centre, kNone};             // upper centre vertical
    case 1: return {diagonal, kNone};           // upper-left diagonal
    case 2: return {diagonal, kMirrorX};        // upper-right diagonal
    case 3: return {diagonal, kMirrorY};        // lower-left diagonal
    case 4: return {diagonal, kPointReflection};  // lower-right diagonal
    case 5: return {centre, kMirrorY};          // lower centre vertical
    case 6: return {half, kNone};               // left half of the middle bar
    case 7: return {half, kMirrorX};            // right half of the middle bar
    case 8: return {outer, kNone};              // upper-left outer vertical
    case 9: return {outer, kMirrorY};           // lower-left outer vertical
    case 10: return {top, kMirrorY};            // bottom bar
    case 11: return {outer, kPointReflection};  // lower-right outer vertical
    case 12: return {outer, kMirrorX};          // upper-right outer vertical
    default: return {top, kNone};               // 13: top bar
  }
}

// Seven-segment layout. The plain right verticals mirror the left ones; the
// smooth set has a right vertical of its own.
Placement Placement7(int segment, bool smooth) {
  const Shape top = smooth ? MakeShape(kTopBar7Smooth) : MakeShape(kTopBar7Plain);
  const Shape left = smooth ? MakeShape(kLeftVertical7Smooth) : MakeShape(kLeftVertical7Plain);
  const Shape middle = smooth ? MakeShape(kMiddleBar7Smooth) : MakeShape(kMiddleBar7Plain);
  const Shape right = MakeShape(kRightVertical7Smooth);
  switch (segment) {
    case 0: return {top, kNone};                                             // top
    case 1: return {left, kNone};                                            // upper left
    case 2: return smooth ? Placement{right, kNone} : Placement{left, kMirrorX};  // upper right
    case 3: return {middle, kNone};                                          // middle
    case 4: return {left, kMirrorY};                                         // lower left
    case 5: return smooth ? Placement{right, kMirrorY} : Placement{left, kPointReflection};  // lower right
    default: return {top, kMirrorY};                                         // 6: bottom
  }
}

}  // namespace

// ---- characters ------------------------------------------------------------------

CDigiChar::CDigiChar() : m_outlines{} {}

CDigiChar::~CDigiChar() = default;

void CDigiChar::SetPattern(WORD mask, DWORD style) {
  m_wMask = mask;
  m_bHideOff = (style & kStyleHideOff) != 0;
}

CDigi7Segment::CDigi7Segment() { m_nSegments = 7; }

void CDigi7Segment::SetPattern(WORD mask, DWORD style) {
  for (int i = 0; i < m_nSegments; ++i)
    BuildOutline(m_outlines[i], Placement7(i, (style & kStyleSmooth) != 0));
  CDigiChar::SetPattern(mask, style);
}

CDigi14Segment::CDigi14Segment() { m_nSegments = 14; }

void CDigi14Segment::SetPattern(WORD mask, DWORD style) {
  for (int i = 0; i < m_nSegments; ++i)
    BuildOutline(m_outlines[i], Placement14(i, (style & kStyleSmooth) != 0));
  CDigiChar::SetPattern(mask, style);
}

CDigiColonDotChar::CDigiColonDotChar() {
  m_nWidth = kColonDotWidth;
  m_nSegments = 3;
}

// The dots are squares in both styles.
void CDigiColonDotChar::SetPattern(WORD mask, DWORD style) {
  BuildOutline(m_outlines[0], {MakeShape(kUpperColonDot), kNone});
  BuildOutline(m_outlines[1], {MakeShape(kLowerColonDot), kNone});
  BuildOutline(m_outlines[2], {MakeShape(kDecimalPoint), kNone});
  CDigiChar::SetPattern(mask, style);
}

// ---- patterns --------------------------------------------------------------------

namespace {

constexpr WORD kPattern14Other = 0x241E;  // a crossed box: a character without pattern

constexpr WORD kPattern14Letters[26] = {
    0x3BC0, 0x3CA1, 0x2700, 0x3C21, 0x27C0, 0x23C0, 0x2F80, 0x1BC0, 0x2421,  // A-I
    0x1E00, 0x0354, 0x0700, 0x1B06, 0x1B12, 0x3F00, 0x33C0, 0x3F10, 0x33D0,  // J-R
    0x2DC0, 0x2021, 0x1F00, 0x030C, 0x1B18, 0x001E, 0x11E0, 0x240C,          // S-Z
};
constexpr WORD kPattern14Digits[10] = {0x3F00, 0x1800, 0x36C0, 0x3CC0, 0x19C0,
                                       0x2DC0, 0x2FC0, 0x3800, 0x3FC0, 0x3DC0};
constexpr WORD kPattern7Digits[10] = {0x77, 0x24, 0x5D, 0x6D, 0x2E, 0x6B, 0x7B, 0x25, 0x7F, 0x6F};

// Characters of the seven-segment set besides the digits.
bool IsDigitLike(wchar_t ch) {
  return (ch >= L'0' && ch <= L'9') || ch == L' ' || ch == L'-' || ch == L'_' || ch == L'\u00B0';
}

}  // namespace

WORD Pattern14Segment(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9')
    return kPattern14Digits[ch - L'0'];
  if (ch >= L'a' && ch <= L'z')
    ch = static_cast<wchar_t>(ch - L'a' + L'A');
  if (ch >= L'A' && ch <= L'Z')
    return kPattern14Letters[ch - L'A'];
  switch (ch) {
    case L' ': return 0x0000;
    case L'-': return 0x00C0;
    case L'*': return 0x00FF;
    case L'+': return 0x00E1;
    case L'(': return 0x0014;
    case L')': return 0x000A;
    case L'\\': return 0x0012;
    case L'/': return 0x000C;
    case L'_': return 0x0400;
    case L'\'': return 0x0001;
    case L'\u00B0': return 0x31C0;  // degree
    case L'\u00B2': return 0x20C4;  // superscript two
    case L'%': return 0x091E;
    case L'\u00B5': return 0x1089;  // micro
    default: return kPattern14Other;
  }
}

// The underscore shows the middle bar, like the minus sign; the degree sign
// lights the upper square (top, both upper verticals, middle).
WORD Pattern7Segment(wchar_t ch) {
  if (ch >= L'0' && ch <= L'9')
    return kPattern7Digits[ch - L'0'];
  switch (ch) {
    case L'-':
    case L'_': return 0x08;
    case L'\u00B0': return 0x0F;
    default: return 0x00;
  }
}

WORD PatternColonDot(wchar_t ch) { return ch == L':' ? 0x03 : ch == L'.' ? 0x04 : 0x00; }

CDigiChar* CreateDigiChar(wchar_t ch, DWORD style) {
  CDigiChar* digit = nullptr;
  WORD pattern = 0;
  if (IsDigitLike(ch)) {
    if (style & kStyleAlways14) {
      digit = new CDigi14Segment;
      pattern = Pattern14Segment(ch);
    } else {
      digit = new CDigi7Segment;
      pattern = Pattern7Segment(ch);
    }
  } else if (ch == L'.' || ch == L':') {
    digit = new CDigiColonDotChar;
    pattern = PatternColonDot(ch);
  } else {
    // Letters (upper-case pattern), the signs with a pattern, and the crossed
    // box for everything else.
    digit = new CDigi14Segment;
    pattern = Pattern14Segment(ch);
  }
  digit->SetPattern(pattern, style);
  return digit;
}

// ---- Bezier fitting --------------------------------------------------------------

namespace {

// The cubic through P0 and Pn with inner control points C1, C2, written as a
// polynomial in t over -1 ... 1.
struct Cubic {
  double ax[4];
  double ay[4];

  Cubic(const DevicePoint& p0, const DevicePoint& c1, const DevicePoint& c2, const DevicePoint& pn) {
    Coefficients(p0.x, c1.x, c2.x, pn.x, ax);
    Coefficients(p0.y, c1.y, c2.y, pn.y, ay);
  }
  static void Coefficients(double p0, double c1, double c2, double pn, double* a) {
    a[3] = (pn - p0 + 3 * (c1 - c2)) / 8;
    a[2] = 3 * (pn + p0 - c1 - c2) / 8;
    a[1] = (pn - p0) / 2 - a[3];
    a[0] = (pn + p0) / 2 - a[2];
  }
  static double Value(const double* a, double t) { return a[0] + t * (a[1] + t * (a[2] + t * a[3])); }
  static double Slope(const double* a, double t) { return a[1] + t * (2 * a[2] + t * 3 * a[3]); }

  double Distance2(double t, const DevicePoint& p) const {
    const double dx = Value(ax, t) - p.x;
    const double dy = Value(ay, t) - p.y;
    return dx * dx + dy * dy;
  }
  // Half the derivative of the squared distance to p.
  double DistanceSlope(double t, const DevicePoint& p) const {
    return Slope(ax, t) * (Value(ax, t) - p.x) + Slope(ay, t) * (Value(ay, t) - p.y);
  }
};

// Sum over the inner points of the squared distance to the curve at the
// parameter found for each: a coarse scan, then the secant method on the
// slope of the distance.
double FitError(const DevicePoint* points, int count, const DevicePoint& c1, const DevicePoint& c2) {
  const int n = count - 1;
  const Cubic cubic(points[0], c1, c2, points[n]);
  const double step = 2.0 / (2.0 * (n + 1));
  double error = 0;
  for (int k = 1; k < n; ++k) {
    const DevicePoint& p = points[k];
    double bestT = -1;
    double best = cubic.Distance2(bestT, p);
    for (double t = -1 + step; best != 0 && t <= 1.01; t += step) {
      const double d = cubic.Distance2(t, p);
      if (d < best) {
        best = d;
        bestT = t;
      }
    }
    double distance = best;
    if (distance != 0) {
      double t0 = bestT;
      double t1 = std::min(bestT + step, 1 - step);
      double s0 = cubic.DistanceSlope(t0, p);
      double s1 = cubic.DistanceSlope(t1, p);
      distance = cubic.Distance2(t1, p);
      // The secant method converges in a few steps here; the bound only
      // guards against a cycle between two parameters.
      for (int iteration = 0; iteration < 100; ++iteration) {
        double t2 = s1 == s0 ? (t0 + t1) / 2 : t1 - s1 * (t1 - t0) / (s1 - s0);
        t2 = std::clamp(t2, -1.0, 1.0);
        distance = cubic.Distance2(t2, p);
        const double s2 = cubic.DistanceSlope(t2, p);
        const bool done = distance == 0 || s2 == 0 || std::fabs(t2 - t1) < 0.001;
        t0 = t1;
        s0 = s1;
        t1 = t2;
        s1 = s2;
        if (done)
          break;
      }
    }
    error += distance;
  }
  return error;
}

}  // namespace

// Starts with control points that continue the first and last steps of the
// run, then moves each coordinate in shrinking, alternating steps (two
// passes) as long as the curve comes closer to the run's points.
void FitBezierControlPoints(const DevicePoint* points, int count, DevicePoint& c1, DevicePoint& c2) {
  const int n = count - 1;
  const DevicePoint& p0 = points[0];
  const DevicePoint& pn = points[n];
  c1 = {2 * points[1].x - p0.x, 2 * points[1].y - p0.y};
  c2 = {2 * points[n - 1].x - pn.x, 2 * points[n - 1].y - pn.y};
  double best = FitError(points, count, c1, c2);
  struct Coordinate {
    double* value;
    double anchor;
  };
  const Coordinate coordinates[4] = {{&c1.x, p0.x}, {&c1.y, p0.y}, {&c2.x, pn.x}, {&c2.y, pn.y}};
  for (int pass = 0; pass < 2; ++pass) {
    for (const Coordinate& c : coordinates) {
      double f = 0.5;
      while (std::fabs(f) >= 0.01) {
        const double saved = *c.value;
        *c.value += f * (*c.value - c.anchor);
        const double error = FitError(points, count, c1, c2);
        if (error == best)
          break;
        if (error > best) {
          *c.value = saved;
          f = -f / 3;
        } else {
          best = error;
        }
      }
    }
  }
}

namespace {

int Round(double v) { return static_cast<int>(v + 0.5); }

}  // namespace

void AddOutlineToPath(HDC hDC, const SegmentOutline& outline, double left, double top, double sx,
                      double sy) {
  if (outline.count <= 0)
    return;
  DevicePoint device[kMaxOutlinePoints + 1];
  for (int i = 0; i < outline.count; ++i)
    device[i] = {left + sx * outline.points[i].x, top + sy * outline.points[i].y};
  auto toPoint = [](const DevicePoint& p) { return POINT{Round(p.x), Round(p.y)}; };

  MoveToEx(hDC, Round(device[0].x), Round(device[0].y), nullptr);
  int i = 1;
  while (i < outline.count) {
    if (outline.types[i] != kPointCurve) {
      LineTo(hDC, Round(device[i].x), Round(device[i].y));
      ++i;
      continue;
    }
    // A run of curve points: one cubic from the point before the run to the
    // point after it (the start point when the run closes the outline).
    int end = i;
    while (end < outline.count && outline.types[end] == kPointCurve)
      ++end;
    DevicePoint run[kMaxOutlinePoints + 1];
    int count = 0;
    for (int k = i - 1; k < end; ++k)
      run[count++] = device[k];
    run[count++] = end < outline.count ? device[end] : device[0];
    DevicePoint c1{};
    DevicePoint c2{};
    FitBezierControlPoints(run, count, c1, c2);
    const POINT bezier[3] = {toPoint(c1), toPoint(c2), toPoint(run[count - 1])};
    PolyBezierTo(hDC, bezier, 3);
    i = end + 1;
  }
  CloseFigure(hDC);
}

}  // namespace DigiStatic
