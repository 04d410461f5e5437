// The sequencer's readers of outside bytes: the ".dhf" history file read
// from memory (its format number, then the value store's history image; a
// refused file leaves the store as it was), the ".ma" file (its format
// number, then one learn-table image per machine; the store that refuses
// its image and every store after it stay as they were), and the 56-byte record of
// "AddErrorEntryToResultShop" (every record adds exactly the one error it
// describes).
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "tobrekk/engine/ResultShop.h"
#include "tobrekk/engine/SequencerErrorEntry.h"
#include "tobrekk/engine/TobrekkSequencerHistory.h"
#include "tobrekk/learn/LearnStore.h"
#include "tobrekk/stores/ValueStore.h"
#include "driver/FuzzTarget.h"
#include "support/FileBytes.h"

namespace FuzzSequencer {

using Bytes = std::vector<std::uint8_t>;

Bytes Image(const CTobrekkValueStore& store) {
  CMemFile file;
  Fuzz::Check(store.WriteHistory(file), "a history image write answered false");
  return FuzzSupport::MemFileBytes(file);
}

int FuzzHistory(const std::uint8_t* data, std::size_t size) {
  CTobrekkValueStore store;
  store.SetHistoryDepth(2);
  CMeasuringResultLimitScalar value(1.5f);
  value.clavis() = QClavis(1, 1001, 3, 4, 5, 6).idx;
  store.Insert(value, 1);
  store.CopyToHistoryStore();
  const Bytes before = Image(store);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  const bool read = TobrekkSequencer::ReadValueHistory(file, store);
  Fuzz::Check(file.GetPosition() <= size, "the file was read past its end");
  if (!read) {
    Fuzz::Check(Image(store) == before, "a refused file changed the history");
    Fuzz::Check(!store.empty(), "a refused file took the current values");
    return 0;
  }
  Fuzz::Check(size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0,
              "a file without the format number 1 was read");
  return 0;
}

const QClavis kLearned(1, 1001, 3, 4, 5, 6);

// The store's own tables as the fixture left them (the track numberings
// belong to the value store that both stores share, and the first store's
// image may add to them).
bool AsLeft(const CTobrekkLearnStore& learn) {
  const auto& values = learn.LearnedSingleValue();
  if (values.size() != 1 || values.begin()->first != kLearned)
    return false;
  const TobrekkLearnSValue& value = values.begin()->second;
  return value.Count() == 1 && value.Mean() == 3.0f && learn.LearnedScalarTrack().empty() &&
         learn.LearnedSigCurveMap().empty() && learn.LearnedCurveTrack().empty() && learn.LearnedMatrixMap().empty();
}

int FuzzLearnHistory(const std::uint8_t* data, std::size_t size) {
  CTobrekkValueStore values;
  CTobrekkLearnStore first(values, -1);
  CTobrekkLearnStore second(values, -1);
  second.LearnedSingleValue()[kLearned] = TobrekkLearnSValue(2, 1, 1, 3.0f, 9.0f);
  CMemFile file(const_cast<BYTE*>(data), static_cast<UINT>(size));
  const bool read = TobrekkSequencer::ReadLearnHistory(file, {&first, &second});
  Fuzz::Check(file.GetPosition() <= size, "the file was read past its end");
  if (!read)
    Fuzz::Check(AsLeft(second), "a refused file changed the last store");
  else
    Fuzz::Check(size >= 4 && data[0] == 1 && data[1] == 0 && data[2] == 0 && data[3] == 0,
                "a file without the format number 1 was read");
  return 0;
}

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

// A sender's record is always 56 bytes: shorter inputs are filled with zeros.
int FuzzRecord(const std::uint8_t* data, std::size_t size) {
  std::uint8_t bytes[sizeof(SSequencerErrorEntry)] = {};
  std::memcpy(bytes, data, size < sizeof bytes ? size : sizeof bytes);
  SSequencerErrorEntry entry;
  std::memcpy(&entry, bytes, sizeof entry);
  CResultShop shop;
  Fuzz::Check(TobrekkSequencer::AddErrorEntry(shop, bytes) == 1, "a record was not answered with 1");
  Fuzz::Check(shop.ErrorList().size() == 1, "a record did not add exactly one error");
  const auto& [key, error] = *shop.ErrorList().begin();
  Fuzz::Check(key == QClavis(entry.key[0], entry.key[1], entry.key[2], entry.key[3], entry.key[4], entry.key[5]),
              "the error has another key than the record");
  Fuzz::Check(error.code() == entry.code, "the error has another code than the record");
  Fuzz::Check(SameBits(error.value(), entry.value) && SameBits(error.limit(), entry.limit) &&
                  SameBits(error.average(), entry.average),
              "the error has other numbers than the record");
  Fuzz::Check(SameBits(error.position()[0].value, entry.position) &&
                  error.position()[0].type == MetricData::position_dim::given,
              "the error has another position than the record");
  return 0;
}

const Fuzz::CRegistration history("sequencerhistory", FuzzHistory, {"++++++++"}, 1024);
const Fuzz::CRegistration learnHistory("sequencerlearnhistory", FuzzLearnHistory,
                                       {"\xA2\x07\x01\x01", "\x0C\x01\x01\x01", "\xD0\x07\x01\x01"}, 4096);
const Fuzz::CRegistration record("sequencerrecord", FuzzRecord, {}, 64);

}  // namespace FuzzSequencer
