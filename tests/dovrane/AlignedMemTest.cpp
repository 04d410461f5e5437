/*
 * Checks CAlignedMem, a buffer that either owns an aligned block or points at elements kept
 * elsewhere, such as adopted memory or a serialized image. The tests tell the two apart by
 * capacity(), which is 0 for a buffer that owns nothing while size() still counts its elements.
 * Growth, copying and unhitch() lead to an owned block, while assign() and read() point the buffer
 * at memory of the caller. That memory has to outlive the buffer's use of it, so each test keeps
 * its arrays and images as locals beside the buffers.
 */
#include <gtest/gtest.h>

#include <dovrane/dovrane.h>

#include <cstdint>
#include <cstring>
#include <numeric>
#include <vector>

namespace {

template <class T>
bool AlignedTo(const T* p, std::uint64_t boundary) {
  // A null pointer passes as well, since address 0 leaves no remainder, so the caller asserts the
  // size first.
  return reinterpret_cast<uintptr_t>(p) % boundary == 0;
}

// Gives each element its own index as value, so a later check can tell from the value whether an
// element kept its place.
void Fill(CAlignedMem<float>& m) {
  for (std::uint64_t i = 0; i < m.size(); ++i)
    m.data()[i] = static_cast<float>(i);
}

}  // namespace

TEST(AlignedMem, DefaultIsEmpty) {
  CAlignedMem<float> m;
  EXPECT_EQ(m.size(), 0u);
  EXPECT_EQ(m.capacity(), 0u);
  EXPECT_EQ(m.alignment(), 32u);
  EXPECT_EQ(m.data(), nullptr);
  // std::as_const picks the const overload of data(), which can differ from the other one for a
  // read-only view.
  EXPECT_EQ(std::as_const(m).data(), nullptr);
}

TEST(AlignedMem, BlocksAreAlignedToTheRequestedBoundary) {
  for (std::uint64_t alignment : {16u, 32u, 64u, 4096u}) {
    // Seven shorts take 14 bytes, less than the smallest boundary tried, so the block size alone
    // does not bring the alignment about.
    CAlignedMem<short int> m(7, nullptr, alignment);
    ASSERT_EQ(m.size(), 7u);
    EXPECT_TRUE(AlignedTo(m.data(), alignment)) << alignment;
    ASSERT_TRUE(m.alloc(100000));  // reallocation keeps the boundary
    EXPECT_TRUE(AlignedTo(m.data(), alignment)) << alignment;
    CAlignedMem<short int> copy(m);
    EXPECT_EQ(copy.alignment(), alignment);
    EXPECT_TRUE(AlignedTo(copy.data(), alignment)) << alignment;
  }
}

TEST(AlignedMem, AllocNeverShrinksAndKeepsElementsWhenGrowing) {
  CAlignedMem<float> m;
  ASSERT_TRUE(m.alloc(100));
  Fill(m);
  float* block = m.data();
  // A smaller request only lowers size(): the block and its capacity of 100 stay, so pointers into
  // it remain usable.
  ASSERT_TRUE(m.alloc(10));
  EXPECT_EQ(m.size(), 10u);
  EXPECT_EQ(m.capacity(), 100u);
  EXPECT_EQ(m.data(), block);
  ASSERT_TRUE(m.alloc(200));
  EXPECT_EQ(m.size(), 200u);
  EXPECT_EQ(m.capacity(), 200u);
  // Only the first 100 elements are compared, because nothing has been written to the 100 that
  // growth added.
  for (int i = 0; i < 100; ++i)
    ASSERT_EQ(m.data()[i], i);
}

TEST(AlignedMem, AdoptedMemoryIsNeverFreedNorCopiedByAlloc) {
  int outside[5] = {1, 2, 3, 4, 5};
  CAlignedMem<int> m(5, outside);
  EXPECT_EQ(m.data(), outside);
  EXPECT_EQ(m.size(), 5u);
  EXPECT_EQ(m.capacity(), 0u);

  // A request for 0 elements fits even a capacity of 0, so the buffer goes on pointing at the
  // outside array.
  ASSERT_TRUE(m.alloc(0));
  EXPECT_EQ(m.data(), outside);
  EXPECT_EQ(m.size(), 0u);

  // Five elements exceed the capacity of 0, although the adopted array has room for them, so the
  // buffer gets a block of its own.
  ASSERT_TRUE(m.alloc(5));
  EXPECT_NE(m.data(), outside);
  EXPECT_EQ(m.capacity(), 5u);
  m.data()[0] = 99;
  EXPECT_EQ(outside[0], 1);

  m.assign(5, outside);  // releases the owned block, adopts again
  EXPECT_EQ(m.data(), outside);
  EXPECT_EQ(m.capacity(), 0u);
}

