/*
 * Turns whatever goes wrong while an input runs into one report and the end of the process. Begin
 * and Finish bracket each input by publishing its bytes, start time and generation in atomics,
 * which the watchdog thread, the allocation hooks and Report read. Terminate, abort and oversized
 * allocations call Report on their own thread, while a hardware exception leaves its text in
 * shared buffers and signals the watchdog, which reports in its place. The first caller to enter
 * Report wins; a later one sleeps until the process is gone. Install has to come before the first
 * Begin, on the thread that runs the inputs.
 */
#include "driver/Faults.h"

#include <windows.h>
#include <psapi.h>

#include <atomic>
#include <csignal>
#include <cstdio>
#include <cstring>
#include <exception>
#include <malloc.h>

namespace Fuzz::Faults {

namespace {

// Filled by Install before the hooks and the watchdog exist, since they read it without a lock.
// SetTarget later changes the target's name alone.
Settings g_settings;
// The bytes stay the caller's. Finish does not clear the pointer, so a fault raised between two
// inputs is saved with the input that ran last.
std::atomic<const std::uint8_t*> g_data{nullptr};
std::atomic<std::size_t> g_size{0};
std::atomic<ULONGLONG> g_started{0};  // wall clock, ms
// A real handle made by Install, because GetCurrentThread returns a pseudo handle that would mean
// the watchdog itself when used there.
HANDLE g_fuzzThread = nullptr;
std::atomic<bool> g_running{false};
std::atomic<std::uint64_t> g_generation{0};  // counts the inputs begun
std::atomic<std::uint64_t> g_inputCount{0};
// Goes from 0 to 1 once and stays there. The hooks and the exception handler look at it so that
// the report's own work starts no second report.
volatile LONG g_reporting = 0;

// A fault seen by the exception handler, reported by the watchdog: the
// faulting thread may have too little stack left to write a file.
HANDLE g_faultEvent = nullptr;
void* g_exceptionHandler = nullptr;
const char* g_faultKind = "crash";
// Written before the event is set and read after the wait on it. The handler fills at most 255
// characters of this zeroed static buffer, so a text that is cut short still ends in 0.
char g_faultDetail[256];

// Goes straight to WriteFile rather than through stdio, whose locks a stopped thread may still
// hold.
void Print(const char* text) {
  DWORD written = 0;
  WriteFile(GetStdHandle(STD_OUTPUT_HANDLE), text, static_cast<DWORD>(std::strlen(text)), &written, nullptr);
}

// The 64-bit FNV-1a hash, which names the reproducer by its contents: the same input gives the
// same file name. With size 0 the pointer is not read, so it may be null.
std::uint64_t Fnv1a(const std::uint8_t* data, std::size_t size) {
  std::uint64_t hash = 14695981039346656037ull;
  for (std::size_t i = 0; i < size; ++i)
    hash = (hash ^ data[i]) * 1099511628211ull;
  return hash;
}

// Names the fault by its exception code; other codes (C++ exceptions, debug
// output) are none of the handler's business.
const char* FaultName(DWORD code) {
  switch (code) {
    case EXCEPTION_ACCESS_VIOLATION: return "access violation";
    case EXCEPTION_STACK_OVERFLOW: return "stack overflow";
    case EXCEPTION_ILLEGAL_INSTRUCTION: return "illegal instruction";
    case EXCEPTION_PRIV_INSTRUCTION: return "privileged instruction";
    case EXCEPTION_INT_DIVIDE_BY_ZERO: return "integer division by zero";
    case EXCEPTION_INT_OVERFLOW: return "integer overflow";
    case EXCEPTION_ARRAY_BOUNDS_EXCEEDED: return "array bounds exceeded";
    case EXCEPTION_DATATYPE_MISALIGNMENT: return "misaligned data";
    case EXCEPTION_IN_PAGE_ERROR: return "page error";
    case EXCEPTION_FLT_DIVIDE_BY_ZERO: return "floating-point division by zero";
    case EXCEPTION_FLT_INVALID_OPERATION: return "invalid floating-point operation";
    case 0xC0000374: return "heap corruption";
    case 0xC0000409: return "stack buffer overrun";
    default: return nullptr;
  }
}

// Runs on the faulting thread, ahead of frame-based handlers, so a fault that the code would have
// handled itself is reported as well. It formats the text, wakes the watchdog and stops.
LONG CALLBACK OnException(EXCEPTION_POINTERS* pointers) {
  const EXCEPTION_RECORD* record = pointers->ExceptionRecord;
  const char* name = FaultName(record->ExceptionCode);
  if (!name || g_reporting)
    return EXCEPTION_CONTINUE_SEARCH;
  // An access violation carries the kind of access (0 read, 1 write, otherwise taken as execution)
  // and the address touched; a first parameter of 1 prints "write of" and that address.
  if (record->ExceptionCode == EXCEPTION_ACCESS_VIOLATION && record->NumberParameters >= 2)
    _snprintf(g_faultDetail, sizeof g_faultDetail - 1, "%s at %p (%s of %p)", name, record->ExceptionAddress,
              record->ExceptionInformation[0] == 0 ? "read" : record->ExceptionInformation[0] == 1 ? "write" : "execution",
              reinterpret_cast<void*>(record->ExceptionInformation[1]));
  else
    _snprintf(g_faultDetail, sizeof g_faultDetail - 1, "%s at %p", name, record->ExceptionAddress);
  g_faultKind = "crash";
  SetEvent(g_faultEvent);
  // Returning would pass the fault on, and the process could end before the watchdog has written
  // the reproducer.
  Sleep(INFINITE);
  return EXCEPTION_CONTINUE_SEARCH;
}

// Kernel and user time together, in units of 100 ns. A failed reading gives 0, which the watchdog
// skips when it falls below the input's baseline.
ULONGLONG CpuTime(HANDLE thread) {
  FILETIME creation, exit, kernel, user;
  if (!GetThreadTimes(thread, &creation, &exit, &kernel, &user))
    return 0;
  return (ULARGE_INTEGER{{kernel.dwLowDateTime, kernel.dwHighDateTime}}.QuadPart +
          ULARGE_INTEGER{{user.dwLowDateTime, user.dwHighDateTime}}.QuadPart);
}

// An input runs too long when the fuzz thread has computed for longer than
// the limit; one that waits (a lock, an event) is caught when it has been
// blocked for thirty times the limit. Time the thread spends waiting for a
// busy machine counts for neither, so a loaded machine gives no false hangs.
// The thread's processor time is read here only, from the first sample that
// sees an input on: under Wine the reading asks the server and costs more
// than many a whole input, so the inputs themselves never read it. The
// limit thus counts from up to one sampling period after the start.
DWORD WINAPI Watchdog(void*) {
  std::uint64_t sampled = 0;  // the input the baseline belongs to
  ULONGLONG baselineCpu = 0;
  for (;;) {
    // The wait is also the sampling clock: a signalled fault wakes the thread at once, otherwise
    // it looks at the running input about every 50 ms.
    if (WaitForSingleObject(g_faultEvent, 50) == WAIT_OBJECT_0)
      Report(g_faultKind, g_faultDetail);
    // The watchdog samples while the fuzz thread moves on: an input that
    // ended (or a next one that began) between the readings is no hang.
    const std::uint64_t generation = g_generation.load();
    if (!g_running.load())
      continue;
    const ULONGLONG started = g_started.load();
    const ULONGLONG cpuNow = CpuTime(g_fuzzThread);
    const ULONGLONG wallNow = GetTickCount64();
    // Start time and processor time belong together only if no input began between the two reads.
    // The second test keeps the unsigned difference below from wrapping to a huge waiting time.
    if (g_generation.load() != generation || wallNow < started)
      continue;
    // The first sight of an input just records the thread's processor time, which has been adding
    // up since the thread began. An input is judged from its second sample on, and a short one may
    // not be sampled at all.
    if (generation != sampled) {
      sampled = generation;
      baselineCpu = cpuNow;
      continue;
    }
    if (cpuNow < baselineCpu)
      continue;
    // 10,000 units of 100 ns make a millisecond: a difference of 15,000,000 is 1500 ms, over the
    // default limit of 1000.
    const ULONGLONG cpuMs = (cpuNow - baselineCpu) / 10000;
    const ULONGLONG wallMs = wallNow - started;
    char detail[128];
    if (g_running.load() && cpuMs > g_settings.timeoutMs) {
      // With the default limit the waiting branch below needs more than 30,000 ms. The running
      // flag is read again in both branches, as the input may have finished since the first look.
      _snprintf(detail, sizeof detail, "the input ran longer than %u ms", g_settings.timeoutMs);
    } else if (g_running.load() && wallMs > 30ull * g_settings.timeoutMs) {
      _snprintf(detail, sizeof detail, "the input was blocked for longer than %llu ms",
                30ull * g_settings.timeoutMs);
    } else {
      continue;
    }
    // _snprintf writes no terminator when the text fills the buffer.
    detail[sizeof detail - 1] = 0;
    Report("timeout", detail);
  }
}

// ------------------------------------------------------------------ allocations

void CheckSize(std::size_t bytes, const char* function) {
  // A request equal to the cap passes: at the default, 67,108,864 bytes are allowed and one more
  // is a fault. Outside Begin and Finish nothing is capped, so the driver may load a large corpus.
  // The check comes before the allocation, so the memory is not requested at all.
  if (bytes <= g_settings.allocationCap || !g_running.load() || g_reporting)
    return;
  char detail[160];
  _snprintf(detail, sizeof detail, "%s of %llu bytes, over the cap of %llu", function,
            static_cast<unsigned long long>(bytes), static_cast<unsigned long long>(g_settings.allocationCap));
  detail[sizeof detail - 1] = 0;
  Report("allocation", detail);
}

using MallocFn = void*(__cdecl*)(size_t);
using CallocFn = void*(__cdecl*)(size_t, size_t);
using ReallocFn = void*(__cdecl*)(void*, size_t);
using AlignedMallocFn = void*(__cdecl*)(size_t, size_t);
using AlignedReallocFn = void*(__cdecl*)(void*, size_t, size_t);
using HeapAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T);
using HeapReAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T);

