// The declaration of a measure: for every key that the test evaluates and may
// keep, the error code of a violation, the parameters of its learned limits
// and the storage strategies under which the value reaches the archive.
#pragma once

#include "pellarin/tables/ParamKeys.h"
#include "pellarin/tables/TableFields.h"

#include <tuple>

// "<TIpParamAndStore>", keyed by the clavis of the measure. A learned limit
// lies limit_mean_percent % of the mean + limit_std_factor standard
// deviations + limit_offset from the learned mean.
class QVIpParamAndStore : public QValueBase {
public:
  int error_code = 0;
  float limit_offset = 0.0f;
  float limit_std_factor = 0.0f;
  // Bits of the storage strategies; 0: computed but never archived.
  int store_mask = 0;
  float limit_mean_percent = 0.0f;
};

template <>
struct TableType::Fields<QVIpParamAndStore> {
  static constexpr auto list = std::make_tuple(TableType::field<'i'>(&QVIpParamAndStore::error_code),
                                               TableType::field<'f'>(&QVIpParamAndStore::limit_offset),
                                               TableType::field<'f'>(&QVIpParamAndStore::limit_std_factor),
                                               TableType::field<'i'>(&QVIpParamAndStore::store_mask),
                                               TableType::field<'f'>(&QVIpParamAndStore::limit_mean_percent));
};
