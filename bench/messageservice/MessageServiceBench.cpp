// How long a function handed over by a worker waits until it runs on the GUI
// thread. The GUI thread sits in an ordinary GetMessage loop, as the program's
// does; a worker schedules one function at a time (and bursts of 50) and each
// function notes the time from its scheduling to its start. A tick is 25 ms.
// The baseline, in the same program, is the plainest hand-over there is: a
// message posted to a window of the GUI thread, whose window procedure notes
// the time.
#include "BenchHarness.h"

#include <yrvenne/yrvenne.h>

#include <algorithm>
#include <cstdio>
#include <thread>
#include <vector>

namespace {

double Now() {
  static const double perMs = [] {
    LARGE_INTEGER f;
    QueryPerformanceFrequency(&f);
    return static_cast<double>(f.QuadPart) / 1000.0;
  }();
  LARGE_INTEGER c;
  QueryPerformanceCounter(&c);
  return static_cast<double>(c.QuadPart) / perMs;
}

void PrintDistribution(const char* name, std::vector<double> ms) {
  std::sort(ms.begin(), ms.end());
  auto at = [&](double q) { return ms[static_cast<size_t>(q * (ms.size() - 1))]; };
  const size_t withinTick = std::count_if(ms.begin(), ms.end(), [](double v) { return v <= 25.0; });
  std::printf("%-44s n=%5zu  min %7.3f  median %7.3f  p90 %7.3f  p99 %7.3f  max %7.3f ms  "
              "over 25 ms: %zu\n",
              name, ms.size(), ms.front(), at(0.5), at(0.9), at(0.99), ms.back(),
              ms.size() - withinTick);
}

// Runs the GUI thread's message loop until the worker body has finished.
template <class Body>
void WithWorker(Body body) {
  const DWORD gui = GetCurrentThreadId();
  std::thread worker([&] {
    body();
    PostThreadMessageW(gui, WM_QUIT, 0, 0);
  });
  MSG msg;
  while (GetMessageW(&msg, nullptr, 0, 0) > 0) {
    TranslateMessage(&msg);
    DispatchMessageW(&msg);
  }
  worker.join();
}

// A plain window whose procedure notes, for WM_APP, the time since the
// posting worker stored its start under the index in wParam.
struct SPlainPost {
  std::vector<double>* started = nullptr;
  std::vector<double>* waited = nullptr;
  HANDLE ran = nullptr;
};
SPlainPost g_plain;

LRESULT CALLBACK PlainWindowProc(HWND hWnd, UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_APP) {
    (*g_plain.waited)[wParam] = Now() - (*g_plain.started)[wParam];
    SetEvent(g_plain.ran);
    return 0;
  }
  return DefWindowProcW(hWnd, message, wParam, lParam);
}

HWND MakePlainWindow() {
  WNDCLASSW wc{};
  wc.lpfnWndProc = PlainWindowProc;
  wc.hInstance = GetModuleHandleW(nullptr);
  wc.lpszClassName = L"LumetraBenchPlainWindow";
  RegisterClassW(&wc);
  return CreateWindowExW(0, wc.lpszClassName, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, wc.hInstance, nullptr);
}

}  // namespace

int main() {
  CCentralMessageService service;
  const int kSingles = 2000;
  const int kBursts = 100;

  std::vector<double> plainStarted(kSingles), plain(kSingles);
  const HWND plainWindow = MakePlainWindow();
  g_plain = {&plainStarted, &plain, CreateEventW(nullptr, FALSE, FALSE, nullptr)};
  std::vector<double> single(kSingles);
  std::vector<double> burstLast(kBursts);
  std::vector<double> sent(kSingles);
  std::vector<double> delayed(200);
  WithWorker([&] {
    Sleep(150);  // past the first tick
    for (int i = 0; i < kSingles; ++i) {
      plainStarted[i] = Now();
      PostMessageW(plainWindow, WM_APP, static_cast<WPARAM>(i), 0);
      WaitForSingleObject(g_plain.ran, INFINITE);
      if (i % 4 == 0)
        Sleep(1);
    }
    for (int i = 0; i < kSingles; ++i) {
      HANDLE ran = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      const double t0 = Now();
      CCentralMessageService::ScheduleMessage([&single, i, t0, ran] {
        single[i] = Now() - t0;
        SetEvent(ran);
      }, true);
      WaitForSingleObject(ran, INFINITE);
      CloseHandle(ran);
      if (i % 4 == 0)
        Sleep(1);  // some of them find the GUI thread asleep in GetMessage
    }
    for (int b = 0; b < kBursts; ++b) {
      HANDLE ran = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      const double t0 = Now();
      for (int i = 0; i < 49; ++i)
        CCentralMessageService::ScheduleMessage([] {}, true);
      CCentralMessageService::ScheduleMessage([&burstLast, b, t0, ran] {
        burstLast[b] = Now() - t0;
        SetEvent(ran);
      }, true);
      WaitForSingleObject(ran, INFINITE);
      CloseHandle(ran);
      Sleep(1);
    }
    for (int i = 0; i < kSingles; ++i) {
      const double t0 = Now();
      double started = 0;
      CCentralMessageService::SendMessage([&] { started = Now(); });
      sent[i] = started - t0;
    }
    for (size_t i = 0; i < delayed.size(); ++i) {
      HANDLE ran = CreateEventW(nullptr, FALSE, FALSE, nullptr);
      const double t0 = Now();
      CCentralMessageService::ScheduleDelayedMessage([&delayed, i, t0, ran] {
        delayed[i] = Now() - t0;
        SetEvent(ran);
      });
      WaitForSingleObject(ran, INFINITE);
      CloseHandle(ran);
      Sleep(static_cast<DWORD>((i * 7) % 25));  // spread the scheduling over the tick
    }
  });

  std::printf("latency from scheduling on a worker to the start on the GUI thread\n");
  PrintDistribution("PostMessage to a plain window, one at a time", plain);
  PrintDistribution("ScheduleMessage, one at a time", single);
  PrintDistribution("ScheduleMessage, last of a burst of 50", burstLast);
  PrintDistribution("SendMessage (start of the function)", sent);
  PrintDistribution("ScheduleDelayedMessage (next tick)", delayed);

  // Cost on the worker's side: a round trip through SendMessage, and a queued
  // function until it has run.
  bench::Harness harness(11, 200);
  WithWorker([&] {
    harness.Run("SendMessage round trip from a worker", [] {
      CCentralMessageService::SendMessage([] {});
    });
    HANDLE ran = CreateEventW(nullptr, FALSE, FALSE, nullptr);
    harness.Run("ScheduleMessage from a worker until run", [ran] {
      CCentralMessageService::ScheduleMessage([ran] { SetEvent(ran); }, true);
      WaitForSingleObject(ran, INFINITE);
    });
    CloseHandle(ran);
  });
  harness.Print();
  return 0;
}
