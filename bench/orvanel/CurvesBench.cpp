// The curve data box over 1,000 measurements of one archive, each with a
// spectrum of 4,096 floats, against plain baselines in the same run:
// preparing them (goal: at most 1.5 times Varnholt's reader reading the
// same data chunks), building the waterfall arrays of the loaded curves (at
// most twice one memcpy of their samples), a redraw that recolours,
// reorders and rebuilds the arrays without reading (at most 1.5 times one
// memcpy of their samples, and the same number of heap blocks in every
// redraw from the second on), and an evaluation with mean and deviation (at
// most 4 times a plain loop that sums every sample once).
#include <framework/framework.h>

#include <cadrimo/CommandDispatcher.h>
#include <orvanel/orvanel.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <orvanel/rapport/RapportSpeicher.h>
#include <orvanel/wizards/AuswLinearkombiParametersatz.h>
#include <varnholt/format/EndSpectra.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "AllocationCounter.h"
#include "BenchHarness.h"
#include "../../tests/orvanel/MemorySeas.h"
#include "../../tests/support/ArchiveFixture.h"
#include "../../tests/support/MessungSammlungBuilder.h"
#include "../../tests/support/TempFolder.h"

namespace {

using bench::DoNotOptimize;
using Clock = std::chrono::steady_clock;

constexpr int kMessungen = 1000;
constexpr int kPunkte = 4096;
const archivefixture::CurveKey kKey{"Run-up", "Mic", "Front", "Level", "Peak", "Left"};

double NsSeit(Clock::time_point start) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
}

}  // namespace

