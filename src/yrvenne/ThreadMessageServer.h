// A two-way mailbox between an object's worker thread and the main (GUI)
// thread: data packets with their delegates in a normal and a priority queue
// per direction, and trains with a callback in a ring buffer per direction.
// Messages for the main thread run there through the central message
// service; messages for the worker run when it calls ProcessMessagesWorkerThread.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "yrvenne/CentralMessageService.h"
#include "yrvenne/DataPackets.h"
#include "yrvenne/FlaggedEvent.h"
#include "yrvenne/ThreadPaternoster.h"
#include "yrvenne/ThreadPipes.h"
#include "yrvenne/Train.h"

class CThreadMessageClient;

class YRVENNE_API CThreadMessageServer {
public:
  enum thread { WorkerThread = 0, MainThread = 1 };

  using Delegate = std::function<void(const CSimpleDataPacket&)>;
  using TrainCallback = std::function<void(const CTrain&)>;

  CThreadMessageServer();
  ~CThreadMessageServer();
  CThreadMessageServer(const CThreadMessageServer&) = delete;
  CThreadMessageServer& operator=(const CThreadMessageServer&) = delete;

  void RegisterThreadClient(CThreadMessageClient* client);

  // Packets. A priority above 0 takes the priority queue of the direction.
  void ScheduleMThreadMessage(const CSimpleDataPacket& packet, const Delegate& delegate,
                              int priority, bool wait);
  void SendMessagesMainThread(const CSimpleCallbackDataPacket& packet, int priority, bool wait);
  void ScheduleWThreadMessage(const CSimpleDataPacket& packet, const Delegate& delegate,
                              int priority);
  void SendMessagesWorkerThread(const CSimpleCallbackDataPacket& packet, int priority);
  // From the main thread to the worker, from any other thread to the main thread.
  void ScheduleThreadMessage(const CSimpleDataPacket& packet, const Delegate& delegate,
                             int priority);

  // Trains, written in their flat form into the ring of the direction.
  void SendMessagesMainThread(const CTrain& train, const TrainCallback& callback);
  void SendMessagesWorkerThread(const CTrain& train, const TrainCallback& callback);
  void ScheduleThreadMessage(const CTrain& train, const TrainCallback& callback);

  // On the worker thread: runs everything queued for it.
  void ProcessMessagesWorkerThread();

  CThreadPipeScdp& WtMessageQueue() { return m_workerQueue; }
  CThreadPipeScdp& MtMessageQueue() { return m_mainQueue; }
  CThreadPipeScdp& WtPrioMessageQueue() { return m_workerPrioQueue; }
  CThreadPipeScdp& MtPrioMessageQueue() { return m_mainPrioQueue; }
  CThreadPaternoster& WtPaternoster() { return m_workerRing; }
  CThreadPaternoster& MtPaternoster() { return m_mainRing; }

protected:
  CEvent& MessagesEvent() { return m_messagesEvent; }
  // Queues a train message and notifies nobody.
  void ScheduleTrainMessage(const CTrain& train, const TrainCallback& callback, thread direction);
  // On the main thread: runs everything queued for it.
  void ProcessMessagesMainThread();
  const std::vector<CThreadMessageClient*>& Clients() const { return m_clients; }

  // Set when there is no worker: everything for the worker runs on the main thread.
  bool m_mainOnly;

private:
  bool OnMainThread() const;
  void RunMain();
  void ScheduleMainRun();
  static void DrainPackets(CThreadPipeScdp& prio, CThreadPipeScdp& normal);
  bool DrainRing(CThreadPaternoster& ring, bool deliver);
  bool MakeRoomInMainRing(unsigned __int64 entrySize);
  bool WorkerMessagesPending() const;
  void RaiseMessagesEvent();

  CEvent m_messagesEvent;
  CFlaggedEvent m_messagesState{m_messagesEvent};
  DWORD m_mainThreadId;
  CThreadPipeScdp m_workerQueue;
  CThreadPipeScdp m_mainQueue;
  CThreadPipeScdp m_workerPrioQueue;
  CThreadPipeScdp m_mainPrioQueue;
  CThreadPaternoster m_workerRing;
  CThreadPaternoster m_mainRing;
  std::vector<CThreadMessageClient*> m_clients;
  CCentralMessageService m_service;
  bool m_postNeeded;
  CCriticalSection m_postLock;
  std::shared_ptr<CThreadMessageServer*> m_self;  // cleared by the destructor
  std::function<void()> m_mainRun;
  // Main-thread processing under way: a nested call returns at once, and the
  // ring entry in use is kept from being released under its callback.
  bool m_mainBusy;
  unsigned __int64 m_mainEntryInUse;
};

// The other side of the mailbox: sends packets to either thread and receives
// them in two virtual operations.
class YRVENNE_API CThreadMessageClient {
public:
  explicit CThreadMessageClient(CThreadMessageServer* sendServer = nullptr,
                                CThreadMessageServer* processServer = nullptr);
  // Copies the servers; the copy's delegate calls the copy.
  CThreadMessageClient(const CThreadMessageClient& other);
  CThreadMessageClient& operator=(const CThreadMessageClient& other);

  virtual void PaketFuerMainThread(const CSimpleParameterPacket& packet);
  virtual void PaketFuerWorkerThread(const CSimpleParameterPacket& packet);
  virtual void OnThreadStartup(unsigned long threadId);
  virtual void OnThreadShutdown();

  void SendeDatenAnMainThread(const CSimpleDataPacket& packet, bool wait);
  void SendeDatenAnWorkerThread(const CSimpleDataPacket& packet);
  void ProcessWtMessages();

protected:
  void PaketFuerMainThreadBase(const CSimpleDataPacket& packet);
  void PaketFuerWorkerThreadBase(const CSimpleDataPacket& packet);

  CThreadMessageServer* m_sendServer;
  CThreadMessageServer* m_processServer;
  std::function<void(const CSimpleDataPacket&)> m_delegate;
};
