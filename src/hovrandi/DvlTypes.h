// Conventions shared by the DVL vector family of Hovrandi.
// A vector is given as a pointer to its first element, a count and a stride counted in elements
// (not bytes): element k lies at pointer + k * stride; stride 1 is contiguous, stride 0 repeats one
// element. Samples are 32-bit floats, processed in increasing index order in single precision.
// No function requires aligned data, allocates, locks or reports an error; a count of 0 touches
// nothing and makes a float result 0 unless a function says otherwise.
#pragma once

#include <cstddef>
#include <cstdint>
