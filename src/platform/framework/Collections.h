// The framework's collections: growable arrays, doubly linked lists walked
// through POSITION values, and hash maps walked with GetStartPosition and
// GetNextAssoc. Indices out of range throw CInvalidArgException*.
#pragma once

#include <windows.h>

#include <cstddef>
#include <new>
#include <utility>
#include <vector>

#include "framework/CString.h"
#include "framework/Exceptions.h"
#include "framework/Object.h"

// A place in a list or map; null means "none" or "past the end".
struct __POSITION {};
using POSITION = __POSITION*;
#define BEFORE_START_POSITION (reinterpret_cast<POSITION>(static_cast<INT_PTR>(-1)))

// ---- arrays ----------------------------------------------------------------

template <class T, class ArgT = const T&>
class CArray : public CObject {
public:
  CArray() = default;

  INT_PTR GetSize() const { return static_cast<INT_PTR>(m_data.size()); }
  INT_PTR GetCount() const { return GetSize(); }
  BOOL IsEmpty() const { return m_data.empty(); }
  INT_PTR GetUpperBound() const { return GetSize() - 1; }
  // New elements are default ones (null pointers). A positive growBy keeps
  // room for that many more elements whenever the array has to grow, so
  // that adding one by one does not move the elements each time.
  void SetSize(INT_PTR newSize, INT_PTR growBy = -1) {
    if (newSize < 0)
      AfxThrowInvalidArgException();
    if (growBy > 0 && static_cast<size_t>(newSize) > m_data.capacity())
      m_data.reserve(static_cast<size_t>(newSize) + static_cast<size_t>(growBy));
    m_data.resize(static_cast<size_t>(newSize));
  }
  void FreeExtra() { m_data.shrink_to_fit(); }
  void RemoveAll() { m_data.clear(); }

  const T& GetAt(INT_PTR index) const { return m_data[Checked(index)]; }
  T& GetAt(INT_PTR index) { return m_data[Checked(index)]; }
  void SetAt(INT_PTR index, ArgT element) { m_data[Checked(index)] = element; }
  T& ElementAt(INT_PTR index) { return m_data[Checked(index)]; }
  const T& ElementAt(INT_PTR index) const { return m_data[Checked(index)]; }
  const T& operator[](INT_PTR index) const { return GetAt(index); }
  T& operator[](INT_PTR index) { return GetAt(index); }
  const T* GetData() const { return m_data.data(); }
  T* GetData() { return m_data.data(); }

  // Grows the array (with default elements) when index lies past the end.
  void SetAtGrow(INT_PTR index, ArgT element) {
    if (index < 0)
      AfxThrowInvalidArgException();
    if (index >= GetSize()) {
      T copy(element);  // element may live in the array about to move
      m_data.resize(static_cast<size_t>(index) + 1);
      m_data[static_cast<size_t>(index)] = std::move(copy);
    } else {
      m_data[static_cast<size_t>(index)] = element;
    }
  }
  INT_PTR Add(ArgT element) {
    m_data.push_back(element);
    return GetSize() - 1;
  }
  // Index of the first appended element.
  INT_PTR Append(const CArray& other) {
    INT_PTR first = GetSize();
    m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.end());
    return first;
  }
  void Copy(const CArray& other) {
    if (&other != this)
      m_data = other.m_data;
  }
  // An index past the end grows the array first, as SetAtGrow does.
  void InsertAt(INT_PTR index, ArgT element, INT_PTR count = 1) {
    if (index < 0 || count < 0)
      AfxThrowInvalidArgException();
    T copy(element);
    if (index > GetSize())
      m_data.resize(static_cast<size_t>(index));
    m_data.insert(m_data.begin() + index, static_cast<size_t>(count), copy);
  }
  void InsertAt(INT_PTR startIndex, const CArray* other) {
    if (!other || startIndex < 0)
      AfxThrowInvalidArgException();
    std::vector<T> copy(other->m_data);
    if (startIndex > GetSize())
      m_data.resize(static_cast<size_t>(startIndex));
    m_data.insert(m_data.begin() + startIndex, copy.begin(), copy.end());
  }
  void RemoveAt(INT_PTR index, INT_PTR count = 1) {
    if (index < 0 || count < 0 || count > GetSize() - index)
      AfxThrowInvalidArgException();
    m_data.erase(m_data.begin() + index, m_data.begin() + index + count);
  }

