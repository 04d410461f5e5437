// The output window: the line rules of its store, the list box that follows
// the store (also for texts of other threads), its commands and its file.
#include <gtest/gtest.h>

#include <framework/framework.h>

#include <string>
#include <thread>
#include <vector>

#include "gervanti/gervanti.h"
#include "support/DibCanvas.h"
#include "support/TempFolder.h"
#include "GervantiTestSupport.h"
#include "support/TextBytes.h"
#include "support/UiTestHelpers.h"

namespace {

using Lines = std::vector<std::wstring>;

// The window with its store, list box and file choice open to the tests.
class TestOutputDialog : public CPrWinOutputDialog {
public:
  Lines Stored() const {
    Lines lines;
    for (const CString& line : Zeilen())
      lines.emplace_back(line.GetString());
    return lines;
  }
  Lines Listed() const {
    Lines lines;
    if (!m_list.m_hWnd)
      return lines;
    CString line;
    for (int i = 0; i < m_list.GetCount(); ++i) {
      m_list.GetText(i, line);
      lines.emplace_back(line.GetString());
    }
    return lines;
  }
  bool Open() const { return m_open; }
  bool Unfinished() const { return m_store.Unfinished(); }
  CListBox& List() { return m_list; }
  void Text(const wchar_t* text) { TextAufnehmen(text, PrWin::General, PrWin::Plain); }
  void Press(int id) { SendMessage(WM_COMMAND, MAKEWPARAM(id, BN_CLICKED), 0); }

  std::wstring chosenPath;  // empty: the user cancels
  int asked = 0;

protected:
  bool AskForLogFile(CString& path) override {
    ++asked;
    if (chosenPath.empty())
      return false;
    path = chosenPath.c_str();
    return true;
  }
};

constexpr int kList = 1049;
constexpr int kClear = 1069;
constexpr int kSeparator = 1070;
constexpr int kClipboard = 1071;
constexpr int kSave = 1073;

std::wstring Numbered(int i) {
  wchar_t text[32];
  _snwprintf(text, 32, L"line %d", i);
  return text;
}

std::wstring ClipboardText() {
  std::wstring text;
  if (!OpenClipboard(nullptr))
    return text;
  if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
    if (const auto* chars = static_cast<const wchar_t*>(GlobalLock(data))) {
      text = chars;
      GlobalUnlock(data);
    }
  }
  CloseClipboard();
  return text;
}

struct TextCase {
  const char* name;
  std::vector<const wchar_t*> texts;
  Lines lines;
  bool unfinished;
};

const TextCase kTextCases[] = {
    {"a text continues the unfinished line", {L"abc", L"def\n"}, {L"abcdef"}, false},
    {"a leading line feed ends in a blank line", {L"\nabc"}, {L" ", L"abc"}, true},
    {"line feeds in a run separate like one", {L"a\n\nb\n"}, {L"a", L"b"}, false},
    {"an empty text after a complete line", {L"x\n", L""}, {L"x", L""}, true},
    {"an empty text after an unfinished line", {L"x", L""}, {L"x"}, true},
    {"a lone line feed then a line", {L"\n", L"abc\n"}, {L" ", L"abc"}, false},
    {"the same in one text", {L"\nabc\n"}, {L" ", L"abc"}, false},
    {"a line feed ends an unfinished line with a blank", {L"abc", L"\n"}, {L"abc ", L""}, true},
    {"texts without line feeds join", {L"a", L"b", L"c"}, {L"abc"}, true},
    {"several lines at once", {L"one\ntwo\nthree"}, {L"one", L"two", L"three"}, true},
};

TEST(PrWinOutputDialogTest, TextsFollowTheLineRulesWithTheWindowClosedOrOpen) {
  for (bool open : {false, true}) {
    for (const TextCase& c : kTextCases) {
      SCOPED_TRACE(std::string(c.name) + (open ? " (open)" : " (closed)"));
      TestOutputDialog dialog;
      if (open)
        dialog.AufDenSchirm();
      ASSERT_EQ(dialog.Open(), open);
      for (const wchar_t* text : c.texts)
        dialog.Text(text);
      EXPECT_EQ(dialog.Stored(), c.lines);
      EXPECT_EQ(dialog.Unfinished(), c.unfinished);
      if (open) {
        EXPECT_EQ(dialog.Listed(), c.lines);
      }
    }
  }
}

TEST(PrWinOutputDialogTest, StoreAndListKeepTheLast1201Lines) {
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  for (int i = 1; i <= 1300; ++i)
    dialog.Text((Numbered(i) + L"\n").c_str());
  const Lines stored = dialog.Stored();
  ASSERT_EQ(stored.size(), 1201u);
  EXPECT_EQ(stored.front(), Numbered(100));
  EXPECT_EQ(stored.back(), Numbered(1300));
  EXPECT_EQ(dialog.Listed(), stored);
  EXPECT_EQ(dialog.List().GetTopIndex(), 1201 - 10) << "the last ten lines are in view";
  // An unfinished line counts as the 1201st; its continuation removes nothing.
  dialog.Text(L"tail");
  dialog.Text(L" end\n");
  EXPECT_EQ(dialog.Stored().size(), 1201u);
  EXPECT_EQ(dialog.Stored().back(), L"tail end");
  EXPECT_EQ(dialog.Listed(), dialog.Stored());
}

