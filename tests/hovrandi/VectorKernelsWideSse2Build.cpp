// Compiles the SSE2 wide kernels (and the kernel choice) into the test program as well: the
// library only exports the family's functions, and a processor with AVX2 would never run the
// SSE2 table through them. Optimised as in the library, so the loops are vectorised the same way.
#pragma GCC optimize("O3")
#include "../../src/hovrandi/VectorKernelsWideSse2.cpp"
