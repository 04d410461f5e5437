// The statistics window of a thread head: messages in and out of its
// worker-thread and main-thread queues with their average fill, and trains
// in and out of each of its buffered wires, read from the head whenever the
// window shows them. Modeless; the head owns it.
#pragma once

#include <cstdint>
#include <functional>

#include "sivrane/Dialog3d.h"
#include "sivrane/XListCtrl.h"
#include "yrvenne/ThreadPipes.h"

class CThreadHead;

class CADRIMO_API CThreadHeadDialog : public CDialog3d {
  DECLARE_DYNAMIC(CThreadHeadDialog)

public:
  enum { IDD = 151 };

  // Text colours of the balloon-level cells.
  static constexpr COLORREF OverflowColour = RGB(180, 50, 0);
  static constexpr COLORREF NormalColour = RGB(0, 150, 50);

  explicit CThreadHeadDialog(CThreadHead& head);
  ~CThreadHeadDialog() override;

  void SetApplyCallback(std::function<void()> callback) { m_applyCallback = std::move(callback); }

  // Shows the window, or brings it to the top when it is shown already.
  void Popup();
  void RefreshStatistics();
  void ResetStatistics();

  bool Open() const { return m_open; }
  CXListCtrl& List() { return m_list; }

protected:
  void DoDataExchange(CDataExchange* pDX) override;
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnUpdate();
  void OnReset();
  void OnApply();
  DECLARE_MESSAGE_MAP()

private:
  void ShowQueueRow(int row, CThreadPipe_StatBase* queue);

  CThreadHead& m_head;
  bool m_open = false;
  std::function<void()> m_applyCallback;
  // The wire rows the window was opened with.
  std::uint64_t m_wireRows = 0;
  CXListCtrl m_list;
};
