// The child of the crash test: writes one kind of file again and again,
// states first..., until it is killed. Each write it completed is told
// through its own progress file ("done n"), after "ready" once it is set up.
//
//   crash_child.exe <kind> <folder without closing backslash> <first state> [--planted]
//
// --planted makes the writer write the target in place (test-only: the
// switch exists in this program alone).
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "CrashKinds.h"

namespace {

HANDLE g_progress = INVALID_HANDLE_VALUE;

// Each line goes to the system at once: a kill loses none that was written.
void Tell(const std::string& line) {
  const std::string text = line + "\n";
  DWORD written = 0;
  WriteFile(g_progress, text.data(), static_cast<DWORD>(text.size()), &written, nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: crash_child <kind> <folder> <first state> [--planted]\n");
    return 2;
  }
  const std::unique_ptr<crash::CKind> kind = crash::MakeKind(argv[1]);
  if (!kind)
    return 2;
  const std::string folderNarrow = argv[2];
  // Given without its closing backslash, which would escape the quote.
  const std::wstring folder = std::wstring(folderNarrow.begin(), folderNarrow.end()) + L"\\";
  const int first = std::atoi(argv[3]);
  const bool planted = argc > 4 && std::strcmp(argv[4], "--planted") == 0;

  g_progress = CreateFileW((folder + L"progress.txt").c_str(), FILE_APPEND_DATA, FILE_SHARE_READ | FILE_SHARE_DELETE,
                           nullptr, CREATE_ALWAYS, 0, nullptr);
  if (g_progress == INVALID_HANDLE_VALUE)
    return 2;
  if (!kind->SetUpWriter(folder) || (planted && !kind->PlantFault())) {
    Tell("failed setup");
    return 3;
  }
  Tell("ready");
  for (int n = first;; ++n) {
    if (n > kind->Cycle()) {
      // The parent starts again from state 0 after the kill.
      Sleep(INFINITE);
    }
    if (!kind->Write(folder, n)) {
      Tell("failed " + std::to_string(n));
      return 3;
    }
    Tell("done " + std::to_string(n));
  }
}
