// Reading the single-value history of 100,000 records from a file on disk:
// the table's read through the buffered file access against the plain form,
// every field read from the file on its own (the framework's field reader)
// straight into a tree of the same records. Goal: the table's read takes at
// most a quarter of the plain read's time; both must hold the same records.
#include <framework/FrameworkCore.h>

#include <tobrekk/tobrekk.h>

#include <cstdio>
#include <string>

#include "BenchHarness.h"

namespace {

constexpr int kRecords = 100000;

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

std::wstring TempPath() {
  wchar_t folder[MAX_PATH];
  GetTempPathW(MAX_PATH, folder);
  return std::wstring(folder) + L"lumetra_bench_history_" + std::to_wstring(GetCurrentProcessId()) + L".tab";
}

// The plain form: the header, then per record 13 fields of 4 bytes, each
// its own read.
bool PlainRead(CFile& file, CUniqueTreeMap<QIdx7, TobrekkStoreSValue>& map) {
  DynTables::QtTableHeader header;
  if (!DynTables::ReadFromFile(file, header))
    return false;
  map.clear();
  for (std::uint32_t n = 0; n < header.count; ++n) {
    QIdx7 key;
    float value = 0, position = 0, limit = 0, average = 0;
    std::int32_t type = 0, reserved = 0;
    const int sizes[13] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4, 4};
    void* const fields[13] = {&key.idx[0], &key.idx[1], &key.idx[2], &key.idx[3], &key.idx[4], &key.idx[5],
                              &key.idx[6], &value,      &position,   &type,       &reserved,   &limit,
                              &average};
    if (!DynTables::ReadFromFile(file, sizes, fields, 13))
      return false;
    TobrekkStoreSValue stored;
    stored.Value() = value;
    stored.Position() = position;
    stored.LimitType() = static_cast<TobrekkStoreSValue::limit_type_t>(type);
    stored.Limit() = limit;
    stored.Average() = average;
    map.insert(map.end(), {key, stored});
  }
  return true;
}

}  // namespace

int main() {
  Goals goals("tobrekk_tables");
  const std::wstring path = TempPath();
  {
    TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
    for (int i = 0; i < kRecords; ++i) {
      TobrekkStoreSValue value;
      value.Value() = static_cast<float>(i);
      value.Limit() = 2.0f * static_cast<float>(i);
      table.insert(table.end(), {QIdx7(1, 1001, i / 1000, 4, i % 1000, 10, i % 7), value});
    }
    CFile out(path.c_str(), CFile::modeCreate | CFile::modeWrite);
    table.Write(out);
  }

  CFile file(path.c_str(), CFile::modeRead);
  CUniqueTreeMap<QIdx7, TobrekkStoreSValue> plain;
  TobrekkSValueHistoryTable table(L"<EvStoreSValueHistory>");
  bool plainOk = true;
  bool tableOk = true;
  Harness harness(7, 1);
  const auto results = harness.RunInTurn({
      {"plain: every field its own read",
       [&] {
         file.SeekToBegin();
         plainOk = PlainRead(file, plain) && plainOk;
         DoNotOptimize(&plain);
       }},
      {"table: buffered read",
       [&] {
         file.SeekToBegin();
         tableOk = table.Read(file) && tableOk;
         DoNotOptimize(&table);
       }},
  });
  harness.Print();
  file.Close();
  DeleteFileW(path.c_str());

  if (!plainOk || !tableOk || plain.size() != table.size() || table.size() != static_cast<std::size_t>(kRecords))
    goals.Fail("the two reads do not hold the same records");
  goals.AtMost("reading 100,000 history records / one read per field", results[1].medianNs / results[0].medianNs,
               0.25);
  return goals.Finish();
}
