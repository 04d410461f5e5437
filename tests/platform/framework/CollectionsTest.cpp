/*
 * Exercises the framework's arrays, lists and maps through their public calls, comparing whole
 * contents after a run of edits rather than single elements. The helpers copy a container into a
 * vector, so one comparison covers order, count and values. Each test builds on the state its
 * earlier lines left, so the expected sizes and indexes hold only in the written order. Calls
 * outside the valid range go through ThrowsInvalidArg, and objects that count themselves show
 * whether a container destroyed what it merely points to.
 */
#include <gtest/gtest.h>

#include <framework/framework.h>

#include "support/FrameworkExceptions.h"
#include "support/Printers.h"

#include <algorithm>
#include <map>
#include <vector>

namespace {

std::vector<CString> Contents(const CStringArray& a) {
  std::vector<CString> out;
  for (INT_PTR i = 0; i < a.GetSize(); ++i)
    out.push_back(a[i]);
  return out;
}

// GetNext returns the element at pos and then advances pos, which becomes null after the last one.
// An empty list starts with a null position, so the result is empty.
std::vector<CString> Forward(const CStringList& list) {
  std::vector<CString> out;
  for (POSITION pos = list.GetHeadPosition(); pos;)
    out.push_back(list.GetNext(pos));
  return out;
}

// Walks the links in the other direction. Comparing it with Forward catches an insertion that
// joined a node on one side only.
std::vector<CString> Backward(const CStringList& list) {
  std::vector<CString> out;
  for (POSITION pos = list.GetTailPosition(); pos;)
    out.push_back(list.GetPrev(pos));
  return out;
}

using Texts = std::vector<CString>;

// Keeps its count in an int of the test, held by reference, so that int has to be declared before
// the objects and outlive them.
class Counted : public CObject {
public:
  explicit Counted(int& alive) : m_alive(alive) { ++m_alive; }
  ~Counted() override { --m_alive; }

private:
  int& m_alive;
};

}  // namespace