int main() {
  CWinApp app(L"OrvanelCurvesBench");
  orvaneltest::CMemorySeas seas;
  testsupport::TempFolder folder;
  seas.Preset(seas.Application(), CRapportSpeicher::kPfadSchluessel,
              (L"\"" + folder / L"Rapports.sea" + L"\"").c_str());
  CCommandDispatcher dispatcher;
  auto modul = std::make_unique<CGtrArchivLumetra>();
  modul->ConnectCommandDispatcher(&dispatcher);
  modul->Create(L"ArchivLumetra", nullptr);

  // The archive: 1,000 measurements of one spectrum each.
  archivefixture::KeyedArchive archive;
  for (int n = 0; n < kMessungen; ++n) {
    CSigCurveExt curve = archivefixture::Spectrum(kPunkte, 1.0f + static_cast<float>(n % 17));
    archive.Add(archivefixture::T(n + 1), archivefixture::KeyedSpectrum(kKey, curve));
  }
  const std::wstring path = folder / L"Curves.rdt";
  {
    HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD put = 0;
    WriteFile(h, archive.bytes.data(), static_cast<DWORD>(archive.bytes.size()), &put, nullptr);
    CloseHandle(h);
  }

  CDatenBoxWurzel wurzel(modul.get(), modul->LayoutWurzel());
  auto* box = new CDatenBoxZKT;
  box->Init(4, 7);
  box->SubtypSetzen(7);
  CPalvornMFC key;
  key.Assign(L"Run-up", L"Mic", L"Front", L"Level", L"Peak", L"Left");
  box->SchluesselSetzen(key);
  wurzel.KindEinfuegen(box);
  wurzel.BoxAnmelden(box);
  CDatenReferenzBox references(&modul->Messungen());
  testsupport::CMessungSammlungBuilder builder(modul->Messungen());
  for (int n = 0; n < kMessungen; ++n) {
    const std::wstring serial = L"SN" + std::to_wstring(n);
    builder.Messung(1700000000 + n * 60LL, serial.c_str()).Archiv(path.c_str(), archive.dataChunks[n]);
    references.NeueReferenzEindeutig(builder.Letzte())->StartImFile(archive.dataChunks[n]);
  }
  box->DatenReferenzBoxSetzen(&references);
  CGtrExtraktor* reader = modul->Extraktor2();

  CGtrExtraktor plain;
  plain.Initialisieren(true);
  auto readPlain = [&] {
    plain.ArchivOeffnen(path.c_str());
    CCurveStore* store = plain.CurveChunk()->LiefereKurveZu(key);
    store->SollKurvenAuslesen(true);
    for (int n = 0; n < kMessungen; ++n)
      plain.DatenChunkExtrahieren(plain.CurveChunk(), archive.dataChunks[n]);
    DoNotOptimize(store->Kurve()->FData());
    plain.ArchivSchliessen();
  };
  // LUMETRA_CURVES_PROFILE=prepare repeats only the preparation, =reader
  // only the reader's reading of the same chunks, for a profiler (600
  // rounds, so that setting up the archive is a small share of a profile).
  if (const char* profile = std::getenv("LUMETRA_CURVES_PROFILE")) {
    const bool prepare = std::strcmp(profile, "prepare") == 0;
    for (int round = 0; round < 600; ++round)
      if (prepare)
        box->DatenAufbereiten(reader, 0);
      else
        readPlain();
    wurzel.AlleBoxenLoeschen();
    return 0;
  }
  bench::Goals goals("orvanel_curves");
  bench::Harness harness(7, 1);
  std::printf("%d measurements of a %d-point spectrum, archive %.1f MB\n", kMessungen, kPunkte,
              static_cast<double>(archive.bytes.size()) / 1e6);

  // ---- Preparing against the reader reading the same chunks.
  std::vector<std::pair<std::string, std::function<void()>>> loads{
      {"reader: 1,000 data chunks", readPlain},
      {"box: prepare 1,000 spectra", [&] {
         const int loaded = box->DatenAufbereiten(reader, 0);
         if (loaded != kMessungen)
           goals.Fail("prepared " + std::to_string(loaded) + " spectra");
       }},
  };
  const auto loadResults = harness.RunInTurn(loads);
  goals.AtMost("prepare / reader", loadResults[1].medianNs / loadResults[0].medianNs, 1.5);

  // ---- The arrays, a redraw and an evaluation against plain loops.
  const std::size_t samples = static_cast<std::size_t>(kMessungen) * kPunkte;
  std::vector<float> from(samples, 1.0f), to(samples, 0.0f);
  CAuswLinearkombiParametersatz set(L"Bench");
  set.m_mittelwert = 1.0f;
  set.m_standardabweichung = 3.0f;
  set.m_aufweitung = 0;
  float sum = 0.0f;
  std::vector<std::uint64_t> redrawBlocks;
  const bool counting = bench::AllocationCounter::Install();
  std::vector<std::pair<std::string, std::function<void()>>> cases{
      {"memcpy of the samples", [&] {
         std::memcpy(to.data(), from.data(), samples * sizeof(float));
         DoNotOptimize(to.data());
       }},
      {"KurvenArraysBilden", [&] {
         if (!box->KurvenArraysBilden())
           goals.Fail("no arrays built");
       }},
      {"redraw, flag 32", [&] {
         const std::uint64_t before = bench::AllocationCounter::Blocks();
         if (box->DatenAufbereiten(reader, 32) != kMessungen)
           goals.Fail("redraw lost curves");
         redrawBlocks.push_back(bench::AllocationCounter::Blocks() - before);
       }},
      {"loop summing every sample", [&] {
         float s = 0.0f;
         for (POSITION pos = box->Messkurven().GetHeadPosition(); pos;) {
           const CSigCurveExt* curve = box->Messkurven().GetNext(pos);
           const float* y = curve->FData();
           for (std::size_t i = 0; i < curve->DLen(); ++i)
             s += y[i];
         }
         sum = s;
         DoNotOptimize(&sum);
       }},
      {"Auswerten, mean and deviation", [&] {
         if (!box->Auswerten(&set, 255, CPalvornMFC::TheAsterisks()))
           goals.Fail("evaluation failed");
       }},
  };
  const auto results = harness.RunInTurn(cases);
  harness.Print();
  goals.AtMost("KurvenArraysBilden / memcpy", results[1].medianNs / results[0].medianNs, 2.0);
  goals.AtMost("redraw / memcpy", results[2].medianNs / results[0].medianNs, 1.5);
  goals.AtMost("Auswerten / sum loop", results[4].medianNs / results[3].medianNs, 4.0);
  if (!counting) {
    goals.Fail("the allocation counter could not be installed");
  } else if (redrawBlocks.size() >= 3) {
    // The first redraw may grow scratch once; every later one takes as many.
    std::uint64_t most = 0, least = ~0ull;
    for (std::size_t i = 1; i < redrawBlocks.size(); ++i) {
      most = std::max(most, redrawBlocks[i]);
      least = std::min(least, redrawBlocks[i]);
    }
    goals.Report("heap blocks per redraw (second on)", static_cast<double>(most), "blocks");
    if (most != least)
      goals.Fail("redraws take " + std::to_string(least) + " to " + std::to_string(most) + " heap blocks");
  }
  (void)NsSeit;
  wurzel.AlleBoxenLoeschen();
  modul.reset();
  return goals.Finish();
}
