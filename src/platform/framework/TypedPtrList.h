// A pointer list of one element type over a CObList or CPtrList: the base's
// operations with T in and out, among them the transferring AddHead/AddTail
// that add every element of another list. Holds the pointers only, like its
// base. The two bases are specialisations of a declared template, so that a
// full definition of the template elsewhere in the layer can stand beside
// them.
#pragma once

#include "framework/Collections.h"

template <class Base, class T>
class CTypedPtrList;

template <class Base, class T>
class CTypedPtrListOver : public Base {
public:
  explicit CTypedPtrListOver(INT_PTR blockSize = 10) : Base(blockSize) {}

  T& GetHead() { return reinterpret_cast<T&>(Base::GetHead()); }
  T GetHead() const { return static_cast<T>(Base::GetHead()); }
  T& GetTail() { return reinterpret_cast<T&>(Base::GetTail()); }
  T GetTail() const { return static_cast<T>(Base::GetTail()); }
  T RemoveHead() { return static_cast<T>(Base::RemoveHead()); }
  T RemoveTail() { return static_cast<T>(Base::RemoveTail()); }
  POSITION AddHead(T element) { return Base::AddHead(element); }
  POSITION AddTail(T element) { return Base::AddTail(element); }
  void AddHead(CTypedPtrListOver* other) { Base::AddHead(other); }
  void AddTail(CTypedPtrListOver* other) { Base::AddTail(other); }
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

template <class T>
class CTypedPtrList<CObList, T> : public CTypedPtrListOver<CObList, T> {
public:
  explicit CTypedPtrList(INT_PTR blockSize = 10) : CTypedPtrListOver<CObList, T>(blockSize) {}
};

template <class T>
class CTypedPtrList<CPtrList, T> : public CTypedPtrListOver<CPtrList, T> {
public:
  explicit CTypedPtrList(INT_PTR blockSize = 10) : CTypedPtrListOver<CPtrList, T>(blockSize) {}
};
