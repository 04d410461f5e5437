// The curve's comma-separated text file (name and units lines, data lines
// x,y, UTF-8 with or without a mark or windows-1252), read from a file: the
// first byte chooses the name and units lines (flags 8 and 16), the rest is
// the file. A count read is the curve's length, and a curve read writes a
// file that reads back to the same count and samples.
#include <framework/FrameworkCore.h>

#include "undrava/SigCurveAssistent.h"
#include "driver/FuzzTarget.h"

namespace FuzzCurveText {

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::uint32_t flags = data[0] & (8 | 16);
  // Both files lie beside the driver's scratch file (in memory where it can).
  static Fuzz::CScratchFile scratch;
  static const CString output = CString(scratch.Path()) + L"-out.csv";
  const CString input = scratch.Write(data + 1, size - 1);
  CSigCurveExt curve;
  const int count = CSigCurveAssistent::ExcelImport(&curve, input, flags);
  Fuzz::Check(count >= 0, "a negative count");
  if (count == 0)
    return 0;
  Fuzz::Check(curve.DLen() == static_cast<size_t>(count), "the curve's length is not the count read");
  Fuzz::Check(curve.IMin() == 0 && curve.IMax() == count - 1, "the curve read is not valid as a whole");
  // Back through the writer: the same samples (y as "%f" rounds, so only the count).
  Fuzz::Check(CSigCurveAssistent::ExcelExport(&curve, output, 16) == 1, "a curve read cannot be written");
  CSigCurve again;
  Fuzz::Check(CSigCurveAssistent::ExcelImport(&again, output, 16) == count, "a curve written reads back to another count");
  return 0;
}

const Fuzz::CRegistration registration("curvetext", FuzzOne,
                                       {",", "\r\n", "\n", "\xEF\xBB\xBF", "-,-", "0.000000", "1e38", "-", ".",
                                        "\xB0" "C", "m/s\xC2\xB2", "Hz"},
                                       1024);

}  // namespace FuzzCurveText