TEST(PrWinOutputDialogTest, TextsArrivingWhileClosedAppearWhenOpened) {
  TestOutputDialog dialog;
  dialog.Text(L"before\n");
  dialog.AufDenSchirm();
  dialog.Text(L"open and unfinished");
  dialog.FensterSchliessen();
  EXPECT_FALSE(dialog.Open());
  dialog.Text(L", continued while closed\nlast\n");
  dialog.AufDenSchirm();
  const Lines expected = {L"before", L"open and unfinished, continued while closed", L"last"};
  EXPECT_EQ(dialog.Listed(), expected);
  // Close and Escape close the window; the lines stay.
  dialog.Press(IDOK);
  EXPECT_FALSE(dialog.Open());
  EXPECT_EQ(dialog.m_hWnd, nullptr);
  dialog.AufDenSchirm();
  dialog.SendMessage(WM_COMMAND, IDCANCEL, 0);
  EXPECT_FALSE(dialog.Open());
  EXPECT_EQ(dialog.Stored(), expected);
}

TEST(PrWinOutputDialogTest, SeparatorEndsAnUnfinishedLineAndClearEmptiesEverything) {
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  dialog.Text(L"abc");
  dialog.Press(kSeparator);
  const std::wstring dashes(74, L'\x2014');
  EXPECT_EQ(dialog.Stored(), (Lines{L"abc ", dashes}));
  EXPECT_EQ(dialog.Listed(), dialog.Stored());
  EXPECT_FALSE(dialog.Unfinished());
  dialog.Text(L"open");
  dialog.Press(kClear);
  EXPECT_TRUE(dialog.Stored().empty());
  EXPECT_TRUE(dialog.Listed().empty());
  EXPECT_FALSE(dialog.Unfinished());
  dialog.Text(L"new\n");
  EXPECT_EQ(dialog.Listed(), Lines{L"new"});
}

TEST(PrWinOutputDialogTest, CopyTakesTheSelectedLinesOrAll) {
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  dialog.Text(L"one\ntwo\nthree\nfour\nfive\n");
  dialog.Press(kClipboard);
  EXPECT_EQ(ClipboardText(), L"one\r\ntwo\r\nthree\r\nfour\r\nfive\r\n");
  for (int index : {4, 0, 2})
    dialog.List().SetSel(index, TRUE);
  dialog.Press(kClipboard);
  EXPECT_EQ(ClipboardText(), L"one\r\nthree\r\nfive\r\n");
}

TEST(PrWinOutputDialogTest, TheLogIsUtf8WithMarkAndCrLf) {
  testsupport::TempFolder folder;
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  dialog.Text(L"x\n\x00FC\n");
  dialog.Press(kSave);
  EXPECT_EQ(dialog.asked, 1) << "cancelled: nothing written";
  dialog.chosenPath = folder / L"Output-Log.txt";
  dialog.Press(kSave);
  const testsupport::Bytes expected = {0xEF, 0xBB, 0xBF, 0x78, 0x0D, 0x0A, 0xC3, 0xBC, 0x0D, 0x0A};
  EXPECT_EQ(testsupport::ReadFileBytes(dialog.chosenPath), expected);
}

TEST(PrWinOutputDialogTest, AnUnwritablePathShowsTheFileErrorAndChangesNothing) {
  testsupport::TempFolder folder;
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  dialog.Text(L"kept\n");
  dialog.chosenPath = folder / L"missing\\Output-Log.txt";
  AfxSetMessageBoxSuppressed(true);
  dialog.Press(kSave);
  AfxSetMessageBoxSuppressed(false);
  EXPECT_NE(std::wstring(AfxGetLastMessageBoxText().GetString()).find(dialog.chosenPath), std::wstring::npos)
      << AfxGetLastMessageBoxText().GetString();
  EXPECT_TRUE(AfxGetLastMessageBoxType() & MB_ICONERROR);
  EXPECT_EQ(GetFileAttributesW(dialog.chosenPath.c_str()), INVALID_FILE_ATTRIBUTES);
  EXPECT_EQ(dialog.Stored(), Lines{L"kept"});
  EXPECT_EQ(dialog.Listed(), Lines{L"kept"});
}

