#include <framework/framework.h>

#include "cadrimo/cadrimo.h"
#include "cadrimo/CadrimoModule.h"
#include "cadrimo/ThreadHeadDialog.h"

#include "resource.h"

#include <cmath>

IMPLEMENT_DYNAMIC(CThreadHeadDialog, CDialog3d)

BEGIN_MESSAGE_MAP(CThreadHeadDialog, CDialog3d)
  ON_BN_CLICKED(IDC_THREADHEAD_UPDATE, OnUpdate)
  ON_BN_CLICKED(IDC_THREADHEAD_RESET, OnReset)
  ON_BN_CLICKED(IDC_THREADHEAD_APPLY, OnApply)
  ON_NOTIFY(NM_CUSTOMDRAW, IDC_THREADHEAD_LIST, OnListCustomDraw)
END_MESSAGE_MAP()

namespace {

enum Column : int { ChannelColumn = 0, InOutColumn = 1, BalloonColumn = 2 };

CString InOut(unsigned long in, unsigned long out) {
  CString text;
  text.Format(L"%u/%u", static_cast<unsigned>(in), static_cast<unsigned>(out));
  return text;
}

}  // namespace

CThreadHeadDialog::CThreadHeadDialog() : CDialog3d(CadrimoDLL, IDD, nullptr) {}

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

  m_list.InsertColumn(ChannelColumn, resources.LoadStringW(IDS_THREADHEAD_CHANNEL), LVCFMT_LEFT, 110);
  m_list.InsertColumn(InOutColumn, resources.LoadStringW(IDS_WIRE_IN_OUT), LVCFMT_CENTER, 80);
  m_list.InsertColumn(BalloonColumn, resources.LoadStringW(IDS_THREADHEAD_BALLOON_LEVEL), LVCFMT_LEFT, 95);
  m_list.SetExtendedStyle(LVS_EX_FULLROWSELECT);

  m_list.DeleteAllItems();
  m_balloon.clear();
  m_capacity.clear();
  const CString messages = resources.LoadStringW(IDS_THREADHEAD_MESSAGES);
  const CString rowNames[] = {messages + L" --> WT", messages + L" --> MT"};
  CThreadPipe_StatBase* const queues[] = {m_workerQueue, m_mainQueue};
  for (int row = 0; row < 2; ++row) {
    m_list.InsertItem(row, rowNames[row]);
    m_capacity.push_back(queues[row] ? static_cast<unsigned>(queues[row]->BalloonSize()) : 0u);
    m_balloon.emplace_back();
  }
  for (std::uint64_t i = 0; i < m_wireCount; ++i) {
    const int row = static_cast<int>(i) + 2;
    m_list.InsertItem(row, m_wires[i]->UserIfName());
    m_list.SetItemData(row, reinterpret_cast<DWORD_PTR>(m_wires[i]));
    m_capacity.push_back(0);
    m_balloon.emplace_back();
  }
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

// The progress display of a cell shows its value against the capacity of
// its queue; wire rows have no capacity and show nothing.
void CThreadHeadDialog::SetBalloonCell(int row, const SBalloonCell& cell, unsigned capacity) {
  m_balloon.at(static_cast<std::size_t>(row)) = cell;
  CString text;
  if (capacity)
    text.Format(L"%d / %u", cell.value, capacity);
  m_list.SetItemText(row, BalloonColumn, text);
}

void CThreadHeadDialog::ShowQueueRow(int row, CThreadPipe_StatBase* queue) {
  if (!queue)
    return;
  unsigned long in = 0, out = 0;
  double ratio = 0, average = 0;
  bool overflow = false;
  queue->GetStatistics(in, out, ratio, average, overflow);
  m_list.SetItemText(row, InOutColumn, InOut(in, out));
  SBalloonCell cell;
  cell.text = overflow ? OverflowColour : NormalColour;
  cell.position = static_cast<int>(ratio * 100);
  cell.value = static_cast<int>(std::lround(average));
  SetBalloonCell(row, cell, m_capacity.at(static_cast<std::size_t>(row)));
}

void CThreadHeadDialog::RefreshStatistics() {
  if (!IsOpen())
    return;
  ShowQueueRow(0, m_workerQueue);
  ShowQueueRow(1, m_mainQueue);
  for (std::uint64_t i = 0; i < m_wireCount; ++i) {
    const int row = static_cast<int>(i) + 2;
    std::uint32_t in = 0, out = 0;
    m_wires[i]->GetStatistics(in, out);
    m_list.SetItemText(row, InOutColumn, InOut(in, out));
    SetBalloonCell(row, SBalloonCell(), 0);
  }
  m_list.Invalidate();
}

// Only the queues are reset; the wires keep their counts.
void CThreadHeadDialog::ResetStatistics() {
  if (m_workerQueue)
    m_workerQueue->ResetStatistics();
  if (m_mainQueue)
    m_mainQueue->ResetStatistics();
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

// Balloon-level cells take the colour of their state, on white.
void CThreadHeadDialog::OnListCustomDraw(NMHDR* header, LRESULT* result) {
  auto* draw = reinterpret_cast<NMLVCUSTOMDRAW*>(header);
  *result = CDRF_DODEFAULT;
  switch (draw->nmcd.dwDrawStage) {
    case CDDS_PREPAINT:
      *result = CDRF_NOTIFYITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT:
      *result = CDRF_NOTIFYSUBITEMDRAW;
      break;
    case CDDS_ITEMPREPAINT | CDDS_SUBITEM: {
      const auto row = static_cast<std::size_t>(draw->nmcd.dwItemSpec);
      if (draw->iSubItem == BalloonColumn && row < m_balloon.size()) {
        draw->clrText = m_balloon[row].text;
        draw->clrTextBk = RGB(255, 255, 255);
      }
      break;
    }
    default:
      break;
  }
}
