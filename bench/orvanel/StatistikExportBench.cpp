// The statistics wizard's spreadsheet export of 10,000 time points x 50
// items (every value cell found by binary search) against formatting the
// same value cells with the formatter into one buffer, converting it to code
// page 1252 and writing it in 64 KB blocks through an atomic file.
#include "BenchHarness.h"

#include <elsket/AtomicFile.h>
#include <orvanel/orvanel.h>
#include <orvanel/wizards/StatistikEintrag.h>
#include <orvanel/wizards/StatistikExport.h>
#include <undrava/SigPairsTm.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "../../tests/support/TempFolder.h"

namespace {

// 10,000 points times 50 items make 500,000 value cells in each round.
constexpr int kPunkte = 10000;
constexpr int kEintraege = 50;
constexpr CSigPairsTm::Zeit kStart = 1715768100;

double NsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main() {
  bench::Goals goals("orvanel_statisticsexport");
  // The last point lies on the end of the range: 9,999 steps of 60 are 599,940 after the start,
  // hence the minus one.
  const CSigPairsTm::Zeit end = kStart + 60 * (kPunkte - 1);
  // One value a minute for every item, so every cell holds a number.
  std::vector<std::unique_ptr<CStatistikEintrag>> items;
  std::vector<const CStatistikEintrag*> list;
  CSigPairsTm axis;
  // The axis holds the same times as every item's curve, so the export finds a value for each
  // cell. Its own values are all 0.
  axis.Neustart(kStart, end, 1.0);
  for (int p = 0; p < kPunkte; ++p)
    axis.NeuesPaar(kStart + 60 * p, 0.0f);
  for (int i = 0; i < kEintraege; ++i) {
    auto item = std::make_unique<CStatistikEintrag>(CPalvornMFC(L"Run-up", L"Mic", L"Front", L"Level", L"Peak", L""));
    item->m_name.Format(L"Item %d", i);
    item->m_einheit = L"Nm";
    // Has to come before the lines below, which fill the curve behind m_pWerteZeit.
    item->KurvenAnlegen();
    // The values differ from cell to cell but are the same in each run: point 3 of item 2 gives
    // (111 + 22) * 0.001 = 0.133.
    item->m_pWerteZeit->Neustart(kStart, end, 1.0);
    for (int p = 0; p < kPunkte; ++p)
      item->m_pWerteZeit->NeuesPaar(kStart + 60 * p, 0.001f * static_cast<float>((p * 37 + i * 11) % 100003));
    // The raw pointer stays valid when the vector grows, since only the unique_ptr moves and not
    // the item it owns.
    list.push_back(item.get());
    items.push_back(std::move(item));
  }

  testsupport::TempFolder folder;
  const std::wstring plainPath = folder / L"plain.htm";
  const std::wstring exportPath = folder / L"export.htm";
  // Both buffers live outside the lambda. Clearing keeps their capacity, so later rounds hardly
  // pay for allocation.
  std::vector<wchar_t> wide;
  std::vector<char> bytes;
  std::size_t plainBytes = 0;
  auto plain = [&] {
    const auto start = std::chrono::steady_clock::now();
    wide.clear();
    wchar_t cell[128];
    for (int p = 0; p < kPunkte; ++p)
      for (const CStatistikEintrag* item : list) {
        // Reads by index, without a search for the time; finding the cell is thus a cost of the
        // export alone.
        const double v = item->m_pWerteZeit->Wert(static_cast<size_t>(p));
        // The limit of 127 leaves room in the buffer. A negative result, as for a text that does
        // not fit, adds nothing. The length comes from n, so no terminator is copied.
        const int n = _snwprintf(cell, 127, L"  <td align=right x:num=\"%g\">%g</td>\r\n", v, v);
        wide.insert(wide.end(), cell, cell + (n > 0 ? n : 0));
      }
    const int n =
        WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), nullptr, 0, nullptr, nullptr);
    // The first conversion call only counted the bytes; the second fills the buffer sized from
    // that count.
    bytes.resize(static_cast<std::size_t>(n));
    WideCharToMultiByte(1252, 0, wide.data(), static_cast<int>(wide.size()), bytes.data(), n, nullptr, nullptr);
    FileIO::CAtomicFile file;
    file.Open(plainPath.c_str());
    // The last block takes the rest: 150,000 bytes go out as 65,536, 65,536 and 18,928.
    for (std::size_t at = 0; at < bytes.size(); at += 65536)
      file.Write(bytes.data() + at, static_cast<UINT>(std::min<std::size_t>(65536, bytes.size() - at)));
    file.Commit();
    plainBytes = bytes.size();
    return NsSince(start);
  };
  bool written = true;
  auto exporting = [&] {
    const auto start = std::chrono::steady_clock::now();
    // The call stands before the && so that it runs in every round, and one failure keeps written
    // false to the end.
    written = StatistikExport::SchreibenNach(exportPath.c_str(), list, axis) && written;
    return NsSince(start);
  };
  bench::Harness harness(5, 1);
  std::printf("%d time points x %d items\n", kPunkte, kEintraege);
  const auto results = harness.RunTimedInTurn({
      {"the value cells formatted into one buffer, converted and written in blocks", plain},
      {"statistics export: ExcelExport", exporting},
  });
  harness.Print();
  WIN32_FILE_ATTRIBUTE_DATA data{};
  // The plain cells set the lower bound for the export's size. The high half is widened before the
  // shift, because shifting a 32-bit value by 32 is undefined.
  if (!written || !GetFileAttributesExW(exportPath.c_str(), GetFileExInfoStandard, &data) ||
      data.nFileSizeLow + (static_cast<ULONGLONG>(data.nFileSizeHigh) << 32) < plainBytes)
    goals.Fail("the export is shorter than the value cells it holds");
  goals.AtMost("statistics export / value cells", results[1].medianNs / results[0].medianNs, 2.0);
  return goals.Finish();
}
