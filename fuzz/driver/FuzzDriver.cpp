// The fuzz driver: an in-process loop that runs a target's seeds, then
// mutates corpus entries and keeps each input that reaches new coverage.
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <string>
#include <vector>

#include "driver/Coverage.h"
#include "driver/Faults.h"
#include "driver/FuzzTarget.h"
#include "driver/Mutator.h"

namespace Fuzz {

// A static inside a function exists from its first use, so registrations in other source files can
// add to it during static initialization, in whatever order they run. main keeps pointers to the
// entries, so nothing may be added once it has started.
std::vector<TargetInfo>& Registry() {
  static std::vector<TargetInfo> targets;
  return targets;
}

const std::vector<TargetInfo>& Targets() { return Registry(); }

// The name is kept as a pointer and has to outlive the run, as a string literal does.
CRegistration::CRegistration(const char* name, FuzzOneFunction fuzzOne, std::initializer_list<const char*> dictionary,
                             std::size_t maxLength) {
  TargetInfo info{name, fuzzOne, {}, maxLength};
  for (const char* token : dictionary)
    info.dictionary.emplace_back(token);
  Registry().push_back(std::move(info));
}

// The kind "check" is also the word that --expect-fault compares. Report does not return, so
// neither does this.
void Fail(const char* what) { Faults::Report("check", what); }

// Under Wine on Linux the scratch file lies in memory (/dev/shm): a file
// rewritten for every input would otherwise be flushed to the disk each time.
CScratchFile::CScratchFile() {
  wchar_t folder[MAX_PATH];
  const DWORD shm = GetFileAttributesW(L"Z:\\dev\\shm");
  if (shm != INVALID_FILE_ATTRIBUTES && (shm & FILE_ATTRIBUTE_DIRECTORY)) {
    m_path = L"Z:\\dev\\shm\\";
  } else {
    // The path returned ends in a backslash, so a file name can follow directly.
    const DWORD n = GetTempPathW(MAX_PATH, folder);
    m_path.assign(folder, n);
  }
  // Process ids repeat between Wine servers (each prefix has its own), so
  // the name is claimed: created anew, with the next number while another
  // process holds it.
  const std::wstring base = m_path + L"lumetra-fuzz-" + std::to_wstring(GetCurrentProcessId()) + L"-";
  LARGE_INTEGER ticks{};
  QueryPerformanceCounter(&ticks);
  // CREATE_NEW makes test and claim one step: if number 500 is taken, 501 is tried. The empty file
  // left behind holds the name until the destructor deletes it.
  for (auto n = static_cast<unsigned long long>(ticks.QuadPart);; ++n) {
    m_path = base + std::to_wstring(n) + L".bin";
    HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                              nullptr, CREATE_NEW, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (file != INVALID_HANDLE_VALUE) {
      CloseHandle(file);
      return;
    }
    if (GetLastError() != ERROR_FILE_EXISTS)
      return;  // the first write reports it
  }
}

CScratchFile::~CScratchFile() { DeleteFileW(m_path.c_str()); }

// Rewritten in place and cut to the input's length, never truncated to 0
// first (which makes some file systems flush at the close).
const wchar_t* CScratchFile::Write(const std::uint8_t* data, std::size_t size) {
  // The sharing flags admit a reader that still has the file open, if it shares too. OPEN_ALWAYS
  // keeps the old contents and makes the file again if it is gone.
  HANDLE file = CreateFileW(m_path.c_str(), GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                            nullptr, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    Faults::Report("driver", "the scratch file cannot be written");
  DWORD written = 0;
  bool ok = size == 0 || (WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size);
  // The file position stands right after the bytes written, so the file ends there: 100 bytes
  // after an earlier 300 leave 100, and an empty input leaves 0.
  ok = SetEndOfFile(file) && ok;
  CloseHandle(file);
  if (!ok)
    Faults::Report("driver", "the scratch file cannot be written");
  // The path does not change after construction, so the pointer holds as long as the object.
  return m_path.c_str();
}

namespace {

// The defaults are repeated in the text of Usage and have to change together. An empty path means
// the option was not given, and a maxLength of 0 means the target's own limit.
struct Options {
  std::vector<std::string> targets;
  bool all = false;
  bool list = false;
  std::uint64_t runs = 1000000;
  std::uint64_t seed = 1;
  std::wstring corpusRoot;
  std::wstring corpus;
  std::wstring saveCorpus;
  std::wstring artifacts = L".";
  std::size_t maxLength = 0;
  unsigned timeoutMs = 1000;
  std::size_t allocationCapMb = 64;
  bool coverage = true;
  std::string expectFault;
  std::vector<std::wstring> replay;
};

// The -1 has the terminator converted too, so the buffer ends in 0. A text that does not fit in
// 2048 characters gives an empty string.
std::wstring Widen(const char* text) {
  wchar_t wide[2048];
  const int n = MultiByteToWideChar(CP_ACP, 0, text, -1, wide, 2048);
  return n > 0 ? std::wstring(wide) : std::wstring();
}

// Paths from the Linux side ("/work/...") reach Wine's drive Z:.
std::wstring WindowsPath(const char* text) {
  std::wstring path = Widen(text);
  if (!path.empty() && path[0] == L'/')
    path = L"Z:" + path;
  return path;
}

void Usage() {
  std::printf(
      "usage: fuzz_<library> <target>... | --all | --list [options]\n"
      "  --runs N            inputs per target, seeds included (1000000)\n"
      "  --seed N            random seed (1)\n"
      "  --corpus-root DIR   seeds of each target in DIR/<target>/\n"
      "  --corpus DIR        seeds in DIR (one target)\n"
      "  --save-corpus DIR   writes the inputs kept to DIR/<target>/\n"
      "  --artifacts DIR     folder of the reproducers (.)\n"
      "  --max-len N         longest mutated input (the target's own)\n"
      "  --timeout-ms N      an input running longer is a fault (1000)\n"
      "  --alloc-cap-mb N    a larger single allocation is a fault (64)\n"
      "  --no-coverage       mutate the seeds only (no guidance)\n"
      "  --expect-fault KIND success only when that fault is found (crash, timeout, allocation, check)\n"
      "  --replay FILE...    runs each file once\n");
}

bool Parse(int argc, char** argv, Options& options) {
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    // Moves i on, so the outer loop does not take the value for an option. It accepts whatever
    // comes next, even a word that starts with dashes, and ends the program with code 2 when
    // nothing does.
    auto value = [&]() -> const char* {
      if (i + 1 >= argc) {
        std::printf("error: %s needs a value\n", arg.c_str());
        std::exit(2);
      }
      return argv[++i];
    };
    if (arg == "--all") options.all = true;
    else if (arg == "--list") options.list = true;
    else if (arg == "--runs") options.runs = std::strtoull(value(), nullptr, 10);
    else if (arg == "--seed") options.seed = std::strtoull(value(), nullptr, 10);
    else if (arg == "--corpus-root") options.corpusRoot = WindowsPath(value());
    else if (arg == "--corpus") options.corpus = WindowsPath(value());
    else if (arg == "--save-corpus") options.saveCorpus = WindowsPath(value());
    else if (arg == "--artifacts") options.artifacts = WindowsPath(value());
    else if (arg == "--max-len") options.maxLength = std::strtoull(value(), nullptr, 10);
    else if (arg == "--timeout-ms") options.timeoutMs = static_cast<unsigned>(std::strtoul(value(), nullptr, 10));
    else if (arg == "--alloc-cap-mb") options.allocationCapMb = std::strtoull(value(), nullptr, 10);
    else if (arg == "--no-coverage") options.coverage = false;
    else if (arg == "--expect-fault") options.expectFault = value();
    else if (arg == "--replay") {
      // Takes every argument that is left, so options and targets must stand before --replay.
      while (i + 1 < argc)
        options.replay.push_back(WindowsPath(argv[++i]));
    } else if (!arg.empty() && arg[0] != '-') options.targets.push_back(arg);
    else {
      std::printf("error: unknown option %s\n", arg.c_str());
      return false;
    }
  }
  return true;
}

// An empty file counts as read. False means that it could not be opened or came up short, and
// bytes may have been resized by then.
bool ReadFileBytes(const std::wstring& path, Bytes& bytes) {
  HANDLE file = CreateFileW(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return false;
  LARGE_INTEGER size{};
  GetFileSizeEx(file, &size);
  bytes.resize(static_cast<size_t>(size.QuadPart));
  DWORD got = 0;
  const bool ok = bytes.empty() || (ReadFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &got, nullptr) &&
                                    got == bytes.size());
  CloseHandle(file);
  return ok;
}

// The files of a folder in name order, so that every run starts alike.
std::vector<Bytes> ReadFolder(const std::wstring& folder) {
  // A missing folder gives an empty list, not an error; Fuzz then starts from a single empty
  // input.
  std::vector<std::wstring> names;
  WIN32_FIND_DATAW found;
  HANDLE find = FindFirstFileW((folder + L"\\*").c_str(), &found);
  if (find != INVALID_HANDLE_VALUE) {
    do {
      // This also drops the entries "." and "..".
      if (!(found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
        names.emplace_back(found.cFileName);
    } while (FindNextFileW(find, &found));
    FindClose(find);
  }
  std::sort(names.begin(), names.end());
  std::vector<Bytes> files;
  for (const std::wstring& name : names) {
    Bytes bytes;
    if (ReadFileBytes(folder + L"\\" + name, bytes))
      files.push_back(std::move(bytes));
  }
  return files;
}

// Named by the same hash as the reproducers, so an input found again in a later run replaces its
// file instead of adding one. A failed write is passed over and the run goes on.
void SaveEntry(const std::wstring& folder, const Bytes& bytes) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::uint8_t b : bytes)
    hash = (hash ^ b) * 1099511628211ull;
  wchar_t name[32];
  _snwprintf(name, 32, L"%016llx", static_cast<unsigned long long>(hash));
  name[31] = 0;
  HANDLE file = CreateFileW((folder + L"\\" + name).c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS,
                            FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file == INVALID_HANDLE_VALUE)
    return;
  DWORD written = 0;
  if (!bytes.empty())
    WriteFile(file, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
  CloseHandle(file);
}

// Inputs lie at the very end of their pages, before a page that may not be
// touched: a reader that runs past the input faults at the first byte.
class CGuardedInput {
public:
  // The room is rounded up to whole pages: with pages of 4096 bytes, a maxLength of 5000 gives
  // 8192 and 0 gives 4096. One more page follows and is made inaccessible.
  explicit CGuardedInput(std::size_t maxLength) {
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    const std::size_t page = info.dwPageSize;
    m_room = (std::max<std::size_t>(maxLength, 1) + page - 1) / page * page;
    m_base = static_cast<std::uint8_t*>(VirtualAlloc(nullptr, m_room + page, MEM_COMMIT | MEM_RESERVE, PAGE_READWRITE));
    DWORD old = 0;
    if (!m_base || !VirtualProtect(m_base + m_room, page, PAGE_NOACCESS, &old)) {
      std::printf("error: no guarded input buffer\n");
      std::exit(2);
    }
  }
  ~CGuardedInput() { VirtualFree(m_base, 0, MEM_RELEASE); }
  // A copy would release the same pages a second time.
  CGuardedInput(const CGuardedInput&) = delete;
  CGuardedInput& operator=(const CGuardedInput&) = delete;

  // The input must fit the room. With 8192 bytes of room, 100 bytes start at offset 8092; an empty
  // input gets the address of the closed page itself, not null. The next call overwrites the
  // bytes.
  const std::uint8_t* Place(const Bytes& bytes) {
    std::uint8_t* at = m_base + m_room - bytes.size();
    if (!bytes.empty())
      std::memcpy(at, bytes.data(), bytes.size());
    return at;
  }

private:
  std::uint8_t* m_base = nullptr;
  std::size_t m_room = 0;
};

// The counts are cleared just before the call, so that the MergeNew that follows judges this input
// alone. A target must catch the exceptions it expects, since whatever leaves it is reported as a
// fault.
void RunOne(const TargetInfo& target, CGuardedInput& buffer, const Bytes& input) {
  const std::uint8_t* data = buffer.Place(input);
  Coverage::Reset();
  Faults::Begin(data, input.size());
  try {
    target.fuzzOne(data, input.size());
  } catch (const std::exception& error) {
    Faults::Report("exception", error.what());
  } catch (...) {
    // Exceptions thrown as pointers, such as the framework's COleException*, end up here because
    // they are not a std::exception.
    Faults::Report("exception", "an exception the target does not expect");
  }
  Faults::Finish();
}

const TargetInfo* Find(const std::string& name) {
  for (const TargetInfo& target : Targets())
    if (name == target.name)
      return &target;
  return nullptr;
}

double Seconds(ULONGLONG since) { return static_cast<double>(GetTickCount64() - since) / 1000.0; }

void Fuzz(const TargetInfo& target, const Options& options) {
  // The edges reached by an earlier target of the same run would otherwise hide this one's finds.
  Coverage::Forget();
  Coverage::SetEnabled(options.coverage);
  std::vector<Bytes> corpus;
  // --corpus takes precedence over --corpus-root.
  if (!options.corpus.empty())
    corpus = ReadFolder(options.corpus);
  else if (!options.corpusRoot.empty())
    corpus = ReadFolder(options.corpusRoot + L"\\" + Widen(target.name));
  // The loop below draws from the corpus and needs at least one entry.
  if (corpus.empty())
    corpus.emplace_back();
  const std::size_t seeds = corpus.size();
  // A longer seed raises the limit: 2048 with a seed of 5000 bytes becomes 5000. The buffer and
  // the mutator get the same limit, so that each input fits in Place.
  std::size_t maxLength = options.maxLength ? options.maxLength : target.maxLength;
  for (const Bytes& seed : corpus)
    maxLength = std::max(maxLength, seed.size());
  std::wstring saveFolder;
  if (!options.saveCorpus.empty()) {
    // The call makes one level at a time, so the parent comes first. It fails when the folder
    // exists already, which does no harm.
    CreateDirectoryW(options.saveCorpus.c_str(), nullptr);
    saveFolder = options.saveCorpus + L"\\" + Widen(target.name);
    CreateDirectoryW(saveFolder.c_str(), nullptr);
  }

  CGuardedInput buffer(maxLength);
  CRandom random(options.seed);
  CMutator mutator(random, target.dictionary, maxLength);
  const ULONGLONG started = GetTickCount64();
  ULONGLONG lastStatus = started;
  std::uint64_t count = 0;
  // Every seed runs, even if there are more than --runs asks for, and stays in the corpus whether
  // or not it reached anything new. Merging marks its edges as known, so that mutated inputs are
  // measured against them.
  for (const Bytes& seed : corpus) {
    Faults::SetInputCount(count);
    RunOne(target, buffer, seed);
    Coverage::MergeNew();
    ++count;
  }
  std::printf("%s: %zu seeds, %zu edges\n", target.name, seeds, Coverage::EdgesReached());
  std::fflush(stdout);

  Bytes input;
  // The count already includes the seeds: 100 seeds and --runs 1000 leave 900 mutated inputs.
  while (count < options.runs) {
    // Half the time any entry, else one of the latest finds (a quarter the
    // very latest): they open paths the older entries do not reach.
    const std::size_t recent = std::min<std::size_t>(corpus.size(), 8);
    std::size_t pick = random.Below(corpus.size());
    // With 20 entries recent is 8, so this branch picks index 19 or one from 12 to 19.
    if (random.OneIn(2))
      pick = corpus.size() - 1 - (random.OneIn(2) ? 0 : random.Below(recent));
    // A copy is changed, so the entry picked stays as it was. The second entry handed to the
    // mutator may happen to be the same one.
    input = corpus[pick];
    mutator.Mutate(input, corpus[random.Below(corpus.size())]);
    Faults::SetInputCount(count);
    RunOne(target, buffer, input);
    ++count;
    // With --no-coverage this is false each time, and the corpus stays the seeds.
    if (Coverage::MergeNew()) {
      corpus.push_back(input);
      if (!saveFolder.empty())
        SaveEntry(saveFolder, input);
    }
    // The clock is read once in 4096 inputs, and a line appears when more than ten seconds have
    // passed since the last one. The divisor below is therefore above zero.
    if ((count & 0xFFF) == 0 && GetTickCount64() - lastStatus > 10000) {
      lastStatus = GetTickCount64();
      std::printf("  #%llu  edges %zu  corpus %zu  %.0f inputs/s\n", static_cast<unsigned long long>(count),
                  Coverage::EdgesReached(), corpus.size(), static_cast<double>(count) / Seconds(started));
      std::fflush(stdout);
    }
  }
  const double seconds = Seconds(started);
  // A fault ends the process inside RunOne, so reaching this line means there was none.
  std::printf("done %s: %llu inputs, corpus %zu (%zu seeds), %zu edges, %.1f s (%.0f inputs/s), no fault\n",
              target.name, static_cast<unsigned long long>(count), corpus.size(), seeds, Coverage::EdgesReached(),
              seconds, seconds > 0 ? static_cast<double>(count) / seconds : 0.0);
  std::fflush(stdout);
}

void Replay(const TargetInfo& target, const Options& options) {
  for (const std::wstring& path : options.replay) {
    Bytes input;
    if (!ReadFileBytes(path, input)) {
      std::printf("error: cannot read %ls\n", path.c_str());
      std::exit(2);
    }
    // A buffer is made for each file, as the sizes differ. The first file that faults ends the
    // process, and those after it do not run.
    CGuardedInput buffer(input.size());
    RunOne(target, buffer, input);
    std::printf("replayed %ls (%zu bytes): no fault\n", path.c_str(), input.size());
  }
}

}  // namespace

}  // namespace Fuzz

// Exit codes: 0 for a run without a fault or with the expected one, 1 for another fault or an
// expected one that did not come, 2 for wrong usage or an unreadable file.
int main(int argc, char** argv) {
  using namespace Fuzz;
  Options options;
  if (!Parse(argc, argv, options)) {
    Usage();
    return 2;
  }
  if (options.list) {
    for (const TargetInfo& target : Targets())
      std::printf("%s\n", target.name);
    return 0;
  }
  // A target named beside --all is chosen twice and runs twice.
  std::vector<const TargetInfo*> chosen;
  if (options.all) {
    for (const TargetInfo& target : Targets())
      chosen.push_back(&target);
  }
  for (const std::string& name : options.targets) {
    const TargetInfo* target = Find(name);
    if (!target) {
      std::printf("error: no target %s\n", name.c_str());
      return 2;
    }
    chosen.push_back(target);
  }
  // A reproducer does not say in its contents which target it belongs to, so a replay needs
  // exactly one.
  if (chosen.empty() || (!options.replay.empty() && chosen.size() != 1)) {
    Usage();
    return 2;
  }

  Faults::Settings settings;
  settings.artifactFolder = options.artifacts;
  settings.timeoutMs = options.timeoutMs;
  // Megabytes to bytes: 64 becomes 67,108,864.
  settings.allocationCap = options.allocationCapMb << 20;
  settings.expectedFault = options.expectFault;
  // Must be called on this thread, whose processor time the watchdog measures and which runs the
  // inputs below.
  Faults::Install(settings);
  // Runs of several targets name the one that faulted.
  for (const TargetInfo* target : chosen) {
    Faults::SetTarget(target->name);
    if (!options.replay.empty())
      Replay(*target, options);
    else
      Fuzz::Fuzz(*target, options);
  }
  Faults::Uninstall();
  // Getting this far means that no fault was reported, which is a failure when one was expected.
  int code = 0;
  if (!options.expectFault.empty()) {
    std::printf("the expected fault (%s) was not found\n", options.expectFault.c_str());
    code = 1;
  }
  // The run's verdict is complete. What a normal exit would do next (the
  // libraries' static destructors and detach handlers, run while the
  // watchdog thread is still alive) is not what a fuzz run judges, and under
  // Wine it has now and then not returned at all after the last target
  // printed its end: the process ends here, as fuzzers commonly do.
  std::fflush(stdout);
  // TerminateProcess does not flush the stdio buffers, so both streams are emptied before it.
  std::fflush(stderr);
  TerminateProcess(GetCurrentProcess(), static_cast<UINT>(code));
  return code;
}
