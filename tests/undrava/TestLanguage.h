// The interface language the test program runs in, and the variable through
// which a test starts the program again in another language.
#pragma once

#include <windows.h>

namespace undravatest {

inline constexpr const wchar_t* kChildLanguageVariable = L"UNDRAVA_TEST_LANGUAGE";

// The language of a language child, 0 in the main run.
LANGID ChildLanguage();

}  // namespace undravatest
