// CXTreeCtrl: the tree control of panes and dialogs. Every item carries a
// record with a type, an id, an eight-element key and a free pointer; items
// can be inserted by sort key, found by type, id, key and text, expanded to a
// depth, and the control can keep keys for itself that the dialog or frame
// around it would otherwise take. Records are recycled, not freed one by one.
#pragma once

#include <framework/framework.h>

#include <list>

// Registered window message "WM_XTREECTRL_DBLCLK", sent to the tree's parent
// on a double click on an item: mouse-key flags, item handle.
SIVRANE_API extern UINT WM_XTREECTRL_DBLCLK;

class SIVRANE_API CXTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CXTreeCtrl)
public:
  struct ItemData {
    int type = -1;
    int id = -1;
    int key[8] = {-1, -1, -1, -1, -1, -1, -1, -1};
    void* data = nullptr;  // the caller's, not owned
    int sortKey = -1;      // -1: inserted without sort key
  };

  // Bits of the key flags (DontAbsorbKeys).
  enum : unsigned {
    KeepFunctionKeys = 0x01,
    KeepDigits = 0x02,
    KeepLetters = 0x04,
    KeepEditKeys = 0x08,
    KeepNavigationKeys = 0x10,
    KeepSpace = 0x20,
    SkipDefaultDoubleClick = 0x40,
    KeepAllKeys = 255,
  };

  CXTreeCtrl() = default;
  ~CXTreeCtrl() override;

  // ---- Insertion (a null parent is the top level) ------------------------
  HTREEITEM InsertTreeItem(LPCWSTR text, HTREEITEM parent = nullptr,
                           HTREEITEM insertAfter = TVI_LAST, int sortKey = -1);
  HTREEITEM InsertTreeItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent = nullptr,
                           HTREEITEM insertAfter = TVI_LAST, int sortKey = -1);
  HTREEITEM InsertTreeItem(LPCWSTR text, int image, int selectedImage, HTREEITEM parent, int type,
                           int id, HTREEITEM insertAfter = TVI_LAST, int sortKey = -1);

  // ---- Item records --------------------------------------------------------
  ItemData* GetItemData(HTREEITEM item);
  const ItemData* GetItemData(HTREEITEM item) const;
  ItemData* GetSelectedItemData();
  int GetItemType(HTREEITEM item) const;
  int GetItemId(HTREEITEM item) const;
  const int* GetItemClavis(HTREEITEM item) const;
  const int* GetItemClavis(HTREEITEM item, int& type, int& id) const;
  void* GetItemDataPtr(HTREEITEM item) const;
  void SetItemDataPtr(HTREEITEM item, void* data);
  void SetItemData(HTREEITEM item, int type, int id, const int* key6);
  void SetItemData8(HTREEITEM item, int type, int id, const int* key8);
  void SetItemData(HTREEITEM item, int type, int id, const int* key6, int seventh, int eighth);
  void SetItemClavis(HTREEITEM item, const int* key6);
  void SetItemClavis8(HTREEITEM item, const int* key8);

  // ---- Deletion ------------------------------------------------------------
  void DeleteTreeItem(HTREEITEM item);
  void DeleteAllSubItems(HTREEITEM item);
  void ResetContent();

  // ---- Matching and searching (key: eight elements or null) -----------------
  bool ItemDataMatchExact(HTREEITEM item, int type, int id, const int* key) const;
  bool ItemDataMatchBest(HTREEITEM item, int type, int id, const int* key) const;
  bool ItemDataMatch(HTREEITEM item, int type, int id, const int* key, LPCWSTR text,
                     bool exact) const;
  HTREEITEM FindItem(int type, int id, const int* key, HTREEITEM start, bool exact) const;
  HTREEITEM FindItem(int type, int id, const int* key, LPCWSTR text, HTREEITEM start,
                     bool exact) const;
  HTREEITEM FindChildItem(int type, int id, const int* key, LPCWSTR text, HTREEITEM parent,
                          bool exact) const;
  int FindAllItems(std::list<HTREEITEM>& items, int type, int id, const int* key,
                   HTREEITEM start, bool exact) const;
  int CollectAllItems(std::list<HTREEITEM>& items, HTREEITEM start) const;

  // ---- Other -----------------------------------------------------------------
  void ExpandTree(int depth);
  void DontAbsorbKeys(unsigned flags) { m_keyFlags = flags; }
  void DontAbsorbAnyKeys() { m_keyFlags = KeepAllKeys; }
  void DontAbsorbNormalKeys() { m_keyFlags = 23; }
  void DontAbsorbControlKeys(bool withSpace) { m_keyFlags = withSpace ? 49 : 17; }
  void DontHandleDoubleclick() { m_keyFlags |= SkipDefaultDoubleClick; }
  unsigned GetKeyFlags() const { return m_keyFlags; }

  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point);

protected:
  using CTreeCtrl::InsertItem;

  ItemData* NeuesItemData();
  void AllesInDenVorrat();
  HTREEITEM FindSortPosition(HTREEITEM parent, int sortKey) const;

  DECLARE_MESSAGE_MAP()

private:
  HTREEITEM InsertWithRecord(UINT mask, LPCWSTR text, int image, int selectedImage,
                             HTREEITEM parent, HTREEITEM insertAfter, int sortKey,
                             ItemData*& record);
  HTREEITEM SearchFrom(HTREEITEM item, int type, int id, const int* key, LPCWSTR text,
                       bool exact) const;
  void CollectMatches(std::list<HTREEITEM>& items, HTREEITEM item, int type, int id,
                      const int* key, bool exact, int& count) const;
  void CollectSubtree(std::list<HTREEITEM>& items, HTREEITEM item, int& count) const;
  void ExpandLevel(HTREEITEM item, int level, int depth);
  HTREEITEM ResolveRoot(HTREEITEM item) const;

  std::list<ItemData*> m_inUse;
  std::list<ItemData*> m_reservoir;
  unsigned m_keyFlags = 0;
};
