// What a long job pays for reporting: a progress position against a plain
// PostMessage to a window of another thread; a leaf of a progress tree
// three levels deep against a direct position and cancel test; a text into
// the open output window against a bare list box that adds a line and
// drops its oldest.
#include "BenchHarness.h"

#include <gervanti/gervanti.h>

#include <commctrl.h>

#include <cstdio>
#include <thread>

namespace {

// A window of its own thread that takes every message and does nothing.
class PlainReceiver {
public:
  PlainReceiver() {
    HANDLE ready = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    m_thread = std::thread([this, ready] {
      WNDCLASSW wc{};
      wc.lpfnWndProc = DefWindowProcW;
      wc.hInstance = GetModuleHandleW(nullptr);
      wc.lpszClassName = L"GervantiBenchReceiver";
      RegisterClassW(&wc);
      m_window = CreateWindowExW(0, wc.lpszClassName, L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr,
                                 wc.hInstance, nullptr);
      SetEvent(ready);
      MSG msg;
      while (GetMessageW(&msg, nullptr, 0, 0) > 0)
        DispatchMessageW(&msg);
      DestroyWindow(m_window);
    });
    WaitForSingleObject(ready, INFINITE);
    CloseHandle(ready);
  }
  ~PlainReceiver() {
    PostMessageW(m_window, WM_QUIT, 0, 0);
    m_thread.join();
  }
  HWND Window() const { return m_window; }

private:
  std::thread m_thread;
  HWND m_window = nullptr;
};

// Lets the receiving threads work off their queues between cases.
void Settle() { Sleep(200); }

}  // namespace

int main() {
  InitCommonControls();
  bench::Goals goals("gervanti");
  constexpr long kPosts = 2000;

  // Progress positions: both receivers take the messages on their own threads.
  double fortschrittRatio = 0;
  {
    PlainReceiver receiver;
    CFortschrittAnzeiger2 anzeiger(true);
    anzeiger.BereichIst(0, 1 << 30);
    Settle();
    bench::Harness harness(9, kPosts);
    int i = 0;
    const bench::Result plain = harness.Run("PostMessage to another thread", [&] {
      PostMessageW(receiver.Window(), WM_APP, 5, ++i);
    });
    Settle();
    const bench::Result fortschritt = harness.Run("Fortschritt", [&] { anzeiger.Fortschritt(++i); });
    Settle();
    harness.Print();
    fortschrittRatio = fortschritt.medianNs / plain.medianNs;
  }
  goals.AtMost("Fortschritt / PostMessage to another thread's window", fortschrittRatio, 1.5);

  // A leaf three levels deep under the interruptible bar.
  double leafRatio = 0;
  {
    CFortschrittAnzeiger2 direct(true);
    CInterruptibleProgressBar bar;
    CContainerProgress one(bar.Progress(), 1.0f);
    CContainerProgress two(one, 1.0f);
    CContainerProgress three(two, 1.0f);
    CNumberProgress leaf(three, 1.0f);
    Settle();
    bench::Harness harness(9, kPosts);
    int i = 0;
    bool cancelled = false;
    const bench::Result plain = harness.Run("Fortschritt and AbbruchGewuenscht", [&] {
      direct.Fortschritt(++i % 10000);
      cancelled |= direct.AbbruchGewuenscht();
    });
    Settle();
    float value = 0.0f;
    const bench::Result tree = harness.Run("leaf SetProgress, three levels deep", [&] {
      value = value >= 1.0f ? 0.0f : value + 0.0001f;
      leaf.SetProgress(value);
    });
    Settle();
    harness.Print();
    bench::DoNotOptimize(&cancelled);
    leafRatio = tree.medianNs / plain.medianNs;
  }
  goals.AtMost("leaf SetProgress three levels deep / Fortschritt and AbbruchGewuenscht", leafRatio, 1.5);

  // Texts into the open output window, full at 1201 lines, against a list
  // box of the same kind with as many lines.
  double textRatio = 0;
  {
    CPrWinOutputDialog output;
    for (int line = 0; line < CPrWinOutputDialog::kMaxLines; ++line)
      output.TextAufnehmen(L"Archive loaded: 25 measurements\n", PrWin::General, PrWin::Plain);
    output.AufDenSchirm();
    HWND host = CreateWindowExW(WS_EX_TOOLWINDOW, L"#32770", L"bare", WS_POPUP | WS_VISIBLE | WS_CAPTION, 0, 0,
                                640, 260, nullptr, nullptr, nullptr, nullptr);
    HWND list = CreateWindowExW(0, L"ListBox", L"",
                                WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | LBS_NOTIFY | LBS_NOINTEGRALHEIGHT |
                                    LBS_EXTENDEDSEL,
                                10, 10, 610, 150, host, nullptr, nullptr, nullptr);
    for (int line = 0; line < CPrWinOutputDialog::kMaxLines; ++line)
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Archive loaded: 25 measurements"));
    bench::Harness harness(5, 200);
    const bench::Result bare = harness.Run("list box add and delete", [&] {
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Archive loaded: 25 measurements"));
      SendMessageW(list, LB_DELETESTRING, 0, 0);
    });
    harness.Run("list box add, delete and top index", [&] {
      SendMessageW(list, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(L"Archive loaded: 25 measurements"));
      SendMessageW(list, LB_DELETESTRING, 0, 0);
      SendMessageW(list, LB_SETTOPINDEX, CPrWinOutputDialog::kMaxLines - 10, 0);
    });
    const CString text(L"Archive loaded: 25 measurements\n");
    const bench::Result window = harness.Run("TextAufnehmen into the open window", [&] {
      output.TextAufnehmen(text, PrWin::General, PrWin::Plain);
    });
    harness.Print();
    DestroyWindow(host);
    output.FensterSchliessen();
    textRatio = window.medianNs / bare.medianNs;
  }
  goals.AtMost("text into the open output window / list-box add and delete", textRatio, 2.0);
  return goals.Finish();
}
