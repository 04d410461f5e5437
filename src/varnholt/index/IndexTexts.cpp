/*
 * Hands out the index's texts: symbols are cached per id in static arrays and returned by lasting
 * reference, other texts are loaded anew on each call.
 */
#include "varnholt/index/IndexTexts.h"

#include <string_view>

#include "IndexResource.h"
#include "varnholt/format/StoreModule.h"

namespace IndexTexts {

const CString kEmpty;

const CString& Symbol(UINT id) {
  constexpr UINT first = IDS_MREF_SYM_RESULT, last = IDS_MREF_SYM_BULLET;
  static CString texts[last - first + 1];
  static bool loaded[last - first + 1] = {};
  if (id < first || id > last)
    return kEmpty;
  const UINT i = id - first;
  // The flag, not an empty string, marks a loaded slot, so an empty text is not fetched again.
  if (!loaded[i]) {
    texts[i] = LoadStorageString(id);
    loaded[i] = true;
  }
  return texts[i];
}

CString Text(UINT id) { return LoadStorageString(id); }

int TextVergleich(const CString& a, const CString& b) {
  const int c = std::wstring_view(a.GetString(), a.GetLength()).compare(
      std::wstring_view(b.GetString(), b.GetLength()));
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

}  // namespace IndexTexts
