// Loading a Rapport sea of 500 Rapports with 100 lines each into the store,
// against Fannulo's parse of the same file followed by a plain loop over the
// 11 fields of every line. A second load into the same store takes its
// Rapports and commands from the spare ones: it allocates no command
// objects.
#include "AllocationCounter.h"
#include "BenchHarness.h"

#include <fannulo/fannulo.h>
#include <orvanel/orvanel.h>

#include <iterator>
#include <string>

namespace {

constexpr int kRapports = 500;
constexpr int kLinesPerRapport = 100;

// What Rapports of a project hold: page commands of several pages, options,
// comments, output, conditions and definitions (no Show sequences, which
// the fold would join).
constexpr const wchar_t* kCommands[] = {
    L"Layouts:OnPrint", L"Daten:OnOptionen", L"// Drehzahl", L"Layouts:LayoutWischen", L"Wenn:Daten",
    L"Archive:OnLaden",  L"Def:Const",        L"Stdout:",     L"Layouts:OnPrintAll",    L"Else:",
};

std::wstring SeaFile() {
  wchar_t folder[MAX_PATH + 1];
  GetTempPathW(MAX_PATH + 1, folder);
  return std::wstring(folder) + L"lumetra-bench-rapports-" + std::to_wstring(GetCurrentProcessId()) + L".sea";
}

bool WriteSea(const std::wstring& path) {
  CRapportListe store;
  for (int r = 0; r < kRapports; ++r) {
    CString name;
    name.Format(L"Rapport %d", r);
    CRapport* rapport = store.NeuerRapport(name);
    for (int i = 0; i < kLinesPerRapport; ++i) {
      CString argument;
      argument.Format(L"Drehzahl %d", i);
      rapport->NeuerBefehl()->Setzen(kCommands[i % std::size(kCommands)], argument, L"Seite 1", L"3", L"", L"",
                                     L"Hochlauf", L"Kanal 1", L"Ort", L"Geraet", L"Par", L"");
    }
  }
  CResourceSea sea(4001);
  sea.Create();
  CRapportSpeicher::Schreiben(sea, store, CParameterListe());
  return sea.SaveAs(path.c_str());
}

void ParseAndLoop(const std::wstring& path, long& fields) {
  CResourceSea sea(4001);
  sea.Create(path.c_str(), true);
  const CResourceSea& reading = sea;
  CResourceList rapports(&reading, L"Rapports");
  for (bool more = rapports.GotoHead(); more; more = rapports.GotoNext()) {
    const CString seaName = rapports.GetCurrentLine()->GetString(1);
    CResourceList lines(&reading, seaName.GetString());
    for (bool line = lines.GotoHead(); line; line = lines.GotoNext()) {
      CResourceEntry* entry = lines.GetCurrentLine();
      for (std::size_t i = 0; i < 11; ++i) {
        CString text = i < entry->NValues() ? entry->GetString(i) : CString();
        fields += text.GetLength() > 0 ? 1 : 0;
      }
    }
  }
}

void ParseAndLoad(const std::wstring& path, CRapportListe& store) {
  CResourceSea sea(4001);
  sea.Create(path.c_str(), true);
  CParameterListe globals;
  CRapportSpeicher::Lesen(sea, store, globals, nullptr);
}

std::size_t Commands(const CRapportListe& store) {
  std::size_t count = 0;
  for (const CRapport* rapport : store.Rapports())
    count += rapport->m_Befehle.size() + rapport->m_Reserve.size();
  return count;
}

}  // namespace

int main() {
  bench::Goals goals("orvanel_rapport_load");
  PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t*) {});
  const std::wstring path = SeaFile();
  if (!WriteSea(path)) {
    goals.Fail("the Rapport sea could not be written");
    return goals.Finish();
  }

  CRapportListe store;
  if (!bench::AllocationCounter::Install())
    goals.Fail("the allocation counter could not be installed");
  const std::uint64_t before = bench::AllocationCounter::Blocks();
  ParseAndLoad(path, store);
  const std::uint64_t first = bench::AllocationCounter::Blocks() - before;
  const std::size_t commands = Commands(store);
  ParseAndLoad(path, store);
  const std::uint64_t second = bench::AllocationCounter::Blocks() - before - first;
  if (store.Rapports().size() != static_cast<std::size_t>(kRapports) ||
      store.Rapports().back()->m_Befehle.size() != static_cast<std::size_t>(kLinesPerRapport))
    goals.Fail("the load did not read every Rapport and line");
  if (Commands(store) != commands || store.ReserveAnzahl() != 0)
    goals.Fail("the second load made Rapports or commands of its own");
  // The first load makes one block for each command object; the second
  // must make that many fewer at least.
  const std::uint64_t commandObjects = static_cast<std::uint64_t>(kRapports) * kLinesPerRapport;
  goals.Report("blocks of the first load", static_cast<double>(first), "blocks");
  goals.Report("blocks of the second load", static_cast<double>(second), "blocks");
  if (second + commandObjects > first)
    goals.Fail("the second load allocated command objects");

  long fields = 0;
  bench::Harness harness(9, 1);
  const auto results = harness.RunInTurn({
      {"parse and a loop over the fields", [&] { ParseAndLoop(path, fields); }},
      {"parse and the store's load", [&] { ParseAndLoad(path, store); }},
  });
  harness.Print();
  bench::DoNotOptimize(&fields);
  goals.AtMost("load / parse and field loop", results[1].medianNs / results[0].medianNs, 1.5);
  DeleteFileW(path.c_str());
  return goals.Finish();
}
