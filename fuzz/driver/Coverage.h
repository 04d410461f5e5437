// Coverage of the instrumented readers: GCC's -fsanitize-coverage=trace-pc
// calls __sanitizer_cov_trace_pc at every basic block; the calls count the
// edges between blocks in a table that the driver reads after each input.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Fuzz::Coverage {

constexpr std::size_t kTableSize = 1 << 16;

// Clears the counts before an input.
void Reset();
// Merges the counts of the last input into what all inputs reached; true
// when it reached an edge, or a number of passes of an edge, not seen before.
bool MergeNew();
// Edges any input has reached so far.
std::size_t EdgesReached();
// Forgets everything reached (between targets of one run).
void Forget();
// Off: nothing counts as new, so the corpus stays the seeds (a run without
// guidance, to compare against).
void SetEnabled(bool enabled);

}  // namespace Fuzz::Coverage