TEST(CStringArray, GrowsInsertsAndRemoves) {
  CStringArray a;
  EXPECT_TRUE(a.IsEmpty());
  EXPECT_EQ(a.Add(L"b"), 0);
  EXPECT_EQ(a.Add(CString(L"d")), 1);
  // The indexes refer to the array as it is at each call: a, b, d after this line, then "c" goes
  // in at 2. Index 4 then equals the size, which is allowed and appends the two "e".
  a.InsertAt(0, L"a");
  a.InsertAt(2, L"c");
  a.InsertAt(4, L"e", 2);
  EXPECT_EQ(Contents(a), (Texts{L"a", L"b", L"c", L"d", L"e", L"e"}));
  a.RemoveAt(4, 2);
  a.SetAt(0, L"A");
  a.ElementAt(1) += L"!";
  EXPECT_EQ(Contents(a), (Texts{L"A", L"b!", L"c", L"d"}));
  EXPECT_EQ(a.GetUpperBound(), 3);

  // The array has 4 elements here, so writing index 6 makes it 7 long and leaves 4 and 5 as empty
  // strings.
  a.SetAtGrow(6, L"g");
  EXPECT_EQ(a.GetSize(), 7);
  EXPECT_TRUE(a[5].IsEmpty());
  a.SetAtGrow(7, a[0]);  // the element comes from the array that grows
  EXPECT_STREQ(a[7], L"A");

  CStringArray b;
  b.Add(L"x");
  // Append returns the index of the first element it added: 1, as b held one. The size becomes 1 +
  // 8 = 9.
  EXPECT_EQ(b.Append(a), 1);
  EXPECT_EQ(b.GetSize(), 9);
  // Copy replaces the old contents, so b is back to 8 elements and "x" is gone. Inserting the
  // whole array at index 1 then gives 8 + 8 = 16.
  b.Copy(a);
  EXPECT_EQ(Contents(b), Contents(a));
  b.InsertAt(1, &a);
  EXPECT_EQ(b.GetSize(), 16);
  EXPECT_STREQ(b[1], L"A");
  // Shrinking drops the tail. What stays is b's own first "A" and the first element of the
  // inserted copy.
  b.SetSize(2);
  EXPECT_EQ(Contents(b), (Texts{L"A", L"A"}));
  b.RemoveAll();
  EXPECT_EQ(b.GetCount(), 0);

  // The valid indexes are 0 to 7, so the size itself is the first bad one.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.GetAt(a.GetSize()); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.SetAt(-1, L"x"); }));
  // Index 7 exists, but two elements from there would end past the size of 8. The count is checked
  // along with the start.
  EXPECT_TRUE(ThrowsInvalidArg([&] { a.RemoveAt(7, 2); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { CStringArray().GetAt(0); }));
}

TEST(CArray, HoldsPlainValues) {
  CArray<double> a;
  for (int i = 0; i < 100; ++i)
    a.Add(i * 0.5);
  EXPECT_EQ(a.GetSize(), 100);
  EXPECT_DOUBLE_EQ(a.GetData()[99], 49.5);
  // The element from index 50 moves to the front: 50 * 0.5 = 25.0.
  a.RemoveAt(0, 50);
  EXPECT_DOUBLE_EQ(a[0], 25.0);
  CPtrArray p;
  int x = 0;
  p.Add(&x);
  EXPECT_EQ(p[0], &x);
}

TEST(CStringList, IteratesAndEditsThroughPositions) {
  CStringList list;
  list.AddTail(L"b");
  list.AddHead(L"a");
  // This position is used for two insertions around it, so it has to stay valid while neighbours
  // are added.
  POSITION c = list.AddTail(L"c");
  list.InsertBefore(c, L"b2");
  list.InsertAfter(c, L"d");
  list.InsertBefore(nullptr, L"0");  // at the head
  list.InsertAfter(nullptr, L"e");   // at the tail
  EXPECT_EQ(Forward(list), (Texts{L"0", L"a", L"b", L"b2", L"c", L"d", L"e"}));
  EXPECT_EQ(Backward(list), (Texts{L"e", L"d", L"c", L"b2", L"b", L"a", L"0"}));
  EXPECT_EQ(list.GetCount(), 7);
  EXPECT_STREQ(list.GetHead(), L"0");
  EXPECT_STREQ(list.GetTail(), L"e");

  // The idiom for removing while walking: keep the position before GetNext.
  for (POSITION pos = list.GetHeadPosition(); pos;) {
    POSITION at = pos;
    // GetNext has already moved pos to the following node when the current one is removed, so the
    // walk never steps from a removed node. Only "b2" is longer than one character.
    if (list.GetNext(pos).GetLength() > 1)
      list.RemoveAt(at);
  }
  EXPECT_EQ(Forward(list), (Texts{L"0", L"a", L"b", L"c", L"d", L"e"}));

  POSITION b = list.Find(L"b");
  ASSERT_NE(b, nullptr);
  EXPECT_STREQ(list.GetAt(b), L"b");
  // The search begins after the given position, so the sole "b" is not found a second time.
  EXPECT_EQ(list.Find(L"b", b), nullptr);
  EXPECT_EQ(list.Find(L"zz"), nullptr);
  list.SetAt(b, L"B");
  // SetAt changes the text in place, so the node at index 2 is still the one Find returned. Six
  // elements remain, and an index outside 0 to 5 gives null instead of an exception.
  EXPECT_EQ(list.FindIndex(2), b);
  EXPECT_EQ(list.FindIndex(6), nullptr);
  EXPECT_EQ(list.FindIndex(-1), nullptr);

  EXPECT_STREQ(list.RemoveHead(), L"0");
  EXPECT_STREQ(list.RemoveTail(), L"e");
  CStringList other;
  other.AddTail(L"x");
  other.AddTail(L"y");
  // A list added at the head keeps its own order, x before y. The source is left as it was, which
  // is why it can be added again at the tail.
  list.AddHead(&other);
  list.AddTail(&other);
  EXPECT_EQ(Forward(list), (Texts{L"x", L"y", L"a", L"B", L"c", L"d", L"x", L"y"}));

  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  EXPECT_EQ(list.GetHeadPosition(), nullptr);
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.GetHead(); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { list.RemoveTail(); }));
}

TEST(CObList, HoldsPointersWithoutOwningThem) {
  int alive = 0;
  Counted first(alive), second(alive);
  {
    CObList list;
    list.AddTail(&first);
    list.AddTail(&second);
    EXPECT_EQ(list.Find(&second), list.GetTailPosition());
    EXPECT_EQ(list.GetHead(), &first);
  }
  // The inner block has destroyed the list by now. A list that deleted its elements would have
  // lowered the count.
  EXPECT_EQ(alive, 2);

  CPtrList ptrs;
  ptrs.AddTail(&alive);
  EXPECT_EQ(ptrs.GetHead(), &alive);
}

