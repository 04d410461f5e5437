// CEvStoreServer<T>: the process-wide registry of one kind of store, through
// which other libraries reach the stores of the running evaluation by index
// (0 the sequencer's own, the default). It only refers to stores: the
// registering object owns them and releases its registrations first.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>
#include <vector>

class CObject;
class CTobrekkValueStore;
class CResultShop;
class CTobrekkLearnStore;

template <class T>
class CEvStoreServer {
public:
  // The one registry of this kind; made empty on first use.
  static CEvStoreServer& Object();

  // False when a default was set already (it is replaced all the same).
  bool RegisterDefault(CObject* owner, T* store);
  // The index given, at least 1: the lowest free one.
  int Register(CObject* owner, const CString& name, T* store);
  // A negative index clears the whole registry; always true.
  bool Release(int index);
  // False when the owner registered nothing.
  bool Release(CObject* owner);

  // Index 0 or less: the default. An index above 0 beyond the slots
  // throws std::out_of_range.
  T* Store(int index) const;
  CString StoreName(int index) const;
  // Slots, free ones included.
  unsigned MaxIndex() const { return static_cast<unsigned>(m_slots.size()); }

  CEvStoreServer();
  ~CEvStoreServer();
  CEvStoreServer(const CEvStoreServer&) = delete;
  CEvStoreServer& operator=(const CEvStoreServer&) = delete;

private:
  struct owner_record {
    CString name;
    std::uint32_t index;
  };

  void AddRecord(CObject* owner, const CString& name, std::uint32_t index);

  std::vector<T*> m_slots;  // null: a free slot; slot 0 the default's
  // By owner address; records of one owner in the order they were added.
  std::multimap<const CObject*, owner_record> m_records;
};

// One registry per kind in the whole process: the instances live in Tobrekk.
extern template class TOBREKK_API CEvStoreServer<CTobrekkValueStore>;
extern template class TOBREKK_API CEvStoreServer<CResultShop>;
extern template class TOBREKK_API CEvStoreServer<CTobrekkLearnStore>;
