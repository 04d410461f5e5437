// Scrolling a text box line by line through a text of 16,000 characters in
// 1,000 lines: every step finds the start of the new first line and copies
// the rest of the text into the shown text. The baseline does the same with
// a plain loop: the line start found with wmemchr from the text's start and
// the rest copied into a CString. One sweep is 999 steps down and one back
// to the top; a sweep of the box must take at most 1.5 times the baseline's.
// Between the two, for the eye: the box's line-start search with the
// baseline's copy.
#include <zandrel/zandrel.h>

#include <cwchar>

#include "BenchHarness.h"

namespace {

using bench::DoNotOptimize;
using bench::Goals;
using bench::Harness;

constexpr int kLines = 1000;

// 1,000 lines of 14 characters and a CR LF each.
CString MakeText() {
  CString text;
  for (int i = 0; i < kLines; ++i) {
    CString line;
    line.Format(L"Line %08d \\n", i);
    text += line;
  }
  return text;
}

// The rest of the text from line k on.
CString RestFromLine(const CString& text, int k) {
  const wchar_t* s = text.GetString();
  const wchar_t* end = s + text.GetLength();
  const wchar_t* at = s;
  for (int n = 0; n < k && at; ++n) {
    at = std::wmemchr(at, L'\n', static_cast<std::size_t>(end - at));
    if (at)
      ++at;
  }
  if (!at)
    at = end;
  return CString(at, static_cast<int>(end - at));
}

}  // namespace

int main() {
  Goals goals("zandrel_text_scrolling");
  CGTextBox box;
  box.SetTextStr(MakeText());
  const CString content = box.TextContent();
  if (content.GetLength() != 16000 || box.NumberOfLines() != kLines + 1)
    goals.Fail("the text is not 16,000 characters in 1,000 lines");

  // The box with one line fitting scrolls to the last line (1,000: the empty
  // one after the last CR LF).
  int steps = 0;
  while (box.TextRollen(1))
    ++steps;
  if (steps != kLines || box.GetTextStr() != RestFromLine(content, kLines))
    goals.Fail("the box did not scroll through every line");
  box.TextRollen(2);

  CString shown;
  Harness harness(25, 1);
  const auto results = harness.RunInTurn({
      {"wmemchr line start and copy",
       [&] {
         for (int k = 1; k <= kLines; ++k) {
           shown = RestFromLine(content, k);
           DoNotOptimize(&shown);
         }
         shown = RestFromLine(content, 0);
         DoNotOptimize(&shown);
       }},
      {"LineStart and copy",
       [&] {
         for (int k = 1; k <= kLines; ++k) {
           const int start = CGTextBox::LineStart(content, k);
           shown = CString(content.GetString() + start, content.GetLength() - start);
           DoNotOptimize(&shown);
         }
         shown = content;
         DoNotOptimize(&shown);
       }},
      {"TextRollen steps",
       [&] {
         for (int k = 1; k <= kLines; ++k)
           box.TextRollen(1);
         box.TextRollen(2);
         DoNotOptimize(&box);
       }},
  });
  harness.Print();
  if (box.GetTextStr() != content)
    goals.Fail("the box did not return to the top");
  goals.AtMost("one TextRollen step / wmemchr and copy", results[2].medianNs / results[0].medianNs, 1.5);
  return goals.Finish();
}
