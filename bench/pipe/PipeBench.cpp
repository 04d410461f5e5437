// Packets of 16 B, 256 B and 4 KiB from a producer thread to a consumer
// thread: through a packet queue (CThreadPipeScdp) whose consumer takes the
// packets and calls their delegates in place, and through a thread message
// server to its worker, which waits on the server's event as a thread head
// does. The baseline, in the same program, is a minimal single-producer
// single-consumer ring of as many slots (fixed slots of the packet size, a
// written and a taken counter, nothing else). Every consumer copies the
// packet's bytes out, as a receiver reads them.
//
// A second baseline moves the same packets through a minimal ring of packet
// entries (two counters again, one producer, no statistics, no room for
// drops): what the entries themselves cost, the packet and its delegate
// assigned into the ring's entry and the delegate called in place, with no
// queue around them. It has no goal; it shows how much of a queue's time is
// the packets' own.
//
// Goals: the queue and the server each take at most twice the minimal
// ring's time per packet, at every size. Figures are the best of the
// rounds, the cases taking turns. The program exits with 1 when a goal is
// missed, naming it.
#include "BenchHarness.h"
#include "TransferTiming.h"

#include <yrvenne/yrvenne.h>

#include <immintrin.h>

#include <atomic>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr unsigned __int64 kSlots = 100;  // as the message server's queues
constexpr double kGoalOfMinimal = 0.5;     // of the minimal ring's rate: at most twice its time
constexpr int kRounds = 31;

// Where consumers copy the bytes to.
struct CSink {
  explicit CSink(size_t size) : bytes(size) {}
  std::vector<char> bytes;
  std::atomic<long> received{0};
  void Take(const char* data, size_t size) {
    std::memcpy(bytes.data(), data, size);
    received.store(received.load(std::memory_order_relaxed) + 1, std::memory_order_release);
  }
};

// A single-producer single-consumer ring of kSlots entries and two counters,
// nothing else: put(i) fills the entry of packet i, take(i) reads it.
template <class Put, class Take>
double TwoCounterRing(long packets, Put put, Take take) {
  struct alignas(64) Counter {
    std::atomic<unsigned long long> value{0};
  } written, taken;
  const unsigned long long count = static_cast<unsigned long long>(packets);
  return transfer::TimedPair(
      [&] {
        for (unsigned long long next = 0; next < count; ++next) {
          while (next - taken.value.load(std::memory_order_acquire) >= kSlots)
            _mm_pause();
          put(next);
          written.value.store(next + 1, std::memory_order_release);
        }
      },
      [&] {
        for (unsigned long long next = 0; next < count; ++next) {
          while (written.value.load(std::memory_order_acquire) == next)
            _mm_pause();
          take(next);
          taken.value.store(next + 1, std::memory_order_release);
        }
      });
}

double MinimalRing(size_t size, long packets) {
  std::vector<char> ring(kSlots * size), source(size, 's');
  CSink sink(size);
  return TwoCounterRing(
      packets, [&](unsigned long long next) { std::memcpy(ring.data() + (next % kSlots) * size, source.data(), size); },
      [&](unsigned long long next) { sink.Take(ring.data() + (next % kSlots) * size, size); });
}

CSimpleCallbackDataPacket MakePacket(size_t size, CSink& sink) {
  std::vector<char> data(size, 'p');
  CSimpleCallbackDataPacket packet(
      [&sink](const CSimpleDataPacket& p) { sink.Take(p.Data(), static_cast<size_t>(p.DataLen())); },
      CSimpleDataPacket());
  packet.SetData(data.data(), size);
  return packet;
}

// The packets alone: each is assigned into the ring's entry, delegate and
// bytes, and its delegate is called there, as the queue does.
double PacketRing(size_t size, long packets) {
  std::vector<CSimpleCallbackDataPacket> ring(kSlots);
  CSink sink(size);
  CSimpleCallbackDataPacket packet = MakePacket(size, sink);
  return TwoCounterRing(
      packets,
      [&](unsigned long long next) {
        packet.SetNumArg(static_cast<long>(next));
        ring[next % kSlots] = packet;
      },
      [&](unsigned long long next) { ring[next % kSlots].CallDelegate(); });
}

// The producer numbers its packets as it sends them.
template <class Send>
void SendNumbered(CSimpleCallbackDataPacket& packet, long packets, Send send) {
  for (long i = 0; i < packets; ++i) {
    packet.SetNumArg(i);
    send(packet);
  }
}

