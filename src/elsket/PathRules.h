// Rules shared by the path functions and the file operations inside Elsket
// (not part of the library's interface).
// Internal: only this library's own files include it.
#pragma once

namespace FileIO::detail {

inline bool IsSep(wchar_t c) { return c == L'\\' || c == L'/'; }

// sanitizeFilePath's rules for a relative path, whatever the text looks like:
// / becomes \ and ":" is replaced like the other characters file names may
// not hold. True when anything changed.
bool SanitizeRelativePath(wchar_t* path);

// Whether a file name matches the last part of a search pattern: "*" any run
// of characters, "?" exactly one, letters compared without case; a name
// without a dot also matches as if it ended with one ("*.*" takes every file).
bool MatchesNamePattern(const wchar_t* name, const wchar_t* pattern);

}  // namespace FileIO::detail
