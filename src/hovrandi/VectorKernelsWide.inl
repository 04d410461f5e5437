// Body of the wide kernels, included by VectorKernelsWideSse2.cpp and VectorKernelsWideAvx2.cpp
// inside an anonymous namespace after the target options are set. Plain loops over restrict
// pointers that the compiler vectorises for the target; the reductions use vector types of
// DVL_WIDE_VECTOR_BYTES. Nothing here may include a header: every definition must stay internal to
// the including unit, or code for one target could be linked into callers of the other.

typedef float Vec __attribute__((vector_size(DVL_WIDE_VECTOR_BYTES)));
constexpr std::uint64_t kLanes = DVL_WIDE_VECTOR_BYTES / sizeof(float);
constexpr std::uint64_t kStep = 4 * kLanes;  // four vectors per step keep the adders busy

inline Vec LoadVec(const float* p) {
  Vec v;
  std::memcpy(&v, p, sizeof v);
  return v;
}

void Fill(float* __restrict data, std::uint64_t count, float value) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = value;
}

void Add(float* __restrict data, std::uint64_t count, float addend) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = data[k] + addend;
}

void Mul(float* __restrict data, std::uint64_t count, float factor) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = data[k] * factor;
}

void Affine(float* __restrict data, std::uint64_t count, float factor, float offset) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = factor * data[k] + offset;
}

void SquareIp(float* __restrict data, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = data[k] * data[k];
}

void AbsInPlace(float* __restrict data, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k)
    data[k] = __builtin_fabsf(data[k]);
}

void AbsCopy(float* __restrict dst, const float* __restrict src, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = __builtin_fabsf(src[k]);
}

void Clip(float* __restrict data, std::uint64_t count, float low, float high) {
  for (std::uint64_t k = 0; k < count; ++k) {
    const float x = data[k];
    const float y = x > low ? x : low;
    data[k] = y < high ? y : high;
  }
}

void Minimize(float* __restrict dst, const float* __restrict src, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k) {
    const float d = dst[k], s = src[k];
    dst[k] = d < s ? d : s;
  }
}

void Maximize(float* __restrict dst, const float* __restrict src, std::uint64_t count) {
  for (std::uint64_t k = 0; k < count; ++k) {
    const float d = dst[k], s = src[k];
    dst[k] = d > s ? d : s;
  }
}

void AddScaled(float* __restrict dst, const float* __restrict src, std::uint64_t count,
               float factor) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = dst[k] + factor * src[k];
}

void WeightedSum2(float* __restrict dst, const float* __restrict src, std::uint64_t count,
                  float dstWeight, float srcWeight) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = dstWeight * dst[k] + srcWeight * src[k];
}

void WeightedSum3(float* __restrict dst, const float* __restrict a, const float* __restrict b,
                  std::uint64_t count, float aWeight, float bWeight) {
  for (std::uint64_t k = 0; k < count; ++k)
    dst[k] = aWeight * a[k] + bWeight * b[k];
}

void MinMax(const float* data, std::uint64_t count, float& minOut, float& maxOut) {
  float lo = data[0], hi = data[0];
  std::uint64_t k = 0;
  if (count >= kStep) {
    Vec l0 = LoadVec(data), l1 = l0, l2 = l0, l3 = l0;
    Vec h0 = l0, h1 = l0, h2 = l0, h3 = l0;
    for (; k + kStep <= count; k += kStep) {
      const Vec x0 = LoadVec(data + k), x1 = LoadVec(data + k + kLanes);
      const Vec x2 = LoadVec(data + k + 2 * kLanes), x3 = LoadVec(data + k + 3 * kLanes);
      l0 = x0 < l0 ? x0 : l0;
      l1 = x1 < l1 ? x1 : l1;
      l2 = x2 < l2 ? x2 : l2;
      l3 = x3 < l3 ? x3 : l3;
      h0 = x0 > h0 ? x0 : h0;
      h1 = x1 > h1 ? x1 : h1;
      h2 = x2 > h2 ? x2 : h2;
      h3 = x3 > h3 ? x3 : h3;
    }
    l0 = l0 < l1 ? l0 : l1;
    l2 = l2 < l3 ? l2 : l3;
    l0 = l0 < l2 ? l0 : l2;
    h0 = h0 > h1 ? h0 : h1;
    h2 = h2 > h3 ? h2 : h3;
    h0 = h0 > h2 ? h0 : h2;
    for (std::uint64_t lane = 0; lane < kLanes; ++lane) {
      lo = l0[lane] < lo ? l0[lane] : lo;
      hi = h0[lane] > hi ? h0[lane] : hi;
    }
  }
  for (; k < count; ++k) {
    const float x = data[k];
    lo = x < lo ? x : lo;
    hi = x > hi ? x : hi;
  }
  minOut = lo;
  maxOut = hi;
}

float Max(const float* data, std::uint64_t count) {
  float hi = data[0];
  std::uint64_t k = 0;
  if (count >= kStep) {
    Vec h0 = LoadVec(data), h1 = h0, h2 = h0, h3 = h0;
    for (; k + kStep <= count; k += kStep) {
      const Vec x0 = LoadVec(data + k), x1 = LoadVec(data + k + kLanes);
      const Vec x2 = LoadVec(data + k + 2 * kLanes), x3 = LoadVec(data + k + 3 * kLanes);
      h0 = x0 > h0 ? x0 : h0;
      h1 = x1 > h1 ? x1 : h1;
      h2 = x2 > h2 ? x2 : h2;
      h3 = x3 > h3 ? x3 : h3;
    }
    h0 = h0 > h1 ? h0 : h1;
    h2 = h2 > h3 ? h2 : h3;
    h0 = h0 > h2 ? h0 : h2;
    for (std::uint64_t lane = 0; lane < kLanes; ++lane)
      hi = h0[lane] > hi ? h0[lane] : hi;
  }
  for (; k < count; ++k) {
    const float x = data[k];
    hi = x > hi ? x : hi;
  }
  return hi;
}

const Kernels kTable = {Fill,     Add,      Mul,       Affine,       SquareIp,
                        AbsInPlace, AbsCopy, Clip,     Minimize,     Maximize,
                        AddScaled, WeightedSum2, WeightedSum3, MinMax, Max};
