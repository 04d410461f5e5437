#include "AllocationCounter.h"

#include <windows.h>

#include <tlhelp32.h>

#include <atomic>
#include <cstddef>
#include <cstring>
#include <cwchar>
#include <string>

namespace bench {

namespace {

std::atomic<std::uint64_t> g_blocks{0};

void Count() { g_blocks.fetch_add(1, std::memory_order_relaxed); }

// The replaced functions, called on after counting.
using MallocFn = void*(__cdecl*)(std::size_t);
using CallocFn = void*(__cdecl*)(std::size_t, std::size_t);
using ReallocFn = void*(__cdecl*)(void*, std::size_t);
using StrdupFn = char*(__cdecl*)(const char*);
using WcsdupFn = wchar_t*(__cdecl*)(const wchar_t*);
using AlignedMallocFn = void*(__cdecl*)(std::size_t, std::size_t);
using AlignedReallocFn = void*(__cdecl*)(void*, std::size_t, std::size_t);
using HeapAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, SIZE_T);
using HeapReAllocFn = LPVOID(WINAPI*)(HANDLE, DWORD, LPVOID, SIZE_T);

MallocFn g_malloc;
CallocFn g_calloc;
ReallocFn g_realloc;
StrdupFn g_strdup;
WcsdupFn g_wcsdup;
AlignedMallocFn g_alignedMalloc;
AlignedReallocFn g_alignedRealloc;
HeapAllocFn g_heapAlloc;
HeapReAllocFn g_heapReAlloc;

void* __cdecl CountedMalloc(std::size_t n) {
  Count();
  return g_malloc(n);
}
void* __cdecl CountedCalloc(std::size_t n, std::size_t size) {
  Count();
  return g_calloc(n, size);
}
void* __cdecl CountedRealloc(void* p, std::size_t n) {
  Count();
  return g_realloc(p, n);
}
char* __cdecl CountedStrdup(const char* text) {
  Count();
  return g_strdup(text);
}
wchar_t* __cdecl CountedWcsdup(const wchar_t* text) {
  Count();
  return g_wcsdup(text);
}
void* __cdecl CountedAlignedMalloc(std::size_t n, std::size_t alignment) {
  Count();
  return g_alignedMalloc(n, alignment);
}
void* __cdecl CountedAlignedRealloc(void* p, std::size_t n, std::size_t alignment) {
  Count();
  return g_alignedRealloc(p, n, alignment);
}
LPVOID WINAPI CountedHeapAlloc(HANDLE heap, DWORD flags, SIZE_T n) {
  Count();
  return g_heapAlloc(heap, flags, n);
}
LPVOID WINAPI CountedHeapReAlloc(HANDLE heap, DWORD flags, LPVOID p, SIZE_T n) {
  Count();
  return g_heapReAlloc(heap, flags, p, n);
}

struct Replacement {
  const char* library;
  const char* name;
  ULONG_PTR counted;
};

const Replacement kReplacements[] = {
    {"msvcrt.dll", "malloc", reinterpret_cast<ULONG_PTR>(&CountedMalloc)},
    {"msvcrt.dll", "calloc", reinterpret_cast<ULONG_PTR>(&CountedCalloc)},
    {"msvcrt.dll", "realloc", reinterpret_cast<ULONG_PTR>(&CountedRealloc)},
    {"msvcrt.dll", "_strdup", reinterpret_cast<ULONG_PTR>(&CountedStrdup)},
    {"msvcrt.dll", "strdup", reinterpret_cast<ULONG_PTR>(&CountedStrdup)},
    {"msvcrt.dll", "_wcsdup", reinterpret_cast<ULONG_PTR>(&CountedWcsdup)},
    {"msvcrt.dll", "_aligned_malloc", reinterpret_cast<ULONG_PTR>(&CountedAlignedMalloc)},
    {"msvcrt.dll", "_aligned_realloc", reinterpret_cast<ULONG_PTR>(&CountedAlignedRealloc)},
    {"kernel32.dll", "HeapAlloc", reinterpret_cast<ULONG_PTR>(&CountedHeapAlloc)},
    {"kernel32.dll", "HeapReAlloc", reinterpret_cast<ULONG_PTR>(&CountedHeapReAlloc)},
};

template <class Fn>
void Original(Fn& fn, const char* library, const char* name) {
  fn = reinterpret_cast<Fn>(reinterpret_cast<ULONG_PTR>(GetProcAddress(GetModuleHandleA(library), name)));
}

// Points the module's imports of the replaced functions at the counting
// ones; the number of imports replaced.
int ReplaceImports(HMODULE module) {
  auto* base = reinterpret_cast<BYTE*>(module);
  const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(base);
  const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(base + dos->e_lfanew);
  const IMAGE_DATA_DIRECTORY& directory = nt->OptionalHeader.DataDirectory[IMAGE_DIRECTORY_ENTRY_IMPORT];
  if (!directory.VirtualAddress)
    return 0;
  int replaced = 0;
  for (auto* import = reinterpret_cast<const IMAGE_IMPORT_DESCRIPTOR*>(base + directory.VirtualAddress);
       import->Name; ++import) {
    const char* library = reinterpret_cast<const char*>(base + import->Name);
    const auto* names = reinterpret_cast<const IMAGE_THUNK_DATA*>(
        base + (import->OriginalFirstThunk ? import->OriginalFirstThunk : import->FirstThunk));
    auto* slots = reinterpret_cast<IMAGE_THUNK_DATA*>(base + import->FirstThunk);
    for (; names->u1.AddressOfData; ++names, ++slots) {
      if (IMAGE_SNAP_BY_ORDINAL(names->u1.Ordinal))
        continue;
      const char* name = reinterpret_cast<const IMAGE_IMPORT_BY_NAME*>(base + names->u1.AddressOfData)->Name;
      for (const Replacement& r : kReplacements) {
        if (_stricmp(library, r.library) != 0 || std::strcmp(name, r.name) != 0)
          continue;
        DWORD protection = 0;
        if (!VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, PAGE_READWRITE, &protection))
          continue;
        slots->u1.Function = r.counted;
        VirtualProtect(&slots->u1.Function, sizeof slots->u1.Function, protection, &protection);
        ++replaced;
      }
    }
  }
  return replaced;
}

