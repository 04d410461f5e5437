// What filter-and-mark and the list export cost on 100,000 measurements:
// marking by three text criteria against a plain loop of the same wcsstr
// tests on the same fields, and the export of six columns against a loop
// that appends the same cell texts with their separators to a reserved text.
#include "BenchHarness.h"

#include <framework/framework.h>

#include <varnholt/index/MessungReferenz.h>
#include <varnholt/index/MessungReferenzSammlung.h>

#include <commctrl.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cwchar>
#include <string>

#include "lumetra/MainFrm.h"
#include "lumetra/MesslisteFilternDlg.h"
#include "lumetra/MesslistenExport.h"
#include "resource.h"

namespace {

// Both timed comparisons and the row check use this count, which the first argument replaces. The
// goal texts keep saying 100,000 whatever count was given.
long kMessungen = 100000;
// The ids go to InfoWert in the plain loop and to SpalteHinzufuegen for the exporter, so both
// sides write the same columns in the same order. The factor 6 in the reserve below is the length
// of this array and has to follow it.
constexpr int kSpalten[] = {0, 1, 2, 4, 6, 9};

// Empties the queue without waiting and returns as soon as no message is left, so it can stand
// between measurements without blocking.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    kMessungen = std::atol(argv[1]);
  InitCommonControls();
  bench::Goals goals("lumetra_filter_export");
  CWinApp app(L"LumetraBench");
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    std::printf("the frame could not be made\n");
    return 1;
  }
  app.m_pMainWnd = frame;
  Pump();

  CMessungReferenzSammlung sammlung;
  CString serial, type, bench;
  // The texts are periodic so that the criteria below match a part of the collection. For i = 237
  // the serial is GB0000237, the type 237 % 37 = 15 and the bench 237 % 5 = 2, which meets all
  // three criteria. For i = 12 type and bench fit, but the serial GB0000012 has no 3.
  for (long i = 0; i < kMessungen; ++i) {
    CMessungReferenz* m = sammlung.NeueMessung();
    serial.Format(L"GB%07ld", i);
    type.Format(L"Type %ld", i % 37);
    bench.Format(L"Bench %ld", i % 5);
    m->EigenschaftenSetzen(1767000000 + i, serial, type, type, bench, L"Line 1");
    m->ErgebnisSetzen(static_cast<int>(i % 4), 1, 0);
  }
  std::printf("%ld measurements ready\n", kMessungen);
  std::fflush(stdout);

  CMesslisteFilternDlg dlg;
  dlg.SammlungSetzen(&sammlung);
  // k is a reference into the dialog, so the plain loop and Ausfuehren work from the same
  // criteria, and a change here reaches both.
  auto& k = dlg.Kriterien();
  k.seriennummer = L"3";
  k.typName = L"Type 1";
  k.pruefstand = L"Bench 2";
  k.fokusEntfernen = FALSE;

  long markedFilter = 0;
  long markedPlain = 0;
  bench::Harness harness(5, kMessungen);
  // The entry order matters: the goals read index 0 as the plain loop and index 1 as the dialog's
  // filter.
  const auto filter = harness.RunTimedInTurn({
      {"plain loop of wcsstr tests",
       [&] {
         LARGE_INTEGER f, a, b;
         QueryPerformanceFrequency(&f);
         QueryPerformanceCounter(&a);
         long marked = 0;
         const std::uint64_t n = sammlung.Anzahl();
         for (std::uint64_t i = 0; i < n; ++i) {
           CMessungReferenz* m = sammlung.Messung(i);
           // Marks from the round before are cleared first, because the branch below only sets
           // them.
           m->Markieren(false);
           // The && chain stops at the first text that does not match, so the later wcsstr calls
           // run only for measurements that passed the earlier ones.
           const bool fits = std::wcsstr(m->Seriennummer().GetString(), k.seriennummer.GetString()) &&
                             std::wcsstr(m->TypName().GetString(), k.typName.GetString()) &&
                             std::wcsstr(m->PrfstdName().GetString(), k.pruefstand.GetString());
           if (fits) {
             m->Markieren(true);
             ++marked;
           }
         }
         QueryPerformanceCounter(&b);
         markedPlain = marked;
         // Ticks divided by the counter's frequency are seconds, and 1e9 turns them into
         // nanoseconds: 5,000,000 ticks at 10 MHz are 0.5 s, or 5e8 ns.
         return 1e9 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
       }},
      {"filter and mark",
       [&] {
         LARGE_INTEGER f, a, b;
         QueryPerformanceFrequency(&f);
         QueryPerformanceCounter(&a);
         dlg.Ausfuehren();
         QueryPerformanceCounter(&b);
         // Counting starts after the second counter reading, so this extra pass over the
         // collection is not charged to Ausfuehren.
         long marked = 0;
         for (std::uint64_t i = 0; i < sammlung.Anzahl(); ++i)
           marked += sammlung.Messung(i)->IstMarkiert() ? 1 : 0;
         markedFilter = marked;
         Pump();
         return 1e9 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
       }},
  });

  CMesslistenExport exporter;
  for (int id : kSpalten)
    exporter.SpalteHinzufuegen(id);
  std::wstring plain;
  const auto exports = harness.RunTimedInTurn({
      {"plain loop appending cells",
       [&] {
         LARGE_INTEGER f, a, b;
         QueryPerformanceFrequency(&f);
         plain.clear();
         // Reserving before the clock starts keeps the allocation out of the time. Each row gets 6
         // * 24 = 144 characters; five separators and the line end take 12 of them, which leaves
         // 22 per cell on average before the text would have to grow during the loop.
         plain.reserve(static_cast<std::size_t>(kMessungen) * 6 * 24);
         QueryPerformanceCounter(&a);
         const std::uint64_t n = sammlung.Anzahl();
         for (std::uint64_t i = 0; i < n; ++i) {
           const CMessungReferenz* m = sammlung.Messung(i);
           if (m->IstVerborgen())
             continue;
           // Reset for each row, so that the separator stands between cells and not in front of
           // the first one.
           bool first = true;
           for (int id : kSpalten) {
             if (!first)
               plain += L"; ";
             const CString& cell = m->InfoWert(id);
             plain.append(cell.GetString(), static_cast<std::size_t>(cell.GetLength()));
             first = false;
           }
           plain += L"\r\n";
         }
         QueryPerformanceCounter(&b);
         return 1e9 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
       }},
      {"TabelleErstellen",
       [&] {
         LARGE_INTEGER f, a, b;
         QueryPerformanceFrequency(&f);
         QueryPerformanceCounter(&a);
         exporter.TabelleErstellen(sammlung, L"; ", true);
         QueryPerformanceCounter(&b);
         return 1e9 * static_cast<double>(b.QuadPart - a.QuadPart) / static_cast<double>(f.QuadPart);
       }},
  });
  harness.Print();

  // The test for zero keeps two empty results from passing as agreement. It also means that a very
  // small count fails: with an argument of 10, no serial that has Bench 2 contains a 3.
  if (markedFilter != markedPlain || markedFilter == 0)
    goals.Fail("filter and mark marked another number of measurements than the plain loop");
  // One line end more than there are measurements is expected, 100,001 for 100,000. The text is
  // the one left by the last timed round.
  if (std::count(exporter.Text().begin(), exporter.Text().end(), L'\n') != kMessungen + 1)
    goals.Fail("the export lost rows");
  goals.AtMost("filter and mark of 100,000 measurements / plain wcsstr loop", filter[1].medianNs / filter[0].medianNs,
               2.0);
  goals.AtMost("export of 100,000 rows x 6 columns / plain appending loop", exports[1].medianNs / exports[0].medianNs,
               2.0);
  // The application lets go of the frame before the window is destroyed, so it does not point to a
  // destroyed frame while the remaining messages are handled.
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  Pump();
  return goals.Finish();
}
