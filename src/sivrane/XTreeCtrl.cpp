#include "sivrane/XTreeCtrl.h"

#include "sivrane/sivrane.h"

#include <algorithm>

UINT WM_XTREECTRL_DBLCLK = ::RegisterWindowMessageW(L"WM_XTREECTRL_DBLCLK");

IMPLEMENT_DYNAMIC(CXTreeCtrl, CTreeCtrl)

BEGIN_MESSAGE_MAP(CXTreeCtrl, CTreeCtrl)
  ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

namespace {

// TVI_SORT as a sort key: such items are placed alphabetically by the tree.
const int kSortKeyAlphabetical = static_cast<int>(reinterpret_cast<INT_PTR>(TVI_SORT));

bool InGroup(unsigned flags, WPARAM key) {
  const bool functionKey = key >= 113 && key <= 123;
  const bool digit = (key >= 48 && key <= 57) || (key >= 96 && key <= 105);
  const bool letter = key >= 65 && key <= 90;
  const bool edit = key == 8 || key == 9 || key == 13 || key == 16 || key == 17 || key == 20 ||
                    key == 32 || key == 46;
  const bool navigation = key == 12 || (key >= 33 && key <= 40);
  return ((flags & 0x01) && functionKey) || ((flags & 0x02) && digit) ||
         ((flags & 0x04) && letter) || ((flags & 0x08) && edit) ||
         ((flags & 0x10) && navigation) || ((flags & 0x20) && key == 32);
}

}  // namespace

// The records of existing items go to the reservoir first, so that every
// record is freed exactly once.
CXTreeCtrl::~CXTreeCtrl() {
  AllesInDenVorrat();
  for (ItemData* record : m_reservoir)
    delete record;
  m_reservoir.clear();
}

// ---- Records ------------------------------------------------------------------

// Takes a record from the reservoir (reset to the values of a new one but the
// sort key, which the caller sets) before allocating one.
CXTreeCtrl::ItemData* CXTreeCtrl::NeuesItemData() {
  ItemData* record = nullptr;
  if (!m_reservoir.empty()) {
    record = m_reservoir.front();
    m_reservoir.pop_front();
    record->type = -1;
    record->id = -1;
    std::fill(std::begin(record->key), std::end(record->key), -1);
    record->data = nullptr;
  } else {
    record = new ItemData;
  }
  m_inUse.push_back(record);
  return record;
}

void CXTreeCtrl::AllesInDenVorrat() { m_reservoir.splice(m_reservoir.end(), m_inUse); }

CXTreeCtrl::ItemData* CXTreeCtrl::GetItemData(HTREEITEM item) {
  if (!item || !m_hWnd)
    return nullptr;
  return reinterpret_cast<ItemData*>(CTreeCtrl::GetItemData(item));
}

const CXTreeCtrl::ItemData* CXTreeCtrl::GetItemData(HTREEITEM item) const {
  if (!item || !m_hWnd)
    return nullptr;
  return reinterpret_cast<const ItemData*>(CTreeCtrl::GetItemData(item));
}

CXTreeCtrl::ItemData* CXTreeCtrl::GetSelectedItemData() {
  HTREEITEM selected = GetSelectedItem();
  return selected ? GetItemData(selected) : nullptr;
}

int CXTreeCtrl::GetItemType(HTREEITEM item) const {
  const ItemData* record = GetItemData(item);
  return record ? record->type : -1;
}

int CXTreeCtrl::GetItemId(HTREEITEM item) const {
  const ItemData* record = GetItemData(item);
  return record ? record->id : -1;
}

const int* CXTreeCtrl::GetItemClavis(HTREEITEM item) const {
  const ItemData* record = GetItemData(item);
  return record ? record->key : nullptr;
}

const int* CXTreeCtrl::GetItemClavis(HTREEITEM item, int& type, int& id) const {
  const ItemData* record = GetItemData(item);
  type = record ? record->type : -1;
  id = record ? record->id : -1;
  return record ? record->key : nullptr;
}

