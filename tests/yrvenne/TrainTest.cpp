#include <gtest/gtest.h>

#include <yrvenne/yrvenne.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<unsigned char>;
using Key = CThreadSynch::Key;

// A wagon object of any length, tagged "Blob".
class CBlob : public CSerializable {
public:
  explicit CBlob(Bytes bytes = {}) : m_bytes(std::move(bytes)) {}
  unsigned __int64 length() const override { return m_bytes.size(); }
  unsigned __int64 read(const void* source) override {
    std::memcpy(m_bytes.data(), source, m_bytes.size());
    return m_bytes.size();
  }
  unsigned __int64 write(void* destination) const override {
    if (!m_bytes.empty())
      std::memcpy(destination, m_bytes.data(), m_bytes.size());
    return m_bytes.size();
  }
  Bytes m_bytes;
};

}  // namespace

template <>
inline char MarshalingYard::ID<CBlob>::m_id[4] = {'B', 'l', 'o', 'b'};

namespace {

const unsigned long kTso = 0x204F5354;   // "TSO "
const unsigned long kBlob = 0x626F6C42;  // "Blob"

// Little-endian fields of a flat train written out by hand.
struct Flat {
  Bytes b;
  Flat& tag(const char* t) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<unsigned char>(t[i]));
    return *this;
  }
  Flat& u64(unsigned __int64 v) {
    for (int i = 0; i < 8; ++i)
      b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  Flat& u32(unsigned long v) {
    for (int i = 0; i < 4; ++i)
      b.push_back(static_cast<unsigned char>(v >> (8 * i)));
    return *this;
  }
  Flat& raw(const Bytes& more) {
    for (unsigned char c : more)
      b.push_back(c);
    return *this;
  }
};

CTrain::SWagon ObjectWagon(unsigned long id, CSerializable* object) {
  return CTrain::SWagon{id, 0, object, nullptr};
}

Bytes Written(const CTrain& train) {
  Bytes out(train.len(), 0xCD);
  EXPECT_EQ(train.write(out.data()), out.size());
  return out;
}

}  // namespace

TEST(Train, TagsAndConstants) {
  EXPECT_EQ(std::string(CTrain::idTag, 4), "MTRN");
  EXPECT_EQ(MarshalingYard::TagToId(CTrain::idTag), 0x4E52544Du);
  EXPECT_EQ(CTrain::lenlen, 8u);
  EXPECT_EQ(CTrain::headlen, 12u);
  EXPECT_EQ(CTrain::std_train_len, 5u);
  EXPECT_EQ(MarshalingYard::ID<CBlob>::id(), kBlob);
  EXPECT_EQ(MarshalingYard::ID<Key>::id(), kTso);
}

TEST(Train, EmptyTrainIsItsHeader) {
  CTrain train;
  EXPECT_TRUE(train.empty());
  EXPECT_EQ(train.capacity(), 0u);  // nothing allocated
  EXPECT_EQ(train.len(), 12u);
  const Bytes expected = Flat().tag("MTRN").u64(12).b;
  EXPECT_EQ(Written(train), expected);

  CTrain back;
  EXPECT_EQ(back.read(expected.data()), 12u);
  EXPECT_TRUE(back.empty());
}

TEST(Train, OneKeyWagonWritesFortyBytes) {
  Key key(3, 1);
  CTrain train;
  const CTrain::SWagon w = ObjectWagon(MarshalingYard::ID<Key>::id(), &key);
  train.append(&w);
  const Bytes expected = Flat()
                             .tag("MTRN")
                             .u64(40)
                             .raw({0x54, 0x53, 0x4F, 0x20})
                             .u64(28)
                             .u32(3)
                             .u32(0)
                             .u64(1)
                             .b;
  ASSERT_EQ(expected.size(), 40u);
  EXPECT_EQ(train.len(), 40u);
  EXPECT_EQ(Written(train), expected);
}

