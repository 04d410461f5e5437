#include "wessamir/WessamirAssert.h"

namespace {

std::function<void(const wchar_t*)>& WessamirAssertionHandler() {
  static std::function<void(const wchar_t*)> handler;
  return handler;
}

}  // namespace

namespace Wessamir {

void ReportAssertion(const wchar_t* text) {
  ::OutputDebugStringW(L"Wessamir assertion failed: ");
  ::OutputDebugStringW(text);
  ::OutputDebugStringW(L"\n");
  if (const auto& handler = WessamirAssertionHandler())
    handler(text);
}

void SetAssertionHandler(std::function<void(const wchar_t*)> handler) {
  WessamirAssertionHandler() = std::move(handler);
}

}  // namespace Wessamir
