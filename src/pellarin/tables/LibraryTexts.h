// Internal: only this library's own files include it.
// Texts of this library's own string table in the current user-interface
// language, whatever module the framework would ask first.
#pragma once

#include "framework/FrameworkCore.h"

namespace PellarinTexts {

// False, and the text empty, for an id the string table lacks.
bool Load(UINT id, CString& text);
// The text, empty for an id the string table lacks.
CString Load(UINT id);

}  // namespace PellarinTexts