// Wagons read from flat bytes point into them; writing such a train copies
// their payloads and gives the same bytes again.
TEST(Train, ReadPointsIntoTheSourceAndWritesItBackUnchanged) {
  const Bytes flat = Flat()
                         .tag("MTRN")
                         .u64(12 + 28 + 15 + 12)
                         .tag("TSO ")
                         .u64(28)
                         .u32(7)
                         .u32(0)
                         .u64(2)
                         .tag("Blob")
                         .u64(15)
                         .raw({1, 2, 3})
                         .tag("Blob")
                         .u64(12)
                         .b;
  CTrain train;
  EXPECT_EQ(train.read(flat.data()), flat.size());
  ASSERT_EQ(train.count(), 3u);
  const CTrain::SWagon* w = train.begin();
  EXPECT_EQ(w[0].id, kTso);
  EXPECT_EQ(w[0].length, 28u);
  EXPECT_EQ(w[0].object, nullptr);
  EXPECT_EQ(w[0].data, flat.data() + 24);
  EXPECT_EQ(w[1].id, kBlob);
  EXPECT_EQ(w[1].length, 15u);
  EXPECT_EQ(w[1].data, flat.data() + 52);
  EXPECT_EQ(w[2].length, 12u);
  EXPECT_EQ(train.count(kBlob), 2u);
  EXPECT_EQ(train.count(kTso), 1u);
  EXPECT_EQ(train.len(), flat.size());
  EXPECT_EQ(Written(train), flat);

  // A consumer restores the key from the wagon's bytes.
  Key key;
  const CTrain::SWagon* cursor = train.begin();
  const CTrain::SWagon* tso = train.find_id(MarshalingYard::ID<Key>::id(), cursor);
  ASSERT_NE(tso, train.end());
  key.read(tso->data);
  EXPECT_EQ(key.Handle(), 7);
  EXPECT_EQ(key.Thread(), 2);
}

TEST(Train, ObjectAndFlatWagonsMixed) {
  CBlob blob({9, 8, 7, 6});
  const Bytes payload = {0xAA, 0xBB};
  CTrain train;
  const CTrain::SWagon a = ObjectWagon(kBlob, &blob);
  const CTrain::SWagon b{0x31323334, 14, nullptr, payload.data()};
  train.append(&a);
  train.append(&b);
  const Bytes expected = Flat()
                             .tag("MTRN")
                             .u64(12 + 16 + 14)
                             .tag("Blob")
                             .u64(16)
                             .raw({9, 8, 7, 6})
                             .tag("4321")
                             .u64(14)
                             .raw({0xAA, 0xBB})
                             .b;
  EXPECT_EQ(Written(train), expected);

  // One wagon alone, and a wagon appended from flat memory.
  Bytes one(16);
  EXPECT_EQ(CTrain::write(&a, one.data()), 16u);
  EXPECT_EQ(one, Bytes(expected.begin() + 12, expected.begin() + 28));
  CTrain other;
  other.append(static_cast<const void*>(one.data()));
  ASSERT_EQ(other.count(), 1u);
  EXPECT_EQ(other.begin()->id, kBlob);
  EXPECT_EQ(other.begin()->length, 16u);
  EXPECT_EQ(other.begin()->data, one.data() + 12);
  EXPECT_EQ(other.begin()->object, nullptr);
}

