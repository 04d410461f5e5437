// The version an XML text declares, checked before MSXML reads the text:
// MSXML under Wine writes past a buffer of its own when a declared version
// is long (found by fuzzing), so the readers refuse a declaration whose
// version is not one that XML defines.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstddef>

namespace XmlDeclaration {

// True for a text without declaration and for one declaring version "1.0"
// or "1.1"; false for any other declared version.
DOVRANE_API bool HasReadableVersion(const wchar_t* text, std::size_t length);
// The same for the start of a file (UTF-16 with its mark, else one byte per
// character); true for a file that does not open (its loader reports that).
DOVRANE_API bool FileHasReadableVersion(const wchar_t* path);

}  // namespace XmlDeclaration