// The real functions, to which the hooks forward. They must be resolved before an import slot is
// patched, or a hook would call through null.
MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
AlignedMallocFn g_alignedMalloc;
AlignedReallocFn g_alignedRealloc;
HeapAllocFn g_heapAlloc;
HeapReAllocFn g_heapReAlloc;

void* __cdecl HookMalloc(size_t n) {
  CheckSize(n, "malloc");
  return g_malloc(n);
}
void* __cdecl HookCalloc(size_t count, size_t n) {
  // The product may wrap: 2^60 elements of 16 bytes come to 0 in 64 bits, so such a count is
  // passed on as SIZE_MAX and exceeds the cap. Testing n first avoids a division by zero.
  CheckSize(n && count > SIZE_MAX / n ? SIZE_MAX : count * n, "calloc");
  return g_calloc(count, n);
}
void* __cdecl HookRealloc(void* p, size_t n) {
  // The whole new size is judged, not the growth.
  CheckSize(n, "realloc");
  return g_realloc(p, n);
}
void* __cdecl HookAlignedMalloc(size_t n, size_t alignment) {
  CheckSize(n, "_aligned_malloc");
  return g_alignedMalloc(n, alignment);
}
void* __cdecl HookAlignedRealloc(void* p, size_t n, size_t alignment) {
  CheckSize(n, "_aligned_realloc");
  return g_alignedRealloc(p, n, alignment);
}
LPVOID WINAPI HookHeapAlloc(HANDLE heap, DWORD flags, SIZE_T n) {
  CheckSize(n, "HeapAlloc");
  return g_heapAlloc(heap, flags, n);
}
LPVOID WINAPI HookHeapReAlloc(HANDLE heap, DWORD flags, LPVOID p, SIZE_T n) {
  CheckSize(n, "HeapReAlloc");
  return g_heapReAlloc(heap, flags, p, n);
}

