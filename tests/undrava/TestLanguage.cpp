// The interface language of the test program: English, unless the program
// was started as a language child (UNDRAVA_TEST_LANGUAGE holds a language id
// in hex). The list of unit texts takes the language of its first use, so the
// language is set before any test runs.
#include <gtest/gtest.h>

#include <framework/FrameworkCore.h>

#include <cwchar>

#include "TestLanguage.h"

namespace undravatest {

LANGID ChildLanguage() {
  wchar_t value[32] = {};
  if (GetEnvironmentVariableW(kChildLanguageVariable, value, 32) == 0)
    return 0;
  return static_cast<LANGID>(std::wcstoul(value, nullptr, 16));
}

namespace {

class LanguageEnvironment : public testing::Environment {
public:
  void SetUp() override {
    const LANGID child = ChildLanguage();
    AfxSetResourceLanguage(child ? child : MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US));
  }
};

testing::Environment* const g_languageEnvironment = testing::AddGlobalTestEnvironment(new LanguageEnvironment);

}  // namespace

}  // namespace undravatest
