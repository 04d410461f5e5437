// The query's data-server variant: the measurements found through the
// Irvesko client, appended to the pool of items.
#include "ambrosk/query/ResultDbQueryInfo.h"

#include <irvesko/QevraClient.h>

#include <exception>

#include "ambrosk/measurements/YmbraMeasurementInfo.h"
#include "ambrosk/settings/OstrelConnectionInfo.h"

namespace {

// The ids of a restricting set, when its table is attached; else no filter.
QevraClient::IdFilter ServerIdFilter(const std::set<int>& ids, const CWunekDbIdNameTable* table) {
  // The filter starts with no ids, which restricts nothing. A set such as {-1, 4} leaves it that
  // way, because -1 selects everything whatever else the set holds.
  QevraClient::IdFilter filter;
  if (table && CResultDbQueryInfo::Restricts(ids))
    filter.ids.assign(ids.begin(), ids.end());
  return filter;
}

}  // namespace

// The answer is fetched whole into a local container before the first item is taken from the pool,
// so a failed call leaves items as it was. The filters are passed by position, with base types
// ahead of types.
int CResultDbQueryInfo::CollectMatchingIdents(CYmbraMeasurementInfoItemContainer* items,
                                              COstrelConnectionInfo* connection) {
  if (!items || !connection)
    return 0;
  const QevraClient::IdFilter baseTypes = ServerIdFilter(m_baseTypes, m_baseTypeTable);
  const QevraClient::IdFilter types = ServerIdFilter(m_types, m_typeTable);
  const QevraClient::IdFilter benches = ServerIdFilter(m_benches, m_benchTable);
  const QevraClient::IdFilter testKinds = ServerIdFilter(m_testKinds, m_testKindTable);
  QevraClient::TimeTopNFilter time;
  time.from = QevraClient::kOpen;
  time.to = QevraClient::kOpen;
  // NewestN is 11, so with m_count at 10 the modes 11 to 13 send 10 and the modes 0 to 10 send 0.
  // Both bounds stay open either way.
  time.count = m_timeMode >= NewestN ? m_count : 0;
  QevraClient::GeneralInformationContainer found;
  try {
    QevraClient client(std::wstring(connection->ServerUrl.GetString()), std::wstring());
    found = client.QueryGeneralInformation(std::wstring(connection->Factory.GetString()),
                                           std::wstring(connection->Line.GetString()), time,
                                           QevraClient::TestRepetitionFilter{0}, baseTypes, types, benches,
                                           QevraClient::NameFilter{}, testKinds, QevraClient::NameFilter{},
                                           QevraClient::ReferenceUnitFilter{0}, QevraClient::AdditionalInfoFilter{});
  } catch (const std::exception&) {  // the client's exception and what a transport let through
    return 0;
  }
  for (const QevraClient::GeneralInformation& entry : found.measurements) {
    // Reset has to come before the assignments, because just five fields are filled here and the
    // others would otherwise keep what an earlier use of the item left in them.
    CYmbraMeasurementInfoItem* item = items->RetrieveInstance();
    item->Reset();
    item->Ident = entry.ident;
    item->Serial = entry.serial.c_str();
    item->TypeName = entry.type.c_str();
    item->BaseTypeName = entry.baseType.c_str();
    item->BenchName = entry.bench.c_str();
  }
  return static_cast<int>(found.measurements.size());
}
