// The library's own texts in English and German, the resource handle left
// as it was, and work handed to the GUI thread from another thread.
#include <gtest/gtest.h>

#include <yrvenne/CentralMessageService.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "support/UiTestHelpers.h"
#include "tobrekk/tobrekk.h"

namespace libresourcestest {

namespace {

class ResourceLanguage {
public:
  explicit ResourceLanguage(LANGID language) { AfxSetResourceLanguage(language); }
  ~ResourceLanguage() { AfxSetResourceLanguage(0); }
};

TEST(LibResources, TextsComeFromTheLibrarysOwnTable) {
  EXPECT_NE(TobrekkInstanceHandle(), nullptr);
  EXPECT_NE(TobrekkInstanceHandle(), GetModuleHandleW(nullptr));
  const HINSTANCE before = AfxGetResourceHandle();
  {
    const ResourceLanguage english(MAKELANGID(LANG_ENGLISH, SUBLANG_NEUTRAL));
    EXPECT_EQ(LoadLibString(10040), L"%1: not found");
    EXPECT_EQ(LoadLibString(10024), L"Mode");
    EXPECT_EQ(FormatLibString(10040, L"X"), L"X: not found");
    EXPECT_EQ(LoadLibString(3013), L"Track with %d points in %d dimension(s).");
  }
  {
    const ResourceLanguage german(MAKELANGID(LANG_GERMAN, SUBLANG_GERMAN));
    EXPECT_EQ(FormatLibString(10040, L"X"), L"X: nicht gefunden");
    EXPECT_EQ(LoadLibString(10039), L"Priorit\x00E4t");
  }
  // An id the table lacks: empty, and the handle is the one before the call.
  EXPECT_EQ(LoadLibString(10041), L"");
  EXPECT_EQ(FormatLibString(10041, L"X"), L"");
  EXPECT_EQ(AfxGetResourceHandle(), before);
}

TEST(LibResources, TheHandleBeforeTheCallIsRestored) {
  const HINSTANCE before = AfxGetResourceHandle();
  const HINSTANCE other = GetModuleHandleW(L"kernel32.dll");
  AfxSetResourceHandle(other);
  EXPECT_EQ(LoadLibString(10001), L"Value");
  EXPECT_EQ(AfxGetResourceHandle(), other);
  EXPECT_EQ(LoadLibString(9), L"");
  EXPECT_EQ(AfxGetResourceHandle(), other);
  AfxSetResourceHandle(before);
}

TEST(LibResources, WorkFromAnotherThreadRunsOnTheGuiThread) {
  const DWORD gui = GetCurrentThreadId();
  // Without the service, and on the GUI thread itself, the work runs at once.
  EXPECT_EQ(CallOnGuiThread([] { return GetCurrentThreadId(); }), gui);

  CCentralMessageService service;
  EXPECT_EQ(CallOnGuiThread([] { return GetCurrentThreadId(); }), gui);
  std::atomic<bool> done{false};
  DWORD ranOn = 0;
  bool failurePassed = false;
  std::thread worker([&] {
    ranOn = CallOnGuiThread([] { return GetCurrentThreadId(); });
    try {
      CallOnGuiThread([] { throw std::runtime_error("refused"); });
    } catch (const std::runtime_error& e) {
      failurePassed = std::string(e.what()) == "refused";
    }
    done = true;
  });
  EXPECT_TRUE(uitest::PumpUntil([&] { return done.load(); }));
  worker.join();
  EXPECT_EQ(ranOn, gui);
  EXPECT_TRUE(failurePassed);
}

}  // namespace

}  // namespace libresourcestest
