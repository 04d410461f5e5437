#include "orvanel/archive/ShellOeffnen.h"

#include <shellapi.h>

#include <utility>

namespace {

ShellOeffnenFunktion& Seam() {
  static ShellOeffnenFunktion seam;
  return seam;
}

}  // namespace

bool ShellOeffnen(const wchar_t* verb, const wchar_t* file, const wchar_t* parameters, HWND owner) {
  if (const ShellOeffnenFunktion& seam = Seam())
    return seam(verb, file, parameters, owner);
  const HINSTANCE result = ::ShellExecuteW(owner, verb, file, parameters, nullptr, SW_SHOWNORMAL);
  return reinterpret_cast<INT_PTR>(result) > 32;
}

ShellOeffnenFunktion ShellOeffnenSeamSetzen(ShellOeffnenFunktion seam) {
  return std::exchange(Seam(), std::move(seam));
}