// Function pointers as import-slot values and back, without a cast between
// function and object pointers.
template <class F>
ULONG_PTR SlotValue(F function) {
  ULONG_PTR value;
  static_assert(sizeof value == sizeof function);
  std::memcpy(&value, &function, sizeof value);
  return value;
}

// A name the module does not export leaves the pointer null, which CapAllocations tests for.
template <class F>
void Resolve(F& function, HMODULE module, const char* name) {
  FARPROC address = GetProcAddress(module, name);
  static_assert(sizeof address == sizeof function);
  std::memcpy(&function, &address, sizeof function);
}

struct Hook {
  const char* name;
  ULONG_PTR replacement;
};

// Matched by import name in each patched module. A further function needs its type, its pointer, a
// hook, a Resolve call with its null test, and a row here.
const Hook kHooks[] = {
    {"malloc", SlotValue(&HookMalloc)},
    {"calloc", SlotValue(&HookCalloc)},
    {"realloc", SlotValue(&HookRealloc)},
    {"_aligned_malloc", SlotValue(&HookAlignedMalloc)},
    {"_aligned_realloc", SlotValue(&HookAlignedRealloc)},
    {"HeapAlloc", SlotValue(&HookHeapAlloc)},
    {"HeapReAlloc", SlotValue(&HookHeapReAlloc)},
};