// The rows of an array module: slots that start empty when the array grows,
// filled, moved by insertions and removals in order.
TEST(CObArray, GrowsInsertsAndRemovesInOrder) {
  int alive = 0;
  Counted a(alive), b(alive), c(alive), d(alive);
  CObArray rows;
  // The second argument sets how far storage grows and has no effect on the size, which is 3.
  rows.SetSize(3, 8);
  ASSERT_EQ(rows.GetSize(), 3);
  for (INT_PTR i = 0; i < rows.GetSize(); ++i)
    EXPECT_EQ(rows[i], nullptr);
  rows.SetAt(0, &a);
  rows.ElementAt(2) = &c;
  rows[1] = &b;
  EXPECT_EQ(rows.Add(&d), 3);
  // Captures rows by reference, so each call reads the array as it is at that moment.
  const auto order = [&] {
    std::vector<CObject*> out;
    for (INT_PTR i = 0; i < rows.GetSize(); ++i)
      out.push_back(rows.GetAt(i));
    return out;
  };
  EXPECT_EQ(order(), (std::vector<CObject*>{&a, &b, &c, &d}));
  rows.InsertAt(1, &d);
  EXPECT_EQ(order(), (std::vector<CObject*>{&a, &d, &b, &c, &d}));
  rows.RemoveAt(0);
  // After the first removal the rows are d, b, c, d. Taking two from index 2 leaves d, b.
  rows.RemoveAt(2, 2);
  EXPECT_EQ(order(), (std::vector<CObject*>{&d, &b}));
  // Slots 2 and 3 held pointers before the removal, so growing again has to clear them instead of
  // showing the old values.
  rows.SetSize(4);
  EXPECT_EQ(order(), (std::vector<CObject*>{&d, &b, nullptr, nullptr}));
  rows.SetSize(1);
  EXPECT_EQ(order(), (std::vector<CObject*>{&d}));

  EXPECT_TRUE(ThrowsInvalidArg([&] { rows.GetAt(rows.GetSize()); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { rows.GetAt(-1); }));
  // One row is left, so index 1 is already outside. SetAt does not grow the array as SetAtGrow
  // does.
  EXPECT_TRUE(ThrowsInvalidArg([&] { rows.SetAt(1, &a); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { rows.RemoveAt(1); }));
  EXPECT_TRUE(ThrowsInvalidArg([&] { rows.SetSize(-1); }));
  EXPECT_TRUE(rows.IsKindOf(RUNTIME_CLASS(CObArray)));
  rows.RemoveAll();
  EXPECT_EQ(rows.GetSize(), 0);
  EXPECT_EQ(alive, 4);  // the array never owned them
}

TEST(CStringList, ReusesTheNodesOfRemovedElements) {
  // Nodes come in blocks and removed ones serve the next elements, so a list
  // that shrinks and grows again allocates nothing; the elements themselves
  // are destroyed on removal as before.
  CStringList list(4);
  std::vector<POSITION> positions;
  for (int i = 0; i < 10; ++i) {
    CString text;
    text.Format(L"element %d with a text too long for any short-string buffer", i);
    positions.push_back(list.AddTail(text));
  }
  list.RemoveAt(positions[3]);
  // The freed node is reused at the other end of the list. The positions vector therefore still
  // names the ten nodes in use.
  EXPECT_EQ(list.AddHead(L"again"), positions[3]);
  while (!list.IsEmpty())
    list.RemoveHead();
  std::vector<POSITION> again;
  for (int i = 0; i < 10; ++i)
    again.push_back(list.AddTail(L"x"));
  // The order in which nodes are handed out again does not matter, only that they are the same
  // ten, so both sides are sorted first.
  std::sort(positions.begin(), positions.end());
  std::sort(again.begin(), again.end());
  EXPECT_EQ(again, positions);
  EXPECT_EQ(list.GetCount(), 10);
  EXPECT_EQ(list.GetHead(), L"x");
  list.RemoveAll();
  EXPECT_TRUE(list.IsEmpty());
  list.AddTail(L"after RemoveAll");
  EXPECT_EQ(list.GetTail(), L"after RemoveAll");
}

TEST(Collections, AreDynamicClasses) {
  CObList list;
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObList)));
  EXPECT_TRUE(list.IsKindOf(RUNTIME_CLASS(CObject)));
  EXPECT_FALSE(list.IsKindOf(RUNTIME_CLASS(CStringList)));
  EXPECT_STREQ(list.GetRuntimeClass()->m_lpszClassName, "CObList");
  // The class is found by its name at run time. The caller owns the new object and deletes it
  // through the CObject base.
  CObject* created = CRuntimeClass::CreateObject("CStringList");
  ASSERT_NE(created, nullptr);
  EXPECT_TRUE(created->IsKindOf(RUNTIME_CLASS(CStringList)));
  delete created;
  CMapStringToPtr map;
  EXPECT_STREQ(map.GetRuntimeClass()->m_lpszClassName, "CMapStringToPtr");
  CMapStringToString texts;
  EXPECT_STREQ(texts.GetRuntimeClass()->m_lpszClassName, "CMapStringToString");
  texts[L"K"] = L"abc";
  CString value;
  EXPECT_TRUE(texts.Lookup(L"K", value));
  EXPECT_EQ(value, L"abc");
}