void* CXTreeCtrl::GetItemDataPtr(HTREEITEM item) const {
  const ItemData* record = GetItemData(item);
  return record ? record->data : nullptr;
}

void CXTreeCtrl::SetItemDataPtr(HTREEITEM item, void* data) {
  if (ItemData* record = GetItemData(item))
    record->data = data;
}

// With a six-element key the two further elements become -1; without one
// only type and id change.
void CXTreeCtrl::SetItemData(HTREEITEM item, int type, int id, const int* key6) {
  ItemData* record = GetItemData(item);
  if (!record)
    return;
  record->type = type;
  record->id = id;
  if (key6) {
    std::copy(key6, key6 + 6, record->key);
    record->key[6] = -1;
    record->key[7] = -1;
  }
}

void CXTreeCtrl::SetItemData8(HTREEITEM item, int type, int id, const int* key8) {
  ItemData* record = GetItemData(item);
  if (!record || !key8)
    return;
  record->type = type;
  record->id = id;
  std::copy(key8, key8 + 8, record->key);
}

void CXTreeCtrl::SetItemData(HTREEITEM item, int type, int id, const int* key6, int seventh,
                             int eighth) {
  ItemData* record = GetItemData(item);
  if (!record || !key6)
    return;
  record->type = type;
  record->id = id;
  std::copy(key6, key6 + 6, record->key);
  record->key[6] = seventh;
  record->key[7] = eighth;
}

void CXTreeCtrl::SetItemClavis(HTREEITEM item, const int* key6) {
  ItemData* record = GetItemData(item);
  if (record && key6)
    std::copy(key6, key6 + 6, record->key);
}

void CXTreeCtrl::SetItemClavis8(HTREEITEM item, const int* key8) {
  ItemData* record = GetItemData(item);
  if (record && key8)
    std::copy(key8, key8 + 8, record->key);
}

// ---- Insertion ------------------------------------------------------------------

// The new item goes after the last child whose sort key is not greater than
// the new one, so items of equal keys keep their order of insertion. A null
// parent is taken as the top level, where the item will be inserted.
HTREEITEM CXTreeCtrl::FindSortPosition(HTREEITEM parent, int sortKey) const {
  HTREEITEM child = GetChildItem(parent ? parent : TVI_ROOT);
  HTREEITEM previous = nullptr;
  for (; child; child = GetNextSiblingItem(child)) {
    const ItemData* record = GetItemData(child);
    const int childKey = record ? record->sortKey : -1;
    if (childKey > sortKey)
      return previous ? previous : TVI_FIRST;
    previous = child;
  }
  return TVI_LAST;
}

HTREEITEM CXTreeCtrl::InsertWithRecord(UINT mask, LPCWSTR text, int image, int selectedImage,
                                       HTREEITEM parent, HTREEITEM insertAfter, int sortKey,
                                       ItemData*& record) {
  HTREEITEM after = insertAfter;
  if (sortKey == kSortKeyAlphabetical)
    after = TVI_SORT;
  else if (sortKey != -1)
    after = FindSortPosition(parent, sortKey);
  record = NeuesItemData();
  record->sortKey = sortKey;
  HTREEITEM item = InsertItem(mask | TVIF_TEXT | TVIF_PARAM, text, image, selectedImage, 0, 0,
                              reinterpret_cast<LPARAM>(record), parent ? parent : TVI_ROOT, after);
  if (!item) {
    // Nothing was inserted: the record waits in the reservoir.
    m_inUse.remove(record);
    m_reservoir.push_back(record);
    record = nullptr;
  }
  return item;
}

HTREEITEM CXTreeCtrl::InsertTreeItem(LPCWSTR text, HTREEITEM parent, HTREEITEM insertAfter,
                                     int sortKey) {
  ItemData* record = nullptr;
  return InsertWithRecord(0, text, 0, 0, parent, insertAfter, sortKey, record);
}

