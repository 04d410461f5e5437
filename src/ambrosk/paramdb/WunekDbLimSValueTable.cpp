#include "ambrosk/paramdb/WunekDbLimitTables.h"

#include <cstring>

namespace {

// The scalar limits' row record: the eleven 4-byte values in the order of
// the statement's columns, then their statuses, then their lengths.
class CLimSValueRecord {
public:
  enum Column : int {
    AnaChanId, ApplicationSignalId, BenchId, EvalOn, InstrParamId, InstrumentId, LocationId, MaxBound, MinBound,
    ModeId, TypeId, ColumnCount
  };
  std::int32_t m_values[ColumnCount] = {};
  DBSTATUS m_status[ColumnCount] = {};
  DBLENGTH m_lengths[ColumnCount] = {};

  static HRESULT _GetBindEntries(DBORDINAL* count, DBBINDING* bindings, ULONG = 0, bool* automatic = nullptr) {
    if (automatic)
      *automatic = true;
    if (bindings) {
      for (int i = 0; i < ColumnCount; ++i) {
        const DBTYPE type = i == MaxBound || i == MinBound ? DBTYPE_R4 : DBTYPE_I4;
        db::FillBinding(bindings[i], static_cast<DBORDINAL>(i + 1), type, 4,
                        offsetof(CLimSValueRecord, m_values) + i * sizeof(std::int32_t),
                        offsetof(CLimSValueRecord, m_lengths) + i * sizeof(DBLENGTH),
                        offsetof(CLimSValueRecord, m_status) + i * sizeof(DBSTATUS));
      }
    }
    *count = ColumnCount;
    return S_OK;
  }

  std::int32_t Integer(Column column) const { return m_status[column] == DBSTATUS_S_OK ? m_values[column] : 0; }
  float Real(Column column) const {
    float value = 0.0f;
    if (m_status[column] == DBSTATUS_S_OK)
      std::memcpy(&value, &m_values[column], sizeof value);
    return value;
  }
  bool KeyComplete() const {
    for (Column c : {TypeId, BenchId, ModeId, InstrumentId, AnaChanId, LocationId, InstrParamId, ApplicationSignalId})
      if (m_status[c] != DBSTATUS_S_OK)
        return false;
    return true;
  }
};

using CLimSValueCommand = db::CCommand<db::CAccessor<CLimSValueRecord>>;

// Sent exactly so: the tabs are part of the statement the database knows.
constexpr wchar_t kLimSValueSelect[] =
    L" \tSELECT \t\tAnaChanId, \t\tApplicationSignalId, \t\tBenchId, \t\tEvalOn, \t\tInstrParamId, "
    L"\t\tInstrumentId, \t\tLocationId, \t\tMaxBound, \t\tMinBound, \t\tModeId, \t\tTypeId \t\tFROM LimSValue";

}  // namespace

CWunekDbLimSValueTable::CWunekDbLimSValueTable() = default;
CWunekDbLimSValueTable::CWunekDbLimSValueTable(const CWunekDbLimSValueTable& other) = default;
CWunekDbLimSValueTable& CWunekDbLimSValueTable::operator=(const CWunekDbLimSValueTable& other) = default;
CWunekDbLimSValueTable::~CWunekDbLimSValueTable() = default;

bool CWunekDbLimSValueTable::ReadData(CWunekDbConnection* connection) {
  m_map.clear();
  m_idCollection.clear();
  if (!connection || !connection->Connected())
    return false;
  // A session of its own: a second statement on the connection, whatever
  // the connection's own session is doing.
  db::CSession session;
  if (FAILED(session.Open(connection->DataSource())))
    return false;
  db::CDBPropSet properties(DBPROPSET_ROWSET);
  properties.AddProperty(DBPROP_CANFETCHBACKWARDS, true, DBPROPOPTIONS_OPTIONAL);
  properties.AddProperty(DBPROP_CANSCROLLBACKWARDS, true, DBPROPOPTIONS_OPTIONAL);
  properties.AddProperty(DBPROP_IRowsetChange, true, DBPROPOPTIONS_OPTIONAL);
  properties.AddProperty(DBPROP_UPDATABILITY,
                         static_cast<long>(DBPROPVAL_UP_CHANGE | DBPROPVAL_UP_INSERT | DBPROPVAL_UP_DELETE));
  CLimSValueCommand command;
  HRESULT hr = command.Open(session, kLimSValueSelect, &properties);
  if (SUCCEEDED(hr))
    hr = command.MoveFirst();
  if (FAILED(hr) || !command.HasRowset()) {
    CWunekDbConnection::PrintLastError(nullptr);
    command.Close();
    session.Close();
    return false;
  }
  for (; hr == S_OK; hr = command.MoveNext()) {
    if (!command.KeyComplete())
      continue;  // a key with a NULL element names no row
    using R = CLimSValueRecord;
    const QIdx8 key(command.Integer(R::TypeId), command.Integer(R::BenchId), command.Integer(R::ModeId),
                    command.Integer(R::InstrumentId), command.Integer(R::AnaChanId), command.Integer(R::LocationId),
                    command.Integer(R::InstrParamId), command.Integer(R::ApplicationSignalId));
    QVLimSValue row;
    row.eval_on = static_cast<QVLimitBase::eval_mode_t>(command.Integer(R::EvalOn));
    row.limit_type = QVLimitBase::no_direction;
    row.min_bound = command.Real(R::MinBound);
    row.max_bound = command.Real(R::MaxBound);
    m_map.emplace(key, row);
    m_idCollection += key;
  }
  command.Close();
  session.Close();
  return true;
}

bool CWunekDbLimSValueTable::GetValues(const QIdx8& key, QVLimSValue& values) const {
  const auto it = m_map.find(key);
  if (it == m_map.end())
    return false;
  values = it->second;
  return true;
}

void CWunekDbLimSValueTable::SetValues(const QIdx8& key, const QVLimSValue& values) {
  auto it = m_map.find(key);
  if (it != m_map.end()) {
    it->second = values;
    return;
  }
  m_map.emplace(key, values);
  m_idCollection += key;
}
