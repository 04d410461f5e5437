#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

#include <cstring>
#include <string>
#include <thread>
#include <vector>

namespace {

DWORD HeapCount() { return GetProcessHeaps(0, nullptr); }

std::wstring BinaryFolder() {
  wchar_t path[MAX_PATH];
  GetModuleFileNameW(nullptr, path, MAX_PATH);
  std::wstring folder(path);
  return folder.substr(0, folder.find_last_of(L'\\') + 1);
}

}  // namespace

TEST(ThreadHeap, BlocksKeepTheirBytesThroughReallocation) {
  tl_free(nullptr);
  auto* p = static_cast<unsigned char*>(tl_malloc(100));
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 16, 0u);
  for (int i = 0; i < 100; ++i)
    p[i] = static_cast<unsigned char>(i);
  p = static_cast<unsigned char*>(tl_realloc(p, 100000));
  ASSERT_NE(p, nullptr);
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(p[i], i);
  // A size the heap cannot give leaves the old block valid.
  EXPECT_EQ(tl_realloc(p, SIZE_MAX / 2), nullptr);
  EXPECT_EQ(p[99], 99);
  tl_free(p);
}

TEST(ThreadHeap, EachThreadGetsAHeapAtItsStartThatGoesWithIt) {
  DWORD before = HeapCount();
  DWORD during = 0;
  std::thread worker([&] {
    during = HeapCount();
    // Left over on purpose: the heap goes with the thread.
    void* kept = tl_malloc(1 << 20);
    EXPECT_NE(kept, nullptr);
  });
  worker.join();
  EXPECT_EQ(during, before + 1);
  EXPECT_EQ(HeapCount(), before);
}

TEST(ThreadHeap, AllocatorServesStandardContainers) {
  std::vector<int, tl_allocator<int>> values;
  for (int i = 0; i < 1000; ++i)
    values.push_back(i);
  EXPECT_EQ(values[999], 999);
  EXPECT_TRUE(tl_allocator<int>() == tl_allocator<double>());
  EXPECT_THROW(tl_allocator<double>().allocate(SIZE_MAX / 4), std::bad_alloc);
}

// A thread that already ran when the library was loaded gets its heap on its
// first allocation. A second copy of the library, loaded while the thread
// waits, shows it.
TEST(ThreadHeap, ThreadsOlderThanTheLibraryGetTheirHeapOnFirstUse) {
  std::wstring folder = BinaryFolder();
  std::wstring copy = folder + L"dovrane_late.dll";
  ASSERT_TRUE(CopyFileW((folder + L"dovrane.dll").c_str(), copy.c_str(), FALSE));

  // The thread runs before the copy is loaded and waits for it.
  HANDLE ready = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  HANDLE go = CreateEventW(nullptr, FALSE, FALSE, nullptr);
  void* (*volatile lateMalloc)(size_t) = nullptr;
  void (*volatile lateFree)(void*) = nullptr;
  DWORD beforeFirstUse = 0, afterFirstUse = 0;
  void* block = nullptr;
  std::thread old([&] {
    SetEvent(ready);
    WaitForSingleObject(go, INFINITE);
    if (!lateMalloc || !lateFree)
      return;
    beforeFirstUse = HeapCount();
    block = lateMalloc(64);
    afterFirstUse = HeapCount();
    lateFree(block);
  });

  WaitForSingleObject(ready, INFINITE);
  HMODULE late = LoadLibraryW(copy.c_str());
  if (late) {
    lateMalloc = reinterpret_cast<void* (*)(size_t)>(reinterpret_cast<void (*)()>(GetProcAddress(late, "_Z9tl_mallocy")));
    lateFree = reinterpret_cast<void (*)(void*)>(reinterpret_cast<void (*)()>(GetProcAddress(late, "_Z7tl_freePv")));
  }
  SetEvent(go);
  old.join();
  ASSERT_NE(late, nullptr);
  ASSERT_NE(lateMalloc, nullptr);
  ASSERT_NE(lateFree, nullptr);
  EXPECT_NE(block, nullptr);
  EXPECT_EQ(afterFirstUse, beforeFirstUse + 1);
  FreeLibrary(late);
  CloseHandle(go);
  CloseHandle(ready);
  DeleteFileW(copy.c_str());
}
