// Buffered wires: train inputs that copy each train into a ring buffer of
// their own on the sender's thread and hand it to their handler later, on
// the worker thread of their thread head or on the GUI thread. They count
// the trains of a thread-synchronisation key as pending while they hold them.
#pragma once

#include <atomic>
#include <cstdint>
#include <functional>

#include "cadrimo/CommandDispatcher.h"
#include "cadrimo/TrainWire.h"
#include "fannulo/PrWin.h"

class CThreadHead;

class CADRIMO_API CtBufferWire : public CtInputWire, public CCommandDispatcherClient {
  DECLARE_DYNCREATE(CtBufferWire)

public:
  static constexpr std::uint64_t RingSize = 1024 * 1024;

  CtBufferWire();
  explicit CtBufferWire(bool waitWhenFull);
  ~CtBufferWire() override;

  void PostCreate() override;
  void OnPopupDialog() override;
  int BuildContextMenu(CMenu* menu) override;
  void ProcessContextMenu(int entry) override;
  virtual long OnSpecialMode(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  virtual void ScheduleData(const CTrain& train) const;

  // Hands every queued train to the handler; on the consumer's thread.
  void ProcessData();
  bool DataWaiting() const { return m_ring.to_read() > 0; }
  CEvent& DataWaitingEvent() { return m_ring.ready_to_read(); }
  // Lowers the data-waiting event when the ring holds nothing to read.
  void ResetDataWaitingEvent() { m_ring.commit_read(); }
  void GetStatistics(std::uint32_t& in, std::uint32_t& out) const;
  void ResetStatistics();
  void SetToScopeMode();

  CThreadHead* ThreadHead() const { return m_threadHead; }
  bool MainThreadMode() const { return m_mainThreadMode; }
  bool ScopeMode() const { return m_scopeMode; }
  bool Blocked() const { return m_blocked; }

protected:
  void HandleIncomingTSO(const CTrain::SWagon& wagon) const;

private:
  long OnSpecialModeCb(std::uint32_t code, const void* data, const wchar_t* text, const void* parameter);
  bool ReleaseKeyOf(const CTrain& train, CThreadSynch::Key& releaseKey);
  void PrintInOut(PrWin::Style style);

  CThreadHead* m_threadHead = nullptr;
  bool m_mainThreadMode = false;
  bool m_scopeMode = false;
  mutable std::atomic<bool> m_blocked{false};
  mutable std::atomic<std::uint32_t> m_trainsIn{0};
  std::atomic<std::uint32_t> m_trainsOut{0};
  mutable CThreadPaternoster m_ring;
  std::function<void()> m_processing;
  CThreadSynch::Key m_keyScratch;
};
