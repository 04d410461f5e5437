// The table export of 10 vectors of 100000 samples each: it must take at most
// twice as long as writing the same number cells, row by row, with the
// spreadsheet writer directly.
#include <elsket/AtomicFile.h>
#include <elsket/ExcelFileHelper.h>
#include <scope/scope.h>
#include <undrava/VisDataVector.h>

#include <string>
#include <vector>

#include "BenchHarness.h"

namespace {

constexpr int kKurven = 10;
constexpr int kZeilen = 100000;

using bench::Goals;
using bench::Harness;
using bench::Result;

// GetTempPathW ends the path with a backslash, so the name follows directly.
std::wstring TempPfad() {
  wchar_t ordner[MAX_PATH + 1] = {};
  ::GetTempPathW(MAX_PATH + 1, ordner);
  return std::wstring(ordner) + L"scope_table_bench.htm";
}

}  // namespace

int main() {
  // Sized once and never again: the scope is given addresses of the elements, which growing the
  // vector would make invalid.
  std::vector<CVisDataVector> kurven(kKurven);
  std::vector<float> werte(kZeilen);
  // The values are multiples of one half, which a float stores exactly: curve 3, row 1250 is (3000
  // + 250) * 0.5 = 1625.
  for (int k = 0; k < kKurven; ++k) {
    for (int i = 0; i < kZeilen; ++i)
      werte[static_cast<std::size_t>(i)] = static_cast<float>(k * 1000 + i % 1000) * 0.5f;
    kurven[static_cast<std::size_t>(k)].CopyCurve(werte.data(), kZeilen, 0.0f, 1.0f);
  }
  CnScope scope;
  for (int k = 0; k < kKurven; ++k)
    scope.NeueKurveAnmelden(&kurven[static_cast<std::size_t>(k)], false, static_cast<unsigned>(k), 0, -1);
  const std::wstring pfad = TempPfad();

  Goals goals("scope_table_export");
  Harness harness(3, 1);
  const Result& basis = harness.Run("spreadsheet writer: the same float cells", [&] {
    FileIO::CAtomicTextFile datei;
    datei.Open(pfad.c_str());
    CExcelFileHelper w(datei);
    w.WriteStandardHeader(L"Scope");
    w.WriteTableStart();
    // Each row has 11 cells, the x value and one per curve, so the baseline writes 1,100,000. x is
    // the row number, since the curves start at 0 with a step of 1.
    for (int i = 0; i < kZeilen; ++i) {
      w.WriteText(L"<tr> ");
      w.WriteTableCell(static_cast<float>(i));
      for (int k = 0; k < kKurven; ++k)
        w.WriteTableCell(kurven[static_cast<std::size_t>(k)][static_cast<std::uint64_t>(i)]);
      w.WriteLine(L" </tr>");
    }
    w.WriteTableEnd();
    w.WriteStandardFooter();
    // Both cases open the same path and end with Discard, so opening and giving up the file weighs
    // the same in each.
    datei.Discard();
  });
  const double basisNs = basis.medianNs;
  const Result export_ = harness.Run("scope: table export of the curves", [&] {
    FileIO::CAtomicTextFile datei;
    datei.Open(pfad.c_str());
    scope.ExcelHtmlExport(datei, -1, 0);
    datei.Discard();
  });
  harness.Print();
  goals.AtMost("table export / writer alone", export_.medianNs / basisNs, 2.0);
  return goals.Finish();
}
