// The program's entry: the one application object and the framework's
// start; "-version" prints the build and ends at once.
#include <framework/framework.h>

#include <cstdio>

#include <dovrane/BuildInfo.h>

#include "lumetra/LumetraApp.h"

CLumetraApp theApp;

int WINAPI wWinMain(HINSTANCE instance, HINSTANCE previous, LPWSTR commandLine, int show) {
  if (commandLine && wcscmp(commandLine, L"-version") == 0) {
    std::wprintf(L"Lumetra build %ls, revision %d\n", BuildInfo::Datum().GetString(), BuildInfo::Revision());
    return 0;
  }
  return AfxWinMain(instance, previous, commandLine, show);
}
