// Flat trains ("MTRN") from a buffer of known size and from a ring, and the
// objects their wagons carry (CSerializable reading of the "TSO " key):
// wagons of a train that is read lie inside it, and the train writes back to
// the same bytes; a refused train has no wagons.
#include <framework/FrameworkCore.h>

#include <cstring>
#include <vector>

#include "yrvenne/ThreadPaternoster.h"
#include "yrvenne/ThreadSynch.h"
#include "yrvenne/Train.h"
#include "driver/FuzzTarget.h"

namespace FuzzTrain {

using Key = CThreadSynch::Key;

// Every wagon's payload lies between the train's header and its end.
void CheckWagons(const CTrain& train, const std::uint8_t* begin, std::uint64_t total) {
  for (const CTrain::SWagon& wagon : train) {
    const std::uint8_t* payload = static_cast<const std::uint8_t*>(wagon.data);
    Fuzz::Check(wagon.object == nullptr && wagon.length >= CTrain::headlen, "a flat wagon is not flat");
    Fuzz::Check(payload >= begin + 2 * CTrain::headlen && payload - begin <= static_cast<std::ptrdiff_t>(total) &&
                    wagon.length - CTrain::headlen <= total - static_cast<std::uint64_t>(payload - begin),
                "a wagon lies outside its train");
  }
}

// As the message server restores the key of a train: from flat bytes only
// when the wagon holds a whole one.
void RestoreKeys(const CTrain& train) {
  const CTrain::SWagon* cursor = train.begin();
  for (;;) {
    const CTrain::SWagon* wagon = train.find_id(MarshalingYard::ID<Key>::id(), cursor);
    if (wagon == train.end())
      break;
    Key key;
    if (wagon->data && wagon->length >= CTrain::headlen + key.length())
      Fuzz::Check(key.read(wagon->data) == key.length(), "a key read other than its length");
  }
}

void FromMemory(const std::uint8_t* data, std::size_t size) {
  CTrain train;
  const CTrain::SWagon stale{1, 12, nullptr, nullptr};
  train.append(&stale);
  const std::uint64_t total = train.read(data, size);
  if (!total) {
    Fuzz::Check(train.empty(), "a refused train keeps wagons");
    return;
  }
  Fuzz::Check(total <= size && total == train.len(), "the train read is not as long as its header says");
  CheckWagons(train, data, total);
  RestoreKeys(train);
  std::vector<std::uint8_t> written(train.len());
  Fuzz::Check(train.write(written.data()) == total && std::memcmp(written.data(), data, total) == 0,
              "a train read does not write back to the same bytes");
}

// The input as it would arrive in a ring: trains are read in place one after
// the other until the ring holds no whole train.
void FromRing(const std::uint8_t* data, std::size_t size) {
  if (size == 0)
    return;
  CThreadPaternoster ring(2 * size + 64, false, false);
  char* block = ring.write(size);
  Fuzz::Check(block != nullptr, "the ring takes no block of its own size");
  std::memcpy(block, data, size);
  ring.commit_write();
  CTrain train;
  for (std::size_t trains = 0;; ++trains) {
    Fuzz::Check(trains <= size / CTrain::headlen + 1, "the ring gives more trains than it can hold");
    const void* head = train.read(ring);
    if (!head)
      break;
    Fuzz::Check(ring.in_buffer(head), "a train from the ring lies outside it");
    std::uint64_t total;
    std::memcpy(&total, static_cast<const char*>(head) + 4, sizeof total);
    CheckWagons(train, static_cast<const std::uint8_t*>(head), total);
    RestoreKeys(train);
    ring.commit_read();
  }
}

int FuzzOne(const std::uint8_t* data, std::size_t size) {
  FromMemory(data, size);
  FromRing(data, size);
  return 0;
}

const Fuzz::CRegistration registration("train", FuzzOne, {"MTRN", "TSO ", "Blob"});

}  // namespace FuzzTrain
