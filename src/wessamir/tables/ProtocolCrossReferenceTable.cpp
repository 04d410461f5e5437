#include "wessamir/tables/ProtocolCrossReferenceTable.h"

#include "wessamir/WessamirAssert.h"
#include "wessamir/access/DatabaseConnectionData.h"
#include "wessamir/access/DatabaseReader.h"
#include "wessamir/access/FixedSqlBuffer.h"

#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/ProtocolStore.h>

#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>

namespace {

using CrossReferenceCacheKey = std::pair<int, std::wstring>;

}  // namespace

CProtocolCrossReferenceTable::CProtocolCrossReferenceTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"ProtocolCrossReference"), m_pkIdent(L"PkIdent"), m_fkMode(L"FkMode"),
      m_fkInstance(L"FkInstance"), m_fkLocation(L"FkLocation"), m_fkInstrument(L"FkInstrument"),
      m_fkParam(L"FkParam"), m_modes(settings, L"ModeId", true), m_instances(settings, L"InstanceId", true),
      m_locations(settings, L"LocationId", true), m_instruments(settings, L"InstrumentId", true),
      m_params(settings, L"InstrParamId", true), m_rowExists(L"RowExists"),
      m_list{&m_fkMode, &m_fkInstance, &m_fkLocation, &m_fkInstrument, &m_fkParam} {
  // Made once, whatever thread comes first; used without a lock afterwards.
  static std::map<CrossReferenceCacheKey, std::unique_ptr<Cache>> caches;
  static std::mutex creation;
  std::lock_guard<std::mutex> lock(creation);
  auto& entry = caches[CrossReferenceCacheKey(settings.UniqueIdentifier(), TableName().GetString())];
  if (!entry) {
    entry = std::make_unique<Cache>();
    entry->generation = settings.Version();
  }
  m_cache = entry.get();
}

CProtocolCrossReferenceTable::~CProtocolCrossReferenceTable() = default;

CProtocolCrossReferenceTable::Key CProtocolCrossReferenceTable::CurrentKey() const {
  return {m_fkMode.m_value, m_fkInstance.m_value, m_fkLocation.m_value, m_fkInstrument.m_value, m_fkParam.m_value};
}

void CProtocolCrossReferenceTable::SetKey(const Key& key) {
  for (std::size_t i = 0; i < m_list.size(); ++i)
    *static_cast<CDatabaseColumnLong*>(m_list[i]) = key[i];
}

void CProtocolCrossReferenceTable::SetKey(const CString& mode, const CString& channel, const CString& location,
                                          const CString& instrument, const CString& parameter) {
  Key key;
  key.fill(-1);
  int id = -1;
  m_modes.GetID(mode, id, true);
  key[0] = id;
  id = -1;
  m_instances.GetID(channel, id, true);
  key[1] = id;
  id = -1;
  m_locations.GetID(location, id, true);
  key[2] = id;
  id = -1;
  m_instruments.GetID(instrument, id, true);
  key[3] = id;
  id = -1;
  m_params.GetID(parameter, id, true);
  key[4] = id;
  SetKey(key);
}

// The names of a store's entries repeat (a few modes, channels, ...): each
// local id is looked up by name once per call, and every entry then costs a
// few integer look-ups and the known-key test.
void CProtocolCrossReferenceTable::EnsureRowsExist(CEzakeweStore& store) {
  const std::uint64_t count = store.Anzahl();
  if (count == 0)
    return;
  std::unordered_map<std::int64_t, long> memo[5];
  const auto idOf = [](std::unordered_map<std::int64_t, long>& known, std::int64_t local, CIdTextTable& table,
                       const auto& name) {
    auto it = known.find(local);
    if (it != known.end())
      return it->second;
    int id = -1;
    table.GetID(name(), id, true);
    known.emplace(local, id);
    return static_cast<long>(id);
  };
  for (std::uint64_t i = 0; i < count; ++i) {
    const CEzakeweStore::CEintrag& e = store.Eintrag(i);
    const std::int64_t channel = (static_cast<std::int64_t>(e.channel) << 32) | static_cast<std::uint32_t>(e.sensor);
    SetKey(Key{idOf(memo[0], e.mode, m_modes, [&] { return store.EintragMode(i); }),
               idOf(memo[1], channel, m_instances, [&] { return CString(store.EintragChanPlusSensor(i)); }),
               idOf(memo[2], e.location, m_locations, [&] { return store.EintragLocation(i); }),
               idOf(memo[3], e.instrument, m_instruments, [&] { return store.EintragInstrument(i); }),
               idOf(memo[4], e.parameter, m_params, [&] { return store.EintragParameter(i); })});
    EnsureRowExists();
  }
}

