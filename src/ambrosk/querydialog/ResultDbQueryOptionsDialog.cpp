#include "ambrosk/querydialog/ResultDbQueryOptionsDialog.h"

#include "ambrosk/AmbroskModule.h"
#include "resource.h"

#include <dovrane/LibMgr.h>

namespace {

void DDX_Flag(CDataExchange* pDX, int id, bool& flag) {
  int check = flag ? 1 : 0;
  DDX_Check(pDX, id, check);
  flag = check != 0;
}

}  // namespace

IMPLEMENT_DYNAMIC(CResultDbQueryOptionsDialog, CDialogEx)

BEGIN_MESSAGE_MAP(CResultDbQueryOptionsDialog, CDialogEx)
END_MESSAGE_MAP()

CResultDbQueryOptionsDialog::CResultDbQueryOptionsDialog(CWnd* parent)
    : CDialogEx(IDD_AMBROSK_QUERY_OPTIONS, parent) {}

void CResultDbQueryOptionsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialogEx::DoDataExchange(pDX);
  DDX_Flag(pDX, IDC_QO_BASE_TYPES, m_queryByBaseTypes);
  DDX_Text(pDX, IDC_QO_DELAY, m_requeryDelay);
  DDX_Text(pDX, IDC_QO_LIMIT, m_listLimit);
  DDX_Flag(pDX, IDC_QO_TYPE, m_typeColumn);
  DDX_Flag(pDX, IDC_QO_BASE_TYPE, m_baseTypeColumn);
  DDX_Flag(pDX, IDC_QO_BENCH, m_benchColumn);
  DDX_Flag(pDX, IDC_QO_RESULT, m_resultColumn);
  DDX_Flag(pDX, IDC_QO_REPETITION, m_repetitionColumn);
  DDX_Flag(pDX, IDC_QO_TEST_KIND, m_testKindColumn);
  DDX_Text(pDX, IDC_QO_TIME_SHIFT, m_timeShift);
}

INT_PTR CResultDbQueryOptionsDialog::DoModal() {
  CSwitchResourceDefault resources(AmbroskResourceModule());
  return CDialogEx::DoModal();
}
