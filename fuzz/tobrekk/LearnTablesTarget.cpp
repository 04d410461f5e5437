// The learn-table image read from memory into a learn store that already
// holds learned data and track numberings. A refused image changes nothing
// (every table and both key maps write the same bytes as before); an image
// that is read is never read past its end, and what it gave writes back to
// an image that reads to the same tables again.
#include <framework/FrameworkCore.h>

#include <vector>

#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"
#include "tobrekk/learn/LearnStore.h"

namespace FuzzLearnTables {

using Bytes = std::vector<std::uint8_t>;

const QClavis kKey(1, 1000, 2, 3, 4, 5);

// Every table and both key maps.
Bytes Everything(CTobrekkLearnStore& learn) {
  learn.LearnSpectrograms(true);
  CMemFile file;
  Fuzz::Check(learn.WriteLearnTables(file), "a learn store does not write into memory");
  learn.LearnSpectrograms(false);
  return FuzzSupport::MemFileBytes(file);
}

bool Read(CTobrekkLearnStore& learn, const std::uint8_t* data, std::size_t size) {
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  const bool read = learn.ReadAndTranslateLearnTables(file);
  Fuzz::Check(file.GetPosition() <= size, "the image was read past its end");
  return read;
}

int FuzzLearnTables(const std::uint8_t* data, std::size_t size) {
  CTobrekkValueStore values;
  CTobrekkLearnStore learn(values, -1);
  learn.LearnedSingleValue()[kKey] = TobrekkLearnSValue(2, 1, 1, 3.0f, 9.0f);
  const unsigned track = values.TrackScalarStore().GenerateKeyOfPalvorn(kKey);
  learn.LearnedScalarTrack()[QIdx1(static_cast<int>(track))][5] = TobrekkLearnSValue(1, 1, 1, 2.0f, 4.0f);
  values.TrackCurveStore().GenerateKeyOfPalvorn(kKey);
  const Bytes before = Everything(learn);
  if (!Read(learn, data, size)) {
    Fuzz::Check(Everything(learn) == before, "a refused image changed the learn store");
    return 0;
  }
  const Bytes read = Everything(learn);
  CTobrekkValueStore againValues;
  CTobrekkLearnStore again(againValues, -1);
  Fuzz::Check(Read(again, read.data(), read.size()), "an image written does not read back");
  Fuzz::Check(Everything(again) == read, "an image written reads back to other tables");
  return 0;
}

// Dictionary tokens (texts, so without zero bytes): the magic with a large
// table count, the chunk header size, table ids, the table marker and a
// count that claims more records than follow.
const Fuzz::CRegistration learnTables("learntables", FuzzLearnTables,
                                      {"\xA2\x07\x01\x01", "\x0C\x01\x01\x01", "\xD0\x07\x01\x01",
                                       "\xD1\x07\x01\x01", "\xD4\x07\x01\x01", "++++++++", "\xFF\xFF\xFF\x7F"},
                                      4096);

}  // namespace FuzzLearnTables
