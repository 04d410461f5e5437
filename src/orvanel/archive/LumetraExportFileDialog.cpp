/*
 * Runs the framework's file dialog on text buffers of its own and notes, when the user confirms,
 * the chosen folder and the state of an extra check box. The constructor copies its arguments and
 * points the dialog's structure at the copies; OnFileNameOK later replaces the initial folder with
 * the chosen one.
 */
#include "orvanel/archive/LumetraExportFileDialog.h"

#include <elsket/FilePaths.h>

#include <clocale>
#include <cwchar>

IMPLEMENT_DYNAMIC(CLumetraExportFileDialog, CFileDialog)

namespace {

void Kopieren(wchar_t* target, std::size_t capacity, const wchar_t* text) {
  // wcsncpy writes no terminator when the text fills the space, hence the zero set by hand: 20
  // elements keep at most 19 characters.
  if (text)
    wcsncpy(target, text, capacity - 1);
  target[capacity - 1] = 0;
}

DWORD Optionen(bool open) {
  return open ? OFN_EXPLORER | OFN_FILEMUSTEXIST | OFN_NOCHANGEDIR
              : OFN_EXPLORER | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_OVERWRITEPROMPT;
}

}  // namespace

CLumetraExportFileDialog::CLumetraExportFileDialog(bool open, const wchar_t* title, const wchar_t* fileName,
                                                   const wchar_t* folder, const wchar_t* filter,
                                                   const wchar_t* defaultExtension)
    : CFileDialog(open ? TRUE : FALSE, defaultExtension, nullptr, Optionen(open), filter, nullptr, 0, TRUE) {
  Kopieren(m_titel, 260, title);
  Kopieren(m_dateiName, 260, fileName);
  Kopieren(m_ordner, 260, folder);
  Kopieren(m_filter, 260, filter);
  Kopieren(m_erweiterung, 20, defaultExtension);
  // The structure holds bare pointers into this object, so the buffers have to live as long as the
  // dialog runs.
  m_ofn.lpstrTitle = m_titel;
  m_ofn.lpstrFile = m_dateiName;
  m_ofn.nMaxFile = 260;
  m_ofn.lpstrInitialDir = m_ordner;
  SetDefExt(m_erweiterung);
  AddCheckButton(kStandardOrdnerBox, StandardOrdnerText(), FALSE);
}

CString CLumetraExportFileDialog::StandardOrdnerText() {
  return AfxGetResourceLanguage() == 1031 ? L"Diesen Ordner als Standard-Ordner f\x00FCr Workspaces und Exporte verwenden"
                                          : L"Use this folder as default folder for workspaces and exports";
}

BOOL CLumetraExportFileDialog::OnFileNameOK() {
  UpdateOFNFromShellDialog();
  BOOL checked = FALSE;
  if (SUCCEEDED(GetCheckButtonState(kStandardOrdnerBox, checked)))
    m_standardOrdnerGewaehlt = checked ? 1 : 0;
  const CString folder = FileIO::getFilePath(GetPathName());
  Kopieren(m_ordner, 260, folder);
  // The shell's dialog may leave the user's number format behind.
  setlocale(LC_NUMERIC, "C");
  return CFileDialog::OnFileNameOK();
}
