// The texts of units 9, 10 and 11 in each interface language. The list of
// unit texts keeps the language of its first use, so each language runs in a
// child process of the test program, started in that language.
#include <gtest/gtest.h>

#include <undrava/undrava.h>

#include <string>

#include "TestLanguage.h"
#include "UndravaTestSupport.h"

namespace undravatest {

namespace {

struct LanguageTexts {
  LANGID language;
  const wchar_t* rpm;
  const wchar_t* rev;
  const wchar_t* ord;
};

const LanguageTexts kLanguages[] = {
    {MAKELANGID(LANG_ENGLISH, SUBLANG_ENGLISH_US), L"rpm", L"rev", L"ord"},
    {MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN), L"Upm", L"Umd", L"Ord"},
    {MAKELANGID(LANG_CZECH, SUBLANG_DEFAULT), L"Upm", L"Umd", L"Ord"},
    {MAKELANGID(LANG_HUNGARIAN, SUBLANG_DEFAULT), L"Upm", L"Umd", L"Ord"},
    {MAKELANGID(LANG_ROMANIAN, SUBLANG_DEFAULT), L"Upm", L"Umd", L"Ord"},
    {MAKELANGID(LANG_SPANISH, SUBLANG_SPANISH_MODERN), L"rpm", L"Rev", L"Ord"},
};

// Runs the language child of this test program; its exit code.
DWORD RunLanguageChild(LANGID language) {
  wchar_t program[MAX_PATH];
  GetModuleFileNameW(nullptr, program, MAX_PATH);
  std::wstring command = L"\"" + std::wstring(program) + L"\" --gtest_filter=UnitLanguageChild.* --gtest_brief=1";
  wchar_t value[16];
  swprintf(value, 16, L"%04x", static_cast<unsigned>(language));
  SetEnvironmentVariableW(undravatest::kChildLanguageVariable, value);
  STARTUPINFOW startup{};
  startup.cb = sizeof startup;
  PROCESS_INFORMATION process{};
  const BOOL started =
      CreateProcessW(program, command.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup, &process);
  SetEnvironmentVariableW(undravatest::kChildLanguageVariable, nullptr);
  if (!started)
    return 0xFFFFFFFF;
  DWORD code = 0xFFFFFFFE;
  if (WaitForSingleObject(process.hProcess, 120000) == WAIT_OBJECT_0)
    GetExitCodeProcess(process.hProcess, &code);
  else
    TerminateProcess(process.hProcess, 0xFFFFFFFD);
  CloseHandle(process.hThread);
  CloseHandle(process.hProcess);
  return code;
}

}  // namespace

TEST(UnitLanguage, EveryInterfaceLanguage) {
  for (const LanguageTexts& texts : kLanguages)
    EXPECT_EQ(RunLanguageChild(texts.language), 0u) << "language " << std::hex << texts.language;
}

// Runs only in a child started by the test above.
TEST(UnitLanguageChild, ReadsAndShowsInItsLanguage) {
  const LANGID language = undravatest::ChildLanguage();
  if (language == 0)
    GTEST_SKIP() << "runs in a language child";
  const LanguageTexts* texts = nullptr;
  for (const LanguageTexts& t : kLanguages)
    if (t.language == language)
      texts = &t;
  ASSERT_NE(texts, nullptr);

  EXPECT_EQ(CMeasuringUnit::UnitString(cuRpm), texts->rpm);
  EXPECT_EQ(CMeasuringUnit::UnitString(cuRevolution), texts->rev);
  EXPECT_EQ(CMeasuringUnit::UnitString(cuOrder), texts->ord);
  EXPECT_EQ(CMeasuringUnit(cuRpm, 3).prefixunit(true), CString(L"k") + texts->rpm);

  // Texts written in any interface language read back here.
  MessageRecorder recorder;
  for (const LanguageTexts& written : kLanguages) {
    EXPECT_EQ(CMeasuringUnit(CString(written.rpm)).unit(), cuRpm);
    EXPECT_EQ(CMeasuringUnit(CString(written.rev)).unit(), cuRevolution);
    EXPECT_EQ(CMeasuringUnit(CString(written.ord)).unit(), cuOrder);
  }
  EXPECT_TRUE(recorder.messages.empty());
}

}  // namespace undravatest
