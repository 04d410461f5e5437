// The wide kernels for the SSE2 baseline of every x64 processor, and the choice of kernels.
#include "hovrandi/VectorKernelsWide.h"

#include <cpuid.h>

#include <atomic>
#include <cstring>

namespace DVL::Wide {
namespace {
#define DVL_WIDE_VECTOR_BYTES 16
#include "VectorKernelsWide.inl"
#undef DVL_WIDE_VECTOR_BYTES

// AVX2 needs the instruction set and a system that saves the YMM registers (OSXSAVE, XCR0 bits
// 1 and 2).
bool DetectAvx2() {
  unsigned a = 0, b = 0, c = 0, d = 0;
  if (!__get_cpuid(1, &a, &b, &c, &d))
    return false;
  const bool osxsave = (c & (1u << 27)) != 0, avx = (c & (1u << 28)) != 0;
  if (!osxsave || !avx)
    return false;
  unsigned xcr0Low = 0, xcr0High = 0;
  __asm__ volatile("xgetbv" : "=a"(xcr0Low), "=d"(xcr0High) : "c"(0));
  if ((xcr0Low & 6u) != 6u)
    return false;
  if (!__get_cpuid_count(7, 0, &a, &b, &c, &d))
    return false;
  return (b & (1u << 5)) != 0;
}
}  // namespace

const Kernels& Sse2Kernels() {
  return kTable;
}

// Detected on first use; a race only repeats the same detection.
const Kernels& Active() {
  static std::atomic<const Kernels*> chosen{nullptr};
  const Kernels* k = chosen.load(std::memory_order_acquire);
  if (!k) {
    k = DetectAvx2() ? &Avx2Kernels() : &Sse2Kernels();
    chosen.store(k, std::memory_order_release);
  }
  return *k;
}

}  // namespace DVL::Wide
