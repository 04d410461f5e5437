// Every live object of a class that derives from CInstanceRegistryObjectBase
// can be found through its class's registry: default-constructed objects
// enter themselves, copies do not.
#pragma once

#include <set>

template <class T>
class CInstanceRegistry {
public:
  virtual ~CInstanceRegistry() = default;

  // One registry per class for the whole process, made on first use (the
  // local static is safe against concurrent first calls). Explicitly
  // instantiated in the library that owns T, so that every module of the
  // process reaches the same one.
  static CInstanceRegistry& Object();

  // Not locked: objects register where they are made, on the GUI thread.
  void Eintragen(T* object) { m_objekte.insert(object); }
  void Austragen(T* object) { m_objekte.erase(object); }
  bool Enthaelt(const T* object) const { return m_objekte.count(const_cast<T*>(object)) != 0; }
  const std::set<T*>& Objekte() const { return m_objekte; }

private:
  std::set<T*> m_objekte;
};

template <class T>
CInstanceRegistry<T>& CInstanceRegistry<T>::Object() {
  static CInstanceRegistry registry;
  return registry;
}

template <class T>
class CInstanceRegistryObjectBase {
public:
  CInstanceRegistryObjectBase() { CInstanceRegistry<T>::Object().Eintragen(static_cast<T*>(this)); }
  // A copy is a new object of its own that nobody registered.
  CInstanceRegistryObjectBase(const CInstanceRegistryObjectBase&) {}
  CInstanceRegistryObjectBase& operator=(const CInstanceRegistryObjectBase&) { return *this; }
  virtual ~CInstanceRegistryObjectBase() { CInstanceRegistry<T>::Object().Austragen(static_cast<T*>(this)); }
};
