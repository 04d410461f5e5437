// Typed tables that also save themselves as a binary table at the current
// position of a file (key maps, the single-value history, learned data): a
// header, then one key group and one value group per record in key order.
// Reading is all or nothing: a table that fails to read keeps what it held.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <type_traits>
#include <utility>

#include "pellarin/tables/DynTables.h"
#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordContainers.h"
#include "tobrekk/values/FileTableRecords.h"
#include "tobrekk/values/NodePool.h"
#include "tobrekk/values/ValueFile.h"

// The trees of the learned tables: nodes from the node pool.
template <class K, class V>
using TobrekkLearnTree = std::map<K, V, std::less<K>, TobrekkNodeAllocator<std::pair<const K, V>>>;

// A table that reads itself from and writes itself to an open file.
class CQParamFileTable : public virtual CQParamBaseTableInterface {
public:
  // Replaces the content by the table at the file's position.
  virtual bool Read(CFile& file) = 0;
  // Writes the table at the file's position; failures are the file's exceptions.
  virtual bool Write(CFile& file) const = 0;
};

namespace TobrekkFileTables {

// Format version 2 with key record version 1; the file's exceptions pass.
TOBREKK_API void WriteHeader(CValueFileWriter& writer, std::uint32_t valueVersion, std::uint32_t count);
// False on a short header or a wrong marker. A header of a format version
// below 2 is 20 bytes and carries no record versions (both are then 1).
TOBREKK_API bool ReadHeader(CValueFileReader& reader, DynTables::QtTableHeader& header);

// Writes the header and, through each (which calls its argument once per
// record in key order), every record.
template <class Value, class Each>
void WriteTable(CFile& file, std::uint64_t records, Each&& each) {
  CValueFileWriter writer(file);
  WriteHeader(writer, TobrekkTableRecords::Version<Value>::value, static_cast<std::uint32_t>(records));
  each([&](const auto& key, const Value& value) {
    TobrekkTableRecords::Write(writer, key);
    TobrekkTableRecords::WriteValue(writer, value);
  });
  writer.Flush();
}

// The value of a new record of key, made blank in place (no value is made
// twice or moved into its node), or null when the key is
// there already (the first record of a key wins). Records come in key
// order, so the place at the end is tried first.
template <class Map>
typename Map::mapped_type* PlaceBlank(Map& map, const typename Map::key_type& key,
                                      const TobrekkTableRecords::SReadContext& context) {
  using V = typename Map::mapped_type;
  const auto before = map.size();
  typename Map::iterator at;
  if constexpr (requires { map.try_emplace(map.end(), key); }) {
    if constexpr (std::is_base_of_v<TobrekkLearnItemBaseKernel, V>)
      at = map.try_emplace(map.end(), key, TobrekkLearnItemBaseKernel::SAt{context.started});
    else
      at = map.try_emplace(map.end(), key);
  } else {
    at = map.insert(map.end(), typename Map::value_type(key, TobrekkTableRecords::Blank<V>::Make(context)));
  }
  return map.size() != before ? &at->second : nullptr;
}

// Reads the header and every record; place (key, context) gives the blank
// value a record is read into, or null for a record to read past. False at
// the first record that cannot be read, with the value it was read into
// left partly read: the caller drops what it placed. The versions are
// checked per record, so a table without records reads whatever versions
// its header names.
template <class Key, class Value, class Place>
bool ReadTable(CFile& file, Place&& place) {
  CValueFileReader reader(file);
  DynTables::QtTableHeader header;
  if (!ReadHeader(reader, header))
    return false;
  const TobrekkTableRecords::SReadContext context{header.recordVersion, TobrekkLearnNow()};
  for (std::uint32_t n = 0; n < header.count; ++n) {
    if (header.keyVersion != 1)
      return false;
    Key key;
    if (!TobrekkTableRecords::Read(reader, key))
      return false;
    if (Value* value = place(key, context)) {
      if (!TobrekkTableRecords::ReadFresh(reader, *value, context))
        return false;
    } else {
      Value skipped = TobrekkTableRecords::Blank<Value>::Make(context);
      if (!TobrekkTableRecords::ReadFresh(reader, skipped, context))
        return false;
    }
  }
  return true;
}

// One dump line: "   7:\t", the key, " | ", the value and a line feed.
template <class K, class V>
std::wstring DumpLine(unsigned number, const K& key, const V& value) {
  std::wostringstream line;
  line.width(4);
  line << number;
  line << L":\t";
  TobrekkTableRecords::Text(line, key);
  line << L" | ";
  TobrekkTableRecords::Text(line, value);
  line << L'\n';
  return line.str();
}

// The dump of a table: its name, a line per record as given by each (which
// calls its argument once per record in order and stops when it returns
// false), "... more ..." after maxLines + 1 lines when more follow (0: no
// maximum), and the name again.
TOBREKK_API void DumpOutput(const std::wstring& text);
template <class Each>
void Dump(const wchar_t* name, unsigned maxLines, std::uint64_t records, Each&& each) {
  DumpOutput(std::wstring(L"<-\t") + name + L'\n');
  unsigned number = 0;
  each([&](const auto& key, const auto& value) {
    ++number;
    DumpOutput(DumpLine(number, key, value));
    if (maxLines != 0 && number > maxLines && number < records) {
      DumpOutput(L"... more ...\n");
      return false;
    }
    return true;
  });
  DumpOutput(std::wstring(L"->\t") + name + L'\n');
}

}  // namespace TobrekkFileTables

