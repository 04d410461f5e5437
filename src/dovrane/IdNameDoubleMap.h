// Two-way map between integer ids and names, as archives and databases keep
// their id/name tables, with a mark-and-sweep clean-up of unused ids and the
// binary file form that other programs read.
#pragma once

#include <framework/FrameworkCore.h>
#include <framework/File.h>

#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

class DOVRANE_API CIdNameDoubleMap {
public:
  // Case-sensitive, code unit by code unit (Abc and abc are two names).
  struct NameLess {
    bool operator()(const CString& a, const CString& b) const {
      return std::wstring_view(a, a.GetLength()) < std::wstring_view(b, b.GetLength());
    }
  };
  using IdNameMap = std::map<int32_t, CString>;
  using NameIdMap = std::map<CString, int32_t, NameLess>;
  using const_iterator = IdNameMap::const_iterator;

  CIdNameDoubleMap();
  CIdNameDoubleMap(const CIdNameDoubleMap& other);
  CIdNameDoubleMap& operator=(const CIdNameDoubleMap& other);
  ~CIdNameDoubleMap();

  int32_t insert(const CString& name);
  void insert(int32_t id, const CString& name);

  int32_t get_id(const CString& name) const;
  const CString& get_name(int32_t id) const;
  int32_t get_id(const_iterator position) const;
  const CString& get_name(const_iterator position) const;
  bool knows_id(int32_t id) const;

  void erase(int32_t id);
  void reset();
  size_t size() const;
  bool empty() const;

  const_iterator begin() const;
  const_iterator end() const;
  const IdNameMap& TheIdNameMap() const;
  const NameIdMap& TheNameIdMap() const;
  // Renewed by every change of the entries and taken over by a copy: two
  // maps of the same revision hold the same entries (not the other way
  // round), so a comparison of large tables read again can be skipped.
  uint64_t revision() const { return m_revision; }

  void collect_ids();
  void id_in_use(int32_t id);
  void remove_unused_ids();

  void DumpString(CString& output, const CString& title) const;
  void DumpTrace(const CString& title) const;

  void to_file(CFile& file) const;
  void from_file(CFile& file);

  static const CString m_emptyString;

private:
  void eraseNameOf(int32_t id);
  void renew();
  // Keeps the id-to-name view in step with m_idName; see m_byId.
  void slotSetzen(int32_t id, const CString* name);
  void slotsErneuern();

  IdNameMap m_idName;
  NameIdMap m_nameId;
  std::set<int32_t> m_unusedIds;
  // The names of the small ids by position, for get_name in hot loops (a
  // measurement's type and bench are looked up per comparison): slot i
  // points into m_idName's node of id i, null when i has no name. It covers
  // ids below about twice the count; larger ids are looked up in the map.
  std::vector<const CString*> m_byId;
  uint64_t m_revision = 0;  // every empty map made so is the same
};
