// Segment characters: which kind each text character becomes, its lit
// segments, the outlines on the grid and their path with fitted curves.
#include <framework/framework.h>
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "sivrane/sivrane.h"

using namespace DigiStatic;

namespace {

enum Kind { kSeven, kFourteen, kColonDot };

// The casts are tried in turn. An object that matches none of the three trips the expectation and
// still comes back as kColonDot, because gtest's fatal ASSERT macros don't compile in a function
// that returns a value.
Kind KindOf(const CDigiChar& digit) {
  if (dynamic_cast<const CDigi7Segment*>(&digit))
    return kSeven;
  if (dynamic_cast<const CDigi14Segment*>(&digit))
    return kFourteen;
  EXPECT_NE(dynamic_cast<const CDigiColonDotChar*>(&digit), nullptr);
  return kColonDot;
}

struct Built {
  std::vector<std::unique_ptr<CDigiChar>> chars;
  int width = 0;
};

Built Build(const std::wstring& text, DWORD style) {
  Built built;
  for (wchar_t ch : text) {
    built.chars.emplace_back(CreateDigiChar(ch, style));
    built.width += built.chars.back()->GetWidth();
  }
  return built;
}

const DWORD kDefaultStyle = kStyleProportional | kStyleSoftEdges;

TEST(DigiCharTest, ClockTextMixesDigitsAndNarrowColon) {
  Built built = Build(L"12:30", kDefaultStyle);
  ASSERT_EQ(built.chars.size(), 5u);
  EXPECT_EQ(built.width, 4 * 49 + 18);
  const Kind kinds[] = {kSeven, kSeven, kColonDot, kSeven, kSeven};
  // Bit n stands for segment n. 1 is 0x24, bits 2 and 5, the two right verticals; 0 is 0x77,
  // everything but bit 3, the middle bar; the colon is 0x03, its two dots, which leaves bit 2 for
  // the full stop.
  const WORD masks[] = {0x24, 0x5D, 0x03, 0x6D, 0x77};
  for (size_t i = 0; i < 5; ++i) {
    EXPECT_EQ(KindOf(*built.chars[i]), kinds[i]) << i;
    EXPECT_EQ(built.chars[i]->GetMask(), masks[i]) << i;
  }
  EXPECT_EQ(built.chars[0]->GetSegmentCount(), 7);
  EXPECT_EQ(built.chars[2]->GetSegmentCount(), 3);
  EXPECT_EQ(built.chars[2]->GetWidth(), 18);
}

// Each kind numbers its segments its own way: bit 0 is the top bar in seven segments and the upper
// centre vertical in fourteen. In fourteen, bits 1 to 4 are the diagonals, 10 the bottom bar and
// 13 the top bar, so Z, 0x240C, is both bars with diagonals 2 and 3. The last three rows are
// unlike characters that share one pattern, 0x241E.
TEST(DigiCharTest, KindAndPatternOfEachCharacter) {
  struct Case {
    wchar_t ch;
    DWORD style;
    Kind kind;
    WORD mask;
  } cases[] = {
      {L'8', 0, kSeven, 0x7F},
      {L'8', kStyleAlways14, kFourteen, 0x3FC0},
      {L'0', 0, kSeven, 0x77},
      {L'4', kStyleAlways14, kFourteen, 0x19C0},
      {L' ', 0, kSeven, 0x00},
      {L'-', 0, kSeven, 0x08},
      {L'_', 0, kSeven, 0x08},  // the underscore shows the middle bar in seven segments
      {L'_', kStyleAlways14, kFourteen, 0x0400},
      {L'\u00B0', 0, kSeven, 0x0F},
      {L'\u00B0', kStyleAlways14, kFourteen, 0x31C0},
      {L'A', 0, kFourteen, 0x3BC0},
      {L'a', 0, kFourteen, 0x3BC0},
      {L'k', kStyleAlways14, kFourteen, 0x0354},
      {L'Z', 0, kFourteen, 0x240C},
      {L'.', 0, kColonDot, 0x04},
      {L':', kStyleAlways14, kColonDot, 0x03},
      {L'%', 0, kFourteen, 0x091E},
      {L'\u00B5', 0, kFourteen, 0x1089},
      {L'\u00B2', 0, kFourteen, 0x20C4},
      {L'\\', 0, kFourteen, 0x0012},
      {L'/', 0, kFourteen, 0x000C},
      {L'\'', 0, kFourteen, 0x0001},
      {L'#', 0, kFourteen, 0x241E},
      {L'?', 0, kFourteen, 0x241E},
      {L'\u00E4', 0, kFourteen, 0x241E},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CDigiChar> digit(CreateDigiChar(c.ch, c.style));
    EXPECT_EQ(KindOf(*digit), c.kind) << int(c.ch);
    EXPECT_EQ(digit->GetMask(), c.mask) << int(c.ch);
  }
}

// The factory treats t like T, while 2 and 5 keep their seven-segment form beside it. T is 0x2021:
// top bar 13 with the centre verticals 0 and 5.
TEST(DigiCharTest, LowerCaseAndSevenSegmentDigitsMix) {
  Built lower = Build(L"t25", kDefaultStyle);
  Built upper = Build(L"T25", kDefaultStyle);
  const Kind kinds[] = {kFourteen, kSeven, kSeven};
  for (size_t i = 0; i < 3; ++i) {
    EXPECT_EQ(KindOf(*upper.chars[i]), kinds[i]) << i;
    EXPECT_EQ(lower.chars[i]->GetMask(), upper.chars[i]->GetMask()) << i;
  }
  EXPECT_EQ(upper.chars[0]->GetMask(), 0x2021);
}

// Hiding is a flag next to the mask and doesn't alter it: 3 is 0x6D, so segment 0 stays lit and
// segment 1 unlit under either style.
TEST(DigiCharTest, HiddenFlagFollowsTheStyle) {
  std::unique_ptr<CDigiChar> shown(CreateDigiChar(L'3', 0));
  std::unique_ptr<CDigiChar> hidden(CreateDigiChar(L'3', kStyleHideOff));
  EXPECT_FALSE(shown->OffSegmentsHidden());
  EXPECT_TRUE(hidden->OffSegmentsHidden());
  EXPECT_TRUE(hidden->IsSegmentLit(0));
  EXPECT_FALSE(hidden->IsSegmentLit(1));
}

// The segments are placed by mirroring one shape: x goes to 48 - x, y to 82 - y.
TEST(DigiCharTest, OutlinesAreMirroredShapes) {
  // The drawn diagonal starts at (5, 5); mirroring gives (43, 5) in x, (5, 77) in y and (43, 77)
  // in both. An outline may end on its own first point, as the rounded centre vertical does at
  // (20, 12).
  struct Case {
    wchar_t ch;
    DWORD style;
    int segment;
    int count;
    POINT first;
    POINT last;
  } cases[] = {
      {L'X', 0, 1, 4, {5, 5}, {18, 25}},                  // diagonal as drawn
      {L'X', 0, 2, 4, {43, 5}, {30, 25}},                 // mirrored in x
      {L'X', 0, 3, 4, {5, 77}, {18, 57}},                 // mirrored in y
      {L'X', 0, 4, 4, {43, 77}, {30, 57}},                // point reflection
      {L'X', 0, 10, 4, {6, 78}, {42, 78}},                // bottom bar
      {L'X', 0, 12, 4, {44, 7}, {37, 26}},                // upper-right outer vertical
      {L'X', kStyleSmooth, 0, 13, {20, 12}, {20, 12}},    // rounded centre vertical
      {L'X', kStyleSmooth, 13, 17, {8, 4}, {40, 4}},      // rounded top bar
      {L'8', 0, 2, 4, {44, 6}, {37, 13}},                 // seven segments: right from left
      {L'8', 0, 5, 4, {44, 76}, {37, 69}},
      {L'8', kStyleSmooth, 2, 10, {37, 36}, {37, 12}},    // the smooth right vertical
      {L'8', kStyleSmooth, 5, 10, {37, 46}, {37, 70}},
      {L'8', kStyleSmooth, 6, 7, {6, 78}, {39, 78}},
      {L':', kStyleSmooth, 1, 4, {4, 50}, {13, 50}},      // dots stay square
      {L'.', 0, 2, 4, {4, 68}, {13, 68}},
  };
  for (const Case& c : cases) {
    std::unique_ptr<CDigiChar> digit(CreateDigiChar(c.ch, c.style));
    const SegmentOutline& outline = digit->GetOutline(c.segment);
    // Fatal, because the lines below index the points by the expected count and would read beyond
    // a shorter outline.
    ASSERT_EQ(outline.count, c.count) << int(c.ch) << " " << c.segment;
    EXPECT_EQ(outline.points[0].x, c.first.x) << int(c.ch) << " " << c.segment;
    EXPECT_EQ(outline.points[0].y, c.first.y) << int(c.ch) << " " << c.segment;
    EXPECT_EQ(outline.points[c.count - 1].x, c.last.x) << int(c.ch) << " " << c.segment;
    EXPECT_EQ(outline.points[c.count - 1].y, c.last.y) << int(c.ch) << " " << c.segment;
    EXPECT_EQ(outline.types[0], kPointStart);
  }
  std::unique_ptr<CDigiChar> smooth(CreateDigiChar(L'0', kStyleSmooth));
  const SegmentOutline& top = smooth->GetOutline(0);
  const BYTE types[] = {kPointStart, kPointCurve, kPointCurve, kPointCurve, kPointLine, kPointLine, kPointLine};
  for (int i = 0; i < 7; ++i)
    EXPECT_EQ(top.types[i], types[i]) << i;
}

// Copying into a plain CDigiChar keeps the base part alone, so mask, segment count and outlines
// have to live there. The source is destroyed before the reads, so the copy can't lean on data
// that the source owned.
TEST(DigiCharTest, CopiesKeepTheirOutlines) {
  std::unique_ptr<CDigiChar> made(CreateDigiChar(L'W', kStyleSmooth));
  CDigiChar copy(*made);
  made.reset();
  EXPECT_EQ(copy.GetMask(), 0x1B18);
  EXPECT_EQ(copy.GetSegmentCount(), 14);
  EXPECT_EQ(copy.GetOutline(13).count, 17);
  EXPECT_EQ(copy.GetOutline(13).points[16].x, 40);
}

// ---- curve fitting -------------------------------------------------------------------

DevicePoint BezierAt(const DevicePoint (&p)[4], double s) {
  const double u = 1 - s;
  return {u * u * u * p[0].x + 3 * u * u * s * p[1].x + 3 * u * s * s * p[2].x + s * s * s * p[3].x,
          u * u * u * p[0].y + 3 * u * u * s * p[1].y + 3 * u * s * s * p[2].y + s * s * s * p[3].y};
}

// Measures to the nearest of 2001 sampled curve points. The fitted curve may pass the run's points
// at other parameters than the curve that made them, so comparing at equal s would report false
// errors. A sample is never nearer than the curve itself, so the result errs on the large side.
double NearestOnCurve(const DevicePoint (&p)[4], const DevicePoint& q) {
  double best = 1e300;
  for (int i = 0; i <= 2000; ++i) {
    const DevicePoint b = BezierAt(p, i / 2000.0);
    best = std::min(best, std::hypot(b.x - q.x, b.y - q.y));
  }
  return best;
}

TEST(DigiCharTest, FittedCurveRunsThroughTheRun) {
  struct Case {
    DevicePoint curve[4];  // a known cubic whose points make the run
    // Points strictly between the ends: 3 gives a run of five, at s = 0, 0.25, 0.5, 0.75 and 1.
    int inner;
  } cases[] = {
      {{{0, 0}, {10, 40}, {50, 40}, {60, 0}}, 3},
      {{{0, 0}, {0, 30}, {30, 60}, {60, 60}}, 4},
      {{{10, 10}, {20, 10}, {30, 10}, {40, 10}}, 2},  // a straight run
  };
  for (const Case& c : cases) {
    std::vector<DevicePoint> run;
    for (int i = 0; i <= c.inner + 1; ++i)
      run.push_back(BezierAt(c.curve, static_cast<double>(i) / (c.inner + 1)));
    DevicePoint c1{}, c2{};
    FitBezierControlPoints(run.data(), static_cast<int>(run.size()), c1, c2);
    const DevicePoint fitted[4] = {run.front(), c1, c2, run.back()};
    // The search moves each coordinate in coarse steps: within a pixel is
    // what the drawing needs.
    for (int i = 1; i <= c.inner; ++i)
      EXPECT_LT(NearestOnCurve(fitted, run[i]), 1.0) << "point " << i;
    // Better than the starting guess, which continues the run's end steps.
    const DevicePoint start[4] = {run.front(),
                                  {2 * run[1].x - run[0].x, 2 * run[1].y - run[0].y},
                                  {2 * run[c.inner].x - run.back().x, 2 * run[c.inner].y - run.back().y},
                                  run.back()};
    // In the first case run[1] is (12.1875, 22.5), so the guess for the first control point is
    // (24.375, 45) against the true (10, 40). The straight run's guess already lies on its line,
    // which is why equality has to pass.
    double fittedWorst = 0, startWorst = 0;
    for (int i = 1; i <= c.inner; ++i) {
      fittedWorst = std::max(fittedWorst, NearestOnCurve(fitted, run[i]));
      startWorst = std::max(startWorst, NearestOnCurve(start, run[i]));
    }
    EXPECT_LE(fittedWorst, startWorst);
  }
}

// The path of an outline: line points at their rounded device positions,
// each run of curve points replaced by one Bezier to the point after it.
TEST(DigiCharTest, OutlinePathUsesRoundedPointsAndOneCurvePerRun) {
  HDC dc = CreateCompatibleDC(nullptr);
  // Records the outline from origin (10, 20) and reads it back. EndPath must come before GetPath,
  // which needs a finished path, and AbortPath discards the path so that the next call starts
  // without it.
  auto pathOf = [&](const SegmentOutline& outline, double sx, double sy) {
    BeginPath(dc);
    AddOutlineToPath(dc, outline, 10, 20, sx, sy);
    EndPath(dc);
    // With size 0 GetPath returns the number of points and writes nothing. A failure, -1, leads to
    // empty vectors, which the size assertions then report.
    const int n = GetPath(dc, nullptr, nullptr, 0);
    std::vector<POINT> points(n > 0 ? n : 0);
    std::vector<BYTE> types(points.size());
    GetPath(dc, points.data(), types.data(), n);
    AbortPath(dc);
    return std::make_pair(points, types);
  };

  std::unique_ptr<CDigiChar> plain(CreateDigiChar(L'1', 0));
  auto [points, types] = pathOf(plain->GetOutline(2), 2.0, 1.5);
  ASSERT_EQ(points.size(), 4u);
  // (44,6) (44,40) (37,36) (37,13) scaled by 2 x 1.5 from (10,20), +0.5 truncated.
  const POINT expected[] = {{98, 29}, {98, 80}, {84, 74}, {84, 40}};
  // The last corner is the one that needs rounding: 20 + 13 * 1.5 = 39.5 becomes 40, where plain
  // truncation would give 39.
  for (size_t i = 0; i < 4; ++i) {
    EXPECT_EQ(points[i].x, expected[i].x) << i;
    EXPECT_EQ(points[i].y, expected[i].y) << i;
  }
  EXPECT_EQ(types[0], PT_MOVETO);
  EXPECT_EQ(types[1], PT_LINETO);
  EXPECT_EQ(types[3], PT_LINETO | PT_CLOSEFIGURE);

  // The smooth top bar of seven segments: start, a run of three curve points,
  // then three line points.
  std::unique_ptr<CDigiChar> smooth(CreateDigiChar(L'7', kStyleSmooth));
  auto [curvePoints, curveTypes] = pathOf(smooth->GetOutline(0), 1.0, 1.0);
  // Seven outline points become six path points: the start, two control points with the curve's
  // end, and two lines. The first line point after the run is used up as the curve's end.
  ASSERT_EQ(curvePoints.size(), 1u + 3u + 2u);
  EXPECT_EQ(curveTypes[0], PT_MOVETO);
  for (int i = 1; i <= 3; ++i)
    EXPECT_EQ(curveTypes[i] & ~PT_CLOSEFIGURE, PT_BEZIERTO) << i;
  EXPECT_EQ(curvePoints[3].x, 10 + 12);  // the curve ends at the point after the run
  EXPECT_EQ(curvePoints[3].y, 20 + 11);
  EXPECT_EQ(curvePoints[5].x, 10 + 39);
  DeleteDC(dc);
}

}  // namespace
