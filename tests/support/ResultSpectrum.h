// A measured spectrum for the tests that fill value stores: n samples of
// level, level + 1, ... every 0.5 Hz in volts, under the key.
#pragma once

#include <framework/FrameworkCore.h>

#include <tobrekk/tobrekk.h>

#include <cstdint>

namespace testsupport {

inline CMeasuringResultLimitCurve LevelSpectrum(const QClavis& key, float level, std::uint32_t n) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(n);
  d.X(0).Delta(0.5f);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  d.Y(0).Unit() = CMeasuringUnit(cuVolt);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  for (std::uint32_t i = 0; i < n; ++i)
    c.begin()[i] = level + static_cast<float>(i);
  c.clavis() = key.idx;
  return c;
}

}  // namespace testsupport
