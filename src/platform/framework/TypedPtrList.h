// A pointer list of one element type over a CObList or CPtrList: the base's
// operations with T in and out, among them the transferring AddHead/AddTail
// that add every element of another list. Holds the pointers only, like its
// base.
#pragma once

#include "framework/Collections.h"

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