TEST(PrWinOutputDialogTest, TheListFollowsTheWindowsSizeAndTheButtonsTheirEdges) {
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  ASSERT_TRUE(dialog.Open());
  EXPECT_TRUE(dialog.GetExStyle() & WS_EX_TOOLWINDOW);
  EXPECT_EQ(uitest::WindowText(dialog.m_hWnd), L"Output Window");
  auto rectOf = [&](int id) {
    CRect rect;
    ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, id), &rect);
    dialog.ScreenToClient(&rect);
    return rect;
  };
  CRect window;
  dialog.GetWindowRect(&window);
  const CRect list = rectOf(kList), clear = rectOf(kClear), close = rectOf(IDOK);
  dialog.SetWindowPos(nullptr, 0, 0, window.Width() + 100, window.Height() + 50, SWP_NOMOVE | SWP_NOZORDER);
  EXPECT_EQ(rectOf(kList).Width(), list.Width() + 100);
  EXPECT_EQ(rectOf(kList).Height(), list.Height() + 50);
  EXPECT_EQ(rectOf(kClear).TopLeft(), clear.TopLeft() + CPoint(0, 50));
  EXPECT_EQ(rectOf(IDOK).TopLeft(), close.TopLeft() + CPoint(100, 50));
  MINMAXINFO limits{};
  dialog.SendMessage(WM_GETMINMAXINFO, 0, reinterpret_cast<LPARAM>(&limits));
  EXPECT_EQ(limits.ptMinTrackSize.x, window.Width());
  EXPECT_EQ(limits.ptMinTrackSize.y, window.Height());
}

// The window as it appears, with a selected line drawn highlighted.
TEST(PrWinOutputDialogTest, TheWindowShowsItsLines) {
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  for (int i = 1; i <= 12; ++i)
    dialog.Text((L"Archive " + std::to_wstring(i) + L" loaded: 25 measurements\n").c_str());
  dialog.Text(L"Evaluation finished with 2 warnings\n");
  dialog.List().SetSel(12, TRUE);
  dialog.UpdateWindow();
  CRect window;
  dialog.GetWindowRect(&window);
  DibCanvas canvas(window.Width(), window.Height(), RGB(255, 0, 255));
  PrintWindowWithChildren(dialog.m_hWnd, canvas.dc.m_hDC);
  EXPECT_TRUE(gvt::SavePicture(canvas.Bitmap(), L"gervanti-output-window.png"));

  CRect list;
  ::GetWindowRect(::GetDlgItem(dialog.m_hWnd, kList), &list);
  list.OffsetRect(-window.left, -window.top);
  const COLORREF highlight = GetSysColor(COLOR_HIGHLIGHT);
  EXPECT_GT(canvas.CountOther(list.left + 2, list.top + 2, list.right - 20, list.bottom - 2, GetSysColor(COLOR_WINDOW)), 200)
      << "text and the selection are drawn";
  const int other = canvas.CountOther(list.left + 2, list.top + 2, list.right - 20, list.bottom - 2, highlight);
  const int all = (list.Width() - 22) * (list.Height() - 4);
  EXPECT_GT(all - other, 100) << "the selected line is highlighted";
}

// ---------------------------------------------------------------- threads

// Four writers through the installed output handler, while the window's
// thread does not look at its messages: no writer waits for it, each
// writer's lines keep their order, and the list box catches up afterwards.
TEST(PrWinOutputDialogTest, FourThreadsWriteThroughTheOutputHandler) {
  TestOutputDialog dialog;
  dialog.AufDenSchirm();
  PrWin::OutputHandler previous = PrWin::InstallOutputHandler(
      [&dialog](PrWin::Category category, PrWin::Style style, const wchar_t* text) {
        dialog.TextAufnehmen(text, category, style);
      });
  constexpr int kWriters = 4;
  constexpr int kPerWriter = 10000;
  std::vector<std::thread> writers;
  HANDLE finished[kWriters];
  for (int w = 0; w < kWriters; ++w) {
    finished[w] = CreateEventW(nullptr, TRUE, FALSE, nullptr);
    writers.emplace_back([w, event = finished[w]] {
      for (int i = 0; i < kPerWriter; ++i)
        PrWin::Output(PrWin::General, L"T%d %05d\n", w, i);
      SetEvent(event);
    });
  }
  // Not a message of this thread is handled meanwhile.
  const DWORD waited = WaitForMultipleObjects(kWriters, finished, TRUE, 120000);
  EXPECT_EQ(waited, WAIT_OBJECT_0) << "a writer waited for the window's thread";
  for (std::thread& writer : writers)
    writer.join();
  for (HANDLE event : finished)
    CloseHandle(event);
  PrWin::InstallOutputHandler(previous);

  const Lines stored = dialog.Stored();
  ASSERT_EQ(stored.size(), 1201u);
  // A writer's lines in the store are the end of its sequence, in order.
  int next[kWriters] = {-1, -1, -1, -1};
  for (const std::wstring& line : stored) {
    int w = -1, i = -1;
    ASSERT_EQ(swscanf(line.c_str(), L"T%d %d", &w, &i), 2) << line;
    ASSERT_TRUE(w >= 0 && w < kWriters);
    if (next[w] >= 0) {
      EXPECT_EQ(i, next[w]) << line;
    }
    next[w] = i + 1;
  }
  for (int w = 0; w < kWriters; ++w)
    EXPECT_TRUE(next[w] == -1 || next[w] == kPerWriter) << w;
  EXPECT_TRUE(uitest::PumpUntil([&] { return dialog.Listed() == stored; }));
  EXPECT_EQ(dialog.List().GetCount(), 1201);
}

}  // namespace
