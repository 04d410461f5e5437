// The wide kernels compiled for AVX2 (used only when the processor has it). Every header is
// included before the target switch so that no shared inline code is compiled for AVX2.
#include "hovrandi/VectorKernelsWide.h"

#include <cstring>

#pragma GCC push_options
#pragma GCC target("avx2")

namespace DVL::Wide {
namespace {
#define DVL_WIDE_VECTOR_BYTES 32
#include "VectorKernelsWide.inl"
#undef DVL_WIDE_VECTOR_BYTES
}  // namespace

const Kernels& Avx2Kernels() {
  return kTable;
}

}  // namespace DVL::Wide

#pragma GCC pop_options
