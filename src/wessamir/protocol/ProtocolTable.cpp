#include "wessamir/protocol/ProtocolTable.h"

#include "wessamir/WessamirClock.h"
#include "wessamir/access/FixedSqlBuffer.h"
#include "wessamir/tables/TemporaryTable.h"

#include <dovrane/DateTimeFormat.h>
#include <fannulo/SeaBase.h>
#include <varnholt/format/EzakeweStore.h>
#include <varnholt/format/ProtocolStore.h>

#include <cmath>
#include <vector>

namespace {

// The store's temporary item list is emptied on every way out.
class CTempProtListGuard {
public:
  explicit CTempProtListGuard(CGtrProtocolStore& store) : m_store(store) {}
  ~CTempProtListGuard() { m_store.LeereTempProtListe(); }
  CTempProtListGuard(const CTempProtListGuard&) = delete;
  CTempProtListGuard& operator=(const CTempProtListGuard&) = delete;

private:
  CGtrProtocolStore& m_store;
};

// Inserts count rows in batch scopes. A scope's flush at 50,000 characters
// ends every open scope, after which each insert would run on its own; a new
// scope is opened whenever that happened, so the rows keep travelling in
// large batches. The last scope's end runs the rest (its failure is raised).
template <class Insert>
void InsertInBatches(CDatabaseTableAccessor& table, std::size_t count, Insert insert) {
  std::size_t i = 0;
  while (i < count) {
    CDatabaseTableAccessor::CBatchInserter scope = table.GetBatchInserter();
    while (i < count) {
      insert(i++);
      if (!table.BatchScopeOpen())
        break;
    }
  }
}

// The sorted entries of a store repeat their mode, channel, location and
// instrument from row to row: within one write, an element whose store id
// is the one of the entry before takes the database id found for it then,
// without making its name again or asking the id table.
class CRecentIds {
public:
  template <class Lookup>
  int Get(int table, std::int64_t storeId, Lookup lookup) {
    Recent& recent = m_recent[table];
    if (!recent.valid || recent.storeId != storeId) {
      recent.id = lookup();
      recent.storeId = storeId;
      recent.valid = true;
    }
    return recent.id;
  }

private:
  struct Recent {
    std::int64_t storeId = 0;
    int id = -1;
    bool valid = false;
  };
  Recent m_recent[8];
};

}  // namespace

CProtocolTable::CProtocolTable(const CDatabaseConnectionData& settings)
    : CDatabaseTableAccessor(settings, L"ProtocolData"), m_fkIdent(L"FkIdent"), m_fkMode(L"FkMode"),
      m_fkChannel(L"FkChannel"), m_fkLocation(L"FkLocation"), m_fkInstrument(L"FkInstrument"),
      m_fkParameter(L"FkParameter"), m_value(L"Value"), m_upperLimit(L"ULimit"), m_lowerLimit(L"LLimit"),
      m_position(L"Position"), m_fkUnit(L"FkUnit"), m_fkExtra(L"FkExtra"),
      m_columns{&m_fkIdent, &m_fkMode,  &m_fkChannel,  &m_fkLocation,  &m_fkInstrument, &m_fkParameter,
                &m_value,   &m_upperLimit, &m_lowerLimit, &m_position, &m_fkUnit,      &m_fkExtra} {
  const wchar_t* names[kIdTables] = {L"ModeId",       L"InstanceId", L"LocationId",  L"InstrumentId",
                                     L"InstrParamId", L"UnitId",     L"ExtraPInfoId"};
  for (int i = 0; i < kIdTables; ++i)
    m_idTables[i] = std::make_unique<CIdTextTable>(settings, names[i], i <= kParameters);
}

CProtocolTable::~CProtocolTable() = default;

void CProtocolTable::AddNewRow() { CDatabaseTableAccessor::AddNewRow(m_columns, true); }

void CProtocolTable::AddNewRow(long ident, long mode, long channel, long location, long instrument, long parameter,
                               float value, float upperLimit, float lowerLimit, float position, long unit,
                               long extra) {
  m_fkIdent = ident;
  m_fkMode = mode;
  m_fkChannel = channel;
  m_fkLocation = location;
  m_fkInstrument = instrument;
  m_fkParameter = parameter;
  m_value = value;
  m_upperLimit = upperLimit;
  m_lowerLimit = lowerLimit;
  m_position = position;
  m_fkUnit = unit;
  m_fkExtra = extra;
  AddNewRow();
}

int CProtocolTable::IdOf(IdTable table, const CString& name, bool add) {
  int id = -1;
  m_idTables[table]->GetID(name, id, add);
  return id;
}

