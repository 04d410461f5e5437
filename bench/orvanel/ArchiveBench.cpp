// The archive page against plain baselines in the same run: the duplicate
// test of reading an archive (10,000 index entries looked up in a collection
// holding their 10,000 measurements; goal: at most twice as many look-ups in
// a std::unordered_set), and removing all archives with their 2,000
// measurements from a data tree of about 5,000 boxes (goal: at most twice
// loading them).
#include <framework/framework.h>

#include <orvanel/orvanel.h>
#include <orvanel/archive/GtrArLuArchive.h>
#include <orvanel/data/DatenBox.h>
#include <orvanel/data/GtrArLuDaten.h>
#include <varnholt/format/ChunkInfo.h>
#include <varnholt/format/GtrExtraktor.h>
#include <varnholt/index/MessungReferenz.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <unordered_set>
#include <vector>

#include "BenchHarness.h"
#include "BenchModul.h"
#include "../../tests/support/ArchiveFixture.h"
#include "../../tests/support/TempFolder.h"

namespace {

using Clock = std::chrono::steady_clock;
using archivefixture::Bytes;

constexpr int kEintraege = 10000;
constexpr int kMessungen = 2000;
constexpr int kWerteJeMessung = 10;
constexpr int kSchluessel = 700;
constexpr int kModes = 5;
constexpr int kKanaele = 10;
// 700 / (5 * 10) = 14. The pool has to stay a multiple of 50: with 720 keys this would still be
// 14, while keys 700 to 719 would ask for an instrument 15 that ArchiveNamen does not list.
constexpr int kInstrumente = kSchluessel / (kModes * kKanaele);

double ArchiveNsSeit(Clock::time_point start) {
  return static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(Clock::now() - start).count());
}

// Takes a copy, because sorting reorders the values. It needs at least one value; of seven it
// returns the fourth smallest.
double ArchiveMedian(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  return values[values.size() / 2];
}

std::string ArchiveName(const char* prefix, int i) { return prefix + std::to_string(i); }

// The ids listed here are those ArchiveMessung writes: tables 0, 1 and 2 match ids[0], ids[1] and
// ids[2] and count from 1, as the key arithmetic there does.
archivefixture::BaseNames ArchiveNamen() {
  archivefixture::BaseNames names;
  for (int i = 1; i <= kModes; ++i)
    names.tables[0].push_back({i, ArchiveName("M", i)});
  for (int i = 1; i <= kInstrumente; ++i)
    names.tables[1].push_back({i, ArchiveName("I", i)});
  for (int i = 1; i <= kKanaele; ++i)
    names.tables[2].push_back({i, ArchiveName("C", i)});
  names.tables[3] = {{1, "L1"}};
  names.tables[4] = {{1, "P1"}};
  names.tables[5] = {{1, "S1"}};
  names.tables[6] = {{0, "dB"}};
  return names;
}

// Measurement n: its single values take the next keys of a pool of 700,
// so that the measurements together fill a tree of about 5,000 boxes.
Bytes ArchiveMessung(int n, const archivefixture::BaseNames& names) {
  std::vector<archivefixture::SingleValueEntry> values;
  for (int i = 0; i < kWerteJeMessung; ++i) {
    // Consecutive measurements take consecutive runs of ten keys, wrapping at 700: measurement 69
    // takes 690 to 699 and measurement 70 starts again at 0. Seventy measurements therefore touch
    // the whole pool, and later ones add to keys already in the tree.
    const int key = (n * kWerteJeMessung + i) % kSchluessel;
    archivefixture::SingleValueEntry e;
    // Splits the key so that each of the 700 gives a different combination. Key 123 becomes ids 4,
    // 3 and 5: 123 % 5 = 3, 123 / 50 = 2 and (123 / 5) % 10 = 4, each plus 1.
    e.ids[0] = 1 + key % kModes;
    e.ids[1] = 1 + key / (kModes * kKanaele);
    e.ids[2] = 1 + (key / kModes) % kKanaele;
    e.ids[3] = 1;
    e.ids[4] = 1;
    e.ids[5] = 1;
    e.value = static_cast<float>(i);
    values.push_back(e);
  }
  return archivefixture::MeasurementNames(archivefixture::T(n), names,
                                          {archivefixture::InfoStoreWith(ArchiveName("S", n), {{"K", "v"}}),
                                           archivefixture::SingleValuesOf(values)});
}

// Writes the measurements back to back, with nothing between them, and replaces an existing file.
// The path is returned so that the call can initialise a constant.
std::wstring ArchiveSchreiben(const std::wstring& path, const std::vector<Bytes>& measurements) {
  HANDLE h = CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
  for (const Bytes& m : measurements) {
    DWORD put = 0;
    WriteFile(h, m.data(), static_cast<DWORD>(m.size()), &put, nullptr);
  }
  CloseHandle(h);
  return path;
}

}  // namespace

