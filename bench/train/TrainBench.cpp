// A train of ten wagons of 1 KB each: coupling the wagons, flattening the
// train and reading it back, against a plain memcpy of the same bytes. The
// flat form goes into a buffer and, as between threads, through a ring.
#include "BenchHarness.h"

#include <yrvenne/yrvenne.h>
#include <yrvenne/ThreadPaternoster.h>

#include <cstdio>
#include <cstring>
#include <vector>

namespace {

constexpr int kWagons = 10;
constexpr size_t kWagonBytes = 1024;

// A 1 KB record that travels as its bytes.
struct SBlockPOD {
  unsigned char bytes[kWagonBytes];
};

class CBlock : public CPODOwner<SBlockPOD> {
public:
  CBlock() = default;
  explicit CBlock(unsigned char fill) { std::memset(m_pod.bytes, fill, kWagonBytes); }
};

}  // namespace

template <>
inline char MarshalingYard::ID<CBlock>::m_id[4] = {'B', 'l', 'k', '1'};

namespace {

const unsigned long kBlockId = MarshalingYard::ID<CBlock>::id();

void Couple(CTrain& train, CBlock* blocks) {
  for (int i = 0; i < kWagons; ++i) {
    const CTrain::SWagon w{kBlockId, 0, &blocks[i], nullptr};
    train.append(&w);
  }
}

// Restores every block wagon into a local object, as a consumer does.
unsigned Restore(const CTrain& train, CBlock& into) {
  unsigned sum = 0;
  const CTrain::SWagon* cursor = train.begin();
  for (const CTrain::SWagon* w = train.find_id(kBlockId, cursor); w != train.end();
       w = train.find_id(kBlockId, cursor)) {
    into.read(w->data);
    sum += into.pod().bytes[kWagonBytes - 1];
  }
  return sum;
}

void PrintRate(const bench::Result& r) {
  std::printf("  %-48s %10.0f trains/s  (%.1f MB/s)\n", r.name.c_str(), 1e9 / r.medianNs,
              1e9 / r.medianNs * kWagons * kWagonBytes / 1e6);
}

}  // namespace

int main() {
  std::vector<CBlock> blocks;
  for (int i = 0; i < kWagons; ++i)
    blocks.emplace_back(static_cast<unsigned char>(i + 1));

  CTrain probe;
  Couple(probe, blocks.data());
  const size_t flatLen = static_cast<size_t>(probe.len());
  std::printf("flat train: %zu bytes (%d wagons of %zu bytes)\n", flatLen, kWagons, kWagonBytes);

  std::vector<unsigned char> source(flatLen, 7), flat(flatLen), copy(flatLen);
  probe.write(source.data());
  CThreadPaternoster ring(1 << 20, false, false);
  CBlock restored;

  bench::Harness harness(21, 20000);
  std::vector<bench::Result> results;
  results.push_back(harness.Run("memcpy of the flat bytes", [&] {
    std::memcpy(copy.data(), source.data(), flatLen);
    bench::DoNotOptimize(copy.data());
  }));
  results.push_back(harness.Run("couple + write + read", [&] {
    CTrain train;
    Couple(train, blocks.data());
    train.write(flat.data());
    CTrain back;
    back.read(flat.data(), flatLen);
    bench::DoNotOptimize(back.begin());
  }));
  results.push_back(harness.Run("couple + write + read + restore objects", [&] {
    CTrain train;
    Couple(train, blocks.data());
    train.write(flat.data());
    CTrain back;
    back.read(flat.data(), flatLen);
    unsigned sum = Restore(back, restored);
    bench::DoNotOptimize(&sum);
  }));
  // With one train always queued the ring's ready event stays set; the
  // second ring case empties the ring each time, which costs an event reset
  // and set per train (system calls, slow under Wine).
  CThreadPaternoster busyRing(1 << 20, false, false);
  {
    char* p = busyRing.write(probe.len());
    probe.write(p);
    busyRing.commit_write();
  }
  results.push_back(harness.Run("couple + ring write + ring read (ring busy)", [&] {
    CTrain train;
    Couple(train, blocks.data());
    char* p = busyRing.write(train.len());
    train.write(p);
    busyRing.commit_write();
    CTrain back;
    bench::DoNotOptimize(back.read(busyRing));
    busyRing.commit_read();
  }));
  results.push_back(harness.Run("couple + ring write + ring read (ring empties)", [&] {
    CTrain train;
    Couple(train, blocks.data());
    char* p = ring.write(train.len());
    train.write(p);
    ring.commit_write();
    CTrain back;
    bench::DoNotOptimize(back.read(ring));
    ring.commit_read();
  }));
  harness.Print();
  for (const bench::Result& r : results)
    PrintRate(r);
  return 0;
}
