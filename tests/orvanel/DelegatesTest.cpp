// Delegates share one implementation among their copies and destroy it with
// the last one, on any thread; their memory comes from the pool of 64-byte
// blocks, in chunks of 128, last released first handed out.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <cstring>
#include <functional>
#include <thread>
#include <utility>
#include <vector>

#include "orvanel/orvanel.h"

namespace delegatestest {

namespace {

// An implementation that counts its calls and its destruction.
struct Counts {
  std::atomic<int> calls{0};
  std::atomic<int> destroyed{0};
};

class CountingImp : public CVoidDelegate_Base {
public:
  explicit CountingImp(Counts& counts) : m_counts(counts) {}
  ~CountingImp() override { ++m_counts.destroyed; }
  void operator()() const override { ++m_counts.calls; }
  CVoidDelegate_Base* Clone() const override { return new CountingImp(m_counts); }

private:
  Counts& m_counts;
};

class Target {
public:
  void Ping() { ++pings; }
  void Take(int value) { values.push_back(value); }
  void Pair(int first, int second) { pairs.emplace_back(first, second); }
  int pings = 0;
  std::vector<int> values;
  std::vector<std::pair<int, int>> pairs;
};

int g_staticCalls = 0;
void StaticTarget() { ++g_staticCalls; }

using DelegateMem::MemoryPool;

}  // namespace

TEST(Delegates, CopiesShareTheImplementationUntilTheLastGoes) {
  Counts counts;
  auto* d1 = new CVoidDelegate(new CountingImp(counts));
  auto* d2 = new CVoidDelegate(*d1);
  EXPECT_EQ(d1->Implementation(), d2->Implementation());
  delete d1;
  (*d2)();
  EXPECT_EQ(counts.calls, 1);
  EXPECT_EQ(counts.destroyed, 0);

  CVoidDelegate d3(std::move(*d2));
  EXPECT_TRUE(d2->IsNull());
  (*d2)();  // an empty delegate does nothing
  EXPECT_EQ(counts.calls, 1);
  d3();
  EXPECT_EQ(counts.calls, 2);
  delete d2;
  EXPECT_EQ(counts.destroyed, 0);

  d3 = d3;  // self-assignment keeps it bound
  EXPECT_FALSE(d3.IsNull());
  d3 = std::move(d3);
  EXPECT_FALSE(d3.IsNull());
  d3();
  EXPECT_EQ(counts.calls, 3);

  // Assigning another delegate releases the old implementation once.
  Counts other;
  d3 = CVoidDelegate(new CountingImp(other));
  EXPECT_EQ(counts.destroyed, 1);
  d3 = CVoidDelegate();
  EXPECT_EQ(other.destroyed, 1);
  EXPECT_TRUE(d3.IsNull());
}

TEST(Delegates, CloneMakesAnImplementationOfItsOwnWithTheSameClient) {
  EXPECT_TRUE(CVoidDelegate().Clone().IsNull());

  Target target;
  CVoidDelegate bound(new CClientVoidDelegate_Imp<Target>(&target, &Target::Ping));
  CVoidDelegate clone = bound.Clone();
  ASSERT_FALSE(clone.IsNull());
  EXPECT_NE(clone.Implementation(), bound.Implementation());
  const auto* original = dynamic_cast<const CClientVoidDelegate_Imp<Target>*>(bound.Implementation());
  const auto* copy = dynamic_cast<const CClientVoidDelegate_Imp<Target>*>(clone.Implementation());
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Client(), original->Client());
  bound = CVoidDelegate();
  clone();
  EXPECT_EQ(target.pings, 1);
}

TEST(Delegates, ArgumentsReachTheTarget) {
  Target target;
  const std::function<void(int, int)> function =
      CArgArgDelegate<int, int>(new CClientArgArgDelegate_Imp<Target, int, int>(&target, &Target::Pair));
  function(3, 4);
  ASSERT_EQ(target.pairs.size(), 1u);
  EXPECT_EQ(target.pairs[0], std::make_pair(3, 4));

  const CArgDelegate<int> take(new CClientArgDelegate_Imp<Target, int>(&target, &Target::Take));
  take(5);
  CVoidDelegate reduced(new CArgReducerDelegate_Imp<int>(take, 7));
  const std::function<void()> later = reduced;
  later();
  EXPECT_EQ(target.values, (std::vector<int>{5, 7}));

  // A reducer's clone holds a clone of its delegate and the same argument.
  CVoidDelegate reducedClone = reduced.Clone();
  const auto* reducer = dynamic_cast<const CArgReducerDelegate_Imp<int>*>(reducedClone.Implementation());
  ASSERT_NE(reducer, nullptr);
  EXPECT_NE(reducer->Delegate().Implementation(), take.Implementation());
  reducedClone();
  EXPECT_EQ(target.values, (std::vector<int>{5, 7, 7}));

  CVoidDelegate reducedEmpty(new CArgReducerDelegate_Imp<int>(CArgDelegate<int>(), 7));
  reducedEmpty();
  reducedEmpty.Clone()();
  EXPECT_EQ(target.values.size(), 3u);

  g_staticCalls = 0;
  VoidDelegate::MakeStatic(&StaticTarget)();
  EXPECT_EQ(g_staticCalls, 1);
  EXPECT_TRUE((CArgArgDelegate<int, int>().IsNull()));
  CArgArgDelegate<int, int>()(1, 2);  // empty: nothing
}

