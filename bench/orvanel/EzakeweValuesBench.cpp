// Building the table of a single-value box over 10,000 measurements (the
// measurement cell, value, limit, unit, position and learned mean, with the
// parts' own lines, the content text and the three curves) against the
// plainest way to write the same five formatted cells of every row: the
// layer's formatter into one buffer reserved ahead.
#include "BenchHarness.h"

#include <orvanel/orvanel.h>
#include <orvanel/data/DatenBoxEzakewe.h>
#include <undrava/SigPairsTm.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <vector>

namespace {

constexpr int kMessungen = 10000;

double NsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

struct Tree {
  CMessungReferenzSammlung collection;
  std::unique_ptr<CDatenBoxWurzel> root = std::make_unique<CDatenBoxWurzel>();
  CDatenBoxEzakewe* box = nullptr;

  Tree() {
    auto* container = new CDatenBox;
    container->Init(2, 19);
    container->NameSetzen(L"Single values");
    container->DatenReferenzBoxZuordnen(&collection, false);
    root->KindEinfuegen(container);
    root->BoxAnmelden(container);
    box = container->EzakeweBoxAnlegen(CPalvornMFC(L"Run", L"C", L"L", L"Torque", L"Max", L"S"), 0);
    for (int i = 0; i < kMessungen; ++i) {
      CMessungReferenz* m = collection.NeueMessung();
      CString serial;
      serial.Format(L"SN%06d", i);
      m->EigenschaftenSetzen(1790000000 + 7 * i, serial, L"GX7", L"GX", L"Bench 2", L"L1");
      const float v = 10.0f + static_cast<float>(i % 97) * 0.37f;
      box->WertEintragen(box->NeueReferenz(m, 0), v, 40.0f, static_cast<float>(i % 13), 12.5f, L"Nm", L"");
    }
  }
};

}  // namespace

int main() {
  Tree tree;
  CDatenReferenzBox* refs = tree.box->DatenReferenzBox();
  std::vector<wchar_t> buffer(static_cast<std::size_t>(kMessungen) * 128);

  auto plain = [&] {
    const auto start = std::chrono::steady_clock::now();
    std::size_t at = 0;
    const std::size_t capacity = buffer.size();
    for (std::uint64_t i = 0; i < refs->Anzahl(); ++i) {
      const CDatenReferenz* r = refs->DReferenz(i);
      const CMessungReferenz* m = r->Messung();
      at += static_cast<std::size_t>(_snwprintf(buffer.data() + at, capacity - at, L"%-18s / %s",
                                                m->ZeitText().GetString(), m->Seriennummer().GetString()));
      for (float v : {r->FWert(), r->FGrenze(), r->FPosition(), r->FLernMW()})
        at += static_cast<std::size_t>(_snwprintf(buffer.data() + at, capacity - at, L"%5.2f", static_cast<double>(v)));
    }
    const double ns = NsSince(start);
    bench::DoNotOptimize(buffer.data());
    return ns;
  };
  auto table = [&] {
    const auto start = std::chrono::steady_clock::now();
    tree.box->TabellenTextAufbauen(0);
    const double ns = NsSince(start);
    bench::DoNotOptimize(&tree.box->Inhalt());
    return ns;
  };

  bench::Harness harness(15, 1);
  const auto results = harness.RunTimedInTurn({
      {"five cells of 10,000 rows formatted into one buffer", plain},
      {"table of a single-value box over 10,000 measurements", table},
  });
  harness.Print();

  bench::Goals goals("orvanel_values");
  // A header, a row per measurement and two statistics lines.
  if (tree.box->Zeilen().size() != kMessungen + 3u || tree.box->WertKurve()->NPaare() != kMessungen)
    goals.Fail("the table has not the lines expected");
  goals.AtMost("table / formatted cells", results[1].medianNs / results[0].medianNs, 3.0);
  return goals.Finish();
}
