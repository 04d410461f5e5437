// The curve array's export file, read from memory into a new array or into
// one that holds curves already: the error code is one the reader names, an
// array read holds as many curves as the file counts, each with a block for
// its samples, and exports a file that reads back; an array of float curves
// comes back byte for byte.
#include <framework/FrameworkCore.h>

#include <vector>

#include "undrava/SigCurveArray.h"
#include "driver/FuzzTarget.h"
#include "CurveState.h"

namespace FuzzCurveArray {

std::vector<std::uint8_t> Exported(CSigCurveArray& array) {
  CMemFile file;
  array.DateiExport(file);
  return FuzzCurves::Bytes(file);
}

bool AllFloat(const CSigCurveArray& array) {
  for (std::size_t i = 0; i < array.ALen(); ++i)
    if (array[i]->FileCompression())
      return false;
  return true;
}

void CheckCurves(const CSigCurveArray& array) {
  for (std::size_t i = 0; i < array.ALen(); ++i) {
    const CSigCurveExt* curve = array[i];
    Fuzz::Check(curve != nullptr, "an array read has an empty slot");
    Fuzz::Check(curve->DLen() == 0 || curve->Data() != nullptr, "a curve of an array has samples but no block");
  }
}

// Exports the array and imports it into a fresh one.
void RoundTrip(CSigCurveArray& array, CSigCurveArray& again, std::vector<std::uint8_t>& written) {
  written = Exported(array);
  CMemFile file(written.data(), static_cast<UINT>(written.size()));
  int error = -1;
  Fuzz::Check(again.DateiImport(file, error) == 1 && error == 0, "an array file written does not read back");
  Fuzz::Check(again.ALen() == array.ALen(), "an array file written reads back to another number of curves");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  CSigCurveArray array(size % 2 ? 3 : 0);
  if (size % 2) {
    array.AlleKurvenAusstatten(5);
    array.Expandieren(1);
  }
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  int error = -1;
  const int result = array.DateiImport(file, error);
  Fuzz::Check(file.GetPosition() <= size, "an array file was read past its end");
  if (result != 1) {
    Fuzz::Check(result == 0 && error >= 0 && error <= 3, "an array file failed with an error the reader does not name");
    return 0;
  }
  Fuzz::Check(error == 0, "an array file read reports an error");
  CheckCurves(array);

  CSigCurveArray once, twice, thrice;
  std::vector<std::uint8_t> first, second, third;
  RoundTrip(array, once, first);
  CheckCurves(once);
  RoundTrip(once, twice, second);
  RoundTrip(twice, thrice, third);
  for (std::size_t i = 0; i < array.ALen(); ++i)
    Fuzz::Check(once[i]->DLen() == array[i]->DLen(), "an array file written reads back to other curve lengths");
  if (AllFloat(array))
    Fuzz::Check(second == third, "an array file of float curves written reads back to other bytes");
  return 0;
}

const Fuzz::CRegistration registration("curvearray", FuzzOne, {"\xEF\xCD\0\0", "\x02\0\0\0", "\xC7\0\0\0"}, 8192);

}  // namespace FuzzCurveArray
