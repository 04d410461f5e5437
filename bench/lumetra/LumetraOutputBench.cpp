// What the main frame's output handler costs: 10,000 plain texts through
// the output API into the frame (message bar text, output window) against
// the same texts given to a closed output window alone. The bar is not
// repainted once per text: its paints wait for the message loop.
#include "BenchHarness.h"

#include <framework/framework.h>

#include <fannulo/PrWin.h>
#include <gervanti/PrWinOutputDialog.h>

#include <commctrl.h>

#include <cstdio>
#include <cstdlib>
#include <vector>

#include "lumetra/MainFrm.h"
#include "resource.h"

namespace {

long kTexts = 10000;

// A WM_QUIT is dropped rather than ending the loop, so the messages queued behind it are still
// handled and the run goes on.
void Pump() {
  MSG msg;
  while (PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
    if (msg.message == WM_QUIT)
      continue;
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
}

// Counts the message bar's paints.
int g_paints = 0;
// The bar's own window procedure, which CountingProc passes every message on to. It is put back
// before the frame is destroyed.
WNDPROC g_barProc = nullptr;
// Only watches: a paint is counted and then still carried out by the bar. CallWindowProcW is used
// because the value returned by SetWindowLongPtrW need not be a plain function address.
LRESULT CALLBACK CountingProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT)
    ++g_paints;
  return CallWindowProcW(g_barProc, window, message, wParam, lParam);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 1)
    kTexts = std::atol(argv[1]);
  InitCommonControls();
  bench::Goals goals("lumetra_output");
  CWinApp app(L"LumetraBench");
  auto* frame = new CMainFrame;
  if (!frame->LoadFrame(IDR_MAINFRAME, WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE)) {
    std::printf("the frame could not be made\n");
    return 1;
  }
  app.m_pMainWnd = frame;
  frame->ShowWindow(SW_SHOW);
  // The bar must be visible, or it would get no paints and the paint goal would pass without
  // testing anything. The layout and first paints are finished by Pump before the counter is
  // hooked in.
  frame->MessageBar().ShowWindow(SW_SHOW);
  frame->RecalcLayout();
  Pump();
  HWND bar = frame->MessageBar().GetSafeHwnd();
  g_barProc = reinterpret_cast<WNDPROC>(SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(CountingProc)));

  std::vector<CString> texts(kTexts);
  // Formatting happens outside the timing. Each text has its own number, so the check at the end
  // can tell the last one, "Measurement 9999 ...", from those before it.
  for (long i = 0; i < kTexts; ++i)
    texts[static_cast<size_t>(i)].Format(L"Measurement %ld read from archive GearboxBench.rdt", i);

  CPrWinOutputDialog alone;
  std::printf("frame ready, %ld texts per round\n", kTexts);
  std::fflush(stdout);
  bench::Harness harness(3, kTexts);
  const auto results = harness.RunTimedInTurn({
      {"TextAufnehmen alone",
       [&] {
         LARGE_INTEGER a, b, f;
         QueryPerformanceFrequency(&f);
         QueryPerformanceCounter(&a);
         for (const CString& text : texts)
           alone.TextAufnehmen(text, PrWin::General, PrWin::Plain);
         QueryPerformanceCounter(&b);
         return double(b.QuadPart - a.QuadPart) * 1e9 / double(f.QuadPart);
       }},
      {"through the frame's handler",
       [&] {
         LARGE_INTEGER a, b, f;
         QueryPerformanceFrequency(&f);
         QueryPerformanceCounter(&a);
         for (const CString& text : texts)
           PrWin::Output(text, PrWin::General, PrWin::Plain);
         QueryPerformanceCounter(&b);
         const double ns = double(b.QuadPart - a.QuadPart) * 1e9 / double(f.QuadPart);
         // Runs after the second reading, so the paints that waited for the message loop are not
         // charged to the handler.
         Pump();
         return ns;
       }},
  });
  harness.Print();
  goals.AtMost("10,000 plain texts through the frame / TextAufnehmen alone", results[1].medianNs / results[0].medianNs,
               2.0);

  // The timed rounds have already counted paints in their Pump calls, so the count starts again
  // for this separate pass.
  g_paints = 0;
  for (const CString& text : texts)
    PrWin::Output(text, PrWin::General, PrWin::Plain);
  // Read before Pump, which lets the waiting paint through. The limit of 0 means that a single
  // paint during the writing fails the goal.
  const int paintsDuring = g_paints;
  Pump();
  goals.AtMost("paints of the message bar while 10,000 texts are written", paintsDuring, 0, "");
  const bool last = frame->MessageBar().GetText() == texts.back() && frame->LastMessage() == texts.back();
  if (!last)
    goals.Fail("the message bar's text is not the last message");

  // The bar gets its own procedure back while its window still exists, so its destruction runs
  // without the counter.
  SetWindowLongPtrW(bar, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(g_barProc));
  app.m_pMainWnd = nullptr;
  frame->DestroyWindow();
  Pump();
  return goals.Finish();
}