HTREEITEM CXTreeCtrl::InsertTreeItem(LPCWSTR text, int image, int selectedImage,
                                     HTREEITEM parent, HTREEITEM insertAfter, int sortKey) {
  ItemData* record = nullptr;
  return InsertWithRecord(TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage, parent,
                          insertAfter, sortKey, record);
}

HTREEITEM CXTreeCtrl::InsertTreeItem(LPCWSTR text, int image, int selectedImage,
                                     HTREEITEM parent, int type, int id, HTREEITEM insertAfter,
                                     int sortKey) {
  ItemData* record = nullptr;
  HTREEITEM item = InsertWithRecord(TVIF_IMAGE | TVIF_SELECTEDIMAGE, text, image, selectedImage,
                                    parent, insertAfter, sortKey, record);
  if (record) {
    record->type = type;
    record->id = id;
  }
  return item;
}

// ---- Deletion -------------------------------------------------------------------

// Children go before their parent, each with its own subtree; the records
// return to the end of the reservoir.
void CXTreeCtrl::DeleteTreeItem(HTREEITEM item) {
  if (!item || !m_hWnd)
    return;
  DeleteAllSubItems(item);
  ItemData* record = GetItemData(item);
  DeleteItem(item);
  if (!record)
    return;
  auto found = std::find(m_inUse.begin(), m_inUse.end(), record);
  if (found != m_inUse.end())
    m_reservoir.splice(m_reservoir.end(), m_inUse, found);
}

void CXTreeCtrl::DeleteAllSubItems(HTREEITEM item) {
  HTREEITEM child = GetChildItem(item);
  while (child) {
    HTREEITEM next = GetNextSiblingItem(child);
    DeleteTreeItem(child);
    child = next;
  }
}

void CXTreeCtrl::ResetContent() {
  if (m_hWnd)
    DeleteAllItems();
  AllesInDenVorrat();
}

// ---- Matching ----------------------------------------------------------------------

bool CXTreeCtrl::ItemDataMatchExact(HTREEITEM item, int type, int id, const int* key) const {
  const ItemData* record = GetItemData(item);
  if (!record || record->type != type || record->id != id)
    return false;
  return !key || std::equal(key, key + 8, record->key);
}

// -1 in the pattern matches anything; -1 in the record is an ordinary value.
bool CXTreeCtrl::ItemDataMatchBest(HTREEITEM item, int type, int id, const int* key) const {
  const ItemData* record = GetItemData(item);
  if (!record)
    return false;
  if ((type != -1 && record->type != type) || (id != -1 && record->id != id))
    return false;
  if (key) {
    for (int i = 0; i < 8; ++i)
      if (key[i] != -1 && key[i] != record->key[i])
        return false;
  }
  return true;
}

bool CXTreeCtrl::ItemDataMatch(HTREEITEM item, int type, int id, const int* key, LPCWSTR text,
                               bool exact) const {
  const bool match = exact ? ItemDataMatchExact(item, type, id, key)
                           : ItemDataMatchBest(item, type, id, key);
  if (!match)
    return false;
  return !text || GetItemText(item).Compare(text) == 0;
}

// ---- Searching ------------------------------------------------------------------------

HTREEITEM CXTreeCtrl::ResolveRoot(HTREEITEM item) const {
  return item == TVI_ROOT ? GetRootItem() : item;
}

// The item, then its subtree in preorder.
HTREEITEM CXTreeCtrl::SearchFrom(HTREEITEM item, int type, int id, const int* key, LPCWSTR text,
                                 bool exact) const {
  if (ItemDataMatch(item, type, id, key, text, exact))
    return item;
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child)) {
    if (HTREEITEM found = SearchFrom(child, type, id, key, text, exact))
      return found;
  }
  return nullptr;
}

HTREEITEM CXTreeCtrl::FindItem(int type, int id, const int* key, HTREEITEM start,
                               bool exact) const {
  return FindItem(type, id, key, nullptr, start, exact);
}

