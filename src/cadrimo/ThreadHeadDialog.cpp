#include "cadrimo/ThreadHeadDialog.h"

#include <framework/framework.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"

#include "resource.h"

#include <algorithm>
#include <cmath>

IMPLEMENT_DYNAMIC(CThreadHeadDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CThreadHeadDialog, CDialog3d)
  ON_BN_CLICKED(IDC_THREADHEAD_UPDATE, OnUpdate)
  ON_BN_CLICKED(IDC_THREADHEAD_RESET, OnReset)
  ON_BN_CLICKED(IDC_THREADHEAD_APPLY, OnApply)
END_MESSAGE_MAP()

namespace {

enum Column : int { ChannelColumn = 0, InOutColumn = 1, BalloonColumn = 2 };

CString InOut(unsigned long in, unsigned long out) {
  CString text;
  text.Format(L"%u/%u", static_cast<unsigned>(in), static_cast<unsigned>(out));
  return text;
}

}  // namespace

CThreadHeadDialog::CThreadHeadDialog(CThreadHead& head) : CDialog3d(CadrimoDLL, IDD, nullptr), m_head(head) {}

CThreadHeadDialog::~CThreadHeadDialog() {
  if (IsOpen())
    DestroyWindow();
}

void CThreadHeadDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_THREADHEAD_LIST, m_list);
}

// The two queue rows come first, then one row per buffered wire, which
// carries the wire as its data.
BOOL CThreadHeadDialog::OnInitDialog() {
  CSwitchResourceDefault resources(CadrimoDLL.hModule);
  CDialog3d::OnInitDialog();
  D3dLayoutChild(IDC_THREADHEAD_TITLE, CEdges::TOP_LEFT_RIGHT());
  D3dLayoutChild(IDC_THREADHEAD_UPDATE, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_THREADHEAD_RESET, CEdges::TOP_RIGHT());
  D3dLayoutChild(IDC_THREADHEAD_LIST, CEdges::TOP_LEFT_BOTTOM_RIGHT());
  D3dLayoutChild(IDOK, CEdges::BOTTOM_RIGHT());
  D3dLayoutChild(IDCANCEL, CEdges::BOTTOM_LEFT());
  D3dLayoutChild(IDC_THREADHEAD_APPLY, CEdges::BOTTOM_CENTER());
  D3dLayoutComplete(CDialogResizer::RESIZE_BOTH);

  // Inserting at 1, 2, 3 into the empty list appends the columns in order.
  m_list.InsertColumn(1, resources.LoadStringW(IDS_THREADHEAD_CHANNEL), LVCFMT_LEFT, 110);
  m_list.InsertColumn(2, resources.LoadStringW(IDS_WIRE_IN_OUT), LVCFMT_CENTER, 80);
  m_list.InsertColumn(3, resources.LoadStringW(IDS_THREADHEAD_BALLOON_LEVEL), LVCFMT_LEFT, 95);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);

  m_list.DeleteAllItems();
  const CString messages = resources.LoadStringW(IDS_THREADHEAD_MESSAGES);
  const CString rowNames[] = {messages + L" --> WT", messages + L" --> MT"};
  CThreadPipe_StatBase* const queues[] = {&m_head.WtMessageQueue(), &m_head.MtMessageQueue()};
  for (int row = 0; row < 2; ++row) {
    m_list.InsertItem(row, rowNames[row]);
    // The progress text reads "<average> / <capacity>".
    CString format;
    format.Format(L"%%d / %u", queues[row] ? static_cast<unsigned>(queues[row]->BalloonSize()) : 0u);
    m_list.SetProgress(row, BalloonColumn, true, format);
  }
  CtBufferWire* const* wires = m_head.BufferWires();
  m_wireRows = wires ? m_head.PairCount() : 0;
  for (std::uint64_t i = 0; i < m_wireRows; ++i)
    m_list.InsertItem(static_cast<int>(i) + 2, wires[i]->UserIfName(), wires[i]);
  return TRUE;
}

void CThreadHeadDialog::Popup() {
  if (IsOpen()) {
    SetWindowPos(&CWnd::wndTop, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_SHOWWINDOW);
    return;
  }
  m_open = true;
  if (!DisplayDialog()) {
    m_open = false;
    return;
  }
  RefreshStatistics();
}

void CThreadHeadDialog::ShowQueueRow(int row, CThreadPipe_StatBase* queue) {
  if (!queue)
    return;
  unsigned long in = 0, out = 0;
  double ratio = 0, average = 0;
  bool overflow = false;
  queue->GetStatistics(in, out, ratio, average, overflow);
  m_list.SetItemText(row, InOutColumn, InOut(in, out));
  m_list.SetItemColors(row, BalloonColumn, overflow ? OverflowColour : NormalColour, RGB(255, 255, 255));
  m_list.UpdateProgress(row, BalloonColumn, static_cast<int>(ratio * 100), static_cast<int>(std::lround(average)));
}

void CThreadHeadDialog::RefreshStatistics() {
  if (!IsOpen())
    return;
  ShowQueueRow(0, &m_head.WtMessageQueue());
  ShowQueueRow(1, &m_head.MtMessageQueue());
  // The head may have collected its wires anew since the window opened.
  CtBufferWire* const* wires = m_head.BufferWires();
  const std::uint64_t shown = wires ? std::min(m_wireRows, m_head.PairCount()) : 0;
  for (std::uint64_t i = 0; i < shown; ++i) {
    const int row = static_cast<int>(i) + 2;
    std::uint32_t in = 0, out = 0;
    wires[i]->GetStatistics(in, out);
    m_list.SetItemText(row, InOutColumn, InOut(in, out));
    m_list.SetItemColors(row, BalloonColumn, NormalColour, RGB(255, 255, 255));
    m_list.UpdateProgress(row, BalloonColumn, 0, 0);
  }
  m_list.Invalidate();
}

// Only the queues are reset; the wires keep their counts.
void CThreadHeadDialog::ResetStatistics() {
  m_head.WtMessageQueue().ResetStatistics();
  m_head.MtMessageQueue().ResetStatistics();
  RefreshStatistics();
}

void CThreadHeadDialog::OnUpdate() { RefreshStatistics(); }

void CThreadHeadDialog::OnReset() { ResetStatistics(); }

void CThreadHeadDialog::OnApply() {
  UpdateData(TRUE);
  if (m_applyCallback)
    m_applyCallback();
}

// The dialog object stays with its head and can be shown again. The head
// always binds its callback; an unbound one is skipped rather than thrown
// out of the window's message handling.
void CThreadHeadDialog::OnOK() {
  if (!UpdateData(TRUE))
    return;
  if (m_applyCallback)
    m_applyCallback();
  m_open = false;
  DestroyWindow();
}

void CThreadHeadDialog::OnCancel() {
  m_open = false;
  DestroyWindow();
}

// ---- The head's side of its window ------------------------------------------------

// The window object exists from the head's Create on (its window only while
// shown); it applies through the head's NeueDialogDaten.
void CThreadHead::PrepareDialog() {
  delete m_dialog;
  m_dialog = new CThreadHeadDialog(*this);
  m_dialog->SetDialogTitle(UserIfName());
  m_dialog->SetApplyCallback([this] { NeueDialogDaten(); });
}

void CThreadHead::DestroyDialog() {
  delete m_dialog;
  m_dialog = nullptr;
}

void CThreadHead::OnPopupDialog() {
  if (m_dialog)
    m_dialog->Popup();
}
