// Registration of many curves in a batch, all removed, and again: the second
// round must construct no curve record, and a round must take at most three
// times the same inserts and erases on a plain ordered map.
#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <cstdint>
#include <cstdio>
#include <map>

#include "BenchHarness.h"

namespace {

constexpr int kKurven = 10000;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;
using bench::Result;

}  // namespace

int main() {
  CVisDataVector item;
  const float samples[] = {1.0f, 2.0f};
  item.CopyCurve(samples, 2, 0.0f, 1.0f);

  Goals goals("scope_registration");
  CnScope scope;
  auto runde = [&] {
    scope.KurvenStapelBeginnen();
    for (int i = 0; i < kKurven; ++i)
      scope.NeueKurveAnmelden(&item, false, 0, 0, -1);
    scope.AlleKurvenAbmelden();
  };
  runde();
  const std::size_t konstruiert = scope.DieKurvenListe().KurvenPool().Konstruiert();
  runde();
  if (scope.DieKurvenListe().KurvenPool().Konstruiert() != konstruiert)
    goals.Fail("the second round constructed curve records");
  goals.Report("records constructed in the second round",
               static_cast<double>(scope.DieKurvenListe().KurvenPool().Konstruiert() - konstruiert), "");

  std::map<std::int64_t, void*> karte;
  Harness harness(15, 1);
  const Result& basis = harness.Run("std::map inserts and erases", [&] {
    for (int i = 1; i <= kKurven; ++i)
      karte.emplace(i, &item);
    for (int i = 1; i <= kKurven; ++i)
      karte.erase(i);
    DoNotOptimize(&karte);
  });
  const double basisNs = basis.medianNs;
  const Result scopeRunde = harness.Run("scope: batch of registrations, all removed", runde);
  harness.Print();
  goals.AtMost("registration round / std::map inserts and erases", scopeRunde.medianNs / basisNs, 3.0);
  return goals.Finish();
}
