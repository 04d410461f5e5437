/*
 * Two structures hold the registrations: a slot vector turns an index into a store pointer, and a
 * multimap from owner to name and index serves naming and release by owner. Both ways of
 * registering fill a slot and then add a record. Releasing one index or one owner only nulls slots
 * and never shortens the vector, so the indexes handed to others stay valid. No store is deleted
 * here.
 */
#include "tobrekk/stores/StoreServer.h"

#include <stdexcept>

#include "fannulo/PrWin.h"

template <class T>
CEvStoreServer<T>::CEvStoreServer() = default;

template <class T>
CEvStoreServer<T>::~CEvStoreServer() = default;

// Out of line on purpose: a static in an inline function would give every
// DLL a registry of its own.
template <class T>
CEvStoreServer<T>& CEvStoreServer<T>::Object() {
  static CEvStoreServer server;
  return server;
}

template <class T>
void CEvStoreServer<T>::AddRecord(CObject* owner, const CString& name, std::uint32_t index) {
  // Equal keys go behind the ones there, so an owner's records keep their order.
  m_records.emplace(owner, owner_record{name, index});
}

template <class T>
bool CEvStoreServer<T>::RegisterDefault(CObject* owner, T* store) {
  bool first = true;
  // Register may already have put a null in slot 0, so a default that comes after other stores
  // still counts as the first.
  if (m_slots.empty())
    m_slots.push_back(nullptr);
  else if (m_slots[0] != nullptr)
    first = false;
  m_slots[0] = store;
  AddRecord(owner, L"Default", 0);
  return first;
}

template <class T>
int CEvStoreServer<T>::Register(CObject* owner, const CString& name, T* store) {
  // With slots 0 to 3 and slot 2 free this gives 2; with none free the store is appended and gets
  // 4.
  std::size_t index = 1;
  while (index < m_slots.size() && m_slots[index] != nullptr)
    ++index;
  if (index < m_slots.size()) {
    m_slots[index] = store;
  } else {
    if (m_slots.empty())
      m_slots.push_back(nullptr);  // kept for the default
    index = m_slots.size();
    m_slots.push_back(store);
  }
  AddRecord(owner, name, static_cast<std::uint32_t>(index));
  return static_cast<int>(index);
}

template <class T>
bool CEvStoreServer<T>::Release(int index) {
  if (index < 0) {
    m_records.clear();
    m_slots.clear();
    return true;
  }
  if (static_cast<std::size_t>(index) < m_slots.size())
    m_slots[index] = nullptr;
  for (auto at = m_records.begin(); at != m_records.end(); ++at)
    if (at->second.index == static_cast<std::uint32_t>(index)) {
      m_records.erase(at);
      break;
    }
  return true;
}

template <class T>
bool CEvStoreServer<T>::Release(CObject* owner) {
  const auto [first, last] = m_records.equal_range(owner);
  if (first == last)
    return false;
  for (auto at = first; at != last; ++at)
    if (at->second.index < m_slots.size())
      m_slots[at->second.index] = nullptr;
  m_records.erase(first, last);
  return true;
}

template <class T>
T* CEvStoreServer<T>::Store(int index) const {
  if (index > 0) {
    if (static_cast<std::size_t>(index) >= m_slots.size())
      throw std::out_of_range("CEvStoreServer: store index out of range");
    // A slot that was released gives null, so a caller must expect null as well as the exception.
    return m_slots[index];
  }
  if (m_slots.empty()) {
    PrWin::Output(L"CEvStoreServer: Unregistered default store requested\n", PrWin::Configuration, PrWin::Error);
    return nullptr;
  }
  return m_slots[0];
}

// An index without a record gives an empty string.
template <class T>
CString CEvStoreServer<T>::StoreName(int index) const {
  for (const auto& [owner, record] : m_records)
    if (static_cast<int>(record.index) == index)
      return record.name;
  return CString();
}

// The header declares these instantiations extern, so the members are generated here alone;
// another kind of store needs a line in both places.
template class CEvStoreServer<CTobrekkValueStore>;
template class CEvStoreServer<CResultShop>;
template class CEvStoreServer<CTobrekkLearnStore>;
