// The module's file dialog for exports and archive copies: the framework's
// file dialog with a check box that makes the chosen folder the default
// folder for workspaces and exports. The main program and the layout page
// use it for their own files too.
#pragma once

#include <framework/framework.h>

class ORVANEL_API CLumetraExportFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(CLumetraExportFileDialog)
public:
  static constexpr DWORD kStandardOrdnerBox = 1005;

  CLumetraExportFileDialog(bool open, const wchar_t* title, const wchar_t* fileName, const wchar_t* folder,
                           const wchar_t* filter, const wchar_t* defaultExtension);

  // The check box was checked when the user confirmed.
  bool SetDefaultExportFolder() const { return m_standardOrdnerGewaehlt == 1; }
  // The folder of the chosen file once confirmed, the initial one before.
  const wchar_t* GetFinalFolder() const { return m_ordner; }
  // The text of the check box for the interface language.
  static CString StandardOrdnerText();

protected:
  BOOL OnFileNameOK() override;

private:
  int m_standardOrdnerGewaehlt = 0;
  wchar_t m_titel[260] = {};
  wchar_t m_dateiName[260] = {};
  wchar_t m_ordner[260] = {};
  wchar_t m_filter[260] = {};
  wchar_t m_erweiterung[20] = {};
};
