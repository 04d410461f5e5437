#include "yrvenne/ThreadMessageServer.h"

#include <framework/FrameworkCore.h>

#include <cstdint>
#include <new>

#include "yrvenne/ThreadSynch.h"

namespace {

using TrainCallback = CThreadMessageServer::TrainCallback;
using Key = CThreadSynch::Key;

constexpr unsigned __int64 kAlign = 16;

constexpr unsigned __int64 RoundUp(unsigned __int64 n) { return (n + kAlign - 1) & ~(kAlign - 1); }

// A ring entry starts with a slot for the callback, rounded to 16 bytes, plus
// room to move the callback up to the next 16-byte boundary: the entries lie
// back to back at any offset of the ring, the callback never misaligned.
constexpr unsigned __int64 kSlot = RoundUp(sizeof(TrainCallback)) + kAlign;

TrainCallback* SlotObject(char* entry) {
  const std::uintptr_t a = reinterpret_cast<std::uintptr_t>(entry);
  return reinterpret_cast<TrainCallback*>((a + kAlign - 1) & ~std::uintptr_t(kAlign - 1));
}

const unsigned __int64 kQueueSize = 100;
const unsigned __int64 kRingSize = 12000;

// The thread-synch key a train carries in its first "TSO " wagon, or the
// default (invalid) key. Flat bytes are read only when the wagon holds them.
Key KeyOf(const CTrain& train) {
  Key key;
  const CTrain::SWagon* cursor = train.begin();
  const CTrain::SWagon* w = train.find_id(MarshalingYard::ID<Key>::id(), cursor);
  if (w == train.end())
    return key;
  if (w->object) {
    if (const Key* k = dynamic_cast<const Key*>(w->object))
      key = *k;
    else if (w->object->length() == key.length()) {
      unsigned char flat[sizeof(CThreadSynch::KeyPOD)];
      w->object->write(flat);
      key.read(flat);
    }
  } else if (w->data && w->length >= CTrain::headlen + key.length()) {
    key.read(w->data);
  }
  return key;
}

}  // namespace

// ---------------------------------------------------------------------------
// CThreadMessageServer

CThreadMessageServer::CThreadMessageServer()
    : m_mainOnly(false),
      m_messagesEvent(FALSE, TRUE),
      m_mainThreadId(GetCurrentThreadId()),
      m_workerQueue(kQueueSize),
      m_mainQueue(kQueueSize),
      m_workerPrioQueue(kQueueSize),
      m_mainPrioQueue(kQueueSize),
      m_workerRing(kRingSize, true, false),
      m_mainRing(kRingSize, true, false),
      m_postNeeded(true),
      m_self(std::make_shared<CThreadMessageServer*>(this)),
      m_mainBusy(false),
      m_mainEntryInUse(0) {
  // A run still queued in the message service when the server is gone finds
  // the pointer cleared and does nothing.
  m_mainRun = [self = m_self] {
    if (*self)
      (*self)->ProcessMessagesMainThread();
  };
}

// Queued trains are dropped; their keys are withdrawn, since their data will
// never arrive.
CThreadMessageServer::~CThreadMessageServer() {
  *m_self = nullptr;
  DrainRing(m_mainRing, false);
  DrainRing(m_workerRing, false);
}

void CThreadMessageServer::RegisterThreadClient(CThreadMessageClient* client) {
  m_clients.push_back(client);
}

bool CThreadMessageServer::OnMainThread() const { return GetCurrentThreadId() == m_mainThreadId; }

// ---- packets ---------------------------------------------------------------

// Each packet schedules one main-thread run; a run that finds nothing returns
// at once.
void CThreadMessageServer::RunMain() {
  if (OnMainThread())
    ProcessMessagesMainThread();
  else
    CCentralMessageService::ScheduleMessage(m_mainRun, true);
}

// A packet and its delegate go into the queue's entry as they are: no packet
// of their own is made on the way, which would copy both twice.
void CThreadMessageServer::ScheduleMThreadMessage(const CSimpleDataPacket& packet,
                                                  const Delegate& delegate, int priority,
                                                  bool wait) {
  (priority > 0 ? m_mainPrioQueue : m_mainQueue).Push(packet, delegate, wait);
  RunMain();
}

void CThreadMessageServer::SendMessagesMainThread(const CSimpleCallbackDataPacket& packet,
                                                  int priority, bool wait) {
  (priority > 0 ? m_mainPrioQueue : m_mainQueue).Push(&packet, wait);
  RunMain();
}

void CThreadMessageServer::ScheduleWThreadMessage(const CSimpleDataPacket& packet,
                                                  const Delegate& delegate, int priority) {
  if (m_mainOnly) {
    m_mainQueue.Push(packet, delegate, true);
    RunMain();
    return;
  }
  (priority > 0 ? m_workerPrioQueue : m_workerQueue).Push(packet, delegate, true);
  RaiseMessagesEvent();
}

