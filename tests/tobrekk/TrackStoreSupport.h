// The Tobrekk track store tests' fixture: a parameter database whose keys
// have triggers of every kind, and points made for them.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "ServerLoading.h"
#include "tobrekk/tobrekk.h"

namespace tracksupport {

// Mode 1. Parameter 11 (a spectrum) has trigger 7, which varies in its first
// dimension by signal 11; parameter 20 has trigger 6 with rows for the
// dimensions 1, 2 and 4, two of them varying; parameter 21 has trigger 8,
// which does not vary; parameter 22 has trigger 9, driven by a signal
// without properties; parameter 23 has trigger 10 driven by signal 12.
// Parameter 11 has an upper curve limit, parameter 23 a lower one (the
// limit type is the instrument parameter's).
inline const char kTables[] =
    "<TMode>: {\r\n\t1 Run\r\n}\r\n"
    "<TInstrument>: {\r\n\t2500 Spectrum\r\n\t2008 Hoelder\r\n}\r\n"
    "<TChannel>: {\r\n\t3 Ch3\r\n}\r\n"
    "<TInstrumentParam>: {\r\n\t11 2500 S11 2 0 0\r\n\t20 2008 H20 1 0 0\r\n\t21 2008 H21 1 0 0\r\n"
    "\t22 2008 H22 1 0 0\r\n\t23 2008 H23 1 0 0\r\n}\r\n"
    "<TIpSpectrum>: {\r\n\t11 7 0 1000 0\r\n}\r\n"
    "<TIpHoelderTrack>: {\r\n\t20 0 6 0\r\n\t21 0 8 0\r\n\t22 0 9 0\r\n\t23 0 10 0\r\n}\r\n"
    "<TTriggerParam>: {\r\n"
    "\t1 7 1 11 0 1000 3000 100 0 2 0 -1 0\r\n"
    "\t1 6 1 11 0 0 10 1 0 2 0 -1 0\r\n"
    "\t1 6 2 13 0 0 5 1 0 2 0 -1 0\r\n"
    "\t1 6 4 13 0 0 5 1 0 1 0 -1 0\r\n"
    "\t1 8 1 11 0 0 10 1 0 1 0 -1 0\r\n"
    "\t1 9 1 99 0 0 10 1 0 2 0 -1 0\r\n"
    "\t1 10 1 12 0 0 10 1 0 2 0 -1 0\r\n"
    "}\r\n"
    "<TApplicationSignal>: {\r\n\t11 Speed\r\n\t12 Angle\r\n\t13 Temp\r\n}\r\n"
    "<TAppSignalProperty>: {\r\n\t11 0 x 1 5 3\r\n\t12 0 \"----\" 1 1 0\r\n\t13 0 rpm 1 99 0\r\n}\r\n"
    "<TLimCValue>: {\r\n\t1 2500 3 -1 11 -1 1 0 0 0 0 2\r\n\t1 2008 3 -1 23 -1 1 0 0 0 0 1\r\n}\r\n";

inline const QClavis kSpectrum(1, 2500, 3, -1, 11, -1);
inline const QClavis kTwoVarying(1, 2008, 3, -1, 20, -1);
inline const QClavis kFixed(1, 2008, 3, -1, 21, -1);
inline const QClavis kNoProperty(1, 2008, 3, -1, 22, -1);
inline const QClavis kDashes(1, 2008, 3, -1, 23, -1);

inline CMeasuringResultLimitScalar Scalar(const QClavis& key, std::int64_t cell, float value) {
  CMeasuringResultLimitScalar s(value);
  s.clavis() = key.idx;
  s.cell() = cell;
  s.Unit() = CMeasuringUnit(cuVolt);
  return s;
}

inline CMeasuringResultLimitCurve Curve(const QClavis& key, std::int64_t cell, std::vector<float> samples,
                                 float delta = 0.5f) {
  CDescription d;
  d.XDims(1);
  d.YDims(1);
  d.X(0).Len(static_cast<std::uint32_t>(samples.size()));
  d.X(0).Delta(delta);
  d.X(0).Unit() = CMeasuringUnit(cuHertz);
  d.Y(0).Unit() = CMeasuringUnit(cuVolt);
  CMeasuringResultLimitCurve c{CSignalieee32(d)};
  for (std::size_t i = 0; i < samples.size(); ++i)
    c.begin()[i] = samples[i];
  c.clavis() = key.idx;
  c.cell() = cell;
  return c;
}

inline std::vector<std::pair<std::int64_t, float>> Values(const CTobrekkTrackScalarStore& store, int trackKey) {
  std::vector<std::pair<std::int64_t, float>> values;
  const auto track = store.ValueMap().find(QIdx1(trackKey));
  if (track != store.ValueMap().end())
    for (const auto& [cell, point] : track->second.Points())
      values.emplace_back(cell, point.Value());
  return values;
}

class TrackTablesTest : public tobrekktest::ServerLoadingTest {
protected:
  void SetUp() override {
    tobrekktest::ServerLoadingTest::SetUp();
    ASSERT_TRUE(LoadServer(kTables));
  }
};

}  // namespace tracksupport
