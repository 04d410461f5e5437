// The protocol store's two hot paths, each against a plain baseline in the
// same run: filing 50,000 random keys (goal: at most three times inserting
// the same keys and values into a std::map), and building the item list of
// 50,000 records over 2,000 names (goal: at most three times a plain loop
// that fills the same items from arrays of the names).
#include <framework/FrameworkCore.h>

#include <varnholt/format/ProtocolStore.h>

#include <cstdio>
#include <map>
#include <random>
#include <vector>

#include "BenchHarness.h"

namespace {

// Both halves work with this number. In the second it is also the exact record count that the
// top-up loop must reach.
constexpr int kValues = 50000;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

// The map's payload per key. Unit and requirement texts, which the store also takes, have no
// counterpart here, so the map does slightly less work per key.
struct Value {
  float value, limit, position;
};

// Names of the five parts: counts per kind, numbered texts.
std::vector<CString> Names(const wchar_t* stem, int count) {
  // Numbering starts at 0: a stem of Mode with a count of 10 gives "Mode 0" to "Mode 9".
  std::vector<CString> names;
  for (int i = 0; i < count; ++i) {
    CString name;
    name.Format(L"%s %d", stem, i);
    names.push_back(name);
  }
  return names;
}

// Keys are drawn with replacement, so the result may hold duplicates, and fewer than n distinct
// keys. The same seed gives the same keys again within one build. The sixth part of the key stays
// empty.
std::vector<CPalvornMFC> RandomKeys(const std::vector<CString> (&parts)[5], int n, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<CPalvornMFC> keys;
  keys.reserve(static_cast<std::size_t>(n));
  // Returns a reference into the caller's lists, so nothing is copied by the pick itself. A list
  // must not be empty, as the remainder by its size would then be undefined.
  const auto pick = [&](const std::vector<CString>& names) -> const CString& {
    return names[random() % names.size()];
  };
  for (int i = 0; i < n; ++i)
    keys.emplace_back(pick(parts[0]), pick(parts[1]), pick(parts[2]), pick(parts[3]), pick(parts[4]), CString());
  return keys;
}

}  // namespace

