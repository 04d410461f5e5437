#include "framework/framework.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

// The root table: it handles nothing and has no base.
const AFX_MSGMAP* CCmdTarget::GetThisMessageMap() {
  static const AFX_MSGMAP_ENTRY entries[] = {{0, 0, 0, 0, AfxSig_end, nullptr, nullptr}};
  static const AFX_MSGMAP messageMap = {nullptr, &entries[0]};
  return &messageMap;
}

const AFX_MSGMAP* CCmdTarget::GetMessageMap() const { return GetThisMessageMap(); }

// Walks the class's own table before its base's, so an entry of a derived
// class hides the base's entry for the same message. Registered messages
// compare the number held in their variable; a variable still 0 (message not
// registered) matches nothing.
const AFX_MSGMAP_ENTRY* AfxFindMessageEntry(const AFX_MSGMAP* map, UINT nMessage, UINT nCode,
                                            UINT nID) {
  for (; map; map = map->pfnGetBaseMap ? map->pfnGetBaseMap() : nullptr) {
    for (const AFX_MSGMAP_ENTRY* e = map->lpEntries; e && e->nSig != AfxSig_end; ++e) {
      if (e->pnRegisteredMessage) {
        if (*e->pnRegisteredMessage != 0 && *e->pnRegisteredMessage == nMessage)
          return e;
        continue;
      }
      if (e->nMessage == nMessage && e->nCode == nCode && e->nID <= nID && nID <= e->nLastID)
        return e;
    }
  }
  return nullptr;
}