template <class M>
class CQParamFileTypedTable : public CQParamTypedTable<M>, public CQParamFileTable {
public:
  using key_type = typename M::key_type;
  using mapped_type = typename M::mapped_type;

  explicit CQParamFileTypedTable(const wchar_t* name);
  ~CQParamFileTypedTable() override;

  bool Read(CFile& file) override;
  bool Write(CFile& file) const override;
  void Dump(unsigned maxLines) const override;
};

// Defined outside the class, so that they are not inline: a program that
// uses an instance this library exports calls them here.

template <class M>
CQParamFileTypedTable<M>::CQParamFileTypedTable(const wchar_t* name) : CQParamTypedTable<M>(name) {}

template <class M>
CQParamFileTypedTable<M>::~CQParamFileTypedTable() = default;

template <class M>
bool CQParamFileTypedTable<M>::Write(CFile& file) const {
  const M& map = *this;
  TobrekkFileTables::WriteTable<mapped_type>(file, map.size(), [&](auto&& record) {
    for (const auto& [key, value] : map)
      record(key, value);
  });
  return true;
}

// The records go into a map of their own, which replaces the content only
// once the whole table was read.
template <class M>
bool CQParamFileTypedTable<M>::Read(CFile& file) {
  M read;
  if (!TobrekkFileTables::ReadTable<key_type, mapped_type>(
          file, [&](const key_type& key, const TobrekkTableRecords::SReadContext& context) {
            return TobrekkFileTables::PlaceBlank(read, key, context);
          }))
    return false;
  M::swap(read);
  return true;
}

template <class M>
void CQParamFileTypedTable<M>::Dump(unsigned maxLines) const {
  const M& map = *this;
  TobrekkFileTables::Dump(this->list_name, maxLines, map.size(), [&](auto&& line) {
    for (const auto& [key, value] : map)
      if (!line(key, value))
        return;
  });
}

