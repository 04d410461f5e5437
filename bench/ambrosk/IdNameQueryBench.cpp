// The id/name table filled entry by entry (as from the data server) against
// the two plain maps it stands for, and the query's statement against the
// same pieces appended into a stack buffer; the statement takes no heap
// block.
#include "IdNameQueryBench.h"

#include <ambrosk/ambrosk.h>

#include <cstring>
#include <cwchar>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "AllocationCounter.h"

namespace {

constexpr int kNames = 50000;

void FullQuery(CResultDbQueryInfo& query) {
  query.m_timeMode = CResultDbQueryInfo::Today;
  query.m_types = {3, 1};
  query.m_benches = {2};
  query.m_results = {1};
  query.m_propertyBits = {0, 2, 33};
  query.m_modes = {4};
  query.m_repetition = 0;
  query.m_serial = L"A'1";
  query.m_slots[1].key = 3;
  query.m_slots[1].valueIds = {9, 7};
  query.m_sqlCondition = L"x > 1";
}

// The statement's pieces as they come, the numbers already text.
const wchar_t* const kPieces[] = {
    L"INSERT INTO ", L"T", L" ([PkIdent]) SELECT sq.PkIdent FROM ( SELECT DISTINCT ", L"[PkIdent],[Time] FROM dbo.MainData",
    L" INNER JOIN ModesPerMeasurement ON [PkIdent] = ModesPerMeasurement.FkIdent",
    L" INNER JOIN AdditionalInfo ON [PkIdent] = AdditionalInfo.FkIdent", L" WHERE ", L"[Time] >= '",
    L"2024-05-15T00:00:00", L"' AND [Time] <= '", L"2024-05-15T23:59:59", L"'", L" AND ", L"[Type]", L" IN (", L"1",
    L",", L"3", L")", L" AND ", L"[TestBench]", L" IN (", L"2", L")", L" AND ", L"[Result]", L" IN (", L"1", L")",
    L" AND ([Property] & ", L"7", L" != 0)", L" AND ", L"ModesPerMeasurement.FkMode", L" IN (", L"4", L")",
    L" AND ([ThisLast] = 1)", L" AND ([Serial] LIKE ?)", L" AND AdditionalInfo.KeyId = ", L"3",
    L" AND AdditionalInfo.ValueId IN (", L"7", L",", L"9", L")", L" AND (", L"x > 1", L")", L" ) sq"};

}  // namespace

void IdNameAndQueryGoals(bench::Goals& goals) {
  std::vector<CString> names;
  std::vector<std::wstring> plainNames;
  for (int i = 0; i < kNames; ++i) {
    plainNames.push_back(L"Name " + std::to_wstring(i * 7919 % 1000003));
    names.emplace_back(plainNames.back().c_str());
  }
  {
    bench::Harness harness(7, 1);
    const auto results = harness.RunInTurn({
        {"50,000 names into a std::map and a std::unordered_map", [&] {
           std::map<int, CString> byId;
           std::unordered_map<std::wstring, int> byName;
           for (int i = 0; i < kNames; ++i) {
             byId.emplace(i, names[i]);
             byName.emplace(plainNames[i], i);
           }
           bench::DoNotOptimize(&byId);
           bench::DoNotOptimize(&byName);
         }},
        {"50,000 names through CWunekDbIdNameTable::AddEntry", [&] {
           CWunekDbIdNameTable table;
           for (int i = 0; i < kNames; ++i)
             table.AddEntry(names[i], -1);
           if (table.GetCount() != static_cast<std::uint64_t>(kNames))
             goals.Fail("AddEntry lost names");
           bench::DoNotOptimize(&table);
         }},
    });
    harness.Print();
    goals.AtMost("50,000 distinct names through AddEntry / into a std::map and a std::unordered_map",
                 results[1].medianNs / results[0].medianNs, 3.0);
  }
  {
    CResultDbQueryInfo query;
    FullQuery(query);
    query.BuildSqlExpression(L"T");
    const std::uint64_t before = bench::AllocationCounter::Blocks();
    for (int i = 0; i < 100; ++i)
      query.BuildSqlExpression(L"T");
    goals.AtMost("heap blocks in building the full query statement 100 times",
                 static_cast<double>(bench::AllocationCounter::Blocks() - before), 0.0, "");
    std::wstring plain;
    for (const wchar_t* piece : kPieces)
      plain += piece;
    // Today's dates are as long as the pieces' ones.
    if (std::wcslen(query.SqlExpression()) != plain.size())
      goals.Fail("the statement and its pieces differ in length");
    bench::Harness harness(15, 20000);
    const auto results = harness.RunInTurn({
        {"the statement's pieces appended into a stack buffer", [&] {
           wchar_t buffer[CResultDbQueryInfo::kStatementSize];
           std::size_t at = 0;
           for (const wchar_t* piece : kPieces) {
             const std::size_t n = std::wcslen(piece);
             std::memcpy(buffer + at, piece, n * sizeof(wchar_t));
             at += n;
           }
           buffer[at] = 0;
           bench::DoNotOptimize(buffer);
         }},
        {"CResultDbQueryInfo::BuildSqlExpression of the full query", [&] {
           bench::DoNotOptimize(query.BuildSqlExpression(L"T"));
         }},
    });
    harness.Print();
    goals.AtMost("building the full query statement / its pieces appended into a stack buffer",
                 results[1].medianNs / results[0].medianNs, 3.0);
  }
}