// Damaged flat trains are refused without looking past their end: no wagons
// are kept and the result is 0.
TEST(Train, DamagedFlatTrainsAreRefused) {
  struct Case {
    const char* what;
    Bytes flat;
  };
  const Bytes goodWagon = Flat().tag("Blob").u64(13).raw({5}).b;
  const Case cases[] = {
      {"wrong tag", Flat().tag("MTRX").u64(25).raw(goodWagon).b},
      {"total below the header", Flat().tag("MTRN").u64(11).b},
      {"wagon length below its header",
       Flat().tag("MTRN").u64(12 + 13 + 12).raw(goodWagon).tag("Blob").u64(11).b},
      {"wagon runs past the total",
       Flat().tag("MTRN").u64(12 + 13 + 13).raw(goodWagon).tag("Blob").u64(14).raw({1}).b},
      {"wagon header cut by the total", Flat().tag("MTRN").u64(12 + 13 + 5).raw(goodWagon).raw({'B', 'l', 'o', 'b', 0}).b},
      {"zero wagon length", Flat().tag("MTRN").u64(12 + 12).tag("Blob").u64(0).b},
  };
  for (const Case& c : cases) {
    CTrain train;
    const CTrain::SWagon stale{1, 12, nullptr, nullptr};
    train.append(&stale);
    // The buffer ends exactly where the header says (or earlier), so a read
    // past the end would be caught by the bounded form.
    EXPECT_EQ(train.read(c.flat.data()), 0u) << c.what;
    EXPECT_TRUE(train.empty()) << c.what;
    EXPECT_EQ(train.read(c.flat.data(), c.flat.size()), 0u) << c.what;
    EXPECT_TRUE(train.empty()) << c.what;
  }

  // The bounded form also refuses a train that is longer than its buffer.
  const Bytes whole = Flat().tag("MTRN").u64(25).raw(goodWagon).b;
  CTrain train;
  EXPECT_EQ(train.read(whole.data(), whole.size()), 25u);
  EXPECT_EQ(train.count(), 1u);
  for (size_t cut : {size_t(0), size_t(11), size_t(12), size_t(24)}) {
    EXPECT_EQ(train.read(whole.data(), cut), 0u) << cut;
    EXPECT_TRUE(train.empty()) << cut;
  }
}

TEST(Train, FindIdVisitsEveryMatchOnceInOrder) {
  CTrain train;
  const unsigned long ids[] = {kTso, kBlob, kTso, 5, kTso};
  for (unsigned long id : ids) {
    const CTrain::SWagon w{static_cast<unsigned __int32>(id), 12, nullptr, nullptr};
    train.append(&w);
  }
  std::vector<const CTrain::SWagon*> found;
  const CTrain& ct = train;
  const CTrain::SWagon* cursor = ct.begin();
  for (const CTrain::SWagon* w = ct.find_id(kTso, cursor); w != ct.end();
       w = ct.find_id(kTso, cursor))
    found.push_back(w);
  ASSERT_EQ(found.size(), 3u);
  EXPECT_EQ(found[0], ct.begin());
  EXPECT_EQ(found[1], ct.begin() + 2);
  EXPECT_EQ(found[2], ct.begin() + 4);
  EXPECT_EQ(cursor, ct.end());
  EXPECT_EQ(ct.find_id(kTso, cursor), ct.end());

  CTrain::SWagon* mcursor = train.begin();
  EXPECT_EQ(train.find_id(99, mcursor), train.end());
  EXPECT_EQ(mcursor, train.end());
}

TEST(Train, UncoupleKeepsTheOrderOfTheRest) {
  CTrain train;
  const unsigned long ids[] = {1, 2, 1, 2, 1};
  for (size_t i = 0; i < 5; ++i) {
    const CTrain::SWagon w{static_cast<unsigned __int32>(ids[i]), 12 + i, nullptr, nullptr};
    train.append(&w);
  }
  EXPECT_EQ(train.uncouple_id(1), 3u);
  ASSERT_EQ(train.count(), 2u);
  EXPECT_EQ(train.begin()[0].length, 13u);
  EXPECT_EQ(train.begin()[1].length, 15u);

  const CTrain::SWagon outside{2, 13, nullptr, nullptr};
  train.uncouple(&outside);  // not in the train
  EXPECT_EQ(train.count(), 2u);
  train.uncouple(train.begin());
  ASSERT_EQ(train.count(), 1u);
  EXPECT_EQ(train.begin()->length, 15u);
  EXPECT_EQ(train.uncouple_id(7), 0u);

  train.uncouple_all();
  EXPECT_TRUE(train.empty());
  train.append(&outside);
  train.shipout();
  EXPECT_TRUE(train.empty());
}

TEST(Train, WagonListStartsAtFiveThenDoubles) {
  CTrain train;
  const CTrain::SWagon w{1, 12, nullptr, nullptr};
  train.append(&w);
  EXPECT_EQ(train.capacity(), 5u);
  for (int i = 0; i < 4; ++i)
    train.append(&w);
  EXPECT_EQ(train.capacity(), 5u);
  train.append(&w);  // the sixth
  EXPECT_EQ(train.capacity(), 10u);
  for (int i = 0; i < 5; ++i)
    train.append(&w);
  EXPECT_EQ(train.capacity(), 20u);
  EXPECT_EQ(train.count(), 11u);

  // Emptied, the train keeps its array.
  train.uncouple_all();
  train.append(&w);
  EXPECT_EQ(train.capacity(), 20u);
}

