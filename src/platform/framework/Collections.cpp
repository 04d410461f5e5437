#include "framework/Collections.h"

#include "framework/framework.h"

IMPLEMENT_SERIAL(CStringArray, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrArray, CObject)
IMPLEMENT_SERIAL(CObArray, CObject, 0)
IMPLEMENT_SERIAL(CStringList, CObject, 0)
IMPLEMENT_SERIAL(CObList, CObject, 0)
IMPLEMENT_DYNAMIC(CPtrList, CObject)
IMPLEMENT_SERIAL(CMapStringToOb, CObject, 0)
IMPLEMENT_DYNAMIC(CMapStringToPtr, CObject)
IMPLEMENT_DYNAMIC(CMapStringToString, CObject)

// Texts hash by their characters (hash * 33 + character), so equal texts in
// different buffers land in one bucket.
UINT HashKey(LPCWSTR key) {
  UINT hash = 0;
  for (; key && *key; ++key)
    hash = (hash << 5) + hash + static_cast<UINT>(*key);
  return hash;
}

UINT HashKey(LPCSTR key) {
  UINT hash = 0;
  for (; key && *key; ++key)
    hash = (hash << 5) + hash + static_cast<unsigned char>(*key);
  return hash;
}
