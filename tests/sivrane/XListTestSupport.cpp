#include "XListTestSupport.h"

#include <gdiplus.h>

namespace xlisttest {

// Started through the DLL's own entry, so that the test program needs no
// import library of it; it stays up until the process ends.
void StartGdiPlus() {
  static bool started = [] {
    HMODULE gdiplus = LoadLibraryW(L"gdiplus.dll");
    if (!gdiplus)
      return false;
    using Startup = Gdiplus::Status(WINAPI*)(ULONG_PTR*, const Gdiplus::GdiplusStartupInput*,
                                             Gdiplus::GdiplusStartupOutput*);
    #pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
    auto startup = reinterpret_cast<Startup>(GetProcAddress(gdiplus, "GdiplusStartup"));
#pragma GCC diagnostic pop
    if (!startup)
      return false;
    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    return startup(&token, &input, nullptr) == Gdiplus::Ok;
  }();
  (void)started;
}

}  // namespace xlisttest