CString CProtocolTable::NameOf(IdTable table, long id) {
  CString name;
  if (!m_idTables[table]->GetName(static_cast<int>(id), name))
    name.Empty();
  return name;
}

void CProtocolTable::ClearTable(long ident) {
  m_fkIdent = ident;
  CDatabaseTableAccessor::ClearTable(m_fkIdent.WhereExpression());
}

bool CProtocolTable::HasEntries(long ident) {
  m_fkIdent = ident;
  CFixedSqlBuffer<1023> sql;
  sql += L"SELECT COUNT(*) AS ";
  sql += L"count";
  sql += L" FROM ";
  sql += TableName();
  sql += L" WHERE ";
  sql += m_fkIdent.WhereExpression();
  CDatabaseColumnLong count(L"count");
  CDatabaseReader reader = CDatabaseAccessor::GetDatabaseReader(sql.Statement(), {&count});
  return !reader->Empty() && count.m_value > 0;
}

void CProtocolTable::ReportInvalidEntry(const CEzakeweStore& store, std::uint64_t i) {
  CResourceSea* status = CSeaBase::StatusSea();
  if (!status)
    return;
  CString message;
  message.Format(L"Clavis %s | %s | %s | %s | %s nicht eingetragen, da Zahlenwerte (%g / %g @ %g ^ %g) ungültig.",
                 store.EintragMode(i).GetString(), store.EintragChanPlusSensor(i), store.EintragLocation(i).GetString(),
                 store.EintragInstrument(i).GetString(), store.EintragParameter(i).GetString(),
                 static_cast<double>(store.EintragWert(i)), static_cast<double>(store.EintragGrenze(i)),
                 static_cast<double>(store.EintragPosition(i)), static_cast<double>(store.EintragLernmittel(i)));
  status->LookupSetString(L"Collector_ProtocolTable_LastErrorTime", DateTimeFormat::FormatDateTime(Wessamir::Now(), 3));
  status->LookupSetString(L"Collector_ProtocolTable_LastError", message);
}

void CProtocolTable::AddNewRows(long ident, CEzakeweStore* store) {
  if (!store || store->Anzahl() == 0)
    return;
  if (CIdStringTable::g_newIdCreated) {
    m_idTables[kModes]->GetIdNameMap(m_sortTables[0]);
    CIdStringTable::g_newIdCreated = false;
  }
  store->EintraegeSortieren(m_sortTables);

  CSqlTransaction transaction(this);
  ClearTable(ident);
  CRecentIds recent;
  InsertInBatches(*this, static_cast<std::size_t>(store->Anzahl()), [&](std::size_t i) {
    const float value = store->EintragWert(i);
    const float limit = store->EintragGrenze(i);
    const float mean = store->EintragLernmittel(i);
    const float position = store->EintragPosition(i);
    if (std::isnan(value) || std::isnan(limit) || std::isnan(mean) || std::isnan(position)) {
      ReportInvalidEntry(*store, i);
      return;
    }
    const CEzakeweStore::CEintrag& e = store->Eintrag(i);
    const std::int64_t channel = (static_cast<std::int64_t>(e.channel) << 32) | static_cast<std::uint32_t>(e.sensor);
    m_fkMode = recent.Get(kModes, e.mode, [&] { return IdOf(kModes, store->EintragMode(i), true); });
    m_fkChannel = recent.Get(kChannels, channel, [&] { return IdOf(kChannels, store->EintragChanPlusSensor(i), true); });
    m_fkLocation = recent.Get(kLocations, e.location, [&] { return IdOf(kLocations, store->EintragLocation(i), true); });
    m_fkInstrument =
        recent.Get(kInstruments, e.instrument, [&] { return IdOf(kInstruments, store->EintragInstrument(i), true); });
    m_fkParameter =
        recent.Get(kParameters, e.parameter, [&] { return IdOf(kParameters, store->EintragParameter(i), true); });
    m_value = value;
    m_upperLimit = limit;
    m_lowerLimit = mean;
    m_position = position;
    m_fkUnit = recent.Get(kUnits, e.unit, [&] { return IdOf(kUnits, store->EintragEinheit(i), true); });
    m_fkExtra = 1;
    m_fkIdent = ident;
    AddNewRow();
  });
  transaction.Commit();
}