private:
  size_t Checked(INT_PTR index) const {
    if (index < 0 || index >= GetSize())
      AfxThrowInvalidArgException();
    return static_cast<size_t>(index);
  }

  std::vector<T> m_data;
};

class FRAMEWORK_API CStringArray : public CArray<CString, const CString&> {
  DECLARE_SERIAL(CStringArray)
public:
  CStringArray() = default;
};

class FRAMEWORK_API CPtrArray : public CArray<void*, void*> {
  DECLARE_DYNAMIC(CPtrArray)
public:
  CPtrArray() = default;
};

// An array of object pointers; it holds the pointers only, the objects stay
// the caller's.
class FRAMEWORK_API CObArray : public CArray<CObject*, CObject*> {
  DECLARE_SERIAL(CObArray)
public:
  CObArray() = default;
};

// ---- lists -----------------------------------------------------------------

template <class T, class ArgT = const T&>
class CList : public CObject {
  struct Node {
    // The element lives only while the node is linked.
    Node() {}
    ~Node() {}
    Node* next;
    Node* prev;
    union {
      T data;
    };
  };

public:
  // Nodes come in blocks of blockSize; a removed node is kept for the next
  // element, so that a list that shrinks and grows again allocates nothing.
  // RemoveAll and the destructor release the blocks.
  explicit CList(INT_PTR blockSize = 10) : m_blockSize(blockSize > 0 ? blockSize : 10) {}
  CList(const CList&) = delete;
  CList& operator=(const CList&) = delete;
  ~CList() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }

  T& GetHead() { return NonEmpty(m_head)->data; }
  const T& GetHead() const { return NonEmpty(m_head)->data; }
  T& GetTail() { return NonEmpty(m_tail)->data; }
  const T& GetTail() const { return NonEmpty(m_tail)->data; }

  T RemoveHead() {
    Node* node = NonEmpty(m_head);
    T data(std::move(node->data));
    Unlink(node);
    return data;
  }
  T RemoveTail() {
    Node* node = NonEmpty(m_tail);
    T data(std::move(node->data));
    Unlink(node);
    return data;
  }

  POSITION AddHead(ArgT element) { return InsertBefore(nullptr, element); }
  POSITION AddTail(ArgT element) { return InsertAfter(nullptr, element); }
  void AddHead(const CList* other) {
    if (!other)
      AfxThrowInvalidArgException();
    // From the back, so the other list keeps its order in front of this one.
    for (POSITION pos = other->GetTailPosition(); pos;)
      AddHead(other->GetPrev(pos));
  }
  void AddTail(const CList* other) {
    if (!other)
      AfxThrowInvalidArgException();
    for (POSITION pos = other->GetHeadPosition(); pos;)
      AddTail(other->GetNext(pos));
  }
  void RemoveAll() {
    while (m_head)
      Unlink(m_head);
    FreeBlocks();
  }

  POSITION GetHeadPosition() const { return ToPos(m_head); }
  POSITION GetTailPosition() const { return ToPos(m_tail); }
  // The element at pos; pos moves on to the next (previous) one, null at the end.
  T& GetNext(POSITION& pos) {
    Node* node = FromPos(pos);
    pos = ToPos(node->next);
    return node->data;
  }
  const T& GetNext(POSITION& pos) const {
    Node* node = FromPos(pos);
    pos = ToPos(node->next);
    return node->data;
  }
  T& GetPrev(POSITION& pos) {
    Node* node = FromPos(pos);
    pos = ToPos(node->prev);
    return node->data;
  }
  const T& GetPrev(POSITION& pos) const {
    Node* node = FromPos(pos);
    pos = ToPos(node->prev);
    return node->data;
  }
  T& GetAt(POSITION pos) { return FromPos(pos)->data; }
  const T& GetAt(POSITION pos) const { return FromPos(pos)->data; }
  void SetAt(POSITION pos, ArgT element) { FromPos(pos)->data = element; }
  void RemoveAt(POSITION pos) { Unlink(FromPos(pos)); }

  // A null position inserts at the head (InsertBefore) or tail (InsertAfter).
  POSITION InsertBefore(POSITION pos, ArgT element) {
    Node* next = pos ? FromPos(pos) : m_head;
    Node* prev = next ? next->prev : m_tail;
    return Link(prev, next, element);
  }
  POSITION InsertAfter(POSITION pos, ArgT element) {
    Node* prev = pos ? FromPos(pos) : m_tail;
    Node* next = prev ? prev->next : m_head;
    return Link(prev, next, element);
  }

  // First element equal to value after startAfter (from the head when null).
  POSITION Find(ArgT value, POSITION startAfter = nullptr) const {
    for (Node* node = startAfter ? FromPos(startAfter)->next : m_head; node; node = node->next) {
      if (node->data == value)
        return ToPos(node);
    }
    return nullptr;
  }
  // Position of the element with that index from the head, or null.
  POSITION FindIndex(INT_PTR index) const {
    if (index < 0 || index >= m_count)
      return nullptr;
    Node* node = m_head;
    while (index-- > 0)
      node = node->next;
    return ToPos(node);
  }

