// Scans over the text of a sea line whose end is known, eight characters at
// a time: every line of a sea file goes through them when it is read.
// Internal: only this library's own files include it.
#pragma once

#include <emmintrin.h>

namespace SeaTextScan {

// The first ':' of [p, end) in front of any zero character, else null (as
// wcschr finds it in the zero-terminated text).
inline const wchar_t* FindColon(const wchar_t* p, const wchar_t* end) {
  const __m128i colon = _mm_set1_epi16(L':');
  const __m128i zero = _mm_setzero_si128();
  for (; end - p >= 8; p += 8) {
    const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p));
    const int hits = _mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(x, colon), _mm_cmpeq_epi16(x, zero)));
    if (hits) {
      p += __builtin_ctz(static_cast<unsigned>(hits)) / 2;
      return *p == L':' ? p : nullptr;
    }
  }
  for (; p < end && *p; ++p)
    if (*p == L':')
      return p;
  return nullptr;
}

}  // namespace SeaTextScan