TEST(AlignedMem, FailedAllocationClaimsNoElements) {
  CAlignedMem<float> m(4);
  Fill(m);
  // The byte count, (2^63 - 1) * 4, does not fit in 64 bits. The call has to fail and leave size,
  // block and elements as they were.
  EXPECT_FALSE(m.alloc(UINT64_MAX / 2));
  EXPECT_EQ(m.size(), 4u);
  EXPECT_EQ(m.capacity(), 4u);
  EXPECT_EQ(m.data()[3], 3.0f);

  // Here the byte count, (2^61 - 1) * 4, still fits in 64 bits, so it is the allocation that has
  // to fail. The constructor has no result, and the size of 0 is what tells the caller.
  CAlignedMem<float> huge(UINT64_MAX / 8);
  EXPECT_EQ(huge.size(), 0u);
  EXPECT_EQ(huge.data(), nullptr);
  // The source holds just four floats, so the failure has to come before copying starts.
  EXPECT_FALSE(huge.salvage(m.data(), UINT64_MAX / 8));
  EXPECT_EQ(huge.size(), 0u);
}

TEST(AlignedMem, FlatFormIsCountThenElements) {
  short int values[3] = {0x0102, -2, 0x7fff};
  CAlignedMem<short int> m;
  ASSERT_TRUE(m.salvage(values, 3));
  // The count takes 8 bytes and the three shorts 2 bytes each: 8 + 3 * 2 = 14.
  EXPECT_EQ(m.flat_len(), 14u);

  unsigned char image[14];
  EXPECT_EQ(m.write(image), 14u);
  // Both the count and the elements are little-endian: 0x0102 is stored as 02 01, and -2, which is
  // 0xfffe, as fe ff.
  const unsigned char expected[14] = {3, 0, 0, 0, 0, 0, 0, 0, 0x02, 0x01, 0xfe, 0xff, 0xff, 0x7f};
  EXPECT_EQ(std::memcmp(image, expected, sizeof image), 0);

  CAlignedMem<short int> in;
  EXPECT_EQ(in.read(image), 14u);
  EXPECT_EQ(in.size(), 3u);
  EXPECT_EQ(in.capacity(), 0u);
  EXPECT_EQ(in.data(), reinterpret_cast<short int*>(image + 8));
  EXPECT_EQ(in.data()[1], -2);
  in.data()[1] = 5;  // writes through into the image
  // Element 1 starts at byte 8 + 1 * 2 = 10, and its low byte comes first.
  EXPECT_EQ(image[10], 5);
}

TEST(AlignedMem, ReadOnlyViewUntilUnhitched) {
  // A hand-built image of two floats.
  float values[2] = {1.5f, -0.25f};
  // The first byte is the low byte of the 8-byte count and the rest are zero, so the count reads
  // as 2.
  unsigned char bytes[8 + sizeof values] = {2};
  std::memcpy(bytes + 8, values, sizeof values);
  // The pointer to const selects the read() that gives a view which cannot be written through.
  const unsigned char* image = bytes;

  CAlignedMem<float> m(3);
  EXPECT_EQ(m.read(image), 16u);
  EXPECT_EQ(m.size(), 2u);
  // The non-const data() returns null for such a view, so code that means to write has to call
  // unhitch() first; reading goes through the const overload.
  EXPECT_EQ(m.data(), nullptr);
  EXPECT_EQ(std::as_const(m).data(), reinterpret_cast<const float*>(image + 8));

  CAlignedMem<float> copy(m);  // a copy of a view owns its elements
  EXPECT_NE(copy.data(), nullptr);
  EXPECT_EQ(copy.capacity(), 2u);
  EXPECT_EQ(copy.data()[1], -0.25f);

  ASSERT_TRUE(m.unhitch());
  ASSERT_NE(m.data(), nullptr);
  EXPECT_EQ(m.data(), std::as_const(m).data());
  EXPECT_NE(std::as_const(m).data(), reinterpret_cast<const float*>(image + 8));
  EXPECT_EQ(m.data()[0], 1.5f);
  EXPECT_EQ(m.capacity(), 2u);
  float* owned = m.data();
  ASSERT_TRUE(m.unhitch());  // an owning buffer stays as it is
  EXPECT_EQ(m.data(), owned);
}

