// The curve text file's reading and writing on a text file that is already
// open, apart from opening the file and putting a written one in place:
// ExcelImport and ExcelExport do those, and the fuzz target reads and writes
// a stream it keeps open. Not part of the library's interface.
#pragma once

#include <framework/FrameworkCore.h>

#include <cstdint>

class CSigCurve;

namespace SigCurveTextFile {

// The curve's points from the file's position on; the count read, 0 for a
// file that does not hold a curve. File errors throw the framework's exception.
int Read(CStdioFile& file, CSigCurve* curve, std::uint32_t flags);
// The mark, the name and units lines the flags ask for and a line per valid
// point. File errors throw the framework's exception.
void Write(CStdioFile& file, const CSigCurve* curve, std::uint32_t flags);

}  // namespace SigCurveTextFile