// Points the module's import slots of the allocation functions at the hooks.
void PatchImports(HMODULE module) {
  // A module handle is the address of its loaded image, and the table offsets in the headers count
  // from there.
  BYTE* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& imports = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!imports.VirtualAddress)
    return;
  // The descriptor array has no count; it ends at an entry whose Name is 0.
  for (auto* entry = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + imports.VirtualAddress); entry->Name;
       ++entry) {
    // Without this table the names are lost, since the loader has overwritten the other one with
    // addresses.
    if (!entry->OriginalFirstThunk)
      continue;
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(base + entry->OriginalFirstThunk);
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + entry->FirstThunk);
    // Two parallel arrays: entry i of names tells which function slot i calls, and a zero entry
    // ends both.
    for (; names->u1.AddressOfData; ++names, ++slots) {
      // An import by number has no name, and its value must not be followed as an offset.
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
        continue;
      const char* name = reinterpret_cast<const char*>(
          reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name);
      for (const Hook& hook : kHooks) {
        if (std::strcmp(name, hook.name) != 0)
          continue;
        DWORD old = 0;
        // The slot may lie in a read-only page, so it is opened for this one write and then given
        // its former protection. The last argument has to point somewhere, hence old again.
        if (VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &old)) {
          slots->u1.Function = hook.replacement;
          VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, old, &old);
        }
      }
    }
  }
}

// A null module means the program itself. "C:\run\fuzz.exe" gives "C:\run"; a failed call or a
// path without a separator gives an empty folder.
std::wstring FolderOf(HMODULE module) {
  wchar_t path[MAX_PATH];
  const DWORD n = GetModuleFileNameW(module, path, MAX_PATH);
  std::wstring folder(path, n);
  const size_t slash = folder.find_last_of(L"\\/");
  return slash == std::wstring::npos ? std::wstring() : folder.substr(0, slash);
}

// The program and the libraries beside it; system libraries keep theirs.
void CapAllocations() {
  HMODULE crt = GetModuleHandleW(L"msvcrt.dll");
  HMODULE kernel = GetModuleHandleW(L"kernel32.dll");
  Resolve(g_malloc, crt, "malloc");
  Resolve(g_calloc, crt, "calloc");
  Resolve(g_realloc, crt, "realloc");
  Resolve(g_alignedMalloc, crt, "_aligned_malloc");
  Resolve(g_alignedRealloc, crt, "_aligned_realloc");
  Resolve(g_heapAlloc, kernel, "HeapAlloc");
  Resolve(g_heapReAlloc, kernel, "HeapReAlloc");
  // All or none: a hook whose original is missing could not forward its calls, so a single gap
  // leaves every slot as it was.
  if (!g_malloc || !g_calloc || !g_realloc || !g_alignedMalloc || !g_alignedRealloc || !g_heapAlloc ||
      !g_heapReAlloc) {
    Print("warning: allocation functions not found; allocations are not capped\n");
    return;
  }
  const std::wstring ours = FolderOf(nullptr);
  HMODULE modules[256];
  DWORD bytes = 0;
  if (!EnumProcessModules(GetCurrentProcess(), modules, sizeof modules, &bytes))
    return;
  // The byte count is what the full list would need and may exceed the array, hence the second
  // bound. Modules loaded after this pass keep their own imports.
  for (DWORD i = 0; i < bytes / sizeof(HMODULE) && i < 256; ++i)
    if (_wcsicmp(FolderOf(modules[i]).c_str(), ours.c_str()) == 0)
      PatchImports(modules[i]);
}

void OnTerminate() { Report("crash", "std::terminate (an exception left a noexcept function or a thread)"); }
void OnAbort(int) { Report("crash", "abort"); }

}  // namespace

