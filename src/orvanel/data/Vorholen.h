// Internal: only this library's own files include it.
// Asking the processor ahead for memory a walk over boxes goes to next.
#pragma once

// Asks for the cache line at p. GCC takes a function whose only effect is
// __builtin_prefetch for one without effects and drops its calls; the
// instruction written out stays.
inline void Vorholen(const void* p) { asm volatile("prefetcht0 %0" : : "m"(*static_cast<const char*>(p))); }
