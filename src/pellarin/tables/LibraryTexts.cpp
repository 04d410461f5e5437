#include "pellarin/tables/LibraryTexts.h"

#include "dovrane/LibMgr.h"

extern "C" IMAGE_DOS_HEADER __ImageBase;

namespace {

const CLibMgr& PellarinTextSource() {
  static const CLibMgr texts(reinterpret_cast<HINSTANCE>(&__ImageBase));
  return texts;
}

// String ids have 16 bits; a larger one would be cut to another id's block
// by the resource lookup, so it names no text.
constexpr UINT kLargestStringId = 0xFFFF;

}  // namespace

bool PellarinTexts::Load(UINT id, CString& text) {
  if (id > kLargestStringId || !PellarinTextSource().HasString(id)) {
    text.Empty();
    return false;
  }
  text = PellarinTextSource().LoadStringW(id);
  return true;
}

CString PellarinTexts::Load(UINT id) {
  CString text;
  Load(id, text);
  return text;
}