std::wstring FolderOf(const wchar_t* path) {
  const wchar_t* slash = std::wcsrchr(path, L'\\');
  return slash ? std::wstring(path, slash) : std::wstring();
}

}  // namespace

bool AllocationCounter::Install() {
  static const bool installed = [] {
    Original(g_malloc, "msvcrt.dll", "malloc");
    Original(g_calloc, "msvcrt.dll", "calloc");
    Original(g_realloc, "msvcrt.dll", "realloc");
    Original(g_strdup, "msvcrt.dll", "_strdup");
    Original(g_wcsdup, "msvcrt.dll", "_wcsdup");
    Original(g_alignedMalloc, "msvcrt.dll", "_aligned_malloc");
    Original(g_alignedRealloc, "msvcrt.dll", "_aligned_realloc");
    Original(g_heapAlloc, "kernel32.dll", "HeapAlloc");
    Original(g_heapReAlloc, "kernel32.dll", "HeapReAlloc");
    if (!g_malloc || !g_calloc || !g_realloc || !g_heapAlloc || !g_heapReAlloc)
      return false;
    wchar_t program[MAX_PATH];
    GetModuleFileNameW(nullptr, program, MAX_PATH);
    const std::wstring folder = FolderOf(program);
    HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPMODULE, GetCurrentProcessId());
    if (snapshot == INVALID_HANDLE_VALUE)
      return false;
    int replaced = 0;
    MODULEENTRY32W entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Module32FirstW(snapshot, &entry); more; more = Module32NextW(snapshot, &entry))
      if (_wcsicmp(FolderOf(entry.szExePath).c_str(), folder.c_str()) == 0)
        replaced += ReplaceImports(entry.hModule);
    CloseHandle(snapshot);
    return replaced > 0;
  }();
  return installed;
}

std::uint64_t AllocationCounter::Blocks() { return g_blocks.load(std::memory_order_relaxed); }

}  // namespace bench
