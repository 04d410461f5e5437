// The progress indicators driven as the jobs drive them, with the dialog
// read back from its own thread's controls.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <tlhelp32.h>

#include <memory>
#include <random>
#include <thread>
#include <vector>

#include "GervantiTestSupport.h"
#include "support/DibCanvas.h"

namespace {

using gvt::Barrier;
using gvt::Dialog;

class FortschrittAnzeigerTest : public testing::Test {
protected:
  gvt::LanguageScope m_language{gvt::English()};
};

TEST_F(FortschrittAnzeigerTest, AFreshIndicatorIsHiddenWithTheTemplateTexts) {
  CFortschrittAnzeiger2 anzeiger(true);
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(GetWindowThreadProcessId(dialog, nullptr), GetCurrentThreadId()) << "runs in a thread of its own";
  EXPECT_FALSE(gvt::HasStyle(dialog, WS_VISIBLE));
  EXPECT_FALSE(gvt::HasStyle(dialog, WS_CAPTION));
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kCaption), L"Processing...");
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kInfo), L"Additional info text will go here.");
  // The owner is the hidden frame of the indicator's own thread.
  HWND owner = GetWindow(dialog, GW_OWNER);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(uitest::WindowText(owner), L"UI-Thread main window");
  EXPECT_FALSE(IsWindowVisible(owner));
  EXPECT_EQ(GetWindowThreadProcessId(owner, nullptr), GetWindowThreadProcessId(dialog, nullptr));
  EXPECT_FALSE(anzeiger.AbbruchGewuenscht());
}

TEST_F(FortschrittAnzeigerTest, ValuesSetWhileHiddenAppearWhenShown) {
  CFortschrittAnzeiger2 anzeiger(true);
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  anzeiger.Beschriftung(L"Reading archives");
  anzeiger.BereichIst(0, 200);
  anzeiger.Fortschritt(150);
  anzeiger.Infotext(L"File 3 of 4");
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kCaption), L"Processing...") << "hidden: only recorded";
  anzeiger.AufDenSchirm();
  EXPECT_TRUE(gvt::HasStyle(dialog, WS_VISIBLE));
  EXPECT_EQ(gvt::BarRange(dialog), std::make_pair(0, 200));
  EXPECT_EQ(gvt::BarPosition(dialog), 150);
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kCaption), L"Reading archives");
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kInfo), L"File 3 of 4");
  EXPECT_TRUE(gvt::CancelShown(dialog));
  EXPECT_TRUE(gvt::CancelEnabled(dialog));

  // While shown, posted texts reach the labels.
  anzeiger.Infotext(L"File 4 of 4");
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kInfo), L"File 4 of 4");
  anzeiger.Verschwinden();
  EXPECT_FALSE(gvt::HasStyle(dialog, WS_VISIBLE));
}

// Each code sees the value of its own call, however late it is handled.
TEST_F(FortschrittAnzeigerTest, TextsAndRangesTravelWithTheirCodes) {
  CFortschrittAnzeiger2 anzeiger(false);
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  anzeiger.AufDenSchirm();
  for (int i = 0; i < 50; ++i) {
    CString text;
    text.Format(L"Step %d", i);
    anzeiger.Beschriftung(text);
    anzeiger.BereichIst(i, 100 + i);
    anzeiger.Fortschritt(0);  // clamped to the range of its own call
  }
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_EQ(gvt::ControlText(dialog, gvt::kCaption), L"Step 49");
  EXPECT_EQ(gvt::BarRange(dialog), std::make_pair(49, 149));
  EXPECT_EQ(gvt::BarPosition(dialog), 49);
}

struct ClampCase {
  const char* name;
  std::vector<std::pair<char, std::pair<int, int>>> steps;  // 'r' range, 'p' position, 'i' step
  int expected;
};

