// The statistics window of a thread head: messages in and out of its
// worker-thread and main-thread queues with their average fill, and trains
// in and out of each of its buffered wires. Modeless; the head owns it.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "sivrane/Dialog3d.h"
#include "yrvenne/ThreadPipes.h"

class CtBufferWire;

class CADRIMO_API CThreadHeadDialog : public CDialog3d {
  DECLARE_DYNAMIC(CThreadHeadDialog)

public:
  enum { IDD = 151 };

  // Text colours of the balloon-level cells.
  static constexpr COLORREF OverflowColour = RGB(180, 50, 0);
  static constexpr COLORREF NormalColour = RGB(0, 150, 50);

  CThreadHeadDialog();
  ~CThreadHeadDialog() override;

  void SetApplyCallback(std::function<void()> callback) { m_applyCallback = std::move(callback); }
  void SetQueues(CThreadPipe_StatBase* workerQueue, CThreadPipe_StatBase* mainQueue) {
    m_workerQueue = workerQueue;
    m_mainQueue = mainQueue;
  }
  void SetWires(CtBufferWire* const* wires, std::uint64_t count) {
    m_wires = wires;
    m_wireCount = count;
  }

  // Shows the window, or brings it to the top when it is shown already.
  void Popup();
  void RefreshStatistics();
  void ResetStatistics();

  bool Open() const { return m_open; }
  CListCtrl& List() { return m_list; }
  // What a balloon-level cell shows: its text colour and its progress
  // display (position and value), for the rows in list order.
  struct SBalloonCell {
    COLORREF text = NormalColour;
    int position = 0;
    int value = 0;
  };
  const SBalloonCell& BalloonCell(int row) const { return m_balloon.at(static_cast<std::size_t>(row)); }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnUpdate();
  void OnReset();
  void OnApply();
  void OnListCustomDraw(NMHDR* header, LRESULT* result);
  DECLARE_MESSAGE_MAP()

private:
  void ShowQueueRow(int row, CThreadPipe_StatBase* queue);
  void SetBalloonCell(int row, const SBalloonCell& cell, unsigned capacity);

  bool m_open = false;
  std::function<void()> m_applyCallback;
  CtBufferWire* const* m_wires = nullptr;
  std::uint64_t m_wireCount = 0;
  CThreadPipe_StatBase* m_workerQueue = nullptr;
  CThreadPipe_StatBase* m_mainQueue = nullptr;
  CListCtrl m_list;
  std::vector<SBalloonCell> m_balloon;
  std::vector<unsigned> m_capacity;
};
