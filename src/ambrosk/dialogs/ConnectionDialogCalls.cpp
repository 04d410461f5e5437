// The connection classes' calls that open the dialogs: a single connection
// edited and then tested quietly, and the list dialogs whose active entry
// and changed flag the lists take over.
#include "ambrosk/dialogs/ResultDbConnectionDialog.h"
#include "ambrosk/dialogs/ResultDbConnectionListDialog.h"
#include "ambrosk/dialogs/YmbraConnectionSettingsDlg.h"

bool CResultDbConnectionInfo::AskForConnectionSettings() {
  CResultDbConnectionDialog dialog(this, nullptr);
  if (dialog.DoModal() == IDOK && dialog.m_changed)
    *this = dialog.m_connection;
  return TestConnection(false);
}

void CResultDbConnectionInfoList::ShowSelectionDialog(bool revealUserName, const wchar_t* importFile) {
  CResultDbConnectionListDialog dialog(this, nullptr, nullptr);
  dialog.m_revealUserName = revealUserName;
  dialog.m_importFile = importFile ? importFile : L"";
  dialog.DoModal();
  // The dialog changed the list itself, also when left with Escape.
  m_activeChanged = dialog.m_changed;
}

bool COstrelConnectionInfo::ShowConnectionSettings() {
  CYmbraConnectionSettingsDlg dialog(this, nullptr);
  if (dialog.DoModal() == IDOK && dialog.m_changed)
    *this = dialog.m_connection;
  TestConnection(false);
  return ConnectionOK();
}

void COstrelConnectionInfoList::ShowSelectionDialog(const wchar_t* importFile) {
  CResultDbConnectionListDialog dialog(nullptr, this, nullptr);
  dialog.m_importFile = importFile ? importFile : L"";
  dialog.DoModal();
  m_activeChanged = dialog.m_changed;
}
