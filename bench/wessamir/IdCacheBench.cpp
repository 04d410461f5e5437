// Names to ids through a warm id/name cache against a plain hash-map lookup
// of the same names: 100,000 GetID calls over 1,000 names each round. The
// table answers from the recording connection once per name while the
// cache warms; the timed calls must reach no database at all.
#include "BenchHarness.h"

#include <db/db.h>
#include <fannulo/SeaBase.h>
#include <wessamir/wessamir.h>

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

namespace {

// Compares finding ids by name through a warmed CIdNameTable with finding them in a
// std::unordered_map. The names are kept twice, as CString and as std::wstring, so neither loop
// has to convert strings. One untimed pass fills the table's cache from a scripted connection; the
// statement log is cleared after it and has to stay empty through the timed rounds.
constexpr int kNames = 1000;
constexpr long kCalls = 100000;

}  // namespace

int main() {
  CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
  bench::Goals goals("wessamir_idcache");
  CSeaBase::InitMemoryOnly();
  auto script = std::make_shared<db::CRecordingScript>();
  // One answer serves each name, so each gets id 7 and a warm round adds 100,000 * 7 = 700,000 to
  // sum.
  script->Answer(L"SELECT [ID] FROM [TypeId]", db::MakeResult({{L"ID", DBTYPE_I4}}, {{L"7"}}));
  db::CRecordingScript::Register(L"idcache", script);
  // The connection string below names this provider, so the two names must agree.
  db::CDriverTable::Set(L"Lumetra.Bench.Recording", {{db::Dialect::None, true, L"Script=idcache;"}});

  std::vector<CString> names;
  std::vector<std::wstring> keys;
  std::unordered_map<std::wstring, int> plain;
  for (int i = 0; i < kNames; ++i) {
    CString name;
    name.Format(L"Gearbox type %04d", i);
    names.push_back(name);
    keys.emplace_back(name.GetString());
    plain.emplace(keys.back(), i);
  }

  {
    CDatabaseConnectionData settings;
    settings.ConnectionString(L"Provider=Lumetra.Bench.Recording;Data Source=ProdDb;");
    CIdNameTable table(settings, L"TypeId");
    int id = -1;
    for (const CString& name : names)
      if (!table.GetID(name, id, false))
        goals.Fail("a name was not found while the cache warmed");
    db::CStatementLog::Clear();

    long sum = 0, plainSum = 0;
    bench::Harness harness(7, 1);
    const std::vector<bench::Result> results = harness.RunInTurn(
        {{"unordered_map<wstring, int>::find", [&] {
            // The modulus goes through the names in turn, 100 times a round. The result of find is
            // dereferenced unchecked because each key was inserted above.
            for (long i = 0; i < kCalls; ++i)
              plainSum += plain.find(keys[static_cast<std::size_t>(i % kNames)])->second;
          }},
         {"CIdNameTable::GetID, warm cache", [&] {
            for (long i = 0; i < kCalls; ++i) {
              int found = -1;
              table.GetID(names[static_cast<std::size_t>(i % kNames)], found, false);
              sum += found;
            }
          }}});
    harness.Print();
    if (!db::CStatementLog::Texts().empty())
      goals.Fail("a warm GetID reached the database");
    if (sum == 0 || plainSum < 0)
      goals.Fail("the lookups found nothing");
    goals.AtMost("100,000 warm GetID calls / unordered_map find loop", results[1].medianNs / results[0].medianNs,
                 3.0);
  }
  // The table's block has closed, so nothing here asks the script any longer.
  db::CRecordingScript::Unregister(L"idcache");
  CSeaBase::Cleanup();
  return goals.Finish();
}
