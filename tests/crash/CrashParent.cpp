// The crash test: starts the child that writes one kind of file in a loop,
// kills it with TerminateProcess after a random delay, and checks what it
// left: the target reads whole with the system's own reader and holds the
// state before the write the child was in or the one that write makes, and
// no temporary file of an earlier writer is left once the child completed a
// write (it is removed then, and never read as the target).
//
//   crash_tests.exe [kind|all] [kills per kind] [--seed S] [--planted]
//
// The delays come from the seed (printed; --seed replays them). --planted
// makes the child's writer write the target in place: then the test passes
// only when it finds a torn target.
#include <framework/FrameworkCore.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "CrashKinds.h"
#include "elsket/AtomicFile.h"
#include "support/TempFolder.h"

namespace {

std::string Narrow(const std::wstring& text) { return std::string(text.begin(), text.end()); }

std::wstring ProgramFolder() {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path, n);
  return folder.substr(0, folder.find_last_of(L"\\/") + 1);
}

std::vector<std::string> ProgressLines(const std::wstring& folder) {
  std::vector<std::string> lines;
  HANDLE h = CreateFileW((folder + L"progress.txt").c_str(), GENERIC_READ,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING, 0, nullptr);
  if (h == INVALID_HANDLE_VALUE)
    return lines;
  std::string text;
  char block[4096];
  DWORD got = 0;
  while (ReadFile(h, block, sizeof block, &got, nullptr) && got > 0)
    text.append(block, got);
  CloseHandle(h);
  for (std::size_t at = 0, end; (end = text.find('\n', at)) != std::string::npos; at = end + 1)
    lines.push_back(text.substr(at, end - at));
  return lines;
}

struct SFigures {
  int kills = 0;
  int failures = 0;
  int midWrite = 0;  // kills that left the state before the write
  int leftovers = 0;  // temporary files the killed child left
  int repaired = 0;
  int resets = 0;
  int writes = 0;  // writes the children completed
  int startRetries = 0;
};

class CCrashRun {
public:
  CCrashRun(crash::CKind& kind, unsigned seed, bool planted) : m_kind(kind), m_random(seed), m_planted(planted) {}

  // True when the run went as expected: no fault found, or with the
  // planted fault one found.
  bool Run(int kills) {
    const std::wstring folder = m_folder.Path();
    if (!Prepare()) {
      std::printf("%s: the first state cannot be laid\n", m_kind.Name());
      return false;
    }
    for (int i = 1; i <= kills; ++i) {
      std::string why;
      m_targetFault = false;
      if (!KillOnce(i, why)) {
        ++m_figures.failures;
        std::printf("%s: FAULT at kill %d (seed %u, delay %d ms): %s\n", m_kind.Name(), i, m_seed, m_delay,
                    why.c_str());
        std::fflush(stdout);
        // With the planted fault only a torn or lost target counts.
        if (m_planted && m_targetFault)
          break;
        if (!Prepare())
          return false;
      }
    }
    m_figures.repaired = m_kind.repaired;
    std::printf("%s: %d kills, %d failures; %d writes completed, %d kills left the state before the write, "
                "%d temporary files left by the killed writer (removed by the next), %d torn tails cut off, "
                "%d starts from the first state, %d child starts tried again\n",
                m_kind.Name(), m_figures.kills, m_figures.failures, m_figures.writes, m_figures.midWrite,
                m_figures.leftovers, m_figures.repaired, m_figures.resets, m_figures.startRetries);
    if (m_planted) {
      if (m_figures.failures == 0)
        std::printf("%s: the planted fault was NOT found in %d kills\n", m_kind.Name(), m_figures.kills);
      else
        std::printf("%s: the planted fault was found\n", m_kind.Name());
      return m_targetFault;
    }
    return m_figures.failures == 0;
  }

  void Seed(unsigned seed) { m_seed = seed; }

private:
  bool Prepare() {
    wchar_t cwd[MAX_PATH];
    GetCurrentDirectoryW(MAX_PATH, cwd);
    const bool ok = m_kind.Prepare(m_folder.Path());
    SetCurrentDirectoryW(cwd);
    m_state = 0;
    ++m_figures.resets;
    return ok;
  }

