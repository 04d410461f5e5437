// Programming errors of the library's callers are reported by assertion texts
// that hold in every build: they go to the debugger's output and to a handler
// that tests install to see them.
#pragma once

#include <framework/FrameworkCore.h>

#include <functional>

namespace Wessamir {

WESSAMIR_API void ReportAssertion(const wchar_t* text);
// Installs the receiver of the assertion texts; an empty one restores the
// debugger output alone.
WESSAMIR_API void SetAssertionHandler(std::function<void(const wchar_t*)> handler);

}  // namespace Wessamir

#define WESSAMIR_WIDE_TEXT2(text) L##text
#define WESSAMIR_WIDE_TEXT(text) WESSAMIR_WIDE_TEXT2(text)
#define WESSAMIR_ASSERT(condition)                                    \
  do {                                                                \
    if (!(condition))                                                 \
      ::Wessamir::ReportAssertion(WESSAMIR_WIDE_TEXT(#condition));    \
  } while (0)
