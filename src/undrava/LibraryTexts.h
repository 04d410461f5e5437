// Loading the library's own texts for its name tables: a missing or empty
// text is an empty name, not an error. Not exported.
#pragma once

#include <framework/FrameworkCore.h>

#include <stdexcept>

#include <dovrane/LibMgr.h>

namespace LibraryTexts {

inline CString Load(const CLibMgr& texts, UINT id) {
  try {
    return texts.LoadStringW(id);
  } catch (const std::invalid_argument&) {
    return CString();
  }
}

}  // namespace LibraryTexts
