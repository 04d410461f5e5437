// The info and report boxes over many measurements: preparing a serial
// number box whose 100,000 texts all differ, against inserting the same
// texts into an unordered set; and the summary of all reports of 10,000
// measurements with five defect lines each, against formatting the same
// lines into one buffer reserved ahead.
#include "BenchHarness.h"

#include <ambrosk/results/RdbFehlerBerichtEintrag.h>
#include <orvanel/orvanel.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

namespace {

constexpr int kSerials = 100000;
constexpr int kReportMeasurements = 10000;
constexpr int kDefectsEach = 5;

void Measurements(CMessungReferenzSammlung& collection, int count) {
  for (int i = 0; i < count; ++i) {
    CString serial;
    serial.Format(L"SN-2024-%08d", i);
    CMessungReferenz* m = collection.NeueMessung();
    m->EigenschaftenSetzen(1700000000 + i, serial, L"Gearbox A", L"Base", L"Bench 3", L"Line 1");
    m->ErgebnisSetzen(i % 3 == 0 ? 0 : 1, 1, 0);
  }
}

}  // namespace

int main() {
  bench::Goals goals("orvanel_infos");
  bench::Harness harness(7, 1);

  CMessungReferenzSammlung serials;
  Measurements(serials, kSerials);
  CDatenReferenzBox serialReferences(&serials);
  CDatenBoxInfo serialBox;
  serialBox.Init(3, 2);
  serialBox.DatenReferenzBoxSetzen(&serialReferences);
  for (int i = 0; i < kSerials; ++i)
    serialBox.NeueReferenz(serials[static_cast<std::uint64_t>(i)], 0);
  std::vector<std::wstring> texts;
  texts.reserve(kSerials);
  for (int i = 0; i < kSerials; ++i)
    texts.emplace_back(serials[static_cast<std::uint64_t>(i)]->Seriennummer().GetString());

  std::size_t kept = 0;
  const auto prepare = harness.RunInTurn({
      {"unordered_set of the serials",
       [&] {
         std::unordered_set<std::wstring> set;
         set.reserve(kSerials);
         for (const std::wstring& text : texts)
           set.insert(text);
         kept += set.size();
       }},
      {"serial box prepared", [&] { kept += static_cast<std::size_t>(serialBox.DatenAufbereiten(nullptr, 8)); }},
  });
  if (serialBox.WertText() != L"***" || serialBox.Eintraege().size() != static_cast<std::size_t>(kSerials))
    goals.Fail("the serial box did not list every serial");

  CMessungReferenzSammlung reported;
  Measurements(reported, kReportMeasurements);
  CDatenReferenzBox reportReferences(&reported);
  CDatenBoxBerichte summary;
  summary.Init(6, 31);
  summary.DatenReferenzBoxSetzen(&reportReferences);
  std::vector<const CRdbFehlerBerichtEintrag*> entries;
  for (int i = 0; i < kReportMeasurements; ++i) {
    CMessungReferenz* m = reported[static_cast<std::uint64_t>(i)];
    summary.NeueReferenz(m, 0);
    for (int d = 0; d < kDefectsEach; ++d) {
      CRdbFehlerBerichtEintrag* entry = summary.EintragAusPool();
      entry->Reset(static_cast<unsigned>(d));
      entry->SetData(4700 + d, 0, L"Noise of order 27 above limit", 61.5f + d, 60.0f, 1234.0f, 0.0f, false, L"dB");
      entry->SetClavis(L"Run-up", L"Order level", L"Housing", L"Mic 1", L"27", L"S1");
      entry->SetExtras(1, 0);
      summary.AktuelleListe().AddTail(entry);
      entries.push_back(entry);
    }
    summary.BerichteAblegen(m);
  }
  std::wstring buffer;
  const auto reports = harness.RunInTurn({
      {"the lines into one reserved buffer",
       [&] {
         buffer.clear();
         buffer.reserve(static_cast<std::size_t>(kReportMeasurements) * (kDefectsEach + 2) * 120);
         CString line;
         for (int i = 0; i < kReportMeasurements; ++i) {
           const CMessungReferenz* m = reported[static_cast<std::uint64_t>(i)];
           line.Format(L"%s %s %s [%s] %s >> %s", m->ZeitText().GetString(), m->Seriennummer().GetString(),
                       m->TypName().GetString(), m->BasTypName().GetString(), m->PrfstdName().GetString(),
                       m->BewertungText().GetString());
           buffer.append(line.GetString()).append(L"\r\n");
           for (int d = 0; d < kDefectsEach; ++d) {
             entries[static_cast<std::size_t>(i * kDefectsEach + d)]->FehlerberichtsZeileErstellen(line, nullptr);
             buffer.append(line.GetString()).append(L"\r\n");
           }
           buffer.append(L" \r\n");
         }
       }},
      {"AlleBerichteBilden", [&] { summary.AlleBerichteBilden(0); }},
  });
  harness.Print();
  if (summary.AlleBerichteZeilen().size() != static_cast<std::size_t>(kReportMeasurements) * (kDefectsEach + 2))
    goals.Fail("the summary did not hold every line");
  bench::DoNotOptimize(&kept);
  goals.AtMost("serial box prepared / unordered_set", prepare[1].medianNs / prepare[0].medianNs, 3.0);
  goals.AtMost("AlleBerichteBilden / lines into one buffer", reports[1].medianNs / reports[0].medianNs, 3.0);
  return goals.Finish();
}
