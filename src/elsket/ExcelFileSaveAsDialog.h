// The save dialog of table exports: the platform's file dialog (new style)
// with a choice of HTML table, plain text or CSV (by file type or name),
// whether column headers are written and the CSV separator. The choice is
// kept in plain members so that callers and tests read it without a window.
#pragma once

#include <framework/framework.h>

struct IFileDialog;

class ELSKET_API CExcelFileSaveAsDialog {
public:
  enum ExportFormats { FormatHtml = 0, FormatText = 1, FormatCsv = 2 };
  // Ids of the custom controls.
  enum : DWORD { IdFormatChoice = 1001, IdColumnHeaders = 1005, IdSeparatorLabel = 1008, IdSeparator = 1009 };

  // fileName (or, when absent, defaultName) is cleaned for use as a file
  // name; title and initial folder have defaults of their own.
  explicit CExcelFileSaveAsDialog(const CString& defaultName, const wchar_t* initialFolder = nullptr,
                                  const wchar_t* fileName = nullptr, const wchar_t* title = nullptr);
  CExcelFileSaveAsDialog(const CExcelFileSaveAsDialog&) = delete;
  CExcelFileSaveAsDialog& operator=(const CExcelFileSaveAsDialog&) = delete;
  virtual ~CExcelFileSaveAsDialog();

  // IDOK with the chosen path, or IDCANCEL. The C runtime's numeric locale
  // is "C" again afterwards.
  INT_PTR DoModal();
  CString GetPathName() const { return m_pathName; }

  int ExportFormat() const { return m_exportFormat; }
  bool IncludeColumnHeaders() const { return m_includeColumnHeaders == 1; }
  CString CsvSeparator() const { return m_csvSeparator; }

  const CString& FileName() const { return m_fileName; }
  const CString& Title() const { return m_title; }
  const CString& InitialFolder() const { return m_initialFolder; }
  const CString& DefaultExtension() const { return m_defaultExtension; }

  // Handlers of the dialog's events; FALSE from OnFileNameOK accepts the name.
  virtual BOOL OnFileNameOK();
  virtual void OnTypeChange();
  virtual void OnItemSelected(DWORD controlId, DWORD itemId);

  // What the handlers do with the values they read from the dialog.
  void TakeControlValues(bool includeColumnHeaders, const wchar_t* separator);
  void TakeFileName(const wchar_t* fileName);
  // 2 for "csv", 1 for "txt", else 0.
  static int FormatOfFileName(const wchar_t* fileName);

private:
  friend class CExcelFileSaveAsEvents;

  CString m_defaultName;
  int m_exportFormat = FormatHtml;
  int m_includeColumnHeaders = 1;
  CString m_csvSeparator = L"; ";
  CString m_fileName;
  CString m_title;
  CString m_initialFolder;
  CString m_defaultExtension = L"htm";
  CString m_pathName;
  IFileDialog* m_dialog = nullptr;  // while the dialog is shown
};
