// Internal to the framework DLL: maps from a system handle to the C++ object
// bound to it. Owners are found from any thread; temporary objects for
// handles without an owner belong to the thread that asked for them.
// Internal: only this library's own files include it.
#pragma once

#include <windows.h>

#include <map>
#include <mutex>
#include <unordered_map>
#include <utility>

namespace fxinternal {

template <class Handle, class Object>
class HandleMap {
public:
  // Binds the handle to its owner; a later owner of the same handle (stock
  // objects are shared) takes the entry over.
  void SetPermanent(Handle h, Object* object) {
    std::lock_guard guard(m_lock);
    m_permanent[h] = object;
  }
  // Removes the entry only when it still names this owner.
  void RemovePermanent(Handle h, const Object* object) {
    std::lock_guard guard(m_lock);
    auto it = m_permanent.find(h);
    if (it != m_permanent.end() && it->second == object)
      m_permanent.erase(it);
  }
  Object* LookupPermanent(Handle h) {
    std::lock_guard guard(m_lock);
    auto it = m_permanent.find(h);
    return it == m_permanent.end() ? nullptr : it->second;
  }
  // The owner, else the calling thread's temporary object, made by make(h)
  // when there is none yet.
  template <class Make>
  Object* FromHandle(Handle h, Make make) {
    if (!h)
      return nullptr;
    std::lock_guard guard(m_lock);
    auto it = m_permanent.find(h);
    if (it != m_permanent.end())
      return it->second;
    Object*& temporary = m_temporary[{GetCurrentThreadId(), h}];
    if (!temporary)
      temporary = make(h);
    return temporary;
  }
  // The calling thread's temporary object, even when the handle has an owner
  // (for typed lookups whose owner is of another class).
  template <class Make>
  Object* Temporary(Handle h, Make make) {
    if (!h)
      return nullptr;
    std::lock_guard guard(m_lock);
    Object*& temporary = m_temporary[{GetCurrentThreadId(), h}];
    if (!temporary)
      temporary = make(h);
    return temporary;
  }
  // Deletes the calling thread's temporary objects through release(object),
  // which must forget the handle before deleting the object.
  template <class Release>
  void DeleteTemporaries(Release release) {
    const DWORD thread = GetCurrentThreadId();
    std::map<std::pair<DWORD, Handle>, Object*> mine;
    {
      std::lock_guard guard(m_lock);
      auto first = m_temporary.lower_bound({thread, Handle{}});
      auto last = first;
      while (last != m_temporary.end() && last->first.first == thread)
        ++last;
      mine.insert(first, last);
      m_temporary.erase(first, last);
    }
    for (auto& entry : mine)
      release(entry.second);
  }
  size_t TemporaryCount() {
    std::lock_guard guard(m_lock);
    const DWORD thread = GetCurrentThreadId();
    size_t n = 0;
    for (const auto& entry : m_temporary)
      n += entry.first.first == thread;
    return n;
  }

private:
  std::mutex m_lock;
  std::unordered_map<Handle, Object*> m_permanent;
  std::map<std::pair<DWORD, Handle>, Object*> m_temporary;
};

}  // namespace fxinternal

// Temporary objects of the calling thread in the maps of the device contexts
// and image lists (kept in their own files).
size_t AfxTempDcCount();
size_t AfxTempImageListCount();
