// The curve's comma-separated text file (name and units lines, data lines
// x,y, UTF-8 with or without a mark or windows-1252), read as ExcelImport
// reads it, from a text stream kept open for the run: the first byte chooses
// the name and units lines (flags 8 and 16), the rest is the file. A count
// read is the curve's length, and a curve read writes a file that reads back
// to the same count.
#include <framework/FrameworkCore.h>

#include <cstdio>

#include "undrava/SigCurveAssistent.h"
#include "undrava/SigCurveTextFile.h"
#include "driver/FuzzTarget.h"
#include "support/ScratchStream.h"

namespace FuzzCurveText {

// As CStdioFile opens a text file for reading: past a leading UTF-8 mark.
int Read(FILE* stream, CSigCurve* curve, std::uint32_t flags) {
  unsigned char mark[3] = {};
  if (fread(mark, 1, 3, stream) != 3 || mark[0] != 0xEF || mark[1] != 0xBB || mark[2] != 0xBF)
    fseek(stream, 0, SEEK_SET);
  CStdioFile file(stream);
  try {
    return SigCurveTextFile::Read(file, curve, flags);
  } catch (CException* e) {
    e->Delete();
    return 0;
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const std::uint32_t flags = data[0] & (8 | 16);
  static FuzzSupport::CScratchStream input(L".in.csv");
  static FuzzSupport::CScratchStream output(L".out.csv");
  CSigCurveExt curve;
  const int count = Read(input.Fill(data + 1, size - 1, true), &curve, flags);
  Fuzz::Check(count >= 0, "a negative count");
  if (count == 0)
    return 0;
  Fuzz::Check(curve.DLen() == static_cast<size_t>(count), "the curve's length is not the count read");
  Fuzz::Check(curve.IMin() == 0 && curve.IMax() == count - 1, "the curve read is not valid as a whole");
  // Back through the writer: the same samples (y as "%f" rounds, so only the count).
  {
    CStdioFile file(output.Empty(true));
    SigCurveTextFile::Write(file, &curve, 16);
  }
  CSigCurve again;
  Fuzz::Check(Read(output.Rewind(true), &again, 16) == count, "a curve written reads back to another count");
  return 0;
}

const Fuzz::CRegistration registration("curvetext", FuzzOne,
                                       {",", "\r\n", "\n", "\xEF\xBB\xBF", "-,-", "0.000000", "1e38", "-", ".",
                                        "\xB0" "C", "m/s\xC2\xB2", "Hz"},
                                       1024);

}  // namespace FuzzCurveText
