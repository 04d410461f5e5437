#include "wessamir/collector/PriorityDialog.h"

#include <dovrane/LibMgr.h>

#include <windows.h>

#include "resource.h"
#include "wessamir/WessamirModule.h"

namespace {

struct PriorityEntry {
  const wchar_t* text;
  int value;
};

// The offered priorities; time critical and idle are left out on purpose.
constexpr PriorityEntry kPriorityEntries[] = {
    {L"THREAD_PRIORITY_HIGHEST", THREAD_PRIORITY_HIGHEST},
    {L"THREAD_PRIORITY_ABOVE_NORMAL", THREAD_PRIORITY_ABOVE_NORMAL},
    {L"THREAD_PRIORITY_NORMAL", THREAD_PRIORITY_NORMAL},
    {L"THREAD_PRIORITY_BELOW_NORMAL", THREAD_PRIORITY_BELOW_NORMAL},
    {L"THREAD_PRIORITY_LOWEST", THREAD_PRIORITY_LOWEST},
};

}  // namespace

CPriorityDialog::CPriorityDialog(int priority, IntCallback* callback, CWnd* parent)
    : CDialog(IDD_WESSAMIR_PRIORITY, parent), m_priority(priority), m_callback(callback) {}

// Another library may hold a template of the same id: this one's resources
// are searched first while the window is made.
BOOL CPriorityDialog::CreateAndShow() {
  CSwitchResourceDefault resources(WessamirDLL.hResource);
  if (!Create(IDD_WESSAMIR_PRIORITY, m_pParentWnd))
    return FALSE;
  ShowWindow(SW_SHOW);
  return TRUE;
}

void CPriorityDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_WESSAMIR_PRIORITY_COMBO, m_combo);
}

BOOL CPriorityDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  m_combo.ResetContent();
  for (const PriorityEntry& entry : kPriorityEntries) {
    const int index = m_combo.AddString(entry.text);
    m_combo.SetItemData(index, static_cast<DWORD_PTR>(static_cast<INT_PTR>(entry.value)));
  }
  for (int i = 0; i < m_combo.GetCount(); ++i) {
    if (static_cast<int>(m_combo.GetItemData(i)) == m_priority) {
      m_combo.SetCurSel(i);
      break;
    }
  }
  return TRUE;
}

// Without a selected entry (a stored value none of the five, or typed text)
// there is no choice to report: the dialog closes and nothing changes.
void CPriorityDialog::OnOK() {
  const int selected = m_combo.GetCurSel();
  if (selected != CB_ERR) {
    m_priority = static_cast<int>(m_combo.GetItemData(selected));
    if (m_callback)
      m_callback->Call(m_priority);
  }
  OnCancel();
}

void CPriorityDialog::OnCancel() { DestroyWindow(); }

void CPriorityDialog::PostNcDestroy() {
  CDialog::PostNcDestroy();
  delete this;
}
