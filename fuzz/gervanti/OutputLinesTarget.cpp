// The output window's line store fed with the texts of messages: bytes 1 to
// 5 of the input separate the steps (1 a text, 2 a line piece, 3 a complete
// line, 4 the separator, 5 clear), every other byte is one character of the
// text. The store never holds more than 1201 lines, no line holds a line
// feed, the line numbers stay consistent, and a text leaves its last line
// unfinished exactly when it does not end with a line feed after a piece.
#include <framework/FrameworkCore.h>

#include <cwchar>

#include "driver/FuzzTarget.h"
#include "gervanti/OutputLines.h"

namespace FuzzOutputLines {

void CheckStore(const CPrWinOutputLines& store) {
  Fuzz::Check(store.Count() <= CPrWinOutputLines::kMaxLines, "more than 1201 lines stored");
  Fuzz::Check(store.End() == store.First() + static_cast<unsigned long long>(store.Count()), "numbers disagree");
  Fuzz::Check(store.ChangedFrom() <= store.End(), "a change beyond the stored lines");
  const CStringList& lines = store.Lines();
  for (POSITION pos = lines.GetHeadPosition(); pos;) {
    const CString& line = lines.GetNext(pos);
    Fuzz::Check(wmemchr(line.GetString(), L'\n', static_cast<size_t>(line.GetLength())) == nullptr,
                "a stored line holds a line feed");
  }
}

void Apply(CPrWinOutputLines& store, int kind, const CString& text) {
  switch (kind) {
    case 1: {
      store.Text(text);
      bool piece = false;
      for (int i = 0; i < text.GetLength(); ++i)
        piece |= text[i] != L'\n';
      const bool endsComplete = piece && text[text.GetLength() - 1] == L'\n';
      Fuzz::Check(store.Unfinished() == !endsComplete, "the unfinished flag disagrees with the text");
      Fuzz::Check(store.Count() > 0, "a text left no line");
      break;
    }
    case 2:
    case 3: {
      // Pieces as texts give them: without line feeds.
      CString piece = text;
      piece.Replace(L'\n', L' ');
      store.Line(piece, kind == 3);
      Fuzz::Check(store.Unfinished() == (kind == 2), "the unfinished flag disagrees with the line");
      break;
    }
    case 4:
      store.Separator();
      Fuzz::Check(!store.Unfinished() && store.Lines().GetTail().GetLength() == 74, "no separator line");
      break;
    default:
      store.Clear();
      Fuzz::Check(store.Count() == 0 && !store.Unfinished(), "clear left lines");
      break;
  }
  CheckStore(store);
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CPrWinOutputLines store;
  int kind = 1;
  CString text;
  for (std::size_t i = 0; i <= size; ++i) {
    if (i == size || (data[i] >= 1 && data[i] <= 5)) {
      Apply(store, kind, text);
      text.Empty();
      if (i < size)
        kind = data[i];
      continue;
    }
    text += static_cast<wchar_t>(data[i]);
  }
  store.MarkSeen();
  Fuzz::Check(store.ChangedFrom() == store.End(), "seen lines still count as changed");
  return 0;
}

const Fuzz::CRegistration registration("outputlines", FuzzOne, {"\n", "\n\n", "\x01", "\x02", "\x03", "\x04", "\x05"},
                                       8192);

}  // namespace FuzzOutputLines
