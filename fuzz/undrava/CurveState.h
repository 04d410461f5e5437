// What a curve holds, taken before and after a read so that the curve targets
// can tell that a refused record changed nothing and that a record written
// reads back to the same curve.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "undrava/SigCurveExt.h"
#include "undrava/SigPairs.h"

namespace FuzzCurves {

struct SCurveState {
  std::wstring name;
  SMeasuringUnitPOD xUnit{};
  SMeasuringUnitPOD yUnit{};
  std::size_t xLen = 0;
  std::vector<std::uint8_t> samples;  // the bytes of the sample block in use
  std::vector<float> fields;          // the curve kind's own fields, as their bits

  bool operator==(const SCurveState& other) const {
    return name == other.name && std::memcmp(&xUnit, &other.xUnit, sizeof xUnit) == 0 &&
           std::memcmp(&yUnit, &other.yUnit, sizeof yUnit) == 0 && xLen == other.xLen &&
           samples == other.samples &&
           fields.size() == other.fields.size() &&
           (fields.empty() || std::memcmp(fields.data(), other.fields.data(), fields.size() * sizeof(float)) == 0);
  }
};

inline void TakeSignal(const CSignal& signal, SCurveState& state) {
  state.name = signal.Name();
  state.xUnit = *signal.XUnit().pod_ptr();
  state.yUnit = *signal.YUnit().pod_ptr();
  state.xLen = signal.XLen();
  const auto* bytes = reinterpret_cast<const std::uint8_t*>(signal.Data());
  if (bytes)
    state.samples.assign(bytes, bytes + signal.DLen() * sizeof(float));
}

inline SCurveState StateOf(const CSigCurve& curve) {
  SCurveState state;
  TakeSignal(curve, state);
  state.fields = {curve.XMin(), curve.XMax(), static_cast<float>(curve.FileCompression())};
  if (const auto* ext = dynamic_cast<const CSigCurveExt*>(&curve)) {
    state.fields.insert(state.fields.end(), {ext->VMin(), ext->VMax(), ext->Date(),
                                             static_cast<float>(ext->IMin()), static_cast<float>(ext->IMax())});
  }
  return state;
}

inline SCurveState StateOf(const CSigPairs& pairs) {
  SCurveState state;
  TakeSignal(pairs, state);
  float nummer;
  const std::int32_t number = pairs.Nummer();
  std::memcpy(&nummer, &number, sizeof nummer);
  state.fields = {static_cast<float>(pairs.NPaare()), pairs.Parameter(), nummer};
  return state;
}

// The bytes a memory file holds.
inline std::vector<std::uint8_t> Bytes(CMemFile& file) {
  std::vector<std::uint8_t> bytes(static_cast<std::size_t>(file.GetLength()));
  file.SeekToBegin();
  if (!bytes.empty())
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
  file.SeekToBegin();
  return bytes;
}

}  // namespace FuzzCurves