// The consumer takes packets as they come and looks again a little before
// it gives up its time slice. The queue lives through all rounds.
double ThroughQueue(CThreadPipeScdp& queue, size_t size, long packets) {
  CSink sink(size);
  CSimpleCallbackDataPacket packet = MakePacket(size, sink);
  return transfer::TimedPair(
      [&] { SendNumbered(packet, packets, [&](const CSimpleCallbackDataPacket& p) { queue.Push(&p, true); }); },
      [&] {
        int idle = 0;
        for (long taken = 0; taken < packets;) {
          if (CSimpleCallbackDataPacket* p = queue.NextOne()) {
            p->CallDelegate();
            ++taken;
            idle = 0;
          } else if (++idle < 2000) {
            _mm_pause();
          } else {
            SwitchToThread();
          }
        }
      });
}

// Push and take on one thread: what the queue's own instructions cost,
// without a line crossing between cores.
double OnOneThread(CThreadPipeScdp& queue, size_t size, long packets) {
  CSink sink(size);
  CSimpleCallbackDataPacket packet = MakePacket(size, sink);
  const double start = transfer::NowNs();
  for (long i = 0; i < packets; ++i) {
    packet.SetNumArg(i);
    queue.Push(&packet, true);
    queue.NextOne()->CallDelegate();
  }
  return transfer::NowNs() - start;
}

class CBenchServer : public CThreadMessageServer {
public:
  using CThreadMessageServer::MessagesEvent;
};

// The worker waits on the server's event and processes, as a head's worker.
double ThroughServer(CBenchServer& server, size_t size, long packets) {
  CSink sink(size);
  CSimpleCallbackDataPacket packet = MakePacket(size, sink);
  return transfer::TimedPair(
      [&] {
        SendNumbered(packet, packets,
                     [&](const CSimpleCallbackDataPacket& p) { server.SendMessagesWorkerThread(p, 0); });
      },
      [&] {
        while (sink.received.load(std::memory_order_acquire) < packets) {
          WaitForSingleObject(server.MessagesEvent().m_hObject, 100);
          server.ProcessMessagesWorkerThread();
        }
      });
}

}  // namespace

int main() {
  CBenchServer server;
  CThreadPipeScdp queue(kSlots);
  bench::Goals goals("pipe");
  struct Row {
    size_t size;
    long packets;
    transfer::STiming minimal, queue, server, oneThread, packetRing;
  };
  std::vector<Row> rows = {{16, 50000, {}, {}, {}, {}, {}},
                           {256, 50000, {}, {}, {}, {}, {}},
                           {4096, 20000, {}, {}, {}, {}, {}}};
  std::printf("%-10s %22s %22s %22s %22s %22s   ns per packet, best round (median)\n", "packet", "minimal ring",
              "packet ring", "packet queue", "message server", "queue, one thread");
  for (Row& r : rows) {
    const std::vector<transfer::STiming> t = transfer::TimeInTurns(
        {
            [&] { return MinimalRing(r.size, r.packets); },
            [&] { return ThroughQueue(queue, r.size, r.packets); },
            [&] { return ThroughServer(server, r.size, r.packets); },
            [&] { return OnOneThread(queue, r.size, r.packets); },
            [&] { return PacketRing(r.size, r.packets); },
        },
        kRounds);
    r.minimal = t[0];
    r.queue = t[1];
    r.server = t[2];
    r.oneThread = t[3];
    r.packetRing = t[4];
    auto cell = [&](const transfer::STiming& s) {
      char text[64];
      std::snprintf(text, sizeof text, "%.1f (%.1f)", s.best / r.packets, s.median / r.packets);
      return std::string(text);
    };
    std::printf("%-10zu %22s %22s %22s %22s %22s\n", r.size, cell(r.minimal).c_str(), cell(r.packetRing).c_str(),
                cell(r.queue).c_str(), cell(r.server).c_str(), cell(r.oneThread).c_str());
    std::fflush(stdout);
  }
  std::printf("\n");
  for (const Row& r : rows) {
    const std::string size = std::to_string(r.size) + " B";
    goals.AtLeast("packet queue, " + size + ", of the minimal ring's rate", r.minimal.best / r.queue.best,
                  kGoalOfMinimal);
    goals.AtLeast("message server, " + size + ", of the minimal ring's rate", r.minimal.best / r.server.best,
                  kGoalOfMinimal);
  }
  for (const Row& r : rows) {
    const std::string size = std::to_string(r.size) + " B";
    goals.Report("packet ring, " + size + ", of the minimal ring's rate", r.minimal.best / r.packetRing.best);
    goals.Report("packet queue, " + size + ", of the packet ring's rate", r.packetRing.best / r.queue.best);
  }
  return goals.Finish();
}
