// The intake station's decode step on a flat train read from the input with
// its size: every result it keeps is a curve or matrix of one channel or a
// single value, with its samples its own (the input is overwritten before
// they are read), and the train's key is taken only from a whole key wagon.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "tobrekk/engine/MainStation.h"
#include "yrvenne/Train.h"
#include "driver/FuzzTarget.h"

namespace FuzzMainStation {

float SumOf(const CSignalieee32& signal) {
  float sum = 0.0f;
  const float* p = signal.begin();
  for (std::uint64_t i = 0; i < signal.elements(); ++i) sum += p[i];
  return sum;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  std::vector<std::uint8_t> bytes(data, data + size);
  CTrain train;
  if (!train.read(bytes.data(), bytes.size())) return 0;
  for (bool triggered : {false, true}) {
    CMainStation::SDecodedTrain decoded;
    CMainStation::Decode(train, triggered, decoded);
    Fuzz::Check(decoded.results.size() <= 2 * train.count(), "more results than wagons can carry");
    Fuzz::Check(decoded.triggered == triggered, "the train's kind was lost");
    std::vector<std::uint8_t> saved = bytes;
    std::memset(bytes.data(), 0xA5, bytes.size());  // the decoded results must not refer to the input
    volatile float sink = 0.0f;
    for (const CMainStation::SResult& r : decoded.results) {
      if (const CMeasuringResultLimitCurve* curve = r.Curve()) {
        Fuzz::Check(curve->description().YDims() == 1, "a curve of other than one channel");
        Fuzz::Check(triggered ? curve->trigger() != -1 : curve->description().XDims() == 1,
                    "a curve the station should have skipped");
        sink = sink + SumOf(*curve);
      } else if (const QMatrix* matrix = r.Matrix()) {
        Fuzz::Check(!triggered, "a matrix from the triggered input");
        for (const float* p = matrix->begin(); p != matrix->end(); ++p) sink = sink + *p;
      } else {
        const CMeasuringResultLimitScalar* scalar = r.Scalar();
        Fuzz::Check(scalar != nullptr, "a result of no kind");
        Fuzz::Check(!triggered || scalar->trigger() != -1, "an untriggered point was kept");
        sink = sink + scalar->Value();
      }
    }
    std::memcpy(bytes.data(), saved.data(), bytes.size());
  }
  return 0;
}

const Fuzz::CRegistration registration("mainstation", FuzzOne, {"MTRN", "TSO ", "Sf32", "MRSW"});

}  // namespace FuzzMainStation
