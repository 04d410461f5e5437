// Delegates: small callable values that bind a plain function or a client
// object's member function with zero, one or two arguments. Copies share
// the bound implementation by an atomic reference count, so they may be
// made and released on any thread; implementations and handles come from
// one process-wide pool of 64-byte blocks that this library owns.
#pragma once

#include <framework/FrameworkCore.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <utility>

namespace DelegateMem {

// Base of everything a delegate allocates: objects up to one block come
// from the pool, larger ones from the general heap. Out of line, so that
// whichever module creates or frees a delegate, this library's pool serves it.
class ORVANEL_API PooledMemObject {
public:
  PooledMemObject() = default;
  PooledMemObject(const PooledMemObject&) = default;
  PooledMemObject& operator=(const PooledMemObject&) = default;
  virtual ~PooledMemObject();

  static void* operator new(std::size_t size);
  static void operator delete(void* block, std::size_t size) noexcept;
};

// A free block of the pool holds the next free block in its first bytes.
struct PoolEntry {
  PoolEntry* next;
};

// Fixed-size blocks carved from chunks of the general heap. Chunks are kept
// until the pool ends; a released block goes to the head of the free list.
class ORVANEL_API MemoryPool {
public:
  MemoryPool(std::size_t objectSize, std::uint32_t minCount);
  MemoryPool(const MemoryPool&) = delete;
  MemoryPool& operator=(const MemoryPool&) = delete;
  ~MemoryPool();

  // The pool of the delegates, made on first use.
  static MemoryPool& Instance();

  void* Allocate();
  void Release(void* block) noexcept;

  std::size_t ObjectSize() const { return m_objectSize; }

  // Test hooks: the chunks taken so far and the block the next allocation
  // returns (null when a new chunk is due).
  std::size_t ChunkCount() const;
  const void* FreeListHead() const;

private:
  PoolEntry* m_freeList = nullptr;
  std::size_t m_objectSize;
  std::uint32_t m_minCount;
  std::deque<void*> m_chunks;
  mutable CRITICAL_SECTION m_lock;
};

// The shared-ownership block of one implementation: use and weak count,
// both start at 1, and the implementation. From the general heap.
struct SharedCount {
  std::atomic<std::int32_t> use{1};
  std::atomic<std::int32_t> weak{1};
  PooledMemObject* implementation;
};

// The reference counting every delegate handle uses, out of line so that a
// copy made in one module and released in another takes the same road.
class ORVANEL_API SharedReference {
public:
  // A block for the implementation, which it owns from then on (null: none;
  // when the block cannot be made the implementation is destroyed).
  static SharedCount* Create(PooledMemObject* implementation);
  static void AddReference(SharedCount* count) noexcept;
  // Destroys the implementation with the last use, the block with the last
  // weak reference. Null is ignored.
  static void Release(SharedCount* count) noexcept;
};

}  // namespace DelegateMem

// A handle of an implementation of type B, shared with every copy; D is the
// delegate class built on it (what Clone returns).
template <class B, class D>
class CDelegateHandle : public DelegateMem::PooledMemObject {
public:
  explicit CDelegateHandle(B* implementation = nullptr)
      : m_implementation(implementation), m_count(DelegateMem::SharedReference::Create(implementation)) {}
  CDelegateHandle(const CDelegateHandle& other) noexcept
      : PooledMemObject(other), m_implementation(other.m_implementation), m_count(other.m_count) {
    DelegateMem::SharedReference::AddReference(m_count);
  }
  CDelegateHandle(CDelegateHandle&& other) noexcept
      : m_implementation(std::exchange(other.m_implementation, nullptr)),
        m_count(std::exchange(other.m_count, nullptr)) {}
  // The new reference is added before the old one goes, so a = a and an
  // assignment from a copy of itself keep the implementation.
  CDelegateHandle& operator=(const CDelegateHandle& other) noexcept {
    DelegateMem::SharedReference::AddReference(other.m_count);
    DelegateMem::SharedCount* old = m_count;
    m_implementation = other.m_implementation;
    m_count = other.m_count;
    DelegateMem::SharedReference::Release(old);
    return *this;
  }
  CDelegateHandle& operator=(CDelegateHandle&& other) noexcept {
    if (this != &other) {
      DelegateMem::SharedCount* old = m_count;
      m_implementation = std::exchange(other.m_implementation, nullptr);
      m_count = std::exchange(other.m_count, nullptr);
      DelegateMem::SharedReference::Release(old);
    }
    return *this;
  }
  ~CDelegateHandle() override { DelegateMem::SharedReference::Release(m_count); }

  bool IsNull() const { return m_implementation == nullptr; }

  // A delegate of its own over a copy of the implementation; empty for an
  // empty one.
  D Clone() const { return m_implementation ? D(m_implementation->Clone()) : D(); }

  // Test hook: the shared implementation.
  const B* Implementation() const { return m_implementation; }

protected:
  B* m_implementation;
  DelegateMem::SharedCount* m_count;
};

// ---- without arguments

class ORVANEL_API CVoidDelegate_Base : public DelegateMem::PooledMemObject {
public:
  ~CVoidDelegate_Base() override;
  virtual void operator()() const = 0;
  virtual CVoidDelegate_Base* Clone() const = 0;
};

