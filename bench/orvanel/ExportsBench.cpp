// The row text export of a curve box (1,000 curves of 16,000 samples, a row
// per measurement) against the plainest way to write the same numbers: "%g"
// and the separator into one wide buffer, converted to UTF-8 and written in
// 64 KB blocks through an atomic file.
#include "BenchHarness.h"

#include <elsket/AtomicFile.h>
#include <orvanel/orvanel.h>
#include <orvanel/data/DatenBoxExport.h>
#include <orvanel/data/DatenBoxZKT.h>
#include <varnholt/index/DatenReferenz.h>
#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/support/TempFolder.h"

namespace {

constexpr int kKurven = 1000;
constexpr int kPunkte = 16000;

double NsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

struct Tree {
  CMessungReferenzSammlung collection;
  std::unique_ptr<CDatenReferenzBox> refs = std::make_unique<CDatenReferenzBox>(&collection);
  std::unique_ptr<CDatenBoxWurzel> root = std::make_unique<CDatenBoxWurzel>();
  CDatenBoxZKT* box = new CDatenBoxZKT;

  Tree() {
    box->Init(4, 7);
    box->SubtypSetzen(7);
    box->NameSetzen(L"Spectrum");
    root->KindEinfuegen(box);
    root->BoxAnmelden(box);
    CSigCurveExt curve(kPunkte);
    curve.SetXMinMax(0.0f, 8000.0f);
    for (int c = 0; c < kKurven; ++c) {
      CMessungReferenz* m = collection.NeueMessung();
      CString serial;
      serial.Format(L"SN%06d", c);
      m->EigenschaftenSetzen(1790000000 + 7 * c, serial, L"GX7", L"GX", L"Bench 2", L"L1");
      for (int i = 0; i < kPunkte; ++i)
        curve.SetAt(static_cast<std::size_t>(i), 0.001f * static_cast<float>((i * 37 + c * 11) % 100003));
      box->Messkurven().NeueKurve(&curve, refs->NeueReferenzEindeutig(m));
    }
    ExportFormatLesen(box);
    box->ExportSpaltenGrenzeSetzen(16000);
  }
  ~Tree() { root.reset(); }
};

}  // namespace

int main() {
  Tree tree;
  testsupport::TempFolder folder;
  const std::wstring plainPath = folder / L"plain.txt";
  const std::wstring exportPath = folder / L"export.txt";
  const CString separator = DatenExportTrenner();
  std::vector<wchar_t> wide;
  std::vector<char> bytes;
  std::size_t plainBytes = 0;

  auto plain = [&] {
    const auto start = std::chrono::steady_clock::now();
    wide.clear();
    wchar_t number[64];
    auto add = [&](double v) {
      wide.insert(wide.end(), separator.GetString(), separator.GetString() + separator.GetLength());
      const int n = _snwprintf(number, 63, L"%g", v);
      wide.insert(wide.end(), number, number + (n > 0 ? n : 0));
    };
    for (POSITION pos = tree.box->Messkurven().GetHeadPosition(); pos;) {
      const CSigCurveExt* curve = tree.box->Messkurven().GetNext(pos);
      const float* y = curve->FData();
      for (int i = 0; i < kPunkte; ++i)
        add(y[i]);
      wide.push_back(L'\n');
    }
    const int n = WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr,
                                      nullptr);
    bytes.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(CP_UTF8, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    FileIO::CAtomicFile file;
    file.Open(plainPath.c_str());
    for (std::size_t at = 0; at < bytes.size(); at += 65536)
      file.Write(bytes.data() + at, static_cast<UINT>(std::min<std::size_t>(65536, bytes.size() - at)));
    file.Commit();
    plainBytes = bytes.size();
    return NsSince(start);
  };
  auto rows = [&] {
    const auto start = std::chrono::steady_clock::now();
    FileIO::CAtomicTextFile file;
    file.Open(exportPath.c_str());
    tree.box->TextExportZeilen(file, tree.box->Messkurven());
    file.Commit();
    return NsSince(start);
  };

  bench::Harness harness(3, 1);
  const auto results = harness.RunTimedInTurn({
      {"1,000 rows of 16,000 numbers formatted, converted and written in blocks", plain},
      {"row text export of 1,000 curves of 16,000 samples", rows},
  });
  harness.Print();

  bench::Goals goals("orvanel_exports");
  WIN32_FILE_ATTRIBUTE_DATA data{};
  if (!GetFileAttributesExW(exportPath.c_str(), GetFileExInfoStandard, &data) ||
      data.nFileSizeLow + (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) < plainBytes)
    goals.Fail("the export is shorter than the numbers it holds");
  goals.AtMost("row text export / plain loop", results[1].medianNs / results[0].medianNs, 1.5);
  return goals.Finish();
}