// The start item and each of its following siblings, each with its subtree.
HTREEITEM CXTreeCtrl::FindItem(int type, int id, const int* key, LPCWSTR text, HTREEITEM start,
                               bool exact) const {
  if (!m_hWnd)
    return nullptr;
  for (HTREEITEM item = ResolveRoot(start); item; item = GetNextSiblingItem(item)) {
    if (HTREEITEM found = SearchFrom(item, type, id, key, text, exact))
      return found;
  }
  return nullptr;
}

HTREEITEM CXTreeCtrl::FindChildItem(int type, int id, const int* key, LPCWSTR text,
                                    HTREEITEM parent, bool exact) const {
  if (!parent || !m_hWnd)
    return nullptr;
  for (HTREEITEM child = GetChildItem(ResolveRoot(parent)); child;
       child = GetNextSiblingItem(child)) {
    if (ItemDataMatch(child, type, id, key, text, exact))
      return child;
  }
  return nullptr;
}

void CXTreeCtrl::CollectMatches(std::list<HTREEITEM>& items, HTREEITEM item, int type, int id,
                                const int* key, bool exact, int& count) const {
  if (ItemDataMatch(item, type, id, key, nullptr, exact)) {
    items.push_back(item);
    ++count;
  }
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
    CollectMatches(items, child, type, id, key, exact, count);
}

// Only the start item's subtree: its following siblings are not searched.
int CXTreeCtrl::FindAllItems(std::list<HTREEITEM>& items, int type, int id, const int* key,
                             HTREEITEM start, bool exact) const {
  int count = 0;
  HTREEITEM item = m_hWnd ? ResolveRoot(start) : nullptr;
  if (item)
    CollectMatches(items, item, type, id, key, exact, count);
  return count;
}

void CXTreeCtrl::CollectSubtree(std::list<HTREEITEM>& items, HTREEITEM item, int& count) const {
  items.push_back(item);
  ++count;
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
    CollectSubtree(items, child, count);
}

int CXTreeCtrl::CollectAllItems(std::list<HTREEITEM>& items, HTREEITEM start) const {
  int count = 0;
  HTREEITEM item = m_hWnd ? ResolveRoot(start) : nullptr;
  if (item)
    CollectSubtree(items, item, count);
  return count;
}

// ---- Expansion ----------------------------------------------------------------------------

// Levels below the depth are expanded, the others collapsed; -1 expands all.
// Only the first top-level item and its subtree are walked.
void CXTreeCtrl::ExpandTree(int depth) {
  if (!m_hWnd)
    return;
  if (HTREEITEM first = GetRootItem())
    ExpandLevel(first, 0, depth);
}

void CXTreeCtrl::ExpandLevel(HTREEITEM item, int level, int depth) {
  Expand(item, (depth == -1 || level < depth) ? TVE_EXPAND : TVE_COLLAPSE);
  for (HTREEITEM child = GetChildItem(item); child; child = GetNextSiblingItem(child))
    ExpandLevel(child, level + 1, depth);
}

// ---- Keys and double clicks -------------------------------------------------------------

// A key the control keeps goes straight to the tree, so that no dialog or
// frame around it turns it into a command or a focus move.
BOOL CXTreeCtrl::PreTranslateMessage(MSG* pMsg) {
  if ((pMsg->message == WM_KEYDOWN || pMsg->message == WM_KEYUP) &&
      (m_keyFlags == KeepAllKeys || InGroup(m_keyFlags, pMsg->wParam))) {
    ::TranslateMessage(pMsg);
    ::DispatchMessageW(pMsg);
    return TRUE;
  }
  return CTreeCtrl::PreTranslateMessage(pMsg);
}

// The parent hears of a double click on an item first; with the
// double-click flag the tree's own expanding or collapsing is skipped.
void CXTreeCtrl::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (point.x != -1 || point.y != -1) {
    if (HTREEITEM item = HitTest(point)) {
      if (CWnd* parent = GetParent())
        parent->SendMessage(WM_XTREECTRL_DBLCLK, nFlags, reinterpret_cast<LPARAM>(item));
      if (m_keyFlags & SkipDefaultDoubleClick)
        return;
    }
  }
  Default();
}
