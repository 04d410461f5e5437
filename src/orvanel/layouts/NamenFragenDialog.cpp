/*
 * Asks for the file and title of a layout page and hands back the result in the public members.
 * OnAuswahl picks a file and may take over the title stored in it; OnOK checks both fields,
 * derives m_bezeichner and closes the dialog.
 */
#include "orvanel/layouts/NamenFragenDialog.h"

#include <dovrane/LibMgr.h>
#include <fannulo/ResourceSea.h>
#include <fannulo/SeaBase.h>

#include "orvanel/archive/DllStrings.h"
#include "resource.h"

BEGIN_MESSAGE_MAP(CNamenFragenDialog, CDialog)
  ON_BN_CLICKED(IDC_NAME_AUSWAHL, OnAuswahl)
END_MESSAGE_MAP()

namespace {
// Instance names of layout pages hold at most 199 characters.
constexpr int kLayoutBezeichnerLaenge = 199;
}  // namespace

CNamenFragenDialog::CNamenFragenDialog(CWnd* parent) : CDialog(IDD_LAYOUT_NAME, parent) {}

// The template and its texts are this library's.
INT_PTR CNamenFragenDialog::DoModal() {
  const CSwitchResourceDefault switched(OrvanelInstanceHandle());
  return CDialog::DoModal();
}

BOOL CNamenFragenDialog::OnInitDialog() {
  CDialog::OnInitDialog();
  if (!m_fensterTitel.IsEmpty())
    SetWindowText(m_fensterTitel);
  return TRUE;
}

void CNamenFragenDialog::DoDataExchange(CDataExchange* dx) {
  CDialog::DoDataExchange(dx);
  DDX_Text(dx, IDC_NAME_DATEI, m_dateiName);
  DDX_Text(dx, IDC_NAME_TITEL, m_titel);
}

CString CNamenFragenDialog::BezeichnerZu(const CString& title) {
  // Each character is replaced by one other, so the length stays the same until the cut: "Teil
  // 1:A=3" gives "Teil_1-A-3". Different titles can give the same name.
  CString id = title;
  id.Replace(L'\t', L'_');
  id.Replace(L' ', L'_');
  id.Replace(L':', L'-');
  id.Replace(L'=', L'-');
  return id.GetLength() > kLayoutBezeichnerLaenge ? id.Left(kLayoutBezeichnerLaenge) : id;
}

CString CNamenFragenDialog::MitEndung(const CString& file) {
  if (file.GetLength() >= 4 && file.Right(4) == L".sea")
    return file;
  return file + L".sea";
}

void CNamenFragenDialog::OnAuswahl() {
  // The typed title is read first, as the UpdateData at the end writes both fields back.
  UpdateData(TRUE);
  CFileDialog dialog(FALSE, L"sea", L"Layout-", OFN_OVERWRITEPROMPT | OFN_HIDEREADONLY, LoadDllString(IDS_LAYOUT_FILTER),
                     this);
  const CString title = LoadDllString(IDS_LAYOUT_SPEICHERN_ALS);
  // m_ofn keeps only the pointers, so title and folder have to live until DoModal returns.
  dialog.m_ofn.lpstrTitle = title;
  const CString folder = CSeaBase::DefaultPath();
  dialog.m_ofn.lpstrInitialDir = folder;
  if (dialog.DoModal() != IDOK)
    return;
  m_dateiName = MitEndung(dialog.GetPathName());
  if (m_titelBehalten == 0 && ::GetFileAttributesW(m_dateiName) != INVALID_FILE_ATTRIBUTES) {
    CResourceSea sea(4001);
    if (sea.Create(m_dateiName, true))
      m_titel = sea.LookupGetString(L"LayoutName", 0, m_titel);
  }
  UpdateData(FALSE);
}

void CNamenFragenDialog::OnOK() {
  UpdateData(TRUE);
  // With a field empty the dialog stays open and nothing is derived.
  if (m_dateiName.IsEmpty() || m_titel.IsEmpty()) {
    ::MessageBeep(MB_ICONSTOP);
    return;
  }
  m_bezeichner = BezeichnerZu(m_titel);
  m_dateiName = MitEndung(m_dateiName);
  UpdateData(FALSE);
  EndDialog(IDOK);
}
