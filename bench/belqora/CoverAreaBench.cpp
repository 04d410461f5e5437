// The area cover's curve sea: TypDatenLaden of a 20-point area from a file
// of 200 such areas (the sea opened, the area read, the sea written back and
// closed, the list of open files kept) against one CResourceSea::Create plus
// UpdateFile of the same file in a plain loop.
#include "BenchHarness.h"

#include <belqora/belqora.h>
#include <fannulo/fannulo.h>

#include <string>

namespace {

constexpr int kAreas = 200;
constexpr int kPoints = 20;

// The file of the areas "Area0" ... "Area199" in the folder.
std::wstring WriteAreas(const std::wstring& folder) {
  const std::wstring path = folder + L"BenchAreas.sea";
  DeleteFileW(path.c_str());
  CResourceSea sea(4001);
  sea.Create(path.c_str(), false);
  CResourceList all(&sea, CoverAreas::kAllAreasList);
  for (int a = 0; a < kAreas; ++a) {
    CString name;
    name.Format(L"Area%d", a);
    all.AddLineTail()->SetText(name, 0);
    CResourceList points(&sea, CoverAreas::PointsKey(name));
    for (int p = 0; p < kPoints; ++p) {
      CResourceEntry* line = points.AddLineTail();
      line->SetFloat(static_cast<float>(p * 50 + a), 0);
      line->SetFloat(static_cast<float>(500 + (p * 37) % 300), 1);
      line->SetFloat(static_cast<float>(10 + p % 7), 2);
    }
  }
  sea.UpdateFile();
  return path;
}

}  // namespace

int main() {
  wchar_t temp[MAX_PATH];
  GetTempPathW(MAX_PATH, temp);
  std::wstring folder = std::wstring(temp) + L"lumetra_bench_cover_" + std::to_wstring(GetCurrentProcessId());
  CreateDirectoryW(folder.c_str(), nullptr);
  SetCurrentDirectoryW(folder.c_str());
  folder += L"\\";
  CSeaBase::InitMemoryOnly();
  bench::Goals goals("belqora_cover");
  {
    const std::wstring path = WriteAreas(folder);
    CResourceSea layout(4001);
    layout.SetLine(L"Bench_CGRectangle", L"0 0 5 10 1");
    CGCoverSpektro cover;
    cover.TheSea(&layout);
    cover.Create(L"Bench", nullptr);
    cover.KurvenSeeWechseln(path.c_str());
    bench::Harness harness(9, 20);
    const auto results = harness.RunInTurn({
        {"CResourceSea::Create + UpdateFile",
         [&] {
           CResourceSea sea(4001);
           sea.Create(path.c_str(), false);
           sea.UpdateFile();
         }},
        {"TypDatenLaden of a 20-point area", [&] { cover.TypDatenLaden(L"Area117", false); }},
    });
    harness.Print();
    goals.AtMost("TypDatenLaden of a 20-point area / one Create + UpdateFile",
                 results[1].medianNs / results[0].medianNs, 2.0);
    goals.AtMost("points loaded", static_cast<double>(cover.Points().NPaare()), kPoints, "");
    DeleteFileW(path.c_str());
  }
  CSeaBase::Cleanup();
  DeleteFileW((folder + L"SpectroSection.sea").c_str());
  SetCurrentDirectoryW(temp);
  RemoveDirectoryW(folder.c_str());
  return goals.Finish();
}
