// The storage module's windows: its settings dialog, the view of its store
// tree, its context menu and the message box of a failed file creation.
#include "varnholt/modules/StorageModule.h"

#include <framework/FrameworkWindows.h>

#include "StorageModuleResource.h"
#include "varnholt/format/GtrExtraktor.h"
#include "varnholt/format/StoreModuleTree.h"

namespace {

// Asks the main program for a test comment.
constexpr UINT kStorageModuleAskComment = 0x8069;

}  // namespace

void CStorageModule::OnPopupDialog() {
  m_skipCount = 0;
  m_settings->Open();
}

void CStorageModule::OnUserIfCommand(int id) {
  if (id != 0 && id != 1)
    return;
  CStoreModuleTree* tree = m_writer->StoreModuleTree();
  if (!tree)
    return;
  if (tree->View())
    tree->CloseView();
  else
    tree->OpenView(true);
}

void CStorageModule::OnUpdateUserIfCommand(int, CCmdUI* commandUi) {
  CStoreModuleTree* tree = m_writer->StoreModuleTree();
  if (commandUi)
    commandUi->SetCheck(tree && tree->View() ? 1 : 0);
}

int CStorageModule::BuildContextMenu(CMenu* menu) {
  if (!menu)
    return 0;
  const UINT base = menu->GetMenuItemID(0);
  menu->ModifyMenu(0, MF_BYPOSITION | MF_STRING, base + 1, LoadStorageString(IDS_STORAGE_MENU_STRUCTURE));
  menu->AppendMenu(MF_STRING, base + 2, LoadStorageString(IDS_STORAGE_MENU_CONTENTS));
  menu->AppendMenu(MF_STRING, base + 3, LoadStorageString(IDS_STORAGE_MENU_COMMENT));
  menu->AppendMenu(MF_STRING | (m_verbose ? MF_CHECKED : MF_UNCHECKED), base + 4, L"Verbose");
  return 3;
}

void CStorageModule::ProcessContextMenu(int id) {
  switch (id) {
    case 1:
      m_settings->Open();
      break;
    case 2:
      m_content->Show();
      break;
    case 3:
      if (CWnd* main = AfxGetMainWnd(); main && main->GetSafeHwnd())
        ::PostMessageW(main->GetSafeHwnd(), kStorageModuleAskComment, 0, 0);
      break;
    case 4:
      m_verbose = !m_verbose;
      break;
    default:
      break;
  }
}

void CStorageModule::FehlerZeigen(const CString& text) { AfxMessageBox(text, MB_OK | MB_ICONERROR); }