private:
  static POSITION ToPos(Node* node) { return reinterpret_cast<POSITION>(node); }
  static Node* FromPos(POSITION pos) {
    if (!pos || pos == BEFORE_START_POSITION)
      AfxThrowInvalidArgException();
    return reinterpret_cast<Node*>(pos);
  }
  static Node* NonEmpty(Node* node) {
    if (!node)
      AfxThrowInvalidArgException();
    return node;
  }
  // A block: its header, then room for m_blockSize nodes.
  struct alignas(Node) Block {
    Block* next;
  };
  Node* NewNode() {
    if (!m_free) {
      void* raw = ::operator new(sizeof(Block) + sizeof(Node) * static_cast<std::size_t>(m_blockSize));
      Block* block = static_cast<Block*>(raw);
      block->next = m_blocks;
      m_blocks = block;
      Node* nodes = reinterpret_cast<Node*>(block + 1);
      for (INT_PTR i = m_blockSize; i-- > 0;) {
        ::new (static_cast<void*>(&nodes[i])) Node();
        nodes[i].next = m_free;
        m_free = &nodes[i];
      }
    }
    Node* node = m_free;
    m_free = node->next;
    return node;
  }
  void FreeBlocks() {
    while (m_blocks) {
      Block* next = m_blocks->next;
      ::operator delete(m_blocks);
      m_blocks = next;
    }
    m_free = nullptr;
  }
  POSITION Link(Node* prev, Node* next, ArgT element) {
    Node* node = NewNode();
    try {
      ::new (static_cast<void*>(&node->data)) T(element);
    } catch (...) {
      node->next = m_free;
      m_free = node;
      throw;
    }
    node->next = next;
    node->prev = prev;
    (prev ? prev->next : m_head) = node;
    (next ? next->prev : m_tail) = node;
    ++m_count;
    return ToPos(node);
  }
  void Unlink(Node* node) {
    (node->prev ? node->prev->next : m_head) = node->next;
    (node->next ? node->next->prev : m_tail) = node->prev;
    --m_count;
    node->data.~T();
    node->next = m_free;
    m_free = node;
  }

  Node* m_head = nullptr;
  Node* m_tail = nullptr;
  INT_PTR m_count = 0;
  INT_PTR m_blockSize;
  Node* m_free = nullptr;     // removed nodes, kept for reuse
  Block* m_blocks = nullptr;  // every block, newest first
};

