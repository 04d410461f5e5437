#include "tobrekk/values/ValueStoreItemBase.h"

TobrekkSamples TobrekkNewSamples(std::uint64_t n, const float* source) {
  auto samples = std::make_shared<CAlignedMem<float>>(n, nullptr, 32);
  if (source && samples->size())
    std::memcpy(samples->data(), source, samples->size() * sizeof(float));
  return samples;
}

QValueStoreItemBase::QValueStoreItemBase(const CMeasuringResultBaseInterface& result) { TakeHeader(result); }