// A position is clamped to the range in force when its code is handled; a
// later range does not clamp it again.
TEST_F(FortschrittAnzeigerTest, PositionsAreClampedToTheRangeOfTheirTime) {
  const ClampCase cases[] = {
      {"80 then ranges 0..50 and 0..100, +5", {{'p', {80, 0}}, {'r', {0, 50}}, {'r', {0, 100}}, {'i', {5, 0}}}, 85},
      {"beyond the range", {{'p', {500, 0}}}, 100},
      {"below the range", {{'p', {-5, 0}}}, 0},
      {"clamped, then a wider range and a step", {{'p', {500, 0}}, {'r', {0, 1000}}, {'i', {5, 0}}}, 105},
      {"steps beyond the end", {{'r', {10, 20}}, {'p', {15, 0}}, {'i', {100, 0}}}, 20},
      {"a step below the start", {{'r', {10, 20}}, {'p', {15, 0}}, {'i', {-100, 0}}}, 10},
      {"a new range leaves the position", {{'p', {80, 0}}, {'r', {0, 50}}, {'r', {0, 100}}}, 80},
  };
  for (const ClampCase& c : cases) {
    SCOPED_TRACE(c.name);
    CFortschrittAnzeiger2 anzeiger(true);
    HWND dialog = Dialog(anzeiger);
    ASSERT_NE(dialog, nullptr);
    anzeiger.AufDenSchirm();
    for (const auto& [kind, values] : c.steps) {
      if (kind == 'r')
        anzeiger.BereichIst(values.first, values.second);
      else if (kind == 'p')
        anzeiger.Fortschritt(values.first);
      else
        anzeiger += values.first;
    }
    ASSERT_TRUE(Barrier(dialog));
    EXPECT_EQ(gvt::BarPosition(dialog), c.expected);
  }
}

TEST_F(FortschrittAnzeigerTest, IncrementOperatorsStepByOne) {
  CFortschrittAnzeiger anzeiger;
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  anzeiger.AufDenSchirm();
  ++anzeiger;
  anzeiger++;
  anzeiger += 3;
  anzeiger.Inkrement(2);
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_EQ(gvt::BarPosition(dialog), 7);
  EXPECT_FALSE(gvt::CancelShown(dialog)) << "the plain indicator has no cancel button";
}

TEST_F(FortschrittAnzeigerTest, CancelIsSeenAtOnceAndForgottenWhenShownAgain) {
  CFortschrittAnzeiger2 anzeiger(true);
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  anzeiger.AufDenSchirm();
  EXPECT_FALSE(anzeiger.AbbruchGewuenscht());
  gvt::ClickCancel(dialog);
  EXPECT_TRUE(anzeiger.AbbruchGewuenscht());
  EXPECT_FALSE(gvt::CancelEnabled(dialog));
  anzeiger.Verschwinden();
  EXPECT_TRUE(anzeiger.AbbruchGewuenscht()) << "hiding keeps the request";
  anzeiger.AufDenSchirm();
  EXPECT_FALSE(anzeiger.AbbruchGewuenscht());
  EXPECT_TRUE(gvt::CancelEnabled(dialog));

  // The cancel option applies at once while shown.
  anzeiger.AbbruchMoeglich(false);
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_FALSE(gvt::CancelShown(dialog));
  anzeiger.AbbruchMoeglich(true);
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_TRUE(gvt::CancelShown(dialog));
}

TEST_F(FortschrittAnzeigerTest, EnterAndEscapeDoNothing) {
  CFortschrittAnzeiger2 anzeiger(true);
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  anzeiger.AufDenSchirm();
  GUITHREADINFO info{sizeof(info)};
  GetGUIThreadInfo(GetWindowThreadProcessId(dialog, nullptr), &info);
  for (HWND target : {info.hwndFocus, GetDlgItem(dialog, gvt::kCancel), dialog}) {
    if (!target)
      continue;
    uitest::PressKey(target, VK_RETURN);
    uitest::PressKey(target, VK_ESCAPE);
  }
  ASSERT_TRUE(Barrier(dialog));
  EXPECT_TRUE(IsWindow(dialog));
  EXPECT_TRUE(gvt::HasStyle(dialog, WS_VISIBLE));
  EXPECT_FALSE(anzeiger.AbbruchGewuenscht());
}