TEST(CMap, LooksUpSetsRemovesAndVisitsEveryEntry) {
  // Keys are int; values are stored as CString but passed in as LPCWSTR.
  CMap<int, int, CString, LPCWSTR> map;
  CString value;
  EXPECT_FALSE(map.Lookup(1, value));
  EXPECT_EQ(map.GetStartPosition(), nullptr);
  for (int i = 0; i < 1000; ++i)
    map.SetAt(i * 16, CString(L'x', i % 5));  // keys that share low bits
  map[5] = L"five";
  // Key 0 came from the loop, so this overwrites its value. The count is 1000 from the loop plus
  // key 5, hence 1001.
  map.SetAt(0, L"zero");
  EXPECT_EQ(map.GetCount(), 1001);
  ASSERT_TRUE(map.Lookup(5, value));
  EXPECT_STREQ(value, L"five");
  ASSERT_TRUE(map.Lookup(0, value));
  EXPECT_STREQ(value, L"zero");
  EXPECT_TRUE(map.RemoveKey(5));
  EXPECT_FALSE(map.RemoveKey(5));
  EXPECT_FALSE(map.Lookup(5, value));

  std::map<int, CString> seen;
  for (POSITION pos = map.GetStartPosition(); pos;) {
    int key;
    map.GetNextAssoc(pos, key, value);
    // emplace reports false for a key already seen. Together with the size check below, this shows
    // that the walk neither repeats nor misses an entry.
    EXPECT_TRUE(seen.emplace(key, value).second) << "visited twice: " << key;
  }
  ASSERT_EQ(seen.size(), 1000u);
  // Entry i holds i % 5 letters: 7 gives "xx", and 999 gives "xxxx" further down.
  EXPECT_STREQ(seen[16 * 7], L"xx");

  // More buckets later keep every entry.
  map.InitHashTable(1031);
  EXPECT_EQ(map.GetHashTableSize(), 1031u);
  EXPECT_EQ(map.GetCount(), 1000);
  ASSERT_TRUE(map.Lookup(16 * 999, value));
  EXPECT_STREQ(value, L"xxxx");
  map.RemoveAll();
  EXPECT_TRUE(map.IsEmpty());
  EXPECT_EQ(map.GetStartPosition(), nullptr);
}

TEST(CMapStringToOb, KeysAreTextsNotPointers) {
  int alive = 0;
  Counted object(alive);
  CMapStringToOb map;
  map.InitHashTable(101);
  wchar_t key[] = L"Kurve";
  map.SetAt(key, &object);
  key[0] = L'X';  // the map keeps its own copy of the key
  CObject* found = nullptr;
  EXPECT_TRUE(map.Lookup(L"Kurve", found));
  EXPECT_EQ(found, &object);
  // Keys are compared with case, so the lower-case spelling is a different key.
  EXPECT_FALSE(map.Lookup(L"kurve", found));
  map.RemoveAll();
  EXPECT_EQ(alive, 1);

  CMapStringToPtr ptrs;
  ptrs[L"a"] = &alive;
  void* p = nullptr;
  POSITION pos = ptrs.GetStartPosition();
  CString name;
  // Hands out the entry at pos and advances; with one entry in the map, pos ends as null.
  ptrs.GetNextAssoc(pos, name, p);
  EXPECT_STREQ(name, L"a");
  EXPECT_EQ(p, &alive);
  EXPECT_EQ(pos, nullptr);
}