TEST(Delegates, ReferenceArgumentsArePassedAsReferences) {
  struct Sink {
    void Add(std::vector<int>& into) { into.push_back(1); }
  } sink;
  std::vector<int> list;
  const CArgDelegate<std::vector<int>&> add(
      new CClientArgDelegate_Imp<Sink, std::vector<int>&>(&sink, &Sink::Add));
  add(list);
  CVoidDelegate(new CArgReducerDelegate_Imp<std::vector<int>&>(add, list))();
  EXPECT_EQ(list.size(), 2u);
}

// The pool's layout from a fresh chunk: the process pool is used by other
// tests too, so its free list is drained until a chunk is opened.
TEST(DelegatePool, AFreshChunkHandsOutItsBlocksInAddressOrder) {
  MemoryPool& pool = MemoryPool::Instance();
  EXPECT_EQ(pool.ObjectSize(), 64u);
  struct Block64 : DelegateMem::PooledMemObject {
    unsigned char bytes[64 - sizeof(void*)];
  };
  static_assert(sizeof(Block64) == 64);
  std::vector<Block64*> drained;
  const std::size_t chunks = pool.ChunkCount();
  while (pool.ChunkCount() == chunks)
    drained.push_back(new Block64);
  // The last one opened the new chunk: it is its base.
  auto* base = reinterpret_cast<unsigned char*>(drained.back());
  drained.pop_back();
  std::vector<Block64*> fresh{reinterpret_cast<Block64*>(base)};
  for (int i = 1; i < 128; ++i) {
    fresh.push_back(new Block64);
    EXPECT_EQ(reinterpret_cast<unsigned char*>(fresh.back()), base + 64 * i) << i;
  }
  EXPECT_EQ(pool.FreeListHead(), nullptr);
  EXPECT_EQ(pool.ChunkCount(), chunks + 1);
  auto* secondChunk = new Block64;  // the 129th
  EXPECT_EQ(pool.ChunkCount(), chunks + 2);
  EXPECT_NE(pool.FreeListHead(), nullptr);

  // Last released, first handed out.
  Block64* x = fresh[40];
  delete x;
  EXPECT_EQ(pool.FreeListHead(), x);
  fresh[40] = new Block64;
  EXPECT_EQ(fresh[40], x);

  // Larger objects come from the general heap; null is ignored.
  struct Block65 : DelegateMem::PooledMemObject {
    unsigned char bytes[65 - sizeof(void*)];
  };
  auto* large = new Block65;
  const auto* at = reinterpret_cast<unsigned char*>(large);
  EXPECT_FALSE(at >= base && at < base + 8192);
  EXPECT_EQ(pool.ChunkCount(), chunks + 2);
  delete large;
  Block64* none = nullptr;
  delete none;
  DelegateMem::PooledMemObject::operator delete(nullptr, 64);

  delete secondChunk;
  for (Block64* b : fresh)
    delete b;
  for (Block64* b : drained)
    delete b;
}

TEST(DelegatePool, APoolOfItsOwnLinksItsChunkInAddressOrder) {
  MemoryPool pool(16, 4);
  auto* first = static_cast<unsigned char*>(pool.Allocate());
  EXPECT_EQ(pool.ChunkCount(), 1u);
  EXPECT_EQ(pool.FreeListHead(), first + 16);
  EXPECT_EQ(pool.Allocate(), first + 16);
  EXPECT_EQ(pool.Allocate(), first + 32);
  EXPECT_EQ(pool.Allocate(), first + 48);
  EXPECT_EQ(pool.FreeListHead(), nullptr);
  void* next = pool.Allocate();
  EXPECT_EQ(pool.ChunkCount(), 2u);
  pool.Release(first + 32);
  pool.Release(first);
  EXPECT_EQ(pool.Allocate(), first);
  EXPECT_EQ(pool.Allocate(), first + 32);
  EXPECT_EQ(pool.FreeListHead(), static_cast<unsigned char*>(next) + 16);
  pool.Release(nullptr);
}

TEST(DelegateThreads, CopiesMadeAndReleasedOnFourThreadsKeepTheOriginal) {
  Counts counts;
  const CVoidDelegate shared(new CountingImp(counts));
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&shared] {
      CVoidDelegate assigned;
      for (int i = 0; i < 100000; ++i) {
        CVoidDelegate copy(shared);
        assigned = copy;
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(counts.destroyed, 0);
  EXPECT_FALSE(shared.IsNull());
  shared();
  EXPECT_EQ(counts.calls, 1);
}

// Each thread stamps the blocks it holds with its own pattern and checks the
// stamp before it frees them: a block handed to two threads at once would
// carry the other's stamp.
TEST(DelegateThreads, NoBlockIsHeldByTwoThreadsAtOnce) {
  struct Stamped : DelegateMem::PooledMemObject {
    std::uint64_t stamp[7];
  };
  static_assert(sizeof(Stamped) == 64);
  std::atomic<int> clashes{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&clashes, t] {
      const std::uint64_t mine = 0x0101010101010101ull * static_cast<std::uint64_t>(t + 1);
      Stamped* held[4];
      for (int i = 0; i < 100000; i += 4) {
        for (Stamped*& block : held) {
          block = new Stamped;
          for (std::uint64_t& word : block->stamp)
            word = mine;
        }
        std::this_thread::yield();
        for (Stamped* block : held) {
          for (std::uint64_t word : block->stamp)
            if (word != mine)
              ++clashes;
          delete block;
        }
      }
    });
  for (std::thread& thread : threads)
    thread.join();
  EXPECT_EQ(clashes, 0);
}

}  // namespace delegatestest