// Closed from outside: the thread ends, every later call is ignored and the
// cancel state still answers.
TEST_F(FortschrittAnzeigerTest, AnIndicatorWhoseDialogIsGoneIgnoresEveryCall) {
  for (bool throughFrame : {false, true}) {
    SCOPED_TRACE(throughFrame ? "the hidden frame closed" : "close code posted from outside");
    auto anzeiger = std::make_unique<CFortschrittAnzeiger2>(true);
    HWND dialog = Dialog(*anzeiger);
    ASSERT_NE(dialog, nullptr);
    anzeiger->AufDenSchirm();
    gvt::ClickCancel(dialog);
    const DWORD threadId = GetWindowThreadProcessId(dialog, nullptr);
    HANDLE thread = OpenThread(SYNCHRONIZE, FALSE, threadId);
    ASSERT_NE(thread, nullptr);
    if (throughFrame)
      PostMessageW(GetWindow(dialog, GW_OWNER), WM_CLOSE, 0, 0);
    else
      PostMessageW(dialog, WM_FORTSCHRITT, 0, 0);
    EXPECT_EQ(WaitForSingleObject(thread, 5000), WAIT_OBJECT_0) << "the thread ends with its dialog";
    CloseHandle(thread);
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Dialog(*anzeiger), nullptr);
    anzeiger->AufDenSchirm();
    anzeiger->Beschriftung(L"late");
    anzeiger->BereichIst(5, 6);
    anzeiger->Fortschritt(3);
    ++*anzeiger;
    anzeiger->Infotext(L"late");
    anzeiger->AbbruchMoeglich(false);
    anzeiger->Verschwinden();
    EXPECT_TRUE(anzeiger->AbbruchGewuenscht());
    const ULONGLONG start = GetTickCount64();
    anzeiger.reset();
    EXPECT_LT(GetTickCount64() - start, 2000u) << "nothing left to wait for";
  }
}

struct LanguageCase {
  LANGID language;
  const wchar_t* caption;
  const wchar_t* button;
};

TEST_F(FortschrittAnzeigerTest, TheDialogComesInFourLanguages) {
  const LanguageCase cases[] = {
      {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"Processing...", L"Cancel"},
      {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Ihr Auftrag wird bearbeitet...", L"Vorgang abbrechen"},
      {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), L"Ihr Auftrag wird bearbeitet...", L"Cancelar"},
      {MAKELANGID(LANG_CHINESE, SUBLANG_CHINESE_SIMPLIFIED), L"Processing...", L"\x53D6\x6D88"},
  };
  for (const LanguageCase& c : cases) {
    gvt::LanguageScope language(c.language);
    CFortschrittAnzeiger2 anzeiger(true);
    HWND dialog = Dialog(anzeiger);
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(gvt::ControlText(dialog, gvt::kCaption), c.caption);
    EXPECT_EQ(gvt::ControlText(dialog, gvt::kCancel), c.button);
  }
}

// The dialog as it appears: the bar filled to its position, the cancel
// button under it.
TEST_F(FortschrittAnzeigerTest, TheShownDialogDrawsItsBarToThePosition) {
  CFortschrittAnzeiger2 anzeiger(true);
  HWND dialog = Dialog(anzeiger);
  ASSERT_NE(dialog, nullptr);
  anzeiger.Beschriftung(L"Evaluating measurements");
  anzeiger.Infotext(L"Measurement 37 of 74");
  anzeiger.BereichIst(74);
  anzeiger.Fortschritt(37);
  anzeiger.AufDenSchirm();
  ASSERT_TRUE(Barrier(dialog));
  RECT window{};
  GetWindowRect(dialog, &window);
  DibCanvas canvas(window.right - window.left, window.bottom - window.top, RGB(255, 0, 255));
  PrintWindowWithChildren(dialog, canvas.dc.m_hDC);
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-progress-dialog.png"));

  RECT bar{};
  GetWindowRect(GetDlgItem(dialog, gvt::kBar), &bar);
  OffsetRect(&bar, -window.left, -window.top);
  const int width = bar.right - bar.left;
  const int middle = (bar.top + bar.bottom) / 2;
  // Left of the position the bar is filled, right of it empty: the colours differ.
  const COLORREF filled = canvas.Pixel(bar.left + width / 4, middle);
  const COLORREF empty = canvas.Pixel(bar.left + 3 * width / 4, middle);
  EXPECT_NE(filled, empty);
  EXPECT_NE(filled, RGB(255, 0, 255)) << "the bar was drawn";
  EXPECT_NE(empty, RGB(255, 0, 255));
  EXPECT_EQ(canvas.Pixel(bar.left + width / 8, middle), filled);
  // Text in the caption label.
  RECT label{};
  GetWindowRect(GetDlgItem(dialog, gvt::kCaption), &label);
  OffsetRect(&label, -window.left, -window.top);
  const COLORREF background = canvas.Pixel(label.right - 2, label.bottom - 2);
  EXPECT_GT(canvas.CountOther(label.left, label.top, label.right, label.bottom, background), 20);
  // The information text below the bar.
  RECT info{};
  GetWindowRect(GetDlgItem(dialog, gvt::kInfo), &info);
  OffsetRect(&info, -window.left, -window.top);
  EXPECT_GT(canvas.CountOther(info.left, info.top, info.left + 40, info.top + 10, background), 10);
}

