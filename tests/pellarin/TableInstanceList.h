// Every typed-table instance the parameter library exports, and a function
// that constructs one of each in the module that includes it, at that
// module's optimisation: the test program and the peer libraries built at
// other levels each construct them through the library's own constructors.
#pragma once

#include <pellarin/store/SpecIntervalStore.h>
#include <pellarin/tables/ErrorRecords.h>
#include <pellarin/tables/IpTableInstances.h>
#include <pellarin/tables/LimitRecords.h>
#include <pellarin/tables/PolygonRecords.h>
#include <pellarin/tables/SignalRecords.h>
#include <pellarin/tables/SystemRecords.h>
#include <pellarin/tables/TableInstances.h>

#include <cwchar>
#include <memory>

// Container, key and record of every exported sea table besides the
// instrument-parameter ones (PELLARIN_IP_TABLE_TYPES).
#define PELLARIN_TEST_SEA_TABLES(X)                \
  X(CUniqueTreeMap, QIdx1, QIdxName)               \
  X(CDbUniqueMap, QIdxName, QIdx1)                 \
  X(CDbUniqueMap, QIdx1, QVModeProps)              \
  X(CDbUniqueMap, QIdx1, QVChannelProperty)        \
  X(CDbUniqueMap, QIdx1, QVRefIdx)                 \
  X(CDbUniqueMap, QIdx2, QVRefIdx)                 \
  X(CDbUniqueMap, QIdx1, QVLocationProperty)       \
  X(CDbUniqueMap, QIdx2, QVRotorSpeeds)            \
  X(CDbUniqueMap, QIdx1, QVBaseOrder)              \
  X(CDbUniqueMap, QIdx1, QVGearDiameter)           \
  X(CDbUniqueMap, QIdx1, QVInstrumentParam)        \
  X(CDbUniqueMap, QIdx1, QVShadowGroupProperty)    \
  X(CDbUniqueMap, QIdx5, QVClavisUserNames)        \
  X(CDbUniqueMap, QIdxName, QVAuxStrings)          \
  X(CDbUniqueMap, QClavis, QVLimSValue)            \
  X(CDbUniqueMap, QClavis, QVLimCValue)            \
  X(CDbUniqueMap, QClavis, QVLimArea)              \
  X(CDbUniqueMap, QClavis, QVRelativeLimit)        \
  X(CDbUniqueMap, QClavis, QVIpLearnParameter)     \
  X(CDbUniqueMap, QIdx1, QVLearnProcedures)        \
  X(CDbUniqueMap, QIdx1, QVTrigger)                \
  X(CDbUniqueMap, QIdx3, QVTriggerParams)          \
  X(CDbUniqueMap, QIdx1, QVAppSignalProperty)      \
  X(CUniqueTreeMap, QIdx1, QVAutoModeParamOrder)   \
  X(CUniqueTreeMap, QIdx1, QVAutoModeParams)       \
  X(CDbUniqueMap, QIdx1, QVAutoModeSequence)       \
  X(CDbMultiMap, QIdx1, QVSensorGroupList)         \
  X(CDbUniqueMap, QIdx3, QVSensorConfiguration)    \
  X(CDbUniqueMap, QIdx1, QVSignalDispatch)         \
  X(CDbUniqueMap, QIdx2, QVResampling)             \
  X(CDbUniqueMap, QIdx1, CVTEMeasurement)          \
  X(CDbUniqueMap, QIdx1, CVTEOperation)            \
  X(CDbUniqueMap, QIdx1, QVErrorCode)              \
  X(CDbUniqueMap, QIdx1, QVErrorGroup)             \
  X(CDbUniqueMap, QIdx1, QVExternalError)          \
  X(CDbUniqueMap, QIdx1, QVExternalName)           \
  X(CDbUniqueMap, QIdx1, QVClassIdName)            \
  X(CDbUniqueMap, QIdxIF, QVIpY)                   \
  X(CDbUniqueMap, QIdx1, QVIpPolygonProperty)

// The derived tables exported only as plain typed tables.
#define PELLARIN_TEST_PLAIN_TABLES(X)      \
  X(CUniqueTreeMap, QIdx2, QVRefFlag)      \
  X(CUniqueTreeMap, QIdx4, QVRefIdx)       \
  X(std::map, QIdx2, QVSpecIntervalEntry)

namespace tableinstances {

// What constructing the tables of one container found.
struct Made {
  int sea = 0;
  int plain = 0;
  int faults = 0;
};

// A plain table on the stack and one on the heap, destroyed through the
// library's table of virtual functions.
template <class M>
void MakePlain(Made& made) {
  CQParamTypedTable<M> table(L"<TPlain>");
  auto owned = std::make_unique<CQParamTypedTable<M>>(L"<TOwned>");
  static_cast<CQParamBaseTableInterface&>(*owned).Purge();
  if (!table.empty() || std::wcscmp(table.list_name, L"<TPlain>") != 0 || !owned->empty())
    ++made.faults;
  ++made.plain;
}

template <class M>
void MakeSea(Made& made) {
  CQParamSeaTypedTable<M> table(L"<TSea>");
  std::unique_ptr<CQParamSeaTable> owned = std::make_unique<CQParamSeaTypedTable<M>>(L"<TOwned>", nullptr);
  // Neither has a sea: reading from none finds nothing.
  if (owned->ReadTable(static_cast<const CResourceSea*>(nullptr)) || !table.empty() ||
      std::wcscmp(table.list_name, L"<TSea>") != 0)
    ++made.faults;
  owned->Clear();
  ++made.sea;
  MakePlain<M>(made);
}

// One table of every exported instance.
inline Made MakeEveryTable() {
  Made made;
#define PELLARIN_TEST_MAKE_SEA(C, K, R) MakeSea<C<K, R>>(made);
#define PELLARIN_TEST_MAKE_IP(K, R) MakeSea<CDbUniqueMap<K, R>>(made);
#define PELLARIN_TEST_MAKE_PLAIN(C, K, R) MakePlain<C<K, R>>(made);
  PELLARIN_TEST_SEA_TABLES(PELLARIN_TEST_MAKE_SEA)
  PELLARIN_IP_TABLE_TYPES(PELLARIN_TEST_MAKE_IP)
  PELLARIN_TEST_PLAIN_TABLES(PELLARIN_TEST_MAKE_PLAIN)
#undef PELLARIN_TEST_MAKE_SEA
#undef PELLARIN_TEST_MAKE_IP
#undef PELLARIN_TEST_MAKE_PLAIN
  return made;
}

}  // namespace tableinstances