void CThreadMessageServer::SendMessagesWorkerThread(const CSimpleCallbackDataPacket& packet,
                                                    int priority) {
  if (m_mainOnly) {
    m_mainQueue.Push(&packet, true);
    RunMain();
    return;
  }
  (priority > 0 ? m_workerPrioQueue : m_workerQueue).Push(&packet, true);
  RaiseMessagesEvent();
}

bool CThreadMessageServer::WorkerMessagesPending() const {
  return m_workerPrioQueue.CheckDataPending() || m_workerQueue.CheckDataPending() || m_workerRing.to_read() > 0;
}

// Raised only over pending messages, and without a system call while it is
// raised already, so that a worker kept busy costs its producers nothing.
void CThreadMessageServer::RaiseMessagesEvent() {
  m_messagesState.Raise([this] { return WorkerMessagesPending(); });
}

void CThreadMessageServer::ScheduleThreadMessage(const CSimpleDataPacket& packet,
                                                 const Delegate& delegate, int priority) {
  if (OnMainThread())
    ScheduleWThreadMessage(packet, delegate, priority);
  else
    ScheduleMThreadMessage(packet, delegate, priority, true);
}

// ---- trains ----------------------------------------------------------------

// One reservation holds the callback slot and the flat train; the train's key
// is announced before the entry becomes readable, so it cannot be withdrawn
// first.
void CThreadMessageServer::ScheduleTrainMessage(const CTrain& train,
                                                const TrainCallback& callback,
                                                thread direction) {
  CThreadPaternoster& ring = direction == MainThread ? m_mainRing : m_workerRing;
  const unsigned __int64 entrySize = kSlot + train.len();
  if (direction == MainThread && OnMainThread() && !MakeRoomInMainRing(entrySize))
    return;
  char* entry = static_cast<char*>(ring.write(entrySize));
  if (!entry)
    return;
  new (SlotObject(entry)) TrainCallback(callback);
  train.write(entry + kSlot);
  const Key key = KeyOf(train);
  if (key.IsValid())
    CThreadSynch::ThreadSynch().AddPending(key);
  ring.commit_write();
}

// On the main thread the main ring has no other reader: a reservation that
// had to wait for room would wait for ever. So when the entry might not fit,
// the trains queued there are delivered first; inside a train callback of
// this ring that cannot be done, and the message is lost instead.
bool CThreadMessageServer::MakeRoomInMainRing(unsigned __int64 entrySize) {
  const unsigned __int64 inUse = m_mainBusy ? m_mainEntryInUse : 0;
  const unsigned __int64 used = m_mainRing.written() + inUse;
  const unsigned __int64 room = used < m_mainRing.len() ? m_mainRing.len() - used : 0;
  // The free bytes may lie in two pieces; twice the entry guarantees one fits.
  if (room >= 2 * entrySize + 2)
    return true;
  if (m_mainBusy)
    return false;
  ProcessMessagesMainThread();
  return true;
}

void CThreadMessageServer::ScheduleMainRun() {
  bool wasNeeded;
  {
    CSingleLock lock(&m_postLock, TRUE);
    wasNeeded = m_postNeeded;
    m_postNeeded = false;
  }
  // When the service refuses, the next train tries again.
  if (wasNeeded && !CCentralMessageService::ScheduleMessage(m_mainRun, true)) {
    CSingleLock lock(&m_postLock, TRUE);
    m_postNeeded = true;
  }
}

void CThreadMessageServer::SendMessagesMainThread(const CTrain& train,
                                                  const TrainCallback& callback) {
  ScheduleTrainMessage(train, callback, MainThread);
  ScheduleMainRun();
}

void CThreadMessageServer::SendMessagesWorkerThread(const CTrain& train,
                                                    const TrainCallback& callback) {
  if (m_mainOnly) {
    SendMessagesMainThread(train, callback);
    return;
  }
  ScheduleTrainMessage(train, callback, WorkerThread);
  RaiseMessagesEvent();
}

void CThreadMessageServer::ScheduleThreadMessage(const CTrain& train,
                                                 const TrainCallback& callback) {
  if (OnMainThread())
    SendMessagesWorkerThread(train, callback);
  else
    SendMessagesMainThread(train, callback);
}

// ---- processing ------------------------------------------------------------

// Priority packets overtake normal ones between any two normal packets.
void CThreadMessageServer::DrainPackets(CThreadPipeScdp& prio, CThreadPipeScdp& normal) {
  auto drainPrio = [&prio] {
    while (prio.CheckDataPending()) {
      CSimpleCallbackDataPacket* packet = prio.NextOne();
      if (!packet)
        break;
      packet->CallDelegate();
    }
  };
  drainPrio();
  while (normal.CheckDataPending()) {
    CSimpleCallbackDataPacket* packet = normal.NextOne();
    if (!packet)
      break;
    packet->CallDelegate();
    drainPrio();
  }
}

