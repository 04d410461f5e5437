// Compiles the AVX2 wide kernels into the test program (see VectorKernelsWideSse2Build.cpp).
#pragma GCC optimize("O3")
#include "../../src/hovrandi/VectorKernelsWideAvx2.cpp"