// The order matters: the settings and the event must exist before the handler that uses them, and
// the watchdog starts last because it reads all the rest.
void Install(const Settings& settings) {
  g_settings = settings;
  CreateDirectoryW(settings.artifactFolder.c_str(), nullptr);
  g_faultEvent = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  // Room for the handler after a stack overflow.
  ULONG guarantee = 64 * 1024;
  SetThreadStackGuarantee(&guarantee);
  g_exceptionHandler = AddVectoredExceptionHandler(1, OnException);
  std::set_terminate(OnTerminate);
  std::signal(SIGABRT, OnAbort);
  // Keeps system error boxes from halting an unattended run.
  SetErrorMode(SEM_FAILCRITICALERRORS | SEM_NOGPFAULTERRORBOX);
  CapAllocations();
  DuplicateHandle(GetCurrentProcess(), GetCurrentThread(), GetCurrentProcess(), &g_fuzzThread, 0, FALSE,
                  DUPLICATE_SAME_ACCESS);
  // Closing the handle does not end the thread, which runs until the process does.
  CloseHandle(CreateThread(nullptr, 64 * 1024, Watchdog, nullptr, 0, nullptr));
}

void Uninstall() {
  if (g_exceptionHandler)
    RemoveVectoredExceptionHandler(g_exceptionHandler);
  g_exceptionHandler = nullptr;
}

void SetTarget(const char* name) { g_settings.target = name; }

// The start time is stored before the generation and the running flag comes last, so a watchdog
// that sees the flag raised by this call also finds this input's values.
void Begin(const std::uint8_t* data, std::size_t size) {
  g_data.store(data);
  g_size.store(size);
  g_started.store(GetTickCount64());
  g_generation.fetch_add(1);
  g_running.store(true);
}

void Finish() { g_running.store(false); }

void SetInputCount(std::uint64_t count) { g_inputCount.store(count); }

void Report(const char* kind, const char* detail) {
  // The exchange returns the former value, so of two threads that fault together one writes the
  // report and the other waits here for the end.
  if (InterlockedExchange(&g_reporting, 1))
    Sleep(INFINITE);
  const std::uint8_t* data = g_data.load();
  // Before the first Begin there is no input; the report then goes out with an empty reproducer.
  const std::size_t size = data ? g_size.load() : 0;

  wchar_t path[MAX_PATH + 128];
  // Kind, target and hash make the name: an empty input that crashes the target datetime gives
  // crash-datetime-cbf29ce484222325.bin.
  _snwprintf(path, MAX_PATH + 127, L"%s\\%S-%S-%016llx.bin", g_settings.artifactFolder.c_str(), kind,
             g_settings.target.c_str(), static_cast<unsigned long long>(Fnv1a(data, size)));
  path[MAX_PATH + 127] = 0;
  bool saved = false;
  HANDLE file = CreateFileW(path, GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
  if (file != INVALID_HANDLE_VALUE) {
    DWORD written = 0;
    saved = size == 0 || (WriteFile(file, data, static_cast<DWORD>(size), &written, nullptr) && written == size);
    // The flush stands first so that it runs even after a failed write.
    saved = FlushFileBuffers(file) && saved;
    CloseHandle(file);
  }

  char text[1024];
  int n = _snprintf(text, sizeof text, "\nfault (%s) in target %s after %llu inputs: %s\n", kind,
                    g_settings.target.c_str(), static_cast<unsigned long long>(g_inputCount.load()), detail);
  // A negative or full count means the first line was cut, which leaves no room for the second.
  if (n > 0 && static_cast<size_t>(n) < sizeof text) {
    if (saved)
      _snprintf(text + n, sizeof text - n, "reproducer (%llu bytes): %ls\n", static_cast<unsigned long long>(size), path);
    else
      _snprintf(text + n, sizeof text - n, "reproducer NOT written: %ls\n", path);
  }
  text[sizeof text - 1] = 0;
  Print(text);
  std::size_t shown = size < 64 ? size : 64;
  if (shown) {
    // Each byte takes three characters, 192 for the 64 shown, and the spare 16 hold the ellipsis,
    // the line end and the terminator.
    char hex[64 * 3 + 16];
    int h = 0;
    for (std::size_t i = 0; i < shown; ++i)
      h += _snprintf(hex + h, sizeof hex - h, "%02x ", data[i]);
    std::strcpy(hex + h, size > shown ? "...\n" : "\n");
    Print("input: ");
    Print(hex);
  }
  const bool expected = !g_settings.expectedFault.empty() && g_settings.expectedFault == kind;
  if (expected)
    Print("the expected fault was found\n");
  // Ends the process without running destructors or waiting for threads, some of which may be
  // asleep in here. The code is 0 only for the expected kind.
  TerminateProcess(GetCurrentProcess(), expected ? 0 : 1);
  for (;;)
    Sleep(INFINITE);
}

}  // namespace Fuzz::Faults