void CProtocolTable::AddNewRows(long ident, CGtrProtocolStore* store) {
  if (!store)
    return;
  CTempProtListGuard emptied(*store);
  if (store->BildeTempProtListe() == 0 || store->Protokolle().IsEmpty())
    return;

  std::vector<const CProtocolItem*> items;
  CObList& list = store->Protokolle();
  for (POSITION p = list.GetHeadPosition(); p;)
    items.push_back(static_cast<const CProtocolItem*>(list.GetNext(p)));

  CSqlTransaction transaction(this);
  ClearTable(ident);
  InsertInBatches(*this, items.size(), [&](std::size_t i) {
    const CProtocolItem& item = *items[i];
    const CPalvornMFC& key = item.Palvorn();
    m_fkMode = IdOf(kModes, key.Mode(), true);
    m_fkChannel = IdOf(kChannels, key.Channel(), true);
    m_fkLocation = IdOf(kLocations, key.Location(), true);
    m_fkInstrument = IdOf(kInstruments, key.Instrument(), true);
    m_fkParameter = IdOf(kParameters, key.Parameter(), true);
    m_value = item.Value();
    m_upperLimit = item.Limit();
    m_lowerLimit = item.Average();
    m_position = item.Position();
    m_fkUnit = IdOf(kUnits, item.Unit(), true);
    m_fkExtra = IdOf(kExtras, item.Specification(), true);
    m_fkIdent = ident;
    AddNewRow();
  });
  transaction.Commit();
}

void CProtocolTable::SetValues(CProtocolItem& item, const CPalvornMFC& key) {
  item.Palvorn(key);
  item.Value(m_value.m_value);
  item.Limit(m_upperLimit.m_value);
  item.Average(m_lowerLimit.m_value);
  item.Position(m_position.m_value);
  item.Unit(Unit());
  item.Specification(Extra());
}

void CProtocolTable::ReadCurrent(long& ident, CProtocolItem& item) {
  const CString mode = Mode();
  const CString channel = NameOf(kChannels, m_fkChannel.m_value);
  const CString location = Location();
  const CString instrument = Instrument();
  const CString parameter = Parameter();
  ident = m_fkIdent.m_value;
  SetValues(item, CPalvornMFC(mode, channel, location, instrument, parameter, CString()));
}

int CProtocolTable::ReadTable(long ident, std::vector<CProtocolItem>& items) {
  m_fkIdent = ident;
  CDatabaseReader reader = GetTableReader(m_fkIdent.WhereExpression(), m_columns);
  items.resize(static_cast<std::size_t>(reader->Rows() > 0 ? reader->Rows() : 0));
  int filled = 0;
  for (bool row = !reader->Empty(); row && filled < static_cast<int>(items.size()); row = reader->MoveNext()) {
    CString channel = NameOf(kChannels, m_fkChannel.m_value);
    const int comma = channel.Find(L',');
    if (comma >= 0)
      channel = channel.Left(comma);
    CPalvornMFC key;
    key.Assign(Mode(), channel, Location(), Instrument(), Parameter(), L"");
    SetValues(items[filled], key);
    ++filled;
  }
  return filled;
}

bool CProtocolTable::ReadTable(long ident, CProtocolItem& item) {
  const CPalvornMFC& key = item.Palvorn();
  m_fkIdent = ident;
  m_fkMode = IdOf(kModes, key.Mode(), false);
  m_fkChannel = IdOf(kChannels, key.GetChanPlusSensor(), false);
  m_fkLocation = IdOf(kLocations, key.Location(), false);
  m_fkInstrument = IdOf(kInstruments, key.Instrument(), false);
  m_fkParameter = IdOf(kParameters, key.Parameter(), false);
  const CString condition =
      CreateWhereString({&m_fkIdent, &m_fkMode, &m_fkChannel, &m_fkLocation, &m_fkInstrument, &m_fkParameter});
  CDatabaseReader reader =
      GetTableReader(condition, {&m_value, &m_upperLimit, &m_lowerLimit, &m_position, &m_fkUnit, &m_fkExtra});
  if (reader->Empty())
    return false;
  const CPalvornMFC kept = key;
  SetValues(item, kept);
  return true;
}

CString CProtocolTable::Mode() { return NameOf(kModes, m_fkMode.m_value); }

CString CProtocolTable::Channel() {
  const CString text = NameOf(kChannels, m_fkChannel.m_value);
  const int comma = text.Find(L',');
  return comma > 0 ? text.Left(comma) : text;
}

CString CProtocolTable::Sensor() {
  const CString text = NameOf(kChannels, m_fkChannel.m_value);
  const int comma = text.Find(L',');
  return comma > 0 ? text.Mid(comma + 1) : CString();
}

CString CProtocolTable::Location() { return NameOf(kLocations, m_fkLocation.m_value); }
CString CProtocolTable::Instrument() { return NameOf(kInstruments, m_fkInstrument.m_value); }
CString CProtocolTable::Parameter() { return NameOf(kParameters, m_fkParameter.m_value); }
CString CProtocolTable::Unit() { return NameOf(kUnits, m_fkUnit.m_value); }
CString CProtocolTable::Extra() { return NameOf(kExtras, m_fkExtra.m_value); }
