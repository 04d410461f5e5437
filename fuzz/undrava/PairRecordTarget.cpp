// The pair curve's file record, read from memory on its own (DateiImport) or
// behind the signal header in the version the first byte names
// (ReadFromFile): a refused record leaves the curve as it was; one that is
// read holds its pairs inside its block and writes a record that reads back
// to the same bytes.
#include <framework/FrameworkCore.h>

#include <vector>

#include "undrava/SigPairs.h"
#include "driver/FuzzTarget.h"
#include "CurveState.h"

namespace FuzzPairRecord {

using FuzzCurves::Bytes;
using FuzzCurves::StateOf;

bool Read(CSigPairs& pairs, CFile& file, bool withHeader, unsigned version) {
  return withHeader ? pairs.ReadFromFile(file, version) : pairs.DateiImport(file) == 1;
}

std::vector<std::uint8_t> Written(const CSigPairs& pairs, bool withHeader, unsigned version) {
  CMemFile file;
  if (withHeader)
    Fuzz::Check(pairs.WriteToFile(file, version), "a pair curve that was read cannot be written");
  else
    pairs.DateiExport(file);
  return Bytes(file);
}

// The curve written and read back into a fresh one; the bytes in written.
void RoundTrip(const CSigPairs& pairs, bool withHeader, unsigned version, CSigPairs& again,
               std::vector<std::uint8_t>& written) {
  written = Written(pairs, withHeader, version);
  CMemFile file(written.data(), static_cast<UINT>(written.size()));
  Fuzz::Check(Read(again, file, withHeader, version), "a pair record written does not read back");
  Fuzz::Check(file.GetPosition() == file.GetLength(), "a pair record written is not read to its end");
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return 0;
  const bool withHeader = (data[0] & 1) != 0;
  const unsigned version = (data[0] >> 1) & 3;
  CSigPairs pairs(2);
  pairs.NeuesPaar(1.0f, 2.0f);
  pairs.SetName(L"before");
  const FuzzCurves::SCurveState before = StateOf(pairs);

  CMemFile file(const_cast<BYTE*>(data + 1), static_cast<UINT>(size - 1));
  if (!Read(pairs, file, withHeader, version)) {
    Fuzz::Check(StateOf(pairs) == before, "a refused pair record changed the curve");
    return 0;
  }
  Fuzz::Check(file.GetPosition() <= size - 1, "a pair record was read past its end");
  Fuzz::Check(2 * pairs.NPaare() <= pairs.DLen(), "a pair curve read holds more pairs than its block");
  Fuzz::Check(pairs.XLen() == pairs.NPaare(), "a pair curve read uses another number of pairs than it holds");
  // Walks every pair, as every user of the curve does.
  float sum = 0.0f;
  for (std::size_t i = 0; i < pairs.NPaare(); ++i)
    sum += pairs.Punkt(i) + pairs.Wert(i);
  (void)sum;

  // The name settles after one round; the record after it comes back byte
  // for byte.
  CSigPairs once, twice, thrice;
  std::vector<std::uint8_t> first, second, third;
  RoundTrip(pairs, withHeader, version, once, first);
  RoundTrip(once, withHeader, version, twice, second);
  RoundTrip(twice, withHeader, version, thrice, third);
  Fuzz::Check(once.NPaare() == pairs.NPaare() && once.DLen() == pairs.DLen(),
              "a pair record written reads back to other counts");
  Fuzz::Check(second == third, "a pair record written reads back to other bytes");
  return 0;
}

const Fuzz::CRegistration registration("pairrecord", FuzzOne, {"\x04\0\0\0", "\0\0\0\0", "\x02\x01-"}, 8192);

}  // namespace FuzzPairRecord
