// The popups of the stores: message boxes with what a store holds, opened
// from the module-tree view. Window code; the texts are built by the stores.
#include "varnholt/format/StoreModule.h"

#include "varnholt/format/MainChunkStore.h"

void CStoreModuleBase::OnPopupDialog() { AfxMessageBox(InfoText(), MB_OK | MB_ICONINFORMATION); }

void CMainChunkStore::OnPopupDialog() {
  AfxMessageBox(PopupText(), MB_OK | MB_ICONINFORMATION);
  m_baseTables.DumpStdout();
}

void CGtrChunkStore::OnPopupDialog() { AfxMessageBox(PopupText(), MB_OK | MB_ICONINFORMATION); }
