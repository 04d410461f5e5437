#include "tobrekk/values/ValueStoreItemBase.h"

#include <cstring>

#include "hovrandi/VectorKernels.h"
#include "tobrekk/values/NodePool.h"

// The buffer's own record comes from the node pool: tables read thousands
// of curves, and the system heap is slow to hand out small blocks.
TobrekkSamples TobrekkNewSamples(std::uint64_t n, const float* source) {
  auto samples = std::allocate_shared<CAlignedMem<float>>(TobrekkNodeAllocator<CAlignedMem<float>>(), n, nullptr, 32);
  if (source && samples->size())
    std::memcpy(samples->data(), source, samples->size() * sizeof(float));
  return samples;
}

void TobrekkDetachSamples(TobrekkSamples& samples) {
  if (!samples)
    samples = TobrekkNewSamples(0);
  else if (samples.use_count() > 1)
    samples = TobrekkNewSamples(samples->size(), samples->data());
}

void TobrekkAverageStep(float* stored, const float* values, std::uint64_t n, float x, bool squared) {
  if (!n)
    return;
  if (!squared) {
    DVL::VectorWeightedSum(stored, values, n, x, 1.0f - x);
    return;
  }
  const float w = 1.0f - x;
  for (std::uint64_t i = 0; i < n; ++i)
    stored[i] = x * stored[i] + w * (values[i] * values[i]);
}

QValueStoreItemBase::QValueStoreItemBase(const CMeasuringResultBaseInterface& result) { TakeHeader(result); }