class ORVANEL_API CStaticVoidDelegate_Imp : public CVoidDelegate_Base {
public:
  using Function = void (*)();
  explicit CStaticVoidDelegate_Imp(Function function) : m_function(function) {}
  ~CStaticVoidDelegate_Imp() override;
  void operator()() const override;
  CVoidDelegate_Base* Clone() const override;

private:
  Function m_function;
};

template <class T>
class CClientVoidDelegate_Imp : public CVoidDelegate_Base {
public:
  using Member = void (T::*)();
  CClientVoidDelegate_Imp(T* client, Member member) : m_client(client), m_member(member) {}
  void operator()() const override { (m_client->*m_member)(); }
  CVoidDelegate_Base* Clone() const override { return new CClientVoidDelegate_Imp(m_client, m_member); }
  T* Client() const { return m_client; }

private:
  T* m_client;
  Member m_member;
};

class ORVANEL_API CVoidDelegate : public CDelegateHandle<CVoidDelegate_Base, CVoidDelegate> {
public:
  explicit CVoidDelegate(CVoidDelegate_Base* implementation = nullptr) : CDelegateHandle(implementation) {}
  CVoidDelegate(const CVoidDelegate&) = default;
  CVoidDelegate(CVoidDelegate&&) noexcept = default;
  CVoidDelegate& operator=(const CVoidDelegate&) = default;
  CVoidDelegate& operator=(CVoidDelegate&&) noexcept = default;
  ~CVoidDelegate() override;

  void operator()() const;
};

namespace VoidDelegate {
ORVANEL_API CVoidDelegate MakeStatic(void (*function)());
}

// ---- one argument

template <class A>
class CArgDelegate_Base : public DelegateMem::PooledMemObject {
public:
  virtual void operator()(A argument) const = 0;
  virtual CArgDelegate_Base* Clone() const = 0;
};

template <class T, class A>
class CClientArgDelegate_Imp : public CArgDelegate_Base<A> {
public:
  using Member = void (T::*)(A);
  CClientArgDelegate_Imp(T* client, Member member) : m_client(client), m_member(member) {}
  void operator()(A argument) const override { (m_client->*m_member)(std::forward<A>(argument)); }
  CArgDelegate_Base<A>* Clone() const override { return new CClientArgDelegate_Imp(m_client, m_member); }
  T* Client() const { return m_client; }

private:
  T* m_client;
  Member m_member;
};

template <class A>
class CArgDelegate : public CDelegateHandle<CArgDelegate_Base<A>, CArgDelegate<A>> {
  using Handle = CDelegateHandle<CArgDelegate_Base<A>, CArgDelegate<A>>;

public:
  explicit CArgDelegate(CArgDelegate_Base<A>* implementation = nullptr) : Handle(implementation) {}

  void operator()(A argument) const {
    if (this->m_implementation)
      (*this->m_implementation)(std::forward<A>(argument));
  }
};

// ---- two arguments

template <class A1, class A2>
class CArgArgDelegate_Base : public DelegateMem::PooledMemObject {
public:
  virtual void operator()(A1 first, A2 second) const = 0;
  virtual CArgArgDelegate_Base* Clone() const = 0;
};

template <class T, class A1, class A2>
class CClientArgArgDelegate_Imp : public CArgArgDelegate_Base<A1, A2> {
public:
  using Member = void (T::*)(A1, A2);
  CClientArgArgDelegate_Imp(T* client, Member member) : m_client(client), m_member(member) {}
  void operator()(A1 first, A2 second) const override {
    (m_client->*m_member)(std::forward<A1>(first), std::forward<A2>(second));
  }
  CArgArgDelegate_Base<A1, A2>* Clone() const override { return new CClientArgArgDelegate_Imp(m_client, m_member); }
  T* Client() const { return m_client; }

private:
  T* m_client;
  Member m_member;
};

template <class A1, class A2>
class CArgArgDelegate : public CDelegateHandle<CArgArgDelegate_Base<A1, A2>, CArgArgDelegate<A1, A2>> {
  using Handle = CDelegateHandle<CArgArgDelegate_Base<A1, A2>, CArgArgDelegate<A1, A2>>;

public:
  explicit CArgArgDelegate(CArgArgDelegate_Base<A1, A2>* implementation = nullptr) : Handle(implementation) {}

  void operator()(A1 first, A2 second) const {
    if (this->m_implementation)
      (*this->m_implementation)(std::forward<A1>(first), std::forward<A2>(second));
  }
};

// ---- a one-argument delegate called without one: the argument is stored

template <class A>
class CArgReducerDelegate_Imp : public CVoidDelegate_Base {
public:
  CArgReducerDelegate_Imp(CArgDelegate<A> delegate, A argument)
      : m_delegate(std::move(delegate)), m_argument(std::forward<A>(argument)) {}
  void operator()() const override {
    if (const CArgDelegate_Base<A>* implementation = m_delegate.Implementation())
      (*implementation)(m_argument);
  }
  CVoidDelegate_Base* Clone() const override { return new CArgReducerDelegate_Imp(m_delegate.Clone(), m_argument); }
  const CArgDelegate<A>& Delegate() const { return m_delegate; }

private:
  CArgDelegate<A> m_delegate;
  A m_argument;
};