class FRAMEWORK_API CStringList : public CList<CString, const CString&> {
  DECLARE_SERIAL(CStringList)
public:
  explicit CStringList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

// Holds the pointers only: RemoveAll and the destructor delete no object.
class FRAMEWORK_API CObList : public CList<CObject*, CObject*> {
  DECLARE_SERIAL(CObList)
public:
  explicit CObList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

class FRAMEWORK_API CPtrList : public CList<void*, void*> {
  DECLARE_DYNAMIC(CPtrList)
public:
  explicit CPtrList(INT_PTR blockSize = 10) : CList(blockSize) {}
};

// A pointer list of one element type over a CObList or CPtrList: the base's
// operations with T in and out, among them the transferring AddHead/AddTail
// that add every element of another list. Holds the pointers only, like its
// base.
template <class Base, class T>
class CTypedPtrList : public Base {
public:
  explicit CTypedPtrList(INT_PTR blockSize = 10) : Base(blockSize) {}

  T& GetHead() { return reinterpret_cast<T&>(Base::GetHead()); }
  T GetHead() const { return static_cast<T>(Base::GetHead()); }
  T& GetTail() { return reinterpret_cast<T&>(Base::GetTail()); }
  T GetTail() const { return static_cast<T>(Base::GetTail()); }
  T RemoveHead() { return static_cast<T>(Base::RemoveHead()); }
  T RemoveTail() { return static_cast<T>(Base::RemoveTail()); }
  POSITION AddHead(T element) { return Base::AddHead(element); }
  POSITION AddTail(T element) { return Base::AddTail(element); }
  void AddHead(CTypedPtrList* other) { Base::AddHead(other); }
  void AddTail(CTypedPtrList* other) { Base::AddTail(other); }
  T& GetNext(POSITION& pos) { return reinterpret_cast<T&>(Base::GetNext(pos)); }
  T GetNext(POSITION& pos) const { return static_cast<T>(Base::GetNext(pos)); }
  T& GetPrev(POSITION& pos) { return reinterpret_cast<T&>(Base::GetPrev(pos)); }
  T GetPrev(POSITION& pos) const { return static_cast<T>(Base::GetPrev(pos)); }
  T& GetAt(POSITION pos) { return reinterpret_cast<T&>(Base::GetAt(pos)); }
  T GetAt(POSITION pos) const { return static_cast<T>(Base::GetAt(pos)); }
  void SetAt(POSITION pos, T element) { Base::SetAt(pos, element); }
  POSITION InsertBefore(POSITION pos, T element) { return Base::InsertBefore(pos, element); }
  POSITION InsertAfter(POSITION pos, T element) { return Base::InsertAfter(pos, element); }
  POSITION Find(T value, POSITION startAfter = nullptr) const { return Base::Find(value, startAfter); }
};

// ---- maps ------------------------------------------------------------------

// Hash values of map keys: integers and pointers by value, texts by their
// characters.
template <class Key>
UINT HashKey(Key key) {
  return static_cast<UINT>(static_cast<ULONG_PTR>(key) >> 4);
}
template <class T>
UINT HashKey(T* key) {
  return static_cast<UINT>(reinterpret_cast<ULONG_PTR>(key) >> 4);
}
FRAMEWORK_API UINT HashKey(LPCWSTR key);
FRAMEWORK_API UINT HashKey(LPCSTR key);
inline UINT HashKey(const CString& key) { return HashKey(key.GetString()); }

template <class Key, class ArgKey, class Value, class ArgValue>
class CMap : public CObject {
  struct Assoc {
    Assoc* next;
    UINT hash;
    Key key;
    Value value;
  };

public:
  explicit CMap(INT_PTR /*blockSize*/ = 10) {}
  ~CMap() override { RemoveAll(); }

  INT_PTR GetCount() const { return m_count; }
  INT_PTR GetSize() const { return m_count; }
  BOOL IsEmpty() const { return m_count == 0; }
  UINT GetHashTableSize() const { return m_tableSize; }