// Images of known size, as files and messages bring them: a form cut short
// or claiming more elements than follow is refused and the buffer keeps its
// own block and elements.
TEST(AlignedMem, SizedReadRefusesFormsThatDoNotFit) {
  struct Case {
    std::uint64_t count;  // the count field
    std::uint64_t available;
    std::uint64_t result;
  } cases[] = {
      {2, 12, 12},                   // exactly two shorts
      {2, 13, 12},                   // a byte more than the form
      {2, 11, 0},                    // the second element cut short
      {0, 8, 8},                     // an empty form
      {0, 7, 0},                     // the count field cut short
      {UINT64_MAX, 12, 0},           // 8 + n * 2 would wrap around
      {UINT64_MAX / 2 + 1, 12, 0},   // n * 2 alone wraps to 0
  };
  // Each form is read into a buffer that owns two elements and into an empty one. For a count of
  // UINT64_MAX the length 8 + n * 2 wraps to 6, which would pass a plain comparison with the 12
  // bytes available.
  for (const Case& c : cases) {
    unsigned char image[16] = {};
    std::memcpy(image, &c.count, sizeof c.count);
    image[8] = 0x34;
    image[9] = 0x12;
    CAlignedMem<short int> view;
    const short int own[2] = {7, 8};
    ASSERT_TRUE(view.salvage(own, 2));
    const short int* block = view.data();
    // The cast selects the read-only overload; the call on adopted below takes the writable one,
    // and both have to apply the same limits.
    EXPECT_EQ(view.read(static_cast<const unsigned char*>(image), c.available), c.result) << c.count;
    CAlignedMem<short int> adopted;
    EXPECT_EQ(adopted.read(image, c.available), c.result) << c.count;
    if (c.result) {
      EXPECT_EQ(view.size(), c.count);
      EXPECT_EQ(std::as_const(view).data(), reinterpret_cast<const short int*>(image + 8));
      EXPECT_EQ(adopted.data(), reinterpret_cast<short int*>(image + 8));
    } else {
      EXPECT_EQ(view.size(), 2u);
      EXPECT_EQ(view.data(), block);
      EXPECT_EQ(view.data()[1], 8);
      EXPECT_EQ(adopted.size(), 0u);
    }
  }
  // A null image is refused even when the length given claims 64 bytes.
  CAlignedMem<float> none;
  EXPECT_EQ(none.read(static_cast<const unsigned char*>(nullptr), 64), 0u);
}

TEST(AlignedMem, CopyAndMove) {
  CAlignedMem<float> a(8);
  Fill(a);
  CAlignedMem<float> b;
  b = a;
  EXPECT_NE(b.data(), a.data());
  EXPECT_EQ(b.size(), 8u);
  EXPECT_EQ(b.data()[7], 7.0f);

  CAlignedMem<float> empty, emptyCopy(empty);
  EXPECT_EQ(emptyCopy.size(), 0u);
  EXPECT_EQ(emptyCopy.data(), nullptr);

  // The moved-from buffer keeps pointers and size but owns nothing any more.
  float* block = a.data();
  CAlignedMem<float> c(std::move(a));
  EXPECT_EQ(c.data(), block);
  EXPECT_EQ(c.capacity(), 8u);
  EXPECT_EQ(a.data(), block);
  EXPECT_EQ(a.size(), 8u);
  EXPECT_EQ(a.capacity(), 0u);

  // b owned a block of its own until now; the move replaces it with the one that began in a.
  b = std::move(c);
  EXPECT_EQ(b.data(), block);
  EXPECT_EQ(b.capacity(), 8u);
  EXPECT_EQ(c.capacity(), 0u);

  // Freeing through the owner ends the block for all: a still holds its address and must not be
  // read through from here on.
  b.free();
  EXPECT_EQ(b.data(), nullptr);
  EXPECT_EQ(b.size(), 0u);
  EXPECT_EQ(b.alignment(), 32u);
}

TEST(AlignedMem, DumpAndSalvage) {
  CAlignedMem<int> source(4);
  std::iota(source.data(), source.data() + 4, 10);
  CAlignedMem<int> target(100);
  ASSERT_TRUE(source.dump(target));
  EXPECT_EQ(target.size(), 4u);
  // The target had room for 100 elements, so it keeps its block and only its size drops to 4.
  EXPECT_EQ(target.capacity(), 100u);
  EXPECT_EQ(target.data()[3], 13);

  std::vector<int> plain(4);
  // The overload for a plain pointer gets no length, so the caller has to provide room for all
  // elements.
  source.dump(plain.data());
  EXPECT_EQ(plain, (std::vector<int>{10, 11, 12, 13}));
}

TEST(AlignedMem, InstancesOfTheLibrary) {
  // On Windows unsigned long has 4 bytes, which gives 8 + 2 * 4 = 16 below. The pointer instance
  // reaches 16 only with 8-byte pointers.
  static_assert(sizeof(unsigned long int) == 4);
  CAlignedMem<unsigned long int> u(2);
  CAlignedMem<unsigned char> b(3);
  CAlignedMem<float*> p(1);
  EXPECT_EQ(u.flat_len(), 16u);
  EXPECT_EQ(b.flat_len(), 11u);
  EXPECT_EQ(p.flat_len(), 16u);
}