void CProtocolCrossReferenceTable::EnsureRowsExist(CGtrProtocolStore& store) {
  if (store.BildeTempProtListe() == 0 || store.Protokolle().IsEmpty()) {
    store.LeereTempProtListe();
    return;
  }
  try {
    CObList& list = store.Protokolle();
    for (POSITION p = list.GetHeadPosition(); p;) {
      const CPalvornMFC& key = static_cast<const CProtocolItem*>(list.GetNext(p))->Palvorn();
      SetKey(key.Mode(), key.Channel(), key.Location(), key.Instrument(), key.Parameter());
      EnsureRowExists();
    }
  } catch (...) {
    store.LeereTempProtListe();
    throw;
  }
  store.LeereTempProtListe();
}

void CProtocolCrossReferenceTable::EnsureRowExists() {
  if (!RowExists())
    AddNewRow();
}

bool CProtocolCrossReferenceTable::RowExists() {
  const int version = Settings().Version();
  if (m_cache->generation < version) {
    m_cache->known.clear();
    m_cache->generation = version;
  }
  const Key key = CurrentKey();
  if (m_cache->known.count(key) != 0)
    return true;

  CFixedSqlBuffer<1024> sql;
  sql += L"SELECT COUNT(*) AS ";
  sql += m_rowExists.ColumnName();
  sql += L" FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += CreateWhereString(m_list);
  CDatabaseReader reader = GetDatabaseReader(sql.Statement(), {&m_rowExists});
  // A count always yields its row.
  if (reader->Empty()) {
    Wessamir::ReportAssertion(L"!reader.Empty() in ProtocolCrossReferenceTable");
    return false;
  }
  if (m_rowExists.m_value < 1)
    return false;
  m_cache->known.insert(key);
  return true;
}

void CProtocolCrossReferenceTable::AddNewRow() {
  CFixedSqlBuffer<512> head;
  head += L"INSERT INTO ";
  head += TableName();
  head += L" (";
  head += m_pkIdent.ColumnName();
  for (const CDatabaseColumn* column : m_list) {
    head += L",";
    head += column->ColumnName();
  }
  head += L")";
  CFixedSqlBuffer<8192> values;
  for (const CDatabaseColumn* column : m_list) {
    values += L",";
    values += column->ValueAsSql();
  }
  const wchar_t* insert = head.Statement();
  const wchar_t* tail = values.Statement();

  CFixedSqlBuffer<8192> sql;
  sql += L"IF (SELECT COUNT(*) FROM ";
  sql += TableName();
  sql += L")=0 BEGIN ";
  sql += insert;
  sql += L" VALUES( 1";
  sql += tail;
  sql += L")";
  sql += L" END";
  sql += L" ELSE BEGIN ";
  sql += insert;
  sql += L"SELECT MAX(";
  sql += m_pkIdent.ColumnName();
  sql += L")+1";
  sql += tail;
  sql += L" FROM ";
  sql += TableName();
  sql += L" END";
  ExecuteSqlCommand(CString(sql.Statement()));
}

void CProtocolCrossReferenceTable::GetPalvornList(CIdNamePalvornList& list) {
  CDatabaseReader reader = GetTableReader(CString(), m_list);
  if (reader->Empty())
    return;
  const auto name = [](CIdStringTable& table, long id) {
    CString text;
    if (!table.GetName(static_cast<int>(id), text))
      text.Empty();
    return text;
  };
  do {
    list.emplace_back(CIdNamePair(m_fkMode.m_value, name(m_modes, m_fkMode.m_value), CMember::MODE),
                      CIdNamePair(m_fkInstance.m_value, name(m_instances, m_fkInstance.m_value), CMember::CHANNEL),
                      CIdNamePair(m_fkLocation.m_value, name(m_locations, m_fkLocation.m_value), CMember::LOCATION),
                      CIdNamePair(m_fkInstrument.m_value, name(m_instruments, m_fkInstrument.m_value),
                                  CMember::INSTRUMENT),
                      CIdNamePair(m_fkParam.m_value, name(m_params, m_fkParam.m_value), CMember::PARAMETER));
  } while (reader->MoveNext());
}
