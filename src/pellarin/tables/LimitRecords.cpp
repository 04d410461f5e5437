/*
 * Holds the process-wide clock that stamps new learn parameter records, and instantiates the limit
 * and learn tables that the header only declares extern. The record constructor calls Now() once
 * and copies the result, so both its times start equal.
 */
#include "pellarin/tables/LimitRecords.h"

#include <atomic>
#include <ctime>

namespace {

std::atomic<QVIpLearnParameter::clock_function> g_limitRecordsClock{nullptr};

}  // namespace

void QVIpLearnParameter::SetClock(clock_function clock) { g_limitRecordsClock = clock; }

__int64 QVIpLearnParameter::Now() {
  // Loaded once into a local, so that a SetClock(nullptr) on another thread between the test and
  // the call cannot lead to a call through null.
  const clock_function clock = g_limitRecordsClock;
  return clock ? clock() : static_cast<__int64>(_time64(nullptr));
}

// The attribute of the declarations in the header exports these.

template class CQParamTypedTable<CDbUniqueMap<QClavis, QVLimSValue>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimSValue>>;
template class CQParamTypedTable<CDbUniqueMap<QClavis, QVLimCValue>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimCValue>>;
template class CQParamTypedTable<CDbUniqueMap<QClavis, QVLimArea>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVLimArea>>;
template class CQParamTypedTable<CDbUniqueMap<QClavis, QVRelativeLimit>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVRelativeLimit>>;
template class CQParamTypedTable<CDbUniqueMap<QClavis, QVIpLearnParameter>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QClavis, QVIpLearnParameter>>;
template class CQParamTypedTable<CDbUniqueMap<QIdx1, QVLearnProcedures>>;
template class CQParamSeaTypedTable<CDbUniqueMap<QIdx1, QVLearnProcedures>>;