int main() {
  CBenchModul modul(L"OrvanelArchiveBench");
  testsupport::TempFolder& folder = modul.Ordner();
  CGtrArLuArchive& page = *modul->ArchivSeite();
  bench::Goals goals("orvanel_archive");
  const archivefixture::BaseNames names = ArchiveNamen();

  // ---- The duplicate test: every index entry looked up in the collection.
  {
    std::vector<Bytes> small;
    for (int n = 1; n <= kEintraege; ++n)
      small.push_back(archivefixture::Measurement(archivefixture::T(n), {}));
    const std::wstring path = ArchiveSchreiben(folder / L"Eintraege.rdt", small);
    CGtrExtraktor* reader = modul->Extraktor();
    // The archive has to be open before it is scanned, which the order of the two conditions
    // ensures. A wrong count ends the program, as the look-ups below would then have the wrong
    // size.
    if (!reader->ArchivOeffnen(path.c_str()) || reader->ArchivBesichtigen() != kEintraege) {
      goals.Fail("the archive of 10,000 entries was not scanned");
      return goals.Finish();
    }
    std::vector<const CGtrChunkInfo*> entries;
    // NaechsterEintrag moves p on, and a null position ends the loop. The entries remain the
    // reader's and are used only until ArchivSchliessen below.
    for (POSITION p = reader->StartEintraege(); p;)
      entries.push_back(reader->NaechsterEintrag(p));
    // The collection holds the measurements as the page enters them.
    CMessungReferenzSammlung& collection = modul->Messungen();
    // The page's number for this archive goes into the origin of every measurement, together with
    // the entry's position in the file.
    const int id = page.ArchivAnmelden(CString(path.c_str()));
    std::unordered_set<std::wstring> keys;
    std::vector<std::wstring> lookups;
    for (const CGtrChunkInfo* e : entries) {
      CMessungReferenz* m = collection.NeueMessung();
      m->EigenschaftenSetzen(e->time, e->serial, e->type, e->baseType, e->bench, e->line);
      m->ErgebnisSetzen(static_cast<int>(e->result), static_cast<int>(e->kind), static_cast<int>(e->testProperties));
      m->HerkunftSetzen(-1, -1, id, e->position);
      std::wstring key = e->serial.GetString();
      // The bar keeps serial and time apart: serial 1 with time 23 and serial 12 with time 3 would
      // otherwise both give 123.
      key += L'|';
      key += std::to_wstring(e->time);
      // The copy for the look-ups is made first, because the next line moves the string away.
      lookups.push_back(key);
      keys.insert(std::move(key));
    }
    bench::Harness harness(15, 1);
    std::size_t found = 0;
    const std::vector<std::pair<std::string, std::function<void()>>> cases{
        {"std::unordered_set: 10,000 look-ups", [&] {
           std::size_t hits = 0;
           for (const std::wstring& k : lookups)
             hits += keys.count(k);
           bench::DoNotOptimize(&hits);
           found = hits;
         }},
        {"duplicate test: 10,000 entries", [&] {
           std::size_t hits = 0;
           // Besides the serial and time that make up the set's key, this look-up is given type,
           // bench and kind. A non-null result counts as one hit.
           for (const CGtrChunkInfo* e : entries)
             hits += collection.FindeMessung(e->time, e->serial, e->type, e->bench, static_cast<int>(e->kind)) ? 1 : 0;
           bench::DoNotOptimize(&hits);
           found = hits;
         }},
    };
    const std::vector<bench::Result> results = harness.RunInTurn(cases);
    // Both cases write found, so this checks the one that ran last.
    if (found != static_cast<std::size_t>(kEintraege))
      goals.Fail("not every entry was found a duplicate");
    harness.Print();
    goals.AtMost("duplicate test / unordered_set look-ups", results[1].medianNs / results[0].medianNs, 2.0);
    reader->ArchivSchliessen();
    // The page is emptied because the rounds below expect exactly 2,000 measurements after
    // loading.
    page.AlleEntfernen(true);
  }

  // ---- Removing 2,000 measurements from a tree of about 5,000 boxes.
  {
    std::vector<Bytes> measurements;
    for (int n = 1; n <= kMessungen; ++n)
      measurements.push_back(ArchiveMessung(n, names));
    const std::wstring path = ArchiveSchreiben(folder / L"Baum.rdt", measurements);
    std::vector<double> loads, removals;
    std::size_t boxes = 0;
    // Each round loads the same file into an emptied page, so a removal that left something would
    // also spoil the count of the next load.
    for (int round = 0; round < 7; ++round) {
      Clock::time_point start = Clock::now();
      if (!page.ArchivHinzufuegen(path.c_str(), false, nullptr) || modul->Messungen().Anzahl() != kMessungen)
        goals.Fail("the archive was not loaded whole");
      loads.push_back(ArchiveNsSeit(start));
      // Counted while the tree is full and between the two timings; the clock is restarted
      // afterwards, so the count is charged to neither.
      boxes = modul->DatenSeite()->Wurzel().BoxAnzahl();
      start = Clock::now();
      page.AlleEntfernen(true);
      removals.push_back(ArchiveNsSeit(start));
      if (modul->Messungen().Anzahl() != 0)
        goals.Fail("measurements were left");
    }
    // Medians keep one slow round, such as a first one with cold caches, from deciding the ratio.
    const double load = ArchiveMedian(loads), removal = ArchiveMedian(removals);
    std::printf("%zu boxes in the tree; loading %.1f ms, removing all %.1f ms (medians of %zu rounds)\n", boxes,
                load / 1e6, removal / 1e6, loads.size());
    goals.AtMost("AlleEntfernen / loading", removal / load, 2.0);
  }
  // The page reference is invalid from here on. The destructor calls Schliessen again, which
  // returns at once as the module is already gone.
  modul.Schliessen();
  return goals.Finish();
}
