/*
 * Builds one key from a prefix and passes the four options through the sea under it, each at its
 * own index from 0 to 3, with the caller's mode handed on unchanged.
 */
#include "ambrosk/querydialog/ResultDbQueryOptionsSea.h"

#include "fannulo/ResourceSea.h"
#include "fannulo/SeaLookup.h"

#include <cwchar>

void CResultDbQueryOptions::SeaLookup(CResourceSea* sea, const wchar_t* prefix, int mode) {
  if (!sea)
    return;
  const wchar_t* suffix = L"-AbfrageOptionen";
  // The suffix has 16 characters, so 83 are left for the prefix. Cutting the prefix and not the
  // finished key keeps the suffix whole.
  const std::size_t room = kKeyLength - std::wcslen(suffix);
  wchar_t key[kKeyLength + 1] = {};
  std::size_t length = prefix ? std::wcslen(prefix) : 0;
  if (length > room)
    length = room;
  // Not inside a surrogate pair.
  if (length > 0 && prefix && length < std::wcslen(prefix) && prefix[length - 1] >= 0xD800 && prefix[length - 1] <= 0xDBFF)
    --length;
  if (prefix)
    std::wmemcpy(key, prefix, length);
  std::wcscpy(key + length, suffix);
  const auto how = static_cast<lookup::mode>(mode);
  sea->LookupBool(how, key, queryByBaseTypes, 0);
  sea->LookupInt(how, key, requeryDelayMs, 1);
  sea->LookupInt(how, key, listLimit, 2);
  sea->LookupInt(how, key, listColumns, 3);
}
