// The final value stores of an evaluation, one per kind of result: single
// values, curves and matrices. Each keeps the current value per key and a
// history from which a mean, a moving average or a maximum replaces a noisy
// value; only the single values' history goes to a file.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <map>

#include "pellarin/tables/ParamTables.h"
#include "pellarin/tables/RecordContainers.h"
#include "tobrekk/stores/FinalStoreBase.h"
#include "tobrekk/stores/FinalStoreMaps.h"
#include "tobrekk/values/FileTables.h"
#include "tobrekk/values/LimitResults.h"
#include "tobrekk/values/Matrix.h"
#include "tobrekk/values/StoreSValue.h"

using TobrekkScalarValueMap = CIndexedTreeMap<QClavis, CMeasuringResultLimitScalar, QClavisHash>;
using TobrekkCurveValueMap = CIndexedTreeMap<QClavis, CMeasuringResultLimitCurve, QClavisHash>;
using TobrekkCurveHistoryMap = std::map<QIdx7, CSignalieee32>;
using TobrekkMatrixValueTable = CQParamTypedTable<CUniqueTreeMap<QClavis, QLimitMatrix>>;
using TobrekkMatrixHistoryTable = CQParamTypedTable<CUniqueTreeMap<QIdx7, QLimitMatrix>>;

extern template class TOBREKK_API CTobrekkFinalStore<TobrekkScalarValueMap, TobrekkSValueHistoryTable>;
extern template class TOBREKK_API CTobrekkFinalStore<TobrekkCurveValueMap, TobrekkCurveHistoryMap>;
extern template class TOBREKK_API CTobrekkFinalStore<TobrekkMatrixValueTable, TobrekkMatrixHistoryTable>;

class TOBREKK_API CTobrekkFinalScalarStore final
    : public CTobrekkFinalStore<TobrekkScalarValueMap, TobrekkSValueHistoryTable> {
public:
  CTobrekkFinalScalarStore();
  ~CTobrekkFinalScalarStore();

  // Under the value's own key.
  CMeasuringResultLimitScalar& InsertValue(const CMeasuringResultLimitScalar& value, std::uint32_t tag);

  bool MeanHistory(bool all) override;
  bool MAHistory(bool all) override;
  bool MaxHistory(bool all) override;

  history_const_range_t AncientValues(const QClavis& key) const;
  // A negative index is the key's last one; throws std::invalid_argument
  // when the history has no such entry. The entry stays where it is until
  // the key is copied again.
  const TobrekkStoreSValue& AncientValue(const QClavis& key, int index) const;

  const section_counter_map_t& SectionCounterMap() const { return m_history.Counters(); }

  // The history table at the file's position: all or nothing, then every
  // key read that has no counter yet gets one.
  bool ReadHistory(CFile& file);
  bool WriteHistory(CFile& file) const;
  // Exchanges history and counters with another store (one read whole).
  void SwapHistory(CTobrekkFinalScalarStore& other);

protected:
  TobrekkStoreSValue HistoryEntry(const CMeasuringResultLimitScalar& value) const override;
  void FillHistoryEntry(TobrekkStoreSValue& entry, const CMeasuringResultLimitScalar& value) const override;
};

class TOBREKK_API CTobrekkFinalCurveStore final : public CTobrekkFinalStore<TobrekkCurveValueMap, TobrekkCurveHistoryMap> {
public:
  CTobrekkFinalCurveStore();
  ~CTobrekkFinalCurveStore();

  CMeasuringResultLimitCurve& InsertValue(const QClavis& key, const CMeasuringResultLimitCurve& value,
                                          std::uint32_t tag);

  // Curves have no mean: false, nothing done.
  bool MeanHistory(bool all) override;
  bool MAHistory(bool all) override;
  bool MaxHistory(bool all) override;

protected:
  CSignalieee32 HistoryEntry(const CMeasuringResultLimitCurve& value) const override;
};

class TOBREKK_API CTobrekkFinalMatrixStore final
    : public CTobrekkFinalStore<TobrekkMatrixValueTable, TobrekkMatrixHistoryTable> {
public:
  CTobrekkFinalMatrixStore();
  ~CTobrekkFinalMatrixStore();

  QLimitMatrix& InsertValue(const QClavis& key, const QMatrix& value, std::uint32_t tag);

  // The averages need numerics this build lacks: they report and throw.
  bool MeanHistory(bool all) override;
  bool MAHistory(bool all) override;
  bool MaxHistory(bool all) override;

  void DumpTables() const override;

protected:
  QLimitMatrix HistoryEntry(const QLimitMatrix& value) const override;
};
