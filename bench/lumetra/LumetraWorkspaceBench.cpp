// What applying a workspace costs: 20,000 measurements, every one of them in
// "Marking", "Hidden" and one group of the workspace, applied by the
// application's ApplyWorkspace on a root's collection (no ids or archives to
// load, so the time is the reading of the members and the finding of the
// measurements). It is compared with a loop that looks the same pairs up in
// a std::unordered_map built beforehand and sets the same flags.
#include "BenchHarness.h"

#include <framework/framework.h>

#include <orvanel/archive/GtrArchivLumetra.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <unordered_map>
#include <vector>

#include "lumetra/LumetraApp.h"
#include "lumetra/WorkspaceDatei.h"

namespace {

// Not const, because main takes another count from the first argument. The goal's text names
// 20,000 whatever count is given.
long kMessungen = 20000;

// Gives main access to m_root, so that ApplyWorkspace works on a root built here. The pointer is
// only lent: main owns the root and takes the pointer back before it returns.
class CBenchApp : public CLumetraApp {
public:
  void RootSetzen(CGtrArchivLumetra* root) { m_root = root; }
};

// The standard library has no std::hash for std::pair, so the map needs this one. It combines both
// halves of the key, since equality of the pair compares both.
struct PairHash {
  std::size_t operator()(const std::pair<std::int32_t, std::wstring>& key) const {
    return std::hash<std::wstring>()(key.second) ^ (static_cast<std::size_t>(key.first) * 0x9E3779B97F4A7C15ull);
  }
};

// The tick difference becomes a double before the multiplication, so that ticks * 1e9 cannot
// overflow 64 bits. At 10,000,000 ticks a second, 25,000 ticks give 2,500,000 ns.
double Nanoseconds(LARGE_INTEGER a, LARGE_INTEGER b) {
  LARGE_INTEGER f;
  QueryPerformanceFrequency(&f);
  return double(b.QuadPart - a.QuadPart) * 1e9 / double(f.QuadPart);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    kMessungen = std::atol(argv[1]);
  bench::Goals goals("lumetra_workspace");
  CBenchApp app;
  CGtrArchivLumetra root;
  app.RootSetzen(&root);
  CMessungReferenzSammlung& sammlung = root.Messungen();
  CMessungGruppenInfo* group = sammlung.GruppeAnlegen();
  group->NameSetzen(L"G1");
  WorkspaceDatei::Werte werte;
  for (long i = 0; i < kMessungen; ++i) {
    CMessungReferenz* m = sammlung.NeueMessung();
    CString serial;
    // Each index gives its own serial, padded to seven digits (i = 42 gives SN0000042), so no two
    // pairs are equal and the map keeps one entry per measurement.
    serial.Format(L"SN%07ld", i);
    m->EigenschaftenSetzen(1700000000 + i, serial, L"Type", L"Base", L"Bench 3", L"Line 1");
  }
  werte.gruppen.push_back({L"G1", {}});
  std::vector<std::pair<std::int32_t, std::wstring>> pairs;
  for (long i = 0; i < kMessungen; ++i) {
    const CMessungReferenz* m = sammlung.Messung(static_cast<std::uint64_t>(i));
    // The time is narrowed to 32 bits, which loses nothing here: the last of 20,000 is 1700019999,
    // below 2147483647.
    const WorkspaceDatei::Kennung id{static_cast<std::int32_t>(m->Zeitpunkt()),
                                     std::wstring_view(m->Seriennummer().GetString(),
                                                       static_cast<size_t>(m->Seriennummer().GetLength()))};
    werte.markiert.push_back(id);
    werte.verborgen.push_back(id);
    werte.gruppen[0].mitglieder.push_back(id);
    // The pair copies the serial out of the view, so the map's keys own their text.
    pairs.emplace_back(id.zeit, std::wstring(id.serie));
  }
  WorkspaceDatei::WorkspaceAufbauen(app.m_workspace.json, werte);

  std::unordered_map<std::pair<std::int32_t, std::wstring>, CMessungReferenz*, PairHash> map;
  for (long i = 0; i < kMessungen; ++i)
    map.emplace(pairs[static_cast<size_t>(i)], sammlung.Messung(static_cast<std::uint64_t>(i)));

  std::printf("%ld measurements, each marked, hidden and in one group\n", kMessungen);
  std::fflush(stdout);
  bench::Harness harness(7, 1);
  // Each case returns the nanoseconds it measured itself, so work outside its two counter reads is
  // not charged to it. The results below are indexed in the order of this list.
  const auto results = harness.RunTimedInTurn({
      {"std::unordered_map lookups of the same pairs",
       [&] {
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         // Three separate passes, one for each kind of entry in the workspace, make 60,000
         // look-ups for 20,000 measurements.
         for (const auto& key : pairs)
           if (const auto found = map.find(key); found != map.end())
             found->second->Markieren(true);
         for (const auto& key : pairs)
           if (const auto found = map.find(key); found != map.end())
             found->second->Verbergen(true);
         for (const auto& key : pairs)
           if (const auto found = map.find(key); found != map.end())
             found->second->GruppeSetzen(group->Id());
         QueryPerformanceCounter(&b);
         return Nanoseconds(a, b);
       }},
      {"ApplyWorkspace",
       [&] {
         // Every flag is cleared before the clock starts, so that ApplyWorkspace has each one to
         // set again and cannot profit from what the look-up case left behind.
         for (long i = 0; i < kMessungen; ++i) {
           CMessungReferenz* m = sammlung.Messung(static_cast<std::uint64_t>(i));
           m->Markieren(false);
           m->Verbergen(false);
           m->GruppeSetzen(-1);
         }
         group->Verbergen(false);
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         app.ApplyWorkspace();
         QueryPerformanceCounter(&b);
         return Nanoseconds(a, b);
       }},
      // Where the time goes: the members read into plain values alone.
      {"reading the members alone",
       [&] {
         WorkspaceDatei::Werte read;
         LARGE_INTEGER a, b;
         QueryPerformanceCounter(&a);
         WorkspaceDatei::WerteLesen(app.m_workspace.json, read);
         QueryPerformanceCounter(&b);
         bench::DoNotOptimize(&read);
         return Nanoseconds(a, b);
       }},
  });
  // A measurement counts only when it is marked, hidden and in the group at once, so a single
  // missing flag makes the count differ from kMessungen.
  int marked = 0;
  for (long i = 0; i < kMessungen; ++i) {
    const CMessungReferenz* m = sammlung.Messung(static_cast<std::uint64_t>(i));
    marked += m->IstMarkiert() && m->IstVerborgen() && m->GruppenId() == group->Id();
  }
  if (marked != kMessungen || !group->IstVerborgen())
    goals.Fail("the workspace did not reach every measurement");
  harness.Print();
  goals.AtMost("ApplyWorkspace of 20,000 marked, hidden and grouped / unordered_map lookups",
               results[1].medianNs / results[0].medianNs, 3.0);
  goals.Report("reading the members alone / unordered_map lookups", results[2].medianNs / results[0].medianNs);
  // The root is declared after the app and so is destroyed first; without this the app would
  // outlive it with a dangling m_root.
  app.RootSetzen(nullptr);
  return goals.Finish();
}