  bool KillOnce(int i, std::string& why) {
    const std::wstring folder = m_folder.Path();
    const std::string name = m_kind.Name();
    std::wstring command = L"\"" + ProgramFolder() + L"crash_child.exe\" " + std::wstring(name.begin(), name.end()) +
                           L" \"" + folder.substr(0, folder.size() - 1) + L"\" " + std::to_wstring(m_state + 1) +
                           (m_planted ? L" --planted" : L"");
    PROCESS_INFORMATION child{};
    const bool ready = StartReady(command, child, why);
    if (!child.hProcess)
      return false;
    ++m_figures.kills;
    m_delay = static_cast<int>(m_random() % static_cast<unsigned>(m_kind.KillWindowMs()));
    if (ready)
      Sleep(static_cast<DWORD>(m_delay));
    TerminateProcess(child.hProcess, 9);
    WaitForSingleObject(child.hProcess, INFINITE);
    CloseHandle(child.hThread);
    CloseHandle(child.hProcess);
    Settle();

    int completed = m_state;
    bool wrote = false;
    for (const std::string& line : ProgressLines(folder)) {
      if (line.rfind("done ", 0) == 0) {
        completed = std::atoi(line.c_str() + 5);
        wrote = true;
      } else if (line.rfind("failed", 0) == 0) {
        why = "the child's writer reported a failure: " + line;
        return false;
      }
    }
    if (!ready)
      return false;
    m_figures.writes += completed - m_state;
    if (!CheckLeftovers(child.dwProcessId, wrote, why))
      return false;
    m_targetFault = true;
    const int held = m_kind.Identify(folder, why);
    if (held < 0) {
      why = "torn target after completed state " + std::to_string(completed) + ": " + why;
      return false;
    }
    if (held != completed && !(held == completed + 1 && completed < m_kind.Cycle())) {
      why = "the target holds state " + std::to_string(held) + ", the child had completed " +
            std::to_string(completed) + (held < completed ? " (a completed write was lost)" : "");
      return false;
    }
    if (held == completed && completed < m_kind.Cycle())
      ++m_figures.midWrite;
    m_state = held;
    if (m_state >= m_kind.Cycle())
      return Prepare() || (m_targetFault = false, why = "the first state cannot be laid again", false);
    m_targetFault = false;
    (void)i;
    return true;
  }

  // Under Wine the wait for a killed process returns before the system
  // call it was in has returned: a write of many megabytes goes on for a
  // while (on Windows the process has ended by then). What that call still
  // does belongs to the kill, so the files are looked at once nothing in
  // the target's folder has changed for a while.
  void Settle() {
    const std::wstring target = m_kind.Target(m_folder.Path());
    const std::wstring dir = target.substr(0, target.find_last_of(L'\\') + 1);
    const auto snapshot = [&] {
      std::vector<std::pair<std::wstring, ULONGLONG>> files;
      WIN32_FIND_DATAW found;
      HANDLE find = FindFirstFileW((dir + L"*").c_str(), &found);
      if (find == INVALID_HANDLE_VALUE)
        return files;
      do
        files.emplace_back(found.cFileName, (static_cast<ULONGLONG>(found.nFileSizeHigh) << 32) | found.nFileSizeLow);
      while (FindNextFileW(find, &found));
      FindClose(find);
      return files;
    };
    auto before = snapshot();
    for (int round = 0; round < 100; ++round) {
      Sleep(30);
      auto now = snapshot();
      if (now == before)
        return;
      before = std::move(now);
    }
  }

  // Starts the child and waits until it is set up. Under Wine on a busy
  // machine a start now and then fails (ERROR_INTERNAL_ERROR, or a system
  // library that fails to initialise in the child) and works when tried
  // again; the child writes nothing before it is ready, so it is tried
  // again. False with the reason when it never got ready; child holds the
  // process when it was started.
  bool StartReady(std::wstring& command, PROCESS_INFORMATION& child, std::string& why) {
    const std::wstring folder = m_folder.Path();
    for (int attempt = 0; attempt < 5; ++attempt) {
      if (attempt > 0) {
        ++m_figures.startRetries;
        Sleep(200);
      }
      DeleteFileW((folder + L"progress.txt").c_str());
      STARTUPINFOW startup{};
      startup.cb = sizeof startup;
      child = PROCESS_INFORMATION{};
      if (!CreateProcessW(nullptr, command.data(), nullptr, nullptr, FALSE, 0, nullptr, folder.c_str(), &startup,
                          &child)) {
        why = "the child does not start (" + std::to_string(GetLastError()) + ")";
        child = PROCESS_INFORMATION{};
        continue;
      }
      bool ended = false;
      for (int waited = 0; waited < 60000 && !ended; waited += 2) {
        for (const std::string& line : ProgressLines(folder)) {
          if (line == "ready")
            return true;
          if (line.rfind("failed", 0) == 0) {
            why = "the child could not set up its writer";
            return false;
          }
        }
        ended = WaitForSingleObject(child.hProcess, 2) == WAIT_OBJECT_0;
      }
      DWORD code = 0;
      GetExitCodeProcess(child.hProcess, &code);
      why = ended ? "the child ended before it was ready (" + std::to_string(code) + ")" : "the child was never ready";
      TerminateProcess(child.hProcess, 9);
      WaitForSingleObject(child.hProcess, INFINITE);
      CloseHandle(child.hThread);
      CloseHandle(child.hProcess);
      child = PROCESS_INFORMATION{};
    }
    return false;
  }

