#include "framework/ProcessExit.h"

#include "framework/framework.h"

#include <atomic>

namespace {

std::atomic<AfxExitProcessHandler> g_exitHandler{nullptr};

}  // namespace

void AfxExitProcess(UINT nExitCode) {
  if (AfxExitProcessHandler handler = g_exitHandler.load()) {
    handler(nExitCode);
    return;
  }
  ::ExitProcess(nExitCode);
}

AfxExitProcessHandler AfxSetExitProcessHandler(AfxExitProcessHandler handler) {
  return g_exitHandler.exchange(handler);
}