// ---------------------------------------------------------------- stress

int CountProcessThreads() {
  HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
  if (snapshot == INVALID_HANDLE_VALUE)
    return -1;
  THREADENTRY32 entry{sizeof(entry)};
  int count = 0;
  for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry))
    count += entry.th32OwnerProcessID == GetCurrentProcessId();
  CloseHandle(snapshot);
  return count;
}

int CountProcessWindows() {
  int count = 0;
  EnumWindows(
      [](HWND window, LPARAM counter) -> BOOL {
        DWORD process = 0;
        GetWindowThreadProcessId(window, &process);
        if (process == GetCurrentProcessId())
          ++*reinterpret_cast<int*>(counter);
        return TRUE;
      },
      reinterpret_cast<LPARAM>(&count));
  return count;
}

// One short job with a cancel or an outside close at a random moment.
void ShortJob(std::mt19937& random) {
  CFortschrittAnzeiger2 anzeiger(random() % 2 == 0);
  HWND dialog = Dialog(anzeiger);
  const int steps = static_cast<int>(random() % 20);
  const int cancelAt = static_cast<int>(random() % 25);
  const int closeAt = static_cast<int>(random() % 40);
  const bool showFirst = random() % 4 != 0;
  anzeiger.Beschriftung(L"Stress");
  anzeiger.BereichIst(steps);
  if (showFirst)
    anzeiger.AufDenSchirm();
  for (int i = 0; i < steps; ++i) {
    if (i == cancelAt && dialog)
      PostMessageW(dialog, WM_COMMAND, MAKEWPARAM(gvt::kCancel, BN_CLICKED), 0);
    if (i == closeAt && dialog)
      PostMessageW(i % 2 ? dialog : GetWindow(dialog, GW_OWNER), i % 2 ? WM_FORTSCHRITT : WM_CLOSE, 0, 0);
    anzeiger.Fortschritt(i);
    anzeiger.Infotext(L"step");
    if (anzeiger.AbbruchGewuenscht())
      break;
    if (i == steps / 2)
      anzeiger.Verschwinden();
  }
}

TEST(FortschrittAnzeigerStress, ShortJobsInARowAndOnTwoThreadsLeaveNothingBehind) {
  // A first indicator, so that what the system starts once is there before counting.
  { CFortschrittAnzeiger2 warmUp(true); }
  const int threadsBefore = CountProcessThreads();
  const int windowsBefore = CountProcessWindows();
  const HINSTANCE resourceBefore = AfxGetResourceHandle();

  std::mt19937 random(20261217);
  for (int job = 0; job < 200; ++job)
    ShortJob(random);

  std::vector<std::thread> workers;
  for (unsigned seed : {1u, 2u}) {
    workers.emplace_back([seed] {
      std::mt19937 own(seed);
      for (int job = 0; job < 100; ++job)
        ShortJob(own);
    });
  }
  for (std::thread& worker : workers)
    worker.join();

  EXPECT_EQ(CountProcessThreads(), threadsBefore) << "no indicator thread is left";
  EXPECT_EQ(CountProcessWindows(), windowsBefore) << "no dialog or frame is left";
  EXPECT_EQ(AfxGetResourceHandle(), resourceBefore);
}

}  // namespace