  // Sets the number of buckets (a prime suits best); entries are kept.
  void InitHashTable(UINT hashSize, BOOL /*allocNow*/ = TRUE) {
    if (hashSize == 0)
      AfxThrowInvalidArgException();
    std::vector<Assoc*> old;
    old.swap(m_table);
    m_tableSize = hashSize;
    m_table.assign(hashSize, nullptr);
    for (Assoc* assoc : old) {
      while (assoc) {
        Assoc* next = assoc->next;
        Assoc*& bucket = m_table[assoc->hash % m_tableSize];
        assoc->next = bucket;
        bucket = assoc;
        assoc = next;
      }
    }
  }

  BOOL Lookup(ArgKey key, Value& value) const {
    Assoc* assoc = Find(key, HashKey(key));
    if (!assoc)
      return FALSE;
    value = assoc->value;
    return TRUE;
  }
  void SetAt(ArgKey key, ArgValue value) { (*this)[key] = value; }
  // The value of key; a missing key is added with a default value.
  Value& operator[](ArgKey key) {
    UINT hash = HashKey(key);
    if (Assoc* assoc = Find(key, hash))
      return assoc->value;
    if (m_table.empty())
      InitHashTable(m_tableSize);
    Assoc*& bucket = m_table[hash % m_tableSize];
    bucket = new Assoc{bucket, hash, Key(key), Value()};
    ++m_count;
    return bucket->value;
  }
  BOOL RemoveKey(ArgKey key) {
    if (m_table.empty())
      return FALSE;
    UINT hash = HashKey(key);
    for (Assoc** link = &m_table[hash % m_tableSize]; *link; link = &(*link)->next) {
      if ((*link)->hash == hash && (*link)->key == key) {
        Assoc* assoc = *link;
        *link = assoc->next;
        delete assoc;
        --m_count;
        return TRUE;
      }
    }
    return FALSE;
  }
  void RemoveAll() {
    for (Assoc*& bucket : m_table) {
      while (bucket) {
        Assoc* next = bucket->next;
        delete bucket;
        bucket = next;
      }
    }
    m_count = 0;
  }

  // Walks the entries bucket by bucket (no particular order).
  POSITION GetStartPosition() const { return m_count ? BEFORE_START_POSITION : nullptr; }
  void GetNextAssoc(POSITION& pos, Key& key, Value& value) const {
    if (!pos)
      AfxThrowInvalidArgException();
    Assoc* assoc = pos == BEFORE_START_POSITION ? FirstFrom(0) : reinterpret_cast<Assoc*>(pos);
    if (!assoc)
      AfxThrowInvalidArgException();
    key = assoc->key;
    value = assoc->value;
    Assoc* next = assoc->next ? assoc->next : FirstFrom(assoc->hash % m_tableSize + 1);
    pos = reinterpret_cast<POSITION>(next);
  }

private:
  Assoc* Find(ArgKey key, UINT hash) const {
    if (m_table.empty())
      return nullptr;
    for (Assoc* assoc = m_table[hash % m_tableSize]; assoc; assoc = assoc->next) {
      if (assoc->hash == hash && assoc->key == key)
        return assoc;
    }
    return nullptr;
  }
  Assoc* FirstFrom(UINT bucket) const {
    for (; bucket < m_table.size(); ++bucket) {
      if (m_table[bucket])
        return m_table[bucket];
    }
    return nullptr;
  }

  std::vector<Assoc*> m_table;
  UINT m_tableSize = 17;
  INT_PTR m_count = 0;
};

class FRAMEWORK_API CMapStringToOb : public CMap<CString, LPCWSTR, CObject*, CObject*> {
  DECLARE_SERIAL(CMapStringToOb)
public:
  explicit CMapStringToOb(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

class FRAMEWORK_API CMapStringToPtr : public CMap<CString, LPCWSTR, void*, void*> {
  DECLARE_DYNAMIC(CMapStringToPtr)
public:
  explicit CMapStringToPtr(INT_PTR blockSize = 10) : CMap(blockSize) {}
};

class FRAMEWORK_API CMapStringToString : public CMap<CString, LPCWSTR, CString, LPCWSTR> {
  DECLARE_DYNAMIC(CMapStringToString)
public:
  explicit CMapStringToString(INT_PTR blockSize = 10) : CMap(blockSize) {}
};
