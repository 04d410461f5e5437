// The base of every value the evaluation stores: a measuring result that is
// never flattened through the signal model's serialization (its image is
// empty); values reach files only through their own records.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <memory>

#include "dovrane/AlignedMem.h"
#include "undrava/MeasuringResult.h"

// Samples of curves and matrices, shared between copies (copy-on-write).
using TobrekkSamples = std::shared_ptr<CAlignedMem<float>>;

// A fresh 32-byte aligned buffer of n floats, or with their copy from source.
TOBREKK_API TobrekkSamples TobrekkNewSamples(std::uint64_t n, const float* source = nullptr);
// Gives the owner a private buffer when it shares one (or an empty one when
// it has none); the other owners keep the old buffer.
TOBREKK_API void TobrekkDetachSamples(TobrekkSamples& samples);
// The averaging step of learning over the first n samples: each stored
// sample s becomes x s + (1 - x) v, with v the new sample or its square.
TOBREKK_API void TobrekkAverageStep(float* stored, const float* values, std::uint64_t n, float x, bool squared);

class TOBREKK_API QValueStoreItemBase : public CMeasuringResultBase {
public:
  QValueStoreItemBase() = default;
  // Takes only the context word and the expiry of the result.
  explicit QValueStoreItemBase(const CMeasuringResultBaseInterface& result);
  QValueStoreItemBase(const QValueStoreItemBase& other) = default;
  QValueStoreItemBase& operator=(const QValueStoreItemBase& other) = default;
  ~QValueStoreItemBase() override = default;

  unsigned __int64 length() const override { return 0; }
  unsigned __int64 read(const void* /*source*/) override { return length(); }
  unsigned __int64 write(void* /*destination*/) const override { return length(); }

protected:
  void TakeHeader(const CMeasuringResultBaseInterface& result) {
    context() = result.context();
    expire() = result.expire();
  }
};
