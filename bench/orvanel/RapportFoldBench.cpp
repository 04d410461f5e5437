// Folding a recorded Rapport of 10,000 lines (select, add, apply and display
// sequences with option lines and other page commands between them) against
// a plain loop over the same lines that compares each command text with the
// ten names of the fold and appends the line to a new list. The recording is
// made again before every run, outside the time.
#include "BenchHarness.h"

#include <orvanel/orvanel.h>

#include <chrono>
#include <memory>
#include <vector>

namespace {

constexpr int kLines = 10000;

const wchar_t* const kFoldNames[] = {L"Daten:OnGraphAuswahl",   L"Data:OnGraphSelect",  L"GraphMod:OnHinzunehmen",
                                     L"GraphMod:OnShowIn",      L"GraphMod:OnApply",    L"GraphMod:OnOK",
                                     L"Daten:OnDatenAnzeigen",  L"Data:OnDisplayData",  L"Daten:OnOptionen",
                                     L"Data:OnOptions"};

// One recorded line of a session: every tenth line is some other page
// command, every twentieth an option line, the rest four-line sequences.
void Record(CRapport& rapport) {
  const FernbedienClavis keys(L"Hochlauf", L"Drehzahl", L"", L"", L"", L"");
  int step = 0;
  for (int i = 0; i < kLines; ++i) {
    if (i % 10 == 9) {
      rapport.BefehlAnfuegen(L"Layouts:OnPrint", FernbedienArgumente(L"Seite 1"), FernbedienClavis());
    } else if (i % 20 == 4) {
      rapport.BefehlAnfuegen(L"Daten:OnOptionen", FernbedienArgumente(L"1", i % 40 == 4 ? L"2" : L"3"), keys);
    } else {
      switch (step++ % 4) {
        case 0:
          rapport.BefehlAnfuegen(L"Daten:OnGraphAuswahl", FernbedienArgumente(L"Drehzahl"), keys);
          break;
        case 1:
          rapport.BefehlAnfuegen(L"GraphMod:OnHinzunehmen", FernbedienArgumente(L"Seite 1", L"Plot 1"), keys);
          break;
        case 2:
          rapport.BefehlAnfuegen(L"GraphMod:OnApply", FernbedienArgumente(L"", L"", L"", L"1"), keys);
          break;
        default:
          rapport.BefehlAnfuegen(L"Daten:OnDatenAnzeigen", FernbedienArgumente(L"", L"", L"", L"x", L"y"), keys);
          break;
      }
    }
  }
}

double NsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

double Fold() {
  auto rapport = std::make_unique<CRapport>();
  Record(*rapport);
  const auto start = std::chrono::steady_clock::now();
  rapport->Verdichten();
  const double ns = NsSince(start);
  bench::DoNotOptimize(rapport->m_Befehle.data());
  return ns;
}

double PlainLoop() {
  auto rapport = std::make_unique<CRapport>();
  Record(*rapport);
  const auto start = std::chrono::steady_clock::now();
  std::vector<CRapportBefehl*> copied;
  copied.reserve(rapport->m_Befehle.size());
  int matched = 0;
  for (CRapportBefehl* line : rapport->m_Befehle) {
    for (const wchar_t* name : kFoldNames) {
      if (line->m_Befehl == name) {
        ++matched;
        break;
      }
    }
    copied.push_back(line);
  }
  const double ns = NsSince(start);
  bench::DoNotOptimize(copied.data());
  bench::DoNotOptimize(&matched);
  return ns;
}

}  // namespace

int main() {
  bench::Harness harness(21, 1);
  const auto results = harness.RunTimedInTurn({
      {"plain loop over 10,000 lines", PlainLoop},
      {"fold of 10,000 recorded lines", Fold},
  });
  harness.Print();

  bench::Goals goals("orvanel_rapport_fold");
  CRapport check;
  Record(check);
  check.Verdichten();
  // 8,500 lines in sequences fold into 2,125 Show lines; half the option lines repeat.
  if (check.m_Befehle.size() != 2125 + 1000 + 500 - 250 + 250)
    goals.Fail("the fold of the recording has not the lines expected");
  goals.AtMost("fold / plain loop", results[1].medianNs / results[0].medianNs, 2.0);
  return goals.Finish();
}