int main() {
  Goals goals("varnholt_protocol");

  // Filing: 50,000 random keys over a few names per kind.
  {
    // These lists allow 10 x 20 x 10 x 50 x 20 = 2,000,000 keys. Among 50,000 draws some 600
    // repeats are to be expected, so filing covers both new keys and keys already present.
    const std::vector<CString> parts[5] = {Names(L"Mode", 10), Names(L"Channel", 20), Names(L"Location", 10),
                                           Names(L"Instrument", 50), Names(L"Parameter", 20)};
    const std::vector<CPalvornMFC> keys = RandomKeys(parts, kValues, 1);
    const CString unit(L"dB"), requirement(L"< 80 dB");
    Harness harness(9, 1);
    std::map<CPalvornMFC, Value> map;
    const double mapNs = harness
                             .Run("std::map: insert 50,000 keys",
                                  [&] {
                                    // Clearing is part of the timed work, as ResetContent is for
                                    // the store, so each run files into an empty container. A
                                    // repeated key overwrites its value and adds no entry.
                                    map.clear();
                                    float v = 0;
                                    for (const CPalvornMFC& key : keys)
                                      map[key] = Value{v += 1, 2, 3};
                                    DoNotOptimize(&map);
                                  })
                             .medianNs;
    CGtrProtocolStore store;
    store.Create(L"ProtokollStore", nullptr);
    const double storeNs = harness
                               .Run("protocol store: file 50,000 keys",
                                    [&] {
                                      store.ResetContent();
                                      float v = 0;
                                      for (const CPalvornMFC& key : keys)
                                        store.ProtokollEintragEintragen(key, v += 1, 2, 3, unit, requirement);
                                      DoNotOptimize(&store.Records());
                                    })
                               .medianNs;
    harness.Print();
    // Both sides saw the same keys, so their sizes agree only if the store also keeps one record
    // per distinct key. Without this check the ratio could compare unequal work.
    if (store.Records().size() != map.size())
      goals.Fail("the store holds another number of records than the map");
    goals.AtMost("filing 50,000 keys / std::map inserts", storeNs / mapNs, 3.0);
  }

  // The item list: 50,000 distinct records over 2,000 names.
  {
    // 100 + 400 + 400 + 500 + 600 = 2,000 names. The parameters are the longest list, so 600 steps
    // with the shorter lists wrapping round use every name at least once; step 599 takes Mode 99,
    // Channel 199, Location 199, Instrument 99 and Parameter 599.
    const std::vector<CString> parts[5] = {Names(L"Mode", 100), Names(L"Channel", 400), Names(L"Location", 400),
                                           Names(L"Instrument", 500), Names(L"Parameter", 600)};
    CGtrProtocolStore store;
    store.Create(L"ProtokollStore", nullptr);
    // Every name used once, then random keys until there are 50,000 records.
    for (int i = 0; i < 600; ++i)
      store.ProtokollEintragEintragen(CPalvornMFC(parts[0][i % 100], parts[1][i % 400], parts[2][i % 400],
                                                  parts[3][i % 500], parts[4][i], CString()),
                                      1, 2, 3, L"dB", L"< 80 dB");
    // Each round asks for just the missing number, 49,400 in the first, so it cannot overshoot.
    // Repeated keys leave a gap that the next round fills, and the seed must change or the same
    // keys would come again.
    for (unsigned seed = 2; store.Records().size() < kValues; ++seed)
      for (const CPalvornMFC& key : RandomKeys(parts, static_cast<int>(kValues - store.Records().size()), seed))
        store.ProtokollEintragEintragen(key, 1, 2, 3, L"dB", L"< 80 dB");
    const auto& records = store.Records();
    // The baseline's own arrays of the names, indexed by id.
    std::vector<CString> byId[CGtrProtocolStore::kKinds];
    // All kinds are copied, not only the five key parts, because the loop below also looks up unit
    // and specification texts.
    for (int kind = 0; kind < CGtrProtocolStore::kKinds; ++kind) {
      const CProtocolNameTable& table = store.NameTable(static_cast<CGtrProtocolStore::Kind>(kind));
      // The table's ids start at 1. The empty text at index 0 lets an id serve directly as index,
      // and makes id 0 yield an empty text.
      byId[kind].push_back(CString());
      for (int id = 1; id <= table.Count(); ++id)
        byId[kind].push_back(table.Text(id));
    }
    // Allocated once outside the timing, so the baseline only overwrites existing items.
    std::vector<CProtocolItem> items(records.size());
    Harness harness(9, 1);
    const double loopNs =
        harness
            .Run("plain loop filling 50,000 items",
                 [&] {
                   for (std::size_t i = 0; i < records.size(); ++i) {
                     const auto& r = records[i];
                     CProtocolItem& item = items[i];
                     // The literal indices follow the order of CGtrProtocolStore::Kind: 0 to 4 are
                     // the key parts, 5 the unit, 7 the specification. Reordering that enum would
                     // fill in wrong texts without an error from the compiler.
                     item.Palvorn(CPalvornMFC(byId[0][r.mode], byId[1][r.channel], byId[2][r.location],
                                              byId[3][r.instrument], byId[4][r.parameter], CString()));
                     item.Value(r.value);
                     item.Limit(r.limit);
                     item.Position(r.position);
                     item.Unit(byId[5][r.unit]);
                     item.Specification(byId[7][r.specification]);
                   }
                   DoNotOptimize(items.data());
                 })
            .medianNs;
    CObList list;
    int built = 0;
    const double listNs = harness
                              .Run("BildeTempProtListe of 50,000 records and back",
                                   [&] {
                                     // Emptying the list is timed together with building it. The
                                     // count is kept outside the lambda so that it can be checked
                                     // after the runs.
                                     built = store.BildeTempProtListe(&list);
                                     DoNotOptimize(&list);
                                     store.LeereTempProtListe(list);
                                   })
                              .medianNs;
    harness.Print();
    // Only the five key kinds are added up, which should print 2,000 names; units and
    // specifications are left out.
    std::printf("%d records, %d names\n", built,
                store.NameTable(CGtrProtocolStore::kModes).Count() +
                    store.NameTable(CGtrProtocolStore::kChannels).Count() +
                    store.NameTable(CGtrProtocolStore::kLocations).Count() +
                    store.NameTable(CGtrProtocolStore::kInstruments).Count() +
                    store.NameTable(CGtrProtocolStore::kParameters).Count());
    if (built != kValues)
      goals.Fail("the list holds another number of items than the table");
    goals.AtMost("BildeTempProtListe / plain loop over the records", listNs / loopNs, 3.0);
  }
  return goals.Finish();
}
