#include "pellarin/controls/PalvornDialog.h"

#include "pellarin/PellarinModule.h"

#include "resource.h"

// The run-time class names the framework's dialog as its base.
IMPLEMENT_DYNAMIC(CPalvornDialog, CDialogEx)

BEGIN_MESSAGE_MAP(CPalvornDialog, CDialog3d)
  ON_BN_CLICKED(IDOK, OnBnClickedOk)
  ON_BN_CLICKED(IDCANCEL, OnBnClickedCancel)
END_MESSAGE_MAP()

CPalvornDialog::CPalvornDialog(CWnd* parent) : CDialog3d(PellarinDLL, IDD_PALVORN_DIALOG, parent) {}

CPalvornDialog::~CPalvornDialog() {
  if (m_hWnd)
    DestroyWindow();
}

void CPalvornDialog::Display(const CClavis& key) {
  if (m_displayed)
    return;
  // A dialog that did not open has no list to fill, and the next Display
  // tries again.
  if (!DisplayDialog())
    return;
  m_displayed = true;
  m_ctrl.fill(key);
}

void CPalvornDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_PALVORN_LIST, m_ctrl);
}

// Without a callback the key has nowhere to go; the dialog still closes.
void CPalvornDialog::OnBnClickedOk() {
  const CClavis key = m_ctrl.retrieve();
  if (on_ok)
    on_ok(key);
  Close();
}

void CPalvornDialog::OnBnClickedCancel() { Close(); }

void CPalvornDialog::Close() {
  m_displayed = false;
  DestroyWindow();
}