// The learned track tables: per track key the learned item of every
// position, saved as one record per point.
namespace TobrekkLearnMachine {

template <class Item>
class TLearnTrack : public CQParamBaseTable,
                    public CQParamFileTable,
                    public TobrekkLearnTree<QIdx1, TobrekkLearnTree<std::int64_t, Item>> {
public:
  using track_t = TobrekkLearnTree<std::int64_t, Item>;
  using map_t = TobrekkLearnTree<QIdx1, track_t>;

  explicit TLearnTrack(const wchar_t* name);
  ~TLearnTrack() override;

  void Clear() override;
  void Purge() override;
  void Dump(unsigned maxLines) const override;
  bool Read(CFile& file) override;
  bool Write(CFile& file) const override;

  // Points over all tracks.
  std::uint64_t points() const;
};

template <class Item>
TLearnTrack<Item>::TLearnTrack(const wchar_t* name) : CQParamBaseTable(name) {}

template <class Item>
TLearnTrack<Item>::~TLearnTrack() = default;

template <class Item>
void TLearnTrack<Item>::Clear() {
  map_t::clear();
}

template <class Item>
void TLearnTrack<Item>::Purge() {
  map_t::clear();
}

template <class Item>
std::uint64_t TLearnTrack<Item>::points() const {
  std::uint64_t n = 0;
  for (const auto& track : static_cast<const map_t&>(*this))
    n += track.second.size();
  return n;
}

template <class Item>
bool TLearnTrack<Item>::Write(CFile& file) const {
  TobrekkFileTables::WriteTable<Item>(file, points(), [&](auto&& record) {
    for (const auto& [track, items] : static_cast<const map_t&>(*this))
      for (const auto& [position, item] : items)
        record(S1int1int64(track.idx[0], position), item);
  });
  return true;
}

template <class Item>
bool TLearnTrack<Item>::Read(CFile& file) {
  map_t read;
  // Points come in key order: the track of the last point is looked up only
  // when the track changes, and a point after the last one goes in at the end.
  auto track = read.end();
  if (!TobrekkFileTables::ReadTable<S1int1int64, Item>(
          file, [&](const S1int1int64& key, const TobrekkTableRecords::SReadContext& context) {
            if (track == read.end() || track->first.idx[0] != key.i1)
              track = read.try_emplace(QIdx1(key.i1)).first;
            return TobrekkFileTables::PlaceBlank(track->second, key.l1, context);
          }))
    return false;
  map_t::swap(read);
  return true;
}

// The learned tracks are not typed tables: their dump writes nothing.
template <class Item>
void TLearnTrack<Item>::Dump(unsigned /*maxLines*/) const {}

}  // namespace TobrekkLearnMachine

// The file tables of the evaluation.
using TobrekkPalvornKeyTable = CQParamFileTypedTable<CUniqueTreeMap<QClavis, QIdx1>>;
using TobrekkSValueHistoryTable = CQParamFileTypedTable<CUniqueTreeMap<QIdx7, TobrekkStoreSValue>>;
using TobrekkLearnSValueTable = CQParamFileTypedTable<TobrekkLearnTree<QClavis, TobrekkLearnSValue>>;
using TobrekkLearnCurveTable = CQParamFileTypedTable<TobrekkLearnTree<QClavis, TobrekkLearnCurve>>;
using TobrekkLearnMatrixTable = CQParamFileTypedTable<TobrekkLearnTree<QClavis, QLearnMatrix>>;
using TobrekkLearnTrackTable = TobrekkLearnMachine::TLearnTrack<TobrekkLearnSValue>;
using TobrekkLearnCurveTrackTable = TobrekkLearnMachine::TLearnTrack<TobrekkLearnCurve>;

extern template class TOBREKK_API CQParamFileTypedTable<CUniqueTreeMap<QClavis, QIdx1>>;
extern template class TOBREKK_API CQParamFileTypedTable<CUniqueTreeMap<QIdx7, TobrekkStoreSValue>>;
extern template class TOBREKK_API CQParamFileTypedTable<TobrekkLearnTree<QClavis, TobrekkLearnSValue>>;
extern template class TOBREKK_API CQParamFileTypedTable<TobrekkLearnTree<QClavis, TobrekkLearnCurve>>;
extern template class TOBREKK_API CQParamFileTypedTable<TobrekkLearnTree<QClavis, QLearnMatrix>>;
extern template class TOBREKK_API TobrekkLearnMachine::TLearnTrack<TobrekkLearnSValue>;
extern template class TOBREKK_API TobrekkLearnMachine::TLearnTrack<TobrekkLearnCurve>;
