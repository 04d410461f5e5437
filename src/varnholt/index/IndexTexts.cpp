#include "varnholt/index/IndexTexts.h"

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
  if (!loaded[i]) {
    texts[i] = LoadStorageString(id);
    loaded[i] = true;
  }
  return texts[i];
}

CString Text(UINT id) { return LoadStorageString(id); }

}  // namespace IndexTexts