TEST(Train, CopiesShareObjectsButNotTheList) {
  CBlob blob({1});
  CTrain train;
  const CTrain::SWagon w = ObjectWagon(kBlob, &blob);
  train.append(&w);
  CTrain copy(train);
  copy.append(&w);
  EXPECT_EQ(train.count(), 1u);
  EXPECT_EQ(copy.count(), 2u);
  EXPECT_EQ(copy.begin()->object, &blob);
  CTrain assigned;
  assigned = copy;
  EXPECT_EQ(assigned.count(), 2u);
  blob.m_bytes[0] = 42;
  EXPECT_EQ(Written(assigned)[24], 42);
}

// ---------------------------------------------------------------------------
// Trains through a ring

namespace {

// Reserves the train's length in the ring, writes it there and commits.
bool Ship(CThreadPaternoster& ring, const CTrain& train) {
  void* p = ring.write(train.len());
  if (!p)
    return false;
  train.write(p);
  ring.commit_write();
  return true;
}

void ShipBytes(CThreadPaternoster& ring, const Bytes& bytes) {
  void* p = ring.write(bytes.size());
  ASSERT_NE(p, nullptr);
  std::memcpy(p, bytes.data(), bytes.size());
  ring.commit_write();
}

}  // namespace

TEST(Train, ReadInPlaceFromARing) {
  CThreadPaternoster ring(1000, false, false);
  Key key(4, 0);
  CBlob blob({1, 2, 3, 4, 5});
  CTrain train;
  const CTrain::SWagon a = ObjectWagon(kTso, &key);
  const CTrain::SWagon b = ObjectWagon(kBlob, &blob);
  train.append(&a);
  train.append(&b);
  ASSERT_TRUE(Ship(ring, train));
  ASSERT_TRUE(Ship(ring, CTrain()));

  CTrain got;
  const void* head = got.read(ring);
  ASSERT_NE(head, nullptr);
  EXPECT_TRUE(ring.in_buffer(head));
  ASSERT_EQ(got.count(), 2u);
  EXPECT_EQ(got.begin()[0].data, static_cast<const char*>(head) + 24);
  EXPECT_EQ(got.begin()[1].length, 17u);
  EXPECT_EQ(std::memcmp(got.begin()[1].data, blob.m_bytes.data(), 5), 0);
  EXPECT_EQ(Written(got), Written(train));
  ring.commit_read();

  EXPECT_NE(got.read(ring), nullptr);  // the empty train
  EXPECT_TRUE(got.empty());
  ring.commit_read();
  EXPECT_EQ(got.read(ring), nullptr);  // nothing left
  EXPECT_EQ(ring.to_read(), 0u);
}

TEST(Train, RingWithoutAWholeTrainGivesNull) {
  CThreadPaternoster ring(1000, false, false);
  CTrain got;

  ShipBytes(ring, Bytes(11, 0));  // fewer than a header
  EXPECT_EQ(got.read(ring), nullptr);
  EXPECT_EQ(ring.to_read(), 11u);  // nothing consumed
  ring.clear();

  ShipBytes(ring, Flat().tag("NOPE").u64(12).b);
  EXPECT_EQ(got.read(ring), nullptr);
  ring.clear();

  // The header promises more than the ring holds.
  ShipBytes(ring, Flat().tag("MTRN").u64(40).tag("Blob").u64(13).raw({1}).b);
  EXPECT_EQ(got.read(ring), nullptr);
  EXPECT_TRUE(got.empty());
  ring.clear();

  // A wagon that runs past the train's total.
  ShipBytes(ring, Flat().tag("MTRN").u64(25).tag("Blob").u64(14).raw({1}).b);
  EXPECT_EQ(got.read(ring), nullptr);
  EXPECT_TRUE(got.empty());
}
