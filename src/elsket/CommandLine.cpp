#include "elsket/CommandLine.h"

#include "dovrane/dovrane.h"

#include <cwctype>

// A token is either everything between a double quote and the next one
// (possibly nothing), or a run of characters up to the next white space. A
// quoted token needs no white space behind it, and a quote inside an
// unquoted token is an ordinary character. A quote that is never closed
// ends the line and its part is dropped.
CCommandLine::CCommandLine(const wchar_t* commandLine) {
  if (!commandLine)
    return;
  const wchar_t* p = commandLine;
  for (;;) {
    while (*p && std::iswspace(*p))
      ++p;
    if (!*p)
      break;
    if (*p == L'"') {
      const wchar_t* begin = p + 1;
      const wchar_t* close = wcschr(begin, L'"');
      if (!close)
        break;
      Add(CString(begin, static_cast<int>(close - begin)));
      p = close + 1;
    } else {
      const wchar_t* begin = p;
      while (*p && !std::iswspace(*p))
        ++p;
      Add(CString(begin, static_cast<int>(p - begin)));
      if (*p)
        ++p;  // the white space that ended the token
    }
  }
}

CCommandLine::~CCommandLine() { RemoveAll(); }
