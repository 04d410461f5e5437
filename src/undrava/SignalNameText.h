// Conversions of signal names between UTF-16 and UTF-8 into buffers of fixed
// size, shared by the name accessors and the curve file records. Invalid
// input becomes U+FFFD. Internal to the library.
#pragma once

#include <cstddef>

namespace SignalNameText {

// Encodes the zero-terminated text into out (capacity bytes, at least 1) and
// terminates it. wholeCharacters stops before a character that would not fit;
// otherwise the bytes are cut at capacity - 1, inside a character if need be.
// Returns the bytes written without the terminator.
size_t ToUtf8(const wchar_t* text, char* out, size_t capacity, bool wholeCharacters);

// Decodes length bytes (stopping at a zero byte) into out (capacity units, at
// least 1), stopping before a character that would not fit, and terminates
// it. Returns the units written without the terminator.
size_t FromUtf8(const char* bytes, size_t length, wchar_t* out, size_t capacity);

}  // namespace SignalNameText
