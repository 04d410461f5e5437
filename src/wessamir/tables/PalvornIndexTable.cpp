#include "wessamir/tables/PalvornIndexTable.h"

#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/FixedSqlBuffer.h"

#include <map>
#include <memory>
#include <mutex>
#include <utility>

struct CPalvornIndexCaches {
  struct Keys {
    int generation = 0;
    std::map<long, CPalvornMFC> values;
  } keys;
  struct Indexes {
    int generation = 0;
    std::map<CPalvornMFC, long> values;
  } indexes;

  template <class Cache>
  static void Validate(Cache& cache, int version) {
    if (cache.generation < version) {
      cache.values.clear();
      cache.generation = version;
    }
  }
};

namespace {

using PalvornCacheKey = std::pair<int, std::wstring>;

CPalvornIndexCaches* PalvornCachesFor(const CDatabaseConnectionData& settings, const CString& table) {
  // Created once whatever thread comes first; the entries are used by one
  // thread at a time and take no lock.
  static std::map<PalvornCacheKey, std::unique_ptr<CPalvornIndexCaches>> caches;
  static std::mutex creation;
  std::lock_guard<std::mutex> lock(creation);
  auto& entry = caches[PalvornCacheKey(settings.UniqueIdentifier(), table.GetString())];
  if (!entry) {
    entry = std::make_unique<CPalvornIndexCaches>();
    entry->keys.generation = entry->indexes.generation = settings.Version();
  }
  return entry.get();
}

}  // namespace

CPalvornIndexTable::CPalvornIndexTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"Palvorns"), m_id(L"Id"), m_mode(L"Mode"), m_channel(L"Channel"),
      m_location(L"Location"), m_instrument(L"Instrument"), m_parameter(L"Parameter"),
      m_list{&m_mode, &m_channel, &m_location, &m_instrument, &m_parameter},
      m_caches(PalvornCachesFor(settings, TableName())) {}

CPalvornIndexTable::~CPalvornIndexTable() = default;

void CPalvornIndexTable::SetKey(const CPalvornMFC& key) {
  const CString texts[] = {key.Mode(), key.GetChanPlusSensor(), key.Location(), key.Instrument(), key.Parameter()};
  // A longer text would be cut by the column's buffer and then name another
  // key than the one asked for.
  for (const CString& text : texts)
    if (text.GetLength() > kMaxText)
      throw CDatabaseAccessorException(L"channel key text longer than 255 characters");
  for (std::size_t i = 0; i < m_list.size(); ++i)
    *static_cast<CDatabaseColumnString*>(m_list[i]) = texts[i];
}

void CPalvornIndexTable::AddNewRow() { CDatabaseTableAccessor::AddNewRow(m_list, true); }

void CPalvornIndexTable::AddNewRow(const CPalvornMFC& key) {
  SetKey(key);
  AddNewRow();
}

bool CPalvornIndexTable::GetIndex(const CPalvornMFC& key, long& index, bool insert) {
  auto& cache = m_caches->indexes;
  CPalvornIndexCaches::Validate(cache, Settings().Version());
  if (auto it = cache.values.find(key); it != cache.values.end()) {
    index = it->second;
    return true;
  }
  SetKey(key);
  CFixedSqlBuffer<1023> sql;
  sql += L"SELECT [";
  sql += m_id.ColumnName();
  sql += L"] FROM [";
  sql += TableName();
  sql += L"] WHERE ";
  for (std::size_t i = 0; i < m_list.size(); ++i) {
    if (i > 0)
      sql += L" AND ";
    sql += L"[";
    sql += m_list[i]->ColumnName();
    sql += L"] = ?";
  }
  CDatabaseColumnLong found(m_id.ColumnName());
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&found}, m_list);
  if (reader->Empty()) {
    reader.reset();
    if (!insert)
      return false;
    AddNewRow();
    return GetIndex(key, index, false);
  }
  index = found.m_value;
  cache.values[key] = index;
  return true;
}

bool CPalvornIndexTable::GetPalvorn(long index, CPalvornMFC& key) {
  auto& cache = m_caches->keys;
  CPalvornIndexCaches::Validate(cache, Settings().Version());
  if (auto it = cache.values.find(index); it != cache.values.end()) {
    key = it->second;
    return true;
  }
  m_id = index;
  CDatabaseReader reader = GetTableReader(m_id.WhereExpression(), m_list);
  if (reader->Empty())
    return false;
  key.Mode(m_mode.m_value);
  key.SetChanPlusSensor(m_channel.m_value);
  key.Location(m_location.m_value);
  key.Instrument(m_instrument.m_value);
  key.Parameter(m_parameter.m_value);
  cache.values[index] = key;
  return true;
}

CPalvornMFC CPalvornIndexTable::GetCurrentPalvorn() const {
  return CPalvornMFC(m_mode.m_value, m_channel.m_value, m_location.m_value, m_instrument.m_value,
                     m_parameter.m_value, CString());
}
