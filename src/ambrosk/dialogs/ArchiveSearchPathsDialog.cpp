#include "ambrosk/dialogs/ArchiveSearchPathsDialog.h"

#include "ambrosk/AmbroskModule.h"
#include "resource.h"

#include <elsket/FileOperations.h>
#include <elsket/FilePaths.h>

const wchar_t* const CSortablePathListCtrl::kArchiveFolder = L"D:\\Archives\\";

void CSortablePathListCtrl::OnBrowse() {
  const CString title = AmbroskString(IDS_AMBROSK_CHOOSE_ARCHIVE_PATH);
  CFolderPickerDialog picker(kArchiveFolder, OFN_NOCHANGEDIR, GetParent());
  picker.m_ofn.lpstrTitle = title;
  picker.m_ofn.lpstrInitialDir = CSortablePathListCtrl::kArchiveFolder;
  if (FileIO::FolderExists(kArchiveFolder))
    picker.AddPlace(kArchiveFolder, FDAP_TOP);
  if (picker.DoModal() != IDOK)
    return;
  CString folder = picker.GetPathName();
  if (!FileIO::ensureLimitedPath(folder))
    return;
  const int selected = GetSelItem();
  if (selected >= 0 && selected < GetCount()) {
    SetItemText(selected, folder);
  } else {
    // The line after the last entry (or none chosen): a new entry at the end.
    SelectItem(AddItem(folder));
  }
}

BEGIN_MESSAGE_MAP(CArchiveSearchPathsDialog, CDialog3d)
END_MESSAGE_MAP()

CArchiveSearchPathsDialog::CArchiveSearchPathsDialog(const CStringList& paths, CWnd* parent)
    : CDialog3d(AmbroskDLL, IDD_AMBROSK_SEARCH_PATHS, parent) {
  m_paths.AddTail(&paths);
}

void CArchiveSearchPathsDialog::DoDataExchange(CDataExchange* pDX) {
  CDialog3d::DoDataExchange(pDX);
  DDX_Control(pDX, IDC_AMBROSK_SEARCH_PATHS, m_listCtrl);
}

BOOL CArchiveSearchPathsDialog::OnInitDialog() {
  CDialog3d::OnInitDialog();
  m_listCtrl.SetStandardButtons();
  m_listCtrl.EnableBrowseButton(TRUE);
  for (POSITION pos = m_paths.GetHeadPosition(); pos;)
    m_listCtrl.AddItem(m_paths.GetNext(pos));
  return TRUE;
}

void CArchiveSearchPathsDialog::OnOK() {
  m_paths.RemoveAll();
  for (int i = 0; i < m_listCtrl.GetCount(); ++i) {
    CString text = m_listCtrl.GetItemText(i);
    // An empty line would make the name itself, relative to the working
    // folder, a search place.
    if (!FileIO::ensureLimitedPath(text))
      continue;
    if (!m_paths.Find(text))
      m_paths.AddTail(text);
  }
  CDialog3d::OnOK();
}