// Runs (or, when deliver is false, drops) every train in the ring; the key of
// each is withdrawn after its callback has returned, and the entry is
// released only then, since the train's wagons point into it.
bool CThreadMessageServer::DrainRing(CThreadPaternoster& ring, bool deliver) {
  bool any = false;
  while (ring.to_read() > 0) {
    char* entry = static_cast<char*>(ring.read(kSlot));
    if (!entry)
      break;
    TrainCallback* slot = SlotObject(entry);
    TrainCallback callback(std::move(*slot));
    slot->~TrainCallback();
    CTrain train;
    const void* head = train.read(ring);
    if (!head) {
      ring.commit_read();
      break;
    }
    any = true;
    if (&ring == &m_mainRing)
      m_mainEntryInUse = kSlot + train.len();
    if (deliver && callback)
      callback(train);
    const Key key = KeyOf(train);
    if (key.IsValid())
      CThreadSynch::ThreadSynch().RemovePending(key);
    ring.commit_read();
    if (&ring == &m_mainRing)
      m_mainEntryInUse = 0;
  }
  return any;
}

// A call from inside a delegate or callback run here returns at once: the
// outer run goes on with whatever arrived.
void CThreadMessageServer::ProcessMessagesMainThread() {
  if (m_mainBusy)
    return;
  struct Busy {
    bool& flag;
    explicit Busy(bool& f) : flag(f) { flag = true; }
    ~Busy() { flag = false; }
  } busy(m_mainBusy);

  DrainPackets(m_mainPrioQueue, m_mainQueue);
  DrainRing(m_mainRing, true);
  {
    CSingleLock lock(&m_postLock, TRUE);
    m_postNeeded = true;
  }
  // A train committed while the flag was clear scheduled no run: take it now.
  DrainRing(m_mainRing, true);
}

// Before the worker lowers its event it looks ahead for a few microseconds:
// a producer that keeps sending has its next message in by then, and the
// worker takes it without the lowering, the raise and the wait that would
// cost three system calls per message. After some rounds the worker returns
// anyway, so that its caller serves its other events too; the event then
// stays set over what is still pending. The rounds are many, since the
// caller's wait that follows is a system call even on a set event: a round
// is a few microseconds at most, so other events wait a few milliseconds.
void CThreadMessageServer::ProcessMessagesWorkerThread() {
  constexpr int kRounds = 1024;
  constexpr int kLookAhead = 256;
  for (int round = 0; round < kRounds; ++round) {
    DrainPackets(m_workerPrioQueue, m_workerQueue);
    DrainRing(m_workerRing, true);
    if (m_workerPrioQueue.CheckDataPending())
      return;  // the event stays set: the worker comes back at once
    bool arrived = false;
    for (int spin = 0; spin < kLookAhead && !(arrived = WorkerMessagesPending()); ++spin)
      YieldProcessor();
    if (!arrived)
      break;
  }
  m_messagesState.Lower([this] { return WorkerMessagesPending(); });
}

// ---------------------------------------------------------------------------
// CThreadMessageClient

CThreadMessageClient::CThreadMessageClient(CThreadMessageServer* sendServer,
                                           CThreadMessageServer* processServer)
    : m_sendServer(sendServer),
      m_processServer(processServer),
      m_delegate([this](const CSimpleDataPacket& packet) { PaketFuerMainThreadBase(packet); }) {}

CThreadMessageClient::CThreadMessageClient(const CThreadMessageClient& other)
    : CThreadMessageClient(other.m_sendServer, other.m_processServer) {}

CThreadMessageClient& CThreadMessageClient::operator=(const CThreadMessageClient& other) {
  m_sendServer = other.m_sendServer;
  m_processServer = other.m_processServer;
  return *this;
}

void CThreadMessageClient::PaketFuerMainThread(const CSimpleParameterPacket&) {}
void CThreadMessageClient::PaketFuerWorkerThread(const CSimpleParameterPacket&) {}
void CThreadMessageClient::OnThreadStartup(unsigned long) {}
void CThreadMessageClient::OnThreadShutdown() {}

void CThreadMessageClient::SendeDatenAnMainThread(const CSimpleDataPacket& packet, bool wait) {
  if (m_sendServer)
    m_sendServer->ScheduleMThreadMessage(packet, m_delegate, 0, wait);
  else
    CCentralMessageService::ScheduleMessage(CSimpleCallbackDataPacket(m_delegate, packet), wait);
}

void CThreadMessageClient::SendeDatenAnWorkerThread(const CSimpleDataPacket& packet) {
  CThreadMessageServer* server = m_sendServer ? m_sendServer : m_processServer;
  if (!server)
    return;
  server->ScheduleWThreadMessage(
      packet, [this](const CSimpleDataPacket& p) { PaketFuerWorkerThreadBase(p); }, 0);
}

void CThreadMessageClient::ProcessWtMessages() {
  if (m_processServer)
    m_processServer->ProcessMessagesWorkerThread();
}

void CThreadMessageClient::PaketFuerMainThreadBase(const CSimpleDataPacket& packet) {
  PaketFuerMainThread(CSimpleParameterPacket(packet));
}

void CThreadMessageClient::PaketFuerWorkerThreadBase(const CSimpleDataPacket& packet) {
  PaketFuerWorkerThread(CSimpleParameterPacket(packet));
}
