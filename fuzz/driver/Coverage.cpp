#include "driver/Coverage.h"

#include <cstring>

namespace {

// Counts of the current input, indexed by edge (this block and the one before).
alignas(64) std::uint8_t g_counts[Fuzz::Coverage::kTableSize];
// Per edge, the count classes any input has reached (one bit per class).
alignas(64) std::uint8_t g_reached[Fuzz::Coverage::kTableSize];
std::uint32_t g_previous;
bool g_enabled = true;

// Counts fall into classes as a loop's passes do: 1, 2, 3, 4-7, 8-15,
// 16-31, 32-127, 128 and more. Only a new class makes an input interesting,
// so a loop running once more is not a new path.
std::uint8_t ClassOf(std::uint8_t count) {
  if (count <= 3)
    return static_cast<std::uint8_t>(1u << (count - 1));
  if (count < 8)
    return 8;
  if (count < 16)
    return 16;
  if (count < 32)
    return 32;
  if (count < 128)
    return 64;
  return 128;
}

}  // namespace

// Called by the instrumented code at every block, on every thread. The block
// is known by its return address; the edge mixes it with the previous block,
// shifted so that A->B and B->A differ. Races between threads only blur the
// counts. Counts saturate instead of wrapping to 0.
extern "C" void __sanitizer_cov_trace_pc() {
  const std::uint64_t pc = reinterpret_cast<std::uintptr_t>(__builtin_return_address(0));
  const std::uint32_t block = static_cast<std::uint32_t>((pc * 0x9E3779B97F4A7C15ull) >> 48);
  std::uint8_t& count = g_counts[(block ^ g_previous) & (Fuzz::Coverage::kTableSize - 1)];
  if (count != 0xFF)
    ++count;
  g_previous = block >> 1;
}

namespace Fuzz::Coverage {

void Reset() {
  std::memset(g_counts, 0, sizeof g_counts);
  g_previous = 0;
}

bool MergeNew() {
  bool found = false;
  const std::uint64_t* words = reinterpret_cast<const std::uint64_t*>(g_counts);
  for (std::size_t w = 0; w < kTableSize / 8; ++w) {
    if (!words[w])
      continue;
    for (std::size_t i = w * 8; i < w * 8 + 8; ++i) {
      if (!g_counts[i])
        continue;
      const std::uint8_t cls = ClassOf(g_counts[i]);
      if (!(g_reached[i] & cls)) {
        g_reached[i] |= cls;
        found = true;
      }
    }
  }
  return found && g_enabled;
}

std::size_t EdgesReached() {
  std::size_t n = 0;
  for (std::uint8_t r : g_reached)
    n += r != 0;
  return n;
}

void Forget() {
  std::memset(g_reached, 0, sizeof g_reached);
  Reset();
}

void SetEnabled(bool enabled) { g_enabled = enabled; }

}  // namespace Fuzz::Coverage
