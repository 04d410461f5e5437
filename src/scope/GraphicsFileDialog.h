// The save dialog for a scope picture: the framework's file dialog with the
// extension and filter of the scope's export format and, by mode, edit
// boxes for the picture's title, subtitles and time stamp.
#pragma once

#include <framework/framework.h>

#include <vector>

class CnScope;

class SCOPE_API CnScopeGraphicsFileDialog : public CFileDialog {
  DECLARE_DYNAMIC(CnScopeGraphicsFileDialog)

public:
  // Modes: 0 plain, 1 title, subtitles and time stamp, 2 title only.
  // Without an initial title the scope's print title is offered.
  CnScopeGraphicsFileDialog(CnScope* scope, int modus, const CString* titel = nullptr, CWnd* parent = nullptr);

  // A label and edit box pair of the dialog with the text it starts with.
  struct Feld {
    DWORD textId;
    DWORD editId;
    CString beschriftung;
    CString wert;
  };
  const std::vector<Feld>& Felder() const { return m_felder; }
  const wchar_t* Filter() const { return m_filter; }  // pairs ended by zeros
  const wchar_t* DateiName() const { return m_dateiName; }
  const CString& TitelText() const { return m_titelText; }

  // The accept step: the edit boxes' texts (by edit box id, in the order of
  // Felder) into the title text and, in mode 1, into the scope.
  void FelderUebernehmen(const std::vector<CString>& werte);

  // Adds the fields; afterwards the numeric locale is "C" again whatever the
  // result.
  INT_PTR DoModal() override;

protected:
  BOOL OnFileNameOK() override;

private:
  CnScope* m_scope;
  int m_modus;
  CString m_titelText;
  std::vector<Feld> m_felder;
  wchar_t m_filter[260] = {};
  wchar_t m_dateiName[260] = {};
  static wchar_t s_dialogTitel[200];
};
