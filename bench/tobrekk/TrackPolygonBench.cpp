// A scalar track of 10,000 cells evaluated against a polygon of 200 points
// (the root-mean-square deviation): a sparse track with a point every tenth
// cell, whose gaps are filled by interpolation, against the dense track of a
// point in every cell, and the dense track against a plain loop over its
// points that sums the same squared deviations from an array of the
// polygon's values. Goals: the sparse track at most 1.5 times the dense one
// (filling a gap costs no more than reading a point); the dense one at most
// twice the plain loop over its points (the points are large map nodes, so
// walking them is most of the time). The ratio to the same loop over plain
// arrays is shown.
#include <framework/FrameworkCore.h>

#include <pellarin/pellarin.h>
#include <tobrekk/tobrekk.h>

#include <cmath>
#include <string>
#include <vector>

#include "BenchHarness.h"
#include "tobrekk/engine/TrackPolygonEval.h"

namespace {

constexpr int kCells = 10000;
constexpr int kPolygonPoints = 200;
constexpr int kPolygon = 1;
constexpr int kDeviation = 5;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

// x of the polygon's points: cell c of the grid below holds (c, c + 1].
float PolygonX(int i) { return 0.5f + static_cast<float>(i) * (kCells - 1) / (kPolygonPoints - 1); }
float PolygonY(int i) { return std::sin(static_cast<float>(i) * 0.1f); }
float TrackValue(int cell) { return 0.5f + 0.001f * static_cast<float>(cell % 1000); }

bool LoadTables() {
  ParamDb::CDbTableSet& set = ParamDb::CParameterTableSet::TableSet();
  set.clear();
  set[L"<DbDesign.CacheVersion>"].rows.push_back({216});
  set[L"<DbDesign.CacheMinorVersion>"].rows.push_back({1});
  auto& points = set[L"<TIpPolygonValue>"].rows;
  for (int i = 0; i < kPolygonPoints; ++i) points.push_back({kPolygon, PolygonX(i), PolygonY(i)});
  return CQtParamServer::Object().ReadTablesFromCandidateLake();
}

}  // namespace

int main() {
  Goals goals("tobrekk_trackpolygon");
  if (!LoadTables() || CQtParamInstance().IpPolygonValues().size() != kPolygonPoints) {
    goals.Fail("the polygon could not be loaded");
    return goals.Finish();
  }

  CQtParamInstance instance;
  CTobrekkValueStore values;
  CTobrekkLearnStore learned(values, -1);
  QSvTrackEval eval(instance, values, learned);
  const CTriggerStore::CInterval axis(0.0f, 1.0f, kCells, true);
  const QIdx1 trackKey(0);

  scalar_track_t dense;
  scalar_track_t sparse;
  for (int cell = 0; cell < kCells; ++cell) {
    CMeasuringResultLimitScalar point(TrackValue(cell));
    dense.Points().emplace(cell, point);
    if (cell % 10 == 0 || cell == kCells - 1) sparse.Points().emplace(cell, point);
  }

  // The plain loop: the values and the polygon's values at the cells, as
  // arrays.
  std::vector<float> track(kCells);
  std::vector<float> polygon(kCells);
  for (int cell = 0; cell < kCells; ++cell) {
    track[static_cast<std::size_t>(cell)] = TrackValue(cell);
    const float x = static_cast<float>(cell);
    int i = 0;
    while (i + 2 < kPolygonPoints && PolygonX(i + 1) < x + 0.5f) ++i;
    const float t = (x + 0.5f - PolygonX(i)) / (PolygonX(i + 1) - PolygonX(i));
    polygon[static_cast<std::size_t>(cell)] = PolygonY(i) + t * (PolygonY(i + 1) - PolygonY(i));
  }

  std::int64_t denseCells = 0, sparseCells = 0;
  float denseValue = 0.0f, sparseValue = 0.0f, walkValue = 0.0f, plainValue = 0.0f;
  const auto evaluate = [&](const scalar_track_t& points, std::int64_t& cells, float& value) {
    CMeasuringResultLimitScalar result;
    cells = eval.EvalTrackPolygon(kDeviation, kPolygon, points, trackKey, 0, axis, result);
    value = result.Value();
    DoNotOptimize(&value);
  };
  Harness harness(15, 20);
  const auto figures = harness.RunInTurn({
      {"dense track", [&] { evaluate(dense, denseCells, denseValue); }},
      {"sparse track, gaps filled", [&] { evaluate(sparse, sparseCells, sparseValue); }},
      {"plain loop over the dense track's points",
       [&] {
         float sum = 0.0f;
         for (const auto& [cell, point] : dense.Points()) {
           const float d = point.Value() - polygon[static_cast<std::size_t>(cell)];
           sum += d * d;
         }
         walkValue = std::sqrt(sum / static_cast<float>(dense.Points().size()));
         DoNotOptimize(&walkValue);
       }},
      {"plain loop over arrays",
       [&] {
         float sum = 0.0f;
         for (std::size_t i = 0; i < track.size(); ++i) {
           const float d = track[i] - polygon[i];
           sum += d * d;
         }
         plainValue = std::sqrt(sum / static_cast<float>(track.size()));
         DoNotOptimize(&plainValue);
       }},
  });
  harness.Print();

  if (denseCells != kCells || sparseCells != kCells)
    goals.Fail("cells evaluated: dense " + std::to_string(denseCells) + ", sparse " + std::to_string(sparseCells));
  // The tracks and the loop describe nearly the same deviations.
  if (std::fabs(denseValue - plainValue) > 0.05f || std::fabs(sparseValue - denseValue) > 0.05f ||
      walkValue != plainValue)
    goals.Fail("the deviations disagree: dense " + std::to_string(denseValue) + ", sparse " +
               std::to_string(sparseValue) + ", plain " + std::to_string(plainValue));
  goals.AtMost("sparse track / dense track", figures[1].medianNs / figures[0].medianNs, 1.5);
  goals.AtMost("dense track / plain loop over its points", figures[0].medianNs / figures[2].medianNs, 2.0);
  goals.Report("dense track / plain loop over arrays", figures[0].medianNs / figures[3].medianNs);
  return goals.Finish();
}
