// The file records of equidistant and extended curves (signal header, sample
// block in either mode, tail), read from memory in the version the first
// byte names: a refused record leaves the curve as it was; one that is read
// holds as many samples as it says and writes a record that reads back, and
// float samples come back bit for bit.
#include <framework/FrameworkCore.h>

#include <memory>
#include <vector>

#include "undrava/SigCurveExt.h"
#include "driver/FuzzTarget.h"
#include "CurveState.h"

namespace FuzzCurveRecord {

using FuzzCurves::Bytes;
using FuzzCurves::StateOf;

std::unique_ptr<CSigCurve> NewCurve(bool extended, std::size_t samples) {
  if (extended)
    return std::make_unique<CSigCurveExt>(samples);
  return std::make_unique<CSigCurve>(samples);
}

// Called by their class, not through the curve's table of virtual functions,
// which the library's copy of the class fills: so the instrumented readers
// of this program run.
bool Read(CSigCurve& curve, bool extended, CFile& file, unsigned version) {
  if (extended)
    return static_cast<CSigCurveExt&>(curve).CSigCurveExt::ReadFromFile(file, version);
  return curve.CSigCurve::ReadFromFile(file, version);
}

bool Write(const CSigCurve& curve, bool extended, CFile& file, unsigned version) {
  if (extended)
    return static_cast<const CSigCurveExt&>(curve).CSigCurveExt::WriteToFile(file, version);
  return curve.CSigCurve::WriteToFile(file, version);
}

// Writes the curve in the version and reads it into a fresh curve of the
// same kind; the bytes written come back in written.
std::unique_ptr<CSigCurve> WrittenAndRead(const CSigCurve& curve, bool extended, unsigned version,
                                          std::vector<std::uint8_t>& written) {
  CMemFile file;
  Fuzz::Check(Write(curve, extended, file, version), "a curve that was read cannot be written");
  written = Bytes(file);
  std::unique_ptr<CSigCurve> again = NewCurve(extended, 0);
  Fuzz::Check(Read(*again, extended, file, version), "a curve record written does not read back");
  Fuzz::Check(file.GetPosition() == file.GetLength(), "a curve record written is not read to its end");
  return again;
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const bool extended = (data[0] & 1) != 0;
  const unsigned version = (data[0] >> 1) & 3;
  // A curve with samples of its own, at times room for the record's.
  std::unique_ptr<CSigCurve> curve = NewCurve(extended, data[0] & 0x80 ? 4096 : 3);
  curve->SetName(L"before");
  curve->SetXMinMax(1.0f, 2.0f);
  const FuzzCurves::SCurveState before = StateOf(*curve);

  CMemFile file(const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));
  if (!Read(*curve, extended, file, version)) {
    Fuzz::Check(StateOf(*curve) == before, "a refused curve record changed the curve");
    return 0;
  }
  Fuzz::Check(version == 1 || version == 2, "a curve record of an unknown version was read");
  Fuzz::Check(file.GetPosition() <= size - 1, "a curve record was read past its end");
  Fuzz::Check(curve->DLen() == 0 || curve->Data() != nullptr, "a curve read has samples but no block");
  // An extended curve uses the samples of its valid range.
  if (extended) {
    const auto& ext = static_cast<const CSigCurveExt&>(*curve);
    Fuzz::Check(curve->XLen() == (ext.IMin() <= ext.IMax() ? static_cast<std::size_t>(ext.ILen()) : 0),
                "an extended curve read uses another number of samples than its valid range");
  } else {
    Fuzz::Check(curve->XLen() == curve->DLen(), "a curve read uses another number of samples than it holds");
  }

  // The name and units settle after one round; from then on float records
  // come back byte for byte. Quantised samples are quantised anew from the
  // range of the decoded ones, so only their number is kept.
  std::vector<std::uint8_t> first, second, third;
  std::unique_ptr<CSigCurve> once = WrittenAndRead(*curve, extended, version, first);
  std::unique_ptr<CSigCurve> twice = WrittenAndRead(*once, extended, version, second);
  WrittenAndRead(*twice, extended, version, third);
  Fuzz::Check(once->DLen() == curve->DLen() && twice->DLen() == curve->DLen(),
              "a curve record written reads back to another number of samples");
  if (!curve->FileCompression())
    Fuzz::Check(second == third, "a float curve record written reads back to other bytes");
  return 0;
}

const Fuzz::CRegistration registration("curverecord", FuzzOne, {"\x01\0\0\0", "\0\0\0\0", "\x02\x01-"}, 8192);

}  // namespace FuzzCurveRecord
