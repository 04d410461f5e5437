// Thread heads: modules that give the part of the tree below them a thread
// of their own. A head pairs its buffered wires with its output wires, so
// that each buffered wire relays to its partner, and serves all of them, the
// messages queued for it and callbacks on events from one worker thread.
// The main-thread head pairs the same wires but leaves them to the GUI thread.
#pragma once

#include <cstdint>
#include <functional>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <vector>

#include "cadrimo/SpecialModeClient.h"
#include "yrvenne/ThreadController.h"
#include "yrvenne/ThreadMessageServer.h"
#include "fannulo/SeaLookup.h"

class CtBufferWire;
class CThreadHeadDialog;

class CADRIMO_API CThreadHead : public CSpecialModeClient, public CThreadMessageServer, public CThreadController {
  DECLARE_DYNCREATE(CThreadHead)

public:
  // Wire pairs one worker thread serves: with its four control handles and
  // one callback they fill the system's limit of handles for one wait.
  static constexpr std::uint64_t MaxWirePairs = 59;
  static constexpr std::int64_t DefaultBalloonSize = 10;

  CThreadHead();
  ~CThreadHead() override;

  void Create(const CString& instanceName, CModule* parent) override;
  void OnPopupDialog() override;
  long OnSpecialCreate() override;
  long OnSpecialPostCreate() override;
  long OnSpecialShutdown() override;
  void Lookup(lookup::mode mode) override;
  virtual bool ThisIsMainThread() const { return false; }

  std::int64_t WorkerthreadThreadSynchID() const { return m_workerThreadSynchId; }
  static CThreadHead* FindMyThreadHead(const CModule& module);

  void RegisterCallback(CEvent& event, std::function<void()> callback);
  void ReleaseCallback(const CEvent& event);
  // A dispatcher client: code 1 asks the worker to empty its message queues.
  long ResetWorkerThread(std::uint32_t code, const void* data, const wchar_t* text, const void* extra);

  std::uint64_t PairCount() const { return m_pairCount; }
  CtBufferWire* const* BufferWires() const { return m_bufferWires; }
  std::int64_t BalloonSize() const { return m_balloonSize; }
  std::size_t WaitHandleCount() const;
  CThreadHeadDialog* Dialog() const { return m_dialog; }

protected:
  unsigned int Thread() override;

  void KabelPaareSammeln();
  void BallonGroesseErmitteln();
  void WakeupWorkerThread() { m_wakeupEvent.SetEvent(); }
  bool WaitForEvent(CEvent& event);
  virtual void NeueDialogDaten() {}

  // The wait set of the worker: exit, reset, wake-up and message events,
  // then the events of the served wires; callback events follow.
  void BuildWaitSet(std::uint64_t servedWires);

  CtBufferWire** m_bufferWires = nullptr;
  std::uint64_t m_pairCount = 0;
  std::int64_t m_balloonSize = DefaultBalloonSize;
  std::int64_t m_workerThreadSynchId = -1;
  CEvent m_resetEvent;
  CEvent m_wakeupEvent;
  std::vector<HANDLE> m_waitHandles;
  std::vector<std::function<void()>> m_callbacks;
  mutable std::recursive_mutex m_callbackLock;
  CThreadHeadDialog* m_dialog = nullptr;
  // Every change of the wait set counts up its generation (under the
  // callback lock).
  std::uint64_t m_setGeneration = 0;

private:
  // The statistics window's side of the head, kept with the window
  // (ThreadHeadDialog.cpp): the window object reads the head's queues and
  // wires itself whenever it shows them.
  void PrepareDialog();
  void DestroyDialog();

  bool ServeSignalledHandle(HANDLE signalled);
  void WaitUntilWorkerTookSet(std::uint64_t generation);

  std::uint64_t m_servedWires = 0;
  // The generation the worker waits on (see m_setGeneration).
  std::uint64_t m_takenGeneration = 0;
  std::mutex m_takenLock;
  std::condition_variable m_taken;
  std::atomic<DWORD> m_workerThreadId{0};
};

// The head whose wires and worker messages are served on the GUI thread.
class CADRIMO_API CThreadHeadMT : public CThreadHead {
  DECLARE_DYNCREATE(CThreadHeadMT)

public:
  CThreadHeadMT();

  void Create(const CString& instanceName, CModule* parent) override;
  long OnSpecialCreate() override;
  long OnSpecialPostCreate() override;
  long OnSpecialShutdown() override;
  bool ThisIsMainThread() const override { return true; }
};