  // Temporary files beside the target: only the killed child's may be
  // there once it completed a write; before that, also its predecessor's.
  bool CheckLeftovers(DWORD childPid, bool wrote, std::string& why) {
    const std::wstring target = m_kind.Target(m_folder.Path());
    const std::size_t slash = target.find_last_of(L'\\');
    const std::wstring dir = target.substr(0, slash + 1), name = target.substr(slash + 1);
    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW((dir + L"*").c_str(), &found);
    if (find == INVALID_HANDLE_VALUE)
      return true;
    bool ok = true;
    do {
      DWORD writer = 0;
      if (!FileIO::CAtomicFile::IsTemporaryOf(name.c_str(), found.cFileName, &writer))
        continue;
      if (writer == childPid) {
        ++m_figures.leftovers;
      } else if (wrote || writer != m_previousChild) {
        why = "the temporary file " + Narrow(found.cFileName) + " of an earlier writer was not removed";
        ok = false;
      }
    } while (FindNextFileW(find, &found));
    FindClose(find);
    m_previousChild = childPid;
    return ok;
  }

  crash::CKind& m_kind;
  std::mt19937 m_random;
  unsigned m_seed = 0;
  bool m_planted;
  testsupport::TempFolder m_folder;
  int m_state = 0;
  int m_delay = 0;
  bool m_targetFault = false;
  DWORD m_previousChild = 0;
  SFigures m_figures;
};

}  // namespace

int main(int argc, char** argv) {
  std::string which = argc > 1 ? argv[1] : "all";
  int kills = argc > 2 ? std::atoi(argv[2]) : 20;
  unsigned seed = static_cast<unsigned>(GetTickCount64());
  bool planted = false;
  for (int i = 3; i < argc; ++i) {
    if (std::strcmp(argv[i], "--seed") == 0 && i + 1 < argc)
      seed = static_cast<unsigned>(std::strtoul(argv[++i], nullptr, 10));
    else if (std::strcmp(argv[i], "--planted") == 0)
      planted = true;
  }
  std::vector<std::string> kinds;
  for (const std::string& name : crash::KindNames())
    if ((which == "all" || which == name) && (!planted || crash::MakeKind(name)->Plantable()))
      kinds.push_back(name);
  if (kinds.empty() || kills <= 0) {
    std::printf("usage: crash_tests [kind|all] [kills] [--seed S] [--planted] (planted: sea, learn, glue); kinds:");
    for (const std::string& name : crash::KindNames())
      std::printf(" %s", name.c_str());
    std::printf("\n");
    return 2;
  }
  std::printf("crash test: seed %u, %d kills per kind%s\n", seed, kills, planted ? ", planted fault" : "");
  std::fflush(stdout);
  int passed = 0, failed = 0;
  for (const std::string& name : kinds) {
    const std::unique_ptr<crash::CKind> kind = crash::MakeKind(name);
    CCrashRun run(*kind, seed, planted);
    run.Seed(seed);
    const ULONGLONG start = GetTickCount64();
    const bool ok = run.Run(kills);
    std::printf("%s: %s in %.1f s\n", name.c_str(), ok ? "passed" : "FAILED", (GetTickCount64() - start) / 1000.0);
    std::fflush(stdout);
    (ok ? passed : failed)++;
  }
  std::printf("%d passed, %d failed\n", passed, failed);
  return failed == 0 ? 0 : 1;
}
