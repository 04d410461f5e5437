// Trains of 1 KB through train wires: handed to a direct input on the
// sender's thread (for scale), queued in a buffered wire and processed on the
// same thread, and sent from one thread through a buffered wire to a consumer
// thread that waits on the wire's data event and drains it, as a thread
// head's worker does - without and with a thread-synchronisation key wagon
// counted for the consumer's head. The figure is trains per second. The
// baselines run in the same program: memcpy of the flat train for the
// same-thread cases, and a minimal single-producer single-consumer ring
// (fixed slots of the flat train's size, a written and a taken counter) for
// the cross-thread ones.
#include "BenchHarness.h"

#include <cadrimo/cadrimo.h>

#include <immintrin.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <memory>
#include <thread>
#include <vector>

namespace {

constexpr size_t kPayload = 1024;
constexpr int kBatch = 200000;  // trains per timed cross-thread round

unsigned long DataId() { return MarshalingYard::TagToId("DATA"); }

// Sender "Out" and a receiver whose buffered or direct wire sits below a
// thread head, all of one name.
struct CRig {
  CCommandDispatcher dispatcher;
  std::unique_ptr<CModule> root{new CModule};
  CtOutputWire* out = new CtOutputWire;
  CThreadHead* head = new CThreadHead;
  CtInputWire* direct = new CtInputWire;
  CtBufferWire* buffered = new CtBufferWire;
  std::atomic<unsigned long long> handled{0};
  unsigned sum = 0;

  CRig() {
    root->ConnectCommandDispatcher(&dispatcher);
    root->Create(L"Root", nullptr);
    Add(Add(root.get(), L"Sender", new CModule), L"Train", out);
    Add(Add(root.get(), L"Head", head), L"Train", buffered);
    Add(Add(root.get(), L"Direct", new CModule), L"Train", direct);
    root->PostCreate();
    auto take = [this](const CTrain& train) {
      const CTrain::SWagon* cursor = train.begin();
      const CTrain::SWagon* w = train.find_id(DataId(), cursor);
      sum += static_cast<const unsigned char*>(w->data)[kPayload - 1];
      handled.fetch_add(1, std::memory_order_release);
    };
    buffered->Connect(take);
    direct->Connect(take);
  }

  static CModule* Add(CModule* parent, const wchar_t* name, CModule* module) {
    module->Create(name, parent);
    parent->AddModule(module);
    return module;
  }
};

void PrintRate(const bench::Result& r, double trainsPerRound, const bench::Result& baseline) {
  const double perSecond = trainsPerRound * 1e9 / r.medianNs;
  std::printf("  %-58s %10.0f trains/s  (%.0f MB/s)  %6.3f of %s\n", r.name.c_str(), perSecond,
              perSecond * kPayload / 1e6, baseline.medianNs / r.medianNs, baseline.name.c_str());
}

// Blocks of the flat train's size through fixed slots, the consumer copying
// each out: the least a cross-thread hand-over of the same bytes costs.
void MinimalRing(const std::vector<unsigned char>& flat, int blocks) {
  constexpr size_t kSlots = 256;
  const size_t size = flat.size();
  std::vector<unsigned char> ring(kSlots * size), out(size);
  struct alignas(64) Counter {
    std::atomic<size_t> value{0};
  } written, taken;
  std::thread consumer([&] {
    for (size_t next = 0; next < static_cast<size_t>(blocks); ++next) {
      while (written.value.load(std::memory_order_acquire) == next)
        _mm_pause();
      std::memcpy(out.data(), ring.data() + (next % kSlots) * size, size);
      taken.value.store(next + 1, std::memory_order_release);
    }
  });
  for (size_t next = 0; next < static_cast<size_t>(blocks); ++next) {
    while (next - taken.value.load(std::memory_order_acquire) >= kSlots)
      _mm_pause();
    std::memcpy(ring.data() + (next % kSlots) * size, flat.data(), size);
    written.value.store(next + 1, std::memory_order_release);
  }
  consumer.join();
  bench::DoNotOptimize(out.data());
}

}  // namespace

int main() {
  PrWin::InstallOutputHandler([](PrWin::Category, PrWin::Style, const wchar_t* text) { std::wprintf(L"%s", text); });
  CRig rig;
  std::vector<unsigned char> payload(kPayload, 7);
  CTrain train;
  const CTrain::SWagon data{DataId(), CTrain::headlen + kPayload, nullptr, payload.data()};
  train.append(&data);

  CThreadSynch& synch = CThreadSynch::ThreadSynch();
  synch.Start([](const CSimpleCallbackDataPacket&) {});
  const int handle = synch.NewKey(CSCSVector{}, CSCDelivery(), CSCDelivery());
  CThreadSynch::Key key(handle, 0);
  CTrain keyed;
  const CTrain::SWagon tso{MarshalingYard::ID<CThreadSynch::Key>::id(), 0, &key, nullptr};
  keyed.append(&tso);
  keyed.append(&data);
  std::printf("flat train: %llu bytes, with key wagon %llu bytes\n", static_cast<unsigned long long>(train.len()),
              static_cast<unsigned long long>(keyed.len()));

  // Direct and same-thread cases: the buffered wire is drained after each
  // train, so both run with the direct input disconnected in turn.
  std::vector<unsigned char> flat(static_cast<size_t>(train.len())), copy(flat.size());
  train.write(flat.data());

  bench::Harness single(15, 100000);
  const bench::Result memcpyFlat = single.Run("memcpy of the flat train", [&] {
    std::memcpy(copy.data(), flat.data(), flat.size());
    bench::DoNotOptimize(copy.data());
  });
  rig.buffered->SuspendTraffic(true);
  const bench::Result direct = single.Run("direct input, same thread", [&] { rig.out->SendData(train); });
  rig.buffered->SuspendTraffic(false);
  rig.direct->SuspendTraffic(true);
  const bench::Result same = single.Run("buffered wire, queued and processed on one thread", [&] {
    rig.out->SendData(train);
    rig.buffered->ProcessData();
  });
  single.Print();

  // The consumer thread serves the wire's data event like a head's worker.
  std::atomic<bool> stop{false};
  std::thread consumer([&] {
    while (!stop.load()) {
      WaitForSingleObject(rig.buffered->DataWaitingEvent().m_hObject, 50);
      while (rig.buffered->DataWaiting())
        rig.buffered->ProcessData();
    }
  });
  auto crossRound = [&](const CTrain& t) {
    const unsigned long long target = rig.handled.load() + kBatch;
    for (int i = 0; i < kBatch; ++i)
      rig.out->SendData(t);
    while (rig.handled.load(std::memory_order_acquire) < target)
      std::this_thread::yield();
  };
  bench::Harness cross(9, 1);
  const bench::Result minimal = cross.Run("minimal ring, one thread to another", [&] { MinimalRing(flat, kBatch); });
  const bench::Result plain = cross.Run("buffered wire, one thread to another", [&] { crossRound(train); });
  const bench::Result withKey =
      cross.Run("buffered wire, one thread to another, key counted", [&] { crossRound(keyed); });
  cross.Print();
  stop = true;
  consumer.join();

  std::printf("rates (median round):\n");
  PrintRate(memcpyFlat, 1, memcpyFlat);
  PrintRate(direct, 1, memcpyFlat);
  PrintRate(same, 1, memcpyFlat);
  PrintRate(minimal, kBatch, minimal);
  PrintRate(plain, kBatch, minimal);
  PrintRate(withKey, kBatch, minimal);
  bench::DoNotOptimize(&rig.sum);
  synch.Stop();
  return 0;
}
